// Polyline reading: vertices and record arrays of POLYLINE and LWPOLYLINE
// entities, point lists as host result lists, vertex tests, orientation,
// the segment a point lies on, crossings of an outline with lines, and the
// growth of an Extents box by a polyline.
//
// Everything here reads; the edits that write polylines back are in
// zv_pline_edit.cpp and the offsets in zv_pline_offset.cpp.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "arx/dbads.h"
#include "zv_debug.h"
#include "zv_extents.h"
#include "zv_geom.h"
#include "zv_pline.h"
#include "zv_pline_util.h"
#include "zv_values.h"

namespace zv_pl {

// The local copy has its link cut so that only this one item, not the rest of its list, is handed
// to zv_rb_copy; a null item or a failed copy gives null.
resbuf* copy_item(const resbuf* rb) {
  if (!rb) return nullptr;
  resbuf one = *rb;
  one.rbnext = nullptr;
  resbuf* out = nullptr;
  if (zv_rb_copy(&out, &one) != 0) return nullptr;
  return out;
}

// `out` must hold ZV_NAME_LEN characters; the group 0 name is truncated to fit and copied out
// before the list is released, because text() points into that list. An unreadable entity leaves
// `out` empty and gives false.
bool entity_type(const EntityName& ent, wchar_t* out) {
  out[0] = L'\0';
  resbuf* list = acdbEntGet(ent.w);
  if (!list) return false;
  std::wcsncpy(out, text(list, 0), ZV_NAME_LEN - 1);
  out[ZV_NAME_LEN - 1] = L'\0';
  acutRelRb(list);
  return true;
}

// `rb` may be a whole chain: tail is walked to its last item so the next append links behind the
// entire chain. A null rb (a failed allocation) is skipped, so builders can chain new_* calls
// without checks.
void append(resbuf*& head, resbuf*& tail, resbuf* rb) {
  if (!rb) return;
  if (tail) tail->rbnext = rb; else head = rb;
  tail = rb;
  while (tail->rbnext) tail = tail->rbnext;
}

// Null when the host cannot allocate; append then skips it.
resbuf* new_real(int code, double v) {
  resbuf* rb = acutNewRb(code);
  if (rb) rb->resval.rreal = v;
  return rb;
}

resbuf* new_point(int code, const Point3& p) {
  resbuf* rb = acutNewRb(code);
  if (rb) { rb->resval.rpoint[0] = p.x; rb->resval.rpoint[1] = p.y; rb->resval.rpoint[2] = p.z; }
  return rb;
}

}  // namespace zv_pl

using namespace zv_pl;

namespace {

// The list behind its entity-name item (the item itself is released).
resbuf* drop_name_item(resbuf* list) {
  // Only a leading -1 (entity name) item is cut off and released; the caller owns the returned
  // rest.
  if (list && list->restype == -1) {
    resbuf* rest = list->rbnext;
    list->rbnext = nullptr;
    acutRelRb(list);
    return rest;
  }
  return list;
}

// A one-item application list "*" for acdbEntGetX.
resbuf* all_apps() { return acutBuildList(RTSTR, L"*", 0); }

// The value is narrowed to short, the size of an rint.
resbuf* new_short(int code, int32_t v) {
  resbuf* rb = acutNewRb(code);
  if (rb) rb->resval.rint = static_cast<short>(v);
  return rb;
}

// The string is copied with its terminator into its own malloc'd buffer held by the item.
resbuf* new_text(int code, const wchar_t* s) {
  resbuf* rb = acutNewRb(code);
  if (!rb) return nullptr;
  size_t n = std::wcslen(s) + 1;
  rb->resval.rstring = static_cast<ACHAR*>(std::malloc(n * sizeof(ACHAR)));
  if (rb->resval.rstring) std::wmemcpy(rb->resval.rstring, s, n);
  return rb;
}

// The records of an LWPOLYLINE's equivalent POLYLINE (list: the
// LWPOLYLINE's own list with all XData).
std::vector<resbuf*> lw_records(const resbuf* list) {
  // Builds header, one VERTEX record per vertex, then SEQEND, each a separate list the caller must
  // release.
  std::vector<resbuf*> recs;
  const wchar_t* layer = text(list, 8);
  int32_t nv = integer(list, 90);
  int32_t npts = 0;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) npts += rb->restype == 10;
  // The count in group 90 is clamped to the 10 items actually present: 90 = 5 with four points
  // gives 4, a negative count gives 0.
  nv = std::max(0, std::min(nv, npts));

  resbuf *h = nullptr, *t = nullptr;
  append(h, t, new_text(0, L"POLYLINE"));
  append(h, t, new_text(8, layer));
  // The elevation goes where a POLYLINE keeps it, in the z of its point.
  append(h, t, new_point(10, Point3{0, 0, real(list, 38)}));
  append(h, t, new_short(70, integer(list, 70)));
  const resbuf* normal = find(list, 210);
  // A list without a 210 normal gets (0,0,1).
  append(h, t, normal ? copy_item(normal) : new_point(210, Point3{0, 0, 1}));
  // Everything from the -3 XData marker to the end of the list goes into the header record.
  for (const resbuf* rb = find(list, -3); rb; rb = rb->rbnext) append(h, t, copy_item(rb));
  recs.push_back(h);

  // Per-vertex widths and bulges follow their vertex's 10 in the list; a
  // vertex without them has 0 (a constant width stays in group 43).
  int32_t i = 0;
  for (const resbuf* rb = list; rb && i < nv; rb = rb->rbnext) {
    if (rb->restype != 10) continue;
    double w0 = 0, w1 = 0, b = 0;
    // A vertex's own items end at the next vertex's 10 or at the XData marker, so XData is never
    // read as a width or bulge.
    for (const resbuf* q = rb->rbnext; q && q->restype != 10 && q->restype != -3; q = q->rbnext) {
      if (q->restype == 40) w0 = q->resval.rreal;
      else if (q->restype == 41) w1 = q->resval.rreal;
      else if (q->restype == 42) b = q->resval.rreal;
    }
    resbuf *vh = nullptr, *vt = nullptr;
    append(vh, vt, new_text(0, L"VERTEX"));
    append(vh, vt, new_text(8, layer));
    // z is 0 because the elevation is already in the header's point.
    append(vh, vt, new_point(10, Point3{rb->resval.rpoint[0], rb->resval.rpoint[1], 0}));
    append(vh, vt, new_real(40, w0));
    append(vh, vt, new_real(41, w1));
    append(vh, vt, new_real(42, b));
    recs.push_back(vh);
    ++i;
  }
  resbuf *sh = nullptr, *st = nullptr;
  append(sh, st, new_text(0, L"SEQEND"));
  append(sh, st, new_text(8, layer));
  recs.push_back(sh);
  return recs;
}

}  // namespace

// `count` must be the number of records in the array; each record is released before the array
// itself.
void zv_pline_records_free(resbuf** records, int32_t count) {
  if (!records) return;
  for (int32_t i = 0; i < count; ++i) acutRelRb(records[i]);
  std::free(records);
}

// Records come in drawing order: header, then sub-entities, then SEQEND. Returns 1 when the entity
// cannot be read, -1 for a kind that is not a polyline, ZV_ERROR when the array cannot be
// allocated, else 0. With records null the array is built and freed, and only the count is
// reported.
int32_t zv_pline_records(const EntityName& ent, resbuf*** records, int32_t* count) {
  if (records) *records = nullptr;
  if (count) *count = 0;
  resbuf* apps = all_apps();
  resbuf* list = acdbEntGetX(ent.w, apps);
  acutRelRb(apps);
  if (!list) return 1;
  std::wstring type = text(list, 0);
  std::vector<resbuf*> recs;
  if (type == L"POLYLINE") {
    recs.push_back(drop_name_item(list));
    ads_name cur = {ent.w[0], ent.w[1]};
    ads_name next;
    // Each following entity is read with all its XData; the walk ends after SEQEND, at the end of
    // the drawing, or at an unreadable entity.
    while (acdbEntNext(cur, next) == RTNORM) {
      resbuf* a = all_apps();
      resbuf* sub = acdbEntGetX(next, a);
      acutRelRb(a);
      if (!sub) break;
      bool end = std::wcscmp(text(sub, 0), L"SEQEND") == 0;
      recs.push_back(drop_name_item(sub));
      if (end) break;
      // Copies `next` into `cur` so the next acdbEntNext call steps on from it.
      ads_name_set(next, cur);
    }
  } else if (type == L"LWPOLYLINE") {
    recs = lw_records(list);
    acutRelRb(list);
  } else {
    acutRelRb(list);
    zv_debug_print(L"Entitie is geen POLYLINE!\n");
    return -1;
  }
  resbuf** arr = static_cast<resbuf**>(std::malloc(recs.size() * sizeof(resbuf*)));
  if (!arr) {
    for (resbuf* r : recs) acutRelRb(r);
    return ZV_ERROR;
  }
  std::copy(recs.begin(), recs.end(), arr);
  if (records) *records = arr;
  else zv_pline_records_free(arr, static_cast<int32_t>(recs.size()));
  if (count) *count = static_cast<int32_t>(recs.size());
  return 0;
}

int32_t zv_pline_vertices(const EntityName& ent, Point3** points, int32_t* count) {
  // The mode is read from *count on entry, before *count is reset: 1 puts each vertex's bulge in
  // z, 2 puts 0 there, anything else keeps z (the vertex z, or the LWPOLYLINE elevation).
  int32_t mode = count ? *count : 0;
  if (points) *points = nullptr;
  if (count) *count = 0;
  wchar_t type[ZV_NAME_LEN];
  entity_type(ent, type);
  std::vector<Point3> pts;
  auto third = [mode](double bulge, double z) { return mode == 1 ? bulge : mode == 2 ? 0.0 : z; };
  if (std::wcscmp(type, L"POLYLINE") == 0) {
    resbuf** recs = nullptr;
    int32_t nrec = 0;
    int32_t rc = zv_pline_records(ent, &recs, &nrec);
    if (rc != 0) return rc;
    // Header and SEQEND are not vertices. For a polyface mesh (flags exactly 64) with four
    // vertices and two faces, nrec = 8 gives nv = 6, capped by group 71 to 4.
    int32_t nv = nrec - 2;
    // A polyface mesh lists its vertices first, then its face records.
    if (integer(recs[0], 70) == 64) nv = std::min(nv, integer(recs[0], 71));
    for (int32_t i = 1; i <= nv && i < nrec; ++i) {
      // The first record that is not a VERTEX ends the vertex list.
      if (std::wcscmp(text(recs[i], 0), L"VERTEX") != 0) break;
      Point3 p = point(recs[i], 10);
      pts.push_back(Point3{p.x, p.y, third(real(recs[i], 42), p.z)});
    }
    zv_pline_records_free(recs, nrec);
  } else if (std::wcscmp(type, L"LWPOLYLINE") == 0) {
    resbuf* list = acdbEntGet(ent.w);
    // An LWPOLYLINE whose list cannot be read gives 0 with no points.
    if (!list) return 0;
    int32_t nv = integer(list, 90);
    double elev = real(list, 38);
    for (const resbuf* rb = list; rb && static_cast<int32_t>(pts.size()) < nv; rb = rb->rbnext) {
      if (rb->restype != 10) continue;
      double b = 0;
      for (const resbuf* q = rb->rbnext; q && q->restype != 10 && q->restype != -3; q = q->rbnext)
        if (q->restype == 42) b = q->resval.rreal;
      pts.push_back(Point3{rb->resval.rpoint[0], rb->resval.rpoint[1], third(b, elev)});
    }
    acutRelRb(list);
  } else {
    return -1;
  }
  // With no points, *points stays null and the count is 0.
  if (!pts.empty()) {
    Point3* arr = static_cast<Point3*>(std::malloc(pts.size() * sizeof(Point3)));
    if (!arr) return ZV_ERROR;
    std::copy(pts.begin(), pts.end(), arr);
    if (points) *points = arr; else std::free(arr);
  }
  if (count) *count = static_cast<int32_t>(pts.size());
  // A single vertex is still handed out but reported as -4; zv_pline_to_rb and Extents::AddPline
  // treat -4 as failure.
  return pts.size() == 1 ? -4 : 0;
}

// With convert 1 a copy is transformed, so the caller's points are unchanged. Fewer than two
// points or a failed allocation gives null, and any partial list is released.
resbuf* zv_points_to_rb(const Point3* points, int32_t count, int32_t convert) {
  if (!points || count < 2) return nullptr;
  std::vector<Point3> work(points, points + count);
  if (convert == 1) zv_trans_points_inplace(work.data(), count, 1, 0);
  resbuf *h = nullptr, *t = nullptr;
  for (const Point3& p : work) {
    resbuf* rb = new_point(RT3DPOINT, p);
    if (!rb) { acutRelRb(h); return nullptr; }
    append(h, t, rb);
  }
  return h;
}

// n starts at 0, so the vertices keep their z, not their bulges.
resbuf* zv_pline_to_rb(const EntityName& ent, int32_t convert) {
  Point3* pts = nullptr;
  int32_t n = 0;
  int32_t rc = zv_pline_vertices(ent, &pts, &n);
  resbuf* out = rc == 0 ? zv_points_to_rb(pts, n, convert) : nullptr;
  std::free(pts);
  return out;
}

// -1 when the entity cannot be read or is not a polyline.
int32_t zv_pline_flags(const EntityName& ent) {
  resbuf* list = acdbEntGet(ent.w);
  if (!list) return -1;
  const wchar_t* type = text(list, 0);
  int32_t out = -1;
  if (std::wcscmp(type, L"POLYLINE") == 0 || std::wcscmp(type, L"LWPOLYLINE") == 0)
    out = integer(list, 70);
  acutRelRb(list);
  return out;
}

int32_t zv_vertex_has_bulge(const resbuf* vertex) {
  return std::fabs(real(vertex, 42)) > 1e-6 ? 1 : 0;
}

// 1 only when both vertices have constant width and the same one: 0.5/0.5 with 0.5/0.5 gives 1,
// 0.5/0.6 with anything gives 0.
int32_t zv_vertex_widths_equal(const resbuf* a, const resbuf* b) {
  double a0 = real(a, 40), a1 = real(a, 41), b0 = real(b, 40), b1 = real(b, 41);
  return std::fabs(a0 - a1) <= 1e-6 && std::fabs(b0 - b1) <= 1e-6 && std::fabs(a0 - b0) <= 1e-6
             ? 1
             : 0;
}

// Sums trapezoid areas (dx times mean y) over x and y only. For the unit square
// (0,0),(1,0),(1,1),(0,1) only the step from (1,1) to (0,1) counts: -1·(1+1)/2 = -1, so it is CCW.
// Null gives 0, fewer than three points -2.
int32_t zv_points_orientation(const Point3* points, int32_t count) {
  if (!points) return 0;
  if (count < 3) return -2;
  std::vector<Point3> work(points, points + count);
  // A ring whose ends are more than 0.05 apart is closed with a copy of the first point.
  if (!zv_points_equal(work.back(), work.front(), 0.05)) work.push_back(work.front());
  double sum = 0;
  for (size_t i = 0; i + 1 < work.size(); ++i)
    sum += (work[i + 1].x - work[i].x) * (work[i].y + work[i + 1].y) / 2;
  return sum < 0 ? ZV_CCW : ZV_CW;
}

// Errors from zv_pline_vertices, including -4 for a single vertex, are passed through.
int32_t zv_pline_orientation(const EntityName& ent) {
  Point3* pts = nullptr;
  int32_t n = 0;
  int32_t rc = zv_pline_vertices(ent, &pts, &n);
  if (rc == 0) rc = zv_points_orientation(pts, n);
  std::free(pts);
  return rc;
}

// Reverses in place only when the found orientation is the opposite of the wanted one, and returns
// the orientation found before any reversal (or its error code).
int32_t zv_points_set_orientation(Point3* points, int32_t count, int32_t wanted) {
  int32_t found = zv_points_orientation(points, count);
  if ((found == ZV_CCW && wanted == ZV_CW) || (found == ZV_CW && wanted == ZV_CCW))
    std::reverse(points, points + count);
  return found;
}

int32_t zv_pline_set_orientation(EntityName& ent, int32_t wanted) {
  int32_t found = zv_pline_orientation(ent);
  if ((found == ZV_CCW && wanted == ZV_CW) || (found == ZV_CW && wanted == ZV_CCW)) {
    int32_t rc = zv_pline_reverse(ent);
    // found + 1 after a successful reverse, the reverse's own code when it fails.
    return rc == 0 ? found + 1 : rc;
  }
  return found;
}

// ---------------------------------------------------------------------------
// Hit tests.

namespace {

// Planar only, because z may hold a bulge.
double dist2d(const Point3& a, const Point3& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The signed sweep from angle a0 to a1 in the direction of sign (positive:
// counter-clockwise), in [0, 2pi).
double sweep(double a0, double a1, double sign) {
  // With a0 = 350° and a1 = 10° counter-clockwise, d = -340° becomes 20°.
  double d = sign >= 0 ? a1 - a0 : a0 - a1;
  while (d < 0) d += 2 * ZV_PI;
  while (d >= 2 * ZV_PI) d -= 2 * ZV_PI;
  return d;
}

// True when p lies on the straight segment s-e within 0.001.
bool on_straight(const Point3& s, const Point3& e, const Point3& p) {
  double lse = dist2d(s, e), lsp = dist2d(s, p);
  // A zero-length segment, or a point on its start vertex, is not a hit.
  if (lse < 0.001 || lsp < 0.001) return false;
  Point3 d1{e.x - s.x, e.y - s.y, 0}, d2{p.x - s.x, p.y - s.y, 0};
  // Both directions are rounded to 5 places before their slopes are compared; a vertical direction
  // takes the slope 1e38.
  zv_round_point(d1, 5);
  zv_round_point(d2, 5);
  double m1 = std::fabs(d1.x) <= 1e-6 ? 1e38 : d1.y / d1.x;
  double m2 = std::fabs(d2.x) <= 1e-6 ? 1e38 : d2.y / d2.x;
  // Same slope and not beyond the end; the point must also lie ahead of
  // the start, or a point behind it on the same line would count.
  return std::fabs(m1 - m2) < 0.001 && lse > lsp && d1.x * d2.x + d1.y * d2.y > 0;
}

// True when p lies on the arc from s to e with the bulge, within 0.001.
bool on_arc(const Point3& s, const Point3& e, double bulge, const Point3& p) {
  // theta is the included angle: bulge 1 gives pi, so r is half the chord and dir equals the
  // chord's own angle, putting the centre at the chord's midpoint. A negative bulge makes theta
  // and r negative, and the centre falls on the other side.
  double theta = 4 * std::atan(bulge);
  double chord = dist2d(s, e);
  if (chord < 0.001) return false;
  double r = (chord / 2) / std::sin(theta / 2);
  double a = std::atan2(e.y - s.y, e.x - s.x);
  double dir = a + (ZV_PI / 2 - theta / 2);
  Point3 c{s.x + r * std::cos(dir), s.y + r * std::sin(dir), 0};
  if (std::fabs(dist2d(c, p) - std::fabs(r)) >= 0.001) return false;
  // Only the arc itself, not the rest of its circle.
  double as = std::atan2(s.y - c.y, s.x - c.x), ap = std::atan2(p.y - c.y, p.x - c.x);
  // The 0.001 distance tolerance is turned into an angle at the arc's radius; sweeps just short of
  // a full turn count as lying at the start.
  double tol = 0.001 / std::fabs(r);
  double sw = sweep(as, ap, theta);
  return sw <= std::fabs(theta) + tol || sw >= 2 * ZV_PI - tol;
}

}  // namespace

int32_t zv_points_segment_at(const Point3* points, int32_t count, const Point3& p,
                             int32_t* index, int32_t closed) {
  if (index) *index = -1;
  if (!points || count < 2) return 1;
  std::vector<Point3> work(points, points + count);
  if (closed && !zv_points_equal(work.back(), work.front(), 0.05)) work.push_back(work.front());
  for (size_t i = 0; i + 1 < work.size(); ++i) {
    const Point3 &s = work[i], &e = work[i + 1];
    bool hit = std::fabs(s.z) < 0.001 ? on_straight(s, e, p) : on_arc(s, e, s.z, p);
    if (hit) {
      if (index) *index = static_cast<int32_t>(i);
      return 0;
    }
  }
  return 1;
}

int32_t zv_points_inters_line(const Point3* points, int32_t count, const Point3* lines,
                              int32_t nlines, Point3** out, int32_t* out_count) {
  if (out) *out = nullptr;
  if (out_count) *out_count = 0;
  if (!points || !lines) return 1 + (points ? 0 : 1) + (lines ? 0 : 1);
  if (nlines < 1 || count < 1) return 1;
  std::vector<Point3> found;
  int32_t counted = 0;
  for (int32_t l = 0; l < nlines; ++l) {
    const Point3& a = lines[2 * l];
    const Point3& b = lines[2 * l + 1];
    std::vector<Point3> hits;
    for (int32_t i = 0; i < count; ++i) {
      // Segment i runs from the previous point, so i = 0 is the closing segment from the last
      // point to the first.
      const Point3& p0 = points[i == 0 ? count - 1 : i - 1];
      const Point3& p1 = points[i];
      ads_point r;
      // The teston argument 1 only accepts crossings that lie on both segments.
      if (acdbInters(a.ads(), b.ads(), p0.ads(), p1.ads(), 1, r) == RTNORM)
        hits.push_back(Point3{r[0], r[1], r[2]});
    }
    // The hits of each line are ordered by distance from its first point, keeping the order of
    // equal distances.
    std::stable_sort(hits.begin(), hits.end(), [&a](const Point3& x, const Point3& y) {
      return zv_distance(a, x) < zv_distance(a, y);
    });
    // Without `out` the hits are only counted, duplicates included.
    if (!out) {
      counted += static_cast<int32_t>(hits.size());
      continue;
    }
    // A line through a vertex crosses both segments that meet there; of consecutive hits within
    // 0.05 only the first is kept.
    for (size_t i = 0; i < hits.size(); ++i)
      if (i == 0 || !zv_points_equal(hits[i], hits[i - 1], 0.05)) found.push_back(hits[i]);
  }
  if (!out) {
    if (out_count) *out_count = counted;
    return counted > 0 ? 0 : 1;
  }
  if (found.empty()) return 1;
  Point3* arr = static_cast<Point3*>(std::malloc(found.size() * sizeof(Point3)));
  if (!arr) return ZV_ERROR;
  std::copy(found.begin(), found.end(), arr);
  *out = arr;
  if (out_count) *out_count = static_cast<int32_t>(found.size());
  return 0;
}

int32_t zv_points_inters_2p(const Point3* points, int32_t count, const Point3& a, const Point3& b,
                            Point3** out, int32_t* out_count) {
  Point3 line[2] = {a, b};
  return zv_points_inters_line(points, count, line, 1, out, out_count);
}

// ---------------------------------------------------------------------------
// Extents.

void Extents::AddPline(const EntityName& ent, int32_t ucs, double angle) {
  // Nothing is added when the vertices cannot be read, including the -4 of a single vertex.
  Point3* pts = nullptr;
  int32_t n = 0;
  if (zv_pline_vertices(ent, &pts, &n) != 0 || n < 1) {
    std::free(pts);
    return;
  }
  if (ucs == 1) zv_trans_points_inplace(pts, n, 1, 0);
  if (std::fabs(angle) > 1e-6) {
    // The box is taken in a frame turned by `angle` about the first vertex.
    Point3 centre = pts[0];
    zv_rotate_points(pts, n, centre, -angle);
  }
  AddPoints(pts, &n);
  std::free(pts);
}
