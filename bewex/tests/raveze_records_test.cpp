// The small rules of the roll-mat records: the interrupt flags an opening
// takes from its attribute, and the switch to model space every roll-mat
// command starts with.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "bewex_fixture.h"
#include "raveze/areas/wap_leggebied.h"
#include "raveze/areas/wap_matgebied.h"
#include "raveze/areas/wap_spargebied.h"
#include "raveze/areas/wap_wapgebied.h"
#include "raveze/wap_rollmat.h"
#include "raveze_area_fixture.h"
#include "zv_block.h"
#include "zv_entrec.h"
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

// Area blocks whose numbers another program or a hand edit left unusable
// (NaN, infinities, negative sizes, counts of 10^9) keep the area's own
// values for those fields, and the block is named by its handle.
class AreaBlocks : public areatest::AreaSession {};

TEST_F(AreaBlocks, UnusableNumbersKeepTheDefaultsAndNameTheBlock) {
  struct Case {
    const wchar_t* block;
    const wchar_t* tag;
    const wchar_t* value;
    std::function<std::shared_ptr<CGebied>()> make;  // (the area class has no virtual destructor)
    std::function<double(CGebied*)> field;  // the field the tag fills
  } cases[] = {
      {L"ZVLEGGEB", L"HOOFDWAPRICHTING", L"nan", [] { return std::shared_ptr<CGebied>(std::make_shared<CLegGebied>()); },
       [](CGebied* a) { return static_cast<CLegGebied*>(a)->m_mainDirection; }},
      {L"ZVMATGEB", L"OFFSET", L"inf", [] { return std::shared_ptr<CGebied>(std::make_shared<CMatGebied>()); },
       [](CGebied* a) { return static_cast<CMatGebied*>(a)->m_offset; }},
      {L"ZVMATGEB", L"VOLGNR", L"2147483647", [] { return std::shared_ptr<CGebied>(std::make_shared<CMatGebied>()); },
       [](CGebied* a) { return double(static_cast<CMatGebied*>(a)->m_number); }},
      {L"ZVSPARGEB", L"DIAMHWB", L"-12", [] { return std::shared_ptr<CGebied>(std::make_shared<CSparGebied>()); },
       [](CGebied* a) { return static_cast<CSparGebied*>(a)->m_diameter[0]; }},
      {L"ZVSPARGEB", L"AANTHWB", L"1000000000", [] { return std::shared_ptr<CGebied>(std::make_shared<CSparGebied>()); },
       [](CGebied* a) { return double(static_cast<CSparGebied*>(a)->m_count[0]); }},
      {L"ZVWAPGEB", L"H_HOH", L"1e308", [] { return std::shared_ptr<CGebied>(std::make_shared<CWapGebied>()); },
       [](CGebied* a) { return static_cast<CWapGebied*>(a)->m_mainSpacing; }},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(zv_block_insert(c.block, Point3{0, 0, 0}, 1, 1, 0), 0) << c.block;
    EntityRecord rec;
    ASSERT_EQ(rec.LoadLast(), 0);
    ASSERT_GT(rec.LoadAttributes(), 0) << c.block;
    ASSERT_EQ(rec.SetAttribute(c.tag, c.value), 0) << c.tag;
    rec.WriteAttributes();
    rec.FreeAttributes();
    const std::shared_ptr<CGebied> plain = c.make(), area = c.make();
    this->fresh();
    area->LoadFromBlock(rec);
    const std::wstring out = this->fresh();
    EXPECT_TRUE(has(out, L"Gebied " + areatest::handle_of(rec) + L" heeft onbruikbare getallen"))
        << c.tag << L"=" << c.value << L"\n" << out;
    EXPECT_EQ(c.field(area.get()), c.field(plain.get())) << c.tag;
  }
}

}  // namespace
