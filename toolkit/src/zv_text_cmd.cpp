// Texts placed through the host's TEXT command, and text styles made
// current through TEXTSTYLE.
//
// TEXT asks for a height only when the current style has none (text size
// 0.0); zv_text then answers TEXTSIZE, so it places its text whatever the
// style. The style records themselves are read and written in zv_text.cpp.
#include "zv_text.h"

#include <cwchar>
#include <string>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "platform/wfmt.h"
#include "zv_geom.h"
#include "zv_text_style.h"
#include "zv_values.h"

namespace {

using namespace zv_style;

// The TEXT option of a justification code, or null when not supported.
const wchar_t* justification_option(int code) {
  switch (code) {
    case 0: return L"_L";
    case 1: return L"_C";
    case 2: return L"_R";
    case 4: return L"_M";
    case 10: return L"_BL";
    case 11: return L"_BC";
    case 12: return L"_BR";
    case 20: return L"_ML";
    case 21: return L"_MC";
    case 22: return L"_MR";
    case 30: return L"_TL";
    case 31: return L"_TC";
    case 32: return L"_TR";
  }
  return nullptr;
}

// Runs TEXT with the option, the point, the height when the current style
// asks for one, the rotation and the text. The host's result.
int run_text(const wchar_t* option, const Point3& point, ZvTextAngle angle, const wchar_t* text) {
  const double rotation = angle.InUnits();
  wchar_t style[ZV_PATH_LEN] = L"";
  double fixed = 0.0;
  if (current_style(style, ZV_PATH_LEN) && style_height(style, &fixed) && fixed <= 0.0) {
    double size = 0.0;
    zv_get_var(L"TEXTSIZE", ZV_T_REAL, &size);
    return acedCommandS(RTSTR, L"_.TEXT", RTSTR, option, RT3DPOINT, point.ads(), RTREAL, size,
                        RTREAL, rotation, RTSTR, text, 0);
  }
  return acedCommandS(RTSTR, L"_.TEXT", RTSTR, option, RT3DPOINT, point.ads(), RTREAL, rotation,
                      RTSTR, text, 0);
}

}  // namespace

double ZvTextAngle::InUnits() const {
  if (!m_radians) return m_value;
  double a = m_value;
  if (zv_angle_to_aunits(a) != 0) a = zv_rad2deg(m_value);  // DMS, surveyor: degrees
  return a;
}

int zv_text(const wchar_t* text, const Point3& point, ZvTextAngle rotation, int justification) {
  const wchar_t* option = justification_option(justification);
  if (!option) {
    acutPrintf(L"DEBUG zv_text -> Type %d not supported!\n", justification);
    return 2;
  }
  return run_text(option, point, rotation, text ? text : L"") == RTNORM ? 0 : 3;
}

int zv_text_sized(const Point3& point, const wchar_t* text, int justification,
                  ZvTextAngle rotation, double height) {
  if (height > 0.0) zv_textstyle_activate(nullptr, height);
  const wchar_t* option = justification_option(justification);
  if (!option) {
    acutPrintf(L"DEBUG zv_text -> Type %d not supported!\n", justification);
    return 0;
  }
  run_text(option, point, rotation, text ? text : L"");
  return 0;
}

int zv_text_int(const Point3& point, int value, int justification, const wchar_t* format,
                ZvTextAngle rotation, double height) {
  ArvFmtArg arg = ArvFmtArg::ofInt(value);
  std::wstring text = arv_format_checked(format ? format : L"%d", &arg, 1);
  return zv_text_sized(point, text.c_str(), justification, rotation, height);
}

int zv_text_real(const Point3& point, double value, int justification, const wchar_t* format,
                 ZvTextAngle rotation, double height) {
  ArvFmtArg arg = ArvFmtArg::ofDouble(value);
  std::wstring text = arv_format_checked(format ? format : L"%.0lf", &arg, 1);
  return zv_text_sized(point, text.c_str(), justification, rotation, height);
}

int zv_textstyle_activate(const wchar_t* name, double height) {
  if (height < 0.0) return 1;
  wchar_t style[ZV_PATH_LEN] = L"";
  if (!name) {
    current_style(style, ZV_PATH_LEN);
    name = style;
  }
  set_style_height(name, height);
  return acedCommandS(RTSTR, L"_.TEXTSTYLE", RTSTR, name, 0);
}

void zv_textstyle_activate_zvfont(double height) {
  double h = 0.0;
  zv_textstyle_activate(style_height(L"ZVFONT", &h) ? L"ZVFONT" : nullptr, height);
}

int zv_textstyle_reset(void) {
  zv_textstyle_activate(nullptr, 0.0);
  return 0;
}
