// The production drawing of one mat, drawn from its production file (.TEC):
// previewed in the production-file viewer or printed.
//
// The viewer owns a MatViewInfo, fills the folder and the print options and
// calls wap_mat_render with its preview control's paint device (mode 101)
// or, for every chosen file, with the printer device inside one print job
// (mode 102). In preview only the bars, the bands and the centre-of-gravity
// line are drawn, fitted into the control; in print the sheet gets frames,
// dimension chains, bar labels, the direction symbol, the title stamp, the
// position and weight table, the program version and the print date, on an
// A3 sheet or on one or two A4 sheets. The renderer fills the info's texts
// with the mat's data for the viewer to show.
#pragma once
#include <cstdint>

#include "win32/gdi.h"

enum {
  MATVIEW_TEXT_LEN = 51,
  MATVIEW_WEIGHT_TEXT_LEN = 54,
  MATVIEW_FOLDER_LEN = 260,
};

// Content bits of a print.
enum {
  MATVIEW_MAT = 1,    // the mat page
  MATVIEW_TABLE = 2,  // the position and weight table
};

// The viewer's record, shared with the renderer.
struct MatViewInfo {
  wchar_t fileText[MATVIEW_TEXT_LEN];       // written: 10/104 with the mat name
  wchar_t fileName[MATVIEW_TEXT_LEN];       // written: the mat name of the file
  wchar_t weightText[MATVIEW_WEIGHT_TEXT_LEN];  // written: 10/105 with the weight
  double weight;                            // written: kg
  wchar_t sizeText[MATVIEW_TEXT_LEN];       // written: 10/106 with "x x y"
  wchar_t projectText[MATVIEW_TEXT_LEN];    // written: 10/107 with the project number
  wchar_t dateText[MATVIEW_TEXT_LEN];       // written: 10/108 with the file date
  wchar_t offsetText[MATVIEW_TEXT_LEN];     // written: 10/109 with the first-band offset
  wchar_t folder[MATVIEW_FOLDER_LEN];       // read: folder of the files, ending in "\"
  wchar_t steelText[MATVIEW_TEXT_LEN];      // written: 10/147 with the steel grade
  wchar_t centreText[MATVIEW_TEXT_LEN];     // written: 10/148 with the centre of gravity's x
  double area;                              // written: m2
  int32_t a3;                               // read: 1 A3 landscape, 0 A4 sheets
  double paperWidth, paperHeight;           // read: printable area, mm
  int32_t fit;                              // read: 1 fit the mat, 0 1:100
  int32_t content;                          // read (preview writes 3): MATVIEW_* bits
  int32_t oneFile;                          // the viewer's: exactly one file chosen
};

// Results of wap_mat_render.
enum {
  MAT_RENDER_DRAWN = 0,
  MAT_RENDER_REFUSED = 1,  // a print refused: the mat does not fit the sheet, or has no bars
};

// Draws the mat of the production file info.folder + baseName + ".TEC"
// into the output rectangle of the device: mode 101 preview, 102 print
// (pages started and ended here, inside the caller's print job). Fills the
// info's written fields. A mat higher than 200 mm on paper at 1:100 is
// refused with a message box (10/51, 10/142, 10/143); a file that yields no
// bars (missing, empty, another version) previews empty and its print is
// refused with a message box (10/51, 10/144).
int32_t wap_mat_render(HDC device, const wchar_t* baseName, const RECT& output, MatViewInfo* info,
                       int32_t mode);
