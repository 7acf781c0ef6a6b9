// The two dialogs that the grid dialog opens from its previews: the grid
// type with the corner of an orthogonal grid (qva_kies_stram_type) and the
// label block with the label position (qva_stramien_aanduiding). See
// tek_grid.h.
//
// Both work on copies and store them on accept, except the corner, which a
// click stores at once. The chosen image button is shown highlighted:
// MODE_FLIP turns the highlight off the old button and onto the new one.
#include <cstdlib>
#include <cwchar>
#include <string>

#include "annotation/grid/tek_grid.h"
#include "core/tek_dialogs.h"
#include "arx/aced_input.h"
#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "platform/wfmt.h"
#include "zv_dcllist.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_msgbox.h"
#include "zv_path.h"
#include "zv_types.h"

namespace {

const wchar_t kTypeDialog[] = L"qva_kies_stram_type";
const wchar_t kLabelDialog[] = L"qva_stramien_aanduiding";

int g_type_x = -1;  // where each dialog was last closed with OK
int g_type_y = -1;
int g_label_x = -1;
int g_label_y = -1;

int g_type = 1;              // the type dialog's choice
int g_block = 1;             // the label dialog's choice
std::wstring g_user_block;   // the label dialog's user block (path or name)

void on_help(ads_callback_packet*) { tek_dialog_help(); }

// The number after the last "_" of the tile's key.
int key_suffix(ads_callback_packet* p) {
  wchar_t key[32] = L"";
  ads_get_attr_string(p->tile, L"key", key, 32);
  const wchar_t* bar = wcsrchr(key, L'_');
  return bar ? int(wcstol(bar + 1, nullptr, 10)) : 0;
}

void flip(ads_hdlg dlg, const wchar_t* format, int n) {
  wchar_t key[16];
  _snwprintf_s(key, 16, _TRUNCATE, format, n);
  ads_mode_tile(dlg, key, MODE_FLIP);
}

// --- Grid type --------------------------------------------------------------------

// An image button of a row "<format>" 1..last: the highlight moves to it
// and it becomes *current; the cluster is enabled only for the choice
// `with`.
void choose_image(ads_callback_packet* p, const wchar_t* format, int last, int* current,
                  const wchar_t* cluster, int with) {
  int chosen = key_suffix(p);
  if (chosen < 1 || chosen > last || chosen == *current) return;
  flip(p->dialog, format, *current);
  flip(p->dialog, format, chosen);
  *current = chosen;
  ads_mode_tile(p->dialog, cluster, chosen == with ? MODE_ENABLE : MODE_DISABLE);
}

void on_stype(ads_callback_packet* p) { choose_image(p, L"stype_%d", 3, &g_type, L"base_pt", 2); }

// A corner button: stored at once, the other three cleared.
void on_corner(ads_callback_packet* p) {
  wchar_t key[16] = L"";
  ads_get_attr_string(p->tile, L"key", key, 16);
  int corner = int(wcstol(key, nullptr, 10));
  if (corner < 0 || corner > 3) return;
  tek_grid_state.corner = corner;
  for (int i = 0; i < 4; ++i) {
    wchar_t other[16];
    _snwprintf_s(other, 16, _TRUNCATE, L"%d_pos", i);
    ads_set_tile(p->dialog, other, i == corner ? L"1" : L"0");
  }
}

void on_type_accept(ads_callback_packet* p) {
  tek_grid_state.gridType = g_type;
  ads_done_positioned_dialog(p->dialog, DLGOK, &g_type_x, &g_type_y);
}

// --- Label block ------------------------------------------------------------------

// The user block as "blok_naam" shows it: its file name without folder and
// extension.
std::wstring shown_name(const std::wstring& block) {
  wchar_t* part = zv_file_part(block.c_str());
  if (!part) return L"";
  zv_strip_extension(part, 1);
  std::wstring out = part;
  free(part);
  return out;
}

bool drawing_has_block(const wchar_t* name) {
  resbuf* r = acdbTblSearch(L"BLOCK", name, 0);
  if (!r) return false;
  acutRelRb(r);
  return true;
}

// True when the kept user block is a path to a drawing that exists.
bool kept_file_found() {
  if (g_user_block.find_first_of(L"\\/:") == std::wstring::npos) return false;
  wchar_t path[ZV_PATH_LEN] = L"";
  return zv_find_block_file(g_user_block.c_str(), L"DWG", path, 0) == 0;
}

void label_box(int second, int third) {
  zv_ads_message(ZV_MB_OK, 12, 1, ZV_T_NONE, nullptr, second, ZV_T_NONE, nullptr, third, ZV_T_NONE, nullptr, 0);
}

// Checks the name in "blok_naam": a block of the drawing or a block file
// found on the search path becomes the user block (true); otherwise the
// message, the focus back on the tile, false.
bool check_block_name(ads_hdlg dlg) {
  wchar_t name[ZV_PATH_LEN] = L"";
  ads_get_tile(dlg, L"blok_naam", name, ZV_PATH_LEN);
  bool ok = true;
  if (!name[0]) {
    label_box(2, 3);
    ok = false;
  } else if (!g_user_block.empty() && shown_name(g_user_block) == name && kept_file_found()) {
    // The drawing chosen with find_block, in whatever folder it lies.
  } else if (drawing_has_block(name)) {
    // A name that is the shown part of the kept path keeps that path.
    if (shown_name(g_user_block) != name) g_user_block = name;
  } else {
    wchar_t path[ZV_PATH_LEN] = L"";
    if (zv_find_block_file(name, L"DWG", path, 0) == 0) {
      g_user_block = path;
    } else {
      label_box(4, 5);
      ok = false;
    }
  }
  if (!ok) ads_mode_tile(dlg, L"blok_naam", MODE_SETFOCUS);
  return ok;
}

void on_block_image(ads_callback_packet* p) { choose_image(p, L"stram_%d", 6, &g_block, L"user_block", 6); }

void on_pick_block(ads_callback_packet* p) {
  wchar_t header[128] = L"";
  zv_get_message(header, 12, 12, ZV_T_STRING, tek_host_release_name);
  wchar_t chosen[ZV_BLOCK_NAME_LEN] = L"";
  tek_copy_cut(chosen, ZV_BLOCK_NAME_LEN, shown_name(g_user_block).c_str());
  if (zv_table_select_run(L"BLOCK", header, chosen) == 0) {
    g_user_block = chosen;
    ads_set_tile(p->dialog, L"blok_naam", chosen);
  }
  tek_dcl_hdlg = p->dialog;
}

void on_find_block(ads_callback_packet* p) {
  resbuf* result = acutNewRb(RTSTR);
  if (!result) return;
  if (acedGetFileD(L"Kiezen userblock     ARVM 4.0a", L"", L"DWG", 0, result) == RTNORM &&
      result->restype == RTSTR && result->resval.rstring) {
    g_user_block = result->resval.rstring;
    ads_set_tile(p->dialog, L"blok_naam", shown_name(g_user_block).c_str());
  }
  acutRelRb(result);
}

void on_block_name(ads_callback_packet* p) {
  if (p->reason == CBR_LOST_FOCUS) return;
  check_block_name(p->dialog);
}

void on_label_accept(ads_callback_packet* p) {
  ads_hdlg dlg = p->dialog;
  if (g_block == 6 && !check_block_name(dlg)) return;
  wchar_t value[4] = L"";
  GridDialogState& s = tek_grid_state;
  const wchar_t* keys[] = {L"pos_start", L"pos_einde", L"pos_beide"};
  for (int i = 0; i < 3; ++i) {
    value[0] = L'\0';
    ads_get_tile(dlg, keys[i], value, 4);
    if (value[0] == L'1') s.labelPosition = i;
  }
  s.labelBlock = g_block;
  s.userBlock = g_user_block;
  ads_done_positioned_dialog(dlg, DLGOK, &g_label_x, &g_label_y);
}

}  // namespace

int tek_grid_type_dialog() {
  ads_hdlg dlg = nullptr;
  if (tek_dialog_open(kTypeDialog, g_type_x, g_type_y, &dlg) != 0) return tek_dialog_failed(kTypeDialog);
  TekDclScope dclScope(dlg);
  zv_dcl_label(dlg, 3, 26, tek_host_release_name);
  g_type = tek_grid_state.gridType;
  for (int i = 1; i <= 3; ++i) {
    wchar_t key[16];
    _snwprintf_s(key, 16, _TRUNCATE, L"stype_%d", i);
    tek_slide_show(dlg, key, key);
    ads_action_tile(dlg, key, on_stype);
  }
  flip(dlg, L"stype_%d", g_type);
  for (int i = 0; i < 4; ++i) {
    wchar_t key[16];
    _snwprintf_s(key, 16, _TRUNCATE, L"%d_pos", i);
    ads_set_tile(dlg, key, i == tek_grid_state.corner ? L"1" : L"0");
    ads_action_tile(dlg, key, on_corner);
  }
  ads_mode_tile(dlg, L"base_pt", g_type == 2 ? MODE_ENABLE : MODE_DISABLE);
  ads_action_tile(dlg, L"accept", on_type_accept);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  dclScope.end();
  return status == DLGOK ? 0 : 1;
}

int tek_grid_label_dialog() {
  ads_hdlg dlg = nullptr;
  if (tek_dialog_open(kLabelDialog, g_label_x, g_label_y, &dlg) != 0) return tek_dialog_failed(kLabelDialog);
  TekDclScope dclScope(dlg);
  zv_dcl_label(dlg, 3, 25, tek_host_release_name);
  const GridDialogState& s = tek_grid_state;
  g_block = s.labelBlock;
  g_user_block = s.userBlock;
  for (int i = 1; i <= 6; ++i) {
    wchar_t key[16];
    _snwprintf_s(key, 16, _TRUNCATE, L"stram_%d", i);
    tek_slide_show(dlg, key, key);
    ads_action_tile(dlg, key, on_block_image);
  }
  flip(dlg, L"stram_%d", g_block);
  ads_mode_tile(dlg, L"user_block", g_block == 6 ? MODE_ENABLE : MODE_DISABLE);
  ads_set_tile(dlg, L"blok_naam", shown_name(g_user_block).c_str());
  const wchar_t* keys[] = {L"pos_start", L"pos_einde", L"pos_beide"};
  ads_set_tile(dlg, keys[s.labelPosition >= 0 && s.labelPosition <= 2 ? s.labelPosition : 0], L"1");
  ads_action_tile(dlg, L"pick_blok", on_pick_block);
  ads_action_tile(dlg, L"find_block", on_find_block);
  ads_action_tile(dlg, L"blok_naam", on_block_name);
  ads_action_tile(dlg, L"accept", on_label_accept);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  dclScope.end();
  return status == DLGOK ? 0 : 1;
}
