// The shape of an entity in world coordinates, as picks, window and
// crossing selections, extents and object snaps see it.
//
// build_geometry turns an entity's group list into the pieces of the
// platform's curve model (straight segments and circular arcs, see
// curve/curve.h), nodes and filled areas (text boxes, solids), all in
// world coordinates: object coordinate systems, block insertions (nested,
// arrays of MINSERT and the attributes that follow an INSERT) and
// dimension blocks are applied. Arcs that a transformation turns into
// ellipses become segments. Angles are read as radians, as the drawing
// keeps them. Tests work in the XY plane of the world, which is how the
// stand-in host shows every drawing (plan view).
#pragma once
#include <array>
#include <vector>

#include "../curve/curve.h"
#include "../db/dbmodel.h"

namespace arv::sel {

using P = curve::Pt;
using Piece = curve::Piece;
using Xform = curve::Xform;
using curve::ocs_xform;

// Where the entity can be picked and snapped.
struct Geo {
  std::vector<Piece> pieces;            // lines, arcs and circles
  std::vector<P> nodes;                 // POINT entities (NODe snap)
  std::vector<P> inserts;               // insertion points (INSertion snap)
  std::vector<std::array<P, 4>> areas;  // filled quadrilaterals (text, solids)
  bool empty() const { return pieces.empty() && nodes.empty() && areas.empty(); }
};

// The shape of an entity record (main entity; sub-entities of an INSERT
// are included with it) transformed by `x`. Unknown types give the
// segments between their points. depth bounds nested blocks (16 levels).
// The attribute definitions of a block are not part of its inserts (an
// insert shows its attributes instead), but for visible constant ones,
// which have no attribute and show their value.
void build_geometry(db::Database& db, db::Record* e, const Xform& x, Geo& out, int depth = 0);
// False for a block's entity that its inserts do not draw: an attribute
// definition that is not constant, or is invisible.
bool drawn_in_insert(const db::Record* e);
// The transformation of an INSERT's block contents (column `col`, row
// `row` of a MINSERT): base point, scale, rotation, position, OCS.
Xform insert_xform(db::Database& db, db::Record* ins, int col = 0, int row = 0);

// Extents; false when the shape is empty.
bool geo_extents(const Geo& g, double lo[3], double hi[3]);
// The extents of the drawing's model space entities (erased ones, and
// shapes whose extents are not finite numbers, left out); false when none
// has a shape.
bool model_space_extents(db::Database& db, double lo[3], double hi[3]);
// The smallest XY distance from p to the shape (0 inside a filled area);
// a huge value for an empty shape.
double geo_distance(const Geo& g, const P& p);
// Every edge of a shape as pieces: its pieces, the edges of its areas and
// its nodes as pieces of no length.
std::vector<Piece> outline(const Geo& g);

// XY tests. A rectangle is given by its lower-left and upper-right corners.
bool geo_inside_rect(const Geo& g, const P& lo, const P& hi);
bool geo_crosses_rect(const Geo& g, const P& lo, const P& hi);  // inside or crossing
bool geo_inside_polygon(const Geo& g, const std::vector<P>& poly);
bool geo_crosses_polygon(const Geo& g, const std::vector<P>& poly);
bool geo_crosses_fence(const Geo& g, const std::vector<P>& fence);

}  // namespace arv::sel
