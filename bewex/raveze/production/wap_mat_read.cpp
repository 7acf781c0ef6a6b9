// Reading a drawn roll mat back (wap_mat_read.h).
#include "raveze/production/wap_mat_read.h"

#include <cmath>
#include <cwchar>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "raveze/engine/wap_mat_draw.h"
#include "raveze/engine/wap_mat_geom.h"
#include "raveze/wap_raveze_params.h"
#include "win32/crt.h"
#include "zv_entity.h"
#include "zv_entrec.h"
#include "zv_geom.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Direction angle of the segment in [0, 2pi).
double angle_of(const MatBar* b) {
  double a = std::atan2(b->end.y - b->start.y, b->end.x - b->start.x);
  return a < 0 ? a + 2 * kPi : a;
}

void swap_ends(MatBar* b) {
  Point3 t = b->start;
  b->start = b->end;
  b->end = t;
}

// Into the frame: turned by -rotation about p0, moved by -p0, rounded.
void to_frame(MatBar* list, const Point3& p0, double rotation) {
  wap_bars_to_frame(list, p0, rotation);
  for (MatBar* b = list; b; b = b->next) {
    zv_round_point(b->start, 3);
    zv_round_point(b->end, 3);
  }
}

}  // namespace

void wap_mat_number_bands(MatBar* bands, double spacing, double bandOffset) {
  if (!(spacing > 0.0)) {
    int32_t n = 0;
    for (MatBar* b = bands; b; b = b->next) b->number = ++n;
    return;
  }
  bool shifted = false;
  for (MatBar* b = bands; b; b = b->next) {
    double n = std::trunc(b->start.x / spacing);
    if (n == 0 && b->start.x > bandOffset) shifted = true;
  }
  for (MatBar* b = bands; b; b = b->next)
    b->number = static_cast<int32_t>(std::trunc(b->start.x / spacing)) + (shifted ? 2 : 1);
}

void wap_mat_read_drawing(RollMat* mat, MatBar** bars, MatBar** bands) {
  if (!mat->outline || mat->outlineCount < 3) return;
  const double unit = wap_raveze_unit();
  wchar_t bandLayer[ZV_NAME_LEN], textLayer[ZV_NAME_LEN];
  wap_mat_layer_name(WAP_LAYER_BAND, mat->side, mat->kind, bandLayer, ZV_NAME_LEN);
  wap_mat_layer_name(WAP_LAYER_TEXT, mat->side, mat->kind, textLayer, ZV_NAME_LEN);
  EntityName ss;
  int32_t n = 0;
  if (wap_mat_select_drawing(mat, &ss, &n) == 0) {
    for (int32_t i = 0; i < n; ++i) {
      EntityRecord rec(WAP_RAVEZE_APP);
      if (rec.LoadFromSS(ss, i, WAP_RAVEZE_APP) != 0 || !rec.IsType(L"LINE")) continue;
      const wchar_t* layer = rec.GetLayer();
      if (_wcsicmp(layer, textLayer) == 0) continue;
      Point3 ends[2];
      rec.GetLine(ends, 0);
      EntityName ent;
      rec.GetName(ent);
      bool band = _wcsicmp(layer, bandLayer) == 0;
      if (!band && mat->identification > 0.01 && wap_mat_identification_of(ent) != mat->identification)
        continue;
      double diameter = 0.0;
      int32_t position = 0;
      if (!band) {
        rec.GetReal(1040, &diameter);
        rec.GetShort(1070, &position);
      }
      MatBar* b = wap_matbar_new(ends[0], ends[1], diameter);
      if (!b) break;
      b->line = ent;
      b->number = position;
      wap_matbar_append(band ? bands : bars, b);
    }
    acedSSFree(ss.w);
  }

  const Point3 p0 = mat->p0;
  wap_points_to_frame(mat->outline, mat->outlineCount, p0, mat->rotation);
  wap_points_to_frame(&mat->p1, 1, p0, mat->rotation);
  wap_points_to_frame(&mat->p0, 1, p0, mat->rotation);
  to_frame(*bars, p0, mat->rotation);
  to_frame(*bands, p0, mat->rotation);
  // A bar runs along the frame's x axis, its ends rounded to 3 decimals: a
  // short bar drawn under a turned UCS may point a little below the axis
  // after rounding (a few millionths of a radian below 2pi), which is no
  // reverse direction. As the toolkit's angle function does, a direction
  // within 0.0001 below 2pi counts as 0.
  for (MatBar* b = *bars; b; b = b->next) {
    double a = angle_of(b);
    if (a > kPi / 2 && a < 2 * kPi - 0.0001) swap_ends(b);
  }
  for (MatBar* b = *bands; b; b = b->next)
    if (angle_of(b) > kPi) swap_ends(b);
  wap_mat_number_bands(*bands, g_wap_raveze.bandSpacing * unit, g_wap_raveze.bandOffset * unit);
}
