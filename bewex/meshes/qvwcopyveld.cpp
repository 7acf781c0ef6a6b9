// qvwcopyveld: copies whole net fields. The user picks nets of the fields,
// a base point and a second point; each field is copied, its copies become
// a field of their own (a new unselectable "QVWNETVELD" group) and each
// copied net a new "NET" group, and the host's ROTATE is then left to the
// user for the copies' angle. In multiple mode the rounds repeat, and a
// keyword at the second point takes the last round back.
//
// The copy relies on the host's group selection: only the fields' mark
// blocks are handed to COPY; each net comes along whole and its copies
// arrive in an unnamed group, which is dissolved here and made again under
// a "NET" name.
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_command.h"
#include "arx/aced_select.h"
#include "meshes/net_draw.h"
#include "meshes/net_fields.h"
#include "shell/wap_app.h"
#include "shell/wap_layers.h"
#include "zv_catalog.h"
#include "zv_group.h"
#include "zv_input.h"
#include "zv_savevars.h"
#include "zv_select.h"

namespace {

// Catalogue texts (section 7).
enum {
  kMsgSelect = 67,     // what to select
  kMsgBase = 68,       // base point, with the keywords of 70
  kMsgSecond = 69,     // second point, single mode
  kMsgModeKw = 70,     // the multiple-mode keyword
  kMsgBaseMulti = 71,  // base point in multiple mode
  kMsgSecondUndo = 72, // second point after a round, with the keywords of 73
  kMsgUndoKw = 73,     // the undo keyword
};

int32_t set_length(const EntityName& set) {
  ads_name ss;
  zv_ename_to_ads(set, ss);
  int32_t n = 0;
  return acedSSLength(ss, &n) == RTNORM ? n : 0;
}

void free_set(const EntityName& set) {
  ads_name ss;
  zv_ename_to_ads(set, ss);
  acedSSFree(ss);
}

// Regroups what one field's copy made: all of it as a new unselectable
// field, and every copied net (an unnamed group of the host's copy) under
// a new "NET" name.
void regroup_copies(const EntityName& made) {
  wchar_t field[ZV_NAME_LEN] = L"";
  if (zv_group_create(made, WAP_NET_FIELD_STEM, field, nullptr) == 0)
    acedCommandS(RTSTR, L"_-GROUP", RTSTR, L"_Selectable", RTSTR, field, RTSTR, L"", RTNONE);
  // A copy handled once is taken out of those still to be examined.
  ads_name rest;
  zv_ename_to_ads(made, rest);
  ads_name todo;
  acedSSAdd(nullptr, nullptr, todo);
  int32_t n = set_length(made);
  for (int32_t i = 0; i < n; ++i) {
    ads_name en;
    if (acedSSName(rest, i, en) == RTNORM) acedSSAdd(en, todo, todo);
  }
  for (;;) {
    int32_t left = 0;
    acedSSLength(todo, &left);
    if (left == 0) break;
    ads_name en;
    acedSSName(todo, 0, en);
    EntityName e;
    zv_ename_from_ads(e, en);
    acedSSDel(en, todo);
    wchar_t group[ZV_NAME_LEN] = L"";
    if (wap_group_with_stem(e, L"*", group) != 0) continue;  // the host's unnamed group
    EntityName members{};
    int32_t m = 0;
    if (wap_net_group_set(group, &members, &m) != 0) continue;
    zv_group_edit(group, nullptr, 3);
    wchar_t net[ZV_NAME_LEN] = L"";
    zv_group_create(members, WAP_NET_GROUP_STEM, net, nullptr);
    ads_name ms;
    zv_ename_to_ads(members, ms);
    for (int32_t k = 0; k < m; ++k) {
      ads_name me;
      if (acedSSName(ms, k, me) == RTNORM) acedSSDel(me, todo);
    }
    acedSSFree(ms);
  }
  acedSSFree(todo);
}

// Erases every entity made after the marker.
void erase_since(const EntityName& marker) {
  EntityName made{};
  if (zv_ss_since(marker, &made) != 0) return;
  zv_erase(made);
  free_set(made);
}

// One round: every field copied from base to second, regrouped, and the
// copies left to the user's ROTATE about the second point. 0 done; 1 the
// rotate was cancelled (the round's copies are erased again).
int32_t copy_round(const std::vector<std::wstring>& fields, const Point3& base,
                   const Point3& second, const EntityName& marker) {
  for (const std::wstring& f : fields) {
    EntityName members{};
    int32_t n = 0;
    if (wap_net_group_set(f.c_str(), &members, &n) != 0) continue;
    EntityName last{};
    zv_entlast(&last);
    const int32_t rc = zv_copy(members, base, second);
    free_set(members);
    if (rc != 0) continue;  // a field that cannot be copied is left out
    EntityName made{};
    if (zv_ss_since(last, &made) != 0) continue;
    regroup_copies(made);
    free_set(made);
  }
  EntityName round{};
  int32_t rc = 0;
  if (zv_ss_since(marker, &round) == 0) {
    ads_name ss;
    zv_ename_to_ads(round, ss);
    Point3 about = second;
    // No angle: the host asks the user for it.
    if (acedCommandS(RTSTR, L"_.ROTATE", RTPICKS, ss, RTSTR, L"", RT3DPOINT, about.ads(), RTNONE) != RTNORM) {
      zv_erase(round);
      rc = 1;
    }
    free_set(round);
  }
  zv_restore_sysvar(L"CMDECHO");
  return rc;
}

}  // namespace

int qvwcopyveld() {
  CZvCommandScope scope;
  zv_print_message(WAP_NET_DRAW_MSG, kMsgSelect, ZV_T_NONE, nullptr);
  std::vector<std::wstring> fields;
  if (wap_net_select_fields(&fields) != 0 || fields.empty()) {
    acedRetVoid();
    return 0;
  }
  wchar_t prompt[ZV_PROMPT_LEN], keywords[ZV_KEYWORD_LEN], kw[ZV_KEYWORD_LEN];
  zv_get_message(prompt, WAP_NET_DRAW_MSG, kMsgBase, ZV_T_NONE, nullptr);
  zv_get_message(keywords, WAP_NET_DRAW_MSG, kMsgModeKw, ZV_T_NONE, nullptr);
  Point3 base{}, second{};
  bool multiple = false;
  int rc = zv_getpoint(nullptr, prompt, &base, 0, keywords, kw);
  if (rc == RTKWORD) {
    multiple = true;
    zv_get_message(prompt, WAP_NET_DRAW_MSG, kMsgBaseMulti, ZV_T_NONE, nullptr);
    rc = zv_getpoint(nullptr, prompt, &base, 0, nullptr, nullptr);
  }
  std::vector<EntityName> markers;  // one per round made
  while (rc == RTNORM) {
    if (multiple && !markers.empty()) {
      zv_get_message(prompt, WAP_NET_DRAW_MSG, kMsgSecondUndo, ZV_T_NONE, nullptr);
      zv_get_message(keywords, WAP_NET_DRAW_MSG, kMsgUndoKw, ZV_T_NONE, nullptr);
      rc = zv_getpoint(&base, prompt, &second, 0, keywords, kw);
    } else {
      zv_get_message(prompt, WAP_NET_DRAW_MSG, kMsgSecond, ZV_T_NONE, nullptr);
      rc = zv_getpoint(&base, prompt, &second, 0, nullptr, nullptr);
    }
    if (rc == RTKWORD) {
      // Undo: everything made since the last round's marker goes.
      if (!markers.empty()) {
        erase_since(markers.back());
        markers.pop_back();
      }
      rc = RTNORM;
      continue;
    }
    if (rc != RTNORM) break;
    zv_osmode_save_off();
    EntityName marker{};
    zv_entlast(&marker);
    markers.push_back(marker);
    const int32_t cancelled = copy_round(fields, base, second, marker);
    zv_osmode_restore();
    if (cancelled) break;
    if (!multiple) break;
  }
  acedRetVoid();
  return 0;
}
