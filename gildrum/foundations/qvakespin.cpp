// qvakespin: inserts one sheet-pile block chosen in the block picker, at
// scale 1 and without rotation, on the layer of the role KespBlock.
#include "arx/acedads.h"
#include "core/tek_app.h"
#include "core/tek_layers.h"
#include "foundations/tek_piles.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_input.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_types.h"
#include "zv_values.h"

int tek_symbol_block_insert(const wchar_t* block, int promptMsg, const wchar_t* layerKey,
                            EntityName* inserted) {
  wchar_t prompt[256] = L"";
  zv_get_message(prompt, TEK_PILE_MSG, promptMsg, ZV_T_NONE, nullptr);
  Point3 at{};
  if (zv_getpoint(nullptr, prompt, &at, 0, nullptr, nullptr) != RTNORM) return 1;
  zv_osmode_save_off();
  wchar_t layer[TEK_LAYER_LEN] = L"";
  tek_layer_for_command(layer, layerKey);
  zv_layer_set_current(layer, 0, nullptr, 0);
  zv_trans_point(at, 0, 1);
  wchar_t name[TEK_PILE_NAME_LEN];
  tek_pile_block_name(block, name);
  const int32_t rc = zv_block_insert(name, at, 1.0, 1.0, 0.0);
  if (rc == 0 && inserted) zv_entlast(inserted);
  zv_osmode_restore();
  return rc == 0 ? 0 : 1;
}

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
