// Bar labels and the direction symbol (wap_render_labels.h).
#include "raveze/production/wap_render_labels.h"

#include <algorithm>
#include <cmath>

#include "platform/wfmt.h"
#include "raveze/production/wap_page_mapper.h"
#include "zv_catalog.h"

namespace {

constexpr double kEqual = 0.000001;

bool same(double a, double b) { return std::fabs(a - b) <= kEqual; }

bool overlaps(const BarLabel& l, double start, double end) { return l.xStart <= end && l.xEnd >= start; }

// Number of bars a run from a with step d takes among the candidates
// [a + 1, end) whose span overlaps the range.
int32_t run_count(const std::vector<BarLabel>& l, size_t a, size_t end, double d, double from, double to) {
  int32_t count = 0;
  double last = l[a].distance;
  for (size_t k = a + 1; k < end; ++k) {
    if (l[k].labelled || !overlaps(l[k], from, to)) continue;
    if (same(l[k].distance, last + d)) {
      ++count;
      last = l[k].distance;
    }
  }
  return count;
}

bool between(double v, double lo, double hi) { return v > lo && v < hi; }

// Whether the distance ranges of two runs interleave.
bool interleave(const BarLabel& g, const BarLabel& h) {
  double g0 = g.members.front(), g1 = g.members.back(), h0 = h.members.front(), h1 = h.members.back();
  return between(g0, h0, h1) || between(g1, h0, h1) || between(h0, g0, g1) || between(h1, g0, g1);
}

// Moves run g (or the run in its way) until no placed run stands closer
// than the gap with interleaving distances.
void clear_of_runs(std::vector<BarLabel>& runs, size_t g, double gap) {
  bool again = true;
  while (again) {
    again = false;
    for (size_t h = 0; h < runs.size(); ++h) {
      if (h == g || runs[h].labelX < 0) continue;
      if (std::fabs(runs[g].labelX - runs[h].labelX) >= gap || !interleave(runs[g], runs[h])) continue;
      if (runs[g].members.back() > runs[h].members.back()) {
        runs[h].labelX += gap;
      } else {
        runs[g].labelX += gap;
        again = true;
        break;
      }
    }
  }
}

}  // namespace

BarLabel wap_bar_label(int32_t position, double diameter, double distance, double xStart, double xEnd,
                       double length) {
  BarLabel l{};
  l.position = position;
  l.diameter = diameter;
  l.distance = distance;
  l.xStart = xStart;
  l.xEnd = xEnd;
  l.length = length;
  l.labelX = -1.0;
  return l;
}

std::vector<BarLabel> wap_label_runs(std::vector<BarLabel>& l) {
  std::stable_sort(l.begin(), l.end(), [](const BarLabel& a, const BarLabel& b) {
    if (!same(a.length, b.length)) return a.length < b.length;
    if (a.position != b.position) return a.position < b.position;
    if (!same(a.distance, b.distance)) return a.distance < b.distance;
    return a.xStart < b.xStart;
  });
  std::vector<BarLabel> runs;
  bool formed = true;
  while (formed) {
    formed = false;
    double bestSpacing = 10.0;
    size_t i = 0;
    while (i < l.size()) {
      if (l[i].labelled) {
        ++i;
        continue;
      }
      // The candidates: i and the records after it of the same position.
      size_t end = i + 1;
      while (end < l.size() && l[end].position == l[i].position) ++end;
      double from = l[i].xStart, to = l[i].xEnd;
      size_t best = i;
      int32_t bestCount = 0;
      for (size_t a = i; a < end; ++a) {
        if (l[a].labelled) continue;
        for (size_t b = a + 1; b < end; ++b) {
          double d = l[b].distance - l[a].distance;
          if (d > 1000.0) break;
          int32_t count = run_count(l, a, end, d, from, to);
          if (count > bestCount) {
            bestCount = count;
            best = a;
            bestSpacing = d;
          }
        }
      }
      BarLabel run = l[best];
      l[best].labelled = 1;
      run.labelled = 1;
      run.spacing = bestSpacing;
      run.members.assign(1, l[best].distance);
      for (size_t k = best + 1; k < end; ++k) {
        if (l[k].labelled || !overlaps(l[k], from, to)) continue;
        if (!same(l[k].distance, run.members.back() + bestSpacing)) continue;
        run.members.push_back(l[k].distance);
        from = std::max(from, l[k].xStart);
        to = std::min(to, l[k].xEnd);
        l[k].labelled = 1;
      }
      run.xStart = from;
      run.xEnd = to;
      run.memberCount = static_cast<int32_t>(run.members.size());
      run.labelX = -1.0;
      runs.push_back(run);
      formed = true;
      if (best == i) ++i;
    }
  }
  return runs;
}

void wap_label_place(std::vector<BarLabel>& runs, const double* bands, int32_t bandCount, double gap) {
  for (int pass = 0; pass < 3; ++pass) {
    for (size_t g = 0; g < runs.size(); ++g) {
      BarLabel& r = runs[g];
      if (r.memberCount < 2 || r.labelX >= 0) continue;
      double span = r.xEnd - r.xStart;
      if (pass == 0) r.labelX = g % 2 == 0 ? r.xStart + span / 5 : r.xEnd - span / 5;
      else if (pass == 1) r.labelX = r.xStart + gap / 2;
      else r.labelX = r.xStart + gap;
      bool moved = true;
      while (moved) {
        clear_of_runs(runs, g, gap);
        moved = false;
        for (int32_t k = 0; k + 1 < bandCount; ++k) {
          if (std::fabs(r.labelX - bands[k]) < gap) {
            r.labelX = bands[k] + gap + 1;
            moved = true;
            break;
          }
        }
      }
    }
    for (BarLabel& r : runs) {
      if (r.memberCount < 2 || (r.labelX >= r.xStart && r.labelX <= r.xEnd)) continue;
      r.labelX = pass < 2 ? -1.0 : r.xStart + 10.0;
    }
  }
}

void wap_render_bar_labels(PageMapper& m, std::vector<BarLabel>& labels, const double* bands,
                           int32_t bandCount) {
  std::vector<BarLabel> runs = wap_label_runs(labels);
  wap_label_place(runs, bands, bandCount, 3.0 / m.scaleX / m.mmPerDeviceX);
  const double f = m.penFactor;
  auto fx = [f](double v) { return wap_device_units(v * f); };
  m.SetFont(7, 0, 700);
  m.SetPenWidth(3);
  for (const BarLabel& r : runs) {
    if (r.memberCount < 2) {
      std::wstring t = arv_format(L"(%d) 1\u00f8%.0lf", r.position, r.diameter);
      m.TextDevice(wap_device_units(r.xStart * m.scaleX) + 10, wap_device_units(r.distance * m.scaleY) - 25,
                   t.c_str(), MAPPER_ORIGIN, MAPPER_LEFT_TOP);
      continue;
    }
    int32_t x = wap_device_units(r.labelX * m.scaleX);
    int32_t y1 = wap_device_units(r.members.front() * m.scaleY);
    int32_t y2 = wap_device_units(r.members.back() * m.scaleY);
    m.LineDevice(x, y1, x - fx(10), y1 + fx(20), MAPPER_ORIGIN);
    m.LineDevice(x, y1, x + fx(10), y1 + fx(20), MAPPER_ORIGIN);
    m.LineDevice(x, y2, x + fx(10), y2 - fx(20), MAPPER_ORIGIN);
    m.LineDevice(x, y2, x - fx(10), y2 - fx(20), MAPPER_ORIGIN);
    for (size_t k = 1; k + 1 < r.members.size(); ++k) {
      POINT c = m.Device(x, wap_device_units(r.members[k] * m.scaleY), MAPPER_ORIGIN);
      Ellipse(m.device, c.x - fx(7), c.y - fx(7), c.x + fx(7), c.y + fx(7));
    }
    m.LineDevice(x, y1, x, y2, MAPPER_ORIGIN);
    std::wstring t = arv_format(L"(%d) %d\u00f8%.0lf-%.0lf", r.position, r.memberCount, r.diameter, r.spacing);
    m.TextDevice(x + 15, y2, t.c_str(), MAPPER_ORIGIN, MAPPER_BOTTOM);
  }
}

void wap_render_direction_symbol(PageMapper& m) {
  const int32_t o = MAPPER_ORIGIN;
  m.SetPenWidth(10);
  m.Circle(0, 0, 0.75, o, 1);
  m.LinePaper(0, 0, -4, 0, o);
  m.LinePaper(-4, 0, -4, 7.5, o);
  m.LinePaper(-4, 7.5, -5, 5.5, o);
  m.LinePaper(-4, 7.5, -3, 5.5, o);
  m.LinePaper(0, 0, 0, -5, o);
  m.LinePaper(0, -5, 7.5, -5, o);
  m.LinePaper(7.5, -5, 5.5, -4, o);
  m.LinePaper(7.5, -5, 5.5, -6, o);
  wchar_t text[256] = L"";
  m.SetFont(7, 0, 100);
  zv_get_message(text, 10, 152, 5000, nullptr);
  m.TextPaper(1, -1, text, o, MAPPER_BOTTOM);

  m.SetPenWidth(5);
  m.Circle(-9.5, 3, 3, o, 0);
  m.Arc(-9.5, 3, 2.25, 270, 90, o);
  m.LinePaper(-7.25, 3, -7.25, 4, o);
  m.LinePaper(-7.25, 3, -7.75, 4, o);
  m.Arc(-9.5, 3, 2.25, 90, 90, o);
  m.LinePaper(-11.75, 3, -11.75, 2, o);
  m.LinePaper(-11.75, 3, -11.25, 2, o);

  m.LinePaper(-6.5, 3, -6.5, 28, o);
  m.SetFont(7, 90, 100);
  zv_get_message(text, 10, 154, 5000, nullptr);
  m.TextPaper(-7, 28, text, o, MAPPER_BOTTOM);
  m.LinePaper(-5, 13, -5, 28, o);
  m.LinePaper(-5, 28, -5.5, 27, o);
  m.LinePaper(-5, 28, -4.5, 27, o);
}
