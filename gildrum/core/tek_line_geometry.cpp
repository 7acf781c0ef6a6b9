// Offset corner points and the insulation zigzag (tek_line_geometry.h).
//
// The zigzag reads the band width from the rows, but the centre line has
// been reduced: corners may have merged or been added, so a centre segment
// is matched to the row segment it lies along, never to the row segment of
// the same number. The tooth pitch is the size of width / tan(angle), at
// least that of 89 degrees, so angles near and beyond 90 give a finite,
// bounded number of teeth. A count that is a half within rounding noise
// (95 / 10.000000000000002) rounds up, as the exact value would.
#include "core/tek_line_geometry.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/tek_config.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_ini.h"

namespace {

constexpr double kParallel = 0.001;  // plan cross product of two directions
constexpr double kSame = 0.05;       // equal points, each coordinate
constexpr double kAngle = 1e-6;      // equal angles
constexpr double kTwoPi = 2.0 * M_PI;
constexpr long kMaxTeeth = 100000;   // per centre segment

bool parallel(const Point3& a1, const Point3& a2, const Point3& b1, const Point3& b2) {
  double cross = (a2.x - a1.x) * (b2.y - b1.y) - (a2.y - a1.y) * (b2.x - b1.x);
  return std::fabs(cross) < kParallel;
}

bool same_angle(double a, double b) { return std::fabs(a - b) < kAngle; }

// The candidate corner points of segments a and b.
void corner(const Point3& a1, const Point3& a2, const Point3& b1, const Point3& b2,
            std::vector<Point3>& out) {
  out.clear();
  Point3 p{};
  if (!parallel(a1, a2, b1, b2) && zv_inters_lines(a1, a2, b1, b2, 0, p) == 0) {
    p.z = b1.z;
    out.push_back(p);
  } else if (zv_points_equal(a2, b1, kSame)) {
    out.push_back(a2);
  } else {
    out.push_back(a2);
    out.push_back(b1);
  }
}

// Appends the candidates to o, the first replacing o's last point when it
// continues o's straight run.
void merge(std::vector<Point3>& o, const std::vector<Point3>& cand) {
  size_t k = 0;
  if (o.size() > 1 && !cand.empty() &&
      same_angle(zv_angle(o.back(), o[o.size() - 2]), zv_angle(cand[0], o.back()))) {
    o.back() = cand[0];
    k = 1;
  }
  for (; k < cand.size(); ++k) o.push_back(cand[k]);
}

// Distance of p from the segment a-b in plan.
double segment_distance(const Point3& p, const Point3& a, const Point3& b) {
  double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The row segment a centre segment lies along: the one of the first row
// nearest to the centre segment's middle.
int32_t row_segment(const Point3* r1, int32_t m, const Point3& c0, const Point3& c1) {
  Point3 mid{(c0.x + c1.x) / 2.0, (c0.y + c1.y) / 2.0, (c0.z + c1.z) / 2.0};
  int32_t best = 0;
  double bestDist = HUGE_VAL;
  for (int32_t i = 0; i + 1 < m; ++i) {
    double d = segment_distance(mid, r1[i], r1[i + 1]);
    if (d < bestDist) bestDist = d, best = i;
  }
  return best;
}

}  // namespace

int32_t tek_points_reduce(int32_t* count, Point3** pts, int32_t open) {
  if (!count || !pts || !*pts || *count < 2) return 0;
  const int32_t n = *count;
  const Point3* p = *pts;
  std::vector<Point3> o;
  if (open) o.push_back(p[0]);
  if (n < 4) {
    o.push_back(p[1]);
  } else {
    std::vector<Point3> cand;
    if (!open) {
      corner(p[n - 2], p[n - 1], p[0], p[1], cand);
      merge(o, cand);
    }
    for (int32_t j = 0; j < n - 3; j += 2) {
      corner(p[j], p[j + 1], p[j + 2], p[j + 3], cand);
      merge(o, cand);
    }
    const Point3& last = p[n - 1];
    if (o.size() > 1 && same_angle(zv_angle(last, o.back()), zv_angle(last, o[o.size() - 2])))
      o.back() = last;
    else
      o.push_back(last);
    if (!open) {
      if (!zv_points_equal(o.back(), o.front(), kSame)) o.back() = o.front();
      if (o.size() > 2 &&
          same_angle(zv_angle(o[o.size() - 2], o.back()), zv_angle(o.back(), o.front()))) {
        o.front() = o[o.size() - 2];
        o.pop_back();
      }
    }
  }
  if (o.empty()) return 0;
  Point3* fresh = static_cast<Point3*>(std::malloc(o.size() * sizeof(Point3)));
  if (!fresh) return 0;
  std::memcpy(fresh, o.data(), o.size() * sizeof(Point3));
  std::free(*pts);
  *pts = fresh;
  *count = static_cast<int32_t>(o.size());
  return 0;
}

double tek_insulation_hatch_angle() {
  double alpha = 45.0;
  if (zv_get_ini(tek_cfg_general_ini(), L"Lijnen", L"IsolatieArceringHoek", ZV_T_REAL, &alpha) != 0 ||
      !std::isfinite(alpha))
    alpha = 45.0;
  if (std::fabs(alpha) < 30.0) return 30.0;
  if (std::fabs(alpha) > 150.0) return 150.0;
  return alpha;
}

int32_t tek_insulation_zigzag_vertices(const Point3* r1, const Point3* r2, int32_t m, double alpha,
                                       Point3** out, int32_t* count) {
  if (!r1 || !r2 || m < 2 || !out || !count) return ZV_ERROR;
  // The centre line: each segment of the first row moved half the band
  // width towards the second.
  int32_t c = 2 * (m - 1);
  Point3* centre = static_cast<Point3*>(std::malloc(static_cast<size_t>(c) * sizeof(Point3)));
  if (!centre) return ZV_ERROR;
  for (int32_t i = 0; i + 1 < m; ++i) {
    double a = 0.0;
    double d = zv_point_line_distance(&a, r1[i], r2[i], r2[i + 1]);
    if (d < 0.0) d = 0.0, a = 0.0;
    zv_polar(r1[i], a, d / 2.0, centre[2 * i]);
    zv_polar(r1[i + 1], a, d / 2.0, centre[2 * i + 1]);
  }
  tek_points_reduce(&c, &centre, 1);

  const double tanAlpha = std::fabs(std::tan(zv_deg2rad(alpha)));
  const double minTan = std::tan(zv_deg2rad(89.0));
  std::vector<Point3> z;
  z.push_back(centre[0]);
  double phi = zv_angle(centre[0], centre[1]);
  for (int32_t s = 0; s + 1 < c; ++s) {
    int32_t i = row_segment(r1, m, centre[s], centre[s + 1]);
    double perp = 0.0;
    double h = zv_point_line_distance(&perp, r1[i], r2[i], r2[i + 1]);
    if (h < 0.0) h = 0.0;
    double theta = std::fmod(perp + M_PI / 2.0, kTwoPi);
    double pitch = h / (tanAlpha < minTan ? tanAlpha : minTan);
    double length = zv_distance(centre[s], centre[s + 1]);
    long teeth = pitch > 0.0 ? static_cast<long>(zv_round(length / pitch + 1e-9, 0)) : 0;
    if (teeth > kMaxTeeth) teeth = kMaxTeeth;
    if (teeth > 0) {
      double step = length / static_cast<double>(teeth);
      Point3 q{};
      zv_polar_offset(z.back(), theta, step / 2.0, h / 2.0, q);
      if (std::fabs(zv_angle(z.back(), q) - phi) < M_PI / 2.0) {
        h = -h;
        zv_polar_offset(z.back(), theta, step / 2.0, h / 2.0, q);
      }
      z.push_back(q);
      h = -h;
      for (long k = 1; k < teeth; ++k) {
        zv_polar_offset(z.back(), theta, step, h, q);
        z.push_back(q);
        h = -h;
      }
    }
    z.push_back(centre[s + 1]);
    phi = zv_angle(z.back(), z[z.size() - 2]);
  }
  z.back() = centre[c - 1];
  std::free(centre);
  *out = static_cast<Point3*>(std::malloc(z.size() * sizeof(Point3)));
  if (!*out) return ZV_ERROR;
  std::memcpy(*out, z.data(), z.size() * sizeof(Point3));
  *count = static_cast<int32_t>(z.size());
  return 0;
}

int32_t tek_insulation_zigzag_points(const Point3* r1, const Point3* r2, int32_t m, const wchar_t* layer) {
  Point3* z = nullptr;
  int32_t n = 0;
  if (tek_insulation_zigzag_vertices(r1, r2, m, tek_insulation_hatch_angle(), &z, &n) != 0) return ZV_ERROR;
  int32_t rc = zv_entmake_pline(z, n, layer, nullptr, 0, 1);
  std::free(z);
  return rc == 0 ? 0 : ZV_ERROR;
}
