// Reinforcement annotation: the dialog qva_wapening, the bar with its texts
// and flag, the flag teeth and the layer picker tiles. See
// tek_reinforcement.h.
#include "foundations/symbols/tek_reinforcement.h"

#include <cmath>
#include <cwchar>

#include "arx/acedads.h"
#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_pickers.h"
#include "foundations/symbols/tek_symbols.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_progress.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_text.h"
#include "zv_values.h"

namespace {

const wchar_t kDialog[] = L"qva_wapening";
int g_x = -1, g_y = -1;
// Points at the caller's record only while tek_reinforcement_dialog runs, so on_accept can write
// into it.
ReinforcementRecord* g_record = nullptr;  // the running dialog's record

void refuse(ads_hdlg dlg, const wchar_t* key, int n3) { tek_reinforcement_refuse(dlg, key, n3); }

// Checks count, diameter, length and layer number in that order; on the first failure the record
// is left unchanged and the dialog stays open.
void on_accept(ads_callback_packet* cb) {
  ads_hdlg dlg = cb->dialog;
  int32_t number = 0, diameter = 0, layerNr = 0;
  double length = 0;
  if (zv_tile_get_checked(dlg, L"aantal", ZV_T_LONG, ZV_RULE_POSITIVE, &number) != 0)
    return refuse(dlg, L"aantal", 26);
  if (zv_tile_get_checked(dlg, L"diameter", ZV_T_LONG, ZV_RULE_POSITIVE, &diameter) != 0)
    return refuse(dlg, L"diameter", 26);
  if (zv_tile_get_checked(dlg, L"lengte", ZV_T_REAL, ZV_RULE_POSITIVE, &length) != 0)
    return refuse(dlg, L"lengte", 18);
  if (zv_tile_get_checked(dlg, L"laag_nr", ZV_T_LONG, ZV_RULE_POSITIVE, &layerNr) != 0)
    return refuse(dlg, L"laag_nr", 26);
  ReinforcementRecord& r = *g_record;
  r.number = number;
  r.diameter = diameter;
  r.layerNr = layerNr;
  r.length = length;
  int32_t on = 0;
  zv_tile_get_int(dlg, L"boven", &on);
  r.position = on ? TEK_POS_TOP : TEK_POS_BOTTOM;
  // Alignment: left when "links" is set, else middle when "midden" is set, else right.
  zv_tile_get_int(dlg, L"links", &on);
  if (on) {
    r.alignment = TEK_ALIGN_LEFT;
  } else {
    zv_tile_get_int(dlg, L"midden", &on);
    r.alignment = on ? TEK_ALIGN_MIDDLE : TEK_ALIGN_RIGHT;
  }
  tek_layer_tiles_get(dlg, r.layer);
  ads_done_positioned_dialog(dlg, DLGOK, &g_x, &g_y);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

}  // namespace

// Shows message 25/1 with 25/17 and the given third text, then focuses the offending tile.
void tek_reinforcement_refuse(ads_hdlg dlg, const wchar_t* key, int n3) {
  zv_ads_message(ZV_MB_OK, TEK_SYMBOL_MSG, 1, ZV_T_NONE, nullptr, 17, ZV_T_NONE, nullptr, n3, ZV_T_NONE,
                 nullptr, 0);
  ads_mode_tile(dlg, key, MODE_SETFOCUS);
}

// Fills "0_cur_layer" to "2_cur_layer" and binds each "k_pick_layer" button to the shared picker
// action.
void tek_layer_tiles_set(ads_hdlg dlg, const wchar_t layers[3][TEK_LAYER_LEN]) {
  for (int k = 0; k < 3; ++k) {
    wchar_t key[16];
    swprintf(key, 16, L"%d_cur_layer", k);
    ads_set_tile(dlg, key, layers[k]);
    swprintf(key, 16, L"%d_pick_layer", k);
    ads_action_tile(dlg, key, tek_pick_layer_tile);
  }
  if (tek_cfg_command_level() == 1) ads_mode_tile(dlg, L"lagen", MODE_DISABLE);
}

void tek_layer_tiles_get(ads_hdlg dlg, wchar_t layers[3][TEK_LAYER_LEN]) {
  for (int k = 0; k < 3; ++k) {
    wchar_t key[16];
    swprintf(key, 16, L"%d_cur_layer", k);
    ads_get_tile(dlg, key, layers[k], TEK_LAYER_LEN);
  }
}

// The default passes through the read; the value it holds afterwards is returned.
double tek_concrete_setting(const wchar_t* item, double def) {
  zv_get_ini(tek_cfg_general_ini(), L"Beton", item, ZV_T_REAL, &def);
  return def;
}

// Only the first call fills the slots; later calls return at once, so a user's dialog choices stay
// for the module's run.
void tek_reinforcement_layers(wchar_t layers[3][TEK_LAYER_LEN], bool* done) {
  if (*done) return;
  const wchar_t* const keys[3] = {L"WapStaafWap", L"WapStaafTekst", L"WapStaafLijn"};
  for (int k = 0; k < 3; ++k) tek_layer_for_command(layers[k], TEK_LAYER_LEN, keys[k]);
  *done = true;
}

// Example: key "1_pick_layer" is cut at its first underscore to "1", giving the tile
// "1_cur_layer"; its layer seeds the picker, and the tile changes only when the picker returns 0.
void tek_pick_layer_tile(ads_callback_packet* cb) {
  wchar_t key[16] = L"";
  ads_get_attr_string(cb->tile, L"key", key, 16);
  if (wchar_t* u = wcschr(key, L'_')) *u = L'\0';
  wchar_t tile[32];
  swprintf(tile, 32, L"%ls_cur_layer", key);
  wchar_t layer[TEK_LAYER_LEN] = L"";
  ads_get_tile(cb->dialog, tile, layer, TEK_LAYER_LEN);
  if (tek_pick_layer_dialog(layer, TEK_LAYER_LEN, 1) == 0) ads_set_tile(cb->dialog, tile, layer);
}

// Zero count, diameter or length leaves its tile empty; an unknown alignment sets no alignment
// button.
int tek_reinforcement_dialog(ReinforcementRecord* record, int label) {
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_x, g_y, &dlg) != RTNORM || !dlg)
    return tek_dialog_failed(kDialog);
  TekDclScope dclScope(dlg);
  g_record = record;
  zv_dcl_label(dlg, 3, label, tek_host_release_name);
  if (record->number) zv_tile_set_int(dlg, L"aantal", L"%d", record->number);
  if (record->diameter) zv_tile_set_int(dlg, L"diameter", L"%d", record->diameter);
  if (record->length != 0) zv_tile_set_real(dlg, L"lengte", L"%.0lf", record->length);
  ads_set_tile(dlg, record->position == TEK_POS_TOP ? L"boven" : L"onder", L"1");
  zv_tile_set_int(dlg, L"laag_nr", L"%d", record->layerNr);
  const wchar_t* align = record->alignment == TEK_ALIGN_LEFT     ? L"links"
                         : record->alignment == TEK_ALIGN_MIDDLE ? L"midden"
                         : record->alignment == TEK_ALIGN_RIGHT  ? L"rechts"
                                                                 : nullptr;
  if (align) ads_set_tile(dlg, align, L"1");
  tek_layer_tiles_set(dlg, record->layer);
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  dclScope.end();
  // Cleared once the dialog ends, so a stale record is never written.
  g_record = nullptr;
  return status == DLGOK ? 0 : 1;
}

// Each tooth is a filled triangle: s at the first angle, then s at the second back to the line;
// with the default 45° the next tooth starts about 1.414 s further along. A count of 0 draws
// nothing.
int tek_reinforcement_flag_teeth(const Point3& start, double direction, int32_t count, int32_t position,
                                 const wchar_t* layer) {
  const double phi = tek_concrete_setting(L"WapVlagHoek", 45.0) * M_PI / 180;
  const double s = tek_concrete_setting(L"WapVlagZijde", 1.0) * tek_symbol_scale();
  const double first = position == TEK_POS_BOTTOM ? direction + phi : direction - phi;
  const double second = position == TEK_POS_BOTTOM ? direction - phi : direction + phi;
  Point3 a = start;
  for (int32_t k = 0; k < count; ++k) {
    Point3 t[3] = {a, {}, {}};
    zv_polar(t[0], first, s, t[1]);
    zv_polar(t[1], second, s, t[2]);
    zv_entmake_solid(t, 3, layer, nullptr, ZV_SPACE_CURRENT_UCS);
    a = t[2];
  }
  return 0;
}

int tek_reinforcement_flag(const ReinforcementRecord& r, Point3 bar[2]) {
  const std::wstring p27 = tek_symbol_text(TEK_SYMBOL_MSG, 27), p28 = tek_symbol_text(TEK_SYMBOL_MSG, 28),
                     p29 = tek_symbol_text(TEK_SYMBOL_MSG, 29);
  Point3 p;
  if (zv_getpoint(nullptr, p27.c_str(), &p, 0, nullptr, nullptr) != RTNORM) return 1;
  double theta = 0;
  if (acedGetAngle(p.ads(), p28.c_str(), &theta) != RTNORM) return 1;
  // The angle is made readable before the bar is laid out from it.
  theta = tek_text_readable_angle(theta);
  const double len = r.length;
  zv_osmode_save_off();
  switch (r.alignment) {
    case TEK_ALIGN_LEFT: bar[0] = p, zv_polar(p, theta, len, bar[1]); break;
    case TEK_ALIGN_MIDDLE: zv_polar(p, theta, -len / 2, bar[0]), zv_polar(p, theta, len / 2, bar[1]); break;
    // Right alignment (and any other value) puts the picked point at the bar's end, the bar
    // running back by its length.
    default: bar[0] = p, zv_polar(p, theta, -len, bar[1]); break;
  }
  zv_entmake_line_2p(bar[0], bar[1], r.layer[0], nullptr, ZV_SPACE_CURRENT_UCS);
  zv_osmode_restore();
  Point3 f;
  // Refusing the flag point erases the bar line just made.
  if (zv_getpoint(nullptr, p29.c_str(), &f, 0, nullptr, nullptr) != RTNORM) {
    EntityName last;
    zv_entlast(&last);
    acdbEntDel(last.w);
    return 1;
  }
  zv_osmode_save_off();
  Point3 f2, foot;
  zv_polar(f, theta + M_PI / 2, 500.0, f2);
  // Without a crossing the picked point itself serves as the foot.
  if (zv_inters_lines(bar[0], bar[1], f, f2, 0, foot) != 0) foot = f;
  const double sc = tek_symbol_scale();
  const double h = tek_concrete_setting(L"WapTekstHoogte", 2.5) * sc;
  zv_textstyle_activate(nullptr, h);
  zv_layer_set_current(r.layer[1], 0, nullptr, 0);
  // The doubled percent signs print as two percent signs, so the text holds the count, that code
  // and the diameter.
  const std::wstring upper = arv_format(L"%d%%%%131%d", r.number, r.diameter);
  Point3 at;
  zv_polar(foot, theta + M_PI / 2, sc, at);
  zv_text(upper.c_str(), at, ZvTextAngle::Radians(theta), 0);
  EntityName upperText;
  zv_entlast(&upperText);
  const std::wstring lower = arv_format(L"lg=%.0lf", r.length);
  // The lower text sits h + 1.5 scale units below the bar, clear of its own height; the upper text
  // sits one scale unit above.
  zv_polar(foot, theta - M_PI / 2, 1.5 * sc + h, at);
  zv_text(lower.c_str(), at, ZvTextAngle::Radians(theta), 0);
  double width = 0;
  if (resbuf* list = acdbEntGet(upperText.w)) {
    ads_point lo, hi;
    if (acedTextBox(list, lo, hi) == RTNORM) width = std::fabs(hi[0] - lo[0]);
    acutRelRb(list);
  }
  Point3 start;
  // The teeth start past the measured width of the upper text plus the flag gap.
  zv_polar(foot, theta, width + tek_concrete_setting(L"WapAfstandWapvlag", 2.0) * sc, start);
  tek_reinforcement_flag_teeth(start, theta, r.layerNr, r.position, r.layer[2]);
  zv_osmode_restore();
  return 0;
}
