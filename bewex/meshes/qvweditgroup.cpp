// qvweditgroup and the group editing it offers (group_edit.h): the user
// selects entities and chooses to add them to a picked group, take them out
// of their groups, or move them into a picked group.
#include "meshes/group_edit.h"

#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "meshes/net_fields.h"
#include "shell/wap_app.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_group.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_select.h"
#include "zv_string.h"

namespace {

// Catalogue texts (section 8).
enum {
  // The section number shares this enum with the message numbers; every call in this file passes
  // it as the section argument and the other values as message numbers within that section.
  kMsgSection = 8,
  kMsgTitle = 1,
  kMsgSelect = 2,
  kMsgOption = 3,
  kMsgOptionKw = 4,  // "Toevoegen Verwijderen Verplaatsen": the order is the options'
  kMsgOptionDefault = 5,
  kMsgPickGroup = 6,
  kMsgNoGroup1 = 7,
  kMsgNoGroup2 = 8,
  kMsgAdded = 9,
  kMsgAddTo = 10,
  kMsgYesNo = 11,  // the first keyword means yes
  kMsgRemoved = 12,
  kMsgRemoveFrom = 13,
};

// A group name is cut to kGroupNameLen - 1 characters, so a name of 300 characters is kept as its
// first 255.
enum { kGroupNameLen = 256 };

// The groups of an entity, in owner order, added to names when new (case
// ignored), cut to the group-name list's length.
void collect_groups(const EntityName& ent, std::vector<std::wstring>& names) {
  std::vector<std::wstring> own;
  wap_entity_groups(ent, &own);
  for (const std::wstring& name : own) {
    bool known = false;
    // Each own name is tested against every name already gathered, case ignored, so "Net12" after
    // "NET12" is not added a second time.
    for (const std::wstring& g : names) known = known || _wcsicmp(g.c_str(), name.c_str()) == 0;
    if (!known) names.push_back(name.substr(0, kGroupNameLen - 1));
  }
}

// Asks the per-group question (message `number` with the group's name).
// 1 yes, 0 no, -1 ended by the user.
int ask_group(int number, const wchar_t* group) {
  wchar_t prompt[ZV_MB_MSG_LEN * 2], keywords[ZV_KEYWORD_LEN], answer[ZV_KEYWORD_LEN] = L"";
  zv_get_message(prompt, kMsgSection, number, ZV_T_STRING, group);
  zv_get_message(keywords, kMsgSection, kMsgYesNo, ZV_T_NONE, nullptr);
  acutPrintf(L"\n");
  acedInitGet(0, keywords);
  const int rc = acedGetKword(prompt, answer, ZV_KEYWORD_LEN);
  // Enter takes the whole keyword list as the answer; its first character then matches
  // keywords[0], so a bare Enter counts as yes.
  if (rc == RTNONE) wcscpy(answer, keywords);
  else if (rc != RTNORM) return -1;
  // Only the first character decides, case ignored: with a keyword list such as "Yes No", the
  // reply "no" gives 'N' against 'Y' and so 0.
  return towupper(answer[0]) == towupper(keywords[0]) ? 1 : 0;
}


}  // namespace

// Redraws each member of the group with mode 3 (highlight) when flag is 1 and mode 4 (unhighlight)
// for any other flag; a group whose member set cannot be got is left as it is.
void wap_group_highlight(const wchar_t* group, int32_t flag) {
  EntityName members{};
  int32_t n = 0;
  if (wap_net_group_set(group, &members, &n) != 0) return;
  ads_name ss;
  zv_ename_to_ads(members, ss);
  for (int32_t i = 0; i < n; ++i) {
    ads_name en;
    if (acedSSName(ss, i, en) == RTNORM) acedRedraw(en, flag == 1 ? 3 : 4);
  }
  acedSSFree(ss);
}

// Asks for a pick until the picked entity belongs to at least one group, showing the no-group box
// after each miss; 1 when the pick is ended. One group takes the set at once (edit mode 1),
// several are asked about one by one. A no to every group still returns 0.
int32_t wap_group_add_picked(const EntityName& ss) {
  wchar_t prompt[ZV_PROMPT_LEN];
  zv_get_message(prompt, kMsgSection, kMsgPickGroup, ZV_T_NONE, nullptr);
  std::vector<std::wstring> groups;
  for (;;) {
    EntityName picked{};
    if (zv_entsel(prompt, &picked, nullptr, nullptr) != 0) return 1;
    groups.clear();
    collect_groups(picked, groups);
    if (!groups.empty()) break;
    zv_ads_message(ZV_MB_OK, kMsgSection, kMsgTitle, ZV_T_NONE, nullptr, kMsgNoGroup1, ZV_T_NONE, nullptr,
                   kMsgNoGroup2, ZV_T_NONE, nullptr, 0);
  }
  if (groups.size() == 1) {
    zv_group_edit(groups[0].c_str(), &ss, 1);
    zv_print_message(kMsgSection, kMsgAdded, ZV_T_STRING, groups[0].c_str());
    return 0;
  }
  for (const std::wstring& g : groups) {
    const int yes = ask_group(kMsgAddTo, g.c_str());
    if (yes < 0) return 1;
    if (yes) zv_group_edit(g.c_str(), &ss, 1);
  }
  return 0;
}

// Gathers the groups of the first count entities of ss, each once, and takes the set out of them
// (edit mode 0); 1 when none of the entities is in a group.
int32_t wap_group_remove(const EntityName& ss, int32_t count) {
  std::vector<std::wstring> groups;
  ads_name s;
  zv_ename_to_ads(ss, s);
  for (int32_t i = 0; i < count; ++i) {
    ads_name en;
    if (acedSSName(s, i, en) != RTNORM) continue;
    EntityName e;
    zv_ename_from_ads(e, en);
    collect_groups(e, groups);
  }
  if (groups.empty()) return 1;
  if (groups.size() == 1) {
    zv_group_edit(groups[0].c_str(), &ss, 0);
    zv_print_message(kMsgSection, kMsgRemoved, ZV_T_STRING, groups[0].c_str());
    return 0;
  }
  for (const std::wstring& g : groups) {
    // The group is highlighted only while its question stands and is unhighlighted before the
    // answer is acted on, so an ended prompt leaves nothing highlighted.
    wap_group_highlight(g.c_str(), 1);
    const int yes = ask_group(kMsgRemoveFrom, g.c_str());
    wap_group_highlight(g.c_str(), 0);
    if (yes < 0) return 1;
    if (yes) zv_group_edit(g.c_str(), &ss, 0);
  }
  return 0;
}

int32_t wap_group_move(const EntityName& ss, int32_t count) {
  // The removal runs only after a successful add and reads the groups as they are after it, so the
  // group just picked is among those offered.
  const int32_t rc = wap_group_add_picked(ss);
  return rc == 0 ? wap_group_remove(ss, count) : rc;
}

int qvweditgroup() {
  CZvCommandScope scope;
  zv_print_message(kMsgSection, kMsgSelect, ZV_T_NONE, nullptr);
  EntityName ss{};
  int32_t count = 0;
  if (zv_ssget(nullptr, nullptr, nullptr, nullptr, &ss, &count) != 0) {
    acedRetVoid();
    return 0;
  }
  wchar_t prompt[ZV_PROMPT_LEN], keywords[ZV_KEYWORD_LEN], answer[ZV_KEYWORD_LEN] = L"";
  zv_get_message(prompt, kMsgSection, kMsgOption, ZV_T_NONE, nullptr);
  zv_get_message(keywords, kMsgSection, kMsgOptionKw, ZV_T_NONE, nullptr);
  acutPrintf(L"\n");
  acedInitGet(0, keywords);
  const int rc = acedGetKword(prompt, answer, ZV_KEYWORD_LEN);
  // Enter takes the catalogue's default option word as the answer.
  if (rc == RTNONE) zv_get_message(answer, kMsgSection, kMsgOptionDefault, ZV_T_NONE, nullptr);
  int option = 0;
  if (rc == RTNORM || rc == RTNONE) {
    // The answer is matched, case ignored, against the first three words of the keyword list, so
    // the option number follows the keywords' order; an unmatched answer leaves option 0 and
    // nothing is done.
    for (int32_t k = 1; k <= 3 && option == 0; ++k) {
      wchar_t word[ZV_KEYWORD_LEN] = L"";
      if (zv_list_item_value(word, keywords, ZV_T_STRING, k, L" ") == 0 && _wcsicmp(word, answer) == 0)
        option = k;
    }
  }
  if (option == 1) wap_group_add_picked(ss);
  else if (option == 2) wap_group_remove(ss, count);
  else if (option == 3) wap_group_move(ss, count);
  // The selection is freed on every path once it has been made.
  ads_name s;
  zv_ename_to_ads(ss, s);
  acedSSFree(s);
  acedRetVoid();
  return 0;
}
