// The entity inspector (tek_inspector.h): the command loop, the dialog and
// its tile actions over one module-wide state.
//
// In table mode the current list holds the record after the one shown (the
// next button shows it); in entity mode it holds the data shown, where
// single edits wait until the write-back.
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "annotation/inspector/tek_group_codes.h"
#include "annotation/inspector/tek_inspector.h"
#include "annotation/inspector/tek_update_entity.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "tools/edit/tek_entity_info.h"
#include "tools/lines/tek_line_tools.h"
#include "win32/crt.h"
#include "zv_dlghelp.h"
#include "zv_entity.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

constexpr int kMsg = 19;
const wchar_t kDialog[] = L"qva_wijzig_entitie";
const wchar_t kEditorsDefault[] = L"AAX,BBX,CCX";
// Both dialog results are 2 or more, which keeps the command loop reopening the dialog after a
// pick or a write-back; accept's 1 or a cancel ends the loop.
enum { kStatusPick = 350, kStatusWrite = 400 };
enum { kEntityMode = 0, kTableMode = 1 };

struct Row {
  wchar_t text[TEK_GC_ROW_LEN];
};

// One state for the whole module: the tile callbacks receive only the callback packet, so they and
// the command loop share everything through g.
struct InspectorState {
  int mode = kTableMode;
  std::vector<Row> rows;  // grows with the data list
  // Owned list, released only through free_current; in table mode it is the record the next button
  // will show, in entity mode the data shown and edited in place.
  resbuf* current = nullptr;
  wchar_t type[TEK_GC_TYPE_LEN] = L"";
  ads_name entity = {0, 0};  // the next step in entity mode shows it
  ads_name picked = {0, 0};  // updated on screen after a write-back
  bool has_next = false;
  // Written by ads_done_positioned_dialog at every close and passed to the next opening, so the
  // dialog reappears where it was.
  int pos_x = -1, pos_y = -1;
};
InspectorState g;

void set_type(const wchar_t* name) { tek_copy_cut(g.type, TEK_GC_TYPE_LEN, name); }

// Nulling after the release lets free_current run again, and lets g.current be tested, without
// releasing the same list twice.
void free_current() {
  acutRelRb(g.current);
  g.current = nullptr;
}

// The entity's data list, with the extended data of every application for
// entity editors.
resbuf* read_entity(const ads_name e) {
  // Users who fail the gate get the plain data list without extended data.
  if (!tek_inspector_gate()) return acdbEntGet(e);
  EntityName ent;
  zv_ename_from_ads(ent, e);
  return zv_entget_app(ent, L"*");
}

void type_of(const resbuf* list) {
  wchar_t type[256] = L"";
  zv_rb_get(list, 0, ZV_T_STRING, type, 1);
  set_type(type);
}

// Items whose code has no description for g.type give -1 and get no row, so a row's index need not
// match its item's place in the list; on_edit recovers the item from the row's leading group code
// instead. g.type must be set before this runs.
void build_rows(const resbuf* list) {
  g.rows.clear();
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    Row row{};
    if (tek_group_code_row(row.text, g.type, rb) == 0)
      g.rows.push_back(row);
  }
}

// LIST_NEW replaces the whole list tile with the current rows.
void fill_list(ads_hdlg dlg) {
  ads_start_list(dlg, L"ent_list", LIST_NEW, 0);
  for (const Row& r : g.rows) ads_add_list(r.text);
  ads_end_list();
}

void mode(ads_hdlg dlg, const wchar_t* key, bool enabled) {
  ads_mode_tile(dlg, key, enabled ? MODE_ENABLE : MODE_DISABLE);
}

// The next button, remembered for when the dialog opens again after a pick
// or a write-back.
void set_next(ads_hdlg dlg, bool enabled) {
  g.has_next = enabled;
  mode(dlg, L"ent_next", enabled);
}

// Saves the closing position into g for the next opening.
void done(ads_callback_packet* p, int status) { ads_done_positioned_dialog(p->dialog, status, &g.pos_x, &g.pos_y); }

void on_accept(ads_callback_packet* p) { done(p, 1); }
void on_pick(ads_callback_packet* p) { done(p, kStatusPick); }
void on_write(ads_callback_packet* p) { done(p, kStatusWrite); }
void on_help(ads_callback_packet*) { tek_dialog_help(); }

// A table button: its first record shown, the next one kept for "next".
void show_table(ads_hdlg dlg, const wchar_t* table) {
  // Table records are only shown; editing and writing back stay off until an entity is picked.
  g.mode = kTableMode;
  mode(dlg, L"ent_edit", false);
  mode(dlg, L"ent_upd", false);
  set_type(table);
  // The argument 1 rewinds the table so its first record comes back; the later calls with 0 step
  // onward from there.
  resbuf* first = acdbTblNext(table, 1);
  build_rows(first);
  fill_list(dlg);
  // The rows hold copied text, so the first record can be released at once.
  acutRelRb(first);
  free_current();
  g.current = acdbTblNext(table, 0);
  set_next(dlg, g.current != nullptr);
}

struct TableButton {
  const wchar_t* key;
  const wchar_t* table;
  CLIENTFUNC action;
};
// The callback gets only the packet, so each button's table is carried as the template index, and
// kTables[I] gives its name.
template <int I>
void on_table(ads_callback_packet* p);
const TableButton kTables[] = {
    {L"ent_appid", L"APPID", on_table<0>},       {L"ent_block", L"BLOCK", on_table<1>},
    {L"ent_dimstyle", L"DIMSTYLE", on_table<2>}, {L"ent_layer", L"LAYER", on_table<3>},
    {L"ent_ltype", L"LTYPE", on_table<4>},       {L"ent_style", L"STYLE", on_table<5>},
    {L"ent_view", L"VIEW", on_table<6>},         {L"ent_vport", L"VPORT", on_table<7>},
    {L"ent_ucs", L"UCS", on_table<8>},
};
template <int I>
void on_table(ads_callback_packet* p) {
  show_table(p->dialog, kTables[I].table);
}

void on_next(ads_callback_packet* p) {
  // In entity mode g.entity already names the entity to show, set by pick or the previous step;
  // the old data is released and the new type replaces g.type.
  if (g.mode == kEntityMode) {
    free_current();
    g.current = read_entity(g.entity);
    type_of(g.current);
  }
  build_rows(g.current);
  fill_list(p->dialog);
  // Off first; turned on again only when a further record or entity is found.
  set_next(p->dialog, false);
  if (g.mode == kTableMode) {
    free_current();
    // g.type still holds the table name from show_table, so this fetches the record after the one
    // just listed.
    g.current = acdbTblNext(g.type, 0);
    if (g.current) set_next(p->dialog, true);
    return;
  }
  if (wcscmp(g.type, L"SEQEND") == 0) return;  // the end marker of the walk
  ads_name next;
  // When there is one, the following entity becomes the one the next step reads.
  if (acdbEntNext(g.entity, next) == RTNORM) {
    ads_name_set(next, g.entity);
    set_next(p->dialog, true);
  }
}

void on_edit(ads_callback_packet* p) {
  if (g.mode == kTableMode) {
    // Table records are not edited; a message is shown instead.
    zv_ads_message(ZV_MB_OK, kMsg, 24, ZV_T_NONE, nullptr, 25, ZV_T_NONE, nullptr, 26, ZV_T_NONE, nullptr, 0);
    return;
  }
  if (g.rows.empty()) return;
  if (!tek_inspector_gate()) {
    tek_entity_info_dialog(g.current);
    return;
  }
  wchar_t value[TEK_GC_ROW_LEN] = L"";
  // The list tile's value is the selected row index as text; an empty or out-of-range value falls
  // back to row 0, e.g. an empty text gives wcstol 0.
  ads_get_tile(p->dialog, L"ent_list", value, TEK_GC_ROW_LEN - 1);
  long index = wcstol(value, nullptr, 10);
  if (index < 0 || static_cast<size_t>(index) >= g.rows.size()) index = 0;
  // The descriptions begin with their group code.
  const int code = static_cast<int>(wcstol(g.rows[index].text, nullptr, 10));
  // Walks to the first item of g.current that carries this code.
  resbuf* item = g.current;
  while (item && item->restype != code) item = item->rbnext;
  if (!item) return;
  // A nonzero result is a cancel or a refused code; an accepted change stays in g.current until
  // write_back.
  if (tek_update_entity_item(tek_group_code_value_type(code), g.type, item) != 0) return;
  Row row{};
  if (tek_group_code_row(row.text, g.type, item) != 0) return;
  g.rows[index] = row;
  // LIST_CHANGE redraws only the edited row at its index.
  ads_start_list(p->dialog, L"ent_list", LIST_CHANGE, static_cast<short>(index));
  ads_add_list(row.text);
  ads_end_list();
}

// The dialog is rebuilt at every opening, so tile states come back from g: next as last set,
// write-back only for editors in entity mode, edit in entity mode.
void dialog_init(ads_hdlg dlg) {
  zv_dcl_label(dlg, 3, 29, tek_host_release_name);
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"ent_entitie", on_pick);
  ads_action_tile(dlg, L"ent_next", on_next);
  ads_action_tile(dlg, L"ent_edit", on_edit);
  ads_action_tile(dlg, L"ent_upd", on_write);
  ads_action_tile(dlg, L"help", on_help);
  for (const TableButton& t : kTables) ads_action_tile(dlg, t.key, t.action);
  mode(dlg, L"ent_next", g.has_next);
  const bool entity = g.mode == kEntityMode;
  mode(dlg, L"ent_upd", entity && tek_inspector_gate());
  mode(dlg, L"ent_edit", entity);
  fill_list(dlg);
}

// Picks an entity with the dialog closed. A failed pick changes nothing:
// from table mode the rows and the kept next record stay a table's.
void pick() {
  acutPrintf(L"\n");
  ads_name e;
  ads_point pt;
  // On failure picked takes the value of entity, and the mode, rows and current list stay as they
  // were.
  if (acedEntSel(tek_text(kMsg, 3).c_str(), e, pt) != RTNORM) {
    ads_name_set(g.entity, g.picked);
    return;
  }
  // Both names start at the pick: picked for the screen update after a write-back, entity for
  // stepping.
  g.mode = kEntityMode;
  ads_name_set(e, g.picked);
  ads_name_set(e, g.entity);
  resbuf* list = read_entity(e);
  type_of(list);
  int32_t follows = 0;
  // Group 66 decides below whether the next button steps into sub-entities.
  zv_rb_get(list, 66, ZV_T_SHORT, &follows, 1);
  // Zeroes the z of each group 10 point of a LWPOLYLINE before the rows are built, so the rows and
  // a later write-back carry z 0.
  if (wcscmp(g.type, L"LWPOLYLINE") == 0)
    for (resbuf* rb = list; rb; rb = rb->rbnext)
      if (rb->restype == 10) rb->resval.rpoint[2] = 0;
  build_rows(list);
  g.has_next = false;
  ads_name next;
  // Only a POLYLINE or INSERT gets a next step, and only with a nonzero group 66; g.entity then
  // names the entity after it.
  if ((wcscmp(g.type, L"POLYLINE") == 0 || wcscmp(g.type, L"INSERT") == 0) && acdbEntNext(e, next) == RTNORM) {
    ads_name_set(next, g.entity);
    g.has_next = follows != 0;
  }
  // AREA and PERIMETER then describe a polyline for the information dialog.
  if (wcscmp(g.type, L"LWPOLYLINE") == 0 || wcscmp(g.type, L"POLYLINE") == 0)
    acedCommandS(RTSTR, L"_.AREA", RTSTR, L"_O", RTENAME, e, 0);
  // The list read here replaces the earlier one as the owned current list.
  free_current();
  g.current = list;
}

void write_back() {
  // After next steps g.current may hold a sub-entity's data; on failure the message names g.type.
  if (acdbEntMod(g.current) != RTNORM) {
    zv_ads_message(ZV_MB_OK, kMsg, 27, ZV_T_NONE, nullptr, 28, ZV_T_STRING, g.type, 29, ZV_T_NONE, nullptr, 0);
    return;
  }
  // The picked main entity is updated on screen, so changes to its sub-entities show too.
  acdbEntUpd(g.picked);
}

}  // namespace

int tek_inspector_gate() {
  const wchar_t* user = _wgetenv(L"ZVS");
  // Without a nonempty ZVS nobody passes.
  if (!user || !*user) return 0;
  wchar_t editors[256] = L"";
  const wchar_t* ini = tek_cfg_general_ini();
  // When the item cannot be read, the default is written to the file and used.
  if (zv_get_ini(ini, L"Algemeen", L"EntitieBewerkers", ZV_T_STRING, editors) != 0) {
    zv_set_ini(ini, L"Algemeen", L"EntitieBewerkers", ZV_T_STRING, kEditorsDefault);
    wcscpy(editors, kEditorsDefault);
  }
  // wcstok cuts the local copy; e.g. the entries " AAX , BBX" give "AAX" and "BBX" after trimming.
  for (wchar_t* save = nullptr, *tok = wcstok(editors, L",", &save); tok; tok = wcstok(nullptr, L",", &save)) {
    while (iswspace(*tok)) ++tok;
    size_t n = wcslen(tok);
    while (n > 0 && iswspace(tok[n - 1])) --n;
    // A prefix test: ZVS "AAXY" passes on entry "AAX"; an entry of only blanks has n 0 and never
    // matches.
    if (n > 0 && wcsncmp(user, tok, n) == 0) return 1;
  }
  return 0;
}

int tek_cmd_qvadxfrd() {
  TekCommandScope scope;
  // Starting at 2 enters the loop at least once.
  int status = 2;
  while (status >= 2) {
    ads_hdlg dlg = nullptr;
    if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g.pos_x, g.pos_y, &dlg) != RTNORM || !dlg) {
      tek_dialog_failed(kDialog);
      break;
    }
    TekDclScope dclScope(dlg);
    dialog_init(dlg);
    status = DLGCANCEL;
    ads_start_dialog(dlg, &status);
    // The dialog is closed before pick or write_back run, so they work on the drawing with no
    // dialog open.
    dclScope.end();
    if (status == kStatusPick) pick();
    else if (status == kStatusWrite) write_back();
  }
  // Rows, mode, next button and current list are reset when the command ends; the dialog position
  // and the entity names stay.
  g.rows.clear();
  g.mode = kTableMode;
  g.has_next = false;
  free_current();
  acedRetVoid();
  return 0;
}

// Unlike the end of a command, this also resets the dialog position and the entity names.
void tek_inspector_forget() {
  free_current();
  g = InspectorState{};
}
