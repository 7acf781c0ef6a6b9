// qvadilvoeg: selected lines and polylines become dilatation joints. A long
// element becomes a band of the joint width inside its outline, filled with
// traces and gaps of equal length and half traces at the ends; an element
// shorter than one dash keeps its line and gets one trace over it.
//
// The width and factor asked are not stored; Esc at either question ends
// the command with the drawing as it was.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_layers.h"
#include "foundations/symbols/tek_symbols.h"
#include "zv_catalog.h"
#include "zv_msgbox.h"
#include "zv_entity.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_ini.h"
#include "zv_pline.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

// The point at distance at along the row; *segment receives the index of
// the segment it lies on.
Point3 point_at(const std::vector<Point3>& pts, double at, size_t* segment) {
  double walked = 0;
  for (size_t i = 1; i < pts.size(); ++i) {
    const double len = zv_distance(pts[i - 1], pts[i]);
    if (at <= walked + len || i + 1 == pts.size()) {
      *segment = i - 1;
      const double f = len > 0 ? (at - walked) / len : 0;
      return Point3{pts[i - 1].x + f * (pts[i].x - pts[i - 1].x), pts[i - 1].y + f * (pts[i].y - pts[i - 1].y),
                    pts[i - 1].z + f * (pts[i].z - pts[i - 1].z)};
    }
    walked += len;
  }
  *segment = 0;
  return pts.empty() ? Point3{} : pts.front();
}

}  // namespace

std::vector<std::vector<Point3>> tek_joint_dashes(const std::vector<Point3>& pts, double t) {
  std::vector<std::vector<Point3>> out;
  if (pts.size() < 2 || t <= 0) return out;
  double len = 0;
  std::vector<double> at = {0};
  for (size_t i = 1; i < pts.size(); ++i) at.push_back(len += zv_distance(pts[i - 1], pts[i]));
  // A length that is a whole number of dash pairs must count as such when
  // it comes out a hair short, as it does from points carried into a
  // turned UCS; otherwise the joint gets one pair fewer, longer dashes.
  const int n = 1 + static_cast<int>(std::trunc(len / (2 * t) + 1e-9));
  const double d = len / (2 * n);
  std::vector<std::pair<double, double>> filled = {{0, d / 2}};
  for (int k = 1; k < n; ++k) filled.push_back({d / 2 + (2 * k - 1) * d, d / 2 + 2 * k * d});
  filled.push_back({len - d / 2, len});
  for (size_t p = 0; p < filled.size(); ++p) {
    auto [s0, s1] = filled[p];
    size_t seg0 = 0, seg1 = 0;
    std::vector<Point3> piece = {point_at(pts, s0, &seg0)};
    if (p + 1 == filled.size()) {
      // The last half dash runs straight on along the segment it starts on.
      Point3 end;
      zv_polar(piece[0], zv_angle(pts[seg0], pts[seg0 + 1]), s1 - s0, end);
      end.z = piece[0].z;
      piece.push_back(end);
    } else {
      const Point3 end = point_at(pts, s1, &seg1);
      for (size_t i = 1; i + 1 < pts.size(); ++i)
        if (at[i] > s0 + 1e-9 && at[i] < s1 - 1e-9) piece.push_back(pts[i]);
      piece.push_back(end);
    }
    out.push_back(piece);
  }
  return out;
}

int tek_cmd_qvadilvoeg() {
  TekCommandScope frame;
  const wchar_t* ini = tek_cfg_general_ini();
  zv_print_message(TEK_LINES_MSG, 58, ZV_T_NONE, nullptr);
  resbuf* filter = acutBuildList(-4, L"<OR", RTDXF0, L"LINE", RTDXF0, L"POLYLINE", RTDXF0, L"LWPOLYLINE", -4,
                                 L"OR>", 0);
  EntityName ss;
  int32_t count = 0;
  const int32_t got = zv_ssget(nullptr, nullptr, nullptr, filter, &ss, &count);
  acutRelRb(filter);
  if (got != 0) {
    acedRetVoid();
    return 0;
  }
  double w = 1.0, f = 10.0;
  zv_get_ini(ini, L"Lijnen", L"DilvoegBreedte", ZV_T_REAL, &w);
  zv_get_ini(ini, L"Lijnen", L"DilvoegFactor", ZV_T_REAL, &f);
  wchar_t prompt[ZV_MB_MSG_LEN];
  zv_get_message(prompt, TEK_LINES_MSG, 59, ZV_T_REAL, &w);
  // Enter keeps the width (and counts as an answer); Esc ends the command
  // before anything is changed.
  bool go = zv_getdist_checked(nullptr, prompt, &w, nullptr, ZV_RULE_POSITIVE, 1) == RTNORM;
  if (go) {
    zv_get_message(prompt, TEK_LINES_MSG, 60, ZV_T_REAL, &f);
    go = zv_getreal_checked(prompt, &f, nullptr, ZV_RULE_POSITIVE, 1) == RTNORM;
  }
  if (!go) {
    acedSSFree(ss.w);
    acedRetVoid();
    return 0;
  }
  zv_osmode_save_off();
  w *= tek_symbol_scale();
  const double t = w * f;
  const bool ownLayer = tek_cfg_get_flag(ini, L"Lijnen", L"DilvoegOpEntitieLaag", 1) == 1;
  wchar_t frameLayer[TEK_LAYER_LEN], traceLayer[TEK_LAYER_LEN];
  if (!ownLayer) {
    tek_layer_for_command(frameLayer, L"DilvoegKader");
    tek_layer_for_command(traceLayer, L"DilvoegSolid");
  }
  for (int32_t k = 0; k < count; ++k) {
    EntityName e;
    if (acedSSName(ss.w, k, e.w) != RTNORM) continue;
    wchar_t type[32] = L"";
    zv_entity_type(e, type);
    std::vector<Point3> pts;
    if (wcscmp(type, L"LINE") == 0) {
      resbuf* list = acdbEntGet(e.w);
      Point3 a{}, b{};
      zv_rb_get(list, 10, ZV_T_POINT3, &a, 1);
      zv_rb_get(list, 11, ZV_T_POINT3, &b, 1);
      acutRelRb(list);
      pts = {a, b};
    } else {
      const int32_t flags = zv_pline_flags(e);
      Point3* v = nullptr;
      int32_t n = ZV_VERTEX_Z;
      if (zv_pline_vertices(e, &v, &n) != 0 || !v || n < 2) {
        free(v);
        zv_print_message(TEK_LINES_MSG, 61, ZV_T_NONE, nullptr);
        continue;
      }
      if (!ownLayer) zv_print_message(TEK_LINES_MSG, 61, ZV_T_NONE, nullptr);
      pts.assign(v, v + n);
      free(v);
      // Only the closed flag closes the band: linetype generation (128)
      // and 3D polylines (8) are open lines.
      if (flags & 1) pts.push_back(pts.front());
    }
    if (ownLayer) {
      tek_entity_layer(e, frameLayer, TEK_LAYER_LEN);
      tek_copy_cut(traceLayer, TEK_LAYER_LEN, frameLayer);
    }
    zv_trans_points(pts.data(), pts.data(), static_cast<int32_t>(pts.size()), 1, 0);
    zv_layer_set_current(traceLayer, 0, nullptr, 0);
    double len = 0;
    for (size_t i = 1; i < pts.size(); ++i) len += zv_distance(pts[i - 1], pts[i]);
    if (t > len) {
      tek_symbol_points_command(L"_.TRACE", {w}, pts);
      continue;
    }
    Point3* left = nullptr;
    Point3* right = nullptr;
    int32_t nl = static_cast<int32_t>(pts.size()), nr = nl;
    left = static_cast<Point3*>(malloc(sizeof(Point3) * pts.size()));
    right = static_cast<Point3*>(malloc(sizeof(Point3) * pts.size()));
    for (size_t i = 0; i < pts.size(); ++i) left[i] = right[i] = pts[i];
    const int flagsOffset = ZV_OFFSET_POINTS | ZV_OFFSET_RETURN;
    const bool ok = zv_pline_offset(nullptr, w / 2, ZV_LEFT, &left, &nl, flagsOffset) == 0 &&
                    zv_pline_offset(nullptr, w / 2, ZV_RIGHT, &right, &nr, flagsOffset) == 0 && left && right;
    if (ok) {
      std::vector<Point3> outline(left, left + nl);
      for (int32_t i = nr - 1; i >= 0; --i) outline.push_back(right[i]);
      for (Point3& p : outline) p.z = 0;
      if (zv_entmake_pline(outline.data(), static_cast<int32_t>(outline.size()), frameLayer, nullptr, 1,
                           ZV_SPACE_CURRENT_UCS) == 0) {
        acdbEntDel(e.w);
        for (const std::vector<Point3>& piece : tek_joint_dashes(pts, t))
          tek_symbol_points_command(L"_.TRACE", {w}, piece);
      }
    }
    free(left);
    free(right);
  }
  zv_osmode_restore();
  acedSSFree(ss.w);
  acedRetVoid();
  return 0;
}
