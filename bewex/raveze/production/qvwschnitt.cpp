// qvwschnitt (qvwschnitt.h).
#include "raveze/production/qvwschnitt.h"

#include <cstdlib>

#include "arx/aced_graphics.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "raveze/engine/wap_laying_strips.h"
#include "raveze/engine/wap_mat_check.h"
#include "raveze/engine/wap_mat_draw.h"
#include "raveze/engine/wap_mat_geom.h"
#include "raveze/engine/wap_mat_positions.h"
#include "raveze/engine/wap_mat_register.h"
#include "raveze/production/wap_mat_read.h"
#include "raveze/production/wap_tec.h"
#include "raveze/wap_mat_side.h"
#include "raveze/wap_raveze_params.h"
#include "raveze/wap_rollmat.h"
#include "shell/wap_app.h"
#include "zv_catalog.h"
#include "zv_savevars.h"

namespace {

// Finalises one mat from its block.
void finalise_mat(const EntityName& block, const WapSideChoice& choice, WapSideAreas& areas,
                  WapTecWritten& written) {
  RollMat mat;
  if (wap_mat_from_block(block, choice.side, choice.mainSuffix, &mat) != 0) return;
  zv_print_message(11, 58, ZV_T_STRING, mat.name);
  acutPrintf(L"\n");
  // Without its outline a mat has no frame and no size to write.
  if (mat.outlineCount < 3) {
    zv_print_message(11, 94, ZV_T_STRING, mat.name);
    std::free(mat.outline);
    return;
  }
  LayingStrip* strips = nullptr;
  MatBar* bars = nullptr;
  MatBar* bands = nullptr;
  wap_mat_laying_data(&mat, areas.reinforcement, areas.laying, areas.openings, &strips);
  for (LayingStrip* s = strips; s; s = s->next)
    wap_points_to_frame(s->outline, s->outlineCount, mat.p0, mat.rotation);
  wap_mat_read_drawing(&mat, &bars, &bands);
  wap_mat_check(&mat, 1, strips, bars, bands);
  wap_mat_number_positions(&mat, bars, bands);
  wap_tec_write(&mat, bars, bands, &written);
  wap_mat_write_back_xdata(&mat, bars);
  // The identification value stays on the block, so the next generation
  // takes only its own bars.
  wap_mat_block_xdata(&mat);

  wap_mat_release(&mat, bars, bands, strips);
}

}  // namespace

int qvwschnitt() {
  CZvCommandScope scope;
  wap_ensure_model_space();
  zv_osmode_save_off();
  WapSideChoice choice;
  if (wap_mat_choose_side(5, &choice) != 0) {
    zv_osmode_restore();
    acedRetVoid();
    return 0;
  }
  WapSideAreas areas;
  wap_side_areas_read(areas, choice.side, choice.sideSuffix);
  wap_mat_register();
  wap_raveze_params_load();
  wchar_t label[256] = L"";
  int32_t shortCount = choice.count;
  zv_get_message(label, 11, 59, 5003, &shortCount);
  acedSetStatusBarProgressMeter(label, 0, choice.count);
  // A production file this command wrote is never overwritten by a later
  // mat of the same run.
  WapTecWritten written;
  for (int32_t i = 0; i < choice.count; ++i) {
    EntityName block;
    if (acedSSName(choice.mats.w, i, block.w) != RTNORM) continue;
    acedSetStatusBarProgressMeterPos(i + 1);
    finalise_mat(block, choice, areas, written);
  }
  acedRestoreStatusBar();
  acedSSFree(choice.mats.w);
  wap_raveze_params_free();
  zv_osmode_restore();
  acedRetVoid();
  return 0;
}
