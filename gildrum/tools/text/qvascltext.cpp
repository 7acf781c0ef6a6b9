// qvascltext: selected texts given the height of a plotted height in
// tenths, moved to that height's text layer with colour BYLAYER; or their
// heights multiplied by a factor. See tek_text_cmds.h.
#include "arx/aced_input.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_layers.h"
#include "tools/text/tek_text_cmds.h"
#include "tools/text/tek_text_common.h"
#include "zv_entity.h"
#include "zv_values.h"

namespace {

// Layer mode for one text: its layer, height and colour BYLAYER.
void to_text_layer(const EntityName& e, const wchar_t* layer, double height) {
  // The layer (group 8) and height (group 40) go in through one entmod. The colour is then set by
  // running CHANGE on this one entity: the first empty answer ends the selection and the last one
  // ends the property prompt.
  resbuf* list = zv_entget_app(e, nullptr);
  if (!list) return;
  // The result is not checked, so the entmod runs even when the list has no group 8.
  tek_text_set_group(list, 8, layer);
  tek_text_set_real(list, 40, height);
  acdbEntMod(list);
  acutRelRb(list);
  ads_name n;
  zv_ename_to_ads(e, n);
  acedCommandS(RTSTR, L"_.CHANGE", RTENAME, n, RTSTR, L"", RTSTR, L"_P", RTSTR, L"_CO", RTSTR, L"BYLAYER",
               RTSTR, L"", RTNONE);
}

void scale_height(const EntityName& e, double factor) {
  resbuf* list = zv_entget_app(e, nullptr);
  if (!list) return;
  double height = 0;
  // The text is modified only when its height was read and written back. For example, height 2.5
  // with factor 2 gives 5.0.
  if (zv_rb_get(list, 40, ZV_T_REAL, &height, 1) == 0 && tek_text_set_real(list, 40, height * factor))
    acdbEntMod(list);
  acutRelRb(list);
}

}  // namespace

int tek_cmd_qvascltext() {
  TekCommandScope frame;
  resbuf* filter = acutBuildList(RTDXF0, L"TEXT", 0);
  EntityName ss;
  int32_t count = 0;
  const int32_t got = tek_text_select(28, filter, &ss, &count);
  acutRelRb(filter);
  if (got == 0) {
    wchar_t prompt[256], keywords[256];
    tek_text_prompt(29, prompt, 256);
    tek_text_prompt(30, keywords, 256);
    // Flag 0 allows Enter. Enter (RTNONE) or a keyword then leads to the factor question, and
    // cancelling either prompt leaves go false.
    acedInitGet(0, keywords);
    int n = 0;
    const int rc = acedGetInt(prompt, &n);
    double factor = 0;
    bool go = rc == RTNORM;
    if (rc == RTNONE || rc == RTKWORD) {
      tek_text_prompt(31, prompt, 256);
      go = acedGetReal(prompt, &factor) == RTNORM;
    }
    if (go) {
      wchar_t layer[TEK_LAYER_LEN] = L"";
      // For example, DIMSCALE 50 and n 25 give 50 / 10 × 25 = 125. In factor mode n stays 0 and
      // the height goes unused.
      const double height = tek_text_dimscale() / 10.0 * n;
      if (rc == RTNORM) {
        // The layer for the height is looked up, and made when it is missing, before the loop so
        // that every member can be moved onto it.
        tek_text_layer_for_height(layer, n);
        resbuf* found = acdbTblSearch(L"LAYER", layer, 0);
        if (found) acutRelRb(found);
        else zv_layer_make(layer);
      }
      for (int32_t i = 0; i < count; ++i) {
        EntityName e;
        if (!tek_ss_member(ss, i, &e)) continue;
        // rc is fixed for the whole set, so every member gets the same mode.
        if (rc == RTNORM) to_text_layer(e, layer, height);
        else scale_height(e, factor);
      }
    }
    tek_ss_free(ss);
  }
  acedRetVoid();
  return 0;
}
