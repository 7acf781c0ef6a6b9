// Typed lists behind the list tiles (list_box, popup_list) of DCL dialogs,
// and the table-selection dialog built on them.
//
// A DCL list tile only holds lines of text; the dialog code wants the values
// behind them. For each list tile of an open dialog the toolkit keeps a
// DclList: the values (reals, integers or texts) in the order the tile shows
// them, the format that makes a value's line, and the sort mode. A dialog
// creates or fills its lists while it is set up, reads values back in its
// tile actions (also of a multiple selection), and frees them when it ends:
//
//   zv_list_create(dlg, L"maat_lst", ZV_T_REAL, L"%.1lf", 0);
//   for (...) zv_list_add(&value);
//   zv_list_show();
//   ... in an action: zv_list_get_selected(dlg, L"maat_lst", &value);
//   ... after ads_start_dialog: zv_list_free_dialog(dlg);
//
// Lists are found by dialog handle and key (case-blind, except that
// zv_list_free compares the key exactly). zv_list_add and zv_list_show work
// on the current list, which every other operation on a list makes current.
//
// Value storage by type: 5001 double, 5003 and 5010 int32_t, 5005 a wide
// text. Module-wide state; host command thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "arx/adsdlg.h"
#include "zv_types.h"

// Sizes, in wide characters including the terminator.
enum {
  ZV_DCLLIST_KEY_LEN = 81,     // a tile key
  ZV_DCLLIST_FORMAT_LEN = 82,  // an item format
  ZV_DCLLIST_TEXT_LEN = 256,   // a text read back without a size (a tile line)
  ZV_DCLLIST_SLOT_LEN = 70,    // a text slot of zv_list_get_selected_all
};

// One value of a list.
struct DclListItem {
  union {
    double d;      // 5001
    int32_t i;     // 5003, 5010
    wchar_t* s;    // 5005: heap copy owned by the list
  } value;
  DclListItem* next;  // next item, null for the last
};

// The values behind one list tile.
struct DclList {
  ads_hdlg dialog;                          // the dialog of the tile
  wchar_t key[ZV_DCLLIST_KEY_LEN];          // the tile's key
  uint32_t type;                            // 5001, 5003, 5005 or 5010
  wchar_t format[ZV_DCLLIST_FORMAT_LEN];    // makes one item's line
  int32_t sortMode;                         // 0 as added; 2 natural order; other: case-blind
                                            // (texts) or by value (numbers)
  DclListItem* items;                       // first item, null when empty
  DclList* next;                            // next list of all lists
};

// Creates the list of the dialog's tile, or empties the existing one, and
// makes it current. format null or empty: "%.0lf", "%d", "%s" or "%ld" by
// type. Returns 0; -1 for another type (nothing created or changed).
int zv_list_create(ads_hdlg dialog, const wchar_t* key, uint32_t type, const wchar_t* format,
                   int sortMode);

// Adds a value of the current list's type, in the list's sort order (equal
// values in the order added). Returns 0; -1 without a current list (a
// debug-log line says so) or a null value.
int zv_list_add(const void* value);

// Fills the current list's tile with a line per item. Returns 0; -1 without
// a current list.
int zv_list_show();

// Makes the list of the dialog's tile current. Returns 0; -1 no such list.
// With dialog null: 0 when there is a current list, else 1.
int zv_list_use(ads_hdlg dialog, const wchar_t* key);

// The value of the selected item (of a multiple selection, the first) into
// value; a text is cut to size characters (the array's size for an array).
// Returns 0; 1 nothing selected (the first item's value is given); 1 (2
// with nothing selected) when the index is beyond the items or the list is
// empty, value untouched; -1 no such list.
// No size is assumed: a bare text pointer passes its size (0 reads no
// text), an array its own; numbers need none.
int zv_list_get_selected(ads_hdlg dialog, const wchar_t* key, void* value, size_t size);
template <size_t N>
inline int zv_list_get_selected(ads_hdlg dialog, const wchar_t* key, wchar_t (&value)[N]) {
  return zv_list_get_selected(dialog, key, value, N);
}
template <ZvValueStorage T>
inline int zv_list_get_selected(ads_hdlg dialog, const wchar_t* key, T* value) {
  return zv_list_get_selected(dialog, key, static_cast<void*>(value), 0);
}

// The value of the item at index (from 0), a text cut to size characters.
// Returns 0; 1 index beyond the items (or negative); -1 no such list.
int zv_list_get_item(ads_hdlg dialog, const wchar_t* key, int index, void* value, size_t size);
template <size_t N>
inline int zv_list_get_item(ads_hdlg dialog, const wchar_t* key, int index, wchar_t (&value)[N]) {
  return zv_list_get_item(dialog, key, index, value, N);
}
template <ZvValueStorage T>
inline int zv_list_get_item(ads_hdlg dialog, const wchar_t* key, int index, T* value) {
  return zv_list_get_item(dialog, key, index, static_cast<void*>(value), 0);
}

// The values of every selected item, in the order of the tile's value, in a
// new heap array (*values; the caller frees it): doubles, int32_t, or texts
// in consecutive slots of ZV_DCLLIST_SLOT_LEN characters (cut to 69).
// Returns 0; -1 nothing selected or no such list; otherwise the number of
// selected indices beyond the items (no array).
int zv_list_get_selected_all(ads_hdlg dialog, const wchar_t* key, int* count, void** values);

// The index of the (first) selected entry. Returns 0; 1 when nothing is
// selected (index -1).
int zv_tile_get_index(ads_hdlg dialog, const wchar_t* key, int* index);
// The same, answering the index itself (-1 when nothing is selected).
int zv_tile_get_index(ads_hdlg dialog, const wchar_t* key);

// Every selected index in the order of the tile's value, in a new heap
// array (*indices; the caller frees it). Returns 0; -1 nothing selected.
int zv_tile_get_indices(ads_hdlg dialog, const wchar_t* key, int* count, int** indices);

// Selects the first item equal to value (texts compared in natural order
// for sort mode 2, else case-blind). Returns 0; 1 none is (the first entry
// is selected); -1 no such list.
int zv_list_select_value(ads_hdlg dialog, const wchar_t* key, const void* value);

// Replaces the value at index (-1: the selected one) and its line in the
// tile. Returns 0, also for an index beyond the items (nothing changes); 1
// with -1 and nothing selected; -1 no such list.
int zv_list_set_item(ads_hdlg dialog, const wchar_t* key, int index, const void* value);

// Removes the item at index (-1: the selected one), refills the tile and
// selects the same index, or the one before when the last item went.
// Returns 0; -1 the list became empty (no selection) or no such list; 1 the
// index is beyond the items or nothing is selected.
int zv_list_remove(ads_hdlg dialog, const wchar_t* key, int index);

// Frees the list of the dialog's tile (key compared exactly); a missing list
// is no error.
void zv_list_free(ads_hdlg dialog, const wchar_t* key);
// Frees every list of the dialog; dialog null frees all lists.
void zv_list_free_dialog(ads_hdlg dialog);

// What each line of zv_list_from_ini shows. Named, because callers wrote a
// sort flag where the mode stands.
enum class ZvIniListMode : int32_t {
  Names = 0,      // the item names
  Values = 1,     // the values
  NameValue = 2,  // name and value ("%s = %s" unless a format is given)
};

// Fills a text list (natural order) from the items of an INI section
// (without defaults), one line per item as mode says; lineFormat null:
// "%s", or "%s = %s" for ZvIniListMode::NameValue. Returns the result of
// reading the section: 0, or 1 (nothing changed).
int zv_list_from_ini(ads_hdlg dialog, const wchar_t* key, const wchar_t* handle,
                     const wchar_t* section, ZvIniListMode mode, const wchar_t* lineFormat);

// Fills a text list (case-blind order) with the parts of text split at any
// of the separator characters. Returns 0, or 1 for a null text.
int zv_list_from_text(ads_hdlg dialog, const wchar_t* key, const wchar_t* text,
                      const wchar_t* separators);

// Fills a text list (case-blind order) with the names of a symbol table
// ("LAYER", "BLOCK" ...), leaving out names that begin with "*". Returns 0,
// or 1 when the table has no records (nothing changed).
int zv_list_from_table(ads_hdlg dialog, const wchar_t* key, const wchar_t* table);

// Writes the list's values to the debug log.
void zv_list_dump(const DclList* list);

// Lets the user choose one name of a symbol table in the dialog
// "zv_table_select" of the module's dialog file: header shows above the
// list, selection (size characters) holds the name to preselect and gets the
// name chosen. The dialog opens centred the first time, then where the user
// last closed it with OK. Returns 0 chosen; 1 cancelled (selection
// unchanged); -32000 when the dialog cannot be opened.
int zv_table_select_run(const wchar_t* table, const wchar_t* header, wchar_t* selection,
                        size_t size);
template <size_t N>
inline int zv_table_select_run(const wchar_t* table, const wchar_t* header,
                               wchar_t (&selection)[N]) {
  return zv_table_select_run(table, header, selection, N);
}
