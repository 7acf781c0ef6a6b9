// Error slots and item states of the mat engine's records, and the bar
// position numbers of a mat.
//
// Every mat, bar and band holds up to five error codes and one state. The
// check and the mat register add a finding with both calls on the same
// item, so a code is never held twice and an error is never weakened by a
// later warning:
//
//   bar->errorCount = wap_error_add(bar->errors, 505);
//   bar->state = wap_state_merge(MAT_STATE_ERROR, bar->state);
//
// Position numbers: bars that are alike share a number, from 3 upward, in
// the order [RAVEZE Parameters] Posnummer chooses (g_wap_raveze, loaded by
// the calling command).
#pragma once
#include <cstdint>

#include "raveze/wap_rollmat.h"

// One sort key of the numbering: three keys and the bar's list index.
struct MatSortKey {
  double key[4];
};

// Puts code into the first free (0) of the five slots unless a slot holds
// it already. Returns the number of slots in use as the slots are filled
// from the front: the free slot's index + 1 when the code was stored, the
// first free slot's index when it was held already, 5 when all are used (a
// sixth code is dropped).
int32_t wap_error_add(int32_t slots[MAT_ERROR_SLOTS], int32_t code);

// The merged state: current when it is an error (600) or a bar not taken
// (700), else newState.
int32_t wap_state_merge(int32_t newState, int32_t current);

// Numbers the bars of the mat: every bar and band gets 0, then the bars
// get numbers from 3 in the order of g_wap_raveze.positionOrder (0
// diameter, length, place; 1 length, diameter, place; 2 place across and
// along the mat, grouped by equal bars at an even spacing; any other value
// gives every bar 3). Bars of state 700 (emptied by a join) keep 0 and
// take no number. Places are taken in the mat's own frame: about the
// mat's insertion point, turned by minus its rotation. Null lists number
// nothing.
void wap_mat_number_positions(const RollMat* mat, MatBar* bars, MatBar* bands);

// Orders sort keys descending on key 1, key 2 (equal within 0.00001), then
// key 3 (exact): negative when a comes first.
int wap_sortkey_compare_desc(const MatSortKey* a, const MatSortKey* b);

// Orders (first, second) integer pairs ascending: negative when a comes
// first.
int wap_numpair_compare(const int32_t a[2], const int32_t b[2]);
