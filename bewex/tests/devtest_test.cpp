// The developers' test commands: qvwtest5 explodes empty named groups and
// keeps anonymous and filled ones, qvwtest2 and qvwtest4 change nothing;
// the wildcard match as a table.
#include "bars/wap_devtest.h"
#include "bars_fixture.h"
#include <algorithm>
#include <cmath>

#include "zv_block.h"
#include "zv_group.h"
#include "zv_polygon.h"

namespace {

using namespace barstest;

class DevTest : public BarTest {};

TEST_F(DevTest, EmptyNamedGroupsAreExploded) {
  const EntityName a = make_pline({{0, 0}, {10, 0}}, false);
  const EntityName b = make_pline({{0, 10}, {10, 10}}, false);
  const EntityName c = make_pline({{0, 20}, {10, 20}}, false);
  const std::wstring emptied = group_of({a});
  const std::wstring filled = group_of({c});
  ASSERT_EQ(acedCommandS(RTSTR, L"_.-GROUP", RTSTR, L"_C", RTSTR, L"*", RTSTR, L"", RTENAME, b.w,
                         RTSTR, L"", 0), RTNORM);
  ASSERT_EQ(zv_group_edit(emptied.c_str(), &a, 0), 0);
  ASSERT_EQ(zv_group_edit(L"*A1", &b, 0), 0);
  const size_t n = all_entities().size();
  std::wstring t = run(L"qvwtest2\nqvwtest4\n");
  EXPECT_TRUE(zv_group_exists(emptied.c_str())) << t;
  t = run(L"qvwtest5\n");
  EXPECT_FALSE(zv_group_exists(emptied.c_str())) << t;
  EXPECT_TRUE(zv_group_exists(filled.c_str()));
  EXPECT_TRUE(zv_group_exists(L"*A1"));
  EXPECT_EQ(all_entities().size(), n);
  int32_t echo = -1;
  zv_get_var(L"CMDECHO", ZV_T_SHORT, &echo);
  EXPECT_EQ(echo, 1);
}

// qvwtest3 between two bars 500 apart: a spacing of 0 is refused, Enter
// keeps 300 and diameter 6; the two sides, the line, its ticks and the two
// texts form one "BGL" group; too narrow a width stops the command.
TEST_F(DevTest, StirrupPairBetweenTwoBars) {
  make_pline({{0, 0}, {2000, 0}}, true);
  make_pline({{0, 500}, {2000, 500}}, true);
  std::wstring t = run(L"qvwtest3\n100,250\n1100,250\n0\n\n\n");
  EXPECT_TRUE(has(t, L"Geef de hoh-afstand <300>")) << t;
  EXPECT_EQ(count(t, L"Geef de hoh-afstand"), 2) << t;
  const auto ents = all_entities();
  ASSERT_EQ(ents.size(), 9u) << t;
  const Ent& left = ents[2];
  const Ent& right = ents[3];
  EXPECT_EQ(left.layer, L"WAP25");
  ASSERT_EQ(left.vertices.size(), 2u);
  EXPECT_NEAR(left.vertices[0].x, 150, 1e-9);
  EXPECT_NEAR(left.vertices[0].y, 506, 1e-9);
  EXPECT_NEAR(left.vertices[1].y, -6, 1e-9);
  EXPECT_NEAR(right.vertices[0].x, 1050, 1e-9);
  EXPECT_EQ(ents[4].layer, L"WAPTXT");
  EXPECT_NEAR(ents[4].vertices[0].x, 125, 1e-9);
  EXPECT_NEAR(ents[4].vertices[0].y, 531, 1e-9);
  EXPECT_NEAR(ents[4].vertices[1].x, 1051, 1e-9);
  int texts = 0;
  for (const Ent& e : ents) texts += e.type == L"TEXT";
  EXPECT_EQ(texts, 2);
  ads_name en;
  acdbEntLast(en);
  EXPECT_EQ(text_of(en), L"3x300");
  EntityName last;
  zv_ename_from_ads(last, en);
  int32_t n = 0;
  wchar_t name[ZV_NAME_LEN] = L"";
  ASSERT_EQ(zv_group_find(&last, &n, ZV_GROUP_MEMBERS, name, nullptr), 0);
  EXPECT_EQ(std::wstring(name).rfind(L"BGL", 0), 0u) << name;
  EXPECT_EQ(n, 7);
  ads_name set;
  zv_ename_to_ads(last, set);
  acedSSFree(set);
  t = run(L"qvwtest3\n100,250\n180,250\n");
  EXPECT_TRUE(has(t, L"Afstand te klein, commando wordt afgebroken")) << t;
  EXPECT_EQ(all_entities().size(), 9u);
}

// The polygon subtraction: a square minus a square over its corner, minus
// one across it, minus one inside it (no hole: the piece stays), minus one
// around it (nothing left); then the drawing test on layers ALG1, ALG2.
TEST(PolygonCut, Table) {
  auto square = [](double x0, double y0, double x1, double y1) {
    return WapPolygon{{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, {x0, y0, 0}};
  };
  struct Case {
    const char* name;
    WapPolygon b;
    std::vector<double> areas;
  } cases[] = {
      {"corner", square(5, -5, 15, 5), {75}},
      {"across", square(4, -5, 6, 15), {40, 40}},
      {"inside", square(4, 4, 6, 6), {100}},
      {"around", square(-1, -1, 11, 11), {}},
      {"apart", square(20, 20, 30, 30), {100}},
  };
  for (const Case& c : cases) {
    std::vector<WapPolygon> pieces{square(0, 0, 10, 10)};
    wap_test_subtract_polygons(pieces, c.b);
    std::vector<double> areas;
    for (const WapPolygon& p : pieces) areas.push_back(std::fabs(zv_polygon_area(p.data(), int32_t(p.size()), 2, 0.0)));
    std::sort(areas.begin(), areas.end());
    ASSERT_EQ(areas.size(), c.areas.size()) << c.name;
    for (size_t i = 0; i < areas.size(); ++i) EXPECT_NEAR(areas[i], c.areas[i], 1e-6) << c.name;
  }
}

// An open piece gives a chain that nothing continues: it is dropped and
// the subtraction ends.
TEST(PolygonCut, OpenChainIsDropped) {
  std::vector<WapPolygon> pieces{{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}};
  wap_test_subtract_polygons(pieces, {{20, 20, 0}, {30, 20, 0}, {30, 30, 0}, {20, 20, 0}});
  EXPECT_TRUE(pieces.empty());
}

TEST_F(DevTest, PolygonCutDrawsThePieces) {
  run(L"_PLINE\n0,0\n10,0\n10,10\n0,10\n_C\n");
  run(L"_CHPROP\n_L\n\n_LA\nALG1\n\n");
  run(L"_PLINE\n4,-5\n6,-5\n6,15\n4,15\n_C\n");
  run(L"_CHPROP\n_L\n\n_LA\nALG2\n\n");
  EXPECT_EQ(wap_test_polygon_cut(), 2);
  int onAlg4 = 0;
  for (const Ent& e : all_entities()) onAlg4 += e.layer == L"ALG4";
  EXPECT_EQ(onAlg4, 2);
}

// qvwtest draws its four lines and four rotated dimensions, whose texts
// show the measurement after "s=".
TEST_F(DevTest, LinesAndRotatedDimensions) {
  const std::wstring t = run(L"qvwtest\n");
  int lines = 0, dims = 0;
  for (const Ent& e : all_entities()) {
    lines += e.type == L"LINE";
    dims += e.type == L"DIMENSION";
  }
  EXPECT_EQ(lines, 4) << t;
  EXPECT_EQ(dims, 4) << t;
  EXPECT_FALSE(has(t, L"Unknown dimensioning command")) << t;
}

// qvwtest1 defines the test block from the installed drawing.
TEST_F(DevTest, TestBlockIsDefined) {
  ASSERT_TRUE(fs::exists(bewextest::appdir() / "QVWTEST1.dxf"));
  fs::copy_file(bewextest::appdir() / "QVWTEST1.dxf", install_.dir() / "QVWTEST1.dxf");
  auto defined = [] {
    resbuf* r = acdbTblSearch(L"BLOCK", L"QVWTEST1", 0);
    const bool found = r != nullptr;
    acutRelRb(r);
    return found;
  };
  EXPECT_FALSE(defined());
  const std::wstring t = run(L"qvwtest1\n");
  EXPECT_TRUE(defined()) << t;
}

TEST(Wildcard, Table) {
  struct Case {
    const wchar_t* pattern;
    const wchar_t* text;
    int want;
  } cases[] = {
      {L"QVW*", L"QVW20261214", 1}, {L"QVW*", L"qvw1", 0},   {L"*", L"", 1},
      {L"", L"", 1},                {L"", L"a", 0},          {L"a?c", L"abc", 1},
      {L"a?c", L"ac", 0},           {L"*c", L"abcbc", 1},    {L"a*b*c", L"aXbYbZc", 1},
      {L"a*b*c", L"aXbYbZ", 0},     {L"**", L"x", 1},        {L"a*", L"a", 1},
      {L"*?", L"", 0},              {L"*ab", L"aab", 1},     {L"?", L"", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wap_wildcard_match(c.pattern, c.text), c.want)
        << std::wstring(c.pattern).size() << " " << c.text;
  EXPECT_EQ(wap_wildcard_match(nullptr, L"a"), 0);
  EXPECT_EQ(wap_wildcard_match(L"a", nullptr), 0);
}

}  // namespace
