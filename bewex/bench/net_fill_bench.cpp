// Filling a field of 100 m x 50 m with nets of 6000 x 2000 cut exactly to
// its contour (about 600 grid cells, each cut, drawn with its outline,
// mark block, record and group), in a host session with the module loaded
// from the build's installation tree (ARV_APPDIR, else ../Arvelon beside
// this program). The clock is fixed, so the naming of the many groups does
// not wait for the wall clock. Built with -DARV_BENCHMARKS=ON; not a test.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cwchar>
#include <string>

#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "arx/rxapp.h"
#include "bench_session.h"
#include "meshes/net_definition.h"
#include "meshes/net_place.h"
#include "zv_ini.h"

namespace {

void BM_ExactField100x50m(benchmark::State& state) {
  BenchSession::Setup setup = bewex_session();
  setup.clock = L"2026-01-05 08:00";
  BenchSession session(setup);
  NetDefinition net(L"Q131", L"NETTEN.INI");
  net.Lengte = 6000;
  net.Breedte = 2000;
  net.LaslenLangsWap = 300;
  net.LaslenDwarsWap = 300;
  wcscpy(net.markName, L"N1");
  for (int32_t& f : net.annotationFlags) f = 0;
  net.position = 2;
  const Point3 field[5] = {{0, 0, 0}, {100000, 0, 0}, {100000, 50000, 0}, {0, 50000, 0}, {0, 0, 0}};
  const double sizes[2] = {6000, 2000}, laps[2] = {300, 300};
  int64_t nets = 0;
  for (auto _ : state) {
    Point3 start = {0, 0, 0};
    if (wap_net_fill_field_exact(L"", &net, &start, field, 5, 0.0, sizes, laps) != 0)
      state.SkipWithError("the field was not filled");
    state.PauseTiming();
    ads_name all;
    int32_t n = 0;
    if (acedSSGet(L"X", nullptr, nullptr, nullptr, all) == RTNORM) {
      acedSSLength(all, &n);
      acedSSFree(all);
    }
    nets += n;
    state.ResumeTiming();
  }
  state.counters["entities"] = static_cast<double>(nets) / static_cast<double>(state.iterations());
  state.counters["elements"] = state.counters["entities"];
  arv::bench_save("net_fill");
}
BENCHMARK(BM_ExactField100x50m)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
