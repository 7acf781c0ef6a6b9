// qvwstaafwyz: changes one drawn bar set. The user selects any member of
// its group; the mark's data and the bar polyline's own shape are read back
// into g_wap_bar, the bending-shape dialog opens in modify mode, and on OK
// the mark's attributes are rewritten and the bar polyline takes the edited
// shape in place: its base starts where it started and runs the same way,
// and the polyline keeps its handle, bar record and place in its group, so
// the reinforcement check goes on reading it.
//
// The read-back works on the polyline as drawn (not on the check's normal
// position): the base is the segment that splits the vertices into left
// and right parts the shape allows, and the angles are taken the way the
// drawing lays them, so OK without edits redraws every bar unchanged. A
// bar drawn mirrored is read back with the mirror flags that drew it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "bars/staafmaak.h"
#include "bars/wap_bar.h"
#include "bars/wap_check.h"
#include "bars/wap_modify.h"
#include "shell/wap_app.h"
#include "shell/wap_layers.h"
#include "shell/wap_settings.h"
#include "zv_catalog.h"
#include "zv_entmake.h"
#include "zv_entrec.h"
#include "zv_geom.h"
#include "zv_group.h"
#include "zv_ini.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

const double kPi = 3.14159265358979323846;
// Messages of the command (section 6).
enum { MSG_SELECT = 15, MSG_NO_BAR_SET = 90, MSG_NO_SHAPE = 91 };

double dir(const Point3& a, const Point3& b) { return std::atan2(b.y - a.y, b.x - a.x); }
double dist(const Point3& a, const Point3& b) { return std::hypot(b.x - a.x, b.y - a.y); }

double to_units(double a) { return wap_angle_units_360(a); }

// The shape's values laid on the drawn points when the base is segment nl
// (points without lead-in, outermost left first). False when a side has
// more than four segments.
bool drawn_values(const std::vector<Point3>& p, int nl, BarDefinition& d) {
  const int nr = int(p.size()) - 2 - nl;
  if (nl < 0 || nr < 0 || nl > 4 || nr > 4) return false;
  d.Len_l0.value = dist(p[nl], p[nl + 1]);
  for (int m = 1; m <= 4; ++m) {
    wap_len_left(d, m).value = wap_ang_left(d, m).value = 0.0;
    wap_len_right(d, m).value = wap_ang_right(d, m).value = 0.0;
  }
  // Left: the direction towards the base minus the outward one.
  for (int m = 1; m <= nl; ++m) {
    const Point3& j = p[nl - m + 1];
    wap_len_left(d, m).value = dist(j, p[nl - m]);
    wap_ang_left(d, m).value = to_units(dir(j, p[nl - m + 2]) - dir(j, p[nl - m]));
  }
  // Right: the counter-clockwise turn from the preceding segment.
  for (int m = 1; m <= nr; ++m) {
    wap_len_right(d, m).value = dist(p[nl + m], p[nl + m + 1]);
    wap_ang_right(d, m).value = to_units(dir(p[nl + m], p[nl + m + 1]) - dir(p[nl + m - 1], p[nl + m]));
  }
  return true;
}

bool within(const ShapeTriple& t, double tolerance) {
  return t.value >= t.minimum - tolerance && t.value <= t.maximum + tolerance;
}

// Whether the values of d lie in the ranges of the shape: the base, and
// for every place a length of 0 where the shape has none, else the length
// and angle in their ranges.
bool fits(const BarDefinition& d) {
  if (!within(d.Len_l0, 0.5)) return false;
  for (int m = 1; m <= 4; ++m) {
    const ShapeTriple* len[2] = {&wap_len_left(d, m), &wap_len_right(d, m)};
    const ShapeTriple* ang[2] = {&wap_ang_left(d, m), &wap_ang_right(d, m)};
    for (int s = 0; s < 2; ++s) {
      if (std::trunc(len[s]->value) == 0.0) continue;
      if (!within(*len[s], 0.5) || !within(*ang[s], 0.01)) return false;
    }
  }
  return true;
}

// Copies the nine lengths and eight angles' values of from into to.
void copy_values(const BarDefinition& from, BarDefinition& to) {
  to.Len_l0.value = from.Len_l0.value;
  for (int m = 1; m <= 4; ++m) {
    wap_len_left(to, m).value = wap_len_left(from, m).value;
    wap_len_right(to, m).value = wap_len_right(from, m).value;
    wap_ang_left(to, m).value = wap_ang_left(from, m).value;
    wap_ang_right(to, m).value = wap_ang_right(from, m).value;
  }
}

}  // namespace

double wap_angle_units_360(double a) {
  zv_angle_to_aunits(a);
  while (a < 0.0) a += 360.0;
  while (a >= 360.0 - 1e-9) a -= 360.0;
  return a;
}

std::vector<Point3> wap_entity_vertices(const EntityName& pline) {
  EntityRecord e(pline, nullptr);
  Point3* v = nullptr;
  int32_t n = 0;
  std::vector<Point3> out;
  if (e.GetVertices(&v, &n, ZvCoords::World, ZvVertexThird::Flat) == 0) out.assign(v, v + n);
  std::free(v);
  return out;
}

int wap_shape_exists(const wchar_t* code) {
  wchar_t* block = nullptr;
  int count = 0;
  int found = 0;
  if (code && zv_get_ini_rubrieken_block(wap_settings_ini(), &block, &count, L"Vorm: ") == 0) {
    for (int i = 0; i < count && !found; ++i)
      found = wcscasecmp(block + size_t(i) * ZV_INI_SECTION_SLOT + 6, code) == 0 ? 1 : 0;
  }
  std::free(block);
  return found;
}

int wap_bar_read_back(const Point3* vertices, int32_t count, BarDefinition& def,
                      WapBarPlacement& place) {
  place = WapBarPlacement{};
  std::vector<Point3> p(vertices, vertices + count);
  for (Point3& v : p) v.z = 0.0;
  if (p.size() >= 3 && dist(p[p.size() - 2], p.back()) < 1.5 && dist(p[0], p[1]) >= 1.5) {
    std::reverse(p.begin(), p.end());
    place.reversed = 1;
  }
  if (p.size() >= 3 && dist(p[0], p[1]) < 1.5) {
    // The lead-in's side of the first segment, kept for the rewrite.
    const double turn = dir(p[1], p[0]) - dir(p[1], p[2]);
    place.leadIn = std::sin(turn) >= 0.0 ? 1 : -1;
    p.erase(p.begin());
  }
  const int sides = int(p.size()) - 2;
  if (sides < 0 || sides > 8) return 1;
  // Bases are tried longest first (the shape's own count of left places
  // first among equal ones), each unmirrored first.
  int shapeLeft = 0;
  while (shapeLeft < 4 && wap_len_left(def, shapeLeft + 1).maximum > 0.0) ++shapeLeft;
  std::vector<int> splits;
  for (int nl = 0; nl <= sides; ++nl)
    if (nl <= 4 && sides - nl <= 4) splits.push_back(nl);
  std::stable_sort(splits.begin(), splits.end(), [&](int a, int b) {
    const double la = std::round(dist(p[a], p[a + 1])), lb = std::round(dist(p[b], p[b + 1]));
    if (la != lb) return la > lb;
    return a == shapeLeft && b != shapeLeft;
  });
  const int mirrors[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  for (int nl : splits) {
    for (const auto& mirror : mirrors) {
      BarDefinition drawn = def;
      if (!drawn_values(p, nl, drawn)) continue;
      // The mirror maps are their own inverse: mirrored back, the drawn
      // values are the shape's own, which must lie in its ranges.
      BarDefinition own = drawn;
      own.mirrorX = mirror[0];
      own.mirrorY = mirror[1];
      wap_vorm_mirror_def(own);
      BarDefinition check = def;
      copy_values(own, check);
      if (!fits(check)) continue;
      copy_values(own, def);
      def.mirrorX = mirror[0];
      def.mirrorY = mirror[1];
      place.baseIndex = nl;
      place.origin = p[nl];
      place.angle = dir(p[nl], p[nl + 1]);
      return 0;
    }
  }
  // No reading fits the shape: the drawn values as they are, on the
  // longest base.
  if (splits.empty()) return 1;
  const int best = splits.front();
  if (!drawn_values(p, best, def)) return 1;
  def.mirrorX = def.mirrorY = 0;
  place.baseIndex = best;
  place.origin = p[best];
  place.angle = dir(p[best], p[best + 1]);
  return 0;
}

int wap_bar_rebuild_points(const BarDefinition& edited, const WapBarPlacement& place,
                           Point3* out) {
  BarDefinition d = edited;
  for (int k = 1; k <= 4; ++k) {
    zv_angle_from_aunits(wap_ang_left(d, k).value);
    zv_angle_from_aunits(wap_ang_right(d, k).value);
  }
  Point3 shape[WAP_BAR_MAX_POINTS];
  const int n = wap_bar_shape_points(d, shape);
  const int nl = wap_bar_left_count(d);
  const double c = std::cos(place.angle), s = std::sin(place.angle);
  // The base start of the shape sits on the old base start.
  const Point3 b = shape[nl];
  int k = place.leadIn != 0 ? 1 : 0;
  for (int i = 0; i < n; ++i) {
    const double x = shape[i].x - b.x, y = shape[i].y - b.y;
    out[k + i] = {place.origin.x + x * c - y * s, place.origin.y + x * s + y * c, 0.0};
  }
  if (place.leadIn != 0) {
    const double a = dir(out[1], out[2]) + place.leadIn * kPi / 2;
    out[0] = {out[1].x + std::cos(a), out[1].y + std::sin(a), 0.0};
  }
  const int total = n + k;
  if (place.reversed) std::reverse(out, out + total);
  return total;
}

namespace {

// The bar set found through the selection.
struct BarSet {
  EntityName mark, bar;
  bool haveMark = false, haveBar = false;
  int32_t count = 0, diameter = 0, spacing = 0;
  bool spacingEmpty = false;
  wchar_t shapeCode[ZV_ATT_VALUE_LEN] = L"";
  int display = -1, position = -1, symbol = -1;
  double extent = 0.0, zoneWidth = 0.0;
};

bool is_bar_record(EntityRecord& e) {
  wchar_t type[ZV_NAME_LEN] = L"";
  return e.GetString(1000, type) == 0 && wcscasecmp(type, WAP_BAR_TYPE) == 0;
}

// Examines the members of ent's group (step 3). True when the group held
// a mark.
bool examine_group(const EntityName& ent, BarSet& set) {
  EntityName members = ent;
  int32_t n = 0;
  if (zv_group_find(&members, &n, ZV_GROUP_MEMBERS, nullptr, nullptr) != 0) return false;
  ads_name ss;
  zv_ename_to_ads(members, ss);
  BarSet found;
  for (int32_t i = 0; i < n; ++i) {
    ads_name en;
    if (acedSSName(ss, i, en) != RTNORM) continue;
    EntityName e;
    zv_ename_from_ads(e, en);
    EntityRecord m(e, WAP_BAR_APP);
    if (m.IsType(L"INSERT")) {
      if (wcscasecmp(m.GetBlockName(), L"QVWSTFMK") != 0) continue;
      found.mark = e;
      found.haveMark = true;
      m.LoadAttributes();
      m.GetAttributeInt(L"AANTAL", &found.count);
      m.GetAttributeInt(L"DIAMETER", &found.diameter);
      wchar_t spacing[ZV_ATT_VALUE_LEN] = L"";
      m.GetAttribute(L"AFSTAND", spacing);
      found.spacing = int32_t(std::wcstol(spacing, nullptr, 10));
      found.spacingEmpty = spacing[0] == L'\0';
      m.GetAttribute(L"VORMCODE", found.shapeCode);
      if (wchar_t* hash = std::wcschr(found.shapeCode, L'#')) {
        if (hash[1] && hash[2] && hash[3]) {
          found.display = hash[1] - L'0';
          found.position = hash[2] - L'0';
          found.symbol = hash[3] - L'0';
        }
        *hash = L'\0';
      }
      continue;
    }
    if (!m.IsType(L"LWPOLYLINE") && !m.IsType(L"POLYLINE")) continue;
    if (is_bar_record(m)) {
      BarRecord rec{};
      if (wap_staaf_evaluate(m, &rec) == 0) {
        found.bar = e;
        found.haveBar = true;
        found.extent = rec.extent;
      }
      std::free(rec.vertices);
      continue;
    }
    const std::vector<Point3> v = wap_entity_vertices(e);
    if (v.size() >= 2) found.zoneWidth = dist(v.front(), v.back());
  }
  acedSSFree(ss);
  if (!found.haveMark) return false;
  set = found;
  return true;
}

// The first bar set with a mark among the selected entities.
bool find_bar_set(BarSet& set) {
  wchar_t prompt[256];
  zv_get_message(prompt, 6, MSG_SELECT, ZV_T_NONE, nullptr);
  acutPrintf(L"\n%s", prompt);
  EntityName ss;
  int32_t n = 0;
  if (zv_ssget(nullptr, nullptr, nullptr, nullptr, &ss, &n) != 0) return false;
  ads_name set_;
  zv_ename_to_ads(ss, set_);
  bool found = false;
  for (int32_t i = 0; i < n && !found; ++i) {
    ads_name en;
    if (acedSSName(set_, i, en) != RTNORM) continue;
    EntityName e;
    zv_ename_from_ads(e, en);
    found = examine_group(e, set);
  }
  acedSSFree(set_);
  return found;
}

// Gives the light polyline the new points in place (handle, layer, record
// and group stay). A heavy polyline is replaced by a light one with the
// bar record on its layer, which takes the old one's place in the group.
void rewrite_bar(const EntityName& bar, const Point3* pts, int n) {
  ads_name en;
  zv_ename_to_ads(bar, en);
  resbuf* list = acdbEntGet(en);
  if (!list) return;
  resbuf head{};
  head.rbnext = list;
  bool light = false;
  resbuf* firstVertexPrev = nullptr;
  for (resbuf* prev = &head; prev->rbnext;) {
    resbuf* r = prev->rbnext;
    if (r->restype == 0 && r->resval.rstring && std::wcscmp(r->resval.rstring, L"LWPOLYLINE") == 0)
      light = true;
    if (r->restype == 90) r->resval.rlong = n;
    const bool vertexItem = r->restype == 10 || r->restype == 40 || r->restype == 41 ||
                            r->restype == 42 || r->restype == 91;
    if (vertexItem) {
      if (!firstVertexPrev) firstVertexPrev = prev;
      prev->rbnext = r->rbnext;
      r->rbnext = nullptr;
      acutRelRb(r);
      continue;
    }
    prev = r;
  }
  list = head.rbnext;
  if (light && firstVertexPrev) {
    resbuf* tail = firstVertexPrev->rbnext;
    resbuf* chain = nullptr;
    resbuf** at = &chain;
    for (int i = 0; i < n; ++i) {
      const double xy[3] = {pts[i].x, pts[i].y, 0.0};
      *at = acutBuildList(10, xy, 0);
      if (*at) at = &(*at)->rbnext;
    }
    *at = tail;
    firstVertexPrev->rbnext = chain;
    acdbEntMod(list);
    acutRelRb(list);
    return;
  }
  acutRelRb(list);
  wap_bar_replace_heavy(bar, pts, n);
}

}  // namespace

int wap_bar_replace_heavy(const EntityName& bar, const Point3* pts, int n) {
  EntityRecord old(bar, WAP_BAR_APP);
  wchar_t layer[ZV_LAYER_LEN] = L"0";
  std::wcsncpy(layer, old.GetLayer(), ZV_LAYER_LEN - 1);
  // The members from the bar on leave the group and join again after the
  // new polyline, so the group keeps its order.
  EntityName members = bar;
  int32_t count = 0;
  wchar_t group[ZV_NAME_LEN] = L"";
  const bool grouped = zv_group_find(&members, &count, ZV_GROUP_MEMBERS, group, nullptr) == 0;
  std::vector<EntityName> after;
  if (grouped) {
    ads_name ss;
    zv_ename_to_ads(members, ss);
    bool seen = false;
    for (int32_t i = 0; i < count; ++i) {
      ads_name en;
      if (acedSSName(ss, i, en) != RTNORM) continue;
      EntityName e;
      zv_ename_from_ads(e, en);
      if (seen) after.push_back(e);
      if (zv_ename_equal(e, bar)) seen = true;
    }
    acedSSFree(ss);
  }
  zv_regapp(WAP_BAR_APP);
  resbuf* xd = wap_staaf_xdata_list();
  std::vector<Point3> flat(pts, pts + n);
  for (Point3& p : flat) p.z = 0.0;
  const int made = zv_entmake_pline(flat.data(), n, layer, xd, 0, ZV_SPACE_CURRENT);
  zv_relrb(xd);
  if (made != 0) return 1;
  EntityName fresh;
  zv_entlast(&fresh);
  ads_name en;
  zv_ename_to_ads(bar, en);
  acdbEntDel(en);
  if (!grouped) return 0;
  for (const EntityName& e : after) zv_group_edit(group, &e, 0);
  zv_group_edit(group, &fresh, 1);
  for (const EntityName& e : after) zv_group_edit(group, &e, 1);
  return 0;
}

int qvwstaafwyz() {
  CAcModuleResourceOverride resources;
  CZvCommandScope scope;
  WapUnlockedLayers unlocked;
  CStaafMaak dlg(CWnd::FromHandle(adsw_acadMainWnd()));
  BarSet set;
  if (!find_bar_set(set) || !set.haveBar) {
    zv_print_message(6, MSG_NO_BAR_SET, ZV_T_NONE, nullptr);
    acedRetVoid();
    return 0;
  }
  BarDefinition& d = g_wap_bar;
  if (!wap_shape_exists(set.shapeCode)) {
    zv_print_message(6, MSG_NO_SHAPE, ZV_T_STRING, set.shapeCode);
    acedRetVoid();
    return 0;
  }
  const BarDefinition before = d;
  std::wcsncpy(d.shapeCode, set.shapeCode, WAP_SHAPE_CODE_LEN - 1);
  d.shapeCode[WAP_SHAPE_CODE_LEN - 1] = L'\0';
  d.count = set.count;
  d.diameter = set.diameter;
  d.spacing = set.spacing;
  d.coupled = set.spacingEmpty ? 1 : 0;
  if (set.display >= 0) d.display = set.display;
  if (set.position >= 0) d.position = set.position;
  if (set.symbol >= 0) d.symbolNumber = set.symbol;
  // The zone as measured from the bar set, kept by the dialog in modify
  // mode: the count shown follows the drawn distribution line.
  d.corner1.z = set.extent;
  d.corner2.z = set.zoneWidth;
  d.baseFromZone = 0;
  d.skewStrip = 0;
  wap_vorm_load(d.shapeCode, 0);
  const std::vector<Point3> drawn = wap_entity_vertices(set.bar);
  WapBarPlacement place;
  if (drawn.size() < 2 || wap_bar_read_back(drawn.data(), int32_t(drawn.size()), d, place) != 0) {
    d = before;
    zv_print_message(6, MSG_NO_BAR_SET, ZV_T_NONE, nullptr);
    acedRetVoid();
    return 0;
  }
  d.alongX = std::fabs(std::cos(place.angle)) >= std::fabs(std::sin(place.angle)) ? 1 : 0;
  d.length = wap_bar_length(d);
  g_wap_bar_dialog_opened = true;
  dlg.mode = 1;
  if (dlg.DoModal() != IDOK) {
    d = before;
  } else {
    EntityRecord mark(set.mark, WAP_BAR_APP);
    mark.LoadAttributes();
    d.length = wap_bar_length(d);
    mark.SetAttributeInt(L"AANTAL", d.count, L"%d");
    mark.SetAttributeInt(L"DIAMETER", d.diameter, L"%d");
    if (d.coupled) mark.SetAttribute(L"AFSTAND", L"");
    else mark.SetAttributeInt(L"AFSTAND", d.spacing, L"%d");
    mark.SetAttributeInt(L"LENGTE", d.length, L"%d");
    wchar_t code[ZV_ATT_VALUE_LEN];
    wap_vormcode(d, code, ZV_ATT_VALUE_LEN);
    mark.SetAttribute(L"VORMCODE", code);
    mark.WriteAttributes();
    Point3 pts[WAP_BAR_MAX_POINTS + 1];
    const int n = wap_bar_rebuild_points(d, place, pts);
    rewrite_bar(set.bar, pts, n);
  }
  acedRetVoid();
  return 0;
}
