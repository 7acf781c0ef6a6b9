// The machinery of the host's built-in commands: their registration with the
// command line, the prompts that read their answers (points, numbers,
// angles, keywords), the user coordinate system and system variables as the
// commands use them.
//
// A command pulls each answer through host_prompt, which hands out the
// tokens of the acedCommandS call that started it. When those run out while
// the command still asks, a command started from a running command waits
// (on its own fiber) for that caller's next call; otherwise, or once the
// caller ends or prompts itself, the user (the script) answers. An answer that does not fit throws Abort
// after the host's message, so the command ends at once and no later token
// is mistaken for the answer.
#include "cmd_internal.h"

#include "../db/dbhost.h"
#include "../host_internal.h"
#include "../input/input_internal.h"

#include "arx/dbmain.h"
#include "arx/dbundo.h"
#include "platform/hostapi.h"
#include "platform/session.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <map>

namespace arv::cmd {
namespace {

struct Entry {
  Body body;
  bool grouped;
};

std::map<std::wstring, Entry>& entries() {
  static std::map<std::wstring, Entry> m;
  return m;
}

// The handler the command line calls: runs the body inside its undo group
// and turns an Abort into the command's result.
int dispatch(const std::wstring& name) {
  auto it = entries().find(up(name));
  if (it == entries().end()) return RTERROR;
  AcDbDatabase* db = working_db();
  bool grouped = it->second.grouped && db;
  if (grouped) db_undo_group_begin(db);
  int rc = RTNORM;
  try {
    it->second.body();
  } catch (const Abort& a) {
    rc = a.rc;
  }
  // The drawing may have been replaced meanwhile; only close what is open.
  if (grouped && working_db() == db) db_undo_group_end(db);
  return rc;
}

bool whole_number(const std::wstring& t, double& v) {
  if (t.empty()) return false;
  wchar_t* end = nullptr;
  v = std::wcstod(t.c_str(), &end);
  return end && *end == 0 && std::isfinite(v);
}

std::vector<std::wstring> split(const std::wstring& s, wchar_t sep) {
  std::vector<std::wstring> out;
  size_t b = 0;
  while (true) {
    size_t e = s.find(sep, b);
    out.push_back(s.substr(b, e == std::wstring::npos ? std::wstring::npos : e - b));
    if (e == std::wstring::npos) break;
    b = e + 1;
  }
  return out;
}

P3 cross(const P3& a, const P3& b) {
  return P3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double dot(const P3& a, const P3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

void add_command(const wchar_t* name, Body body, bool grouped, bool transparent) {
  entries()[up(name)] = Entry{body, grouped};
  host_register_command(name, dispatch, transparent);
}

// --- values ---

P3 add(const P3& a, const P3& b) { return P3{a.x + b.x, a.y + b.y, a.z + b.z}; }
P3 sub(const P3& a, const P3& b) { return P3{a.x - b.x, a.y - b.y, a.z - b.z}; }
P3 mul(const P3& a, double s) { return P3{a.x * s, a.y * s, a.z * s}; }
double dist(const P3& a, const P3& b) { return std::sqrt(dot(sub(a, b), sub(a, b))); }
double angle_of(const P3& a, const P3& b) {
  double r = std::atan2(b.y - a.y, b.x - a.x);
  return r < 0 ? r + 2 * M_PI : r;
}
P3 polar(const P3& p, double a, double d) { return P3{p.x + d * std::cos(a), p.y + d * std::sin(a), p.z}; }
P3 rotate_about(const P3& p, const P3& c, double a) {
  double dx = p.x - c.x, dy = p.y - c.y, cs = std::cos(a), sn = std::sin(a);
  return P3{c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs, p.z};
}

std::wstring fmt_real(double v) {
  int prec = var_int(L"LUPREC", 4);
  if (prec < 0 || prec > 8) prec = 4;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", prec, std::fabs(v) < 1e-12 ? 0.0 : v);
  return std::wstring(buf, buf + std::char_traits<char>::length(buf));
}

std::wstring fmt_point(const P3& p) { return fmt_real(p.x) + L"," + fmt_real(p.y) + L"," + fmt_real(p.z); }

// --- system variables ---

// Read as the prompts read them.
int var_int(const wchar_t* name, int dflt) { return input::var_int(name, dflt); }

double var_real(const wchar_t* name, double dflt) { return input::var_real(name, dflt); }

std::wstring var_str(const wchar_t* name, const wchar_t* dflt) {
  SysVarValue v;
  if (!sysvar_get(name, v) || v.type != RTSTR) return dflt;
  return v.s;
}

P3 var_point(const wchar_t* name) {
  SysVarValue v;
  if (!sysvar_get(name, v)) return P3{};
  return P3{v.pt[0], v.pt[1], v.pt[2]};
}

void set_var_int(const wchar_t* name, int i) {
  SysVarValue v;
  v.type = sysvar_type(name);
  v.i = i;
  v.r = i;
  sysvar_set_internal(name, v);
}

void set_var_real(const wchar_t* name, double r) {
  SysVarValue v;
  v.type = RTREAL;
  v.r = r;
  sysvar_set_internal(name, v);
}

void set_var_str(const wchar_t* name, const std::wstring& s) {
  SysVarValue v;
  v.type = RTSTR;
  v.s = s;
  sysvar_set_internal(name, v);
}

void set_var_point(const wchar_t* name, const P3& p) {
  SysVarValue v;
  v.type = sysvar_type(name);
  if (v.type != RTPOINT && v.type != RT3DPOINT) return;
  v.pt[0] = p.x;
  v.pt[1] = p.y;
  v.pt[2] = v.type == RTPOINT ? 0.0 : p.z;
  sysvar_set_internal(name, v);
}

// --- the user coordinate system ---

Ucs current_ucs() {
  Ucs u;
  u.org = var_point(L"UCSORG");
  P3 x = var_point(L"UCSXDIR"), y = var_point(L"UCSYDIR");
  double lx = std::sqrt(dot(x, x)), ly = std::sqrt(dot(y, y));
  if (lx < 1e-12 || ly < 1e-12) return u;
  u.x = mul(x, 1 / lx);
  u.y = mul(y, 1 / ly);
  u.z = cross(u.x, u.y);
  return u;
}

void set_ucs(const Ucs& u, const std::wstring& name) {
  set_var_point(L"UCSORG", u.org);
  set_var_point(L"UCSXDIR", u.x);
  set_var_point(L"UCSYDIR", u.y);
  set_var_str(L"UCSNAME", name);
  bool world = dist(u.org, P3{}) < 1e-12 && dist(u.x, P3{1, 0, 0}) < 1e-12 && dist(u.y, P3{0, 1, 0}) < 1e-12;
  set_var_int(L"WORLDUCS", world ? 1 : 0);
}

P3 ucs_to_wcs(const P3& p) {
  Ucs u = current_ucs();
  return add(u.org, add(mul(u.x, p.x), add(mul(u.y, p.y), mul(u.z, p.z))));
}

P3 wcs_to_ucs(const P3& p) {
  Ucs u = current_ucs();
  P3 d = sub(p, u.org);
  return P3{dot(d, u.x), dot(d, u.y), dot(d, u.z)};
}

double ucs_rotation() {
  Ucs u = current_ucs();
  double a = std::atan2(u.x.y, u.x.x);
  return a < 0 ? a + 2 * M_PI : a;
}

double angle_from_units(double v) {
  int au = var_int(L"AUNITS", 0);
  double r = au == 3 ? v : au == 2 ? v * M_PI / 200.0 : v * M_PI / 180.0;
  double base = var_real(L"ANGBASE", 0);
  return var_int(L"ANGDIR", 0) ? base - r : base + r;
}

double angle_to_units(double radians) {
  double base = var_real(L"ANGBASE", 0);
  double r = var_int(L"ANGDIR", 0) ? base - radians : radians - base;
  int au = var_int(L"AUNITS", 0);
  return au == 3 ? r : au == 2 ? r * 200.0 / M_PI : r * 180.0 / M_PI;
}

// --- prompts ---

std::wstring up(const std::wstring& s) {
  std::wstring u = s;
  for (auto& c : u) c = static_cast<wchar_t>(std::towupper(c));
  return u;
}

// Messages of a host command; unseen when a program runs it under CMDECHO 0.
void say(const std::wstring& text) {
  if (!arv::host::program_echo_off()) transcript_write(text);
}

std::wstring ask(const std::wstring& prompt, bool blanks) {
  std::wstring answer;
  if (host_prompt(prompt, answer, blanks) != RTNORM) cancel();
  return answer;
}

void fail(const std::wstring& message) {
  if (!message.empty()) say(L"\n" + message);
  // The command ends at what it was answered: a typed answer did not run
  // as written.
  arv::host::note_refused(message);
  throw Abort{RTERROR};
}

void cancel() { throw Abort{RTCAN}; }

std::wstring match_keyword(const std::wstring& answer, const std::wstring& list) {
  // The host's one keyword rule, shared with acedInitGet's prompts.
  return input::match_keyword(input::parse_keywords(list.c_str()), answer);
}

bool parse_real(const std::wstring& text, double& v) { return whole_number(text, v); }

bool parse_int(const std::wstring& text, int& v) {
  double d;
  if (!whole_number(text, d) || d != std::floor(d) || std::fabs(d) > 2147483647.0) return false;
  v = static_cast<int>(d);
  return true;
}

bool parse_point(const std::wstring& text, P3& wcs, const P3* base) {
  if (text.empty()) return false;
  std::wstring t = text;
  bool rel = t[0] == L'@';
  P3 from = base ? wcs_to_ucs(*base) : var_point(L"LASTPOINT");
  if (rel) t.erase(0, 1);
  P3 u;
  if (rel && t.empty()) {
    u = from;
  } else if (size_t lt = t.find(L'<'); lt != std::wstring::npos) {
    double d, a;
    if (!whole_number(t.substr(0, lt), d) || !whole_number(t.substr(lt + 1), a)) return false;
    double r = angle_from_units(a);
    u = P3{d * std::cos(r), d * std::sin(r), 0};
    if (rel) u = add(u, from);
  } else {
    auto parts = split(t, L',');
    if (parts.size() < 2 || parts.size() > 3) return false;
    double c[3] = {0, 0, 0};
    for (size_t k = 0; k < parts.size(); ++k)
      if (!whole_number(parts[k], c[k])) return false;
    u = P3{c[0], c[1], parts.size() == 3 ? c[2] : (rel ? 0.0 : var_real(L"ELEVATION", 0))};
    if (rel) u = add(u, from);
  }
  wcs = ucs_to_wcs(u);
  return true;
}

// Checks a keyword answer; true with *kw set when it is one.
static bool keyword_answer(const std::wstring& a, std::wstring* kw, const wchar_t* kws) {
  if (!kws) return false;
  std::wstring k = match_keyword(a, kws);
  if (k.empty()) return false;
  if (kw) *kw = k;
  return true;
}

Got ask_point(const std::wstring& prompt, P3& out, std::wstring* kw, const wchar_t* kws, bool enter_ok,
              const P3* base) {
  std::wstring a = ask(prompt);
  if (a.empty()) {
    if (enter_ok) return Got::Enter;
    fail(L"Invalid point.");
  }
  if (keyword_answer(a, kw, kws)) return Got::Keyword;
  if (!parse_point(a, out, base)) fail(kws ? L"Point or option keyword required." : L"Invalid point.");
  set_var_point(L"LASTPOINT", wcs_to_ucs(out));
  return Got::Value;
}

Got ask_real(const std::wstring& prompt, double& out, std::wstring* kw, const wchar_t* kws, bool enter_ok,
             const P3* base) {
  std::wstring a = ask(prompt);
  if (a.empty()) {
    if (enter_ok) return Got::Enter;
    fail(L"Requires numeric distance or second point.");
  }
  if (keyword_answer(a, kw, kws)) return Got::Keyword;
  if (parse_real(a, out)) return Got::Value;
  P3 p;
  if (base && parse_point(a, p, base)) {
    out = dist(*base, p);
    return Got::Value;
  }
  fail(kws ? L"Requires numeric value or option keyword." : L"Requires numeric value.");
}

Got ask_angle(const std::wstring& prompt, double& out, std::wstring* kw, const wchar_t* kws, bool enter_ok,
              const P3* base) {
  std::wstring a = ask(prompt);
  if (a.empty()) {
    if (enter_ok) return Got::Enter;
    fail(L"Requires valid numeric angle or second point.");
  }
  if (keyword_answer(a, kw, kws)) return Got::Keyword;
  double v;
  if (parse_real(a, v)) {
    out = angle_from_units(v);  // measured in the UCS
    return Got::Value;
  }
  P3 p;
  if (base && parse_point(a, p, base)) {
    out = angle_of(wcs_to_ucs(*base), wcs_to_ucs(p));
    return Got::Value;
  }
  fail(L"Requires valid numeric angle or second point.");
}

Got ask_int(const std::wstring& prompt, int& out, bool enter_ok) {
  std::wstring a = ask(prompt);
  if (a.empty()) {
    if (enter_ok) return Got::Enter;
    fail(L"Requires an integer value.");
  }
  if (!parse_int(a, out)) fail(L"Requires an integer value.");
  return Got::Value;
}

std::wstring ask_keyword(const std::wstring& prompt, const wchar_t* kws, const wchar_t* dflt) {
  std::wstring a = ask(prompt);
  if (a.empty()) {
    if (dflt && *dflt) return dflt;
    fail(L"Invalid option keyword.");
  }
  std::wstring k = match_keyword(a, kws);
  if (k.empty()) fail(L"Invalid option keyword.");
  return k;
}

bool ask_yes_no(const std::wstring& prompt, bool dflt) {
  std::wstring k = ask_keyword(prompt, L"Yes No", dflt ? L"Yes" : L"No");
  return k == L"Yes";
}

// --- the working drawing ---

AcDbDatabase* working_db() {
  AcDbHostApplicationServices* s = acdbHostApplicationServices();
  return s ? s->workingDatabase() : nullptr;
}

}  // namespace arv::cmd

namespace arv::cmd {

// --- lists ---

static List& push(List& l, resbuf* rb) {
  if (!rb) return l;
  if (l.tail) l.tail->rbnext = rb;
  else l.head = rb;
  l.tail = rb;
  while (l.tail->rbnext) l.tail = l.tail->rbnext;
  return l;
}

List& List::add(int code, const std::wstring& text) {
  resbuf* rb = acutNewRb(code);
  if (!rb) return *this;
  rb->resval.rstring = static_cast<ACHAR*>(std::malloc((text.size() + 1) * sizeof(ACHAR)));
  if (rb->resval.rstring) std::wcscpy(rb->resval.rstring, text.c_str());
  return push(*this, rb);
}

List& List::add(int code, double v) {
  resbuf* rb = acutNewRb(code);
  if (rb) rb->resval.rreal = v;
  return push(*this, rb);
}

List& List::add(int code, int v) {
  resbuf* rb = acutNewRb(code);
  if (!rb) return *this;
  switch (acdbValueKind(code)) {
    case kArvShort: rb->resval.rint = static_cast<short>(v); break;
    case kArvLong: rb->resval.rlong = v; break;
    case kArvInt64: rb->resval.mnInt64 = v; break;
    case kArvReal: rb->resval.rreal = v; break;
    default: rb->resval.rlong = v; break;
  }
  return push(*this, rb);
}

List& List::add(int code, const P3& p) {
  resbuf* rb = acutNewRb(code);
  if (!rb) return *this;
  rb->resval.rpoint[0] = p.x;
  rb->resval.rpoint[1] = p.y;
  rb->resval.rpoint[2] = p.z;
  return push(*this, rb);
}

List& List::link(resbuf* chain) { return push(*this, chain); }

void ent_head(List& l, const wchar_t* type) {
  l.add(0, type);
  l.add(8, var_str(L"CLAYER", L"0"));
  std::wstring lt = var_str(L"CELTYPE", L"BYLAYER");
  if (up(lt) != L"BYLAYER") l.add(6, lt);
  // The same colour rule as every new entity: a colour kept by its name is
  // its number, a true colour leaves the entity BYLAYER here.
  const long col = db::colour_index_of(var_str(L"CECOLOR", L"BYLAYER"));
  if (col >= 0 && col != 256) l.add(62, int(col));
  if (var_int(L"TILEMODE", 1) == 0 && var_int(L"CVPORT", 2) == 1) l.add(67, 1);
}

}  // namespace arv::cmd
