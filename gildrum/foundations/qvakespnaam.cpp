// qvakespnaam: gives selected sheet-pile inserts another sheet-pile block
// chosen in the block picker; position, scale, rotation, layer and
// attributes stay.
#include "arx/acedads.h"
#include "core/tek_app.h"
#include "foundations/tek_piles.h"
#include "zv_catalog.h"
#include "zv_types.h"

// Row 117.
int tek_cmd_qvakespnaam() {
  TekCommandScope scope;
  wchar_t block[TEK_PILE_NAME_LEN] = L"";
  if (tek_pick_block_dialog(L"KESP", 20, block, 20) == 0) {
    const int changed = tek_blocks_retype(L"KESP*", 0, 84, 85, block, nullptr, nullptr);
    if (changed > 0) zv_print_message(TEK_PILE_MSG, 86, ZV_T_LONG, &changed);
    else if (changed == 0) zv_print_message(TEK_PILE_MSG, 87, ZV_T_NONE, nullptr);
  }
  acedRetVoid();
  return 0;
}
