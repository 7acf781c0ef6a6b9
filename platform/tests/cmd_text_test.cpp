// TEXT, DTEXT, TEXTSTYLE and STYLE: which prompts are asked (the height only
// for a variable-height style), justifications, continuation.
#include "cmd_test_util.h"

#include <cmath>

namespace {
void set_style_height(double h) {
  ads_name n;
  ASSERT_EQ(acdbTblObjName(L"STYLE", L"Standard", n), RTNORM);
  resbuf* l = acdbEntGet(n);
  for (resbuf* r = l; r; r = r->rbnext)
    if (r->restype == 40) r->resval.rreal = h;
  ASSERT_EQ(acdbEntMod(l), RTNORM);
  acutRelRb(l);
}
}  // namespace

TEST_F(CmdTest, TextJustificationsAsTheToolkitSendsThem) {
  set_style_height(2.0);  // fixed height: TEXT asks no height
  struct Case {
    const wchar_t* opt;
    int h72, v73;
  } cases[] = {{L"_L", 0, 0}, {L"_C", 1, 0}, {L"_R", 2, 0}, {L"_M", 4, 0}, {L"_BL", 0, 1},
               {L"_MC", 1, 2}, {L"_TR", 2, 3}, {L"_ml", 0, 2}};
  for (const auto& c : cases) {
    ASSERT_EQ(cmd(RTSTR, L"_.TEXT", RTSTR, c.opt, RT3DPOINT, (const double*)Pt(10, 20), RTREAL, 90.0, RTSTR, L"Balk 1"),
              RTNORM)
        << c.opt;
    resbuf* l = last();
    EXPECT_EQ(text(l, 1), L"Balk 1");
    EXPECT_DOUBLE_EQ(real(l, 40), 2.0);
    EXPECT_NEAR(real(l, 50), M_PI / 2, 1e-12);
    const resbuf* h = find(l, 72);
    EXPECT_EQ(h ? h->resval.rint : 0, c.h72) << c.opt;
    const resbuf* v = find(l, 73);
    EXPECT_EQ(v ? v->resval.rint : 0, c.v73) << c.opt;
    if (c.h72 || c.v73) {
      EXPECT_DOUBLE_EQ(pt(l, 11)[0], 10) << c.opt;  // the alignment point is the point given
      EXPECT_DOUBLE_EQ(pt(l, 11)[1], 20) << c.opt;
    }
    acutRelRb(l);
  }
}

TEST_F(CmdTest, TextAsksHeightOnlyForVariableStyles) {
  // Height 0 style: the height prompt takes 3.5.
  arv::host_run_script(L"TEXT 0,0 3.5 0 Eerste regel\n");
  resbuf* l = last();
  ASSERT_NE(l, nullptr);
  EXPECT_DOUBLE_EQ(real(l, 40), 3.5);
  EXPECT_EQ(text(l, 1), L"Eerste regel");
  acutRelRb(l);
  // Fixed height: the same tokens would shift; the rotation "3.5" is taken
  // and "0" becomes the text.
  set_style_height(1.0);
  EXPECT_EQ(cmd(RTSTR, L"_.TEXT", RT3DPOINT, (const double*)Pt(0, 0), RTREAL, 0.0, RTSTR, L"Vast"), RTNORM);
  l = last();
  EXPECT_DOUBLE_EQ(real(l, 40), 1.0);
  EXPECT_EQ(text(l, 1), L"Vast");
  acutRelRb(l);
}

TEST_F(CmdTest, TextContinuationAndDtext) {
  set_style_height(2.0);
  ASSERT_EQ(cmd(RTSTR, L"_.TEXT", RT3DPOINT, (const double*)Pt(0, 10), RTREAL, 0.0, RTSTR, L"een"), RTNORM);
  ASSERT_EQ(cmd(RTSTR, L"_.TEXT", RTSTR, L"", RTSTR, L"twee"), RTNORM);
  resbuf* l = last();
  EXPECT_EQ(text(l, 1), L"twee");
  EXPECT_NEAR(pt(l, 10)[1], 10 - 2.0 * 5 / 3, 1e-9);  // one line below
  acutRelRb(l);
  arv::host_run_script(L"DTEXT 0,0 0\nregel 1\nregel 2\n\n");
  EXPECT_EQ(types(), L"TEXT TEXT TEXT TEXT");
  // An empty text ends TEXT quietly, as on the host: nothing made, no failure.
  EXPECT_EQ(cmd(RTSTR, L"_.TEXT", RT3DPOINT, (const double*)Pt(0, 20), RTREAL, 0.0, RTSTR, L""), RTNORM);
  EXPECT_EQ(types(), L"TEXT TEXT TEXT TEXT");
}

TEST_F(CmdTest, TextFitAndAlign) {
  arv::host_run_script(L"TEXT _F 0,0 10,0 2 ABCDE\nTEXT _A 0,5 10,5 ABCDE\n");
  auto e = entities();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(num(e[0], 72), 5);
  EXPECT_DOUBLE_EQ(real(e[0], 40), 2.0);
  EXPECT_NEAR(real(e[0], 41), 10.0 / (5 * 2 * 6.0 / 7), 1e-9);
  EXPECT_EQ(num(e[1], 72), 3);
  release(e);
}

TEST_F(CmdTest, TextstyleAndStyle) {
  EXPECT_EQ(cmd(RTSTR, L"_.TEXTSTYLE", RTSTR, L"ZVFONT"), RTERROR);  // missing: the host refuses
  EXPECT_TRUE(transcript_has(L"Cannot find text style"));
  arv::host_run_script(L"-STYLE ZVFONT romans 0 0.8 0 N N\n");
  resbuf v;
  ASSERT_EQ(acedGetVar(L"TEXTSTYLE", &v), RTNORM);
  EXPECT_STREQ(v.resval.rstring, L"ZVFONT");
  free(v.resval.rstring);
  EXPECT_EQ(cmd(RTSTR, L"_.TEXTSTYLE", RTSTR, L"standard"), RTNORM);
  ASSERT_EQ(acedGetVar(L"TEXTSTYLE", &v), RTNORM);
  EXPECT_STREQ(v.resval.rstring, L"Standard");  // the record's own spelling
  free(v.resval.rstring);
}
