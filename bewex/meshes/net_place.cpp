// Strip and field placement of nets; see net_place.h.
#include "meshes/net_place.h"

#include <cmath>
#include <vector>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "meshes/net_draw.h"
#include "meshes/net_fit.h"
#include "meshes/net_readback.h"
#include "meshes/net_symbol.h"
#include "shell/wap_settings.h"
#include "zv_catalog.h"
#include "zv_geom.h"
#include "zv_group.h"
#include "zv_msgbox.h"
#include "zv_savevars.h"

namespace {

const double kPi = ZV_PI;
// Text of section WAP_NET_DRAW_MSG: a lap that would never let a run end.
enum { kMsgLapTooLong = 121 };

// What one run holds from its start to its grouping.
struct Run {
  double radius = 0.0;  // mark radius of QVWNETDEF
  EntityName field{};   // the mark blocks of the run
  bool first = true;    // no net drawn yet (field annotation)
};

// Checks the steps and the mark block and starts the run's set. False
// (after a message) when nothing may be drawn.
bool run_begin(const double sizes[2], const double laps[2], Run& run) {
  for (int k = 0; k < 2; ++k) {
    if (sizes[k] - laps[k] > 1e-6) continue;
    zv_ads_message(ZV_MB_OK, WAP_NET_DRAW_MSG, kMsgLapTooLong, ZV_T_REAL, &laps[k], 0, ZV_T_NONE,
                   nullptr, 0, ZV_T_NONE, nullptr, 0);
    return false;
  }
  if (wap_net_placement_prepare(&run.radius) != 0) return false;
  wap_net_outlines_clear();
  ads_name ss;
  acedSSAdd(nullptr, nullptr, ss);
  zv_ename_from_ads(run.field, ss);
  return true;
}

// Groups the run's nets as an unselectable field and dimensions its laps.
void run_end(const NetDefinition* net, Run& run, double direction, bool pickstyle) {
  if (pickstyle) zv_save_sysvar(L"PICKSTYLE", 1);
  ads_name ss;
  zv_ename_to_ads(run.field, ss);
  int32_t n = 0;
  acedSSLength(ss, &n);
  wchar_t name[ZV_NAME_LEN] = L"";
  // The host asks whether to toggle with Yes as the answer to Enter: the
  // new group becomes unselectable.
  if (n > 0 && zv_group_create(run.field, WAP_NET_FIELD_STEM, name, nullptr) == 0)
    acedCommandS(RTSTR, L"_-GROUP", RTSTR, L"_Selectable", RTSTR, name, RTSTR, L"", RTNONE);
  if (pickstyle) zv_restore_sysvar(L"PICKSTYLE");
  acedSSFree(ss);
  if (net->annotationFlags[WAP_NET_ANN_LAPS]) wap_net_dimension_laps(net, direction);
}

// The annotate flag of the next net of a field: the first net drawn, or
// every net with "In alle netten". The caller clears run.first once a net
// is drawn: a cell that yields no piece passes the annotation on.
int32_t field_annotate(const NetDefinition* net, const Run& run) {
  return run.first ? 1 : net->annotationFlags[WAP_NET_ANN_ALL];
}

// The edge points of the field's box in the net direction, seen from start:
// I0 behind, I1 ahead, I2 below, I3 above. Returns how many rays did not
// meet their edge.
int32_t field_edges(const Point3& start, const Point3* contour, int32_t n, double direction,
                    Point3 I[4]) {
  if (!contour || n < 2) return 4;  // no box: no ray meets an edge
  std::vector<Point3> c(contour, contour + n);
  const Point3 pivot = c[0];
  zv_rotate_points(c.data(), n, pivot, -direction);
  double minx = c[0].x, maxx = c[0].x, miny = c[0].y, maxy = c[0].y;
  for (const Point3& p : c) {
    minx = std::fmin(minx, p.x), maxx = std::fmax(maxx, p.x);
    miny = std::fmin(miny, p.y), maxy = std::fmax(maxy, p.y);
  }
  Point3 B[4] = {{minx, miny, 0}, {maxx, miny, 0}, {maxx, maxy, 0}, {minx, maxy, 0}};
  zv_rotate_points(B, 4, pivot, direction);
  Point3 along, across;
  zv_polar(start, direction, 500.0, along);
  zv_polar(start, direction + kPi / 2, 500.0, across);
  int32_t failed = 0;
  failed += zv_inters_lines(start, along, B[0], B[3], 0, I[0]);
  failed += zv_inters_lines(start, along, B[1], B[2], 0, I[1]);
  failed += zv_inters_lines(start, across, B[0], B[1], 0, I[2]);
  failed += zv_inters_lines(start, across, B[3], B[2], 0, I[3]);
  return failed;
}

}  // namespace

int32_t wap_net_place_strip(const wchar_t* projHandle, NetDefinition* net, Point3* start,
                            Point3* end, double direction, double sizes[2], const double laps[2],
                            double sideCover) {
  Run run;
  if (!run_begin(sizes, laps, run)) return 1;
  const double lX = laps[0], lY = laps[1];
  const double sX = sizes[0] - lX, sY = sizes[1] - lY;
  // 2. The strip's side and the points that find nets at its ends.
  Point3 A = *start, B = *end;
  if (net->position != 1) {
    NetDrawSettings s;
    wap_net_draw_settings(net, &s);
    double d = direction;
    while (d >= kPi) d -= kPi;
    while (d < 0) d += kPi;
    if (d > s.t) d -= kPi;
    const double side = net->position == 0 ? d - kPi / 2 : d + kPi / 2;
    if (sideCover != 0.0) {
      zv_polar(start, side, sideCover);
      zv_polar(end, side, sideCover);
    }
    zv_polar(*start, side, sizes[1] / 2, A);
    zv_polar(*end, side, sizes[1] / 2, B);
  }
  // 3. The ends move onto nets already in the drawing.
  if (wap_ini_get_switch(wap_settings_ini(), L"Algemeen", L"StrookOpschuiven", 1)) {
    const Point3 s0 = *start, e0 = *end;
    const double forward = zv_angle(s0, e0), back = zv_angle(e0, s0);
    Point3 probe;
    double dist = 0.0;
    zv_polar(A, zv_angle(A, B), sizes[0] / 2, probe);
    if (forward != ZV_NO_ANGLE &&
        wap_net_select(A, probe, lX, net->reinforcementPosition, &dist) == 0)
      zv_polar(start, forward, dist);
    zv_polar(B, zv_angle(B, A), sizes[0] / 2, probe);
    if (back != ZV_NO_ANGLE && wap_net_select(B, probe, lX, net->reinforcementPosition, &dist) == 0)
      zv_polar(end, back, dist);
  }
  // 4, 5. Rows of whole nets with a closing piece.
  const double L0 = zv_distance(*start, *end);
  const double X0 = sizes[0];
  int32_t annotate = 1;
  for (double rows = net->countV; rows > 1e-6; rows -= 1.0) {
    double remaining = L0;
    bool rowFirst = true;
    sizes[0] = X0;
    if (rows < 1.0) sizes[1] *= rows;
    Point3 at = *start;
    while (remaining >= sizes[0]) {
      annotate = rowFirst ? 1 : net->annotationFlags[WAP_NET_ANN_ALL];
      rowFirst = false;
      wap_net_draw(projHandle, net, at, direction, &run.radius, sizes, laps, annotate, run.field);
      zv_polar(&at, direction, sX);
      remaining -= sX;
    }
    if (remaining > lX + 10.0) {
      sizes[0] = remaining;
      wap_net_draw(projHandle, net, at, direction, &run.radius, sizes, laps, annotate, run.field);
    }
    zv_polar(start, direction + kPi / 2, sY);
  }
  // 6, 7. The field group; the laps.
  run_end(net, run, direction, true);
  return 0;
}

int32_t wap_net_fill_field(const wchar_t* projHandle, NetDefinition* net, const Point3& start,
                           const Point3* contour, int32_t contourCount, double direction,
                           const double sizes[2], const double laps[2]) {
  Point3 I[4];
  const int32_t failed = field_edges(start, contour, contourCount, direction, I);
  if (failed != 0) return failed;
  Run run;
  if (!run_begin(sizes, laps, run)) return -1;
  const double lX = laps[0], lY = laps[1];
  const double sX = sizes[0] - lX, sY = sizes[1] - lY;
  // A net tried at a grid position, drawn as far as it lies in the field.
  auto attempt = [&](const Point3& at) {
    Point3 pos = at;
    double piece[2] = {sizes[0], sizes[1]};
    if (wap_net_field_piece(net, &pos, piece, &direction, contour, contourCount) != 0) return;
    if (piece[0] - lX <= 1e-6 || piece[1] - lY <= 1e-6) return;
    const int32_t annotate = field_annotate(net, run);
    run.first = false;
    wap_net_draw(projHandle, net, pos, direction, &run.radius, piece, laps, annotate, run.field);
  };
  // One row: forward from the row start, then backward.
  auto row = [&](const Point3& rowStart) {
    for (int way = 0; way < 2; ++way) {
      const double dir = way == 0 ? direction : direction + kPi;
      Point3 at = rowStart;
      if (way == 1) zv_polar(&at, dir, sX);
      double length = zv_distance(start, way == 0 ? I[1] : I[0]);
      while (length >= sX) {
        attempt(at);
        zv_polar(&at, dir, sX);
        length -= sX;
      }
      if (length > lX) attempt(at);
    }
  };
  const double extra = net->position == 0 ? sY : (net->position == 1 ? sY / 2 : 0.0);
  Point3 rowStart = start;
  for (double h = zv_distance(start, I[3]) + extra; h > 0; h -= sY) {
    row(rowStart);
    zv_polar(&rowStart, direction + kPi / 2, sY);
  }
  zv_polar(start, direction - kPi / 2, sY, rowStart);
  for (double h = zv_distance(start, I[2]); h > 0; h -= sY) {
    row(rowStart);
    zv_polar(&rowStart, direction + 3 * kPi / 2, sY);
  }
  run_end(net, run, direction, false);
  return 0;
}

int32_t wap_net_fill_field_exact(const wchar_t* projHandle, NetDefinition* net, Point3* start,
                                 const Point3* contour, int32_t contourCount, double direction,
                                 const double sizes[2], const double laps[2]) {
  Point3 I[4];
  const int32_t failed = field_edges(*start, contour, contourCount, direction, I);
  if (failed != 0) return failed;
  Run run;
  if (!run_begin(sizes, laps, run)) return -1;
  const double lX = laps[0], lY = laps[1];
  const double sX = sizes[0] - lX, sY = sizes[1] - lY;
  // 2. The position moves the start in the current coordinate system.
  if (net->position == 0) start->y += sY;
  if (net->position == 1) start->y += sY / 2;
  // 3, 4. Four quadrants around the start.
  struct Quadrant {
    double along, across;  // steps from the start to the first cell
    const Point3* alongEdge;
    double alongExtra;
    const Point3* acrossEdge;
    double acrossExtra;
    double alongDir;
    double rowStep;
  };
  const Quadrant quadrants[4] = {
      {0, 0, &I[1], 0, &I[3], 0, direction, sY},
      {-sX, 0, &I[0], sX, &I[3], 0, direction + kPi, sY},
      {0, -sY, &I[1], 0, &I[2], sY, direction, -sY},
      {-sX, -sY, &I[0], sX, &I[2], sY, direction + kPi, -sY},
  };
  for (const Quadrant& q : quadrants) {
    Point3 rowFirst;
    zv_polar_offset(*start, direction, q.along, q.across, rowFirst);
    const double alongBudget = zv_distance(*start, *q.alongEdge) + q.alongExtra;
    double across = zv_distance(*start, *q.acrossEdge) + q.acrossExtra;
    Point3 cell = rowFirst;
    double along = alongBudget;
    for (;;) {
      int32_t drawn = 0;
      wap_net_draw_exact(projHandle, net, cell, contour, contourCount, direction, sizes, laps,
                         run.radius, field_annotate(net, run), run.field, &drawn);
      if (drawn > 0) run.first = false;
      zv_polar(&cell, q.alongDir, sX);
      along -= sX;
      if (lX <= along) continue;
      across -= sY;
      if (lY > across) break;
      zv_polar(&rowFirst, direction + kPi / 2, q.rowStep);
      cell = rowFirst;
      along = alongBudget;
    }
  }
  run_end(net, run, direction, false);
  return 0;
}
