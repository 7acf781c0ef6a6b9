// Polygon tests and measures: side of a line, point in polygon (crossing
// count on coordinates, band and ray test on point lists, both on polyline
// entities), perimeter, area and the area, length and centroid of a
// polyline entity.
//
// The point-list test first looks for the point on the boundary (at a
// vertex within the caller's tolerance, or within a fixed band of 0.5
// drawing units of an edge, which is what a user picking an outline on
// screen means by "on it"), then casts a ray from outside the polygon's
// box to the point and counts crossings; a ray that grazes a vertex or
// runs along an edge is cast again from elsewhere.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "arx/dbads.h"
#include "zv_geom.h"
#include "zv_pline.h"
#include "zv_pline_util.h"
#include "zv_polygon.h"
#include "zv_values.h"

namespace {

// The points without a last one that repeats the first within 0.05.
std::vector<Point3> without_repeat(const Point3* points, int32_t count) {
  std::vector<Point3> v(points, points + count);
  if (v.size() > 1 && zv_points_equal(v.back(), v.front(), 0.05)) v.pop_back();
  return v;
}

bool strictly_between(double v, double a, double b) {
  return (v > a && v < b) || (v > b && v < a);
}

// True when p lies within the 0.5 band of the edge a-b.
bool in_edge_band(const Point3& a, const Point3& b, const Point3& p) {
  const double band = 0.5;
  if ((std::fabs(p.x - a.x) <= band && std::fabs(p.y - a.y) <= band) ||
      (std::fabs(p.x - b.x) <= band && std::fabs(p.y - b.y) <= band))
    return true;
  if (std::fabs(a.x - b.x) <= band)
    return std::fabs(p.x - a.x) <= band && strictly_between(p.y, a.y, b.y);
  if (std::fabs(a.y - b.y) <= band)
    return std::fabs(p.y - a.y) <= band && strictly_between(p.x, a.x, b.x);
  double yc = a.y + (b.y - a.y) / (b.x - a.x) * (p.x - a.x);
  return std::fabs(yc - p.y) <= band && strictly_between(p.x, a.x, b.x);
}

// One ray from f to p: the crossing count, or -1 when the ray grazes a
// vertex or runs parallel to an edge.
int32_t ray_crossings(const std::vector<Point3>& poly, const Point3& f, const Point3& p,
                      double tol) {
  int32_t n = static_cast<int32_t>(poly.size());
  for (int32_t i = 0; i < n; ++i) {
    const Point3& a = poly[i == 0 ? n - 1 : i - 1];
    const Point3& b = poly[i];
    // An edge without length (the closing edge of a repeated end vertex,
    // a doubled vertex) has no direction to be parallel to.
    if (zv_points_equal(a, b, tol)) continue;
    if (zv_lines_parallel(a, b, f, p)) return -1;
  }
  Point3 line[2] = {f, p};
  Point3* hits = nullptr;
  int32_t nh = 0;
  zv_points_inters_line(poly.data(), n, line, 1, &hits, &nh);
  int32_t count = 0;
  for (int32_t h = 0; h < nh && count >= 0; ++h) {
    for (const Point3& v : poly)
      if (zv_points_equal(v, hits[h], tol)) { count = -1; break; }
    if (count >= 0 && zv_distance(hits[h], p) > tol) ++count;
  }
  std::free(hits);
  return count;
}

}  // namespace

int32_t zv_point_side(const Point3* line, const Point3& p) {
  double a = zv_angle(line[0], p) - zv_angle(line[0], line[1]);
  if (a < 0) a += 2 * ZV_PI;
  if (a > 0 && a < ZV_PI && std::fabs(a) >= 1e-6 && std::fabs(a - ZV_PI) >= 1e-6)
    return ZV_SIDE_LEFT;
  if (std::fabs(a) < 1e-6 || std::fabs(a - ZV_PI) < 1e-6) return ZV_SIDE_ON;
  return ZV_SIDE_RIGHT;
}

int32_t zv_point_in_coords(const double* coords, int32_t stride, int32_t n, double px, double py,
                           double tol) {
  if (!coords || n < 1) return ZV_OUTSIDE;
  if (stride <= 2) stride = 2;
  int32_t crossings = 0;
  for (int32_t i = 0; i < n; ++i) {
    const double* r0 = coords + static_cast<size_t>(i) * stride;
    const double* r1 = coords + static_cast<size_t>((i + 1) % n) * stride;
    double x0 = r0[0], y0 = r0[1], x1 = r1[0], y1 = r1[1];
    if (std::fabs(py - y0) > tol && std::fabs(y0 - y1) >= tol) {
      bool crosses = std::fabs(py - y1) < tol || (py - y1) * (py - y0) <= -tol;
      if (crosses) {
        double xc = std::fabs(y1 - y0) < tol ? x1 : x0 + (x1 - x0) * (py - y0) / (y1 - y0);
        if (std::fabs(xc - px) < tol) return ZV_ON_BOUNDARY;
        if (px > xc) ++crossings;
      } else if (std::fabs(px - x1) <= tol && std::fabs(py - y1) <= tol) {
        return ZV_ON_BOUNDARY;
      }
    } else if (std::fabs(y0 - y1) <= tol) {
      if (std::fabs(y0 - py) <= tol && px >= std::min(x0, x1) && px <= std::max(x0, x1))
        return ZV_ON_BOUNDARY;
    } else if (std::fabs(px - x0) <= tol) {
      return ZV_ON_BOUNDARY;
    }
  }
  return (crossings % 2) ? ZV_INSIDE : ZV_OUTSIDE;
}

int32_t zv_point_in_pointlist(const Point3* points, int32_t n, const Point3& p, int32_t cs,
                              double tol) {
  if (!points || n <= 0) return -1;
  std::vector<Point3> poly(points, points + n);
  if (cs == 1) zv_trans_points_inplace(poly.data(), n, 1, 0);
  for (Point3& v : poly) v.z = 0;
  Point3 q{p.x, p.y, 0};

  for (const Point3& v : poly)
    if (std::fabs(v.x - q.x) <= tol && std::fabs(v.y - q.y) <= tol) return ZV_ON_BOUNDARY;
  for (int32_t i = 0; i < n; ++i)
    if (in_edge_band(poly[i == 0 ? n - 1 : i - 1], poly[i], q)) return ZV_ON_BOUNDARY;

  Extents box;
  box.AddPoints(poly.data(), &n);
  if (q.x < box.minx || q.x > box.maxx || q.y < box.miny || q.y > box.maxy) return ZV_OUTSIDE;

  const Point3 start{box.minx - 100, box.miny - 100, 0};
  for (int series = 0; series < 2; ++series) {
    Point3 f = start;
    double step = series == 0 ? std::max(10.0, (box.maxy - box.miny) / 10)
                              : (box.maxx - box.minx) / 10;
    for (int tries = 0; tries < 11; ++tries) {
      if (series == 0) f.y += step;
      else f.x += step;
      int32_t crossings = ray_crossings(poly, f, q, tol);
      if (crossings >= 0) return (crossings % 2) ? ZV_INSIDE : ZV_OUTSIDE;
    }
  }
  return -1;
}

int32_t zv_point_in_pline(const EntityName& ent, const Point3& p, int32_t cs, double tol) {
  Point3* pts = nullptr;
  int32_t n = ZV_VERTEX_Z;
  int32_t rc = zv_pline_vertices(ent, &pts, &n);
  if (rc != 0) { std::free(pts); return rc; }
  if (!pts || n < 1) { std::free(pts); return -1; }
  int32_t res = zv_point_in_pointlist(pts, n, p, cs, tol);
  if (res != ZV_ON_BOUNDARY) {
    // The confirming test takes the outline in the same system as the
    // point, as the first one did.
    if (cs == 1) zv_trans_points_inplace(pts, n, 1, 0);
    res = zv_point_in_coords(&pts[0].x, 3, n, p.x, p.y + 2e-6, 1e-6);
  }
  std::free(pts);
  return res;
}

double zv_polygon_perimeter(const Point3* points, int32_t count) {
  if (!points || count < 1) return 0.0;
  std::vector<Point3> v = without_repeat(points, count);
  double sum = 0;
  for (size_t i = 0; i < v.size(); ++i) sum += zv_distance(v[i], v[(i + 1) % v.size()]);
  return sum;
}

double zv_polygon_area(const Point3* points, int32_t count, int32_t mode, double angle) {
  if (!points || count < 3) return -1.0;
  std::vector<Point3> v = without_repeat(points, count);
  if (mode == 2) {
    double sum = 0, last = 0;
    for (size_t i = 0; i < v.size(); ++i) {
      const Point3 &a = v[i], &b = v[(i + 1) % v.size()];
      double term = (b.x - a.x) * (a.y + b.y) / 2;
      if (std::fabs(term) <= 1e-6) continue;
      sum += term;
      last = sum;
      if (std::fabs(sum) <= 1e-6) sum = 0;
    }
    return std::fabs(last);
  }
  if (mode == 1) {
    angle = v.size() > 1 ? zv_angle(v[0], v[1]) : 0.0;
    if (angle == ZV_NO_ANGLE) angle = 0.0;
  }
  Point3 centre = v[0];
  zv_rotate_points(v.data(), static_cast<int32_t>(v.size()), centre, -angle);
  Extents box;
  int32_t n = static_cast<int32_t>(v.size());
  box.AddPoints(v.data(), &n);
  return std::fabs((box.maxx - box.minx) * (box.maxy - box.miny));
}

int32_t zv_pline_measure(const EntityName& ent, double* area, double* length, Point3* centroid) {
  wchar_t type[ZV_NAME_LEN];
  // An entity that cannot be read is no polyline either: nothing measured.
  if (!zv_pl::entity_type(ent, type)) return 1;
  if (std::wcscmp(type, L"POLYLINE") != 0 && std::wcscmp(type, L"LWPOLYLINE") != 0) return 1;
  int32_t flags = zv_pline_flags(ent);
  Point3* pts = nullptr;
  int32_t n = ZV_VERTEX_Z;
  int32_t rc = zv_pline_vertices(ent, &pts, &n);
  if (rc != 0) { std::free(pts); return rc; }
  std::vector<Point3> v(pts, pts + n);
  std::free(pts);
  bool closed = flags == 1;
  if (v.size() > 1 && zv_points_equal(v.back(), v.front(), 0.05)) {
    v.pop_back();
    closed = true;
  }
  double len = 0;
  for (size_t i = 0; i + 1 < v.size(); ++i) len += zv_distance(v[i], v[i + 1]);
  if (closed && v.size() > 1) len += zv_distance(v.back(), v.front());

  // Each edge adds the signed trapezoid down to the x axis, as a rectangle
  // and a triangle; their first moments are summed apart from the areas,
  // so the centroid is the total moment over the total area and does not
  // depend on a running sum that passes through zero on the way.
  double sum = 0, mx = 0, my = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const Point3 &a = v[i], &b = v[(i + 1) % v.size()];
    double dx = b.x - a.x, dy = b.y - a.y;
    double rect = a.y * dx, tri = dx * dy / 2;
    mx += rect * (a.x + dx / 2) + tri * (a.x + 2 * dx / 3);
    my += rect * (a.y / 2) + tri * (a.y + dy / 3);
    double term = rect + tri;
    if (std::fabs(term) > 1e-6) sum += term;
  }
  Point3 c{0, 0, 0};
  if (std::fabs(sum) > 1e-6) c = Point3{mx / sum, my / sum, 0};
  if (area) *area = std::fabs(sum);
  if (length) *length = len;
  if (centroid) *centroid = c;
  return 0;
}
