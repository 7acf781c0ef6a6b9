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

P arc_point(const Piece& a, double t) { return {a.c.x + a.r * std::cos(t), a.c.y + a.r * std::sin(t), a.c.z}; }

// Crossings of the pieces of two shapes (of one shape with itself when
// same), appended to out.
void intersections(const Geo& g1, const Geo& g2, bool same, std::vector<P>& out) {
  for (size_t i = 0; i < g1.pieces.size(); ++i)
    for (size_t j = same ? i + 1 : 0; j < g2.pieces.size(); ++j) curve::intersect(g1.pieces[i], g2.pieces[j], out);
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
    for (const Piece& s : g.pieces) {
      double len = s.length();
      if ((modes & kEnd) && !s.full()) { cand.push_back(s.a); cand.push_back(s.b); }
      if ((modes & kMid) && !s.full()) cand.push_back(s.at(len / 2));
      if (modes & kNea) { P q; s.nearest(p, &q); cand.push_back(q); }
      if (s.arc) {
        if (modes & kCen) cand.push_back(s.c);
        if (modes & kQua)
          for (int k = 0; k < 4; ++k)
            if (s.spans(k * M_PI / 2)) cand.push_back(arc_point(s, k * M_PI / 2));
        if (modes & kPer) {
          double t = std::atan2(from.y - s.c.y, from.x - s.c.x);
          for (double u : {t, t + M_PI})
            if (s.spans(u)) cand.push_back(arc_point(s, u));
        }
      } else if (modes & kPer) {
        double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, l2 = dx * dx + dy * dy;
        if (l2 > 0) {
          double t = ((from.x - s.a.x) * dx + (from.y - s.a.y) * dy) / l2;
          if (t >= -1e-12 && t <= 1 + 1e-12) cand.push_back({s.a.x + t * dx, s.a.y + t * dy, s.a.z + t * (s.b.z - s.a.z)});
        }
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
