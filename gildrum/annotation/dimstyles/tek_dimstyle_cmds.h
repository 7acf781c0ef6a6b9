// The dimension style commands: qvadmstl edits the drawing's styles (arrow
// block, extension lines, dimension line spacing, text height) in dialog
// qva_style_create, qvasldmstl chooses the configured style
// ([Maatvoering] ActieveDimstyle) in qva_select_dimstyle, and qvawzdmstl
// gives selected dimensions a chosen style. The choice dialog is also opened
// by the grid dialog:
//
//   DimStyleNameList* names = nullptr;
//   tek_dimstyle_list_build(&names);
//   if (tek_dimstyle_select_dialog(names) == 0) ... the choice is configured
//   tek_dimstyle_list_free(names);
//
// The arrow blocks are the module's block drawings BOL, SCHRAP and CIRKEL,
// or PIJL for the host's standard arrowhead ("." in DIMBLK). Host command
// thread only.
#pragma once
#include <cstdint>

#include "core/tek_dimstyles.h"

enum {
  TEK_DIMSTYLE_ARROW_LEN = 12,   // an arrow block name (up to 11 characters)
  TEK_DIMSTYLE_RECORD_NAME = 256,
  TEK_DIMSTYLE_PICKED = 101,     // qva_select_dimstyle closed for a pick
};

// One style of qvadmstl's list, as its dialog edits it.
struct DimStyleRecord {
  DimStyleRecord* next;                         // the next record, null at the end
  wchar_t name[TEK_DIMSTYLE_RECORD_NAME];       // the style's name
  int32_t extensionLines;                       // 1: DIMSE1 and DIMSE2 0; 0: both 1
  int32_t overlap;                              // 1: DIMDLI 0; 0: DIMDLI 10
  wchar_t arrow[TEK_DIMSTYLE_ARROW_LEN];        // BOL, SCHRAP, CIRKEL or PIJL
  double textHeight;                            // DIMTXT
};

// The four arrow blocks in the order of the dialog's buttons 1_mtpunt to
// 4_mtpunt.
extern const wchar_t* const tek_dimstyle_arrows[4];

// Command handlers. 0.
int tek_cmd_qvadmstl();
int tek_cmd_qvasldmstl();
int tek_cmd_qvawzdmstl();

// Runs qva_style_create on the list (*head; an empty list gets the record
// ZVDIM_HSCL from the current settings). 0 OK, 1 cancelled, -32000 no dialog
// (message box 14/1, 14/2).
int tek_dimstyle_edit_dialog(DimStyleRecord** head);
// Runs qva_select_dimstyle over the names. 0 a style was chosen (stored as
// [Maatvoering] ActieveDimstyle), or a pick ended with an object that was
// no dimension; 1, 2 or 3 the pick ended with Enter, cancel or a keyword;
// -32000 cancelled or no dialog.
int tek_dimstyle_select_dialog(const DimStyleNameList* names);

// Appends a record of that name with defaults (extension lines, no overlap,
// PIJL, text height 0) to *head; the new record, null when memory runs out.
DimStyleRecord* tek_dimstyle_record_add(DimStyleRecord** head, const wchar_t* name);
// Frees the list; null does nothing.
void tek_dimstyle_records_free(DimStyleRecord* head);
// The arrow field of a DIMBLK1 value: "PIJL" for an empty value or the
// standard arrowhead "."; otherwise the value cut to the field.
void tek_dimstyle_arrow_of(wchar_t (&arrow)[TEK_DIMSTYLE_ARROW_LEN], const wchar_t* dimblk1);
