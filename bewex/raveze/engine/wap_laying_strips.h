// The laying data of one roll mat: which laying area lies under it (lap
// factor and steel grade), the laying strips where reinforcement areas and
// openings overlap it, the outline overlap every engine step cuts outlines
// with, and the releases of the engine's record lists.
//
// Usage, once per mat (generation and finalising alike):
//
//   LayingStrip* strips = nullptr;
//   wap_mat_laying_data(mat, reinforcementAreas, layingAreas, openings, &strips);
//   ... lay out bars strip by strip ...
//   wap_laying_strip_list_free(strips);
//
// Outline arrays are C-heap arrays (malloc/free), as the toolkit's vertex
// readers hand them out; every list release frees them with the record.
#pragma once
#include <cstdint>

#include "raveze/wap_rollmat.h"

// Name of the laying strip of an opening.
#define WAP_STRIP_OPENING L"SPAR"

// Fills the mat's lap factor and steel grade from the first laying area
// (list order) whose outline holds the centre of the mat outline's bounding
// box (inside or on the outline, tolerance 0.05); without one both stay as
// they were. Then appends one strip per reinforcement area and one "SPAR"
// strip per opening that overlaps the mat outline, in list order, areas
// first, and gives every strip its area and every area strip its chosen
// section. *strips must be an empty list (null). The outline arrays of the
// mat and the areas are turned counter-clockwise by the overlaps.
void wap_mat_laying_data(RollMat* mat, MatReinforcementArea* reinforcementAreas,
                         MatLayingArea* layingAreas, MatOpening* openings, LayingStrip** strips);

// The overlap of two closed outlines: on return *out is a new C-heap array
// of *outCount points (z 0), or null and 0 when they do not overlap, the
// overlap cannot be traced, or either has fewer than 3 points. A last point
// repeating the first within 0.05 is not an extra point. Both input arrays
// are turned counter-clockwise in place. The caller frees *out.
void wap_outline_overlap(Point3* a, int32_t countA, Point3* b, int32_t countB, Point3** out,
                         int32_t* outCount);

// List releases: each frees every record of the list from its head, with
// its outline array where it has one. A null head does nothing.
void wap_laying_area_list_free(MatLayingArea* head);
void wap_mat_list_free(RollMat* head);
void wap_opening_list_free(MatOpening* head);
void wap_laying_strip_list_free(LayingStrip* head);
void wap_reinf_area_list_free(MatReinforcementArea* head);
void wap_matbar_list_free(MatBar* head);
