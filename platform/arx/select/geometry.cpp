// Entity shapes in world coordinates and the XY tests on them (see
// geometry.h). The readers follow the DXF groups of each type as the
// drawing database keeps them.
#include "geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "arx/aced_graphics.h"

namespace arv::sel {
namespace {

const double kTwoPi = 2 * M_PI;

P item_point(const db::Item& it) { return {it.v[0], it.v[1], it.v[2]}; }

P point_of(const db::Record* r, int code, P dflt = {}) {
  const db::Item* it = r->find(code);
  return it ? item_point(*it) : dflt;
}

double real_of(const db::Record* r, int code, double dflt) {
  const db::Item* it = r->find(code);
  return it ? it->v[0] : dflt;
}

int int_of(const db::Record* r, int code, int dflt) { return static_cast<int>(r->number(code, dflt)); }

Xform ocs_of(const db::Record* r) {
  const db::Item* n = r->find(210);
  if (!n) return Xform{};
  return ocs_xform(n->v);
}

double norm2pi(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

// Adds an arc given in the entity's own system, exactly while the
// transformation keeps circles circular in the XY plane, else as segments.
void add_arc(Geo& g, const Xform& x, P c, double r, double a0, double a1, bool full) {
  if (r <= 0) return;
  const double(*m)[4] = x.m;
  double sx = std::hypot(m[0][0], m[1][0]), sy = std::hypot(m[0][1], m[1][1]);
  double det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
  bool planar = std::fabs(m[2][0]) < 1e-12 && std::fabs(m[2][1]) < 1e-12 && std::fabs(m[0][2]) < 1e-12 &&
                std::fabs(m[1][2]) < 1e-12;
  bool similar = planar && std::fabs(sx - sy) <= 1e-9 * std::max(1.0, sx) && std::fabs(std::fabs(det) - sx * sy) <= 1e-9 * std::max(1.0, sx * sy);
  if (!full) {
    a0 = norm2pi(a0);
    a1 = norm2pi(a1);
    if (a1 <= a0) a1 += kTwoPi;
  } else {
    a0 = 0;
    a1 = kTwoPi;
  }
  if (similar) {
    Arc a;
    a.c = x.apply(c);
    a.r = r * sx;
    a.full = full;
    double rot = std::atan2(m[1][0], m[0][0]);
    if (det > 0) {
      a.a0 = a0 + rot;
      a.a1 = a1 + rot;
    } else {  // a mirror turns the arc around
      a.a0 = rot - a1;
      a.a1 = rot - a0;
    }
    if (full) { a.a0 = 0; a.a1 = kTwoPi; }
    double s = norm2pi(a.a0);
    a.a1 = s + (a.a1 - a.a0);
    a.a0 = s;
    g.arcs.push_back(a);
    return;
  }
  int n = std::max(8, static_cast<int>(std::ceil((a1 - a0) / (M_PI / 36))));
  P prev;
  for (int i = 0; i <= n; ++i) {
    double t = a0 + (a1 - a0) * i / n;
    P q = x.apply({c.x + r * std::cos(t), c.y + r * std::sin(t), c.z});
    if (i) g.segs.push_back({prev, q});
    prev = q;
  }
}

// A polyline segment from p to q with a bulge, in the entity's own system.
void add_bulge(Geo& g, const Xform& x, P p, P q, double bulge) {
  if (std::fabs(bulge) < 1e-12) {
    g.segs.push_back({x.apply(p), x.apply(q)});
    return;
  }
  double dx = q.x - p.x, dy = q.y - p.y, chord = std::hypot(dx, dy);
  if (chord < 1e-15) return;
  // The centre lies on the chord's left normal, (1 - b^2) / 2b half-chords
  // off its middle: left for a small positive bulge, right for a large one.
  double off = (1 - bulge * bulge) / (2 * bulge) * chord / 2;
  double nx = -dy / chord, ny = dx / chord;
  P c{(p.x + q.x) / 2 + nx * off, (p.y + q.y) / 2 + ny * off, p.z};
  double r = std::hypot(p.x - c.x, p.y - c.y);
  double sa = std::atan2(p.y - c.y, p.x - c.x), ea = std::atan2(q.y - c.y, q.x - c.x);
  if (bulge > 0) add_arc(g, x, c, r, sa, ea, false);
  else add_arc(g, x, c, r, ea, sa, false);
}

void add_area(Geo& g, const Xform& x, const P (&q)[4]) {
  std::array<P, 4> a;
  for (int i = 0; i < 4; ++i) a[i] = x.apply(q[i]);
  g.areas.push_back(a);
}

// A text's box in its own system: origin, direction and size.
void add_text_box(Geo& g, const Xform& x, P ins, double angle, double w, double h) {
  double c = std::cos(angle), s = std::sin(angle);
  P q[4] = {ins,
            {ins.x + w * c, ins.y + w * s, ins.z},
            {ins.x + w * c - h * s, ins.y + w * s + h * c, ins.z},
            {ins.x - h * s, ins.y + h * c, ins.z}};
  add_area(g, x, q);
}

void build_text(const db::Record* e, const Xform& x, Geo& g, int textCode, int vertCode) {
  if (e->type != L"TEXT" && (int_of(e, 70, 0) & 1)) return;  // an invisible attribute
  std::wstring text = e->text(textCode);
  double h = real_of(e, 40, 0);
  double wf = real_of(e, 41, 1.0);
  if (wf <= 0) wf = 1;
  double angle = real_of(e, 50, 0) * M_PI / 180;
  double w = arv::text_width(text.c_str(), h, wf);
  int hj = int_of(e, 72, 0), vj = int_of(e, vertCode, 0);
  P ins = point_of(e, 10);
  P al = e->find(11) ? point_of(e, 11) : ins;
  Xform ox = ocs_of(e).then(x);
  if (hj == 3 || hj == 5) {  // aligned and fit: the text spans 10 to 11
    double len = std::hypot(al.x - ins.x, al.y - ins.y);
    angle = std::atan2(al.y - ins.y, al.x - ins.x);
    if (hj == 3 && w > 0) h = h * len / w;
    add_text_box(g, ox, ins, angle, len, h);
    g.inserts.push_back(x.apply(ocs_of(e).apply(ins)));
    return;
  }
  double dx = 0, dy = 0;
  if (hj != 0 || vj != 0) {
    if (hj == 4) { dx = -w / 2; dy = -h / 2; }
    else {
      dx = hj == 1 ? -w / 2 : hj == 2 ? -w : 0;
      dy = vj == 2 ? -h / 2 : vj == 3 ? -h : 0;
    }
    ins = al;
  }
  double c = std::cos(angle), s = std::sin(angle);
  P ll{ins.x + dx * c - dy * s, ins.y + dx * s + dy * c, ins.z};
  add_text_box(g, ox, ll, angle, w, h);
  g.inserts.push_back(ox.apply(ins));
}

void build_mtext(const db::Record* e, const Xform& x, Geo& g) {
  std::wstring text;
  for (const auto& it : e->items)
    if (it.code == 3) text += it.s;
  text += e->text(1);
  double h = real_of(e, 40, 1.0);
  std::vector<std::wstring> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\\' && i + 1 < text.size() && (text[i + 1] == L'P' || text[i + 1] == L'p')) {
      lines.emplace_back();
      ++i;
    } else {
      lines.back() += text[i];
    }
  }
  double w = real_of(e, 41, 0);
  for (const auto& l : lines) w = std::max(w, arv::text_width(l.c_str(), h, 1.0));
  double tall = h + (lines.size() - 1) * h * 5.0 / 3.0;
  int att = int_of(e, 71, 1);
  if (att < 1 || att > 9) att = 1;
  double dx = -w * ((att - 1) % 3) / 2.0;
  double dy = -tall + tall * ((att - 1) / 3) / 2.0;  // 1-3 top, 4-6 middle, 7-9 bottom
  P ins = point_of(e, 10);
  double angle = real_of(e, 50, 0) * M_PI / 180;
  if (const db::Item* d = e->find(11)) angle = std::atan2(d->v[1], d->v[0]);
  double c = std::cos(angle), s = std::sin(angle);
  // MTEXT keeps its points in world coordinates; its plane is along 210.
  P ll{ins.x + dx * c - dy * s, ins.y + dx * s + dy * c, ins.z};
  add_text_box(g, x, ll, angle, w, tall);
  g.inserts.push_back(x.apply(ins));
}

void build_lwpolyline(const db::Record* e, const Xform& x, Geo& g) {
  std::vector<P> pts;
  std::vector<double> bulges;
  double elev = real_of(e, 38, 0);
  for (const auto& it : e->items) {
    if (it.code == 10) {
      pts.push_back({it.v[0], it.v[1], elev});
      bulges.push_back(0);
    } else if (it.code == 42 && !bulges.empty()) {
      bulges.back() = it.v[0];
    }
  }
  Xform ox = ocs_of(e).then(x);
  bool closed = int_of(e, 70, 0) & 1;
  for (size_t i = 0; i + 1 < pts.size(); ++i) add_bulge(g, ox, pts[i], pts[i + 1], bulges[i]);
  if (closed && pts.size() > 2) add_bulge(g, ox, pts.back(), pts.front(), bulges.back());
  if (pts.size() == 1) g.segs.push_back({ox.apply(pts[0]), ox.apply(pts[0])});
}

void build_polyline(const db::Record* e, const Xform& x, Geo& g) {
  int flags = int_of(e, 70, 0);
  bool world = flags & (8 | 16 | 64);  // 3D polylines and meshes are in world coordinates
  double elev = point_of(e, 10).z;
  std::vector<P> pts;
  std::vector<double> bulges;
  for (const db::Record* v : e->subs) {
    if (v->type != L"VERTEX" || v->erased) continue;
    int vf = int_of(v, 70, 0);
    if (vf & 16) continue;                  // spline frame control point
    if ((flags & 64) && (vf & 128) && !(vf & 64)) continue;  // polyface face record
    P p = point_of(v, 10);
    if (!world) p.z = elev;
    pts.push_back(p);
    bulges.push_back(real_of(v, 42, 0));
  }
  Xform ox = world ? x : ocs_of(e).then(x);
  for (size_t i = 0; i + 1 < pts.size(); ++i) add_bulge(g, ox, pts[i], pts[i + 1], bulges[i]);
  if ((flags & 1) && pts.size() > 2) add_bulge(g, ox, pts.back(), pts.front(), bulges.back());
}

void build_block_contents(db::Database& db, const std::wstring& name, const Xform& x, Geo& g, int depth) {
  db::Block* b = db::block_of(db, name);
  if (!b || b->layout) return;
  for (db::Record* c = b->own.first; c; c = c->next)
    if (!c->erased && c->live()) build_geometry(db, c, x, g, depth + 1);
}

void points_fallback(const db::Record* e, const Xform& x, Geo& g) {
  std::vector<P> pts;
  for (const auto& it : e->items)
    if (it.code >= 10 && it.code <= 18 && db::is_entity_type(e->type)) pts.push_back(x.apply(item_point(it)));
  for (size_t i = 0; i + 1 < pts.size(); ++i) g.segs.push_back({pts[i], pts[i + 1]});
  if (pts.size() == 1) g.segs.push_back({pts[0], pts[0]});
}

}  // namespace

P Xform::apply(const P& p) const {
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

Xform insert_xform(db::Database& db, db::Record* ins, int col, int row) {
  P base;
  if (db::Block* b = db::block_of(db, ins->text(2)); b && b->begin) base = point_of(b->begin, 10);
  double sx = real_of(ins, 41, 1), sy = real_of(ins, 42, 1), sz = real_of(ins, 43, 1);
  double rot = real_of(ins, 50, 0) * M_PI / 180;
  P at = point_of(ins, 10);
  double ox = col * real_of(ins, 44, 0), oy = row * real_of(ins, 45, 0);
  double c = std::cos(rot), s = std::sin(rot);
  Xform x;
  // p -> R * (S * (p - base) + (ox, oy)) + at
  x.m[0][0] = c * sx; x.m[0][1] = -s * sy; x.m[0][2] = 0;
  x.m[1][0] = s * sx; x.m[1][1] = c * sy; x.m[1][2] = 0;
  x.m[2][0] = 0; x.m[2][1] = 0; x.m[2][2] = sz;
  double tx = -sx * base.x + ox, ty = -sy * base.y + oy, tz = -sz * base.z;
  x.m[0][3] = c * tx - s * ty + at.x;
  x.m[1][3] = s * tx + c * ty + at.y;
  x.m[2][3] = tz + at.z;
  return x.then(ocs_of(ins));
}

void build_geometry(db::Database& db, db::Record* e, const Xform& x, Geo& g, int depth) {
  if (!e || depth > 16) return;
  const std::wstring& t = e->type;
  Xform ox = ocs_of(e).then(x);
  if (t == L"LINE") {
    g.segs.push_back({x.apply(point_of(e, 10)), x.apply(point_of(e, 11))});
  } else if (t == L"POINT") {
    P p = x.apply(point_of(e, 10));
    g.nodes.push_back(p);
  } else if (t == L"CIRCLE") {
    add_arc(g, ox, point_of(e, 10), real_of(e, 40, 0), 0, kTwoPi, true);
  } else if (t == L"ARC") {
    add_arc(g, ox, point_of(e, 10), real_of(e, 40, 0), real_of(e, 50, 0) * M_PI / 180, real_of(e, 51, 0) * M_PI / 180,
            false);
  } else if (t == L"ELLIPSE") {
    P c = point_of(e, 10), maj = point_of(e, 11);
    double ratio = real_of(e, 40, 1), t0 = real_of(e, 41, 0), t1 = real_of(e, 42, kTwoPi);
    double n[3] = {0, 0, 1};
    if (const db::Item* it = e->find(210)) { n[0] = it->v[0]; n[1] = it->v[1]; n[2] = it->v[2]; }
    P mi{ratio * (n[1] * maj.z - n[2] * maj.y), ratio * (n[2] * maj.x - n[0] * maj.z), ratio * (n[0] * maj.y - n[1] * maj.x)};
    if (t1 <= t0) t1 += kTwoPi;
    int steps = std::max(8, static_cast<int>(std::ceil((t1 - t0) / (M_PI / 36))));
    P prev;
    for (int i = 0; i <= steps; ++i) {
      double a = t0 + (t1 - t0) * i / steps;
      P q = x.apply({c.x + std::cos(a) * maj.x + std::sin(a) * mi.x, c.y + std::cos(a) * maj.y + std::sin(a) * mi.y,
                     c.z + std::cos(a) * maj.z + std::sin(a) * mi.z});
      if (i) g.segs.push_back({prev, q});
      prev = q;
    }
  } else if (t == L"LWPOLYLINE") {
    build_lwpolyline(e, x, g);
  } else if (t == L"POLYLINE") {
    build_polyline(e, x, g);
  } else if (t == L"TEXT") {
    build_text(e, x, g, 1, 73);
  } else if (t == L"ATTRIB") {
    build_text(e, x, g, 1, 74);
  } else if (t == L"ATTDEF") {
    build_text(e, x, g, 2, 74);
  } else if (t == L"MTEXT") {
    build_mtext(e, x, g);
  } else if (t == L"SOLID" || t == L"TRACE" || t == L"3DFACE") {
    const Xform& sx = t == L"3DFACE" ? x : ox;
    P q[4] = {point_of(e, 10), point_of(e, 11), point_of(e, 13, point_of(e, 12)), point_of(e, 12)};
    if (t == L"3DFACE") {  // a face runs 1-2-3-4
      q[2] = point_of(e, 12);
      q[3] = point_of(e, 13, q[2]);
      for (int i = 0; i < 4; ++i) g.segs.push_back({sx.apply(q[i]), sx.apply(q[(i + 1) % 4])});
    } else {  // a solid's corners 3 and 4 are crossed over
      add_area(g, sx, q);
    }
  } else if (t == L"INSERT") {
    int cols = std::max(1, int_of(e, 70, 1)), rows = std::max(1, int_of(e, 71, 1));
    std::wstring name = e->text(2);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) build_block_contents(db, name, insert_xform(db, e, c, r).then(x), g, depth);
    g.inserts.push_back(ox.apply(point_of(e, 10)));
    for (db::Record* a : e->subs)
      if (a->type == L"ATTRIB" && !a->erased) build_text(a, x, g, 1, 74);
  } else if (t == L"DIMENSION") {
    build_block_contents(db, e->text(2), x, g, depth);
  } else if (t == L"SPLINE") {
    std::vector<P> pts;
    for (const auto& it : e->items)
      if (it.code == 11) pts.push_back(x.apply(item_point(it)));
    if (pts.empty())
      for (const auto& it : e->items)
        if (it.code == 10) pts.push_back(x.apply(item_point(it)));
    for (size_t i = 0; i + 1 < pts.size(); ++i) g.segs.push_back({pts[i], pts[i + 1]});
  } else if (t == L"VIEWPORT" || t == L"XLINE" || t == L"RAY" || t == L"SEQEND") {
    // No extent of their own in the drawing.
  } else {
    points_fallback(e, x, g);
  }
}

bool angle_on_arc(const Arc& a, double ang) {
  if (a.full) return true;
  double t = norm2pi(ang - a.a0);
  return t <= (a.a1 - a.a0) + 1e-12;
}

void tessellate(const Arc& a, std::vector<Seg>& out) {
  int n = std::max(4, static_cast<int>(std::ceil((a.a1 - a.a0) / (M_PI / 36))));
  P prev;
  for (int i = 0; i <= n; ++i) {
    double t = a.a0 + (a.a1 - a.a0) * i / n;
    P q{a.c.x + a.r * std::cos(t), a.c.y + a.r * std::sin(t), a.c.z};
    if (i) out.push_back({prev, q});
    prev = q;
  }
}

std::vector<Seg> outline(const Geo& g) {
  std::vector<Seg> s = g.segs;
  for (const auto& a : g.arcs) tessellate(a, s);
  for (const auto& q : g.areas)
    for (int i = 0; i < 4; ++i) s.push_back({q[i], q[(i + 1) % 4]});
  for (const auto& n : g.nodes) s.push_back({n, n});
  return s;
}

bool geo_extents(const Geo& g, double lo[3], double hi[3]) {
  bool any = false;
  auto grow = [&](const P& p) {
    double v[3] = {p.x, p.y, p.z};
    for (int i = 0; i < 3; ++i) {
      if (!any || v[i] < lo[i]) lo[i] = v[i];
      if (!any || v[i] > hi[i]) hi[i] = v[i];
    }
  };
  auto add = [&](const P& p) { grow(p); any = true; };
  for (const auto& s : g.segs) { add(s.a); add(s.b); }
  for (const auto& n : g.nodes) add(n);
  for (const auto& q : g.areas)
    for (const auto& p : q) add(p);
  for (const auto& a : g.arcs) {
    add({a.c.x + a.r * std::cos(a.a0), a.c.y + a.r * std::sin(a.a0), a.c.z});
    add({a.c.x + a.r * std::cos(a.a1), a.c.y + a.r * std::sin(a.a1), a.c.z});
    for (int k = 0; k < 8; ++k) {  // the quadrant points the arc passes
      double q = k * M_PI / 2;
      if (q >= a.a0 && q <= a.a1) add({a.c.x + a.r * std::cos(q), a.c.y + a.r * std::sin(q), a.c.z});
    }
  }
  return any;
}

double seg_distance(const Seg& s, const P& p, P* nearest) {
  double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  double l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  P q{s.a.x + t * dx, s.a.y + t * dy, s.a.z + t * (s.b.z - s.a.z)};
  if (nearest) *nearest = q;
  return std::hypot(p.x - q.x, p.y - q.y);
}

namespace {

bool point_in_polygon(const P& p, const std::vector<P>& poly) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const P &a = poly[i], &b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

std::vector<P> rect_polygon(const P& lo, const P& hi) { return {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}}; }

bool in_rect(const P& p, const P& lo, const P& hi) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }

bool seg_crosses_edges(const Seg& s, const std::vector<P>& poly, bool closed) {
  size_t n = poly.size();
  for (size_t i = 0; i + (closed ? 0 : 1) < n; ++i)
    if (seg_intersect(s.a, s.b, poly[i], poly[(i + 1) % n], nullptr)) return true;
  return false;
}

}  // namespace

bool seg_intersect(const P& a, const P& b, const P& c, const P& d, P* at) {
  double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
  double den = rx * sy - ry * sx;
  double qx = c.x - a.x, qy = c.y - a.y;
  if (std::fabs(den) < 1e-14) {
    // Parallel: they touch when collinear and overlapping.
    if (std::fabs(qx * ry - qy * rx) > 1e-9 * std::max(1.0, std::hypot(rx, ry))) return false;
    double l2 = rx * rx + ry * ry;
    if (l2 == 0) return std::hypot(qx, qy) < 1e-9;
    double t0 = (qx * rx + qy * ry) / l2, t1 = ((d.x - a.x) * rx + (d.y - a.y) * ry) / l2;
    if (std::max(t0, t1) < 0 || std::min(t0, t1) > 1) return false;
    if (at) *at = c;
    return true;
  }
  double t = (qx * sy - qy * sx) / den, u = (qx * ry - qy * rx) / den;
  const double eps = 1e-12;
  if (t < -eps || t > 1 + eps || u < -eps || u > 1 + eps) return false;
  if (at) *at = {a.x + t * rx, a.y + t * ry, a.z + t * (b.z - a.z)};
  return true;
}

double geo_distance(const Geo& g, const P& p) {
  double best = std::numeric_limits<double>::max();
  for (const auto& s : g.segs) best = std::min(best, seg_distance(s, p));
  for (const auto& n : g.nodes) best = std::min(best, std::hypot(p.x - n.x, p.y - n.y));
  for (const auto& a : g.arcs) {
    double ang = std::atan2(p.y - a.c.y, p.x - a.c.x);
    if (angle_on_arc(a, ang)) {
      best = std::min(best, std::fabs(std::hypot(p.x - a.c.x, p.y - a.c.y) - a.r));
    } else {
      best = std::min(best, std::hypot(p.x - a.c.x - a.r * std::cos(a.a0), p.y - a.c.y - a.r * std::sin(a.a0)));
      best = std::min(best, std::hypot(p.x - a.c.x - a.r * std::cos(a.a1), p.y - a.c.y - a.r * std::sin(a.a1)));
    }
  }
  for (const auto& q : g.areas) {
    std::vector<P> poly(q.begin(), q.end());
    if (point_in_polygon(p, poly)) return 0;
    for (int i = 0; i < 4; ++i) best = std::min(best, seg_distance({q[i], q[(i + 1) % 4]}, p));
  }
  return best;
}

bool geo_inside_rect(const Geo& g, const P& lo, const P& hi) {
  double a[3], b[3];
  if (!geo_extents(g, a, b)) return false;
  return a[0] >= lo.x && a[1] >= lo.y && b[0] <= hi.x && b[1] <= hi.y;
}

bool geo_crosses_rect(const Geo& g, const P& lo, const P& hi) {
  double a[3], b[3];
  if (!geo_extents(g, a, b)) return false;
  if (a[0] > hi.x || a[1] > hi.y || b[0] < lo.x || b[1] < lo.y) return false;  // apart
  if (a[0] >= lo.x && a[1] >= lo.y && b[0] <= hi.x && b[1] <= hi.y) return true;  // inside
  std::vector<P> rect = rect_polygon(lo, hi);
  for (const auto& s : outline(g)) {
    if (in_rect(s.a, lo, hi) || in_rect(s.b, lo, hi)) return true;
    if (seg_crosses_edges(s, rect, true)) return true;
  }
  // A filled area (text) may hold the whole window.
  for (const auto& q : g.areas) {
    std::vector<P> poly(q.begin(), q.end());
    if (point_in_polygon(lo, poly)) return true;
  }
  return false;
}

bool geo_inside_polygon(const Geo& g, const std::vector<P>& poly) {
  if (poly.size() < 3 || g.empty()) return false;
  for (const auto& s : outline(g)) {
    if (!point_in_polygon(s.a, poly) || !point_in_polygon(s.b, poly)) return false;
    if (seg_crosses_edges(s, poly, true)) return false;
  }
  return true;
}

bool geo_crosses_polygon(const Geo& g, const std::vector<P>& poly) {
  if (poly.size() < 3 || g.empty()) return false;
  for (const auto& s : outline(g)) {
    if (point_in_polygon(s.a, poly) || point_in_polygon(s.b, poly)) return true;
    if (seg_crosses_edges(s, poly, true)) return true;
  }
  for (const auto& q : g.areas) {
    std::vector<P> area(q.begin(), q.end());
    if (point_in_polygon(poly[0], area)) return true;
  }
  return false;
}

bool geo_crosses_fence(const Geo& g, const std::vector<P>& fence) {
  if (fence.size() < 2) return false;
  for (const auto& s : outline(g))
    if (seg_crosses_edges(s, fence, false)) return true;
  return false;
}

}  // namespace arv::sel
