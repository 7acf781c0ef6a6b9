// The acedGet* prompts: points, corners, distances, reals, integers,
// angles, texts, keywords and the file prompt, read from the input queue.
//
// Every prompt runs the same round: take the acedInitGet control, ask,
// and judge the answer in the host's order: Enter (RTNONE unless flag 1),
// a value of the asked kind (checked against flags 2, 4 and the limits),
// a keyword, arbitrary text under flag 128, else the host's message and
// the next round. Cancel ends at once. The rounds are bounded by the input:
// each takes one answer, and an exhausted queue answers Esc.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <string>

#include "arx/aced_input.h"
#include "input_internal.h"
#include "platform/text.h"

namespace arv {
namespace {

using namespace arv::input;

// A decimal number filling the whole text.
bool parse_number(const std::wstring& text, double& out) {
  std::wstring t = arv::trimmed(text);
  if (t.empty()) return false;
  wchar_t* end = nullptr;
  double v = std::wcstod(t.c_str(), &end);
  if (!end || *end != 0 || !std::isfinite(v)) return false;
  // wcstod also reads "inf", "nan" and hex floats; the host reads none.
  for (wchar_t c : t)
    if (!(std::iswdigit(c) || c == L'.' || c == L'-' || c == L'+' || c == L'e' || c == L'E')) return false;
  out = v;
  return true;
}

bool parse_coords(const std::wstring& text, double out[3], bool& hasZ) {
  size_t c1 = text.find(L',');
  if (c1 == std::wstring::npos) return false;
  size_t c2 = text.find(L',', c1 + 1);
  hasZ = c2 != std::wstring::npos;
  if (hasZ && text.find(L',', c2 + 1) != std::wstring::npos) return false;
  std::wstring xs = text.substr(0, c1);
  std::wstring ys = hasZ ? text.substr(c1 + 1, c2 - c1 - 1) : text.substr(c1 + 1);
  if (!parse_number(xs, out[0]) || !parse_number(ys, out[1])) return false;
  out[2] = 0;
  if (hasZ && !parse_number(text.substr(c2 + 1), out[2])) return false;
  return true;
}

// Degrees, minutes and seconds: 45d30'15" (parts may be left off).
bool parse_dms(const std::wstring& t, double& degrees) {
  size_t d = t.find_first_of(L"dD");
  if (d == std::wstring::npos) return parse_number(t, degrees);
  double deg = 0, min = 0, sec = 0;
  if (!parse_number(t.substr(0, d), deg)) return false;
  std::wstring rest = t.substr(d + 1);
  if (!rest.empty()) {
    size_t m = rest.find(L'\'');
    if (m == std::wstring::npos) return false;
    if (!parse_number(rest.substr(0, m), min)) return false;
    rest = rest.substr(m + 1);
    if (!rest.empty()) {
      if (rest.back() != L'"' || !parse_number(rest.substr(0, rest.size() - 1), sec)) return false;
    }
  }
  double sign = deg < 0 || t[0] == L'-' ? -1 : 1;
  degrees = deg + sign * (min / 60.0 + sec / 3600.0);
  return true;
}

// A bearing N<angle>E as an absolute direction; false when no bearing.
bool parse_bearing(const std::wstring& u, double& direction) {
  if (u == L"N") { direction = M_PI / 2; return true; }
  if (u == L"S") { direction = 3 * M_PI / 2; return true; }
  if (u == L"E") { direction = 0; return true; }
  if (u == L"W") { direction = M_PI; return true; }
  if (u.size() < 3 || (u[0] != L'N' && u[0] != L'S') || (u.back() != L'E' && u.back() != L'W')) return false;
  double deg = 0;
  if (!parse_dms(u.substr(1, u.size() - 2), deg) || deg < 0 || deg > 90) return false;
  double a = deg * M_PI / 180;
  bool north = u[0] == L'N', east = u.back() == L'E';
  direction = north ? (east ? M_PI / 2 - a : M_PI / 2 + a) : (east ? 3 * M_PI / 2 + a : 3 * M_PI / 2 - a);
  return true;
}

bool parse_angle_text(const std::wstring& text, double& typed, bool& absolute) {
  std::wstring t = arv::trimmed(text);
  absolute = false;
  if (!t.empty() && t[0] == L'<') t.erase(0, 1);
  if (t.empty()) return false;
  int aunits = var_int(L"AUNITS", 0);
  std::wstring u = t;
  for (auto& c : u) c = static_cast<wchar_t>(std::towupper(c));
  if (aunits == 4) {
    double dir = 0;
    if (parse_bearing(u, dir)) {
      typed = typed_of_direction(dir);
      absolute = false;
      return true;
    }
  }
  wchar_t last = u.back();
  double v = 0;
  if (last == L'R' && parse_number(t.substr(0, t.size() - 1), v)) { typed = v; return true; }
  if (last == L'G' && parse_number(t.substr(0, t.size() - 1), v)) { typed = v * M_PI / 200; return true; }
  if (u.find(L'D') != std::wstring::npos) {
    if (!parse_dms(t, v)) return false;
    typed = v * M_PI / 180;
    return true;
  }
  if (!parse_number(t, v)) return false;
  switch (aunits) {
    case 2: typed = v * M_PI / 200; break;
    case 3: typed = v; break;
    default: typed = v * M_PI / 180; break;  // degrees, DMS and bearings typed as a plain number
  }
  return true;
}

}  // namespace

bool input_parse_angle(const wchar_t* text, double* radians) {
  if (!text || !radians) return false;
  bool absolute = false;
  double typed = 0;
  if (!parse_angle_text(text, typed, absolute)) return false;
  *radians = typed;
  return true;
}

bool input_parse_point(const wchar_t* text, const double* base, double out[3]) {
  if (!text) return false;
  std::wstring t = arv::trimmed(text);
  if (t.empty()) return false;
  double last[3] = {0, 0, 0};
  if (base) {
    for (int i = 0; i < 3; ++i) last[i] = base[i];
  } else {
    var_point(L"LASTPOINT", last);
  }
  bool relative = t[0] == L'@';
  if (relative) t.erase(0, 1);
  bool world = !t.empty() && t[0] == L'*';
  if (world) t.erase(0, 1);
  if (relative && t.empty()) {
    for (int i = 0; i < 3; ++i) out[i] = last[i];
    return true;
  }
  double p[3] = {0, 0, 0};
  bool hasZ = false;
  size_t lt = t.find(L'<');
  if (lt != std::wstring::npos) {
    double dist = 0, typed = 0;
    bool absolute = false;
    if (!parse_number(t.substr(0, lt), dist) || !parse_angle_text(t.substr(lt + 1), typed, absolute)) return false;
    double dir = direction_of_typed(typed);
    p[0] = dist * std::cos(dir);
    p[1] = dist * std::sin(dir);
  } else if (!parse_coords(t, p, hasZ)) {
    return false;
  }
  if (!hasZ && !relative) p[2] = var_real(L"ELEVATION", 0.0);
  if (world) {
    // A world point (or offset) given while a UCS is current.
    double w[3];
    if (relative) {
      double o[3] = {0, 0, 0}, ow[3], pw[3];
      wcs_to_ucs(o, ow);
      wcs_to_ucs(p, pw);
      for (int i = 0; i < 3; ++i) p[i] = pw[i] - ow[i];
    } else {
      wcs_to_ucs(p, w);
      for (int i = 0; i < 3; ++i) p[i] = w[i];
    }
  }
  for (int i = 0; i < 3; ++i) out[i] = relative ? last[i] + p[i] : p[i];
  return true;
}

}  // namespace arv

namespace {

using namespace arv::input;

// Outside LIMMIN/LIMMAX while LIMCHECK is on (and flag 8 is not set).
bool outside_limits(const Control& c, const double p[3]) {
  if ((c.flags & 8) || var_int(L"LIMCHECK", 0) != 1) return false;
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0}, w[3];
  if (!var_point(L"LIMMIN", lo) || !var_point(L"LIMMAX", hi)) return false;
  ucs_to_wcs(p, w);
  return w[0] < lo[0] || w[1] < lo[1] || w[0] > hi[0] || w[1] > hi[1];
}

// The message of a number that flags 2 or 4 refuse; "" when it holds.
std::wstring number_refusal(const Control& c, double v) {
  bool zero = (c.flags & 2) && v == 0;
  bool negative = (c.flags & 4) && v < 0;
  if (!zero && !negative) return L"";
  if ((c.flags & 6) == 6) return L"Value must be positive and nonzero.";
  return zero ? L"Value must be nonzero." : L"Value must be positive.";
}

// Enter under the control: RTNONE, or 0 to ask again (flag 1).
int enter_answer(const Control& c) { return (c.flags & 1) ? 0 : RTNONE; }

// What a prompt's judge says of one typed answer besides the code that
// ends the prompt: ask again (it said why), or not of the asked kind.
constexpr int kAskAgain = 0;
constexpr int kNotMyKind = 1;

// The round of every value prompt (see the top of the file): Enter under
// the control, then judge's word on the typed answer, then the keywords,
// else `wrong` and the next round.
template <class Judge>
int prompt_rounds(const wchar_t* prompt, const Control& c, const wchar_t* wrong, Judge judge) {
  while (true) {
    std::wstring a;
    if (ask(prompt, a) != RTNORM) return RTCAN;
    if (a.empty()) {
      if (int rc = enter_answer(c)) return rc;
      continue;
    }
    int rc = judge(a);
    if (rc == kAskAgain) continue;
    if (rc != kNotMyKind) return rc;
    if (int rc = keyword_answer(c, a)) return rc;
    refuse(wrong);
  }
}

// A number the prompt took: RTNORM with *result set, or kAskAgain after
// the message of flags 2 and 4.
template <class T>
int take_number(const Control& c, double v, T* result) {
  std::wstring no = number_refusal(c, v);
  if (no.empty()) {
    *result = static_cast<T>(v);
    return RTNORM;
  }
  refuse(no);
  return kAskAgain;
}

// The shared point prompt of acedGetPoint and acedGetCorner; "@" answers
// are relative to the base point when one is given, else to LASTPOINT.
int get_point(const double* base, const wchar_t* prompt, double result[3], const wchar_t* refusal) {
  Control c = take_control();
  const wchar_t* wrong = c.keywords.empty() ? refusal : L"Point or option keyword required.";
  return prompt_rounds(prompt, c, wrong, [&](const std::wstring& a) {
    double p[3];
    if (!arv::input_parse_point(a.c_str(), base, p)) return kNotMyKind;
    if (outside_limits(c, p)) {
      refuse(L"**Outside limits");
      return kAskAgain;
    }
    for (int i = 0; i < 3; ++i) result[i] = p[i];
    set_lastpoint(p);
    return static_cast<int>(RTNORM);
  });
}

// The distance or angle from a typed point: with no base the second point
// is asked ("Specify second point: "). RTNORM with both points, or the
// second prompt's code.
int second_point(const double* base, const double first[3], double from[3], double to[3]) {
  if (base) {
    for (int i = 0; i < 3; ++i) { from[i] = base[i]; to[i] = first[i]; }
    return RTNORM;
  }
  arv::input::set_lastpoint(first);
  double q[3];
  int rc = get_point(first, L"Specify second point: ", q, L"Invalid point.");
  if (rc != RTNORM) return rc == RTNONE ? RTCAN : rc;
  for (int i = 0; i < 3; ++i) { from[i] = first[i]; to[i] = q[i]; }
  return RTNORM;
}

enum class AngleKind { Angle, Orient };

int get_angle(const double* base, const wchar_t* prompt, double* result, AngleKind kind) {
  Control c = take_control();
  // An absolute direction as the kind of angle asked for.
  auto answer = [&](double dir) {
    *result = kind == AngleKind::Orient ? norm_angle(dir) : norm_angle(dir - var_real(L"ANGBASE", 0.0));
    return static_cast<int>(RTNORM);
  };
  return prompt_rounds(prompt, c, L"Requires valid numeric angle or second point.", [&](const std::wstring& a) {
    double typed = 0;
    if (arv::input_parse_angle(a.c_str(), &typed)) return answer(direction_of_typed(typed));
    double p[3];
    if (!arv::input_parse_point(a.c_str(), base, p)) return kNotMyKind;
    double from[3], to[3];
    // The base keeps its meaning while the second point is asked.
    Control saved = c;
    int rc = second_point(base, p, from, to);
    if (rc != RTNORM) return rc;
    if (from[0] == to[0] && from[1] == to[1]) {
      refuse(L"Requires valid numeric angle or second point.");
      c = saved;
      return kAskAgain;
    }
    return answer(std::atan2(to[1] - from[1], to[0] - from[0]));
  });
}

}  // namespace

int acedGetPoint(const ads_point base, const ACHAR* prompt, ads_point result) {
  if (!result) return RTERROR;
  return get_point(base, prompt, result, L"Invalid point.");
}

int acedGetCorner(const ads_point base, const ACHAR* prompt, ads_point result) {
  if (!result || !base) return RTERROR;
  return get_point(base, prompt, result, L"Invalid point.");
}

int acedGetDist(const ads_point base, const ACHAR* prompt, ads_real* result) {
  if (!result) return RTERROR;
  Control c = take_control();
  return prompt_rounds(prompt, c, L"Requires numeric distance or two points.", [&](const std::wstring& a) {
    double v = 0;
    if (arv::parse_number(a, v)) return take_number(c, v, result);
    double p[3];
    if (!arv::input_parse_point(a.c_str(), base, p)) return kNotMyKind;
    double from[3], to[3];
    int rc = second_point(base, p, from, to);
    if (rc != RTNORM) return rc;
    double dx = to[0] - from[0], dy = to[1] - from[1], dz = (c.flags & 64) ? 0 : to[2] - from[2];
    return take_number(c, std::sqrt(dx * dx + dy * dy + dz * dz), result);
  });
}

int acedGetReal(const ACHAR* prompt, ads_real* result) {
  if (!result) return RTERROR;
  Control c = take_control();
  return prompt_rounds(prompt, c, L"Requires numeric value.", [&](const std::wstring& a) {
    double v = 0;
    if (!arv::parse_number(a, v)) return kNotMyKind;
    return take_number(c, v, result);
  });
}

int acedGetInt(const ACHAR* prompt, int* result) {
  if (!result) return RTERROR;
  Control c = take_control();
  return prompt_rounds(prompt, c, L"Requires an integer value.", [&](const std::wstring& a) {
    std::wstring t = arv::trimmed(a);
    wchar_t* end = nullptr;
    long v = std::wcstol(t.c_str(), &end, 10);
    if (t.empty() || !end || *end != 0) return kNotMyKind;
    if (v < -32768 || v > 32767) {
      refuse(L"Requires an integer between -32768 and 32767.");
      return kAskAgain;
    }
    return take_number(c, static_cast<double>(v), result);
  });
}

int acedGetAngle(const ads_point base, const ACHAR* prompt, ads_real* result) {
  if (!result) return RTERROR;
  return get_angle(base, prompt, result, AngleKind::Angle);
}

int acedGetOrient(const ads_point base, const ACHAR* prompt, ads_real* result) {
  if (!result) return RTERROR;
  return get_angle(base, prompt, result, AngleKind::Orient);
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, size_t size) {
  if (!result || size == 0) return RTERROR;
  take_control();  // a text prompt takes no control, but uses it up
  std::wstring a;
  if (ask(prompt, a, cronly != 0) != RTNORM) {
    result[0] = 0;
    return RTCAN;
  }
  return copy_out(a, result, size);
}

int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t size) {
  if (!result || size == 0) return RTERROR;
  Control c = take_control();
  // Every typed answer is judged here: the keywords are the asked kind.
  int rc = prompt_rounds(prompt, c, L"", [&](const std::wstring& a) {
    std::wstring k = match_keyword(c.keywords, a);
    if (k.empty() && (c.flags & 128)) k = a;
    if (!k.empty()) {
      set_last_input(k);
      return copy_out(k, result, size);
    }
    refuse(L"Invalid option keyword.");
    return kAskAgain;
  });
  if (rc == RTNONE) result[0] = 0;  // Enter
  return rc;
}

int acedGetFileD(const ACHAR* title, const ACHAR* defawlt, const ACHAR* ext, int flags, resbuf* result) {
  if (!result) return RTERROR;
  take_control();
  std::wstring prompt = L"\n" + std::wstring(title ? title : L"Enter file name");
  std::wstring dflt = defawlt ? defawlt : L"";
  if (!dflt.empty()) prompt += L" <" + dflt + L">";
  prompt += L": ";
  std::wstring a;
  if (ask(prompt.c_str(), a, true) != RTNORM) return RTCAN;
  std::wstring name = arv::trimmed(a);
  if (name.size() >= 2 && name.front() == L'"' && name.back() == L'"') name = name.substr(1, name.size() - 2);
  if (name.empty()) name = dflt;
  if (name.empty()) return RTERROR;
  // The extension goes on a bare file name only, never on a folder.
  size_t slash = name.find_last_of(L"\\/");
  std::wstring file = slash == std::wstring::npos ? name : name.substr(slash + 1);
  if (!(flags & 4) && ext && *ext && !file.empty() && file.find(L'.') == std::wstring::npos) name += L"." + std::wstring(ext);
  size_t n = name.size() + 1;
  ACHAR* s = static_cast<ACHAR*>(std::malloc(n * sizeof(ACHAR)));
  if (!s) return RTERROR;
  std::wmemcpy(s, name.c_str(), n);
  result->restype = RTSTR;
  result->resval.rstring = s;
  return RTNORM;
}
