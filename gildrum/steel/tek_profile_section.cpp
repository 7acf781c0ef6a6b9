// A profile drawn in section, and the name text that every profile drawing
// places (see tek_profile_draw.h).
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <numbers>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "core/tek_config.h"
#include "core/tek_drawing_data.h"
#include "core/tek_layers.h"
#include "steel/tek_profile_xdata.h"
#include "steel/tek_profile_draw.h"
#include "steel/tl_outline.h"
#include "zv_catalog.h"
#include "zv_entmake.h"
#include "zv_extents.h"
#include "zv_geom.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_text.h"
#include "zv_values.h"

namespace {

// The settings file section under which every profile text and drawing item in this file is read
// and written.
const wchar_t kSection[] = L"Staal";

// A real item of the user settings file; missing: def, written when asked.
double user_real(const wchar_t* item, double def, bool writeMissing) {
  const wchar_t* ini = tek_cfg_user_ini();
  double value = def;
  if (zv_ini_use_default(ini, kSection, item, -1) != 0) {
    // value still holds def here, so a missing item is written with its default and later runs
    // read that same number.
    if (writeMissing) zv_set_ini(ini, kSection, item, ZV_T_REAL, &value);
    return def;
  }
  zv_get_ini(ini, kSection, item, ZV_T_REAL, &value);
  return value;
}

// The section's offset of the picked point (insertion code, mirrored or not).
void insertion_offset(uint32_t code, bool mirror, double h, double b, double* dx, double* dy) {
  // Horizontal side of the code: -1 right (the outline moves left), +1 left.
  static const int side[9] = {0, -1, 0, 1, 1, 1, 0, -1, -1};
  // Vertical side of the code, +1 above and -1 below. Code 3 with b 200, h 300, not mirrored gives
  // dx 100 and dy 150; mirrored, dx becomes -100.
  static const int level[9] = {0, 1, 1, 1, 0, -1, -1, -1, 0};
  // A code above 8 falls back to 0, which has no offset in either direction.
  if (code > 8) code = 0;
  *dx = side[code] * (mirror ? -1 : 1) * b / 2;
  *dy = level[code] * h / 2;
}

}  // namespace

// Resets every field to its in-class value first, so only the five layer names come from the
// command's layer setup.
void tek_profile_settings_defaults(ProfileDrawSettings* s) {
  *s = ProfileDrawSettings{};
  tek_layer_for_command(s->sectionLayer, L"ProfDrsnOmtrek");
  tek_layer_for_command(s->viewLayer, L"ProfAanzOmtrek");
  tek_layer_for_command(s->hiddenLayer, L"ProfStippel");
  tek_layer_for_command(s->hatchLayer, L"ProfArcering");
  tek_layer_for_command(s->textLayer, L"ProfTekst");
}

int tek_profile_text_position(int32_t* bits, int32_t* hsign, int32_t* vsign, wchar_t* just) {
  const wchar_t* ini = tek_cfg_user_ini();
  wchar_t value[ZV_INI_VALUE_LEN] = L"MiddenBoven";
  // A missing item is written with the default already in value, so the text sits above the middle
  // until the user changes it.
  if (zv_ini_use_default(ini, kSection, L"ProfielTekstPositie", -1) != 0) {
    zv_set_ini(ini, kSection, L"ProfielTekstPositie", ZV_T_STRING, value);
  } else {
    zv_get_ini(ini, kSection, L"ProfielTekstPositie", ZV_T_STRING, value, ZV_INI_VALUE_LEN);
    zv_trim(value);
    if (!value[0]) wcscpy(value, L"MiddenBoven");
  }
  // Upper-cased so that the word matching below ignores case.
  for (wchar_t* p = value; *p; ++p) *p = wchar_t(towupper(*p));
  // Defaults are centre (bit 2) and middle (bit 16). "MiddenBoven" upper-cases to "MIDDENBOVEN":
  // no "LINK" or "RECHT", so hb 2, hs 0, 'C'; "BOVEN" gives vb 8, vs 1, 'B'. Bits end as 10 and
  // just as "BC".
  int32_t hb = 2, hs = 0, vb = 16, vs = 0;
  wchar_t hl = L'C', vl = L'M';
  // "LINK" is tested before "RECHT", so a value holding both counts as left; "BOVEN" likewise wins
  // over "ONDER".
  if (wcsstr(value, L"LINK")) hb = 1, hs = 1, hl = L'L';
  else if (wcsstr(value, L"RECHT")) hb = 4, hs = -1, hl = L'R';
  if (wcsstr(value, L"BOVEN")) vb = 8, vs = 1, vl = L'B';
  else if (wcsstr(value, L"ONDER")) vb = 32, vs = -1, vl = L'T';
  if (bits) *bits = hb + vb;
  if (hsign) *hsign = hs;
  if (vsign) *vsign = vs;
  if (just) {
    just[0] = vl;
    just[1] = hl;
    just[2] = L'\0';
  }
  return 0;
}

void tek_profile_name_text(const ProfileDrawSettings* s, const Point3& anchor, double angle) {
  const QVADefStruct* rec = tek_drawing_data();
  const double usf = rec ? rec->dimScale : 1;
  double height = user_real(L"ProfielTekstHoogte", 25.0, true);
  if (height <= 0) height = 25.0;
  // The style height is a tenth of the setting times the drawing's scale: 25 with dimScale 20
  // gives 50.
  zv_textstyle_activate(nullptr, height / 10 * usf);
  const double offX = user_real(L"ProfTekstOffsetX", 1.0, false) * usf;
  const double offY = user_real(L"ProfTekstOffsetY", 1.0, false) * usf;
  int32_t hs = 0, vs = 0;
  wchar_t just[3];
  tek_profile_text_position(nullptr, &hs, &vs, just);
  Point3 at = anchor;
  // Each offset takes the sign of its side, so text on a centred side gets no offset in that
  // direction.
  zv_polar_offset(&at, angle, hs * offX, vs * offY);
  zv_layer_set_current(s->textLayer, 0, nullptr, 0);
  double units = angle;
  zv_angle_to_aunits(units);
  // A leading '$' is left out of the placed text.
  const wchar_t* text = s->profileName[0] == L'$' ? s->profileName + 1 : s->profileName;
  resbuf* cmd = acutBuildList(RTSTR, L"_.TEXT", RTSTR, L"_J", RTSTR, just, RT3DPOINT, at.ads(),
                              RTREAL, units, RTSTR, text, 0);
  if (cmd) {
    acedCmdS(cmd);
    acutRelRb(cmd);
  }
}

int tek_profile_draw_section(const ProfileDrawSettings* s) {
  const QVADefStruct* rec = tek_drawing_data();
  const double uvm = rec ? rec->unitFactor : 1;
  wchar_t prompt[256];
  zv_get_message(prompt, TEK_STEEL_MSG, 8, ZV_T_NONE, nullptr);
  Point3 at;
  // A cancelled point ends the command with 1 before anything is drawn.
  if (zv_getpoint(nullptr, prompt, &at, 0, nullptr, nullptr) != RTNORM) return 1;
  zv_osmode_save_off();

  TekProfileName name(s->profileName);
  ProfileOutline outline = {};
  ProfileProperties props{};
  tl_profile_outline(name.text, nullptr, &outline, TL_ARC_BULGE, &props);
  const bool mirror = s->mirror != 0;
  const double h = props.v[TL_H] * uvm, b = props.v[TL_B] * uvm;
  double dx = 0, dy = 0;
  insertion_offset(s->insertionCode, mirror, h, b, &dx, &dy);
  double a = s->rotation;
  zv_angle_from_aunits(a);
  const double ca = std::cos(a), sa = std::sin(a);

  TekProfileXData xdata(name.text, 0, s->insertionCode);
  EntityName marker;
  // The last entity before drawing, so that zv_ss_since later selects only this outline's pieces
  // for the hatch.
  zv_entlast(&marker);
  // The bounds gather the local x and y after the insertion offset but before rotation; the name
  // anchor below is taken from them.
  zv_bounds_reset();

  // The outline's pieces, each a closed polyline.
  Point3* work = new Point3[size_t(outline.count) + 20];
  int32_t n = 0;
  int result = 0;
  // Writes the gathered points as one closed polyline with the profile XData and restarts the
  // buffer; a failure stops the loop and its result is returned.
  auto flush = [&] {
    result = zv_entmake_pline(work, n, s->sectionLayer, xdata.list(), 1, 1);
    n = 0;
    return result == 0;
  };
  bool going = true;
  for (int32_t i = 0; i < outline.count && going; ++i) {
    const ProfileOutlinePoint& p = outline.points[i];
    // A point whose x is 1e35 or more in size ends the current piece instead of being drawn.
    if (std::fabs(p.x) >= 1e35) {
      going = flush();
      continue;
    }
    const double x = p.x * (mirror ? -uvm : uvm) + dx, y = p.y * uvm + dy;
    // Mirroring negates x, which reverses each arc's turn, so the bulge changes sign too.
    const double bulge = mirror ? -p.bulge : p.bulge;
    zv_bounds_add_coord(0, x);
    zv_bounds_add_coord(1, y);
    zv_bounds_add_coord(2, bulge);
    // The local point is rotated about the origin and moved to the picked point; z carries the
    // bulge.
    work[n++] = Point3{ca * x - sa * y + at.x, sa * x + ca * y + at.y, bulge};
  }
  // The last piece has no separator after it, so it is written here.
  if (going) flush();
  delete[] work;
  tl_outline_free(&outline);
  if (result != 0) return result;

  if (s->hatch) {
    double dimscale = 1;
    zv_get_var(L"DIMSCALE", ZV_T_REAL, &dimscale, sizeof dimscale);
    // Hatch lines run at 45 degrees to the profile, spaced at half DIMSCALE: DIMSCALE 20 gives a
    // spacing of 10.
    double hatchAngle = a + std::numbers::pi / 4;
    zv_angle_to_aunits(hatchAngle);
    zv_layer_set_current(s->hatchLayer, 0, nullptr, 0);
    EntityName ss;
    int r = zv_ss_since(marker, &ss);
    if (r != 0) return r;
    resbuf* cmd = acutBuildList(RTSTR, L"_.HATCH", RTSTR, L"_U", RTREAL, hatchAngle, RTREAL,
                                dimscale * 0.5, RTSTR, L"_N", RTPICKS, ss.w, RTSTR, L"", 0);
    int done = cmd ? acedCmdS(cmd) : RTERROR;
    if (cmd) acutRelRb(cmd);
    acedSSFree(ss.w);
    if (done != RTNORM) return 1;
  }

  if (s->placeName) {
    int32_t bits = 0;
    tek_profile_text_position(&bits, nullptr, nullptr, nullptr);
    // The anchor follows the text position bits in the unrotated frame: bit 1 the left bound, bit
    // 4 the right, otherwise the middle. With x bounds -100 to 100 and bits 10 that is x 0 and y
    // at the upper bound.
    const double x = (bits & 1)   ? zv_bounds_min(0)
                     : (bits & 4) ? zv_bounds_max(0)
                                  : (zv_bounds_min(0) + zv_bounds_max(0)) / 2;
    const double y = (bits & 8)    ? zv_bounds_max(1)
                     : (bits & 32) ? zv_bounds_min(1)
                                   : (zv_bounds_min(1) + zv_bounds_max(1)) / 2;
    Point3 anchor{x + at.x, y + at.y, at.z};
    // Moved to the picked point and then turned about it by the rotation, the same transform the
    // outline points got.
    zv_rotate_points(&anchor, 1, at, a);
    tek_profile_name_text(s, anchor, a);
  }
  return 0;
}
