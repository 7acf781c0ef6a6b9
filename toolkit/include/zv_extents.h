// Bounding boxes: the methods of Extents (declared in zv_types.h) and the
// toolkit's one global min/max accumulator.
//
// Commands grow an Extents over the points of an outline, a bar or a set of
// entities and then ask for its corners, edges, size or area. A query never
// fails on an empty or partly set box: it fills its outputs from whatever
// the bounds hold and answers how many of the bounds it used are unset, so
// the caller tests the result for 0.
//
// Extents methods (contracts):
//   Extents()                     empty box (min 1e36, max -1e36).
//   Extents(points, &count)       empty box grown by the points.
//   ExtentsFromPoints(points, &count)  the same, as a value.
//   Reset()                       empty again.
//   Add(p)                        grows each axis by p (strict comparisons).
//   AddCoord(&v, &axis)           grows one axis (0 x, 1 y, 2 z); any other
//                                 axis is ignored.
//   AddPoints(points, &count)     grows by every point; count < 1 adds none.
//   Size(&w, &d, &h)              max - min per axis for each non-null
//                                 output; result: unset bounds among the
//                                 axes asked for (0..6).
//   SizeVector(&v)                (dx, dy, dz); result: unset bounds of all
//                                 six.
//   Corners(&c1..&c4)             (minx,miny) (maxx,miny) (maxx,maxy)
//                                 (minx,maxy), z 0; result: unset x/y bounds.
//   Outline(four)                 the same corners in one array.
//   EdgeLines(bottom, top)        bottom c1->c2, top c3->c4; same result.
//   RotatedArea(angle)            the area of the box after turning its
//                                 corners about c1 by -angle; 0 when an x
//                                 or y bound is unset.
//   MaxCoord(axis), MinCoord(axis)  the bound on that axis; 0.0 for an axis
//                                 outside 0..2 (never reads past the box).
//
// The global accumulator is not re-entrant: one algorithm uses it at a time
// and resets it before use.
#pragma once
#include "zv_types.h"

// Resets the global accumulator: minimums 1e100, maximums -1e100.
void zv_bounds_reset();
// Grows the global accumulator by the point.
void zv_bounds_add(const Point3& p);
// Grows one axis (0..2) of the accumulator; any other axis is ignored.
void zv_bounds_add_coord(int32_t axis, double value);
// The accumulator's minimum / maximum on the axis; 0.0 for another axis.
double zv_bounds_min(int32_t axis);
double zv_bounds_max(int32_t axis);
