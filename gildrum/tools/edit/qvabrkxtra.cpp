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
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

constexpr int kMsg = 18;
wchar_t g_layer[TEK_LAYER_LEN] = L"";  // the break-out layer of this run of the module

Point3 pt(const resbuf* rb) { return Point3{rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]}; }

bool same(const Point3& a, const Point3& b) { return zv_points_equal(a, b, 0.05) != 0; }

// The two ends of a line, arc or polyline (world); false when unreadable.
bool ends_of(const ads_name e, Point3& a, Point3& b) {
  resbuf* list = acdbEntGet(e);
  if (!list) return false;
  const wchar_t* type = list->rbnext && list->rbnext->restype == 0 ? list->rbnext->resval.rstring : L"";
  bool ok = true;
  if (wcscmp(type, L"LINE") == 0 || wcscmp(type, L"ARC") == 0) {
    Point3 c{0, 0, 0};
    double r = 0, a1 = 0, a2 = 0;
    for (resbuf* rb = list; rb; rb = rb->rbnext) {
      if (rb->restype == 10) c = a = pt(rb);
      else if (rb->restype == 11) b = pt(rb);
      else if (rb->restype == 40) r = rb->resval.rreal;
      else if (rb->restype == 50) a1 = rb->resval.rreal;
      else if (rb->restype == 51) a2 = rb->resval.rreal;
    }
    if (wcscmp(type, L"ARC") == 0) {
      a = Point3{c.x + r * std::cos(a1), c.y + r * std::sin(a1), c.z};
      b = Point3{c.x + r * std::cos(a2), c.y + r * std::sin(a2), c.z};
    }
  } else {
    EntityName ent;
    zv_ename_from_ads(ent, e);
    Point3* v = nullptr;
    int32_t n = ZV_VERTEX_Z;
    ok = zv_pline_vertices(ent, &v, &n) == 0 && n >= 2;
    if (ok) {
      a = v[0];
      b = v[n - 1];
    }
    free(v);
  }
  acutRelRb(list);
  return ok;
}

// BREAK of the object at one point (picked there); the new piece, when the
// break made one, into `piece`.
bool break_at(const ads_name e, const Point3& p, ads_name piece) {
  ads_name before, after;
  const bool had = acdbEntLast(before) == RTNORM;
  acedCommandS(RTSTR, L"_.BREAK", RTLB, RTENAME, e, RT3DPOINT, p.ads(), RTLE, RTSTR, L"_F", RT3DPOINT, p.ads(),
               RTSTR, L"@", 0);
  if (acdbEntLast(after) != RTNORM || (had && after[0] == before[0] && after[1] == before[1])) return false;
  piece[0] = after[0];
  piece[1] = after[1];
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

// The point of a line or arc nearest to p (world), to tell whether a
// break point lies on one of the object's ends.
Point3 onto(const resbuf* list, const Point3& p) {
  const wchar_t* type = list->rbnext->resval.rstring;
  Point3 a{0, 0, 0}, b{0, 0, 0};
  double r = 0;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == 10) a = pt(rb);
    else if (rb->restype == 11) b = pt(rb);
    else if (rb->restype == 40) r = rb->resval.rreal;
  }
  if (wcscmp(type, L"LINE") == 0) {
    const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z, ll = dx * dx + dy * dy + dz * dz;
    if (ll < 1e-12) return a;
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy + (p.z - a.z) * dz) / ll;
    return Point3{a.x + t * dx, a.y + t * dy, a.z + t * dz};
  }
  if (wcscmp(type, L"ARC") == 0) {
    const double d = std::hypot(p.x - a.x, p.y - a.y);
    if (d < 1e-12) return p;
    return Point3{a.x + (p.x - a.x) / d * r, a.y + (p.y - a.y) / d * r, a.z};
  }
  return p;
}

// Lines, arcs and polylines: breaks at both points, then the piece between
// them to the layer.
void break_out(const ads_name picked, const Point3& p1in, const Point3& p2in, const wchar_t* layer) {
  resbuf* list = acdbEntGet(picked);
  if (!list) return;
  const Point3 p1 = onto(list, p1in), p2 = onto(list, p2in);
  acutRelRb(list);
  Point3 f, l;
  if (!ends_of(picked, f, l)) return;
  const bool closed = same(f, l);
  std::vector<std::pair<int64_t, int64_t>> pieces{{picked[0], picked[1]}};
  Point3 q1, q2;  // the break points as the object's ends give them
  ads_name piece;
  if (!closed && (same(p1, f) || same(p1, l))) {
    q1 = same(p1, f) ? f : l;
  } else {
    if (break_at(picked, p1, piece)) pieces.push_back({piece[0], piece[1]});
    Point3 a, b;
    if (!ends_of(picked, a, b)) return;
    q1 = closed ? a : (zv_distance(a, p1) < zv_distance(b, p1) ? a : b);
  }
  q2 = same(p2, f) ? f : l;
  if (closed || !(same(p2, f) || same(p2, l))) {
    for (size_t i = 0, n = pieces.size(); i < n; ++i) {
      ads_name e = {pieces[i].first, pieces[i].second};
      if (break_at(e, p2, piece)) {
        pieces.push_back({piece[0], piece[1]});
        Point3 a, b;
        if (ends_of(e, a, b)) q2 = b;
        break;
      }
    }
  }
  for (const auto& [w0, w1] : pieces) {
    ads_name e = {w0, w1};
    Point3 a, b;
    if (ends_of(e, a, b) && ((same(a, q1) && same(b, q2)) || (same(a, q2) && same(b, q1)))) {
      set_layer(e, layer);
      return;
    }
  }
  set_layer(picked, layer);
}

// A circle becomes two arcs: the one without the pick point keeps the
// circle's layer, the one with it goes to the layer.
void break_out_circle(const ads_name circle, Point3 p1, Point3 p2, Point3 pick, const wchar_t* layer) {
  for (Point3* p : {&p1, &p2, &pick}) zv_trans_point(*p, 0, 1);
  resbuf* list = acdbEntGet(circle);
  if (!list) return;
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
}

}  // namespace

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
      zv_osmode_save_off();
      if (circle) {
        break_out_circle(e, p1, p2, pick, layer);
      } else {
        zv_trans_point(p1, 0, 1);
        zv_trans_point(p2, 0, 1);
        break_out(e, p1, p2, layer);
      }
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
