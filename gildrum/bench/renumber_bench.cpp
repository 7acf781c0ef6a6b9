// qvahernummer over a grid of piles with the distance check on: selecting,
// sorting into rows, finding the pairs closer than the minimum distance
// (through cells of that width, each pile meeting the piles of the cells
// around its own) and writing each pile's number attribute. The piles
// stand 1000 apart, so no pair is reported and no message box waits.
// The installation tree is ARV_APPDIR, else ../Arvelon beside the program.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "arx/dbads.h"
#include "arx/rxapp.h"
#include "bench_install.h"

namespace {

void make(resbuf* l) {
  acdbEntMake(l);
  acutRelRb(l);
}

void define_pile() {
  double o[3] = {0, 0, 0}, x[3] = {200, 0, 0};
  make(acutBuildList(RTDXF0, L"BLOCK", 2, L"PAAL1", 70, 2, 10, o, 0));
  make(acutBuildList(RTDXF0, L"CIRCLE", 10, o, 40, 200.0, 0));
  make(acutBuildList(RTDXF0, L"ATTDEF", 10, x, 40, 100.0, 1, L"0", 3, L"PAALNR", 2, L"PAALNR", 70, 0, 0));
  make(acutBuildList(RTDXF0, L"ENDBLK", 0));
}

void pile(double x, double y) {
  double p[3] = {x, y, 0};
  make(acutBuildList(RTDXF0, L"INSERT", 2, L"PAAL1", 66, 1, 10, p, 0));
  make(acutBuildList(RTDXF0, L"ATTRIB", 10, p, 40, 100.0, 1, L"0", 2, L"PAALNR", 70, 0, 0));
  make(acutBuildList(RTDXF0, L"SEQEND", 0));
}

void BM_Qvahernummer(benchmark::State& state) {
  BenchInstall install({"GILDRUM.TXT", "GILDRUM.DCL", "zvtoolkit.dcl"});
  define_pile();
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) pile((i % 100) * 1000.0, (i / 100) * 1000.0);
  for (auto _ : state) {
    install.host->clear_transcript();
    install.host->run(L"qvahernummer\n@check check_dubbel 1\n@ok\nALL\n\n");
  }
  state.counters["elements"] = n;
  arv::bench_save("qvahernummer_" + std::to_string(n));
  state.counters["us_per_pile"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Qvahernummer)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
