// Helpers of the roll-mat benchmarks: the temporary
// installation with a fixture drawing open in a host session, and area
// entities (outline polyline and area block with its attributes) made
// straight into the drawing.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "arx/rxapp.h"
#include "bench_session.h"
#include "raveze/wap_gebied_link.h"
#include "zv_select.h"

// The roll-mat benchmarks' session: a temporary installation with the
// build's catalogue, settings and mat table block, a copy of the test
// fixture drawing `fixture` opened in it as plan.dxf (finalising writes
// beside the drawing) with the module loaded, and the fixture's own
// entities erased to make way for the benchmark's.
struct BenchInstall : BenchSession {
  explicit BenchInstall(const char* fixture)
      : BenchSession(setup(fixture)) {
    EntityName ss;
    int32_t n = 0;
    if (zv_ssget(L"X", nullptr, nullptr, nullptr, &ss, &n) == 0) {
      zv_erase(ss);
      acedSSFree(ss.w);
    }
  }
  static BenchSession::Setup setup(const char* fixture) {
    BenchSession::Setup s = bewex_session();
    s.fixture = fixture;
    s.install = {"BEWEX.TXT", "BEWEX.INI", "ZVMATTABEL.dxf"};
    return s;
  }
};

// The handle of the entity made last.
inline std::wstring last_handle() {
  ads_name e;
  if (acdbEntLast(e) != RTNORM) return L"";
  resbuf* data = acdbEntGet(e);
  std::wstring h;
  for (resbuf* r = data; r; r = r->rbnext)
    if (r->restype == 5) h = r->resval.rstring;
  acutRelRb(data);
  return h;
}

// An area: its closed outline and its block with the attributes. With a
// link key the pair is recorded in the area links, as the area commands do.
inline void area(const wchar_t* layer, double x0, double y0, double x1, double y1, const wchar_t* block,
          const std::vector<std::pair<const wchar_t*, std::wstring>>& values, const wchar_t* linkKey = nullptr) {
  double a[3] = {x0, y0, 0}, b[3] = {x1, y0, 0}, c[3] = {x1, y1, 0}, d[3] = {x0, y1, 0};
  resbuf* pl = acutBuildList(RTDXF0, L"LWPOLYLINE", 8, layer, 90, 4, 70, 1, 10, a, 10, b, 10, c, 10, d, 0);
  acdbEntMake(pl);
  acutRelRb(pl);
  std::wstring outline = linkKey ? last_handle() : L"";
  double at[3] = {(x0 + x1) / 2, (y0 + y1) / 2, 0};
  resbuf* ins = acutBuildList(RTDXF0, L"INSERT", 2, block, 8, layer, 10, at, 66, 1, 0);
  acdbEntMake(ins);
  acutRelRb(ins);
  for (const auto& [tag, value] : values) {
    resbuf* att = acutBuildList(RTDXF0, L"ATTRIB", 8, layer, 10, at, 40, 2.5, 1, value.c_str(), 2, tag, 70,
                                0, 0);
    acdbEntMake(att);
    acutRelRb(att);
  }
  resbuf* end = acutBuildList(RTDXF0, L"SEQEND", 0);
  acdbEntMake(end);
  acutRelRb(end);
  if (linkKey) wap_gebied_link_store(last_handle().c_str(), outline.c_str(), linkKey);
}
