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

namespace {

// A folder of this process for the files, removed at exit (kept on the
// heap, so it outlives the static objects that exit destroys first).
const std::string& work_dir() {
  static const std::string* dir = [] {
    char tmpl[] = "/tmp/arv_fuzz_registry_XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    auto* d = new std::string(tmpl);
    std::atexit([] { std::filesystem::remove_all(work_dir()); });
    return d;
  }();
  return *dir;
}

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string input = work_dir() + "/input.reg", first = work_dir() + "/first.reg",
                second = work_dir() + "/second.reg";
    if (FILE* f = std::fopen(input.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    arv::registry_clear();
    std::wstring error;
    if (arv::registry_load(input, &error)) {
        if (!arv::registry_save(first) || !arv::registry_load(first, &error) || !arv::registry_save(second))
            std::abort();
        if (read_all(first) != read_all(second))
            std::abort();
    } else if (error.empty()) {
        std::abort();  // a refusal always says why
    }
    arv::registry_clear();
    return 0;
}
