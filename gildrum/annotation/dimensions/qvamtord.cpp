// The command qvamtord: level marks, ordinate dimensions measured from a
// base point along a direction, each marked with a plus or minus character
// or, at the base level, the zero-level text. See tek_dimension_cmds.h.
//
// The marks are drawn in the paper variant of the current dimension style,
// in a UCS with its origin at the base point and its X axis along the
// direction, all in one "_.DIM" command. Every way out gives back DIMPOST
// and the starting style; the UCS comes back once both UCS commands ran.
#include <cmath>
#include <cwchar>
#include <cwctype>

#include "annotation/dimensions/tek_dimension_cmds.h"
#include "arx/aced_input.h"
#include "arx/acedads.h"
#include "arx/lispapi.h"
#include "core/tek_app.h"
#include "core/tek_dimstyles.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"
#include "zv_geom.h"
#include "zv_input.h"
#include "zv_savevars.h"
#include "zv_text.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

// The command list of the marks, run once.
class MarkList {
 public:
  MarkList() { append(acutBuildList(RTSTR, L"_.DIM", 0)); }
  ~MarkList() { acutRelRb(head_); }
  MarkList(const MarkList&) = delete;
  MarkList& operator=(const MarkList&) = delete;
  void mark(const Point3& feature, const Point3& leader, const wchar_t* text) {
    append(acutBuildList(RTSTR, L"_ORD", RT3DPOINT, feature.ads(), RTSTR, L"_Y", RT3DPOINT, leader.ads(), RTSTR,
                         text, 0));
  }
  int run() {
    append(acutBuildList(RTSTR, L"_EXIT", 0));
    return acedCmdS(head_);
  }

 private:
  void append(resbuf* part) {
    if (!part) return;
    if (tail_) tail_->rbnext = part;
    else head_ = part;
    for (tail_ = part; tail_->rbnext;) tail_ = tail_->rbnext;
  }
  resbuf* head_ = nullptr;
  resbuf* tail_ = nullptr;
};

int ucs(const wchar_t* option, const Point3* point, const double* angle) {
  ZvUcsFollowOff follow;
  if (point) return acedCommandS(RTSTR, L"_.UCS", RTSTR, option, RT3DPOINT, point->ads(), RTNONE);
  if (angle) return acedCommandS(RTSTR, L"_.UCS", RTSTR, option, RTREAL, *angle, RTNONE);
  return acedCommandS(RTSTR, L"_.UCS", RTSTR, option, RTNONE);
}

// A point of prompt 14/number after a new line (rubber band from base).
int ask_point(int number, const Point3* base, Point3* out) {
  wchar_t prompt[256] = L"";
  zv_read_textline(prompt, 14, number);
  acutPrintf(L"\n");
  return zv_getpoint(base, prompt, out, 0, nullptr, nullptr);
}

// The leader side: 1 right (the first letter of 14/76, Enter or an empty
// answer), 0 left (any other keyword), -1 cancelled.
int ask_side() {
  wchar_t keywords[128] = L"", letters[16] = L"", prompt[256] = L"";
  zv_read_textline(keywords, 14, 74);
  zv_read_textline(letters, 14, 76);
  zv_read_textline(prompt, 14, 77);
  acutPrintf(L"\n");
  acedInitGet(0, keywords);
  wchar_t answer[ZV_KEYWORD_LEN] = L"";
  int rc = acedGetKword(prompt, answer);
  if (rc == RTNONE || (rc == RTNORM && !answer[0])) return 1;
  if (rc != RTNORM) return -1;
  return towupper(answer[0]) == towupper(letters[0]) ? 1 : 0;
}

// Asks the feature points in the marks' UCS and adds a mark for each.
void gather_marks(MarkList& marks, int side, double dimscale) {
  wchar_t signs[128] = L"";
  zv_read_textline(signs, 14, 80);
  const wchar_t plus = signs[0] ? signs[0] : L'+';
  const wchar_t minus = signs[0] && signs[1] ? signs[1] : L'-';
  const wchar_t* zero = signs[0] && signs[1] ? signs + 2 : L"";
  Point3 r{};
  while (ask_point(78, nullptr, &r) == RTNORM) {
    r.x = 0;
    r.z = 0;
    wchar_t text[160];
    if (std::fabs(r.y) < 0.1) _snwprintf_s(text, 160, _TRUNCATE, L"%s<>", zero);
    else _snwprintf_s(text, 160, _TRUNCATE, L"<>%c", r.y > 0 ? plus : minus);
    Point3 leader{(side == 1 ? 10.0 : -10.0) * dimscale, r.y, 0};
    marks.mark(r, leader, text);
  }
}

// Steps 3 to 12: everything between the paper style and the way out.
void draw_marks(double dimscale) {
  if (tek_dim_layer_select() != 0) return;
  Point3 p{}, q{};
  if (ask_point(22, nullptr, &p) != RTNORM) return;
  int rc = ask_point(73, &p, &q);
  if (rc == RTNONE) q = Point3{p.x + 1000.0, p.y, p.z};
  else if (rc != RTNORM) return;
  int side = ask_side();
  if (side < 0) return;
  double angle = zv_angle(p, q);
  if (angle == ZV_NO_ANGLE) angle = 0.0;
  zv_angle_to_aunits(angle);
  zv_osmode_save_off();
  bool turned = ucs(L"_OR", &p, nullptr) == RTNORM && ucs(L"_Z", nullptr, &angle) == RTNORM;
  zv_osmode_restore();
  if (!turned) return;
  zv_textstyle_reset();
  MarkList marks;
  zv_osmode_save_off();
  gather_marks(marks, side, dimscale);
  zv_osmode_restore();
  marks.run();
  ucs(L"_P", nullptr, nullptr);
  ucs(L"_P", nullptr, nullptr);
}

}  // namespace

int tek_cmd_qvamtord() {
  TekCommandScope frame;
  double dimscale = 1.0;
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &dimscale);
  tek_dimstyle_paper_toggle(1);
  wchar_t post[256] = L"";
  zv_get_var(L"DIMPOST", ZV_T_STRING, post);
  zv_dimvar_set(L"DIMPOST", ZV_T_STRING, L".");
  draw_marks(dimscale);
  zv_dimvar_set(L"DIMPOST", ZV_T_STRING, post[0] ? post : L".");
  tek_dimstyle_paper_toggle(0);
  acedRetVoid();
  return 0;
}
