// Laying the nets of one insertion: along a strip (rows of whole nets with
// laps, a closing piece, a narrower last row for a fractional count, ends
// shifted onto nets already in the drawing), over a field on a grid of whole
// and shrink-fitted nets, or over a field with nets cut exactly to the
// contour; the exact-net drawing and the lap dimensions of a run.
//
// The insertion command passes the module-wide insertion NetDefinition as
// the dialog left it, the net's sizes along and across the run (X, Y) and
// the laps (lX, lY) for its rotation code, and its PROJDATA.INI handle:
//
//   double sizes[2] = {X, Y}, laps[2] = {lX, lY};
//   wap_net_place_strip(proj, &net, &start, &end, direction, sizes, laps, cover);
//
// Every run makes sure of the mark block first and refuses, with a message
// and before anything is drawn, a lap not smaller than the net in its
// direction (the steps X - lX and Y - lY would never advance). The nets of
// a run are grouped as "QVWNETVELD<date>", made unselectable so that a pick
// takes one net's "NET" group; with "Laslengte" the laps are dimensioned at
// the end of the run.
#pragma once
#include <cstdint>

#include "meshes/net_definition.h"
#include "zv_types.h"

// Strip from *start to *end (moved in place by the cover, the shifting onto
// nets in the drawing and the rows). sideCover is the cover across the
// strip (0 when the cover does not apply to the strip's sides). sizes
// change in place for closing pieces and a fractional last row. Returns 0;
// 1 when the placement was refused (message shown, nothing drawn).
int32_t wap_net_place_strip(const wchar_t* projHandle, NetDefinition* net, Point3* start,
                            Point3* end, double direction, double sizes[2], const double laps[2],
                            double sideCover);

// Field on a grid of whole nets and shrink-fitted pieces, from start over
// the closed contour (last point repeats the first). Returns 0; the number
// of box edges the rays from start do not meet (nothing placed); or -1
// when the placement was refused (message shown, nothing drawn).
int32_t wap_net_fill_field(const wchar_t* projHandle, NetDefinition* net, const Point3& start,
                           const Point3* contour, int32_t contourCount, double direction,
                           const double sizes[2], const double laps[2]);

// Field of nets cut exactly to the contour; *start is moved by the
// position adjustment. Results as wap_net_fill_field.
int32_t wap_net_fill_field_exact(const wchar_t* projHandle, NetDefinition* net, Point3* start,
                                 const Point3* contour, int32_t contourCount, double direction,
                                 const double sizes[2], const double laps[2]);

// Draws the pieces of the whole net at cell (sizes along direction and
// across) that lie inside the contour, each as a placed net with its own
// outline, diagonal between its extreme corners, record and mark (an exact
// key for a piece); pieces narrower than a lap plus 10 are left out. The
// laps argument is not used (the definition's laps are). With annotate set
// the first piece drawn is annotated, the further ones only with "In alle
// netten". *drawn (when given) receives the number of pieces drawn. Returns
// 1 when the last piece was drawn or there was none, else 0.
int32_t wap_net_draw_exact(const wchar_t* projHandle, NetDefinition* net, const Point3& cell,
                           const Point3* contour, int32_t contourCount, double direction,
                           const double* sizes, const double* laps, double markRadius,
                           int32_t annotate, EntityName& fieldSet, int32_t* drawn = nullptr);

// Dimensions the laps between neighbouring whole nets of the run's outline
// list (once per direction unless "In alle netten"), then empties the list.
void wap_net_dimension_laps(const NetDefinition* net, double direction);
