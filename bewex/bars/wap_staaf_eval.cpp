// Measuring a drawn bar: wap_staaf_evaluate brings a bar polyline into a
// normal position that does not depend on where, in which direction or how
// mirrored it was drawn, and records its segments, angles, cut length and
// extent; wap_staaf_weight weighs the record; wap_bars_equal compares two
// records for the merging of the schedules' bar list.
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "bars/wap_check.h"
#include "shell/wap_settings.h"
#include "zv_geom.h"
#include "zv_ini.h"

namespace {

double seg_len(const Point3& a, const Point3& b) { return std::hypot(b.x - a.x, b.y - a.y); }
double seg_dir(const Point3& a, const Point3& b) { return std::atan2(b.y - a.y, b.x - a.x); }

// Removes vertex i of the n points.
void drop_vertex(Point3* pts, int32_t& n, int32_t i) {
  for (int32_t j = i; j + 1 < n; ++j) pts[j] = pts[j + 1];
  --n;
}

// Turns the points by angle about centre and moves centre to the origin.
void turn_to_origin(Point3* pts, int32_t n, const Point3 centre, double angle) {
  zv_rotate_points(pts, n, centre, angle);
  for (int32_t i = 0; i < n; ++i) pts[i].x -= centre.x, pts[i].y -= centre.y;
}

}  // namespace

int32_t wap_bar_normalise(Point3* pts, int32_t n) {
  // Lead-in segments of one unit go; the longest segment is remembered.
  // At least one segment always stays, so a bar of 1-unit pieces keeps
  // its last one.
  int32_t k = 0;
  if (n > 2) {
    double longest = -1.0;
    for (int32_t i = 0; i + 1 < n;) {
      const double len = seg_len(pts[i], pts[i + 1]);
      if (std::fabs(len - 1.0) < 1e-6 && n > 2) {
        drop_vertex(pts, n, i + 2 == n ? i + 1 : i);
        continue;
      }
      if (len > longest) longest = len, k = i;
      ++i;
    }
    if (k > n - 2) k = n - 2;
  }
  // The longest segment from the origin along +X.
  turn_to_origin(pts, n, pts[k], -seg_dir(pts[k], pts[k + 1]));
  double before = 0.0, after = 0.0;
  for (int32_t i = 0; i + 1 < n; ++i) {
    if (i < k) before += seg_len(pts[i], pts[i + 1]);
    if (i > k) after += seg_len(pts[i], pts[i + 1]);
  }
  // The longer remainder goes before the longest segment.
  if (after > before + 1e-6) {
    turn_to_origin(pts, n, pts[k + 1], ZV_PI);
    for (int32_t i = 0, j = n - 1; i < j; ++i, --j) {
      const Point3 t = pts[i];
      pts[i] = pts[j];
      pts[j] = t;
    }
    k = n - 2 - k;
  }
  // The leg before the longest segment points up.
  if (n > 2 && k > 0 && pts[k - 1].y < 0.0)
    for (int32_t i = 0; i < n; ++i) pts[i].y = -pts[i].y;
  double miny = 1e300;
  for (int32_t i = 0; i < n; ++i) {
    zv_round_point(pts[i], 3);
    pts[i].z = 0.0;
    miny = std::fmin(miny, pts[i].y);
  }
  for (int32_t i = 0; i < n; ++i) {
    pts[i].y -= miny;
    if (pts[i].y == 0.0) pts[i].y = 0.0;  // no negative zero
  }
  return n;
}

int wap_staaf_evaluate(EntityRecord& entity, BarRecord* record) {
  for (int i = 0; i < WAP_BAR_SEGMENTS; ++i) record->segmentLengths[i] = record->angles[i] = 0.0;
  Point3* pts = nullptr;
  int32_t n = 0;
  const int32_t rc = entity.GetVertices(&pts, &n, ZvCoords::World, ZvVertexThird::Height);
  if (rc != 0) {
    std::free(pts);
    return rc;
  }
  if (n < 2) {
    std::free(pts);
    return -4;
  }
  // Elevations: the bar is stood up along +Y by its first segment with a
  // plan length, and each elevation is laid out along X.
  bool raised = false;
  for (int32_t i = 0; i < n; ++i) raised = raised || std::fabs(pts[i].z) > 1e-6;
  if (raised) {
    for (int32_t i = 0; i + 1 < n; ++i) {
      if (std::fabs(pts[i + 1].x - pts[i].x) > 1e-6 || std::fabs(pts[i + 1].y - pts[i].y) > 1e-6) {
        zv_rotate_points(pts, n, pts[0], ZV_PI / 2 - seg_dir(pts[i], pts[i + 1]));
        break;
      }
    }
    for (int32_t i = 0; i < n; ++i) pts[i].x += pts[i].z;
  }
  for (int32_t i = 0; i < n; ++i) pts[i].z = 0.0;
  if (n <= 2) record->singleSegment = seg_len(pts[0], pts[1]);
  n = wap_bar_normalise(pts, n);
  double minx = 1e300, maxx = -1e300;
  for (int32_t i = 0; i < n; ++i) {
    minx = std::fmin(minx, pts[i].x);
    maxx = std::fmax(maxx, pts[i].x);
  }
  record->totalLength = 0.0;
  for (int32_t i = 0; i + 1 < n && i < WAP_BAR_SEGMENTS; ++i) {
    record->segmentLengths[i] = seg_len(pts[i], pts[i + 1]);
    if (record->segmentLengths[i] > 1.5) record->totalLength += record->segmentLengths[i];
  }
  record->vertices = pts;
  record->vertexCount = uint32_t(n);
  double density = 7850.0;
  zv_get_ini(wap_settings_ini(), L"Algemeen", L"SoortelijkGewichtWapStaal", ZV_T_REAL, &density);
  record->density = density;
  record->extent = maxx - minx;
  for (int32_t i = 0; i + 2 < n && i < WAP_BAR_SEGMENTS; ++i) {
    double a = seg_dir(pts[i + 1], pts[i]) - seg_dir(pts[i + 2], pts[i + 1]);
    zv_angle_to_aunits(a);
    while (a < 0.0) a += 360.0;
    record->angles[i] = a;
  }
  return 0;
}

double wap_staaf_weight(BarRecord* record) {
  const double r = record->DIAMETER / 2.0;
  const double one = record->totalLength * ZV_PI * r * r * 1e-9 * record->density;
  // The bars of a record are its total count: equal bars of one mark merged
  // into it keep their own executions there, so AANTAL x UITVOER of the
  // first of them would weigh the others as executed as often as it is. A
  // record that never got a total count (made by hand) is weighed by its
  // own AANTAL x UITVOER.
  const double bars = record->totalCount > 0 ? double(record->totalCount)
                                              : double(record->AANTAL) * double(record->UITVOER);
  record->weightOne = one;
  record->weightAll = one * bars;
  return record->weightAll;
}

int wap_bars_equal(const BarRecord& a, const BarRecord& b) {
  if (a.vertexCount != b.vertexCount) return 0;
  for (uint32_t i = 0; i < a.vertexCount; ++i)
    if (!zv_points_equal(a.vertices[i], b.vertices[i], 0.05)) return 0;
  if (wcscasecmp(a.VORMCODE, b.VORMCODE) != 0) return 0;
  return std::fabs(a.DIAMETER - b.DIAMETER) <= 1e-6 ? 1 : 0;
}

void wap_bar_records_free(BarRecord* list, int32_t count) {
  if (!list) return;
  for (int32_t i = 0; i < count; ++i) std::free(list[i].vertices);
  std::free(list);
}
