// qvwbalkwap, the beam command, driven from scripts as a user would: the
// beam's place from two corners or a picked outline, the four-page sheet
// with its refusals and the controls its clicks enable and disable, and the
// 47 items it stores in the project file of the drawing's folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "beams/wap_balkparams.h"
#include "project_fixture.h"
#include "zv_entmake.h"
#include "zv_ini.h"

namespace {

namespace fs = std::filesystem;

class Balk : public bewextest::ProjectSession {
 protected:
  void SetUp() override {
    g_wap_balk = BeamParameters{};
    ProjectSession::SetUp();
  }
  void TearDown() override {
    ProjectSession::TearDown();
    g_wap_balk = BeamParameters{};
  }

  // The dialog states that "@show" printed, in order.
  static std::vector<std::wstring> states(const std::wstring& text) {
    std::vector<std::wstring> out;
    for (size_t p = text.find(L"[state of "); p != std::wstring::npos;) {
      size_t next = text.find(L"[state of ", p + 1);
      out.push_back(text.substr(p, next == std::wstring::npos ? std::wstring::npos : next - p));
      p = next;
    }
    return out;
  }
  // The line of control id in a dialog state: the shown page's control
  // when pages share the id.
  static std::wstring control(const std::wstring& state, int id) {
    std::wstring key = L"\n  " + std::to_wstring(id) + L" ";
    std::wstring first;
    for (size_t p = state.find(key); p != std::wstring::npos; p = state.find(key, p + 1)) {
      size_t e = state.find(L'\n', p + 1);
      std::wstring line = state.substr(p + 1, e == std::wstring::npos ? std::wstring::npos : e - p - 1);
      if (line.find(L"(hidden)") == std::wstring::npos) return line;
      if (first.empty()) first = line;
    }
    return first;
  }
  static std::wstring lastState(const std::wstring& text) {
    std::vector<std::wstring> s = states(text);
    return s.empty() ? L"" : s.back();
  }
  static bool disabled(const std::wstring& state, int id) {
    return control(state, id).find(L"(disabled)") != std::wstring::npos;
  }
};

TEST_F(Balk, NewFolderStoresAll47ItemsInOrder) {
  std::wstring t = run(L"qvwbalkwap\n0,0\n6000,400\n"
                       L"@set 1107 350\n@check 1347 0\n@set 1410 30\n@check 1352\n@check 1413\n"
                       L"@check 1415\n@set 1397 120\n"
                       L"@page 1\n@set 1360 4\n@set 1361 16\n@set 1364 -2\n"
                       L"@page 2\n@check 1369\n@set 1378 250\n@check 1392\n"
                       L"@page 3\n@check 1331\n@set 1339 5*100,3*200\n@ok\n");
  EXPECT_TRUE(has(t, L"tabs [4] *\"Doorsnede\" \"Hoofdwapening\" \"Balkeinden\" \"Beugels\""));
  EXPECT_FALSE(has(t, L"niet beschikbaar")) << t;
  std::string ini = projdata();
  // The items in their order, each once.
  size_t at = ini.find("[Balkwapening]");
  ASSERT_NE(at, std::string::npos);
  for (int i = 0; i < WAP_BALK_ITEM_COUNT; ++i) {
    std::wstring w = wap_balk_item_name(i);
    std::string name = "\n" + std::string(w.begin(), w.end()) + "=";
    size_t p = ini.find(name, at);
    ASSERT_NE(p, std::string::npos) << name;
    at = p + 1;
  }
  for (const char* line : {"BalkBreedte=350.000000", "BalkHoogte=400.000000", "DekkingGelijk=0",
                           "DekkingOnder=30.000000", "PositieSponningen=26", "SponningBreedteRechts=120.000000",
                           "AantalBovenWap=4", "DiameterBovenWap=16.000000", "AantalFlankStavenVerticaal=0",
                           "BeugelRechthoekig=1", "BeugelHoh=5*100,3*200", "PosNeusLinks=1",
                           "NeusBreedteLinks=250.000000", "StekBovenRechts=1", "LengteSegm2OnderRechts=0.000000"})
    EXPECT_NE(ini.find(std::string("\n") + line + "\r\n"), std::string::npos) << line;
  EXPECT_EQ(count(std::wstring(ini.begin(), ini.end()), L"="), WAP_BALK_ITEM_COUNT);
}

TEST_F(Balk, CancelWritesNothing) {
  std::wstring t = run(L"qvwbalkwap\n0,0\n6000,400\n@set 1107 999\n@page 3\n@cancel\n");
  EXPECT_FALSE(hasProjdata());
  EXPECT_FALSE(has(t, L"opgeslagen"));
  // The run's values stay: those read and the corners, not the sheet's.
  EXPECT_DOUBLE_EQ(g_wap_balk.BalkBreedte, 300.0);
  EXPECT_DOUBLE_EQ(g_wap_balk.PuntRechtsBoven.x, 6000.0);
}

// Each refusal shows its message, keeps the sheet on the page concerned with
// the focus on the control, and stores nothing.
TEST_F(Balk, RefusalsKeepTheSheetOnThePage) {
  struct Case {
    const wchar_t* actions;
    const wchar_t* message;
    const wchar_t* tab;
    int focus;
  } cases[] = {
      {L"@set 1107 0\n", L"De breedte van de balk moet groter zijn dan 0.", L"*\"Doorsnede\"", 1107},
      {L"@set 1395 abc\n", L"De hoogte van de balk moet groter zijn dan 0.", L"*\"Doorsnede\"", 1395},
      {L"@set 1409 0\n", L"De betondekking moet groter zijn dan 0.", L"*\"Doorsnede\"", 1409},
      {L"@check 1347 0\n@set 1411 -1\n", L"De betondekking moet groter zijn dan 0.", L"*\"Doorsnede\"", 1411},
      {L"@check 1352\n@set 1399 0\n", L"De diepte van de sponning", L"*\"Doorsnede\"", 1399},
      {L"@check 1352\n@set 1398 0\n", L"De breedte van de sponning", L"*\"Doorsnede\"", 1398},
      {L"@page 2\n@check 1369\n@set 1378 0\n@page 0\n", L"De breedte van de neus", L"*\"Balkeinden\"", 1378},
      {L"@page 2\n@check 1373\n@set 1381 0\n@page 0\n", L"De hoogte van de neus", L"*\"Balkeinden\"", 1381},
      {L"@page 2\n@set 1041 -5\n", L"Het tweede segment mag niet negatief zijn.", L"*\"Balkeinden\"", 1041},
      {L"@page 3\n@set 1415 -1\n", L"Geef een lengte op", L"*\"Beugels\"", 1415},
      {L"@page 3\n@set 1346 0\n", L"De hoofd hoh-afstand", L"*\"Beugels\"", 1346},
      {L"@page 3\n@set 1339 20*400\n",
       L"De som van de hoh-afstanden (8000) is groter dan de beschikbare lengte (5900).", L"*\"Beugels\"", 1339},
      {L"@page 3\n@set 1338 0\n", L"Geef een lengte op", L"*\"Beugels\"", 1338},
      // The stirrup diameter is refused when its page is left.
      {L"@page 1\n@set 1340 0\n@page 2\n", L"De beugeldiameter moet groter zijn dan 0.", L"*\"Hoofdwapening\"", 1340},
  };
  for (const Case& c : cases) {
    g_wap_balk = BeamParameters{};
    std::wstring t = run(std::wstring(L"qvwbalkwap\n0,0\n6000,400\n") + c.actions + L"@ok\n@show\n@cancel\n");
    EXPECT_TRUE(has(t, c.message)) << c.actions;
    EXPECT_TRUE(has(t, L"[message box \"Balkwapening\"")) << c.actions;
    std::wstring st = lastState(t);
    EXPECT_TRUE(has(control(st, 12320), c.tab)) << c.actions << control(st, 12320);
    EXPECT_TRUE(has(control(st, c.focus), L"(focus)")) << c.actions << control(st, c.focus);
    EXPECT_FALSE(hasProjdata()) << c.actions;
  }
}

TEST_F(Balk, AProjectFileThatCannotBeWrittenIsReported) {
  fs::create_directory(project_ / "PROJDATA.INI");
  std::wstring t = run(L"qvwbalkwap\n0,0\n6000,400\n@ok\n");
  EXPECT_TRUE(has(t, L"De balkgegevens konden niet worden opgeslagen in ")) << t;
  EXPECT_FALSE(has(t, L"De balkgegevens zijn opgeslagen"));
}

TEST_F(Balk, EqualCoversAcceptABottomCoverOfZero) {
  run(L"qvwbalkwap\n0,0\n6000,400\n@check 1347 0\n@set 1410 0\n@check 1347 1\n@ok\n");
  EXPECT_NE(projdata().find("DekkingOnder=25.000000"), std::string::npos);
}

TEST_F(Balk, ClicksEnableAndDisableTheirControls) {
  std::vector<std::wstring> st = states(run(
      L"qvwbalkwap\n0,0\n6000,400\n@show\n"
      L"@check 1347 0\n@check 1352\n@check 1415\n@show\n"
      L"@check 1353\n@show\n"
      L"@check 1351\n@page 1\n@show\n"
      L"@page 2\n@check 1390\n@show\n"
      L"@check 1390 0\n@check 1370\n@show\n"
      L"@set 1038 0\n@set 1040 5\n@show\n@cancel\n"));
  ASSERT_EQ(st.size(), 7u);
  // Equal covers and no rebate.
  EXPECT_TRUE(disabled(st[0], 1410) && disabled(st[0], 1411) && disabled(st[0], 1349));
  EXPECT_TRUE(disabled(st[0], 1414) && disabled(st[0], 1399) && disabled(st[0], 1412));
  // Covers apart, one rebate on the right.
  EXPECT_FALSE(disabled(st[1], 1410) || disabled(st[1], 1411) || disabled(st[1], 1349));
  EXPECT_FALSE(disabled(st[1], 1414) || disabled(st[1], 1399) || disabled(st[1], 1412));
  EXPECT_TRUE(disabled(st[1], 1398) && disabled(st[1], 1401));
  EXPECT_FALSE(disabled(st[1], 1397) || disabled(st[1], 1400));
  EXPECT_TRUE(has(control(st[1], 1001), L"IDB_BALK_9"));
  // Two rebates: both widths, no side.
  EXPECT_TRUE(disabled(st[2], 1414) && disabled(st[2], 1415));
  EXPECT_FALSE(disabled(st[2], 1398) || disabled(st[2], 1397));
  EXPECT_TRUE(has(control(st[2], 1001), L"IDB_BALK_13"));
  // No rebate: the rebate bars of the main-bars page are off.
  EXPECT_TRUE(disabled(st[3], 1042) && disabled(st[3], 1043) && disabled(st[3], 1357));
  // A starter bar turns off the nose and the second segment.
  EXPECT_TRUE(disabled(st[4], 1369) && disabled(st[4], 1370) && disabled(st[4], 1394));
  EXPECT_TRUE(has(control(st[4], 1366), L"#189"));
  // A nose turns off the starter bars of its end.
  EXPECT_TRUE(disabled(st[5], 1390) && disabled(st[5], 1391));
  EXPECT_FALSE(disabled(st[5], 1378) || disabled(st[5], 1379));
  EXPECT_TRUE(has(control(st[5], 1366), L"#185"));
  // A first segment of 0 turns the second off once the edit is left.
  EXPECT_TRUE(disabled(st[6], 1039));
  EXPECT_FALSE(disabled(st[6], 1041));
}

TEST_F(Balk, RectangularStirrupsSurviveWhenTheirPageIsNotOpened) {
  install_.write("project/PROJDATA.INI",
                 "[Balkwapening]\r\nBalkBreedte=300\r\nDekkingGelijk=1\r\nDekkingBoven=25\r\n"
                 "PositieSponningen=21\r\nBeugelRechthoekig=1\r\n"
                 "SponningDiepte=80\r\nSponningBreedteLinks=90\r\nBeugelDiameter=10\r\nHoofdBeugelHoh=150\r\n"
                 "BeugelLasLengte=100\r\n");
  std::wstring st = lastState(run(L"qvwbalkwap\n0,0\n6000,400\n@show\n@ok\n"));
  // The buttons show the rebate of 5; the picture and the record keep 16.
  EXPECT_TRUE(has(control(st, 1352), L"= 1"));
  EXPECT_TRUE(has(control(st, 1412), L"= 1"));
  EXPECT_TRUE(has(control(st, 1414), L"= 1"));
  EXPECT_TRUE(has(control(st, 1001), L"IDB_BALK_21"));
  EXPECT_NE(projdata().find("PositieSponningen=21\r\n"), std::string::npos);
  // A project file with BalkBreedte keeps the record's values for the
  // items it lacks (here zero: the module's record starts empty).
  EXPECT_NE(projdata().find("AantalOnderWap=0\r\n"), std::string::npos);

  // Rectangular stirrups without a rebate: no picture of its own, the
  // picture without rebates stands in.
  install_.write("project/PROJDATA.INI",
                 "[Balkwapening]\r\nBalkBreedte=300\r\nDekkingGelijk=1\r\nDekkingBoven=25\r\n"
                 "PositieSponningen=16\r\n");
  std::vector<std::wstring> shown = states(run(L"qvwbalkwap\n0,0\n6000,400\n@show\n@page 1\n@show\n@cancel\n"));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(has(control(shown[0], 1001), L"picture IDB_BALK_0")) << control(shown[0], 1001);
  // Nor does it offer the rebate bars.
  EXPECT_TRUE(disabled(shown[1], 1042) && disabled(shown[1], 1043));
}

// Reading: items the project file lacks keep their values, a project
// without BalkBreedte takes all from the settings file, and a spacing list
// longer than its field is cut to it.
TEST_F(Balk, ReadingTheProjectFile) {
  std::wstring path = (project_ / "PROJDATA.INI").wstring();
  std::string list(200, '1');
  struct Case {
    std::string file;
    int from;          // 0 project file, 1 settings file
    double width;
    int32_t bottomBars;
  } cases[] = {{"[Balkwapening]\r\nBalkBreedte=250\r\nBeugelHoh=" + list + "\r\n", 0, 250, 7},
               {"[Balkwapening]\r\nAantalOnderWap=5\r\nBeugelHoh=" + list + "\r\n", 1, 300, 3}};
  for (const Case& c : cases) {
    install_.write("project/PROJDATA.INI", c.file);
    wchar_t handle[ZV_INI_HANDLE_LEN] = L"";
    ASSERT_EQ(zv_init_ini(path.c_str(), handle, 0, 1, 0), 0);
    BeamParameters rec{};
    rec.AantalOnderWap = 7;
    EXPECT_EQ(wap_balk_read(&rec, handle), c.from);
    EXPECT_DOUBLE_EQ(rec.BalkBreedte, c.width);
    EXPECT_EQ(rec.AantalOnderWap, c.bottomBars);
    EXPECT_EQ(wcslen(rec.BeugelHoh), c.from == 0 ? size_t(WAP_BEUGEL_HOH_LEN - 1) : 0u);
    zv_free_ini(handle);
  }
}

TEST_F(Balk, CornersAndHeight) {
  struct Case {
    const wchar_t* script;
    double x0, y0, x1, y1, height;
  } cases[] = {
      // Upper right to lower left gives the same corners.
      {L"qvwbalkwap\n6000,400\n0,0\n@ok\n", 0, 0, 6000, 400, 400},
      // Points on one line: the stored height, above the points.
      {L"qvwbalkwap\n0,100\n5000,100\n@ok\n", 0, 100, 5000, 600, 500},
      // A height changed on the sheet moves the upper corner.
      {L"qvwbalkwap\n0,0\n6000,400\n@set 1395 700\n@ok\n", 0, 0, 6000, 700, 700},
  };
  for (const Case& c : cases) {
    g_wap_balk = BeamParameters{};
    fs::remove(project_ / "PROJDATA.INI");
    run(c.script);
    EXPECT_DOUBLE_EQ(g_wap_balk.PuntLinksOnder.x, c.x0) << c.script;
    EXPECT_DOUBLE_EQ(g_wap_balk.PuntLinksOnder.y, c.y0) << c.script;
    EXPECT_DOUBLE_EQ(g_wap_balk.PuntRechtsBoven.x, c.x1) << c.script;
    EXPECT_DOUBLE_EQ(g_wap_balk.PuntRechtsBoven.y, c.y1) << c.script;
    EXPECT_DOUBLE_EQ(g_wap_balk.BalkHoogte, c.height) << c.script;
  }
  // Esc at the corner ends the command without the sheet.
  std::wstring t = run(L"qvwbalkwap\n0,0\n^C\n");
  EXPECT_FALSE(has(t, L"[dialog"));
}

TEST_F(Balk, OutlinePickAsksAgainForANonPolyline) {
  Point3 outline[4] = {{1000, 0, 0}, {5000, 0, 0}, {5000, 600, 0}, {1000, 600, 0}};
  ASSERT_EQ(zv_entmake_pline(outline, 4, L"0", nullptr, 1, 0), 0);
  Point3 line[2] = {{0, -500, 0}, {800, -500, 0}};
  ASSERT_EQ(zv_entmake_line(line, L"0", nullptr, 0), 0);
  std::wstring t = run(L"qvwbalkwap\nContour\n400,-500\n3000,0\n@ok\n");
  EXPECT_TRUE(has(t, L"Het gekozen object is geen polylijn"));
  EXPECT_DOUBLE_EQ(g_wap_balk.PuntLinksOnder.x, 1000);
  EXPECT_DOUBLE_EQ(g_wap_balk.PuntRechtsBoven.x, 5000);
  EXPECT_DOUBLE_EQ(g_wap_balk.PuntRechtsBoven.y, 600);
  EXPECT_DOUBLE_EQ(g_wap_balk.BalkHoogte, 600);
  EXPECT_NE(projdata().find("BalkHoogte=600.000000"), std::string::npos);
}

}  // namespace
