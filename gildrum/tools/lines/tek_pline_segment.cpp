// The segment of a polyline under a pick, as the data list of the LINE or
// ARC it stands for (tek_lines.h). The construction lines take a picked
// polyline segment as if that line or arc had been picked.
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "tools/lines/tek_lines.h"
#include "zv_pline.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

double angle_of(const Point3& from, const Point3& to) {
  double a = std::atan2(to.y - from.y, to.x - from.x);
  if (a < 0) a += 2 * M_PI;
  return a;
}

double reduce(double a) {
  a = std::fmod(a, 2 * M_PI);
  return a < 0 ? a + 2 * M_PI : a;
}

// The segment from a to b with bulge b as a LINE or ARC list.
resbuf* segment_list(const Point3& a, const Point3& b, double bulge, wchar_t* type) {
  if (std::fabs(bulge) <= 1e-6) {
    wcscpy(type, L"LINE");
    return acutBuildList(RTDXF0, L"LINE", 10, a.ads(), 11, b.ads(), 0);
  }
  wcscpy(type, L"ARC");
  return tek_bulge_arc_list(a, b, bulge);
}

bool vertex_of(const ads_name e, Point3& at, double& bulge) {
  resbuf* list = acdbEntGet(e);
  if (!list) return false;
  bool vertex = false;
  bulge = 0;
  for (resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == 0) vertex = wcscmp(rb->resval.rstring, L"VERTEX") == 0;
    else if (rb->restype == 10) at = Point3{rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]};
    else if (rb->restype == 42) bulge = rb->resval.rreal;
  }
  acutRelRb(list);
  return vertex;
}

}  // namespace

resbuf* tek_bulge_arc_list(const Point3& a, const Point3& b, double bulge) {
  const double x = M_PI / 2 - 2 * std::atan(bulge);
  const double c = std::hypot(b.x - a.x, b.y - a.y);
  const double r = (c / 2) / std::cos(x);
  const double dir = reduce(angle_of(b, a)) - x;
  const Point3 m{b.x + r * std::cos(dir), b.y + r * std::sin(dir), a.z};
  const double start = reduce(angle_of(m, a)), end = reduce(angle_of(m, b));
  const double radius = std::fabs(r);
  return acutBuildList(RTDXF0, L"ARC", 10, m.ads(), 40, radius, 50, start, 51, end, 0);
}

resbuf* tek_pline_segment_at_pick(const Point3& pt, wchar_t* type) {
  ads_name v;
  ads_matrix xform;
  resbuf* refs = nullptr;
  Point3 p = pt;
  if (acedNEntSelP(nullptr, v, p.ads(), 1, xform, &refs) != RTNORM) return nullptr;
  if (refs) acutRelRb(refs);
  Point3 a{0, 0, 0}, b{0, 0, 0};
  double bulge = 0, ignored = 0;
  if (!vertex_of(v, a, bulge)) return nullptr;
  ads_name next;
  if (acdbEntNext(v, next) != RTNORM) return nullptr;
  if (!vertex_of(next, b, ignored)) {
    // The SEQEND: the closing segment ends at the header's first vertex.
    resbuf* seqend = acdbEntGet(next);
    ads_name header = {0, 0};
    bool found = false;
    for (resbuf* rb = seqend; rb; rb = rb->rbnext)
      if (rb->restype == -2) {
        header[0] = rb->resval.rlname[0];
        header[1] = rb->resval.rlname[1];
        found = true;
      }
    if (seqend) acutRelRb(seqend);
    ads_name first;
    if (!found || acdbEntNext(header, first) != RTNORM || !vertex_of(first, b, ignored)) return nullptr;
  }
  return segment_list(a, b, bulge, type);
}

resbuf* tek_lwpline_segment_at_pick(const Point3& pt, wchar_t* type, const EntityName& ent) {
  Point3 snapped = pt;
  if (zv_osnap_pickbox(pt, L"_NEArest", &snapped) != RTNORM) snapped = pt;
  // The pick is a UCS point, the vertices are stored ones (world for a
  // polyline in the plan): compare them in the world.
  zv_trans_point(snapped, 0, 1);
  Point3* pts = nullptr;
  int32_t n = ZV_VERTEX_BULGE;
  if (zv_pline_vertices(ent, &pts, &n) != 0 || n < 2) {
    free(pts);
    return nullptr;
  }
  const int32_t closed = zv_pline_flags(ent) & 1;
  int32_t index = -1;
  resbuf* out = nullptr;
  if (zv_points_segment_at(pts, n, snapped, &index, closed) == 0 && index >= 0) {
    Point3 a = pts[index], b = pts[(index + 1) % n];
    const double bulge = a.z;
    a.z = b.z = 0;
    out = segment_list(a, b, bulge, type);
  }
  free(pts);
  return out;
}
