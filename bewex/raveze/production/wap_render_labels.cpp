// Bar labels and the direction symbol (wap_render_labels.h).
#include "raveze/production/wap_render_labels.h"

#include <algorithm>
#include <boost/geometry/algorithms/covered_by.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <cmath>
#include <cstring>
#include <functional>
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
// walking every record after the last one. Where the distances ascend
// from the record after the last one to the end of the candidates (the
// usual case: the records of one length, sorted by distance), the bars
// at a distance stand side by side and are found by a search along the
// distances from there, which stays near the last bar. Elsewhere, bucket
// numbers of kWidth, each bucket's records in ascending order, made the
// first time they are asked for. Distances too large for a bucket number
// stand in one list that every search of the buckets reads.
class DistanceIndex {
 public:
  explicit DistanceIndex(const std::vector<BarLabel>& l)
      : l_(l), at_(l.size()), ascending_(l.size()), other_(l.size()) {
    for (size_t k = 0; k < l.size(); ++k) at_[k] = l[k].distance;
    for (size_t k = l.size(); k-- > 0;) {
      const bool up = k + 1 < l.size() && std::isfinite(at_[k + 1]) && at_[k] <= at_[k + 1];
      ascending_[k] = !std::isfinite(at_[k]) ? k : up ? ascending_[k + 1] : k + 1;
      const bool equal = k + 1 < l.size() && std::memcmp(&at_[k], &at_[k + 1], sizeof(double)) == 0;
      other_[k] = equal ? other_[k + 1] : k + 1;
    }
  }

  // The distances of the records, side by side.
  const double* distances() const { return at_.data(); }
  // The first record after k whose distance is not k's, bit for bit; the
  // records between stand at k's.
  size_t other(size_t k) const { return other_[k]; }
  // Whether the distances of the records [from, end) are finite and ascend.
  bool ascends(size_t from, size_t end) const { return from >= end || ascending_[from] >= end; }

  // The first record k in (pos, end) at the distance t (within kEqual)
  // that ok(k) accepts; end when none.
  template <class Ok>
  size_t next(size_t pos, size_t end, double t, const Ok& ok) const {
    if (!std::isfinite(t)) return end;
    if (pos + 1 >= end) return end;
    if (ascends(pos + 1, end)) {
      // The first place at or above t - kEqual: a search in steps that
      // double, then halve.
      const auto low = [t](double x) { return x - t < -kEqual; };
      size_t k = pos + 1;
      if (low(at_[k])) {
        size_t below = k, step = 1;
        for (;;) {
          const size_t probe = below + step;
          if (probe >= end || !low(at_[probe])) {
            k = size_t(std::partition_point(at_.begin() + below + 1, at_.begin() + std::min(probe, end), low) -
                       at_.begin());
            break;
          }
          below = probe;
          step *= 2;
        }
      }
      for (; k < end && at_[k] - t <= kEqual; ++k)
        if (ok(k)) return k;
      return end;
    }
    if (!built_) build();
    size_t found = end;
    auto scan = [&](const std::vector<size_t>& list) {
      for (auto it = std::upper_bound(list.begin(), list.end(), pos); it != list.end() && *it < found; ++it)
        if (same(l_[*it].distance, t) && ok(*it)) {
          found = *it;
          return;
        }
    };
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
  void build() const {
    built_ = true;
    for (size_t k = 0; k < l_.size(); ++k) {
      const double x = l_[k].distance;
      if (!std::isfinite(x)) continue;  // equal to nothing
      if (std::fabs(x) < kLimit) buckets_[bucket(x)].push_back(k);
      else wide_.push_back(k);
    }
  }
  const std::vector<BarLabel>& l_;
  std::vector<double> at_;         // the distances
  std::vector<size_t> ascending_;  // where the finite ascending distances from each record end
  std::vector<size_t> other_;      // where the distances equal to each record's end
  mutable bool built_ = false;
  mutable std::unordered_map<int64_t, std::vector<size_t>> buckets_;
  mutable std::vector<size_t> wide_;
};

// Number of bars a run from a with step d takes among the candidates
// [a + 1, end) whose span overlaps the range: each next bar the first
// after the last at the last one's distance plus d. What a bar's run
// takes after it is the same from every bar that reaches it, so the
// counts of one search (one range, nothing labelled meanwhile) are kept
// by bar and step. A count kept in an earlier search is stale: searches
// are numbered, so a new one starts without emptying what was kept, but
// for now and then, when what was kept outgrows an eighth of the records.
class RunCounter {
 public:
  RunCounter(const std::vector<BarLabel>& l, const DistanceIndex& index) : l_(l), index_(index) {}

  // A new search: the candidates end before `end` and overlap [from, to].
  void start(size_t end, double from, double to) {
    end_ = end;
    from_ = from;
    to_ = to;
    ++search_;
    // Emptied when what earlier searches kept outgrows an eighth of the
    // records, so that its room is taken again rather than added to.
    if (memo_.size() > l_.size() / 8 + 64) memo_.clear();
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
    // The last two bars before a run's end are not kept: taking their
    // counts again costs one or two look-ups, and keeping them would keep
    // every pair of bars and every three at equal steps (which bars at
    // irregular spacing have by the thousand).
    for (auto p = path_.rbegin(); p != path_.rend(); ++p)
      if (++tail > 2) memo_[Key{*p, step}] = Kept{search_, tail};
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

// The distances at which the candidates of one range stand, as marks in
// cells of a fine grid: a distance whose cell has no mark has no bar near
// it. It tells, for most steps, that the run of a step takes no second
// bar (bars at irregular spacing seldom give one) without a search of
// the index. A distance is kept as its place on the grid (in cells from
// the grid's start), so that where the second bar of the step from a to
// b would stand, a's distance plus twice the step, is twice b's place
// less a's. Each bar marks the cells within 4 kEqual of its distance; a
// run's second bar stands within 2 kEqual (and a few roundings) of that,
// well inside its marks.
class DistanceMarks {
 public:
  // Marks the finite distances of the records [i, end); none (every
  // distance possible) when one is too large for roundings to stay small.
  void mark(const double* at, size_t i, size_t end) {
    usable_ = false;
    first_ = i;
    double lo = INFINITY, hi = -INFINITY;
    size_t n = 0;
    for (size_t k = i; k < end; ++k) {
      if (!std::isfinite(at[k])) continue;  // equal to nothing
      if (std::fabs(at[k]) >= kLimit) return;
      lo = std::min(lo, at[k]), hi = std::max(hi, at[k]), ++n;
    }
    usable_ = true;
    // About 128 cells a bar, none narrower than the marks of one bar.
    const double from = n ? lo - kReach : 0.0, to = n ? hi + kReach : 0.0;
    const double per = n ? 1.0 / std::max((to - from) / double(128 * n), 2 * kReach) : 1.0;
    cells_ = n ? std::floor((to - from) * per) + 1 : 0.0;
    place_.resize(end - i);
    bits_.assign(size_t(cells_) / 64 + 1, 0);
    const double reach = kReach * per;
    for (size_t k = i; k < end; ++k) {
      const double u = std::isfinite(at[k]) ? (at[k] - from) * per : NAN;
      place_[k - i] = u;
      if (!std::isfinite(u)) continue;
      for (size_t c = size_t(std::max(u - reach, 0.0)), last = size_t(u + reach); c <= last; ++c)
        bits_[c / 64] |= uint64_t(1) << (c % 64);
    }
  }

  // Whether the marks tell anything.
  bool usable() const { return usable_; }
  // The place of record k (one of those marked) on the grid; not a
  // number where its distance is none.
  double place(size_t k) const { return place_[k - first_]; }
  // The places of the records side by side, from the first marked.
  const double* places() const { return place_.data(); }
  size_t first() const { return first_; }
  // False when no candidate stands near the place c: one out of the
  // grid (or no number), or in a cell without a mark; true when one may.
  bool may(double c) const {
    if (!(c >= 0 && c < cells_)) return false;
    const size_t k = size_t(c);
    return (bits_[k / 64] >> (k % 64)) & 1;
  }
  // The marks, a bit a cell, and the number of cells (a place at or
  // above it is out of the grid).
  const uint64_t* bits() const { return bits_.data(); }
  double cells() const { return cells_; }

 private:
  static constexpr double kReach = 4 * kEqual;
  static constexpr double kLimit = 1e8;  // where a rounding is still below kEqual / 10
  bool usable_ = false;
  size_t first_ = 0;
  double cells_ = 0;
  std::vector<double> place_;
  std::vector<uint64_t> bits_;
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
  RunChoice(const std::vector<BarLabel>& l, RunCounter& counter, const DistanceIndex& index)
      : l_(l), counter_(counter), index_(index), at_(index.distances()) {}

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
    const double* at = at_;
    const bool marked = marks_.usable() && std::isfinite(at[a]);
    size_t b = a + 1;
    for (; b < end_ && s.count < 1; ++b) {
      const double d = at[b] - at[a];
      if (d > 1000.0) return;
      // A bar at the distance of the one before gives the same step, so
      // the same count: it cannot be better.
      if (b > a + 1 && std::memcmp(&at[b], &at[b - 1], sizeof(double)) == 0) continue;
      // The next bar, free and at the step, takes one; with no bar near
      // where the next would stand, no more.
      const bool one = b == a + 1 && marked && !l_[b].labelled && overlaps(l_[b], from_, to_) &&
                       same(at[b], at[a] + d) && !marks_.may(2 * marks_.place(b) - marks_.place(a));
      const int32_t count = one ? 1 : counter_.count(a, d);
      if (count > s.count) {
        s.count = count;
        s.b = b;
      }
    }
    if (s.count > 0) {
      if (marked) more_than_one(a, b, s);
      else every_step(a, b, s);
      heap_.push(s);
    }
  }

  // The steps from bar b on that take more bars than s does, once a step
  // took one: such a step takes a second bar near b's distance plus the
  // step. Where the marks tell that no bar stands there, the step is
  // passed over uncounted; an undefined or infinite distance has no bar
  // near it, as it is equal to none. A bar at the distance of the one
  // before gives the same count again, which is no better: the bars at
  // one distance are passed over at once.
  void more_than_one(size_t a, size_t b, Start& s) {
    const double* at = at_;
    const double* place = marks_.places();
    const size_t first = marks_.first();
    const double base = at[a], from = marks_.place(a);
    const auto far = [base](double x) { return x - base > 1000.0; };
    if (b < end_ && std::memcmp(&at[b], &at[b - 1], sizeof(double)) == 0) b = index_.other(b);
    // Where the steps grow past 1000: found at once where the distances
    // ascend (the first such b, as a walk finds it), else on the way.
    if (index_.ascends(b, end_)) {
      const size_t end = size_t(std::partition_point(at + b, at + end_, [&](double x) { return !far(x); }) - at);
      const uint64_t* bits = marks_.bits();
      const double cells = marks_.cells();
      for (; b < end; b = index_.other(b)) {
        const double c = 2 * place[b - first] - from;
        if (!(c >= 0 && c < cells)) continue;
        const size_t k = size_t(c);
        if (!((bits[k / 64] >> (k % 64)) & 1)) continue;
        const int32_t count = counter_.count(a, at[b] - base);
        if (count > s.count) {
          s.count = count;
          s.b = b;
        }
      }
      return;
    }
    for (; b < end_; b = index_.other(b)) {
      if (far(at[b])) break;
      if (!marks_.may(2 * place[b - first] - from)) continue;
      const int32_t count = counter_.count(a, at[b] - base);
      if (count > s.count) {
        s.count = count;
        s.b = b;
      }
    }
  }

  // The same, counting every step (no marks to tell).
  void every_step(size_t a, size_t b, Start& s) {
    if (b < end_ && std::memcmp(&l_[b].distance, &l_[b - 1].distance, sizeof(double)) == 0) b = index_.other(b);
    for (; b < end_; b = index_.other(b)) {
      const double d = l_[b].distance - l_[a].distance;
      if (d > 1000.0) break;
      const int32_t count = counter_.count(a, d);
      if (count > s.count) {
        s.count = count;
        s.b = b;
      }
    }
  }

  void list(size_t i, size_t end, double from, double to) {
    built_ = true;
    end_ = end;
    from_ = from;
    to_ = to;
    std::vector<Start> starts;
    starts.reserve(end - i);
    heap_ = std::priority_queue<Start>(std::less<Start>(), std::move(starts));
    counter_.start(end, from, to);
    marks_.mark(at_, i, end);
    for (size_t a = i; a < end; ++a)
      if (!l_[a].labelled) push_best(a);
  }

  const std::vector<BarLabel>& l_;
  RunCounter& counter_;
  bool built_ = false;
  size_t end_ = 0;
  double from_ = 0, to_ = 0;
  std::priority_queue<Start> heap_;
  DistanceMarks marks_;
  const DistanceIndex& index_;
  const double* at_;  // the records' distances, side by side
};

bool between(double v, double lo, double hi) { return v > lo && v < hi; }

// Whether the distance ranges of two runs, from the first member's
// distance to the last's, interleave.
bool interleave(double g0, double g1, double h0, double h1) {
  return between(g0, h0, h1) || between(g1, h0, h1) || between(h0, g0, g1) || between(h1, g0, g1);
}

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using Point2 = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point2>;

// The runs' dimension lines by their x and the distances their members
// span, so that a run being placed meets only the lines near it whose
// distances may interleave with its own, instead of every line near it
// (side by side on one x, the runs of one mat stand at different
// distances): an R-tree of boxes one x wide over the span. A line counts
// as placed when its x is not below 0 (an x that is no number counts, as
// it is near every other). Every x is set through here; the x and the
// first and last members' distances of each run are kept side by side as
// well.
class PlacedLines {
 public:
  PlacedLines(std::vector<BarLabel>& runs, double gap)
      : runs_(runs), gap_(gap), x_(runs.size()), first_(runs.size(), NAN), last_(runs.size(), NAN),
        box_(runs.size()), held_(runs.size(), 0), tree_(bgi::quadratic<16>(), BoxOf{&box_}) {
    for (size_t g = 0; g < runs.size(); ++g) {
      x_[g] = runs[g].labelX;
      if (!runs[g].members.empty()) first_[g] = runs[g].members.front(), last_[g] = runs[g].members.back();
      add(g);
    }
  }

  double x(size_t g) const { return x_[g]; }
  // The distance of the run's last member.
  double last(size_t g) const { return last_[g]; }
  bool interleaves(size_t g, size_t h) const { return interleave(first_[g], last_[g], first_[h], last_[h]); }

  void set(size_t g, double x) {
    if (held_[g] == kInTree) tree_.remove(g);
    else if (held_[g] == kAside) aside_.erase(g);
    held_[g] = 0;
    runs_[g].labelX = x_[g] = x;
    add(g);
  }

  // The placed runs but g that may stand closer to g's line than the gap
  // with distances that may interleave with g's, in their order; every
  // placed run when the distances cannot be told.
  std::vector<size_t> near(size_t g) const {
    std::vector<size_t> out;
    const double x = x_[g];
    double lo = 0, hi = 0;
    if (!std::isfinite(x) || !std::isfinite(gap_) || gap_ < 0 || !span(g, lo, hi)) {
      for (size_t h = 0; h < x_.size(); ++h)
        if (!(x_[h] < 0)) out.push_back(h);
    } else {
      // Runs whose distances interleave share a distance: their spans meet.
      tree_.query(bgi::intersects(Box({x - 2 * gap_, lo}, {x + 2 * gap_, hi})), std::back_inserter(out));
      out.insert(out.end(), aside_.begin(), aside_.end());
      std::sort(out.begin(), out.end());
    }
    out.erase(std::remove(out.begin(), out.end(), g), out.end());
    return out;
  }

 private:
  static constexpr char kInTree = 1, kAside = 2;

  // The tree holds run numbers; a run's box is the one noted when it went
  // in (and is taken out before another is noted).
  struct BoxOf {
    const std::vector<Box>* boxes;
    using result_type = const Box&;
    result_type operator()(size_t g) const { return (*boxes)[g]; }
  };

  // The distances a run's members span: between its first and its last;
  // false when it has none or they are no finite numbers.
  bool span(size_t g, double& lo, double& hi) const {
    lo = std::min(first_[g], last_[g]);
    hi = std::max(first_[g], last_[g]);
    return std::isfinite(lo) && std::isfinite(hi);
  }

  // A placed line into the tree; one whose x or span is no finite number
  // aside, where every search meets it.
  void add(size_t g) {
    const double x = x_[g];
    if (x < 0) return;
    double lo = 0, hi = 0;
    if (std::isfinite(x) && span(g, lo, hi)) {
      box_[g] = Box({x, lo}, {x, hi});
      tree_.insert(g);
      held_[g] = kInTree;
    } else {
      aside_.insert(g);
      held_[g] = kAside;
    }
  }

  std::vector<BarLabel>& runs_;
  const double gap_;
  std::vector<double> x_, first_, last_;
  std::vector<Box> box_;
  std::vector<char> held_;  // where each run's line is held: 0 not placed, kInTree, kAside
  bgi::rtree<size_t, bgi::quadratic<16>, BoxOf> tree_;
  std::set<size_t> aside_;
};

// Moves run g (or the run in its way) until no placed run stands closer
// than the gap with interleaving distances.
void clear_of_runs(PlacedLines& placed, size_t g, double gap) {
  bool again = true;
  while (again) {
    again = false;
    for (size_t h : placed.near(g)) {
      if (std::fabs(placed.x(g) - placed.x(h)) >= gap || !placed.interleaves(g, h)) continue;
      if (placed.last(g) > placed.last(h)) {
        placed.set(h, placed.x(h) + gap);
      } else {
        placed.set(g, placed.x(g) + gap);
        again = true;
        break;
      }
    }
  }
}

// Sorts the records (length, position, distance, start x): their numbers
// are sorted, then the records put in that order. The same comparisons of
// the same records as sorting the records, with numbers moved instead of
// records and no buffer of half the records.
void sort_records(std::vector<BarLabel>& l) {
  std::vector<size_t> order(l.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&l](size_t x, size_t y) {
    const BarLabel &a = l[x], &b = l[y];
    if (!same(a.length, b.length)) return a.length < b.length;
    if (a.position != b.position) return a.position < b.position;
    if (!same(a.distance, b.distance)) return a.distance < b.distance;
    return a.xStart < b.xStart;
  });
  // Record k takes the one at order[k], along each cycle of the order.
  for (size_t k = 0; k < order.size(); ++k) {
    if (order[k] == k) continue;
    BarLabel first = std::move(l[k]);
    size_t j = k;
    while (order[j] != k) {
      const size_t from = order[j];
      l[j] = std::move(l[from]);
      order[j] = j;
      j = from;
    }
    l[j] = std::move(first);
    order[j] = j;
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
  sort_records(l);
  const DistanceIndex index(l);
  RunCounter counter(l, index);
  RunChoice choice(l, counter, index);
  // Where the records of each one's position end (found once, not once a run).
  std::vector<size_t> blockEnd(l.size());
  for (size_t k = l.size(); k-- > 0;)
    blockEnd[k] = k + 1 < l.size() && l[k + 1].position == l[k].position ? blockEnd[k + 1] : k + 1;
  std::vector<BarLabel> runs;
  runs.reserve(l.size());  // at most one run a record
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
  PlacedLines placed(runs, gap);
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
        clear_of_runs(placed, g, gap);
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
