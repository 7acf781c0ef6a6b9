// The single-byte Windows code pages other than 1252 that drawings name in
// their $DWGCODEPAGE (874, 1250, 1251, 1253 to 1258), beside the codecs of
// platform/codec.h, for readers of files that say which page they are in.
#pragma once
#include <cstddef>
#include <string>

namespace arv {

// The characters of bytes 0x80-0xFF of `page`, or null for a page without a
// table here (1252 itself has its own codec).
const char16_t* codepage_high_half(int page);
// The byte of a character in code page `page` (Windows-1252 for a page
// without a table), or -1 when the page lacks it.
int codepage_byte(int page, wchar_t ch);
// Bytes in code page `page` to wide text, one character per byte; a page
// without a table (1252 itself, or one not known) reads as Windows-1252.
std::wstring codepage_decode(int page, const char* bytes, size_t len);

}  // namespace arv
