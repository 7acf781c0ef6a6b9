// The line commands of the drafting module: construction lines (qvahlpln,
// qvawishulpln), the host's hatch settings and hatching of open areas
// (qvaohatch), double lines (qvadubbel) and insulation (qvaisolatie), with
// the services they share: the clip box of construction lines, the
// segment of a polyline under a pick, the hatch settings dialog and the
// pattern names of the host's pattern file.
//
// Every handler is a row of the command table. qvahlpln is transparent and
// opens no command frame; the others run inside it. Host command thread
// only; the dialogs keep their positions and the double-line and
// insulation settings for the module's run.
#pragma once
#include <cstdint>

#include "core/tek_pickers.h"
#include "zv_types.h"

struct resbuf;

// Command handlers (each returns 0).
int tek_cmd_qvahlpln();
int tek_cmd_qvawishulpln();
int tek_cmd_qvaohatch();
int tek_cmd_qvadubbel();
int tek_cmd_qvaisolatie();

// The application of the construction lines' record and its marker text.
#define TEK_APP_CONSTRUCTION_LINE L"QVA_HULPLIJN"
#define TEK_CONSTRUCTION_LINE_MARK L"QVA_4.50"

// An axis-aligned box in world coordinates.
struct TekClipBox {
  Point3 lo;  // lower corner
  Point3 hi;  // upper corner
};

// The clip box of construction lines: the overlap of the view window
// (VSMIN, VSMAX taken to world coordinates) and the drawing extents; the
// view window alone when they do not overlap in x or y (an empty drawing),
// the view's span along an axis in which the overlap is flat.
TekClipBox tek_construction_clip_box();

// Cuts the unbounded line through p and q to the box (a slab clip; an axis
// along which the line hardly moves, or in which the box is flat, does not
// limit it): p and q become the points where the line enters and leaves
// the box. 0 clipped; 1 the line misses the box (p and q unchanged).
int32_t tek_line_clip_to_box(Point3& p, Point3& q, const TekClipBox& box);

// The segment of a POLYLINE (a nested pick at pt) or an LWPOLYLINE (ent,
// pt snapped to it) under the pick as the data list of a LINE or an ARC;
// type (at least 16 characters) gets "LINE" or "ARC". Null when no segment
// is found (type unchanged). The caller releases the list.
resbuf* tek_pline_segment_at_pick(const Point3& pt, wchar_t* type);
resbuf* tek_lwpline_segment_at_pick(const Point3& pt, wchar_t* type, const EntityName& ent);

// The ARC list of the polyline segment from a to b with bulge (not 0).
resbuf* tek_bulge_arc_list(const Point3& a, const Point3& b, double bulge);

// The hatch settings dialog qva_hatch over HPNAME, HPSCALE, HPANG, HPSPACE
// and HPDOUBLE: 0 after OK (the variables set), 1 cancelled, -32000 when
// the dialog cannot be opened.
int tek_hatch_settings_dialog();

// The pattern names of the host's ACAD.PAT in upper case into *names (a
// heap array the caller frees; names of more than 30 characters are left
// out) and *count. 0 the file was found (the list may be empty); 1 not
// found (a message box says so; *names null).
typedef wchar_t TekPatternName[TEK_PATTERN_NAME_LEN];
int tek_hatch_pattern_names(TekPatternName** names, int32_t* count);

// 1 when the pattern name stands for the user-defined pattern of parallel
// lines: "U", "_U", "USER" or "_USER", any case (the host itself stores
// "_USER" after such a hatch).
int tek_hatch_is_user(const wchar_t* name);
// 1 for the pattern SOLID (any case, with or without "_").
int tek_hatch_is_solid(const wchar_t* name);

// The host's HATCH with its current settings (an Enter for each of its
// settings questions) on the set of boundary objects, on the layer made
// current first. 0 hatched; 1 the host made no hatch.
int tek_hatch_current_settings(const EntityName& boundary, const wchar_t* layer);

// The hatching step of qvaohatch: asks for islands, makes the layer of
// role key OpenHatchArcering current and runs the host's HATCH with the
// pattern, scale or spacing, angle and crossing of the host's settings
// on the boundary set and the islands. 0.
int tek_open_hatch_run(const EntityName& boundary);

// Forgets what the line commands keep for the module's run (dialog
// positions, double-line and insulation settings): module unload.
void tek_lines_forget();
// The parts of it each command keeps.
void tek_hatch_dialog_forget();
void tek_insulation_forget();
