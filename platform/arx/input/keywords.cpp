// acedInitGet and the host's keyword rules, acedGetInput, and the shared
// helpers of the prompts (one prompt round, system variables, angle and
// coordinate conventions).
//
// The control that acedInitGet sets lives until the next prompt takes it,
// as on the host: a prompt that never happens leaves it for the following
// one. Keyword matching follows the host: the capitals of a keyword are its
// short form, any longer prefix of the word also answers, an exact word
// always wins over an abbreviation of another keyword.
#include "input_internal.h"
#include "../host_internal.h"

#include <cmath>
#include <cwctype>

#include "arx/aced_input.h"
#include "arx/dbads.h"
#include "arx/sysvars.h"
#include "platform/hostapi.h"
#include "platform/session.h"

namespace arv::input {
namespace {

struct State {
  Control pending;
  std::wstring lastInput;
};

State& st() {
  static State s;
  return s;
}

std::wstring upper(const std::wstring& s) {
  std::wstring u = s;
  for (auto& c : u) c = static_cast<wchar_t>(std::towupper(c));
  return u;
}

std::vector<std::wstring> split_blanks(const wchar_t* s) {
  std::vector<std::wstring> out;
  std::wstring cur;
  for (; s && *s; ++s) {
    if (*s == L' ' || *s == L'\t') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += *s;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

Keyword make_keyword(const std::wstring& word) {
  Keyword k;
  size_t comma = word.find(L',');
  if (comma != std::wstring::npos) {  // "LTYPE,LT": explicit short form
    k.local = word.substr(0, comma);
    k.shortForm = upper(word.substr(comma + 1));
    k.minPrefix = k.shortForm.empty() ? k.local.size() : k.shortForm.size();
    if (k.shortForm.empty()) k.shortForm = upper(k.local);
    return k;
  }
  k.local = word;
  // Digits count with the capitals: "3P" takes both, "3point" answers "3".
  auto marks = [](wchar_t c) { return std::iswupper(c) || std::iswdigit(c); };
  size_t i = 0;
  while (i < word.size() && !marks(word[i])) ++i;
  if (i == word.size()) {  // no capitals: the whole word
    k.shortForm = upper(word);
    k.minPrefix = word.size();
    return k;
  }
  size_t j = i;
  while (j < word.size() && marks(word[j])) ++j;
  k.shortForm = upper(word.substr(i, j - i));
  k.minPrefix = j;  // "LType": LT and longer prefixes; "eXit": "ex" and longer
  return k;
}

// True when the (upper-cased) answer names the keyword's local spelling.
bool answers(const std::wstring& typedUpper, const Keyword& k) {
  std::wstring w = upper(k.local);
  if (typedUpper.empty()) return false;
  if (typedUpper == w || typedUpper == k.shortForm) return true;
  return typedUpper.size() >= k.minPrefix && typedUpper.size() <= w.size() && w.compare(0, typedUpper.size(), typedUpper) == 0;
}

}  // namespace

std::vector<Keyword> parse_keywords(const wchar_t* list) {
  std::vector<std::wstring> words = split_blanks(list);
  size_t g = words.size();
  for (size_t i = 0; i < words.size(); ++i)
    if (words[i][0] == L'_') { g = i; break; }
  std::vector<Keyword> kws;
  for (size_t i = 0; i < g; ++i) kws.push_back(make_keyword(words[i]));
  // Global forms pair with the local ones in order; a list whose halves do
  // not pair up keeps its local forms only.
  if (g < words.size() && words.size() - g == g) {
    for (size_t i = 0; i < g; ++i) {
      std::wstring w = words[g + i];
      if (i == 0) w.erase(0, 1);
      size_t comma = w.find(L',');
      kws[i].global = comma == std::wstring::npos ? w : w.substr(0, comma);
    }
  }
  return kws;
}

Control take_control() {
  Control c = std::move(st().pending);
  st().pending = Control{};
  return c;
}

std::wstring match_keyword(const std::vector<Keyword>& kws, const std::wstring& answer) {
  if (answer.empty()) return L"";
  bool global = answer[0] == L'_' && answer.size() > 1;
  std::wstring t = upper(global ? answer.substr(1) : answer);
  auto spelled = [](const Keyword& k) { return k.global.empty() ? k.local : k.global; };
  if (global) {
    // Global forms first; a "_" answer may also name a local form.
    for (const auto& k : kws)
      if (!k.global.empty() && upper(k.global) == t) return k.global;
    for (const auto& k : kws)
      if (!k.global.empty() && answers(t, make_keyword(k.global))) return k.global;
  }
  for (const auto& k : kws)
    if (upper(k.local) == t) return spelled(k);
  for (const auto& k : kws)
    if (answers(t, k)) return spelled(k);
  return L"";
}

void set_last_input(const std::wstring& text) { st().lastInput = text; }

int copy_out(const std::wstring& text, wchar_t* result, size_t size) {
  size_t n = text.size() < size - 1 ? text.size() : size - 1;
  text.copy(result, n);
  result[n] = 0;
  return n < text.size() ? RTINPUTTRUNCATED : RTNORM;
}

int ask(const wchar_t* prompt, std::wstring& answer, bool blanks) {
  return arv::host_prompt(prompt ? prompt : L"", answer, blanks);
}

void say(const std::wstring& text) { arv::transcript_write(L"\n" + text); }

void refuse(const std::wstring& text) {
  say(text);
  arv::host::note_refused(text);
}

int keyword_answer(const Control& c, const std::wstring& answer) {
  std::wstring k = match_keyword(c.keywords, answer);
  if (!k.empty()) {
    set_last_input(k);
    return RTKWORD;
  }
  if ((c.flags & 128) && !answer.empty()) {
    set_last_input(answer);
    return RTKWORD;
  }
  return 0;
}

double var_real(const wchar_t* name, double dflt) {
  SysVarValue v;
  if (!sysvar_get(name, v)) return dflt;
  if (v.type == RTREAL) return v.r;
  if (v.type == RTSHORT || v.type == RTLONG) return v.i;
  return dflt;
}

int var_int(const wchar_t* name, int dflt) {
  SysVarValue v;
  if (!sysvar_get(name, v)) return dflt;
  if (v.type == RTSHORT || v.type == RTLONG) return v.i;
  if (v.type == RTREAL) return static_cast<int>(v.r);
  return dflt;
}

bool var_point(const wchar_t* name, double out[3]) {
  SysVarValue v;
  if (!sysvar_get(name, v) || (v.type != RTPOINT && v.type != RT3DPOINT)) return false;
  for (int i = 0; i < 3; ++i) out[i] = v.pt[i];
  return true;
}

void set_lastpoint(const double ucs[3]) {
  SysVarValue v;
  v.type = RT3DPOINT;
  for (int i = 0; i < 3; ++i) v.pt[i] = ucs[i];
  sysvar_set_internal(L"LASTPOINT", v);
}

double norm_angle(double a) {
  const double full = 2 * M_PI;
  a = std::fmod(a, full);
  if (a < 0) a += full;
  if (a >= full) a -= full;
  return a;
}

double direction_of_typed(double typed) {
  double base = var_real(L"ANGBASE", 0.0);
  return var_int(L"ANGDIR", 0) == 1 ? base - typed : base + typed;
}

double typed_of_direction(double direction) {
  double base = var_real(L"ANGBASE", 0.0);
  return var_int(L"ANGDIR", 0) == 1 ? base - direction : direction - base;
}

namespace {

// A point from one coordinate system (0 WCS, 1 UCS) to the other; unmoved
// when the host cannot say.
void trans_point(const double in[3], int fromCs, int toCs, double out[3]) {
  resbuf from{}, to{};
  from.restype = RTSHORT;
  from.resval.rint = fromCs;
  to.restype = RTSHORT;
  to.resval.rint = toCs;
  if (acedTrans(in, &from, &to, 0, out) != RTNORM)
    for (int i = 0; i < 3; ++i) out[i] = in[i];
}

}  // namespace

void ucs_to_wcs(const double in[3], double out[3]) { trans_point(in, 1, 0, out); }

void wcs_to_ucs(const double in[3], double out[3]) { trans_point(in, 0, 1, out); }

double units_per_pixel() {
  double size = var_real(L"VIEWSIZE", 297.0);
  double screen[3] = {0, 0, 0};
  double height = 1000.0;  // a host that does not tell its screen
  if (var_point(L"SCREENSIZE", screen) && screen[1] >= 1.0) height = screen[1];
  return size / height;
}

}  // namespace arv::input

using namespace arv::input;

int acedInitGet(int flags, const ACHAR* keywords) {
  if (flags < 0) return RTERROR;
  st().pending.flags = flags;
  st().pending.keywords = parse_keywords(keywords);
  return RTNORM;
}

int acedGetInput(ACHAR* result, size_t size) {
  if (!result || size == 0) return RTERROR;
  return copy_out(st().lastInput, result, size);
}
