// The one formatter of the stand-in platform, with the Windows wide-printf
// rules.
//
// The system's format texts are written for the Windows C runtime: in a wide
// format "%s" and "%c" take wide arguments, "%S", "%hs" and "%hc" narrow ones,
// the "l" size with d/i/u/x/X/o means 32 bits, "%lf"/"%le"/"%lg" are doubles,
// "%I64d"/"%lld" 64 bits, "%I32d" 32 bits, "%Iu"/"%zu" pointer-sized, "%%" a
// percent sign; flags, width and precision (including "*") as in C. glibc's
// swprintf reads "%s" as narrow, so nothing formats through it. Floating
// output is the Universal C runtime's: the exact value correctly rounded
// (halves to even), exponents of two digits at least ("1e+03"), "inf" and
// "nan" (details in wfmt.cpp).
//
// Two ways in:
//   - arv_vformat and the *printf-style entry points are for the code's own
//     literal formats: the argument list is trusted to match the format, as a
//     C compiler would check it;
//   - arv_format_checked is for formats that come from data (the message
//     catalogue, settings): the values are given as a typed array, and when a
//     conversion does not fit the value given for it, or more conversions are
//     asked than values given, the text is used raw, unformatted. It never
//     reads more values than it was given.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

// One typed value for arv_format_checked.
struct ArvFmtArg {
  enum Kind { Int, Int64, Double, WStr, Str, Ptr } kind;
  int64_t i = 0;              // Int (32-bit value widened) and Int64
  double d = 0.0;             // Double
  const wchar_t* ws = nullptr;  // WStr
  const char* s = nullptr;      // Str
  const void* p = nullptr;      // Ptr

  static ArvFmtArg ofInt(int32_t v) { ArvFmtArg a{Int}; a.i = v; return a; }
  static ArvFmtArg ofInt64(int64_t v) { ArvFmtArg a{Int64}; a.i = v; return a; }
  static ArvFmtArg ofDouble(double v) { ArvFmtArg a{Double}; a.d = v; return a; }
  static ArvFmtArg ofWStr(const wchar_t* v) { ArvFmtArg a{WStr}; a.ws = v; return a; }
  static ArvFmtArg ofStr(const char* v) { ArvFmtArg a{Str}; a.s = v; return a; }
  static ArvFmtArg ofPtr(const void* v) { ArvFmtArg a{Ptr}; a.p = v; return a; }
};

// Formats a trusted literal format with a va_list, Windows rules. An unknown
// conversion (or "%n", which is never written through) is copied as it
// stands; a null format gives an empty text.
std::wstring arv_vformat(const wchar_t* fmt, va_list ap);
std::wstring arv_format(const wchar_t* fmt, ...);

// Formats a data-supplied format with typed values. When the format does not
// fit the values (see above), the result is the format text itself and
// *fitted (when given) is set false. "%%" alone is always fine. What fits:
// an Int or Int64 for d/i/u/x/X/o/c (cut to the size the conversion names),
// a Double for f/e/g/a, a WStr or Str for s/S (each read as what it is), a Ptr
// for p, an Int for a "*" width or precision. An unknown conversion, "%n"
// included, never fits. Values beyond those the format asks are ignored.
std::wstring arv_format_checked(const wchar_t* fmt, const ArvFmtArg* args, size_t count,
                                bool* fitted = nullptr);

// Windows C runtime entry points, all through arv_vformat. Return values as
// on Windows: swprintf_s/vswprintf_s the length written, or -1 (and an empty
// buffer) when the text and its terminator did not fit; _snwprintf and
// _vsnwprintf write at most count characters and return the length, or -1
// when cut (a text of count characters or more is not terminated, as on
// Windows; use _snwprintf_s to be safe); _snwprintf_s writes at most count
// characters (with _TRUNCATE: as many as fit) and always terminates, returning
// -1 when cut, or -1 and an empty buffer when count characters do not fit.
int swprintf_s(wchar_t* buf, size_t size, const wchar_t* fmt, ...);
int vswprintf_s(wchar_t* buf, size_t size, const wchar_t* fmt, va_list ap);
int _snwprintf(wchar_t* buf, size_t count, const wchar_t* fmt, ...);
int _snwprintf_s(wchar_t* buf, size_t size, size_t count, const wchar_t* fmt, ...);
int _vsnwprintf(wchar_t* buf, size_t count, const wchar_t* fmt, va_list ap);
int _vsnwprintf_s(wchar_t* buf, size_t size, size_t count, const wchar_t* fmt, va_list ap);
// Narrow forms for ANSI buffers (format and result in the narrow character
// set; "%s" narrow, "%S" wide, converted through Windows-1252).
int sprintf_s(char* buf, size_t size, const char* fmt, ...);
#ifndef _TRUNCATE
#define _TRUNCATE ((size_t)-1)
#endif

// The array forms of C++ code on Windows take the size from the array.
template <size_t N>
int swprintf_s(wchar_t (&buf)[N], const wchar_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = vswprintf_s(buf, N, fmt, ap);
  va_end(ap);
  return n;
}
template <size_t N>
int _snwprintf_s(wchar_t (&buf)[N], size_t count, const wchar_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = _vsnwprintf_s(buf, N, count, fmt, ap);
  va_end(ap);
  return n;
}
