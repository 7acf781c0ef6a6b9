// qvaisolatie: insulation along a picked path: two polylines at a left and
// a right distance on the layer of role key IsolatieLijn, joined at both
// ends when asked, and between them the insulation zigzag on the layer of
// IsolatieArcering. The dialog qva_isolatie always opens first; the layers
// chosen there are stored in the drawing's layer configuration, the
// distances kept for the module's run (never written back).
#include <cstdlib>
#include <cwchar>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "arx/adsdlg.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_layers.h"
#include "core/tek_line_geometry.h"
#include "tools/lines/tek_line_tools.h"
#include "tools/lines/tek_lines.h"
#include "tools/lines/tek_offset_path.h"
#include "zv_dlghelp.h"
#include "zv_getvalue.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_values.h"

namespace {

const wchar_t kDialog[] = L"qva_isolatie";

struct InsulationSettings {
  double left = 200.0;
  double right = 200.0;
  double closedEnds = 1.0;  // > 0: join the polylines at both ends
  bool read = false;        // the settings file was read
  int posX = -1, posY = -1;
};

InsulationSettings g_settings;

void on_pick_layer(ads_callback_packet* p) { tek_dialog_pick_layer(p, nullptr, 0); }

void on_help(ads_callback_packet*) { tek_dialog_help(); }

void on_accept(ads_callback_packet* p) {
  double left = 0, right = 0;
  if (!tek_dialog_distances(p->dialog, &left, &right)) return;
  wchar_t layers[2][TEK_LAYER_LEN] = {L"", L""};
  const wchar_t* tiles[2] = {L"lijnen", L"arcering"};
  for (int i = 0; i < 2; ++i) {
    ads_get_tile(p->dialog, tiles[i], layers[i], TEK_LAYER_LEN);
    if (wcscasecmp(layers[i], L"<CURRENT>") != 0 && zv_symbol_name_check(layers[i]) != 0) {
      zv_ads_message(ZV_MB_OK, 36, 1, ZV_T_NONE, nullptr, 31, ZV_T_NONE, nullptr, 0, ZV_T_NONE, nullptr, 0);
      ads_mode_tile(p->dialog, tiles[i], MODE_SETFOCUS);
      return;
    }
  }
  wchar_t ends[8] = L"";
  ads_get_tile(p->dialog, L"vul_einden", ends, 8);
  InsulationSettings& s = g_settings;
  s.left = left;
  s.right = right;
  s.closedEnds = wcstod(ends, nullptr) > 0 ? 1.0 : 0.0;
  tek_layer_set_for_command(layers[0], L"IsolatieLijn");
  tek_layer_set_for_command(layers[1], L"IsolatieArcering");
  ads_done_positioned_dialog(p->dialog, DLGOK, &s.posX, &s.posY);
}

// qva_isolatie: 0 after OK, 1 cancelled, -32000 not opened.
int insulation_dialog() {
  InsulationSettings& s = g_settings;
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, s.posX, s.posY, &dlg) != RTNORM || !dlg)
    return tek_dialog_failed(kDialog);
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, 56, tek_host_release_name);
  wchar_t layer[TEK_LAYER_LEN];
  tek_layer_for_command(layer, L"IsolatieLijn");
  ads_set_tile(dlg, L"lijnen", layer);
  tek_layer_for_command(layer, L"IsolatieArcering");
  ads_set_tile(dlg, L"arcering", layer);
  tek_tile_set_length(dlg, L"dist_l", s.left);
  tek_tile_set_length(dlg, L"dist_r", s.right);
  ads_set_tile(dlg, L"vul_einden", s.closedEnds > 0 ? L"1" : L"0");
  if (tek_cfg_command_level() != 0) ads_mode_tile(dlg, L"laag_edit", MODE_DISABLE);
  ads_action_tile(dlg, L"pick_lijnen", on_pick_layer);
  ads_action_tile(dlg, L"pick_arcering", on_pick_layer);
  ads_action_tile(dlg, L"help", on_help);
  ads_action_tile(dlg, L"accept", on_accept);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  return status == DLGOK ? 0 : 1;
}

}  // namespace

int tek_cmd_qvaisolatie() {
  TekCommandScope scope;
  InsulationSettings& s = g_settings;
  if (!s.read) {
    zv_get_ini(tek_cfg_user_ini(), L"Lijnen", L"IsolatieMaatLinks", ZV_T_REAL, &s.left);
    zv_get_ini(tek_cfg_user_ini(), L"Lijnen", L"IsolatieMaatRechts", ZV_T_REAL, &s.right);
    s.read = true;
  }
  if (insulation_dialog() == 0) {
    wchar_t layer[TEK_LAYER_LEN], zigzag[TEK_LAYER_LEN];
    tek_layer_for_command(layer, L"IsolatieLijn");
    tek_layer_for_command(zigzag, L"IsolatieArcering");
    TekOffsetPath path;
    double left = s.left, right = s.right;
    if (tek_offset_path_input(path, &left, &right, layer, TekPathKind::Insulation) == 0) {
      Point3 *lrow = nullptr, *rrow = nullptr;
      int32_t m = 0;
      tek_band_figure(path, left, right, layer, false, s.closedEnds > 0, nullptr, &lrow, &rrow, &m);
      if (lrow && rrow && m >= 2) tek_insulation_zigzag_points(lrow, rrow, m, zigzag);
      free(lrow);
      free(rrow);
    }
  }
  acedRetVoid();
  return 0;
}

void tek_insulation_forget() { g_settings = InsulationSettings{}; }
