// Entity picks and object selection for the host's built-in commands, and
// the small entity, table and wildcard helpers they share.
//
// A pick answer is a handle (what acedCommandS makes of an RTENAME), a
// handle with its pick point ("2A@10,5,0", for commands that care where an
// object was picked, such as TRIM), or a point: the nearest visible entity
// of the current space within the pick box (PICKBOX pixels of a screen 1000
// pixels high showing VIEWSIZE drawing units). "Select objects:" is the
// platform's one selection prompt (select/ssget.cpp, shared with acedSSGet):
// picks, windows, Last, Previous, ALL, Fence, polygons, Group, Remove, Add,
// Undo and the selection-set tokens that acedCommandS makes of an RTPICKS
// value; an answer that fits none fails the command.
#include "cmd_internal.h"

#include "../db/dbmodel.h"
#include "arx/dbads.h"
#include "arx/aced_select.h"
#include "arx/dbmain.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwctype>

namespace arv::sel {
using Members = std::vector<std::pair<int64_t, int64_t>>;
// The selection prompt of the host's commands (select/ssget.cpp): RTNORM
// with the selection (maybe empty), RTCAN, or RTREJ after the host's
// message for an answer that fits no mode.
int command_selection(const std::wstring& prompt, Members& out);
}  // namespace arv::sel

namespace arv::cmd {
namespace {

// The distance from p to the segment a-b in the XY plane.
double seg_dist(const P3& p, const P3& a, const P3& b) {
  double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// A point group as a P3.
P3 item_point(const db::Item& it) { return P3{it.v[0], it.v[1], it.v[2]}; }

// True when angle a lies on the counter-clockwise arc from s to e.
bool angle_within(double a, double s, double e) {
  auto norm = [](double x) {
    x = std::fmod(x, 2 * M_PI);
    return x < 0 ? x + 2 * M_PI : x;
  };
  a = norm(a), s = norm(s), e = norm(e);
  return s <= e ? (a >= s && a <= e) : (a >= s || a <= e);
}

// The outline segments of an entity (polylines, solids, lines).
std::vector<std::pair<P3, P3>> segments(const db::Record* r) {
  std::vector<std::pair<P3, P3>> out;
  std::vector<P3> pts;
  bool closed = false;
  if (r->type == L"LINE") {
    const db::Item *a = r->find(10), *b = r->find(11);
    if (a && b) out.push_back({item_point(*a), item_point(*b)});
    return out;
  }
  if (r->type == L"LWPOLYLINE") {
    for (const auto& it : r->items)
      if (it.code == 10) pts.push_back(item_point(it));
    closed = r->number(70) & 1;
  } else if (r->type == L"POLYLINE") {
    for (const db::Record* s : r->subs)
      if (s->type == L"VERTEX" && !s->erased)
        if (const db::Item* p = s->find(10)) pts.push_back(item_point(*p));
    closed = r->number(70) & 1;
  } else if (r->type == L"SOLID" || r->type == L"TRACE") {
    for (int c : {10, 11, 13, 12})
      if (const db::Item* p = r->find(c)) pts.push_back(item_point(*p));
    closed = true;
  }
  for (size_t k = 1; k < pts.size(); ++k) out.push_back({pts[k - 1], pts[k]});
  if (closed && pts.size() > 2) out.push_back({pts.back(), pts.front()});
  return out;
}

// The distance from p to the entity as drawn (approximate for texts and
// inserts: their box or insertion point); huge when it cannot be told.
double hit_distance(const db::Record* r, const P3& p) {
  const double kFar = 1e300;
  if (r->type == L"CIRCLE" || r->type == L"ARC") {
    const db::Item* c = r->find(10);
    const db::Item* rad = r->find(40);
    if (!c || !rad) return kFar;
    P3 cp = item_point(*c);
    double d = std::fabs(std::hypot(p.x - cp.x, p.y - cp.y) - rad->v[0]);
    if (r->type == L"ARC") {
      const db::Item *s = r->find(50), *e = r->find(51);
      if (s && e && !angle_within(angle_of(cp, p), s->v[0], e->v[0])) {
        P3 a = polar(cp, s->v[0], rad->v[0]), b = polar(cp, e->v[0], rad->v[0]);
        return std::min(dist(p, a), dist(p, b));
      }
    }
    return d;
  }
  auto segs = segments(r);
  if (!segs.empty()) {
    double best = kFar;
    for (auto& s : segs) best = std::min(best, seg_dist(p, s.first, s.second));
    return best;
  }
  if (r->type == L"TEXT" || r->type == L"ATTDEF" || r->type == L"MTEXT") {
    const db::Item* ins = r->find(10);
    if (!ins) return kFar;
    double h = r->find(40) ? r->find(40)->v[0] : 1.0;
    double rot = r->find(50) ? r->find(50)->v[0] : 0.0;
    double w = h * 0.8 * std::max<size_t>(1, r->text(1).size());
    P3 o = item_point(*ins);
    P3 l = rotate_about(p, o, -rot);
    double dx = l.x < o.x ? o.x - l.x : (l.x > o.x + w ? l.x - o.x - w : 0);
    double dy = l.y < o.y ? o.y - l.y : (l.y > o.y + h ? l.y - o.y - h : 0);
    return std::hypot(dx, dy);
  }
  double best = kFar;
  for (const P3& q : entity_points(r)) best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
  return best;
}

// True when the entity's layer is on and thawed.
bool layer_visible(db::Database& d, const db::Record* r) {
  db::Record* lay = db::table_lookup(d, L"LAYER", r->text(8, L"0"));
  if (!lay) return true;
  return lay->number(62, 7) >= 0 && !(lay->number(70) & 1);
}

}  // namespace

// --- entities ---

db::Database& model() {
  db::Database* d = db::working();
  if (!d) fail(L"No drawing is open.");
  return *d;
}

db::Record* rec(const Ent& e) { return db::record_of_name(e.n); }

Ent ent_of(const db::Record* r) {
  Ent e;
  db::name_of(model(), r, e.n);
  return e;
}

bool last_entity(Ent& e) { return acdbEntLast(e.n) == RTNORM; }

std::vector<db::Record*> space_entities() {
  std::vector<db::Record*> out;
  db::Database* d = db::working();
  if (!d) return out;
  int paper = var_int(L"TILEMODE", 1) == 0 && var_int(L"CVPORT", 2) == 1 ? 1 : 0;
  for (db::Record* r = d->layout_chain.first; r; r = r->next)
    if (!r->erased && r->live() && r->number(67, 0) == paper) out.push_back(r);
  return out;
}

std::vector<P3> entity_points(const db::Record* r) {
  std::vector<P3> pts;
  if (r->type == L"CIRCLE" || r->type == L"ARC") {
    const db::Item *c = r->find(10), *rad = r->find(40);
    if (c && rad) {
      P3 cp = item_point(*c);
      double rr = rad->v[0];
      if (r->type == L"CIRCLE") {
        for (int k = 0; k < 4; ++k) pts.push_back(polar(cp, k * M_PI / 2, rr));
      } else {
        double s = r->find(50) ? r->find(50)->v[0] : 0, e = r->find(51) ? r->find(51)->v[0] : 2 * M_PI;
        pts.push_back(polar(cp, s, rr));
        pts.push_back(polar(cp, e, rr));
        for (int k = 0; k < 4; ++k)
          if (angle_within(k * M_PI / 2, s, e)) pts.push_back(polar(cp, k * M_PI / 2, rr));
      }
    }
    return pts;
  }
  for (const auto& it : r->items)
    if (it.code >= 10 && it.code <= 18) pts.push_back(item_point(it));
  if (r->type == L"TEXT" || r->type == L"ATTDEF") {
    // The far corner of the text's box, so windows see its extent.
    const db::Item* ins = r->find(10);
    if (ins) {
      double h = r->find(40) ? r->find(40)->v[0] : 1.0;
      double rot = r->find(50) ? r->find(50)->v[0] : 0.0;
      double w = h * 0.8 * std::max<size_t>(1, r->text(1).size());
      P3 o = item_point(*ins);
      pts.push_back(rotate_about(P3{o.x + w, o.y + h, o.z}, o, rot));
    }
  }
  for (const db::Record* s : r->subs)
    if (!s->erased && s->type != L"SEQEND")
      if (const db::Item* p = s->find(10)) pts.push_back(item_point(*p));
  return pts;
}

bool entity_at(const P3& wcs, Ent& e) {
  db::Database& d = model();
  double tol = var_int(L"PICKBOX", 3) * var_real(L"VIEWSIZE", 297.0) / 1000.0;
  if (tol <= 0) tol = 1e-6;
  double best = tol + 1e-9;
  db::Record* found = nullptr;
  for (db::Record* r : space_entities()) {
    if (!layer_visible(d, r)) continue;
    double h = hit_distance(r, wcs);
    if (h <= best) {  // later entities lie on top
      best = h;
      found = r;
    }
  }
  if (!found) return false;
  e = ent_of(found);
  return true;
}

bool parse_entity(const std::wstring& text, Ent& e, P3* pick, bool* picked) {
  if (picked) *picked = false;
  std::wstring t = text;
  if (t.empty()) return false;
  std::wstring handle, where;
  size_t at = t.find(L'@');
  if (at != std::wstring::npos && at > 0) {
    handle = t.substr(0, at);
    where = t.substr(at + 1);
  } else if (t.find(L',') != std::wstring::npos || t[0] == L'@') {
    P3 p;
    if (!parse_point(t, p)) return false;
    if (pick) *pick = p;
    if (picked) *picked = true;
    return entity_at(p, e);
  } else {
    handle = t;
  }
  std::wstring u = up(handle);
  if (u.rfind(L"HANDLE:", 0) == 0) u.erase(0, 7);
  if (!u.empty() && u[0] == L'#') u.erase(0, 1);
  if (u.empty() || u.find_first_not_of(L"0123456789ABCDEF") != std::wstring::npos) return false;
  if (acdbHandEnt(u.c_str(), e.n) != RTNORM) return false;
  db::Record* r = rec(e);
  if (!r || r->erased || r->kind != db::Kind::Entity) return false;
  if (!where.empty()) {
    P3 p;
    if (!parse_point(where, p)) return false;
    if (pick) *pick = p;
    if (picked) *picked = true;
  }
  return true;
}

Got ask_entity(const std::wstring& prompt, Ent& e, P3* pick, bool enter_ok) {
  std::wstring a = ask(prompt);
  if (a.empty()) {
    if (enter_ok) return Got::Enter;
    fail(L"Nothing selected.");
  }
  bool picked = false;
  P3 p;
  if (!parse_entity(a, e, &p, &picked)) fail(L"Nothing found.");
  if (pick) *pick = p;
  if (picked) set_var_point(L"LASTPOINT", wcs_to_ucs(p));
  return Got::Value;
}

bool selection_token(const std::wstring& text, std::vector<Ent>& out) {
  if (up(text).rfind(L"*SS:", 0) != 0) return false;
  std::wstring body = text.substr(4);
  size_t comma = body.find(L',');
  if (comma == std::wstring::npos) return false;
  ads_name ss;
  ss[0] = static_cast<int64_t>(std::wcstoull(body.substr(0, comma).c_str(), nullptr, 16));
  ss[1] = static_cast<int64_t>(std::wcstoull(body.substr(comma + 1).c_str(), nullptr, 16));
  int32_t n = 0;
  if (acedSSLength(ss, &n) != RTNORM) return false;
  for (int32_t k = 0; k < n; ++k) {
    Ent e;
    if (acedSSName(ss, k, e.n) == RTNORM) out.push_back(e);
  }
  return true;
}

std::vector<Ent> select_objects(const std::wstring& prompt) {
  // The one "Select objects:" prompt of the platform, shared with acedSSGet.
  sel::Members m;
  int rc = sel::command_selection(prompt, m);
  if (rc == RTCAN) cancel();
  if (rc != RTNORM) throw Abort{RTERROR};  // the host's message is printed
  std::vector<Ent> set;
  set.reserve(m.size());
  for (const auto& k : m) set.push_back(Ent{{k.first, k.second}});
  return set;
}

// --- lists and tables ---

resbuf* ent_get(const Ent& e, bool xdata) {
  if (!xdata) return acdbEntGet(e.n);
  resbuf* apps = acutBuildList(RTSTR, L"*", 0);
  resbuf* l = acdbEntGetX(e.n, apps);
  acutRelRb(apps);
  return l;
}

resbuf* rb_find(resbuf* list, int code) {
  for (; list; list = list->rbnext)
    if (list->restype == code) return list;
  return nullptr;
}

const resbuf* rb_find(const resbuf* list, int code) {
  for (; list; list = list->rbnext)
    if (list->restype == code) return list;
  return nullptr;
}

void ent_make(const resbuf* list) {
  if (acdbEntMake(list) == RTERROR || !list) fail(L"The drawing refused the object.");
}

bool table_has(const wchar_t* table, const std::wstring& name) {
  resbuf* r = acdbTblSearch(table, name.c_str(), 0);
  acutRelRb(r);
  return r != nullptr;
}

resbuf* table_get(const wchar_t* table, const std::wstring& name) {
  ads_name n;
  if (acdbTblObjName(table, name.c_str(), n) != RTNORM) return nullptr;
  return acdbEntGet(n);
}

bool table_mod(resbuf* list) { return list && acdbEntMod(list) == RTNORM; }

// --- wildcards ---

static bool wc_one(const wchar_t* t, const wchar_t* p) {
  for (; *p; ++p) {
    switch (*p) {
      case L'*':
        for (const wchar_t* s = t;; ++s) {
          if (wc_one(s, p + 1)) return true;
          if (!*s) return false;
        }
      case L'?':
        if (!*t) return false;
        ++t;
        break;
      case L'#':
        if (!std::iswdigit(*t)) return false;
        ++t;
        break;
      case L'@':
        if (!std::iswalpha(*t)) return false;
        ++t;
        break;
      case L'.':
        if (!*t || std::iswalnum(*t)) return false;
        ++t;
        break;
      case L'`':
        if (p[1]) ++p;
        if (*t != *p) return false;
        ++t;
        break;
      case L'[': {
        const wchar_t* q = p + 1;
        bool neg = *q == L'~';
        if (neg) ++q;
        bool hit = false;
        for (; *q && *q != L']'; ++q) {
          if (q[1] == L'-' && q[2] && q[2] != L']') {
            hit = hit || (*t >= *q && *t <= q[2]);
            q += 2;
          } else {
            hit = hit || *t == *q;
          }
        }
        if (!*t || hit == neg) return false;
        ++t;
        p = *q ? q : q - 1;
        break;
      }
      default:
        if (*t != *p) return false;
        ++t;
    }
  }
  return *t == 0;
}

bool wc_match(const std::wstring& text, const std::wstring& pattern) {
  std::wstring t = up(text);
  std::wstring p = up(pattern);
  size_t b = 0;
  while (true) {
    size_t e = p.find(L',', b);
    std::wstring alt = p.substr(b, e == std::wstring::npos ? std::wstring::npos : e - b);
    bool neg = !alt.empty() && alt[0] == L'~';
    if (neg) alt.erase(0, 1);
    if (wc_one(t.c_str(), alt.c_str()) != neg) return true;
    if (e == std::wstring::npos) return false;
    b = e + 1;
  }
}

}  // namespace arv::cmd
