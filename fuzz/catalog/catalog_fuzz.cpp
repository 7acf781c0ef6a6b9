// Fuzz harness of the message catalogue reader: any bytes either open as a
// catalogue or are refused and closed; the texts of an opened one are read
// and formatted with a typed value of each kind; nothing crashes or leaks
// (a catalogue that is refused holds no file handle).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/codec.h"
#include "../fuzz_files.h"
#include "zv_catalog.h"

namespace {

uint32_t le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string native = arv_fuzz::write_input("FUZZ.TXT", data, size);
    std::wstring path = arv_fuzz::windows_path(native);
    int languages = size > 0 ? 1 + data[0] % 3 : 1;
    if (zv_open_textfile(path.c_str(), languages, 0) == 0) {
        // The sections the trailer names (first few), and some it does not.
        int sections[8] = {1, 100, -1, 0, 0, 0, 0, 0};
        if (size >= ZV_CATALOG_TRAILER_SIZE) {
            const uint8_t* t = data + size - ZV_CATALOG_TRAILER_SIZE;
            for (int i = 0; i < 5; ++i)
                sections[3 + i] = int(le32(t + 16 + 4 * i));
        }
        const double real = 1234.5678;
        const int32_t whole = -42;
        const wchar_t text[] = L"tekst";
        for (int s : sections)
            for (int number : {-1, 0, 1, 2, 3, 1000}) {
                wchar_t line[ZV_CATALOG_MAX_RECORD + 1];
                zv_read_textline(line, s, number);
                zv_get_message(line, 40, s, number, 5001, &real);
                zv_get_message(line, ZV_CATALOG_MAX_RECORD + 1, s, number, 5003, &whole);
                zv_get_message(line, ZV_CATALOG_MAX_RECORD + 1, s, number, 5005, text);
                zv_get_message(line, ZV_CATALOG_MAX_RECORD + 1, s, number, 5000, nullptr);
                zv_print_message(s, number, 5001, nullptr);
            }
        for (int lang = -1; lang <= 3; ++lang) {
            zv_open_textfile(nullptr, languages, lang);
            zv_toolkit_text(lang + 10);
        }
    }
    zv_close_textfile();
    return 0;
}
