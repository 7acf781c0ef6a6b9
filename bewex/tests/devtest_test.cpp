// The developers' test commands: qvwtest5 explodes empty named groups and
// keeps anonymous and filled ones, qvwtest2 and qvwtest4 change nothing;
// the wildcard match as a table.
#include "bars/wap_devtest.h"
#include "bars_fixture.h"
#include "zv_group.h"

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
