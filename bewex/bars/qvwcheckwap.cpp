// qvwcheckwap and the check driver: wap_check_reinforcement runs the bar
// mark check, the mesh check, the registry pruning and the group clean-up
// by a set of flags; the command runs them all with a report, the save
// notification and the bar commands run them silently when [Algemeen]
// AutoWapControle asks for it (wap_auto_check_enabled).
#include <cwchar>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "bars/wap_check.h"
#include "shell/wap_app.h"
#include "shell/wap_layers.h"
#include "shell/wap_settings.h"
#include "zv_ini.h"
#include "zv_select.h"

namespace {

// All inserts of the blocks (a comma list) into a new set.
int32_t select_inserts(const wchar_t* blocks, EntityName* ss, int32_t* count) {
  const int32_t rc = zv_ssget_inserts(L"X", blocks, nullptr, nullptr, ss, count);
  return rc;
}

void free_set(const EntityName& ss) {
  ads_name s;
  zv_ename_to_ads(ss, s);
  acedSSFree(s);
}

}  // namespace

int wap_auto_check_enabled(uint32_t mask) {
  int32_t value = 0;
  zv_get_ini(wap_settings_ini(), L"Algemeen", L"AutoWapControle", ZV_T_SHORT, &value);
  return (uint32_t(value) & mask) == mask ? 1 : 0;
}

void wap_cleanup_groups() {
  if (!wap_ini_get_switch(wap_settings_ini(), L"Algemeen", L"OpschonenGroups", 1)) return;
  wap_explode_empty_groups();
}

void wap_explode_empty_groups() {
  ads_name nod;
  if (acdbNamedObjDict(nod) != RTNORM) return;
  // The group dictionary lists each group as a name (3) and its object
  // (350); names are gathered first, as exploding changes the dictionary.
  resbuf* dict = acdbDictSearch(nod, L"ACAD_GROUP", 0);
  std::vector<std::wstring> empty;
  std::wstring name;
  for (resbuf* r = dict; r; r = r->rbnext) {
    if (r->restype == 3) name = r->resval.rstring ? r->resval.rstring : L"";
    if (r->restype != 350 || name.empty() || name[0] == L'*') continue;
    resbuf* group = acdbEntGet(r->resval.rlname);
    if (!group) continue;  // unreadable: left alone
    bool members = false;
    for (resbuf* g = group; g; g = g->rbnext) members = members || g->restype == 340;
    acutRelRb(group);
    if (!members) empty.push_back(name);
  }
  acutRelRb(dict);
  if (empty.empty()) return;
  for (const std::wstring& name : empty)
    acedCommandS(RTSTR, L"_.-GROUP", RTSTR, L"_Explode", RTSTR, name.c_str(), 0);
}

int32_t wap_check_reinforcement(uint32_t flags) {
  const int mode = (flags & WAP_CHECK_SILENT) ? WAP_REPORT_SILENT
                   : (flags & WAP_CHECK_BOX)  ? WAP_REPORT_BOX
                                              : WAP_REPORT_MARKERS;
  wap_prune_mark_registry(flags);
  if (wap_auto_check_enabled(32)) wap_cleanup_groups();
  int32_t result = 0;
  if (flags & WAP_CHECK_BARS) {
    EntityName ss;
    int32_t count = 0;
    result = select_inserts(L"QVWSTFMK,QVWSTFMK2", &ss, &count);
    if (result == 0) {
      wap_check_bar_marks(ss, &count, nullptr, nullptr, mode);
      free_set(ss);
    }
  }
  if (flags & WAP_CHECK_NETS) {
    EntityName ss;
    int32_t count = 0;
    result = select_inserts(L"QVWNETDEF", &ss, &count);
    if (result == 0) {
      wap_check_nets(ss, count, mode);
      free_set(ss);
    }
  }
  return result;
}

void wap_check_on_save() {
  if (!wap_auto_check_enabled(1)) return;
  WapUnlockedLayers unlocked;
  acutPrintf(L"\n");
  wap_check_reinforcement(WAP_CHECK_BARS | WAP_CHECK_NETS | WAP_CHECK_PRUNE_BARS |
                          WAP_CHECK_PRUNE_NETS | WAP_CHECK_SILENT);
  acutPrintf(L"\n");
}

int qvwcheckwap() {
  CZvCommandScope scope;
  // Corrections on locked layers would fail without a word.
  WapUnlockedLayers unlocked;
  wap_check_reinforcement(WAP_CHECK_BARS | WAP_CHECK_NETS | WAP_CHECK_PRUNE_BARS |
                          WAP_CHECK_PRUNE_NETS);
  acedRetVoid();
  return 0;
}
