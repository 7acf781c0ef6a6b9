// A typed script that draws a bit of everything with the host commands,
// saves the drawing and has an independent reader (ezdxf) audit it.
#include "cmd_test_util.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
const wchar_t* kScript =
    L"-LAYER M WAPENING C 1 WAPENING\n\n"
    L"LINE 0,0 100,0 100,50\n\n"
    L"CIRCLE 50,25 10\n"
    L"ARC 0,0 10,10 20,0\n"
    L"PLINE 0,60 W 0.5 1 40,60 A 40,80 L 0,80 C\n"
    L"DONUT 0 2 70,70\n\n"
    L"TRACE 1 0,100 20,100 20,120\n\n"
    L"TEXT _MC 50,-10 2.5 0 Doorsnede A-A\n"
    L"-STYLE ZVFONT romans 2 1 0 N N\n"
    L"DTEXT 0,-20 0\nregel een\nregel twee\n\n"
    L"ATTDEF\n\nTYPE\nType\nR12\n0,0\n0\n"
    L"CIRCLE 0,0 3\n"
    L"BLOCK MERK 0,0 W -5,-5 20,5\n\n"  // the window holds the whole tag text
    L"-INSERT MERK 120,20 1 1 0 R16\n"
    L"-INSERT *MERK 140,20 1 0\n"
    L"-GROUP C STAAF1 staaf\n50,15\n\n"
    L"COPY 60,25\n\n0,0 0,40\n\n"
    L"MOVE L\n\n0,0 5,0\n"
    L"ROTATE L\n\n50,65 45\n"
    L"UCS _OR 200,0\n"
    L"DIM ROT 0 0,0 50,0 0,-15\n\nCON 80,0\n\nEXIT\n"
    L"UCS\n\n"
    L"LIMITS 0,0 420,297\n"
    L"ZOOM E\n";
}  // namespace

TEST_F(CmdTest, ScriptDrawsAndEzdxfAuditsTheDrawing) {
  ASSERT_TRUE(arv::host_run_script(kScript));
  EXPECT_FALSE(transcript_has(L"Unknown command")) << arv::transcript_text();
  EXPECT_FALSE(transcript_has(L"Invalid")) << arv::transcript_text();
  std::wstring t = types();
  for (const wchar_t* want : {L"LINE", L"CIRCLE", L"ARC", L"LWPOLYLINE", L"TRACE", L"TEXT", L"INSERT", L"DIMENSION"})
    EXPECT_NE(t.find(want), std::wstring::npos) << want << " in " << t;

  char dir[] = "/tmp/arvcmdscrXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string file = std::string(dir) + "/all.dxf";
  ASSERT_TRUE(arv::host_save_drawing(file));
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0) {
    std::remove(file.c_str());
    rmdir(dir);
    GTEST_SKIP() << "ezdxf is not importable";
  }
  std::string py = std::string(dir) + "/audit.py";
  FILE* f = std::fopen(py.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(
      "import sys, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "auditor = doc.audit()\n"
      "for e in auditor.errors: print('ERROR', e.code, e.message)\n"
      "msp = doc.modelspace()\n"
      "kinds = sorted({e.dxftype() for e in msp})\n"
      "print('KINDS', ' '.join(kinds))\n"
      "print('GROUPS', ' '.join(name for name, g in doc.groups))\n"
      "ins = [e for e in msp.query('INSERT') if e.dxf.name == 'MERK']\n"
      "print('ATTRIBS', ' '.join(a.dxf.text for i in ins for a in i.attribs))\n"
      "sys.exit(1 if auditor.has_errors else 0)\n",
      f);
  std::fclose(f);
  std::string out_file = std::string(dir) + "/out.txt";
  int rc = std::system(("/usr/bin/python3 " + py + " " + file + " > " + out_file + " 2>&1").c_str());
  std::string out;
  if (FILE* o = std::fopen(out_file.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, o)) > 0) out.append(buf, n);
    std::fclose(o);
  }
  EXPECT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("DIMENSION"), std::string::npos) << out;
  EXPECT_NE(out.find("GROUPS STAAF1"), std::string::npos) << out;
  EXPECT_NE(out.find("ATTRIBS R16"), std::string::npos) << out;
  for (const std::string& p : {file, py, out_file}) std::remove(p.c_str());
  rmdir(dir);
}
