// qvahlpln: construction lines across the drawn area, through two points,
// along a picked line, polyline segment or arc (its tangents at both ends,
// or its circle), or parallel to a picked object at a distance. A
// transparent command: it runs in the middle of another command and opens
// no command frame. Every line carries the record (-3 (1001
// "QVA_HULPLIJN") (1000 "QVA_4.50")) that qvawishulpln finds them by, and
// lies on the layer of role key Hulplijnen.
//
// The lines run from wall to wall of the clip box: the part of the drawing
// that is both drawn and in view. With nothing drawn, or the view beside
// the drawing, the view window alone is the box; along an axis in which
// the drawing is flat, the view's span.
#include <cmath>
#include <cwchar>

#include "arx/acedads.h"
#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "core/tek_layers.h"
#include "tools/lines/tek_line_tools.h"
#include "tools/lines/tek_lines.h"
#include "zv_entity.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_pline.h"
#include "zv_polygon.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

constexpr int kMsg = 18;

Point3 var_point(const wchar_t* name) {
  Point3 p{0, 0, 0};
  zv_get_var(name, ZV_T_POINT3, &p);
  return p;
}

// What one run draws with: the box, the layer and the record.
struct Run {
  TekClipBox box;
  wchar_t layer[TEK_LAYER_LEN];
  resbuf* xdata;
};

// The line through p and q (world), clipped and made with the record. A
// line that misses the box is clipped to the box grown around both points.
void make_construction_line(Run& run, Point3 p, Point3 q) {
  if (zv_points_equal(p, q, 1e-9)) return;
  if (tek_line_clip_to_box(p, q, run.box) != 0) {
    TekClipBox grown = run.box;
    for (int k = 0; k < 3; ++k) {
      grown.lo[k] = std::fmin(grown.lo[k], std::fmin(p[k], q[k]));
      grown.hi[k] = std::fmax(grown.hi[k], std::fmax(p[k], q[k]));
    }
    tek_line_clip_to_box(p, q, grown);
  }
  zv_entmake_line_2p(p, q, run.layer, run.xdata, ZV_SPACE_CURRENT);
}

double group_real(const resbuf* list, int code) {
  for (const resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == code) return rb->resval.rreal;
  return 0;
}

Point3 group_point(const resbuf* list, int code) {
  for (const resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == code) return Point3{rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]};
  return Point3{0, 0, 0};
}

// The arc's two tangent lines, or its circle without the record.
void arc_choice(Run& run, const resbuf* arc) {
  acedMenuCmd(L"S=ARVM.QVABOOG");
  wchar_t answer[TEK_TEXT_LEN];
  int rc = tek_ask_keyword(kMsg, 54, 55, 56, answer);
  acedMenuCmd(L"S=");
  if (rc != RTNORM) return;
  const Point3 centre = group_point(arc, 10);
  const double r = group_real(arc, 40);
  switch (tek_initial_position(tek_text(kMsg, 57).c_str(), answer)) {
    case 0:
      for (int code : {50, 51}) {
        const double a = group_real(arc, code);
        Point3 p{centre.x + r * std::cos(a), centre.y + r * std::sin(a), centre.z};
        Point3 q{p.x + r * std::cos(a + M_PI / 2), p.y + r * std::sin(a + M_PI / 2), p.z};
        make_construction_line(run, p, q);
      }
      break;
    case 1:
      zv_entmake_circle(centre, r, run.layer, nullptr, ZV_SPACE_CURRENT);
      break;
    default:
      break;
  }
}

void along_object(Run& run) {
  EntityName ent;
  Point3 pick{0, 0, 0};
  if (zv_entsel(tek_text(kMsg, 51).c_str(), &ent, &pick, nullptr) != 0) return;
  wchar_t type[32] = L"";
  zv_entity_type(ent, type);
  resbuf* data = nullptr;
  if (wcscmp(type, L"POLYLINE") == 0) data = tek_pline_segment_at_pick(pick, type);
  else if (wcscmp(type, L"LWPOLYLINE") == 0) data = tek_lwpline_segment_at_pick(pick, type, ent);
  else data = zv_entget_app(ent, nullptr);
  if (data && wcscmp(type, L"LINE") == 0) {
    make_construction_line(run, group_point(data, 10), group_point(data, 11));
  } else if (data && wcscmp(type, L"ARC") == 0) {
    arc_choice(run, data);
  } else {
    zv_ads_message(ZV_MB_OK, kMsg, 1, ZV_T_NONE, nullptr, 52, ZV_T_STRING, type, 53, ZV_T_NONE,
                   nullptr, 0);
  }
  if (data) acutRelRb(data);
}

void parallel_at_distance(Run& run) {
  EntityName ent;
  Point3 pick{0, 0, 0};
  if (zv_entsel(tek_text(kMsg, 58).c_str(), &ent, &pick, nullptr) != 0) return;
  zv_osmode_save_off();
  Point3 n = pick, e;
  if (acedOsnap(pick.ads(), L"_NEAREST", n.ads()) != RTNORM) n = pick;
  int32_t aperture = 10;
  zv_get_var(L"APERTURE", ZV_T_SHORT, &aperture);
  const int32_t one = 1;
  zv_set_var(L"APERTURE", ZV_T_SHORT, &one);
  e = n;
  if (acedOsnap(n.ads(), L"_ENDPOINT", e.ads()) != RTNORM) e = n;
  if (zv_points_equal(e, n, 0.05) && acedOsnap(n.ads(), L"_MIDPOINT", e.ads()) != RTNORM) e = n;
  zv_set_var(L"APERTURE", ZV_T_SHORT, &aperture);
  if (zv_points_equal(e, n, 0.05)) {
    zv_ads_message(ZV_MB_OK, kMsg, 1, ZV_T_NONE, nullptr, 61, ZV_T_NONE, nullptr, 62, ZV_T_NONE,
                   nullptr, 0);
    zv_osmode_restore();
    return;
  }
  Point3 side{0, 0, 0};
  int rc = zv_getpoint(&n, tek_text(kMsg, 60).c_str(), &side, 0, nullptr, nullptr);
  zv_osmode_restore();
  if (rc != RTNORM) return;
  double d = 0;
  if (acedGetDist(n.ads(), tek_text(kMsg, 59).c_str(), &d) != RTNORM) return;
  for (Point3* p : {&n, &e, &side}) zv_trans_point(*p, 0, 1);
  const double a = zv_angle(n, e);
  const Point3 line[2] = {n, e};
  const double across = zv_point_side(line, side) == ZV_SIDE_LEFT ? a + M_PI / 2 : a - M_PI / 2;
  zv_polar(&n, across, d);
  zv_polar(&e, across, d);
  make_construction_line(run, n, e);
}

}  // namespace

TekClipBox tek_construction_clip_box() {
  Point3 vsmin = var_point(L"VSMIN"), vsmax = var_point(L"VSMAX");
  zv_trans_point(vsmin, 0, 1);
  zv_trans_point(vsmax, 0, 1);
  const Point3 extmin = var_point(L"EXTMIN"), extmax = var_point(L"EXTMAX");
  TekClipBox view, box;
  for (int k = 0; k < 3; ++k) {
    view.lo[k] = std::fmin(vsmin[k], vsmax[k]);
    view.hi[k] = std::fmax(vsmin[k], vsmax[k]);
    box.lo[k] = std::fmax(view.lo[k], extmin[k]);
    box.hi[k] = std::fmin(view.hi[k], extmax[k]);
  }
  if (box.lo.x > box.hi.x || box.lo.y > box.hi.y) return view;
  // A drawing flat along an axis (one level line) limits nothing along it:
  // the view does.
  for (int k = 0; k < 2; ++k)
    if (box.hi[k] - box.lo[k] < 1e-9) {
      box.lo[k] = view.lo[k];
      box.hi[k] = view.hi[k];
    }
  // A flat view window says nothing about heights: the drawing's own span.
  if (box.lo.z > box.hi.z) box.lo.z = box.hi.z = 0;
  return box;
}

int32_t tek_line_clip_to_box(Point3& p, Point3& q, const TekClipBox& box) {
  double t1 = -1e30, t2 = 1e30;
  for (int k = 0; k < 3; ++k) {
    const double o = p[k], c = q[k] - p[k];
    if (std::fabs(c) <= 1e-6 || box.hi[k] - box.lo[k] <= 1e-9) {
      if (std::fabs(c) <= 1e-6 && box.hi[k] - box.lo[k] > 1e-9 && (o < box.lo[k] || o > box.hi[k]))
        return 1;
      continue;
    }
    double a = (box.lo[k] - o) / c, b = (box.hi[k] - o) / c;
    if (a > b) std::swap(a, b);
    t1 = std::fmax(t1, a);
    t2 = std::fmin(t2, b);
  }
  if (t1 > t2 || t1 <= -1e30 || t2 >= 1e30) return 1;
  const Point3 d{q.x - p.x, q.y - p.y, q.z - p.z};
  const Point3 s = p;
  p = Point3{s.x + t1 * d.x, s.y + t1 * d.y, s.z + t1 * d.z};
  q = Point3{s.x + t2 * d.x, s.y + t2 * d.y, s.z + t2 * d.z};
  return 0;
}

int tek_cmd_qvahlpln() {
  Run run{tek_construction_clip_box(), L"", nullptr};
  run.xdata = acutBuildList(-3, 1001, TEK_APP_CONSTRUCTION_LINE, 1000, TEK_CONSTRUCTION_LINE_MARK, 0);
  zv_regapp(TEK_APP_CONSTRUCTION_LINE);
  tek_layer_for_command(run.layer, L"Hulplijnen");

  acedMenuCmd(L"S=ARVM.QVAHLPLN");
  const std::wstring keywords = tek_text(kMsg, 48);
  wchar_t kw[ZV_KEYWORD_LEN] = L"";
  Point3 p1{0, 0, 0};
  int rc = zv_getpoint(nullptr, tek_text(kMsg, 47).c_str(), &p1, 0, keywords.c_str(), kw);
  acedMenuCmd(L"S=");
  if (rc == RTNORM) {
    Point3 p2{0, 0, 0};
    if (zv_getpoint(&p1, tek_text(kMsg, 50).c_str(), &p2, 0, nullptr, nullptr) == RTNORM) {
      zv_osmode_save_off();
      zv_trans_point(p1, 0, 1);
      zv_trans_point(p2, 0, 1);
      make_construction_line(run, p1, p2);
      zv_osmode_restore();
    }
  } else if (rc == RTKWORD) {
    const int choice = tek_initial_position(tek_text(kMsg, 49).c_str(), kw);
    if (choice == 0) {
      zv_osmode_save_off();
      along_object(run);
      zv_osmode_restore();
    } else if (choice == 1) {
      parallel_at_distance(run);
    }
  }
  acutRelRb(run.xdata);
  acedRetVoid();
  return 0;
}
