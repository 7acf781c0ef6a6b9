// qvasclblock: the scale factors of selected block references multiplied,
// all three by one factor or each by its own; the references keep their
// insertion points and their attributes stay as they are.
#include <string>
#include <vector>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "tools/blocks/tek_block_cmds.h"
#include "tools/blocks/tek_block_refs.h"
#include "zv_catalog.h"
#include "zv_getvalue.h"

namespace {

std::wstring catalog(int number) {
  wchar_t text[256] = L"";
  zv_read_textline(text, 32, number);
  return text;
}

// Asks the factors: one for all three axes, or after the keyword one per
// axis (Enter 1). False when the user breaks off.
bool ask_factors(double f[3]) {
  std::wstring keywords = catalog(55);
  double one = 1.0;
  int rc = zv_getreal_checked(catalog(54).c_str(), &one, keywords.c_str(), ZV_RULE_NOT_ZERO, 0);
  if (rc == RTNORM) {
    f[0] = f[1] = f[2] = one;
    return true;
  }
  if (rc != RTKWORD) return false;
  for (int i = 0; i < 3; ++i) {
    f[i] = 1.0;
    if (zv_getreal_checked(catalog(56 + i).c_str(), &f[i], nullptr, ZV_RULE_NOT_ZERO, 1) != RTNORM)
      return false;
  }
  return true;
}

}  // namespace

int tek_cmd_qvasclblock() {
  TekCommandScope frame;
  EntityName ss{};
  int32_t count = 0;
  if (!tek_refs_select(53, &ss, &count)) return 0;
  double f[3];
  std::vector<std::wstring> names;
  if (ask_factors(f) && tek_refs_ask_names(false, names)) {
    for (int32_t i = 0; i < count; ++i) {
      ads_name e;
      if (acedSSName(ss.w, i, e) != RTNORM) continue;
      resbuf* data = acdbEntGet(e);
      if (!data) continue;
      const wchar_t* name = L"";
      for (resbuf* r = data; r; r = r->rbnext)
        if (r->restype == 2 && r->resval.rstring) name = r->resval.rstring;
      if (tek_refs_take_part(names, false, name)) {
        // Every scale group is present, so a missing one (1.0) is added.
        bool seen[3] = {false, false, false};
        for (resbuf* r = data; r; r = r->rbnext)
          if (r->restype >= 41 && r->restype <= 43) {
            r->resval.rreal *= f[r->restype - 41];
            seen[r->restype - 41] = true;
          }
        resbuf* last = data;
        while (last->rbnext) last = last->rbnext;
        for (int k = 0; k < 3; ++k)
          if (!seen[k]) {
            last->rbnext = acutBuildList(41 + k, f[k], 0);
            last = last->rbnext;
          }
        acdbEntMod(data);
      }
      acutRelRb(data);
    }
  }
  acedSSFree(ss.w);
  acedRetVoid();
  return 0;
}
