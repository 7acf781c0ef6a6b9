// qvatekenvel: the drawing sheet. The user chooses paper format, scale and
// unit in CDrawingFrame; the scale and unit go into the drawing's record,
// and the sheet is drawn at full size in drawing units: an outer border,
// an inner border 10 paper millimetres inside it, fold marks along the
// edges at the folding distances of [Tekenvel], and the drawing's file
// name. The sheet's entities become the block SYSTKVEL inserted at the
// origin (a new run replaces it), the limits are set to the sheet and the
// view zooms to it.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_dimstyles.h"
#include "core/tek_drawing_data.h"
#include "core/tek_drawing_frame.h"
#include "core/tek_layers.h"
#include "core/tek_scales.h"
#include "core/tek_setup.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"
#include "zv_entmake.h"
#include "zv_getvalue.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_path.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_text.h"
#include "zv_types.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

const wchar_t kSheetBlock[] = L"SYSTKVEL";

// A folding distance of [Tekenvel] in paper millimetres; the default is
// written when the item is missing.
double fold_distance(const wchar_t* item, double def) {
  double value = def;
  if (zv_get_ini(tek_cfg_general_ini(), L"Tekenvel", item, ZV_T_REAL, &value) != 0)
    zv_set_ini(tek_cfg_general_ini(), L"Tekenvel", item, ZV_T_REAL, &value);
  return value;
}

void layer_of(wchar_t (&layer)[TEK_LAYER_LEN], const wchar_t* key) {
  tek_layer_for_command(layer, TEK_LAYER_LEN, key);
}

// The borders as closed polylines.
void draw_border(const Point3& lo, const Point3& hi, const wchar_t* layer) {
  const Point3 pts[4] = {{lo.x, lo.y, 0.0}, {hi.x, lo.y, 0.0}, {hi.x, hi.y, 0.0}, {lo.x, hi.y, 0.0}};
  zv_entmake_pline(pts, 4, layer, nullptr, 1, 0);
}

// The fold marks: along the width from the right edge while beyond the
// mark length, along the height from the bottom while below the top. A
// distance of 0 or less draws no marks in its direction.
void draw_fold_marks(double W, double H, double f) {
  wchar_t layer[TEK_LAYER_LEN];
  layer_of(layer, L"Vouwlijn");
  const double t = 10.0 * f;
  const double a = fold_distance(L"KaderVouwlijnHor", 210.0) * f;
  const double b = fold_distance(L"KaderVouwlijnVer", 297.0) * f;
  if (a > 0.0) {
    for (int k = 1; W - k * a > t; ++k) {
      double x = W - k * a;
      zv_entmake_line_2p({x, 0.0, 0.0}, {x, t, 0.0}, layer, nullptr, 0);
      zv_entmake_line_2p({x, H, 0.0}, {x, H - t, 0.0}, layer, nullptr, 0);
    }
  }
  if (b > 0.0) {
    for (int k = 1; k * b < H; ++k) {
      double y = k * b;
      zv_entmake_line_2p({0.0, y, 0.0}, {t, y, 0.0}, layer, nullptr, 0);
      zv_entmake_line_2p({W, y, 0.0}, {W - t, y, 0.0}, layer, nullptr, 0);
    }
  }
}

// The record takes scale and unit: C centimetre, D decimetre, MM
// millimetre, another M metre, anything else millimetre. The unit text
// is kept whole whatever its length.
void record_take(double scale, const wchar_t* unit) {
  QVADefStruct* rec = tek_drawing_data();
  rec->workingScale = rec->mainScale = scale;
  int code = TEK_UNIT_MM;
  switch (towupper(unit[0])) {
    case L'C': code = TEK_UNIT_CM; break;
    case L'D': code = TEK_UNIT_DM; break;
    case L'M': code = towupper(unit[1]) == L'M' ? TEK_UNIT_MM : TEK_UNIT_M; break;
    default: break;
  }
  tek_unit_from_code(code);
  rec->dimScale = rec->unitFactor * rec->workingScale;
  tek_copy_cut(rec->unitName, TEK_UNIT_NAME_LEN, unit);
}

}  // namespace

int tek_sheet_frame_draw(double w, double h, double, const wchar_t*) {
  QVADefStruct* rec = tek_drawing_data();
  const double f = rec ? rec->dimScale : 1.0;
  zv_osmode_save_off();
  EntityName old;
  if (zv_ssget_inserts(L"X", kSheetBlock, nullptr, nullptr, &old, nullptr) == 0) {
    zv_erase(old);
    acedSSFree(old.w);
  }

  // The sheet, its limits and the zoom belong to the world, whatever user
  // system the draughtsman works in: the sheet is drawn, made a block and
  // placed with the world as the user system, and the draughtsman's system
  // is put back after.
  int32_t worldUcs = 1;
  zv_get_var(L"WORLDUCS", ZV_T_SHORT, &worldUcs);
  ZvUcsFollowOff follow;
  if (!worldUcs) acedCommandS(RTSTR, L"_.UCS", RTSTR, L"_W", RTNONE);

  const double W = f * w, H = f * h;
  wchar_t lower[64], upper[64];
  _snwprintf_s(lower, 64, _TRUNCATE, L"%.0lf,%.0lf", 0.0, 0.0);
  _snwprintf_s(upper, 64, _TRUNCATE, L"%.0lf,%.0lf", W, H);
  EntityName marker;
  zv_entlast(&marker);

  wchar_t layer[TEK_LAYER_LEN];
  layer_of(layer, L"BuitensteOmtreklijn");
  draw_border({0.0, 0.0, 0.0}, {W, H, 0.0}, layer);
  layer_of(layer, L"BinnensteOmtreklijn");
  draw_border({10.0 * f, 10.0 * f, 0.0}, {W - 10.0 * f, H - 10.0 * f, 0.0}, layer);
  draw_fold_marks(W, H, f);

  if (tek_cfg_get_flag(tek_cfg_general_ini(), L"Tekenvel", L"PlaatsDWGNaam", 1) == 1) {
    wchar_t* name = zv_drawing_file_name();
    if (name) {
      for (wchar_t* c = name; *c; ++c) *c = wchar_t(towupper(*c));
      layer_of(layer, L"TekeningNaam");
      zv_layer_set_current(layer, 0, nullptr, 0);
      zv_text_sized({W - 5.0 * f, 3.5 * f, 0.0}, name, 2, ZvTextAngle::Radians(0.0), 2.5 * f);
      free(name);
    }
  }

  EntityName made;
  int32_t count = 0;
  if (zv_ss_since(marker, &made, &count) == 0) {
    zv_save_sysvar(L"EXPERT", 4);
    acedCommandS(RTSTR, L"_.BLOCK", RTSTR, kSheetBlock, RTSTR, L"0,0,0", RTPICKS, made.w, RTSTR, L"",
                 RTNONE);
    acedCommandS(RTSTR, L"_INSERT", RTSTR, kSheetBlock, RTSTR, L"0,0,0", RTSTR, L"", RTSTR, L"",
                 RTSTR, L"", RTNONE);
    zv_restore_sysvar(L"EXPERT");
    acedSSFree(made.w);
    acedCommandS(RTSTR, L"_.LIMITS", RTSTR, lower, RTSTR, upper, RTNONE);
    acedCommandS(RTSTR, L"_.ZOOM", RTSTR, L"_W", RTSTR, L"0,0,0", RTSTR, upper, RTNONE);
  }
  if (!worldUcs) acedCommandS(RTSTR, L"_.UCS", RTSTR, L"_P", RTNONE);
  zv_osmode_restore();
  return 0;
}

// Row 59. Cancel in the dialog or at the size prompts changes nothing.
int tek_cmd_qvatekenvel() {
  TekCommandScope scope;
  CAcModuleResourceOverride resources;
  zv_osmode_save_off();
  if (tek_sibling_sets_units() == 1)
    zv_ads_message(ZV_MB_OK, 8, 87, ZV_T_NONE, nullptr, 107, ZV_T_NONE, nullptr, 108, ZV_T_NONE,
                   nullptr, 0);
  CDrawingFrame dlg(CWnd::FromHandle(adsw_acadMainWnd()));
  bool go = dlg.DoModal() == IDOK && tek_drawing_data();
  double w = dlg.GetFormatWidth(), h = dlg.GetFormatHeight();
  if (go && w <= 0.0) {
    wchar_t prompt[ZV_PROMPT_LEN];
    zv_get_message(prompt, 8, 61, ZV_T_NONE, nullptr);
    go = zv_getreal_checked(prompt, &w, nullptr, ZV_RULE_POSITIVE, 0) == RTNORM;
    if (go) {
      zv_get_message(prompt, 8, 62, ZV_T_NONE, nullptr);
      go = zv_getreal_checked(prompt, &h, nullptr, ZV_RULE_POSITIVE, 0) == RTNORM;
    }
  }
  if (go) {
    CString unit = dlg.GetUnit();
    record_take(dlg.GetScale(), unit);
    QVADefStruct* rec = tek_drawing_data();
    tek_sheet_frame_draw(w, h, dlg.GetScale(), unit);
    tek_drawing_data_publish();
    if (dlg.GetUseLtScale()) {
      double lt = tek_cfg_ltscale_factor() * rec->dimScale;
      zv_set_var(L"LTSCALE", ZV_T_REAL, &lt);
    }
    int32_t all = 0;
    zv_get_ini(tek_cfg_user_ini(), L"Algemeen", L"AlleDimstylenAanpassen", ZV_T_SHORT, &all);
    if (all != 2) {
      zv_dimvar_set(L"DIMSCALE", ZV_T_REAL, &rec->dimScale);
      tek_dimstyle_set_scale();
    }
    tek_drawing_data_store();
    tek_drawing_setup(0, 0.0, 0);
  }
  zv_osmode_restore();
  acedRetVoid();
  return 0;
}
