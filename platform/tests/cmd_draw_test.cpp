// The drawing commands driven through acedCommandS and typed scripts: what
// each token list leaves in the drawing, and wrong tokens that must fail.
#include "cmd_test_util.h"

#include <cmath>

TEST_F(CmdTest, LineSegmentsCloseAndUndo) {
  EXPECT_EQ(cmd(RTSTR, L"_.LINE", RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT, (const double*)Pt(10, 0),
                         RTSTR, L"_U", RT3DPOINT, (const double*)Pt(10, 5), RT3DPOINT, (const double*)Pt(0, 5),
                         RTSTR, L"_C"),
            RTNORM);
  auto ents = entities();
  ASSERT_EQ(ents.size(), 3u);  // (0,0)-(10,5), (10,5)-(0,5), close back to (0,0)
  EXPECT_DOUBLE_EQ(pt(ents[0], 11)[0], 10);
  EXPECT_DOUBLE_EQ(pt(ents[0], 11)[1], 5);
  EXPECT_DOUBLE_EQ(pt(ents[2], 11)[0], 0);
  EXPECT_DOUBLE_EQ(pt(ents[2], 11)[1], 0);
  release(ents);
  // LASTPOINT follows the last point answered.
  resbuf v;
  ASSERT_EQ(acedGetVar(L"LASTPOINT", &v), RTNORM);
  EXPECT_DOUBLE_EQ(v.resval.rpoint[0], 0);
  EXPECT_DOUBLE_EQ(v.resval.rpoint[1], 5);
}

TEST_F(CmdTest, TokenTable) {
  struct Case {
    const wchar_t* script;  // typed at the command line
    const wchar_t* types;   // entities left
  } cases[] = {
      {L"LINE 0,0 10,0\n\n", L"LINE"},
      {L"_.LINE 0,0 @10,0 @0,10 C\n", L"LINE LINE LINE"},
      {L"CIRCLE 5,5 2\n", L"CIRCLE"},
      {L"CIRCLE 5,5 D 4\n", L"CIRCLE"},
      {L"CIRCLE 2P 0,0 4,0\n", L"CIRCLE"},
      {L"CIRCLE 3P 0,0 4,0 2,2\n", L"CIRCLE"},
      {L"ARC 0,0 1,1 2,0\n", L"ARC"},
      {L"ARC C 0,0 5,0 A 90\n", L"ARC"},
      {L"PLINE 0,0 10,0 A 10,10 L 0,10 C\n", L"LWPOLYLINE"},
      {L"DONUT 1 2 0,0 5,5\n\n", L"LWPOLYLINE LWPOLYLINE"},
      {L"TRACE 0.5 0,0 10,0 10,10\n\n", L"TRACE TRACE"},
      // Wrong tokens fail the command; no entity is made from a shifted answer.
      {L"CIRCLE 5,5 abc\n", L""},
      {L"LINE 0,0 ten,0\n", L""},
      {L"PLINE 0,0 Q\n", L""},
  };
  for (const auto& c : cases) {
    arv::host_close_drawing();
    arv::host_new_drawing();
    arv::host_run_script(c.script);
    EXPECT_EQ(types(), c.types) << c.script;
  }
}

TEST_F(CmdTest, WrongTokenFailsTheCall) {
  EXPECT_EQ(cmd(RTSTR, L"_.CIRCLE", RT3DPOINT, (const double*)Pt(0, 0), RTSTR, L"_X"), RTERROR);
  EXPECT_EQ(types(), L"");
  EXPECT_TRUE(transcript_has(L"Requires numeric"));
  EXPECT_EQ(cmd(RTSTR, L"_.NOSUCH"), RTERROR);
  EXPECT_TRUE(transcript_has(L"Unknown command"));
}

TEST_F(CmdTest, PlineWidthsArcsAndForm) {
  ASSERT_EQ(cmd(RTSTR, L"_.PLINE", RT3DPOINT, (const double*)Pt(0, 0), RTSTR, L"_W", RTREAL, 1.0, RTREAL,
                         2.0, RT3DPOINT, (const double*)Pt(10, 0), RTSTR, L"_A", RT3DPOINT,
                         (const double*)Pt(10, 10), RTSTR, L""),
            RTNORM);
  resbuf* l = last();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(text(l, 0), L"LWPOLYLINE");
  EXPECT_DOUBLE_EQ(real(l, 40, 0), 1.0);
  EXPECT_DOUBLE_EQ(real(l, 41, 0), 2.0);
  EXPECT_NEAR(real(l, 42, 1), 1.0, 1e-12);  // half circle leaving tangent to the first segment
  acutRelRb(l);

  resbuf zero;
  zero.restype = RTSHORT;
  zero.resval.rint = 0;
  ASSERT_EQ(acedSetVar(L"PLINETYPE", &zero), RTNORM);
  ASSERT_EQ(cmd(RTSTR, L"_.PLINE", RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT, (const double*)Pt(5, 0),
                         RT3DPOINT, (const double*)Pt(5, 5), RTSTR, L""),
            RTNORM);
  l = last();
  EXPECT_EQ(text(l, 0), L"POLYLINE");
  acutRelRb(l);
}

TEST_F(CmdTest, CancelledPromptAnswersRtcan) {
  // Nothing queued answers the radius prompt as Esc.
  EXPECT_EQ(cmd(RTSTR, L"_.CIRCLE", RT3DPOINT, (const double*)Pt(0, 0)), RTCAN);
  EXPECT_EQ(types(), L"");
  // A pause lets the script answer.
  arv::input_push_line(L"3");
  EXPECT_EQ(cmd(RTSTR, L"_.CIRCLE", RT3DPOINT, (const double*)Pt(0, 0), RTSTR, PAUSE), RTNORM);
  resbuf* l = last();
  EXPECT_DOUBLE_EQ(real(l, 40), 3.0);
  acutRelRb(l);
}
