// acedOsnap: the host's object snaps over the entities under the aperture.
//
// The entities whose shape passes within APERTURE pixels of the point
// (in the current space, on visible layers) offer candidate points for
// each mode asked; the candidate nearest to the point wins, whichever mode
// gave it. Intersections count only inside the aperture, as on the host;
// the other modes snap to the entity that the aperture touches even when
// the snapped point lies outside it (an end point of a long line).
#include <cmath>
#include <cwctype>
#include <limits>

#include "arx/aced_select.h"
#include "input/input_internal.h"
#include "select/select_internal.h"

namespace arv::sel {
namespace {

enum Mode { kEnd = 1, kMid = 2, kCen = 4, kQua = 8, kInt = 16, kIns = 32, kNea = 64, kPer = 128, kNod = 256 };

// The modes of a mode text; -1 for a word that names none.
int parse_modes(const std::wstring& text) {
  int modes = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(L',', start);
    std::wstring w = text.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
    start = comma == std::wstring::npos ? text.size() + 1 : comma + 1;
    while (!w.empty() && (w[0] == L'_' || w[0] == L' ')) w.erase(0, 1);
    while (!w.empty() && w.back() == L' ') w.pop_back();
    for (auto& c : w) c = static_cast<wchar_t>(std::towupper(c));
    if (w.size() < 3) return -1;
    std::wstring k = w.substr(0, 3);
    if (k == L"END") modes |= kEnd;
    else if (k == L"MID") modes |= kMid;
    else if (k == L"CEN") modes |= kCen;
    else if (k == L"QUA") modes |= kQua;
    else if (k == L"INT") modes |= kInt;
    else if (k == L"INS") modes |= kIns;
    else if (k == L"NEA") modes |= kNea;
    else if (k == L"PER") modes |= kPer;
    else if (k == L"NOD") modes |= kNod;
    else if (k == L"NON" || k == L"OFF") continue;
    else return -1;
  }
  return modes;
}

P arc_point(const Arc& a, double t) { return {a.c.x + a.r * std::cos(t), a.c.y + a.r * std::sin(t), a.c.z}; }

double dist_xy(const P& a, const P& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Intersections of a segment with an arc.
void seg_arc(const Seg& s, const Arc& a, std::vector<P>& out) {
  double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  double fx = s.a.x - a.c.x, fy = s.a.y - a.c.y;
  double A = dx * dx + dy * dy, B = 2 * (fx * dx + fy * dy), C = fx * fx + fy * fy - a.r * a.r;
  if (A == 0) return;
  double disc = B * B - 4 * A * C;
  if (disc < 0) return;
  double sq = std::sqrt(disc);
  for (double t : {(-B - sq) / (2 * A), (-B + sq) / (2 * A)}) {
    if (t < -1e-12 || t > 1 + 1e-12) continue;
    P q{s.a.x + t * dx, s.a.y + t * dy, s.a.z + t * (s.b.z - s.a.z)};
    if (angle_on_arc(a, std::atan2(q.y - a.c.y, q.x - a.c.x))) out.push_back(q);
    if (disc == 0) break;
  }
}

void arc_arc(const Arc& a, const Arc& b, std::vector<P>& out) {
  double d = dist_xy(a.c, b.c);
  if (d < 1e-12 || d > a.r + b.r + 1e-12 || d < std::fabs(a.r - b.r) - 1e-12) return;
  double l = (a.r * a.r - b.r * b.r + d * d) / (2 * d);
  double h2 = a.r * a.r - l * l;
  double h = h2 > 0 ? std::sqrt(h2) : 0;
  double ux = (b.c.x - a.c.x) / d, uy = (b.c.y - a.c.y) / d;
  P m{a.c.x + ux * l, a.c.y + uy * l, a.c.z};
  for (double sgn : {1.0, -1.0}) {
    P q{m.x - uy * h * sgn, m.y + ux * h * sgn, m.z};
    if (angle_on_arc(a, std::atan2(q.y - a.c.y, q.x - a.c.x)) && angle_on_arc(b, std::atan2(q.y - b.c.y, q.x - b.c.x)))
      out.push_back(q);
    if (h == 0) break;
  }
}

void intersections(const Geo& g1, const Geo& g2, bool same, std::vector<P>& out) {
  for (size_t i = 0; i < g1.segs.size(); ++i) {
    for (size_t j = same ? i + 1 : 0; j < g2.segs.size(); ++j) {
      P q;
      if (seg_intersect(g1.segs[i].a, g1.segs[i].b, g2.segs[j].a, g2.segs[j].b, &q)) out.push_back(q);
    }
    for (const auto& a : g2.arcs) seg_arc(g1.segs[i], a, out);
  }
  for (size_t i = 0; i < g1.arcs.size(); ++i) {
    if (!same)
      for (const auto& s : g2.segs) seg_arc(s, g1.arcs[i], out);
    for (size_t j = same ? i + 1 : 0; j < g2.arcs.size(); ++j) arc_arc(g1.arcs[i], g2.arcs[j], out);
  }
}

}  // namespace
}  // namespace arv::sel

using namespace arv::sel;

int acedOsnap(const ads_point pt, const ACHAR* mode, ads_point result) {
  if (!pt || !mode || !result) return RTERROR;
  arv::db::Database* db = arv::db::working();
  if (!db) return RTERROR;
  int modes = parse_modes(mode);
  if (modes <= 0) return RTERROR;
  double w[3];
  arv::input::ucs_to_wcs(pt, w);
  P p{w[0], w[1], w[2]};
  double aperture = arv::input::var_int(L"APERTURE", 10) * arv::input::units_per_pixel();

  std::vector<Geo> near;
  for (arv::db::Record* e : visible_entities(*db, false)) {
    Geo g;
    build_geometry(*db, e, Xform{}, g);
    if (geo_distance(g, p) <= aperture) near.push_back(std::move(g));
  }
  if (near.empty()) return RTERROR;

  double lastUcs[3] = {0, 0, 0}, last[3];
  arv::input::var_point(L"LASTPOINT", lastUcs);
  arv::input::ucs_to_wcs(lastUcs, last);
  P from{last[0], last[1], last[2]};

  std::vector<P> cand;
  for (const Geo& g : near) {
    for (const auto& s : g.segs) {
      if (modes & kEnd) { cand.push_back(s.a); cand.push_back(s.b); }
      if (modes & kMid) cand.push_back({(s.a.x + s.b.x) / 2, (s.a.y + s.b.y) / 2, (s.a.z + s.b.z) / 2});
      if (modes & kNea) { P q; seg_distance(s, p, &q); cand.push_back(q); }
      if (modes & kPer) {
        double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, l2 = dx * dx + dy * dy;
        if (l2 > 0) {
          double t = ((from.x - s.a.x) * dx + (from.y - s.a.y) * dy) / l2;
          if (t >= -1e-12 && t <= 1 + 1e-12) cand.push_back({s.a.x + t * dx, s.a.y + t * dy, s.a.z + t * (s.b.z - s.a.z)});
        }
      }
    }
    for (const auto& a : g.arcs) {
      if ((modes & kEnd) && !a.full) { cand.push_back(arc_point(a, a.a0)); cand.push_back(arc_point(a, a.a1)); }
      if ((modes & kMid) && !a.full) cand.push_back(arc_point(a, (a.a0 + a.a1) / 2));
      if (modes & kCen) cand.push_back(a.c);
      if (modes & kQua)
        for (int k = 0; k < 8; ++k) {
          double q = k * M_PI / 2;
          if (a.full ? k < 4 : (q >= a.a0 - 1e-12 && q <= a.a1 + 1e-12)) cand.push_back(arc_point(a, q));
        }
      double ang = std::atan2(p.y - a.c.y, p.x - a.c.x);
      if ((modes & kNea) && angle_on_arc(a, ang)) cand.push_back(arc_point(a, ang));
      if (modes & kPer) {
        double t = std::atan2(from.y - a.c.y, from.x - a.c.x);
        for (double u : {t, t + M_PI})
          if (angle_on_arc(a, u)) cand.push_back(arc_point(a, u));
      }
    }
    if (modes & kIns) cand.insert(cand.end(), g.inserts.begin(), g.inserts.end());
    if (modes & kNod) cand.insert(cand.end(), g.nodes.begin(), g.nodes.end());
  }
  if (modes & kInt) {
    std::vector<P> xs;
    for (size_t i = 0; i < near.size(); ++i)
      for (size_t j = i; j < near.size(); ++j) intersections(near[i], near[j], i == j, xs);
    for (const P& q : xs)
      if (std::fabs(q.x - p.x) <= aperture && std::fabs(q.y - p.y) <= aperture) cand.push_back(q);
  }
  if (cand.empty()) return RTERROR;
  const P* best = nullptr;
  double bestD = std::numeric_limits<double>::max();
  for (const P& q : cand) {
    double d = std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y));
    if (d < bestD - 1e-12) {
      bestD = d;
      best = &q;
    }
  }
  double bw[3] = {best->x, best->y, best->z};
  arv::input::wcs_to_ucs(bw, result);
  return RTNORM;
}
