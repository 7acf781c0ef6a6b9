// qvazoommini: zooms in to the closest view around a point: a window of
// the virtual screen's size times SCREENSIZE x / 30000, centred on it.
#include <string>

#include "arx/acedads.h"
#include "core/tek_app.h"
#include "foundations/symbols/tek_symbols.h"
#include "tools/annotation/tek_annotation.h"
#include "zv_input.h"
#include "zv_values.h"

int tek_cmd_qvazoommini() {
  TekCommandScope frame;
  const std::wstring prompt = tek_symbol_text(TEK_VIEW_MSG, 70);
  Point3 p, lo = {0, 0, 0}, hi = {0, 0, 0};
  double screen[2] = {0, 0};
  if (zv_getpoint(nullptr, prompt.c_str(), &p, 0, nullptr, nullptr) == RTNORM &&
      zv_get_var(L"VSMIN", ZV_T_POINT3, &lo) == 0 && zv_get_var(L"VSMAX", ZV_T_POINT3, &hi) == 0 &&
      zv_get_var(L"SCREENSIZE", ZV_T_POINT2, screen) == 0 && screen[0] > 0) {
    const double f = 30000.0 / screen[0], hx = (hi.x - lo.x) / f * 0.5, hy = (hi.y - lo.y) / f * 0.5;
    const Point3 a = {p.x - hx, p.y - hy, 0}, b = {p.x + hx, p.y + hy, 0};
    acedCommandS(RTSTR, L"_.ZOOM", RT3DPOINT, a.ads(), RT3DPOINT, b.ads(), RTNONE);
  }
  acedRetVoid();
  return 0;
}
