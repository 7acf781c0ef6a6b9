// qvaconfig: the user's door to the module's settings. A small DCL dialog
// (qva_edit_cfg, or qva_edit_cfg_super for users of level 4 and 5 of a
// network installation) whose buttons open the toolkit's settings editor on
// the shared or the user settings file and save both files. On OK the
// folders BlokDir, SupDir and UserDir that changed are stored with a final
// "\" and published to LISP as #BLK, #SUP and #USERF.
#include <cwchar>
#include <string>

#include "arx/adsdlg.h"
#include "arx/lispapi.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_lisp.h"
#include "platform/wfmt.h"
#include "zv_appman.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_ini.h"
#include "zv_inieditor.h"
#include "zv_types.h"
#include "zv_values.h"

namespace {

int g_pos_x = -1;  // where the dialog was last closed with OK in this run
int g_pos_y = -1;

// The folder settings that OK takes over, with their LISP variables.
struct Folder {
  const wchar_t* item;
  const wchar_t* symbol;
  std::wstring snapshot;
};
Folder g_folders[] = {
    {L"BlokDir", L"#BLK", L""},
    {L"SupDir", L"#SUP", L""},
    {L"UserDir", L"#USERF", L""},
};

// An item of [Algemeen] of the user file, read whole.
std::wstring user_folder(const wchar_t* item) {
  std::wstring v;
  tek_ini_text(tek_cfg_user_ini(), L"Algemeen", item, v);
  return v;
}

// Message 2/n formatted with the host release: the editor's caption.
std::wstring caption(int number) {
  wchar_t format[256] = L"";
  zv_read_textline(format, 2, number);
  const ArvFmtArg args[] = {ArvFmtArg::ofWStr(tek_host_release_name)};
  return arv_format_checked(format, args, 1);
}

int user_language() {
  int32_t language = 0;
  if (zv_get_ini(tek_cfg_user_ini(), L"Voorkeur", L"Taal", ZV_T_SHORT, &language) != 0) language = 0;
  return language;
}

void on_general(ads_callback_packet* p) {
  zv_edit_ini(tek_cfg_general_ini(), TEK_CFG_SHARED_SCHEMA, TEK_CFG_SCHEMA_LINES, 0, caption(8).c_str());
  ads_mode_tile(p->dialog, L"accept", MODE_SETFOCUS);
}

void on_user(ads_callback_packet* p) {
  int before = user_language();
  zv_edit_ini(tek_cfg_user_ini(), TEK_CFG_USER_SCHEMA, TEK_CFG_SCHEMA_LINES, 0, caption(9).c_str());
  int after = user_language();
  if (after != before && tek_app) zv_app_set_language(tek_app, after);
  ads_mode_tile(p->dialog, L"accept", MODE_SETFOCUS);
}

void on_save(ads_callback_packet* p) {
  zv_write_ini(tek_cfg_user_ini(), 1);
  zv_write_ini(tek_cfg_general_ini(), 1);
  ads_mode_tile(p->dialog, L"accept", MODE_SETFOCUS);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

void on_accept(ads_callback_packet* p) { ads_done_positioned_dialog(p->dialog, DLGOK, &g_pos_x, &g_pos_y); }

// The folders that changed since the dialog opened: stored with a final
// "\" and published.
void take_over_folders() {
  for (Folder& f : g_folders) {
    std::wstring now = user_folder(f.item);
    if (wcscasecmp(now.c_str(), f.snapshot.c_str()) == 0) continue;
    if (now.empty() || (now.back() != L'\\' && now.back() != L'/')) {
      now += L'\\';
      zv_set_ini(tek_cfg_user_ini(), L"Algemeen", f.item, ZV_T_STRING, now.c_str());
    }
    zv_lisp_put_sym(f.symbol, ZV_T_STRING, now.c_str());
  }
}

}  // namespace

// Row 150.
int tek_cmd_qvaconfig() {
  TekCommandScope scope;
  int level = tek_cfg_user_level();
  const wchar_t* name =
      tek_cfg_network_install() == 1 && (level == 4 || level == 5) ? L"qva_edit_cfg_super" : L"qva_edit_cfg";
  ads_hdlg dlg = nullptr;
  int rc = g_pos_x < 0 ? ads_new_dialog(name, tek_dcl_id, NULLCB, &dlg)
                       : ads_new_positioned_dialog(name, tek_dcl_id, NULLCB, g_pos_x, g_pos_y, &dlg);
  if (rc != RTNORM || !dlg) {
    tek_dialog_failed(name);
    acedRetVoid();
    return -32000;
  }
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, 61, tek_host_release_name);
  if (tek_cfg_command_level() > 0) ads_mode_tile(dlg, L"algemeen", MODE_DISABLE);
  for (Folder& f : g_folders) f.snapshot = user_folder(f.item);
  ads_action_tile(dlg, L"algemeen", on_general);
  ads_action_tile(dlg, L"user", on_user);
  ads_action_tile(dlg, L"save", on_save);
  ads_action_tile(dlg, L"help", on_help);
  ads_action_tile(dlg, L"accept", on_accept);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  if (status == DLGOK) take_over_folders();
  acedRetVoid();
  return 0;
}
