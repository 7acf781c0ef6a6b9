// qvareinitcfg: the dialog qva_reinit_cfg, which re-reads the ticked
// settings files from disk: the shared settings, the user's settings and
// the drawing's layer configuration file. What was changed in memory and
// not yet written is dropped for the files ticked; Cancel reloads nothing.
#include <cstdlib>
#include <cwchar>

#include "arx/adsdlg.h"
#include "arx/lispapi.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_layers.h"
#include "zv_dlghelp.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_types.h"

namespace {

const wchar_t kDialog[] = L"qva_reinit_cfg";

int g_pos_x = -1;  // where the dialog was last closed with OK
int g_pos_y = -1;

bool ticked(ads_hdlg dlg, const wchar_t* key) {
  wchar_t value[TILE_STR_LIMIT + 1] = L"";
  ads_get_tile(dlg, key, value, TILE_STR_LIMIT + 1);
  return wcstol(value, nullptr, 10) != 0;
}

void reread(const wchar_t* handle) {
  wchar_t h[ZV_INI_HANDLE_LEN];
  tek_copy_cut(h, ZV_INI_HANDLE_LEN, handle);
  if (h[0]) zv_reinit_ini(h);
}

void on_accept(ads_callback_packet* p) {
  if (ticked(p->dialog, L"1_toggle")) reread(tek_cfg_general_ini());
  if (ticked(p->dialog, L"2_toggle")) reread(tek_cfg_user_ini());
  if (ticked(p->dialog, L"3_toggle")) reread(tek_layer_file_open());
  ads_done_positioned_dialog(p->dialog, DLGOK, &g_pos_x, &g_pos_y);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

}  // namespace

int tek_reinit_cfg_dialog() {
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_pos_x, g_pos_y, &dlg) != RTNORM ||
      !dlg) {
    return tek_dialog_failed(kDialog);
  }
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, 76, tek_host_release_name);
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  return status == DLGOK ? 0 : -1;
}

// Row 152.
int tek_cmd_qvareinitcfg() {
  TekCommandScope scope;
  tek_reinit_cfg_dialog();
  acedRetVoid();
  return 0;
}
