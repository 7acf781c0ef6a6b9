// qvadrsn: a section marker with a circle. The cut line between two points
// and the section name in a circle beyond the first point, level or turned
// square to the line.
#include <cmath>
#include <cwctype>
#include <string>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_layers.h"
#include "foundations/symbols/tek_symbols.h"
#include "tools/annotation/tek_annotation.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_savevars.h"
#include "zv_text.h"

namespace {

// Asks for the cut line, the name, the text height and the level-or-turned answer; nothing is
// drawn until all are given.
void run() {
  const std::wstring p1 = tek_symbol_text(TEK_LINES_MSG, 50), p2 = tek_symbol_text(TEK_LINES_MSG, 51),
                     pn = tek_symbol_text(TEK_LINES_MSG, 54);
  Point3 a, b;
  if (zv_getpoint(nullptr, p1.c_str(), &a, 0, nullptr, nullptr) != RTNORM) return;
  if (zv_getpoint(&a, p2.c_str(), &b, 0, nullptr, nullptr) != RTNORM) return;
  wchar_t name[82] = L"";
  acutPrintf(L"\n");
  // An empty name ends the command.
  if (acedGetString(0, pn.c_str(), name) != RTNORM || !name[0]) return;
  double h = tek_cfg_text_height();
  zv_get_ini(tek_cfg_general_ini(), L"Lijnen", L"Drsn1Teksthoogte", ZV_T_REAL, &h);
  if (!tek_ask_text_height(42, &h, false)) return;

  // Enter takes the first keyword, which keeps the text level.
  const std::wstring keywords = tek_symbol_text(TEK_LINES_MSG, 52), prompt = tek_symbol_text(TEK_LINES_MSG, 53);
  wchar_t answer[82] = L"";
  acutPrintf(L"\n");
  acedInitGet(0, keywords.c_str());
  const int rc = acedGetKword(prompt.c_str(), answer);
  // Enter (RTNONE) is accepted as the level choice; any other code cancels.
  if (rc != RTNORM && rc != RTNONE) return;
  // Only a typed answer whose first letter differs, case-insensitively, from the first keyword's
  // turns the text.
  const bool turned = rc == RTNORM && answer[0] && !keywords.empty() &&
                      std::towupper(answer[0]) != std::towupper(keywords[0]);

  // The height in tenths times the symbol scale; h 2.5 at scale 50 gives 12.5.
  const double hs = h / 10 * tek_symbol_scale();
  zv_osmode_save_off();
  wchar_t layer[TEK_LAYER_LEN];
  tek_layer_for_command(layer, L"Drsn1Lijn");
  zv_entmake_line_2p(a, b, layer, nullptr, ZV_SPACE_CURRENT_UCS);
  // Measured from b towards a, so m lies 1.1 * hs beyond a, away from the line. The circle of
  // radius 1.15 * hs around m encloses the text placed at it.
  const double dir = zv_angle(b, a);
  Point3 m;
  zv_polar(a, dir, 1.1 * hs, m);
  const double angle = turned ? tek_text_readable_angle(dir + M_PI / 2) : 0.0;
  tek_text_setup(tek_lines_flag(true, L"Drsn1TekstOpTekstlaag", 1), h, L"Drsn1Tekst", hs);
  zv_text(name, m, ZvTextAngle::Radians(angle), 4);
  tek_layer_for_command(layer, L"Drsn1Cirkel");
  zv_entmake_circle(m, 1.15 * hs, layer, nullptr, ZV_SPACE_CURRENT_UCS);
  zv_osmode_restore();
}

}  // namespace

int tek_cmd_qvadrsn() {
  TekCommandScope frame;
  run();
  acedRetVoid();
  return 0;
}
