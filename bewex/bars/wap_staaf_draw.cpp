// The bar drawing: a BarDefinition becomes the bar polyline with its bar
// record, the mark block QVWSTFMK with its attributes, the distribution
// symbols, the distribution line with its arrowheads and circle (or the
// markers of coupled bars), placed by the user and tied together in one
// "QVW" group. Also the bar record's writer for polylines drawn elsewhere
// and the mark's shape code. The bar is laid out in the current UCS: the
// zone's corners and every placing point are UCS points, and each entity
// is made from them in the UCS, so the set stands in a turned UCS as it
// would in the world.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "arx/adsdef.h"
#include "arx/dbads.h"
#include "bars/wap_bar.h"
#include "shell/wap_settings.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_entity.h"
#include "zv_entrec.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_group.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

const double kPi = 3.14159265358979323846;
// Messages of the bar drawing (section 6).
enum {
  MSG_SECTION = 6,
  MSG_PLACE_BAR = 20,
  MSG_PLACE_MARK = 21,
  MSG_PLACE_LINE = 22,
  MSG_COUPLED_BAR = 52,
  MSG_SKEW_EDGE = 63,
  MSG_SKEW_SECOND = 64,
  MSG_SKEW_PARALLEL = 65,
};
// Half the length of a coupled bar's marker line, and how far the
// connecting line reaches beyond the outer markers (drawing units).
const double kMarkerHalf = 100.0;

}  // namespace

resbuf* wap_staaf_xdata_list() {
  return acutBuildList(-3, 1001, WAP_BAR_APP, 1002, L"{", 1000, WAP_BAR_TYPE, 1002, L"}", 0);
}

int wap_staaf_record(const EntityRecord& rec) {
  const resbuf* r = rec.GetData();
  while (r && r->restype != -3) r = r->rbnext;
  if (r) r = r->rbnext;
  while (r && !(r->restype == 1001 && r->resval.rstring && wcscasecmp(r->resval.rstring, WAP_BAR_APP) == 0))
    r = r->rbnext;
  if (!r) return WAP_BAR_RECORD_NONE;
  auto brace = [](const resbuf* b, const wchar_t* which) {
    return b->restype == 1002 && b->resval.rstring && std::wcscmp(b->resval.rstring, which) == 0;
  };
  // The type text stands first, or first inside the opening brace.
  const resbuf* type = r->rbnext;
  const bool opened = type && type->restype != 1001 && brace(type, L"{");
  if (opened) type = type->rbnext;
  if (!type || type->restype != 1000 || !type->resval.rstring) return WAP_BAR_RECORD_MALFORMED;
  // The brace that closes the record, within the application's items.
  int depth = opened ? 1 : 0;
  for (const resbuf* i = type; i && i->restype != 1001 && depth > 0; i = i->rbnext) {
    if (brace(i, L"{")) ++depth;
    if (brace(i, L"}")) --depth;
  }
  if (depth != 0) return WAP_BAR_RECORD_MALFORMED;
  return wcscasecmp(type->resval.rstring, WAP_BAR_TYPE) == 0 ? WAP_BAR_RECORD_BAR : WAP_BAR_RECORD_NONE;
}

int wap_staaf_set_xdata(const EntityName& entity) {
  zv_regapp(WAP_BAR_APP);
  ads_name en;
  zv_ename_to_ads(entity, en);
  resbuf* list = acdbEntGet(en);
  if (!list) return 0;
  resbuf* tail = list;
  while (tail->rbnext) tail = tail->rbnext;
  tail->rbnext = wap_staaf_xdata_list();
  acdbEntMod(list);
  acutRelRb(list);
  return 0;
}

void wap_vormcode(const BarDefinition& def, wchar_t* out, size_t size) {
  if (!out || size == 0) return;
  swprintf(out, size, L"%ls#%d%d%d", def.shapeCode, def.display, def.position,
           def.symbolNumber);
  out[size - 1] = L'\0';
}

namespace {

// Leading places of a side whose truncated value is not 0.
int leading_count(const BarDefinition& def, const ShapeTriple& (*len)(const BarDefinition&, int)) {
  int n = 0;
  while (n < 4 && std::trunc(len(def, n + 1).value) != 0.0) ++n;
  return n;
}

Point3 polar(const Point3& p, double a, double d) {
  return {p.x + d * std::cos(a), p.y + d * std::sin(a), 0.0};
}

}  // namespace

int wap_bar_left_count(const BarDefinition& def) {
  return leading_count(def, static_cast<const ShapeTriple& (*)(const BarDefinition&, int)>(wap_len_left));
}
int wap_bar_right_count(const BarDefinition& def) {
  return leading_count(def, static_cast<const ShapeTriple& (*)(const BarDefinition&, int)>(wap_len_right));
}

// Only the segments that are drawn count: a length behind a zero one is
// not part of the bar. Each segment counts to the nearest unit: a length
// measured from the drawing (1289.99999999997 under a turned UCS) is not
// a unit short.
int32_t wap_bar_length(const BarDefinition& def) {
  double sum = zv_round(def.Len_l0.value, 0);
  for (int k = 1; k <= wap_bar_left_count(def); ++k) sum += zv_round(wap_len_left(def, k).value, 0);
  for (int k = 1; k <= wap_bar_right_count(def); ++k) sum += zv_round(wap_len_right(def, k).value, 0);
  return static_cast<int32_t>(sum);
}

int wap_bar_shape_points(const BarDefinition& def, Point3* out) {
  const int nl = wap_bar_left_count(def);
  const int nr = wap_bar_right_count(def);
  // Left points outwards, then stored in reverse so the outermost comes first.
  Point3 left[5];
  left[0] = {0.0, 0.0, 0.0};
  Point3 inner = {def.Len_l0.value, 0.0, 0.0};
  for (int k = 1; k <= nl; ++k) {
    const Point3& j = left[k - 1];
    const double towards = std::atan2(inner.y - j.y, inner.x - j.x);
    left[k] = polar(j, towards - wap_ang_left(def, k).value, wap_len_left(def, k).value);
    inner = j;
  }
  int n = 0;
  for (int k = nl; k >= 0; --k) out[n++] = left[k];
  Point3 cur = {def.Len_l0.value, 0.0, 0.0};
  out[n++] = cur;
  double dir = 0.0;
  for (int k = 1; k <= nr; ++k) {
    dir += wap_ang_right(def, k).value;
    cur = polar(cur, dir, wap_len_right(def, k).value);
    out[n++] = cur;
  }
  return n;
}

namespace {

// The three layers of the reinforcement type at typeIndex; the schema's
// defaults when there is no such type.
struct BarLayers {
  wchar_t bar[ZV_LAYER_LEN] = L"WAP35";
  wchar_t mark[ZV_LAYER_LEN] = L"TXT25";
  wchar_t help[ZV_LAYER_LEN] = L"WAP25";
};

void read_layers(int typeIndex, BarLayers& layers) {
  const wchar_t* ini = wap_settings_ini();
  wchar_t** names = nullptr;
  int count = 0;
  if (zv_get_ini_rubrieken(ini, &names, &count, L"Type: ") != 0) return;
  if (typeIndex >= 0 && typeIndex < count) {
    zv_get_ini(ini, names[typeIndex], L"Stflaag_staaf", ZV_T_STRING, layers.bar);
    zv_get_ini(ini, names[typeIndex], L"Stflaag_tekst", ZV_T_STRING, layers.mark);
    zv_get_ini(ini, names[typeIndex], L"Stflaag_hulp", ZV_T_STRING, layers.help);
  }
  for (int i = 0; i < count; ++i) free(names[i]);
  free(names);
}

// Names of what one call made, by role, for the placing steps.
struct Drawn {
  EntityName bar;
  EntityName mark;
  EntityName symbols[2];
  int symbolCount = 0;
  EntityName circle;
  bool hasCircle = false;
  EntityName line;
  bool hasLine = false;
  std::vector<EntityName> markers;  // coupled: circle, lines, circles, connecting line
};

EntityName last_entity() {
  EntityName e;
  zv_entlast(&e);
  return e;
}

double s_arrow_length, s_arrow_width, s_circle;

// Host commands read their points in the UCS, where the whole bar is laid
// out.
bool cmd_circle(const Point3& c, double r) {
  return acedCommandS(RTSTR, L"_CIRCLE", RT3DPOINT, c.ads(), RTREAL, r, RTNONE) == RTNORM;
}
bool cmd_line(const Point3& a, const Point3& b) {
  return acedCommandS(RTSTR, L"_LINE", RT3DPOINT, a.ads(), RT3DPOINT, b.ads(), RTSTR, L"",
                      RTNONE) == RTNORM;
}
// A polyline of four or five points; lead is a zero-width first point (the
// edge direction of a skew strip) or null. Arrowheads of width w taper to
// a tip at a and at d.
bool cmd_arrow_line(const Point3* lead, const Point3& a, const Point3& b, const Point3& c,
                    const Point3& d, double w) {
  if (lead) {
    return acedCommandS(RTSTR, L"_PLINE", RT3DPOINT, lead->ads(), RTSTR, L"_W", RTREAL, 0.0,
                        RTREAL, 0.0, RT3DPOINT, a.ads(), RTSTR, L"_W", RTREAL, 0.0, RTREAL, w,
                        RT3DPOINT, b.ads(), RTSTR, L"_W", RTREAL, 0.0, RTREAL, 0.0, RT3DPOINT,
                        c.ads(), RTSTR, L"_W", RTREAL, w, RTREAL, 0.0, RT3DPOINT, d.ads(), RTSTR,
                        L"", RTNONE) == RTNORM;
  }
  return acedCommandS(RTSTR, L"_PLINE", RT3DPOINT, a.ads(), RTSTR, L"_W", RTREAL, 0.0, RTREAL, w,
                      RT3DPOINT, b.ads(), RTSTR, L"_W", RTREAL, 0.0, RTREAL, 0.0, RT3DPOINT,
                      c.ads(), RTSTR, L"_W", RTREAL, w, RTREAL, 0.0, RT3DPOINT, d.ads(), RTSTR,
                      L"", RTNONE) == RTNORM;
}

// The host's move by displacement: command, the entities, Enter, the
// displacement as a point, Enter.
void move_by(const wchar_t* command, const std::vector<EntityName>& what, const Point3& d) {
  if (what.empty()) return;
  resbuf* head = acutNewRb(RTSTR);
  if (!head) return;
  head->resval.rstring = wcsdup(command);
  resbuf* tail = head;
  auto append = [&tail](resbuf* rb) {
    if (rb) tail->rbnext = rb, tail = rb;
    return rb != nullptr;
  };
  bool ok = true;
  for (const EntityName& e : what) {
    resbuf* rb = acutNewRb(RTENAME);
    if (!append(rb)) { ok = false; break; }
    zv_ename_to_ads(e, rb->resval.rlname);
  }
  for (int i = 0; ok && i < 3; ++i) {
    resbuf* rb = acutNewRb(i == 1 ? RT3DPOINT : RTSTR);
    if (!append(rb)) { ok = false; break; }
    if (i == 1) {
      rb->resval.rpoint[0] = d.x;
      rb->resval.rpoint[1] = d.y;
      rb->resval.rpoint[2] = 0.0;
    } else {
      rb->resval.rstring = wcsdup(L"");
    }
  }
  if (ok) acedCmdS(head);
  acutRelRb(head);
}

// One placing step: asks points from base until none is given; each
// displacement, shaped by keep, moves the entities and the base. Returns
// the last prompt's result (RTCAN for Escape).
template <class Keep>
int place_step(const wchar_t* prompt, Point3& base, const wchar_t* command,
               const std::vector<EntityName>& what, Keep keep) {
  for (;;) {
    Point3 p;
    const int rc = zv_getpoint(&base, prompt, &p, 0, nullptr, nullptr);
    if (rc != RTNORM) return rc;
    Point3 d = keep(Point3{p.x - base.x, p.y - base.y, 0.0});
    move_by(command, what, d);
    base.x += d.x;
    base.y += d.y;
  }
}

// The distribution direction of a skew strip: the object under the picked
// edge point, else the direction to a second point. False when a prompt
// got no point.
bool ask_skew_direction(double* angle) {
  wchar_t prompt[256];
  zv_get_message(prompt, MSG_SECTION, MSG_SKEW_EDGE, ZV_T_NONE, nullptr);
  Point3 p1;
  if (zv_getpoint(nullptr, prompt, &p1, 0, nullptr, nullptr) != RTNORM) return false;
  // The edge's direction in the UCS, where the strip is laid out.
  if (zv_osnap_direction(p1, angle, 1) == 0) return true;
  zv_get_message(prompt, MSG_SECTION, MSG_SKEW_SECOND, ZV_T_NONE, nullptr);
  Point3 p2;
  if (zv_getpoint(&p1, prompt, &p2, 0, nullptr, nullptr) != RTNORM) return false;
  const double a = zv_angle(p1, p2);
  if (a == ZV_NO_ANGLE) return false;
  *angle = a;
  return true;
}

// The arrowed distribution line of a skew strip (see wap_staaf_draw).
bool skew_line(const BarDefinition& def, double a) {
  const double x1 = def.corner1.x, y1 = def.corner1.y, x2 = def.corner2.x, y2 = def.corner2.y;
  const Point3 c = {(x1 + x2) / 2, (y1 + y2) / 2, 0.0};
  Point3 q1, q2, t;
  if (def.alongX) {
    q1 = {c.x + (y2 - c.y) * std::cos(a) / std::sin(a), y2, 0.0};
    q2 = {c.x + (y1 - c.y) * std::cos(a) / std::sin(a), y1, 0.0};
    t = {q1.x + 1.0, q1.y, 0.0};
  } else {
    q1 = {x1, c.y + (x1 - c.x) * std::tan(a), 0.0};
    q2 = {x2, c.y + (x2 - c.x) * std::tan(a), 0.0};
    t = {q1.x, q1.y + 1.0, 0.0};
  }
  const double dir = std::atan2(q2.y - q1.y, q2.x - q1.x);
  const Point3 a1 = polar(q1, dir, s_arrow_length);
  const Point3 a2 = polar(q2, dir + kPi, s_arrow_length);
  return cmd_arrow_line(&t, q1, a1, a2, q2, s_arrow_width);
}

// The coupled bars' markers (placing step 2), drawn on the current layer.
void coupled_markers(const BarDefinition& def, const Point3& m, Drawn& drawn) {
  if (cmd_circle(m, s_circle)) drawn.markers.push_back(last_entity());
  double low = def.alongX ? m.y : m.x, high = low;
  for (int i = 2; i <= def.count; ++i) {
    wchar_t prompt[256];
    const int32_t number = i;
    zv_get_message(prompt, MSG_SECTION, MSG_COUPLED_BAR, ZV_T_LONG, &number);
    Point3 p;
    if (zv_getpoint(&m, prompt, &p, 0, nullptr, nullptr) != RTNORM) break;
    const Point3 at = def.alongX ? Point3{m.x, p.y, 0.0} : Point3{p.x, m.y, 0.0};
    const double along = def.alongX ? 0.0 : kPi / 2;
    if (cmd_line(polar(at, along + kPi, kMarkerHalf), polar(at, along, kMarkerHalf)))
      drawn.markers.push_back(last_entity());
    if (cmd_circle(at, s_circle)) drawn.markers.push_back(last_entity());
    const double v = def.alongX ? at.y : at.x;
    if (v < low) low = v;
    if (v > high) high = v;
  }
  if (def.count > 1) {
    const Point3 a = def.alongX ? Point3{m.x, low - kMarkerHalf, 0.0}
                                : Point3{low - kMarkerHalf, m.y, 0.0};
    const Point3 b = def.alongX ? Point3{m.x, high + kMarkerHalf, 0.0}
                                : Point3{high + kMarkerHalf, m.y, 0.0};
    if (cmd_line(a, b)) drawn.markers.push_back(last_entity());
  }
}

// Placing by the user, steps 1 to 5: see wap_staaf_draw.
void place_by_user(const BarDefinition& def, Point3 m, Drawn& drawn) {
  wchar_t prompt[256];
  const double a = def.distributionAngle;
  const bool along = def.alongX != 0;
  auto across_only = [&](Point3 d) {
    if (def.skewStrip) {
      if (along) return Point3{d.y * std::cos(a) / std::sin(a), d.y, 0.0};
      return Point3{d.x, d.x * std::tan(a), 0.0};
    }
    return along ? Point3{0.0, d.y, 0.0} : Point3{d.x, 0.0, 0.0};
  };
  auto along_only = [&](Point3 d) {
    return along ? Point3{d.x, 0.0, 0.0} : Point3{0.0, d.y, 0.0};
  };
  // Step 1: the bar with its mark, symbols and circle, across the bars.
  std::vector<EntityName> what{drawn.bar};
  if (drawn.hasCircle) what.push_back(drawn.circle);
  what.push_back(drawn.mark);
  for (int i = 0; i < drawn.symbolCount; ++i) what.push_back(drawn.symbols[i]);
  zv_get_message(prompt, MSG_SECTION, MSG_PLACE_BAR, ZV_T_NONE, nullptr);
  Point3 base = m;
  const bool esc1 = place_step(prompt, base, L"_MOVE", what, across_only) == RTCAN;
  m = base;
  // Step 2: the coupled bars' markers.
  if (def.coupled) coupled_markers(def, m, drawn);
  if (esc1) return;
  // Step 3: the coupled markers along the bars.
  if (def.coupled && !drawn.markers.empty()) {
    zv_get_message(prompt, MSG_SECTION, MSG_PLACE_LINE, ZV_T_NONE, nullptr);
    base = m;
    place_step(prompt, base, L"_MOVE", drawn.markers, along_only);
  }
  // Step 4: the mark and symbols along the bars.
  what.clear();
  if (drawn.symbolCount > 0) what.push_back(drawn.symbols[0]);
  what.push_back(drawn.mark);
  if (drawn.symbolCount > 1) what.push_back(drawn.symbols[1]);
  zv_get_message(prompt, MSG_SECTION, MSG_PLACE_MARK, ZV_T_NONE, nullptr);
  base = m;
  if (place_step(prompt, base, L"_.MOVE", what, along_only) == RTCAN) return;
  // Step 5: the circle and distribution line along the bars.
  if (def.coupled || !(drawn.hasCircle || drawn.hasLine)) return;
  what.clear();
  if (drawn.hasCircle) what.push_back(drawn.circle);
  if (drawn.hasLine) what.push_back(drawn.line);
  zv_get_message(prompt, MSG_SECTION, MSG_PLACE_LINE, ZV_T_NONE, nullptr);
  base = m;
  place_step(prompt, base, L"_.MOVE", what, along_only);
}

// Takes every entity made after marker out of the drawing again.
void erase_since(const EntityName& marker) {
  EntityName ss;
  if (zv_ss_since(marker, &ss) != 0) return;
  ads_name set, en;
  zv_ename_to_ads(ss, set);
  for (int32_t i = 0; acedSSName(set, i, en) == RTNORM; ++i) acdbEntDel(en);
  acedSSFree(set);
}

// Writes the mark's nine attributes.
void write_mark(const EntityName& mark, const BarDefinition& def) {
  static const wchar_t* const tags[9] = {L"AANTAL", L"DIAMETER", L"LENGTE",
                                         L"MERK",   L"VORMCODE", L"AFSTAND",
                                         L"UITVOER", L"TEKST",   L"AFROND"};
  std::vector<ZvAttTag> t(9);
  std::vector<ZvAttValue> v(9);
  for (int i = 0; i < 9; ++i) {
    wcsncpy(t[i], tags[i], ZV_ATT_TAG_LEN - 1);
    t[i][ZV_ATT_TAG_LEN - 1] = L'\0';
    v[i][0] = L'\0';
  }
  swprintf(v[0], ZV_ATT_VALUE_LEN, L"%d", def.count);
  swprintf(v[1], ZV_ATT_VALUE_LEN, L"%d", def.diameter);
  swprintf(v[2], ZV_ATT_VALUE_LEN, L"%d", def.length);
  wap_vormcode(def, v[4], ZV_ATT_VALUE_LEN);
  if (!def.coupled) swprintf(v[5], ZV_ATT_VALUE_LEN, L"%d", def.spacing);
  wcscpy(v[6], L"1");
  swprintf(v[7], ZV_ATT_VALUE_LEN, L"%ls", def.addText);
  wcscpy(v[8], L"1");
  zv_insert_write_attributes(mark, 9, t.data(), v.data());
}

// Draws def (already the module's record); user placing when place is set.
int draw(BarDefinition& def, bool place) {
  zv_osmode_save_off();
  // 1. Direction of the distribution.
  if (def.skewStrip) {
    double a = 0.0;
    if (!ask_skew_direction(&a)) {
      zv_osmode_restore();
      return 1;
    }
    // A direction along the bars has no strip width to distribute over.
    const bool parallel = def.alongX ? std::fabs(std::sin(a)) < 1e-9 : std::fabs(std::cos(a)) < 1e-9;
    if (parallel) {
      zv_print_message(MSG_SECTION, MSG_SKEW_PARALLEL, ZV_T_NONE, nullptr);
      zv_osmode_restore();
      return 1;
    }
    def.distributionAngle = a;
  } else {
    def.distributionAngle = def.alongX ? kPi / 2 : 0.0;
  }
  // 2. Preparation.
  const EntityName marker = last_entity();
  BarLayers layers;
  read_layers(def.typeIndex, layers);
  const wchar_t* ini = wap_settings_ini();
  s_arrow_length = 2.5;
  s_arrow_width = 0.8;
  s_circle = 1.5;
  zv_get_ini(ini, L"Staven", L"PijlLengte", ZV_T_REAL, &s_arrow_length);
  zv_get_ini(ini, L"Staven", L"PijlBreedte", ZV_T_REAL, &s_arrow_width);
  zv_get_ini(ini, L"Staven", L"CirkelAfm", ZV_T_REAL, &s_circle);
  // 3. Counts, length, angles to radians.
  const int nl = wap_bar_left_count(def);
  def.length = wap_bar_length(def);
  for (int k = 1; k <= 4; ++k) {
    zv_angle_from_aunits(wap_ang_left(def, k).value);
    zv_angle_from_aunits(wap_ang_right(def, k).value);
  }
  // 4, 5. Shape points, normalised, turned for bars along Y.
  Point3 pts[WAP_BAR_MAX_POINTS];
  const int n = wap_bar_shape_points(def, pts + 1) + 1;
  double minx = pts[1].x, miny = pts[1].y, maxx = pts[1].x, maxy = pts[1].y;
  for (int i = 2; i < n; ++i) {
    minx = std::fmin(minx, pts[i].x), maxx = std::fmax(maxx, pts[i].x);
    miny = std::fmin(miny, pts[i].y), maxy = std::fmax(maxy, pts[i].y);
  }
  const double w = maxx - minx;
  for (int i = 1; i < n; ++i) {
    pts[i] = {pts[i].x - minx, pts[i].y - miny, 0.0};
    if (!def.alongX) pts[i] = {-pts[i].y, pts[i].x, 0.0};
  }
  // 6. Placing in the zone.
  const double x1 = def.corner1.x, y1 = def.corner1.y, x2 = def.corner2.x, y2 = def.corner2.y;
  const double L = def.corner1.z, W = def.corner2.z;
  const double a = def.distributionAngle;
  double c = 0.0;
  if (def.skewStrip)
    c = def.alongX ? (W / 2) * std::tan(std::fabs(a - kPi / 2)) : std::fabs((W / 2) * std::tan(kPi - a));
  double dx, dy;
  if (def.alongX) {
    dy = def.alignment == 0 ? y2 - W / 2 : y1 + W / 2;
    dx = def.alignment == 0 ? x2 - w - c : (def.alignment == 1 ? x1 + (L - w) / 2 + c : x1 + c);
  } else {
    dx = x1 + W / 2;
    dy = def.alignment == 0 ? y2 - w - c : (def.alignment == 1 ? y1 + (L - w) / 2 + c : y1 + c);
  }
  for (int i = 1; i < n; ++i) pts[i].x += dx, pts[i].y += dy;
  // 7. The bar with its lead-in point.
  pts[0] = polar(pts[1], std::atan2(pts[2].y - pts[1].y, pts[2].x - pts[1].x) + kPi / 2, 1.0);
  Drawn drawn;
  zv_regapp(WAP_BAR_APP);
  resbuf* xd = wap_staaf_xdata_list();
  zv_entmake_pline(pts, n, layers.bar, xd, 0, ZV_SPACE_CURRENT_UCS);
  zv_relrb(xd);
  drawn.bar = last_entity();
  // 8. Mark, symbols and distribution line.
  zv_layer_set_current(layers.mark, 2, nullptr, 0);
  double s = 1.0;
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &s);
  if (s < 0.1) s = 10.0;
  s_arrow_length *= s;
  s_arrow_width *= s;
  s_circle *= s;
  const Point3& baseStart = pts[1 + nl];
  const Point3 m = def.alongX ? Point3{x1 + L / 2, baseStart.y, 0.0} : Point3{baseStart.x, y1 + L / 2, 0.0};
  const double rot = def.alongX ? 0.0 : kPi / 2;
  if (zv_block_insert_ucs(L"QVWSTFMK", m, s, s, rot) != 0) {
    // The insert said why; a bar without its mark is no bar set, and the
    // user would be asked to move a mark that is not there.
    erase_since(marker);
    zv_osmode_restore();
    return 1;
  }
  drawn.mark = last_entity();
  write_mark(drawn.mark, def);
  zv_layer_set_current(layers.help, 1, nullptr, 0);
  if (def.symbolNumber >= 1 && def.symbolNumber <= 4) {
    wchar_t block[16];
    swprintf(block, 16, L"QVWSTFV%d", def.symbolNumber);
    const double ys = def.position == 1 ? -s : s;
    if (zv_block_insert_ucs(block, m, s, ys, rot) == 0) drawn.symbols[drawn.symbolCount++] = last_entity();
    if (def.position == 2 && zv_block_insert_ucs(block, m, -s, -s, rot) == 0)
      drawn.symbols[drawn.symbolCount++] = last_entity();
  }
  if (def.spacing >= 1 && !def.coupled) {
    bool made;
    if (def.skewStrip) {
      made = skew_line(def, a);
    } else {
      const Point3 p0 = def.alongX ? Point3{x1 + L / 2, y1, 0.0} : Point3{x1, y1 + L / 2, 0.0};
      const Point3 p3 = def.alongX ? Point3{x1 + L / 2, y2, 0.0} : Point3{x2, y1 + L / 2, 0.0};
      const double dir = std::atan2(p3.y - p0.y, p3.x - p0.x);
      made = cmd_arrow_line(nullptr, p0, polar(p0, dir, s_arrow_length),
                            polar(p3, dir + kPi, s_arrow_length), p3, s_arrow_width);
    }
    if (made) drawn.line = last_entity(), drawn.hasLine = true;
    if (cmd_circle(m, s_circle)) drawn.circle = last_entity(), drawn.hasCircle = true;
  }
  // 9. Placing by the user.
  if (place) place_by_user(def, m, drawn);
  // 10. Grouping.
  int result = 1;
  EntityName ss;
  if (zv_ss_since(marker, &ss) == 0) {
    result = zv_group_create(ss, L"QVW", nullptr, L"Wapening staven");
    ads_name set;
    zv_ename_to_ads(ss, set);
    acedSSFree(set);
  }
  zv_osmode_restore();
  return result;
}

}  // namespace

int wap_staaf_draw(BarDefinition* def) {
  if (!def || def == &g_wap_bar) return draw(g_wap_bar, true);
  const BarDefinition saved = g_wap_bar;
  g_wap_bar = *def;
  const int result = draw(g_wap_bar, false);
  g_wap_bar = saved;
  return result;
}
