// Plane and space geometry on points (the pure arithmetic; the functions
// that ask the host for AUNITS, the UCS or a transform are in
// zv_geom_host.cpp). See zv_geom.h for the contracts.
#include "zv_geom.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kTwoPi = 2.0 * ZV_PI;
constexpr double kSamePoint = 0.05;   // coordinates closer than this coincide
constexpr double kParallel = 0.001;   // cross product below this: parallel
constexpr double kMinLength = 1e-6;   // shortest direction a frame accepts
constexpr double kMinProjection = 1e-8;

// The sort axes of zv_cmp_point_axes (process-wide, see the header).
int32_t g_sort_primary = 0;
int32_t g_sort_secondary = -1;

// Cross product of the XY directions of p1->p2 and p3->p4.
double cross_xy(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& p4) {
  return (p2.x - p1.x) * (p4.y - p3.y) - (p2.y - p1.y) * (p4.x - p3.x);
}

}  // namespace

double zv_distance(const Point3& a, const Point3& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double zv_angle(const Point3& a, const Point3& b, int32_t round) {
  if (std::fabs(b.x - a.x) <= kSamePoint && std::fabs(b.y - a.y) <= kSamePoint &&
      std::fabs(b.z - a.z) <= kSamePoint)
    return ZV_NO_ANGLE;
  double t = std::atan2(b.y - a.y, b.x - a.x);
  if (t < 0.0) t += kTwoPi;
  while (t >= kTwoPi) t -= kTwoPi;
  if (kTwoPi - t < 1e-4) t = 0.0;
  // Every flag from 1 to 8 means the same 8 decimals; callers pass 1.
  if (round >= 1 && round <= 8) t = zv_round(t, 8);
  return t;
}

void zv_polar(Point3* base, double angle, double dist, Point3* out) {
  const double x = base->x + std::cos(angle) * dist;
  const double y = base->y + std::sin(angle) * dist;
  Point3* target = out ? out : base;
  target->x = x;
  target->y = y;
  target->z = base->z;
}

void zv_polar(const Point3& base, double angle, double dist, Point3& out) {
  Point3 b = base;
  zv_polar(&b, angle, dist, &out);
}

void zv_polar_offset(Point3* base, double angle, double along, double across, Point3* out) {
  const double x = base->x + std::cos(angle) * along + std::cos(angle + ZV_PI / 2) * across;
  const double y = base->y + std::sin(angle) * along + std::sin(angle + ZV_PI / 2) * across;
  Point3* target = out ? out : base;
  target->x = x;
  target->y = y;
  target->z = base->z;
}

void zv_polar_offset(const Point3& base, double angle, double along, double across, Point3& out) {
  Point3 b = base;
  zv_polar_offset(&b, angle, along, across, &out);
}

void zv_point_offset(Point3& p, double angle, double along, double across) {
  zv_polar_offset(&p, angle, along, across, nullptr);
}

void zv_points_offset(Point3* pts, int32_t count, double angle, double along, double across) {
  for (int32_t i = 0; pts && i < count; ++i) zv_point_offset(pts[i], angle, along, across);
}

int32_t zv_rotate_points(Point3* pts, int32_t count, const Point3& centre, double angle) {
  const double cx = centre.x, cy = centre.y;  // copied: the centre may be one of the points
  const double c = std::cos(angle), s = std::sin(angle);
  for (int32_t i = 0; pts && i < count; ++i) zv_rotate_2d(pts[i].x, pts[i].y, cx, cy, c, s);
  return 0;
}

double zv_rad2deg(double rad) { return rad * 180.0 / ZV_PI; }
double zv_deg2rad(double deg) { return deg * ZV_PI / 180.0; }

double zv_round(double x, int32_t n) {
  const double scale = std::pow(10.0, n);
  const double s = x * scale;
  // Beyond 2^52 a double holds no fraction any more: nothing to round. This
  // also keeps huge coordinates (long segments tested at 5 decimals) exact
  // instead of wrapping through a 32-bit integer.
  if (!std::isfinite(s) || std::fabs(s) >= 4503599627370496.0 || scale == 0.0) return x;
  return std::floor(s + 0.5) / scale;
}

void zv_round_point(Point3& p, int32_t n) {
  p.x = zv_round(p.x, n);
  p.y = zv_round(p.y, n);
  p.z = zv_round(p.z, n);
}

double zv_fmod(double x, double y) {
  if (y == 0.0) return x;  // no whole number of y fits: the remainder is x
  return x - y * std::trunc(x / y);
}

double zv_point_line_distance(double* angle, const Point3& p, const Point3& a, const Point3& b) {
  double dir = zv_angle(a, b, 0);
  if (dir == ZV_NO_ANGLE) return -1.0;  // no line: no foot
  dir += ZV_PI / 2;
  if (dir >= 2 * ZV_PI) dir -= 2 * ZV_PI;
  Point3 q;
  zv_polar(p, dir, 500.0, q);
  Point3 foot;
  if (zv_inters_lines(a, b, p, q, 0, foot) != 0) return -1.0;
  if (angle) *angle = zv_angle(p, foot, 0);
  return zv_distance(p, foot);
}

int32_t zv_lines_parallel(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& p4) {
  return std::fabs(cross_xy(p1, p2, p3, p4)) < kParallel ? 1 : 0;
}

int32_t zv_inters_lines(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& p4,
                        int32_t segments, Point3& out) {
  const double den = cross_xy(p1, p2, p3, p4);
  if (std::fabs(den) < kParallel) return 1;
  const double d1x = p2.x - p1.x, d1y = p2.y - p1.y;
  const double d2x = p4.x - p3.x, d2y = p4.y - p3.y;
  const double ex = p3.x - p1.x, ey = p3.y - p1.y;
  const double t = (ex * d2y - ey * d2x) / den;
  const double s = (ex * d1y - ey * d1x) / den;
  // The point along p3->p4 at s. Computed directly rather than by angle and
  // distance, so a short second line (under 0.05, where zv_angle has no
  // angle) still gives the right point.
  out.x = p3.x + s * d2x;
  out.y = p3.y + s * d2y;
  out.z = p3.z;
  if (!segments) return 0;
  if (s < -0.0001 || s > 1.0001 || t < -0.0001 || t > 1.0001) return 1;
  return 0;
}

int32_t zv_points_equal(const Point3& a, const Point3& b, double tol) {
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol
             ? 1
             : 0;
}

int32_t zv_points_equal_2d(const Point3& a, const Point3& b) {
  return std::fabs(a.x - b.x) <= kSamePoint && std::fabs(a.y - b.y) <= kSamePoint ? 1 : 0;
}

int zv_cmp_double(const void* a, const void* b) {
  const double x = *static_cast<const double*>(a), y = *static_cast<const double*>(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

int zv_cmp_int(const void* a, const void* b) {
  const int32_t x = *static_cast<const int32_t*>(a), y = *static_cast<const int32_t*>(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

int zv_cmp_point_axes(const void* a, const void* b) {
  const Point3& p = *static_cast<const Point3*>(a);
  const Point3& q = *static_cast<const Point3*>(b);
  if (g_sort_primary >= 0 && g_sort_primary <= 2) {
    if (p[g_sort_primary] > q[g_sort_primary]) return 1;
    if (p[g_sort_primary] < q[g_sort_primary]) return -1;
  }
  if (g_sort_secondary >= 0 && g_sort_secondary <= 2) {
    if (p[g_sort_secondary] > q[g_sort_secondary]) return 1;
    if (p[g_sort_secondary] < q[g_sort_secondary]) return -1;
  }
  return 0;
}

void zv_sort_axes_set(int32_t primary, int32_t secondary) {
  g_sort_primary = primary;
  g_sort_secondary = secondary;
}

void zv_sort_points(Point3* pts, int32_t count, int32_t primary, int32_t secondary) {
  zv_sort_axes_set(primary, secondary);
  if (pts && count > 1) std::qsort(pts, static_cast<size_t>(count), sizeof(Point3), zv_cmp_point_axes);
}

void zv_rotate_2d(double& x, double& y, double cx, double cy, double c, double s) {
  const double dx = x - cx, dy = y - cy;
  x = dx * c - dy * s + cx;
  y = dx * s + dy * c + cy;
}

void zv_rotation_matrix(double m[9], double c1, double s1, double c2, double s2, double c3,
                        double s3) {
  m[0] = c1 * c2;
  m[1] = c1 * s2 * s3 - s1 * c3;
  m[2] = c1 * s2 * c3 + s1 * s3;
  m[3] = s1 * c2;
  m[4] = s1 * s2 * s3 + c1 * c3;
  m[5] = s1 * s2 * c3 - c1 * s3;
  m[6] = -s2;
  m[7] = c2 * s3;
  m[8] = c2 * c3;
}

void zv_matrix_transpose(double m[9]) {
  double t = m[1]; m[1] = m[3]; m[3] = t;
  t = m[2]; m[2] = m[6]; m[6] = t;
  t = m[5]; m[5] = m[7]; m[7] = t;
}

int32_t zv_direction_angles(const Point3& from, const Point3& to, double* c1, double* s1,
                            double* c2, double* s2) {
  const double dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
  const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (len < kMinLength) return 1;
  const double h = std::sqrt(dx * dx + dy * dy);
  if (h < kMinProjection) {
    *c1 = 1.0;  // straight up or down: no yaw
    *s1 = 0.0;
  } else {
    *c1 = dx / h;
    *s1 = dy / h;
  }
  *c2 = h / len;
  *s2 = -dz / len;
  return 0;
}

int32_t zv_direction_twist(const Point3& from, const Point3& to, const Point3& third, double* c1,
                           double* s1, double* c2, double* s2, double* c3, double* s3) {
  double a1, b1, a2, b2;
  if (zv_direction_angles(from, to, &a1, &b1, &a2, &b2) != 0) return 1;
  double ex = third.x - from.x, ey = third.y - from.y, ez = third.z - from.z;
  zv_rotate_2d(ex, ey, 0.0, 0.0, a1, -b1);  // undo the yaw
  zv_rotate_2d(ex, ez, 0.0, 0.0, a2, b2);   // undo the pitch
  const double r = std::sqrt(ey * ey + ez * ez);
  if (r < kMinProjection) return 1;
  *c1 = a1; *s1 = b1; *c2 = a2; *s2 = b2;
  *c3 = ey / r;
  *s3 = ez / r;
  return 0;
}

int32_t zv_rotation_from_points(double m[9], const Point3& p0, const Point3& p1, const Point3& p2) {
  double c1, s1, c2, s2, c3, s3;
  if (zv_direction_twist(p0, p1, p2, &c1, &s1, &c2, &s2, &c3, &s3) != 0) return 1;
  zv_rotation_matrix(m, c1, s1, c2, s2, c3, s3);
  return 0;
}

int32_t zv_rotation_from_direction(double m[9], const Point3& p0, const Point3& p1) {
  double c1, s1, c2, s2;
  if (zv_direction_angles(p0, p1, &c1, &s1, &c2, &s2) != 0) return 1;
  zv_rotation_matrix(m, c1, s1, c2, s2, 1.0, 0.0);
  return 0;
}

int32_t zv_cs_from_points(double frame[12], const Point3& p0, const Point3& p1, const Point3& p2) {
  if (zv_rotation_from_points(frame, p0, p1, p2) != 0) return 1;
  frame[9] = p0.x;
  frame[10] = p0.y;
  frame[11] = p0.z;
  return 0;
}
