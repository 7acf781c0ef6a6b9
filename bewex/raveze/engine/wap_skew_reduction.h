// Skew reduction of a mat outline: each oblique edge becomes a staircase of
// edges parallel to the axes, so that the bars ending on one stair share a
// length and bar lengths along the edge change in steps of
// [RAVEZE Parameters] ScheefReductie (millimetres x [Algemeen] Eenheid).
//
// The bar layout runs it on the mat outline in the mat's own frame (bars
// along x) with the stairs inside the mat, and on each interrupting opening
// strip with the stairs outside the opening. It works only when the
// drawing's project data has the skew switch on and ScheefReductie (of
// g_wap_raveze, loaded by the calling command) is at least 0.001.
#pragma once
#include <cstdint>

#include "zv_types.h"

enum {
  WAP_SKEW_INSIDE = 100,   // stairs on or inside the outline (mats)
  WAP_SKEW_OUTSIDE = 101,  // stairs on or outside the outline (openings)
  // The staircase outline grows as needed up to this many points; an
  // outline whose stairs would need more is left as it was, with a line on
  // the command line, rather than closed with a chord across the mat.
  WAP_SKEW_MAX_POINTS = 10000,
};

// Replaces the C-heap outline *points of *count points by its staircase
// version (a new C-heap array; the old one is freed) with the stairs on the
// side (WAP_SKEW_INSIDE or WAP_SKEW_OUTSIDE). An edge whose stairs cannot
// start on that side is kept as it is. Nothing changes when reduction is
// off, the outline has fewer than 3 points, or the stairs would pass
// WAP_SKEW_MAX_POINTS (then "DEBUG : array max exceeded for ScheefRedcutie!"
// is printed).
void wap_mat_skew_reduction(Point3** points, int32_t* count, int32_t side);
