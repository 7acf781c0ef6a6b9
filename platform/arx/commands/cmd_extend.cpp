// EXTEND in the form programs use it: boundary objects, Enter, then picks
// of lines until Enter. The end of the line nearer the pick grows to the
// nearest crossing with a boundary object itself (not its extension); a
// line that reaches no boundary stays as it is and the host's message is
// printed. Work is done in the plane of the world.
#include "cmd_internal.h"

#include "../curve/curve.h"
#include "../db/dbmodel.h"
#include "arx/dbads.h"

#include <cmath>
#include <limits>

namespace arv::cmd {
namespace {

// Extends the line t at the end nearer the pick; false when no boundary
// lies ahead of that end.
bool extend_line(const Ent& t, const P3& pick, const std::vector<Ent>& bounds) {
  db::Record* r = rec(t);
  const db::Item* i0 = r->find(10);
  const db::Item* i1 = r->find(11);
  if (!i0 || !i1) return false;
  P3 a{i0->v[0], i0->v[1], i0->v[2]}, b{i1->v[0], i1->v[1], i1->v[2]};
  bool at_end = dist(pick, b) <= dist(pick, a);
  P3 from = at_end ? b : a, other = at_end ? a : b;
  double len = dist(a, b);
  if (len < curve::kSamePoint) return false;
  P3 dir = mul(sub(from, other), 1 / len);
  double reach = 1e7 * (1 + len);
  curve::Piece ray = curve::line_piece(curve::Pt{from.x, from.y, 0},
                                       curve::Pt{from.x + dir.x * reach, from.y + dir.y * reach, 0});
  double best = std::numeric_limits<double>::max();
  for (const Ent& e : bounds) {
    const db::Record* br = rec(e);
    if (!br || br == r || br->erased || !br->live()) continue;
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
  P3 to = add(from, mul(dir, best));
  to.z = from.z + (from.z - other.z) * best / len;
  Held held(ent_get(t));
  if (!held.l) return false;
  set_point(held.l, at_end ? 11 : 10, to);
  acdbEntMod(held.l);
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
    if (!r || r->erased || r->type != L"LINE") fail(L"Cannot EXTEND this object.");
    if (!extend_line(t, pick, bounds)) say(L"\nObject does not intersect an edge.");
  }
}

const bool registered = [] {
  add_command(L"EXTEND", cmd_extend);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
