// Fitting nets to a field contour: the shrink fit of a rectangular net at a
// grid position (its sides moved in onto the contour), the exact cut of net
// outlines by the contour into the pieces inside it, the two corners a
// piece's diagonal runs between, and whether a piece is still the whole
// library net.
//
// Pure plane geometry on Point3 arrays (z carried along, ignored), in
// drawing units. A contour is closed: its last point repeats the first. The
// grid-field placement calls the shrink fit per grid position; the exact
// field calls the cut through the exact-net drawing:
//
//   NetPolygon* list = ...one outline...; int32_t n = 1;
//   wap_net_exact_segments(&list, &n, contour, count);   // list now: pieces
//   ... wap_net_polygons_free(list, n);
#pragma once
#include <cstdint>

#include "meshes/net_definition.h"
#include "zv_types.h"

// A polygon: a malloc'd point array owned by its holder and its count.
struct NetPolygon {
  Point3* points;
  int32_t count;
};

// Frees every polygon's points and the array.
void wap_net_polygons_free(NetPolygon* list, int32_t count);

// Shrink fit at *position along *direction (radians) of a net of sizes
// (along, across), laid at the definition's position code ("Boven" 0,
// "Midden" 1, "Onder" 2). 0 when a net fits: sizes hold the fitted extents
// and the position may have moved with a side it carries; 1 when the net
// lies wholly outside or a side to move meets no contour edge. At most 5
// passes; a contour needing more keeps the last fitted size.
int32_t wap_net_field_piece(const NetDefinition* net, Point3* position, double sizes[2],
                            const double* direction, const Point3* contour, int32_t contourCount);

// Cuts the outlines in *list (consumed and freed) by the contour; *list
// becomes the pieces inside the contour, each closed, in the order traced
// (owned by the caller; null and 0 when none). Always 1.
int32_t wap_net_exact_segments(NetPolygon** list, int32_t* count, const Point3* contour,
                               int32_t contourCount);

// The corners of the piece nearest to the lower-left and the upper-right
// of its box in the frame of direction (first vertex wins ties). Always 1.
int32_t wap_net_exact_outline(const Point3* piece, int32_t count, Point3 corners[2],
                              double direction);

// 1 when the piece (6 or 7 points) is the whole library net along
// direction: its extents are Lengte x Breedte (or exchanged) within 1e-6
// and its diagonal from point 0 to point 3 is as long as the net's own
// within 0.1; else 0.
int32_t wap_net_piece_is_whole(const NetDefinition* net, const NetPolygon* piece,
                               double direction);
