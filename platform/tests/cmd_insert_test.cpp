// BLOCK, ATTDEF and INSERT: attribute prompts by ATTREQ, scales and
// rotation, "*" to insert exploded, a block drawing from a file and the
// redefinition question under EXPERT.
#include "cmd_test_util.h"

#include <cmath>
#include <cstdio>
#include <unistd.h>

#include "platform/codec.h"

namespace {
void set_short(const wchar_t* var, int v) {
  resbuf rb;
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(v);
  acedSetVar(var, &rb);
}

// A block MERK with a circle and two attribute definitions (TYPE, AANTAL).
void define_merk() {
  arv::host_run_script(
      L"CIRCLE 0,0 5\n"
      L"ATTDEF\n\nTYPE\nType staaf\nQ12\n0,0\n2\n0\n"
      L"ATTDEF\n\nAANTAL\nAantal\n1\n0,-3\n2\n0\n");
  ASSERT_EQ(cmd(RTSTR, L"_.BLOCK", RTSTR, L"MERK", RT3DPOINT, (const double*)Pt(0, 0), RTSTR, L"ALL", RTSTR, L""),
            RTNORM);
}
}  // namespace

TEST_F(CmdTest, BlockTakesTheEntitiesAway) {
  define_merk();
  EXPECT_EQ(types(), L"");
  resbuf* b = acdbTblSearch(L"BLOCK", L"MERK", 0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(num(b, 70) & 2, 2);  // it has attributes
  acutRelRb(b);
}

TEST_F(CmdTest, InsertAsksAttributesWhenAttreq) {
  define_merk();
  ASSERT_EQ(cmd(RTSTR, L"_.INSERT", RTSTR, L"MERK", RT3DPOINT, (const double*)Pt(100, 50), RTREAL, 2.0, RTREAL, 3.0,
                RTREAL, 90.0, RTSTR, L"R16", RTSTR, L""),
            RTNORM);
  resbuf* ins = last();
  EXPECT_EQ(text(ins, 0), L"INSERT");
  EXPECT_DOUBLE_EQ(real(ins, 41), 2.0);
  EXPECT_DOUBLE_EQ(real(ins, 42), 3.0);
  EXPECT_NEAR(real(ins, 50), M_PI / 2, 1e-12);
  EXPECT_EQ(num(ins, 66), 1);
  acutRelRb(ins);
  ads_name e, a;
  acdbEntLast(e);
  std::vector<std::wstring> values;
  ads_name_set(e, a);
  while (acdbEntNext(a, a) == RTNORM) {
    resbuf* l = acdbEntGet(a);
    if (text(l, 0) == L"ATTRIB") {
      values.push_back(text(l, 2) + L"=" + text(l, 1));
      EXPECT_DOUBLE_EQ(real(l, 40), 6.0);  // height times the Y scale
      if (text(l, 2) == L"AANTAL") {     // (0,-3) scaled (2,3), turned 90 degrees
        EXPECT_NEAR(pt(l, 10)[0], 109, 1e-9);
        EXPECT_NEAR(pt(l, 10)[1], 50, 1e-9);
      }
    }
    acutRelRb(l);
  }
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0], L"TYPE=R16");
  EXPECT_EQ(values[1], L"AANTAL=1");  // Enter keeps the default

  // ATTREQ 0: no questions; the same tokens then end at the rotation.
  set_short(L"ATTREQ", 0);
  ASSERT_EQ(cmd(RTSTR, L"_.INSERT", RTSTR, L"MERK", RT3DPOINT, (const double*)Pt(0, 0), RTREAL, 1.0, RTREAL, 1.0,
                RTREAL, 0.0),
            RTNORM);
  acdbEntLast(e);
  ASSERT_EQ(acdbEntNext(e, a), RTNORM);
  resbuf* l = acdbEntGet(a);
  EXPECT_EQ(text(l, 1), L"Q12");
  acutRelRb(l);
}

TEST_F(CmdTest, InsertExplodedAndWrongTokens) {
  define_merk();
  ASSERT_EQ(cmd(RTSTR, L"_.INSERT", RTSTR, L"*MERK", RT3DPOINT, (const double*)Pt(10, 10), RTREAL, 2.0, RTREAL, 0.0),
            RTNORM);
  EXPECT_EQ(types(), L"CIRCLE ATTDEF ATTDEF");
  std::vector<resbuf*> parts = entities();
  EXPECT_DOUBLE_EQ(real(parts[0], 40), 10.0);  // the circle scaled 2
  release(parts);
  EXPECT_EQ(cmd(RTSTR, L"_.INSERT", RTSTR, L"MERK", RTSTR, L"_Q"), RTERROR);
  EXPECT_EQ(cmd(RTSTR, L"_.INSERT", RTSTR, L"GEENBLOK", RT3DPOINT, (const double*)Pt(0, 0)), RTERROR);
  EXPECT_TRUE(transcript_has(L"Can't find file"));
}

TEST_F(CmdTest, InsertFromADrawingFile) {
  char dir[] = "/tmp/arvcmdinsXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string file = std::string(dir) + "/SYMBOOL.dxf";
  arv::host_run_script(L"LINE 0,0 10,0\n\nCIRCLE 0,0 3\n");
  ASSERT_TRUE(arv::host_save_drawing(file));
  arv::host_new_drawing();
  std::wstring wpath(file.begin(), file.end());
  ASSERT_EQ(cmd(RTSTR, L"_.INSERT", RTSTR, wpath.c_str(), RT3DPOINT, (const double*)Pt(5, 5), RTREAL, 1.0, RTREAL, 1.0,
                RTREAL, 0.0),
            RTNORM);
  EXPECT_EQ(types(), L"INSERT");
  resbuf* l = last();
  EXPECT_EQ(text(l, 2), L"SYMBOOL");
  acutRelRb(l);
  // name=file when the block exists asks to redefine; EXPERT 2 leaves it out.
  std::wstring eq = L"SYMBOOL=" + wpath;
  ASSERT_EQ(cmd(RTSTR, L"_.INSERT", RTSTR, eq.c_str(), RTSTR, L"_N", RT3DPOINT, (const double*)Pt(0, 0), RTREAL, 1.0,
                RTREAL, 1.0, RTREAL, 0.0),
            RTNORM);
  set_short(L"EXPERT", 2);
  ASSERT_EQ(cmd(RTSTR, L"_.INSERT", RTSTR, eq.c_str(), RT3DPOINT, (const double*)Pt(0, 0), RTREAL, 1.0, RTREAL, 1.0,
                RTREAL, 0.0),
            RTNORM);
  EXPECT_EQ(types(), L"INSERT INSERT INSERT");
  std::remove(file.c_str());
  rmdir(dir);
}

// A block drawing the reader refuses fails the insert with the reader's
// message, which names the line.
TEST_F(CmdTest, InsertOfABadBlockFileNamesTheLine) {
  char dir[] = "/tmp/arvcmdinsXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string file = std::string(dir) + "/KAPOT.dxf";
  FILE* f = std::fopen(file.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n5\n20\n2\n*Model_Space\n0\nENDBLK\n5\n21\n0\nENDSEC\n"
             "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n5\n30\n10\n0\n20\n0\n40\n-2\n0\nENDSEC\n0\nEOF\n",
             f);
  std::fclose(f);
  std::wstring wpath(file.begin(), file.end());
  EXPECT_EQ(cmd(RTSTR, L"_.INSERT", RTSTR, wpath.c_str(), RT3DPOINT, (const double*)Pt(5, 5), RTREAL, 1.0, RTREAL, 1.0,
                RTREAL, 0.0),
            RTERROR);
  EXPECT_TRUE(transcript_has(L"KAPOT.dxf\nInvalid DXF file, line 30: negative radius"))
      << arv::utf8_encode(arv::transcript_text());
  EXPECT_EQ(types(), L"");
  std::remove(file.c_str());
  rmdir(dir);
}

TEST_F(CmdTest, BlockRedefinitionQuestion) {
  arv::host_run_script(L"CIRCLE 0,0 1\n");
  ASSERT_EQ(cmd(RTSTR, L"_.BLOCK", RTSTR, L"B", RT3DPOINT, (const double*)Pt(0, 0), RTSTR, L"L", RTSTR, L""), RTNORM);
  arv::host_run_script(L"LINE 0,0 1,1\n\n");
  // EXPERT 0: the question comes first; "_Y" answers it.
  ASSERT_EQ(cmd(RTSTR, L"_.BLOCK", RTSTR, L"B", RTSTR, L"_Y", RT3DPOINT, (const double*)Pt(0, 0), RTSTR, L"L", RTSTR,
                L""),
            RTNORM);
  EXPECT_EQ(types(), L"");
  // EXPERT 4 as the modules set it: no question, "_Y" would be a bad point.
  set_short(L"EXPERT", 4);
  arv::host_run_script(L"LINE 0,0 1,1\n\n");
  EXPECT_EQ(cmd(RTSTR, L"_.BLOCK", RTSTR, L"B", RTSTR, L"_Y"), RTERROR);
  EXPECT_EQ(types(), L"LINE");
}

// A block made in a turned UCS is square to it: a line drawn along the
// UCS X axis lies along the block's own X axis.
TEST_F(CmdTest, BlockIsDefinedInTheCurrentUcs) {
  arv::host_run_script(L"UCS\nZ\n90\nLINE 5,0 15,0\n\n");
  ASSERT_EQ(cmd(RTSTR, L"_.BLOCK", RTSTR, L"U", RT3DPOINT, (const double*)Pt(5, 0), RTSTR, L"L", RTSTR, L""), RTNORM);
  resbuf* b = acdbTblSearch(L"BLOCK", L"U", 0);
  ASSERT_NE(b, nullptr);
  ads_name first{};
  for (resbuf* r = b; r; r = r->rbnext)
    if (r->restype == -2) first[0] = r->resval.rlname[0], first[1] = r->resval.rlname[1];
  acutRelRb(b);
  resbuf* line = acdbEntGet(first);
  ASSERT_NE(line, nullptr);
  for (resbuf* r = line; r; r = r->rbnext) {
    if (r->restype == 10) {
      EXPECT_NEAR(r->resval.rpoint[1], 0, 1e-9);
    }
    if (r->restype == 11) {
      EXPECT_NEAR(r->resval.rpoint[0], 15, 1e-9);
    }
  }
  acutRelRb(line);
}

namespace {
std::wstring group_text(const resbuf* l, int code) {
  for (; l; l = l->rbnext)
    if (l->restype == code) return l->resval.rstring ? l->resval.rstring : L"";
  return L"";
}

// The attribute values of the newest insert, "TAG=value" in order.
std::vector<std::wstring> attribute_values() {
  std::vector<std::wstring> out;
  ads_name e, a;
  if (acdbEntLast(e) != RTNORM) return out;
  ads_name_set(e, a);
  while (acdbEntNext(a, a) == RTNORM) {
    resbuf* l = acdbEntGet(a);
    std::wstring type = group_text(l, 0);
    if (type == L"ATTRIB") out.push_back(group_text(l, 2) + L"=" + group_text(l, 1));
    acutRelRb(l);
    if (type != L"ATTRIB") break;
  }
  return out;
}
}  // namespace

TEST_F(CmdTest, InsertWithAttdiaAsksInTheEditAttributesDialog) {
  define_merk();
  set_short(L"ATTDIA", 1);
  struct Case {
    const wchar_t* script;
    const wchar_t* type;
    const wchar_t* count;
  } cases[] = {
      {L"@set IDC_ATTVALUE1 R20\n@set IDC_ATTVALUE2 4\n@ok\n", L"TYPE=R20", L"AANTAL=4"},
      {L"@set IDC_ATTVALUE1 R20\n@cancel\n", L"TYPE=Q12", L"AANTAL=1"},  // Cancel: the defaults
      {L"", L"TYPE=Q12", L"AANTAL=1"},                                   // nothing queued: cancelled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.count);
    arv::transcript_clear();
    arv::input_push_text(c.script);
    // No attribute value follows the rotation: the dialog asks them.
    ASSERT_EQ(cmd(RTSTR, L"_.INSERT", RTSTR, L"MERK", RT3DPOINT, (const double*)Pt(0, 0), RTREAL, 1.0, RTREAL, 1.0,
                  RTREAL, 0.0),
              RTNORM);
    auto v = attribute_values();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0], c.type);
    EXPECT_EQ(v[1], c.count);
    EXPECT_TRUE(transcript_has(L"Edit Attributes"));
    EXPECT_TRUE(transcript_has(L"Type staaf"));  // the prompt beside its edit
    EXPECT_FALSE(transcript_has(L"Enter attribute values"));
  }
}

// A block can't hold an insert of itself, directly or through a nested
// block: the host refuses the selection and the definition stays as it was.
TEST_F(CmdTest, BlockRefusesAnInsertOfItself) {
  set_short(L"EXPERT", 2);
  arv::host_run_script(L"CIRCLE 0,0 1\n");
  ASSERT_EQ(cmd(RTSTR, L"_.BLOCK", RTSTR, L"B", RT3DPOINT, (const double*)Pt(0, 0), RTSTR, L"L", RTSTR, L""), RTNORM);
  arv::host_run_script(L"-INSERT B 0,0 1 1 0\n");
  ASSERT_EQ(cmd(RTSTR, L"_.BLOCK", RTSTR, L"C", RT3DPOINT, (const double*)Pt(0, 0), RTSTR, L"L", RTSTR, L""), RTNORM);
  arv::host_run_script(L"-INSERT C 5,0 1 1 0\n");
  for (const wchar_t* name : {L"B", L"C"}) {
    EXPECT_EQ(cmd(RTSTR, L"_.BLOCK", RTSTR, name, RT3DPOINT, (const double*)Pt(0, 0), RTSTR, L"L", RTSTR, L""),
              RTERROR);
    EXPECT_TRUE(transcript_has(L"Block " + std::wstring(name) + L" references itself.")) << name;
  }
  EXPECT_EQ(types(), L"INSERT");  // the insert of C stays
}
