// OFFSET in the form programs use it: the distance, then objects and the
// side to offset each to, until Enter. Every offset copy is a new entity
// (newest in the drawing) with the object's layer, colour, linetype and
// extended data: a line stays a line, an arc or circle stays concentric, a
// polyline (light, or heavy 2D) has its segments moved and extended or cut until they
// meet (arcs concentric, segments that vanish left out). Work is done in
// the plane of the world.
#include "cmd_curve.h"

#include "../db/dbmodel.h"
#include "arx/dbads.h"

#include <cmath>

namespace arv::cmd {
namespace {

using curve::kSamePoint;

bool offsettable(const db::Record* r) {
  if (!r || r->erased || !r->live()) return false;
  const db::Item* n = r->find(210);
  if (n && (std::fabs(n->v[0]) > 1e-12 || std::fabs(n->v[1]) > 1e-12 || n->v[2] < 0)) return false;
  if (r->type == L"LWPOLYLINE" || r->type == L"POLYLINE") return editable_polyline(r);
  return r->type == L"LINE" || r->type == L"ARC" || r->type == L"CIRCLE";
}

// Makes the offset copy of e (curve c) on the side of `side`; false when
// nothing is left of it (an arc or circle offset through its centre).
bool offset_one(const Ent& e, const curve::Curve& c, double dist, const P3& side) {
  int s = curve::side_of(c, curve::Pt{side.x, side.y, 0});
  if (s == 0) return true;  // a point on the object: nothing to do, as on the host
  curve::Curve o;
  if (!curve::offset(c, s * dist, o)) return false;
  const db::Record* r = rec(e);
  Held held(ent_get(e, true));
  List m;
  if (r->type == L"LINE") {
    clone_list(held.l, L"LINE", {10, 11}, m);
    resbuf* xd = detach_xdata(m);
    const curve::Piece& p = o.pieces.front();
    m.add(10, P3{p.a.x, p.a.y, p.a.z}).add(11, P3{p.b.x, p.b.y, p.b.z});
    if (xd) m.link(xd);
  } else if (r->type == L"ARC" || r->type == L"CIRCLE") {
    clone_list(held.l, r->type.c_str(), {40}, m);
    resbuf* xd = detach_xdata(m);
    m.add(40, o.pieces.front().r);
    if (xd) m.link(xd);
  } else {
    // A polyline of one width throughout passes it on; varying widths do not.
    bool closed = false;
    std::vector<Vtx> own = pl_vertices(e, closed);
    double w = own.empty() ? 0 : own.front().w0;
    for (const Vtx& x : own)
      if (x.w0 != w || x.w1 != w) w = 0;
    std::vector<Vtx> verts;
    for (const curve::Piece& p : o.pieces) verts.push_back(Vtx{p.a, p.arc ? std::tan(p.sweep / 4) : 0, w, w});
    if (!o.closed) verts.push_back(Vtx{o.pieces.back().b, 0, w, w});
    write_polyline(e, verts, o.closed, false);
    return true;
  }
  ent_make(m.head);
  return true;
}

void cmd_offset() {
  say(L"\nCurrent settings: Erase source=No  Layer=Source  OFFSETGAPTYPE=0");
  double dist = var_real(L"OFFSETDIST", -1);
  std::wstring prompt = L"\nSpecify offset distance or [Through/Erase/Layer] <" +
                        (dist < 0 ? std::wstring(L"Through") : fmt_real(dist)) + L">: ";
  std::wstring kw;
  Got g = ask_real(prompt, dist, &kw, L"Through Erase Layer", dist > 0);
  if (g == Got::Keyword) fail(L"Invalid option keyword.");  // only a distance is taken here
  if (dist <= 0) fail(L"Value must be positive and nonzero.");
  set_var_real(L"OFFSETDIST", dist);
  while (true) {
    Ent e;
    if (ask_entity(L"\nSelect object to offset or [Exit/Undo] <Exit>: ", e, nullptr, true) == Got::Enter) return;
    db::Record* r = rec(e);
    curve::Curve c;
    if (!offsettable(r) || !curve::curve_of(r, curve::Xform{}, c)) fail(L"Cannot offset that object.");
    P3 side;
    ask_point(L"\nSpecify point on side to offset or [Exit/Multiple/Undo] <Exit>: ", side);
    if (!offset_one(e, c, dist, side)) say(L"\nCannot offset that object.");
  }
}

const bool registered = [] {
  add_command(L"OFFSET", cmd_offset);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
