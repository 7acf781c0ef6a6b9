// Fuzz harness of the quantity report reader of the extraction overview:
// any bytes as a report file are read without a fault or a leak; every
// drawing and item comes back with terminated texts and finite numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwchar>

#include "../fuzz_files.h"
#include "annotation/quantities/tek_quantities.h"

namespace {

template <size_t N>
void terminated(const wchar_t (&text)[N]) {
  if (wmemchr(text, L'\0', N) == nullptr) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  arv_fuzz::write_input("F.HVL", data, size);
  const std::wstring pattern = arv_fuzz::windows_path(arv_fuzz::work_dir()) + L"\\*.HVL";
  TekExtractDrawing* drawings = nullptr;
  TekExtractItem* items = nullptr;
  int32_t drawingCount = 0, itemCount = 0;
  tek_extract_report_read(pattern.c_str(), &drawings, &drawingCount, &items, &itemCount);
  for (int32_t i = 0; i < drawingCount; ++i) {
    terminated(drawings[i].name);
    if (!std::isfinite(drawings[i].multiplier)) std::abort();
  }
  for (int32_t i = 0; i < itemCount; ++i) {
    terminated(items[i].name);
    terminated(items[i].text);
    if (!std::isfinite(items[i].value) || !std::isfinite(items[i].count)) std::abort();
  }
  std::free(drawings);
  std::free(items);
  return 0;
}
