// Pile frames as the pile commands read them: the type list in a frame's
// QVA_PAALKADER data, the chain written back, the lookup of the smallest
// frame around a pile, and the slide of a pile type in a dialog. See
// tek_piles.h.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "platform/wfmt.h"
#include "foundations/tek_piles.h"
#include "zv_entity.h"
#include "zv_path.h"
#include "zv_polygon.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

// Where the items of the frame's application begin in the chain.
const resbuf* frame_items(const resbuf* rb) {
  if (rb && rb->restype == -3) rb = rb->rbnext;
  if (rb && rb->restype == 1001) rb = rb->rbnext;
  return rb;
}

void cut(wchar_t* out, size_t size, const wchar_t* text) { tek_copy_cut(out, size, text ? text : L""); }

}  // namespace

int32_t tek_read_pile_types(const resbuf* xdata, PileTypeRecord** records, int32_t* count) {
  *records = nullptr;
  *count = 0;
  std::vector<const wchar_t*> items;
  int32_t rc = 0;
  for (const resbuf* rb = frame_items(xdata); rb && rb->restype != 1001; rb = rb->rbnext) {
    if (rb->restype != 1000 || !rb->resval.rstring) {
      rc = 1;
      break;
    }
    items.push_back(rb->resval.rstring);
  }
  std::vector<PileTypeRecord> out;
  size_t i = 0;
  while (i < items.size()) {
    const bool marked = wcscmp(items[i], TEK_PILE_MARKER) == 0;
    const size_t need = marked ? 5 : 3;
    if (i + need > items.size()) {
      rc = 1;
      break;
    }
    const size_t at = marked ? i + 1 : i;
    PileTypeRecord r{};
    cut(r.type, TEK_PILE_NAME_LEN, items[at]);
    cut(r.level, TEK_PILE_TEXT_LEN, items[at + 1]);
    cut(r.length, TEK_PILE_TEXT_LEN, items[at + 2]);
    if (marked) cut(r.pmax, TEK_PILE_TEXT_LEN, items[at + 3]);
    out.push_back(r);
    i += need;
  }
  if (!out.empty()) {
    *records = static_cast<PileTypeRecord*>(malloc(out.size() * sizeof(PileTypeRecord)));
    if (!*records) return 1;
    std::copy(out.begin(), out.end(), *records);
    *count = int32_t(out.size());
  }
  return rc;
}

int32_t tek_build_pile_type_xdata(const PileTypeRecord* records, int32_t count, resbuf** chain) {
  resbuf* end = *chain;
  while (end && end->rbnext) end = end->rbnext;
  for (int32_t i = 0; i < count; ++i) {
    const PileTypeRecord& r = records[i];
    resbuf* group = acutBuildList(1000, TEK_PILE_MARKER, 1000, r.type, 1000, r.level, 1000,
                                  r.length, 1000, r.pmax, 0);
    if (!group) break;
    if (end) end->rbnext = group;
    else *chain = group;
    end = group;
    while (end->rbnext) end = end->rbnext;
  }
  return 0;
}

int32_t tek_select_pile_frames(EntityName* ss, int32_t* count) {
  resbuf* filter = acutBuildList(RTDXF0, L"POLYLINE", 70, short(64), -3, 1001, TEK_PILE_FRAME_APP, 0);
  const int32_t rc = zv_ssget(L"X", nullptr, nullptr, filter, ss, count);
  acutRelRb(filter);
  return rc;
}

namespace {

// 1 when the frame's list names the type exactly.
bool frame_lists(const EntityName& frame, const wchar_t* type) {
  resbuf* items = zv_xdata_get(frame, TEK_PILE_FRAME_APP, 0);
  PileTypeRecord* recs = nullptr;
  int32_t n = 0;
  // A list that ends inside a group or holds another item lists no type.
  const bool whole = items && tek_read_pile_types(items, &recs, &n) == 0;
  bool found = false;
  for (int32_t i = 0; whole && i < n && !found; ++i) found = wcscmp(recs[i].type, type) == 0;
  free(recs);
  if (items) acutRelRb(items);
  return found;
}

}  // namespace

int32_t tek_find_pile_frame(PileFrame* frame, const Point3& point, const EntityName* ss,
                            const wchar_t* type) {
  EntityName all;
  int32_t n = 0;
  const EntityName* set = ss;
  if (!set) {
    const int32_t rc = tek_select_pile_frames(&all, &n);
    if (rc != 0) return rc;
    set = &all;
  } else if (acedSSLength(ss->w, &n) != RTNORM) {
    n = 0;
  }
  Point3 p = point;
  zv_trans_point(p, 1, 0);
  struct Candidate {
    EntityName ent;
    double area;
  };
  std::vector<Candidate> inside;
  for (int32_t i = 0; i < n; ++i) {
    EntityName e;
    if (acedSSName(set->w, i, e.w) != RTNORM) continue;
    const int32_t where = zv_point_in_pline(e, p, 1, 0.05);
    if (where != ZV_INSIDE && where != ZV_ON_BOUNDARY) continue;
    double area = 0;
    zv_pline_measure(e, &area, nullptr, nullptr);
    inside.push_back({e, std::fabs(area)});
  }
  if (!ss) acedSSFree(all.w);
  // Smallest first; equal areas keep the selection's order.
  std::stable_sort(inside.begin(), inside.end(),
                   [](const Candidate& a, const Candidate& b) { return a.area < b.area; });
  for (const Candidate& c : inside) {
    if (type && !frame_lists(c.ent, type)) continue;
    frame->ent = c.ent;
    return 0;
  }
  return 1;
}

int32_t tek_pile_frame_values(const PileFrame& frame, PileTypeRecord* rec) {
  resbuf* items = zv_xdata_get(frame.ent, TEK_PILE_FRAME_APP, 0);
  PileTypeRecord* recs = nullptr;
  int32_t n = 0;
  const bool whole = items && tek_read_pile_types(items, &recs, &n) == 0;
  int32_t rc = 1;
  for (int32_t i = 0; whole && i < n; ++i) {
    if (wcscmp(recs[i].type, rec->type) != 0) continue;
    cut(rec->level, TEK_PILE_TEXT_LEN, recs[i].level);
    cut(rec->length, TEK_PILE_TEXT_LEN, recs[i].length);
    cut(rec->pmax, TEK_PILE_TEXT_LEN, recs[i].pmax);
    rc = 0;
    break;
  }
  free(recs);
  if (items) acutRelRb(items);
  return rc;
}

void tek_pile_slide_name(const wchar_t* type, wchar_t* out, size_t size) {
  // The type may come from a drawing's pile or frame: a name with a folder
  // part is never looked for as a slide file, only in the slide library.
  if (!zv_plain_block_name(type) || zv_find_block_file(type, L"SLD", out, 0) != 0)
    _snwprintf_s(out, size, _TRUNCATE, L"%s(%s)", tek_app_file_path(L"SLB"), type);
}

void tek_pile_slide_tile(ads_hdlg dialog, const wchar_t* key, const wchar_t* type) {
  short w = 0, h = 0;
  ads_dimensions_tile(dialog, key, &w, &h);
  ads_start_image(dialog, key);
  ads_fill_image(0, 0, w, h, short(tek_cfg_dialog_background()));
  if (type && *type) {
    constexpr size_t kLen = size_t(ZV_PATH_LEN) + size_t(TEK_PILE_NAME_LEN);
    wchar_t slide[kLen] = L"";
    tek_pile_slide_name(type, slide, kLen);
    ads_slide_image(0, 0, w, h, slide);
  }
  ads_end_image();
}
