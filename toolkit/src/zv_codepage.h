// Text between bytes and wide characters for the toolkit's files (the INI
// store, the message catalogue), through the code-page calls of Win32.
//
// Windows-1252 maps every byte to one character and back (the five bytes
// the code page leaves open stand for themselves), so a file read and
// written again keeps its bytes; UTF-8 is used for files that are UTF-8.
#pragma once
#include <string>

#include "win32/crt.h"

// The bytes in the code page (1252 or CP_UTF8) as wide text.
inline std::wstring zv_cp_decode(UINT codePage, const char* bytes, size_t len) {
  if (!bytes || len == 0) return std::wstring();
  const int n = MultiByteToWideChar(codePage, 0, bytes, static_cast<int>(len), nullptr, 0);
  std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(codePage, 0, bytes, static_cast<int>(len), out.data(), n);
  return out;
}

// The wide text in the code page; characters it lacks become '?' (and
// clear *lossless when given).
inline std::string zv_cp_encode(UINT codePage, const std::wstring& text, bool* lossless = nullptr) {
  if (lossless) *lossless = true;
  if (text.empty()) return std::string();
  const int len = static_cast<int>(text.size());
  const int n = WideCharToMultiByte(codePage, 0, text.data(), len, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  BOOL defaulted = FALSE;
  if (n > 0)
    WideCharToMultiByte(codePage, 0, text.data(), len, out.data(), n, nullptr,
                        codePage == CP_UTF8 ? nullptr : &defaulted);
  if (lossless && defaulted) *lossless = false;
  return out;
}

// True when Windows-1252 has a byte for the character.
inline bool zv_in_cp1252(wchar_t ch) {
  bool lossless = true;
  zv_cp_encode(1252, std::wstring(1, ch), &lossless);
  return lossless;
}
