// What the annotation commands share: the text-height question under the
// marker screen menu, the text layer and style of a text about to be
// placed, and the settings of section "Lijnen" read without write-back.
// See tek_annotation.h.
#include "tools/annotation/tek_annotation.h"

#include "arx/acedads.h"
#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "core/tek_config.h"
#include "core/tek_layers.h"
#include "foundations/symbols/tek_symbols.h"
#include "zv_catalog.h"
#include "zv_getvalue.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_savevars.h"
#include "zv_text.h"

bool tek_ask_text_height(int number, double* height, bool checked) {
  wchar_t prompt[ZV_MB_MSG_LEN];
  zv_get_message(prompt, TEK_LINES_MSG, number, ZV_T_REAL, height);
  acedMenuCmd(tek_cfg_marker_screen_menu());
  acutPrintf(L"\n");
  bool ok;
  if (checked) {
    ok = zv_getreal_checked(prompt, height, nullptr, ZV_RULE_POSITIVE, 1) == RTNORM;
  } else {
    double v = *height;
    const int rc = acedGetReal(prompt, &v);
    ok = rc == RTNONE || (rc == RTNORM && v > 0);
    if (ok) *height = v;
  }
  acedMenuCmd(L"S=");
  return ok;
}

void tek_text_setup(bool byHeight, double h, const wchar_t* roleKey, double hs) {
  wchar_t layer[TEK_LAYER_LEN];
  if (byHeight) tek_text_layer_for_height(layer, h);
  else tek_layer_for_command(layer, roleKey);
  zv_layer_set_current(layer, 0, nullptr, 0);
  zv_textstyle_activate(nullptr, hs);
}

double tek_lines_real(bool general, const wchar_t* item, double def) {
  double v = def;
  zv_get_ini(general ? tek_cfg_general_ini() : tek_cfg_user_ini(), L"Lijnen", item, ZV_T_REAL, &v);
  return v;
}

int tek_lines_flag(bool general, const wchar_t* item, int def) {
  int32_t v = def;
  zv_get_ini(general ? tek_cfg_general_ini() : tek_cfg_user_ini(), L"Lijnen", item, ZV_T_SHORT, &v);
  return v != 0;
}
