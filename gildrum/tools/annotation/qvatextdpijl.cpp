// qvatextdpijl: a length arrow. A polyline between two points with an
// arrowhead at each end (its widths make the heads) and above its middle a
// text, by default the distance. The points are picked, or taken across
// the width of a wide polyline segment (a wall drawn as a wide polyline).
// The text reads from left to right up to the text flip angle.
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_layers.h"
#include "foundations/symbols/tek_symbols.h"
#include "tools/annotation/tek_annotation.h"
#include "zv_catalog.h"
#include "zv_entity.h"
#include "zv_geom.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_pline.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_text.h"
#include "zv_values.h"

namespace {

// A refused segment: the box of 36/1 and the two lines; non-zero.
int refuse(int n2, int n3) {
  zv_ads_message(ZV_MB_OK, TEK_LINES_MSG, 1, ZV_T_NONE, nullptr, n2, ZV_T_NONE, nullptr, n3, ZV_T_NONE, nullptr,
                 0);
  return 1;
}

// The real of a group of an entity list, def when it has none.
double group_real(const resbuf* l, int code, double def) {
  for (; l; l = l->rbnext)
    if (l->restype == code) return l->resval.rreal;
  return def;
}

// The point of group 10 of an entity list.
Point3 group_point(const resbuf* l) {
  for (; l; l = l->rbnext)
    if (l->restype == 10) return {l->resval.rpoint[0], l->resval.rpoint[1], l->resval.rpoint[2]};
  return {0, 0, 0};
}

// The type (group 0) of an entity list.
std::wstring group_type(const resbuf* l) {
  for (; l; l = l->rbnext)
    if (l->restype == 0 && l->resval.rstring) return l->resval.rstring;
  return L"";
}

// A picked VERTEX of an old-style polyline: its segment (world) and width.
int vertex_segment(const ads_name ent, Point3* p1, Point3* p2, double* width) {
  resbuf* v = acdbEntGet(ent);
  if (!v) return refuse(91, 0);
  if (std::fabs(group_real(v, 42, 0)) > 1e-6) {
    acutRelRb(v);
    return refuse(45, 46);
  }
  *p1 = group_point(v);
  *width = (group_real(v, 40, 0) + group_real(v, 41, 0)) / 2;
  acutRelRb(v);
  // The next vertex ends the segment; after the last one the polyline's
  // first vertex does when it is closed.
  ads_name next, walk;
  bool found = false;
  walk[0] = ent[0], walk[1] = ent[1];
  if (acdbEntNext(walk, next) == RTNORM) {
    resbuf* n = acdbEntGet(next);
    if (group_type(n) == L"VERTEX") *p2 = group_point(n), found = true;
    acutRelRb(n);
  }
  // The polyline itself: its default widths, and its first vertex.
  while (acdbEntNext(walk, next) == RTNORM) {
    walk[0] = next[0], walk[1] = next[1];
    resbuf* n = acdbEntGet(walk);
    const bool end = group_type(n) == L"SEQEND";
    if (end) {
      for (const resbuf* r = n; r; r = r->rbnext) {
        if (r->restype != -2) continue;
        resbuf* head = acdbEntGet(r->resval.rlname);
        if (std::fabs(*width) < 1e-6) *width = (group_real(head, 40, 0) + group_real(head, 41, 0)) / 2;
        ads_name first;
        const bool closed = static_cast<int>(group_real(head, 70, 0)) & 1;
        if (!found && closed && acdbEntNext(r->resval.rlname, first) == RTNORM) {
          resbuf* f = acdbEntGet(first);
          *p2 = group_point(f), found = true;
          acutRelRb(f);
        }
        acutRelRb(head);
      }
    }
    acutRelRb(n);
    if (end) break;
  }
  if (std::fabs(*width) < 1e-6) return refuse(47, 48);
  if (!found) return refuse(91, 0);
  zv_trans_point(*p1, 1, 0);
  zv_trans_point(*p2, 1, 0);
  return 0;
}

// A picked LWPOLYLINE: the segment under the picked point (UCS), its width.
int lwpolyline_segment(const ads_name ent, const Point3& pick, Point3* p1, Point3* p2, double* width) {
  resbuf* l = acdbEntGet(ent);
  if (!l) return refuse(91, 0);
  struct V {
    Point3 p;
    double w0, w1, bulge;
  };
  std::vector<V> vs;
  const double constant = group_real(l, 43, 0);
  const bool closed = static_cast<int>(group_real(l, 70, 0)) & 1;
  for (const resbuf* r = l; r; r = r->rbnext) {
    if (r->restype == 10) vs.push_back({{r->resval.rpoint[0], r->resval.rpoint[1], 0}, 0, 0, 0});
    else if (!vs.empty() && r->restype == 40) vs.back().w0 = r->resval.rreal;
    else if (!vs.empty() && r->restype == 41) vs.back().w1 = r->resval.rreal;
    else if (!vs.empty() && r->restype == 42) vs.back().bulge = r->resval.rreal;
  }
  const double elevation = group_real(l, 38, 0);
  acutRelRb(l);
  std::vector<Point3> pts;
  for (V& v : vs) {
    v.p.z = elevation;
    zv_trans_point(v.p, 1, 0);
    pts.push_back({v.p.x, v.p.y, v.bulge});
  }
  Point3 on = pick;
  zv_osnap_pickbox(pick, L"_nea", &on);
  int32_t k = -1;
  if (pts.size() < 2 || zv_points_segment_at(pts.data(), static_cast<int32_t>(pts.size()), on, &k, closed) != 0)
    return refuse(91, 0);
  const V& a = vs[k];
  if (std::fabs(a.bulge) > 1e-6) return refuse(45, 46);
  *width = (a.w0 + a.w1) / 2;
  if (std::fabs(*width) < 1e-6) *width = constant;
  // A segment without width has no sides to span.
  if (std::fabs(*width) < 1e-6) return refuse(47, 48);
  *p1 = a.p;
  *p2 = vs[(k + 1) % vs.size()].p;
  return 0;
}

int across(Point3 pts[2]) {
  const std::wstring pick = tek_symbol_text(TEK_LINES_MSG, 44), beside = tek_symbol_text(TEK_LINES_MSG, 49);
  EntityName ent;
  Point3 at;
  acutPrintf(L"\n");
  const int32_t rc = zv_nentselp(pick.c_str(), &ent, &at, 0, nullptr, nullptr);
  if (rc != 0) return rc;
  wchar_t type[32] = L"";
  zv_entity_type(ent, type);
  Point3 p1, p2;
  double width = 0;
  int bad;
  if (wcscmp(type, L"VERTEX") == 0) bad = vertex_segment(ent.w, &p1, &p2, &width);
  else if (wcscmp(type, L"LWPOLYLINE") == 0) bad = lwpolyline_segment(ent.w, at, &p1, &p2, &width);
  else bad = refuse(91, 0);
  if (bad) return bad;
  const double cross = zv_angle(p1, p2) + M_PI / 2;
  Point3 q;
  acutPrintf(L"\n");
  if (zv_getpoint(nullptr, beside.c_str(), &q, 0, nullptr, nullptr) != RTNORM) return 1;
  Point3 far, foot;
  zv_polar(q, cross, 500.0, far);
  if (zv_inters_lines(p1, p2, q, far, 0, foot) != 0) return 1;
  zv_polar(foot, cross, width / 2, pts[1]);
  zv_polar(pts[1], cross, -width, pts[0]);
  return 0;
}

void run() {
  const std::wstring keywords = tek_symbol_text(TEK_LINES_MSG, 39), p1 = tek_symbol_text(TEK_LINES_MSG, 40),
                     p2 = tek_symbol_text(TEK_LINES_MSG, 41);
  Point3 pts[2];
  wchar_t kw[ZV_KEYWORD_LEN] = L"";
  acutPrintf(L"\n");
  const int rc = zv_getpoint(nullptr, p1.c_str(), &pts[0], 0, keywords.c_str(), kw);
  if (rc == RTNORM) {
    acutPrintf(L"\n");
    if (zv_getpoint(&pts[0], p2.c_str(), &pts[1], 0, nullptr, nullptr) != RTNORM) return;
  } else if (rc != RTKWORD || tek_points_across_pline_width(pts) != 0) {
    return;
  }

  const wchar_t* general = tek_cfg_general_ini();
  double h = tek_cfg_text_height();
  zv_get_ini(general, L"Lijnen", L"TekstDPijlTeksthoogte", ZV_T_REAL, &h);
  if (!tek_ask_text_height(42, &h, true)) return;
  const double sc = tek_symbol_scale(), hs = h / 10 * sc, len = zv_distance(pts[0], pts[1]);

  wchar_t format[24], shown[82], prompt[ZV_MB_MSG_LEN], text[82] = L"";
  int32_t decimals = 0;
  if (zv_get_ini(general, L"Lijnen", L"TekstDPijlDecimalen", ZV_T_SHORT, &decimals) == 0)
    swprintf(format, 24, L"%%.%dlf", decimals);
  else
    zv_number_format(format, 101, 0);
  swprintf(shown, 82, format, len);
  zv_get_message(prompt, TEK_LINES_MSG, 43, ZV_T_STRING, shown);
  acutPrintf(L"\n");
  if (acedGetString(1, prompt, text) != RTNORM) return;
  if (!text[0]) wcscpy(text, shown);

  const double al = tek_lines_real(true, L"TekstDPijlLengte", 3.0) * sc,
               aw = tek_lines_real(true, L"TekstDPijlBreedte", 2.0) * sc;
  double dir = zv_angle(pts[0], pts[1]);
  Point3 a = pts[0], d = pts[1];
  if (dir >= M_PI) dir -= M_PI, std::swap(a, d);
  if (dir > tek_cfg_text_flip_angle()) dir -= M_PI, std::swap(a, d);
  Point3 b, c;
  zv_polar(a, dir, al, b);
  zv_polar(b, dir, len - 2 * al, c);

  wchar_t layer[TEK_LAYER_LEN];
  tek_layer_for_command(layer, L"TextDPijl");
  zv_layer_set_current(layer, 0, nullptr, 0);
  zv_osmode_save_off();
  acedCommandS(RTSTR, L"_.PLINE", RT3DPOINT, a.ads(), RTSTR, L"_W", RTREAL, 0.0, RTREAL, aw, RT3DPOINT, b.ads(),
               RTSTR, L"_W", RTREAL, 0.0, RTREAL, 0.0, RT3DPOINT, c.ads(), RTSTR, L"_W", RTREAL, aw, RTREAL, 0.0,
               RT3DPOINT, d.ads(), RTSTR, L"", RTNONE);
  Point3 at;
  zv_polar_offset(a, dir, len / 2, sc, at);
  zv_textstyle_activate(nullptr, hs);
  tek_layer_for_command(layer, L"TextDPijlTekst");
  zv_layer_set_current(layer, 0, nullptr, 0);
  zv_text(text, at, ZvTextAngle::Radians(dir), 1);
  zv_osmode_restore();
}

}  // namespace

int tek_points_across_pline_width(Point3 pts[2]) {
  zv_osmode_save_off();
  const int rc = across(pts);
  zv_osmode_restore();
  return rc;
}

int tek_cmd_qvatextdpijl() {
  TekCommandScope frame;
  run();
  acedRetVoid();
  return 0;
}
