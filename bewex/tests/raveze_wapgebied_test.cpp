// Reinforcement areas: the attributes and defaults of CWapGebied, the
// dialog's live bar label and enabling rule, and qvwwapgebied drawing a new
// area and editing areas of both sides together.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "arx/dbads.h"
#include "raveze_area_fixture.h"
#include "platform/hostapi.h"
#include "platform/session.h"
#include "raveze/areas/wap_wapgebied.h"
#include "raveze/areas/wapgebied_dlg.h"
#include "raveze/wap_gebied_link.h"
#include "zv_dict.h"
#include "zv_entrec.h"

namespace {

using namespace areatest;

// The installed settings with the small machine of the chooser's tests:
// diameters 8, 10, 12 at 100 to 200 in steps of 25, Tolerantie 20.
class ReinforcementAreas : public AreaSession {
 protected:
  virtual std::string unit() { return "1.0"; }
  std::string settings(std::string ini) override {
    const std::pair<const char*, std::string> edits[] = {
        {"DiameterRol=[^\r]*", "DiameterRol=8,10,12"}, {"DiameterStf=[^\r]*", "DiameterStf="},
        {"Min_hoh=[^\r]*", "Min_hoh=100"},            {"Max_hoh=[^\r]*", "Max_hoh=200"},
        {"Raster_hoh=[^\r]*", "Raster_hoh=25"},        {"Tolerantie=[^\r]*", "Tolerantie=20"},
        {"(Dia_com0[1-3])=[^\r]*", "$1=0,0"},     {"Eenheid=[^\r]*", "Eenheid=" + unit()}};
    for (const auto& [from, to] : edits) ini = std::regex_replace(ini, std::regex(from), to);
    return ini;
  }
  // A new area through the command: outline (0,0)-(w,h) shifted by x,
  // section text, side radio, insertion point in the middle.
  std::wstring draw(double x, const wchar_t* section, int radio) {
    std::wstring s = L"qvwwapgebied\n\n" + std::to_wstring(x) + L",0\n" + std::to_wstring(x + 1000) +
                     L",500\n\n\n@set 1247 " + section + L"\n@check " + std::to_wstring(radio) +
                     L"\n@ok\n" + std::to_wstring(x + 500) + L",250\n";
    return run(s);
  }
};

// A new area "400" (optimisation on): the label and the command line show
// 10 mm at 175 (448.8 mm2/m); block and outline on the bottom layer with
// the ten attributes and the pair; the values become the defaults.
TEST_F(ReinforcementAreas, NewAreaShowsTheChosenBarsAndKeepsDefaults) {
  std::wstring t = run(
      L"qvwwapgebied\n\n0,0\n1000,500\n\n\n@set 1247 400\n@set 1248 10-150/12\n@show\n"
      L"@set 1249 130\n@ok\n500,250\n");
  EXPECT_TRUE(has(t, L"10 mm h.o.h. 175 mm (448.8 mm2/m)")) << t;
  EXPECT_TRUE(has(t, L"Gekozen: 448.8 mm2/m, h.o.h. 175")) << t;
  std::wstring block = last_handle();
  EXPECT_EQ(layer_of(block), L"RAV_WAPGEBIED_ONDER");
  EXPECT_EQ(attribute(block, L"H_SECTIE"), L"400");
  EXPECT_EQ(attribute(block, L"H_OPTIMAAL"), L"1");
  EXPECT_EQ(attribute(block, L"H_HOH"), L"130");
  EXPECT_EQ(attribute(block, L"V_SECTIE"), L"10-150/12");
  EXPECT_EQ(attribute(block, L"V_DIAM2"), L"0");
  resbuf* chain = nullptr;
  ASSERT_EQ(CZvDrawingData::ReadChain(WAP_LINK_REINFORCEMENT, &chain), 0);
  ASSERT_TRUE(chain && chain->rbnext);
  EXPECT_EQ(std::wstring(chain->resval.rstring), block);
  EXPECT_EQ(layer_of(chain->rbnext->resval.rstring), L"RAV_WAPGEBIED_ONDER");
  acutRelRb(chain);
  std::string ini = projdata();
  for (const char* item : {"SectieHoofdwap=400", "SectieVerdeelwap=10-150/12", "HOptimalisatie=1",
                           "HohHoofdwap=130", "WapTypeWapening=1", "VerdeelwapDiam2=0"})
    EXPECT_NE(ini.find(item), std::string::npos) << item << "\n" << ini;
  // The next new area opens with them.
  t = run(L"qvwwapgebied\n\n0,0\n10,10\n\n\n@show\n@cancel\n");
  EXPECT_TRUE(has(t, L"10 mm h.o.h. 175 mm (448.8 mm2/m)")) << t;
}

// Two areas of different sides edited together to the top side: both
// blocks and both outlines end on the top layer.
TEST_F(ReinforcementAreas, AreasOfBothSidesEditedToTop) {
  draw(0, L"300", 1226);
  std::wstring top = last_handle();
  draw(2000, L"500", 1225);
  std::wstring bottom = last_handle();
  ASSERT_EQ(layer_of(bottom), L"RAV_WAPGEBIED_ONDER");
  // The top block first: the bottom one is judged by its own side.
  std::wstring t = run(L"qvwwapgebied\n#" + top + L"\n#" + bottom + L"\n\n@check 1226\n@ok\n");
  for (const std::wstring& h : {top, bottom}) {
    EXPECT_EQ(layer_of(h), L"RAV_WAPGEBIED_BOVEN");
    wchar_t mate[WAP_HANDLE_LEN];
    wcsncpy(mate, h.c_str(), WAP_HANDLE_LEN);
    ASSERT_EQ(wap_gebied_outline_lookup(mate, WAP_LINK_REINFORCEMENT, WAP_LINK_BLOCK_TO_OUTLINE,
                                        nullptr, nullptr), 0);
    EXPECT_EQ(layer_of(mate), L"RAV_WAPGEBIED_BOVEN");
  }
  EXPECT_EQ(attribute(bottom, L"H_SECTIE"), L"300");
  EXPECT_FALSE(has(t, L"geen omtrek")) << t;
}

// The enabling rule, the section edits' limit and a section too long from
// a block.
TEST_F(ReinforcementAreas, DialogEnablingAndLongSections) {
  CAcModuleResourceOverride resources;
  CWapGebiedDlg dlg;
  dlg.m_area.m_mainOptimise = 0;
  dlg.m_area.m_mainSpacing = 150;
  arv::input_push_text(L"@show\n@check 1237\n@show\n@set 1248 " + std::wstring(100, L'7') +
                       L"\n@check 1238 0\n@show\n@ok\n");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  std::wstring t = fresh();
  // Greyed while off, values kept: three disabled edits at first, none
  // after the click, three again after the other box is cleared.
  size_t first = t.find(L"[state of");
  size_t second = t.find(L"[state of", first + 1);
  size_t third = t.find(L"[state of", second + 1);
  ASSERT_NE(third, std::wstring::npos) << t;
  EXPECT_EQ(count(t.substr(first, second - first), L"(disabled)"), 3);
  EXPECT_EQ(count(t.substr(second, third - second), L"(disabled)"), 0);
  EXPECT_EQ(count(t.substr(third), L"(disabled)"), 3);
  EXPECT_TRUE(has(t.substr(first, second - first), L"1249 edit \"150\" (disabled)")) << t;
  EXPECT_EQ(dlg.m_area.m_mainSpacing, 150);
  EXPECT_EQ(dlg.m_area.m_mainOptimise, 1);
  EXPECT_EQ(dlg.m_area.m_distributionOptimise, 0);
  EXPECT_EQ(std::wstring(dlg.m_area.m_distributionSection), std::wstring(80, L'7'));
  EXPECT_TRUE(has(t, L"takes at most 80 characters")) << t;
}

// H_HOH and V_HOH keep one decimal in other drawing units.
class ReinforcementAreasInCm : public ReinforcementAreas {
 protected:
  std::string unit() override { return "0.1"; }
};

TEST_F(ReinforcementAreasInCm, SpacingWithOneDecimal) {
  draw(0, L"10-150", 1225);
  std::wstring block = last_handle();
  CWapGebied area;
  EntityRecord rec;
  ASSERT_EQ(rec.LoadHandle(block.c_str()), 0);
  area.m_mainSpacing = 150;
  EXPECT_EQ(area.SaveToBlock(rec), 1);
  EXPECT_EQ(attribute(block, L"H_HOH"), L"150.0");
  EXPECT_EQ(area.LoadFromBlock(rec), 1);
  EXPECT_EQ(area.m_flags, WAP_FLAG_BOTTOM);
}

}  // namespace
