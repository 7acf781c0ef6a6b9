// The selection-set store: sets by name, their members in order with an
// index for membership, the previous set ("P") and the pick-first set, and
// the acedSS* calls on them.
//
// A set's name is (serial, kSetTag): the tag lies far above every drawing's
// tag, so an entity name is never taken for a set, and serials are never
// reused, so a freed set's name stays refused.
#include <map>
#include <unordered_set>

#include "arx/aced_select.h"
#include "select_internal.h"

namespace arv::sel {
namespace {

const int64_t kSetTag = 0x5353455400000000LL;  // "SSET"

struct PairHash {
  size_t operator()(const std::pair<int64_t, int64_t>& p) const {
    return std::hash<int64_t>()(p.first) * 31 + std::hash<int64_t>()(p.second);
  }
};

struct Set {
  Members members;
  std::unordered_set<std::pair<int64_t, int64_t>, PairHash> index;
  bool add(const std::pair<int64_t, int64_t>& n) {
    if (!index.insert(n).second) return false;
    members.push_back(n);
    return true;
  }
};

struct Store {
  std::map<int64_t, Set> sets;
  int64_t next = 1;
  Members previous;
  Members pickfirst;
};

Store& store() {
  static Store s;
  return s;
}

Set* set_of(const ads_name ss) {
  if (!ss || ss[1] != kSetTag) return nullptr;
  auto it = store().sets.find(ss[0]);
  return it == store().sets.end() ? nullptr : &it->second;
}

// An erased entity (or a part of one) is no candidate for a set: it is
// gone until UNDO brings it back.
bool is_entity(const ads_name e) {
  db::Record* r = e ? db::record_of_name(e) : nullptr;
  return r && !r->erased && !(r->parent && r->parent->erased);
}

// Members whose entity is gone (erased or undone) are left out.
Members live(const Members& m) {
  Members out;
  for (const auto& n : m) {
    ads_name e = {n.first, n.second};
    db::Record* r = db::record_of_name(e);
    if (r && !r->erased) out.push_back(n);
  }
  return out;
}

}  // namespace

void store_new(const Members& m, ads_name out) {
  Store& s = store();
  int64_t id = s.next++;
  Set& set = s.sets[id];
  set.members.reserve(m.size());
  set.index.reserve(m.size());
  for (const auto& n : m) set.add(n);
  out[0] = id;
  out[1] = kSetTag;
}

const Members* store_members(const ads_name ss) {
  Set* s = set_of(ss);
  return s ? &s->members : nullptr;
}

void set_previous(const Members& m) { store().previous = m; }
Members previous_members() { return live(store().previous); }
Members pickfirst_members() { return live(store().pickfirst); }

}  // namespace arv::sel

using namespace arv::sel;

int acedSSFree(const ads_name sname) {
  if (!set_of(sname)) return RTERROR;
  store().sets.erase(sname[0]);
  return RTNORM;
}

int acedSSLength(const ads_name sname, int32_t* len) {
  Set* s = set_of(sname);
  if (!s || !len) return RTERROR;
  *len = static_cast<int32_t>(s->members.size());
  return RTNORM;
}

int acedSSAdd(const ads_name ename, const ads_name sname, ads_name result) {
  if (!result) return RTERROR;
  bool haveEnt = ename && !ads_name_nil(ename);
  bool haveSet = sname && !ads_name_nil(sname);
  if (haveEnt && !is_entity(ename)) return RTERROR;
  if (!haveSet) {
    Members m;
    if (haveEnt) m.push_back({ename[0], ename[1]});
    store_new(m, result);
    return RTNORM;
  }
  Set* s = set_of(sname);
  if (!s) return RTERROR;
  if (haveEnt) s->add({ename[0], ename[1]});
  result[0] = sname[0];
  result[1] = sname[1];
  return RTNORM;
}

int acedSSDel(const ads_name ename, const ads_name ss) {
  Set* s = set_of(ss);
  if (!s || !ename) return RTERROR;
  std::pair<int64_t, int64_t> n{ename[0], ename[1]};
  if (!s->index.erase(n)) return RTERROR;
  for (auto it = s->members.begin(); it != s->members.end(); ++it)
    if (*it == n) {
      s->members.erase(it);
      break;
    }
  return RTNORM;
}

int acedSSName(const ads_name ss, int32_t i, ads_name entres) {
  Set* s = set_of(ss);
  if (!s || !entres || i < 0 || static_cast<size_t>(i) >= s->members.size()) return RTERROR;
  entres[0] = s->members[i].first;
  entres[1] = s->members[i].second;
  return RTNORM;
}

int acedSSMemb(const ads_name ename, const ads_name ss) {
  Set* s = set_of(ss);
  if (!s || !ename) return RTERROR;
  return s->index.count({ename[0], ename[1]}) ? RTNORM : RTERROR;
}

int acedSSSetFirst(const ads_name pset, const ads_name) {
  if (!pset || ads_name_nil(pset)) {
    store().pickfirst.clear();
    return RTNORM;
  }
  Set* s = set_of(pset);
  if (!s) return RTERROR;
  store().pickfirst = s->members;
  return RTNORM;
}

int acedSSGetFirst(resbuf** gset, resbuf** pset) {
  if (gset) *gset = nullptr;
  if (pset) {
    *pset = nullptr;
    Members m = pickfirst_members();
    if (!m.empty()) {
      resbuf* rb = acutNewRb(RTPICKS);
      if (!rb) return RTERROR;
      store_new(m, rb->resval.rlname);
      *pset = rb;
    }
  }
  return RTNORM;
}

namespace arv {
int selection_sets_open() { return static_cast<int>(sel::store().sets.size()); }
}  // namespace arv
