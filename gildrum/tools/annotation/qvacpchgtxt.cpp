// qvacpchgtxt: copies texts by a displacement and gives the copies a new
// plotted height, rotation and (when changed) text in the dialog
// qva_copy_change_tekst, moving them to the text layer of the new height
// (user settings [Tekst] CopyChangeWijzigLaag). A cancelled dialog takes
// the copies away again; the selected texts never change.
#include <cmath>
#include <cwchar>
#include <string>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "arx/adsdlg.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_layers.h"
#include "foundations/symbols/tek_symbols.h"
#include "tools/annotation/tek_annotation.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_entity.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_progress.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_values.h"

namespace {

const wchar_t kDialog[] = L"qva_copy_change_tekst";
// Stays -1 until a dialog is closed by on_accept; ads_done_positioned_dialog writes the closing
// place here, so the next dialog opens where the last one closed.
int g_x = -1, g_y = -1;          // the dialog's place
// Set by tek_copy_change_dialog before the dialog starts and cleared after it ends, so on_accept
// only writes into it while a dialog is open.
CopyChangeRequest* g_request;    // the request of the open dialog

void box(int n2, int n3) {
  zv_ads_message(ZV_MB_OK, TEK_TEXT_MSG, 10, ZV_T_NONE, nullptr, n2, ZV_T_NONE, nullptr, n3, ZV_T_NONE, nullptr,
                 0);
}

// Checks the height, then the rotation, then the text; the first failure shows a box, focuses that
// tile and leaves the dialog open. Only when all pass are the values stored and the dialog closed
// with status 1.
void on_accept(ads_callback_packet* cb) {
  ads_hdlg dlg = cb->dialog;
  double h = 0, r = 0;
  if (zv_tile_get_checked(dlg, L"txt_hoogte", ZV_T_REAL, ZV_RULE_POSITIVE, &h) != 0) {
    box(38, 39);
    ads_mode_tile(dlg, L"txt_hoogte", MODE_SETFOCUS);
    return;
  }
  // One full turn in the drawing's angle units, so the rotation must lie within one turn either
  // way; with degrees, 360 is refused and -360 accepted.
  double turn = 2 * M_PI;
  zv_angle_to_aunits(turn);
  if (zv_tile_get_checked(dlg, L"rot_hoek", ZV_T_REAL, ZV_RULE_ANY, &r) != 0 || r >= turn || r < -turn) {
    box(40, 41);
    ads_mode_tile(dlg, L"rot_hoek", MODE_SETFOCUS);
    return;
  }
  wchar_t text[81] = L"";
  ads_get_tile(dlg, L"tekst", text, 81);
  if (!text[0]) {
    box(41, 0);
    ads_mode_tile(dlg, L"tekst", MODE_SETFOCUS);
    return;
  }
  g_request->height = h;
  g_request->rotation = r;
  wcscpy(g_request->text, text);
  ads_done_positioned_dialog(dlg, 1, &g_x, &g_y);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

// Erases every member of a set and frees it.
void erase_set(EntityName& ss) {
  zv_erase(ss);
  acedSSFree(ss.w);
}

void run() {
  zv_print_message(TEK_TEXT_MSG, 26, ZV_T_NONE, nullptr);
  resbuf* filter = acutBuildList(RTDXF0, L"TEXT", 0);
  EntityName ss;
  int32_t n = 0;
  // A cancelled or empty selection ends the command before anything is made.
  const int32_t got = zv_ssget(nullptr, nullptr, nullptr, filter, &ss, &n);
  acutRelRb(filter);
  if (got != 0) return;
  // The last entity before copying, so that zv_ss_since later collects just the copies.
  EntityName marker;
  zv_entlast(&marker);
  const std::wstring pb = tek_symbol_text(TEK_TEXT_MSG, 36), pt = tek_symbol_text(TEK_TEXT_MSG, 37);
  Point3 base, to;
  acutPrintf(L"\n");
  bool go = zv_getpoint(nullptr, pb.c_str(), &base, 0, nullptr, nullptr) == RTNORM;
  if (go) {
    acutPrintf(L"\n");
    // A displacement within 0.05 counts as none, and nothing is copied.
    go = zv_getpoint(&base, pt.c_str(), &to, 0, nullptr, nullptr) == RTNORM && !zv_points_equal(base, to, 0.05);
  }
  if (go) go = zv_copy(ss, base, to) == 0;
  acedSSFree(ss.w);
  if (!go) return;
  EntityName copies;
  int32_t count = 0;
  if (zv_ss_since(marker, &copies, &count) != 0) return;

  const double sc = tek_symbol_scale();
  ads_name first;
  acedSSName(copies.w, 0, first);
  resbuf* l = acdbEntGet(first);
  CopyChangeRequest req = {0, 0, L""};
  wchar_t old[124] = L"";
  for (const resbuf* r = l; r; r = r->rbnext) {
    if (r->restype == 40) req.height = r->resval.rreal / sc * 10;
    else if (r->restype == 50) req.rotation = r->resval.rreal;
    else if (r->restype == 1 && r->resval.rstring) tek_copy_cut(old, 124, r->resval.rstring);
  }
  acutRelRb(l);
  zv_angle_to_aunits(req.rotation);
  wcscpy(req.text, old);
  // Non-zero means the dialog was cancelled or could not open; the copies are erased.
  if (tek_copy_change_dialog(&req) != 0) {
    erase_set(copies);
    return;
  }
  // Stays empty when the setting is off, so the copies keep their own layers.
  wchar_t layer[TEK_LAYER_LEN] = L"";
  if (tek_cfg_get_flag(tek_cfg_user_ini(), L"Tekst", L"CopyChangeWijzigLaag", 1)) {
    tek_text_layer_for_height(layer, req.height);
    zv_layer_make(layer);
  }
  // The text is only written when it was edited, so copies with different texts keep them unless
  // the user changed the shown one.
  const bool changed = wcscmp(req.text, old) != 0;
  double height = sc * req.height / 10, rotation = req.rotation;
  zv_angle_from_aunits(rotation);
  for (int32_t k = 0; k < count; ++k) {
    ads_name e;
    if (acedSSName(copies.w, k, e) != RTNORM) continue;
    resbuf* list = acdbEntGet(e);
    zv_rb_set(list, 40, ZV_T_REAL, &height, 1);
    zv_rb_set(list, 50, ZV_T_REAL, &rotation, 1);
    if (changed) zv_rb_set(list, 1, ZV_T_STRING, req.text, 1);
    if (layer[0]) zv_rb_set(list, 8, ZV_T_STRING, layer, 1);
    acdbEntMod(list);
    acutRelRb(list);
  }
  acedSSFree(copies.w);
}

}  // namespace

// Returns 0 only when on_accept closed the dialog with status 1, and 1 otherwise.
int tek_copy_change_dialog(CopyChangeRequest* request) {
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_x, g_y, &dlg) != RTNORM || !dlg)
    return tek_dialog_failed(kDialog);
  TekDclScope dclScope(dlg);
  g_request = request;
  zv_dcl_label(dlg, 3, 51, tek_host_release_name);
  wchar_t format[24];
  zv_number_format(format, 101, 0);
  zv_tile_set_real(dlg, L"txt_hoogte", format, request->height);
  zv_number_format(format, 102, 0);
  zv_tile_set_real(dlg, L"rot_hoek", format, request->rotation);
  wchar_t shown[81];
  // Cut to fit the 81-character tile buffer.
  tek_copy_cut(shown, 81, request->text);
  ads_set_tile(dlg, L"tekst", shown);
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"help", on_help);
  int status = 0;
  ads_start_dialog(dlg, &status);
  dclScope.end();
  g_request = nullptr;
  return status == 1 ? 0 : 1;
}

int tek_cmd_qvacpchgtxt() {
  TekCommandScope frame;
  run();
  acedRetVoid();
  return 0;
}
