// Reading entities into the curve model (see curve.h): LINE, ARC, CIRCLE,
// LWPOLYLINE and POLYLINE records as the drawing database keeps them
// (angles in radians, points of 2D objects in their object coordinate
// system, 3D polylines in the world).
#include <cmath>

#include "../db/dbmodel.h"
#include "curve.h"

namespace arv::curve {
namespace {

Pt point_of(const db::Record* r, int code) {
  const db::Item* it = r->find(code);
  return it ? Pt{it->v[0], it->v[1], it->v[2]} : Pt{};
}

double real_of(const db::Record* r, int code, double dflt) {
  const db::Item* it = r->find(code);
  return it ? it->v[0] : dflt;
}

// The object coordinate system of an entity (its 210 normal).
Xform ocs_of(const db::Record* r) {
  const db::Item* n = r->find(210);
  return n ? ocs_xform(n->v) : Xform{};
}

// The pieces through the vertices with their bulges (bulges[i] runs from
// vertex i to the next), closing back to the first when closed.
void chain(const std::vector<Pt>& pts, const std::vector<double>& bulges, bool closed, const Xform& x, Curve& c) {
  std::vector<Piece> local;
  for (size_t i = 0; i + 1 < pts.size(); ++i) local.push_back(bulge_piece(pts[i], pts[i + 1], bulges[i]));
  if (closed && pts.size() > 2) local.push_back(bulge_piece(pts.back(), pts.front(), bulges.back()));
  if (pts.size() == 1) local.push_back(line_piece(pts[0], pts[0]));
  for (const Piece& p : local) transform_piece(p, x, c.pieces);
  c.closed = closed && pts.size() > 2;
}

void read_lwpolyline(const db::Record* e, const Xform& x, Curve& c) {
  std::vector<Pt> pts;
  std::vector<double> bulges;
  double elev = real_of(e, 38, 0);
  for (const auto& it : e->items) {
    if (it.code == 10) {
      pts.push_back({it.v[0], it.v[1], elev});
      bulges.push_back(0);
    } else if (it.code == 42 && !bulges.empty()) {
      bulges.back() = it.v[0];
    }
  }
  chain(pts, bulges, e->number(70, 0) & 1, ocs_of(e).then(x), c);
}

void read_polyline(const db::Record* e, const Xform& x, Curve& c) {
  int flags = static_cast<int>(e->number(70, 0));
  bool world = flags & (8 | 16 | 64);  // 3D polylines and meshes are in world coordinates
  double elev = point_of(e, 10).z;
  std::vector<Pt> pts;
  std::vector<double> bulges;
  for (const db::Record* v : e->subs) {
    if (v->type != L"VERTEX" || v->erased) continue;
    int vf = static_cast<int>(v->number(70, 0));
    if (vf & 16) continue;                                    // spline frame control point
    if ((flags & 64) && (vf & 128) && !(vf & 64)) continue;  // polyface face record
    Pt p = point_of(v, 10);
    if (!world) p.z = elev;
    pts.push_back(p);
    bulges.push_back(world ? 0 : real_of(v, 42, 0));
  }
  chain(pts, bulges, flags & 1, world ? x : ocs_of(e).then(x), c);
}

}  // namespace

bool is_curve_type(const db::Record* e) {
  if (!e) return false;
  const std::wstring& t = e->type;
  if (t == L"POLYLINE") return !(e->number(70, 0) & (16 | 64));
  return t == L"LINE" || t == L"ARC" || t == L"CIRCLE" || t == L"LWPOLYLINE";
}

bool curve_of(const db::Record* e, const Xform& x, Curve& c) {
  c = Curve{};
  if (!e) return false;
  const std::wstring& t = e->type;
  if (t == L"LINE") {
    c.pieces.push_back(line_piece(x.apply(point_of(e, 10)), x.apply(point_of(e, 11))));
  } else if (t == L"ARC" || t == L"CIRCLE") {
    double r = real_of(e, 40, 0);
    if (r <= 0) return false;
    bool full = t == L"CIRCLE";
    Piece p = arc_piece(point_of(e, 10), r, full ? 0 : real_of(e, 50, 0), full ? 0 : real_of(e, 51, 0), full);
    transform_piece(p, ocs_of(e).then(x), c.pieces);
    c.closed = full;
  } else if (t == L"LWPOLYLINE") {
    read_lwpolyline(e, x, c);
  } else if (t == L"POLYLINE") {
    read_polyline(e, x, c);
  } else {
    return false;
  }
  return !c.pieces.empty();
}

}  // namespace arv::curve
