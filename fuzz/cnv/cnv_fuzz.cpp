// Fuzz harness of the conversion tables: any bytes as a .CNV file open in
// the store (or are refused); every new-layer value splits into a colour and
// a linetype; the table editors' round trip (each section into its working
// copy and back, then OK writing the file) keeps every entry, whatever the
// file's code page, and the written table opens again with the same entries.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <set>
#include <string>

#include "../fuzz_files.h"
#include "tools/convert/tek_convert.h"
#include "zv_ini.h"

namespace {

const wchar_t* const kSections[] = {L"Van-Lagen", L"Naar-Lagen", L"Van-Stylen", L"Naar-Stylen"};

std::wstring upper(std::wstring s) {
  for (wchar_t& c : s) c = wchar_t(std::towupper(c));
  return s;
}

// The item names of a section, case-blind as the store finds them.
std::set<std::wstring> names_of(const wchar_t* handle, const wchar_t* section) {
  std::set<std::wstring> out;
  wchar_t** names = nullptr;
  wchar_t** values = nullptr;
  int count = 0;
  if (zv_get_ini_rubriek(handle, section, &names, &values, &count, 0) != 0) return out;
  for (int i = 0; i < count; ++i) {
    out.insert(upper(names[i]));
    if (section == kSections[1]) {
      int colour = 0;
      std::wstring linetype;
      tek_conversion_layer_value(values[i], &colour, &linetype);
    }
    std::free(names[i]);
    std::free(values[i]);
  }
  std::free(names);
  std::free(values);
  return out;
}

// True when bytes hold a byte above 127 and are well-formed UTF-8 (the
// store then reads them as UTF-8).
bool reads_as_utf8(const std::string& b) {
  bool high = false;
  for (size_t i = 0; i < b.size();) {
    const unsigned char c = static_cast<unsigned char>(b[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    high = true;
    const size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    if (n == 0 || i + n > b.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(b[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return high;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string native = arv_fuzz::write_input("F.CNV", data, size);
  const std::wstring path = arv_fuzz::windows_path(native);
  wchar_t handle[ZV_INI_HANDLE_LEN] = {};
  if (zv_init_ini(path.c_str(), handle, 0, 1, 0) != 0) {
    zv_save_all_ini(3);
    return 0;
  }
  std::set<std::wstring> before[4];
  for (int s = 0; s < 4; ++s) before[s] = names_of(handle, kSections[s]);
  // The editors' working copies and back, as OK does.
  for (int s = 0; s < 4; ++s) {
    const std::wstring temp = std::wstring(L"Temp ") + kSections[s];
    zv_copy_ini_rubriek(handle, kSections[s], temp.c_str());
    zv_del_ini_rubriek(handle, kSections[s]);
    zv_copy_ini_rubriek(handle, temp.c_str(), kSections[s]);
    zv_del_ini_rubriek(handle, temp.c_str());
    if (names_of(handle, kSections[s]) != before[s]) std::abort();
  }
  zv_set_ini_changed(handle, 1);
  if (zv_write_ini(handle, 2) != 0) std::abort();
  // A Windows-1252 table whose only bytes that are no UTF-8 went with an
  // entry the round trip merged (two items of one name) reads as UTF-8
  // next time; the store decides a file's code page by its bytes alone.
  const std::string input(reinterpret_cast<const char*>(data), size);
  const bool sameCodePage = reads_as_utf8(input) || !reads_as_utf8(arv_fuzz::slurp(native));
  if (zv_init_ini(path.c_str(), handle, 0, 1, 0) != 0) std::abort();
  for (int s = 0; s < 4 && sameCodePage; ++s)
    if (names_of(handle, kSections[s]) != before[s]) std::abort();
  zv_save_all_ini(3);
  return 0;
}
