// How a roll-mat area shows how it is laid, and its steel weight: the
// first-bar line (a wide line along the outline edge where the mat's first
// bar lies), the laying symbol (a line across the mat with one arrowhead,
// or two for a mat that may be rolled out either way, and the mat's
// ZVMATGEB insert on it, turned with the laying direction), the refresh
// that redraws mats after their own data or the laying area under them
// changed, and the weight estimate of a new mat.
//
// Sizes come from [RAVEZE] of BEWEX.INI and scale with DIMSCALE (below
// 1e-6 read as 10) times [Algemeen] Eenheid. Points are in the current UCS.
#pragma once
#include <cstdint>

#include "raveze/areas/wap_matgebied.h"

struct resbuf;

// Draws the first-bar line from a to b with the host's PLINE at width
// DikteEersteStaaf x scale (PLINEWID restored), on the current layer.
// 1 drawn; 0 the host command failed.
int wap_mat_draw_first_bar(const Point3& a, const Point3& b);

// Draws the laying line with its arrow(s) and the ZVMATGEB insert for the
// mat whose counter-clockwise outline is given, its first bar lying on
// segment `segment` (from point segment to the next, the last closing to
// the first). The new entities are added to ss (an existing set); the
// insert gets the XData chain (starting at -3, or null; the caller keeps
// it), the mat's attributes, the layer mark and its pair with the outline
// handle. 1 drawn; 0 failed (no laying area under the outline's first
// point: message 10/51 + 10/59; the insert failed: 10/51 + 10/61). What
// was drawn before a failure is in ss. Object snaps and PLINEWID are as
// they were on return.
int wap_mat_draw_laying_symbol(CMatGebied* area, const Point3* points, int32_t count,
                               int32_t segment, EntityName& ss, const wchar_t* outlineHandle,
                               resbuf* xdata);

// Redraws the laying symbol of every ZVMATGEB insert of the selection.
// oldFlags 0: each mat keeps its own data (loaded from its insert, its
// layer made current). Otherwise the area holds the dialog's data: the
// outline, first-bar line and symbol move to the layer of the area's flags
// (the outline is looked up on the layer of oldFlags); with more than one
// mat selected each keeps its own numbers and name. The old laying line
// and insert (with its RAVEZE XData, carried over) are deleted only after
// the new symbol stands; a mat that cannot be redrawn keeps them (with the
// new data written into its insert) and message 10/51 + 10/163 names it.
// 1 when the outline of the last insert was found, else 0.
int wap_mat_area_refresh(CMatGebied* area, const EntityName& ss, int32_t count, uint32_t oldFlags);

// The estimated steel weight (kg) of the mat whose ZVMATGEB insert is in
// rec: the section of the largest reinforcement area on the mat's side
// whose outline holds the centre of the mat's outline, times the mat's
// area and the steel density ([Algemeen] SoortelijkGewichtWapStaal, 7800
// when missing). 0.0 when no reinforcement area holds the mat, its section
// gives no area, or the mat's outline is not found.
double wap_mat_area_steel_weight(CMatGebied* area, EntityRecord& rec);
