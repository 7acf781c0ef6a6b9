// Bar definitions, bending shapes and the bar drawing: shapes loaded from
// the installed settings file and mirrored, the bar polyline with its bar
// record, the mark's attributes, symbols, distribution line and group, the
// skew strip's direction and the user's placing of the parts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "bars/wap_bar.h"
#include "bars_fixture.h"
#include "bewex_fixture.h"
#include "platform/session.h"
#include "zv_group.h"

namespace {

using namespace barstest;

// ---------------------------------------------------------------------------
// Shapes.

TEST_F(BarTest, ShapeLoadsWholeOrRangesOnly) {
  wap_vorm_load(L"21_U", 0);
  EXPECT_EQ(g_wap_bar.Len_l0.value, 1000);
  EXPECT_EQ(g_wap_bar.Len_r1.minimum, 50);
  EXPECT_EQ(g_wap_bar.Len_r1.maximum, 3000);
  EXPECT_EQ(g_wap_bar.Ang_l1.value, 270);
  EXPECT_EQ(g_wap_bar.Ang_r1.value, 90);
  // Values taken over survive a reload of the ranges.
  g_wap_bar.Len_l1.value = 444;
  g_wap_bar.Len_l2 = {1, 2, 3};
  wap_vorm_load(L"21_U", 1);
  EXPECT_EQ(g_wap_bar.Len_l1.value, 444);
  EXPECT_EQ(g_wap_bar.Len_l1.maximum, 3000);
  EXPECT_EQ(g_wap_bar.Len_l2.minimum, 0);
  EXPECT_EQ(g_wap_bar.Len_l2.value, 3);
  // A shape without right keys has no right segments; the text is emptied.
  wcscpy(g_wap_bar.addText, L"oud");
  wap_vorm_load(L"11_Haaks", 0);
  EXPECT_EQ(g_wap_bar.Len_r1.maximum, 0);
  EXPECT_EQ(g_wap_bar.Ang_r1.value, 0);
  EXPECT_EQ(g_wap_bar.Len_l1.value, 300);
  EXPECT_STREQ(g_wap_bar.addText, L"");
}

TEST_F(BarTest, MirroringTable) {
  struct Case {
    int mx, my;
    ShapeTriple angL, angR;          // before
    ShapeTriple wantL, wantR;        // after
  };
  const Case cases[] = {
      // Mirror in X: a left leg at 270 becomes a right leg at 90.
      {1, 0, {225, 315, 270}, {0, 0, 0}, {0, 0, 0}, {45, 135, 90}},
      // Mirror in Y: 270 becomes 90, the range 225..315 becomes 45..135.
      {0, 1, {225, 315, 270}, {45, 135, 90}, {45, 135, 90}, {225, 315, 270}},
      // Both: a turn, tables exchanged, angles unchanged.
      {1, 1, {225, 315, 270}, {45, 135, 135}, {45, 135, 135}, {225, 315, 270}},
      // Multiples of 180 and negative angles stay.
      {0, 1, {-10, 180, 0}, {0, 0, 0}, {-10, 180, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    BarDefinition d = wap_bar_initial();
    d.Len_l0 = {100, 5000, 1000};
    d.Ang_l1 = c.angL;
    d.Ang_r1 = c.angR;
    d.Len_l1 = {1, 2, 3};
    d.mirrorX = c.mx;
    d.mirrorY = c.my;
    wap_vorm_mirror_def(d);
    const ShapeTriple* got[2] = {&d.Ang_l1, &d.Ang_r1};
    const ShapeTriple* want[2] = {&c.wantL, &c.wantR};
    for (int i = 0; i < 2; ++i) {
      EXPECT_DOUBLE_EQ(got[i]->minimum, want[i]->minimum) << c.mx << c.my << i;
      EXPECT_DOUBLE_EQ(got[i]->maximum, want[i]->maximum) << c.mx << c.my << i;
      EXPECT_DOUBLE_EQ(got[i]->value, want[i]->value) << c.mx << c.my << i;
    }
    EXPECT_EQ(d.Len_l0.value, 1000);
    // The length tables follow the angles.
    EXPECT_EQ((c.mx && !c.my) || (c.mx && c.my) ? d.Len_r1.value : d.Len_l1.value, 3);
  }
  // Mirroring twice in X gives the shape back.
  BarDefinition d = wap_bar_initial();
  d.Ang_l1 = {200, 300, 250};
  d.Ang_r1 = {10, 170, 100};
  d.mirrorX = 1;
  wap_vorm_mirror_def(d);
  wap_vorm_mirror_def(d);
  EXPECT_DOUBLE_EQ(d.Ang_l1.value, 250);
  EXPECT_DOUBLE_EQ(d.Ang_l1.minimum, 200);
  EXPECT_DOUBLE_EQ(d.Ang_r1.value, 100);
}

// The length counts the drawn segments only: a length behind a zero one is
// not drawn and not counted. Each segment counts to the nearest unit, so a
// length measured from the drawing (199.99999999997) is not a unit short.
TEST_F(BarTest, LengthCountsDrawnSegments) {
  BarDefinition d = wap_bar_initial();
  d.Len_l0.value = 1000.4;
  d.Len_l1.value = 300.9;
  d.Len_l2.value = 0;
  d.Len_l3.value = 500;
  d.Len_r1.value = 199.99999999997;
  EXPECT_EQ(wap_bar_left_count(d), 1);
  EXPECT_EQ(wap_bar_right_count(d), 1);
  EXPECT_EQ(wap_bar_length(d), 1501);
  wchar_t code[32];
  wcscpy(d.shapeCode, L"07_Recht");
  d.position = 2;
  d.symbolNumber = 3;
  wap_vormcode(d, code, 32);
  EXPECT_STREQ(code, L"07_Recht#023");
}

// ---------------------------------------------------------------------------
// Drawing with a caller's definition (no placing by the user).

struct DrawCase {
  const char* name;
  const wchar_t* shape;
  int alongX, alignment, mirrorX, mirrorY, coupled, spacing, position;
  std::vector<XY> bar;  // expected bar vertices, lead-in first
  int length;
};

TEST_F(BarTest, DrawingCases) {
  // A hook of 150 at 45 degrees reaches this far in X and in Y.
  const double kHook = 150 / std::sqrt(2.0);
  // Zone (0,0)-(3000,2000); along X: L 3000, W 2000; along Y the corner
  // values are taken as they are given (L 3000 along Y, W 2000).
  const DrawCase cases[] = {
      {"straight left", L"07_Recht", 1, 2, 0, 0, 0, 200, 0,
       {{0, 1001}, {0, 1000}, {1000, 1000}}, 1000},
      {"straight right", L"07_Recht", 1, 0, 0, 0, 0, 200, 0,
       {{2000, 1001}, {2000, 1000}, {3000, 1000}}, 1000},
      {"straight middle", L"07_Recht", 1, 1, 0, 0, 0, 200, 0,
       {{1000, 1001}, {1000, 1000}, {2000, 1000}}, 1000},
      {"U", L"21_U", 1, 2, 0, 0, 0, 200, 0,
       {{1, 1300}, {0, 1300}, {0, 1000}, {1000, 1000}, {1000, 1300}}, 1600},
      {"U mirrored in Y", L"21_U", 1, 2, 0, 1, 0, 200, 0,
       {{-1, 1000}, {0, 1000}, {0, 1300}, {1000, 1300}, {1000, 1000}}, 1600},
      {"Z", L"31_Z", 1, 2, 0, 0, 0, 200, 0,
       {{1, 1600}, {0, 1600}, {0, 1300}, {1000, 1300}, {1000, 1000}}, 1600},
      {"Z mirrored in X", L"31_Z", 1, 2, 1, 0, 0, 200, 0,
       {{-1, 1000}, {0, 1000}, {0, 1300}, {1000, 1300}, {1000, 1600}}, 1600},
      {"hooks", L"41_Haken", 1, 2, 0, 0, 0, 200, 0,
       {{kHook / 150, 1000 + kHook + kHook / 150}, {0, 1000 + kHook}, {kHook, 1000},
        {1000 + kHook, 1000}, {1000, 1000 + kHook}}, 1300},
      {"U along Y bottom", L"21_U", 0, 2, 0, 0, 0, 200, 1,
       {{700, 1}, {700, 0}, {1000, 0}, {1000, 1000}, {700, 1000}}, 1600},
      {"straight along Y top", L"07_Recht", 0, 0, 0, 0, 0, 0, 0,
       {{999, 1000}, {1000, 1000}, {1000, 2000}}, 1000},
      {"U coupled", L"21_U", 1, 2, 0, 0, 1, 200, 2,
       {{1, 1300}, {0, 1300}, {0, 1000}, {1000, 1000}, {1000, 1300}}, 1600},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    arv::host_new_drawing();
    BarDefinition d = shape(c.shape);
    d.alongX = c.alongX;
    d.alignment = c.alignment;
    d.mirrorX = c.mirrorX;
    d.mirrorY = c.mirrorY;
    if (c.mirrorX || c.mirrorY) {
      g_wap_bar = d;
      wap_vorm_mirror(nullptr);
      d = g_wap_bar;
    }
    d.coupled = c.coupled;
    d.spacing = c.spacing;
    d.position = c.position;
    const BarDefinition module = g_wap_bar = wap_bar_initial();
    ASSERT_EQ(wap_staaf_draw(&d), 0);
    // The module's record is untouched by a caller's drawing.
    EXPECT_EQ(std::memcmp(&g_wap_bar, &module, sizeof module), 0);
    const auto ents = all_entities();
    const Ent* bar = find(ents, L"LWPOLYLINE");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->layer, L"WAP35");
    ASSERT_EQ(bar->vertices.size(), c.bar.size());
    for (size_t i = 0; i < c.bar.size(); ++i) {
      EXPECT_NEAR(bar->vertices[i].x, c.bar[i].x, 1e-6) << i;
      EXPECT_NEAR(bar->vertices[i].y, c.bar[i].y, 1e-6) << i;
    }
    const std::vector<std::pair<int, std::wstring>> xd = {
        {1001, L"QVV"}, {1002, L"{"}, {1000, L"STAAF_WAPENING"}, {1002, L"}"}};
    EXPECT_EQ(bar->xdata, xd);
    const Ent* mark = find(ents, L"INSERT");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->block, L"QVWSTFMK");
    EXPECT_EQ(mark->layer, L"TXT25");
    EXPECT_NEAR(mark->rot, c.alongX ? 0.0 : M_PI / 2, 1e-9);
    const std::vector<std::pair<std::wstring, std::wstring>> atts = {
        {L"AANTAL", L"11"},
        {L"DIAMETER", L"12"},
        {L"LENGTE", std::to_wstring(c.length)},
        {L"MERK", L""},
        {L"VORMCODE", std::wstring(c.shape) + L"#0" + std::to_wstring(c.position) + L"1"},
        {L"AFSTAND", c.coupled ? L"" : std::to_wstring(c.spacing)},
        {L"UITVOER", L"1"},
        {L"TEKST", L""},
        {L"AFROND", L"1"}};
    EXPECT_EQ(mark->atts, atts);
    // Symbols: one, mirrored in Y for position 1, twice for position 2.
    const Ent* s1 = find(ents, L"INSERT", 1);
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(s1->block, L"QVWSTFV1");
    EXPECT_EQ(s1->layer, L"WAP25");
    EXPECT_DOUBLE_EQ(s1->ys, c.position == 1 ? -1.0 : 1.0);
    const Ent* s2 = find(ents, L"INSERT", 2);
    EXPECT_EQ(s2 != nullptr, c.position == 2);
    if (s2) {
      EXPECT_TRUE(s2->xs == -1.0 && s2->ys == -1.0);
    }
    // Distribution line and circle only with a spacing and not coupled.
    const bool line = c.spacing >= 1 && !c.coupled;
    EXPECT_EQ(find(ents, L"LWPOLYLINE", 1) != nullptr, line);
    EXPECT_EQ(find(ents, L"CIRCLE") != nullptr, line);
    // One group of everything, named "QVW" + date.
    const auto [group, count] = first_group();
    EXPECT_EQ(group.rfind(L"QVW", 0), 0u);
    EXPECT_EQ(count, static_cast<int32_t>(ents.size()));
  }
}

}  // namespace

namespace {

// The straight strip's distribution line: arrowheads at both ends, scaled
// with DIMSCALE; a DIMSCALE of 0 counts as 10.
TEST_F(BarTest, DistributionLineAndScale) {
  for (double dimscale : {1.0, 0.0}) {
    SCOPED_TRACE(dimscale);
    arv::host_new_drawing();
    resbuf v{};
    v.restype = RTREAL;
    v.resval.rreal = dimscale;
    acedSetVar(L"DIMSCALE", &v);
    const double s = dimscale < 0.1 ? 10.0 : dimscale;
    BarDefinition d = shape(L"07_Recht");
    ASSERT_EQ(wap_staaf_draw(&d), 0);
    const auto ents = all_entities();
    const Ent* line = find(ents, L"LWPOLYLINE", 1);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->vertices.size(), 4u);
    const XY want[4] = {{1500, 0}, {1500, 2.5 * s}, {1500, 2000 - 2.5 * s}, {1500, 2000}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(line->vertices[i].x, want[i].x, 1e-6) << i;
      EXPECT_NEAR(line->vertices[i].y, want[i].y, 1e-6) << i;
    }
    ASSERT_GE(line->startWidths.size(), 3u);
    EXPECT_NEAR(line->startWidths[0], 0, 1e-9);
    EXPECT_NEAR(line->endWidths[0], 0.8 * s, 1e-9);
    EXPECT_NEAR(line->startWidths[1] + line->endWidths[1], 0, 1e-9);
    EXPECT_NEAR(line->startWidths[2], 0.8 * s, 1e-9);
    EXPECT_NEAR(line->endWidths[2], 0, 1e-9);
    const Ent* circle = find(ents, L"CIRCLE");
    ASSERT_NE(circle, nullptr);
    EXPECT_NEAR(circle->radius, 1.5 * s, 1e-9);
    EXPECT_NEAR(circle->at.x, 1500, 1e-9);
    EXPECT_NEAR(circle->at.y, 1000, 1e-9);
    const Ent* mark = find(ents, L"INSERT");
    ASSERT_NE(mark, nullptr);
    EXPECT_DOUBLE_EQ(mark->xs, s);
    EXPECT_DOUBLE_EQ(mark->ys, s);
  }
}

// A skew strip: the direction from two points when no object lies under
// the first; the bar is shifted by the skew correction and the line runs
// through the zone's centre between the edges along the bars, with a
// 1-unit lead telling the edge's direction. A direction along the bars is
// refused: nothing is drawn.
TEST_F(BarTest, SkewStrip) {
  BarDefinition d = shape(L"07_Recht");
  d.skewStrip = 1;
  arv::input_push_line(L"5000,5000");
  arv::input_push_line(L"6000,6000");
  ASSERT_EQ(wap_staaf_draw(&d), 0);
  auto ents = all_entities();
  const Ent* bar = find(ents, L"LWPOLYLINE");
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->vertices.size(), 3u);
  EXPECT_NEAR(bar->vertices[1].x, 1000, 1e-6);
  EXPECT_NEAR(bar->vertices[2].x, 2000, 1e-6);
  const Ent* line = find(ents, L"LWPOLYLINE", 1);
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->vertices.size(), 5u);
  const double r = 2.5 / std::sqrt(2.0);
  const XY want[5] = {{2501, 2000}, {2500, 2000}, {2500 - r, 2000 - r}, {500 + r, r}, {500, 0}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(line->vertices[i].x, want[i].x, 1e-6) << i;
    EXPECT_NEAR(line->vertices[i].y, want[i].y, 1e-6) << i;
  }

  for (const wchar_t* second : {L"6000,5000", L"4000,5000", L""}) {
    SCOPED_TRACE(second);
    arv::host_new_drawing();
    fresh();
    BarDefinition p = shape(L"07_Recht");
    p.skewStrip = 1;
    arv::input_push_line(L"5000,5000");
    arv::input_push_line(second);
    EXPECT_NE(wap_staaf_draw(&p), 0);
    EXPECT_TRUE(all_entities().empty());
    EXPECT_EQ(has(fresh(), L"evenwijdig aan de staven"), *second != 0);
  }
}

// Placing by the user: the bar set moves across the bars, the mark along
// them; Escape at the distribution line keeps what was placed.
TEST_F(BarTest, PlacingByTheUser) {
  g_wap_bar = shape(L"21_U");
  arv::input_push_line(L"100,500");  // across: only Y counts
  arv::input_push_line(L"");
  arv::input_push_line(L"2000,0");   // mark along: only X counts
  arv::input_push_line(L"");
  arv::input_push_line(L"^C");
  ASSERT_EQ(wap_staaf_draw(nullptr), 0);
  const auto ents = all_entities();
  const Ent* bar = find(ents, L"LWPOLYLINE");
  ASSERT_NE(bar, nullptr);
  EXPECT_NEAR(bar->vertices[2].x, 0, 1e-6);
  EXPECT_NEAR(bar->vertices[2].y, 500, 1e-6);
  const Ent* mark = find(ents, L"INSERT");
  ASSERT_NE(mark, nullptr);
  EXPECT_NEAR(mark->at.x, 2000, 1e-6);
  EXPECT_NEAR(mark->at.y, 500, 1e-6);
  const Ent* circle = find(ents, L"CIRCLE");
  ASSERT_NE(circle, nullptr);
  EXPECT_NEAR(circle->at.x, 1500, 1e-6);
  EXPECT_NEAR(circle->at.y, 500, 1e-6);
  const Ent* line = find(ents, L"LWPOLYLINE", 1);
  ASSERT_NE(line, nullptr);
  EXPECT_NEAR(line->vertices[0].y, 0, 1e-6);
  // The module's record keeps the drawing's changes: angles in radians.
  EXPECT_NEAR(g_wap_bar.Ang_l1.value, 3 * M_PI / 2, 1e-9);
  EXPECT_EQ(g_wap_bar.length, 1600);
}

// Coupled bars: a circle at the mark, a marker line and circle per placed
// bar and a connecting line beyond the outer ones; Escape in the first
// step still asks the bars' places, and everything is grouped.
TEST_F(BarTest, CoupledBarsAndEscape) {
  g_wap_bar = shape(L"07_Recht");
  g_wap_bar.coupled = 1;
  g_wap_bar.count = 3;
  arv::input_push_line(L"^C");
  arv::input_push_line(L"0,1400");
  arv::input_push_line(L"0,600");
  ASSERT_EQ(wap_staaf_draw(nullptr), 0);
  const auto ents = all_entities();
  int circles = 0;
  std::vector<const Ent*> lines;
  for (const Ent& e : ents) {
    circles += e.type == L"CIRCLE";
    if (e.type == L"LINE") lines.push_back(&e);
  }
  EXPECT_EQ(circles, 3);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NEAR(lines[0]->vertices[0].x, 1400, 1e-6);
  EXPECT_NEAR(lines[0]->vertices[1].x, 1600, 1e-6);
  EXPECT_NEAR(lines[0]->vertices[0].y, 1400, 1e-6);
  EXPECT_NEAR(lines[2]->vertices[0].y, 500, 1e-6);
  EXPECT_NEAR(lines[2]->vertices[1].y, 1500, 1e-6);
  EXPECT_EQ(find(ents, L"LWPOLYLINE", 1), nullptr);
  EXPECT_EQ(first_group().second, static_cast<int32_t>(ents.size()));
}

// Bar records on polylines drawn elsewhere: the four items at the end.
TEST_F(BarTest, SetXDataOnAPolyline) {
  run(L"_PLINE\n0,0\n100,0\n100,100\n\n");
  ads_name en;
  ASSERT_EQ(acdbEntLast(en), RTNORM);
  EntityName e;
  zv_ename_from_ads(e, en);
  EXPECT_EQ(wap_staaf_set_xdata(e), 0);
  const Ent got = read_ent(en);
  const std::vector<std::pair<int, std::wstring>> xd = {
      {1001, L"QVV"}, {1002, L"{"}, {1000, L"STAAF_WAPENING"}, {1002, L"}"}};
  EXPECT_EQ(got.xdata, xd);
  EXPECT_EQ(got.vertices.size(), 3u);
}

}  // namespace
