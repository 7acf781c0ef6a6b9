// qvavoetplaat: a base plate under a steel column in plan: the profile's
// section (hatched when asked), the plate, its hole groups, the chained
// dimensions of profile, plate and holes with the overall sizes, a block of
// texts and, on request, a position-number text.
#include <cmath>
#include <cwchar>
#include <numbers>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_drawing_data.h"
#include "core/tek_layers.h"
#include "steel/tek_bolt_pattern.h"
#include "steel/tek_profile_draw.h"
#include "steel/tl_outline.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_extents.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_text.h"
#include "zv_values.h"

namespace {

// [Staal] is the section of the user settings file that holds the plate defaults.
const wchar_t kSection[] = L"Staal";

// Draws the profile's section about P; false when no outline could be made.
// The profile's extents are left in the toolkit's bounds.
bool draw_section(const BoltPattern& p, const Point3& P, double u) {
  wchar_t name[TEK_BOLT_NAME_LEN];
  tek_copy_cut(name, TEK_BOLT_NAME_LEN, p.profileName);
  ProfileOutline o = {};
  ProfileProperties props{};
  // The outline's points carry arc bulges. h and b are the profile's height and width, scaled to
  // drawing units by u.
  tl_profile_outline(name, nullptr, &o, TL_ARC_BULGE, &props);
  const double h = props.v[TL_H] * u, b = props.v[TL_B] * u;
  double rx = 0, ry = 0;
  // The section is shifted by minus the reference point, so the chosen point lands on P. Code 1
  // gives (b/2, −h/2), which puts the profile's bottom-right corner at P.
  tek_pattern_reference_point(p.insertionCode, b / 2, h / 2, &rx, &ry);
  const double dx = -rx, dy = -ry;
  double a = p.rotation;
  // The rotation is stored in AUNITS and is turned into radians for cos and sin.
  zv_angle_from_aunits(a);
  const double ca = std::cos(a), sa = std::sin(a);
  wchar_t layer[ZV_INI_VALUE_LEN];
  tek_layer_for_command(layer, L"VoetplaatProfiel");
  // The bounds are reset so that they hold only this outline. The first two dimension arrays are
  // built from them later.
  zv_bounds_reset();
  std::vector<Point3> piece;
  bool made = true;
  // Each flush draws the collected points as one polyline. After a failure made stays false, and
  // the && skips any further polyline.
  auto flush = [&] {
    made = made && zv_entmake_pline(piece.data(), int32_t(piece.size()), layer, nullptr, 1, 1) == 0;
    piece.clear();
  };
  for (int32_t i = 0; i < o.count && made; ++i) {
    const ProfileOutlinePoint& q = o.points[i];
    // A coordinate of magnitude 1e35 or more ends one piece of the outline and starts the next.
    if (std::fabs(q.x) >= 1e35) {
      flush();
      continue;
    }
    const double x = q.x * u + dx, y = q.y * u + dy;
    // Each point is scaled, shifted, turned about the origin and moved to P. The bulge rides in z,
    // while the bounds get z 0.
    const Point3 at{ca * x - sa * y + P.x, sa * x + ca * y + P.y, q.bulge};
    zv_bounds_add(Point3{at.x, at.y, 0});
    piece.push_back(at);
  }
  // The last piece has no separator after it, so it is drawn here.
  if (made) flush();
  tl_outline_free(&o);
  return made;
}

// Hatches what was made since marker; false when nothing is there or the
// hatch fails.
bool hatch_since(const EntityName& marker, double rotation, double S) {
  double angle = rotation;
  zv_angle_from_aunits(angle);
  angle += std::numbers::pi / 4;
  // The hatch runs at the profile's rotation plus 45°, put back into AUNITS for HATCH. Rotation 0
  // gives 45°.
  zv_angle_to_aunits(angle);
  wchar_t layer[ZV_INI_VALUE_LEN];
  tek_layer_for_command(layer, L"VoetplaatArcering");
  // The layer is made current first so that the hatch lands on it.
  zv_layer_set_current(layer, 0, nullptr, 1);
  EntityName ss;
  if (zv_ss_since(marker, &ss) != 0) return false;
  // The arguments ask for a user-defined pattern with spacing half the dimension scale and no
  // crossing. The pieces are passed as the selection, and the empty string ends it.
  resbuf* cmd = acutBuildList(RTSTR, L"_.HATCH", RTSTR, L"_U", RTREAL, angle, RTREAL, S * 0.5,
                              RTSTR, L"_N", RTPICKS, ss.w, RTSTR, L"", 0);
  const int done = cmd ? acedCmdS(cmd) : RTERROR;
  if (cmd) acutRelRb(cmd);
  acedSSFree(ss.w);
  return done == RTNORM;
}

// The position-number text at a point the user gives (snaps on meanwhile).
void position_number(const BoltPattern& p) {
  // Snaps are on only while the point is picked. They are switched off again whatever the answer.
  zv_osmode_restore();
  wchar_t prompt[256];
  zv_get_message(prompt, TEK_STEEL_MSG, 36, ZV_T_NONE, nullptr);
  wchar_t asked[260];
  swprintf(asked, 260, L"\n%s", prompt);
  Point3 at;
  const int r = zv_getpoint(nullptr, asked, &at, 0, nullptr, nullptr);
  zv_osmode_save_off();
  if (r != RTNORM) return;
  tek_pattern_text_setup(L"VoetplaatPosnrTeksthoogte", 50.0, L"VoetplaatPosnrOpTekstlaag",
                         L"VoetplaatPosnrTekst");
  wchar_t text[TEK_PATTERN_POSNR_LEN + 16];
  swprintf(text, TEK_PATTERN_POSNR_LEN + 16, L"POSNR : %s", p.positionNumber);
  zv_text(text, at, ZvTextAngle::Radians(0), 1);
}

}  // namespace

int tek_cmd_qvavoetplaat() {
  TekCommandScope scope;
  BoltPattern p = {};
  p.profileMode = 1;
  p.profileData = 1;
  tek_copy_cut(p.profileName, TEK_BOLT_NAME_LEN, tek_cfg_std_hea_profile());
  wcscpy(p.positionNumber, L"1");
  const wchar_t* ini = tek_cfg_user_ini();
  double size[3] = {100, 100, 10};
  // When the stored sizes cannot be read, the plate defaults to 100 × 100 × 10.
  if (zv_get_ini(ini, kSection, L"DefaultVoetplaatAfm", ZV_T_POINT3, size) != 0)
    size[0] = 100, size[1] = 100, size[2] = 10;
  for (int i = 0; i < 3; ++i) p.plate[i] = size[i];
  // On cancel or failure the groups are still freed, since the dialog may have given some.
  if (tek_bolt_pattern_dialog(&p, 73) != 0) {
    tek_bolt_pattern_free(&p);
    acedRetVoid();
    return 0;
  }
  // The accepted sizes are stored as the next run's default.
  zv_set_ini(ini, kSection, L"DefaultVoetplaatAfm", ZV_T_POINT3, p.plate);
  wchar_t prompt[256];
  zv_get_message(prompt, TEK_STEEL_MSG, 8, ZV_T_NONE, nullptr);
  Point3 P;
  if (zv_getpoint(nullptr, prompt, &P, 0, nullptr, nullptr) != RTNORM) {
    tek_bolt_pattern_free(&p);
    acedRetVoid();
    return 0;
  }
  // Snaps stay off for all the drawing and are restored before the return.
  zv_osmode_save_off();
  const QVADefStruct* rec = tek_drawing_data();
  const double u = rec ? rec->unitFactor : 1, S = rec ? rec->dimScale : 1;
  const double d = tek_cfg_total_dim_distance() * S;
  const bool symmetric = tek_pattern_flag(L"PatroonSymmetrisch") != 0;

  EntityName marker;
  zv_entlast(&marker);
  // The marker comes before the section, so the hatch covers only the section's pieces.
  bool going = draw_section(p, P, u);
  // When the hatch fails, the plate, holes, dimensions and texts are not drawn; the section stays.
  if (going && tek_pattern_flag(L"PatroonArceerProfiel")) going = hatch_since(marker, p.rotation, S);
  if (going) {
    // Even array 0 starts with the profile's X extent along its bottom edge. Odd array 1 starts
    // with its Y extent along its right edge.
    TekDimArrays arrays(2);
    arrays[0] = {Point3{zv_bounds_min(0), zv_bounds_min(1), 0},
                 Point3{zv_bounds_max(0), zv_bounds_min(1), 0}};
    arrays[1] = {Point3{zv_bounds_max(0), zv_bounds_min(1), 0},
                 Point3{zv_bounds_max(0), zv_bounds_max(1), 0}};
    // A symmetric plate is centred on P. Otherwise plateOffset is P's distance from the plate's
    // lower-left corner: width 200 with offset 50 gives x0 = P.x − 50 and x1 = P.x + 150.
    const double x0 = symmetric ? P.x - p.plate[0] / 2 : P.x - p.plateOffset[0];
    const double y0 = symmetric ? P.y - p.plate[1] / 2 : P.y - p.plateOffset[1];
    const double x1 = x0 + p.plate[0], y1 = y0 + p.plate[1];
    // From here the bounds hold only the plate, and the chains and texts are placed from it. The
    // holes do not grow the bounds, since grow is false.
    zv_bounds_reset();
    zv_bounds_add(Point3{x0, y0, 0});
    zv_bounds_add(Point3{x1, y1, 0});
    arrays[0].push_back(Point3{x0, y0, 0});
    arrays[0].push_back(Point3{x1, y0, 0});
    arrays[1].push_back(Point3{x1, y0, 0});
    arrays[1].push_back(Point3{x1, y1, 0});
    Point3 plate[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    wchar_t layer[ZV_INI_VALUE_LEN];
    tek_layer_for_command(layer, L"VoetplaatPlaat");
    zv_entmake_pline(plate, 4, layer, nullptr, 1, 1);
    // The plate layer is made current so the hole inserts go onto it.
    zv_layer_set_current(layer, 0, nullptr, 1);

    wchar_t block[ZV_INI_VALUE_LEN];
    tek_pattern_block_name(block, ZV_INI_VALUE_LEN);
    for (int32_t i = 0; i < p.groupCount; ++i) {
      const BoltPatternGroup& g = p.groups[i];
      if (g.diameter <= 0) continue;
      // Each valid group adds an X array and a Y array, seeded with the plate's edges.
      // tek_pattern_holes appends the first row's holes and the row positions to them.
      const size_t xi = arrays.size();
      arrays.push_back({Point3{x0, y0, 0}, Point3{x1, y0, 0}});
      arrays.push_back({Point3{x1, y0, 0}, Point3{x1, y1, 0}});
      const std::vector<double> dx = tek_pattern_distances(g.delta[0]);
      const std::vector<double> dy = tek_pattern_distances(g.delta[1]);
      Point3 ref{x0 + g.offset[0], y0 + g.offset[1], 0};
      // In symmetric mode the group's offsets are ignored and the grid is centred on P. X
      // distances 60 and 60 sum to 120, so the first hole sits 60 left of P.
      if (symmetric) {
        double sx = 0, sy = 0;
        for (double v : dx) sx += v;
        for (double v : dy) sy += v;
        ref = Point3{P.x - sx / 2, P.y - sy / 2, 0};
      }
      tek_pattern_holes(ref, dx, dy, g.diameter, block, false, &arrays[xi], &arrays[xi + 1]);
    }

    if (tek_pattern_flag(L"PatroonPlaatsMaatvoering")) tek_pattern_dimension(arrays, d, true);
    if (tek_pattern_flag(L"PatroonPlaatsTekst")) {
      tek_pattern_text_setup(L"VoetplaatTeksthoogte", 25.0, L"VoetplaatTekstOpTekstlaag",
                             L"VoetplaatTekst");
      // The text column starts one step right of and above the plate's lower-right corner. Each
      // line moves it one step down.
      Point3 t{zv_bounds_max(0) + d, zv_bounds_min(1) + d, 0};
      wchar_t text[256], format[256];
      zv_get_message(text, TEK_STEEL_MSG, 37, ZV_T_STRING, p.profileName);
      tek_pattern_text_line(text, &t, d);
      for (int32_t i = 0; i < p.groupCount; ++i) {
        if (p.groups[i].diameter <= 0) continue;
        tek_pattern_hole_text(p.groups[i].diameter, text, 256);
        tek_pattern_text_line(text, &t, d);
      }
      zv_get_message(format, TEK_STEEL_MSG, 40, ZV_T_NONE, nullptr);
      // Message 40 is a format that takes the plate's length, width and thickness.
      swprintf(text, 256, format, p.plate[0], p.plate[1], p.plate[2]);
      tek_pattern_text_line(text, &t, d);
    }
    // The position number is asked for only when it is not empty.
    if (p.positionNumber[0]) position_number(p);
  }
  tek_bolt_pattern_free(&p);
  zv_osmode_restore();
  acedRetVoid();
  return 0;
}
