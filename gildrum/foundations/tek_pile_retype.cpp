// The retyping that qvapaalnaam and qvakespnaam share: select inserts of a
// block family, ask which of their types change, give those another block.
// See tek_blocks_retype in tek_piles.h.
#include <cwchar>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "core/tek_app.h"
#include "foundations/tek_piles.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_entrec.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_types.h"

// Returns -1 when the selection or the answer fails, else the number of inserts changed.
// pileDataOnly limits the selection to inserts with QVA_PAAL data.
int tek_blocks_retype(const wchar_t* pattern, int pileDataOnly, int selectMsg, int askMsg,
                      const wchar_t* newType, TekRetypeFn fn, void* ctx) {
  zv_print_message(TEK_PILE_MSG, selectMsg, ZV_T_NONE, nullptr);
  resbuf* pileData = pileDataOnly ? acutBuildList(-3, 1001, TEK_PILE_APP, 0) : nullptr;
  EntityName ss;
  int32_t n = 0;
  const int32_t got = zv_ssget_inserts(nullptr, pattern, nullptr, pileData, &ss, &n);
  acutRelRb(pileData);
  if (got != 0) return -1;

  wchar_t prompt[256] = L"";
  zv_get_message(prompt, TEK_PILE_MSG, askMsg, ZV_T_NONE, nullptr);
  wchar_t answer[121] = L"";
  acutPrintf(L"\n");
  if (acedGetString(0, prompt, answer) != RTNORM) {
    acedSSFree(ss.w);
    return -1;
  }
  wchar_t** types = nullptr;
  int32_t typeCount = 0;
  tek_pile_type_list(answer, &types, &typeCount);

  wchar_t block[TEK_PILE_NAME_LEN];
  tek_pile_block_name(newType, block);
  int changed = 0;
  for (int32_t i = 0; i < n; ++i) {
    EntityRecord rec;
    if (rec.LoadFromSS(ss, i, TEK_PILE_APP) != 0) continue;
    if (!tek_pile_type_listed(rec.GetBlockName(), types, typeCount)) continue;
    // The new block is made available once, before the first change. If that fails, the loop stops
    // and 0 is returned.
    if (changed == 0 && zv_block_ensure(block) != 0) break;
    // Group code 2 holds the block name. The callback can adjust the record before Modify writes
    // it.
    rec.SetString(2, block);
    if (fn) fn(rec, ctx);
    if (rec.Modify() == 0) ++changed;
  }
  zv_strings_free(types, typeCount);
  acedSSFree(ss.w);
  return changed;
}
