// The list output dialog qva_extract and the writing of a list to a file
// or a printer port. See tek_extract_list.h.
#include "core/tek_extract_list.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "arx/aced_input.h"
#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "core/tek_app.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_file.h"
#include "zv_hostenv.h"
#include "zv_progress.h"
#include "zv_types.h"
#include "win32/crt.h"

namespace {

const wchar_t kDialog[] = L"qva_extract";
// Closing status of the "print" tile.
const int kPrint = 103;
// Catalogue texts of a message of one line.
const size_t kMsgLen = 256;

wchar_t g_target[TEK_EXTRACT_TARGET_LEN] = L"LPT1";  // the output target
int g_x = -1;  // where qva_extract was last closed; -1: the host's default
int g_y = -1;

void on_accept(ads_callback_packet* p) { ads_done_positioned_dialog(p->dialog, DLGOK, &g_x, &g_y); }

void on_print(ads_callback_packet* p) { ads_done_positioned_dialog(p->dialog, kPrint, &g_x, &g_y); }

void on_help(ads_callback_packet*) { tek_dialog_help(); }

// Asks the host's file dialog for a new target; the dialog stays open. A
// path that does not fit the target is refused, so that a cut name never
// overwrites some other file.
void on_target(ads_callback_packet*) {
  wchar_t prompt[kMsgLen];
  zv_get_message(prompt, 32, 44, ZV_T_STRING, tek_host_release_name);
  resbuf result{};
  if (acedGetFileD(prompt, g_target, L"XTR", 1, &result) != RTNORM) return;
  if (result.restype != RTSTR || !result.resval.rstring) return;
  if (wcslen(result.resval.rstring) < TEK_EXTRACT_TARGET_LEN) {
    tek_copy_cut(g_target, TEK_EXTRACT_TARGET_LEN, result.resval.rstring);
  } else {
    int most = TEK_EXTRACT_TARGET_LEN - 1;
    zv_print_message(32, 122, ZV_T_LONG, &most);
  }
  free(result.resval.rstring);
}

}  // namespace

int tek_extract_list_write(TekExtractLine* lines, int32_t count, const wchar_t* target) {
  ZvFileWrite write;
  FILE* out = target && *target ? zv_file_write_begin(&write, target, L"w") : nullptr;
  if (!out) {
    zv_print_message(32, 120, ZV_T_STRING, target ? target : L"");
    return 1;
  }
  wchar_t header[kMsgLen];
  wchar_t info[kMsgLen];
  zv_get_message(header, 32, 45, ZV_T_STRING, tek_host_release_name);
  zv_get_message(info, 32, 46, ZV_T_NONE, nullptr);
  zv_progress_open(count, header, info);
  // Both callers end their lists with an empty line, so nothing is lost.
  if (count > 0 && zv_is_printer_port(target)) {
    lines[count - 1][0] = L'\f';
    lines[count - 1][1] = L'\0';
  }
  for (int32_t i = 0; i < count; ++i) {
    fputws(L"     ", out);
    fputws(lines[i], out);
    fputws(L"\n", out);
    zv_progress_step(i);
  }
  zv_progress_close();
  if (zv_file_write_end(&write) != 0) {
    zv_print_message(32, 120, ZV_T_STRING, target);
    return 1;
  }
  return 0;
}

int tek_extract_list_dialog(TekExtractLine* lines, int32_t count, int title) {
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_x, g_y, &dlg) != RTNORM || !dlg)
    return tek_dialog_failed(kDialog);
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, title, tek_host_release_name);
  ads_start_list(dlg, L"geg_list", LIST_NEW, 0);
  for (int32_t i = 0; i < count; ++i) ads_add_list(lines[i]);
  ads_end_list();
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"print", on_print);
  ads_action_tile(dlg, L"best_naam", on_target);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  // Only "print" writes: "accept" and a cancel leave every file alone.
  if (status == kPrint) tek_extract_list_write(lines, count, g_target);
  return 0;
}

const wchar_t* tek_extract_target() { return g_target; }

void tek_extract_list_reset() {
  tek_copy_cut(g_target, TEK_EXTRACT_TARGET_LEN, L"LPT1");
  g_x = -1;
  g_y = -1;
}
