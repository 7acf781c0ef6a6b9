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
#include "win32/resources.h"

namespace {

// A folder of this process for the input file, removed at exit (kept on the
// heap, so it outlives the static objects that exit destroys first).
const std::string& work_dir() {
  static const std::string* dir = [] {
    char tmpl[] = "/tmp/arv_fuzz_bmp_XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    auto* d = new std::string(tmpl);
    std::atexit([] { std::filesystem::remove_all(work_dir()); });
    return d;
  }();
  return *dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string native = work_dir() + "/fuzz.bmp";
    if (FILE* f = std::fopen(native.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    std::wstring path = L"Z:" + arv::utf8_decode(native);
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
