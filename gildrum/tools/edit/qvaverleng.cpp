// qvaverleng: lengthens the picked end of a line or an open polyline by a
// distance along its own direction. The entity keeps its handle: a line's
// end point, a light polyline's vertex or an old-style polyline's VERTEX
// is changed where it stands.
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "tools/edit/tek_edit.h"
#include "tools/lines/tek_line_tools.h"
#include "zv_catalog.h"
#include "zv_entity.h"
#include "zv_geom.h"
#include "zv_msgbox.h"
#include "zv_pline.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

constexpr int kMsg = 18;

Point3 pt(const resbuf* rb) { return Point3{rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]}; }

// The end moved away from `other` by a distance the user gives (from the
// end, 18/39); false when no distance was given. Both points in the UCS.
bool lengthened(const Point3& end, const Point3& other, Point3& out) {
  double d = 0;
  if (acedGetDist(end.ads(), tek_text(kMsg, 39).c_str(), &d) != RTNORM) return false;
  const double len = zv_distance(end, other);
  if (len < 1e-9) return false;
  out = Point3{end.x + (end.x - other.x) / len * d, end.y + (end.y - other.y) / len * d,
               end.z + (end.z - other.z) / len * d};
  return true;
}

void extend_line(const ads_name e, const Point3& pick) {
  resbuf* list = acdbEntGet(e);
  resbuf *r10 = nullptr, *r11 = nullptr;
  for (resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == 10) r10 = rb;
    else if (rb->restype == 11) r11 = rb;
  }
  if (r10 && r11) {
    Point3 a = pt(r10), b = pt(r11);
    zv_trans_point(a, 1, 0);
    zv_trans_point(b, 1, 0);
    // On equal distances the end point is the one lengthened.
    const bool start = zv_distance(pick, a) < zv_distance(pick, b);
    Point3 moved;
    if (lengthened(start ? a : b, start ? b : a, moved)) {
      zv_trans_point(moved, 0, 1);
      resbuf* target = start ? r10 : r11;
      for (int k = 0; k < 3; ++k) target->resval.rpoint[k] = moved[k];
      acdbEntMod(list);
    }
  }
  if (list) acutRelRb(list);
}

// 1 when p lies on the segment a-b.
bool on_segment(const Point3& p, const Point3& a, const Point3& b) {
  return std::fabs(zv_distance(a, p) + zv_distance(p, b) - zv_distance(a, b)) < 1e-6;
}

}  // namespace

int tek_pline_extend_end(const EntityName& ent, const Point3& pick) {
  // Closed (1), curve-fit (2), spline-fit (4) and the meshes (16, 32, 64)
  // are refused; 3D (8) and linetype generation (128) are open polylines.
  const int32_t flags = zv_pline_flags(ent);
  if (flags < 0 || (flags & (1 | 2 | 4 | 16 | 32 | 64))) {
    zv_ads_message(ZV_MB_OK, kMsg, 1, ZV_T_NONE, nullptr, 129, ZV_T_NONE, nullptr, 130, ZV_T_NONE, nullptr, 0);
    return 1;
  }
  Point3* v = nullptr;
  int32_t n = ZV_VERTEX_Z;
  if (zv_pline_vertices(ent, &v, &n) != 0 || n < 2) {
    free(v);
    return 0;
  }
  for (int32_t i = 0; i < n; ++i) zv_trans_point(v[i], 1, 0);
  int32_t index = -1, other = -1;
  if (on_segment(pick, v[0], v[1]) && zv_distance(pick, v[0]) <= zv_distance(pick, v[1])) {
    index = 0;
    other = 1;
  } else if (on_segment(pick, v[n - 1], v[n - 2])) {
    index = n - 1;
    other = n - 2;
  }
  Point3 moved;
  if (index < 0) {
    zv_print_message(kMsg, 131, ZV_T_NONE, nullptr);
  } else if (lengthened(v[index], v[other], moved)) {
    zv_trans_point(moved, 0, 1);
    ads_name e;
    zv_ename_to_ads(ent, e);
    resbuf* list = acdbEntGet(e);
    const bool light = list && list->rbnext && wcscmp(list->rbnext->resval.rstring, L"LWPOLYLINE") == 0;
    if (light) {
      // The light polyline's vertex of that index.
      int32_t k = 0;
      for (resbuf* rb = list; rb; rb = rb->rbnext)
        if (rb->restype == 10 && k++ == index) {
          rb->resval.rpoint[0] = moved.x;
          rb->resval.rpoint[1] = moved.y;
        }
      acdbEntMod(list);
    } else {
      // The old-style polyline's VERTEX of that index.
      ads_name vtx = {e[0], e[1]};
      for (int32_t k = 0; k <= index; ++k)
        if (acdbEntNext(vtx, vtx) != RTNORM) break;
      resbuf* vl = acdbEntGet(vtx);
      for (resbuf* rb = vl; rb; rb = rb->rbnext)
        if (rb->restype == 10)
          for (int c = 0; c < 3; ++c) rb->resval.rpoint[c] = moved[c];
      if (vl) {
        acdbEntMod(vl);
        acdbEntUpd(e);
        acutRelRb(vl);
      }
    }
    if (list) acutRelRb(list);
  }
  free(v);
  return 0;
}

int tek_cmd_qvaverleng() {
  TekCommandScope scope;
  EntityName ent;
  Point3 pick{0, 0, 0};
  if (zv_entsel(tek_text(kMsg, 36).c_str(), &ent, &pick, nullptr) == 0) {
    Point3 near = pick;
    if (zv_osnap_pickbox(pick, L"_NEArest", &near) == RTNORM) pick = near;
    wchar_t type[32] = L"";
    zv_entity_type(ent, type);
    ads_name e;
    zv_ename_to_ads(ent, e);
    if (wcscmp(type, L"LINE") == 0) extend_line(e, pick);
    else if (wcscmp(type, L"POLYLINE") == 0 || wcscmp(type, L"LWPOLYLINE") == 0) tek_pline_extend_end(ent, pick);
    else
      zv_ads_message(ZV_MB_OK, kMsg, 1, ZV_T_NONE, nullptr, 37, ZV_T_STRING, type, 38, ZV_T_STRING, type, 0);
  }
  acedRetVoid();
  return 0;
}
