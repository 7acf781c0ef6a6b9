// HATCH: the token forms (stored, user-defined and solid patterns), the
// loops it finds (band, ring, arc and chord, islands), the entity it makes
// (read back by handle), the settings it keeps, the wrong tokens that fail
// the call, and ezdxf's audit of a saved drawing holding every result of
// the curve-editing commands.
#include "cmd_test_util.h"

#include <cmath>

namespace {


// Handles of the main entities as "#H" answers.
std::vector<std::wstring> picks(std::vector<resbuf*> ents) {
  std::vector<std::wstring> out;
  for (resbuf* l : ents) {
    for (const resbuf* r = l; r; r = r->rbnext)
      if (r->restype == 5) out.push_back(L"#" + std::wstring(r->resval.rstring));
    acutRelRb(l);
  }
  return out;
}

int count(const resbuf* l, int code) {
  int n = 0;
  for (; l; l = l->rbnext) n += l->restype == code;
  return n;
}

}  // namespace

class HatchTest : public CmdTest {
 public:
  // How many main entities of the type the drawing holds.
  int count_types(const std::wstring& type) {
    int n = 0;
    for (resbuf* l : entities()) {
      n += text(l, 0) == type;
      acutRelRb(l);
    }
    return n;
  }
};

TEST_F(HatchTest, LoopsAndTheEntityMade) {
  struct C {
    const char* what;
    const wchar_t* draw;
    std::vector<std::wstring> pattern;  // the answers before the objects
    std::wstring name;                  // group 2
    int solid, type, loops, families;
  } cases[] = {
      {"band between two open polylines", L"PLINE 0,0 5,1 10,0\n\nPLINE 0,3 5,4 10,3\n\n", {L"ANSI31", L"2", L"0"},
       L"ANSI31", 0, 1, 1, 1},
      {"ring of two circles", L"CIRCLE 0,0 5\nCIRCLE 0,0 2\n", {L"_SOLID"}, L"SOLID", 1, 1, 2, 0},
      {"arc and its chord", L"ARC C 0,0 5,0 -5,0\n", {L"_U", L"45", L"2", L"_Y"}, L"U", 0, 0, 1, 2},
      {"square of lines with an island", L"LINE 0,0 10,0 10,10 0,10 C\nPLINE 4,4 6,4 6,6 4,6 C\n", {L"ANSI32", L"", L""},
       L"ANSI32", 0, 1, 2, 2},
  };
  for (const C& k : cases) {
    SCOPED_TRACE(k.what);
    arv::host_new_drawing();
    arv::host_run_script(k.draw);
    std::vector<std::wstring> toks{L"_.-HATCH"};
    toks.insert(toks.end(), k.pattern.begin(), k.pattern.end());
    for (const auto& p : picks(entities())) toks.push_back(p);
    toks.push_back(L"");
    ASSERT_EQ(run_tokens(toks), RTNORM) << arv::transcript_text();
    resbuf* l = last();
    EXPECT_EQ(text(l, 0), L"HATCH");
    EXPECT_EQ(text(l, 2), k.name);
    EXPECT_EQ(num(l, 70), k.solid);
    EXPECT_EQ(num(l, 76), k.type);
    EXPECT_EQ(num(l, 91), k.loops);
    EXPECT_EQ(count(l, 53), k.families);
    if (k.name == L"U") {
      EXPECT_NEAR(real(l, 52), M_PI / 4, 1e-12);  // radians in the drawing
      EXPECT_NEAR(real(l, 41), 2, 1e-12);
      EXPECT_EQ(num(l, 77), 1);
    }
    acutRelRb(l);
  }
  // The settings kept: the last hatch was ANSI32 at the defaults.
  resbuf v;
  acedGetVar(L"HPNAME", &v);
  EXPECT_EQ(std::wstring(v.resval.rstring), L"ANSI32");
  std::free(v.resval.rstring);
  acedGetVar(L"HPSPACE", &v);
  EXPECT_NEAR(v.resval.rreal, 2, 1e-12);
  acedGetVar(L"HPDOUBLE", &v);
  EXPECT_EQ(v.resval.rint, 1);
}

TEST_F(HatchTest, RefusalsMakeNothing) {
  arv::host_run_script(L"LINE 0,0 1,0\n\nLINE 0,2 1,2\n\nLINE 0,4 1,4\n\nCIRCLE 20,20 3\n"
                       L"PLINE 30,0 40,0 C\n");
  auto p = picks(entities());
  struct C {
    std::vector<std::wstring> toks;
  } cases[] = {
      {{L"GEENPATROON", L"1", L"0", p[3], L""}},  // unknown pattern
      {{L"ANSI31", L"1", L"0", p[0], p[1], p[2], L""}},  // three loose lines: no loop
      {{L"ANSI31", L"-1"}},  // a scale that is no scale
      {{L"_U", L"0", L"1", L"_Q"}},  // not Yes or No
      {{L"_U", L"45", L"1", L"_N", p[4], L""}},  // a closed polyline without area
  };
  for (const C& k : cases) {
    std::vector<std::wstring> toks{L"_.-HATCH"};
    toks.insert(toks.end(), k.toks.begin(), k.toks.end());
    EXPECT_EQ(run_tokens(toks), RTERROR);
  }
  EXPECT_EQ(types().find(L"HATCH"), std::wstring::npos);
}

TEST_F(HatchTest, EzdxfAuditsEveryResult) {
  ASSERT_TRUE(arv::host_run_script(
      L"LINE 0,0 10,0\n\nBREAK 5,0 F 3,0 7,0\n"  // two lines
      L"CIRCLE 30,0 5\nBREAK 35,0 F 35,0 30,5\n"  // an arc
      L"PLINE 0,20 10,20 10,30 0,30 C\nOFFSET 1 10,25 20,25\n\n"
      L"PLINE 50,0 60,0\n\nLINE 60,0 60,10\n\nPEDIT 55,0 J 60,5\n\nX\n"
      L"PLINE 0,50 5,51 10,50\n\nPLINE 0,53 5,54 10,53\n\n-HATCH ANSI31 1 0 5,51 5,54\n\n"
      L"CIRCLE 40,40 5\nCIRCLE 40,40 2\n-HATCH _U 30 1 Y 45,40 42,40\n\n"));
  EXPECT_FALSE(transcript_has(L"Unknown command")) << arv::transcript_text();
  EXPECT_EQ(count_types(L"HATCH"), 2);
  std::string out;
  int rc = save_and_check(
      "auditor = doc.audit()\n"
      "for e in auditor.errors: print('ERROR', e.code, e.message)\n"
      "msp = doc.modelspace()\n"
      "for h in msp.query('HATCH'):\n"
      "    print('HATCH', h.dxf.pattern_name, len(h.paths), round(h.dxf.pattern_angle, 6))\n"
      "sys.exit(1 if auditor.has_errors else 0)\n",
      out);
  if (rc == kNoEzdxf) GTEST_SKIP() << "ezdxf not installed";
  EXPECT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("HATCH ANSI31 1 0.0"), std::string::npos) << out;
  EXPECT_NE(out.find("HATCH U 2 30.0"), std::string::npos) << out;  // degrees in the file
}
