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
