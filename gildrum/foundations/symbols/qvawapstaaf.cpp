// qvawapstaaf: a bar group in plan. A distribution line with end ticks and
// arrowheads over the width in which the bars lie (a strip of given width
// centred on a point, or two picked points), one bar crossing it with the
// MTPUNT mark at the crossing, the width, the bar text and the bar length
// as texts, and the flag of the reinforcement layer. The dialog
// qva_wap_staaf gives the values; they stay for the module's run.
//
// A bar length of (nearly) zero lets the user draw the bar as a point
// series; its first longest segment then stands for the bar.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_graphics.h"
#include "arx/adsdlg.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "foundations/symbols/tek_reinforcement.h"
#include "foundations/symbols/tek_symbols.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_progress.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_text.h"
#include "zv_values.h"

namespace {

const wchar_t kDialog[] = L"qva_wap_staaf";
// kStrip and kBetween are the two values of the record's kind; kTextLen is the bar-text buffer
// length, terminator included.
enum { kStrip = 101, kBetween = 102, kTextLen = 81 };

// The values of qva_wap_staaf.
struct BarStripRecord {
  int32_t kind = kStrip;      // kStrip or kBetween
  double width = 5000.0;      // strip width; the picked length for kBetween
  double length = 7500.0;     // bar length
  wchar_t text[kTextLen] = L"7%%13112";
  int32_t position = TEK_POS_BOTTOM;
  int32_t layerNr = 2;
  wchar_t layer[3][TEK_LAYER_LEN] = {};  // bar, texts, line/ticks/arrows/flag
};
// g_strip keeps the dialog values between runs of the command; g_layers records that the three
// layers were filled from their role keys; g_x and g_y keep the dialog's last position, -1 before
// the first opening.
BarStripRecord g_strip;
bool g_layers = false;
int g_x = -1, g_y = -1;

void refuse(ads_hdlg dlg, const wchar_t* key, int n3) { tek_reinforcement_refuse(dlg, key, n3); }

// Shared by both type radio buttons: the key "0_type" reads as 0 and enables the width tile,
// "1_type" reads as 1 and disables it, since only a strip has a given width.
void on_type(ads_callback_packet* cb) {
  wchar_t key[31] = L"";
  ads_get_attr_string(cb->tile, L"key", key, 31);
  ads_mode_tile(cb->dialog, L"strook_breedte", _wtoi(key) == 0 ? MODE_ENABLE : MODE_DISABLE);
}

// Checks width (only for a strip), bar length and layer number in that order; the first failure
// shows its message, keeps the dialog open and leaves g_strip unchanged.
void on_accept(ads_callback_packet* cb) {
  ads_hdlg dlg = cb->dialog;
  BarStripRecord& r = g_strip;
  int32_t strip = 0, layerNr = 0;
  double width = r.width, length = 0;
  zv_tile_get_int(dlg, L"0_type", &strip);
  if (strip && zv_tile_get_checked(dlg, L"strook_breedte", ZV_T_REAL, ZV_RULE_POSITIVE, &width) != 0)
    return refuse(dlg, L"strook_breedte", 18);
  if (zv_tile_get_checked(dlg, L"staaf_lengte", ZV_T_REAL, ZV_RULE_POSITIVE, &length) != 0)
    return refuse(dlg, L"staaf_lengte", 18);
  if (zv_tile_get_checked(dlg, L"laag_nr", ZV_T_LONG, ZV_RULE_POSITIVE, &layerNr) != 0)
    return refuse(dlg, L"laag_nr", 26);
  r.kind = strip ? kStrip : kBetween;
  // Between two points the old width is kept here, because the drawing step sets it from the
  // picked distance.
  if (strip) r.width = width;
  r.length = length;
  r.layerNr = layerNr;
  int32_t top = 0;
  zv_tile_get_int(dlg, L"boven", &top);
  r.position = top == 1 ? TEK_POS_TOP : TEK_POS_BOTTOM;
  ads_get_tile(dlg, L"tekst", r.text, kTextLen);
  tek_layer_tiles_get(dlg, r.layer);
  // Closing with DLGOK also stores the dialog position for the next opening.
  ads_done_positioned_dialog(dlg, DLGOK, &g_x, &g_y);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

// a brought into (-pi/2, pi/2]; *turned says whether pi was taken off once.
double normalised(double a, bool* turned) {
  *turned = false;
  if (a >= M_PI) a -= M_PI, *turned = true;
  if (a > M_PI / 2) a -= M_PI;
  return a;
}

// Width of a text entity from the host's text box of its entity list; 0 when the list cannot be
// read or the box fails; the list is always released.
double text_width(const EntityName& text) {
  double w = 0;
  if (resbuf* list = acdbEntGet(text.w)) {
    ads_point lo, hi;
    if (acedTextBox(list, lo, hi) == RTNORM) w = std::fabs(hi[0] - lo[0]);
    acutRelRb(list);
  }
  return w;
}

// Erases the most recently made entity; used to take back what the draw step made before it ended
// early.
void delete_last() {
  EntityName last;
  zv_entlast(&last);
  acdbEntDel(last.w);
}

}  // namespace

// Fills the dialog from g_strip: between-points mode selects its radio button and disables the
// width, and zero width or length leaves that tile empty.
int tek_bar_strip_dialog() {
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_x, g_y, &dlg) != RTNORM || !dlg)
    return tek_dialog_failed(kDialog);
  TekDclScope dclScope(dlg);
  const BarStripRecord& r = g_strip;
  zv_dcl_label(dlg, 3, 58, tek_host_release_name);
  if (r.kind == kStrip) {
    ads_set_tile(dlg, L"0_type", L"1");
  } else {
    ads_set_tile(dlg, L"1_type", L"1");
    ads_mode_tile(dlg, L"strook_breedte", MODE_DISABLE);
  }
  if (r.width != 0) zv_tile_set_real(dlg, L"strook_breedte", L"%.1lf", r.width);
  if (r.length != 0) zv_tile_set_real(dlg, L"staaf_lengte", L"%.1lf", r.length);
  ads_set_tile(dlg, L"tekst", r.text);
  ads_set_tile(dlg, r.position == TEK_POS_TOP ? L"boven" : L"onder", L"1");
  zv_tile_set_int(dlg, L"laag_nr", L"%d", r.layerNr);
  tek_layer_tiles_set(dlg, r.layer);
  ads_action_tile(dlg, L"0_type", on_type);
  ads_action_tile(dlg, L"1_type", on_type);
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  dclScope.end();
  // 0 only for OK; on_accept has then written g_strip.
  return status == DLGOK ? 0 : 1;
}

// Draws the bar group after the dialog. 0 drawn, 1 ended early.
int tek_bar_strip_draw() {
  BarStripRecord& r = g_strip;
  const double sc = tek_symbol_scale();
  Point3 p1, p2;
  const bool strip = r.kind == kStrip;
  const std::wstring t1 = tek_symbol_text(TEK_SYMBOL_MSG, strip ? 19 : 24),
                     t2 = tek_symbol_text(TEK_SYMBOL_MSG, strip ? 20 : 25);
  if (zv_getpoint(nullptr, t1.c_str(), &p1, 0, nullptr, nullptr) != RTNORM) return 1;
  if (zv_getpoint(&p1, t2.c_str(), &p2, 0, nullptr, nullptr) != RTNORM) return 1;
  bool turned = false;
  // The line's angle is folded into (-90°, 90°] so its texts read upright; turned tells that the
  // picked direction was reversed.
  const double a = normalised(zv_angle(p1, p2), &turned);
  if (strip) {
    // For a strip the first point is the centre and the second only gives the direction; a width
    // of 5000 puts the ends 2500 either side.
    const Point3 c = p1;
    zv_polar(c, a, -r.width / 2, p1);
    zv_polar(c, a, r.width / 2, p2);
  } else {
    // The picked distance becomes the width, shown in the text and kept as the next default; the
    // swap makes p1→p2 run along the folded angle a.
    r.width = zv_distance(p1, p2);
    if (turned) std::swap(p1, p2);
  }
  zv_osmode_save_off();
  zv_entmake_line_2p(p1, p2, r.layer[2], nullptr, ZV_SPACE_CURRENT_UCS);
  zv_osmode_restore();

  Point3 q, q2;
  bool series = r.length < 1e-6;
  if (series) {
    // The bar as a point series; its first longest segment stands for it.
    zv_print_message(TEK_SYMBOL_MSG, 32, ZV_T_NONE, nullptr);
    Point3* pts = nullptr;
    int32_t n = 0;
    // Ends when the input is not completed or has fewer than two points; the point buffer is freed
    // on both paths.
    if (zv_getpoints(&pts, &n, 0, nullptr, nullptr) != ZvPointsEnd::Done || n < 2) {
      free(pts);
      return 1;
    }
    int32_t best = 0;
    // The strict > keeps the first of equal longest segments: lengths 3, 5, 5 give best 1.
    for (int32_t i = 1; i + 1 < n; ++i)
      if (zv_distance(pts[i], pts[i + 1]) > zv_distance(pts[best], pts[best + 1])) best = i;
    q = pts[best];
    q2 = pts[best + 1];
    for (int32_t i = 0; i < n; ++i) pts[i].z = 0;
    zv_entmake_pline(pts, n, r.layer[0], nullptr, 0, ZV_SPACE_CURRENT_UCS);
    free(pts);
  } else {
    const std::wstring t21 = tek_symbol_text(TEK_SYMBOL_MSG, 21);
    if (zv_getpoint(nullptr, t21.c_str(), &q, 0, nullptr, nullptr) != RTNORM) return 1;
    Point3 qa, foot;
    // The bar runs from q towards the foot of the perpendicular on the distribution line, found
    // from a helper point 500 units along a + 90°.
    zv_polar(q, a + M_PI / 2, 500.0, qa);
    if (zv_inters_lines(p1, p2, q, qa, 0, foot) != 0) {
      zv_ads_message(ZV_MB_OK, TEK_SYMBOL_MSG, 1, ZV_T_NONE, nullptr, 22, ZV_T_NONE, nullptr, 0, ZV_T_NONE,
                     nullptr, 0);
      return 1;
    }
    // The bar has the record length in that direction, so it only reaches the line when the length
    // exceeds q's distance to it, which the next check tests.
    zv_polar(q, zv_angle(q, foot), r.length, q2);
  }
  Point3 x;
  // With the segment flag set the crossing must lie within both segments; otherwise the entities
  // made so far are erased.
  if (zv_inters_lines(q, q2, p1, p2, 1, x) != 0) {
    zv_ads_message(ZV_MB_OK, TEK_SYMBOL_MSG, 1, ZV_T_NONE, nullptr, 22, ZV_T_NONE, nullptr, 23, ZV_T_NONE,
                   nullptr, 0);
    if (series) delete_last();  // the bar drawn as a series
    delete_last();              // the distribution line
    return 1;
  }
  const double b = zv_angle(q, q2);
  zv_osmode_save_off();
  if (!series) zv_entmake_line_2p(q, q2, r.layer[0], nullptr, ZV_SPACE_CURRENT_UCS);
  // h is half the tick length: the default 5 gives ticks reaching 2.5 scale units either side,
  // parallel to the bar.
  const double h = tek_concrete_setting(L"WapStfAanhaallijn", 5.0) * sc / 2;
  for (const Point3& e : {p1, p2}) {
    Point3 u, v;
    zv_polar(e, b, h, u);
    zv_polar(e, b, -h, v);
    zv_entmake_line_2p(u, v, r.layer[2], nullptr, ZV_SPACE_CURRENT_UCS);
  }
  // psi is half the arrow angle (default 30° gives 15° per side); p1's wings point towards p2 and
  // p2's towards p1, so each tip sits at its end.
  const double psi = tek_concrete_setting(L"WapStfPijlHoek", 30.0) * M_PI / 180 / 2;
  const double l = tek_concrete_setting(L"WapStfPijlLengte", 5.0) * sc;
  for (int end = 0; end < 2; ++end) {
    const Point3& e = end == 0 ? p1 : p2;
    const double sign = end == 0 ? 1 : -1;
    Point3 t[3] = {e, {}, {}};
    zv_polar(e, a + psi, sign * l, t[1]);
    zv_polar(e, a - psi, sign * l, t[2]);
    zv_entmake_solid(t, 3, r.layer[2], nullptr, ZV_SPACE_CURRENT_UCS);
  }
  // The crossing and a point one unit along the line are converted the same way, so the angle
  // between them is the MTPUNT rotation in the insert's frame.
  Point3 xw = x, along = x;
  zv_polar(x, a, 1.0, along);
  zv_trans_point(xw, 0, 1);
  zv_trans_point(along, 0, 1);
  zv_block_insert(L"MTPUNT", xw, sc, sc, zv_angle(xw, along));

  zv_textstyle_activate(nullptr, 2.5 * sc);
  zv_layer_set_current(r.layer[1], 0, nullptr, 0);
  const std::wstring width = arv_format(L"%.0lf", r.width);
  Point3 at;
  // The width text goes to the side of x whose end of the line lies farther away.
  if (zv_distance(p1, x) > zv_distance(p2, x)) {
    zv_polar_offset(x, a, -sc, sc, at);
    zv_text(width.c_str(), at, ZvTextAngle::Radians(a), 2);
  } else {
    zv_polar_offset(x, a, sc, sc, at);
    zv_text(width.c_str(), at, ZvTextAngle::Radians(a), 0);
  }
  Point3 bq = q, bq2 = q2;
  // The bar angle is folded as well; when turned, the ends swap so the bar text reads upright
  // along it.
  const double b2 = normalised(zv_angle(bq, bq2), &turned);
  if (turned) std::swap(bq, bq2);
  // The bar text starts from the bar's start when the crossing lies nearer its other end, and from
  // the crossing otherwise.
  const Point3 base = zv_distance(bq, x) > zv_distance(bq2, x) ? bq : x;
  zv_polar_offset(base, b2, 7.5 * sc, 1.5 * sc, at);
  zv_text(r.text, at, ZvTextAngle::Radians(b2), 0);
  EntityName barText;
  zv_entlast(&barText);
  // The measured width of the bar text moves the flag past it: flag distance = (gap + 7.5) × scale
  // + w from the base, the text itself starting 7.5 scale units out.
  const double w = text_width(barText);
  Point3 below;
  zv_polar(at, b2 - M_PI / 2, 5.5 * sc, below);
  // A series shows the length of its chosen segment, otherwise the record's length.
  const std::wstring len = arv_format(L"%.0lf", series ? zv_distance(q, q2) : r.length);
  zv_text(len.c_str(), below, ZvTextAngle::Radians(b2), 0);
  Point3 flag;
  zv_polar(base, b2, (tek_concrete_setting(L"WapAfstandWapvlag", 2.0) + 7.5) * sc + w, flag);
  tek_reinforcement_flag_teeth(flag, b2, r.layerNr, r.position, r.layer[2]);
  zv_osmode_restore();
  return 0;
}

int tek_cmd_qvawapstaaf() {
  TekCommandScope frame;
  // Layers are filled once per module run; drawing happens only after OK.
  tek_reinforcement_layers(g_strip.layer, &g_layers);
  if (tek_bar_strip_dialog() == 0) tek_bar_strip_draw();
  acedRetVoid();
  return 0;
}
