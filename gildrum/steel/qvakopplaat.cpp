// qvakopplaat: a head plate in view, a rectangle with one group of holes
// (a grid, or one row at an angle), every hole dimensioned from the plate's
// edges, and three texts; with its dialog qva_kopplaat that sketches the
// plate and grows it to fit the holes.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <numbers>

#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_dimstyles.h"
#include "core/tek_drawing_data.h"
#include "core/tek_layers.h"
#include "steel/tek_bolt_pattern.h"
#include "steel/tek_bolt_pattern_ui.h"
#include "steel/tek_profile_draw.h"
#include "win32/crt.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_savevars.h"
#include "zv_string.h"
#include "zv_text.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

const wchar_t kDialog[] = L"qva_kopplaat";
const wchar_t kSection[] = L"Staal";

// The dialog's last screen position, -1 until it has been closed once. tek_head_plate_forget
// resets it.
int g_pos[2] = {-1, -1};
// The callbacks reach the record only through this pointer. tek_head_plate_dialog sets it for the
// dialog's run and then puts back the previous value.
BoltPattern* g_plate = nullptr;  // the record of the open dialog

double radians(double aunits) {
  zv_angle_from_aunits(aunits);
  return aunits;
}

// The hole centres from the first hole q: a grid without rotation, else one
// row along the rotation. Grid rows that follow a Y distance of 0 are empty.
std::vector<Point3> hole_centres(const BoltPattern& p, const Point3& q) {
  // Only the first group counts. Any rotation above 1e-6 gives one row of holes, one more than
  // there are X distances, placed at running sums of the distances. For example, {50, 50} at angle
  // 0 gives q.x, q.x+50 and q.x+100.
  std::vector<Point3> out;
  const BoltPatternGroup& g = p.groups[0];
  const std::vector<double> dx = tek_pattern_distances(g.delta[0]);
  if (p.rotation > 1e-6) {
    const double a = radians(p.rotation);
    double along = 0;
    for (size_t i = 0; i <= dx.size(); ++i) {
      if (i > 0) along += dx[i - 1];
      out.push_back(Point3{q.x + std::cos(a) * along, q.y + std::sin(a) * along, q.z});
    }
    return out;
  }
  return tek_pattern_grid(q, dx, tek_pattern_distances(g.delta[1]));
}

// Refreshes the tiles and grows the plate to hold the holes.
void refresh(ads_hdlg dlg) {
  BoltPattern& p = *g_plate;
  const BoltPatternGroup& g = p.groups[0];
  tek_pattern_set_real(dlg, L"cur_rotatie", p.rotation);
  tek_pattern_set_real(dlg, L"diameter", g.diameter);
  // A rotated pattern is a single row, so the Y distances are disabled.
  ads_mode_tile(dlg, L"1_delta", p.rotation > 1e-6 ? MODE_DISABLE : MODE_ENABLE);
  const double a = radians(p.rotation);
  for (int n = 0; n < 2; ++n) {
    double span = tek_pattern_distance_sum(g.delta[n]);
    if (p.rotation > 1e-6) {
      const double sx = tek_pattern_distance_sum(g.delta[0]);
      span = n == 0 ? sx * std::cos(a) : sx * std::sin(a);
    }
    const double need = span + p.plateOffset[n] + 1.2 * g.diameter;
    if (p.plate[n] < need) p.plate[n] = need;
  }
  tek_pattern_set_real(dlg, L"0_afm", p.plate[0]);
  tek_pattern_set_real(dlg, L"1_afm", p.plate[1]);
  tek_pattern_set_real(dlg, L"2_afm", p.plate[2]);
  tek_pattern_set_real(dlg, L"0_pat_offset", p.plateOffset[0]);
  tek_pattern_set_real(dlg, L"1_pat_offset", p.plateOffset[1]);

  short w = 0, h = 0;
  ads_dimensions_tile(dlg, L"plt_image", &w, &h);
  // The sketch fills 90 % of the tile and is centred. x0/y0 is the plate's lower left in tile
  // pixels, and py subtracts because tile y grows downward.
  const double s = 0.9 * std::fmin(w / p.plate[0], h / p.plate[1]);
  const double x0 = (w - s * p.plate[0]) / 2, y0 = (h + s * p.plate[1]) / 2;  // lower left
  auto px = [&](double x) { return short(std::lround(x0 + s * x)); };
  auto py = [&](double y) { return short(std::lround(y0 - s * y)); };
  ads_start_image(dlg, L"plt_image");
  ads_fill_image(0, 0, w, h, -15);
  const double cx[5] = {0, p.plate[0], p.plate[0], 0, 0}, cy[5] = {0, 0, p.plate[1], p.plate[1], 0};
  for (int i = 0; i < 4; ++i) ads_vector_image(px(cx[i]), py(cy[i]), px(cx[i + 1]), py(cy[i + 1]), -18);
  // Each hole is drawn as a cross with arms of half the scaled diameter. The colour comes from
  // KopplaatGatKleur, with 1 when the item is missing or above 255.
  if (g.diameter > 0) {
    int32_t colour = 1;
    if (zv_get_ini(tek_cfg_user_ini(), kSection, L"KopplaatGatKleur", ZV_T_SHORT, &colour) != 0 ||
        colour > 255)
      colour = 1;
    const double arm = g.diameter * s / 2;
    for (const Point3& c : hole_centres(p, Point3{p.plateOffset[0], p.plateOffset[1], 0})) {
      ads_vector_image(short(px(c.x) - arm), py(c.y), short(px(c.x) + arm), py(c.y), short(colour));
      ads_vector_image(px(c.x), short(py(c.y) - arm), px(c.x), short(py(c.y) + arm), short(colour));
    }
  }
  ads_end_image();
}

void on_rotation(ads_callback_packet* cb) {
  // The tiles are refreshed only when the typed rotation was accepted.
  if (tek_pattern_rotation_typed(cb->dialog, L"rotatie", &g_plate->rotation) == 0) refresh(cb->dialog);
}

void on_rotation_slider(ads_callback_packet* cb) {
  tek_pattern_rotation_slid(cb->dialog, L"rotatie", &g_plate->rotation);
  refresh(cb->dialog);
}

void on_size(ads_callback_packet* cb) {
  if (tek_pattern_read_plate_size(cb, g_plate->plate) == 0) refresh(cb->dialog);
}

void on_diameter(ads_callback_packet* cb) {
  if (tek_pattern_read_real(cb->dialog, L"diameter", ZV_RULE_POSITIVE, &g_plate->groups[0].diameter,
                            23, 24) == 0)
    refresh(cb->dialog);
}

void on_delta(ads_callback_packet* cb) {
  wchar_t key[32] = L"";
  ads_get_attr_string(cb->tile, L"key", key, 32);
  // The key's first character picks the axis: "1_delta" gives Y and any other key gives X.
  const int axis = key[0] == L'1' ? 1 : 0;
  if (tek_pattern_read_delta(cb->dialog, key, g_plate->groups[0].delta[axis]) == 0)
    refresh(cb->dialog);
}

void on_offset(ads_callback_packet* cb) {
  wchar_t key[32] = L"";
  ads_get_attr_string(cb->tile, L"key", key, 32);
  const int axis = key[0] == L'1' ? 1 : 0;
  if (tek_pattern_read_real(cb->dialog, key, ZV_RULE_NOT_NEGATIVE, &g_plate->plateOffset[axis], 34,
                            35) == 0)
    refresh(cb->dialog);
}

// The diameter is read again on OK, and an invalid value keeps the dialog open. Closing stores its
// position in g_pos for the next opening.
void on_accept(ads_callback_packet* cb) {
  double d = 0;
  if (tek_pattern_read_real(cb->dialog, L"diameter", ZV_RULE_POSITIVE, &d, 23, 24) != 0) return;
  g_plate->groups[0].diameter = d;
  ads_get_tile(cb->dialog, L"pos_nr", g_plate->positionNumber, TEK_PATTERN_POSNR_LEN);
  ads_done_positioned_dialog(cb->dialog, DLGOK, &g_pos[0], &g_pos[1]);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

// A point item of [Staal] (type 5009 or 5002) into v; false when unreadable.
bool read_point(const wchar_t* item, int type, double* v) {
  return zv_get_ini(tek_cfg_user_ini(), kSection, item, type, v) == 0;
}

// The start values of the record (see the dialog).
void set_up(BoltPattern* p) {
  *p = BoltPattern{};
  p->profileMode = 1;
  p->profileData = 1;
  wcscpy(p->positionNumber, L"1");
  double size[3] = {50, 50, 10};
  if (!read_point(L"DefaultKopplaatAfm", ZV_T_POINT3, size)) size[0] = 50, size[1] = 50, size[2] = 10;
  for (int i = 0; i < 3; ++i) p->plate[i] = size[i];
  double off[3] = {19, 19, 0};
  if (!read_point(L"DefaultKopplaatOffset", ZV_T_POINT2, off)) {
    double one = 19;
    if (zv_get_ini(tek_cfg_user_ini(), kSection, L"DefaultKopplaatOffset", ZV_T_REAL, &one) != 0)
      one = 19;
    off[0] = off[1] = one;
  }
  p->plateOffset[0] = off[0];
  p->plateOffset[1] = off[1];
}

// A text item of [Staal] into out; false when it is missing.
bool read_format(const wchar_t* item, wchar_t* out, size_t size) {
  return zv_get_ini(tek_cfg_user_ini(), kSection, item, ZV_T_STRING, out, size) == 0;
}

}  // namespace

// The plate sizes and offsets are saved before the groups are reset and written back after, so the
// caller's values survive the reset. A failed reset returns -32000.
int tek_head_plate_dialog(BoltPattern* p) {
  const double plate[3] = {p->plate[0], p->plate[1], p->plate[2]};
  const double offset[2] = {p->plateOffset[0], p->plateOffset[1]};
  if (tek_bolt_pattern_reset_groups(p) != 0) return -32000;
  for (int i = 0; i < 3; ++i) p->plate[i] = plate[i];
  p->plateOffset[0] = offset[0];
  p->plateOffset[1] = offset[1];
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_pos[0], g_pos[1], &dlg) != RTNORM ||
      !dlg)
    return tek_dialog_failed(kDialog);
  // The enclosing record is kept and put back after the dialog, so a dialog opened while another
  // runs does not leave g_plate pointing at this call's record.
  BoltPattern* outerRecord = g_plate;
  g_plate = p;
  TekDclScope dclScope(dlg);
  zv_dcl_label(dlg, 3, 75, tek_host_release_name);
  ads_set_tile(dlg, L"pos_nr", p->positionNumber);
  ads_set_tile(dlg, L"rotatie", L"0");
  refresh(dlg);
  ads_action_tile(dlg, L"cur_rotatie", on_rotation);
  ads_action_tile(dlg, L"rotatie", on_rotation_slider);
  for (const wchar_t* k : {L"0_afm", L"1_afm", L"2_afm"}) ads_action_tile(dlg, k, on_size);
  ads_action_tile(dlg, L"diameter", on_diameter);
  for (const wchar_t* k : {L"0_delta", L"1_delta"}) ads_action_tile(dlg, k, on_delta);
  for (const wchar_t* k : {L"0_pat_offset", L"1_pat_offset"}) ads_action_tile(dlg, k, on_offset);
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  dclScope.end();
  g_plate = outerRecord;
  // 0 only for OK; a cancel and any other close give 1.
  return status == DLGOK ? 0 : 1;
}

int tek_cmd_qvakopplaat() {
  TekCommandScope scope;
  BoltPattern p;
  set_up(&p);
  if (tek_head_plate_dialog(&p) != 0) {
    tek_bolt_pattern_free(&p);
    acedRetVoid();
    return 0;
  }
  wchar_t prompt[256];
  zv_get_message(prompt, TEK_STEEL_MSG, 8, ZV_T_NONE, nullptr);
  Point3 P;
  if (zv_getpoint(nullptr, prompt, &P, 0, nullptr, nullptr) != RTNORM) {
    tek_bolt_pattern_free(&p);
    acedRetVoid();
    return 0;
  }
  zv_osmode_save_off();
  const double length = p.plate[0], width = p.plate[1];
  const Point3 LL = P, LR{P.x + length, P.y, P.z};
  Point3 corners[4] = {LL, LR, Point3{P.x + length, P.y + width, P.z}, Point3{P.x, P.y + width, P.z}};
  for (Point3& c : corners) c.z = 0;  // no bulges
  wchar_t layer[ZV_INI_VALUE_LEN];
  tek_layer_for_command(layer, L"KopplaatOmtrek");
  zv_entmake_pline(corners, 4, layer, nullptr, 1, 1);

  wchar_t block[ZV_INI_VALUE_LEN];
  tek_pattern_block_name(block, ZV_INI_VALUE_LEN);
  tek_layer_for_command(layer, L"KopplaatGaten");
  zv_layer_set_current(layer, 0, nullptr, 1);
  const BoltPatternGroup& g = p.groups[0];
  // Even indices measure from LL and give the X chain; odd indices measure from LR and give the Y
  // chain.
  TekDimArrays pairs;  // [LL, hole], [LR, hole] per dimensioned position
  auto add_pair = [&](const Point3& at) {
    pairs.push_back({LL, at});
    pairs.push_back({LR, at});
  };
  // Q is the first hole's centre: the picked corner moved by the plate offsets.
  const Point3 Q{P.x + p.plateOffset[0], P.y + p.plateOffset[1], P.z};
  if (g.diameter > 0) {
    // The hole block is scaled by the diameter on both axes.
    for (const Point3& c : hole_centres(p, Q)) zv_block_insert_ucs(block, c, g.diameter, g.diameter, 0);
    if (p.rotation > 1e-6) {
      for (const Point3& c : hole_centres(p, Q)) add_pair(c);
    } else {
      const std::vector<double> dx = tek_pattern_distances(g.delta[0]);
      const std::vector<double> dy = tek_pattern_distances(g.delta[1]);
      double sx = 0;
      for (double v : dx) sx += v;
      double y = Q.y;
      // First, each hole of the first grid row gets a pair. After that, each Y distance adds one
      // pair at the height of the following row, Q.y plus the distances up to and including dy[j].
      // For example, {40, 0, 40} gives heights Q.y+40, Q.y+40 and Q.y+80.
      for (size_t j = 0; j <= dy.size(); ++j) {
        if (j > 0) y += dy[j - 1];
        const bool holes = j == 0 || dy[j - 1] > 0;
        if (j == 0) {
          size_t firstRow = 0;
          const std::vector<Point3> row = tek_pattern_grid(Q, dx, dy, &firstRow);
          for (size_t i = 0; i < firstRow; ++i) add_pair(row[i]);
        }
        if (j < dy.size()) add_pair(Point3{holes ? Q.x + sx : Q.x, y + dy[j], Q.z});
      }
    }
  }

  const QVADefStruct* rec = tek_drawing_data();
  const double d = tek_cfg_total_dim_distance() * (rec ? rec->dimScale : 1);
  const wchar_t* ini = tek_cfg_user_ini();
  if (tek_cfg_get_flag(ini, kSection, L"KopplaatPlaatsMaatvoering", 1) && !pairs.empty()) {
    zv_layer_set_current(tek_cfg_dim_layer(), 0, nullptr, 1);
    for (int axis = 0; axis < 2; ++axis) {
      // X chains start d below LL and Y chains d right of LR. Each chain drawn moves the next one
      // a further d outward.
      Point3 at = axis == 0 ? Point3{LL.x, LL.y - d, LL.z} : Point3{LR.x + d, LR.y, LR.z};
      double previous = 0;
      for (size_t i = size_t(axis); i < pairs.size(); i += 2) {
        const std::vector<Point3>& a = pairs[i];
        const double extent = axis == 0 ? a[1].x - a[0].x : a[1].y - a[0].y;
        // A pair whose extent equals the one just before it on the same axis, within 1e-6, is
        // skipped and does not move the next chain. Only neighbours are compared: extents 19, 69,
        // 19 draw all three.
        const bool same = i >= 2 && std::fabs(extent - previous) <= 1e-6;
        previous = extent;
        if (same) continue;
        Point3 location = at;
        tek_dim_chain_draw(location, axis == 0 ? 0.0 : std::numbers::pi / 2, a.data(), 2, 0, 2);
        if (axis == 0)
          at.y -= d;
        else
          at.x += d;
      }
    }
  }

  if (tek_cfg_get_flag(ini, kSection, L"KopplaatPlaatsTekst", 1)) {
    tek_pattern_text_setup(L"KopplaatTeksthoogte", 25.0, L"KopplaatTekstOpTekstlaag",
                           L"KopplaatTekst");
    // The three texts start d right of and d above LR and stack downward.
    Point3 t{LR.x + d, LR.y + d, 0};
    wchar_t format[ZV_INI_VALUE_LEN], text[ZV_INI_VALUE_LEN];
    if (read_format(L"KopplaatPosnrFormat", format, ZV_INI_VALUE_LEN)) {
      const wchar_t* names[1] = {L"POSNR"};
      const wchar_t* values[1] = {p.positionNumber};
      // The POSNR field of the format takes the position number; without the format item the bare
      // number is written.
      zv_fill_fields(format, names, values, 1, nullptr);
      tek_pattern_text_line(format, &t, d);
    } else {
      tek_pattern_text_line(p.positionNumber, &t, d);
    }
    zv_get_message(format, TEK_STEEL_MSG, 42, ZV_T_NONE, nullptr);
    // Catalogue message 42 is the format for the plate's three sizes.
    swprintf(text, ZV_INI_VALUE_LEN, format, p.plate[0], p.plate[1], p.plate[2]);
    tek_pattern_text_line(text, &t, d);
    if (read_format(L"KopplaatGatenFormat", format, ZV_INI_VALUE_LEN)) {
      wchar_t diameter[32];
      // The diameter goes into the DIAMETER field without decimals; without the format item,
      // message 43 formats it.
      swprintf(diameter, 32, L"%.0lf", g.diameter);
      const wchar_t* names[1] = {L"DIAMETER"};
      const wchar_t* values[1] = {diameter};
      zv_fill_fields(format, names, values, 1, nullptr);
      tek_pattern_text_line(format, &t, d);
    } else {
      zv_get_message(text, TEK_STEEL_MSG, 43, ZV_T_REAL, &g.diameter);
      tek_pattern_text_line(text, &t, d);
    }
  }
  tek_bolt_pattern_free(&p);
  zv_osmode_restore();
  acedRetVoid();
  return 0;
}

// With the position reset, the dialog opens at its default place the next time.
void tek_head_plate_forget() { g_pos[0] = g_pos[1] = -1; }
