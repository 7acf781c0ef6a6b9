// The net schedule and the net export over a drawing of 2,000 net fields
// of 5 nets each (10,000 QVWNETDEF marks, 12,000 groups), each run as a
// user types it (qvwnetstaat, Enter at the selection takes every net),
// beside a plain walk over every entity of the same drawing, so their cost
// can be read against the cost of reading the drawing. The drawing is
// written by net_schedule_drawing.py (the system Python with ezdxf) and
// opened in a host session on the build's installation tree (ARV_APPDIR,
// else ../Arvelon beside the program). ARV_BENCH_FIELDS sets another
// number of fields. Built with -DARV_BENCHMARKS=ON; not a test.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "arx/rxapp.h"
#include "bench_drawing.h"

namespace {

namespace fs = std::filesystem;

int fields() {
  const char* n = std::getenv("ARV_BENCH_FIELDS");
  return n && *n ? std::atoi(n) : 2000;
}

BenchDrawing& drawing() {
  static BenchDrawing d("net_schedule_drawing.py", "netten.dxf", std::to_string(fields()) + " 5");
  return d;
}

// Every entity of the drawing read once with its data list.
void BM_PlainEntityWalk(benchmark::State& state) {
  drawing();
  bench_entity_walk(state);
}
BENCHMARK(BM_PlainEntityWalk)->Unit(benchmark::kMillisecond);

// The net schedule of NETSTAAT.XTR (5 rows) drawn below the fields.
void BM_NetSchedule(benchmark::State& state) {
  drawing();
  for (auto _ : state) drawing().host->run(L"qvwnetstaat\nNETSTAAT.XTR\n\n0,-10000\n; end");
  state.counters["nets"] = fields() * 5;
}
BENCHMARK(BM_NetSchedule)->Unit(benchmark::kMillisecond)->Iterations(3);

// The net export of NETEXP.XTR to a file of the benchmark's folder.
void BM_NetExport(benchmark::State& state) {
  const std::wstring file = L"Z:" + (drawing().dir / "netten").wstring();
  for (auto _ : state) drawing().host->run(L"qvwnetstaat\nNETEXP.XTR\n\n@file " + file + L"\n; end");
  if (!fs::exists(drawing().dir / "netten.cdf")) state.SkipWithError("no export file was written");
  state.counters["nets"] = fields() * 5;
}
BENCHMARK(BM_NetExport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
