// The stirrup marks of the working drawing as the reinforcement check
// leaves them: the beam and column drawings must write each run's count as
// the check counts it, so that a fresh drawing does not change at its
// first check.
#pragma once
#include <cwchar>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "bars/wap_check.h"
#include "zv_entrec.h"

namespace stirrupmarks {

// "AANTAL/TEKST" of every stirrup mark (a QVWSTFMK2 with a spacing), in
// drawing order.
inline std::vector<std::wstring> counts() {
  std::vector<std::wstring> out;
  ads_name en;
  for (int ok = acdbEntNext(nullptr, en); ok == RTNORM; ok = acdbEntNext(en, en)) {
    EntityName e;
    zv_ename_from_ads(e, en);
    EntityRecord r(e, nullptr);
    if (!r.IsType(L"INSERT") || wcscasecmp(r.GetBlockName(), L"QVWSTFMK2") != 0) continue;
    r.LoadAttributes();
    wchar_t spacing[ZV_ATT_VALUE_LEN] = L"", n[ZV_ATT_VALUE_LEN] = L"", text[ZV_ATT_VALUE_LEN] = L"";
    r.GetAttribute(L"AFSTAND", spacing);
    r.GetAttribute(L"AANTAL", n);
    r.GetAttribute(L"TEKST", text);
    if (spacing[0]) out.push_back(std::wstring(n) + L"/" + text);
  }
  return out;
}

// The stirrup marks before and after a silent check of the bar marks.
inline void drawn_and_checked(std::vector<std::wstring>* drawn, std::vector<std::wstring>* checked) {
  *drawn = counts();
  wap_check_reinforcement(WAP_CHECK_BARS | WAP_CHECK_SILENT);
  *checked = counts();
}

}  // namespace stirrupmarks
