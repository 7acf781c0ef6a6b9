// The shape of an entity in world coordinates, as picks, window and
// crossing selections, extents and object snaps see it.
//
// build_geometry turns an entity's group list into straight segments,
// circular arcs (in planes parallel to the world XY plane), nodes and
// filled areas (text boxes, solids), all in world coordinates: object
// coordinate systems, block insertions (nested, arrays of MINSERT and the
// attributes that follow an INSERT) and dimension blocks are applied. Arcs
// that a transformation turns into ellipses become segments. Tests work in
// the XY plane of the world, which is how the stand-in host shows every
// drawing (plan view).
#pragma once
#include <array>
#include <vector>

#include "../db/dbmodel.h"

namespace arv::sel {

struct P {
  double x = 0, y = 0, z = 0;
};

struct Seg {
  P a, b;
};

// A circular arc counterclockwise from a0 to a1 (radians, a0 < a1; a full
// circle spans 2pi) about c, in the plane z = c.z.
struct Arc {
  P c;
  double r = 0, a0 = 0, a1 = 0;
  bool full = false;
};

// Where the entity can be picked and snapped.
struct Geo {
  std::vector<Seg> segs;
  std::vector<Arc> arcs;
  std::vector<P> nodes;                 // POINT entities (NODe snap)
  std::vector<P> inserts;               // insertion points (INSertion snap)
  std::vector<std::array<P, 4>> areas;  // filled quadrilaterals (text, solids)
  bool empty() const { return segs.empty() && arcs.empty() && nodes.empty() && areas.empty(); }
};

// An affine transformation: p' = m * (p, 1).
struct Xform {
  double m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  P apply(const P& p) const;
  Xform then(const Xform& outer) const;  // outer applied after this
  bool identity() const;
};

// The shape of an entity record (main entity; sub-entities of an INSERT
// are included with it) transformed by `x`. Unknown types give the
// segments between their points. depth bounds nested blocks (16 levels).
void build_geometry(db::Database& db, db::Record* e, const Xform& x, Geo& out, int depth = 0);
// The transformation of an INSERT's block contents (column `col`, row
// `row` of a MINSERT): base point, scale, rotation, position, OCS.
Xform insert_xform(db::Database& db, db::Record* ins, int col = 0, int row = 0);
// The OCS of a normal as a transformation (identity for +Z).
Xform ocs_xform(const double n[3]);

// Extents; false when the shape is empty.
bool geo_extents(const Geo& g, double lo[3], double hi[3]);
// The smallest XY distance from p to the shape (0 inside a filled area);
// a huge value for an empty shape.
double geo_distance(const Geo& g, const P& p);
// The arcs of a shape as segments (at most 5 degrees each).
void tessellate(const Arc& a, std::vector<Seg>& out);
// All straight segments of a shape: segments, tessellated arcs, area edges;
// nodes as zero-length segments.
std::vector<Seg> outline(const Geo& g);

// XY tests. A rectangle is given by its lower-left and upper-right corners.
bool geo_inside_rect(const Geo& g, const P& lo, const P& hi);
bool geo_crosses_rect(const Geo& g, const P& lo, const P& hi);  // inside or crossing
bool geo_inside_polygon(const Geo& g, const std::vector<P>& poly);
bool geo_crosses_polygon(const Geo& g, const std::vector<P>& poly);
bool geo_crosses_fence(const Geo& g, const std::vector<P>& fence);

// Segment helpers shared with the object snaps.
bool seg_intersect(const P& a, const P& b, const P& c, const P& d, P* at);
double seg_distance(const Seg& s, const P& p, P* nearest = nullptr);
bool angle_on_arc(const Arc& a, double ang);

}  // namespace arv::sel
