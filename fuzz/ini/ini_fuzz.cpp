// Fuzz harness of the INI store (through the toolkit's INI calls only): any
// bytes open (or are refused), are listed and read through the store, and are
// written back, without a fault or a leak; what was written opens and is
// written again to the same bytes (second_write_differs.ini once broke that).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "platform/codec.h"
#include "../fuzz_files.h"
#include "zv_ini.h"

namespace {

// Opens the file, goes over every section and item, and writes it back.
// False when the store refused the file (nothing to write then).
bool read_and_write(const std::wstring& path) {
  wchar_t handle[ZV_INI_HANDLE_LEN] = {};
  if (zv_init_ini(path.c_str(), handle, 0, 0, 0) != 0) return false;
  wchar_t** sections = nullptr;
  int count = 0;
  if (zv_get_ini_rubrieken(handle, &sections, &count, nullptr) == 0) {
    for (int s = 0; s < count && s < 32; ++s) {
      wchar_t** names = nullptr;
      wchar_t** values = nullptr;
      int items = 0;
      if (zv_get_ini_rubriek(handle, sections[s], &names, &values, &items, 1) == 0) {
        for (int i = 0; i < items; ++i) {
          if (i < 8) {
            double real = 0;
            zv_get_ini(handle, sections[s], names[i], 5001, &real, 1);
            wchar_t text[ZV_INI_VALUE_LEN];
            zv_get_ini(handle, sections[s], names[i], 5005, text, ZV_INI_VALUE_LEN);
          }
          std::free(names[i]);
          std::free(values[i]);
        }
        std::free(names);
        std::free(values);
      }
    }
    for (int s = 0; s < count; ++s) std::free(sections[s]);
    std::free(sections);
  }
  zv_set_ini_changed(handle, 1);
  if (zv_write_ini(handle, 2) != 0) std::abort();  // writing to a folder of its own never fails
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string native = arv_fuzz::write_input("FUZZ.INI", data, size);
    std::wstring path = arv_fuzz::windows_path(native);
    if (read_and_write(path)) {
        zv_save_all_ini(3);
        std::string first = arv_fuzz::slurp(native);
        if (!read_and_write(path)) std::abort();  // what the store wrote it opens again
        zv_save_all_ini(3);
        if (arv_fuzz::slurp(native) != first) std::abort();
    }
    zv_save_all_ini(3);
    return 0;
}
