// TRIM in the form programs use it: cutting edges, then picks of the parts
// to remove (a pick that meets no edge is reported and skipped), Fence (a
// line whose crossings are the picks), eRase, and Enter to end.
//
// Lines, arcs, circles and polylines (light, and heavy 2D ones) are
// trimmed (texts, inserts,
// hatches and dimensions never); lines, arcs, circles and polylines (light
// and old-style, with their arc segments) cut. The part of the
// picked object between the two crossings that enclose the pick point goes
// (from an end to its nearest crossing when the pick lies beyond the last
// one); a circle keeps the rest as an arc. Work is done in the XY plane.
#include "cmd_curve.h"

#include "../curve/curve.h"
#include "../db/dbmodel.h"
#include "arx/dbads.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>

namespace arv::cmd {

// A copy of an entity's list as a new entity of `type` (its name, handle,
// owner, reactors, subclass markers and the codes in `drop` left out).
void clone_list(const resbuf* l, const wchar_t* type, std::initializer_list<int> drop, List& out) {
  out.add(0, type);
  bool reactors = false;
  for (const resbuf* r = l; r; r = r->rbnext) {
    int c = r->restype;
    if (c == 102) {
      reactors = r->resval.rstring && r->resval.rstring[0] == L'{';
      continue;
    }
    if (c == -3) {  // extended data follows
      out.link(acutNewRb(-3));
      continue;
    }
    if (reactors || c == 0 || c == -1 || c == 5 || c == 330 || c == 360 || c == 100) continue;
    if (std::find(drop.begin(), drop.end(), c) != drop.end()) continue;
    switch (acdbValueKind(c)) {
      case kArvString: out.add(c, r->resval.rstring ? std::wstring(r->resval.rstring) : std::wstring()); break;
      case kArvReal: out.add(c, r->resval.rreal); break;
      case kArvPoint: out.add(c, P3{r->resval.rpoint[0], r->resval.rpoint[1], r->resval.rpoint[2]}); break;
      case kArvShort: out.add(c, static_cast<int>(r->resval.rint)); break;
      case kArvLong: out.add(c, static_cast<int>(r->resval.rlong)); break;
      default: break;
    }
  }
}

void set_point(resbuf* l, int code, const P3& p) {
  resbuf* g = rb_find(l, code);
  if (!g) return;
  g->resval.rpoint[0] = p.x, g->resval.rpoint[1] = p.y, g->resval.rpoint[2] = p.z;
}
void set_real(resbuf* l, int code, double v) {
  if (resbuf* g = rb_find(l, code)) g->resval.rreal = v;
}

namespace {

constexpr double kTwoPi = 2 * M_PI;
constexpr double kEps = 1e-9;

// An angle brought into [0, 2pi).
double norm(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

P3 pt(const db::Record* r, int code) {
  const db::Item* i = r->find(code);
  return i ? P3{i->v[0], i->v[1], i->v[2]} : P3{};
}
double real(const db::Record* r, int code) {
  const db::Item* i = r->find(code);
  return i ? i->v[0] : 0.0;
}

// A piece of a cutting edge: a segment or an arc of the curve model.
using Piece = curve::Piece;

// The pieces of a cutting edge; none for types that do not cut.
std::vector<Piece> pieces_of(const db::Record* r) {
  curve::Curve c;
  curve::curve_of(r, curve::Xform{}, c);
  return c.pieces;
}

curve::Pt cp(const P3& p) { return curve::Pt{p.x, p.y, 0}; }

// Where the segment a-b meets the edges, appended to out (XY).
void line_hits(const P3& a, const P3& b, const Piece& e, std::vector<P3>& out) {
  std::vector<curve::Pt> at;
  curve::intersect(curve::line_piece(cp(a), cp(b)), e, at);
  for (const curve::Pt& q : at) out.push_back(P3{q.x, q.y, 0});
}

// Where the whole circle (c, r) meets the edge, appended to out (XY).
void circle_hits(const P3& c, double r, const Piece& e, std::vector<P3>& out) {
  std::vector<curve::Pt> at;
  curve::intersect(curve::arc_piece(cp(c), r, 0, 0, true), e, at);
  for (const curve::Pt& q : at) out.push_back(P3{q.x, q.y, 0});
}

// Where the removed part lies: between the crossings lo and hi around the
// pick parameter u on [0, len]; false when nothing crosses.
bool bounds(std::vector<double> ts, double u, double len, double& lo, double& hi) {
  ts.erase(std::remove_if(ts.begin(), ts.end(), [&](double t) { return t <= kEps || t >= len - kEps; }),
           ts.end());
  if (ts.empty()) return false;
  lo = 0, hi = len;
  for (double t : ts) {
    if (t <= u) lo = std::max(lo, t);
    else hi = std::min(hi, t);
  }
  return true;
}

// Trims a line at the pick; false when no edge crosses it.
bool trim_line(const Ent& t, db::Record* r, const std::vector<Piece>& edges, const P3& pick) {
  P3 a0 = pt(r, 10), a1 = pt(r, 11);
  std::vector<P3> hits;
  for (const Piece& e : edges) line_hits(a0, a1, e, hits);
  double dx = a1.x - a0.x, dy = a1.y - a0.y, l2 = dx * dx + dy * dy;
  std::vector<double> ts;
  for (const P3& p : hits) ts.push_back(l2 > 0 ? ((p.x - a0.x) * dx + (p.y - a0.y) * dy) / l2 : 0);
  double tp = l2 > 0 ? ((pick.x - a0.x) * dx + (pick.y - a0.y) * dy) / l2 : 0;
  double lo, hi;
  if (!bounds(ts, tp, 1.0, lo, hi)) return false;
  if (lo <= 0 && hi >= 1) return true;
  auto at = [&](double tt) { return P3{a0.x + tt * dx, a0.y + tt * dy, a0.z + tt * (a1.z - a0.z)}; };
  Held held(ent_get(t, true));  // freed however the trim ends; XData goes to a new piece too
  resbuf* l = held.l;
  if (!l) return true;
  if (lo <= 0 || hi >= 1) {
    set_point(l, 10, lo <= 0 ? at(hi) : a0);
    set_point(l, 11, lo <= 0 ? a1 : at(lo));
    acdbEntMod(l);
  } else {
    // The middle goes: the line keeps its start part, a copy the end part.
    set_point(l, 11, at(lo));
    acdbEntMod(l);
    List m;
    clone_list(l, L"LINE", {}, m);
    set_point(m.head, 10, at(hi));
    set_point(m.head, 11, a1);
    ent_make(m.head);
  }
  return true;
}

// Trims an arc or circle at the pick; false when no edge crosses it.
bool trim_curve(const Ent& t, db::Record* r, const std::vector<Piece>& edges, const P3& pick) {
  bool circle = r->type == L"CIRCLE";
  P3 c = pt(r, 10);
  double rad = real(r, 40);
  double a0 = circle ? 0.0 : norm(real(r, 50));
  double span = circle ? kTwoPi : norm(real(r, 51) - a0);
  if (span < kEps) span = kTwoPi;
  std::vector<P3> hits;
  for (const Piece& e : edges) circle_hits(c, rad, e, hits);
  // Crossings as angles counted from the pick (circle) or the arc's start.
  double base = circle ? angle_of(c, pick) : a0;
  std::vector<double> ts;
  for (const P3& p : hits) {
    double off = norm(angle_of(c, p) - base);
    if (circle || off <= span + kEps) ts.push_back(off);
  }
  Held held;
  resbuf*& l = held.l;
  if (circle) {
    // Counted from the pick, the nearest crossing on either side bounds the
    // removed part; one crossing alone cannot cut a closed curve.
    std::vector<double> inner;
    for (double t : ts)
      if (t > kEps && t < kTwoPi - kEps) inner.push_back(t);
    if (ts.empty()) return false;
    if (inner.size() < 2) return true;
    double hi = *std::min_element(inner.begin(), inner.end());
    double lo = *std::max_element(inner.begin(), inner.end());
    if (hi >= lo - kEps) return true;
    l = ent_get(t, true);
    if (!l) return true;
    List arc;
    clone_list(l, L"ARC", {50, 51}, arc);
    resbuf* xd = detach_xdata(arc);
    arc.add(50, norm(base + hi)).add(51, norm(base + lo));
    if (xd) arc.link(xd);
    ent_make(arc.head);
    acdbEntDel(t.n);
    return true;
  }
  double u = norm(angle_of(c, pick) - a0);
  if (u > span) u = (u - span < kTwoPi - u) ? span : 0;  // beyond an end: that end
  double lo, hi;
  if (!bounds(ts, u, span, lo, hi)) return false;
  if (lo <= 0 && hi >= span) return true;
  l = ent_get(t, true);
  if (!l) return true;
  double end = a0 + span;
  if (lo <= 0 || hi >= span) {
    set_real(l, 50, norm(lo <= 0 ? a0 + hi : a0));
    set_real(l, 51, norm(lo <= 0 ? end : a0 + lo));
    acdbEntMod(l);
  } else {
    set_real(l, 51, norm(a0 + lo));
    acdbEntMod(l);
    List m;
    clone_list(l, L"ARC", {50, 51}, m);
    resbuf* xd = detach_xdata(m);
    m.add(50, norm(a0 + hi)).add(51, norm(end));
    if (xd) m.link(xd);
    ent_make(m.head);
  }
  return true;
}

// The cutting pieces of the edges as they stand now (an earlier pick may
// have cut one), leaving out the object being trimmed.
std::vector<Piece> current_edges(const std::vector<Ent>& edges, const db::Record* trimmed) {
  std::vector<Piece> cut;
  for (const Ent& e : edges) {
    db::Record* er = rec(e);
    if (!er || er == trimmed || er->erased || !er->live()) continue;
    auto p = pieces_of(er);
    cut.insert(cut.end(), p.begin(), p.end());
  }
  return cut;
}

bool trimmable(const db::Record* r) { return breakable(r); }

// Trims a polyline at the pick; false when no edge crosses it. An
// open one loses the part between the crossings around the pick (or from
// its end to the nearest crossing); a closed one, which needs two
// crossings, loses the part between the crossings before and after the
// pick in vertex order, and is left open.
bool trim_polyline(const Ent& t, db::Record* r, const std::vector<Piece>& edges, const P3& pick) {
  curve::Curve c;
  if (!curve::curve_of(r, curve::Xform{}, c)) return false;
  curve::Curve cut;
  cut.pieces = edges;
  std::vector<double> ts;
  for (const curve::Pt& q : curve::intersections(c, cut)) ts.push_back(c.nearest(q));
  double len = c.length(), u = c.nearest(cp(pick));
  if (!c.closed) {
    double lo, hi;
    if (!bounds(ts, u, len, lo, hi)) return false;
    if (lo > 0 || hi < len) break_at(t, c, lo, hi);
    return true;
  }
  if (ts.empty()) return false;
  std::sort(ts.begin(), ts.end());
  ts.erase(std::unique(ts.begin(), ts.end(), [](double a, double b) { return b - a < curve::kSamePoint; }),
           ts.end());
  if (ts.size() > 1 && ts.front() + len - ts.back() < curve::kSamePoint) ts.pop_back();
  if (ts.size() < 2) return true;
  double lo = ts.back(), hi = ts.front();  // around the start unless the pick lies between two
  for (size_t i = 0; i + 1 < ts.size(); ++i)
    if (ts[i] <= u && u <= ts[i + 1]) lo = ts[i], hi = ts[i + 1];
  break_at(t, c, lo, hi);
  return true;
}

// Trims the object t at the pick point; false when no edge crosses it.
bool trim_at(const Ent& t, const P3& pick, const std::vector<Ent>& edges) {
  db::Record* r = rec(t);
  std::vector<Piece> cut = current_edges(edges, r);
  if (r->type == L"LWPOLYLINE" || r->type == L"POLYLINE") return trim_polyline(t, r, cut, pick);
  return r->type == L"LINE" ? trim_line(t, r, cut, pick) : trim_curve(t, r, cut, pick);
}

// True when the point lies on the entity as it stands now.
bool lies_on(const db::Record* r, const P3& p) {
  if (!r || r->erased || !r->live()) return false;
  curve::Curve c;
  if (!curve::curve_of(r, curve::Xform{}, c)) return false;
  curve::Pt q;
  c.nearest(cp(p), &q);
  return std::hypot(q.x - p.x, q.y - p.y) < curve::kSamePoint * 100;
}

// Fence: every line, arc and circle the fence crosses is trimmed where it
// crosses, as if picked there; objects that meet no edge stay as they are.
void trim_fence(const std::vector<Ent>& edges) {
  std::vector<P3> fence(1);
  ask_point(L"\nSpecify first fence point: ", fence[0]);
  while (true) {
    P3 p;
    std::wstring kw;
    Got g = ask_point(L"\nSpecify next fence point or [Undo]: ", p, &kw, L"Undo", true, &fence.back());
    if (g == Got::Enter) break;
    if (g == Got::Keyword) {
      if (fence.size() > 1) fence.pop_back();
      continue;
    }
    fence.push_back(p);
  }
  std::vector<std::pair<Ent, P3>> crossings;
  for (db::Record* r : space_entities()) {
    if (!trimmable(r)) continue;
    std::vector<Piece> self = pieces_of(r);
    for (size_t k = 0; k + 1 < fence.size(); ++k) {
      // Bounded on both sides: the crossing lies on the fence and on the object.
      Piece seg = curve::line_piece(cp(fence[k]), cp(fence[k + 1]));
      std::vector<P3> hits;
      for (const Piece& piece : self) {
        std::vector<curve::Pt> at;
        curve::intersect(piece, seg, at);
        for (const curve::Pt& q : at) hits.push_back(P3{q.x, q.y, 0});
      }
      for (const P3& h : hits) crossings.push_back({ent_of(r), h});
    }
  }
  // A crossing's object may have been cut at an earlier crossing: the point
  // then lies on the part split off (made since the fence began) rather
  // than on what is left of the object, and that part is the one trimmed.
  db::Database* db = db::working();
  db::Record* last_before = db ? db->layout_chain.last : nullptr;
  for (const auto& [e, at] : crossings) {
    db::Record* target = rec(e);
    if (!lies_on(target, at) && db) {
      target = nullptr;
      for (db::Record* n = last_before ? last_before->next : db->layout_chain.first; n && !target; n = n->next)
        if (lies_on(n, at)) target = n;
    }
    if (target && trimmable(target)) trim_at(ent_of(target), at, edges);
  }
}

// TRIM: cutting edges, then picks until Enter. A pick that meets no edge is
// reported and the next one is asked; Fence trims what a fence line
// crosses, eRase erases objects.
void cmd_trim() {
  say(L"\nCurrent settings: Projection=UCS, Edge=None");
  auto edges = select_objects(L"\nSelect cutting edges ...\nSelect objects or <select all>: ");
  while (true) {
    std::wstring a = ask(L"\nSelect object to trim or shift-select to extend or [Fence/eRase]: ");
    if (a.empty()) return;
    std::wstring k = match_keyword(a, L"Fence eRase");
    if (k == L"Fence") {
      trim_fence(edges);
      continue;
    }
    if (k == L"eRase") {
      for (const Ent& e : select_objects(L"\nSelect objects to erase or <exit>: ")) acdbEntDel(e.n);
      continue;
    }
    Ent t;
    P3 pick;
    bool picked = false;
    if (!parse_entity(a, t, &pick, &picked)) fail(L"Nothing found.");
    if (!picked) fail(L"Object must be picked at a point to trim it.");
    if (!trimmable(rec(t))) fail(L"Cannot TRIM this object.");
    if (!trim_at(t, pick, edges)) say(L"\nObject does not intersect an edge.");
  }
}

const bool registered = [] {
  add_command(L"TRIM", cmd_trim);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
