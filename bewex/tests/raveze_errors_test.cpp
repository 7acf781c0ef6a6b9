// qvwerrrolmat on a fixture drawing with three error lines (top main in
// red, top distribution without colour, bottom main in colour 3) and a mat
// holding code 525: the list's rows and filters, zooming to a finding with
// the marker arrow, repairs, moves, deletes, diameters and the
// several-lines mode, driven by scripts as a user types them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "bewex_fixture.h"
#include "raveze/engine/wap_mat_draw.h"
#include "zv_entity.h"
#include "zv_entrec.h"
#include "shell/wap_settings.h"
#include "zv_select.h"

namespace {

namespace fs = std::filesystem;


// One line of the drawing as the checks read it.
struct Seen {
  std::wstring layer;
  int colour = 256;  // 256: none given
  Point3 start{}, end{};
  std::vector<double> reals;
  std::vector<int> shorts;
};

class ErrRolmat : public bewextest::ModuleSession {
 protected:
  std::string iniText() override { return ""; }
  void SetUp() override {
    install_.installIni();
    ModuleSession::SetUp();
    fs::copy_file(bewextest::fixture_file("raveze_errors.dxf"), install_.dir() / "fouten.dxf");
    ASSERT_NE(arv::host_open_drawing((install_.dir() / "fouten.dxf").string()), nullptr);
    fresh();
  }
  // The line that starts at (x, y), or an empty layer when there is none.
  Seen line(double x, double y) {
    Seen s;
    resbuf* filter = acutBuildList(RTDXF0, L"LINE", 0);
    EntityName ss;
    int32_t n = 0;
    zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n);
    acutRelRb(filter);
    for (int32_t i = 0; i < n; ++i) {
      EntityRecord rec(WAP_RAVEZE_APP);
      rec.LoadFromSS(ss, i, WAP_RAVEZE_APP);
      Point3 p[2];
      rec.GetLine(p, 0);
      if (std::abs(p[0].x - x) > 1e-6 || std::abs(p[0].y - y) > 1e-6) continue;
      s.layer = rec.GetLayer();
      rec.GetShort(62, &s.colour);
      s.start = p[0];
      s.end = p[1];
      EntityName e;
      rec.GetName(e);
      resbuf* xd = zv_xdata_get(e, WAP_RAVEZE_APP, 0);
      for (resbuf* r = xd; r; r = r->rbnext) {
        if (r->restype == 1040) s.reals.push_back(r->resval.rreal);
        if (r->restype == 1070) s.shorts.push_back(r->resval.rint);
      }
      acutRelRb(xd);
    }
    acedSSFree(ss.w);
    return s;
  }
};

// The listview's text in the last dialog state of the transcript: one
// "N:cells" entry per row, "*" before the selected one.
std::wstring list_of(const std::wstring& t) {
  size_t at = t.rfind(L"1293 listview");
  if (at == std::wstring::npos) return L"";
  return t.substr(at, t.find(L'\n', at) - at);
}

const wchar_t kFirst[] = L"0:\"HW\"|\"Boven\"|\"3000\"|\"10\"|\"3\"|\"505,0,0,0,0\"|\"80\"";
const wchar_t kSecond[] = L"1:\"VW\"|\"Boven\"|\"1000\"|\"8\"|\"4\"|\"510,515,0,0,0\"|\"82\"";
const wchar_t kThird[] = L"\"HW\"|\"Onder\"|\"2000\"|\"12\"|\"5\"|\"520,0,0,0,0\"|\"84\"";
const wchar_t kMat[] = L"\"HW\"|\"Boven\"|\"MAT\"|\"250\"|\"12-3\"|\"525,0,0,0,0\"|";

TEST_F(ErrRolmat, ListsLinesThenFaultyMatsAndFiltersHideAndRestoreRows) {
  std::wstring t = run(L"qvwerrrolmat\n@show\n@check 1296 0\n@show\n@check 1296 1\n@check 1295 0\n@show\n"
                       L"@check 1295 1\n@pick 1293 1\n@show\n@ok\n");
  std::vector<std::wstring> states;
  for (size_t at = t.find(L"1293 listview"); at != std::wstring::npos; at = t.find(L"1293 listview", at + 1))
    states.push_back(t.substr(at, t.find(L'\n', at) - at));
  ASSERT_GE(states.size(), 4u) << t;
  const std::wstring& all = states[1];
  EXPECT_TRUE(has(all, L"[\"Richting\"|\"Laag\"|\"Lengte\"|\"Diameter\"|\"Positie\"|\"Foutcodes\"|\"?\"]")) << all;
  EXPECT_TRUE(has(all, std::wstring(L"*") + kFirst)) << all;
  EXPECT_TRUE(has(all, kSecond)) << all;
  EXPECT_TRUE(has(all, std::wstring(L"2:") + kThird)) << all;
  // The mat with code 525 follows the lines; the two clean mats are not listed.
  EXPECT_TRUE(has(all, std::wstring(L"3:") + kMat)) << all;
  EXPECT_FALSE(has(all, L"4:")) << all;
  // Main direction off: only the distribution line is left.
  EXPECT_TRUE(has(states[2], L"*0:\"VW\"")) << states[2];
  EXPECT_FALSE(has(states[2], L"\"HW\"")) << states[2];
  // Main on again, bottom off: the same order without the bottom line.
  EXPECT_TRUE(has(states[3], L"2:" + std::wstring(kMat))) << states[3];
  EXPECT_FALSE(has(states[3], L"Onder")) << states[3];
  // Picking a row shows the texts of its first four codes.
  EXPECT_TRUE(has(t, L"1003 static \"(E510) Staaf is korter dan de kleinste staaflengte - (E515) Staaf wordt "
                     L"door minder dan 2 banden gekruist\"")) << t;
  EXPECT_TRUE(has(t, L"[dialog closed: 1]"));
}

TEST_F(ErrRolmat, SolveZoomsWithArrowAndRepairMovesLineToBarLayer) {
  std::wstring t = run(L"qvwerrrolmat\n@pick 1293 0\n@press 1298\n\n\n@show\n@ok\n");
  // The line (100,100)-(3100,100) grown by 100: window and marker one third along.
  EXPECT_TRUE(has(t, L"[Zoom window 0.0000,100.0000,0.0000 3200.0000,100.0000,0.0000]")) << t;
  EXPECT_EQ(count(t, L"colour 6 highlight 0]"), 4) << t;
  EXPECT_TRUE(has(t, L"[GrDraw 1407.16,768.255,0 1066.67,100,0 colour 6")) << t;
  EXPECT_TRUE(has(t, L"[GrDraw 1105.78,346.922,0 1066.67,100,0 colour 6")) << t;
  EXPECT_TRUE(has(list_of(t), L"0:\"HW\"|\"Boven\"|\"3000\"|\"10\"|\"3\"|\"Opgelost\"|\"0,0\"")) << list_of(t);
  Seen s = line(100, 100);
  EXPECT_EQ(s.layer, L"RAV_STAAF_BOVEN_HW");
  EXPECT_EQ(s.colour, wap_bar_colour(10.0));
  EXPECT_EQ(s.shorts, (std::vector<int>{3, 0, 0, 0, 0, 0}));
  // Enter on the list's Einde.
  EXPECT_TRUE(has(t, L"[dialog closed: 1]"));
}

TEST_F(ErrRolmat, NoAtTheConfirmationAndCancelChangeNothing) {
  run(L"qvwerrrolmat\n@pick 1293 0\n@press 1298\nHerstel\nNee\n@pick 1293 0\n@press 1298\n^C\n@ok\n");
  Seen s = line(100, 100);
  EXPECT_EQ(s.layer, L"RAV_FOUT_BOVEN_HW");
  EXPECT_EQ(s.colour, 1);
  EXPECT_EQ(s.shorts, (std::vector<int>{3, 505, 0, 0, 0, 0}));
}

TEST_F(ErrRolmat, EndsMoveAndDiameterChangeTheLineAndAskAgain) {
  run(L"qvwerrrolmat\n@pick 1293 2\n@press 1298\nBegin\n5000,300\nEind\n7500,300\nVerplaats\n6000,0\n"
      L"Diameter\n16\n^C\n@pick 1293 0\n@press 1298\nDiameter\n12\n^C\n@pick 1293 1\n@press 1298\n"
      L"Diameter\n\nDiameter\n6\n^C\n@ok\n");
  // Start to 5000, end to 7500, then moved by (1000,-300); colour 3 takes
  // the new diameter's colour.
  Seen moved = line(6000, 0);
  EXPECT_DOUBLE_EQ(moved.end.x, 8500.0);
  EXPECT_DOUBLE_EQ(moved.end.y, 0.0);
  EXPECT_EQ(moved.layer, L"RAV_FOUT_ONDER_HW");
  EXPECT_EQ(moved.colour, wap_bar_colour(16.0));
  EXPECT_DOUBLE_EQ(moved.reals[0], 16.0);
  EXPECT_EQ(moved.shorts[1], 520);
  // Red stays red; no colour stays none (Enter gave no value first).
  Seen red = line(100, 100);
  EXPECT_EQ(red.colour, 1);
  EXPECT_DOUBLE_EQ(red.reals[0], 12.0);
  Seen plain = line(200, 400);
  EXPECT_EQ(plain.colour, 256);
  EXPECT_DOUBLE_EQ(plain.reals[0], 6.0);
}

TEST_F(ErrRolmat, DeleteMarksRowDealtWithAndMatRowCannotBeRepaired) {
  std::wstring t = run(L"qvwerrrolmat\n@pick 1293 1\n@press 1298\nWis\n@pick 1293 1\n@press 1298\n@show\n"
                       L"@pick 1293 3\n@press 1298\n\n@ok\n");
  EXPECT_TRUE(line(200, 400).layer.empty());
  EXPECT_TRUE(has(t, L"1:\"VW\"|\"Boven\"|\"1000\"|\"8\"|\"4\"|\"Opgelost\"|\"0,0\"")) << t;
  // "Oplossen <" on the deleted row leaves the dialog open: one zoom so far
  // for the delete, one for the mat.
  EXPECT_EQ(count(t, L"[Zoom window"), 2) << t;
  EXPECT_TRUE(has(t, L"Deze regel is geen foutlijn en kan niet worden hersteld.")) << t;
  // The mat's window is its outline grown by 100.
  EXPECT_TRUE(has(t, L"[Zoom window -100.0000,-100.0000,0.0000 4100.0000,1600.0000,0.0000]")) << t;
}

TEST_F(ErrRolmat, SeveralLinesModeRepairsAndRedimensionsSelectedLines) {
  run(L"qvwerrrolmat\n@press 1299\nHerstel\n#82\n#84\n\nDiameter\n#80\n\n14\n\n");
  Seen top = line(200, 400);
  EXPECT_EQ(top.layer, L"RAV_STAAF_BOVEN_VW");
  EXPECT_EQ(top.colour, wap_bar_colour(8.0));
  EXPECT_EQ(top.shorts, (std::vector<int>{4, 0, 0, 0, 0, 0}));
  Seen bottom = line(5300, 300);
  EXPECT_EQ(bottom.layer, L"RAV_STAAF_ONDER_HW");
  EXPECT_EQ(bottom.shorts[1], 0);
  Seen red = line(100, 100);
  EXPECT_EQ(red.layer, L"RAV_FOUT_BOVEN_HW");
  EXPECT_EQ(red.colour, 1);
  EXPECT_DOUBLE_EQ(red.reals[0], 14.0);
  EXPECT_EQ(red.shorts[1], 505);
}

}  // namespace
