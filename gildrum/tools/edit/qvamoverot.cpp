// qvamoverot: moves a selection from a base point to a new point and then
// leaves the host's ROTATE running about that point, so that the user
// turns the objects into place at once.
#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "core/tek_app.h"
#include "tools/edit/tek_edit.h"
#include "tools/lines/tek_line_tools.h"
#include "zv_catalog.h"
#include "zv_input.h"
#include "zv_savevars.h"
#include "zv_select.h"

int tek_cmd_qvamoverot() {
  TekCommandScope scope;
  zv_print_message(18, 123, ZV_T_NONE, nullptr);
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) == RTNORM) {
    Point3 base{0, 0, 0}, to{0, 0, 0};
    if (zv_getpoint(nullptr, tek_text(18, 124).c_str(), &base, 0, nullptr, nullptr) == RTNORM &&
        zv_getpoint(&base, tek_text(18, 25).c_str(), &to, 0, nullptr, nullptr) == RTNORM) {
      EntityName set;
      zv_ename_from_ads(set, ss);
      zv_osmode_save_off();
      zv_move(set, base, to);
      zv_osmode_restore();
      zv_print_message(18, 26, ZV_T_NONE, nullptr);
      acedCommandS(RTSTR, L"_.ROTATE", RTPICKS, ss, RTSTR, L"", RT3DPOINT, to.ads(), 0);
    }
    acedSSFree(ss);
  }
  acedRetVoid();
  return 0;
}
