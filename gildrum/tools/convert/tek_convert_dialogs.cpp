// The conversion dialogs: qva_convert (choose the table, open its editors,
// convert), the layer editor qva_def_convert_layer, the style editor
// qva_convert_style and the colour palette qva_color_palette (see
// tek_convert.h).
//
// The two editors are one editor over a description of its side (sections,
// tiles, messages). It opens the current table under its own handle, works
// on the "Temp ..." copies of the two sections and copies them back on OK;
// on cancel, and whenever the editor ends some other way, the handle is
// released without writing, so the working sections never reach a file.
#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "arx/aced_input.h"
#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "tools/convert/tek_convert.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_getvalue.h"
#include "zv_hostenv.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_path.h"
#include "zv_values.h"

namespace {

const wchar_t kDefaultFont[] = L"ZVFONT40.SHX";

// Where a dialog was last closed through its own accept or convert.
struct Position {
  int x = -1, y = -1;
};
struct Positions {
  Position convert, layers, styles, palette;
};
Positions* g_positions = nullptr;
Positions& positions() {
  if (!g_positions) g_positions = new Positions;
  return *g_positions;
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

std::wstring tile_text(ads_hdlg dlg, const wchar_t* key) {
  // Reads a tile's value into a buffer one longer than TILE_STR_LIMIT, so the text always ends in
  // a null; the returned string stops at that null.
  wchar_t v[TILE_STR_LIMIT + 1] = L"";
  ads_get_tile(dlg, key, v, TILE_STR_LIMIT + 1);
  return v;
}

// Strips only spaces and tabs at both ends, then upper-cases every character; for example "
// wall\t" becomes "WALL", and an all-blank text becomes empty.
std::wstring upper_trimmed(std::wstring t) {
  const size_t b = t.find_first_not_of(L" \t");
  const size_t e = t.find_last_not_of(L" \t");
  t = b == std::wstring::npos ? std::wstring() : t.substr(b, e - b + 1);
  for (wchar_t& c : t) c = wchar_t(std::towupper(c));
  return t;
}

// The items of a section in file order (empty when it has none).
void section_items(const wchar_t* handle, const wchar_t* section, std::vector<std::wstring>* names,
                   std::vector<std::wstring>* values) {
  // Both outputs are cleared first, so a section that cannot be read leaves them empty; values may
  // be null when only the names are wanted.
  names->clear();
  if (values) values->clear();
  wchar_t** n = nullptr;
  wchar_t** v = nullptr;
  int count = 0;
  if (zv_get_ini_rubriek(handle, section, &n, &v, &count, 0) != 0) return;
  for (int i = 0; i < count; ++i) {
    names->push_back(n[i]);
    if (values) values->push_back(v[i]);
    // Each name and value string is copied into the vectors and then freed here, and the two
    // arrays are freed after the loop.
    free(n[i]);
    free(v[i]);
  }
  free(n);
  free(v);
}

// A file dialog on the table: the chosen path, or false.
bool ask_file(int title, const wchar_t* current, int flags, std::wstring* chosen) {
  wchar_t caption[256];
  // The title is a message number of the conversion catalogue; flags go unchanged to acedGetFileD,
  // whose filter is the CNV extension.
  zv_get_message(caption, TEK_CONVERT_MSG, title, ZV_T_NONE, nullptr);
  resbuf result = {};
  const int r = acedGetFileD(caption, current, L"CNV", flags, &result);
  // Accepted only when the call returns RTNORM with a non-null string result; the string is freed
  // below whether or not it was accepted.
  const bool ok = r == RTNORM && result.restype == RTSTR && result.resval.rstring;
  if (ok) *chosen = result.resval.rstring;
  if (result.restype == RTSTR) free(result.resval.rstring);
  return ok;
}

// --- The palette -------------------------------------------------------------------

int* g_colour = nullptr;

void fill_colour(ads_hdlg dlg, const wchar_t* key, int colour) {
  short w = 0, h = 0;
  // The tile is asked for its size first, so the whole image tile is filled with the one colour
  // index.
  ads_dimensions_tile(dlg, key, &w, &h);
  ads_start_image(dlg, key);
  ads_fill_image(0, 0, w, h, short(colour));
  ads_end_image();
}

void palette_button(ads_callback_packet* cb) {
  wchar_t key[16] = L"";
  // Each palette button's key is its colour number, so "007" gives 7 through wcstol in base 10;
  // the edit box, the sample and the focus then follow the button.
  ads_get_attr_string(cb->tile, L"key", key, 16);
  const int colour = int(std::wcstol(key, nullptr, 10));
  ads_set_tile(cb->dialog, L"color_edit", std::to_wstring(colour).c_str());
  fill_colour(cb->dialog, L"color_image", colour);
  ads_mode_tile(cb->dialog, L"accept", MODE_SETFOCUS);
}

// The colour of color_edit; false (after the box, with the focus and the
// text selected) when it is no colour number.
bool palette_value(ads_hdlg dlg, int* colour) {
  int32_t v = 0;
  // Only whole colour numbers from 1 to 255 are taken; anything else, including 0, is refused.
  if (zv_tile_get_checked(dlg, L"color_edit", ZV_T_SHORT, ZV_RULE_COLOUR, &v) != 0 || v < 1 ||
      v > 255) {
    zv_ads_message(ZV_MB_OK, 6, 1, ZV_T_NONE, nullptr, 122, ZV_T_NONE, nullptr, 0, ZV_T_NONE,
                   nullptr, 0);
    // The focus comes first and then the selection, so the user can type straight over the refused
    // text.
    ads_mode_tile(dlg, L"color_edit", MODE_SETFOCUS);
    ads_mode_tile(dlg, L"color_edit", MODE_SETSEL);
    return false;
  }
  *colour = v;
  return true;
}

void palette_edit(ads_callback_packet* cb) {
  int colour = 0;
  if (!palette_value(cb->dialog, &colour)) return;
  fill_colour(cb->dialog, L"color_image", colour);
  ads_mode_tile(cb->dialog, L"accept", MODE_SETFOCUS);
}

void palette_accept(ads_callback_packet* cb) {
  int colour = 0;
  if (!palette_value(cb->dialog, &colour)) return;
  *g_colour = colour;
  Position& p = positions().palette;
  // The closing position is stored back into the palette's Position and used the next time the
  // palette opens.
  ads_done_positioned_dialog(cb->dialog, DLGOK, &p.x, &p.y);
}

// --- The editors -----------------------------------------------------------------------

// One side of the table as its editor shows it.
struct EditorKind {
  // The DCL dialog name that run_editor opens for this side.
  const wchar_t* dialog;
  // The message number that run_editor passes to zv_dcl_label as the dialog's label.
  int label;
  const wchar_t* from;        // "Van-Lagen"
  const wchar_t* to;          // "Naar-Lagen"
  const wchar_t* tempFrom;    // "Temp Van-Lagen"
  const wchar_t* tempTo;      // "Temp Naar-Lagen"
  const wchar_t* fromTile;    // "van_laag_naam"
  const wchar_t* toTile;      // "naar_laag_naam"
  int badName[2];             // second and third line of a refused name
  int status[2];              // all mapped, count of unmapped
  int deleteTo;               // the confirmation of a to-entry's delete
  int noSelection;            // delete without a selection
  const wchar_t* table;       // the drawing's table "lees_tek" reads
  // Chooses the layer tiles (kleur, pick_kleur, ltype_list, with "colour,linetype" values) or the
  // style's font tiles, and which saved position the editor uses.
  bool layers;
};

// The layer and style editors differ only in these values; run_editor and every handler branch on
// layers for the rest.
const EditorKind kLayers = {L"qva_def_convert_layer", 69, L"Van-Lagen", L"Naar-Lagen",
                            L"Temp Van-Lagen", L"Temp Naar-Lagen", L"van_laag_naam",
                            L"naar_laag_naam", {3, 4}, {20, 21}, 15, 17, L"LAYER", true};
const EditorKind kStyles = {L"qva_convert_style", 71, L"Van-Stylen", L"Naar-Stylen",
                            L"Temp Van-Stylen", L"Temp Naar-Stylen", L"van_style_naam",
                            L"naar_style_naam", {24, 25}, {22, 23}, 29, 30, L"STYLE", false};

// The open editor.
struct Editor {
  const EditorKind* kind = nullptr;
  wchar_t handle[ZV_INI_HANDLE_LEN] = L"";
  // Set only while the handle is held; run_editor frees the handle at the end only when this is
  // set, and on_editor_accept clears it after its own write.
  bool open = false;
  std::vector<std::wstring> fromNames, fromValues;  // Temp from, file order
  std::vector<std::wstring> toNames, toValues;      // Temp to, sorted by name
  std::vector<std::wstring> linetypes;              // the layer editor's list
  // The rows selected in van_list and naar_list, or -1 for none; they index the vectors above,
  // which refresh rebuilds.
  int fromRow = -1, toRow = -1;
  // An empty result stands for "no from-entry selected": the handlers then map nothing.
  std::wstring selectedFrom() const {
    return fromRow >= 0 && size_t(fromRow) < fromNames.size() ? fromNames[size_t(fromRow)] : L"";
  }
};
// Points at the running editor's stack object while its dialog runs, since the callbacks have no
// other way to reach it; run_editor saves and restores the previous value around its dialog.
Editor* g_editor = nullptr;

// The to-side line of entry i: "%s\t%d\t%s" or "%s\t%s".
std::wstring to_line(const Editor& e, size_t i) {
  if (!e.kind->layers) return e.toNames[i] + L"\t" + e.toValues[i];
  // The colour starts at 7 and the linetype empty before tek_conversion_layer_value fills them
  // from the stored value.
  int colour = 7;
  std::wstring lt;
  tek_conversion_layer_value(e.toValues[i].c_str(), &colour, &lt);
  return e.toNames[i] + L"\t" + std::to_wstring(colour) + L"\t" + lt;
}

int find(const std::vector<std::wstring>& list, const std::wstring& name) {
  // A case-insensitive linear search that returns the first match or -1, so names that differ only
  // in case count as one entry throughout the editor.
  for (size_t i = 0; i < list.size(); ++i)
    if (_wcsicmp(list[i].c_str(), name.c_str()) == 0) return int(i);
  return -1;
}

// Shows the to-side values of to-entry i in the name and value tiles.
void show_to(ads_hdlg dlg, Editor& e, int i) {
  // The row is recorded even when it is out of range; only the tiles are left alone then.
  e.toRow = i;
  if (i < 0 || size_t(i) >= e.toNames.size()) return;
  ads_set_tile(dlg, L"naar_list", std::to_wstring(i).c_str());
  ads_set_tile(dlg, e.kind->toTile, e.toNames[size_t(i)].c_str());
  if (e.kind->layers) {
    int colour = 7;
    std::wstring lt;
    tek_conversion_layer_value(e.toValues[size_t(i)].c_str(), &colour, &lt);
    ads_set_tile(dlg, L"kleur", std::to_wstring(colour).c_str());
    fill_colour(dlg, L"pick_kleur", colour);
    const int row = find(e.linetypes, lt);
    // The linetype list is moved only when the entry's linetype is in it; otherwise the previous
    // selection stays.
    if (row >= 0) ads_set_tile(dlg, L"ltype_list", std::to_wstring(row).c_str());
  } else {
    ads_set_tile(dlg, L"font", e.toValues[size_t(i)].c_str());
  }
}

// Refreshes the editor, selecting the from-entry name (empty: the first).
void refresh(ads_hdlg dlg, Editor& e, const std::wstring& name) {
  const EditorKind& k = *e.kind;
  wchar_t path[ZV_INI_PATH_LEN] = L"";
  zv_get_full_ini_name(path, e.handle);
  ads_set_tile(dlg, L"cur_file", path);
  // Both sides are re-read from the working sections on every refresh, so the lists always show
  // what set_item and zv_del_ini have left there.
  section_items(e.handle, k.tempFrom, &e.fromNames, &e.fromValues);
  std::vector<std::wstring> names, values;
  section_items(e.handle, k.tempTo, &names, &values);
  // Indices are sorted rather than the names themselves, so each value stays paired with its name;
  // the order ignores case.
  std::vector<size_t> order(names.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return _wcsicmp(names[a].c_str(), names[b].c_str()) < 0; });
  e.toNames.clear();
  e.toValues.clear();
  for (size_t i : order) {
    e.toNames.push_back(names[i]);
    e.toValues.push_back(values[i]);
  }
  ads_start_list(dlg, L"van_list", LIST_NEW, 0);
  for (const std::wstring& n : e.fromNames) ads_add_list(n.c_str());
  ads_end_list();
  ads_start_list(dlg, L"naar_list", LIST_NEW, 0);
  for (size_t i = 0; i < e.toNames.size(); ++i) ads_add_list(to_line(e, i).c_str());
  ads_end_list();
  // With a side empty, its list and its delete button are disabled and its name tile is cleared.
  const bool anyFrom = !e.fromNames.empty(), anyTo = !e.toNames.empty();
  ads_mode_tile(dlg, L"van_list", anyFrom ? MODE_ENABLE : MODE_DISABLE);
  ads_mode_tile(dlg, L"del_van", anyFrom ? MODE_ENABLE : MODE_DISABLE);
  ads_mode_tile(dlg, L"naar_list", anyTo ? MODE_ENABLE : MODE_DISABLE);
  ads_mode_tile(dlg, L"del_naar", anyTo ? MODE_ENABLE : MODE_DISABLE);
  if (!anyFrom) ads_set_tile(dlg, k.fromTile, L"");
  if (!anyTo) ads_set_tile(dlg, k.toTile, L"");

  // Counts from-entries not yet mapped: the value "." that new entries get, or a to-name that has
  // no to-entry. For example, A=".", B=WALL and C=X with only WALL on the to-side gives 2.
  int32_t open = 0;
  for (size_t i = 0; i < e.fromNames.size(); ++i)
    if (e.fromValues[i] == L"." || find(e.toNames, e.fromValues[i]) < 0) ++open;
  wchar_t status[256];
  if (open > 0)
    zv_get_message(status, TEK_CONVERT_MSG, k.status[1], ZV_T_LONG, &open);
  else
    zv_get_message(status, TEK_CONVERT_MSG, k.status[0], ZV_T_NONE, nullptr);
  ads_set_tile(dlg, L"status", status);
  // The status image uses colour 1 while any entry is open and colour 3 when all are mapped.
  fill_colour(dlg, L"status_img", open > 0 ? 1 : 3);

  // Selection: none without entries, the first for an empty name, the named entry when found,
  // otherwise the previous row clamped to the last; for example, row 5 of three entries becomes 2.
  if (!anyFrom) {
    e.fromRow = -1;
  } else if (name.empty()) {
    e.fromRow = 0;
  } else if (const int row = find(e.fromNames, name); row >= 0) {
    e.fromRow = row;
  } else if (e.fromRow >= int(e.fromNames.size())) {
    e.fromRow = int(e.fromNames.size()) - 1;
  }
  // Catches a row still at -1, as when a list that was empty has gained entries.
  if (e.fromRow < 0 && anyFrom) e.fromRow = 0;
  if (e.fromRow >= 0) {
    ads_set_tile(dlg, L"van_list", std::to_wstring(e.fromRow).c_str());
    ads_set_tile(dlg, k.fromTile, e.fromNames[size_t(e.fromRow)].c_str());
    // When the selected from-entry maps to an existing to-entry, that entry is shown; otherwise
    // the previous to-row is kept when still valid, else row 0.
    const int to = find(e.toNames, e.fromValues[size_t(e.fromRow)]);
    if (to >= 0) {
      show_to(dlg, e, to);
      return;
    }
  }
  if (anyTo) show_to(dlg, e, e.toRow >= 0 && size_t(e.toRow) < e.toNames.size() ? e.toRow : 0);
}

// Copies the table's two sections into the working sections.
void take_sections(Editor& e) {
  // The working sections are deleted first so the copies do not merge with items left from an
  // earlier copy.
  zv_del_ini_rubriek(e.handle, e.kind->tempFrom);
  zv_del_ini_rubriek(e.handle, e.kind->tempTo);
  zv_copy_ini_rubriek(e.handle, e.kind->from, e.kind->tempFrom);
  zv_copy_ini_rubriek(e.handle, e.kind->to, e.kind->tempTo);
}

// The working sections back into the table's, the working ones dropped.
void store_sections(Editor& e) {
  // The order matters: the table's sections are emptied, refilled from the working ones, and then
  // the working ones are dropped, so a write after this holds only the table's two sections.
  zv_del_ini_rubriek(e.handle, e.kind->from);
  zv_del_ini_rubriek(e.handle, e.kind->to);
  zv_copy_ini_rubriek(e.handle, e.kind->tempFrom, e.kind->from);
  zv_copy_ini_rubriek(e.handle, e.kind->tempTo, e.kind->to);
  zv_del_ini_rubriek(e.handle, e.kind->tempFrom);
  zv_del_ini_rubriek(e.handle, e.kind->tempTo);
}

void refuse(ads_hdlg dlg, const wchar_t* key, int n2, int t2, const void* v2, int n3) {
  // Shows message lines n2 (with the value v2 of type t2) and n3, then puts the focus back on the
  // refused tile.
  zv_ads_message(ZV_MB_OK, TEK_CONVERT_MSG, 1, ZV_T_NONE, nullptr, n2, t2, v2, n3, ZV_T_NONE,
                 nullptr, 0);
  ads_mode_tile(dlg, key, MODE_SETFOCUS);
}

// A typed name upper-cased and checked; false after refusing it.
bool checked_name(ads_hdlg dlg, const wchar_t* key, const std::wstring& name) {
  // A zero result from zv_symbol_name_check accepts the name; the callers pass it through
  // upper_trimmed first.
  if (zv_symbol_name_check(name.c_str()) == 0) return true;
  refuse(dlg, key, g_editor->kind->badName[0], ZV_T_NONE, nullptr, g_editor->kind->badName[1]);
  return false;
}

// Sets an item of a working section. A table in Windows-1252 cannot hold
// every character a drawing's names may have: such an item is refused and
// named to the user (the UTF-8 table takes it). False when refused.
bool set_item(const wchar_t* section, const std::wstring& name, const std::wstring& value) {
  // A zero result is success; the callers that must know the item exists, such as on_read_drawing,
  // check the returned value.
  if (zv_set_ini(g_editor->handle, section, name.c_str(), ZV_T_STRING, value.c_str()) == 0) return true;
  const std::wstring item = name + L"=" + value;
  zv_ads_message(ZV_MB_OK, TEK_CONVERT_MSG, 1, ZV_T_NONE, nullptr, 33, ZV_T_STRING, item.c_str(), 34,
                 ZV_T_NONE, nullptr, 0);
  return false;
}

void on_from_list(ads_callback_packet* cb) {
  // The list tile's value is its selected row as text; refresh then selects by name, not by row.
  const long row = std::wcstol(tile_text(cb->dialog, L"van_list").c_str(), nullptr, 10);
  Editor& e = *g_editor;
  if (row >= 0 && size_t(row) < e.fromNames.size()) refresh(cb->dialog, e, e.fromNames[size_t(row)]);
}

// Clicking a to-entry maps the selected from-entry to it: with A selected, a click on WALL sets
// A=WALL in the working from-section.
void on_to_list(ads_callback_packet* cb) {
  Editor& e = *g_editor;
  const long row = std::wcstol(tile_text(cb->dialog, L"naar_list").c_str(), nullptr, 10);
  if (row < 0 || size_t(row) >= e.toNames.size()) return;
  e.toRow = int(row);
  const std::wstring from = e.selectedFrom();
  if (!from.empty()) set_item(e.kind->tempFrom, from, e.toNames[size_t(row)]);
  refresh(cb->dialog, e, from);
}

void on_from_name(ads_callback_packet* cb) {
  Editor& e = *g_editor;
  const std::wstring name = upper_trimmed(tile_text(cb->dialog, e.kind->fromTile));
  // An empty name puts the selected from-name back in the tile and changes nothing.
  if (name.empty()) {
    ads_set_tile(cb->dialog, e.kind->fromTile, e.selectedFrom().c_str());
    return;
  }
  if (!checked_name(cb->dialog, e.kind->fromTile, name)) return;
  // A new name is added with the value "." (unmapped); an existing one is only selected.
  if (find(e.fromNames, name) < 0) set_item(e.kind->tempFrom, name, L".");
  refresh(cb->dialog, e, name);
}

// The value a new to-entry gets from the value tiles.
std::wstring new_to_value(ads_hdlg dlg, Editor& e) {
  // For layers the value is "colour,linetype": a colour that fails the check or is below 1 becomes
  // 7, and a missing list row gives CONTINUOUS, so kleur 3 with DASHED selected gives "3,DASHED".
  if (e.kind->layers) {
    int32_t colour = 7;
    if (zv_tile_get_checked(dlg, L"kleur", ZV_T_SHORT, ZV_RULE_COLOUR, &colour) != 0 || colour < 1)
      colour = 7;
    const long row = std::wcstol(tile_text(dlg, L"ltype_list").c_str(), nullptr, 10);
    const std::wstring lt =
        row >= 0 && size_t(row) < e.linetypes.size() ? e.linetypes[size_t(row)] : L"CONTINUOUS";
    return std::to_wstring(colour) + L"," + lt;
  }
  // For styles the font comes from the tile, else from DefConversieFont in the user's Voorkeur
  // section, else from kDefaultFont, and the tile is set to the font used.
  std::wstring font = upper_trimmed(tile_text(dlg, L"font"));
  if (font.empty()) {
    wchar_t def[ZV_INI_VALUE_LEN] = L"";
    zv_get_ini(tek_cfg_user_ini(), L"Voorkeur", L"DefConversieFont", ZV_T_STRING, def,
               ZV_INI_VALUE_LEN);
    font = upper_trimmed(def);
  }
  if (font.empty()) font = kDefaultFont;
  ads_set_tile(dlg, L"font", font.c_str());
  return font;
}

void on_to_name(ads_callback_packet* cb) {
  Editor& e = *g_editor;
  const std::wstring name = upper_trimmed(tile_text(cb->dialog, e.kind->toTile));
  if (name.empty()) {
    ads_set_tile(cb->dialog, e.kind->fromTile, e.selectedFrom().c_str());
    refresh(cb->dialog, e, e.selectedFrom());
    return;
  }
  if (!checked_name(cb->dialog, e.kind->toTile, name)) return;
  // A to-entry is created only when its name is new; in either case the selected from-entry is
  // then mapped to that name.
  if (find(e.toNames, name) < 0) set_item(e.kind->tempTo, name, new_to_value(cb->dialog, e));
  const std::wstring from = e.selectedFrom();
  if (!from.empty()) set_item(e.kind->tempFrom, from, name);
  refresh(cb->dialog, e, from);
}

// The to-entry of the name tile gets value; its list line is rebuilt.
void store_to_value(ads_hdlg dlg, Editor& e, const std::wstring& value) {
  // An empty or invalid name in the to-name tile makes this do nothing, without a message.
  const std::wstring name = upper_trimmed(tile_text(dlg, e.kind->toTile));
  if (name.empty() || zv_symbol_name_check(name.c_str()) != 0) return;
  set_item(e.kind->tempTo, name, value);
  refresh(dlg, e, e.selectedFrom());
}

void on_colour_value(ads_hdlg dlg, int colour) {
  Editor& e = *g_editor;
  ads_set_tile(dlg, L"kleur", std::to_wstring(colour).c_str());
  fill_colour(dlg, L"pick_kleur", colour);
  // The colour is combined with the linetype row currently selected, CONTINUOUS when no valid row
  // is selected.
  const long row = std::wcstol(tile_text(dlg, L"ltype_list").c_str(), nullptr, 10);
  const std::wstring lt =
      row >= 0 && size_t(row) < e.linetypes.size() ? e.linetypes[size_t(row)] : L"CONTINUOUS";
  store_to_value(dlg, e, std::to_wstring(colour) + L"," + lt);
}

void on_colour(ads_callback_packet* cb) {
  int32_t colour = 0;
  // A value outside 1 to 255 is refused with focus back on kleur, and nothing is stored.
  if (zv_tile_get_checked(cb->dialog, L"kleur", ZV_T_SHORT, ZV_RULE_COLOUR, &colour) != 0 ||
      colour < 1 || colour > 255) {
    refuse(cb->dialog, L"kleur", 5, ZV_T_NONE, nullptr, 6);
    return;
  }
  on_colour_value(cb->dialog, colour);
}

void on_pick_colour(ads_callback_packet* cb) {
  int colour = int(std::wcstol(tile_text(cb->dialog, L"kleur").c_str(), nullptr, 10));
  // A tile value outside 1 to 255 opens the palette at colour 7.
  if (colour < 1 || colour > 255) colour = 7;
  // The scope covers the nested palette dialog; a result of 0 means the palette was accepted.
  TekDclScope dclScope;
  const int r = tek_pick_color_dialog(&colour);
  dclScope.end();
  if (r == 0) on_colour_value(cb->dialog, colour);
}

void on_linetype(ads_callback_packet* cb) {
  // A change of linetype stores the value again with the current colour, 7 when the kleur tile
  // does not hold a valid one.
  int32_t colour = 7;
  if (zv_tile_get_checked(cb->dialog, L"kleur", ZV_T_SHORT, ZV_RULE_COLOUR, &colour) != 0 ||
      colour < 1)
    colour = 7;
  on_colour_value(cb->dialog, colour);
}

// The font file of name: with a "." as it stands, else as SHX, then PFB.
bool find_font(const std::wstring& name, std::wstring* file) {
  wchar_t path[ZV_PATH_LEN];
  bool found = false;
  // A name with a dot is searched as it stands; otherwise SHX is tried first and PFB only when no
  // SHX file is found.
  if (name.find(L'.') != std::wstring::npos)
    found = zv_find_block_file(name.c_str(), nullptr, path, 0) == 0;
  else
    found = zv_find_block_file(name.c_str(), L"SHX", path, 0) == 0 ||
            zv_find_block_file(name.c_str(), L"PFB", path, 0) == 0;
  if (!found) return false;
  wchar_t* part = zv_file_part(path);
  *file = upper_trimmed(part ? part : L"");
  free(part);
  return !file->empty();
}

void on_font(ads_callback_packet* cb) {
  Editor& e = *g_editor;
  std::wstring name = upper_trimmed(tile_text(cb->dialog, L"font"));
  // An empty tile gets the current to-entry's font back and nothing is stored.
  if (name.empty()) {
    if (e.toRow >= 0 && size_t(e.toRow) < e.toValues.size())
      ads_set_tile(cb->dialog, L"font", e.toValues[size_t(e.toRow)].c_str());
    return;
  }
  std::wstring file;
  if (!find_font(name, &file)) {
    refuse(cb->dialog, L"font", 27, ZV_T_STRING, name.c_str(), 28);
    return;
  }
  ads_set_tile(cb->dialog, L"font", file.c_str());
  store_to_value(cb->dialog, e, file);
}

void on_pick_font(ads_callback_packet* cb) {
  Editor& e = *g_editor;
  std::wstring name = upper_trimmed(tile_text(cb->dialog, L"font"));
  if (name.empty()) name = kDefaultFont;
  wchar_t path[ZV_PATH_LEN] = L"";
  // The file dialog starts at the found font's path, or at the bare name when no such file is
  // found.
  if (zv_find_block_file(name.c_str(), nullptr, path, 0) != 0) tek_copy_cut(path, ZV_PATH_LEN, name.c_str());
  wchar_t caption[256];
  zv_get_message(caption, TEK_CONVERT_MSG, 26, ZV_T_NONE, nullptr);
  resbuf result = {};
  const int r = acedGetFileD(caption, path, L"SHX;PFB", 0, &result);
  if (r == RTNORM && result.restype == RTSTR && result.resval.rstring) {
    wchar_t* part = zv_file_part(result.resval.rstring);
    const std::wstring file = upper_trimmed(part ? part : L"");
    free(part);
    ads_set_tile(cb->dialog, L"font", file.c_str());
    store_to_value(cb->dialog, e, file);
  }
  if (result.restype == RTSTR) free(result.resval.rstring);
}

// Deletes the selected entry of one side after asking.
void delete_entry(ads_hdlg dlg, bool fromSide) {
  Editor& e = *g_editor;
  const int row = fromSide ? e.fromRow : e.toRow;
  const std::vector<std::wstring>& list = fromSide ? e.fromNames : e.toNames;
  // Without a valid row the user is told, and nothing is deleted.
  if (row < 0 || size_t(row) >= list.size()) {
    zv_ads_message(ZV_MB_OK, TEK_CONVERT_MSG, 1, ZV_T_NONE, nullptr, e.kind->noSelection, ZV_T_NONE,
                   nullptr, 18, ZV_T_NONE, nullptr, 0);
    return;
  }
  const std::wstring name = list[size_t(row)];
  // Only an RTNORM answer to the confirmation deletes the item.
  if (zv_ads_message(ZV_MB_OKCANCEL, TEK_CONVERT_MSG, 14, ZV_T_NONE, nullptr,
                     fromSide ? 15 : e.kind->deleteTo, ZV_T_STRING, name.c_str(), 16, ZV_T_NONE,
                     nullptr, 0) != RTNORM)
    return;
  zv_del_ini(e.handle, fromSide ? e.kind->tempFrom : e.kind->tempTo, name.c_str());
  if (fromSide) {
    // The selection moves to the previous row; deleting row 0 passes an empty name, so refresh
    // selects the first entry. Deleting C from A, B, C selects B.
    e.fromRow = row > 0 ? row - 1 : 0;
    const std::wstring keep = row > 0 ? e.fromNames[size_t(row - 1)] : L"";
    refresh(dlg, e, keep);
  } else {
    e.toRow = row > 0 ? row - 1 : 0;
    refresh(dlg, e, e.selectedFrom());
  }
}

void on_delete_from(ads_callback_packet* cb) { delete_entry(cb->dialog, true); }
void on_delete_to(ads_callback_packet* cb) { delete_entry(cb->dialog, false); }

void on_read_drawing(ads_callback_packet* cb) {
  Editor& e = *g_editor;
  wchar_t(*names)[256] = nullptr;
  int count = 0;
  if (zv_table_names(e.kind->table, &names, &count) == 0) {
    // Each name of the drawing's table not yet listed is added as unmapped; pushing it also onto
    // fromNames skips a name met twice in the same read.
    for (int i = 0; i < count; ++i)
      if (find(e.fromNames, names[i]) < 0 && set_item(e.kind->tempFrom, names[i], L"."))
        e.fromNames.push_back(names[i]);
  }
  // The names array is freed whether or not the table could be read.
  free(names);
  refresh(cb->dialog, e, e.selectedFrom());
}

// Writes the edits into the handle's file (OK without closing).
int write_edits(Editor& e) {
  // The edits are stored, written and then copied back into the working sections, so editing can
  // go on after the write; the write's result is returned.
  store_sections(e);
  const int r = zv_write_ini(e.handle, 1);
  take_sections(e);
  return r;
}

void on_pick_file(ads_callback_packet* cb) {
  Editor& e = *g_editor;
  wchar_t path[ZV_INI_PATH_LEN] = L"";
  zv_get_full_ini_name(path, e.handle);
  std::wstring chosen;
  if (!ask_file(2, path, 32, &chosen)) return;
  // The edits are written to the old file before its handle is released.
  write_edits(e);
  zv_free_ini(e.handle);
  e.open = false;
  wchar_t newPath[ZV_INI_PATH_LEN];
  tek_copy_cut(newPath, ZV_INI_PATH_LEN, chosen.c_str());
  // When the new file cannot be opened, the editor closes as cancelled; the handle is already
  // released and open is false, so run_editor frees nothing.
  if (zv_init_ini(newPath, e.handle, 0, 1, 0) != 0) {
    ads_done_dialog(cb->dialog, DLGCANCEL);
    return;
  }
  e.open = true;
  take_sections(e);
  // Both rows are reset, so refresh selects from the start of the new table.
  e.fromRow = e.toRow = -1;
  refresh(cb->dialog, e, L"");
}

void on_save_as(ads_callback_packet* cb) {
  Editor& e = *g_editor;
  wchar_t path[ZV_INI_PATH_LEN] = L"";
  zv_get_full_ini_name(path, e.handle);
  std::wstring chosen;
  if (!ask_file(19, path, 1, &chosen)) return;
  // Only the handle's path changes; nothing is written until the editor is accepted or another
  // file is picked.
  zv_set_ini_path(ZvIniHandle(e.handle), chosen.c_str());
  zv_get_full_ini_name(path, e.handle);
  ads_set_tile(cb->dialog, L"cur_file", path);
}

void on_editor_accept(ads_callback_packet* cb) {
  Editor& e = *g_editor;
  // The working sections become the table's, and the file's path becomes the configured conversion
  // table before the write.
  store_sections(e);
  wchar_t path[ZV_INI_PATH_LEN] = L"";
  zv_get_full_ini_name(path, e.handle);
  tek_cfg_set_conversion_file(path);
  zv_write_ini(e.handle, 2);
  e.open = false;
  Position& p = e.kind->layers ? positions().layers : positions().styles;
  ads_done_positioned_dialog(cb->dialog, DLGOK, &p.x, &p.y);
}

int run_editor(const EditorKind& kind) {
  Editor editor;
  editor.kind = &kind;
  wchar_t path[ZV_INI_PATH_LEN];
  tek_copy_cut(path, ZV_INI_PATH_LEN, tek_cfg_conversion_file());
  // A result of -1 is accepted: the editor runs with open false and frees no handle at the end;
  // any other non-zero result returns 1.
  const int opened = zv_init_ini(path, editor.handle, 0, 1, 0);
  if (opened != 0 && opened != -1) return 1;
  editor.open = opened == 0;
  Position& pos = kind.layers ? positions().layers : positions().styles;
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kind.dialog, tek_dcl_id, NULLCB, pos.x, pos.y, &dlg) != RTNORM ||
      !dlg) {
    if (editor.open) zv_free_ini(editor.handle);
    return tek_dialog_failed(kind.dialog);
  }
  // The outer editor is kept, so an editor started while another runs does not lose it; it is
  // restored after the dialog ends.
  Editor* outerEditor = g_editor;
  g_editor = &editor;
  TekDclScope dclScope(dlg);
  zv_dcl_label(dlg, 3, kind.label, tek_host_release_name);
  take_sections(editor);
  if (kind.layers) {
    // The linetypes come from the host's acad.lin, or else from the drawing's LTYPE table, and are
    // sorted without regard to case.
    if (tek_linetypes_from_acad_lin(&editor.linetypes) != 0) {
      editor.linetypes.clear();
      wchar_t(*names)[256] = nullptr;
      int count = 0;
      if (zv_table_names(L"LTYPE", &names, &count) == 0)
        for (int i = 0; i < count; ++i) editor.linetypes.push_back(names[i]);
      free(names);
    }
    std::sort(editor.linetypes.begin(), editor.linetypes.end(),
              [](const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) < 0; });
    ads_start_list(dlg, L"ltype_list", LIST_NEW, 0);
    for (const std::wstring& n : editor.linetypes) ads_add_list(n.c_str());
    ads_end_list();
    const int row = find(editor.linetypes, L"CONTINUOUS");
    // CONTINUOUS is selected when listed; otherwise row 0 is selected.
    ads_set_tile(dlg, L"ltype_list", std::to_wstring(row < 0 ? 0 : row).c_str());
  }
  refresh(dlg, editor, L"");
  ads_action_tile(dlg, L"van_list", on_from_list);
  ads_action_tile(dlg, L"naar_list", on_to_list);
  ads_action_tile(dlg, kind.fromTile, on_from_name);
  ads_action_tile(dlg, kind.toTile, on_to_name);
  if (kind.layers) {
    ads_action_tile(dlg, L"kleur", on_colour);
    ads_action_tile(dlg, L"pick_kleur", on_pick_colour);
    ads_action_tile(dlg, L"ltype_list", on_linetype);
  } else {
    ads_action_tile(dlg, L"font", on_font);
    ads_action_tile(dlg, L"pick_font", on_pick_font);
  }
  ads_action_tile(dlg, L"del_van", on_delete_from);
  ads_action_tile(dlg, L"del_naar", on_delete_to);
  ads_action_tile(dlg, L"lees_tek", on_read_drawing);
  ads_action_tile(dlg, L"pick_file", on_pick_file);
  ads_action_tile(dlg, L"save_as", on_save_as);
  ads_action_tile(dlg, L"accept", on_editor_accept);
  ads_action_tile(dlg, L"help", on_help);
  // A dialog that ends without setting the status counts as cancelled.
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  dclScope.end();
  g_editor = outerEditor;
  // However the dialog ended, nothing more is written: the working sections
  // go with the handle.
  if (editor.open) zv_free_ini(editor.handle);
  return status == DLGOK ? 0 : 1;
}

// --- qva_convert -----------------------------------------------------------------------

void show_table(ads_hdlg dlg) { ads_set_tile(dlg, L"conv_file", tek_cfg_conversion_file()); }

void convert_pick_file(ads_callback_packet* cb) {
  std::wstring chosen;
  if (!ask_file(2, tek_cfg_conversion_file(), 32, &chosen)) return;
  // The chosen file becomes the configured table at once, before the dialog ends.
  tek_cfg_set_conversion_file(chosen.c_str());
  show_table(cb->dialog);
}

// The nested editor runs inside its own scope, and the table name is shown again afterwards
// because accepting the editor can change the configured file.
void convert_editor(ads_callback_packet* cb, const EditorKind& kind) {
  TekDclScope dclScope;
  run_editor(kind);
  dclScope.end();
  show_table(cb->dialog);
}

void convert_layers(ads_callback_packet* cb) { convert_editor(cb, kLayers); }
void convert_styles(ads_callback_packet* cb) { convert_editor(cb, kStyles); }

void convert_close(ads_callback_packet* cb, int status) {
  Position& p = positions().convert;
  // Accept and convert both store the position; only the status tells them apart.
  ads_done_positioned_dialog(cb->dialog, status, &p.x, &p.y);
}
void convert_accept(ads_callback_packet* cb) { convert_close(cb, DLGOK); }
void convert_go(ads_callback_packet* cb) { convert_close(cb, TEK_CONVERT_STATUS); }

}  // namespace

int tek_pick_color_dialog(int* colour) {
  Position& pos = positions().palette;
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(L"qva_color_palette", tek_dcl_id, NULLCB, pos.x, pos.y, &dlg) !=
          RTNORM ||
      !dlg)
    return tek_dialog_failed(L"qva_color_palette");
  // The caller's int becomes the palette's target for this dialog; the previous target is restored
  // afterwards, and the palette writes only on accept.
  int* outerColour = g_colour;
  g_colour = colour;
  TekDclScope dclScope(dlg);
  zv_dcl_label(dlg, 3, 70, tek_host_release_name);
  ads_set_tile(dlg, L"color_edit", std::to_wstring(*colour).c_str());
  fill_colour(dlg, L"color_image", *colour);
  // One button for each listed colour; palette_button reads the colour back from the key.
  for (const wchar_t* key : {L"001", L"002", L"003", L"004", L"005", L"006", L"007", L"250",
                             L"251", L"252", L"253", L"254", L"255"})
    ads_action_tile(dlg, key, palette_button);
  ads_action_tile(dlg, L"color_edit", palette_edit);
  ads_action_tile(dlg, L"accept", palette_accept);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  dclScope.end();
  g_colour = outerColour;
  // Returns 0 on accept and 1 otherwise.
  return status == DLGOK ? 0 : 1;
}

int tek_conversion_layers_dialog() { return run_editor(kLayers); }
int tek_conversion_styles_dialog() { return run_editor(kStyles); }

int tek_convert_dialog() {
  Position& pos = positions().convert;
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(L"qva_convert", tek_dcl_id, NULLCB, pos.x, pos.y, &dlg) != RTNORM ||
      !dlg)
    return tek_dialog_failed(L"qva_convert");
  TekDclScope dclScope(dlg);
  zv_dcl_label(dlg, 3, 68, tek_host_release_name);
  // At command level 1 both editor buttons are disabled, leaving only the choice of table and the
  // conversion.
  if (tek_cfg_command_level() == 1) {
    ads_mode_tile(dlg, L"layer_cnv", MODE_DISABLE);
    ads_mode_tile(dlg, L"style_cnv", MODE_DISABLE);
  }
  show_table(dlg);
  ads_action_tile(dlg, L"pick_file", convert_pick_file);
  ads_action_tile(dlg, L"layer_cnv", convert_layers);
  ads_action_tile(dlg, L"style_cnv", convert_styles);
  ads_action_tile(dlg, L"accept", convert_accept);
  ads_action_tile(dlg, L"convert", convert_go);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  dclScope.end();
  // TEK_CONVERT_STATUS is passed on for convert; OK gives -1 and anything else 1.
  if (status == TEK_CONVERT_STATUS) return TEK_CONVERT_STATUS;
  return status == DLGOK ? -1 : 1;
}

void tek_convert_forget() {
  // Drops every saved position, so the next dialog recreates them with the -1 pair.
  delete g_positions;
  g_positions = nullptr;
}
