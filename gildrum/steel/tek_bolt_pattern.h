// Bolt and hole patterns: the BoltPattern record that the pattern dialogs
// fill, the pattern settings of the user settings file ([Staal] Patroon...),
// the hole layout and hole text that qvaboutpatrn and qvavoetplaat share,
// and the commands that draw connection details (bolt pattern, head plate,
// base plate, weld lines).
//
// A command owns its record for one run; the dialog gives it its groups and
// the command frees them:
//
//   BoltPattern p = {};
//   p.profileMode = 0;                 // plate without profile
//   wcscpy(p.positionNumber, L"1");
//   if (tek_bolt_pattern_dialog(&p, 74) == 0) { ... p.groups[0 .. p.groupCount) ... }
//   tek_bolt_pattern_free(&p);
//
// A group whose diameter is 0 or less is ignored by every drawing and by the
// preview. Host command thread only; the dialogs remember where they were
// closed for the module's run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "zv_types.h"

enum {
  TEK_PATTERN_DELTA_LEN = 31,   // a distance list: 30 characters
  TEK_PATTERN_POSNR_LEN = 80,   // a position number: 79 characters
  TEK_BOLT_NAME_LEN = 81,    // a profile or block name
  TEK_PATTERN_BOLTS = 101,      // tek_pattern_type: bolts
  TEK_PATTERN_HOLES = 102,      // tek_pattern_type: holes
};

// One hole group: a grid of holes of one diameter.
struct BoltPatternGroup {
  double diameter;                                // 0 or less: no group
  wchar_t delta[2][TEK_PATTERN_DELTA_LEN];        // distances along X and Y, as typed
  double offset[2];                               // first hole from the reference (not symmetric)
};

// The pattern of one command run (see the file comment).
struct BoltPattern {
  int32_t profileMode;      // non-zero: plate under a profile (qva_def_patroon)
  int32_t profileData;      // non-zero: name, rotation and position number read on OK
  int32_t insertionCode;    // 0 centre, 1 bottom right ... 8 middle right
  wchar_t profileName[TEK_BOLT_NAME_LEN];
  double rotation;          // profile (or hole row) rotation in AUNITS
  double plate[3];          // length along X, width along Y, thickness
  int32_t groupCount;       // groups in groups (at least 1 after the dialog)
  int32_t currentGroup;     // the group the dialog shows, from 0
  BoltPatternGroup* groups; // malloc'd by the dialog; tek_bolt_pattern_free
  double plateOffset[2];    // plate relative to the insertion point (not symmetric)
  wchar_t positionNumber[TEK_PATTERN_POSNR_LEN];
};

// Frees the record's groups; the record may be used again. Null does nothing.
void tek_bolt_pattern_free(BoltPattern* p);
// Gives the record one empty group (current), plate offset 0. 0, or -32000
// when no memory could be had.
int tek_bolt_pattern_reset_groups(BoltPattern* p);

// --- Pattern settings ([Staal] of the user settings file) ----------------------

// A 0/1 pattern setting with default 1 (PatroonSymmetrisch ...), repaired as
// every flag is.
int tek_pattern_flag(const wchar_t* item);
// PatroonBloknaam trimmed into out (size characters): missing -> "BOUTGAT"
// written; blank -> "BOUTGAT", nothing written. 0.
int tek_pattern_block_name(wchar_t* out, size_t size);
// PatroonBoutkwaliteit trimmed into out: missing or blank -> "0" written. 0.
int tek_pattern_bolt_quality(wchar_t* out, size_t size);
// PatroonType: TEK_PATTERN_BOLTS or TEK_PATTERN_HOLES; missing -> bolts
// (nothing written); a value naming neither -> "Bouten" written.
int tek_pattern_type();
// The preview colour of group index (from 0): PatroonKleuren's entry, the
// last one beyond the list, 1 when the list cannot be read.
int tek_pattern_colour(int32_t index);

// --- Distances, layout and texts --------------------------------------------

// The distances of a typed list; an empty or unreadable list is the single
// distance 0.0. Never empty.
std::vector<double> tek_pattern_distances(const wchar_t* text);
// The sum of a typed list's distances (unreadable: 0.0).
double tek_pattern_distance_sum(const wchar_t* text);

// The hole centres of a grid from ref, row by row: rows at ref.y and each Y
// distance further, a row that follows a Y distance of 0 left out; a row's
// holes start at ref.x, one per X distance and one more when the last
// distance is above 1e-6. *firstRow (when given) gets the number of holes
// of the first row.
std::vector<Point3> tek_pattern_grid(const Point3& ref, const std::vector<double>& dx,
                                     const std::vector<double>& dy, size_t* firstRow = nullptr);
// One group's holes (tek_pattern_grid) from reference point ref: rows at ref.y and each Y
// distance further; a row that follows a Y distance of 0 has no holes; a
// row's holes start at ref.x, one per X distance and one more when the last
// distance is above 1e-6. Every hole inserts block (X and Y scale the
// diameter); with grow the holes grow the toolkit's bounds. The holes of the
// first row are appended to *xArray, each row's (ref.x, y) to *yArray.
// Returns the number of holes.
int tek_pattern_holes(const Point3& ref, const std::vector<double>& dx,
                      const std::vector<double>& dy, double diameter, const wchar_t* block,
                      bool grow, std::vector<Point3>* xArray, std::vector<Point3>* yArray);

// The hole text of a group of diameter d into out (size characters), trimmed:
// bolts 16/38 (quality "0") or 16/41 (diameter and quality), holes 16/39.
void tek_pattern_hole_text(double d, wchar_t* out, size_t size);

// Point arrays to dimension: even positions along X, odd ones along Y.
typedef std::vector<std::vector<Point3>> TekDimArrays;

// Draws the arrays' chains on the dimension layer ([Maatvoering]
// MaatvoeringsLaag): from the toolkit bounds' (min X, min Y) each even array
// one step d further below, from (max X, min Y) each odd array one step
// further right. With overall, the last array of each direction also gets
// its overall dimension at the last chain's place (the chain puts it one
// total offset further out).
void tek_pattern_dimension(const TekDimArrays& arrays, double d, bool overall);
// Makes the text layer current and gives the current text style its fixed
// height for texts of heightItem ([Staal], tenths of a plotted millimetre,
// 0 or less or missing: defaultHeight): the text layer for that height when
// the 0/1 item onTextLayer is on (default 1), else the role key's layer.
void tek_pattern_text_setup(const wchar_t* heightItem, double defaultHeight,
                            const wchar_t* onTextLayer, const wchar_t* roleKey);
// Writes text trimmed, left-justified with rotation 0 at *at, then moves *at
// one step d down.
void tek_pattern_text_line(const wchar_t* text, Point3* at, double d);

// The insertion code of a click at (x, y) (y downwards) on a preview of w x h
// pixels in plate-only mode with symmetry: thirds (integer division), a
// click on a border belongs to the middle. -1 when the click is outside.
int tek_pattern_third_code(int w, int h, int x, int y);
// The reference point (0 centre, 1..8 as the insertion codes) of a box of
// half sizes hb (X) and hh (Y) about its centre, in the unturned box.
void tek_pattern_reference_point(int code, double hb, double hh, double* x, double* y);
// The insertion code whose point (x[i], y[i]), i = 0..8, lies nearest to the
// click (cx, cy) within limit pixels; -1 when none does.
int tek_pattern_nearest_code(const double* x, const double* y, double cx, double cy, double limit);

// --- Dialogs ----------------------------------------------------------------

// qva_edit_pat_inst: the pattern settings. 0 accepted, 1 cancelled, -32000
// when the dialog cannot be opened (messages 2/1, 2/2).
int tek_pattern_settings_dialog();
// qva_def_patroon (profile mode) or qva_def_boutpatroon, captioned by
// message 3/title. The caller fills the leading fields, profile name,
// rotation, plate sizes and position number; the dialog starts with one
// empty group. 0 accepted, 1 cancelled, -32000 when it cannot be opened.
int tek_bolt_pattern_dialog(BoltPattern* p, int title);
// qva_kopplaat, the head plate (see qvakopplaat.cpp). Same results.
int tek_head_plate_dialog(BoltPattern* p);

// Forgets the dialogs' positions (module unload).
void tek_bolt_pattern_forget();

// --- Commands ---------------------------------------------------------------
int tek_cmd_qvaboutpatrn();
int tek_cmd_qvakopplaat();
int tek_cmd_qvavoetplaat();
int tek_cmd_qvalaslijn();
int tek_cmd_qvalasobject();

// Makes the weld tick blocks DL1 and DL2 available. 0.
int tek_weld_block();
// Places weld ticks along path (its pick point and length; see
// qvalaslijn.cpp). 0 done, 1 not done (DL1 ticks may remain).
int tek_weld_along(const EntityName& path, const Point3& point, double length, bool mark);
