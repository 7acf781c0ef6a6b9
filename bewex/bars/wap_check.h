// The reinforcement check: the bar record the check reads of every bar,
// the measuring of a drawn bar into it, the check of bar marks and mesh
// inserts, the check driver with its occasions, the group clean-up, and the
// project file PROJDATA.INI with the pruning of its mark registries.
//
// The check keeps every bar mark true to its bar. The command qvwcheckwap
// runs it in full with a report; the module runs it silently when the
// drawing is saved and around the bar commands when [Algemeen]
// AutoWapControle of the settings file asks for it:
//
//   if (wap_auto_check_enabled(4)) wap_check_reinforcement(17);
//
// The schedules ask for the list of bars the check read, with equal bars
// merged, and free it when done:
//
//   BarRecord* list = nullptr;
//   int32_t n = 0, marks = count;
//   wap_check_bar_marks(ss, &marks, &list, &n, WAP_REPORT_BOX);
//   ... list[0 .. n-1] ...
//   wap_bar_records_free(list, n);
//
// Everything runs on the host's command thread (commands and the save
// notification).
#pragma once
#include <cstdint>

#include "zv_entrec.h"
#include "zv_ini.h"
#include "zv_types.h"

// Room of the record's texts and number of segments it keeps.
enum { WAP_BAR_TEXT_LEN = 81, WAP_BAR_SEGMENTS = 10 };

// One bar as the check reads it: the mark's attributes, the normalised
// geometry of its bar and its weight. A record starts all zero.
struct BarRecord {
  wchar_t MERK[WAP_BAR_TEXT_LEN];  // the mark's MERK
  int32_t AANTAL;                  // count, doubled for position digit 2; merged: the sum
  int32_t totalCount;              // AANTAL times UITVOER; merged: the sum
  double DIAMETER;                 // mm
  double AFSTAND;                  // spacing, 0 for single bars
  double totalLength;              // cut length: segments longer than 1.5
  double extent;                   // width in X of the normalised bar
  double singleSegment;            // LENGTE as read; a two-vertex bar's length
  double segmentLengths[WAP_BAR_SEGMENTS];  // segment i of the normalised bar
  double angles[WAP_BAR_SEGMENTS];          // clockwise turn at inner vertex i + 1
  wchar_t VORMCODE[WAP_BAR_TEXT_LEN];       // the shape code up to its first '_'
  Point3* vertices;       // normalised vertices (malloc), owned by the record
  uint32_t vertexCount;   // entries of vertices
  double density;         // kg per cubic metre
  int32_t UITVOER;        // executions, at least 1
  double weightOne;       // kg of one bar
  double weightAll;       // weightOne times totalCount (all bars, merged parts included)
  wchar_t TEKST[WAP_BAR_TEXT_LEN];  // the mark's TEKST as read
  int32_t stirrupShape;   // the stirrup's shape value, 0 for bars
};

// Report modes of the checks.
enum {
  WAP_REPORT_SILENT = 0,   // nothing shown
  WAP_REPORT_MARKERS = 1,  // error markers in the drawing and a report
  WAP_REPORT_BOX = 2,      // a message box only
};

// Check flags of wap_check_reinforcement (they combine).
enum {
  WAP_CHECK_BARS = 1,         // every bar-mark block
  WAP_CHECK_NETS = 2,         // every mesh insert
  WAP_CHECK_PRUNE_BARS = 4,   // the bar-mark registry
  WAP_CHECK_PRUNE_NETS = 8,   // the mesh-mark registry
  WAP_CHECK_SILENT = 16,      // report mode 0, no pruning counts
  WAP_CHECK_BOX = 32,         // report mode 2 (16 wins)
};

// Measures the bar polyline loaded in entity into record: the vertices,
// folded by their elevation and brought into a normal position (longest
// segment from the origin along +X, the longer remainder before it, the
// leg before it pointing up, smallest Y 0) whatever the drawing's
// position, direction or mirroring; 1-unit lead-in segments dropped (never
// the last one); segment lengths, angles in the drawing's angle units,
// cut length, extent, density. The record takes the vertex array; a
// previous array must have been freed by the caller. Returns 0, or the
// vertex reader's non-zero status (segment lengths and angles are cleared
// either way; nothing else is written on failure).
int wap_staaf_evaluate(EntityRecord& entity, BarRecord* record);

// Brings the n points of a bar (third values 0) into the normal position
// shared by the bar record and the shape key: 1-unit lead-in segments
// dropped (never the last segment), the longest segment (the first of
// equal ones) from the origin along +X, the longer remainder before it,
// the leg before it pointing up, coordinates rounded to 3 decimals and the
// smallest Y 0. n is at least 2. Returns the number of points left.
int32_t wap_bar_normalise(Point3* pts, int32_t n);

// Stores weightOne and weightAll from totalLength, DIAMETER, density and
// the bar count and returns the weight of all bars. The bar count is
// totalCount (a merged record holds the sum of its parts' AANTAL x
// UITVOER); a record whose totalCount is 0 counts AANTAL x UITVOER.
double wap_staaf_weight(BarRecord* record);

// 1 when both records describe the same bar (vertex count, every vertex
// within 0.05, VORMCODE case-blind, DIAMETER within 1e-6), else 0. MERK is
// not compared.
int wap_bars_equal(const BarRecord& a, const BarRecord& b);

// Frees the vertices of every record and the array (null allowed).
void wap_bar_records_free(BarRecord* list, int32_t count);

// Checks the mark inserts of the set ss (*count members): corrects LENGTE,
// AANTAL and TEKST where they disagree with the drawing, flags marks it
// cannot reconcile ("001" spacing without distribution line, "002" no
// named group, "003" unreadable distribution line), removes those from the
// set and lowers *count, and recounts the stirrup groups zone by zone.
// With list non-null it receives the bars read (equal bars of one MERK
// merged), *listCount their number; the caller frees them with
// wap_bar_records_free. reportMode is one of WAP_REPORT_*. Always 0.
int wap_check_bar_marks(const EntityName& ss, int32_t* count, BarRecord** list,
                        int32_t* listCount, int reportMode);

// The width across the strip of a distribution line of n (at least 2)
// vertices: from its first vertex to the foot of its last one on the
// perpendicular of a 1-unit first segment (0 when they cannot meet), else
// from the first to the last vertex.
double wap_strip_width(const Point3* v, int32_t n);

// Rebuilds the extended bar record of every bar polyline on layer
// "VPUWPS" from its group (mark QVWSTFMK, help line on "VPUWPH"); a bar
// whose group lacks either, or whose record is of another form (its fourth
// 1070 value neither missing nor 6), is left alone. Returns the number of
// bars rewritten.
int wap_convert_qvv_bars();

// Row 45, a LISP function: the automatic check (AutoWapControle bit 2) and
// the rebuild; returns nil.
int qvwqvvcnvrt();

// Checks the mesh inserts of the set: a mesh in no group is flagged "101",
// a mesh in an anonymous group gets a named group again, and two or more
// regrouped meshes one new field group. Always 0.
int wap_check_nets(const EntityName& ss, int32_t count, int reportMode);

// The error marker of a faulty block: a line on QVW_ERROR from the
// drawing's origin (world 0,0,0) to the block's insertion point and the
// code as a text there, upright in the current UCS as a user reads it.
// What was made goes to markers.
void wap_error_marker(ads_name markers, const EntityName& block, const wchar_t* code);

// Runs the checks the flags ask for (WAP_CHECK_*), the registry pruning
// and, when AutoWapControle bit 32 is on, the group clean-up. Returns the
// result of the last selection made (zv_ssget), 0 when no check ran.
int32_t wap_check_reinforcement(uint32_t flags);

// Explodes every named group without members when [Algemeen]
// OpschonenGroups is on; anonymous groups are left alone.
void wap_cleanup_groups();
// The same whatever the switch says.
void wap_explode_empty_groups();

// 1 when every bit of mask is set in [Algemeen] AutoWapControle (a missing
// value reads as 0), else 0.
int wap_auto_check_enabled(uint32_t mask);

// The silent check of the save notification (AutoWapControle bit 1), with
// a line break before and after; locked layers are opened for it and
// locked again.
void wap_check_on_save();

// Row 19: the full check with a report (flags 15).
int qvwcheckwap();

// ---------------------------------------------------------------------------
// The project file PROJDATA.INI of the drawing's folder.

// An opening of PROJDATA.INI by one caller.
struct WapProjFile {
  wchar_t handle[ZV_INI_HANDLE_LEN];  // the store's handle of the file
  int opened;          // 1 when this opening opened it (the caller releases it)
  int result;          // zv_init_ini's result
};

// Opens "%sPROJDATA.INI" of DWGPREFIX in the store (no schema, one line per
// item) and fills f. With mustExist set a file that is neither open nor on
// disk is not opened (result 1). Returns f->result: 0 opened here, -1 open
// already, otherwise not opened.
int wap_projdata_open(WapProjFile* f, int mustExist = 0);

// Ends an opening: write set writes the file (released when this opening
// opened it, kept open otherwise); write clear releases a file opened here
// without writing. Returns zv_write_ini's result, or 0.
int wap_projdata_close(WapProjFile* f, int write);

// Removes from the drawing's bar-mark registry (flag 4) the marks that no
// QVWSTFMK/QVWSTFMK2 block carries, and from the mesh-mark registry (flag
// 8) those no QVWNETDEF insert carries; unless flag 16 is set the numbers
// of blocks found are printed. Returns the result of the last opening of
// PROJDATA.INI (0 when none was tried).
int wap_prune_mark_registry(uint32_t flags);
