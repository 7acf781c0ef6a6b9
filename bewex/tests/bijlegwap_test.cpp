// qvwbijlegwap, the additional bar, driven from scripts on a beam drawn by
// qvwbalkwap and read back from the saved DXF: the bar with its records,
// leader, mark and end symbols only where an end lies on a found bar, the
// type of a bar laid where no beam or column bar lies, rows of section
// dots, the dialog's refusals and the items of [Bijlegwapening].
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "beams/wap_balkparams.h"
#include "beams/wap_bijleg.h"
#include "elevation_dxf.h"
#include "project_fixture.h"
#include "zv_entmake.h"

namespace {

using elevation::Drawing;
using elevation::Ent;
using elevation::expect_points;

class Bijleg : public bewextest::ProjectSession {
 protected:
  void SetUp() override {
    g_wap_balk = BeamParameters{};
    ProjectSession::SetUp();
    // The beam of 6000 x 500 of the installed settings: bottom bars 3 x 16
    // along y 41 from x 25 to 5975, hooks up at both ends.
    run(L"qvwbalkwap\n0,0\n6000,500\n@ok\n");
  }
  void TearDown() override {
    ProjectSession::TearDown();
    g_wap_balk = BeamParameters{};
  }
  // The entities drawn after the beam (which ends with its stirrup group).
  static std::vector<const Ent*> after_beam(const Drawing& d) {
    std::vector<const Ent*> out;
    size_t last = 0;
    for (size_t i = 0; i < d.ents.size(); ++i)
      if (d.ents[i].layer == "QVW_BEUGEL") last = i;
    for (size_t i = last + 2; i < d.ents.size(); ++i) out.push_back(&d.ents[i]);
    return out;
  }
};

TEST_F(Bijleg, BottomBarBesideTheBottomBars) {
  std::wstring t = run(L"qvwbijlegwap\n1000,41\n@check 1433\n@set 1010 3\n@set 1027 12\n@set 1035 2000\n@ok\n");
  EXPECT_TRUE(has(t, L"[dialog 167 \"Bewex bijlegwapening (AutoCAD")) << t;
  // Horizontal reinforcement: the labels of a bar along it.
  EXPECT_TRUE(has(t, L"1432 radio \"Bovenwapening\"")) << t;
  EXPECT_TRUE(has(t, L"1435 radio \"Linkerkant\" = 1")) << t;
  std::string ini = projdata();
  EXPECT_NE(ini.find("[Bijlegwapening]\r\nWapeningsType=1\r\nUitlijning=2\r\nAantalStaven=3\r\nStaafDiameter=12.000000\r\n"
                     "Lengte=2000.000000\r\nHohAfstand=300.000000\r\n"),
            std::string::npos)
      << ini;
  Drawing d = elevation::read_back_checked();
  if (d.noReader) GTEST_SKIP() << "ezdxf is not installed";
  std::vector<const Ent*> added = after_beam(d);
  ASSERT_EQ(added.size(), 5u) << d.raw;
  const Ent& bar = *added[0];
  EXPECT_EQ(bar.layer, "QVW_STAAF");
  expect_points(bar, {{1000, 41, 0}, {3000, 41, 0}}, "bar");
  EXPECT_EQ(bar.bewex, "1002={;1000=BALK_WAPENING;1070=1;1002=}");
  EXPECT_EQ(bar.qvv, elevation::kBarRecord);
  // A bottom bar's leader goes down 20 x DIMSCALE from the middle, then
  // 40 along the bar.
  expect_points(*added[1], {{2000, 41, 0}, {2000, 21, 0}, {2040, 21, 0}}, "leader");
  EXPECT_EQ(added[2]->att.at("TEKST"), "3%%c12-2000 bijleg");
  EXPECT_EQ(added[2]->att.at("AANTAL"), "3");
  EXPECT_EQ(added[2]->att.at("DIAMETER"), "12.000000");
  EXPECT_EQ(added[2]->att.at("LENGTE"), "2000.000000");
  expect_points(*added[2], {{2020, 21.5, 0}}, "mark");
  // Both ends lie on the bottom bars: a symbol at each, the end mirrored.
  EXPECT_EQ(added[3]->extra, "QVWSTFAHL@0.000000@1.000000@1.000000");
  expect_points(*added[3], {{1000, 41, 0}}, "start symbol");
  EXPECT_EQ(added[4]->extra, "QVWSTFAHL@0.000000@-1.000000@1.000000");
  expect_points(*added[4], {{3000, 41, 0}}, "end symbol");
  for (const Ent* e : added) EXPECT_EQ(e->groups, bar.groups) << e->handle;
  EXPECT_EQ(bar.groups.substr(0, 3), "QVW");
}

TEST_F(Bijleg, EndsInTheOpenGetNoSymbol) {
  // Centred on the point (Uitlijning 1): 2500 each way; only the start
  // lies on the bottom bars.
  run(L"qvwbijlegwap\n3000,41\n@check 1433\n@check 1076\n@set 1035 5000\n@ok\n");
  // A top bar from a point on the top bars, reaching past their end (the
  // project file now holds the centred alignment: the start is chosen).
  run(L"qvwbijlegwap\n4000,461\n@check 1432\n@check 1435\n@set 1035 3000\n@ok\n");
  Drawing d = elevation::read_back_checked();
  if (d.noReader) GTEST_SKIP() << "ezdxf is not installed";
  std::vector<const Ent*> bars = d.of("LWPOLYLINE", "QVW_STAAF");
  ASSERT_EQ(bars.size(), 4u);
  expect_points(*bars[2], {{500, 41, 0}, {5500, 41, 0}}, "centred bar");
  std::vector<const Ent*> symbols;
  for (const Ent* e : d.of("INSERT"))
    if (e->extra.rfind("QVWSTFAHL@", 0) == 0) symbols.push_back(e);
  ASSERT_EQ(symbols.size(), 3u) << d.raw;
  // Both ends of the centred bar lie on the bottom bars (25 to 5975).
  expect_points(*symbols[0], {{500, 41, 0}}, "centred start");
  expect_points(*symbols[1], {{5500, 41, 0}}, "centred end");
  // The top bar: only its start, legs up.
  expect_points(*symbols[2], {{4000, 461, 0}}, "top start");
  EXPECT_EQ(symbols[2]->extra, "QVWSTFAHL@0.000000@1.000000@-1.000000");
}

TEST_F(Bijleg, TypeByDirectionWhereNoBarLies) {
  // Plain lines without records: a vertical one makes a column bar, a
  // horizontal one a beam bar; neither gets end symbols.
  Point3 up[2] = {{8000, 0, 0}, {8000, 3000, 0}};
  ASSERT_EQ(zv_entmake_line(up, L"0", nullptr, 0), 0);
  Point3 across[2] = {{9000, 0, 0}, {12000, 0, 0}};
  ASSERT_EQ(zv_entmake_line(across, L"0", nullptr, 0), 0);
  std::wstring t = run(L"qvwbijlegwap\n8000,500\n@set 1035 1000\n@ok\n");
  // Vertical reinforcement: the labels of a bar across the turning angle.
  EXPECT_TRUE(has(t, L"1432 radio \"Links\"")) << t;
  run(L"qvwbijlegwap\n10000,0\n@set 1035 1000\n@ok\n");
  Drawing d = elevation::read_back_checked();
  if (d.noReader) GTEST_SKIP() << "ezdxf is not installed";
  std::vector<const Ent*> bars = d.of("LWPOLYLINE", "QVW_STAAF");
  ASSERT_EQ(bars.size(), 4u);
  EXPECT_EQ(bars[2]->bewex, "1002={;1000=KOLOM_WAPENING;1070=1;1002=}");
  expect_points(*bars[2], {{8000, 500, 0}, {8000, 1500, 0}}, "column bar");
  EXPECT_EQ(bars[3]->bewex, "1002={;1000=BALK_WAPENING;1070=1;1002=}");
  for (const Ent* e : d.of("INSERT")) EXPECT_EQ(e->extra.rfind("QVWSTFAHL@", 0), std::string::npos);
}

TEST_F(Bijleg, SectionDots) {
  struct Case {
    const wchar_t* length;
    size_t dots;
  } cases[] = {{L"1000", 4}, {L"900", 3}, {L"200", 1}};
  size_t total = 0;
  for (const Case& c : cases) {
    run(std::wstring(L"qvwbijlegwap\n2000,300\n@check 1219\n@set 1035 ") + c.length + L"\n@set 1031 300\n@ok\n0\n");
    total += c.dots;
  }
  Drawing d = elevation::read_back_checked();
  if (d.noReader) GTEST_SKIP() << "ezdxf is not installed";
  // The rings after the beam: one closed two-arc polyline each, 300 apart
  // from the point.
  std::vector<const Ent*> added = after_beam(d);
  ASSERT_EQ(added.size(), total) << d.raw;
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(added[i]->pts[0][0], 2000 + 300.0 * double(i) - 4, 1e-6) << i;
}

TEST_F(Bijleg, DialogRefusals) {
  struct Case {
    const wchar_t* actions;
    const wchar_t* message;
  } cases[] = {
      {L"@set 1010 0\n", L"Het aantal staven moet minstens 1 zijn."},
      {L"@set 1027 -1\n", L"De staafdiameter mag niet negatief zijn."},
      {L"@check 1219\n@set 1031 0\n", L"De hoh-afstand van de doorsnedestaven moet groter zijn dan 0."},
  };
  for (const Case& c : cases) {
    std::wstring t = run(std::wstring(L"qvwbijlegwap\n1000,41\n") + c.actions + L"@ok\n@ok\n@cancel\n");
    EXPECT_TRUE(has(t, c.message)) << t;
    EXPECT_TRUE(has(t, L"[dialog closed: 2]")) << t;
  }
  // A diameter of 0 is taken.
  std::wstring t = run(L"qvwbijlegwap\n1000,41\n@set 1027 0\n@ok\n");
  EXPECT_TRUE(has(t, L"[dialog closed: 1]")) << t;
}

}  // namespace
