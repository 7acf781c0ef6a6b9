// Drawing conversion by a conversion table: qvaconvert moves every entity of
// a drawing to the layers and text styles a table names, making the new
// layers (colour, linetype) and styles first; the dialogs choose and edit
// the tables and pick colours.
//
// A conversion table is an INI file (extension CNV) of four sections:
//
//   [Van-Lagen]   OUD=NIEUW        old layer = new layer ("." not yet mapped)
//   [Naar-Lagen]  NIEUW=1,DASHED   new layer = colour,linetype
//   [Van-Stylen]  STANDARD=ROMANS  old style = new style ("." not yet mapped)
//   [Naar-Stylen] ROMANS=romans.shx  new style = font file
//
// The editors work on "Temp ..." copies of those sections inside the open
// handle and copy them back on OK; the copies are never written to a file.
// Host command thread only; the dialogs keep their positions for the
// module's run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "zv_types.h"

enum { TEK_CONVERT_MSG = 38, TEK_CONVERT_STATUS = 301 };

// A Naar-Lagen value: the colour before the first "," (empty: 7), the
// linetype after it ("CONTINUOUS" without a comma).
void tek_conversion_layer_value(const wchar_t* value, int* colour, std::wstring* linetype);

// Converts one entity by the open table handle: its layer by Van-Lagen
// (a POLYLINE's vertices and SEQEND with it, an INSERT's attributes by their
// own layers), a TEXT's or ATTDEF's style by Van-Stylen; "." and names the
// symbol-name check refuses change nothing. *ent is advanced to the SEQEND
// of a POLYLINE or an INSERT with attributes. 0.
int tek_conversion_apply_entity(EntityName* ent, const wchar_t* handle);

// The linetype names of ACAD.LIN, "CONTINUOUS" first. 0; the finder's
// result when the file is not found; 1 when it cannot be opened.
int tek_linetypes_from_acad_lin(std::vector<std::wstring>* names);

// The dialogs: qva_convert (301 convert, -1 OK, 1 cancel), the layer and
// style editors (0 OK with the table written, 1 cancel), the colour palette
// (0 OK with *colour set, 1 cancel); -32000 when a dialog cannot be opened.
int tek_convert_dialog();
int tek_conversion_layers_dialog();
int tek_conversion_styles_dialog();
int tek_pick_color_dialog(int* colour);

// Forgets the dialogs' positions (module unload).
void tek_convert_forget();

int tek_cmd_qvaconvert();
