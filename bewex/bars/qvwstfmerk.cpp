// qvwstfmerk: numbers bar marks. The user selects marks (Enter takes every
// QVWSTFMK/QVWSTFMK2 block of the drawing), each mark is paired with the
// bar of its group and reduced to the shape key of that bar, and the marks
// are numbered in the dialog CStaafMerk. OK writes the changed MERK (and
// UITVOER) attributes and prunes the bar-mark registry.
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "arx/aced_graphics.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "bars/wap_bar.h"
#include "bars/wap_check.h"
#include "bars/wap_merk.h"
#include "shell/wap_app.h"
#include "shell/wap_layers.h"
#include "shell/wap_record_values.h"
#include "zv_catalog.h"
#include "zv_entrec.h"
#include "zv_group.h"
#include "zv_select.h"

namespace {

// The marks of the set with their bars and keys, shape numbers given.
std::vector<MarkListItem> collect(const EntityName& ss, int32_t n) {
  std::vector<MarkListItem> items;
  bool cacheLoaded = false;
  ads_name set;
  zv_ename_to_ads(ss, set);
  for (int32_t i = 0; i < n; ++i) {
    ads_name en;
    if (acedSSName(set, i, en) != RTNORM) continue;
    MarkListItem it{};
    zv_ename_from_ads(it.mark, en);
    EntityRecord rec(it.mark, nullptr);
    if (!rec.IsType(L"INSERT")) continue;
    if (wcsncasecmp(rec.GetBlockName(), L"QVWSTFMK", 8) != 0) continue;
    rec.LoadAttributes();
    rec.GetAttributeInt(L"AANTAL", &it.AANTAL);
    rec.GetAttributeInt(L"UITVOER", &it.UITVOER);
    rec.GetAttributeReal(L"DIAMETER", &it.DIAMETER);
    rec.GetAttributeReal(L"LENGTE", &it.LENGTE);
    wchar_t merk[ZV_ATT_VALUE_LEN] = L"";
    rec.GetAttribute(L"MERK", merk);
    std::wcsncpy(it.MERK, merk, WAP_MERK_ITEM_LEN - 1);
    // The bar: the last bar polyline of the mark's first group.
    EntityName members = it.mark;
    int32_t count = 0;
    // The group list is read once for all marks.
    const int32_t flags = ZV_GROUP_MEMBERS | (cacheLoaded ? 0 : ZV_GROUP_CACHE_LOAD);
    cacheLoaded = true;
    if (zv_group_find(&members, &count, flags, nullptr, nullptr) != 0) continue;
    ads_name ms;
    zv_ename_to_ads(members, ms);
    bool haveBar = false, refused = false;
    for (int32_t j = 0; j < count && !refused; ++j) {
      ads_name me;
      if (acedSSName(ms, j, me) != RTNORM) continue;
      EntityName e;
      zv_ename_from_ads(e, me);
      EntityRecord m(e, WAP_BAR_APP);
      if (!m.IsType(L"LWPOLYLINE") && !m.IsType(L"POLYLINE")) continue;
      const int record = wap_staaf_record(m);
      if (record == WAP_BAR_RECORD_MALFORMED) {
        wap_record_unusable(e, WAP_UNUSABLE_BAR_NUMBERING);
        refused = true;
      }
      if (record != WAP_BAR_RECORD_BAR) continue;
      it.bar = e;
      haveBar = true;
    }
    acedSSFree(ms);
    if (refused) continue;
    // A bar without readable vertices has no key to share a mark by.
    if (!haveBar || wap_merk_shape_key(&it) != 0 || !it.key[0]) continue;
    items.push_back(it);
  }
  EntityName none{};
  int32_t unused = 0;
  zv_group_find(&none, &unused, ZV_GROUP_CACHE_DROP, nullptr, nullptr);
  int32_t next = 1;
  for (size_t i = 0; i < items.size(); ++i) {
    items[i].shapeNumber = 0;
    for (size_t e = 0; e < i && !items[i].shapeNumber; ++e)
      if (wcscasecmp(items[e].key, items[i].key) == 0) items[i].shapeNumber = items[e].shapeNumber;
    if (!items[i].shapeNumber) items[i].shapeNumber = next++;
  }
  return items;
}

// Highlights (mode 3) or unhighlights (mode 4) the bars and marks.
void redraw(const std::vector<MarkListItem>& items, int mode, bool listedOnly) {
  for (const MarkListItem& it : items) {
    if (listedOnly && !it.listed) continue;
    ads_name en;
    zv_ename_to_ads(it.mark, en);
    acedRedraw(en, mode);
    zv_ename_to_ads(it.bar, en);
    acedRedraw(en, mode);
  }
}

// A pick in the drawing: marks the items whose mark or bar was selected
// and narrows (or makes) the list selection.
void pick_in_drawing(CStaafMerk& dlg, std::vector<MarkListItem>& items) {
  redraw(items, 3, true);
  zv_print_message(6, 42, ZV_T_NONE, nullptr);
  ads_name ss;
  const bool got = acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) == RTNORM;
  int listed = 0;
  for (MarkListItem& it : items) {
    it.picked = 0;
    if (got) {
      ads_name a, b;
      zv_ename_to_ads(it.mark, a);
      zv_ename_to_ads(it.bar, b);
      it.picked = acedSSMemb(a, ss) == RTNORM || acedSSMemb(b, ss) == RTNORM;
    }
    it.listed = dlg.carriesSelection ? (it.listed && it.picked) : it.picked;
    listed += it.listed;
  }
  if (got) acedSSFree(ss);
  dlg.carriesSelection = listed > 0 ? 1 : 0;
  redraw(items, 4, false);
  acedRedraw(nullptr, 0);
}

}  // namespace

int qvwstfmerk() {
  CAcModuleResourceOverride resources;
  CStaafMerk dlg(CWnd::FromHandle(adsw_acadMainWnd()));
  CZvCommandScope scope;
  // The marks are written on layers the user may have locked.
  WapUnlockedLayers unlocked;
  zv_print_message(6, 41, ZV_T_NONE, nullptr);
  EntityName ss;
  int32_t n = 0;
  int32_t rc = zv_ssget(nullptr, nullptr, nullptr, nullptr, &ss, &n);
  if (rc == 1) {
    rc = zv_ssget_inserts(L"X", L"QVWSTFMK,QVWSTFMK2", nullptr, nullptr, &ss, &n);
  }
  if (rc != 0) {
    acedRetVoid();
    return 0;
  }
  std::vector<MarkListItem> items = collect(ss, n);
  ads_name set;
  zv_ename_to_ads(ss, set);
  acedSSFree(set);
  if (items.empty()) {
    acedRetVoid();
    return 0;
  }
  dlg.items = items.data();
  dlg.itemCount = int32_t(items.size());
  for (;;) {
    const INT_PTR r = dlg.DoModal();
    if (r == WAP_MERK_PICK) {
      pick_in_drawing(dlg, items);
      continue;
    }
    if (r == IDOK) {
      for (const MarkListItem& it : items) {
        if (!it.changed) continue;
        EntityRecord rec(it.mark, nullptr);
        rec.LoadAttributes();
        rec.SetAttribute(L"MERK", it.MERK);
        if (dlg.settings.updateUitvoeren) rec.SetAttributeInt(L"UITVOER", it.UITVOER, L"%d");
        rec.WriteAttributes();
      }
    }
    // The registry keeps what "Merk(en) toekennen" registered when the
    // dialog is cancelled, so it is pruned after OK only.
    if (r == IDOK) wap_prune_mark_registry(WAP_CHECK_PRUNE_BARS);
    break;
  }
  acedRetVoid();
  return 0;
}
