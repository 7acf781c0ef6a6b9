// File names on text and disk: extensions, file parts, name cleaning,
// section lines of a text file and folder paths. The functions that ask
// the host (block search, module folder, drawing name, file listing) are
// in zv_path_host.cpp. See zv_path.h for the contracts.
#include "zv_path.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <string>
#include <vector>

#include "win32/files.h"
#include "win32/crt.h"
#include "zv_debug.h"

namespace {

bool is_sep(wchar_t c) { return c == L'\\' || c == L'/'; }

// Position of the extension's "." within the scanned range, or npos.
// The range is the last limit + 1 characters (the dot and up to `limit`
// after it); a separator ends it. A "." as the very last character is
// scanned but only found when accept_last is set.
size_t extension_dot(const wchar_t* path, int32_t long_flag, bool accept_last) {
  if (!path) return std::wstring::npos;
  const size_t len = std::wcslen(path);
  const size_t range = long_flag ? 10 : 4;
  for (size_t k = 0; k < range && k < len; ++k) {
    const size_t i = len - 1 - k;
    if (is_sep(path[i])) break;
    if (path[i] == L'.' && (i != len - 1 || accept_last)) return i;
  }
  return std::wstring::npos;
}

// Heap copy of a text (C allocator), at least min_chars characters long.
wchar_t* heap_text(const std::wstring& s, size_t min_chars = 0) {
  const size_t n = std::max(s.size() + 1, min_chars);
  wchar_t* p = static_cast<wchar_t*>(std::calloc(n, sizeof(wchar_t)));
  if (p) std::wmemcpy(p, s.c_str(), s.size() + 1);
  return p;
}

// The characters a created file name may hold under flag 2.
bool short_name_char(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') ||
         c == L'+' || c == L'-' || c == L'.' || c == L'_';
}

// True when the folder (a Windows path) exists and can be written.
bool writable(const std::wstring& folder) { return _waccess(folder.c_str(), 2) == 0; }

}  // namespace

int32_t zv_is_device_name(const wchar_t* name) {
  if (!name) return 0;
  std::wstring stem(name, std::wcscspn(name, L"."));
  while (!stem.empty() && stem.back() == L' ') stem.pop_back();
  for (wchar_t& c : stem) c = static_cast<wchar_t>(std::towupper(c));
  for (const wchar_t* d : {L"CON", L"NUL", L"PRN", L"AUX"})
    if (stem == d) return 1;
  if (stem.size() != 4 || (stem.compare(0, 3, L"COM") != 0 && stem.compare(0, 3, L"LPT") != 0)) return 0;
  // Windows takes every digit after COM and LPT as a port, the superscript
  // one, two and three included.
  const wchar_t d = stem[3];
  return (d >= L'0' && d <= L'9') || d == L'\u00B9' || d == L'\u00B2' || d == L'\u00B3' ? 1 : 0;
}

int32_t zv_plain_file_name(const wchar_t* name) {
  if (!name || !*name || std::wcspbrk(name, L"\\/:") || std::wcsstr(name, L"..")) return 0;
  for (const wchar_t* c = name; *c; ++c)
    if (*c < 32) return 0;
  // Windows drops dots and blanks at the end of a name, so "a. " opens "a"
  // and "." or " " name the folder itself.
  const wchar_t last = name[std::wcslen(name) - 1];
  if (last == L'.' || last == L' ') return 0;
  return zv_is_device_name(name) ? 0 : 1;
}

int32_t zv_plain_block_name(const wchar_t* name) {
  return zv_plain_file_name(name) && !std::wcschr(name, L'=') ? 1 : 0;
}

int32_t zv_path_in_folder(wchar_t* out, const wchar_t* folder, const wchar_t* name) {
  if (!zv_plain_file_name(name)) return 1;
  std::wstring path = folder ? folder : L"";
  if (!path.empty() && !is_sep(path.back())) path += L'\\';
  path += name;
  if (path.size() >= ZV_PATH_LEN) return 2;
  std::wmemcpy(out, path.c_str(), path.size() + 1);
  return 0;
}

int32_t zv_has_extension(const wchar_t* path, int32_t long_flag) {
  return extension_dot(path, long_flag, false) != std::wstring::npos ? 1 : 0;
}

wchar_t* zv_strip_extension(wchar_t* path, int32_t long_flag) {
  const size_t dot = extension_dot(path, long_flag, true);
  if (dot != std::wstring::npos) path[dot] = L'\0';
  return path;
}

wchar_t* zv_remove_extension(wchar_t* name, const wchar_t* ext) {
  if (!name || !ext) return name;
  std::wstring e = ext;
  if (!e.empty() && e[0] == L'.') e.erase(0, 1);
  e = L"." + e;
  const size_t len = std::wcslen(name);
  if (len >= e.size() && _wcsicmp(name + len - e.size(), e.c_str()) == 0) name[len - e.size()] = L'\0';
  return name;
}

wchar_t* zv_file_part(const wchar_t* path) {
  const std::wstring p = path ? path : L"";
  const size_t at = p.find_last_of(L"\\/:");
  return heap_text(at == std::wstring::npos ? p : p.substr(at + 1), 255);
}

int32_t zv_file_name_clean(wchar_t* out, wchar_t* path, int32_t flags) {
  if (!path || !*path) return -1;
  const std::wstring full = path;
  const size_t file_at = full.find_last_of(L"\\/:");
  std::wstring folder = file_at == std::wstring::npos ? L"" : full.substr(0, file_at + 1);
  std::wstring name = full.substr(folder.size());
  if (!folder.empty() && !writable(folder)) {
    // Keep the longest leading part (ending in a separator) that can be
    // written; everything after it becomes part of the name.
    std::wstring keep;
    for (size_t i = 0; i < full.size(); ++i)
      if (is_sep(full[i]) || full[i] == L':') {
        const std::wstring head = full.substr(0, i + 1);
        if (head.size() <= folder.size() && writable(head)) keep = head;
      }
    folder = keep;
    name = full.substr(folder.size());
  }
  std::wstring clean;
  for (wchar_t c : name) {
    if (!(flags & 4)) {
      if (c < 32 || c > 126 || std::wcschr(L"\"*/:<>?\\|", c)) c = L'_';
    }
    if ((flags & 2) && !short_name_char(c)) c = L'_';
    clean += c;
  }
  std::wstring ext;
  const size_t dot = clean.find_last_of(L'.');
  if (dot != std::wstring::npos && clean.size() - dot - 1 >= 1 && clean.size() - dot - 1 <= 9 &&
      clean.find_first_of(L"\\/", dot) == std::wstring::npos) {
    ext = clean.substr(dot + 1);
    clean.erase(dot);
  }
  if (flags & 2) {
    for (wchar_t& c : clean)
      if (c == L'.') c = L'_';
    if (ext.empty() && !(flags & 8) && clean.size() > 8) ext = clean.substr(8, 3);
    if (clean.size() > 8) clean.resize(8);
  }
  if (flags & 16) {
    clean.assign(clean.rbegin(), clean.rend());
    ext.assign(ext.rbegin(), ext.rend());
  }
  std::wstring result = folder + clean;
  if (!ext.empty() && !(flags & 8)) result += L"." + ext;
  if (result.size() > ZV_PATH_LEN - 1) result.resize(ZV_PATH_LEN - 1);
  if (out) {
    std::wmemcpy(out, result.c_str(), result.size() + 1);
    return 0;
  }
  // Written back: never longer than the path it replaces (characters are
  // only replaced or dropped; a split-off extension reuses its dot).
  if (result.size() > full.size()) result.resize(full.size());
  std::wmemcpy(path, result.c_str(), result.size() + 1);
  return static_cast<int32_t>(result.size()) + 1;
}

int32_t zv_read_section_lines(wchar_t*** lines, int32_t* count, const wchar_t* path,
                              const wchar_t* name, int32_t n) {
  *lines = nullptr;
  *count = 0;
  FILE* f = path ? _wfopen(path, L"r") : nullptr;
  if (!f) {
    zv_debug_print(L"Bestand %s kon niet geopend worden\n", path ? path : L"");
    return -1;
  }
  // Whole lines, whatever their length; the line end (LF, CR LF) removed.
  auto read_line = [f](std::wstring& line) {
    line.clear();
    wchar_t buf[256];
    while (arv_fgetws(buf, 256, f)) {
      line += buf;
      if (!line.empty() && line.back() == L'\n') break;
    }
    if (line.empty() && std::feof(f)) return false;
    while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r')) line.pop_back();
    return true;
  };
  const std::wstring want = name ? name : L"";
  if (n < 1) n = 1;
  std::wstring line;
  bool found = false;
  while (!found && read_line(line)) {
    if (line.empty() || line[0] != L'[') continue;
    const size_t close = line.find(L']');
    const std::wstring head = line.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1);
    if (head == want && --n == 0) found = true;
  }
  if (!found) {
    std::fclose(f);
    return 1;
  }
  std::vector<std::wstring> body;
  bool any = false;  // a line followed the header
  while (read_line(line)) {
    any = true;
    if (!line.empty() && line[0] == L'[') break;
    if (line.size() > ZV_SECTION_LINE_LEN - 1) line.resize(ZV_SECTION_LINE_LEN - 1);
    body.push_back(line);
  }
  std::fclose(f);
  if (!any) return 2;
  wchar_t** arr = static_cast<wchar_t**>(std::calloc(body.empty() ? 1 : body.size(), sizeof(wchar_t*)));
  if (!arr) return -1;
  for (size_t i = 0; i < body.size(); ++i) arr[i] = heap_text(body[i], ZV_SECTION_LINE_LEN);
  *lines = arr;
  *count = static_cast<int32_t>(body.size());
  return 0;
}

int32_t zv_make_folder_path(const wchar_t* path) {
  if (!path || !*path) return -1;
  std::wstring p = path;
  while (p.size() > 1 && is_sep(p.back())) p.pop_back();
  if (_waccess(p.c_str(), 0) == 0) {
    // There already; a file of that name is no folder.
    const DWORD attr = GetFileAttributesW(p.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) ? 0 : -1;
  }
  const size_t at = p.find_last_of(L"\\/");
  if (at != std::wstring::npos && at > 0) {
    const std::wstring parent = p.substr(0, at);
    const bool root = parent.size() == 2 && parent[1] == L':';  // "X:"
    if (!root && zv_make_folder_path(parent.c_str()) != 0) return 1;
  }
  return _wmkdir(p.c_str()) == 0 ? 0 : -1;
}
