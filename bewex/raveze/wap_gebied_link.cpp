// The area links of the roll-mat areas (wap_gebied_link.h): the handle-pair
// lists in the drawing data dictionary and the geometric fallback.
#include "raveze/wap_gebied_link.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "arx/dbmain.h"
#include "arx/dbobj.h"
#include "platform/dbrevision.h"
#include "win32/crt.h"
#include "zv_dict.h"
#include "zv_entrec.h"
#include "zv_polygon.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

using HandleList = std::vector<std::wstring>;

// The list last read or written, kept while no record of the drawing has
// changed since: a command that looks up one area after another reads the
// list once instead of once a lookup. Where each handle stands in it is
// indexed as well (by the handle as _wcsicmp compares it), so a lookup or
// a store does not compare every element of a long list.
//
// Within a batch (WapLinkBatch) a store changes the kept list alone and
// marks it unwritten; the list is written once, when the batch ends or
// before another list is read, instead of once a store.
struct KeptList {
  const AcDbDatabase* db = nullptr;
  uint64_t revision = 0;
  std::wstring key;
  HandleList list;
  std::unordered_map<std::wstring, std::vector<size_t>> at;  // folded handle -> places, ascending
  bool unwritten = false;  // stored to in a batch and not yet written
};

KeptList& kept_list() {
  static KeptList kept;
  return kept;
}

int g_batches = 0;  // batches open

void write_now(const wchar_t* key, const HandleList& list);

// Writes the kept list when a batch left it unwritten, into its own
// drawing.
void write_unwritten() {
  KeptList& k = kept_list();
  if (!k.unwritten) return;
  k.unwritten = false;
  AcDbHostApplicationServices* services = acdbHostApplicationServices();
  AcDbDatabase* working = services->workingDatabase();
  // A batch lives within one command on one drawing.
  assert(k.db == working);
  if (k.db != working) services->setWorkingDatabase(const_cast<AcDbDatabase*>(k.db));
  const std::wstring key = k.key;  // the write may drop the kept list
  write_now(key.c_str(), k.list);
  if (k.db != working) services->setWorkingDatabase(working);
}

// The handle as the index holds it: case folded the way _wcsicmp compares.
std::wstring folded(const wchar_t* handle) {
  std::wstring f = handle;
  _wcslwr(f.data());
  return f;
}

// Notes that element i of the kept list holds its handle (i not yet noted).
void index_add(KeptList& k, size_t i) {
  std::vector<size_t>& places = k.at[folded(k.list[i].c_str())];
  places.insert(std::upper_bound(places.begin(), places.end(), i), i);
}

// Forgets that element i of the kept list holds its handle.
void index_drop(KeptList& k, size_t i) {
  auto it = k.at.find(folded(k.list[i].c_str()));
  if (it == k.at.end()) return;
  std::vector<size_t>& places = it->second;
  places.erase(std::remove(places.begin(), places.end(), i), places.end());
  if (places.empty()) k.at.erase(it);
}

// The places of the handle in the kept list, ascending; null when none.
const std::vector<size_t>* places_of(const KeptList& k, const wchar_t* handle) {
  auto it = k.at.find(folded(handle));
  return it == k.at.end() ? nullptr : &it->second;
}

// The list of the key; a missing record reads as an empty list.
const HandleList& read_list(const wchar_t* key) {
  KeptList& k = kept_list();
  const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (k.unwritten && k.db == db && k.key == key) return k.list;  // ahead of the drawing
  write_unwritten();
  if (k.db == db && k.revision == arv::object_revision() && k.key == key) return k.list;
  HandleList list;
  resbuf* chain = nullptr;
  if (CZvDrawingData::ReadChain(key, &chain) == 0) {
    for (const resbuf* r = chain; r; r = r->rbnext)
      if (r->restype == 1 && r->resval.rstring) list.emplace_back(r->resval.rstring);
  }
  acutRelRb(chain);
  k = KeptList{db, arv::object_revision(), key, std::move(list), {}};
  for (size_t i = 0; i < k.list.size(); ++i) index_add(k, i);
  return k.list;
}

// Writes the list (the kept one, changed in place) of the key.
void write_now(const wchar_t* key, const HandleList& list) {
  // The chain is built here in one pass: appending one element after
  // another walks the chain each time, which a long list cannot afford.
  resbuf* chain = nullptr;
  resbuf** tail = &chain;
  for (const std::wstring& h : list) {
    resbuf* rb = acutNewRb(1);
    if (!rb) break;
    rb->resval.rstring = static_cast<wchar_t*>(std::malloc((h.size() + 1) * sizeof(wchar_t)));
    if (rb->resval.rstring) std::wcscpy(rb->resval.rstring, h.c_str());
    *tail = rb;
    tail = &rb->rbnext;
  }
  const bool written = CZvDrawingData::WriteChain(key, chain) == 0;
  acutRelRb(chain);
  KeptList& k = kept_list();
  if (written && &list == &k.list) k.revision = arv::object_revision();
  else k.db = nullptr;
}

// Writes the list (the kept one, changed in place) of the key; within a
// batch only marks the kept list unwritten.
void write_list(const wchar_t* key, const HandleList& list) {
  KeptList& k = kept_list();
  if (g_batches > 0 && &list == &k.list) {
    k.unwritten = true;
    return;
  }
  write_now(key, list);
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

// A filter as text, to know a filter given again: its codes, texts and
// the bytes of its other values.
std::wstring filter_key(const resbuf* filter) {
  std::wstring key;
  for (const resbuf* r = filter; r; r = r->rbnext) {
    const int t = r->restype;
    key += std::to_wstring(t) + L":";
    const bool text = t == -4 || (t >= 0 && t <= 9) || t == 100 || t == 102 || t == 105 ||
                      (t >= 300 && t <= 309) || (t >= 410 && t <= 419) || (t >= 430 && t <= 439) ||
                      (t >= 470 && t <= 479) || (t >= 1000 && t <= 1003) || t == 1005;
    if (text) {
      key += r->resval.rstring ? r->resval.rstring : L"";
    } else {
      unsigned char bytes[sizeof r->resval];
      std::memcpy(bytes, &r->resval, sizeof bytes);
      for (unsigned char b : bytes) key += wchar_t(L'a' + (b & 15)), key += wchar_t(L'a' + (b >> 4));
    }
    key += L'\n';
  }
  return key;
}

// Where the UCS puts three axes' ends: the point test of an outline in the
// UCS (cs 1) holds only for the UCS it was worked out in.
std::array<Point3, 4> ucs_frame(int32_t cs) {
  std::array<Point3, 4> f{Point3{0, 0, 0}, Point3{1, 0, 0}, Point3{0, 1, 0}, Point3{0, 0, 1}};
  if (cs == 1) zv_trans_points_inplace(f.data(), 4, 1, 0);
  return f;
}

bool same_frame(const std::array<Point3, 4>& a, const std::array<Point3, 4>& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z) return false;
  return true;
}

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using Point2 = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point2>;

// What an entity must be for the filter to take it, as far as the filter's
// plain tests say: the type and layer patterns it holds at its top level,
// which every entity taken matches. The rest of the filter only narrows
// the choice further, so an entity that fails these is never taken, and
// one that passes them may be.
struct FilterBounds {
  std::vector<std::wstring> types;   // upper-cased patterns of group 0
  std::vector<std::wstring> layers;  // upper-cased patterns of group 8

  explicit FilterBounds(const resbuf* filter) {
    int depth = 0;
    bool compared = false;  // the next test is under a relational operator
    for (const resbuf* r = filter; r; r = r->rbnext) {
      const wchar_t* text = (r->restype == -4 || r->restype == 0 || r->restype == 8) ? r->resval.rstring : nullptr;
      if (r->restype == -4) {
        const std::wstring op = text ? text : L"";
        if (!op.empty() && op.front() == L'<' && op.size() > 2) {
          // "<OR" of type tests alone, at the top: one type pattern.
          std::wstring any;
          const resbuf* t = r->rbnext;
          if (depth == 0 && _wcsicmp(op.c_str(), L"<OR") == 0) {
            for (; t && t->restype == 0 && t->resval.rstring; t = t->rbnext) any += (any.empty() ? L"" : L",") + std::wstring(t->resval.rstring);
            if (t && t->restype == -4 && t->resval.rstring && _wcsicmp(t->resval.rstring, L"OR>") == 0 && !any.empty()) {
              types.push_back(upper(any));
              r = t;
              continue;
            }
          }
          ++depth;
        } else if (!op.empty() && op.back() == L'>' && op.size() > 2) {
          --depth;
        } else {
          compared = true;
          continue;
        }
      } else if (depth == 0 && !compared && text && r->restype == 0) {
        types.push_back(upper(text));
      } else if (depth == 0 && !compared && text && r->restype == 8) {
        layers.push_back(upper(text));
      }
      compared = false;
    }
  }

  static std::wstring upper(std::wstring s) {
    _wcsupr(s.data());
    return s;
  }

  // False when the filter cannot take the entity of the list.
  bool may_take(const resbuf* ent) const {
    std::wstring type, layer = L"0";  // a list without layer is on layer 0
    for (const resbuf* r = ent; r; r = r->rbnext) {
      if (r->restype == 0 && r->resval.rstring) type = upper(r->resval.rstring);
      if (r->restype == 8 && r->resval.rstring) layer = upper(r->resval.rstring);
    }
    for (const std::wstring& t : types)
      if (acutWcMatch(type.c_str(), t.c_str()) != RTNORM) return false;
    for (const std::wstring& l : layers)
      if (acutWcMatch(layer.c_str(), l.c_str()) != RTNORM) return false;
    return true;
  }
};

// The polylines of one filter with their vertices and areas, and an
// R-tree of their boxes in the plane of the point test. An area command
// looks up the outline of one area after another; built once, the index
// answers each lookup with the few outlines whose box holds the point
// instead of a walk over every outline. It is kept while the UCS stays and
// no entity changes that it holds or that the filter may take: the
// generation of a slab draws the bars of one mat after another between
// its lookups, none of them an outline, and reading every outline again
// for each mat made the run grow with the square of the mats.
struct OutlineIndex {
  struct Outline {
    std::wstring handle;
    std::vector<Point3> pts;  // world vertices
    double area = 0;
  };
  const AcDbDatabase* db = nullptr;
  arv::ChangeMark mark;                   // the drawing's changes looked at
  std::wstring filter;
  FilterBounds bounds;
  int32_t cs = 0;
  std::array<Point3, 4> frame{};
  std::vector<Outline> outlines;          // in selection order
  std::set<AcDbObjectId> ids;             // of the outlines
  std::vector<size_t> unboxed;            // outlines with coordinates no box can hold
  bgi::rtree<std::pair<Box, size_t>, bgi::quadratic<16>> tree;

  // A point is only ever on or inside an outline within this distance of
  // its vertices' box: the point test's vertex tolerance and edge band
  // (half a unit) stay well inside it.
  static constexpr double kReach = 1.0;

  OutlineIndex(const resbuf* filterList, int32_t system, std::wstring key)
      : db(acdbHostApplicationServices()->workingDatabase()), mark(arv::change_mark(db)),
        filter(std::move(key)), bounds(filterList), cs(system), frame(ucs_frame(system)) {
    std::vector<std::pair<Box, size_t>> boxes;
    for (const std::wstring& h : select_all(filterList)) {
      EntityRecord rec;
      if (rec.LoadHandle(h.c_str()) != 0) continue;
      Point3* pts = nullptr;
      int32_t n = 0;
      if (rec.GetVertices(&pts, &n, ZvCoords::World) != 0) continue;
      Outline o{h, std::vector<Point3>(pts, pts + std::max(n, 0)), std::fabs(zv_polygon_area(pts, n, 2, 0.0))};
      std::free(pts);
      ids.insert(id_of(h));
      const size_t i = outlines.size();
      std::vector<Point3> plane = o.pts;
      if (cs == 1 && !plane.empty()) zv_trans_points_inplace(plane.data(), int32_t(plane.size()), 1, 0);
      double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
      bool finite = !plane.empty();
      for (const Point3& v : plane) {
        finite = finite && std::isfinite(v.x) && std::isfinite(v.y);
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
      }
      if (finite) boxes.emplace_back(Box({x0 - kReach, y0 - kReach}, {x1 + kReach, y1 + kReach}), i);
      else if (!plane.empty()) unboxed.push_back(i);
      outlines.push_back(std::move(o));
    }
    tree = decltype(tree)(boxes.begin(), boxes.end());
  }

  static AcDbObjectId id_of(const std::wstring& handle) {
    ads_name ent;
    AcDbObjectId id;
    if (acdbHandEnt(handle.c_str(), ent) == RTNORM) acdbGetObjectId(id, ent);
    return id;
  }

  bool asked(int32_t system, const std::wstring& key) const {
    return cs == system && filter == key && same_frame(frame, ucs_frame(system));
  }

  // True when no entity changed since the last look that the index holds
  // or that the filter may take now; looks at each change once.
  bool current() {
    std::vector<AcDbObjectId> changed;
    if (!arv::changed_entities(db, mark, changed)) return false;
    for (const AcDbObjectId& id : changed) {
      if (ids.count(id)) return false;
      if (id.isErased()) continue;  // neither held nor taken
      ads_name ent;
      resbuf* list = acdbGetAdsName(ent, id) == Acad::eOk ? acdbEntGet(ent) : nullptr;
      const bool unrelated = list && !bounds.may_take(list);
      acutRelRb(list);
      if (!unrelated) return false;
    }
    return true;
  }

  bool same_outlines(const OutlineIndex& o) const {
    if (outlines.size() != o.outlines.size() || unboxed != o.unboxed) return false;
    for (size_t i = 0; i < outlines.size(); ++i) {
      const Outline &a = outlines[i], &b = o.outlines[i];
      if (a.handle != b.handle || a.area != b.area || a.pts.size() != b.pts.size()) return false;
      for (size_t k = 0; k < a.pts.size(); ++k)
        if (std::memcmp(&a.pts[k], &b.pts[k], sizeof(Point3)) != 0) return false;
    }
    return true;
  }

  // The outlines that may hold p, in selection order.
  std::vector<size_t> candidates(const Point3& p) const {
    std::vector<size_t> out;
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      for (size_t i = 0; i < outlines.size(); ++i) out.push_back(i);
      return out;
    }
    const Box at({p.x, p.y}, {p.x, p.y});
    for (auto it = tree.qbegin(bgi::intersects(at)); it != tree.qend(); ++it) out.push_back(it->second);
    out.insert(out.end(), unboxed.begin(), unboxed.end());
    std::sort(out.begin(), out.end());
    return out;
  }
};

// The index of the filter's outlines, built when the drawing changed since
// in a way that concerns it, or the filter is new.
const OutlineIndex& outline_index(const resbuf* filter, int32_t cs) {
  static std::vector<std::unique_ptr<OutlineIndex>> kept;
  const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  // An index of another drawing is of no more use.
  kept.erase(std::remove_if(kept.begin(), kept.end(), [&](const std::unique_ptr<OutlineIndex>& k) { return k->db != db; }),
             kept.end());
  const std::wstring key = filter_key(filter);
  for (auto& k : kept) {
    if (!k->asked(cs, key)) continue;
    if (!k->current()) k = std::make_unique<OutlineIndex>(filter, cs, key);
    // What was kept is what reading the drawing again gives.
    assert(k->same_outlines(OutlineIndex(filter, cs, key)));
    return *k;
  }
  if (kept.size() >= 8) kept.erase(kept.begin());
  kept.push_back(std::make_unique<OutlineIndex>(filter, cs, key));
  return *kept.back();
}

// Of the polylines of the filter, the smallest whose vertex polygon holds
// the point inside (or on its boundary when onCounts); empty when none.
// The first of equal smallest ones in selection order.
std::wstring smallest_around(const Point3& p, const resbuf* filter, int32_t cs, bool onCounts) {
  const OutlineIndex& index = outline_index(filter, cs);
  const OutlineIndex::Outline* best = nullptr;
  for (size_t i : index.candidates(p)) {
    const OutlineIndex::Outline& o = index.outlines[i];
    int32_t where = zv_point_in_pointlist(o.pts.data(), int32_t(o.pts.size()), p, cs, 0.05);
    if (where != ZV_INSIDE && !(onCounts && where == ZV_ON_BOUNDARY)) continue;
    if (!best || o.area < best->area) best = &o;
  }
  return best ? best->handle : std::wstring();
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
    // World point against world vertices, whatever the UCS.
    if (zv_point_in_pline(shapeName, p, 0, 0.05) == ZV_INSIDE) return h;
  }
  return {};
}

// The living mate of the handle in the list; empty when none.
std::wstring listed_mate(const wchar_t* handle, const wchar_t* key) {
  const HandleList& list = read_list(key);
  const std::vector<size_t>* places = places_of(kept_list(), handle);
  if (!places) return {};
  for (size_t i : *places) {
    if (i >= paired(list)) break;
    const std::wstring& m = list[mate(i)];
    if (alive(m.c_str())) return m;
  }
  return {};
}

// The first place in the paired part of the list that holds the handle,
// or `none`.
size_t first_place(const KeptList& k, const wchar_t* handle, size_t none) {
  const std::vector<size_t>* places = places_of(k, handle);
  return places && places->front() < paired(k.list) ? places->front() : none;
}

}  // namespace

WapLinkBatch::WapLinkBatch() { ++g_batches; }

WapLinkBatch::~WapLinkBatch() {
  if (--g_batches == 0) write_unwritten();
}

int wap_gebied_link_store(const wchar_t* block, const wchar_t* outline, const wchar_t* key) {
  if (!block || !outline || !key) return 0;
  read_list(key);
  KeptList& k = kept_list();
  HandleList& list = k.list;
  bool damaged = list.size() % 2 != 0;
  size_t n = paired(list);
  if (damaged) index_drop(k, n);
  list.resize(n);  // an unpaired last element is absent
  // The first element that is the block or the outline.
  size_t i = std::min(first_place(k, block, n), first_place(k, outline, n));
  if (i < n) {
    bool isBlock = same(list[i], block);
    const wchar_t* other = isBlock ? outline : block;
    std::wstring& m = list[mate(i)];
    if (same(m, other) && !damaged) return 0;
    index_drop(k, mate(i));
    m = other;
    index_add(k, mate(i));
    write_list(key, list);
    return 0;
  }
  list.emplace_back(block);
  index_add(k, list.size() - 1);
  list.emplace_back(outline);
  index_add(k, list.size() - 1);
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
        // The insertion point as stored, tested against the outlines'
        // stored vertices: both are world points whatever the UCS.
        if (block.LoadHandle(given.c_str()) != 0 || block.GetRefPoint(&p, 0) != 0) return -1;
        found = smallest_around(p, filter, 0, false);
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
