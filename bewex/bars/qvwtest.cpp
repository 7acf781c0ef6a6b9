// The developers' test commands qvwtest to qvwtest5, and the wildcard
// match no command calls (see wap_devtest.h).
#include <cmath>
#include <cwchar>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "bars/wap_check.h"
#include "bars/wap_devtest.h"
#include "shell/wap_app.h"
#include "shell/wap_helpers.h"
#include "zv_block.h"
#include "zv_entity.h"
#include "zv_geom.h"
#include "zv_select.h"
#include "zv_entmake.h"
#include "zv_getvalue.h"
#include "zv_group.h"
#include "zv_input.h"
#include "zv_savevars.h"
#include "zv_text.h"
#include "zv_values.h"

namespace {

// The element record of a stirrup as the test draws it.
resbuf* stirrup_record() { return acutBuildList(1002, L"{", 1000, L"BEUGEL_WAPENING", 1002, L"}", 0); }

// A polyline of two points on WAP25 carrying the stirrup record.
void stirrup_side(const Point3& a, const Point3& b, ads_name ss) {
  // The BEWEX application name is registered first, because extended data can only be attached
  // under a registered name.
  zv_regapp(L"BEWEX");
  // The -3 code opens the extended-data section, and the group inside holds the same stirrup
  // record that stirrup_record builds.
  resbuf* xd = acutBuildList(-3, 1001, L"BEWEX", 1002, L"{", 1000, L"BEUGEL_WAPENING", 1002, L"}", 0);
  const Point3 pts[2] = {{a.x, a.y, 0.0}, {b.x, b.y, 0.0}};
  // The polyline is added to the selection only when it was actually created. The extended data is
  // released on both paths.
  if (zv_entmake_pline(pts, 2, L"WAP25", xd, 0, ZV_SPACE_CURRENT) == 0) wap_add_to_selection(ss, 0);
  zv_relrb(xd);
}

// Draws an annotation line on WAPTXT and adds it to the selection only if it was made.
void text_line(const Point3& a, const Point3& b, ads_name ss) {
  if (zv_entmake_line_2p(a, b, L"WAPTXT", nullptr, ZV_SPACE_CURRENT) == 0) wap_add_to_selection(ss, 0);
}

// The drawing of steps 5 to 7, between the two inner points.
void draw_stirrups(Point3 left, Point3 right, double spacing, double diameter) {
  Point3 l[2], r[2];
  // Each inner point must yield its two crossed-bar points; if either lookup fails, nothing at all
  // is drawn.
  if (wap_find_crossed_bars(left, l, diameter) != 0 || wap_find_crossed_bars(right, r, diameter) != 0) return;
  const double d = zv_distance(l[0], r[0]);
  // Only whole spacings fit, and the remainder is split over both ends. For example, d 1000 with
  // spacing 300 gives count 3 and rest (1000 - 900) / 2 = 50, so both stirrup sides move 50
  // inward.
  const int count = int(d / spacing);
  const double rest = (d - count * spacing) / 2;
  for (Point3& p : l) p.x += rest;
  for (Point3& p : r) p.x -= rest;
  ads_name ss;
  wap_add_to_selection(ss, 1);
  stirrup_side(l[0], l[1], ss);
  stirrup_side(r[0], r[1], ss);
  // Every annotation offset is a multiple of DIMSCALE, so with DIMSCALE 10 the dimension line sits
  // 250 above the left stirrup.
  double s = 1.0;
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &s);
  const double y = l[0].y + 25 * s;
  const Point3 start{l[0].x - 25 * s, y, 0.0};
  // The dimension line runs from 25 units left of the left stirrup to 1 unit past the right one,
  // with a tick at each stirrup from 1 above to 5 below it.
  text_line(start, Point3{r[0].x + s, y, 0.0}, ss);
  text_line(Point3{l[0].x, y + s, 0.0}, Point3{l[0].x, y - 5 * s, 0.0}, ss);
  text_line(Point3{r[0].x, y + s, 0.0}, Point3{r[0].x, y - 5 * s, 0.0}, ss);
  zv_textstyle_activate_zvfont(2.5 * s);
  wchar_t text[64];
  // For example, diameter 6 gives "Bgl. 6.0", and count 3 with spacing 300 gives "3x300" centred
  // between the stirrups.
  swprintf(text, 64, L"Bgl. %.1lf", diameter);
  if (zv_text(text, Point3{start.x + s, y + s, 0.0}, ZvTextAngle::Radians(0.0), 0) == 0)
    wap_add_to_selection(ss, 0);
  swprintf(text, 64, L"%dx%.0lf", count, spacing);
  if (zv_text(text, Point3{(l[0].x + r[0].x) / 2, y, 0.0}, ZvTextAngle::Radians(0.0), 1) == 0) {
    wap_add_to_selection(ss, 0);
    EntityName last;
    // Nothing is made between the count text and this call, so the last entity is that text, and
    // only it receives the stirrup record.
    zv_entlast(&last);
    resbuf* items = stirrup_record();
    zv_xdata_set(last, L"BEWEX", items, 0);
    zv_relrb(items);
  }
  EntityName set;
  zv_ename_from_ads(set, ss);
  // All entities made here are grouped as BGL, and the selection set is freed afterwards.
  zv_group_create(set, L"BGL", nullptr, nullptr);
  acedSSFree(ss);
}

}  // namespace

int qvwtest3() {
  CZvCommandScope scope;
  double spacing = 300.0, diameter = 6.0;
  Point3 a, b;
  if (zv_getpoint(nullptr, L"\nGeef eerste grenspunt: ", &a, 0, nullptr, nullptr) == RTNORM &&
      zv_getpoint(&a, L"\nGeef tweede grenspunt: ", &b, 0, nullptr, nullptr) == RTNORM) {
    // Object snap is saved and switched off for the whole prompt-and-draw sequence and is restored
    // on every path afterwards.
    zv_osmode_save_off();
    // The points are ordered by x, so they may be picked either way round. Each is then moved 50
    // inward; picks at x 1000 and 0 give left 50 and right 950.
    Point3 left = a.x <= b.x ? a : b, right = a.x <= b.x ? b : a;
    left.x += 50.0;
    right.x -= 50.0;
    // Points less than 100 apart leave the insets crossed, and the command stops.
    if (left.x > right.x) {
      acutPrintf(L"\nAfstand te klein, commando wordt afgebroken");
    } else {
      wchar_t prompt[64];
      // Both values divide or offset: neither may be 0 or less.
      acutPrintf(L"\n");
      // The prompt shows the current value, 300 for spacing and 6 for diameter on the first run.
      swprintf(prompt, 64, L"Geef de hoh-afstand <%.0lf>: ", spacing);
      if (zv_getreal_checked(prompt, &spacing, nullptr, ZV_RULE_POSITIVE, 1) == RTNORM) {
        acutPrintf(L"\n");
        swprintf(prompt, 64, L"Geef de beugeldiameter <%.0lf>: ", diameter);
        if (zv_getreal_checked(prompt, &diameter, nullptr, ZV_RULE_POSITIVE, 1) == RTNORM)
          draw_stirrups(left, right, spacing, diameter);
      }
    }
    zv_osmode_restore();
  }
  acedRetVoid();
  return 0;
}

int qvwtest() {
  // One fixed layout: two horizontal and two vertical lines with a rotated
  // dimension over each pair's gap and ends, points typed as texts.
  static const wchar_t* const lines[4][2] = {{L"31500,-6150,0", L"29500,-6150,0"},
                                             {L"31500,-6050,0", L"29500,-6050,0"},
                                             {L"31400,-6150,0", L"31400,-2850,0"},
                                             {L"31500,-6150,0", L"31500,-2850,0"}};
  // Each LINE command gets its two points and then an empty string that ends it.
  for (const auto& l : lines)
    acedCommandS(RTSTR, L"_LINE", RTSTR, l[0], RTSTR, l[1], RTSTR, L"", RTNONE);
  struct Dimension {
    double angle;
    const wchar_t* points[3];
  };
  static const Dimension dims[4] = {
      {90.0, {L"30850.6,-6150.0,0", L"30850.6,-6050.0,0", L"30850.6,-6150.0,0"}},
      {90.0, {L"30850.6,-2850.0,0", L"30850.6,-2750.0,0", L"30850.6,-2850.0,0"}},
      {0.0, {L"31500.6,-5000.0,0", L"31400.6,-5000.0,0", L"31500.6,-5000.0,0"}},
      {0.0, {L"29600.6,-5000.0,0", L"29500.6,-5000.0,0", L"29600.6,-5000.0,0"}},
  };
  for (const Dimension& d : dims)
    acedCommandS(RTSTR, L"_.DIM", RTSTR, L"_Rotate", RTREAL, d.angle, RTSTR, d.points[0], RTSTR,
                 d.points[1], RTSTR, d.points[2], RTSTR, L"s=<>", RTSTR, L"_EXIT", RTNONE);
  acedRetVoid();
  return 0;
}

// This command only makes sure the block QVWTEST1 exists; qvwtest2 and qvwtest4 only open and
// close a command scope.
int qvwtest1() {
  CZvCommandScope scope;
  zv_block_ensure(L"QVWTEST1");
  acedRetVoid();
  return 0;
}

int qvwtest2() {
  CZvCommandScope scope;
  acedRetVoid();
  return 0;
}

int qvwtest4() { return qvwtest2(); }

int qvwtest5() {
  CZvCommandScope scope;
  // CMDECHO is set to 1 while the empty groups are exploded and then restored.
  zv_save_sysvar(L"CMDECHO", 1);
  wap_explode_empty_groups();
  zv_restore_sysvar(L"CMDECHO");
  acedRetVoid();
  return 0;
}

// Returns 1 when the whole text matches: "*" matches any run, including an empty one, "?" matches
// one character, and any other character must be equal, so case counts. A null pattern or text
// gives 0. For "a*c" against "abbc", the star first takes nothing, then "b", then "bb", and the
// final "c" matches, giving 1.
int wap_wildcard_match(const wchar_t* pattern, const wchar_t* text) {
  if (!pattern || !text) return 0;
  const wchar_t* star = nullptr;  // the last "*" seen
  const wchar_t* resume = nullptr;  // where the text goes on after it
  while (*text) {
    if (*pattern == L'*') {
      star = pattern++;
      resume = text;
    } else if (*pattern == L'?' || *pattern == *text) {
      ++pattern;
      ++text;
    } else if (star) {
      // The last "*" takes one more character and the rest is tried again.
      pattern = star + 1;
      text = ++resume;
    } else {
      return 0;
    }
  }
  while (*pattern == L'*') ++pattern;
  return *pattern == L'\0' ? 1 : 0;
}
