// Fuzz harness of bitmap loading (LoadImageW from a file): any bytes give an
// image with a size no smaller than zero, or no image; never a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/codec.h"
#include "../fuzz_files.h"
#include "win32/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string native = arv_fuzz::write_input("fuzz.bmp", data, size);
    std::wstring path = arv_fuzz::windows_path(native);
    for (UINT type : {IMAGE_BITMAP, IMAGE_ICON}) {
        HANDLE h = LoadImageW(nullptr, path.c_str(), type, 0, 0, LR_LOADFROMFILE);
        if (!h)
            continue;
        arv::ImageInfo info;
        if (!arv::image_info(h, info) || info.width < 0 || info.height < 0)
            std::abort();
        arv::image_release(h);
    }
    return 0;
}
