// qvavrvngblk: selected block references replaced by another block, each
// new reference on the old one's layer, place, scales and rotation, with its
// extended data and attribute values. The replacement block is remembered
// for the next run.
#include <vector>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "tools/blocks/tek_block_cmds.h"
#include "tools/blocks/tek_block_refs.h"
#include "zv_savevars.h"

namespace {
wchar_t g_replacement[256] = L"";  // the last replacement block
}

void tek_block_tools_reset() {
  g_replacement[0] = L'\0';
  tek_block_add_reset();
}

int tek_cmd_qvavrvngblk() {
  TekCommandScope frame;
  wchar_t block[256];
  if (!tek_refs_ask_block(70, 69, L"VervangBlok", true, g_replacement, block)) return 0;
  EntityName ss{};
  int32_t count = 0;
  if (!tek_refs_select(71, &ss, &count)) return 0;
  std::vector<std::wstring> names;
  if (tek_refs_ask_names(false, names)) {
    zv_osmode_save_off();
    tek_refs_each(ss, count, names, false, [&](const EntityName& ref, const TekRefData& d) {
      EntityName made{};
      // The old reference goes only once its replacement stands.
      if (tek_ref_insert(block, d, d.scale[0], d.scale[1], true, &made)) acdbEntDel(ref.w);
      return true;
    });
    zv_osmode_restore();
  }
  acedSSFree(ss.w);
  acedRetVoid();
  return 0;
}
