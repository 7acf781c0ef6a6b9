// Entity shapes in world coordinates and the XY tests on them (see
// geometry.h). The readers follow the groups of each type as the drawing
// database keeps them (angles in radians); curves come from the curve
// model.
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
  // Only TEXT ignores group 70; for ATTRIB and ATTDEF bit 1 of that group hides the entity, so it
  // gets no shape at all.
  if (e->type != L"TEXT" && (int_of(e, 70, 0) & 1)) return;  // an invisible attribute
  std::wstring text = e->text(textCode);
  double h = real_of(e, 40, 0);
  double wf = real_of(e, 41, 1.0);
  // A missing width factor reads as 1, and a zero or negative one is also treated as 1, so the
  // measured width never collapses or turns negative.
  if (wf <= 0) wf = 1;
  double angle = real_of(e, 50, 0);
  double w = arv::text_width(text.c_str(), h, wf);
  int hj = int_of(e, 72, 0), vj = int_of(e, vertCode, 0);
  P ins = point_of(e, 10);
  P al = e->find(11) ? point_of(e, 11) : ins;
  Xform ox = ocs_of(e).then(x);
  if (hj == 3 || hj == 5) {  // aligned and fit: the text spans 10 to 11
    double len = std::hypot(al.x - ins.x, al.y - ins.y);
    angle = std::atan2(al.y - ins.y, al.x - ins.x);
    // Aligned text keeps its proportions by scaling the height to the span, e.g. h 2, measured
    // width 10 and span 5 give h 1; fit text keeps its height and only stretches.
    if (hj == 3 && w > 0) h = h * len / w;
    add_text_box(g, ox, ins, angle, len, h);
    g.inserts.push_back(x.apply(ocs_of(e).apply(ins)));
    return;
  }
  double dx = 0, dy = 0;
  // Any justification other than left-baseline places the text from the alignment point 11 and
  // shifts the box back by part of its size; with none, point 10 is the box corner.
  if (hj != 0 || vj != 0) {
    if (hj == 4) { dx = -w / 2; dy = -h / 2; }
    else {
      // Horizontal 1 centres and 2 right-aligns; vertical 2 is middle and 3 top, while 0
      // (baseline) and 1 (bottom) leave dy at 0, e.g. hj 1 with vj 3 gives dx -w/2 and dy -h.
      dx = hj == 1 ? -w / 2 : hj == 2 ? -w : 0;
      dy = vj == 2 ? -h / 2 : vj == 3 ? -h : 0;
    }
    ins = al;
  }
  double c = std::cos(angle), s = std::sin(angle);
  // The offset is rotated by the text angle before it is added, so the lower-left corner follows
  // rotated text.
  P ll{ins.x + dx * c - dy * s, ins.y + dx * s + dy * c, ins.z};
  add_text_box(g, ox, ll, angle, w, h);
  g.inserts.push_back(ox.apply(ins));
}

void build_mtext(const db::Record* e, const Xform& x, Geo& g) {
  std::wstring text;
  // The text arrives in chunks under group 3 followed by the rest under group 1; they are joined
  // in that order before lines are split.
  for (const auto& it : e->items)
    if (it.code == 3) it.append_text(text);
  text += e->text(1);
  double h = real_of(e, 40, 1.0);
  std::vector<std::wstring> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    // Both \P and \p start a new line; the backslash and the letter are dropped and no other
    // formatting code is interpreted.
    if (text[i] == L'\\' && i + 1 < text.size() && (text[i + 1] == L'P' || text[i + 1] == L'p')) {
      lines.emplace_back();
      ++i;
    } else {
      lines.back() += text[i];
    }
  }
  double w = real_of(e, 41, 0);
  // The box is at least the reference width from group 41 and grows to the widest line, measured
  // with width factor 1.
  for (const auto& l : lines) w = std::max(w, arv::text_width(l.c_str(), h, 1.0));
  // Lines after the first add 5/3 of the height each, e.g. three lines at h 2 give 2 + 2·2·5/3 ≈
  // 8.67.
  double tall = h + (lines.size() - 1) * h * 5.0 / 3.0;
  int att = int_of(e, 71, 1);
  if (att < 1 || att > 9) att = 1;
  // Attachment column (att-1)%3 gives 0, -w/2 or -w, and row (att-1)/3 gives -tall, -tall/2 or 0,
  // e.g. attachment 5 gives (-w/2, -tall/2); values outside 1-9 fall back to top-left.
  double dx = -w * ((att - 1) % 3) / 2.0;
  double dy = -tall + tall * ((att - 1) / 3) / 2.0;  // 1-3 top, 4-6 middle, 7-9 bottom
  P ins = point_of(e, 10);
  double angle = real_of(e, 50, 0);
  // A direction vector in group 11 takes precedence over the rotation angle in group 50.
  if (const db::Item* d = e->find(11)) angle = std::atan2(d->v[1], d->v[0]);
  double c = std::cos(angle), s = std::sin(angle);
  // MTEXT keeps its points in world coordinates; its plane is along 210.
  P ll{ins.x + dx * c - dy * s, ins.y + dx * s + dy * c, ins.z};
  add_text_box(g, x, ll, angle, w, tall);
  g.inserts.push_back(x.apply(ins));
}

void build_block_contents(db::Database& db, const std::wstring& name, const Xform& x, Geo& g, int depth) {
  db::Block* b = db::block_of(db, name);
  // A missing block or a layout block adds nothing.
  if (!b || b->layout) return;
  // Members are erased, dead or not drawn in inserts are skipped, and depth grows by one per
  // nesting level so build_geometry can stop runaway nesting.
  for (db::Record* c = b->own.first; c; c = c->next)
    if (!c->erased && c->live() && drawn_in_insert(c)) build_geometry(db, c, x, g, depth + 1);
}

void points_fallback(const db::Record* e, const Xform& x, Geo& g) {
  std::vector<P> pts;
  for (const auto& it : e->items)
    if (it.code >= 10 && it.code <= 18 && db::is_entity_type(e->type)) pts.push_back(x.apply(item_point(it)));
  for (size_t i = 0; i + 1 < pts.size(); ++i) g.pieces.push_back(curve::line_piece(pts[i], pts[i + 1]));
  // A lone point becomes a piece of no length so the entity still has extents and can be picked.
  if (pts.size() == 1) g.pieces.push_back(curve::line_piece(pts[0], pts[0]));
}

}  // namespace

bool drawn_in_insert(const db::Record* e) {
  // Bit 1 of group 70 is invisible and bit 2 constant, so flags 2 are drawn, while 0, 1 and 3 are
  // not.
  return e->type != L"ATTDEF" || (int_of(e, 70, 0) & 3) == 2;
}

Xform insert_xform(db::Database& db, db::Record* ins, int col, int row) {
  P base;
  // The block's base point comes from group 10 of its begin record; without one it is the origin.
  if (db::Block* b = db::block_of(db, ins->text(2)); b && b->begin) base = point_of(b->begin, 10);
  double sx = real_of(ins, 41, 1), sy = real_of(ins, 42, 1), sz = real_of(ins, 43, 1);
  double rot = real_of(ins, 50, 0);
  P at = point_of(ins, 10);
  // MINSERT cells are offset by index times spacing, e.g. column 2 at spacing 5 gives 10, applied
  // after scaling and before rotation.
  double ox = col * real_of(ins, 44, 0), oy = row * real_of(ins, 45, 0);
  double c = std::cos(rot), s = std::sin(rot);
  Xform x;
  // p -> R * (S * (p - base) + (ox, oy)) + at
  x.m[0][0] = c * sx; x.m[0][1] = -s * sy; x.m[0][2] = 0;
  x.m[1][0] = s * sx; x.m[1][1] = c * sy; x.m[1][2] = 0;
  x.m[2][0] = 0; x.m[2][1] = 0; x.m[2][2] = sz;
  // The translation carries the base-point shift and the cell offset through the same rotation as
  // the linear part, then adds the insertion point.
  double tx = -sx * base.x + ox, ty = -sy * base.y + oy, tz = -sz * base.z;
  x.m[0][3] = c * tx - s * ty + at.x;
  x.m[1][3] = s * tx + c * ty + at.y;
  x.m[2][3] = tz + at.z;
  // The result maps block coordinates into the insert's object coordinate system and then into
  // world coordinates.
  return x.then(ocs_of(ins));
}

void build_geometry(db::Database& db, db::Record* e, const Xform& x, Geo& g, int depth) {
  // The depth limit ends recursion through blocks that insert themselves directly or indirectly.
  if (!e || depth > 16) return;
  const std::wstring& t = e->type;
  // Entities whose points are kept in their object coordinate system use ox; those kept in world
  // coordinates use x.
  Xform ox = ocs_of(e).then(x);
  curve::Curve cv;
  if (curve::curve_of(e, x, cv)) {
    g.pieces.insert(g.pieces.end(), cv.pieces.begin(), cv.pieces.end());
  } else if (curve::is_curve_type(e) || t == L"POLYLINE") {
    // A curve of nothing (a zero radius, a polyline without vertices).
  } else if (t == L"POINT") {
    P p = x.apply(point_of(e, 10));
    g.nodes.push_back(p);
  } else if (t == L"ELLIPSE") {
    P c = point_of(e, 10), maj = point_of(e, 11);
    double ratio = real_of(e, 40, 1), t0 = real_of(e, 41, 0), t1 = real_of(e, 42, kTwoPi);
    double n[3] = {0, 0, 1};
    if (const db::Item* it = e->find(210)) { n[0] = it->v[0]; n[1] = it->v[1]; n[2] = it->v[2]; }
    // The minor axis is the normal crossed with the major axis, scaled by the ratio.
    P mi{ratio * (n[1] * maj.z - n[2] * maj.y), ratio * (n[2] * maj.x - n[0] * maj.z), ratio * (n[0] * maj.y - n[1] * maj.x)};
    // An end parameter not after the start wraps once, so the defaults 0 to 2π give a full
    // ellipse.
    if (t1 <= t0) t1 += kTwoPi;
    // Segments cover at most 5 degrees each and there are at least 8, e.g. a full ellipse gets 72.
    int steps = std::max(8, static_cast<int>(std::ceil((t1 - t0) / (M_PI / 36))));
    P prev;
    for (int i = 0; i <= steps; ++i) {
      double a = t0 + (t1 - t0) * i / steps;
      P q = x.apply({c.x + std::cos(a) * maj.x + std::sin(a) * mi.x, c.y + std::cos(a) * maj.y + std::sin(a) * mi.y,
                     c.z + std::cos(a) * maj.z + std::sin(a) * mi.z});
      if (i) g.pieces.push_back(curve::line_piece(prev, q));
      prev = q;
    }
  } else if (t == L"TEXT") {
    build_text(e, x, g, 1, 73);
  } else if (t == L"ATTRIB") {
    build_text(e, x, g, 1, 74);
  } else if (t == L"ATTDEF") {
    build_text(e, x, g, depth > 0 ? 1 : 2, 74);  // in an insert a constant one shows its value, else its tag
  } else if (t == L"MTEXT") {
    build_mtext(e, x, g);
  } else if (t == L"SOLID" || t == L"TRACE" || t == L"3DFACE") {
    const Xform& sx = t == L"3DFACE" ? x : ox;
    // A solid stores its corners as 1-2-4-3, so 13 and 12 are swapped to run around the
    // quadrilateral; with 13 missing both last corners are 12 and it is a triangle.
    P q[4] = {point_of(e, 10), point_of(e, 11), point_of(e, 13, point_of(e, 12)), point_of(e, 12)};
    if (t == L"3DFACE") {  // a face runs 1-2-3-4
      q[2] = point_of(e, 12);
      // A face without a fourth corner repeats the third, closing as a triangle.
      q[3] = point_of(e, 13, q[2]);
      for (int i = 0; i < 4; ++i) g.pieces.push_back(curve::line_piece(sx.apply(q[i]), sx.apply(q[(i + 1) % 4])));
    } else {  // a solid's corners 3 and 4 are crossed over
      add_area(g, sx, q);
    }
  } else if (t == L"INSERT") {
    // The column and row counts are at least 1, so a plain INSERT draws one cell.
    int cols = std::max(1, int_of(e, 70, 1)), rows = std::max(1, int_of(e, 71, 1));
    std::wstring name = e->text(2);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) build_block_contents(db, name, insert_xform(db, e, c, r).then(x), g, depth);
    g.inserts.push_back(ox.apply(point_of(e, 10)));
    for (db::Record* a : e->subs)
      if (a->type == L"ATTRIB" && !a->erased) build_text(a, x, g, 1, 74);
  } else if (t == L"DIMENSION") {
    // A dimension's shape is its block drawn with no insert transform.
    build_block_contents(db, e->text(2), x, g, depth);
  } else if (t == L"SPLINE") {
    std::vector<P> pts;
    for (const auto& it : e->items)
      if (it.code == 11) pts.push_back(x.apply(item_point(it)));
    if (pts.empty())
      for (const auto& it : e->items)
        if (it.code == 10) pts.push_back(x.apply(item_point(it)));
    for (size_t i = 0; i + 1 < pts.size(); ++i) g.pieces.push_back(curve::line_piece(pts[i], pts[i + 1]));
  } else if (t == L"VIEWPORT" || t == L"XLINE" || t == L"RAY" || t == L"SEQEND") {
    // No extent of their own in the drawing.
  } else {
    points_fallback(e, x, g);
  }
}

std::vector<Piece> outline(const Geo& g) {
  std::vector<Piece> s = g.pieces;
  for (const auto& q : g.areas)
    for (int i = 0; i < 4; ++i) s.push_back(curve::line_piece(q[i], q[(i + 1) % 4]));
  for (const auto& n : g.nodes) s.push_back(curve::line_piece(n, n));
  return s;
}

bool geo_extents(const Geo& g, double lo[3], double hi[3]) {
  bool any = false;
  for (const Piece& p : outline(g)) curve::grow_extents(p, lo, hi, any);
  return any;
}

namespace {

bool point_in_polygon(const P& p, const std::vector<P>& poly) {
  bool in = false;
  // Even-odd ray casting: j trails i and starts at the last vertex, so the closing edge is also
  // tested.
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const P &a = poly[i], &b = poly[j];
    // The crossing test only divides when the edge spans p.y, so b.y never equals a.y there.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

std::vector<P> rect_polygon(const P& lo, const P& hi) { return {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}}; }

bool in_rect(const P& p, const P& lo, const P& hi) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }

// True when the piece meets an edge of the polygon (or of the open fence).
bool crosses_edges(const Piece& s, const std::vector<P>& poly, bool closed) {
  size_t n = poly.size();
  std::vector<P> at;
  // A closed polygon of n corners has n edges; an open fence has n-1.
  for (size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
    curve::intersect(s, curve::line_piece(poly[i], poly[(i + 1) % n]), at);
    if (!at.empty()) return true;
  }
  return false;
}

}  // namespace

double geo_distance(const Geo& g, const P& p) {
  double best = std::numeric_limits<double>::max();
  for (const Piece& s : g.pieces) {
    P q;
    s.nearest(p, &q);
    best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
  }
  for (const auto& n : g.nodes) best = std::min(best, std::hypot(p.x - n.x, p.y - n.y));
  for (const auto& q : g.areas) {
    std::vector<P> poly(q.begin(), q.end());
    // A point inside an area is at distance 0 at once, whatever the other parts are.
    if (point_in_polygon(p, poly)) return 0;
    for (int i = 0; i < 4; ++i) {
      P n;
      curve::line_piece(q[i], q[(i + 1) % 4]).nearest(p, &n);
      best = std::min(best, std::hypot(p.x - n.x, p.y - n.y));
    }
  }
  return best;
}

bool geo_inside_rect(const Geo& g, const P& lo, const P& hi) {
  double a[3], b[3];
  if (!geo_extents(g, a, b)) return false;
  // Containment is inclusive: extents touching the window's border still count as inside.
  return a[0] >= lo.x && a[1] >= lo.y && b[0] <= hi.x && b[1] <= hi.y;
}

bool geo_crosses_rect(const Geo& g, const P& lo, const P& hi) {
  double a[3], b[3];
  if (!geo_extents(g, a, b)) return false;
  // Disjoint extents reject the shape early, and extents wholly within the window accept it,
  // before any piece is tested.
  if (a[0] > hi.x || a[1] > hi.y || b[0] < lo.x || b[1] < lo.y) return false;  // apart
  if (a[0] >= lo.x && a[1] >= lo.y && b[0] <= hi.x && b[1] <= hi.y) return true;  // inside
  std::vector<P> rect = rect_polygon(lo, hi);
  for (const Piece& s : outline(g)) {
    if (in_rect(s.a, lo, hi) || in_rect(s.b, lo, hi)) return true;
    if (crosses_edges(s, rect, true)) return true;
  }
  // A filled area (text) may hold the whole window.
  for (const auto& q : g.areas) {
    std::vector<P> poly(q.begin(), q.end());
    // A window lying wholly inside a text box has no piece ends in it and crosses no edge, so one
    // corner of the window is tested against each area.
    if (point_in_polygon(lo, poly)) return true;
  }
  return false;
}

bool geo_inside_polygon(const Geo& g, const std::vector<P>& poly) {
  if (poly.size() < 3 || g.empty()) return false;
  // A connected piece with both ends inside that meets no edge lies inside.
  for (const Piece& s : outline(g)) {
    if (!point_in_polygon(s.a, poly) || !point_in_polygon(s.b, poly)) return false;
    // With a concave polygon a piece can leave and re-enter with both ends inside, hence the edge
    // test.
    if (crosses_edges(s, poly, true)) return false;
  }
  return true;
}

bool geo_crosses_polygon(const Geo& g, const std::vector<P>& poly) {
  if (poly.size() < 3 || g.empty()) return false;
  for (const Piece& s : outline(g)) {
    if (point_in_polygon(s.a, poly) || point_in_polygon(s.b, poly)) return true;
    if (crosses_edges(s, poly, true)) return true;
  }
  for (const auto& q : g.areas) {
    std::vector<P> area(q.begin(), q.end());
    // A polygon wholly inside an area meets no edge, so its first corner is tested against each
    // area.
    if (point_in_polygon(poly[0], area)) return true;
  }
  return false;
}

bool geo_crosses_fence(const Geo& g, const std::vector<P>& fence) {
  if (fence.size() < 2) return false;
  // A fence only takes shapes that meet one of its segments; a shape wholly inside the fence's
  // bend is not taken.
  for (const Piece& s : outline(g))
    if (crosses_edges(s, fence, false)) return true;
  return false;
}

}  // namespace arv::sel
