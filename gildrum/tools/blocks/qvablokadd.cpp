// qvablokadd: another block added at each selected block reference, at its
// place and rotation, at scale 1 or with the reference's own scales. The
// attribute values are asked once, at the first new reference, and given to
// every new one. The added block is remembered for the next run.
#include <cwchar>
#include <string>
#include <vector>

#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "tools/blocks/tek_block_cmds.h"
#include "tools/blocks/tek_block_refs.h"
#include "zv_catalog.h"

namespace {
wchar_t g_added[256] = L"";  // the last added block

std::wstring catalog(int number) {
  wchar_t text[256] = L"";
  zv_read_textline(text, 32, number);
  return text;
}

// Asks the value of every attribute of the first new reference (32/84 with
// the tag); false, with the reference deleted, when the user breaks off.
bool ask_values(const EntityName& made, ZvAttTag** tags, ZvAttValue** values, int32_t* n) {
  zv_insert_read_attributes(made, tags, values, n, nullptr);
  for (int32_t i = 0; i < *n; ++i) {
    wchar_t prompt[256];
    zv_get_message(prompt, 32, 84, ZV_T_STRING, (*tags)[i]);
    if (acedGetString(1, prompt, (*values)[i], ZV_ATT_VALUE_LEN) != RTNORM) {
      acdbEntDel(made.w);
      return false;
    }
  }
  return true;
}
}  // namespace

void tek_block_add_reset() { g_added[0] = L'\0'; }

int tek_cmd_qvablokadd() {
  TekCommandScope frame;
  wchar_t block[256];
  if (!tek_refs_ask_block(81, 80, L"BlokToevoeg", false, g_added, block)) return 0;
  EntityName ss{};
  int32_t count = 0;
  if (!tek_refs_select(71, &ss, &count)) return 0;
  std::vector<std::wstring> names;
  bool go = tek_refs_ask_names(true, names);
  bool ownScale = false;
  if (go) {
    std::wstring keywords = catalog(82);
    acedInitGet(0, keywords.c_str());
    wchar_t answer[81] = L"";
    int rc = acedGetKword(catalog(83).c_str(), answer);
    if (rc == RTNORM) ownScale = !keywords.empty() && answer[0] != keywords[0];
    else go = rc == RTNONE;
  }
  ZvAttTag* tags = nullptr;
  ZvAttValue* values = nullptr;
  int32_t n = 0;
  bool asked = false;
  if (go)
    tek_refs_each(ss, count, names, true, [&](const EntityName&, const TekRefData& d) {
      // The new reference carries its own attributes, not the old one's.
      TekRefData place = d;
      place.attCount = 0;
      EntityName made{};
      if (!tek_ref_insert(block, place, ownScale ? d.scale[0] : 1.0, ownScale ? d.scale[1] : 1.0, false, &made))
        return true;
      if (!asked) {
        asked = true;
        if (!ask_values(made, &tags, &values, &n)) return false;
      }
      if (n > 0) zv_insert_write_attributes(made, n, tags, values);
      return true;
    });
  free(tags);
  free(values);
  acedSSFree(ss.w);
  acedRetVoid();
  return 0;
}
