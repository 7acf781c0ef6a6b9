// The bar commands over a drawing of 10,000 bar sets of 1,000 shapes (a
// hook bar with its bar record, a QVWSTFMK mark and a distribution line,
// grouped): the silent reinforcement check beside a plain walk over every
// entity of the same drawing, so the check's cost can be read against the
// cost of reading the drawing, and the numbering of every mark with
// qvwstfmerk. The drawing is written by check_drawing.py (the system
// Python with ezdxf) and opened in a host session on the build's
// installation tree (ARV_APPDIR, else ../Arvelon beside the program).
// ARV_BENCH_SETS sets another number of bar sets. Built with
// -DARV_BENCHMARKS=ON; not a test.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "arx/rxapp.h"
#include "bars/wap_check.h"
#include "bench_drawing.h"

namespace {

namespace fs = std::filesystem;

int sets() {
  const char* n = std::getenv("ARV_BENCH_SETS");
  return n && *n ? std::atoi(n) : 10000;
}

BenchDrawing& drawing() {
  static BenchDrawing d("check_drawing.py", "bars.dxf", std::to_string(sets()) + " 1000");
  return d;
}

// The silent check of every mark (what saving with AutoWapControle 1 runs
// for the bars).
void BM_CheckAllMarks(benchmark::State& state) {
  drawing();
  for (auto _ : state) benchmark::DoNotOptimize(wap_check_reinforcement(WAP_CHECK_BARS | WAP_CHECK_SILENT));
  state.counters["marks"] = sets();
}
BENCHMARK(BM_CheckAllMarks)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every entity of the drawing read once with its data list.
void BM_PlainEntityWalk(benchmark::State& state) {
  drawing();
  bench_entity_walk(state);
}
BENCHMARK(BM_PlainEntityWalk)->Unit(benchmark::kMillisecond);

// qvwstfmerk on every mark: all rows selected, marks assigned, OK. The
// first run numbers the marks; later runs find them numbered.
void BM_NumberAllMarks(benchmark::State& state) {
  drawing();
  for (auto _ : state)
    drawing().host->run(L"qvwstfmerk\n\n@press 1312\n@press 1314\n@ok\n; end");
  state.counters["marks"] = sets();
}
BENCHMARK(BM_NumberAllMarks)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
