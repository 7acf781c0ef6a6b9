// qvasondin: inserts a sounding block with the kind and number of the
// sounding in its two attributes (tags 23/51 and 23/52), on the layer of
// the role SonderingBlock, after the dialog qva_insert_sond.
//
// The dialog's entries stay for the next call until the module is
// unloaded; they are never stored.
#include <cwchar>

#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "foundations/tek_piles.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_msgbox.h"
#include "zv_string.h"
#include "zv_types.h"

namespace {

const wchar_t kDialog[] = L"qva_insert_sond";

struct SoundingSettings {
  wchar_t block[TEK_PILE_NAME_LEN] = L"";  // the sounding block
  wchar_t number[11] = L"1";               // 10 characters
  wchar_t kind[16] = L"";                  // 15 characters
  int x = -1, y = -1;                      // where the dialog was closed with OK
};
SoundingSettings g_sounding;

void on_help(ads_callback_packet*) { tek_dialog_help(); }

void on_pick(ads_callback_packet* p) {
  wchar_t name[TEK_PILE_NAME_LEN] = L"";
  if (tek_pick_block_dialog(L"ZVSOND", 20, name, 21) != 0) return;
  tek_copy_cut(g_sounding.block, TEK_PILE_NAME_LEN, name);
  ads_set_tile(p->dialog, L"sond_naam", name);
}

void on_accept(ads_callback_packet* p) {
  wchar_t name[31] = L"";
  ads_get_tile(p->dialog, L"sond_naam", name, 31);
  zv_trim(name);
  const bool empty = name[0] == L'\0';
  if (empty || !tek_pile_block_file_exists(name)) {
    zv_ads_message(ZV_MB_OK, TEK_PILE_MSG, 1, ZV_T_NONE, nullptr, empty ? 55 : 30,
                   empty ? ZV_T_NONE : ZV_T_STRING, empty ? nullptr : name, 34, ZV_T_NONE, nullptr,
                   0);
    ads_mode_tile(p->dialog, L"sond_naam", MODE_SETFOCUS);
    return;
  }
  tek_copy_cut(g_sounding.block, TEK_PILE_NAME_LEN, name);
  ads_get_tile(p->dialog, L"soort_sond", g_sounding.kind, 16);
  ads_get_tile(p->dialog, L"sond_nr", g_sounding.number, 11);
  ads_done_positioned_dialog(p->dialog, DLGOK, &g_sounding.x, &g_sounding.y);
}

// The dialog on the module's settings: 0 after OK, 1 otherwise, -32000
// when it cannot be opened.
int sounding_dialog() {
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_sounding.x, g_sounding.y, &dlg) !=
          RTNORM ||
      !dlg)
    return tek_dialog_failed(kDialog);
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, 42, tek_host_release_name);
  ads_set_tile(dlg, L"sond_naam", g_sounding.block);
  ads_set_tile(dlg, L"soort_sond", g_sounding.kind);
  ads_set_tile(dlg, L"sond_nr", g_sounding.number);
  ads_action_tile(dlg, L"pick_sond", on_pick);
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  return status == DLGOK ? 0 : 1;
}

// An attribute tag from the catalogue, cut at its first blank.
void tag_of(int number, ZvAttTag tag) {
  zv_get_message(tag, ZV_ATT_TAG_LEN, TEK_PILE_MSG, number, ZV_T_NONE, nullptr);
  zv_cut_at_blank(tag);
}

}  // namespace

void tek_sounding_settings_forget() { g_sounding = SoundingSettings{}; }

// Row 115.
int tek_cmd_qvasondin() {
  TekCommandScope scope;
  if (!g_sounding.block[0]) tek_copy_cut(g_sounding.block, TEK_PILE_NAME_LEN, tek_cfg_default_sounding());
  EntityName sounding;
  if (sounding_dialog() == 0 &&
      tek_symbol_block_insert(g_sounding.block, 50, L"SonderingBlock", &sounding) == 0) {
    ZvAttTag tags[2];
    ZvAttValue values[2];
    tag_of(51, tags[0]);
    tag_of(52, tags[1]);
    tek_copy_cut(values[0], ZV_ATT_VALUE_LEN, g_sounding.kind);
    tek_copy_cut(values[1], ZV_ATT_VALUE_LEN, g_sounding.number);
    zv_insert_write_attributes(sounding, 2, tags, values);
  }
  acedRetVoid();
  return 0;
}
