// Bar and band layout of a roll mat.
//
// The governing strip (the reinforcement area covering most of the mat)
// lays parallel bars over the whole mat at its spacing, alternating its
// two diameters, and the band grid is laid across them from the mat's
// first-band offset. Then the bars drawn by hand inside the mat and the
// bars of the other strips are taken in and snapped between the governing
// bars on the governing spacing grid; openings that interrupt the bars cut
// them. The generation command runs, per mat, after the laying strips:
//
//   wap_mat_layout_bars(mat, strips, &bars, &bands);
//   wap_mat_collect_drawn_bars(mat, strips, &extra);   // appended to bars
//
// The records come back in drawing coordinates; lists are heap records
// (calloc) released with wap_matbar_list_free.
#pragma once
#include <cstdint>

#include "raveze/wap_rollmat.h"

// Name the governing strip takes.
#define WAP_STRIP_GOVERNING L"NVT"

// Layer and block of bars drawn with the bar commands.
#define WAP_DRAWN_BAR_LAYER L"VPUWPS"
#define WAP_DRAWN_DISTRIBUTION_LAYER L"VPUWPH"
#define WAP_DRAWN_BAR_MARK L"QVWSTFMK"

// Lays out the governing bars and the bands of the mat into the two lists
// (empty on entry). Shortens the mat outline and the strip outlines along
// oblique edges, sets the frame points' x to the shortened outline, sets
// the mat's bar spacing and names the governing strip "NVT". Without a
// governing strip (or with a governing spacing of 0 or less) the mat gets
// no bars and no bands; with Band_hoh x Eenheid of 0 or less it gets no
// bands. Needs the mat's outline, rotation, P0, P1, size and offset.
void wap_mat_layout_bars(RollMat* mat, LayingStrip* strips, MatBar** bars, MatBar** bands);

// Builds the additional bars (bars drawn on "VPUWPS" inside the mat and the
// bars of the secondary strips) into *bars (empty on entry), snapped to the
// governing grid and cut at interrupting strips. Runs after
// wap_mat_layout_bars; a mat without bar spacing gets none.
void wap_mat_collect_drawn_bars(RollMat* mat, LayingStrip* strips, MatBar** bars);

// Snaps bars given in the mat frame to the spacing grid: a bar alone in its
// cell goes to the cell's middle (dropped when that lies beyond the width
// limit), m bars in one cell are spread at s/(m+1). Bars of state 700 are
// removed and released. A spacing of 0 or less changes nothing.
void wap_mat_sort_drawn_bars(double spacing, double widthLimit, MatBar** bars);
