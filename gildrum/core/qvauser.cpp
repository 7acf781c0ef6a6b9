// qvauser: the user list of a network installation in the DCL dialog
// qva_user. The dialog edits a working copy of [Users] of the shared
// settings ([Temp User Rubriek]); OK copies it back, Cancel leaves [Users]
// as it was. Names are kept upper-cased and at most 10 characters long,
// exactly as the level lookup (tek_cfg_user_level) finds them.
#include <cstdint>
#include <cwchar>
#include <cwctype>

#include "arx/adsdlg.h"
#include "arx/lispapi.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "zv_dcllist.h"
#include "zv_dlghelp.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_types.h"

namespace {

const wchar_t kTemp[] = L"Temp User Rubriek";
const wchar_t kDialog[] = L"qva_user";

int g_pos_x = -1;  // where the dialog was last closed with OK in this run
int g_pos_y = -1;

// "NAME\tLEVEL" as the list shows a user.
void user_line(wchar_t* line, size_t size, const wchar_t* name, int level) {
  _snwprintf_s(line, size, _TRUNCATE, L"%s\t%d", name, level);
}

// The name of the user_naam tile: upper-cased and cut to the level
// lookup's 10 characters.
void tile_name(ads_hdlg dlg, wchar_t* name) {
  wchar_t text[TILE_STR_LIMIT + 1] = L"";
  ads_get_tile(dlg, L"user_naam", text, TILE_STR_LIMIT + 1);
  size_t n = wcslen(text);
  if (n > TEK_USER_NAME_LEN - 1) n = TEK_USER_NAME_LEN - 1;
  for (size_t i = 0; i < n; ++i) name[i] = static_cast<wchar_t>(towupper(text[i]));
  name[n] = L'\0';
}

// The level of name in the working copy; -1 when not listed.
int temp_level(const wchar_t* name) {
  int32_t level = -1;
  if (zv_ini_use_default(tek_cfg_general_ini(), kTemp, name, -1) != 0) return -1;
  zv_get_ini(tek_cfg_general_ini(), kTemp, name, ZV_T_SHORT, &level);
  return level;
}

// Refills user_list from the working copy and selects name's line (when
// listed), showing name and level in the other tiles.
void show_user(ads_hdlg dlg, const wchar_t* name) {
  zv_list_from_ini(dlg, L"user_list", tek_cfg_general_ini(), kTemp, ZvIniListMode::NameValue,
                   L"%s\t%s");
  ads_set_tile(dlg, L"user_naam", name);
  int level = temp_level(name);
  if (level < 0) return;
  wchar_t line[64];
  user_line(line, 64, name, level);
  zv_list_select_value(dlg, L"user_list", line);
  wchar_t index[8];
  _snwprintf_s(index, 8, _TRUNCATE, L"%d", level < 0 ? 0 : (level > 5 ? 5 : level));
  ads_set_tile(dlg, L"user_level", index);
}

void on_list(ads_callback_packet* p) {
  wchar_t line[ZV_DCLLIST_TEXT_LEN] = L"";
  if (zv_list_get_selected(p->dialog, L"user_list", line) != 0) return;
  wchar_t* tab = wcschr(line, L'\t');
  if (tab) *tab = L'\0';
  show_user(p->dialog, line);
}

void on_name(ads_callback_packet* p) {
  wchar_t name[TEK_USER_NAME_LEN];
  tile_name(p->dialog, name);
  if (!name[0]) return;
  if (temp_level(name) < 0) {
    int32_t level = 0;
    zv_set_ini(tek_cfg_general_ini(), kTemp, name, ZV_T_SHORT, &level);
  }
  show_user(p->dialog, name);
}

void on_level(ads_callback_packet* p) {
  wchar_t name[TEK_USER_NAME_LEN];
  tile_name(p->dialog, name);
  if (!name[0]) return;
  int32_t level = p->value ? _wtoi(p->value) : 0;
  zv_set_ini(tek_cfg_general_ini(), kTemp, name, ZV_T_SHORT, &level);
  show_user(p->dialog, name);
}

void on_delete(ads_callback_packet* p) {
  wchar_t name[TEK_USER_NAME_LEN];
  tile_name(p->dialog, name);
  if (!name[0] || temp_level(name) < 0) return;
  if (zv_ads_message(ZV_MB_YESNO, 8, 80, ZV_T_NONE, nullptr, 97, ZV_T_STRING, name, 98, ZV_T_NONE,
                     nullptr, 0) != RTNORM)
    return;
  int index = zv_tile_get_index(p->dialog, L"user_list");
  zv_del_ini(tek_cfg_general_ini(), kTemp, name);
  zv_list_from_ini(p->dialog, L"user_list", tek_cfg_general_ini(), kTemp, ZvIniListMode::NameValue,
                   L"%s\t%s");
  // The line now at the same place (or the new last one) becomes current.
  wchar_t line[ZV_DCLLIST_TEXT_LEN] = L"";
  if (index > 0 && zv_list_get_item(p->dialog, L"user_list", index, line) != 0) --index;
  if (index < 0 || zv_list_get_item(p->dialog, L"user_list", index, line) != 0) {
    ads_set_tile(p->dialog, L"user_naam", L"");
    return;
  }
  wchar_t* tab = wcschr(line, L'\t');
  if (tab) *tab = L'\0';
  show_user(p->dialog, line);
}

void on_accept(ads_callback_packet* p) {
  const wchar_t* ini = tek_cfg_general_ini();
  zv_del_ini_rubriek(ini, L"Users");
  zv_copy_ini_rubriek(ini, kTemp, L"Users");
  ads_done_positioned_dialog(p->dialog, DLGOK, &g_pos_x, &g_pos_y);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

}  // namespace

// Row 93. Outside a network installation there is nothing to administer:
// messages 8/43, 8/95 and 8/96 say so. A dialog that cannot open is
// reported with 2/1 and 2/2 (the dialog's name).
int tek_cmd_qvauser() {
  TekCommandScope scope;
  const wchar_t* ini = tek_cfg_general_ini();
  if (tek_cfg_get_flag(ini, L"Algemeen", L"NetwerkInstallatie", 0) == 0) {
    zv_ads_message(ZV_MB_OK, 8, 43, ZV_T_NONE, nullptr, 95, ZV_T_NONE, nullptr, 96, ZV_T_NONE,
                   nullptr, 0);
    acedRetVoid();
    return 0;
  }
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_pos_x, g_pos_y, &dlg) != RTNORM ||
      !dlg) {
    tek_dialog_failed(kDialog);
    acedRetVoid();
    return -32000;
  }
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, 14, tek_host_release_name);

  // The current user first gets his level (an unlisted user is added with
  // the guest level), so he is in the working copy too.
  int ownLevel = tek_cfg_user_level();
  zv_del_ini_rubriek(ini, kTemp);
  zv_copy_ini_rubriek(ini, L"Users", kTemp);

  ads_start_list(dlg, L"user_level", LIST_NEW, 0);
  for (const wchar_t* l : {L"0", L"1", L"2", L"3", L"4", L"5"}) ads_add_list(l);
  ads_end_list();

  wchar_t fallback[ZV_NAME_LEN] = L"";
  zv_get_message_str(dlg, 8, 9, nullptr, fallback);
  wchar_t name[TEK_USER_NAME_LEN];
  tek_cfg_level_user_name(name, fallback);
  for (wchar_t* c = name; *c; ++c) *c = static_cast<wchar_t>(towupper(*c));
  show_user(dlg, name);
  if (temp_level(name) < 0) {
    wchar_t index[8];
    _snwprintf_s(index, 8, _TRUNCATE, L"%d", ownLevel);
    ads_set_tile(dlg, L"user_level", index);
  }
  if (tek_cfg_command_level() != 0) {
    ads_mode_tile(dlg, L"user_level", MODE_DISABLE);
    ads_mode_tile(dlg, L"user_naam", MODE_DISABLE);
    ads_mode_tile(dlg, L"del_user", MODE_DISABLE);
  }
  ads_action_tile(dlg, L"user_list", on_list);
  ads_action_tile(dlg, L"user_naam", on_name);
  ads_action_tile(dlg, L"user_level", on_level);
  ads_action_tile(dlg, L"del_user", on_delete);
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"help", on_help);

  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  zv_list_free_dialog(dlg);
  zv_del_ini_rubriek(ini, kTemp);
  acedRetVoid();
  return 0;
}
