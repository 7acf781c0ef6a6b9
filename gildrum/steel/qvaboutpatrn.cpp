// qvaboutpatrn: a bolt or hole pattern in a plate without a profile, from the
// pattern dialog: one hole block per hole, chained dimensions and one text
// per hole group; and the dimension and text helpers that the base plate
// shares with it (see tek_bolt_pattern.h).
#include <cmath>
#include <cwchar>
#include <numbers>

#include "arx/acedads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_dimstyles.h"
#include "core/tek_drawing_data.h"
#include "core/tek_layers.h"
#include "steel/tek_bolt_pattern.h"
#include "steel/tek_profile_draw.h"
#include "zv_catalog.h"
#include "zv_extents.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_savevars.h"
#include "zv_string.h"
#include "zv_text.h"
#include "zv_values.h"

// Chains at even indices of arrays run along X and those at odd indices along Y, which is why each
// axis steps by 2. Both start from the bounds the caller collected: X chains go below the minimum
// y, Y chains go right of the maximum x. at moves one distance d before each chain, so the first
// chain already clears the pattern. For example, with bounds (0,0)-(100,50) and d 10, the first
// two X chains lie at y -10 and -20 and the first Y chain at x 110.
void tek_pattern_dimension(const TekDimArrays& arrays, double d, bool overall) {
  zv_layer_set_current(tek_cfg_dim_layer(), 0, nullptr, 1);
  for (int axis = 0; axis < 2; ++axis) {
    Point3 at{axis == 0 ? zv_bounds_min(0) : zv_bounds_max(0), zv_bounds_min(1), 0};
    const double angle = axis == 0 ? 0.0 : std::numbers::pi / 2;
    const std::vector<Point3>* last = nullptr;
    for (size_t i = size_t(axis); i < arrays.size(); i += 2) {
      if (axis == 0)
        at.y -= d;
      else
        at.x += d;
      last = &arrays[i];
      Point3 location = at;
      tek_dim_chain_draw(location, angle, last->data(), int32_t(last->size()), 0, 2);
    }
    // at is not advanced after the loop, so the last chain of the axis is drawn again at its own
    // offset, with 3 in place of 2 as the last argument.
    if (overall && last) {
      Point3 location = at;
      tek_dim_chain_draw(location, angle, last->data(), int32_t(last->size()), 0, 3);
    }
  }
}

// A height that cannot be read, or is not above 0, falls back to defaultHeight. The on-text-layer
// flag defaults to 1, and then the layer follows the height; otherwise it follows the role key.
void tek_pattern_text_setup(const wchar_t* heightItem, double defaultHeight,
                            const wchar_t* onTextLayer, const wchar_t* roleKey) {
  const wchar_t* ini = tek_cfg_user_ini();
  double h = defaultHeight;
  if (zv_get_ini(ini, L"Staal", heightItem, ZV_T_REAL, &h) != 0 || h <= 0) h = defaultHeight;
  wchar_t layer[ZV_INI_VALUE_LEN];
  if (tek_cfg_get_flag(ini, L"Staal", onTextLayer, 1))
    tek_text_layer_for_height(layer, h);
  else
    tek_layer_for_command(layer, roleKey);
  zv_layer_set_current(layer, 0, nullptr, 1);
  const QVADefStruct* rec = tek_drawing_data();
  // The text style size is the height over 10 times the drawing's dimension scale, or times 1
  // without drawing data. For example, height 25 and scale 20 give 50.
  zv_textstyle_activate(nullptr, h / 10 * (rec ? rec->dimScale : 1));
}

// The text is cut to the 256-slot buffer and trimmed, then placed at *at without rotation. *at
// then moves down d, so repeated calls stack the lines downward.
void tek_pattern_text_line(const wchar_t* text, Point3* at, double d) {
  wchar_t line[256];
  tek_copy_cut(line, 256, text);
  zv_trim(line);
  zv_text(line, *at, ZvTextAngle::Radians(0), 0);
  at->y -= d;
}

// The order is dialog, point, holes with their dimension chains, then texts. Every early return
// frees the pattern record and returns void to the host.
int tek_cmd_qvaboutpatrn() {
  TekCommandScope scope;
  BoltPattern p = {};
  tek_copy_cut(p.profileName, TEK_BOLT_NAME_LEN, tek_cfg_std_hea_profile());
  wcscpy(p.positionNumber, L"1");
  if (tek_bolt_pattern_dialog(&p, 74) != 0) {
    tek_bolt_pattern_free(&p);
    acedRetVoid();
    return 0;
  }
  wchar_t prompt[256];
  zv_get_message(prompt, TEK_STEEL_MSG, 8, ZV_T_NONE, nullptr);
  Point3 at;
  if (zv_getpoint(nullptr, prompt, &at, 0, nullptr, nullptr) != RTNORM) {
    tek_bolt_pattern_free(&p);
    acedRetVoid();
    return 0;
  }
  // Snapping is switched off only after the point is picked, so the pick itself still snaps; it is
  // restored at the end.
  zv_osmode_save_off();

  const bool symmetric = tek_pattern_flag(L"PatroonSymmetrisch") != 0;
  const bool withInsertion = tek_pattern_flag(L"PatroonMaatvoerInvoegpunt") != 0;
  const QVADefStruct* rec = tek_drawing_data();
  const double d = tek_cfg_total_dim_distance() * (rec ? rec->dimScale : 1);
  wchar_t block[ZV_INI_VALUE_LEN];
  tek_pattern_block_name(block, ZV_INI_VALUE_LEN);
  wchar_t layer[ZV_INI_VALUE_LEN];
  tek_layer_for_command(layer, L"BoutpatroonBlock");
  zv_layer_set_current(layer, 0, nullptr, 1);

  // The bounds are collected from here on and later place the dimensions and texts; with
  // withInsertion the picked point counts too, so the chains clear it.
  zv_bounds_reset();
  if (withInsertion) zv_bounds_add(at);
  // W and H are the largest total X and Y spans among the groups that have a diameter. Subtracting
  // the reference point of the chosen insertion code on half of them moves at to the pattern's
  // centre.
  if (symmetric) {
    double W = 0, H = 0;
    for (int32_t i = 0; i < p.groupCount; ++i) {
      if (p.groups[i].diameter <= 0) continue;
      W = std::fmax(W, tek_pattern_distance_sum(p.groups[i].delta[0]));
      H = std::fmax(H, tek_pattern_distance_sum(p.groups[i].delta[1]));
    }
    // The insertion point is the chosen point of the pattern; at becomes its
    // centre.
    double rx = 0, ry = 0;
    tek_pattern_reference_point(p.insertionCode, W / 2, H / 2, &rx, &ry);
    at.x -= rx;
    at.y -= ry;
  }

  // For each group, arrays gets an optional [at]/[at] pair and then its X and Y hole arrays. This
  // keeps X at even and Y at odd indices, as tek_pattern_dimension reads them.
  TekDimArrays arrays;
  for (int32_t i = 0; i < p.groupCount; ++i) {
    const BoltPatternGroup& g = p.groups[i];
    if (g.diameter <= 0) continue;
    const std::vector<double> dx = tek_pattern_distances(g.delta[0]);
    const std::vector<double> dy = tek_pattern_distances(g.delta[1]);
    const size_t pairs = arrays.size();
    if (withInsertion) {
      arrays.push_back({at});
      arrays.push_back({at});
    }
    const size_t xi = arrays.size();
    arrays.emplace_back();
    arrays.emplace_back();
    // When symmetric, the group's offset is ignored and the group is centred on at. For example, X
    // distances {60, 60} sum to 120, so ref.x = at.x - 60.
    Point3 ref{at.x + g.offset[0], at.y + g.offset[1], 0};
    if (symmetric) {
      double sx = 0, sy = 0;
      for (double v : dx) sx += v;
      for (double v : dy) sy += v;
      ref = Point3{at.x - sx / 2, at.y - sy / 2, 0};
    }
    tek_pattern_holes(ref, dx, dy, g.diameter, block, true, &arrays[xi], &arrays[xi + 1]);
    if (withInsertion) {
      // The insertion point against the first hole and the first row.
      arrays[pairs].push_back(arrays[xi].front());
      arrays[pairs + 1].push_back(arrays[xi + 1].front());
    }
  }

  if (tek_pattern_flag(L"PatroonPlaatsMaatvoering")) tek_pattern_dimension(arrays, d, false);
  if (tek_pattern_flag(L"PatroonPlaatsTekst")) {
    tek_pattern_text_setup(L"VoetplaatTeksthoogte", 25.0, L"VoetplaatTekstOpTekstlaag",
                           L"BoutpatroonTekst");
    // The texts start d right of and d above the bounds' lower right. With withInsertion, each
    // group's line gets one extra step of d before it.
    Point3 t{zv_bounds_max(0) + d, zv_bounds_min(1) + d, 0};
    for (int32_t i = 0; i < p.groupCount; ++i) {
      if (p.groups[i].diameter <= 0) continue;
      if (withInsertion) t.y -= d;
      wchar_t text[256];
      tek_pattern_hole_text(p.groups[i].diameter, text, 256);
      tek_pattern_text_line(text, &t, d);
    }
  }
  tek_bolt_pattern_free(&p);
  zv_osmode_restore();
  acedRetVoid();
  return 0;
}
