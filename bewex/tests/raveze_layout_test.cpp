// Bar and band layout, grid snapping and the mat check on records: a mat of
// 4000 x 1500 at the origin (Eenheid 1), bands 500 apart.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <utility>
#include <vector>

#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "raveze_fixture.h"
#include "raveze/engine/wap_laying_strips.h"
#include "raveze/engine/wap_mat_check.h"
#include "raveze/engine/wap_mat_geom.h"
#include "raveze/engine/wap_mat_layout.h"
#include "raveze/wap_raveze_params.h"
#include "shell/wap_settings.h"
#include "zv_block.h"
#include "zv_entmake.h"
#include "zv_entrec.h"
#include "zv_group.h"
#include "zv_ini.h"
#include "zv_select.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

Point3* heap_rect(double x0, double y0, double x1, double y1) {
  auto* p = static_cast<Point3*>(std::malloc(4 * sizeof(Point3)));
  p[0] = {x0, y0, 0};
  p[1] = {x1, y0, 0};
  p[2] = {x1, y1, 0};
  p[3] = {x0, y1, 0};
  return p;
}

std::vector<MatBar*> items(MatBar* list) {
  std::vector<MatBar*> v;
  for (MatBar* b = list; b; b = b->next) v.push_back(b);
  return v;
}

class MatLayout : public bewextest::RavezeSession {
 protected:
  std::string parameters() override {
    return "Min_hoh=50\r\nMax_hoh=400\r\nMin_lengte=1000\r\nMax_lengte=12000\r\n"
           "Min_overstek=25\r\nMax_overstek=500\r\nBand_offset=50\r\nBand_hoh=500\r\n"
           "Band_afm=20,1,0\r\nRing_afm=50,50,0\r\nMax_afstand=50\r\nMax_gewicht=1500\r\n"
           "ScheefReductie=0\r\nPosnummer=0\r\n";
  }
  void SetUp() override {
    RavezeSession::SetUp();
    mat_.outline = heap_rect(0, 0, 4000, 1500);
    mat_.outlineCount = 4;
    mat_.p1 = {4000, 0, 0};
    mat_.size[0] = 4000;
    mat_.size[1] = 1500;
    mat_.firstBandOffset = 50;
    mat_.offsetFromLeft = 1;
    mat_.side = MAT_SIDE_TOP;
    mat_.kind = MAT_KIND_MAIN;
    mat_.lapFactor = 45;
  }
  void TearDown() override {
    std::free(mat_.outline);
    wap_mat_list_free(mat_.next);
    wap_laying_strip_list_free(strips_);
    wap_matbar_list_free(bars_);
    wap_matbar_list_free(bands_);
    RavezeSession::TearDown();
  }
  LayingStrip* addStrip(const wchar_t* name, double overlap, double steel, double spacing,
                        double d1, double d2) {
    auto* s = static_cast<LayingStrip*>(std::calloc(1, sizeof(LayingStrip)));
    std::wcscpy(s->name, name);
    s->overlapArea = overlap;
    s->steelArea = steel;
    s->spacing = spacing;
    s->diameter1 = d1;
    s->diameter2 = d2;
    s->outline = heap_rect(-100, -100, 4100, 1600);
    s->outlineCount = 4;
    LayingStrip** tail = &strips_;
    while (*tail) tail = &(*tail)->next;
    *tail = s;
    return s;
  }
  void layout() {
    wap_matbar_list_free(bars_);
    wap_matbar_list_free(bands_);
    bars_ = bands_ = nullptr;
    wap_mat_layout_bars(&mat_, strips_, &bars_, &bands_);
  }
  MatBar* bar(double x0, double y0, double x1, double y1, double d = 10) {
    MatBar* b = wap_matbar_new({x0, y0, 0}, {x1, y1, 0}, d);
    wap_matbar_append(&bars_, b);
    return b;
  }
  void gridBands() {
    for (int k = 0; k < 8; ++k)
      wap_matbar_append(&bands_, wap_matbar_new({50.0 + 500 * k, 0, 0}, {50.0 + 500 * k, 1500, 0}, 0));
  }
  void setReal(const wchar_t* key, double v) {
    ASSERT_EQ(zv_set_ini(wap_settings_ini(), L"RAVEZE Parameters", key, ZV_T_REAL, &v), 0);
    wap_raveze_params_free();
    wap_raveze_params_load();
  }
  static std::vector<int32_t> codes(const int32_t* slots) {
    std::vector<int32_t> v;
    for (int i = 0; i < MAT_ERROR_SLOTS; ++i)
      if (slots[i]) v.push_back(slots[i]);
    return v;
  }

  RollMat mat_{};
  LayingStrip* strips_ = nullptr;
  MatBar* bars_ = nullptr;
  MatBar* bands_ = nullptr;
};

TEST_F(MatLayout, BandNumbersFromEitherEnd) {
  addStrip(L"10-150", 6000000, 523.6, 150, 10, 0);
  struct Case {
    double offset;
    int32_t fromLeft;
    double firstX;
    int32_t firstNumber, nearestP0Number;
    size_t count;
  };
  const Case cases[] = {
      {40, 1, 40, 1, 1, 8},     // offset within Band_offset: number 1
      {60, 1, 60, 2, 2, 8},     // beyond it: number 2
      {40, 0, 3960, 9, 2, 8},   // from the right: the rest (460) is beyond Band_offset
      {500, 0, 3500, 8, 2, 7},  // from the right, no rest: 8 down to 2
  };
  for (const Case& c : cases) {
    mat_.firstBandOffset = c.offset;
    mat_.offsetFromLeft = c.fromLeft;
    layout();
    std::vector<MatBar*> b = items(bands_);
    ASSERT_EQ(b.size(), c.count) << c.offset << " " << c.fromLeft;
    EXPECT_NEAR(b[0]->start.x, c.firstX, 1e-9);
    EXPECT_EQ(b[0]->number, c.firstNumber);
    EXPECT_EQ(b.back()->number, c.nearestP0Number + (c.fromLeft ? int32_t(c.count) - 1 : 0));
    for (MatBar* band : b) {
      EXPECT_EQ(band->diameter, 0);
      EXPECT_NEAR(band->end.y - band->start.y, 1500, 1e-9);
    }
  }
}

TEST_F(MatLayout, GoverningStripAndAlternatingDiameters) {
  addStrip(L"8-100", 100.05, 500, 100, 8, 0);
  LayingStrip* second = addStrip(L"10-150/12", 100.0, 600, 150, 10, 12);
  addStrip(WAP_STRIP_OPENING, 9000000, 9000, 10, 10, 0);
  layout();
  EXPECT_STREQ(second->name, L"NVT");
  EXPECT_STREQ(strips_->name, L"8-100");
  EXPECT_EQ(mat_.barSpacing, 150);
  std::vector<MatBar*> b = items(bars_);
  ASSERT_EQ(b.size(), 11u);
  for (size_t k = 0; k < b.size(); ++k) {
    EXPECT_EQ(b[k]->diameter, k % 2 == 0 ? 10 : 12) << k;
    EXPECT_NEAR(b[k]->start.y, 150.0 * k, 1e-9);
    EXPECT_NEAR(b[k]->start.x, 0, 1e-9);
    EXPECT_NEAR(b[k]->end.x, 4000, 1e-9);
  }
}

// The other order: a larger overlap is taken whatever its steel, even
// within 0.1 of the best so far.
TEST_F(MatLayout, LargerOverlapGovernsWhateverItsSteel) {
  addStrip(L"10-150", 100.0, 600, 150, 10, 0);
  LayingStrip* second = addStrip(L"8-100", 100.05, 500, 100, 8, 0);
  layout();
  EXPECT_STREQ(second->name, L"NVT");
  EXPECT_STREQ(strips_->name, L"10-150");
  EXPECT_EQ(mat_.barSpacing, 100);
}

TEST_F(MatLayout, GridsWithoutStepsEnd) {
  // A governing spacing of 0: no bars and no bands, and the layout ends.
  addStrip(L"10-150", 6000000, 523.6, 0, 10, 0);
  layout();
  EXPECT_EQ(bars_, nullptr);
  EXPECT_EQ(bands_, nullptr);
  // A band step of 0: the bars, but no bands.
  strips_->spacing = 150;
  std::wcscpy(strips_->name, L"10-150");
  g_wap_raveze.bandSpacing = 0;  // a hand-edited file; the schema refuses it
  layout();
  EXPECT_EQ(items(bars_).size(), 11u);
  EXPECT_EQ(bands_, nullptr);
  // No strip with steel: nothing at all.
  strips_->steelArea = 0.5;
  std::wcscpy(strips_->name, L"10-150");
  layout();
  EXPECT_EQ(bars_, nullptr);
}

TEST_F(MatLayout, TurnedMatLaysBarsAlongItsFrame) {
  std::free(mat_.outline);
  mat_.outline = heap_rect(0, 0, 1500, 4000);
  mat_.rotation = kPi / 2;
  mat_.p0 = {1500, 0, 0};
  mat_.p1 = {1500, 4000, 0};
  addStrip(L"10-150", 6000000, 523.6, 150, 10, 0)->outline[2] = {1600, 4100, 0};
  strips_->outline[1] = {1600, -100, 0};
  strips_->outline[3] = {-100, 4100, 0};
  layout();
  std::vector<MatBar*> b = items(bars_);
  ASSERT_EQ(b.size(), 11u);
  for (size_t k = 0; k < b.size(); ++k) {
    EXPECT_NEAR(b[k]->start.x, 1500 - 150.0 * k, 1e-6);
    EXPECT_NEAR(b[k]->start.y, 0, 1e-6);
    EXPECT_NEAR(b[k]->end.y, 4000, 1e-6);
  }
  std::vector<MatBar*> bands = items(bands_);
  ASSERT_EQ(bands.size(), 8u);
  EXPECT_NEAR(bands[0]->start.y, 50, 1e-6);
  EXPECT_NEAR(bands[0]->start.x, 1500, 1e-6);
  EXPECT_NEAR(bands[0]->end.x, 0, 1e-6);
  // The frame points come back in drawing coordinates.
  EXPECT_NEAR(mat_.p0.x, 1500, 1e-6);
  EXPECT_NEAR(mat_.p1.y, 4000, 1e-6);
}

TEST_F(MatLayout, OpeningsCutTheBars) {
  addStrip(L"10-150", 6000000, 523.6, 150, 10, 0);
  LayingStrip* hole = addStrip(WAP_STRIP_OPENING, 250000, 0, 0, 0, 0);
  std::free(hole->outline);
  hole->outline = heap_rect(1000, 400, 1500, 800);
  hole->interrupt = 1;
  layout();
  // The rows at 450, 600 and 750 are cut in two.
  std::vector<MatBar*> b = items(bars_);
  ASSERT_EQ(b.size(), 14u);
  int cut = 0;
  for (MatBar* x : b)
    if (std::fabs(x->end.x - 1000) < 1e-6) {
      ++cut;
      EXPECT_NEAR(x->next->start.x, 1500, 1e-6);
    }
  EXPECT_EQ(cut, 3);
}

TEST_F(MatLayout, DrawnBarsSnapToTheGrid) {
  struct Case {
    std::vector<double> ys;
    std::vector<double> expected;  // in list order; dropped bars left out
  };
  const Case cases[] = {
      {{160, 200, 290}, {187.5, 225, 262.5}},  // three in one cell
      {{400}, {375}},                          // one alone is centred
      {{1510}, {}},                            // centred beyond the width: dropped
      {{290, 10}, {225, 75}},                  // two cells
  };
  for (const Case& c : cases) {
    MatBar* list = nullptr;
    for (double y : c.ys) wap_matbar_append(&list, wap_matbar_new({0, y, 0}, {1000, y, 0}, 10));
    wap_mat_sort_drawn_bars(150, 1500, &list);
    std::vector<double> got;
    for (MatBar* b = list; b; b = b->next) {
      EXPECT_EQ(b->start.y, b->end.y);
      got.push_back(b->start.y);
    }
    EXPECT_EQ(got, c.expected);
    wap_matbar_list_free(list);
  }
}

// A drawn bar for three (spacing 300) whose distribution line starts on
// the bar line: the copies follow the line, from its first towards its
// last vertex, instead of being lost. A start on the line within the
// rounding of a snapped point (as under a turned UCS) is on it: taken as
// off the line, the bar was moved back onto that start and its copies
// went the other way (0 and -300).
TEST_F(MatLayout, DrawnBarWithItsLineStartingOnItKeepsItsCopies) {
  std::filesystem::copy_file(bewextest::appdir() / "QVWSTFMK.dxf", install_.dir() / "QVWSTFMK.dxf");
  mat_.barSpacing = 150;
  for (double startY : {300.0, 300.0 + 1e-7, 300.0 - 1e-7, 300.004}) {
    run(L"_.ERASE\n_ALL\n\n");
    wap_matbar_list_free(bars_);
    bars_ = nullptr;
    ads_name set;
    acedSSAdd(nullptr, nullptr, set);
    auto add = [&] {
      ads_name en;
      acdbEntLast(en);
      acedSSAdd(en, set, set);
    };
    const Point3 bar[2] = {{500, 300, 0}, {3500, 300, 0}}, line[2] = {{2000, startY, 0}, {2000, 900, 0}};
    ASSERT_EQ(zv_entmake_pline(bar, 2, L"VPUWPS", nullptr, 0, 0), 0);
    add();
    ASSERT_EQ(zv_entmake_pline(line, 2, L"VPUWPH", nullptr, 0, 0), 0);
    add();
    ASSERT_EQ(zv_block_insert(L"QVWSTFMK", Point3{2000, 300, 0}, 1, 1, 0), 0);
    add();
    {
      EntityName mark;
      zv_entlast(&mark);
      EntityRecord r(mark, nullptr);
      r.LoadAttributes();
      for (const auto& [tag, value] : {std::pair{L"AANTAL", L"3"}, {L"AFSTAND", L"300"}, {L"DIAMETER", L"10"},
                                       {L"VORMCODE", L"21#000"}, {L"UITVOER", L"0"}})
        r.SetAttribute(tag, value);
      r.WriteAttributes();
    }
    EntityName ss;
    zv_ename_from_ads(ss, set);
    ASSERT_EQ(zv_group_create(ss, L"QVW", nullptr, nullptr), 0);
    acedSSFree(set);
    wap_mat_collect_drawn_bars(&mat_, strips_, &bars_);
    std::vector<double> ys;
    for (MatBar* b : items(bars_)) {
      EXPECT_NEAR(b->start.x, 500, 1e-6);
      EXPECT_NEAR(b->end.x, 3500, 1e-6);
      ys.push_back(b->start.y);
    }
    // 300, 600 and 900, each centred in its cell of 150.
    EXPECT_EQ(ys, (std::vector<double>{375, 675, 975})) << "line starting at y = " << startY;
  }
}

TEST_F(MatLayout, CheckOfAGoodMat) {
  for (int k = 0; k <= 10; ++k) bar(0, 150.0 * k, 4000, 150.0 * k);
  gridBands();
  wap_mat_check(&mat_, 1, nullptr, bars_, bands_);
  EXPECT_EQ(codes(mat_.errors), std::vector<int32_t>{});
  EXPECT_EQ(mat_.state, 0);
  for (MatBar* b : items(bars_)) {
    EXPECT_EQ(codes(b->errors), std::vector<int32_t>{});
    EXPECT_EQ(b->bandCrossings, 8);
  }
  EXPECT_NEAR(mat_.centreOfGravity[0], 2000, 1e-6);
  EXPECT_NEAR(mat_.centreOfGravity[1], 750, 1e-6);
  EXPECT_NEAR(mat_.netGrossRatio, 1.0, 1e-9);
  // 11 bars of 4 m at 0.6126 kg/m, bands of 20 x 1, eight rings.
  double bars = 11 * 7800e-9 * 4000 * kPi / 4 * 100;
  double bands = 7800e-9 * 12000 * 20 * 1;
  double rings = 7800e-9 * (50 * 2 * kPi * 8) * kPi / 4 * 2500;
  EXPECT_NEAR(mat_.weight, bars + bands + rings, 1e-6);
}

struct CheckCase {
  const char* what;
  std::vector<std::vector<double>> bars;  // x0, y0, x1, y1, diameter
  bool bands;
  std::vector<int32_t> firstBarCodes, matCodes;
  int32_t firstBarState;
};

TEST_F(MatLayout, CheckCodes) {
  const CheckCase cases[] = {
      {"overlap on one line", {{0, 0, 2500, 0, 10}, {2000, 0, 4000, 0, 10}, {0, 150, 4000, 150, 10}},
       true, {550}, {}, 600},
      {"spacing exactly Min_hoh", {{0, 0, 4000, 0, 10}, {0, 50, 4000, 50, 10}}, true, {}, {}, 0},
      {"too narrow", {{0, 0, 4000, 0, 10}, {0, 40, 4000, 40, 10}}, true, {545}, {}, 600},
      {"too wide", {{0, 0, 4000, 0, 10}, {0, 450, 4000, 450, 10}}, true, {545}, {}, 650},
      {"unknown diameter", {{0, 0, 4000, 0, 16}, {0, 150, 4000, 150, 10}}, true, {500}, {}, 600},
      {"too short", {{100, 0, 900, 0, 10}, {0, 150, 4000, 150, 10}}, true, {510, 515}, {}, 600},
      {"no bands", {{0, 0, 4000, 0, 10}, {0, 150, 4000, 150, 10}}, false, {515, 520}, {540}, 600},
      {"one bar", {{0, 0, 4000, 0, 10}}, true, {}, {535}, 0},
  };
  for (const CheckCase& c : cases) {
    wap_matbar_list_free(bars_);
    wap_matbar_list_free(bands_);
    bars_ = bands_ = nullptr;
    mat_.state = 0;
    std::memset(mat_.errors, 0, sizeof(mat_.errors));
    for (const auto& b : c.bars) bar(b[0], b[1], b[2], b[3], b[4]);
    if (c.bands) gridBands();
    wap_mat_check(&mat_, 1, nullptr, bars_, bands_);
    EXPECT_EQ(codes(bars_->errors), c.firstBarCodes) << c.what;
    EXPECT_EQ(bars_->state, c.firstBarState) << c.what;
    EXPECT_EQ(codes(mat_.errors), c.matCodes) << c.what;
  }
}

TEST_F(MatLayout, CollinearBarsAreJoinedAndCheckedAgain) {
  setReal(L"Max_lengte", 3000);
  MatBar* a = bar(0, 0, 1990, 0);
  MatBar* b = bar(2010, 0, 4000, 0);
  bar(0, 150, 2900, 150);
  b->number = 3;
  gridBands();
  wap_mat_check(&mat_, 1, nullptr, bars_, bands_);
  EXPECT_NEAR(a->end.x, 4000, 1e-9);
  EXPECT_EQ(codes(a->errors), std::vector<int32_t>{505});
  // The partner keeps no length and leaves the mat.
  EXPECT_EQ(b->start.x, b->end.x);
  EXPECT_EQ(b->state, MAT_STATE_NOT_TAKEN);
  EXPECT_EQ(b->number, 0);
  EXPECT_EQ(wap_bar_in_mat(b), 0);
}

TEST_F(MatLayout, OpeningsAndZeroDiameters) {
  MatBar* a = bar(0, 0, 4000, 0, 0);  // weighs as 10 mm
  MatBar* b = bar(0, 150, 4000, 150);
  gridBands();
  addStrip(WAP_STRIP_OPENING, 0, 0, 0, 0, 0)->interrupt = 1;
  std::free(strips_->outline);
  strips_->outline = heap_rect(4000, -100, 4500, 100);  // touches the end of a
  addStrip(WAP_STRIP_OPENING, 0, 0, 0, 0, 0)->interrupt = 1;
  std::free(strips_->next->outline);
  strips_->next->outline = heap_rect(1000, 100, 1500, 200);  // b passes through
  wap_mat_check(&mat_, 1, strips_, bars_, bands_);
  EXPECT_EQ(a->diameter, 10.0);
  EXPECT_EQ(codes(a->errors), std::vector<int32_t>{500});
  EXPECT_EQ(codes(b->errors), std::vector<int32_t>{570});
  EXPECT_EQ(b->state, 650);
}

TEST_F(MatLayout, ErrorTexts) {
  struct Case {
    int32_t code;
    const wchar_t* text;
  };
  const Case cases[] = {{0, L"Geen fouten"},
                        {505, L"(E505) Staaf is langer dan de grootste staaflengte"},
                        {575, L"(E575) Band ligt in een voeg met de buurmat"},
                        {531, L"(E531) Onbekende foutmelding"},
                        {580, L"(E580) Onbekende foutmelding"}};
  for (const Case& c : cases) {
    wchar_t text[256];
    wap_mat_error_text(c.code, text);
    EXPECT_STREQ(text, c.text);
  }
}

// Joints with neighbouring mats: a strip across the bars narrower than the
// lap length gives 555, a band inside it 575; a joint along the bars is
// not tested.
TEST_F(MatLayout, JointsWithNeighbouringMats) {
  struct Case {
    double x0, y0, x1, y1;
    std::vector<int32_t> codes;
  };
  const Case cases[] = {
      {3900, 0, 4000, 1500, {555}},       // 100 wide, lap 10 x 45 = 450
      {3500, 0, 3600, 1500, {555, 575}},  // holds the band at 3550
      {3400, 0, 4000, 1500, {575}},       // 600 wide: long enough, but a band
      {0, 1400, 4000, 1500, {}},          // along the bars: no joint across them
  };
  for (int k = 0; k <= 10; ++k) bar(0, 150.0 * k, 4000, 150.0 * k);
  gridBands();
  for (const Case& c : cases) {
    std::memset(mat_.errors, 0, sizeof(mat_.errors));
    wap_mat_list_free(mat_.next);
    mat_.next = static_cast<RollMat*>(std::calloc(1, sizeof(RollMat)));
    mat_.next->outline = heap_rect(c.x0, c.y0, c.x1, c.y1);
    mat_.next->outlineCount = 4;
    wap_mat_check(&mat_, 1, nullptr, bars_, bands_);
    EXPECT_EQ(codes(mat_.errors), c.codes) << c.x0 << "," << c.y0;
  }
  // A mat turned by 90 degrees: the joint's size is measured in the mat's
  // frame in this mode too, so a strip lying along x in the drawing is a
  // joint 200 wide across the bars.
  std::memset(mat_.errors, 0, sizeof(mat_.errors));
  mat_.rotation = kPi / 2;
  wap_mat_list_free(mat_.next);
  mat_.next = static_cast<RollMat*>(std::calloc(1, sizeof(RollMat)));
  mat_.next->outline = heap_rect(-100, 100, 4100, 300);
  mat_.next->outlineCount = 4;
  wap_mat_check(&mat_, 1, nullptr, bars_, bands_);
  EXPECT_EQ(codes(mat_.errors), (std::vector<int32_t>{555, 575}));
}

}  // namespace
