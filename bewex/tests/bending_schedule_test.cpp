// The bending schedule and the bar export on bar sets made directly (bar
// polyline, QVWSTFMK mark, named group): sheets that break after the row
// limit or a new diameter, totals in one unit on every sheet, the running
// mass, the closing list, segment attributes, missing blocks, the shape
// drawing, and the export file.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "bars/wap_check.h"
#include "bars_fixture.h"
#include "meshes/bending_schedule.h"
#include "meshes/schedule_export.h"
#include "zv_block.h"
#include "zv_select.h"

namespace {

using namespace barstest;

class BendingSchedule : public BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    for (auto& f : fs::directory_iterator(bewextest::appdir())) {
      const std::string n = f.path().filename().string();
      if (n.rfind("QVWBUIG", 0) == 0 || n.find(".XTR") != std::string::npos) fs::copy_file(f.path(), install_.dir() / n);
    }
    zv_block_define_empty(L"QVWNETDEF", nullptr);
    const double one = 1.0;
    zv_set_var(L"DIMSCALE", ZV_T_REAL, &one);
  }
  // A bar set at height y: an L bar of 300 and 1000 (or the points given),
  // its mark with the attributes, both in one group.
  void bar(double y, const wchar_t* merk, const wchar_t* dia, const wchar_t* aantal = L"2",
           std::vector<XY> pts = {}, const wchar_t* vorm = L"11_Haaks#001") {
    if (pts.empty()) pts = {{0, 300}, {0, 0}, {1000, 0}};
    for (XY& p : pts) p.y += y;
    std::vector<EntityName> m{make_pline(pts, true)};
    EXPECT_EQ(zv_block_insert(L"QVWSTFMK", Point3{0, y, 0}, 1, 1, 0), 0);
    EntityName e;
    zv_entlast(&e);
    EntityRecord r(e, nullptr);
    r.LoadAttributes();
    r.SetAttribute(L"MERK", merk);
    r.SetAttribute(L"DIAMETER", dia);
    r.SetAttribute(L"VORMCODE", vorm);
    r.SetAttribute(L"AANTAL", aantal);
    r.SetAttribute(L"UITVOER", L"1");
    r.SetAttribute(L"AFSTAND", L"");
    r.WriteAttributes();
    m.push_back(e);
    group_of(m);
  }
  OutputDefinition definition(const std::string& items) {
    install_.write("PROEF.XTR", "[Uitvoer]\r\n" + items);
    OutputDefinition def;
    const std::wstring path = (install_.dir() / "PROEF.XTR").wstring();
    EXPECT_EQ(wap_output_definition_read(path.c_str(), &def), 0);
    return def;
  }
  static std::string sheets(const std::string& extra) {
    return "VerzamelstaatType=STAVEN\r\nBuigstaatBlok=QVWBUIGBLAD\r\nRegelBlok=QVWBUIGREGEL\r\n"
           "TotPerDiamBlok=QVWBUIGDIAM\r\nTotalenBlok=QVWBUIGTOTAAL\r\n" + extra;
  }
  static std::string list(const std::string& extra) {
    return "VerzamelstaatType=STAVEN\r\nBuigstaatBlok=QVWBUIGBLAD\r\nRegelBlok=QVWBUIGREGEL\r\n"
           "TotPerDiamHeader=QVWBUIGLIJSTKOP\r\n" + extra;
  }
  int32_t draw(const OutputDefinition& def, Point3 at = {0, 0, 0}) {
    int32_t n = 0;
    resbuf* filter = acutBuildList(RTDXF0, L"INSERT", 2, L"QVWSTFMK,QVWSTFMK2", 0);
    EntityName ss{};
    zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n);
    acutRelRb(filter);
    const int32_t rc = wap_bending_schedule(def, ss, n, &at);
    acedSSFree(ss.w);
    return rc;
  }
  static std::vector<Ent> inserts(const wchar_t* block) {
    std::vector<Ent> out;
    for (const Ent& e : all_entities())
      if (e.type == L"INSERT" && e.block == block) out.push_back(e);
    return out;
  }
  static std::wstring att(const Ent& e, const wchar_t* tag) {
    for (const auto& a : e.atts)
      if (a.first == tag) return a.second;
    return L"<none>";
  }
};

// 24 marks with MaxAantalRegels 23: two sheets 420 apart, the 24th row
// first on the second; the totals of each sheet cover its own rows, in
// metres with three decimals on both; the last running total is the sum.
TEST_F(BendingSchedule, SheetsBreakAfterTheRowLimit) {
  for (int i = 1; i <= 24; ++i) bar(i * 2000.0, (L"A" + std::to_wstring(i)).c_str(), i == 24 ? L"16" : L"12");
  ASSERT_EQ(draw(definition(sheets("MaxAantalRegels=23\r\n")), {1000, 5000, 0}), 0);
  const auto blad = inserts(L"QVWBUIGBLAD");
  ASSERT_EQ(blad.size(), 2u);
  EXPECT_NEAR(blad[1].at.x - blad[0].at.x, 420.0, 1e-9);
  const auto rows = inserts(L"QVWBUIGREGEL");
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_EQ(att(rows[1], L"MERK"), L"A2");  // natural order: A2 before A10
  EXPECT_EQ(att(rows[9], L"MERK"), L"A10");
  EXPECT_NEAR(rows[22].at.y, 5000 + 256.5 - 22 * 9, 1e-9);
  EXPECT_NEAR(rows[23].at.x, 1000 + 420 + 12.5, 1e-9);
  EXPECT_NEAR(rows[23].at.y, 5000 + 256.5, 1e-9);
  EXPECT_EQ(att(rows[0], L"LENGTE"), L"1300");
  EXPECT_EQ(att(rows[0], L"TOT_LENGTE"), L"2600");
  EXPECT_EQ(att(rows[0], L"AANTAL"), L"2");
  EXPECT_EQ(att(rows[0], L"VORMCODE"), L"11");
  const auto diam = inserts(L"QVWBUIGDIAM");
  ASSERT_EQ(diam.size(), 2u);
  EXPECT_EQ(att(diam[0], L"DIAMETER"), L"12");
  EXPECT_EQ(att(diam[0], L"TOT_LEN"), L"59.800");  // 23 x 2 x 1300, in metres on the first sheet too
  EXPECT_EQ(att(diam[1], L"DIAMETER"), L"16");
  EXPECT_EQ(att(diam[1], L"TOT_LEN"), L"2.600");
  const auto totals = inserts(L"QVWBUIGTOTAAL");
  ASSERT_EQ(totals.size(), 2u);
  const double first = std::stod(att(totals[0], L"MASSA_BUIGST"));
  const double second = std::stod(att(totals[1], L"MASSA_BUIGST"));
  EXPECT_NEAR(std::stod(att(totals[1], L"TOT_MASSA_BUIGST")), first + second, 0.011);
  EXPECT_EQ(att(totals[0], L"TOT_MASSA_BUIGST"), att(totals[0], L"MASSA_BUIGST"));
  EntityRecord last;
  ASSERT_EQ(last.LoadLast(), 0);
  wchar_t group[ZV_NAME_LEN] = L"";
  ASSERT_EQ(last.GroupName(group, 1, nullptr), 0);
  EXPECT_EQ(std::wstring(group).rfind(L"QVWBUIGSTAAT", 0), 0u) << group;
}

// The record that brings a third diameter onto a sheet of TotPerDiamAantal
// 2 opens the next sheet, whose totals start with it; a bar with segments
// 2000, 1.2 and 500 gets LEN_1 and LEN_2 only; the shape is drawn into the
// row's box.
TEST_F(BendingSchedule, NewDiameterOpensASheetAndSegments) {
  bar(0, L"B1", L"8");
  bar(2000, L"B2", L"10", L"2", {{0, 0}, {2000, 0}, {2000, 1.2}, {2500, 1.2}});
  bar(4000, L"B3", L"12");
  ASSERT_EQ(draw(definition(sheets("TotPerDiamAantal=2\r\n"))), 0);
  ASSERT_EQ(inserts(L"QVWBUIGBLAD").size(), 2u);
  const auto diam = inserts(L"QVWBUIGDIAM");
  ASSERT_EQ(diam.size(), 3u);
  EXPECT_EQ(att(diam[2], L"DIAMETER"), L"12");
  const auto rows = inserts(L"QVWBUIGREGEL");
  ASSERT_EQ(rows.size(), 3u);
  std::vector<std::wstring> lens;
  for (int i = 1; i <= 3; ++i) lens.push_back(att(rows[1], (L"LEN_" + std::to_wstring(i)).c_str()));
  EXPECT_TRUE((lens[0] == L"2000" && lens[1] == L"500") || (lens[0] == L"500" && lens[1] == L"2000"))
      << lens[0] << L" " << lens[1];
  EXPECT_EQ(lens[2], L"");
  // One shape polyline per row, inside the 57 x 7 box round STAAFVORM.
  int shapes = 0;
  for (const Ent& e : all_entities()) {
    if (e.type != L"LWPOLYLINE" || e.xdata.size() > 0) continue;
    ++shapes;
    for (const Point3& p : e.vertices) EXPECT_LE(std::fabs(p.y - (rows[0].at.y)), 60.0);
  }
  EXPECT_EQ(shapes, 3);
}

// The closing list: rows count one execution and the total, then one row
// per diameter and the end with the grand total; without TotPerDiamRegel
// the schedule says so and draws nothing.
TEST_F(BendingSchedule, ClosingList) {
  bar(0, L"C1", L"10", L"3");
  bar(2000, L"C2", L"12", L"4");
  bar(4000, L"C3", L"10", L"5");
  ASSERT_EQ(draw(definition(list("TotPerDiamRegel=QVWBUIGLIJSTREGEL\r\nTotPerDiamEinde=QVWBUIGLIJSTEIND\r\n"))), 0);
  const auto rows = inserts(L"QVWBUIGREGEL");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(att(rows[0], L"AANTAL"), L"3");
  EXPECT_EQ(att(rows[0], L"TOT_AANTAL"), L"3");
  const auto lines = inserts(L"QVWBUIGLIJSTREGEL");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(att(lines[0], L"DIAMETER"), L"10");
  EXPECT_EQ(att(lines[0], L"LENGTE"), L"10400");  // (3 + 5) x 1300
  EXPECT_EQ(att(lines[1], L"DIAMETER"), L"12");
  EXPECT_NEAR(lines[1].at.y - lines[0].at.y, -9.0, 1e-9);
  const auto end = inserts(L"QVWBUIGLIJSTEIND");
  ASSERT_EQ(end.size(), 1u);
  EXPECT_NEAR(std::stod(att(end[0], L"GEWICHT")),
              std::stod(att(lines[0], L"GEWICHT")) + std::stod(att(lines[1], L"GEWICHT")), 0.011);
  EXPECT_TRUE(inserts(L"QVWBUIGDIAM").empty());

  run(L"_.ERASE\nALL\n\n");
  bar(0, L"C1", L"10");
  fresh();
  EXPECT_NE(draw(definition(list(""))), 0);
  const std::wstring t = fresh();
  EXPECT_TRUE(has(t, L"(TotPerDiamRegel)")) << t;
  EXPECT_TRUE(inserts(L"QVWBUIGBLAD").empty());
}

// Each missing or unloadable block item gives its box and draws nothing.
TEST_F(BendingSchedule, BlockItems) {
  bar(0, L"D1", L"10");
  const struct {
    const char* items;
    const wchar_t* says;
  } cases[] = {
      {"VerzamelstaatType=STAVEN\r\nRegelBlok=QVWBUIGREGEL\r\n", L"(BuigstaatBlok)"},
      {"VerzamelstaatType=STAVEN\r\nBuigstaatBlok=GEENBLAD\r\nRegelBlok=QVWBUIGREGEL\r\n", L"GEENBLAD van het staatblad kan niet"},
      {"VerzamelstaatType=STAVEN\r\nBuigstaatBlok=QVWBUIGBLAD\r\n", L"(RegelBlok)"},
      {"VerzamelstaatType=STAVEN\r\nBuigstaatBlok=QVWBUIGBLAD\r\nRegelBlok=QVWBUIGREGEL\r\n"
       "TotPerDiamBlok=GEENTOT\r\nTotalenBlok=QVWBUIGTOTAAL\r\n",
       L"GEENTOT kan niet"},
  };
  for (const auto& c : cases) {
    fresh();
    EXPECT_NE(draw(definition(c.items)), 0) << c.items;
    const std::wstring t = fresh();
    EXPECT_TRUE(has(t, c.says)) << t;
    EXPECT_TRUE(inserts(L"QVWBUIGBLAD").empty());
  }
  // Rows only: neither totals block nor closing list.
  ASSERT_EQ(draw(definition("VerzamelstaatType=STAVEN\r\nBuigstaatBlok=QVWBUIGBLAD\r\nRegelBlok=QVWBUIGREGEL\r\n")), 0);
  EXPECT_EQ(inserts(L"QVWBUIGREGEL").size(), 1u);
}

// A shape scaled into its box and centred; a round stirrup as a circle of
// the scaled height.
TEST_F(BendingSchedule, ShapeDrawing) {
  Point3 v[3] = {{0, 0, 0}, {0, 300, 0}, {1000, 300, 0}};
  BarRecord r{};
  r.vertices = v;
  r.vertexCount = 3;
  wap_schedule_bar_shape(Point3{100, 50, 0}, OutputPoint{57, 7}, r, L"CURRENT");
  r.stirrupShape = 1;
  wap_schedule_bar_shape(Point3{200, 50, 0}, OutputPoint{57, 7}, r, L"VORM");
  const auto all = all_entities();
  const Ent* pl = find(all, L"LWPOLYLINE");
  ASSERT_NE(pl, nullptr);
  ASSERT_EQ(pl->vertices.size(), 3u);
  EXPECT_NEAR(pl->vertices[0].x, 100 - 1000 * 7.0 / 300 / 2, 1e-9);
  EXPECT_NEAR(pl->vertices[0].y, 46.5, 1e-9);
  EXPECT_NEAR(pl->vertices[2].y, 53.5, 1e-9);
  const Ent* c = find(all, L"CIRCLE");
  ASSERT_NE(c, nullptr);
  EXPECT_NEAR(c->radius, 3.5, 1e-9);
  EXPECT_EQ(c->layer, L"VORM");
}

// The bar export: title lines, the header, natural order with every mark
// given, three segments and zeros after them, a quoted mark; one bar
// without a mark switches to shape-code order.
TEST_F(BendingSchedule, BarExport) {
  bar(0, L"A10", L"12", L"2", {{0, 300}, {0, 0}, {1000, 0}, {1000, 200}});
  bar(2000, L"A2", L"10", L"3", {}, L"07_Recht#001");
  bar(4000, L"X,Y", L"8", L"1", {{0, 0}, {2000, 0}}, L"01_Recht#001");
  int32_t n = 0;
  resbuf* filter = acutBuildList(RTDXF0, L"INSERT", 2, L"QVWSTFMK,QVWSTFMK2", 0);
  EntityName ss{};
  ASSERT_EQ(zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n), 0);
  acutRelRb(filter);
  const std::wstring path = (install_.dir() / "staven.cdf").wstring();
  ASSERT_EQ(wap_export_bars_cdf(OutputDefinition{}, ss, n, path.c_str()), 0);
  acedSSFree(ss.w);
  const std::string text = install_.read("staven.cdf");
  const size_t header = text.find("Merk,Aantal,Diameter,HOH-afstand,Lengte,Segm1");
  ASSERT_EQ(header, 16u);  // eight empty lines before it
  const std::string rows = text.substr(text.find("\r\n", header) + 2);
  EXPECT_EQ(rows,
            "A2,3,10,0,1300,300,1000,0,0,0,0,0,0,0,270,0,0,0,0,0,0,0,0\r\n"
            "A10,2,12,0,1500,300,1000,200,0,0,0,0,0,0,270,270,0,0,0,0,0,0,0\r\n"
            "\"X,Y\",1,8,0,2000,2000,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
}

// The command: the kind is read without regard to case; Enter at the
// selection takes every mark; the bar export goes through the save
// dialog; the rebuild asks for no selection and runs in an empty drawing.
TEST_F(BendingSchedule, Command) {
  bar(0, L"E1", L"10");
  bar(2000, L"E2", L"12");
  install_.write("KLEIN.XTR", "[Uitvoer]\r\nVerzamelstaatType=staven\r\nBuigstaatBlok=QVWBUIGBLAD\r\n"
                              "RegelBlok=QVWBUIGREGEL\r\n");
  std::wstring t = run(L"qvwnetstaat\nKLEIN.XTR\n\n0,-1000\n");
  EXPECT_TRUE(has(t, L"Selecteer de staafmerken voor de buigstaat")) << t;
  EXPECT_TRUE(has(t, L"Invoegpunt van de buigstaat"));
  EXPECT_EQ(inserts(L"QVWBUIGREGEL").size(), 2u);
  t = run(L"qvwnetstaat\nSTAAFEXP.XTR\n\n@file Z:" + (install_.dir() / "staven.cdf").wstring() + L"\n");
  const std::string text = install_.read("staven.cdf");
  EXPECT_NE(text.find("\r\nE1,2,10,"), std::string::npos) << text.c_str();
  EXPECT_NE(text.find("\r\nE2,2,12,"), std::string::npos);
  run(L"_.ERASE\nALL\n\n");
  t = run(L"qvwnetstaat\nQVVCONV.XTR\n");
  EXPECT_FALSE(has(t, L"Select objects")) << t;
  EXPECT_FALSE(has(t, L"Onbekend")) << t;
}

}  // namespace
