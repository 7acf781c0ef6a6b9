// Fuzz harness of the registry text file: any bytes either load or are
// refused with the line named; what loaded is saved, and loading and saving
// that again gives the same bytes, so a save never writes what cannot be
// read back as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "win32/registry.h"

#include "../fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string input = arv_fuzz::write_input("input.reg", data, size);
    std::string first = arv_fuzz::work_dir() + "/first.reg", second = arv_fuzz::work_dir() + "/second.reg";
    arv::registry_clear();
    std::wstring error;
    if (arv::registry_load(input, &error)) {
        if (!arv::registry_save(first) || !arv::registry_load(first, &error) || !arv::registry_save(second))
            std::abort();
        if (arv_fuzz::slurp(first) != arv_fuzz::slurp(second))
            std::abort();
    } else if (error.empty()) {
        std::abort();  // a refusal always says why
    }
    arv::registry_clear();
    return 0;
}
