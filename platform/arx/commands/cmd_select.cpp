// Entity picks and object selection for the host's built-in commands, and
// the small entity, table and wildcard helpers they share.
//
// A pick answer is a handle (what acedCommandS makes of an RTENAME), a
// handle with its pick point ("2A@10,5,0", for commands that care where an
// object was picked, such as TRIM), or a point: the nearest visible entity
// of the current space within the pick box, found as every other pick of
// the platform finds it (select/). "Select objects:" is the
// platform's one selection prompt (select/ssget.cpp, shared with acedSSGet):
// picks, windows, Last, Previous, ALL, Fence, polygons, Group, Remove, Add,
// Undo and the selection-set tokens that acedCommandS makes of an RTPICKS
// value; an answer that fits none fails the command.
#include "cmd_internal.h"

#include "../db/dbmodel.h"
#include "../select/select_internal.h"
#include "arx/dbads.h"
#include "arx/aced_select.h"
#include "arx/dbmain.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwctype>

namespace arv::sel {
// The selection prompt of the host's commands (select/ssget.cpp): RTNORM
// with the selection (maybe empty), RTCAN, or RTREJ after the host's
// message for an answer that fits no mode; groups: group selection as
// PICKSTYLE says, else members one by one.
int command_selection(const std::wstring& prompt, Members& out, bool groups);
}  // namespace arv::sel

namespace arv::cmd {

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

bool entity_at(const P3& wcs, Ent& e) {
  // The picks of the selection prompts: one shape model, one pick box.
  std::vector<db::Record*> hit = sel::entities_at(model(), sel::P{wcs.x, wcs.y, wcs.z}, sel::pick_tolerance(), false);
  if (hit.empty()) return false;
  e = ent_of(hit[0]);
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

std::vector<Ent> select_objects(const std::wstring& prompt, bool groups) {
  // The one "Select objects:" prompt of the platform, shared with acedSSGet.
  sel::Members m;
  int rc = sel::command_selection(prompt, m, groups);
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

bool wc_match(const std::wstring& text, const std::wstring& pattern) { return sel::Wildcard(pattern).match(text); }

}  // namespace arv::cmd
