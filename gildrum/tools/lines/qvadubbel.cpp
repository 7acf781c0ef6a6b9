// qvadubbel: a double line along a picked path: two polylines at a left
// and a right distance, closed into a ring (closed figure) or, for an open
// figure, joined at both ends into one outline (closed ends), and
// optionally hatched between them with the host's current hatch settings.
// The settings come from the dialog qva_dubbel (the hatch settings dialog
// opens on top of it) or from the command line, by Gebruik
// Dialoogbox/Dubbel; they are kept for the module's run, never written
// back. The figure itself is built by tek_band_figure, which insulation
// shares.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "arx/acedads.h"
#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/adsdlg.h"
#include "arx/dbads.h"
#include "platform/wfmt.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_layers.h"
#include "core/tek_line_geometry.h"
#include "tools/lines/tek_line_tools.h"
#include "tools/lines/tek_lines.h"
#include "tools/lines/tek_offset_path.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_values.h"

namespace {

constexpr int kMsg = 36;
const wchar_t kDialog[] = L"qva_dubbel";

// The flags are doubles, and any value above 0 counts as on; an empty lineLayer marks settings not
// yet loaded, and tek_cmd_qvadubbel fills the layers and distances then.
struct DoubleLineSettings {
  double left = 200.0;
  double right = 200.0;
  double closedEnds = 1.0;    // > 0: join the two polylines at both ends
  double closedFigure = 1.0;  // > 0: close the path back to its first point
  double hatch = 1.0;         // > 0: hatch between the polylines
  wchar_t lineLayer[TEK_LAYER_LEN] = L"";
  wchar_t hatchLayer[TEK_LAYER_LEN] = L"";
  int posX = -1, posY = -1;   // where the dialog was last closed
};

// Lasts for the module's run; tek_lines_forget puts it back to these defaults.
DoubleLineSettings g_settings;

// What the dialog works on while it runs.
DoubleLineSettings* g_work = nullptr;
// The callbacks receive only the packet, so double_line_dialog points these at its targets before
// the dialog starts and sets them back to null once it ends.
wchar_t* g_lines = nullptr;
wchar_t* g_hatches = nullptr;

// The tile's text read as a number: "1" is on, while "0" or an empty text is off.
bool toggle_on(ads_hdlg dlg, const wchar_t* key) {
  wchar_t v[8] = L"";
  ads_get_tile(dlg, key, v, 8);
  return wcstod(v, nullptr) > 0;
}

// Writes the flag with no decimals, e.g. 1.0 becomes "1".
void set_flag_tile(ads_hdlg dlg, const wchar_t* key, double value) {
  wchar_t text[16];
  _snwprintf_s(text, 16, _TRUNCATE, L"%.0lf", value);
  ads_set_tile(dlg, key, text);
}

// A closed figure has no ends to join, so the closed-ends toggle is greyed while close_line is on,
// the same rule double_line_dialog applies at start.
void on_close_line(ads_callback_packet* p) {
  ads_mode_tile(p->dialog, L"vul_einden", toggle_on(p->dialog, L"close_line") ? MODE_DISABLE : MODE_ENABLE);
}

// The hatch settings button is usable only while hatching is on.
void on_use_hatch(ads_callback_packet* p) {
  ads_mode_tile(p->dialog, L"pick_hatch", toggle_on(p->dialog, L"use_hatch") ? MODE_ENABLE : MODE_DISABLE);
}

void on_pick_hatch(ads_callback_packet*) {
  TekDclScope dclScope;
  tek_hatch_settings_dialog();
  dclScope.end();
}

void on_pick_layer(ads_callback_packet* p) {
  wchar_t key[32] = L"";
  ads_get_attr_string(p->tile, L"key", key, 32);
  // Both layer buttons share this callback, and the tile's key picks the copy to change:
  // pick_lijnen the line layer, any other the hatch layer.
  tek_dialog_pick_layer(p, wcscmp(key, L"pick_lijnen") == 0 ? g_lines : g_hatches, TEK_LAYER_LEN);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

void on_accept(ads_callback_packet* p) {
  double left = 0, right = 0;
  // A bad distance keeps the dialog open with focus on that tile, and nothing in the settings
  // changes.
  if (!tek_dialog_distances(p->dialog, &left, &right)) return;
  g_work->left = left;
  g_work->right = right;
  g_work->closedEnds = toggle_on(p->dialog, L"vul_einden") ? 1.0 : 0.0;
  g_work->closedFigure = toggle_on(p->dialog, L"close_line") ? 1.0 : 0.0;
  g_work->hatch = toggle_on(p->dialog, L"use_hatch") ? 1.0 : 0.0;
  // Only an OK reaches here, so the settings and the stored position change only then.
  ads_done_positioned_dialog(p->dialog, DLGOK, &g_work->posX, &g_work->posY);
}

// The command-line route. 0 set; 1 cancelled.
int ask(DoubleLineSettings& s) {
  // This route reads both distances from the user settings on every run, replacing what was kept.
  zv_get_ini(tek_cfg_user_ini(), L"Lijnen", L"DubbelMaatLinks", ZV_T_REAL, &s.left);
  zv_get_ini(tek_cfg_user_ini(), L"Lijnen", L"DubbelMaatRechts", ZV_T_REAL, &s.right);
  if (zv_getdist_checked(nullptr, tek_text_real(kMsg, 8, s.left).c_str(), &s.left, nullptr, ZV_RULE_NOT_NEGATIVE, 1) !=
      RTNORM)
    return 1;
  // A right distance of 0 or less takes the left one as its default, e.g. left 150 and right 0
  // offer 150.
  if (s.right <= 0) s.right = s.left;
  if (zv_getdist_checked(nullptr, tek_text_real(kMsg, 9, s.right).c_str(), &s.right, nullptr, ZV_RULE_NOT_NEGATIVE,
                         1) != RTNORM)
    return 1;
  // The yes/no menu page stays shown during the keyword questions, and every way out sets it back
  // with "S=".
  acedMenuCmd(L"S=ARVM.ZVJANEE");
  bool failed = false;
  wchar_t answer[TEK_TEXT_LEN];
  const std::wstring no = tek_text(kMsg, 82);
  if (tek_ask_keyword(kMsg, 79, 80, 81, answer) != RTNORM) {
    acedMenuCmd(L"S=");
    return 1;
  }
  s.closedFigure = tek_same_initial(answer, tek_text(kMsg, 81).c_str()) ? 1.0 : 0.0;
  if (tek_ask_keyword(kMsg, 83, 80, 82, answer) != RTNORM) {
    acedMenuCmd(L"S=");
    return 1;
  }
  // Any answer other than the "no" word (82) turns hatching on.
  s.hatch = tek_same_initial(answer, no.c_str()) ? 0.0 : 1.0;
  if (s.hatch > 0) {
    wchar_t name[TEK_TEXT_LEN] = L"";
    if (acedGetString(1, tek_text(kMsg, 85).c_str(), name, 81) != RTNORM) {
      failed = true;
    } else {
      zv_trim(name);
      // An empty name becomes "U", and names are upper-cased, e.g. "ansi31" becomes "ANSI31".
      if (!name[0]) wcscpy(name, L"U");
      for (wchar_t* c = name; *c; ++c) *c = wchar_t(towupper(wint_t(*c)));
      zv_set_var(L"HPNAME", ZV_T_STRING, name);
      // A user hatch asks for its spacing (HPSPACE), any other for its scale (HPSCALE); the
      // current value is the default and must be positive.
      const wchar_t* variable = tek_hatch_is_user(name) ? L"HPSPACE" : L"HPSCALE";
      double value = 1;
      zv_get_var(variable, ZV_T_REAL, &value);
      if (zv_getreal_checked(tek_text_real(kMsg, 86, value).c_str(), &value, nullptr, ZV_RULE_POSITIVE, 1) !=
          RTNORM) {
        failed = true;
      } else {
        zv_set_var(variable, ZV_T_REAL, &value);
        double angle = 0;
        // The angle may be skipped; then HPANG keeps its value.
        if (zv_getangle(nullptr, tek_text(kMsg, 87).c_str(), &angle, nullptr) == RTNORM)
          zv_set_var(L"HPANG", ZV_T_REAL, &angle);
      }
    }
  }
  // Closed ends are asked only for an open figure; a failure in the hatch questions does not stop
  // this question, but the route still returns 1.
  if (s.closedFigure <= 0) {
    if (tek_ask_keyword(kMsg, 84, 80, 82, answer) != RTNORM) failed = true;
    else s.closedEnds = tek_same_initial(answer, no.c_str()) ? 0.0 : 1.0;
  }
  acedMenuCmd(L"S=");
  return failed ? 1 : 0;
}

}  // namespace

bool tek_dialog_distances(ads_hdlg dialog, double* left, double* right) {
  // The tiles are checked in order, dist_l then dist_r, each not negative; when dist_r fails,
  // *left is already written.
  for (auto [key, out] : {std::pair{L"dist_l", left}, std::pair{L"dist_r", right}}) {
    if (zv_tile_get_checked(dialog, key, ZV_T_REAL, ZV_RULE_NOT_NEGATIVE, out) != 0) {
      zv_ads_message(ZV_MB_OK, kMsg, 1, ZV_T_NONE, nullptr, 29, ZV_T_NONE, nullptr, 30, ZV_T_NONE, nullptr, 0);
      ads_mode_tile(dialog, key, MODE_SETFOCUS);
      return false;
    }
  }
  return true;
}

// qva_dubbel on the settings and copies of the two layer names: 0 after
// OK (settings and copies changed), 1 cancelled, -32000 not opened.
static int double_line_dialog(DoubleLineSettings& s, wchar_t* lines, wchar_t* hatches) {
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, s.posX, s.posY, &dlg) != RTNORM || !dlg)
    return tek_dialog_failed(kDialog);
  // The handle and the three globals are set before the dialog starts so that its callbacks can
  // find them.
  tek_dcl_hdlg = dlg;
  g_work = &s;
  g_lines = lines;
  g_hatches = hatches;
  zv_dcl_label(dlg, 3, 54, tek_host_release_name);
  ads_set_tile(dlg, L"lijnen", lines);
  ads_set_tile(dlg, L"arcering", hatches);
  tek_tile_set_length(dlg, L"dist_l", s.left);
  tek_tile_set_length(dlg, L"dist_r", s.right);
  set_flag_tile(dlg, L"vul_einden", s.closedEnds);
  set_flag_tile(dlg, L"close_line", s.closedFigure);
  set_flag_tile(dlg, L"use_hatch", s.hatch);
  if (s.closedFigure > 0) ads_mode_tile(dlg, L"vul_einden", MODE_DISABLE);
  if (s.hatch <= 0) ads_mode_tile(dlg, L"pick_hatch", MODE_DISABLE);
  // Layer editing is greyed unless the configured command level is 0.
  if (tek_cfg_command_level() != 0) ads_mode_tile(dlg, L"laag_edit", MODE_DISABLE);
  ads_action_tile(dlg, L"close_line", on_close_line);
  ads_action_tile(dlg, L"use_hatch", on_use_hatch);
  ads_action_tile(dlg, L"pick_hatch", on_pick_hatch);
  ads_action_tile(dlg, L"pick_lijnen", on_pick_layer);
  ads_action_tile(dlg, L"pick_arcering", on_pick_layer);
  ads_action_tile(dlg, L"help", on_help);
  ads_action_tile(dlg, L"accept", on_accept);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  // lines and hatches live on the caller's stack, so the pointers to them must not outlive this
  // call.
  g_work = nullptr;
  g_lines = g_hatches = nullptr;
  return status == DLGOK ? 0 : 1;
}

int tek_band_figure(TekOffsetPath& path, double leftDistance, double rightDistance, const wchar_t* layer, bool closed,
                    bool closedEnds, EntityName* boundary, Point3** leftRow, Point3** rightRow, int32_t* rowCount) {
  // A closed path gets a last segment back to its first point, unless its end already lies within
  // 0.05 of that point.
  if (closed && !zv_points_equal(path.points[path.count - 1], path.points[0], 0.05))
    path.add_segment(path.points[0], leftDistance, rightDistance, TekPathKind::Double);
  int32_t nl = 0, nr = 0;
  Point3 *left = nullptr, *right = nullptr;
  if (tek_offset_vertices(path.left, 2 * path.segments, closed, &left, &nl) != 0 ||
      tek_offset_vertices(path.right, 2 * path.segments, closed, &right, &nr) != 0) {
    free(left);
    free(right);
    return 1;
  }
  // Flag 1 makes each offset polyline closed, forming a ring.
  const int32_t flags = closed ? 1 : 0;
  EntityName lpl, rpl;
  zv_ename_set_none(lpl);
  zv_ename_set_none(rpl);
  if (zv_entmake_pline(left, nl, layer, nullptr, flags, ZV_SPACE_CURRENT_UCS) == 0) tek_last_entity(lpl);
  if (zv_entmake_pline(right, nr, layer, nullptr, flags, ZV_SPACE_CURRENT_UCS) == 0) tek_last_entity(rpl);
  ads_name ss = {0, 0};
  bool haveSet = false;
  // A selection set is built only when both polylines were made.
  if (!zv_ename_is_none(lpl) && !zv_ename_is_none(rpl)) {
    ads_name l, r;
    zv_ename_to_ads(lpl, l);
    zv_ename_to_ads(rpl, r);
    if (!closed && closedEnds) {
      EntityName e1, e2;
      zv_entmake_line_2p(left[0], right[0], layer, nullptr, ZV_SPACE_CURRENT_UCS);
      tek_last_entity(e1);
      zv_entmake_line_2p(left[nl - 1], right[nr - 1], layer, nullptr, ZV_SPACE_CURRENT_UCS);
      tek_last_entity(e2);
      ads_name a, b;
      zv_ename_to_ads(e1, a);
      zv_ename_to_ads(e2, b);
      // The two end lines and the right polyline are joined to the left one into one outline; ""
      // ends the object choice and "_X" leaves PEDIT.
      acedCommandS(RTSTR, L"_.PEDIT", RTENAME, l, RTSTR, L"_JOIN", RTENAME, a, RTENAME, b, RTENAME, r, RTSTR, L"",
                   RTSTR, L"_X", 0);
      ads_name joined;
      // The last entity after the join is taken as the outline and is the set's only member.
      if (acdbEntLast(joined) == RTNORM) haveSet = acedSSAdd(joined, nullptr, ss) == RTNORM;
    } else {
      haveSet = acedSSAdd(l, nullptr, ss) == RTNORM && acedSSAdd(r, ss, ss) == RTNORM;
    }
  }
  // With a boundary wanted, the caller gets the set and must free it; without one, the set is
  // freed here.
  if (boundary && haveSet) zv_ename_from_ads(*boundary, ss);
  else if (boundary) zv_ename_set_none(*boundary);
  else if (haveSet) acedSSFree(ss);
  if (leftRow) {
    *leftRow = left;
    *rightRow = right;
    *rowCount = nl < nr ? nl : nr;
  } else {
    free(left);
    free(right);
  }
  return haveSet ? 0 : 1;
}

int tek_cmd_qvadubbel() {
  TekCommandScope scope;
  DoubleLineSettings& s = g_settings;
  // The first run, or the first after tek_lines_forget, fills the layer names and the distances.
  if (!s.lineLayer[0]) {
    tek_layer_for_command(s.lineLayer, L"DubbelLijn");
    tek_layer_for_command(s.hatchLayer, L"DubbelArcering");
    zv_get_ini(tek_cfg_user_ini(), L"Lijnen", L"DubbelMaatLinks", ZV_T_REAL, &s.left);
    zv_get_ini(tek_cfg_user_ini(), L"Lijnen", L"DubbelMaatRechts", ZV_T_REAL, &s.right);
  }
  int rc;
  if (tek_cfg_use_dialog(L"Dubbel")) {
    // The dialog edits copies of the layer names, so a cancel leaves the kept names as they were.
    wchar_t lines[TEK_LAYER_LEN], hatches[TEK_LAYER_LEN];
    wcscpy(lines, s.lineLayer);
    wcscpy(hatches, s.hatchLayer);
    rc = double_line_dialog(s, lines, hatches);
    if (rc == 0) {
      wcscpy(s.lineLayer, lines);
      wcscpy(s.hatchLayer, hatches);
    }
  } else {
    rc = ask(s);
  }
  if (rc == 0) {
    TekOffsetPath path;
    // Local copies let the path input change the distances for this figure without changing the
    // kept settings.
    double left = s.left, right = s.right;
    if (tek_offset_path_input(path, &left, &right, s.lineLayer, TekPathKind::Double) == 0) {
      EntityName boundary;
      const bool closed = s.closedFigure > 0;
      if (tek_band_figure(path, left, right, s.lineLayer, closed, s.closedEnds > 0, &boundary, nullptr, nullptr, nullptr) == 0) {
        // The hatch fills the set's outline or ring on the hatch layer; the set is freed after
        // either way.
        if (s.hatch > 0) tek_hatch_current_settings(boundary, s.hatchLayer);
        ads_name ss;
        zv_ename_to_ads(boundary, ss);
        acedSSFree(ss);
      }
    }
  }
  acedRetVoid();
  return 0;
}

void tek_lines_forget() {
  // Also clears the state that insulation and the hatch settings dialog keep.
  g_settings = DoubleLineSettings{};
  tek_insulation_forget();
  tek_hatch_dialog_forget();
}
