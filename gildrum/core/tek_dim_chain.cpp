// The dimension chain of the drafting module: rotated dimensions through a
// set of points along any direction, an optional total dimension and
// optional ordinate dimensions, all fed to the host's "_.DIM" command as
// one command list. See tek_dimstyles.h.
//
// The chain works on copies of the caller's points: A, the points handed to
// the host, and B, their positions along the dimension direction. With
// [Maatvoering] MaatlijnRoteerUCS on, the UCS is turned to the dimension
// direction for the time of the chain, so the host measures along X;
// otherwise the points are turned about the location instead and the
// dimension commands get the angle itself.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <numeric>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_dimstyles.h"
#include "zv_catalog.h"
#include "zv_input.h"
#include "zv_ini.h"
#include "zv_savevars.h"
#include "zv_text.h"
#include "zv_types.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

// A command list under construction, run once by acedCmdS.
class CommandList {
 public:
  CommandList() = default;
  // The whole chain is released when the list goes out of scope, whether run was called or not.
  ~CommandList() { acutRelRb(head_); }
  CommandList(const CommandList&) = delete;
  CommandList& operator=(const CommandList&) = delete;

  // The string is copied with its terminator into its own buffer, so the caller's text may change
  // or vanish after the call.
  CommandList& text(const wchar_t* s) {
    resbuf* r = add(RTSTR);
    if (r) {
      size_t n = wcslen(s) + 1;
      r->resval.rstring = static_cast<wchar_t*>(malloc(n * sizeof(wchar_t)));
      if (r->resval.rstring) wmemcpy(r->resval.rstring, s, n);
    }
    return *this;
  }
  CommandList& real(double v) {
    if (resbuf* r = add(RTREAL)) r->resval.rreal = v;
    return *this;
  }
  CommandList& point(const Point3& p) {
    if (resbuf* r = add(RT3DPOINT)) {
      r->resval.rpoint[0] = p.x;
      r->resval.rpoint[1] = p.y;
      r->resval.rpoint[2] = p.z;
    }
    return *this;
  }
  // An empty list returns RTNORM without calling the host; otherwise the host gets every token in
  // the order added, as one command sequence.
  int run() { return head_ ? acedCmdS(head_) : RTNORM; }

 private:
  // New nodes go at the tail, which keeps the tokens in call order; when no node can be made
  // nothing is appended and the caller adds no value.
  resbuf* add(int type) {
    resbuf* r = acutNewRb(type);
    if (!r) return nullptr;
    if (tail_) tail_->rbnext = r;
    else head_ = r;
    tail_ = r;
    return r;
  }
  resbuf* head_ = nullptr;
  resbuf* tail_ = nullptr;
};

// Each call is one host UCS command; the callers pair every "_OR" or "_Z" with a later "_P", so
// the number of calls must stay matched.
int ucs(const wchar_t* option, const double* value, const Point3* point) {
  ZvUcsFollowOff follow;
  CommandList l;
  l.text(L"_.UCS").text(option);
  if (value) l.real(*value);
  if (point) l.point(*point);
  return l.run();
}

// Reads from [Maatvoering] of the user file; when the read fails, def is returned.
int32_t dim_setting(const wchar_t* item, int32_t def) {
  int32_t v = def;
  if (zv_get_ini(tek_cfg_user_ini(), L"Maatvoering", item, ZV_T_SHORT, &v) != 0) v = def;
  return v;
}

// p turned about c by angle in XY.
Point3 turned(const Point3& p, const Point3& c, double angle) {
  double s = std::sin(angle), co = std::cos(angle);
  double dx = p.x - c.x, dy = p.y - c.y;
  return Point3{c.x + dx * co - dy * s, c.y + dx * s + dy * co, p.z};
}

// The chain converts points away from system 1 before a UCS command and back after it, so their
// coordinates follow the new system.
void to_ucs(std::vector<Point3>& pts, int to, int from) {
  for (Point3& p : pts) zv_trans_point(p, to, from);
}

// Gives 0.0 when DIMSCALE cannot be read.
double dimscale() {
  double d = 0.0;
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &d);
  return d;
}

// The total question: yes (Enter or the yes keyword), no, or cancelled.
enum class Answer { Yes, No, Cancel };
// Keywords, prompt and yes word come from catalogue messages 23 to 25 of set 14. Only first
// letters are compared, ignoring case: a yes text "Ja" and the answer "jA" give Yes; any other
// keyword gives No.
Answer ask_total() {
  wchar_t keywords[256] = L"";
  wchar_t prompt[256] = L"";
  wchar_t yes[64] = L"";
  zv_read_textline(keywords, 14, 23);
  zv_read_textline(prompt, 14, 24);
  zv_read_textline(yes, 14, 25);
  acutPrintf(L"\n");
  acedInitGet(0, keywords);
  wchar_t answer[11] = L"";
  int rc = acedGetKword(prompt, answer);
  if (rc == RTNONE) return Answer::Yes;
  if (rc != RTNORM) return Answer::Cancel;
  return towupper(answer[0]) == towupper(yes[0]) ? Answer::Yes : Answer::No;
}

}  // namespace

// The distance is TotaalmaatAfstand (0 counts as 8) times DIMSCALE. The location moves to the side
// with fewer points: with 3 points below and 1 at or above, distance 8 and DIMSCALE 10, y goes up
// by 80; ties move it down.
int tek_dim_total_offset(Point3& location, const Point3* points, int32_t n) {
  int32_t distance = dim_setting(L"TotaalmaatAfstand", 8);
  if (distance == 0) distance = 8;
  double d = distance * dimscale();
  if (n < 1) {
    location.y -= d;
    return 0;
  }
  int above = 0, below = 0;
  for (int32_t i = 0; i < n; ++i) (points[i].y >= location.y ? above : below)++;
  location.y += above < below ? d : -d;
  return 0;
}

// A z above 0 on origin asks for the half-turned version and is then cleared. The paper style is
// on for the whole call and switched off at the end on every path; only the X of the picked point
// is used. Returns 1 when the pick fails or there are no points.
int tek_dim_ordinate_chain(Point3& origin, const Point3* points, int32_t n) {
  bool flip = origin.z > 0;
  origin.z = 0;
  tek_dimstyle_paper_toggle(1);
  wchar_t prompt[256] = L"";
  zv_read_textline(prompt, 14, 26);
  zv_osmode_restore();
  acutPrintf(L"\n");
  Point3 picked{0, 0, 0};
  int rc = zv_getpoint(nullptr, prompt, &picked, 0, nullptr, nullptr);
  zv_osmode_save_off();
  int result = 1;
  if (rc == RTNORM && n > 0) {
    origin.x = picked.x;
    std::vector<Point3> copy(points, points + n);
    to_ucs(copy, 0, 1);
    // The origin is moved before the optional half turn, and both are undone by the matching "_P"
    // commands below.
    ucs(L"_OR", nullptr, &origin);
    const double half = ZV_PI;
    if (flip) ucs(L"_Z", &half, nullptr);
    to_ucs(copy, 1, 0);
    double d = dimscale() * 10.0;
    CommandList l;
    l.text(L"_.DIM");
    for (const Point3& p : copy) {
      Point3 feature{p.x, 0.0, p.z};
      // Each ordinate has its feature on the new X axis and its leader at 10 times DIMSCALE off
      // it, on the other side when flipped; the empty text accepts the measured value.
      Point3 leader{p.x, flip ? -d : d, p.z};
      l.text(L"_ORDINATE").point(feature).text(L"_X").point(leader).text(L"");
    }
    l.text(L"_EXIT").run();
    ucs(L"_P", nullptr, nullptr);
    if (flip) ucs(L"_P", nullptr, nullptr);
    result = 0;
  }
  tek_dimstyle_paper_toggle(0);
  return result;
}

// location.z above 0 asks for flipped ordinates and is cleared. Returns 1 for fewer than two
// points and otherwise 0, unless the total question is cancelled.
int tek_dim_chain_draw(Point3& location, double angle, const Point3* points, int32_t n,
                       int ordinateMode, int totalMode) {
  zv_osmode_save_off();
  if (n < 2 || !points) {
    zv_osmode_restore();
    return 1;
  }
  int status = 0;
  bool flip = location.z > 0;
  location.z = 0;
  std::vector<Point3> a(points, points + n);
  std::vector<Point3> b(a);

  // UCSICON and the text size are saved here and brought back at the end.
  zv_save_sysvar(L"UCSICON", 0);
  double textsize = 0.0;
  zv_get_var(L"TEXTSIZE", ZV_T_REAL, &textsize);
  zv_textstyle_reset();

  bool rotateUcs = dim_setting(L"MaatlijnRoteerUCS", 1) != 0;
  Point3 q = location;
  double dimAngle = angle;
  // Angles stay in radians until the end, so angle and dimAngle go to the host unchanged.
  zv_aunits_save_radians();
  if (rotateUcs) {
    to_ucs(a, 0, 1);
    to_ucs(b, 0, 1);
    zv_trans_point(q, 0, 1);
    if (ucs(L"_Z", &angle, nullptr) == RTNORM) {
      to_ucs(a, 1, 0);
      to_ucs(b, 1, 0);
      zv_trans_point(q, 1, 0);
    }
    dimAngle = 0.0;
  } else {
    // Turning by minus the angle about q lays the dimension direction along X, so x is the
    // position along the dimension.
    for (Point3& p : a) p = turned(p, q, -angle);
    for (Point3& p : b) p = turned(p, q, -angle);
  }

  // Both copies in the order of their position along the dimension.
  std::vector<size_t> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  // Stable sort: points at equal x keep the caller's order, and b follows the same order as a.
  std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) { return a[i].x < a[j].x; });
  std::vector<Point3> sa, sb;
  for (size_t i : order) {
    sa.push_back(a[i]);
    sb.push_back(b[i]);
  }
  a.swap(sa);
  b.swap(sb);

  // first and last are taken before the defpoints are moved, and total is offset to the side with
  // fewer points relative to q.
  Point3 first = a[0];
  Point3 last = a[size_t(n - 1)];
  Point3 total = q;
  tek_dim_total_offset(total, a.data(), n);
  bool defpointsOnLine = dim_setting(L"DefpointsOnderMaatlijn", 0) != 0;
  if (defpointsOnLine)
    for (Point3& p : a) p.y = q.y;
  // Points within 0.01 along the direction of the first one are skipped: for x 0, 0.005, 5 and 10,
  // k becomes 2 and distinct 3.
  int32_t k = 1;
  int32_t distinct = n;
  while (k < n && std::fabs(a[0].x - a[size_t(k)].x) <= 0.01) {
    ++k;
    --distinct;
  }
  // Only a is turned back for the host; b keeps positions along the direction for the spacing
  // tests below.
  if (!rotateUcs) {
    for (Point3& p : a) p = turned(p, q, angle);
    first = turned(first, q, angle);
    last = turned(last, q, angle);
    total = turned(total, q, angle);
  }

  if (distinct >= 2) {
    CommandList l;
    l.text(L"_.DIM");
    if (a[0].z > 0) a[0].z = a[size_t(k)].z = 0;
    // totalMode 3 or ordinateMode 1 leaves out the chain; the first dimension runs from a[0] to
    // a[k] with its line through q, and the empty text accepts the measured value.
    if (totalMode != 3 && ordinateMode != 1) {
      l.text(L"_ROTATE").real(dimAngle).point(a[0]).point(a[size_t(k)]).point(q).text(L"");
      double prev = b[size_t(k)].x;
      for (int32_t i = k + 1; i < n; ++i) {
        if (a[size_t(i)].z > 0.1) a[size_t(i)].z = 0;
        // A point within 0.01 of the last dimensioned position adds no continued dimension and
        // counts as not distinct.
        if (std::fabs(prev - b[size_t(i)].x) > 0.01) {
          l.text(L"_CONT").point(a[size_t(i)]).text(L"");
          prev = b[size_t(i)].x;
        } else {
          --distinct;
        }
      }
    }
    // With only two distinct positions the total would repeat the single chain dimension.
    // totalMode 1 or 3 draws it, 0 asks unless ordinateMode is 1, and any other value draws none.
    if (distinct > 2) {
      bool draw = totalMode == 1 || totalMode == 3;
      if (totalMode == 0 && ordinateMode != 1) {
        Answer answer = ask_total();
        draw = answer == Answer::Yes;
        if (answer == Answer::Cancel) status = 1;
      }
      if (draw) {
        if (defpointsOnLine) {
          if (rotateUcs) {
            first.y = last.y = total.y;
          } else {
            // Each point onto the total's line along the dimension direction.
            double ux = std::cos(angle), uy = std::sin(angle);
            // Projection onto the total's line: angle 0, total (0,-8) and first (3,0) give t 3 and
            // first (3,-8).
            for (Point3* p : {&first, &last}) {
              double t = (p->x - total.x) * ux + (p->y - total.y) * uy;
              p->x = total.x + t * ux;
              p->y = total.y + t * uy;
            }
          }
        }
        l.text(L"_ROTATE").real(dimAngle).point(first).point(last).point(total).text(L"");
      }
    }
    // Chain and total go to the host in one "_.DIM" session.
    l.text(L"_EXIT").run();

    // When the UCS was not turned yet, it is turned for the ordinates alone so their X runs along
    // the dimension; oq.z 1 passes the flip on.
    if (ordinateMode == 1 || ordinateMode == 2) {
      std::vector<Point3> oa(a);
      Point3 oq = q;
      if (!rotateUcs) {
        to_ucs(oa, 0, 1);
        zv_trans_point(oq, 0, 1);
        ucs(L"_Z", &angle, nullptr);
        to_ucs(oa, 1, 0);
        zv_trans_point(oq, 1, 0);
      }
      if (flip) oq.z = 1.0;
      tek_dim_ordinate_chain(oq, oa.data(), n);
      if (!rotateUcs) ucs(L"_P", nullptr, nullptr);
    }
  }
  // Undoes the "_Z" turn made at the start when MaatlijnRoteerUCS is on.
  if (rotateUcs) ucs(L"_P", nullptr, nullptr);

  zv_restore_sysvar(L"UCSICON");
  zv_textstyle_activate(nullptr, textsize);
  zv_aunits_restore();
  zv_osmode_restore();
  return status;
}
