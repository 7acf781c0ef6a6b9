// Skew reduction of mat and opening outlines (wap_skew_reduction.h).
#include "raveze/engine/wap_skew_reduction.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "arx/acedads.h"
#include "raveze/wap_projdata.h"
#include "raveze/wap_raveze_params.h"
#include "zv_geom.h"
#include "zv_pline.h"
#include "zv_polygon.h"

namespace {

// Distance of the probes that choose the order of the stairs (drawing
// units, not scaled: only a side is asked).
constexpr double kProbe = 5.0;

// True when the probe point lies strictly on the wanted side of the outline.
bool probe_on_side(const Point3* outline, int32_t count, double x, double y, int32_t side) {
  return zv_point_in_pointlist(outline, count, Point3{x, y, 0.0}, 0, 0.05) == side;
}

// Appends the stairs of the edge P-Q (P already in out). False when the
// output would pass the bound.
bool add_stairs(std::vector<Point3>& out, const Point3* outline, int32_t count, const Point3& p,
                const Point3& q, double step, int32_t side) {
  double dx = p.x - q.x, dy = p.y - q.y;
  if (std::fabs(dx) < 0.001 || std::fabs(dy) < 0.001) return true;  // parallel to an axis
  double a = dx < 0 ? -1.0 : 1.0, b = dy < 0 ? -1.0 : 1.0;
  double rise = std::fabs(dy / dx * step);  // |tan| x step
  // The x-first stairs lie on one side of the edge, the y-first stairs on
  // the other. Each side is probed beside the middle of the edge, in the
  // direction of its first stair: a probe beside the corner P would land on
  // the neighbouring edge and could not tell the sides apart.
  double mx = (p.x + q.x) / 2, my = (p.y + q.y) / 2;
  bool alongX;
  if (probe_on_side(outline, count, mx - kProbe * a, my, side))
    alongX = true;
  else if (probe_on_side(outline, count, mx, my - kProbe * b, side))
    alongX = false;
  else
    return true;  // no stair fits on that side: the edge stays
  Point3 last = p;
  last.z = 0.0;
  for (double k = 1; std::fabs(dx) > k * step; ++k) {
    if (out.size() + 2 > size_t(WAP_SKEW_MAX_POINTS)) return false;
    if (alongX) {
      last.x -= a * step;
      out.push_back(last);
      last.y -= b * rise;
    } else {
      last.y -= b * rise;
      out.push_back(last);
      last.x -= a * step;
    }
    out.push_back(last);
  }
  out.push_back(alongX ? Point3{q.x, last.y, 0.0} : Point3{last.x, q.y, 0.0});
  return true;
}

}  // namespace

void wap_mat_skew_reduction(Point3** points, int32_t* count, int32_t side) {
  if (!points || !*points || !count || *count < 3) return;
  CProjData project;
  wap_projdata_load(&project);
  if (g_wap_raveze.skewReduction < 0.001 || wap_projdata_skew_reduction(&project) == 0) return;
  double step = g_wap_raveze.skewReduction * wap_raveze_unit();
  const Point3* in = *points;
  int32_t n = *count;
  std::vector<Point3> out;
  for (int32_t i = 0; i < n; ++i) {
    const Point3& p = in[i];
    const Point3& q = in[(i + 1) % n];
    out.push_back(Point3{p.x, p.y, 0.0});
    if (out.size() > size_t(WAP_SKEW_MAX_POINTS) || !add_stairs(out, in, n, p, q, step, side)) {
      acutPrintf(L"\nDEBUG : array max exceeded for ScheefRedcutie!\n");
      return;
    }
  }
  // The first point closes the last edge; segments j to j+1 are joined into
  // one outline, collinear neighbours merged.
  out.push_back(out.front());
  std::vector<Point3> segments;
  segments.reserve(2 * out.size());
  for (size_t j = 0; j + 1 < out.size(); ++j) {
    segments.push_back(out[j]);
    segments.push_back(out[j + 1]);
  }
  auto* joined = static_cast<Point3*>(std::malloc(sizeof(Point3) * segments.size()));
  if (!joined) return;
  std::memcpy(joined, segments.data(), sizeof(Point3) * segments.size());
  int32_t joinedCount = int32_t(segments.size());
  if (zv_offset_join(&joined, &joinedCount, 1) != 0 || joinedCount < 3) {
    std::free(joined);
    return;  // nothing usable came back: keep the outline
  }
  if (zv_points_equal(joined[joinedCount - 1], joined[0], 0.05) == 1) --joinedCount;
  std::free(*points);
  *points = joined;
  *count = joinedCount;
}
