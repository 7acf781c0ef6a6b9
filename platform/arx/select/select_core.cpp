// The questions every selection asks of an entity: its space and layer
// state, what lies under a point, entity answers given as handles, and
// the extents that arv::entity_extents hands out.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cwctype>
#include <limits>

#include "../input/input_internal.h"
#include "arx/aced_select.h"
#include "select_internal.h"

namespace arv::sel {

// Every name asked for is cached, a missing layer included. No layer record gives 0, which counts
// as neither frozen nor off.
int LayerStates::flags_of(const std::wstring& name) {
  auto it = cache_.find(name);
  if (it != cache_.end()) return it->second;
  int f = 0;
  if (db::Record* l = db::table_lookup(db_, L"LAYER", name)) {
    // Bit 1 of item 70 feeds frozen(). A negative item 62 feeds off(). A record without 62
    // defaults to 7, which counts as not off.
    if (l->number(70, 0) & 1) f |= 1;
    if (l->number(62, 7) < 0) f |= 2;
  }
  cache_.emplace(name, f);
  return f;
}

int LayerStates::flags(const db::Record* e) {
  const db::Item* layer = e->find(8);
  // An entity with no item 8 is taken to be on layer "0".
  if (!layer) return flags_of(L"0");
  std::string_view bytes;
  // Short names are looked up by their stored bytes through the transparent hash, with no wstring
  // built. A hit costs no copy; only a miss copies the bytes once into short_cache_.
  if (!layer->short_text(bytes)) return flags_of(layer->text());
  auto it = short_cache_.find(bytes);
  if (it != short_cache_.end()) return it->second;
  const int f = flags_of(layer->text());
  short_cache_.emplace(std::string(bytes), f);
  return f;
}

bool LayerStates::frozen(const db::Record* e) { return flags(e) & 1; }
bool LayerStates::off(const db::Record* e) { return flags(e) & 2; }

// Missing variables default to model space (TILEMODE 1), so paper counts only when TILEMODE is 0
// and CVPORT is 1.
bool paper_is_current() { return input::var_int(L"TILEMODE", 1) == 0 && input::var_int(L"CVPORT", 2) == 1; }

// Null entities and entities without an owning block are in neither space. The block name must
// match in length, then match character by character, ignoring case.
bool in_space(const db::Record* e, bool paper) {
  if (!e || !e->block) return false;
  const std::wstring& b = e->block->name;
  const wchar_t* z = paper ? L"*Paper_Space" : L"*Model_Space";
  size_t n = std::wcslen(z);
  if (b.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (upper_char(b[i]) != upper_char(z[i])) return false;
  return true;
}

bool in_current_space(const db::Record* e) { return in_space(e, paper_is_current()); }

void name_of_record(db::Database& db, const db::Record* r, int64_t out[2]) { db::name_of(db, r, out); }

bool visible(const db::Record* e, bool paper, LayerStates& layers, bool includeOff) {
  // The cheap flag checks come first, so layer lookups and their caching happen only for live,
  // unerased entities of the space.
  return !e->erased && e->live() && in_space(e, paper) && !layers.frozen(e) && (includeOff || !layers.off(e));
}

std::vector<db::Record*> visible_entities(db::Database& db, bool includeOff) {
  std::vector<db::Record*> out;
  LayerStates layers(db);
  bool paper = paper_is_current();
  for (db::Record* e = db.layout_chain.first; e; e = e->next)
    if (visible(e, paper, layers, includeOff)) out.push_back(e);
  return out;
}

// PICKBOX pixels converted to drawing units; for example, 3 pixels at 0.5 units per pixel give
// 1.5.
double pick_tolerance() { return input::var_int(L"PICKBOX", 3) * input::units_per_pixel(); }

namespace {

// The picks of entities_at among the candidates (drawing order).
std::vector<db::Record*> nearest_of(db::Database& db, const std::vector<db::Record*>& candidates, const P& p, double tol,
                                    bool all) {
  std::vector<db::Record*> hits;
  db::Record* best = nullptr;
  double bestD = std::numeric_limits<double>::max();
  for (db::Record* e : candidates) {
    Geo g;
    build_geometry(db, e, Xform{}, g);
    double d = geo_distance(g, p);
    // A distance exactly equal to tol still counts as a hit.
    if (d > tol) continue;
    if (all) {
      hits.push_back(e);
    } else if (d <= bestD) {  // on a tie the entity drawn last is on top
      bestD = d;
      best = e;
    }
  }
  if (!all && best) hits.push_back(best);
  return hits;
}

}  // namespace

std::vector<db::Record*> entities_at(db::Database& db, const P& p, double tol, bool all) {
  // Only an entity whose shape comes within tol of p can be picked.
  std::vector<db::Record*> near;
  // A non-finite tol, or an index that refuses the XY box, falls back to walking every visible
  // entity.
  if (!std::isfinite(tol) || !entities_near(db, {p.x - tol, p.y - tol, 0}, {p.x + tol, p.y + tol, 0}, near))
    return nearest_of(db, visible_entities(db, false), p, tol, all);
  LayerStates layers(db);
  const bool paper = paper_is_current();
  // The index also returns erased entities, entities from both spaces and some that are not near,
  // so visibility is checked here.
  near.erase(std::remove_if(near.begin(), near.end(), [&](db::Record* e) { return !visible(e, paper, layers, false); }),
             near.end());
  std::vector<db::Record*> hits = nearest_of(db, near, p, tol, all);
  // Debug builds check the indexed result against the full walk, which doubles the work there.
  assert(hits == nearest_of(db, visible_entities(db, false), p, tol, all));
  return hits;
}

db::Record* entity_of_handle_answer(db::Database& db, const std::wstring& answer, bool bareAllowed) {
  std::wstring h;
  // "#2A" and "handle:2A" give "2A". The prefix must be all lower or all upper case, and something
  // must follow it.
  if (answer.size() > 1 && answer[0] == L'#') h = answer.substr(1);
  else if (answer.size() > 7 && (answer.compare(0, 7, L"handle:") == 0 || answer.compare(0, 7, L"HANDLE:") == 0))
    h = answer.substr(7);
  else if (bareAllowed) h = answer;
  // More than 16 hex digits cannot fit in a 64-bit handle.
  if (h.empty() || h.size() > 16) return nullptr;
  for (wchar_t c : h)
    if (!std::iswxdigit(c)) return nullptr;
  uint64_t v = db::parse_handle(h);
  if (!v) return nullptr;
  db::Record* r = db::record_of_handle(db, v);
  // Sub entities pass too, because only the kind and the erased flag are checked.
  if (!r || r->kind != db::Kind::Entity || r->erased) return nullptr;
  return r;
}

P representative_point(db::Database& db, db::Record* e) {
  Geo g;
  build_geometry(db, e, Xform{}, g);
  // A VERTEX reports its own item 10 point rather than a point of its built shape.
  if (e->type == L"VERTEX") {
    const db::Item* it = e->find(10);
    if (it) return {it->v[0], it->v[1], it->v[2]};
  }
  // Preference order: the first insert point, then the first node, then the first piece's start,
  // then the first area's first point. If all are empty, the default P is returned.
  if (!g.inserts.empty()) return g.inserts[0];
  if (!g.nodes.empty()) return g.nodes[0];
  if (!g.pieces.empty()) return g.pieces[0].a;
  if (!g.areas.empty()) return g.areas[0][0];
  return {};
}

}  // namespace arv::sel

namespace arv {

bool sel::model_space_extents(db::Database& db, double lo[3], double hi[3]) {
  bool any = false;
  Geo g;  // one shape, emptied for each entity (its lists keep their room)
  for (db::Record* r = db.layout_chain.first; r; r = r->next) {
    // Records with a nonzero item 67 are skipped, as are erased and dead ones. lo and hi are left
    // untouched when the result is false.
    if (r->erased || !r->live() || r->number(67, 0) != 0) continue;
    g.pieces.clear();
    g.nodes.clear();
    g.inserts.clear();
    g.areas.clear();
    build_geometry(db, r, Xform{}, g);
    double a[3], b[3];
    if (!geo_extents(g, a, b)) continue;
    bool finite = true;
    for (int i = 0; i < 3; ++i) finite = finite && std::isfinite(a[i]) && std::isfinite(b[i]);
    if (!finite) continue;  // a shape out of range of numbers says nothing of the extents
    for (int i = 0; i < 3; ++i) {
      // The first finite box seeds lo and hi. For example, boxes x 0..2 and then 1..5 give 0..5.
      lo[i] = any ? std::min(lo[i], a[i]) : a[i];
      hi[i] = any ? std::max(hi[i], b[i]) : b[i];
    }
    any = true;
  }
  return any;
}

bool entity_extents(const ads_name ent, double lo[3], double hi[3]) {
  db::Record* r = db::record_of_name(ent);
  if (!r || r->kind != db::Kind::Entity || !lo || !hi) return false;
  // The drawing is found from the name's second word. Without it, no geometry can be built.
  db::Database* db = db::database_of_tag(ent[1]);
  if (!db) return false;
  sel::Geo g;
  if (r->type == L"VERTEX") {
    const db::Item* it = r->find(10);
    if (!it) return false;
    // A VERTEX gets a zero-size box at its item 10 point.
    for (int i = 0; i < 3; ++i) lo[i] = hi[i] = it->v[i];
    return true;
  }
  sel::build_geometry(*db, r, sel::Xform{}, g);
  return sel::geo_extents(g, lo, hi);
}

}  // namespace arv
