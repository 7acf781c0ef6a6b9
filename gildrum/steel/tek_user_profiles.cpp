// User profiles: outlines the user traces with polylines, kept in
// ZVALGPG.PRF beside a data record of the same name in ZVALGPG.DAT, and the
// command qvaprfadd with its dialog qva_prof_add_vorm that lists, previews,
// adds, deletes and draws them. See tek_user_profiles.h.
//
// Both files are installation data that users change: every change builds
// the whole new file and replaces the old one in one step, so a failure
// leaves the files as they were. An outline is only written once it has
// been taken in full, and a data record only once its outline is stored.
#include "steel/tek_user_profiles.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "core/tek_app.h"
#include "core/tek_drawing_data.h"
#include "core/tek_layers.h"
#include "steel/tek_profile_draw.h"
#include "steel/tl_dat_edit.h"
#include "steel/tl_outline.h"
#include "steel/tl_prf.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_entity.h"
#include "zv_entmake.h"
#include "zv_input.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_pline.h"
#include "zv_select.h"
#include "zv_types.h"

namespace {

const wchar_t kDialog[] = L"qva_prof_add_vorm";
const wchar_t kNameChars[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789~!#$%()_-+";
constexpr double kSeparator = 1e38;

enum { kStatusClose = 1, kStatusAdd = 101, kStatusDelete = 102, kStatusDraw = 103 };

// What stays for the module's run.
struct State {
  wchar_t current[21] = L"";
  double weight = 0, surface = 0;
  UserProfileEntry entry = {};
  int x = -1, y = -1;
  std::vector<std::wstring> names;  // one call of the command
};
State* g_state = nullptr;
State& state() {
  if (!g_state) g_state = new State;
  return *g_state;
}

// The path of file in the application folder; false when there is none.
bool app_path(const wchar_t* file, std::wstring* path) {
  const wchar_t* folder = tek_app_folder();
  if (!folder || !*folder) return false;
  *path = std::wstring(folder) + file;
  return true;
}

// Windows-1252 bytes as text.
std::wstring wide(const std::string& s) {
  std::wstring w(s.size(), L'\0');
  int n = MultiByteToWideChar(CP_ACP, 0, s.data(), int(s.size()), w.data(), int(w.size()));
  w.resize(n > 0 ? size_t(n) : 0);
  return w;
}
std::string narrow(const wchar_t* s) {
  std::string r;
  for (; *s; ++s) r.push_back(*s < 256 ? char(*s) : '?');
  return r;
}

// The whole file into bytes. 0 read; 1 the file is not there (no user
// profiles yet); -1 it cannot be read.
int read_file(const std::wstring& path, std::string* bytes) {
  bytes->clear();
  FILE* f = _wfopen(path.c_str(), L"rb");
  if (!f) return _waccess(path.c_str(), 0) == 0 ? -1 : 1;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes->append(buf, n);
  const bool bad = ferror(f) != 0;
  fclose(f);
  return bad ? -1 : 0;
}

void message(int n1, int t1, const void* v1, int n2 = 0, int t2 = ZV_T_NONE,
             const void* v2 = nullptr) {
  zv_ads_message(ZV_MB_OK, TEK_STEEL_MSG, 1, ZV_T_NONE, nullptr, n1, t1, v1, n2, t2, v2, 0);
}

// A file that cannot be read or replaced is named to the user.
void file_fault(const std::wstring& path) { message(45, ZV_T_STRING, path.c_str()); }

// text without the entries of name, into out. A file whose entries do not
// match their counts (edited by hand) is named to the user with the entry
// and never rewritten: false.
bool without(const std::wstring& path, const std::string& text, const wchar_t* name, std::string* out) {
  const TlPrfFile f = tl_prf_parse(text);
  if (!f.exact) {
    message(61, ZV_T_STRING, path.c_str(), 62, ZV_T_STRING, wide(f.faultName).c_str());
    return false;
  }
  out->clear();
  for (const TlPrfEntry& e : f.entries)
    if (!tl_prf_same_name(e.name, name)) *out += e.text;
  return true;
}

// "%8.2lf" of v, and whether it fits the 8 characters the reader takes.
bool fits(double v, char* out, size_t size) {
  int n = snprintf(out, size, "%8.2lf", v);
  return n > 0 && n <= 8;
}

// The extent of the points with x below 1e36; false when there are none.
struct Extent {
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  explicit Extent(const std::vector<Point3>& pts) {
    for (const Point3& p : pts) {
      if (p.x >= 1e36) continue;
      x0 = std::fmin(x0, p.x), x1 = std::fmax(x1, p.x);
      y0 = std::fmin(y0, p.y), y1 = std::fmax(y1, p.y);
    }
  }
  bool empty() const { return x1 < x0; }
};

}  // namespace

int tek_user_profile_names(std::vector<std::wstring>* names) {
  names->clear();
  std::wstring path;
  if (!app_path(L"ZVALGPG.PRF", &path)) return 1;
  std::string text;
  int r = read_file(path, &text);
  if (r < 0) return -2;
  for (const TlPrfEntry& e : tl_prf_parse(text).entries) names->push_back(wide(e.name.substr(0, 15)));
  return 0;
}

int tek_user_profile_take_outline(std::vector<Point3>* points) {
  points->clear();
  std::vector<EntityName> chosen;
  wchar_t prompt[ZV_MB_MSG_LEN];
  zv_get_message(prompt, TEK_STEEL_MSG, 44, ZV_T_NONE, nullptr);
  int end = 0;
  for (;;) {
    acutPrintf(L"%ls\n", prompt);
    EntityName e;
    int32_t r = zv_entsel(L"", &e, nullptr, nullptr);
    if (r == 1) break;
    if (r != 0) {
      end = 2;
      break;
    }
    wchar_t type[32];
    zv_entity_type(e, type);
    if (wcscmp(type, L"POLYLINE") == 0 || wcscmp(type, L"LWPOLYLINE") == 0) chosen.push_back(e);
  }
  if (chosen.empty()) return end == 2 ? 2 : 1;
  if (end == 2) return 1;
  for (const EntityName& e : chosen) {
    Point3* v = nullptr;
    int32_t n = ZV_VERTEX_BULGE;
    if (zv_pline_vertices(e, &v, &n) != 0 || !v || n < 1) {
      free(v);
      continue;
    }
    if (!points->empty()) points->push_back(Point3{kSeparator, kSeparator, 0});
    for (int32_t i = 0; i < n; ++i) points->push_back(v[i]);
    const Point3& a = v[0];
    const Point3& b = v[n - 1];
    if (std::fabs(a.x - b.x) > 0.05 || std::fabs(a.y - b.y) > 0.05 || std::fabs(a.z - b.z) > 0.05)
      points->push_back(a);
    free(v);
  }
  return points->empty() ? 1 : 0;
}

int tek_user_profile_append(const wchar_t* name, double* width, double* height) {
  std::wstring path;
  if (!app_path(L"ZVALGPG.PRF", &path)) return 1;
  std::vector<Point3> pts;
  int r = tek_user_profile_take_outline(&pts);
  if (r != 0) return r;

  const Extent ext(pts);
  const double cx = (ext.x0 + ext.x1) / 2, cy = (ext.y0 + ext.y1) / 2;
  *width = ext.x1 - ext.x0;
  *height = ext.y1 - ext.y0;

  // The entry: points about the centre, in drawing units as they are.
  std::string entry = narrow(name) + "\n" + std::to_string(pts.size()) + "\n";
  for (const Point3& p : pts) {
    if (p.x >= 1e36) {
      entry += "    1e38     1e38\n";
      continue;
    }
    char xs[64], ys[64];
    // The reader takes 9 characters for x and the next 9 for y: a wider
    // number would turn into another point when read back.
    if (!fits(p.x - cx, xs, sizeof xs) || !fits(p.y - cy, ys, sizeof ys)) {
      message(56, ZV_T_NONE, nullptr, 57, ZV_T_NONE, nullptr);
      return 3;
    }
    entry += std::string(xs) + " " + ys + "\n";
  }

  std::string old;
  if (read_file(path, &old) < 0) {
    file_fault(path);
    return 4;
  }
  std::string text;
  if (!without(path, old, name, &text)) return 4;
  text += entry;
  if (zv_file_replace(path.c_str(), text.data(), text.size()) != 0) {
    file_fault(path);
    return 4;
  }
  return 0;
}

int tek_user_profile_delete(const wchar_t* name) {
  std::wstring path;
  if (!app_path(L"ZVALGPG.PRF", &path)) return 1;
  std::string old;
  if (read_file(path, &old) != 0) return -1;
  std::string text;
  if (!without(path, old, name, &text)) return -2;
  if (zv_file_replace(path.c_str(), text.data(), text.size()) != 0) {
    file_fault(path);
    return -2;
  }
  return 0;
}

// The outline of name in arc mode mode; its points as (x, y, bulge).
static std::vector<Point3> outline_of(const wchar_t* name, int mode) {
  wchar_t n[TL_ENTRY_NAME + 1];
  wcsncpy(n, name, TL_ENTRY_NAME);
  n[TL_ENTRY_NAME] = L'\0';
  ProfileOutline o = {};
  ProfileProperties props{};
  tl_profile_outline(n, nullptr, &o, mode, &props);
  std::vector<Point3> out;
  for (int32_t i = 0; i < o.count; ++i)
    out.push_back(Point3{o.points[i].x, o.points[i].y, o.points[i].bulge});
  tl_outline_free(&o);
  return out;
}

int tek_user_profile_draw(const wchar_t* name, const Point3& at) {
  wchar_t layer[64], cross[64];
  tek_layer_for_command(layer, L"ProfAddOmtrek");
  tek_layer_for_command(cross, L"ProfAddInvoegpunt");
  std::vector<Point3> pts = outline_of(name, TL_ARC_BULGE), run;
  auto flush = [&] {
    if (!run.empty()) zv_entmake_pline(run.data(), int32_t(run.size()), layer, nullptr, 0, 1);
    run.clear();
  };
  for (const Point3& p : pts) {
    if (std::fabs(p.x) > 1e35 || std::fabs(p.y) > 1e35 || std::fabs(p.z) > 1e35) {
      flush();
      continue;
    }
    run.push_back(Point3{at.x + p.x, at.y + p.y, p.z});
  }
  flush();
  const QVADefStruct* rec = tek_drawing_data();
  const double d = 2 * (rec ? rec->dimScale : 1) * std::sqrt(0.5);
  zv_entmake_line_2p(Point3{at.x + d, at.y + d, at.z}, Point3{at.x - d, at.y - d, at.z}, cross,
                     nullptr, 1);
  zv_entmake_line_2p(Point3{at.x - d, at.y + d, at.z}, Point3{at.x + d, at.y - d, at.z}, cross,
                     nullptr, 1);
  return 0;
}

namespace {

void preview(ads_hdlg dlg) {
  State& s = state();
  std::vector<Point3> pts = outline_of(s.current, TL_ARC_BULGE);
  const Extent ext(pts);
  double dx = ext.empty() ? 1.0 : ext.x1 - ext.x0, dy = ext.empty() ? 1.0 : ext.y1 - ext.y0;
  if (dx <= 0) dx = 1.0;
  if (dy <= 0) dy = 1.0;
  wchar_t text[64];
  swprintf(text, 64, L"%.1lf", dy);
  ads_set_tile(dlg, L"prf_hoogte", text);
  swprintf(text, 64, L"%.1lf", dx);
  ads_set_tile(dlg, L"prf_breedte", text);
  short w = 0, h = 0;
  ads_dimensions_tile(dlg, L"prof_image", &w, &h);
  const double sc = 0.9 * std::fmin(w / dx, h / dy);
  const int hw = w / 2, hh = h / 2;
  ads_start_image(dlg, L"prof_image");
  ads_fill_image(0, 0, w, h, -15);
  for (size_t i = 1; i < pts.size(); ++i) {
    const Point3& a = pts[i - 1];
    const Point3& b = pts[i];
    if (a.x >= 1e36 || b.x >= 1e36) continue;
    ads_vector_image(short(std::lround(hw + sc * a.x)), short(std::lround(hh - sc * a.y)),
                     short(std::lround(hw + sc * b.x)), short(std::lround(hh - sc * b.y)), -18);
  }
  ads_end_image();
}

// The selected row's name becomes current; false when the list is empty.
bool take_selected(ads_hdlg dlg) {
  State& s = state();
  if (s.names.empty()) return false;
  wchar_t v[32] = L"";
  ads_get_tile(dlg, L"prof_list", v, 32);
  long row = std::wcstol(v, nullptr, 10);
  if (row < 0 || size_t(row) >= s.names.size()) row = 0;
  wcsncpy(s.current, s.names[size_t(row)].c_str(), 20);
  s.current[20] = L'\0';
  return true;
}

void close_with(ads_hdlg dlg, int status) {
  State& s = state();
  ads_done_positioned_dialog(dlg, status, &s.x, &s.y);
}

void on_accept(ads_callback_packet* cb) { close_with(cb->dialog, kStatusClose); }
void on_help(ads_callback_packet*) { tek_dialog_help(); }
void on_list(ads_callback_packet* cb) {
  if (take_selected(cb->dialog)) preview(cb->dialog);
}
void on_delete(ads_callback_packet* cb) {
  if (!take_selected(cb->dialog)) return;
  if (zv_ads_message(ZV_MB_OKCANCEL, TEK_STEEL_MSG, 51, ZV_T_NONE, nullptr, 52, ZV_T_STRING,
                     state().current, 53, ZV_T_NONE, nullptr, 0) == RTNORM)
    close_with(cb->dialog, kStatusDelete);
}
void on_draw(ads_callback_packet* cb) {
  if (take_selected(cb->dialog)) close_with(cb->dialog, kStatusDraw);
}

void refuse(ads_hdlg dlg, int n1, int t1, const void* v1, int n2) {
  message(n1, t1, v1, n2);
  ads_mode_tile(dlg, L"prof_naam", MODE_SETFOCUS);
}

}  // namespace

int tek_user_profile_check(ads_hdlg dlg) {
  State& s = state();
  wchar_t name[64] = L"";
  ads_get_tile(dlg, L"prof_naam", name, 64);
  for (wchar_t* c = name; *c; ++c) *c = wchar_t(std::towupper(*c));
  for (const wchar_t* c = name; *c; ++c) {
    if (!wcschr(kNameChars, *c)) {
      wchar_t one[2] = {*c, L'\0'};
      refuse(dlg, 54, ZV_T_STRING, one, 55);
      return 1;
    }
  }
  wchar_t v[64] = L"";
  ads_get_tile(dlg, L"prof_gew", v, 64);
  s.weight = std::wcstod(v, nullptr);
  ads_get_tile(dlg, L"prof_opp", v, 64);
  s.surface = std::wcstod(v, nullptr);
  if (name[0] != L'\0' && name[0] != L'$') {
    refuse(dlg, 46, ZV_T_NONE, nullptr, 47);
    return 1;
  }
  const size_t len = wcslen(name);
  if (len == 0) {
    refuse(dlg, 50, ZV_T_NONE, nullptr, 0);
    return 1;
  }
  // The data file's reader takes a final X, Y or Z for the axis and reads
  // 15 characters of name: such names would never be found again.
  if (len > 15) {
    refuse(dlg, 58, ZV_T_NONE, nullptr, 0);
    return 1;
  }
  if (wcschr(L"XYZ", name[len - 1])) {
    refuse(dlg, 59, ZV_T_NONE, nullptr, 0);
    return 1;
  }
  if (!outline_of(name, TL_ARC_POLYGON).empty() &&
      zv_ads_message(ZV_MB_OKCANCEL, TEK_STEEL_MSG, 1, ZV_T_NONE, nullptr, 48, ZV_T_NONE, nullptr,
                     49, ZV_T_NONE, nullptr, 0) != RTNORM)
    return 1;
  // The old outline stays until the new one is taken (see appending).
  wcscpy(s.current, name);
  close_with(dlg, kStatusAdd);
  return 0;
}

namespace {

void on_add(ads_callback_packet* cb) { tek_user_profile_check(cb->dialog); }

// Opens and runs the dialog: its status, or -1 when it cannot be opened.
int run_dialog() {
  State& s = state();
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, s.x, s.y, &dlg) != RTNORM || !dlg) {
    zv_ads_message(ZV_MB_OK, 2, 1, ZV_T_NONE, nullptr, 2, ZV_T_STRING, kDialog, 0, ZV_T_NONE,
                   nullptr, 0);
    return -1;
  }
  TekDclScope dclScope(dlg);
  zv_dcl_label(dlg, 3, 80, tek_host_release_name);
  if (tek_user_profile_names(&s.names) != 0 || s.names.empty()) {
    s.names.clear();
    ads_mode_tile(dlg, L"prof_list", MODE_DISABLE);
    ads_mode_tile(dlg, L"prof_image", MODE_DISABLE);
  } else {
    size_t row = 0;
    ads_start_list(dlg, L"prof_list", LIST_NEW, 0);
    for (size_t i = 0; i < s.names.size(); ++i) {
      ads_add_list(s.names[i].c_str());
      if (_wcsicmp(s.names[i].c_str(), s.current) == 0) row = i;
    }
    ads_end_list();
    ads_set_tile(dlg, L"prof_list", std::to_wstring(row).c_str());
    wcsncpy(s.current, s.names[row].c_str(), 20);
    s.current[20] = L'\0';
    preview(dlg);
  }
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"help", on_help);
  ads_action_tile(dlg, L"prof_list", on_list);
  ads_action_tile(dlg, L"shape_add", on_add);
  ads_action_tile(dlg, L"shape_delete", on_delete);
  ads_action_tile(dlg, L"shape_draw", on_draw);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  dclScope.end();
  return status;
}

// Adds the current name: outline first, then its data record; a refused
// record takes the new outline out again.
int add_current() {
  State& s = state();
  double w = 0, h = 0;
  std::wstring path;
  std::string before;
  const bool had = app_path(L"ZVALGPG.PRF", &path) && read_file(path, &before) >= 0;
  if (tek_user_profile_append(s.current, &w, &h) != 0) return 1;
  UserProfileEntry& e = s.entry;
  e = UserProfileEntry{};
  wcsncpy(e.name, s.current, TL_ENTRY_NAME);
  // The file holds centimetres; the outline's numbers are read as millimetres.
  e.values[TL_H] = float(h / 10);
  e.values[TL_B] = float(w / 10);
  e.values[TL_WEIGHT] = float(s.weight);
  e.values[TL_PERIMETER] = float(s.surface);
  e.shapeId = 1;
  const wchar_t* folder = tek_app_folder();
  tl_dat_delete_profile(folder, s.current);
  if (tl_dat_add_profile(folder, &e) == 0) return 0;
  if (had) zv_file_replace(path.c_str(), before.data(), before.size());
  return 1;
}

}  // namespace

int tek_cmd_qvaprfadd() {
  TekCommandScope scope;
  State& s = state();
  for (;;) {
    int status = run_dialog();
    if (status < 0 || status == kStatusClose) break;
    if (status == kStatusAdd) {
      if (add_current() == 0) break;
    } else if (status == kStatusDelete) {
      if (tek_user_profile_delete(s.current) == 0 &&
          tl_dat_delete_profile(tek_app_folder(), s.current) == 0)
        break;
    } else if (status == kStatusDraw) {
      wchar_t prompt[ZV_MB_MSG_LEN];
      zv_get_message(prompt, TEK_STEEL_MSG, 60, ZV_T_NONE, nullptr);
      Point3 at;
      if (zv_getpoint(nullptr, prompt, &at, 0, nullptr, nullptr) == RTNORM)
        tek_user_profile_draw(s.current, at);
    }
  }
  s.names.clear();
  acedRetVoid();
  return 0;
}

void tek_user_profiles_forget() {
  delete g_state;
  g_state = nullptr;
}
