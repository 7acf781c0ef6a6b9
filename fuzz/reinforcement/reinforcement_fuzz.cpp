// Fuzz harness of the reinforcement module's record readers, each fed the
// same random XData list: the bar record (QVV) of two polylines the fence
// of the bar search crosses, also judged as the check and the numbering
// judge it; the mesh record (NETTEN_WAPENING of BEWEX) of a net insert
// grouped with its outline as the net schedule reads it; and
// the area link list of the roll-mat areas (its texts as the list's
// handles) that the area lookups read and complete. Reading never faults
// or hangs; a pair stored in the link list is found again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "../xdata_items.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "meshes/net_draw.h"
#include "meshes/net_readback.h"
#include "platform/hostapi.h"
#include "raveze/wap_gebied_link.h"
#include "shell/wap_helpers.h"
#include "bars/wap_bar.h"
#include "zv_dict.h"
#include "zv_entrec.h"
#include "zv_group.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

// The random items after -3 and the application's name; null when the
// input holds no item.
resbuf* record(const uint8_t* data, size_t size, const wchar_t* app, const char* app8) {
  const uint8_t* p = data;
  resbuf* head = acutBuildList(-3, 1001, app, 0);
  resbuf* last = head;
  while (last->rbnext) last = last->rbnext;
  fuzzx::append_items(last, p, data + size, app8);
  return head;
}

// A polyline (closed from three points on) through the points with the chain as its XData (dropped when
// the host refuses it); its name.
EntityName pline(const Point3* pts, int32_t n, const resbuf* xdata, const wchar_t* layer) {
  resbuf* head = acutBuildList(RTDXF0, L"LWPOLYLINE", 8, layer, 90, n, 70, n > 2 ? 1 : 0, 0);
  resbuf* tail = head;
  while (tail->rbnext) tail = tail->rbnext;
  for (int32_t i = 0; i < n; ++i) {
    const double at[3] = {pts[i].x, pts[i].y, 0};
    tail->rbnext = acutBuildList(10, at, 0);
    tail = tail->rbnext;
  }
  tail->rbnext = const_cast<resbuf*>(xdata);
  if (acdbEntMake(head) != RTNORM) {
    tail->rbnext = nullptr;
    acdbEntMake(head);
  }
  tail->rbnext = nullptr;
  acutRelRb(head);
  ads_name en;
  acdbEntLast(en);
  EntityName e;
  zv_ename_from_ads(e, en);
  return e;
}

std::wstring handle_of(const EntityName& e) {
  EntityRecord rec(e, nullptr);
  wchar_t h[WAP_HANDLE_LEN] = L"";
  rec.GetString(5, h);
  return h;
}

void bars(const uint8_t* data, size_t size) {
  zv_regapp(WAP_BAR_APP);
  resbuf* x = record(data, size, WAP_BAR_APP, "QVV");
  const Point3 a[2] = {{-10, 0, 0}, {10, 0, 0}};
  const Point3 b[2] = {{-10, 5, 0}, {10, 5, 0}};
  const EntityName first = pline(a, 2, x, L"WAP35");
  pline(b, 2, x, L"WAP35");
  acutRelRb(x);
  Point3 out[2] = {};
  wap_find_crossed_bars({0, 2, 0}, out, 1.0);
  EntityRecord rec(first, WAP_BAR_APP);
  wap_staaf_record(rec);
}

void nets(const uint8_t* data, size_t size) {
  zv_regapp(WAP_NET_RECORD_APP);
  zv_regapp(WAP_NET_OUTLINE_APP);
  resbuf* x = record(data, size, WAP_NET_RECORD_APP, "BEWEX");
  const Point3 sq[4] = {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}};
  const EntityName mark = pline(sq, 4, x, L"0");
  acutRelRb(x);
  resbuf* lw = acutBuildList(-3, 1001, WAP_NET_OUTLINE_APP, 1070, 0, 0);
  const EntityName outline = pline(sq, 4, lw, L"0");
  acutRelRb(lw);
  ads_name m, o, ss;
  zv_ename_to_ads(mark, m);
  zv_ename_to_ads(outline, o);
  acedSSAdd(m, nullptr, ss);
  acedSSAdd(o, ss, ss);
  EntityName set;
  zv_ename_from_ads(set, ss);
  wchar_t name[ZV_NAME_LEN] = L"NET1";
  zv_group_create(set, nullptr, name, nullptr);
  acedSSFree(ss);
  EntityRecord ins(WAP_NET_RECORD_APP);
  if (ins.Load(mark) != 0) return;
  NetScheduleRow row = {};
  wap_net_schedule_row(ins, &row);
}

void area_links(const uint8_t* data, size_t size) {
  // The list's handle texts are the record's texts.
  resbuf* x = record(data, size, L"RAVEZE", "RAVEZE");
  for (resbuf* r = x; r; r = r->rbnext)
    if (r->restype == 1000 || r->restype == 1005) r->restype = 1;
  CZvDrawingData::WriteChain(WAP_LINK_MAT, x->rbnext->rbnext);
  acutRelRb(x);
  const Point3 sq[4] = {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}};
  const std::wstring outline = handle_of(pline(sq, 4, nullptr, L"0"));
  const std::wstring block = handle_of(pline(sq, 4, nullptr, L"0"));
  resbuf* filter = acutBuildList(8, L"0", 0);
  for (int mode : {WAP_LINK_OUTLINE_TO_BLOCK, WAP_LINK_BLOCK_TO_OUTLINE}) {
    wchar_t h[WAP_HANDLE_LEN] = L"";
    std::wcsncpy(h, (mode == WAP_LINK_OUTLINE_TO_BLOCK ? outline : block).c_str(), WAP_HANDLE_LEN - 1);
    wap_gebied_outline_lookup(h, WAP_LINK_MAT, mode, filter, nullptr);
  }
  wap_gebied_link_store(block.c_str(), outline.c_str(), WAP_LINK_MAT);
  wchar_t h[WAP_HANDLE_LEN] = L"";
  std::wcsncpy(h, block.c_str(), WAP_HANDLE_LEN - 1);
  if (wap_gebied_outline_lookup(h, WAP_LINK_MAT, WAP_LINK_BLOCK_TO_OUTLINE, filter, nullptr) != 0 ||
      outline != h)
    std::abort();
  acutRelRb(filter);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  arv::HostOptions options;
  arv::host_start(options);
  arv::host_new_drawing();
  bars(data, size);
  nets(data, size);
  area_links(data, size);
  arv::host_end();
  return 0;
}
