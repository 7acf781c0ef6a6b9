// The measured value of a dimension as the host writes it into the
// dimension's text (see dim_text.h).
//
// The value goes through the host's steps in order: DIMLFAC scales it (a
// negative factor counts only in paper space), DIMRND rounds the scaled
// value, DIMLUNIT chooses the notation (scientific, decimal, feet and
// decimal inches, feet and fractional inches, fractions), DIMDEC the
// places or the finest fraction (1/2 to the power DIMDEC), DIMZIN which
// zeros go, and DIMPOST puts a prefix or suffix round it ("<>" marks the
// value's place). The alternate value is the scaled, unrounded measurement
// times DIMALTF, rounded by DIMALTRND, written with DIMALTU, DIMALTD,
// DIMALTZ and DIMAPOST. A dimension's text is one TEXT entity, so a
// fraction is written on the line ("3 1/2"), never stacked.
#include "dim_text.h"

#include "cmd_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>

namespace arv::cmd {
namespace {

// How one value (primary or alternate) is written.
struct Notation {
  int units;  // 1 scientific, 2 decimal, 3 engineering, 4 architectural, 5 fractional
  int dec;    // decimal places, or the power of two of the finest fraction
  int zin;    // zero suppression: bits 0-1 feet and inches, 4 leading, 8 trailing
};

std::string fixed(double v, int dec) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", dec, v);
  return buf;
}

// v (not negative) rounded to dec places, a half rounding up: the value
// the printed digits must show, whatever its binary form.
double round_places(double v, int dec) {
  double p = std::pow(10.0, dec);
  return std::floor(v * p + 0.5 + 1e-9) / p;
}

// Leading and trailing zeros of a decimal number without sign ("0.500")
// as bits 4 and 8 ask; a value that would lose every digit stays "0".
std::string suppress_zeros(std::string s, int zin) {
  size_t point = s.find('.');
  if ((zin & 8) && point != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if ((zin & 4) && s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
  return s.empty() ? "0" : s;
}

// A decimal number without sign as the notation writes it.
std::string decimal(double v, const Notation& n) { return suppress_zeros(fixed(round_places(v, n.dec), n.dec), n.zin); }

// Mantissa and exponent: "1.50E+03", the mantissa's zeros suppressed.
std::string scientific(double v, const Notation& n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*E", n.dec, v);
  std::string s = buf;
  size_t e = s.find('E');
  return suppress_zeros(s.substr(0, e), n.zin) + s.substr(e);
}

// "num/den" of a count of 1/den parts, reduced; "" when none.
std::string fraction(long long num, long long den) {
  if (num == 0) return "";
  long long g = std::gcd(num, den);
  return std::to_string(num / g) + "/" + std::to_string(den / g);
}

// A whole number and a fraction on one line: "3 1/2", "3", "1/2" (the
// whole zero is written only when asked).
std::string whole_and_fraction(long long whole, const std::string& frac, bool zero_whole) {
  if (frac.empty()) return std::to_string(whole);
  if (whole == 0 && !zero_whole) return frac;
  return std::to_string(whole) + " " + frac;
}

// Feet and inches, the inches already written; DIMZIN's bits 0 and 1 say
// whether zero feet and precisely zero inches are shown (0 neither, 1
// both, 2 zero feet only, 3 zero inches only). A value with neither part
// shown is 0".
std::string feet_inches(long long feet, bool zero_inches, const std::string& inches, int zin) {
  int z = zin & 3;
  bool show_feet = feet != 0 || z == 1 || z == 2;
  bool show_inches = !zero_inches || z == 1 || z == 3;
  if (show_feet && show_inches) return std::to_string(feet) + "'-" + inches + "\"";
  if (show_feet) return std::to_string(feet) + "'";
  return inches + "\"";
}

// A value (not negative) in the notation's units, inches for the feet
// and inch notations.
std::string magnitude(double v, const Notation& n) {
  switch (n.units) {
    case 1: return scientific(v, n);
    case 3: {
      // Feet and decimal inches: the inches are rounded before the feet
      // are split off, so 11.999 inches at two places is 1'-0".
      double total = round_places(v, n.dec);
      long long feet = static_cast<long long>(std::floor(total / 12.0 + 1e-12));
      double inches = std::max(0.0, total - 12.0 * static_cast<double>(feet));
      std::string in = decimal(inches, n);
      return feet_inches(feet, round_places(inches, n.dec) == 0, in, n.zin);
    }
    case 4:
    case 5: {
      const long long den = 1LL << n.dec;
      const long long parts = std::llround(std::floor(v * static_cast<double>(den) + 0.5 + 1e-9));
      if (n.units == 5) return whole_and_fraction(parts / den, fraction(parts % den, den), false);
      const long long foot = 12 * den;
      long long feet = parts / foot, rest = parts % foot;
      bool show_feet = feet != 0 || (n.zin & 3) == 1 || (n.zin & 3) == 2;
      std::string in = whole_and_fraction(rest / den, fraction(rest % den, den), show_feet);
      return feet_inches(feet, rest == 0, in, n.zin);
    }
    default: return decimal(v, n);
  }
}

// A signed value: the magnitude with a minus sign when it does not show
// as zero.
std::string written(double v, const Notation& n) {
  std::string m = magnitude(std::fabs(v), n);
  if (v >= 0 || m.find_first_of("123456789") == std::string::npos) return m;
  return "-" + m;
}

// A prefix and suffix round a value: "<>" marks its place, else the text
// follows it.
std::wstring with_post(const std::wstring& value, const std::wstring& post) {
  if (post.empty()) return value;
  size_t at = post.find(L"<>");
  return at == std::wstring::npos ? value + post : post.substr(0, at) + value + post.substr(at + 2);
}

std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Rounds to the nearest multiple of step (none when step is not positive).
double round_to(double v, double step) { return step > 0 ? std::round(v / step) * step : v; }

int in_range(int v, int lo, int hi, int dflt) { return v < lo || v > hi ? dflt : v; }

// The measurement after DIMLFAC. A negative factor is the paper-space
// factor: it applies, as its size, to dimensions made in paper space, and
// model space uses 1.
double scaled_measure(double v, DimMeasure kind) {
  double f = var_real(L"DIMLFAC", 1);
  if (f < 0) {
    bool paper = var_int(L"TILEMODE", 1) == 0 && var_int(L"CVPORT", 2) == 1;
    f = paper ? -f : 1;
  }
  if (f == 0) f = 1;
  double m = v * f;
  return kind == DimMeasure::Ordinate ? std::fabs(m) : m;
}

// The alternate value with DIMAPOST, without its brackets.
std::wstring alternate_text(double v, DimMeasure kind) {
  // DIMALTU 4 and 6 are feet and fractional inches, 5 and 7 fractions
  // (stacked or not), 8 the system's decimal notation.
  static const int kAltUnits[] = {2, 1, 2, 3, 4, 5, 4, 5, 2};
  int altu = in_range(var_int(L"DIMALTU", 2), 1, 8, 2);
  Notation n{kAltUnits[altu], in_range(var_int(L"DIMALTD", 2), 0, 8, 2), var_int(L"DIMALTZ", 0)};
  double a = round_to(scaled_measure(v, kind) * var_real(L"DIMALTF", 25.4), var_real(L"DIMALTRND", 0));
  return with_post(wide(written(a, n)), var_str(L"DIMAPOST"));
}

}  // namespace

std::wstring dim_primary_text(double v, DimMeasure kind) {
  int units = in_range(var_int(L"DIMLUNIT", 2), 1, 6, 2);
  Notation n{units == 6 ? 2 : units, in_range(var_int(L"DIMDEC", 4), 0, 8, 4), var_int(L"DIMZIN", 0)};
  double m = round_to(scaled_measure(v, kind), var_real(L"DIMRND", 0));
  return with_post(wide(written(m, n)), var_str(L"DIMPOST"));
}

std::wstring dim_shown_text(const std::wstring& text, double v, DimMeasure kind) {
  std::wstring t = text.empty() ? L"<>" : text;
  size_t at = t.find(L"<>");
  if (at != std::wstring::npos) t = t.substr(0, at) + dim_primary_text(v, kind) + t.substr(at + 2);
  if (!var_int(L"DIMALT", 0)) return t;
  size_t alt = t.find(L"[]");
  if (alt != std::wstring::npos) return t.substr(0, alt) + alternate_text(v, kind) + t.substr(alt + 2);
  return at == std::wstring::npos ? t : t + L"[" + alternate_text(v, kind) + L"]";
}

}  // namespace arv::cmd
