// qvavarsjabl: template texts. Places texts one after another with one
// plotted height and justification through the host's TEXT (DTEXT when the
// LISP variable DTEXT is not 0), at picked points with a typed angle, along
// a picked object (set off it by [Tekst] SjabloonAlignTekstOffset), or
// below the previous text. The text layer follows the height.
#include <cmath>
#include <cstdlib>
#include <cwctype>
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
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_text.h"
#include "zv_values.h"

namespace {

// The angle (radians, UCS) along an object picked near the start point,
// with the start point moved off it; false when the pick is cancelled.
bool along_object(Point3* start, double* angle) {
  const std::wstring prompt = tek_symbol_text(TEK_TEXT_MSG, 75);
  EntityName ent;
  Point3 at;
  acutPrintf(L"\n");
  if (zv_entsel(prompt.c_str(), &ent, &at, nullptr) != 0) return false;
  double dir = 0;
  if (zv_osnap_direction(at, &dir, 0) != 0) return false;
  dir = tek_text_readable_angle(dir);
  // Directions within a hair of a right angle are the right angle.
  if (std::fabs(zv_fmod(dir, M_PI / 2)) < 1e-6) dir = zv_deg2rad(std::round(zv_rad2deg(dir)));
  double offset = 1.0;
  zv_get_ini(tek_cfg_user_ini(), L"Tekst", L"SjabloonAlignTekstOffset", ZV_T_REAL, &offset);
  zv_polar(start, dir + M_PI / 2, offset * tek_symbol_scale());
  *angle = dir;
  return true;
}

// True while the host's DTEXT still asks (it is among the running commands).
bool dtext_waiting() {
  resbuf rb{};
  if (acedGetVar(L"CMDNAMES", &rb) != RTNORM || rb.restype != RTSTR) return false;
  std::wstring names = rb.resval.rstring ? rb.resval.rstring : L"";
  free(rb.resval.rstring);
  for (wchar_t& c : names) c = std::towupper(c);
  return names.find(L"DTEXT") != std::wstring::npos;
}

void run() {
  int32_t dtext = 0;
  if (zv_lisp_get_sym(L"DTEXT", ZV_T_SHORT, &dtext) != 0) dtext = 0;
  const wchar_t* command = dtext ? L"_.DTEXT" : L"_.TEXT";
  const std::wstring ph = tek_symbol_text(TEK_TEXT_MSG, 66);
  double h = 0;
  if (zv_getreal_checked(ph.c_str(), &h, nullptr, ZV_RULE_NOT_NEGATIVE, 0) != RTNORM) return;
  if (h == 0) {
    zv_textstyle_reset();
    return;
  }
  const std::wstring pj = tek_symbol_text(TEK_TEXT_MSG, 67), kwj = tek_symbol_text(TEK_TEXT_MSG, 68),
                     left = tek_symbol_text(TEK_TEXT_MSG, 69), kwa = tek_symbol_text(TEK_TEXT_MSG, 70),
                     pp = tek_symbol_text(TEK_TEXT_MSG, 71), pa = tek_symbol_text(TEK_TEXT_MSG, 72),
                     pt = tek_symbol_text(TEK_TEXT_MSG, 73);
  wchar_t just[82] = L"";
  acutPrintf(L"\n");
  acedInitGet(0, kwj.c_str());
  const int rj = acedGetKword(pj.c_str(), just);
  if (rj == RTNONE || (rj == RTNORM && !just[0])) wcscpy(just, left.c_str());
  else if (rj != RTNORM) return;
  const double hs = h / 10 * tek_symbol_scale();

  for (;;) {
    Point3 p;
    double angle = 0;
    acutPrintf(L"\n");
    const int rp = zv_getpoint(nullptr, pp.c_str(), &p, 0, nullptr, nullptr);
    const bool follow = rp == RTNONE;
    if (rp == RTNORM) {
      for (;;) {
        wchar_t kw[ZV_KEYWORD_LEN];
        wcscpy(kw, kwa.c_str());
        acutPrintf(L"\n");
        double a = 0;
        const int ra = zv_getangle(&p, pa.c_str(), &a, kw);
        if (ra == RTNORM) {
          angle = a;
          break;
        }
        if (ra == RTNONE) {
          angle = 0;
          break;
        }
        if (ra != RTKWORD) return;
        if (along_object(&p, &angle)) break;
      }
      zv_angle_to_aunits(angle);
    } else if (!follow) {
      return;
    }
    wchar_t text[257] = L"";
    if (!dtext) {
      acutPrintf(L"\n");
      if (acedGetString(1, pt.c_str(), text) != RTNORM || !text[0]) return;
    }
    zv_osmode_save_off();
    wchar_t layer[TEK_LAYER_LEN];
    tek_text_layer_for_height(layer, h);
    zv_layer_set_current(layer, 0, nullptr, 0);
    zv_textstyle_activate(nullptr, hs);
    resbuf* list = acutBuildList(RTSTR, command, 0);
    resbuf* last = list;
    auto add = [&last](resbuf* rb) { last = last->rbnext = rb; };
    if (follow) {
      add(acutBuildList(RTSTR, L"", 0));
    } else {
      if (wcscmp(just, left.c_str()) != 0) {
        const std::wstring two = std::wstring(just).substr(0, 2);
        add(acutBuildList(RTSTR, L"_J", RTSTR, two.c_str(), 0));
        while (last->rbnext) last = last->rbnext;
      }
      add(acutBuildList(RT3DPOINT, p.ads(), RTREAL, angle, 0));
      last = last->rbnext;
    }
    if (!dtext) add(acutBuildList(RTSTR, text, 0));
    acedCmdS(list);
    acutRelRb(list);
    // DTEXT goes on with the user from here: its lines are handed to the
    // user until DTEXT ends, so that nothing this command runs later (the
    // frame's UNDO mark, the style's height) is typed into it as text.
    while (dtext && dtext_waiting())
      if (acedCommandS(RTSTR, L"\\", RTNONE) != RTNORM) break;
    zv_osmode_restore();
    if (dtext && !follow) return;
  }
}

}  // namespace

int tek_cmd_qvavarsjabl() {
  TekCommandScope frame;
  run();
  acedRetVoid();
  return 0;
}
