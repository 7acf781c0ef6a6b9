// qvwnetins: lays nets along a strip (two points, or a start point and a
// direction) or over a field (a picked polyline, a rectangle or a series
// of points, shrunk by the cover). The dialog CNetIns chooses the net and
// how it is laid; the placements of net_place.h lay it. The cover and the
// insertion record carry over to the next command while the module is
// loaded.
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "arx/dbads.h"
#include "bars/wap_check.h"
#include "beams/wap_elevation.h"
#include "meshes/net_ins_dlg.h"
#include "meshes/net_insert.h"
#include "meshes/net_layout.h"
#include "meshes/net_place.h"
#include "shell/wap_app.h"
#include "shell/wap_layers.h"
#include "shell/wap_settings.h"
#include "zv_catalog.h"
#include "zv_entrec.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_hostenv.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_pline.h"
#include "zv_polygon.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_ucs.h"
#include "zv_values.h"

// A cover below 0.01 makes qvwnetins load the defaults from the settings, so this starting value
// of 0 means not set yet; wap_net_insert_forget puts it back.
NetCover g_wap_net_cover = {0.0, 1};

namespace {

// Adding kPi turns the strip direction half a turn, to step back from the second point.
const double kPi = 3.14159265358979323846;
// Catalogue texts, section 7.
enum {
  kMsgTitle = 1, kMsgFirst = 13, kKwFirst = 14, kMsgNoPline = 15, kMsgSecond = 16, kKwSecond = 17,
  kMsgDirection = 18, kMsgContour = 19, kKwContour = 20, kMsgCorner1 = 21, kMsgCorner2 = 22,
  kMsgStart = 23, kKwYesNo = 45, kMsgCoverOn = 54, kMsgCoverOff = 55, kMsgNewCover = 56,
  kMsgSideCover = 57, kMsgYes = 58, kMsgNo = 59, kMsgOutside = 60, kMsgChoice = 65, kKwChoice = 66,
  kMsgNotRect = 75, kMsgPickX = 76, kMsgPickY = 77, kMsgNoChord = 78, kMsgBadDirection = 83,
  kMsgNotReached = 123,
};

// Every text of this command comes from catalogue section 7, with the value formatted by type.
void text(wchar_t (&out)[ZV_PROMPT_LEN], int number, int type = ZV_T_NONE, const void* value = nullptr) {
  zv_get_message(out, 7, number, type, value);
}

void box(int number) {
  zv_ads_message(ZV_MB_OK, 7, kMsgTitle, ZV_T_NONE, nullptr, number, ZV_T_NONE, nullptr, 0, ZV_T_NONE, nullptr, 0);
}

// What the user gave.
struct Input {
  // The x of 1e38 is the second point's value before a point is given, and it is set back to it
  // when the strip is given by a direction.
  Point3 first{}, second{1e38, 0, 0};
  double direction = 0;
  bool strip = false, directionStrip = false;
  // Heap points, grown with realloc and freed by the destructor; once the contour is shaped its
  // last point repeats the first.
  Point3* contour = nullptr;
  int32_t count = 0;
  ~Input() { free(contour); }
};

// Go goes on, Again asks the first question again, End ends the command.
enum class Step { Go, Again, End };

// The cover prompt and the strip-side question; Again in every case but
// an ended command.
Step change_cover() {
  NetCover& c = g_wap_net_cover;
  wchar_t prompt[ZV_PROMPT_LEN];
  text(prompt, kMsgNewCover, ZV_T_REAL, &c.cover);
  double v = 0;
  const int r = acedGetReal(prompt, &v);
  // A reply that is not a number keeps the cover and skips the side question.
  if (r != RTNORM) return Step::Again;
  c.cover = v;
  wchar_t now[ZV_PROMPT_LEN], kw[ZV_PROMPT_LEN], answer[ZV_PROMPT_LEN] = L"";
  text(now, c.sideCover ? kMsgYes : kMsgNo);
  text(prompt, kMsgSideCover, ZV_T_STRING, now);
  text(kw, kKwYesNo);
  acedInitGet(0, kw);
  // The side setting changes only on a non-empty answer: 1 when its first character equals the
  // first keyword's, 0 otherwise.
  if (acedGetKword(prompt, answer) == RTNORM && answer[0]) c.sideCover = answer[0] == kw[0] ? 1 : 0;
  return Step::Again;
}

// The strip's second point or its direction.
Step ask_strip(Input& in) {
  wchar_t prompt[ZV_PROMPT_LEN], kw[ZV_PROMPT_LEN], got[ZV_PROMPT_LEN] = L"";
  text(prompt, kMsgSecond);
  text(kw, kKwSecond);
  const int r = zv_getpoint(&in.first, prompt, &in.second, 0, kw, got);
  // The input is marked as a strip before the reply is known; on End the mark is never read.
  in.strip = true;
  if (r == RTNORM) {
    in.direction = zv_angle(in.first, in.second);
    return Step::Go;
  }
  if (r != RTKWORD) return Step::End;
  in.directionStrip = true;
  in.second = {1e38, 0, 0};
  text(prompt, kMsgDirection);
  return zv_getangle(&in.first, prompt, &in.direction, nullptr) == RTNORM ? Step::Go : Step::End;
}

// The field's contour from a polyline, a rectangle or a series of points.
Step ask_contour(Input& in) {
  wchar_t prompt[ZV_PROMPT_LEN], kw[ZV_PROMPT_LEN], got[ZV_PROMPT_LEN] = L"";
  text(prompt, kMsgContour);
  text(kw, kKwContour);
  EntityName ent{};
  const int32_t r = zv_entsel(prompt, &ent, nullptr, kw);
  // 0 is a picked entity, 3 a typed keyword, which acedGetInput then fetches; the first keyword
  // chooses a rectangle, any other a series of points.
  if (r == 0) {
    EntityRecord outline(ent, nullptr);
    if (outline.GetVertices(&in.contour, &in.count, ZvCoords::Ucs, ZvVertexThird::Height) != 0 || in.count < 2) {
      box(kMsgNoPline);
      return Step::End;
    }
    return Step::Go;
  }
  if (r != 3) return Step::End;
  acedGetInput(got);
  if (got[0] == kw[0]) {
    Point3 p1{}, p2{};
    text(prompt, kMsgCorner1);
    if (zv_getpoint(nullptr, prompt, &p1, 0, nullptr, nullptr) != RTNORM) return Step::End;
    text(prompt, kMsgCorner2);
    if (zv_getcorner(&p1, prompt, &p2, 0, nullptr, nullptr) != RTNORM) return Step::End;
    // Two opposite corners make five points, the last repeating the first; for corners (0,0) and
    // (4,3) the contour is (0,0), (4,0), (4,3), (0,3), (0,0), all at the first corner's height.
    in.count = 5;
    in.contour = static_cast<Point3*>(malloc(5 * sizeof(Point3)));
    in.contour[0] = p1, in.contour[1] = {p2.x, p1.y, p1.z}, in.contour[2] = p2;
    in.contour[3] = {p1.x, p2.y, p1.z}, in.contour[4] = p1;
    return Step::Go;
  }
  return zv_getpoints(&in.contour, &in.count, 0, nullptr, nullptr) == ZvPointsEnd::Done ? Step::Go : Step::End;
}

// Start point and net direction of a field.
Step ask_field_start(Input& in) {
  wchar_t prompt[ZV_PROMPT_LEN];
  text(prompt, kMsgStart);
  if (zv_getpoint(nullptr, prompt, &in.first, 0, nullptr, nullptr) != RTNORM) return Step::End;
  text(prompt, kMsgDirection);
  for (;;) {
    const int r = zv_getangle(&in.first, prompt, &in.direction, nullptr);
    if (r == RTNORM) return Step::Go;
    if (r != RTERROR) return Step::End;
    box(kMsgBadDirection);
  }
}

// The extent across the rotated box along x (axis 0) or y (1) through a
// picked point; Enter keeps *extent.
Step pick_extent(const Input& in, Point3* rotated, int axis, double* extent, double lo[2], double hi[2]) {
  wchar_t prompt[ZV_PROMPT_LEN];
  text(prompt, axis == 0 ? kMsgPickX : kMsgPickY);
  for (;;) {
    Point3 p{};
    const int r = zv_getpoint(nullptr, prompt, &p, 0, nullptr, nullptr);
    if (r == RTNONE) return Step::Go;
    if (r != RTNORM) return Step::End;
    // The picked point is turned into the same frame as rotated, so the line through it runs along
    // the chosen axis and reaches 1 past the box on both sides.
    zv_rotate_points(&p, 1, in.contour[0], -in.direction);
    Point3 a = p, b = p;
    if (axis == 0) a.x = lo[0] - 1, b.x = hi[0] + 1;
    else a.y = lo[1] - 1, b.y = hi[1] + 1;
    double first = HUGE_VAL, last = -HUGE_VAL;
    for (int32_t i = 0; i + 1 < in.count; ++i) {
      Point3 x{};
      if (zv_inters_lines(a, b, rotated[i], rotated[i + 1], 1, x) != 0) continue;
      const double t = axis == 0 ? x.x : x.y;
      // The extent is the spread of the crossings with the edges: crossings at x = 2 and x = 7
      // give 5.
      first = std::fmin(first, t), last = std::fmax(last, t);
    }
    if (first > last) {
      // No crossing at all leaves the extent as it was and asks for another point.
      box(kMsgNoChord);
      continue;
    }
    *extent = last - first;
    return Step::Go;
  }
}

// Closes and shrinks the contour by the cover and finds the field's
// extents along and across the net direction.
Step shape_field(Input& in, NetDefinition* net) {
  if (!zv_points_equal(in.contour[0], in.contour[in.count - 1], 0.05)) {
    in.contour = static_cast<Point3*>(realloc(in.contour, (in.count + 1) * sizeof(Point3)));
    in.contour[in.count++] = in.contour[0];
  }
  // Offsetting to the left of a counter-clockwise contour, or to the right of a clockwise one,
  // moves it inward.
  const int side = zv_points_orientation(in.contour, in.count) == ZV_CCW ? ZV_LEFT : ZV_RIGHT;
  if (g_wap_net_cover.cover > 0.0) {
    Point3* shrunk = in.contour;
    int32_t n = in.count;
    // The points are handed to the offset, which hands the shrunk ones back through the same
    // variables; fewer than 3 ends the command.
    in.contour = nullptr, in.count = 0;
    if (zv_pline_offset(nullptr, g_wap_net_cover.cover, side, &shrunk, &n, ZV_OFFSET_POINTS | ZV_OFFSET_RETURN) != 0 ||
        n < 3)
      return Step::End;
    in.contour = shrunk, in.count = n;
    if (!zv_points_equal(in.contour[0], in.contour[in.count - 1], 0.05)) {
      in.contour = static_cast<Point3*>(realloc(in.contour, (in.count + 1) * sizeof(Point3)));
      in.contour[in.count++] = in.contour[0];
    }
  }
  Point3* rotated = static_cast<Point3*>(malloc(in.count * sizeof(Point3)));
  for (int32_t i = 0; i < in.count; ++i) rotated[i] = in.contour[i];
  // Turning by minus the net direction about the first point lays the net direction along x, so
  // the box's sizes are the extents along and across the nets.
  zv_rotate_points(rotated, in.count, in.contour[0], -in.direction);
  double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL};
  for (int32_t i = 0; i < in.count; ++i) {
    lo[0] = std::fmin(lo[0], rotated[i].x), hi[0] = std::fmax(hi[0], rotated[i].x);
    lo[1] = std::fmin(lo[1], rotated[i].y), hi[1] = std::fmax(hi[1], rotated[i].y);
  }
  // A 6 by 4 rectangle laid at direction 0 gives extentX 6 and extentY 4.
  net->extentX = hi[0] - lo[0], net->extentY = hi[1] - lo[1];
  const Point3 b0{lo[0], lo[1], 0}, b1{hi[0], lo[1], 0}, b2{hi[0], hi[1], 0};
  int bottom = 0, right = 0;
  // Edges of zero length are skipped; a rectangle in the net direction has exactly two edges
  // parallel to the box's bottom and two to its right side.
  for (int32_t i = 0; i + 1 < in.count; ++i) {
    if (zv_points_equal_2d(rotated[i], rotated[i + 1])) continue;
    bottom += zv_lines_parallel(rotated[i], rotated[i + 1], b0, b1);
    right += zv_lines_parallel(rotated[i], rotated[i + 1], b1, b2);
  }
  Step step = Step::Go;
  if (bottom != 2 || right != 2) {
    wchar_t line[ZV_PROMPT_LEN];
    text(line, kMsgNotRect);
    acutPrintf(L"\n%ls", line);
    // An L shape has three edges each way, so both extents are picked; the y extent is asked only
    // after the x pick went on.
    if (right != 2) step = pick_extent(in, rotated, 0, &net->extentX, lo, hi);
    if (step == Step::Go && bottom != 2) step = pick_extent(in, rotated, 1, &net->extentY, lo, hi);
  }
  free(rotated);
  return step;
}

// The foot of p on the line a-b.
Point3 foot(const Point3& p, const Point3& a, const Point3& b) {
  // t is not clamped, so the foot can lie on the line beyond the segment; coinciding a and b give
  // a, and p's height is kept.
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  if (len2 <= 0) return a;
  const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
  return {a.x + t * dx, a.y + t * dy, p.z};
}

bool inside(const Input& in, const Point3& p) {
  return zv_point_in_pointlist(in.contour, in.count, p, 0, 0.05) != ZV_OUTSIDE;
}

// Brings a start point outside the field in, keeps it or asks a new one.
Step start_inside(Input& in) {
  while (!inside(in, in.first)) {
    // All five outside texts are printed on each turn of the loop.
    for (int m = kMsgOutside; m <= kMsgOutside + 4; ++m) {
      wchar_t line[ZV_PROMPT_LEN];
      text(line, m);
      acutPrintf(L"\n%ls", line);
    }
    wchar_t prompt[ZV_PROMPT_LEN], kw[ZV_PROMPT_LEN], answer[ZV_PROMPT_LEN] = L"";
    text(prompt, kMsgChoice);
    text(kw, kKwChoice);
    acedInitGet(0, kw);
    const int r = acedGetKword(prompt, answer);
    // Enter takes the first keyword as the choice.
    if (r == RTNONE) answer[0] = kw[0];
    else if (r != RTNORM) return Step::End;
    // Any answer other than "2" or "3" moves the point onto the contour.
    if (answer[0] == L'2') return Step::Go;
    if (answer[0] == L'3') {
      text(prompt, kMsgStart);
      if (zv_getpoint(nullptr, prompt, &in.first, 0, nullptr, nullptr) != RTNORM) return Step::End;
      continue;
    }
    // "1": onto the nearer edge line at the nearest vertex, then the other.
    const int32_t real = in.count - 1;
    int32_t v = 0;
    for (int32_t i = 1; i < real; ++i)
      if (zv_distance(in.contour[i], in.first) < zv_distance(in.contour[v], in.first)) v = i;
    const Point3& prev = in.contour[v == 0 ? real - 1 : v - 1];
    // For the last vertex, v + 1 is the closing point, the same as vertex 0.
    const Point3& next = in.contour[v + 1];
    const Point3 f1 = foot(in.first, in.contour[v], prev), f2 = foot(in.first, in.contour[v], next);
    const bool firstNearer = zv_distance(in.first, f1) <= zv_distance(in.first, f2);
    in.first = firstNearer ? f1 : f2;
    // Still outside (beyond a corner): onto the other edge line too; the
    // loop then tests again.
    if (!inside(in, in.first)) in.first = firstNearer ? foot(in.first, in.contour[v], next) : foot(in.first, in.contour[v], prev);
  }
  return Step::Go;
}

// What the user gave, up to the dialog.
Step ask(Input& in, NetDefinition* net) {
  for (;;) {
    NetCover& c = g_wap_net_cover;
    wchar_t line[ZV_PROMPT_LEN], prompt[ZV_PROMPT_LEN], kw[ZV_PROMPT_LEN], got[ZV_PROMPT_LEN] = L"";
    text(line, c.sideCover ? kMsgCoverOn : kMsgCoverOff, ZV_T_REAL, &c.cover);
    acutPrintf(L"\n%ls", line);
    text(prompt, kMsgFirst);
    text(kw, kKwFirst);
    const int r = zv_getpoint(nullptr, prompt, &in.first, 0, kw, got);
    // A point starts a strip; the first keyword chooses a field, any other keyword changes the
    // cover and asks again.
    if (r == RTNORM) return ask_strip(in);
    if (r != RTKWORD) return Step::End;
    if (got[0] == kw[0]) break;
    if (change_cover() == Step::End) return Step::End;
  }
  // The direction has to be known before shape_field, which turns the contour by it.
  if (ask_contour(in) != Step::Go || ask_field_start(in) != Step::Go) return Step::End;
  if (shape_field(in, net) != Step::Go) return Step::End;
  return start_inside(in);
}

}  // namespace

// Rotation codes 1 and 3 put the longest straight part first and swap the laps to match: a length
// of 5000 with a straight part of 2150 gives sizes {2150, 5000}.
void wap_net_run_sizes(NetDefinition* net, double sizes[2], double laps[2]) {
  const double straight = wap_net_longest_straight_part(net);
  if (net->rotationCode == 1 || net->rotationCode == 3) {
    sizes[0] = straight, sizes[1] = net->Lengte;
    laps[0] = net->LaslenDwarsWap, laps[1] = net->LaslenLangsWap;
    net->turned = 1;
  } else {
    sizes[0] = net->Lengte, sizes[1] = straight;
    laps[0] = net->LaslenLangsWap, laps[1] = net->LaslenDwarsWap;
    net->turned = 0;
  }
}

// Resetting both records makes the next qvwnetins load the cover from the settings again.
void wap_net_insert_forget() {
  g_wap_net_insert = NetDefinition();
  g_wap_net_cover = {0.0, 1};
}

int qvwnetins() {
  CAcModuleResourceOverride resources;
  CZvCommandScope scope;
  if (wap_auto_check_enabled(16)) wap_check_reinforcement(24);
  NetCover& c = g_wap_net_cover;
  if (c.cover < 0.01) {
    zv_get_ini(wap_settings_ini(), L"Algemeen", L"DekkingStandaard", ZV_T_REAL, &c.cover);
    c.sideCover = wap_ini_get_switch(wap_settings_ini(), L"Algemeen", L"DekkingStrook", 1);
  }
  acdbRegApp(L"BEWEX");
  wap_unlock_layers();
  zv_save_sysvar(L"DIMASSOC", 1);
  NetDefinition& net = g_wap_net_insert;
  Input in;
  if (ask(in, &net) == Step::Go) {
    // A strip between two points loses the cover at both ends: points 6000 apart with cover 30
    // give 5940. A direction strip or a field gives 0.
    const double length = in.strip && !in.directionStrip ? zv_distance(in.first, in.second) - 2 * c.cover : 0.0;
    if (in.strip && !in.directionStrip) net.extentX = length;
    wchar_t path[ZV_INI_PATH_LEN], proj[ZV_INI_HANDLE_LEN];
    const bool projOpen = wap_projdata_open(path, proj);
    net.countH = net.countV = 1.0;
    CNetIns dlg(CWnd::FromHandle(adsw_acadMainWnd()), proj);
    dlg.m_stripLength = length;
    dlg.m_strip = in.strip ? 1 : 0;
    dlg.m_directionStrip = in.directionStrip ? 1 : 0;
    if (dlg.DoModal() == IDOK) {
      double sizes[2], laps[2];
      wap_net_run_sizes(&net, sizes, laps);
      // The nets are laid out from the points as given in the UCS and
      // carried into it afterwards, so that they lie where they were picked.
      ZvUcsPiece piece;
      zv_ucs_piece_begin(&piece);
      if (in.strip) {
        Point3 start = in.first, end{};
        // The start moves on by the cover; the end lies extentX beyond the moved start for a
        // direction strip, or the cover back from the second point otherwise; the side cover goes
        // along only when switched on.
        zv_polar(start, in.direction, c.cover, start);
        if (in.directionStrip) zv_polar(start, in.direction, net.extentX, end);
        else zv_polar(in.second, in.direction + kPi, c.cover, end);
        wap_net_place_strip(proj, &net, &start, &end, in.direction, sizes, laps, c.sideCover ? c.cover : 0.0);
      } else {
        // VeldNettenExact, 1 when absent, chooses the exact fill, which takes the start point by
        // address; a count of nets not reached is printed.
        const int exact = wap_ini_get_switch(wap_settings_ini(), L"Netten", L"VeldNettenExact", 1);
        int32_t missed = exact ? wap_net_fill_field_exact(proj, &net, &in.first, in.contour, in.count, in.direction, sizes, laps)
                               : wap_net_fill_field(proj, &net, in.first, in.contour, in.count, in.direction, sizes, laps);
        if (missed > 0) {
          wchar_t line[ZV_PROMPT_LEN];
          text(line, kMsgNotReached, ZV_T_LONG, &missed);
          acutPrintf(L"\n%ls", line);
        }
      }
      zv_ucs_piece_end(&piece);
    }
    // The project data is written back only when it was opened.
    if (projOpen) {
      zv_write_ini(proj, 2);
    }
  }
  zv_restore_sysvar(L"DIMASSOC");
  wap_relock_layers();
  acedRetVoid();
  return 0;
}
