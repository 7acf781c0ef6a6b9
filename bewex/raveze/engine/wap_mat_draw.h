// Drawing a generated roll mat: its previous drawing is erased by the
// mat's identification value, the parts of neighbouring mat outlines that
// overlap it are collected for the joint checks, and the mat is drawn as
// LINEs (bars coloured by diameter, or on the error layer; bands) with a
// label per strip of equal bars: text, an arrow across the strip and a
// circle on each inner bar.
//
// Every drawn bar carries XData "RAVEZE": 1002 "{", 1040 diameter, 1070
// position number, 1070 x 5 error codes, 1040 identification value of the
// mat, 1002 "}". The mat block gets the identification value too (by the
// generation command), so the next generation erases exactly these bars.
#pragma once
#include <cstdint>

#include "raveze/wap_rollmat.h"

#define WAP_RAVEZE_APP L"RAVEZE"

// The layer roles of a drawn mat ([RAVEZE Lagen] keys).
#define WAP_LAYER_BAR L"LaagStaaf"
#define WAP_LAYER_BAND L"LaagBand"
#define WAP_LAYER_TEXT L"LaagText"
#define WAP_LAYER_ERROR L"LaagFout"
#define WAP_LAYER_MAT L"Matgebied"

// The layer of a role for a side and kind: the [RAVEZE Lagen] base of the
// key, the side suffix (LaagBovenSuffix for side 2, else LaagOnderSuffix)
// and the kind suffix (LaagHoofdSuffix for kind 4, else LaagVerdeelSuffix),
// into out (size characters, cut to fit).
void wap_mat_layer_name(const wchar_t* key, int32_t side, int32_t kind, wchar_t* out, size_t size);

// The second 1040 of the entity's XData "RAVEZE" (the identification
// value), 0 when it has none.
double wap_mat_identification_of(const EntityName& ent);

// Selects (window polygon) every entity on the mat's bar, band, text and
// error layers inside its outline enlarged by 25 mm. zv_ssget's result;
// 1 for a mat without outline.
int32_t wap_mat_select_drawing(const RollMat* mat, EntityName* ss, int32_t* n);

// Erases the mat's previous drawing inside its outline enlarged by 25 mm
// on its four layers and builds the mat's overlap records (mat->next).
// With an identification value (above 0.01) only the entities carrying it
// (or carrying none) are erased; without one, the bars whose value another
// mat block of the drawing holds are kept as well. Nothing happens for a
// mat without outline.
void wap_mat_clear_drawing(RollMat* mat);

// Sets the mat's identification value from CDATE and draws bars, bands and
// labels; bars of every labelled strip get state 100. Bars and bands
// shorter than 0.01 are not drawn; bars of state 700 (emptied by a join)
// are neither drawn nor labelled.
void wap_mat_draw(RollMat* mat, MatBar* bars, MatBar* bands);

// Writes colour and layer (by state), diameter, position number and the
// five codes back into each bar's LINE (MatBar::line) and its XData; the
// line of a bar of state 700 (emptied by a join) is left as it is.
void wap_mat_write_back_xdata(const RollMat* mat, const MatBar* bars);

// Replaces the mat block's XData "RAVEZE" by {weight, five codes,
// identification value}. 0 written; 1 refused.
int32_t wap_mat_block_xdata(const RollMat* mat);
