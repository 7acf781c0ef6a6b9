// UNDO: marks and Back, BEgin/End groups as the toolkit's command frame
// sends them, numbers of steps, Control.
#include "cmd_test_util.h"

#include <cwctype>

namespace {
int undoctl() {
  resbuf v;
  acedGetVar(L"UNDOCTL", &v);
  return v.resval.rint;
}
}  // namespace

TEST_F(CmdTest, BackReturnsTheDrawingToItsMark) {
  arv::host_run_script(L"LINE 0,0 10,0\n\nCIRCLE 0,0 5\n");
  ASSERT_EQ(cmd(RTSTR, L"_.UNDO", RTSTR, L"_M"), RTNORM);
  ads_name first;
  ASSERT_EQ(acdbEntNext(nullptr, first), RTNORM);
  arv::host_run_script(L"LINE 0,5 10,5\n\nERASE L\n\nMOVE " + std::wstring(L"0,0 ") + L"\n");
  ASSERT_EQ(cmd(RTSTR, L"_.MOVE", RTENAME, first, RTSTR, L"", RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT,
                (const double*)Pt(3, 3)),
            RTNORM);
  arv::host_run_script(L"-LAYER M NIEUW\n\nTEXT 0,0 2 0 tekst\n");
  ASSERT_EQ(cmd(RTSTR, L"_.UNDO", RTSTR, L"_Back"), RTNORM);
  EXPECT_TRUE(transcript_has(L"Mark encountered"));
  EXPECT_EQ(types(), L"LINE CIRCLE");
  resbuf* l = acdbEntGet(first);
  EXPECT_DOUBLE_EQ(pt(l, 10)[0], 0);  // the move is undone too
  acutRelRb(l);
  // Back again without a mark asks first; "_N" keeps everything.
  EXPECT_EQ(cmd(RTSTR, L"_.UNDO", RTSTR, L"_B", RTSTR, L"_N"), RTNORM);
  EXPECT_EQ(types(), L"LINE CIRCLE");
  EXPECT_EQ(cmd(RTSTR, L"_.UNDO", RTSTR, L"_B", RTSTR, L""), RTNORM);
  EXPECT_EQ(types(), L"");
}

TEST_F(CmdTest, GroupUndoesAsOneStep) {
  ASSERT_GT(undoctl(), 3);  // the toolkit only brackets when UNDOCTL is above 3
  arv::host_run_script(L"LINE 0,0 1,1\n\n");
  ASSERT_EQ(cmd(RTSTR, L"_.UNDO", RTSTR, L"_G"), RTNORM);
  EXPECT_TRUE(undoctl() & 8);
  arv::host_run_script(L"LINE 0,0 2,2\n\nCIRCLE 0,0 1\nCIRCLE 0,0 2\n");
  ASSERT_EQ(cmd(RTSTR, L"_UNDO", RTSTR, L"_E"), RTNORM);
  EXPECT_FALSE(undoctl() & 8);
  EXPECT_EQ(types(), L"LINE LINE CIRCLE CIRCLE");
  ASSERT_EQ(cmd(RTSTR, L"_.UNDO", RTSHORT, 1), RTNORM);
  EXPECT_EQ(types(), L"LINE");
  // A plain number counts commands.
  arv::host_run_script(L"CIRCLE 0,0 1\nCIRCLE 0,0 2\nUNDO 2\n");
  EXPECT_EQ(types(), L"LINE");
}

TEST_F(CmdTest, UndoControlAndWrongAnswers) {
  arv::host_run_script(L"LINE 0,0 1,1\n\n");
  EXPECT_EQ(cmd(RTSTR, L"_.UNDO", RTSTR, L"_Q"), RTERROR);
  EXPECT_EQ(cmd(RTSTR, L"_.UNDO", RTSTR, L"0"), RTERROR);
  EXPECT_EQ(types(), L"LINE");
  ASSERT_EQ(cmd(RTSTR, L"_.UNDO", RTSTR, L"_C", RTSTR, L"_N"), RTNORM);
  EXPECT_EQ(undoctl() & 1, 0);
  // With undo off, UNDO asks only the control question.
  ASSERT_EQ(cmd(RTSTR, L"_.UNDO", RTSTR, L"_All"), RTNORM);
  EXPECT_EQ(undoctl() & 1, 1);
  EXPECT_EQ(types(), L"LINE");
}

namespace {
std::wstring str_var(const wchar_t* name) {
  resbuf v;
  if (acedGetVar(name, &v) != RTNORM) return L"?";
  std::wstring s = v.resval.rstring;
  free(v.resval.rstring);
  return s;
}
std::wstring up_case(std::wstring s) {
  for (wchar_t& c : s) c = static_cast<wchar_t>(towupper(c));
  return s;
}
}  // namespace

// UNDO Back puts the variables that name records back as they were at the
// mark: CLAYER, TEXTSTYLE, DIMSTYLE, CELTYPE and the UCS.
TEST_F(CmdTest, BackRestoresTheCurrentRecordsAndTheUcs) {
  arv::host_run_script(L"-LAYER M EERST\n\n");
  resbuf* lt = acutBuildList(RTDXF0, L"LTYPE", 2, L"DASHED", 70, 0, 3, L"__ __", 72, 65, 73, 0, 40, 0.0, 0);
  ASSERT_EQ(acdbEntMake(lt), RTNORM);
  acutRelRb(lt);
  ASSERT_EQ(cmd(RTSTR, L"_.UNDO", RTSTR, L"_M"), RTNORM);
  arv::host_run_script(
      L"-LAYER M LATER\n\n"
      L"STYLE SMAL txt 0 0.8 0 N N\n"
      L"DIMSTYLE S NIEUW\n"
      L"CELTYPE DASHED\n"
      L"UCS O 10,20\n");
  ASSERT_EQ(str_var(L"CLAYER"), L"LATER");
  ASSERT_EQ(str_var(L"TEXTSTYLE"), L"SMAL");
  ASSERT_EQ(str_var(L"DIMSTYLE"), L"NIEUW");
  ASSERT_EQ(str_var(L"CELTYPE"), L"DASHED");
  ASSERT_EQ(cmd(RTSTR, L"_.UNDO", RTSTR, L"_Back"), RTNORM);
  EXPECT_EQ(str_var(L"CLAYER"), L"EERST");
  EXPECT_EQ(up_case(str_var(L"TEXTSTYLE")), L"STANDARD");
  EXPECT_EQ(up_case(str_var(L"DIMSTYLE")), L"STANDARD");
  EXPECT_EQ(up_case(str_var(L"CELTYPE")), L"BYLAYER");
  resbuf org;
  ASSERT_EQ(acedGetVar(L"UCSORG", &org), RTNORM);
  EXPECT_DOUBLE_EQ(org.resval.rpoint[0], 0);
  EXPECT_DOUBLE_EQ(org.resval.rpoint[1], 0);
  // A line drawn now lands on the restored layer, which still exists.
  arv::host_run_script(L"LINE 0,0 1,1\n\n");
  resbuf* l = last();
  EXPECT_EQ(text(l, 8), L"EERST");
  acutRelRb(l);
  // One step back takes a single command's variable change too.
  arv::host_run_script(L"-LAYER M DERDE\n\nUNDO 1\n");
  EXPECT_EQ(str_var(L"CLAYER"), L"EERST");
}
