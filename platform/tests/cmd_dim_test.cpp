// The legacy DIM mode as the modules drive it (ROTATED, CONTINUE,
// ORDINATE, SAVE/RESTORE with the overwrite question, DIMBLK, UPDATE,
// EXIT), DIMSTYLE, and the DIMENSION entities with their blocks.
#include "cmd_test_util.h"

#include <cmath>

namespace {
void set_var(const wchar_t* name, int type, double v, const wchar_t* s = nullptr) {
  resbuf rb;
  rb.restype = static_cast<short>(type);
  if (type == RTSHORT) rb.resval.rint = static_cast<short>(v);
  else if (type == RTREAL) rb.resval.rreal = v;
  else rb.resval.rstring = const_cast<wchar_t*>(s);
  acedSetVar(name, &rb);
}
double get_real(const wchar_t* name) {
  resbuf rb;
  acedGetVar(name, &rb);
  return rb.resval.rreal;
}
std::wstring get_str(const wchar_t* name) {
  resbuf rb;
  acedGetVar(name, &rb);
  std::wstring s = rb.resval.rstring;
  free(rb.resval.rstring);
  return s;
}
}  // namespace

TEST_F(CmdTest, RotatedAndContinuedDimensions) {
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_ROTATE", RTREAL, 0.0, RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT,
                (const double*)Pt(100, 0), RT3DPOINT, (const double*)Pt(0, 20), RTSTR, L"s=<>", RTSTR, L"_CONT",
                RT3DPOINT, (const double*)Pt(250, 0), RTSTR, L"", RTSTR, L"_EXIT"),
            RTNORM);
  auto e = entities();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(text(e[0], 0), L"DIMENSION");
  EXPECT_EQ(text(e[0], 1), L"s=<>");
  EXPECT_DOUBLE_EQ(real(e[0], 42), 100.0);
  EXPECT_DOUBLE_EQ(pt(e[0], 10)[1], 20.0);  // on the dimension line
  EXPECT_DOUBLE_EQ(real(e[1], 42), 150.0);  // continued from the previous second point
  EXPECT_DOUBLE_EQ(pt(e[1], 13)[0], 100.0);
  // The block shows the measurement in the text.
  std::wstring block = text(e[0], 2);
  ASSERT_EQ(block.rfind(L"*D", 0), 0u);
  resbuf* b = acdbTblSearch(L"BLOCK", block.c_str(), 0);
  ASSERT_NE(b, nullptr);
  ads_name part;
  ads_name_set(find(b, -2)->resval.rlname, part);
  acutRelRb(b);
  bool text_found = false;
  do {
    resbuf* l = acdbEntGet(part);
    if (text(l, 0) == L"TEXT") {
      EXPECT_EQ(text(l, 1), L"s=100.00");  // DIMDEC 2
      text_found = true;
    }
    acutRelRb(l);
  } while (acdbEntNext(part, part) == RTNORM);
  EXPECT_TRUE(text_found);
  release(e);
  // As the module test command sends it: "_Rotate" with the angle as a real.
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_Rotate", RTREAL, 90.0, RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT,
                (const double*)Pt(0, 40), RT3DPOINT, (const double*)Pt(-10, 0), RTSTR, L"", RTSTR, L"_EXIT"),
            RTNORM);
  resbuf* l = last();
  EXPECT_NEAR(real(l, 50), M_PI / 2, 1e-12);
  EXPECT_DOUBLE_EQ(real(l, 42), 40.0);
  acutRelRb(l);
}

TEST_F(CmdTest, OrdinateDimensions) {
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_ORDINATE", RT3DPOINT, (const double*)Pt(30, 0), RTSTR, L"_X", RT3DPOINT,
                (const double*)Pt(30, 10), RTSTR, L"", RTSTR, L"_EXIT"),
            RTNORM);
  resbuf* l = last();
  EXPECT_EQ(num(l, 70) & 0x47, 0x46);  // ordinate, X type
  EXPECT_DOUBLE_EQ(real(l, 42), 30.0);
  acutRelRb(l);
}

TEST_F(CmdTest, DimSaveRestoreAndTheOverwriteQuestion) {
  set_var(L"DIMTXT", RTREAL, 3.5);
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_SAVE", RTSTR, L"ZVDIM", RTSTR, L"_EXIT"), RTNORM);
  EXPECT_EQ(get_str(L"DIMSTYLE"), L"ZVDIM");
  set_var(L"DIMTXT", RTREAL, 5.0);
  // The style exists: "_Y" answers the question (EXPERT 0).
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_SAVE", RTSTR, L"ZVDIM", RTSTR, L"_Y", RTSTR, L"_EXIT"), RTNORM);
  set_var(L"DIMTXT", RTREAL, 1.0);
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_RESTORE", RTSTR, L"ZVDIM", RTSTR, L"_EXIT"), RTNORM);
  EXPECT_DOUBLE_EQ(get_real(L"DIMTXT"), 5.0);
  // EXPERT 5 leaves the question out; a "_Y" sent all the same reaches the
  // "Dim:" prompt, which reports it and goes on, as the host's DIM mode does.
  set_var(L"EXPERT", RTSHORT, 5);
  set_var(L"DIMTXT", RTREAL, 7.0);
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_SAVE", RTSTR, L"ZVDIM", RTSTR, L"_Y", RTSTR, L"_EXIT"), RTNORM);
  EXPECT_TRUE(transcript_has(L"Unknown dimensioning command: _Y"));
  set_var(L"DIMTXT", RTREAL, 1.0);
  ASSERT_EQ(cmd(RTSTR, L"_.DIMSTYLE", RTSTR, L"_RESTORE", RTSTR, L"ZVDIM"), RTNORM);
  EXPECT_DOUBLE_EQ(get_real(L"DIMTXT"), 7.0);
  EXPECT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_RESTORE", RTSTR, L"NOPE", RTSTR, L"_EXIT"), RTERROR);
}

TEST_F(CmdTest, DimblkAndUpdate) {
  arv::host_run_script(L"CIRCLE 0,0 1\n");
  ASSERT_EQ(cmd(RTSTR, L"_.BLOCK", RTSTR, L"PIJL", RT3DPOINT, (const double*)Pt(0, 0), RTSTR, L"L", RTSTR, L""), RTNORM);
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_DIMBLK", RTSTR, L"PIJL", RTSTR, L"_EXIT"), RTNORM);
  EXPECT_EQ(get_str(L"DIMBLK"), L"PIJL");
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_DIMBLK", RTSTR, L".", RTSTR, L"_EXIT"), RTNORM);
  EXPECT_EQ(get_str(L"DIMBLK"), L"");
  EXPECT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_DIMBLK", RTSTR, L"GEEN", RTSTR, L"_EXIT"), RTERROR);
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_ROT", RTREAL, 0.0, RTSTR, L"0,0", RTSTR, L"10,0", RTSTR, L"0,5", RTSTR, L"",
                RTSTR, L"_EXIT"),
            RTNORM);
  std::wstring h = handle_of_last();
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_SAVE", RTSTR, L"NIEUW", RTSTR, L"_EXIT"), RTNORM);
  ASSERT_EQ(cmd(RTSTR, L"_.DIM", RTSTR, L"_UPD", RTSTR, h.c_str(), RTSTR, L"", RTSTR, L"_exit"), RTNORM);
  resbuf* l = last();
  EXPECT_EQ(text(l, 3), L"NIEUW");
  acutRelRb(l);
}
