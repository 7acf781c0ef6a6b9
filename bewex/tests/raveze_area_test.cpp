// The RAVEZE area base and the laying area on small drawings: layer flags,
// the outline question, outline lookups, rewriting and inserting area
// blocks, the project-file defaults and the laying-area dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "raveze_area_fixture.h"
#include "platform/session.h"
#include "raveze/areas/leggebied_dlg.h"
#include "raveze/areas/wap_gebied.h"
#include "raveze/areas/wap_leggebied.h"
#include "raveze/wap_gebied_link.h"
#include "zv_dict.h"
#include "zv_entmake.h"
#include "zv_entrec.h"
#include "zv_values.h"

namespace {

using namespace areatest;
using bewextest::ModuleSession;

// A mat area for the flag rules: the base class with the mat kind.
class MatArea : public CGebied {
 public:
  MatArea() { m_kind = WAP_AREA_MAT; }
  void LoadDefaults() override {}
  int SaveDefaults() override { return 0; }
  int LoadFromBlock(EntityRecord&) override { return 1; }
  int SaveToBlock(EntityRecord&) override { return 1; }
};

// A closed square outline on the layer; its handle.
std::wstring square(const wchar_t* layer, double x0, double y0, double size) {
  Point3 pts[4] = {{x0, y0, 0}, {x0 + size, y0, 0}, {x0 + size, y0 + size, 0}, {x0, y0 + size, 0}};
  EXPECT_EQ(zv_entmake_pline(pts, 4, layer, nullptr, 1, 0), 0);
  return last_handle();
}

// An insert of the (installed) laying-area block with its attributes; its
// handle.
std::wstring block_at(const wchar_t* layer, double x, double y) {
  EntityRecord rec;
  EXPECT_EQ(rec.InsertBlock(L"ZVLEGGEB", Point3{x, y, 0}, 1, 1, 0), 0);
  rec.SetString(8, layer);
  rec.Modify();
  return handle_of(rec);
}

class Areas : public areatest::AreaSession {};

// Flags from layer names: the top suffix anywhere makes top; a mat's layer
// without a direction suffix is a distribution mat.
TEST_F(Areas, FlagsFromLayerNames) {
  struct Case {
    bool mat;
    const wchar_t* layer;
    uint32_t flags;
  } cases[] = {
      {false, L"RAV_LEGGEBIED_ONDER", 1},   {false, L"RAV_LEGGEBIED_BOVEN", 2},
      {false, L"RAV_BOVEN_LEGGEBIED", 2},   {false, L"RAV_LEGGEBIED", 1},
      {false, L"rav_leggebied_boven", 1},   {true, L"RAV_MATGEBIED_BOVEN_HW", 6},
      {true, L"RAV_MATGEBIED_ONDER_HW", 5}, {true, L"RAV_MATGEBIED_BOVEN_VW", 10},
      {true, L"RAV_MATGEBIED_ONDER_VW", 9}, {true, L"RAV_MATGEBIED", 9},
      {true, L"RAV_HW_MATGEBIED_BOVEN", 6},
  };
  for (const Case& c : cases) {
    CLegGebied laying;
    MatArea mat;
    CGebied& area = c.mat ? static_cast<CGebied&>(mat) : laying;
    EXPECT_EQ(wap_gebied_flags_from_layer(&area, c.layer), 1);
    EXPECT_EQ(area.m_flags, c.flags) << c.layer;
  }
  wchar_t layer[ZV_NAME_LEN] = L"RAV_MATGEBIED";
  wap_gebied_layer_for(layer, 6, layer);
  EXPECT_STREQ(layer, L"RAV_MATGEBIED_BOVEN_HW");
  wap_gebied_layer_for(L"RAV_LEGGEBIED", 0, layer);
  EXPECT_STREQ(layer, L"RAV_LEGGEBIED");
  EXPECT_EQ(wap_gebied_layers_ready(WAP_AREA_MAT), 1);
}

// Two corners in any order give the counter-clockwise rectangle from the
// lower left; Enter at the offset keeps it.
TEST_F(Areas, TwoPointsGiveTheRectangle) {
  const wchar_t* orders[] = {L"0,0\n1000,500\n", L"1000,500\n0,0\n", L"0,500\n1000,0\n",
                             L"1000,0\n0,500\n"};
  for (const wchar_t* order : orders) {
    CLegGebied area;
    arv::input_push_text(std::wstring(order) + L"\n\n");
    Point3* pts = nullptr;
    int32_t n = 0;
    ASSERT_EQ(wap_gebied_outline_points(&area, &pts, &n), 0) << order;
    ASSERT_EQ(n, 4);
    const double want[4][2] = {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(pts[i].x, want[i][0], 1e-9);
      EXPECT_NEAR(pts[i].y, want[i][1], 1e-9);
      EXPECT_EQ(pts[i].z, 0.0);
    }
    std::free(pts);
  }
}

// An offset moves the outline inwards whatever its direction; a negative
// offset is refused and asked again; Esc at the offset answers 2.
TEST_F(Areas, OffsetInwardsAndNegativeRefused) {
  const wchar_t* ways[] = {L"0,0\n1000,0\n1000,500\n0,500\n\n", L"0,0\n0,500\n1000,500\n1000,0\n\n"};
  for (const wchar_t* way : ways) {
    CLegGebied area;
    arv::input_push_text(std::wstring(way) + L"-20\n100\n");
    Point3* pts = nullptr;
    int32_t n = 0;
    ASSERT_EQ(wap_gebied_outline_points(&area, &pts, &n), 0);
    ASSERT_EQ(n, 4);
    for (int32_t i = 0; i < n; ++i) {
      EXPECT_TRUE(std::fabs(pts[i].x - 100) < 1e-6 || std::fabs(pts[i].x - 900) < 1e-6) << pts[i].x;
      EXPECT_TRUE(std::fabs(pts[i].y - 100) < 1e-6 || std::fabs(pts[i].y - 400) < 1e-6) << pts[i].y;
    }
    std::free(pts);
  }
  CLegGebied area;
  arv::input_push_text(L"0,0\n10,10\n\n^C\n");
  Point3* pts = nullptr;
  int32_t n = 0;
  EXPECT_EQ(wap_gebied_outline_points(&area, &pts, &n), 2);
  EXPECT_EQ(pts, nullptr);
  arv::input_push_text(L"0,0\n\n");
  EXPECT_EQ(wap_gebied_outline_points(&area, &pts, &n), 1);
  EXPECT_EQ(pts, nullptr);
}

// The keyword picks an existing polyline: a line is refused, then the
// polyline's vertices are taken.
TEST_F(Areas, PickedPolylineIsTheOutline) {
  std::wstring outline = square(L"0", 0, 0, 300);
  double a[3] = {500, 0, 0}, b[3] = {800, 0, 0};
  resbuf* line = acutBuildList(RTDXF0, L"LINE", 10, a, 11, b, 0);
  acdbEntMake(line);
  acutRelRb(line);
  CLegGebied area;
  arv::input_push_text(L"Polylijn\n600,0\n0,150\n\n");
  Point3* pts = nullptr;
  int32_t n = 0;
  ASSERT_EQ(wap_gebied_outline_points(&area, &pts, &n), 0);
  EXPECT_EQ(n, 4);
  EXPECT_NEAR(pts[2].x, 300, 1e-9);
  std::free(pts);
  EXPECT_TRUE(has(fresh(), L"Het gekozen object is geen polylijn."));
}

// Outline lookups: the pair in either order, and by geometry (then stored)
// when no pair is.
TEST_F(Areas, OutlineLookups) {
  const wchar_t* layer = L"RAV_LEGGEBIED_ONDER";
  std::wstring outer = square(layer, 0, 0, 1000);
  std::wstring inner = square(layer, 100, 100, 500);
  std::wstring b1 = block_at(layer, 300, 300);
  std::wstring b2 = block_at(layer, 800, 800);
  std::wstring b3 = block_at(layer, 200, 200);
  wap_gebied_link_store(b1.c_str(), outer.c_str(), WAP_LINK_LAYING);  // block first
  wap_gebied_link_store(inner.c_str(), b2.c_str(), WAP_LINK_LAYING);  // outline first
  CLegGebied area;
  struct Case {
    std::wstring block, outline;
  } cases[] = {{b1, outer}, {b2, inner}, {b3, inner}};
  for (const Case& c : cases) {
    EntityRecord rec;
    ASSERT_EQ(rec.LoadHandle(c.block.c_str()), 0);
    ASSERT_EQ(wap_gebied_select_outline(&area, rec, layer, WAP_LINK_LAYING), 1);
    EXPECT_EQ(handle_of(rec), c.outline);
  }
  // Not found on another layer: the message of the kind.
  EntityRecord rec;
  rec.LoadHandle(b1.c_str());
  fresh();
  EXPECT_EQ(wap_gebied_select_outline(&area, rec, L"RAV_LEGGEBIED_BOVEN", L"RAVEZE_Ander"), 0);
  EXPECT_TRUE(has(fresh(), L"Bij dit leggebied is geen omtrek gevonden."));
}

// A rewrite to top moves each block of another side and its outline;
// blocks already on top stay; a mat selection keeps its layers.
TEST_F(Areas, RewriteMovesOtherSideBlocksAndOutlines) {
  std::wstring o1 = square(L"RAV_LEGGEBIED_ONDER", 0, 0, 1000);
  std::wstring b1 = block_at(L"RAV_LEGGEBIED_ONDER", 500, 500);
  std::wstring o2 = square(L"RAV_LEGGEBIED_BOVEN", 2000, 0, 1000);
  std::wstring b2 = block_at(L"RAV_LEGGEBIED_BOVEN", 2500, 500);
  ads_name ss;
  acedSSAdd(nullptr, nullptr, ss);
  for (const std::wstring& h : {b2, b1}) {
    ads_name e;
    acdbHandEnt(h.c_str(), e);
    acedSSAdd(e, ss, ss);
  }
  EntityName set{};
  set.w[0] = ss[0];
  set.w[1] = ss[1];
  CLegGebied area;
  area.m_flags = WAP_FLAG_TOP;
  area.m_mainLayer = 3;
  area.m_distributionLayer = 4;
  // The first block's former side is top: the other block is judged by its
  // own side all the same.
  EXPECT_EQ(wap_gebied_rewrite_blocks(&area, set, 2, WAP_FLAG_TOP, L"RAV_LEGGEBIED", WAP_LINK_LAYING), 1);
  for (const std::wstring& h : {o1, b1, o2, b2}) EXPECT_EQ(layer_of(h), L"RAV_LEGGEBIED_BOVEN") << h;
  EXPECT_EQ(attribute(b1, L"HOOFDLAAG"), L"3");
  EXPECT_EQ(attribute(b2, L"VERDEELLAAG"), L"4");

  MatArea mat;
  mat.m_flags = 5;
  EXPECT_EQ(wap_gebied_rewrite_blocks(&mat, set, 2, 6, L"RAV_LEGGEBIED", WAP_LINK_LAYING), 1);
  for (const std::wstring& h : {o1, b1}) EXPECT_EQ(layer_of(h), L"RAV_LEGGEBIED_BOVEN");
  acedSSFree(ss);
}

// A new laying area: outline and block on the side's layer, nine
// attributes, the pair stored; the direction is kept in degrees whatever
// AUNITS says, and in the WCS in the attribute.
TEST_F(Areas, NewLayingAreaAndItsDirection) {
  run(L"AUNITS\n3\n");
  CLegGebied area;
  area.m_flags = WAP_FLAG_TOP;
  area.m_mainDirection = 90;
  wap_leggebied_set_concrete_grade(&area, L"C30/37");
  Point3 pts[4] = {{0, 0, 0}, {1000, 0, 0}, {1000, 500, 0}, {0, 500, 0}};
  EntityRecord outline;
  arv::input_push_text(L"500,250\n");
  ASSERT_EQ(wap_leggebied_update_block(&area, outline, pts, 4), 1);
  std::wstring block = last_handle();
  EXPECT_EQ(layer_of(block), L"RAV_LEGGEBIED_BOVEN");
  EXPECT_EQ(layer_of(handle_of(outline)), L"RAV_LEGGEBIED_BOVEN");
  EXPECT_EQ(attribute(block, L"HOOFDWAPRICHTING"), L"90");
  EXPECT_EQ(attribute(block, L"BETONKWALITEIT"), L"C30/37");
  EXPECT_EQ(attribute(block, L"HOOFDLAAG"), L"1");
  resbuf* chain = nullptr;
  ASSERT_EQ(CZvDrawingData::ReadChain(WAP_LINK_LAYING, &chain), 0);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(std::wstring(chain->resval.rstring), block);
  acutRelRb(chain);

  // Read back under degrees and a UCS turned by 90 degrees: 0 relative to
  // it.
  run(L"AUNITS\n0\nUCS\nZ\n90\n");
  CLegGebied back;
  EntityRecord rec;
  ASSERT_EQ(rec.LoadHandle(block.c_str()), 0);
  EXPECT_EQ(back.LoadFromBlock(rec), 1);
  EXPECT_NEAR(back.m_mainDirection, 0, 1e-9);
  EXPECT_EQ(back.m_flags, WAP_FLAG_TOP);
  EXPECT_STREQ(back.m_concreteGrade, L"C30/37");
  // Cancelling the insertion point erases the new outline again.
  arv::input_push_text(L"^C\n");
  EntityRecord second;
  EXPECT_EQ(wap_leggebied_update_block(&area, second, pts, 4), 0);
  EXPECT_EQ(last_handle(), block);
}

// Long attribute and project-file texts are cut to their fields.
TEST_F(Areas, LongTextsAreCut) {
  std::wstring o = square(L"RAV_LEGGEBIED_ONDER", 0, 0, 1000);
  std::wstring b = block_at(L"RAV_LEGGEBIED_ONDER", 500, 500);
  const std::wstring longText(150, L'x');
  {
    EntityRecord rec;
    rec.LoadHandle(b.c_str());
    rec.SetAttribute(L"VERDIEPING", longText.c_str());
    CLegGebied area;
    rec.LoadHandle(b.c_str());
    area.LoadFromBlock(rec);
    EXPECT_EQ(std::wstring(area.m_storey), std::wstring(80, L'x'));
  }
  install_.write("project/PROJDATA.INI",
                 "[RavEze Settings]\r\nStdVloerNivo=" + std::string(200, 'y') + "\r\n");
  CLegGebied loaded;
  loaded.LoadDefaults();
  EXPECT_EQ(std::wstring(loaded.m_floorLevel), std::wstring(80, L'y'));
}

// SaveDefaults after LoadDefaults released the owned file opens it again:
// the ten items reach the disk.
TEST_F(Areas, DefaultsSavedAfterLoad) {
  install_.write("project/PROJDATA.INI", "[RAVEZE Settings]\r\nStdLaagHoofdwap=3\r\n");
  {
    CLegGebied area;
    area.LoadDefaults();
    EXPECT_EQ(area.m_mainLayer, 3);
    EXPECT_EQ(area.m_distributionLayer, 2);
    area.m_distributionLayer = 4;
    area.m_mainDirection = 45;
    area.m_flags = WAP_FLAG_TOP;
    wap_leggebied_set_storey(&area, L"1e verdieping");
    EXPECT_EQ(area.SaveDefaults(), 0);
  }
  std::string ini = projdata();
  for (const char* item :
       {"StdLaagHoofdwap=3", "StdLaagVerdeelwap=4", "StdHoofdwapRichting=45", "StdBetonKwaliteit=",
        "StdStaalKwaliteit=", "StdMilieuKlasse=", "StdVerdieping=1e verdieping", "StdVloerDikte=",
        "StdVloerNivo=", "StdTypeWapening=2"})
    EXPECT_NE(ini.find(item), std::string::npos) << item;
  // A second object while the first holds the file does not own it.
  CLegGebied first;
  CLegGebied second;
  EXPECT_EQ(first.m_ownsProject, 1);
  EXPECT_EQ(second.m_ownsProject, 0);
  EXPECT_STREQ(first.m_projHandle, second.m_projHandle);
}

// The dialog refuses layers that are not adjacent and keeps the lists
// apart; the direction is shown and read in degrees.
TEST_F(Areas, DialogLayersAndDirection) {
  CAcModuleResourceOverride resources;
  CLegGebiedDlg dlg;
  dlg.m_area.m_mainLayer = 2;
  dlg.m_area.m_distributionLayer = 3;
  dlg.m_area.m_mainDirection = 90;
  wap_leggebied_set_steel_grade(&dlg.m_area, L"b500b");
  // Main list: 1, 2, 4. Choosing 1 leaves 3 selected in 2, 3, 4; then 1
  // and 3 are refused; distribution 2 passes.
  arv::input_push_text(
      L"@show\n@pick 1227 0\n@ok\n@ok\n@pick 1228 0\n@set 1229 367\n@check 1226\n@ok\n");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  std::wstring t = fresh();
  EXPECT_TRUE(has(t, L"RAVEZE Leggebied (AutoCAD")) << t;
  EXPECT_TRUE(has(t, L"Hoofd- en verdeelwapening moeten in aangrenzende lagen liggen.")) << t;
  EXPECT_EQ(dlg.m_area.m_mainLayer, 1);
  EXPECT_EQ(dlg.m_area.m_distributionLayer, 2);
  EXPECT_EQ(dlg.m_area.m_mainDirection, 367);
  EXPECT_EQ(dlg.m_area.m_flags, WAP_FLAG_TOP);
  EXPECT_STREQ(dlg.m_area.m_steelGrade, L"B500B");
  EXPECT_STREQ(dlg.m_area.m_concreteGrade, L"C20/25");
}

// An empty suffix in the settings refuses work on areas, naming the item,
// and is contained in no layer name.
class AreasBadLayers : public ModuleSession {
 protected:
  std::string iniText() override {
    return "[RAVEZE Lagen]\r\nLeggebied=RAV_LEGGEBIED\r\nLaagOnderSuffix=_ONDER\r\n"
           "LaagBovenSuffix=\r\n";
  }
};

TEST_F(AreasBadLayers, EmptySuffixIsRefused) {
  EXPECT_EQ(wap_gebied_layers_ready(WAP_AREA_LAYING), 0);
  EXPECT_TRUE(has(fresh(), L"[RAVEZE Lagen] LaagBovenSuffix ontbreekt"));
  CLegGebied area;
  wap_gebied_flags_from_layer(&area, L"RAV_LEGGEBIED_ONDER");
  EXPECT_EQ(area.m_flags, WAP_FLAG_BOTTOM);
  // A missing item takes the schema's default.
  EXPECT_EQ(wap_gebied_layers_ready(WAP_AREA_OPENING), 1);
}

}  // namespace
