// Test helpers of the bar commands: the module loaded with the installed
// settings file and block drawings, and the drawing's entities read back
// with their layers, vertices, widths, bar records and attributes.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "bars/wap_bar.h"
#include "bewex_fixture.h"
#include "platform/hostapi.h"
#include "platform/session.h"
#include "zv_entity.h"
#include "zv_group.h"
#include "zv_values.h"

namespace barstest {

using bewextest::ModuleSession;
namespace fs = std::filesystem;

// An expected point.
struct XY {
  double x, y;
};

// One entity of the drawing as read back.
struct Ent {
  std::wstring type, layer, block;
  std::vector<Point3> vertices;  // LWPOLYLINE vertices, or a LINE's two ends
  std::vector<double> startWidths, endWidths;
  Point3 at{};                   // INSERT, CIRCLE point
  double xs = 1, ys = 1, rot = 0, radius = 0;
  std::vector<std::pair<int, std::wstring>> xdata;  // QVV items
  std::vector<std::pair<std::wstring, std::wstring>> atts;  // INSERT attributes
};

inline Ent read_ent(const ads_name en) {
  Ent e;
  resbuf apps{};
  apps.restype = RTSTR;
  apps.resval.rstring = const_cast<wchar_t*>(L"QVV");
  resbuf* l = acdbEntGetX(en, &apps);
  bool inX = false;
  for (resbuf* r = l; r; r = r->rbnext) {
    if (r->restype == -3) inX = true;
    if (inX) {
      if (r->restype == 1001 || r->restype == 1000 || r->restype == 1002)
        e.xdata.push_back({r->restype, r->resval.rstring});
      continue;
    }
    switch (r->restype) {
      case 0: e.type = r->resval.rstring; break;
      case 8: e.layer = r->resval.rstring; break;
      case 2: e.block = r->resval.rstring; break;
      case 10:
        if (e.type == L"LWPOLYLINE" || e.type == L"LINE")
          e.vertices.push_back({r->resval.rpoint[0], r->resval.rpoint[1], 0});
        else
          e.at = {r->resval.rpoint[0], r->resval.rpoint[1], 0};
        break;
      case 11: e.vertices.push_back({r->resval.rpoint[0], r->resval.rpoint[1], 0}); break;
      case 40:
        if (e.type == L"CIRCLE") e.radius = r->resval.rreal;
        else if (e.type == L"LWPOLYLINE") e.startWidths.push_back(r->resval.rreal);
        break;
      case 41:
        if (e.type == L"INSERT") e.xs = r->resval.rreal;
        else if (e.type == L"LWPOLYLINE") e.endWidths.push_back(r->resval.rreal);
        break;
      case 42: if (e.type == L"INSERT") e.ys = r->resval.rreal; break;
      case 50: e.rot = r->resval.rreal; break;
    }
  }
  acutRelRb(l);
  if (e.type == L"INSERT") {
    ads_name sub;
    ads_name_set(en, sub);
    while (acdbEntNext(sub, sub) == RTNORM) {
      resbuf* a = acdbEntGet(sub);
      std::wstring t, tag, val;
      for (resbuf* r = a; r; r = r->rbnext) {
        if (r->restype == 0) t = r->resval.rstring;
        if (r->restype == 2) tag = r->resval.rstring;
        if (r->restype == 1) val = r->resval.rstring;
      }
      acutRelRb(a);
      if (t != L"ATTRIB") break;
      e.atts.push_back({tag, val});
    }
  }
  return e;
}

// The text (group 1) of an entity, "" without one.
inline std::wstring text_of(const ads_name en) {
  resbuf* l = acdbEntGet(en);
  std::wstring value;
  for (resbuf* r = l; r; r = r->rbnext)
    if (r->restype == 1) value = r->resval.rstring;
  acutRelRb(l);
  return value;
}

// Every main entity of the drawing, in order.
inline std::vector<Ent> all_entities() {
  std::vector<Ent> out;
  ads_name en;
  if (acdbEntNext(nullptr, en) != RTNORM) return out;
  do {
    Ent e = read_ent(en);
    if (e.type != L"ATTRIB" && e.type != L"SEQEND" && e.type != L"VERTEX") out.push_back(e);
  } while (acdbEntNext(en, en) == RTNORM);
  return out;
}

inline const Ent* find(const std::vector<Ent>& ents, const std::wstring& type, int nth = 0) {
  for (const Ent& e : ents)
    if (e.type == type && nth-- == 0) return &e;
  return nullptr;
}

// A light polyline on the layer through the points at the elevation, with
// the bar record when bar is set; its name.
inline EntityName make_pline(const std::vector<XY>& pts, bool bar, double elevation = 0.0,
                             const wchar_t* layer = L"WAP35") {
  resbuf* head = acutBuildList(RTDXF0, L"LWPOLYLINE", 8, layer, 90, int32_t(pts.size()), 70, 0,
                               38, elevation, 0);
  resbuf* tail = head;
  while (tail->rbnext) tail = tail->rbnext;
  for (const XY& p : pts) {
    const double at[3] = {p.x, p.y, 0};
    tail->rbnext = acutBuildList(10, at, 0);
    tail = tail->rbnext;
  }
  if (bar) {
    zv_regapp(WAP_BAR_APP);
    tail->rbnext = wap_staaf_xdata_list();
  }
  EXPECT_EQ(acdbEntMake(head), RTNORM);
  acutRelRb(head);
  ads_name en;
  acdbEntLast(en);
  EntityName e;
  zv_ename_from_ads(e, en);
  return e;
}

class BarTest : public ModuleSession {
 protected:
  std::string iniText() override { return ""; }
  void SetUp() override {
    install_.installIni();
    for (auto& f : fs::directory_iterator(bewextest::appdir()))
      if (f.path().filename().string().rfind("QVWSTF", 0) == 0)
        fs::copy_file(f.path(), install_.dir() / f.path().filename());
    wap_bar_reset();
    ModuleSession::SetUp();
  }
  void TearDown() override {
    wap_bar_reset();
    ModuleSession::TearDown();
  }
  // True when the layer is locked.
  static bool locked(const wchar_t* layer) {
    resbuf* l = acdbTblSearch(L"LAYER", layer, 0);
    int v = 0;
    for (resbuf* r = l; r; r = r->rbnext)
      if (r->restype == 70) v = r->resval.rint;
    acutRelRb(l);
    return (v & 4) != 0;
  }
  // The text a dialog dump shows for a control ("1142 edit "145"").
  static std::wstring shown(const std::wstring& t, const std::wstring& control) {
    size_t p = t.rfind(L"\n  " + control + L" ");
    if (p == std::wstring::npos) return L"<none>";
    size_t q = t.find(L'"', p);
    size_t e = t.find(L'"', q + 1);
    return t.substr(q + 1, e - q - 1);
  }
  // A definition of a loaded shape in the zone (0,0)-(3000,2000) with
  // bars along X: zone length 3000, width 2000.
  static BarDefinition shape(const wchar_t* code) {
    wap_bar_reset();
    wap_vorm_load(code, 0);
    BarDefinition d = g_wap_bar;
    wcscpy(d.shapeCode, code);
    d.count = 11;
    d.diameter = 12;
    d.spacing = 200;
    d.alongX = 1;
    d.alignment = 2;
    d.symbolNumber = 1;
    d.corner1 = {0, 0, 3000};
    d.corner2 = {3000, 2000, 2000};
    return d;
  }
};

// The current folder moved into "project" below the test's installation
// folder for as long as the test runs: a new drawing's folder, where the
// commands keep PROJDATA.INI. Made before the session starts.
class ProjectFolder {
 public:
  explicit ProjectFolder(const fs::path& installation)
      : dir_(installation / "project"), old_(fs::current_path()) {
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  ~ProjectFolder() { fs::current_path(old_); }
  const fs::path& dir() const { return dir_; }
  // The file's bytes ("" when missing).
  std::string read(const char* name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The current drawing's name (DWGNAME) as the registry sections spell it.
  static std::string drawing() {
    wchar_t dwg[260] = L"";
    zv_get_var(L"DWGNAME", ZV_T_STRING, dwg);
    return std::string(dwg, dwg + wcslen(dwg));
  }

 private:
  fs::path dir_, old_;
};

// A named group of the entities with the stem "QVW"; its name.
inline std::wstring group_of(const std::vector<EntityName>& ents, const wchar_t* stem = L"QVW") {
  ads_name set, en;
  acedSSAdd(nullptr, nullptr, set);
  for (const EntityName& e : ents) {
    zv_ename_to_ads(e, en);
    acedSSAdd(en, set, set);
  }
  EntityName ss;
  zv_ename_from_ads(ss, set);
  wchar_t name[ZV_NAME_LEN] = L"";
  EXPECT_EQ(zv_group_create(ss, stem, name, nullptr), 0);
  acedSSFree(set);
  return name;
}

// The group of the drawing's first entity: its name and member count
// (count -1 when it has none).
inline std::pair<std::wstring, int32_t> first_group() {
  ads_name en;
  if (acdbEntNext(nullptr, en) != RTNORM) return {L"", -1};
  EntityName members;
  zv_ename_from_ads(members, en);
  int32_t count = 0;
  wchar_t group[ZV_NAME_LEN] = L"";
  if (zv_group_find(&members, &count, ZV_GROUP_MEMBERS | ZV_GROUP_CACHE_LOAD | ZV_GROUP_CACHE_DROP,
                    group, nullptr) != 0)
    return {L"", -1};
  ads_name set;
  zv_ename_to_ads(members, set);
  acedSSFree(set);
  return {group, count};
}

// The bar record of the drawing's nth bar polyline (the nth entity with
// QVV data, from 0) replaced by a malformed one, as a hand edit or another
// program may leave it: kind 0 a real where the type text belongs, kind 1
// no closing brace. The host refuses the latter, so it is written closed
// with a marker behind it, which reopen_with_open_records takes away with
// the brace. The bar's handle ("" when there is no such bar).
inline std::wstring spoil_bar_record(int nth, int kind) {
  resbuf apps{};
  apps.restype = RTSTR;
  apps.resval.rstring = const_cast<wchar_t*>(WAP_BAR_APP);
  ads_name en;
  for (int r = acdbEntNext(nullptr, en); r == RTNORM; r = acdbEntNext(en, en)) {
    resbuf* l = acdbEntGetX(en, &apps);
    bool bar = false;
    std::wstring handle;
    for (resbuf* i = l; i; i = i->rbnext) {
      if (i->restype == -3) bar = true;
      if (i->restype == 5) handle = i->resval.rstring;
    }
    acutRelRb(l);
    if (!bar || nth-- > 0) continue;
    resbuf* items = kind == 0 ? acutBuildList(1002, L"{", 1040, 1.0, 1002, L"}", 0)
                              : acutBuildList(1002, L"{", 1000, WAP_BAR_TYPE, 1002, L"}", 1000, L"OPEN-RECORD", 0);
    EntityName e;
    zv_ename_from_ads(e, en);
    EXPECT_EQ(zv_xdata_set(e, WAP_BAR_APP, items, 0), 0);
    acutRelRb(items);
    return handle;
  }
  return L"";
}

// Saves the drawing as DXF in dir, drops the closing brace and the marker
// of the records spoil_bar_record(..., 1) wrote, and opens the file in the
// drawing's place. False when a step failed.
inline bool reopen_with_open_records(const fs::path& dir) {
  const std::string path = (dir / "open-records.dxf").string();
  if (!arv::host_save_drawing(path)) return false;
  std::string text;
  {
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  for (const char* eol : {"\r\n", "\n"}) {
    const std::string tail = std::string("1002") + eol + "}" + eol + "1000" + eol + "OPEN-RECORD" + eol;
    for (size_t at = text.find(tail); at != std::string::npos; at = text.find(tail, at)) text.erase(at, tail.size());
  }
  std::ofstream(path, std::ios::binary) << text;
  return arv::host_open_drawing(path) != nullptr;
}

// The entity with the handle in the current drawing.
inline EntityName by_handle(const std::wstring& handle) {
  EntityName e{};
  acdbHandEnt(handle.c_str(), e.w);
  return e;
}

}  // namespace barstest
