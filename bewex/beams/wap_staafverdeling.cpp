// The bar-distribution table (built-in rows and [Staafverdeling]), layer
// keys and captions, and the positions of a layer's dots by a row or by the
// even spread.
#include "beams/wap_staafverdeling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "arx/acedads.h"
#include "shell/wap_settings.h"
#include "zv_debug.h"
#include "zv_ini.h"
#include "zv_string.h"

namespace {

// Key and digit string of the built-in rows. The row 4-1-3 takes the
// positions of 4-3-1 with groups 2 and 3 exchanged.
const wchar_t* const kBuiltin[WAP_PATTERN_BUILTIN][2] = {
    {L"2-0", L"1000000000001"},
    {L"2-1", L"1000002000001"},
    {L"2-2", L"1000200020001"},
    {L"2-3", L"1002002002001"},
    {L"2-4", L"1002020202001"},
    {L"2-5", L"1020202020201"},
    {L"2-2-1", L"1002003002001"},
    {L"2-1-2", L"1003002003001"},
    {L"2-2-2", L"1002030302001"},
    {L"2-3-1", L"1002020302001"},
    {L"2-1-3", L"1003030203001"},
    {L"2-3-2", L"1020302030201"},
    {L"2-2-3", L"1030203020301"},
    {L"2-3-3", L"1020302330201"},
    {L"3-0", L"1000000000001000000000001"},
    {L"3-1", L"1000000010000000200000001"},
    {L"3-2", L"1000002000001000002000001"},
    {L"3-3", L"1000020001000002000200001"},
    {L"3-4", L"1000200020001000200020001"},
    {L"3-5", L"1002002002001000200020001"},
    {L"3-1-1", L"1000002000001000003000001"},
    {L"3-2-1", L"1000002000001000300020001"},
    {L"3-1-2", L"1000003000001000200030001"},
    {L"3-2-2", L"1000200030001000300020001"},
    {L"3-3-1", L"1000200020001000300020001"},
    {L"3-1-3", L"1000300030001000200030001"},
    {L"3-3-2", L"1002002003001000300020001"},
    {L"3-2-3", L"1002003003001000300020001"},
    {L"3-3-3", L"1002002003001003003002001"},
    {L"3-4-1", L"1002002003001000200020001"},
    {L"3-1-4", L"1002003003001000300030001"},
    {L"3-4-2", L"1002002003001003002002001"},
    {L"3-2-4", L"1002003003001003003002001"},
    {L"3-4-3", L"1002002003001003030200201"},
    {L"3-3-4", L"1002003003001003030200201"},
    {L"3-4-4", L"1020203003001003003020201"},
    {L"4-0", L"1000000000001000000000001000000000001"},
    {L"4-1", L"1000000000001000002000001000000000001"},
    {L"4-2", L"1000002000001000000000001000002000001"},
    {L"4-3", L"1000002000001000002000001000002000001"},
    {L"4-4", L"1000200020001000000000001000200020001"},
    {L"4-5", L"1000200020001000002000001000200020001"},
    {L"4-1-1", L"1000002000001000000000001000003000001"},
    {L"4-2-1", L"1000002000001000003000001000002000001"},
    {L"4-1-2", L"1000003000001000002000001000003000001"},
    {L"4-2-2", L"1000200030001000000000001000300020001"},
    {L"4-3-1", L"1000002000001000200030001000002000001"},
    {L"4-1-3", L"1000003000001000300020001000003000001"},
    {L"4-3-2", L"1000200030001000002000001000300020001"},
    {L"4-2-3", L"1000200030001000003000001000300020001"},
    {L"4-3-3", L"1000200030001000200030001000300020001"},
    {L"4-4-1", L"1000200020001000003000001000200020001"},
    {L"4-1-4", L"1000300030001000002000001000300030001"},
    {L"4-4-2", L"1000200020001000300030001000200020001"},
    {L"4-2-4", L"1000200030001000300030001000300020001"},
    {L"4-4-3", L"1000200020001003003003001000200020001"},
    {L"4-3-4", L"1002003003001000002000001003003002001"},
    {L"4-4-4", L"1002002003001000300030001003002002001"},
    {L"5-0", L"1000000000001000000000001000000000001000000000001"},
};

// Copies text into a row's field; false (nothing copied) when it does not fit.
bool fits(wchar_t (&field)[WAP_PATTERN_LEN], const wchar_t* text) {
  if (wcslen(text) >= WAP_PATTERN_LEN) return false;
  wcscpy(field, text);
  return true;
}

Point3 along(const Point3& p, double dx) { return Point3{p.x + dx, p.y, p.z}; }

}  // namespace

int wap_pattern_table_build(WapPatternTable* table) {
  table->rows = static_cast<BarDistributionPattern*>(std::calloc(WAP_PATTERN_BUILTIN, sizeof(BarDistributionPattern)));
  table->count = 0;
  if (!table->rows) return 1;
  for (const auto& row : kBuiltin) {
    fits(table->rows[table->count].key, row[0]);
    fits(table->rows[table->count].digits, row[1]);
    ++table->count;
  }
  // The items whole, so that one too long for a row is seen as such.
  wchar_t** names = nullptr;
  wchar_t** values = nullptr;
  int n = 0;
  if (zv_get_ini_rubriek(wap_settings_ini(), L"Staafverdeling", &names, &values, &n, 0) != 0) return 0;
  for (int i = 0; i < n; ++i) {
    const wchar_t* name = names[i];
    const wchar_t* value = values[i];
    if (name[0] == L';') continue;
    // A hand-written row longer than a field cannot be kept whole; half a
    // pattern would place bars where nobody asked for them.
    if (wcslen(name) >= WAP_PATTERN_LEN || wcslen(value) >= WAP_PATTERN_LEN) {
      zv_debug_print(L"[Staafverdeling] %s: langer dan %d tekens, overgeslagen\n", name, int(WAP_PATTERN_LEN - 1));
      continue;
    }
    int32_t r = 0;
    while (r < table->count && wcscmp(table->rows[r].key, name) != 0) ++r;
    if (r == table->count) {
      auto* grown = static_cast<BarDistributionPattern*>(
          std::realloc(table->rows, sizeof(BarDistributionPattern) * size_t(table->count + 1)));
      if (!grown) break;
      table->rows = grown;
      fits(table->rows[r].key, name);
      ++table->count;
    }
    fits(table->rows[r].digits, value);
  }
  zv_strings_free(names, n);
  zv_strings_free(values, n);
  return 0;
}

void wap_pattern_table_free(WapPatternTable* table) {
  std::free(table->rows);
  table->rows = nullptr;
  table->count = 0;
}

const wchar_t* wap_pattern_lookup(const WapPatternTable& table, const wchar_t* key) {
  for (int32_t r = 0; r < table.count; ++r)
    if (wcscmp(table.rows[r].key, key) == 0) return table.rows[r].digits;
  return nullptr;
}

WapLayer wap_layer_describe(const WapLayerEntry* entries, int32_t n) {
  WapLayer layer;
  if (n < 1) return layer;
  layer.a = entries[0].count;
  layer.total = layer.a;
  layer.groups.push_back(entries[0].diameter);
  layer.counts.push_back(layer.a);
  for (int32_t i = 1; i < n; ++i)
    for (int32_t k = 0; k < entries[i].count; ++k) layer.further.push_back(entries[i].diameter);
  layer.total += int32_t(layer.further.size());
  // Larger bars first; a stable sort keeps the entries' order among equals.
  std::stable_sort(layer.further.begin(), layer.further.end(),
                   [](double x, double y) { return x > y + 1e-6; });
  // Group 1 stands apart even when a further bar has its diameter.
  for (size_t k = 0; k < layer.further.size(); ++k) {
    if (k == 0 || std::fabs(layer.further[k] - layer.further[k - 1]) > 1e-6) {
      layer.groups.push_back(layer.further[k]);
      layer.counts.push_back(1);
    } else {
      ++layer.counts.back();
    }
  }
  wchar_t part[64];
  swprintf(part, 64, layer.total == layer.a ? L"%d-0" : L"%d", layer.a);
  layer.key = part;
  swprintf(part, 64, L"%d%%%%131%.0lf", layer.a, layer.groups[0]);
  layer.caption = part;
  for (size_t g = 1; g < layer.groups.size(); ++g) {
    swprintf(part, 64, L"-%d", layer.counts[g]);
    layer.key += part;
    swprintf(part, 64, L" + %d%%%%131%.0lf", layer.counts[g], layer.groups[g]);
    layer.caption += part;
  }
  return layer;
}

void wap_layer_place(const WapPatternTable& table, const WapLayer& layer, const Point3& el, const Point3& er,
                     std::vector<WapDot>* out) {
  out->clear();
  if (layer.a < 1) return;
  const double W = er.x - el.x;
  // A row spreads over a - 1 bays of 12 positions; a single bar of group 1
  // has no bays, so such a row (only a settings file can hold one) is
  // passed over for the even spread.
  const wchar_t* digits = layer.a >= 2 ? wap_pattern_lookup(table, layer.key.c_str()) : nullptr;
  if (digits) {
    const double step = W / (layer.a - 1) / 12;
    for (size_t i = 0; digits[i]; ++i) {
      const int g = digits[i] - L'0';
      // A digit naming a group the layer lacks stands for no bar.
      if (g < 1 || g > 9 || size_t(g) > layer.groups.size()) continue;
      out->push_back(WapDot{along(el, double(i) * step), layer.groups[size_t(g) - 1]});
    }
    return;
  }
  const double step1 = layer.a > 1 ? W / (layer.a - 1) : 0.0;
  for (int32_t k = 0; k < layer.a; ++k) out->push_back(WapDot{along(el, k * step1), layer.groups[0]});
  if (layer.total > layer.a) {
    const double step2 = W / (layer.total - 1);
    const Point3 left = along(el, step2 / 2), right = along(er, -step2 / 2);
    for (size_t k = 0; k < layer.further.size(); ++k) {
      const Point3 at = (k % 2 == 0) ? along(left, double(k) * step2) : along(right, -double(k - 1) * step2);
      out->push_back(WapDot{at, layer.further[k]});
    }
  }
}

void wap_pattern_face(const WapPatternTable& table, int32_t c, const Point3& start, double length,
                      std::vector<Point3>* out) {
  out->clear();
  if (c < 2) return;
  wchar_t key[32];
  swprintf(key, 32, L"%d-0", c);
  const wchar_t* digits = wap_pattern_lookup(table, key);
  if (!digits) return;
  const double step = length / (c - 1) / 12;
  for (size_t i = 0; digits[i]; ++i)
    if (digits[i] == L'1') out->push_back(Point3{start.x, start.y + double(i) * step, start.z});
}

int wap_dots_draw(const std::vector<WapDot>& dots) {
  int rc = 0;
  for (size_t i = 0; i < dots.size();) {
    const double d = dots[i].diameter;
    // A bar of diameter 0 (the additional-bar dialog accepts one) makes no
    // ring; the others are still drawn.
    if (!(d > 0.0)) {
      ++i;
      continue;
    }
    if (acedCommandS(RTSTR, L"_DONUT", RTREAL, 0.0, RTREAL, d, RTNONE) != RTNORM) return 1;
    for (; i < dots.size() && std::fabs(dots[i].diameter - d) <= 1e-6; ++i)
      if (acedCommandS(RT3DPOINT, dots[i].centre.ads(), RTNONE) != RTNORM) rc = 1;
    if (acedCommandS(RTSTR, L"", RTNONE) != RTNORM) rc = 1;
  }
  return rc;
}
