// qvawapdrsn: bars in a cross-section, a row of dots between two points at
// a centre distance (equal margins at both ends) or by count (from the
// first point to the second), moved half a dot towards a side point.
#include <cmath>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_layers.h"
#include "foundations/symbols/tek_symbols.h"
#include "zv_catalog.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_polygon.h"
#include "zv_savevars.h"

int tek_cmd_qvawapdrsn() {
  TekCommandScope frame;
  const std::wstring p2 = tek_symbol_text(TEK_SYMBOL_MSG, 2), p3 = tek_symbol_text(TEK_SYMBOL_MSG, 3),
                     p4 = tek_symbol_text(TEK_SYMBOL_MSG, 4), p6 = tek_symbol_text(TEK_SYMBOL_MSG, 6);
  Point3 a, b, s;
  auto done = [] {
    acedRetVoid();
    return 0;
  };
  if (zv_getpoint(nullptr, p2.c_str(), &a, 0, nullptr, nullptr) != RTNORM) return done();
  if (zv_getpoint(&a, p3.c_str(), &b, 0, nullptr, nullptr) != RTNORM) return done();
  acedGrDraw(a.ads(), b.ads(), -1, 1);
  const Point3 mid = {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
  int rc = zv_getpoint(&mid, p4.c_str(), &s, 0, nullptr, nullptr);
  acedGrDraw(a.ads(), b.ads(), -1, 1);
  if (rc == RTNONE) s = mid;
  else if (rc != RTNORM) return done();
  const wchar_t* user = tek_cfg_user_ini();
  double c = 300.0;
  // The schema answers a missing item with its default, so the read alone
  // cannot tell that the spacing was never written: ask the store.
  if (zv_ini_use_default(user, L"Beton", L"StippenHOHAfstand", -1) != 0)
    zv_set_ini(user, L"Beton", L"StippenHOHAfstand", ZV_T_REAL, &c);
  else
    zv_get_ini(user, L"Beton", L"StippenHOHAfstand", ZV_T_REAL, &c);
  wchar_t prompt[ZV_MB_MSG_LEN];
  zv_get_message(prompt, TEK_SYMBOL_MSG, 5, ZV_T_REAL, &c);
  rc = zv_getreal_checked(prompt, &c, nullptr, ZV_RULE_NOT_NEGATIVE, 1);
  if (rc != RTNORM && rc != RTNONE) return done();
  const double len = zv_distance(a, b);
  int n = 0;
  if (std::fabs(c) > 1e-6) {
    n = static_cast<int>(std::trunc(len / c)) + 1;
  } else {
    for (;;) {
      if (acedGetInt(p6.c_str(), &n) != RTNORM) return done();
      if (n >= 2) break;
      zv_print_message(TEK_SYMBOL_MSG, 10, ZV_T_NONE, nullptr);
    }
    c = len / (n - 1);
  }
  wchar_t layer[TEK_LAYER_LEN];
  tek_layer_for_command(layer, L"WapDoorsnede");
  if (!tek_symbol_ask_layer(layer, TEK_LAYER_LEN)) return done();
  const double m = (len - (n - 1) * c) / 2, dir = zv_angle(a, b), sc = tek_symbol_scale();
  const Point3 line[2] = {a, b};
  const int32_t side = zv_point_side(line, s);
  if (side == ZV_SIDE_LEFT || side == ZV_SIDE_RIGHT) {
    zv_polar(&a, dir + (side == ZV_SIDE_LEFT ? M_PI / 2 : -M_PI / 2), 0.75 * sc);
    zv_polar(a, dir, len, b);
  }
  std::vector<Point3> centres;
  for (int k = 0; k < n; ++k) {
    Point3 p;
    zv_polar(a, dir, m + k * c, p);
    centres.push_back(p);
  }
  double d = 0.75;
  zv_get_ini(user, L"Beton", L"PuntenDiameter", ZV_T_REAL, &d);
  zv_layer_set_current(layer, 0, nullptr, 0);
  zv_osmode_save_off();
  tek_symbol_points_command(L"_.DONUT", {0.5, d * sc}, centres);
  zv_osmode_restore();
  return done();
}
