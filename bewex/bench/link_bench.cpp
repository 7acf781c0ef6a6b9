// Area-link lookups over drawings of 200 and 2,000 areas (a closed square
// outline with a laying-area insert inside each): every block's outline
// found through the handle list, and found through the geometric search
// that a lookup falls back on when the list has no pair. A lookup that
// finds another outline than the one drawn around the block fails the
// benchmark. Built with -DARV_BENCHMARKS=ON; not a test.
#include <benchmark/benchmark.h>

#include <cwchar>
#include <string>
#include <vector>

#include "arx/dbads.h"
#include "arx/dbmain.h"
#include "platform/bench_host.h"
#include "raveze/wap_gebied_link.h"
#include "zv_dict.h"
#include "zv_entrec.h"

namespace {

const wchar_t kLayer[] = L"RAV_LEGGEBIED_ONDER";

std::wstring last_handle() {
  EntityRecord rec;
  wchar_t h[WAP_HANDLE_LEN] = L"";
  if (rec.LoadLast() == 0) rec.GetString(5, h);
  return h;
}

// The drawing of n areas in rows of 50, the working drawing while the
// benchmark runs; the handles of the blocks and their outlines.
struct Areas {
  AcDbDatabase* db = nullptr;
  std::vector<std::wstring> blocks, outlines;
  explicit Areas(int n) {
    db = new AcDbDatabase(true, false);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    double origin[3] = {0, 0, 0};
    resbuf* def = acutBuildList(RTDXF0, L"BLOCK", 2, L"ZVLEGGEB", 70, 0, 10, origin, 0);
    acdbEntMake(def);
    acutRelRb(def);
    resbuf* end = acutBuildList(RTDXF0, L"ENDBLK", 0);
    acdbEntMake(end);
    acutRelRb(end);
    for (int i = 0; i < n; ++i) {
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
  for (size_t i = 0; i < areas.blocks.size(); ++i) {
    if (clearList) {
      state.PauseTiming();
      CZvDrawingData::RemoveEntry(WAP_LINK_LAYING);
      state.ResumeTiming();
    }
    wchar_t h[WAP_HANDLE_LEN];
    wcsncpy(h, areas.blocks[i].c_str(), WAP_HANDLE_LEN - 1);
    h[WAP_HANDLE_LEN - 1] = 0;
    int rc = wap_gebied_outline_lookup(h, WAP_LINK_LAYING, WAP_LINK_BLOCK_TO_OUTLINE, filter, nullptr);
    if (rc != 0 || areas.outlines[i] != h) {
      state.SkipWithError("a lookup found another outline than the block's own");
      return;
    }
  }
}

void BM_LookupThroughList(benchmark::State& state) {
  const int n = int(state.range(0));
  Areas areas(n);
  for (int i = 0; i < n; ++i)
    wap_gebied_link_store(areas.blocks[size_t(i)].c_str(), areas.outlines[size_t(i)].c_str(),
                          WAP_LINK_LAYING);
  resbuf* filter = acutBuildList(RTDXF0, L"LWPOLYLINE,POLYLINE", 8, kLayer, 0);
  for (auto _ : state) lookup_all(areas, filter, false, state);
  state.counters["elements"] = n;
  acutRelRb(filter);
  arv::bench_save("link_list_" + std::to_string(n));
}
BENCHMARK(BM_LookupThroughList)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LookupGeometric(benchmark::State& state) {
  const int n = int(state.range(0));
  Areas areas(n);
  resbuf* filter = acutBuildList(RTDXF0, L"LWPOLYLINE,POLYLINE", 8, kLayer, 0);
  for (auto _ : state) lookup_all(areas, filter, true, state);
  state.counters["elements"] = n;
  acutRelRb(filter);
  arv::bench_save("link_geometric_" + std::to_string(n));
}
BENCHMARK(BM_LookupGeometric)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
