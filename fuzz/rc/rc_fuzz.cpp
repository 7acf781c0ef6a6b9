// Fuzz harness of the resource-script reader: any bytes parse without a
// fault, slow path or leak; whatever is refused is listed in the errors.
//
// The input is also offered as two headers it may #include ("fuzz.h",
// "resource.h"), so a header that includes itself, or is included over and
// over, takes part.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "win32/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    arv::ResourceSet set = arv::resource_parse(text, L"fuzz.rc", {{L"fuzz.h", text}, {L"resource.h", text}});
    // A dialog's own errors are a part of the file's.
    size_t inDialogs = 0;
    for (const auto& d : set.dialogs) inDialogs += d.errors.size();
    if (inDialogs > set.errors.size())
        std::abort();
    return 0;
}
