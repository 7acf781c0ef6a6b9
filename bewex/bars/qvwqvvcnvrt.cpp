// qvwqvvcnvrt: rebuilds the extended bar record of the bars drawn on layer
// "VPUWPS". Besides the short bar record such a bar carries its mark and
// distribution geometry in numbers: symbol, count, diameter, the bar's
// extent, the length of the help line on "VPUWPH", and where help line and
// mark lie from the bar's first vertex along the mark's direction. Each
// record is recomputed from the entities of the bar's group.
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "bars/wap_bar.h"
#include "bars/wap_check.h"
#include "shell/wap_app.h"
#include "zv_entrec.h"
#include "zv_geom.h"
#include "zv_group.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

// The value of the extended form's fourth 1070 item.
constexpr int32_t kExtendedForm = 6;

// What one bar's group gives: the mark's values and place, the help line's
// length and first vertex, the bar's first vertex, extent and record form.
struct BarGroup {
  bool haveMark = false, haveLine = false, haveBar = false;
  int32_t symbol = 0, count = 0;
  double diameter = 0.0, rotation = 0.0, lineLength = 0.0, extent = 0.0;
  Point3 markAt{}, lineStart{}, barStart{};
  int32_t form = -1;  // the old record's fourth 1070 value, -1 none
};

// Signed distance from a to x: negative when x lies the other way than r.
double signed_distance(const Point3& a, const Point3& x, double r) {
  const double d = zv_distance(a, x);
  return std::fabs(zv_angle(a, x) - r) > 0.1 && d > 0.0 ? -d : d;
}

// The foot on the reference line from a at angle r of the perpendicular
// through p.
Point3 foot(const Point3& a, double r, const Point3& p) {
  Point3 a2, p2, x = a;
  zv_polar(a, r, 100.0, a2);
  zv_polar(p, r + ZV_PI / 2, 100.0, p2);
  zv_inters_lines(a, a2, p, p2, 0, x);
  return x;
}

// Reads the members of the group, the last one first, so that of each role
// the first in group order counts.
void read_group(const EntityName& members, int32_t n, BarGroup& g) {
  ads_name set;
  zv_ename_to_ads(members, set);
  for (int32_t i = n - 1; i >= 0; --i) {
    ads_name en;
    if (acedSSName(set, i, en) != RTNORM) continue;
    EntityName e;
    zv_ename_from_ads(e, en);
    EntityRecord m(e, WAP_BAR_APP);
    if (m.IsType(L"INSERT")) {
      if (std::wcscmp(m.GetBlockName(), L"QVWSTFMK") != 0) continue;
      m.LoadAttributes();
      double v = 0.0;
      m.GetAttributeReal(L"AANTAL", &v);
      g.count = int32_t(v);
      v = 0.0;
      m.GetAttributeReal(L"DIAMETER", &v);
      g.diameter = std::trunc(v);
      wchar_t code[ZV_ATT_VALUE_LEN] = L"";
      m.GetAttribute(L"VORMCODE", code);
      const wchar_t* hash = std::wcschr(code, L'#');
      g.symbol = hash && hash[1] && hash[2] && hash[3] >= L'0' && hash[3] <= L'9' ? hash[3] - L'0' : 0;
      m.GetRefPoint(&g.markAt, 0);
      g.rotation = 0.0;
      m.GetReal(50, &g.rotation);
      g.haveMark = true;
      continue;
    }
    if (!m.IsType(L"LWPOLYLINE") && !m.IsType(L"POLYLINE")) continue;
    if (std::wcscmp(m.GetLayer(), L"VPUWPH") == 0) {
      Point3* v = nullptr;
      int32_t nv = 0;
      if (m.GetVertices(&v, &nv, ZvCoords::World, ZvVertexThird::Flat) == 0 && nv >= 2) {
        g.lineLength = wap_strip_width(v, nv);
        g.lineStart = v[0];
        g.haveLine = true;
      }
      std::free(v);
      continue;
    }
    wchar_t type[ZV_NAME_LEN] = L"";
    if (m.GetString(1000, type) != 0 || std::wcscmp(type, WAP_BAR_TYPE) != 0) continue;
    g.form = -1;
    m.GetShort(1070, &g.form, 4);
    BarRecord rec{};
    if (wap_staaf_evaluate(m, &rec) != 0) continue;
    std::free(rec.vertices);
    g.extent = rec.extent;
    Point3* v = nullptr;
    int32_t nv = 0;
    if (m.GetVertices(&v, &nv, ZvCoords::World, ZvVertexThird::Flat) == 0 && nv >= 1) g.barStart = v[0];
    std::free(v);
    g.haveBar = true;
  }
}

}  // namespace

int wap_convert_qvv_bars() {
  zv_regapp(WAP_BAR_APP);
  resbuf* filter = acutBuildList(RTDXF0, L"LWPOLYLINE,POLYLINE", 8, L"VPUWPS", 0);
  EntityName ss;
  int32_t n = 0;
  const int32_t rc = zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n);
  acutRelRb(filter);
  if (rc != 0) return 0;
  ads_name set;
  zv_ename_to_ads(ss, set);
  int written = 0;
  for (int32_t i = 0; i < n; ++i) {
    ads_name en;
    if (acedSSName(set, i, en) != RTNORM) continue;
    EntityName bar;
    zv_ename_from_ads(bar, en);
    EntityName members = bar;
    int32_t count = 0;
    if (zv_group_find(&members, &count, ZV_GROUP_MEMBERS, nullptr, nullptr) != 0) continue;
    BarGroup g;
    read_group(members, count, g);
    ads_name ms;
    zv_ename_to_ads(members, ms);
    acedSSFree(ms);
    // Without its mark or help line a bar has nothing to be rebuilt from.
    if (!g.haveMark || !g.haveLine || !g.haveBar) continue;
    if (g.form != -1 && g.form != kExtendedForm) continue;
    const Point3& A = g.barStart;
    const double r = g.rotation;
    const double a = signed_distance(A, foot(A, r, g.markAt), r);
    const Point3 x2 = foot(A, r, g.lineStart);
    const double c = signed_distance(A, x2, r);
    double b = zv_distance(g.lineStart, x2);
    if (b > 0.0 && zv_angle(g.lineStart, x2) - r < 0.0) b = g.lineLength - b;
    resbuf* chain = acutBuildList(1002, L"{", 1000, WAP_BAR_TYPE, 1040, 1.0,
                                  1070, 1, 1070, g.symbol, 1070, g.count, 1040, g.diameter, 1070,
                                  kExtendedForm, 1040, g.extent, 1040, g.extent, 1040, g.lineLength,
                                  1040, c, 1040, b, 1040, a, 1040, r, 1040, 0.0, 1002, L"}", 0);
    EntityRecord rec(bar, WAP_BAR_APP);
    if (chain && rec.SetXData(chain, WAP_BAR_APP, 0) == 0) ++written;
    acutRelRb(chain);
  }
  acedSSFree(set);
  return written;
}

int qvwqvvcnvrt() {
  CZvCommandScope scope;
  if (wap_auto_check_enabled(2)) wap_check_reinforcement(WAP_CHECK_BARS | WAP_CHECK_SILENT);
  wap_convert_qvv_bars();
  acedRetVoid();
  return 0;
}
