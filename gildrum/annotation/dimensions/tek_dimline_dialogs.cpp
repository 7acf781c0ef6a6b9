// The dialog form of qvamtln (qva_maatlijn), which gathers points over
// several openings and places the chain, and the settings dialog
// qva_maatlijn_instel. See tek_dimline.h.
//
// The dialog closes for every step on the command line and opens again
// where it was; only accept ends it.
#include <cwchar>

#include "annotation/dimensions/tek_dimension_cmds.h"
#include "annotation/dimensions/tek_dimline.h"
#include "annotation/dimstyles/tek_dimstyle_cmds.h"
#include "annotation/dimstyles/tek_dimstyle_mark.h"
#include "core/tek_dialogs.h"
#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_dimstyles.h"
#include "core/tek_pickers.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_getvalue.h"
#include "zv_msgbox.h"
#include "zv_values.h"

namespace {

// The dialog's name, passed to tek_dialog_open and, when opening fails, to tek_dialog_failed.
const wchar_t kDialog[] = L"qva_maatlijn";
const wchar_t kSettings[] = L"qva_maatlijn_instel";

// Cancel opens the dialog again; a user who cancels this many times in a
// row without doing anything else has left it (a script that has run out
// cancels every dialog), and the loop ends.
const int kCancelLimit = 20;

// The statuses close_with hands to ads_done_positioned_dialog, each different from accept's 1;
// tek_dimline_dialog_run acts on them after the dialog has closed.
enum { kPoints = 101, kLines = 102, kBlocks = 103, kDirection = 104, kPlace = 110, kUndo = 115 };

// Written back by ads_done_positioned_dialog at every close, so the next opening appears where the
// user left the dialog.
int g_x = -1, g_y = -1;                  // qva_maatlijn's last position
int g_settings_x = -1, g_settings_y = -1;  // qva_maatlijn_instel's
// Read from the toggle at each close and put back into it at the next opening; placing passes 1
// for on and 2 for off.
int g_total = 1;                         // the total-dimension toggle
// Set only by on_undo, after it has checked that the count is positive and at most the number of
// points.
int g_undo = 1;                          // how many points the undo button takes
// At file scope so on_undo can check the count while the dialog is open; emptied, with its
// crosses, whenever the loop ends.
DimPointList g_list;                     // the points while the loop runs

void on_help(ads_callback_packet*) { tek_dialog_help(); }

// Formats message 14/number with the value into a 256-character buffer and shows it in the tile.
void set_message(ads_hdlg dlg, const wchar_t* key, int number, int type, const void* value) {
  wchar_t text[256];
  zv_get_message(text, 14, number, type, value);
  ads_set_tile(dlg, key, text);
}

void current_style(wchar_t (&style)[TEK_DIMSTYLE_NAME_LEN]) {
  // Emptied first so the text stays empty when DIMSTYLE cannot be read.
  style[0] = L'\0';
  zv_get_var(L"DIMSTYLE", ZV_T_STRING, style);
}

// The settings shown in qva_maatlijn.
void show_settings(ads_hdlg dlg) {
  wchar_t text[128];
  // 50 is the number shown when the line type is 2.
  tek_dimline_type_text(text, 128, 50);
  set_message(dlg, L"mtln_type", 49, ZV_T_STRING, text);
  tek_dimline_defpoints_text(text, 128);
  set_message(dlg, L"move_defpoints", 51, ZV_T_STRING, text);
  int32_t distance = tek_cfg_total_dim_distance();
  set_message(dlg, L"totmaat_dist", 53, ZV_T_LONG, &distance);
  wchar_t style[TEK_DIMSTYLE_NAME_LEN];
  current_style(style);
  set_message(dlg, L"cur_dimstyle", 54, ZV_T_STRING, style);
  set_message(dlg, L"cur_dim_layer", 40, ZV_T_STRING, tek_cfg_dim_layer());
}

// The toggle has to be read before the dialog closes. The buffer starts as "1", so the toggle
// counts as on when nothing is read.
void close_with(ads_callback_packet* p, int status) {
  wchar_t value[4] = L"1";
  ads_get_tile(p->dialog, L"plaats_totmaat", value, 4);
  g_total = value[0] == L'1' ? 1 : 0;
  ads_done_positioned_dialog(p->dialog, status, &g_x, &g_y);
}

void on_accept(ads_callback_packet* p) { close_with(p, 1); }
void on_points(ads_callback_packet* p) { close_with(p, kPoints); }
void on_lines(ads_callback_packet* p) { close_with(p, kLines); }
void on_blocks(ads_callback_packet* p) { close_with(p, kBlocks); }
void on_direction(ads_callback_packet* p) { close_with(p, kDirection); }
void on_place(ads_callback_packet* p) { close_with(p, kPlace); }

void on_undo(ads_callback_packet* p) {
  int32_t n = 0;
  // A count that is not positive brings up a message box and leaves the dialog open.
  if (zv_tile_get_checked(p->dialog, L"undo_aantal", ZV_T_LONG, ZV_RULE_POSITIVE, &n) != 0) {
    zv_ads_message(ZV_MB_OK, 14, 1, ZV_T_NONE, nullptr, 57, ZV_T_NONE, nullptr, 43, ZV_T_NONE, nullptr, 0);
    return;
  }
  int32_t count = int32_t(g_list.points.size());
  // With 3 points and a request to undo 5, the box reports 3 and the dialog stays open.
  if (n > count) {
    zv_ads_message(ZV_MB_OK, 14, 1, ZV_T_NONE, nullptr, 55, ZV_T_LONG, &count, 56, ZV_T_NONE, nullptr, 0);
    return;
  }
  g_undo = n;
  close_with(p, kUndo);
}

void on_edit_settings(ads_callback_packet* p) {
  // The settings dialog sets tek_dcl_hdlg to its own handle, so it is set back to this dialog
  // afterwards.
  if (tek_dimline_settings_dialog() == 0) show_settings(p->dialog);
  tek_dcl_hdlg = p->dialog;
}

// --- the settings dialog -----------------------------------------------------

wchar_t g_before[TEK_DIMSTYLE_NAME_LEN];  // the configured style when it opened

void on_settings_style(ads_callback_packet* p) {
  DimStyleNameList* names = nullptr;
  tek_dimstyle_list_build(&names);
  if (tek_dimstyle_select_dialog(names) == 0) {
    ads_set_tile(p->dialog, L"cur_dimstyle", tek_cfg_active_dimstyle());
    // The mark is set only when the chosen style differs, ignoring case, from the one configured
    // when the dialog opened.
    if (wcscasecmp(g_before, tek_cfg_active_dimstyle()) != 0) tek_dimstyle_mark_set();
  }
  // The name list is freed whether or not a style was chosen.
  tek_dimstyle_list_free(names);
  tek_dcl_hdlg = p->dialog;
}

void on_settings_layer(ads_callback_packet* p) {
  wchar_t layer[256];
  tek_copy_cut(layer, 256, tek_cfg_dim_layer());
  if (tek_pick_layer_dialog(layer, 256, 1) == 0) {
    ads_set_tile(p->dialog, L"cur_dim_layer", layer);
    // The layer goes into the configuration at once, so it stays even if the settings dialog is
    // then cancelled.
    tek_cfg_set_dim_layer(layer);
  }
  tek_dcl_hdlg = p->dialog;
}

void on_settings_accept(ads_callback_packet* p) {
  wchar_t value[4] = L"";
  ads_get_tile(p->dialog, L"maatlijn", value, 4);
  // maatlijn gives 0 and kettinglijn gives 1; when neither is on, the type is 2.
  int type = value[0] == L'1' ? 0 : 2;
  value[0] = L'\0';
  ads_get_tile(p->dialog, L"kettinglijn", value, 4);
  if (value[0] == L'1') type = 1;
  tek_cfg_set_dimline_type(type);
  value[0] = L'\0';
  ads_get_tile(p->dialog, L"move_defpoints", value, 4);
  tek_cfg_set_defpoints_under_dimline(value[0] == L'1' ? 1 : 0);
  int32_t distance = 0;
  // Type and definition points are already stored at this point. A distance that is not positive
  // leaves the dialog open, with focus on the field.
  if (zv_tile_get_checked(p->dialog, L"totmaat_dist", ZV_T_LONG, ZV_RULE_POSITIVE, &distance) != 0) {
    zv_ads_message(ZV_MB_OK, 14, 1, ZV_T_NONE, nullptr, 44, ZV_T_NONE, nullptr, 43, ZV_T_NONE, nullptr, 0);
    ads_mode_tile(p->dialog, L"totmaat_dist", MODE_SETFOCUS);
    return;
  }
  tek_cfg_set_total_dim_distance(distance);
  ads_done_positioned_dialog(p->dialog, 1, &g_settings_x, &g_settings_y);
}

}  // namespace

int tek_dimline_settings_dialog() {
  ads_hdlg dlg = nullptr;
  if (tek_dialog_open(kSettings, g_settings_x, g_settings_y, &dlg) != 0) {
    zv_ads_message(ZV_MB_OK, 14, 1, ZV_T_NONE, nullptr, 2, ZV_T_STRING, kSettings, 0, ZV_T_NONE, nullptr, 0);
    return -32000;
  }
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, 37, tek_host_release_name);
  const int type = tek_cfg_dimline_type();
  // Any stored type other than 0 or 1 turns on kombilijn.
  ads_set_tile(dlg, type == 0 ? L"maatlijn" : type == 1 ? L"kettinglijn" : L"kombilijn", L"1");
  wchar_t style[TEK_DIMSTYLE_NAME_LEN];
  current_style(style);
  ads_set_tile(dlg, L"cur_dimstyle", style);
  wchar_t text[16];
  _snwprintf_s(text, 16, _TRUNCATE, L"%d", tek_cfg_total_dim_distance());
  ads_set_tile(dlg, L"totmaat_dist", text);
  ads_set_tile(dlg, L"move_defpoints", tek_cfg_defpoints_under_dimline() ? L"1" : L"0");
  ads_set_tile(dlg, L"cur_dim_layer", tek_cfg_dim_layer());
  tek_copy_cut(g_before, TEK_DIMSTYLE_NAME_LEN, tek_cfg_active_dimstyle());
  ads_action_tile(dlg, L"kies_dimstyle", on_settings_style);
  ads_action_tile(dlg, L"kies_layer", on_settings_layer);
  ads_action_tile(dlg, L"accept", on_settings_accept);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  // Only an accept, with status 1, counts as OK.
  return status == 1 ? 0 : -32000;
}

void tek_dimline_dialog_run() {
  double angle = 0;
  // Cancelling the first direction prompt ends the command before any points are gathered.
  if (tek_dimline_direction_ask(&angle) != 0) return;
  const double half = ZV_PI / 2;
  // The first flip rule takes the second and fourth quarters. For example, π/4 flips and 3π/4 does
  // not. A later direction change uses a different rule: it flips only for angles in (0,
  // tek_cfg_text_flip_angle()].
  bool flip = (angle > 0 && angle <= half) || (angle > ZV_PI && angle <= 3 * half);
  // Cancelling the first pick drops its points. Ending it with Enter opens the dialog, even with
  // no points.
  if (tek_dim_points_pick(&g_list) != 0) {
    tek_dim_points_clear(&g_list);
    return;
  }
  // Counts cancels in a row; any other status resets it.
  int cancels = 0;
  while (true) {
    ads_hdlg dlg = nullptr;
    if (tek_dialog_open(kDialog, g_x, g_y, &dlg) != 0) {
      tek_dialog_failed(kDialog);
      break;
    }
    tek_dcl_hdlg = dlg;
    zv_dcl_label(dlg, 3, 36, tek_host_release_name);
    show_settings(dlg);
    ads_set_tile(dlg, L"plaats_totmaat", g_total ? L"1" : L"0");
    const size_t count = g_list.points.size();
    // With no points there is nothing to undo. Otherwise the undo count starts at the whole list.
    if (count == 0) {
      ads_mode_tile(dlg, L"undo_grp", MODE_DISABLE);
    } else {
      wchar_t n[16];
      _snwprintf_s(n, 16, _TRUNCATE, L"%d", int(count));
      ads_set_tile(dlg, L"undo_aantal", n);
    }
    // A chain needs at least two points, so placing is disabled below that.
    if (count < 2) ads_mode_tile(dlg, L"plaats_mtln", MODE_DISABLE);
    ads_mode_tile(dlg, count > 0 ? L"plaats_mtln" : L"accept", MODE_SETFOCUS);
    ads_action_tile(dlg, L"accept", on_accept);
    ads_action_tile(dlg, L"punt_maten", on_points);
    ads_action_tile(dlg, L"lijn_maten", on_lines);
    ads_action_tile(dlg, L"blok_maten", on_blocks);
    ads_action_tile(dlg, L"mtln_richting", on_direction);
    ads_action_tile(dlg, L"plaats_mtln", on_place);
    ads_action_tile(dlg, L"undo", on_undo);
    ads_action_tile(dlg, L"edit_settings", on_edit_settings);
    ads_action_tile(dlg, L"help", on_help);
    int status = DLGCANCEL;
    ads_start_dialog(dlg, &status);
    // Accepting ends the loop without drawing; any points still gathered are cleared below.
    if (status == 1) break;
    if (status == kPoints) {
      tek_dim_points_pick(&g_list);
    } else if (status == kLines) {
      tek_dim_points_from_lines(&g_list);
    } else if (status == kBlocks) {
      tek_dim_points_from_blocks(&g_list);
    } else if (status == kDirection) {
      if (tek_dimline_direction_ask(&angle) == 0) flip = angle > 0 && angle <= tek_cfg_text_flip_angle();
    } else if (status == kPlace) {
      tek_dimline_place(&g_list, angle, flip, g_total ? 1 : 2);
      // The points are dropped after placing, so the next chain starts from an empty list.
      tek_dim_points_clear(&g_list);
    } else if (status == kUndo) {
      tek_dim_points_remove(&g_list, size_t(g_undo));
    } else if (++cancels >= kCancelLimit) {
      break;
    }
    if (status != DLGCANCEL) cancels = 0;
  }
  // Clears the crosses however the loop ended, including when the dialog failed to open.
  tek_dim_points_clear(&g_list);
}
