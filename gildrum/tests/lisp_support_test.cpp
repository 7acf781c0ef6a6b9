// The LISP support functions as a LISP program calls them from a script:
// results printed as the console prints them, typed answers to the input
// tests, the wrong-argument lines, t:catch on marks, and the frame of a LISP
// command with an automatic save in the middle.
#include <cstdlib>
#include <fstream>
#include <string>

#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "app/tek_entry.h"
#include "core/tek_lisp.h"
#include "lisp_fixture.h"
#include "zv_ini.h"
#include "zv_types.h"
#include "zv_values.h"

using namespace gildrumtest;

namespace {

class Lisp : public LispSession {
 protected:
  int osmode() {
    int32_t v = -1;
    zv_get_var(L"OSMODE", ZV_T_SHORT, &v, 0);
    return v;
  }
};

TEST_F(Lisp, ResultsOfTheStringAndAngleFunctions) {
  const struct {
    const wchar_t* call;
    const wchar_t* result;
  } cases[] = {
      {L"(t:rad 180)", L"3.14159"},
      {L"(t:rad 90.0 \"ignored\")", L"1.5708"},
      {L"(t:graden 3.141592653589793)", L"180.0"},
      {L"(t:maklen \"ab\" 4)", L"\"ab  \""},
      {L"(t:maklen \"abcdef\" 4)", L"\"abcdef\""},
      {L"(t:beplen \"  ab  \")", L"\"ab\""},
      {L"(t:beplen \"\tab \")", L"\"\\tab\""},
      {L"(t:beplen \"   \")", L"\"\""},
      {L"(pos \",a\")", L"0"},
      {L"(pos \"ab,c\")", L"2"},
      {L"(pos \"abc\")", L"nil"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(narrow(c.call));
    EXPECT_EQ(last_line(run(std::wstring(c.call) + L"\n")), c.result);
  }
  // A text far beyond any fixed buffer comes back whole.
  std::wstring longText(600, L'x');
  std::wstring t = run(L"(t:maklen \"" + longText + L"\" 700)\n");
  EXPECT_EQ(last_line(t), L"\"" + longText + std::wstring(100, L' ') + L"\"");
}

TEST_F(Lisp, WrongArgumentsPrintTheMessageAndTheUsage) {
  const struct {
    const wchar_t* call;
    const wchar_t* message;
    const wchar_t* usage;
  } cases[] = {
      {L"(t:rad \"x\")", L"Fout: een argument heeft het verkeerde type.", L"Gebruik: (t:rad hoek_in_graden)"},
      {L"(t:maklen \"ab\")", L"Fout: te weinig argumenten.", L"Gebruik: (t:maklen tekst lengte)"},
      {L"(t:trans \"p\" \"W\")", L"Fout: een argument heeft het verkeerde type.", L"Gebruik: (t:trans punt"},
      {L"(pos \"a\" \"b\")", L"Fout: een argument heeft het verkeerde type.", L"Gebruik: (pos tekst)"},
      {L"(t:ltest \"K\" '(\"ja\" 1))", L"Fout: een argument heeft het verkeerde type.", L"Gebruik: (t:ltest"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(narrow(c.call));
    std::wstring t = run(std::wstring(c.call) + L"\n");
    size_t m = t.find(c.message), u = t.find(c.usage);
    ASSERT_NE(m, std::wstring::npos) << narrow(t);
    ASSERT_NE(u, std::wstring::npos) << narrow(t);
    EXPECT_LT(m, u);
    EXPECT_EQ(last_line(t), L"nil");
  }
}

TEST_F(Lisp, InputTestsTakeTypedAnswers) {
  const struct {
    const wchar_t* script;
    const wchar_t* result;
    const wchar_t* said;  // a message on the way, or null
  } cases[] = {
      {L"(t:ltest \"Doorgaan\" '(\"ja\" \"nee\"))\nnee\n", L"\"NEE\"", nullptr},
      {L"(t:ltest \"Doorgaan\" '(\"ja\" \"nee\"))\n\n", L"\"JA\"", nullptr},
      {L"(t:ltest \"Doorgaan\" '(\"ja\" \"nee\"))\nmisschien\nJa\n", L"\"JA\"", L"Kies uit: JA NEE "},
      {L"(t:ltest \"Doorgaan\" '(\"ja\" \"nee\"))\n^C\n", L"nil", nullptr},
      {L"(t:ktest \"Zijde\" '(\"links\" \"rechts\"))\n2\n", L"\"RECHTS\"", nullptr},
      {L"(t:ktest \"Zijde\" '(\"links\" \"rechts\"))\nli\n", L"\"LINKS\"", nullptr},
      {L"(t:ktest \"Zijde\" '(\"links\" \"rechts\"))\n5\n", L"\"\"", nullptr},
      {L"(t:ktest \"Zijde\" '(\"links\" \"rechts\"))\nboven\n", L"\"BOVEN\"", nullptr},
      {L"(t:stest \"Richting\" \"X\" \"X\" \"Y\")\ny\n", L"\"Y\"", nullptr},
      {L"(t:stest \"Richting\" \"x\" \"X\" \"Y\")\n\n", L"\"x\"", nullptr},
      {L"(t:stest \"Richting\" \"X\" \"X\" \"Y\")\nz\nx\n", L"\"X\"", L"Antwoord X of Y."},
      {L"(t:gtest \"Aantal\" 3 1 10)\n12\n7\n", L"7", L"Geef een getal van 1 tot en met 10."},
      {L"(t:gtest \"Aantal\" 3 1 10)\n\n", L"3", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(narrow(c.script));
    std::wstring t = run(c.script);
    EXPECT_EQ(last_line(t), c.result) << narrow(t);
    if (c.said) {
      EXPECT_TRUE(has(t, c.said)) << narrow(t);
    }
  }
  // t:ktest shows its choices in the screen menu ZVKTEST and switches back.
  std::wstring t = run(L"(t:ktest \"Zijde\" '(\"links\" \"rechts\"))\n1\n");
  EXPECT_TRUE(has(t, L"MenuCmd S=ARVM.ZVKTEST")) << narrow(t);
  EXPECT_TRUE(has(t, L"GrText 4: LINKS"));
  EXPECT_TRUE(has(t, L"GrText 6: RECHTS"));
  EXPECT_TRUE(has(t, L"MenuCmd S=\n") || has(t, L"MenuCmd S=]"));
}

// #MARK as the drafting commands leave it: a list of entity names.
void put_marks(std::initializer_list<const ads_name*> names, bool leadingNil) {
  resbuf* head = acutNewRb(RTLB);
  resbuf* tail = head;
  if (leadingNil) tail = tail->rbnext = acutNewRb(RTNIL);
  for (const ads_name* n : names) {
    tail = tail->rbnext = acutNewRb(RTENAME);
    tail->resval.rlname[0] = (*n)[0];
    tail->resval.rlname[1] = (*n)[1];
  }
  tail->rbnext = acutNewRb(RTLE);
  acedPutSym(L"#MARK", head);
  acutRelRb(head);
}

TEST_F(Lisp, CatchSelectsWhatWasMadeSinceTheMark) {
  run(L"LINE\n0,0\n10,0\n\nLINE\n0,5\n10,5\n\n");
  ads_name first, second;
  acdbEntLast(first);
  run(L"LINE\n0,10\n10,10\n\nLINE\n0,15\n10,15\n\n");
  acdbEntLast(second);
  run(L"CIRCLE\n50,50\n5\n");
  put_marks({&first, &second}, false);
  std::wstring t = run(L"(t:catch)\n");
  EXPECT_TRUE(has(t, L"nog 1 markering(en) over")) << narrow(t);
  EXPECT_TRUE(has(t, L"<Selection set:")) << narrow(t);
  // The set is the host's previous selection: the three objects after the
  // first mark.
  ads_name prev;
  int32_t n = 0;
  ASSERT_EQ(acedSSGet(L"_P", nullptr, nullptr, nullptr, prev), RTNORM);
  acedSSLength(prev, &n);
  EXPECT_EQ(n, 3);
  acedSSFree(prev);
  resbuf* left = nullptr;
  acedGetSym(L"#MARK", &left);
  ASSERT_NE(left, nullptr);
  ASSERT_EQ(left->restype, RTLB);
  ASSERT_EQ(left->rbnext->restype, RTENAME);
  EXPECT_EQ(left->rbnext->resval.rlname[0], second[0]);
  EXPECT_EQ(left->rbnext->rbnext->restype, RTLE);
  acutRelRb(left);

  // Only nil in #MARK: every object of the drawing, and #MARK becomes nil.
  put_marks({}, true);
  t = run(L"(t:catch)\n");
  ASSERT_EQ(acedSSGet(L"_P", nullptr, nullptr, nullptr, prev), RTNORM);
  acedSSLength(prev, &n);
  EXPECT_EQ(n, 5);
  acedSSFree(prev);
  acedGetSym(L"#MARK", &left);
  EXPECT_EQ(left->restype, RTNIL);
  acutRelRb(left);

  // Without a mark: message 8/20 and nil.
  t = run(L"(t:catch)\n");
  EXPECT_TRUE(has(t, L"Er is geen markering gezet")) << narrow(t);
  EXPECT_EQ(last_line(t), L"nil");
}

TEST_F(Lisp, AutosaveInTheMiddleKeepsTheCommandsVariables) {
  setenv("TMPDIR", install_.dir().c_str(), 1);
  zv_set_ini(tek_cfg_user_ini(), L"Voorkeur", L"AutoSaveTijd", ZV_T_STRING, L"10");
  run(L"OSMODE\n35\nLINE\n0,0\n100,0\n\n");
  std::wstring t = run(L"(t:init \"MUUR\" \"2.1\")\n(s:svar \"OSMODE\" 0)\n");
  EXPECT_TRUE(has(t, L"Arvelon Gildrum - MUUR, release 2.1\n")) << narrow(t);
  EXPECT_EQ(osmode(), 0);
  int32_t echo = -1;
  zv_get_var(L"CMDECHO", ZV_T_SHORT, &echo, 0);
  EXPECT_EQ(echo, 0);
  // The drawing's load noted the time in #ZVAV (one variable with #zvav):
  // eleven minutes later the automatic save is due.
  double date = 0.0;
  zv_get_var(L"DATE", ZV_T_REAL, &date, 0);
  date -= 11.0 / 1440.0;
  zv_lisp_put_sym(L"#ZVAV", ZV_T_REAL, &date);
  t = run(L"(autosave)\n");
  EXPECT_TRUE(has(t, L"Automatisch opslaan in")) << narrow(t);
  EXPECT_TRUE(install_.exists("AUTOSAVE.DWG")) << narrow(t);
  EXPECT_EQ(osmode(), 0);
  zv_get_var(L"CMDECHO", ZV_T_SHORT, &echo, 0);
  EXPECT_EQ(echo, 0);
  // Within the time nothing is saved again.
  t = run(L"(autosave)\n");
  EXPECT_FALSE(has(t, L"Automatisch opslaan in"));
  // Later the existing file is replaced ("_Y"), and nothing is left over
  // for the next prompt.
  run(L"LINE\n0,10\n100,10\n\n");
  zv_lisp_put_sym(L"#ZVAV", ZV_T_REAL, &date);
  t = run(L"(autosave)\n");
  EXPECT_TRUE(has(t, L"Automatisch opslaan in")) << narrow(t);
  EXPECT_FALSE(has(t, L"Unknown command")) << narrow(t);
  EXPECT_EQ(osmode(), 0);
  t = run(L"(t:exit)\n");
  EXPECT_EQ(osmode(), 35);
  zv_get_var(L"CMDECHO", ZV_T_SHORT, &echo, 0);
  EXPECT_EQ(echo, 1);
  resbuf* umark = nullptr;
  acedGetSym(L"#UMark", &umark);
  EXPECT_EQ(umark->restype, RTNIL);
  acutRelRb(umark);
  // The saved file is a drawing an independent reader opens.
  std::ofstream(install_.dir() / "read.py") << "import sys, ezdxf\n"
                                               "doc = ezdxf.readfile(sys.argv[1])\n"
                                               "print(len(doc.modelspace().query('LINE')))\n";
  std::string cmd = "cd '" + install_.dir().string() + "' && /usr/bin/python3 read.py AUTOSAVE.DWG > read.txt 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << install_.read("read.txt");
  EXPECT_EQ(install_.read("read.txt"), "2\n");
  unsetenv("TMPDIR");

  // AutoSaveTijd 0 never saves.
  zv_set_ini(tek_cfg_user_ini(), L"Voorkeur", L"AutoSaveTijd", ZV_T_STRING, L"0");
  double zero = 0.0;
  zv_lisp_put_sym(L"#zvav", ZV_T_REAL, &zero);
  EXPECT_FALSE(has(run(L"(autosave)\n"), L"Automatisch opslaan in"));
}

TEST_F(Lisp, InitLoadsTheMarkerBlockFromTheInstalledDrawing) {
  // The installation holds the marker drawings as DXF, as the build lays
  // them out.
  fs::copy_file(appdir() / "BOL.dxf", install_.dir() / "BOL.dxf");
  std::wstring t = run(L"(t:init \"MUUR\" \"2.1\")\n");
  resbuf* block = acdbTblSearch(L"BLOCK", L"MTPUNT", 0);
  EXPECT_NE(block, nullptr) << narrow(t);
  acutRelRb(block);
  EXPECT_FALSE(has(t, L"niet gevonden")) << narrow(t);
  run(L"(t:exit)\n");
}

TEST_F(Lisp, ScaleAndLayerVariables) {
  run(L"LINE\n0,0\n1,0\n\n(getscale)\n");
  double scl = 0.0;
  wchar_t una[16] = L"";
  EXPECT_EQ(zv_lisp_get_sym(L"#scl", ZV_T_REAL, &scl, 0), 0);  // case-blind
  EXPECT_EQ(scl, tek_drawing_data()->workingScale);
  zv_lisp_get_sym(L"#UNA", ZV_T_STRING, una, 16);
  EXPECT_EQ(std::wstring(una), std::wstring(tek_drawing_data()->unitName));
  // t:setlay makes the layer and makes it current; laagsave and laagrest
  // share one variable whatever its spelling.
  std::wstring t = run(L"(laagsave)\n(t:setlay \"WANDEN\")\n");
  EXPECT_EQ(last_line(t), L"T");
  wchar_t layer[64] = L"";
  zv_get_var(L"CLAYER", ZV_T_STRING, layer, 64);
  EXPECT_EQ(std::wstring(layer), L"WANDEN");
  run(L"(laagrest)\n");
  zv_get_var(L"CLAYER", ZV_T_STRING, layer, 64);
  EXPECT_EQ(std::wstring(layer), L"0");
  // t:read_vars takes the LISP values into the drawing's record.
  double fifty = 50.0;
  zv_lisp_put_sym(L"#SCL", ZV_T_REAL, &fifty);
  zv_lisp_put_sym(L"#MPNT", ZV_T_STRING, L"cirkel");
  run(L"(t:read_vars)\n");
  EXPECT_EQ(tek_drawing_data()->workingScale, 50.0);
  EXPECT_EQ(tek_cfg_dim_block(), 2);
}

}  // namespace
