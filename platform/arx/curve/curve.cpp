// Pieces and curves of the curve model (see curve.h): lengths, points and
// directions along them, nearest points, intersections and extents, and
// the transformations that place them in the world.
#include "curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace arv::curve {
namespace {

const double kTwoPi = 2 * M_PI;

// An angle brought into [0, 2pi).
double norm2pi(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

double dist_xy(const Pt& a, const Pt& b) { return std::hypot(a.x - b.x, a.y - b.y); }

Pt on_circle(const Pt& c, double r, double t) { return {c.x + r * std::cos(t), c.y + r * std::sin(t), c.z}; }

// The arc's offset along its sweep to direction t: in [0, |sweep|] when
// on the arc (ends within a small tolerance count).
double arc_offset(const Piece& p, double t) {
  double off = p.sweep >= 0 ? norm2pi(t - p.a0) : norm2pi(p.a0 - t);
  if (off > kTwoPi - 1e-12) off = 0;  // just before the start counts as the start
  return off;
}

// Adds q to out unless a point within kSamePoint is there already.
void add_unique(std::vector<Pt>& out, size_t from, const Pt& q) {
  for (size_t i = from; i < out.size(); ++i)
    if (dist_xy(out[i], q) < kSamePoint) return;
  out.push_back(q);
}

// Segment against segment.
void seg_seg(const Piece& p, const Piece& q, std::vector<Pt>& out, size_t from) {
  double rx = p.b.x - p.a.x, ry = p.b.y - p.a.y, sx = q.b.x - q.a.x, sy = q.b.y - q.a.y;
  double den = rx * sy - ry * sx;
  double qx = q.a.x - p.a.x, qy = q.a.y - p.a.y;
  double lr = std::hypot(rx, ry), ls = std::hypot(sx, sy);
  if (lr < 1e-15 || ls < 1e-15) {  // a point piece meets what passes through it
    const Piece& pt = lr < 1e-15 ? p : q;
    const Piece& other = lr < 1e-15 ? q : p;
    Pt n;
    other.nearest(pt.a, &n);
    if (dist_xy(n, pt.a) < kSamePoint) add_unique(out, from, pt.a);
    return;
  }
  if (std::fabs(den) <= 1e-12 * lr * ls) {
    // Parallel: collinear ones share the ends of their common part.
    if (std::fabs(qx * ry - qy * rx) / lr > kSamePoint) return;
    double l2 = lr * lr;
    double t0 = (qx * rx + qy * ry) / l2, t1 = ((q.b.x - p.a.x) * rx + (q.b.y - p.a.y) * ry) / l2;
    double lo = std::max(0.0, std::min(t0, t1)), hi = std::min(1.0, std::max(t0, t1));
    double tol = kSamePoint / lr;
    if (lo > hi + tol) return;
    for (double t : {lo, hi}) {
      t = std::clamp(t, 0.0, 1.0);
      add_unique(out, from, {p.a.x + t * rx, p.a.y + t * ry, p.a.z + t * (p.b.z - p.a.z)});
    }
    return;
  }
  double t = (qx * sy - qy * sx) / den, u = (qx * ry - qy * rx) / den;
  double et = kSamePoint / lr, eu = kSamePoint / ls;
  if (t < -et || t > 1 + et || u < -eu || u > 1 + eu) return;
  t = std::clamp(t, 0.0, 1.0);
  add_unique(out, from, {p.a.x + t * rx, p.a.y + t * ry, p.a.z + t * (p.b.z - p.a.z)});
}

// Segment against arc.
void seg_arc(const Piece& s, const Piece& a, std::vector<Pt>& out, size_t from) {
  double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  double fx = s.a.x - a.c.x, fy = s.a.y - a.c.y;
  double A = dx * dx + dy * dy;
  if (A < 1e-30) {
    if (std::fabs(dist_xy(s.a, a.c) - a.r) < kSamePoint && a.spans(std::atan2(fy, fx))) add_unique(out, from, s.a);
    return;
  }
  double len = std::sqrt(A);
  // The foot of the centre on the line, and the half chord either side.
  double tm = -(fx * dx + fy * dy) / A;
  double d = std::fabs(fx * dy - fy * dx) / len;  // centre to line
  if (d > a.r + kSamePoint) return;
  double h = d < a.r ? std::sqrt(a.r * a.r - d * d) / len : 0;
  double et = kSamePoint / len;
  for (double t : {tm - h, tm + h}) {
    if (t < -et || t > 1 + et) continue;
    t = std::clamp(t, 0.0, 1.0);
    Pt q{s.a.x + t * dx, s.a.y + t * dy, s.a.z + t * (s.b.z - s.a.z)};
    if (a.spans(std::atan2(q.y - a.c.y, q.x - a.c.x))) add_unique(out, from, q);
    if (h == 0) break;
  }
}

// Arc against arc.
void arc_arc(const Piece& a, const Piece& b, std::vector<Pt>& out, size_t from) {
  double d = dist_xy(a.c, b.c);
  if (d < 1e-12) return;  // concentric: no single crossing
  if (d > a.r + b.r + kSamePoint || d < std::fabs(a.r - b.r) - kSamePoint) return;
  double l = (a.r * a.r - b.r * b.r + d * d) / (2 * d);
  double h2 = a.r * a.r - l * l;
  double h = h2 > 0 ? std::sqrt(h2) : 0;
  double ux = (b.c.x - a.c.x) / d, uy = (b.c.y - a.c.y) / d;
  Pt m{a.c.x + ux * l, a.c.y + uy * l, a.c.z};
  for (double sgn : {1.0, -1.0}) {
    Pt q{m.x - uy * h * sgn, m.y + ux * h * sgn, m.z};
    if (a.spans(std::atan2(q.y - a.c.y, q.x - a.c.x)) && b.spans(std::atan2(q.y - b.c.y, q.x - b.c.x)))
      add_unique(out, from, q);
    if (h == 0) break;
  }
}

}  // namespace

// --- transformations ---

Pt Xform::apply(const Pt& p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Xform Xform::then(const Xform& o) const {
  Xform r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      double v = 0;
      for (int k = 0; k < 3; ++k) v += o.m[i][k] * m[k][j];
      if (j == 3) v += o.m[i][3];
      r.m[i][j] = v;
    }
  }
  return r;
}

bool Xform::identity() const {
  static const Xform id;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j)
      if (m[i][j] != id.m[i][j]) return false;
  return true;
}

Xform ocs_xform(const double n[3]) {
  Xform x;
  double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (len < 1e-12) return x;
  double z[3] = {n[0] / len, n[1] / len, n[2] / len};
  if (std::fabs(z[0]) < 1e-12 && std::fabs(z[1]) < 1e-12 && z[2] > 0) return x;
  double ax[3];
  if (std::fabs(z[0]) < 1.0 / 64 && std::fabs(z[1]) < 1.0 / 64) {  // Wy x N
    ax[0] = z[2]; ax[1] = 0; ax[2] = -z[0];
  } else {  // Wz x N
    ax[0] = -z[1]; ax[1] = z[0]; ax[2] = 0;
  }
  double al = std::sqrt(ax[0] * ax[0] + ax[1] * ax[1] + ax[2] * ax[2]);
  for (double& v : ax) v /= al;
  double ay[3] = {z[1] * ax[2] - z[2] * ax[1], z[2] * ax[0] - z[0] * ax[2], z[0] * ax[1] - z[1] * ax[0]};
  for (int i = 0; i < 3; ++i) {
    x.m[i][0] = ax[i];
    x.m[i][1] = ay[i];
    x.m[i][2] = z[i];
    x.m[i][3] = 0;
  }
  return x;
}

// --- pieces ---

bool Piece::full() const { return arc && std::fabs(sweep) >= kTwoPi - 1e-12; }

double Piece::length() const { return arc ? r * std::fabs(sweep) : dist_xy(a, b); }

Pt Piece::at(double s) const {
  double len = length();
  if (len <= 0) return a;
  s = std::clamp(s, 0.0, len);
  if (!arc) {
    double t = s / len;
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
  }
  return on_circle(c, r, a0 + (sweep >= 0 ? 1 : -1) * s / r);
}

Pt Piece::tangent(double s) const {
  if (!arc) {
    double len = length();
    return len > 0 ? Pt{(b.x - a.x) / len, (b.y - a.y) / len, 0} : Pt{1, 0, 0};
  }
  double t = a0 + (sweep >= 0 ? 1 : -1) * std::clamp(s, 0.0, length()) / r;
  double sg = sweep >= 0 ? 1 : -1;
  return {-std::sin(t) * sg, std::cos(t) * sg, 0};
}

bool Piece::spans(double t) const {
  if (!arc || full()) return true;
  double off = arc_offset(*this, t);
  // The ends count within kSamePoint along the circle.
  double tol = r > 0 ? kSamePoint / r : 0;
  return off <= std::fabs(sweep) + tol || off >= kTwoPi - tol;
}

double Piece::nearest(const Pt& p, Pt* q) const {
  if (!arc) {
    double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
    if (q) *q = {a.x + t * dx, a.y + t * dy, a.z + t * (b.z - a.z)};
    return t * std::sqrt(l2);
  }
  double s;
  if (dist_xy(p, c) < 1e-15) {
    s = 0;  // the centre: every point is as near; take the start
  } else {
    double off = arc_offset(*this, std::atan2(p.y - c.y, p.x - c.x));
    double span = std::fabs(sweep);
    if (off <= span) {
      s = off * r;
    } else {  // beyond the ends: the nearer end
      s = dist_xy(p, a) <= dist_xy(p, b) ? 0 : span * r;
    }
  }
  if (q) *q = at(s);
  return s;
}

Piece line_piece(const Pt& a, const Pt& b) {
  Piece p;
  p.a = a;
  p.b = b;
  return p;
}

Piece arc_piece(const Pt& c, double r, double a0, double a1, bool full) {
  Piece p;
  p.arc = true;
  p.c = c;
  p.r = r;
  if (full) {
    p.a0 = 0;
    p.sweep = kTwoPi;
  } else {
    p.a0 = norm2pi(a0);
    p.sweep = norm2pi(a1 - a0);
    if (p.sweep < 1e-15) p.sweep = kTwoPi;  // equal angles: the whole circle
  }
  p.a = on_circle(c, r, p.a0);
  p.b = on_circle(c, r, p.a0 + p.sweep);
  return p;
}

Piece bulge_piece(const Pt& p, const Pt& q, double b) {
  double dx = q.x - p.x, dy = q.y - p.y, chord = std::hypot(dx, dy);
  if (std::fabs(b) < 1e-12 || chord < 1e-15) return line_piece(p, q);
  // The centre lies on the chord's left normal, (1 - b^2) / 2b half-chords
  // off its middle: left for a small positive bulge, right for a large one.
  double off = (1 - b * b) / (2 * b) * chord / 2;
  double nx = -dy / chord, ny = dx / chord;
  Piece out;
  out.arc = true;
  out.c = {(p.x + q.x) / 2 + nx * off, (p.y + q.y) / 2 + ny * off, p.z};
  out.r = std::hypot(p.x - out.c.x, p.y - out.c.y);
  out.a0 = norm2pi(std::atan2(p.y - out.c.y, p.x - out.c.x));
  out.sweep = 4 * std::atan(b);
  out.a = p;
  out.b = q;
  return out;
}

void transform_piece(const Piece& p, const Xform& x, std::vector<Piece>& out) {
  if (!p.arc) {
    out.push_back(line_piece(x.apply(p.a), x.apply(p.b)));
    return;
  }
  if (p.r <= 0) return;
  const double(*m)[4] = x.m;
  double sx = std::hypot(m[0][0], m[1][0]), sy = std::hypot(m[0][1], m[1][1]);
  double det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
  bool planar = std::fabs(m[2][0]) < 1e-12 && std::fabs(m[2][1]) < 1e-12 && std::fabs(m[0][2]) < 1e-12 &&
                std::fabs(m[1][2]) < 1e-12;
  bool similar = planar && std::fabs(sx - sy) <= 1e-9 * std::max(1.0, sx) &&
                 std::fabs(std::fabs(det) - sx * sy) <= 1e-9 * std::max(1.0, sx * sy);
  if (similar) {
    Piece q = p;
    q.c = x.apply(p.c);
    q.r = p.r * sx;
    double rot = std::atan2(m[1][0], m[0][0]);
    if (det > 0) {
      q.a0 = norm2pi(p.a0 + rot);
    } else {  // a mirror runs the arc the other way round
      q.a0 = norm2pi(rot - p.a0);
      q.sweep = -p.sweep;
    }
    q.a = x.apply(p.a);
    q.b = x.apply(p.b);
    if (p.full()) {  // a circle keeps running counter-clockwise from angle 0
      q.a0 = 0;
      q.sweep = kTwoPi;
      q.a = q.b = on_circle(q.c, q.r, 0);
    }
    out.push_back(q);
    return;
  }
  // An arc seen at a slant is an ellipse: straight pieces of 5 degrees.
  int n = std::max(8, static_cast<int>(std::ceil(std::fabs(p.sweep) / (M_PI / 36))));
  Pt prev = x.apply(p.a);
  for (int i = 1; i <= n; ++i) {
    Pt q = x.apply(on_circle(p.c, p.r, p.a0 + p.sweep * i / n));
    out.push_back(line_piece(prev, q));
    prev = q;
  }
}

void intersect(const Piece& p, const Piece& q, std::vector<Pt>& out) {
  size_t from = out.size();
  if (!p.arc && !q.arc) seg_seg(p, q, out, from);
  else if (!p.arc) seg_arc(p, q, out, from);
  else if (!q.arc) seg_arc(q, p, out, from);
  else arc_arc(p, q, out, from);
}

void grow_extents(const Piece& p, double lo[3], double hi[3], bool& any) {
  auto add = [&](const Pt& q) {
    double v[3] = {q.x, q.y, q.z};
    for (int i = 0; i < 3; ++i) {
      if (!any || v[i] < lo[i]) lo[i] = v[i];
      if (!any || v[i] > hi[i]) hi[i] = v[i];
    }
    any = true;
  };
  add(p.a);
  add(p.b);
  if (p.arc)
    for (int k = 0; k < 4; ++k)
      if (p.spans(k * M_PI / 2)) add(on_circle(p.c, p.r, k * M_PI / 2));
}

// --- curves ---

double Curve::length() const {
  double s = 0;
  for (const Piece& p : pieces) s += p.length();
  return s;
}

namespace {

// The piece holding distance s along the curve and the distance left
// within it; null for an empty curve.
const Piece* piece_at(const Curve& c, double& s) {
  if (c.pieces.empty()) return nullptr;
  if (s < 0) s = 0;
  for (const Piece& p : c.pieces) {
    double l = p.length();
    if (s <= l) return &p;
    s -= l;
  }
  s = c.pieces.back().length();
  return &c.pieces.back();
}

}  // namespace

bool Curve::point_at(double s, Pt& out) const {
  const Piece* p = piece_at(*this, s);
  if (!p) return false;
  out = p->at(s);
  return true;
}

bool Curve::tangent_at(double s, Pt& out) const {
  const Piece* p = piece_at(*this, s);
  if (!p) return false;
  out = p->tangent(s);
  return true;
}

double Curve::nearest(const Pt& p, Pt* q) const {
  double best = std::numeric_limits<double>::max(), at = -1, run = 0;
  for (const Piece& piece : pieces) {
    Pt n;
    double s = piece.nearest(p, &n);
    double d = dist_xy(n, p);
    if (d < best - 1e-12) {
      best = d;
      at = run + s;
      if (q) *q = n;
    }
    run += piece.length();
  }
  return at;
}

bool Curve::extents(double lo[3], double hi[3]) const {
  bool any = false;
  for (const Piece& p : pieces) grow_extents(p, lo, hi, any);
  return any;
}

std::vector<Pt> intersections(const Curve& a, const Curve& b) {
  std::vector<Pt> out;
  for (const Piece& p : a.pieces) {
    std::vector<Pt> here;
    for (const Piece& q : b.pieces) intersect(p, q, here);
    // Along p: by the distance from its start.
    std::sort(here.begin(), here.end(), [&](const Pt& u, const Pt& v) { return p.nearest(u) < p.nearest(v); });
    for (const Pt& q : here) add_unique(out, 0, q);
  }
  return out;
}

}  // namespace arv::curve
