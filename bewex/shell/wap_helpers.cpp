// Shared helpers of the reinforcement module: host argument lists, the
// newest entity into a selection set, title-block fields from the sibling
// application, and the outermost bars crossed by a vertical line.
#include "shell/wap_helpers.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "arx/lispapi.h"
#include "zv_entrec.h"
#include "zv_geom.h"
#include "zv_select.h"
#include "zv_values.h"

int wap_cmdlist_add(WapCmdList* list, const wchar_t* text) {
  if (!list) return 1;
  if (!text) text = L"";
  resbuf* rb = acutNewRb(RTSTR);
  size_t n = wcslen(text);
  wchar_t* copy = rb ? static_cast<wchar_t*>(std::malloc((n + 1) * sizeof(wchar_t))) : nullptr;
  if (!copy) {
    if (rb) acutRelRb(rb);
    list->failed = 1;
    return 1;
  }
  wmemcpy(copy, text, n + 1);
  rb->resval.rstring = copy;
  rb->rbnext = nullptr;
  if (list->tail) list->tail->rbnext = rb;
  else list->head = rb;
  list->tail = rb;
  ++list->count;
  return 0;
}

void wap_cmdlist_free(WapCmdList* list) {
  if (!list) return;
  if (list->head) acutRelRb(list->head);
  list->head = list->tail = nullptr;
  list->count = 0;
  list->failed = 0;
}

int wap_cmdlist_run(WapCmdList* list) {
  if (!list) return RTERROR;
  // A list that lost a text would give the host answers out of step with
  // its prompts: it is not run at all.
  int rc = (list->head && !list->failed) ? acedCmdS(list->head) : RTERROR;
  wap_cmdlist_free(list);
  return rc;
}

int wap_add_to_selection(ads_name ss, int mode) {
  if (mode != 0) return acedSSAdd(nullptr, nullptr, ss);
  ads_name last;
  int rc = acdbEntLast(last);
  if (rc != RTNORM) return rc;
  return acedSSAdd(last, ss, ss);
}

int wap_title_block_field(const wchar_t* field, wchar_t* value, size_t size) {
  if (value && size > 0) value[0] = L'\0';
  if (!field || !value || size == 0) return 0;
  resbuf* args = acutBuildList(RTSTR, L"YKGETFIELD", RTSTR, field, 0);
  if (!args) return 0;
  resbuf* result = nullptr;
  int rc = acedInvoke(args, &result);
  acutRelRb(args);
  int found = 0;
  if (rc == RTNORM && result && result->restype == RTSTR && result->resval.rstring) {
    // The answer is the sibling application's, not ours: it is taken as
    // plain text of bounded length, and control characters, which would
    // break a drawing text or a file name built from it, become blanks.
    const wchar_t* s = result->resval.rstring;
    size_t n = 0;
    for (; s[n] && n + 1 < size; ++n) value[n] = std::iswcntrl(s[n]) ? L' ' : s[n];
    value[n] = L'\0';
    found = 1;
  }
  if (result) acutRelRb(result);
  return found;
}

namespace {

// The crossings of the segments of one bar polyline with the line a-b,
// appended to pts (grown with realloc). Returns 0; 1 out of memory.
int add_crossings(const EntityRecord& rec, const Point3& a, const Point3& b, Point3** pts,
                  int* count) {
  Point3* v = nullptr;
  int32_t n = 0;
  if (rec.GetVertices(&v, &n, ZvCoords::World) != 0 || !v) {
    std::free(v);
    return 0;
  }
  for (int32_t i = 1; i < n; ++i) {
    Point3 x;
    if (zv_inters_lines(v[i - 1], v[i], a, b, 1, x) != 0) continue;
    Point3* grown = static_cast<Point3*>(std::realloc(*pts, sizeof(Point3) * size_t(*count + 1)));
    if (!grown) {
      std::free(v);
      return 1;
    }
    *pts = grown;
    (*pts)[(*count)++] = x;
  }
  std::free(v);
  return 0;
}

}  // namespace

int wap_find_crossed_bars(const Point3& p, Point3 out[2], double distance) {
  Point3 a{p.x, p.y + 1000.0, p.z};
  Point3 b{p.x, p.y - 1000.0, p.z};
  resbuf* fence = acutBuildList(RT3DPOINT, a.ads(), RT3DPOINT, b.ads(), 0);
  resbuf* filter = acutBuildList(-4, L"<OR", RTDXF0, L"POLYLINE", RTDXF0, L"LWPOLYLINE", -4, L"OR>",
                                 -3, 1001, L"QVV", 0);
  EntityName ss;
  int32_t n = 0;
  int32_t rc = zv_ssget(L"_F", fence, nullptr, filter, &ss, &n);
  acutRelRb(fence);
  acutRelRb(filter);
  if (rc != 0) return rc;

  Point3* pts = nullptr;
  int count = 0;
  for (int32_t i = 0; i < n; ++i) {
    EntityRecord rec(L"QVV");
    if (rec.LoadFromSS(ss, i, L"QVV") != 0) continue;
    wchar_t type[EntityRecord::kScratchLen] = L"";
    if (rec.GetString(1000, type) != 0 || wcscmp(type, L"STAAF_WAPENING") != 0) continue;
    if (add_crossings(rec, a, b, &pts, &count) != 0) break;
  }
  ads_name s = {ss.w[0], ss.w[1]};
  acedSSFree(s);
  if (count < 2) {
    std::free(pts);
    return 1;
  }
  // The two crossings farthest apart: from the first the farthest, then
  // from that one the farthest; ties keep the earlier point.
  int ib = 0;
  for (int i = 1; i < count; ++i)
    if (zv_distance(pts[0], pts[i]) > zv_distance(pts[0], pts[ib])) ib = i;
  int ia = 0;
  for (int i = 1; i < count; ++i)
    if (zv_distance(pts[ib], pts[i]) > zv_distance(pts[ib], pts[ia])) ia = i;
  Point3 first = pts[ia], second = pts[ib];
  std::free(pts);
  bool swap = std::fabs(first.x - second.x) < 1e-6 ? second.y > first.y : first.x > second.x;
  if (swap) {
    Point3 t = first;
    first = second;
    second = t;
  }
  const double half_pi = 1.5707963267948966;
  zv_polar(first, half_pi, distance, out[0]);
  zv_polar(second, 3.0 * half_pi, distance, out[1]);
  return 0;
}
