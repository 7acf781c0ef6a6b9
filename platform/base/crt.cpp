// The Microsoft C runtime's number, string and environment calls, written
// without the C locale so that they behave as on the Windows machines the
// system was written for, on any machine.
//
// The file calls and the wide stream I/O are in platform/win32/crtfile.cpp.
#include "win32/crt.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <type_traits>

#include "platform/codec.h"

namespace {

bool isBlank(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

// Reads [blanks][sign]digits into a magnitude, saturating at limit (the
// magnitude of the range's end on that side). Returns the signed value.
int64_t parseInteger(const wchar_t* s, uint64_t posLimit, uint64_t negLimit) {
  // A null text reads as 0, as an empty one does.
  if (!s) return 0;
  while (isBlank(*s)) ++s;
  bool negative = false;
  if (*s == L'+' || *s == L'-') negative = *s++ == L'-';
  uint64_t limit = negative ? negLimit : posLimit;
  uint64_t mag = 0;
  for (; *s >= L'0' && *s <= L'9'; ++s) {
    unsigned d = static_cast<unsigned>(*s - L'0');
    // Saturates instead of overflowing: with limit 2147483647 and "2147483648", mag 214748364 and
    // d 8 give (2147483647 - 8) / 10 = 214748363, which mag exceeds, so mag becomes the limit.
    // Once there, every further digit keeps it there.
    mag = mag > (limit - d) / 10 ? limit : mag * 10 + d;
  }
  // Negating 2^63 as an int64_t would overflow, so that magnitude maps straight to INT64_MIN.
  if (negative) return mag == (uint64_t{1} << 63) ? INT64_MIN : -static_cast<int64_t>(mag);
  return static_cast<int64_t>(mag);
}

// The longest leading number of a text as a double: [blanks][sign]digits
// [.digits][(e|E)[sign]digits], at least one digit in the mantissa.
template <class Ch>
double parseReal(const Ch* s) {
  if (!s) return 0.0;
  while (*s == ' ' || (*s >= '\t' && *s <= '\r')) ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  std::string text;
  bool digits = false;
  // The digits are copied as chars into text without the sign, which is applied at the end, so
  // from_chars only ever sees an unsigned decimal.
  for (; *s >= '0' && *s <= '9'; ++s, digits = true) text += static_cast<char>(*s);
  if (*s == '.') {
    text += '.';
    for (++s; *s >= '0' && *s <= '9'; ++s, digits = true) text += static_cast<char>(*s);
  }
  // With no digit before or after the point (".", "e5", "") nothing is a number and the result is
  // 0.
  if (!digits) return 0.0;
  if (*s == 'e' || *s == 'E') {
    const Ch* e = s + 1;
    std::string exp = "e";
    if (*e == '+' || *e == '-') exp += static_cast<char>(*e++);
    // The exponent is appended only when a digit follows, so "1e" and "1e+" read as 1, the
    // trailing letters being left unread.
    if (*e >= '0' && *e <= '9') {
      for (; *e >= '0' && *e <= '9'; ++e) exp += static_cast<char>(*e);
      text += exp;
    }
  }
  double v = 0.0;
  // from_chars uses no locale, so '.' is always the decimal point, whatever the process locale
  // says.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: tell the two apart by the
    // decimal exponent of the first significant digit.
    size_t point = text.find('.');
    size_t epos = text.find('e');
    // An exponent of more digits than a long holds saturates; keep it far
    // inside the range so that adding the mantissa's place cannot overflow.
    long e10 = epos == std::string::npos ? 0 : std::strtol(text.c_str() + epos + 1, nullptr, 10);
    e10 = std::clamp(e10, -1000000000L, 1000000000L);
    std::string mant = text.substr(0, epos);
    if (point == std::string::npos) point = mant.size();
    size_t first = mant.find_first_of("123456789");
    // lead is the power of ten of the first nonzero digit: for "123" (point 3, first 0) it is 2;
    // for "0.000123" (point 1, first 5) it is -(5 - 1) = -4. An all-zero mantissa counts as 0.
    long lead = first == std::string::npos ? 0
                : (first < point ? static_cast<long>(point - first) - 1 : -static_cast<long>(first - point));
    // "123e400" gives 2 + 400 > 0, an overflow, so HUGE_VAL; "0.000123e-400" gives -4 - 400, an
    // underflow, so 0.
    v = lead + e10 > 0 ? HUGE_VAL : 0.0;
  }
  return negative ? -v : v;
}

template <class Int>
wchar_t* toText(Int value, wchar_t* buf, int radix, bool isSigned) {
  if (!buf) return buf;
  if (radix < 2 || radix > 36) {
    buf[0] = 0;
    return buf;
  }
  using U = std::make_unsigned_t<Int>;
  U mag = static_cast<U>(value);
  // A minus sign is written only in radix 10; other radices show the unsigned bit pattern, so an
  // int of -1 in radix 16 becomes "ffffffff".
  bool negative = isSigned && radix == 10 && value < 0;
  // Unsigned negation yields the magnitude even for the most negative value, which signed negation
  // could not hold.
  if (negative) mag = static_cast<U>(0 - mag);
  // 72 covers the longest case, 64 binary digits of a 64-bit value.
  wchar_t tmp[72];
  int n = 0;
  // The do-while writes "0" for zero; digits come out least significant first and are reversed
  // into buf below.
  do {
    tmp[n++] = L"0123456789abcdefghijklmnopqrstuvwxyz"[mag % radix];
    mag /= radix;
  } while (mag);
  int i = 0;
  if (negative) buf[i++] = L'-';
  while (n) buf[i++] = tmp[--n];
  buf[i] = 0;
  return buf;
}

template <class Int>
errno_t toTextChecked(Int value, wchar_t* buf, size_t size, int radix) {
  if (!buf || size == 0) return EINVAL;
  if (radix < 2 || radix > 36) {
    buf[0] = 0;
    return EINVAL;
  }
  wchar_t tmp[72];
  // Formatting goes into tmp first so that a short buf is never written past its size.
  toText(value, tmp, radix, std::is_signed_v<Int>);
  // The length plus the terminator must fit: size 3 holds "12" but not "123".
  if (std::wcslen(tmp) >= size) {
    buf[0] = 0;
    return ERANGE;
  }
  std::wcscpy(buf, tmp);
  return 0;
}

// Copies at most count characters of src after dst[at], within size.
template <class Ch>
errno_t secureAppend(Ch* dst, size_t size, size_t at, const Ch* src, size_t count) {
  // n is the source length capped at count, so an unterminated source is read no further than
  // count.
  size_t n = 0;
  while (n < count && src[n]) ++n;
  bool truncate = count == _TRUNCATE;
  // The text fits only if at + n + 1 <= size: with size 5 and at 2, three characters (5 >= 5) do
  // not fit.
  if (at + n >= size) {
    if (!truncate) {
      // A failed append empties the whole destination, including any text that was already there.
      dst[0] = 0;
      return ERANGE;
    }
    // Truncation keeps as much as fits: size 5 and at 2 copy 2 characters and the terminator.
    size_t fit = size - 1 - at;
    std::copy(src, src + fit, dst + at);
    dst[at + fit] = 0;
    return STRUNCATE;
  }
  std::copy(src, src + n, dst + at);
  dst[at + n] = 0;
  return 0;
}

template <class Ch>
size_t boundedLength(const Ch* s, size_t size) {
  // Returns size when no terminator lies within size characters, which the callers treat as an
  // unterminated buffer.
  size_t n = 0;
  while (n < size && s[n]) ++n;
  return n;
}

template <class Ch>
errno_t secureCopy(Ch* dst, size_t size, const Ch* src, size_t count) {
  if (!dst || size == 0) return EINVAL;
  if (!src) {
    dst[0] = 0;
    return EINVAL;
  }
  return secureAppend(dst, size, 0, src, count);
}

template <class Ch>
errno_t secureCat(Ch* dst, size_t size, const Ch* src, size_t count) {
  if (!dst || size == 0) return EINVAL;
  if (!src) {
    dst[0] = 0;
    return EINVAL;
  }
  // Appending starts at the destination's terminator.
  size_t at = boundedLength(dst, size);
  if (at == size) {  // the destination is not terminated within its size
    dst[0] = 0;
    return EINVAL;
  }
  return secureAppend(dst, size, at, src, count);
}

// The byte is read as unsigned so that values above 127 map to their own wide characters before
// folding; comparisons therefore order by the folded wide values, not the raw bytes.
wchar_t narrowFold(char c) { return arv::fold_lower(arv::cp1252_to_wide(static_cast<unsigned char>(c))); }

// thread_local gives each thread its own last error, read and written by GetLastError and
// SetLastError at the end.
thread_local DWORD g_lastError = 0;

// Keeps wide copies of environment values so that _wgetenv can hand out a pointer that outlives
// the call; map nodes do not move when others are inserted, so earlier pointers stay put.
struct EnvCache {
  std::mutex lock;
  // Keyed by the exact name asked for, so "path" and "PATH" get separate entries.
  std::map<std::wstring, std::wstring> values;  // name as asked -> value handed out
};

EnvCache& envCache() {
  static EnvCache c;
  return c;
}

}  // namespace

double _wtof(const wchar_t* s) { return parseReal(s); }

int _wtoi(const wchar_t* s) {
  // The negative limit is one more than INT_MAX, so "-2147483648" reads as INT_MIN and anything
  // beyond it saturates there.
  return static_cast<int>(parseInteger(s, INT_MAX, uint64_t{INT_MAX} + 1));
}
LONG _wtol(const wchar_t* s) { return static_cast<LONG>(_wtoi(s)); }
int64_t _wtoi64(const wchar_t* s) {
  return parseInteger(s, static_cast<uint64_t>(INT64_MAX), uint64_t{1} << 63);
}

wchar_t* _itow(int value, wchar_t* buf, int radix) { return toText(value, buf, radix, true); }
wchar_t* _ltow(LONG value, wchar_t* buf, int radix) { return toText(value, buf, radix, true); }
wchar_t* _ultow(ULONG value, wchar_t* buf, int radix) { return toText(value, buf, radix, false); }
wchar_t* _i64tow(int64_t value, wchar_t* buf, int radix) { return toText(value, buf, radix, true); }
wchar_t* _ui64tow(uint64_t value, wchar_t* buf, int radix) { return toText(value, buf, radix, false); }
errno_t _itow_s(int value, wchar_t* buf, size_t size, int radix) { return toTextChecked(value, buf, size, radix); }
errno_t _ltow_s(LONG value, wchar_t* buf, size_t size, int radix) { return toTextChecked(value, buf, size, radix); }
errno_t _i64tow_s(int64_t value, wchar_t* buf, size_t size, int radix) {
  return toTextChecked(value, buf, size, radix);
}

int _wcsicmp(const wchar_t* a, const wchar_t* b) {
  if (!a || !b) return _NLSCMPERROR;
  return arv::compare_nocase(a, b);
}

int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t n) {
  if (!a || !b) return _NLSCMPERROR;
  for (size_t i = 0; i < n; ++i) {
    // Both sides are folded before comparing, and the result is -1 or 1 rather than the difference
    // of the characters.
    wchar_t x = arv::fold_lower(a[i]), y = arv::fold_lower(b[i]);
    if (x != y) return x < y ? -1 : 1;
    // x equals y here, so both strings ended together and are equal.
    if (x == 0) break;
  }
  return 0;
}

// SIZE_MAX makes the length limit unreachable; the loop stops at the terminator instead.
int _stricmp(const char* a, const char* b) { return a && b ? _strnicmp(a, b, SIZE_MAX) : _NLSCMPERROR; }

int _strnicmp(const char* a, const char* b, size_t n) {
  if (!a || !b) return _NLSCMPERROR;
  for (size_t i = 0; i < n; ++i) {
    wchar_t x = narrowFold(a[i]), y = narrowFold(b[i]);
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) break;
  }
  return 0;
}

wchar_t* _wcsupr(wchar_t* s) {
  if (s)
    for (wchar_t* p = s; *p; ++p) *p = arv::fold_upper(*p);
  return s;
}

wchar_t* _wcslwr(wchar_t* s) {
  if (s)
    for (wchar_t* p = s; *p; ++p) *p = arv::fold_lower(*p);
  return s;
}

wchar_t* _wcsrev(wchar_t* s) {
  if (s) std::reverse(s, s + std::wcslen(s));
  return s;
}

errno_t _wcsupr_s(wchar_t* s, size_t size) {
  // On any error the buffer is left unchanged, including one with no terminator within size.
  if (!s || size == 0 || boundedLength(s, size) == size) return EINVAL;
  _wcsupr(s);
  return 0;
}

errno_t _wcslwr_s(wchar_t* s, size_t size) {
  if (!s || size == 0 || boundedLength(s, size) == size) return EINVAL;
  _wcslwr(s);
  return 0;
}

wchar_t* _wcsdup(const wchar_t* s) {
  if (!s) return nullptr;
  // The count includes the terminator; the copy comes from malloc, so it is released with free.
  size_t n = std::wcslen(s) + 1;
  wchar_t* d = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
  if (d) std::wmemcpy(d, s, n);
  return d;
}

char* _strdup(const char* s) {
  if (!s) return nullptr;
  size_t n = std::strlen(s) + 1;
  char* d = static_cast<char*>(std::malloc(n));
  if (d) std::memcpy(d, s, n);
  return d;
}

errno_t wcscpy_s(wchar_t* dst, size_t size, const wchar_t* src) { return secureCopy(dst, size, src, SIZE_MAX - 1); }
errno_t wcsncpy_s(wchar_t* dst, size_t size, const wchar_t* src, size_t count) {
  return secureCopy(dst, size, src, count);
}
errno_t wcscat_s(wchar_t* dst, size_t size, const wchar_t* src) { return secureCat(dst, size, src, SIZE_MAX - 1); }
errno_t wcsncat_s(wchar_t* dst, size_t size, const wchar_t* src, size_t count) {
  return secureCat(dst, size, src, count);
}
errno_t strcpy_s(char* dst, size_t size, const char* src) { return secureCopy(dst, size, src, SIZE_MAX - 1); }
errno_t strncpy_s(char* dst, size_t size, const char* src, size_t count) {
  return secureCopy(dst, size, src, count);
}
errno_t strcat_s(char* dst, size_t size, const char* src) { return secureCat(dst, size, src, SIZE_MAX - 1); }

wchar_t* _wgetenv(const wchar_t* name) {
  if (!name || !*name) return nullptr;
  const char* v = std::getenv(arv::utf8_encode(name).c_str());
  if (!v) return nullptr;
  EnvCache& c = envCache();
  std::lock_guard<std::mutex> g(c.lock);
  // operator[] creates an empty slot the first time a name is asked for.
  std::wstring& slot = c.values[name];
  std::wstring value = arv::utf8_decode(v);
  // The pointer handed out earlier stays valid while the value is unchanged.
  if (slot != value) slot = value;
  return slot.data();
}

errno_t _wputenv_s(const wchar_t* name, const wchar_t* value) {
  // A name holding '=' is rejected, since the native environment would split it there.
  if (!name || !*name || !value || std::wcschr(name, L'=')) return EINVAL;
  std::string n = arv::utf8_encode(name);
  // An empty value removes the variable instead of setting it to empty text.
  int r = *value ? ::setenv(n.c_str(), arv::utf8_encode(value).c_str(), 1) : ::unsetenv(n.c_str());
  return r == 0 ? 0 : EINVAL;
}

DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buf, DWORD size) {
  // A null or empty name is treated as a variable that is not set.
  const char* v = name && *name ? std::getenv(arv::utf8_encode(name).c_str()) : nullptr;
  if (!v) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  std::wstring value = arv::utf8_decode(v);
  // When the value does not fit, the result is the size needed including the terminator: value
  // "abc" with size 3 returns 4, and with size 4 it is copied and 3 is returned.
  if (!buf || value.size() >= size) return static_cast<DWORD>(value.size() + 1);
  std::wmemcpy(buf, value.c_str(), value.size() + 1);
  return static_cast<DWORD>(value.size());
}

BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value) {
  if (!name || !*name || std::wcschr(name, L'=')) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string n = arv::utf8_encode(name);
  // Here only a null value removes the variable; an empty one is set as empty text, unlike
  // _wputenv_s.
  int r = value ? ::setenv(n.c_str(), arv::utf8_encode(value).c_str(), 1) : ::unsetenv(n.c_str());
  return r == 0 ? TRUE : FALSE;
}

DWORD GetLastError() { return g_lastError; }
void SetLastError(DWORD code) { g_lastError = code; }
