// Picks, selection sets, the entities made since a marker, the pick-box
// object snap, the host's editing commands and getxd. See zv_select.h.
#include "zv_select.h"

#include <cstring>
#include <cwchar>
#include <string>

#include "arx/acedads.h"
#include "arx/aced_command.h"
#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "zv_catalog.h"
#include "zv_debug.h"
#include "zv_entity.h"
#include "zv_values.h"

namespace {

int32_t errno_value() {
  int32_t err = 0;
  zv_get_var(L"ERRNO", ZV_T_SHORT, &err);
  return err;
}

// The miss message of the picks.
void print_miss() {
  acutPrintf(L"\n%s\n", zv_toolkit_text(28));
  acutPrintf(L"\n");
}

// What the answer of a pick means: a result code, or -100 to ask again.
int32_t pick_outcome(int rc, bool keywords_allowed) {
  if (rc == RTNORM) return 0;
  const int32_t err = errno_value();
  if (rc == RTKWORD && keywords_allowed) return 3;
  if (rc == RTERROR && err == 52) return 1;
  if (rc == RTERROR) return -100;  // the pick hit nothing
  // Esc, an exhausted script, a refused or failed prompt, or anything else:
  // the user is not going to pick, so stop as on a cancel.
  return 2;
}

// True when the name is a live selection set.
bool is_set(const EntityName& what) {
  int32_t len = 0;
  return acedSSLength(what.w, &len) == RTNORM;
}

// Runs an editing command on a set or entity with two more values.
int32_t edit_command(const wchar_t* cmd, const EntityName& what, const Point3& base, int t2,
                     const void* v2) {
  const int kind = is_set(what) ? RTPICKS : RTENAME;
  int rc;
  if (t2 == RTREAL)
    rc = acedCommandS(RTSTR, cmd, kind, what.w, RTSTR, L"", RT3DPOINT, base.ads(), RTREAL,
                      *static_cast<const double*>(v2), 0);
  else
    rc = acedCommandS(RTSTR, cmd, kind, what.w, RTSTR, L"", RT3DPOINT, base.ads(), RT3DPOINT,
                      static_cast<const double*>(v2), 0);
  return rc == RTNORM ? 0 : 1;
}

// Type name of an entity ("Unknown" when unreadable).
std::wstring type_of(const ads_name e) {
  EntityName n{{e[0], e[1]}};
  wchar_t t[64];
  zv_entity_type(n, t);
  return t;
}

// A POLYLINE, or an INSERT whose attributes follow.
bool has_subentities(const ads_name e, const std::wstring& type) {
  if (type == L"POLYLINE") return true;
  if (type != L"INSERT") return false;
  resbuf* l = acdbEntGet(e);
  int32_t follow = 0;
  zv_rb_get(l, 66, ZV_T_SHORT, &follow, 1);
  zv_relrb(l);
  return follow != 0;
}

// Moves e forward to the SEQEND of its sub-entities; false when the walk
// ends first.
bool skip_to_seqend(ads_name e) {
  while (true) {
    ads_name n;
    if (acdbEntNext(e, n) != RTNORM) return false;
    e[0] = n[0];
    e[1] = n[1];
    if (type_of(e) == L"SEQEND") return true;
  }
}

// A pick handed to the caller's entity and point, each when asked for.
void hand_out(const ads_name picked, const ads_point where, EntityName* ent, Point3* pt) {
  if (ent) {
    ent->w[0] = picked[0];
    ent->w[1] = picked[1];
  }
  if (pt) *pt = Point3{where[0], where[1], where[2]};
}

}  // namespace

int32_t zv_entsel(const wchar_t* prompt, EntityName* ent, Point3* pt, const wchar_t* keywords) {
  while (true) {
    if (keywords) acedInitGet(0, keywords);
    acutPrintf(L"\n");
    ads_name picked = {0, 0};
    ads_point where = {0, 0, 0};
    const int rc = acedEntSel(prompt, picked, where);
    const int32_t r = pick_outcome(rc, keywords != nullptr);
    if (r == -100) {
      print_miss();
      continue;
    }
    if (r == 0) hand_out(picked, where, ent, pt);
    return r;
  }
}

int32_t zv_nentselp(const wchar_t* prompt, EntityName* ent, Point3* pt, int32_t pickflag,
                    double xform[4][4], resbuf** refstk) {
  while (true) {
    acutPrintf(L"\n");
    ads_name picked = {0, 0};
    ads_point where = {0, 0, 0};
    if (pt) {
      where[0] = pt->x;
      where[1] = pt->y;
      where[2] = pt->z;
    }
    ads_matrix m;
    resbuf* stack = nullptr;
    const int rc = acedNEntSelP(prompt, picked, where, pickflag, m, &stack);
    int32_t r = pick_outcome(rc, false);
    if (r == -100 && pickflag) r = -1;  // the caller's point: no second try
    if (r == -100) {
      print_miss();
      continue;
    }
    if (r == 0) {
      hand_out(picked, where, ent, pt);
      if (xform) std::memcpy(xform, m, sizeof m);
      if (refstk) *refstk = stack;
      else zv_relrb(stack);
    } else {
      zv_relrb(stack);
      if (refstk) *refstk = nullptr;
    }
    return r;
  }
}

int32_t zv_ssget(const wchar_t* mode, const void* p1, const void* p2, const resbuf* filter,
                 EntityName* ss, int32_t* count) {
  if (count) *count = 0;
  ads_name set = {0, 0};
  const int rc = acedSSGet(mode, p1, p2, filter, set);
  if (rc == RTERROR) return 1;
  if (rc != RTNORM) return 2;
  int32_t len = 0;
  if (acedSSLength(set, &len) != RTNORM || len == 0) {
    acedSSFree(set);
    return 3;
  }
  if (ss) {
    ss->w[0] = set[0];
    ss->w[1] = set[1];
  } else {
    acedSSFree(set);  // nobody to hand it to
  }
  if (count) *count = len;
  return 0;
}

int32_t zv_ssget_inserts(const wchar_t* mode, const wchar_t* names, const wchar_t* layer,
                         const resbuf* more, EntityName* ss, int32_t* count) {
  resbuf* filter = names ? acutBuildList(RTDXF0, L"INSERT", 2, names, 0) : acutBuildList(RTDXF0, L"INSERT", 0);
  if (!filter) {
    if (count) *count = 0;
    return 2;
  }
  resbuf* tail = filter;
  while (tail->rbnext) tail = tail->rbnext;
  if (layer) {
    tail->rbnext = acutBuildList(8, layer, 0);
    if (tail->rbnext) tail = tail->rbnext;
  }
  // The caller's groups are lent to the filter for the selection only.
  tail->rbnext = const_cast<resbuf*>(more);
  const int32_t rc = zv_ssget(mode, nullptr, nullptr, filter, ss, count);
  tail->rbnext = nullptr;
  acutRelRb(filter);
  return rc;
}

int32_t zv_ss_since(const EntityName& marker, EntityName* ss, int32_t* count) {
  if (count) *count = 0;
  ads_name set;
  if (acedSSAdd(nullptr, nullptr, set) != RTNORM) return 1;
  ads_name cur;
  if (zv_ename_is_none(marker)) {
    if (acdbEntNext(nullptr, cur) != RTNORM) {
      acedSSFree(set);
      return 2;
    }
  } else {
    ads_name m = {marker.w[0], marker.w[1]};
    if (has_subentities(m, type_of(m)) && !skip_to_seqend(m)) {
      acedSSFree(set);
      return 2;
    }
    if (acdbEntNext(m, cur) != RTNORM) {
      acedSSFree(set);
      return 2;
    }
  }
  while (true) {
    acedSSAdd(cur, set, set);
    if (has_subentities(cur, type_of(cur)) && !skip_to_seqend(cur)) break;
    ads_name next;
    if (acdbEntNext(cur, next) != RTNORM) break;
    cur[0] = next[0];
    cur[1] = next[1];
  }
  if (ss) {
    ss->w[0] = set[0];
    ss->w[1] = set[1];
  }
  if (count) acedSSLength(set, count);
  if (!ss) acedSSFree(set);
  return 0;
}

int32_t zv_entlast(EntityName* out) {
  if (!out) return 0;
  if (acdbEntLast(out->w) != RTNORM) zv_ename_set_none(*out);
  return 0;
}

int32_t zv_osnap_pickbox(const Point3& pt, const wchar_t* mode, Point3* out) {
  int32_t aperture = 10, pickbox = 3;
  const bool saved = zv_get_var(L"APERTURE", ZV_T_SHORT, &aperture) == ZV_OK;
  if (saved && zv_get_var(L"PICKBOX", ZV_T_SHORT, &pickbox) == ZV_OK) {
    // APERTURE starts at 1; a pick box of 0 still looks at the point.
    const int32_t ap = pickbox < 1 ? 1 : pickbox;
    zv_set_var(L"APERTURE", ZV_T_SHORT, &ap);
  }
  const Point3 in = pt;
  ads_point res = {0, 0, 0};
  const int rc = acedOsnap(in.ads(), mode, res);
  if (saved) zv_set_var(L"APERTURE", ZV_T_SHORT, &aperture);
  if (rc == RTNORM && out) *out = Point3{res[0], res[1], res[2]};
  return rc;
}

int32_t zv_copy(const EntityName& what, const Point3& base, const Point3& to) {
  return edit_command(L"_.COPY", what, base, RT3DPOINT, to.ads());
}

int32_t zv_move(const EntityName& what, const Point3& base, const Point3& to) {
  return edit_command(L"_.MOVE", what, base, RT3DPOINT, to.ads());
}

int32_t zv_rotate(const EntityName& what, const Point3& base, double angle) {
  return edit_command(L"_.ROTATE", what, base, RTREAL, &angle);
}

int32_t zv_scale(const EntityName& what, const Point3& base, double factor) {
  return edit_command(L"_.SCALE", what, base, RTREAL, &factor);
}

int32_t zv_trim_entity(const EntityName& edge, const EntityName* ent, const Point3& pt) {
  if (!ent) {
    return acedCommandS(RTSTR, L"_.TRIM", RTENAME, edge.w, RTSTR, L"", RT3DPOINT, pt.ads(), RTSTR, L"",
                        0);
  }
  // The pick of that entity at the point, as the host's pick list: the
  // entity name and the point between list brackets.
  return acedCommandS(RTSTR, L"_.TRIM", RTENAME, edge.w, RTSTR, L"", RTLB, RTENAME, ent->w,
                      RT3DPOINT, pt.ads(), RTLE, RTSTR, L"", 0);
}

int32_t zv_erase(const EntityName& ss) {
  int32_t len = 0;
  if (acedSSLength(ss.w, &len) != RTNORM) {
    zv_debug_print(L"DEBUG WARNING -> zv_erase() - Geen entiteiten in selectieset\n");
    return 1;
  }
  for (int32_t i = 0; i < len; ++i) {
    ads_name e;
    if (acedSSName(ss.w, i, e) != RTNORM) {
      zv_debug_print(L"DEBUG WARNING -> zv_erase() - Entitie niet gevonden in selectieset\n");
      return 1;
    }
    acdbEntDel(e);
  }
  return 0;
}

int getxd() {
  acutPrintf(L"\n");
  // The text's static buffer is reused by the miss message: keep a copy.
  wchar_t prompt[256];
  std::wcsncpy(prompt, zv_toolkit_text(29), 255);
  prompt[255] = 0;
  EntityName ent;
  const int32_t r = zv_entsel(prompt, &ent, nullptr, nullptr);
  if (r != 0) return r;
  resbuf apps;
  std::memset(&apps, 0, sizeof apps);
  apps.restype = RTSTR;
  apps.resval.rstring = const_cast<wchar_t*>(L"*");
  resbuf* list = acdbEntGetX(ent.w, &apps);
  acedTextPage();
  zv_rb_dump(list);
  zv_relrb(list);
  return 0;
}
