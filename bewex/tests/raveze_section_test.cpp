// The RAVEZE parameters, the section catalogue and the section chooser,
// on a small machine: diameters 8, 10 and 12 at spacings 100 to 200 in
// steps of 25 (15 rows), Eenheid 1. Pairs, tolerance and the spacing grid
// are changed in the settings store per case.
#include <gtest/gtest.h>

#include <cmath>

#include "bewex_fixture.h"
#include "raveze/wap_raveze_params.h"
#include "shell/wap_settings.h"
#include "zv_ini.h"

namespace {

class SectionChooser : public bewextest::ModuleSession {
 protected:
  std::string iniText() override {
    std::string s =
        "[Algemeen]\r\nTaal=0\r\nEenheid=1\r\n"
        "[RAVEZE Parameters]\r\nDiameterRol=8,10,12\r\nDiameterStf=\r\n"
        "Min_hoh=100\r\nMax_hoh=200\r\nRaster_hoh=25\r\nTolerantie=0\r\nDebug=0\r\n";
    for (int i = 1; i <= 10; ++i) s += "Dia_com" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "=0,0\r\n";
    return s;
  }
  void TearDown() override {
    wap_raveze_params_free();
    ModuleSession::TearDown();
  }
  void setPair(int n, double a, double b) {
    wchar_t key[16];
    swprintf(key, 16, L"Dia_com%02d", n);
    double pt[2] = {a, b};
    ASSERT_EQ(zv_set_ini(wap_settings_ini(), L"RAVEZE Parameters", key, ZV_T_POINT2, pt), 0);
  }
  void setShort(const wchar_t* key, int32_t v) {
    ASSERT_EQ(zv_set_ini(wap_settings_ini(), L"RAVEZE Parameters", key, ZV_T_SHORT, &v), 0);
  }
  void setReal(const wchar_t* section, const wchar_t* key, double v) {
    ASSERT_EQ(zv_set_ini(wap_settings_ini(), section, key, ZV_T_REAL, &v), 0);
  }
};

struct Choice {
  const wchar_t* text;
  int optimise;
  double spacingIn, d1In, d2In;  // the caller's preferences
  double spacing, d1, d2, area;  // the choice
};

void expectChoice(const Choice& c) {
  double s = c.spacingIn, d1 = c.d1In, d2 = c.d2In, area = -1;
  EXPECT_EQ(wap_section_choose(c.text, c.optimise, &s, &area, &d1, &d2), 0);
  EXPECT_DOUBLE_EQ(s, c.spacing) << c.text;
  EXPECT_DOUBLE_EQ(d1, c.d1) << c.text;
  EXPECT_DOUBLE_EQ(d2, c.d2) << c.text;
  EXPECT_NEAR(area, c.area, 0.05) << c.text;
}

TEST_F(SectionChooser, CatalogueOfTheSmallMachine) {
  wap_raveze_params_load();
  ASSERT_EQ(g_wap_raveze.catalogueCount, 15);
  const double areas[] = {251.3, 287.2, 335.1, 392.7, 402.1, 448.8, 502.7, 523.6,
                          565.5, 628.3, 646.3, 754.0, 785.4, 904.8, 1131.0};
  for (int i = 0; i < 15; ++i) EXPECT_DOUBLE_EQ(g_wap_raveze.catalogue[i].area, areas[i]) << i;
  EXPECT_DOUBLE_EQ(g_wap_raveze.catalogue[0].spacing, 200);
  EXPECT_DOUBLE_EQ(g_wap_raveze.catalogue[0].diameter1, 8);
  // A second load keeps the block; a free lets the next load read again.
  setShort(L"Tolerantie", 7);
  wap_raveze_params_load();
  EXPECT_EQ(g_wap_raveze.tolerance, 0);
  wap_raveze_params_free();
  wap_raveze_params_load();
  EXPECT_EQ(g_wap_raveze.tolerance, 7);
}

TEST_F(SectionChooser, ChoicesOfSingleDiameters) {
  const Choice cases[] = {
      // The text's own values without optimising.
      {L"10-150", 0, 0, 0, 0, 150, 10, 0, 523.6},
      {L"10-150/12", 0, 0, 0, 0, 150, 10, 12, 638.8},
      // A required area always optimises: the first row of at least 524.0.
      {L"524", 0, 0, 0, 0, 200, 12, 0, 565.5},
      // An area's own spacing and diameter are kept when the catalogue has them.
      {L"10-150", 1, 150, 10, 0, 150, 10, 0, 523.6},
      // Spacing alone: the first row of that spacing at or above the area.
      {L"400", 1, 175, 0, 0, 175, 10, 0, 448.8},
      // Diameter alone.
      {L"400", 1, 0, 8, 0, 125, 8, 0, 402.1},
      // Diameter and spacing: the search goes on past 12 at 200 to 12 at 150.
      {L"400", 1, 150, 12, 0, 150, 12, 0, 754.0},
      // A diameter the machine does not lay: free choice.
      {L"524", 1, 0, 16, 0, 200, 12, 0, 565.5},
      // Nothing reaches the area: zeros.
      {L"2000", 1, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Choice& c : cases) expectChoice(c);
  std::wstring t = fresh();
  EXPECT_TRUE(has(t, L"Sectie 10-150: 523.6 mm2/m gevraagd")) << t;
  EXPECT_TRUE(has(t, L"Gekozen: 565.5 mm2/m, h.o.h. 200, diameter 12/0")) << t;
}

TEST_F(SectionChooser, FreeChoiceTakesTheWidestSpacingWithinTheTolerance) {
  setShort(L"Tolerantie", 20);
  expectChoice({L"400", 1, 0, 0, 0, 175, 10, 0, 448.8});
  setShort(L"Tolerantie", 0);
  expectChoice({L"400", 1, 0, 0, 0, 125, 8, 0, 402.1});
}

// Spacings of the text are drawing units and the area mm2/m x Eenheid^2.
TEST_F(SectionChooser, DrawingUnitsScaleSpacingAndArea) {
  setReal(L"Algemeen", L"Eenheid", 10);
  expectChoice({L"10-1500", 0, 0, 0, 0, 1500, 10, 0, 52359.9});
  expectChoice({L"52400", 1, 0, 0, 0, 2000, 12, 0, 56548.7});
}

TEST_F(SectionChooser, EmptyZeroOrSpacingZeroTextsGiveZeros) {
  for (const wchar_t* text : {L"", L"0", L"abc", L"10-0", L"10-0/12"}) {
    double s = 150, d1 = 10, d2 = 12, area = 77;
    wap_section_choose(text, 1, &s, &area, &d1, &d2);
    EXPECT_EQ(s, 0) << text;
    EXPECT_EQ(d1, 0) << text;
    EXPECT_EQ(d2, 0) << text;
    EXPECT_EQ(area, 77) << text;  // left untouched
  }
}

// A pair is asked smaller diameter first: stored as (10, 12) both
// spellings find it; stored as (12, 10) only the free choice can take it.
TEST_F(SectionChooser, PairsAreFoundInTheOrderStored) {
  setShort(L"Tolerantie", 20);
  setPair(3, 10, 12);
  expectChoice({L"10-175/12", 1, 175, 10, 12, 175, 10, 12, 547.5});
  expectChoice({L"12-175/10", 1, 175, 12, 10, 175, 10, 12, 547.5});
  setPair(3, 12, 10);
  expectChoice({L"10-175/12", 1, 175, 10, 12, 200, 12, 0, 565.5});
}

// Rows of the widest spacing within the tolerance: a pair stored larger
// diameter first, then a single diameter, then a pair stored smaller first.
TEST_F(SectionChooser, TieRulesOfTheFreeChoice) {
  setShort(L"Tolerantie", 20);
  setPair(1, 8, 12);
  expectChoice({L"390", 1, 0, 0, 0, 200, 10, 0, 392.7});
  setPair(2, 12, 8);
  expectChoice({L"390", 1, 0, 0, 0, 200, 12, 8, 408.4});
}

// A spacing grid without a positive step or start builds no rows; the key
// is named and the chooser finds nothing.
struct BadGrid {
  const char* from;
  const char* to;
  const wchar_t* key;
};

class UnusableGrid : public SectionChooser, public ::testing::WithParamInterface<BadGrid> {
 protected:
  std::string iniText() override {
    std::string s = SectionChooser::iniText();
    s.replace(s.find(GetParam().from), std::string(GetParam().from).size(), GetParam().to);
    return s;
  }
};

TEST_P(UnusableGrid, BuildsNoRowsAndNamesTheKey) {
  wap_raveze_params_load();
  EXPECT_EQ(g_wap_raveze.catalogueCount, 0);
  wap_raveze_params_free();
  std::wstring t = fresh();
  EXPECT_TRUE(has(t, std::wstring(L"[RAVEZE Parameters] ") + GetParam().key + L" moet groter dan 0 zijn"))
      << t;
  expectChoice({L"524", 1, 0, 0, 0, 0, 0, 0, 0});
}

INSTANTIATE_TEST_SUITE_P(Grids, UnusableGrid,
                         ::testing::Values(BadGrid{"Raster_hoh=25", "Raster_hoh=0", L"Raster_hoh"},
                                           BadGrid{"Raster_hoh=25", "Raster_hoh=-25", L"Raster_hoh"},
                                           BadGrid{"Min_hoh=100", "Min_hoh=0", L"Min_hoh"}));

}  // namespace
