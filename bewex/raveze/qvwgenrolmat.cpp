// qvwgenrolmat: generates the roll mats of one side of a slab. For each
// chosen mat area it builds the laying strips from the laying,
// reinforcement and opening areas under it, lays out bands and bars, takes
// in hand-drawn bars and the bars of secondary strips, numbers the
// positions, checks the mat, erases its previous drawing, draws it and
// stores weight, error codes and identification value on the mat block.
#include "raveze/qvwgenrolmat.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "arx/aced_command.h"
#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "platform/wfmt.h"
#include "raveze/engine/wap_laying_strips.h"
#include "raveze/engine/wap_mat_check.h"
#include "raveze/engine/wap_mat_draw.h"
#include "raveze/engine/wap_mat_dump.h"
#include "raveze/engine/wap_mat_geom.h"
#include "raveze/engine/wap_mat_layout.h"
#include "raveze/engine/wap_mat_positions.h"
#include "raveze/wap_gebied_link.h"
#include "raveze/wap_mat_side.h"
#include "raveze/wap_raveze_params.h"
#include "raveze/wap_rollmat.h"
#include "shell/wap_app.h"
#include "shell/wap_settings.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_entrec.h"
#include "zv_extents.h"
#include "zv_geom.h"
#include "zv_group.h"
#include "zv_ini.h"
#include "zv_select.h"

namespace {

// Generates one mat from its block.
void generate_mat(const EntityName& block, int32_t side, WapSideAreas& areas, const wchar_t* mainSuffix) {
  RollMat mat;
  if (wap_mat_from_block(block, side, mainSuffix, &mat) != 0) return;

  zv_print_message(11, 58, ZV_T_STRING, mat.name);
  acutPrintf(L"\n");
  LayingStrip* strips = nullptr;
  MatBar* bars = nullptr;
  MatBar* bands = nullptr;
  MatBar* drawn = nullptr;
  wap_mat_laying_data(&mat, areas.reinforcement, areas.laying, areas.openings, &strips);
  wap_mat_clear_drawing(&mat);
  wap_mat_layout_bars(&mat, strips, &bars, &bands);
  wap_mat_collect_drawn_bars(&mat, strips, &drawn);
  if (bars)
    wap_matbar_append(&bars, drawn);
  else
    wap_matbar_list_free(drawn);
  wap_mat_number_positions(&mat, bars, bands);
  wap_mat_check(&mat, 0, strips, bars, bands);
  if (g_wap_raveze.debug) {
    wap_mat_dump_bars(bars, bands);
    wap_mat_dump(&mat);
  }
  wap_mat_print_errors(&mat);
  // A mat without outline keeps its previous drawing, and so the value
  // that ties that drawing to it.
  if (mat.outlineCount >= 3) wap_mat_draw(&mat, bars, bands);
  wap_mat_block_xdata(&mat);

  wap_mat_release(&mat, bars, bands, strips);
}

}  // namespace

int qvwgenrolmat() {
  CZvCommandScope scope;
  wap_ensure_model_space();

  WapSideChoice choice;
  if (wap_mat_choose_side(1, &choice) != 0) {
    acedRetVoid();
    return 0;
  }
  const int32_t side = choice.side, count = choice.count;
  EntityName mats = choice.mats;
  const wchar_t* mainSuffix = choice.mainSuffix;

  WapSideAreas areas;
  wap_side_areas_read(areas, side, choice.sideSuffix);
  wap_raveze_params_load();
  wchar_t label[256] = L"";
  int32_t shortCount = count;
  zv_get_message(label, 11, 59, 5003, &shortCount);
  acedSetStatusBarProgressMeter(label, 0, count);
  for (int32_t i = 0; i < count; ++i) {
    EntityName block;
    if (acedSSName(mats.w, i, block.w) != RTNORM) continue;
    acedSetStatusBarProgressMeterPos(i + 1);
    generate_mat(block, side, areas, mainSuffix);
  }
  acedRestoreStatusBar();
  acedSSFree(mats.w);
  wap_raveze_params_free();
  acedRetVoid();
  return 0;
}
