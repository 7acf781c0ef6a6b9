// Trimmer bars beside openings, drawn as ordinary bars with marks, and the
// lap length they are lengthened by (wap_spargebied.h).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "arx/aced_select.h"
#include "bars/wap_bar.h"
#include "raveze/areas/wap_leggebied.h"
#include "raveze/areas/wap_spargebied.h"
#include "shell/wap_settings.h"
#include "win32/crt.h"
#include "zv_entrec.h"
#include "zv_ini.h"
#include "zv_pline.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_ucs.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The index-th (from 0) comma-separated field of a [RAVEZE] item; false
// when the item or the field is missing.
bool raveze_field(const wchar_t* item, int32_t index, wchar_t* out, size_t size) {
  wchar_t text[ZV_INI_VALUE_LEN] = L"";
  if (zv_get_ini(wap_settings_ini(), L"RAVEZE", item, ZV_T_STRING, text) != 0) return false;
  wchar_t** parts = nullptr;
  int32_t n = 0;
  zv_split_list(&parts, &n, text, L",");
  bool found = index >= 0 && index < n;
  if (found) wcsncpy_s(out, size, parts[index], size - 1);
  zv_strings_free(parts, n);
  return found;
}

void rotate_about(Point3* pts, int32_t n, const Point3& centre, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  for (int32_t i = 0; i < n; ++i) {
    double x = pts[i].x - centre.x, y = pts[i].y - centre.y;
    pts[i].x = centre.x + x * c - y * s;
    pts[i].y = centre.y + x * s + y * c;
  }
}

// One slot's bars of one direction around the box, turned by the laying
// area's direction about the outline's first vertex.
struct SlotBars {
  bool bottom;           // the bottom layer (second shape-code digit 1)
  bool main;             // along the main direction
  int32_t layerNumber;   // the laying area's layer for this direction
  int32_t count;         // pairs, 0 to 3
  double spacing, lap, diameter;
};

// Draws one bar from a to b (box frame), as a straight bar of the slot.
void draw_bar(const SlotBars& slot, const Point3& a, const Point3& b) {
  BarDefinition def{};
  wcscpy_s(def.shapeCode, WAP_SHAPE_CODE_LEN, L"07_Recht");
  def.count = 1;
  def.position = slot.bottom ? 1 : 0;
  def.symbolNumber = slot.layerNumber;
  def.diameter = int32_t(slot.diameter);
  double length = std::hypot(b.x - a.x, b.y - a.y);
  def.Len_l0.value = length;
  // The placing rectangle runs from start to end; along the bars its
  // length, so the mark sits at the bar's middle.
  def.alongX = slot.main ? 1 : 0;
  def.corner1 = {a.x, a.y, length};
  def.corner2 = {b.x, b.y, 0.0};
  wap_staaf_draw(&def);
}

// The slot's pairs around the box (minx, miny, maxx, maxy), then every new
// entity turned by angle about centre.
void draw_slot(const SlotBars& slot, const double box[4], double cover, double angle,
               const Point3& centre) {
  if (slot.count <= 0) return;
  EntityName marker{};
  zv_entlast(&marker);
  const double L = slot.lap, c = cover, s = slot.spacing;
  const double minx = box[0], miny = box[1], maxx = box[2], maxy = box[3];
  for (int32_t k = 0; k < slot.count; ++k) {
    if (slot.main) {
      draw_bar(slot, {minx - L, miny - c - k * s, 0}, {maxx + L, miny - c - k * s, 0});
      draw_bar(slot, {minx - L, maxy + c + k * s, 0}, {maxx + L, maxy + c + k * s, 0});
    } else {
      draw_bar(slot, {minx - c - k * s, miny - L, 0}, {minx - c - k * s, maxy + L, 0});
      draw_bar(slot, {maxx + c + k * s, miny - L, 0}, {maxx + c + k * s, maxy + L, 0});
    }
  }
  if (std::fabs(angle) < 1e-12) return;
  EntityName made{};
  if (zv_ss_since(marker, &made) != 0) return;
  zv_aunits_save_radians();
  zv_rotate(made, centre, angle);
  zv_aunits_restore();
  acedSSFree(made.w);
}

// The trimmer bars of one opening insert.
void draw_opening(CSparGebied* area, EntityRecord& insert, double cover) {
  Point3 at{};
  if (insert.GetRefPoint(&at, 1) != 0) return;
  // Index 0 bottom, 1 top; slots (main, distribution) per side.
  const int mainSlot[2] = {1, 0}, distSlot[2] = {3, 2};
  CLegGebied laying[2];
  bool found[2] = {false, false};
  for (int side = 1; side >= 0; --side) {
    if (!area->m_trimmer[mainSlot[side]] && !area->m_trimmer[distSlot[side]]) continue;
    found[side] = wap_spargebied_find_laying_area(area, &laying[side], at, side == 0 ? 1 : 2) == 1;
  }
  if (!found[0] && !found[1]) return;
  if (wap_spargebied_select_outline(area, insert) != 1) return;
  Point3* pts = nullptr;
  int32_t n = 0;
  if (insert.GetVertices(&pts, &n, ZvCoords::Ucs, ZvVertexThird::Flat) != 0 || !pts || n < 1) {
    std::free(pts);
    return;
  }
  zv_points_set_orientation(pts, n, ZV_CCW);
  const Point3 centre = pts[0];
  for (int side = 0; side < 2; ++side) {
    if (!found[side]) continue;
    const CLegGebied& leg = laying[side];
    double a = leg.m_mainDirection * kPi / 180.0;
    rotate_about(pts, n, centre, -a);
    double box[4] = {pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (int32_t i = 1; i < n; ++i) {
      box[0] = std::fmin(box[0], pts[i].x), box[1] = std::fmin(box[1], pts[i].y);
      box[2] = std::fmax(box[2], pts[i].x), box[3] = std::fmax(box[3], pts[i].y);
    }
    for (int dir = 0; dir < 2; ++dir) {
      int slot = dir == 0 ? mainSlot[side] : distSlot[side];
      if (!area->m_trimmer[slot]) continue;
      SlotBars bars;
      bars.bottom = side == 0;
      bars.main = dir == 0;
      bars.layerNumber = dir == 0 ? leg.m_mainLayer : leg.m_distributionLayer;
      // An edited block or project file may hold more than the dialog offers.
      bars.count = std::clamp(area->m_count[slot], 0, int32_t(WAP_TRIMMER_MAX));
      bars.spacing = area->m_spacing[slot];
      bars.diameter = area->m_diameter[slot];
      bars.lap = wap_lap_length(area, leg.m_concreteGrade, bars.diameter);
      // The box and the centre are in the UCS: the bars are laid out from
      // them and carried into it.
      ZvUcsPiece piece;
      zv_ucs_piece_begin(&piece);
      draw_slot(bars, box, cover, a, centre);
      zv_ucs_piece_end(&piece);
    }
    rotate_about(pts, n, centre, a);
  }
  std::free(pts);
}

}  // namespace

double wap_lap_length(CSparGebied*, const wchar_t* grade, double diameter) {
  for (int32_t i = 0;; ++i) {
    wchar_t field[ZV_NAME_LEN] = L"";
    if (!raveze_field(L"BetonKwaliteit", i, field, ZV_NAME_LEN)) return 0.0;
    if (_wcsicmp(field, grade) != 0) continue;
    if (!raveze_field(L"LaslengteFactoren", i, field, ZV_NAME_LEN)) return 0.0;
    return diameter * _wtof(field);
  }
}

int wap_ravelen_draw(CSparGebied* area, const EntityName& ss, int32_t count) {
  double cover = 25.0;
  zv_get_ini(wap_settings_ini(), L"Algemeen", L"DekkingStandaard", ZV_T_REAL, &cover);
  for (int32_t i = 0; i < count; ++i) {
    EntityRecord rec;
    if (rec.LoadFromSS(ss, i) != 0 || !rec.IsType(L"INSERT")) continue;
    draw_opening(area, rec, cover);
  }
  return 0;
}
