// User input from the script: acedInitGet flags and keywords, the value
// prompts and their refusals, points in their typed forms, angles under
// ANGBASE/ANGDIR/AUNITS, texts, the file prompt, input events, the colour
// palette and text boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/acedads.h"
#include "arx/sysvars.h"
#include "platform/clock.h"
#include "platform/hostapi.h"
#include "platform/session.h"
#include "session_test_util.h"

namespace {

class Input : public SessionTest {
 protected:
  static void set_real(const wchar_t* name, double v) {
    arv::SysVarValue s;
    s.type = RTREAL;
    s.r = v;
    ASSERT_EQ(arv::sysvar_set(name, s), RTNORM) << name;
  }
  static void set_short(const wchar_t* name, int v) {
    arv::SysVarValue s;
    s.type = RTSHORT;
    s.i = v;
    ASSERT_EQ(arv::sysvar_set(name, s), RTNORM) << name;
  }
  static std::wstring input_text() {
    wchar_t buf[81];
    acedGetInput(buf, 81);
    return buf;
  }
  static bool has(const std::wstring& t, const std::wstring& part) { return t.find(part) != std::wstring::npos; }
};

// What one prompt does with flags, keywords and the answers given.
struct Case {
  const char* what;
  int flags;
  const wchar_t* keywords;
  const wchar_t* answers;
  int rc;
  double value;             // the number, for RTNORM of GetInt/GetReal
  const wchar_t* keyword;   // acedGetInput after RTKWORD, or the acedGetKword answer
};

TEST_F(Input, IntegerAndRealPromptsFollowFlagsAndKeywords) {
  const Case ints[] = {
      {"a number", 0, nullptr, L"12\n", RTNORM, 12, nullptr},
      {"Enter", 0, nullptr, L"\n", RTNONE, 0, nullptr},
      {"Enter refused by flag 1", 1, nullptr, L"\n5\n", RTNORM, 5, nullptr},
      {"zero refused by flag 2", 2, nullptr, L"0\n3\n", RTNORM, 3, nullptr},
      {"negative refused by flag 4", 4, nullptr, L"-2\n0\n", RTNORM, 0, nullptr},
      {"out of the 16-bit range", 0, nullptr, L"70000\n7\n", RTNORM, 7, nullptr},
      {"a real is no integer", 0, nullptr, L"2.5\n-3\n", RTNORM, -3, nullptr},
      {"keyword by its capitals", 0, L"Undo eXit", L"x\n", RTKWORD, 0, L"eXit"},
      {"keyword typed whole", 0, L"Undo eXit", L"EXIT\n", RTKWORD, 0, L"eXit"},
      {"keyword prefix", 0, L"Undo eXit", L"und\n", RTKWORD, 0, L"Undo"},
      {"not a keyword, then Esc", 0, L"Undo", L"zz\n^C\n", RTCAN, 0, nullptr},
      {"arbitrary text", 128, L"Undo", L"zz\n", RTKWORD, 0, L"zz"},
      {"script runs out", 0, nullptr, L"abc\n", RTCAN, 0, nullptr},
  };
  for (const auto& c : ints) {
    script(c.answers);
    ASSERT_EQ(acedInitGet(c.flags, c.keywords), RTNORM);
    int v = -99;
    EXPECT_EQ(acedGetInt(L"\nAantal: ", &v), c.rc) << c.what;
    if (c.rc == RTNORM) { EXPECT_EQ(v, static_cast<int>(c.value)) << c.what; }
    if (c.rc == RTKWORD) { EXPECT_EQ(input_text(), c.keyword) << c.what; }
  }
  const Case reals[] = {
      {"decimal", 0, nullptr, L"2.5\n", RTNORM, 2.5, nullptr},
      {"exponent", 0, nullptr, L"1e3\n", RTNORM, 1000, nullptr},
      {"nan and inf are no numbers", 0, nullptr, L"nan\ninf\n-0.5\n", RTNORM, -0.5, nullptr},
      {"flags 6", 6, nullptr, L"0\n-1\n0.25\n", RTNORM, 0.25, nullptr},
  };
  for (const auto& c : reals) {
    script(c.answers);
    acedInitGet(c.flags, c.keywords);
    double v = -99;
    EXPECT_EQ(acedGetReal(L"Waarde: ", &v), c.rc) << c.what;
    EXPECT_DOUBLE_EQ(v, c.value) << c.what;
  }
}

TEST_F(Input, KeywordPromptAbbreviationsAndGlobalForms) {
  const Case cases[] = {
      {"LType answers LTY", 0, L"LType Color", L"lty\n", RTNORM, 0, L"LType"},
      {"LType answers LT", 0, L"LType Color", L"LT\n", RTNORM, 0, L"LType"},
      {"L is too short", 0, L"LType Color", L"L\nC\n", RTNORM, 0, L"Color"},
      {"exact word beats an abbreviation", 0, L"Alles ALL", L"all\n", RTNORM, 0, L"ALL"},
      {"no capitals: whole word", 0, L"ja nee", L"j\nnee\n", RTNORM, 0, L"nee"},
      {"local form gives the global", 0, L"Ja Nee _Yes No", L"j\n", RTNORM, 0, L"Yes"},
      {"underscore form", 0, L"Ja Nee _Yes No", L"_no\n", RTNORM, 0, L"No"},
      {"explicit short form", 0, L"LTYPE,LT", L"LTY\n", RTNORM, 0, L"LTYPE"},
      {"Enter", 0, L"Ja Nee", L"\n", RTNONE, 0, nullptr},
      {"Enter refused", 1, L"Ja Nee", L"\nNee\n", RTNORM, 0, L"Nee"},
      {"arbitrary answer", 128, L"Ja Nee", L"Misschien\n", RTNORM, 0, L"Misschien"},
      {"Esc", 0, L"Ja Nee", L"^C\n", RTCAN, 0, nullptr},
  };
  for (const auto& c : cases) {
    script(c.answers);
    acedInitGet(c.flags, c.keywords);
    wchar_t buf[81] = L"?";
    EXPECT_EQ(acedGetKword(L"Keuze [Ja/Nee]: ", buf), c.rc) << c.what;
    if (c.rc == RTNORM) { EXPECT_STREQ(buf, c.keyword) << c.what; }
  }
  // The control applies to one prompt only.
  script(L"Ja\n");
  acedInitGet(0, L"Ja");
  int v = 0;
  script(L"7\n");
  EXPECT_EQ(acedGetInt(L"n: ", &v), RTNORM);
  script(L"Ja\n");
  wchar_t buf[10];
  EXPECT_EQ(acedGetKword(L"k: ", buf), RTCAN);  // no keywords any more: refused, then the end
  EXPECT_TRUE(has(arv::transcript_text(), L"Invalid option keyword."));
}

TEST_F(Input, RefusalsShowTheHostMessagesAndPromptsAreEchoed) {
  script(L"x\n5\n");
  double d = 0;
  EXPECT_EQ(acedGetDist(nullptr, L"\nAfstand: ", &d), RTNORM);
  std::wstring t = arv::transcript_text();
  EXPECT_TRUE(has(t, L"Afstand: x\nRequires numeric distance or two points.\nAfstand: 5")) << std::string(t.begin(), t.end());
  script(L"hello\n1,1\n");
  acedInitGet(0, L"Undo");
  ads_point p;
  EXPECT_EQ(acedGetPoint(nullptr, L"Punt: ", p), RTNORM);
  EXPECT_TRUE(has(arv::transcript_text(), L"Point or option keyword required."));
  script(L"0\n");
  acedInitGet(2, nullptr);
  EXPECT_EQ(acedGetReal(L"r: ", &d), RTCAN);
  EXPECT_TRUE(has(arv::transcript_text(), L"Value must be nonzero."));
}

TEST_F(Input, PointsInTheirTypedForms) {
  struct P { const wchar_t* answer; double x, y, z; };
  // Relative points answer prompts both within a line and on lines of their
  // own; only "@word" lines are dialog actions.
  script(L"10,20 @5,0\n@\n@10<90\n3,4,5 2<0 @0,0,1\n");
  ads_point p;
  ASSERT_EQ(acedGetPoint(nullptr, L"p: ", p), RTNORM);
  const P cases[] = {
      {L"@5,0", 15, 20, 0},         // relative to the last point
      {L"@", 15, 20, 0},            // the last point itself
      {L"@10<90", 15, 30, 0},       // polar
      {L"3,4,5", 3, 4, 5},
      {L"2<0", 2, 0, 0},            // polar from the origin
      {L"@0,0,1", 2, 0, 1},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(acedGetPoint(nullptr, L"p: ", p), RTNORM) << c.answer;
    EXPECT_NEAR(p[0], c.x, 1e-9) << c.answer;
    EXPECT_NEAR(p[1], c.y, 1e-9) << c.answer;
    EXPECT_NEAR(p[2], c.z, 1e-9) << c.answer;
  }
  arv::SysVarValue last;
  arv::sysvar_get(L"LASTPOINT", last);
  EXPECT_DOUBLE_EQ(last.pt[2], 1);
  // With a base point, "@" answers are relative to the base.
  ads_point base = {100, 100, 0};
  script(L"x @1,1\n");
  acedInitGet(128, nullptr);
  acedGetPoint(base, L"p: ", p);
  ASSERT_EQ(acedGetPoint(base, L"p: ", p), RTNORM);
  EXPECT_DOUBLE_EQ(p[0], 101);
  // Polar angles follow ANGBASE and ANGDIR.
  set_real(L"ANGBASE", M_PI / 2);
  set_short(L"ANGDIR", 1);
  script(L"0,0 @1<90\n");
  acedGetPoint(nullptr, L"p: ", p);
  ASSERT_EQ(acedGetPoint(nullptr, L"p: ", p), RTNORM);
  EXPECT_NEAR(p[0], 1, 1e-9);  // 90 clockwise from north is east
  EXPECT_NEAR(p[1], 0, 1e-9);
  // Limits are checked when LIMCHECK is on, unless flag 8.
  set_short(L"LIMCHECK", 1);
  script(L"-5,-5\n1,1\n");
  ASSERT_EQ(acedGetPoint(nullptr, L"p: ", p), RTNORM);
  EXPECT_DOUBLE_EQ(p[0], 1);
  EXPECT_TRUE(has(arv::transcript_text(), L"**Outside limits"));
  script(L"-5,-5\n");
  acedInitGet(8, nullptr);
  ASSERT_EQ(acedGetPoint(nullptr, L"p: ", p), RTNORM);
  EXPECT_DOUBLE_EQ(p[0], -5);
  set_short(L"LIMCHECK", 0);
  // "*" gives a world point while a UCS is current; the answer is in the UCS.
  arv::SysVarValue org;
  org.type = RT3DPOINT;
  org.pt[1] = 100;
  ASSERT_TRUE(arv::sysvar_set_internal(L"UCSORG", org));
  script(L"*5,0\n");
  ASSERT_EQ(acedGetPoint(nullptr, L"p: ", p), RTNORM);
  EXPECT_NEAR(p[0], 5, 1e-9);
  EXPECT_NEAR(p[1], -100, 1e-9);
}

TEST_F(Input, DistancesFromNumbersOrPoints) {
  double d = 0;
  script(L"0,0\n3,4\n");
  ASSERT_EQ(acedGetDist(nullptr, L"d: ", &d), RTNORM);
  EXPECT_DOUBLE_EQ(d, 5);
  ads_point base = {0, 0, 0};
  script(L"0,3,4\n");
  ASSERT_EQ(acedGetDist(base, L"d: ", &d), RTNORM);
  EXPECT_DOUBLE_EQ(d, 5);
  script(L"0,3,4\n");
  acedInitGet(64, nullptr);  // 2D distance
  ASSERT_EQ(acedGetDist(base, L"d: ", &d), RTNORM);
  EXPECT_DOUBLE_EQ(d, 3);
  script(L"0,0\n^C\n");
  EXPECT_EQ(acedGetDist(nullptr, L"d: ", &d), RTCAN);
}

TEST_F(Input, AnglesUnderTheDrawingsAngleSettings) {
  struct A { int aunits; double angbase; int angdir; const wchar_t* answer; double angle, orient; };
  const double pi = M_PI;
  const A cases[] = {
      {0, 0, 0, L"45", pi / 4, pi / 4},
      {0, pi / 2, 1, L"0", 0, pi / 2},
      {0, pi / 2, 1, L"90", 3 * pi / 2, 0},
      {0, pi / 2, 1, L"-90", pi / 2, pi},
      {2, 0, 0, L"100", pi / 2, pi / 2},      // grads
      {3, 0, 0, L"1.5", 1.5, 1.5},            // radians
      {0, 0, 0, L"100g", pi / 2, pi / 2},     // an explicit unit
      {1, 0, 0, L"45d30'", 45.5 * pi / 180, 45.5 * pi / 180},
      {4, 0, 0, L"N45dE", pi / 4, pi / 4},    // a bearing
  };
  for (const auto& c : cases) {
    set_short(L"AUNITS", c.aunits);
    set_real(L"ANGBASE", c.angbase);
    set_short(L"ANGDIR", c.angdir);
    double a = -1, o = -1;
    script(std::wstring(c.answer) + L"\n" + c.answer + L"\n");
    ASSERT_EQ(acedGetAngle(nullptr, L"a: ", &a), RTNORM) << c.answer;
    ASSERT_EQ(acedGetOrient(nullptr, L"o: ", &o), RTNORM) << c.answer;
    EXPECT_NEAR(a, c.angle, 1e-9) << c.answer;
    EXPECT_NEAR(o, c.orient, 1e-9) << c.answer;
  }
  set_short(L"AUNITS", 0);
  set_real(L"ANGBASE", 0);
  set_short(L"ANGDIR", 0);
  ads_point base = {1, 1, 0};
  double a = 0;
  script(L"1,5\n");
  ASSERT_EQ(acedGetAngle(base, L"a: ", &a), RTNORM);
  EXPECT_NEAR(a, M_PI / 2, 1e-12);
  script(L"2,2\n2,2\n3,2\n3,3\n");  // the same point twice is refused
  ASSERT_EQ(acedGetAngle(nullptr, L"a: ", &a), RTNORM);
  EXPECT_NEAR(a, M_PI / 2, 1e-12);
}

TEST_F(Input, TextsHonourBlanksAndTheBufferSize) {
  wchar_t buf[81];
  script(L"hallo wereld\n");
  ASSERT_EQ(acedGetString(1, L"t: ", buf), RTNORM);
  EXPECT_STREQ(buf, L"hallo wereld");
  script(L"hallo wereld\n");
  ASSERT_EQ(acedGetString(0, L"t: ", buf), RTNORM);
  EXPECT_STREQ(buf, L"hallo");
  wchar_t small[4];
  script(L"abcdef\n");
  EXPECT_EQ(acedGetString(0, L"t: ", small), RTINPUTTRUNCATED);
  EXPECT_STREQ(small, L"abc");
  script(L"\n");
  ASSERT_EQ(acedGetString(0, L"t: ", buf), RTNORM);
  EXPECT_STREQ(buf, L"");
  EXPECT_EQ(acedGetString(0, L"t: ", nullptr, 0), RTERROR);
}

TEST_F(Input, TransparentCommandRunsThenThePromptAsksAgain) {
  script(L"'PICKBOX\n7\n12\n");
  int v = 0;
  ASSERT_EQ(acedGetInt(L"\nAantal: ", &v), RTNORM);
  EXPECT_EQ(v, 12);
  arv::SysVarValue pb;
  arv::sysvar_get(L"PICKBOX", pb);
  EXPECT_EQ(pb.i, 7);
}

TEST_F(Input, FilePromptTakesANameOrTheDefault) {
  struct F { const wchar_t* answer; int flags; int rc; const wchar_t* name; };
  const F cases[] = {
      {L"plan", 0, RTNORM, L"plan.dxf"},
      {L"C:\\tekeningen\\plan 2", 0, RTNORM, L"C:\\tekeningen\\plan 2.dxf"},
      {L"plan.txt", 0, RTNORM, L"plan.txt"},
      {L"plan", 4, RTNORM, L"plan"},
      {L"", 0, RTNORM, L"standaard.dxf"},
      {L"^C", 0, RTCAN, nullptr},
  };
  for (const auto& c : cases) {
    script(std::wstring(c.answer) + L"\n");
    resbuf rb{};
    ASSERT_EQ(acedGetFileD(L"Tekening", L"standaard.dxf", L"dxf", c.flags, &rb), c.rc) << c.answer;
    if (c.rc == RTNORM) {
      EXPECT_EQ(rb.restype, RTSTR);
      EXPECT_STREQ(rb.resval.rstring, c.name);
      std::free(rb.resval.rstring);
    }
  }
  script(L"\n");
  resbuf rb{};
  EXPECT_EQ(acedGetFileD(L"Tekening", nullptr, L"dxf", 0, &rb), RTERROR);
}

TEST_F(Input, EventsFromTheScript) {
  script(L"move 1,2\npick 3,4\nkey C\nbutton 0\n\nmove 5,5\nbogus\n");
  struct E { int track; int rc; int type; double x; int code; };
  const E events[] = {
      {1, RTNORM, 5, 1, 0},
      {1, RTNORM, 3, 3, 0},
      {0, RTNORM, 2, 0, 'C'},
      {0, RTNORM, 6, 0, 0},
      {0, RTNORM, 2, 0, 13},
      {0, RTERROR, 0, 0, 0},  // motion untracked is skipped; "bogus" is refused
      {0, RTCAN, 0, 0, 0},
  };
  for (const auto& e : events) {
    int type = 0;
    resbuf r{};
    ASSERT_EQ(acedGrRead(e.track, &type, &r), e.rc);
    if (e.rc != RTNORM) continue;
    EXPECT_EQ(type, e.type);
    if (type == 3 || type == 5) { EXPECT_DOUBLE_EQ(r.resval.rpoint[0], e.x); }
    else { EXPECT_EQ(r.resval.rint, e.code); }
  }
}

// A tracking read while the user does nothing waits one time-out and gives
// the still cursor; an answer meant for a later prompt stays queued; a user
// who stays away long enough cancels.
TEST_F(Input, IdleTrackingReadsTimeOut) {
  arv::clock_use_fixed(arv::clock_ms_from(arv::ClockTime{2026, 3, 1, 9, 0, 0}));
  script(L"move 4,5\n7,7\n");
  int type = 0;
  resbuf r{};
  ASSERT_EQ(acedGrRead(1, &type, &r), RTNORM);
  const uint64_t before = arv::clock_ticks_ms();
  ASSERT_EQ(acedGrRead(1, &type, &r), RTNORM);
  EXPECT_EQ(type, 5);
  EXPECT_DOUBLE_EQ(r.resval.rpoint[0], 4);
  EXPECT_DOUBLE_EQ(r.resval.rpoint[1], 5);
  EXPECT_GE(arv::clock_ticks_ms() - before, uint64_t(kGrReadIdleMs));
  std::wstring rest;
  ASSERT_TRUE(arv::input_peek_line(rest));
  EXPECT_EQ(rest, L"7,7");
  int timeouts = 1;
  while (acedGrRead(1, &type, &r) == RTNORM) ++timeouts;
  EXPECT_EQ(timeouts, kGrReadIdleLimit);
  arv::clock_use_real();
}

TEST_F(Input, GraphicsAreRecordedAndBreaksComeFromTheScript) {
  ads_point a = {0, 0, 0}, b = {10, 10, 0};
  acedGrDraw(a, b, -1, 1);
  acedGrText(-1, L"END", 0);
  acedMenuCmd(L"P1=*");
  acedTextPage();
  const std::wstring& t = arv::transcript_text();
  EXPECT_TRUE(has(t, L"[GrDraw 0,0,0 10,10,0 colour -1 highlight 1]"));
  EXPECT_TRUE(has(t, L"[GrText -1: END]"));
  EXPECT_TRUE(has(t, L"[MenuCmd P1=*]"));
  EXPECT_TRUE(has(t, L"[Text page]"));
  script(L"12\n^Break\n");
  EXPECT_EQ(acedUsrBrk(), 0);  // the next line is an answer, not a break
  int v;
  acedGetInt(L"n: ", &v);
  EXPECT_EQ(acedUsrBrk(), 1);
  EXPECT_EQ(acedUsrBrk(), 0);
}

// The status bar's progress meter and acedPrompt are recorded; a position
// without a meter, or a meter without a range, is refused.
TEST_F(Input, ProgressMeterAndPromptAreRecorded) {
  EXPECT_EQ(acedSetStatusBarProgressMeterPos(5), -1);
  EXPECT_EQ(acedSetStatusBarProgressMeter(L"Bezig", 10, 5), -1);
  EXPECT_EQ(acedSetStatusBarProgressMeter(L"Bezig", 0, 100), 0);
  EXPECT_EQ(acedSetStatusBarProgressMeterPos(40), 0);
  EXPECT_EQ(acedSetStatusBarProgressMeterPos(140), 0);
  acedRestoreStatusBar();
  EXPECT_EQ(acedSetStatusBarProgressMeterPos(50), -1);
  EXPECT_EQ(acedPrompt(L"\nKlaar."), RTNORM);
  EXPECT_EQ(acedPrompt(nullptr), RTERROR);
  const std::wstring& t = arv::transcript_text();
  EXPECT_TRUE(has(t, L"[Progress meter: Bezig 0..100]\n[Progress 40]\n[Progress 100]\n[Status bar restored]\nKlaar."))
      << t;
}

TEST(Palette, ColourNumbersGiveTheHostsRgbWithRedLow) {
  struct C { int aci; uint32_t rgb; };
  const C cases[] = {
      {1, 0x0000FF}, {3, 0x00FF00}, {5, 0xFF0000}, {7, 0xFFFFFF}, {8, 0x808080},
      {10, 0x0000FF}, {11, 0x7F7FFF}, {12, 0x0000A5}, {250, 0x333333}, {256, 0xFFFFFF},
      {-1, 0}, {300, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(acedGetRGB(c.aci), c.rgb) << c.aci;
}

TEST_F(Input, TextBoxFollowsTheFixedMetrics) {
  ads_point lo, hi;
  resbuf* args = acutBuildList(RTDXF0, L"TEXT", 1, L"ABCDEFG", 40, 2.0, 41, 0.5, 0);
  ASSERT_EQ(acedTextBox(args, lo, hi), RTNORM);
  acutRelRb(args);
  EXPECT_DOUBLE_EQ(lo[0], 0);
  EXPECT_NEAR(hi[0], 7 * 2.0 * 0.5 * 6 / 7, 1e-12);
  EXPECT_DOUBLE_EQ(hi[1], 2.0);
  // Control codes: %%d is one character, %%u none.
  args = acutBuildList(RTDXF0, L"TEXT", 1, L"%%u45%%d", 40, 7.0, 0);
  ASSERT_EQ(acedTextBox(args, lo, hi), RTNORM);
  acutRelRb(args);
  EXPECT_NEAR(hi[0], 3 * 6.0, 1e-12);
  args = acutBuildList(RTDXF0, L"TEXT", 40, 1.0, 0);
  EXPECT_EQ(acedTextBox(args, lo, hi), RTERROR);
  acutRelRb(args);
}

}  // namespace
