// Profiles drawn in section: the outline polylines with their XData, the
// insertion codes, mirroring and rotation, the hatch and the name text with
// its position settings.
#include <cmath>

#include "profile_draw_fixture.h"
#include "steel/tl_files.h"
#include "zv_ini.h"
#include "zv_values.h"

using namespace gildrumtest;

namespace {

class ProfileSection : public ProfileDrawSession {
 protected:
  int section(ProfileDrawSettings s, const std::wstring& script, std::wstring* t = nullptr) {
    int r = -1;
    std::wstring out = draw([&] { return tek_profile_draw_section(&s); }, script, &r);
    if (t) *t = out;
    return r;
  }
  // Bounds of the vertices of one polyline.
  static void bounds(const Drawn& d, double* minx, double* miny, double* maxx, double* maxy) {
    *minx = *miny = 1e300;
    *maxx = *maxy = -1e300;
    for (const Group& g : d.groups)
      if (g.code == 10) {
        *minx = std::min(*minx, g.pt[0]);
        *maxx = std::max(*maxx, g.pt[0]);
        *miny = std::min(*miny, g.pt[1]);
        *maxy = std::max(*maxy, g.pt[1]);
      }
  }
};

TEST_F(ProfileSection, HeaWithHatchAndName) {
  ProfileDrawSettings s = settings(L"HEA200");
  s.hatch = 1;
  s.placeName = 1;
  std::wstring t;
  ASSERT_EQ(section(s, L"1000,1000\n", &t), 0) << t;
  EXPECT_NE(t.find(L"Geef invoegpunt: "), std::wstring::npos) << t;
  std::vector<Drawn> all = drawing_entities();
  std::vector<Drawn> plines = of_type(all, L"LWPOLYLINE");
  ASSERT_EQ(plines.size(), 1u);
  const Drawn& p = plines[0];
  EXPECT_EQ(p.layer(), L"PROF35");
  EXPECT_EQ(p.count(10), 16);
  EXPECT_EQ(int(p.real(70)) & 1, 1);
  EXPECT_EQ(p.text(1001), L"QVS40");
  EXPECT_EQ(p.text(1000), L"HEA200");
  EXPECT_EQ(p.count(1070), 2);
  EXPECT_EQ(p.real(1070, 0), 0);
  EXPECT_EQ(p.real(1070, 1), 0);
  EXPECT_NEAR(p.point(10)[0], 900, 1e-6);
  EXPECT_NEAR(p.point(10)[1], 905, 1e-6);
  EXPECT_NEAR(p.real(42, 3), -std::tan(M_PI / 8), 1e-6);  // the first root arc
  std::vector<Drawn> hatches = of_type(all, L"HATCH");
  ASSERT_EQ(hatches.size(), 1u);
  EXPECT_EQ(hatches[0].text(2), L"U");
  EXPECT_EQ(hatches[0].layer(), L"PROFARC");
  EXPECT_NEAR(hatches[0].real(52), M_PI / 4, 1e-9);
  EXPECT_NEAR(hatches[0].real(41), 0.5, 1e-9);
  EXPECT_EQ(hatches[0].text(1001), L"");  // no XData on the hatch
  std::vector<Drawn> texts = of_type(all, L"TEXT");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text(1), L"HEA200");
  EXPECT_EQ(texts[0].layer(), L"TXT25");
  EXPECT_EQ(texts[0].real(72), 1);  // centre
  EXPECT_EQ(texts[0].real(73), 1);  // bottom
  EXPECT_NEAR(texts[0].point(11)[0], 1000, 1e-6);
  EXPECT_NEAR(texts[0].point(11)[1], 1096, 1e-6);
  EXPECT_NEAR(texts[0].real(40), 2.5, 1e-9);
  EXPECT_EQ(texts[0].text(1001), L"");
  // The text height was missing and is written; the position too.
  const wchar_t* ini = tek_cfg_user_ini();
  double height = 0;
  EXPECT_EQ(zv_ini_use_default(ini, L"Staal", L"ProfielTekstHoogte", -1), 0);
  zv_get_ini(ini, L"Staal", L"ProfielTekstHoogte", ZV_T_REAL, &height);
  EXPECT_EQ(height, 25);
  wchar_t position[81] = L"";
  zv_get_ini(ini, L"Staal", L"ProfielTekstPositie", ZV_T_STRING, position, 81);
  EXPECT_EQ(std::wstring(position), L"MiddenBoven");
  EXPECT_NE(zv_ini_use_default(ini, L"Staal", L"ProfTekstOffsetX", -1), 0);
}

TEST_F(ProfileSection, InsertionCodesAndMirror) {
  // The box of HEA200 (200 wide, 190 high) against the picked point 0,0.
  struct Case {
    uint32_t code;
    int mirror;
    double minx, miny;
  };
  const Case cases[] = {
      {0, 0, -100, -95}, {1, 0, -200, 0},  {2, 0, -100, 0},   {3, 0, 0, 0},    {4, 0, 0, -95},
      {5, 0, 0, -190},   {6, 0, -100, -190}, {7, 0, -200, -190}, {8, 0, -200, -95}, {9, 0, -100, -95},
      {1, 1, 0, 0},      {3, 1, -200, 0},  {5, 1, -200, -190}, {8, 1, 0, -95},
  };
  for (const Case& c : cases) {
    ProfileDrawSettings s = settings(L"HEA200");
    s.insertionCode = c.code;
    s.mirror = c.mirror;
    ASSERT_EQ(section(s, L"0,0\n"), 0);
    std::vector<Drawn> plines = of_type(drawing_entities(), L"LWPOLYLINE");
    ASSERT_FALSE(plines.empty());
    double minx, miny, maxx, maxy;
    bounds(plines.back(), &minx, &miny, &maxx, &maxy);
    EXPECT_NEAR(minx, c.minx, 1e-6) << c.code << " " << c.mirror;
    EXPECT_NEAR(miny, c.miny, 1e-6) << c.code << " " << c.mirror;
    EXPECT_EQ(plines.back().real(1070, 1), c.code);
    run(L"_.ERASE\nALL\n\n");
  }
  // Mirrored, the bulges turn the other way.
  ProfileDrawSettings s = settings(L"HEA200");
  s.mirror = 1;
  ASSERT_EQ(section(s, L"0,0\n"), 0);
  EXPECT_NEAR(of_type(drawing_entities(), L"LWPOLYLINE").back().real(42, 3), std::tan(M_PI / 8), 1e-6);
}

TEST_F(ProfileSection, RotationTurnsOutlineAndHatch) {
  ProfileDrawSettings s = settings(L"BALK300*200");
  s.rotation = 30;  // degrees, the drawing's angle units
  s.hatch = 1;
  ASSERT_EQ(section(s, L"0,0\n"), 0);
  std::vector<Drawn> all = drawing_entities();
  const Drawn p = of_type(all, L"LWPOLYLINE").at(0);
  const double a = M_PI / 6;
  // The first corner (-100, -150) turned by 30 degrees.
  EXPECT_NEAR(p.point(10)[0], -100 * std::cos(a) + 150 * std::sin(a), 1e-6);
  EXPECT_NEAR(p.point(10)[1], -100 * std::sin(a) - 150 * std::cos(a), 1e-6);
  EXPECT_NEAR(of_type(all, L"HATCH").at(0).real(52), 75 * M_PI / 180, 1e-9);
}

// A user outline of two pieces: two closed polylines, one hatch over both.
TEST_F(ProfileSection, UserProfileOfTwoPieces) {
  installSource(std::string(kSmallProfiles) + "PROFILE $RING h=10 b=10 A=50 id=1\n");
  install_.write("ZVALGPG.PRF",
                 "$RING\n9\n  -50.00   -50.00\n   50.00   -50.00\n   50.00    50.00\n  -50.00    50.00\n"
                 "    1e38     1e38\n  -20.00   -20.00\n   20.00   -20.00\n   20.00    20.00\n  -20.00    20.00\n");
  tl_init_file_kinds();
  ProfileDrawSettings s = settings(L"$RING");
  s.hatch = 1;
  s.placeName = 1;
  ASSERT_EQ(section(s, L"0,0\n"), 0);
  std::vector<Drawn> all = drawing_entities();
  std::vector<Drawn> plines = of_type(all, L"LWPOLYLINE");
  ASSERT_EQ(plines.size(), 2u);
  for (const Drawn& p : plines) {
    EXPECT_EQ(p.count(10), 4);
    EXPECT_EQ(p.text(1000), L"$RING");
  }
  ASSERT_EQ(of_type(all, L"HATCH").size(), 1u);
  EXPECT_EQ(of_type(all, L"HATCH")[0].count(92), 2);  // two boundary paths
  std::vector<Drawn> texts = of_type(all, L"TEXT");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text(1), L"RING");  // without the user profile's "$"
}

// A hatch the host refuses (an outline without area) fails the drawing; the
// outline stays for the command to erase.
TEST_F(ProfileSection, RefusedHatchFails) {
  installSource(std::string(kSmallProfiles) + "PROFILE $STREEP h=1 b=2 A=0 id=1\n");
  install_.write("ZVALGPG.PRF", "$STREEP\n2\n  -10.00     0.00\n   10.00     0.00\n");
  tl_init_file_kinds();
  ProfileDrawSettings s = settings(L"$STREEP");
  s.hatch = 1;
  s.placeName = 1;
  std::wstring t;
  EXPECT_EQ(section(s, L"0,0\n", &t), 1) << t;
  std::vector<Drawn> all = drawing_entities();
  EXPECT_EQ(of_type(all, L"LWPOLYLINE").size(), 1u);
  EXPECT_TRUE(of_type(all, L"HATCH").empty());
  EXPECT_TRUE(of_type(all, L"TEXT").empty());
}

TEST_F(ProfileSection, FailuresLeaveTheirResult) {
  std::wstring t;
  // Esc at the point: nothing drawn, object snaps untouched.
  ProfileDrawSettings s = settings(L"HEA200");
  run(L"OSMODE\n33\n");
  EXPECT_EQ(section(s, L"^C\n"), 1);
  EXPECT_TRUE(drawing_entities().empty());
  int32_t osmode = 0;
  zv_get_var(L"OSMODE", ZV_T_SHORT, &osmode, sizeof osmode);
  EXPECT_EQ(osmode, 33);
  // An unknown profile has no outline: the polyline cannot be made.
  s = settings(L"GEENPROFIEL");
  EXPECT_EQ(section(s, L"0,0\n"), ZV_ERROR);
  EXPECT_TRUE(drawing_entities().empty());
}

TEST_F(ProfileSection, TextPositionSetting) {
  struct Case {
    const char* value;  // null: no item
    int bits, hsign, vsign;
    const wchar_t* just;
  };
  const Case cases[] = {
      {nullptr, 2 + 8, 0, 1, L"BC"},  {"MiddenBoven", 2 + 8, 0, 1, L"BC"},
      {"  ", 2 + 8, 0, 1, L"BC"},     {"linksonder", 1 + 32, 1, -1, L"TL"},
      {"RechtsMidden", 4 + 16, -1, 0, L"MR"}, {"LinksRechts", 1 + 16, 1, 0, L"ML"},
      {"onder boven", 2 + 8, 0, 1, L"BC"},    {"Midden", 2 + 16, 0, 0, L"MC"},
  };
  for (const Case& c : cases) {
    const wchar_t* ini = tek_cfg_user_ini();
    if (c.value) {
      std::wstring v(c.value, c.value + strlen(c.value));
      zv_set_ini(ini, L"Staal", L"ProfielTekstPositie", ZV_T_STRING, v.c_str());
    } else {
      zv_del_ini(ini, L"Staal", L"ProfielTekstPositie");
    }
    int32_t bits = 0, hs = 9, vs = 9;
    wchar_t just[3] = L"";
    EXPECT_EQ(tek_profile_text_position(&bits, &hs, &vs, just), 0);
    EXPECT_EQ(bits, c.bits) << (c.value ? c.value : "(none)");
    EXPECT_EQ(hs, c.hsign) << (c.value ? c.value : "(none)");
    EXPECT_EQ(vs, c.vsign) << (c.value ? c.value : "(none)");
    EXPECT_EQ(std::wstring(just), c.just) << (c.value ? c.value : "(none)");
  }
}

// LINK and ONDER: the anchor at the left end of the bottom edge, moved along
// by offset X and away by offset Y; a height of -5 gives 2.5 and stays -5.
TEST_F(ProfileSection, NameTextLeftBelow) {
  const wchar_t* ini = tek_cfg_user_ini();
  zv_set_ini(ini, L"Staal", L"ProfielTekstPositie", ZV_T_STRING, L"Links Onder");
  double height = -5, offX = 4, offY = 3;
  zv_set_ini(ini, L"Staal", L"ProfielTekstHoogte", ZV_T_REAL, &height);
  zv_set_ini(ini, L"Staal", L"ProfTekstOffsetX", ZV_T_REAL, &offX);
  zv_set_ini(ini, L"Staal", L"ProfTekstOffsetY", ZV_T_REAL, &offY);
  ProfileDrawSettings s = settings(L"BALK300*200");
  s.placeName = 1;
  ASSERT_EQ(section(s, L"1000,1000\n"), 0);
  const Drawn text = of_type(drawing_entities(), L"TEXT").at(0);
  EXPECT_EQ(text.real(72), 0);  // left
  EXPECT_EQ(text.real(73), 3);  // top
  EXPECT_NEAR(text.point(11)[0], 900 + 4, 1e-6);
  EXPECT_NEAR(text.point(11)[1], 850 - 3, 1e-6);
  EXPECT_NEAR(text.real(40), 2.5, 1e-9);
  double kept = 0;
  zv_get_ini(ini, L"Staal", L"ProfielTekstHoogte", ZV_T_REAL, &kept);
  EXPECT_EQ(kept, -5);
}

}  // namespace
