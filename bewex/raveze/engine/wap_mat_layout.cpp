// Bar and band layout of a roll mat (wap_mat_layout.h).
#include "raveze/engine/wap_mat_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "raveze/engine/wap_laying_strips.h"
#include "win32/crt.h"
#include "raveze/engine/wap_mat_geom.h"
#include "raveze/engine/wap_skew_reduction.h"
#include "raveze/wap_raveze_params.h"
#include "zv_entrec.h"
#include "zv_extents.h"
#include "zv_geom.h"
#include "zv_group.h"
#include "zv_polygon.h"
#include "zv_select.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

bool is_opening(const LayingStrip* s) { return std::wcscmp(s->name, WAP_STRIP_OPENING) == 0; }
bool is_governing(const LayingStrip* s) { return std::wcscmp(s->name, WAP_STRIP_GOVERNING) == 0; }

// The strip that governs the mat: the largest overlap, and of overlaps
// within 0.1 of each other the larger steel area.
LayingStrip* governing_strip(LayingStrip* strips) {
  LayingStrip* best = nullptr;
  for (LayingStrip* s = strips; s; s = s->next) {
    if (is_opening(s) || s->steelArea < 1.0) continue;
    if (!best) {
      best = s;
      continue;
    }
    // Within 0.1 of the best a heavier strip wins; a larger overlap wins
    // whatever its steel.
    const bool heavierTie = std::fabs(s->overlapArea - best->overlapArea) <= 0.1 && s->steelArea > best->steelArea;
    if (heavierTie || s->overlapArea > best->overlapArea) best = s;
  }
  return best;
}

// The band grid across the mat (mat frame).
void lay_bands(const RollMat* mat, MatBar** bands, double unit) {
  const RavezeParameters& p = g_wap_raveze;
  double step = p.bandSpacing * unit;
  if (step <= 0) return;  // a grid without step never ends: no bands
  double offset = mat->firstBandOffset;
  double length = zv_distance(mat->p0, mat->p1);
  int32_t n = int32_t(std::floor((length - offset) / step));
  double rest = (length - offset) - n * step;
  bool fromLeft = mat->offsetFromLeft == 1;
  Point3 start = fromLeft ? mat->p0 : mat->p1;
  double direction = fromLeft ? 1.0 : -1.0;
  int32_t number = fromLeft ? (offset <= p.bandOffset * unit ? 1 : 2)
                            : (rest <= p.bandOffset * unit ? n + 1 : n + 2);
  for (double d = offset; d < mat->size[0]; d += step) {
    double x = start.x + direction * d;
    MatBar* band = wap_matbar_new({x, start.y, 0}, {x, mat->size[1], 0}, 0.0);
    if (!band) return;
    band->number = number;
    number += fromLeft ? 1 : -1;
    wap_matbar_append(bands, band);
  }
}

// The governing bars, alternating the two diameters (mat frame).
void lay_bars(const RollMat* mat, MatBar** bars, double spacing, double d1, double d2) {
  Point3 p0 = mat->p0;
  zv_round_point(p0, 3);
  double limit = zv_round(mat->size[1], 3);
  for (int32_t k = 0;; ++k) {
    Point3 start{p0.x, k * spacing, 0};
    if (zv_round(zv_distance(start, p0), 3) > limit) break;
    MatBar* bar = wap_matbar_new(start, {mat->size[0], k * spacing, 0}, k % 2 == 0 ? d1 : d2);
    if (!bar) return;
    wap_matbar_append(bars, bar);
  }
}

// Cuts every bar of the list at the outline, keeping what `keep` asks.
// Bands without a kept stretch stay whole; bars meeting the outline fewer
// than twice lose their length.
void clip_to_outline(MatBar* list, const Point3* outline, int32_t count, WapStretchKeep keep,
                     bool bands) {
  for (MatBar* item = list; item;) {
    int32_t crossings = 0;
    auto stretches = wap_segment_stretches(item->start, item->end, outline, count, keep, false, &crossings);
    MatBar* next = item->next;
    if (!bands && crossings < 2) {
      item->end = item->start;
    } else if (!stretches.empty()) {
      next = wap_bar_take_stretches(item, stretches)->next;
    }
    item = next;
  }
}

// Cuts the bars at the interrupting strips: the stretches outside each
// strip stay. `skip700` passes by bars that are not taken.
void cut_at_openings(const LayingStrip* strips, MatBar* bars) {
  for (const LayingStrip* s = strips; s; s = s->next) {
    if (!s->interrupt || s->outlineCount < 3) continue;
    for (MatBar* bar = bars; bar;) {
      MatBar* next = bar->next;
      if (bar->state != MAT_STATE_NOT_TAKEN) {
        int32_t crossings = 0;
        auto stretches = wap_segment_stretches(bar->start, bar->end, s->outline, s->outlineCount,
                                               WAP_KEEP_OUTSIDE, true, &crossings);
        if (crossings > 0) {
          if (stretches.empty())
            bar->end = bar->start;  // wholly inside the opening
          else
            next = wap_bar_take_stretches(bar, stretches)->next;
        }
      }
      bar = next;
    }
  }
}

// Frees the bars of a list whose state is 700 and links the rest.
void drop_not_taken(MatBar** bars) {
  while (*bars) {
    if ((*bars)->state == MAT_STATE_NOT_TAKEN) {
      MatBar* gone = *bars;
      *bars = gone->next;
      std::free(gone);
    } else {
      bars = &(*bars)->next;
    }
  }
}

// The values of a drawn bar's mark that the take-over reads.
struct DrawnMark {
  int32_t notTaken = 0;   // "UITVOER"
  int32_t spacing = 0;    // "AFSTAND"
  int32_t count = 1;      // "AANTAL"; a mark without it stands for one bar
  double diameter = 0.0;  // "DIAMETER"
  int32_t sideDigit = 0;  // second shape digit: 1 bottom, 0 top
};

// Reads the mark and the distribution line of the bar's group.
void read_group(const EntityName& bar, DrawnMark* mark, Point3 dist[2], bool* hasDist) {
  *hasDist = false;
  EntityName members = bar;
  int32_t count = 0;
  wchar_t name[ZV_NAME_LEN] = L"";
  if (zv_group_find(&members, &count, ZV_GROUP_MEMBERS, name, nullptr) != 0) return;
  for (int32_t i = 0; i < count; ++i) {
    EntityRecord rec;
    if (rec.LoadFromSS(members, i) != 0) continue;
    if (rec.IsType(L"INSERT") && rec.IsBlock(WAP_DRAWN_BAR_MARK)) {
      if (rec.LoadAttributes() <= 0) continue;
      rec.GetAttributeInt(L"UITVOER", &mark->notTaken);
      rec.GetAttributeInt(L"AFSTAND", &mark->spacing);
      rec.GetAttributeInt(L"AANTAL", &mark->count);
      rec.GetAttributeReal(L"DIAMETER", &mark->diameter);
      wchar_t code[ZV_ATT_VALUE_LEN] = L"";
      if (rec.GetAttribute(L"VORMCODE", code) == 0) {
        const wchar_t* hash = std::wcschr(code, L'#');
        if (hash && hash[1] && hash[2]) mark->sideDigit = hash[2] - L'0';
      }
    } else if (std::wcsstr(rec.GetType(), L"POLYLINE") &&
               _wcsicmp(rec.GetLayer(), WAP_DRAWN_DISTRIBUTION_LAYER) == 0) {
      Point3* pts = nullptr;
      int32_t n = 0;
      if (rec.GetVertices(&pts, &n, ZvCoords::World) == 0 && n >= 2) {
        dist[0] = pts[0];
        dist[1] = pts[n - 1];
        *hasDist = true;
      }
      std::free(pts);
    }
  }
  acedSSFree(members.w);
}

// The bar line of a drawn polyline: its first segment, or its second when
// the first is shorter than 2.0. False when it has no such segment or it
// does not run along the mat's bars.
bool drawn_bar_line(const Point3* pts, int32_t n, double axis, Point3 line[2]) {
  if (n < 2) return false;
  int32_t i = 0;
  if (zv_distance(pts[0], pts[1]) < 2.0) {
    if (n < 3) return false;  // a short two-vertex bar has no second segment
    i = 1;
  }
  line[0] = pts[i];
  line[1] = pts[i + 1];
  double a = zv_angle(line[0], line[1]);
  auto differs = [](double x, double y) {
    double d = std::fmod(std::fabs(x - y), 2 * kPi);
    return std::min(d, 2 * kPi - d) > 0.01;
  };
  return !(differs(a, axis) && differs(a, axis + kPi));
}

// The drawn bars inside the mat (drawing coordinates).
void take_drawn_bars(const RollMat* mat, MatBar** bars, double unit) {
  resbuf* filter = acutBuildList(-4, L"<OR", RTDXF0, L"LWPOLYLINE", RTDXF0, L"POLYLINE", -4, L"OR>",
                                 8, WAP_DRAWN_BAR_LAYER, 0);
  EntityName ss;
  int32_t n = 0;
  int32_t rc = wap_select_polygon(L"_WP", mat->outline, mat->outlineCount, filter, &ss, &n);
  acutRelRb(filter);
  if (rc != 0) return;
  double axis = zv_angle(mat->p0, mat->p1);
  for (int32_t i = 0; i < n; ++i) {
    EntityRecord rec;
    if (rec.LoadFromSS(ss, i) != 0) continue;
    Point3* pts = nullptr;
    int32_t count = 0;
    if (rec.GetVertices(&pts, &count, ZvCoords::World) != 0 || count >= 4) {
      std::free(pts);
      continue;
    }
    Point3 line[2];
    bool usable = drawn_bar_line(pts, count, axis, line);
    std::free(pts);
    if (!usable) continue;
    EntityName ent;
    rec.GetName(ent);
    DrawnMark mark;
    Point3 dist[2];
    bool hasDist = false;
    read_group(ent, &mark, dist, &hasDist);
    if (mark.notTaken != 0) continue;
    if (mat->side == MAT_SIDE_TOP && mark.sideDigit == 1) continue;
    if (mat->side == MAT_SIDE_BOTTOM && mark.sideDigit == 0) continue;
    MatBar* bar = wap_matbar_new(line[0], line[1], mark.diameter);
    if (!bar) continue;
    double a = zv_angle(line[0], line[1]);
    MatBar* copies = nullptr;
    if (mark.count >= 2 && (!hasDist || zv_distance(dist[0], dist[1]) <= 0.01)) {
      // Copies beside the bar at Min_hoh, first to its left.
      double step = g_wap_raveze.minSpacing * unit;
      for (int32_t k = 1; k < mark.count; ++k) {
        double across = step * ((k + 1) / 2) * (k % 2 == 1 ? 1.0 : -1.0);
        Point3 s = line[0], e = line[1];
        zv_point_offset(s, a, 0.0, across);
        zv_point_offset(e, a, 0.0, across);
        wap_matbar_append(&copies, wap_matbar_new(s, e, mark.diameter));
      }
    } else if (mark.count >= 2) {
      // Moved onto the start of the distribution line, copies towards the
      // drawn bar at the mark's spacing.
      double toFoot = 0.0;
      // A start on the bar line within the rounding of a snapped point (as
      // under a turned UCS) is on it: the same 0.01 as the line's length.
      double distance = zv_point_line_distance(&toFoot, dist[0], line[0], line[1]);
      if (distance > 0.01) {
        double back = toFoot + kPi;
        zv_polar(bar->start, back, distance, bar->start);
        zv_polar(bar->end, back, distance, bar->end);
      } else {
        // A line starting on the bar has no way back to it: the copies
        // follow the line itself, from its first towards its last vertex.
        toFoot = zv_angle(dist[0], dist[1]);
      }
      for (int32_t k = 1; k < mark.count; ++k) {
        Point3 s, e;
        zv_polar(bar->start, toFoot, k * double(mark.spacing), s);
        zv_polar(bar->end, toFoot, k * double(mark.spacing), e);
        wap_matbar_append(&copies, wap_matbar_new(s, e, mark.diameter));
      }
    }
    wap_matbar_append(bars, bar);
    wap_matbar_append(bars, copies);
  }
  acedSSFree(ss.w);
}

// The bars of a secondary strip, clipped to its outline (drawing coordinates).
void lay_secondary_strip(const RollMat* mat, const LayingStrip* strip, MatBar** bars) {
  if (strip->spacing <= 0 || strip->outlineCount < 3) return;
  double a = zv_angle(mat->p0, mat->p1);
  std::vector<Point3> pts(strip->outline, strip->outline + strip->outlineCount);
  Point3 pivot = pts[0];
  zv_rotate_points(pts.data(), int32_t(pts.size()), pivot, -a);
  int32_t n = int32_t(pts.size());
  Extents box(pts.data(), &n);
  Point3 edge[2] = {{box.minx, box.miny, 0}, {box.maxx, box.miny, 0}};
  zv_rotate_points(edge, 2, pivot, a);
  double d1 = strip->diameter1, d2 = strip->diameter2 < 0.01 ? d1 : strip->diameter2;
  double height = box.maxy - box.miny;
  for (int32_t k = 0; k * strip->spacing < height; ++k) {
    Point3 s, e;
    zv_polar(edge[0], a + kPi / 2, k * strip->spacing, s);
    zv_polar(edge[1], a + kPi / 2, k * strip->spacing, e);
    MatBar* bar = wap_matbar_new(s, e, k % 2 == 0 ? d1 : d2);
    if (!bar) return;
    clip_to_outline(bar, strip->outline, strip->outlineCount, WAP_KEEP_NOT_OUTSIDE, false);
    wap_matbar_append(bars, bar);
  }
}

}  // namespace

void wap_mat_layout_bars(RollMat* mat, LayingStrip* strips, MatBar** bars, MatBar** bands) {
  if (!mat || !bars || !bands) return;
  double unit = wap_raveze_unit();
  Point3 base = mat->p0;
  double angle = mat->rotation;
  wap_points_to_frame(mat->outline, mat->outlineCount, base, angle);
  wap_points_to_frame(&mat->p0, 1, base, angle);
  wap_points_to_frame(&mat->p1, 1, base, angle);
  wap_mat_skew_reduction(&mat->outline, &mat->outlineCount, WAP_SKEW_INSIDE);
  if (mat->outline && mat->outlineCount > 0) {
    Extents box(mat->outline, &mat->outlineCount);
    mat->p0.x = box.minx;
    mat->p1.x = box.maxx;
  }
  for (LayingStrip* s = strips; s; s = s->next) {
    wap_points_to_frame(s->outline, s->outlineCount, base, angle);
    wap_mat_skew_reduction(&s->outline, &s->outlineCount,
                           s->interrupt ? WAP_SKEW_OUTSIDE : WAP_SKEW_INSIDE);
  }

  LayingStrip* governing = governing_strip(strips);
  if (governing && mat->outlineCount >= 3) {
    std::wcscpy(governing->name, WAP_STRIP_GOVERNING);
    double spacing = governing->spacing;
    mat->barSpacing = spacing;
    double d1 = governing->diameter1;
    double d2 = governing->diameter2 < 0.01 ? d1 : governing->diameter2;
    if (spacing > 0) {  // rows that never advance would never end
      lay_bands(mat, bands, unit);
      lay_bars(mat, bars, spacing, d1, d2);
      clip_to_outline(*bands, mat->outline, mat->outlineCount, WAP_KEEP_INSIDE, true);
      clip_to_outline(*bars, mat->outline, mat->outlineCount, WAP_KEEP_NOT_OUTSIDE, false);
      cut_at_openings(strips, *bars);
    }
  }

  wap_points_from_frame(&mat->p0, 1, base, angle);
  wap_points_from_frame(&mat->p1, 1, base, angle);
  wap_points_from_frame(mat->outline, mat->outlineCount, base, angle);
  wap_bars_from_frame(*bars, base, angle);
  wap_bars_from_frame(*bands, base, angle);
  for (LayingStrip* s = strips; s; s = s->next)
    wap_points_from_frame(s->outline, s->outlineCount, base, angle);
}

void wap_mat_collect_drawn_bars(RollMat* mat, LayingStrip* strips, MatBar** bars) {
  if (!mat || !bars || mat->outlineCount < 3 || mat->barSpacing <= 0) return;
  double unit = wap_raveze_unit();
  take_drawn_bars(mat, bars, unit);
  for (const LayingStrip* s = strips; s; s = s->next) {
    if (is_opening(s) || is_governing(s) || s->steelArea < 1.0) continue;
    lay_secondary_strip(mat, s, bars);
  }
  Point3 base = mat->p0;
  double a = zv_angle(mat->p0, mat->p1);
  wap_bars_to_frame(*bars, base, a);
  wap_mat_sort_drawn_bars(mat->barSpacing, mat->size[1], bars);
  wap_bars_from_frame(*bars, base, a);
  cut_at_openings(strips, *bars);
}

void wap_mat_sort_drawn_bars(double spacing, double widthLimit, MatBar** bars) {
  if (!bars || spacing <= 0) return;
  std::vector<MatBar*> list;
  for (MatBar* b = *bars; b; b = b->next) list.push_back(b);
  std::stable_sort(list.begin(), list.end(),
                   [](const MatBar* a, const MatBar* b) { return a->start.y < b->start.y; });
  for (size_t i = 0; i < list.size();) {
    double g = std::trunc(zv_round(list[i]->start.y / spacing, 1));
    double upper = (g + 1) * spacing;
    size_t j = i + 1;
    while (j < list.size() && list[j]->start.y < upper) ++j;
    size_t m = j - i;
    if (m == 1) {
      double y = upper - spacing / 2;
      list[i]->start.y = list[i]->end.y = y;
      if (y > widthLimit) list[i]->state = MAT_STATE_NOT_TAKEN;
    } else {
      for (size_t k = 0; k < m; ++k) {
        double y = g * spacing + (k + 1) * spacing / double(m + 1);
        list[i + k]->start.y = list[i + k]->end.y = y;
      }
    }
    i = j;
  }
  drop_not_taken(bars);
}
