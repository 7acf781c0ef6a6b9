// Fuzz harness of the DCL reader: any bytes, loaded as a dialog file, either
// load or are refused with a message, and every definition that loads can be
// expanded into a dialog; nothing crashes, hangs or leaks.
//
// The input is written to a file and loaded through ads_load_dialog, so the
// file's encoding rules and its includes (it may include itself) take part.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "arx/adsdlg.h"
#include "platform/codec.h"
#include "../fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string native = arv_fuzz::write_input("fuzz.dcl", data, size);
    std::wstring path = arv_fuzz::windows_path(native);
    int id = -1;
    if (ads_load_dialog(path.c_str(), &id) == RTNORM) {
        // Open every name written before a ':' as a dialog; names that are
        // not dialogs are refused.
        std::wstring text = arv::cp1252_decode(std::string(reinterpret_cast<const char*>(data), size));
        int tried = 0;
        for (size_t i = 0; i < text.size() && tried < 16;) {
            if (!(std::iswalpha(text[i]) || text[i] == L'_')) { ++i; continue; }
            size_t b = i;
            while (i < text.size() && (std::iswalnum(text[i]) || text[i] == L'_')) ++i;
            size_t j = i;
            while (j < text.size() && std::iswspace(text[j])) ++j;
            if (j < text.size() && text[j] == L':') {
                ads_hdlg h = nullptr;
                ads_new_dialog(text.substr(b, i - b).c_str(), id, nullptr, &h);
                ++tried;
            }
        }
        ads_unload_dialog(id);
    }
    arv::dcl_reset();
    return 0;
}
