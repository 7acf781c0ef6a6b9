// The profile drawing dialog zv_prof_teken with its live preview, and the
// command qvaproftek that draws what it collects. See tek_profile_cmds.h.
//
// The dialog works on one record kept for the module's run, so the next
// call opens with the last choices; the view, the insertion code, the name
// and the mirror switch reach the record at once, everything else through
// the OK check. Each view remembers its own insertion code.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_pickers.h"
#include "platform/wfmt.h"
#include "steel/tek_profile_cmds.h"
#include "steel/tl_outline.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_getvalue.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_types.h"

// Drops what the profile picker keeps between calls; tek_profile_dialogs_forget calls it after it
// has deleted this file's own state.
void tek_profile_picker_forget();

namespace {

// The dialog definition opened by tek_profile_draw_dialog; it is also named in message 16/2 when
// the dialog cannot be opened.
const wchar_t kDialog[] = L"zv_prof_teken";
// The radio buttons of the three views, indexed by the record's view (0 section, 1 front, 2 top);
// at opening the button of r.view is set to "1".
const wchar_t* const kViewButtons[3] = {L"teken_doorsnede", L"teken_vooraanzicht",
                                        L"teken_bovenaanzicht"};
constexpr double kPi = 3.14159265358979323846;

// The state kept for the module's run: the record the dialog edits, the last insertion code of
// each view (so switching views gives back that view's own code), and the dialog position saved at
// OK and handed to the next opening (-1 until the first OK).
struct DialogState {
  ProfileDrawSettings rec;
  uint32_t codes[3] = {0, 0, 0};  // the insertion code of each view
  int x = -1, y = -1;             // where it was closed with OK
};
// Created on first use by state() and deleted only by tek_profile_dialogs_forget.
DialogState* g_state = nullptr;

// Non-zero disables the layer tiles: laag_edit at opening, and hatch_laag and stippel_laag
// whenever they are re-enabled after opening.
int command_level() { return tek_cfg_command_level(); }

void mode(ads_hdlg dlg, const wchar_t* key, bool enable) {
  ads_mode_tile(dlg, key, enable ? MODE_ENABLE : MODE_DISABLE);
}

// The text of a tile (room for 256 characters).
struct TileText {
  wchar_t text[256] = L"";
  TileText(ads_hdlg dlg, const wchar_t* key) { ads_get_tile(dlg, key, text, 256); }
};

// Text that is not a number reads as 0 (wcstod without an end pointer).
double tile_real(ads_hdlg dlg, const wchar_t* key) { return wcstod(TileText(dlg, key).text, nullptr); }

// A tile value that must be a number of 0 or more.
bool tile_length(ads_hdlg dlg, const wchar_t* key, double* value) {
  return zv_tile_get_checked(dlg, key, ZV_T_REAL, ZV_RULE_NOT_NEGATIVE, value) == 0;
}

// The formatted text is truncated to 63 characters.
void set_real(ads_hdlg dlg, const wchar_t* key, const wchar_t* format, double v) {
  wchar_t text[64];
  _snwprintf_s(text, 64, _TRUNCATE, format, v);
  ads_set_tile(dlg, key, text);
}

void set_int(ads_hdlg dlg, const wchar_t* key, int v) {
  wchar_t text[16];
  _snwprintf_s(text, 16, _TRUNCATE, L"%d", v);
  ads_set_tile(dlg, key, text);
}

// Fills a tile with message number of the steel catalogue section; the text is cut to 127
// characters.
void set_message(ads_hdlg dlg, const wchar_t* key, int number) {
  wchar_t text[128] = L"";
  zv_get_message(text, TEK_STEEL_MSG, number, ZV_T_NONE, nullptr);
  ads_set_tile(dlg, key, text);
}

// [Staal] PlaatsProfielNaam of the user settings file, 0 or 1 (default 1).
int place_name_setting() {
  const wchar_t* ini = tek_cfg_user_ini();
  int32_t value = 1;
  if (zv_ini_use_default(ini, L"Staal", L"PlaatsProfielNaam", -1) != 0) {
    zv_set_ini(ini, L"Staal", L"PlaatsProfielNaam", ZV_T_SHORT, &value);
    return 1;
  }
  zv_get_ini(ini, L"Staal", L"PlaatsProfielNaam", ZV_T_SHORT, &value);
  return value != 0 ? 1 : 0;
}

// The first call fills the record with tek_profile_dialog_defaults, so every later opening starts
// from the last choices.
DialogState& state() {
  if (!g_state) {
    g_state = new DialogState;
    tek_profile_dialog_defaults(&g_state->rec);
  }
  return *g_state;
}

// The length rule for the three length tiles.
void length_rule(ads_hdlg dlg, double startMin, double endMin, double fixed) {
  if (fixed > 0.1) {
    mode(dlg, L"start_minmaat", false);
    mode(dlg, L"eind_minmaat", false);
    mode(dlg, L"staaf_lengte", true);
  } else {
    mode(dlg, L"start_minmaat", true);
    mode(dlg, L"eind_minmaat", true);
    mode(dlg, L"staaf_lengte", !(startMin > 0.1 || endMin > 0.1));
  }
}

// The tile states of a view, at opening or after a view button.
void view_states(ads_hdlg dlg, int view, bool opening) {
  // At opening the record drives the states; after a view button the current tile texts do, so
  // unsaved edits still count.
  const ProfileDrawSettings& r = state().rec;
  const bool section = view == 0;
  const bool layers = command_level() == 0;
  mode(dlg, L"cur_rotatie", section);
  mode(dlg, L"prof_rotatie", section);
  mode(dlg, L"arcering", section);
  // At opening spiegel is touched only for the section; after a view button it is enabled for the
  // section and disabled for the views.
  if (section || !opening) mode(dlg, L"spiegel", section);
  if (section && opening) mode(dlg, L"cur_hatch", true);
  const bool hatchOn = opening ? r.hatch != 0 : wcscmp(TileText(dlg, L"arcering").text, L"1") == 0;
  // The hatch layer tile follows the hatch toggle. Only after opening does a non-zero command
  // level also keep it disabled.
  mode(dlg, L"hatch_laag", section && hatchOn && (opening || layers));
  mode(dlg, L"stippel_laag", !section && (opening || layers));
  // Web lines belong to the top view (2) and flange lines to the front view (1); the position line
  // belongs to both views.
  mode(dlg, L"show_lijf", view == 2);
  mode(dlg, L"show_flens", view == 1);
  mode(dlg, L"show_leglijn", !section);
  // A section has no length, so all three length tiles are disabled.
  if (section) {
    mode(dlg, L"start_minmaat", false);
    mode(dlg, L"eind_minmaat", false);
    mode(dlg, L"staaf_lengte", false);
  } else if (opening) {
    length_rule(dlg, r.startMinimum, r.endMinimum, r.fixedLength);
  } else {
    length_rule(dlg, tile_real(dlg, L"start_minmaat"), tile_real(dlg, L"eind_minmaat"),
                tile_real(dlg, L"staaf_lengte"));
  }
}

// --- Preview --------------------------------------------------------------------

struct Pixel {
  double x, y;
};

// Coordinates are rounded to shorts; the colour is handed to ads_vector_image unchanged.
void line(Pixel a, Pixel b, int colour) {
  ads_vector_image(short(std::lround(a.x)), short(std::lround(a.y)), short(std::lround(b.x)),
                   short(std::lround(b.y)), short(colour));
}

// A 13-by-13 BULLSEYE slide, centred on the point by the offset of 6. It is taken from the library
// file of path key SLB, or named without a library when no path is found.
void bullseye(Pixel at) {
  wchar_t slide[300];
  const wchar_t* library = tek_app_file_path(L"SLB");
  _snwprintf_s(slide, 300, _TRUNCATE, L"%s(BULLSEYE)", library ? library : L"");
  ads_slide_image(short(std::lround(at.x) - 6), short(std::lround(at.y) - 6), 13, 13, slide);
}

// The rotation of cur_rotatie in radians.
double tile_rotation(ads_hdlg dlg) { return tile_real(dlg, L"cur_rotatie") * kPi / 180.0; }

// Column and row of each section code: -1 left/below, 0 centre/middle, 1 right/above.
const int kCodeColumn[9] = {0, 1, 0, -1, -1, -1, 0, 1, 1};
// Indexed by insertion code 0..8. For example, code 3 is column -1 and row -1 (left, below), and
// code 0 is the outline's origin, not the middle of its box.
const int kCodeRow[9] = {0, -1, -1, -1, 0, 1, 1, 1, 0};

// Points with x at or above kTlSeparatorLimit end a ring and are left out of the bounding box. The
// scale fits the box into 75% of the tile less 10 pixels. For example, with w 200, h 150 and a
// 300-by-300 box, the scale is min(0.475, 0.35) = 0.35.
void preview_section(ads_hdlg dlg, const ProfileOutline& o, short w, short h) {
  const ProfileDrawSettings& r = state().rec;
  double minx = 1e300, maxx = -1e300, miny = 1e300, maxy = -1e300;
  for (int32_t i = 0; i < o.count; ++i) {
    const ProfileOutlinePoint& p = o.points[i];
    if (p.x >= kTlSeparatorLimit) continue;
    minx = std::fmin(minx, p.x), maxx = std::fmax(maxx, p.x);
    miny = std::fmin(miny, p.y), maxy = std::fmax(maxy, p.y);
  }
  const double ow = maxx - minx > 1e-9 ? maxx - minx : 1, oh = maxy - miny > 1e-9 ? maxy - miny : 1;
  const double scale = std::fmin(0.75 * (w - 10) / ow, 0.75 * (h - 10) / oh);
  // The rotation is read from the tile rather than the record, so the preview follows the edit box
  // and slider before OK.
  const double a = tile_rotation(dlg), ca = std::cos(a), sa = std::sin(a);
  // (w + 1) / 2 is integer division, so w 200 gives a centre of 100.
  const double cx = (w + 1) / 2, cy = (h + 1) / 2;
  const double flip = r.mirror ? -1.0 : 1.0;
  // Mirroring negates x before rotating; y is subtracted because image y grows downward.
  auto at = [&](double x, double y) {
    x *= flip;
    return Pixel{cx + (ca * x - sa * y) * scale, cy - (sa * x + ca * y) * scale};
  };
  // Each ring runs from start up to the next separator and is closed by joining its last point to
  // its first. start = end + 1 skips the separator; two separators in a row give an empty ring
  // that draws nothing.
  int32_t start = 0;
  while (start < o.count) {
    int32_t end = start;
    while (end < o.count && o.points[end].x < kTlSeparatorLimit) ++end;
    for (int32_t i = start; i < end; ++i) {
      const ProfileOutlinePoint& p = o.points[i];
      const ProfileOutlinePoint& q = o.points[i == start ? end - 1 : i - 1];
      line(at(q.x, q.y), at(p.x, p.y), -18);
    }
    start = end + 1;
  }
  // A code of 9 or more is shown as code 0.
  const uint32_t code = r.insertionCode < 9 ? r.insertionCode : 0;
  const int col = kCodeColumn[code], row = kCodeRow[code];
  // The marker sits on the box edge of the code's column and row, or at the origin's 0 for the
  // centre column or middle row.
  bullseye(at(col < 0 ? minx : col > 0 ? maxx : 0, row < 0 ? miny : row > 0 ? maxy : 0));
}

// Thickness and colour of the inner lines of a family in a view; false when
// the family has no views. which: 0 both, 1 only near the bottom (front) or
// left of the centre (top).
bool view_inner(int family, int view, const ProfileProperties& p, double* t, int* colour,
                int* which) {
  const double b = p.v[TL_B], tw = p.v[TL_TW], tf = p.v[TL_TF];
  *which = 0;
  // For example, an HEA uses tf in the front view and tw in the top view, drawn in both views from
  // both edges (which 0).
  switch (family) {
    case TL_FAMILY_INP: case TL_FAMILY_IPE: case TL_FAMILY_HEA: case TL_FAMILY_HEB:
    case TL_FAMILY_HEM:
      *t = view == 1 ? tf : tw;
      *colour = view == 1 ? -18 : 1;
      return true;
    case TL_FAMILY_UNP:
      *t = view == 1 ? tf : b - tw;
      *colour = view == 1 ? -18 : 1;
      *which = view == 1 ? 0 : 1;
      return true;
    case TL_FAMILY_T:
      *t = tw;
      *colour = -18;
      *which = view == 1 ? 1 : 0;
      return true;
    case TL_FAMILY_H:
      *t = view == 1 ? tw : b - 2 * tw;
      *colour = -18;
      *which = 1;
      return true;
    case TL_FAMILY_B: case TL_FAMILY_K:
      *t = view == 1 ? tw : b - 2 * tw;
      *colour = 1;
      return true;
    // Any other family has no views, so preview reports it with messages 16/6 and 16/7.
    default:
      return false;
  }
}

void preview_view(int view, const ProfileProperties& p, double t, int colour, int which, short w,
                  short h) {
  const uint32_t code = state().rec.insertionCode;
  const double cx = (w + 1) / 2, cy = (h + 1) / 2;
  if (view == 1) {
    // A zero height or width gives scale 0, which puts the inner lines on the band's edge.
    const double band = 0.55 * h, s = p.v[TL_H] > 0 ? band / p.v[TL_H] : 0;
    const double top = cy - band / 2, bottom = cy + band / 2, x0 = 10, x1 = w - 10;
    line({x0, top}, {x1, top}, -18);
    line({x0, bottom}, {x1, bottom}, -18);
    line({x0, top - 3}, {x0, bottom + 3}, -18);
    line({x1, top - 3}, {x1, bottom + 3}, -18);
    line({x0, bottom - t * s}, {x1, bottom - t * s}, colour);
    if (which == 0) line({x0, top + t * s}, {x1, top + t * s}, colour);
    // The marker is on the left end: code 1 in the middle, code 2 at the top, any other code at
    // the bottom. click_code uses the same mapping.
    bullseye({x0, code == 1 ? cy : code == 2 ? top : bottom});
  } else {
    const double band = 0.55 * w, s = p.v[TL_B] > 0 ? band / p.v[TL_B] : 0;
    const double left = cx - band / 2, right = cx + band / 2, y0 = 10, y1 = h - 10;
    line({left, y0}, {left, y1}, -18);
    line({right, y0}, {right, y1}, -18);
    line({left - 3, y0}, {right + 3, y0}, -18);
    line({left - 3, y1}, {right + 3, y1}, -18);
    line({cx - t * s / 2, y0}, {cx - t * s / 2, y1}, colour);
    if (which == 0) line({cx + t * s / 2, y0}, {cx + t * s / 2, y1}, colour);
    // The marker is on the bottom end: code 1 in the centre, code 2 on the left, any other code on
    // the right.
    bullseye({code == 1 ? cx : code == 2 ? left : right, y1});
  }
}

// Draws profiel_image. 0, or -32000 when the current name has no outline
// (section) or no views (front or top view): messages 16/6 and 16/7, focus
// on prof_naam, the tile left as it was.
int preview(ads_hdlg dlg) {
  ProfileDrawSettings& r = state().rec;
  wchar_t name[81];
  // The outline is recomputed from the record's name on every redraw, with arcs as polygons.
  tek_copy_cut(name, 81, r.profileName);
  ProfileOutline o = {};
  ProfileProperties p = {};
  tl_profile_outline(name, nullptr, &o, TL_ARC_POLYGON, &p);
  double t = 0;
  int colour = 0, which = 0;
  // A section needs only outline points; a view also needs view_inner to know the family.
  const bool drawable = r.view == 0 ? o.count > 0
                                    : o.count > 0 && view_inner(tl_profile_family(name), int(r.view),
                                                                p, &t, &colour, &which);
  if (!drawable) {
    tl_outline_free(&o);
    zv_ads_message(ZV_MB_OK, TEK_STEEL_MSG, 6, ZV_T_NONE, nullptr, 7, ZV_T_STRING, r.profileName, 0,
                   ZV_T_NONE, nullptr, 0);
    ads_mode_tile(dlg, L"prof_naam", MODE_SETFOCUS);
    return -32000;
  }
  short w = 0, h = 0;
  ads_dimensions_tile(dlg, L"profiel_image", &w, &h);
  ads_start_image(dlg, L"profiel_image");
  // Clears the tile and draws a one-pixel frame before the section or view is drawn.
  ads_fill_image(0, 0, w, h, -15);
  line({0, 0}, {double(w - 1), 0}, -18);
  line({double(w - 1), 0}, {double(w - 1), double(h - 1)}, -18);
  line({double(w - 1), double(h - 1)}, {0, double(h - 1)}, -18);
  line({0, double(h - 1)}, {0, 0}, -18);
  if (r.view == 0)
    preview_section(dlg, o, w, h);
  else
    preview_view(int(r.view), p, t, colour, which, w, h);
  ads_end_image();
  tl_outline_free(&o);
  return 0;
}

// --- Actions --------------------------------------------------------------------

// The insertion code of a click at (x, y) in the preview.
uint32_t click_code(ads_hdlg dlg, long x, long y) {
  const ProfileDrawSettings& r = state().rec;
  short w = 0, h = 0;
  ads_dimensions_tile(dlg, L"profiel_image", &w, &h);
  const long cx = (w + 1) / 2, cy = (h + 1) / 2;
  if (r.view == 1) return std::abs(double(y - cy)) < h / 12.0 ? 1 : y < cy ? 2 : 0;
  if (r.view == 2) return std::abs(double(x - cx)) < w / 12.0 ? 1 : x < cx ? 2 : 0;
  // For the section, the click offset (y flipped) is turned back by the tile rotation so that it
  // can be classified in the profile's own axes into thirds of the tile.
  const double a = tile_rotation(dlg), dx = double(x - cx), dy = double(cy - y);
  const double u = std::cos(a) * dx + std::sin(a) * dy, v = std::cos(a) * dy - std::sin(a) * dx;
  const int row = v < -h / 12.0 ? 0 : v > h / 12.0 ? 2 : 1;  // below, middle, above
  int col = u < -w / 12.0 ? 0 : u > w / 12.0 ? 2 : 1;        // left, centre, right
  // A mirrored preview swaps left and right, the inverse of the flip in preview_section.
  if (r.mirror && col != 1) col = 2 - col;
  // codes[col][row] agrees with kCodeColumn and kCodeRow; for example, col 0 and row 0 give 3,
  // which is left and below.
  static const uint32_t codes[3][3] = {{3, 4, 5}, {2, 0, 6}, {1, 8, 7}};
  return codes[col][row];
}

void on_image(ads_callback_packet* p) {
  // The code reaches the record at once, even when the redraw then fails.
  state().rec.insertionCode = click_code(p->dialog, p->x, p->y);
  preview(p->dialog);
}

void switch_view(ads_hdlg dlg, uint32_t view) {
  DialogState& s = state();
  ProfileDrawSettings& r = s.rec;
  // Saves the old view's code before the new view's code is loaded; the guard keeps an
  // out-of-range view from indexing codes.
  if (r.view < 3) s.codes[r.view] = r.insertionCode;
  r.view = view;
  r.insertionCode = s.codes[view];
  view_states(dlg, int(view), false);
  set_message(dlg, L"image_key", view == 0 ? 4 : 5);
  // Only the text shown changes; ok_check stores cur_omtrek into the layer of the view chosen at
  // OK.
  ads_set_tile(dlg, L"cur_omtrek", view == 0 ? r.sectionLayer : r.viewLayer);
  preview(dlg);
}

void on_section(ads_callback_packet* p) { switch_view(p->dialog, 0); }
void on_front(ads_callback_packet* p) { switch_view(p->dialog, 1); }
void on_top(ads_callback_packet* p) { switch_view(p->dialog, 2); }

// The name tile's text upper-cased (16 characters).
void tile_name(ads_hdlg dlg, wchar_t (&name)[81]) {
  wchar_t text[17] = L"";
  ads_get_tile(dlg, L"prof_naam", text, 17);
  for (wchar_t* c = text; *c; ++c) *c = wchar_t(towupper(*c));
  tek_copy_cut(name, 81, text);
}

// A user profile ("$...") is drawn in section only.
void view_buttons_for(ads_hdlg dlg, const wchar_t* name) {
  // Choosing the section also switches the record and tiles to view 0 through switch_view.
  const bool user = name[0] == L'$';
  if (user) {
    ads_mode_tile(dlg, L"teken_doorsnede", MODE_SETFOCUS);
    ads_set_tile(dlg, L"teken_doorsnede", L"1");
    switch_view(dlg, 0);
  }
  mode(dlg, L"teken_vooraanzicht", !user);
  mode(dlg, L"teken_bovenaanzicht", !user);
}

// The upper-cased text is written back on every callback; the lookup runs only when the tile loses
// focus or is selected.
void on_name(ads_callback_packet* p) {
  wchar_t name[81];
  tile_name(p->dialog, name);
  ads_set_tile(p->dialog, L"prof_naam", name);
  if (p->reason != CBR_LOST_FOCUS && p->reason != CBR_SELECT) return;
  wchar_t lookup[81];
  tek_copy_cut(lookup, 81, name);
  // Zero means the name exists. Only then does the record take the name; an unknown name gives
  // messages 16/1 and 16/3, and the record keeps its last name.
  if (tl_profile_exists(lookup) == 0) {
    ads_mode_tile(p->dialog, L"accept", MODE_SETFOCUS);
    tek_copy_cut(state().rec.profileName, TEK_PROFILE_NAME_LEN, name);
    preview(p->dialog);
  } else {
    zv_ads_message(ZV_MB_OK, TEK_STEEL_MSG, 1, ZV_T_NONE, nullptr, 3, ZV_T_STRING, name, 0,
                   ZV_T_NONE, nullptr, 0);
  }
  // Runs for a known or unknown name alike, so a typed "$" name still locks the view buttons.
  view_buttons_for(p->dialog, name);
}

void on_pick_profile(ads_callback_packet* p) {
  wchar_t name[81];
  tile_name(p->dialog, name);
  wchar_t chosen[TEK_PICK_NAME_LEN];
  tek_copy_cut(chosen, TEK_PICK_NAME_LEN, name);
  // A cancelled or failed picker leaves the tile, the record and the preview unchanged.
  if (tek_pick_profile_dialog(chosen, TEK_PICK_NAME_LEN) != 0) return;
  ads_set_tile(p->dialog, L"prof_naam", chosen);
  tek_copy_cut(state().rec.profileName, TEK_PROFILE_NAME_LEN, chosen);
  mode(p->dialog, L"teken_vooraanzicht", true);
  mode(p->dialog, L"teken_bovenaanzicht", true);
  preview(p->dialog);
}

// The edit box must hold a non-negative short; until it does, the slider is not updated and the
// preview is not redrawn.
void on_rotation_edit(ads_callback_packet* p) {
  int32_t degrees = 0;
  if (zv_tile_get_checked(p->dialog, L"cur_rotatie", ZV_T_SHORT, ZV_RULE_NOT_NEGATIVE, &degrees) !=
      0)
    return;
  ads_set_tile(p->dialog, L"prof_rotatie", TileText(p->dialog, L"cur_rotatie").text);
  preview(p->dialog);
}

void on_rotation_slider(ads_callback_packet* p) {
  ads_set_tile(p->dialog, L"cur_rotatie", TileText(p->dialog, L"prof_rotatie").text);
  preview(p->dialog);
}

// The button key after its first underscore names the tile it fills, so "sel_omtrek" fills
// "cur_omtrek"; a key without an underscore gives "cur".
void on_pick_layer(ads_callback_packet* p) {
  wchar_t key[32] = L"";
  ads_get_attr_string(p->tile, L"key", key, 32);
  const wchar_t* part = wcschr(key, L'_');
  wchar_t tile[40];
  _snwprintf_s(tile, 40, _TRUNCATE, L"cur%s", part ? part : L"");
  wchar_t layer[TEK_PROFILE_LAYER_LEN];
  tek_copy_cut(layer, TEK_PROFILE_LAYER_LEN, TileText(p->dialog, tile).text);
  // The tile keeps its text unless the layer picker returns 0.
  if (tek_pick_layer_dialog(layer, TEK_PROFILE_LAYER_LEN, 0) != 0) return;
  ads_set_tile(p->dialog, tile, layer);
  ads_mode_tile(p->dialog, L"accept", MODE_SETFOCUS);
}

void on_hatch(ads_callback_packet* p) {
  const bool on = wcscmp(TileText(p->dialog, L"arcering").text, L"1") == 0;
  mode(p->dialog, L"hatch_laag", on && command_level() == 0);
}

// The mirror switch reaches the record at once, so the preview shows it before OK.
void on_mirror(ads_callback_packet* p) {
  state().rec.mirror = wcscmp(TileText(p->dialog, L"spiegel").text, L"1") == 0;
  preview(p->dialog);
}

// A length tile left with a value that is not a number of 0 or more keeps
// the focus with its text selected.
bool length_left(ads_callback_packet* p, const wchar_t* key, double* value) {
  if (tile_length(p->dialog, key, value)) return true;
  ads_mode_tile(p->dialog, key, MODE_SETFOCUS);
  ads_mode_tile(p->dialog, key, MODE_SETSEL);
  return false;
}

// Both minimum tiles share this handler; the key read from the calling tile tells them apart.
void on_minimum(ads_callback_packet* p) {
  wchar_t key[32] = L"";
  ads_get_attr_string(p->tile, L"key", key, 32);
  double v = 0;
  if (p->reason != CBR_LOST_FOCUS && p->reason != CBR_SELECT) return;
  if (!length_left(p, key, &v)) return;
  // The threshold here is 0.001, while length_rule uses 0.1.
  const bool either = tile_real(p->dialog, L"start_minmaat") > 0.001 ||
                      tile_real(p->dialog, L"eind_minmaat") > 0.001;
  mode(p->dialog, L"staaf_lengte", !either);
}

void on_fixed_length(ads_callback_packet* p) {
  double v = 0;
  if (p->reason != CBR_LOST_FOCUS && p->reason != CBR_SELECT) return;
  if (!length_left(p, L"staaf_lengte", &v)) return;
  // A fixed length of 0.1 or less enables the minima again.
  mode(p->dialog, L"start_minmaat", v <= 0.1);
  mode(p->dialog, L"eind_minmaat", v <= 0.1);
  ads_mode_tile(p->dialog, L"accept", MODE_SETFOCUS);
  preview(p->dialog);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

// 1 only for the exact text "1"; any other text is 0.
int toggle(ads_hdlg dlg, const wchar_t* key) {
  return wcscmp(TileText(dlg, key).text, L"1") == 0 ? 1 : 0;
}

// The OK check: every value into the record; false (with the focus on the
// failing tile) while a value is not acceptable.
bool ok_check(ads_hdlg dlg) {
  ProfileDrawSettings& r = state().rec;
  // No section or front button set means the top view.
  const uint32_t view = toggle(dlg, L"teken_doorsnede") ? 0 : toggle(dlg, L"teken_vooraanzicht") ? 1 : 2;
  wchar_t name[81];
  tile_name(dlg, name);
  wchar_t lookup[81];
  tek_copy_cut(lookup, 81, name);
  if (tl_profile_exists(lookup) != 0) {
    zv_ads_message(ZV_MB_OK, TEK_STEEL_MSG, 1, ZV_T_NONE, nullptr, 3, ZV_T_STRING, name, 0,
                   ZV_T_NONE, nullptr, 0);
    ads_mode_tile(dlg, L"prof_naam", MODE_SETFOCUS);
    return false;
  }
  double rotation = 0;
  // Here the rotation is checked as a non-negative real, while the edit callback requires a short.
  if (!tile_length(dlg, L"cur_rotatie", &rotation)) {
    ads_mode_tile(dlg, L"cur_rotatie", MODE_SETFOCUS);
    return false;
  }
  double lengths[3];
  const wchar_t* const lengthKeys[3] = {L"start_minmaat", L"eind_minmaat", L"staaf_lengte"};
  for (int i = 0; i < 3; ++i) {
    if (!tile_length(dlg, lengthKeys[i], &lengths[i])) {
      ads_mode_tile(dlg, lengthKeys[i], MODE_SETFOCUS);
      return false;
    }
  }
  r.view = view;
  tek_copy_cut(r.profileName, TEK_PROFILE_NAME_LEN, name);
  r.rotation = rotation;
  // The outline layer goes to the section layer or the view layer, depending on the view chosen.
  // The insertion code and textLayer are not touched here.
  tek_copy_cut(view == 0 ? r.sectionLayer : r.viewLayer, TEK_PROFILE_LAYER_LEN,
               TileText(dlg, L"cur_omtrek").text);
  tek_copy_cut(r.hiddenLayer, TEK_PROFILE_LAYER_LEN, TileText(dlg, L"cur_stippel").text);
  tek_copy_cut(r.hatchLayer, TEK_PROFILE_LAYER_LEN, TileText(dlg, L"cur_hatch").text);
  r.hatch = toggle(dlg, L"arcering");
  // Stored in the configuration so that tek_profile_dialog_defaults opens with the same hatch
  // choice.
  tek_cfg_set_hatch_profile_section(r.hatch);
  r.showWebLines = toggle(dlg, L"show_lijf");
  r.showFlangeLines = toggle(dlg, L"show_flens");
  r.showPositionLine = toggle(dlg, L"show_leglijn");
  r.placeName = toggle(dlg, L"plaats_tekst");
  r.mirror = toggle(dlg, L"spiegel");
  r.startMinimum = lengths[0];
  r.endMinimum = lengths[1];
  r.fixedLength = lengths[2];
  return true;
}

void on_accept(ads_callback_packet* p) {
  if (!ok_check(p->dialog)) return;
  DialogState& s = state();
  // Saves where the dialog was closed, so the next opening appears there.
  ads_done_positioned_dialog(p->dialog, DLGOK, &s.x, &s.y);
}

}  // namespace

void tek_profile_dialog_defaults(ProfileDrawSettings* s) {
  tek_profile_settings_defaults(s);
  const wchar_t* name = tek_cfg_std_hea_profile();
  // A missing or empty standard HEA profile falls back to HEA100; the name is then upper-cased.
  tek_copy_cut(s->profileName, TEK_PROFILE_NAME_LEN, name && name[0] ? name : L"HEA100");
  for (wchar_t* p = s->profileName; *p; ++p) *p = wchar_t(towupper(*p));
  s->showWebLines = s->showFlangeLines = 1;
  s->hatch = tek_cfg_hatch_profile_section();
  s->placeName = place_name_setting();
}

int tek_profile_dialog_preview() {
  // -32000 when no dialog handle is set.
  return tek_dcl_hdlg ? preview(tek_dcl_hdlg) : -32000;
}

int tek_profile_draw_dialog(ProfileDrawSettings** settings) {
  DialogState& s = state();
  ProfileDrawSettings& r = s.rec;
  ads_hdlg dlg = nullptr;
  // A failed opening shows message 16/1 with 16/2 and the dialog name, and leaves the record as it
  // was.
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, s.x, s.y, &dlg) != RTNORM || !dlg) {
    zv_ads_message(ZV_MB_OK, TEK_STEEL_MSG, 1, ZV_T_NONE, nullptr, 2, ZV_T_STRING, kDialog, 0,
                   ZV_T_NONE, nullptr, 0);
    return -32000;
  }
  TekDclScope dclScope(dlg);
  zv_dcl_label(dlg, 3, 38, tek_host_release_name);
  // A kept view above 2 is reset to the section before kViewButtons is indexed by it.
  if (r.view > 2) r.view = 0;
  ads_set_tile(dlg, kViewButtons[r.view], L"1");
  view_states(dlg, int(r.view), true);
  set_message(dlg, L"image_key", r.view == 0 ? 4 : 5);
  if (command_level() != 0) mode(dlg, L"laag_edit", false);

  // The rotation is shown rounded to whole degrees, and the lengths to one decimal.
  set_real(dlg, L"cur_rotatie", L"%.0lf", r.rotation);
  set_real(dlg, L"prof_rotatie", L"%.0lf", r.rotation);
  ads_set_tile(dlg, L"prof_naam", r.profileName);
  ads_set_tile(dlg, L"cur_omtrek", r.view == 0 ? r.sectionLayer : r.viewLayer);
  ads_set_tile(dlg, L"cur_stippel", r.hiddenLayer);
  ads_set_tile(dlg, L"cur_hatch", r.hatchLayer);
  set_int(dlg, L"arcering", r.hatch);
  set_int(dlg, L"spiegel", r.mirror);
  set_int(dlg, L"show_lijf", r.showWebLines);
  set_int(dlg, L"show_flens", r.showFlangeLines);
  set_int(dlg, L"show_leglijn", r.showPositionLine);
  set_int(dlg, L"plaats_tekst", r.placeName);
  set_real(dlg, L"start_minmaat", L"%.1lf", r.startMinimum);
  set_real(dlg, L"eind_minmaat", L"%.1lf", r.endMinimum);
  set_real(dlg, L"staaf_lengte", L"%.1lf", r.fixedLength);
  // A "$" name (a user profile) opens with both view buttons disabled.
  if (r.profileName[0] == L'$') {
    mode(dlg, L"teken_vooraanzicht", false);
    mode(dlg, L"teken_bovenaanzicht", false);
  }

  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"help", on_help);
  ads_action_tile(dlg, L"teken_doorsnede", on_section);
  ads_action_tile(dlg, L"teken_vooraanzicht", on_front);
  ads_action_tile(dlg, L"teken_bovenaanzicht", on_top);
  ads_action_tile(dlg, L"prof_naam", on_name);
  ads_action_tile(dlg, L"sel_prof", on_pick_profile);
  ads_action_tile(dlg, L"cur_rotatie", on_rotation_edit);
  ads_action_tile(dlg, L"prof_rotatie", on_rotation_slider);
  ads_action_tile(dlg, L"profiel_image", on_image);
  ads_action_tile(dlg, L"sel_omtrek", on_pick_layer);
  ads_action_tile(dlg, L"sel_stippel", on_pick_layer);
  ads_action_tile(dlg, L"sel_hatch", on_pick_layer);
  ads_action_tile(dlg, L"arcering", on_hatch);
  ads_action_tile(dlg, L"spiegel", on_mirror);
  ads_action_tile(dlg, L"start_minmaat", on_minimum);
  ads_action_tile(dlg, L"eind_minmaat", on_minimum);
  ads_action_tile(dlg, L"staaf_lengte", on_fixed_length);
  preview(dlg);

  // The status starts as cancel, so a dialog that ends without a status counts as cancelled.
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  dclScope.end();
  if (status != DLGOK) return 1;
  // A null settings pointer only confirms OK. A failed allocation returns 1 as if the dialog was
  // cancelled, though the record has already taken the choices.
  if (settings) {
    if (!*settings)
      *settings = static_cast<ProfileDrawSettings*>(malloc(sizeof(ProfileDrawSettings)));
    if (!*settings) return 1;
    **settings = r;
  }
  return 0;
}

int tek_cmd_qvaproftek() {
  TekCommandScope scope;
  ProfileDrawSettings* s = nullptr;
  if (tek_profile_draw_dialog(&s) == 0 && s) {
    EntityName marker;
    // The last entity before drawing is recorded as a marker. On a non-zero result, everything
    // made after it is selected and erased.
    zv_entlast(&marker);
    int r = 1;
    if (s->view == 0)
      r = tek_profile_draw_section(s);
    else if (s->view == 1 || s->view == 2)
      r = tek_profile_draw_views(s, int(s->view));
    else
      zv_message_box(ZV_MB_OK, L"FOUT", L"Te tekenen type aanzicht onbekend!", nullptr, 0);
    if (r != 0) {
      EntityName drawn;
      if (zv_ss_since(marker, &drawn) == 0) {
        zv_erase(drawn);
        acedSSFree(drawn.w);
      }
    }
    // Runs after any drawing attempt, since the section drawing switches object snaps off once its
    // point is given.
    zv_osmode_restore();
  }
  // s stays null on a cancel, and free(nullptr) does nothing.
  free(s);
  // Returns nothing to LISP; the command itself always returns 0.
  acedRetVoid();
  return 0;
}

void tek_profile_dialogs_forget() {
  // Deleting the state makes the next dialog start again from the defaults and the default
  // position.
  delete g_state;
  g_state = nullptr;
  tek_profile_picker_forget();
}
