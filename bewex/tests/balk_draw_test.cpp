// The beam in elevation as qvwbalkwap draws it, read back from the saved
// DXF by an independent reader and checked entity by entity against the
// drawing's formulas: bar families with their records, leaders, marks and
// groups; stirrups folded and unfolded, rectangular and shaped, with their
// spacing line, ticks and one mark per run. Also the walk over stirrup
// runs that the beam and the column share.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "beams/wap_balkparams.h"
#include "beams/wap_elevation.h"
#include "project_fixture.h"
#include "elevation_dxf.h"
#include "stirrup_marks.h"

namespace {

using elevation::Drawing;
using elevation::Ent;
using elevation::expect_points;

// ---------------------------------------------------------------------------
// The walk over stirrup runs.

struct Recorder : WapStirrupSink {
  std::string log;
  double at = 0;
  void Stirrup(bool start) override { log += start ? "S" : "s"; }
  void Run(double spacing, int32_t count, bool last) override {
    std::ostringstream o;
    o << "[" << spacing << "x" << count << (last ? "!" : "") << "]";
    log += o.str();
  }
  void Advance(double spacing) override { at += spacing; }
  void Close() override { log += "C"; }
};

TEST(StirrupRuns, SpacingsAndRuns) {
  struct Case {
    const wchar_t* list;
    double room, main;
    bool all;
    int result;
    int count;
    double sum;
    const char* log;
  } cases[] = {
      // A list: runs of equal spacing, the last one reaching the end.
      {L"150,150,200", 5900, 150, false, WAP_SPACINGS_LIST, 3, 500, "S[150x2]S[200x1!]C"},
      {L"150,150,200", 5900, 150, true, WAP_SPACINGS_LIST, 3, 500, "S[150x2]sS[200x1!]C"},
      {L"3*100;150", 0, 0, false, WAP_SPACINGS_LIST, 4, 450, "S[100x3]S[150x1!]C"},
      // No list: the room at the main spacing, cut to whole stirrups.
      {L"", 5900, 150, false, WAP_SPACINGS_EVEN, 39, 5850, "S[150x39!]C"},
      {L"geen lijst", 950, 200, false, WAP_SPACINGS_EVEN, 4, 800, "S[200x4!]C"},
      // Room shorter than one spacing: only the closing stirrup.
      {L"", 100, 150, false, WAP_SPACINGS_EVEN, 0, 0, "C"},
      // A main spacing of 0 or less with no list spaces nothing.
      {L"", 5900, 0, false, WAP_SPACINGS_NONE, 0, 0, ""},
      {L"", 5900, -100, false, WAP_SPACINGS_NONE, 0, 0, ""},
      {L"", 5900, 1e-12, false, WAP_SPACINGS_NONE, 0, 0, ""},
  };
  for (const Case& c : cases) {
    double* s = nullptr;
    int32_t n = -1;
    double sum = -1;
    EXPECT_EQ(wap_stirrup_spacings(c.list, c.room, c.main, &s, &n, &sum), c.result) << c.log;
    EXPECT_EQ(n, c.count) << c.log;
    EXPECT_DOUBLE_EQ(sum, c.sum) << c.log;
    if (c.result != WAP_SPACINGS_NONE) {
      Recorder r;
      wap_stirrup_walk(s, n, c.all, r);
      EXPECT_EQ(r.log, c.log);
      EXPECT_DOUBLE_EQ(r.at, c.sum);
    } else {
      EXPECT_EQ(s, nullptr);
    }
    std::free(s);
  }
}

// ---------------------------------------------------------------------------
// The beam drawn by the command.

// The installed settings file with a main stirrup spacing of 150 (or the
// value given), in a fresh project folder.
class BalkDraw : public bewextest::ProjectSession {
 protected:
  std::string iniText() override {
    std::ifstream in(bewextest::appdir() / "BEWEX.INI", std::ios::binary);
    std::string ini((std::istreambuf_iterator<char>(in)), {});
    size_t p = ini.find("HoofdBeugelHoh=200.0");
    if (p != std::string::npos) ini.replace(p, 20, "HoofdBeugelHoh=" + mainSpacing_);
    return ini;
  }
  void SetUp() override {
    g_wap_balk = BeamParameters{};
    ProjectSession::SetUp();
  }
  void TearDown() override {
    ProjectSession::TearDown();
    g_wap_balk = BeamParameters{};
  }
  // Draws the beam of 6000 x 500 from two corners with the sheet's actions
  // and reads the drawing back.
  Drawing draw(const std::wstring& actions) {
    transcript_ = run(L"DIMSCALE\n2\nqvwbalkwap\n0,0\n6000,500\n" + actions + L"@ok\n");
    return elevation::read_back_checked();
  }
  std::string mainSpacing_ = "150.0";
  std::wstring transcript_;
};

// The stirrup record of this beam (covers 25 all round).
const char* kStirrup = "1002={;1000=BEUGEL_WAPENING;1070=2;1040=25.000000;1040=25.000000;1070=2;1002=}";

TEST_F(BalkDraw, FixtureBeamFromTwoCorners) {
  Drawing d = draw(L"");
  if (d.noReader) GTEST_SKIP() << "ezdxf is not installed";
  // Two bar families: top (2 x 12, hooks of 300 down) and bottom (3 x 16,
  // hooks of 300 up), covers 25, stirrups of 8.
  std::vector<const Ent*> bars = d.of("LWPOLYLINE", "QVW_STAAF");
  ASSERT_EQ(bars.size(), 2u) << d.raw;
  expect_points(*bars[0], {{25, 161, 0}, {25, 461, 0}, {5975, 461, 0}, {5975, 161, 0}}, "top bar");
  expect_points(*bars[1], {{25, 341, 0}, {25, 41, 0}, {5975, 41, 0}, {5975, 341, 0}}, "bottom bar");
  std::vector<const Ent*> leaders = d.of("LWPOLYLINE", "QVW_AANHAAL");
  ASSERT_EQ(leaders.size(), 2u);
  const double third = 25 + 5950.0 / 3;
  expect_points(*leaders[0], {{third, 461, 0}, {third, 481, 0}, {third + 40, 481, 0}}, "top leader");
  expect_points(*leaders[1], {{third, 41, 0}, {third, 21, 0}, {third + 40, 21, 0}}, "bottom leader");
  std::vector<const Ent*> marks = d.of("INSERT");
  ASSERT_EQ(marks.size(), 3u);
  expect_points(*marks[0], {{third + 20, 482, 0}}, "top mark");
  expect_points(*marks[1], {{third + 20, 22, 0}}, "bottom mark");
  EXPECT_EQ(marks[0]->extra, "QVWSTFMK2@0.000000@2.000000@2.000000");
  EXPECT_EQ(marks[0]->att.at("TEKST"), "2%%c12-6550");
  EXPECT_EQ(marks[0]->att.at("AANTAL"), "2");
  EXPECT_EQ(marks[0]->att.at("DIAMETER"), "12.000000");
  EXPECT_EQ(marks[0]->att.at("LENGTE"), "6550.000000");
  EXPECT_EQ(marks[0]->att.at("UITVOER"), "1");
  EXPECT_EQ(marks[1]->att.at("TEKST"), "3%%c16-6550");
  EXPECT_EQ(marks[1]->att.at("AANTAL"), "3");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(bars[i]->bewex, elevation::kBeamBar);
    EXPECT_EQ(bars[i]->qvv, elevation::kBarRecord);
    EXPECT_EQ(leaders[i]->bewex, "");
    // Bar, leader and mark form one "QVW" group of their own.
    EXPECT_EQ(bars[i]->groups.substr(0, 3), "QVW");
    EXPECT_EQ(leaders[i]->groups, bars[i]->groups);
    EXPECT_EQ(marks[i]->groups, bars[i]->groups);
  }
  EXPECT_NE(bars[0]->groups, bars[1]->groups);

  // Stirrups: 5900 available, 39 spacings of 150 centred from x 75, folded;
  // only the first (with its records) and the closing one drawn.
  std::vector<const Ent*> stirrups = d.of("POLYLINE", "QVW_BEUGEL");
  ASSERT_EQ(stirrups.size(), 2u);
  expect_points(*stirrups[0], {{75, 421, 0}, {75, 471, 0}, {75, 471, -242}, {75, 29, -242}, {75, 29, 0},
                               {75, 471, 0}, {75, 471, -50}},
                "first stirrup");
  EXPECT_EQ(stirrups[0]->bewex, kStirrup);
  EXPECT_EQ(stirrups[0]->qvv, elevation::kBarRecord);
  EXPECT_EQ(stirrups[1]->pts.at(0).at(0), 75 + 5850);
  EXPECT_EQ(stirrups[1]->bewex, "");
  EXPECT_EQ(stirrups[1]->qvv, "");
  std::vector<const Ent*> lines = d.of("LINE", "QVW_AANHAAL");
  ASSERT_EQ(lines.size(), 3u);
  expect_points(*lines[0], {{25, 550, 0}, {5929, 550, 0}}, "spacing line");
  expect_points(*lines[1], {{75, 540, 0}, {75, 552, 0}}, "first tick");
  expect_points(*lines[2], {{5925, 540, 0}, {5925, 552, 0}}, "final tick");
  std::vector<const Ent*> texts = d.of("TEXT", "QVW_AANHAAL");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->extra, "%%c8@0.000000@5.000000");
  expect_points(*texts[0], {{27, 551, 0}}, "stirrup text");
  const Ent& run = *marks[2];
  expect_points(run, {{3000, 551, 0}}, "run mark");
  EXPECT_EQ(run.att.at("TEKST"), "39x h.o.h. 150");
  EXPECT_EQ(run.att.at("AANTAL"), "40");
  EXPECT_EQ(run.att.at("AFSTAND"), "150");
  EXPECT_EQ(run.att.at("DIAMETER"), "8");
  EXPECT_EQ(run.att.at("LENGTE"), "1468");
  // The stirrups with their line, text, ticks and mark form one group.
  for (const Ent* e : {stirrups[0], stirrups[1], lines[0], lines[1], lines[2], texts[0], &run})
    EXPECT_EQ(e->groups, stirrups[0]->groups) << e->handle;
  EXPECT_NE(stirrups[0]->groups, bars[0]->groups);
}

TEST_F(BalkDraw, SpacingListGivesTwoRuns) {
  Drawing d = draw(L"@page 3\n@set 1339 150,150,200\n");
  if (d.noReader) GTEST_SKIP() << "ezdxf is not installed";
  // 500 of spacings centred in 5900: from x 2750.
  std::vector<const Ent*> stirrups = d.of("POLYLINE", "QVW_BEUGEL");
  ASSERT_EQ(stirrups.size(), 3u);
  const double xs[3] = {2750, 3050, 3250};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(stirrups[i]->pts.at(0).at(0), xs[i], 1e-6) << i;
    EXPECT_EQ(stirrups[i]->bewex, i < 2 ? kStirrup : "") << i;
  }
  std::vector<const Ent*> lines = d.of("LINE", "QVW_AANHAAL");
  ASSERT_EQ(lines.size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(lines[i + 1]->pts[0][0], xs[i], 1e-6) << "tick " << i;
  std::vector<const Ent*> marks = d.of("INSERT", "QVW_AANHAAL");
  ASSERT_EQ(marks.size(), 2u);
  expect_points(*marks[0], {{2900, 551, 0}}, "first run");
  EXPECT_EQ(marks[0]->att.at("AANTAL"), "2");
  EXPECT_EQ(marks[0]->att.at("TEKST"), "2x h.o.h. 150");
  expect_points(*marks[1], {{3150, 551, 0}}, "last run");
  // The last run counts its closing stirrup; its text counts spacings.
  EXPECT_EQ(marks[1]->att.at("AANTAL"), "2");
  EXPECT_EQ(marks[1]->att.at("TEKST"), "1x h.o.h. 200");
  EXPECT_EQ(marks[1]->att.at("AFSTAND"), "200");
}

// A beam drawn and then checked keeps each run's count: folded and
// unfolded stirrups, one run and two, every stirrup drawn.
TEST_F(BalkDraw, DrawnStirrupMarksSurviveTheCheck) {
  const wchar_t* sheets[] = {L"", L"@page 3\n@set 1339 150,150,200\n", L"@page 3\n@check 1332\n",
                             L"@page 3\n@check 1332\n@set 1339 150,150,200\n@check 1333\n",
                             L"@page 3\n@set 1339 150,150,200\n@check 1333\n"};
  for (const wchar_t* sheet : sheets) {
    run(L"ERASE ALL\n\nDIMSCALE\n2\nqvwbalkwap\n0,0\n6000,500\n" + std::wstring(sheet) + L"@ok\n");
    std::vector<std::wstring> drawn, checked;
    stirrupmarks::drawn_and_checked(&drawn, &checked);
    EXPECT_FALSE(drawn.empty()) << std::wstring(sheet);
    EXPECT_EQ(checked, drawn) << std::wstring(sheet);
  }
}

TEST_F(BalkDraw, RebateAtTheTopLeft) {
  // One rebate at the top left (100 deep, 100 wide), two rebate bars,
  // stirrups unfolded.
  const std::wstring rebate = L"@check 1352\n@check 1412\n@check 1414\n@page 1\n@set 1042 2\n@page 3\n@check 1332\n";
  Drawing d = draw(rebate);
  if (d.noReader) GTEST_SKIP() << "ezdxf is not installed";
  std::vector<const Ent*> bars = d.of("LWPOLYLINE", "QVW_STAAF");
  ASSERT_EQ(bars.size(), 3u) << d.raw;
  // The top bars lie the rebate's depth lower; the rebate bars at the
  // unshifted axis with legs of 300 down.
  expect_points(*bars[0], {{25, 61, 0}, {25, 361, 0}, {5975, 361, 0}, {5975, 61, 0}}, "top bar");
  expect_points(*bars[2], {{25, 161, 0}, {25, 461, 0}, {5975, 461, 0}, {5975, 161, 0}}, "rebate bar");
  EXPECT_EQ(bars[2]->bewex, elevation::kBeamBar);
  std::vector<const Ent*> marks = d.of("INSERT");
  ASSERT_GE(marks.size(), 3u);
  EXPECT_EQ(marks[2]->att.at("AANTAL"), "2");
  EXPECT_EQ(marks[2]->att.at("DIAMETER"), "10.000000");
  EXPECT_EQ(marks[2]->groups, bars[2]->groups);
  // The shaped stirrup: full width below the rebate, the narrow part on the
  // right up to the full height, mirrored for a rebate on the left.
  std::vector<const Ent*> stirrups = d.of("POLYLINE", "QVW_BEUGEL");
  ASSERT_EQ(stirrups.size(), 2u);
  const double x0 = 75, y0 = 29;
  expect_points(*stirrups[0],
                {{x0 + 242, y0 + 242, 0}, {x0 + 242, y0 + 342, 0}, {x0, y0 + 342, 0}, {x0, y0, 0},
                 {x0 + 242, y0, 0}, {x0 + 242, y0 + 442, 0}, {x0 + 100, y0 + 442, 0}, {x0 + 100, y0 + 242, 0}},
                "shaped stirrup");
  EXPECT_EQ(stirrups[0]->bewex, kStirrup);

  // Rectangular stirrups chosen: 7 points of the height less the rebate.
  d = draw(rebate + L"@check 1331\n");
  stirrups = d.of("POLYLINE", "QVW_BEUGEL");
  ASSERT_EQ(stirrups.size(), 4u) << d.raw;
  expect_points(*stirrups[2],
                {{x0, y0 + 292, 0}, {x0, y0 + 342, 0}, {x0 + 242, y0 + 342, 0}, {x0 + 242, y0, 0}, {x0, y0, 0},
                 {x0, y0 + 342, 0}, {x0 + 50, y0 + 342, 0}},
                "rectangular stirrup");
}

TEST_F(BalkDraw, FlankBarsStarterBarAndNose) {
  // Two rows of two flank bars of 10 spread evenly; a starter bar at the
  // top left; a nose at the top of the right end, 200 wide.
  Drawing d = draw(L"@page 1\n@set 1029 2\n@set 1364 2\n@set 1365 0\n@page 2\n@check 1390\n@check 1372\n"
                   L"@set 1380 200\n@set 1381 150\n");
  if (d.noReader) GTEST_SKIP() << "ezdxf is not installed";
  std::vector<const Ent*> bars = d.of("LWPOLYLINE", "QVW_STAAF");
  ASSERT_EQ(bars.size(), 4u) << d.raw;
  // The starter bar runs 300 past the left end, without a hook; a nose at
  // the top leaves the top bars alone.
  expect_points(*bars[0], {{-275, 461, 0}, {5975, 461, 0}, {5975, 161, 0}}, "top bar");
  // Rows a third of the axes' distance apart, from the top.
  expect_points(*bars[1], {{25, 321, 0}, {5975, 321, 0}}, "first flank row");
  expect_points(*bars[2], {{25, 181, 0}, {5975, 181, 0}}, "second flank row");
  EXPECT_EQ(bars[1]->groups, bars[2]->groups);
  // The nose at the top shortens the bottom bars at the right.
  expect_points(*bars[3], {{25, 341, 0}, {25, 41, 0}, {5775, 41, 0}, {5775, 341, 0}}, "bottom bar");
  // Flank marks without leaders, a third along the bars and 10 x 2 on.
  std::vector<const Ent*> marks = d.of("INSERT");
  ASSERT_GE(marks.size(), 4u);
  expect_points(*marks[1], {{25 + 5950.0 / 3 + 20, 322, 0}}, "flank mark");
  EXPECT_EQ(marks[1]->att.at("TEKST"), "2%%c10-5950");
  EXPECT_EQ(marks[1]->groups, bars[1]->groups);
  EXPECT_EQ(d.of("LWPOLYLINE", "QVW_AANHAAL").size(), 2u);
  // The stirrups keep clear of the nose: 5700 available from x 50.
  std::vector<const Ent*> stirrups = d.of("POLYLINE", "QVW_BEUGEL");
  ASSERT_EQ(stirrups.size(), 2u);
  EXPECT_NEAR(stirrups[0]->pts[0][0], 50, 1e-6);
  EXPECT_NEAR(stirrups[1]->pts[0][0], 50 + 5700, 1e-6);
}

// A main spacing of 0 from the settings file, with no list and the
// stirrups page never opened.
class BalkDrawNoSpacing : public BalkDraw {
 protected:
  void SetUp() override {
    mainSpacing_ = "0.0";
    BalkDraw::SetUp();
  }
};

TEST_F(BalkDrawNoSpacing, BarsAreDrawnAndTheUserToldWhyNoStirrups) {
  Drawing d = draw(L"");
  EXPECT_NE(transcript_.find(L"de beugels zijn niet getekend"), std::wstring::npos) << transcript_;
  if (d.noReader) GTEST_SKIP() << "ezdxf is not installed";
  EXPECT_EQ(d.of("LWPOLYLINE", "QVW_STAAF").size(), 2u);
  EXPECT_EQ(d.of("POLYLINE").size(), 0u);
  EXPECT_EQ(d.of("LINE").size(), 0u);
}

}  // namespace
