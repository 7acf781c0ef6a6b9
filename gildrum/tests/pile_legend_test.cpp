// qvaprrnv as a user runs it: the legend's header, totals per type and one
// line per pile in angle order, written to a file or to the first printer
// port; a base point left of the origin; a target that cannot be opened.
// The direction of a pile from the base point is checked on its own.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/tek_entry.h"
#include "foundations/tek_piles.h"
#include "platform/paths.h"
#include "profile_draw_fixture.h"

using namespace gildrumtest;

namespace {

std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

using arvtest::lines_of;

class PileLegend : public GildrumSession {
 protected:
  EntryPoint entry() override { return acrxEntryPoint; }
  void prepare() override {
    for (const char* b : {"PAAL1", "PAAL2"})
      fs::copy_file(appdir() / (std::string(b) + ".dxf"), install_.dir() / (std::string(b) + ".dxf"));
    work_.enter(install_.dir() / "werk");
    tek_pile_legend_forget();
  }
  void TearDown() override {
    GildrumSession::TearDown();
    work_.leave();
  }
  std::string work(const std::string& name) const { return install_.read("werk/" + name); }
  static std::string port(const std::string& name) { return WorkFolder::port(name); }
  void pile(const wchar_t* type, const wchar_t* number, const wchar_t* at) {
    run(std::wstring(L"qvapaalin\n@set paal_naam ") + type + L"\n@set nummer " + number +
        L"\n@check enkel 1\n@ok\n" + at + L"\n");
  }
  WorkFolder work_;
};

TEST(PileLegendAngle, DirectionFromTheBasePoint) {
  struct Case {
    double dx, dy, base;
    int angdir;
    double want;
  } cases[] = {
      {0, 100, 0, 0, M_PI / 2},
      {0, 100, 0, 1, 3 * M_PI / 2},
      {100, 0, M_PI / 2, 0, 3 * M_PI / 2},
      {100, -0.00001, 0, 0, 0},  // within 0.001 below a full turn
      {0.01, -0.02, 0, 0, 0},    // on the base point: no direction, angle 0
  };
  for (const Case& c : cases)
    EXPECT_NEAR(tek_pile_legend_angle(c.dx, c.dy, c.base, c.angdir), c.want, 1e-9) << c.dx << "," << c.dy;
}

TEST_F(PileLegend, LegendInAngleOrderWithTotals) {
  run(L"LUPREC\n2\nAUPREC\n1\n");
  pile(L"PAAL1", L"1", L"500,600");
  pile(L"PAAL1", L"2", L"600,500");
  pile(L"PAAL2", L"3", L"500,500");
  // The first use prints to the first printer port.
  std::wstring t = run(L"qvaprrnv\nALL\n\n@press print\n");
  EXPECT_FALSE(port("LPT1").empty()) << narrow(t);

  t = run(L"qvaprrnv\nALL\n\n@set base_x 500\n@set base_y 500\n@check 1_decs 1\n@check print_tot 1\n"
          L"@press best_naam\nLEGENDA.PLN\n@press print\n");
  EXPECT_TRUE(has(t, L"PAAL1   \t: 2")) << narrow(t);
  std::vector<std::string> l = lines_of(work("LEGENDA.PLN"));
  ASSERT_GE(l.size(), 14u) << narrow(t);
  EXPECT_EQ(l[0].rfind("Paalrenvooi van tekening DRAWING1", 0), 0u) << l[0];
  EXPECT_EQ(l[2], "Basispunt x = 500.00  y = 500.00  basishoek = 0.0 rad");
  EXPECT_EQ(l[3], "");
  EXPECT_EQ(l[5], "PAAL1     :     2");
  EXPECT_EQ(l[6], "PAAL2     :     1");
  EXPECT_EQ(l[7], "");
  EXPECT_EQ(l[9], "");
  EXPECT_EQ(l[10].rfind("  Regel  Paalnr", 0), 0u) << l[10];
  auto line = [](int n, int number, double x, double y, double a, double d) {
    char buf[128];
    snprintf(buf, sizeof buf, "%7d %7d%14.2f%14.2f%14.1f%14.2f", n, number, x, y, a, d);
    return std::string(buf);
  };
  // Equal angles keep the type order; the pile on the base point has angle 0
  // and distance 0.
  EXPECT_EQ(l[11], line(1, 2, 100, 0, 0, 100));
  EXPECT_EQ(l[12], line(2, 3, 0, 0, 0, 0));
  EXPECT_EQ(l[13], line(3, 1, 0, 100, 90, 100));
}

TEST_F(PileLegend, BaseLeftOfTheOriginAndATargetThatCannotBeOpened) {
  pile(L"PAAL1", L"1", L"0,0");
  std::wstring t = run(L"qvaprrnv\nALL\n\n@set base_x -100\n@set base_y -50\n@press best_naam\n"
                       L"C:\\GEEN\\MAP\\X.PLN\n@press print\n@ok\n@press best_naam\nRENVOOI.PLN\n@press print\n");
  EXPECT_TRUE(has(t, L"Het bestand of de poort C:\\GEEN\\MAP\\X.PLN kan niet worden geopend.")) << narrow(t);
  EXPECT_FALSE(has(t, L"geen getal")) << narrow(t);
  std::vector<std::string> l = lines_of(work("RENVOOI.PLN"));
  ASSERT_GE(l.size(), 3u) << narrow(t);

  EXPECT_NE(l[2].find("x = -100.0000  y = -50.0000"), std::string::npos) << l[2];
}

}  // namespace
