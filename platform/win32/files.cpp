// The Win32 file and folder calls over the native file system, by Windows
// name through the path mapper.
//
// Searches take a snapshot of the folder when they start and sort it as NTFS
// lists a folder (case-blind by name), so a listing repeats on every machine
// whatever order the native file system keeps.
#include "win32/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/codec.h"
#include "platform/paths.h"

namespace {

// errno of a failed call as the Win32 error; ENOENT tells a missing folder on
// the way from a missing last component.
DWORD win32Error(int err, const std::string& native) {
  switch (err) {
    case ENOENT: {
      size_t slash = native.find_last_of('/');
      std::string parent = slash == std::string::npos ? "." : (slash == 0 ? "/" : native.substr(0, slash));
      struct stat st;
      return ::stat(parent.c_str(), &st) == 0 ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    }
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOSPC: return ERROR_WRITE_FAULT;
    case EINVAL: case ENAMETOOLONG: return ERROR_INVALID_NAME;
    default: return ERROR_ACCESS_DENIED;
  }
}

BOOL failWith(DWORD code) {
  SetLastError(code);
  return FALSE;
}

UINT noTempName(DWORD code) {
  SetLastError(code);
  return 0;
}

FILETIME fileTime(const struct timespec& ts) {
  // 100-ns intervals from 1601 to 1970
  uint64_t t = (static_cast<uint64_t>(ts.tv_sec) + 11644473600ULL) * 10000000ULL + ts.tv_nsec / 100;
  return FILETIME{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
}

DWORD attributesOf(const struct stat& st, const std::string& native) {
  DWORD a = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (arv::native_read_only(native)) a |= FILE_ATTRIBUTE_READONLY;
  return a;
}

struct Entry {
  std::wstring name;
  struct stat st;
  std::string native;
};

struct Search {
  std::vector<Entry> entries;
  size_t next = 0;
};

void fill(const Entry& e, WIN32_FIND_DATAW* d) {
  std::memset(d, 0, sizeof *d);
  d->dwFileAttributes = attributesOf(e.st, e.native);
  d->ftCreationTime = fileTime(e.st.st_ctim);
  d->ftLastAccessTime = fileTime(e.st.st_atim);
  d->ftLastWriteTime = fileTime(e.st.st_mtim);
  uint64_t size = S_ISDIR(e.st.st_mode) ? 0 : static_cast<uint64_t>(e.st.st_size);
  d->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  d->nFileSizeLow = static_cast<DWORD>(size);
  size_t n = std::min(e.name.size(), static_cast<size_t>(MAX_PATH - 1));
  std::wmemcpy(d->cFileName, e.name.data(), n);
  d->cFileName[n] = 0;
}

// NTFS lists a folder by the upper-cased names.
bool ntfsOrder(const Entry& a, const Entry& b) {
  size_t n = std::min(a.name.size(), b.name.size());
  for (size_t i = 0; i < n; ++i) {
    wchar_t x = arv::fold_upper(a.name[i]), y = arv::fold_upper(b.name[i]);
    if (x != y) return x < y;
  }
  return a.name.size() < b.name.size();
}

bool copyBytes(const std::string& from, const std::string& to, mode_t mode) {
  FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return false;
  int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode & 0777);
  FILE* out = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
  if (!out) {
    if (fd >= 0) ::close(fd);
    std::fclose(in);
    return false;
  }
  char buf[65536];
  size_t n;
  bool ok = true;
  while (ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0) ok = std::fwrite(buf, 1, n, out) == n;
  ok = ok && !std::ferror(in);
  std::fclose(in);
  ok = std::fclose(out) == 0 && ok;
  return ok;
}

// Length-or-needed-size result of the Win32 calls that fill a buffer.
DWORD copyOut(const std::wstring& text, DWORD size, LPWSTR buf) {
  if (!buf || text.size() >= size) return static_cast<DWORD>(text.size() + 1);
  std::wmemcpy(buf, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

}  // namespace

DWORD GetFileAttributesW(LPCWSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_NAME);
    return INVALID_FILE_ATTRIBUTES;
  }
  std::string native = arv::windows_to_native(path);
  struct stat st;
  // A trailing separator would make lstat look through a link to a folder.
  std::string bare = native;
  while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
  struct stat link;
  const bool isLink = ::lstat(bare.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
  if (::stat(native.c_str(), &st) != 0) {
    if (isLink) return FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT;
    SetLastError(win32Error(errno, native));
    return INVALID_FILE_ATTRIBUTES;
  }
  return attributesOf(st, native) | (isLink ? FILE_ATTRIBUTE_REPARSE_POINT : 0);
}

BOOL SetFileAttributesW(LPCWSTR path, DWORD attributes) {
  if (!path || !*path) return failWith(ERROR_INVALID_NAME);
  std::string native = arv::windows_to_native(path);
  struct stat st;
  if (::stat(native.c_str(), &st) != 0) return failWith(win32Error(errno, native));
  if (S_ISDIR(st.st_mode)) return TRUE;
  mode_t mode = st.st_mode & 07777;
  mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~0222) : (mode | S_IWUSR);
  return ::chmod(native.c_str(), mode) == 0 ? TRUE : failWith(win32Error(errno, native));
}

HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data) {
  if (!pattern || !*pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::wstring p = pattern;
  size_t cut = p.find_last_of(L"\\/");
  if (cut == std::wstring::npos && p.size() >= 2 && p[1] == L':') cut = 1;  // "C:*.INI"
  std::wstring folder = cut == std::wstring::npos ? L"." : p.substr(0, cut + 1);
  std::wstring mask = cut == std::wstring::npos ? p : p.substr(cut + 1);
  if (mask.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::string dir = arv::windows_to_native(folder);
  DIR* d = ::opendir(dir.c_str());
  if (!d) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::wstring full = arv::full_windows_path(folder);
  bool driveRoot = full.size() == 3;  // "X:\" lists no "." and ".."
  Search* s = new Search;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (driveRoot && (n == "." || n == "..")) continue;
    std::wstring wn = arv::utf8_decode(n);
    if (!arv::wildcard_match(mask, wn)) continue;
    Entry en{wn, {}, dir + (dir.back() == '/' ? "" : "/") + n};
    if (::stat(en.native.c_str(), &en.st) != 0) continue;  // a dangling link
    s->entries.push_back(std::move(en));
  }
  ::closedir(d);
  std::sort(s->entries.begin(), s->entries.end(), ntfsOrder);
  if (s->entries.empty()) {
    delete s;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  fill(s->entries[s->next++], data);
  return static_cast<HANDLE>(s);
}

BOOL FindNextFileW(HANDLE search, LPWIN32_FIND_DATAW data) {
  if (!search || search == INVALID_HANDLE_VALUE || !data) return failWith(ERROR_INVALID_HANDLE);
  Search* s = static_cast<Search*>(search);
  if (s->next >= s->entries.size()) return failWith(ERROR_NO_MORE_FILES);
  fill(s->entries[s->next++], data);
  return TRUE;
}

BOOL FindClose(HANDLE search) {
  if (!search || search == INVALID_HANDLE_VALUE) return failWith(ERROR_INVALID_HANDLE);
  delete static_cast<Search*>(search);
  return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES) {
  if (!path || !*path) return failWith(ERROR_PATH_NOT_FOUND);
  std::string native = arv::windows_to_native(path, true);
  if (::mkdir(native.c_str(), 0777) == 0) return TRUE;
  return failWith(win32Error(errno, native));
}

BOOL RemoveDirectoryW(LPCWSTR path) {
  if (!path || !*path) return failWith(ERROR_PATH_NOT_FOUND);
  std::string native = arv::windows_to_native(path);
  if (::rmdir(native.c_str()) == 0) return TRUE;
  return failWith(errno == ENOTDIR ? ERROR_DIRECTORY : win32Error(errno, native));
}

BOOL DeleteFileW(LPCWSTR path) {
  if (!path || !*path) return failWith(ERROR_FILE_NOT_FOUND);
  std::string native = arv::windows_to_native(path);
  struct stat st;
  if (::stat(native.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || arv::native_read_only(native)))
    return failWith(ERROR_ACCESS_DENIED);
  if (::unlink(native.c_str()) == 0) return TRUE;
  return failWith(win32Error(errno, native));
}

BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists) {
  if (!from || !to || !*from || !*to) return failWith(ERROR_INVALID_PARAMETER);
  std::string src = arv::windows_to_native(from);
  std::string dst = arv::windows_to_native(to, true);
  struct stat st;
  if (::stat(src.c_str(), &st) != 0) return failWith(win32Error(errno, src));
  if (S_ISDIR(st.st_mode)) return failWith(ERROR_ACCESS_DENIED);
  struct stat dt;
  bool targetExists = ::stat(dst.c_str(), &dt) == 0;
  if (targetExists && failIfExists) return failWith(ERROR_FILE_EXISTS);
  if (targetExists && (S_ISDIR(dt.st_mode) || arv::native_read_only(dst))) return failWith(ERROR_ACCESS_DENIED);
  if (targetExists && dt.st_dev == st.st_dev && dt.st_ino == st.st_ino) return failWith(ERROR_SHARING_VIOLATION);
  // Copy beside the target, then rename over it: a failed copy never leaves
  // a half-written target behind.
  std::string tmp = dst + ".arvcopy~";
  if (!copyBytes(src, tmp, st.st_mode)) {
    int err = errno;
    ::unlink(tmp.c_str());
    return failWith(win32Error(err, dst));
  }
  if (::rename(tmp.c_str(), dst.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return failWith(win32Error(err, dst));
  }
  return TRUE;
}

BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags) {
  if (!from || !to || !*from || !*to) return failWith(ERROR_INVALID_PARAMETER);
  std::string src = arv::windows_to_native(from);
  std::string dst = arv::windows_to_native(to, true);
  struct stat st;
  if (::lstat(src.c_str(), &st) != 0) return failWith(win32Error(errno, src));
  struct stat dt;
  if (dst != src && ::lstat(dst.c_str(), &dt) == 0) {
    if (!(flags & MOVEFILE_REPLACE_EXISTING)) return failWith(ERROR_ALREADY_EXISTS);
    if (S_ISDIR(dt.st_mode) || arv::native_read_only(dst)) return failWith(ERROR_ACCESS_DENIED);
  }
  if (dst == src) {
    // A change of case only: rename to the name as given.
    std::wstring name = to;
    size_t cut = name.find_last_of(L"\\/:");
    if (cut != std::wstring::npos) name = name.substr(cut + 1);
    size_t slash = src.find_last_of('/');
    dst = (slash == std::string::npos ? std::string() : src.substr(0, slash + 1)) + arv::utf8_encode(name);
  }
  if (::rename(src.c_str(), dst.c_str()) != 0) {
    int err = errno;
    if (err == EXDEV && (flags & MOVEFILE_COPY_ALLOWED) && !S_ISDIR(st.st_mode)) {
      if (!CopyFileW(from, to, FALSE)) return FALSE;
      ::unlink(src.c_str());
      return TRUE;
    }
    return failWith(win32Error(err, err == ENOENT ? dst : src));
  }
  if (flags & MOVEFILE_WRITE_THROUGH) {
    size_t slash = dst.find_last_of('/');
    std::string parent = slash == std::string::npos ? "." : (slash == 0 ? "/" : dst.substr(0, slash));
    int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
      ::fsync(fd);
      ::close(fd);
    }
  }
  return TRUE;
}

BOOL MoveFileW(LPCWSTR from, LPCWSTR to) { return MoveFileExW(from, to, MOVEFILE_COPY_ALLOWED); }

DWORD GetTempPathW(DWORD size, LPWSTR buf) {
  std::string dir;
  for (const char* var : {"TMP", "TEMP", "TMPDIR"}) {
    const char* v = std::getenv(var);
    if (v && *v) {
      dir = v;
      break;
    }
  }
  if (dir.empty()) dir = "/tmp";
  std::wstring w = arv::native_to_windows(dir);
  if (w.back() != L'\\') w += L'\\';
  return copyOut(w, size, buf);
}

UINT GetTempFileNameW(LPCWSTR folder, LPCWSTR prefix, UINT unique, LPWSTR buf) {
  if (!folder || !buf) return noTempName(ERROR_INVALID_PARAMETER);
  std::wstring base = folder;
  if (!base.empty() && base.back() != L'\\' && base.back() != L'/') base += L'\\';
  std::wstring pre = prefix ? std::wstring(prefix).substr(0, 3) : std::wstring();
  auto nameOf = [&](UINT n) { return base + pre + arv_format(L"%X", n & 0xFFFF) + L".TMP"; };
  if (unique != 0) {
    std::wstring name = nameOf(unique);
    if (name.size() >= MAX_PATH) return noTempName(ERROR_BUFFER_OVERFLOW);
    wcscpy_s(buf, MAX_PATH, name.c_str());
    return unique & 0xFFFF;
  }
  // Start from a number of the clock and process, and take the first free one.
  UINT start = static_cast<UINT>((::getpid() * 7919u + static_cast<UINT>(time(nullptr))) & 0xFFFF);
  for (UINT i = 0; i < 0xFFFF; ++i) {
    UINT n = (start + i) % 0xFFFF + 1;
    std::wstring name = nameOf(n);
    if (name.size() >= MAX_PATH) return noTempName(ERROR_BUFFER_OVERFLOW);
    std::string native = arv::windows_to_native(name, true);
    int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
      ::close(fd);
      wcscpy_s(buf, MAX_PATH, name.c_str());
      return n;
    }
    if (errno != EEXIST) return noTempName(win32Error(errno, native));
  }
  return noTempName(ERROR_FILE_EXISTS);
}

DWORD GetFullPathNameW(LPCWSTR name, DWORD size, LPWSTR buf, LPWSTR* filePart) {
  if (filePart) *filePart = nullptr;
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  std::wstring full = arv::full_windows_path(name);
  DWORD r = copyOut(full, size, buf);
  if (r == full.size() && filePart) {
    size_t cut = full.find_last_of(L'\\');
    if (cut + 1 < full.size()) *filePart = buf + cut + 1;
  }
  return r;
}

DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buf) { return copyOut(arv::current_windows_folder(), size, buf); }

BOOL SetCurrentDirectoryW(LPCWSTR path) {
  if (!path || !*path) return failWith(ERROR_INVALID_NAME);
  std::string native = arv::windows_to_native(path);
  if (::chdir(native.c_str()) == 0) return TRUE;
  return failWith(win32Error(errno, native));
}
