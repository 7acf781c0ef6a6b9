// qvwvloermerk: places floor marks. The dialog CVloerMerk asks the mark,
// thickness and level, a picked point takes one QVWVLMRK block with them,
// and the dialog comes back for the next mark until the user cancels it.
#include "meshes/vloermerk_dlg.h"

#include "arx/acedads.h"
#include "arx/aced_command.h"
#include "arx/dbads.h"
#include "meshes/net_fields.h"
#include "shell/wap_app.h"
#include "shell/wap_layers.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_entrec.h"
#include "zv_hostenv.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_savevars.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

#define WAP_FLOOR_MARK_BLOCK L"QVWVLMRK"

// Catalogue texts (section 7).
enum { kMsgTitle = 1, kMsgPoint = 31, kMsgNoBlock1 = 32, kMsgNoBlock2 = 33 };

// One mark at a picked point with the confirmed values; a cancelled point
// places nothing.
void place_mark(const CVloerMerk& dlg) {
  double scale = 10.0;
  if (zv_get_var(L"DIMSCALE", ZV_T_REAL, &scale) != 0 || scale < 0.1) scale = 10.0;
  wchar_t prompt[ZV_PROMPT_LEN];
  zv_get_message(prompt, 7, kMsgPoint, ZV_T_NONE, nullptr);
  acutPrintf(L"\n");
  Point3 at{};
  if (zv_getpoint(nullptr, prompt, &at, 0, nullptr, nullptr) != RTNORM) return;
  // The point is in the user's coordinates; the mark stands upright in
  // the UCS as it does in the world.
  if (zv_block_insert_ucs(WAP_FLOOR_MARK_BLOCK, at, scale, scale, 0.0) != 0) return;
  EntityRecord mark;
  if (mark.LoadLast() != 0) return;
  mark.LoadAttributes();
  mark.SetAttribute(L"VLOERMERK", dlg.m_mark);
  mark.SetAttributeInt(L"VLOERDIKTE", dlg.m_thickness, L"%d");
  mark.SetAttribute(L"VLOERPEIL", dlg.m_level);
  mark.WriteAttributes();
  mark.FreeAttributes();
  acedCommandS(RTSTR, L"_Redraw", RTNONE);
}

}  // namespace

int qvwvloermerk() {
  CAcModuleResourceOverride resources;
  CZvCommandScope scope;
  zv_osmode_save_off();
  wap_unlock_layers();
  for (;;) {
    CVloerMerk dlg;
    if (dlg.DoModal() != IDOK) break;
    if (zv_block_ensure(WAP_FLOOR_MARK_BLOCK) != 0) {
      zv_ads_message(ZV_MB_OK, 7, kMsgTitle, ZV_T_NONE, nullptr, kMsgNoBlock1, ZV_T_NONE, nullptr, kMsgNoBlock2,
                     ZV_T_NONE, nullptr, 0);
      continue;
    }
    place_mark(dlg);
  }
  wap_relock_layers();
  zv_osmode_restore();
  acedRetVoid();
  return 0;
}
