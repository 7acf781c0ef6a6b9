// qvaschaal: the drawing's working scale changed, with chosen objects
// rescaled about a base point; the scale dialog qva_schaal that the scale
// frames use too; and the display toggles qvablipm, qvahighl and qvaucsys.
//
// The record is not written here: the entry point writes it at the next
// save. A loaded sibling application hears the new scale through
// (c:qvb_wijzig_schaal scale).
#include <cmath>
#include <cwchar>

#include "arx/aced_graphics.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "arx/lispapi.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_dimstyles.h"
#include "core/tek_drawing_data.h"
#include "core/tek_scales.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_dcllist.h"
#include "zv_dlghelp.h"
#include "zv_getvalue.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_progress.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_types.h"
#include "zv_values.h"

namespace {

const wchar_t kDialog[] = L"qva_schaal";

int g_pos_x = -1;  // where qva_schaal was last closed with OK in this run
int g_pos_y = -1;
double* g_dialog_scale = nullptr;  // the caller's scale while qva_schaal is open

void on_list(ads_callback_packet* p) {
  double value = 0.0;
  if (zv_list_get_selected(p->dialog, L"schaal_list", &value) == 0)
    zv_tile_set_real(p->dialog, L"new_schaal", L"%.0lf", value);
}

void on_accept(ads_callback_packet* p) {
  double value = 0.0;
  if (zv_tile_get_checked(p->dialog, L"new_schaal", ZV_T_REAL, ZV_RULE_POSITIVE, &value) != 0) {
    zv_ads_message(ZV_MB_OK, 8, 43, ZV_T_NONE, nullptr, 44, ZV_T_NONE, nullptr, 45, ZV_T_NONE,
                   nullptr, 0);
    ads_mode_tile(p->dialog, L"new_schaal", MODE_SETFOCUS);
    return;
  }
  *g_dialog_scale = value;
  ads_done_positioned_dialog(p->dialog, DLGOK, &g_pos_x, &g_pos_y);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

// The toggle of a whole-number variable: odd values lose 1 (8/48), even
// ones gain 1 (8/49). A variable that cannot be read stays.
int toggle(const wchar_t* name) {
  int32_t value = 0;
  if (zv_get_var(name, ZV_T_SHORT, &value) == 0) {
    if (value % 2 != 0) {
      --value;
      zv_print_message(8, 48, ZV_T_STRING, name);
    } else {
      ++value;
      zv_print_message(8, 49, ZV_T_STRING, name);
    }
    acutPrintf(L"\n");
    zv_set_var(name, ZV_T_SHORT, &value);
  }
  acedRetVoid();
  return 0;
}

// The new scale on the command line: 8/75 with s as default, 8/76 once
// more for a value of 0 or less. False when cancelled or still not valid.
bool ask_scale(double* s) {
  wchar_t prompt[ZV_PROMPT_LEN];
  zv_get_message(prompt, 8, 75, ZV_T_REAL, s);
  acedMenuCmd(L"S=ARVM.ZVSCHAAL");
  double value = *s;
  int rc = zv_getreal_checked(prompt, &value, nullptr, ZV_RULE_ANY, 1);
  if (rc == RTNORM && value <= 0.0) {
    zv_get_message(prompt, 8, 76, ZV_T_NONE, nullptr);
    rc = zv_getreal_checked(prompt, &value, nullptr, ZV_RULE_ANY, 0);
    if (rc == RTNORM && value <= 0.0) {
      zv_print_message(8, 77, ZV_T_NONE, nullptr);
      rc = RTREJ;
    }
  }
  acedMenuCmd(L"S=");
  if (rc != RTNORM) return false;
  *s = value;
  return true;
}

}  // namespace

void tek_scale_list_fill(ads_hdlg dlg, const wchar_t* key, double selected) {
  double* scales = nullptr;
  int n = 0;
  tek_cfg_scales_list(&scales, &n);
  zv_list_create(dlg, key, ZV_T_REAL, L"1:%.0lf", 0);
  for (int i = 0; i < n; ++i) zv_list_add(&scales[i]);
  zv_list_show();
  free(scales);
  zv_list_select_value(dlg, key, &selected);
}

int tek_scale_dialog(double* scale) {
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_pos_x, g_pos_y, &dlg) != RTNORM || !dlg)
    return tek_dialog_failed(kDialog);
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, 9, tek_host_release_name);
  tek_scale_list_fill(dlg, L"schaal_list", *scale);
  zv_tile_set_real(dlg, L"new_schaal", L"%.0lf", *scale);
  QVADefStruct* rec = tek_drawing_data();
  zv_tile_set_real(dlg, L"cur_schaal", L"1:%.0lf", rec ? rec->workingScale : 1.0);
  double chosen = *scale;
  g_dialog_scale = &chosen;
  ads_action_tile(dlg, L"schaal_list", on_list);
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  zv_list_free_dialog(dlg);
  g_dialog_scale = nullptr;
  if (status != DLGOK) return 1;
  *scale = chosen;
  return 0;
}

// Row 68.
int tek_cmd_qvaschaal() {
  TekCommandScope scope;
  QVADefStruct* rec = tek_drawing_data();
  if (!rec) {
    acedRetVoid();
    return 0;
  }
  double old = rec->workingScale;
  double s = std::fabs(rec->mainScale - old) > 0.1 ? rec->mainScale : old;
  bool chosen = tek_cfg_use_dialog(L"Schaal") ? tek_scale_dialog(&s) == 0 : ask_scale(&s);
  if (!chosen) {
    acedRetVoid();
    return 0;
  }
  rec->workingScale = s;
  rec->dimScale = s * rec->unitFactor;
  if (std::fabs(s - old) > 0.1) {
    zv_print_message(8, 46, ZV_T_NONE, nullptr);
    EntityName ss;
    int32_t count = 0;
    bool selected = zv_ssget(nullptr, nullptr, nullptr, nullptr, &ss, &count) == 0;
    Point3 base{0.0, 0.0, 0.0};
    bool haveBase = false;
    if (selected) {
      wchar_t prompt[ZV_PROMPT_LEN];
      zv_get_message(prompt, 8, 47, ZV_T_NONE, nullptr);
      haveBase = zv_getpoint(nullptr, prompt, &base, 0, nullptr, nullptr) == RTNORM;
    }
    zv_lisp_put_sym(L"#SCL", ZV_T_REAL, &rec->workingScale);
    zv_lisp_put_sym(L"#USF", ZV_T_REAL, &rec->dimScale);
    if (selected && haveBase && old > 0.0) zv_scale(ss, base, s / old);
    if (selected) acedSSFree(ss.w);
    resbuf* args = acutBuildList(RTSTR, L"c:qvb_wijzig_schaal", RTREAL, s, 0);
    resbuf* result = nullptr;
    acedInvoke(args, &result);
    acutRelRb(args);
    acutRelRb(result);
    if (tek_cfg_auto_switch_dimstyle() == 1) {
      tek_dimstyles_adapt_to_scale();
    } else {
      int32_t all = 0;
      zv_get_ini(tek_cfg_user_ini(), L"Algemeen", L"AlleDimstylenAanpassen", ZV_T_SHORT, &all);
      if (all != 2) zv_dimvar_set(L"DIMSCALE", ZV_T_REAL, &rec->dimScale);
    }
  }
  acedRetVoid();
  return 0;
}

// Rows 62 to 64: without the command frame, so they work inside others.
int tek_cmd_qvablipm() { return toggle(L"BLIPMODE"); }
int tek_cmd_qvahighl() { return toggle(L"HIGHLIGHT"); }
int tek_cmd_qvaucsys() { return toggle(L"UCSICON"); }
