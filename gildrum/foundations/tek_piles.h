// Piles, sheet piles and soundings: the pile record every pile command reads
// and writes, the settings of the pile dialog, the block picker the pile,
// sheet-pile and sounding commands share, and the handlers of their rows.
//
// A pile is an insert of a block whose name begins with "PAAL" (the name is
// the pile type), with its number in the attribute tagged "PAALNR" and its
// data in the extended data of application QVA_PAAL (PileXData). Readers
// find the values by group code and occurrence, never by position, because
// the record appended to an older pile has its items in another order:
//
//   PileXData pile;
//   if (tek_pile_xdata_read(insertData, &pile) == 0) ... pile.length ...
//
// Inserting and retyping build the record from the dialog's settings
// (tek_pile_xdata_build) and scale the block with tek_pile_scales, so a pile
// block drawn for a pile of 400 mm shows the pile's real size.
//
// Everything here runs on the host's command thread; the module-wide
// settings live from the module's load to its unload
// (tek_pile_commands_forget).
#pragma once
#include <cstddef>
#include <cstdint>

#include "arx/adsdef.h"
#include "arx/adsdlg.h"

// The application name of the pile record and its marker string.
inline constexpr const wchar_t* TEK_PILE_APP = L"QVA_PAAL";
inline constexpr const wchar_t* TEK_PILE_MARKER = L"QVA_4.50";
// Catalogue section of the pile, sheet-pile and sounding texts.
enum { TEK_PILE_MSG = 23 };

enum {
  TEK_PILE_SHAPE_SQUARE = 0,
  TEK_PILE_SHAPE_ROUND = 1,
  TEK_PILE_SHAPE_RECT = 2,
  TEK_PILE_NAME_LEN = 256,      // a block name slot (pile type, picker result)
  TEK_PILE_NUMBER_LEN = 11,     // pile number: 10 characters
  TEK_PILE_LEVEL_LEN = 11,      // driving level: 10 characters
  TEK_PILE_PMAX_LEN = 12,       // maximum load: 10 characters
  TEK_PILE_LENGTH_LEN = 32,     // length: 21 characters
  TEK_PILE_SPACING_LEN = 31,    // a spacing list: 30 characters
  TEK_PILE_DIALOG_INSERT = 1001,
  TEK_PILE_DIALOG_CHANGE = 1002,
  TEK_PICK_BLOCK_FAILED = -32000,
};

// The data of one pile as its record holds it.
struct PileXData {
  wchar_t level[TEK_PILE_LEVEL_LEN];    // driving level, as typed (may be empty)
  wchar_t length[TEK_PILE_LENGTH_LEN];  // length, as typed
  wchar_t pmax[TEK_PILE_PMAX_LEN];      // maximum load, as typed
  int32_t shape;                        // TEK_PILE_SHAPE_*
  double sizeX;                         // side, diameter or first side (mm)
  double sizeY;                         // second side; sizeX for the other shapes
};

// The pile dialog's record: the user's last confirmed entries.
struct PileInsertSettings {
  wchar_t type[TEK_PILE_NAME_LEN];         // block name; empty: filled from DefPaalnaam
  wchar_t number[TEK_PILE_NUMBER_LEN];     // "1" at first
  wchar_t level[TEK_PILE_LEVEL_LEN];
  wchar_t pmax[TEK_PILE_PMAX_LEN];
  int32_t shape;                           // 0 square at first
  int32_t drawToSize;                      // 1 at first
  double sizeX;                            // 200.0 at first
  double sizeY;                            // 200.0 at first
  wchar_t length[TEK_PILE_LENGTH_LEN];
  int32_t rows;                            // 0 one pile, 1 rows of piles
  wchar_t along[TEK_PILE_SPACING_LEN];     // spacings along the row
  wchar_t between[TEK_PILE_SPACING_LEN];   // spacings between rows
};

// --- The pile record ----------------------------------------------------------

// The settings of a first use after loading.
void tek_pile_settings_defaults(PileInsertSettings* s);

// The scales of a pile block drawn for a pile of 400 mm: with draw to size
// on, size / 400 x the drawing's unit factor (square and round: both from
// sizeX; rectangular: x from sizeX, y from sizeY); otherwise, and for a
// shape outside 0..2, both 1.0.
void tek_pile_scales(const PileInsertSettings& s, double unitFactor, double* xs, double* ys);

// A new XData chain (-3, 1001 QVA_PAAL, marker, level, length, pmax, shape,
// size x, size y) from the settings; the caller releases it with acutRelRb.
// Null when memory runs out.
resbuf* tek_pile_xdata_build(const PileInsertSettings& s);

// Reads the record of a pile from a list holding QVA_PAAL's XData (an
// entity list read with the application, or a chain from -3 or from 1001
// on): the first 1000 string is the marker, the second to fourth the level,
// length and pmax, the first 1070 the shape, the first and second 1040 the
// sizes. Items the record lacks are left empty or 0, and so is a size that
// is not finite, not above 0 or absurd. 0 read; 1 no QVA_PAAL data in the
// list; 2 QVA_PAAL data without the marker (another program's or a damaged
// record: not this module's pile record).
int32_t tek_pile_xdata_read(const resbuf* list, PileXData* out);

// Replaces the items of QVA_PAAL's data in the entity list by a whole new
// record of the settings (as tek_pile_xdata_build writes it). 0; 1 the list
// holds no QVA_PAAL data, or memory ran out (the list unchanged).
int32_t tek_pile_xdata_replace(resbuf* list, const PileInsertSettings& s);

// Gives an entity list that holds the pile record (the list read with
// QVA_PAAL's XData) the settings' data: marker, level, length, pmax, shape
// and both sizes. 0; 1 the list has no pile record.
int32_t tek_pile_xdata_update(resbuf* list, const PileInsertSettings& s);

// Appends the record of an older pile (marker, level, shape, size x, size
// y, length, pmax) to an entity list that has no QVA_PAAL data. 0; 1 memory
// ran out.
int32_t tek_pile_xdata_append_old(resbuf* list, const PileInsertSettings& s);

// The block name for a new type: the name without an extension of up to
// nine characters (so a file name may be given), upper-cased, into out
// (TEK_PILE_NAME_LEN characters).
void tek_pile_block_name(const wchar_t* type, wchar_t* out);

// Splits a retyping answer: upper-cased, cut at commas, into a heap array
// of heap strings (free with zv_strings_free). An empty answer gives no
// list (count 0, null array): every selected insert.
void tek_pile_type_list(const wchar_t* answer, wchar_t*** types, int32_t* count);
// 1 when no list was given or the block name equals one of its names
// exactly; else 0.
int tek_pile_type_listed(const wchar_t* block, wchar_t* const* types, int32_t count);

// 1 when a block file of that name (a block drawing, DXF on this platform)
// is found on the block search path; else 0.
int tek_pile_block_file_exists(const wchar_t* name);

// --- Dialogs ----------------------------------------------------------------------

// The block picker: names prefix1..prefixCount (and, for "PAAL" with
// [Palen] UitgebreideNieuwePaalSelectie 1, the pile drawings of the user
// folder), a page of slides at a time. result: TEK_PILE_NAME_LEN
// characters. 0 chosen (the name in result); 1 cancelled;
// TEK_PICK_BLOCK_FAILED when the dialog cannot be opened.
int tek_pick_block_dialog(const wchar_t* prefix, int count, wchar_t* result, int title);

// The pile dialog qva_paal_invoegen on the module's record, in mode
// TEK_PILE_DIALOG_INSERT or TEK_PILE_DIALOG_CHANGE. 0 confirmed (the
// record copied into *out); 1 cancelled; -32000 it cannot be opened.
int tek_pile_insert_dialog(PileInsertSettings* out, int mode);

// Forgets the module-wide settings and dialog positions (module unload).
void tek_pile_commands_forget();

// --- Commands -----------------------------------------------------------------------

int tek_cmd_qvapaalin();    // row 113
int tek_cmd_qvakespin();    // row 114
int tek_cmd_qvasondin();    // row 115
int tek_cmd_qvapaalnaam();  // row 116
int tek_cmd_qvakespnaam();  // row 117

// Forgets the sounding settings and dialog position (with
// tek_pile_commands_forget).
void tek_sounding_settings_forget();

// --- Retyping ------------------------------------------------------------------------

class EntityRecord;
// Extra changes of one retyped insert in its loaded record (the scales and
// record of a pile); the record is written after it. ctx is the caller's.
typedef void (*TekRetypeFn)(EntityRecord& insert, void* ctx);

// The retyping of qvapaalnaam and qvakespnaam: prints message selectMsg,
// lets the user select inserts of blocks matching pattern (with pileDataOnly
// only those carrying QVA_PAAL data), asks with prompt askMsg which types
// to change (Enter: all), and gives each listed insert the block newType
// (extension cut, definition loaded when missing), calling fn (may be null)
// before it is written. Position, rotation, layer and attributes stay. The
// number of changed inserts; -1 when the selection or the question was
// cancelled or empty.
int tek_blocks_retype(const wchar_t* pattern, int pileDataOnly, int selectMsg, int askMsg,
                      const wchar_t* newType, TekRetypeFn fn, void* ctx);

// Asks the insertion point with prompt promptMsg and inserts the symbol
// block there at scale 1 without rotation, on the layer of the role key,
// object snapping off meanwhile. 0 inserted (the insert in *inserted when
// given); 1 no point, or the block could not be inserted.
int tek_symbol_block_insert(const wchar_t* block, int promptMsg, const wchar_t* layerKey,
                            EntityName* inserted);

// --- Pile frames ---------------------------------------------------------------------
//
// A pile frame is a polyface mesh (POLYLINE, 70 = 64) on the layer of role
// key PaalKader, drawn around a group of piles, whose QVA_PAALKADER data
// list once per pile type: "QVA_4.50", type, driving level, length, pmax
// (an empty value stored as "-"). Older frames hold groups of three (type,
// level, length) without the marker. With [Palen] GebruikPaalkaders 1 the
// pile information and the driving register take a pile's data from the
// smallest frame around it that lists its type.

inline constexpr const wchar_t* TEK_PILE_FRAME_APP = L"QVA_PAALKADER";

enum { TEK_PILE_TEXT_LEN = 81 };

// One pile type of a frame, or the data of one pile (pile information,
// driving register).
struct PileTypeRecord {
  int32_t number;                       // pile number, or the count of a register row
  wchar_t type[TEK_PILE_NAME_LEN];      // block name
  wchar_t level[TEK_PILE_TEXT_LEN];     // driving level
  wchar_t length[TEK_PILE_TEXT_LEN];
  wchar_t source[TEK_PILE_TEXT_LEN];    // where the data came from, or the shape text
  wchar_t pmax[TEK_PILE_TEXT_LEN];
};

// A pile frame found around a point.
struct PileFrame {
  EntityName ent;
};

// Reads the type groups from the items behind the application name (a
// chain starting at -3 or 1001 is skipped up to and over the
// QVA_PAALKADER item; a later 1001 ends the items) into a new heap array
// (*records, freed by the caller with free; null when there are none).
// 0 the items ended after a whole group; 1 reading stopped inside a group
// or at an item that is not a 1000 string (the groups read before stay).
int32_t tek_read_pile_types(const resbuf* xdata, PileTypeRecord** records, int32_t* count);

// Appends, per record, "QVA_4.50", type, level, length and pmax as 1000
// items to *chain (started when null). Always 0.
int32_t tek_build_pile_type_xdata(const PileTypeRecord* records, int32_t count, resbuf** chain);

// The pile frame around the world point: among the members of ss (or,
// when ss is null, every frame of the drawing) those whose outline does
// not leave the point outside (tolerance 0.05, in the current UCS); the
// smallest by area, or with a type the smallest that lists it. 0 found
// (*frame); 1 none; the selection's code when the frames cannot be
// selected.
int32_t tek_find_pile_frame(PileFrame* frame, const Point3& point, const EntityName* ss,
                            const wchar_t* type);

// The driving level, length and pmax of the type from the frame's list
// into rec (cut to fit). 0 taken; 1 the list cannot be read or lacks the
// type (rec unchanged).
int32_t tek_pile_frame_values(const PileFrame& frame, PileTypeRecord* rec);

// Selects every pile frame of the drawing (selection "X"). The code of
// zv_ssget.
int32_t tek_select_pile_frames(EntityName* ss, int32_t* count);

// The dialog image tile shows the slide of a pile type on the dialog
// background: the slide file of that name when the support path has one,
// else the slide in the module's slide library.
void tek_pile_slide_tile(ads_hdlg dialog, const wchar_t* key, const wchar_t* type);
// The slide name of a pile type as above into out.
void tek_pile_slide_name(const wchar_t* type, wchar_t* out, size_t size);

int tek_cmd_qvapaalinfo();  // row 121

// The dialog qva_def_paal_kader on the type list in *chain (1000 items as a
// frame holds them behind its application name; read, released and set to
// null). 0 OK: *chain is a new list built by tek_build_pile_type_xdata; 1
// cancelled; -32000 the dialog cannot be opened.
int tek_pile_frame_dialog(resbuf** chain);

int tek_cmd_qvaplkader();    // row 119
int tek_cmd_qvaswplkader();  // row 120

// --- Renumbering --------------------------------------------------------------------

// One selected pile: its place in the selection (from 1), the insert and
// its insertion point in the current UCS.
struct PileRenumberEntry {
  int32_t index;
  EntityName ent;
  double x, y;
};

// The dialog qva_sort_palen: 0 OK (the order 1..8, start number, distance
// check 0/1 and the tolerance, 0.0 with the tolerance toggle off); 1
// cancelled; -32000 it cannot be opened.
int tek_pile_sort_dialog(int32_t* order, int32_t* start, int32_t* check, double* tolerance);
// The order and tolerance tek_pile_sort reads.
void tek_pile_sort_settings(int32_t order, double tolerance);
// Sorts n pile pointers in the set order. Rows (orders 1..4): orders 1, 2
// larger y first, 3, 4 smaller; taken in that order, a pile whose y lies
// within the tolerance of the first pile of the current row joins it, any
// other starts the next row; within a row orders 1, 3 smaller x first, 2, 4
// larger. Columns (5..8) likewise with x and y exchanged: 5, 7 smaller x
// first, 6, 8 larger; within a column 5, 6 larger y first. Equal keys keep
// the selection order; an order outside 1..8 leaves the list as it is.
void tek_pile_sort(PileRenumberEntry** piles, int32_t n);
// Selects piles ("PAAL*" inserts), sorts them and numbers their 23/53
// attributes from start on, reporting close pairs when check is 1. 0; 1
// nothing selected or memory ran out.
int tek_renumber_piles(int32_t order, int32_t start, int32_t check);

int tek_cmd_qvahernummer();  // row 80

// --- Pile legend -----------------------------------------------------------------------

// The direction of a pile at (dx, dy) from the base point, relative to the
// base angle, in [0, 2 pi) (ANGDIR 1: clockwise); a pile within 0.05 of
// the base point has angle 0.
double tek_pile_legend_angle(double dx, double dy, double baseAngle, int angdir);
// Forgets the legend's settings (module unload).
void tek_pile_legend_forget();

int tek_cmd_qvaprrnv();  // row 84

// --- Pile-driving register -------------------------------------------------------------

// The shape text of a pile: the host's character code sequence for 132
// (square, rectangular) or 129 (round) and the size(s) without decimals,
// "%%132400" or "%%132300x600"; empty (and a debug line) without a record.
void tek_pile_shape_text(const PileXData* pile, wchar_t* out, size_t size);

int tek_cmd_qvaheirenv();  // row 118
