// The pile dialog qva_paal_invoegen, shared by qvapaalin (mode 1001: type,
// number, data and rows of piles) and qvapaalnaam (mode 1002: type and
// data only). See tek_pile_insert_dialog in tek_piles.h.
//
// The dialog works on a copy of the module's record: the record takes the
// entries only when OK finds them all valid, so a cancelled dialog leaves
// it as it was (except the pile type chosen in the picker, which the
// record keeps at once).
#include <cstdlib>
#include <cwchar>

#include "arx/adsdlg.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "foundations/tek_piles.h"
#include "platform/wfmt.h"
#include "zv_dlghelp.h"
#include "zv_getvalue.h"
#include "zv_msgbox.h"
#include "zv_string.h"
#include "zv_types.h"

namespace {

// Both values are passed to the host's dialog calls by name: kDialog to the positioned dialog, and
// each kShapes key both as a radio tile and as the source of a shape index in on_shape.
const wchar_t kDialog[] = L"qva_paal_invoegen";
const wchar_t* const kShapes[3] = {L"0_vorm", L"1_vorm", L"2_vorm"};

// State that outlives one dialog run: rec is filled lazily by record(), and x and y start at -1
// until an OK stores where the dialog was closed. tek_pile_commands_forget resets all of it.
struct PileDialogState {
  PileInsertSettings rec;  // the user's last confirmed entries
  bool made = false;       // rec holds the first-use values
  int x = -1, y = -1;      // where the dialog was last closed with OK
};
PileDialogState g_state;
// Set by tek_pile_insert_dialog before the dialog starts, so that on_accept knows whether the
// spacing lists are checked.
int g_mode = TEK_PILE_DIALOG_INSERT;

// Every access to the record goes through here, so the first use after a reset gets the defaults
// of tek_pile_settings_defaults before anything reads it.
PileInsertSettings& record() {
  if (!g_state.made) {
    tek_pile_settings_defaults(&g_state.rec);
    g_state.made = true;
  }
  return g_state.rec;
}

// The tile is read into a 256-wide buffer with limit + 1 as its length, so limit must stay at most
// 255. The text is then cut to size for the field.
void get_text(ads_hdlg dlg, const wchar_t* key, wchar_t* out, size_t size, int limit) {
  wchar_t text[256] = L"";
  ads_get_tile(dlg, key, text, limit + 1);
  tek_copy_cut(out, size, text);
}

// Radio and toggle tiles read "1" when set; any other value counts as off.
bool tile_on(ads_hdlg dlg, const wchar_t* key) {
  wchar_t v[8] = L"";
  ads_get_tile(dlg, key, v, 8);
  return wcscmp(v, L"1") == 0;
}

// Round shapes get label message 31 and the others get 32. The second size tile is enabled only
// for the rectangular shape.
void set_size_label(ads_hdlg dlg, int shape) {
  wchar_t label[128] = L"";
  zv_get_message_str(dlg, TEK_PILE_MSG, shape == TEK_PILE_SHAPE_ROUND ? 31 : 32, nullptr, label);
  ads_set_tile(dlg, L"soort_afm", label);
  ads_mode_tile(dlg, L"y_maat", shape == TEK_PILE_SHAPE_RECT ? MODE_ENABLE : MODE_DISABLE);
}

// The text is formatted with whatever zv_number_format leaves in the format buffer, starting from
// "%.4lf".
void set_size(ads_hdlg dlg, const wchar_t* key, double value) {
  wchar_t format[24] = L"%.4lf";
  zv_number_format(format, 101, 0);
  wchar_t text[64];
  _snwprintf_s(text, 64, _TRUNCATE, format, value);
  ads_set_tile(dlg, key, text);
}

// A refused entry: a box of 23/1 and two more lines, the focus on the tile.
void refuse(ads_hdlg dlg, const wchar_t* key, int line2, int type2, const void* value2, int line3) {
  zv_ads_message(ZV_MB_OK, TEK_PILE_MSG, 1, ZV_T_NONE, nullptr, line2, type2, value2, line3,
                 ZV_T_NONE, nullptr, 0);
  ads_mode_tile(dlg, key, MODE_SETFOCUS);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

// The shape index is the first character of the radio key: "2_vorm" gives 2. This only works while
// the kShapes keys keep that form.
void on_shape(ads_callback_packet* p) {
  wchar_t key[16] = L"";
  ads_get_attr_string(p->tile, L"key", key, 16);
  set_size_label(p->dialog, int(key[0] - L'0'));
}

void on_single(ads_callback_packet* p) { ads_mode_tile(p->dialog, L"maten", MODE_DISABLE); }

void on_rows(ads_callback_packet* p) {
  ads_mode_tile(p->dialog, L"maten", MODE_ENABLE);
  ads_mode_tile(p->dialog, L"maat_hor", MODE_SETFOCUS);
}

// The picker lists PAAL1 to PAAL30, under title message 19. A chosen name goes into the record at
// once, not into a copy, so Cancel on this dialog does not undo it.
void on_pick(ads_callback_packet* p) {
  wchar_t name[TEK_PILE_NAME_LEN] = L"";
  if (tek_pick_block_dialog(L"PAAL", 30, name, 19) != 0) return;
  tek_copy_cut(record().type, TEK_PILE_NAME_LEN, name);
  ads_set_tile(p->dialog, L"paal_naam", name);
}

// A spacing list tile: true when it is empty or a valid list.
bool spacing_valid(ads_hdlg dlg, const wchar_t* key, wchar_t* out) {
  get_text(dlg, key, out, TEK_PILE_SPACING_LEN, TEK_PILE_SPACING_LEN - 1);
  int32_t count = 0;
  double* values = nullptr;
  const int32_t rc = zv_parse_real_list(out, &count, &values);
  free(values);
  if (rc != -1) return true;
  refuse(dlg, key, 39, ZV_T_LONG, &count, 40);
  return false;
}

// All entries go into the copy w. Each refusal returns with the dialog still open and the record
// untouched. The checks run in order: type name, block file, sizes, then spacing lists.
void on_accept(ads_callback_packet* p) {
  ads_hdlg dlg = p->dialog;
  PileInsertSettings w = record();
  get_text(dlg, L"paal_naam", w.type, TEK_PILE_NAME_LEN, 255);
  zv_trim(w.type);
  if (!w.type[0]) return refuse(dlg, L"paal_naam", 33, ZV_T_NONE, nullptr, 34);
  if (!tek_pile_block_file_exists(w.type))
    return refuse(dlg, L"paal_naam", 30, ZV_T_STRING, w.type, 34);
  get_text(dlg, L"nummer", w.number, TEK_PILE_NUMBER_LEN, 10);
  get_text(dlg, L"inhei_nivo", w.level, TEK_PILE_LEVEL_LEN, 10);
  get_text(dlg, L"pmax", w.pmax, TEK_PILE_PMAX_LEN, 10);
  // The last shape radio that is set wins; when none is set, the shape keeps the record's value.
  for (int i = 0; i < 3; ++i)
    if (tile_on(dlg, kShapes[i])) w.shape = i;
  w.drawToSize = tile_on(dlg, L"teken_afm") ? 1 : 0;
  double size = 0;
  if (zv_tile_get_checked(dlg, L"x_maat", ZV_T_REAL, ZV_RULE_ANY, &size) != 0)
    return refuse(dlg, L"x_maat", 35, ZV_T_NONE, nullptr, 36);
  // Square and round piles take one size for both axes; only a rectangle reads y_maat.
  w.sizeX = w.sizeY = size;
  if (w.shape == TEK_PILE_SHAPE_RECT) {
    if (zv_tile_get_checked(dlg, L"y_maat", ZV_T_REAL, ZV_RULE_ANY, &size) != 0)
      return refuse(dlg, L"y_maat", 35, ZV_T_NONE, nullptr, 36);
    w.sizeY = size;
  }
  get_text(dlg, L"lengte", w.length, TEK_PILE_LENGTH_LEN, 21);
  w.rows = tile_on(dlg, L"array") ? 1 : 0;
  // Spacing lists are checked only when inserting rows. In change mode the rows flag is still
  // saved from its tile.
  if (g_mode == TEK_PILE_DIALOG_INSERT && w.rows) {
    if (!spacing_valid(dlg, L"maat_hor", w.along) || !spacing_valid(dlg, L"maat_ver", w.between))
      return;
    zv_trim(w.along);
    zv_trim(w.between);
    // Rows need at least one of the two spacing lists.
    if (!w.along[0] && !w.between[0]) return refuse(dlg, L"maat_hor", 37, ZV_T_NONE, nullptr, 38);
  }
  // This is the only place the confirmed entries reach the record.
  record() = w;
  // The close position is stored so that the next dialog opens at the same place.
  ads_done_positioned_dialog(dlg, DLGOK, &g_state.x, &g_state.y);
}

}  // namespace

// Returns 0 with out filled after OK, and 1 after Cancel with out untouched. If the dialog cannot
// be created, it returns the value of tek_dialog_failed. An empty record type takes the configured
// default pile.
int tek_pile_insert_dialog(PileInsertSettings* out, int mode) {
  PileInsertSettings& r = record();
  if (!r.type[0]) tek_copy_cut(r.type, TEK_PILE_NAME_LEN, tek_cfg_default_pile());
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_state.x, g_state.y, &dlg) != RTNORM ||
      !dlg)
    return tek_dialog_failed(kDialog);
  tek_dcl_hdlg = dlg;
  g_mode = mode;
  zv_dcl_label(dlg, 3, mode == TEK_PILE_DIALOG_CHANGE ? 44 : 17, tek_host_release_name);
  ads_set_tile(dlg, L"paal_naam", r.type);
  ads_set_tile(dlg, L"nummer", r.number);
  ads_set_tile(dlg, L"inhei_nivo", r.level);
  ads_set_tile(dlg, L"pmax", r.pmax);
  ads_set_tile(dlg, L"lengte", r.length);
  // A stored shape outside 0 to 2 falls back to the first radio.
  const int shape = r.shape >= 0 && r.shape <= 2 ? r.shape : 0;
  ads_set_tile(dlg, kShapes[shape], L"1");
  set_size_label(dlg, shape);
  ads_set_tile(dlg, L"teken_afm", r.drawToSize ? L"1" : L"0");
  set_size(dlg, L"x_maat", r.sizeX);
  set_size(dlg, L"y_maat", r.sizeY);
  ads_set_tile(dlg, L"maat_hor", r.along);
  ads_set_tile(dlg, L"maat_ver", r.between);
  // Changing a pile keeps its number and allows no rows, so those tiles are disabled.
  if (mode == TEK_PILE_DIALOG_CHANGE) {
    ads_mode_tile(dlg, L"invoegen", MODE_DISABLE);
    ads_mode_tile(dlg, L"maten", MODE_DISABLE);
    ads_mode_tile(dlg, L"nummer", MODE_DISABLE);
  } else {
    ads_mode_tile(dlg, L"nummer", MODE_ENABLE);
    ads_set_tile(dlg, r.rows ? L"array" : L"enkel", L"1");
    ads_mode_tile(dlg, L"maten", r.rows ? MODE_ENABLE : MODE_DISABLE);
  }
  for (const wchar_t* key : kShapes) ads_action_tile(dlg, key, on_shape);
  ads_action_tile(dlg, L"enkel", on_single);
  ads_action_tile(dlg, L"array", on_rows);
  ads_action_tile(dlg, L"pick_paal", on_pick);
  ads_action_tile(dlg, L"help", on_help);
  ads_action_tile(dlg, L"accept", on_accept);

  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  if (status != DLGOK) return 1;
  *out = record();
  return 0;
}

// After this the next dialog starts from the defaults at the default position. The sounding and
// legend settings are forgotten too.
void tek_pile_commands_forget() {
  g_state = PileDialogState{};
  tek_sounding_settings_forget();
  tek_pile_legend_forget();
}
