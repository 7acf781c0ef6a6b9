// The text commands: label series (qvalabel), many texts changed at once
// (qvamodtxt with its dialogs qva_wijzig_tekst and qva_txt_style_select),
// text heights brought in line with the text layers and DIMSCALE
// (qvadeftext, qvascltext), and whole texts replaced, searched and
// replaced, re-cased and rotated (qvavrvngtxt, qvachgtext, qvaupcase,
// qvarottext). Each command is a row of the module's command table and
// runs inside the command frame:
//
//   {91, L"92", 0, L"qvalabel", tek_cmd_qvalabel, ZV_CMD_MODAL, 0},
//
// Heights are entered as plotted heights in tenths of a millimetre and
// drawn at value x DIMSCALE / 10. The dialogs keep their screen position
// for the rest of the host run. Host command thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "zv_types.h"

struct resbuf;

enum {
  TEK_LABEL_AFFIX_LEN = 11,  // prefix and suffix: 10 characters
  TEK_LABEL_CODE_LEN = 16,   // start code: the dialog's 15 characters, kept whole
  TEK_LABEL_PICK = 101,      // qva_label closed for the offset pick
  TEK_TEXT_NAME_LEN = 101,   // a style or layer name in qva_wijzig_tekst
};

// The settings of one label series; made with its defaults at every run.
struct LabelSettings {
  int32_t letters = 0;                    // 0 numbers; 1 codes of digits or letters
  int32_t startNumber = 1;                // first number, then the running number
  wchar_t startCode[TEK_LABEL_CODE_LEN] = L"A";  // first code (letters)
  wchar_t prefix[TEK_LABEL_AFFIX_LEN] = L"";     // in front of every label
  wchar_t suffix[TEK_LABEL_AFFIX_LEN] = L"";     // behind every label
  int32_t step = 1;                       // added to the number, or code steps (negative: back)
  double offsetX = 0.0;                   // added to every picked point
  double offsetY = 0.0;
  double textHeight = 25.0;               // plotted height in tenths of a millimetre
};

// What qvamodtxt changes; the dialog reads and writes it in place.
struct TextChangeRequest {
  wchar_t flags[8] = L"0000000";  // height, slant, width, rotation, scale, style, layer
  int32_t height = 0;             // plotted height in tenths
  int32_t slant = 0;              // oblique angle in degrees, 0 to 180
  double width = 1.0;             // width factor, above 0
  double rotation = 0.0;          // degrees, 0 to below 360
  double scale = 1.0;             // factor on the present height, above 0
  wchar_t style[TEK_TEXT_NAME_LEN] = L"";
  wchar_t layer[TEK_TEXT_NAME_LEN] = L"";
};

// --- Labels ------------------------------------------------------------------

// qva_label until OK or cancel (a pick of the offset reopens it): 0 OK
// with the user's values in s, 1 cancelled, -32000 when the dialog cannot
// be opened.
int tek_label_dialog(LabelSettings* s);
// The code of the next label: the number advanced by the step, or the code
// stepped step times (back when negative). A step of 0 repeats.
void tek_label_advance(LabelSettings* s);
// The label's code (without prefix and suffix) into out.
void tek_label_code(const LabelSettings* s, wchar_t* out, size_t size);
int tek_cmd_qvalabel();

// --- Text changes --------------------------------------------------------------

// qva_wijzig_tekst on the request: 0 OK (the request holds the new values),
// 1 otherwise, also when the dialog cannot be opened.
int tek_text_change_dialog(TextChangeRequest* r);
// qva_txt_style_select with style (TEK_TEXT_NAME_LEN characters)
// preselected: 0 with the chosen name in style, 1 unchanged.
int tek_text_style_select(wchar_t* style);
// Gives one entity's data list the ticked changes of the request (heights
// already in drawing units: height = value x DIMSCALE / 10). 0 done; 1 when
// the list lacks a group that a ticked change needs.
int tek_text_change_apply(resbuf* list, const TextChangeRequest* r, double height);
int tek_cmd_qvamodtxt();

// --- Text heights and text layers ------------------------------------------------

// Asks a plotted height in tenths (or, by the keyword, a drawing height):
// 0 with the drawing height in *height, 1 cancelled.
int tek_ask_text_height(double* height);
// Sets group 40 of every member of the set to height; unreadable members
// are skipped.
void tek_text_height_apply(const EntityName& ss, double height);
// The height number of a text layer: the rest of the name after the prefix
// (compared case-blind) read as a real; -1 when the name is no text layer.
double tek_text_layer_number(const wchar_t* layer, const wchar_t* prefix);
void tek_text_height_all_layers();
void tek_text_height_one_layer();
void tek_text_height_selected();
int tek_cmd_qvadeftext();
int tek_cmd_qvascltext();

// --- Replace, case and rotation ---------------------------------------------------

// The whole-text replace of qvavrvngtxt for one insert: its attributes and
// the TEXT entities of its block definition. 0 done, 1 the insert cannot be
// read.
int tek_replace_text_in_insert(const EntityName& insert, const wchar_t* text);
// Every non-overlapping occurrence of search in text (case-sensitive)
// replaced; true when at least one was found (out holds the result).
bool tek_text_replace_all(const wchar_t* text, const wchar_t* search, const wchar_t* with,
                          std::wstring& out);
int tek_cmd_qvavrvngtxt();
int tek_cmd_qvachgtext();
int tek_cmd_qvaupcase();
int tek_cmd_qvarottext();
