// qvweditmerk: sets the executions count (how many times a marked bar or
// net is made) of the selected bar marks and of every net of the fields the
// selected nets lie in, in one go. Bar marks keep it in UITVOER, net marks
// in UITVOEREN.
#include <cwchar>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "meshes/net_draw.h"
#include "meshes/net_fields.h"
#include "meshes/net_readback.h"
#include "shell/wap_app.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_entrec.h"
#include "zv_getvalue.h"
#include "zv_input.h"
#include "zv_select.h"

namespace {

// Catalogue texts (section 7).
enum { kMsgSelect = 29, kMsgCount = 30 };

}  // namespace

int qvweditmerk() {
  CZvCommandScope scope;
  // 1. Net and bar marks.
  acutPrintf(L"\n");
  zv_print_message(WAP_NET_DRAW_MSG, kMsgSelect, ZV_T_NONE, nullptr);
  EntityName sel{};
  int32_t n = 0;
  const int32_t got = zv_ssget_inserts(nullptr, WAP_NET_MARK_BLOCK L",QVWSTFMK,QVWSTFMK2", nullptr, nullptr, &sel, &n);
  if (got != 0) {
    acedRetVoid();
    return 0;
  }
  // 2. The bar marks apart.
  ads_name ss, bars;
  zv_ename_to_ads(sel, ss);
  acedSSAdd(nullptr, nullptr, bars);
  for (int32_t i = 0; i < n; ++i) {
    EntityRecord rec;
    if (rec.LoadFromSS(sel, i) != 0) continue;
    if (_wcsnicmp(rec.GetBlockName(), L"QVWSTFMK", 8) != 0) continue;
    ads_name en;
    acedSSName(ss, i, en);
    acedSSAdd(en, bars, bars);
  }
  // 3. The nets of the fields, then the bar marks.
  int32_t nets = 0;
  if (wap_net_field_nets(&sel, &nets, 0) != 0) {
    acedSSFree(ss);  // no net lies in a field: the bar marks alone
    acedSSAdd(nullptr, nullptr, ss);
    zv_ename_from_ads(sel, ss);
  }
  zv_ename_to_ads(sel, ss);
  int32_t barCount = 0;
  acedSSLength(bars, &barCount);
  for (int32_t i = 0; i < barCount; ++i) {
    ads_name en;
    acedSSName(bars, i, en);
    acedSSAdd(en, ss, ss);
  }
  acedSSFree(bars);
  int32_t total = 0;
  acedSSLength(ss, &total);
  if (total == 0) {
    acedSSFree(ss);
    acedRetVoid();
    return 0;
  }
  // 4, 5. The first block's count as the default.
  int32_t value = 0;
  {
    EntityRecord rec;
    rec.LoadFromSS(sel, 0);
    if (rec.GetAttributeInt(L"UITVOER", &value) != 0) rec.GetAttributeInt(L"UITVOEREN", &value);
  }
  wchar_t prompt[ZV_PROMPT_LEN];
  zv_get_message(prompt, WAP_NET_DRAW_MSG, kMsgCount, ZV_T_LONG, &value);
  if (zv_getint_checked(prompt, &value, nullptr, ZV_RULE_ANY, 1) != RTNORM) {
    acedSSFree(ss);
    acedRetVoid();
    return 0;
  }
  // 6. Every block's count, written at once.
  for (int32_t i = 0; i < total; ++i) {
    EntityRecord rec;
    if (rec.LoadFromSS(sel, i) != 0) continue;
    rec.SetAttributeInt(L"UITVOER", value, L"%d");
    rec.SetAttributeInt(L"UITVOEREN", value, L"%d");
  }
  acedSSFree(ss);
  acedRetVoid();
  return 0;
}
