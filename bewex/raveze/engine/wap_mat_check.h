// The mat check: whether a laid-out roll mat can be produced. Every bar is
// checked against the machine's diameters, length limits, the band grid
// and the spacing rules; the mat as a whole against its bar and band
// counts, its weight, its joints with neighbouring mats and the openings.
// The check also computes the mat's weight, centre of gravity and net/gross
// ratio.
//
// Findings are error codes (500 to 575) added to the five slots of the mat
// or the bar, with their severity merged into the item's state (600 error,
// 650 warning). Generation checks in drawing coordinates (mode 0),
// finalising and the renderer in the mat's frame (mode 1). The RAVEZE
// parameters must be loaded (g_wap_raveze).
#pragma once
#include <cstddef>
#include <cstdint>

#include "raveze/wap_rollmat.h"

// The mat error codes.
enum {
  MAT_ERR_DIAMETER = 500,      // bar: diameter the machine does not lay
  MAT_ERR_TOO_LONG = 505,      // bar: longer than the longest bar
  MAT_ERR_TOO_SHORT = 510,     // bar: shorter than Min_lengte
  MAT_ERR_BANDS_CROSSED = 515, // bar: fewer than 2 bands cross it
  MAT_ERR_OVERHANG = 520,      // bar: overhang beyond its limits
  MAT_ERR_WEIGHT = 525,        // mat: heavier than the project allows
  MAT_ERR_BAR_COUNT = 535,     // mat: fewer than 2 bars
  MAT_ERR_BAND_COUNT = 540,    // mat: fewer than 2 or more than 10 bands
  MAT_ERR_SPACING = 545,       // bar: spacing to the next bar line
  MAT_ERR_OVERLAP = 550,       // bar: overlaps the next bar on its line
  MAT_ERR_LAP = 555,           // mat: joint shorter than the lap length
  MAT_ERR_OPENING = 570,       // bar: lies in an interrupting opening
  MAT_ERR_BAND_IN_JOINT = 575, // mat: a band lies in a joint
};

// Adds the code to the item's slots and merges the severity into its state.
void wap_mat_add_error(RollMat* mat, int32_t code, int32_t severity);
void wap_bar_add_error(MatBar* bar, int32_t code, int32_t severity);

// Runs every check (mode 0: drawing coordinates, 1: the mat frame) and sets
// the mat's weight, centre of gravity (in the mat frame) and net/gross
// ratio. Two collinear bars closer than Max_afstand are joined into the
// first; the second keeps zero length, state 700 and number 0, so drawing,
// numbering and production pass it by. Bars of diameter 0 are weighed and
// recorded as 10 mm bars. Overlap records (mat->next) are moved into the
// mat frame in either mode.
void wap_mat_check(RollMat* mat, int32_t mode, LayingStrip* strips, MatBar* bars, MatBar* bands);

// The text of a mat error code into text (size characters): 0 gives
// message 11/20, 500 ... 575 messages 11/21 ... 11/36 formatted with the
// code, any other code "(E%d) Onbekende foutmelding".
void wap_mat_error_text(int32_t code, wchar_t* text, size_t size);
template <size_t N>
inline void wap_mat_error_text(int32_t code, wchar_t (&text)[N]) {
  wap_mat_error_text(code, text, N);
}

// Prints every nonzero error code of the mat, in slot order, on a new
// line with message 11/57 (mat name, error text).
void wap_mat_print_errors(const RollMat* mat);

// 1 when the bar takes part in the mat: not a partner emptied by a join.
inline int wap_bar_in_mat(const MatBar* bar) { return bar->state != MAT_STATE_NOT_TAKEN; }
