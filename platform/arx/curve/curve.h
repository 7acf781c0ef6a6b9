// The platform's one curve model: lines, circular arcs, circles and
// polylines (light and heavy, straight and bulged segments) as chains of
// pieces in world coordinates, with what the host's commands, picks,
// windows and object snaps ask of them: length, the point and direction at
// a length along the curve, the nearest point, bounded intersections and
// extents.
//
// Usage: curve_of(db, record, Xform{}, c) reads an entity into a Curve
// (its object coordinate system applied); piece and curve functions answer
// in the XY plane of the world, which is how the stand-in host shows every
// drawing (plan view). Heights (z) ride along: a point on a piece carries
// the z its ends give it. Pieces keep the direction of the entity, so
// lengths run from the entity's start (a polyline's first vertex, an arc's
// start angle; a circle starts at angle 0 and runs counter-clockwise).
//
// Angles are radians everywhere here, as the drawing keeps them.
#pragma once
#include <vector>

namespace arv::db {
struct Database;
struct Record;
}  // namespace arv::db

namespace arv::curve {

// Two points closer than this count as one (ends of pieces, crossings).
constexpr double kSamePoint = 1e-6;

struct Pt {
  double x = 0, y = 0, z = 0;
};

// An affine transformation: p' = m * (p, 1).
struct Xform {
  double m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  Pt apply(const Pt& p) const;
  Xform then(const Xform& outer) const;  // this first, then outer
  bool identity() const;
};

// The object coordinate system of a normal as a transformation (the
// arbitrary-axis rule; identity for +Z or a zero vector).
Xform ocs_xform(const double n[3]);

// One piece of a curve: a straight segment from a to b, or a circular arc
// about c of radius r that starts at angle a0 and turns through sweep
// (radians; positive counter-clockwise, negative clockwise, +-2pi for a
// whole circle), in the plane z = c.z. a and b are the arc's end points.
struct Piece {
  bool arc = false;
  Pt a, b;
  Pt c;
  double r = 0, a0 = 0, sweep = 0;
  // True for an arc that closes on itself (a circle).
  bool full() const;
  double length() const;
  // The point at distance s from a along the piece; s is clamped to
  // [0, length].
  Pt at(double s) const;
  // The unit direction of travel at distance s (XY; z 0).
  Pt tangent(double s) const;
  // The distance along the piece of the point nearest to p (XY); the point
  // into q when given.
  double nearest(const Pt& p, Pt* q = nullptr) const;
  // True when the direction angle t (radians) lies on the arc (ends
  // included); always true for a segment's caller to ignore.
  bool spans(double t) const;
};

// A straight piece from a to b (a point when a == b).
Piece line_piece(const Pt& a, const Pt& b);
// A counter-clockwise arc about c from angle a0 to a1 (a1 <= a0 goes
// round through 2pi); full gives the whole circle starting at angle 0.
Piece arc_piece(const Pt& c, double r, double a0, double a1, bool full = false);
// The piece of a polyline from p to q with the bulge b (tan of a quarter
// of the included angle, negative turning clockwise); straight for b = 0
// or p == q.
Piece bulge_piece(const Pt& p, const Pt& q, double b);
// The piece transformed: exact while the transformation keeps circles
// circular in the XY plane (mirrors turn the arc around), else the arc
// as straight pieces of at most 5 degrees each, appended to out.
void transform_piece(const Piece& p, const Xform& x, std::vector<Piece>& out);

// Where two pieces meet within both (XY; tangent touches included),
// appended to out. Overlapping collinear segments give the ends of their
// common part; concentric equal arcs give nothing.
void intersect(const Piece& p, const Piece& q, std::vector<Pt>& out);

// Grows lo/hi (x, y, z) by the piece: ends and the quadrant points the
// arc passes. any says whether lo/hi hold anything yet.
void grow_extents(const Piece& p, double lo[3], double hi[3], bool& any);

// A curve: pieces end to end, in the entity's direction.
struct Curve {
  std::vector<Piece> pieces;
  bool closed = false;  // the last piece ends where the first starts
  double length() const;
  // The point at distance s from the start (clamped to the curve); false
  // for an empty curve.
  bool point_at(double s, Pt& out) const;
  // The unit direction at distance s; false for an empty curve.
  bool tangent_at(double s, Pt& out) const;
  // The distance along the curve of the point nearest to p (XY), the point
  // into q; -1 for an empty curve.
  double nearest(const Pt& p, Pt* q = nullptr) const;
  // Extents; false for an empty curve.
  bool extents(double lo[3], double hi[3]) const;
};

// --- splitting, offsets, areas and loops (curve_ops.cpp) ---

// The part of a piece from distance s0 to s1 along it (s0 <= s1, both
// clamped), in the piece's direction.
Piece sub_piece(const Piece& p, double s0, double s1);
// The piece run the other way.
Piece reversed(const Piece& p);
// The curve run the other way.
Curve reversed(const Curve& c);
// The part of a curve from distance s0 to s1. On a closed curve s1 <= s0
// runs on through the start (the result is open either way); on an open
// one the distances are put in order. Pieces shorter than kSamePoint are
// left out unless nothing else is left.
Curve sub_curve(const Curve& c, double s0, double s1);
// The curve cut at the distances given (any order; cuts within kSamePoint
// of each other count once, and on an open curve cuts at its ends count
// for nothing). An open curve gives the parts in order from its start; a
// closed curve cut at k points gives k open parts, the first beginning at
// the first cut (one cut opens it there). No cut: the curve itself.
std::vector<Curve> split(const Curve& c, std::vector<double> at);

// The side of the curve a point lies on, seen along its direction at the
// nearest point: +1 left, -1 right, 0 on the curve (or an empty curve).
int side_of(const Curve& c, const Pt& p);
// The curve offset by d to its left (d < 0: to its right). Segments move
// parallel and are extended or cut until neighbours meet; arcs stay
// concentric (an arc that shrinks to nothing is dropped, and its
// neighbours are joined). False when nothing is left (a circle or arc
// offset through its centre).
bool offset(const Curve& c, double d, Curve& out);

// The signed area the curve encloses (positive counter-clockwise), bulged
// pieces included; an open curve counts as closed by a straight segment
// from its end to its start.
double signed_area(const Curve& c);

// Loops out of curves: closed curves are loops as they stand; open ones
// are chained end to end (ends within kSamePoint meet; pieces reversed as
// needed) and a chain that comes back to its start is a loop. When one
// open chain is left over it is closed by a straight segment; when two are
// left they are joined at their nearer ends into one loop (the band
// between two lines). False (loops as far as found) when more than two
// open chains are left or nothing was given.
bool make_loops(const std::vector<Curve>& parts, std::vector<Curve>& loops);
// True when p lies inside the loops by the even-odd rule (islands and
// rings are holes).
bool inside_even_odd(const std::vector<Curve>& loops, const Pt& p);

// Every crossing of two curves within both, in the order along a (points
// within kSamePoint of each other given once).
std::vector<Pt> intersections(const Curve& a, const Curve& b);

// True for the entity types the curve model reads: LINE, ARC, CIRCLE,
// LWPOLYLINE and POLYLINE (2D and 3D; not meshes or polyface meshes).
bool is_curve_type(const db::Record* e);
// The entity's curve in world coordinates, then transformed by x (an
// insert's transformation for block contents). False (c empty) for other
// types and for a curve of nothing (radius 0, no vertices). A polyline's
// spline-frame vertices are passed over; the vertices of a mesh or
// polyface mesh are chained in order, which is how picks see them.
bool curve_of(const db::Record* e, const Xform& x, Curve& c);

}  // namespace arv::curve
