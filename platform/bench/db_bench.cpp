// Drawing database timings on a generated drawing of 100,000 entities:
// opening and saving it as DXF, a whole walk with acdbEntNext, and lookups
// by handle. Built with -DARV_BENCHMARKS=ON; not a test.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "arx/dbads.h"
#include "arx/dbmain.h"
#include "platform/dochost.h"

namespace {

constexpr int kEntities = 100000;

// The file of the generated drawing: lines, texts, circles and polylines with
// vertices, a tenth of them with XData; made once per run.
const std::string& drawing_file() {
  static std::string path;
  if (!path.empty()) return path;
  path = "/tmp/arv_db_bench_" + std::to_string(getpid()) + ".dxf";
  std::atexit([] { std::remove(drawing_file().c_str()); });
  AcDbDatabase* db = arv::db_create_new();
  acdbHostApplicationServices()->setWorkingDatabase(db);
  acdbRegApp(L"BENCH");
  for (int i = 0; i < kEntities; ++i) {
    double a[3] = {double(i), 0, 0}, b[3] = {double(i), 10, 0};
    resbuf* l = nullptr;
    switch (i % 4) {
      case 0:
        l = i % 10 == 0 ? acutBuildList(RTDXF0, L"LINE", 8, L"STAAF", 10, a, 11, b, -3, 1001, L"BENCH", 1070, i, 0)
                        : acutBuildList(RTDXF0, L"LINE", 8, L"STAAF", 10, a, 11, b, 0);
        break;
      case 1: l = acutBuildList(RTDXF0, L"TEXT", 10, a, 40, 2.5, 1, L"Staaf 12", 0); break;
      case 2: l = acutBuildList(RTDXF0, L"CIRCLE", 10, a, 40, 1.0, 0); break;
      default: l = acutBuildList(RTDXF0, L"LWPOLYLINE", 90, 2, 70, 0, 10, a, 10, b, 0); break;
    }
    acdbEntMake(l);
    acutRelRb(l);
  }
  std::wstring err;
  arv::db_write_dxf(db, path, err);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  arv::db_destroy(db);
  return path;
}

void BM_OpenDxf(benchmark::State& state) {
  const std::string& file = drawing_file();
  for (auto _ : state) {
    std::wstring err;
    AcDbDatabase* db = arv::db_read_dxf(file, err);
    benchmark::DoNotOptimize(db);
    arv::db_destroy(db);
  }
}
BENCHMARK(BM_OpenDxf)->Unit(benchmark::kMillisecond);

void BM_SaveDxf(benchmark::State& state) {
  std::wstring err;
  AcDbDatabase* db = arv::db_read_dxf(drawing_file(), err);
  std::string out = drawing_file() + ".out";
  for (auto _ : state) arv::db_write_dxf(db, out, err);
  std::remove(out.c_str());
  arv::db_destroy(db);
}
BENCHMARK(BM_SaveDxf)->Unit(benchmark::kMillisecond);

void BM_EntNextWalk(benchmark::State& state) {
  std::wstring err;
  AcDbDatabase* db = arv::db_read_dxf(drawing_file(), err);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  int64_t steps = 0;
  for (auto _ : state) {
    ads_name e, cur;
    for (int rc = acdbEntNext(nullptr, e); rc == RTNORM; rc = acdbEntNext(cur, e)) {
      ads_name_set(e, cur);
      ++steps;
    }
  }
  state.SetItemsProcessed(steps);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  arv::db_destroy(db);
}
BENCHMARK(BM_EntNextWalk)->Unit(benchmark::kMillisecond);

void BM_HandEnt(benchmark::State& state) {
  std::wstring err;
  AcDbDatabase* db = arv::db_read_dxf(drawing_file(), err);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  std::vector<std::wstring> handles;
  ads_name e, cur;
  for (int rc = acdbEntNext(nullptr, e); rc == RTNORM; rc = acdbEntNext(cur, e)) {
    ads_name_set(e, cur);
    resbuf* l = acdbEntGet(e);
    for (resbuf* r = l; r; r = r->rbnext)
      if (r->restype == 5) handles.emplace_back(r->resval.rstring);
    acutRelRb(l);
  }
  for (auto _ : state) {
    for (const auto& h : handles) {
      ads_name n;
      benchmark::DoNotOptimize(acdbHandEnt(h.c_str(), n));
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(handles.size()));
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  arv::db_destroy(db);
}
BENCHMARK(BM_HandEnt)->Unit(benchmark::kMillisecond);

}  // namespace
