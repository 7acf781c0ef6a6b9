// What the selections keep of a drawing so that a selection costs what it
// finds rather than what the drawing holds: the main entities of model and
// paper space by the box of their shape (an R-tree of Boost.Geometry) and
// by type, each in drawing order, and the groups by their members.
//
// A roll-mat command selects by window, crossing and fence once or more
// for every mat of a slab, and -GROUP looks for the groups of what it
// takes; both used to go over the whole drawing for every question. The
// indexes are made on the first question and then brought up to date from
// the drawing's change log (db::changes_since): only the records changed
// since are looked at again. Answers are the ones a walk over the drawing
// gives: the indexes only leave out entities whose shape cannot meet the
// region asked about (or that are of another type, or in no group), and
// the caller tests the rest exactly as before. Debug builds check every
// answer against that walk.
//
// What an entity's shape depends on besides its own record: its
// sub-entities (vertices, attributes), which the log names by themselves
// and which count for their main entity; and for inserts and dimensions
// the block definitions, whose change makes every insert and dimension be
// looked at again.
#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "select_internal.h"

namespace arv::sel {
namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using BPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using BBox = bg::model::box<BPoint>;
using Boxed = std::pair<BBox, db::Record*>;

// Where an entity stands in the index.
struct Placed {
  uint64_t seq = 0;      // its place in the drawing order (ascending along the chain)
  bool boxed = false;    // in the tree under `box`
  bool unboxed = false;  // in EntityIndex::unboxed
  BBox box;
};

// The main entities of the layout chain (model and paper space). Erased
// ones keep their place in the order but have no box: bringing one back is
// a change like any other.
struct EntityIndex : db::Store {
  uint64_t seen = 0;  // change log position looked at
  bool built = false;
  uint64_t next_seq = 0;
  std::unordered_map<const db::Record*, Placed> placed;
  bgi::rtree<Boxed, bgi::rstar<16>> tree;
  // Shapes with a coordinate that is no finite number: the tests cannot
  // be bounded by a box for them, so every question takes them along.
  std::unordered_set<db::Record*> unboxed;
  // Inserts and dimensions: their shapes follow block definitions.
  std::unordered_set<db::Record*> block_users;
  // Entities by type (the interned type text), in drawing order. A pair
  // whose sequence is no longer the entity's own is left over from an
  // earlier place and is skipped.
  std::unordered_map<const std::wstring*, std::vector<std::pair<uint64_t, db::Record*>>> by_type;
};

bool finite(const P& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// True when every coordinate the tests read of the shape is a finite
// number (a single NaN can make a piece seem to cross any edge).
bool finite_shape(const Geo& g) {
  for (const Piece& s : g.pieces)
    if (!finite(s.a) || !finite(s.b) || (s.arc && (!finite(s.c) || !std::isfinite(s.r) || !std::isfinite(s.a0) || !std::isfinite(s.sweep))))
      return false;
  for (const P& n : g.nodes)
    if (!finite(n)) return false;
  for (const auto& q : g.areas)
    for (const P& c : q)
      if (!finite(c)) return false;
  return true;
}

// The box of a shape's extents with room for the tests' tolerance (a
// point within curve::kSamePoint of an edge meets it) and for the
// rounding of their arithmetic on large coordinates.
BBox widened(const double lo[3], const double hi[3]) {
  const double m = 1e-5 + 1e-9 * std::max({std::fabs(lo[0]), std::fabs(lo[1]), std::fabs(hi[0]), std::fabs(hi[1])});
  return BBox(BPoint(lo[0] - m, lo[1] - m), BPoint(hi[0] + m, hi[1] + m));
}

bool uses_blocks(const db::Record* r) { return r->type == L"INSERT" || r->type == L"DIMENSION"; }

bool chained(const db::Record* r) {
  return r->live() && r->block && r->block->layout && r->block->chain &&
         (r->prev || r->next || r->block->chain->first == r);
}

// Takes the entity's shape out of the index.
void unplace(EntityIndex& x, db::Record* r, Placed& p) {
  if (p.boxed) x.tree.remove(Boxed(p.box, r));
  if (p.unboxed) x.unboxed.erase(r);
  p.boxed = p.unboxed = false;
}

// Where the entity's shape lies now: into `box` (true), or in no box
// (`unboxed`); false with `unboxed` false when it has no shape or is
// erased, and no window or fence takes it.
bool shape_box(db::Database& db, db::Record* r, BBox& box, bool& unboxed) {
  unboxed = false;
  if (r->erased) return false;
  Geo g;
  build_geometry(db, r, Xform{}, g);
  double lo[3], hi[3];
  if (!geo_extents(g, lo, hi)) return false;
  if (!finite_shape(g) || !std::isfinite(lo[0]) || !std::isfinite(lo[1]) || !std::isfinite(hi[0]) ||
      !std::isfinite(hi[1])) {
    unboxed = true;
    return false;
  }
  box = widened(lo, hi);
  return true;
}

// Puts the entity's shape as it is now into the index.
void place(db::Database& db, EntityIndex& x, db::Record* r, Placed& p) {
  unplace(x, r, p);
  p.boxed = shape_box(db, r, p.box, p.unboxed);
  if (p.boxed) x.tree.insert(Boxed(p.box, r));
  if (p.unboxed) x.unboxed.insert(r);
}

// Gives the entity the next place in the drawing order.
Placed& add(EntityIndex& x, db::Record* r) {
  Placed& p = x.placed[r];
  p.seq = ++x.next_seq;
  x.by_type[&r->type.str()].emplace_back(p.seq, r);
  return p;
}

void rebuild(db::Database& db, EntityIndex& x) {
  x.placed.clear();
  x.tree.clear();
  x.unboxed.clear();
  x.block_users.clear();
  x.by_type.clear();
  x.next_seq = 0;
  std::vector<Boxed> boxes;
  for (db::Record* r = db.layout_chain.first; r; r = r->next) {
    if (!r->live()) continue;
    Placed& p = add(x, r);
    if (uses_blocks(r)) x.block_users.insert(r);
    p.boxed = shape_box(db, r, p.box, p.unboxed);
    if (p.boxed) boxes.emplace_back(p.box, r);
    if (p.unboxed) x.unboxed.insert(r);
  }
  // Loaded in one go: a tree packed at once answers faster.
  x.tree = decltype(x.tree)(boxes.begin(), boxes.end());
  x.built = true;
  x.seen = db.changes.end();
}

// What a logged change means to the index: an entity of model or paper
// space (or a sub-entity of one) to look at again, or a block definition
// changed.
void note(db::Record* r, std::vector<db::Record*>& dirty, bool& blocks) {
  switch (r->kind) {
    case db::Kind::Entity: {
      db::Record* main = r->parent ? r->parent : r;
      if (main->block && main->block->layout) dirty.push_back(main);
      else blocks = true;
      break;
    }
    case db::Kind::BlockBegin:
    case db::Kind::BlockEnd: blocks = true; break;
    case db::Kind::TableRecord:
      if (r->type == L"BLOCK_RECORD") blocks = true;
      break;
    default: break;
  }
}

// The index of the drawing, brought up to date.
EntityIndex& entity_index(db::Database& db) {
  if (!db.selection_index) db.selection_index = std::make_unique<EntityIndex>();
  auto& x = static_cast<EntityIndex&>(*db.selection_index);
  std::vector<db::Record*> dirty;
  bool blocks = false;
  if (!x.built || !db::changes_since(db, x.seen, [&](const db::Change& c) { note(c.r, dirty, blocks); })) {
    rebuild(db, x);
    return x;
  }
  std::unordered_set<db::Record*> done;
  std::vector<db::Record*> added;
  for (db::Record* r : dirty) {
    if (!done.insert(r).second) continue;
    auto it = x.placed.find(r);
    if (!chained(r)) {  // an undone creation, or not yet in the chain
      if (it != x.placed.end()) {
        unplace(x, r, it->second);
        x.placed.erase(it);
        x.block_users.erase(r);
      }
      continue;
    }
    Placed* p = it != x.placed.end() ? &it->second : nullptr;
    if (!p) {
      p = &add(x, r);
      added.push_back(r);
    }
    if (uses_blocks(r)) x.block_users.insert(r);
    place(db, x, r, *p);
  }
  // New entities are appended to the chain, so their places follow every
  // other's; an entity put anywhere else has the order worked out again.
  for (db::Record* r : added) {
    const uint64_t s = x.placed.at(r).seq;
    auto before = r->prev ? x.placed.find(r->prev) : x.placed.end();
    auto after = r->next ? x.placed.find(r->next) : x.placed.end();
    if ((r->prev && (before == x.placed.end() || before->second.seq >= s)) ||
        (r->next && (after == x.placed.end() || after->second.seq <= s))) {
      rebuild(db, x);
      return x;
    }
  }
  if (blocks)
    for (db::Record* r : x.block_users) place(db, x, r, x.placed.at(r));
  return x;
}

// The records of (sequence, record) pairs in drawing order, as long as
// they still stand in the chain.
std::vector<db::Record*> in_order(std::vector<std::pair<uint64_t, db::Record*>>& found) {
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<db::Record*> out;
  out.reserve(found.size());
  for (const auto& f : found)
    if (chained(f.second)) out.push_back(f.second);
  return out;
}

// The groups by member: for each handle, the objects that list it under
// 340 or once did (a group is checked by its caller), each once.
struct GroupIndex : db::Store {
  uint64_t seen = 0;
  bool built = false;
  std::unordered_map<uint64_t, std::vector<db::Record*>> by_member;
  // Objects that grew at their end since the index was made: how many of
  // their groups it has read. The group dictionary grows by an entry with
  // each group made; reading it whole each time made -GROUP slower with
  // every group the drawing held.
  std::unordered_map<const db::Record*, size_t> read_to;
};

// Notes the members the object lists from its group `from` on.
void note_members(GroupIndex& x, db::Record* g, size_t from = 0) {
  for (size_t i = from; i < g->items.size(); ++i) {
    const db::Item& it = g->items[i];
    if (it.code != 340) continue;
    std::vector<db::Record*>& gs = x.by_member[it.handle()];
    if (std::find(gs.begin(), gs.end(), g) == gs.end()) gs.push_back(g);
  }
}

GroupIndex& group_index(db::Database& db) {
  if (!db.group_index) db.group_index = std::make_unique<GroupIndex>();
  auto& x = static_cast<GroupIndex&>(*db.group_index);
  std::unordered_map<db::Record*, bool> changed;  // object -> only grown at its end
  if (x.built && db::changes_since(db, x.seen, [&](const db::Change& c) {
        if (c.r->kind != db::Kind::Object) return;
        auto [at, fresh] = changed.emplace(c.r, c.append);
        if (!fresh && !c.append) at->second = false;
      })) {
    for (auto [g, grown] : changed) {
      auto read = x.read_to.find(g);
      const bool on = grown && read != x.read_to.end() && read->second <= g->items.size();
      note_members(x, g, on ? read->second : 0);
      if (grown || read != x.read_to.end()) x.read_to[g] = g->items.size();
    }
    return x;
  }
  // Groups are objects of any kind that the group dictionary names: every
  // object's member list counts.
  x.by_member.clear();
  x.read_to.clear();
  for (const auto& r : db.records)
    if (r->kind == db::Kind::Object) note_members(x, r.get());
  x.built = true;
  x.seen = db.changes.end();
  return x;
}

}  // namespace

bool entities_near(db::Database& db, const P& lo, const P& hi, std::vector<db::Record*>& out) {
  if (!finite(lo) || !finite(hi)) return false;
  EntityIndex& x = entity_index(db);
  std::vector<Boxed> hits;
  x.tree.query(bgi::intersects(BBox(BPoint(lo.x, lo.y), BPoint(hi.x, hi.y))), std::back_inserter(hits));
  std::vector<std::pair<uint64_t, db::Record*>> found;
  found.reserve(hits.size() + x.unboxed.size());
  for (const Boxed& h : hits) found.emplace_back(x.placed.at(h.second).seq, h.second);
  for (db::Record* r : x.unboxed) found.emplace_back(x.placed.at(r).seq, r);
  out = in_order(found);
  return true;
}

std::vector<db::Record*> entities_of_types(db::Database& db, const std::vector<std::wstring>& upper_types) {
  EntityIndex& x = entity_index(db);
  std::vector<std::pair<uint64_t, db::Record*>> found;
  for (auto& [type, list] : x.by_type) {
    if (std::find(upper_types.begin(), upper_types.end(), db::upper(*type)) == upper_types.end()) continue;
    for (const auto& [seq, r] : list)
      if (auto it = x.placed.find(r); it != x.placed.end() && it->second.seq == seq) found.emplace_back(seq, r);
  }
  return in_order(found);
}

const std::vector<db::Record*>& groups_listing(db::Database& db, uint64_t member) {
  static const std::vector<db::Record*> none;
  GroupIndex& x = group_index(db);
  auto it = x.by_member.find(member);
  return it == x.by_member.end() ? none : it->second;
}

}  // namespace arv::sel
