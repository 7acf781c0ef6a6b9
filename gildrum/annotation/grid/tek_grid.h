// Structural grids (qvastram): rows of grid LINEs with a label block and a
// code text at their ends and chains of dimensions between them, drawn in
// three types (1 parallel to a base line, 2 two orthogonal rows from one
// point, 3 radial about a centre), several in one run of the grid dialog and
// each with its own undo mark.
//
// The command runs the dialog loop (tek_grid_dialog_run), which edits
// tek_grid_state and calls tek_grid_draw for each drawing request:
//
//   tek_grid_state.gridType = 2;
//   tek_grid_draw(TEK_GRID_NEW);     // asks the points, draws, 0 or 1 done
//
// Every grid LINE, label INSERT and code TEXT carries the XData record
// -3 / 1001 "QVASTRAM" / 1000 <label text>; a grid is continued from any
// LINE that has it. Points are in the current UCS; angles are radians
// (AUNITS is 3 while the command runs). tek_grid_state and the run state
// are module memory, kept until the module is unloaded. Host command
// thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "zv_types.h"

enum {
  TEK_GRID_START_LEN = 6,    // start letters (up to 4 used)
  TEK_GRID_AFFIX_LEN = 11,   // prefix and suffix (up to 9 used)
  TEK_GRID_CODES_LEN = 81,   // user code list (up to 79 used)
  TEK_GRID_DIST_LEN = 121,   // distances (up to 119 used)
  TEK_GRID_CODE_LEN = 16,    // one code as stepped (two characters and more)
  TEK_GRID_LABEL_LEN = 48,   // prefix, code and suffix
  TEK_GRID_NEW = 101,        // tek_grid_draw: a new grid
  TEK_GRID_CONTINUE = 102,   // tek_grid_draw: continue from a grid line
  TEK_GRID_UNDO = 103,       // the dialog's undo button
};

// Code kinds of a row.
enum { TEK_CODE_NONE = 0, TEK_CODE_NUMBERS = 1, TEK_CODE_LETTERS = 2, TEK_CODE_LIST = 3 };

// The grid settings the dialogs edit; rows 0 and 1 (row 1 only for type 2).
struct GridDialogState {
  int32_t gridType;                                  // 1 parallel, 2 orthogonal, 3 radial
  int32_t labelBlock;                                // 1..4 stram_N, 5 none, 6 the user block
  int32_t codeKind[2];                               // TEK_CODE_*
  int32_t labelPosition;                             // 0 start, 1 end, 2 both ends
  wchar_t startLetters[2][TEK_GRID_START_LEN];       // first code of kind 2
  int32_t startNumber[2];                            // first code of kind 1
  int32_t interval[2];                               // code step between lines
  wchar_t prefix[2][TEK_GRID_AFFIX_LEN];             // before each code
  wchar_t suffix[2][TEK_GRID_AFFIX_LEN];             // after each code
  int32_t codeTextHorizontal;                        // 1 code texts level, 0 along the line
  int32_t textHeight;                                // tenths of a millimetre on paper
  wchar_t codeList[2][TEK_GRID_CODES_LEN];           // user codes "A,B;1>3" (kind 3)
  wchar_t distances[2][TEK_GRID_DIST_LEN];           // spacings, or angles for type 3
  std::wstring userBlock;                            // path or name of the user block, whole
  int32_t dimChain;                                  // 1 dimension chain
  int32_t totalDim;                                  // 1 total dimension
  double rotation;                                   // type 2, in the user's angle units
  int32_t corner;                                    // type 2: 0..3, the picked corner
};

// The settings, initially as a first run shows them.
extern GridDialogState tek_grid_state;
// The row the dialog shows (0 or 1).
extern int32_t tek_grid_row;
// The user's AUNITS when the command started (type 3 and type 2 read their
// angles in it).
extern int32_t tek_grid_user_aunits;

// Puts tek_grid_state and the run state back to the first-run values (module
// load; tests).
void tek_grid_state_reset();

// The command handler of qvastram. 0.
int tek_cmd_qvastram();

// Draws one grid of the chosen type. mode TEK_GRID_NEW or TEK_GRID_CONTINUE
// (types 1 and 3). 0 or positive: done, or given up before anything was
// drawn; negative: failed, and everything since the grid's undo mark is
// undone.
int tek_grid_draw(int mode);
int tek_grid_draw_parallel(int mode);
int tek_grid_draw_orthogonal(int mode);
int tek_grid_draw_radial(int mode);

// The base line of types 1 and 3. 0 an existing grid line was picked (its
// extension taken off); 1 two new points were given; -1 cancelled at the
// pick or the first point; -2 cancelled at the second point.
int tek_grid_line_pick(Point3 line[2], int mode, double scale);
// Draws one grid line (its start moved back by the extension) with its
// labels. 0.
int tek_grid_line_draw(const Point3 line[2], double scale, const wchar_t* label);
// The label block and code text at one end (end 0 start, 1 end) of a line
// whose direction from end to start is angle. 0 drawn; 1 nothing drawn
// (no codes, or the label position leaves this end out).
int tek_grid_label_insert(const Point3& point, double angle, int end, const wchar_t* label,
                          double scale);

// The code of the line of that step in code (TEK_GRID_CODE_LEN characters,
// changed in place: each step starts from the previous step's code).
// start: the start number as "%d", the start letters or the user list. 0.
int tek_grid_code_at(wchar_t* code, const wchar_t* start, int kind, int interval, int step);
// The code of step of row (kind, start, interval of tek_grid_state) into
// code, stepping on from the code of step - 1 that it holds.
void tek_grid_row_code(wchar_t* code, int row, int step);
// prefix, code and suffix of the row into label (TEK_GRID_LABEL_LEN).
void tek_grid_label_text(wchar_t* label, int row, const wchar_t* code);
// Checks a user code list: 0 valid; -1 empty; else the 1-based position of
// the first character other than , ; < > 0-9 A-Z a-z.
int tek_grid_code_list_check(const wchar_t* list);
// The extension of every grid line beyond its start: (TotaalmaatAfstand +
// 30) x scale.
double tek_grid_extension(double scale);
// The drawing's scale factor (#USF); 1 without a record.
double tek_grid_scale();

// The dialog loop of qvastram. 0 after accept; 1 when it was cancelled with
// nobody left to answer it; -32000 no dialog.
int tek_grid_dialog_run();
// Writes tek_grid_state for the current row into the tiles of the open
// qva_stramien (tek_dcl_hdlg).
void tek_grid_dialog_fill();
// Validates the tiles of qva_stramien and stores them for the current row:
// 0 valid; otherwise invalid (a message was shown, the focus set).
int tek_grid_dialog_store_row();
// The type dialog (qva_kies_stram_type) and the label dialog
// (qva_stramien_aanduiding): 0 OK, 1 cancelled, -32000 no dialog.
int tek_grid_type_dialog();
int tek_grid_label_dialog();
