// Input events, temporary graphics, screens and text boxes of the host
// without a screen: events come from the input queue, what would be drawn
// is written to the transcript, text boxes follow fixed metrics.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <string>

#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/dbads.h"
#include "arx/sysvars.h"
#include "../db/dbmodel.h"
#include "input_internal.h"
#include "platform/session.h"
#include "win32/systime.h"

namespace {

std::wstring num(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.6g", std::fabs(v) < 5e-13 ? 0.0 : v);
  return std::wstring(buf, buf + std::strlen(buf));
}

std::wstring pt(const double p[3]) { return num(p[0]) + L"," + num(p[1]) + L"," + num(p[2]); }

void record(const std::wstring& line) { arv::transcript_write(L"\n[" + line + L"]"); }

std::wstring upper(std::wstring s) {
  for (auto& c : s) c = static_cast<wchar_t>(std::towupper(c));
  return s;
}

// Takes the next answer token without showing a prompt.
arv::Answer next_token() { return arv::input_next_answer(false); }

// True when an input event is on its way: the rest of the line being
// typed, or a next line that starts with an event word or is Esc.
bool event_waiting() {
  if (arv::input_exhausted()) return false;
  if (!arv::input_at_line_start()) return true;
  std::wstring line;
  if (!arv::input_peek_line(line)) return false;
  size_t b = line.find_first_not_of(L" \t");
  if (b == std::wstring::npos) return false;
  size_t e = line.find_first_of(L" \t", b);
  std::wstring word = upper(line.substr(b, e == std::wstring::npos ? std::wstring::npos : e - b));
  return word == L"PICK" || word == L"MOVE" || word == L"KEY" || word == L"BUTTON" || word == L"^C";
}

double g_cursor[3] = {0, 0, 0};  // where the last pick or motion left the cursor
int g_idleReads = 0;             // tracking reads in a row that timed out

}  // namespace

int acedGrRead(int track, int* type, resbuf* result) {
  if (!type || !result) return RTERROR;
  if ((track & 1) && !event_waiting()) {
    if (++g_idleReads > kGrReadIdleLimit) {
      g_idleReads = 0;
      return RTCAN;
    }
    Sleep(kGrReadIdleMs);
    *type = 5;
    result->restype = RT3DPOINT;
    for (int i = 0; i < 3; ++i) result->resval.rpoint[i] = g_cursor[i];
    return RTNORM;
  }
  g_idleReads = 0;
  while (true) {
    arv::Answer a = next_token();
    if (a.kind == arv::AnswerKind::Cancel) return RTCAN;
    std::wstring word = upper(a.text);
    if (word.empty()) {
      *type = 2;
      result->restype = RTSHORT;
      result->resval.rint = 13;
      return RTNORM;
    }
    double p[3];
    if (word == L"PICK" || word == L"MOVE") {
      arv::Answer b = next_token();
      if (b.kind == arv::AnswerKind::Cancel) return RTCAN;
      if (!arv::input_parse_point(b.text.c_str(), nullptr, p)) return RTERROR;
      if (word == L"MOVE" && !(track & 1)) continue;  // motion is not tracked
      *type = word == L"PICK" ? 3 : 5;
      result->restype = RT3DPOINT;
      for (int i = 0; i < 3; ++i) result->resval.rpoint[i] = g_cursor[i] = p[i];
      return RTNORM;
    }
    if (word == L"KEY" || word == L"BUTTON") {
      arv::Answer b = next_token();
      if (b.kind == arv::AnswerKind::Cancel) return RTCAN;
      int code = 0;
      if (b.text.size() == 1 && word == L"KEY") {
        code = b.text[0];
      } else {
        wchar_t* end = nullptr;
        long v = std::wcstol(b.text.c_str(), &end, 10);
        if (b.text.empty() || !end || *end || v < 0 || v > 32767) return RTERROR;
        code = static_cast<int>(v);
      }
      *type = word == L"KEY" ? 2 : 6;
      result->restype = RTSHORT;
      result->resval.rint = static_cast<short>(code);
      return RTNORM;
    }
    if (arv::input_parse_point(a.text.c_str(), nullptr, p)) {
      *type = 3;
      result->restype = RT3DPOINT;
      for (int i = 0; i < 3; ++i) result->resval.rpoint[i] = g_cursor[i] = p[i];
      return RTNORM;
    }
    return RTERROR;
  }
}

int acedGrDraw(const ads_point from, const ads_point to, int color, int hl) {
  if (!from || !to) return RTERROR;
  record(L"GrDraw " + pt(from) + L" " + pt(to) + L" colour " + std::to_wstring(color) + L" highlight " +
         std::to_wstring(hl));
  return RTNORM;
}

int acedGrVecs(const resbuf* vlist, ads_matrix mat) {
  int vectors = 0, points = 0;
  for (const resbuf* rb = vlist; rb; rb = rb->rbnext) {
    if (rb->restype == RTPOINT || rb->restype == RT3DPOINT) {
      if (++points % 2 == 0) ++vectors;
    } else if (rb->restype != RTSHORT) {
      return RTERROR;
    }
  }
  if (points % 2) return RTERROR;
  record(L"GrVecs " + std::to_wstring(vectors) + L" vectors" + (mat ? L" transformed" : L""));
  return RTNORM;
}

int acedGrText(int box, const ACHAR* text, int hl) {
  record(L"GrText " + std::to_wstring(box) + L": " + (text ? text : L"") + (hl ? L" (highlighted)" : L""));
  return RTNORM;
}

int acedRedraw(const ads_name ent, int mode) {
  if (ent && !ads_name_nil(ent)) {
    if (!arv::db::record_of_name(ent)) return RTERROR;
    record(L"Redraw entity mode " + std::to_wstring(mode));
  } else {
    record(L"Redraw");
  }
  return RTNORM;
}

namespace {
// The status bar's progress meter: shown, and its range.
struct Meter {
  bool shown = false;
  int lo = 0, hi = 0;
};
Meter& meter() {
  static Meter m;
  return m;
}
}  // namespace

int acedSetStatusBarProgressMeter(const ACHAR* label, int min_pos, int max_pos) {
  if (min_pos > max_pos) return -1;
  meter() = Meter{true, min_pos, max_pos};
  record(L"Progress meter: " + std::wstring(label ? label : L"") + L" " + std::to_wstring(min_pos) + L".." +
         std::to_wstring(max_pos));
  return 0;
}

int acedSetStatusBarProgressMeterPos(int pos) {
  Meter& m = meter();
  if (!m.shown) return -1;
  pos = pos < m.lo ? m.lo : pos > m.hi ? m.hi : pos;
  record(L"Progress " + std::to_wstring(pos));
  return 0;
}

void acedRestoreStatusBar() {
  meter().shown = false;
  record(L"Status bar restored");
}

int acedMenuCmd(const ACHAR* str) {
  record(L"MenuCmd " + std::wstring(str ? str : L""));
  return RTNORM;
}

int acedUsrBrk() {
  std::wstring line;
  if (!arv::input_at_line_start() || !arv::input_peek_line(line)) return 0;
  size_t b = line.find_first_not_of(L" \t");
  size_t e = line.find_last_not_of(L" \t");
  if (b == std::wstring::npos || upper(line.substr(b, e - b + 1)) != L"^BREAK") return 0;
  arv::input_next_answer(true);
  arv::transcript_write(L"\n*Break*");
  return 1;
}

int acedTextPage() {
  record(L"Text page");
  return RTNORM;
}

int acedTextScr() {
  record(L"Text screen");
  return RTNORM;
}

int acedGraphScr() {
  record(L"Graphics screen");
  return RTNORM;
}

namespace arv {

double text_width(const wchar_t* text, double height, double widthFactor) {
  if (!text) return 0;
  size_t count = 0;
  for (const wchar_t* s = text; *s;) {
    if (s[0] == L'%' && s[1] == L'%' && s[2]) {
      wchar_t c = static_cast<wchar_t>(std::towupper(s[2]));
      if (c == L'O' || c == L'U') { s += 3; continue; }
      if (std::iswdigit(c)) {  // %%nnn: one character by its code
        s += 2;
        for (int i = 0; i < 3 && std::iswdigit(*s); ++i) ++s;
        ++count;
        continue;
      }
      s += 3;
      ++count;
      continue;
    }
    ++s;
    ++count;
  }
  return static_cast<double>(count) * height * widthFactor * 6.0 / 7.0;
}

}  // namespace arv

int acedTextBox(const resbuf* args, ads_point pt1, ads_point pt2) {
  if (!pt1 || !pt2) return RTERROR;
  const wchar_t* text = nullptr;
  const wchar_t* style = nullptr;
  double height = -1, width = -1;
  for (const resbuf* rb = args; rb; rb = rb->rbnext) {
    if (rb->restype == 1) text = rb->resval.rstring;
    else if (rb->restype == 7) style = rb->resval.rstring;
    else if (rb->restype == 40) height = rb->resval.rreal;
    else if (rb->restype == 41) width = rb->resval.rreal;
  }
  if (!text) return RTERROR;
  if (height <= 0 || width <= 0) {
    std::wstring name = style ? style : L"";
    if (name.empty()) {
      arv::SysVarValue v;
      name = arv::sysvar_get(L"TEXTSTYLE", v) && v.type == RTSTR && !v.s.empty() ? v.s : L"STANDARD";
    }
    double styleHeight = 0, styleWidth = 1;
    if (resbuf* rec = acdbTblSearch(L"STYLE", name.c_str(), 0)) {
      for (resbuf* rb = rec; rb; rb = rb->rbnext) {
        if (rb->restype == 40) styleHeight = rb->resval.rreal;
        if (rb->restype == 41) styleWidth = rb->resval.rreal;
      }
      acutRelRb(rec);
    }
    if (height <= 0) height = styleHeight > 0 ? styleHeight : arv::input::var_real(L"TEXTSIZE", 2.5);
    if (width <= 0) width = styleWidth > 0 ? styleWidth : 1.0;
  }
  pt1[0] = pt1[1] = pt1[2] = 0;
  pt2[0] = arv::text_width(text, height, width);
  pt2[1] = *text ? height : 0;
  pt2[2] = 0;
  return RTNORM;
}
