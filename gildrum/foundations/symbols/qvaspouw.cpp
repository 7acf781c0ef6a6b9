// qvaspouw: a cavity wall in section along a reference line (two points, a
// point series or a polyline): two leaves, the insulation and the air
// cavity as parallel offset lines, the leaves hatched, the insulation
// hatched or marked with the insulation zigzag, and end lines across a
// straight wall. The dialog qva_spouw sets the thicknesses, the patterns,
// the order of insulation and air cavity and on which face the reference
// line lies; the choices stay for the module's run.
#include <algorithm>
#include <cmath>
#include <cwctype>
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
#include "core/tek_layers.h"
#include "core/tek_line_geometry.h"
#include "core/tek_pickers.h"
#include "foundations/symbols/tek_symbols.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_pline.h"
#include "zv_progress.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

const wchar_t kDialog[] = L"qva_spouw";
// The pattern tiles are read with one less than this length.
enum { kPatternLen = 32 };

// The wall's choices for the module's run.
struct CavityWallSettings {
  wchar_t pattern[3][kPatternLen] = {L"ANSI32", L"ANSI32", L"ISOLATIE"};  // leaf 1, leaf 2, insulation
  double thickness[4] = {100.0, 100.0, 60.0, 40.0};  // leaf 1, leaf 2, insulation, air cavity
  int32_t cavityPos = 0;  // 0 insulation against leaf 1, 1 air cavity against leaf 1
  int32_t insertPos = 1;  // 1 the line is leaf 1's outer face, wall to its right; else leaf 2's
  // The dialog's place is handed to ads_new_positioned_dialog and stored back by
  // ads_done_positioned_dialog on accept.
  int x = -1, y = -1;
};
CavityWallSettings g_wall;
// The ini is read only on the first run, so later dialog choices are not overwritten by it.
bool g_read = false;

// The middle layers in wall order: thicknesses of the first and second.
double first_middle(const CavityWallSettings& s) { return s.thickness[s.cavityPos == 1 ? 3 : 2]; }
// With cavityPos 1 the air cavity (index 3) comes first. For example, the defaults with cavityPos
// 0 give 60 for the first middle layer and 40 for the second.
double second_middle(const CavityWallSettings& s) { return s.thickness[s.cavityPos == 1 ? 2 : 3]; }
// The sum sets the picture's scale and the left offset when the line is leaf 2's face.
double total(const CavityWallSettings& s) {
  return s.thickness[0] + s.thickness[1] + s.thickness[2] + s.thickness[3];
}

void picture(ads_hdlg dlg) {
  const CavityWallSettings& s = g_wall;
  const double t = total(s);
  wchar_t text[ZV_MB_MSG_LEN];
  zv_get_message(text, TEK_LINES_MSG, 69, ZV_T_REAL, &t);
  ads_set_tile(dlg, L"tot_dikte", text);
  short w = 0, h = 0;
  ads_dimensions_tile(dlg, L"spouw_image", &w, &h);
  ads_start_image(dlg, L"spouw_image");
  ads_fill_image(0, 0, w, h, -15);
  // The scale is pixels per unit over the width less two 10-pixel margins; w 220 and total 300
  // give 0.667, so a 100 leaf is 66 pixels.
  const double k = (w - 20) / t;
  const short x0 = 10, x1 = short(x0 + std::trunc(k * s.thickness[0])),
              x2 = short(x1 + std::trunc(k * first_middle(s))), x3 = short(x2 + std::trunc(k * second_middle(s))),
              x4 = short(x3 + std::trunc(k * s.thickness[1]));
  const short top = 10, bottom = short(h - 10);
  // Each leaf's faces are two pixels wide, while the line between the middle layers is one pixel.
  for (short x : {x0, short(x0 + 1), x1, short(x1 - 1), x2, x3, short(x3 + 1), x4, short(x4 - 1)})
    ads_vector_image(x, top, x, bottom, 0);
  // The zigzag down the insulation, each step as high as it is wide.
  const short i0 = s.cavityPos == 1 ? x2 : x1, i1 = s.cavityPos == 1 ? x3 : x2;
  // With step below 1, y would never advance, so the zigzag is skipped; otherwise each stroke goes
  // down one step and switches side, and the last stroke is clipped at the bottom.
  const short step = short(i1 - i0);
  if (step >= 1) {
    short y = top;
    bool left = true;
    while (y < bottom) {
      const short next = short(std::min<int>(y + step, bottom));
      ads_vector_image(left ? i0 : i1, y, left ? i1 : i0, next, 1);
      y = next;
      left = !left;
    }
  }
  const std::wstring slide = std::wstring(tek_app_file_path(L"SLB")) + L"(BULLSEYE)";
  // The bullseye marks the reference face: bottom left for leaf 1's outer face, bottom right
  // otherwise.
  const short mx = s.insertPos == 1 ? x0 : x4;
  ads_slide_image(short(mx - 6), short(bottom - 6), 13, 13, slide.c_str());
  ads_end_image();
}

// Reads and checks the tiles; 0 when all thicknesses are positive (then
// stored with the patterns and the position).
int check(ads_hdlg dlg) {
  CavityWallSettings& s = g_wall;
  // Values go into v first, so a bad tile leaves every stored thickness unchanged and stops at the
  // first bad one.
  double v[4];
  for (int k = 0; k < 4; ++k) {
    wchar_t key[16];
    swprintf(key, 16, L"%d_dikte", k);
    if (zv_tile_get_checked(dlg, key, ZV_T_REAL, ZV_RULE_POSITIVE, &v[k]) != 0) {
      zv_ads_message(ZV_MB_OK, TEK_LINES_MSG, 1, ZV_T_NONE, nullptr, 70, ZV_T_NONE, nullptr, 71, ZV_T_NONE,
                     nullptr, 0);
      ads_mode_tile(dlg, key, MODE_SETFOCUS);
      return 1;
    }
  }
  for (int k = 0; k < 4; ++k) s.thickness[k] = v[k];
  for (int k = 0; k < 3; ++k) {
    wchar_t key[16];
    swprintf(key, 16, L"%d_arcering", k);
    ads_get_tile(dlg, key, s.pattern[k], kPatternLen - 1);
  }
  zv_tile_get_int(dlg, L"pos", &s.cavityPos);
  return 0;
}

void on_thickness(ads_callback_packet* cb) {
  // A failing check has already shown its message and focused the tile, so the picture is left as
  // it was.
  if (check(cb->dialog) == 0) picture(cb->dialog);
}
void on_pos(ads_callback_packet* cb) {
  zv_tile_get_int(cb->dialog, L"pos", &g_wall.cavityPos);
  picture(cb->dialog);
}
void on_pick_pattern(ads_callback_packet* cb) {
  wchar_t key[31] = L"";
  ads_get_attr_string(cb->tile, L"key", key, 31);
  // The pick tiles' keys begin with the layer index, as in 1_pick_arcering, and _wtoi reads it.
  const int n = _wtoi(key);
  if (n < 0 || n > 2) return;
  wchar_t pattern[TEK_PATTERN_NAME_LEN];
  // The picker works in a TEK_PATTERN_NAME_LEN buffer, and its result is cut back to kPatternLen
  // when copied back.
  tek_copy_cut(pattern, TEK_PATTERN_NAME_LEN, g_wall.pattern[n]);
  if (tek_hatch_pattern_pick_dialog(pattern) == 0) {
    tek_copy_cut(g_wall.pattern[n], kPatternLen, pattern);
    wchar_t tile[16];
    swprintf(tile, 16, L"%d_arcering", n);
    ads_set_tile(cb->dialog, tile, g_wall.pattern[n]);
  }
}
void on_image(ads_callback_packet* cb) {
  short w = 0, h = 0;
  ads_dimensions_tile(cb->dialog, L"spouw_image", &w, &h);
  int pos = g_wall.insertPos;
  // Only the bottom-left or bottom-right third changes the face; other clicks keep it, and the
  // picture is redrawn only on a change.
  if (cb->x <= w / 3 && cb->y > 2 * h / 3) pos = 1;
  else if (cb->x >= 2 * w / 3 && cb->y >= 2 * h / 3) pos = 0;
  if (pos != g_wall.insertPos) {
    g_wall.insertPos = pos;
    picture(cb->dialog);
  }
}
void on_accept(ads_callback_packet* cb) {
  // Accept closes the dialog only when every thickness checks.
  if (check(cb->dialog) == 0) ads_done_positioned_dialog(cb->dialog, DLGOK, &g_wall.x, &g_wall.y);
}
void on_help(ads_callback_packet*) { tek_dialog_help(); }

// Offsets the points to the side (ZV_LEFT / ZV_RIGHT) by d; false when the
// offset failed.
bool offset(const std::vector<Point3>& in, double d, int side, std::vector<Point3>* out) {
  int32_t n = static_cast<int32_t>(in.size());
  // zv_pline_offset takes the buffer's address and the count by pointer, and the result is read
  // back from pts and n.
  Point3* pts = static_cast<Point3*>(malloc(sizeof(Point3) * in.size()));
  for (size_t i = 0; i < in.size(); ++i) pts[i] = in[i];
  const bool ok = zv_pline_offset(nullptr, d, side, &pts, &n, ZV_OFFSET_POINTS | ZV_OFFSET_RETURN) == 0 && pts;
  if (ok) out->assign(pts, pts + n);
  free(pts);
  return ok;
}

// The reference line as the user gives it (UCS); empty when refused.
std::vector<Point3> reference_line() {
  std::vector<Point3> line;
  const std::wstring keywords = tek_symbol_text(TEK_LINES_MSG, 72), p73 = tek_symbol_text(TEK_LINES_MSG, 73),
                     p74 = tek_symbol_text(TEK_LINES_MSG, 74), p75 = tek_symbol_text(TEK_LINES_MSG, 75);
  // The screen menu is switched only for this prompt and reset right after it, whatever the answer
  // was.
  acedMenuCmd(L"S=ARVM.QVASPOUWTEK");
  wchar_t kw[ZV_KEYWORD_LEN] = L"";
  Point3 a;
  const int rc = zv_getpoint(nullptr, p73.c_str(), &a, 0, keywords.c_str(), kw);
  acedMenuCmd(L"S=");
  if (rc == RTNORM) {
    Point3 b;
    if (zv_getpoint(&a, p74.c_str(), &b, 0, nullptr, nullptr) == RTNORM) line = {a, b};
  } else if (rc == RTKWORD && towupper(kw[0]) == towupper(keywords[0])) {
    Point3* pts = nullptr;
    int32_t n = 0;
    // Only a series ended with Done is taken; the buffer is freed in all cases.
    if (zv_getpoints(&pts, &n, 0, nullptr, nullptr) == ZvPointsEnd::Done && pts) line.assign(pts, pts + n);
    free(pts);
  } else if (rc == RTKWORD) {
    EntityName e;
    Point3* pts = nullptr;
    int32_t n = ZV_VERTEX_Z;
    // A polyline needs at least two vertices to count.
    if (zv_entsel(p75.c_str(), &e, nullptr, nullptr) == 0 && zv_pline_vertices(e, &pts, &n) == 0 && pts && n >= 2) {
      line.assign(pts, pts + n);
      // Only the closed flag closes the wall: linetype generation (128)
      // and 3D polylines (8) are open lines.
      if (zv_pline_flags(e) & 1) line.push_back(line.front());
      // The vertices are transformed in place, so this line is in UCS like the picked points.
      zv_trans_points(line.data(), line.data(), static_cast<int32_t>(line.size()), 1, 0);
    }
    free(pts);
  }
  return line;
}

}  // namespace

int tek_cavity_wall_dialog() {
  CavityWallSettings& s = g_wall;
  ads_hdlg dlg = nullptr;
  // A dialog that cannot open ends the dialog with tek_dialog_failed's result.
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, s.x, s.y, &dlg) != RTNORM || !dlg)
    return tek_dialog_failed(kDialog);
  TekDclScope dclScope(dlg);
  zv_dcl_label(dlg, 3, 64, tek_host_release_name);
  for (int k = 0; k < 4; ++k) {
    wchar_t key[24];
    swprintf(key, 24, L"%d_dikte", k);
    zv_tile_set_real(dlg, key, L"%.1lf", s.thickness[k]);
    // Every thickness edit rechecks all the tiles and redraws the picture.
    ads_action_tile(dlg, key, on_thickness);
  }
  for (int k = 0; k < 3; ++k) {
    wchar_t key[24];
    swprintf(key, 24, L"%d_arcering", k);
    ads_set_tile(dlg, key, s.pattern[k]);
    swprintf(key, 24, L"%d_pick_arcering", k);
    ads_action_tile(dlg, key, on_pick_pattern);
  }
  zv_tile_set_int(dlg, L"pos", L"%d", s.cavityPos);
  picture(dlg);
  ads_action_tile(dlg, L"pos", on_pos);
  ads_action_tile(dlg, L"spouw_image", on_image);
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  dclScope.end();
  // The result is 0 only for OK.
  return status == DLGOK ? 0 : 1;
}

void tek_cavity_hatch(const std::vector<Point3>& a, const std::vector<Point3>& b, const wchar_t* layer,
                      const wchar_t* pattern, double angle) {
  std::vector<Point3> ring = a;
  // The second line is appended in reverse, so a0 a1 with b0 b1 gives the ring a0 a1 b1 b0, which
  // the closed flag shuts.
  ring.insert(ring.end(), b.rbegin(), b.rend());
  for (Point3& p : ring) p.z = 0;
  // Without a boundary no hatch is made.
  if (zv_entmake_pline(ring.data(), static_cast<int32_t>(ring.size()), nullptr, nullptr, 1, ZV_SPACE_CURRENT_UCS) != 0)
    return;
  EntityName boundary;
  zv_entlast(&boundary);
  // The boundary is made before the layer switch; only the hatch goes on the given layer.
  zv_layer_set_current(layer, 0, nullptr, 0);
  double factor = 5.0;
  zv_get_ini(tek_cfg_general_ini(), L"Lijnen", L"SpouwHatchFactor", ZV_T_REAL, &factor);
  // The hatch scale is the ini factor (5 by default) times the symbol scale; the empty string ends
  // the object selection.
  acedCommandS(RTSTR, L"_.HATCH", RTSTR, pattern, RTREAL, factor * tek_symbol_scale(), RTREAL, angle, RTENAME,
               boundary.w, RTSTR, L"", RTNONE);
  // The temporary boundary is deleted, so only the hatch remains.
  acdbEntDel(boundary.w);
}

int tek_cmd_qvaspouw() {
  TekCommandScope frame;
  CavityWallSettings& s = g_wall;
  const wchar_t* ini = tek_cfg_general_ini();
  if (!g_read) {
    const wchar_t* const sizes[4] = {L"SpouwBlad1", L"SpouwBlad2", L"SpouwIsolatieDikte", L"SpouwLuchtspouwDikte"};
    for (int k = 0; k < 4; ++k) zv_get_ini(ini, L"Lijnen", sizes[k], ZV_T_REAL, &s.thickness[k]);
    const wchar_t* const patterns[3] = {L"SpouwBlad1Arcering", L"SpouwBlad2Arcering", L"SpouwIsolatieArcering"};
    for (int k = 0; k < 3; ++k) zv_get_ini(ini, L"Lijnen", patterns[k], ZV_T_STRING, s.pattern[k]);
    zv_get_ini(ini, L"Lijnen", L"SpouwLuchtspouwPos", ZV_T_LONG, &s.cavityPos);
    zv_get_ini(ini, L"Lijnen", L"SpouwInvoegPos", ZV_T_LONG, &s.insertPos);
    g_read = true;
  }
  if (tek_cavity_wall_dialog() != 0) {
    acedRetVoid();
    return 0;
  }
  const std::vector<Point3> ref = reference_line();
  // Fewer than two points means the input was refused.
  if (ref.size() < 2) {
    acedRetVoid();
    return 0;
  }
  // Only a two-point line counts as straight; a closed polyline always has at least three points.
  const bool straight = ref.size() <= 2;
  zv_osmode_save_off();
  std::vector<Point3> l[5];
  bool ok = true;
  // l[0] is leaf 1's outer face: the line itself, or the line offset left by the total so that the
  // line becomes l[4]. With the defaults, the lines lie 100, 60, 40 and 100 apart, 300 in all.
  if (s.insertPos == 1) l[0] = ref;
  else ok = offset(ref, total(s), ZV_LEFT, &l[0]);
  const double widths[4] = {s.thickness[0], first_middle(s), second_middle(s), s.thickness[1]};
  // The loop stops at the first failed offset.
  for (int k = 1; k < 5 && ok; ++k) ok = offset(l[k - 1], widths[k - 1], ZV_RIGHT, &l[k]);
  if (!ok) {
    zv_osmode_restore();
    acedRetVoid();
    return 0;
  }
  // The angle is folded below 90°, so 100° gives 10°; when the points give no angle, 0 is used. It
  // is then converted to AUNITS for HATCH.
  double angle = zv_angle(ref[0], ref[1]);
  if (angle == ZV_NO_ANGLE) angle = 0;
  while (angle >= M_PI / 2) angle -= M_PI / 2;
  zv_angle_to_aunits(angle);
  wchar_t layer[TEK_LAYER_LEN];
  tek_layer_for_command(layer, L"SpouwArcering");
  // The pattern name ISOLATIE, in any case, draws the zigzag instead of a hatch.
  const bool zigzag = _wcsicmp(s.pattern[2], L"ISOLATIE") == 0;
  const int ins = s.cavityPos == 1 ? 2 : 1;  // the insulation lies between l[ins] and l[ins + 1]
  tek_cavity_hatch(l[0], l[1], layer, s.pattern[0], angle);
  tek_cavity_hatch(l[3], l[4], layer, s.pattern[1], angle);
  if (!zigzag) tek_cavity_hatch(l[ins], l[ins + 1], layer, s.pattern[2], angle);
  wchar_t leaf[TEK_LAYER_LEN], cavity[TEK_LAYER_LEN];
  tek_layer_for_command(leaf, L"SpouwBlad");
  tek_layer_for_command(cavity, L"SpouwLuchtspouw");
  for (int k = 0; k < 5; ++k) {
    std::vector<Point3> pts = l[k];
    for (Point3& p : pts) p.z = 0;
    // Only l[2], the line between the two middle layers, goes on the cavity layer.
    zv_entmake_pline(pts.data(), static_cast<int32_t>(pts.size()), k == 2 ? cavity : leaf, nullptr, 0,
                     ZV_SPACE_CURRENT_UCS);
  }
  if (zigzag) {
    tek_layer_for_command(layer, L"SpouwIsolatie");
    // The zigzag pairs points up to the shorter line's count, so both indexes stay in range.
    const size_t m = std::min(l[ins].size(), l[ins + 1].size());
    tek_insulation_zigzag_points(l[ins].data(), l[ins + 1].data(), static_cast<int32_t>(m), layer);
  }
  if (straight) {
    tek_layer_for_command(layer, L"SpouwAfbreeklijn");
    const double unit = tek_symbol_scale();
    const bool both = tek_cfg_get_flag(ini, L"Lijnen", L"SpouwDubbeleAfbreeklijn", 1) == 1;
    // Without the double flag, which defaults to 1, only the last end gets a line.
    for (int end = both ? 0 : 1; end < 2; ++end) {
      const Point3 a = end ? l[0].back() : l[0].front(), b = end ? l[4].back() : l[4].front();
      Point3 u, v;
      // Each end line reaches one symbol unit past both faces; a at (0,0) and b at (0,300) with
      // unit 1 give (0,-1) to (0,301).
      zv_polar(a, zv_angle(b, a), unit, u);
      zv_polar(b, zv_angle(a, b), unit, v);
      zv_entmake_line_2p(u, v, layer, nullptr, ZV_SPACE_CURRENT_UCS);
    }
  }
  zv_osmode_restore();
  acedRetVoid();
  return 0;
}
