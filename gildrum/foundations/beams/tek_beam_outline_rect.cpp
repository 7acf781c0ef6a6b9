// The beam outline editor's rectangle change (a notch where the rectangle's
// base corner lies inside the outline, an extension where it lies outside)
// and its dimensions on the four sides. See tek_beam_outline.h.
//
// The rectangle is given in a UCS moved to a reference point and then to a
// base point beside it; the UCS is set back however the operation ends.
#include <algorithm>
#include <cmath>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "core/tek_config.h"
#include "core/tek_dimstyles.h"
#include "core/tek_layers.h"
#include "foundations/beams/tek_beam_outline.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_pline.h"
#include "zv_polygon.h"
#include "zv_savevars.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

constexpr int kMsg = TEK_BEAM_OUTLINE_MSG;

std::wstring text(int n) { return tek_beam_text(n); }

// The crossing of the segment a-b with the closed outline's first edge
// that it meets (edges j to j + 1, then the closing edge): true with the
// point and the edge's index.
bool first_crossing(const std::vector<Point3>& v, const Point3& a, const Point3& b, Point3* x, size_t* edge) {
  const size_t n = v.size();
  for (size_t j = 0; j < n; ++j) {
    Point3 p;
    // The edges are tried in order from edge 0, with the closing edge last, and the first one the
    // segment meets is returned even if it meets more.
    if (zv_inters_lines(v[j], v[(j + 1) % n], a, b, 1, p) == 0) {
      *x = p;
      *edge = j;
      return true;
    }
  }
  return false;
}

}  // namespace

void tek_points_rotate(Point3* points, int n, int s) {
  if (n < 1) return;
  while (s > n) s -= n;
  if (s < 1 || s == n) return;
  std::vector<Point3> copy(points, points + n);
  for (int i = 0; i < n; ++i) points[(i + s) % n] = copy[size_t(i)];
}

int tek_beam_rectangle_outline(const std::vector<Point3>& vertices, const Point3 r[4], int e,
                               std::vector<Point3>* out) {
  std::vector<Point3> v = vertices;
  const size_t n = v.size();
  if (n < 3) return 1;
  // Start at the vertex farthest from the rectangle, so the part cut away
  // never wraps round the first vertex.
  const Point3 c = {(r[0].x + r[1].x) / 2, (r[0].y + r[3].y) / 2, 0};
  size_t far = 0;
  for (size_t i = 1; i < n; ++i)
    if (zv_distance(v[i], c) > zv_distance(v[far], c)) far = i;
  // Rotating by (n - far) mod n brings vertex far to index 0. With n=6 and far=4 the shift is 2,
  // and (4+2) mod 6 is 0.
  tek_points_rotate(v.data(), int(n), int((n - far) % n));
  Point3 x1, x2;
  size_t j1 = 0, j2 = 0;
  // x1 is where rectangle side e to e+1 crosses the outline, and x2 is where side 0 to 3 crosses
  // it. The corners 0..e lie between these two crossings. If either crossing is missing, the
  // result is 1.
  if (!first_crossing(v, r[e], r[(e + 1) % 4], &x1, &j1) || !first_crossing(v, r[0], r[3], &x2, &j2)) return 1;
  std::vector<Point3> run(r, r + e + 1);
  // The two crossings are put in outline order. On one shared edge, the one nearer that edge's
  // start vertex comes first; otherwise the lower edge index comes first.
  bool same = j1 == j2;
  if (same) {
    if (zv_distance(v[j1], x2) < zv_distance(v[j1], x1)) std::swap(x1, x2);
  } else if (j2 < j1) {
    std::swap(x1, x2);
    std::swap(j1, j2);
  }
  // The run of corners is reversed when x1 lies nearer corner e, so the run starts next to x1.
  if (zv_distance(r[0], x1) > zv_distance(r[e], x1)) std::reverse(run.begin(), run.end());
  out->clear();
  // The new list is the outline up to the start of edge j1, then x1, the corners, x2, and then the
  // rest of the outline.
  out->insert(out->end(), v.begin(), v.begin() + long(j1) + 1);
  out->push_back(x1);
  out->insert(out->end(), run.begin(), run.end());
  out->push_back(x2);
  out->insert(out->end(), v.begin() + long(same ? j1 + 1 : j2), v.end());
  // A vertex in line with both neighbours takes the nearer one's place;
  // the clean-up then drops the pair.
  std::vector<Point3>& w = *out;
  const size_t m = w.size();
  for (size_t i = 0; i < m; ++i) {
    const Point3& prev = w[(i + m - 1) % m];
    const Point3& next = w[(i + 1) % m];
    // Example: with prev (0,0), w (50,0) and next (80,0), w takes the place of next, because 30 is
    // less than 50.
    if (zv_lines_parallel(prev, w[i], w[i], next))
      w[i] = zv_distance(w[i], prev) <= zv_distance(w[i], next) ? prev : next;
  }
  return 0;
}

int tek_beam_outline_rectangle(EntityName& beam) {
  int32_t osmode = 0;
  zv_get_var(L"OSMODE", ZV_T_SHORT, &osmode);
  // The object snap mode is changed for the reference pick only and is restored whatever the
  // answer.
  int32_t snap = 33;
  zv_set_var(L"OSMODE", ZV_T_SHORT, &snap);
  Point3 ref;
  const std::wstring p19 = text(19), p20 = text(20), p21 = text(21);
  int rc = zv_getpoint(nullptr, p19.c_str(), &ref, 0, nullptr, nullptr);
  zv_set_var(L"OSMODE", ZV_T_SHORT, &osmode);
  if (rc != RTNORM) return 1;
  int moves = 0;
  // Each origin move is counted, so set_back issues exactly that many "previous UCS" steps. Every
  // return after the first move calls it.
  auto move_origin = [&](const Point3& p) {
    ZvUcsFollowOff follow;
    zv_osmode_save_off();
    acedCommandS(RTSTR, L"_.UCS", RTSTR, L"_OR", RT3DPOINT, &p.x, RTNONE);
    zv_osmode_restore();
    ++moves;
  };
  auto set_back = [&]() {
    ZvUcsFollowOff follow;
    zv_osmode_save_off();
    for (; moves > 0; --moves) acedCommandS(RTSTR, L"_.UCS", RTSTR, L"_P", RTNONE);
    zv_osmode_restore();
  };
  move_origin(ref);
  const Point3 origin = {0, 0, 0};
  Point3 base;
  rc = zv_getpoint(&origin, p20.c_str(), &base, 0, nullptr, nullptr);
  // Enter takes the reference point itself as the base point.
  if (rc == RTNONE) base = origin;
  else if (rc != RTNORM) {
    set_back();
    return 1;
  }
  move_origin(base);
  Point3 corner;
  if (acedGetCorner(origin.ads(), p21.c_str(), corner.ads()) != RTNORM) {
    set_back();
    return 1;
  }
  // A rectangle with zero width or height is refused.
  if (std::fabs(corner.x) <= 1e-6 || std::fabs(corner.y) <= 1e-6) {
    tek_beam_box(22, ZV_T_NONE, nullptr, 23);
    set_back();
    return 1;
  }
  Point3 r[4] = {{0, 0, 0}, {corner.x, 0, 0}, {corner.x, corner.y, 0}, {0, corner.y, 0}};
  int cls[4];
  // Each corner is classed against the outline with a tolerance of 0.05.
  for (int i = 0; i < 4; ++i) cls[i] = zv_point_in_pline(beam, r[i], 1, 0.05);
  int ref_class = cls[0];
  // When the base corner lies on the outline, the class of corner 2, 1 or 3 (in that order) is
  // used instead, and the corners are shifted by two places.
  if (ref_class == ZV_ON_BOUNDARY) {
    for (int i : {2, 1, 3})
      if (cls[i] != ZV_ON_BOUNDARY) {
        ref_class = cls[i];
        break;
      }
    // If all four corners lie on the outline, the call returns 1 without a message.
    if (ref_class == ZV_ON_BOUNDARY) {
      set_back();
      return 1;
    }
    const Point3 rr[4] = {r[2], r[3], r[0], r[1]};
    const int cc[4] = {cls[2], cls[3], cls[0], cls[1]};
    for (int i = 0; i < 4; ++i) r[i] = rr[i], cls[i] = cc[i];
  }
  // The run of the reference class round the first corner that has it.
  int first = 0;
  while (cls[first] != ref_class) ++first;
  int start = first, len = 1;
  while (len < 4 && cls[(start + 3) % 4] == ref_class) start = (start + 3) % 4, ++len;
  while (len < 4 && cls[(start + len) % 4] == ref_class) ++len;
  // If all four corners share one class, the rectangle cannot cross the outline.
  if (len == 4) {
    tek_beam_box(30, ZV_T_NONE, nullptr, 31);
    set_back();
    return 1;
  }
  // The corners are rotated so the run starts at corner 0. With start 3 the shift is 1 and e
  // becomes len-1.
  tek_points_rotate(r, 4, (4 - start) % 4);
  const int e = len - 1;
  // The corners are taken from the UCS into the outline's coordinates, to match tek_beam_vertices.
  for (Point3& p : r) zv_trans_point(p, 0, 1);
  std::vector<Point3> out;
  if (tek_beam_rectangle_outline(tek_beam_vertices(beam), r, e, &out) != 0) {
    tek_beam_box(30, ZV_T_NONE, nullptr, 31);
    set_back();
    return 1;
  }
  // set_back runs after the rebuild whether or not it succeeded.
  const int made = tek_beam_outline_remake(beam, out, nullptr);
  set_back();
  return made;
}

std::vector<Point3> tek_beam_side_points(const std::vector<Point3>& v, int side) {
  // The coordinate along the side, growing in the walking direction.
  auto along = [side](const Point3& p) {
    switch (side) {
      case 0: return p.x;
      case 1: return p.y;
      case 2: return -p.x;
      default: return -p.y;
    }
  };
  std::vector<Point3> pts;
  if (v.empty()) return pts;
  // far is the largest value along the side. Going forward from v[0], each vertex that advances is
  // kept, and the walk stops at the first vertex that reaches far.
  double far = -1e300;
  for (const Point3& p : v) far = std::fmax(far, along(p));
  pts.push_back(v[0]);
  for (size_t i = 1; i < v.size(); ++i) {
    if (std::fabs(along(v[i]) - far) <= 1e-6) {
      pts.push_back(v[i]);
      break;
    }
    if (along(v[i]) > along(pts.back())) pts.push_back(v[i]);
  }
  // Going backwards from the last vertex, each vertex lower than all seen so far is put in front.
  // For side 0 of (0,0),(100,0),(100,50),(0,50), this gives {(0,0),(100,0)}.
  double back = along(v[0]);
  for (size_t i = v.size() - 1; i > 0; --i) {
    if (along(v[i]) < back) {
      back = along(v[i]);
      pts.insert(pts.begin(), v[i]);
    }
  }
  return pts;
}

int tek_beam_outline_dimension(EntityName& beam) {
  double dist = 500.0;
  zv_get_ini(tek_cfg_user_ini(), L"Lijnen", L"BalktekMaatAfstand", ZV_T_REAL, &dist);
  const std::wstring format = text(43);
  const ArvFmtArg arg = ArvFmtArg::ofDouble(dist);
  const std::wstring prompt = arv_format_checked(format.c_str(), &arg, 1);
  if (zv_getdist_checked(nullptr, prompt.c_str(), &dist, nullptr, ZV_RULE_POSITIVE, 1) != RTNORM) return 1;
  double dimscale = 1.0;
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &dimscale);
  // A DIMSCALE of zero or below counts as 1. Example: a distance of 500 with DIMSCALE 20 places
  // the chain 10000 away.
  if (dimscale <= 0) dimscale = 1.0;
  const double d = dist * dimscale;
  wchar_t clayer[TEK_LAYER_LEN] = L"", layer[TEK_LAYER_LEN];
  zv_get_var(L"CLAYER", ZV_T_STRING, clayer);
  tek_layer_for_command(layer, L"BalktekMaatlijnen");
  // The layer is made current by the LAYER command only when it is named and is not "<CURRENT>".
  if (layer[0] && _wcsicmp(layer, L"<CURRENT>") != 0)
    acedCommandS(RTSTR, L"_.LAYER", RTSTR, L"_M", RTSTR, layer, RTSTR, L"", RTNONE);
  for (int side = 0; side < 4; ++side) {
    zv_pline_start_corner(beam, PT_BOTTOM_LEFT + side);
    std::vector<Point3> v = tek_beam_vertices(beam);
    // A failed read skips the remaining sides, but the corner and layer are still set back.
    if (v.empty()) break;
    zv_trans_points(v.data(), v.data(), static_cast<int32_t>(v.size()), 1, 0);
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (Point3& p : v) {
      // Rounding to 3 decimals makes the bounding box and the chain points agree.
      zv_round_point(p, 3);
      x0 = std::fmin(x0, p.x), y0 = std::fmin(y0, p.y);
      x1 = std::fmax(x1, p.x), y1 = std::fmax(y1, p.y);
    }
    std::vector<Point3> pts = tek_beam_side_points(v, side);
    Point3 at;
    double angle = 0;
    switch (side) {
      // Each chain is set off by d outside the bounding box: below, to the right, above and to the
      // left. The right and left chains are turned 90 degrees.
      case 0: at = {x0, y0 - d, 0}; break;
      case 1: at = {x1 + d, y1, 0}, angle = M_PI / 2; break;
      case 2: at = {x1, y1 + d, 0}; break;
      default: at = {x0 - d, y0, 0}, angle = M_PI / 2; break;
    }
    tek_dim_chain_draw(at, angle, pts.data(), static_cast<int32_t>(pts.size()), 0, 1);
  }
  zv_pline_start_corner(beam, PT_BOTTOM_LEFT);
  zv_layer_set_current(clayer, 0, nullptr, 0);
  return 0;
}
