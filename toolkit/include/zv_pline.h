// Polyline vertex lists and offsets: POLYLINE and LWPOLYLINE entities
// turned into point arrays and record arrays, and the edits that work on
// them (reverse, orientation, cleaning, start corner), offsets of
// polylines and point lists, the segment a point lies on and the crossings
// of a closed point list with lines.
//
// Point arrays are C-heap arrays of Point3 the caller frees with free().
// The third value of each point is a height (z) or the bulge of the segment
// that starts at it, as each function says. A bulge is tan(included angle /
// 4), positive for a counter-clockwise arc.
//
// Editing keeps the entity: reverse, clean and start corner change the
// polyline where it stands, so its handle, its form (lightweight or not),
// its group memberships and every stored link to it survive. The one
// exception is a classic POLYLINE whose vertex count changes while it is
// cleaned: the host's data interface cannot add or remove VERTEX entities,
// so the cleaned polyline is made anew, takes over the groups of the old
// one and the old one is erased; the caller's name then names the new one.
//
// Tolerances: points are equal within 0.05 in every coordinate, segments
// parallel when the cross product of their directions is below 0.001,
// bulges and widths count as zero or equal below 1e-6.
#pragma once
#include "arx/adsdef.h"
#include "zv_types.h"

// Orientation codes of closed outlines.
enum {
  ZV_CCW = 101,  // counter-clockwise
  ZV_CW = 102,   // clockwise (also an outline without area)
};

// Offset side: ZV_LEFT is the left of the direction of travel; any other
// value is the right.
enum { ZV_LEFT = 101, ZV_RIGHT = 102 };

// Start-corner modes of zv_pline_start_corner (corners of the outline's
// bounding box).
enum {
  PT_BOTTOM_LEFT = 7500,
  PT_BOTTOM_RIGHT = 7501,
  PT_TOP_RIGHT = 7502,
  PT_TOP_LEFT = 7503,
};

// Flags of zv_pline_offset.
enum {
  ZV_OFFSET_DRAW = 1,    // draw the result as a polyline on the current layer
  ZV_OFFSET_RETURN = 2,  // hand the result out through the point array
  ZV_OFFSET_POINTS = 4,  // offset the given point array, not an entity
  ZV_OFFSET_CLOSE = 8,   // with ZV_OFFSET_POINTS: close an open point list
};

// Vertex modes of zv_pline_vertices, passed in through its count.
enum {
  ZV_VERTEX_Z = 0,      // third value: z (an LWPOLYLINE's elevation)
  ZV_VERTEX_BULGE = 1,  // third value: the vertex's bulge
  ZV_VERTEX_FLAT = 2,   // third value: 0
};

// ---------------------------------------------------------------------------
// Reading.

// The vertices of a POLYLINE or LWPOLYLINE into a new array. *count in
// selects the third value (ZV_VERTEX_*; any other value as ZV_VERTEX_Z);
// out it is the vertex count (a polyface mesh: its vertices, not its
// faces). 0 read (an LWPOLYLINE whose list cannot be read gives 0 and no
// points); -1 neither POLYLINE nor LWPOLYLINE; -4 exactly one vertex (the
// array is handed out all the same); or the failures of zv_pline_records.
int32_t zv_pline_vertices(const EntityName& ent, Point3** points, int32_t* count);

// The data lists of a polyline as a POLYLINE would be made: the header, one
// list per VERTEX, the SEQEND, each with the XData of all applications and
// without its entity-name item (-1). An LWPOLYLINE gives the lists of the
// equivalent POLYLINE. *count counts all lists (vertices + 2). Free with
// zv_pline_records_free. 0; 1 the entity has no list; -1 neither POLYLINE
// nor LWPOLYLINE ("Entitie is geen POLYLINE!" to the debug log). The
// outputs are null and 0 on failure.
int32_t zv_pline_records(const EntityName& ent, resbuf*** records, int32_t* count);
// Releases every list and the array; null allowed.
void zv_pline_records_free(resbuf** records, int32_t count);

// A new result list of RT3DPOINT items of the points, converted from world
// to user coordinates when convert is 1 (the array is not changed). Null
// for a null array or fewer than two points. Release with zv_relrb.
resbuf* zv_points_to_rb(const Point3* points, int32_t count, int32_t convert);
// The same list from the vertices of a polyline (z as third value); null
// when they cannot be read (not a polyline, a single vertex).
resbuf* zv_pline_to_rb(const EntityName& ent, int32_t convert);

// Group 70 of a POLYLINE or LWPOLYLINE (0 when absent); -1 for another
// entity or one without a list.
int32_t zv_pline_flags(const EntityName& ent);
// 1 when the vertex list's bulge (group 42) exceeds 1e-6 in magnitude.
int32_t zv_vertex_has_bulge(const resbuf* vertex);
// 1 when both vertices have equal start and end widths (40, 41) and the
// same start width, all within 1e-6 (an absent width is 0); else 0.
int32_t zv_vertex_widths_equal(const resbuf* a, const resbuf* b);

// ---------------------------------------------------------------------------
// Orientation.

// ZV_CCW or ZV_CW of the outline (taken as closed); -2 below three points;
// 0 for a null array.
int32_t zv_points_orientation(const Point3* points, int32_t count);
// The orientation of the polyline's vertices, or the failure of
// zv_pline_vertices.
int32_t zv_pline_orientation(const EntityName& ent);
// Reverses the array in place when its orientation is the other of the
// wanted one (third values move with their points). The orientation found
// (or its failure code).
int32_t zv_points_set_orientation(Point3* points, int32_t count, int32_t wanted);
// Reverses the polyline when it runs the other way and answers the
// orientation found plus 1; otherwise the orientation found, or a failure
// code (of reading, or of the reversal).
int32_t zv_pline_set_orientation(EntityName& ent, int32_t wanted);

// ---------------------------------------------------------------------------
// Editing (in place; see the head of this file).

// Reverses the direction of the polyline; bulges and widths of plain open
// and closed polylines follow their segments. 0; -2 flags above 9; the
// failures of zv_pline_records; ZV_ERROR when the host refused the change
// (the polyline is then as it was).
int32_t zv_pline_reverse(EntityName& ent);
// What zv_pline_clean does with bulged vertices and with vertices whose
// widths differ from their neighbours'. Named, because callers wrote the
// same flag as "keep" and as "ignore".
enum class ZvCleanBulges : int32_t {
  Keep = 0,    // a vertex on or next to an arc stays
  Ignore = 1,  // bulges do not keep a vertex
};
enum class ZvCleanWidths : int32_t {
  Keep = 0,    // a vertex whose widths differ stays
  Ignore = 1,  // widths do not keep a vertex
};

// Removes coincident and collinear vertices, after turning the polyline to
// the wanted orientation (ZV_CCW, ZV_CW; 0 keeps it). Bulged vertices and
// vertices of differing widths stay or go as bulges and widths say. A
// polyline of fewer than three vertices is left alone. 0; -2 flags above
// 9; the failures of zv_pline_records; ZV_ERROR refused by the host.
int32_t zv_pline_clean(EntityName& ent, int32_t orientation, ZvCleanBulges bulges,
                       ZvCleanWidths widths);
// Lets a closed polyline (flagged, or ending on its first vertex) start at
// the vertex nearest the chosen corner of its bounds, both taken in the
// current UCS (as the user sees bottom and left); each vertex keeps its own
// data. An
// unknown mode is PT_BOTTOM_LEFT (with a debug line). 0; -2 flags above 9;
// -3 an open polyline whose ends are apart; the failures of reading;
// ZV_ERROR refused by the host.
int32_t zv_pline_start_corner(EntityName& ent, int32_t mode);

// ---------------------------------------------------------------------------
// Offsets.

// Offsets a polyline (ent), or with ZV_OFFSET_POINTS the point array
// *points of *count points (taken over and freed), by the distance to the
// side (ZV_LEFT, else right). Points equal within 0.05 make no segment.
// With ZV_OFFSET_RETURN the result and its count are handed out through
// points and count (null and 0 on failure); with ZV_OFFSET_DRAW it is also
// drawn on the current layer (closed when the outline is). 0; -1 a point
// list of fewer than two points; -2 not a polyline, or flags above 9; -3 all
// points coincide; 1 the join left fewer than two points; the failures of
// zv_pline_vertices; ZV_ERROR the drawing was refused (the result is still
// handed out).
int32_t zv_pline_offset(const EntityName* ent, double distance, int32_t side, Point3** points,
                        int32_t* count, int32_t flags);
inline int32_t zv_pline_offset(const EntityName& ent, double distance, int32_t side,
                               Point3** points, int32_t* count, int32_t flags) {
  return zv_pline_offset(&ent, distance, side, points, count, flags);
}
// Joins offset segments (pairs of points in *points, *count points) into
// one outline: neighbours meet at the crossing of their lines, steps
// between parallel segments are kept, collinear joints dropped. The input
// array is freed and replaced. 0; 1 fewer than two points remain (outputs
// null and 0).
int32_t zv_offset_join(Point3** points, int32_t* count, int32_t closed);

// ---------------------------------------------------------------------------
// Hit tests.

// The first segment (straight, or an arc by the bulge in the third value)
// on which the point lies within 0.001; with closed the closing segment
// counts. 0 and its index; 1 and index -1 when none.
int32_t zv_points_segment_at(const Point3* points, int32_t count, const Point3& p,
                             int32_t* index, int32_t closed);
// Crossings of the closed outline's edges with each line (two Point3 per
// line), sorted by distance from the line's start and without repeats
// within 0.05, appended to a new array *out (null: only *count is formed,
// every crossing counted). 0 when any was found, 1 when none; 1 plus the
// number of null arguments for a null outline or null lines.
int32_t zv_points_inters_line(const Point3* points, int32_t count, const Point3* lines,
                              int32_t nlines, Point3** out, int32_t* out_count);
// zv_points_inters_line with the one line a-b.
int32_t zv_points_inters_2p(const Point3* points, int32_t count, const Point3& a, const Point3& b,
                            Point3** out, int32_t* out_count);
