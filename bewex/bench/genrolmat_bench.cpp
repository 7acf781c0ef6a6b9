// qvwgenrolmat on 10 and on 200 mats (a grid of 4000 x 1500 mats, rows of
// 5 or 20, under one laying area and one reinforcement area "10-150") in a
// drawing of 500 further lines a mat, with the installed settings: the
// whole command, reported per mat, and qvwschnitt on the mats it made. The
// area blocks come from the test fixture raveze_mats.dxf.
// Built with -DARV_BENCHMARKS=ON; not a test.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "arx/rxapp.h"
#include "bench_areas.h"
#include "zv_select.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFurther = 500;  // lines of other drawing work a mat

// The fixture raveze_mats.dxf (for its area blocks and layers) with the
// benchmark's grid of areas and mats and the further lines.
struct Slab : BenchInstall {
  int mats;
  explicit Slab(int n) : BenchInstall("raveze_mats.dxf"), mats(n) {
    const int columns = n >= 100 ? 20 : 5, rows = (n + columns - 1) / columns;
    double w = columns * 4000.0, h = rows * 1500.0;
    area(L"RAV_LEGGEBIED_BOVEN", -500, -500, w + 500, h + 500, L"ZVLEGGEB",
         {{L"BETONKWALITEIT", L"C25/30"}, {L"STAALKWALITEIT", L"B500B"}});
    area(L"RAV_WAPGEBIED_BOVEN", -200, -200, w + 200, h + 200, L"ZVWAPGEB",
         {{L"H_SECTIE", L"10-150"}, {L"H_OPTIMAAL", L"0"}, {L"V_SECTIE", L"8-200"}, {L"V_OPTIMAAL", L"0"}});
    for (int i = 0; i < n; ++i) {
      double x = (i % columns) * 4000.0, y = (i / columns) * 1500.0;
      std::wstring n = std::to_wstring(i + 1);
      area(L"RAV_MATGEBIED_BOVEN_HW", x, y, x + 4000, y + 1500, L"ZVMATGEB",
           {{L"UNIEK_VOLGNR", n}, {L"VOLGNR", n}, {L"NAAM", L"M" + n}, {L"OFFSET", L"500"},
            {L"OFFSET_LINKS", L"1"}, {L"RR_ONAFH", L"0"}});
    }
    for (int i = 0; i < kFurther * n; ++i) {
      double x = (i % 250) * (w / 250), y = (i / 250) * (h / (2 * n));
      double a[3] = {x, y, 0}, b[3] = {x + 50, y + 20, 0};
      resbuf* line = acutBuildList(RTDXF0, L"LINE", 8, L"0", 10, a, 11, b, 0);
      acdbEntMake(line);
      acutRelRb(line);
    }
  }
};

void BM_GenerateMats(benchmark::State& state) {
  Slab slab(int(state.range(0)));
  double ms = 0.0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    slab.host->run(L"qvwgenrolmat\n\n\n");
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["ms_per_mat"] = ms / double(state.iterations()) / slab.mats;
  // What was drawn, as a check that every mat was generated.
  resbuf* filter = acutBuildList(RTDXF0, L"LINE", 8, L"RAV_STAAF_BOVEN_HW", 0);
  EntityName ss;
  int32_t bars = 0;
  if (zv_ssget(L"X", nullptr, nullptr, filter, &ss, &bars) == 0) acedSSFree(ss.w);
  acutRelRb(filter);
  state.counters["bars"] = bars;
  state.counters["elements"] = slab.mats;
  arv::bench_save("genrolmat_" + std::to_string(slab.mats));
}
BENCHMARK(BM_GenerateMats)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

// qvwschnitt on the same mats once generated: register, read-back, check,
// numbering, production file and write-back, reported per mat.
void BM_FinaliseMats(benchmark::State& state) {
  Slab slab(int(state.range(0)));
  slab.host->run(L"qvwgenrolmat\n\n\n");
  double ms = 0.0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    slab.host->run(L"qvwschnitt\n\n\n");
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["ms_per_mat"] = ms / double(state.iterations()) / slab.mats;
  int files = 0;
  for (const auto& f : fs::directory_iterator(slab.dir / "RAVEZE")) files += f.path().extension() == ".TEC";
  state.counters["files"] = files;
  state.counters["elements"] = slab.mats;
  arv::bench_save("schnitt_" + std::to_string(slab.mats));
  // The production files beside the drawing are outputs as well.
  if (std::string out = arv::bench_output("schnitt_" + std::to_string(slab.mats)); !out.empty())
    fs::copy(slab.dir / "RAVEZE", out, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}
BENCHMARK(BM_FinaliseMats)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
