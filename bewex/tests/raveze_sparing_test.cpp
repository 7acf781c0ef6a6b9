// Opening areas and trimmer bars: flag packing, defaults, the dialog's
// enabling rules, the trimmer geometry beside an opening (also turned by
// the laying area's direction) and qvwsparing drawing a new opening.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "platform/session.h"
#include "raveze/areas/spar_dlg.h"
#include "raveze/areas/wap_leggebied.h"
#include "raveze/areas/wap_spargebied.h"
#include "raveze_area_fixture.h"
#include "zv_entmake.h"
#include "zv_select.h"

namespace {

using namespace areatest;

// One drawn trimmer bar: its ends (polyline without the lead-in point) and
// its layer.
struct Bar {
  Point3 a, b;
  std::wstring layer;
  double length() const { return std::hypot(b.x - a.x, b.y - a.y); }
};

// The bars (polylines with the bar record) in drawing order.
std::vector<Bar> bars() {
  std::vector<Bar> out;
  for_each_selected(acutBuildList(RTDXF0, L"LWPOLYLINE", -3, 1001, L"QVV", 0), [&](EntityRecord& rec) {
    Point3* pts = nullptr;
    int32_t k = 0;
    if (rec.GetVertices(&pts, &k, ZvCoords::World, ZvVertexThird::Flat) == 0 && k == 3)
      out.push_back({pts[1], pts[2], rec.GetLayer()});
    std::free(pts);
  });
  return out;
}

// The VORMCODE of every bar mark, in drawing order.
std::vector<std::wstring> mark_codes() {
  std::vector<std::wstring> out;
  for_each_selected(acutBuildList(RTDXF0, L"INSERT", 2, L"QVWSTFMK", 0), [&](EntityRecord& rec) {
    wchar_t v[ZV_ATT_VALUE_LEN] = L"";
    rec.GetAttribute(L"VORMCODE", v);
    out.push_back(v);
  });
  return out;
}

// The handle of the newest opening insert.
std::wstring last_opening() {
  std::wstring h;
  for_each_selected(acutBuildList(RTDXF0, L"INSERT", 2, L"ZVSPARGEB", 0),
                    [&](EntityRecord& rec) { h = handle_of(rec); });
  return h;
}

class Openings : public AreaSession {
 protected:
  std::string settings(std::string ini) override {
    return std::regex_replace(ini, std::regex("DekkingStandaard=[^\r]*"), "DekkingStandaard=30");
  }
  // A laying area of a side around (-5000,-5000)-(5000,5000) with grade
  // C30/37 (lap factor 40), main layer 1 and distribution layer 2.
  void laying_area(uint32_t side, double direction) {
    CLegGebied area;
    area.m_flags = side;
    area.m_mainDirection = direction;
    wap_leggebied_set_concrete_grade(&area, L"C30/37");
    Point3 pts[4] = {{-5000, -5000, 0}, {5000, -5000, 0}, {5000, 5000, 0}, {-5000, 5000, 0}};
    EntityRecord outline;
    arv::input_push_text(side == WAP_FLAG_TOP ? L"-4000,-4000\n" : L"4000,4000\n");
    ASSERT_EQ(wap_leggebied_update_block(&area, outline, pts, 4), 1);
  }
  // A bottom laying area and an opening whose bottom main slot draws two
  // pairs of the diameter at spacing 150.
  CSparGebied bottom_main_pairs(double diameter) {
    laying_area(WAP_FLAG_BOTTOM, 0);
    CSparGebied area;
    area.m_trimmer[1] = 1;
    area.m_count[1] = 2;
    area.m_diameter[1] = diameter;
    area.m_spacing[1] = 150;
    return area;
  }
  // An opening 1000 x 600 from (0,0) with the area's values; its insert is
  // drawn as the command would, trimmer bars included.
  std::wstring opening(CSparGebied& area) {
    Point3 pts[4] = {{0, 0, 0}, {1000, 0, 0}, {1000, 600, 0}, {0, 600, 0}};
    EntityRecord outline;
    arv::input_push_text(L"500,300\n");
    EXPECT_NE(wap_spargebied_insert(&area, outline, pts, 4), 0);
    return last_opening();
  }
};

// Packing a set of slots and unpacking it again.
TEST(OpeningFlags, PackAndUnpack) {
  struct Case {
    int32_t flags[WAP_SLOTS];
    int32_t packed;
    int32_t unpacked[WAP_SLOTS];
  } cases[] = {
      {{1, 0, 0, 0}, 6, {1, 0, 0, 0}},   {{0, 1, 0, 0}, 5, {0, 1, 0, 0}},
      {{0, 0, 1, 0}, 10, {0, 0, 1, 0}},  {{0, 0, 0, 1}, 9, {0, 0, 0, 1}},
      {{1, 1, 0, 0}, 7, {1, 1, 0, 0}},   {{1, 0, 0, 1}, 15, {1, 1, 1, 1}},
      {{0, 1, 1, 0}, 15, {1, 1, 1, 1}},  {{0, 0, 0, 0}, 0, {0, 0, 0, 0}},
      {{1, 1, 1, 1}, 15, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wap_slots_pack(c.flags), c.packed);
    int32_t back[WAP_SLOTS];
    wap_slots_unpack(c.packed, back);
    EXPECT_TRUE(std::equal(back, back + WAP_SLOTS, c.unpacked)) << c.packed;
  }
}

// A project file without Onderbreken and Ravelen: all interrupted, no
// trimmer bars; the counts are kept from the file.
TEST_F(Openings, DefaultsWithoutPackedFlags) {
  install_.write("project/PROJDATA.INI", "[RAVEZE Settings]\r\nAantalVWO=3\r\nOnderbreken=\r\n");
  CSparGebied area;
  area.m_interrupt[0] = 0;
  area.m_trimmer[1] = 1;
  area.LoadDefaults();
  for (int s = 0; s < WAP_SLOTS; ++s) EXPECT_EQ(area.m_trimmer[s], 0);
  EXPECT_EQ(area.m_count[3], 3);
  EXPECT_EQ(area.m_diameter[0], 8.0);
  EXPECT_EQ(area.m_flags, 0u);
}

// The enabling rule: the bottom group only while top and bottom differ,
// each slot's lists only with its trimmer box; equal copies the top slots.
TEST_F(Openings, DialogEnablingAndEqualSides) {
  CAcModuleResourceOverride resources;
  CSparDlg dlg;
  dlg.m_area.m_trimmer[0] = 1;
  arv::input_push_text(L"@show\n@check 1290 0\n@check 1283\n@show\n@check 1290\n@set 1288 2\n@set 1289 10\n@ok\n");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  std::wstring t = fresh();
  size_t first = t.find(L"[state of"), second = t.find(L"[state of", first + 1);
  ASSERT_NE(second, std::wstring::npos) << t;
  std::wstring s1 = t.substr(first, second - first), s2 = t.substr(second);
  s2 = s2.substr(0, s2.find(L"@check"));
  // Equal on: 7 bottom controls, 6 bottom combos, 6 top combos of slot 2.
  EXPECT_EQ(count(s1, L"(disabled)"), 7 + 6 + 3) << s1;
  // Apart, slot 3 on: the slot 1 and slot 2 combos stay off.
  EXPECT_EQ(count(s2, L"(disabled)"), 6) << s2;
  EXPECT_TRUE(has(s1, L"1028 combo \"150\"")) << s1;
  EXPECT_EQ(dlg.m_area.m_topEqualsBottom, 1);
  EXPECT_EQ(dlg.m_area.m_trimmer[1], 1);
  EXPECT_EQ(dlg.m_area.m_count[1], 2);
  EXPECT_EQ(dlg.m_area.m_diameter[1], 10.0);
  EXPECT_EQ(dlg.m_area.m_trimmer[3], dlg.m_area.m_trimmer[2]);
}

// The main-direction pairs of a 1000 x 600 opening: two pairs at cover 30
// and spacing 150, 1800 long with a lap of 400; a count of 5 draws 3 pairs.
TEST_F(Openings, TrimmerGeometry) {
  CSparGebied area = bottom_main_pairs(10);
  opening(area);
  std::vector<Bar> b = bars();
  ASSERT_EQ(b.size(), 4u);
  const double ys[4] = {-30, 630, -180, 780};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(b[i].a.y, ys[i], 1e-6) << i;
    EXPECT_NEAR(b[i].b.y, ys[i], 1e-6) << i;
    EXPECT_NEAR(b[i].length(), 1800, 1e-6);
    EXPECT_NEAR(std::fmin(b[i].a.x, b[i].b.x), -400, 1e-6);
  }
  for (const std::wstring& code : mark_codes()) EXPECT_EQ(code, L"07_Recht#011");
  // No top laying area: the top slot draws nothing after the message.
  area.m_trimmer[1] = 0;
  area.m_trimmer[2] = 1;
  area.m_count[2] = 5;
  fresh();
  opening(area);
  EXPECT_TRUE(has(fresh(), L"Er is geen leggebied gevonden op laag RAV_LEGGEBIED_BOVEN."));
  EXPECT_EQ(bars().size(), 4u);
  laying_area(WAP_FLAG_TOP, 0);
  opening(area);
  std::vector<Bar> all = bars();
  ASSERT_EQ(all.size(), 4u + 6u);
  // Distribution bars: at x = -30, -180, -330 left, 1030 ... right, 1400 long.
  for (size_t i = 4; i < all.size(); ++i) {
    EXPECT_NEAR(all[i].a.x, all[i].b.x, 1e-6);
    EXPECT_NEAR(all[i].length(), 600 + 2 * 320, 1e-6);  // diameter 8 x 40
  }
  EXPECT_NEAR(all[8].a.x, -330, 1e-6);
  EXPECT_NEAR(all[9].a.x, 1330, 1e-6);
}

// The lap is the slot's diameter times the grade's factor, a fraction of a
// millimetre included: 12.5 x 40 = 500 on either side of the opening.
TEST_F(Openings, TrimmerLapOfAFractionalDiameter) {
  CSparGebied area = bottom_main_pairs(12.5);
  opening(area);
  std::vector<Bar> b = bars();
  ASSERT_EQ(b.size(), 4u);
  for (const Bar& bar : b) {
    EXPECT_NEAR(bar.length(), 2000, 1e-6);
    EXPECT_NEAR(std::fmin(bar.a.x, bar.b.x), -500, 1e-6);
  }
}

// At 30 degrees the bars run along that direction and frame the opening's
// box measured in it.
TEST_F(Openings, TrimmerBarsTurnWithTheLayingArea) {
  laying_area(WAP_FLAG_BOTTOM, 30);
  CSparGebied area;
  area.m_trimmer[1] = 1;
  area.m_count[1] = 1;
  area.m_diameter[1] = 10;
  opening(area);
  std::vector<Bar> b = bars();
  ASSERT_EQ(b.size(), 2u);
  const double pi = 3.14159265358979323846, a = 30 * pi / 180;
  // In the turned frame the outline's corners give x from 0 to 1166.0 and
  // y from -500 to 519.6 (about the first vertex).
  const double cs = std::cos(a), sn = std::sin(a);
  double minu = 1e9, maxu = -1e9, minv = 1e9, maxv = -1e9;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {1000.0, 0.0}, {1000.0, 600.0}, {0.0, 600.0}}) {
    double u = x * cs + y * sn, v = -x * sn + y * cs;
    minu = std::fmin(minu, u), maxu = std::fmax(maxu, u);
    minv = std::fmin(minv, v), maxv = std::fmax(maxv, v);
  }
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(std::atan2(b[i].b.y - b[i].a.y, b[i].b.x - b[i].a.x), a, 1e-6);
    EXPECT_NEAR(b[i].length(), maxu - minu + 800, 1e-6);
    double v = -b[i].a.x * sn + b[i].a.y * cs;
    EXPECT_NEAR(v, i == 0 ? minv - 30 : maxv + 30, 1e-6);
  }
}

// qvwsparing: a new opening with trimmer bars in the top main slot and top
// equals bottom: two pairs per side, bottom side first, 8 bars with marks;
// the block holds ONDERBREKEN 15 and RAVELEN 7.
TEST_F(Openings, NewOpeningThroughTheCommand) {
  laying_area(WAP_FLAG_BOTTOM, 0);
  laying_area(WAP_FLAG_TOP, 0);
  std::wstring t = run(
      L"qvwsparing\n\n0,0\n1000,600\n\n\n@check 1280\n@set 1288 2\n@set 1289 10\n@set 1028 150\n"
      L"@ok\n500,300\n");
  std::vector<Bar> b = bars();
  ASSERT_EQ(b.size(), 8u) << t;
  std::vector<std::wstring> codes = mark_codes();
  ASSERT_EQ(codes.size(), 8u);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(codes[i], i < 4 ? L"07_Recht#011" : L"07_Recht#001");
  for (const Bar& bar : b) EXPECT_NEAR(bar.length(), 1800, 1e-6);
  EXPECT_NEAR(b[2].a.y, -180, 1e-6);
  std::wstring h = last_opening();
  EXPECT_EQ(attribute(h, L"ONDERBREKEN"), L"15");
  EXPECT_EQ(attribute(h, L"RAVELEN"), L"7");
  EXPECT_EQ(attribute(h, L"DIAMHWO"), L"10");
  EXPECT_EQ(layer_of(h), L"RAV_SPARING_SPAR");
  std::string ini = projdata();
  EXPECT_NE(ini.find("Ravelen=7"), std::string::npos) << ini;
  EXPECT_NE(ini.find("AantalHWO=2"), std::string::npos) << ini;
}

}  // namespace
