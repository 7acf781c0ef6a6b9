// The bar commands over drawings of 1,000 and 10,000 bar sets of 1,000
// shapes (a hook bar with its bar record, a QVWSTFMK mark and a
// distribution line, grouped): the silent reinforcement check beside a plain walk over every
// entity of the same drawing, so the check's cost can be read against the
// cost of reading the drawing, and the numbering of every mark with
// qvwstfmerk. The drawing is written by check_drawing.py (the system
// Python with ezdxf) and opened in a host session on the build's
// installation tree (ARV_APPDIR, else ../Arvelon beside the program).
// Built with -DARV_BENCHMARKS=ON; not a test.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "arx/rxapp.h"
#include "bars/wap_check.h"
#include "bench_session.h"

namespace {

namespace fs = std::filesystem;

BenchSession& drawing(int sets) { return sized_drawing("check_drawing.py", "bars.dxf", sets, "1000"); }

// The silent check of every mark (what saving with AutoWapControle 1 runs
// for the bars).
void BM_CheckAllMarks(benchmark::State& state) {
  const int sets = int(state.range(0));
  drawing(sets);
  for (auto _ : state) benchmark::DoNotOptimize(wap_check_reinforcement(WAP_CHECK_BARS | WAP_CHECK_SILENT));
  state.counters["elements"] = sets;
}

// Every entity of the drawing read once with its data list.
void BM_PlainEntityWalk(benchmark::State& state) {
  const int sets = int(state.range(0));
  drawing(sets);
  bench_entity_walk(state);
  state.counters["elements"] = sets;
}

// qvwstfmerk on every mark: all rows selected, marks assigned, OK. The
// first run numbers the marks; later runs find them numbered.
void BM_NumberAllMarks(benchmark::State& state) {
  const int sets = int(state.range(0));
  for (auto _ : state)
    drawing(sets).host->run(L"qvwstfmerk\n\n@press 1312\n@press 1314\n@ok\n; end");
  state.counters["elements"] = sets;
  arv::bench_save("numbering_" + std::to_string(sets));
}
// Size by size, so that each drawing is made once.
const bool registered = [] {
  for (int sets : {1000, 10000}) {
    benchmark::RegisterBenchmark("BM_CheckAllMarks", BM_CheckAllMarks)
        ->Arg(sets)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("BM_PlainEntityWalk", BM_PlainEntityWalk)->Arg(sets)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_NumberAllMarks", BM_NumberAllMarks)
        ->Arg(sets)->Unit(benchmark::kMillisecond)->Iterations(1);
  }
  return true;
}();

}  // namespace
