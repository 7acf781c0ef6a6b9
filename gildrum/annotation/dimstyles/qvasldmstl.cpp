// The commands qvasldmstl (the configured dimension style chosen and made
// current) and qvawzdmstl (selected dimensions given a chosen style, the
// configured style left as it was). See tek_dimstyle_cmds.h.
#include "annotation/dimstyles/tek_dimstyle_cmds.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "zv_catalog.h"
#include "zv_select.h"
#include "zv_text.h"
#include "zv_values.h"

// The choice dialog stores the chosen name as the configured style before it returns 0. It also
// returns 0 when a pick ended on an object that is no dimension, leaving the configured style as
// it was. Either way, activation makes the configured style current.
int tek_cmd_qvasldmstl() {
  TekCommandScope frame;
  DimStyleNameList* names = nullptr;
  tek_dimstyle_list_build(&names);
  if (tek_dimstyle_select_dialog(names) == 0) tek_dimstyle_activate();
  tek_dimstyle_list_free(names);
  acedRetVoid();
  return 0;
}

int tek_cmd_qvawzdmstl() {
  TekCommandScope frame;
  zv_textstyle_reset();
  zv_print_message(14, 79, ZV_T_NONE, nullptr);
  // Group 0 "DIMENSION" limits the selection to dimension entities, so the DIM update below only
  // ever touches dimensions.
  resbuf* filter = acutBuildList(RTDXF0, L"DIMENSION", 0);
  EntityName ss;
  int32_t count = 0;
  int32_t got = zv_ssget(nullptr, nullptr, nullptr, filter, &ss, &count);
  acutRelRb(filter);
  if (got == 0) {
    wchar_t kept[TEK_DIMSTYLE_NAME_LEN];
    tek_copy_cut(kept, TEK_DIMSTYLE_NAME_LEN, tek_cfg_active_dimstyle());
    DimStyleNameList* names = nullptr;
    tek_dimstyle_list_build(&names);
    if (tek_dimstyle_select_dialog(names) == 0) {
      tek_dimstyle_activate();
      ads_name set;
      zv_ename_to_ads(ss, set);
      // DIM UPD gives the picked set the style just made current. The empty string ends object
      // selection and EXIT leaves DIM mode.
      acedCommandS(RTSTR, L"_.DIM", RTSTR, L"_UPD", RTPICKS, set, RTSTR, L"", RTSTR, L"_EXIT", RTNONE);
      tek_cfg_set_active_dimstyle(kept);
      tek_dimstyle_activate();
    }
    tek_dimstyle_list_free(names);
    // The selection set is freed on every path through a successful selection, whether or not a
    // style was chosen.
    ads_name set;
    zv_ename_to_ads(ss, set);
    acedSSFree(set);
  }
  acedRetVoid();
  return 0;
}
