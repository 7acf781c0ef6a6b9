// qvwplotten, the plot settings: the layer command a plot setting gives,
// type names with blanks, the plot command answered from [Plotscript] and
// nothing but answered, the system variables given back, and a cadhost run
// of both dialog commands of this family.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "bewex_fixture.h"
#include "shell/qvwplotten.h"
#include "shell/wap_settings.h"
#include "zv_ini.h"

namespace {

using bewextest::ModuleSession;

int group(const wchar_t* layer, int code) {
  resbuf* l = acdbTblSearch(L"LAYER", layer, 0);
  int v = -9999;
  for (resbuf* r = l; r; r = r->rbnext)
    if (r->restype == code) v = r->resval.rint;
  acutRelRb(l);
  return v;
}

int var(const wchar_t* name) {
  resbuf v;
  acedGetVar(name, &v);
  return v.resval.rint;
}

int entities() {
  int n = 0;
  ads_name e;
  if (acdbEntNext(nullptr, e) != RTNORM) return 0;
  do ++n;
  while (acdbEntNext(e, e) == RTNORM);
  return n;
}

const char kEmptyTypeKeys[] =
    "Stflaag_tekst=\r\nStflaag_hulp=\r\nNetlaag_staaf=\r\nNetlaag_tekst=\r\nNetlaag_hulp=\r\n";

class Plotten : public ModuleSession {
 protected:
  std::string iniText() override {
    std::string lang(200, 'L');
    std::string many = "L";
    for (int i = 0; i < 10; ++i) many += ",L";
    return std::string("[Algemeen]\r\nTaal=0\r\nShowPlotCmd=1\r\n") +
           "[Type: A]\r\nStflaag_staaf=A1\r\n" + kEmptyTypeKeys +
           "[Type: B]\r\nStflaag_staaf=B1\r\n" + kEmptyTypeKeys +
           "[Type: L]\r\nStflaag_staaf=" + lang + "\r\n" + kEmptyTypeKeys +
           "[Plot: Wapening]\r\nLaag_aan_01=Q , Z\r\nLaag_uit_03=X*\r\nType_aan=A, B\r\n"
           "[Plot: Te veel]\r\nType_uit=" + many + "\r\n"
           "[Plotscript]\r\nRegel_01=_N\r\nRegel_02=Model\r\nRegel_03=LINE\r\nRegel_05=0,0\r\n";
  }
  void SetUp() override {
    ModuleSession::SetUp();
    run(L"-LAYER N A1,B1,Z,X1,Q\n\n-LAYER OFF A1,B1,Z\n\n-LAYER F Q\n\n");
    ASSERT_EQ(group(L"B1", 62), -7);
    ASSERT_EQ(group(L"Q", 70) & 1, 1);
  }
  // On/off and frozen of A1, B1, Z, X1, Q as "1"/"0" pairs.
  static std::string state() {
    std::string s;
    for (const wchar_t* n : {L"A1", L"B1", L"Z", L"X1", L"Q"}) {
      s += group(n, 62) > 0 ? '1' : '0';
      s += (group(n, 70) & 1) ? 'F' : '-';
    }
    return s;
  }
};

// Rows of the sorted list: 0 "Te veel", 1 "Wapening".
TEST_F(Plotten, CancelOrNothingChosenChangesNothing) {
  const std::string before = state();
  std::wstring t = run(L"qvwplotten\n@pick 1119 1\n@cancel\n");
  EXPECT_NE(t.find(L"Bewex plotten (AutoCAD"), std::wstring::npos) << t;
  EXPECT_EQ(state(), before);
  EXPECT_EQ(wap_plot_apply(L"", 1), 2);
  EXPECT_EQ(state(), before);
}

TEST_F(Plotten, SettingSwitchesLayersWithoutPrinting) {
  var(L"CMDDIA");
  std::wstring t = run(L"qvwplotten\n@pick 1119 1\n@ok\n");
  // Everything thawed; Q, Z ("Q , Z") and the layers of A and of " B" on
  // (blanks beside the commas are no part of the names); X* off.
  EXPECT_EQ(state(), "1-1-1-0-1-");
  EXPECT_EQ(t.find(L"[Plot:"), std::wstring::npos) << t;
  EXPECT_EQ(var(L"CMDDIA"), 1);
}

TEST_F(Plotten, PrintAnswersThePlotCommandAndNothingElse) {
  run(L"CMDECHO\n0\n");
  // A double click chooses and closes. The stored answers include "LINE"
  // and "0,0" (a page setup and a device name): they are the plot
  // command's answers, no line is drawn, and the script's own next command
  // runs as it should.
  std::wstring t = run(L"qvwplotten\n@check 1122\n@dblclick 1119 1\nCIRCLE 0,0 5\n");
  EXPECT_NE(t.find(L"[Plot: _N | Model | LINE | 0,0]"), std::wstring::npos) << t;
  EXPECT_EQ(entities(), 1);   // the circle only
  EXPECT_EQ(var(L"CMDECHO"), 0);
  EXPECT_EQ(var(L"CMDDIA"), 1);
  EXPECT_EQ(state(), "1-1-1-0-1-");

  // A pause hands one prompt (the layout) to the user; the stored answers
  // go on after it. A user who ends the plot command there (Esc) ends it:
  // the stored lines left ("CIRCLE", "0,0", "_N") are dropped, not run as
  // commands.
  const wchar_t* lines[][2] = {{L"Regel_02", L"\\"}, {L"Regel_03", L"CIRCLE"}, {L"Regel_04", L"0,0"},
                               {L"Regel_05", L"_N"}};
  for (auto& l : lines)
    ASSERT_EQ(zv_set_ini(wap_settings_ini(), L"Plotscript", l[0], ZV_T_STRING, l[1]), 0);
  t = run(L"qvwplotten\n@check 1122\n@dblclick 1119 1\nModel\n");
  EXPECT_NE(t.find(L"[Plot: _N | Model | CIRCLE | 0,0 | _N]"), std::wstring::npos) << t;
  t = run(L"qvwplotten\n@check 1122\n@dblclick 1119 1\n^C\n");
  EXPECT_EQ(t.find(L"[Plot:"), std::wstring::npos) << t;
  EXPECT_EQ(entities(), 1);
}

TEST_F(Plotten, TooLongATypeListChangesNothing) {
  const std::string before = state();
  EXPECT_EQ(wap_plot_apply(L"Te veel", 1), 1);
  EXPECT_EQ(state(), before);
  std::wstring t = fresh();
  EXPECT_NE(t.find(L"plotinstelling Te veel is te lang"), std::wstring::npos) << t;
  EXPECT_EQ(t.find(L"[Plot:"), std::wstring::npos);
}

// The same road through cadhost and the installed module: a script shows
// the layer groups dialog switching layers and the plot command recorded.
TEST(PlottenScenario, CadhostRunsBothDialogCommands) {
  namespace fs = std::filesystem;
  const char* app = std::getenv("ARV_APPDIR");
  const char* build = std::getenv("ARV_BUILD");
  if (!app || !build) GTEST_SKIP() << "ARV_APPDIR/ARV_BUILD not set";
  char tmpl[] = "/tmp/bewex_plot_XXXXXX";
  fs::path dir = mkdtemp(tmpl);
  fs::create_directories(dir / "Arvelon" / "x64");
  fs::copy_file(fs::path(app) / "BEWEX.TXT", dir / "Arvelon" / "BEWEX.TXT");
  fs::copy_file(fs::path(app) / "x64" / "BEWEX.ARX", dir / "Arvelon" / "x64" / "BEWEX.ARX");
  {
    std::ifstream in(fs::path(app) / "BEWEX.INI", std::ios::binary);
    std::ofstream out(dir / "Arvelon" / "BEWEX.INI", std::ios::binary);
    out << in.rdbuf() << "\r\n[Plotscript]\r\nRegel_01=_N\r\nRegel_02=Model\r\n";
  }
  std::ofstream(dir / "test.scr") << "-LAYER N WAP35,TXT25,WAP25,RAV_A,ANDERS\n\n"
                                     "qvwlagen\n@check 1118\n@pick 1102 0,1\n@ok\n"
                                     "qvwplotten\n@check 1122\n@pick 1119 0\n@ok\n";
  std::string cmd = "cd '" + dir.string() + "' && '" + build + "/bin/cadhost' --module '" +
                    (dir / "Arvelon" / "x64" / "BEWEX.ARX").string() +
                    "' --script test.scr --transcript t.txt --save out.dxf > out.txt 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(dir / "t.txt", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::string t = s.str();
  EXPECT_NE(t.find("Arvelon Bewex - Laaggroepen"), std::string::npos) << t;
  EXPECT_NE(t.find("[Plot: _N | Model]"), std::string::npos) << t;
  // The saved drawing, read back by an independent reader: the groups'
  // layers went off (RAV_A by the group's "RAV_*"), the plot setting put
  // the reinforcement layers on again, other layers were not touched.
  if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0) {
    std::string py = "cd '" + dir.string() + "' && /usr/bin/python3 -c \"import ezdxf; d = ezdxf.readfile('out.dxf'); "
                     "print(' '.join(n + ('=off' if d.layers.get(n).is_off() else '=on') for n in "
                     "['WAP35', 'TXT25', 'RAV_A', 'ANDERS']))\" > layers.txt 2>&1";
    ASSERT_EQ(std::system(py.c_str()), 0);
    std::ifstream l(dir / "layers.txt");
    std::string states;
    std::getline(l, states);
    EXPECT_EQ(states, "WAP35=on TXT25=on RAV_A=off ANDERS=on");
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
