// Title-block stamps: their definitions in the shared settings (qvadfstmpl,
// the choice dialog qva_stempel_naam and the attribute dialog
// qva_def_stempel) and their placement with filled attributes
// (qvaplstmpl, remembering values per project folder in STEMPGEG.INI).
// Host command thread only.
#pragma once
#include <cstddef>

enum {
  TEK_STAMP_NAME_LEN = 81,  // a stamp name: 80 characters
  TEK_STAMP_TAG_LEN = 33,   // an attribute tag of a definition: 32
  TEK_STAMP_DESC_LEN = 81,  // its description: 80
};

// The stamp's StempelTekening into path (size characters); false when the
// stamp has none.
bool tek_stamp_drawing(const wchar_t* name, wchar_t* path, size_t size);

// qva_stempel_naam: the stamp name chosen into name (TEK_STAMP_NAME_LEN
// characters). In definition mode a stamp may be deleted. 0 chosen, 1
// cancelled, -32000 the dialog could not be opened (reported).
int tek_stamp_choose(wchar_t* name, int definitionMode);

// qva_def_stempel: the attributes of the stamp, written on OK. 0 saved, 1
// cancelled, -32000 the dialog could not be opened (reported).
int tek_stamp_define(const wchar_t* name);

int tek_cmd_qvadfstmpl();  // row 60
int tek_cmd_qvaplstmpl();  // row 61
