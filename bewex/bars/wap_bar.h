// The bar set being inserted: the module's one BarDefinition with its
// bending-shape triples, the module's cover pair, the bending shapes of the
// settings file, and the bar drawing with its bar record StaafXData.
//
// A command that draws bars fills g_wap_bar (the dialog, the shape loader,
// the picker) and calls wap_staaf_draw(nullptr); code that draws bars of its
// own hands a record of the same layout:
//
//   BarDefinition def = wap_bar_initial();
//   wcscpy(def.shapeCode, L"07_Recht"); def.count = 1; ...
//   wap_staaf_draw(&def);            // no placing by the user
//
// and polylines drawn elsewhere are marked as bars with
// wap_staaf_set_xdata(entity). Host command thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "zv_types.h"

class EntityRecord;

// Allowed range and chosen value of one segment length or angle.
struct ShapeTriple {
  double minimum;
  double maximum;
  double value;
};

// Room of the shape code and of the shape's additional text.
enum { WAP_SHAPE_CODE_LEN = 82, WAP_ADD_TEXT_LEN = 32 };

// One bar set: shape, bar data, zone and flags. Angle values are in the
// drawing's angle units until the drawing converts them to radians.
struct BarDefinition {
  wchar_t shapeCode[WAP_SHAPE_CODE_LEN];  // shape section name without "Vorm: "
  int32_t count;         // number of bars (AANTAL)
  int32_t typeIndex;     // position of the "Type: " section, from 0
  int32_t position;      // symbol position 0, 1 or 2 (2: symbol drawn twice)
  int32_t symbolNumber;  // distribution symbol 0..4, 0 none
  int32_t diameter;      // mm
  int32_t spacing;       // centre-to-centre, mm
  int32_t length;        // LENGTE: truncated base plus truncated side lengths
  ShapeTriple Len_l0;
  ShapeTriple Len_l1, Len_l2, Len_l3, Len_l4;
  ShapeTriple Len_r1, Len_r2, Len_r3, Len_r4;
  ShapeTriple Ang_l1, Ang_l2, Ang_l3, Ang_l4;
  ShapeTriple Ang_r1, Ang_r2, Ang_r3, Ang_r4;
  Point3 corner1;  // lower left; z: zone length along the bars
  Point3 corner2;  // upper right; z: zone width across the bars
  double areaPerMetre;  // mm2 per metre offset against this layer
  int32_t display;      // Weergave of the reinforcement type
  wchar_t addText[WAP_ADD_TEXT_LEN];  // TekstToevoeg of the shape
  int32_t mirrorX;       // left and right exchanged
  int32_t mirrorY;       // up and down exchanged
  int32_t baseFromZone;  // base length follows the zone length
  int32_t alongX;        // 1 bars along X (0 degrees), 0 along Y (90 degrees)
  int32_t coupled;       // every bar placed singly, no spacing
  int32_t alignment;     // 0 right (top), 1 middle, 2 left (bottom)
  int32_t skewStrip;     // the distribution runs at an angle
  double distributionAngle;  // radians
};

// The cover pair: along the bars, across them, and negative until the
// default cover was read.
struct BarCover {
  double endCover;
  double sideCover;
  double loaded;
};

// The module's bar set and cover pair, from load to unload.
extern BarDefinition g_wap_bar;
extern BarCover g_wap_cover;

// Whether the bending-shape dialog has opened in this module lifetime (it
// clears the record the first time).
extern bool g_wap_bar_dialog_opened;

// A record in its initial state: all zero except diameter 10, spacing 100
// and length 1000.
BarDefinition wap_bar_initial();

// Puts g_wap_bar, g_wap_cover and the dialog's first opening back in their
// initial state (module load and unload).
void wap_bar_reset();

// Side k (1..4) of the left or right table: length and angle triples. k out
// of range is taken as the nearest place.
ShapeTriple& wap_len_left(BarDefinition& def, int k);
ShapeTriple& wap_len_right(BarDefinition& def, int k);
ShapeTriple& wap_ang_left(BarDefinition& def, int k);
ShapeTriple& wap_ang_right(BarDefinition& def, int k);
const ShapeTriple& wap_len_left(const BarDefinition& def, int k);
const ShapeTriple& wap_len_right(const BarDefinition& def, int k);
const ShapeTriple& wap_ang_left(const BarDefinition& def, int k);
const ShapeTriple& wap_ang_right(const BarDefinition& def, int k);

// ---------------------------------------------------------------------------
// Bending shapes ("Vorm: " sections of the settings file).

// Fills g_wap_bar's nine length triples, eight angle triples and addText
// from the section "Vorm: <code>". With rangesOnly below 1 each triple is
// read whole; otherwise only minimum and maximum, and each value stays.
// The parts read are cleared first (a missing key reads as 0), addText is
// emptied. Nothing is read when the settings file is not open.
void wap_vorm_load(const wchar_t* code, int rangesOnly);

// Mirrors g_wap_bar's shape by its mirrorX and mirrorY flags: both turns
// the shape (left and right tables exchanged), mirrorX alone maps every
// angle that is not a multiple of 180 to a - 180 and exchanges the tables,
// mirrorY alone maps such angles to 360 - a. Ranges are kept in order.
// The dialog argument is not used.
void wap_vorm_mirror(void* dialog);
// The same on any record.
void wap_vorm_mirror_def(BarDefinition& def);

// ---------------------------------------------------------------------------
// Bar drawing.

// Most vertices of a bar polyline: lead-in, four left, base (two), four
// right.
enum { WAP_BAR_MAX_POINTS = 11 };

// The bar record's application and its type text.
#define WAP_BAR_APP L"QVV"
#define WAP_BAR_TYPE L"STAAF_WAPENING"

// What an entity's QVV data is, for readers that take a polyline as a bar.
enum {
  WAP_BAR_RECORD_NONE = 0,       // no QVV data, or a record of another type
  WAP_BAR_RECORD_BAR = 1,        // the bar record, short or extended form
  WAP_BAR_RECORD_MALFORMED = 2,  // QVV data that is no readable record
};

// Reads the QVV data of rec (loaded with that application): a readable
// record has its type text (1000) first, or right behind an opening 1002
// "{" that its matching 1002 "}" closes. A bar record is one whose type text
// is STAAF_WAPENING, case-blind. Data present in any other shape (a real
// where the type text belongs, a missing brace) is malformed: a reader
// refuses it, naming the entity (wap_record_unusable), rather than guess.
int wap_staaf_record(const EntityRecord& rec);

// Appends the bar record (1001 "QVV", 1002 "{", 1000 "STAAF_WAPENING",
// 1002 "}") to the entity, registering QVV first. An entity that cannot be
// read is left as it was. Always 0.
int wap_staaf_set_xdata(const EntityName& entity);

// The XData chain of the bar record (beginning with -3), for entities made
// with it. The caller frees it with zv_relrb.
resbuf* wap_staaf_xdata_list();

// The mark's VORMCODE "%s#%d%d%d" of shape code, display, position and
// symbol number, into out (size characters, cut to fit).
void wap_vormcode(const BarDefinition& def, wchar_t* out, size_t size);

// Counts of the leading left and right segments whose value, truncated,
// is not 0.
int wap_bar_left_count(const BarDefinition& def);
int wap_bar_right_count(const BarDefinition& def);

// The truncated base length plus the truncated lengths of the drawn side
// segments (those counted by the two counts above).
int32_t wap_bar_length(const BarDefinition& def);

// The shape's points with the angles given in radians: the outer end of
// the outermost left segment first, then inwards to the base's start and
// end, then the right segments outwards; the base from (0,0) to (Len_l0,
// 0). out holds at least WAP_BAR_MAX_POINTS points; returns the count.
int wap_bar_shape_points(const BarDefinition& def, Point3* out);

// Draws the bar set of def (null: g_wap_bar). With a caller's record
// g_wap_bar is kept and the user places nothing. Returns non-zero when a
// skew strip got no usable direction or the mark block could not be
// inserted (nothing drawn), else the group creation's result (0 grouped).
int wap_staaf_draw(BarDefinition* def);

// ---------------------------------------------------------------------------
// Bar insertion.

// Serves the dialog's pick requests: 500 takes over the shape of a picked
// line or polyline into g_wap_bar (shape "99_Diversen"), 501 takes the area
// of a placed mesh into areaPerMetre; other values do nothing. Always 0.
int wap_staaf_pick_source(int request);

// Row 10: cover, zone corners, the bending-shape dialog and the drawing.
int qvwstaafins();
