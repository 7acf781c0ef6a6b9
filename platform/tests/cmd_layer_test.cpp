// -LAYER and LINETYPE: the option sequences the toolkit sends, wildcards,
// the current-layer questions, loading linetypes from a file.
#include "cmd_test_util.h"

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace {
int layer_group(const wchar_t* name, int code) {
  resbuf* l = acdbTblSearch(L"LAYER", name, 0);
  int v = -9999;
  for (resbuf* r = l; r; r = r->rbnext)
    if (r->restype == code) v = r->resval.rint;
  acutRelRb(l);
  return v;
}
std::wstring layer_text(const wchar_t* name, int code) {
  resbuf* l = acdbTblSearch(L"LAYER", name, 0);
  std::wstring v;
  for (resbuf* r = l; r; r = r->rbnext)
    if (r->restype == code && r->resval.rstring) v = r->resval.rstring;
  acutRelRb(l);
  return v;
}
std::wstring clayer() {
  resbuf v;
  acedGetVar(L"CLAYER", &v);
  std::wstring s = v.resval.rstring;
  free(v.resval.rstring);
  return s;
}
}  // namespace

TEST_F(CmdTest, LayerMakeColourSet) {
  // The toolkit's creation list: make, colour, end.
  ASSERT_EQ(cmd(RTSTR, L"_.LAYER", RTSTR, L"_M", RTSTR, L"WAP", RTSTR, L"_C", RTSHORT, 3, RTSTR, L"WAP", RTSTR, L""),
            RTNORM);
  EXPECT_EQ(clayer(), L"WAP");
  EXPECT_EQ(layer_group(L"WAP", 62), 3);
  ASSERT_EQ(cmd(RTSTR, L"_.LAYER", RTSTR, L"_Set", RTSTR, L"0", RTSTR, L""), RTNORM);
  EXPECT_EQ(clayer(), L"0");
  EXPECT_EQ(cmd(RTSTR, L"_.LAYER", RTSTR, L"_Set", RTSTR, L"NOPE", RTSTR, L""), RTERROR);
  EXPECT_EQ(clayer(), L"0");
}

TEST_F(CmdTest, LayerStateOptionsWithLists) {
  arv::host_run_script(L"-LAYER N A1,A2,B1\n\n");
  struct Case {
    const wchar_t* script;
    const wchar_t* layer;
    int code, value;
  } cases[] = {
      {L"-LAYER _OFF A*\n\n", L"A1", 62, -7},   {L"-LAYER _OFF A*\n\n", L"B1", 62, 7},
      {L"-LAYER _ON A1\n\n", L"A1", 62, 7},     {L"-LAYER _F A2,B1\n\n", L"B1", 70, 1},
      {L"-LAYER _T B1\n\n", L"B1", 70, 0},      {L"-LAYER _LO a1\n\n", L"A1", 70, 4},
      {L"-LAYER _U A1\n\n", L"A1", 70, 0},      {L"-LAYER _C red A1\n\n", L"A1", 62, 1},
      {L"-LAYER _OFF A1 _C 5 A1\n\n", L"A1", 62, -5},  // an off layer stays off when recoloured
  };
  for (const auto& c : cases) {
    arv::host_run_script(c.script);
    EXPECT_EQ(layer_group(c.layer, c.code), c.value) << c.script;
  }
}

TEST_F(CmdTest, CurrentLayerQuestions) {
  // Isolating as the toolkit does: all off ("_Y" answers the question for
  // the current layer), then the wanted ones on.
  arv::host_run_script(L"-LAYER N K1\n\n");
  ASSERT_EQ(cmd(RTSTR, L"_-LAYER", RTSTR, L"_OFF", RTSTR, L"*", RTSTR, L"_Y", RTSTR, L"_ON", RTSTR, L"K1", RTSTR, L""),
            RTNORM);
  EXPECT_EQ(layer_group(L"0", 62), -7);
  EXPECT_EQ(layer_group(L"K1", 62), 7);
  // With EXPERT 1 the question is left out: "_Y" would be a wrong option.
  resbuf one;
  one.restype = RTSHORT;
  one.resval.rint = 1;
  acedSetVar(L"EXPERT", &one);
  EXPECT_EQ(cmd(RTSTR, L"_-LAYER", RTSTR, L"_ON", RTSTR, L"*", RTSTR, L"_OFF", RTSTR, L"0", RTSTR, L""), RTNORM);
  EXPECT_EQ(layer_group(L"0", 62), -7);
  // The current layer is never frozen.
  arv::host_run_script(L"-LAYER F 0\n\n");
  EXPECT_EQ(layer_group(L"0", 70), 0);
  EXPECT_TRUE(transcript_has(L"It is the CURRENT layer."));
}

TEST_F(CmdTest, LinetypeLoadFromFile) {
  char dir[] = "/tmp/arvcmdltXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string path = std::string(dir) + "/test.lin";
  std::ofstream(path) << ";; test\n*DASHED,Dashed __ __\nA,12.7,-6.35\n*CENTER,Center ____ _ ____\nA,31.75,-6.35,6.35,-6.35\n";
  std::wstring wpath(path.begin(), path.end());
  ASSERT_EQ(cmd(RTSTR, L"_.LINETYPE", RTSTR, L"_L", RTSTR, L"DASHED", RTSTR, wpath.c_str(), RTSTR, L""), RTNORM);
  resbuf* lt = acdbTblSearch(L"LTYPE", L"DASHED", 0);
  ASSERT_NE(lt, nullptr);
  EXPECT_EQ(num(lt, 73), 2);
  acutRelRb(lt);
  // Already loaded: the reload question takes "_N"; a layer takes it.
  ASSERT_EQ(cmd(RTSTR, L"_.LINETYPE", RTSTR, L"_L", RTSTR, L"DASHED", RTSTR, wpath.c_str(), RTSTR, L"_N", RTSTR, L""),
            RTNORM);
  ASSERT_EQ(cmd(RTSTR, L"_.LAYER", RTSTR, L"_L", RTSTR, L"dashed", RTSTR, L"0", RTSTR, L""), RTNORM);
  EXPECT_EQ(layer_text(L"0", 6), L"DASHED");
  EXPECT_EQ(cmd(RTSTR, L"_.LAYER", RTSTR, L"_L", RTSTR, L"NOPE", RTSTR, L"0", RTSTR, L""), RTERROR);
  std::remove(path.c_str());
  rmdir(dir);
}

// The host's own ACAD.LIN is found by name, as the modules load from it.
TEST_F(CmdTest, LinetypesFromTheHostsAcadLin) {
  const wchar_t* names[] = {L"CONTINUOUS", L"DASHED", L"HIDDEN", L"CENTER", L"DASHDOT", L"PHANTOM"};
  resbuf expert;
  expert.restype = RTSHORT;
  expert.resval.rint = 5;  // CONTINUOUS is there already: no reload question
  acedSetVar(L"EXPERT", &expert);
  for (const wchar_t* n : names)
    ASSERT_EQ(cmd(RTSTR, L"_.LINETYPE", RTSTR, L"_L", RTSTR, n, RTSTR, L"ACAD", RTSTR, L""), RTNORM) << n;
  for (const wchar_t* n : names) {
    resbuf* r = acdbTblSearch(L"LTYPE", n, 0);
    ASSERT_NE(r, nullptr) << n;
    if (std::wstring(n) != L"CONTINUOUS") EXPECT_GT(find(r, 73)->resval.rint, 1) << n;
    else EXPECT_EQ(find(r, 73)->resval.rint, 0);
    acutRelRb(r);
  }
  EXPECT_FALSE(transcript_has(L"not found"));
}

// RENAME carries what names the record: entities (in blocks too) follow a
// renamed layer, text style or dimension style, and an undo takes them back.
TEST_F(CmdTest, RenameCarriesReferences) {
  arv::host_run_script(L"-LAYER M OUD\n\nLINE 0,0 1,1\n\nTEXT 0,0 2 0 tekst\nSTYLE OUDS txt 0 1 0 N N\n"
                       L"TEXT 0,5 2 0 meer\nDIMSTYLE S OUDD\n"
                       L"DIM\nROT\n0\n0,0\n10,0\n0,5\n\nEXIT\n");
  ASSERT_EQ(types(), L"LINE TEXT TEXT DIMENSION");
  struct Row {
    const wchar_t* kw;
    const wchar_t* old_name;
    const wchar_t* new_name;
    size_t entity;  // which entity names it
    int code;
    const wchar_t* var;
  } rows[] = {{L"_LA", L"OUD", L"NIEUW", 0, 8, L"CLAYER"},
              {L"_S", L"OUDS", L"NIEUWS", 2, 7, L"TEXTSTYLE"},
              {L"_D", L"OUDD", L"NIEUWD", 3, 3, L"DIMSTYLE"}};
  for (const Row& r : rows) {
    ASSERT_EQ(cmd(RTSTR, L"_.RENAME", RTSTR, r.kw, RTSTR, r.old_name, RTSTR, r.new_name), RTNORM) << r.kw;
    auto e = entities();
    EXPECT_EQ(text(e[r.entity], r.code), r.new_name) << r.kw;
    release(e);
    resbuf v;
    ASSERT_EQ(acedGetVar(r.var, &v), RTNORM);
    EXPECT_EQ(std::wstring(v.resval.rstring), r.new_name);
    free(v.resval.rstring);
    ASSERT_EQ(cmd(RTSTR, L"_.UNDO", RTSHORT, 1), RTNORM);
    e = entities();
    EXPECT_EQ(text(e[r.entity], r.code), r.old_name) << r.kw;
    release(e);
    EXPECT_EQ(acdbTblSearch(L"LAYER", L"NIEUW", 0), nullptr);
  }
}
