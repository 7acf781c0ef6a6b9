// qvwstaafins: inserts a bar set. The user gives the cover and the two
// corners of the reinforcement zone, chooses shape and bar data in the
// bending-shape dialog and the set is drawn. The dialog may ask to pick a
// drawn line or polyline whose shape is taken over, or a placed mesh whose
// area is offset against the bars (wap_staaf_pick_source), and opens again.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "bars/staafmaak.h"
#include "bars/wap_bar.h"
#include "bars/wap_check.h"
#include "bars/wap_modify.h"
#include "platform/wfmt.h"
#include "shell/wap_app.h"
#include "shell/wap_layers.h"
#include "shell/wap_settings.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_geom.h"
#include "zv_group.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_path.h"
#include "zv_pline.h"
#include "zv_select.h"

namespace {

// A catalogue text of section 6 with one or two reals.
std::wstring text6(int number, double a, double b, int reals) {
  wchar_t raw[256];
  zv_get_message(raw, 6, number, ZV_T_NONE, nullptr);
  const ArvFmtArg args[2] = {ArvFmtArg::ofDouble(a), ArvFmtArg::ofDouble(b)};
  return arv_format_checked(raw, args, size_t(reals));
}

// Asks a cover; Enter keeps it. False on Escape.
bool ask_cover(int number, double& cover) {
  const std::wstring prompt = text6(number, cover, 0, 1);
  double v = cover;
  const int rc = acedGetReal(prompt.c_str(), &v);
  if (rc == RTCAN) return false;
  if (rc == RTNORM) cover = v;
  return true;
}

// Cover and corners. False when no zone was given.
bool ask_zone() {
  BarCover& c = g_wap_cover;
  if (c.loaded < 0) {
    double def = 25.0;
    zv_get_ini(wap_settings_ini(), L"Algemeen", L"DekkingStandaard", ZV_T_REAL, &def);
    c.endCover = def;
    c.sideCover = def;
    c.loaded = 1.0;
  }
  acutPrintf(L"\n%s", text6(38, c.endCover, c.sideCover, 2).c_str());
  wchar_t prompt[256];
  zv_get_message(prompt, 6, 1, ZV_T_NONE, nullptr);
  Point3 p1;
  for (;;) {
    wchar_t kw[ZV_KEYWORD_LEN] = L"";
    const int rc = zv_getpoint(nullptr, prompt, &p1, 0, L"Dekking", kw);
    if (rc == RTKWORD) {
      if (!ask_cover(39, c.endCover) || !ask_cover(40, c.sideCover)) return false;
      continue;
    }
    if (rc != RTNORM) return false;
    break;
  }
  zv_get_message(prompt, 6, 2, ZV_T_NONE, nullptr);
  Point3 p2;
  if (acedGetPoint(p1.ads(), prompt, p2.ads()) != RTNORM) return false;
  BarDefinition& d = g_wap_bar;
  d.corner1.x = std::fmin(p1.x, p2.x);
  d.corner1.y = std::fmin(p1.y, p2.y);
  d.corner2.x = std::fmax(p1.x, p2.x);
  d.corner2.y = std::fmax(p1.y, p2.y);
  return true;
}

// Direction from a to b in radians (no tolerance: picked vertices are
// distinct when their segment is kept).
double dir(const Point3& a, const Point3& b) { return std::atan2(b.y - a.y, b.x - a.x); }

double to_units(double a) { return wap_angle_units_360(a); }

// Takes over the shape of a picked line or polyline (request 500).
void take_over() {
  wchar_t prompt[256];
  zv_get_message(prompt, 6, 4, ZV_T_NONE, nullptr);
  EntityName ent;
  Point3 at;
  if (zv_entsel(prompt, &ent, &at, nullptr) != 0) return;
  ads_name en;
  zv_ename_to_ads(ent, en);
  std::wstring type;
  Point3 line[2] = {};
  resbuf* data = acdbEntGet(en);
  for (resbuf* r = data; r; r = r->rbnext) {
    if (r->restype == 0) type = r->resval.rstring;
    if (r->restype == 10) line[0] = {r->resval.rpoint[0], r->resval.rpoint[1], r->resval.rpoint[2]};
    if (r->restype == 11) line[1] = {r->resval.rpoint[0], r->resval.rpoint[1], r->resval.rpoint[2]};
  }
  acutRelRb(data);
  if (type != L"LWPOLYLINE" && type != L"POLYLINE" && type != L"LINE") {
    zv_get_message(prompt, 6, 18, ZV_T_NONE, nullptr);
    acedAlert(prompt);
    return;
  }
  zv_get_message(prompt, 6, 16, ZV_T_NONE, nullptr);
  wchar_t answer[32] = L"";
  acedInitGet(0, L"Ja Nee");
  if (acedGetKword(prompt, answer) != RTNORM) answer[0] = L'\0';
  Point3* pts = nullptr;
  int32_t n = 2;
  if (type == L"LINE") {
    pts = static_cast<Point3*>(std::malloc(2 * sizeof(Point3)));
    if (!pts) return;
    pts[0] = line[0];
    pts[1] = line[1];
  } else {
    n = 0;
    if (zv_pline_vertices(ent, &pts, &n) != 0 || n < 2) {
      std::free(pts);
      return;
    }
  }
  // The longest segment is the base; the first of equal ones wins.
  int k = 0;
  double longest = -1.0;
  for (int i = 0; i + 1 < n; ++i) {
    const double len = std::hypot(pts[i + 1].x - pts[i].x, pts[i + 1].y - pts[i].y);
    if (len > longest) longest = len, k = i;
  }
  if (k > 4 || n - 2 - k > 4) {
    std::free(pts);
    zv_get_message(prompt, 6, 17, ZV_T_NONE, nullptr);
    acedAlert(prompt);
    return;
  }
  BarDefinition& d = g_wap_bar;
  wcscpy(d.shapeCode, L"99_Diversen");
  d.Len_l0.value = longest;
  for (int m = 1; m <= 4; ++m) {
    wap_len_left(d, m).value = wap_ang_left(d, m).value = 0.0;
    wap_len_right(d, m).value = wap_ang_right(d, m).value = 0.0;
  }
  // Left: the direction towards the base minus the outward one, as the
  // drawing lays left segments.
  for (int i = k, m = 1; i >= 1; --i, ++m) {
    const double len = std::hypot(pts[i - 1].x - pts[i].x, pts[i - 1].y - pts[i].y);
    if (len <= 1.1) continue;
    wap_len_left(d, m).value = len;
    wap_ang_left(d, m).value = to_units(dir(pts[i], pts[i + 1]) - dir(pts[i], pts[i - 1]));
  }
  // Right: the counter-clockwise turn from the preceding segment, so every
  // bend is drawn again as it was picked.
  for (int i = k + 1, m = 1; i + 1 < n; ++i, ++m) {
    const double len = std::hypot(pts[i + 1].x - pts[i].x, pts[i + 1].y - pts[i].y);
    if (len <= 1.1) continue;
    wap_len_right(d, m).value = len;
    wap_ang_right(d, m).value = to_units(dir(pts[i], pts[i + 1]) - dir(pts[i - 1], pts[i]));
  }
  std::free(pts);
  if (answer[0] == L'J') acdbEntDel(en);
}

// Reads OppLangsWap of the mesh from its library file. False when the file
// or the value cannot be read.
bool read_mesh_area(const wchar_t* mesh, const wchar_t* file, double* area) {
  // The library name is the drawing's: a plain name in the user folder only.
  wchar_t path[ZV_PATH_LEN];
  if (zv_path_in_folder(path, wap_user_folder(), file) != 0) return false;
  if (_waccess(path, 0) != 0) return false;
  wchar_t handle[ZV_INI_HANDLE_LEN] = L"";
  const int rc = zv_init_ini(path, handle, WAP_NET_SCHEMA, WAP_SCHEMA_LINES, 0);
  if (rc != 0 && rc != -1) return false;
  wchar_t section[ZV_INI_SECTION_SLOT];
  swprintf_s(section, ZV_INI_SECTION_SLOT, L"Net: %s", mesh);
  double v = 0.0;
  const bool ok = zv_get_ini(handle, section, L"OppLangsWap", ZV_T_REAL, &v) == 0;
  if (rc == 0) zv_free_ini(handle);
  if (ok) *area = v;
  return ok;
}

// Takes the area of a placed mesh (request 501): the first QVWNETDEF insert
// of the picked entity's group.
void pick_area() {
  wchar_t prompt[256];
  zv_get_message(prompt, 6, 3, ZV_T_NONE, nullptr);
  EntityName ent;
  Point3 at;
  if (zv_entsel(prompt, &ent, &at, nullptr) != 0) return;
  BarDefinition& d = g_wap_bar;
  d.areaPerMetre = 0.0;
  EntityName set = ent;
  int32_t count = 0;
  if (zv_group_find(&set, &count, ZV_GROUP_MEMBERS | ZV_GROUP_CACHE_LOAD | ZV_GROUP_CACHE_DROP,
                    nullptr, nullptr) != 0)
    return;
  ads_name ss;
  zv_ename_to_ads(set, ss);
  std::wstring mesh, file;
  bool found = false;
  resbuf app{};
  app.restype = RTSTR;
  app.resval.rstring = const_cast<wchar_t*>(L"BEWEX");
  for (int32_t i = count - 1; i >= 0; --i) {
    ads_name en;
    if (acedSSName(ss, i, en) != RTNORM) continue;
    resbuf* data = acdbEntGetX(en, &app);
    std::wstring type, block, strings[4];
    int s = 0;
    bool inX = false;
    for (resbuf* r = data; r; r = r->rbnext) {
      if (r->restype == -3) inX = true;
      if (!inX && r->restype == 0) type = r->resval.rstring;
      if (!inX && r->restype == 2) block = r->resval.rstring;
      if (inX && r->restype == 1000 && s < 4) strings[s++] = r->resval.rstring;
    }
    acutRelRb(data);
    if (type == L"INSERT" && wcscasecmp(block.c_str(), L"QVWNETDEF") == 0 && s >= 4) {
      mesh = strings[1];
      file = strings[3];
      found = true;
    }
  }
  acedSSFree(ss);
  if (!found) return;
  double area = 0.0;
  if (read_mesh_area(mesh.c_str(), file.c_str(), &area)) {
    d.areaPerMetre = area;
  } else {
    const ArvFmtArg args[2] = {ArvFmtArg::ofWStr(mesh.c_str()), ArvFmtArg::ofWStr(file.c_str())};
    wchar_t raw[256];
    zv_get_message(raw, 6, 66, ZV_T_NONE, nullptr);
    acutPrintf(L"\n%s", arv_format_checked(raw, args, 2).c_str());
  }
}

}  // namespace

int wap_staaf_pick_source(int request) {
  if (request == WAP_STAAF_TAKE_OVER) take_over();
  else if (request == WAP_STAAF_PICK_AREA) pick_area();
  return 0;
}

int qvwstaafins() {
  CAcModuleResourceOverride resources;
  CStaafMaak dlg(CWnd::FromHandle(adsw_acadMainWnd()));
  CZvCommandScope scope;
  wap_unlock_layers();
  // The automatic checks run on open layers, so their corrections reach
  // marks on layers the user locked.
  if (wap_auto_check_enabled(4)) wap_check_reinforcement(WAP_CHECK_BARS | WAP_CHECK_SILENT);
  if (wap_auto_check_enabled(16)) wap_prune_mark_registry(WAP_CHECK_PRUNE_BARS | WAP_CHECK_SILENT);
  if (ask_zone()) {
    for (;;) {
      const INT_PTR r = dlg.DoModal();
      if (r == WAP_STAAF_TAKE_OVER || r == WAP_STAAF_PICK_AREA) {
        wap_staaf_pick_source(int(r));
        continue;
      }
      if (r == IDOK) wap_staaf_draw(nullptr);
      break;
    }
  }
  wap_relock_layers();
  acedRetVoid();
  return 0;
}
