// Bar labels and the direction symbol (wap_render_labels.h).
#include "raveze/production/wap_render_labels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <queue>
#include <set>
#include <unordered_map>

#include "platform/wfmt.h"
#include "raveze/production/wap_page_mapper.h"
#include "zv_catalog.h"

namespace {

constexpr double kEqual = 0.000001;

bool same(double a, double b) { return std::fabs(a - b) <= kEqual; }

bool overlaps(const BarLabel& l, double start, double end) { return l.xStart <= end && l.xEnd >= start; }

// The records by their distance, to find the next bar of a run without
// walking every record after the last one: bucket numbers of kWidth, each
// bucket's records in ascending order. Distances too large for a bucket
// number stand in one list that every search reads.
class DistanceIndex {
 public:
  explicit DistanceIndex(const std::vector<BarLabel>& l) : l_(l) {
    for (size_t k = 0; k < l.size(); ++k) {
      const double x = l[k].distance;
      if (!std::isfinite(x)) continue;  // equal to nothing
      if (std::fabs(x) < kLimit) buckets_[bucket(x)].push_back(k);
      else wide_.push_back(k);
    }
  }

  // The first record k in (pos, end) at the distance t (within kEqual)
  // that ok(k) accepts; end when none.
  template <class Ok>
  size_t next(size_t pos, size_t end, double t, const Ok& ok) const {
    size_t found = end;
    auto scan = [&](const std::vector<size_t>& list) {
      for (auto it = std::upper_bound(list.begin(), list.end(), pos); it != list.end() && *it < found; ++it)
        if (same(l_[*it].distance, t) && ok(*it)) {
          found = *it;
          return;
        }
    };
    if (!std::isfinite(t)) return end;
    if (std::fabs(t) < 2 * kLimit) {
      const int64_t lo = bucket(t - kEqual), hi = bucket(t + kEqual);
      for (int64_t b = lo; b <= hi; ++b)
        if (auto it = buckets_.find(b); it != buckets_.end()) scan(it->second);
    }
    scan(wide_);
    return found;
  }

 private:
  static constexpr double kWidth = 0.001;
  static constexpr double kLimit = 1e12;
  static int64_t bucket(double x) { return static_cast<int64_t>(std::floor(x / kWidth)); }
  const std::vector<BarLabel>& l_;
  std::unordered_map<int64_t, std::vector<size_t>> buckets_;
  std::vector<size_t> wide_;
};

// Number of bars a run from a with step d takes among the candidates
// [a + 1, end) whose span overlaps the range: each next bar the first
// after the last at the last one's distance plus d. What a bar's run
// takes after it is the same from every bar that reaches it, so the
// counts of one search (one range, nothing labelled meanwhile) are kept
// by bar and step. A count kept in an earlier search is stale: searches
// are numbered, so a new one starts without emptying what was kept.
class RunCounter {
 public:
  RunCounter(const std::vector<BarLabel>& l, const DistanceIndex& index) : l_(l), index_(index) {}

  // A new search: the candidates end before `end` and overlap [from, to].
  void start(size_t end, double from, double to) {
    end_ = end;
    from_ = from;
    to_ = to;
    ++search_;
  }

  int32_t count(size_t a, double d) {
    uint64_t step;
    std::memcpy(&step, &d, sizeof step);
    auto ok = [this](size_t k) { return !l_[k].labelled && overlaps(l_[k], from_, to_); };
    path_.clear();
    size_t k = a;
    int32_t tail = 0;
    for (;;) {
      if (auto it = memo_.find(Key{k, step}); it != memo_.end() && it->second.search == search_) {
        tail = it->second.count;
        break;
      }
      size_t n = index_.next(k, end_, l_[k].distance + d, ok);
      if (n >= end_) break;  // the end of the run: nothing to keep
      path_.push_back(k);
      k = n;
    }
    // The last bar before a run's end is not kept: taking its count again
    // costs one look-up, and keeping it would keep every pair of bars.
    for (auto p = path_.rbegin(); p != path_.rend(); ++p)
      if (++tail > 1) memo_[Key{*p, step}] = Kept{search_, tail};
    return tail;
  }

 private:
  struct Key {
    size_t bar;
    uint64_t step;
    bool operator==(const Key& o) const { return bar == o.bar && step == o.step; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      uint64_t x = k.step ^ (uint64_t(k.bar) * 0x9E3779B97F4A7C15ull);
      x ^= x >> 30;
      x *= 0xBF58476D1CE4E5B9ull;
      x ^= x >> 27;
      x *= 0x94D049BB133111EBull;
      return size_t(x ^ (x >> 31));
    }
  };
  struct Kept {
    uint64_t search;
    int32_t count;
  };
  const std::vector<BarLabel>& l_;
  const DistanceIndex& index_;
  size_t end_ = 0;
  double from_ = 0, to_ = 0;
  uint64_t search_ = 0;
  std::unordered_map<Key, Kept, KeyHash> memo_;
  std::vector<size_t> path_;
};

// The choice of the next run among the candidates [i, end) of one range:
// the start bar a and step d (the distance from a to a later bar b of the
// candidates, at most 1000) whose run takes the most bars, the first such
// in the order of a and then b. Each start bar's best step is found once
// per range, not once per run chosen: a count only falls as bars are
// labelled, so the start bars are kept in a heap by their best count as
// last found, and a count is taken again only when its bar comes to the
// top. A bar whose count is still as kept is then the choice; one whose
// count fell has its best step found again.
class RunChoice {
 public:
  RunChoice(const std::vector<BarLabel>& l, RunCounter& counter) : l_(l), counter_(counter) {}

  // The start bar and step of the next run from i into best and spacing;
  // both left as they are when no step takes a bar.
  void pick(size_t i, size_t end, double from, double to, size_t& best, double& spacing) {
    if (!built_ || end != end_ || std::memcmp(&from, &from_, sizeof from) != 0 ||
        std::memcmp(&to, &to_, sizeof to) != 0)
      list(i, end, from, to);
    counter_.start(end, from, to);  // bars were labelled since the last choice
    while (!heap_.empty()) {
      const Start top = heap_.top();
      heap_.pop();
      if (l_[top.a].labelled) continue;
      const double d = l_[top.b].distance - l_[top.a].distance;
      if (counter_.count(top.a, d) >= top.count) {
        heap_.push(top);  // it stays the bar's best until the bar is labelled
        best = top.a;
        spacing = d;
        return;
      }
      push_best(top.a);
    }
  }

 private:
  struct Start {
    int32_t count;
    size_t a, b;
    // The heap's top: the largest count, then the first a.
    bool operator<(const Start& o) const {
      if (count != o.count) return count < o.count;
      return a > o.a;
    }
  };

  // Bar a's best step as the labels stand (the first b of the largest
  // count) into the heap, when it takes a bar.
  void push_best(size_t a) {
    Start s{0, a, a};
    for (size_t b = a + 1; b < end_; ++b) {
      const double d = l_[b].distance - l_[a].distance;
      if (d > 1000.0) break;
      // A bar at the distance of the one before gives the same step, so
      // the same count: it cannot be better.
      if (b > a + 1 && std::memcmp(&l_[b].distance, &l_[b - 1].distance, sizeof(double)) == 0) continue;
      const int32_t count = counter_.count(a, d);
      if (count > s.count) {
        s.count = count;
        s.b = b;
      }
    }
    if (s.count > 0) heap_.push(s);
  }

  void list(size_t i, size_t end, double from, double to) {
    built_ = true;
    end_ = end;
    from_ = from;
    to_ = to;
    heap_ = {};
    counter_.start(end, from, to);
    for (size_t a = i; a < end; ++a)
      if (!l_[a].labelled) push_best(a);
  }

  const std::vector<BarLabel>& l_;
  RunCounter& counter_;
  bool built_ = false;
  size_t end_ = 0;
  double from_ = 0, to_ = 0;
  std::priority_queue<Start> heap_;
};

bool between(double v, double lo, double hi) { return v > lo && v < hi; }

// Whether the distance ranges of two runs interleave.
bool interleave(const BarLabel& g, const BarLabel& h) {
  double g0 = g.members.front(), g1 = g.members.back(), h0 = h.members.front(), h1 = h.members.back();
  return between(g0, h0, h1) || between(g1, h0, h1) || between(h0, g0, g1) || between(h1, g0, g1);
}

// The runs' dimension lines by their x, so that a run being placed meets
// only the lines near it instead of every line. A line counts as placed
// when its x is not below 0 (an x that is no number counts, as it is
// near every other). Every x is set through here.
class PlacedLines {
 public:
  explicit PlacedLines(std::vector<BarLabel>& runs) : runs_(runs), at_(runs.size(), byX_.end()) {
    for (size_t g = 0; g < runs.size(); ++g) add(g);
  }

  void set(size_t g, double x) {
    if (at_[g] != byX_.end()) {
      byX_.erase(at_[g]);
      at_[g] = byX_.end();
    }
    unordered_.erase(g);
    runs_[g].labelX = x;
    add(g);
  }

  // The placed runs but g that may stand closer to g's line than the gap,
  // in their order; every placed run when the distances cannot be told.
  std::vector<size_t> near(size_t g, double gap) const {
    std::vector<size_t> out;
    const double x = runs_[g].labelX;
    if (!std::isfinite(x) || !std::isfinite(gap) || gap < 0) {
      for (size_t h = 0; h < runs_.size(); ++h)
        if (!(runs_[h].labelX < 0)) out.push_back(h);
    } else {
      for (auto it = byX_.lower_bound(x - 2 * gap); it != byX_.end() && it->first <= x + 2 * gap; ++it)
        out.push_back(it->second);
      out.insert(out.end(), unordered_.begin(), unordered_.end());
      std::sort(out.begin(), out.end());
    }
    out.erase(std::remove(out.begin(), out.end(), g), out.end());
    return out;
  }

 private:
  void add(size_t g) {
    const double x = runs_[g].labelX;
    if (std::isnan(x)) unordered_.insert(g);
    else if (x >= 0) at_[g] = byX_.emplace(x, g);
  }
  std::vector<BarLabel>& runs_;
  std::multimap<double, size_t> byX_;
  std::vector<std::multimap<double, size_t>::iterator> at_;
  std::set<size_t> unordered_;
};

// Moves run g (or the run in its way) until no placed run stands closer
// than the gap with interleaving distances.
void clear_of_runs(std::vector<BarLabel>& runs, PlacedLines& placed, size_t g, double gap) {
  bool again = true;
  while (again) {
    again = false;
    for (size_t h : placed.near(g, gap)) {
      if (std::fabs(runs[g].labelX - runs[h].labelX) >= gap || !interleave(runs[g], runs[h])) continue;
      if (runs[g].members.back() > runs[h].members.back()) {
        placed.set(h, runs[h].labelX + gap);
      } else {
        placed.set(g, runs[g].labelX + gap);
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
  const DistanceIndex index(l);
  RunCounter counter(l, index);
  RunChoice choice(l, counter);
  // Where the records of each one's position end (found once, not once a run).
  std::vector<size_t> blockEnd(l.size());
  for (size_t k = l.size(); k-- > 0;)
    blockEnd[k] = k + 1 < l.size() && l[k + 1].position == l[k].position ? blockEnd[k + 1] : k + 1;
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
      const size_t end = blockEnd[i];
      double from = l[i].xStart, to = l[i].xEnd;
      size_t best = i;
      choice.pick(i, end, from, to, best, bestSpacing);
      BarLabel run = l[best];
      l[best].labelled = 1;
      run.labelled = 1;
      run.spacing = bestSpacing;
      run.members.assign(1, l[best].distance);
      // Each next member: the first bar after the last one at its distance
      // plus the spacing, unlabelled, within the span the run keeps.
      auto free = [&](size_t k) { return !l[k].labelled && overlaps(l[k], from, to); };
      for (size_t k = index.next(best, end, run.members.back() + bestSpacing, free); k < end;
           k = index.next(k, end, run.members.back() + bestSpacing, free)) {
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
  PlacedLines placed(runs);
  for (int pass = 0; pass < 3; ++pass) {
    for (size_t g = 0; g < runs.size(); ++g) {
      BarLabel& r = runs[g];
      if (r.memberCount < 2 || r.labelX >= 0) continue;
      double span = r.xEnd - r.xStart;
      if (pass == 0) placed.set(g, g % 2 == 0 ? r.xStart + span / 5 : r.xEnd - span / 5);
      else if (pass == 1) placed.set(g, r.xStart + gap / 2);
      else placed.set(g, r.xStart + gap);
      bool moved = true;
      while (moved) {
        clear_of_runs(runs, placed, g, gap);
        moved = false;
        for (int32_t k = 0; k + 1 < bandCount; ++k) {
          if (std::fabs(r.labelX - bands[k]) < gap) {
            placed.set(g, bands[k] + gap + 1);
            moved = true;
            break;
          }
        }
      }
    }
    for (size_t g = 0; g < runs.size(); ++g) {
      BarLabel& r = runs[g];
      if (r.memberCount < 2 || (r.labelX >= r.xStart && r.labelX <= r.xEnd)) continue;
      placed.set(g, pass < 2 ? -1.0 : r.xStart + 10.0);
    }
  }
}

void wap_render_bar_labels(PageMapper& m, std::vector<BarLabel>& labels, const double* bands,
                           int32_t bandCount) {
  std::vector<BarLabel> runs = wap_label_runs(labels);
  wap_label_place(runs, bands, bandCount, 3.0 / m.scaleX / m.mmPerDeviceX);
  const double f = m.penFactor;
  auto fx = [f](double v) { return wap_device_units(v * f); };
  // The texts' offsets from their bars are device units of a 300-dpi
  // device; they grow with the font (text scale LOGPIXELSY / 300), or on a
  // finer device the bar runs through its own label.
  auto tx = [&m](double v) { return wap_device_units(v * m.textScale); };
  m.SetFont(7, 0, 700);
  m.SetPenWidth(3);
  for (const BarLabel& r : runs) {
    if (r.memberCount < 2) {
      std::wstring t = arv_format(L"(%d) 1\u00f8%.0lf", r.position, r.diameter);
      m.TextDevice(wap_device_units(r.xStart * m.scaleX) + tx(10), wap_device_units(r.distance * m.scaleY) - tx(25),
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
    m.TextDevice(x + tx(15), y2, t.c_str(), MAPPER_ORIGIN, MAPPER_BOTTOM);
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
