// UCS (World, Origin, Z, Previous, 3point, named), points typed in a UCS,
// LIMITS, ZOOM, RENAME and the recorded commands.
#include "cmd_test_util.h"

#include <cmath>

namespace {
Pt var_pt(const wchar_t* name) {
  resbuf rb;
  acedGetVar(name, &rb);
  return Pt(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
}
}  // namespace

TEST_F(CmdTest, UcsOriginTurnPreviousWorld) {
  ASSERT_EQ(cmd(RTSTR, L"_.UCS", RTSTR, L"_OR", RT3DPOINT, (const double*)Pt(100, 50)), RTNORM);
  ASSERT_EQ(cmd(RTSTR, L"_.UCS", RTSTR, L"_Z", RTREAL, 90.0), RTNORM);
  EXPECT_NEAR(var_pt(L"UCSXDIR").v[1], 1, 1e-12);
  // A line drawn in this UCS lands turned and moved in the world.
  ASSERT_EQ(cmd(RTSTR, L"_.LINE", RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT, (const double*)Pt(10, 0), RTSTR, L""),
            RTNORM);
  resbuf* l = last();
  EXPECT_NEAR(pt(l, 10)[0], 100, 1e-9);
  EXPECT_NEAR(pt(l, 11)[0], 100, 1e-9);
  EXPECT_NEAR(pt(l, 11)[1], 60, 1e-9);
  acutRelRb(l);
  ASSERT_EQ(cmd(RTSTR, L"_.UCS", RTSTR, L"_P"), RTNORM);
  EXPECT_NEAR(var_pt(L"UCSXDIR").v[0], 1, 1e-12);
  EXPECT_NEAR(var_pt(L"UCSORG").v[0], 100, 1e-12);
  ASSERT_EQ(cmd(RTSTR, L"_.UCS", RTSTR, L"_P"), RTNORM);
  EXPECT_NEAR(var_pt(L"UCSORG").v[0], 0, 1e-12);
  ASSERT_EQ(cmd(RTSTR, L"_.UCS", RTSTR, L"_O", RT3DPOINT, (const double*)Pt(5, 5)), RTNORM);
  ASSERT_EQ(cmd(RTSTR, L"_.UCS", RTSTR, L""), RTNORM);  // Enter: World
  EXPECT_NEAR(var_pt(L"UCSORG").v[0], 0, 1e-12);
  EXPECT_EQ(cmd(RTSTR, L"_.UCS", RTSTR, L"_Q"), RTERROR);
}

TEST_F(CmdTest, UcsNamedAnd3Point) {
  ASSERT_EQ(cmd(RTSTR, L"_.UCS", RTSTR, L"_3point", RTSTR, L"10,0", RTSTR, L"10,5", RTSTR, L"0,0"), RTNORM);
  EXPECT_NEAR(var_pt(L"UCSXDIR").v[1], 1, 1e-12);
  EXPECT_NEAR(var_pt(L"UCSYDIR").v[0], -1, 1e-12);
  ASSERT_EQ(cmd(RTSTR, L"_.UCS", RTSTR, L"_NA", RTSTR, L"_S", RTSTR, L"DETAIL"), RTNORM);
  ASSERT_EQ(cmd(RTSTR, L"_.UCS", RTSTR, L"_W"), RTNORM);
  ASSERT_EQ(cmd(RTSTR, L"_.UCS", RTSTR, L"_NA", RTSTR, L"_R", RTSTR, L"detail"), RTNORM);
  EXPECT_NEAR(var_pt(L"UCSORG").v[0], 10, 1e-12);
  EXPECT_EQ(cmd(RTSTR, L"_.UCS", RTSTR, L"_NA", RTSTR, L"_R", RTSTR, L"GEEN"), RTERROR);
}

// Under UCSFOLLOW 1 every new UCS (Previous included) shows the drawing's
// extents in it; under 0 the view stays where the user put it.
TEST_F(CmdTest, ViewFollowsTheUcsOnlyUnderUcsFollow) {
  ASSERT_EQ(cmd(RTSTR, L"_.LINE", RTSTR, L"0,0", RTSTR, L"1000,0", RTSTR, L""), RTNORM);
  ASSERT_EQ(cmd(RTSTR, L"_.ZOOM", RTSTR, L"0,0", RTSTR, L"100,50"), RTNORM);
  ASSERT_EQ(cmd(RTSTR, L"_.UCS", RTSTR, L"_Z", RTREAL, 30.0), RTNORM);
  EXPECT_DOUBLE_EQ(var_pt(L"VIEWCTR").v[0], 50);
  resbuf on;
  on.restype = RTSHORT;
  on.resval.rint = 1;
  ASSERT_EQ(acedSetVar(L"UCSFOLLOW", &on), RTNORM);
  for (const wchar_t* option : {L"_W", L"_P"}) {
    ASSERT_EQ(cmd(RTSTR, L"_.ZOOM", RTSTR, L"0,0", RTSTR, L"100,50"), RTNORM);
    ASSERT_EQ(cmd(RTSTR, L"_.UCS", RTSTR, option), RTNORM);
    EXPECT_GT(var_pt(L"VIEWCTR").v[0], 400) << option;  // the line's middle, in whatever UCS
  }
}

TEST_F(CmdTest, LimitsZoomRenameRecorded) {
  ASSERT_EQ(cmd(RTSTR, L"_.LIMITS", RTSTR, L"0,0", RTSTR, L"841,594"), RTNORM);
  EXPECT_DOUBLE_EQ(var_pt(L"LIMMAX").v[0], 841);
  ASSERT_EQ(cmd(RTSTR, L"_.ZOOM", RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT, (const double*)Pt(100, 50)), RTNORM);
  EXPECT_DOUBLE_EQ(var_pt(L"VIEWCTR").v[0], 50);
  resbuf vs;
  acedGetVar(L"VIEWSIZE", &vs);
  EXPECT_DOUBLE_EQ(vs.resval.rreal, 100 * 900.0 / 1600);  // 100 wide on a 1600x900 screen
  ASSERT_EQ(cmd(RTSTR, L"_.REGEN"), RTNORM);
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_SAVE", RTSTR, L"OUD$50", RTSTR, L"_EXIT"), RTNORM);
  ASSERT_EQ(cmd(RTSTR, L"_.RENAME", RTSTR, L"_Dimstyle", RTSTR, L"OUD$50", RTSTR, L"NIEUW$50"), RTNORM);
  resbuf* d = acdbTblSearch(L"DIMSTYLE", L"NIEUW$50", 0);
  EXPECT_NE(d, nullptr);
  acutRelRb(d);
  resbuf ds;
  acedGetVar(L"DIMSTYLE", &ds);
  EXPECT_STREQ(ds.resval.rstring, L"NIEUW$50");  // the current style follows its name
  free(ds.resval.rstring);
  ASSERT_EQ(cmd(RTSTR, L"_.MENU", RTSTR, L"ZVQVAD"), RTNORM);
  EXPECT_TRUE(transcript_has(L"[Menu: ZVQVAD]"));
}
