// The reinforcement check over a drawing of 10,000 bar sets (a bar
// polyline with its bar record, a QVWSTFMK mark and a distribution line,
// grouped), beside a plain walk over every entity of the same drawing, so
// the check's cost per mark can be read against the cost of reading the
// drawing. The module runs in a host session on the build's installation
// tree (ARV_APPDIR, else ../Arvelon beside the program). Built with
// -DARV_BENCHMARKS=ON; not a test.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "arx/rxapp.h"
#include "bars/wap_bar.h"
#include "bars/wap_check.h"
#include "platform/hostapi.h"
#include "zv_block.h"
#include "zv_entmake.h"
#include "zv_group.h"
#include "zv_select.h"

namespace {

constexpr int kSets = 10000;

// The installation tree of the build.
std::string appdir() {
  if (const char* a = std::getenv("ARV_APPDIR"); a && *a) return a;
  return (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "Arvelon").string();
}

EntityName newest() {
  EntityName e;
  zv_entlast(&e);
  return e;
}

// A session with the module and the drawing of kSets bar sets, for the
// whole run of the benchmarks.
struct Drawing {
  Drawing() {
    arv::HostOptions options;
    options.appdir = appdir();
    arv::host_start(options);
    arv::host_new_drawing();
    arv::host_register_builtin_module(options.appdir + "/x64/BEWEX.ARX", acrxEntryPoint);
    for (int i = 0; i < kSets; ++i) {
      const double x = (i % 100) * 5000.0, y = (i / 100) * 3000.0;
      ads_name set, en;
      acedSSAdd(nullptr, nullptr, set);
      const Point3 bar[4] = {{x, y + 1001, 0}, {x, y + 1000, 0}, {x + 1000, y + 1000, 0},
                             {x + 1000, y + 1300, 0}};
      resbuf* xd = wap_staaf_xdata_list();
      zv_entmake_pline(bar, 4, L"WAP35", xd, 0, 0);
      acutRelRb(xd);
      zv_ename_to_ads(newest(), en);
      acedSSAdd(en, set, set);
      zv_block_insert(L"QVWSTFMK", Point3{x + 500, y + 1000, 0}, 1, 1, 0);
      const EntityName mark = newest();
      EntityRecord rec(mark, nullptr);
      rec.LoadAttributes();
      rec.SetAttribute(L"AANTAL", L"11");
      rec.SetAttribute(L"LENGTE", L"1300");
      rec.SetAttribute(L"AFSTAND", L"200");
      rec.SetAttribute(L"MERK", std::to_wstring(i % 1000).c_str());
      rec.SetAttribute(L"VORMCODE", L"11_Haaks#001");
      rec.WriteAttributes();
      zv_ename_to_ads(mark, en);
      acedSSAdd(en, set, set);
      const Point3 line[2] = {{x + 500, y, 0}, {x + 500, y + 2000, 0}};
      zv_entmake_pline(line, 2, L"WAP25", nullptr, 0, 0);
      zv_ename_to_ads(newest(), en);
      acedSSAdd(en, set, set);
      EntityName ss;
      zv_ename_from_ads(ss, set);
      zv_group_create(ss, L"QVW", nullptr, nullptr);
      acedSSFree(set);
    }
  }
  ~Drawing() { arv::host_end(); }
};

Drawing& drawing() {
  static Drawing d;
  return d;
}

// The silent check of every mark (what saving with AutoWapControle 1 runs
// for the bars).
void BM_CheckAllMarks(benchmark::State& state) {
  drawing();
  for (auto _ : state) benchmark::DoNotOptimize(wap_check_reinforcement(WAP_CHECK_BARS | WAP_CHECK_SILENT));
  state.counters["marks"] = kSets;
}
BENCHMARK(BM_CheckAllMarks)->Unit(benchmark::kMillisecond)->Iterations(3);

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

}  // namespace
