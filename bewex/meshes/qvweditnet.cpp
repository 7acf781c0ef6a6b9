// qvweditnet: the user picks placed nets; the first picked field is read
// back into the insertion record and shown in CNetIns, and every picked
// field is then laid again as a strip from its stored reference line with
// the edited data (its old nets erased first).
#include <cwchar>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "bars/wap_check.h"
#include "beams/wap_elevation.h"
#include "meshes/net_ins_dlg.h"
#include "meshes/net_insert.h"
#include "meshes/net_place.h"
#include "meshes/net_readback.h"
#include "shell/wap_app.h"
#include "shell/wap_layers.h"
#include "zv_catalog.h"
#include "zv_entrec.h"
#include "zv_geom.h"
#include "zv_input.h"
#include "zv_ini.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

enum { kMsgSelect = 43 };
const wchar_t* const kFieldStem = L"QVWNETVELD";

// The field groups of the selected inserts, each once, in selection order.
std::vector<std::wstring> field_groups(const ads_name ss) {
  std::vector<std::wstring> out;
  int32_t n = 0;
  acedSSLength(ss, &n);
  for (int32_t i = 0; i < n; ++i) {
    ads_name en;
    if (acedSSName(ss, i, en) != RTNORM) continue;
    EntityName name{};
    zv_ename_from_ads(name, en);
    EntityRecord rec(name, nullptr);
    for (int32_t g = 1;; ++g) {
      wchar_t group[ZV_NAME_LEN] = L"";
      if (rec.GroupName(group, g, nullptr) != 0) break;
      if (wcsncasecmp(group, kFieldStem, wcslen(kFieldStem)) != 0) continue;
      bool known = false;
      for (const auto& f : out) known = known || f == group;
      if (!known) out.push_back(group);
      break;
    }
  }
  return out;
}

// Lays one field again with the edited record.
void lay_again(const wchar_t* proj, const std::wstring& group) {
  NetDefinition scratch;
  double direction = 0, sizes[2], laps[2];
  EntityName set{};
  Point3 line[2];
  if (!wap_net_edit_data(&scratch, &direction, &set, line, group.c_str(), sizes, laps)) return;
  zv_erase(set);
  ads_name ss;
  zv_ename_to_ads(set, ss);
  acedSSFree(ss);
  // The stored line holds the side cover already.
  NetDefinition& net = g_wap_net_insert;
  wap_net_run_sizes(&net, sizes, laps);
  if (wap_auto_check_enabled(16)) wap_check_reinforcement(24);
  // The line and direction were read back in the UCS: the field is laid
  // out from them and carried into the UCS, where it stood before.
  ZvUcsPiece piece;
  zv_ucs_piece_begin(&piece);
  wap_net_place_strip(proj, &net, &line[0], &line[1], direction, sizes, laps, 0.0);
  zv_ucs_piece_end(&piece);
}

}  // namespace

int qvweditnet() {
  CAcModuleResourceOverride resources;
  CZvCommandScope scope;
  if (wap_auto_check_enabled(8)) wap_check_reinforcement(18);
  wap_unlock_layers();
  zv_save_sysvar(L"DIMASSOC", 1);
  wchar_t line[ZV_PROMPT_LEN];
  zv_get_message(line, 7, kMsgSelect, ZV_T_NONE, nullptr);
  acutPrintf(L"\n%ls", line);
  resbuf* filter = acutBuildList(RTDXF0, L"INSERT", 2, L"QVWNETDEF", RTNONE);
  zv_save_sysvar(L"PICKSTYLE", 1);
  ads_name ss;
  const int r = acedSSGet(nullptr, nullptr, nullptr, filter, ss);
  zv_restore_sysvar(L"PICKSTYLE");
  acutRelRb(filter);
  if (r == RTNORM) {
    wchar_t path[ZV_INI_PATH_LEN], proj[ZV_INI_HANDLE_LEN];
    const bool projOpen = wap_projdata_open(path, proj);
    const std::vector<std::wstring> groups = field_groups(ss);
    acedSSFree(ss);
    NetDefinition& net = g_wap_net_insert;
    double direction = 0, sizes[2], laps[2];
    EntityName set{};
    Point3 ref[2];
    if (!groups.empty() && wap_net_edit_data(&net, &direction, &set, ref, groups[0].c_str(), sizes, laps)) {
      ads_name first;
      zv_ename_to_ads(set, first);
      acedSSFree(first);
      CNetIns dlg(CWnd::FromHandle(adsw_acadMainWnd()), proj);
      dlg.m_editMode = 1;
      dlg.m_stripLength = zv_distance(ref[0], ref[1]);
      dlg.m_strip = 1;
      dlg.m_directionStrip = 0;
      net.extentX = dlg.m_stripLength;
      if (dlg.DoModal() == IDOK)
        for (const auto& g : groups) lay_again(proj, g);
    }
    if (projOpen) zv_write_ini(proj, 2);
  }
  zv_restore_sysvar(L"DIMASSOC");
  wap_relock_layers();
  acedRetVoid();
  return 0;
}
