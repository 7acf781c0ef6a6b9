// Volume, mass and centre of gravity of an element from its sections. See
// tek_element_calculate in tek_element.h.
//
// The element is one stack of horizontal slices between consecutive
// sections. The body sections (M) add material from the lowest to the
// highest (from level 0 when the lowest lies above it); voids take it away:
// O from level 0 up to its highest section, B from the body's top down to
// its lowest, S through the whole height and I only between its own
// sections. Each void kind is walked in groups: a section that no earlier
// group took starts one, and every later section whose centroid lies in
// the starter's contour joins it.
//
// A slice's volume and centroid follow the prismoidal rule on the
// equivalent rectangles of its two sections. With density layers, sections
// are first inserted at the layers' levels, so that every slice lies within
// one layer and takes that layer's density.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "foundations/element/tek_element.h"

namespace {

constexpr double kTol = 1e-6;

// A section of a block or group, and whether it was inserted at a layer level.
struct Slot {
  ElementSection s;
  bool inserted;
};
typedef std::vector<Slot> Stack;

// The running totals of the calculation.
struct Totals {
  double volume = 0, mass = 0, x = 0, y = 0;
};

struct Densities {
  const ElementMassTable* table;
  int32_t rows;    // rows in use; 0: the single density
  double single;
  std::vector<bool> used;  // rows already used for insertions in this block or group
  void fresh() { used.assign(size_t(rows), false); }
  // The density of the layer whose top is at or above the level.
  double at(double level) const {
    if (rows == 0) return single;
    for (int32_t k = 0; k < rows; ++k)
      if (table->level[k] >= level - kTol) return table->density[k];
    return table->density[rows - 1];
  }
};

ElementSection with_level(ElementSection s, double level) {
  s.level = level;
  return s;
}

// The section at level L between the lower section a and the upper b; the
// contour and kind of model.
ElementSection interpolate(const ElementSection& a, const ElementSection& b, double level,
                           const ElementSection& model) {
  const double span = b.level - a.level;
  const double f = std::fabs(span) > 0 ? (level - a.level) / span : 0;
  ElementSection s = model;
  s.x = a.x + (b.x - a.x) * f;
  s.y = a.y + (b.y - a.y) * f;
  s.level = a.level + span * f;
  s.width = a.width + (b.width - a.width) * f;
  s.height = a.height + (b.height - a.height) * f;
  s.area = s.width * s.height;
  return s;
}

// Sections at the layer levels below each section of an ascending stack.
void insert_upward(Stack& st, Densities& d) {
  d.fresh();
  for (size_t i = 0; i < st.size(); ++i) {
    for (int32_t r = 0; r < d.rows; ++r) {
      const double level = d.table->level[r];
      if (d.used[size_t(r)] || st[i].s.level - level <= kTol) continue;
      bool readBelow = false;
      for (size_t k = 0; k < i; ++k) readBelow = readBelow || !st[k].inserted;
      const ElementSection made = readBelow ? interpolate(st[i - 1].s, st[i].s, level, st[i].s)
                                            : with_level(st[i].s, level);
      st.insert(st.begin() + long(i), Slot{made, true});
      d.used[size_t(r)] = true;
      ++i;
    }
  }
}

// Sections at the layer levels above each section of a descending stack,
// below the section above it (below the top T for the highest).
void insert_downward(Stack& st, Densities& d, double top) {
  d.fresh();
  for (long i = long(st.size()) - 1; i >= 0; --i) {
    for (int32_t r = 0; r < d.rows; ++r) {
      const double level = d.table->level[r];
      const double above = i == 0 ? top : st[size_t(i - 1)].s.level;
      const ElementSection cur = st[size_t(i)].s;
      if (d.used[size_t(r)] || level - cur.level <= kTol || level >= above) continue;
      const ElementSection made =
          i == 0 ? with_level(cur, level) : interpolate(cur, st[size_t(i - 1)].s, level, cur);
      st.insert(st.begin() + i, Slot{made, true});
      d.used[size_t(r)] = true;
    }
  }
}

// Sections at the layer levels strictly between consecutive sections.
void insert_between(Stack& st, Densities& d) {
  d.fresh();
  for (size_t j = 0; j + 1 < st.size(); ++j) {
    for (int32_t r = 0; r < d.rows; ++r) {
      const double level = d.table->level[r];
      const ElementSection lower = st[j].s, upper = st[j + 1].s;
      if (d.used[size_t(r)] || level - lower.level <= kTol || level >= upper.level) continue;
      st.insert(st.begin() + long(j) + 1, Slot{interpolate(lower, upper, level, upper), true});
      d.used[size_t(r)] = true;
      break;
    }
  }
}

// Adds the slice from p to c: sign -1 takes the volume away (O, S, I);
// down walks from the top (B), whose slices are taken with the sign of their
// negative height and whose density is that of the upper end p.
void add_slice(const ElementSection& p, const ElementSection& c, double sign, bool down,
               const Densities& d, Totals& t) {
  const double h = c.level - p.level;
  const double q1 = p.width * p.height, q2 = c.width * c.height;
  const double qm = p.width * c.height + c.width * p.height;
  const double v = sign * ((p.area + c.area) / 3 + qm / 6) * h;
  const double weights = q1 / 3 + q2 / 3 + qm / 6;
  const double f = weights > 0 ? (q1 / 12 + q2 / 4 + qm / 12) / weights : 0.5;
  const double x = p.x + (c.x - p.x) * f, y = p.y + (c.y - p.y) * f;
  const double m = d.at(down ? p.level : c.level) * v;
  const double total = t.mass + m;
  // A slice that leaves no mass (no height yet, or voids that cancel the
  // body) cannot place the centre; it stays where it was.
  if (std::fabs(total) > 1e-9 * std::max({1.0, std::fabs(t.mass), std::fabs(m)})) {
    t.x = (m * x + t.mass * t.x) / total;
    t.y = (m * y + t.mass * t.y) / total;
  }
  t.mass = total;
  t.volume += v;
}

// Walks a stack from its first section, the first slice starting at start.
void walk(const Stack& st, const ElementSection& start, size_t from, double sign, bool down,
          const Densities& d, Totals& t) {
  ElementSection prev = start;
  for (size_t i = from; i < st.size(); ++i) {
    add_slice(prev, st[i].s, sign, down, d, t);
    prev = st[i].s;
  }
}

// The groups of a sorted void block: each section no group has taken starts
// one with every later section whose centroid lies in its contour.
std::vector<Stack> groups_of(const std::vector<ElementSection>& block, const ElementVertex* list,
                             const std::vector<int32_t>& starts) {
  std::vector<Stack> out;
  std::vector<bool> used(block.size(), false);
  for (size_t i = 0; i < block.size(); ++i) {
    if (used[i]) continue;
    used[i] = true;
    Stack g{{block[i], false}};
    const int32_t first = starts[size_t(block[i].contour)];
    for (size_t k = i + 1; k < block.size(); ++k) {
      if (!tek_section_contains_point(block[k].x, block[k].y, list, first)) continue;
      used[k] = true;
      g.push_back({block[k], false});
    }
    out.push_back(g);
  }
  return out;
}

Stack as_stack(const std::vector<ElementSection>& v) {
  Stack st;
  for (const ElementSection& s : v) st.push_back({s, false});
  return st;
}

}  // namespace

int32_t tek_element_calculate(const ElementVertex* list, const int32_t blockSizes[5], int32_t loaded,
                              const ElementMassTable& table, int32_t rows, double density,
                              ElementResult* out) {
  *out = ElementResult{};
  if (blockSizes[0] <= 0) return -1;
  int32_t selected = 0;
  for (int k = 0; k < 5; ++k) selected += blockSizes[k];
  if (selected != loaded) return -4;

  // One section per contour, and where each contour starts.
  std::vector<ElementSection> sections(static_cast<size_t>(loaded));
  std::vector<int32_t> starts(static_cast<size_t>(loaded));
  for (int32_t k = 0, at = 0; k < loaded; ++k) {
    starts[size_t(k)] = at;
    ElementSection& s = sections[size_t(k)];
    s.kind = list[at].tag;
    s.level = list[at + 1].tag;
    s.contour = k;
    tek_polygon_area_centroid(list, &at, &s);
  }
  std::vector<ElementSection> blocks[5];
  for (int32_t k = 0, b = 0, end = blockSizes[0]; k < loaded; ++k) {
    while (k >= end) end += blockSizes[++b];
    blocks[b].push_back(sections[size_t(k)]);
  }
  for (int b = 0; b < 5; ++b)
    if (blocks[b].size() > 1)
      qsort(blocks[b].data(), blocks[b].size(), sizeof(ElementSection),
            b == 2 ? tek_section_level_down : tek_section_level_up);

  Densities d{&table, rows, density, {}};
  Totals t;
  Stack body = as_stack(blocks[0]);
  if (rows > 0) insert_upward(body, d);
  size_t largest = 0;
  for (size_t i = 1; i < body.size(); ++i)
    if (body[i].s.area > body[largest].s.area) largest = i;
  out->largestArea = body[largest].s.area;
  const double top = body.back().s.level;
  if (body[0].s.level < kTol) walk(body, body[0].s, 1, 1, false, d, t);
  else walk(body, with_level(body[largest].s, 0), 0, 1, false, d, t);

  // Voids open at the bottom (O) and through the element (S): from level 0.
  for (int b : {1, 3}) {
    for (Stack& g : groups_of(blocks[b], list, starts)) {
      if (b == 3) g.push_back({with_level(g.back().s, top), false});
      if (rows > 0) insert_upward(g, d);
      if (g[0].s.level > kTol) walk(g, with_level(g[0].s, 0), 0, -1, false, d, t);
      else walk(g, g[0].s, 1, -1, false, d, t);
    }
  }
  // Voids open at the top (B): from the body's top down.
  for (Stack& g : groups_of(blocks[2], list, starts)) {
    if (rows > 0) insert_downward(g, d, top);
    if (std::fabs(g[0].s.level - top) > kTol) walk(g, with_level(g[0].s, top), 0, 1, true, d, t);
    else walk(g, g[0].s, 1, 1, true, d, t);
  }
  // Internal voids (I): only between their own sections.
  for (Stack& g : groups_of(blocks[4], list, starts)) {
    if (rows > 0) insert_between(g, d);
    walk(g, g[0].s, 1, -1, false, d, t);
  }

  out->volume = t.volume;
  out->mass = t.mass;
  out->x = t.x;
  out->y = t.y;
  return t.mass > kTol ? 0 : -5;
}
