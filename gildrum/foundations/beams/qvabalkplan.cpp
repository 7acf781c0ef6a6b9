// qvabalkplan: beam centre lines selected in the dialog qva_genereer_balkplan
// (each pass with the two half widths then in force) become closed beam
// outlines on the beam plan layer; on request the lines are erased. The
// geometry is tek_beamplan_geom.cpp; this file holds the command, its
// dialog and the side question for beams of unequal half widths.
//
// The distances, the layer and the dialog's place stay for the module's
// run; whether the lines are erased is [Lijnen] BalkplanVerwijderLijnen of
// the user settings.
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "arx/aced_graphics.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_layers.h"
#include "core/tek_pickers.h"
#include "foundations/beams/tek_beamplan.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_entmake.h"
#include "zv_entrec.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_progress.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

const wchar_t kDialog[] = L"qva_genereer_balkplan";
constexpr int kMsg = 30;
enum { kSelect = 101, kGenerate = 102 };

// What stays for the module's run.
struct PlanState {
  double right = 200.0, left = 200.0;
  wchar_t layer[TEK_LAYER_LEN] = L"";
  int x = -1, y = -1;
  bool selected = false;  // the running dialog: lines are selected
};
PlanState g_plan;

int erase_lines() {
  return tek_cfg_get_flag(tek_cfg_user_ini(), L"Lijnen", L"BalkplanVerwijderLijnen", 0);
}

void box(int n2, int n3) {
  zv_ads_message(ZV_MB_OK, kMsg, 1, ZV_T_NONE, nullptr, n2, ZV_T_NONE, nullptr, n3, ZV_T_NONE,
                 nullptr, 0);
}

// The check of the values; 0 when all hold (the state then has them).
int check(ads_hdlg dlg) {
  double r = 0, l = 0;
  if (zv_tile_get_checked(dlg, L"dist_r", ZV_T_REAL, ZV_RULE_NOT_NEGATIVE, &r) != 0) {
    box(4, 5);
    ads_mode_tile(dlg, L"dist_r", MODE_SETFOCUS);
    return 1;
  }
  g_plan.right = r;
  if (zv_tile_get_checked(dlg, L"dist_l", ZV_T_REAL, ZV_RULE_NOT_NEGATIVE, &l) != 0) {
    box(4, 5);
    ads_mode_tile(dlg, L"dist_l", MODE_SETFOCUS);
    return 1;
  }
  g_plan.left = l;
  wchar_t layer[TEK_LAYER_LEN] = L"";
  ads_get_tile(dlg, L"cur_layer", layer, TEK_LAYER_LEN);
  if (!layer[0]) {
    box(6, 7);
    ads_mode_tile(dlg, L"cur_layer", MODE_SETFOCUS);
    return 1;
  }
  wcscpy(g_plan.layer, layer);
  int32_t del = 0;
  zv_tile_get_int(dlg, L"delete", &del);
  zv_set_ini(tek_cfg_user_ini(), L"Lijnen", L"BalkplanVerwijderLijnen", ZV_T_SHORT, &del);
  return 0;
}

void on_accept(ads_callback_packet* cb) {
  ads_done_positioned_dialog(cb->dialog, 1, &g_plan.x, &g_plan.y);
}
void on_help(ads_callback_packet*) { tek_dialog_help(); }
void on_dist_r(ads_callback_packet* cb) {
  if (cb->reason == CBR_SELECT) ads_set_tile(cb->dialog, L"dist_l", cb->value);
}
void on_pick_layer(ads_callback_packet* cb) {
  wchar_t layer[TEK_LAYER_LEN] = L"";
  ads_get_tile(cb->dialog, L"cur_layer", layer, TEK_LAYER_LEN);
  if (tek_pick_layer_dialog(layer, TEK_LAYER_LEN, 0) == 0) ads_set_tile(cb->dialog, L"cur_layer", layer);
}
void on_select(ads_callback_packet* cb) {
  if (check(cb->dialog) == 0) ads_done_positioned_dialog(cb->dialog, kSelect, &g_plan.x, &g_plan.y);
}
void on_generate(ads_callback_packet* cb) {
  if (check(cb->dialog) == 0) ads_done_positioned_dialog(cb->dialog, kGenerate, &g_plan.x, &g_plan.y);
}

}  // namespace

// The dialog qva_genereer_balkplan. 101 select lines (*right, *left the
// distances), 102 generate (layer the plan layer, TEK_LAYER_LEN
// characters), 0 closed otherwise, -32000 it cannot be opened.
int tek_beamplan_dialog(double* right, double* left, wchar_t* layer, bool selected) {
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_plan.x, g_plan.y, &dlg) != RTNORM || !dlg)
    return tek_dialog_failed(kDialog);
  TekDclScope dclScope(dlg);
  if (!g_plan.layer[0]) tek_copy_cut(g_plan.layer, TEK_LAYER_LEN, layer);
  zv_dcl_label(dlg, 3, 27, tek_host_release_name);
  zv_tile_set_real(dlg, L"dist_r", L"%.0lf", g_plan.right);
  zv_tile_set_real(dlg, L"dist_l", L"%.0lf", g_plan.left);
  ads_set_tile(dlg, L"cur_layer", g_plan.layer);
  if (tek_cfg_command_level() != 0) ads_mode_tile(dlg, L"laag_edit", MODE_DISABLE);
  zv_tile_set_int(dlg, L"delete", L"%d", erase_lines());
  ads_mode_tile(dlg, L"genereer", selected ? MODE_ENABLE : MODE_DISABLE);
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"help", on_help);
  ads_action_tile(dlg, L"dist_r", on_dist_r);
  ads_action_tile(dlg, L"pick_layer", on_pick_layer);
  ads_action_tile(dlg, L"sel_lijnen", on_select);
  ads_action_tile(dlg, L"genereer", on_generate);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  dclScope.end();
  if (status == kSelect) {
    *right = g_plan.right;
    *left = g_plan.left;
    return status;
  }
  if (status == kGenerate) {
    tek_copy_cut(layer, TEK_LAYER_LEN, g_plan.layer);
    return status;
  }
  return 0;
}

// Asks on which side of the axis its right distance lies, with circles at
// its ends and middle meanwhile; a point left of the axis reverses it. 1
// when the question was cancelled, else 0.
int tek_beamplan_ask_side(BeamAxisRecord& axis, double right, double left) {
  const double a = zv_angle(axis.start, axis.end);
  Point3 mid;
  zv_polar(axis.start, a, zv_distance(axis.start, axis.end) / 2, mid);
  double view = 0;
  zv_get_var(L"VIEWSIZE", ZV_T_REAL, &view);
  EntityName marker;
  zv_entlast(&marker);
  for (const Point3* p : {&axis.start, &axis.end, &mid})
    zv_entmake_circle(*p, view / 140, nullptr, nullptr, ZV_SPACE_CURRENT);
  wchar_t format[ZV_MB_MSG_LEN];
  zv_get_message(format, kMsg, 2, ZV_T_NONE, nullptr);
  const ArvFmtArg args[2] = {ArvFmtArg::ofDouble(right), ArvFmtArg::ofDouble(left)};
  const std::wstring prompt = arv_format_checked(format, args, 2);
  acutPrintf(L"\n");
  Point3 base = mid, pt;
  zv_trans_point(base, 1, 0);
  int rc = zv_getpoint(&base, prompt.c_str(), &pt, 0, nullptr, nullptr);
  if (rc == RTNORM) {
    zv_trans_point(pt, 0, 1);
    double side = std::fmod(zv_angle(mid, pt) - a, 2 * M_PI);
    if (side < 0) side += 2 * M_PI;
    if (side > 0 && side < M_PI) std::swap(axis.start, axis.end);
  }
  EntityName made;
  if (zv_ss_since(marker, &made) == 0) {
    zv_erase(made);
    acedSSFree(made.w);
  }
  return rc == RTNORM || rc == RTNONE ? 0 : 1;
}

// Chains the segments (world) and draws each outline closed on the layer
// in the current UCS. The result of the last polyline (0 none drawn).
int tek_beamplan_draw_outlines(const std::vector<Point3>& segments, const wchar_t* layer) {
  std::vector<std::vector<Point3>> outlines;
  tek_beamplan_chain(segments, outlines);
  int rc = 0;
  for (std::vector<Point3>& o : outlines) {
    zv_trans_points(o.data(), o.data(), static_cast<int32_t>(o.size()), 1, 0);
    for (Point3& p : o) p.z = 0;  // straight segments: the third value is the bulge
    rc = zv_entmake_pline(o.data(), static_cast<int32_t>(o.size()), layer, nullptr, 1,
                          ZV_SPACE_CURRENT_UCS);
  }
  return rc;
}

int tek_cmd_qvabalkplan() {
  TekCommandScope frame;
  wchar_t layer[TEK_LAYER_LEN];
  tek_layer_for_command(layer, L"BalkplanLijn");
  zv_aunits_save_radians();
  std::vector<EntityName> lines;
  std::vector<BeamAxisRecord> axes;
  int status = 0;
  for (;;) {
    double right = g_plan.right, left = g_plan.left;
    status = tek_beamplan_dialog(&right, &left, layer, !lines.empty());
    if (status != kSelect) break;
    zv_print_message(kMsg, 3, ZV_T_NONE, nullptr);
    resbuf* filter = acutBuildList(RTDXF0, L"LINE", 0);
    EntityName ss;
    int32_t n = 0;
    const int32_t got = zv_ssget(nullptr, nullptr, nullptr, filter, &ss, &n);
    acutRelRb(filter);
    if (got != 0) continue;
    for (int32_t k = 0; k < n; ++k) {
      EntityName e;
      if (acedSSName(ss.w, k, e.w) != RTNORM) continue;
      bool known = false;
      for (const EntityName& l : lines) known = known || zv_ename_equal(l, e);
      if (known) continue;
      resbuf* list = acdbEntGet(e.w);
      if (!list) continue;
      BeamAxisRecord ax{};
      zv_rb_get(list, 10, ZV_T_POINT3, &ax.start, 1);
      zv_rb_get(list, 11, ZV_T_POINT3, &ax.end, 1);
      acutRelRb(list);
      ax.startNode = ax.endNode = -1;
      ax.right = right;
      ax.left = left;
      axes.push_back(ax);
      lines.push_back(e);
      acedRedraw(e.w, 3);
    }
    acedSSFree(ss.w);
  }
  const bool generate = status != 0;
  if (!lines.empty()) {
    const bool erase = generate && erase_lines() == 1;
    for (const EntityName& e : lines) {
      if (erase) acdbEntDel(e.w);
      else acedRedraw(e.w, 4);
    }
    if (generate) {
      for (BeamAxisRecord& ax : axes)
        if (std::fabs(ax.right - ax.left) > 1e-6) tek_beamplan_ask_side(ax, ax.right, ax.left);
      tek_beamplan_split_lines(axes);
      tek_beamplan_number_nodes(axes);
      std::vector<Point3> segments;
      tek_beamplan_outline_segments(axes, segments);
      tek_beamplan_draw_outlines(segments, layer);
    }
  }
  zv_aunits_restore();
  acedRetVoid();
  return 0;
}
