// qvawzgpijl: a revision arrow. A closed arrow-shaped outline with its tip
// at the first point, pointing away from the second, and a text (by default
// "GEWIJZIGD") in its shaft, which is as long as the text plus two heights.
#include <cmath>
#include <cwchar>
#include <string>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_layers.h"
#include "foundations/symbols/tek_symbols.h"
#include "tools/annotation/tek_annotation.h"
#include "zv_catalog.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_savevars.h"
#include "zv_text.h"

namespace {

void run() {
  const std::wstring p1 = tek_symbol_text(TEK_LINES_MSG, 62), p2 = tek_symbol_text(TEK_LINES_MSG, 66);
  Point3 a, b;
  if (zv_getpoint(nullptr, p1.c_str(), &a, 0, nullptr, nullptr) != RTNORM) return;
  if (zv_getpoint(&a, p2.c_str(), &b, 0, nullptr, nullptr) != RTNORM) return;
  const wchar_t* user = tek_cfg_user_ini();
  double h = tek_cfg_text_height();
  zv_get_ini(user, L"Lijnen", L"WijzPijlTeksthoogte", ZV_T_REAL, &h);
  if (!tek_ask_text_height(67, &h, true)) return;
  wchar_t offered[82] = L"GEWIJZIGD", prompt[ZV_MB_MSG_LEN], text[82] = L"";
  zv_get_ini(user, L"Lijnen", L"WijzPijlTekst", ZV_T_STRING, offered);
  zv_get_message(prompt, TEK_LINES_MSG, 68, ZV_T_STRING, offered);
  acutPrintf(L"\n");
  if (acedGetString(1, prompt, text) != RTNORM) return;
  if (!text[0]) wcscpy(text, offered);

  const double hs = h / 10 * tek_symbol_scale(), dir = zv_angle(a, b);
  const double m = static_cast<double>(wcslen(text)) + 2;
  // Tip, barb, shaft corners (along the direction) and the other barb.
  Point3 q[7] = {{a.x, a.y, 0}};
  const double steps[6][2] = {{2.88 * hs, dir + 1.0}, {1.2 * hs, dir + 1.5 * M_PI}, {m * hs, dir},
                              {2.4 * hs, dir + 1.5 * M_PI}, {m * hs, dir + M_PI}, {1.2 * hs, dir + 1.5 * M_PI}};
  for (int k = 0; k < 6; ++k) zv_polar(q[k], steps[k][1], steps[k][0], q[k + 1]);
  zv_osmode_save_off();
  wchar_t layer[TEK_LAYER_LEN];
  tek_layer_for_command(layer, L"WijzPijl");
  zv_entmake_pline(q, 7, layer, nullptr, 1, ZV_SPACE_CURRENT_UCS);
  tek_text_setup(tek_lines_flag(false, L"WijzPijlTekstOpTekstlaag", 1), h, L"WijzPijlTekst", hs);
  Point3 at;
  zv_polar(a, dir, (m + 1.5) * hs / 2, at);
  zv_text(text, at, ZvTextAngle::Radians(tek_text_readable_angle(dir)), 4);
  zv_osmode_restore();
}

}  // namespace

int tek_cmd_qvawzgpijl() {
  TekCommandScope frame;
  run();
  acedRetVoid();
  return 0;
}
