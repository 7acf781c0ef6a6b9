// qvamodtxt: height, slant, width factor, rotation, a scale on the height,
// text style and layer of many texts at once, ticked and given in dialog
// qva_wijzig_tekst (the style chosen in qva_txt_style_select, the layer in
// the layer picker). A dimension in the selection has the TEXT of its block
// changed. See tek_text_cmds.h.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "core/tek_dialogs.h"
#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_layers.h"
#include "core/tek_pickers.h"
#include "platform/wfmt.h"
#include "tools/text/tek_text_cmds.h"
#include "tools/text/tek_text_common.h"
#include "zv_debug.h"
#include "zv_dlghelp.h"
#include "zv_entity.h"
#include "zv_msgbox.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

const wchar_t kChangeDialog[] = L"qva_wijzig_tekst";
const wchar_t kStyleDialog[] = L"qva_txt_style_select";
const double kPi = 3.14159265358979323846;

int g_change_x = -1;  // where each dialog was last closed with OK
int g_change_y = -1;
int g_style_x = -1;
int g_style_y = -1;

// Set only while tek_text_change_dialog runs the dialog; on_accept writes the answers through it,
// so the dialog's callbacks must not run outside that call.
TextChangeRequest* g_request = nullptr;  // what the open change dialog edits

// The toggles in the order of the request's flag characters.
const wchar_t* const kToggles[7] = {L"wijzig_hoogte", L"wijzig_slant", L"wijzig_width", L"wijzig_rotatie",
                                    L"wijzig_schaal", L"wijzig_style", L"wijzig_layer"};
// Their value tiles: the edit box, and for style and layer a button.
const wchar_t* const kEdits[7] = {L"new_hoogte", L"new_slant", L"new_width", L"new_rotatie",
                                  L"new_schaal", L"new_edit_style", L"new_edit_layer"};
// Null for the five numeric values, which have no button; enable skips them.
const wchar_t* const kButtons[7] = {nullptr, nullptr, nullptr, nullptr, nullptr, L"new_button_style",
                                    L"new_button_layer"};

// Text that is not a number reads as 0, as wcstod gives.
double tile_real(ads_hdlg dlg, const wchar_t* key) {
  wchar_t text[64] = L"";
  ads_get_tile(dlg, key, text, 64);
  return wcstod(text, nullptr);
}

// Reading stops at the first non-digit, so "25.7" gives 25.
int32_t tile_int(ads_hdlg dlg, const wchar_t* key) {
  wchar_t text[64] = L"";
  ads_get_tile(dlg, key, text, 64);
  return int32_t(wcstol(text, nullptr, 10));
}

void focus(ads_hdlg dlg, const wchar_t* key) { ads_mode_tile(dlg, key, MODE_SETFOCUS); }

void enable(ads_hdlg dlg, int i, bool on) {
  ads_mode_tile(dlg, kEdits[i], on ? MODE_ENABLE : MODE_DISABLE);
  if (kButtons[i]) ads_mode_tile(dlg, kButtons[i], on ? MODE_ENABLE : MODE_DISABLE);
}

int toggle_index(const wchar_t* key) {
  for (int i = 0; i < 7; ++i)
    if (wcscmp(key, kToggles[i]) == 0) return i;
  return -1;
}

void tile_key(ads_callback_packet* p, wchar_t* key, size_t size) {
  key[0] = L'\0';
  ads_get_attr_string(p->tile, L"key", key, size);
}

// A toggle switches its value tiles on or off with it and, when switched on, moves the focus into
// the edit box.
void on_toggle(ads_callback_packet* p) {
  wchar_t key[32];
  tile_key(p, key, 32);
  const int i = toggle_index(key);
  // A key without an underscore or not among the seven toggles is reported and changes nothing.
  if (!wcschr(key, L'_') || i < 0) {
    zv_message_box(ZV_MB_OK, L"SYSTEM FAILURE", L"Inkorrekte tile-naam meegegeven!", L"", 0);
    return;
  }
  const bool on = tile_int(p->dialog, key) == 1;
  enable(p->dialog, i, on);
  if (on) focus(p->dialog, kEdits[i]);
}

// Rewrites the box as a whole number, so a typed 25.7 is shown as 25.
void on_height(ads_callback_packet* p) {
  tek_text_tile_int(p->dialog, L"new_hoogte", tile_int(p->dialog, L"new_hoogte"));
  focus(p->dialog, L"accept");
}

// A value tile out of its range: the message box, the reset text, the focus
// kept; in range the focus goes to OK.
void check_range(ads_hdlg dlg, const wchar_t* key, bool ok, int line2, int line3, const wchar_t* reset) {
  // A value in range is left as typed; out of range it is reported and replaced by reset, and the
  // focus stays on the tile.
  if (ok) return focus(dlg, L"accept");
  tek_text_tile_refused(dlg, key, line2, line3);
  ads_set_tile(dlg, key, reset);
}

void on_slant(ads_callback_packet* p) {
  const double v = tile_real(p->dialog, L"new_slant");
  // Slant from 0 to 180 degrees, both ends allowed.
  check_range(p->dialog, L"new_slant", v >= 0 && v <= 180, 17, 0, L"0");
}

void on_rotation(ads_callback_packet* p) {
  const double v = tile_real(p->dialog, L"new_rotatie");
  // Rotation from 0 up to but not including 360, so 360 itself is reset to 0.
  check_range(p->dialog, L"new_rotatie", v >= 0 && v < 360, 18, 19, L"0");
}

void on_width(ads_callback_packet* p) {
  check_range(p->dialog, L"new_width", tile_real(p->dialog, L"new_width") > 0, 25, 0, L"1");
}

void on_scale(ads_callback_packet* p) {
  check_range(p->dialog, L"new_schaal", tile_real(p->dialog, L"new_schaal") > 0, 20, 0, L"1.0");
}

// A name typed into the style or layer box: cut at 100 characters, upper-
// cased and looked up in its table. Empty: the current name back, its
// toggle off. Unknown: reported, left for the user to mend.
void check_name(ads_hdlg dlg, int i, const wchar_t* table, const wchar_t* sysvar, int emptyLine,
                int unknownLine) {
  const wchar_t* key = kEdits[i];
  wchar_t name[TEK_TEXT_NAME_LEN] = L"";
  ads_get_tile(dlg, key, name, TEK_TEXT_NAME_LEN);
  // The name is upper-cased before the lookup and written back to the box in that form when found.
  for (wchar_t* c = name; *c; ++c) *c = wchar_t(towupper(*c));
  if (!name[0]) {
    zv_ads_message(ZV_MB_OK, 34, 10, ZV_T_NONE, nullptr, emptyLine, ZV_T_NONE, nullptr, emptyLine + 1,
                   ZV_T_NONE, nullptr, 0);
    wchar_t current[TEK_TEXT_NAME_LEN] = L"";
    zv_get_var(sysvar, ZV_T_STRING, current);
    ads_set_tile(dlg, key, current);
    ads_set_tile(dlg, kToggles[i], L"0");
    enable(dlg, i, false);
    return focus(dlg, L"accept");
  }
  // The table record only proves the name exists, so it is released at once.
  resbuf* found = acdbTblSearch(table, name, 0);
  if (!found) {
    zv_ads_message(ZV_MB_OK, 34, 10, ZV_T_NONE, nullptr, unknownLine, ZV_T_STRING, name, unknownLine + 1,
                   ZV_T_NONE, nullptr, 0);
    // Focus and selection on the box let the user retype the unknown name.
    ads_mode_tile(dlg, key, MODE_SETFOCUS);
    ads_mode_tile(dlg, key, MODE_SETSEL);
    return;
  }
  acutRelRb(found);
  ads_set_tile(dlg, key, name);
  focus(dlg, L"accept");
}

// Indexes 5 and 6 are the style and layer entries of kToggles and kEdits; the system variables
// give the current names.
void on_style(ads_callback_packet* p) { check_name(p->dialog, 5, L"STYLE", L"TEXTSTYLE", 21, 23); }
void on_layer(ads_callback_packet* p) { check_name(p->dialog, 6, L"LAYER", L"CLAYER", 15, 13); }

// The style dialog starts from the current TEXTSTYLE, not from the name in the box; cancelling
// leaves the box as it was and puts the focus in it.
void on_style_button(ads_callback_packet* p) {
  wchar_t style[TEK_TEXT_NAME_LEN] = L"";
  zv_get_var(L"TEXTSTYLE", ZV_T_STRING, style);
  if (tek_text_style_select(style) == 0) {
    ads_set_tile(p->dialog, L"new_edit_style", style);
    focus(p->dialog, L"accept");
  } else {
    focus(p->dialog, L"new_edit_style");
  }
}

// The layer picker starts from CLAYER; cancelling changes nothing.
void on_layer_button(ads_callback_packet* p) {
  wchar_t layer[TEK_LAYER_LEN] = L"";
  zv_get_var(L"CLAYER", ZV_T_STRING, layer);
  if (tek_pick_layer_dialog(layer, TEK_LAYER_LEN, 0) == 0) {
    ads_set_tile(p->dialog, L"new_edit_layer", layer);
    focus(p->dialog, L"accept");
  }
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

// Copies every tile into the request whether or not its toggle is ticked; the flags decide later
// which values are used.
void on_accept(ads_callback_packet* p) {
  ads_hdlg dlg = p->dialog;
  TextChangeRequest* r = g_request;
  // Each toggle reads as 0 or 1, stored as the character '0' or '1'.
  for (int i = 0; i < 7; ++i) r->flags[i] = wchar_t(L'0' + tile_int(dlg, kToggles[i]));
  // Height and slant are read as whole numbers, so a slant of 12.5 is kept as 12.
  r->height = tile_int(dlg, L"new_hoogte");
  r->slant = tile_int(dlg, L"new_slant");
  r->width = tile_real(dlg, L"new_width");
  r->rotation = tile_real(dlg, L"new_rotatie");
  r->scale = tile_real(dlg, L"new_schaal");
  ads_get_tile(dlg, L"new_edit_style", r->style, TEK_TEXT_NAME_LEN);
  ads_get_tile(dlg, L"new_edit_layer", r->layer, TEK_TEXT_NAME_LEN);
  ads_done_positioned_dialog(dlg, DLGOK, &g_change_x, &g_change_y);
}

// The selected style's name, read by the style dialog's accept.
wchar_t g_style[TEK_TEXT_NAME_LEN];

// The list tile holds the picked row's index; the STYLE table is walked from its start, counting
// records, to find the name at that row, each record being released.
void on_style_accept(ads_callback_packet* p) {
  wchar_t index[16] = L"";
  ads_get_tile(p->dialog, L"list_style", index, 16);
  const int at = int(wcstol(index, nullptr, 10));
  int i = 0;
  for (resbuf* r = acdbTblNext(L"STYLE", 1); r; r = acdbTblNext(L"STYLE", 0), ++i) {
    if (i == at) zv_rb_get(r, 2, ZV_T_STRING, g_style, 1);
    acutRelRb(r);
  }
  ads_done_positioned_dialog(p->dialog, DLGOK, &g_style_x, &g_style_y);
}

// The dimension's TEXT: the first TEXT of its block (a SEQEND or the end of
// the block before one: false).
bool dimension_text(const resbuf* dim, EntityName* text) {
  wchar_t block[TEK_LAYER_LEN] = L"";
  // Group 2 of the dimension names its block; the block record's group -2 gives the block's first
  // entity.
  if (zv_rb_get(dim, 2, ZV_T_STRING, block, 1) != 0) return false;
  resbuf* rec = acdbTblSearch(L"BLOCK", block, 0);
  if (!rec) return false;
  EntityName e;
  const bool has = zv_rb_get(rec, -2, ZV_T_ENAME, &e, 1) == 0;
  acutRelRb(rec);
  if (!has) return false;
  while (true) {
    wchar_t type[32] = L"";
    zv_entity_type(e, type);
    if (wcscmp(type, L"TEXT") == 0) {
      *text = e;
      return true;
    }
    if (wcscmp(type, L"SEQEND") == 0) return false;
    ads_name cur, next;
    zv_ename_to_ads(e, cur);
    if (acdbEntNext(cur, next) != RTNORM) return false;
    zv_ename_from_ads(e, next);
  }
}

// One member of the selection changed: false ends the run.
bool change_one(const EntityName& ent, const TextChangeRequest* r, double height) {
  resbuf* list = zv_entget_app(ent, nullptr);
  if (!list) return false;
  wchar_t type[32] = L"";
  zv_rb_get(list, 0, ZV_T_STRING, type, 1);
  zv_debug_print(L"Bezig met een %s\n", type);
  zv_rb_dump(list);
  bool dimension = false;
  EntityName dim = ent;
  // For a dimension the list edited is that of its block's TEXT; a dimension without one ends the
  // run.
  if (wcscmp(type, L"DIMENSION") == 0) {
    zv_debug_print(L"Opvragen DIMENSION-gegevens\n");
    EntityName text;
    const bool found = dimension_text(list, &text);
    acutRelRb(list);
    if (!found) return false;
    list = zv_entget_app(text, nullptr);
    if (!list) return false;
    dimension = true;
  }
  const bool ok = tek_text_change_apply(list, r, height) == 0;
  // The entity is only modified when every ticked change was applied to its list.
  if (ok) acdbEntMod(list);
  acutRelRb(list);
  if (ok && dimension) {
    ads_name d;
    zv_ename_to_ads(dim, d);
    // The dimension itself is updated so it shows the changed block text.
    acdbEntUpd(d);
  }
  return ok;
}

}  // namespace

// Applies the ticked changes in flag order and returns 1 at the first group that cannot be set, 0
// otherwise. The height is the one the caller derived, not r->height; slant and rotation go from
// degrees to radians, 15 degrees giving about 0.2618.
int tek_text_change_apply(resbuf* list, const TextChangeRequest* r, double height) {
  const wchar_t* f = r->flags;
  if (f[0] == L'1' && !tek_text_set_real(list, 40, height)) return 1;
  if (f[1] == L'1' && !tek_text_set_real(list, 51, r->slant * kPi / 180.0)) return 1;
  if (f[2] == L'1' && !tek_text_set_real(list, 41, r->width)) return 1;
  // The rotation is read in the UCS, as the host's text commands read it.
  if (f[3] == L'1' && !tek_text_set_real(list, 50, r->rotation * kPi / 180.0 + zv_ucs_angle())) return 1;
  // The scale multiplies the height already in the list, after any new height: a height of 2.5
  // with scale 2 becomes 5.0.
  if (f[4] == L'1') {
    double present = 0;
    if (zv_rb_get(list, 40, ZV_T_REAL, &present, 1) != 0) return 1;
    tek_text_set_real(list, 40, present * r->scale);
  }
  if (f[5] == L'1' && !tek_text_set_group(list, 7, r->style)) return 1;
  if (f[6] == L'1' && !tek_text_set_group(list, 8, r->layer)) return 1;
  return 0;
}

// Lists at most 100 styles, preselects the one matching style ignoring case, and on OK with a row
// picked copies its name into style and returns 0; otherwise returns 1 and style is left as it
// was.
int tek_text_style_select(wchar_t* style) {
  ads_hdlg dlg = nullptr;
  if (tek_dialog_open(kStyleDialog, g_style_x, g_style_y, &dlg) != 0) {
    tek_dialog_failed(kStyleDialog);
    return 1;
  }
  zv_dcl_label(dlg, 3, 35, tek_host_release_name);
  ads_start_list(dlg, L"list_style", LIST_NEW, 0);
  int index = 0, selected = 0;
  for (resbuf* r = acdbTblNext(L"STYLE", 1); r && index < 100; r = acdbTblNext(L"STYLE", 0), ++index) {
    wchar_t name[TEK_LAYER_LEN] = L"";
    zv_rb_get(r, 2, ZV_T_STRING, name, 1);
    acutRelRb(r);
    // Names are shown cut at 34 characters, and the match against style uses the cut name, so a
    // longer style name is never preselected.
    name[34] = L'\0';
    ads_add_list(name);
    if (wcscasecmp(name, style) == 0) selected = index;
  }
  ads_end_list();
  tek_text_tile_int(dlg, L"list_style", selected);
  // Cleared so that an accept finding no row leaves it empty, which counts as no choice.
  g_style[0] = L'\0';
  ads_action_tile(dlg, L"accept", on_style_accept);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  if (status != DLGOK || !g_style[0]) return 1;
  tek_copy_cut(style, TEK_TEXT_NAME_LEN, g_style);
  return 0;
}

// Fills the tiles from r, wires the callbacks and runs the dialog; r gets the answers through
// on_accept, and 0 means OK.
int tek_text_change_dialog(TextChangeRequest* r) {
  ads_hdlg dlg = nullptr;
  if (tek_dialog_open(kChangeDialog, g_change_x, g_change_y, &dlg) != 0) {
    zv_ads_message(ZV_MB_OK, 34, 10, ZV_T_NONE, nullptr, 11, ZV_T_NONE, nullptr, 12, ZV_T_NONE, nullptr, 0);
    return 1;
  }
  TekDclScope dclScope(dlg);
  g_request = r;
  zv_dcl_label(dlg, 3, 30, tek_host_release_name);
  for (int i = 0; i < 7; ++i) {
    wchar_t flag[4];
    _snwprintf_s(flag, 4, _TRUNCATE, L"%c", r->flags[i]);
    ads_set_tile(dlg, kToggles[i], flag);
    // Each value tile starts enabled only when its flag is '1'.
    enable(dlg, i, r->flags[i] == L'1');
    ads_action_tile(dlg, kToggles[i], on_toggle);
  }
  tek_text_tile_int(dlg, L"new_hoogte", r->height);
  tek_text_tile_int(dlg, L"new_slant", r->slant);
  tek_text_tile_real(dlg, L"new_width", L"%.1lf", r->width);
  tek_text_tile_real(dlg, L"new_rotatie", L"%.1lf", r->rotation);
  tek_text_tile_real(dlg, L"new_schaal", L"%.1lf", r->scale);
  ads_set_tile(dlg, L"new_edit_style", r->style);
  ads_set_tile(dlg, L"new_edit_layer", r->layer);
  ads_action_tile(dlg, L"new_hoogte", on_height);
  ads_action_tile(dlg, L"new_slant", on_slant);
  ads_action_tile(dlg, L"new_rotatie", on_rotation);
  ads_action_tile(dlg, L"new_width", on_width);
  ads_action_tile(dlg, L"new_schaal", on_scale);
  ads_action_tile(dlg, L"new_edit_style", on_style);
  ads_action_tile(dlg, L"new_edit_layer", on_layer);
  ads_action_tile(dlg, L"new_button_style", on_style_button);
  ads_action_tile(dlg, L"new_button_layer", on_layer_button);
  ads_action_tile(dlg, L"help", on_help);
  ads_action_tile(dlg, L"accept", on_accept);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  g_request = nullptr;
  dclScope.end();
  return status == DLGOK ? 0 : 1;
}

// Selects texts, dimensions and attributes, starts the request from the current style, layer and
// DIMTXT, and applies it to each member when the dialog ends with OK and at least one flag ticked.
int tek_cmd_qvamodtxt() {
  TekCommandScope frame;
  resbuf* filter = acutBuildList(-4, L"<OR", RTDXF0, L"TEXT", RTDXF0, L"DIMENSION", RTDXF0, L"ATTRIB", -4,
                                 L"OR>", 0);
  EntityName ss;
  int32_t count = 0;
  const int32_t got = tek_text_select(2, filter, &ss, &count);
  acutRelRb(filter);
  if (got == 0) {
    TextChangeRequest r;
    zv_get_var(L"TEXTSTYLE", ZV_T_STRING, r.style);
    zv_get_var(L"CLAYER", ZV_T_STRING, r.layer);
    double dimtxt = 0;
    zv_get_var(L"DIMTXT", ZV_T_REAL, &dimtxt);
    // Tenths of a millimetre, truncated (2.57 shows 25); the small margin
    // keeps 2.3 from showing 22 through its binary form.
    r.height = int32_t(dimtxt * 10.0 + 1e-9);
    const double dimscale = tek_text_dimscale();
    if (tek_text_change_dialog(&r) == 0 && wcschr(r.flags, L'1')) {
      // The height in tenths is scaled by the dimension scale: 25 with a scale of 50 gives 125.0.
      const double height = r.height * dimscale / 10.0;
      for (int32_t i = 0; i < count; ++i) {
        EntityName e;
        // A member that cannot be fetched or changed stops the loop; members already changed stay
        // changed.
        if (!tek_ss_member(ss, i, &e)) {
          zv_debug_print(L"Fout bij ophalen entitie nr %d\n", i);
          break;
        }
        if (!change_one(e, &r, height)) break;
      }
    }
    tek_ss_free(ss);
  }
  acedRetVoid();
  return 0;
}
