// A profile drawn in front or top view: a band of lines along a picked
// line, of a fixed length or running between boundary objects with optional
// minimum distances (see tek_profile_draw.h).
//
// Between boundaries the band's lines are drawn along the picked stretch and
// then extended by one "_.EXTEND" to the boundaries. A minimum distance is
// kept by extending to temporary copies of the boundaries, offset towards
// the profile by that distance; the copies are erased afterwards.
#include <cmath>
#include <cwchar>
#include <numbers>
#include <vector>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "core/tek_config.h"
#include "core/tek_drawing_data.h"
#include "core/tek_layers.h"
#include "steel/tek_profile_draw.h"
#include "steel/tek_profile_xdata.h"
#include "steel/tl_profile.h"
#include "zv_catalog.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The inner lines of a family in one view: their distance from the edges,
// whether they are hidden lines and which of the two are drawn.
struct InnerLines {
  double t;
  bool hidden;
  bool lower;
  bool upper;
};

// The inner lines of family in view (1 front, 2 top); false for a family
// that has no views.
bool inner_lines(int family, int view, double b, double tw, double tf, InnerLines* out) {
  const bool front = view == 1;
  switch (family) {
    case TL_FAMILY_INP: case TL_FAMILY_IPE: case TL_FAMILY_HEA: case TL_FAMILY_HEB:
    case TL_FAMILY_HEM:
      *out = front ? InnerLines{tf, false, true, true} : InnerLines{(b - tw) / 2, true, true, true};
      return true;
    case TL_FAMILY_UNP:
      *out = front ? InnerLines{tf, false, true, true} : InnerLines{tw, true, false, true};
      return true;
    case TL_FAMILY_T:
      *out = front ? InnerLines{tf, false, true, false} : InnerLines{(b - tw) / 2, false, true, true};
      return true;
    case TL_FAMILY_H:
      *out = front ? InnerLines{tf, false, true, false} : InnerLines{tf, false, false, true};
      return true;
    case TL_FAMILY_B: case TL_FAMILY_K:
      *out = InnerLines{tw, true, true, true};
      return true;
    default: return false;
  }
}

// Asks a point (message number of section 16) from base when given.
int ask_point(const Point3* base, int number, Point3* out) {
  wchar_t prompt[256];
  zv_get_message(prompt, TEK_STEEL_MSG, number, ZV_T_NONE, nullptr);
  return zv_getpoint(base, prompt, out, 0, nullptr, nullptr);
}

// A pick of an entity at a point, as the host's commands take one.
resbuf* pick(const EntityName& e, const Point3& p) {
  return acutBuildList(RTLB, RTENAME, e.w, RT3DPOINT, p.ads(), RTLE, 0);
}

// Appends list to the end of chain (chain may be null); the new head.
resbuf* append(resbuf* chain, resbuf* list) {
  if (!chain) return list;
  resbuf* last = chain;
  while (last->rbnext) last = last->rbnext;
  last->rbnext = list;
  return chain;
}

// Runs a command list and releases it; the host's result.
int run(resbuf* cmd) {
  if (!cmd) return RTERROR;
  int r = acedCmdS(cmd);
  acutRelRb(cmd);
  return r;
}

// A point taken from world coordinates into the current UCS.
Point3 to_ucs(const double* wcs) {
  resbuf from, to;
  from.restype = to.restype = RTSHORT;
  from.resval.rint = 0;
  to.resval.rint = 1;
  Point3 out{wcs[0], wcs[1], wcs[2]};
  acedTrans(wcs, &from, &to, 0, out.ads());
  return out;
}

// Makes a line and hands back its name (first word -1 when refused).
EntityName line(const Point3& a, const Point3& b, const wchar_t* layer, resbuf* xdata) {
  EntityName e;
  e.w[0] = e.w[1] = -1;
  if (zv_entmake_line_2p(a, b, layer, xdata, 1) == 0) zv_entlast(&e);
  return e;
}

bool made(const EntityName& e) { return e.w[0] != -1 || e.w[1] != -1; }

}  // namespace

int tek_line_end_points(Point3* start, Point3* end, const EntityName& line) {
  resbuf* list = acdbEntGet(line.w);
  if (!list) return 1;
  bool isLine = false, s = false, e = false;
  for (resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == 0 && rb->resval.rstring) isLine = wcscmp(rb->resval.rstring, L"LINE") == 0;
    if (rb->restype == 10 && start) *start = to_ucs(rb->resval.rpoint), s = true;
    if (rb->restype == 11 && end) *end = to_ucs(rb->resval.rpoint), e = true;
  }
  acutRelRb(list);
  return isLine && (s || !start) && (e || !end) ? 0 : 1;
}

int tek_extend_to_boundary_offset(const Point3& endPoint, const EntityName& lineEnt,
                                  const EntityName& boundaries, double minimum, int end,
                                  EntityName* temporary) {
  run(append(append(acutBuildList(RTSTR, L"_.EXTEND", RTPICKS, boundaries.w, RTSTR, L"", 0),
                    pick(lineEnt, endPoint)),
             acutBuildList(RTSTR, L"", 0)));
  Point3 start{}, stop{};
  if (tek_line_end_points(&start, &stop, lineEnt) != 0) return 1;
  const Point3 now = end == 10 ? start : stop;
  if (std::fabs(now.x - endPoint.x) <= 0.05 && std::fabs(now.y - endPoint.y) <= 0.05 &&
      std::fabs(now.z - endPoint.z) <= 0.05)
    return 1;
  // The boundary the line reached: the object at its new end, the line
  // itself set aside meanwhile.
  acdbEntDel(lineEnt.w);
  EntityName ss;
  int32_t count = 0;
  int r = zv_ssget(nullptr, now.ads(), nullptr, nullptr, &ss, &count);
  acdbEntDel(lineEnt.w);
  if (r != 0) return r;
  EntityName boundary, newest;
  acedSSName(ss.w, 0, boundary.w);
  zv_entlast(&newest);
  if (minimum > 1e-6)
    run(acutBuildList(RTSTR, L"_.OFFSET", RTREAL, minimum, RTLB, RTENAME, boundary.w, RT3DPOINT,
                      now.ads(), RTLE, RT3DPOINT, endPoint.ads(), RTSTR, L"", 0));
  else
    run(acutBuildList(RTSTR, L"_.COPY", RTENAME, boundary.w, RTSTR, L"", RT3DPOINT, now.ads(),
                      RT3DPOINT, now.ads(), 0));
  acedSSFree(ss.w);
  // No copy made (a boundary the host cannot offset): nothing to hand back.
  EntityName copy;
  zv_entlast(&copy);
  if (copy.w[0] == newest.w[0] && copy.w[1] == newest.w[1]) return 1;
  *temporary = copy;
  acdbEntDel(temporary->w);
  return 0;
}

int tek_profile_draw_views(const ProfileDrawSettings* s, int view) {
  const QVADefStruct* rec = tek_drawing_data();
  const double uvm = rec ? rec->unitFactor : 1;
  wchar_t lineLayer[TEK_PROFILE_LAYER_LEN];
  tek_layer_for_command(lineLayer, L"ProfLeglijn");

  TekProfileName name(s->profileName);
  ProfileProperties p{};
  int status = 1;
  tl_profile_properties(name.text, &p, nullptr, &status);
  if (status != 0) return status;
  const int family = tl_profile_family(name.text);
  const double h = p.v[TL_H] * 10 * uvm, b = p.v[TL_B] * 10 * uvm;
  const double tw = p.v[TL_TW] * 10 * uvm, tf = p.v[TL_TF] * 10 * uvm;
  TekProfileXData xdata(name.text, view, s->insertionCode);

  // The line the profile runs along.
  const bool fixed = s->fixedLength > 0.1;
  Point3 base{}, other{};
  double a = 0, length = 0;
  if (fixed) {
    if (ask_point(nullptr, 8, &base) != RTNORM || ask_point(&base, 11, &other) != RTNORM) return 1;
    a = zv_angle(base, other);
    length = s->fixedLength;
  } else {
    if (ask_point(nullptr, 9, &base) != RTNORM || ask_point(&base, 10, &other) != RTNORM) return 1;
    // A third inwards, so that the picked stretch lies clear of the
    // boundaries the user may have snapped to.
    const Point3 from = base;
    for (int k = 0; k < 3; ++k) {
      base[k] = from[k] + (other[k] - from[k]) / 3;
      other[k] = other[k] - (other[k] - from[k]) / 3;
    }
    a = zv_angle(base, other);
    length = zv_distance(base, other);
  }
  zv_osmode_save_off();

  const double H = view == 1 ? h : b;
  const double o = s->insertionCode == 1 ? -H / 2 : s->insertionCode == 2 ? -H : 0;
  InnerLines inner{};
  if (!inner_lines(family, view, b, tw, tf, &inner)) {
    zv_ads_message(ZV_MB_OK, TEK_STEEL_MSG, 6, ZV_T_NONE, nullptr, 7, ZV_T_STRING, name.text, 0,
                   ZV_T_NONE, nullptr, 0);
    return -32000;
  }
  const double ca = std::cos(a), sa = std::sin(a);
  auto at = [&](double x, double y) {
    return Point3{base.x + ca * x - sa * (y + o), base.y + sa * x + ca * (y + o), 0};
  };
  const double t = inner.t;
  Point3 P[10] = {at(0, 0),     at(length, 0),     at(0, H),         at(length, H),
                  at(0, t),     at(length, t),     at(0, H - t),     at(length, H - t),
                  at(0, -o),    at(length, -o)};
  EntityName marker;
  zv_entlast(&marker);
  const bool showInner = view == 1 ? s->showFlangeLines != 0 : s->showWebLines != 0;
  const wchar_t* innerLayer = inner.hidden ? s->hiddenLayer : s->viewLayer;
  resbuf* xd = xdata.list();

  // The inner lines and the position line; with picks, their ends in the
  // order the final EXTEND takes them.
  auto inner_and_position = [&](resbuf** picks) {
    auto add = [&](int i, int j, const wchar_t* layer) {
      EntityName e = line(P[i], P[j], layer, xd);
      if (picks && made(e)) *picks = append(append(*picks, pick(e, P[i])), pick(e, P[j]));
    };
    if (showInner && inner.upper) add(6, 7, innerLayer);
    if (showInner && inner.lower) add(4, 5, innerLayer);
    if (s->showPositionLine) add(8, 9, lineLayer);
  };

  int failures = 0;
  if (fixed) {
    line(P[0], P[1], s->viewLayer, xd);
    line(P[2], P[3], s->viewLayer, xd);
    line(P[0], P[2], s->viewLayer, xd);
    line(P[1], P[3], s->viewLayer, xd);
    inner_and_position(nullptr);
  } else {
    EntityName e1 = line(P[0], P[1], s->viewLayer, xd);
    EntityName e2 = line(P[2], P[3], s->viewLayer, xd);
    zv_print_message(TEK_STEEL_MSG, 12, ZV_T_NONE, nullptr);
    EntityName ss;
    int32_t count = 0;
    int r = zv_ssget(nullptr, nullptr, nullptr, nullptr, &ss, &count);
    acutPrintf(L"\n");
    if (r != 0) {
      EntityName drawn;
      if (zv_ss_since(marker, &drawn) == 0) {
        zv_erase(drawn);
        acedSSFree(drawn.w);
      }
      return 1;
    }
    // Temporary boundaries at the minimum distances replace the selection.
    const bool minimum = s->startMinimum > 0.1 || s->endMinimum > 0.1;
    if (minimum) {
      const struct {
        int point;
        const EntityName* edge;
        double distance;
        int end;
      } steps[4] = {{0, &e1, s->startMinimum, 10}, {1, &e1, s->endMinimum, 11},
                    {2, &e2, s->startMinimum, 10}, {3, &e2, s->endMinimum, 11}};
      std::vector<EntityName> temporaries;
      for (const auto& st : steps) {
        EntityName temp;
        if (tek_extend_to_boundary_offset(P[st.point], *st.edge, ss, st.distance, st.end, &temp) == 0)
          temporaries.push_back(temp);
      }
      acedSSFree(ss.w);
      ads_name fresh = {0, 0};
      bool first = true;
      for (const EntityName& temp : temporaries) {
        acdbEntDel(temp.w);  // back into the drawing
        if (first) acedSSAdd(temp.w, nullptr, fresh);
        else acedSSAdd(temp.w, fresh, fresh);
        first = false;
      }
      if (first) acedSSAdd(nullptr, nullptr, fresh);
      ss.w[0] = fresh[0];
      ss.w[1] = fresh[1];
    }
    // The edges drawn again along the picked stretch, then everything
    // extended to the boundaries at once.
    acdbEntDel(e1.w);
    acdbEntDel(e2.w);
    e1 = line(P[0], P[1], s->viewLayer, xd);
    e2 = line(P[2], P[3], s->viewLayer, xd);
    resbuf* picks = nullptr;
    picks = append(append(append(append(picks, pick(e1, P[0])), pick(e1, P[1])), pick(e2, P[2])),
                   pick(e2, P[3]));
    inner_and_position(&picks);
    resbuf* cmd = acutBuildList(RTSTR, L"_.EXTEND", RTPICKS, ss.w, RTSTR, L"", 0);
    run(append(append(cmd, picks), acutBuildList(RTSTR, L"", 0)));
    if (minimum) run(acutBuildList(RTSTR, L"_.ERASE", RTPICKS, ss.w, RTSTR, L"", 0));
    acedSSFree(ss.w);
    if (tek_line_end_points(&P[0], &P[1], e1) != 0) ++failures;
    if (tek_line_end_points(&P[2], &P[3], e2) != 0) ++failures;
    if (tek_cfg_get_flag(tek_cfg_user_ini(), L"Staal", L"SluitProfielEinden", 1)) {
      line(P[0], P[2], s->viewLayer, xd);
      line(P[1], P[3], s->viewLayer, xd);
    }
  }

  if (failures == 0 && s->placeName) {
    // Upright text: the band's corners turned with the angle.
    double ta = zv_angle(P[0], P[1]);
    Point3 c0 = P[0], c1 = P[1], c2 = P[2], c3 = P[3];
    auto turn = [&] {
      std::swap(c0, c3);
      std::swap(c1, c2);
      ta -= kPi;
    };
    if (ta >= kPi) turn();
    if (ta > tek_cfg_text_flip_angle()) turn();
    int32_t bits = 0;
    tek_profile_text_position(&bits, nullptr, nullptr, nullptr);
    auto mid = [](const Point3& p, const Point3& q) {
      return Point3{(p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2};
    };
    const int col = (bits & 1) ? 0 : (bits & 4) ? 2 : 1;
    const int row = (bits & 32) ? 0 : (bits & 8) ? 2 : 1;
    const Point3 anchors[3][3] = {
        {c0, mid(c0, c2), c2},
        {mid(c0, c1), mid(mid(c0, c1), mid(c2, c3)), mid(c2, c3)},
        {c1, mid(c1, c3), c3}};
    tek_profile_name_text(s, anchors[col][row], ta);
  }
  return failures;
}
