// qvablkchgmr: mirrored block references (a negative scale factor) put
// back unmirrored: the same block at the same place and rotation with the
// absolute X and Y scales, keeping layer, extended data and attribute
// values. References that are not mirrored are left alone.
#include <cmath>
#include <vector>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "tools/blocks/tek_block_cmds.h"
#include "tools/blocks/tek_block_refs.h"
#include "zv_savevars.h"

int tek_cmd_qvablkchgmr() {
  TekCommandScope frame;
  zv_osmode_save_off();
  EntityName ss{};
  int32_t count = 0;
  std::vector<std::wstring> names;
  if (tek_refs_select(64, &ss, &count)) {
    if (tek_refs_ask_names(false, names)) {
      tek_refs_each(ss, count, names, false, [](const EntityName& ref, const TekRefData& d) {
        bool mirrored = false;
        for (double s : d.scale) mirrored = mirrored || std::fabs(std::fabs(s) - s) >= 1e-6;
        EntityName made{};
        if (mirrored && tek_ref_insert(d.name, d, std::fabs(d.scale[0]), std::fabs(d.scale[1]), true, &made))
          acdbEntDel(ref.w);
        return true;
      });
    }
    acedSSFree(ss.w);
  }
  zv_osmode_restore();
  acedRetVoid();
  return 0;
}
