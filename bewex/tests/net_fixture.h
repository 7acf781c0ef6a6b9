// Test helpers of the placed nets: the module loaded with the installed
// settings file, the net library, the mark block and the layer symbols, a
// PROJDATA.INI opened for the registry, and the drawing read back entity
// by entity with records, attributes and groups.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "bewex_fixture.h"
#include "platform/hostapi.h"
#include "meshes/net_definition.h"
#include "meshes/net_draw.h"
#include "zv_block.h"
#include "zv_entrec.h"
#include "zv_group.h"
#include "zv_ini.h"
#include "zv_select.h"
#include "zv_values.h"

namespace nettest {

namespace fs = std::filesystem;

// One XData item: its group code and its value as text or number.
struct Item {
  int code;
  std::wstring text;
  double number;
};

// One entity of the drawing as read back.
struct Ent {
  EntityName name{};
  std::wstring type, layer, block;
  std::vector<Point3> points;  // LWPOLYLINE vertices, LINE ends, DIMENSION 13/14
  Point3 at{};                 // INSERT point
  double xs = 1, ys = 1, rot = 0;
  double dimAngle = 0;         // DIMENSION 50
  std::wstring dimText;        // DIMENSION 1
  std::vector<Item> record;    // BEWEX items
  int lw = -1;                 // LW_RICHTING value, -1 none
  std::vector<std::pair<std::wstring, std::wstring>> atts;
  std::vector<std::wstring> groups;
  std::wstring att(const std::wstring& tag) const {
    for (const auto& a : atts)
      if (a.first == tag) return a.second;
    return L"<none>";
  }
};

inline Ent read_ent(const ads_name en) {
  Ent e;
  zv_ename_from_ads(e.name, en);
  resbuf apps{};
  apps.restype = RTSTR;
  apps.resval.rstring = const_cast<wchar_t*>(L"*");
  resbuf* l = acdbEntGetX(en, &apps);
  std::wstring app;
  for (resbuf* r = l; r; r = r->rbnext) {
    if (r->restype == 1001) {
      app = r->resval.rstring;
      continue;
    }
    if (!app.empty()) {
      if (app == L"BEWEX") {
        if (r->restype == 1000 || r->restype == 1002) e.record.push_back({r->restype, r->resval.rstring, 0});
        else if (r->restype == 1040) e.record.push_back({1040, L"", r->resval.rreal});
        else if (r->restype == 1070) e.record.push_back({1070, L"", static_cast<double>(r->resval.rint)});
      } else if (app == L"LW_RICHTING" && r->restype == 1070) {
        e.lw = r->resval.rint;
      }
      continue;
    }
    switch (r->restype) {
      case 0: e.type = r->resval.rstring; break;
      case 8: e.layer = r->resval.rstring; break;
      case 2: e.block = r->resval.rstring; break;
      case 1: if (e.type == L"DIMENSION") e.dimText = r->resval.rstring; break;
      case 10:
        if (e.type == L"LWPOLYLINE" || e.type == L"LINE")
          e.points.push_back({r->resval.rpoint[0], r->resval.rpoint[1], 0});
        else
          e.at = {r->resval.rpoint[0], r->resval.rpoint[1], 0};
        break;
      case 11: if (e.type == L"LINE") e.points.push_back({r->resval.rpoint[0], r->resval.rpoint[1], 0}); break;
      case 13: case 14:
        if (e.type == L"DIMENSION") e.points.push_back({r->resval.rpoint[0], r->resval.rpoint[1], 0});
        break;
      case 41: if (e.type == L"INSERT") e.xs = r->resval.rreal; break;
      case 42: if (e.type == L"INSERT") e.ys = r->resval.rreal; break;
      case 50:
        if (e.type == L"INSERT") e.rot = r->resval.rreal;
        if (e.type == L"DIMENSION") e.dimAngle = r->resval.rreal;
        break;
    }
  }
  acutRelRb(l);
  if (e.type == L"INSERT") {
    ZvAttTag* tags = nullptr;
    ZvAttValue* values = nullptr;
    int32_t n = 0;
    zv_insert_read_attributes(e.name, &tags, &values, &n, nullptr);
    for (int32_t i = 0; i < n; ++i) e.atts.push_back({tags[i], values[i]});
    free(tags);
    free(values);
  }
  EntityRecord rec(e.name, nullptr);
  for (int32_t i = 1; i < 20; ++i) {
    wchar_t g[ZV_NAME_LEN] = L"";
    if (rec.GroupName(g, i, nullptr) != 0) break;
    e.groups.push_back(g);
  }
  return e;
}

// Every main entity of the drawing, in order.
// The entity's handle (group 5).
inline std::wstring handle_of(const EntityName& e) {
  ads_name en;
  zv_ename_to_ads(e, en);
  resbuf* l = acdbEntGet(en);
  std::wstring h;
  for (resbuf* r = l; r; r = r->rbnext)
    if (r->restype == 5) h = r->resval.rstring;
  acutRelRb(l);
  return h;
}

inline std::vector<Ent> all_entities() {
  std::vector<Ent> out;
  ads_name en, next;
  if (acdbEntNext(nullptr, en) != RTNORM) return out;
  for (;;) {
    Ent e = read_ent(en);
    if (e.type != L"ATTRIB" && e.type != L"SEQEND" && e.type != L"VERTEX") out.push_back(e);
    if (acdbEntNext(en, next) != RTNORM) break;
    ads_name_set(next, en);
  }
  return out;
}

inline std::vector<Ent> of_type(const std::vector<Ent>& all, const std::wstring& type) {
  std::vector<Ent> out;
  for (const Ent& e : all)
    if (e.type == type) out.push_back(e);
  return out;
}

// The group whose name begins with stem, or empty.
inline std::wstring group_of(const Ent& e, const std::wstring& stem) {
  for (const std::wstring& g : e.groups)
    if (g.compare(0, stem.size(), stem) == 0) return g;
  return L"";
}

inline bool near(const Point3& a, const Point3& b, double tol = 1e-6) {
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

// The module with the installed settings, blocks and net library, and
// PROJDATA.INI of the drawing open under handle_.
class NetTest : public bewextest::ModuleSession {
 protected:
  std::string iniText() override { return ""; }
  // Whether the mark block's drawing is installed.
  virtual bool withMarkBlock() { return true; }
  void SetUp() override {
    install_.installIni();
    for (auto& f : fs::directory_iterator(bewextest::appdir())) {
      const std::string n = f.path().filename().string();
      if (n.rfind("QVWSTFV", 0) == 0 || n == "NETTEN.INI" ||
          (withMarkBlock() && n.rfind("QVWNETDEF", 0) == 0))
        fs::copy_file(f.path(), install_.dir() / n);
    }
    ModuleSession::SetUp();
    const std::wstring path = (install_.dir() / "PROJDATA.INI").wstring();
    ASSERT_EQ(zv_init_ini(path.c_str(), proj_, 0, 0, 0), 0);
    setReal(L"DIMSCALE", 1.0);
    net_ = NetDefinition(L"Q131", L"NETTEN.INI");
    ASSERT_EQ(wap_net_read_definition(&net_, 0, 1), 1);
    wcscpy(net_.markName, L"N1");
    wcscpy(net_.markPrefix, L"P");
    wcscpy(net_.typeName, L"Standaard");
    wcscpy(net_.kind, L"Vloer");
    net_.subNetStyles[0] = 1, net_.subNetStyles[1] = 0, net_.subNetStyles[2] = 0;
    for (int32_t& f : net_.annotationFlags) f = 0;
    ads_name ss;
    acedSSAdd(nullptr, nullptr, ss);
    zv_ename_from_ads(field_, ss);
    wap_net_outlines_clear();
  }
  void TearDown() override {
    ads_name ss;
    zv_ename_to_ads(field_, ss);
    acedSSFree(ss);
    wap_net_outlines_clear();
    zv_free_ini(proj_);
    ModuleSession::TearDown();
  }
  // Erases everything drawn so far and starts an empty field set.
  void clearDrawing() {
    ads_name all;
    if (acedSSGet(L"X", nullptr, nullptr, nullptr, all) == RTNORM) {
      EntityName set;
      zv_ename_from_ads(set, all);
      zv_erase(set);
      acedSSFree(all);
    }
    ads_name ss;
    zv_ename_to_ads(field_, ss);
    acedSSFree(ss);
    acedSSAdd(nullptr, nullptr, ss);
    zv_ename_from_ads(field_, ss);
  }
  // Saves the drawing as DXF and opens the saved file in its place, so
  // what follows reads what the file holds. False when either step fails.
  bool reopen(const std::string& name = "netten.dxf") {
    const std::string path = (install_.dir() / name).string();
    if (!arv::host_save_drawing(path) || !arv::host_open_drawing(path)) return false;
    ads_name ss;
    zv_ename_to_ads(field_, ss);
    acedSSFree(ss);  // the old set named the old drawing's entities
    acedSSAdd(nullptr, nullptr, ss);
    zv_ename_from_ads(field_, ss);
    return true;
  }
  static void setReal(const wchar_t* var, double v) { zv_set_var(var, ZV_T_REAL, &v); }
  int32_t fieldCount() const {
    ads_name ss;
    zv_ename_to_ads(field_, ss);
    int32_t n = 0;
    acedSSLength(ss, &n);
    return n;
  }
  // Number of registry items of the drawing (both sections).
  int registryItems() {
    wchar_t dwg[ZV_NAME_LEN] = L"";
    zv_get_var(L"DWGNAME", ZV_T_STRING, dwg);
    int total = 0;
    for (const wchar_t* f : {L"NetMerkNamen: %ls", L"NetMerkIDs: %ls"}) {
      wchar_t section[200];
      swprintf(section, 200, f, dwg);
      wchar_t** names = nullptr;
      wchar_t** values = nullptr;
      int n = 0;
      if (zv_get_ini_rubriek(proj_, section, &names, &values, &n, 0) == 0) total += n;
      for (int i = 0; i < n; ++i) free(names[i]), free(values[i]);
      free(names);
      free(values);
    }
    return total;
  }

  wchar_t proj_[ZV_INI_HANDLE_LEN] = L"";
  NetDefinition net_;
  EntityName field_{};
};

}  // namespace nettest
