// qvwbalkdrsn, the cross-section of a beam or column, driven from scripts
// on elevations drawn by qvwbalkwap, qvwbijlegwap and qvwkolomwap, and read
// back from the saved DXF: the stirrup outline, the dots of each layer at
// the positions of the distribution patterns, captions, leaders and
// shelves, the round column's dots at equal angles, the column's face
// spreads merged into layers; a section without bars and the stirrup
// normalisation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "beams/wap_balkparams.h"
#include "beams/wap_doorsnede.h"
#include "beams/wap_element.h"
#include "beams/wap_kolom.h"
#include "elevation_dxf.h"
#include "project_fixture.h"
#include "arx/dbads.h"
#include "zv_entmake.h"
#include "zv_entrec.h"
#include "zv_values.h"

namespace {

using elevation::Drawing;
using elevation::Ent;
using elevation::expect_points;

const double kPi = 3.14159265358979323846;

TEST(StirrupNormalisation, FoldsTheDepthIntoTheSectionPlane) {
  // A folded beam stirrup (depth along -z) and a column stirrup (depth
  // along z, in one horizontal plane).
  Point3 beam[4] = {{75, 471, 0}, {75, 471, -242}, {75, 29, -242}, {75, 29, 0}};
  ASSERT_EQ(wap_balk_normalize_stirrup(beam, 4, nullptr, nullptr), 0);
  const double bx[4] = {242, 0, 0, 242}, by[4] = {442, 442, 0, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(beam[i].x, bx[i]) << i;
    EXPECT_DOUBLE_EQ(beam[i].y, by[i]) << i;
    EXPECT_DOUBLE_EQ(beam[i].z, 0) << i;
  }
  Point3 column[3] = {{29, 100, 342}, {371, 100, 342}, {371, 100, 0}};
  wap_balk_normalize_stirrup(column, 3, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(column[0].x, 0);
  EXPECT_DOUBLE_EQ(column[0].y, 342);
  EXPECT_DOUBLE_EQ(column[2].y, 0);
  // Points that a turn cannot bring into one plane are turned once and
  // then taken as they are.
  Point3 odd[4] = {{0, 0, 0}, {100, 50, 0}, {130, 90, 70}, {10, 200, -30}};
  EXPECT_EQ(wap_balk_normalize_stirrup(odd, 4, nullptr, nullptr), 0);
}

class Doorsnede : public bewextest::ProjectSession {
 protected:
  void SetUp() override {
    g_wap_balk = BeamParameters{};
    g_wap_kolom = ColumnParameters{};
    ProjectSession::SetUp();
  }
  void TearDown() override {
    ProjectSession::TearDown();
    g_wap_balk = BeamParameters{};
    g_wap_kolom = ColumnParameters{};
  }
  // The dots of the drawing (rings drawn as polylines on the dot layer):
  // centre x, y and diameter.
  static std::vector<std::vector<double>> dots(const Drawing& d) {
    std::vector<std::vector<double>> out;
    for (const Ent* e : d.of("LWPOLYLINE", "QVW_DOORSNEDE")) {
      const double x = (e->pts[0][0] + e->pts[1][0]) / 2, w = std::fabs(e->pts[1][0] - e->pts[0][0]);
      out.push_back({x, e->pts[0][1], 2 * w});
    }
    return out;
  }
};

TEST_F(Doorsnede, BeamSectionLayerByLayer) {
  // The beam of the installed settings: 2 x 12 on top, 3 x 16 below,
  // covers 25, stirrups of 8. The section at P (1000, -2000).
  run(L"qvwbalkwap\n0,0\n6000,500\n@ok\n");
  std::wstring t = run(L"qvwbalkdrsn\n1000,600\n1000,-100\n100,250\n1000,-2000\n1500,-1500\n1500,-2200\n");
  EXPECT_TRUE(has(t, L"Invoegpunt van de balkdoorsnede")) << t;
  Drawing d = elevation::read_back_checked();
  if (d.noReader) GTEST_SKIP() << "ezdxf is not installed";
  // The stirrup folded back: its corners at P + covers + half a stirrup.
  std::vector<const Ent*> outline = d.of("LWPOLYLINE", "QVW_BEUGEL");
  ASSERT_EQ(outline.size(), 1u) << d.raw;
  for (const auto& p : outline[0]->pts) {
    EXPECT_TRUE(p[0] >= 1029 - 1e-6 && p[0] <= 1271 + 1e-6) << p[0];
    EXPECT_TRUE(p[1] >= -1971 - 1e-6 && p[1] <= -1529 + 1e-6) << p[1];
  }
  EXPECT_EQ(outline[0]->groups, "");
  // Layers: 2-0 at the top, 3-0 below, set in from the legs by the stirrup
  // and half a bar.
  std::vector<std::vector<double>> got = dots(d);
  const std::vector<std::vector<double>> want = {{1043, -1539, 12}, {1257, -1539, 12}, {1045, -1959, 16},
                                                 {1150, -1959, 16}, {1255, -1959, 16}};
  ASSERT_EQ(got.size(), want.size()) << d.raw;
  for (size_t i = 0; i < want.size(); ++i)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[i][k], want[i][k], 1e-6) << i << " " << k;
  std::vector<const Ent*> texts = d.of("TEXT", "QVW_BIJSCHRIFT");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->extra, "2%%13112@0.000000@2.500000");
  EXPECT_EQ(texts[1]->extra, "3%%13116@0.000000@2.500000");
  // Leaders of 10 at 45 degrees up to the right (caption above right),
  // down to the right for the lower one; the caption beyond the last.
  const double r = 10 / std::sqrt(2.0);
  std::vector<const Ent*> lines;
  for (const Ent* l : d.of("LINE", "QVW_AANHAAL"))
    if (l->groups == texts[0]->groups || l->groups == texts[1]->groups) lines.push_back(l);
  ASSERT_EQ(lines.size(), 2u + 1 + 3 + 1);
  expect_points(*lines[0], {{1043, -1539, 0}, {1043 + r, -1539 + r, 0}}, "first leader");
  expect_points(*lines[3], {{1045, -1959, 0}, {1045 + r, -1959 - r, 0}}, "lower leader");
  expect_points(*texts[0], {{1257 + r + 1, -1539 + r + 0.5, 0}}, "upper caption");
  EXPECT_NEAR(lines[2]->pts[0][0], 1043 + r, 1e-6);
  EXPECT_GT(lines[2]->pts[1][0], 1257 + r + 2);
  // Each layer with its leaders, caption and shelf in a group of its own.
  EXPECT_EQ(texts[0]->groups, lines[0]->groups);
  EXPECT_EQ(texts[1]->groups, lines[3]->groups);
  EXPECT_NE(texts[0]->groups, texts[1]->groups);
}

// A stirrup whose element record holds covers that are no sizes (NaN, a
// negative cover, 1e308) draws no section, which would place every bar
// nowhere, and the stirrup is named by its handle.
TEST_F(Doorsnede, UnusableStirrupCoversAreNamed) {
  run(L"qvwbalkwap\n0,0\n6000,500\n@ok\n");
  EntityName stirrup{};
  std::wstring handle;
  ads_name en, next;
  for (int rc = acdbEntNext(nullptr, next); rc == RTNORM && handle.empty(); rc = acdbEntNext(en, next)) {
    en[0] = next[0], en[1] = next[1];
    EntityName e;
    zv_ename_from_ads(e, en);
    ElementXData x{};
    if (wap_element_xdata_get(e, &x) != 0 || x.type != WAP_ELEMENT_STIRRUP) continue;
    EntityRecord rec(e, nullptr);
    wchar_t h[32] = L"";
    rec.GetString(5, h);
    stirrup = e;
    handle = h;
  }
  ASSERT_FALSE(handle.empty());
  const double covers[][2] = {{NAN, 25}, {25, -5}, {1e308, 25}};
  for (const auto& c : covers) {
    ASSERT_EQ(wap_element_xdata_set(stirrup, wap_element_stirrup(c[0], c[1], WAP_STIRRUP_SHAPE_BEAM)), 0);
    const std::wstring t = run(L"qvwbalkdrsn\n1000,600\n1000,-100\n100,250\n1000,-2000\n\n\n");
    EXPECT_TRUE(has(t, L"Beugel " + handle + L" heeft een onbruikbaar elementrecord")) << c[0] << " " << c[1] << t;
    EXPECT_FALSE(has(t, L"Invoegpunt van de balkdoorsnede")) << t;
  }
}

TEST_F(Doorsnede, AdditionalBarJoinsTheBottomLayer) {
  run(L"qvwbalkwap\n0,0\n6000,500\n@page 1\n@set 1031 2\n@ok\n");
  run(L"qvwbijlegwap\n1000,41\n@check 1433\n@set 1010 3\n@set 1027 12\n@set 1035 2000\n@ok\n");
  run(L"qvwbalkdrsn\n1500,600\n1500,-100\n100,250\n1000,-2000\n\n\n");
  Drawing d = elevation::read_back_checked();
  if (d.noReader) GTEST_SKIP() << "ezdxf is not installed";
  // One bottom layer, key 2-3: positions 0, 3, 6, 9 and 12 of 13 between
  // the ends set in by 8 + 8; the layers rise by half the last bar of the
  // lowest layer (the additional bar of 12, sorted after the main bars).
  std::vector<std::vector<double>> got = dots(d);
  ASSERT_EQ(got.size(), 2u + 5) << d.raw;
  const double xs[5] = {1045, 1097.5, 1150, 1202.5, 1255}, ds[5] = {16, 12, 12, 12, 16};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(got[2 + i][0], xs[i], 1e-6) << i;
    EXPECT_NEAR(got[2 + i][2], ds[i], 1e-6) << i;
    EXPECT_NEAR(got[2 + i][1], -1967 + 6, 1e-6) << i;
  }
  // Without an answer at the caption prompts no caption is drawn.
  EXPECT_TRUE(d.of("TEXT", "QVW_BIJSCHRIFT").empty());
}

TEST_F(Doorsnede, LayerCaptionOfMainAndAdditionalBars) {
  run(L"qvwbalkwap\n0,0\n6000,500\n@page 1\n@set 1031 2\n@ok\n");
  run(L"qvwbijlegwap\n1000,41\n@check 1433\n@set 1010 3\n@set 1027 12\n@set 1035 2000\n@ok\n");
  run(L"qvwbalkdrsn\n1500,600\n1500,-100\n100,250\n1000,-2000\n\n800,-2200\n");
  Drawing d = elevation::read_back_checked();
  if (d.noReader) GTEST_SKIP() << "ezdxf is not installed";
  std::vector<const Ent*> texts = d.of("TEXT", "QVW_BIJSCHRIFT");
  ASSERT_EQ(texts.size(), 1u) << d.raw;
  EXPECT_EQ(texts[0]->extra, "2%%13116 + 3%%13112@0.000000@2.500000");
  // Caption to the left: right-justified before the first leader's end.
  const double r = 10 / std::sqrt(2.0);
  ASSERT_EQ(texts[0]->pts.size(), 2u);
  EXPECT_NEAR(texts[0]->pts[1][0], 1045 - r - 1, 1e-6);
}

TEST_F(Doorsnede, RoundColumnAtEqualAngles) {
  run(L"qvwkolomwap\n0,0\n400,3000\n@check 1422\n@set 1010 5\n@ok\n");
  std::wstring t = run(L"qvwbalkdrsn\n-100,1500\n500,1500\n200,100\n1000,-1000\n1500,-500\n");
  EXPECT_TRUE(has(t, L"Middelpunt van de kolomdoorsnede")) << t;
  Drawing d = elevation::read_back_checked();
  if (d.noReader) GTEST_SKIP() << "ezdxf is not installed";
  ASSERT_EQ(d.of("CIRCLE", "QVW_BEUGEL").size(), 1u) << d.raw;
  std::vector<std::vector<double>> got = dots(d);
  ASSERT_EQ(got.size(), 5u);
  // Five bars of 16 on the radius 171 - 4 - 8 from the centre, from 0 degrees.
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(got[k][0], 1000 + 159 * std::cos(k * 2 * kPi / 5), 1e-4) << k;
    EXPECT_NEAR(got[k][1], -1000 + 159 * std::sin(k * 2 * kPi / 5), 1e-4) << k;
  }
  std::vector<const Ent*> texts = d.of("TEXT", "QVW_BIJSCHRIFT");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->extra, "5%%13116@0.000000@2.500000");
  // One leader per bar to the knee and the shelf, all in one group with
  // the circle and the dots.
  std::vector<const Ent*> lines = d.of("LINE", "QVW_AANHAAL");
  std::vector<const Ent*> section;
  for (const Ent* l : lines)
    if (l->groups == texts[0]->groups) section.push_back(l);
  EXPECT_EQ(section.size(), 6u);
  EXPECT_EQ(d.of("CIRCLE")[0]->groups, texts[0]->groups);
}

TEST_F(Doorsnede, ColumnFacesMergeIntoLayers) {
  // 8 bars on four faces: bar lines of 3, 2 and 3 bars.
  run(L"qvwkolomwap\n0,0\n400,3000\n@check 1421\n@set 1107 400\n@check 1424\n@set 1010 8\n@ok\n");
  run(L"qvwbalkdrsn\n-100,1500\n500,1500\n200,100\n1000,-1000\n\n\n\n");
  Drawing d = elevation::read_back_checked();
  if (d.noReader) GTEST_SKIP() << "ezdxf is not installed";
  // Three layers of 3, 2 and 3 bars from the top.
  std::vector<std::vector<double>> got = dots(d);
  ASSERT_EQ(got.size(), 8u) << d.raw;
  EXPECT_NEAR(got[0][1], got[2][1], 1e-6);
  EXPECT_NEAR(got[3][1], got[4][1], 1e-6);
  EXPECT_NEAR(got[5][1], got[7][1], 1e-6);
  EXPECT_GT(got[0][1], got[3][1]);
  EXPECT_GT(got[3][1], got[5][1]);
  // The outer bars of each layer lie against the stirrup legs.
  EXPECT_NEAR(got[3][0], got[0][0], 1e-6);
  EXPECT_NEAR(got[4][0], got[2][0], 1e-6);
}

TEST_F(Doorsnede, StirrupThroughItsMarkAfterARefusedPick) {
  run(L"qvwbalkwap\n0,0\n6000,500\n@ok\n");
  // A bar is no stirrup: said, and asked again; the run mark of the
  // stirrups leads to their first stirrup through its group.
  std::wstring t = run(L"qvwbalkdrsn\n1000,600\n1000,-100\n3000,461\n@ok\n3000,525.5\n1000,-2000\n\n\n");
  EXPECT_TRUE(has(t, L"Het gekozen object is geen beugel en hoort niet bij een beugel.")) << t;
  Drawing d = elevation::read_back_checked();
  if (d.noReader) GTEST_SKIP() << "ezdxf is not installed";
  EXPECT_EQ(dots(d).size(), 5u) << d.raw;
  EXPECT_EQ(d.of("LWPOLYLINE", "QVW_BEUGEL").size(), 1u);
}

TEST_F(Doorsnede, LayerOutsideTheStirrupAsksForItsEnds) {
  // An additional bar of 3 x 16 on a line above the top bars, beyond the
  // stirrup's reach.
  run(L"qvwbalkwap\n0,0\n6000,500\n@ok\n");
  Point3 edge[2] = {{0, 480, 0}, {6000, 480, 0}};
  ASSERT_EQ(zv_entmake_line(edge, L"0", nullptr, 0), 0);
  run(L"qvwbijlegwap\n1000,480\n@set 1035 2000\n@ok\n");
  // Enter at both end prompts keeps the stirrup's extents widened by 10,
  // then set in by the side cover and by the stirrup and half a bar.
  std::wstring t = run(L"qvwbalkdrsn\n1500,600\n1500,-100\n100,250\n1000,-2000\n\n\n\n\n\n");
  EXPECT_TRUE(has(t, L"Deze staaflaag ligt buiten de beugel")) << t;
  EXPECT_TRUE(has(t, L"Linkeruiteinde van de laag")) << t;
  EXPECT_TRUE(has(t, L"Rechteruiteinde van de laag")) << t;
  Drawing d = elevation::read_back_checked();
  if (d.noReader) GTEST_SKIP() << "ezdxf is not installed";
  std::vector<std::vector<double>> got = dots(d);
  ASSERT_EQ(got.size(), 3u + 2 + 3) << d.raw;
  EXPECT_NEAR(got[0][0], 1029 - 10 + 25 + 16, 1e-6);
  EXPECT_NEAR(got[1][0], 1150, 1e-6);
  EXPECT_NEAR(got[2][0], 1271 + 10 - 25 - 16, 1e-6);
}

TEST_F(Doorsnede, NoBarToDraw) {
  run(L"qvwbalkwap\n0,0\n6000,500\n@ok\n");
  // A line that crosses nothing, and one that crosses only a bar without
  // a mark: the same message box, nothing drawn.
  Point3 bare[2] = {{8000, 0, 0}, {8000, 500, 0}};
  resbuf* xd = wap_element_xdata_chain(wap_element_bar(WAP_ELEMENT_BEAM, WAP_ROLE_MAIN));
  ASSERT_EQ(zv_entmake_pline(bare, 2, L"0", xd, 0, 0), 0);
  acutRelRb(xd);
  for (const wchar_t* line : {L"3000,600\n3000,550\n", L"7900,250\n8100,250\n100,250\n7000,-2000\n"}) {
    std::wstring t = run(std::wstring(L"qvwbalkdrsn\n") + line);
    EXPECT_TRUE(has(t, L"De doorsnedelijn snijdt geen balk- of kolomwapening.")) << t;
  }
  Drawing d = elevation::read_back_checked();
  if (d.noReader) GTEST_SKIP() << "ezdxf is not installed";
  EXPECT_TRUE(d.of("LWPOLYLINE", "QVW_DOORSNEDE").empty());
}

}  // namespace
