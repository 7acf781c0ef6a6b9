// qvalabel: a series of labels (numbers, or codes of digits or letters,
// with a prefix and a suffix) set up in dialog qva_label and placed as
// texts at picked points plus an offset, on the layer of role key
// "LabelLaag" in style ZVFONT. Letter codes step with tek_grid_code_next
// and tek_grid_code_prev. See tek_text_cmds.h.
#include <cstdlib>
#include <cwchar>

#include "core/tek_dialogs.h"
#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "core/tek_app.h"
#include "core/tek_drawing_data.h"
#include "core/tek_layers.h"
#include "platform/wfmt.h"
#include "tools/text/tek_code_step.h"
#include "tools/text/tek_text_cmds.h"
#include "tools/text/tek_text_common.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_getvalue.h"
#include "zv_input.h"
#include "zv_savevars.h"
#include "zv_string.h"
#include "zv_text.h"
#include "zv_values.h"

namespace {

const wchar_t kDialog[] = L"qva_label";

int g_x = -1;  // where qva_label was last closed through OK or the pick
int g_y = -1;

LabelSettings* g_settings = nullptr;  // the settings the open dialog edits

void on_help(ads_callback_packet*) { tek_dialog_help(); }

// Switching the kind shows that kind's start value as the dialog found it.
void on_kind(ads_callback_packet* p) {
  wchar_t key[16] = L"";
  ads_get_attr_string(p->tile, L"key", key, 16);
  if (wcscmp(key, L"cijfers") == 0)
    tek_text_tile_int(p->dialog, L"start_kode", g_settings->startNumber);
  else
    ads_set_tile(p->dialog, L"start_kode", g_settings->startCode);
}

// Reads and checks the tiles; stores them in the settings when all are
// valid. The first invalid tile is reported and gets the focus.
bool validate(ads_hdlg dlg) {
  LabelSettings* s = g_settings;
  wchar_t text[32] = L"";
  ads_get_tile(dlg, L"cijfers", text, 32);
  const bool numbers = wcstol(text, nullptr, 10) == 1;
  wchar_t code[TEK_LABEL_CODE_LEN] = L"";
  ads_get_tile(dlg, L"start_kode", code, TEK_LABEL_CODE_LEN);
  if (!code[0]) return tek_text_tile_refused(dlg, L"start_kode", 61, 62);
  double height = 0;
  if (zv_tile_get_checked(dlg, L"tekst_hoogte", ZV_T_REAL, ZV_RULE_POSITIVE, &height) != 0)
    return tek_text_tile_refused(dlg, L"tekst_hoogte", 38, 39);
  int32_t step = 0;
  if (zv_tile_get_checked(dlg, L"stap_grootte", ZV_T_SHORT, ZV_RULE_ANY, &step) != 0)
    return tek_text_tile_refused(dlg, L"stap_grootte", 63, 39);
  double dx = 0, dy = 0;
  if (zv_tile_get_checked(dlg, L"offset_x", ZV_T_REAL, ZV_RULE_ANY, &dx) != 0)
    return tek_text_tile_refused(dlg, L"offset_x", 64, 65);
  if (zv_tile_get_checked(dlg, L"offset_y", ZV_T_REAL, ZV_RULE_ANY, &dy) != 0)
    return tek_text_tile_refused(dlg, L"offset_y", 64, 65);
  s->letters = numbers ? 0 : 1;
  if (numbers) s->startNumber = int32_t(wcstol(code, nullptr, 10));
  else wcscpy(s->startCode, code);
  s->textHeight = height;
  s->step = step;
  s->offsetX = dx;
  s->offsetY = dy;
  ads_get_tile(dlg, L"prefix", s->prefix, TEK_LABEL_AFFIX_LEN);
  ads_get_tile(dlg, L"suffix", s->suffix, TEK_LABEL_AFFIX_LEN);
  return true;
}

void on_accept(ads_callback_packet* p) {
  if (validate(p->dialog)) ads_done_positioned_dialog(p->dialog, DLGOK, &g_x, &g_y);
}

void on_pick(ads_callback_packet* p) {
  if (validate(p->dialog)) ads_done_positioned_dialog(p->dialog, TEK_LABEL_PICK, &g_x, &g_y);
}

// One run of the dialog: its status, or -32000 when it cannot be opened.
int run_dialog(LabelSettings* s) {
  ads_hdlg dlg = nullptr;
  if (tek_dialog_open(kDialog, g_x, g_y, &dlg) != 0) return tek_dialog_failed(kDialog);
  TekDclScope dclScope(dlg);
  g_settings = s;
  zv_dcl_label(dlg, 3, 52, tek_host_release_name);
  if (s->letters) {
    ads_set_tile(dlg, L"letters", L"1");
    ads_set_tile(dlg, L"start_kode", s->startCode);
  } else {
    ads_set_tile(dlg, L"cijfers", L"1");
    tek_text_tile_int(dlg, L"start_kode", s->startNumber);
  }
  tek_text_tile_int(dlg, L"stap_grootte", s->step);
  tek_text_tile_real(dlg, L"tekst_hoogte", L"%.0lf", s->textHeight);
  ads_set_tile(dlg, L"prefix", s->prefix);
  ads_set_tile(dlg, L"suffix", s->suffix);
  wchar_t format[24];
  zv_number_format(format, 101, 0);
  tek_text_tile_real(dlg, L"offset_x", format, s->offsetX);
  tek_text_tile_real(dlg, L"offset_y", format, s->offsetY);
  ads_action_tile(dlg, L"cijfers", on_kind);
  ads_action_tile(dlg, L"letters", on_kind);
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"pick_pt", on_pick);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  g_settings = nullptr;
  dclScope.end();
  return status;
}

// Asks a point with a catalogue prompt (a line break first): the host code.
int ask_point(const Point3* base, int number, Point3* pt) {
  wchar_t prompt[256] = L"";
  zv_read_textline(prompt, 34, number);
  acutPrintf(L"\n");
  return zv_getpoint(base, prompt, pt, 0, nullptr, nullptr);
}

}  // namespace

int tek_label_dialog(LabelSettings* s) {
  while (true) {
    int status = run_dialog(s);
    if (status == -32000) return status;
    if (status == DLGOK) return 0;
    if (status == DLGCANCEL) return 1;
    if (status != TEK_LABEL_PICK) continue;
    Point3 a{}, b{};
    if (ask_point(nullptr, 59, &a) != RTNORM) continue;
    if (ask_point(&a, 60, &b) != RTNORM) continue;
    s->offsetX = b.x - a.x;
    s->offsetY = b.y - a.y;
  }
}

void tek_label_advance(LabelSettings* s) {
  if (!s->letters) {
    s->startNumber += s->step;
    return;
  }
  for (int32_t i = 0; i < s->step; ++i) tek_grid_code_next(s->startCode);
  for (int32_t i = 0; i > s->step; --i) tek_grid_code_prev(s->startCode);
}

void tek_label_code(const LabelSettings* s, wchar_t* out, size_t size) {
  if (s->letters) tek_copy_cut(out, size, s->startCode);
  else _snwprintf_s(out, size, _TRUNCATE, L"%d", s->startNumber);
}

int tek_cmd_qvalabel() {
  TekCommandScope frame;
  LabelSettings s;
  if (tek_label_dialog(&s) == 0) {
    wchar_t layer[TEK_LAYER_LEN];
    tek_layer_for_command(layer, L"LabelLaag");
    zv_layer_set_current(layer, 0, nullptr, 1);
    const QVADefStruct* rec = tek_drawing_data();
    const double scale = rec ? rec->dimScale : 1.0;
    zv_textstyle_activate_zvfont(scale * s.textHeight / 10.0);
    wchar_t prompt[256] = L"";
    zv_read_textline(prompt, 34, 59);
    for (bool first = true;; first = false) {
      acutPrintf(L"\n");
      Point3 pt{};
      if (zv_getpoint(nullptr, prompt, &pt, 0, nullptr, nullptr) != RTNORM) break;
      pt.x += s.offsetX;
      pt.y += s.offsetY;
      if (!first) tek_label_advance(&s);
      wchar_t code[32];
      tek_label_code(&s, code, 32);
      wchar_t text[64];
      _snwprintf_s(text, 64, _TRUNCATE, L"%s%s%s", s.prefix, code, s.suffix);
      zv_osmode_save_off();
      zv_text(text, pt, ZvTextAngle::Radians(0.0), 0);
      zv_osmode_restore();
    }
  }
  acedRetVoid();
  return 0;
}
