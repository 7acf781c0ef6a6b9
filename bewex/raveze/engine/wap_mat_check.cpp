// The mat check and the texts of its error codes (wap_mat_check.h).
#include "raveze/engine/wap_mat_check.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <utility>
#include <vector>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "platform/wfmt.h"
#include "raveze/engine/wap_mat_positions.h"
#include "raveze/wap_projdata.h"
#include "raveze/wap_raveze_params.h"
#include "shell/wap_settings.h"
#include "zv_catalog.h"
#include "zv_extents.h"
#include "zv_geom.h"
#include "zv_ini.h"
#include "zv_pline.h"
#include "zv_polygon.h"

namespace {

// Tolerance for the length, overhang, spacing and lap comparisons, so that a value exactly on a
// limit does not count as beyond it.
constexpr double kEps = 0.000001;
constexpr double kPi = 3.14159265358979323846;
constexpr double kSteelDensity = 7850.0;  // kg/m3 when the settings give none

double length_of(const MatBar* bar) { return zv_distance(bar->start, bar->end); }

Point3 midpoint(const MatBar* bar) {
  return {(bar->start.x + bar->end.x) / 2, (bar->start.y + bar->end.y) / 2,
          (bar->start.z + bar->end.z) / 2};
}

// 1 when the diameter is one of the machine's (entries below 0.01 unused).
bool diameter_known(double d) {
  // Both the roll and the loose diameter tables are searched; a diameter matches an entry within
  // 0.01, so 9.995 matches 10.0.
  for (int i = 0; i < RAVEZE_DIAMETERS; ++i) {
    double a = g_wap_raveze.diameterRoll[i], b = g_wap_raveze.diameterLoose[i];
    if (a >= 0.01 && std::fabs(a - d) < 0.01) return true;
    if (b >= 0.01 && std::fabs(b - d) < 0.01) return true;
  }
  return false;
}

// The longest bar: the project's limit, or the band grid's when smaller.
double max_bar_length(const RollMat* mat, double unit) {
  CProjData project;
  wap_projdata_load(&project);
  const RavezeParameters& p = g_wap_raveze;
  // The band grid's limit: when the mat's first band lies within the standard band offset, the
  // frame allows maxLength − bandOffset; otherwise one band spacing less. Example with unit 1000,
  // maxLength 12, bandOffset 0.1 and firstBandOffset 50: 50 ≤ 100, so the frame is 11.9 × 1000 +
  // 50 = 11950.
  double frame = mat->firstBandOffset <= p.bandOffset * unit
                     ? (p.maxLength - p.bandOffset) * unit + mat->firstBandOffset
                     : (p.maxLength - p.bandOffset - p.bandSpacing) * unit + mat->firstBandOffset;
  return std::min(wap_projdata_max_bar_length(&project), frame);
}

// Intersections of a bar with a closed outline, and how many of them lie
// within 0.05 of the bar's ends.
void crossings(const MatBar* bar, const Point3* outline, int32_t count, int32_t* all,
               int32_t* atEnds, std::vector<Point3>* points = nullptr) {
  *all = *atEnds = 0;
  Point3* hits = nullptr;
  int32_t n = 0;
  // The hit array is a C-heap array and is freed below with std::free.
  zv_points_inters_2p(outline, count, bar->start, bar->end, &hits, &n);
  for (int32_t i = 0; i < n; ++i) {
    // A hit near both ends is counted once, because of the short-circuit ||.
    if (zv_points_equal(hits[i], bar->start, 0.05) || zv_points_equal(hits[i], bar->end, 0.05))
      ++*atEnds;
    if (points) points->push_back(hits[i]);
  }
  *all = n;
  std::free(hits);
}

// Band crossings and overhangs of one bar (codes 515 and 520).
void check_bands(MatBar* bar, const MatBar* bands, double unit) {
  const RavezeParameters& p = g_wap_raveze;
  bar->bandCrossings = 0;
  // Each end keeps the distance to its nearest band line. The sign records whether that band
  // really crosses the bar (positive) or only its extended line does (negative). The 1000000 start
  // means the first band always takes the place.
  double nearest[2] = {1000000.0, 1000000.0};
  int32_t number[2] = {0, 0};
  const Point3* ends[2] = {&bar->start, &bar->end};
  for (const MatBar* band = bands; band; band = band->next) {
    ads_point x;
    // With teston 1, the intersection must lie on both segments: this counts the bands that really
    // cross the bar.
    bool crossed =
        acdbInters(bar->start.ads(), bar->end.ads(), band->start.ads(), band->end.ads(), 1, x) == RTNORM;
    if (crossed) ++bar->bandCrossings;
    // With teston 0, the infinite lines are intersected, giving a point even for a band that
    // misses the bar. Only parallel lines fail.
    if (acdbInters(bar->start.ads(), bar->end.ads(), band->start.ads(), band->end.ads(), 0, x) != RTNORM)
      continue;  // parallel
    Point3 at{x[0], x[1], x[2]};
    for (int e = 0; e < 2; ++e) {
      double d = zv_distance(at, *ends[e]);
      if (d < std::fabs(nearest[e])) {
        nearest[e] = crossed ? d : -d;
        number[e] = band->number;
      }
    }
  }
  // Fewer than two crossing bands means the bar is not held. With no bands at all, both nearest
  // distances stay 1000000, so 520 is added as well.
  if (bar->bandCrossings < 2) wap_bar_add_error(bar, MAT_ERR_BANDS_CROSSED, MAT_STATE_ERROR);
  for (int e = 0; e < 2; ++e) {
    // An end whose nearest band is number 1 or 10 may overhang only the band offset; any other end
    // may overhang up to maxOverhang. Every end must overhang at least minOverhang.
    double limit = (number[e] == 1 || number[e] == 10) ? p.bandOffset * unit : p.maxOverhang * unit;
    double d = std::fabs(nearest[e]);
    if (d > limit + kEps || d < p.minOverhang * unit - kEps)
      wap_bar_add_error(bar, MAT_ERR_OVERHANG, MAT_STATE_ERROR);
  }
}

// Bars on one line, overlaps, joins and spacing (codes 545, 550, and 505
// again for a joined bar).
void check_lines(std::vector<std::pair<double, MatBar*>>& rows, double unit, double maxLength) {
  const RavezeParameters& p = g_wap_raveze;
  // rows holds each bar's distance from the mat's base line. The stable sort keeps list order
  // among bars on the same line, so the pairing below is repeatable.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t k = 0; k + 1 < rows.size(); ++k) {
    double gap = rows[k + 1].first - rows[k].first;
    // Rows within 0.001 lie on one line. The inner loop replaces the gap with the distance to the
    // next distinct line, so the spacing check below measures between lines and not between bars
    // of one line.
    if (gap < 0.001) {
      for (size_t j = k + 1; j < rows.size(); ++j) {
        gap = rows[j].first - rows[k].first;
        if (gap > 0.001) break;
      }
      MatBar* a = rows[k].second;
      MatBar* b = rows[k + 1].second;
      if (wap_bar_in_mat(a) && wap_bar_in_mat(b)) {
        double la = length_of(a), lb = length_of(b);
        double d1 = zv_distance(a->start, b->start), d2 = zv_distance(a->end, b->start);
        double d3 = zv_distance(a->start, b->end), d4 = zv_distance(a->end, b->end);
        // The first two tests hold when b's start or end lies on segment a, because the distances
        // sum to a's length. The third holds when a lies inside b in the same direction. Example:
        // a from 0 to 2 and b from 1 to 5 give d1 = 1 and d2 = 1; 2 < 2.01, so a overlaps.
        if (d1 + d2 < la + 0.01 || d3 + d4 < la + 0.01 || std::fabs(d1 + d4 + la - lb) < 0.01)
          wap_bar_add_error(a, MAT_ERR_OVERLAP, MAT_STATE_ERROR);
        bool joined = false;
        // Only the next row on the same line is joined: a's end touching b's start, or b's end
        // touching a's start, within Max_afstand. a is then stretched over b.
        if (d2 < p.maxGap * unit) {
          a->end = b->end;
          joined = true;
        } else if (d3 < p.maxGap * unit) {
          a->start = b->start;
          joined = true;
        }
        if (joined) {
          // The partner is now part of a: it keeps no length and leaves the
          // mat, and the joined bar must still fit the machine.
          b->start = b->end;
          b->state = MAT_STATE_NOT_TAKEN;
          b->number = 0;
          if (zv_round(length_of(a), 4) > maxLength + kEps)
            wap_bar_add_error(a, MAT_ERR_TOO_LONG, MAT_STATE_ERROR);
        }
      }
    }
    // Example with min 50 and max 300 (× unit): a gap of 350 is a warning, and a gap of 40 is an
    // error. Either is recorded on the earlier bar of the pair.
    if (gap > kEps && (gap < p.minSpacing * unit - kEps || gap > p.maxSpacing * unit + kEps)) {
      bool wide = gap >= p.minSpacing * unit - kEps;
      wap_bar_add_error(rows[k].second, MAT_ERR_SPACING, wide ? MAT_STATE_WARNING : MAT_STATE_ERROR);
    }
  }
}

// Bars in or through interrupting openings (code 570).
void check_openings(const LayingStrip* strips, MatBar* bars) {
  for (const LayingStrip* s = strips; s; s = s->next) {
    // Only strips marked as interrupting, with a traceable outline, are tested.
    if (!s->interrupt || s->outlineCount < 3) continue;
    for (MatBar* bar = bars; bar; bar = bar->next) {
      if (!wap_bar_in_mat(bar)) continue;
      std::vector<Point3> hits;
      int32_t all = 0, atEnds = 0;
      crossings(bar, s->outline, s->outlineCount, &all, &atEnds, &hits);
      bool inside;
      // Without crossings, the bar lies wholly in or wholly out, so its midpoint decides; the
      // boundary counts as in.
      if (hits.empty()) {
        int32_t where = zv_point_in_pointlist(s->outline, s->outlineCount, midpoint(bar), 0, 0.05);
        inside = where == ZV_INSIDE || where == ZV_ON_BOUNDARY;
      } else {
        // With crossings, any crossing away from both ends means the bar passes through the
        // outline. A bar touching only with its ends stays outside.
        inside = false;
        for (const Point3& h : hits)
          if (!zv_points_equal(h, bar->start, 0.05) && !zv_points_equal(h, bar->end, 0.05))
            inside = true;
      }
      if (inside) wap_bar_add_error(bar, MAT_ERR_OPENING, MAT_STATE_WARNING);
    }
  }
}

// Weight and centre of gravity of the mat.
void weigh(RollMat* mat, MatBar* bars, const MatBar* bands, double unit, double density,
           int32_t mode) {
  const RavezeParameters& p = g_wap_raveze;
  double bandLength = 0.0;
  int32_t bandCount = 0;
  for (const MatBar* band = bands; band; band = band->next, ++bandCount) bandLength += length_of(band);
  // bandSize[2] from 0.01 up is a weight per length and is used as given. Otherwise the band is
  // weighed as density × 1e-9 × length × bandSize[0] × bandSize[1].
  double weight = p.bandSize[2] >= 0.01
                      ? bandLength * p.bandSize[2]
                      : density * 1e-9 * (bandLength / unit) * (p.bandSize[0] / unit) * (p.bandSize[1] / unit);
  // Likewise for rings: a fixed weight per band, or one ring of circumference 2π × ringSize[1]
  // with wire section π/4 × ringSize[0]² per band.
  if (p.ringSize[2] >= 0.01)
    weight += bandCount * p.ringSize[2];
  else
    weight += density * 1e-9 * (p.ringSize[1] * 2 * kPi * bandCount / unit) * kPi / 4 * p.ringSize[0] * p.ringSize[0];
  double total = 0.0, cx = 0.0, cy = 0.0;
  for (MatBar* bar = bars; bar; bar = bar->next) {
    // The 10 is written into the bar itself, so drawing and XData later see it as well.
    if (bar->diameter < 0.01) bar->diameter = 10.0;
    double w = density * 1e-9 * (length_of(bar) / unit) * kPi / 4 * bar->diameter * bar->diameter;
    weight += w;
    // Zero-weight bars, such as joined-away partners, stay out of the running centre, which also
    // keeps total + w from being 0.
    if (w <= 0.0) continue;
    Point3 m = midpoint(bar);
    // Running weighted mean. Example: a bar of weight 2 at x = 1 gives cx = 1; a second of weight
    // 1 at x = 4 gives (4 + 1 × 2) / 3 = 2.
    cx = (m.x * w + cx * total) / (total + w);
    cy = (m.y * w + cy * total) / (total + w);
    total += w;
  }
  mat->weight = weight;
  Point3 centre{cx, cy, 0.0};
  // Mode 0 points are in drawing coordinates: they are turned back by the mat's rotation about p0
  // and moved so that p0 is the origin.
  if (mode == 0) {
    zv_rotate_points(&centre, 1, mat->p0, -mat->rotation);
    centre.x -= mat->p0.x;
    centre.y -= mat->p0.y;
  }
  mat->centreOfGravity[0] = centre.x;
  mat->centreOfGravity[1] = centre.y;
}

// Joints with the neighbouring mats of the overlap records (555, 575).
void check_joints(RollMat* mat, const MatBar* bars, const MatBar* bands, double unit) {
  // The records after the mat in its own list are the overlap outlines gathered by
  // wap_mat_clear_drawing, not real mats.
  for (RollMat* joint = mat->next; joint; joint = joint->next) {
    if (!joint->outline || joint->outlineCount < 3) continue;
    double maxDiameter = 0.0;
    int32_t bandsIn = 0;
    // Unlike check_openings, a midpoint on the boundary does not count here. This test runs before
    // the outline is moved below, so it works in the bars' own coordinates.
    auto in_joint = [&](const MatBar* item) {
      int32_t all = 0, atEnds = 0;
      crossings(item, joint->outline, joint->outlineCount, &all, &atEnds);
      if (all > atEnds) return true;
      return zv_point_in_pointlist(joint->outline, joint->outlineCount, midpoint(item), 0, 0.05) ==
             ZV_INSIDE;
    };
    for (const MatBar* bar = bars; bar; bar = bar->next)
      if (wap_bar_in_mat(bar) && in_joint(bar)) maxDiameter = std::max(maxDiameter, bar->diameter);
    for (const MatBar* band = bands; band; band = band->next)
      if (in_joint(band)) ++bandsIn;
    // Its size across and along the bars, in the mat's frame, whatever the
    // mode: a turned mat's joint is narrow only there.
    zv_rotate_points(joint->outline, joint->outlineCount, mat->p0, -mat->rotation);
    for (int32_t i = 0; i < joint->outlineCount; ++i) {
      joint->outline[i].x -= mat->p0.x;
      joint->outline[i].y -= mat->p0.y;
    }
    Extents box(joint->outline, &joint->outlineCount);
    double dx = box.maxx - box.minx, dy = box.maxy - box.miny;
    // The overlap counts as a lap joint only when it is narrow across, under 20% of size[0], and
    // long along, over 20% of size[1].
    if (dx < 0.2 * mat->size[0] && dy > 0.2 * mat->size[1]) {
      // The lap length is the thickest bar in the joint × the lap factor. Example: diameter 10 and
      // factor 50 need 500, so a width of 450 / unit warns 555.
      if (dx / unit + kEps < maxDiameter * mat->lapFactor)
        wap_mat_add_error(mat, MAT_ERR_LAP, MAT_STATE_WARNING);
      if (bandsIn != 0) wap_mat_add_error(mat, MAT_ERR_BAND_IN_JOINT, MAT_STATE_WARNING);
    }
  }
}

}  // namespace

void wap_mat_add_error(RollMat* mat, int32_t code, int32_t severity) {
  // wap_error_add's return value becomes the slot count.
  mat->errorCount = wap_error_add(mat->errors, code);
  mat->state = wap_state_merge(severity, mat->state);
}

void wap_bar_add_error(MatBar* bar, int32_t code, int32_t severity) {
  bar->errorCount = wap_error_add(bar->errors, code);
  bar->state = wap_state_merge(severity, bar->state);
}

void wap_mat_check(RollMat* mat, int32_t mode, LayingStrip* strips, MatBar* bars, MatBar* bands) {
  if (!mat) return;
  const RavezeParameters& p = g_wap_raveze;
  double unit = wap_raveze_unit();
  double density = kSteelDensity;
  zv_get_ini(wap_settings_ini(), L"Algemeen", L"SoortelijkGewichtWapStaal", ZV_T_REAL, &density);

  int32_t barCount = 0, bandCount = 0;
  for (const MatBar* b = bars; b; b = b->next) ++barCount;
  for (const MatBar* b = bands; b; b = b->next) ++bandCount;
  if (barCount < 2) wap_mat_add_error(mat, MAT_ERR_BAR_COUNT, MAT_STATE_WARNING);
  if (bandCount < 2 || bandCount > 10) wap_mat_add_error(mat, MAT_ERR_BAND_COUNT, MAT_STATE_WARNING);

  double maxLength = max_bar_length(mat, unit);
  std::vector<std::pair<double, MatBar*>> rows;
  for (MatBar* bar = bars; bar; bar = bar->next) {
    // The row key is the distance of the bar's start from the line p0–p1, which collinear bars
    // share.
    rows.emplace_back(zv_point_line_distance(nullptr, bar->start, mat->p0, mat->p1), bar);
    if (!diameter_known(bar->diameter)) wap_bar_add_error(bar, MAT_ERR_DIAMETER, MAT_STATE_ERROR);
    double length = zv_round(length_of(bar), 4);
    if (length > maxLength + kEps) wap_bar_add_error(bar, MAT_ERR_TOO_LONG, MAT_STATE_ERROR);
    if (length < p.minLength * unit - kEps) wap_bar_add_error(bar, MAT_ERR_TOO_SHORT, MAT_STATE_ERROR);
  }
  // Band and length checks run on the bars before joining. check_lines then changes ends and
  // states, so the opening check and the weight see the joined bars.
  for (MatBar* bar = bars; bar; bar = bar->next) check_bands(bar, bands, unit);
  check_lines(rows, unit, maxLength);
  check_openings(strips, bars);
  weigh(mat, bars, bands, unit, density, mode);

  double net = zv_polygon_area(mat->outline, mat->outlineCount, 2, 0.0);
  double gross = zv_polygon_area(mat->outline, mat->outlineCount, 3, mat->rotation);
  // When either area is not positive, the ratio is 0, so any positive weight then exceeds the
  // allowed weight. Example: a limit of 2000 and a ratio of 0.8 allow 1600.
  mat->netGrossRatio = (net > 0 && gross > 0) ? net / gross : 0.0;
  CProjData project;
  wap_projdata_load(&project);
  if (wap_projdata_max_weight(&project) * mat->netGrossRatio < mat->weight)
    wap_mat_add_error(mat, MAT_ERR_WEIGHT, MAT_STATE_WARNING);
  // Joints come last because they move the overlap outlines into the mat frame.
  check_joints(mat, bars, bands, unit);
}

void wap_mat_error_text(int32_t code, wchar_t* text, size_t size) {
  if (!text || size == 0) return;
  if (code == 0) {
    zv_get_message(text, size, 11, 20, 5000, nullptr);
  } else if (code >= 500 && code <= 575 && code % 5 == 0) {
    int value = code;
    // Every multiple of 5 in range maps to a message, as 21 + (code − 500) / 5; for example, 545
    // gives message 11/30.
    zv_get_message(text, size, 11, 21 + (code - 500) / 5, 5003, &value);
  } else {
    _snwprintf_s(text, size, _TRUNCATE, L"(E%d) Onbekende foutmelding", code);
  }
}

void wap_mat_print_errors(const RollMat* mat) {
  wchar_t format[256] = L"";
  zv_read_textline(format, 11, 57);
  for (int i = 0; i < MAT_ERROR_SLOTS; ++i) {
    // Empty slots hold 0.
    if (mat->errors[i] == 0) continue;
    wchar_t text[256];
    wap_mat_error_text(mat->errors[i], text);
    ArvFmtArg args[2] = {ArvFmtArg::ofWStr(mat->name), ArvFmtArg::ofWStr(text)};
    acutPrintf(L"\n%s", arv_format_checked(format, args, 2).c_str());
  }
}
