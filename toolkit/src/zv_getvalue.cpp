// Validated number input: the value rules, the checked command-line inputs
// for distances, reals and integers, the checked tile read, the colour
// index as RGB and the dialog test. The angle input is in
// zv_getvalue_angle.cpp. See zv_getvalue.h for the contracts.
#include "zv_getvalue.h"

#include <cmath>
#include <cwctype>

#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/acedads.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_debug.h"
#include "zv_values.h"

namespace {

// Rule 4: the code for a value that is not an angle below one full turn in
// the drawing's angle units. real selects which value is used.
int check_angle(bool real, double x, int32_t v) {
  int32_t units = -1;
  zv_get_var(L"AUNITS", ZV_T_SHORT, &units);
  double full = 0.0;
  int32_t full_int = 0;  // what integers add when negative
  switch (units) {
    case 0: full = 360.0; full_int = 360; break;
    case 2: full = 400.0; full_int = 400; break;
    case 3: full = 2.0 * ZV_PI; full_int = 6; break;
    case 1:
    case 4:
      zv_debug_print(L"This unit type is not supported!\n");
      return 0;
    default:
      zv_debug_print(L"Unknown angle-untis!!!!\n");
      return -1;
  }
  if (real) {
    if (x < 0.0) x += full;
    return (x >= 0.0 && x < full) ? 0 : 4;
  }
  if (v < 0) v += full_int;
  return (v >= 0 && v < full) ? 0 : 4;
}

// The host call behind one of the checked inputs.
enum class Ask { Dist, Real, Int };

// The round loop shared by the checked inputs (see zv_getdist_checked).
// value points to a double (Dist, Real) or an int32_t (Int); texts holds
// the toolkit text numbers for the codes 1, 2 and 5.
int ask_checked(Ask ask, const Point3* base, const wchar_t* prompt, void* value,
                const wchar_t* keywords, int rule, int use_default, const int texts[3]) {
  const bool real = ask != Ask::Int;
  double* dv = static_cast<double*>(value);
  int32_t* iv = static_cast<int32_t*>(value);
  // The default as passed in; also what the caller keeps when no value is
  // accepted.
  const double dflt_real = real && dv ? *dv : 0.0;
  const int32_t dflt_int = !real && iv ? *iv : 0;
  for (;;) {
    acutPrintf(L"\n");
    if (keywords) acedInitGet(0, keywords);
    double d = 0.0;
    int i = 0;
    int rc = RTERROR;
    switch (ask) {
      case Ask::Dist: rc = acedGetDist(base ? base->ads() : nullptr, prompt, &d); break;
      case Ask::Real: rc = acedGetReal(prompt, &d); break;
      case Ask::Int: rc = acedGetInt(prompt, &i); break;
    }
    if (rc == RTKWORD) return RTKWORD;
    if (rc == RTNONE && use_default == 1) {
      d = dflt_real;
      i = dflt_int;
      rc = RTNORM;  // the kept default counts as an entry and is checked
    }
    if (rc != RTNORM) return rc;
    int32_t i32 = i;
    int code = real ? zv_value_check(ZV_T_REAL, rule, &d) : zv_value_check(ZV_T_SHORT, rule, &i32);
    if (code == 1 || code == 2) {
      acutPrintf(L"\n");
      acutPrintf(L"%s\n", zv_toolkit_text(texts[code - 1]));
      continue;
    }
    if (code == 5) {
      acutPrintf(L"%s\n", zv_toolkit_text(texts[2]));
      continue;
    }
    if (real) {
      if (dv) *dv = d;
    } else if (iv) {
      *iv = i;
    }
    return RTNORM;
  }
}

// True for the characters a number tile may hold.
bool number_char(wchar_t c) { return (c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.'; }

}  // namespace

int zv_value_check(int type, int rule, const void* value) {
  if (!value) return -1;
  if (type == ZV_T_REAL) {
    double x = *static_cast<const double*>(value);
    switch (rule) {
      case ZV_RULE_POSITIVE: return x > 0.0 ? 0 : 1;
      case ZV_RULE_NOT_NEGATIVE: return x >= 0.0 ? 0 : 2;
      case ZV_RULE_ANY: return 0;
      case ZV_RULE_COLOUR: return (x >= 1.0 && x <= 255.0) ? 0 : 3;
      case ZV_RULE_ANGLE: return check_angle(true, x, 0);
      case ZV_RULE_NOT_ZERO: return std::fabs(x) >= 1e-6 ? 0 : 5;
      default: return 0;
    }
  }
  if (type == ZV_T_SHORT || type == ZV_T_LONG) {
    int32_t v = *static_cast<const int32_t*>(value);
    if (type == ZV_T_SHORT) v = static_cast<int16_t>(v);  // widened with its sign
    switch (rule) {
      case ZV_RULE_POSITIVE: return v >= 1 ? 0 : 1;
      case ZV_RULE_NOT_NEGATIVE: return v >= 0 ? 0 : 2;
      case ZV_RULE_ANY: return 0;
      case ZV_RULE_COLOUR: return (v >= 0 && v <= 255) ? 0 : 3;
      case ZV_RULE_ANGLE: return check_angle(false, 0.0, v);
      case ZV_RULE_NOT_ZERO: return v != 0 ? 0 : 5;
      default: return -1;
    }
  }
  return -1;
}

int zv_getdist_checked(const Point3* base, const wchar_t* prompt, double* value,
                       const wchar_t* keywords, ZvValueRule rule, int use_default) {
  static const int texts[3] = {2, 3, 4};
  return ask_checked(Ask::Dist, base, prompt, value, keywords, rule, use_default, texts);
}

int zv_getreal_checked(const wchar_t* prompt, double* value, const wchar_t* keywords,
                       ZvValueRule rule, int use_default) {
  static const int texts[3] = {5, 6, 7};
  return ask_checked(Ask::Real, nullptr, prompt, value, keywords, rule, use_default, texts);
}

int zv_getint_checked(const wchar_t* prompt, int32_t* value, const wchar_t* keywords,
                      ZvValueRule rule, int use_default) {
  static const int texts[3] = {8, 9, 10};
  return ask_checked(Ask::Int, nullptr, prompt, value, keywords, rule, use_default, texts);
}

int zv_tile_get_checked(ads_hdlg dialog, const wchar_t* key, int type, ZvValueRule rule,
                        void* out) {
  if (type != ZV_T_REAL && type != ZV_T_SHORT && type != ZV_T_LONG) return 1;
  wchar_t text[ZV_NAME_LEN] = L"";
  ads_get_tile(dialog, key, text, ZV_NAME_LEN);
  int bad = 0;
  for (const wchar_t* c = text; *c; ++c) {
    if (!number_char(*c)) ++bad;
  }
  if (bad > 0) return -bad;
  if (type == ZV_T_REAL) {
    double x = _wtof(text);
    int code = zv_value_check(type, rule, &x);
    if (code > 0) return code;
    if (out) *static_cast<double*>(out) = x;
    return 0;
  }
  int32_t v = type == ZV_T_SHORT ? _wtoi(text) : static_cast<int32_t>(_wtol(text));
  int code = zv_value_check(type, rule, &v);
  if (code > 0) return code;
  if (out) *static_cast<int32_t*>(out) = v;
  return 0;
}

int zv_aci_to_rgb(int colour) {
  if (colour < 0 || colour > 255) return 0;
  return static_cast<int>(acedGetRGB(colour) & 0xFFFFFFu);
}

int zv_dialog_active(void) {
  int32_t active = 0;
  if (zv_get_var(L"CMDACTIVE", ZV_T_SHORT, &active) != 0) return 0;
  return (active & 8) ? 1 : 0;
}
