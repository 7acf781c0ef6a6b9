// qvacloth: a clothoid (a curve whose curvature grows linearly with its
// length) between a start and an end radius, computed from its series and
// drawn in a user frame at the start point along the clothoid's own x axis:
// the polyline with its record (XData "CLOTHOIDE" under GILDRUM), the radius
// lines to the centres of curvature, the tangent frame and three texts.
// The dialog qva_bereken_clothoide holds the values; its pick buttons close
// it for a pick in the drawing and it opens again. The values stay for the
// module's run.
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "arx/aced_input.h"
#include "arx/adsdlg.h"
#include "core/tek_app.h"
#include "core/tek_layers.h"
#include "tools/annotation/tek_annotation.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_entity.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_progress.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_text.h"
#include "zv_ucs.h"

namespace {

const wchar_t kDialog[] = L"qva_bereken_clothoide";
constexpr double kInfinite = 1e38;  // an infinite radius as stored
constexpr double kInfLimit = 1e37;  // radii from here on count as infinite

ClothoideSettings g_cloth = {{0, 0, 0}, 0.0, 200.0, kInfinite, kInfinite, 10, 20.0, 0.0, 0.0};
int g_x = -1, g_y = -1;  // the dialog's place

bool infinite(double r) { return r >= kInfLimit; }

// The tangent angle of a radius for the parameter a (0 for an infinite one).
double tangent_of(double a, double r) { return infinite(r) ? 0.0 : a * a / (2 * r * r); }

// The series sum_k (-1)^k t^(p(k)) / (q(k) * f(k)!) for x (odd = false:
// t^2k / ((4k+1) (2k)!)) or y (odd = true: t^(2k+1) / ((4k+3) (2k+1)!)),
// stopped once a term changes it by less than 1e-6 or after n terms.
double series(double t, int n, bool odd) {
  double sum = 0;
  for (int k = 1; k <= n; ++k) {
    const int f = odd ? 2 * k + 1 : 2 * k;
    double fact = 1;
    for (int j = 2; j <= f; ++j) fact *= j;
    const double term = (k % 2 ? -1.0 : 1.0) * std::pow(t, f) / ((odd ? 4 * k + 3 : 4 * k + 1) * fact);
    sum += term;
    if (std::fabs(term) < 1e-6) break;
  }
  return sum;
}

void box(int n2, int n3) {
  zv_ads_message(ZV_MB_OK, TEK_CLOTHOID_MSG, 9, ZV_T_NONE, nullptr, n2, ZV_T_NONE, nullptr, n3, ZV_T_NONE,
                 nullptr, 0);
}

void set_real(ads_hdlg dlg, const wchar_t* key, const wchar_t* format, double v) {
  wchar_t t[64];
  swprintf(t, 64, format, v);
  ads_set_tile(dlg, key, t);
}

void set_radius(ads_hdlg dlg, const wchar_t* key, double r) {
  if (infinite(r)) ads_set_tile(dlg, key, L"Inf.");
  else set_real(dlg, key, L"%.2lf", r);
}

// A typed number of a box, or false (after the box of 28/9 and the lines
// given, the focus back on the tile) when it is no number or outside lo..hi.
bool read_number(ads_callback_packet* cb, const wchar_t* key, double lo, double hi, int n2, int n3, double* out) {
  double v = 0;
  if (zv_tile_get_checked(cb->dialog, key, ZV_T_REAL, ZV_RULE_ANY, &v) != 0 || v < lo || v > hi) {
    box(n2, n3);
    ads_mode_tile(cb->dialog, key, MODE_SETFOCUS);
    return false;
  }
  *out = v;
  return true;
}

void on_edit(ads_callback_packet* cb) {
  wchar_t key[32] = L"";
  ads_get_attr_string(cb->tile, L"key", key, 32);
  ClothoideSettings& s = g_cloth;
  double v;
  const std::wstring k = key;
  if (k == L"cloth_bx_punt" || k == L"cloth_by_punt") {
    if (!read_number(cb, key, -HUGE_VAL, HUGE_VAL, 0, 0, &v)) return;
    (k == L"cloth_bx_punt" ? s.start.x : s.start.y) = v;
    set_real(cb->dialog, key, L"%.2lf", v);
  } else if (k == L"cloth_bx_hoek") {
    if (!read_number(cb, key, 0, 360, 12, 13, &v)) return;
    s.angle = v;
    set_real(cb->dialog, key, L"%.4lf", v);
  } else if (k == L"cloth_n_punt") {
    if (!read_number(cb, key, 1, 70, 14, 15, &v)) return;
    s.n = static_cast<int>(v);
    set_real(cb->dialog, key, L"%.0lf", std::trunc(v));
  } else if (k == L"cloth_i_punt") {
    if (!read_number(cb, key, 0, 200, 16, 17, &v)) return;
    s.i = v;
    set_real(cb->dialog, key, L"%.0lf", v);
  } else if (k == L"cloth_a_punt") {
    if (!read_number(cb, key, 1, 5000, 18, 19, &v)) return;
    s.a = v;
    set_real(cb->dialog, key, L"%.2lf", v);
  }
}

// A radius box: a text beginning with "inf" or "on" (any case) is infinite;
// otherwise a number of at least 1e-6.
void on_radius(ads_callback_packet* cb) {
  wchar_t key[32] = L"", text[81] = L"";
  ads_get_attr_string(cb->tile, L"key", key, 32);
  ads_get_tile(cb->dialog, key, text, 81);
  auto begins = [&](const wchar_t* p) { return _wcsnicmp(text, p, wcslen(p)) == 0; };
  double r = kInfinite;
  if (!begins(L"inf") && !begins(L"on")) {
    if (zv_tile_get_checked(cb->dialog, key, ZV_T_REAL, ZV_RULE_ANY, &r) != 0 || r < 1e-6) {
      box(10, 11);
      ads_mode_tile(cb->dialog, key, MODE_SETFOCUS);
      return;
    }
  }
  ClothoideSettings& s = g_cloth;
  if (wcscmp(key, L"cloth_bx_straal") == 0) s.rb = r, s.tb = tangent_of(s.a, r);
  else s.re = r, s.te = tangent_of(s.a, r);
  set_radius(cb->dialog, key, r);
}

// The radius of a box as OK reads it: exactly "Inf." is infinite.
double box_radius(ads_hdlg dlg, const wchar_t* key) {
  wchar_t text[81] = L"";
  ads_get_tile(dlg, key, text, 81);
  return wcscmp(text, L"Inf.") == 0 ? kInfinite : _wtof(text);
}

double box_real(ads_hdlg dlg, const wchar_t* key) {
  wchar_t text[81] = L"";
  ads_get_tile(dlg, key, text, 81);
  return _wtof(text);
}

void on_accept(ads_callback_packet* cb) {
  ClothoideSettings& s = g_cloth;
  ads_hdlg dlg = cb->dialog;
  s.a = box_real(dlg, L"cloth_a_punt");
  s.i = box_real(dlg, L"cloth_i_punt");
  s.n = static_cast<int>(box_real(dlg, L"cloth_n_punt"));
  s.angle = box_real(dlg, L"cloth_bx_hoek");
  s.rb = box_radius(dlg, L"cloth_bx_straal");
  s.re = box_radius(dlg, L"cloth_ex_straal");
  s.tb = tangent_of(s.a, s.rb);
  s.te = tangent_of(s.a, s.re);
  ads_done_positioned_dialog(dlg, 1, &g_x, &g_y);
}

void on_button(ads_callback_packet* cb) {
  wchar_t key[32] = L"";
  ads_get_attr_string(cb->tile, L"key", key, 32);
  const std::wstring k = key;
  const int status = k == L"cloth_b_punt" ? 450 : k == L"cloth_b_hoek" ? 500 : k == L"cloth_b_straal" ? 550 : 600;
  ads_done_positioned_dialog(cb->dialog, status, &g_x, &g_y);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

// Runs the dialog once: its closing status (0 cancel, 1 OK, 450 to 600 a
// pick), or -32000 when it cannot be opened.
int run_dialog() {
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_x, g_y, &dlg) != RTNORM || !dlg)
    return tek_dialog_failed(kDialog);
  TekDclScope dclScope(dlg);
  const ClothoideSettings& s = g_cloth;
  zv_dcl_label(dlg, 3, 32, tek_host_release_name);
  set_real(dlg, L"cloth_bx_punt", L"%.2lf", s.start.x);
  set_real(dlg, L"cloth_by_punt", L"%.2lf", s.start.y);
  set_real(dlg, L"cloth_bx_hoek", L"%.4lf", s.angle);
  set_real(dlg, L"cloth_a_punt", L"%.2lf", s.a);
  zv_tile_set_int(dlg, L"cloth_n_punt", L"%d", s.n);
  set_real(dlg, L"cloth_i_punt", L"%.4lf", s.i);
  set_radius(dlg, L"cloth_bx_straal", s.rb);
  set_radius(dlg, L"cloth_ex_straal", s.re);
  for (const wchar_t* k : {L"cloth_bx_punt", L"cloth_by_punt", L"cloth_bx_hoek", L"cloth_n_punt", L"cloth_i_punt",
                           L"cloth_a_punt"})
    ads_action_tile(dlg, k, on_edit);
  for (const wchar_t* k : {L"cloth_bx_straal", L"cloth_ex_straal"}) ads_action_tile(dlg, k, on_radius);
  for (const wchar_t* k : {L"cloth_b_punt", L"cloth_b_hoek", L"cloth_b_straal", L"cloth_e_straal"})
    ads_action_tile(dlg, k, on_button);
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"help", on_help);
  int status = 0;
  ads_start_dialog(dlg, &status);
  dclScope.end();
  return status;
}

// A command list of the values: texts (RTSTR), reals and points (UCS).
struct CommandList {
  resbuf* head = nullptr;
  resbuf* last = nullptr;
  ~CommandList() { acutRelRb(head); }
  CommandList& add(resbuf* rb) {
    (last ? last->rbnext : head) = rb;
    last = rb;
    return *this;
  }
  CommandList& text(const wchar_t* t) { return add(acutBuildList(RTSTR, t, 0)); }
  CommandList& real(double v) { return add(acutBuildList(RTREAL, v, 0)); }
  CommandList& point(const Point3& p) { return add(acutBuildList(RT3DPOINT, &p.x, 0)); }
  int run() { return acedCmdS(head); }
};

// Makes the layer of a role key current (created when missing).
void layer_current(const wchar_t* key) {
  wchar_t layer[TEK_LAYER_LEN];
  tek_layer_for_command(layer, key);
  zv_layer_set_current(layer, 0, nullptr, 0);
}

// The user's coordinate system (two steps back) and object snaps as they
// were before the curve's own frame was set up.
void leave_curve_frame() {
  ZvUcsFollowOff follow;
  CommandList().text(L"_.UCS").text(L"_P").run();
  CommandList().text(L"_.UCS").text(L"_P").run();
  zv_osmode_restore();
}

// The record of the kept values on the polyline; false (said) when the host
// refused it.
bool write_record(const EntityName& ent) {
  const ClothoideSettings& s = g_cloth;
  resbuf* items = acutBuildList(1000, L"CLOTHOIDE", 1000, L"Rb Re A n i Pb Hb", 1040, s.rb, 1040, s.re, 1040, s.a,
                                1071, s.n, 1071, static_cast<int>(std::trunc(s.i)), 1010, &s.start.x, 1040, s.angle,
                                0);
  const bool written = tek_record_write(ent, L"GILDRUM", items);
  acutRelRb(items);
  return written;
}

}  // namespace

double tek_clothoid_x(double a, double t, int n) {
  if (std::fabs(t) < 1e-6) return 0.0;
  return a * std::sqrt(2 * t) * (1 + series(t, n, false));
}

double tek_clothoid_y(double a, double t, int n) {
  if (std::fabs(t) < 1e-6) return 0.0;
  return a * std::sqrt(2 * t) * (t / 3 + series(t, n, true));
}

ClothoideSettings& tek_clothoid_settings() { return g_cloth; }

void tek_clothoid_pick_radius(int which) {
  ClothoideSettings& s = g_cloth;
  wchar_t prompt[ZV_MB_MSG_LEN];
  zv_get_message(prompt, TEK_CLOTHOID_MSG, which ? 6 : 5, ZV_T_NONE, nullptr);
  acutPrintf(L"\n");
  acedInitGet(1, L"Hoek Oneindig");
  double r = 0, t = 0;
  const int rc = acedGetDist(s.start.ads(), prompt, &r);
  if (rc == RTNORM) {
    t = tangent_of(s.a, r);
  } else if (rc == RTKWORD) {
    wchar_t kw[ZV_KEYWORD_LEN] = L"";
    acedGetInput(kw);
    if (std::towupper(kw[0]) == L'O') {
      r = kInfinite;
    } else {
      zv_get_message(prompt, TEK_CLOTHOID_MSG, which ? 8 : 7, ZV_T_NONE, nullptr);
      acutPrintf(L"\n");
      acedInitGet(1, nullptr);
      if (acedGetAngle(s.start.ads(), prompt, &t) != RTNORM) return;
      r = t > 0 ? std::sqrt(s.a * s.a / (2 * t)) : kInfinite;
      if (!std::isfinite(r)) r = kInfinite;
    }
    if (infinite(r)) t = 0;
  } else {
    return;
  }
  if (which) s.re = r, s.te = t;
  else s.rb = r, s.tb = t;
}

void tek_clothoid_draw() {
  const ClothoideSettings& s = g_cloth;
  const int steps = s.i > 0 ? static_cast<int>(std::trunc(s.i)) : 0;
  const double d = steps > 0 ? (s.te > s.tb ? 1 : -1) * std::fabs(s.te - s.tb) / s.i : 0.0;
  const double x0 = -tek_clothoid_x(s.a, s.tb, s.n), y0 = -tek_clothoid_y(s.a, s.tb, s.n);
  const double xe = tek_clothoid_x(s.a, s.te, s.n), ye = tek_clothoid_y(s.a, s.te, s.n);
  const Point3 e = {xe + x0, ye + y0, 0};
  const Point3 origin = {0, 0, 0};

  zv_osmode_save_off();
  // The curve's own frame: origin at the start point, x along its axis.
  double turn = zv_deg2rad(s.angle) - s.tb;
  zv_angle_to_aunits(turn);
  {
    ZvUcsFollowOff follow;
    CommandList().text(L"_.UCS").text(L"_O").point(s.start).run();
    CommandList().text(L"_.UCS").text(L"_Z").real(turn).run();
  }

  layer_current(L"ClothoideLaag");
  CommandList curve;
  curve.text(L"_.PLINE").text(L"0.0,0.0,0.0");
  for (int k = 1; k <= steps; ++k) {
    const double t = s.tb + k * d;
    curve.point({tek_clothoid_x(s.a, t, s.n) + x0, tek_clothoid_y(s.a, t, s.n) + y0, 0});
  }
  curve.point(e).text(L"").run();
  EntityName pline;
  zv_entlast(&pline);
  if (!write_record(pline)) {
    // A curve without its values cannot be edited as a clothoid: nothing
    // of it is left, and the coordinate system goes back.
    acdbEntDel(pline.w);
    leave_curve_frame();
    return;
  }

  layer_current(L"ClothoideStralen");
  const bool startFinite = !infinite(s.rb) && s.tb > 0, endFinite = !infinite(s.re) && s.te > 0;
  const double r1 = startFinite ? s.a / std::sqrt(2 * s.tb) : 0, r2 = endFinite ? s.a / std::sqrt(2 * s.te) : 0;
  if (startFinite)
    CommandList().text(L"_.LINE").point({-std::sin(s.tb) * r1, std::cos(s.tb) * r1, 0}).text(L"0.0,0.0,0.0").text(L"").run();
  if (endFinite)
    CommandList().text(L"_.LINE").point({e.x - std::sin(s.te) * r2, e.y + std::cos(s.te) * r2, 0}).point(e).text(L"").run();

  // The tangent frame through the point where the two tangents meet.
  Point3 f = origin;
  bool frame = true;
  Point3 from;
  if (std::fabs(s.te) > 1e-6) {
    from = {x0, y0, 0};
    f = {e.x - std::cos(s.te) * ye / std::sin(s.te), y0, 0};
  } else if (std::fabs(std::sin(s.tb)) > 1e-6) {
    from = {xe, ye, 0};
    f = {std::cos(s.tb) * y0 / std::sin(s.tb) + e.x - x0, e.y, 0};
  } else {
    frame = false;
  }
  if (frame) {
    layer_current(L"ClothoideFrame");
    CommandList().text(L"_.PLINE").point(from).point(f).point(e).text(L"").run();
  }

  layer_current(L"ClothoideTekst");
  wchar_t line[3][64];
  if (startFinite) swprintf(line[0], 64, L"Start R : %.2lf", r1);
  else wcscpy(line[0], L"Start R : %%126");
  if (endFinite) swprintf(line[1], 64, L"Einde R : %.2lf", r2);
  else wcscpy(line[1], L"Einde R : %%126");
  swprintf(line[2], 64, L"Parm. A : %.2lf", s.a);
  // The host asks a height only for a style of variable height.
  CommandList first;
  first.text(L"_.TEXT").text(L"_J").text(L"TL").point(f);
  if (zv_textstyle_get_height(nullptr) <= 0) first.real(5.0);
  first.real(0.0).text(line[0]).run();
  for (int k = 1; k < 3; ++k) CommandList().text(L"_.TEXT").text(L"").text(line[k]).run();

  leave_curve_frame();
}

int tek_cmd_qvacloth() {
  TekCommandScope frame;
  ClothoideSettings& s = g_cloth;
  int status = 450;
  while (status > 1) {
    status = run_dialog();
    if (status == -32000) break;
    if (status == 450) {
      wchar_t prompt[ZV_MB_MSG_LEN];
      zv_get_message(prompt, TEK_CLOTHOID_MSG, 3, ZV_T_NONE, nullptr);
      acutPrintf(L"\n");
      Point3 p;
      if (zv_getpoint(&s.start, prompt, &p, 0, nullptr, nullptr) == RTNORM) s.start = p;
    } else if (status == 500) {
      wchar_t prompt[ZV_MB_MSG_LEN];
      zv_get_message(prompt, TEK_CLOTHOID_MSG, 1, ZV_T_NONE, nullptr);
      acutPrintf(L"\n");
      acedInitGet(1, nullptr);
      double a = 0;
      if (acedGetAngle(s.start.ads(), prompt, &a) == RTNORM) s.angle = zv_rad2deg(a);
    } else if (status == 550 || status == 600) {
      tek_clothoid_pick_radius(status == 600);
    }
  }
  if (status == 1) tek_clothoid_draw();
  acedRetVoid();
  return 0;
}
