// qvalaagcfg: the editor of the command layers (DCL dialog qva_cmd_layers).
// The role keys are listed by command group with the layer each gets; a
// changed layer goes into the in-memory copy of the drawing's layer file at
// once, OK writes the file, Cancel reads it again from disk. Another layer
// file can be chosen (a copy of the current one when it does not exist
// yet); that switch takes effect at once and survives Cancel.
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "arx/adsdlg.h"
#include "arx/lispapi.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_drawing_data.h"
#include "core/tek_layer_commands.h"
#include "core/tek_layers.h"
#include "core/tek_pickers.h"
#include "platform/wfmt.h"
#include "win32/files.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_drawvars.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_string.h"
#include "zv_types.h"
#include "zv_values.h"

namespace {

const wchar_t kDialog[] = L"qva_cmd_layers";
const wchar_t kCurrent[] = L"<CURRENT>";
int g_pos_x = -1;  // kept while the module is loaded
int g_pos_y = -1;

std::wstring tile(ads_hdlg dlg, const wchar_t* key) {
  wchar_t buf[TILE_STR_LIMIT + 1] = L"";
  ads_get_tile(dlg, key, buf, TILE_STR_LIMIT + 1);
  return buf;
}

const TekLayerGroup* selected_group(ads_hdlg dlg) {
  long k = wcstol(tile(dlg, L"cmd_list").c_str(), nullptr, 10);
  if (k < 0 || k >= TEK_LAYER_GROUPS) return nullptr;
  return &tek_layer_groups[k];
}

// layer_list for the group selected in cmd_list.
void fill_layers(ads_hdlg dlg) {
  const TekLayerGroup* g = selected_group(dlg);
  if (!g) return;
  ads_start_list(dlg, L"layer_list", LIST_NEW, 0);
  for (int k = 0; k < TEK_GROUP_KEYS && g->keys[k] && g->keys[k][0]; ++k) {
    wchar_t layer[TEK_LAYER_LEN] = L"";
    tek_layer_for_command(layer, g->keys[k]);
    ads_add_list(arv_format(L"%s\t= %s", g->keys[k], layer).c_str());
    if (k == 0) ads_set_tile(dlg, L"cur_layer", layer);
  }
  ads_end_list();
  ads_set_tile(dlg, L"layer_list", L"0");
}

// The selected line of layer_list: its role key (before the tab).
std::wstring selected_key(ads_hdlg dlg) {
  const TekLayerGroup* g = selected_group(dlg);
  long k = wcstol(tile(dlg, L"layer_list").c_str(), nullptr, 10);
  if (!g || k < 0 || k >= TEK_GROUP_KEYS || !g->keys[k]) return L"";
  return g->keys[k];
}

void on_cmd_list(ads_callback_packet* p) { fill_layers(p->dialog); }

void on_layer_list(ads_callback_packet* p) {
  std::wstring key = selected_key(p->dialog);
  if (key.empty()) return;
  wchar_t layer[TEK_LAYER_LEN] = L"";
  tek_layer_for_command(layer, key.c_str());
  ads_set_tile(p->dialog, L"cur_layer", layer);
}

// Takes the layer of cur_layer for the selected key: trimmed, upper-cased
// and checked ("<CURRENT>" allowed).
void apply_layer(ads_hdlg dlg) {
  std::wstring text = tile(dlg, L"cur_layer");
  std::vector<wchar_t> buf(text.begin(), text.end());
  buf.push_back(L'\0');
  zv_trim(buf.data());
  std::wstring layer = buf.data();
  for (wchar_t& c : layer) c = static_cast<wchar_t>(towupper(c));
  if (layer != kCurrent && zv_symbol_name_check(layer.c_str()) != 0) {
    zv_ads_message(ZV_MB_OK, 6, 1, ZV_T_NONE, nullptr, 12, ZV_T_STRING, layer.c_str(), 13, ZV_T_NONE, nullptr, 0);
    ads_mode_tile(dlg, L"cur_layer", MODE_SETFOCUS);
    return;
  }
  ads_set_tile(dlg, L"cur_layer", layer.c_str());
  std::wstring key = selected_key(dlg);
  if (key.empty()) return;
  tek_layer_set_for_command(layer.c_str(), key.c_str());
  std::wstring index = tile(dlg, L"layer_list");
  ads_start_list(dlg, L"layer_list", LIST_CHANGE, static_cast<short>(wcstol(index.c_str(), nullptr, 10)));
  ads_add_list(arv_format(L"%s\t= %s", key.c_str(), layer.c_str()).c_str());
  ads_end_list();
  ads_set_tile(dlg, L"layer_list", index.c_str());
}

void on_cur_layer(ads_callback_packet* p) { apply_layer(p->dialog); }

void on_pick_layer(ads_callback_packet* p) {
  wchar_t buf[TEK_LAYER_LEN];
  tek_copy_cut(buf, TEK_LAYER_LEN, tile(p->dialog, L"cur_layer").c_str());
  if (tek_pick_layer_dialog(buf, TEK_LAYER_LEN, 1) != 0) return;
  tek_dcl_hdlg = p->dialog;
  ads_set_tile(p->dialog, L"cur_layer", buf);
  apply_layer(p->dialog);
  ads_mode_tile(p->dialog, L"pick_layer", MODE_SETFOCUS);
}

// Another layer file: the current one is saved and given up, a file that
// does not exist yet is made as a copy of it, and the drawing opens the
// chosen one. When the copy cannot be made, the user is told and the
// drawing keeps its file.
void on_pick_file(ads_callback_packet* p) {
  QVADefStruct* rec = tek_drawing_data();
  if (!rec) return;
  wchar_t format[256] = L"";
  zv_read_textline(format, 6, 14);
  const ArvFmtArg args[] = {ArvFmtArg::ofWStr(tek_host_release_name)};
  std::wstring title = arv_format_checked(format, args, 1);
  resbuf chosen{};
  if (acedGetFileD(title.c_str(), rec->layerFile, L"LAY", 32, &chosen) != RTNORM) return;
  std::wstring path = chosen.restype == RTSTR && chosen.resval.rstring ? chosen.resval.rstring : L"";
  if (chosen.restype == RTSTR) std::free(chosen.resval.rstring);
  if (path.empty() || !tek_layer_file_path_fits(path.c_str())) return;
  tek_layer_file_save();
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES &&
      !CopyFileW(rec->layerFile, path.c_str(), TRUE)) {
    zv_ads_message(ZV_MB_OK, 6, 121, ZV_T_STRING, path.c_str(), 0, ZV_T_NONE, nullptr, 0, ZV_T_NONE, nullptr, 0);
    return;
  }
  tek_layer_file_release();
  tek_copy_cut(rec->layerFile, ZV_PATH_LEN, path.c_str());
  zv_var_set_short(zv_var_store(), L"QvaCmdLayerFileInitialised", 0, 1);
  tek_layer_file_init();
  ads_set_tile(p->dialog, L"cur_file", rec->layerFile);
  fill_layers(p->dialog);
}

void on_text_cfg(ads_callback_packet* p) {
  tek_text_layer_cfg_dialog();
  tek_dcl_hdlg = p->dialog;
}

void on_accept(ads_callback_packet* p) {
  ads_done_positioned_dialog(p->dialog, DLGOK, &g_pos_x, &g_pos_y);
  tek_layer_file_save();
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

}  // namespace

// Row 134.
int tek_cmd_qvalaagcfg() {
  TekCommandScope scope;
  tek_layer_file_open();
  QVADefStruct* rec = tek_drawing_data();
  std::wstring before = rec ? rec->layerFile : L"";
  ads_hdlg dlg = nullptr;
  int rc = g_pos_x < 0 ? ads_new_dialog(kDialog, tek_dcl_id, NULLCB, &dlg)
                       : ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_pos_x, g_pos_y, &dlg);
  if (rc != RTNORM || !dlg) {
    tek_dialog_failed(kDialog);
    acedRetVoid();
    return 0;
  }
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, 6, tek_host_release_name);
  ads_start_list(dlg, L"cmd_list", LIST_NEW, 0);
  for (const TekLayerGroup& g : tek_layer_groups) ads_add_list(g.name);
  ads_end_list();
  if (tek_cfg_command_level() != 0) ads_mode_tile(dlg, L"laag_edit", MODE_DISABLE);
  ads_set_tile(dlg, L"cmd_list", L"0");
  ads_set_tile(dlg, L"cur_file", before.c_str());
  ads_action_tile(dlg, L"cmd_list", on_cmd_list);
  ads_action_tile(dlg, L"layer_list", on_layer_list);
  ads_action_tile(dlg, L"cur_layer", on_cur_layer);
  ads_action_tile(dlg, L"pick_layer", on_pick_layer);
  ads_action_tile(dlg, L"pick_file", on_pick_file);
  ads_action_tile(dlg, L"text_cfg", on_text_cfg);
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"help", on_help);
  fill_layers(dlg);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  if (status == DLGOK) {
    if (rec && before != rec->layerFile) tek_drawing_data_store();
  } else {
    // The changes of this dialog are dropped: the file as it is on disk.
    const wchar_t* handle = tek_layer_file_open();
    wchar_t h[ZV_INI_HANDLE_LEN] = L"";
    tek_copy_cut(h, ZV_INI_HANDLE_LEN, handle);
    if (h[0]) zv_reinit_ini(h);
  }
  acedRetVoid();
  return 0;
}
