// The module's bar set and cover pair, access to the side tables of a
// record, and the bending shapes: loading a "Vorm: " section of the
// settings file into the bar set and mirroring the loaded shape.
#include <cmath>
#include <cstdio>
#include <cwchar>

#include "bars/wap_bar.h"
#include "shell/wap_settings.h"
#include "zv_ini.h"

BarDefinition g_wap_bar = wap_bar_initial();
BarCover g_wap_cover = {0.0, 0.0, -1.0};
bool g_wap_bar_dialog_opened = false;

BarDefinition wap_bar_initial() {
  BarDefinition def{};
  def.diameter = 10;
  def.spacing = 100;
  def.length = 1000;
  return def;
}

void wap_bar_reset() {
  g_wap_bar = wap_bar_initial();
  g_wap_cover = {0.0, 0.0, -1.0};
  g_wap_bar_dialog_opened = false;
}

namespace {

// The k-th (1..4, clamped) of four named triples.
template <class D, class T>
T& pick(D& def, int k, T D::*a, T D::*b, T D::*c, T D::*d) {
  switch (k <= 1 ? 1 : (k >= 4 ? 4 : k)) {
    case 1: return def.*a;
    case 2: return def.*b;
    case 3: return def.*c;
    default: return def.*d;
  }
}

}  // namespace

ShapeTriple& wap_len_left(BarDefinition& d, int k) {
  return pick(d, k, &BarDefinition::Len_l1, &BarDefinition::Len_l2, &BarDefinition::Len_l3,
              &BarDefinition::Len_l4);
}
ShapeTriple& wap_len_right(BarDefinition& d, int k) {
  return pick(d, k, &BarDefinition::Len_r1, &BarDefinition::Len_r2, &BarDefinition::Len_r3,
              &BarDefinition::Len_r4);
}
ShapeTriple& wap_ang_left(BarDefinition& d, int k) {
  return pick(d, k, &BarDefinition::Ang_l1, &BarDefinition::Ang_l2, &BarDefinition::Ang_l3,
              &BarDefinition::Ang_l4);
}
ShapeTriple& wap_ang_right(BarDefinition& d, int k) {
  return pick(d, k, &BarDefinition::Ang_r1, &BarDefinition::Ang_r2, &BarDefinition::Ang_r3,
              &BarDefinition::Ang_r4);
}
const ShapeTriple& wap_len_left(const BarDefinition& d, int k) {
  return wap_len_left(const_cast<BarDefinition&>(d), k);
}
const ShapeTriple& wap_len_right(const BarDefinition& d, int k) {
  return wap_len_right(const_cast<BarDefinition&>(d), k);
}
const ShapeTriple& wap_ang_left(const BarDefinition& d, int k) {
  return wap_ang_left(const_cast<BarDefinition&>(d), k);
}
const ShapeTriple& wap_ang_right(const BarDefinition& d, int k) {
  return wap_ang_right(const_cast<BarDefinition&>(d), k);
}

namespace {

// Reads one triple of the shape section: whole, or only its range.
void load_triple(const wchar_t* section, const wchar_t* key, ShapeTriple& t, int rangesOnly) {
  const wchar_t* ini = wap_settings_ini();
  if (rangesOnly < 1) {
    Point3 p{0.0, 0.0, 0.0};
    t = {0.0, 0.0, 0.0};
    zv_get_ini(ini, section, key, ZV_T_POINT3, &p);
    t = {p.x, p.y, p.z};
  } else {
    double range[2] = {0.0, 0.0};
    t.minimum = 0.0;
    t.maximum = 0.0;
    zv_get_ini(ini, section, key, ZV_T_POINT2, range, 0);
    t.minimum = range[0];
    t.maximum = range[1];
  }
}

}  // namespace

void wap_vorm_load(const wchar_t* code, int rangesOnly) {
  wap_settings_ini_open();
  wchar_t section[WAP_SHAPE_CODE_LEN + 8];
  swprintf(section, sizeof section / sizeof *section, L"Vorm: %ls", code ? code : L"");
  BarDefinition& d = g_wap_bar;
  load_triple(section, L"Len_l0", d.Len_l0, rangesOnly);
  wchar_t key[16];
  for (int k = 1; k <= 4; ++k) {
    swprintf(key, 16, L"Len_l%d", k);
    load_triple(section, key, wap_len_left(d, k), rangesOnly);
    swprintf(key, 16, L"Len_r%d", k);
    load_triple(section, key, wap_len_right(d, k), rangesOnly);
    swprintf(key, 16, L"Ang_l%d", k);
    load_triple(section, key, wap_ang_left(d, k), rangesOnly);
    swprintf(key, 16, L"Ang_r%d", k);
    load_triple(section, key, wap_ang_right(d, k), rangesOnly);
  }
  d.addText[0] = L'\0';
  zv_get_ini(wap_settings_ini(), section, L"TekstToevoeg", ZV_T_STRING, d.addText);
}

namespace {

// An angle that is not a multiple of 180 (nor negative) takes part in
// mirroring.
bool mirrors(double a) { return a - std::trunc(a / 180.0) * 180.0 > 1e-6; }

// Maps every mirroring component of the triple and keeps min <= max.
template <class F>
void map_angle(ShapeTriple& t, F f) {
  double* parts[3] = {&t.minimum, &t.maximum, &t.value};
  for (double* a : parts) {
    if (!mirrors(*a)) continue;
    double m = f(*a);
    if (m < 0.0) m += 360.0;
    *a = m;
  }
  if (t.minimum > t.maximum) {
    double s = t.minimum;
    t.minimum = t.maximum;
    t.maximum = s;
  }
}

void swap_sides(BarDefinition& d) {
  for (int k = 1; k <= 4; ++k) {
    ShapeTriple s = wap_len_left(d, k);
    wap_len_left(d, k) = wap_len_right(d, k);
    wap_len_right(d, k) = s;
    s = wap_ang_left(d, k);
    wap_ang_left(d, k) = wap_ang_right(d, k);
    wap_ang_right(d, k) = s;
  }
}

template <class F>
void map_all_angles(BarDefinition& d, F f) {
  for (int k = 1; k <= 4; ++k) {
    map_angle(wap_ang_left(d, k), f);
    map_angle(wap_ang_right(d, k), f);
  }
}

}  // namespace

void wap_vorm_mirror_def(BarDefinition& d) {
  if (d.mirrorX && d.mirrorY) {
    swap_sides(d);
  } else if (d.mirrorX) {
    map_all_angles(d, [](double a) { return a - 180.0; });
    swap_sides(d);
  } else if (d.mirrorY) {
    map_all_angles(d, [](double a) { return 360.0 - a; });
  }
}

void wap_vorm_mirror(void* /*dialog*/) { wap_vorm_mirror_def(g_wap_bar); }
