// qvwwapgebied: new and edited reinforcement areas (qvwwapgebied.h).
#include "raveze/areas/qvwwapgebied.h"

#include <cstdlib>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "mfc/afxwin.h"
#include "raveze/areas/wapgebied_dlg.h"
#include "raveze/wap_rollmat.h"
#include "shell/wap_app.h"
#include "zv_entrec.h"
#include "zv_savevars.h"

int qvwwapgebied() {
  CZvCommandScope scope;
  wap_ensure_model_space();
  CAcModuleResourceOverride resources;
  if (!wap_gebied_layers_ready(WAP_AREA_REINFORCEMENT)) {
    acedRetVoid();
    return 0;
  }
  // The dialog's area opens the project file first and so owns it.
  CWapGebiedDlg dlg(nullptr);
  CWapGebied area;
  EntityName ss{};
  int32_t count = 0;
  EntityRecord outline;
  Point3* points = nullptr;
  int32_t npoints = 0;
  int mode = wap_wapgebied_select_blocks(&area, &ss, &count, outline);
  bool edit = mode == 0;
  uint32_t previous = area.m_flags;
  bool go = edit || (mode == 1 && wap_gebied_outline_points(&area, &points, &npoints) == 0);
  if (go) {
    dlg.m_area = area;
    if (dlg.DoModal() == IDOK) {
      area = dlg.m_area;
      if (edit) {
        wap_wapgebied_rewrite(&area, ss, count, previous);
      } else if (wap_wapgebied_insert(&area, outline, points, npoints)) {
        area.SaveDefaults();
      }
    }
    if (edit) outline.Highlight(0);
  }
  std::free(points);
  if (edit) acedSSFree(ss.w);
  zv_osmode_restore();
  acedRetVoid();
  return 0;
}
