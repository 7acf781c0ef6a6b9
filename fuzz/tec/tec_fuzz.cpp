// Fuzz harness of the mat production file reader: any bytes as a .TEC file
// are read or refused without a fault; a file that is read has finite
// numbers only, at most WAP_TEC_MAX_BANDS bands, and its bars' labels are
// laid out and drawn on a printer-sized page without leaving the device's
// coordinates (the sanitizer stops any conversion out of range).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "../fuzz_files.h"
#include "raveze/engine/wap_laying_strips.h"
#include "raveze/production/wap_page_mapper.h"
#include "raveze/production/wap_render_labels.h"
#include "raveze/production/wap_tec.h"
#include "raveze/wap_projdata.h"
#include "raveze/wap_raveze_params.h"
#include "win32/gdi.h"

namespace {

bool finite(const Point3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  arv_fuzz::write_input("F.TEC", data, size);
  g_wap_raveze.fileVersion = 1;
  g_wap_raveze.bandSpacing = size ? 100.0 * (1 + data[0] % 10) : 500.0;
  const std::wstring folder = arv_fuzz::windows_path(arv_fuzz::work_dir()) + L"\\";
  RollMat mat{};
  mat.name[0] = L'F';
  MatBar* bars = nullptr;
  MatBar* bands = nullptr;
  CProjData project;
  int32_t badLine = 0;
  const int32_t r = wap_tec_read(folder.c_str(), &mat, &bars, &bands, &project, &badLine);
  if (r == 2 && (bars || bands || badLine < 1)) std::abort();  // refused files give nothing, but a line
  int n = 0;
  for (const MatBar* b = bands; b; b = b->next, ++n)
    if (!finite(b->start) || !finite(b->end)) std::abort();
  if (n > WAP_TEC_MAX_BANDS) std::abort();
  std::vector<BarLabel> labels;
  for (const MatBar* b = bars; b && labels.size() < 200; b = b->next) {
    if (!finite(b->start) || !finite(b->end) || !std::isfinite(b->diameter)) std::abort();
    labels.push_back(wap_bar_label(b->number, b->diameter, -b->start.y, b->start.x, b->end.x,
                                   std::fabs(b->end.x - b->start.x)));
  }
  if (!labels.empty() && mat.size[0] > 0 && mat.size[1] > 0) {
    HDC dc = CreateCompatibleDC(nullptr);
    {
      PageMapper m(dc, RECT{0, 0, 4961, 3508}, MAPPER_PRINT, 1, size % 2, 420, 297);
      m.SetScale(mat.size[0], mat.size[1]);
      std::vector<double> bandX;
      for (const MatBar* b = bands; b; b = b->next) bandX.push_back(b->start.x);
      bandX.push_back(mat.size[0]);
      wap_render_bar_labels(m, labels, bandX.data(), static_cast<int32_t>(bandX.size()));
    }
    DeleteDC(dc);
  }
  wap_matbar_list_free(bars);
  wap_matbar_list_free(bands);
  return 0;
}
