// The path mapper: Windows names to native names and back, the drive root,
// and the wildcard matching of directory searches.
//
// Every file call of the platform (the C runtime's, the Win32 file calls,
// module and help lookups) maps its name here, so a name finds the same file
// everywhere. Mapping is on the text first (separators, drive, "." and ".."),
// then each component is looked up case-blind on disk, one folder at a time.
#include "platform/paths.h"
#include "platform/runcheck.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cwctype>
#include <map>
#include <mutex>
#include <vector>

#include "platform/codec.h"

namespace arv {
namespace {

struct RootState {
  std::mutex lock;
  std::string root;  // absolute, no final '/'; empty until first use
  std::map<wchar_t, std::string> mapped;  // lower-case letter -> absolute folder
};

RootState& rootState() {
  static RootState s;
  return s;
}

bool isSep(wchar_t c) { return c == L'\\' || c == L'/'; }

bool isLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

std::string currentFolder() {
  std::vector<char> buf(4096);
  while (!getcwd(buf.data(), buf.size())) {
    if (errno != ERANGE) return "/";
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

// Splits at either separator, dropping empty parts and "."; ".." removes the
// part before it, or is kept when nothing is left to remove and keepLeadingUp
// (a relative name may climb above its start; an absolute one stops at the
// root).
std::vector<std::wstring> components(const std::wstring& path, bool keepLeadingUp) {
  std::vector<std::wstring> parts;
  size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && isSep(path[i])) ++i;
    size_t j = i;
    while (j < path.size() && !isSep(path[j])) ++j;
    if (j > i) {
      std::wstring part = path.substr(i, j - i);
      if (part == L"..") {
        if (!parts.empty() && parts.back() != L"..") parts.pop_back();
        else if (keepLeadingUp) parts.push_back(part);
      } else if (part != L".") {
        parts.push_back(part);
      }
    }
    i = j;
  }
  return parts;
}

std::vector<std::string> nativeComponents(const std::string& path) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && path[i] == '/') ++i;
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    if (j > i) {
      std::string part = path.substr(i, j - i);
      if (part == "..") {
        if (!parts.empty()) parts.pop_back();
      } else if (part != ".") {
        parts.push_back(part);
      }
    }
    i = j;
  }
  return parts;
}

std::string absoluteNative(const std::string& path) {
  std::string abs = !path.empty() && path[0] == '/' ? path : currentFolder() + "/" + path;
  std::string out;
  for (const std::string& p : nativeComponents(abs)) out += "/" + p;
  return out.empty() ? "/" : out;
}

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Makes a folder and its missing parents; true when it is there afterwards.
bool makeFolders(const std::string& path) {
  std::string cur;
  for (const std::string& p : nativeComponents(path)) {
    cur += "/" + p;
    if (::mkdir(cur.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  return exists(path);
}

// The name in folder dir that equals name case-blind: the exact name when it
// exists, else the first match in byte order (so the choice repeats), else
// empty.
std::string findCaseBlind(const std::string& dir, const std::string& name) {
  std::string folder = dir.empty() ? "." : dir;
  std::string full = folder == "/" ? "/" + name : folder + "/" + name;
  if (exists(full)) return name;
  DIR* d = ::opendir(folder.c_str());
  if (!d) return std::string();
  std::wstring want = fold_lower(utf8_decode(name));
  std::string best;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (fold_lower(utf8_decode(n)) == want && (best.empty() || n < best)) best = n;
  }
  ::closedir(d);
  return best;
}

std::string joinNative(const std::string& base, const std::string& name) {
  if (base.empty()) return name;
  if (base.back() == '/') return base + name;
  return base + "/" + name;
}

// The printer port a last path component names ("PRN" is LPT1; "LPT1" to
// "LPT9" in any folder, with any extension, as on Windows; the bare "LPT" a
// port of its own), upper case, or empty for other names.
std::wstring portOf(const std::wstring& last) {
  std::wstring base = fold_lower(last.substr(0, last.find(L'.')));
  while (!base.empty() && base.back() == L' ') base.pop_back();
  if (base == L"prn") return L"LPT1";
  if (base.size() == 4 && base.compare(0, 3, L"lpt") == 0 && base[3] >= L'1' && base[3] <= L'9')
    return std::wstring(L"LPT") + base[3];
  if (fold_lower(last) == L"lpt") return L"LPT";
  return std::wstring();
}

// The native file of a Windows device name ("NUL" and the printer ports;
// any case), or empty for other names.
std::string deviceFile(const std::wstring& last, const std::string& root) {
  std::wstring base = fold_lower(last.substr(0, last.find(L'.')));
  while (!base.empty() && base.back() == L' ') base.pop_back();
  if (base == L"nul") return "/dev/null";
  std::wstring port = portOf(last);
  if (!port.empty()) return root + "/" + utf8_encode(port);
  return std::string();
}

}  // namespace

void set_drive_root(const std::string& native_root) {
  RootState& s = rootState();
  std::lock_guard<std::mutex> g(s.lock);
  s.root = native_root.empty() ? std::string() : absoluteNative(native_root);
}

bool set_drive_folder(wchar_t letter, const std::string& native_folder) {
  if (!isLetter(letter)) return false;
  wchar_t l = fold_lower(letter);
  if (l == L'z') return false;
  RootState& s = rootState();
  std::lock_guard<std::mutex> g(s.lock);
  if (native_folder.empty()) s.mapped.erase(l);
  else s.mapped[l] = absoluteNative(native_folder);
  return true;
}

namespace {
// The folder a mapped letter stands for; empty when it is not mapped.
std::string mappedFolder(wchar_t letter) {
  RootState& s = rootState();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.mapped.find(letter);
  return it == s.mapped.end() ? std::string() : it->second;
}
}  // namespace

std::wstring file_error_reason(int errnum) {
  std::wstring r = utf8_decode(std::strerror(errnum));
  if (!r.empty()) r[0] = static_cast<wchar_t>(std::towlower(r[0]));
  return r;
}

std::wstring printer_port(const std::wstring& windows_path) {
  size_t cut = windows_path.find_last_of(L"\\/:");
  return portOf(cut == std::wstring::npos ? windows_path : windows_path.substr(cut + 1));
}

std::string drive_root() {
  RootState& s = rootState();
  std::lock_guard<std::mutex> g(s.lock);
  if (s.root.empty()) s.root = absoluteNative(currentFolder());
  return s.root;
}

std::string windows_to_native(const std::wstring& w, bool for_write) {
  if (w.empty()) return std::string();
  std::string base;
  std::wstring rest = w;
  bool relative = false;
  if (w.size() >= 2 && isLetter(w[0]) && w[1] == L':') {
    wchar_t letter = fold_lower(w[0]);
    rest = w.substr(2);
    std::string mapped = mappedFolder(letter);
    if (letter == L'z') {
      base = "/";
    } else if (!mapped.empty()) {
      base = mapped;
    } else {
      std::string root = drive_root();
      base = root == "/" ? "/" + std::string(1, static_cast<char>(letter))
                         : root + "/" + std::string(1, static_cast<char>(letter));
      if (for_write && !exists(base)) makeFolders(base);
    }
  } else if (isSep(w[0])) {
    base = "/";
  } else {
    relative = true;
  }
  std::vector<std::wstring> parts = components(rest, relative);
  if (!parts.empty()) {
    std::string device = deviceFile(parts.back(), drive_root());
    if (!device.empty()) return device;
  }
  std::string cur = base;
  bool searching = true;  // false once a component is missing: nothing below it exists
  for (const std::wstring& part : parts) {
    std::string name = utf8_encode(part);
    if (searching && part != L"..") {
      std::string found = findCaseBlind(cur, name);
      if (found.empty()) searching = false;
      else name = found;
    }
    cur = joinNative(cur, name);
  }
  if (cur.empty()) cur = ".";
  if (isSep(w.back()) && cur.back() != '/') cur += '/';
  return cur;
}

std::wstring native_to_windows(const std::string& native_path) {
  std::string abs = absoluteNative(native_path.empty() ? std::string(".") : native_path);
  std::vector<std::string> parts = nativeComponents(abs);
  std::vector<std::string> rootParts = nativeComponents(drive_root());
  std::wstring out = L"Z:";
  size_t from = 0;
  // A mapped drive wins (the longest folder when mappings nest).
  size_t best = 0;
  {
    RootState& s = rootState();
    std::lock_guard<std::mutex> g(s.lock);
    for (const auto& [letter, folder] : s.mapped) {
      std::vector<std::string> mp = nativeComponents(folder);
      if (parts.size() >= mp.size() && mp.size() > best &&
          std::equal(mp.begin(), mp.end(), parts.begin())) {
        best = mp.size();
        out = std::wstring(1, static_cast<wchar_t>(letter - L'a' + L'A')) + L":";
        from = mp.size();
      }
    }
  }
  // Inside <root>/<letter>/ the path is on that lettered drive, unless the
  // letter is mapped to a folder of its own: then X:\ names that folder, and
  // <root>/<letter> is only a folder on Z:, so that one Windows name never
  // stands for two folders (a file written beside a drawing opened from
  // <root>/c lands beside it, not in the installation on C:).
  if (best == 0 && parts.size() > rootParts.size() &&
      std::equal(rootParts.begin(), rootParts.end(), parts.begin())) {
    const std::string& d = parts[rootParts.size()];
    if (d.size() == 1 && d[0] >= 'a' && d[0] <= 'z' && d[0] != 'z' &&
        mappedFolder(static_cast<wchar_t>(d[0])).empty()) {
      out = std::wstring(1, static_cast<wchar_t>(d[0] - 'a' + 'A')) + L":";
      from = rootParts.size() + 1;
    }
  }
  out += L'\\';
  for (size_t i = from; i < parts.size(); ++i) {
    out += utf8_decode(parts[i]);
    if (i + 1 < parts.size()) out += L'\\';
  }
  bool trailing = !native_path.empty() && native_path.back() == '/';
  if (trailing && out.back() != L'\\') out += L'\\';
  return out;
}

std::wstring current_windows_folder() { return native_to_windows(currentFolder()); }

std::wstring full_windows_path(const std::wstring& w) {
  if (w.empty()) return std::wstring();
  std::wstring cwd = current_windows_folder();
  std::wstring drive, rest;
  if (w.size() >= 2 && isLetter(w[0]) && w[1] == L':') {
    drive = std::wstring(1, fold_upper(w[0])) + L":";
    rest = w.substr(2);
    // "C:name" is relative to the current folder when that is on C:, else to
    // the drive's root.
    if (!rest.empty() && !isSep(rest[0]) && compare_nocase(cwd.substr(0, 2).c_str(), drive.c_str()) == 0)
      rest = cwd.substr(2) + L"\\" + rest;
  } else if (isSep(w[0])) {
    drive = cwd.substr(0, 2);
    rest = w;
  } else {
    drive = cwd.substr(0, 2);
    rest = cwd.substr(2) + L"\\" + w;
  }
  std::wstring out = drive + L"\\";
  std::vector<std::wstring> parts = components(rest, false);
  for (size_t i = 0; i < parts.size(); ++i) {
    out += parts[i];
    if (i + 1 < parts.size()) out += L'\\';
  }
  if (isSep(w.back()) && out.back() != L'\\') out += L'\\';
  return out;
}

bool native_read_only(const std::string& native_path) {
  struct stat st;
  if (::stat(native_path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(native_path.c_str(), W_OK) != 0;
}

bool wildcard_match(const std::wstring& pattern, const std::wstring& name) {
  // "*.*" is every name, with or without a point, as on Windows.
  if (pattern == L"*.*" || pattern == L"*") return true;
  size_t p = 0, n = 0, star = std::wstring::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == L'?' || fold_lower(pattern[p]) == fold_lower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      star = p++;
      mark = n;
    } else if (star != std::wstring::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

}  // namespace arv
