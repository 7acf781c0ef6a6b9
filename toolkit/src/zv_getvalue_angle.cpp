// The angle input with its "Referentie" option (zv_getangle), and the
// reading of an angle the user typed in the drawing's angle units.
//
// The prompt takes points and arbitrary text (acedInitGet 128): a point
// gives the angle by two points, a word of the keyword list is a keyword,
// and other text is a typed angle. Typed angles are read in AUNITS: plain
// numbers in degrees, grads and radians; degrees/minutes/seconds (45d30'15")
// and surveyor's bearings (N45d30'E) in their own notations, where a plain
// number is degrees, as the host reads them.
#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>

#include "arx/aced_input.h"
#include "arx/acedads.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_values.h"

namespace {

const double kFullTurn = 2.0 * ZV_PI;

// The toolkit texts of the angle input.
enum {
  kTextKeyword = 11,    // "Referentie " (start of the keyword list)
  kTextSecond = 12,     // "Tweede punt : "
  kTextReference = 13,  // "Referentie" as compared
  kTextRefPrompt = 14,  // "Referentiehoek <0> : "
  kTextNoAngle = 15,    // "FOUT: Geef een hoek of twee punten op!"
  kTextNewAngle = 16,   // "Nieuwe hoek : "
};

bool has_letter(const wchar_t* s) {
  for (; *s; ++s) {
    if (iswalpha(static_cast<wint_t>(*s))) return true;
  }
  return false;
}

// Reads an unsigned decimal number at *s (digits with at most one point);
// false when there is none. *s moves past it.
bool read_number(const wchar_t*& s, double* out) {
  const wchar_t* start = s;
  bool digits = false, point = false;
  while ((*s >= L'0' && *s <= L'9') || (*s == L'.' && !point)) {
    if (*s == L'.') point = true;
    else digits = true;
    ++s;
  }
  if (!digits) {
    s = start;
    return false;
  }
  *out = std::wcstod(std::wstring(start, s).c_str(), nullptr);
  return true;
}

// Degrees, minutes and seconds: 45, 45.5, 45d, 45d30', 45d30'15", 45d30'15.5"
// (without sign). The degrees into *deg; false for anything else.
bool read_dms(const wchar_t*& s, double* deg) {
  double d = 0.0;
  if (!read_number(s, &d)) return false;
  if (*s != L'd' && *s != L'D') {
    *deg = d;
    return true;
  }
  ++s;
  double m = 0.0, sec = 0.0;
  const wchar_t* mark = s;
  if (read_number(s, &m)) {
    if (*s != L'\'') {
      s = mark;
      return false;
    }
    ++s;
    mark = s;
    if (read_number(s, &sec)) {
      if (*s != L'"') {
        s = mark;
        return false;
      }
      ++s;
    }
  }
  *deg = d + m / 60.0 + sec / 3600.0;
  return true;
}

// An angle in degrees/minutes/seconds, with an optional sign; false when
// the text is not wholly such an angle.
bool parse_dms(const wchar_t* s, double* deg) {
  double sign = 1.0;
  if (*s == L'-' || *s == L'+') sign = *s++ == L'-' ? -1.0 : 1.0;
  double d = 0.0;
  if (!read_dms(s, &d) || *s) return false;
  *deg = sign * d;
  return true;
}

// A surveyor's bearing (N45dE, S30d15'W, or N, S, E, W alone) or an angle
// in degrees/minutes/seconds, as a direction in degrees counter-clockwise
// from east; false when the text is neither.
bool parse_bearing(const wchar_t* s, double* deg) {
  wchar_t first = static_cast<wchar_t>(towupper(static_cast<wint_t>(*s)));
  if (first != L'N' && first != L'S') {
    if (s[0] && !s[1]) {
      wchar_t c = static_cast<wchar_t>(towupper(static_cast<wint_t>(s[0])));
      if (c == L'E') { *deg = 0.0; return true; }
      if (c == L'W') { *deg = 180.0; return true; }
    }
    return parse_dms(s, deg);
  }
  ++s;
  if (!*s) {
    *deg = first == L'N' ? 90.0 : 270.0;
    return true;
  }
  double d = 0.0;
  if (!read_dms(s, &d)) return false;
  wchar_t side = static_cast<wchar_t>(towupper(static_cast<wint_t>(*s)));
  if ((side != L'E' && side != L'W') || s[1]) return false;
  if (first == L'N') *deg = side == L'E' ? 90.0 - d : 90.0 + d;
  else *deg = side == L'E' ? 270.0 + d : 270.0 - d;
  return true;
}

// A typed angle in the drawing's angle units, in radians (ANGBASE is not
// applied). False when the entry is not an angle: text with letters in
// decimal units, or no valid notation in degrees/minutes/seconds and
// surveyor's units.
bool typed_angle(const wchar_t* entry, double* radians) {
  int32_t units = 0;
  zv_get_var(L"AUNITS", ZV_T_SHORT, &units);
  if (units == 1 || units == 4) {
    double deg = 0.0;
    if (!(units == 1 ? parse_dms(entry, &deg) : parse_bearing(entry, &deg))) return false;
    *radians = zv_deg2rad(deg);
    return true;
  }
  if (has_letter(entry)) return false;
  double v = _wtof(entry);
  zv_angle_from_aunits(v);
  *radians = v;
  return true;
}

// True when word is one of the blank-separated words of list.
bool in_list(const std::wstring& list, const wchar_t* word) {
  size_t at = 0;
  while (at < list.size()) {
    size_t end = list.find(L' ', at);
    if (end == std::wstring::npos) end = list.size();
    if (end > at && list.compare(at, end - at, word) == 0) return true;
    at = end + 1;
  }
  return false;
}

// Brings an angle into [0, 2*pi].
double normalised(double a) {
  while (a > kFullTurn) a -= kFullTurn;
  while (a < 0.0) a += kFullTurn;
  return a;
}

// The reference option: the reference angle, then the new angle. Writes
// *angle (new minus reference, not yet normalised) only with RTNORM.
int ask_reference(const Point3* base, double* angle) {
  double reference = 0.0;
  Point3 from{};
  const Point3* new_base = base;
  for (;;) {
    acutPrintf(L"\n");
    acedInitGet(128, nullptr);
    Point3 p{};
    // Prompts are copies: the toolkit texts share one buffer, which a
    // transparent command may refill while the host waits.
    int rc = acedGetPoint(nullptr, std::wstring(zv_toolkit_text(kTextRefPrompt)).c_str(), p.ads());
    if (rc == RTNORM) {
      acutPrintf(L"\n");
      rc = acedGetAngle(p.ads(), std::wstring(zv_toolkit_text(kTextSecond)).c_str(), &reference);
      if (rc != RTNORM) return rc;
      from = p;
      new_base = &from;
      break;
    }
    if (rc == RTNONE) {
      reference = 0.0;
      break;
    }
    if (rc == RTKWORD) {
      wchar_t entry[121] = L"";
      acedGetInput(entry, 121);
      if (typed_angle(entry, &reference)) break;
      acutPrintf(L"\n%s", zv_toolkit_text(kTextNoAngle));
      continue;
    }
    return rc;
  }
  acutPrintf(L"\n");
  double fresh = 0.0;
  const std::wstring prompt = zv_toolkit_text(kTextNewAngle);
  int rc = acedGetAngle(new_base ? new_base->ads() : nullptr, prompt.c_str(), &fresh);
  if (rc != RTNORM) return rc;  // the caller's angle stays as it was
  *angle = fresh - reference;
  return RTNORM;
}

}  // namespace

int zv_getangle(const Point3* base, const wchar_t* prompt, double* angle, wchar_t* keywords) {
  // A chosen keyword is copied back into the caller's list buffer; it is one
  // of the list's words, but never write more than the list held.
  const size_t room = keywords ? wcslen(keywords) : 0;
  std::wstring list = zv_toolkit_text(kTextKeyword);
  if (keywords) list += keywords;
  double result = 0.0;
  for (;;) {
    acutPrintf(L"\n");
    acedInitGet(128, list.c_str());
    Point3 p{};
    int rc = acedGetPoint(base ? base->ads() : nullptr, prompt, p.ads());
    if (rc == RTNORM) {
      if (base) {
        result = zv_angle(*base, p);
      } else {
        acutPrintf(L"\n");
        Point3 q{};
        const std::wstring second = zv_toolkit_text(kTextSecond);
        if (acedGetPoint(p.ads(), second.c_str(), q.ads()) != RTNORM) return RTCAN;
        result = zv_angle(p, q);
      }
      if (result < -1000.0) {
        if (angle) *angle = result;
        return RTERROR;
      }
      break;
    }
    if (rc != RTKWORD) return rc;
    wchar_t entry[121] = L"";
    if (acedGetInput(entry, 121) != RTNORM) return RTERROR;
    if (entry[0] && in_list(list, entry)) {
      if (_wcsicmp(entry, zv_toolkit_text(kTextReference)) == 0) {
        rc = ask_reference(base, &result);
        if (rc != RTNORM) return rc;
        break;
      }
      if (keywords) {
        wcsncpy(keywords, entry, room);
        keywords[std::min(room, wcslen(entry))] = L'\0';
      }
      return RTKWORD;
    }
    if (typed_angle(entry, &result)) break;
    acutPrintf(L"\n%s", zv_toolkit_text(kTextNoAngle));
  }
  if (angle) *angle = normalised(result);
  return RTNORM;
}
