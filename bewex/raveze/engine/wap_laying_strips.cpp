// Laying data of a roll mat, the outline overlap and the list releases of
// the engine's records (wap_laying_strips.h).
#include "raveze/engine/wap_laying_strips.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include "raveze/wap_raveze_params.h"
#include "shell/polypoint.h"
#include "shell/wap_settings.h"
#include "zv_geom.h"
#include "zv_ini.h"
#include "zv_pline.h"
#include "zv_polygon.h"
#include "zv_string.h"

namespace {

// Copies text into a buffer of size characters, cut to fit.
void copy_cut(wchar_t* out, size_t size, const wchar_t* text) {
  if (!out || size == 0) return;
  std::wcsncpy(out, text ? text : L"", size - 1);
  out[size - 1] = L'\0';
}

// A CPolyPoint list of the x and y of the points, without a last point
// that repeats the first (a closed outline) within 0.05.
CPolyPoint* point_list(const Point3* pts, int32_t count) {
  if (count > 1 && zv_points_equal(pts[count - 1], pts[0], 0.05) == 1) --count;
  CPolyPoint* head = nullptr;
  for (int32_t i = 0; i < count; ++i) head = CPolyPoint::AppendPoint(head, pts[i].x, pts[i].y);
  return head;
}

// The lap factor of a concrete grade: the factor at the grade's position in
// [RAVEZE] BetonKwaliteit. False when the grade is not listed (exactly, case
// counts) or the factor list is shorter.
bool lap_factor_of(const wchar_t* grade, double* factor) {
  wchar_t grades[ZV_INI_VALUE_LEN] = L"";
  wchar_t factors[ZV_INI_VALUE_LEN] = L"";
  zv_get_ini(wap_settings_ini(), L"RAVEZE", L"BetonKwaliteit", ZV_T_STRING, grades);
  zv_get_ini(wap_settings_ini(), L"RAVEZE", L"LaslengteFactoren", ZV_T_STRING, factors);
  int32_t position = -1, index = 0;
  wchar_t* state = nullptr;
  for (wchar_t* item = std::wcstok(grades, L",", &state); item;
       item = std::wcstok(nullptr, L",", &state), ++index) {
    zv_trim(item);
    if (std::wcscmp(item, grade) == 0) {
      position = index;
      break;
    }
  }
  if (position < 0) return false;
  int32_t count = 0;
  double* values = nullptr;
  if (zv_parse_real_list(factors, &count, &values) != 0) return false;
  bool found = position < count;
  if (found) *factor = values[position];
  std::free(values);
  return found;
}

// Appends a strip with the overlap outline (taken over) to the list's end.
LayingStrip* append_strip(LayingStrip** head, Point3* outline, int32_t count) {
  auto* strip = static_cast<LayingStrip*>(std::calloc(1, sizeof(LayingStrip)));
  if (!strip) {
    std::free(outline);
    return nullptr;
  }
  strip->outline = outline;
  strip->outlineCount = count;
  LayingStrip** tail = head;
  while (*tail) tail = &(*tail)->next;
  *tail = strip;
  return strip;
}

// Appends a strip of the overlap of the mat with an area outline; null
// when they do not overlap.
LayingStrip* append_overlap(LayingStrip** strips, RollMat* mat, Point3* outline, int32_t count) {
  Point3* overlap = nullptr;
  int32_t n = 0;
  wap_outline_overlap(mat->outline, mat->outlineCount, outline, count, &overlap, &n);
  return n == 0 ? nullptr : append_strip(strips, overlap, n);
}

// The opening's interrupt flag for the mat's side and kind; any side but
// top counts as bottom.
int32_t opening_interrupt(const MatOpening* opening, const RollMat* mat) {
  bool top = mat->side == MAT_SIDE_TOP;
  if (mat->kind == MAT_KIND_MAIN)
    return top ? opening->interruptTopMain : opening->interruptBottomMain;
  return top ? opening->interruptTopDistribution : opening->interruptBottomDistribution;
}

// Frees a list of records that own an outline array.
template <typename T>
void free_outline_list(T* head) {
  while (head) {
    T* next = head->next;
    std::free(head->outline);
    head->outline = nullptr;
    head->next = nullptr;
    std::free(head);
    head = next;
  }
}

}  // namespace

void wap_outline_overlap(Point3* a, int32_t countA, Point3* b, int32_t countB, Point3** out,
                         int32_t* outCount) {
  if (out) *out = nullptr;
  if (outCount) *outCount = 0;
  if (!a || !b || !out || !outCount || countA < 3 || countB < 3) return;
  zv_points_set_orientation(a, countA, ZV_CCW);
  zv_points_set_orientation(b, countB, ZV_CCW);
  CPolyPoint* listA = point_list(a, countA);
  CPolyPoint* listB = point_list(b, countB);
  CPolyPoint* common = wap_clip_polygons(listA, listB);
  int32_t n = CPolyPoint::Count(common);
  if (n > 0) {
    auto* pts = static_cast<Point3*>(std::malloc(sizeof(Point3) * size_t(n)));
    if (pts) {
      int32_t i = 0;
      for (const CPolyPoint* p = common; p; p = p->GetNext(), ++i) pts[i] = {p->GetX(), p->GetY(), 0.0};
      *out = pts;
      *outCount = n;
    }
  }
  delete common;
  delete listA;
  delete listB;
}

void wap_mat_laying_data(RollMat* mat, MatReinforcementArea* reinforcementAreas,
                         MatLayingArea* layingAreas, MatOpening* openings, LayingStrip** strips) {
  if (!mat || !strips) return;
  // The laying area under the centre of the mat's bounding box.
  if (mat->outline && mat->outlineCount > 0) {
    Extents box(mat->outline, &mat->outlineCount);
    Point3 centre{box.minx + (box.maxx - box.minx) / 2, box.miny + (box.maxy - box.miny) / 2, 0.0};
    for (MatLayingArea* area = layingAreas; area; area = area->next) {
      int32_t where = zv_point_in_pointlist(area->outline, area->outlineCount, centre, 0, 0.05);
      if (where != ZV_INSIDE && where != ZV_ON_BOUNDARY) continue;
      double factor = 0.0;
      if (lap_factor_of(area->concreteGrade, &factor)) mat->lapFactor = factor;
      copy_cut(mat->steelGrade, MAT_NAME_LEN, area->steelGrade);
      break;
    }
  }
  bool main = mat->kind == MAT_KIND_MAIN;
  for (MatReinforcementArea* area = reinforcementAreas; area; area = area->next) {
    LayingStrip* strip = append_overlap(strips, mat, area->outline, area->outlineCount);
    if (!strip) continue;
    copy_cut(strip->name, MAT_STRIP_NAME_LEN, main ? area->mainSection : area->distributionSection);
    strip->spacing = main ? area->mainSpacing : area->distributionSpacing;
    strip->diameter1 = main ? area->mainDiameter1 : area->distributionDiameter1;
    strip->diameter2 = main ? area->mainDiameter2 : area->distributionDiameter2;
    strip->optimise = main ? area->mainOptimise : area->distributionOptimise;
  }
  for (MatOpening* opening = openings; opening; opening = opening->next) {
    LayingStrip* strip = append_overlap(strips, mat, opening->outline, opening->outlineCount);
    if (!strip) continue;
    copy_cut(strip->name, MAT_STRIP_NAME_LEN, WAP_STRIP_OPENING);
    strip->interrupt = opening_interrupt(opening, mat);
  }
  for (LayingStrip* strip = *strips; strip; strip = strip->next) {
    double area = zv_polygon_area(strip->outline, strip->outlineCount, 2, 0.0);
    strip->overlapArea = area > 0 ? area : 0.0;
    if (std::wcscmp(strip->name, WAP_STRIP_OPENING) == 0) continue;
    wap_section_choose(strip->name, strip->optimise, &strip->spacing, &strip->steelArea,
                       &strip->diameter1, &strip->diameter2);
  }
}

void wap_laying_area_list_free(MatLayingArea* head) { free_outline_list(head); }
void wap_mat_list_free(RollMat* head) { free_outline_list(head); }
void wap_opening_list_free(MatOpening* head) { free_outline_list(head); }
void wap_laying_strip_list_free(LayingStrip* head) { free_outline_list(head); }
void wap_reinf_area_list_free(MatReinforcementArea* head) { free_outline_list(head); }

void wap_matbar_list_free(MatBar* head) {
  while (head) {
    MatBar* next = head->next;
    head->next = nullptr;
    std::free(head);
    head = next;
  }
}
