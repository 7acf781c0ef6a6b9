// The pickers many drafting commands share: a layer of the drawing
// (qva_kies_layer, optionally with an entry for the current layer, and a
// way back to the command for a pick on screen) and a hatch pattern of the
// host's pattern file (qva_pick_hatch_pattern, twelve slides to a page);
// and the selected text of a combo box or list box of the module's MFC
// dialogs.
//
//   wchar_t layer[TEK_LAYER_LEN] = L"ALG1";
//   switch (tek_pick_layer_dialog(layer, TEK_LAYER_LEN, 1)) {
//     case 0:   ... layer holds the choice, "<CURRENT>" for the current one
//     case 101: ... ask for an object on screen, then open the picker again
//   }
//
// Both dialogs open where they were last closed with OK in this run. Host
// command thread only.
#pragma once
#include <cstddef>

class CComboBox;
class CListBox;
class CString;

enum {
  TEK_PICK_ON_SCREEN = 101,  // the layer picker's "pick an object" answer
  TEK_PATTERN_NAME_LEN = 31, // a pattern name: 30 characters
};

// The layer picker. layer (size characters) holds the name to select at
// first and, on 0, the chosen name. 0 chosen; 101 the user asks to pick an
// object (layer unchanged; never offered inside another dialog); 1
// cancelled; -32000 the dialog cannot be opened.
int tek_pick_layer_dialog(wchar_t* layer, size_t size, int withCurrent);
// The hatch-pattern picker: the chosen pattern's upper-case name into
// pattern (TEK_PATTERN_NAME_LEN characters). 0 chosen; 1 closed otherwise;
// -32000 the dialog cannot be opened.
int tek_hatch_pattern_pick_dialog(wchar_t* pattern);

// The text of the selected item; empty when nothing is selected.
void tek_combo_selected_text(const CComboBox* combo, CString& text);
void tek_list_selected_text(const CListBox* list, CString& text);
