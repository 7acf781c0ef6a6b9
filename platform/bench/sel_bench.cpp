// Selection timings: an "X" selection with a layer filter, and a window
// selection, over generated drawings of growing size up to 100,000
// entities. The complexity report shows whether they stay linear. Built
// with -DARV_BENCHMARKS=ON; not a test.
#include <benchmark/benchmark.h>

#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "arx/dbmain.h"
#include "platform/dochost.h"

namespace {

// A drawing of n entities over four layers (lines, texts, circles,
// polylines), the working drawing while the benchmark runs.
struct Drawing {
  AcDbDatabase* db = nullptr;
  explicit Drawing(int n) {
    db = arv::db_create_new();
    acdbHostApplicationServices()->setWorkingDatabase(db);
    const wchar_t* layers[] = {L"STAAF", L"MAAT", L"TEKST", L"ONDER"};
    for (int i = 0; i < n; ++i) {
      double a[3] = {double(i % 1000), double(i / 1000), 0}, b[3] = {a[0] + 0.5, a[1] + 0.5, 0};
      const wchar_t* layer = layers[i % 4];
      resbuf* l = nullptr;
      switch (i % 4) {
        case 0: l = acutBuildList(RTDXF0, L"LINE", 8, layer, 10, a, 11, b, 0); break;
        case 1: l = acutBuildList(RTDXF0, L"TEXT", 8, layer, 10, a, 40, 0.25, 1, L"S12", 0); break;
        case 2: l = acutBuildList(RTDXF0, L"CIRCLE", 8, layer, 10, a, 40, 0.2, 0); break;
        default: l = acutBuildList(RTDXF0, L"LWPOLYLINE", 8, layer, 90, 2, 70, 0, 10, a, 10, b, 0); break;
      }
      acdbEntMake(l);
      acutRelRb(l);
    }
  }
  ~Drawing() {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    arv::db_destroy(db);
  }
};

void BM_SelectAllByLayer(benchmark::State& state) {
  Drawing d(static_cast<int>(state.range(0)));
  resbuf* filter = acutBuildList(8, L"staaf", 0);
  for (auto _ : state) {
    ads_name ss;
    if (acedSSGet(L"X", nullptr, nullptr, filter, ss) == RTNORM) acedSSFree(ss);
  }
  acutRelRb(filter);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SelectAllByLayer)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_WindowSelection(benchmark::State& state) {
  Drawing d(static_cast<int>(state.range(0)));
  ads_point lo = {100, 0, 0}, hi = {200, 1000, 0};
  for (auto _ : state) {
    ads_name ss;
    if (acedSSGet(L"W", lo, hi, nullptr, ss) == RTNORM) acedSSFree(ss);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WindowSelection)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
