// What the commands that rewrite curves (BREAK, TRIM, OFFSET, EXTEND,
// PEDIT) share: the vertex of a polyline (light or heavy), the reading and
// writing of polylines (cmd_polyline.cpp) and the breaking of an object.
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

// The vertices of a light polyline's list (a constant width 43 given to
// every vertex).
std::vector<Vtx> lw_vertices(const resbuf* l);

// Takes the extended data (-3 and what follows) off a list being built, so
// more groups can go before it; link it back last. Null when there is none.
resbuf* detach_xdata(List& m);

// Writes a light polyline with the groups of list l (layer, colour,
// elevation, extended data ...) and the vertices given: into the entity
// self (acdbEntMod; fails the command when refused), or as a new entity
// when self is null.
void write_lwpolyline(const resbuf* l, const std::vector<Vtx>& verts, bool closed, const Ent* self);

// Fails the command when the object lies on a locked layer, before
// anything of it is changed (a new part made first would otherwise stay).
void refuse_locked(const db::Record* r);

// True for the polylines these commands rewrite: light polylines and heavy
// 2D polylines without fitted curves, in the world's plane (not erased).
bool editable_polyline(const db::Record* r);
// The vertices of the polyline e (one of editable_polyline's), its closed
// flag into `closed`.
std::vector<Vtx> pl_vertices(const Ent& e, bool& closed);
// Writes the vertices as a polyline of the same kind as `like` with its
// groups: into `like` itself (self; a heavy one keeps its record, its old
// vertices erased and the new ones taken in), or as a new entity, newest
// in the drawing, with its extended data. Fails the command when the
// drawing refuses the change (a locked layer).
void write_polyline(const Ent& like, const std::vector<Vtx>& verts, bool closed, bool self);

// True for the objects BREAK and TRIM cut: lines, arcs, circles and the
// polylines of editable_polyline, in the world's plane.
bool breakable(const db::Record* r);

// Breaks object e (a breakable one, c its curve) between the distances d1
// and d2 along it: one point (d1 == d2) splits an open object (nothing at
// its ends), opens a closed polyline there and is refused for a circle;
// two points remove the part between them (on a closed object forwards
// from d1 to d2, through the start when d2 < d1). The object keeps the
// part that begins at its start; a further part is a new entity.
void break_at(const Ent& e, const curve::Curve& c, double d1, double d2);

}  // namespace arv::cmd
