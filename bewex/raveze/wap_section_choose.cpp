// The section chooser: from a section text of a reinforcement area to a
// diameter pair and spacing of the section catalogue (wap_raveze_params.h).
//
// A request may name a spacing, one diameter or a pair; the chooser keeps
// to what was named as long as the catalogue holds such a row at or above
// the required area, and otherwise makes a free choice: of the rows within
// the tolerance above the required area the one with the widest spacing
// (fewest bars to lay), preferring a pair stored larger diameter first,
// then a single diameter, then a pair stored smaller diameter first.
#include <cmath>
#include <cwchar>
#include <utility>

#include "arx/acedads.h"
#include "platform/wfmt.h"
#include "raveze/wap_raveze_params.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_geom.h"

namespace {

constexpr double kQuarterPi = 3.14159265358979323846 / 4.0;

// The integer part, as the catalogue's rows are compared.
long whole(double v) { return long(v); }

// Prints a catalogue text with the values as its format asks.
void print_formatted(int number, const ArvFmtArg* args, size_t count, const wchar_t* before,
                     const wchar_t* after) {
  wchar_t format[256];
  zv_get_message(format, 11, number, ZV_T_NONE, nullptr);
  std::wstring text = arv_format_checked(format, args, count);
  acutPrintf(L"%s%s%s", before, text.c_str(), after);
}

// First row from `from` on that satisfies the test; count when none.
template <class Test>
int32_t next_row(const RavezeParameters& p, int32_t from, Test test) {
  for (int32_t r = from < 0 ? 0 : from; r < p.catalogueCount; ++r)
    if (test(p.catalogue[r])) return r;
  return p.catalogueCount;
}

// The row the optimising chooser settles on for the required area and the
// preferences (spacing in mm, diameters; changed as the search goes), or
// -1 when the catalogue holds none.
int32_t choose_row(const RavezeParameters& p, double required, double& s, double& d1, double& d2) {
  const int32_t end = p.catalogueCount;
  int32_t start = next_row(p, 0, [&](const SectionCatalogue& r) { return r.area >= required; });
  int32_t cur = start;
  bool preferred = s > 0.01 || d1 > 0.01;
  if (preferred) {
    auto sameSpacing = [&](const SectionCatalogue& r) { return whole(r.spacing) == whole(s); };
    if (s > 0.01) cur = next_row(p, cur, sameSpacing);
    if (cur < end && d1 > 0.01) {
      if (d2 > 0.01 && whole(d1) == whole(d2)) d2 = 0;
      bool pair = d2 > 0.01;
      auto sameDiameter = [&](const SectionCatalogue& r) {
        if (pair) return whole(r.diameter1) == whole(d1) && whole(r.diameter2) == whole(d2);
        return whole(r.diameter1) == whole(d1) || whole(r.diameter2) == whole(d1);
      };
      cur = next_row(p, cur, sameDiameter);
      // A given spacing must hold too: go on to the next row of that
      // spacing and look for the diameter again from there.
      while (s > 0.01 && cur < end && !sameSpacing(p.catalogue[cur])) {
        cur = next_row(p, cur + 1, sameSpacing);
        if (cur < end) cur = next_row(p, cur, sameDiameter);
      }
    }
    if (cur < end) return cur;
    s = d1 = d2 = 0;  // the preference cannot be met: free choice
  }
  if (start >= end) return -1;
  double bound = zv_round(required * (1.0 + p.tolerance / 100.0), 1);
  int32_t limit = next_row(p, start, [&](const SectionCatalogue& r) { return r.area >= bound; });
  if (limit >= end || limit == start) return start;
  int32_t best = start;
  for (int32_t r = start + 1; r < limit; ++r) {
    const SectionCatalogue& c = p.catalogue[r];
    const SectionCatalogue& b = p.catalogue[best];
    auto diff = [](const SectionCatalogue& x) {
      return x.diameter2 < 0.01 ? 0L : whole(x.diameter2 - x.diameter1);
    };
    if (whole(c.spacing) > whole(b.spacing) ||
        (whole(c.spacing) == whole(b.spacing) && diff(c) < diff(b)))
      best = r;
  }
  return best;
}

}  // namespace

int wap_section_choose(const wchar_t* section, int32_t optimise, double* spacing, double* area,
                       double* diameter1, double* diameter2) {
  const double e = wap_raveze_unit();
  const wchar_t* text = section ? section : L"";
  double required = 0, t = 0, a = 0, b = 0;
  const wchar_t* dash = std::wcschr(text, L'-');
  if (!dash) {
    required = _wtof(text) / (e * e);
    optimise = 1;
  } else {
    t = _wtof(dash + 1) / e;
    a = _wtof(text);
    const wchar_t* slash = std::wcschr(dash, L'/');
    b = slash ? _wtof(slash + 1) : 0.0;
    // A spacing of 0 (or less) lays no bars: such a text has no area.
    if (t > 0)
      required = slash ? kQuarterPi * 500.0 / t * (a * a + b * b) : kQuarterPi * a * a * 1000.0 / t;
  }
  if (!(required >= 0.1)) {
    *spacing = *diameter1 = *diameter2 = 0;
    return 0;
  }
  const ArvFmtArg asked[] = {ArvFmtArg::ofWStr(text),        ArvFmtArg::ofDouble(required),
                             ArvFmtArg::ofDouble(*spacing),  ArvFmtArg::ofDouble(*diameter1),
                             ArvFmtArg::ofDouble(*diameter2), ArvFmtArg::ofInt(optimise)};
  print_formatted(60, asked, 6, L"\n", L"\n");
  required = zv_round(required, 1);

  double s = t, d1 = a, d2 = b, result = required;
  if (optimise == 1) {
    wap_raveze_params_load();
    s = *spacing / e;
    d1 = *diameter1;
    d2 = *diameter2;
    if (d1 > d2 && d2 != 0) std::swap(d1, d2);
    int32_t row = choose_row(g_wap_raveze, required, s, d1, d2);
    if (row < 0) {
      result = s = d1 = d2 = 0;
    } else {
      const SectionCatalogue& r = g_wap_raveze.catalogue[row];
      result = r.area;
      s = r.spacing;
      d1 = r.diameter1;
      d2 = r.diameter2;
    }
    wap_raveze_params_free();
  }
  if (d2 < 0.01 && s > 0.01)
    result = d1 * d1 * kQuarterPi * 1000.0 / s;
  else if (d1 > 0.01 && d2 > 0.01 && s > 0.01)
    result = d1 * d1 * kQuarterPi * 500.0 / s + d2 * d2 * kQuarterPi * 500.0 / s;

  const ArvFmtArg chosen[] = {ArvFmtArg::ofDouble(result), ArvFmtArg::ofDouble(s),
                              ArvFmtArg::ofDouble(d1), ArvFmtArg::ofDouble(d2)};
  print_formatted(61, chosen, 4, L"", L"\n");
  *area = result * e * e;
  *spacing = s * e;
  *diameter1 = d1;
  *diameter2 = d2;
  return 0;
}
