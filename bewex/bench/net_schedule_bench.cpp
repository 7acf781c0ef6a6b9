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
#include "platform/hostapi.h"
#include "platform/session.h"

namespace {

namespace fs = std::filesystem;

int fields() {
  const char* n = std::getenv("ARV_BENCH_FIELDS");
  return n && *n ? std::atoi(n) : 2000;
}

// The installation tree of the build.
std::string appdir() {
  if (const char* a = std::getenv("ARV_APPDIR"); a && *a) return a;
  return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "Arvelon").string();
}

// A folder of its own (the export goes there), the drawing written into it,
// and a session with the module and the drawing open, for the whole run.
struct Drawing {
  fs::path dir;
  Drawing() {
    char tmpl[] = "/tmp/bewex_bench_XXXXXX";
    dir = mkdtemp(tmpl);
    const fs::path dxf = dir / "netten.dxf";
    const fs::path script = fs::path(__FILE__).parent_path() / "net_schedule_drawing.py";
    const std::string cmd = "/usr/bin/python3 '" + script.string() + "' '" + dxf.string() + "' " +
                            std::to_string(fields()) + " 5";
    if (std::system(cmd.c_str()) != 0) std::abort();
    fs::current_path(dir);
    arv::HostOptions options;
    options.appdir = appdir();
    arv::host_start(options);
    arv::host_register_builtin_module(options.appdir + "/x64/BEWEX.ARX", acrxEntryPoint);
    if (!arv::host_open_drawing(dxf.string())) std::abort();
  }
  ~Drawing() {
    arv::host_end();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

Drawing& drawing() {
  static Drawing d;
  return d;
}

// Every entity of the drawing read once with its data list.
void BM_PlainEntityWalk(benchmark::State& state) {
  drawing();
  for (auto _ : state) {
    int n = 0;
    ads_name en;
    for (int rc = acdbEntNext(nullptr, en); rc == RTNORM; rc = acdbEntNext(en, en)) {
      resbuf* l = acdbEntGet(en);
      benchmark::DoNotOptimize(l);
      acutRelRb(l);
      ++n;
    }
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_PlainEntityWalk)->Unit(benchmark::kMillisecond);

// The net schedule of NETSTAAT.XTR (5 rows) drawn below the fields.
void BM_NetSchedule(benchmark::State& state) {
  drawing();
  for (auto _ : state) arv::host_run_script(L"qvwnetstaat\nNETSTAAT.XTR\n\n0,-10000\n; end");
  state.counters["nets"] = fields() * 5;
}
BENCHMARK(BM_NetSchedule)->Unit(benchmark::kMillisecond)->Iterations(3);

// The net export of NETEXP.XTR to a file of the benchmark's folder.
void BM_NetExport(benchmark::State& state) {
  const std::wstring file = L"Z:" + (drawing().dir / "netten").wstring();
  for (auto _ : state) arv::host_run_script(L"qvwnetstaat\nNETEXP.XTR\n\n@file " + file + L"\n; end");
  if (!fs::exists(drawing().dir / "netten.cdf")) state.SkipWithError("no export file was written");
  state.counters["nets"] = fields() * 5;
}
BENCHMARK(BM_NetExport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
