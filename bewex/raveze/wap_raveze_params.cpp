// Loading the [RAVEZE Parameters] block and building the section
// catalogue from its diameter lists and spacing grid (wap_raveze_params.h).
#include "raveze/wap_raveze_params.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "arx/acedads.h"
#include "shell/wap_settings.h"
#include "zv_catalog.h"
#include "zv_geom.h"
#include "zv_ini.h"
#include "platform/wfmt.h"
#include "zv_string.h"

RavezeParameters g_wap_raveze;

namespace {

const wchar_t kSection[] = L"RAVEZE Parameters";
constexpr double kQuarterPi = 3.14159265358979323846 / 4.0;

// A diameter list (ten entries at most; the rest stay 0).
void read_diameters(const wchar_t* ini, const wchar_t* key, double* out) {
  wchar_t text[ZV_INI_VALUE_LEN] = L"";
  if (zv_get_ini(ini, kSection, key, ZV_T_STRING, text) != 0 || !text[0]) return;
  int32_t count = 0;
  double* values = nullptr;
  if (zv_parse_real_list(text, &count, &values) != 0) return;
  for (int32_t i = 0; i < count && i < RAVEZE_DIAMETERS; ++i) out[i] = values[i];
  std::free(values);
}

void read_real(const wchar_t* ini, const wchar_t* key, double* out) {
  zv_get_ini(ini, kSection, key, ZV_T_REAL, out);
}

void read_short(const wchar_t* ini, const wchar_t* key, int32_t* out) {
  zv_get_ini(ini, kSection, key, ZV_T_SHORT, out);
}

// Names a key whose value makes the spacing grid unusable.
void report_bad_key(const wchar_t* key) { zv_print_message(11, 99, ZV_T_STRING, key); }

int count_positive(const double* list) {
  int n = 0;
  for (int i = 0; i < RAVEZE_DIAMETERS; ++i)
    if (list[i] > 0) ++n;
  return n;
}

// Builds g_wap_raveze.catalogue from the loaded values.
void build_catalogue(RavezeParameters& p) {
  if (p.spacingStep <= 0) {
    report_bad_key(L"Raster_hoh");
    return;
  }
  if (p.minSpacing <= 0) {
    report_bad_key(L"Min_hoh");
    return;
  }
  int pairs = 0;
  for (const auto& pair : p.pairs)
    if (pair[0] > 0) ++pairs;
  double stepsReal = std::floor((p.maxSpacing - p.minSpacing) / p.spacingStep + 1.5);
  if (!(stepsReal >= 1)) return;  // Max_hoh below Min_hoh: no spacing to lay
  size_t steps = size_t(stepsReal);
  size_t kinds = size_t(count_positive(p.diameterRoll) + count_positive(p.diameterLoose) + pairs);
  size_t capacity = kinds * steps;
  if (capacity == 0) return;
  p.catalogue = static_cast<SectionCatalogue*>(std::calloc(capacity, sizeof(SectionCatalogue)));
  if (!p.catalogue) return;
  size_t n = 0;
  // Spacings are taken as Min_hoh + k x Raster_hoh rather than summed, so a
  // long grid does not drift past its last step.
  auto lay = [&](const double* list) {
    for (size_t k = 0; k < steps; ++k) {
      double s = p.minSpacing + double(k) * p.spacingStep;
      if (s > p.maxSpacing) break;
      for (int i = 0; i < RAVEZE_DIAMETERS && n < capacity; ++i) {
        double d = list[i];
        if (d <= 0) continue;
        p.catalogue[n++] = {1000.0 / s * kQuarterPi * d * d, s, d, 0.0};
      }
    }
  };
  lay(p.diameterRoll);
  lay(p.diameterLoose);
  for (size_t k = 0; k < steps; ++k) {
    double s = p.minSpacing + double(k) * p.spacingStep;
    if (s > p.maxSpacing) break;
    for (const auto& pair : p.pairs) {
      if (pair[0] <= 0 || n >= capacity) continue;
      double a = 500.0 / s * kQuarterPi * pair[0] * pair[0] + 500.0 / s * kQuarterPi * pair[1] * pair[1];
      p.catalogue[n++] = {a, s, pair[0], pair[1]};
    }
  }
  for (size_t i = 0; i < n; ++i) p.catalogue[i].area = zv_round(p.catalogue[i].area, 1);
  std::stable_sort(p.catalogue, p.catalogue + n,
                   [](const SectionCatalogue& a, const SectionCatalogue& b) { return a.area < b.area; });
  p.catalogueCount = int32_t(n);
}

}  // namespace

double wap_raveze_unit() {
  double e = 1.0;
  zv_get_ini(wap_settings_ini(), L"Algemeen", L"Eenheid", ZV_T_REAL, &e);
  return e > 0 ? e : 1.0;
}

void wap_raveze_params_load() {
  RavezeParameters& p = g_wap_raveze;
  if (p.loaded == 1) return;
  std::free(p.catalogue);
  std::memset(&p, 0, sizeof p);
  const wchar_t* ini = wap_settings_ini();
  read_diameters(ini, L"DiameterRol", p.diameterRoll);
  read_diameters(ini, L"DiameterStf", p.diameterLoose);
  read_real(ini, L"Min_hoh", &p.minSpacing);
  read_real(ini, L"Max_hoh", &p.maxSpacing);
  read_real(ini, L"Raster_hoh", &p.spacingStep);
  for (int i = 0; i < RAVEZE_PAIRS; ++i) {
    wchar_t key[16];
    swprintf_s(key, 16, L"Dia_com%2.2d", i + 1);
    double pt[2] = {0, 0};
    if (zv_get_ini(ini, kSection, key, ZV_T_POINT2, pt, 0) == 0) {
      p.pairs[i][0] = pt[0];
      p.pairs[i][1] = pt[1];
    }
  }
  read_real(ini, L"Min_lengte", &p.minLength);
  read_real(ini, L"Max_lengte", &p.maxLength);
  read_real(ini, L"Min_overstek", &p.minOverhang);
  read_real(ini, L"Max_overstek", &p.maxOverhang);
  zv_get_ini(ini, kSection, L"Band_afm", ZV_T_POINT3, p.bandSize, 0);
  zv_get_ini(ini, kSection, L"Ring_afm", ZV_T_POINT3, p.ringSize, 0);
  read_real(ini, L"Band_offset", &p.bandOffset);
  read_real(ini, L"Band_hoh", &p.bandSpacing);
  read_real(ini, L"ScheefReductie", &p.skewReduction);
  read_real(ini, L"Max_afstand", &p.maxGap);
  read_short(ini, L"Posnummer", &p.positionOrder);
  read_short(ini, L"Tolerantie", &p.tolerance);
  read_short(ini, L"Debug", &p.debug);
  read_short(ini, L"Expert", &p.expert);
  read_short(ini, L"BestandVersie", &p.fileVersion);
  p.loaded = 1;
  build_catalogue(p);
  if (p.debug != 0) {
    for (int32_t i = 0; i < p.catalogueCount; ++i) {
      const SectionCatalogue& r = p.catalogue[i];
      acutPrintf(L"%3d Sectie %5.0lf [mm2/m1] afstand %5.1lf [mm] (diameter %2.0lf+%2.0lf)\n", i + 1,
                 r.area, r.spacing, r.diameter1, r.diameter2);
    }
  }
}

void wap_raveze_params_free() {
  std::free(g_wap_raveze.catalogue);
  g_wap_raveze.catalogue = nullptr;
  g_wap_raveze.catalogueCount = 0;
  g_wap_raveze.loaded = 0;
}
