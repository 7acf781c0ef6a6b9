// The two command-line listings of a mat that the generation command
// prints in debug mode ([RAVEZE Parameters] Debug): the bands and bars
// with their positions and weights, and the mat's own data.
#pragma once

#include "raveze/wap_rollmat.h"

// Prints the mat: numbers and name, sizes and weight, lap factor, kind and
// side, band offset and flags, centre of gravity and net/gross ratio, and
// the texts of its error codes.
void wap_mat_dump(const RollMat* mat);

// Prints every band, every bar with its data and codes, then one line per
// position number from 3 upward while bars have it, and the total weight.
void wap_mat_dump_bars(const MatBar* bars, const MatBar* bands);
