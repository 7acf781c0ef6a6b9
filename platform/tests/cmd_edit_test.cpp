// The editing commands: MOVE, COPY (one copy from a program, several when
// typed), ROTATE, SCALE, ERASE, EXPLODE, CHPROP, CHANGE and TRIM with an
// edge and a pick; selections by handle, point, window and Last.
#include "cmd_test_util.h"

#include "arx/aced_select.h"

#include <cmath>
#include <functional>


TEST_F(CmdTest, MoveRotateScaleTable) {
  struct Case {
    const wchar_t* script;  // acts on the circle at 10,0 radius 2
    double x, y, r;
  } cases[] = {
      {L"MOVE L\n\n0,0 5,5\n", 15, 5, 2},
      {L"MOVE L\n\n5,5\n\n", 15, 5, 2},  // the base point read as a displacement
      {L"ROTATE L\n\n0,0 90\n", 0, 10, 2},
      {L"SCALE L\n\n0,0 3\n", 30, 0, 6},
      {L"MOVE 12,0\n\n0,0 @1,1\n", 11, 1, 2},  // picked at a point on the circle
      {L"MOVE W 7,-3 13,3\n\n0,0 -10,0\n", 0, 0, 2},
  };
  for (const auto& c : cases) {
    arv::host_close_drawing();
    arv::host_new_drawing();
    arv::host_run_script(std::wstring(L"CIRCLE 10,0 2\n") + c.script);
    resbuf* l = last();
    ASSERT_NE(l, nullptr) << c.script;
    EXPECT_NEAR(pt(l, 10)[0], c.x, 1e-9) << c.script;
    EXPECT_NEAR(pt(l, 10)[1], c.y, 1e-9) << c.script;
    EXPECT_NEAR(real(l, 40), c.r, 1e-9) << c.script;
    acutRelRb(l);
  }
}

TEST_F(CmdTest, MoveByDisplacementAsTheModulesSendIt) {
  arv::host_run_script(L"-LAYER M LAAG\n\nPLINE 0,0 10,0 10,10\n\n");
  ads_name e;
  acdbEntLast(e);
  ASSERT_EQ(cmd(RTSTR, L"_MOVE", RTENAME, e, RTSTR, L"", RT3DPOINT, (const double*)Pt(2, 3), RTSTR, L""), RTNORM);
  resbuf* l = acdbEntGet(e);
  EXPECT_DOUBLE_EQ(pt(l, 10, 0)[0], 2);
  EXPECT_DOUBLE_EQ(pt(l, 10, 2)[1], 13);
  acutRelRb(l);
}

TEST_F(CmdTest, CopyOnceFromAProgramRepeatedWhenTyped) {
  arv::host_run_script(L"CIRCLE 0,0 1\n");
  ads_name e;
  acdbEntLast(e);
  int rc = 0;
  as_program([&] {
    rc = cmd(RTSTR, L"_.COPY", RTENAME, e, RTSTR, L"", RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT,
             (const double*)Pt(5, 0));
  });
  EXPECT_EQ(rc, RTNORM);
  EXPECT_EQ(types(), L"CIRCLE CIRCLE");
  arv::host_run_script(L"COPY L\n\n0,0 0,5 0,10\n\n");
  EXPECT_EQ(types(), L"CIRCLE CIRCLE CIRCLE CIRCLE");
}

TEST_F(CmdTest, CopyKeepsXDataAndSubEntities) {
  resbuf zero;
  zero.restype = RTSHORT;
  zero.resval.rint = 0;
  acedSetVar(L"PLINETYPE", &zero);
  arv::host_run_script(L"PLINE 0,0 5,0 5,5\n\n");
  ads_name e;
  acdbEntLast(e);
  acdbRegApp(L"BEWEX");
  resbuf* l = acdbEntGet(e);
  resbuf* t = l;
  while (t->rbnext) t = t->rbnext;
  t->rbnext = acutBuildList(-3, RTLB, 1001, L"BEWEX", 1000, L"staaf", RTLE, 0);
  // -3 chains are written as (-3 (1001 ...)); build it the flat way the
  // database takes it.
  acutRelRb(t->rbnext);
  t->rbnext = acutBuildList(-3, 1001, L"BEWEX", 1000, L"staaf", 0);
  ASSERT_EQ(acdbEntMod(l), RTNORM);
  acutRelRb(l);
  ASSERT_EQ(cmd(RTSTR, L"_.COPY", RTENAME, e, RTSTR, L"", RTSTR, L"0,0", RTSTR, L"0,10", RTSTR, L""), RTNORM);
  ads_name c;
  acdbEntLast(c);
  EXPECT_FALSE(ads_name_equal(c, e));
  resbuf* apps = acutBuildList(RTSTR, L"BEWEX", 0);
  resbuf* cl = acdbEntGetX(c, apps);
  acutRelRb(apps);
  EXPECT_EQ(text(cl, 1000), L"staaf");
  acutRelRb(cl);
  ads_name v;
  ASSERT_EQ(acdbEntNext(c, v), RTNORM);
  resbuf* vl = acdbEntGet(v);
  EXPECT_EQ(text(vl, 0), L"VERTEX");
  EXPECT_DOUBLE_EQ(pt(vl, 10)[1], 10);
  acutRelRb(vl);
}

TEST_F(CmdTest, ExplodeFromAProgramTakesOneObject) {
  arv::host_run_script(L"CIRCLE 0,0 1\nLINE 0,0 1,0\n\n");
  ASSERT_EQ(cmd(RTSTR, L"_.BLOCK", RTSTR, L"B", RT3DPOINT, (const double*)Pt(0, 0), RTSTR, L"ALL", RTSTR, L""), RTNORM);
  arv::host_run_script(L"-INSERT B 10,10 1 1 0\n");
  ads_name e;
  acdbEntLast(e);
  int rc = 0;
  as_program([&] { rc = cmd(RTSTR, L"_.EXPLODE", RTENAME, e); });
  EXPECT_EQ(rc, RTNORM);
  EXPECT_EQ(types(), L"CIRCLE LINE");
  resbuf* l = last();
  EXPECT_DOUBLE_EQ(pt(l, 11)[0], 11);
  acutRelRb(l);
}

TEST_F(CmdTest, EraseExplodeChprop) {
  arv::host_run_script(L"PLINE 0,0 10,0 A 10,10 L 0,10 C\nCIRCLE 50,50 1\n");
  arv::host_run_script(L"EXPLODE 5,0\n\n");
  EXPECT_EQ(types(), L"CIRCLE LINE ARC LINE LINE");
  arv::host_run_script(L"ERASE W -1,-1 16,11\n\n");
  EXPECT_EQ(types(), L"CIRCLE");
  std::wstring h = handle_of_last();
  ASSERT_EQ(cmd(RTSTR, L"_.CHPROP", RTSTR, h.c_str(), RTSTR, L"", RTSTR, L"_C", RTSTR, L"3", RTSTR, L"_LA", RTSTR,
                L"NIEUW", RTSTR, L""),
            RTNORM);
  resbuf* l = last();
  EXPECT_EQ(num(l, 62), 3);
  EXPECT_EQ(text(l, 8), L"NIEUW");
  acutRelRb(l);
  // The form the drafting module uses to reset the colour.
  ASSERT_EQ(cmd(RTSTR, L"_.CHANGE", RTSTR, h.c_str(), RTSTR, L"", RTSTR, L"_P", RTSTR, L"_CO", RTSTR, L"BYLAYER",
                RTSTR, L""),
            RTNORM);
  l = last();
  EXPECT_EQ(num(l, 62), 256);
  acutRelRb(l);
  // A pick on nothing starts a window, as on the host; this one holds nothing.
  EXPECT_EQ(cmd(RTSTR, L"_.ERASE", RTSTR, L"99,99", RTSTR, L"101,101", RTSTR, L""), RTNORM);
  EXPECT_EQ(types(), L"CIRCLE");
}

TEST_F(CmdTest, TrimWithAnEdgeAndAPick) {
  arv::host_run_script(L"LINE 5,-5 5,5\n\nLINE 0,0 10,0\n\n");
  auto e = entities();
  std::wstring edge = text(e[0], 5), victim = text(e[1], 5);
  release(e);
  std::wstring pick = victim + L"@8,0,0";
  ASSERT_EQ(cmd(RTSTR, L"_.TRIM", RTSTR, edge.c_str(), RTSTR, L"", RTSTR, pick.c_str(), RTSTR, L""), RTNORM);
  resbuf* l = last();
  EXPECT_DOUBLE_EQ(pt(l, 10)[0], 0);
  EXPECT_DOUBLE_EQ(pt(l, 11)[0], 5);
  acutRelRb(l);
  EXPECT_EQ(cmd(RTSTR, L"_.TRIM", RTSTR, edge.c_str(), RTSTR, L"", RTSTR, victim.c_str(), RTSTR, L""), RTERROR);
}

// The forms a module passes: a list ended by RTNONE, and an entity picked at
// a point as RTLB, RTENAME, point, RTLE.
TEST_F(CmdTest, TrimWithAPickListEndedByRtnone) {
  arv::host_run_script(L"LINE 5,-5 5,5\n\nLINE 0,0 10,0\n\n");
  ads_name edge, victim;
  ASSERT_EQ(acdbEntNext(nullptr, edge), RTNORM);
  ASSERT_EQ(acdbEntNext(edge, victim), RTNORM);
  double at[3] = {8, 0, 0};
  ASSERT_EQ(acedCommandS(RTSTR, L"_.TRIM", RTENAME, edge, RTSTR, L"", RTLB, RTENAME, victim, RT3DPOINT, at, RTLE,
                         RTSTR, L"", RTNONE, RTSTR, L"never read"),
            RTNORM);
  resbuf* l = last();
  EXPECT_DOUBLE_EQ(pt(l, 11)[0], 5);
  acutRelRb(l);
}

// A command that fails ends the call: what the list holds after it is not
// run as further commands.
TEST_F(CmdTest, TokensAfterAFailedCommandAreDropped) {
  double a[3] = {0, 0, 0};
  EXPECT_NE(acedCommandS(RTSTR, L"_.CIRCLE", RT3DPOINT, a, RTSTR, L"geen straal", RTSTR, L"_.LINE", RT3DPOINT, a,
                         RTSTR, L"5,5", RTSTR, L"", RTNONE),
            RTNORM);
  EXPECT_EQ(types(), L"");
}

// The commands ask the platform's one "Select objects:" prompt: its modes
// (Fence here), its previous set (which acedSSGet "P" sees), and a wrong
// answer fails the command instead of being asked again.
TEST_F(CmdTest, CommandsShareTheSelectionPromptOfAcedSSGet) {
  arv::host_run_script(L"LINE 0,0 10,0\n\nCIRCLE 20,0 2\n");
  ASSERT_EQ(cmd(RTSTR, L"_.CHPROP", RTSTR, L"_F", RTSTR, L"5,-5", RTSTR, L"5,5", RTSTR, L"", RTSTR, L"", RTSTR,
                L"_C", RTSTR, L"3", RTSTR, L""),
            RTNORM);
  auto e = entities();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(num(e[0], 62), 3);
  EXPECT_NE(num(e[1], 62), 3);
  release(e);
  ads_name ss;
  ASSERT_EQ(acedSSGet(L"P", nullptr, nullptr, nullptr, ss), RTNORM);
  int32_t n = 0;
  acedSSLength(ss, &n);
  EXPECT_EQ(n, 1);
  acedSSFree(ss);
  EXPECT_EQ(cmd(RTSTR, L"_.ERASE", RTSTR, L"_BOGUS", RTSTR, L""), RTERROR);
  EXPECT_TRUE(transcript_has(L"*Invalid selection*"));
  EXPECT_EQ(types(), L"LINE CIRCLE");
}

// COPY follows COPYMODE whoever runs it: 0 asks for more points (a
// program's values that run out end it), 1 makes one copy; "mOde" sets it.
TEST_F(CmdTest, CopyFollowsCopymode) {
  arv::host_run_script(L"CIRCLE 0,0 1\n");
  ads_name e;
  acdbEntLast(e);
  int rc = 0;
  as_program([&] {
    rc = cmd(RTSTR, L"_.COPY", RTENAME, e, RTSTR, L"", RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT,
             (const double*)Pt(5, 0), RT3DPOINT, (const double*)Pt(10, 0));
  });
  EXPECT_EQ(rc, RTNORM);
  EXPECT_EQ(types(), L"CIRCLE CIRCLE CIRCLE");
  arv::host_run_script(L"COPYMODE\n1\nCOPY L\n\n0,0 0,5\nCIRCLE 9,9 1\n");
  EXPECT_EQ(types(), L"CIRCLE CIRCLE CIRCLE CIRCLE CIRCLE");
  // The mode option switches back to multiple, for the variable too.
  arv::host_run_script(L"COPY L\n\nO M 0,0 0,5 0,10\n\n");
  EXPECT_EQ(types(), L"CIRCLE CIRCLE CIRCLE CIRCLE CIRCLE CIRCLE CIRCLE");
  resbuf v;
  ASSERT_EQ(acedGetVar(L"COPYMODE", &v), RTNORM);
  EXPECT_EQ(v.resval.rint, 0);
}
