// Windows-1252, UTF-8 and UTF-16LE conversions, and the Win32 code-page calls
// built on them (MultiByteToWideChar, WideCharToMultiByte).
//
// All conversions are table or bit work, never the C locale, so that files read
// the same on every machine the stand-in runs on.
#include "platform/codec.h"

#include <cstdint>
#include <cstring>

#include "win32/crt.h"

namespace arv {
namespace {

// Characters of the bytes 0x80-0x9F; the rest of the page is Latin-1. The five
// holes map to their own control points as Windows does.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr wchar_t kReplacement = 0xFFFD;

bool isScalar(uint32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

}  // namespace

wchar_t cp1252_to_wide(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return static_cast<wchar_t>(kHigh[byte - 0x80]);
  return static_cast<wchar_t>(byte);
}

int wide_to_cp1252(wchar_t ch) {
  uint32_t c = static_cast<uint32_t>(ch);
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return 0x80 + i;
  return -1;
}

std::wstring cp1252_decode(const char* bytes, size_t len) {
  std::wstring out;
  out.reserve(len);
  for (size_t i = 0; i < len; ++i) out += cp1252_to_wide(static_cast<unsigned char>(bytes[i]));
  return out;
}

std::wstring cp1252_decode(const std::string& bytes) { return cp1252_decode(bytes.data(), bytes.size()); }

std::string cp1252_encode(const wchar_t* text, size_t len, bool* lossless) {
  std::string out;
  out.reserve(len);
  if (lossless) *lossless = true;
  for (size_t i = 0; i < len; ++i) {
    int b = wide_to_cp1252(text[i]);
    if (b < 0) {
      b = '?';
      if (lossless) *lossless = false;
    }
    out += static_cast<char>(b);
  }
  return out;
}

std::string cp1252_encode(const std::wstring& text, bool* lossless) {
  return cp1252_encode(text.data(), text.size(), lossless);
}

namespace {

// Decodes the UTF-8 character at s[i]: its scalar value, or -1 when it is
// malformed. `i` moves past it; a cut sequence (up to the byte that broke
// it), an overlong form, a surrogate or a point past U+10FFFF is one
// malformed character.
int32_t utf8_next(const unsigned char* s, size_t len, size_t& i) {
  unsigned char b = s[i];
  if (b < 0x80) {
    ++i;
    return b;
  }
  int more = 0;
  uint32_t c = 0, min = 0;
  if ((b & 0xE0) == 0xC0) { more = 1; c = b & 0x1F; min = 0x80; }
  else if ((b & 0xF0) == 0xE0) { more = 2; c = b & 0x0F; min = 0x800; }
  else if ((b & 0xF8) == 0xF0) { more = 3; c = b & 0x07; min = 0x10000; }
  else { ++i; return -1; }
  size_t j = i + 1;
  bool ok = true;
  for (int k = 0; k < more; ++k, ++j) {
    if (j >= len || (s[j] & 0xC0) != 0x80) { ok = false; break; }
    c = (c << 6) | (s[j] & 0x3F);
  }
  i = j;
  if (!ok || c < min || !isScalar(c)) return -1;
  return static_cast<int32_t>(c);
}

}  // namespace

std::wstring utf8_decode(const char* bytes, size_t len) {
  std::wstring out;
  out.reserve(len);
  const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < len;) {
    int32_t c = utf8_next(s, len, i);
    out += c < 0 ? kReplacement : static_cast<wchar_t>(c);
  }
  return out;
}

std::wstring utf8_decode(const std::string& bytes) { return utf8_decode(bytes.data(), bytes.size()); }

bool utf8_valid(const char* bytes, size_t len) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < len;)
    if (utf8_next(s, len, i) < 0) return false;
  return true;
}

bool utf8_valid(const std::string& bytes) { return utf8_valid(bytes.data(), bytes.size()); }

std::string utf8_encode(const wchar_t* text, size_t len) {
  std::string out;
  out.reserve(len);
  for (size_t i = 0; i < len; ++i) {
    uint32_t c = static_cast<uint32_t>(text[i]);
    if (!isScalar(c)) c = kReplacement;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string utf8_encode(const std::wstring& text) { return utf8_encode(text.data(), text.size()); }

std::wstring utf16le_decode(const char* bytes, size_t len) {
  std::wstring out;
  out.reserve(len / 2);
  const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes);
  size_t n = len / 2;
  for (size_t i = 0; i < n; ++i) {
    uint32_t u = s[2 * i] | (s[2 * i + 1] << 8);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n) {
      uint32_t v = s[2 * i + 2] | (s[2 * i + 3] << 8);
      if (v >= 0xDC00 && v <= 0xDFFF) {
        out += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
        ++i;
        continue;
      }
    }
    if (u >= 0xD800 && u <= 0xDFFF) u = kReplacement;
    out += static_cast<wchar_t>(u);
  }
  return out;
}

std::wstring utf16le_decode(const std::string& bytes) { return utf16le_decode(bytes.data(), bytes.size()); }

std::string utf16le_encode(const std::wstring& text) {
  std::string out;
  out.reserve(text.size() * 2);
  auto put = [&out](uint32_t u) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>((u >> 8) & 0xFF);
  };
  for (wchar_t wc : text) {
    uint32_t c = static_cast<uint32_t>(wc);
    if (!isScalar(c)) c = kReplacement;
    if (c >= 0x10000) {
      c -= 0x10000;
      put(0xD800 + (c >> 10));
      put(0xDC00 + (c & 0x3FF));
    } else {
      put(c);
    }
  }
  return out;
}

wchar_t fold_lower(wchar_t ch) {
  uint32_t c = static_cast<uint32_t>(ch);
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? static_cast<wchar_t>(c + 32) : ch;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<wchar_t>(c + 32);
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x130) return L'i';
    if (c == 0x178) return static_cast<wchar_t>(0xFF);
    // Pairs start even in 0100-0137 and 014A-0177, odd in 0139-0148 and 0179-017E.
    bool evenPairs = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
    bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((evenPairs && c % 2 == 0) || (oddPairs && c % 2 == 1)) return static_cast<wchar_t>(c + 1);
    return ch;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return static_cast<wchar_t>(c + 32);
  if (c >= 0x410 && c <= 0x42F) return static_cast<wchar_t>(c + 32);
  if (c >= 0x400 && c <= 0x40F) return static_cast<wchar_t>(c + 80);
  return ch;
}

wchar_t fold_upper(wchar_t ch) {
  uint32_t c = static_cast<uint32_t>(ch);
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? static_cast<wchar_t>(c - 32) : ch;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<wchar_t>(c - 32);
  if (c == 0xFF) return static_cast<wchar_t>(0x178);
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x131) return L'I';
    bool evenPairs = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
    bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((evenPairs && c % 2 == 1 && c != 0x131) || (oddPairs && c % 2 == 0)) return static_cast<wchar_t>(c - 1);
    return ch;
  }
  if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return static_cast<wchar_t>(c - 32);
  if (c >= 0x430 && c <= 0x44F) return static_cast<wchar_t>(c - 32);
  if (c >= 0x450 && c <= 0x45F) return static_cast<wchar_t>(c - 80);
  return ch;
}

std::wstring fold_lower(const std::wstring& text) {
  std::wstring out(text);
  for (wchar_t& c : out) c = fold_lower(c);
  return out;
}

int compare_nocase(const wchar_t* a, const wchar_t* b) {
  for (;; ++a, ++b) {
    wchar_t x = fold_lower(*a), y = fold_lower(*b);
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
}

}  // namespace arv

// --- Win32 code-page calls ---

namespace {

// The source length of a code-page call: -1 means "up to and including the
// terminator", as on Windows.
size_t sourceLength(const char* s, int n) { return n < 0 ? std::strlen(s) + 1 : static_cast<size_t>(n); }
size_t sourceLength(const wchar_t* s, int n) { return n < 0 ? std::wcslen(s) + 1 : static_cast<size_t>(n); }

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD /*flags*/, LPCSTR src, int srcLen, LPWSTR dst, int dstLen) {
  if (!src || srcLen == 0 || dstLen < 0 || (dstLen > 0 && !dst)) return 0;
  size_t n = sourceLength(src, srcLen);
  std::wstring w;
  if (codePage == CP_UTF8) w = arv::utf8_decode(src, n);
  else if (codePage == CP_ACP || codePage == 1252) w = arv::cp1252_decode(src, n);
  else return 0;
  if (dstLen == 0) return static_cast<int>(w.size());
  if (w.size() > static_cast<size_t>(dstLen)) return 0;  // ERROR_INSUFFICIENT_BUFFER
  std::wmemcpy(dst, w.data(), w.size());
  return static_cast<int>(w.size());
}

int WideCharToMultiByte(UINT codePage, DWORD /*flags*/, LPCWSTR src, int srcLen, LPSTR dst, int dstLen,
                        LPCSTR defaultChar, BOOL* usedDefault) {
  if (usedDefault) *usedDefault = FALSE;
  if (!src || srcLen == 0 || dstLen < 0 || (dstLen > 0 && !dst)) return 0;
  size_t n = sourceLength(src, srcLen);
  std::string b;
  if (codePage == CP_UTF8) {
    b = arv::utf8_encode(src, n);
  } else if (codePage == CP_ACP || codePage == 1252) {
    char def = defaultChar ? *defaultChar : '?';
    b.reserve(n);
    for (size_t i = 0; i < n; ++i) {
      int c = arv::wide_to_cp1252(src[i]);
      if (c < 0) {
        c = static_cast<unsigned char>(def);
        if (usedDefault) *usedDefault = TRUE;
      }
      b += static_cast<char>(c);
    }
  } else {
    return 0;
  }
  if (dstLen == 0) return static_cast<int>(b.size());
  if (b.size() > static_cast<size_t>(dstLen)) return 0;
  std::memcpy(dst, b.data(), b.size());
  return static_cast<int>(b.size());
}
