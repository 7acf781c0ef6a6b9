// BREAK in the forms programs use it: (object, point) then the second
// point, or "_F" with the first and second points ("@" for the first
// again). Points go to the nearest point of the object. Two points remove
// the part between them (a circle counter-clockwise from the first to the
// second, leaving an arc; a closed polyline from the first to the second in
// vertex order, leaving it open); one point splits an open object in two
// and opens a closed polyline there; a circle cannot be broken at one
// point.
//
// Lines, arcs, circles and polylines, light and heavy (widths interpolated
// at a cut), are broken, in the plane of the world. The object keeps the part that
// begins at its start; a further part becomes a new entity, newest in the
// drawing, with the object's layer, colour, linetype and extended data.
#include "cmd_curve.h"

#include "../curve/curve.h"
#include "../db/dbmodel.h"
#include "arx/dbads.h"

#include <cmath>

namespace arv::cmd {
namespace {

using curve::kSamePoint;

P3 p3(const curve::Pt& p) { return P3{p.x, p.y, p.z}; }

// True for an entity in the world's plane (no other normal).
bool flat(const db::Record* r) {
  const db::Item* n = r->find(210);
  return !n || (std::fabs(n->v[0]) < 1e-12 && std::fabs(n->v[1]) < 1e-12 && n->v[2] > 0);
}

}  // namespace

bool breakable(const db::Record* r) {
  if (r && (r->type == L"LWPOLYLINE" || r->type == L"POLYLINE")) return editable_polyline(r);
  return r && !r->erased && r->live() && flat(r) &&
         (r->type == L"LINE" || r->type == L"ARC" || r->type == L"CIRCLE");
}

namespace {


// The vertices of the part of a light polyline from s0 to s1 (through the
// start of a closed one when s1 <= s0), widths interpolated at the cuts.
std::vector<Vtx> lw_part(const std::vector<Vtx>& v, bool closed, double s0, double s1) {
  size_t n = closed ? v.size() : v.size() - 1;
  std::vector<Vtx> out;
  double total = 0;
  std::vector<curve::Piece> pieces;
  for (size_t i = 0; i < n; ++i) {
    pieces.push_back(curve::bulge_piece(v[i].p, v[(i + 1) % v.size()].p, v[i].bulge));
    total += pieces.back().length();
  }
  auto take = [&](double from, double to) {
    double run = 0;
    for (size_t i = 0; i < n; ++i) {
      double l = pieces[i].length(), lo = std::max(from, run), hi = std::min(to, run + l);
      if (hi - lo >= kSamePoint) {
        curve::Piece q = curve::sub_piece(pieces[i], lo - run, hi - run);
        double f0 = l > 0 ? (lo - run) / l : 0, f1 = l > 0 ? (hi - run) / l : 1;
        Vtx x{q.a, q.arc ? std::tan(q.sweep / 4) : 0, v[i].w0 + (v[i].w1 - v[i].w0) * f0,
              v[i].w0 + (v[i].w1 - v[i].w0) * f1};
        out.push_back(x);
        out.push_back(Vtx{q.b});  // the end, dropped when a further piece follows
        if (out.size() > 2 && std::hypot(out[out.size() - 3].p.x - x.p.x, out[out.size() - 3].p.y - x.p.y) < kSamePoint)
          out.erase(out.end() - 3);
      }
      run += l;
    }
  };
  if (closed && s1 <= s0) {
    take(s0, total);
    take(0, s1);
  } else {
    take(s0, s1);
  }
  return out;
}

}  // namespace

namespace {

// Writes the part [s0, s1] of object e (curve c) into e itself (self) or
// into a new entity made from e's groups.
void put_part(const Ent& e, const curve::Curve& c, double s0, double s1, bool self) {
  const db::Record* r = rec(e);
  Held held(ent_get(e, !self));
  resbuf* l = held.l;
  if (!l) return;
  if (r->type == L"LINE") {
    curve::Curve part = curve::sub_curve(c, s0, s1);
    List m;
    clone_list(l, L"LINE", {10, 11}, m);
    resbuf* xd = detach_xdata(m);
    m.add(10, p3(part.pieces.front().a)).add(11, p3(part.pieces.back().b));
    if (xd) m.link(xd);
    if (self) {
      set_point(l, 10, p3(part.pieces.front().a));
      set_point(l, 11, p3(part.pieces.back().b));
      acdbEntMod(l);
    } else {
      ent_make(m.head);
    }
    return;
  }
  if (r->type == L"ARC" || r->type == L"CIRCLE") {
    // Counter-clockwise from the point at s0 to the point at s1.
    curve::Pt pa, pb;
    c.point_at(s0, pa);
    c.point_at(s1, pb);
    const curve::Pt& ctr = c.pieces.front().c;
    double a0 = std::atan2(pa.y - ctr.y, pa.x - ctr.x), a1 = std::atan2(pb.y - ctr.y, pb.x - ctr.x);
    if (a0 < 0) a0 += 2 * M_PI;
    if (a1 < 0) a1 += 2 * M_PI;
    if (self && r->type == L"ARC") {
      set_real(l, 50, a0);
      set_real(l, 51, a1);
      acdbEntMod(l);
      return;
    }
    List m;
    clone_list(l, L"ARC", {50, 51}, m);
    resbuf* xd = detach_xdata(m);
    m.add(50, a0).add(51, a1);
    if (xd) m.link(xd);
    ent_make(m.head);
    return;
  }
  // A polyline: its vertices rebuilt, open.
  bool closed = false;
  std::vector<Vtx> v = pl_vertices(e, closed);
  write_polyline(e, lw_part(v, closed, s0, s1), false, self);
}

}  // namespace

void break_at(const Ent& e, const curve::Curve& c, double d1, double d2) {
  const db::Record* r = rec(e);
  refuse_locked(r);
  double len = c.length();
  bool one = std::fabs(d1 - d2) < kSamePoint;
  if (r->type == L"CIRCLE") {
    if (one) fail(L"Arc cannot be full 360 degrees.");
    put_part(e, c, d2, d1, false);  // what stays runs from the second point round to the first
    acdbEntDel(e.n);
    return;
  }
  if (c.closed) {
    put_part(e, c, one ? d1 : d2, d1, true);
    return;
  }
  double lo = std::min(d1, d2), hi = std::max(d1, d2);
  bool at_start = lo < kSamePoint, at_end = hi > len - kSamePoint;
  if (one) {
    if (at_start || at_end) return;  // nothing at an end
    put_part(e, c, lo, len, false);
    put_part(e, c, 0, lo, true);
    return;
  }
  if (at_start && at_end) {
    acdbEntDel(e.n);
  } else if (at_start) {
    put_part(e, c, hi, len, true);
  } else if (at_end) {
    put_part(e, c, 0, lo, true);
  } else {
    // The new part is made first: rewriting the object changes its curve.
    put_part(e, c, hi, len, false);
    put_part(e, c, 0, lo, true);
  }
}

namespace {

void cmd_break() {
  Ent e;
  P3 pick;
  ask_entity(L"\nSelect object: ", e, &pick);
  db::Record* r = rec(e);
  if (!breakable(r)) fail(L"Cannot break this object.");
  curve::Curve c;
  if (!curve::curve_of(r, curve::Xform{}, c)) fail(L"Cannot break this object.");
  P3 first = pick, second;
  std::wstring kw;
  if (ask_point(L"\nSpecify second break point or [First point]: ", second, &kw, L"First") == Got::Keyword) {
    ask_point(L"\nSpecify first break point: ", first);
    ask_point(L"\nSpecify second break point: ", second, nullptr, nullptr, false, &first);
  }
  double d1 = c.nearest(curve::Pt{first.x, first.y, 0});
  double d2 = c.nearest(curve::Pt{second.x, second.y, 0});
  break_at(e, c, d1, d2);
}

const bool registered = [] {
  add_command(L"BREAK", cmd_break);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
