// Named groups: creation with unique names, queries on the group
// dictionary (with the per-command cache of its list), and changes through
// the host's -GROUP command. See zv_group.h.
#include "zv_group.h"

#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>
#include <unordered_map>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "platform/wfmt.h"
#include "win32/systime.h"
#include "zv_entity.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

// The group dictionary's data list while a command keeps it (flags 32/64),
// and the name it lists for each group object, by the first word of the
// group's entity name: looking a group up costs no walk of the list.
resbuf* g_group_list = nullptr;
std::unordered_map<int64_t, std::wstring> g_group_names;

// The name (group 3) that the group list gives each group object: the n-th
// 3 belongs to the n-th 350; a group listed twice keeps its first name.
void index_names() {
  g_group_names.clear();
  std::vector<std::wstring> names;
  std::vector<int64_t> groups;
  for (const resbuf* rb = g_group_list; rb; rb = rb->rbnext) {
    if (rb->restype == 3) names.push_back(rb->resval.rstring ? rb->resval.rstring : L"");
    if (rb->restype == 350) groups.push_back(static_cast<int64_t>(rb->resval.rlname[0]));
  }
  for (size_t i = 0; i < groups.size() && i < names.size(); ++i) g_group_names.emplace(groups[i], names[i]);
}

// The data list of the named-object dictionary's "ACAD_GROUP" entry, or
// null.
resbuf* read_group_list() {
  ads_name nod;
  if (acdbNamedObjDict(nod) != RTNORM) return nullptr;
  return acdbDictSearch(nod, L"ACAD_GROUP", 0);
}

// Reads the group list into the cache (dropping what it held).
void read_cache() {
  zv_relrb_clear(&g_group_list);
  g_group_list = read_group_list();
  index_names();
}

// Loads the cache when it is empty; true when this call loaded it.
bool load_cache() {
  if (g_group_list) return false;
  read_cache();
  return g_group_list != nullptr;
}

void drop_cache() {
  zv_relrb_clear(&g_group_list);
  g_group_names.clear();
}

// The name the cached group list gives the group object; empty when not
// listed.
std::wstring listed_name(const ads_name group) {
  auto it = g_group_names.find(static_cast<int64_t>(group[0]));
  return it == g_group_names.end() ? std::wstring() : it->second;
}

bool starts_with_nocase(const std::wstring& s, const wchar_t* prefix) {
  const size_t n = std::wcslen(prefix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::towupper(s[i]) != std::towupper(prefix[i])) return false;
  return true;
}

void copy_out(wchar_t* out, const std::wstring& s) {
  if (!out) return;
  std::wcsncpy(out, s.c_str(), ZV_NAME_LEN - 1);
  out[ZV_NAME_LEN - 1] = 0;
}

// The entity a query starts from: the set's first member, or the name.
void subject_of(const EntityName& what, ads_name out) {
  int32_t len = 0;
  if (acedSSLength(what.w, &len) == RTNORM) {
    if (acedSSName(what.w, 0, out) != RTNORM) out[0] = out[1] = 0;
    return;
  }
  out[0] = what.w[0];
  out[1] = what.w[1];
}

// The n-th (from 1) owner item 330 of a list, or false.
bool owner_at(const resbuf* list, int n, ads_name out) {
  int seen = 0;
  for (const resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == 330 && ++seen == n) {
      out[0] = rb->resval.rlname[0];
      out[1] = rb->resval.rlname[1];
      return true;
    }
  return false;
}

bool is_group(const ads_name e) {
  EntityName n{{e[0], e[1]}};
  wchar_t t[32];
  zv_entity_type(n, t);
  std::wstring s = t;
  for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(c));
  return s == L"GROUP";
}

// A new set of the group object's members (its 340 items, in order); the
// count of members added. The set is freed and *set left alone when none.
int32_t members_into(const ads_name group, EntityName* set) {
  resbuf* l = acdbEntGet(group);
  ads_name ss;
  if (acedSSAdd(nullptr, nullptr, ss) != RTNORM) {
    zv_relrb(l);
    return 0;
  }
  int32_t n = 0;
  for (const resbuf* rb = l; rb; rb = rb->rbnext)
    if (rb->restype == 340 && acedSSAdd(rb->resval.rlname, ss, ss) == RTNORM) ++n;
  zv_relrb(l);
  if (n == 0) {
    acedSSFree(ss);
    return 0;
  }
  if (set) {
    set->w[0] = ss[0];
    set->w[1] = ss[1];
  } else {
    acedSSFree(ss);
  }
  return n;
}

// Flags 1, 8 and 16.
int32_t find_by_owner(EntityName* set_or_ent, int32_t* count, int32_t flags, wchar_t* name,
                      const wchar_t* prefix) {
  if (count) *count = 0;
  if (name) name[0] = 0;
  if (!set_or_ent) return -5;
  ads_name ent;
  subject_of(*set_or_ent, ent);
  resbuf* list = acdbEntGet(ent);
  if (!list) return -5;  // an unreadable entity is no success
  const bool loaded = load_cache();
  const bool prefixed = (flags & (ZV_GROUP_MEMBERS_PREFIX | ZV_GROUP_NAME_PREFIX)) && prefix && *prefix;
  int32_t result = -1;
  for (int i = 1; i < 5000; ++i) {
    ads_name owner;
    if (!owner_at(list, i, owner)) break;
    if (!is_group(owner)) continue;
    const std::wstring gname = listed_name(owner);
    if (gname.empty() || (prefixed && !starts_with_nocase(gname, prefix))) continue;
    if (!(flags & ZV_GROUP_NAME_PREFIX) || (flags & (ZV_GROUP_MEMBERS | ZV_GROUP_MEMBERS_PREFIX))) {
      const int32_t n = members_into(owner, set_or_ent);
      if (count) *count = n;
    }
    copy_out(name, gname);
    result = 0;
    break;
  }
  zv_relrb(list);
  if (loaded) drop_cache();
  return result;
}

// Flag 2.
int32_t find_named(EntityName* set, int32_t* count, const wchar_t* name) {
  if (count) *count = 0;
  if (!name || !*name) return -2;
  resbuf* dict = read_group_list();
  if (!dict) return -2;
  ads_name gd = {0, 0};
  for (const resbuf* rb = dict; rb; rb = rb->rbnext)
    if (rb->restype == -1) ads_name_set(rb->resval.rlname, gd);
  zv_relrb(dict);
  resbuf* group = acdbDictSearch(gd, name, 0);
  if (!group) return -2;
  ads_name g = {0, 0};
  for (const resbuf* rb = group; rb; rb = rb->rbnext)
    if (rb->restype == -1) ads_name_set(rb->resval.rlname, g);
  zv_relrb(group);
  const int32_t n = members_into(g, set);
  if (count) *count = n;
  return 0;
}

// Flag 4.
int32_t find_owner_name(EntityName* set_or_ent, int32_t* count, wchar_t* name, wchar_t* description) {
  if (name) name[0] = 0;
  if (!set_or_ent) return -5;
  ads_name ent;
  subject_of(*set_or_ent, ent);
  resbuf* list = acdbEntGet(ent);
  if (!list) return -5;
  const int n = count && *count > 0 ? *count : 1;
  ads_name owner;
  const bool has = owner_at(list, n, owner);
  zv_relrb(list);
  if (!has) return -4;
  resbuf* ol = acdbEntGet(owner);
  if (!ol) return -5;
  wchar_t type[32] = L"";
  zv_rb_get(ol, 0, ZV_T_STRING, type, 1);
  std::wstring t = type;
  for (wchar_t& c : t) c = static_cast<wchar_t>(std::towupper(c));
  if (t != L"GROUP") {
    zv_relrb(ol);
    return -1;
  }
  if (description) {
    description[0] = 0;
    zv_rb_get(ol, 300, ZV_T_STRING, description, 1, ZV_NAME_LEN);
  }
  zv_relrb(ol);
  const bool loaded = load_cache();
  int32_t result = 0;
  if (g_group_list) {
    const std::wstring gname = listed_name(owner);
    if (gname.empty()) result = -4;
    copy_out(name, gname);
  }
  if (loaded) drop_cache();
  return result;
}

// The group dictionary's entity name; false when the drawing has none.
bool group_exists_in_dict(const wchar_t* name) {
  if (!name || !*name) return false;
  resbuf* dict = read_group_list();
  if (!dict) return false;
  ads_name gd = {0, 0};
  for (const resbuf* rb = dict; rb; rb = rb->rbnext)
    if (rb->restype == -1) ads_name_set(rb->resval.rlname, gd);
  zv_relrb(dict);
  resbuf* group = acdbDictSearch(gd, name, 0);
  zv_relrb(group);
  return group != nullptr;
}

// CDATE as "YYYYMMDD-HHMMSSss"; false when it cannot be read or has no
// point.
bool cdate_name(std::wstring& out) {
  double cdate = 0;
  if (zv_get_var(L"CDATE", ZV_T_REAL, &cdate) != ZV_OK) return false;
  out = arv_format(L"%17.8lf", cdate);
  const size_t dot = out.find(L'.');
  if (dot == std::wstring::npos) return false;
  out[dot] = L'-';
  return true;
}

bool is_set(const EntityName& what) {
  int32_t len = 0;
  return acedSSLength(what.w, &len) == RTNORM;
}

}  // namespace

int32_t zv_group_create(const EntityName& ss, const wchar_t* prefix, wchar_t* name,
                        const wchar_t* description) {
  wchar_t desc[ZV_NAME_LEN] = L"";
  int32_t failures = 0;
  std::wstring final_name;
  const bool given = name && name[0];
  bool free_found = false;
  for (int attempt = 0; attempt < 10; ++attempt) {
    std::wstring candidate;
    if (given) {
      candidate = std::wstring(name).substr(0, ZV_GROUP_NAME_MAX);
      if (zv_group_exists(candidate.c_str())) ++failures;
      else free_found = true;
      final_name = candidate;
      break;
    }
    if (!cdate_name(candidate)) {
      ++failures;
      candidate.clear();
    }
    Sleep(100);  // the next try gets a later CDATE
    if (prefix) candidate = prefix + candidate;
    final_name = candidate;
    if (candidate.empty()) break;
    if (!zv_group_exists(candidate.c_str())) {
      free_found = true;
      break;
    }
  }
  // Ten names that are all taken: the group is not made under a taken name.
  if (!free_found && failures == 0) failures = 1;
  if (name) copy_out(name, final_name);
  if (description) {
    std::wcsncpy(desc, description, ZV_NAME_LEN - 1);
    desc[ZV_NAME_LEN - 1] = 0;
  }
  if (failures) return failures;
  const int kind = is_set(ss) ? RTPICKS : RTENAME;
  const int rc = acedCommandS(RTSTR, L"_.-GROUP", RTSTR, L"_Create", RTSTR, final_name.c_str(), RTSTR, desc,
                              kind, ss.w, RTSTR, L"", 0);
  return rc == RTNORM ? 0 : ZV_ERROR;
}

int32_t zv_group_find(EntityName* set_or_ent, int32_t* count, int32_t flags, wchar_t* name,
                      wchar_t* extra) {
  if (flags & ZV_GROUP_CACHE_LOAD) read_cache();
  int32_t result = 1;
  if (flags & (ZV_GROUP_MEMBERS | ZV_GROUP_MEMBERS_PREFIX))
    result = find_by_owner(set_or_ent, count, flags & (ZV_GROUP_MEMBERS | ZV_GROUP_MEMBERS_PREFIX), name,
                           (flags & ZV_GROUP_MEMBERS) ? nullptr : extra);
  else if (flags & ZV_GROUP_NAMED)
    result = find_named(set_or_ent, count, name);
  else if (flags & ZV_GROUP_OWNER)
    result = find_owner_name(set_or_ent, count, name, extra);
  else if (flags & ZV_GROUP_NAME_PREFIX)
    result = find_by_owner(set_or_ent, count, ZV_GROUP_NAME_PREFIX, name, extra);
  if (flags & ZV_GROUP_CACHE_DROP) drop_cache();
  return result;
}

int32_t zv_group_exists(const wchar_t* name) { return group_exists_in_dict(name) ? 1 : 0; }

int32_t zv_group_edit(const wchar_t* name, const EntityName* what, int32_t mode) {
  const bool named = name && *name;
  if (!named && !what) return ZV_ERROR;
  wchar_t gname[ZV_NAME_LEN] = L"";
  EntityName target{{0, 0}};
  bool own_set = false;  // a set made here, freed before returning
  if (named) {
    copy_out(gname, name);
  } else {
    EntityName e = *what;
    int32_t index = 1;
    const int32_t r = zv_group_find(&e, &index, ZV_GROUP_OWNER, gname, nullptr);
    if (r != 0) return r;
  }
  if (what) {
    target = *what;
  } else {
    int32_t n = 0;
    const int32_t r = zv_group_find(&target, &n, ZV_GROUP_NAMED, gname, nullptr);
    if (r != 0) return r;
    own_set = n > 0;
  }
  auto finish = [&](int32_t r) {
    if (own_set) acedSSFree(target.w);
    return r;
  };
  if (!gname[0] || !zv_group_exists(gname)) return finish(-1);

  int rc = RTNORM;
  if (mode == 0 || mode == 1) {
    const int kind = is_set(target) ? RTPICKS : RTENAME;
    rc = acedCommandS(RTSTR, L"_.-GROUP", RTSTR, mode == 0 ? L"_Remove" : L"_Add", RTSTR, gname, kind,
                      target.w, RTSTR, L"", 0);
  } else if (mode == 2 || mode == 3) {
    if (mode == 2) {
      EntityName members{{0, 0}};
      int32_t n = 0;
      int32_t r;
      if (what && is_set(*what)) {
        acedSSFree(what->w);  // the caller's set gives way to the group's members
        if (own_set) acedSSFree(target.w);
        own_set = false;
        r = zv_group_find(&members, &n, ZV_GROUP_NAMED, gname, nullptr);
      } else if (what) {
        members = *what;
        r = zv_group_find(&members, &n, ZV_GROUP_MEMBERS, nullptr, nullptr);
      } else {
        members = target;
        r = 0;
        n = own_set ? 1 : 0;
        own_set = false;  // freed below with the erase
      }
      if (r != 0) return finish(r);
      if (n > 0) {
        const int32_t er = zv_erase(members);
        acedSSFree(members.w);
        if (er != 0) return finish(er);
      }
    }
    rc = acedCommandS(RTSTR, L"_.-GROUP", RTSTR, L"_EXPLODE", RTSTR, gname, 0);
  } else {
    return finish(0);
  }
  return finish(rc == RTNORM ? 0 : -2);
}
