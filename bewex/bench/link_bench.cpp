// Area-link lookups over a drawing of 2,000 areas (a closed square outline
// with a laying-area insert inside each): every block's outline found
// through the handle list, and found through the geometric search that a
// lookup falls back on when the list has no pair. Built with
// -DARV_BENCHMARKS=ON; not a test.
#include <benchmark/benchmark.h>

#include <cwchar>
#include <string>
#include <vector>

#include "arx/dbads.h"
#include "arx/dbmain.h"
#include "raveze/wap_gebied_link.h"
#include "zv_dict.h"
#include "zv_entrec.h"

namespace {

const wchar_t kLayer[] = L"RAV_LEGGEBIED_ONDER";
constexpr int kAreas = 2000;

std::wstring last_handle() {
  EntityRecord rec;
  wchar_t h[WAP_HANDLE_LEN] = L"";
  if (rec.LoadLast() == 0) rec.GetString(5, h);
  return h;
}

// The drawing of kAreas areas in a 50 x 40 grid, the working drawing while
// the benchmark runs; the handles of the blocks and their outlines.
struct Areas {
  AcDbDatabase* db = nullptr;
  std::vector<std::wstring> blocks, outlines;
  Areas() {
    db = new AcDbDatabase(true, false);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    double origin[3] = {0, 0, 0};
    resbuf* def = acutBuildList(RTDXF0, L"BLOCK", 2, L"ZVLEGGEB", 70, 0, 10, origin, 0);
    acdbEntMake(def);
    acutRelRb(def);
    resbuf* end = acutBuildList(RTDXF0, L"ENDBLK", 0);
    acdbEntMake(end);
    acutRelRb(end);
    for (int i = 0; i < kAreas; ++i) {
      double x = (i % 50) * 20.0, y = (i / 50) * 20.0;
      double a[3] = {x, y, 0}, b[3] = {x + 10, y, 0}, c[3] = {x + 10, y + 10, 0}, d[3] = {x, y + 10, 0};
      resbuf* pl = acutBuildList(RTDXF0, L"LWPOLYLINE", 8, kLayer, 90, 4, 70, 1, 10, a, 10, b, 10, c,
                                 10, d, 0);
      acdbEntMake(pl);
      acutRelRb(pl);
      outlines.push_back(last_handle());
      double p[3] = {x + 5, y + 5, 0};
      resbuf* ins = acutBuildList(RTDXF0, L"INSERT", 2, L"ZVLEGGEB", 8, kLayer, 10, p, 0);
      acdbEntMake(ins);
      acutRelRb(ins);
      blocks.push_back(last_handle());
    }
  }
  ~Areas() {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
  }
};

// One lookup of each block's outline per iteration of the inner loop.
void lookup_all(const Areas& areas, const resbuf* filter, bool clearList, benchmark::State& state) {
  for (int i = 0; i < kAreas; ++i) {
    if (clearList) {
      state.PauseTiming();
      CZvDrawingData::RemoveEntry(WAP_LINK_LAYING);
      state.ResumeTiming();
    }
    wchar_t h[WAP_HANDLE_LEN];
    wcsncpy(h, areas.blocks[size_t(i)].c_str(), WAP_HANDLE_LEN - 1);
    h[WAP_HANDLE_LEN - 1] = 0;
    int rc = wap_gebied_outline_lookup(h, WAP_LINK_LAYING, WAP_LINK_BLOCK_TO_OUTLINE, filter, nullptr);
    benchmark::DoNotOptimize(rc);
  }
}

void BM_LookupThroughList(benchmark::State& state) {
  Areas areas;
  for (int i = 0; i < kAreas; ++i)
    wap_gebied_link_store(areas.blocks[size_t(i)].c_str(), areas.outlines[size_t(i)].c_str(),
                          WAP_LINK_LAYING);
  resbuf* filter = acutBuildList(RTDXF0, L"LWPOLYLINE,POLYLINE", 8, kLayer, 0);
  for (auto _ : state) lookup_all(areas, filter, false, state);
  state.SetItemsProcessed(state.iterations() * kAreas);
  acutRelRb(filter);
}
BENCHMARK(BM_LookupThroughList)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LookupGeometric(benchmark::State& state) {
  Areas areas;
  resbuf* filter = acutBuildList(RTDXF0, L"LWPOLYLINE,POLYLINE", 8, kLayer, 0);
  for (auto _ : state) lookup_all(areas, filter, true, state);
  state.SetItemsProcessed(state.iterations() * kAreas);
  acutRelRb(filter);
}
BENCHMARK(BM_LookupGeometric)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
