// qvwbijlegwap: an additional bar against a picked point of a beam or
// column elevation. The point is snapped onto the reinforcement and its
// direction read there; the dialog gives the kind of bar and its data; a
// top or bottom bar is drawn with its records, leader, mark and end
// symbols, section bars as a row of dots.
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cwchar>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "beams/bijlegwapdlg.h"
#include "beams/wap_bijleg.h"
#include "beams/wap_element.h"
#include "beams/wap_elevation.h"
#include "beams/wap_items.h"
#include "shell/wap_app.h"
#include "shell/wap_layers.h"
#include "shell/wap_settings.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_entrec.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_input.h"
#include "zv_pline.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_ucs.h"
#include "zv_values.h"

AdditionalBarParameters g_wap_bijleg{};

namespace {

const double kPi = 3.14159265358979323846;

enum { kMessages = 14, MSG_POINT = 22, MSG_DIRECTION = 23 };

#define R(f) {L## #f, ZV_T_REAL, offsetof(AdditionalBarParameters, f)}
#define I(f) {L## #f, ZV_T_SHORT, offsetof(AdditionalBarParameters, f)}
const WapIniItem kItems[WAP_BIJLEG_ITEM_COUNT] = {I(WapeningsType), I(Uitlijning), I(AantalStaven),
                                                  R(StaafDiameter), R(Lengte), R(HohAfstand)};
#undef R
#undef I

Point3 polar(const Point3& p, double angle, double dist) {
  return Point3{p.x + dist * std::cos(angle), p.y + dist * std::sin(angle), p.z};
}

// The start of the bar or row: the picked point is its end, middle or
// start by Uitlijning.
Point3 start_point(const AdditionalBarParameters& r) {
  if (r.Uitlijning == WAP_ALIGN_END) return polar(r.P, r.t + kPi, r.Lengte);
  if (r.Uitlijning == WAP_ALIGN_MIDDLE) return polar(r.P, r.t + kPi, r.Lengte / 2);
  return r.P;
}

// The beam and column bars near the point: a fence round a square of 100
// about it; bars of other kinds (stirrups) leave the set. The first bar's
// type goes to type. The set (null when none) is the caller's to free.
bool bars_near(const Point3& p, EntityName* set, wchar_t (&type)[WAP_BIJLEG_TYPE_LEN]) {
  const Point3 c[4] = {{p.x - 50, p.y - 50, p.z}, {p.x + 50, p.y - 50, p.z}, {p.x + 50, p.y + 50, p.z},
                       {p.x - 50, p.y + 50, p.z}};
  EntityName ss;
  int32_t n = 0;
  const int32_t rc = wap_element_fence(c, 4, &ss, &n);
  if (rc != 0) return false;
  ads_name s = {ss.w[0], ss.w[1]};
  int kept = 0;
  for (int32_t i = n - 1; i >= 0; --i) {
    ads_name member;
    if (acedSSName(s, i, member) != RTNORM) continue;
    ElementXData rec{};
    const EntityName e{{member[0], member[1]}};
    wap_element_xdata_get(e, &rec);
    if (rec.type == WAP_ELEMENT_BEAM || rec.type == WAP_ELEMENT_COLUMN) {
      ++kept;
    } else {
      acedSSDel(member, s);
    }
  }
  // The first member in the set's order names the type.
  ads_name first;
  if (kept > 0 && acedSSName(s, 0, first) == RTNORM) {
    ElementXData rec{};
    wap_element_xdata_get(EntityName{{first[0], first[1]}}, &rec);
    wcsncpy(type, wap_element_type_name(rec.type), WAP_BIJLEG_TYPE_LEN - 1);
    type[WAP_BIJLEG_TYPE_LEN - 1] = L'\0';
    *set = ss;
    return true;
  }
  acedSSFree(s);
  return false;
}

// Whether p (UCS) lies on a segment of one of the set's polylines (within
// 0.001).
bool touches(const EntityName& set, const Point3& p) {
  // Vertices with their bulges come in world coordinates only: the point
  // goes there.
  Point3 world = p;
  zv_trans_point(world, 0, 1);
  ads_name s = {set.w[0], set.w[1]};
  int32_t n = 0;
  acedSSLength(s, &n);
  for (int32_t i = 0; i < n; ++i) {
    EntityRecord rec;
    if (rec.LoadFromSS(set, i, nullptr) != 0) continue;
    Point3* pts = nullptr;
    int32_t count = 0;
    if (rec.GetVertices(&pts, &count, ZvCoords::World, ZvVertexThird::Bulge) != 0 || !pts) continue;
    int32_t index = -1;
    const bool on = zv_points_segment_at(pts, count, world, &index, 0) == 0;
    std::free(pts);
    if (on) return true;
  }
  return false;
}

}  // namespace

void wap_bijleg_defaults(AdditionalBarParameters* rec) {
  *rec = AdditionalBarParameters{};
  rec->WapeningsType = WAP_BIJLEG_TOP;
  rec->Uitlijning = WAP_ALIGN_START;
  rec->AantalStaven = 3;
  rec->StaafDiameter = 16.0;
  rec->Lengte = 5000.0;
  rec->HohAfstand = 300.0;
}

void wap_bijleg_read(AdditionalBarParameters* rec, const wchar_t* proj) {
  wap_items_read(kItems, WAP_BIJLEG_ITEM_COUNT, rec, proj, WAP_BIJLEG_SECTION, 0);
}

int wap_bijleg_write(const AdditionalBarParameters* rec, const wchar_t* proj) {
  return wap_items_write(kItems, WAP_BIJLEG_ITEM_COUNT, rec, proj, WAP_BIJLEG_SECTION);
}

double wap_omslag_limit() {
  double degrees = 90.0;
  zv_get_ini(wap_settings_ini(), L"Algemeen", L"OmslagHoek", ZV_T_REAL, &degrees);
  return zv_deg2rad(degrees);
}

int wap_bijleg_draw() {
  AdditionalBarParameters& r = g_wap_bijleg;
  WapDrawScope scope;
  const double D = scope.ds, L = r.Lengte, t = r.t;
  const double a = wap_omslag_limit();
  EntityName found{};
  const bool near = bars_near(r.P, &found, r.foundType);
  // Beams are drawn along x and columns along y: a bar across the limit
  // belongs to a column.
  if (!near) wcscpy(r.foundType, (t >= kPi - a && t <= a) ? L"KOLOM_WAPENING" : L"BALK_WAPENING");

  const Point3 S = start_point(r), E = polar(S, t, L);
  EntityName marker = wap_last_entity();
  const ElementXData rec = wap_element_bar(wap_element_type_of(r.foundType), WAP_ROLE_ADDITIONAL);
  const Point3 bar[2] = {S, E};
  wap_element_pline(bar, 2, scope.layers.bar, &rec, 0, nullptr);
  const Point3 M = polar(S, t, L / 2);
  const Point3 K = r.WapeningsType == WAP_BIJLEG_BOTTOM ? polar(M, t - kPi / 2, 20 * D) : polar(M, t + kPi / 2, 10 * D);
  const Point3 leader[3] = {M, K, polar(K, t, 40 * D)};
  zv_entmake_pline(leader, 3, scope.layers.leader, nullptr, 0, ZV_SPACE_CURRENT_UCS);
  WapMark mark{};
  wap_mark_text(L"BijlegWapTekstFormat", r.AantalStaven, r.StaafDiameter, L, -1.0, mark.text);
  mark.count = r.AantalStaven;
  mark.diameter = r.StaafDiameter;
  mark.length = L;
  wap_mark_insert(polar(polar(K, t, 20 * D), t + kPi / 2, D / 2), t, mark, nullptr);
  if (near) {
    const bool atS = touches(found, S), atE = touches(found, E);
    if (atS || atE) zv_layer_set_current(scope.layers.bar, 0, nullptr, 0);
    // The symbol's legs point to the side of the bar it was laid against.
    const double sy = r.WapeningsType == WAP_BIJLEG_BOTTOM ? 1.0 : -1.0;
    if (atS) zv_block_insert_ucs(L"QVWSTFAHL", S, 1.0, sy, t, nullptr);
    if (atE) zv_block_insert_ucs(L"QVWSTFAHL", E, -1.0, sy, t, nullptr);
    ads_name s = {found.w[0], found.w[1]};
    acedSSFree(s);
  }
  wap_group_since(marker);
  return 0;
}

int wap_bijleg_draw_dot() {
  AdditionalBarParameters& r = g_wap_bijleg;
  wchar_t prompt[ZV_INI_VALUE_LEN];
  zv_get_message(prompt, kMessages, MSG_DIRECTION, ZV_T_NONE, nullptr);
  double t = r.t;
  if (zv_getangle(&r.P, prompt, &t, nullptr) != RTNORM) return 1;
  r.t = t;
  zv_osmode_save_off();
  zv_aunits_save_radians();
  const Point3 S = start_point(r);
  // A diameter of 0 is accepted by the dialog but makes no ring.
  if (r.StaafDiameter > 0 && acedCommandS(RTSTR, L"DONUT", RTREAL, 0.0, RTREAL, r.StaafDiameter, RTNONE) == RTNORM) {
    double covered = 0.0;
    Point3 c = S;
    do {
      acedCommandS(RT3DPOINT, c.ads(), RTNONE);
      covered += r.HohAfstand;
      c = polar(c, r.t, r.HohAfstand);
    } while (r.Lengte > covered);
    acedCommandS(RTSTR, L"", RTNONE);
  }
  zv_aunits_restore();
  zv_osmode_restore();
  return 0;
}

int qvwbijlegwap() {
  CAcModuleResourceOverride resources;
  CBijlegWap dlg(nullptr);
  CZvCommandScope scope;
  WapUnlockedLayers unlocked;
  wap_bijleg_defaults(&g_wap_bijleg);
  wchar_t path[ZV_INI_PATH_LEN], proj[ZV_INI_HANDLE_LEN];
  const bool own = wap_projdata_open(path, proj);
  wap_bijleg_read(&g_wap_bijleg, proj);

  zv_osmode_save_off();
  wchar_t prompt[ZV_INI_VALUE_LEN];
  zv_get_message(prompt, kMessages, MSG_POINT, ZV_T_NONE, nullptr);
  Point3 p{};
  if (zv_getpoint(nullptr, prompt, &p, 0, nullptr, nullptr) == RTNORM) {
    const double a = wap_omslag_limit();
    zv_osnap_pickbox(p, L"_NEA", &p);
    double t = 0.0;
    zv_osnap_direction(p, &t, 1);  // in the UCS, where the bar is laid out
    g_wap_bijleg.P = p;
    g_wap_bijleg.t = zv_angle_readable(t, a, 1);
    if (dlg.DoModal() == IDOK) {
      if (wap_bijleg_write(&g_wap_bijleg, proj) != 0 || zv_write_ini(proj, 1) != 0)
        zv_print_message(kMessages, 24, ZV_T_STRING, path);
      if (g_wap_bijleg.WapeningsType == WAP_BIJLEG_DOTS) wap_bijleg_draw_dot();
      else wap_bijleg_draw();
    }
  }
  if (own) zv_free_ini(proj);
  zv_osmode_restore();
  acedRetVoid();
  return 0;
}
