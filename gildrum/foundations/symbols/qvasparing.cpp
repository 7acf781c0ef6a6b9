// qvasparing: recess symbols, a rectangle by two corners, by three points
// or by an insertion point with width, height and angle, drawn as a closed
// polyline (with its diagonals when asked) or as an insert of a symbol
// block scaled to the rectangle. The dialog qva_sparing chooses the form,
// the method and the values; with "multiple" the method asks again after
// each recess until a prompt is refused.
//
// The choices stay for the module's run; the insertion point's code is
// kept as soon as it is clicked, even when the dialog is then cancelled.
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "arx/acedads.h"
#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/adsdlg.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_layers.h"
#include "foundations/symbols/tek_symbols.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_path.h"
#include "zv_polygon.h"
#include "zv_progress.h"
#include "zv_savevars.h"
#include "zv_string.h"
#include "zv_values.h"

namespace {

const wchar_t kDialog[] = L"qva_sparing";
enum { kNameLen = 121 };
// Block drawings of an installation are DXF files here.
const wchar_t kBlockExt[] = L"DXF";

// The command's choices for the module's run.
struct RecessSettings {
  int form = 0;      // 0 polyline, 1 block
  int method = 0;    // 0 two corners, 1 three points, 2 insertion point
  int32_t cross = 1;  // diagonals of a polyline recess
  wchar_t block[kNameLen] = L"SPARING";  // block name, or a found file without extension
  double width = 1.0, height = 1.0;      // method 2
  int32_t multiple = 0;
  int code = 3;       // the rectangle's point the pick stands for (0..8)
  int x = -1, y = -1;  // dialog place
  double angle = 0;    // the last angle of method 2 in this command
};
RecessSettings g_recess;

// The marker's column (0 left, 1 middle, 2 right) and row (0 top, 1 middle,
// 2 bottom) of each code.
const int kCodeCell[9][2] = {{1, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}};

void box(int n2, int n3) {
  zv_ads_message(ZV_MB_OK, TEK_LINES_MSG, 1, ZV_T_NONE, nullptr, n2, ZV_T_NONE, nullptr, n3, ZV_T_NONE,
                 nullptr, 0);
}

void picture(ads_hdlg dlg) {
  short w = 0, h = 0;
  ads_dimensions_tile(dlg, L"invpt_image", &w, &h);
  ads_start_image(dlg, L"invpt_image");
  ads_fill_image(0, 0, w, h, -15);
  const short l = 7, t = 7, r = short(w - 7), b = short(h - 7);
  ads_vector_image(l, t, r, t, -18);
  ads_vector_image(r, t, r, b, -18);
  ads_vector_image(r, b, l, b, -18);
  ads_vector_image(l, b, l, t, -18);
  ads_vector_image(l, t, r, b, -18);
  ads_vector_image(l, b, r, t, -18);
  const int col = kCodeCell[g_recess.code][0], row = kCodeCell[g_recess.code][1];
  const short mx = short(col == 0 ? 7 : col == 1 ? w / 2 : w - 7);
  const short my = short(row == 0 ? 7 : row == 1 ? h / 2 : h - 7);
  const std::wstring slide = std::wstring(tek_app_file_path(L"SLB")) + L"(BULLSEYE)";
  ads_slide_image(short(mx - 6), short(my - 6), 13, 13, slide.c_str());
  ads_end_image();
}

void form_tiles(ads_hdlg dlg, bool poly) {
  ads_mode_tile(dlg, L"blok_geg", poly ? MODE_DISABLE : MODE_ENABLE);
  ads_mode_tile(dlg, L"tek_kruis", poly ? MODE_ENABLE : MODE_DISABLE);
}

// The sizes and the picture with their group: only the insertion point
// method uses them.
void method_tiles(ads_hdlg dlg, bool sizes) {
  for (const wchar_t* k : {L"koor_geg", L"breedte", L"hoogte", L"invpt_image"})
    ads_mode_tile(dlg, k, sizes ? MODE_ENABLE : MODE_DISABLE);
}

void on_form(ads_callback_packet* cb) {
  wchar_t key[31] = L"";
  ads_get_attr_string(cb->tile, L"key", key, 31);
  form_tiles(cb->dialog, wcscmp(key, L"type_poly") == 0);
}

void on_method(ads_callback_packet* cb) {
  wchar_t key[31] = L"";
  ads_get_attr_string(cb->tile, L"key", key, 31);
  method_tiles(cb->dialog, wcscmp(key, L"koordinaat") == 0);
}

void on_image(ads_callback_packet* cb) {
  short w = 0, h = 0;
  ads_dimensions_tile(cb->dialog, L"invpt_image", &w, &h);
  const int col = std::min(2, int(cb->x * 3 / (w > 0 ? w : 1)));
  const int row = std::min(2, int(cb->y * 3 / (h > 0 ? h : 1)));
  for (int c = 0; c < 9; ++c)
    if (kCodeCell[c][0] == col && kCodeCell[c][1] == row) g_recess.code = c;
  picture(cb->dialog);
}

// The name without its extension.
std::wstring without_extension(const wchar_t* name) {
  std::wstring n = name;
  const size_t dot = n.rfind(L'.'), sep = n.find_last_of(L"\\/");
  if (dot != std::wstring::npos && (sep == std::wstring::npos || dot > sep)) n.erase(dot);
  return n;
}

void on_pick_block(ads_callback_packet* cb) {
  wchar_t name[kNameLen] = L"", path[ZV_PATH_LEN] = L"";
  ads_get_tile(cb->dialog, L"blok_naam", name, kNameLen);
  const std::wstring bare = without_extension(name);
  if (zv_find_block_file(bare.c_str(), kBlockExt, path, 1) != 0) tek_copy_cut(path, ZV_PATH_LEN, bare.c_str());
  wchar_t title[ZV_MB_MSG_LEN];
  zv_get_message(title, TEK_LINES_MSG, 21, ZV_T_STRING, tek_host_release_name);
  resbuf rb{};
  if (acedGetFileD(title, path, kBlockExt, 8, &rb) == RTNORM && rb.restype == RTSTR) {
    ads_set_tile(cb->dialog, L"blok_naam", without_extension(rb.resval.rstring).c_str());
    free(rb.resval.rstring);
  }
}

void on_accept(ads_callback_packet* cb) {
  ads_hdlg dlg = cb->dialog;
  RecessSettings& s = g_recess;
  int32_t on = 0;
  zv_tile_get_int(dlg, L"type_poly", &on);
  if (on) {
    s.form = 0;
    zv_tile_get_int(dlg, L"tek_kruis", &s.cross);
  } else {
    wchar_t name[kNameLen] = L"";
    ads_get_tile(dlg, L"blok_naam", name, kNameLen);
    if (!name[0]) {
      zv_ads_message(ZV_MB_OK, TEK_LINES_MSG, 1, ZV_T_NONE, nullptr, 16, ZV_T_NONE, nullptr, 0, ZV_T_NONE,
                     nullptr, 0);
      ads_mode_tile(dlg, L"blok_naam", MODE_SETFOCUS);
      return;
    }
    std::wstring bare = without_extension(name);
    resbuf* known = acdbTblSearch(L"BLOCK", bare.c_str(), 0);
    if (known) {
      acutRelRb(known);
    } else {
      wchar_t path[ZV_PATH_LEN];
      if (zv_find_block_file(bare.c_str(), kBlockExt, path, 1) != 0) {
        box(17, 18);
        ads_mode_tile(dlg, L"blok_naam", MODE_SETFOCUS);
        return;
      }
      bare = without_extension(path);
    }
    s.form = 1;
    tek_copy_cut(s.block, kNameLen, bare.c_str());
  }
  int32_t two = 0, three = 0;
  zv_tile_get_int(dlg, L"2_punten", &two);
  zv_tile_get_int(dlg, L"3_punten", &three);
  if (two || three) {
    s.method = two ? 0 : 1;
  } else {
    double w = 0, h = 0;
    for (const wchar_t* k : {L"breedte", L"hoogte"}) {
      if (zv_tile_get_checked(dlg, k, ZV_T_REAL, ZV_RULE_POSITIVE, k[0] == L'b' ? &w : &h) != 0) {
        box(19, 20);
        ads_mode_tile(dlg, k, MODE_SETFOCUS);
        return;
      }
    }
    s.method = 2;
    s.width = w;
    s.height = h;
  }
  zv_tile_get_int(dlg, L"multiple", &s.multiple);
  ads_done_positioned_dialog(dlg, DLGOK, &s.x, &s.y);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

// The block's name for INSERT: a found file's path until the drawing
// defines the block, then the block itself (no redefinition question).
std::wstring insert_name() {
  std::wstring name = g_recess.block;
  const size_t sep = name.find_last_of(L"\\/:");
  if (sep == std::wstring::npos) return name;
  const std::wstring stem = name.substr(sep + 1);
  resbuf* known = acdbTblSearch(L"BLOCK", stem.c_str(), 0);
  if (!known) return name;
  acutRelRb(known);
  return stem;
}

// One recess: a block insert at p (UCS) with the scales and rotation, or
// the polyline through the four corners (UCS) with its diagonals.
void draw_recess(const Point3& p, double xs, double ys, double rotation, const Point3 corners[4]) {
  zv_osmode_save_off();
  wchar_t outline[TEK_LAYER_LEN], cross[TEK_LAYER_LEN];
  tek_layer_for_command(outline, L"SparingOmtrek");
  if (g_recess.form == 1) {
    zv_layer_set_current(outline, 0, nullptr, 0);
    double r = rotation;
    zv_angle_to_aunits(r);
    const std::wstring name = insert_name();
    acedCommandS(RTSTR, L"_.INSERT", RTSTR, name.c_str(), RT3DPOINT, &p.x, RTREAL, xs, RTREAL, ys, RTREAL, r,
                 RTNONE);
  } else {
    Point3 c[4];
    for (int i = 0; i < 4; ++i) c[i] = {corners[i].x, corners[i].y, 0};
    zv_entmake_pline(c, 4, outline, nullptr, 1, ZV_SPACE_CURRENT_UCS);
    if (g_recess.cross) {
      tek_layer_for_command(cross, L"SparingKruis");
      zv_entmake_line_2p(corners[0], corners[2], cross, nullptr, ZV_SPACE_CURRENT_UCS);
      zv_entmake_line_2p(corners[1], corners[3], cross, nullptr, ZV_SPACE_CURRENT_UCS);
    }
  }
  zv_osmode_restore();
}

}  // namespace

int tek_recess_dialog() {
  ads_hdlg dlg = nullptr;
  RecessSettings& s = g_recess;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, s.x, s.y, &dlg) != RTNORM || !dlg)
    return tek_dialog_failed(kDialog);
  TekDclScope dclScope(dlg);
  zv_dcl_label(dlg, 3, 57, tek_host_release_name);
  ads_set_tile(dlg, s.form == 1 ? L"type_block" : L"type_poly", L"1");
  form_tiles(dlg, s.form != 1);
  if (s.method == 2) {
    ads_set_tile(dlg, L"koordinaat", L"1");
  } else {
    ads_mode_tile(dlg, L"koor_geg", MODE_DISABLE);
    ads_set_tile(dlg, s.method == 0 ? L"2_punten" : L"3_punten", L"1");
  }
  ads_set_tile(dlg, L"blok_naam", s.block);
  zv_tile_set_int(dlg, L"tek_kruis", L"%d", s.cross);
  zv_tile_set_int(dlg, L"multiple", L"%d", s.multiple);
  wchar_t format[24];
  zv_number_format(format, 101, 0);
  zv_tile_set_real(dlg, L"breedte", format, s.width);
  zv_tile_set_real(dlg, L"hoogte", format, s.height);
  picture(dlg);
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"help", on_help);
  for (const wchar_t* k : {L"type_poly", L"type_block"}) ads_action_tile(dlg, k, on_form);
  for (const wchar_t* k : {L"2_punten", L"3_punten", L"koordinaat"}) ads_action_tile(dlg, k, on_method);
  ads_action_tile(dlg, L"pick_block", on_pick_block);
  ads_action_tile(dlg, L"invpt_image", on_image);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  dclScope.end();
  return status == DLGOK ? 0 : 1;
}

int tek_recess_two_corners() {
  const std::wstring p1 = tek_symbol_text(TEK_LINES_MSG, 22), p2 = tek_symbol_text(TEK_LINES_MSG, 23);
  do {
    Point3 a, c;
    if (zv_getpoint(nullptr, p1.c_str(), &a, 0, nullptr, nullptr) != RTNORM) return 1;
    if (acedGetCorner(a.ads(), p2.c_str(), c.ads()) != RTNORM) return 1;
    const Point3 corners[4] = {a, {c.x, a.y, a.z}, c, {a.x, c.y, a.z}};
    draw_recess(a, c.x - a.x, c.y - a.y, 0.0, corners);
  } while (g_recess.multiple);
  return 0;
}

int tek_recess_three_points() {
  const std::wstring pa = tek_symbol_text(TEK_LINES_MSG, 24), pb = tek_symbol_text(TEK_LINES_MSG, 25),
                     pc = tek_symbol_text(TEK_LINES_MSG, 26);
  do {
    Point3 a, b, c;
    if (zv_getpoint(nullptr, pa.c_str(), &a, 0, nullptr, nullptr) != RTNORM) return 1;
    if (zv_getpoint(&a, pb.c_str(), &b, 0, nullptr, nullptr) != RTNORM) return 1;
    acedGrDraw(a.ads(), b.ads(), -1, 1);
    const int rc = zv_getpoint(&a, pc.c_str(), &c, 0, nullptr, nullptr);
    acedGrDraw(a.ads(), b.ads(), -1, 1);
    if (rc != RTNORM) return 1;
    const Point3 line[2] = {a, b};
    const double dir = zv_angle(a, b), l = zv_distance(a, b);
    double w = zv_distance(a, c);
    if (zv_point_side(line, c) == ZV_SIDE_RIGHT) w = -w;
    Point3 corners[4] = {a, b, {}, {}};
    zv_polar_offset(a, dir, l, w, corners[2]);
    zv_polar_offset(a, dir, 0, w, corners[3]);
    draw_recess(a, l, w, dir, corners);
  } while (g_recess.multiple);
  return 0;
}

int tek_recess_insertion_point() {
  const std::wstring pp = tek_symbol_text(TEK_LINES_MSG, 27), pa = tek_symbol_text(TEK_LINES_MSG, 28);
  const double w = g_recess.width, h = g_recess.height;
  // The picked point's place in the rectangle's own frame (along, across).
  const double shift[9][2] = {{-w / 2, -h / 2}, {-w, 0}, {-w / 2, 0}, {0, 0},     {0, -h / 2},
                              {0, -h},          {-w / 2, -h}, {-w, -h}, {-w, -h / 2}};
  do {
    Point3 p;
    if (zv_getpoint(nullptr, pp.c_str(), &p, 0, nullptr, nullptr) != RTNORM) return 1;
    double a = g_recess.angle;
    const int rc = zv_getangle(&p, pa.c_str(), &a, nullptr);
    if (rc != RTNORM && rc != RTNONE) return 1;
    if (rc == RTNORM) g_recess.angle = a;
    a = g_recess.angle;
    zv_point_offset(p, a, shift[g_recess.code][0], shift[g_recess.code][1]);
    Point3 corners[4] = {p, {}, {}, {}};
    zv_polar_offset(p, a, w, 0, corners[1]);
    zv_polar_offset(p, a, w, h, corners[2]);
    zv_polar_offset(p, a, 0, h, corners[3]);
    draw_recess(p, w, h, a, corners);
  } while (g_recess.multiple);
  return 0;
}

int tek_cmd_qvasparing() {
  TekCommandScope frame;
  g_recess.angle = 0;
  if (tek_recess_dialog() == 0) {
    if (g_recess.method == 0) tek_recess_two_corners();
    else if (g_recess.method == 1) tek_recess_three_points();
    else tek_recess_insertion_point();
  }
  acedRetVoid();
  return 0;
}
