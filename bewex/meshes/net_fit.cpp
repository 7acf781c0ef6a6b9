// Shrink fit, exact cut, diagonal corners and the whole-piece test of nets
// in a field contour; see net_fit.h.
#include "meshes/net_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "meshes/net_symbol.h"
#include "zv_geom.h"
#include "zv_polygon.h"

namespace {

const double kPi = ZV_PI;
const double kTol = 0.05;  // points closer than this are one point

using Points = std::vector<Point3>;

int32_t where(const Points& contour, const Point3& p) {
  return zv_point_in_pointlist(contour.data(), static_cast<int32_t>(contour.size()), p, 0, kTol);
}

// Extents of points: min x, min y, max x, max y.
void extents(const Point3* p, int32_t n, double box[4]) {
  box[0] = box[2] = p[0].x;
  box[1] = box[3] = p[0].y;
  for (int32_t i = 1; i < n; ++i) {
    box[0] = std::fmin(box[0], p[i].x), box[2] = std::fmax(box[2], p[i].x);
    box[1] = std::fmin(box[1], p[i].y), box[3] = std::fmax(box[3], p[i].y);
  }
}

// The inset of one ray from `from` to `to`: the distance from `to` back to
// the crossing with the contour farthest from `from`; -1 without crossing.
double ray_inset(const Points& contour, const Point3& from, const Point3& to) {
  double farthest = -1.0, inset = -1.0;
  for (size_t i = 0; i + 1 < contour.size(); ++i) {
    Point3 x;
    if (zv_inters_lines(from, to, contour[i], contour[i + 1], 1, x) != 0) continue;
    const double d = zv_distance(from, x);
    if (d > farthest) farthest = d, inset = zv_distance(to, x);
  }
  return inset;
}

// The rectangle of the shrink fit and its corner answers.
struct Rect {
  Point3 c[4];  // lower left, lower right, upper right, upper left
  int32_t in[4];
  bool out(int k) const { return in[k] == ZV_OUTSIDE; }
};

// The smallest inset of a side's five rays (side 0 right, 1 top, 2 left,
// 3 bottom); -1 when none crosses the contour.
double side_inset(const Points& contour, const Rect& r, int side) {
  const double w = r.c[1].x - r.c[0].x, h = r.c[2].y - r.c[1].y;
  double best = -1.0;
  for (int k = 0; k <= 4; ++k) {
    Point3 from, to;
    if (side == 0 || side == 2) {
      const double y = r.c[0].y + k * h / 4;
      from = {side == 0 ? r.c[0].x : r.c[1].x, y, 0};
      to = {side == 0 ? r.c[1].x : r.c[0].x, y, 0};
    } else {
      const double x = r.c[0].x + k * w / 4;
      from = {x, side == 1 ? r.c[0].y : r.c[3].y, 0};
      to = {x, side == 1 ? r.c[3].y : r.c[0].y, 0};
    }
    const double d = ray_inset(contour, from, to);
    if (d >= 0 && (best < 0 || d < best)) best = d;
  }
  return best;
}

// One traced edge of the exact cut.
struct Edge {
  int kind;  // 0 net outline, 1 contour
  Point3 a, b, mid;
  bool used;
};

// Inserts the crossing points into the polygon's edges: points[e] lists the
// points on edge e (from vertex e to e + 1), inserted in order along it.
Points with_crossings(const Points& poly, std::vector<Points>& on) {
  Points out;
  for (size_t e = 0; e + 1 < poly.size(); ++e) {
    out.push_back(poly[e]);
    Points& pts = on[e];
    std::sort(pts.begin(), pts.end(), [&](const Point3& p, const Point3& q) {
      return zv_distance(poly[e], p) < zv_distance(poly[e], q);
    });
    for (const Point3& p : pts)
      if (!zv_points_equal(out.back(), p, kTol)) out.push_back(p);
  }
  if (!poly.empty()) out.push_back(poly.back());
  return out;
}

// Adds x to the list of edge e unless it lies at one of the edge's ends or
// is there already.
void note_crossing(std::vector<Points>& on, size_t e, const Point3& a, const Point3& b,
                   const Point3& x) {
  if (zv_points_equal(x, a, kTol) || zv_points_equal(x, b, kTol)) return;
  for (const Point3& p : on[e])
    if (zv_points_equal(p, x, kTol)) return;
  on[e].push_back(x);
}

double reduce(double a) {
  a = std::fmod(a, 2 * kPi);
  return a < 0 ? a + 2 * kPi : a;
}

double signed_area(const Points& p) {
  double s = 0.0;
  for (size_t i = 0; i + 1 < p.size(); ++i) s += p[i].x * p[i + 1].y - p[i + 1].x * p[i].y;
  return s / 2.0;
}

}  // namespace

void wap_net_polygons_free(NetPolygon* list, int32_t count) {
  for (int32_t i = 0; list && i < count; ++i) free(list[i].points);
  free(list);
}

int32_t wap_net_field_piece(const NetDefinition* net, Point3* position, double sizes[2],
                            const double* direction, const Point3* contour, int32_t contourCount) {
  // 1, 2. The frame: origin at the position, or at the net's far end after
  // a half turn.
  NetDrawSettings s;
  wap_net_draw_settings(net, &s);
  bool half = false;
  const double a = wap_net_readable_direction(*direction, s.t, &half);
  Point3 origin = *position;
  if (half) zv_polar(&origin, *direction, sizes[0]);
  Points c(contour, contour + contourCount);
  zv_rotate_points(c.data(), contourCount, origin, -a);
  for (Point3& p : c) p.x -= origin.x, p.y -= origin.y;
  // 3. The rectangle at the position code.
  const double X = sizes[0], Y = sizes[1];
  const double down = net->position == 0 ? Y : (net->position == 1 ? Y / 2 : 0.0);
  Rect r = {{{0, -down, 0}, {X, -down, 0}, {X, Y - down, 0}, {0, Y - down, 0}}, {0, 0, 0, 0}};
  int outside = 0;
  for (int k = 0; k < 4; ++k) outside += (r.in[k] = where(c, r.c[k])) == ZV_OUTSIDE;
  // 4. Wholly outside, or wholly in.
  if (outside == 4) return 1;
  if (outside == 0) return 0;
  // 5. Sides with both corners outside move in by their smallest inset.
  static const int kCorners[4][2] = {{1, 2}, {2, 3}, {3, 0}, {0, 1}};
  for (int pass = 0; pass < 5; ++pass) {
    bool moved = false;
    for (int side = 0; side < 4; ++side) {
      const int k0 = kCorners[side][0], k1 = kCorners[side][1];
      if (!(r.out(k0) && r.out(k1))) continue;
      const double d = side_inset(c, r, side);
      if (d < 0) return 1;
      moved = true;
      switch (side) {
        case 0:
          r.c[1].x -= d, r.c[2].x -= d;
          if (half) zv_polar(position, a + kPi, d);
          break;
        case 1:
          r.c[2].y -= d, r.c[3].y -= d;
          if (net->position == 0 || net->position == 1)
            zv_polar(position, a + 3 * kPi / 2, net->position == 0 ? d : d / 2);
          break;
        case 2:
          r.c[0].x += d, r.c[3].x += d;
          if (!half) zv_polar(position, a, d);
          break;
        default:
          r.c[0].y += d, r.c[1].y += d;
          if (net->position == 2 || net->position == 1)
            zv_polar(position, a + kPi / 2, net->position == 2 ? d : d / 2);
          break;
      }
      r.in[k0] = where(c, r.c[k0]);
      r.in[k1] = where(c, r.c[k1]);
    }
    sizes[0] = r.c[1].x - r.c[0].x;
    sizes[1] = r.c[2].y - r.c[1].y;
    if (!moved) break;
  }
  return 0;
}

int32_t wap_net_exact_segments(NetPolygon** list, int32_t* count, const Point3* contour,
                               int32_t contourCount) {
  // 1. Both sides get a vertex at every crossing.
  Points border(contour, contour + contourCount);
  std::vector<Points> onBorder(border.size());
  std::vector<Points> outlines;
  for (int32_t i = 0; i < *count; ++i) {
    const NetPolygon& o = (*list)[i];
    Points poly(o.points, o.points + o.count);
    std::vector<Points> onPoly(poly.size());
    for (size_t e = 0; e + 1 < poly.size(); ++e)
      for (size_t f = 0; f + 1 < border.size(); ++f) {
        Point3 x;
        if (zv_inters_lines(poly[e], poly[e + 1], border[f], border[f + 1], 1, x) != 0) continue;
        note_crossing(onPoly, e, poly[e], poly[e + 1], x);
        note_crossing(onBorder, f, border[f], border[f + 1], x);
      }
    outlines.push_back(with_crossings(poly, onPoly));
  }
  border = with_crossings(border, onBorder);
  wap_net_polygons_free(*list, *count);
  *list = nullptr;
  *count = 0;
  // 2. The edges: outlines first, then the contour.
  std::vector<Edge> edges;
  for (const Points& o : outlines)
    for (size_t e = 0; e + 1 < o.size(); ++e)
      edges.push_back({0, o[e], o[e + 1], {(o[e].x + o[e + 1].x) / 2, (o[e].y + o[e + 1].y) / 2, 0}, false});
  for (size_t e = 0; e + 1 < border.size(); ++e)
    edges.push_back({1, border[e], border[e + 1],
                     {(border[e].x + border[e + 1].x) / 2, (border[e].y + border[e + 1].y) / 2, 0}, false});
  // 3. Pieces traced with the sharpest left turn.
  std::vector<Points> pieces;
  for (;;) {
    size_t start = edges.size();
    for (size_t e = 0; e < edges.size() && start == edges.size(); ++e)
      if (edges[e].kind == 0 && !edges[e].used && where(border, edges[e].mid) != ZV_OUTSIDE) start = e;
    if (start == edges.size()) break;
    edges[start].used = true;
    Points path = {edges[start].a, edges[start].b};
    size_t last = start;
    bool closed = false;
    // A path can take each edge once, so it ends within edges.size() steps.
    for (size_t step = 0; step < edges.size() && !closed; ++step) {
      const Point3 p = path.back();
      const double e = zv_angle(path[path.size() - 2], p);
      size_t pick = edges.size();
      double best = 0.0;
      Point3 next{};
      for (size_t k = 0; k < edges.size(); ++k) {
        if (edges[k].used || k == last) continue;
        Point3 q;
        if (zv_points_equal(edges[k].a, p, kTol)) q = edges[k].b;
        else if (zv_points_equal(edges[k].b, p, kTol)) q = edges[k].a;
        else continue;
        const double o = zv_angle(p, q);
        if (o == ZV_NO_ANGLE || e == ZV_NO_ANGLE) continue;
        const double turn = reduce(kPi - reduce(o - e));
        if (turn > 1e-6 && (pick == edges.size() || turn < best)) pick = k, best = turn, next = q;
      }
      if (pick == edges.size()) break;
      edges[pick].used = true;
      last = pick;
      path.push_back(next);
      closed = zv_points_equal(next, path[0], kTol) != 0;
    }
    if (!closed || path.size() < 4) continue;
    bool inside = true;
    for (const Point3& p : path) inside = inside && where(border, p) != ZV_OUTSIDE;
    if (inside && std::fabs(signed_area(path)) > 1e-6) pieces.push_back(path);
  }
  // 4. The pieces handed out.
  if (pieces.empty()) return 1;
  *list = static_cast<NetPolygon*>(calloc(pieces.size(), sizeof(NetPolygon)));
  if (!*list) return 1;
  for (const Points& p : pieces) {
    Point3* pts = static_cast<Point3*>(malloc(p.size() * sizeof(Point3)));
    if (!pts) continue;
    std::memcpy(pts, p.data(), p.size() * sizeof(Point3));
    (*list)[(*count)++] = {pts, static_cast<int32_t>(p.size())};
  }
  return 1;
}

int32_t wap_net_exact_outline(const Point3* piece, int32_t count, Point3 corners[2],
                              double direction) {
  Points p(piece, piece + count);
  const Point3 centre = p[0];
  zv_rotate_points(p.data(), count, centre, -direction);
  double box[4];
  extents(p.data(), count, box);
  const Point3 low = {box[0], box[1], 0}, high = {box[2], box[3], 0};
  int32_t il = 0, ih = 0;
  for (int32_t i = 1; i < count; ++i) {
    if (zv_distance(p[i], low) < zv_distance(p[il], low)) il = i;
    if (zv_distance(p[i], high) < zv_distance(p[ih], high)) ih = i;
  }
  corners[0] = p[il];
  corners[1] = p[ih];
  zv_rotate_points(corners, 2, centre, direction);
  return 1;
}

int32_t wap_net_piece_is_whole(const NetDefinition* net, const NetPolygon* piece,
                               double direction) {
  if (piece->count < 6 || piece->count > 7) return 0;
  Points p(piece->points, piece->points + piece->count);
  zv_rotate_points(p.data(), piece->count, p[0], -direction);
  double box[4];
  extents(p.data(), piece->count, box);
  const double W = box[2] - box[0], H = box[3] - box[1];
  int i, j;
  if (std::fabs(W - net->Lengte) <= 1e-6 && std::fabs(H - net->Breedte) <= 1e-6) i = 2, j = 5;
  else if (std::fabs(W - net->Breedte) <= 1e-6 && std::fabs(H - net->Lengte) <= 1e-6) i = 1, j = 4;
  else return 0;
  const Point3* q = piece->points;
  return std::fabs(zv_distance(q[0], q[3]) - zv_distance(q[i], q[j])) <= 0.1 ? 1 : 0;
}
