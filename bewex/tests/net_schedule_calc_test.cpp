// Rounding piece sizes to fractions of the library net and writing ratios
// as fractions, with the rounding items that give no step.
#include "meshes/net_schedule_calc.h"

#include <gtest/gtest.h>

namespace {

TEST(NetScheduleCalc, RoundSize) {
  const struct { const wchar_t* list; double size, lib, want; } cases[] = {
      {L"0.4", 3000, 6000, 4800},      // 2400 is short, 4800 covers it
      {L"4", 2600, 5000, 3750},        // quarters
      {L"4,0.5", 2600, 5000, 3750},    // quarters 3750, halves 5000: the smaller
      {L"2", 2400, 5000, 2500},
      {L"3.0", 1000, 6000, 2000},      // 3.0 is above 1: a third
      {L"4", 5000, 5000, 5000},        // the whole net stays
      {L"4", 1250, 5000, 1250},        // exactly one step
      {L"", 2600, 5000, 2600},         // no item
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(wap_schedule_round_size(c.list, c.size, c.lib), c.want) << c.list;
}

// Items that give no positive fraction would step by 0 (never ending) or
// backwards: they are skipped, and a list of nothing else leaves the size.
TEST(NetScheduleCalc, RoundingItemsWithoutAStepAreSkipped) {
  EXPECT_DOUBLE_EQ(wap_schedule_round_size(L"0", 2600, 5000), 2600);
  EXPECT_DOUBLE_EQ(wap_schedule_round_size(L"-4,abc,0.0", 2600, 5000), 2600);
  EXPECT_DOUBLE_EQ(wap_schedule_round_size(L"0,4", 2600, 5000), 3750);
  EXPECT_DOUBLE_EQ(wap_schedule_round_size(L"4", 2600, 0), 2600);  // no library size
}

TEST(NetScheduleCalc, Fractions) {
  int32_t w = -1, k = -1, d = -1;
  ASSERT_EQ(wap_schedule_fraction(0.8, L"2,5", &w, &k, &d), 1);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(k, 4);
  EXPECT_EQ(d, 5);
  ASSERT_EQ(wap_schedule_fraction(2.5, L"2", &w, &k, &d), 1);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(k, 1);
  EXPECT_EQ(d, 2);
  ASSERT_EQ(wap_schedule_fraction(3.0, L"4", &w, &k, &d), 1);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(k, 1);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(wap_schedule_fraction(0.7, L"2,4", &w, &k, &d), 0);  // nearest 3/4
  EXPECT_EQ(k, 3);
  EXPECT_EQ(d, 4);
  w = k = d = -1;
  EXPECT_EQ(wap_schedule_fraction(0.5, L"2 en 4", &w, &k, &d), 0);  // not a list
  EXPECT_EQ(k, -1);
}

}  // namespace
