// qvamoveucs: moves the origin of the user coordinate system to a point.
#include <string>

#include "arx/acedads.h"
#include "core/tek_app.h"
#include "foundations/symbols/tek_symbols.h"
#include "tools/annotation/tek_annotation.h"
#include "zv_input.h"
#include "zv_savevars.h"

int tek_cmd_qvamoveucs() {
  TekCommandScope frame;
  const std::wstring prompt = tek_symbol_text(TEK_VIEW_MSG, 71);
  Point3 p;
  acutPrintf(L"\n");
  if (zv_getpoint(nullptr, prompt.c_str(), &p, 0, nullptr, nullptr) == RTNORM) {
    zv_osmode_save_off();
    acedCommandS(RTSTR, L"_.UCS", RTSTR, L"_O", RT3DPOINT, p.ads(), RTNONE);
    zv_osmode_restore();
  }
  acedRetVoid();
  return 0;
}
