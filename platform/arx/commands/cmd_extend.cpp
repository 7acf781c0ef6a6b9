// EXTEND in the form programs use it: boundary objects, Enter, then picks
// of lines and open polylines until Enter. The end nearer the pick grows
// along its own direction to the nearest crossing with a boundary object
// itself (not its extension); an object that reaches no boundary, and a
// polyline whose end segment is an arc, stay as they are and the host's
// message is printed. Work is done in the plane of the world.
#include "cmd_curve.h"

#include "../db/dbmodel.h"
#include "arx/dbads.h"

#include <cmath>
#include <limits>

namespace arv::cmd {
namespace {

// How far the straight end from `from` (the segment arriving from
// `other`) must grow along its own direction to reach the nearest boundary
// object other than `self`; false when no boundary lies ahead.
bool reach(const P3& other, const P3& from, const db::Record* self, const std::vector<Ent>& bounds, P3& to) {
  double len = dist(other, from);
  if (len < curve::kSamePoint) return false;
  P3 dir = mul(sub(from, other), 1 / len);
  double far = 1e7 * (1 + len);
  curve::Piece ray = curve::line_piece(curve::Pt{from.x, from.y, 0},
                                       curve::Pt{from.x + dir.x * far, from.y + dir.y * far, 0});
  double best = std::numeric_limits<double>::max();
  for (const Ent& e : bounds) {
    const db::Record* br = rec(e);
    if (!br || br == self || br->erased || !br->live()) continue;
    curve::Curve c;
    if (!curve::curve_of(br, curve::Xform{}, c)) continue;
    for (const curve::Piece& p : c.pieces) {
      std::vector<curve::Pt> hits;
      curve::intersect(ray, p, hits);
      for (const curve::Pt& q : hits) {
        double d = std::hypot(q.x - from.x, q.y - from.y);
        if (d > curve::kSamePoint && d < best) best = d;
      }
    }
  }
  if (best == std::numeric_limits<double>::max()) return false;
  to = add(from, mul(dir, best));
  to.z = from.z + (from.z - other.z) * best / len;
  return true;
}

// Extends the line t at the end nearer the pick; false when no boundary
// lies ahead of that end.
bool extend_line(const Ent& t, const P3& pick, const std::vector<Ent>& bounds) {
  db::Record* r = rec(t);
  const db::Item* i0 = r->find(10);
  const db::Item* i1 = r->find(11);
  if (!i0 || !i1) return false;
  P3 a{i0->v[0], i0->v[1], i0->v[2]}, b{i1->v[0], i1->v[1], i1->v[2]};
  bool at_end = dist(pick, b) <= dist(pick, a);
  P3 to;
  if (!reach(at_end ? a : b, at_end ? b : a, r, bounds, to)) return false;
  Held held(ent_get(t));
  if (!held.l) return false;
  set_point(held.l, at_end ? 11 : 10, to);
  acdbEntMod(held.l);
  return true;
}

// Extends the open polyline t at the end vertex nearer the pick, when the
// segment ending there is straight; false when no boundary lies ahead.
bool extend_polyline(const Ent& t, const P3& pick, const std::vector<Ent>& bounds) {
  bool closed = false;
  std::vector<Vtx> v = pl_vertices(t, closed);
  size_t n = v.size();
  if (closed || n < 2) fail(L"Cannot EXTEND this object.");
  auto p3 = [](const curve::Pt& p) { return P3{p.x, p.y, p.z}; };
  bool at_end = dist(pick, p3(v[n - 1].p)) <= dist(pick, p3(v[0].p));
  Vtx& end = at_end ? v[n - 1] : v[0];
  const Vtx& before = at_end ? v[n - 2] : v[1];
  if (std::fabs(at_end ? before.bulge : end.bulge) > 1e-12) return false;  // an arc end stays
  P3 to;
  if (!reach(p3(before.p), p3(end.p), rec(t), bounds, to)) return false;
  end.p.x = to.x;
  end.p.y = to.y;
  write_polyline(t, v, false, true);
  return true;
}

void cmd_extend() {
  say(L"\nCurrent settings: Projection=UCS, Edge=None");
  auto bounds = select_objects(L"\nSelect boundary edges ...\nSelect objects or <select all>: ");
  while (true) {
    std::wstring a = ask(L"\nSelect object to extend or shift-select to trim or [Fence/Crossing/Project/Edge/Undo]: ");
    if (a.empty()) return;
    Ent t;
    P3 pick;
    bool picked = false;
    if (!parse_entity(a, t, &pick, &picked)) fail(L"Nothing found.");
    if (!picked) fail(L"Object must be picked at a point to extend it.");
    db::Record* r = rec(t);
    bool line = r && !r->erased && r->live() && r->type == L"LINE";
    if (!line && !editable_polyline(r))
      fail(L"Cannot EXTEND this object.");
    refuse_locked(r);
    bool grown = line ? extend_line(t, pick, bounds) : extend_polyline(t, pick, bounds);
    if (!grown) say(L"\nObject does not intersect an edge.");
  }
}

const bool registered = [] {
  add_command(L"EXTEND", cmd_extend);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
