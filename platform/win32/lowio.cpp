// The C runtime's low-level file calls by Windows name (win32/lowio.h):
// _wstat, _wctime and binary file handles.
//
// Handles are native descriptors kept in a table of those this runtime
// opened, with the access they were opened for, so a handle it did not
// hand out, or one used the wrong way, fails as on Windows (EBADF) instead
// of reaching another file.
#include "win32/lowio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <map>
#include <mutex>

#include "platform/paths.h"
#include "win32/crt.h"

namespace {

struct OpenFile {
  bool read = false;   // opened for reading
  bool write = false;  // opened for writing
};

std::mutex g_lock;
std::map<int, OpenFile> g_files;

bool lookup(int fd, OpenFile& out) {
  std::lock_guard<std::mutex> guard(g_lock);
  auto it = g_files.find(fd);
  if (it == g_files.end()) return false;
  out = it->second;
  return true;
}

// The drive number (0 = A:) of a full Windows path.
unsigned drive_number(const std::wstring& full) {
  if (full.size() >= 2 && full[1] == L':') {
    wchar_t c = full[0];
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - 32);
    if (c >= L'A' && c <= L'Z') return static_cast<unsigned>(c - L'A');
  }
  return 25;
}

bool ends_in_separator(const std::wstring& p) {
  return !p.empty() && (p.back() == L'\\' || p.back() == L'/');
}

// A drive's root: "X:\" (or "\" alone).
bool is_root(const std::wstring& full) {
  return full.size() <= 3 && ends_in_separator(full);
}

bool executable_name(const std::wstring& p) {
  size_t dot = p.rfind(L'.');
  if (dot == std::wstring::npos) return false;
  std::wstring ext = p.substr(dot);
  for (const wchar_t* e : {L".exe", L".com", L".bat", L".cmd"})
    if (_wcsicmp(ext.c_str(), e) == 0) return true;
  return false;
}

}  // namespace

int _wstat(const wchar_t* path, struct _stat* buf) {
  if (!path || !buf) { errno = EINVAL; return -1; }
  std::wstring full = arv::full_windows_path(path);
  if (full.empty() || (ends_in_separator(path) && !is_root(full))) { errno = ENOENT; return -1; }
  std::string native = arv::windows_to_native(path);
  struct ::stat st {};
  if (::stat(native.c_str(), &st) != 0) { errno = ENOENT; return -1; }
  bool dir = S_ISDIR(st.st_mode);
  if (!dir && st.st_size > INT32_MAX) { errno = EOVERFLOW; return -1; }
  *buf = _stat{};
  unsigned short mode = dir ? (_S_IFDIR | _S_IEXEC) : _S_IFREG;
  mode |= _S_IREAD;
  if (dir || !arv::native_read_only(native)) mode |= _S_IWRITE;
  if (!dir && executable_name(full)) mode |= _S_IEXEC;
  // Windows repeats the owner's bits for the group and the others.
  mode = static_cast<unsigned short>(mode | ((mode & 0700) >> 3) | ((mode & 0700) >> 6));
  buf->st_mode = mode;
  buf->st_dev = buf->st_rdev = drive_number(full);
  buf->st_nlink = 1;
  buf->st_size = dir ? 0 : static_cast<LONG>(st.st_size);
  buf->st_atime = st.st_atim.tv_sec;
  buf->st_mtime = st.st_mtim.tv_sec;
  buf->st_ctime = st.st_ctim.tv_sec;
  return 0;
}

wchar_t* _wctime(const int64_t* time) {
  // The last second the Windows runtime converts: 3000-12-31 23:59:59 UTC.
  constexpr int64_t kLast = 32535215999LL;
  if (!time || *time < 0 || *time > kLast) { errno = EINVAL; return nullptr; }
  time_t t = static_cast<time_t>(*time);
  struct tm tm {};
  if (!localtime_r(&t, &tm)) { errno = EINVAL; return nullptr; }
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[32];
  std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %d\n", days[tm.tm_wday], months[tm.tm_mon],
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_year + 1900);
  thread_local wchar_t out[32];
  size_t i = 0;
  for (; text[i] && i + 1 < 32; ++i) out[i] = static_cast<wchar_t>(text[i]);
  out[i] = 0;
  return out;
}

int _wsopen(const wchar_t* path, int oflag, int shflag, int pmode) {
  int access = oflag & 3;
  if (!path || !(oflag & _O_BINARY) || (oflag & _O_TEXT) || access == 3 ||
      (shflag != _SH_DENYRW && shflag != _SH_DENYWR && shflag != _SH_DENYRD && shflag != _SH_DENYNO)) {
    errno = EINVAL;
    return -1;
  }
  bool writing = access != _O_RDONLY || (oflag & _O_TRUNC);
  std::string native = arv::windows_to_native(path, writing || (oflag & _O_CREAT));
  struct ::stat st {};
  bool exists = ::stat(native.c_str(), &st) == 0;
  if (exists && (oflag & _O_CREAT) && (oflag & _O_EXCL)) { errno = EEXIST; return -1; }
  if (exists && S_ISDIR(st.st_mode)) { errno = EACCES; return -1; }
  if (exists && writing && arv::native_read_only(native)) { errno = EACCES; return -1; }
  if (!exists && !(oflag & _O_CREAT)) { errno = ENOENT; return -1; }
  int flags = O_CLOEXEC | (access == _O_RDONLY ? O_RDONLY : access == _O_WRONLY ? O_WRONLY : O_RDWR);
  if (oflag & _O_APPEND) flags |= O_APPEND;
  if (oflag & _O_CREAT) flags |= O_CREAT;
  if (oflag & _O_TRUNC) flags |= O_TRUNC;
  if (oflag & _O_EXCL) flags |= O_EXCL;
  // A new file without _S_IWRITE is read-only once made (it is still
  // written through this handle, as on Windows).
  mode_t mode = (pmode & _S_IWRITE) ? 0666 : 0444;
  int fd = ::open(native.c_str(), flags, mode);
  if (fd < 0) {
    errno = errno == ENOENT ? ENOENT : errno == EEXIST ? EEXIST : EACCES;
    return -1;
  }
  std::lock_guard<std::mutex> guard(g_lock);
  g_files[fd] = OpenFile{access != _O_WRONLY, access != _O_RDONLY};
  return fd;
}

int _wopen(const wchar_t* path, int oflag, int pmode) { return _wsopen(path, oflag, _SH_DENYNO, pmode); }

int _read(int fd, void* buf, unsigned int count) {
  OpenFile f;
  if (!lookup(fd, f) || !f.read) { errno = EBADF; return -1; }
  if (!buf || count > INT_MAX) { errno = EINVAL; return -1; }
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::read(fd, static_cast<char*>(buf) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) { errno = EBADF; return -1; }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<int>(done);
}

int _write(int fd, const void* buf, unsigned int count) {
  OpenFile f;
  if (!lookup(fd, f) || !f.write) { errno = EBADF; return -1; }
  if (!buf || count > INT_MAX) { errno = EINVAL; return -1; }
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::write(fd, static_cast<const char*>(buf) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) { errno = ENOSPC; return -1; }
    done += static_cast<size_t>(n);
  }
  return static_cast<int>(done);
}

LONG _lseek(int fd, LONG offset, int origin) {
  OpenFile f;
  if (!lookup(fd, f)) { errno = EBADF; return -1; }
  if (origin != SEEK_SET && origin != SEEK_CUR && origin != SEEK_END) { errno = EINVAL; return -1; }
  off_t base = origin == SEEK_SET ? 0 : ::lseek(fd, 0, origin);
  if (base < 0) { errno = EBADF; return -1; }
  int64_t target = static_cast<int64_t>(base) + offset;
  if (target < 0 || target > INT32_MAX) { errno = EINVAL; return -1; }
  if (::lseek(fd, static_cast<off_t>(target), SEEK_SET) < 0) { errno = EINVAL; return -1; }
  return static_cast<LONG>(target);
}

int _close(int fd) {
  {
    std::lock_guard<std::mutex> guard(g_lock);
    if (!g_files.erase(fd)) { errno = EBADF; return -1; }
  }
  return ::close(fd) == 0 ? 0 : -1;
}
