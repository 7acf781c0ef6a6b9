// The C runtime's file calls by Windows name, Windows text-mode streams, and
// the wide stream I/O with Windows-1252 conversion.
//
// A text-mode stream is a glibc cookie stream over a binary stream of the
// file: reading turns CR LF into LF and ends at Ctrl-Z, writing turns LF into
// CR LF. The outer stream is unbuffered (the inner one buffers), so ftell and
// fseek see the file's own byte offsets, as Windows reports them. Everything
// the C library does with a FILE* (fgets, fread, fputs, fclose) then works on
// it unchanged; the wide calls convert each character through the ANSI code
// page.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/codec.h"
#include "platform/paths.h"
#include "platform/session.h"
#include "win32/crt.h"

namespace {

constexpr int kCtrlZ = 0x1A;

struct TextStream {
  FILE* raw = nullptr; // the file, opened binary
  bool ended = false;  // Ctrl-Z was read: reading gives nothing more
  int lastOp = 0;      // 'r' or 'w': the C library needs a seek between the two
  bool text = true;    // CR LF translation (false: a binary printer port)
  std::wstring port;   // the printer port written ("LPT1"), or empty
  size_t written = 0;  // bytes written to the port
};

// Repositions the inner stream when the direction changes ("+" modes).
void turn(TextStream* t, int op) {
  if (t->lastOp && t->lastOp != op) fseeko(t->raw, 0, SEEK_CUR);
  t->lastOp = op;
}

ssize_t textRead(void* cookie, char* buf, size_t size) {
  TextStream* t = static_cast<TextStream*>(cookie);
  turn(t, 'r');
  size_t n = 0;
  while (n < size && !t->ended) {
    int c = getc(t->raw);
    if (c == EOF) break;
    if (t->text && c == kCtrlZ) {
      ungetc(c, t->raw);  // stay before it, so the position is the text's end
      t->ended = true;
      break;
    }
    if (t->text && c == '\r') {
      int next = getc(t->raw);
      if (next == '\n') c = '\n';
      else if (next != EOF) ungetc(next, t->raw);
    }
    buf[n++] = static_cast<char>(c);
  }
  if (n == 0 && ferror(t->raw)) return -1;
  return static_cast<ssize_t>(n);
}

ssize_t textWrite(void* cookie, const char* buf, size_t size) {
  TextStream* t = static_cast<TextStream*>(cookie);
  turn(t, 'w');
  for (size_t i = 0; i < size; ++i) {
    if (t->text && buf[i] == '\n' && putc('\r', t->raw) == EOF) return 0;
    if (putc(buf[i], t->raw) == EOF) return 0;
  }
  t->written += size;
  return static_cast<ssize_t>(size);
}

int textSeek(void* cookie, off64_t* pos, int whence) {
  TextStream* t = static_cast<TextStream*>(cookie);
  if (fseeko(t->raw, *pos, whence) != 0) return -1;
  t->ended = false;
  t->lastOp = 0;
  *pos = ftello(t->raw);
  return 0;
}

int textClose(void* cookie) {
  TextStream* t = static_cast<TextStream*>(cookie);
  int r = fclose(t->raw);
  // What goes to a printer port is captured in a file; the user sees that
  // the port was written.
  if (!t->port.empty())
    arv::transcript_write(L"[Printer port " + t->port + L" written: " + std::to_wstring(t->written) +
                          L" bytes]\n");
  delete t;
  return r;
}

// The native mode for a Windows mode, and whether it asks text mode; false
// when the mode is not understood.
bool parseMode(const wchar_t* mode, std::string& native, bool& text, bool& writes) {
  if (!mode) return false;
  std::wstring m = mode;
  size_t comma = m.find(L',');  // ", ccs=UTF-8" and the like
  if (comma != std::wstring::npos) m.resize(comma);
  while (!m.empty() && m.back() == L' ') m.pop_back();
  if (m.empty() || (m[0] != L'r' && m[0] != L'w' && m[0] != L'a')) return false;
  bool plus = false, exclusive = false;
  text = true;
  for (size_t i = 1; i < m.size(); ++i) {
    switch (m[i]) {
      case L'+': plus = true; break;
      case L'x': exclusive = true; break;
      case L'b': text = false; break;
      case L't': text = true; break;
      // commit, no-commit, sequential, random, temporary, no-inherit: hints
      case L'c': case L'n': case L'S': case L'R': case L'T': case L'D': case L'N': break;
      default: return false;
    }
  }
  if (exclusive && m[0] != L'w') return false;
  // "x" is O_EXCL: a name that exists, a link to anywhere included, fails.
  native = std::string(1, static_cast<char>(m[0])) + (plus ? "+b" : "b") + (exclusive ? "x" : "");
  writes = m[0] != L'r' || plus;
  return true;
}

bool isConsole(FILE* fp) { return fp == stdout || fp == stderr || fp == stdin; }

// Bytes of a wide text for a stream: UTF-8 for the console, else ANSI.
std::string streamBytes(FILE* fp, const std::wstring& text) {
  return isConsole(fp) ? arv::utf8_encode(text) : arv::cp1252_encode(text);
}

// One UTF-8 character from the console; WEOF at the end.
wint_t readConsoleChar(FILE* fp) {
  int c = getc(fp);
  if (c == EOF) return WEOF;
  std::string bytes(1, static_cast<char>(c));
  int more = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
  for (int i = 0; i < more; ++i) {
    int n = getc(fp);
    if (n == EOF) break;
    if ((n & 0xC0) != 0x80) {
      ungetc(n, fp);
      break;
    }
    bytes += static_cast<char>(n);
  }
  std::wstring w = arv::utf8_decode(bytes);
  return w.empty() ? WEOF : static_cast<wint_t>(w[0]);
}

int fail(int err) {
  errno = err;
  return -1;
}

bool isFolder(const std::string& native) {
  struct stat st;
  return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

FILE* _wfopen(const wchar_t* path, const wchar_t* mode) {
  std::string native;
  bool text = true, writes = false;
  if (!path || !*path || !parseMode(mode, native, text, writes)) {
    errno = EINVAL;
    return nullptr;
  }
  std::string file = arv::windows_to_native(path, writes);
  if (isFolder(file)) {
    errno = EACCES;  // a folder cannot be opened as a file on Windows
    return nullptr;
  }
  if (writes && arv::native_read_only(file)) {
    errno = EACCES;  // Windows never writes a read-only file
    return nullptr;
  }
  FILE* raw = std::fopen(file.c_str(), native.c_str());
  std::wstring port = writes ? arv::printer_port(path) : std::wstring();
  if (!raw || (!text && port.empty())) return raw;
  TextStream* t = new TextStream();
  t->raw = raw;
  t->text = text;
  t->port = port;
  cookie_io_functions_t io{textRead, textWrite, textSeek, textClose};
  FILE* fp = fopencookie(t, native.c_str(), io);
  if (!fp) {
    std::fclose(raw);
    delete t;
    return nullptr;
  }
  setvbuf(fp, nullptr, _IONBF, 0);
  if (native[0] == 'a') fseeko(fp, 0, SEEK_END);
  return fp;
}

FILE* _wfsopen(const wchar_t* path, const wchar_t* mode, int /*shflag*/) { return _wfopen(path, mode); }

errno_t _wfopen_s(FILE** fp, const wchar_t* path, const wchar_t* mode) {
  if (!fp) return EINVAL;
  *fp = _wfopen(path, mode);
  return *fp ? 0 : errno;
}

int _waccess(const wchar_t* path, int mode) {
  if (!path || !*path || (mode & ~6) != 0) return fail(EINVAL);
  std::string native = arv::windows_to_native(path);
  int how = F_OK;
  if (mode & 2) how |= W_OK;
  if (mode & 4) how |= R_OK;
  if (::access(native.c_str(), F_OK) != 0) return fail(ENOENT);
  if ((mode & 2) && arv::native_read_only(native)) return fail(EACCES);
  return ::access(native.c_str(), how) == 0 ? 0 : fail(EACCES);
}

int _wmkdir(const wchar_t* path) {
  if (!path || !*path) return fail(EINVAL);
  std::string native = arv::windows_to_native(path, true);
  if (::mkdir(native.c_str(), 0777) == 0) return 0;
  return fail(errno == EEXIST ? EEXIST : errno == ENOENT ? ENOENT : EACCES);
}

int _wrmdir(const wchar_t* path) {
  if (!path || !*path) return fail(EINVAL);
  std::string native = arv::windows_to_native(path);
  if (::rmdir(native.c_str()) == 0) return 0;
  return fail(errno == ENOENT || errno == ENOTDIR ? ENOENT : EACCES);
}

int _wremove(const wchar_t* path) {
  if (!path || !*path) return fail(EINVAL);
  std::string native = arv::windows_to_native(path);
  if (isFolder(native) || arv::native_read_only(native)) return fail(EACCES);
  if (::unlink(native.c_str()) == 0) return 0;
  return fail(errno == ENOENT || errno == ENOTDIR ? ENOENT : EACCES);
}

int _wunlink(const wchar_t* path) { return _wremove(path); }

int _wrename(const wchar_t* from, const wchar_t* to) {
  if (!from || !to || !*from || !*to) return fail(EINVAL);
  std::string src = arv::windows_to_native(from);
  std::string dst = arv::windows_to_native(to, true);
  if (::access(src.c_str(), F_OK) != 0) return fail(ENOENT);
  if (dst == src) {
    // A change of case only: the new name is the one given, in the same folder.
    std::wstring name = to;
    size_t cut = name.find_last_of(L"\\/:");
    name = cut == std::wstring::npos ? name : name.substr(cut + 1);
    size_t slash = src.find_last_of('/');
    dst = (slash == std::string::npos ? std::string() : src.substr(0, slash + 1)) + arv::utf8_encode(name);
    if (dst == src) return 0;
  } else if (::access(dst.c_str(), F_OK) == 0) {
    return fail(EEXIST);
  }
  if (::rename(src.c_str(), dst.c_str()) == 0) return 0;
  return fail(errno == ENOENT ? ENOENT : EACCES);
}

wchar_t* _wfullpath(wchar_t* buf, const wchar_t* path, size_t size) {
  if (!path || !*path) path = L".";
  std::wstring full = arv::full_windows_path(path);
  if (!buf) {
    buf = static_cast<wchar_t*>(std::malloc((full.size() + 1) * sizeof(wchar_t)));
    if (!buf) return nullptr;
  } else if (full.size() >= size) {
    errno = ERANGE;
    return nullptr;
  }
  std::wmemcpy(buf, full.c_str(), full.size() + 1);
  return buf;
}

wchar_t* _wgetcwd(wchar_t* buf, int size) {
  std::wstring cwd = arv::current_windows_folder();
  if (!buf) {
    size_t n = cwd.size() + 1 > static_cast<size_t>(size > 0 ? size : 0) ? cwd.size() + 1 : size;
    buf = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
    if (!buf) return nullptr;
  } else if (size <= 0 || cwd.size() >= static_cast<size_t>(size)) {
    errno = ERANGE;
    return nullptr;
  }
  std::wmemcpy(buf, cwd.c_str(), cwd.size() + 1);
  return buf;
}

int _wchdir(const wchar_t* path) {
  if (!path || !*path) return fail(EINVAL);
  return ::chdir(arv::windows_to_native(path).c_str()) == 0 ? 0 : fail(ENOENT);
}

// --- wide stream I/O ---

wint_t arv_fgetwc(FILE* fp) {
  if (!fp) return WEOF;
  if (isConsole(fp)) return readConsoleChar(fp);
  int c = getc(fp);
  return c == EOF ? WEOF : static_cast<wint_t>(arv::cp1252_to_wide(static_cast<unsigned char>(c)));
}

wint_t arv_ungetwc(wint_t c, FILE* fp) {
  if (!fp || c == WEOF) return WEOF;
  int b = arv::wide_to_cp1252(static_cast<wchar_t>(c));
  if (b < 0 || isConsole(fp)) b = '?';
  return ungetc(b, fp) == EOF ? WEOF : c;
}

wchar_t* arv_fgetws(wchar_t* buf, int n, FILE* fp) {
  if (!buf || n <= 0 || !fp) return nullptr;
  int i = 0;
  while (i < n - 1) {
    wint_t c = arv_fgetwc(fp);
    if (c == WEOF) break;
    buf[i++] = static_cast<wchar_t>(c);
    if (c == L'\n') break;
  }
  buf[i] = 0;
  return i == 0 ? nullptr : buf;
}

int arv_fputws(const wchar_t* s, FILE* fp) {
  if (!s || !fp) return -1;
  std::string bytes = streamBytes(fp, s);
  return std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size() ? 0 : -1;
}

wint_t arv_fputwc(wchar_t c, FILE* fp) {
  if (!fp) return WEOF;
  std::string bytes = streamBytes(fp, std::wstring(1, c));
  return std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size() ? static_cast<wint_t>(c) : WEOF;
}

int arv_vfwprintf(FILE* fp, const wchar_t* fmt, va_list ap) {
  if (!fp || !fmt) return -1;
  std::wstring text = arv_vformat(fmt, ap);
  std::string bytes = streamBytes(fp, text);
  if (std::fwrite(bytes.data(), 1, bytes.size(), fp) != bytes.size()) return -1;
  return static_cast<int>(text.size());
}

int arv_fwprintf(FILE* fp, const wchar_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = arv_vfwprintf(fp, fmt, ap);
  va_end(ap);
  return n;
}

int arv_wprintf(const wchar_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = arv_vfwprintf(stdout, fmt, ap);
  va_end(ap);
  return n;
}

int arv_vswprintf(wchar_t* buf, size_t count, const wchar_t* fmt, va_list ap) {
  if (!buf || count == 0) return -1;
  std::wstring text = arv_vformat(fmt, ap);
  if (text.size() >= count) {
    std::wmemcpy(buf, text.data(), count - 1);
    buf[count - 1] = 0;
    return -1;
  }
  std::wmemcpy(buf, text.c_str(), text.size() + 1);
  return static_cast<int>(text.size());
}

int arv_swprintf(wchar_t* buf, size_t count, const wchar_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = arv_vswprintf(buf, count, fmt, ap);
  va_end(ap);
  return n;
}

int arv_swprintf(wchar_t* buf, const wchar_t* fmt, ...) {
  if (!buf) return -1;
  va_list ap;
  va_start(ap, fmt);
  std::wstring text = arv_vformat(fmt, ap);
  va_end(ap);
  std::wmemcpy(buf, text.c_str(), text.size() + 1);
  return static_cast<int>(text.size());
}
