// The small rules of the roll-mat records: the interrupt flags an opening
// takes from its attribute, and the switch to model space every roll-mat
// command starts with.
#include <gtest/gtest.h>

#include "bewex_fixture.h"
#include "raveze/wap_rollmat.h"
#include "zv_values.h"

namespace {

// An opening interrupts a side and kind only when both bits are set.
TEST(OpeningFlags, SideAndKindMustBothBeSet) {
  struct Case {
    int32_t value, topMain, topDistribution, bottomMain, bottomDistribution;
  };
  const Case cases[] = {{0, 0, 0, 0, 0},  {6, 1, 0, 0, 0},  {10, 0, 1, 0, 0}, {5, 0, 0, 1, 0},
                        {9, 0, 0, 0, 1},  {15, 1, 1, 1, 1}, {4, 0, 0, 0, 0},  {3, 0, 0, 0, 0},
                        {14, 1, 1, 0, 0}};
  for (const Case& c : cases) {
    MatOpening o{};
    wap_opening_flags_from_value(&o, c.value);
    EXPECT_EQ(o.interruptTopMain, c.topMain) << c.value;
    EXPECT_EQ(o.interruptTopDistribution, c.topDistribution) << c.value;
    EXPECT_EQ(o.interruptBottomMain, c.bottomMain) << c.value;
    EXPECT_EQ(o.interruptBottomDistribution, c.bottomDistribution) << c.value;
  }
}

class ModelSpace : public bewextest::ModuleSession {};

TEST_F(ModelSpace, ALayoutSwitchesToModelSpace) {
  int32_t v = 0;
  ASSERT_EQ(zv_set_var(L"TILEMODE", ZV_T_SHORT, &v), 0);
  wap_ensure_model_space();
  ASSERT_EQ(zv_get_var(L"TILEMODE", ZV_T_SHORT, &v), 0);
  EXPECT_EQ(v, 1);
  wap_ensure_model_space();
  ASSERT_EQ(zv_get_var(L"TILEMODE", ZV_T_SHORT, &v), 0);
  EXPECT_EQ(v, 1);
}

}  // namespace
