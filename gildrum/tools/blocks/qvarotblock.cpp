// qvarotblock: selected block references each turned about its own
// insertion point by one angle.
#include <vector>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "core/tek_app.h"
#include "tools/blocks/tek_block_cmds.h"
#include "tools/blocks/tek_block_refs.h"
#include "zv_catalog.h"
#include "zv_getvalue.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_values.h"

int tek_cmd_qvarotblock() {
  TekCommandScope frame;
  EntityName ss{};
  int32_t count = 0;
  if (!tek_refs_select(49, &ss, &count)) return 0;
  wchar_t prompt[256];
  zv_get_message(prompt, 32, 50, ZV_T_NONE, nullptr);
  double angle = 0.0;
  std::vector<std::wstring> names;
  if (zv_getangle(nullptr, prompt, &angle, nullptr) == RTNORM && tek_refs_ask_names(false, names)) {
    zv_osmode_save_off();
    // ROTATE reads the angle in the drawing's angle units: radians meanwhile.
    zv_aunits_save_radians();
    tek_refs_each(ss, count, names, false, [&](const EntityName& ref, const TekRefData& d) {
      Point3 p = d.point;
      zv_trans_point(p, 1, 0);
      zv_rotate(ref, p, angle);
      return true;
    });
    zv_aunits_restore();
    zv_osmode_restore();
  }
  acedSSFree(ss.w);
  acedRetVoid();
  return 0;
}
