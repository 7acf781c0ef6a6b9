// File kinds and full file names of the profile library (see tl_files.h).
#include "steel/tl_files.h"

#include <cwchar>
#include <string>

#include "core/tek_app.h"
#include "steel/tl_error.h"
#include "steel/tl_outline.h"
#include "zv_debug.h"

FileKindTable g_tl_file_kinds;
wchar_t g_tl_module_folder[ZV_PATH_LEN];

namespace {

// The filled rows, in table order. I stands twice; the lookup takes the
// last row of a letter.
const FileKindRow kRows[] = {
    {L'A', L"ADR"}, {L'B', L"DBS"}, {L'C', L"DAT"}, {L'D', L"DAT"},
    {L'E', L""},    {L'I', L""},    {L'I', L""},    {L'M', L"DIM"},
    {L'O', L""},    {L'P', L""},    {L'S', L"SEQ"}, {L'T', L"TXT"},
    {L'W', L"WRK"}, {L'X', L"DXF"}, {L'K', L""},    {L'Q', L"MSG"},
};
// The row a kind without a row of its own falls back to (D, DAT).
const int kFallbackRow = 3;
// Kinds whose bare names lie in the module folder.
const wchar_t kModuleFolderKinds[] = L"ACDEMST";

bool is_separator(wchar_t c) { return c == L'\\' || c == L'/' || c == L':'; }

bool is_letter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// The row of kind k: the last row with that letter, else the fallback row.
const FileKindRow& row_of(wchar_t k) {
  int found = kFallbackRow;
  for (int i = 0; i < TL_FILE_KIND_ROWS; ++i)
    if (g_tl_file_kinds.rows[i].kind != 0 && g_tl_file_kinds.rows[i].kind == k) found = i;
  return g_tl_file_kinds.rows[found];
}

// The reported descriptor failure: alert, text screen and debug output.
int bad_descriptor(const FileDescriptor* d) {
  static const wchar_t kText[] = L"tl_extent: incorrect filetype";
  wchar_t kind[2] = {d ? d->kind : L'\0', L'\0'};
  tl_error_message(kText);
  tl_print_lines(0, kText, d ? d->name : L"", kind);
  return tl_error(kText);
}

}  // namespace

void tl_init_file_kinds() {
  g_tl_file_kinds = FileKindTable{};
  for (size_t i = 0; i < sizeof kRows / sizeof kRows[0]; ++i) g_tl_file_kinds.rows[i] = kRows[i];
  // The whole folder is kept: a cut folder would hide the files beside the
  // module in a deep installation.
  wcsncpy(g_tl_module_folder, tek_app_file_path(L"ARX"), ZV_PATH_LEN - 1);
  g_tl_module_folder[ZV_PATH_LEN - 1] = L'\0';
  for (wchar_t* p = g_tl_module_folder; *p; ++p)
    if (*p >= L'a' && *p <= L'z') *p = wchar_t(*p - L'a' + L'A');
  wchar_t* cut = nullptr;
  for (wchar_t* p = g_tl_module_folder; *p; ++p)
    if (is_separator(*p)) cut = p;
  if (cut) cut[1] = L'\0';
  else g_tl_module_folder[0] = L'\0';
  // Paths built from the old folder are built again.
  tl_user_outline_reset();
}

void tl_file_descriptor(FileDescriptor* d, const wchar_t* name, wchar_t kind) {
  wcsncpy(d->name, name ? name : L"", ZV_PATH_LEN - 1);
  d->name[ZV_PATH_LEN - 1] = L'\0';
  d->kind = kind;
}

int tl_extent(const FileDescriptor* d, wchar_t* path) {
  if (!d || !path || d->name[0] == L'\0') return bad_descriptor(d);
  if (d->kind == L' ') {
    wcscpy(path, d->name);
    return 0;
  }
  if (!is_letter(d->kind)) return bad_descriptor(d);
  const FileKindRow& row = row_of(d->kind);

  // Drive, folder, file name and extension of the name.
  std::wstring name(d->name);
  std::wstring drive, folder, file, ext;
  size_t start = 0;
  if (name.size() >= 2 && name[1] == L':') {
    drive = name.substr(0, 2);
    start = 2;
  }
  size_t lastSep = name.find_last_of(L"\\/");
  if (lastSep != std::wstring::npos && lastSep >= start) {
    folder = name.substr(start, lastSep + 1 - start);
    start = lastSep + 1;
  }
  file = name.substr(start);
  size_t dot = file.rfind(L'.');
  if (dot != std::wstring::npos) {
    ext = file.substr(dot);
    file.resize(dot);
  }

  if (drive.size() == 2 && (drive[0] == L'A' || drive[0] == L'B'))
    folder.clear();
  else if (folder.empty() && row.kind != 0 && wcschr(kModuleFolderKinds, row.kind))
    folder = g_tl_module_folder;
  if (folder.find(L':') != std::wstring::npos) drive.clear();
  if (ext.empty() && row.extension[0]) ext = std::wstring(L".") + row.extension;

  std::wstring full = drive + folder + file + ext;
  if (full.size() >= ZV_PATH_LEN) {
    zv_debug_print(L"tl_extent: path too long: %s", full.c_str());
    return -32000;
  }
  wcscpy(path, full.c_str());
  return 0;
}
