// acedSSGet: the selection modes and the host's "Select objects:" prompt.
//
// Every mode collects candidate entities in drawing order (windows,
// fences, "X", "ALL") or in the order picked, drops those the filter
// refuses and hands out a new set. The prompt keeps the selection made so
// far and a snapshot per step, so that Undo takes the last step back; it
// reports each step as the host does ("2 found, 3 total"). Under group
// selection (PICKSTYLE 1, the default, or 3) whatever a step finds (a pick,
// a window, a fence, a set passed by a program) takes the whole selectable
// group of each member, which is why programs that pass a set of single
// members set PICKSTYLE to 0 around the command.
//
// The host's own commands (ERASE, MOVE, -GROUP ...) ask the same prompt
// through command_selection. There an answer that fits no mode fails the
// command (after the host's message) instead of being asked again, so that
// a wrong value of an acedCommandS call is never taken for a later answer.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cwctype>
#include <set>
#include <unordered_set>

#include "../input/input_internal.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "../host_internal.h"
#include "select_internal.h"

namespace arv::sel {
namespace {

// True while a host command asks: a wrong answer ends the prompt (RTREJ).
bool g_strict = false;
// True from the start of a command that uses the pick-first set until its
// first prompting selection.
bool g_pickfirst_usable = false;

std::wstring upper(std::wstring s) {
  for (auto& c : s) c = static_cast<wchar_t>(std::towupper(c));
  return s;
}

P to_world(const double ucs[3]) {
  double w[3];
  input::ucs_to_wcs(ucs, w);
  return {w[0], w[1], w[2]};
}

void rect_of(const P& a, const P& b, P& lo, P& hi) {
  lo = {std::min(a.x, b.x), std::min(a.y, b.y), 0};
  hi = {std::max(a.x, b.x), std::max(a.y, b.y), 0};
}

struct KeyHash {
  size_t operator()(const std::pair<int64_t, int64_t>& p) const {
    return std::hash<int64_t>()(p.first) * 31 + std::hash<int64_t>()(p.second);
  }
};

enum class Shape { Window, Crossing, WPolygon, CPolygon, Fence };

// Whether the shape takes the entity.
bool takes(db::Database& db, db::Record* e, Shape s, const std::vector<P>& pts, const P& lo, const P& hi) {
  Geo g;
  build_geometry(db, e, Xform{}, g);
  switch (s) {
    case Shape::Window: return geo_inside_rect(g, lo, hi);
    case Shape::Crossing: return geo_crosses_rect(g, lo, hi);
    case Shape::WPolygon: return geo_inside_polygon(g, pts);
    case Shape::CPolygon: return geo_crosses_polygon(g, pts);
    case Shape::Fence: return geo_crosses_fence(g, pts);
  }
  return false;
}

// The visible entities of the current space that the shape takes, looked
// for in every entity of the drawing.
std::vector<db::Record*> by_shape_walk(db::Database& db, Shape s, const std::vector<P>& pts, const P& lo, const P& hi) {
  std::vector<db::Record*> out;
  for (db::Record* e : visible_entities(db, false))
    if (takes(db, e, s, pts, lo, hi)) out.push_back(e);
  return out;
}

// The visible entities of the current space that the shape takes, in
// drawing order: looked for among those whose box meets the box of the
// shape's points (every shape takes only what meets its points' box).
std::vector<db::Record*> by_shape(db::Database& db, Shape s, const std::vector<P>& pts) {
  P lo, hi;
  if (s == Shape::Window || s == Shape::Crossing) rect_of(pts[0], pts[1], lo, hi);
  P box_lo = pts[0], box_hi = pts[0];
  bool finite = true;  // a point of no finite number can make a test take anything
  for (const P& p : pts) {
    finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
    box_lo = {std::min(box_lo.x, p.x), std::min(box_lo.y, p.y), 0};
    box_hi = {std::max(box_hi.x, p.x), std::max(box_hi.y, p.y), 0};
  }
  std::vector<db::Record*> near;
  if (!finite || !entities_near(db, box_lo, box_hi, near)) return by_shape_walk(db, s, pts, lo, hi);
  LayerStates layers(db);
  const bool paper = paper_is_current();
  std::vector<db::Record*> out;
  for (db::Record* e : near)
    if (visible(e, paper, layers, false) && takes(db, e, s, pts, lo, hi)) out.push_back(e);
  assert(out == by_shape_walk(db, s, pts, lo, hi));
  return out;
}

std::vector<db::Record*> every_entity_walk(db::Database& db) {
  std::vector<db::Record*> out;
  for (db::Record* e = db.layout_chain.first; e; e = e->next)
    if (!e->erased && e->live()) out.push_back(e);
  return out;
}

// The entities of the drawing that an "X" selection may take: of the
// filter's types only, when it names them.
std::vector<db::Record*> every_entity(db::Database& db, const Filter& f) {
  std::vector<std::wstring> types;
  if (!f.types(types)) return every_entity_walk(db);
  std::vector<db::Record*> out = entities_of_types(db, types);
  out.erase(std::remove_if(out.begin(), out.end(), [](db::Record* e) { return e->erased; }), out.end());
#ifndef NDEBUG
  std::vector<db::Record*> all = every_entity_walk(db);
  all.erase(std::remove_if(all.begin(), all.end(),
                           [&](db::Record* e) {
                             return std::find(types.begin(), types.end(), db::upper(e->type)) == types.end();
                           }),
            all.end());
  assert(out == all);
#endif
  return out;
}

// The last visible entity of the current space.
std::vector<db::Record*> last_entity(db::Database& db) {
  LayerStates layers(db);
  const bool paper = paper_is_current();
  for (db::Record* e = db.layout_chain.last; e; e = e->prev)
    if (visible(e, paper, layers, false)) return {e};
  return {};
}

std::vector<db::Record*> records_of(const Members& m) {
  std::vector<db::Record*> out;
  for (const auto& n : m) {
    ads_name e = {n.first, n.second};
    if (db::Record* r = db::record_of_name(e)) out.push_back(r);
  }
  return out;
}

// The drawing's group dictionary (the last "ACAD_GROUP" entry of the named
// object dictionary), or null.
db::Record* group_dictionary(db::Database& db) {
  db::Record* nod = db::named_object_dict(db);
  if (!nod) return nullptr;
  const std::vector<size_t>& at = db::dict_places_of_key(db, *nod, L"ACAD_GROUP");
  return at.empty() ? nullptr : db::record_of_handle(db, db::dict_handle_at(db, *nod, at.back()));
}

// The group of the group dictionary's entry at `place`, when it is one
// that counts (live, not erased); else null.
db::Record* group_at(db::Database& db, const db::Record& groups, size_t place) {
  db::Record* g = db::record_of_handle(db, db::dict_handle_at(db, groups, place));
  return g && !g->erased && g->live() ? g : nullptr;
}

// The live members of a group in the current space, in the group's order.
std::vector<db::Record*> members_of(db::Database& db, const db::Record* g) {
  std::vector<db::Record*> out;
  for (const auto& it : g->items)
    if (it.code == 340)
      if (db::Record* m = db::record_of_handle(db, it.handle());
          m && !m->erased && m->live() && in_current_space(m))
        out.push_back(m);
  return out;
}

// The members of a named group (the first of that name that counts), in
// the group's order.
std::vector<db::Record*> group_members(db::Database& db, const std::wstring& name) {
  db::Record* groups = group_dictionary(db);
  if (!groups) return {};
  for (size_t place : db::dict_places_of_key(db, *groups, upper(name)))
    if (const db::Record* g = group_at(db, *groups, place)) return members_of(db, g);
  return {};
}

// Group selection (PICKSTYLE 1 or 3): an entity found that belongs to a
// selectable group brings the group's other members along, after the
// entities found, in the group's order. Otherwise `found` as it is.
//
// The groups are taken in the group dictionary's order, each once, and a
// group brings its members along when it lists one of the entities taken
// so far (those found and those earlier groups brought along). Only the
// groups that list such an entity are looked at, found through the index
// of groups by member, so a pick in a drawing of thousands of groups does
// not read every group.
std::vector<db::Record*> with_groups(db::Database& db, std::vector<db::Record*> found) {
  if (found.empty() || !(input::var_int(L"PICKSTYLE", 1) & 1)) return found;
  db::Record* groups = group_dictionary(db);
  if (!groups) return found;
  std::unordered_set<db::Record*> in(found.begin(), found.end());
  std::unordered_set<uint64_t> handles;
  std::set<size_t> ahead;  // dictionary places of the groups still to look at
  size_t done = 0;         // places below it have been looked at
  auto listing = [&](uint64_t handle) {
    if (!handles.insert(handle).second) return;
    for (const db::Record* g : groups_listing(db, handle))
      for (size_t place : db::dict_places_of_handle(db, *groups, g->handle))
        if (place >= done) ahead.insert(place);
  };
  for (const db::Record* r : found) listing(r->handle);
  while (!ahead.empty()) {
    const size_t place = *ahead.begin();
    ahead.erase(ahead.begin());
    done = place + 1;
    const db::Record* g = group_at(db, *groups, place);
    if (!g) continue;
    if (std::none_of(g->items.begin(), g->items.end(),
                     [&](const db::Item& it) { return it.code == 340 && handles.count(it.handle()) != 0; }))
      continue;
    if (g->number(71, 1) == 0) continue;  // not selectable: its members go alone
    std::vector<db::Record*> m = members_of(db, g);
    if (std::none_of(m.begin(), m.end(), [&](db::Record* r) { return in.count(r) != 0; })) continue;
    for (db::Record* r : m)
      if (in.insert(r).second) {
        found.push_back(r);
        listing(r->handle);
      }
  }
  return found;
}

Members names_of(db::Database& db, const std::vector<db::Record*>& rs, const Filter& f) {
  Members m;
  m.reserve(rs.size());
  for (db::Record* r : rs) {
    if (!f.pass(db, r)) continue;
    ads_name n;
    db::name_of(db, r, n);
    m.push_back({n[0], n[1]});
  }
  return m;
}

// A selection set passed as acedCommandS writes it: "*SS:<hex>,<hex>".
bool passed_set(const std::wstring& a, Members& out) {
  if (a.size() < 6 || upper(a.substr(0, 4)) != L"*SS:") return false;
  size_t comma = a.find(L',', 4);
  if (comma == std::wstring::npos) return false;
  ads_name ss;
  ss[0] = static_cast<int64_t>(std::wcstoull(a.substr(4, comma - 4).c_str(), nullptr, 16));
  ss[1] = static_cast<int64_t>(std::wcstoull(a.substr(comma + 1).c_str(), nullptr, 16));
  const Members* m = store_members(ss);
  if (!m) return false;
  out = *m;
  return true;
}

// Asks for a point (UCS answer, world result); RTNORM, RTNONE (Enter),
// RTCAN, or RTREJ for a wrong answer when a host command asks.
int ask_point(const wchar_t* prompt, P& out, const double* base = nullptr) {
  while (true) {
    std::wstring a;
    if (input::ask(prompt, a) != RTNORM) return RTCAN;
    if (a.empty()) return RTNONE;
    double p[3];
    if (input_parse_point(a.c_str(), base, p)) {
      input::set_lastpoint(p);
      out = to_world(p);
      return RTNORM;
    }
    input::refuse(L"Invalid point.");
    if (g_strict) return RTREJ;
  }
}

// The points of a polygon or fence, Enter ends. RTNORM, RTCAN, RTREJ.
int ask_points(const wchar_t* first, std::vector<P>& pts) {
  P p;
  int rc = ask_point(first, p);
  if (rc != RTNORM) return rc == RTNONE ? RTNORM : rc;
  pts.push_back(p);
  const std::vector<input::Keyword> undo = input::parse_keywords(L"Undo");
  while (true) {
    std::wstring a;
    if (input::ask(L"Specify endpoint of line or [Undo]: ", a) != RTNORM) return RTCAN;
    if (a.empty()) return RTNORM;
    if (!input::match_keyword(undo, a).empty()) {
      if (pts.size() > 1) pts.pop_back();
      continue;
    }
    double q[3];
    if (input_parse_point(a.c_str(), nullptr, q)) {
      input::set_lastpoint(q);
      pts.push_back(to_world(q));
    } else {
      input::refuse(L"Invalid point.");
      if (g_strict) return RTREJ;
    }
  }
}

struct Prompted {
  bool single = false;
  bool everything = false;
  bool groups = true;  // group selection as PICKSTYLE says (off: members one by one)
  std::wstring addPrompt = L"Select objects: ";
  std::wstring removePrompt = L"Remove objects: ";
};

const wchar_t kOptions[] =
    L"Window Last Crossing BOX ALL Fence WPolygon CPolygon Group Add Remove Previous Undo SIngle";

// The "Select objects:" prompt. RTNORM with the selection, RTERROR when
// nothing was selected, RTCAN; RTREJ when a host command asks and an
// answer fits no mode (the host's message is printed).
int interactive(db::Database& db, const Filter& f, const Prompted& how, Members& sel) {
  std::vector<input::Keyword> kws = input::parse_keywords(kOptions);
  std::vector<Members> history;
  bool removing = false;
  bool single = how.single;
  while (true) {
    std::wstring a;
    if (input::ask((removing ? how.removePrompt : how.addPrompt).c_str(), a) != RTNORM) return RTCAN;
    if (a.empty()) break;
    std::wstring kw = input::match_keyword(kws, a);
    std::vector<db::Record*> found;
    bool haveStep = true;
    double p[3];
    Members passed;
    if (kw == L"Window" || kw == L"Crossing" || kw == L"BOX") {
      P c1, c2;
      int rc = ask_point(L"Specify first corner: ", c1);
      if (rc == RTCAN || rc == RTREJ) return rc;
      if (rc != RTNORM) continue;
      rc = ask_point(L"Specify opposite corner: ", c2);
      if (rc == RTCAN || rc == RTREJ) return rc;
      if (rc != RTNORM) continue;
      Shape s = kw == L"Window" ? Shape::Window : kw == L"Crossing" ? Shape::Crossing
                : (c2.x >= c1.x ? Shape::Window : Shape::Crossing);
      found = by_shape(db, s, {c1, c2});
    } else if (kw == L"WPolygon" || kw == L"CPolygon" || kw == L"Fence") {
      std::vector<P> pts;
      int rc = ask_points(kw == L"Fence" ? L"Specify first fence point: " : L"First polygon point: ", pts);
      if (rc == RTCAN || rc == RTREJ) return rc;
      size_t need = kw == L"Fence" ? 2 : 3;
      if (pts.size() < need) continue;
      found = by_shape(db, kw == L"WPolygon" ? Shape::WPolygon : kw == L"CPolygon" ? Shape::CPolygon : Shape::Fence, pts);
    } else if (kw == L"Last") {
      found = last_entity(db);
    } else if (kw == L"ALL") {
      found = visible_entities(db, true);
    } else if (kw == L"Previous") {
      found = records_of(previous_members());
    } else if (kw == L"Group") {
      std::wstring name;
      if (input::ask(L"Enter group name: ", name) != RTNORM) return RTCAN;
      found = group_members(db, name);
      if (found.empty()) {
        input::refuse(L"Group \"" + name + L"\" has not been defined.");
        continue;
      }
    } else if (kw == L"Add" || kw == L"Remove") {
      removing = kw == L"Remove";
      continue;
    } else if (kw == L"SIngle") {
      single = true;
      continue;
    } else if (kw == L"Undo") {
      if (history.empty()) {
        input::say(L"All selection steps have been undone.");
      } else {
        sel = history.back();
        history.pop_back();
        input::say(std::to_wstring(sel.size()) + L" total");
      }
      continue;
    } else if (passed_set(a, passed)) {
      found = records_of(passed);
    } else if (input_parse_point(a.c_str(), nullptr, p)) {
      input::set_lastpoint(p);
      P w = to_world(p);
      found = entities_at(db, w, pick_tolerance(), how.everything);
      if (found.empty()) {
        // A pick on nothing starts a window: left to right a window, right
        // to left a crossing.
        P c2;
        int rc = ask_point(L"Specify opposite corner: ", c2);
        if (rc == RTCAN || rc == RTREJ) return rc;
        if (rc != RTNORM) continue;
        found = by_shape(db, c2.x >= w.x ? Shape::Window : Shape::Crossing, {w, c2});
      }
    } else if (db::Record* r = entity_of_handle_answer(db, a, true)) {
      found = {r->parent ? r->parent : r};
    } else if (db::Record* r = a.find(L'@') != std::wstring::npos && a[0] != L'@'
                                   ? entity_of_handle_answer(db, a.substr(0, a.find(L'@')), true)
                                   : nullptr) {
      // An entity picked at a point ("#2A@10,5,0"): the point does not
      // matter to a selection.
      found = {r->parent ? r->parent : r};
    } else {
      haveStep = false;
    }
    if (how.groups) found = with_groups(db, std::move(found));
    if (!haveStep) {
      input::refuse(L"*Invalid selection*");
      input::say(L"Expects a point or Window/Last/Crossing/BOX/ALL/Fence/WPolygon/CPolygon/Group/Add/Remove/"
                 L"Previous/Undo/SIngle");
      if (g_strict) return RTREJ;
      continue;
    }
    // Only entities of the current space take part.
    bool paper = paper_is_current();
    found.erase(std::remove_if(found.begin(), found.end(),
                               [paper](db::Record* r) { return r->erased || !in_space(r, paper); }),
                found.end());
    size_t filtered = 0, dup = 0, changed = 0;
    history.push_back(sel);
    std::unordered_set<std::pair<int64_t, int64_t>, KeyHash> in(sel.begin(), sel.end());
    for (db::Record* r : found) {
      if (!f.pass(db, r)) {
        ++filtered;
        continue;
      }
      ads_name n;
      db::name_of(db, r, n);
      std::pair<int64_t, int64_t> k{n[0], n[1]};
      if (removing) {
        if (in.erase(k)) ++changed;
      } else if (!in.insert(k).second) {
        ++dup;
      } else {
        sel.push_back(k);
        ++changed;
      }
    }
    if (removing && changed)
      sel.erase(std::remove_if(sel.begin(), sel.end(), [&](const auto& k) { return !in.count(k); }), sel.end());
    std::wstring msg = std::to_wstring(found.size()) + L" found";
    if (removing) msg += L", " + std::to_wstring(changed) + L" removed";
    else if (dup) msg += L" (" + std::to_wstring(dup) + L" duplicate)";
    if (history.size() > 1 || removing) msg += L", " + std::to_wstring(sel.size()) + L" total";
    input::say(msg);
    if (filtered) input::say(std::to_wstring(filtered) + (filtered == 1 ? L" was filtered out." : L" were filtered out."));
    if (single && !sel.empty()) break;
  }
  return sel.empty() ? RTERROR : RTNORM;
}

// Points of a WP, CP or F mode: a list of RTPOINT/RT3DPOINT items (UCS).
std::vector<P> list_points(const void* pt1) {
  std::vector<P> pts;
  for (const resbuf* rb = static_cast<const resbuf*>(pt1); rb; rb = rb->rbnext) {
    if (rb->restype != RTPOINT && rb->restype != RT3DPOINT) continue;
    double p[3] = {rb->resval.rpoint[0], rb->resval.rpoint[1], rb->restype == RTPOINT ? 0 : rb->resval.rpoint[2]};
    pts.push_back(to_world(p));
  }
  return pts;
}

}  // namespace
}  // namespace arv::sel

namespace arv::sel {
// The "Select objects:" prompt of the host's own commands, with their
// prompt text. RTNORM with the selection (which may be empty; a non-empty
// one becomes the previous selection), RTCAN, or RTREJ when an answer fits
// no mode (the host's message is printed). No drawing: RTREJ. groups:
// group selection as PICKSTYLE says; false takes members one by one (the
// host's group editing).
int command_selection(const std::wstring& prompt, Members& out, bool groups) {
  out.clear();
  db::Database* db = db::working();
  if (!db) return RTREJ;
  Filter none;
  Prompted how;
  how.addPrompt = prompt;
  how.groups = groups;
  bool was = g_strict;
  g_strict = true;
  int rc = interactive(*db, none, how, out);
  g_strict = was;
  if (rc == RTERROR) {
    out.clear();
    return RTNORM;
  }
  if (rc == RTNORM) set_previous(out);
  return rc;
}
}  // namespace arv::sel

using namespace arv::sel;

int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss) {
  if (!ss) return RTERROR;
  arv::db::Database* db = arv::db::working();
  if (!db) return RTERROR;
  Filter f;
  std::wstring why;
  if (!f.compile(filter, &why)) {
    arv::input::say(L"; error: bad ssget list: " + why);
    return RTERROR;
  }
  std::wstring mode = str ? str : L"";
  while (!mode.empty() && mode[0] == L'_') mode.erase(0, 1);
  mode = upper(mode);
  std::vector<arv::db::Record*> found;
  Members sel;
  if (mode.empty() && pt1 && !pt2) {
    // No mode and one point: the entity nearest the point, as a pick at
    // "Select objects:" takes it (the host's (ssget pt)).
    found = entities_at(*db, to_world(static_cast<const double*>(pt1)), pick_tolerance(), false);
    sel = names_of(*db, found, f);
    if (sel.empty()) return RTERROR;
  } else if (mode.empty() || mode[0] == L':') {
    Prompted how;
    for (size_t i = 0; i < mode.size(); ++i) {
      if (mode[i] == L':' || mode[i] == L'_') continue;
      if (mode[i] == L'S') how.single = true;
      else if (mode[i] == L'E') how.everything = true;
      else if (mode[i] == L'$' && pt1) {
        const ACHAR* const* prompts = static_cast<const ACHAR* const*>(pt1);
        if (prompts[0]) how.addPrompt = prompts[0];
        if (prompts[1]) how.removePrompt = prompts[1];
      } else if (mode[i] != L'N' && mode[i] != L'U' && mode[i] != L'V' && mode[i] != L'K') {
        return RTERROR;
      }
    }
    // A command that uses the pick-first set takes it instead of asking,
    // as far as the filter lets its entities pass.
    if (!how.single && g_pickfirst_usable) {
      g_pickfirst_usable = false;
      const Members first = pickfirst_members();
      acedSSSetFirst(nullptr, nullptr);
      Members passed = names_of(*db, records_of(first), f);
      if (!passed.empty()) {
        store_new(passed, ss);
        set_previous(passed);
        return RTNORM;
      }
    }
    bool was = g_strict;
    g_strict = false;  // a module's own prompt asks again after a wrong answer
    int rc = interactive(*db, f, how, sel);
    g_strict = was;
    if (rc != RTNORM) return rc;
  } else {
    if (mode == L"X") {
      found = every_entity(*db, f);
    } else if (mode == L"W" || mode == L"C") {
      if (!pt1 || !pt2) return RTERROR;
      P a = to_world(static_cast<const double*>(pt1)), b = to_world(static_cast<const double*>(pt2));
      found = by_shape(*db, mode == L"W" ? Shape::Window : Shape::Crossing, {a, b});
    } else if (mode == L"WP" || mode == L"CP" || mode == L"F") {
      std::vector<P> pts = list_points(pt1);
      if (pts.size() < (mode == L"F" ? 2u : 3u)) return RTERROR;
      found = by_shape(*db, mode == L"WP" ? Shape::WPolygon : mode == L"CP" ? Shape::CPolygon : Shape::Fence, pts);
    } else if (mode == L"L") {
      found = last_entity(*db);
    } else if (mode == L"P") {
      found = records_of(previous_members());
    } else if (mode == L"I") {
      found = records_of(pickfirst_members());
    } else if (mode == L"A" || mode == L"ALL") {
      found = visible_entities(*db, true);
    } else {
      return RTERROR;
    }
    sel = names_of(*db, found, f);
    if (sel.empty()) return RTERROR;
  }
  store_new(sel, ss);
  set_previous(sel);
  return RTNORM;
}

namespace arv::host {

bool pickfirst_select(const std::wstring& line) {
  db::Database* db = db::working();
  if (!db) return false;
  std::vector<db::Record*> found;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::iswspace(line[i])) ++i;
    size_t j = i;
    while (j < line.size() && !std::iswspace(line[j])) ++j;
    if (j == i) break;
    db::Record* r = sel::entity_of_handle_answer(*db, line.substr(i, j - i), false);
    if (!r) return false;
    found.push_back(r->parent ? r->parent : r);
    i = j;
  }
  found = sel::with_groups(*db, std::move(found));
  sel::Members all = sel::pickfirst_members();
  const sel::Members picked = sel::names_of(*db, found, sel::Filter());
  all.insert(all.end(), picked.begin(), picked.end());
  ads_name ss;
  sel::store_new(all, ss);
  acedSSSetFirst(ss, nullptr);
  acedSSFree(ss);
  return true;
}

void pickfirst_command_begin(bool usesPickSet) {
  if (usesPickSet) sel::g_pickfirst_usable = true;
}

void pickfirst_command_end(bool usesPickSet) {
  if (!usesPickSet) return;
  sel::g_pickfirst_usable = false;
  acedSSSetFirst(nullptr, nullptr);
}

}  // namespace arv::host
