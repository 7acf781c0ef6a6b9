// The dialog qva_genereer_detail of qvagendet: the drawing's scale and the
// detail's scale, from the lists of [Schalen] or typed, and whether the
// source objects are erased and dimensions left out. See
// tek_dimension_cmds.h.
#include <cstdlib>
#include <cwchar>

#include "annotation/dimensions/tek_dimension_cmds.h"
#include "core/tek_dialogs.h"
#include "arx/adsdlg.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "platform/wfmt.h"
#include "zv_dcllist.h"
#include "zv_dlghelp.h"
#include "zv_getvalue.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_values.h"

namespace {

const wchar_t kDialog[] = L"qva_genereer_detail";

// Both start at -1, are passed to the dialog open and are only updated on OK, so the dialog
// reopens where it was last accepted.
int g_x = -1;  // where the dialog was last closed with OK
int g_y = -1;
// Set on entry to tek_detail_dialog and reset to null after it, so callbacks write the caller's
// pair only while the dialog runs.
double* g_scales = nullptr;  // the caller's pair while the dialog runs

void on_help(ads_callback_packet*) { tek_dialog_help(); }

// "old_..." or "new_...": the prefix of the tile's key.
bool is_old(ads_callback_packet* p) {
  wchar_t key[32] = L"";
  ads_get_attr_string(p->tile, L"key", key, 32);
  // Keys starting with "old" belong to the drawing's scale; every other key is treated as the
  // detail's.
  return wcsncmp(key, L"old", 3) == 0;
}

void show_scale(ads_hdlg dlg, const wchar_t* key, double v) {
  wchar_t text[32];
  // Scales are shown without decimals, e.g. 50.0 as "50".
  _snwprintf_s(text, 32, _TRUNCATE, L"%.0lf", v);
  ads_set_tile(dlg, key, text);
}

// Reads a scale edit box: above 0, else the message and the focus back.
bool read_scale(ads_hdlg dlg, const wchar_t* key, double* out) {
  double v = 0;
  // Only a positive number is accepted; on failure the stored value stays and the box gets the
  // focus back.
  if (zv_tile_get_checked(dlg, key, ZV_T_REAL, ZV_RULE_POSITIVE, &v) == 0) {
    *out = v;
    return true;
  }
  zv_ads_message(ZV_MB_OK, 18, 1, ZV_T_NONE, nullptr, 63, ZV_T_NONE, nullptr, 64, ZV_T_NONE, nullptr, 0);
  ads_mode_tile(dlg, key, MODE_SETFOCUS);
  return false;
}

void on_list(ads_callback_packet* p) {
  bool old = is_old(p);
  double v = 0;
  // Choosing a list entry copies its value into the matching edit box.
  if (zv_list_get_selected(p->dialog, old ? L"old_list" : L"new_list", &v) == 0)
    show_scale(p->dialog, old ? L"old_scale" : L"new_scale", v);
}

void on_scale(ads_callback_packet* p) {
  bool old = is_old(p);
  double v = 0;
  // A valid typed value selects the matching list entry.
  if (read_scale(p->dialog, old ? L"old_scale" : L"new_scale", &v))
    zv_list_select_value(p->dialog, old ? L"old_list" : L"new_list", &v);
}

void on_accept(ads_callback_packet* p) {
  double old = 0, now = 0;
  // Both boxes must be valid; if not, the dialog stays open and the caller's pair is left
  // unchanged.
  if (!read_scale(p->dialog, L"old_scale", &old) || !read_scale(p->dialog, L"new_scale", &now)) return;
  g_scales[0] = old;
  g_scales[1] = now;
  // The two check boxes are saved to the user ini, and only on OK.
  for (const wchar_t* key : {L"del_old", L"del_dim"}) {
    wchar_t value[4] = L"0";
    ads_get_tile(p->dialog, key, value, 4);
    int32_t flag = value[0] == L'1' ? 1 : 0;
    zv_set_ini(tek_cfg_user_ini(), L"Tekenhulp",
               wcscmp(key, L"del_old") == 0 ? L"GenDetailVerwijderOrigineel" : L"GenDetailVerwijderMaatvoering",
               ZV_T_SHORT, &flag);
  }
  ads_done_positioned_dialog(p->dialog, DLGOK, &g_x, &g_y);
}

}  // namespace

int tek_detail_dialog(double scales[2]) {
  ads_hdlg dlg = nullptr;
  if (tek_dialog_open(kDialog, g_x, g_y, &dlg) != 0) return tek_dialog_failed(kDialog);
  // The open dialog handle is also stored in tek_dcl_hdlg.
  tek_dcl_hdlg = dlg;
  g_scales = scales;
  zv_dcl_label(dlg, 3, 15, tek_host_release_name);
  double* values = nullptr;
  int count = 0;
  // values is released with free once both lists have been filled.
  tek_cfg_scales_list(&values, &count);
  const wchar_t* lists[2] = {L"old_list", L"new_list"};
  const wchar_t* boxes[2] = {L"old_scale", L"new_scale"};
  for (int k = 0; k < 2; ++k) {
    zv_list_create(dlg, lists[k], ZV_T_REAL, L"1:%.0lf", 1);
    for (int i = 0; i < count; ++i) zv_list_add(&values[i]);
    zv_list_show();
    // Each list and box starts at the caller's scale.
    zv_list_select_value(dlg, lists[k], &scales[k]);
    show_scale(dlg, boxes[k], scales[k]);
    ads_action_tile(dlg, lists[k], on_list);
    ads_action_tile(dlg, boxes[k], on_scale);
  }
  free(values);
  const wchar_t* user = tek_cfg_user_ini();
  // Without an ini entry, erasing the sources starts off and leaving out dimensions starts on.
  ads_set_tile(dlg, L"del_old",
               tek_cfg_get_flag(user, L"Tekenhulp", L"GenDetailVerwijderOrigineel", 0) ? L"1" : L"0");
  ads_set_tile(dlg, L"del_dim",
               tek_cfg_get_flag(user, L"Tekenhulp", L"GenDetailVerwijderMaatvoering", 1) ? L"1" : L"0");
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"help", on_help);
  // Starts as DLGCANCEL, so anything other than OK returns 1.
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  zv_list_free_dialog(dlg);
  g_scales = nullptr;
  // Returns 0 on OK, when scales holds the accepted pair, and 1 otherwise.
  return status == DLGOK ? 0 : 1;
}
