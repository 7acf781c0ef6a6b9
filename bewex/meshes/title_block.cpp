// Title-block data of the drawing (see title_block.h).
#include "meshes/title_block.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cwchar>
#include <string>

#include "shell/wap_helpers.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_path.h"
#include "zv_values.h"

const wchar_t* const g_wap_title_field_names[WAP_TITLE_FIELDS] = {
    L"ZVSYS_PRID",     L"ZVSYS_PROMS1", L"ZVSYS_PROMS2", L"ZVSYS_PROGNAAM",
    L"ZVSYS_PROGNM2",  L"ZVSYS_TKNAAM", L"ZVSYS_TKOMS1", L"ZVSYS_TKOMS2",
};

namespace {

// The field a line of the file fills; -1 for none.
int field_of_line(int line) {
  static const int kLines[WAP_TITLE_FIELDS] = {1, 2, 3, 4, 5, 9, 7, 8};
  for (int i = 0; i < WAP_TITLE_FIELDS; ++i)
    if (kLines[i] == line) return i;
  return -1;
}

// One line of bytes into the field: Windows-1252, the line end and the
// trailing blanks and tabs off, at most 80 characters.
void take_line(std::string bytes, wchar_t (&field)[WAP_TITLE_FIELD_LEN]) {
  while (!bytes.empty() && (bytes.back() == '\r' || bytes.back() == ' ' || bytes.back() == '\t')) bytes.pop_back();
  wchar_t wide[1024] = L"";
  int n = 0;
  if (!bytes.empty())
    n = MultiByteToWideChar(1252, 0, bytes.data(), static_cast<int>(std::min<size_t>(bytes.size(), 1000)), wide, 1023);
  if (n < 0) n = 0;
  wide[n] = L'\0';
  wcsncpy(field, wide, WAP_TITLE_FIELD_LEN - 1);
  field[WAP_TITLE_FIELD_LEN - 1] = L'\0';
}

}  // namespace

int32_t wap_read_title_block_file(wchar_t (&fields)[WAP_TITLE_FIELDS][WAP_TITLE_FIELD_LEN]) {
  for (auto& f : fields) f[0] = L'\0';
  wchar_t prefix[ZV_PATH_LEN] = L"", name[ZV_PATH_LEN] = L"", path[2 * ZV_PATH_LEN];
  zv_get_var(L"DWGPREFIX", ZV_T_STRING, prefix);
  zv_get_var(L"DWGNAME", ZV_T_STRING, name);
  zv_strip_extension(name, 1);
  swprintf(path, 2 * ZV_PATH_LEN, L"%ls%ls.GEG", prefix, name);
  std::string bytes;
  if (FILE* f = _wfopen(path, L"rb")) {
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    fclose(f);
    // A file that is no text would put its bytes into the headers of the
    // exports and the sheets: it is not used, and the user is told which
    // file it is. Text holds no control character but TAB, CR and LF; a
    // Ctrl-Z may end it (an old editor's end mark), with nothing else after.
    const size_t end = std::min(bytes.size(), bytes.find('\x1a'));
    const bool text = std::none_of(bytes.begin(), bytes.begin() + std::ptrdiff_t(end), [](char c) {
      const unsigned char b = static_cast<unsigned char>(c);
      return b < 32 && b != '\t' && b != '\r' && b != '\n';
    }) && bytes.find_first_not_of('\x1a', end) == std::string::npos;
    bytes.resize(end);
    if (!text) {
      zv_print_message(252, 9, ZV_T_STRING, path);
      bytes.clear();
    }
  }
  // Whole lines, however long: a long line never shifts the fields after it.
  int number = 0;
  for (size_t at = 0; at < bytes.size() && number < 9;) {
    const size_t end = std::min(bytes.find('\n', at), bytes.size());
    if (const int i = field_of_line(++number); i >= 0) take_line(bytes.substr(at, end - at), fields[i]);
    at = end + 1;
  }
  bool any = false;
  for (int i = 0; i < WAP_TITLE_FIELDS; ++i) {
    if (fields[i][0] == L'\0') wap_title_block_field(g_wap_title_field_names[i], fields[i]);
    any = any || fields[i][0] != L'\0';
  }
  return any ? 0 : 1;
}
