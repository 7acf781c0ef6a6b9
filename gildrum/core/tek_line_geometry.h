// Geometry shared by the line tools of the drafting module: the corners of
// a row of offset segments (tek_points_reduce) and the zigzag line that
// marks soft insulation between two rows of points
// (tek_insulation_zigzag_points).
//
// Point arrays are C heap arrays (malloc/free) of Point3: x, y and a third
// value that travels with the point (a bulge or z, as the caller uses it).
#pragma once
#include <cstdint>

#include "zv_types.h"

// Turns 2k points, segment i = (pts[2i], pts[2i+1]), into the vertices of
// one polyline: consecutive segments meet at the intersection of their
// lines, parallel segments that touch (0.05) share one vertex, parallel
// segments with a gap keep both ends, and vertices on a straight run are
// dropped. open 1: an open polyline starting at the first input point; 0 a
// closed one. The caller's array (heap) is replaced by a new one and *count
// updated when there is a result. Returns 0.
int32_t tek_points_reduce(int32_t* count, Point3** pts, int32_t open);

// The insulation zigzag between the rows r1 and r2 of m points each (r2 on
// the right of r1 seen along the rows): a triangle wave from one edge of
// the band to the other along its centre line, with teeth at the angle
// [Lijnen] IsolatieArceringHoek (degrees, default 45, used as 30 to 150 by
// size), drawn as a polyline on the layer. Returns 0; ZV_ERROR when m is
// below 2 or the polyline could not be made.
int32_t tek_insulation_zigzag_points(const Point3* r1, const Point3* r2, int32_t m, const wchar_t* layer);

// The zigzag's vertices without drawing them: the centre line reduced as
// above, then the teeth for the hatch angle alpha (degrees, already within
// its bounds). *out (heap, the caller frees it) and *count. Returns 0, or
// ZV_ERROR when m is below 2.
int32_t tek_insulation_zigzag_vertices(const Point3* r1, const Point3* r2, int32_t m, double alpha,
                                       Point3** out, int32_t* count);

// The hatch angle of the setting, bounded: by size below 30 as 30, above
// 150 as 150 (degrees).
double tek_insulation_hatch_angle();
