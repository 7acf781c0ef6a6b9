// The dimension style dialogs: qva_style_create edits a list of style
// records, qva_select_dimstyle chooses the configured style (or takes it
// from a picked dimension). See tek_dimstyle_cmds.h.
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "annotation/dimstyles/tek_dimstyle_cmds.h"
#include "core/tek_dialogs.h"
#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"
#include "zv_dcllist.h"
#include "zv_dlghelp.h"
#include "zv_entity.h"
#include "zv_getvalue.h"
#include "zv_msgbox.h"
#include "zv_select.h"
#include "zv_values.h"

const wchar_t* const tek_dimstyle_arrows[4] = {L"BOL", L"SCHRAP", L"CIRKEL", L"PIJL"};

namespace {

const wchar_t kEditDialog[] = L"qva_style_create";
const wchar_t kSelectDialog[] = L"qva_select_dimstyle";

// These positions are handed back to tek_dialog_open, so each dialog reopens where it was last
// closed. on_pick writes the select pair as well as the accept handler.
int g_edit_x = -1;  // where each dialog was last closed with OK
int g_edit_y = -1;
int g_select_x = -1;
int g_select_y = -1;

// This is non-null only while tek_dimstyle_edit_dialog runs. Outside that, record_named finds
// nothing, and store_tiles therefore writes nothing.
DimStyleRecord** g_records = nullptr;  // the edit dialog's list
// This is the one arrow button whose tile is currently flipped. highlight flips the old and the
// new button together, so exactly one stays flipped. The edit dialog resets it to 4 together with
// the initial flip of "4_mtpunt".
int g_arrow = 4;                       // the highlighted arrow button, 1..4

void on_help(ads_callback_packet*) { tek_dialog_help(); }

// Shows message box 14/1 naming the dialog that failed to open. -32000 is the no-dialog result
// that both dialogs pass on to their callers.
int dialog_failed(const wchar_t* name) {
  zv_ads_message(ZV_MB_OK, 14, 1, ZV_T_NONE, nullptr, 2, ZV_T_STRING, name, 0, ZV_T_NONE, nullptr, 0);
  return -32000;
}

// The comparison ignores case and the result is the 1-based button number. For example, "schrap"
// gives 2. Any name that is not one of the four gives 0.
int arrow_index(const wchar_t* arrow) {
  for (int i = 0; i < 4; ++i)
    if (wcscasecmp(arrow, tek_dimstyle_arrows[i]) == 0) return i + 1;
  return 0;
}

DimStyleRecord* record_named(const wchar_t* name) {
  // The match ignores case and the first record wins, so "zvdim_hscl" finds "ZVDIM_HSCL".
  for (DimStyleRecord* r = g_records ? *g_records : nullptr; r; r = r->next)
    if (wcscasecmp(r->name, name) == 0) return r;
  return nullptr;
}

void highlight(ads_hdlg dlg, int index) {
  // The same index returns early, because flipping it twice would switch the highlight off. For
  // example, with g_arrow 4 and index 2, "4_mtpunt" is flipped back and then "2_mtpunt" is flipped
  // on.
  if (index == g_arrow) return;
  wchar_t key[16];
  _snwprintf_s(key, 16, _TRUNCATE, L"%d_mtpunt", g_arrow);
  ads_mode_tile(dlg, key, MODE_FLIP);
  _snwprintf_s(key, 16, _TRUNCATE, L"%d_mtpunt", index);
  ads_mode_tile(dlg, key, MODE_FLIP);
  g_arrow = index;
}

void fill_list(ads_hdlg dlg, const DimStyleRecord* selected) {
  // The list is rebuilt in record order, and the selection is the 0-based position of selected.
  // When selected is null or not found, the first entry is selected.
  ads_start_list(dlg, L"style_list", LIST_NEW, 0);
  int index = 0, at = 0;
  for (DimStyleRecord* r = *g_records; r; r = r->next, ++index) {
    ads_add_list(r->name);
    if (r == selected) at = index;
  }
  ads_end_list();
  wchar_t value[16];
  _snwprintf_s(value, 16, _TRUNCATE, L"%d", at);
  ads_set_tile(dlg, L"style_list", value);
}

// Shows a record in the tiles (an arrow none of the four becomes PIJL).
void show_record(ads_hdlg dlg, DimStyleRecord* r) {
  if (!r) return;
  ads_set_tile(dlg, L"style_naam", r->name);
  ads_set_tile(dlg, L"suppress_ext", r->extensionLines ? L"1" : L"0");
  ads_set_tile(dlg, L"dim_lap", r->overlap ? L"1" : L"0");
  int index = arrow_index(r->arrow);
  // The record itself is rewritten, so a DIMBLK1 block that is none of the four, or ".", is stored
  // as PIJL when the dialog is accepted.
  if (index == 0) {
    tek_copy_cut(r->arrow, TEK_DIMSTYLE_ARROW_LEN, L"PIJL");
    index = 4;
  }
  highlight(dlg, index);
  wchar_t height[32];
  // The height is shown with one decimal, so a height of 3 appears as "3.0".
  _snwprintf_s(height, 32, _TRUNCATE, L"%.1lf", r->textHeight);
  ads_set_tile(dlg, L"tekst_hoogte", height);
}

// The tiles into the record named by "style_naam"; nothing without one.
void store_tiles(ads_hdlg dlg) {
  // The target record is found through the name tile, not the list selection. Callers must
  // therefore store before the name tile shows another record, which is why on_style_list stores
  // before calling show_record.
  wchar_t name[TEK_DIMSTYLE_RECORD_NAME] = L"";
  ads_get_tile(dlg, L"style_naam", name, TEK_DIMSTYLE_RECORD_NAME);
  DimStyleRecord* r = record_named(name);
  if (!r) return;
  wchar_t text[32] = L"";
  ads_get_tile(dlg, L"suppress_ext", text, 32);
  // The toggles read "1" or "0". Text that is not a number gives 0.
  r->extensionLines = int32_t(wcstol(text, nullptr, 10));
  ads_get_tile(dlg, L"dim_lap", text, 32);
  r->overlap = int32_t(wcstol(text, nullptr, 10));
  tek_copy_cut(r->arrow, TEK_DIMSTYLE_ARROW_LEN, tek_dimstyle_arrows[g_arrow - 1]);
  // Only five characters of the height tile are read. wcstod gives 0 for text that is not a
  // number.
  wchar_t height[5] = L"";
  ads_get_tile(dlg, L"tekst_hoogte", height, 5);
  r->textHeight = wcstod(height, nullptr);
}

DimStyleRecord* selected_record(ads_hdlg dlg) {
  // A negative index (no selection) gives null. An index past the last record also ends at null,
  // because r runs out.
  int index = zv_tile_get_index(dlg, L"style_list");
  DimStyleRecord* r = *g_records;
  for (int i = 0; r && i < index; ++i) r = r->next;
  return index >= 0 ? r : nullptr;
}

void on_edit_accept(ads_callback_packet* p) {
  // The tiles are stored before closing, so edits to the record on show are kept on OK.
  store_tiles(p->dialog);
  ads_done_positioned_dialog(p->dialog, DLGOK, &g_edit_x, &g_edit_y);
}

// The record that was on show is saved first, and then the newly selected record replaces it in
// the tiles.
void on_style_list(ads_callback_packet* p) {
  store_tiles(p->dialog);
  show_record(p->dialog, selected_record(p->dialog));
}

void on_style_name(ads_callback_packet* p) {
  ads_hdlg dlg = p->dialog;
  // At most 31 characters are read and upper-cased. An empty name changes nothing.
  wchar_t name[32] = L"";
  ads_get_tile(dlg, L"style_naam", name, 31);
  for (wchar_t* c = name; *c; ++c) *c = wchar_t(towupper(*c));
  if (!name[0]) return;
  ads_set_tile(dlg, L"style_naam", name);
  // A name that fails the symbol check leaves the list as it is: message 14/1 with texts 70 and 71
  // is shown, and the focus goes back to the name.
  if (zv_symbol_name_check(name) != 0) {
    zv_ads_message(ZV_MB_OK, 14, 1, ZV_T_NONE, nullptr, 70, ZV_T_NONE, nullptr, 71, ZV_T_NONE, nullptr, 0);
    ads_mode_tile(dlg, L"style_naam", MODE_SETFOCUS);
    return;
  }
  // A name already in the list is selected and shown rather than added a second time.
  if (DimStyleRecord* r = record_named(name)) {
    fill_list(dlg, r);
    show_record(dlg, r);
    return;
  }
  // The new record gets the defaults first. store_tiles then finds it through the name tile, which
  // now holds the new name, so the settings on show are copied into it before the list selects it.
  DimStyleRecord* added = tek_dimstyle_record_add(g_records, name);
  if (!added) return;
  store_tiles(dlg);
  fill_list(dlg, added);
}

void on_arrow(ads_callback_packet* p) {
  wchar_t key[16] = L"";
  ads_get_attr_string(p->tile, L"key", key, 16);
  // wcstol stops at the "_", so the key "3_mtpunt" gives 3. Keys outside 1..4 are ignored.
  int index = int(wcstol(key, nullptr, 10));
  if (index >= 1 && index <= 4) highlight(p->dialog, index);
}

// The select dialog's choice, read by its accept action.
wchar_t g_chosen[TEK_DIMSTYLE_NAME_LEN];

void on_select_accept(ads_callback_packet* p) {
  wchar_t name[TEK_DIMSTYLE_NAME_LEN] = L"";
  zv_list_get_selected(p->dialog, L"style_list", name);
  tek_copy_cut(g_chosen, TEK_DIMSTYLE_NAME_LEN, name);
  ads_done_positioned_dialog(p->dialog, DLGOK, &g_select_x, &g_select_y);
}

void on_pick(ads_callback_packet* p) {
  // This only closes the dialog with TEK_DIMSTYLE_PICKED. The entity pick runs in
  // tek_dimstyle_select_dialog once ads_start_dialog has returned and the dialog is gone.
  ads_done_positioned_dialog(p->dialog, TEK_DIMSTYLE_PICKED, &g_select_x, &g_select_y);
}

// The style of a picked dimension: 0 (stored, or an object that is no
// dimension); 1 Enter, 2 cancel, 3 keyword.
int pick_dimension() {
  wchar_t prompt[256] = L"";
  zv_read_textline(prompt, 14, 84);
  acutPrintf(L"\n");
  EntityName ent;
  Point3 at{};
  int32_t rc = zv_entsel(prompt, &ent, &at, nullptr);
  // A non-zero result of zv_entsel is passed on unchanged as the 1, 2 or 3 of the header.
  if (rc != 0) return rc;
  resbuf* list = zv_entget_app(ent, nullptr);
  wchar_t type[64] = L"";
  // Group 0 holds the entity type and group 3 the dimension's style name. An object that is no
  // dimension gets message 14/85 and still returns 0.
  zv_rb_get(list, 0, ZV_T_STRING, type, 1);
  if (wcscmp(type, L"DIMENSION") != 0) {
    zv_print_message(14, 85, ZV_T_STRING, type);
  } else {
    wchar_t style[TEK_DIMSTYLE_NAME_LEN] = L"";
    zv_rb_get(list, 3, ZV_T_STRING, style, 1);
    tek_cfg_set_active_dimstyle(style);
    zv_print_message(14, 90, ZV_T_STRING, style);
  }
  acutRelRb(list);
  return 0;
}

}  // namespace

DimStyleRecord* tek_dimstyle_record_add(DimStyleRecord** head, const wchar_t* name) {
  // calloc zeroes the record, so next is null and overlap and textHeight start at 0.
  auto* r = static_cast<DimStyleRecord*>(calloc(1, sizeof(DimStyleRecord)));
  if (!r) return nullptr;
  tek_copy_cut(r->name, TEK_DIMSTYLE_RECORD_NAME, name);
  r->extensionLines = 1;
  tek_copy_cut(r->arrow, TEK_DIMSTYLE_ARROW_LEN, L"PIJL");
  // tail walks the next pointers to the null at the end. On an empty list tail is head itself, so
  // *head receives the first record. Records keep the order they were added in.
  DimStyleRecord** tail = head;
  while (*tail) tail = &(*tail)->next;
  *tail = r;
  return r;
}

void tek_dimstyle_records_free(DimStyleRecord* head) {
  while (head) {
    DimStyleRecord* next = head->next;
    free(head);
    head = next;
  }
}

void tek_dimstyle_arrow_of(wchar_t (&arrow)[TEK_DIMSTYLE_ARROW_LEN], const wchar_t* dimblk1) {
  // Null, "" and "." all become PIJL, and any other value is copied and cut to the field. For
  // example, "BOL" stays "BOL".
  if (!dimblk1 || !dimblk1[0] || wcscmp(dimblk1, L".") == 0) dimblk1 = L"PIJL";
  tek_copy_cut(arrow, TEK_DIMSTYLE_ARROW_LEN, dimblk1);
}

int tek_dimstyle_edit_dialog(DimStyleRecord** head) {
  if (!*head) {
    // A drawing without a listed style: one record from the current settings.
    DimStyleRecord* r = tek_dimstyle_record_add(head, L"ZVDIM_HSCL");
    if (r) {
      int32_t se1 = 0;
      double dli = 0, txt = 0;
      wchar_t blk[256] = L"";
      zv_get_var(L"DIMSE1", ZV_T_SHORT, &se1);
      zv_get_var(L"DIMDLI", ZV_T_REAL, &dli);
      zv_get_var(L"DIMTXT", ZV_T_REAL, &txt);
      zv_get_var(L"DIMBLK1", ZV_T_STRING, blk);
      // DIMSE1 0 means extension lines are drawn, which gives extensionLines 1. A DIMDLI of 0
      // gives overlap 1 and 10 gives overlap 0. An empty DIMBLK1 becomes BOL here, and "." stays
      // until show_record turns it into PIJL.
      r->extensionLines = se1 == 0;
      r->overlap = dli <= 0.1;
      tek_copy_cut(r->arrow, TEK_DIMSTYLE_ARROW_LEN, blk[0] ? blk : L"BOL");
      r->textHeight = txt;
    }
  }
  ads_hdlg dlg = nullptr;
  if (tek_dialog_open(kEditDialog, g_edit_x, g_edit_y, &dlg) != 0) return dialog_failed(kEditDialog);
  // Other dialog code reaches the open dialog through tek_dcl_hdlg.
  tek_dcl_hdlg = dlg;
  g_records = head;
  zv_dcl_label(dlg, 3, 34, tek_host_release_name);
  for (int i = 1; i <= 4; ++i) {
    wchar_t key[16], slide[16];
    _snwprintf_s(key, 16, _TRUNCATE, L"%d_mtpunt", i);
    _snwprintf_s(slide, 16, _TRUNCATE, L"mtpunt%d", i);
    tek_slide_show(dlg, key, slide);
    ads_action_tile(dlg, key, on_arrow);
  }
  // The state is reset so it matches the flip of "4_mtpunt" that follows. After that,
  // show_record's highlight moves the flip to the record's arrow.
  g_arrow = 4;
  ads_mode_tile(dlg, L"4_mtpunt", MODE_FLIP);
  // The configured style is shown first when it is in the list; otherwise the first record is
  // shown.
  DimStyleRecord* shown = record_named(tek_cfg_active_dimstyle());
  if (!shown) shown = *head;
  fill_list(dlg, shown);
  show_record(dlg, shown);
  ads_action_tile(dlg, L"accept", on_edit_accept);
  ads_action_tile(dlg, L"style_list", on_style_list);
  ads_action_tile(dlg, L"style_naam", on_style_name);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  // Clearing g_records makes record_named return null once the dialog has closed.
  g_records = nullptr;
  // Any status other than DLGOK counts as cancelled.
  return status == DLGOK ? 0 : 1;
}

int tek_dimstyle_select_dialog(const DimStyleNameList* names) {
  const int inDialog = zv_dialog_active();
  ads_hdlg dlg = nullptr;
  if (tek_dialog_open(kSelectDialog, g_select_x, g_select_y, &dlg) != 0) return dialog_failed(kSelectDialog);
  TekDclScope dclScope(dlg);
  zv_dcl_label(dlg, 3, 35, tek_host_release_name);
  zv_list_create(dlg, L"style_list", ZV_T_STRING, L"%s", 1);
  for (const DimStyleNameList* n = names; n; n = n->next) zv_list_add(n->name);
  zv_list_show();
  wchar_t current[TEK_DIMSTYLE_NAME_LEN] = L"";
  // The list preselects the drawing's current DIMSTYLE, which is not necessarily the configured
  // style.
  zv_get_var(L"DIMSTYLE", ZV_T_STRING, current);
  zv_list_select_value(dlg, L"style_list", current);
  if (inDialog) ads_mode_tile(dlg, L"wijs_aan", MODE_DISABLE);
  g_chosen[0] = L'\0';
  ads_action_tile(dlg, L"accept", on_select_accept);
  ads_action_tile(dlg, L"wijs_aan", on_pick);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  // The list and the DCL scope end before the configuration is written or the pick runs, so the
  // pick happens with this dialog gone.
  zv_list_free_dialog(dlg);
  dclScope.end();
  if (status == DLGOK) {
    // An accept with no name still returns 0, but without changing the configured style.
    if (g_chosen[0]) tek_cfg_set_active_dimstyle(g_chosen);
    return 0;
  }
  if (status == TEK_DIMSTYLE_PICKED) return pick_dimension();
  return -32000;
}
