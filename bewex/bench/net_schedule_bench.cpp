// The net schedule and the net export over drawings of 200 and 2,000 net
// fields of 5 nets each (up to 10,000 QVWNETDEF marks, 12,000 groups), each run as a
// user types it (qvwnetstaat, Enter at the selection takes every net),
// beside a plain walk over every entity of the same drawing, so their cost
// can be read against the cost of reading the drawing. The drawing is
// written by net_schedule_drawing.py (the system Python with ezdxf) and
// opened in a host session on the build's installation tree (ARV_APPDIR,
// else ../Arvelon beside the program). Built with -DARV_BENCHMARKS=ON;
// not a test.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "arx/rxapp.h"
#include "bench_session.h"

namespace {

namespace fs = std::filesystem;

BenchSession& drawing(int fields) { return sized_drawing("net_schedule_drawing.py", "netten.dxf", fields, "5"); }

// Every entity of the drawing read once with its data list.
void BM_PlainEntityWalk(benchmark::State& state) {
  drawing(int(state.range(0)));
  bench_entity_walk(state);
  state.counters["elements"] = double(state.range(0) * 5);
}

// The net schedule of NETSTAAT.XTR (5 rows) drawn below the fields.
void BM_NetSchedule(benchmark::State& state) {
  const int fields = int(state.range(0));
  for (auto _ : state) drawing(fields).host->run(L"qvwnetstaat\nNETSTAAT.XTR\n\n0,-10000\n; end");
  state.counters["elements"] = fields * 5;
  arv::bench_save("net_schedule_" + std::to_string(fields));
}

// The net export of NETEXP.XTR to a file of the benchmark's folder.
void BM_NetExport(benchmark::State& state) {
  const int fields = int(state.range(0));
  const std::wstring file = L"Z:" + (drawing(fields).dir / "netten").wstring();
  for (auto _ : state) drawing(fields).host->run(L"qvwnetstaat\nNETEXP.XTR\n\n@file " + file + L"\n; end");
  if (!fs::exists(drawing(fields).dir / "netten.cdf")) state.SkipWithError("no export file was written");
  state.counters["elements"] = fields * 5;
  if (std::string out = arv::bench_output("net_export_" + std::to_string(fields) + ".cdf"); !out.empty())
    fs::copy_file(drawing(fields).dir / "netten.cdf", out, fs::copy_options::overwrite_existing);
}

// Size by size, so that each drawing is made once.
const bool registered = [] {
  for (int fields : {200, 2000}) {
    benchmark::RegisterBenchmark("BM_PlainEntityWalk", BM_PlainEntityWalk)->Arg(fields)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_NetSchedule", BM_NetSchedule)
        ->Arg(fields)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("BM_NetExport", BM_NetExport)
        ->Arg(fields)->Unit(benchmark::kMillisecond)->Iterations(3);
  }
  return true;
}();

}  // namespace
