// qvaoverspr: the span direction of a slab, a line between two points with
// a barb at each end on opposite sides (the first leaning forward to the
// right, the second back to the left).
#include <cmath>

#include "arx/acedads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_layers.h"
#include "foundations/symbols/tek_symbols.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_savevars.h"

int tek_cmd_qvaoverspr() {
  TekCommandScope frame;
  const std::wstring pa = tek_symbol_text(TEK_SYMBOL_MSG, 8), pb = tek_symbol_text(TEK_SYMBOL_MSG, 9);
  Point3 a, b;
  wchar_t layer[TEK_LAYER_LEN];
  tek_layer_for_command(layer, L"OverspRichting");
  if (zv_getpoint(nullptr, pa.c_str(), &a, 0, nullptr, nullptr) == RTNORM &&
      zv_getpoint(&a, pb.c_str(), &b, 0, nullptr, nullptr) == RTNORM && tek_symbol_ask_layer(layer, TEK_LAYER_LEN)) {
    zv_osmode_save_off();
    const wchar_t* ini = tek_cfg_general_ini();
    double len = 5.0, deg = 30.0;
    zv_get_ini(ini, L"Beton", L"OverspRichtingLengte", ZV_T_REAL, &len);
    zv_get_ini(ini, L"Beton", L"OverspRichtingHoek", ZV_T_REAL, &deg);
    const double dir = zv_angle(a, b), l = len * tek_symbol_scale(), phi = deg * M_PI / 180;
    Point3 pts[4] = {{}, a, b, {}};
    zv_polar(a, dir - phi, l, pts[0]);
    zv_polar(b, dir - phi + M_PI, l, pts[3]);
    for (Point3& p : pts) p.z = 0;
    zv_entmake_pline(pts, 4, layer, nullptr, 0, ZV_SPACE_CURRENT_UCS);
    zv_osmode_restore();
  }
  acedRetVoid();
  return 0;
}
