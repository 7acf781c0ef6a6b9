// Tests of the point input with scripted answers on a small drawing: the
// reference-point option, keywords and arbitrary text, the corner input
// with its snap tracking, the point series with its rubber-band lines and
// Undo (a transparent command's entity must survive), the quick second
// click and its wait, the snap tracking, the object direction and the
// pause prompt.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "arx/aced_input.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "platform/clock.h"
#include "platform/hostapi.h"
#include "platform/session.h"
#include "zv_input.h"
#include "zv_values.h"

namespace {

void make(resbuf* list) {
  ASSERT_EQ(RTNORM, acdbEntMake(list));
  acutRelRb(list);
}

// How many entities of the type the drawing holds (erased ones not).
int count_of(const wchar_t* type) {
  int n = 0;
  ads_name e, next;
  if (acdbEntNext(nullptr, e) != RTNORM) return 0;
  for (;;) {
    resbuf* list = acdbEntGet(e);
    for (resbuf* rb = list; rb; rb = rb->rbnext) {
      if (rb->restype == 0 && wcscmp(rb->resval.rstring, type) == 0) ++n;
    }
    acutRelRb(list);
    if (acdbEntNext(e, next) != RTNORM) break;
    e[0] = next[0];
    e[1] = next[1];
  }
  return n;
}

// A transparent host command that draws a circle, as a user's 'command
// in the middle of a point series would.
int circle_command(const std::wstring&) {
  double c[3] = {50, 50, 0};
  resbuf* list = acutBuildList(RTDXF0, L"CIRCLE", 10, c, 40, 2.0, 0);
  int rc = acdbEntMake(list);
  acutRelRb(list);
  return rc;
}

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::host_start();
    arv::host_new_drawing();
    arv::input_clear();
    arv::transcript_clear();
  }
  void TearDown() override {
    arv::input_clear();
    arv::clock_use_real();
    arv::host_end();
  }
  static void answers(const wchar_t* text) { arv::input_push_text(text); }
  static int32_t var(const wchar_t* name) {
    int32_t v = -99;
    zv_get_var(name, ZV_T_SHORT, &v);
    return v;
  }
  static void set_var(const wchar_t* name, int32_t v) { ASSERT_EQ(0, zv_set_var(name, ZV_T_SHORT, &v)); }
  static bool seen(const std::wstring& text) {
    return arv::transcript_text().find(text) != std::wstring::npos;
  }
  // A line (0,0)-(-10,-10), a circle at (200,0), a polyline (300,0)-(310,0)-(310,20)
  // and two lines meeting at (10,0).
  static void drawing() {
    double a[3] = {0, 0, 0}, b[3] = {-10, -10, 0};
    make(acutBuildList(RTDXF0, L"LINE", 10, a, 11, b, 0));
    double c[3] = {200, 0, 0};
    make(acutBuildList(RTDXF0, L"CIRCLE", 10, c, 40, 4.0, 0));
    double p1[3] = {300, 0, 0}, p2[3] = {310, 0, 0}, p3[3] = {310, 20, 0};
    make(acutBuildList(RTDXF0, L"LWPOLYLINE", 90, 3, 70, 0, 10, p1, 10, p2, 10, p3, 0));
    double k1[3] = {5, 0, 0}, k2[3] = {10, 0, 0}, k3[3] = {10, 5, 0};
    make(acutBuildList(RTDXF0, L"LINE", 10, k1, 11, k2, 0));
    make(acutBuildList(RTDXF0, L"LINE", 10, k2, 11, k3, 0));
  }
};

// --- zv_getpoint -------------------------------------------------------------

TEST_F(InputTest, PointEnterEscAndKeywords) {
  struct Case {
    const wchar_t* script;
    int flags;
    int rc;
    const wchar_t* keyword;  // expected in kwout for RTKWORD
  } cases[] = {
      {L"3,4\n", 0, RTNORM, nullptr},
      {L"\n", 0, RTNONE, nullptr},
      {L"^C\n", 0, RTCAN, nullptr},
      {L"t\n", 0, RTKWORD, L"Terug"},     // abbreviation
      {L"UIT\n", 0, RTKWORD, L"Uit"},     // spelled as in the list
      {L"vrij\n2,2\n", 128, RTNORM, nullptr},  // arbitrary text is no keyword: asked again
  };
  for (const Case& c : cases) {
    arv::input_clear();
    arv::transcript_clear();
    answers(c.script);
    Point3 p{-1, -1, -1};
    wchar_t kw[ZV_KEYWORD_LEN] = L"";
    EXPECT_EQ(c.rc, zv_getpoint(nullptr, L"Punt [Uit/Terug] : ", &p, c.flags, L"Uit Terug", kw)) << c.script;
    if (c.keyword) {
      EXPECT_STREQ(c.keyword, kw) << c.script;
    }
    if (c.rc == RTNORM && c.flags == 0) {
      EXPECT_EQ(3, p.x);
    }
  }
  EXPECT_TRUE(seen(L"\nPoint or option keyword required\n")) << arv::transcript_text();
}

TEST_F(InputTest, ReferencePoint) {
  set_var(L"OSMODE", 33);
  // The next point is relative to the reference point given.
  // (A line starting with "@" is taken for a dialog action by the session,
  // so the relative point follows on the reference point's line.)
  answers(L"(RSNAP)\n10,10 @5,0\n");
  Point3 p{};
  EXPECT_EQ(RTNORM, zv_getpoint(nullptr, L"Punt : ", &p, 0, nullptr, nullptr)) << arv::transcript_text();
  EXPECT_DOUBLE_EQ(15, p.x);
  EXPECT_DOUBLE_EQ(10, p.y);
  EXPECT_TRUE(seen(L"Geef referentiepunt : "));
  EXPECT_EQ(33, var(L"OSMODE"));

  // Enter at the reference prompt asks the same prompt again, from the
  // caller's base.
  Point3 base{1, 1, 0};
  answers(L"(rsnap)\n\n3,1\n");
  EXPECT_EQ(RTNORM, zv_getpoint(&base, L"Punt : ", &p, 0, L"Uit", nullptr));
  EXPECT_DOUBLE_EQ(3, p.x);

  // Esc at the reference prompt ends the input.
  answers(L"(RSNAP)\n^C\n");
  EXPECT_EQ(RTERROR, zv_getpoint(nullptr, L"Punt : ", &p, 0, nullptr, nullptr));
  EXPECT_EQ(33, var(L"OSMODE"));
}

// --- zv_getcorner ------------------------------------------------------------

TEST_F(InputTest, CornerAllowsArbitraryTextAndStartsTracking) {
  drawing();
  Point3 base{0, 0, 0}, p{};
  // Flags 0 become 128: a word reaches the toolkit, which refuses it.
  answers(L"woord\n4,3\n");
  EXPECT_EQ(RTNORM, zv_getcorner(&base, L"Hoek : ", &p, 0, nullptr, nullptr));
  EXPECT_EQ(4, p.x);
  EXPECT_TRUE(seen(L"Point or option keyword required"));

  // ds tracks the end point under the cursor.
  answers(L"ds\nmove 10.2,0.1\npick 10.2,0.1\n");
  EXPECT_EQ(RTNORM, zv_getcorner(&base, L"Hoek : ", &p, 0, nullptr, nullptr));
  EXPECT_DOUBLE_EQ(10, p.x);
  EXPECT_DOUBLE_EQ(0, p.y);
  answers(L"(C:DS)\n^C\n");
  EXPECT_EQ(1, zv_getcorner(&base, L"Hoek : ", &p, 0, nullptr, nullptr));

  // After a reference point the corner is asked again from the same base.
  answers(L"(RSNAP)\n50,50 @2,2\n");
  EXPECT_EQ(RTNORM, zv_getcorner(&base, L"Hoek : ", &p, 0, nullptr, nullptr));
  EXPECT_EQ(2, p.x);
}

// --- zv_getpoints ------------------------------------------------------------

TEST_F(InputTest, SeriesLeavesNoLinesBehind) {
  answers(L"0,0\n10,0\n10,10\n\n");
  Point3* pts = nullptr;
  int32_t n = 0;
  EXPECT_EQ(ZvPointsEnd::Done, zv_getpoints(&pts, &n, 0, nullptr, nullptr));
  ASSERT_EQ(3, n);
  EXPECT_EQ(10, pts[2].y);
  free(pts);
  EXPECT_EQ(0, count_of(L"LINE"));
  EXPECT_TRUE(seen(L"Geef eerste punt : "));
  EXPECT_TRUE(seen(L"<Geef punt nr. 3>/Undo : "));

  // Enter after one point: -1, the point stays with the caller.
  answers(L"4,4\n\n");
  EXPECT_EQ(ZvPointsEnd::TooFew, zv_getpoints(&pts, &n, 0, nullptr, nullptr));
  ASSERT_EQ(1, n);
  EXPECT_EQ(4, pts[0].x);
  free(pts);

  // Esc frees everything and erases the lines.
  answers(L"0,0\n5,0\n^C\n");
  EXPECT_EQ(ZvPointsEnd::Cancel, zv_getpoints(&pts, &n, 0, nullptr, nullptr));
  EXPECT_EQ(nullptr, pts);
  EXPECT_EQ(0, n);
  EXPECT_EQ(0, count_of(L"LINE"));
}

TEST_F(InputTest, UndoTakesBackItsOwnLineOnly) {
  arv::host_register_command(L"CIRKEL", circle_command, true);
  // Undo right after a transparent command drew a circle: the series' last
  // line goes, the circle stays.
  answers(L"0,0\n10,0\n10,10\n'CIRKEL\nU\n\n");
  Point3* pts = nullptr;
  int32_t n = 0;
  EXPECT_EQ(ZvPointsEnd::Done, zv_getpoints(&pts, &n, 0, nullptr, nullptr));
  ASSERT_EQ(2, n);
  EXPECT_EQ(10, pts[1].x);
  EXPECT_EQ(0, pts[1].y);
  free(pts);
  EXPECT_EQ(1, count_of(L"CIRCLE"));
  EXPECT_EQ(0, count_of(L"LINE"));

  // Undo after the first point drops it.
  answers(L"5,5\nundo\n1,1\n2,2\n\n");
  EXPECT_EQ(ZvPointsEnd::Done, zv_getpoints(&pts, &n, 0, nullptr, nullptr));
  ASSERT_EQ(2, n);
  EXPECT_EQ(1, pts[0].x);
  free(pts);
  EXPECT_EQ(1, count_of(L"CIRCLE"));
}

TEST_F(InputTest, SeriesWithTheCallersPromptsAndKeywords) {
  const wchar_t prompts[2][ZV_PROMPT_LEN] = {L"Begin : ", L"Punt %d of [Klaar] : "};
  wchar_t keywords[ZV_KEYWORD_LEN] = L"Klaar";
  Point3* pts = nullptr;
  int32_t n = 0;
  answers(L"0,0\n3,0\nk\n");
  EXPECT_EQ(ZvPointsEnd::Keyword, zv_getpoints(&pts, &n, 0, keywords, prompts));
  EXPECT_STREQ(L"Klaar", keywords);
  EXPECT_EQ(nullptr, pts);
  EXPECT_EQ(0, n);
  EXPECT_TRUE(seen(L"Punt 3 of [Klaar] : "));
  EXPECT_EQ(0, count_of(L"LINE"));

  // An empty second prompt: the following points offer only Undo.
  const wchar_t first_only[2][ZV_PROMPT_LEN] = {L"Begin : ", L""};
  arv::transcript_clear();
  answers(L"0,0\nKlaar\n\n");
  EXPECT_EQ(ZvPointsEnd::TooFew, zv_getpoints(&pts, &n, 0, keywords, first_only));
  EXPECT_EQ(1, n);
  free(pts);
  EXPECT_TRUE(seen(L"<Geef punt nr. 2>/Undo : "));

  // A caller's format with a conversion it has no value for is shown raw.
  const wchar_t odd[2][ZV_PROMPT_LEN] = {L"Begin : ", L"Punt %s : "};
  answers(L"0,0\n1,0\n\n");
  EXPECT_EQ(ZvPointsEnd::Done, zv_getpoints(&pts, &n, 0, nullptr, odd));
  free(pts);
  EXPECT_TRUE(seen(L"Punt %s : "));
}

// --- zv_getpoint_click -------------------------------------------------------

TEST_F(InputTest, QuickSecondClick) {
  arv::clock_use_fixed(arv::clock_ms_from(arv::ClockTime{2026, 3, 1, 9, 0, 0}));
  set_var(L"OSMODE", 1);
  Point3 p{};
  wchar_t kw[ZV_KEYWORD_LEN] = L"Klaar";

  answers(L"1,1\npick 1,1\n");
  EXPECT_EQ(101, zv_getpoint_click(L"Punt : ", &p, kw, 5));
  EXPECT_EQ(1, var(L"OSMODE"));

  // Motion first, then the pick within the wait.
  answers(L"1,1\nmove 2,2\npick 2,2\n");
  EXPECT_EQ(101, zv_getpoint_click(L"Punt : ", &p, kw, 5));

  // Nothing follows: the wait runs out (in tenths, not whole seconds) and
  // the next line is left for whoever asks next.
  uint64_t start = arv::clock_ticks_ms();
  answers(L"1,1\n7,7\n");
  EXPECT_EQ(RTNORM, zv_getpoint_click(L"Punt : ", &p, kw, 5));
  uint64_t waited = arv::clock_ticks_ms() - start;
  EXPECT_GE(waited, 500u);
  EXPECT_LT(waited, 1000u);
  std::wstring rest;
  ASSERT_TRUE(arv::input_peek_line(rest));
  EXPECT_EQ(L"7,7", rest);
  arv::input_clear();

  // A wait of 0 returns at once, even with a pick queued.
  answers(L"1,1\npick 1,1\n");
  EXPECT_EQ(RTNORM, zv_getpoint_click(L"Punt : ", &p, kw, 0));
  EXPECT_FALSE(arv::input_exhausted());
  arv::input_clear();

  // Esc during the wait.
  answers(L"1,1\n^C\n");
  EXPECT_EQ(RTCAN, zv_getpoint_click(L"Punt : ", &p, kw, 5));
  EXPECT_TRUE(seen(L"*Cancel*"));

  answers(L"k\n");
  EXPECT_EQ(RTKWORD, zv_getpoint_click(L"Punt [Klaar] : ", kw, &p, 5));
  EXPECT_STREQ(L"Klaar", kw);
  EXPECT_EQ(1, var(L"OSMODE"));
}

// --- zv_osnap_track ----------------------------------------------------------

TEST_F(InputTest, TrackingMarksTheNearestSnap) {
  drawing();
  set_var(L"PICKBOX", 3);
  Point3 p{};
  // At the corner of the two lines END and INT coincide: both are named.
  answers(L"move 10.3,0.2\npick 10.3,0.2\n");
  EXPECT_EQ(0, zv_osnap_track(&p));
  EXPECT_DOUBLE_EQ(10, p.x);
  EXPECT_DOUBLE_EQ(0, p.y);
  EXPECT_TRUE(seen(L"[GrText -1: END,INT]")) << arv::transcript_text();
  EXPECT_EQ(3, var(L"PICKBOX"));

  // Near the middle of the lower line only MID is there.
  arv::transcript_clear();
  answers(L"move 7.4,0.1\npick 7.6,0.1\n");
  EXPECT_EQ(0, zv_osnap_track(&p));
  EXPECT_DOUBLE_EQ(7.5, p.x);
  EXPECT_TRUE(seen(L"[GrText -1: MID]"));

  // Far from everything the picked point itself is taken.
  answers(L"move 150,150\npick 151,150\n");
  EXPECT_EQ(0, zv_osnap_track(&p));
  EXPECT_DOUBLE_EQ(151, p.x);

  answers(L"move 10.3,0.2\n^C\n");
  EXPECT_EQ(1, zv_osnap_track(&p));
  answers(L"button 0\n");
  EXPECT_EQ(1, zv_osnap_track(&p));
  EXPECT_EQ(3, var(L"PICKBOX"));
}

// --- zv_osnap_direction ------------------------------------------------------

TEST_F(InputTest, DirectionOfTheObjectUnderAPoint) {
  drawing();
  set_var(L"OSMODE", 5);
  const int32_t aperture = var(L"APERTURE");
  struct Case {
    Point3 at;
    int rc;
    double angle;
  } cases[] = {
      {{0, 0, 0}, 0, ZV_PI / 4},      {{-5, -5, 0}, 0, ZV_PI / 4},
      {{-10, -10, 0}, 0, ZV_PI / 4},  {{-2.2, -2.2, 0}, 0, ZV_PI / 4},
      {{310, 12, 0}, 0, ZV_PI / 2},   {{306, 0, 0}, 0, 0},
      {{204, 0, 0}, 2, 0},            {{150, 150, 0}, 1, 0},
  };
  for (const Case& c : cases) {
    double a = -1;
    EXPECT_EQ(c.rc, zv_osnap_direction(c.at, &a, 0)) << c.at.x << "," << c.at.y;
    if (c.rc == 0) {
      EXPECT_NEAR(c.angle, a, 1e-9) << c.at.x << "," << c.at.y;
    }
  }
  EXPECT_EQ(5, var(L"OSMODE"));
  EXPECT_EQ(aperture, var(L"APERTURE"));
}

// --- zv_wait_key -------------------------------------------------------------

TEST_F(InputTest, WaitKeyTakesAnyAnswer) {
  answers(L"een-heel-lang-antwoord-van-de-gebruiker\n");
  EXPECT_EQ(RTNORM, zv_wait_key());
  EXPECT_TRUE(seen(L"Press any key to continue..."));
  EXPECT_TRUE(arv::input_exhausted());
  answers(L"\n");
  EXPECT_EQ(RTNORM, zv_wait_key());
  answers(L"^C\n");
  EXPECT_EQ(RTCAN, zv_wait_key());
}

}  // namespace
