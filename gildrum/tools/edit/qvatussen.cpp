// qvatussen: a band between two boundary objects, such as a partition
// between two walls: two lines along a picked direction at a left and a
// right distance, extended to the boundaries with the host's EXTEND, an
// optional centre line, and, when asked, the boundaries broken open
// between the new lines and joined with them into polylines (PEDIT).
//
// The settings (distances, open boundaries, centre line) are read from the
// user settings [Lijnen] at every run and written back after every run in
// which boundaries were selected; the layers (role keys TussenLijn and
// TussenHartLijn) are kept for the module's run. The dialog qva_tussen or
// the command line asks them, by Gebruik Dialoogbox/Tussen.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/adsdlg.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_layers.h"
#include "core/tek_pickers.h"
#include "platform/wfmt.h"
#include "tools/edit/tek_edit.h"
#include "tools/lines/tek_line_tools.h"
#include "tools/lines/tek_offset_path.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_entity.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_pline.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

constexpr int kMsg = 36;
const wchar_t kDialog[] = L"qva_tussen";

// Values shared by the dialog callbacks, the command-line route and the command. The distances are
// measured to each side of the picked direction, and posX/posY hold the dialog position, which the
// positioned dialog calls read and fill.
struct LinesBetweenSettings {
  double left = 100.0;
  double right = 100.0;
  int32_t open = 1;    // break the boundaries between the lines and join
  int32_t centre = 0;  // draw a centre line along the picked direction
  wchar_t lineLayer[TEK_LAYER_LEN] = L"";
  wchar_t centreLayer[TEK_LAYER_LEN] = L"";
  int posX = -1, posY = -1;
};

// Kept for the module's run. Distances and flags are reloaded from the settings file at every run,
// but the layers are filled only while lineLayer is empty, so layers chosen once stay until
// tek_lines_between_forget resets everything.
LinesBetweenSettings g_settings;

// Only meaningful for a resbuf that carries a point, such as group codes 10 and 11.
Point3 pt(const resbuf* rb) { return Point3{rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]}; }

// Shows messages 31 and 32 in a box, then puts the focus back on the refused tile so the user can
// correct it.
void layer_refused(ads_hdlg dlg, const wchar_t* key) {
  zv_ads_message(ZV_MB_OK, kMsg, 1, ZV_T_NONE, nullptr, 31, ZV_T_NONE, nullptr, 32, ZV_T_NONE, nullptr, 0);
  ads_mode_tile(dlg, key, MODE_SETFOCUS);
}

// The layer tile in upper case, written back; false (after the box) when
// it is neither "<CURRENT>" nor a valid name.
bool check_layer(ads_hdlg dlg, const wchar_t* key, wchar_t* out) {
  wchar_t text[TEK_LAYER_LEN] = L"";
  ads_get_tile(dlg, key, text, TEK_LAYER_LEN);
  // Upper-casing first means a lower-case "<current>" is also accepted as the current-layer
  // marker.
  for (wchar_t* c = text; *c; ++c) *c = wchar_t(towupper(wint_t(*c)));
  if (wcscmp(text, L"<CURRENT>") != 0 && zv_symbol_name_check(text) != 0) {
    layer_refused(dlg, key);
    return false;
  }
  // The upper-cased text goes back into the tile, so the tile shows exactly what on_accept will
  // store.
  ads_set_tile(dlg, key, text);
  if (out) wcscpy(out, text);
  return true;
}

// Accepts only a non-negative real. Otherwise messages 29 and 30 appear in a box and the focus
// returns to the tile.
bool check_distance(ads_hdlg dlg, const wchar_t* key, double* out) {
  if (zv_tile_get_checked(dlg, key, ZV_T_REAL, ZV_RULE_NOT_NEGATIVE, out) == 0) return true;
  zv_ads_message(ZV_MB_OK, kMsg, 1, ZV_T_NONE, nullptr, 29, ZV_T_NONE, nullptr, 30, ZV_T_NONE, nullptr, 0);
  ads_mode_tile(dlg, key, MODE_SETFOCUS);
  return false;
}

// Tiles come in pairs keyed "0_…" and "1_…", and the first key character picks the member. For
// example, "1_pick_laag" gives 1, meaning the right distance or the centre layer; any other key
// gives 0.
int digit_of(ads_callback_packet* p) {
  wchar_t key[32] = L"";
  ads_get_attr_string(p->tile, L"key", key, 32);
  return key[0] == L'1' ? 1 : 0;
}

// The distance is stored in g_settings as soon as the tile is left, even if the dialog is
// cancelled later. The next run reloads the distances from the settings file anyway.
void on_dist(ads_callback_packet* p) {
  const int k = digit_of(p);
  double v = 0;
  if (!check_distance(p->dialog, k ? L"1_dist" : L"0_dist", &v)) return;
  (k ? g_settings.right : g_settings.left) = v;
  if (k == 0 && p->reason == CBR_SELECT) {
    // Enter on the left distance: the right one follows.
    g_settings.right = v;
    // The copied value is also shown in the right tile, and the focus moves to OK, so a second
    // Enter accepts the dialog.
    tek_tile_set_length(p->dialog, L"1_dist", v);
    ads_mode_tile(p->dialog, L"accept", MODE_SETFOCUS);
  }
}

// Only validates. The null output means nothing is stored here; on_accept stores the layers.
void on_layer(ads_callback_packet* p) { check_layer(p->dialog, digit_of(p) ? L"1_laag" : L"0_laag", nullptr); }

// The layer picker starts from the stored layer. On a nonzero result nothing changes; otherwise
// the choice goes straight into g_settings and into the matching "_laag" tile.
void on_pick_layer(ads_callback_packet* p) {
  const int k = digit_of(p);
  wchar_t* layer = k ? g_settings.centreLayer : g_settings.lineLayer;
  wchar_t chosen[TEK_LAYER_LEN];
  wcscpy(chosen, layer);
  if (tek_pick_layer_dialog(chosen, TEK_LAYER_LEN, 1) != 0) return;
  wcscpy(layer, chosen);
  ads_set_tile(p->dialog, k ? L"1_laag" : L"0_laag", chosen);
  ads_mode_tile(p->dialog, L"accept", MODE_SETFOCUS);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

void on_accept(ads_callback_packet* p) {
  LinesBetweenSettings& s = g_settings;
  double left = 0, right = 0;
  wchar_t lines[TEK_LAYER_LEN], centre[TEK_LAYER_LEN];
  // All four checks must pass before any field of g_settings changes. Evaluation stops at the
  // first refused tile, which then has the focus, and the dialog stays open.
  if (!check_distance(p->dialog, L"0_dist", &left) || !check_distance(p->dialog, L"1_dist", &right) ||
      !check_layer(p->dialog, L"0_laag", lines) || !check_layer(p->dialog, L"1_laag", centre))
    return;
  s.left = left;
  s.right = right;
  wcscpy(s.lineLayer, lines);
  wcscpy(s.centreLayer, centre);
  wchar_t v[8] = L"";
  ads_get_tile(p->dialog, L"open_line", v, 8);
  // Toggle tiles read "0" or "1", and the test folds the value to 0 or 1.
  s.open = wcstol(v, nullptr, 10) != 0;
  ads_get_tile(p->dialog, L"draw_cl", v, 8);
  s.centre = wcstol(v, nullptr, 10) != 0;
  // The dialog's position is saved in posX/posY, so the next opening appears at the same place.
  ads_done_positioned_dialog(p->dialog, DLGOK, &s.posX, &s.posY);
}

// qva_tussen: 0 after OK, 1 cancelled, -32000 not opened.
int lines_between_dialog() {
  LinesBetweenSettings& s = g_settings;
  ads_hdlg dlg = nullptr;
  // Failure returns whatever tek_dialog_failed gives, which the comment above gives as -32000.
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, s.posX, s.posY, &dlg) != RTNORM || !dlg)
    return tek_dialog_failed(kDialog);
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, 95, tek_host_release_name);
  wchar_t text[32];
  // Distances are shown rounded to whole units, for example 100.4 as "100". Because OK reads the
  // tiles back, an unedited 100.4 is stored as 100.
  _snwprintf_s(text, 32, _TRUNCATE, L"%.0lf", s.left);
  ads_set_tile(dlg, L"0_dist", text);
  _snwprintf_s(text, 32, _TRUNCATE, L"%.0lf", s.right);
  ads_set_tile(dlg, L"1_dist", text);
  ads_set_tile(dlg, L"open_line", s.open ? L"1" : L"0");
  ads_set_tile(dlg, L"draw_cl", s.centre ? L"1" : L"0");
  ads_set_tile(dlg, L"0_laag", s.lineLayer);
  ads_set_tile(dlg, L"1_laag", s.centreLayer);
  // A nonzero command level disables the "laag_edit" tile.
  if (tek_cfg_command_level() != 0) ads_mode_tile(dlg, L"laag_edit", MODE_DISABLE);
  for (const wchar_t* key : {L"0_dist", L"1_dist"}) ads_action_tile(dlg, key, on_dist);
  for (const wchar_t* key : {L"0_laag", L"1_laag"}) ads_action_tile(dlg, key, on_layer);
  for (const wchar_t* key : {L"0_pick_laag", L"1_pick_laag"}) ads_action_tile(dlg, key, on_pick_layer);
  ads_action_tile(dlg, L"help", on_help);
  ads_action_tile(dlg, L"accept", on_accept);
  // Starts as DLGCANCEL, so any end other than on_accept's DLGOK reports 1.
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  return status == DLGOK ? 0 : 1;
}

// The command-line route: 0 set, 1 cancelled.
int ask() {
  LinesBetweenSettings& s = g_settings;
  // The prompt is built with the current left distance, and any result other than RTNORM counts as
  // cancelled.
  if (zv_getreal_checked(tek_text_real(kMsg, 8, s.left).c_str(), &s.left, nullptr, ZV_RULE_NOT_NEGATIVE, 1) != RTNORM)
    return 1;
  // The right distance starts equal to the left one, so its prompt is built with the left value.
  s.right = s.left;
  if (zv_getreal_checked(tek_text_real(kMsg, 9, s.right).c_str(), &s.right, nullptr, ZV_RULE_NOT_NEGATIVE, 1) !=
      RTNORM)
    return 1;
  const std::wstring keywords = tek_text(kMsg, 12);
  // The centre line is asked first, then the opening of the boundaries. Each flag becomes 1 only
  // for a keyword answer sharing its initial with the keyword list; Enter (RTNONE) sets it to 0.
  for (auto [prompt, flag] : {std::pair{10, &s.centre}, std::pair{13, &s.open}}) {
    acedInitGet(0, keywords.c_str());
    wchar_t answer[TEK_TEXT_LEN] = L"";
    const int rc = acedGetKword(tek_text(kMsg, prompt).c_str(), answer, TEK_TEXT_LEN);
    // A cancel here returns 1 even if the centre-line flag was already changed.
    if (rc != RTNORM && rc != RTNONE) return 1;
    *flag = rc == RTNORM && tek_same_initial(answer, keywords.c_str());
  }
  return 0;
}

// Only the distances and the two flags are written; the layers and the dialog position are not.
void write_settings() {
  LinesBetweenSettings& s = g_settings;
  const wchar_t* user = tek_cfg_user_ini();
  zv_set_ini(user, L"Lijnen", L"TussenMaatLinks", ZV_T_REAL, &s.left);
  zv_set_ini(user, L"Lijnen", L"TussenMaatRechts", ZV_T_REAL, &s.right);
  zv_set_ini(user, L"Lijnen", L"TussenWisLijnen", ZV_T_SHORT, &s.open);
  zv_set_ini(user, L"Lijnen", L"TussenTekenHartlijn", ZV_T_SHORT, &s.centre);
}

// The two end points of a line (world).
void line_ends(const ads_name e, Point3& a, Point3& b) {
  // If the entity cannot be read, a and b keep the values they came in with, which the caller sets
  // to zero.
  resbuf* list = acdbEntGet(e);
  for (resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == 10) a = pt(rb);
    else if (rb->restype == 11) b = pt(rb);
  }
  if (list) acutRelRb(list);
}

// One pass of breaks over the boundary set at the two points.
void break_pass(ads_name set, Point3 a, Point3 b, bool fromFirst) {
  for (int32_t i = 0;; ++i) {
    int32_t n = 0;
    // The length is read again on every pass, because pieces that BREAK creates are added to the
    // set inside the loop and are visited in turn.
    acedSSLength(set, &n);
    if (i >= n) break;
    ads_name m;
    if (acedSSName(set, i, m) != RTNORM) continue;
    EntityName member;
    zv_ename_from_ads(member, m);
    // Only members that pass through one of the two points are broken.
    if (!tek_point_on_entity(member, a) && !tek_point_on_entity(member, b)) continue;
    EntityName marker;
    // The newest entity before BREAK marks where the search for the pieces BREAK makes will start.
    tek_last_entity(marker);
    Point3 p = a, q = b;
    tek_break_points_order(member, p, q);
    // The tests above read the entity's world data; BREAK reads its points
    // in the UCS like any typed point.
    zv_trans_point(p, 1, 0);
    zv_trans_point(q, 1, 0);
    // Both forms select the member at p. With fromFirst, the first point is given again after
    // "_F", then q.
    if (fromFirst)
      acedCommandS(RTSTR, L"_.BREAK", RTLB, RTENAME, m, RT3DPOINT, p.ads(), RTLE, RTSTR, L"_F", RT3DPOINT, p.ads(),
                   RT3DPOINT, q.ads(), 0);
    else
      acedCommandS(RTSTR, L"_.BREAK", RTLB, RTENAME, m, RT3DPOINT, p.ads(), RTLE, RT3DPOINT, q.ads(), 0);
    EntityName made;
    int32_t count = 0;
    if (zv_ss_since(marker, &made, &count) == 0) {
      ads_name ms;
      zv_ename_to_ads(made, ms);
      for (int32_t k = 0; k < count; ++k) {
        ads_name e;
        // The new pieces join the boundary set, so later members of this pass, the second pass and
        // join_set all see them.
        if (acedSSName(ms, k, e) == RTNORM) acedSSAdd(e, set, set);
      }
      acedSSFree(ms);
    }
  }
}

// A new set of the members that are polylines on the layer; false when a
// member cannot be read (the command then ends), or when some member is
// not a polyline (*none then true: nothing is joined).
bool join_set(const ads_name set, const wchar_t* layer, ads_name out, int32_t* count, bool* none) {
  int32_t n = 0;
  acedSSLength(set, &n);
  *count = 0;
  *none = false;
  // Names are kept as pairs of integers because an ads_name is an array and cannot be stored in a
  // vector directly.
  std::vector<std::pair<int64_t, int64_t>> keep;
  for (int32_t i = 0; i < n; ++i) {
    ads_name m;
    if (acedSSName(set, i, m) != RTNORM) continue;
    resbuf* list = acdbEntGet(m);
    // Returns before out is filled, so the caller must not use or free out.
    if (!list) return false;
    const wchar_t* type = L"";
    const wchar_t* on = L"";
    for (resbuf* rb = list; rb; rb = rb->rbnext) {
      if (rb->restype == 0) type = rb->resval.rstring;
      else if (rb->restype == 8) on = rb->resval.rstring;
    }
    const bool pline = wcscmp(type, L"POLYLINE") == 0 || wcscmp(type, L"LWPOLYLINE") == 0;
    const bool mine = wcscmp(on, layer) == 0;
    acutRelRb(list);
    // The first member that is not a polyline ends the scan with out untouched. The caller frees
    // out only when none is false and members is above zero.
    if (!pline) {
      *none = true;
      return true;
    }
    if (mine) keep.push_back({m[0], m[1]});
  }
  out[0] = out[1] = 0;
  for (const auto& [w0, w1] : keep) {
    ads_name e = {w0, w1};
    // The first kept name creates the set and later names are added to it. With nothing kept, out
    // stays zeroed and count stays 0.
    if (*count == 0) acedSSAdd(e, nullptr, out);
    else acedSSAdd(e, out, out);
    ++*count;
  }
  return true;
}

// The position of a point along a polyline of n vertices (bulges as third
// values), from its first vertex; the total length in *total.
double along(const Point3* v, int32_t n, int32_t closed, int32_t segment, const Point3& p, double* total) {
  // For a bulged segment, theta is the full arc's included angle and r comes from the full chord.
  // The partial length follows from the chord to the point. With bulge 1 and full chord 2: theta =
  // π and r = 1, so the full length is 2·asin(1) = π, and a point with chord √2 lies π/2 along.
  auto length = [&](int32_t i, const Point3& to, bool part) {
    const Point3& a = v[i];
    const Point3& b = part ? to : v[(i + 1) % n];
    const double chord = std::hypot(b.x - a.x, b.y - a.y);
    if (std::fabs(a.z) <= 1e-6) return chord;
    const double theta = 4 * std::atan(std::fabs(a.z));
    const double r = std::hypot(v[(i + 1) % n].x - a.x, v[(i + 1) % n].y - a.y) / (2 * std::sin(theta / 2));
    // Capped at 1 so that rounding cannot push asin outside its domain.
    const double ratio = std::fmin(1.0, chord / (2 * r));
    return 2 * std::asin(ratio) * r;
  };
  double at = 0, sum = 0;
  // A closed polyline has n segments, the last one wrapping to v[0] through the modulo; an open
  // one has n - 1.
  const int32_t segments = closed ? n : n - 1;
  for (int32_t i = 0; i < segments; ++i) {
    // The position is the length of all earlier segments plus the part of this segment up to p. If
    // segment is not a valid index, 0 is returned.
    if (i == segment) at = sum + length(i, p, true);
    sum += length(i, p, false);
  }
  *total = sum;
  return at;
}

}  // namespace

// Gives 1 only when p lies on the entity away from its ends, with distances compared within 1e-6
// and end points within 0.05. Any other type, or an unreadable entity, gives 0.
int32_t tek_point_on_entity(const EntityName& ent, const Point3& p) {
  ads_name e;
  zv_ename_to_ads(ent, e);
  resbuf* list = acdbEntGet(e);
  if (!list) return 0;
  const wchar_t* type = L"";
  Point3 a{0, 0, 0}, b{0, 0, 0};
  double r = 0, a1 = 0, a2 = 0;
  for (resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == 0) type = rb->resval.rstring;
    else if (rb->restype == 10) a = pt(rb);
    else if (rb->restype == 11) b = pt(rb);
    else if (rb->restype == 40) r = rb->resval.rreal;
    else if (rb->restype == 50) a1 = rb->resval.rreal;
    else if (rb->restype == 51) a2 = rb->resval.rreal;
  }
  int32_t on = 0;
  if (wcscmp(type, L"LINE") == 0) {
    const double d1 = zv_distance(p, a), d2 = zv_distance(p, b);
    // For a line from (0,0) to (10,0), p = (4,0) gives 4 + 6 - 10 = 0, so p is on the line. p =
    // (0,0) gives d1 = 0, so an end point counts as off.
    on = std::fabs(d1 + d2 - zv_distance(a, b)) < 1e-6 && d1 > 1e-6 && d2 > 1e-6;
  } else if (wcscmp(type, L"CIRCLE") == 0) {
    // Only the planar distance to the centre is compared with the radius; a circle has no ends to
    // exclude.
    on = std::fabs(std::hypot(p.x - a.x, p.y - a.y) - r) < 1e-6;
  } else if (wcscmp(type, L"ARC") == 0) {
    const Point3 s{a.x + r * std::cos(a1), a.y + r * std::sin(a1), a.z};
    const Point3 f{a.x + r * std::cos(a2), a.y + r * std::sin(a2), a.z};
    if (std::fabs(std::hypot(p.x - a.x, p.y - a.y) - r) < 1e-6 && !zv_points_equal(p, s, 0.05) &&
        !zv_points_equal(p, f, 0.05)) {
      // The sweep runs counter-clockwise from the start angle. With a1 = 350° and a2 = 10°, the
      // sweep -340° becomes 20°, and a point at 5° gives rel = -345°, which becomes 15°, so it is
      // on the arc.
      double sweep = a2 - a1, rel = std::atan2(p.y - a.y, p.x - a.x) - a1;
      if (sweep < 0) sweep += 2 * M_PI;
      while (rel < 0) rel += 2 * M_PI;
      on = rel <= sweep;
    }
  } else if (wcscmp(type, L"POLYLINE") == 0 || wcscmp(type, L"LWPOLYLINE") == 0) {
    Point3* v = nullptr;
    // n goes in as ZV_VERTEX_BULGE, asking for bulges as the third values, and comes back as the
    // vertex count.
    int32_t n = ZV_VERTEX_BULGE;
    int32_t index = -1;
    if (zv_pline_vertices(ent, &v, &n) == 0 && n >= 2) {
      Point3 first = v[0], last = v[n - 1];
      // The copies of the end vertices take p's height, so a bulge in their third value does not
      // upset the end-point comparison.
      first.z = last.z = p.z;
      on = zv_points_segment_at(v, n, p, &index, zv_pline_flags(ent) & 1) == 0 && !zv_points_equal(p, first, 0.05) &&
           !zv_points_equal(p, last, 0.05);
    }
    free(v);
  }
  acutRelRb(list);
  return on;
}

void tek_break_points_order(const EntityName& ent, Point3& a, Point3& b) {
  ads_name e;
  zv_ename_to_ads(ent, e);
  resbuf* list = acdbEntGet(e);
  if (!list) return;
  const wchar_t* type = L"";
  Point3 c{0, 0, 0};
  for (resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == 0) type = rb->resval.rstring;
    else if (rb->restype == 10) c = pt(rb);
  }
  // BREAK removes a circle counter-clockwise from the first point to the
  // second, and a closed polyline in vertex order from the first to the
  // second: the points go in the order that removes the shorter way round,
  // which is the piece between the new lines.
  if (wcscmp(type, L"CIRCLE") == 0) {
    // With the centre at the origin, a at 0° and b at 270°, the sweep is -90°, which becomes 270°.
    // That is above π, so a and b swap and BREAK removes the 90° piece.
    double sweep = std::atan2(b.y - c.y, b.x - c.x) - std::atan2(a.y - c.y, a.x - c.x);
    while (sweep < 0) sweep += 2 * M_PI;
    if (sweep > M_PI) std::swap(a, b);
  } else if ((wcscmp(type, L"POLYLINE") == 0 || wcscmp(type, L"LWPOLYLINE") == 0) && (zv_pline_flags(ent) & 1)) {
    Point3* v = nullptr;
    int32_t n = ZV_VERTEX_BULGE;
    int32_t sa = -1, sb = -1;
    if (zv_pline_vertices(ent, &v, &n) == 0 && n >= 2 && zv_points_segment_at(v, n, a, &sa, 1) == 0 &&
        zv_points_segment_at(v, n, b, &sb, 1) == 0) {
      double total = 0;
      const double ta = along(v, n, 1, sa, a, &total), tb = along(v, n, 1, sb, b, &total);
      double forward = tb - ta;
      // When b comes before a in vertex order, the forward distance wraps around the closed
      // polyline's total length.
      if (forward < 0) forward += total;
      if (forward > total / 2) std::swap(a, b);
    }
    free(v);
  }
  acutRelRb(list);
}

int tek_cmd_qvatussen() {
  TekCommandScope scope;
  LinesBetweenSettings& s = g_settings;
  const wchar_t* user = tek_cfg_user_ini();
  // The settings are read again at every run, so values the dialog changed in a cancelled run do
  // not carry over.
  zv_get_ini(user, L"Lijnen", L"TussenMaatLinks", ZV_T_REAL, &s.left);
  zv_get_ini(user, L"Lijnen", L"TussenMaatRechts", ZV_T_REAL, &s.right);
  s.open = tek_cfg_get_flag(user, L"Lijnen", L"TussenWisLijnen", 1);
  s.centre = tek_cfg_get_flag(user, L"Lijnen", L"TussenTekenHartlijn", 0);
  if (!s.lineLayer[0]) {
    tek_layer_for_command(s.lineLayer, L"TussenLijn");
    tek_layer_for_command(s.centreLayer, L"TussenHartLijn");
  }
  const int rc = tek_cfg_use_dialog(L"Tussen") ? lines_between_dialog() : ask();
  Point3 p1{0, 0, 0}, p2{0, 0, 0};
  // Ends without writing the settings when the questions are cancelled or either point is not
  // given.
  if (rc != 0 || zv_getpoint(nullptr, tek_text(kMsg, 6).c_str(), &p1, 0, nullptr, nullptr) != RTNORM ||
      zv_getpoint(&p1, tek_text(kMsg, 7).c_str(), &p2, 0, nullptr, nullptr) != RTNORM) {
    acedRetVoid();
    return 0;
  }
  // Object snaps stay off for the made entities and the commands, and every later return restores
  // them.
  zv_osmode_save_off();
  ads_name centre = {0, 0}, left, right;
  if (s.centre) {
    zv_entmake_line_2p(p1, p2, s.centreLayer, nullptr, ZV_SPACE_CURRENT_UCS);
    acdbEntLast(centre);
  }
  const double d = zv_distance(p1, p2) / 3, a = zv_angle(p1, p2);
  Point3 l0, l1, r0, r1;
  zv_polar_offset(p1, a, d, s.left, l0);
  zv_polar(l0, a, d, l1);
  zv_polar_offset(p1, a, d, -s.right, r0);
  zv_polar(r0, a, d, r1);
  zv_entmake_line_2p(l0, l1, s.lineLayer, nullptr, ZV_SPACE_CURRENT_UCS);
  acdbEntLast(left);
  zv_entmake_line_2p(r0, r1, s.lineLayer, nullptr, ZV_SPACE_CURRENT_UCS);
  acdbEntLast(right);

  zv_print_message(kMsg, 11, ZV_T_NONE, nullptr);
  EntityName bounds;
  int32_t count = 0;
  // When nothing is selected, the command ends: the new lines stay unextended and the settings are
  // not written.
  if (zv_ssget(nullptr, nullptr, nullptr, nullptr, &bounds, &count) != 0) {
    zv_osmode_restore();
    acedRetVoid();
    return 0;
  }
  ads_name set;
  zv_ename_to_ads(bounds, set);
  resbuf* extend = acutBuildList(RTSTR, L"_.EXTEND", RTPICKS, set, RTSTR, L"", 0);
  resbuf* tail = extend;
  while (tail->rbnext) tail = tail->rbnext;
  // Appends one (entity point) pick and keeps tail at the list's end. Picking both ends of a line
  // has EXTEND lengthen it both ways.
  auto pick = [&](const ads_name e, const Point3& p) {
    tail->rbnext = acutBuildList(RTLB, RTENAME, e, RT3DPOINT, p.ads(), RTLE, 0);
    while (tail->rbnext) tail = tail->rbnext;
  };
  pick(left, l0);
  pick(left, l1);
  pick(right, r0);
  pick(right, r1);
  if (s.centre) {
    pick(centre, p1);
    pick(centre, p2);
  }
  // The empty string ends EXTEND's picks.
  tail->rbnext = acutBuildList(RTSTR, L"", 0);
  acedCmdS(extend);
  acutRelRb(extend);

  // The ends are read after EXTEND, so the break points lie where the lines now meet the
  // boundaries.
  Point3 sl{0, 0, 0}, el{0, 0, 0}, sr{0, 0, 0}, er{0, 0, 0};
  line_ends(left, sl, el);
  line_ends(right, sr, er);
  bool write = true;
  if (s.open && count > 0) {
    // The first pass breaks at the two start points and the second at the two end points.
    break_pass(set, sl, sr, false);
    break_pass(set, el, er, true);
    ads_name joinSet;
    int32_t members = 0;
    bool none = false;
    // An unreadable member skips joining and also leaves the settings unwritten.
    if (!join_set(set, s.lineLayer, joinSet, &members, &none)) {
      write = false;
    } else if (!none && members > 0) {
      // Each new line is turned into a polyline ("_Y") and joined with the selected polylines on
      // the line layer, and then PEDIT is exited.
      for (const int64_t* line : {&left[0], &right[0]}) {
        ads_name l = {line[0], line[1]};
        acedCommandS(RTSTR, L"_.PEDIT", RTENAME, l, RTSTR, L"_Y", RTSTR, L"_JOIN", RTPICKS, joinSet, RTSTR, L"",
                     RTSTR, L"_X", 0);
      }
      acedSSFree(joinSet);
    }
  }
  acedSSFree(set);
  if (write) write_settings();
  zv_osmode_restore();
  acedRetVoid();
  return 0;
}

// Resets every field, including the layers and the dialog position, so the next run fetches the
// layers again.
void tek_lines_between_forget() { g_settings = LinesBetweenSettings{}; }
