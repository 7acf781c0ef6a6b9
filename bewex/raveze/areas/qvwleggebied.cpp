// qvwleggebied: new and edited laying areas (qvwleggebied.h).
#include "raveze/areas/qvwleggebied.h"

#include <cstdlib>
#include <vector>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "win32/crt.h"
#include "mfc/afxwin.h"
#include "raveze/areas/leggebied_dlg.h"
#include "raveze/areas/wap_area_command.h"
#include "raveze/areas/wap_mat_symbol.h"
#include "raveze/wap_gebied_link.h"
#include "raveze/wap_rollmat.h"
#include "shell/wap_app.h"
#include "zv_entrec.h"
#include "zv_polygon.h"
#include "zv_savevars.h"
#include "zv_select.h"

int wap_leggebied_apply(CLegGebied* area, const EntityName& ss, int32_t count, uint32_t oldFlags) {
  wchar_t base[ZV_NAME_LEN] = L"";
  // The configured base layer of laying areas, used to rewrite the inserts onto the area's side.
  wap_gebied_layer_item(L"Leggebied", base);
  wap_gebied_rewrite_blocks(area, ss, count, oldFlags, base, WAP_LINK_LAYING);

  // The outlines of the changed laying areas, on the area's (new) side.
  int32_t side = area->m_flags & WAP_FLAG_BOTTOM ? 1 : 2;
  std::vector<EntityName> outlines;
  for (int32_t i = 0; i < count; ++i) {
    EntityRecord rec;
    // Entries that fail to load are skipped, not counted as errors.
    if (rec.LoadFromSS(ss, i) != 0) continue;
    CLegGebied other;
    // Only inserts whose laying-area data can be found on that side supply an outline.
    if (!wap_leggebied_layer_name(&other, rec, side)) continue;
    EntityName ent{};
    rec.GetName(ent);
    outlines.push_back(ent);
  }

  wchar_t pattern[ZV_NAME_LEN] = L"";
  wap_gebied_layer_item(L"Matgebied", pattern);
  wap_gebied_layer_for(pattern, side == 1 ? WAP_FLAG_BOTTOM : WAP_FLAG_TOP, pattern);
  // The trailing "*" lets any layer that starts with the side's mat pattern match.
  wcsncat_s(pattern, ZV_NAME_LEN, L"*", 1);
  EntityName mats{};
  int32_t n = 0;
  // No outlines means no mat can lie inside, so the selection is not even made.
  if (!outlines.empty() && zv_ssget_inserts(L"X", L"ZVMATGEB", pattern, nullptr, &mats, &n) == 0) {
    // Walked backwards because removing an entry shifts those after it in the selection.
    for (int32_t i = n - 1; i >= 0; --i) {
      EntityRecord rec;
      if (rec.LoadFromSS(mats, i) != 0) continue;
      // World point against the outlines' world vertices.
      Point3 at{};
      rec.GetRefPoint(&at, 0);
      bool inside = false;
      for (const EntityName& o : outlines)
        if (zv_point_in_pline(o, at, 0, 0.05) == ZV_INSIDE) inside = true;
      if (!inside) rec.RemoveFromSS(mats);
    }
    int32_t left = 0;
    acedSSLength(mats.w, &left);
    CMatGebied mat;
    // Each remaining mat is redrawn with its own data; oldFlags 0 is passed because these mats
    // keep their side.
    if (left > 0) wap_mat_area_refresh(&mat, mats, left, 0);
    // Freed whether or not any mat was left.
    acedSSFree(mats.w);
  }
  return 1;
}

int qvwleggebied() {
  return wap_area_command<CLegGebiedDlg, CLegGebied>(
      WAP_AREA_LAYING, wap_leggebied_select, wap_leggebied_apply,
      [](CLegGebied* area, EntityRecord& outline, Point3* points, int32_t n) {
        // The update result is turned into a bool: only 1 counts as success.
        return wap_leggebied_update_block(area, outline, points, n) == 1;
      });
}
