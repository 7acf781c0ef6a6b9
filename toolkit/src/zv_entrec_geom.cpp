// EntityRecord geometry: reference point, line ends, polyline vertices,
// pick point, length, perimeter and area of the loaded entity, and the
// segment of a polyline on which a point lies.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "zv_entrec.h"
#include "zv_extents.h"
#include "zv_geom.h"
#include "zv_pline.h"
#include "zv_pline_util.h"
#include "zv_values.h"

namespace {

// The vertices (z as third value) of the record's polyline; empty when they
// cannot be read.
std::vector<Point3> vertices_of(const EntityRecord& rec) {
  Point3* pts = nullptr;
  int32_t n = 0;
  std::vector<Point3> v;
  if (rec.GetVertices(&pts, &n, ZvCoords::World) == 0 && pts) v.assign(pts, pts + n);
  std::free(pts);
  return v;
}

bool is_polyline(const EntityRecord& rec) {
  return rec.IsType(L"LWPOLYLINE") || rec.IsType(L"POLYLINE");
}

std::vector<Point3> without_repeat(std::vector<Point3> v) {
  if (v.size() > 1 && zv_points_equal(v.back(), v.front(), 0.05)) v.pop_back();
  return v;
}

}  // namespace

int32_t EntityRecord::GetRefPoint(Point3* out, int32_t ucs) const {
  if (!out) return 1;
  int32_t rc = zv_rb_get(m_data, 10, ZV_T_POINT3, out, 1);
  if (rc == 0 && ucs == 1) zv_trans_point(*out, 1, 0);
  return rc;
}

int32_t EntityRecord::GetLine(Point3* out, int32_t ucs) const {
  if (!out || !IsType(L"LINE")) return 1;
  int32_t rc = (zv_rb_get(m_data, 10, ZV_T_POINT3, &out[0], 1) != 0) +
               (zv_rb_get(m_data, 11, ZV_T_POINT3, &out[1], 1) != 0);
  if (rc == 0 && ucs == 1) zv_trans_points_inplace(out, 2, 1, 0);
  return rc;
}

int32_t EntityRecord::GetVertices(Point3** points, int32_t* count, ZvCoords coords,
                                  ZvVertexThird third) const {
  if (!points || !count) return -1;
  *points = nullptr;
  const bool bulge = third == ZvVertexThird::Bulge;
  const bool flat = third == ZvVertexThird::Flat;
  *count = bulge ? ZV_VERTEX_BULGE : flat ? ZV_VERTEX_FLAT : ZV_VERTEX_Z;
  if (!is_polyline(*this)) {
    *count = 0;
    return -1;
  }
  int32_t rc = zv_pline_vertices(m_name, points, count);
  if (rc == 0 && coords == ZvCoords::Ucs && !bulge && *points) {
    zv_trans_points_inplace(*points, *count, 1, 0);
    if (flat)
      for (int32_t i = 0; i < *count; ++i) (*points)[i].z = 0;
  }
  return rc;
}

resbuf* EntityRecord::VerticesRb(int32_t convert) const {
  if (IsType(L"LINE")) {
    Point3 ends[2];
    if (GetLine(ends, 0) != 0) return nullptr;
    return zv_points_to_rb(ends, 2, convert);
  }
  if (!is_polyline(*this)) return nullptr;
  Point3* pts = nullptr;
  int32_t n = 0;
  resbuf* out = nullptr;
  if (GetVertices(&pts, &n, ZvCoords::World) == 0) out = zv_points_to_rb(pts, n, convert);
  std::free(pts);
  return out;
}

int32_t EntityRecord::GetPickPoint(Point3* out) const {
  if (!m_data || !(m_pick.x < 1e30) || !out) return 1;
  *out = m_pick;
  return 0;
}

double EntityRecord::Length() const {
  if (IsType(L"LINE")) {
    Point3 a, b;
    if (zv_rb_get(m_data, 10, ZV_T_POINT3, &a, 1) != 0 ||
        zv_rb_get(m_data, 11, ZV_T_POINT3, &b, 1) != 0)
      return 0.0;
    return zv_distance(a, b);
  }
  if (is_polyline(*this)) {
    std::vector<Point3> v = vertices_of(*this);
    if (v.empty()) return 0.0;
    double len = 0;
    for (size_t i = 0; i + 1 < v.size(); ++i) len += zv_distance(v[i], v[i + 1]);
    int32_t flags = 0;
    zv_rb_get(m_data, 70, ZV_T_SHORT, &flags, 1);
    if (flags & 1) len += zv_distance(v.back(), v.front());
    return len;
  }
  double r = 0;
  zv_rb_get(m_data, 40, ZV_T_REAL, &r, 1);
  if (IsType(L"CIRCLE")) return 2 * ZV_PI * r;
  if (IsType(L"ARC")) {
    double a0 = 0, a1 = 0;
    zv_rb_get(m_data, 50, ZV_T_REAL, &a0, 1);
    zv_rb_get(m_data, 51, ZV_T_REAL, &a1, 1);
    // An arc runs counter-clockwise from its start angle; one that passes
    // angle 0 ends at a smaller angle than it starts.
    double span = a1 - a0;
    if (span < 0) span += 2 * ZV_PI;
    return span * r;
  }
  return 0.0;
}

double EntityRecord::Perimeter() const {
  if (is_polyline(*this)) {
    std::vector<Point3> v = without_repeat(vertices_of(*this));
    double len = 0;
    for (size_t i = 0; i < v.size(); ++i) len += zv_distance(v[i], v[(i + 1) % v.size()]);
    return len;
  }
  if (IsType(L"CIRCLE")) {
    double r = 0;
    zv_rb_get(m_data, 40, ZV_T_REAL, &r, 1);
    return 2 * ZV_PI * r;
  }
  return 0.0;
}

double EntityRecord::Area(int32_t mode, double angle) const {
  if (is_polyline(*this)) {
    std::vector<Point3> v = without_repeat(vertices_of(*this));
    if (v.size() < 3) return 0.0;
    if (mode == 2) {
      double sum = 0;
      for (size_t i = 0; i < v.size(); ++i) {
        const Point3 &a = v[i], &b = v[(i + 1) % v.size()];
        double term = (b.x - a.x) * a.y + (b.x - a.x) * (b.y - a.y) / 2;
        if (std::fabs(term) <= 1e-6) continue;
        sum += term;
        if (std::fabs(sum) <= 1e-6) sum = 0;
      }
      return std::fabs(sum);
    }
    if (mode == 1) {
      angle = zv_angle(v[0], v[1]);
      if (angle == ZV_NO_ANGLE) angle = 0;
    }
    Point3 centre = v[0];
    int32_t n = static_cast<int32_t>(v.size());
    zv_rotate_points(v.data(), n, centre, -angle);
    Extents box;
    box.AddPoints(v.data(), &n);
    return box.RotatedArea(0);
  }
  if (IsType(L"CIRCLE")) {
    double r = 0;
    zv_rb_get(m_data, 40, ZV_T_REAL, &r, 1);
    return (2 * r) * (ZV_PI / 4) * (2 * r);
  }
  return 0.0;
}

int32_t zv_pline_segment_at(const EntityName& ent, const Point3& p, int32_t* index) {
  if (index) *index = -1;
  EntityRecord rec;
  rec.Load(ent, nullptr);
  Point3* pts = nullptr;
  int32_t n = 0;
  int32_t rc = rec.GetVertices(&pts, &n, ZvCoords::Ucs);
  if (rc != 0) {
    std::free(pts);
    return rc;
  }
  // The outline is tested by its chords; the heights read with the
  // vertices are no bulges.
  for (int32_t i = 0; i < n; ++i) pts[i].z = 0;
  int32_t flags = 0;
  rec.GetShort(70, &flags, 1);
  rc = zv_points_segment_at(pts, n, p, index, flags != 0 ? 1 : 0);
  std::free(pts);
  return rc;
}
