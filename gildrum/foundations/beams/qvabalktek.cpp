// qvabalktek: the cross-section of a concrete beam hanging below its top
// line, with optional floor slabs and noses on either side, dimensions and
// a stirrup with bar symbols, from the dialog qva_teken_balk. The dialog
// opens again after each section until it is closed; the sizes and switches
// live in [Beton] of the user settings and go back there however the
// command ends.
//
// The section is drawn in a UCS at the insertion point (the middle of the
// beam's top), x to the right and y up; the UCS is World afterwards.
#include <cmath>
#include <cwchar>
#include <vector>

#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_dimstyles.h"
#include "core/tek_drawing_data.h"
#include "core/tek_layers.h"
#include "foundations/beams/tek_beam_cmds.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_getvalue.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_path.h"
#include "zv_progress.h"
#include "zv_savevars.h"
#include "zv_string.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

const wchar_t kDialog[] = L"qva_teken_balk";
constexpr int kMsg = 25;
enum { kDraw = 101, kSizes = 8, kSwitches = 6 };
enum { kSlabL, kSlabR, kNoseL, kNoseR, kDimension, kReinforce };

const wchar_t* const kSizeItems[kSizes] = {
    L"BalkDsnBreedte",      L"BalkDsnHoogte",       L"BalkDsnVloerLinks",   L"BalkDsnVloerRechts",
    L"BalkDsnNeusLBreedte", L"BalkDsnNeusLHoogte",  L"BalkDsnNeusRBreedte", L"BalkDsnNeusRHoogte"};
const double kSizeDefaults[kSizes] = {300, 500, 200, 200, 100, 100, 100, 100};
const wchar_t* const kSwitchItems[kSwitches] = {L"BalkDsnTekVloerL", L"BalkDsnTekVloerR",
                                                 L"BalkDsnTekNeusL",  L"BalkDsnTekNeusR",
                                                 L"BalkDsnMaatvoeren", L"BalkDsnWapenen"};

// The sizes tiles that each switch governs (up to two; -1 none).
const int kGoverned[4][2] = {{2, -1}, {3, -1}, {4, 5}, {6, 7}};

// The sizes and switches of the beam section.
struct BeamSectionSizes {
  double size[kSizes];   // b, h, slab thicknesses, nose sizes (drawing units)
  int32_t on[kSwitches];  // slabs, noses, dimensions, reinforcement
};

struct SectionState {
  int x = -1, y = -1;  // the dialog's place
  BeamSectionSizes* sizes = nullptr;  // the running dialog's values
};
SectionState g_section;

void tile_key(wchar_t* key, int k, const wchar_t* what) { swprintf(key, 16, L"%d_%ls", k, what); }

// Enables or disables the sizes of switch k (0 to 3); focus on the first
// when enabling with focus.
void govern(ads_hdlg dlg, int k, bool on, bool focus) {
  for (int i = 0; i < 2; ++i) {
    if (kGoverned[k][i] < 0) continue;
    wchar_t key[16];
    tile_key(key, kGoverned[k][i], L"afm");
    ads_mode_tile(dlg, key, on ? MODE_ENABLE : MODE_DISABLE);
    if (on && focus && i == 0) ads_mode_tile(dlg, key, MODE_SETFOCUS);
  }
}

void on_toggle(ads_callback_packet* cb) {
  const int k = static_cast<int>(reinterpret_cast<intptr_t>(cb->client_data));
  govern(cb->dialog, k, cb->value && std::wcscmp(cb->value, L"1") == 0, true);
}

// Reads and checks the tiles into the sizes; 0 when all in force hold.
int check(ads_hdlg dlg, BeamSectionSizes* s) {
  for (int k = 0; k < kSwitches; ++k) {
    wchar_t key[16];
    tile_key(key, k, L"toggle");
    zv_tile_get_int(dlg, key, &s->on[k]);
  }
  for (int k = 0; k < kSizes; ++k) {
    const bool inForce = k < 2 || (k == 2 && s->on[kSlabL]) || (k == 3 && s->on[kSlabR]) ||
                         ((k == 4 || k == 5) && s->on[kNoseL]) || ((k == 6 || k == 7) && s->on[kNoseR]);
    if (!inForce) continue;
    wchar_t key[16];
    tile_key(key, k, L"afm");
    double v = 0;
    if (zv_tile_get_checked(dlg, key, ZV_T_REAL, ZV_RULE_POSITIVE, &v) != 0) {
      zv_ads_message(ZV_MB_OK, kMsg, 1, ZV_T_NONE, nullptr, 17, ZV_T_NONE, nullptr, 18, ZV_T_NONE,
                     nullptr, 0);
      ads_mode_tile(dlg, key, MODE_SETFOCUS);
      return 1;
    }
    s->size[k] = v;
  }
  return 0;
}

void close_if_valid(ads_callback_packet* cb, int status) {
  if (check(cb->dialog, g_section.sizes) == 0)
    ads_done_positioned_dialog(cb->dialog, status, &g_section.x, &g_section.y);
}
void on_accept(ads_callback_packet* cb) { close_if_valid(cb, DLGOK); }
void on_draw(ads_callback_packet* cb) { close_if_valid(cb, kDraw); }
void on_help(ads_callback_packet*) { tek_dialog_help(); }

// A factor of the drawing's record; a record not yet filled counts as 1.
double factor(double v) { return v > 0 ? v : 1.0; }

// One "_.LINE" through the points (UCS), ended with Enter.
void line_through(const std::vector<Point3>& pts) {
  resbuf* head = acutBuildList(RTSTR, L"_.LINE", 0);
  resbuf* last = head;
  for (const Point3& p : pts) {
    last->rbnext = acutBuildList(RT3DPOINT, &p.x, 0);
    last = last->rbnext;
  }
  last->rbnext = acutBuildList(RTSTR, L"", 0);
  acedCmdS(head);
  acutRelRb(head);
}

}  // namespace

void tek_beam_section_reinforcement(double b, double h, double u, int nose, double nw, double nh,
                                    std::vector<Point3>* stirrup, std::vector<Point3>* bars) {
  // Cover, bar size, hooks and thresholds are millimetres of the real beam.
  const double c = 23.0 * u, D = 46.0 * u, d = 16.0 * u;
  const double hook = 128.0 * u, hookShort = 90.0 * u, hookMid = 100.0 * u;
  const double tall = 300.0 * u, small = 100.0 * u;
  Point3 S[9] = {{-b / 2 + c, -c, 0}, {b / 2 - c, -c, 0}, {b / 2 - c, -h + c, 0}, {-b / 2 + c, -h + c, 0}};
  std::vector<Point3> B = {{S[0].x + d, S[0].y - d, 0}, {S[1].x - d, S[1].y - d, 0},
                           {S[2].x - d, S[2].y + d, 0}, {S[3].x + d, S[3].y + d, 0}};
  if (h - D > tall) {
    const double half = (B[0].y - B[3].y) / 2;
    B.push_back({B[0].x, B[0].y - half, 0});
    B.push_back({B[1].x, B[1].y - half, 0});
  }
  stirrup->clear();
  if (nose == 0) {
    S[4] = {S[0].x, S[0].y + d, 0};
    S[0].x -= d;
    S[5] = {S[0].x, S[0].y - hook, 0};
    S[6] = {S[4].x + hook, S[4].y, 0};
    *stirrup = {S[5], S[0], S[1], S[2], S[3], S[4], S[6]};
    *bars = B;
    return;
  }
  // The left nose; a right nose is its mirror image about the beam's axis.
  B[3].x -= nw;
  S[3].x -= nw;
  S[4] = {S[3].x, S[3].y + nh - D, 0};
  S[5] = {S[4].x + nw, S[4].y, 0};
  const Point3 inNose = {S[4].x + d, S[4].y - d, 0};
  B.push_back(inNose);
  B.push_back({inNose.x + nw, inNose.y, 0});
  bool s7 = false, s8 = false;
  if (nh - D < small) {
    S[6] = {S[5].x, S[5].y - (nh - d - D), 0};
    S[7] = S[6];
    S[7].x += nw < small ? hookShort : -hookShort;
    s7 = true;
  } else {
    S[6] = {S[5].x, S[5].y - hookMid, 0};
  }
  if (b - D < small) {
    S[5].x += b - d - D;
    S[8] = {S[5].x, S[5].y + hookShort, 0};
    s8 = true;
  } else {
    S[5].x += hookMid;
  }
  if (s7) stirrup->push_back(S[7]);
  for (int i : {6, 0, 1, 2, 3, 4, 5}) stirrup->push_back(S[i]);
  if (s8) stirrup->push_back(S[8]);
  *bars = B;
  if (nose == 2) {
    for (Point3& p : *stirrup) p.x = -p.x;
    for (Point3& p : *bars) p.x = -p.x;
  }
}

// The dialog on the sizes: 1 OK, 0 cancelled, 101 draw, -32000 it cannot
// be opened.
int tek_beam_section_dialog(BeamSectionSizes* s) {
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_section.x, g_section.y, &dlg) != RTNORM ||
      !dlg)
    return tek_dialog_failed(kDialog);
  TekDclScope dclScope(dlg);
  g_section.sizes = s;
  zv_dcl_label(dlg, 3, 53, tek_host_release_name);
  wchar_t format[24];
  zv_number_format(format, 101, 0);
  for (int k = 0; k < kSizes; ++k) {
    wchar_t key[16];
    tile_key(key, k, L"afm");
    zv_tile_set_real(dlg, key, format, s->size[k]);
  }
  for (int k = 0; k < kSwitches; ++k) {
    wchar_t key[16];
    tile_key(key, k, L"toggle");
    zv_tile_set_int(dlg, key, L"%d", s->on[k]);
    if (k < 4) {
      govern(dlg, k, s->on[k] != 0, false);
      ads_action_tile(dlg, key, on_toggle);
      ads_client_data_tile(dlg, key, reinterpret_cast<void*>(static_cast<intptr_t>(k)));
    }
  }
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"balk_tekenen", on_draw);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  dclScope.end();
  g_section.sizes = nullptr;
  return status;
}

// Asks the insertion point and draws the section. Always 0.
int tek_beam_section_draw(const BeamSectionSizes* s) {
  zv_osmode_save_off();
  wchar_t clayer[TEK_LAYER_LEN] = L"";
  zv_get_var(L"CLAYER", ZV_T_STRING, clayer);
  wchar_t prompt[ZV_MB_MSG_LEN];
  zv_get_message(prompt, kMsg, 11, ZV_T_NONE, nullptr);
  acutPrintf(L"\n");
  Point3 at;
  if (zv_getpoint(nullptr, prompt, &at, 0, nullptr, nullptr) != RTNORM) {
    zv_osmode_restore();
    return 0;
  }
  zv_trans_point(at, 0, 1);
  ZvUcsFollowOff follow;
  acedCommandS(RTSTR, L"_.UCS", RTSTR, L"", RTNONE);
  acedCommandS(RTSTR, L"_.UCS", RTSTR, L"_O", RT3DPOINT, &at.x, RTNONE);

  const QVADefStruct* rec = tek_drawing_data();
  const double sc = factor(rec ? rec->dimScale : 1), unit = factor(rec ? rec->unitFactor : 1);
  double overhang = 5.0;
  zv_get_ini(tek_cfg_user_ini(), L"Beton", L"BalkDsnVloerOverstek", ZV_T_REAL, &overhang);
  const double o = overhang * sc;
  const double b = s->size[0], h = s->size[1];
  const bool sL = s->on[kSlabL], sR = s->on[kSlabR], nL = s->on[kNoseL], nR = s->on[kNoseR];
  Point3 p[12] = {};
  p[0] = {sL ? -b / 2 - o : -b / 2, 0, 0};
  p[1] = {sR ? b / 2 + o : b / 2, 0, 0};
  p[2] = {nL ? -b / 2 - s->size[4] : -b / 2, -h, 0};
  p[3] = {nR ? b / 2 + s->size[6] : b / 2, -h, 0};
  p[4] = {-b / 2, sL ? -s->size[2] : 0, 0};
  p[5] = {-b / 2, nL ? -h + s->size[5] : -h, 0};
  p[6] = {b / 2, sR ? -s->size[3] : 0, 0};
  p[7] = {b / 2, nR ? -h + s->size[7] : -h, 0};
  p[8] = {p[0].x, -s->size[2], 0};
  p[9] = {p[1].x, -s->size[3], 0};
  p[10] = {p[2].x, p[5].y, 0};
  p[11] = {p[3].x, p[7].y, 0};

  wchar_t layer[TEK_LAYER_LEN];
  tek_layer_for_command(layer, L"BalkDsnOmtrek");
  zv_layer_set_current(layer, 0, nullptr, 0);
  std::vector<std::pair<int, int>> pairs = {{0, 1}, {2, 3}, {4, 5}, {6, 7}};
  if (sL) pairs.push_back({8, 4});
  if (sR) pairs.push_back({9, 6});
  if (nL) pairs.insert(pairs.end(), {{10, 5}, {10, 2}});
  if (nR) pairs.insert(pairs.end(), {{11, 7}, {11, 3}});
  for (auto [a, e] : pairs) line_through({p[a], p[e]});

  if (s->on[kDimension]) {
    tek_layer_for_command(layer, L"BalkDsnMaten");
    zv_layer_set_current(layer, 0, nullptr, 0);
    const Point3 across[4] = {{p[2].x, -h, 0}, {p[3].x, -h, 0}, {-b / 2, p[4].y, 0}, {b / 2, p[6].y, 0}};
    Point3 at1 = {p[2].x, -h - 20 * sc, 0};
    tek_dim_chain_draw(at1, 0.0, across, 4, 0, 1);
    const Point3 down[6] = {{b / 2, 0, 0},      {p[3].x, -h, 0},     {-b / 2, p[4].y, 0},
                            {-b / 2, p[5].y, 0}, {b / 2, p[6].y, 0}, {b / 2, p[7].y, 0}};
    Point3 at2 = {std::fmax(p[1].x, p[3].x) + 20 * sc, -h, 0};
    tek_dim_chain_draw(at2, M_PI / 2, down, 6, 0, 1);
  }

  if (s->on[kReinforce]) {
    tek_layer_for_command(layer, L"BalkDsnWapening");
    zv_layer_set_current(layer, 0, nullptr, 0);
    const int nose = nL == nR ? 0 : nL ? 1 : 2;
    const double nw = nose == 2 ? s->size[6] : s->size[4], nh = nose == 2 ? s->size[7] : s->size[5];
    std::vector<Point3> stirrup, bars;
    tek_beam_section_reinforcement(b, h, unit, nose, nw, nh, &stirrup, &bars);
    line_through(stirrup);
    wchar_t name[ZV_MB_MSG_LEN], path[ZV_PATH_LEN];
    zv_get_message(name, kMsg, 12, ZV_T_NONE, nullptr);
    zv_cut_at_blank(name);
    if (zv_find_block_file(name, L"DXF", path, 1) != 0) {
      zv_ads_message(ZV_MB_OK, kMsg, 1, ZV_T_NONE, nullptr, 13, ZV_T_NONE, nullptr, 14, ZV_T_NONE,
                     nullptr, 0);
    } else {
      const double d = 16.0 * unit;
      for (const Point3& bar : bars) {
        // The drawing defines the block once; later inserts name the block,
        // so the host never asks whether to redefine it.
        resbuf* known = acdbTblSearch(L"BLOCK", name, 0);
        acedCommandS(RTSTR, L"_.INSERT", RTSTR, known ? name : path, RT3DPOINT, &bar.x, RTREAL, d, RTREAL, d,
                     RTREAL, 0.0, RTNONE);
        if (known) acutRelRb(known);
      }
    }
  }

  acedCommandS(RTSTR, L"_.UCS", RTSTR, L"", RTNONE);
  zv_osmode_restore();
  zv_layer_set_current(clayer, 0, nullptr, 0);
  return 0;
}

int tek_cmd_qvabalktek() {
  TekCommandScope frame;
  const wchar_t* ini = tek_cfg_user_ini();
  BeamSectionSizes s{};
  for (int k = 0; k < kSizes; ++k) {
    s.size[k] = kSizeDefaults[k];
    zv_get_ini(ini, L"Beton", kSizeItems[k], ZV_T_REAL, &s.size[k]);
  }
  for (int k = 0; k < kSwitches; ++k) s.on[k] = tek_cfg_get_flag(ini, L"Beton", kSwitchItems[k], 0);
  while (tek_beam_section_dialog(&s) == kDraw) tek_beam_section_draw(&s);
  for (int k = 0; k < kSizes; ++k) zv_set_ini(ini, L"Beton", kSizeItems[k], ZV_T_REAL, &s.size[k]);
  for (int k = 0; k < kSwitches; ++k) zv_set_ini(ini, L"Beton", kSwitchItems[k], ZV_T_SHORT, &s.on[k]);
  acedRetVoid();
  return 0;
}
