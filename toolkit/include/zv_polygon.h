// Polygon tests and measures: the side of a line a point lies on, whether a
// point lies inside, outside or on the boundary of a polygon (a point
// array, a coordinate array or a polyline entity), and the perimeter, area
// and centroid of polygons and polylines.
//
// A polygon is always taken as closed: the edge from its last vertex back
// to its first belongs to it, and a last vertex that repeats the first
// within 0.05 in every coordinate is not counted twice by the measures.
// Tests are made in XY; z values are ignored.
//
// The mesh and roll-mat commands test points against their areas and
// measure areas with these; the developer test commands call the
// point-in-polygon test and the area.
#pragma once
#include "zv_types.h"

// Point-in-polygon answers.
enum {
  ZV_INSIDE = 100,
  ZV_OUTSIDE = 101,
  ZV_ON_BOUNDARY = 102,
};

// Side answers of zv_point_side (seen from the line's start to its end).
enum {
  ZV_SIDE_LEFT = 3001,
  ZV_SIDE_RIGHT = 3002,
  ZV_SIDE_ON = 3003,
};

// The side of the line (two points) on which p lies: ZV_SIDE_LEFT,
// ZV_SIDE_RIGHT or ZV_SIDE_ON (within 1e-6 of the line's angle). A point
// on the line's start answers ZV_SIDE_RIGHT.
int32_t zv_point_side(const Point3* line, const Point3& p);

// Crossing-count test of (px, py) against the polygon of n records of
// `stride` doubles each (x and y first; a stride of 2 or less is 2), with
// the tolerance `tol`. ZV_INSIDE, ZV_OUTSIDE or ZV_ON_BOUNDARY; n below 1
// is ZV_OUTSIDE.
int32_t zv_point_in_coords(const double* coords, int32_t stride, int32_t n, double px, double py,
                           double tol);

// Where p lies against the polygon of n points: ZV_ON_BOUNDARY at a vertex
// (within tol in x and y) or within 0.5 drawing units of an edge, else
// ZV_INSIDE or ZV_OUTSIDE by a ray cast from outside; -1 for a null array,
// n 0, or a ray that could not be cast clear of the vertices. With cs 1
// the polygon is in world coordinates and is taken into the UCS first (p
// is in the UCS).
int32_t zv_point_in_pointlist(const Point3* points, int32_t n, const Point3& p, int32_t cs,
                              double tol);

// zv_point_in_pointlist against a POLYLINE's or LWPOLYLINE's vertices,
// confirmed by zv_point_in_coords at y + 2e-6 when not on the boundary.
// ZV_INSIDE, ZV_OUTSIDE, ZV_ON_BOUNDARY, or the vertex reader's failure
// (-1 not a polyline, -4 a single vertex).
int32_t zv_point_in_pline(const EntityName& ent, const Point3& p, int32_t cs, double tol);

// The closed 3D perimeter of the points (count at least 1; 0.0 otherwise).
double zv_polygon_perimeter(const Point3* points, int32_t count);

// The area of the polygon: mode 2 exact (XY); mode 1 the bounding
// rectangle along the first edge; any other mode the bounding rectangle
// along the angle (radians). -1.0 for fewer than 3 points.
double zv_polygon_area(const Point3* points, int32_t count, int32_t mode, double angle);

// Area, length and centroid of a POLYLINE or LWPOLYLINE, measured on its
// vertices (arcs count as their chords). Closed when flagged closed (group
// 70 exactly 1) or when its last vertex repeats the first. The outputs
// (each may be null) are written only on success. 0; 1 not a POLYLINE or
// LWPOLYLINE, or the entity cannot be read; the vertex reader's failure.
int32_t zv_pline_measure(const EntityName& ent, double* area, double* length, Point3* centroid);
