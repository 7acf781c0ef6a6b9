// The steps the area commands share (qvwleggebied, qvwwapgebied): select the
// area blocks to edit or draw a new outline, show the area's dialog on a copy
// of the area, then apply the edit to the selected blocks or insert the new
// area and keep its values as the defaults. A cancelled dialog changes
// nothing; the selection, the outline's highlight and the object snaps are
// given back on every way out.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "mfc/afxwin.h"
#include "raveze/areas/wap_gebied.h"
#include "raveze/wap_rollmat.h"
#include "shell/wap_app.h"
#include "zv_entrec.h"
#include "zv_savevars.h"

// Runs one area command of kind `kind` (a WAP_AREA_* value) with dialog Dlg
// (holding the area as m_area) on areas of type Area.
//   select(&area, &ss, &count, outline): 0 edit the count blocks of ss, 1 a
//     new area drawn as outline, anything else stops;
//   apply(&area, ss, count, previousFlags): writes the edited area back;
//   insert(&area, outline, points, npoints): true when the new area stands.
// Always answers 0 with a void LISP result, as a command does.
template <class Dlg, class Area, class Select, class Apply, class Insert>
int wap_area_command(int32_t kind, Select select, Apply apply, Insert insert) {
  CZvCommandScope scope;
  wap_ensure_model_space();
  CAcModuleResourceOverride resources;
  if (!wap_gebied_layers_ready(kind)) {
    acedRetVoid();
    return 0;
  }
  // The dialog's area opens the project file first and so owns it.
  Dlg dlg(nullptr);
  Area area;
  EntityName ss{};
  int32_t count = 0;
  EntityRecord outline;
  Point3* points = nullptr;
  int32_t npoints = 0;
  int mode = select(&area, &ss, &count, outline);
  bool edit = mode == 0;
  uint32_t previous = area.m_flags;
  bool go = edit || (mode == 1 && wap_gebied_outline_points(&area, &points, &npoints) == 0);
  if (go) {
    dlg.m_area = area;
    if (dlg.DoModal() == IDOK) {
      area = dlg.m_area;
      if (edit) {
        apply(&area, ss, count, previous);
      } else if (insert(&area, outline, points, npoints)) {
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
