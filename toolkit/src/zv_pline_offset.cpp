// Offsets of polylines and point lists: each segment is moved square to
// itself by the distance, and the moved segments are joined into one
// outline (zv_offset_join), meeting where their lines cross.
//
// Callers: the beam, mesh and roll-mat commands offset outlines by covers
// and widths; the drafting module offsets beam outlines and draws them.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_pline.h"

namespace {

bool same(const Point3& a, const Point3& b) { return zv_points_equal(a, b, 0.05) == 1; }

// A C-heap copy of the points; null for none.
Point3* to_heap(const std::vector<Point3>& pts) {
  if (pts.empty()) return nullptr;
  Point3* arr = static_cast<Point3*>(std::malloc(pts.size() * sizeof(Point3)));
  if (arr) std::memcpy(arr, pts.data(), pts.size() * sizeof(Point3));
  return arr;
}

// True when x lies on the line through the last two points of r.
bool collinear_tail(const std::vector<Point3>& r, const Point3& x) {
  return r.size() >= 2 && zv_lines_parallel(r[r.size() - 2], r.back(), r.back(), x);
}

// Appends x, or lets it replace the last point when it runs on in line.
void put(std::vector<Point3>& r, const Point3& x) {
  if (collinear_tail(r, x)) r.back() = x;
  else r.push_back(x);
}

// The offset direction of a segment of angle a.
double side_angle(double a, int32_t side) {
  double d = side == ZV_LEFT ? a + ZV_PI / 2 : a - ZV_PI / 2;
  if (d > 2 * ZV_PI) d -= 2 * ZV_PI;
  if (d < 0) d += 2 * ZV_PI;
  return d;
}

}  // namespace

int32_t zv_offset_join(Point3** points, int32_t* count, int32_t closed) {
  if (!points || !count) return 1;
  Point3* in = *points;
  int32_t nsegs = in ? *count / 2 : 0;
  std::vector<Point3> r;
  if (nsegs > 0) {
    if (!closed) r.push_back(in[0]);
    for (int32_t k = closed ? 0 : 1; k < nsegs; ++k) {
      int32_t pk = k == 0 ? nsegs - 1 : k - 1;
      const Point3 &a = in[2 * pk], &b = in[2 * pk + 1];
      const Point3 &c = in[2 * k], &d = in[2 * k + 1];
      if (same(a, b)) {
        if (r.size() >= 2) put(r, b);
      } else if (same(c, d)) {
        // A segment without length joins nothing.
      } else if (!zv_lines_parallel(a, b, c, d)) {
        Point3 x;
        zv_inters_lines(a, b, c, d, 0, x);
        put(r, x);
      } else if (same(b, c)) {
        put(r, b);
      } else {
        put(r, b);
        r.push_back(c);
      }
    }
    if (closed && !r.empty()) {
      if (!same(r.back(), r.front())) put(r, r.front());
      if (r.size() > 2 &&
          zv_lines_parallel(r[r.size() - 2], r.back(), r[0], r[1])) {
        r[0] = r[r.size() - 2];
        r.pop_back();
      }
    } else if (!closed) {
      put(r, in[*count - 1]);
    }
  }
  std::free(in);
  *points = nullptr;
  *count = 0;
  if (r.size() < 2) return 1;
  *points = to_heap(r);
  *count = static_cast<int32_t>(r.size());
  return *points ? 0 : 1;
}

int32_t zv_pline_offset(const EntityName* ent, double distance, int32_t side, Point3** points,
                        int32_t* count, int32_t flags) {
  Point3* in = nullptr;
  int32_t n = 0;
  bool closed = false;
  bool closed_by_flag = false;
  if (flags & ZV_OFFSET_POINTS) {
    if (!points || !count) return -1;
    in = *points;
    n = *count;
    // The list is taken over from here on.
    *points = nullptr;
    *count = 0;
    if (!in || n <= 1) { std::free(in); return -1; }
    if (same(in[n - 1], in[0])) {
      closed = true;
    } else if (flags & ZV_OFFSET_CLOSE) {
      Point3* grown = static_cast<Point3*>(std::realloc(in, (n + 1) * sizeof(Point3)));
      if (!grown) { std::free(in); return ZV_ERROR; }
      in = grown;
      in[n++] = in[0];
      closed = true;
    }
  } else {
    // Every failure below hands out null and 0.
    if ((flags & ZV_OFFSET_RETURN) && points && count) { *points = nullptr; *count = 0; }
    if (!ent) return -2;
    int32_t pf = zv_pline_flags(*ent);
    if (pf < 0 || pf > 9) return -2;
    n = ZV_VERTEX_Z;
    int32_t rc = zv_pline_vertices(*ent, &in, &n);
    if (rc != 0) { std::free(in); return rc; }
    closed = closed_by_flag = (pf & 1) != 0;
  }

  int32_t first_apart = -1;
  for (int32_t i = 1; i < n && first_apart < 0; ++i)
    if (zv_angle(in[0], in[i]) >= 0) first_apart = i;
  if (first_apart < 0) { std::free(in); return -3; }

  std::vector<Point3> segs;
  auto offset_segment = [&](const Point3& s, const Point3& e) {
    double a = zv_angle(s, e);
    if (a < 0) return;
    double d = side_angle(a, side);
    Point3 s2, e2;
    zv_polar(s, d, distance, s2);
    zv_polar(e, d, distance, e2);
    segs.push_back(s2);
    segs.push_back(e2);
  };
  for (int32_t i = 0; i + 1 < n; ++i) offset_segment(in[i], in[i + 1]);
  bool ends_meet = same(in[n - 1], in[0]);
  if (closed && !ends_meet) offset_segment(in[n - 1], in[0]);

  Point3* res = to_heap(segs);
  int32_t nres = static_cast<int32_t>(segs.size());
  if (nres > 3) {
    int32_t rc = zv_offset_join(&res, &nres, closed || ends_meet ? 1 : 0);
    if (rc != 0) { std::free(in); return rc; }
    // A closing repeat the outline did not have is dropped again.
    if (closed_by_flag && !ends_meet && nres > 1) --nres;
  }
  std::free(in);

  int32_t result = 0;
  if (flags & ZV_OFFSET_DRAW) {
    // The offset points carry heights; a drawn 2D polyline reads the third
    // value as a bulge, and offset segments are straight.
    std::vector<Point3> flat(res, res + nres);
    for (Point3& p : flat) p.z = 0;
    if (zv_entmake_pline(flat.data(), nres, nullptr, nullptr, closed ? 1 : 0, 0) != 0)
      result = ZV_ERROR;
  }
  if ((flags & ZV_OFFSET_RETURN) && points && count) {
    *points = res;
    *count = nres;
  } else {
    std::free(res);
  }
  return result;
}
