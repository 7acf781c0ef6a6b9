// Splitting, offsets, areas and loops of the curve model (see curve.h):
// what BREAK, TRIM, OFFSET, AREA and HATCH do to the geometry, apart from
// the entities that carry it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "curve.h"

namespace arv::curve {
namespace {

const double kTwoPi = 2 * M_PI;

double dist_xy(const Pt& a, const Pt& b) { return std::hypot(a.x - b.x, a.y - b.y); }

Pt on_circle(const Pt& c, double r, double t) { return {c.x + r * std::cos(t), c.y + r * std::sin(t), c.z}; }

// An angle difference brought into (-pi, pi].
double wrap_pi(double a) {
  a = std::fmod(a, kTwoPi);
  if (a <= -M_PI) a += kTwoPi;
  if (a > M_PI) a -= kTwoPi;
  return a;
}

// The arc p with its end moved to the direction of x (the sweep changes
// by the smaller turn, so a small overshoot or shortfall is taken).
void move_arc_end(Piece& p, const Pt& x) {
  double t_end = p.a0 + p.sweep;
  p.sweep += wrap_pi(std::atan2(x.y - p.c.y, x.x - p.c.x) - t_end);
  p.b = on_circle(p.c, p.r, p.a0 + p.sweep);
}

void move_arc_start(Piece& p, const Pt& x) {
  double t = std::atan2(x.y - p.c.y, x.x - p.c.x);
  double d = wrap_pi(t - p.a0);
  p.a0 += d;
  p.sweep -= d;
  p.a = on_circle(p.c, p.r, p.a0);
}

// Where the carriers of two pieces (the whole line, the whole circle) meet.
std::vector<Pt> carrier_hits(const Piece& p, const Piece& q) {
  auto carrier = [](const Piece& s) {
    if (s.arc) return arc_piece(s.c, s.r, 0, 0, true);
    // A segment stretched far beyond its ends stands in for its line.
    double len = dist_xy(s.a, s.b);
    if (len < 1e-15) return s;
    double k = 1e6 * std::max(1.0, len) / len;
    Pt d{(s.b.x - s.a.x) * k, (s.b.y - s.a.y) * k, 0};
    return line_piece(Pt{s.a.x - d.x, s.a.y - d.y, s.a.z}, Pt{s.b.x + d.x, s.b.y + d.y, s.b.z});
  };
  std::vector<Pt> out;
  intersect(carrier(p), carrier(q), out);
  return out;
}

// Joins the offset pieces p (ending) and q (starting) that met at the
// original vertex v: both are extended or cut to the meeting point of
// their carriers nearest their ends; when the carriers do not meet, a
// straight piece bridges the gap (appended to bridge).
void join_pieces(Piece& p, Piece& q, std::vector<Piece>& bridge) {
  if (dist_xy(p.b, q.a) < kSamePoint) return;
  std::vector<Pt> hits = carrier_hits(p, q);
  if (hits.empty()) {
    bridge.push_back(line_piece(p.b, q.a));
    return;
  }
  Pt mid{(p.b.x + q.a.x) / 2, (p.b.y + q.a.y) / 2, p.b.z};
  Pt x = *std::min_element(hits.begin(), hits.end(),
                           [&](const Pt& u, const Pt& w) { return dist_xy(u, mid) < dist_xy(w, mid); });
  x.z = p.b.z;
  if (p.arc) move_arc_end(p, x);
  else p.b = x;
  if (q.arc) move_arc_start(q, x);
  else q.a = x;
}

// The piece moved d to its left; false when an arc shrinks to nothing.
bool offset_piece(const Piece& p, double d, Piece& out) {
  if (!p.arc) {
    double len = dist_xy(p.a, p.b);
    if (len < 1e-15) return false;
    double nx = -(p.b.y - p.a.y) / len * d, ny = (p.b.x - p.a.x) / len * d;
    out = line_piece(Pt{p.a.x + nx, p.a.y + ny, p.a.z}, Pt{p.b.x + nx, p.b.y + ny, p.b.z});
    return true;
  }
  // Left of a counter-clockwise arc is its centre.
  double r = p.sweep >= 0 ? p.r - d : p.r + d;
  if (r <= kSamePoint) return false;
  out = p;
  out.r = r;
  out.a = on_circle(p.c, r, p.a0);
  out.b = on_circle(p.c, r, p.a0 + p.sweep);
  return true;
}

// Rounded end point as a hash key (cells of 4 kSamePoint; neighbours are
// looked up too, so points within kSamePoint always meet).
struct Cell {
  int64_t x, y;
  bool operator==(const Cell& o) const { return x == o.x && y == o.y; }
};
struct CellHash {
  size_t operator()(const Cell& c) const { return std::hash<int64_t>()(c.x * 1000003 + c.y); }
};
Cell cell_of(const Pt& p) {
  return {static_cast<int64_t>(std::floor(p.x / (4 * kSamePoint))),
          static_cast<int64_t>(std::floor(p.y / (4 * kSamePoint)))};
}

// Flattened loop points for the even-odd test (arcs in steps of at most 2 degrees).
void flatten(const Curve& c, std::vector<Pt>& out) {
  for (const Piece& p : c.pieces) {
    if (!p.arc) {
      out.push_back(p.a);
      continue;
    }
    int n = std::max(2, static_cast<int>(std::ceil(std::fabs(p.sweep) / (M_PI / 90))));
    for (int i = 0; i < n; ++i) out.push_back(on_circle(p.c, p.r, p.a0 + p.sweep * i / n));
  }
  if (!c.pieces.empty() && !c.closed) out.push_back(c.pieces.back().b);
}

}  // namespace

Piece sub_piece(const Piece& p, double s0, double s1) {
  double len = p.length();
  s0 = std::clamp(s0, 0.0, len);
  s1 = std::clamp(s1, s0, len);
  if (!p.arc) return line_piece(p.at(s0), p.at(s1));
  Piece q = p;
  double sg = p.sweep >= 0 ? 1 : -1;
  q.a0 = p.a0 + sg * s0 / p.r;
  q.a0 = std::fmod(q.a0, kTwoPi);
  if (q.a0 < 0) q.a0 += kTwoPi;
  q.sweep = sg * (s1 - s0) / p.r;
  q.a = p.at(s0);
  q.b = p.at(s1);
  return q;
}

Piece reversed(const Piece& p) {
  Piece q = p;
  std::swap(q.a, q.b);
  if (p.arc) {
    q.a0 = std::fmod(p.a0 + p.sweep, kTwoPi);
    if (q.a0 < 0) q.a0 += kTwoPi;
    q.sweep = -p.sweep;
  }
  return q;
}

Curve reversed(const Curve& c) {
  Curve r;
  r.closed = c.closed;
  for (auto it = c.pieces.rbegin(); it != c.pieces.rend(); ++it) r.pieces.push_back(reversed(*it));
  return r;
}

Curve sub_curve(const Curve& c, double s0, double s1) {
  Curve out;
  double len = c.length();
  if (c.pieces.empty()) return out;
  bool wrap = c.closed && s1 <= s0;
  if (!wrap && s1 < s0) std::swap(s0, s1);
  auto take = [&](double from, double to) {
    double run = 0;
    for (const Piece& p : c.pieces) {
      double l = p.length(), lo = std::max(from, run), hi = std::min(to, run + l);
      if (hi - lo >= kSamePoint || (l < kSamePoint && lo <= hi && hi >= from && lo <= to))
        out.pieces.push_back(sub_piece(p, lo - run, hi - run));
      run += l;
    }
  };
  if (wrap) {
    take(s0, len);
    take(0, s1);
  } else {
    take(s0, s1);
  }
  if (out.pieces.empty()) {
    Pt q;
    c.point_at(s0, q);
    out.pieces.push_back(line_piece(q, q));
  }
  return out;
}

std::vector<Curve> split(const Curve& c, std::vector<double> at) {
  double len = c.length();
  std::sort(at.begin(), at.end());
  std::vector<double> cuts;
  for (double s : at) {
    s = std::clamp(s, 0.0, len);
    if (!c.closed && (s < kSamePoint || s > len - kSamePoint)) continue;
    if (!cuts.empty() && s - cuts.back() < kSamePoint) continue;
    cuts.push_back(s);
  }
  // On a closed curve the start and the end are one point.
  if (c.closed && cuts.size() > 1 && cuts.front() + len - cuts.back() < kSamePoint) cuts.pop_back();
  if (cuts.empty()) return {c};
  std::vector<Curve> out;
  if (c.closed) {
    for (size_t i = 0; i < cuts.size(); ++i) {
      double to = i + 1 < cuts.size() ? cuts[i + 1] : cuts[0];
      out.push_back(sub_curve(c, cuts[i], to));
    }
    return out;
  }
  double from = 0;
  for (double s : cuts) {
    out.push_back(sub_curve(c, from, s));
    from = s;
  }
  out.push_back(sub_curve(c, from, len));
  return out;
}

int side_of(const Curve& c, const Pt& p) {
  Pt q;
  double s = c.nearest(p, &q);
  if (s < 0 || dist_xy(p, q) < kSamePoint) return 0;
  Pt t;
  c.tangent_at(s, t);
  // At a corner the nearest point may be a vertex: look at the mean of the
  // directions either side of it.
  Pt t2;
  c.tangent_at(s + kSamePoint, t2);
  Pt t1;
  c.tangent_at(std::max(0.0, s - kSamePoint), t1);
  Pt m{t1.x + t2.x, t1.y + t2.y, 0};
  if (std::hypot(m.x, m.y) > 1e-9) t = m;
  double cr = t.x * (p.y - q.y) - t.y * (p.x - q.x);
  return cr > 0 ? 1 : cr < 0 ? -1 : 0;
}

bool offset(const Curve& c, double d, Curve& out) {
  out = Curve{};
  std::vector<Piece> moved;
  for (const Piece& p : c.pieces) {
    Piece q;
    if (offset_piece(p, d, q)) moved.push_back(q);
  }
  if (moved.empty()) return false;
  bool closed = c.closed && !(moved.size() == 1 && moved[0].full());
  for (size_t i = 0; i < moved.size(); ++i) {
    bool last = i + 1 == moved.size();
    if (last && !closed) {
      out.pieces.push_back(moved[i]);
      break;
    }
    if (moved.size() == 1) {
      out.pieces.push_back(moved[0]);
      break;
    }
    Piece& next = last ? out.pieces.front() : moved[i + 1];
    std::vector<Piece> bridge;
    join_pieces(moved[i], next, bridge);
    out.pieces.push_back(moved[i]);
    out.pieces.insert(out.pieces.end(), bridge.begin(), bridge.end());
  }
  out.closed = c.closed;
  return true;
}

double signed_area(const Curve& c) {
  double a = 0;
  for (const Piece& p : c.pieces) {
    a += (p.a.x * p.b.y - p.b.x * p.a.y) / 2;
    if (p.arc) a += p.r * p.r / 2 * (p.sweep - std::sin(p.sweep));
  }
  if (!c.pieces.empty() && !c.closed) {
    const Pt& e = c.pieces.back().b;
    const Pt& s = c.pieces.front().a;
    a += (e.x * s.y - s.x * e.y) / 2;
  }
  return a;
}

bool make_loops(const std::vector<Curve>& parts, std::vector<Curve>& loops) {
  std::vector<const Curve*> open;
  for (const Curve& c : parts) {
    if (c.pieces.empty()) continue;
    const Pt& s = c.pieces.front().a;
    const Pt& e = c.pieces.back().b;
    if (c.closed || (dist_xy(s, e) < kSamePoint && c.length() > kSamePoint)) {
      loops.push_back(c);
      loops.back().closed = true;
    } else {
      open.push_back(&c);
    }
  }
  // Ends by cell: (part index * 2 + 0 for its start, 1 for its end).
  std::unordered_map<Cell, std::vector<size_t>, CellHash> ends;
  auto end_pt = [&](size_t k) { return k % 2 ? open[k / 2]->pieces.back().b : open[k / 2]->pieces.front().a; };
  for (size_t i = 0; i < open.size(); ++i)
    for (size_t k : {2 * i, 2 * i + 1}) ends[cell_of(end_pt(k))].push_back(k);
  std::vector<bool> used(open.size(), false);
  // The unused end (other than part `self`) meeting p, or SIZE_MAX.
  auto meeting = [&](const Pt& p, size_t self) {
    Cell c0 = cell_of(p);
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy) {
        auto it = ends.find(Cell{c0.x + dx, c0.y + dy});
        if (it == ends.end()) continue;
        for (size_t k : it->second)
          if (!used[k / 2] && k / 2 != self && dist_xy(end_pt(k), p) < kSamePoint) return k;
      }
    return SIZE_MAX;
  };
  std::vector<Curve> chains;
  for (size_t i = 0; i < open.size(); ++i) {
    if (used[i]) continue;
    used[i] = true;
    std::vector<Piece> front, back = open[i]->pieces;  // front grows backwards
    auto first = [&]() { return front.empty() ? back.front().a : front.back().a; };
    bool closed = false;
    // Onwards from the end, then backwards from the start.
    for (int dir = 0; dir < 2 && !closed; ++dir) {
      while (true) {
        Pt at = dir == 0 ? back.back().b : first();
        size_t k = meeting(at, SIZE_MAX);
        if (k == SIZE_MAX) break;
        used[k / 2] = true;
        const Curve& c = *open[k / 2];
        bool at_start = k % 2 == 0;
        if (dir == 0) {
          if (at_start) back.insert(back.end(), c.pieces.begin(), c.pieces.end());
          else for (auto it = c.pieces.rbegin(); it != c.pieces.rend(); ++it) back.push_back(reversed(*it));
        } else {
          // Pieces going into the chain's start, stored reversed in order.
          if (!at_start) for (auto it = c.pieces.rbegin(); it != c.pieces.rend(); ++it) front.push_back(*it);
          else for (const Piece& p : c.pieces) front.push_back(reversed(p));
        }
        if (dist_xy(back.back().b, first()) < kSamePoint) {
          closed = true;
          break;
        }
      }
    }
    Curve ch;
    ch.pieces.assign(front.rbegin(), front.rend());
    ch.pieces.insert(ch.pieces.end(), back.begin(), back.end());
    ch.closed = closed;
    if (closed) loops.push_back(ch);
    else chains.push_back(ch);
  }
  if (chains.size() == 1) {
    Curve& c = chains[0];
    c.pieces.push_back(line_piece(c.pieces.back().b, c.pieces.front().a));
    c.closed = true;
    loops.push_back(c);
  } else if (chains.size() == 2) {
    Curve a = chains[0], b = chains[1];
    const Pt& ae = a.pieces.back().b;
    if (dist_xy(ae, b.pieces.back().b) < dist_xy(ae, b.pieces.front().a)) b = reversed(b);
    a.pieces.push_back(line_piece(ae, b.pieces.front().a));
    a.pieces.insert(a.pieces.end(), b.pieces.begin(), b.pieces.end());
    a.pieces.push_back(line_piece(b.pieces.back().b, a.pieces.front().a));
    a.closed = true;
    loops.push_back(a);
  }
  return chains.size() <= 2 && !loops.empty();
}

bool inside_even_odd(const std::vector<Curve>& loops, const Pt& p) {
  bool in = false;
  for (const Curve& c : loops) {
    std::vector<Pt> v;
    flatten(c, v);
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
      if ((v[i].y > p.y) != (v[j].y > p.y) &&
          p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
        in = !in;
    }
  }
  return in;
}

}  // namespace arv::curve
