// The pattern dialogs: the settings dialog qva_edit_pat_inst and the pattern
// dialog (qva_def_patroon under a profile, qva_def_boutpatroon in a plate)
// with its preview, in which a click chooses the insertion point. See
// tek_bolt_pattern.h.
//
// The dialog works on the caller's record directly; its tile actions find
// the record through the module's one open pattern dialog (g_open), since a
// DCL dialog of this module is never opened twice at once.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <numbers>

#include "arx/aced_input.h"
#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "steel/tek_bolt_pattern.h"
#include "steel/tek_bolt_pattern_ui.h"
#include "steel/tek_profile_cmds.h"
#include "steel/tek_profile_draw.h"
#include "steel/tl_outline.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_path.h"
#include "zv_string.h"
#include "zv_values.h"

namespace {

const wchar_t kSettingsDialog[] = L"qva_edit_pat_inst";
const wchar_t kProfileDialog[] = L"qva_def_patroon";
const wchar_t kPlateDialog[] = L"qva_def_boutpatroon";
// The largest distance in pixels between a click and a reference point that
// tek_pattern_nearest_code still accepts as choosing that point.
constexpr double kClickLimit = 8.0;  // pixels around a reference point

// Where each dialog was last closed with OK.
struct Positions {
  // Both pairs start at -1, -1, which the positioned dialog calls take as the default place until
  // a dialog is first closed with OK.
  int settings[2] = {-1, -1};
  int pattern[2] = {-1, -1};
};
Positions* g_positions = nullptr;
// Allocates the record on first use. tek_bolt_pattern_forget deletes it and sets the pointer back
// to null, so a later call starts again from -1, -1.
Positions& positions() {
  if (!g_positions) g_positions = new Positions;
  return *g_positions;
}

// Set by tek_bolt_pattern_dialog for the duration of ads_start_dialog and restored afterwards.
// Every tile action dereferences it without a check, so those actions may only run while a pattern
// dialog is open.
BoltPattern* g_open = nullptr;  // the record of the open pattern dialog

// Only the exact text "1" counts as on; an empty or unreadable tile reads as off.
bool toggle_on(ads_hdlg dlg, const wchar_t* key) {
  wchar_t v[8] = L"";
  ads_get_tile(dlg, key, v, 8);
  return wcscmp(v, L"1") == 0;
}

// Each row pairs a toggle tile key with its setting name in the user ini. The same table fills the
// tiles when the dialog opens and writes them back on OK, so the two always stay matched.
const wchar_t* const kToggles[5][2] = {
    {L"arcering", L"PatroonArceerProfiel"},   {L"symmetrisch", L"PatroonSymmetrisch"},
    {L"tekst", L"PatroonPlaatsTekst"},        {L"maatvoeren", L"PatroonPlaatsMaatvoering"},
    {L"dim_ins_pt", L"PatroonMaatvoerInvoegpunt"},
};

// Writes every toggle, the block name, the type and the bolt quality to the "Staal" section, then
// closes. Only this OK action writes anything, so Cancel leaves the settings as they were.
void settings_accept(ads_callback_packet* cb) {
  ads_hdlg dlg = cb->dialog;
  const wchar_t* ini = tek_cfg_user_ini();
  for (const auto& t : kToggles) {
    int32_t on = toggle_on(dlg, t[0]) ? 1 : 0;
    zv_set_ini(ini, L"Staal", t[1], ZV_T_SHORT, &on);
  }
  wchar_t v[81] = L"";
  ads_get_tile(dlg, L"cur_blok", v, 81);
  zv_trim(v);
  zv_set_ini(ini, L"Staal", L"PatroonBloknaam", ZV_T_STRING, v);
  // Bolts when "101_type" is on; any other state is stored as holes.
  zv_set_ini(ini, L"Staal", L"PatroonType", ZV_T_STRING,
             toggle_on(dlg, L"101_type") ? L"Bouten" : L"Gaten");
  wchar_t q[31] = L"";
  ads_get_tile(dlg, L"boutkwal", q, 31);
  zv_trim(q);
  // An empty quality is stored as "0" rather than as an empty string.
  zv_set_ini(ini, L"Staal", L"PatroonBoutkwaliteit", ZV_T_STRING, q[0] ? q : L"0");
  Positions& pos = positions();
  ads_done_positioned_dialog(dlg, DLGOK, &pos.settings[0], &pos.settings[1]);
}

void settings_pick_block(ads_callback_packet* cb) {
  wchar_t name[81] = L"";
  ads_get_tile(cb->dialog, L"cur_blok", name, 81);
  zv_trim(name);
  wchar_t found[ZV_PATH_LEN] = L"";
  // When no block file is found under the typed name, the typed name itself becomes the file
  // dialog's default.
  if (zv_find_block_file(name, L"DWG", found, ZV_PATH_LEN) != 0) wcscpy(found, name);
  wchar_t title[256];
  zv_get_message(title, TEK_STEEL_MSG, 20, ZV_T_STRING, tek_host_release_name);
  resbuf result = {};
  // result starts zeroed, so on cancel or failure the string is freed only if the call actually
  // returned one.
  if (acedGetFileD(title, found, L"DWG", 0, &result) != RTNORM || result.restype != RTSTR ||
      !result.resval.rstring) {
    if (result.restype == RTSTR) free(result.resval.rstring);
    return;
  }
  // The chosen drawing's name without folder and extension.
  const wchar_t* path = result.resval.rstring;
  const wchar_t* base = path;
  // The base name starts after the last backslash, slash or colon. For example, "C:\blk\anker.dwg"
  // gives "anker.dwg", and the dot cut below then leaves "anker".
  for (const wchar_t* c = path; *c; ++c)
    if (*c == L'\\' || *c == L'/' || *c == L':') base = c + 1;
  wchar_t chosen[81];
  tek_copy_cut(chosen, 81, base);
  // Only the last dot is cut, so "a.b.dwg" becomes "a.b".
  if (wchar_t* dot = wcsrchr(chosen, L'.')) *dot = L'\0';
  ads_set_tile(cb->dialog, L"cur_blok", chosen);
  free(result.resval.rstring);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

}  // namespace

// Returns 0 on OK and 1 on Cancel, or the result of tek_dialog_failed if the dialog cannot be
// created. All tiles are filled from the current settings and all actions are bound before the
// dialog starts.
int tek_pattern_settings_dialog() {
  Positions& pos = positions();
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kSettingsDialog, tek_dcl_id, NULLCB, pos.settings[0],
                                pos.settings[1], &dlg) != RTNORM ||
      !dlg)
    return tek_dialog_failed(kSettingsDialog);
  zv_dcl_label(dlg, 3, 72, tek_host_release_name);
  for (const auto& t : kToggles) ads_set_tile(dlg, t[0], tek_pattern_flag(t[1]) ? L"1" : L"0");
  wchar_t v[ZV_INI_VALUE_LEN];
  tek_pattern_block_name(v, ZV_INI_VALUE_LEN);
  ads_set_tile(dlg, L"cur_blok", v);
  // Only one radio button is set: "102_type" for holes, "101_type" for any other type.
  ads_set_tile(dlg, tek_pattern_type() == TEK_PATTERN_HOLES ? L"102_type" : L"101_type", L"1");
  tek_pattern_bolt_quality(v, ZV_INI_VALUE_LEN);
  ads_set_tile(dlg, L"boutkwal", v);
  ads_action_tile(dlg, L"accept", settings_accept);
  ads_action_tile(dlg, L"pick_blok", settings_pick_block);
  ads_action_tile(dlg, L"help", on_help);
  TekDclScope dclScope(dlg);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  dclScope.end();
  return status == DLGOK ? 0 : 1;
}

// --- The pattern dialog -------------------------------------------------------

void tek_pattern_refuse(ads_hdlg dlg, const wchar_t* key, int n1, int t1, const void* v1, int n2) {
  zv_ads_message(ZV_MB_OK, TEK_STEEL_MSG, 1, ZV_T_NONE, nullptr, n1, t1, v1, n2, ZV_T_NONE,
                 nullptr, 0);
  // The focus goes back to the refused tile so the user can retype the value at once.
  ads_mode_tile(dlg, key, MODE_SETFOCUS);
}

void tek_pattern_set_real(ads_hdlg dlg, const wchar_t* key, double value) {
  wchar_t format[24];
  zv_number_format(format, 101, 0);
  wchar_t text[64];
  swprintf(text, 64, format, value);
  ads_set_tile(dlg, key, text);
}

int tek_pattern_read_real(ads_hdlg dlg, const wchar_t* key, ZvValueRule rule, double* out, int n1,
                          int n2) {
  double v = 0;
  if (zv_tile_get_checked(dlg, key, ZV_T_REAL, rule, &v) != 0) {
    tek_pattern_refuse(dlg, key, n1, ZV_T_NONE, nullptr, n2);
    return 1;
  }
  *out = v;
  return 0;
}

// The typed text, not the parsed number, goes to the slider, so both tiles show the same
// characters.
int tek_pattern_rotation_typed(ads_hdlg dlg, const wchar_t* slider, double* rotation) {
  if (tek_pattern_read_real(dlg, L"cur_rotatie", ZV_RULE_ANGLE, rotation, 21, 22) != 0) return 1;
  wchar_t text[64] = L"";
  ads_get_tile(dlg, L"cur_rotatie", text, 64);
  ads_set_tile(dlg, slider, text);
  return 0;
}

void tek_pattern_rotation_slid(ads_hdlg dlg, const wchar_t* slider, double* rotation) {
  wchar_t text[64] = L"";
  ads_get_tile(dlg, slider, text, 64);
  ads_set_tile(dlg, L"cur_rotatie", text);
  *rotation = std::wcstod(text, nullptr);
}

// The axis is the first character of the tile key. For example, "2_afm" gives axis 2, and a key
// that does not start with 0 to 2 returns 1 with no message.
int tek_pattern_read_plate_size(ads_callback_packet* cb, double plate[3]) {
  wchar_t key[32] = L"";
  ads_get_attr_string(cb->tile, L"key", key, 32);
  const int axis = key[0] - L'0';
  if (axis < 0 || axis > 2) return 1;
  return tek_pattern_read_real(cb->dialog, key, ZV_RULE_POSITIVE, &plate[axis], 23, 24);
}

// The parsed numbers are thrown away; the list is parsed only to refuse text that cannot be read.
// An empty tile is accepted and stored as empty.
int tek_pattern_read_delta(ads_hdlg dlg, const wchar_t* key, wchar_t* out) {
  wchar_t text[TEK_PATTERN_DELTA_LEN] = L"";
  ads_get_tile(dlg, key, text, TEK_PATTERN_DELTA_LEN);
  if (text[0]) {
    int32_t count = 0;
    double* values = nullptr;
    const int r = zv_parse_real_list(text, &count, &values);
    free(values);
    // Parser results 0 and 1 are both accepted; any other result is refused, and count is shown in
    // the message.
    if (r != 0 && r != 1) {
      tek_pattern_refuse(dlg, key, 27, ZV_T_LONG, &count, 28);
      return 1;
    }
  }
  // out must hold TEK_PATTERN_DELTA_LEN characters, the size of text.
  wcscpy(out, text);
  return 0;
}

namespace {

// Pixels of the preview: image = (ox + s x, oy - s y) for drawing (x, y).
struct Map {
  // The y axis is flipped because image rows grow downward. For example, with s=2, ox=50 and
  // oy=40, the drawing point (10,5) maps to pixel (70,30).
  double s = 1, ox = 0, oy = 0;
  double px(double x) const { return ox + s * x; }
  double py(double y) const { return oy - s * y; }
};

// A box that grows.
struct Box {
  // The box starts inverted, so the first add sets all four sides, and empty() stays true until
  // something is added.
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  void add(double x, double y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  bool empty() const { return x0 > x1; }
};

// What the preview draws, in drawing units about the insertion point (0,0).
struct Picture {
  // Each piece is drawn closed: the preview joins its last point back to its first.
  std::vector<std::vector<Point3>> lines;  // profile pieces and plate, closed
  struct Cross {
    double x, y, arm;
    int colour;
  };
  std::vector<Cross> crosses;
  // These stay at zero when the profile outline has no points.
  double ref[9][2] = {};  // the profile's reference points (profile mode)
  Box box;
};

// The hole positions of a group in drawing units from its reference point.
void group_holes(const BoltPatternGroup& g, double rx, double ry, int colour, Picture* pic) {
  const std::vector<Point3> holes = tek_pattern_grid(
      Point3{rx, ry, 0}, tek_pattern_distances(g.delta[0]), tek_pattern_distances(g.delta[1]));
  for (const Point3& h : holes) {
    pic->crosses.push_back({h.x, h.y, g.diameter / 2, colour});
    pic->box.add(h.x - g.diameter / 2, h.y - g.diameter / 2);
    pic->box.add(h.x + g.diameter / 2, h.y + g.diameter / 2);
  }
}

// The picture of the record: profile mode as the base plate draws it,
// plate-only mode as the bolt pattern does (see the commands).
Picture picture_of(const BoltPattern& p) {
  Picture pic;
  // Symmetry comes from the user settings, not from the record, so changing it in the settings
  // dialog changes this picture.
  const bool symmetric = tek_pattern_flag(L"PatroonSymmetrisch") != 0;
  double plx = 0, ply = 0;  // plate's lower left corner
  if (p.profileMode) {
    wchar_t name[TEK_BOLT_NAME_LEN];
    tek_copy_cut(name, TEK_BOLT_NAME_LEN, p.profileName);
    ProfileOutline o = {};
    ProfileProperties props{};
    tl_profile_outline(name, nullptr, &o, TL_ARC_POLYGON, &props);
    Box pb;
    for (int32_t i = 0; i < o.count; ++i)
      if (o.points[i].x < kTlSeparatorLimit) pb.add(o.points[i].x, o.points[i].y);
    double a = p.rotation;
    // The angle is converted before std::cos and std::sin, which take radians.
    zv_angle_from_aunits(a);
    const double ca = std::cos(a), sa = std::sin(a);
    if (!pb.empty()) {
      const double cx = (pb.x0 + pb.x1) / 2, cy = (pb.y0 + pb.y1) / 2;
      const double hb = (pb.x1 - pb.x0) / 2, hh = (pb.y1 - pb.y0) / 2;
      double sx = 0, sy = 0;
      // sx, sy is the reference point chosen by insertionCode, measured from the centre of the
      // outline's box.
      tek_pattern_reference_point(p.insertionCode, hb, hh, &sx, &sy);
      // The outline moves so that its reference point lies on (0,0).
      auto place = [&](double x, double y, double* ox, double* oy) {
        // Moves the point so the chosen reference point lands on (0,0), then rotates it about
        // (0,0). For example, the reference point itself maps to (0,0) at any rotation.
        const double lx = x - cx - sx, ly = y - cy - sy;
        *ox = ca * lx - sa * ly;
        *oy = sa * lx + ca * ly;
      };
      std::vector<Point3> piece;
      // The loop runs one step past the last point so that the final piece is pushed when i equals
      // count.
      for (int32_t i = 0; i <= o.count; ++i) {
        if (i == o.count || o.points[i].x >= kTlSeparatorLimit) {
          if (!piece.empty()) pic.lines.push_back(piece);
          piece.clear();
          continue;
        }
        double x, y;
        place(o.points[i].x, o.points[i].y, &x, &y);
        piece.push_back(Point3{x, y, 0});
        pic.box.add(x, y);
      }
      for (int k = 0; k < 9; ++k) {
        double rx, ry;
        tek_pattern_reference_point(k, hb, hh, &rx, &ry);
        // Adding cx and cy undoes the centre subtraction inside place, so all nine points are
        // placed like the outline and the chosen one lands on (0,0). This lets clicks be matched
        // against them.
        place(rx + cx, ry + cy, &pic.ref[k][0], &pic.ref[k][1]);
      }
    }
    tl_outline_free(&o);
    // With symmetry the plate is centred on the insertion point; for example, a plate 200 wide
    // gives plx = -100. Without symmetry the plate offset places its lower left corner.
    plx = symmetric ? -p.plate[0] / 2 : -p.plateOffset[0];
    ply = symmetric ? -p.plate[1] / 2 : -p.plateOffset[1];
    pic.lines.push_back({Point3{plx, ply, 0}, Point3{plx + p.plate[0], ply, 0},
                         Point3{plx + p.plate[0], ply + p.plate[1], 0},
                         Point3{plx, ply + p.plate[1], 0}});
    pic.box.add(plx, ply);
    pic.box.add(plx + p.plate[0], ply + p.plate[1]);
  }
  // Plate-only mode with symmetry: the pattern's reference point lies on the
  // insertion point; its centre is moved as the command moves it.
  double W = 0, H = 0;
  // W and H are the largest distance sums among groups with a positive diameter. Groups with
  // diameter 0 or less are skipped here and in the drawing loop below.
  for (int32_t i = 0; i < p.groupCount; ++i) {
    if (p.groups[i].diameter <= 0) continue;
    W = std::max(W, tek_pattern_distance_sum(p.groups[i].delta[0]));
    H = std::max(H, tek_pattern_distance_sum(p.groups[i].delta[1]));
  }
  double mx = 0, my = 0;
  // mx, my stay zero except in plate-only mode with symmetry, where the pattern's overall W x H
  // box is placed by the insertion code.
  if (!p.profileMode && symmetric) tek_pattern_reference_point(p.insertionCode, W / 2, H / 2, &mx, &my);
  for (int32_t i = 0; i < p.groupCount; ++i) {
    const BoltPatternGroup& g = p.groups[i];
    if (g.diameter <= 0) continue;
    double rx, ry;
    if (symmetric) {
      // Each group is centred on (-mx, -my). For example, a distance sum of 100 puts its start at
      // -mx - 50.
      rx = -mx - tek_pattern_distance_sum(g.delta[0]) / 2;
      ry = -my - tek_pattern_distance_sum(g.delta[1]) / 2;
    } else if (p.profileMode) {
      // In profile mode without symmetry, offsets count from the plate's lower left corner; in
      // plate-only mode they count from the insertion point.
      rx = plx + g.offset[0];
      ry = ply + g.offset[1];
    } else {
      rx = g.offset[0];
      ry = g.offset[1];
    }
    group_holes(g, rx, ry, tek_pattern_colour(i), &pic);
  }
  // (0,0) is always added, so the insertion mark fits in the preview and the box is never empty.
  pic.box.add(0, 0);
  return pic;
}

// Leaves 5 pixels on each side, uses 90% of the remaining space, and takes the smaller axis scale
// to keep the shape. For example, with w=210, h=110 and a box 400 x 100, fx=0.45 and fy=0.9, so
// s=0.45. A near-zero extent is not divided by.
Map map_of(const Picture& pic, short w, short h) {
  Map m;
  const double ex = pic.box.x1 - pic.box.x0, ey = pic.box.y1 - pic.box.y0;
  double fx = (w - 10) * 0.9, fy = (h - 10) * 0.9;
  if (ex > 1e-6) fx /= ex;
  if (ey > 1e-6) fy /= ey;
  m.s = std::min(fx, fy);
  // ox puts the middle of the box at the image centre; oy adds instead of subtracting because py
  // subtracts.
  m.ox = w / 2.0 - m.s * (pic.box.x0 + pic.box.x1) / 2;
  m.oy = h / 2.0 + m.s * (pic.box.y0 + pic.box.y1) / 2;
  return m;
}

// Rounds each end to the nearest whole pixel before narrowing it to short.
void vector(double x1, double y1, double x2, double y2, int colour) {
  ads_vector_image(short(std::lround(x1)), short(std::lround(y1)), short(std::lround(x2)),
                   short(std::lround(y2)), short(colour));
}

}  // namespace

// The background is filled first, then the closed outlines, then a cross for each hole in its
// group's colour, and last a 13 x 13 slide centred on the insertion point.
int tek_bolt_pattern_preview(ads_hdlg dlg, const BoltPattern& p) {
  short w = 0, h = 0;
  ads_dimensions_tile(dlg, L"prf_image", &w, &h);
  const Picture pic = picture_of(p);
  const Map m = map_of(pic, w, h);
  ads_start_image(dlg, L"prf_image");
  ads_fill_image(0, 0, w, h, -15);
  for (const auto& line : pic.lines)
    for (size_t i = 0; i < line.size(); ++i) {
      const Point3& a = line[i];
      const Point3& b = line[(i + 1) % line.size()];
      vector(m.px(a.x), m.py(a.y), m.px(b.x), m.py(b.y), -18);
    }
  for (const auto& c : pic.crosses) {
    const double x = m.px(c.x), y = m.py(c.y), arm = c.arm * m.s;
    vector(x - arm, y, x + arm, y, c.colour);
    vector(x, y - arm, x, y + arm, c.colour);
  }
  wchar_t slide[300];
  const wchar_t* library = tek_app_file_path(L"SLB");
  // When no library path is returned, the slide is named without a library prefix.
  swprintf(slide, 300, L"%s(BULLSEYE)", library ? library : L"");
  ads_slide_image(short(std::lround(m.px(0)) - 6), short(std::lround(m.py(0)) - 6), 13, 13, slide);
  ads_end_image();
  return 0;
}

// Plate-only mode without symmetry never chooses a point. Plate-only mode with symmetry uses
// tek_pattern_third_code. Profile mode matches the click against the nine reference points.
int tek_bolt_pattern_click(const BoltPattern& p, int w, int h, int x, int y) {
  if (!p.profileMode) {
    if (tek_pattern_flag(L"PatroonSymmetrisch") == 0) return -1;
    return tek_pattern_third_code(w, h, x, y);
  }
  wchar_t name[TEK_BOLT_NAME_LEN];
  tek_copy_cut(name, TEK_BOLT_NAME_LEN, p.profileName);
  // A nonzero result means the profile is unknown: messages 6 and 7 are shown and no point is
  // chosen.
  if (tl_profile_exists(name) != 0) {
    zv_ads_message(ZV_MB_OK, TEK_STEEL_MSG, 6, ZV_T_NONE, nullptr, 7, ZV_T_STRING, p.profileName,
                   0, ZV_T_NONE, nullptr, 0);
    return -1;
  }
  const Picture pic = picture_of(p);
  // The picture and map are rebuilt from the same record and image size as the preview, so the
  // click's pixels line up with what was drawn.
  const Map m = map_of(pic, short(w), short(h));
  double px[9], py[9];
  for (int k = 0; k < 9; ++k) {
    px[k] = m.px(pic.ref[k][0]);
    py[k] = m.py(pic.ref[k][1]);
  }
  return tek_pattern_nearest_code(px, py, x, y, kClickLimit);
}

namespace {

// No bounds check is made; this relies on currentGroup being in range, and on_list only ever sets
// it to an existing row.
BoltPatternGroup& current() { return g_open->groups[g_open->currentGroup]; }

void preview(ads_hdlg dlg) { tek_bolt_pattern_preview(dlg, *g_open); }

// The group list 1..count with the current group selected.
void fill_list(ads_hdlg dlg) {
  // Rows are labelled from 1, but the list value is the zero-based row, so currentGroup 0 selects
  // the row labelled "1".
  ads_start_list(dlg, L"volgnr_list", LIST_NEW, 0);
  for (int32_t i = 1; i <= g_open->groupCount; ++i) ads_add_list(std::to_wstring(i).c_str());
  ads_end_list();
  ads_set_tile(dlg, L"volgnr_list", std::to_wstring(g_open->currentGroup).c_str());
}

// In symmetric mode the offset tiles are disabled and not refilled, since the picture ignores
// offsets then. The preview is always redrawn.
void fill_group(ads_hdlg dlg) {
  const BoltPatternGroup& g = current();
  tek_pattern_set_real(dlg, L"diameter", g.diameter);
  ads_set_tile(dlg, L"0_delta", g.delta[0]);
  ads_set_tile(dlg, L"1_delta", g.delta[1]);
  const bool symmetric = tek_pattern_flag(L"PatroonSymmetrisch") != 0;
  for (const wchar_t* k : {L"plt_inv_pt", L"pat_inv_pt"})
    ads_mode_tile(dlg, k, symmetric ? MODE_DISABLE : MODE_ENABLE);
  if (!symmetric) {
    tek_pattern_set_real(dlg, L"0_plt_offset", g_open->plateOffset[0]);
    tek_pattern_set_real(dlg, L"1_plt_offset", g_open->plateOffset[1]);
    tek_pattern_set_real(dlg, L"0_pat_offset", g.offset[0]);
    tek_pattern_set_real(dlg, L"1_pat_offset", g.offset[1]);
  }
  preview(dlg);
}

int axis_of(ads_callback_packet* cb) {
  wchar_t key[32] = L"";
  ads_get_attr_string(cb->tile, L"key", key, 32);
  // Only keys starting with '1' give axis 1; every other key gives axis 0.
  return key[0] == L'1' ? 1 : 0;
}

// In profile mode, warns when the group would leave the plate along axis.
void check_fits(int axis) {
  if (!g_open->profileMode) return;
  const BoltPatternGroup& g = current();
  // With symmetry the offset is ignored. For example, an offset of 30 plus distances summing to
  // 100 reaches 130, which is more than a 120 plate, so the message is shown. This only warns; the
  // value is kept.
  const double reach = (tek_pattern_flag(L"PatroonSymmetrisch") ? 0 : g.offset[axis]) +
                       tek_pattern_distance_sum(g.delta[axis]);
  if (reach > g_open->plate[axis])
    zv_ads_message(ZV_MB_OK, TEK_STEEL_MSG, axis == 0 ? 29 : 30, ZV_T_NONE, nullptr, 31,
                   ZV_T_NONE, nullptr, 0, ZV_T_NONE, nullptr, 48);
}

void on_name(ads_callback_packet* cb) {
  wchar_t name[TEK_PICK_NAME_LEN] = L"";
  ads_get_tile(cb->dialog, L"prof_naam", name, TEK_PICK_NAME_LEN);
  for (wchar_t* c = name; *c; ++c) *c = wchar_t(std::towupper(*c));
  zv_trim(name);
  // An empty name puts the record's name back in the tile and changes nothing.
  if (!name[0]) {
    ads_set_tile(cb->dialog, L"prof_naam", g_open->profileName);
    return;
  }
  wchar_t lookup[TEK_BOLT_NAME_LEN];
  tek_copy_cut(lookup, TEK_BOLT_NAME_LEN, name);
  // A nonzero result means the profile is unknown; the record keeps its old name.
  if (tl_profile_exists(lookup) != 0) {
    tek_pattern_refuse(cb->dialog, L"prof_naam", 3, ZV_T_STRING, name, 0);
    return;
  }
  ads_set_tile(cb->dialog, L"prof_naam", name);
  tek_copy_cut(g_open->profileName, TEK_BOLT_NAME_LEN, name);
  preview(cb->dialog);
}

void on_pick_profile(ads_callback_packet* cb) {
  wchar_t name[TEK_PICK_NAME_LEN] = L"";
  ads_get_tile(cb->dialog, L"prof_naam", name, TEK_PICK_NAME_LEN);
  // A nonzero result from the picker leaves the tile and the record unchanged.
  if (tek_pick_profile_dialog(name, TEK_PICK_NAME_LEN) != 0) return;
  ads_set_tile(cb->dialog, L"prof_naam", name);
  tek_copy_cut(g_open->profileName, TEK_BOLT_NAME_LEN, name);
  preview(cb->dialog);
}

void on_rotation(ads_callback_packet* cb) {
  if (tek_pattern_rotation_typed(cb->dialog, L"prof_rotatie", &g_open->rotation) == 0) preview(cb->dialog);
}

void on_rotation_slider(ads_callback_packet* cb) {
  tek_pattern_rotation_slid(cb->dialog, L"prof_rotatie", &g_open->rotation);
  preview(cb->dialog);
}

void on_size(ads_callback_packet* cb) {
  if (tek_pattern_read_plate_size(cb, g_open->plate) == 0) preview(cb->dialog);
}

void on_plate_offset(ads_callback_packet* cb) {
  const int axis = axis_of(cb);
  if (tek_pattern_read_real(cb->dialog, axis ? L"1_plt_offset" : L"0_plt_offset", ZV_RULE_ANY,
                            &g_open->plateOffset[axis], 34, 35) == 0)
    preview(cb->dialog);
}

void on_pattern_offset(ads_callback_packet* cb) {
  const int axis = axis_of(cb);
  if (tek_pattern_read_real(cb->dialog, axis ? L"1_pat_offset" : L"0_pat_offset", ZV_RULE_ANY,
                            &current().offset[axis], 32, 33) != 0)
    return;
  check_fits(axis);
  preview(cb->dialog);
}

void on_delta(ads_callback_packet* cb) {
  const int axis = axis_of(cb);
  if (tek_pattern_read_delta(cb->dialog, axis ? L"1_delta" : L"0_delta", current().delta[axis]) !=
      0)
    return;
  if (current().delta[axis][0]) check_fits(axis);
  preview(cb->dialog);
}

void on_diameter(ads_callback_packet* cb) {
  double d = 0;
  if (zv_tile_get_checked(cb->dialog, L"diameter", ZV_T_REAL, ZV_RULE_ANY, &d) != 0) return;
  current().diameter = d;
  // A positive diameter in the last group appends an empty group, so there is always a blank row
  // for the next group. For example, with 2 groups and the second one current, the count becomes
  // 3. If realloc fails, the record stays as it was.
  if (d > 0 && g_open->currentGroup == g_open->groupCount - 1) {
    void* more = realloc(g_open->groups, sizeof(BoltPatternGroup) * size_t(g_open->groupCount + 1));
    if (more) {
      g_open->groups = static_cast<BoltPatternGroup*>(more);
      g_open->groups[g_open->groupCount] = BoltPatternGroup{};
      ++g_open->groupCount;
      fill_list(cb->dialog);
    }
  }
  preview(cb->dialog);
}

// The tiles' values of the current group into the record (no checks: the
// tiles' own actions checked them as they were left).
void take_group(ads_hdlg dlg) {
  BoltPatternGroup& g = current();
  wchar_t v[64] = L"";
  ads_get_tile(dlg, L"diameter", v, 64);
  g.diameter = std::wcstod(v, nullptr);
  ads_get_tile(dlg, L"0_delta", g.delta[0], TEK_PATTERN_DELTA_LEN);
  ads_get_tile(dlg, L"1_delta", g.delta[1], TEK_PATTERN_DELTA_LEN);
  if (!tek_pattern_flag(L"PatroonSymmetrisch")) {
    ads_get_tile(dlg, L"0_pat_offset", v, 64);
    g.offset[0] = std::wcstod(v, nullptr);
    ads_get_tile(dlg, L"1_pat_offset", v, 64);
    g.offset[1] = std::wcstod(v, nullptr);
  }
}

// The current group's tiles are taken into the record first; otherwise switching rows would lose
// values the tile actions have not stored. A row outside 0 to count-1 keeps the current group.
void on_list(ads_callback_packet* cb) {
  take_group(cb->dialog);
  wchar_t v[16] = L"";
  ads_get_tile(cb->dialog, L"volgnr_list", v, 16);
  const long row = std::wcstol(v, nullptr, 10);
  if (row >= 0 && row < g_open->groupCount) g_open->currentGroup = int32_t(row);
  fill_group(cb->dialog);
}

void on_edit(ads_callback_packet* cb) {
  TekDclScope dclScope;
  // After OK in the settings dialog the group is refilled, because the symmetry setting decides
  // which offset tiles are enabled and how the preview looks.
  if (tek_pattern_settings_dialog() == 0) fill_group(cb->dialog);
  dclScope.end();
}

void on_image(ads_callback_packet* cb) {
  short w = 0, h = 0;
  ads_dimensions_tile(cb->dialog, L"prf_image", &w, &h);
  const int code = tek_bolt_pattern_click(*g_open, w, h, int(cb->x), int(cb->y));
  // A negative code means the click chose no point, and the insertion code is kept.
  if (code < 0) return;
  g_open->insertionCode = code;
  preview(cb->dialog);
}

// Checks the name and rotation (when profileData is set) and then the three plate sizes (in
// profile mode). The first refused value keeps the dialog open with the focus on that tile. The
// current group's diameter and distances are then taken without checks.
void on_accept(ads_callback_packet* cb) {
  ads_hdlg dlg = cb->dialog;
  BoltPattern& p = *g_open;
  if (p.profileData) {
    wchar_t name[TEK_PICK_NAME_LEN] = L"";
    ads_get_tile(dlg, L"prof_naam", name, TEK_PICK_NAME_LEN);
    // The name is uppercased and trimmed like on_name, so the stored name matches the one that was
    // checked.
    for (wchar_t* c = name; *c; ++c) *c = wchar_t(std::towupper(*c));
    zv_trim(name);
    wchar_t lookup[TEK_BOLT_NAME_LEN];
    tek_copy_cut(lookup, TEK_BOLT_NAME_LEN, name);
    if (tl_profile_exists(lookup) != 0) {
      tek_pattern_refuse(dlg, L"prof_naam", 25, ZV_T_STRING, name, 26);
      return;
    }
    tek_copy_cut(p.profileName, TEK_BOLT_NAME_LEN, name);
    if (tek_pattern_read_real(dlg, L"cur_rotatie", ZV_RULE_ANGLE, &p.rotation, 21, 22) != 0) return;
    ads_get_tile(dlg, L"pos_nr", p.positionNumber, TEK_PATTERN_POSNR_LEN);
  }
  if (p.profileMode) {
    for (int axis = 0; axis < 3; ++axis) {
      const wchar_t* key = axis == 0 ? L"0_afm" : axis == 1 ? L"1_afm" : L"2_afm";
      if (tek_pattern_read_real(dlg, key, ZV_RULE_POSITIVE, &p.plate[axis], 23, 24) != 0) return;
    }
  }
  BoltPatternGroup& g = current();
  wchar_t v[64] = L"";
  ads_get_tile(dlg, L"diameter", v, 64);
  g.diameter = std::wcstod(v, nullptr);
  ads_get_tile(dlg, L"0_delta", g.delta[0], TEK_PATTERN_DELTA_LEN);
  ads_get_tile(dlg, L"1_delta", g.delta[1], TEK_PATTERN_DELTA_LEN);
  Positions& pos = positions();
  ads_done_positioned_dialog(dlg, DLGOK, &pos.pattern[0], &pos.pattern[1]);
}

}  // namespace

// Returns -32000 when tek_bolt_pattern_reset_groups fails, the result of tek_dialog_failed when
// the dialog cannot be created, 0 on OK and 1 otherwise. The record is edited in place even when
// the user cancels.
int tek_bolt_pattern_dialog(BoltPattern* p, int title) {
  const wchar_t* name = p->profileMode ? kProfileDialog : kPlateDialog;
  if (tek_bolt_pattern_reset_groups(p) != 0) return -32000;
  Positions& pos = positions();
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(name, tek_dcl_id, NULLCB, pos.pattern[0], pos.pattern[1], &dlg) !=
          RTNORM ||
      !dlg)
    return tek_dialog_failed(name);
  // The previous g_open is saved and put back after the dialog ends.
  BoltPattern* outerRecord = g_open;
  g_open = p;
  TekDclScope dclScope(dlg);
  zv_dcl_label(dlg, 3, title, tek_host_release_name);
  if (p->profileMode) {
    ads_set_tile(dlg, L"prof_naam", p->profileName);
    tek_pattern_set_real(dlg, L"cur_rotatie", 0);
    ads_set_tile(dlg, L"prof_rotatie", L"0");
    tek_pattern_set_real(dlg, L"0_afm", p->plate[0]);
    tek_pattern_set_real(dlg, L"1_afm", p->plate[1]);
    tek_pattern_set_real(dlg, L"2_afm", p->plate[2]);
    ads_set_tile(dlg, L"pos_nr", p->positionNumber);
  } else {
    // In plate-only mode the plate tiles are disabled.
    ads_mode_tile(dlg, L"plaat", MODE_DISABLE);
  }
  // The list is filled before the group, because fill_group shows the current group and draws the
  // first preview.
  fill_list(dlg);
  fill_group(dlg);
  ads_action_tile(dlg, L"prof_naam", on_name);
  ads_action_tile(dlg, L"pick_prof", on_pick_profile);
  ads_action_tile(dlg, L"cur_rotatie", on_rotation);
  ads_action_tile(dlg, L"prof_rotatie", on_rotation_slider);
  for (const wchar_t* k : {L"0_afm", L"1_afm", L"2_afm"}) ads_action_tile(dlg, k, on_size);
  for (const wchar_t* k : {L"0_plt_offset", L"1_plt_offset"}) ads_action_tile(dlg, k, on_plate_offset);
  for (const wchar_t* k : {L"0_pat_offset", L"1_pat_offset"})
    ads_action_tile(dlg, k, on_pattern_offset);
  for (const wchar_t* k : {L"0_delta", L"1_delta"}) ads_action_tile(dlg, k, on_delta);
  ads_action_tile(dlg, L"diameter", on_diameter);
  ads_action_tile(dlg, L"volgnr_list", on_list);
  ads_action_tile(dlg, L"edit", on_edit);
  ads_action_tile(dlg, L"prf_image", on_image);
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  dclScope.end();
  g_open = outerRecord;
  return status == DLGOK ? 0 : 1;
}

// Also forgets the head plate dialog's position. After this call, the next dialog opens at the
// default place.
void tek_bolt_pattern_forget() {
  tek_head_plate_forget();
  delete g_positions;
  g_positions = nullptr;
}
