// What the commands that rewrite curves (BREAK, OFFSET) share: the vertex
// of a light polyline and the writing of extended data and light
// polylines back into the drawing.
#pragma once
#include "cmd_internal.h"

#include "../curve/curve.h"

#include <vector>

namespace arv::cmd {

// A vertex of a light polyline: position (z the elevation), bulge and the
// widths of the segment it starts.
struct Vtx {
  curve::Pt p;
  double bulge = 0, w0 = 0, w1 = 0;
};

// Takes the extended data (-3 and what follows) off a list being built, so
// more groups can go before it; link it back last. Null when there is none.
resbuf* detach_xdata(List& m);

// Writes a light polyline with the groups of list l (layer, colour,
// elevation, extended data ...) and the vertices given: into the entity
// self (acdbEntMod; fails the command when refused), or as a new entity
// when self is null.
void write_lwpolyline(const resbuf* l, const std::vector<Vtx>& verts, bool closed, const Ent* self);

}  // namespace arv::cmd
