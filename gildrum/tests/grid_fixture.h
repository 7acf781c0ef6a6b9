// Structural grids as tests drive them: a session with the real module and
// the label and arrow block drawings installed, the grid settings back at
// their first-run values, and the drawing read back with the QVASTRAM
// records of its entities.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "annotation/grid/tek_grid.h"
#include "arx/dbads.h"
#include "gildrum_fixture.h"
#include "zv_values.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);

namespace gildrumtest {

// One entity of the drawing as the grid tests read it.
struct GridEntity {
  std::wstring type, layer, name;  // 0, 8, 2 (block of an INSERT)
  std::wstring text;               // 1 (TEXT)
  Point3 p10{}, p11{};             // 10 and 11 (world)
  double height = 0, rotation = 0; // 40, 50
  int32_t align = 0;               // 72
  double measured = 0;             // 42 (DIMENSION)
  bool marked = false;             // carries the QVASTRAM record
  std::wstring label;              // its 1000 item
};

// Every main entity of the drawing, oldest first.
inline std::vector<GridEntity> grid_entities() {
  std::vector<GridEntity> out;
  resbuf* apps = acutBuildList(RTSTR, L"QVASTRAM", 0);
  ads_name e, prev;
  for (int r = acdbEntNext(nullptr, e); r == RTNORM; r = acdbEntNext(prev, e)) {
    resbuf* l = acdbEntGetX(e, apps);
    GridEntity g;
    wchar_t text[256];
    auto str = [&](int code) {
      text[0] = L'\0';
      zv_rb_get(l, code, ZV_T_STRING, text, 1);
      return std::wstring(text);
    };
    g.type = str(0);
    g.layer = str(8);
    g.name = str(2);
    g.text = str(1);
    zv_rb_get(l, 10, ZV_T_POINT3, &g.p10, 1);
    zv_rb_get(l, 11, ZV_T_POINT3, &g.p11, 1);
    zv_rb_get(l, 40, ZV_T_REAL, &g.height, 1);
    zv_rb_get(l, 50, ZV_T_REAL, &g.rotation, 1);
    zv_rb_get(l, 72, ZV_T_SHORT, &g.align, 1);
    zv_rb_get(l, 42, ZV_T_REAL, &g.measured, 1);
    g.marked = zv_rb_get(l, 1000, ZV_T_STRING, text, 1) == 0;
    if (g.marked) g.label = text;
    acutRelRb(l);
    out.push_back(g);
    prev[0] = e[0];
    prev[1] = e[1];
  }
  acutRelRb(apps);
  return out;
}

inline std::vector<GridEntity> of_type(const std::vector<GridEntity>& all, const std::wstring& type) {
  std::vector<GridEntity> out;
  for (const GridEntity& g : all)
    if (g.type == type) out.push_back(g);
  return out;
}

inline bool near(const Point3& p, double x, double y) {
  return std::fabs(p.x - x) < 1e-6 && std::fabs(p.y - y) < 1e-6;
}

// Defines a block of that name holding one circle of the radius at its
// base point; true when the drawing took it.
inline bool make_block(const wchar_t* name, double radius) {
  bool ok = true;
  for (resbuf* l : {acutBuildList(RTDXF0, L"BLOCK", 2, name, 70, 0, 10, Point3{}.ads(), 0),
                    acutBuildList(RTDXF0, L"CIRCLE", 8, L"0", 10, Point3{}.ads(), 40, radius, 0),
                    acutBuildList(RTDXF0, L"ENDBLK", 0)}) {
    int rc = acdbEntMake(l);
    ok = ok && (rc == RTNORM || rc == RTKWORD);
    acutRelRb(l);
  }
  return ok;
}

class GridSession : public GildrumSession {
 protected:
  EntryPoint entry() override { return acrxEntryPoint; }
  void prepare() override {
    tek_grid_state_reset();
    for (const char* f : {"stram_1.dxf", "stram_2.dxf", "BOL.dxf", "SCHRAP.dxf", "CIRKEL.dxf"})
      fs::copy_file(appdir() / f, install_.dir() / f);
    user_settings();
  }
  // Extra lines of the user settings file before the module loads.
  virtual void user_settings() {}
  static std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }
  static std::wstring var_text(const wchar_t* name) {
    wchar_t v[300] = L"";
    zv_get_var(name, ZV_T_STRING, v);
    return v;
  }
  static int short_var(const wchar_t* name) {
    int32_t v = -1;
    zv_get_var(name, ZV_T_SHORT, &v);
    return v;
  }
};

}  // namespace gildrumtest
