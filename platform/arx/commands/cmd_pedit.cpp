// PEDIT in the forms programs use it: a polyline (light, or heavy 2D), or
// a line or arc turned into one (the host asks first while PEACCEPT is 0),
// then Join with a selection and eXit.
//
// Join chains lines, arcs and open polylines whose ends meet the
// polyline's ends (within the curve model's tolerance) onto it in place,
// reversing them as needed, until nothing more meets; the joined objects
// are erased and the polyline closes when the chain comes back to its
// start. The polyline keeps its handle, groups and extended data; joined
// pieces carry no width.
#include "cmd_curve.h"

#include "../db/dbmodel.h"
#include "arx/dbads.h"

#include <cmath>

namespace arv::cmd {
namespace {

using curve::kSamePoint;

double gap(const curve::Pt& a, const curve::Pt& b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool flat(const db::Record* r) {
  const db::Item* n = r->find(210);
  return !n || (std::fabs(n->v[0]) < 1e-12 && std::fabs(n->v[1]) < 1e-12 && n->v[2] > 0);
}

// A vertex starting the piece p (no width).
Vtx vertex_of(const curve::Piece& p) { return Vtx{p.a, p.arc ? std::tan(p.sweep / 4) : 0, 0, 0}; }

// Turns a line or arc into a light polyline with its properties; the new
// polyline is newest and the object is erased.
Ent polyline_from(const Ent& e) {
  curve::Curve c;
  curve::curve_of(rec(e), curve::Xform{}, c);
  Held held(ent_get(e, true));
  std::vector<Vtx> v{vertex_of(c.pieces.front()), Vtx{c.pieces.back().b}};
  write_lwpolyline(held.l, v, false, nullptr);
  acdbEntDel(e.n);
  Ent made;
  last_entity(made);
  return made;
}

// Joins what meets the polyline's ends; the number of objects joined.
int join(const Ent& pl, const std::vector<Ent>& picked) {
  bool was_closed = false;
  std::vector<Vtx> verts = pl_vertices(pl, was_closed);
  if (was_closed || verts.size() < 2) return 0;  // closed: nothing to join onto
  struct Cand {
    Ent e;
    curve::Curve c;
    bool used = false;
  };
  std::vector<Cand> cands;
  for (const Ent& e : picked) {
    const db::Record* r = rec(e);
    if (!r || e == pl || r->erased || !r->live() || !flat(r)) continue;
    bool open_pl = editable_polyline(r) && !(r->number(70) & 1);
    if (r->type != L"LINE" && r->type != L"ARC" && !open_pl) continue;
    Cand c{e, {}};
    if (curve::curve_of(r, curve::Xform{}, c.c)) cands.push_back(c);
  }
  // The chain as pieces with the vertices that start them.
  curve::Curve own;
  curve::curve_of(rec(pl), curve::Xform{}, own);
  std::vector<Vtx> chain(verts.begin(), verts.end() - 1);
  curve::Pt head = own.pieces.front().a, tail = own.pieces.back().b;
  double elev = verts.front().p.z;
  int joined = 0;
  bool closed = false;
  for (bool grew = true; grew && !closed;) {
    grew = false;
    for (Cand& k : cands) {
      if (k.used) continue;
      const curve::Pt &s = k.c.pieces.front().a, &e = k.c.pieces.back().b;
      curve::Curve add;
      bool at_tail = true;
      if (gap(s, tail) < kSamePoint) add = k.c;
      else if (gap(e, tail) < kSamePoint) add = curve::reversed(k.c);
      else if (gap(e, head) < kSamePoint) at_tail = false, add = k.c;
      else if (gap(s, head) < kSamePoint) at_tail = false, add = curve::reversed(k.c);
      else continue;
      std::vector<Vtx> more;
      for (const curve::Piece& p : add.pieces) {
        more.push_back(vertex_of(p));
        more.back().p.z = elev;
      }
      if (at_tail) {
        chain.insert(chain.end(), more.begin(), more.end());
        tail = add.pieces.back().b;
      } else {
        chain.insert(chain.begin(), more.begin(), more.end());
        head = add.pieces.front().a;
      }
      k.used = true;
      acdbEntDel(k.e.n);
      ++joined;
      grew = true;
      if (gap(head, tail) < kSamePoint) {
        closed = true;
        break;
      }
    }
  }
  if (!closed) chain.push_back(Vtx{tail, 0, 0, 0});
  chain.front().p.z = elev;
  if (!closed) chain.back().p.z = elev;
  if (joined) write_polyline(pl, chain, closed, true);
  return joined;
}

void cmd_pedit() {
  Ent e;
  ask_entity(L"\nSelect polyline or [Multiple]: ", e);
  db::Record* r = rec(e);
  if (!r || r->erased) fail(L"Nothing found.");
  refuse_locked(r);
  if (r->type == L"LINE" || r->type == L"ARC") {
    if (!flat(r)) fail(L"Cannot edit this object.");
    if (var_int(L"PEACCEPT", 0) == 0) {
      say(L"\nObject selected is not a polyline");
      if (!ask_yes_no(L"\nDo you want to turn it into one? <Y> ", true)) return;
    }
    e = polyline_from(e);
    r = rec(e);
  } else if (!editable_polyline(r)) {
    fail(L"Cannot edit this object.");
  }
  while (true) {
    bool closed = rec(e)->number(70) & 1;
    std::wstring k = ask_keyword(
        closed ? L"\nEnter an option [Open/Join/Width/Edit vertex/Fit/Spline/Decurve/Ltype gen/Reverse/Undo]: "
               : L"\nEnter an option [Close/Join/Width/Edit vertex/Fit/Spline/Decurve/Ltype gen/Reverse/Undo]: ",
        L"Join eXit", L"eXit");
    if (k == L"eXit") return;
    int n = join(e, select_objects());
    say(L"\n" + std::to_wstring(n) + L" segments added to polyline");
  }
}

const bool registered = [] {
  add_command(L"PEDIT", cmd_pedit);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
