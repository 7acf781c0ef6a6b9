// qvwbalkdrsn: the cross-section of a beam or column from its elevation.
// The section line's crossings with the bar polylines become section bars
// (count and diameter from each bar's mark); the picked stirrup is folded
// into the section plane; at the chosen point the stirrup outline (or a
// circle for a round column), one dot per bar and captions with leaders
// are drawn - a rectangular section layer by layer, spread by the
// bar-distribution patterns.
#include "beams/wap_doorsnede.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "arx/aced_graphics.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "beams/wap_bijleg.h"
#include "beams/wap_element.h"
#include "shell/wap_record_values.h"
#include "beams/wap_elevation.h"
#include "beams/wap_staafverdeling.h"
#include "shell/wap_app.h"
#include "shell/wap_layers.h"
#include "shell/wap_settings.h"
#include "zv_catalog.h"
#include "zv_entrec.h"
#include "zv_geom.h"
#include "zv_group.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_text.h"
#include "zv_values.h"

namespace {

const double kPi = 3.14159265358979323846;

enum {
  kMessages = 12,
  MSG_TITLE = 1,
  MSG_FIRST = 37,
  MSG_SECOND = 38,
  MSG_PLACE_BEAM = 39,
  MSG_STIRRUP = 40,
  MSG_NOT_STIRRUP = 41,
  MSG_CAPTION = 43,
  MSG_OUTSIDE = 44,
  MSG_LEFT_END = 45,
  MSG_RIGHT_END = 46,
  MSG_NO_BARS = 48,
  MSG_NO_BARS_HINT = 49,
  MSG_PLACE_ROUND = 50,
  MSG_PLACE_COLUMN = 51,
};

Point3 polar(const Point3& p, double angle, double dist) {
  return Point3{p.x + dist * std::cos(angle), p.y + dist * std::sin(angle), p.z};
}

// The members of the entity's group as a set (false: in no group).
bool group_members(const EntityName& ent, EntityName* set, int32_t* count) {
  EntityName e = ent;
  wchar_t name[ZV_NAME_LEN] = L"";
  if (zv_group_find(&e, count, ZV_GROUP_MEMBERS, name, nullptr) != 0) return false;
  *set = e;
  return true;
}

void free_set(const EntityName& set) {
  ads_name s = {set.w[0], set.w[1]};
  acedSSFree(s);
}

// The first QVWSTFMK2 among the members of the entity's group, loaded with
// its attributes into rec. false when there is none.
bool group_mark(const EntityName& ent, EntityRecord* rec) {
  EntityName set;
  int32_t n = 0;
  if (!group_members(ent, &set, &n)) return false;
  bool found = false;
  for (int32_t i = 0; i < n && !found; ++i)
    found = rec->LoadFromSS(set, i, nullptr) == 0 && rec->IsType(L"INSERT") && rec->IsBlock(WAP_MARK_BLOCK) &&
            rec->LoadAttributes() >= 0;
  free_set(set);
  return found;
}

void shift_to_origin(Point3* pts, int32_t n) {
  double mx = pts[0].x, my = pts[0].y;
  for (int32_t i = 1; i < n; ++i) mx = std::fmin(mx, pts[i].x), my = std::fmin(my, pts[i].y);
  for (int32_t i = 0; i < n; ++i) pts[i].x -= mx, pts[i].y -= my;
}

void normalize(Point3* pts, int32_t n, bool turned) {
  shift_to_origin(pts, n);
  bool flat = true, sameX = true, sameY = true;
  for (int32_t i = 0; i < n; ++i) {
    flat = flat && std::fabs(pts[i].z) <= 1e-6;
    sameX = sameX && std::fabs(pts[i].x - pts[0].x) <= 1e-6;
    sameY = sameY && std::fabs(pts[i].y - pts[0].y) <= 1e-6;
  }
  if (!flat && (sameX || sameY)) {
    for (int32_t i = 0; i < n; ++i)
      if (std::fabs(pts[i].z) > 1e-6) {
        (sameX ? pts[i].x : pts[i].y) += pts[i].z;
        pts[i].z = 0.0;
      }
  } else if (!flat && !turned) {
    int32_t i = 1;
    while (i < n && !(std::fabs(pts[i - 1].z) <= 1e-6 && std::fabs(pts[i].z) <= 1e-6)) ++i;
    if (i < n) {
      double t = std::atan2(pts[i].y - pts[i - 1].y, pts[i].x - pts[i - 1].x);
      while (t < 0) t += kPi;
      while (t > kPi) t -= kPi;
      if (t > kPi / 2) t -= kPi / 2;
      const double r = t <= kPi / 4 ? -t : kPi / 2 - t;
      const Point3 c = pts[i];
      for (int32_t k = 0; k < n; ++k) {
        const double dx = pts[k].x - c.x, dy = pts[k].y - c.y;
        pts[k].x = c.x + dx * std::cos(r) - dy * std::sin(r);
        pts[k].y = c.y + dx * std::sin(r) + dy * std::cos(r);
      }
      // One turn brings a stirrup drawn in a vertical plane onto an axis;
      // points that still lie off it (an edited or foreign polyline) are
      // taken as they are rather than turned again and again.
      normalize(pts, n, true);
      return;
    }
  }
  shift_to_origin(pts, n);
}

// The settings of the captions, with DIMSCALE applied.
struct Captions {
  double tilt;     // Bijschrifthoek, radians
  double leader;   // Aanhaallijnlengte x D
  double height;   // BijschriftTekstHoogte x D
  double offset;   // BijschriftOffset x D
  double D;
  wchar_t layer[ZV_LAYER_LEN];      // BijschriftLaag
  wchar_t dotLayer[ZV_LAYER_LEN];   // StaafDoorsnedeLaag
};

Captions read_captions(double D) {
  Captions c{};
  c.D = D;
  double tilt = 45.0, leader = 10.0, height = 2.5, offset = 1.0;
  const wchar_t* ini = wap_settings_ini();
  zv_get_ini(ini, L"Balkwapening", L"Bijschrifthoek", ZV_T_REAL, &tilt);
  zv_get_ini(ini, L"Balkwapening", L"Aanhaallijnlengte", ZV_T_REAL, &leader);
  zv_get_ini(ini, L"Balkwapening", L"BijschriftTekstHoogte", ZV_T_REAL, &height);
  zv_get_ini(ini, L"Balkwapening", L"BijschriftOffset", ZV_T_REAL, &offset);
  c.tilt = zv_deg2rad(tilt);
  c.leader = leader * D;
  c.height = height * D;
  c.offset = offset * D;
  wcscpy(c.layer, L"0");
  wcscpy(c.dotLayer, L"0");
  zv_get_ini(ini, L"Wapeningslagen", L"BijschriftLaag", ZV_T_STRING, c.layer);
  zv_get_ini(ini, L"Wapeningslagen", L"StaafDoorsnedeLaag", ZV_T_STRING, c.dotLayer);
  return c;
}

// Asks the caption's place with a rubber band from base, ORTHOMODE off
// meanwhile. false when not answered with a point.
bool ask_caption_point(const Point3& base, Point3* q) {
  wchar_t prompt[ZV_INI_VALUE_LEN];
  zv_get_message(prompt, kMessages, MSG_CAPTION, ZV_T_NONE, nullptr);
  zv_save_sysvar(L"ORTHOMODE", 0);
  const int rc = zv_getpoint(&base, prompt, q, 0, nullptr, nullptr);
  zv_restore_sysvar(L"ORTHOMODE");
  return rc == RTNORM;
}

// Writes the caption (justification 0 left, 2 right) and answers the width
// of its text box (0 when it cannot be measured).
double caption_text(const std::wstring& text, const Point3& at, int justification) {
  zv_text(text.c_str(), at, ZvTextAngle::Radians(0.0), justification);
  ads_name last;
  if (acdbEntLast(last) != RTNORM) return 0.0;
  resbuf* data = acdbEntGet(last);
  ads_point lo, hi;
  double w = 0.0;
  if (data && acedTextBox(data, lo, hi) == RTNORM) w = std::fabs(hi[0] - lo[0]);
  acutRelRb(data);
  return w;
}

void line(const Point3& a, const Point3& b, const wchar_t* layer) {
  zv_entmake_line_2p(a, b, layer, nullptr, ZV_SPACE_CURRENT_UCS);
}

// The round section: circle, bars at equal angles, one caption.
void draw_round(const std::vector<SectionBar>& bars, const Point3& P, double Ws, double ds, const Captions& cap,
                const WapElevationLayers& layers) {
  EntityName marker = wap_last_entity();
  zv_entmake_circle(P, Ws / 2, layers.stirrup, nullptr, ZV_SPACE_CURRENT_UCS);
  std::vector<double> d;
  for (const SectionBar& b : bars)
    for (int32_t k = 0; k < b.count; ++k) d.push_back(b.diameter);
  const size_t N = d.size();
  const double step = 2 * kPi / double(N);
  zv_layer_set_current(cap.dotLayer, 0, nullptr, 0);
  std::vector<WapDot> dots;
  double rLast = 0.0;
  for (size_t k = 0; k < N; ++k) {
    rLast = Ws / 2 - ds / 2 - d[k] / 2;
    dots.push_back(WapDot{polar(P, double(k) * step, rLast), d[k]});
  }
  wap_dots_draw(dots);
  zv_layer_set_current(cap.layer, 0, nullptr, 0);
  zv_textstyle_activate(nullptr, cap.height);
  Point3 Q;
  if (ask_caption_point(P, &Q)) {
    const double a = cap.tilt;
    const double u = P.x > Q.x ? (P.y > Q.y ? 5 * kPi / 4 - a : 3 * kPi / 4 + a)
                               : (P.y > Q.y ? 7 * kPi / 4 + a : kPi / 4 - a);
    // Groups of equal diameter in the order they first appear.
    std::vector<double> gd;
    std::vector<int32_t> gc;
    for (double x : d) {
      size_t g = 0;
      while (g < gd.size() && std::fabs(gd[g] - x) > 1e-6) ++g;
      if (g == gd.size()) gd.push_back(x), gc.push_back(0);
      ++gc[g];
    }
    std::wstring text;
    for (size_t g = 0; g < gd.size(); ++g) {
      wchar_t part[64];
      swprintf(part, 64, g ? L" + %d%%%%131%.0lf" : L"%d%%%%131%.0lf", gc[g], gd[g]);
      text += part;
    }
    const Point3 K = polar(P, u, rLast + cap.offset);
    const bool left = Q.x <= P.x;
    const double f = cap.offset, D = cap.D;
    const double w = caption_text(text, Point3{K.x + (left ? -f : f), K.y + D / 2, 0.0}, left ? 2 : 0);
    line(K, Point3{K.x + (left ? -1 : 1) * (w + f + D), K.y, 0.0}, layers.leader);
    for (const WapDot& dot : dots) line(dot.centre, K, layers.leader);
  }
  wap_group_since(marker);
}

// The crossings of the horizontal line at y with the outline's segments.
std::vector<double> crossings_at(const std::vector<Point3>& outline, double y, double x0, double x1) {
  std::vector<double> xs;
  const Point3 a{x0, y, 0.0}, b{x1, y, 0.0};
  for (size_t i = 1; i < outline.size(); ++i) {
    Point3 c;
    if (zv_inters_lines(a, b, outline[i - 1], outline[i], 1, c) == 0) xs.push_back(c.x);
  }
  return xs;
}

// One end of a layer asked from the user: NEArest snap, only x taken,
// Enter keeps the default. false on cancel.
bool ask_layer_end(int message, const Point3& from, double* x) {
  wchar_t prompt[ZV_INI_VALUE_LEN];
  zv_get_message(prompt, kMessages, message, ZV_T_NONE, nullptr);
  Point3 p;
  const int rc = zv_getpoint(&from, prompt, &p, 0, nullptr, nullptr);
  if (rc == RTNONE) return true;
  if (rc != RTNORM) return false;
  zv_osnap_pickbox(p, L"_NEA", &p);
  *x = p.x;
  return true;
}

// Closes one layer of the rectangular section: its ends, its dots and its
// caption with leaders, grouped.
void close_layer(const std::vector<WapLayerEntry>& entries, double y, const std::vector<Point3>& outline,
                 double sminX, double smaxX, double c2, double ds, double A1, const WapPatternTable& table,
                 const Captions& cap, const WapElevationLayers& layers) {
  if (entries.empty()) return;
  EntityName marker = wap_last_entity();
  std::vector<double> xs = crossings_at(outline, y, sminX - 10, smaxX + 10);
  Point3 EL{sminX - 10, y, 0.0}, ER{smaxX + 10, y, 0.0};
  if (!xs.empty()) {
    EL.x = ER.x = xs[0];
    for (double x : xs) EL.x = std::fmin(EL.x, x), ER.x = std::fmax(ER.x, x);
  } else {
    zv_print_message(kMessages, MSG_OUTSIDE, ZV_T_NONE, nullptr);
    if (!ask_layer_end(MSG_LEFT_END, EL, &EL.x)) return;
    EL = polar(EL, A1, c2);
    if (!ask_layer_end(MSG_RIGHT_END, ER, &ER.x)) return;
    ER = polar(ER, A1 + kPi, c2);
  }
  const double inset = ds + entries[0].diameter / 2;
  EL.x += inset;
  ER.x -= inset;
  const WapLayer layer = wap_layer_describe(entries.data(), int32_t(entries.size()));
  std::vector<WapDot> dots;
  wap_layer_place(table, layer, EL, ER, &dots);
  zv_layer_set_current(cap.dotLayer, 0, nullptr, 0);
  wap_dots_draw(dots);
  if (dots.empty()) {
    wap_group_since(marker);
    return;
  }
  zv_layer_set_current(cap.layer, 0, nullptr, 0);
  zv_textstyle_activate(nullptr, cap.height);
  const Point3 Z0 = dots[0].centre;
  Point3 Q;
  if (ask_caption_point(Z0, &Q)) {
    const double a = cap.tilt;
    const double u = Z0.x > Q.x ? (Z0.y > Q.y ? 3 * kPi / 2 - a : kPi / 2 + a)
                                : (Z0.y > Q.y ? 3 * kPi / 2 + a : kPi / 2 - a);
    Point3 E0{}, En{};
    for (size_t i = 0; i < dots.size(); ++i) {
      const Point3 end = polar(dots[i].centre, u, cap.leader);
      line(dots[i].centre, end, layers.leader);
      if (i == 0) E0 = end;
      En = end;
    }
    const double f = cap.offset, D = cap.D;
    const bool right = Q.x > Z0.x;
    const double w = right ? caption_text(layer.caption, Point3{En.x + f, En.y + D / 2, 0.0}, 0)
                           : caption_text(layer.caption, Point3{E0.x - f, E0.y + D / 2, 0.0}, 2);
    // The shelf joins the leaders' ends and runs on under the caption.
    Point3 s0 = E0, s1 = En;
    if (right) s1.x += (s1.x >= s0.x ? 1 : -1) * (w + f + D);
    else s0.x -= (s1.x >= s0.x ? 1 : -1) * (w + f + D);
    line(s0, s1, layers.leader);
  }
  wap_group_since(marker);
}

// The rectangular section, layer by layer from the top.
void draw_rectangular(std::vector<SectionBar>& bars, std::vector<Point3> outline, const Point3& P, double c1,
                      double c2, double ds, double A1, const WapPatternTable& table, const Captions& cap,
                      const WapElevationLayers& layers) {
  for (Point3& p : outline) p.x += P.x + c2 + ds / 2, p.y += P.y + c1 + ds / 2, p.z = 0.0;
  zv_entmake_pline(outline.data(), int32_t(outline.size()), layers.stirrup, nullptr, 0, ZV_SPACE_CURRENT_UCS);
  double sminX = outline[0].x, smaxX = outline[0].x;
  for (const Point3& p : outline) sminX = std::fmin(sminX, p.x), smaxX = std::fmax(smaxX, p.x);
  std::qsort(bars.data(), bars.size(), sizeof(SectionBar), wap_balk_compare_bars);
  // The lowest layer's bars rest on the stirrup: every height is raised by
  // half their diameter.
  const double lift = bars.size() >= 2 ? bars[bars.size() - 2].diameter / 2 : 0.0;
  for (SectionBar& b : bars) b.position.y += lift;
  std::vector<WapLayerEntry> layer;
  double y = 0.0;
  for (const SectionBar& b : bars) {
    if (!layer.empty() && std::fabs(b.position.y - y) > 1e-6) {
      close_layer(layer, y, outline, sminX, smaxX, c2, ds, A1, table, cap, layers);
      layer.clear();
    }
    if (layer.empty()) y = b.position.y;
    if (b.count > 0) layer.push_back(WapLayerEntry{b.count, b.diameter});
  }
}

// The section bars of the fence's members: every crossing of A-B with a
// segment, with the bar's mark values. The main direction of all segments
// goes to *m, the lowest crossing coordinates to *minX, *minY.
std::vector<SectionBar> crossings(const EntityName& set, int32_t n, const Point3& A, const Point3& B, double limit,
                                  double* m, double* minX, double* minY) {
  std::vector<SectionBar> out;
  std::vector<double> angles, lengths;
  *minX = *minY = 1e300;
  for (int32_t i = 0; i < n; ++i) {
    EntityRecord rec;
    if (rec.LoadFromSS(set, i, nullptr) != 0) continue;
    EntityName ent;
    rec.GetName(ent);
    ElementXData el{};
    // Stirrups crossed by the line are no bars of the section.
    if (wap_element_xdata_get(ent, &el) == 0 && el.type == WAP_ELEMENT_STIRRUP) continue;
    Point3* pts = nullptr;
    int32_t count = 0;
    if (rec.GetVertices(&pts, &count, ZvCoords::Ucs, ZvVertexThird::Height) != 0 || !pts) continue;
    SectionBar values{};
    wap_balk_mark_values(ent, &values);
    for (int32_t k = 1; k < count; ++k) {
      Point3 c;
      if (zv_inters_lines(A, B, pts[k - 1], pts[k], 1, c) == 0) {
        SectionBar b = values;
        b.position = c;
        out.push_back(b);
        *minX = std::fmin(*minX, c.x);
        *minY = std::fmin(*minY, c.y);
      }
      const double dx = pts[k].x - pts[k - 1].x, dy = pts[k].y - pts[k - 1].y;
      if (std::fabs(dx) <= 1e-9 && std::fabs(dy) <= 1e-9) continue;
      const double t = zv_angle_readable(std::atan2(dy, dx), limit, 1);
      size_t g = 0;
      while (g < angles.size() && std::fabs(angles[g] - t) > 1e-6) ++g;
      if (g == angles.size()) angles.push_back(t), lengths.push_back(0.0);
      lengths[g] += std::hypot(dx, dy);
    }
    std::free(pts);
  }
  *m = 0.0;
  double best = -1.0;
  for (size_t g = 0; g < angles.size(); ++g)
    if (lengths[g] > best) best = lengths[g], *m = angles[g];
  return out;
}

// The column's face spread: every entry becomes its rows along the face,
// merged by height and diameter into entries of their own.
std::vector<SectionBar> spread_faces(const std::vector<SectionBar>& bars, const WapPatternTable& table, double Hs,
                                     double ds) {
  struct Pt {
    double x, y, d;
    bool taken;
  };
  std::vector<Pt> pts;
  for (const SectionBar& b : bars) {
    std::vector<Point3> face;
    wap_pattern_face(table, b.count, b.position, Hs - ds - b.diameter, &face);
    for (const Point3& p : face) pts.push_back(Pt{p.x, p.y, b.diameter, false});
  }
  std::vector<SectionBar> out;
  for (size_t i = 0; i < pts.size(); ++i) {
    if (pts[i].taken || pts[i].d < 1e-6) continue;
    SectionBar e{};
    e.position = Point3{pts[i].x, pts[i].y, 0.0};
    e.diameter = pts[i].d;
    e.count = 1;
    pts[i].taken = true;
    for (size_t j = i + 1; j < pts.size(); ++j)
      if (!pts[j].taken && std::fabs(pts[j].y - pts[i].y) <= 1e-6 && std::fabs(pts[j].d - pts[i].d) <= 1e-6) {
        ++e.count;
        pts[j].taken = true;
      }
    out.push_back(e);
  }
  return out;
}

void no_bars_box() {
  zv_ads_message(ZV_MB_OK, kMessages, MSG_TITLE, ZV_T_NONE, nullptr, MSG_NO_BARS, ZV_T_NONE, nullptr, MSG_NO_BARS_HINT,
                 ZV_T_NONE, nullptr, 0);
}

// The stirrup the user picks: a stirrup polyline, or any member of a group
// holding one (its mark). false on cancel.
bool pick_stirrup(EntityName* stirrup) {
  wchar_t prompt[ZV_INI_VALUE_LEN];
  zv_get_message(prompt, kMessages, MSG_STIRRUP, ZV_T_NONE, nullptr);
  while (true) {
    EntityName ent{};
    if (zv_entsel(prompt, &ent, nullptr, nullptr) != 0) return false;
    ElementXData el{};
    if (wap_element_xdata_get(ent, &el) == 0) {
      if (el.type == WAP_ELEMENT_STIRRUP) {
        *stirrup = ent;
        return true;
      }
    } else {
      EntityName set;
      int32_t n = 0;
      bool found = false;
      if (group_members(ent, &set, &n)) {
        for (int32_t i = 0; i < n && !found; ++i) {
          ads_name s = {set.w[0], set.w[1]}, member;
          if (acedSSName(s, i, member) != RTNORM) continue;
          const EntityName m{{member[0], member[1]}};
          if (wap_element_xdata_get(m, &el) == 0 && el.type == WAP_ELEMENT_STIRRUP) *stirrup = m, found = true;
        }
        free_set(set);
      }
      if (found) return true;
    }
    zv_ads_message(ZV_MB_OK, kMessages, MSG_TITLE, ZV_T_NONE, nullptr, MSG_NOT_STIRRUP, ZV_T_NONE, nullptr, 0,
                   ZV_T_NONE, nullptr, 0);
  }
}

}  // namespace

int wap_balk_mark_values(const EntityName& ent, SectionBar* bar) {
  ElementXData el{};
  wap_element_xdata_get(ent, &el);
  bar->role = el.role;
  bar->count = 0;
  bar->diameter = 0.0;
  EntityRecord mark;
  if (!group_mark(ent, &mark)) return 1;
  int32_t count = 0;
  double d = 0.0;
  if (mark.GetAttributeInt(L"AANTAL", &count) == 0) bar->count = count;
  if (mark.GetAttributeReal(L"DIAMETER", &d) == 0) bar->diameter = d;
  return 0;
}

int wap_balk_normalize_stirrup(Point3* pts, int32_t n, const EntityName* stirrup, double* ds) {
  if (pts && n > 0) normalize(pts, n, false);
  if (stirrup && ds) {
    *ds = 0.0;
    EntityRecord mark;
    if (group_mark(*stirrup, &mark)) mark.GetAttributeReal(L"DIAMETER", ds);
  }
  return 0;
}

int wap_balk_compare_bars(const void* pa, const void* pb) {
  const SectionBar& a = *static_cast<const SectionBar*>(pa);
  const SectionBar& b = *static_cast<const SectionBar*>(pb);
  if (std::fabs(a.position.y - b.position.y) > 1e-6) return a.position.y > b.position.y ? -1 : 1;
  if (a.role != b.role) return a.role < b.role ? -1 : 1;
  if (a.count != b.count) return a.count > b.count ? -1 : 1;
  return 0;
}

int wap_balk_compare_values(const void* pa, const void* pb) {
  const double a = static_cast<const double*>(pa)[2], b = static_cast<const double*>(pb)[2];
  if (std::fabs(a - b) <= 1e-6) return 0;
  return a > b ? -1 : 1;
}

int qvwbalkdrsn() {
  CZvCommandScope frame;
  WapUnlockedLayers unlocked;
  WapDrawScope scope;
  const double D = scope.ds;
  const Captions cap = read_captions(D);

  wchar_t prompt[ZV_INI_VALUE_LEN];
  Point3 A, B;
  zv_get_message(prompt, kMessages, MSG_FIRST, ZV_T_NONE, nullptr);
  if (zv_getpoint(nullptr, prompt, &A, 0, nullptr, nullptr) != RTNORM) return acedRetVoid(), 0;
  zv_get_message(prompt, kMessages, MSG_SECOND, ZV_T_NONE, nullptr);
  if (zv_getpoint(&A, prompt, &B, 0, nullptr, nullptr) != RTNORM) return acedRetVoid(), 0;

  const Point3 line[2] = {A, B};
  EntityName set;
  int32_t n = 0;
  const int32_t rc = wap_element_fence(line, 2, &set, &n);
  if (rc != 0) {
    no_bars_box();
    return acedRetVoid(), 0;
  }
  // The first bar (a stirrup says nothing of the element) names the mode.
  bool column = false;
  for (int32_t i = 0; i < n; ++i) {
    ads_name s = {set.w[0], set.w[1]}, member;
    ElementXData el{};
    if (acedSSName(s, i, member) != RTNORM || wap_element_xdata_get(EntityName{{member[0], member[1]}}, &el) != 0 ||
        el.type == WAP_ELEMENT_STIRRUP)
      continue;
    column = el.type != WAP_ELEMENT_BEAM;
    break;
  }

  EntityName stirrup;
  if (!pick_stirrup(&stirrup)) {
    free_set(set);
    return acedRetVoid(), 0;
  }
  ElementXData sx{};
  wap_element_xdata_get(stirrup, &sx);
  // Covers that are no sizes would place every bar of the section nowhere.
  if (!wap_value_usable(sx.cover1, 0.0, WAP_SIZE_MAX) || !wap_value_usable(sx.cover2, 0.0, WAP_SIZE_MAX)) {
    wap_record_unusable(stirrup, WAP_UNUSABLE_ELEMENT);
    free_set(set);
    return acedRetVoid(), 0;
  }
  const double c1 = sx.cover1, c2 = sx.cover2;
  const int32_t k = sx.shape;
  std::vector<Point3> outline;
  double ds = 0.0;
  {
    EntityRecord rec;
    Point3* pts = nullptr;
    int32_t count = 0;
    if (rec.Load(stirrup, nullptr) == 0 && rec.GetVertices(&pts, &count, ZvCoords::Ucs, ZvVertexThird::Height) == 0 &&
        pts)
      outline.assign(pts, pts + count);
    std::free(pts);
  }
  if (outline.empty()) {
    free_set(set);
    return acedRetVoid(), 0;
  }
  wap_balk_normalize_stirrup(outline.data(), int32_t(outline.size()), &stirrup, &ds);

  zv_get_message(prompt, kMessages, k == 1 ? MSG_PLACE_ROUND : column ? MSG_PLACE_COLUMN : MSG_PLACE_BEAM, ZV_T_NONE,
                 nullptr);
  Point3 P;
  zv_osmode_restore();
  const int placed = zv_getpoint(nullptr, prompt, &P, 0, nullptr, nullptr);
  zv_osmode_save_off();
  if (placed != RTNORM) {
    free_set(set);
    return acedRetVoid(), 0;
  }
  const double limit = wap_omslag_limit();
  double m = 0.0, minX = 0.0, minY = 0.0;
  std::vector<SectionBar> bars = crossings(set, n, A, B, limit, &m, &minX, &minY);
  free_set(set);
  WapPatternTable table;
  wap_pattern_table_build(&table);
  const double A1 = column ? m - kPi / 2 : m;
  double Ws = 0.0, Hs = 0.0;
  for (const Point3& p : outline) Ws = std::fmax(Ws, p.x), Hs = std::fmax(Hs, p.y);
  if (column && k != 1) bars = spread_faces(bars, table, Hs, ds);
  // Without one bar to draw there is no section: a line past the bars, or
  // bars without marks.
  bool any = false;
  for (const SectionBar& b : bars) any = any || b.count > 0;
  if (!any) {
    wap_pattern_table_free(&table);
    no_bars_box();
    return acedRetVoid(), 0;
  }
  SectionBar sentinel{};
  sentinel.position.y = -1.0e30;
  for (SectionBar& b : bars) {
    b.position.x = b.position.x - minX + P.x + c2 + ds;
    b.position.y = b.position.y - minY + P.y + c1 + ds;
  }
  bars.push_back(sentinel);
  if (k == 1) {
    bars.pop_back();
    draw_round(bars, P, Ws, ds, cap, scope.layers);
  } else {
    draw_rectangular(bars, outline, P, c1, c2, ds, A1, table, cap, scope.layers);
  }
  wap_pattern_table_free(&table);
  acedRetVoid();
  return 0;
}
