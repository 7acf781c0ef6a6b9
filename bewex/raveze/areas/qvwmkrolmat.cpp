// qvwmkrolmat: new and edited roll-mat areas (qvwmkrolmat.h).
#include "raveze/areas/qvwmkrolmat.h"

#include <cmath>
#include <cstdlib>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "mfc/afxwin.h"
#include "raveze/areas/matgebied_dlg.h"
#include "raveze/areas/wap_leggebied.h"
#include "raveze/areas/wap_mat_symbol.h"
#include "raveze/wap_gebied_link.h"
#include "raveze/wap_projdata.h"
#include "raveze/wap_rollmat.h"
#include "shell/wap_app.h"
#include "win32/winuser.h"
#include "zv_catalog.h"
#include "zv_debug.h"
#include "zv_entrec.h"
#include "zv_group.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_pline.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

const double kPi = 3.14159265358979323846;

// Whether direction d (in [0, pi]) runs as a, either sense, within tol.
bool runs_along(double d, double a, double tol) {
  return std::fabs(d - a) <= tol || std::fabs(d - (a + kPi)) <= tol ||
         std::fabs(d - (a - kPi)) <= tol;
}

// Asks the laying edge of the counter-clockwise outline until a point on
// an edge in the laying direction a (radians in (-pi, pi]) is given. The
// segment's index, or -1 when the question was not answered.
int32_t ask_laying_edge(const Point3* points, int32_t count, double a, bool main) {
  const double tol = 10.0 / 180.0 * kPi;
  wchar_t prompt[ZV_MB_MSG_LEN];
  zv_get_message(prompt, 10, 53, ZV_T_NONE, nullptr);
  for (;;) {
    Point3 pt{};
    if (zv_getpoint(nullptr, prompt, &pt, 0, nullptr, nullptr) != RTNORM) return -1;
    zv_osnap_pickbox(pt, L"_NEA", &pt);
    int32_t segment = -1;
    if (zv_points_segment_at(points, count, pt, &segment, 1) != 0 || segment < 0) {
      zv_ads_message(ZV_MB_OK, 10, 51, ZV_T_NONE, nullptr, 64, ZV_T_NONE, nullptr, 0, ZV_T_NONE,
                     nullptr, 0);
      continue;
    }
    double d = 0.0;
    if (zv_osnap_direction(pt, &d, 0) == 0) {
      // The geometry's direction is a world one; the laying direction is
      // measured in the UCS.
      d -= zv_ucs_angle();
      while (d < 0) d += kPi;
      while (d > kPi) d -= kPi;
      if (!runs_along(d, a, tol)) {
        zv_ads_message(ZV_MB_OK, 10, 51, ZV_T_NONE, nullptr, main ? 155 : 156, ZV_T_NONE, nullptr,
                       157, ZV_T_NONE, nullptr, 0);
        continue;
      }
    }
    return segment;
  }
}

// Draws a new mat from the dialog's data: outline, first-bar line, laying
// symbol and group, then the weight check. 1 made; 0 failed (what was
// drawn is erased again).
int make_mat(CMatGebied& area, CLegGebied& laying, const CProjData& project, Point3* points,
             int32_t npoints) {
  wchar_t layer[ZV_NAME_LEN] = L"";  // current again after a failure
  zv_get_var(L"CLAYER", ZV_T_STRING, layer);
  EntityRecord outline;
  if (wap_mat_area_insert(&area, outline, points, npoints) != 1) return 0;
  wchar_t outlineHandle[WAP_HANDLE_LEN] = L"";
  outline.GetString(5, outlineHandle);
  EntityName ss{};
  acedSSAdd(nullptr, nullptr, ss.w);
  outline.AddToSS(ss);

  bool ok = false;
  wap_mat_laying_area_layer(&area, &laying, points[0], 1);
  double a = laying.m_mainDirection * kPi / 180.0;
  if (!(area.m_flags & WAP_FLAG_MAIN)) a += kPi / 2;
  while (a > kPi) a -= kPi;
  zv_points_set_orientation(points, npoints, ZV_CCW);
  int32_t segment = ask_laying_edge(points, npoints, a, (area.m_flags & WAP_FLAG_MAIN) != 0);
  if (segment >= 0 && wap_mat_draw_first_bar(points[segment], points[(segment + 1) % npoints])) {
    EntityRecord bar;
    if (bar.LoadLast() == 0) bar.AddToSS(ss);
    if (wap_mat_draw_laying_symbol(&area, points, npoints, segment, ss, outlineHandle, nullptr)) {
      zv_group_create(ss, nullptr, nullptr, nullptr);
      ok = true;
    } else {
      zv_debug_print(L"Error: Tekenen legrichtingspijl niet geslaagd.\n");
    }
  }
  if (ok) {
    EntityRecord insert;
    double weight = insert.LoadLast() == 0 ? wap_mat_area_steel_weight(&area, insert) : 0.0;
    if (weight > wap_projdata_max_weight(&project))
      zv_ads_message(ZV_MB_OK, 10, 101, ZV_T_NONE, nullptr, 158, ZV_T_NONE, nullptr, 159,
                     ZV_T_REAL, &weight, MB_ICONWARNING);
  } else {
    acedCommandS(RTSTR, L"_ERASE", RTPICKS, ss.w, RTSTR, L"", RTNONE);
    if (layer[0]) zv_layer_set_current(layer, 0, nullptr, 0);
  }
  acedSSFree(ss.w);
  return ok ? 1 : 0;
}

}  // namespace

int qvwmkrolmat() {
  CZvCommandScope scope;
  wap_ensure_model_space();
  CAcModuleResourceOverride resources;
  if (!wap_gebied_layers_ready(WAP_AREA_MAT) || !wap_gebied_layers_ready(WAP_AREA_LAYING)) {
    acedRetVoid();
    return 0;
  }
  // The command's mat opens the project file first and so owns it.
  CMatGebied area;
  CMatDlg dlg(nullptr);
  EntityRecord outline;
  CLegGebied laying;
  CProjData project;
  wap_projdata_load(&project);

  EntityName ss{};
  int32_t count = 0;
  Point3* points = nullptr;
  int32_t npoints = 0;
  int mode = wap_mat_select_block(&area, &ss, &count, outline);
  bool edit = mode == 0;
  uint32_t oldFlags = area.m_flags;
  bool go = false;
  if (edit) {
    dlg.m_new = 0;
    EntityRecord first;
    if (first.LoadFromSS(ss, 0) == 0) first.GetRefPoint(&dlg.m_reference, 1);
    go = true;
  } else if (mode == 1 && wap_gebied_outline_points(&area, &points, &npoints) == 0) {
    dlg.m_new = 1;
    area.m_flags = g_wap_last_mat_flags;
    dlg.m_reference = points[0];
    go = true;
  }
  if (go) {
    if (!wap_mat_laying_area_layer(&area, &laying, dlg.m_reference, 0)) {
      // No laying area on this side: the mat goes to the other one.
      uint32_t side = area.m_flags & WAP_FLAG_TOP ? WAP_FLAG_BOTTOM : WAP_FLAG_TOP;
      area.m_flags = (area.m_flags & ~uint32_t(WAP_FLAG_TOP | WAP_FLAG_BOTTOM)) | side;
      wap_mat_laying_area_layer(&area, &laying, dlg.m_reference, 0);
    }
    dlg.m_area = area;
    dlg.m_projectNumber = project.m_projectNumber;
    dlg.m_productionNumber = project.m_productionNumber;
    dlg.TakeLayingArea(laying);
    if (dlg.DoModal() == IDOK) {
      area = dlg.m_area;
      g_wap_last_mat_flags = area.m_flags;
      if (edit) {
        wap_mat_area_refresh(&area, ss, count, oldFlags);
      } else {
        zv_osmode_save_off();
        make_mat(area, laying, project, points, npoints);
        zv_osmode_restore();
      }
    }
    if (edit) outline.Highlight(0);
  }
  std::free(points);
  if (edit) acedSSFree(ss.w);
  acedRetVoid();
  return 0;
}
