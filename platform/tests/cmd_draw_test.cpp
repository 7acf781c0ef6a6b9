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

// Three-point arcs run through their second point: ARC keeps them
// counter-clockwise (start and end swapped for a clockwise pick order), a
// PLINE "Second pt" arc carries the turn in its bulge's sign.
TEST_F(CmdTest, ThreePointArcsRunThroughTheSecondPoint) {
  struct Case {
    const wchar_t* script;
    double start, end;  // ARC: angles in radians; PLINE: the bulge in `start`
  } cases[] = {
      {L"ARC 0,0 50,50 100,0\n", 0, M_PI},             // upper half
      {L"ARC 100,0 50,50 0,0\n", 0, M_PI},             // the same arc picked the other way
      {L"ARC 0,0 50,-50 100,0\n", M_PI, 0},            // lower half
      {L"ARC 50,0 0,50 -50,0\n", 0, M_PI},             // centre 0,0, upper half, counter-clockwise
      {L"ARC 0,50 50,0 0,-50\n", 3 * M_PI / 2, M_PI / 2},  // right half
      {L"PLINE 10,0 A S 50,40 90,0\n\n", -1, 0},        // clockwise half circle
      {L"PLINE 10,0 A S 50,-40 90,0\n\n", 1, 0},        // counter-clockwise half circle
      {L"PLINE 0,0 A S 50,50 100,0\n\n", -1, 0},
  };
  for (const auto& c : cases) {
    arv::host_close_drawing();
    arv::host_new_drawing();
    arv::host_run_script(c.script);
    resbuf* l = last();
    ASSERT_NE(l, nullptr) << c.script;
    if (text(l, 0) == L"ARC") {
      EXPECT_NEAR(real(l, 50), c.start, 1e-9) << c.script;
      EXPECT_NEAR(real(l, 51), c.end, 1e-9) << c.script;
    } else {
      EXPECT_NEAR(real(l, 42, 0), c.start, 1e-9) << c.script;
    }
    acutRelRb(l);
  }
}

// Esc in PLINE keeps what was drawn so far; with one point nothing is made.
TEST_F(CmdTest, EscInPlineKeepsThePolyline) {
  EXPECT_EQ(cmd(RTSTR, L"_.PLINE", RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT, (const double*)Pt(10, 0),
                RT3DPOINT, (const double*)Pt(10, 10)),
            RTCAN);
  resbuf* l = last();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(text(l, 0), L"LWPOLYLINE");
  EXPECT_EQ(num(l, 90), 3);
  acutRelRb(l);
  EXPECT_EQ(cmd(RTSTR, L"_.PLINE", RT3DPOINT, (const double*)Pt(0, 0)), RTCAN);
  EXPECT_EQ(types(), L"LWPOLYLINE");
}

// What a command draws takes the current colour by the rule new entities
// follow: a colour kept by its name is that colour number.
TEST_F(CmdTest, DrawnEntitiesTakeTheCurrentColour) {
  struct Case {
    const wchar_t* cecolor;
    int colour;  // group 62 of the line; -1 none (BYLAYER)
  } cases[] = {{L"red", 1}, {L"Magenta", 6}, {L"12", 12}, {L"BYBLOCK", 0}, {L"BYLAYER", -1}};
  for (const Case& c : cases) {
    resbuf v{};
    v.restype = RTSTR;
    v.resval.rstring = const_cast<wchar_t*>(c.cecolor);
    ASSERT_EQ(acedSetVar(L"CECOLOR", &v), RTNORM) << c.cecolor;
    ASSERT_EQ(cmd(RTSTR, L"_.LINE", RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT, (const double*)Pt(10, 0), RTSTR,
                  L""),
              RTNORM);
    resbuf* l = last();
    const resbuf* colour = find(l, 62);
    EXPECT_EQ(colour ? colour->resval.rint : -1, c.colour) << c.cecolor;
    acutRelRb(l);
  }
}
