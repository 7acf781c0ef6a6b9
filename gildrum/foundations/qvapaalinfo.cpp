// qvapaalinfo: shows the data of selected piles one by one in the dialog
// qva_paal_informatie: type, number, driving level, length, pmax and where
// the data came from. With [Palen] GebruikPaalkaders 1 the values come from
// the smallest pile frame around the pile that lists its type, else (and
// without such a frame) from the pile's own record.
#include <cstdlib>
#include <cwchar>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "foundations/tek_piles.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_entrec.h"
#include "zv_select.h"
#include "zv_types.h"

namespace {

const wchar_t kDialog[] = L"qva_paal_informatie";
int g_x = -1, g_y = -1;  // where the dialog was last closed with OK

void on_help(ads_callback_packet*) { tek_dialog_help(); }
void on_accept(ads_callback_packet* p) { ads_done_positioned_dialog(p->dialog, DLGOK, &g_x, &g_y); }

// A text tile showing catalogue text 23/number formatted with one value.
void show(ads_hdlg dlg, const wchar_t* key, int number, int type, const void* value) {
  wchar_t text[256] = L"";
  zv_get_message(text, TEK_PILE_MSG, number, type, value);
  ads_set_tile(dlg, key, text);
}

// The dialog for one pile. 0 OK; 1 otherwise; -32000 it cannot be opened.
int info_dialog(const PileTypeRecord& r) {
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_x, g_y, &dlg) != RTNORM || !dlg)
    return tek_dialog_failed(kDialog);
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, 49, tek_host_release_name);
  tek_pile_slide_tile(dlg, L"paal_image", r.type);
  show(dlg, L"paal_naam", 77, ZV_T_STRING, r.type);
  show(dlg, L"paal_nr", 78, ZV_T_LONG, &r.number);
  show(dlg, L"inheinivo", 79, ZV_T_STRING, r.level);
  show(dlg, L"lengte", 80, ZV_T_STRING, r.length);
  show(dlg, L"pmax", 88, ZV_T_STRING, r.pmax);
  show(dlg, L"bron", 81, ZV_T_STRING, r.source);
  ads_action_tile(dlg, L"help", on_help);
  ads_action_tile(dlg, L"accept", on_accept);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  return status == DLGOK ? 0 : 1;
}

// The number in the insert's PAALNR attribute; 0 without one.
int32_t pile_number(const EntityName& ins) {
  ZvAttTag* tags = nullptr;
  ZvAttValue* values = nullptr;
  int32_t n = 0;
  int32_t number = 0;
  zv_insert_read_attributes(ins, &tags, &values, &n, nullptr);
  for (int32_t i = 0; i < n; ++i)
    if (wcscmp(tags[i], L"PAALNR") == 0) {
      number = int32_t(wcstol(values[i], nullptr, 10));
      break;
    }
  free(tags);
  free(values);
  return number;
}

// The record of one pile: frame values or its own. 0; 1 unreadable.
int32_t pile_record(const EntityName& ss, int32_t index, int useFrames, PileTypeRecord* r) {
  EntityRecord rec;
  if (rec.LoadFromSS(ss, index, TEK_PILE_APP) != 0) return 1;
  *r = PileTypeRecord{};
  wcscpy(r->level, L"-");
  wcscpy(r->length, L"-");
  wcscpy(r->pmax, L"-");
  Point3 at{};
  if (rec.GetString(2, r->type) != 0 || rec.GetPoint(10, &at) != 0) return 1;
  PileFrame frame{};
  if (useFrames && tek_find_pile_frame(&frame, at, nullptr, r->type) == 0) {
    // A frame whose list cannot be read leaves the values "-".
    tek_pile_frame_values(frame, r);
    zv_get_message(r->source, TEK_PILE_MSG, 75, ZV_T_NONE, nullptr);
  } else {
    PileXData own;
    if (tek_pile_xdata_read(rec.GetData(), &own) == 0) {
      tek_copy_cut(r->level, TEK_PILE_TEXT_LEN, own.level);
      tek_copy_cut(r->length, TEK_PILE_TEXT_LEN, own.length);
      tek_copy_cut(r->pmax, TEK_PILE_TEXT_LEN, own.pmax);
    }
    zv_get_message(r->source, TEK_PILE_MSG, 76, ZV_T_NONE, nullptr);
  }
  EntityName ins;
  rec.GetName(ins);
  r->number = pile_number(ins);
  return 0;
}

}  // namespace

// Row 121.
int tek_cmd_qvapaalinfo() {
  TekCommandScope scope;
  zv_print_message(TEK_PILE_MSG, 74, ZV_T_NONE, nullptr);
  resbuf* pileData = acutBuildList(-3, 1001, TEK_PILE_APP, 0);
  EntityName ss;
  int32_t n = 0;
  const int32_t got = zv_ssget_inserts(nullptr, L"PAAL*", nullptr, pileData, &ss, &n);
  acutRelRb(pileData);
  if (got == 0) {
    const int useFrames = tek_cfg_get_flag(tek_cfg_user_ini(), L"Palen", L"GebruikPaalkaders", 1);
    for (int32_t i = 0; i < n; ++i) {
      PileTypeRecord r;
      if (pile_record(ss, i, useFrames, &r) != 0) continue;
      if (info_dialog(r) != 0) break;
    }
    acedSSFree(ss.w);
  }
  acedRetVoid();
  return 0;
}
