// qvarotucs: turns the user coordinate system about the world's z axis to
// the direction of a picked object (or a typed angle), readable, so that
// texts along the new x axis read upright. The origin stays where it was
// unless the user settings [Tekenhulp] RoteerUCSResetWCS ask for the world
// origin.
#include <string>

#include "arx/acedads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "foundations/symbols/tek_symbols.h"
#include "tools/annotation/tek_annotation.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_input.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

void run() {
  const std::wstring pick = tek_symbol_text(TEK_VIEW_MSG, 72), ask = tek_symbol_text(TEK_VIEW_MSG, 73);
  EntityName ent;
  Point3 at;
  double angle = 0;
  acutPrintf(L"\n");
  const int32_t picked = zv_entsel(pick.c_str(), &ent, &at, nullptr);
  if (picked == 0) {
    if (zv_osnap_direction(at, &angle, 0) != 0) return;
  } else if (picked == 1) {
    acutPrintf(L"\n");
    const int rc = zv_getangle(nullptr, ask.c_str(), &angle, nullptr);
    if (rc == RTNONE) angle = 0;
    else if (rc != RTNORM) return;
  } else {
    return;
  }
  Point3 origin = {0, 0, 0};
  zv_trans_point(origin, 0, 1);
  angle = tek_text_readable_angle(angle);
  zv_save_sysvar(L"UCSFOLLOW", 0);
  zv_save_sysvar(L"GRIDMODE", 0);
  zv_angle_to_aunits(angle);
  acedCommandS(RTSTR, L"_.UCS", RTSTR, L"_W", RTNONE);
  acedCommandS(RTSTR, L"_.UCS", RTSTR, L"_Z", RTREAL, angle, RTNONE);
  if (!tek_cfg_get_flag(tek_cfg_user_ini(), L"Tekenhulp", L"RoteerUCSResetWCS", 0)) {
    zv_trans_point(origin, 1, 0);
    acedCommandS(RTSTR, L"_.UCS", RTSTR, L"_OR", RT3DPOINT, origin.ads(), RTNONE);
  }
  zv_restore_sysvar(L"UCSFOLLOW");
  zv_restore_sysvar(L"GRIDMODE");
}

}  // namespace

int tek_cmd_qvarotucs() {
  TekCommandScope frame;
  run();
  acedRetVoid();
  return 0;
}
