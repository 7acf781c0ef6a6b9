// qvwgenrolmat on fixture drawings: one laying area, one reinforcement area
// "10-150" and two mats of 4000 x 1500 side by side, with the installed
// settings and bands 500 apart. What is drawn (bars, bands, labels), what
// the XData ties together, a second run, errors and the debug listings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "bewex_fixture.h"
#include "raveze/engine/wap_mat_draw.h"
#include "raveze/wap_raveze_params.h"
#include "shell/wap_settings.h"
#include "zv_entity.h"
#include "zv_entmake.h"
#include "zv_entrec.h"
#include "zv_ini.h"
#include "zv_select.h"

namespace {

namespace fs = std::filesystem;

fs::path fixture(const char* name) {
  const char* env = std::getenv("ARV_SOURCE");
  std::string here = __FILE__;
  std::string dir = env ? std::string(env) + "/bewex/tests" : here.substr(0, here.find_last_of('/'));
  return fs::path(dir) / "fixtures" / name;
}

// One drawn entity as the checks read it.
struct Drawn {
  std::wstring type, layer;
  std::vector<Point3> points;  // LINE ends, polyline vertices, circle centre, text point
  std::vector<double> reals;   // the RAVEZE 1040 items
  std::vector<int> shorts;     // the RAVEZE 1070 items
  int colour = 256;
};

class GenRolmat : public bewextest::ModuleSession {
 protected:
  std::string iniText() override { return ""; }
  void SetUp() override {
    install_.installIni();
    ModuleSession::SetUp();
    setReal(L"RAVEZE Parameters", L"Band_hoh", 500);
  }
  void setReal(const wchar_t* section, const wchar_t* key, double v) {
    ASSERT_EQ(zv_set_ini(wap_settings_ini(), section, key, ZV_T_REAL, &v), 0);
  }
  void setShort(const wchar_t* section, const wchar_t* key, int32_t v) {
    ASSERT_EQ(zv_set_ini(wap_settings_ini(), section, key, ZV_T_SHORT, &v), 0);
  }
  void open(const char* name) {
    fs::path copy = install_.dir() / name;
    fs::copy_file(fixture(name), copy, fs::copy_options::overwrite_existing);
    ASSERT_NE(arv::host_open_drawing(copy.string()), nullptr);
    fresh();
  }
  // Every entity of the drawing on a layer (case ignored).
  std::vector<Drawn> on(const std::wstring& layer) {
    std::vector<Drawn> out;
    resbuf* filter = acutBuildList(8, layer.c_str(), 0);
    EntityName ss;
    int32_t n = 0;
    int32_t rc = zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n);
    acutRelRb(filter);
    if (rc != 0) return out;
    for (int32_t i = 0; i < n; ++i) {
      EntityRecord rec(WAP_RAVEZE_APP);
      if (rec.LoadFromSS(ss, i, WAP_RAVEZE_APP) != 0) continue;
      Drawn d;
      d.type = rec.GetType();
      d.layer = rec.GetLayer();
      rec.GetShort(62, &d.colour);
      if (d.type == L"LINE") {
        Point3 p[2];
        rec.GetLine(p, 0);
        d.points = {p[0], p[1]};
      } else if (d.type.find(L"POLYLINE") != std::wstring::npos) {
        Point3* pts = nullptr;
        int32_t c = 0;
        rec.GetVertices(&pts, &c, ZvCoords::World);
        d.points.assign(pts, pts + c);
        std::free(pts);
      } else {
        Point3 p;
        rec.GetRefPoint(&p, 0);
        d.points = {p};
      }
      EntityName ent;
      rec.GetName(ent);
      resbuf* xd = zv_xdata_get(ent, WAP_RAVEZE_APP, 0);
      for (resbuf* r = xd; r; r = r->rbnext) {
        if (r->restype == 1040) d.reals.push_back(r->resval.rreal);
        if (r->restype == 1070) d.shorts.push_back(r->resval.rint);
      }
      acutRelRb(xd);
      out.push_back(d);
    }
    acedSSFree(ss.w);
    return out;
  }
  // The XData reals of the mat blocks, by mat name order (M1, M2).
  std::vector<Drawn> mats() {
    std::vector<Drawn> all = on(L"RAV_MATGEBIED_BOVEN_HW");
    std::vector<Drawn> blocks;
    for (const Drawn& d : all)
      if (d.type == L"INSERT") blocks.push_back(d);
    std::sort(blocks.begin(), blocks.end(),
              [](const Drawn& a, const Drawn& b) { return a.points[0].x < b.points[0].x; });
    return blocks;
  }
  // The inserts of the block, ordered by their insertion point's x.
  std::vector<EntityName> inserts(const wchar_t* block) {
    std::vector<std::pair<double, EntityName>> found;
    resbuf* filter = acutBuildList(2, block, 0);
    EntityName ss;
    int32_t n = 0;
    if (zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n) == 0) {
      for (int32_t i = 0; i < n; ++i) {
        EntityName e;
        acedSSName(ss.w, i, e.w);
        EntityRecord rec(e, nullptr);
        Point3 at;
        rec.GetRefPoint(&at, 0);
        found.emplace_back(at.x, e);
      }
      acedSSFree(ss.w);
    }
    acutRelRb(filter);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<EntityName> out;
    for (const auto& f : found) out.push_back(f.second);
    return out;
  }
  static std::vector<Drawn> of_type(const std::vector<Drawn>& list, const std::wstring& type,
                                    double x0, double x1) {
    std::vector<Drawn> out;
    for (const Drawn& d : list)
      if (d.type == type && d.points[0].x >= x0 && d.points[0].x < x1) out.push_back(d);
    return out;
  }
  std::wstring generate(const std::wstring& answers = L"\n\n") {
    return run(L"qvwgenrolmat\n" + answers);
  }
};

TEST_F(GenRolmat, TwoMatsSideBySide) {
  open("raveze_mats.dxf");
  std::wstring t = generate();
  EXPECT_TRUE(has(t, L"Mat M1 wordt gegenereerd")) << t;
  EXPECT_TRUE(has(t, L"Mat M2 wordt gegenereerd")) << t;
  EXPECT_TRUE(has(t, L"Genereren van 2 rolmatten")) << t;
  EXPECT_FALSE(has(t, L"(E5")) << t;

  std::vector<Drawn> blocks = mats();
  ASSERT_EQ(blocks.size(), 2u);
  std::vector<Drawn> bars = on(L"RAV_STAAF_BOVEN_HW");
  std::vector<Drawn> bands = on(L"RAV_BAND_BOVEN_HW");
  std::vector<Drawn> labels = on(L"RAV_TEKST_BOVEN_HW");
  EXPECT_TRUE(on(L"RAV_FOUT_BOVEN_HW").empty());
  for (int m = 0; m < 2; ++m) {
    double x0 = 4000.0 * m;
    const Drawn& block = blocks[m];
    // The mat block: weight, five empty codes, identification value.
    ASSERT_EQ(block.reals.size(), 2u);
    EXPECT_GT(block.reals[0], 20.0);
    EXPECT_EQ(block.shorts, std::vector<int>(5, 0));
    double id = block.reals[1];
    EXPECT_GT(id, 20000000.0);

    std::vector<Drawn> mine = of_type(bars, L"LINE", x0 - 1, x0 + 3999);
    ASSERT_EQ(mine.size(), 11u) << m;
    std::vector<double> ys;
    for (const Drawn& b : mine) {
      EXPECT_NEAR(b.points[0].x, x0, 1e-6);
      EXPECT_NEAR(b.points[1].x, x0 + 4000, 1e-6);
      EXPECT_EQ(b.reals, (std::vector<double>{10.0, id}));
      EXPECT_EQ(b.shorts, (std::vector<int>{3, 0, 0, 0, 0, 0}));
      EXPECT_EQ(b.colour, 3);  // the colour of 10 mm bars
      ys.push_back(b.points[0].y);
    }
    std::sort(ys.begin(), ys.end());
    for (int k = 0; k < 11; ++k) EXPECT_NEAR(ys[k], 150.0 * k, 1e-6);

    std::vector<Drawn> myBands = of_type(bands, L"LINE", x0, x0 + 4000);
    ASSERT_EQ(myBands.size(), 8u) << m;
    std::vector<double> xs;
    for (const Drawn& b : myBands) {
      xs.push_back(b.points[0].x - x0);
      EXPECT_TRUE(b.reals.empty());
      EXPECT_EQ(b.colour, 3);
    }
    std::sort(xs.begin(), xs.end());
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(xs[k], 50.0 + 500 * k, 1e-6);

    // One strip label: the text, the arrow of 8 points and a circle on
    // each of the nine inner bars.
    EXPECT_EQ(of_type(labels, L"TEXT", x0, x0 + 4000).size(), 1u) << m;
    std::vector<Drawn> arrows = of_type(labels, L"LWPOLYLINE", x0, x0 + 4000);
    ASSERT_EQ(arrows.size(), 1u) << m;
    EXPECT_EQ(arrows[0].points.size(), 8u);
    EXPECT_EQ(of_type(labels, L"CIRCLE", x0, x0 + 4000).size(), 9u) << m;
  }
  EXPECT_NE(blocks[0].reals[1], blocks[1].reals[1]);

  // A second run draws each mat again under a new value and leaves the
  // neighbour's drawing alone.
  double before = blocks[0].reals[1];
  generate();
  blocks = mats();
  EXPECT_NE(blocks[0].reals[1], before);
  bars = on(L"RAV_STAAF_BOVEN_HW");
  EXPECT_EQ(bars.size(), 22u);
  for (const Drawn& b : bars) {
    double id = b.points[0].x < 3999 ? blocks[0].reals[1] : blocks[1].reals[1];
    EXPECT_EQ(b.reals.back(), id);
  }
  EXPECT_EQ(on(L"RAV_BAND_BOVEN_HW").size(), 16u);
  EXPECT_EQ(of_type(on(L"RAV_TEKST_BOVEN_HW"), L"CIRCLE", -1, 9000).size(), 18u);
}

TEST_F(GenRolmat, ASectionTheMachineDoesNotLayGoesToTheErrorLayer) {
  open("raveze_mats.dxf");
  // The reinforcement area asks 16 mm bars, which DiameterRol lacks.
  std::vector<EntityName> areas = inserts(L"ZVWAPGEB");
  ASSERT_EQ(areas.size(), 1u);
  EntityRecord rec(areas[0], nullptr);
  ASSERT_EQ(rec.SetAttribute(L"H_SECTIE", L"16-150"), 0);
  ASSERT_NO_FATAL_FAILURE(setShort(L"RAVEZE Parameters", L"Debug", 1));
  ASSERT_EQ(zv_set_ini(wap_settings_ini(), L"RAVEZE Parameters", L"DiameterRol", ZV_T_STRING,
                       const_cast<wchar_t*>(L"6,8,10,12,14")), 0);
  ASSERT_EQ(zv_set_ini(wap_settings_ini(), L"RAVEZE Parameters", L"DiameterStf", ZV_T_STRING,
                       const_cast<wchar_t*>(L"20,25,32")), 0);
  std::wstring t = generate();
  // The debug listings of every mat.
  EXPECT_TRUE(has(t, L"BAND  1  van     50,     0 naar     50,  1500 (l=1500)")) << t;
  EXPECT_TRUE(has(t, L"STAAF  1 van      0,     0 naar   4000,     0 (l=4000)")) << t;
  EXPECT_TRUE(has(t, L"          diameter 16 posnummer 3 status 600 kruispunten 8")) << t;
  EXPECT_TRUE(has(t, L"(E500) Diameter wordt door de machine niet gelegd")) << t;
  EXPECT_TRUE(has(t, L"POSNR   3 11 x L= 4000 =  44000 (")) << t;
  EXPECT_TRUE(has(t, L"MAT volgnummer 1 merknummer 1 naam M1")) << t;
  EXPECT_TRUE(has(t, L"MAT afmetingen 4000x1500 gewicht ")) << t;
  EXPECT_TRUE(has(t, L"MAT laslengte 45 type 4 positie 2")) << t;
  EXPECT_TRUE(has(t, L"MAT offset 50 bandrichting 1 rolrichting 0")) << t;
  EXPECT_TRUE(has(t, L"MAT zwaartepunt 2000,750 netto/bruto 1.00")) << t;
  EXPECT_TRUE(on(L"RAV_STAAF_BOVEN_HW").empty());
  std::vector<Drawn> bars = on(L"RAV_FOUT_BOVEN_HW");
  EXPECT_EQ(bars.size(), 22u);
  for (const Drawn& b : bars) {
    EXPECT_EQ(b.colour, 1);
    ASSERT_EQ(b.shorts.size(), 6u);
    EXPECT_EQ(b.shorts[1], 500);
    EXPECT_EQ(b.reals[0], 16.0);
  }
}

// A bar drawn by hand in the first mat (12 mm, top side) is taken in and
// put between the governing bars of its cell.
TEST_F(GenRolmat, DrawnBarIsTakenIntoItsMat) {
  open("raveze_mats_drawn.dxf");
  // A two-vertex bar shorter than 2.0 has no segment to take: it is passed by.
  double a[3] = {200, 300, 0}, b[3] = {201.5, 300, 0};
  resbuf* tiny = acutBuildList(RTDXF0, L"LWPOLYLINE", 8, L"VPUWPS", 90, 2, 10, a, 10, b, 0);
  ASSERT_EQ(acdbEntMake(tiny), RTNORM);
  acutRelRb(tiny);
  generate();
  std::vector<Drawn> bars = of_type(on(L"RAV_STAAF_BOVEN_HW"), L"LINE", -1, 3999);
  ASSERT_EQ(bars.size(), 12u);
  int drawn = 0;
  for (const Drawn& b : bars) {
    if (b.reals[0] == 12.0) {
      ++drawn;
      EXPECT_NEAR(b.points[0].y, 675, 1e-6);
      EXPECT_NEAR(b.points[1].y, 675, 1e-6);
      EXPECT_NEAR(b.points[0].x, 500, 1e-6);
      EXPECT_EQ(b.shorts[0], 3);  // the larger diameter comes first
      EXPECT_EQ(b.colour, 4);
    } else {
      EXPECT_EQ(b.shorts[0], 4);
    }
  }
  EXPECT_EQ(drawn, 1);
  // The second mat has only its own bars.
  EXPECT_EQ(of_type(on(L"RAV_STAAF_BOVEN_HW"), L"LINE", 3999, 9000).size(), 11u);
}

// A mat that was never generated erases what lies inside its enlarged
// outline, but not the bars another mat block holds.
TEST_F(GenRolmat, AMatWithoutValueKeepsTheBarsOfOtherMats) {
  open("raveze_mats.dxf");
  std::vector<Drawn> blocks = mats();
  ASSERT_EQ(blocks.size(), 2u);
  // The second mat holds value 111.
  std::vector<EntityName> blockNames = inserts(L"ZVMATGEB");
  ASSERT_EQ(blockNames.size(), 2u);
  RollMat first{}, second{};
  first.block = blockNames[0];
  second.block = blockNames[1];
  second.identification = 111.0;
  ASSERT_EQ(wap_mat_block_xdata(&second), 0);
  EXPECT_EQ(wap_mat_identification_of(second.block), 111.0);
  // Three bars in the first mat: of the second mat, of a mat long gone,
  // and one without value.
  acdbRegApp(WAP_RAVEZE_APP);
  for (double id : {111.0, 222.0, 0.0}) {
    resbuf* xd = id > 0 ? acutBuildList(-3, 1001, WAP_RAVEZE_APP, 1002, L"{", 1040, 10.0, 1040, id,
                                        1002, L"}", 0)
                        : nullptr;
    Point3 a{100, 100 + id, 0}, b{3000, 100 + id, 0};
    ASSERT_EQ(zv_entmake_line_2p(a, b, L"RAV_STAAF_BOVEN_HW", xd, 0), 0);
    acutRelRb(xd);
  }
  first.side = MAT_SIDE_TOP;
  first.kind = MAT_KIND_MAIN;
  first.outline = static_cast<Point3*>(std::malloc(4 * sizeof(Point3)));
  first.outline[0] = {0, 0, 0};
  first.outline[1] = {4000, 0, 0};
  first.outline[2] = {4000, 1500, 0};
  first.outline[3] = {0, 1500, 0};
  first.outlineCount = 4;
  wap_mat_clear_drawing(&first);
  std::vector<Drawn> left = on(L"RAV_STAAF_BOVEN_HW");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].reals.back(), 111.0);
  // The neighbour's outline only touches this one: no joint record.
  EXPECT_EQ(first.next, nullptr);
  std::free(first.outline);
}

// A label moves along its bars in steps of 5 % until its fence across the
// strip meets no text: a turned text reaching into the mat from above
// blocks the place at 20 %.
TEST_F(GenRolmat, LabelFindsAFreePlace) {
  open("raveze_mats.dxf");
  resbuf* text = acutBuildList(RTDXF0, L"TEXT", 8, L"RAV_TEKST_BOVEN_HW", 10, Point3{805, 1400, 0}.ads(),
                               40, 10.0, 50, 1.5707963267948966, 1,
                               L"dertig tekens lange tekst ....", 0);
  ASSERT_EQ(acdbEntMake(text), RTNORM);
  acutRelRb(text);
  generate();
  std::vector<Drawn> labels = of_type(on(L"RAV_TEKST_BOVEN_HW"), L"TEXT", -1, 9000);
  ASSERT_EQ(labels.size(), 3u);  // the blocking text stays
  std::vector<double> xs;
  for (const Drawn& d : labels) xs.push_back(d.points[0].x);
  std::sort(xs.begin(), xs.end());
  EXPECT_NEAR(xs[0], 805, 1e-6);
  EXPECT_NEAR(xs[1], 0.25 * 4000 + 5, 1e-6);
  EXPECT_NEAR(xs[2], 4000 + 0.2 * 4000 + 5, 1e-6);
}

// A mat whose outline is gone keeps its drawing and the value tying it to
// it; the check reports it without bars and bands.
TEST_F(GenRolmat, AMatWithoutOutlineKeepsItsDrawing) {
  open("raveze_mats.dxf");
  generate();
  double before = mats()[0].reals[1];
  resbuf* filter = acutBuildList(RTDXF0, L"LWPOLYLINE", 8, L"RAV_MATGEBIED_BOVEN_HW", 0);
  EntityName ss;
  int32_t n = 0;
  ASSERT_EQ(zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n), 0);
  acutRelRb(filter);
  for (int32_t i = 0; i < n; ++i) {
    EntityRecord rec;
    rec.LoadFromSS(ss, i);
    Point3* pts = nullptr;
    int32_t c = 0;
    rec.GetVertices(&pts, &c, ZvCoords::World);
    if (pts && pts[0].x < 1) rec.Erase();
    std::free(pts);
  }
  acedSSFree(ss.w);
  std::wstring t = generate();
  EXPECT_TRUE(has(t, L"Mat M1: (E535) Mat heeft minder dan 2 staven")) << t;
  EXPECT_TRUE(has(t, L"Mat M1: (E540) Mat heeft minder dan 2 of meer dan 10 banden")) << t;
  std::vector<Drawn> blocks = mats();
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].reals[1], before);
  EXPECT_EQ(blocks[0].shorts, (std::vector<int>{535, 540, 0, 0, 0}));
  EXPECT_EQ(on(L"RAV_STAAF_BOVEN_HW").size(), 22u);
}

// Finalising writes its findings back into the drawn bars: colour and
// layer by state, diameter, position number and codes in the XData.
TEST_F(GenRolmat, FindingsAreWrittenBackIntoTheBars) {
  open("raveze_mats.dxf");
  generate();
  RollMat mat{};
  mat.side = MAT_SIDE_TOP;
  mat.kind = MAT_KIND_MAIN;
  resbuf* filter = acutBuildList(RTDXF0, L"LINE", 8, L"RAV_STAAF_BOVEN_HW", 0);
  EntityName ss;
  int32_t n = 0;
  ASSERT_EQ(zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n), 0);
  acutRelRb(filter);
  MatBar good{}, bad{};
  acedSSName(ss.w, 0, good.line.w);
  acedSSName(ss.w, 1, bad.line.w);
  acedSSFree(ss.w);
  good.diameter = 12;
  good.number = 5;
  good.next = &bad;
  bad.diameter = 10;
  bad.number = 6;
  bad.state = MAT_STATE_ERROR;
  bad.errors[0] = 505;
  bad.errors[1] = 520;
  wap_mat_write_back_xdata(&mat, &good);
  EXPECT_EQ(on(L"RAV_STAAF_BOVEN_HW").size(), 21u);
  std::vector<Drawn> errors = on(L"RAV_FOUT_BOVEN_HW");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].colour, 1);
  EXPECT_EQ(errors[0].shorts, (std::vector<int>{6, 505, 520, 0, 0, 0}));
  EXPECT_EQ(errors[0].reals[0], 10.0);
  EXPECT_GT(errors[0].reals[1], 20000000.0);  // the mat's value stays
  EntityRecord rec(good.line, WAP_RAVEZE_APP);
  int32_t colour = 0;
  rec.GetShort(62, &colour);
  EXPECT_EQ(colour, 4);
  resbuf* xd = zv_xdata_get(good.line, WAP_RAVEZE_APP, 0);
  std::vector<int> shorts;
  double diameter = 0;
  for (resbuf* r = xd; r; r = r->rbnext) {
    if (r->restype == 1070) shorts.push_back(r->resval.rint);
    if (r->restype == 1040 && diameter == 0) diameter = r->resval.rreal;
  }
  acutRelRb(xd);
  EXPECT_EQ(diameter, 12.0);
  EXPECT_EQ(shorts, (std::vector<int>{5, 0, 0, 0, 0, 0}));
}

// The side question: another keyword takes the bottom side (which has no
// mat areas here, so nothing changes), Esc ends the command, the keyword of
// the top side takes the top side.
TEST_F(GenRolmat, SideQuestion) {
  open("raveze_mats.dxf");
  std::wstring t = generate(L"Onder\n\n");
  EXPECT_FALSE(has(t, L"Genereren van")) << t;
  t = generate(L"^C\n");
  EXPECT_FALSE(has(t, L"Selecteer de matgebieden")) << t;
  EXPECT_TRUE(on(L"RAV_STAAF_BOVEN_HW").empty());
  EXPECT_TRUE(mats()[0].reals.empty());
  t = generate(L"Boven\n\n");
  EXPECT_TRUE(has(t, L"Genereren van 2 rolmatten")) << t;
  EXPECT_EQ(on(L"RAV_STAAF_BOVEN_HW").size(), 22u);
}

// A mat block turned half round lays its bars from the right end leftward,
// its bands from that end, and writes its label right-justified upright.
TEST_F(GenRolmat, TurnedMatRunsItsFrameBackwards) {
  open("raveze_mats.dxf");
  std::vector<EntityName> blockNames = inserts(L"ZVMATGEB");
  ASSERT_EQ(blockNames.size(), 2u);
  resbuf* list = acdbEntGet(blockNames[0].w);
  resbuf* last = list;
  while (last->rbnext) last = last->rbnext;
  last->rbnext = acutBuildList(50, 3.14159265358979323846, 0);
  ASSERT_EQ(acdbEntMod(list), RTNORM);
  acutRelRb(list);
  generate();
  std::vector<Drawn> bars = of_type(on(L"RAV_STAAF_BOVEN_HW"), L"LINE", -1, 4001);
  std::vector<Drawn> mine;
  for (const Drawn& b : bars)
    if (b.points[1].x < 1) mine.push_back(b);
  ASSERT_EQ(mine.size(), 11u);
  for (const Drawn& b : mine) EXPECT_NEAR(b.points[0].x, 4000, 1e-6);
  std::vector<double> bands;
  for (const Drawn& b : of_type(on(L"RAV_BAND_BOVEN_HW"), L"LINE", -1, 4000)) bands.push_back(b.points[0].x);
  std::sort(bands.begin(), bands.end());
  ASSERT_EQ(bands.size(), 8u);
  EXPECT_NEAR(bands.back(), 3950, 1e-6);
  EXPECT_NEAR(bands.front(), 450, 1e-6);
  // The label: right-justified, upright (rotation 0).
  resbuf* tf = acutBuildList(RTDXF0, L"TEXT", 8, L"RAV_TEKST_BOVEN_HW", 0);
  EntityName ss;
  int32_t n = 0;
  ASSERT_EQ(zv_ssget(L"X", nullptr, nullptr, tf, &ss, &n), 0);
  acutRelRb(tf);
  int turned = 0;
  for (int32_t i = 0; i < n; ++i) {
    EntityRecord rec;
    rec.LoadFromSS(ss, i);
    Point3 at;
    rec.GetRefPoint(&at, 0);
    if (at.x > 4000) continue;
    int32_t justification = 0;
    double rotation = -1;
    rec.GetShort(72, &justification);
    rec.GetReal(50, &rotation);
    EXPECT_EQ(justification, 2);
    EXPECT_NEAR(rotation, 0, 1e-9);
    ++turned;
  }
  acedSSFree(ss.w);
  EXPECT_EQ(turned, 1);
}

}  // namespace
