// Shared pieces of the beam and column elevation drawings: layers and
// templates from the settings file, bar polylines with their two records,
// "QVW" groups, and the walk over a stirrup zone's runs of equal spacing.
#include "beams/wap_elevation.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "bars/wap_bar.h"
#include "shell/wap_settings.h"
#include "zv_catalog.h"
#include "zv_entrec.h"
#include "zv_group.h"
#include "zv_input.h"
#include "zv_ini.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_values.h"

namespace {

// Reads a text item of the settings file into out (size characters); an
// item missing there and in the schema leaves out as it is.
void settings_text(const wchar_t* section, const wchar_t* key, wchar_t* out, size_t size) {
  zv_get_ini(wap_settings_ini(), section, key, ZV_T_STRING, out, size);
  out[size - 1] = L'\0';
}

}  // namespace

void wap_elevation_layers(WapElevationLayers* out) {
  // "0" stands in only when neither the file nor its schema names a layer.
  wcscpy(out->bar, L"0");
  wcscpy(out->leader, L"0");
  wcscpy(out->stirrup, L"0");
  settings_text(L"Wapeningslagen", L"StaafLaag", out->bar, ZV_LAYER_LEN);
  settings_text(L"Wapeningslagen", L"AanhaallijnLaag", out->leader, ZV_LAYER_LEN);
  settings_text(L"Wapeningslagen", L"BeugelLaag", out->stirrup, ZV_LAYER_LEN);
}

WapDrawScope::WapDrawScope() {
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &ds);
  zv_osmode_save_off();
  zv_aunits_save_radians();
  wap_elevation_layers(&layers);
}

WapDrawScope::~WapDrawScope() {
  zv_aunits_restore();
  zv_osmode_restore();
}

EntityName wap_last_entity() {
  EntityName e;
  zv_entlast(&e);
  return e;
}

int wap_group_since(const EntityName& marker) {
  EntityName ss;
  if (zv_ss_since(marker, &ss) != 0) return 1;
  int rc = zv_group_create(ss, L"QVW", nullptr, nullptr);
  ads_name set;
  zv_ename_to_ads(ss, set);
  acedSSFree(set);
  return rc == 0 ? 0 : 1;
}

int wap_element_pline(const Point3* pts, int n, const wchar_t* layer, const ElementXData* rec,
                      int flags, EntityName* made) {
  resbuf* xd = rec ? wap_element_xdata_chain(*rec) : nullptr;
  if (rec && !xd) return 1;
  int rc = zv_entmake_pline(pts, n, layer, xd, flags, ZV_SPACE_CURRENT_UCS);
  acutRelRb(xd);
  if (rc != 0) return 1;
  EntityName e = wap_last_entity();
  // The bar record follows the element record on the same entity, so the
  // reinforcement check and the schedules see a bar.
  if (rec) wap_staaf_set_xdata(e);
  if (made) *made = e;
  return 0;
}

int32_t wap_element_fence(const Point3* pts, int n, EntityName* ss, int32_t* count) {
  resbuf* fence = nullptr;
  for (int i = n - 1; i >= 0; --i) {
    resbuf* node = acutBuildList(RT3DPOINT, pts[i].ads(), 0);
    node->rbnext = fence;
    fence = node;
  }
  resbuf* filter = acutBuildList(-4, L"<OR", RTDXF0, L"POLYLINE", RTDXF0, L"LWPOLYLINE", -4, L"OR>", -3, 1001,
                                 WAP_ELEMENT_APP, 0);
  const int32_t rc = zv_ssget(L"_F", fence, nullptr, filter, ss, count);
  acutRelRb(fence);
  acutRelRb(filter);
  return rc;
}

double wap_points_length(const Point3* pts, int n) {
  double sum = 0.0;
  for (int i = 1; i < n; ++i)
    sum += std::sqrt((pts[i].x - pts[i - 1].x) * (pts[i].x - pts[i - 1].x) +
                     (pts[i].y - pts[i - 1].y) * (pts[i].y - pts[i - 1].y) +
                     (pts[i].z - pts[i - 1].z) * (pts[i].z - pts[i - 1].z));
  return sum;
}

int wap_diameter_text(const wchar_t* key, double diameter, wchar_t* text, size_t size) {
  if (!text || size == 0) return 1;
  text[0] = L'\0';
  wchar_t templ[ZV_INI_VALUE_LEN] = L"";
  if (zv_get_ini(wap_settings_ini(), L"Algemeen", key, ZV_T_STRING, templ) != 0) return 1;
  wchar_t value[32];
  swprintf(value, 32, L"%.0lf", diameter);
  const wchar_t* names[1] = {L"DIAMETER"};
  const wchar_t* values[1] = {value};
  zv_fill_fields(templ, names, values, 1, nullptr);
  wcsncpy(text, templ, size - 1);
  text[size - 1] = L'\0';
  return 0;
}

int wap_stirrup_spacings(const wchar_t* list, double room, double mainSpacing, double** out,
                         int32_t* count, double* sum) {
  *out = nullptr;
  *count = 0;
  *sum = 0.0;
  if (list && list[0]) {
    double* values = nullptr;
    int32_t n = 0;
    if (zv_parse_real_list(list, &n, &values) == 0) {
      for (int32_t i = 0; i < n; ++i) *sum += values[i];
      *out = values;
      *count = n;
      return WAP_SPACINGS_LIST;
    }
  }
  // Without a usable list the zone is filled at the main spacing; a main
  // spacing that is not positive (a settings file can hold one) or that
  // would ask more stirrups than a list may hold gives no whole number.
  if (!(mainSpacing > 0.0)) return WAP_SPACINGS_NONE;
  double whole = std::trunc(room / mainSpacing);
  if (!(whole <= double(ZV_LIST_MAX_VALUES))) return WAP_SPACINGS_NONE;
  int32_t n = whole > 0.0 ? int32_t(whole) : 0;
  if (n > 0) {
    double* values = static_cast<double*>(std::malloc(sizeof(double) * size_t(n)));
    if (!values) return WAP_SPACINGS_NONE;
    for (int32_t i = 0; i < n; ++i) values[i] = mainSpacing;
    *out = values;
  }
  *count = n;
  *sum = n * mainSpacing;
  return WAP_SPACINGS_EVEN;
}

int32_t wap_stirrup_run_length(const double* s, int32_t n, int32_t j) {
  if (!s || j < 0 || j >= n) return 0;
  int32_t c = 1;
  while (j + c < n && std::fabs(s[j + c] - s[j]) <= 1e-6) ++c;
  return c;
}

void wap_stirrup_walk(const double* s, int32_t n, bool all, WapStirrupSink& sink) {
  double previous = 0.0;
  for (int32_t j = 0; j < n; ++j) {
    bool start = std::fabs(s[j] - previous) > 1e-6;
    if (start) previous = s[j];
    if (start || all) sink.Stirrup(start);
    if (start) {
      int32_t c = wap_stirrup_run_length(s, n, j);
      sink.Run(s[j], c, j + c >= n);
    }
    sink.Advance(s[j]);
  }
  sink.Close();
}

bool wap_projdata_open(wchar_t (&path)[ZV_INI_PATH_LEN], wchar_t (&handle)[ZV_INI_HANDLE_LEN]) {
  wchar_t prefix[ZV_INI_PATH_LEN] = L"";
  zv_get_var(L"DWGPREFIX", ZV_T_STRING, prefix);
  swprintf(path, ZV_INI_PATH_LEN, L"%lsPROJDATA.INI", prefix);
  handle[0] = L'\0';
  return zv_init_ini(path, handle, 0, 1, 0) == 0;
}

bool wap_pick_outline(int section, int prompt, int notPolyline, Point3* lo, Point3* hi) {
  wchar_t text[ZV_INI_VALUE_LEN];
  zv_get_message(text, section, prompt, ZV_T_NONE, nullptr);
  while (true) {
    EntityName ent{};
    if (zv_entsel(text, &ent, nullptr, nullptr) != 0) return false;
    EntityRecord outline(ent, nullptr);
    Point3* pts = nullptr;
    int32_t n = 0;
    if (outline.GetVertices(&pts, &n, ZvCoords::Ucs, ZvVertexThird::Height) == 0 && pts && n > 0) {
      Point3 a = pts[0], b = pts[0];
      for (int32_t i = 1; i < n; ++i) {
        a.x = std::fmin(a.x, pts[i].x), a.y = std::fmin(a.y, pts[i].y), a.z = std::fmin(a.z, pts[i].z);
        b.x = std::fmax(b.x, pts[i].x), b.y = std::fmax(b.y, pts[i].y), b.z = std::fmax(b.z, pts[i].z);
      }
      std::free(pts);
      *lo = a;
      *hi = b;
      return true;
    }
    std::free(pts);
    // Not a polyline: the old corners would be used without the user
    // knowing, so say so and ask again.
    zv_print_message(section, notPolyline, ZV_T_NONE, nullptr);
  }
}
