// The dimension layer of the dimension commands: the configured layer, or
// inside a layout viewport of QVST the layer of its level and text height.
// See tek_dimension_cmds.h.
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "annotation/dimensions/tek_dimension_cmds.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "platform/wfmt.h"
#include "zv_entity.h"
#include "zv_hostenv.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

int failed(const wchar_t* line) {
  acutPrintf(L"%ls", line);
  // -32000 is the error result of the viewport layer functions.
  return -32000;
}

bool layer_exists(const wchar_t* name) {
  resbuf* r = acdbTblSearch(L"LAYER", name, 0);
  if (!r) return false;
  acutRelRb(r);
  return true;
}

// Two digits of the name from index at; 0 when the name is shorter.
int digits_at(const wchar_t* name, size_t at) {
  // A name of at most at characters gives 0; a name with a single character from at reads just
  // that one digit.
  if (wcslen(name) <= at) return 0;
  wchar_t two[3] = {name[at], name[at + 1], L'\0'};
  // wcstol skips leading blanks, so " 5", as written by "%2d", reads as 5; "VP_DIM25_3" from index
  // 6 gives 25.
  return int(wcstol(two, nullptr, 10));
}

// True when the first VIEWPORT on the level's layer has the layer among the
// layers frozen in it (its ACAD 1003 groups); -1 on an error (reported).
int frozen_in_level_viewport(const wchar_t* layer, int* result) {
  wchar_t level[32];
  // The level number is read from index 9 of the layer name, e.g. "VP_DIM25_3" gives level 3 and
  // the layer QVSTNIVO3.
  _snwprintf_s(level, 32, _TRUNCATE, L"QVSTNIVO%d", digits_at(layer, 9));
  resbuf* filter = acutBuildList(RTDXF0, L"VIEWPORT", 8, level, 0);
  EntityName ss;
  int32_t count = 0;
  int32_t got = zv_ssget(L"X", nullptr, nullptr, filter, &ss, &count);
  acutRelRb(filter);
  *result = 0;
  if (got != 0) return failed(L"\nERROR creating selection set! Aborting...\n");
  ads_name set, first;
  zv_ename_to_ads(ss, set);
  // Only the first VIEWPORT of the set is checked, and the set is freed straight after.
  int rc = acedSSName(set, 0, first);
  acedSSFree(set);
  if (rc != RTNORM) return failed(L"\nERROR retrieving entity! Aborting...\n");
  EntityName viewport;
  zv_ename_from_ads(viewport, first);
  resbuf* xdata = zv_xdata_get(viewport, L"ACAD", 0);
  for (resbuf* r = xdata; r; r = r->rbnext)
    if (r->restype == 1003 && r->resval.rstring && wcscasecmp(r->resval.rstring, layer) == 0) *result = 1;
  acutRelRb(xdata);
  return 0;
}

}  // namespace

int tek_viewport_level() {
  if (!zv_arx_is_loaded(L"QVST")) return -1;
  int32_t tilemode = 1, cvport = 1;
  zv_get_var(L"TILEMODE", ZV_T_SHORT, &tilemode);
  zv_get_var(L"CVPORT", ZV_T_SHORT, &cvport);
  // -1 in model space (TILEMODE not 0) or in paper space itself (CVPORT 1), and also when QVST is
  // not loaded.
  if (tilemode != 0 || cvport == 1) return -1;
  wchar_t ucs[256] = L"";
  zv_get_var(L"UCSNAME", ZV_T_STRING, ucs);
  if (wcsncasecmp(ucs, L"QVSTNIVO", 8) != 0) return 0;
  // A QVSTNIVO UCS gives the number after the prefix, e.g. "QVSTNIVO3" gives 3; any other UCS
  // gives 0.
  return int(wcstol(ucs + 8, nullptr, 10));
}

int tek_viewport_layer_set(const wchar_t* layer) {
  if (layer_exists(layer)) {
    int frozen = 0;
    if (frozen_in_level_viewport(layer, &frozen) != 0) return -32000;
    // An existing layer is only thawed in the current viewport when it is frozen there.
    if (frozen && acedCommandS(RTSTR, L"_.VPLAYER", RTSTR, L"_THAW", RTSTR, layer, RTSTR, L"_CURRENT", RTSTR, L"",
                               RTNONE) != RTNORM)
      return failed(L"\nERROR executing VPLAYER command! Aborting...\n");
  } else {
    // A layer that does not exist yet is created through VPLAYER and thawed, then given a colour.
    if (acedCommandS(RTSTR, L"_.VPLAYER", RTSTR, L"_N", RTSTR, layer, RTSTR, L"_Thaw", RTSTR, layer, RTSTR, L"",
                     RTSTR, L"", RTNONE) != RTNORM)
      return failed(L"\nERROR executing VPLAYER command in AutoCAD! Aborting...\n");
    int height = digits_at(layer, 6);
    // The colour comes from the two height digits: 25 gives 1, 35 gives 2, 50 gives 3, and
    // anything else gives 4.
    int colour = height == 25 ? 1 : height == 35 ? 2 : height == 50 ? 3 : 4;
    if (acedCommandS(RTSTR, L"_.LAYER", RTSTR, L"_C", RTSHORT, colour, RTSTR, layer, RTSTR, L"", RTNONE) != RTNORM)
      return failed(L"\nERROR executing LAYER command! Aborting...\n");
  }
  // Both branches end by making the layer current.
  if (acedCommandS(RTSTR, L"_.LAYER", RTSTR, L"_SET", RTSTR, layer, RTSTR, L"", RTNONE) != RTNORM)
    return failed(L"\nERROR executing LAYER command! Aborting...\n");
  return 0;
}

int tek_dim_layer_select() {
  int level = tek_viewport_level();
  if (level >= 0) {
    double txt = 0;
    zv_get_var(L"DIMTXT", ZV_T_REAL, &txt);
    wchar_t layer[64];
    // In a viewport the name is built from DIMTXT times ten and the level, e.g. DIMTXT 2.5 at
    // level 3 gives "VP_DIM25_3".
    _snwprintf_s(layer, 64, _TRUNCATE, L"VP_DIM%2d_%d", int(txt * 10), level);
    return tek_viewport_layer_set(layer);
  }
  // Outside a level viewport the configured layer is made current: 0 on success, 1 on failure.
  return zv_layer_set_current(tek_cfg_dim_layer(), 1, nullptr, 0) == 0 ? 0 : 1;
}
