// The grid dialog qva_stramien and its loop: codes, distances, text height,
// toggles and rotation of the current row, the drawing and undo buttons,
// and the choice of a dimension style. See tek_grid.h.
//
// The dialog closes for every drawing step (101 draw, 102 continue, 103
// undo), the command draws on the command line, and the dialog opens again
// where it was. Cancel puts the dimension style setting back and opens it
// again too; only accept ends the loop, however often the user cancels. When
// nobody is left to answer (a script that has ended or moved on), the loop
// ends as cancelled: the style setting back, nothing accepted.
#include <cstdlib>
#include <cwchar>

#include "annotation/dimstyles/tek_dimstyle_cmds.h"
#include "annotation/dimstyles/tek_dimstyle_mark.h"
#include "annotation/grid/tek_grid.h"
#include "core/tek_dialogs.h"
#include "arx/aced_graphics.h"
#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_dimstyles.h"
#include "platform/dialog_input.h"
#include "platform/wfmt.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_getvalue.h"
#include "zv_msgbox.h"
#include "zv_savevars.h"
#include "zv_string.h"
#include "zv_values.h"

namespace {

const wchar_t kDialog[] = L"qva_stramien";

// Every pass of the loop reopens qva_stramien at this position, so it appears where the last
// drawing step closed it.
int g_x = -1;  // where qva_stramien was last closed
int g_y = -1;
// Set to 0 at the start of each run, raised by each grid that is drawn and lowered by each undo or
// failed draw. The undo button is enabled only while it is above 0.
int g_drawn = 0;  // grids drawn in this run and not undone

void on_help(ads_callback_packet*) { tek_dialog_help(); }

// Message box titled 12/1 with two text lines: second, with its value, and third.
void box(int second, int type, const void* value, int third) {
  zv_ads_message(ZV_MB_OK, 12, 1, ZV_T_NONE, nullptr, second, type, value, third, ZV_T_NONE, nullptr, 0);
}

void get_text(ads_hdlg dlg, const wchar_t* key, wchar_t* out, int size) {
  out[0] = L'\0';
  ads_get_tile(dlg, key, out, size);
}

// Text that is not a number gives 0, which tek_grid_dialog_store_row rejects for the interval and
// the text height.
int32_t get_int(ads_hdlg dlg, const wchar_t* key) {
  wchar_t text[82];
  get_text(dlg, key, text, 82);
  return int32_t(wcstol(text, nullptr, 10));
}

void set_int(ads_hdlg dlg, const wchar_t* key, int32_t v) {
  wchar_t text[16];
  _snwprintf_s(text, 16, _TRUNCATE, L"%d", v);
  ads_set_tile(dlg, key, text);
}

bool is_on(ads_hdlg dlg, const wchar_t* key) { return get_int(dlg, key) == 1; }

void mode(ads_hdlg dlg, const wchar_t* key, bool enabled) {
  ads_mode_tile(dlg, key, enabled ? MODE_ENABLE : MODE_DISABLE);
}

// The number before the "_" of the tile's key.
int key_number(ads_callback_packet* p) {
  wchar_t key[32] = L"";
  ads_get_attr_string(p->tile, L"key", key, 32);
  return int(wcstol(key, nullptr, 10));
}

// Reads "rotatie" in the user's angle units: true with the value when it
// is below one full turn either way (any value under units that cannot be
// checked, after saying so); false after the message.
bool read_rotation(ads_hdlg dlg, bool quiet, double* out) {
  zv_aunits_restore();
  bool ok = true;
  int32_t u = tek_grid_user_aunits;
  // For units 0, 2 and 3 the value is read with the angle rule, and a failure gives message 32
  // with a line chosen by the unit. Any other unit takes wcstod of the text after message 12/36
  // (not in quiet mode), so "45d30'" gives 45.
  if (u == 0 || u == 2 || u == 3) {
    double v = 0;
    if (zv_tile_get_checked(dlg, L"rotatie", ZV_T_REAL, ZV_RULE_ANGLE, &v) == 0) {
      *out = v;
    } else {
      ok = false;
      if (!quiet) box(32, ZV_T_NONE, nullptr, u == 0 ? 33 : u == 2 ? 34 : 35);
    }
  } else {
    wchar_t text[82];
    get_text(dlg, L"rotatie", text, 82);
    if (!quiet)
      zv_ads_message(ZV_MB_OK, 12, 36, ZV_T_NONE, nullptr, 37, ZV_T_NONE, nullptr, 38, ZV_T_NONE, nullptr, 0);
    *out = wcstod(text, nullptr);
  }
  zv_aunits_save_radians();
  return ok;
}

void show_previews(ads_hdlg dlg) {
  wchar_t name[16];
  // The previews are the slides named after the grid type and the label block. For example, type 2
  // with block 3 shows "stype_2" and "stram_3".
  _snwprintf_s(name, 16, _TRUNCATE, L"stype_%d", tek_grid_state.gridType);
  tek_slide_show(dlg, L"stramien_type", name);
  _snwprintf_s(name, 16, _TRUNCATE, L"stram_%d", tek_grid_state.labelBlock);
  tek_slide_show(dlg, L"stramien_aanduiding", name);
}

// Type 3 disables "maten" and type 2 disables continuing, which is only for types 1 and 3. Only
// type 2 enables the row toggle.
void type_modes(ads_hdlg dlg) {
  const int type = tek_grid_state.gridType;
  mode(dlg, L"maten", type != 3);
  mode(dlg, L"vervolg_tekenen", type != 2);
  mode(dlg, L"dbl_stram", type == 2);
}

// Status 1 is the one result that ends the loop as accepted.
void on_accept(ads_callback_packet* p) { ads_done_positioned_dialog(p->dialog, 1, &g_x, &g_y); }

// The current row must pass validation before anything is drawn.
void on_draw(ads_callback_packet* p) {
  if (tek_grid_dialog_store_row() != 0) return;
  // Type 2 needs distances for both rows. When row 1 has none, the dialog switches to row 1 and
  // focuses its distances instead of closing; this is safe because the current row was stored just
  // before.
  if (tek_grid_state.gridType == 2 && !tek_grid_state.distances[1][0]) {
    box(27, ZV_T_NONE, nullptr, 28);
    tek_grid_row = 1;
    tek_grid_dialog_fill();
    ads_mode_tile(p->dialog, L"stram_maten", MODE_SETFOCUS);
    return;
  }
  ads_done_positioned_dialog(p->dialog, TEK_GRID_NEW, &g_x, &g_y);
}

void on_continue(ads_callback_packet* p) {
  if (tek_grid_dialog_store_row() == 0) ads_done_positioned_dialog(p->dialog, TEK_GRID_CONTINUE, &g_x, &g_y);
}

// Undo closes without storing the row, so tile edits made since the last store are replaced by the
// saved state when the dialog reopens.
void on_undo(ads_callback_packet* p) { ads_done_positioned_dialog(p->dialog, TEK_GRID_UNDO, &g_x, &g_y); }

void on_row(ads_callback_packet* p) {
  wchar_t key[16];
  // If the row that was on show is invalid, its radio is set back on so the tiles and tek_grid_row
  // keep pointing at the same row.
  if (tek_grid_dialog_store_row() != 0) {
    _snwprintf_s(key, 16, _TRUNCATE, L"%d_stram_row", tek_grid_row);
    ads_set_tile(p->dialog, key, L"1");
  } else {
    tek_grid_row = key_number(p) == 1 ? 1 : 0;
    tek_grid_dialog_fill();
  }
  ads_mode_tile(p->dialog, L"stram_maten", MODE_SETFOCUS);
}

void on_type(ads_callback_packet* p) {
  // tek_dcl_hdlg is set back to this dialog before the tiles are refilled, because
  // tek_grid_dialog_fill writes through it. A grid type other than 2 has only row 0.
  if (tek_grid_type_dialog() != 0) return;
  tek_dcl_hdlg = p->dialog;
  show_previews(p->dialog);
  type_modes(p->dialog);
  if (tek_grid_state.gridType != 2) tek_grid_row = 0;
  tek_grid_dialog_fill();
}

void on_label(ads_callback_packet* p) {
  if (tek_grid_label_dialog() != 0) return;
  tek_dcl_hdlg = p->dialog;
  show_previews(p->dialog);
}

void on_dimstyle(ads_callback_packet* p) {
  DimStyleNameList* names = nullptr;
  tek_dimstyle_list_build(&names);
  // The mark is set only when a style was actually chosen. The handle is restored on every path.
  if (tek_dimstyle_select_dialog(names) == 0) {
    ads_set_tile(p->dialog, L"cur_dimstyle", tek_cfg_active_dimstyle());
    tek_dimstyle_mark_set();
  }
  tek_dcl_hdlg = p->dialog;
  tek_dimstyle_list_free(names);
}

// The code kind buttons: the values of the kind left are kept, so that
// switching back shows them again.
void on_kind(ads_callback_packet* p) {
  ads_hdlg dlg = p->dialog;
  GridDialogState& s = tek_grid_state;
  const int row = tek_grid_row;
  const int k = key_number(p);
  const int old = s.codeKind[row];
  wchar_t text[TEK_GRID_CODES_LEN];
  // Switching between numbers and letters keeps the start value of the kind being left and its
  // interval. The interval is kept only when it passes the positive check.
  if ((k == TEK_CODE_NUMBERS && old == TEK_CODE_LETTERS) || (k == TEK_CODE_LETTERS && old == TEK_CODE_NUMBERS)) {
    if (old == TEK_CODE_LETTERS) {
      // Only five characters of the start letters are read here.
      get_text(dlg, L"start_kode", text, 5);
      tek_copy_cut(s.startLetters[row], TEK_GRID_START_LEN, text);
    } else {
      s.startNumber[row] = get_int(dlg, L"start_kode");
    }
    int32_t interval = 0;
    if (zv_tile_get_checked(dlg, L"interval_kode", ZV_T_LONG, ZV_RULE_POSITIVE, &interval) == 0)
      s.interval[row] = interval;
  }
  // Leaving the list kind for numbers or letters keeps the list text for switching back.
  if ((k == TEK_CODE_NUMBERS || k == TEK_CODE_LETTERS) && old == TEK_CODE_LIST) {
    get_text(dlg, L"kode_string", text, TEK_GRID_CODES_LEN - 1);
    tek_copy_cut(s.codeList[row], TEK_GRID_CODES_LEN, text);
  }
  s.codeKind[row] = k;
  // The rotation is read quietly here: an invalid value leaves the stored rotation unchanged and
  // shows no message.
  if (s.gridType == 2) {
    double rotation = 0;
    if (read_rotation(dlg, true, &rotation)) s.rotation = rotation;
  }
  wchar_t distances[TEK_GRID_DIST_LEN];
  get_text(dlg, L"stram_maten", distances, TEK_GRID_DIST_LEN - 1);
  tek_copy_cut(s.distances[row], TEK_GRID_DIST_LEN, distances);
  // The refill shows the new kind with the values kept for it and sets which tiles are enabled.
  tek_grid_dialog_fill();
}

void bind(ads_hdlg dlg) {
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"start_tekenen", on_draw);
  ads_action_tile(dlg, L"vervolg_tekenen", on_continue);
  ads_action_tile(dlg, L"undo", on_undo);
  ads_action_tile(dlg, L"0_stram_row", on_row);
  ads_action_tile(dlg, L"1_stram_row", on_row);
  ads_action_tile(dlg, L"stramien_type", on_type);
  ads_action_tile(dlg, L"stramien_aanduiding", on_label);
  ads_action_tile(dlg, L"kies_dimstyle", on_dimstyle);
  // All four radios share on_kind, and each key's number equals its TEK_CODE_* value.
  for (const wchar_t* k : {L"0_geen_kode", L"1_cijfers_kode", L"2_letters_kode", L"3_user_kode"})
    ads_action_tile(dlg, k, on_kind);
  ads_action_tile(dlg, L"help", on_help);
}

}  // namespace

void tek_grid_dialog_fill() {
  ads_hdlg dlg = tek_dcl_hdlg;
  const GridDialogState& s = tek_grid_state;
  // w is a writable alias of the same state, used only to repair an interval of 0.
  GridDialogState& w = tek_grid_state;
  const int row = tek_grid_row;
  type_modes(dlg);
  wchar_t key[16];
  _snwprintf_s(key, 16, _TRUNCATE, L"%d_stram_row", row);
  ads_set_tile(dlg, key, L"1");
  set_int(dlg, L"stram_maat", s.dimChain);
  set_int(dlg, L"totaal_maat", s.totalDim);
  wchar_t format[24];
  zv_number_format(format, 102, 0);
  wchar_t text[64];
  _snwprintf_s(text, 64, _TRUNCATE, format, s.rotation);
  ads_set_tile(dlg, L"rotatie", text);

  const int kind = s.codeKind[row];
  static const wchar_t* const kKinds[] = {L"0_geen_kode", L"1_cijfers_kode", L"2_letters_kode", L"3_user_kode"};
  // A kind outside 0..3 sets no radio.
  if (kind >= 0 && kind <= 3) ads_set_tile(dlg, kKinds[kind], L"1");
  const bool codes = kind != TEK_CODE_NONE;
  // Kind none disables every code tile, the label block button included. The lines after it then
  // disable the tiles the chosen kind does not use.
  for (const wchar_t* k : {L"start_kode", L"interval_kode", L"kode_string", L"tekst_hoek_label", L"tekst_hoogte",
                           L"prefix", L"suffix", L"stramien_aanduiding"})
    mode(dlg, k, codes);
  if (kind == TEK_CODE_NUMBERS || kind == TEK_CODE_LETTERS) {
    mode(dlg, L"kode_string", false);
    if (kind == TEK_CODE_NUMBERS) set_int(dlg, L"start_kode", s.startNumber[row]);
    else ads_set_tile(dlg, L"start_kode", s.startLetters[row]);
    set_int(dlg, L"interval_kode", s.interval[row]);
  } else if (kind == TEK_CODE_LIST) {
    mode(dlg, L"start_kode", false);
    mode(dlg, L"interval_kode", false);
    ads_mode_tile(dlg, L"kode_string", MODE_SETFOCUS);
  }
  set_int(dlg, L"tekst_hoogte", s.textHeight);
  ads_set_tile(dlg, L"kode_string", s.codeList[row]);
  // An interval of 0, as in a row that was never stored, becomes 1 in both the state and the tile.
  if (s.interval[row] == 0) {
    w.interval[row] = 1;
    set_int(dlg, L"interval_kode", 1);
  }
  ads_set_tile(dlg, L"prefix", s.prefix[row]);
  ads_set_tile(dlg, L"suffix", s.suffix[row]);
  set_int(dlg, L"tekst_hoek_label", s.codeTextHorizontal);
  ads_set_tile(dlg, L"cur_dimstyle", tek_cfg_active_dimstyle());
  mode(dlg, L"undo", g_drawn > 0);
  wchar_t label[128] = L"";
  // Types 1 and 3 label the distances with text 12/29. Type 2 uses 12/30 for row 0 and 12/31 for
  // row 1.
  int number = s.gridType != 2 ? 29 : row == 0 ? 30 : 31;
  zv_read_textline(label, 12, number);
  ads_set_tile(dlg, L"maat_tekst", label);
  ads_set_tile(dlg, L"stram_maten", s.distances[row]);
}

int tek_grid_dialog_store_row() {
  ads_hdlg dlg = tek_dcl_hdlg;
  GridDialogState& s = tek_grid_state;
  const int row = tek_grid_row;
  int kind = TEK_CODE_NONE;
  // The radios are tested in order, and none on gives TEK_CODE_NONE. The kind is stored before any
  // validation, so it is kept even when a later check fails.
  if (is_on(dlg, L"1_cijfers_kode")) {
    kind = TEK_CODE_NUMBERS;
    s.startNumber[row] = get_int(dlg, L"start_kode");
  } else if (is_on(dlg, L"2_letters_kode")) {
    kind = TEK_CODE_LETTERS;
    wchar_t letters[5];
    get_text(dlg, L"start_kode", letters, 5);
    tek_copy_cut(s.startLetters[row], TEK_GRID_START_LEN, letters);
  } else if (is_on(dlg, L"3_user_kode")) {
    kind = TEK_CODE_LIST;
  }
  s.codeKind[row] = kind;
  if (s.gridType == 2) {
    double rotation = 0;
    // An invalid rotation stops the store with the focus on it. The kind stays stored, but the
    // remaining fields do not.
    if (!read_rotation(dlg, false, &rotation)) {
      ads_mode_tile(dlg, L"rotatie", MODE_SETFOCUS);
      return 1;
    }
    s.rotation = rotation;
  }
  s.codeTextHorizontal = get_int(dlg, L"tekst_hoek_label");
  s.dimChain = get_int(dlg, L"stram_maat");
  s.totalDim = get_int(dlg, L"totaal_maat");

  wchar_t distances[TEK_GRID_DIST_LEN];
  get_text(dlg, L"stram_maten", distances, TEK_GRID_DIST_LEN - 1);
  tek_copy_cut(s.distances[row], TEK_GRID_DIST_LEN, distances);
  double* values = nullptr;
  int32_t count = 0;
  // The distances are parsed only to validate them and the values are freed at once. Result 1
  // gives message 6, -1 gives message 8 with the count, and any other non-zero result gives
  // message 19.
  int32_t parsed = zv_parse_real_list(distances, &count, &values);
  free(values);
  if (parsed != 0) {
    if (parsed == 1) box(6, ZV_T_NONE, nullptr, 7);
    else if (parsed == -1) box(8, ZV_T_LONG, &count, 7);
    else box(19, ZV_T_NONE, nullptr, 7);
    ads_mode_tile(dlg, L"stram_maten", MODE_SETFOCUS);
    return 1;
  }
  // An interval of 0, or text that is not a number, is rejected. A list always steps by 1,
  // matching what tek_grid_row_code passes for lists.
  if (kind != TEK_CODE_LIST) {
    int32_t interval = get_int(dlg, L"interval_kode");
    if (interval == 0) {
      box(10, ZV_T_NONE, nullptr, 7);
      ads_mode_tile(dlg, L"interval_kode", MODE_SETFOCUS);
      return 1;
    }
    s.interval[row] = interval;
  } else {
    s.interval[row] = 1;
  }
  int32_t height = get_int(dlg, L"tekst_hoogte");
  if (height == 0) {
    box(9, ZV_T_NONE, nullptr, 7);
    ads_mode_tile(dlg, L"tekst_hoogte", MODE_SETFOCUS);
    return 1;
  }
  s.textHeight = height;
  if (kind == TEK_CODE_LIST) {
    wchar_t list[TEK_GRID_CODES_LEN];
    get_text(dlg, L"kode_string", list, TEK_GRID_CODES_LEN - 1);
    int32_t bad = tek_grid_code_list_check(list);
    // An empty list gives message 11. Otherwise the 1-based position of the first bad character is
    // shown, so "A,B;1-3" reports 6.
    if (bad != 0) {
      if (bad < 0) box(11, ZV_T_NONE, nullptr, 7);
      else box(8, ZV_T_LONG, &bad, 0);
      ads_mode_tile(dlg, L"kode_string", MODE_SETFOCUS);
      return 1;
    }
    tek_copy_cut(s.codeList[row], TEK_GRID_CODES_LEN, list);
  }
  // The prefix and suffix are read into ten characters and stored for the current row.
  wchar_t affix[TEK_GRID_AFFIX_LEN - 1];
  get_text(dlg, L"prefix", affix, TEK_GRID_AFFIX_LEN - 1);
  tek_copy_cut(s.prefix[row], TEK_GRID_AFFIX_LEN, affix);
  get_text(dlg, L"suffix", affix, TEK_GRID_AFFIX_LEN - 1);
  tek_copy_cut(s.suffix[row], TEK_GRID_AFFIX_LEN, affix);
  return 0;
}

int tek_grid_dialog_run() {
  // The configured style is kept so that every cancel can put it back.
  wchar_t kept[TEK_DIMSTYLE_NAME_LEN];
  tek_copy_cut(kept, TEK_DIMSTYLE_NAME_LEN, tek_cfg_active_dimstyle());
  g_drawn = 0;
  for (;;) {
    ads_hdlg dlg = nullptr;
    if (tek_dialog_open(kDialog, g_x, g_y, &dlg) != 0) return tek_dialog_failed(kDialog);
    tek_dcl_hdlg = dlg;
    // The mark is cleared on each opening, so it only reflects a style chosen during the current
    // pass.
    tek_dimstyle_mark_clear();
    zv_dcl_label(dlg, 3, 24, tek_host_release_name);
    show_previews(dlg);
    bind(dlg);
    tek_grid_dialog_fill();
    int status = DLGCANCEL;
    ads_start_dialog(dlg, &status);
    switch (status) {
      case 1:
        return 0;
      case TEK_GRID_NEW:
      case TEK_GRID_CONTINUE:
        // The grid is counted before it is drawn. A negative result means everything back to the
        // grid's undo mark was undone, so the count is taken back.
        ++g_drawn;
        if (tek_grid_draw(status) < 0) --g_drawn;
        acedUsrBrk();
        break;
      case TEK_GRID_UNDO:
        --g_drawn;
        // EXPERT is set to 5 only around UNDO Back, which steps back to the last grid's undo mark,
        // so that its prompts are suppressed. The user's value is then restored.
        zv_save_sysvar(L"EXPERT", 5);
        acedCommandS(RTSTR, L"_UNDO", RTSTR, L"_B", RTNONE);
        zv_restore_sysvar(L"EXPERT");
        break;
      default:
        // Every cancel restores the configured style. The dialog reopens only while a dialog
        // action is still waiting; otherwise the loop ends with 1.
        tek_cfg_set_active_dimstyle(kept);
        if (!arv::dialog_action_waiting()) return 1;
        break;
    }
  }
}
