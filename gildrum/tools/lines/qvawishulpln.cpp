// qvawishulpln: removes construction lines (found by their record of
// application QVA_HULPLIJN), all of them or a selection, or switches their
// layer off. Construction lines that were moved to another layer are
// kept when the user says so, and then become ordinary lines when
// [Tekenhulp] ChangeHulplijnNaWissen is 1 (the record removed).
#include <cwchar>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_layers.h"
#include "tools/lines/tek_line_tools.h"
#include "tools/lines/tek_lines.h"
#include "zv_catalog.h"
#include "zv_debug.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

constexpr int kMsg = 18;

void layer_off(const wchar_t* layer) {
  wchar_t current[TEK_LAYER_LEN] = L"";
  zv_get_var(L"CLAYER", ZV_T_STRING, current);
  resbuf* rec = acdbTblSearch(L"LAYER", layer, 0);
  if (!rec) return;
  acutRelRb(rec);
  // Layer names are case-blind on the host: the current layer in another
  // spelling is still the current layer, which cannot be switched off.
  if (wcscasecmp(layer, current) == 0) {
    zv_print_message(kMsg, 16, ZV_T_STRING, current);
    return;
  }
  acedCommandS(RTSTR, L"_.LAYER", RTSTR, L"_OFF", RTSTR, layer, RTSTR, L"", 0);
  zv_print_message(kMsg, 20, ZV_T_STRING, layer);
}

bool on_layer(const ads_name e, const wchar_t* layer) {
  resbuf* list = acdbEntGet(e);
  bool on = false;
  for (resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == 8) on = wcscasecmp(rb->resval.rstring, layer) == 0;
  if (list) acutRelRb(list);
  return on;
}

// Makes a construction line anew from its data without extended data: an
// ordinary entity. One that cannot be made again stays as it was.
void make_ordinary(const ads_name e) {
  resbuf* list = acdbEntGet(e);
  if (!list) return;
  if (acdbEntDel(e) == RTNORM && acdbEntMake(list) != RTNORM) acdbEntDel(e);
  acutRelRb(list);
}

// Erases the selection (or keeps the members on other layers); prints the
// count erased; a cancelled question changes and reports nothing.
void remove_lines(const ads_name ss, int32_t n, const wchar_t* layer) {
  bool others = false;
  for (int32_t i = 0; i < n && !others; ++i) {
    ads_name e;
    if (acedSSName(ss, i, e) == RTNORM && !on_layer(e, layer)) others = true;
  }
  int32_t erased = n;
  EntityName set;
  zv_ename_from_ads(set, ss);
  if (!others) {
    zv_erase(set);
  } else {
    const std::wstring keywords = tek_text(kMsg, 136);
    acedInitGet(0, keywords.c_str());
    wchar_t answer[TEK_TEXT_LEN] = L"";
    const int rc = acedGetKword(tek_text_str(kMsg, 135, layer).c_str(), answer, TEK_TEXT_LEN);
    if (rc != RTNORM && rc != RTNONE) return;  // nothing changed, nothing to report
    if (rc == RTNONE || !answer[0]) wcsncpy(answer, keywords.c_str(), TEK_TEXT_LEN - 1);
    if (tek_same_initial(answer, keywords.c_str())) {
      const int change = tek_cfg_get_flag(tek_cfg_user_ini(), L"Tekenhulp", L"ChangeHulplijnNaWissen", 1);
      for (int32_t i = 0; i < n; ++i) {
        ads_name e;
        if (acedSSName(ss, i, e) != RTNORM) continue;
        if (on_layer(e, layer)) {
          acdbEntDel(e);
        } else {
          --erased;
          if (change) make_ordinary(e);
        }
      }
    } else {
      zv_erase(set);
    }
  }
  zv_print_message(kMsg, 15, ZV_T_LONG, &erased);
}

}  // namespace

int tek_cmd_qvawishulpln() {
  TekCommandScope scope;
  resbuf* filter = acutBuildList(-3, 1001, TEK_APP_CONSTRUCTION_LINE, 0);
  wchar_t layer[TEK_LAYER_LEN] = L"";
  tek_layer_for_command(layer, L"Hulplijnen");
  wchar_t answer[TEK_TEXT_LEN];
  if (tek_ask_keyword(kMsg, 12, 13, 18, answer) == RTNORM) {
    EntityName ss;
    int32_t count = 0;
    int got = -1;
    switch (tek_initial_position(tek_text(kMsg, 17).c_str(), answer)) {
      case 0:
        layer_off(layer);
        break;
      case 1:
        got = zv_ssget(L"X", nullptr, nullptr, filter, &ss, &count);
        if (got != 0) zv_print_message(kMsg, 14, ZV_T_NONE, nullptr);
        break;
      case 2:
        zv_print_message(kMsg, 19, ZV_T_NONE, nullptr);
        got = zv_ssget(nullptr, nullptr, nullptr, filter, &ss, &count);
        break;
      default:
        zv_debug_print(L"Unknown option selected, cancelling command\n");
        break;
    }
    if (got == 0) {
      ads_name set;
      zv_ename_to_ads(ss, set);
      remove_lines(set, count, layer);
      acedSSFree(set);
    }
  }
  acutRelRb(filter);
  acedRetVoid();
  return 0;
}
