// qvapijl: an arrow with a leader. The leader from the tip to a second
// point, a filled head of the length and opening asked (from the user
// settings), and a short cross line at the tip. The leader is drawn before
// the head's questions; a cancel there takes it away again.
#include <cmath>
#include <string>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_layers.h"
#include "foundations/symbols/tek_symbols.h"
#include "tools/annotation/tek_annotation.h"
#include "zv_catalog.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_savevars.h"
#include "zv_select.h"

namespace {

// Erases every main entity made after the marker.
void erase_since(const EntityName& marker) {
  EntityName ss;
  if (zv_ss_since(marker, &ss) != 0) return;
  zv_erase(ss);
  acedSSFree(ss.w);
}

void run() {
  const std::wstring p1 = tek_symbol_text(TEK_LINES_MSG, 62), p2 = tek_symbol_text(TEK_LINES_MSG, 63);
  EntityName marker;
  zv_entlast(&marker);
  Point3 a, b;
  if (zv_getpoint(nullptr, p1.c_str(), &a, 0, nullptr, nullptr) != RTNORM) return;
  if (zv_getpoint(&a, p2.c_str(), &b, 0, nullptr, nullptr) != RTNORM) return;
  wchar_t layer[TEK_LAYER_LEN];
  tek_layer_for_command(layer, L"PijlLijn");
  zv_osmode_save_off();
  zv_entmake_line_2p(a, b, layer, nullptr, ZV_SPACE_CURRENT_UCS);

  const double sc = tek_symbol_scale();
  double length = tek_lines_real(false, L"PijlLengte", 1.0) * sc;
  double opening = tek_lines_real(false, L"PijlWaaierhoek", 40.0);
  wchar_t prompt[ZV_MB_MSG_LEN];
  zv_get_message(prompt, TEK_LINES_MSG, 64, ZV_T_REAL, &length);
  acutPrintf(L"\n");
  int rc = zv_getdist_checked(&a, prompt, &length, nullptr, ZV_RULE_NOT_ZERO, 1);
  if (rc == RTNORM) {
    zv_get_message(prompt, TEK_LINES_MSG, 65, ZV_T_REAL, &opening);
    acutPrintf(L"\n");
    rc = zv_getreal_checked(prompt, &opening, nullptr, ZV_RULE_POSITIVE, 1);
  }
  if (rc != RTNORM) {
    erase_since(marker);
    zv_osmode_restore();
    return;
  }
  zv_angle_from_aunits(opening);

  const double dir = zv_angle(a, b);
  const double cross = tek_lines_flag(false, L"PijlAanhaallijnVasteLen", 0)
                           ? tek_lines_real(false, L"PijlAanhaallijnLengte", 1.0) * sc
                           : length;
  if (std::fabs(cross) > 1e-6) {
    Point3 c1, c2;
    zv_polar(a, dir - M_PI / 2, cross / 2, c1);
    zv_polar(a, dir + M_PI / 2, cross / 2, c2);
    zv_entmake_line_2p(c1, c2, layer, nullptr, ZV_SPACE_CURRENT_UCS);
  }
  const double x = opening / 2, side = length / std::cos(x);
  Point3 head[3] = {a, {}, {}};
  zv_polar(a, dir + x, side, head[1]);
  zv_polar(a, dir - x, side, head[2]);
  zv_entmake_solid(head, 3, layer, nullptr, ZV_SPACE_CURRENT_UCS);
  zv_osmode_restore();
}

}  // namespace

int tek_cmd_qvapijl() {
  TekCommandScope frame;
  run();
  acedRetVoid();
  return 0;
}
