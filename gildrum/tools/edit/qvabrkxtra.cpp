// qvabrkxtra: marks a piece of a line, arc, circle or polyline as different
// (typically hidden) without removing it: the object is split at two
// points with the host's BREAK and the piece between them goes to the
// break-out layer (role key BreakExtra, by default STIP25; the choice is
// kept for the module's run). A circle is replaced by two arcs instead,
// and the arc on which it was picked goes to the layer.
//
// BREAK at one point keeps the part from the object's start in the object
// and makes the rest a new, newest entity (a closed polyline is opened
// there instead), so the pieces are the picked object and the entities a
// break made; the piece between the points is the one whose two ends are
// the break points.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_layers.h"
#include "core/tek_pickers.h"
#include "tools/edit/tek_edit.h"
#include "tools/edit/tek_entity_info.h"
#include "tools/lines/tek_line_tools.h"
#include "zv_catalog.h"
#include "zv_entity.h"
#include "zv_geom.h"
#include "zv_input.h"
#include "zv_pline.h"
#include "zv_polygon.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

constexpr int kMsg = 18;
wchar_t g_layer[TEK_LAYER_LEN] = L"";  // the break-out layer of this run of the module

Point3 pt(const resbuf* rb) { return Point3{rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]}; }

bool same(const Point3& a, const Point3& b) { return zv_points_equal(a, b, 0.05) != 0; }

Point3 to_ucs(Point3 p) {
  zv_trans_point(p, 1, 0);
  return p;
}

// The drawing's newest entity (none: a first word of 0).
void newest(ads_name e) {
  if (acdbEntLast(e) != RTNORM) e[0] = e[1] = 0;
}

// BREAK of the object at one point (UCS), the object picked at pick. The
// entity the break made, when it made one, into `piece`: the newest entity
// when it is not the one noted before (which then follows it).
bool break_at(const ads_name e, const Point3& pick, const Point3& p, ads_name noted, ads_name piece) {
  acedCommandS(RTSTR, L"_.BREAK", RTLB, RTENAME, e, RT3DPOINT, pick.ads(), RTLE, RTSTR, L"_F", RT3DPOINT, p.ads(),
               RTSTR, L"@", 0);
  ads_name after;
  newest(after);
  if (after[0] == noted[0] && after[1] == noted[1]) return false;
  piece[0] = noted[0] = after[0];
  piece[1] = noted[1] = after[1];
  return true;
}

bool exists(const ads_name e) {
  resbuf* l = acdbEntGet(e);
  if (!l) return false;
  acutRelRb(l);
  return true;
}

void set_layer(const ads_name e, const wchar_t* layer) {
  zv_layer_make(layer);
  resbuf* list = acdbEntGet(e);
  if (!list) return;
  for (resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == 8) {
      free(rb->resval.rstring);
      rb->resval.rstring = wcsdup(layer);
    }
  acdbEntMod(list);
  acutRelRb(list);
}

// The end points of a line in the UCS; false when unreadable.
bool line_ends(const ads_name e, Point3& a, Point3& b) {
  resbuf* list = acdbEntGet(e);
  if (!list) return false;
  for (resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == 10) a = to_ucs(pt(rb));
    else if (rb->restype == 11) b = to_ucs(pt(rb));
  }
  acutRelRb(list);
  return true;
}

// The centre (UCS) and the start and end angles of an arc, reduced by the
// UCS's turn so that they are measured in the UCS; false when unreadable.
bool arc_data(const ads_name e, Point3& c, double& start, double& end) {
  resbuf* list = acdbEntGet(e);
  if (!list) return false;
  const double turn = zv_ucs_angle();
  for (resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == 10) c = to_ucs(pt(rb));
    else if (rb->restype == 50) start = rb->resval.rreal - turn;
    else if (rb->restype == 51) end = rb->resval.rreal - turn;
  }
  acutRelRb(list);
  return true;
}

bool same_angle(double a, double b) {
  double d = std::fmod(a - b, 2 * M_PI);
  if (d < 0) d += 2 * M_PI;
  return d < 1e-6 || 2 * M_PI - d < 1e-6;
}

// The first and last vertex of a polyline in the UCS; false when unreadable.
bool pline_ends(const ads_name e, Point3& first, Point3& last) {
  EntityName ent;
  zv_ename_from_ads(ent, e);
  Point3* v = nullptr;
  int32_t n = ZV_VERTEX_Z;
  const bool ok = zv_pline_vertices(ent, &v, &n) == 0 && n >= 1;
  if (ok) {
    first = to_ucs(v[0]);
    last = to_ucs(v[n - 1]);
  }
  free(v);
  return ok;
}

}  // namespace

// A line: P1 and P2 are projected onto it, it is broken at each that is
// not at one of its ends, and the piece between them goes to the layer.
int tek_break_out_line(const ads_name line, const Point3& pick, Point3 p1, Point3 p2, const wchar_t* layer) {
  Point3 a{}, b{};
  if (!line_ends(line, a, b)) return 1;
  // Each point replaced by the foot of its perpendicular on the line.
  const double along = zv_angle(a, b) + M_PI / 2;
  for (Point3* p : {&p1, &p2}) {
    Point3 q, foot;
    zv_polar(*p, along, 500.0, q);
    if (zv_inters_lines(a, b, *p, q, 0, foot) == 0) *p = foot;
  }
  ads_name noted, first = {0, 0}, second = {0, 0};
  newest(noted);
  bool one = false, two = false;
  if (!same(p1, a) && !same(p1, b)) one = break_at(line, pick, p1, noted, first);
  if (!same(p2, a) && !same(p2, b)) {
    two = break_at(line, pick, p2, noted, second);
    if (one && !two) two = break_at(first, p2, p2, noted, second);
  }
  ads_name middle = {line[0], line[1]};
  if (one && two) {
    for (const int64_t* e : {first, second}) {
      Point3 s{}, t{};
      if (line_ends(e, s, t) && !same(s, a) && !same(s, b) && !same(t, a) && !same(t, b)) {
        middle[0] = e[0], middle[1] = e[1];
        break;
      }
    }
  } else if (one || two) {
    const int64_t* piece = one ? first : second;
    Point3 s{}, t{};
    if (!line_ends(piece, s, t)) return 0;
    if ((same(p1, s) || same(p1, t)) && (same(p2, s) || same(p2, t))) middle[0] = piece[0], middle[1] = piece[1];
  }
  set_layer(middle, layer);
  return 0;
}

// An arc: broken at P1 and at P2 (the piece of the first break too), and
// the piece between them, found by its angles in the UCS, goes to the layer.
int tek_break_out_arc(const ads_name arc, const Point3& pick, const Point3& p1, const Point3& p2,
                      const wchar_t* layer) {
  Point3 c{};
  double start = 0, end = 0;
  if (!arc_data(arc, c, start, end)) return 1;
  ads_name noted, first = {0, 0}, second = {0, 0};
  newest(noted);
  const bool one = break_at(arc, pick, p1, noted, first);
  bool two = exists(arc) && break_at(arc, pick, p2, noted, second);
  if (one && !two) two = break_at(first, p2, p2, noted, second);
  const double a1 = zv_angle(c, p1), a2 = zv_angle(c, p2);
  ads_name middle = {arc[0], arc[1]};
  if (one && two) {
    for (const int64_t* e : {first, second}) {
      Point3 pc{};
      double s = 0, t = 0;
      if (arc_data(e, pc, s, t) && !same_angle(s, start) && !same_angle(s, end) && !same_angle(t, start) &&
          !same_angle(t, end)) {
        middle[0] = e[0], middle[1] = e[1];
        break;
      }
    }
  } else if (one || two) {
    const int64_t* piece = one ? first : second;
    Point3 pc{};
    double s = 0, t = 0;
    if (!arc_data(piece, pc, s, t)) return 0;
    if ((same_angle(a1, s) || same_angle(a1, t)) && (same_angle(a2, s) || same_angle(a2, t)))
      middle[0] = piece[0], middle[1] = piece[1];
  }
  if (!exists(middle)) return 0;
  set_layer(middle, layer);
  return 0;
}

// A polyline: broken at P1 and at P2 where they are not at its first or
// last vertex, and the piece between them, found by its end vertices in the
// UCS, goes to the layer.
int tek_break_out_pline(const ads_name pline, const Point3& pick, const Point3& p1, const Point3& p2,
                        const wchar_t* layer) {
  EntityName ent;
  zv_ename_from_ads(ent, pline);
  if (zv_pline_flags(ent) > 9) return 1;
  Point3 f{}, l{};
  if (!pline_ends(pline, f, l)) return 1;
  ads_name noted, made = {0, 0};
  newest(noted);
  std::vector<std::pair<int64_t, int64_t>> pieces{{pline[0], pline[1]}};
  int breaks = 0;
  if (!same(p1, f) && !same(p1, l)) {
    ++breaks;
    if (break_at(pline, pick, p1, noted, made)) pieces.push_back({made[0], made[1]});
  }
  for (size_t i = 0, n = pieces.size(); i < n; ++i) {
    ads_name e = {pieces[i].first, pieces[i].second};
    EntityName en;
    zv_ename_from_ads(en, e);
    if (!exists(e) || zv_point_in_pline(en, p2, 1, 0.05) != ZV_ON_BOUNDARY || same(p2, f) || same(p2, l)) continue;
    ++breaks;
    if (break_at(e, p2, p2, noted, made)) pieces.push_back({made[0], made[1]});
    break;
  }
  ads_name middle = {pline[0], pline[1]};
  for (const auto& [w0, w1] : pieces) {
    ads_name e = {w0, w1};
    Point3 s{}, t{};
    if (breaks == 0 || !exists(e) || !pline_ends(e, s, t)) continue;
    const bool hit = breaks == 1 ? int(same(p1, s)) + int(same(p2, s)) + int(same(p1, t)) + int(same(p2, t)) == 2
                                 : !same(s, f) && !same(s, l) && !same(t, f) && !same(t, l);
    if (hit) {
      middle[0] = w0, middle[1] = w1;
      break;
    }
  }
  set_layer(middle, layer);
  return 0;
}

// A circle becomes two arcs: the one without the pick point keeps the
// circle's layer, the one with it goes to the layer.
int tek_break_out_circle(const ads_name circle, Point3 pick, Point3 p1, Point3 p2, const wchar_t* layer) {
  for (Point3* p : {&p1, &p2, &pick}) zv_trans_point(*p, 0, 1);
  resbuf* list = acdbEntGet(circle);
  if (!list) return 1;
  Point3 c{0, 0, 0};
  wchar_t own[TEK_LAYER_LEN] = L"0";
  for (resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == 10) c = pt(rb);
    else if (rb->restype == 8) wcsncpy(own, rb->resval.rstring, TEK_LAYER_LEN - 1);
  }
  auto angle = [&](const Point3& p) {
    double a = std::atan2(p.y - c.y, p.x - c.x);
    return a < 0 ? a + 2 * M_PI : a;
  };
  auto turn = [](double a) {
    a = std::fmod(a, 2 * M_PI);
    return a < 0 ? a + 2 * M_PI : a;
  };
  const double a1 = angle(p1), a2 = angle(p2), ap = angle(pick);
  const bool between = turn(a2 - a1) > turn(ap - a1);
  // The circle's list as an arc's: type, then the angles before the extrusion.
  for (resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == 0) {
      free(rb->resval.rstring);
      rb->resval.rstring = wcsdup(L"ARC");
    }
  resbuf* angles = acutBuildList(50, 0.0, 51, 0.0, 0);
  resbuf* at = list;
  while (at->rbnext && at->rbnext->restype != 210 && at->rbnext->restype != -3) at = at->rbnext;
  angles->rbnext->rbnext = at->rbnext;
  at->rbnext = angles;
  auto make = [&](double s, double e, const wchar_t* on) {
    angles->resval.rreal = s;
    angles->rbnext->resval.rreal = e;
    for (resbuf* rb = list; rb; rb = rb->rbnext)
      if (rb->restype == 8) {
        free(rb->resval.rstring);
        rb->resval.rstring = wcsdup(on);
      }
    return acdbEntMake(list) == RTNORM;
  };
  if (acdbEntDel(circle) == RTNORM) {
    const bool made = between ? make(a2, a1, own) && make(a1, a2, layer) : make(a1, a2, own) && make(a2, a1, layer);
    if (!made) acdbEntDel(circle);  // nothing half done: the circle comes back
  }
  acutRelRb(list);
  return 0;
}

int tek_cmd_qvabrkxtra() {
  TekCommandScope scope;
  const int box = tek_cfg_use_dialog(L"BreakExtra");
  EntityName ent;
  Point3 pick{0, 0, 0};
  if (zv_entsel(tek_text(kMsg, 109).c_str(), &ent, &pick, nullptr) != 0) {
    acedRetVoid();
    return 0;
  }
  wchar_t type[32] = L"";
  zv_entity_type(ent, type);
  const bool circle = wcscmp(type, L"CIRCLE") == 0;
  const bool pline = wcscmp(type, L"POLYLINE") == 0 || wcscmp(type, L"LWPOLYLINE") == 0;
  if (!(circle || pline || wcscmp(type, L"LINE") == 0 || wcscmp(type, L"ARC") == 0)) {
    tek_notice(box, kMsg, 1, 113, 114, 115, type);
    acedRetVoid();
    return 0;
  }
  Point3 near = pick;
  if (zv_osnap_pickbox(pick, L"_NEAREST", &near) == RTNORM) pick = near;
  Point3 p1{0, 0, 0}, p2{0, 0, 0};
  if (zv_getpoint(nullptr, tek_text(kMsg, 110).c_str(), &p1, 0, nullptr, nullptr) != RTNORM ||
      zv_getpoint(nullptr, tek_text(kMsg, 111).c_str(), &p2, 0, nullptr, nullptr) != RTNORM) {
    acedRetVoid();
    return 0;
  }
  if (!g_layer[0]) tek_layer_for_command(g_layer, L"BreakExtra");
  wchar_t layer[TEK_LAYER_LEN];
  wcscpy(layer, g_layer);
  bool chosen = false;
  if (box) {
    const int rc = tek_pick_layer_dialog(layer, TEK_LAYER_LEN, 0);
    if (rc == 0) {
      chosen = true;
    } else if (rc == TEK_PICK_ON_SCREEN) {
      EntityName from;
      chosen = zv_entsel(tek_text(kMsg, 116).c_str(), &from, nullptr, nullptr) == 0 &&
               tek_entity_layer(from, layer, TEK_LAYER_LEN) == 0;
    }
  } else {
    acedMenuCmd(tek_cfg_layer_screen_menu());
    wchar_t answer[TEK_LAYER_LEN] = L"";
    const int rc = acedGetString(0, tek_text_str(kMsg, 112, layer).c_str(), answer, TEK_LAYER_LEN);
    acedMenuCmd(L"S=");
    chosen = rc == RTNORM || rc == RTNONE;
    if (chosen && answer[0]) wcscpy(layer, answer);
  }
  if (chosen) {
    for (wchar_t* c = layer; *c; ++c) *c = wchar_t(towupper(wint_t(*c)));
    wcscpy(g_layer, layer);
    ads_name e;
    zv_ename_to_ads(ent, e);
    int32_t flags = pline ? zv_pline_flags(ent) : 0;
    if (pline && flags > 9) {
      tek_notice(box, kMsg, 1, 126, 127, 128, nullptr);
    } else {
      // The points stay in the UCS, where BREAK reads them.
      zv_osmode_save_off();
      if (circle) tek_break_out_circle(e, pick, p1, p2, layer);
      else if (pline) tek_break_out_pline(e, pick, p1, p2, layer);
      else if (wcscmp(type, L"ARC") == 0) tek_break_out_arc(e, pick, p1, p2, layer);
      else tek_break_out_line(e, pick, p1, p2, layer);
      zv_osmode_restore();
    }
  }
  acedRetVoid();
  return 0;
}

void tek_edit_forget() {
  g_layer[0] = L'\0';
  tek_entity_info_forget();
  tek_lines_between_forget();
}
