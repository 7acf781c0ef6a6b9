// qvwnetdef driven by scripts as a user types them: an edit saved and
// dropped, a new net computed, saved and committed, the refusals of the
// field check, the digit filter, the extended-definition switch, the
// definition sheet between two showings, and the next run opening on the
// net shown last.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "net_fixture.h"

namespace {

using namespace nettest;

// The fields of the 6000 x 2000 net with diameters 10, spacings 150 and
// all offsets 50, typed as a new net P6000 of the kind Vloer.
const wchar_t* const kNewNet =
    L"@set 1094 P6000\n@set 1012 6000\n@set 1015 10\n@set 1019 150\n@set 1053 50\n@set 1025 50\n"
    L"@set 1033 2000\n@set 1037 10\n@set 1039 150\n@set 1044 50\n@set 1049 50\n";

class NetDef : public bewextest::ModuleSession {
 protected:
  std::string iniText() override { return ""; }
  void SetUp() override {
    install_.installIni();
    if (density_) {
      std::string ini = install_.read("BEWEX.INI");
      const std::string line = "SoortelijkGewichtWapStaal=7800.0\r\n";
      const size_t at = ini.find(line);
      ASSERT_NE(at, std::string::npos);
      install_.writeIni(ini.replace(at, line.size(), density_));
    }
    for (auto& f : fs::directory_iterator(bewextest::appdir())) {
      const std::string n = f.path().filename().string();
      if (n == "NETTEN.INI" || n.rfind("QVWNETKADER", 0) == 0) fs::copy_file(f.path(), install_.dir() / n);
    }
    ModuleSession::SetUp();
  }
  std::string library() const { return install_.read("NETTEN.INI"); }
  // Replaces the density line of the settings file when set.
  const char* density_ = nullptr;
  // The id of the control that holds the focus in the last state shown.
  static std::wstring focus(const std::wstring& out) {
    const size_t at = out.rfind(L" (focus)");
    if (at == std::wstring::npos) return L"";
    const size_t line = out.rfind(L'\n', at) + 1;
    const size_t id = out.find_first_not_of(L' ', line);
    return out.substr(id, out.find(L' ', id) - id);
  }
};

// Save writes only the working copy: Cancel leaves the file as it was.
TEST_F(NetDef, EditSaveAndCancelLeaveTheLibraryUnchanged) {
  const std::string before = library();
  const std::wstring out = run(L"qvwnetdef\n@set 1058 300\n@press 1117\n@ok\n@press 4\n@show\n@cancel\n");
  EXPECT_TRUE(has(out, L"1058 edit \"300\""));
  EXPECT_TRUE(has(out, L"4 button \"Opslaan\" (disabled)"));  // saved
  EXPECT_TRUE(has(out, L"[dialog closed: 2]"));
  EXPECT_EQ(library(), before);
}

// 13 bars of 6000 and 40 of 2000, diameter 10, density 7800.
TEST_F(NetDef, NewNetComputedSavedAndCommitted) {
  std::wstring out = run(std::wstring(L"qvwnetdef\n") + kNewNet + L"@show\n@press 1117\n@ok\n@show\n@press 4\n@ok\n");
  EXPECT_TRUE(has(out, L"4 button \"Opslaan\"\n"));  // a new name enables Save
  EXPECT_TRUE(has(out, L"Gewicht en doorsneden van het net berekenen?"));
  EXPECT_TRUE(has(out, L"1068 edit \"96.79\""));
  EXPECT_TRUE(has(out, L"1065 edit \"8.07\""));
  EXPECT_TRUE(has(out, L"1071 edit \"510.51\""));
  EXPECT_TRUE(has(out, L"1074 edit \"523.60\""));
  EXPECT_TRUE(has(out, L"[dialog closed: 1]"));
  const std::string lib = library();
  EXPECT_NE(lib.find("[Soort: Vloer]\r\nNet_01=Q131\r\nNet_02=Q188\r\nNet_03=Q257\r\nNet_04=Q335\r\nNet_05=P6000\r\n"),
            std::string::npos)
      << lib;
  const size_t at = lib.find("[Net: P6000]\r\n");
  ASSERT_NE(at, std::string::npos);
  const std::string section = lib.substr(at, lib.find("\r\n\r\n", at) - at);
  EXPECT_EQ(count(std::wstring(section.begin(), section.end()), L"="), 20);
  EXPECT_NE(section.find("GewichtMat=96.790000"), std::string::npos) << section;
  EXPECT_NE(section.find("OppDwarsWap=523.600000"), std::string::npos);
  EXPECT_EQ(lib.find("##TEMP##"), std::string::npos);
  // The next run lists it in its kind.
  out = run(L"qvwnetdef\n@cancel\n");
  EXPECT_TRUE(has(out, L"1094 combo \"P6000\" [5] \"Q131\" \"Q188\" \"Q257\" \"Q335\" *\"P6000\""));
}

// Each refusal shows its lines and puts the focus on its field; the
// file is never written.
TEST_F(NetDef, RefusalsShowTheirMessageAndFocusTheField) {
  struct Case {
    const wchar_t* lines;  // typed before Opslaan
    const wchar_t* message;
    const wchar_t* field;
  };
  const std::vector<Case> cases = {
      {L"@set 1096 \n@set 1012 6000\n", L"Geef de soort van het net op.", L"1096"},
      {L"@set 1094 \n@set 1012 6000\n", L"Geef de naam van het net op.", L"1094"},
      {L"@set 1065 0.0001\n", L"Deze waarde is hier niet toegestaan.", L"1065"},
      {L"@set 1012 0\n", L"Deze waarde is hier niet toegestaan.", L"1012"},
      {L"@set 1015 x\n", L"Deze waarde is hier niet toegestaan.", L"1015"},
      {L"@set 1019 0\n", L"Deze waarde is hier niet toegestaan.", L"1019"},
      {L"@set 1033 0\n", L"Deze waarde is hier niet toegestaan.", L"1033"},
      {L"@set 1039 0\n", L"Deze waarde is hier niet toegestaan.", L"1039"},
      {L"@check 1100\n@set 1092 -5\n@set 1012 0\n", L"Deze waarde is hier niet toegestaan.", L"1012"},
      // Extended: 13*150 and both offsets 75 make 2100, not 2150.
      {L"@check 1087\n", L"Afstanden en offsets van de langswapening samen: 2100.0", L"1033"},
      {L"@check 1087\n@set 1082 \n", L"De afstandenlijst van de dwarswapening (Wap DW) is leeg.", L"1082"},
      {L"@check 1087\n@set 1078 14*150\n@set 1012 4000\n",
       L"Afstanden en offsets van de dwarswapening samen: 5000.0", L"1012"},
  };
  const std::string before = library();
  for (const Case& c : cases) {
    const std::wstring out = run(std::wstring(L"qvwnetdef\n") + c.lines + L"@press 4\n@ok\n@show\n@cancel\n");
    EXPECT_TRUE(has(out, c.message)) << c.lines << out;
    EXPECT_EQ(focus(out), c.field) << c.lines;
    EXPECT_TRUE(has(out, L"4 button \"Opslaan\"\n")) << c.lines;  // still to be saved
  }
  EXPECT_EQ(library(), before);
}

// Bends longer than the width: both sums, no change of focus.
TEST_F(NetDef, BendsLongerThanTheWidthAreRefused) {
  const std::wstring out =
      run(L"qvwnetdef\n@check 1087\n@set 1085 800,800,800\n@set 1033 2000\n@press 4\n@ok\n@show\n@cancel\n");
  EXPECT_TRUE(has(out, L"De ombuigingen zijn samen 2400.0 lang,"));
  EXPECT_TRUE(has(out, L"meer dan de breedte van het net (2000.0)."));
  EXPECT_EQ(focus(out), L"4");  // left where it was
}

TEST_F(NetDef, DigitFilter) {
  const std::wstring out =
      run(L"qvwnetdef\n@set 1015 1a2\n@check 1104\n@set 1092 -5\n@set 1108 -5\n@show\n@cancel\n");
  EXPECT_EQ(count(out, L"[Beep 500 Hz, 50 ms]"), 1);
  EXPECT_TRUE(has(out, L"1015 edit \"12\""));
  EXPECT_TRUE(has(out, L"1092 edit \"-5\""));
  EXPECT_TRUE(has(out, L"1108 edit \"5\""));  // digits only
}

// The switch proposes lists from the last values taken; a spacing of 0
// (taken by a refused save) proposes none instead of dividing by it.
TEST_F(NetDef, ExtendedDefinitionProposesLists) {
  std::wstring out = run(L"qvwnetdef\n@check 1087\n@show\n@cancel\n");
  EXPECT_TRUE(has(out, L"1078 edit \"13*150\""));
  EXPECT_TRUE(has(out, L"1082 edit \"33*150\""));
  EXPECT_TRUE(has(out, L"1019 edit \"150\" (disabled)"));
  out = run(L"qvwnetdef\n@set 1019 0\n@press 4\n@ok\n@check 1087\n@show\n@cancel\n");
  EXPECT_TRUE(has(out, L"1078 edit \"\"\n"));
  EXPECT_TRUE(has(out, L"1082 edit \"33*150\""));
}

// Afdruk draws the sheet and shows the dialog again on the working
// copies, so the saved net is still there for OK to commit.
TEST_F(NetDef, PrintThenOkDrawsTheSheetAndCommits) {
  const std::wstring out = run(std::wstring(L"qvwnetdef\n") + kNewNet +
                               L"@press 1117\n@ok\n@press 4\n@press 5\n0,0\n1\n@show\n@ok\n");
  EXPECT_EQ(count(out, L"[dialog 135 "), 2);
  EXPECT_TRUE(has(out, L"1094 combo \"P6000\""));
  EXPECT_TRUE(has(out, L"[dialog closed: 1]"));
  const std::vector<Ent> all = all_entities();
  int lines = 0;
  std::vector<std::wstring> texts, groups;
  for (const Ent& e : all) {
    const std::wstring g = group_of(e, L"NETPREVIEW");
    if (g.empty()) continue;
    if (std::find(groups.begin(), groups.end(), g) == groups.end()) groups.push_back(g);
    if (e.type == L"LINE") ++lines;
    if (e.type == L"DIMENSION") texts.push_back(e.dimText);
  }
  EXPECT_EQ(groups.size(), 1u);
  EXPECT_EQ(lines, 53);
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"12x150"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"39x150"), texts.end());
  EXPECT_NE(library().find("[Net: P6000]"), std::string::npos);
}

// Afdruk then Cancel: the sheet stays, the library does not change.
TEST_F(NetDef, PrintThenCancelKeepsTheSheetOnly) {
  const std::string before = library();
  run(L"qvwnetdef\n@set 1058 300\n@press 4\n@press 5\n0,0\n1\n@cancel\n");
  bool sheet = false;
  for (const Ent& e : all_entities()) sheet = sheet || !group_of(e, L"NETPREVIEW").empty();
  EXPECT_TRUE(sheet);
  EXPECT_EQ(library(), before);
}

TEST_F(NetDef, NextRunOpensOnTheNetShownLast) {
  run(L"qvwnetdef\n@pick 1096 1\n@cancel\n");
  const std::wstring out = run(L"qvwnetdef\n@cancel\n");
  EXPECT_TRUE(has(out, L"1096 combo \"Wand\""));
  EXPECT_TRUE(has(out, L"1094 combo \"Q188 gebogen\""));
}

// The density comes from the schema when the file lacks it; one of 0
// refuses the computation.
class NetDefNoDensity : public NetDef {
 protected:
  void SetUp() override {
    density_ = "";
    NetDef::SetUp();
  }
};
class NetDefZeroDensity : public NetDef {
 protected:
  void SetUp() override {
    density_ = "SoortelijkGewichtWapStaal=0\r\n";
    NetDef::SetUp();
  }
};

TEST_F(NetDefNoDensity, SchemaDefault) {
  const std::wstring out = run(std::wstring(L"qvwnetdef\n") + kNewNet + L"@press 1117\n@ok\n@show\n@cancel\n");
  EXPECT_TRUE(has(out, L"1068 edit \"96.79\""));
}

TEST_F(NetDefZeroDensity, RefusesTheComputation) {
  const std::wstring out = run(std::wstring(L"qvwnetdef\n") + kNewNet + L"@press 1117\n@ok\n@ok\n@show\n@cancel\n");
  EXPECT_TRUE(has(out, L"moet groter dan 0 zijn.")) << out;
  EXPECT_TRUE(has(out, L"1068 edit \"22.09\""));
}

}  // namespace

namespace {

// examples/bewex-netdef.scr as a user runs it.
TEST_F(NetDef, ExampleScript) {
  std::ifstream in(fs::path(std::getenv("ARV_SOURCE")) / "examples" / "bewex-netdef.scr", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(text.empty());
  const std::string before = library();
  const std::wstring out = run(std::wstring(text.begin(), text.end()));
  EXPECT_TRUE(has(out, L"1068 edit \"96.79\""));
  EXPECT_EQ(count(out, L"[dialog 135 "), 2);
  EXPECT_TRUE(has(out, L"[dialog closed: 2]"));
  EXPECT_FALSE(has(out, L"***"));
  int lines = 0;
  for (const Ent& e : all_entities()) lines += e.type == L"LINE" && !group_of(e, L"NETPREVIEW").empty();
  EXPECT_EQ(lines, 53);
  EXPECT_EQ(library(), before);
}

}  // namespace
