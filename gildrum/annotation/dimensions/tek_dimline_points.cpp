// Gathering the points of a dimension line: picked, fence crossings with
// LINEs, POLYLINEs and LWPOLYLINEs, and block insertion points; each marked
// with a temporary cross. See tek_dimline.h.
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>

#include "annotation/dimensions/tek_dimline.h"
#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"
#include "zv_geom.h"
#include "zv_input.h"
#include "zv_pline.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

void prompt_of(int number, wchar_t* out, size_t size) {
  // Emptied first so a failed read leaves an empty prompt.
  out[0] = L'\0';
  zv_read_textline(out, size, 14, number);
}

// A comma-separated list of names asked with prompt 14/number (no blanks,
// up to 120 characters), upper-cased; false when cancelled.
bool ask_names(int number, std::vector<std::wstring>* names) {
  wchar_t prompt[256];
  prompt_of(number, prompt, 256);
  // 120 characters and the terminator. Passing 0 to acedGetString makes a space end the input.
  wchar_t text[121] = L"";
  if (acedGetString(0, prompt, text) != RTNORM) return false;
  for (wchar_t* c = text; *c; ++c) *c = wchar_t(towupper(*c));
  wchar_t** parts = nullptr;
  int32_t n = 0;
  zv_split_list(&parts, &n, text, L",");
  for (int32_t i = 0; i < n; ++i)
    if (parts[i][0]) names->push_back(parts[i]);
  zv_strings_free(parts, n);
  return true;
}

// A filter of (0 . type) and (2|8 . name) for one name, or the names in an
// OR group.
resbuf* name_filter(resbuf* head, int code, const std::vector<std::wstring>& names) {
  resbuf* tail = head;
  // Walks to the end before every append, because each acutBuildList result may be a chain.
  auto append = [&](resbuf* r) {
    while (tail->rbnext) tail = tail->rbnext;
    tail->rbnext = r;
  };
  // A single name goes in directly. Several are wrapped in an OR group; blocks A and B give (0 .
  // INSERT)(-4 . <OR)(2 . A)(2 . B)(-4 . OR>).
  if (names.size() == 1) {
    append(acutBuildList(code, names[0].c_str(), 0));
    return head;
  }
  append(acutBuildList(-4, L"<OR", 0));
  for (const std::wstring& n : names) append(acutBuildList(code, n.c_str(), 0));
  append(acutBuildList(-4, L"OR>", 0));
  return head;
}

// The crossing of the segment a-b (UCS, rounded) with the fence, added
// when it lies within both.
void cross(DimPointList* list, Point3 a, Point3 b, const Point3 fence[2]) {
  zv_round_point(a, 3);
  zv_round_point(b, 3);
  Point3 at{};
  // Both ends are rounded to three decimals first. With the test flag 1, acdbInters reports a
  // crossing only when it lies on both segments.
  if (acdbInters(a.ads(), b.ads(), fence[0].ads(), fence[1].ads(), 1, at.ads()) == RTNORM)
    tek_dim_points_add(list, at);
}

Point3 to_ucs(Point3 p) {
  // Converts a world point into the current UCS, the reverse of the conversion applied to the
  // fence before selecting.
  zv_trans_point(p, 1, 0);
  return p;
}

// Entities other than LINE, POLYLINE and LWPOLYLINE add nothing.
void crossings(DimPointList* list, const ads_name e, const Point3 fence[2]) {
  resbuf* l = acdbEntGet(e);
  wchar_t type[32] = L"";
  zv_rb_get(l, 0, ZV_T_STRING, type, 1);
  if (wcscmp(type, L"LINE") == 0) {
    Point3 a{}, b{};
    zv_rb_get(l, 10, ZV_T_POINT3, &a, 1);
    zv_rb_get(l, 11, ZV_T_POINT3, &b, 1);
    cross(list, to_ucs(a), to_ucs(b), fence);
    // Redraw mode 4 takes the selection highlight off the line.
    acedRedraw(e, 4);
  } else if (wcscmp(type, L"POLYLINE") == 0) {
    int32_t flags = 0;
    zv_rb_get(l, 70, ZV_T_SHORT, &flags, 1);
    std::vector<Point3> v;
    ads_name sub = {e[0], e[1]};
    // The vertices follow the POLYLINE as their own entities; the walk stops at the first entity
    // that is not a VERTEX.
    while (acdbEntNext(sub, sub) == RTNORM) {
      resbuf* vl = acdbEntGet(sub);
      wchar_t vt[32] = L"";
      zv_rb_get(vl, 0, ZV_T_STRING, vt, 1);
      Point3 p{};
      zv_rb_get(vl, 10, ZV_T_POINT3, &p, 1);
      acutRelRb(vl);
      if (wcscmp(vt, L"VERTEX") != 0) break;
      v.push_back(to_ucs(p));
    }
    for (size_t i = 0; i + 1 < v.size(); ++i) cross(list, v[i], v[i + 1], fence);
    // Bit 1 of group 70 marks the polyline as closed, and the closing segment is tested only when
    // there are more than two vertices.
    if ((flags & 1) && v.size() > 2) cross(list, v.back(), v.front(), fence);
  } else if (wcscmp(type, L"LWPOLYLINE") == 0) {
    int32_t flags = 0;
    zv_rb_get(l, 70, ZV_T_SHORT, &flags, 1);
    EntityName ent;
    zv_ename_from_ads(ent, e);
    Point3* pts = nullptr;
    int32_t n = ZV_VERTEX_FLAT;
    if (zv_pline_vertices(ent, &pts, &n) == 0) {
      std::vector<Point3> v;
      for (int32_t i = 0; i < n; ++i) v.push_back(to_ucs(pts[i]));
      // Appending the first vertex lets the loop cover the closing segment.
      if ((flags & 1) && v.size() > 2) v.push_back(v.front());
      for (size_t i = 0; i + 1 < v.size(); ++i) {
        Point3 at{};
        // Unlike cross, these segments are not rounded before intersecting.
        if (zv_inters_lines(v[i], v[i + 1], fence[0], fence[1], 1, at) == 0) tek_dim_points_add(list, at);
      }
    }
    // Freed whether or not the vertices were read.
    free(pts);
  }
  acutRelRb(l);
}

}  // namespace

void tek_point_marker_toggle(const Point3& p, double divisor) {
  double view = 0;
  zv_get_var(L"VIEWSIZE", ZV_T_REAL, &view);
  // With VIEWSIZE 100 and divisor 25, s is 4, so each diagonal runs 8 units across.
  const double s = view / divisor;
  Point3 a{p.x - s, p.y - s, p.z}, b{p.x + s, p.y + s, p.z};
  Point3 c{p.x - s, p.y + s, p.z}, d{p.x + s, p.y - s, p.z};
  // Colour -1 draws in XOR ink, so drawing the same cross a second time erases it.
  acedGrDraw(a.ads(), b.ads(), -1, 1);
  acedGrDraw(c.ads(), d.ads(), -1, 1);
}

void tek_dim_points_add(DimPointList* list, const Point3& p) {
  list->points.push_back(p);
  tek_point_marker_toggle(p, 25);
}

void tek_dim_points_remove(DimPointList* list, size_t n) {
  for (size_t i = 0; i < n && !list->points.empty(); ++i) {
    // Each cross is drawn again at its point, which erases it, before the point leaves the list.
    tek_point_marker_toggle(list->points.back(), 25);
    list->points.pop_back();
  }
}

void tek_dim_points_clear(DimPointList* list) { tek_dim_points_remove(list, list->points.size()); }

int tek_dim_points_pick(DimPointList* list) {
  wchar_t format[256];
  prompt_of(27, format, 256);
  while (true) {
    wchar_t prompt[300];
    // The prompt format receives the number of the next point: with 3 points gathered, it asks for
    // point 4.
    _snwprintf_s(prompt, 300, _TRUNCATE, format, int(list->points.size()) + 1);
    acutPrintf(L"\n");
    Point3 p{};
    int rc = zv_getpoint(nullptr, prompt, &p, 0, nullptr, nullptr);
    // Enter ends with 0. Any other failure returns 1, but the points already added stay in the
    // list.
    if (rc == RTNONE) return 0;
    if (rc != RTNORM) return 1;
    tek_dim_points_add(list, p);
  }
}

int tek_dim_points_from_blocks(DimPointList* list) {
  std::vector<std::wstring> names;
  // A cancelled prompt or an empty list of names returns 1 without selecting.
  if (!ask_names(34, &names) || names.empty()) return 1;
  resbuf* filter = name_filter(acutBuildList(RTDXF0, L"INSERT", 0), 2, names);
  zv_print_message(14, 35, ZV_T_NONE, nullptr);
  EntityName ss;
  int32_t count = 0;
  int32_t got = zv_ssget(nullptr, nullptr, nullptr, filter, &ss, &count);
  acutRelRb(filter);
  if (got != 0) return 1;
  ads_name set;
  zv_ename_to_ads(ss, set);
  for (int32_t i = 0; i < count; ++i) {
    ads_name e;
    if (acedSSName(set, i, e) != RTNORM) continue;
    resbuf* l = acdbEntGet(e);
    Point3 p{}, normal{0, 0, 1};
    zv_rb_get(l, 10, ZV_T_POINT3, &p, 1);
    zv_rb_get(l, 210, ZV_T_POINT3, &normal, 1);
    acutRelRb(l);
    // The insertion point lies in the block's own coordinate system, defined by its normal (0,0,1
    // when group 210 is absent). It is taken to world coordinates and then to the UCS.
    zv_trans_ocs(p, normal, 0);
    tek_dim_points_add(list, to_ucs(p));
  }
  acedSSFree(set);
  return 0;
}

int tek_dim_points_from_lines(DimPointList* list) {
  wchar_t first[256], second[256];
  prompt_of(28, first, 256);
  prompt_of(29, second, 256);
  Point3 fence[2] = {};
  acutPrintf(L"\n");
  // Cancelling either fence point or the layer prompt returns 0 without adding points.
  if (zv_getpoint(nullptr, first, &fence[0], 0, nullptr, nullptr) != RTNORM) return 0;
  acutPrintf(L"\n");
  if (zv_getpoint(&fence[0], second, &fence[1], 1, nullptr, nullptr) != RTNORM) return 0;
  std::vector<std::wstring> layers;
  if (!ask_names(30, &layers)) return 0;
  acutPrintf(L"\n");
  // An empty layer list means all layers.
  if (layers.empty()) layers.push_back(L"*");
  // The type OR group and the AND are both opened here; the layer OR opened at the end is closed
  // below, after the layer names.
  resbuf* filter = acutBuildList(-4, L"<AND", -4, L"<OR", RTDXF0, L"POLYLINE", RTDXF0, L"LWPOLYLINE", RTDXF0,
                                 L"LINE", -4, L"OR>", -4, L"<OR", 0);
  resbuf* tail = filter;
  for (const std::wstring& n : layers) {
    while (tail->rbnext) tail = tail->rbnext;
    tail->rbnext = acutBuildList(8, n.c_str(), 0);
  }
  while (tail->rbnext) tail = tail->rbnext;
  tail->rbnext = acutBuildList(-4, L"OR>", -4, L"AND>", 0);
  // The fence is converted to world coordinates because the UCS is switched to World around the
  // fence selection.
  Point3 world[2] = {fence[0], fence[1]};
  zv_trans_point(world[0], 0, 1);
  zv_trans_point(world[1], 0, 1);
  ZvUcsFollowOff follow;
  acedCommandS(RTSTR, L"_.UCS", RTSTR, L"_W", RTNONE);
  resbuf* path = zv_points_to_rb(world, 2, 0);
  EntityName ss;
  int32_t count = 0;
  int32_t got = zv_ssget(L"_F", path, nullptr, filter, &ss, &count);
  acutRelRb(path);
  acutRelRb(filter);
  // UCS Previous restores the user's system before the result is examined, including on failure.
  acedCommandS(RTSTR, L"_.UCS", RTSTR, L"_P", RTNONE);
  if (got != 0) return 0;
  ads_name set;
  zv_ename_to_ads(ss, set);
  for (int32_t i = 0; i < count; ++i) {
    ads_name e;
    // The crossings use the fence in the user's UCS, matching the converted entity points.
    if (acedSSName(set, i, e) == RTNORM) crossings(list, e, fence);
  }
  acedSSFree(set);
  return 0;
}
