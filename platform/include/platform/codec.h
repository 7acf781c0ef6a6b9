// Explicit text codecs of the stand-in platform: Windows-1252 ("ANSI"),
// UTF-8 and UTF-16LE, between bytes and wide strings.
//
// The system's files are written in the Windows "ANSI" code page, which is
// Windows-1252 on the machines it was made for; some formats are UTF-16LE and
// the stand-in's own files are UTF-8. Nothing here depends on the C locale, so
// a file reads the same on every machine. Wide strings are UTF-32 on Linux.
//
// Windows-1252 leaves five bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) without a
// character; as Windows does, they map to the control points U+0081 ... so
// that every byte survives a round trip. A wide character outside the code
// page encodes as '?'.
#pragma once
#include <cstddef>
#include <string>

namespace arv {

// The character of one Windows-1252 byte. Never fails.
wchar_t cp1252_to_wide(unsigned char byte);
// The Windows-1252 byte of a character, or -1 when the code page lacks it.
int wide_to_cp1252(wchar_t ch);

// Bytes in Windows-1252 to wide text (every byte maps to one character).
std::wstring cp1252_decode(const char* bytes, size_t len);
std::wstring cp1252_decode(const std::string& bytes);
// Wide text to Windows-1252; characters outside the code page become '?' and
// clear *lossless (when given).
std::string cp1252_encode(const wchar_t* text, size_t len, bool* lossless = nullptr);
std::string cp1252_encode(const std::wstring& text, bool* lossless = nullptr);

// UTF-8 to wide text; a malformed sequence becomes U+FFFD and decoding goes on.
// Malformed are: a cut or overlong sequence, a stray continuation byte, a
// surrogate (U+D800 to U+DFFF) and anything above U+10FFFF.
std::wstring utf8_decode(const char* bytes, size_t len);
std::wstring utf8_decode(const std::string& bytes);
// True when the bytes are well-formed UTF-8 in the sense above (readers that
// must refuse malformed text ask this first; a real U+FFFD in the text is
// well-formed).
bool utf8_valid(const char* bytes, size_t len);
bool utf8_valid(const std::string& bytes);
// Wide text to UTF-8; a character that is no Unicode scalar value (a lone
// surrogate, above U+10FFFF) becomes U+FFFD.
std::string utf8_encode(const wchar_t* text, size_t len);
std::string utf8_encode(const std::wstring& text);

// UTF-16LE bytes to wide text: surrogate pairs join, a lone surrogate becomes
// U+FFFD, an odd last byte is dropped. A byte order mark is kept as U+FEFF;
// callers that expect one strip it.
std::wstring utf16le_decode(const char* bytes, size_t len);
std::wstring utf16le_decode(const std::string& bytes);
// Wide text to UTF-16LE bytes (no byte order mark); characters above U+FFFF
// become surrogate pairs.
std::string utf16le_encode(const std::wstring& text);

// Case folding without the C locale, as Windows folds names: ASCII, Latin-1,
// Latin Extended-A, Greek and Cyrillic letters; every other character is its
// own case. File names, registry names and the runtime's case-blind
// comparisons all fold through these, so they agree with one another.
wchar_t fold_lower(wchar_t ch);
wchar_t fold_upper(wchar_t ch);
// The text with every character folded to lower case.
std::wstring fold_lower(const std::wstring& text);
// Compares case-blind by the lower-case fold: <0, 0 or >0.
int compare_nocase(const wchar_t* a, const wchar_t* b);

}  // namespace arv
