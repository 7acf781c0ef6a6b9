// The update-entity dialog qva_update_entitie: edits the value of one item
// of a data list in memory (the entity inspector writes the list into the
// drawing when the user asks it to). Shows the group code, one edit field
// (three for a point) and, for some flag codes, what their bits mean.
//
//   resbuf* item = ...;  // an item of the inspector's current list
//   if (tek_update_entity_item(tek_group_code_value_type(item->restype), L"LINE", item) == 0)
//     ...  // show the item's row again
//
// Host command thread only; the dialog keeps its position for the module's
// run.
#pragma once

struct resbuf;

// Edits the item. 0 when closed with OK and stored (also when the dialog
// cannot be created, after the alert: the caller then shows the unchanged
// row); 1 when the item cannot be edited (after a message box: value type
// 5000 or 5100, group code below 1 or 5) or the dialog was left otherwise.
// A string item gets a copy of the new text made with the host's result-
// buffer allocator (the list is released with acutRelRb).
int tek_update_entity_item(int valueType, const wchar_t* typeName, resbuf* item);

// The number of help texts the dialog shows for the type name and group
// code, and the first of them (section 21) in *first; 0 when none.
int tek_update_entity_help(const wchar_t* typeName, int code, int* first);

// Reads an edit text as a value of the type (5001 real, 5003 16-bit, 5010
// 32-bit integer): the whole text, blanks around it allowed, must be a
// number that fits the type. 0 with *value; 1 not a number; 2 a number out
// of the type's range.
int tek_update_entity_parse(const wchar_t* text, int valueType, double* value);

// Forgets the dialog's position (module unload).
void tek_update_entity_forget();
