// qvwnetins and qvweditnet driven by scripts as a user types them: strips
// by two points and by direction, a rectangular field, a start point
// outside the field, a mark bound to another net, a lap as long as the
// net, and a strip laid again turned by 90 degrees; the dialog's contents
// in the transcript and the nets in the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "net_fixture.h"
#include "shell/wap_settings.h"

namespace {

using namespace nettest;

class NetInsert : public bewextest::ModuleSession {
 protected:
  std::string iniText() override { return ""; }
  void SetUp() override {
    install_.installIni();
    for (auto& f : fs::directory_iterator(bewextest::appdir())) {
      const std::string n = f.path().filename().string();
      if (n.rfind("QVWSTFV", 0) == 0 || n == "NETTEN.INI" || n.rfind("QVWNETDEF", 0) == 0)
        fs::copy_file(f.path(), install_.dir() / n);
    }
    ModuleSession::SetUp();
    // A drawing of its own folder, so PROJDATA.INI (the mark registry)
    // is the test's own.
    const std::string path = (install_.dir() / "netten.dxf").string();
    ASSERT_TRUE(arv::host_save_drawing(path));
    ASSERT_TRUE(arv::host_open_drawing(path));
    fresh();
  }
  // The mark inserts and the net outlines of the drawing.
  static std::vector<Ent> marks() {
    std::vector<Ent> out;
    for (const Ent& e : of_type(all_entities(), L"INSERT"))
      if (e.block == L"QVWNETDEF") out.push_back(e);
    return out;
  }
  static std::vector<Ent> outlines() {
    std::vector<Ent> out;
    for (const Ent& e : of_type(all_entities(), L"LWPOLYLINE"))
      if (e.lw >= 0) out.push_back(e);
    return out;
  }
  // Smallest and largest x and y over the outlines.
  static void span(double lo[2], double hi[2]) {
    lo[0] = lo[1] = HUGE_VAL, hi[0] = hi[1] = -HUGE_VAL;
    for (const Ent& e : outlines())
      for (const Point3& p : e.points) {
        lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
        lo[1] = std::min(lo[1], p.y), hi[1] = std::max(hi[1], p.y);
      }
  }
};

// Q131 is 5000 x 2150 with laps of 250; the installed cover is 25.
TEST_F(NetInsert, StripByTwoPoints) {
  const std::wstring out = run(L"qvwnetins\n0,0\n11550,0\n@set 1014 N1\n@ok\n");
  EXPECT_TRUE(has(out, L"Dekking 25, ook dwars op een strook."));
  // 11500 between the covers: count H round1(6500 / 4750) + 1 = 2.4, laps 250.
  EXPECT_TRUE(has(out, L"1002 edit \"2.4\""));
  EXPECT_TRUE(has(out, L"1036 edit \"250\""));
  const auto m = marks();
  ASSERT_EQ(m.size(), 3u);  // two whole nets and a closing piece
  EXPECT_EQ(m[0].att(L"MERKNAAM"), L"N1");
  EXPECT_EQ(m[2].att(L"MERKNAAM"), L"N2");  // the piece has a sub-net mark
  double lo[2], hi[2];
  span(lo, hi);
  EXPECT_NEAR(lo[0], 25, 1e-6);
  EXPECT_NEAR(hi[0], 11525, 1e-6);
}

TEST_F(NetInsert, DirectionStripTakesItsLengthFromTheCount) {
  run(L"qvwnetins\n0,0\nR\n0\n@set 1002 2.5\n@set 1014 N1\n@ok\n");
  // 2.5 x 5000 - 2 x 250 = 12000 from (25,0).
  double lo[2], hi[2];
  span(lo, hi);
  EXPECT_NEAR(lo[0], 25, 1e-6);
  EXPECT_NEAR(hi[0], 12025, 1e-6);
  EXPECT_EQ(marks().size(), 3u);
}

TEST_F(NetInsert, RectangularFieldOfWholeNets) {
  // 9800 x 6000 less the cover: 9750 x 5950, two nets along, three across.
  const std::wstring out = run(L"qvwnetins\nV\nR\n0,0\n9800,6000\n25,25\n0\n@set 1014 N1\n@ok\n");
  EXPECT_TRUE(has(out, L"1002 edit \"2\""));
  EXPECT_TRUE(has(out, L"1003 edit \"3\""));
  const auto m = marks();
  EXPECT_EQ(m.size(), 6u);
  for (const Ent& e : m) EXPECT_EQ(e.att(L"MERKNAAM"), L"N1");
  double lo[2], hi[2];
  span(lo, hi);
  EXPECT_NEAR(lo[0], 25, 1e-6);
  EXPECT_NEAR(lo[1], 25, 1e-6);
  EXPECT_NEAR(hi[0], 9775, 1e-6);
  EXPECT_NEAR(hi[1], 5975, 1e-6);
}

TEST_F(NetInsert, StartPointOutsideTheFieldMovesOntoTheNearestEdge) {
  const std::wstring out = run(L"qvwnetins\nV\nR\n0,0\n6000,4000\n-200,2000\n0\n1\n@set 1014 N1\n@ok\n");
  EXPECT_TRUE(has(out, L"Het beginpunt ligt buiten het veld."));
  EXPECT_TRUE(has(out, L"Keuze [1/2/3] <1>:"));
  EXPECT_FALSE(marks().empty());
  double lo[2], hi[2];
  span(lo, hi);
  EXPECT_NEAR(lo[0], 25, 1e-6);  // laid from the edge x = 25, nothing outside
  EXPECT_LE(hi[0], 5975 + 1e-6);
  // Beyond a corner: onto one edge line, then the other, into the corner.
  run(L"ERASE ALL\n\nqvwnetins\nV\nR\n0,0\n6000,4000\n-200,-200\n0\n1\n@set 1014 N1\n@ok\n");
  ASSERT_FALSE(marks().empty());
  span(lo, hi);
  EXPECT_NEAR(lo[0], 25, 1e-6);
  EXPECT_NEAR(lo[1], 25, 1e-6);
}

TEST_F(NetInsert, MarkOfAnotherNetKeepsTheDialogOpen) {
  run(L"qvwnetins\n0,0\n5050,0\n@set 1014 N1\n@ok\n");
  ASSERT_EQ(marks().size(), 1u);
  // Q188 with the mark of Q131.
  const std::wstring out = run(L"qvwnetins\n0,10000\n5050,10000\n@select 1056 NETTEN.INI/Vloer/Q188\n@set 1014 N1\n@ok\n@cancel\n");
  EXPECT_TRUE(has(out, L"Het merk N1 hoort al bij een ander net of een andere netmaat."));
  EXPECT_TRUE(has(out, L"[dialog closed: 2]"));
  EXPECT_EQ(marks().size(), 1u);
}

// A lap as long as the net would never advance a row: refused when the
// edit loses the focus, which shows the previous lap again; the nets are
// laid with that one.
TEST_F(NetInsert, LapAsLongAsTheNetIsRefused) {
  const std::wstring out = run(L"qvwnetins\nV\nR\n0,0\n9800,6000\n25,25\n0\n@set 1014 N1\n@set 1036 5000\n@ok\n");
  EXPECT_TRUE(has(out, L"De laslengte 5000 is niet kleiner dan de netmaat; de vorige waarde blijft."));
  EXPECT_EQ(marks().size(), 6u);
  double lo[2], hi[2];
  span(lo, hi);
  EXPECT_NEAR(hi[0], 9775, 1e-6);
}

// A field with no extent across (its points on one line) gives box edges
// the rays from the start point never meet: nothing is laid, and the user
// is told.
TEST_F(NetInsert, FieldTheNetsCannotReachIsReported) {
  const std::wstring out = run(L"qvwnetins\nD\n0\nN\nV\nP\n0,0\n5000,0\n\n100,0\n0\n@set 1014 N1\n@ok\n");
  EXPECT_TRUE(has(out, L"Dekking 0, niet dwars op een strook."));
  EXPECT_TRUE(has(out, L"De netten bereiken 2 veldrand(en) niet; er zijn geen netten geplaatst."));
  EXPECT_TRUE(marks().empty());
}

// Direction strips at 0, 90 and 200 degrees: one net of 5000 whose long
// edges run along the direction, starting the cover away from the point.
TEST_F(NetInsert, DirectionStripsInThreeDirections) {
  const double kPi = 3.14159265358979323846;
  for (int deg : {0, 90, 200}) {
    run(L"ERASE ALL\n\nqvwnetins\n0,0\nR\n" + std::to_wstring(deg) + L"\n@set 1014 N1\n@ok\n");
    const auto o = outlines();
    ASSERT_EQ(o.size(), 1u) << deg;
    const double a = deg * kPi / 180;
    // Along the direction the outline spans 25 .. 5025 from the point.
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (const Point3& p : o[0].points) {
      const double t = p.x * std::cos(a) + p.y * std::sin(a);
      lo = std::min(lo, t), hi = std::max(hi, t);
    }
    EXPECT_NEAR(lo, 25, 1e-6) << deg;
    EXPECT_NEAR(hi, 5025, 1e-6) << deg;
  }
}

TEST_F(NetInsert, EditLaysTheStripAgainTurned) {
  run(L"qvwnetins\n0,0\n11550,0\n@set 1014 N1\n@ok\n");
  const auto before = marks();
  ASSERT_EQ(before.size(), 3u);
  for (const Ent& e : outlines()) EXPECT_EQ(e.lw, 0);
  // Picked on a net's outline: the net's group brings its mark block.
  const std::wstring out = run(L"qvweditnet\n1000,-2175\n\n@press 1064\n@ok\n");
  EXPECT_TRUE(has(out, L"Selecteer de netten van de velden die u wilt wijzigen."));
  const auto after = outlines();
  ASSERT_FALSE(after.empty());
  for (const Ent& e : after) EXPECT_EQ(e.lw, 1);
  for (const Ent& e : marks())
    for (const Ent& old : before) EXPECT_NE(handle_of(e.name), handle_of(old.name));
}

// A library net whose lap is as long as the net (Q100: 5000 with a lap of
// 5000 along) is refused when chosen in the tree: the message, and the net
// shown before stays chosen, so OK lays that one, lapped as its library says.
TEST_F(NetInsert, LibraryLapAsLongAsTheNetIsRefusedWhenChosen) {
  auto net = [](const char* name, int length, int lapAlong) {
    return std::string("[Net: ") + name + "]\nBreedte=2000\nDiaDwarsWap=6\nDiaLangsWap=6\n"
           "HohDwarsWap=150\nHohLangsWap=150\nLaslenDwarsWap=500\nLaslenLangsWap=" +
           std::to_string(lapAlong) + "\nLengte=" + std::to_string(length) +
           "\nOffsetDwarsWap=25,25\nOffsetLangsWap=75,75\nRedLangsWap=0,0\nReductieType=0\n"
           "UitgebreideDefinitie=0\n\n";
  };
  {
    std::ofstream lib(install_.dir() / "NETTEN.INI", std::ios::binary | std::ios::trunc);
    lib << "[Soort: Vloer]\nNet_01=Q131\nNet_02=Q100\n\n" << net("Q131", 6000, 500) << net("Q100", 5000, 5000);
  }
  const std::wstring out =
      run(L"qvwnetins\n0,0\n11550,0\n@select 1056 NETTEN.INI/Vloer/Q100\n@set 1014 A\n@ok\n");
  EXPECT_TRUE(has(out, L"De laslengte 5000 is niet kleiner dan de netmaat; de vorige waarde blijft."));
  EXPECT_FALSE(has(out, L"\"-750\""));
  EXPECT_EQ(marks().size(), 2u);  // 11500 between the covers: two Q131 lapped 500
  double lo[2], hi[2];
  span(lo, hi);
  EXPECT_NEAR(lo[0], 25, 1e-6);
  EXPECT_NEAR(hi[0], 11525, 1e-6);
}

// Without a net library the dialog cannot open: the box says so under the
// module's own caption line, and nothing is laid.
TEST_F(NetInsert, NoLibraryIsReportedUnderItsCaptionLine) {
  ASSERT_EQ(zv_set_ini(wap_settings_ini(), L"Netten", L"Net_01", ZV_T_STRING, L""), 0);
  const std::wstring out = run(L"qvwnetins\n0,0\n5050,0\n");
  EXPECT_TRUE(has(out, L"Bewex netten\n  Er zijn geen netbibliotheken gevonden")) << out;
  EXPECT_TRUE(marks().empty());
}

}  // namespace
