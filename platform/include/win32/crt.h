// The Microsoft C runtime calls of the stand-in platform, with their Windows
// behaviour, and the Win32 code-page conversions.
//
// The modules are written for the Windows C runtime: wide-string conversions
// and comparisons, the secure "_s" string forms, and wide file names. Here they
// are ours: numbers parse without the C locale (the decimal point is always
// '.'), case folding is to lower case as on Windows (so it decides sort
// order), and every file name is a Windows path resolved by the path mapper
// (platform/paths.h). The "ANSI" code page is Windows-1252.
//
// Wide stream I/O: on Windows a text-mode stream converts wide characters to
// and from the ANSI code page, and the wide printf family reads "%s" as a
// wide string. glibc's fgetws/fputws/fwprintf/swprintf do neither (they
// convert by the C locale and read "%s" as narrow), so this header maps those
// names onto the platform's own (arv_fgetws ...) for every file that includes
// it: include it after the standard headers, as the last C runtime header.
// Streams opened with _wfopen in text mode translate CR LF and Ctrl-Z.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "platform/wfmt.h"
#include "win32/windefs.h"

typedef int errno_t;
#ifndef STRUNCATE
#define STRUNCATE 80
#endif

// --- numbers ---
// Leading blanks are skipped, an optional sign and the digits are read up to
// the first character that does not fit; no digits give 0. The decimal point
// is always '.'. Integers beyond the range give the range's end (32 bits for
// _wtoi and _wtol, as on Windows); a real beyond the range of a double gives
// an infinity, one below it 0. Null gives 0.
double _wtof(const wchar_t* s);
int _wtoi(const wchar_t* s);
LONG _wtol(const wchar_t* s);
int64_t _wtoi64(const wchar_t* s);

// Integer to text in a radix of 2 to 36 (lower-case letters); a negative
// value has a sign only in radix 10, else its two's complement bits. The
// unchecked forms trust the buffer (33 characters, 65 for 64 bits); the _s
// forms return EINVAL for a bad argument or ERANGE (and an empty buffer)
// when the text does not fit.
wchar_t* _itow(int value, wchar_t* buf, int radix);
wchar_t* _ltow(LONG value, wchar_t* buf, int radix);
wchar_t* _ultow(ULONG value, wchar_t* buf, int radix);
wchar_t* _i64tow(int64_t value, wchar_t* buf, int radix);
wchar_t* _ui64tow(uint64_t value, wchar_t* buf, int radix);
errno_t _itow_s(int value, wchar_t* buf, size_t size, int radix);
errno_t _ltow_s(LONG value, wchar_t* buf, size_t size, int radix);
errno_t _i64tow_s(int64_t value, wchar_t* buf, size_t size, int radix);

// --- case-blind comparison and case change ---
// Case-blind by folding to lower case (platform/codec.h fold_lower), which
// also decides the order: "A_" sorts before "Ab". A null argument gives
// _NLSCMPERROR, as Windows' invalid-argument return.
#define _NLSCMPERROR 2147483647
int _wcsicmp(const wchar_t* a, const wchar_t* b);
int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t n);
int _stricmp(const char* a, const char* b);           // narrow texts in Windows-1252
int _strnicmp(const char* a, const char* b, size_t n);
// In place; return the text (null stays null).
wchar_t* _wcsupr(wchar_t* s);
wchar_t* _wcslwr(wchar_t* s);
wchar_t* _wcsrev(wchar_t* s);
// In place within size characters: EINVAL for null or an unterminated text.
errno_t _wcsupr_s(wchar_t* s, size_t size);
errno_t _wcslwr_s(wchar_t* s, size_t size);

// --- copies ---
// A malloc'ed copy (free with free), or null for null or when out of memory.
wchar_t* _wcsdup(const wchar_t* s);
char* _strdup(const char* s);

// The secure copies: 0 when done; EINVAL for a null or zero-size buffer (the
// buffer emptied when it exists) or a null source; ERANGE and an empty buffer
// when the result does not fit. wcsncpy_s and wcsncat_s copy at most count
// characters; with count _TRUNCATE they copy what fits and give STRUNCATE
// when they had to cut.
errno_t wcscpy_s(wchar_t* dst, size_t size, const wchar_t* src);
errno_t wcsncpy_s(wchar_t* dst, size_t size, const wchar_t* src, size_t count);
errno_t wcscat_s(wchar_t* dst, size_t size, const wchar_t* src);
errno_t wcsncat_s(wchar_t* dst, size_t size, const wchar_t* src, size_t count);
errno_t strcpy_s(char* dst, size_t size, const char* src);
errno_t strncpy_s(char* dst, size_t size, const char* src, size_t count);
errno_t strcat_s(char* dst, size_t size, const char* src);
// The array forms of C++ code on Windows take the size from the array.
template <size_t N> errno_t wcscpy_s(wchar_t (&dst)[N], const wchar_t* src) { return wcscpy_s(dst, N, src); }
template <size_t N> errno_t wcscat_s(wchar_t (&dst)[N], const wchar_t* src) { return wcscat_s(dst, N, src); }
template <size_t N> errno_t wcsncpy_s(wchar_t (&dst)[N], const wchar_t* src, size_t count) {
  return wcsncpy_s(dst, N, src, count);
}
template <size_t N> errno_t wcsncat_s(wchar_t (&dst)[N], const wchar_t* src, size_t count) {
  return wcsncat_s(dst, N, src, count);
}
template <size_t N> errno_t strcpy_s(char (&dst)[N], const char* src) { return strcpy_s(dst, N, src); }
template <size_t N> errno_t strcat_s(char (&dst)[N], const char* src) { return strcat_s(dst, N, src); }
template <size_t N> errno_t _wcsupr_s(wchar_t (&s)[N]) { return _wcsupr_s(s, N); }
template <size_t N> errno_t _wcslwr_s(wchar_t (&s)[N]) { return _wcslwr_s(s, N); }
// The tokenizer with its context (glibc's wcstok has this contract).
inline wchar_t* wcstok_s(wchar_t* s, const wchar_t* delim, wchar_t** context) { return ::wcstok(s, delim, context); }

// --- environment ---
// The process environment (UTF-8 names and values) seen as wide text. The
// pointer stays valid until the variable is set again; null when it is not
// set or name is null.
wchar_t* _wgetenv(const wchar_t* name);
// Sets a variable; an empty value removes it, as on Windows. 0, or EINVAL.
errno_t _wputenv_s(const wchar_t* name, const wchar_t* value);
// Copies the value: its length when it fits (with the terminator), else the
// size needed with the terminator; 0 and ERROR_ENVVAR_NOT_FOUND when unset.
DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buf, DWORD size);
// Sets (or with a null value removes) a variable. TRUE, or FALSE for no name.
BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value);

// --- the calling thread's last Win32 error ---
DWORD GetLastError();
void SetLastError(DWORD code);

// --- code pages ---

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_UTF8 65001

// Converts between a code page (CP_ACP = Windows-1252, 1252 or CP_UTF8) and
// wide text, as on Windows: srcLen -1 includes the terminator; dstLen 0 asks
// the length needed. Returns the count written, or 0 on a bad argument, an
// unknown code page or a destination too short. Unmapped characters become
// defaultChar ('?' when null) and set *usedDefault.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLen, LPWSTR dst, int dstLen);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcLen, LPSTR dst, int dstLen,
                        LPCSTR defaultChar, BOOL* usedDefault);

// --- files by Windows name (resolved through platform/paths.h) ---

// Access test: mode 0 exists, 2 writable, 4 readable, 6 both. 0, or -1 (errno
// ENOENT or EACCES).
int _waccess(const wchar_t* path, int mode);
// Makes one folder (the parent must exist; a lettered drive's folder is made
// on demand). 0, or -1 with errno EEXIST or ENOENT.
int _wmkdir(const wchar_t* path);
int _wrmdir(const wchar_t* path);
// Removes a file. 0, or -1 (errno ENOENT, EACCES).
int _wremove(const wchar_t* path);
int _wunlink(const wchar_t* path);
// Renames a file or folder; fails (-1, errno EEXIST) when the new name exists,
// as on Windows.
int _wrename(const wchar_t* from, const wchar_t* to);
// The full Windows form of a path (platform/paths.h full_windows_path) into
// buf (malloc'ed when buf is null); null when it does not fit.
wchar_t* _wfullpath(wchar_t* buf, const wchar_t* path, size_t size);
// The current folder as a Windows path; with a null buf a malloc'ed copy.
wchar_t* _wgetcwd(wchar_t* buf, int size);
int _wchdir(const wchar_t* path);

// Opens a file by its Windows name with a Windows mode: "r", "w", "a", with
// "+", "b" binary or "t" text (text is the default), and "x" with "w" (the
// call fails when the name exists already, a link of that name included, so
// a new file is never made through a link). A text stream reads
// CR LF as LF and ends at Ctrl-Z (0x1A); it writes LF as CR LF. Positions
// (ftell, fseek) of a text stream are byte offsets in the file. A ", ccs=..."
// part of the mode is ignored: such files are read as ANSI. Null with errno
// when the file cannot be opened or the mode is not understood.
FILE* _wfopen(const wchar_t* path, const wchar_t* mode);
// The share flag of _wfsopen is not enforced: nothing else opens the files.
FILE* _wfsopen(const wchar_t* path, const wchar_t* mode, int shflag);
errno_t _wfopen_s(FILE** fp, const wchar_t* path, const wchar_t* mode);

// Wide stream I/O with Windows-1252 conversion (standard output and standard
// error take UTF-8, for the terminal). Contracts as the standard functions:
// arv_fgetws reads up to n-1 characters, stopping after a line feed; null at
// the end of the file with nothing read. The printf forms follow the
// platform's formatter (platform/wfmt.h) and return the characters written,
// or -1.
wchar_t* arv_fgetws(wchar_t* buf, int n, FILE* fp);
int arv_fputws(const wchar_t* s, FILE* fp);
wint_t arv_fgetwc(FILE* fp);
wint_t arv_fputwc(wchar_t c, FILE* fp);
wint_t arv_ungetwc(wint_t c, FILE* fp);
int arv_fwprintf(FILE* fp, const wchar_t* fmt, ...);
int arv_vfwprintf(FILE* fp, const wchar_t* fmt, va_list ap);
int arv_wprintf(const wchar_t* fmt, ...);
// swprintf: the standard form (with a count: the length, or -1 and a cut,
// terminated text when it does not fit) and Windows' old form without one
// (the buffer is trusted).
int arv_swprintf(wchar_t* buf, size_t count, const wchar_t* fmt, ...);
int arv_swprintf(wchar_t* buf, const wchar_t* fmt, ...);
int arv_vswprintf(wchar_t* buf, size_t count, const wchar_t* fmt, va_list ap);

namespace std {
using ::arv_fgetws;
using ::arv_fputws;
using ::arv_fgetwc;
using ::arv_fputwc;
using ::arv_ungetwc;
using ::arv_fwprintf;
using ::arv_vfwprintf;
using ::arv_wprintf;
using ::arv_swprintf;
using ::arv_vswprintf;
}  // namespace std

#define fgetws arv_fgetws
#define fputws arv_fputws
#define fgetwc arv_fgetwc
#define getwc arv_fgetwc
#define fputwc arv_fputwc
#define putwc arv_fputwc
#define ungetwc arv_ungetwc
#define fwprintf arv_fwprintf
#define vfwprintf arv_vfwprintf
#define wprintf arv_wprintf
#define swprintf arv_swprintf
#define vswprintf arv_vswprintf
