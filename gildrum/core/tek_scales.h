// The drawing's scale as the user changes it: the set-up command
// (qvainstel), the scale command (qvaschaal) with its dialog, the scale
// frames that show a detail at its own scale (qvasclkader, qvaswsclkad),
// the sheet frame (qvatekenvel with the MFC dialog CDrawingFrame) and the
// three display toggles. Every command runs on the host's command thread;
// the scales live in the drawing's record (tek_drawing_data.h).
#pragma once
#include "arx/adsdlg.h"
#include "zv_types.h"

// XData application of a scale frame: 1040 the frame's own scale, 1070
// its state (0 shows the drawing's main scale, 1 its own scale).
#define TEK_APP_SCALE_FRAME L"QVA_SCHAAL_KADER"

// Fills the DCL list tile key with the scales of [Schalen] in file order,
// shown "1:%.0lf", and selects the one equal to selected (else the first).
void tek_scale_list_fill(ads_hdlg dlg, const wchar_t* key, double selected);

// The DCL dialog qva_schaal, starting from *scale: 0 OK (*scale the new
// scale), 1 cancelled, -32000 the dialog could not be opened (reported).
int tek_scale_dialog(double* scale);

// A new scale frame whose first corner is p: the other corners are asked,
// the frame's scale asked with tek_scale_dialog, the frame made and
// switched to its scale. 0 made; 1 cancelled or fewer than 3 corners.
int tek_scale_frame_create(const Point3& p);

// factor 0 switches the frame between the drawing's main scale and its own
// (contents scaled, working scale and dimension styles following); any
// other factor rescales the contents of a frame in state 0 by it. 0; 1
// when the frame's data cannot be read.
int tek_scale_frame_switch(const EntityName& frame, double factor);

// Draws the sheet of w x h paper millimetres for the current record as
// the block SYSTKVEL inserted at the origin (an earlier one replaced),
// sets the limits to it and zooms. 0.
int tek_sheet_frame_draw(double w, double h, double scale, const wchar_t* unit);

// Command rows.
int tek_cmd_qvainstel();   // 90
int tek_cmd_qvaschaal();   // 68
int tek_cmd_qvablipm();    // 62
int tek_cmd_qvahighl();    // 63
int tek_cmd_qvaucsys();    // 64
int tek_cmd_qvasclkader(); // 91
int tek_cmd_qvaswsclkad(); // 92
int tek_cmd_qvatekenvel(); // 59
