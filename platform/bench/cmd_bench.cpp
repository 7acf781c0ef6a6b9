// Host command timings over growing input: HATCH of one boundary made of n
// open LINE pieces (given out of order and direction), ATTEXT over n
// inserts with attributes, and -GROUP making n named groups of a line each
// and finding each again by its name. The complexity report shows whether
// they stay linear. Built with -DARV_BENCHMARKS=ON; not a test.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "arx/aced_command.h"
#include "arx/dbads.h"
#include "platform/bench_host.h"
#include "platform/hostapi.h"
#include "platform/session.h"

namespace {

int run(const std::vector<std::wstring>& toks) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const auto& t : toks) {
    *tail = acutBuildList(RTSTR, t.c_str(), 0);
    tail = &(*tail)->rbnext;
  }
  int rc = acedCmdS(head);
  acutRelRb(head);
  return rc;
}

void mk(resbuf* l) {
  acdbEntMake(l);
  acutRelRb(l);
}

// A fresh session with one new drawing.
struct Session {
  Session() {
    arv::host_start();
    arv::host_new_drawing();
  }
  ~Session() { arv::host_end(); }
};

void BM_HatchOfLinePieces(benchmark::State& state) {
  Session s;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    int k = static_cast<int>((static_cast<long long>(i) * 7919) % n);
    double t0 = 2 * M_PI * k / n, t1 = 2 * M_PI * (k + 1) / n;
    double a[3] = {100 * std::cos(t0), 100 * std::sin(t0), 0}, b[3] = {100 * std::cos(t1), 100 * std::sin(t1), 0};
    mk(k % 2 ? acutBuildList(RTDXF0, L"LINE", 10, a, 11, b, 0) : acutBuildList(RTDXF0, L"LINE", 10, b, 11, a, 0));
  }
  for (auto _ : state) {
    if (run({L"_.-HATCH", L"_SOLID", L"ALL", L""}) != RTNORM) state.SkipWithError("HATCH failed");
    state.PauseTiming();
    ads_name e;
    acdbEntLast(e);
    acdbEntDel(e);
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_HatchOfLinePieces)->RangeMultiplier(10)->Range(100, 10000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_AttextOfInserts(benchmark::State& state) {
  Session s;
  const int n = static_cast<int>(state.range(0));
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("arv_bench_attext_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "t.txt", std::ios::binary) << "BL:NAME C008000\r\nBL:HANDLE C008000\r\nNR C010000\r\nBL:X N010002\r\n";
  double o[3] = {0, 0, 0};
  mk(acutBuildList(RTDXF0, L"BLOCK", 2, L"MERK", 70, 2, 10, o, 0));
  mk(acutBuildList(RTDXF0, L"ATTDEF", 10, o, 40, 2.5, 1, L"", 3, L"Nummer", 2, L"NR", 70, 0, 0));
  mk(acutBuildList(RTDXF0, L"ENDBLK", 0));
  for (int i = 0; i < n; ++i) {
    double p[3] = {double(i), 0, 0};
    std::wstring nr = L"S" + std::to_wstring(i);
    mk(acutBuildList(RTDXF0, L"INSERT", 2, L"MERK", 66, 1, 10, p, 0));
    mk(acutBuildList(RTDXF0, L"ATTRIB", 10, p, 40, 2.5, 1, nr.c_str(), 2, L"NR", 70, 0, 0));
    mk(acutBuildList(RTDXF0, L"SEQEND", 0));
  }
  for (auto _ : state)
    if (run({L"_.ATTEXT", L"_S", (dir / "t.txt").wstring(), (dir / "uit.txt").wstring()}) != RTNORM)
      state.SkipWithError("ATTEXT failed");
  state.SetComplexityN(n);
  fs::remove_all(dir);
}
BENCHMARK(BM_AttextOfInserts)->RangeMultiplier(10)->Range(100, 10000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_GroupCreateAndFind(benchmark::State& state) {
  Session s;
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      double a[3] = {double(i), 0, 0}, b[3] = {double(i), 10, 0};
      mk(acutBuildList(RTDXF0, L"LINE", 10, a, 11, b, 0));
      if (run({L"_.-GROUP", L"_C", L"G" + std::to_wstring(i), L"", L"_L", L""}) != RTNORM)
        state.SkipWithError("-GROUP Create failed");
    }
    // Each group found by its name: made unselectable.
    for (int i = 0; i < n; ++i)
      if (run({L"_.-GROUP", L"_S", L"G" + std::to_wstring(i), L"_Y"}) != RTNORM)
        state.SkipWithError("-GROUP Selectable failed");
  }
  state.SetComplexityN(n);
  state.counters["elements"] = n;
  arv::bench_save("group_" + std::to_string(n));
}
BENCHMARK(BM_GroupCreateAndFind)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
