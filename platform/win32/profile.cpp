// The private-profile section calls (win32/profile.h) over INI text files.
//
// A file is read as lines; a line whose first non-blank character is "["
// starts a section (its name up to "]", blanks trimmed). Writing a section
// replaces only the lines of that section, so everything else in the file,
// comments and spacing included, comes back unchanged.
#include "win32/profile.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/codec.h"
#include "platform/paths.h"
#include "win32/crt.h"

namespace {

// The blanks Windows trims around names and values.
bool blank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring trim(const std::wstring& s) {
  size_t a = 0, b = s.size();
  while (a < b && blank(s[a])) ++a;
  while (b > a && blank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

// The native path of a profile file name (a bare name lies in C:\WINDOWS).
std::string native_of(const std::wstring& file, bool for_write) {
  std::wstring name = file;
  if (name.find_first_of(L"\\/:") == std::wstring::npos) name = L"C:\\WINDOWS\\" + name;
  return arv::windows_to_native(name, for_write);
}

// The file's lines (without line ends); false when it cannot be read.
bool read_lines(const std::string& native, std::vector<std::wstring>& lines) {
  std::ifstream f(native, std::ios::binary);
  if (!f) return false;
  std::stringstream ss;
  ss << f.rdbuf();
  std::wstring text = arv::cp1252_decode(ss.str());
  std::wstring cur;
  for (size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    if (c == L'\r' || c == L'\n') {
      if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      lines.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return true;
}

// The section name a line starts, or false for any other line.
bool section_of(const std::wstring& line, std::wstring& name) {
  std::wstring t = trim(line);
  if (t.empty() || t[0] != L'[') return false;
  size_t close = t.find(L']');
  name = trim(t.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1));
  return true;
}

// Copies strings into a double-null list as Windows does: the count copied
// without the final null, or size - 2 when the list was cut.
DWORD copy_list(const std::vector<std::wstring>& items, LPWSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  if (size == 1) { buffer[0] = 0; return 0; }
  DWORD at = 0;
  for (const std::wstring& s : items) {
    if (at + s.size() + 1 > size - 1) {
      // Cut: what fits of this string, then the two nulls at the end.
      for (DWORD i = 0; at + i < size - 2; ++i) buffer[at + i] = s[i];
      buffer[size - 2] = 0;
      buffer[size - 1] = 0;
      return size - 2;
    }
    for (wchar_t c : s) buffer[at++] = c;
    buffer[at++] = 0;
  }
  buffer[at] = 0;
  if (at == 0 && size > 1) buffer[1] = 0;
  return at;
}

}  // namespace

DWORD GetPrivateProfileSectionNamesW(LPWSTR buffer, DWORD size, LPCWSTR file) {
  std::vector<std::wstring> lines, names;
  if (file && read_lines(native_of(file, false), lines)) {
    std::wstring name;
    for (const std::wstring& l : lines)
      if (section_of(l, name)) names.push_back(name);
  }
  return copy_list(names, buffer, size);
}

DWORD GetPrivateProfileSectionW(LPCWSTR section, LPWSTR buffer, DWORD size, LPCWSTR file) {
  std::vector<std::wstring> lines, entries;
  if (section && file && read_lines(native_of(file, false), lines)) {
    bool inside = false, found = false;
    std::wstring name;
    for (const std::wstring& l : lines) {
      if (section_of(l, name)) {
        // The first section of that name is the one read.
        inside = !found && arv::compare_nocase(name.c_str(), section) == 0;
        found = found || inside;
        continue;
      }
      if (!inside) continue;
      std::wstring t = trim(l);
      if (t.empty() || t[0] == L';') continue;
      size_t eq = t.find(L'=');
      entries.push_back(eq == std::wstring::npos ? t : trim(t.substr(0, eq)) + L"=" + trim(t.substr(eq + 1)));
    }
  }
  return copy_list(entries, buffer, size);
}

BOOL WritePrivateProfileSectionW(LPCWSTR section, LPCWSTR entries, LPCWSTR file) {
  if (!section || !file || !*file) { SetLastError(ERROR_INVALID_PARAMETER); return FALSE; }
  std::string native = native_of(file, true);
  std::vector<std::wstring> lines;
  struct ::stat st {};
  bool exists = ::stat(native.c_str(), &st) == 0;
  if (exists && (S_ISDIR(st.st_mode) || arv::native_read_only(native) || !read_lines(native, lines))) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  std::vector<std::wstring> body;
  for (const wchar_t* e = entries; e && *e; e += std::wcslen(e) + 1) body.emplace_back(e);

  // Where the section starts and ends (the line of its header and the first
  // line after its content).
  size_t head = lines.size(), end = lines.size();
  std::wstring name;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!section_of(lines[i], name)) continue;
    if (head == lines.size()) {
      if (arv::compare_nocase(name.c_str(), section) == 0) head = i;
    } else {
      end = i;
      break;
    }
  }
  if (head == lines.size() && !entries) return TRUE;  // nothing to remove
  // Empty lines that end the old content keep the file's spacing.
  size_t gap = end;
  while (head < lines.size() && gap > head + 1 && trim(lines[gap - 1]).empty()) --gap;
  std::vector<std::wstring> out(lines.begin(), lines.begin() + static_cast<long>(head));
  if (entries) {
    out.push_back(head < lines.size() ? lines[head] : L"[" + std::wstring(section) + L"]");
    out.insert(out.end(), body.begin(), body.end());
  }
  if (head < lines.size()) out.insert(out.end(), lines.begin() + static_cast<long>(entries ? gap : end), lines.end());

  std::string bytes;
  for (const std::wstring& l : out) bytes += arv::cp1252_encode(l) + "\r\n";
  std::string tmp = native + ".~wps";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) {
      SetLastError(exists ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND);
      return FALSE;
    }
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f.flush()) {
      f.close();
      std::remove(tmp.c_str());
      SetLastError(ERROR_WRITE_FAULT);
      return FALSE;
    }
  }
  if (std::rename(tmp.c_str(), native.c_str()) != 0) {
    std::remove(tmp.c_str());
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}
