// Reading a drawn roll mat back for finalising: the bars and bands that
// generation drew for the mat, taken into the mat's frame.
#pragma once
#include "raveze/wap_rollmat.h"

// Appends the mat's drawn bars and bands to the empty lists *bars and
// *bands (new records; wap_matbar_list_free): every LINE on its bar and
// error layers (a bar: diameter, position number, the line) and on its band
// layer (a band) inside the outline enlarged by 25 mm; with an
// identification value above 0.01 only bars carrying that value. Then the
// outline, P0, P1 and every end point move into the mat frame (ends rounded
// to 3 decimals), bars are turned to run left to right and bands downward,
// and bands are numbered by the band grid (Band_hoh, Band_offset). A mat
// without outline gets empty lists. The RAVEZE parameters must be loaded.
void wap_mat_read_drawing(RollMat* mat, MatBar** bars, MatBar** bands);

// Band numbers from band start points x (frame, drawing units): n = trunc(x /
// spacing); all n + 2 when some band with n = 0 lies beyond bandOffset,
// else all n + 1. spacing and bandOffset are drawing units; a spacing of 0
// or less numbers the bands 1, 2, ... in list order.
void wap_mat_number_bands(MatBar* bands, double spacing, double bandOffset);
