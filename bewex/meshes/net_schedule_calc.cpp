// Rounding and fractions of the net schedule (see net_schedule_calc.h).
#include "meshes/net_schedule_calc.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "zv_geom.h"
#include "zv_string.h"

namespace {

// The fraction an AfrondLijst item stands for; 0 when it gives none.
double item_fraction(const wchar_t* item) {
  // wcstod reads only the leading number of the item, so an item with no number at its start, or
  // one that is 0 or negative, gives no fraction.
  wchar_t* end = nullptr;
  const double v = wcstod(item, &end);
  if (end == item || !std::isfinite(v) || v <= 0.0) return 0.0;
  // An item with a decimal point is the fraction itself and any other number n is 1/n: "0.4" gives
  // 0.4 and "3" gives 1/3. A fraction above 1 is inverted, so "2.5" also gives 0.4.
  double f = wcschr(item, L'.') ? v : 1.0 / v;
  if (f > 1.0) f = 1.0 / f;
  return f;
}

}  // namespace

double wap_schedule_round_size(const wchar_t* list, double size, double libSize) {
  // A piece as large as its library net is never rounded.
  if (std::fabs(size - libSize) < 1e-6) return size;
  if (!std::isfinite(size) || !std::isfinite(libSize) || size <= 0.0 || libSize <= 0.0) return size;
  wchar_t** items = nullptr;
  int32_t count = 0;
  if (zv_split_list(&items, &count, list, L",") != 0) return size;
  double best = 1e30;
  for (int32_t i = 0; i < count; ++i) {
    const double f = item_fraction(items[i]);
    // A step of nothing would never reach the size.
    if (f <= 0.0) continue;
    // The step is positive and size is finite, so this loop ends. With list "0.4", size 3000 and
    // libSize 6000, the step is 2400, the value climbs to 4800, and that is the answer.
    const double step = f * libSize;
    double value = step;
    while (value < size - 1e-6) value += step;
    if (value < best) best = value;
  }
  zv_strings_free(items, count);
  // best still holds its 1e30 start only when no item gave a fraction.
  return best > 1e29 ? size : best;
}

int32_t wap_schedule_fraction(double ratio, const wchar_t* list, int32_t* whole, int32_t* numerator,
                              int32_t* denominator) {
  int32_t count = 0;
  int32_t* denominators = nullptr;
  if (zv_parse_int_list(list, &count, &denominators) != 0) return 0;
  // Only the part of ratio below 1 is matched against the k/d fractions.
  const double frac = zv_fmod(ratio, 1.0);
  if (frac < 1e-6) {
    *whole = static_cast<int32_t>(std::trunc(ratio));
    *numerator = *denominator = 1;
    free(denominators);
    return 1;
  }
  *whole = static_cast<int32_t>(std::trunc(ratio - frac));
  double nearest = 1.0;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t d = denominators[i];
    for (int32_t k = 1; k < d; ++k) {
      const double gap = std::fabs(static_cast<double>(k) / d - frac);
      if (gap < 1e-6) {
        *numerator = k, *denominator = d;
        free(denominators);
        return 1;
      }
      // nearest starts at 1, above any gap below 1, so the first k/d tried always fills the
      // outputs. With no denominator of 2 or more, *numerator and *denominator stay unset.
      if (gap < nearest) nearest = gap, *numerator = k, *denominator = d;
    }
  }
  free(denominators);
  return 0;
}
