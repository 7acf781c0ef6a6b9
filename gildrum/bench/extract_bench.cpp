// qvaxtrct over a drawing of attributed block references: the host's ATTEXT
// of every reference, reading the records back, adding up equal items,
// drawing the table and writing the report. Two block names with ten
// lengths give twenty items whatever the number of references, so the time
// per reference shows whether reading and summing stay linear.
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

void define_block(const wchar_t* name) {
  double o[3] = {0, 0, 0}, x[3] = {10, 0, 0};
  make(acutBuildList(RTDXF0, L"BLOCK", 2, name, 70, 2, 10, o, 0));
  make(acutBuildList(RTDXF0, L"LINE", 10, o, 11, x, 0));
  make(acutBuildList(RTDXF0, L"ATTDEF", 10, o, 40, 1.0, 1, L"ZVHVL", 3, L"", 2, L"TYPE", 70, 3, 0));
  for (const wchar_t* tag : {L"AANTAL", L"LENGTE", L"OPMERK"})
    make(acutBuildList(RTDXF0, L"ATTDEF", 10, o, 40, 1.0, 1, L"", 3, tag, 2, tag, 70, 1, 0));
  make(acutBuildList(RTDXF0, L"ENDBLK", 0));
}

void insert(const wchar_t* name, double x, const std::wstring& length) {
  double p[3] = {x, 100, 0};
  make(acutBuildList(RTDXF0, L"INSERT", 2, name, 66, 1, 10, p, 0));
  make(acutBuildList(RTDXF0, L"ATTRIB", 10, p, 40, 1.0, 1, L"2", 2, L"AANTAL", 70, 1, 0));
  make(acutBuildList(RTDXF0, L"ATTRIB", 10, p, 40, 1.0, 1, length.c_str(), 2, L"LENGTE", 70, 1, 0));
  make(acutBuildList(RTDXF0, L"ATTRIB", 10, p, 40, 1.0, 1, L"ligger", 2, L"OPMERK", 70, 1, 0));
  make(acutBuildList(RTDXF0, L"SEQEND", 0));
}

void BM_Qvaxtrct(benchmark::State& state) {
  BenchInstall install({"GILDRUM.TXT", "GILDRUM.DCL", "zvtoolkit.dcl", "ZVHVL.TXT", "ZVHVL.ZVX"});
  define_block(L"BALK1");
  define_block(L"BALK2");
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i)
    insert(i % 2 ? L"BALK2" : L"BALK1", i * 20.0, std::to_wstring(1000 + 100 * (i % 10)));
  for (auto _ : state) {
    install.host->clear_transcript();
    install.host->run(L"qvaxtrct\n\n\n0,0\n\n");
  }
  state.counters["elements"] = n;
  arv::bench_save("qvaxtrct_" + std::to_string(n));
  state.counters["us_per_reference"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Qvaxtrct)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
