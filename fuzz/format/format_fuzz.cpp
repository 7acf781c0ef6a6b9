// Fuzz harness of the checked formatter with catalogue-style formats: any
// format text with no value or one typed value never faults and never reads
// more values than given (the value array is exactly as long as the count,
// so a read past it is caught by AddressSanitizer).
//
// Input: byte 0 chooses the value (none, int, 64-bit int, double, wide text,
// narrow text, pointer), the next 8 bytes are its bits, the rest is the
// format in Windows-1252.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/codec.h"
#include "platform/wfmt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 9)
        return 0;
    uint64_t bits = 0;
    std::memcpy(&bits, data + 1, 8);
    std::wstring fmt = arv::cp1252_decode(std::string(reinterpret_cast<const char*>(data + 9), size - 9));
    const std::wstring wtext = L"w\u00e9rde";
    const std::string ntext = "waarde";
    double d;
    std::memcpy(&d, &bits, sizeof d);

    size_t count = 1;
    auto arg = std::make_unique<ArvFmtArg[]>(1);
    switch (data[0] % 7) {
        case 0: count = 0; break;
        case 1: arg[0] = ArvFmtArg::ofInt(static_cast<int32_t>(bits)); break;
        case 2: arg[0] = ArvFmtArg::ofInt64(static_cast<int64_t>(bits)); break;
        case 3: arg[0] = ArvFmtArg::ofDouble(d); break;
        case 4: arg[0] = ArvFmtArg::ofWStr(wtext.c_str()); break;
        case 5: arg[0] = ArvFmtArg::ofStr(ntext.c_str()); break;
        default: arg[0] = ArvFmtArg::ofPtr(&bits); break;
    }
    bool fitted = false;
    if (count == 0) {
        // No value at all: a null array must never be read.
        (void)arv_format_checked(fmt.c_str(), nullptr, 0, &fitted);
    } else {
        (void)arv_format_checked(fmt.c_str(), arg.get(), count, &fitted);
    }
    return 0;
}
