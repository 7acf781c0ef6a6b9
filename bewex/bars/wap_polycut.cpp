// The polygon subtraction test no command calls: pieces of outline minus
// another outline, found by walking the edges of both with their crossings
// inserted, and the drawing test wap_test_polygon_cut around it.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "bars/wap_devtest.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_pline.h"
#include "zv_polygon.h"
#include "zv_select.h"

namespace {

const double kPi = 3.14159265358979323846;
const double kSame = 0.05;

bool same(const Point3& a, const Point3& b) {
  return std::fabs(a.x - b.x) <= kSame && std::fabs(a.y - b.y) <= kSame;
}

double direction(const Point3& a, const Point3& b) {
  double d = std::atan2(b.y - a.y, b.x - a.x);
  if (d < 0) d += 2 * kPi;
  return d;
}

// Inserts into poly every crossing of its edges with the edges of other,
// after the edge's start and in order along the edge (each point once),
// unless it lies within 0.05 of one of the edge's ends.
void insert_crossings(WapPolygon& poly, const WapPolygon& other) {
  WapPolygon out;
  for (size_t i = 0; i + 1 < poly.size(); ++i) {
    const Point3& a = poly[i];
    const Point3& b = poly[i + 1];
    out.push_back(a);
    std::vector<std::pair<double, Point3>> found;
    for (size_t j = 0; j + 1 < other.size(); ++j) {
      Point3 x{};
      if (zv_inters_lines(a, b, other[j], other[j + 1], 1, x) != 0) continue;
      if (same(x, a) || same(x, b)) continue;
      // A crossing at a vertex of the other outline is met by both edges
      // there; it is inserted once.
      if (std::any_of(found.begin(), found.end(), [&](const auto& f) { return same(f.second, x); })) continue;
      found.push_back({std::hypot(x.x - a.x, x.y - a.y), x});
    }
    std::sort(found.begin(), found.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
    for (const auto& f : found) out.push_back(f.second);
  }
  if (!poly.empty()) out.push_back(poly.back());
  poly = out;
}

struct Segment {
  Point3 start, end, mid;
  int source;  // 0 a piece, 1 the outline taken away
  bool used;
};

void add_segments(const WapPolygon& poly, int source, std::vector<Segment>& out) {
  for (size_t i = 0; i + 1 < poly.size(); ++i) {
    const Point3& a = poly[i];
    const Point3& b = poly[i + 1];
    out.push_back({a, b, {(a.x + b.x) / 2, (a.y + b.y) / 2, 0.0}, source, false});
  }
}

}  // namespace

void wap_test_subtract_polygons(std::vector<WapPolygon>& pieces, WapPolygon b) {
  for (Point3& p : b) zv_round_point(p, 3);
  for (WapPolygon& piece : pieces)
    for (Point3& p : piece) zv_round_point(p, 3);
  const WapPolygon outline = b;
  for (WapPolygon& piece : pieces) {
    insert_crossings(piece, outline);
    insert_crossings(b, piece);
  }
  std::vector<Segment> segs;
  for (const WapPolygon& piece : pieces) add_segments(piece, 0, segs);
  add_segments(b, 1, segs);
  std::vector<WapPolygon> result;
  for (;;) {
    size_t first = segs.size();
    for (size_t i = 0; i < segs.size() && first == segs.size(); ++i)
      if (segs[i].source == 0 && !segs[i].used &&
          zv_point_in_pointlist(outline.data(), int32_t(outline.size()), segs[i].mid, 0, kSame) == ZV_OUTSIDE)
        first = i;
    if (first == segs.size()) break;
    segs[first].used = true;
    WapPolygon chain{segs[first].start, segs[first].end};
    size_t last = first;
    bool closed = false;
    for (;;) {
      const Point3& at = chain.back();
      const double lastDir = direction(chain[chain.size() - 2], at);
      size_t best = segs.size();
      double bestValue = 0.0;
      Point3 bestEnd{};
      for (size_t i = 0; i < segs.size(); ++i) {
        if (segs[i].used || i == last) continue;
        const bool fromStart = same(segs[i].start, at);
        if (!fromStart && !same(segs[i].end, at)) continue;
        const Point3& other = fromStart ? segs[i].end : segs[i].start;
        double turn = direction(at, other) - lastDir;
        if (turn < 0) turn += 2 * kPi;
        double value = kPi - turn;
        if (value < 0) value += 2 * kPi;
        if (best == segs.size() || value < bestValue) best = i, bestValue = value, bestEnd = other;
      }
      // A chain no segment continues cannot close: it is dropped, and the
      // walk ends because every step uses a segment up.
      if (best == segs.size()) break;
      segs[best].used = true;
      last = best;
      chain.push_back(bestEnd);
      if (same(bestEnd, chain.front())) {
        closed = true;
        break;
      }
    }
    if (closed && chain.size() > 2 &&
        std::fabs(zv_polygon_area(chain.data(), int32_t(chain.size()), 2, 0.0)) > 1e-6)
      result.push_back(chain);
  }
  pieces = result;
}

namespace {

// The closed outlines of the polylines on the layer, counter-clockwise.
std::vector<WapPolygon> outlines_on(const wchar_t* layer) {
  std::vector<WapPolygon> out;
  resbuf* filter = acutBuildList(RTDXF0, L"LWPOLYLINE,POLYLINE", 8, layer, 0);
  EntityName ss;
  int32_t n = 0;
  const int32_t rc = zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n);
  acutRelRb(filter);
  if (rc != 0) return out;
  ads_name set, en;
  zv_ename_to_ads(ss, set);
  for (int32_t i = 0; i < n; ++i) {
    if (acedSSName(set, i, en) != RTNORM) continue;
    EntityName e;
    zv_ename_from_ads(e, en);
    Point3* pts = nullptr;
    int32_t count = 0;
    if (zv_pline_vertices(e, &pts, &count) == 0 && count >= 3) {
      WapPolygon p(pts, pts + count);
      for (Point3& q : p) q.z = 0.0;
      if (!same(p.front(), p.back())) p.push_back(p.front());
      zv_points_set_orientation(p.data(), int32_t(p.size()), 101);
      out.push_back(p);
    }
    std::free(pts);
  }
  acedSSFree(set);
  return out;
}

}  // namespace

int wap_test_polygon_cut() {
  const std::vector<WapPolygon> first = outlines_on(L"ALG1");
  if (first.empty()) return 0;
  std::vector<WapPolygon> pieces{first.front()};
  for (const WapPolygon& b : outlines_on(L"ALG2")) wap_test_subtract_polygons(pieces, b);
  for (const WapPolygon& p : pieces) zv_entmake_pline(p.data(), int32_t(p.size()), L"ALG4", nullptr, 0, ZV_SPACE_CURRENT);
  return int(pieces.size());
}
