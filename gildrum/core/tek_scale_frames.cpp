// Scale frames: a closed outline around a detail drawn at a scale of its
// own inside a drawing of another scale. A frame is a one-face polyface
// mesh on the layer of role key "SchaalKader" with the XData of
// QVA_SCHAAL_KADER (its own scale and its state). Switching a frame scales
// everything inside it between the drawing's main scale and the frame's
// own, and the working scale and dimension styles follow, so a detail is
// drawn and dimensioned at its own scale and then returned.
//
// qvasclkader makes frames and switches or rescales one; qvaswsclkad
// shows, hides or toggles the outlines of them all.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_dimstyles.h"
#include "core/tek_drawing_data.h"
#include "core/tek_layers.h"
#include "core/tek_scales.h"
#include "zv_catalog.h"
#include "zv_entity.h"
#include "zv_entmake.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_pline.h"
#include "zv_polygon.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_types.h"
#include "zv_values.h"

namespace {

// The frame's own scale and state from its XData. False when missing.
bool frame_data(const EntityName& frame, double* scale, int32_t* state) {
  resbuf* items = zv_xdata_get(frame, TEK_APP_SCALE_FRAME, 0);
  bool ok = items && zv_rb_get(items, 1040, ZV_T_REAL, scale, 1) == 0 &&
            zv_rb_get(items, 1070, ZV_T_SHORT, state, 1) == 0;
  zv_relrb(items);
  return ok;
}

// Writes the frame's scale and state; false (said) when the host refused,
// and then nothing else may change: the drawing would not match its frame.
bool frame_data_write(const EntityName& frame, double scale, int32_t state) {
  resbuf* items = acutBuildList(1040, scale, 1070, int(state), 0);
  const bool written = tek_record_write(frame, TEK_APP_SCALE_FRAME, items);
  acutRelRb(items);
  return written;
}

// The corner points of a polyface frame: the first (group 71) vertices.
std::vector<Point3> frame_corners(const EntityName& frame) {
  std::vector<Point3> corners;
  resbuf* head = acdbEntGet(frame.w);
  int32_t n = 0;
  zv_rb_get(head, 71, ZV_T_SHORT, &n, 1);
  acutRelRb(head);
  EntityName e = frame;
  while (int32_t(corners.size()) < n && acdbEntNext(e.w, e.w) == RTNORM) {
    resbuf* v = acdbEntGet(e.w);
    wchar_t type[16] = L"";
    zv_rb_get(v, 0, ZV_T_STRING, type, 1);
    Point3 p{0.0, 0.0, 0.0};
    bool vertex = wcscmp(type, L"VERTEX") == 0 && zv_rb_get(v, 10, ZV_T_POINT3, &p, 1) == 0;
    acutRelRb(v);
    if (!vertex) break;
    corners.push_back(p);
  }
  return corners;
}

// Every scale frame of the drawing as a selection set; false when none.
bool all_frames(EntityName* ss, int32_t* count) {
  resbuf* filter = acutBuildList(RTDXF0, L"POLYLINE", 70, 64, -3, 1001, TEK_APP_SCALE_FRAME, 0);
  bool found = zv_ssget(L"X", nullptr, nullptr, filter, ss, count) == 0;
  acutRelRb(filter);
  return found;
}

// The scale dimension styles follow the working scale, or DIMSCALE alone
// when they do not switch by themselves.
void dimensions_follow() {
  QVADefStruct* rec = tek_drawing_data();
  if (tek_cfg_auto_switch_dimstyle() == 1) {
    tek_dimstyles_adapt_to_scale();
    return;
  }
  int32_t all = 0;
  zv_get_ini(tek_cfg_user_ini(), L"Algemeen", L"AlleDimstylenAanpassen", ZV_T_SHORT, &all);
  if (all != 2) zv_dimvar_set(L"DIMSCALE", ZV_T_REAL, &rec->dimScale);
}

// The frame under a picked object (8/53); false with the alert when the
// pick lies in no frame, or when the pick was cancelled.
bool pick_frame(EntityName* frame) {
  wchar_t prompt[ZV_PROMPT_LEN];
  zv_get_message(prompt, 8, 53, ZV_T_NONE, nullptr);
  EntityName picked;
  Point3 pt{0.0, 0.0, 0.0};
  if (zv_entsel(prompt, &picked, &pt, nullptr) != 0) return false;
  Point3 snapped = pt;
  if (zv_osnap_pickbox(pt, L"_nea", &snapped) == RTNORM) pt = snapped;
  EntityName ss;
  int32_t count = 0;
  bool found = false;
  if (all_frames(&ss, &count)) {
    for (int32_t i = 0; i < count && !found; ++i) {
      EntityName f;
      if (acedSSName(ss.w, i, f.w) != RTNORM) continue;
      std::vector<Point3> corners = frame_corners(f);
      if (corners.size() >= 3 &&
          zv_point_in_pointlist(corners.data(), int32_t(corners.size()), pt, 0, 0.05) != ZV_OUTSIDE) {
        *frame = f;
        found = true;
      }
    }
    acedSSFree(ss.w);
  }
  if (!found)
    zv_ads_message(ZV_MB_OK, 8, 43, ZV_T_NONE, nullptr, 54, ZV_T_NONE, nullptr, 55, ZV_T_NONE,
                   nullptr, 0);
  return found;
}

// A frame's own scale changed in the scale dialog (see qvasclkader).
void change_frame_scale(const EntityName& frame) {
  double old = 0.0;
  int32_t state = 0;
  if (!frame_data(frame, &old, &state)) return;
  double scale = old;
  if (tek_scale_dialog(&scale) != 0) return;
  if (!frame_data_write(frame, scale, state)) return;
  if (state == 1) {
    QVADefStruct* rec = tek_drawing_data();
    rec->workingScale = scale;
    rec->dimScale = scale * rec->unitFactor;
    tek_dimstyle_set_scale();
  } else if (scale > 0.0) {
    double factor = old / scale;
    if (std::fabs(factor) > 1e-6) tek_scale_frame_switch(frame, factor);
  }
}

}  // namespace

int tek_scale_frame_create(const Point3& first) {
  QVADefStruct* rec = tek_drawing_data();
  wchar_t layer[TEK_LAYER_LEN];
  tek_layer_for_command(layer, TEK_LAYER_LEN, L"SchaalKader");
  wchar_t prompt[ZV_PROMPT_LEN];
  zv_get_message(prompt, 8, 51, ZV_T_NONE, nullptr);
  std::vector<Point3> points{first};
  std::vector<EntityName> lines;
  int rc = RTNORM;
  for (;;) {
    Point3 next{0.0, 0.0, 0.0};
    rc = zv_getpoint(&points.back(), prompt, &next, 0, nullptr, nullptr);
    if (rc != RTNORM) break;
    if (zv_entmake_line_2p(points.back(), next, layer, nullptr, ZV_SPACE_CURRENT_UCS) == 0) {
      EntityName line;
      zv_entlast(&line);
      lines.push_back(line);
    }
    points.push_back(next);
  }
  for (const EntityName& l : lines) acdbEntDel(l.w);
  if (rc != RTNONE) return 1;
  if (points.size() < 3) {
    zv_print_message(8, 52, ZV_T_NONE, nullptr);
    return 1;
  }
  double scale = rec ? rec->workingScale : 1.0;
  if (tek_scale_dialog(&scale) != 0) return 1;
  zv_regapp(TEK_APP_SCALE_FRAME);
  resbuf* xdata = acutBuildList(-3, 1001, TEK_APP_SCALE_FRAME, 1040, scale, 1070, 0, 0);
  // The corners are picked in the UCS.
  int made = zv_entmake_pface(points.data(), int32_t(points.size()), layer, xdata, ZV_SPACE_CURRENT_UCS);
  acutRelRb(xdata);
  if (made != 0) return 1;
  EntityName frame;
  zv_entlast(&frame);
  tek_scale_frame_switch(frame, 0.0);
  return 0;
}

int tek_scale_frame_switch(const EntityName& frame, double f) {
  QVADefStruct* rec = tek_drawing_data();
  double k = 0.0;
  int32_t state = 0;
  if (!rec || !frame_data(frame, &k, &state) || k <= 0.0) return 1;
  std::vector<Point3> corners = frame_corners(frame);
  if (corners.size() < 3) return 1;

  EntityName ss;
  int32_t count = 0;
  resbuf* polygon = zv_points_to_rb(corners.data(), int32_t(corners.size()), 1);
  bool inside = zv_ssget(L"WP", polygon, nullptr, nullptr, &ss, &count) == 0;
  zv_relrb(polygon);
  if (!inside) acedSSAdd(nullptr, nullptr, ss.w);
  acedSSAdd(frame.w, ss.w, ss.w);

  const double main = rec->mainScale;
  double shown, factor;
  if (state == 1) {
    shown = main;
    factor = main / k;
    state = 0;
  } else {
    shown = k;
    factor = f == 0.0 ? k / main : f;
    if (f == 0.0) state = 1;
  }
  if (!frame_data_write(frame, k, state)) {
    acedSSFree(ss.w);
    return 1;
  }
  if (f == 0.0) {
    rec->workingScale = shown;
    rec->dimScale = shown * rec->unitFactor;
    dimensions_follow();
    zv_print_message(8, 56, ZV_T_REAL, &shown);
  }
  // SCALE reads its base point in the UCS; the frame's corners are world.
  Point3 base = corners[0];
  zv_trans_point(base, 1, 0);
  zv_scale(ss, base, factor);
  acedSSFree(ss.w);

  if (std::fabs(shown - main) > 1e-6) zv_pface_edges(frame, 1);
  else if (tek_cfg_get_flag(tek_cfg_user_ini(), L"Algemeen", L"SchaalKaderAutoHide", 0) == 1)
    zv_pface_edges(frame, 0);

  if (tek_cfg_get_flag(tek_cfg_user_ini(), L"Algemeen", L"SchaalKaderAutoZoom", 1) == 1) {
    std::vector<Point3> moved = frame_corners(frame);
    Point3 lo = moved[0], hi = moved[0];
    for (Point3 p : moved) {
      zv_trans_point(p, 1, 0);
      lo.x = std::fmin(lo.x, p.x), lo.y = std::fmin(lo.y, p.y);
      hi.x = std::fmax(hi.x, p.x), hi.y = std::fmax(hi.y, p.y);
    }
    acedCommandS(RTSTR, L"_.ZOOM", RTSTR, L"_W", RTPOINT, &lo.x, RTPOINT, &hi.x, RTNONE);
  }
  return 0;
}

// Row 91.
int tek_cmd_qvasclkader() {
  TekCommandScope scope;
  wchar_t prompt[ZV_PROMPT_LEN];
  zv_get_message(prompt, 8, 50, ZV_T_NONE, nullptr);
  Point3 p{0.0, 0.0, 0.0};
  int rc = zv_getpoint(nullptr, prompt, &p, 0, nullptr, nullptr);
  if (rc == RTNORM) {
    tek_scale_frame_create(p);
  } else if (rc == RTNONE) {
    EntityName frame;
    if (pick_frame(&frame)) {
      wchar_t keywords[ZV_PROMPT_LEN];
      zv_get_message(keywords, 8, 100, ZV_T_NONE, nullptr);
      zv_get_message(prompt, 8, 99, ZV_T_NONE, nullptr);
      acedInitGet(0, keywords);
      wchar_t answer[ZV_PROMPT_LEN] = L"";
      int k = acedGetKword(prompt, answer);
      if (k == RTNONE) {
        tek_copy_cut(answer, ZV_PROMPT_LEN, keywords);
        zv_cut_at_blank(answer);
        k = RTNORM;
      }
      if (k == RTNORM && answer[0]) {
        if (towupper(answer[0]) == towupper(keywords[0])) tek_scale_frame_switch(frame, 0.0);
        else change_frame_scale(frame);
      }
    }
  }
  acedRetVoid();
  return 0;
}

// Row 92.
int tek_cmd_qvaswsclkad() {
  TekCommandScope scope;
  wchar_t keywords[ZV_PROMPT_LEN], prompt[ZV_PROMPT_LEN], answer[ZV_PROMPT_LEN] = L"";
  zv_get_message(keywords, 8, 57, ZV_T_NONE, nullptr);
  zv_get_message(prompt, 8, 59, ZV_T_NONE, nullptr);
  acedMenuCmd(L"S=ARVM.QVAOPTIES");
  acedInitGet(0, keywords);
  int rc = acedGetKword(prompt, answer);
  if (rc == RTNONE) {
    zv_get_message(answer, 8, 58, ZV_T_NONE, nullptr);
    rc = RTNORM;
  }
  acedMenuCmd(L"S=");
  if (rc == RTNORM && answer[0]) {
    wchar_t letters[ZV_PROMPT_LEN];
    zv_get_message(letters, 8, 60, ZV_T_NONE, nullptr);
    zv_cut_at_blank(letters);
    const wchar_t* at = wcschr(letters, wchar_t(towupper(answer[0])));
    int position = at ? int(at - letters) : -1;
    const int modes[3] = {1, 0, 2};  // show, hide, toggle
    EntityName ss;
    int32_t count = 0;
    if (position >= 0 && position < 3 && all_frames(&ss, &count)) {
      for (int32_t i = 0; i < count; ++i) {
        EntityName f;
        if (acedSSName(ss.w, i, f.w) == RTNORM) zv_pface_edges(f, modes[position]);
      }
      acedSSFree(ss.w);
    }
  }
  acedRetVoid();
  return 0;
}
