// The area links of the roll-mat areas (wap_gebied_link.h): the handle-pair
// lists in the drawing data dictionary and the geometric fallback.
#include "raveze/wap_gebied_link.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "arx/dbmain.h"
#include "arx/dbobj.h"
#include "win32/crt.h"
#include "zv_dict.h"
#include "zv_entrec.h"
#include "zv_polygon.h"
#include "zv_select.h"

namespace {

using HandleList = std::vector<std::wstring>;

// The list of the key; a missing record reads as an empty list.
HandleList read_list(const wchar_t* key) {
  HandleList list;
  resbuf* chain = nullptr;
  if (CZvDrawingData::ReadChain(key, &chain) == 0) {
    for (const resbuf* r = chain; r; r = r->rbnext)
      if (r->restype == 1 && r->resval.rstring) list.emplace_back(r->resval.rstring);
  }
  acutRelRb(chain);
  return list;
}

void write_list(const wchar_t* key, const HandleList& list) {
  CZvDrawingData data(key);
  for (const std::wstring& h : list) data.AddString(h.c_str(), 1);
  data.Write();
  data.FreeData();
}

bool same(const std::wstring& a, const wchar_t* b) { return _wcsicmp(a.c_str(), b) == 0; }

// Number of elements that have a mate: an unpaired last element of a
// damaged list counts as absent.
size_t paired(const HandleList& list) { return list.size() & ~size_t(1); }

size_t mate(size_t i) { return (i % 2 == 0) ? i + 1 : i - 1; }

// 1 when the handle names an entity of the drawing that is not erased.
bool alive(const wchar_t* handle) {
  ads_name ent;
  if (acdbHandEnt(handle, ent) != RTNORM) return false;
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return false;
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk || !obj) return false;
  obj->close();
  return true;
}

void put_handle(wchar_t* out, size_t size, const wchar_t* text) {
  if (size == 0) return;
  wcsncpy_s(out, size, text, size - 1);
}

// The handle text of the record's entity.
std::wstring handle_of(const EntityRecord& rec) {
  wchar_t h[WAP_HANDLE_LEN] = L"";
  rec.GetString(5, h);
  return h;
}

// Every entity the filter selects ("X"), as handles in selection order.
HandleList select_all(const resbuf* filter) {
  HandleList out;
  EntityName ss{};
  int32_t count = 0;
  if (zv_ssget(L"X", nullptr, nullptr, filter, &ss, &count) != 0) return out;
  for (int32_t i = 0; i < count; ++i) {
    EntityRecord rec;
    if (rec.LoadFromSS(ss, i) == 0) out.push_back(handle_of(rec));
  }
  acedSSFree(ss.w);
  return out;
}

// Of the polylines of the filter, the smallest whose vertex polygon holds
// the point inside (or on its boundary when onCounts); empty when none.
std::wstring smallest_around(const Point3& p, const resbuf* filter, int32_t cs, bool onCounts) {
  std::wstring best;
  double bestArea = 0;
  for (const std::wstring& h : select_all(filter)) {
    EntityRecord rec;
    if (rec.LoadHandle(h.c_str()) != 0) continue;
    Point3* pts = nullptr;
    int32_t n = 0;
    if (rec.GetVertices(&pts, &n, ZvCoords::World) != 0) continue;
    int32_t where = zv_point_in_pointlist(pts, n, p, cs, 0.05);
    double area = std::fabs(zv_polygon_area(pts, n, 2, 0.0));
    std::free(pts);
    if (where != ZV_INSIDE && !(onCounts && where == ZV_ON_BOUNDARY)) continue;
    if (best.empty() || area < bestArea) {
      best = h;
      bestArea = area;
    }
  }
  return best;
}

// The first insert of the filter whose insertion point lies strictly
// inside the outline; empty when none.
std::wstring block_inside(const wchar_t* outline, const resbuf* filter) {
  EntityRecord shape;
  if (shape.LoadHandle(outline) != 0) return {};
  EntityName shapeName{};
  shape.GetName(shapeName);
  for (const std::wstring& h : select_all(filter)) {
    EntityRecord rec;
    Point3 p{};
    if (rec.LoadHandle(h.c_str()) != 0 || rec.GetRefPoint(&p, 0) != 0) continue;
    if (zv_point_in_pline(shapeName, p, 1, 0.05) == ZV_INSIDE) return h;
  }
  return {};
}

// The living mate of the handle in the list; empty when none.
std::wstring listed_mate(const wchar_t* handle, const wchar_t* key) {
  HandleList list = read_list(key);
  for (size_t i = 0, n = paired(list); i < n; ++i) {
    if (!same(list[i], handle)) continue;
    const std::wstring& m = list[mate(i)];
    if (alive(m.c_str())) return m;
  }
  return {};
}

}  // namespace

int wap_gebied_link_store(const wchar_t* block, const wchar_t* outline, const wchar_t* key) {
  if (!block || !outline || !key) return 0;
  HandleList list = read_list(key);
  bool damaged = list.size() % 2 != 0;
  size_t n = paired(list);
  list.resize(n);  // an unpaired last element is absent
  for (size_t i = 0; i < n; ++i) {
    bool isBlock = same(list[i], block);
    if (!isBlock && !same(list[i], outline)) continue;
    const wchar_t* other = isBlock ? outline : block;
    std::wstring& m = list[mate(i)];
    if (same(m, other) && !damaged) return 0;
    m = other;
    write_list(key, list);
    return 0;
  }
  list.emplace_back(block);
  list.emplace_back(outline);
  write_list(key, list);
  return 0;
}

int wap_gebied_outline_lookup(wchar_t* handle, size_t size, const wchar_t* key, int mode,
                              const resbuf* filter, const double* point) {
  if (!handle || size == 0) return -1;
  switch (mode) {
    case WAP_LINK_OUTLINE_TO_BLOCK:
    case WAP_LINK_BLOCK_TO_OUTLINE: {
      std::wstring found = listed_mate(handle, key);
      if (!found.empty()) {
        put_handle(handle, size, found.c_str());
        return 0;
      }
      std::wstring given = handle;
      if (mode == WAP_LINK_OUTLINE_TO_BLOCK) {
        found = block_inside(given.c_str(), filter);
        if (found.empty()) return -1;
        wap_gebied_link_store(found.c_str(), given.c_str(), key);
      } else {
        EntityRecord block;
        Point3 p{};
        if (block.LoadHandle(given.c_str()) != 0 || block.GetRefPoint(&p, 0) != 0) return -1;
        found = smallest_around(p, filter, 1, false);
        if (found.empty()) return -1;
        wap_gebied_link_store(given.c_str(), found.c_str(), key);
      }
      put_handle(handle, size, found.c_str());
      return 0;
    }
    case WAP_LINK_POINT_TO_OUTLINE: {
      if (!point) return -1;
      std::wstring found = smallest_around(Point3{point[0], point[1], point[2]}, filter, 0, true);
      if (found.empty()) return -1;
      put_handle(handle, size, found.c_str());
      return 0;
    }
    case WAP_LINK_POINT_TO_BLOCK: {
      const wchar_t* layer = nullptr;
      for (const resbuf* r = filter; r && !layer; r = r->rbnext)
        if (r->restype == 8 && r->resval.rstring) layer = r->resval.rstring;
      if (!layer || !point) return -1;
      resbuf* outlines = acutBuildList(RTDXF0, L"LWPOLYLINE,POLYLINE", 8, layer, 0);
      wchar_t outline[WAP_HANDLE_LEN] = L"";
      int rc = wap_gebied_outline_lookup(outline, key, WAP_LINK_POINT_TO_OUTLINE, outlines, point);
      acutRelRb(outlines);
      if (rc != 0) return rc;
      rc = wap_gebied_outline_lookup(outline, key, WAP_LINK_OUTLINE_TO_BLOCK, filter, nullptr);
      if (rc == 0) put_handle(handle, size, outline);
      return rc;
    }
    default:
      return -1;
  }
}
