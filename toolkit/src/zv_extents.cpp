// Bounding boxes: the methods of Extents and the global min/max
// accumulator. See zv_extents.h for the contracts.
#include "zv_extents.h"

#include <cmath>

#include "zv_geom.h"

namespace {

constexpr double kEmpty = 1e36;     // value of an unset bound (min +, max -)
constexpr double kUnset = 1e35;     // a bound beyond this counts as unset
constexpr double kAccEmpty = 1e100; // the accumulator's reset value

// The global accumulator: min x, y, z then max x, y, z. Zero until the
// first reset; every user resets it first.
double g_bounds[6] = {0, 0, 0, 0, 0, 0};

int unset_min(double v) { return v > kUnset ? 1 : 0; }
int unset_max(double v) { return v < -kUnset ? 1 : 0; }

}  // namespace

Extents::Extents() { Reset(); }

Extents::Extents(const Point3* points, const int32_t* count) {
  Reset();
  AddPoints(points, count);
}

Extents Extents::ExtentsFromPoints(const Point3* points, const int32_t* count) {
  return Extents(points, count);
}

void Extents::Reset() {
  minx = miny = minz = kEmpty;
  maxx = maxy = maxz = -kEmpty;
}

void Extents::Add(const Point3& p) {
  if (p.x < minx) minx = p.x;
  if (p.y < miny) miny = p.y;
  if (p.z < minz) minz = p.z;
  if (p.x > maxx) maxx = p.x;
  if (p.y > maxy) maxy = p.y;
  if (p.z > maxz) maxz = p.z;
}

void Extents::AddCoord(const double* value, const int32_t* axis) {
  if (!value || !axis) return;
  double* mins[3] = {&minx, &miny, &minz};
  double* maxs[3] = {&maxx, &maxy, &maxz};
  if (*axis < 0 || *axis > 2) return;
  if (*value < *mins[*axis]) *mins[*axis] = *value;
  if (*value > *maxs[*axis]) *maxs[*axis] = *value;
}

void Extents::AddPoints(const Point3* points, const int32_t* count) {
  if (!points || !count) return;
  for (int32_t i = 0; i < *count; ++i) Add(points[i]);
}

int32_t Extents::Size(double* width, double* depth, double* height) const {
  int32_t unset = 0;
  if (width) {
    *width = maxx - minx;
    unset += unset_min(minx) + unset_max(maxx);
  }
  if (depth) {
    *depth = maxy - miny;
    unset += unset_min(miny) + unset_max(maxy);
  }
  if (height) {
    *height = maxz - minz;
    unset += unset_min(minz) + unset_max(maxz);
  }
  return unset;
}

int32_t Extents::SizeVector(Point3* out) const {
  double w, d, h;
  const int32_t unset = Size(&w, &d, &h);
  if (out) *out = Point3{w, d, h};
  return unset;
}

int32_t Extents::Corners(Point3* c1, Point3* c2, Point3* c3, Point3* c4) const {
  if (c1) *c1 = Point3{minx, miny, 0.0};
  if (c2) *c2 = Point3{maxx, miny, 0.0};
  if (c3) *c3 = Point3{maxx, maxy, 0.0};
  if (c4) *c4 = Point3{minx, maxy, 0.0};
  return unset_min(minx) + unset_min(miny) + unset_max(maxx) + unset_max(maxy);
}

int32_t Extents::Outline(Point3* four) const {
  if (!four) return Corners(nullptr, nullptr, nullptr, nullptr);
  return Corners(&four[0], &four[1], &four[2], &four[3]);
}

int32_t Extents::EdgeLines(Point3* bottom, Point3* top) const {
  Point3 c[4];
  const int32_t unset = Corners(&c[0], &c[1], &c[2], &c[3]);
  if (bottom) {
    bottom[0] = c[0];
    bottom[1] = c[1];
  }
  if (top) {
    top[0] = c[2];
    top[1] = c[3];
  }
  return unset;
}

double Extents::RotatedArea(double angle) const {
  Point3 c[4];
  if (Corners(&c[0], &c[1], &c[2], &c[3]) != 0) return 0.0;
  const Point3 centre = c[0];
  zv_rotate_points(c, 4, centre, -angle);
  return std::fabs((c[2].y - c[0].y) * (c[1].x - c[0].x));
}

double Extents::MaxCoord(const int32_t& axis) const {
  switch (axis) {
    case 0: return maxx;
    case 1: return maxy;
    case 2: return maxz;
    default: return 0.0;  // no such axis: never read past the box
  }
}

double Extents::MinCoord(const int32_t& axis) const {
  switch (axis) {
    case 0: return minx;
    case 1: return miny;
    case 2: return minz;
    default: return 0.0;
  }
}

void zv_bounds_reset() {
  for (int i = 0; i < 3; ++i) {
    g_bounds[i] = kAccEmpty;
    g_bounds[i + 3] = -kAccEmpty;
  }
}

void zv_bounds_add(const Point3& p) {
  for (int32_t i = 0; i < 3; ++i) zv_bounds_add_coord(i, p[i]);
}

void zv_bounds_add_coord(int32_t axis, double value) {
  if (axis < 0 || axis > 2) return;
  if (value < g_bounds[axis]) g_bounds[axis] = value;
  if (value > g_bounds[axis + 3]) g_bounds[axis + 3] = value;
}

double zv_bounds_min(int32_t axis) { return axis >= 0 && axis <= 2 ? g_bounds[axis] : 0.0; }
double zv_bounds_max(int32_t axis) { return axis >= 0 && axis <= 2 ? g_bounds[axis + 3] : 0.0; }
