// The beam commands as a user drives them in the module: beam plans from
// centre lines (qvabalkplan), the outline editor (qvablktek) and the beam
// cross-section (qvabalktek), read back from the drawing; and the stirrup's
// geometry in drawings of other units.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "app/tek_entry.h"
#include "foundations/beams/tek_beam_cmds.h"
#include "foundations/beams/tek_beam_outline.h"
#include "profile_draw_fixture.h"

using namespace gildrumtest;

namespace {

// Each wide character is cast to char, which is enough for the ASCII text printed with failed
// checks.
std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// The vertices (x, y) of an LWPOLYLINE as read back.
// The vertices (x, y) of an LWPOLYLINE as read back, rounded to 1e-6.
std::vector<std::pair<double, double>> vertices(const Drawn& d) {
  std::vector<std::pair<double, double>> v;
  // Rounding lets whole vertex lists be compared with EXPECT_EQ despite floating noise. Adding 0.0
  // turns a rounded -0.0 into +0.0.
  auto r = [](double a) { return std::round(a * 1e6) / 1e6 + 0.0; };
  for (int i = 0; i < d.count(10); ++i) v.push_back({r(d.point(10, i)[0]), r(d.point(10, i)[1])});
  return v;
}

bool has_vertex(const Drawn& d, double x, double y) {
  for (auto [px, py] : vertices(d))
    if (std::fabs(px - x) < 1e-6 && std::fabs(py - y) < 1e-6) return true;
  return false;
}

// The empty write comes first, then the copy from the application directory replaces it.
// overwrite_existing is needed because by then the file exists.
class Beams : public GildrumSession {
 protected:
  EntryPoint entry() override { return acrxEntryPoint; }
  void prepare() override {
    install_.write("QVASTAAF.dxf", "");
    std::filesystem::copy_file(appdir() / "QVASTAAF.dxf", install_.dir() / "QVASTAAF.dxf",
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::vector<Drawn> all() { return drawing_entities(); }
  std::vector<Drawn> plines() { return of_type(all(), L"LWPOLYLINE"); }
  std::vector<Drawn> lines() { return of_type(all(), L"LINE"); }
};

// --- qvabalkplan --------------------------------------------------------

TEST_F(Beams, PlanOfOneLineAndOfAnL) {
  // The LINE is picked at its midpoint, Enter ends the selection, and genereer draws. The outline
  // is closed, since bit 1 of group 70 is set, and it uses the default 200 on each side.
  std::wstring t = run(L"_.LINE\n0,0\n1000,0\n\nqvabalkplan\n@press sel_lijnen\n500,0\n\n@press genereer\n");
  std::vector<Drawn> p = plines();
  ASSERT_EQ(p.size(), 1u) << narrow(t);
  EXPECT_EQ(p[0].layer(), L"ALG2");
  EXPECT_EQ(int(p[0].real(70)) & 1, 1);
  const std::vector<std::pair<double, double>> want = {{0, 200}, {1000, 200}, {1000, -200}, {0, -200}};
  EXPECT_EQ(vertices(p[0]), want);
  EXPECT_EQ(lines().size(), 1u) << "the centre line stays without \"delete\"";

  // An L with "delete" on: the lines go, one outline with mitred corners.
  run(L"_.ERASE\nALL\n\n");
  // A LINE command with three points makes two lines, and each is picked on its own segment. The
  // mitred outer corner lands at 1200,-200 and the inner one at 800,200, six vertices in all.
  t = run(L"_.LINE\n0,0\n1000,0\n1000,1000\n\nqvabalkplan\n@check delete 1\n@press sel_lijnen\n500,0\n1000,500\n\n"
          L"@press genereer\n");
  p = plines();
  ASSERT_EQ(p.size(), 1u) << narrow(t);
  EXPECT_EQ(p[0].count(10), 6);
  EXPECT_TRUE(has_vertex(p[0], 1200, -200));
  EXPECT_TRUE(has_vertex(p[0], 800, 200));
  EXPECT_TRUE(lines().empty());
}

// With unequal sides, genereer asks for a side point. 500,700 lies above the line, so the 200 side
// goes up. Which end the ring starts from is left open, hence each check accepts either end.
TEST_F(Beams, PlanSideQuestionAndNothingDrawnOnOk) {
  // Right 200, left 100; pointing above the line puts the 200 there.
  std::wstring t = run(L"_.LINE\n0,0\n1000,0\n\nqvabalkplan\n@set dist_r 200\n@set dist_l 100\n@press sel_lijnen\n"
                       L"500,0\n\n@press genereer\n500,700\n");
  std::vector<Drawn> p = plines();
  ASSERT_EQ(p.size(), 1u) << narrow(t);
  EXPECT_TRUE(has(t, L"afstand 200 (andere kant 100)")) << narrow(t);
  EXPECT_TRUE(has_vertex(p[0], 0, 200) || has_vertex(p[0], 1000, 200)) << narrow(t);
  EXPECT_TRUE(has_vertex(p[0], 0, -100) || has_vertex(p[0], 1000, -100));
  EXPECT_TRUE(of_type(all(), L"CIRCLE").empty()) << "the side markers are erased";

  // OK after a selection draws nothing and keeps the lines, "delete" or not.
  run(L"_.ERASE\nALL\n\n");
  // OK instead of genereer closes the dialog without drawing, even after a selection and with
  // delete checked.
  t = run(L"_.LINE\n0,0\n1000,0\n\nqvabalkplan\n@check delete 1\n@press sel_lijnen\n500,0\n\n@ok\n");
  EXPECT_TRUE(plines().empty()) << narrow(t);
  EXPECT_EQ(lines().size(), 1u);
}

// A negative distance and an empty layer are each refused with a message when the selection button
// is pressed. The final cancel leaves the drawing empty.
TEST_F(Beams, PlanRefusesBadValues) {
  std::wstring t = run(L"qvabalkplan\n@set dist_r -5\n@press sel_lijnen\n@ok\n@set dist_r 200\n@set cur_layer \n"
                       L"@press sel_lijnen\n@ok\n@cancel\n");
  EXPECT_TRUE(has(t, L"0 of meer zijn")) << narrow(t);
  EXPECT_TRUE(has(t, L"Er is geen laag voor het balkenplan opgegeven.")) << narrow(t);
  EXPECT_TRUE(plines().empty());
}

// --- qvablktek -----------------------------------------------------------

TEST_F(Beams, OutlineDrawnNotchedAndDimensioned) {
  // A 4000 x 1000 rectangle, a 400 x 200 notch from its top left corner.
  std::wstring t = run(L"qvablktek\n\n0,0\n4000,1000\nR\n0,1000\n\n400,-200\nE\n");
  std::vector<Drawn> p = plines();
  ASSERT_EQ(p.size(), 1u) << narrow(t);
  // The notch replaces the corner at 0,1000 with three vertices, which takes the rectangle from
  // four vertices to six.
  const std::vector<std::pair<double, double>> notched = {{0, 0}, {4000, 0}, {4000, 1000}, {400, 1000}, {400, 800}, {0, 800}};
  EXPECT_EQ(p[0].count(10), 6) << narrow(t);
  for (auto [x, y] : notched) EXPECT_TRUE(has_vertex(p[0], x, y)) << x << "," << y << "\n" << narrow(t);
  // The command must leave the UCS origin at the world origin.
  double org[3] = {1, 1, 1};
  resbuf rb;
  acedGetVar(L"UCSORG", &rb);
  for (int k = 0; k < 3; ++k) org[k] = rb.resval.rpoint[k];
  EXPECT_EQ(org[0], 0);
  EXPECT_EQ(org[1], 0);

  // Dimensions of a plain rectangle: one per side, 500 x DIMSCALE away.
  run(L"_.ERASE\nALL\n\nDIMSCALE\n2\n");
  t = run(L"qvablktek\n\n0,0\n4000,1000\nM\n\nE\n");
  // Group 42 holds each dimension's measured value. Two of each length means one dimension per
  // side of the 4000 x 1000 rectangle. The bottom chain's group 10 point lies at y -1000, which is
  // 500 x DIMSCALE 2 below the bottom edge.
  std::vector<Drawn> dims = of_type(all(), L"DIMENSION");
  ASSERT_FALSE(dims.empty()) << narrow(t);
  std::vector<double> measured;
  for (const Drawn& d : dims) measured.push_back(d.real(42));
  EXPECT_EQ(std::count(measured.begin(), measured.end(), 4000.0), 2) << narrow(t);
  EXPECT_EQ(std::count(measured.begin(), measured.end(), 1000.0), 2);
  bool below = false;
  for (const Drawn& d : dims) below = below || std::fabs(d.point(10)[1] + 1000) < 1e-6;
  EXPECT_TRUE(below) << "the bottom chain lies 500 x 2 below the beam";
}

TEST_F(Beams, OutlineConnectionAndVertices) {
  // Connecting on the third edge: two open pieces and the lengthened joint.
  std::wstring t = run(L"qvablktek\n\n0,0\n4000,1000\nA\n4000,500\nE\n");
  std::vector<Drawn> p = plines();
  ASSERT_EQ(p.size(), 2u) << narrow(t);
  EXPECT_EQ(vertices(p[0]), (std::vector<std::pair<double, double>>{{0, 0}, {4000, 0}}));
  EXPECT_EQ(vertices(p[1]), (std::vector<std::pair<double, double>>{{4000, 1000}, {0, 1000}, {0, 0}}));
  for (const Drawn& d : p) EXPECT_EQ(int(d.real(70)) & 1, 0);
  std::vector<Drawn> l = lines();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].layer(), L"BETHID");
  EXPECT_NEAR(l[0].point(10)[1], 1005, 1e-9);
  EXPECT_NEAR(l[0].point(11)[1], -5, 1e-9);

  // Insert a vertex in the bottom edge, move it, remove it again.
  run(L"_.ERASE\nALL\n\n");
  // T inserts a vertex at 2000,0 and drags it to 2000,-300, then V moves it on to 2000,-500,
  // giving five vertices. The next run selects the outline at its right edge and W removes that
  // vertex again.
  t = run(L"qvablktek\n\n0,0\n4000,1000\nT\n2000,0\n2000,-300\nV\n2000,-300\n2000,-500\nE\n");
  p = plines();
  ASSERT_EQ(p.size(), 1u) << narrow(t);
  EXPECT_EQ(p[0].count(10), 5) << narrow(t);
  EXPECT_TRUE(has_vertex(p[0], 2000, -500)) << narrow(t);
  t = run(L"qvablktek\nS\nK\n4000,500\nW\n2000,-500\nE\n");
  p = plines();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].count(10), 4) << narrow(t);

  // A triangle keeps its three vertices.
  run(L"_.ERASE\nALL\n\n");
  // Removing a vertex from a triangle is refused with a message, and the outline keeps its three
  // vertices.
  t = run(L"qvablktek\nS\nP\n0,0\n1000,0\n0,1000\n\nW\n0,0\nE\n");
  EXPECT_TRUE(has(t, L"minstens drie hoekpunten")) << narrow(t);
  p = plines();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].count(10), 3);
}

TEST_F(Beams, OutlineSelectionRefusals) {
  // Picking a LINE and picking an open polyline are each refused with their own message.
  std::wstring t = run(L"_.LINE\n0,0\n100,0\n\n_.PLINE\n0,500\n100,500\n100,600\n\n"
                       L"qvablktek\nS\nK\n50,0\nS\nK\n50,500\nE\n");
  EXPECT_TRUE(has(t, L"Het gekozen object is een LINE.")) << narrow(t);
  EXPECT_TRUE(has(t, L"De gekozen polylijn is niet gesloten.")) << narrow(t);
}

TEST(BeamOutlinePoints, RotateAndSidePoints) {
  Point3 p[4] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  // With four points, a rotation of 5 acts as one place: the last point moves to the front and the
  // others shift up.
  tek_points_rotate(p, 4, 5);  // 5 is one place
  EXPECT_EQ(p[0].x, 3);
  EXPECT_EQ(p[1].x, 0);
  // An L outline from its bottom left corner: the bottom chain has the
  // three x positions of its bottom and inner step.
  std::vector<Point3> v = {{0, 0, 0}, {3000, 0, 0}, {3000, 500, 0}, {1000, 500, 0}, {1000, 1500, 0}, {0, 1500, 0}};
  // For the L listed from its bottom left corner, side 0 gives two points, the second at x 3000.
  // The same outline listed from 3000,500 gives three points for side 2, running from x 3000
  // through the inner step at 1000 to 0.
  std::vector<Point3> bottom = tek_beam_side_points(v, 0);
  ASSERT_EQ(bottom.size(), 2u);
  EXPECT_EQ(bottom[1].x, 3000);
  std::vector<Point3> top = tek_beam_side_points({{3000, 500, 0}, {1000, 500, 0}, {1000, 1500, 0}, {0, 1500, 0}, {0, 0, 0}, {3000, 0, 0}}, 2);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0].x, 3000);
  EXPECT_EQ(top[1].x, 1000);
  EXPECT_EQ(top[2].x, 0);
}

// --- qvabalktek -----------------------------------------------------------

TEST_F(Beams, SectionLinesBySwitches) {
  // 0_afm 300 and 1_afm 500 make a beam 300 wide and 500 high, hanging below its insertion point
  // 0,0 and centred on it. With toggles 0 and 2 on, the expected lines include a top edge starting
  // 5 left of the side and a nose reaching x -250 between y -400 and -500.
  struct Case {
    const wchar_t* toggles;
    size_t lines;
    std::vector<std::pair<std::pair<double, double>, std::pair<double, double>>> some;
  } cases[] = {
      {L"", 4, {{{-150, 0}, {150, 0}}, {{-150, -500}, {150, -500}}}},
      {L"@check 0_toggle 1\n@check 2_toggle 1\n", 7,
       {{{-155, 0}, {150, 0}}, {{-155, -200}, {-150, -200}}, {{-250, -400}, {-150, -400}}, {{-250, -400}, {-250, -500}}}},
  };
  // Each case starts from an empty drawing. The cancel after the pick ends the dialog the drawing
  // button returns to.
  for (const Case& c : cases) {
    run(L"_.ERASE\nALL\n\n");
    std::wstring t = run(L"qvabalktek\n@set 0_afm 300\n@set 1_afm 500\n" + std::wstring(c.toggles) +
                         L"@press balk_tekenen\n0,0\n@cancel\n");
    std::vector<Drawn> l = lines();
    EXPECT_EQ(l.size(), c.lines) << narrow(t);
    for (auto [a, b] : c.some) {
      bool found = false;
      for (const Drawn& d : l)
        found = found || (std::fabs(d.point(10)[0] - a.first) < 1e-6 && std::fabs(d.point(10)[1] - a.second) < 1e-6 &&
                          std::fabs(d.point(11)[0] - b.first) < 1e-6 && std::fabs(d.point(11)[1] - b.second) < 1e-6);
      EXPECT_TRUE(found) << a.first << "," << a.second << " " << b.first << "," << b.second << "\n" << narrow(t);
    }
    for (const Drawn& d : l) EXPECT_EQ(d.layer(), L"BETKAD");
  }
}

TEST_F(Beams, SectionReinforcementAndSettings) {
  // After drawing with reinforcement on, a width of 0 is refused with a message at OK, and the
  // cancel ends the dialog. The six bars are inserts scaled 16 on both axes, on WAP50.
  std::wstring t = run(L"qvabalktek\n@check 5_toggle 1\n@press balk_tekenen\n1000,1000\n@set 0_afm 0\n@ok\n@cancel\n");
  std::vector<Drawn> ins = of_type(all(), L"INSERT");
  ASSERT_EQ(ins.size(), 6u) << narrow(t);
  for (const Drawn& d : ins) {
    EXPECT_EQ(d.real(41), 16);
    EXPECT_EQ(d.real(42), 16);
    EXPECT_EQ(d.layer(), L"WAP50");
  }
  EXPECT_EQ(lines().size(), 4u + 6u) << "outline and the plain stirrup's six lines";
  EXPECT_TRUE(has(t, L"groter dan 0 zijn")) << narrow(t);
  resbuf rb;
  acedGetVar(L"UCSORG", &rb);
  EXPECT_EQ(rb.resval.rpoint[0], 0);
  // Written back also after the cancel that ended it.
  endHost();
  const std::string user = install_.read(kUserFile);
  EXPECT_TRUE(has(user, std::string("BalkDsnBreedte=300"))) << user;
  EXPECT_TRUE(has(user, std::string("BalkDsnWapenen=1"))) << user;
}

TEST(BeamSectionStirrup, StaysInsideTheBeamInEveryUnit) {
  // A 300 x 500 beam with a left nose in millimetres, centimetres, metres.
  for (double u : {1.0, 0.1, 0.001}) {
    // Nose 0 has no nose, 1 puts it on the left and 2 on the right. Only the nose's side widens
    // the allowed x range, by nw. The stirrup must stay between y 0 and -h in each unit, and a
    // nose raises the bars from 6 to 8.
    for (int nose : {0, 1, 2}) {
      std::vector<Point3> stirrup, bars;
      const double b = 300 * u, h = 500 * u, nw = 150 * u, nh = 200 * u;
      tek_beam_section_reinforcement(b, h, u, nose, nw, nh, &stirrup, &bars);
      const double left = -b / 2 - (nose == 1 ? nw : 0), right = b / 2 + (nose == 2 ? nw : 0);
      for (const Point3& p : stirrup) {
        EXPECT_GE(p.x, left - 1e-9) << u << " " << nose;
        EXPECT_LE(p.x, right + 1e-9) << u << " " << nose;
        EXPECT_LE(p.y, 1e-9) << u;
        EXPECT_GE(p.y, -h - 1e-9) << u;
      }
      EXPECT_EQ(bars.size(), nose ? 8u : 6u) << u;
    }
  }
}

}  // namespace
