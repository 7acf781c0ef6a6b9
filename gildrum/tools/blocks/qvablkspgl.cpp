// qvablkspgl: copies of selected block references at the mirror images of
// their insertion points across a line; each copy keeps the reference's
// orientation and scales, only its place is mirrored.
#include <vector>

#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "core/tek_app.h"
#include "tools/blocks/tek_block_cmds.h"
#include "tools/blocks/tek_block_refs.h"
#include "zv_catalog.h"
#include "zv_input.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_values.h"

int tek_cmd_qvablkspgl() {
  TekCommandScope frame;
  zv_print_message(32, 68, ZV_T_NONE, nullptr);
  EntityName ss{};
  int32_t count = 0;
  if (!tek_refs_select(65, &ss, &count)) return 0;
  wchar_t prompt[256];
  Point3 a{}, b{};
  zv_get_message(prompt, 32, 66, ZV_T_NONE, nullptr);
  bool go = zv_getpoint(nullptr, prompt, &a, 0, nullptr, nullptr) == RTNORM;
  if (go) {
    zv_get_message(prompt, 32, 67, ZV_T_NONE, nullptr);
    go = acedGetPoint(a.ads(), prompt, b.ads()) == RTNORM;
  }
  std::vector<std::wstring> names;
  if (go && tek_refs_ask_names(false, names)) {
    zv_osmode_save_off();
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    if (len2 > 0)
      tek_refs_each(ss, count, names, false, [&](const EntityName& ref, const TekRefData& d) {
        Point3 p = d.point;
        zv_trans_point(p, 1, 0);
        // The foot of the perpendicular from p on the line, then as far beyond.
        double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
        Point3 to{2 * (a.x + t * dx) - p.x, 2 * (a.y + t * dy) - p.y, p.z};
        zv_copy(ref, p, to);
        return true;
      });
    zv_osmode_restore();
  }
  acedSSFree(ss.w);
  acedRetVoid();
  return 0;
}
