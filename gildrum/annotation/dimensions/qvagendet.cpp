// The command qvagendet: a detail of an area of the drawing at another
// scale. The objects in a rectangle or polygon are copied to a place the
// user shows, enlarged by the ratio of the two scales and trimmed along the
// enlarged boundary; a scale frame can be drawn around them. See
// tek_dimension_cmds.h.
//
// While the copies are trimmed, whatever already lies at the detail's place
// is hidden, so that only the copies are cut. The hidden objects are held
// by a guard that brings them back however the command leaves.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "annotation/dimensions/tek_dimension_cmds.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "arx/lispapi.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_dimstyles.h"
#include "core/tek_drawing_data.h"
#include "core/tek_layers.h"
#include "zv_catalog.h"
#include "zv_entmake.h"
#include "zv_extents.h"
#include "zv_geom.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_pline.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

double g_new_scale = 0;  // the detail's scale of the previous run; 0 before the first

// A selection set freed when the guard goes.
class SelectionSet {
 public:
  SelectionSet() { zv_ename_set_none(ss); }
  ~SelectionSet() {
    if (!zv_ename_is_none(ss)) {
      ads_name s;
      zv_ename_to_ads(ss, s);
      acedSSFree(s);
    }
  }
  SelectionSet(const SelectionSet&) = delete;
  SelectionSet& operator=(const SelectionSet&) = delete;
  int32_t length() const {
    if (zv_ename_is_none(ss)) return 0;
    ads_name s;
    zv_ename_to_ads(ss, s);
    int32_t n = 0;
    return acedSSLength(s, &n) == RTNORM ? n : 0;
  }
  bool member(const ads_name e) const {
    if (zv_ename_is_none(ss)) return false;
    ads_name s;
    zv_ename_to_ads(ss, s);
    return acedSSMemb(e, s) == RTNORM;
  }
  bool name(int32_t i, ads_name out) const {
    ads_name s;
    zv_ename_to_ads(ss, s);
    return acedSSName(s, i, out) == RTNORM;
  }
  EntityName ss;  // the set; none until one is made
};

// Objects hidden while the copies are trimmed; shown again when the guard
// goes, whichever way the command leaves.
class Hidden {
 public:
  Hidden() = default;
  ~Hidden() { show(); }
  Hidden(const Hidden&) = delete;
  Hidden& operator=(const Hidden&) = delete;
  void hide(const ads_name e) {
    if (acdbEntDel(e) == RTNORM) names_.push_back({e[0], e[1]});
  }
  void show() {
    for (const auto& n : names_) {
      ads_name e = {n.first, n.second};
      acdbEntDel(e);
    }
    names_.clear();
  }

 private:
  std::vector<std::pair<int64_t, int64_t>> names_;
};

// The boundary: a rectangle of two corners or a closed polygon. Empty when
// the user gave none.
std::vector<Point3> ask_boundary() {
  std::vector<Point3> out;
  wchar_t prompt[256] = L"", keywords[ZV_KEYWORD_LEN] = L"", corner[256] = L"";
  zv_read_textline(prompt, 18, 65);
  zv_read_textline(keywords, 18, 66);
  zv_read_textline(corner, 18, 67);
  Point3 a{};
  wchar_t chosen[ZV_KEYWORD_LEN] = L"";
  int rc = zv_getpoint(nullptr, prompt, &a, 0, keywords, chosen);
  if (rc == RTNORM) {
    Point3 b{};
    acutPrintf(L"\n");
    if (acedGetCorner(a.ads(), corner, b.ads()) != RTNORM) return out;
    out = {a, Point3{b.x, a.y, a.z}, b, Point3{a.x, b.y, a.z}, a};
  } else if (rc == RTKWORD) {
    Point3* pts = nullptr;
    int32_t n = 0;
    ZvPointsEnd end = zv_getpoints(&pts, &n, 0, nullptr, nullptr);
    if ((end == ZvPointsEnd::Done || end == ZvPointsEnd::TooFew) && n >= 3) {
      out.assign(pts, pts + n);
      if (!zv_points_equal(out.front(), out.back(), 0.05)) out.push_back(out.front());
    }
    free(pts);
  }
  return out;
}

bool exists(const EntityName& e) {
  ads_name n;
  zv_ename_to_ads(e, n);
  resbuf* l = acdbEntGet(n);
  if (!l) return false;
  acutRelRb(l);
  return true;
}

void erase(const EntityName& e) {
  if (!exists(e)) return;
  ads_name n;
  zv_ename_to_ads(e, n);
  acdbEntDel(n);
}

// One "_.TRIM" against the boundary with a fence along each segment of the
// outline.
void trim_pass(const EntityName& boundary, const std::vector<Point3>& outline) {
  ads_name b;
  zv_ename_to_ads(boundary, b);
  resbuf* list = acutBuildList(RTSTR, L"_.TRIM", RTENAME, b, RTSTR, L"", 0);
  resbuf* tail = list;
  auto append = [&](resbuf* part) {
    if (!part || !tail) return;
    while (tail->rbnext) tail = tail->rbnext;
    tail->rbnext = part;
  };
  for (size_t i = 0; i + 1 < outline.size(); ++i)
    append(acutBuildList(RTSTR, L"_F", RT3DPOINT, outline[i].ads(), RT3DPOINT, outline[i + 1].ads(), RTSTR, L"",
                         0));
  append(acutBuildList(RTSTR, L"", 0));
  acedCmdS(list);
  acutRelRb(list);
}

// Steps 4 to 19 on the boundary and the scales.
void make_detail(const std::vector<Point3>& boundary, double oldScale, double newScale) {
  const wchar_t* user = tek_cfg_user_ini();
  const bool delOld = tek_cfg_get_flag(user, L"Tekenhulp", L"GenDetailVerwijderOrigineel", 0) != 0;
  const bool delDim = tek_cfg_get_flag(user, L"Tekenhulp", L"GenDetailVerwijderMaatvoering", 1) != 0;
  const bool frame = tek_cfg_get_flag(user, L"Tekenhulp", L"GenDetSchaalKader", 0) != 0;
  int32_t passes = 2;
  zv_get_ini(user, L"Tekenhulp", L"GenDetTrimAantal", ZV_T_SHORT, &passes);
  const double f = oldScale / newScale;

  if (zv_entmake_pline(boundary.data(), int32_t(boundary.size()), nullptr, nullptr, 0, ZV_SPACE_CURRENT_UCS) != 0)
    return;
  EntityName b;
  zv_entlast(&b);
  zv_bounds_reset();
  for (const Point3& p : boundary) zv_bounds_add(p);
  Point3 c{};
  for (int axis = 0; axis < 3; ++axis) {
    double lo = zv_bounds_min(axis), hi = zv_bounds_max(axis);
    (&c.x)[axis] = lo + (hi - lo) / 2;
  }
  ads_name bn;
  zv_ename_to_ads(b, bn);
  zv_scale(b, c, f);
  Point3 last{};
  zv_get_var(L"LASTPOINT", ZV_T_POINT3, &last);
  zv_print_message(18, 68, ZV_T_NONE, nullptr);
  Point3 d{};
  if (acedCommandS(RTSTR, L"_.MOVE", RTENAME, bn, RTSTR, L"", RT3DPOINT, c.ads(), RTSTR, PAUSE, RTNONE) != RTNORM ||
      zv_get_var(L"LASTPOINT", ZV_T_POINT3, &d) != 0 || zv_points_equal(d, last, 0.05)) {
    erase(b);
    return;
  }

  SelectionSet source;
  resbuf* polygon = zv_points_to_rb(boundary.data(), int32_t(boundary.size()), 0);
  resbuf* filter = delDim ? acutBuildList(-4, L"<NOT", RTDXF0, L"DIMENSION", -4, L"NOT>", 0) : nullptr;
  int32_t got = zv_ssget(L"_CP", polygon, nullptr, filter, &source.ss, nullptr);
  acutRelRb(polygon);
  acutRelRb(filter);
  if (got != 0) {
    zv_ename_set_none(source.ss);
    erase(b);
    return;
  }
  ads_name setName;
  zv_ename_to_ads(source.ss, setName);
  acedSSDel(bn, setName);
  if (source.length() == 0) {
    erase(b);
    return;
  }

  // The trim fence: the boundary's outline 5 units outside it.
  Point3* off = nullptr;
  int32_t offCount = 0;
  const int32_t side = zv_pline_orientation(b) == ZV_CCW ? ZV_RIGHT : ZV_LEFT;
  zv_pline_offset(b, 5.0, side, &off, &offCount, ZV_OFFSET_RETURN);
  std::vector<Point3> outline(off, off + offCount);
  free(off);
  if (outline.size() >= 2 && !zv_points_equal(outline.front(), outline.back(), 0.05))
    outline.push_back(outline.front());

  double dimscale = 1.0;
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &dimscale);
  zv_bounds_reset();
  for (Point3 p : outline) {
    zv_trans_point(p, 1, 0);
    zv_bounds_add(p);
  }
  const double widen = 2 * dimscale;
  Point3 lo{zv_bounds_min(0) - widen, zv_bounds_min(1) - widen, 0};
  Point3 hi{zv_bounds_max(0) + widen, zv_bounds_max(1) + widen, 0};
  acedCommandS(RTSTR, L"_.ZOOM", RTSTR, L"_W", RT3DPOINT, lo.ads(), RT3DPOINT, hi.ads(), RTNONE);

  Hidden hidden;
  SelectionSet around;
  if (zv_ssget(L"_C", lo.ads(), hi.ads(), nullptr, &around.ss, nullptr) != 0) zv_ename_set_none(around.ss);
  for (int32_t i = 0, n = around.length(); i < n; ++i) {
    ads_name e;
    // The boundary and the objects to copy stay; the rest is hidden.
    if (around.name(i, e) && !(e[0] == bn[0] && e[1] == bn[1]) && !source.member(e)) hidden.hide(e);
  }

  EntityName noted;
  zv_entlast(&noted);
  zv_save_sysvar(L"REGENMODE", 0);
  zv_save_sysvar_real(L"LTSCALE", 1.0);
  zv_osmode_save_off();
  zv_copy(source.ss, c, d);
  if (delOld) zv_erase(source.ss);
  SelectionSet copies;
  if (zv_ss_since(noted, &copies.ss) != 0) zv_ename_set_none(copies.ss);
  if (copies.length() > 0) {
    zv_scale(copies.ss, d, f);
    // TRIM reads its fence in the UCS; the outline is world.
    std::vector<Point3> fence = outline;
    if (!fence.empty()) zv_trans_points_inplace(fence.data(), int32_t(fence.size()), 1, 0);
    for (int32_t k = 0; k < passes; ++k) trim_pass(b, fence);
    acedCommandS(RTSTR, L"_.ZOOM", RTSTR, L"_P", RTNONE);
  }
  hidden.show();
  zv_osmode_restore();

  if (frame && outline.size() >= 4) {
    zv_regapp(L"QVA_SCHAAL_KADER");
    wchar_t layer[TEK_LAYER_LEN];
    tek_layer_for_command(layer, L"SchaalKader");
    resbuf* xdata = acutBuildList(-3, 1001, L"QVA_SCHAAL_KADER", 1040, newScale, 1070, 0, 0);
    zv_entmake_pface(outline.data(), int32_t(outline.size()) - 1, layer, xdata, ZV_SPACE_CURRENT);
    acutRelRb(xdata);
  }
  erase(b);
  zv_restore_sysvar(L"LTSCALE");
  zv_restore_sysvar(L"REGENMODE");

  QVADefStruct* rec = tek_drawing_data();
  if (!delDim && rec && copies.length() > 0) {
    const double working = rec->workingScale, dimScale = rec->dimScale;
    rec->workingScale = newScale;
    rec->dimScale = newScale * rec->unitFactor;
    tek_dimstyles_adapt_to_scale();
    acutPrintf(L"Selecteer de maatlijnen die bijgewerkt moeten worden:");
    ads_name cs;
    zv_ename_to_ads(copies.ss, cs);
    acedCommandS(RTSTR, L"_.DIM", RTSTR, L"_UPD", RTPICKS, cs, RTSTR, L"", RTSTR, L"_exit", RTNONE);
    rec->workingScale = working;
    rec->dimScale = dimScale;
    tek_dimstyles_adapt_to_scale();
  }
  // Each copy read and written back, so that it is regenerated.
  for (int32_t i = 0, n = copies.length(); i < n; ++i) {
    ads_name e;
    if (!copies.name(i, e)) continue;
    if (resbuf* l = acdbEntGet(e)) {
      acdbEntMod(l);
      acutRelRb(l);
    }
  }
}

}  // namespace

int tek_cmd_qvagendet() {
  TekCommandScope frame;
  std::vector<Point3> boundary = ask_boundary();
  QVADefStruct* rec = tek_drawing_data();
  if (boundary.size() >= 4 && rec) {
    if (g_new_scale <= 0) g_new_scale = rec->workingScale;
    double scales[2] = {rec->mainScale, g_new_scale};
    if (tek_detail_dialog(scales) == 0 && scales[1] > 0) {
      g_new_scale = scales[1];
      make_detail(boundary, scales[0], scales[1]);
    }
  }
  acedRetVoid();
  return 0;
}
