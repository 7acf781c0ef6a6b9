// qvakespin: inserts one sheet-pile block chosen in the block picker, at
// scale 1 and without rotation, on the layer of the role KespBlock.
#include "arx/acedads.h"
#include "core/tek_app.h"
#include "foundations/tek_piles.h"

// Row 114.
int tek_cmd_qvakespin() {
  TekCommandScope scope;
  wchar_t block[TEK_PILE_NAME_LEN] = L"";
  if (tek_pick_block_dialog(L"KESP", 20, block, 20) == 0) {
    acutPrintf(L"\n");
    tek_symbol_block_insert(block, 49, L"KespBlock", nullptr);
  }
  acedRetVoid();
  return 0;
}
