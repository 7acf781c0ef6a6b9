// Connection details as a user runs them: qvaboutpatrn, qvakopplaat and
// qvavoetplaat through their dialogs with the drawing saved and read back,
// the weld lines of qvalaslijn and qvalasobject, the pattern settings'
// getters and the click rules of the pattern preview.
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/tek_entry.h"
#include "profile_draw_fixture.h"
#include "profile_fixture.h"
#include "steel/tek_bolt_pattern.h"
#include "steel/tek_bolt_pattern_ui.h"
#include "zv_ini.h"
#include "zv_values.h"
#include "arx/dbads.h"

using namespace gildrumtest;

namespace {

std::string narrow_list(const wchar_t* w) { return std::string(w, w + wcslen(w)); }

class Connections : public ProfileSession {
 protected:
  EntryPoint entry() override { return acrxEntryPoint; }
  void prepare() override {
    install(profile_file(kSmallProfiles));
    fs::copy_file(appdir() / "BOUTGAT.dxf", install_.dir() / "BOUTGAT.dxf");
    if (!user_.empty()) install_.write(kUserFile, user_);
  }
  static std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }
  // Saves the drawing, opens it again and answers its entities.
  std::vector<Drawn> saved() {
    const std::string path = (install_.dir() / "uit.dxf").string();
    EXPECT_TRUE(arv::host_save_drawing(path));
    arv::host_close_drawing();
    EXPECT_NE(arv::host_open_drawing(path), nullptr);
    fresh();
    return drawing_entities();
  }
  static std::vector<Drawn> named(const std::vector<Drawn>& all, const std::wstring& block) {
    std::vector<Drawn> out;
    for (const Drawn& d : of_type(all, L"INSERT"))
      if (d.text(2) == block) out.push_back(d);
    return out;
  }
  // The dimensions' (measurement, dimension line x, dimension line y).
  static std::vector<std::array<double, 3>> dims(const std::vector<Drawn>& all) {
    std::vector<std::array<double, 3>> out;
    for (const Drawn& d : of_type(all, L"DIMENSION"))
      out.push_back({std::round(d.real(42) * 100) / 100, d.point(10)[0], d.point(10)[1]});
    return out;
  }
  static std::vector<std::wstring> texts(const std::vector<Drawn>& all) {
    std::vector<std::wstring> out;
    for (const Drawn& d : of_type(all, L"TEXT")) out.push_back(d.text(1) + L"@" + d.layer());
    return out;
  }
  std::string user_;  // the user settings file, when a fixture gives one
};

// The same with a user settings file.
class HolesWithoutInsertionPoint : public Connections {
  void prepare() override {
    user_ = "[Staal]\nPatroonMaatvoerInvoegpunt=0\nPatroonType=gaten\n";
    Connections::prepare();
  }
};
class HeadPlateFormats : public Connections {
  void prepare() override {
    user_ = "[Staal]\nKopplaatPosnrFormat=Pos. [POSNR]\n";
    Connections::prepare();
  }
};
class WeldSpacingBroken : public Connections {
  void prepare() override {
    user_ = "[Staal]\nLaslijnAfstand=-1\n";
    Connections::prepare();
  }
};
// The test module, whose command qvatest runs a test's own code.
class PatternSettings : public ProfileSession {
 protected:
  void prepare() override { install(profile_file(kSmallProfiles)); }
};

// --- qvaboutpatrn -------------------------------------------------------------------

TEST_F(Connections, BoltPatternHolesDimensionsAndText) {
  const std::wstring t = run(
      L"qvaboutpatrn\n@set diameter 18\n@set 0_delta 60,60\n@set 1_delta 80\n@ok\n0,0\n");
  const std::vector<Drawn> all = saved();
  const std::vector<Drawn> holes = named(all, L"BOUTGAT");
  ASSERT_EQ(holes.size(), 6u) << narrow(t);
  const double xs[3] = {-60, 0, 60}, ys[2] = {-40, 40};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_DOUBLE_EQ(holes[i].point(10)[0], xs[i % 3]);
    EXPECT_DOUBLE_EQ(holes[i].point(10)[1], ys[i / 3]);
    EXPECT_DOUBLE_EQ(holes[i].real(41), 18);
    EXPECT_EQ(holes[i].layer(), L"25");
  }
  // From the insertion point, then the row, each chain one step (8) further
  // out; then along Y to the right.
  const std::vector<std::array<double, 3>> expected = {
      {60, 0, -48}, {60, 0, -56}, {60, 60, -56}, {40, 68, 0}, {80, 76, 40}};
  const auto got = dims(all);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_DOUBLE_EQ(got[i][0], expected[i][0]) << i;
    EXPECT_NEAR(got[i][1], expected[i][1], 1e-9) << i;
    EXPECT_NEAR(got[i][2], expected[i][2], 1e-9) << i;
  }
  EXPECT_EQ(texts(all), std::vector<std::wstring>{L"Bouten %%c18@TXT25"});
}

// A Y distance of 0 leaves its row out; the chain merges the equal rows. A
// second group without a diameter draws nothing; the insertion code from a
// click in the bottom left third puts the pattern's corner on the point.
TEST_F(HolesWithoutInsertionPoint, SkippedRowEmptyGroupAndCorner) {
  const std::wstring t = run(
      L"qvaboutpatrn\n@set diameter 10\n@set 0_delta 0\n@set 1_delta 50,0,50\n"
      L"@click prf_image 1,200\n@ok\n100,100\n");
  const std::vector<Drawn> all = saved();
  const std::vector<Drawn> holes = named(all, L"BOUTGAT");
  ASSERT_EQ(holes.size(), 3u) << narrow(t);
  // Code 3 (bottom left): the pattern lies right of and above the point.
  const double ys[3] = {100, 150, 200};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(holes[i].point(10)[0], 100);
    EXPECT_DOUBLE_EQ(holes[i].point(10)[1], ys[i]);
  }
  const auto got = dims(all);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_DOUBLE_EQ(got[0][0], 50);
  EXPECT_DOUBLE_EQ(got[1][0], 50);
  EXPECT_EQ(texts(all), std::vector<std::wstring>{L"Gaten %%c10@TXT25"});
}

TEST_F(Connections, BoltPatternCancelDrawsNothing) {
  for (const wchar_t* script : {L"qvaboutpatrn\n@cancel\n", L"qvaboutpatrn\n@set diameter 8\n@ok\n^C\n"}) {
    run(script);
    EXPECT_TRUE(named(drawing_entities(), L"BOUTGAT").empty()) << narrow(script);
  }
}

TEST_F(Connections, PatternDialogAddsAGroupAndRefusesBadLists) {
  std::wstring t = run(L"qvaboutpatrn\n@set diameter 12\n@set 1_delta 1\n@show\n@set 0_delta 6a\n@ok\n@cancel\n");
  EXPECT_TRUE(has(t, L"list_box volgnr_list = \"0\" [\"1\", \"2\"]")) << narrow(t);
  EXPECT_TRUE(has(t, L"Scheid de afstanden met komma's")) << narrow(t);
}

// The settings dialog from the pattern dialog: symmetry off opens the offset
// tiles, the choices reach the user settings; under a profile a group that
// leaves the plate is warned about.
TEST_F(Connections, PatternSettingsFromThePatternDialog) {
  std::wstring t = run(
      L"qvavoetplaat\n@press edit\n@check symmetrisch 0\n@check 102_type 1\n@set boutkwal \n"
      L"@set cur_blok GAT\n@ok\n@set pos_nr 1\n@show\n@set 0_pat_offset 350\n@set diameter 20\n"
      L"@set 0_delta 100\n@set 1_delta 10\n@ok\n@cancel\n");
  EXPECT_TRUE(has(t, L"edit_box 0_pat_offset = \"0.0000\"\n")) << narrow(t);
  EXPECT_TRUE(has(t, L"Het patroon komt in X-richting buiten de plaat.")) << narrow(t);
  endHost();
  const std::string user = install_.read(kUserFile);
  for (const char* line : {"PatroonSymmetrisch=0", "PatroonType=Gaten", "PatroonBoutkwaliteit=0",
                           "PatroonBloknaam=GAT"})
    EXPECT_TRUE(has(user, line)) << line << "\n" << user;
}

// --- qvakopplaat ----------------------------------------------------------------------

TEST_F(HeadPlateFormats, HolesFromTheCornerDimensionsAndTexts) {
  const std::wstring t = run(
      L"qvakopplaat\n@set pos_nr 7\n@set 0_afm 100\n@set 1_afm 80\n@set 2_afm 10\n"
      L"@set 0_pat_offset 20\n@set 1_pat_offset 15\n@set diameter 14\n@set 0_delta 60\n"
      L"@set 1_delta 30\n@ok\n1000,1000\n");
  const std::vector<Drawn> all = saved();
  const std::vector<Drawn> holes = named(all, L"BOUTGAT");
  ASSERT_EQ(holes.size(), 4u) << narrow(t);
  const double at[4][2] = {{20, 15}, {80, 15}, {20, 45}, {80, 45}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(holes[i].point(10)[0], 1000 + at[i][0]);
    EXPECT_DOUBLE_EQ(holes[i].point(10)[1], 1000 + at[i][1]);
  }
  const std::vector<Drawn> plate = of_type(all, L"LWPOLYLINE");
  ASSERT_EQ(plate.size(), 1u);
  EXPECT_EQ(plate[0].layer(), L"PROF35");
  EXPECT_DOUBLE_EQ(plate[0].point(10, 2)[0], 1100);
  EXPECT_DOUBLE_EQ(plate[0].point(10, 2)[1], 1080);
  const auto got = dims(all);
  ASSERT_EQ(got.size(), 4u);
  const double measured[4] = {20, 80, 15, 45};
  for (size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(got[i][0], measured[i]) << i;
  EXPECT_LT(got[1][2], got[0][2]);  // stacked below the plate
  EXPECT_GT(got[3][1], got[2][1]);  // and to the right of it
  EXPECT_EQ(texts(all), (std::vector<std::wstring>{L"Pos. 7@TXT25", L"Kopplaat 100 x 80 x 10@TXT25",
                                                    L"Gaten %%c14@TXT25"}));
}

TEST_F(Connections, HeadPlateRowAtAnAngleGrowsThePlate) {
  const std::wstring t = run(
      L"qvakopplaat\n@set cur_rotatie 30\n@set diameter 10\n@set 0_delta 50,50\n@set pos_nr 1\n@show\n@ok\n0,0\n");
  EXPECT_TRUE(has(t, L"edit_box 1_delta = \"\" (disabled)")) << narrow(t);
  // Span 100 cos 30 + offset 19 + 1.2 x 10 along X.
  EXPECT_TRUE(has(t, L"edit_box 0_afm = \"117.6025\"")) << narrow(t);
  const std::vector<Drawn> holes = named(drawing_entities(), L"BOUTGAT");
  ASSERT_EQ(holes.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(holes[i].point(10)[0], 19 + 50.0 * i * std::cos(M_PI / 6), 1e-9);
    EXPECT_NEAR(holes[i].point(10)[1], 19 + 50.0 * i * std::sin(M_PI / 6), 1e-9);
  }
}

// --- qvavoetplaat -----------------------------------------------------------------------

TEST_F(Connections, BasePlateUnderAProfile) {
  const std::wstring t = run(
      L"qvavoetplaat\n@set prof_naam HEA200\n@set 0_afm 400\n@set 1_afm 400\n@set 2_afm 20\n"
      L"@set pos_nr P1\n@ok\n0,0\n500,0\n");
  const std::vector<Drawn> all = saved();
  const std::vector<Drawn> plines = of_type(all, L"LWPOLYLINE");
  ASSERT_EQ(plines.size(), 2u) << narrow(t);
  EXPECT_EQ(plines[0].layer(), L"PROF25");
  EXPECT_DOUBLE_EQ(plines[1].point(10, 0)[0], -200);
  EXPECT_DOUBLE_EQ(plines[1].point(10, 2)[1], 200);
  EXPECT_EQ(of_type(all, L"HATCH").size(), 1u);
  // Below: the chain -200, -100, 100, 200, then the overall 400 one step out.
  const auto got = dims(all);
  ASSERT_GE(got.size(), 4u);
  EXPECT_DOUBLE_EQ(got[0][0], 100);
  EXPECT_DOUBLE_EQ(got[1][0], 200);
  EXPECT_DOUBLE_EQ(got[2][0], 100);
  EXPECT_DOUBLE_EQ(got[3][0], 400);
  EXPECT_LT(got[3][2], got[0][2]);
  const std::vector<std::wstring> words = texts(all);
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0], L"Profiel HEA200@TXT25");
  EXPECT_EQ(words[1], L"Voetplaat 400 x 400 x 20@TXT25");
  EXPECT_EQ(words[2], L"POSNR : P1@TXT50");
  // The plate sizes are kept for the next time.
  endHost();
  EXPECT_TRUE(has(install_.read(kUserFile), "DefaultVoetplaatAfm=400.000000,400.000000,20.000000"));
}

TEST_F(Connections, BasePlateRefusesAnUnknownProfile) {
  const std::wstring t = run(L"qvavoetplaat\n@set prof_naam XYZ123\n@ok\n@ok\n@cancel\n");
  EXPECT_TRUE(has(t, L"Profiel XYZ123 bestaat niet.")) << narrow(t);
  EXPECT_TRUE(of_type(drawing_entities(), L"LWPOLYLINE").empty());
}

// --- Weld lines -----------------------------------------------------------------------

TEST_F(Connections, WeldLineTicksAndSides) {
  std::wstring t = run(L"qvalaslijn\n0,0\n12,0\n5\n\n");
  std::vector<Drawn> all = saved();
  ASSERT_EQ(named(all, L"DL1").size(), 1u) << narrow(t);
  EXPECT_DOUBLE_EQ(named(all, L"DL1")[0].point(10)[0], 6);
  EXPECT_TRUE(of_type(all, L"LINE").empty());  // the path line is gone

  t = run(L"qvalaslijn\n0,100\n20,100\n\nNee\n");
  all = drawing_entities();
  EXPECT_EQ(named(all, L"DL2").size(), 3u) << narrow(t);
  EXPECT_EQ(named(all, L"DL1").size(), 1u);

  // Cancelling leaves nothing of the command.
  run(L"qvalaslijn\n0,200\n20,200\n\n^C\n");
  all = drawing_entities();
  EXPECT_EQ(named(all, L"DL1").size(), 1u);
  EXPECT_TRUE(of_type(all, L"LINE").empty());
}

TEST_F(WeldSpacingBroken, BlocksAndSpacingSetting) {
  run(L"qvalaslijn\n0,0\n12,0\n\n\n");
  // DL2 is made beside DL1, its line pointing down.
  resbuf* b = acdbTblSearch(L"BLOCK", L"DL2", 1);
  ASSERT_NE(b, nullptr);
  EntityName first;
  ASSERT_EQ(zv_rb_get(b, -2, ZV_T_ENAME, &first, 1), 0);
  acutRelRb(b);
  resbuf* line = acdbEntGet(first.w);
  Point3 end{};
  EXPECT_EQ(zv_rb_get(line, 11, ZV_T_POINT3, &end, 1), 0);
  acutRelRb(line);
  EXPECT_DOUBLE_EQ(end.y, -4);
  endHost();
  EXPECT_TRUE(has(install_.read(kUserFile), "LaslijnAfstand=5.000000"));
}

TEST_F(Connections, WeldObjectsCancelAtTheThirdRemovesAll) {
  run(L"_.LINE\n0,0\n100,0\n\n_.CIRCLE\n0,300\n50\n_.ARC\n0,500\n100,600\n200,500\n");
  const std::wstring t = run(L"qvalasobject\n50,0\n0,350\n100,600\n\n\n\n\n\n^C\n");
  EXPECT_TRUE(named(drawing_entities(), L"DL1").empty()) << narrow(t);
  EXPECT_EQ(count(t, L"Afstand tussen de lasstreepjes"), 3) << narrow(t);
}

// --- Settings and click rules -----------------------------------------------------------

TEST_F(PatternSettings, Getters) {
  struct Case {
    const char* type;
    int expected;
    const char* stored;  // what the file holds afterwards ("" the line is absent)
  };
  const Case cases[] = {{nullptr, TEK_PATTERN_BOLTS, ""},
                        {"gaten", TEK_PATTERN_HOLES, "PatroonType=gaten"},
                        {"BOUTGAT", TEK_PATTERN_BOLTS, "PatroonType=BOUTGAT"},
                        {"staal", TEK_PATTERN_BOLTS, "PatroonType=Bouten"}};
  for (const Case& c : cases) {
    inCommand([&] {
      const wchar_t* ini = tek_cfg_user_ini();
      zv_del_ini(ini, L"Staal", L"PatroonType");
      if (c.type) {
        std::wstring v(c.type, c.type + strlen(c.type));
        zv_set_ini(ini, L"Staal", L"PatroonType", ZV_T_STRING, v.c_str());
      }
      EXPECT_EQ(tek_pattern_type(), c.expected) << (c.type ? c.type : "missing");
      wchar_t v[ZV_INI_VALUE_LEN] = L"";
      const int missing = zv_get_ini(ini, L"Staal", L"PatroonType", ZV_T_STRING, v, ZV_INI_VALUE_LEN);
      std::wstring want(c.stored, c.stored + strlen(c.stored));
      EXPECT_EQ(missing ? std::wstring() : L"PatroonType=" + std::wstring(v), want);
    });
  }
  inCommand([&] {
    const wchar_t* ini = tek_cfg_user_ini();
    wchar_t v[ZV_INI_VALUE_LEN];
    zv_set_ini(ini, L"Staal", L"PatroonBloknaam", ZV_T_STRING, L"   ");
    tek_pattern_block_name(v, ZV_INI_VALUE_LEN);
    EXPECT_STREQ(v, L"BOUTGAT");
    zv_get_ini(ini, L"Staal", L"PatroonBloknaam", ZV_T_STRING, v, ZV_INI_VALUE_LEN);
    EXPECT_STREQ(v, L"   ");  // a blank name is not written over
    zv_del_ini(ini, L"Staal", L"PatroonBoutkwaliteit");
    tek_pattern_bolt_quality(v, ZV_INI_VALUE_LEN);
    EXPECT_STREQ(v, L"0");
    zv_set_ini(ini, L"Staal", L"PatroonBoutkwaliteit", ZV_T_STRING, L" 8.8 ");
    wchar_t text[256];
    tek_pattern_hole_text(20, text, 256);
    EXPECT_STREQ(text, L"Bouten %%c20 kwaliteit 8.8");
    zv_set_ini(ini, L"Staal", L"PatroonKleuren", ZV_T_STRING, L"3,5");
    EXPECT_EQ(tek_pattern_colour(0), 3);
    EXPECT_EQ(tek_pattern_colour(4), 5);
    zv_set_ini(ini, L"Staal", L"PatroonKleuren", ZV_T_STRING, L"rood");
    EXPECT_EQ(tek_pattern_colour(1), 1);
  });
}

TEST(PatternGrid, RowsAndHolesFromDistanceLists) {
  struct Case {
    const wchar_t* dx;
    const wchar_t* dy;
    std::vector<std::array<double, 2>> holes;
    size_t firstRow;
  };
  const Case cases[] = {
      {L"50,50", L"", {{0, 0}, {50, 0}, {100, 0}}, 3},
      {L"50,0", L"", {{0, 0}, {50, 0}}, 2},
      {L"0", L"0", {{0, 0}}, 1},
      {L"", L"x", {{0, 0}}, 1},  // unreadable lists are one distance 0
      {L"2*10", L"5", {{0, 0}, {10, 0}, {20, 0}, {0, 5}, {10, 5}, {20, 5}}, 3},
      {L"10", L"5,0,5", {{0, 0}, {10, 0}, {0, 5}, {10, 5}, {0, 10}, {10, 10}}, 2},
  };
  for (const Case& c : cases) {
    size_t first = 0;
    const std::vector<Point3> got = tek_pattern_grid(Point3{0, 0, 0}, tek_pattern_distances(c.dx),
                                                     tek_pattern_distances(c.dy), &first);
    ASSERT_EQ(got.size(), c.holes.size()) << narrow_list(c.dx) << " / " << narrow_list(c.dy);
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_DOUBLE_EQ(got[i].x, c.holes[i][0]);
      EXPECT_DOUBLE_EQ(got[i].y, c.holes[i][1]);
    }
    EXPECT_EQ(first, c.firstRow);
  }
}

TEST(PatternClicks, ThirdsWithSymmetry) {
  struct Case {
    int x, y, code;
  };
  // A 90 x 60 image: thirds of 30 and 20; a border belongs to the middle.
  const Case cases[] = {{5, 5, 5},   {45, 5, 6},  {85, 5, 7},  {5, 30, 4},  {45, 30, 0},
                        {85, 30, 8}, {5, 55, 3},  {45, 55, 2}, {85, 55, 1}, {30, 20, 0},
                        {60, 40, 0}, {29, 19, 5}, {61, 41, 1}, {91, 30, -1}};
  for (const Case& c : cases) EXPECT_EQ(tek_pattern_third_code(90, 60, c.x, c.y), c.code) << c.x << "," << c.y;
}

TEST(PatternClicks, NearestReferencePoint) {
  double x[9], y[9];
  for (int k = 0; k < 9; ++k) tek_pattern_reference_point(k, 10, 5, &x[k], &y[k]);
  EXPECT_EQ(x[1], 10);  // bottom right
  EXPECT_EQ(y[1], -5);
  EXPECT_EQ(x[5], -10);  // top left
  EXPECT_EQ(y[5], 5);
  EXPECT_EQ(tek_pattern_nearest_code(x, y, 9, -4, 3), 1);
  EXPECT_EQ(tek_pattern_nearest_code(x, y, 0.5, 0.5, 3), 0);
  EXPECT_EQ(tek_pattern_nearest_code(x, y, 5, 2.5, 3), -1);  // too far from every point
}

// In profile mode the nearest reference point of the turned profile counts.
TEST_F(PatternSettings, ProfileModeClickFindsTheTurnedCorner) {
  inCommand([&] {
    BoltPattern p = {};
    p.profileMode = 1;
    wcscpy(p.profileName, L"HEA200");
    p.plate[0] = p.plate[1] = 400;
    ASSERT_EQ(tek_bolt_pattern_reset_groups(&p), 0);
    // The plate, centred on the insertion point, fills the picture's height:
    // the profile's corners lie at +-100, +-95 of the centre (180, 150).
    const double s = (300 - 10) * 0.9 / 400;
    EXPECT_EQ(tek_bolt_pattern_click(p, 360, 300, int(180 + 100 * s), int(150 + 95 * s)), 1);
    EXPECT_EQ(tek_bolt_pattern_click(p, 360, 300, 180, 150), 0);
    EXPECT_EQ(tek_bolt_pattern_click(p, 360, 300, 5, 5), -1);
    p.rotation = 90;  // the bottom right corner turns to the top right
    EXPECT_EQ(tek_bolt_pattern_click(p, 360, 300, int(180 + 95 * s), int(150 - 100 * s)), 1);
    tek_bolt_pattern_free(&p);
  });
}

}  // namespace
