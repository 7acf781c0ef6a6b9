// Profiles in front and top view: bands of a fixed length and bands between
// boundary objects with minimum distances, their inner lines, the closed
// ends, the upright name text, and families without views.
#include <algorithm>
#include <array>
#include <cmath>

#include "profile_draw_fixture.h"
#include "zv_ini.h"

using namespace gildrumtest;

namespace {

class ProfileViews : public ProfileDrawSession {
 protected:
  void prepare() override {
    install_.write("ZVALGPG.DAT",
                   profile_file(std::string(kSmallProfiles) +
                                "PROFILE UNP200 h=20 b=7.5 D=.8 t=.85 tf=1.15 r1=1.15 r2=.6 A=32.2 id=3\n"));
  }
  int views(ProfileDrawSettings s, const std::wstring& script, std::wstring* t = nullptr) {
    int r = -1;
    std::wstring out = draw([&] { return tek_profile_draw_views(&s, int(s.view)); }, script, &r);
    if (t) *t = out;
    return r;
  }
  // The profile's lines (those with QVS40) as (x1, y1, x2, y2), each from
  // its lower-left end, with their layers.
  struct Seg {
    double x1, y1, x2, y2;
    std::wstring layer;
  };
  static std::vector<Seg> profile_lines(const std::vector<Drawn>& all) {
    std::vector<Seg> out;
    for (const Drawn& d : of_type(all, L"LINE")) {
      if (d.text(1001) != L"QVS40") continue;
      Seg l{d.point(10)[0], d.point(10)[1], d.point(11)[0], d.point(11)[1], d.layer()};
      if (l.x1 > l.x2 + 1e-9 || (std::fabs(l.x1 - l.x2) <= 1e-9 && l.y1 > l.y2)) {
        std::swap(l.x1, l.x2);
        std::swap(l.y1, l.y2);
      }
      out.push_back(l);
    }
    return out;
  }
  // The layer of the line (x1, y1)-(x2, y2) among lines; "(none)" when absent.
  static std::wstring line_layer(const std::vector<Seg>& lines, double x1, double y1, double x2,
                                 double y2) {
    for (const Seg& l : lines)
      if (std::fabs(l.x1 - x1) < 1e-6 && std::fabs(l.y1 - y1) < 1e-6 && std::fabs(l.x2 - x2) < 1e-6 &&
          std::fabs(l.y2 - y2) < 1e-6)
        return l.layer;
    return L"(none)";
  }
};

// IPE200 in front view on its centre line between two column lines: the
// edges at +-100, the flange lines 8.5 inside, every line from the start
// minimum distance (20) to the end column, both ends closed, the temporary
// boundaries gone.
TEST_F(ProfileViews, FrontViewBetweenColumns) {
  run(L"LINE 0,-500 0,500\n\nLINE 6000,-500 6000,500\n\n");
  ProfileDrawSettings s = settings(L"IPE200");
  s.view = 1;
  s.insertionCode = 1;
  s.showFlangeLines = 1;
  s.startMinimum = 20;
  std::wstring t;
  ASSERT_EQ(views(s, L"1000,0\n5000,0\n0,300\n6000,300\n\n", &t), 0) << t;
  EXPECT_NE(t.find(L"Selecteer de objecten waar het profiel tegenaan komt: "), std::wstring::npos) << t;
  std::vector<Drawn> all = drawing_entities();
  auto lines = profile_lines(all);
  ASSERT_EQ(lines.size(), 6u) << t;
  EXPECT_EQ(line_layer(lines, 20, -100, 6000, -100), L"PROF35");
  EXPECT_EQ(line_layer(lines, 20, 100, 6000, 100), L"PROF35");
  EXPECT_EQ(line_layer(lines, 20, -91.5, 6000, -91.5), L"PROF35");  // flange lines
  EXPECT_EQ(line_layer(lines, 20, 91.5, 6000, 91.5), L"PROF35");
  EXPECT_EQ(line_layer(lines, 20, -100, 20, 100), L"PROF35");      // closed start
  EXPECT_EQ(line_layer(lines, 6000, -100, 6000, 100), L"PROF35");  // closed end
  // Only the two column lines besides the profile: no temporary boundary left.
  EXPECT_EQ(of_type(all, L"LINE").size(), 8u);
  for (const Drawn& d : of_type(all, L"LINE"))
    if (d.text(1001) == L"QVS40") {
      EXPECT_EQ(d.text(1000), L"IPE200");
      EXPECT_EQ(d.real(1070, 0), 1);
      EXPECT_EQ(d.real(1070, 1), 1);
    }
}

// Without closing ends and with a position line on its own layer.
TEST_F(ProfileViews, OpenEndsAndPositionLine) {
  run(L"LINE 0,-500 0,500\n\nLINE 6000,-500 6000,500\n\n");
  int32_t off = 0;
  zv_set_ini(tek_cfg_user_ini(), L"Staal", L"SluitProfielEinden", ZV_T_SHORT, &off);
  ProfileDrawSettings s = settings(L"IPE200");
  s.view = 1;
  s.showPositionLine = 1;
  ASSERT_EQ(views(s, L"1000,0\n5000,0\n0,300\n6000,300\n\n"), 0);
  auto lines = profile_lines(drawing_entities());
  ASSERT_EQ(lines.size(), 3u);
  // Code 0: the picked line is the lower edge, and the position line on it.
  EXPECT_EQ(line_layer(lines, 0, 200, 6000, 200), L"PROF35");
  int onPicked = 0, stram = 0;
  for (const Seg& l : lines) {
    onPicked += std::fabs(l.y1) < 1e-6 && std::fabs(l.y2) < 1e-6 && std::fabs(l.x1) < 1e-6 &&
                std::fabs(l.x2 - 6000) < 1e-6;
    stram += l.layer == L"STRAM";
  }
  EXPECT_EQ(onPicked, 2);
  EXPECT_EQ(stram, 1);
}

// The top view of a UNP: one hidden line at the web thickness below the
// upper edge; fixed length leftwards with an upright name above the band.
TEST_F(ProfileViews, TopViewOfChannelLeftwards) {
  ProfileDrawSettings s = settings(L"UNP200");
  s.view = 2;
  s.fixedLength = 6000;
  s.showWebLines = 1;
  s.placeName = 1;
  std::wstring t;
  ASSERT_EQ(views(s, L"0,0\n-100,0\n", &t), 0) << t;
  std::vector<Drawn> all = drawing_entities();
  auto lines = profile_lines(all);
  ASSERT_EQ(lines.size(), 5u);
  // Drawn leftwards, the band (75 wide) lies below the picked line; the
  // hidden line lies the web thickness inside the upper edge, the edge away
  // from the picked line.
  EXPECT_EQ(line_layer(lines, -6000, 0, 0, 0), L"PROF35");
  EXPECT_EQ(line_layer(lines, -6000, -75, 0, -75), L"PROF35");
  EXPECT_EQ(line_layer(lines, -6000, -75, -6000, 0), L"PROF35");
  EXPECT_EQ(line_layer(lines, 0, -75, 0, 0), L"PROF35");
  EXPECT_EQ(line_layer(lines, -6000, -66.5, 0, -66.5), L"PROFHID");
  const Drawn text = of_type(all, L"TEXT").at(0);
  EXPECT_EQ(text.text(1), L"UNP200");
  EXPECT_NEAR(text.real(50), 0, 1e-9);
  EXPECT_NEAR(text.point(11)[0], -3000, 1e-6);
  EXPECT_NEAR(text.point(11)[1], 1, 1e-6);
}

TEST_F(ProfileViews, FamiliesWithoutViews) {
  for (const wchar_t* name : {L"STRIP200*10", L"BALK300*200"}) {
    ProfileDrawSettings s = settings(name);
    s.view = 1;
    s.fixedLength = 1000;
    std::wstring t;
    EXPECT_EQ(views(s, L"0,0\n100,0\n", &t), -32000) << name;
    EXPECT_NE(t.find(L"Dit profiel kan niet in aanzicht worden getekend."), std::wstring::npos) << t;
    EXPECT_NE(t.find(std::wstring(L"Teken profiel ") + name + L" in doorsnede."), std::wstring::npos) << t;
    EXPECT_TRUE(drawing_entities().empty());
  }
  ProfileDrawSettings s = settings(L"ONBEKEND");
  s.view = 1;
  EXPECT_EQ(views(s, L""), 1);  // the lookup's status, nothing asked
}

// A cancelled boundary selection erases the edges already drawn.
TEST_F(ProfileViews, CancelledSelection) {
  run(L"LINE 0,-500 0,500\n\n");
  ProfileDrawSettings s = settings(L"HEA200");
  s.view = 1;
  EXPECT_EQ(views(s, L"1000,0\n5000,0\n^C\n"), 1);
  EXPECT_EQ(of_type(drawing_entities(), L"LINE").size(), 1u);
  EXPECT_EQ(views(s, L"1000,0\n^C\n"), 1);
  EXPECT_EQ(of_type(drawing_entities(), L"LINE").size(), 1u);
}

TEST_F(ProfileViews, LineEndPoints) {
  run(L"LINE 1,2 3,4\n\nCIRCLE 0,0 5\n");
  std::vector<EntityName> ents;
  ads_name e, prev;
  for (int r = acdbEntNext(nullptr, e); r == RTNORM; r = acdbEntNext(prev, e)) {
    EntityName n;
    n.w[0] = e[0];
    n.w[1] = e[1];
    ents.push_back(n);
    prev[0] = e[0];
    prev[1] = e[1];
  }
  ASSERT_EQ(ents.size(), 2u);
  Point3 a{}, b{};
  ASSERT_EQ(tek_line_end_points(&a, &b, ents[0]), 0);
  EXPECT_EQ(a.x, 1);
  EXPECT_EQ(b.y, 4);
  EXPECT_EQ(tek_line_end_points(&a, &b, ents[1]), 1);
}

}  // namespace
