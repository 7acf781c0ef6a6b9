// qvwsparing: new and edited opening areas (qvwsparing.h).
#include "raveze/areas/qvwsparing.h"

#include <cstdlib>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "mfc/afxwin.h"
#include "raveze/areas/spar_dlg.h"
#include "raveze/wap_rollmat.h"
#include "shell/wap_app.h"
#include "zv_entrec.h"
#include "zv_savevars.h"

// Every line that follows runs inside this command scope, and each way out ends with a void LISP
// result and 0.
int qvwsparing() {
  CZvCommandScope scope;
  wap_ensure_model_space();
  CAcModuleResourceOverride resources;
  if (!wap_gebied_layers_ready(WAP_AREA_OPENING)) {
    acedRetVoid();
    return 0;
  }
  CSparDlg dlg(nullptr);
  EntityName ss{};
  int32_t count = 0;
  EntityRecord outline;
  Point3* points = nullptr;
  int32_t npoints = 0;
  // The select step gets the dialog's own area, so whatever it loads there is what the dialog
  // opens on. Mode 0 edits the count blocks of ss, mode 1 starts a new area, and any other mode
  // stops.
  int mode = wap_spargebied_select_blocks(&dlg.m_area, &ss, &count, outline);
  bool edit = mode == 0;
  // Only a new area asks for an outline; that question also loads the defaults into the dialog's
  // area.
  bool go = edit || (mode == 1 && wap_gebied_outline_points(&dlg.m_area, &points, &npoints) == 0);
  if (go) {
    if (dlg.DoModal() == IDOK) {
      if (edit) {
        wap_spargebied_rewrite(&dlg.m_area, ss, count);
      } else if (wap_spargebied_insert(&dlg.m_area, outline, points, npoints)) {
        dlg.m_area.SaveDefaults();
      }
    }
    // Removes the highlight that the selection put on the first block's outline.
    if (edit) outline.Highlight(0);
  }
  // The points are freed and the selection is released on every path, including a cancelled
  // dialog.
  std::free(points);
  if (edit) acedSSFree(ss.w);
  zv_osmode_restore();
  acedRetVoid();
  return 0;
}
