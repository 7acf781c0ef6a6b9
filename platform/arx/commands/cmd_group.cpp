// The host's -GROUP command: Create, Add, Remove, Explode, REName,
// Selectable and the list "?".
//
// Selectable asks "Toggle it? [Yes/No] <Y>", so the empty answer that
// programs send toggles: a group made selectable by Create becomes
// unselectable (the mesh commands rely on this for their field groups, so
// that a pick with PICKSTYLE 1 takes one mesh's group, not the whole field).
//
// Groups are GROUP objects in the named-object dictionary's "ACAD_GROUP"
// dictionary, their members listed as 340 groups; the database keeps the
// members' reactors in step whenever a group's list changes. Exploding a
// group empties it, takes it out of the dictionary and erases the object;
// its members stay in the drawing.
//
// COPY of whole selectable groups (group selection on) puts each group's
// copies in an unnamed group "*A<n>", as the host does (group_copies); the
// mesh-field copy regroups them under names of its own.
#include "cmd_internal.h"

#include "../db/dbmodel.h"
#include "arx/dbads.h"

#include <algorithm>
#include <map>
#include <utility>

namespace arv::cmd {
namespace {

// The group dictionary, made when missing and `create` is set.
bool group_dict(ads_name out, bool create) {
  ads_name nod;
  if (acdbNamedObjDict(nod) != RTNORM) return false;
  // Looked up in the database rather than by acdbDictSearch, which would
  // hand back the list of every group for the one name wanted.
  db::Database* db = db::working();
  db::Record* nod_r = db::record_of_name(nod);
  uint64_t h = 0;
  size_t at = 0;
  if (db && nod_r && db::dict_lookup(*db, *nod_r, L"ACAD_GROUP", h, at))
    if (db::Record* r = db::record_of_handle(*db, h)) {
      db::name_of(*db, r, out);
      return true;
    }
  if (!create) return false;
  List d;
  d.add(0, L"DICTIONARY").add(100, L"AcDbDictionary");
  if (acdbEntMakeX(d.head, out) != RTNORM) return false;
  return acdbDictAdd(nod, L"ACAD_GROUP", out) == RTNORM;
}

// The group object named `name`; false when there is none.
bool find_group(const std::wstring& name, ads_name out) {
  ads_name dict;
  if (name.empty() || !group_dict(dict, false)) return false;
  resbuf* l = acdbDictSearch(dict, name.c_str(), 0);
  const resbuf* n = rb_find(l, -1);
  bool ok = n != nullptr;
  if (ok) ads_name_set(n->resval.rlname, out);
  acutRelRb(l);
  return ok;
}

// The names in the group dictionary, in its order.
std::vector<std::wstring> group_names() {
  std::vector<std::wstring> out;
  ads_name dict;
  if (!group_dict(dict, false)) return out;
  db::Record* r = db::record_of_name(dict);
  if (!r) return out;
  for (auto& e : db::dict_entries(*r)) out.push_back(e.first);
  return out;
}

// Asks for an existing group's name; a missing one fails.
std::wstring ask_group(const std::wstring& prompt, ads_name g) {
  std::wstring n = ask(prompt);
  if (n.empty()) cancel();
  if (!find_group(n, g)) fail(L"Group \"" + n + L"\" does not exist.");
  return n;
}

// Rewrites a group's member list: its groups but the 340s, then `members`.
void write_members(const ads_name g, const std::vector<Ent>& members) {
  resbuf* l = acdbEntGet(g);
  if (!l) fail(L"The group cannot be read.");
  List m;
  for (resbuf* r = l; r; r = r->rbnext) {
    if (r->restype == 340 || r->restype == 330 || r->restype == 102 || r->restype == 5) continue;
    resbuf* c = acutNewRb(r->restype);
    switch (acdbValueKind(r->restype)) {
      case kArvString:
      case kArvHandle:
        m.add(r->restype, std::wstring(r->resval.rstring ? r->resval.rstring : L""));
        acutRelRb(c);
        continue;
      default: c->resval = r->resval; break;
    }
    m.link(c);
  }
  acutRelRb(l);
  for (const Ent& e : members) {
    resbuf* c = acutNewRb(340);
    c->resval.rlname[0] = e.n[0];
    c->resval.rlname[1] = e.n[1];
    m.link(c);
  }
  if (acdbEntMod(m.head) != RTNORM) fail(L"The group could not be changed.");
}

// The live members of a group in their order.
std::vector<Ent> members_of(const ads_name g) {
  std::vector<Ent> out;
  resbuf* l = acdbEntGet(g);
  for (resbuf* r = l; r; r = r->rbnext)
    if (r->restype == 340) {
      Ent e;
      e.n[0] = r->resval.rlname[0];
      e.n[1] = r->resval.rlname[1];
      if (db::Record* rr = rec(e); rr && !rr->erased) out.push_back(e);
    }
  acutRelRb(l);
  return out;
}

// Where the search for a free unnamed name may start: every "*A<n>" below
// `next` was taken when last looked. Names stay taken while the group
// dictionary only gains entries; an entry removed or renamed, a change
// undone, or a drawing that changed beyond what its log tells start the
// search from "*A1" again. A copy of many grouped objects names one group
// after another, and trying every name from "*A1" each time made it slow
// with the square of the groups.
struct UnnamedHint {
  int64_t drawing = 0;         // the drawing's tag
  uint64_t seen = 0;           // its change log looked at
  const db::Record* dict = nullptr;  // its group dictionary
  int next = 1;
};

// The first free name of an unnamed group: "*A1", "*A2", ...
std::wstring unnamed_name() {
  static UnnamedHint hint;
  ads_name dict;
  db::Database* db = db::working();
  const db::Record* d = db && group_dict(dict, false) ? db::record_of_name(dict) : nullptr;
  bool kept = db && d && hint.drawing == db->tag && hint.dict == d;
  if (kept && !db::changes_since(*db, hint.seen, [&](const db::Change& c) {
        if ((c.r == d && !c.append) || c.r->dead) kept = false;
      }))
    kept = false;
  int k = kept ? hint.next : 1;
  ads_name g;
  while (find_group(L"*A" + std::to_wstring(k), g)) ++k;
  if (db && d) hint = UnnamedHint{db->tag, db->changes.end(), d, k};
  return L"*A" + std::to_wstring(k);
}

// Makes a group object of the members and lists it under name; false when
// the drawing refuses it.
bool make_group(const std::wstring& name, const std::wstring& desc, bool unnamed, const std::vector<Ent>& members) {
  List l;
  l.add(0, L"GROUP").add(100, L"AcDbGroup").add(300, desc).add(70, unnamed ? 1 : 0).add(71, 1);
  for (const Ent& e : members) {
    resbuf* c = acutNewRb(340);
    c->resval.rlname[0] = e.n[0];
    c->resval.rlname[1] = e.n[1];
    l.link(c);
  }
  ads_name dict, made;
  return group_dict(dict, true) && acdbEntMakeX(l.head, made) == RTNORM && acdbDictAdd(dict, name.c_str(), made) == RTNORM;
}

// Create: name ("*" for an unnamed group), description, members.
void create() {
  std::wstring name = ask(L"\nEnter a group name or [?]: ");
  if (name.empty()) cancel();
  bool unnamed = name == L"*";
  ads_name g;
  if (unnamed) {
    name = unnamed_name();
  } else {
    if (name.size() > 255 || name.find_first_of(L"<>/\\\":;?*|,=`") != std::wstring::npos)
      fail(L"Invalid group name.");
    if (find_group(name, g)) fail(L"Group \"" + name + L"\" already exists.");
  }
  std::wstring desc = ask(L"\nEnter a group description: ", true);
  std::vector<Ent> members = select_objects(L"\nSelect objects for grouping: ");
  if (members.empty()) fail(L"No objects selected; the group was not made.");
  if (!make_group(name, desc, unnamed, members)) fail(L"The group could not be made.");
}

// Dissolves a group: emptied, out of the dictionary, the object erased.
void explode(const std::wstring& name, const ads_name g) {
  write_members(g, {});
  ads_name dict;
  if (group_dict(dict, false)) acdbDictRemove(dict, name.c_str());
  db::Database& d = model();
  if (db::Record* r = db::record_of_name(g)) {
    db::journal_before_change(d, r);
    r->erased = true;
  }
}

// -GROUP: one option per run.
void cmd_group() {
  std::wstring k = ask_keyword(L"\nEnter a group option\n[?/Order/Add/Remove/Explode/REName/Selectable/Create] <Create>: ",
                               L"? Order Add Remove Explode REName Selectable Create", L"Create");
  ads_name g;
  if (k == L"Create") {
    create();
  } else if (k == L"Add") {
    ask_group(L"\nEnter a group name or [?]: ", g);
    std::vector<Ent> m = members_of(g);
    for (const Ent& e : select_objects(L"\nSelect objects to add to group...\nSelect objects: ", false))
      if (std::find(m.begin(), m.end(), e) == m.end()) m.push_back(e);
    write_members(g, m);
  } else if (k == L"Remove") {
    ask_group(L"\nEnter a group name or [?]: ", g);
    std::vector<Ent> m = members_of(g);
    for (const Ent& e : select_objects(L"\nSelect objects to remove from group...\nRemove objects: ", false)) {
      auto it = std::find(m.begin(), m.end(), e);
      if (it != m.end()) m.erase(it);
    }
    write_members(g, m);
  } else if (k == L"Explode") {
    std::wstring name = ask_group(L"\nEnter a group name or [?]: ", g);
    explode(name, g);
  } else if (k == L"REName") {
    std::wstring old = ask_group(L"\nEnter a group name to rename or [?]: ", g);
    std::wstring nn = ask(L"\nEnter a new name for group or [?]: ");
    ads_name other, dict;
    if (nn.empty()) cancel();
    if (find_group(nn, other)) fail(L"Group \"" + nn + L"\" already exists.");
    if (!group_dict(dict, false) || acdbDictRename(dict, old.c_str(), nn.c_str()) != RTNORM)
      fail(L"The group could not be renamed.");
  } else if (k == L"Selectable") {
    ask_group(L"\nEnter a group name or [?]: ", g);
    Held held(acdbEntGet(g));
    resbuf* l = held.l;
    if (!l) fail(L"The group cannot be read.");
    resbuf* s = rb_find(l, 71);
    bool selectable = !s || s->resval.rint != 0;
    bool toggle = ask_yes_no(std::wstring(L"\nThis group is ") + (selectable ? L"SELECTABLE" : L"UNSELECTABLE") +
                                 L".  Toggle it? [Yes/No] <Y>: ",
                             true);
    if (toggle) {
      if (!s) {
        s = acutNewRb(71);
        resbuf* t = l;
        while (t->rbnext) t = t->rbnext;
        t->rbnext = s;
      }
      s->resval.rint = selectable ? 0 : 1;
      acdbEntMod(l);
    }
  } else if (k == L"?") {
    std::wstring pat = ask(L"\nEnter group name(s) to list <*>: ");
    if (pat.empty()) pat = L"*";
    for (const std::wstring& n : group_names())
      if (wc_match(n, pat)) say(L"\n" + n);
  } else {
    fail(L"Order is not supported here.");
  }
}

}  // namespace

void group_copies(const std::vector<Ent>& originals, const std::vector<Ent>& copies) {
  if (!(var_int(L"PICKSTYLE", 1) & 1) || originals.size() != copies.size()) return;
  std::map<std::pair<int64_t, int64_t>, size_t> index;  // original -> its copy's position
  for (size_t k = 0; k < originals.size(); ++k) index.emplace(std::make_pair(originals[k].n[0], originals[k].n[1]), k);
  std::vector<std::vector<Ent>> made;
  for (const std::wstring& name : group_names()) {
    ads_name g;
    if (!find_group(name, g)) continue;
    Held held(acdbEntGet(g));
    const resbuf* s = rb_find(held.l, 71);
    if (s && s->resval.rint == 0) continue;  // unselectable: its members were taken alone
    std::vector<Ent> group;
    for (const Ent& m : members_of(g)) {
      auto it = index.find(std::make_pair(m.n[0], m.n[1]));
      if (it == index.end()) {
        group.clear();
        break;
      }
      group.push_back(copies[it->second]);
    }
    if (!group.empty()) made.push_back(std::move(group));
  }
  // Made after the walk, so the new groups are not themselves looked at.
  for (const std::vector<Ent>& group : made) make_group(unnamed_name(), L"", true, group);
}

namespace {

const bool registered = [] {
  add_command(L"-GROUP", cmd_group);
  add_command(L"GROUP", cmd_group);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
