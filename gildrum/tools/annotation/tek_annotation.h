// The annotation commands of the command table and what they share: section
// markers (qvadrsn, qvadrsn2), arrows (qvapijl, qvawzgpijl), the length
// arrow with its measure (qvatextdpijl), copied and template texts
// (qvacpchgtxt, qvavarsjabl), clothoids (qvacloth), the UCS and zoom
// helpers (qvarotucs, qvamoveucs, qvazoommini, qvazoommaxi) and the LISP
// calculator qvacalcu.
//
// Each command opens its own frame (qvacalcu, a LISP function, none); host
// command thread only. Sizes on paper (text heights in tenths of a
// millimetre, arrow sizes) are multiplied by the drawing's symbol scale
// (the record's DIMSCALE value, tek_symbol_scale).
#pragma once
#include <cstddef>

#include "zv_types.h"

// Catalogue sections of these commands.
enum {
  TEK_VIEW_MSG = 18,      // view and UCS prompts
  TEK_CLOTHOID_MSG = 28,  // clothoids
  TEK_TEXT_MSG = 34,      // texts
};

// Asks a plotted text height in tenths with the catalogue prompt
// (36/n formatted with *height) under the marker screen menu ("S=" after).
// checked: the toolkit's checked input (above 0, asked again until it is);
// otherwise one acedGetReal whose answer must be above 0. Enter keeps
// *height. true with *height set; false for any other answer (cancel, a
// keyword, a height not above 0 in the plain form).
bool tek_ask_text_height(int number, double* height, bool checked);

// Makes the text layer current (the layer for the plotted height h when
// byHeight, else the layer of the role key) and gives the current text
// style the fixed height hs.
void tek_text_setup(bool byHeight, double h, const wchar_t* roleKey, double hs);

// A real of the general (general = true) or user settings file, section
// "Lijnen", read without writing anything back: the item, else def.
double tek_lines_real(bool general, const wchar_t* item, double def);
// The same for a 0/1 flag (any value other than 0 counts as 1).
int tek_lines_flag(bool general, const wchar_t* item, int def);

// --- Length arrow ---------------------------------------------------------

// Lets the user pick a straight segment of a wide polyline (message 36/44)
// and a point beside it (36/49), and fills pts[0] and pts[1] (UCS) with the
// two points across the segment's width, centred on its axis at the foot
// of the point. 0 done; non-zero otherwise (after a message box for an arc
// segment, a segment without width or an entity that is no polyline).
int tek_points_across_pline_width(Point3 pts[2]);

// --- Clothoid ---------------------------------------------------------------

// The clothoid's coordinates in its own frame at tangent angle t for the
// parameter a, with at most n series terms added (0 for |t| < 1e-6).
double tek_clothoid_x(double a, double t, int n);
double tek_clothoid_y(double a, double t, int n);

// The clothoid's values for the module's run.
struct ClothoideSettings {
  Point3 start;  // start point Pb (UCS)
  double angle;  // start direction Hb in degrees
  double a;      // parameter A
  double rb, re; // start and end radius; 1e37 or more is infinite
  int n;         // most series terms
  double i;      // points between start and end (used truncated)
  double tb, te; // tangent angles at the radii (radians)
};
// The kept settings (initially Pb 0,0,0, Hb 0, A 200, both radii infinite,
// n 10, i 20).
ClothoideSettings& tek_clothoid_settings();
// Draws the clothoid of the kept settings: polyline with its record,
// radius lines, tangent frame and texts; the UCS is as before afterwards.
void tek_clothoid_draw();
// Asks the start (which 0) or end radius (which 1) in the drawing. A cancel
// changes nothing.
void tek_clothoid_pick_radius(int which);

// --- Copied texts -------------------------------------------------------------

// What the copy-change dialog shows and returns.
struct CopyChangeRequest {
  double height;         // plotted height in tenths
  double rotation;       // in the current angle units
  wchar_t text[124];     // the text (the dialog reads up to 80)
};
// The dialog qva_copy_change_tekst: 0 OK (the request holds the new
// values), 1 cancelled, -32000 when it cannot be opened.
int tek_copy_change_dialog(CopyChangeRequest* request);

// --- Command handlers ----------------------------------------------------------

int tek_cmd_qvadrsn();
int tek_cmd_qvadrsn2();
int tek_cmd_qvapijl();
int tek_cmd_qvawzgpijl();
int tek_cmd_qvatextdpijl();
int tek_cmd_qvacloth();
int tek_cmd_qvacpchgtxt();
int tek_cmd_qvavarsjabl();
int tek_cmd_qvarotucs();
int tek_cmd_qvamoveucs();
int tek_cmd_qvazoommini();
int tek_cmd_qvazoommaxi();
int tek_lisp_qvacalcu();
