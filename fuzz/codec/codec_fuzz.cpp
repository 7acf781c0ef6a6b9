// Fuzz harness of the text codecs: any bytes decode without a fault, and what
// a codec decodes it encodes back to the same bytes wherever the format can
// hold it (Windows-1252 always; UTF-8 and UTF-16LE when the input was valid).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    std::string in(bytes, size);

    // Every byte has a character in Windows-1252, so the round trip is exact.
    bool lossless = true;
    if (arv::cp1252_encode(arv::cp1252_decode(in), &lossless) != in || !lossless)
        std::abort();

    // Valid UTF-8 (no surrogate, nothing past U+10FFFF) decodes to text that
    // encodes back to the input; anything else decodes with a U+FFFD.
    std::wstring u8 = arv::utf8_decode(in);
    bool valid = arv::utf8_valid(in);
    if (valid && arv::utf8_encode(u8) != in)
        std::abort();
    if (!valid && u8.find(L'\xFFFD') == std::wstring::npos)
        std::abort();
    for (wchar_t c : u8)
        if ((c >= 0xD800 && c <= 0xDFFF) || static_cast<uint32_t>(c) > 0x10FFFF)
            std::abort();

    std::wstring u16 = arv::utf16le_decode(in);
    if (size % 2 == 0 && u16.find(L'\xFFFD') == std::wstring::npos && arv::utf16le_encode(u16) != in)
        std::abort();

    std::wstring lower = arv::fold_lower(u8);
    (void)arv::compare_nocase(lower.c_str(), u8.c_str());
    return 0;
}
