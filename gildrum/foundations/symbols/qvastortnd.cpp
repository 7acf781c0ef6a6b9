// qvastortnd: a construction joint between two points, an open polyline
// with a tooth every 10 symbol units (a straight 4, the tooth, a straight 4)
// and a straight rest up to the end point.
#include <cmath>
#include <vector>

#include "arx/acedads.h"
#include "core/tek_app.h"
#include "core/tek_layers.h"
#include "foundations/symbols/tek_symbols.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_input.h"

// Builds the construction-joint polyline from a to b: point a first, then five polar steps for
// each whole period of 10 symbol units (times s), then b. The steps run 4s along the line, r at
// dir minus 63.435° (0.5s on, 1s to the right), 2r at dir plus 63.435° (1s on, 2s to the left), r
// back onto the line, then 4s on, so each period advances 10s and ends on the line a–b.
std::vector<Point3> tek_construction_joint_points(const Point3& a, const Point3& b, double s) {
  const double len = zv_distance(a, b), dir = zv_angle(a, b);
  // Example: len 35 with s 1 gives n 3, so three teeth cover 30 units and the last 5 run straight
  // to b; a length under 10s gives n 0 and just the segment a–b.
  const int n = static_cast<int>(std::trunc(len / (10 * s)));
  std::vector<Point3> pts = {a};
  if (n > 0) {
    const double beta = 26.565 * M_PI / 180, r = std::sqrt(1.25) * s;
    const double steps[5][2] = {{4 * s, dir},
                                {r, dir + beta + 1.5 * M_PI},
                                {2 * r, dir + M_PI / 2 - beta},
                                {r, dir + beta + 1.5 * M_PI},
                                {4 * s, dir}};
    for (int k = 0; k < n; ++k)
      for (const auto& st : steps) {
        Point3 next;
        zv_polar(pts.back(), st[1], st[0], next);
        pts.push_back(next);
      }
  }
  pts.push_back(b);
  return pts;
}

int tek_cmd_qvastortnd() {
  TekCommandScope frame;
  const std::wstring pa = tek_symbol_text(TEK_SYMBOL_MSG, 15), pb = tek_symbol_text(TEK_SYMBOL_MSG, 16);
  Point3 a, b;
  if (zv_getpoint(nullptr, pa.c_str(), &a, 0, nullptr, nullptr) == RTNORM &&
      zv_getpoint(&a, pb.c_str(), &b, 0, nullptr, nullptr) == RTNORM) {
    std::vector<Point3> pts = tek_construction_joint_points(a, b, tek_symbol_scale());
    // Z is zeroed only after the points are built, so the polyline is made flat.
    for (Point3& p : pts) p.z = 0;
    wchar_t layer[TEK_LAYER_LEN];
    tek_layer_for_command(layer, L"Stortnaad");
    zv_entmake_pline(pts.data(), static_cast<int32_t>(pts.size()), layer, nullptr, 0, ZV_SPACE_CURRENT_UCS);
  }
  acedRetVoid();
  return 0;
}
