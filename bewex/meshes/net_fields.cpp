// Finding net fields through their mark blocks, and the commands on whole
// fields: qvwdelveld erases them, qvwselveld hands their entities to LISP.
// (qvwcopyveld has its own file.)
#include "meshes/net_fields.h"

#include <cwchar>

#include "arx/acedads.h"
#include "arx/aced_command.h"
#include "arx/aced_select.h"
#include "arx/lispapi.h"
#include "meshes/net_draw.h"
#include "shell/wap_app.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_group.h"
#include "zv_select.h"
#include "zv_string.h"

namespace {

// Catalogue texts of the field commands (section 7).
enum { kMsgDelete = 51, kMsgSelect = 84 };

// Calls fn with a set of each field's members and their count; a field
// whose group cannot be read is passed over. The sets are freed after.
template <class Fn>
void each_field_set(const std::vector<std::wstring>& fields, Fn fn) {
  for (const std::wstring& f : fields) {
    EntityName members{};
    int32_t n = 0;
    if (wap_net_group_set(f.c_str(), &members, &n) != 0) continue;
    ads_name ss;
    zv_ename_to_ads(members, ss);
    fn(ss, n);
    acedSSFree(ss);
  }
}

}  // namespace

void wap_entity_groups(const EntityName& ent, std::vector<std::wstring>* names) {
  names->clear();
  // Group reactors come before the owning block record, so the walk stops
  // at the first owner that is no group.
  for (int32_t index = 1; index < 1000; ++index) {
    EntityName e = ent;
    int32_t n = index;
    wchar_t found[ZV_NAME_LEN] = L"";
    if (zv_group_find(&e, &n, ZV_GROUP_OWNER, found, nullptr) != 0 || !found[0]) return;
    names->push_back(found);
  }
}

int32_t wap_group_with_stem(const EntityName& ent, const wchar_t* stem, wchar_t* name) {
  std::vector<std::wstring> groups;
  wap_entity_groups(ent, &groups);
  for (const std::wstring& g : groups)
    if (_wcsnicmp(g.c_str(), stem, wcslen(stem)) == 0) {
      wcsncpy(name, g.c_str(), ZV_NAME_LEN - 1);
      name[ZV_NAME_LEN - 1] = 0;
      return 0;
    }
  return 1;
}

int32_t wap_net_group_set(const wchar_t* group, EntityName* set, int32_t* count) {
  wchar_t name[ZV_NAME_LEN];
  wcsncpy(name, group, ZV_NAME_LEN - 1);
  name[ZV_NAME_LEN - 1] = 0;
  *count = 0;
  return zv_group_find(set, count, ZV_GROUP_NAMED, name, nullptr) == 0 && *count > 0 ? 0 : 1;
}

int32_t wap_net_select_fields(std::vector<std::wstring>* fields) {
  fields->clear();
  EntityName ss{};
  int32_t n = 0;
  const int32_t rc = zv_ssget_inserts(nullptr, WAP_NET_MARK_BLOCK, nullptr, nullptr, &ss, &n);
  if (rc != 0) return 1;
  ads_name set;
  zv_ename_to_ads(ss, set);
  for (int32_t i = 0; i < n; ++i) {
    ads_name en;
    if (acedSSName(set, i, en) != RTNORM) continue;
    EntityName e;
    zv_ename_from_ads(e, en);
    wchar_t name[ZV_NAME_LEN] = L"";
    if (wap_group_with_stem(e, WAP_NET_FIELD_STEM, name) != 0) continue;
    std::wstring field(name, wcsnlen(name, WAP_NET_FIELD_NAME_MAX));
    bool known = false;
    for (const std::wstring& f : *fields) known = known || _wcsicmp(f.c_str(), field.c_str()) == 0;
    if (!known) fields->push_back(field);
  }
  acedSSFree(set);
  return 0;
}

// qvwdelveld: the whole fields of the selected nets are erased. Only the
// mark blocks are handed to ERASE; group selection takes each net whole.
int qvwdelveld() {
  CZvCommandScope scope;
  zv_print_message(WAP_NET_DRAW_MSG, kMsgDelete, ZV_T_NONE, nullptr);
  std::vector<std::wstring> fields;
  if (wap_net_select_fields(&fields) == 0)
    each_field_set(fields, [](const ads_name ss, int32_t) {
      acedCommandS(RTSTR, L"_Erase", RTPICKS, ss, RTSTR, L"", RTNONE);
    });
  acedRetVoid();
  return 0;
}

// (qvwselveld): the entities of the selected nets' fields as one set, or
// nil when the selection failed.
int qvwselveld() {
  zv_print_message(WAP_NET_DRAW_MSG, kMsgSelect, ZV_T_NONE, nullptr);
  std::vector<std::wstring> fields;
  if (wap_net_select_fields(&fields) != 0) {
    acedRetNil();
    return RSRSLT;
  }
  ads_name result;
  acedSSAdd(nullptr, nullptr, result);
  each_field_set(fields, [&result](const ads_name ss, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      ads_name en;
      if (acedSSName(ss, i, en) == RTNORM) acedSSAdd(en, result, result);
    }
  });
  int32_t length = 0;
  acedSSLength(result, &length);
  acutPrintf(L"\n%ld entities found.\n", static_cast<long>(length));
  acedRetName(result, RTPICKS);
  return RSRSLT;
}
