// The project file PROJDATA.INI at 10,000, 20,000 and 40,000 items (the
// mat sections of other drawings, 2,000 mats each): the INI store opening
// it, looking up and setting every item and writing it back; and
// qvwgenrolmat with qvwschnitt on two mats with such a file beside the
// drawing. Both grow in proportion to the file (the time per item stays).
// Built with -DARV_BENCHMARKS=ON; not a test.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_areas.h"
#include "zv_ini.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMatsPerDrawing = 2000;

// The item name of mat i of drawing d.
std::string item_name(int d, int i) { return "MAT" + std::to_string(d * 100000 + i) + "#0001"; }

// Writes a project file of `items` items into folder.
void write_project(const fs::path& folder, int items) {
  std::ofstream project(folder / "PROJDATA.INI", std::ios::binary);
  for (int n = 0; n < items; ++n) {
    const int d = n / kMatsPerDrawing + 1;
    if (n % kMatsPerDrawing == 0) project << "[RAVtekening: DEEL" << d << "]\r\n";
    project << item_name(d, n % kMatsPerDrawing) << "=K#0#0\r\n";
  }
}

std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

void BM_ProjectFileStore(benchmark::State& state) {
  const int items = int(state.range(0));
  char tmpl[] = "/tmp/arv_projdata_XXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  write_project(dir, items);
  const std::wstring path = wide((dir / "PROJDATA.INI").string());
  // The names and sections, made before the clock runs.
  std::vector<std::wstring> sections, names;
  for (int n = 0; n < items; ++n) {
    const int d = n / kMatsPerDrawing + 1;
    sections.push_back(L"RAVtekening: DEEL" + std::to_wstring(d));
    names.push_back(wide(item_name(d, n % kMatsPerDrawing)));
  }
  double ms = 0.0;
  int found = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    wchar_t h[ZV_INI_HANDLE_LEN];
    if (zv_init_ini(path.c_str(), h, 0, 1, 0) != 0) state.SkipWithError("not opened");
    wchar_t value[64];
    found = 0;
    for (int n = 0; n < items; ++n)
      found += zv_get_ini(h, sections[size_t(n)].c_str(), names[size_t(n)].c_str(), ZV_T_STRING, value) == 0;
    for (int n = 0; n < items; ++n)
      zv_set_ini(h, sections[size_t(n)].c_str(), names[size_t(n)].c_str(), ZV_T_STRING, L"K#1#0");
    if (zv_write_ini(h, 0) != 0) state.SkipWithError("not written");
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["ms_per_1000_items"] = ms / double(state.iterations()) / (items / 1000.0);
  state.counters["found"] = found;
  state.counters["elements"] = items;
  fs::remove_all(dir);
}
BENCHMARK(BM_ProjectFileStore)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Two mats under one laying and one reinforcement area, as in the fixture
// raveze_mats.dxf, with the project file beside the drawing.
struct TwoMats : BenchInstall {
  explicit TwoMats(int items) : BenchInstall("raveze_mats.dxf") {
    write_project(dir, items);
    area(L"RAV_LEGGEBIED_BOVEN", -500, -500, 8500, 2000, L"ZVLEGGEB",
         {{L"BETONKWALITEIT", L"C25/30"}, {L"STAALKWALITEIT", L"B500B"}});
    area(L"RAV_WAPGEBIED_BOVEN", -200, -200, 8200, 1700, L"ZVWAPGEB",
         {{L"H_SECTIE", L"10-150"}, {L"H_OPTIMAAL", L"0"}, {L"V_SECTIE", L"8-200"}, {L"V_OPTIMAAL", L"0"}});
    for (int i = 0; i < 2; ++i) {
      const std::wstring n = std::to_wstring(i + 1);
      area(L"RAV_MATGEBIED_BOVEN_HW", 4000.0 * i, 0, 4000.0 * (i + 1), 1500, L"ZVMATGEB",
           {{L"UNIEK_VOLGNR", n}, {L"VOLGNR", n}, {L"NAAM", L"M" + n}, {L"OFFSET", L"500"},
            {L"OFFSET_LINKS", L"1"}, {L"RR_ONAFH", L"0"}});
    }
  }
};

void BM_MatsBesideAProjectFile(benchmark::State& state) {
  const int items = int(state.range(0));
  TwoMats slab(items);
  double ms = 0.0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    slab.host->run(L"qvwgenrolmat\n\n\nqvwschnitt\n\n\n");
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["ms_per_1000_items"] = ms / double(state.iterations()) / (items / 1000.0);
  int files = 0;
  for (const auto& f : fs::directory_iterator(slab.dir / "RAVEZE")) files += f.path().extension() == ".TEC";
  state.counters["files"] = files;
  state.counters["elements"] = items;
}
BENCHMARK(BM_MatsBesideAProjectFile)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
