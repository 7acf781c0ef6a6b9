// The mat register over 200 and 2,000 mat areas (rows of 50 mats of
// 4000 x 1500, marks repeating every 100 mats) with a project file holding
// the sections of nine other drawings of as many mats each, and the list of
// qvwerrrolmat over 20,000 error lines: building the entries and filling
// the dialog once. Built with -DARV_BENCHMARKS=ON; not a test.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "arx/rxapp.h"
#include "bench_areas.h"
#include "raveze/engine/wap_mat_register.h"
#include "zv_select.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLines = 20000;

// The fixture raveze_register.dxf emptied, for the benchmark's own mats.
struct Install : BenchInstall {
  Install() : BenchInstall("raveze_register.dxf") {}
};

void BM_RegisterMats(benchmark::State& state) {
  const bool links = state.range(0) != 0;
  const int mats = int(state.range(1));
  Install install;
  std::ofstream project(install.dir / "PROJDATA.INI", std::ios::binary);
  for (int d = 1; d <= 9; ++d) {
    project << "[RAVtekening: DEEL" << d << "]\r\n";
    for (int i = 0; i < mats; ++i) project << "MAT" << (d * 10000 + i) << "#0001=K#0#0\r\n";
  }
  project.close();
  for (int i = 0; i < mats; ++i) {
    double x = (i % 50) * 4000.0, y = (i / 50) * 1500.0;
    std::wstring n = std::to_wstring(i + 1), mark = std::to_wstring(i % 100 + 1);
    area(L"RAV_MATGEBIED_BOVEN_HW", x, y, x + 4000, y + 1500, L"ZVMATGEB",
         {{L"UNIEK_VOLGNR", n}, {L"VOLGNR", mark}, {L"NAAM", L"M" + n}, {L"OFFSET", L"500"},
          {L"OFFSET_LINKS", L"1"}, {L"RR_ONAFH", L"0"}},
         links ? WAP_LINK_MAT : nullptr);
  }
  double ms = 0.0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    wap_mat_register();
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["ms_per_mat"] = ms / double(state.iterations()) / mats;
  resbuf* filter = acutBuildList(RTDXF0, L"INSERT", 2, L"ZVMATTABEL", 0);
  EntityName ss;
  int32_t rows = 0;
  if (zv_ssget(L"X", nullptr, nullptr, filter, &ss, &rows) == 0) acedSSFree(ss.w);
  acutRelRb(filter);
  state.counters["table_rows"] = rows;
  state.counters["elements"] = mats;
  arv::bench_save("register_" + std::string(links ? "links_" : "geometric_") + std::to_string(mats));
}
// links 1: the areas' links are stored, as the area commands store them;
// 0: none, so every outline is found by the geometric search. mats: their
// number.
BENCHMARK(BM_RegisterMats)
    ->ArgNames({"links", "mats"})
    ->Args({1, 200})
    ->Args({1, 2000})
    ->Args({0, 200})
    ->Args({0, 2000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_ErrorListOfTwentyThousandLines(benchmark::State& state) {
  Install install;
  acdbRegApp(L"RAVEZE");
  const wchar_t* layers[] = {L"RAV_FOUT_BOVEN_HW", L"RAV_FOUT_BOVEN_VW", L"RAV_FOUT_ONDER_HW",
                             L"RAV_FOUT_ONDER_VW"};
  for (int i = 0; i < kLines; ++i) {
    double a[3] = {(i % 200) * 100.0, (i / 200) * 100.0, 0}, b[3] = {a[0] + 3000, a[1], 0};
    resbuf* line = acutBuildList(RTDXF0, L"LINE", 8, layers[i % 4], 10, a, 11, b, -3, 1001, L"RAVEZE",
                                 1002, L"{", 1040, 10.0, 1070, 3, 1070, 505, 1070, 0, 1070, 0, 1070, 0,
                                 1070, 0, 1040, 0.0, 1002, L"}", 0);
    acdbEntMake(line);
    acutRelRb(line);
  }
  double ms = 0.0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    install.host->run(L"qvwerrrolmat\n@ok\n");
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["ms_per_1000_lines"] = ms / double(state.iterations()) / (kLines / 1000.0);
  // The error lines the list was made of.
  resbuf* filter = acutBuildList(RTDXF0, L"LINE", 8, L"RAV_FOUT*", 0);
  EntityName ss;
  int32_t lines = 0;
  if (zv_ssget(L"X", nullptr, nullptr, filter, &ss, &lines) == 0) acedSSFree(ss.w);
  acutRelRb(filter);
  state.counters["lines"] = lines;
  state.counters["elements"] = kLines;
}
BENCHMARK(BM_ErrorListOfTwentyThousandLines)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
