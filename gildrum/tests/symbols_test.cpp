// The concrete symbol commands as a user drives them in the module, read
// back from the drawing: dilatation joints (qvadilvoeg), construction
// joints (qvastortnd), span directions (qvaoverspr), recesses
// (qvasparing), reinforcement annotation (qvabijwap, qvakopwap) and bar
// distributions (qvawapstaaf, qvawapdrsn) and cavity walls (qvaspouw).
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_graphics.h"
#include "arx/dbads.h"
#include "app/tek_entry.h"
#include "foundations/symbols/tek_symbols.h"
#include "profile_draw_fixture.h"
#include "zv_ini.h"

using namespace gildrumtest;

namespace {

std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// The length of a trace: between the middles of its two ends.
double trace_length(const Drawn& d) {
  const double* a = d.point(10);
  const double* b = d.point(11);
  const double* c = d.point(12);
  const double* e = d.point(13);
  return std::hypot((c[0] + e[0] - a[0] - b[0]) / 2, (c[1] + e[1] - a[1] - b[1]) / 2);
}

class Symbols : public GildrumSession {
 protected:
  EntryPoint entry() override { return acrxEntryPoint; }
  void prepare() override {
    for (const char* f : {"SPARING.dxf", "MTPUNT.dxf"})
      std::filesystem::copy_file(appdir() / f, install_.dir() / f, std::filesystem::copy_options::overwrite_existing);
  }
  std::vector<Drawn> all() { return drawing_entities(); }
  std::vector<double> traces() {
    std::vector<double> out;
    for (const Drawn& d : of_type(all(), L"TRACE")) out.push_back(std::round(trace_length(d) * 100) / 100);
    return out;
  }
  // An LWPOLYLINE through the points with the flags.
  static void pline(const std::vector<std::pair<double, double>>& pts, int flags) {
    resbuf* l = acutBuildList(RTDXF0, L"LWPOLYLINE", 100, L"AcDbEntity", 8, L"VOEG", 100, L"AcDbPolyline", 90,
                              static_cast<int>(pts.size()), 70, flags, 0);
    resbuf* last = l;
    while (last->rbnext) last = last->rbnext;
    for (auto [x, y] : pts) {
      double p[3] = {x, y, 0};
      last->rbnext = acutBuildList(10, p, 0);
      last = last->rbnext;
    }
    ASSERT_EQ(acdbEntMake(l), RTNORM);
    acutRelRb(l);
  }
};

TEST_F(Symbols, DilatationJointsLongShortAndCancelled) {
  // 40 long, width 1, factor 10: outline and four traces with half ends.
  std::wstring t = run(L"_.LINE\n0,0\n40,0\n\nqvadilvoeg\n20,0\n\n1\n10\n");
  EXPECT_EQ(traces(), (std::vector<double>{3.33, 6.67, 6.67, 3.33})) << narrow(t);
  std::vector<Drawn> p = of_type(all(), L"LWPOLYLINE");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(int(p[0].real(70)) & 1, 1);
  EXPECT_EQ(p[0].count(10), 4);
  EXPECT_TRUE(of_type(all(), L"LINE").empty());

  // 8 long: the line stays and gets one trace over its length.
  run(L"_.ERASE\nALL\n\n");
  t = run(L"_.LINE\n0,0\n8,0\n\nqvadilvoeg\n4,0\n\n1\n10\n");
  EXPECT_EQ(traces(), (std::vector<double>{8})) << narrow(t);
  EXPECT_EQ(of_type(all(), L"LINE").size(), 1u);

  // Esc at the width or the factor: nothing changes.
  for (const wchar_t* answers : {L"^C\n", L"1\n^C\n"}) {
    run(L"_.ERASE\nALL\n\n");
    t = run(L"_.LINE\n0,0\n40,0\n\nqvadilvoeg\n20,0\n\n" + std::wstring(answers));
    EXPECT_TRUE(traces().empty()) << narrow(t);
    EXPECT_EQ(of_type(all(), L"LINE").size(), 1u);
  }
}

TEST_F(Symbols, DilatationJointClosesOnlyClosedPolylines) {
  // Open polylines flagged for linetype generation (128) or closed (1):
  // half the band is filled, over two sides (40 + 40) or all three
  // (with the closing 56.57).
  struct Case {
    int flags;
    double filled;
  } cases[] = {{128, 40}, {1, 68.28}};
  for (const Case& c : cases) {
    run(L"_.ERASE\nALL\n\n");
    pline({{0, 0}, {40, 0}, {40, 40}}, c.flags);
    std::wstring t = run(L"qvadilvoeg\n20,0\n\n1\n10\n");
    double sum = 0;
    for (double l : traces()) sum += l;
    EXPECT_NEAR(sum, c.filled, 0.05) << c.flags << "\n" << narrow(t);
  }
}

TEST_F(Symbols, ConstructionJointAndSpanDirection) {
  std::wstring t = run(L"qvastortnd\n0,0\n25,0\n");
  std::vector<Drawn> p = of_type(all(), L"LWPOLYLINE");
  ASSERT_EQ(p.size(), 1u) << narrow(t);
  EXPECT_EQ(p[0].count(10), 12);
  EXPECT_NEAR(p[0].point(10, 2)[1], -1, 1e-3);  // the tooth's first step down
  EXPECT_NEAR(p[0].point(10, 3)[1], 1, 1e-3);
  EXPECT_NEAR(p[0].point(10, 11)[0], 25, 1e-9);

  run(L"_.ERASE\nALL\n\n");
  t = run(L"qvaoverspr\n0,0\n100,0\n\n");
  p = of_type(all(), L"LWPOLYLINE");
  ASSERT_EQ(p.size(), 1u) << narrow(t);
  EXPECT_EQ(p[0].layer(), L"BETKAD");
  ASSERT_EQ(p[0].count(10), 4);
  EXPECT_NEAR(p[0].point(10, 0)[0], 5 * std::cos(-M_PI / 6), 1e-6);
  EXPECT_NEAR(p[0].point(10, 0)[1], 5 * std::sin(-M_PI / 6), 1e-6);
  EXPECT_NEAR(p[0].point(10, 3)[0], 100 + 5 * std::cos(5 * M_PI / 6), 1e-6);
  EXPECT_NEAR(p[0].point(10, 3)[1], 5 * std::sin(5 * M_PI / 6), 1e-6);
}

TEST_F(Symbols, RecessBySizesAndByCorners) {
  // Method 2, code 0 (a click in the middle of the picture), 400 x 200.
  std::wstring t = run(L"qvasparing\n@set koordinaat 1\n@set breedte 400\n@set hoogte 200\n@click invpt_image 54,39\n"
                       L"@ok\n1000,1000\n\n");
  std::vector<Drawn> p = of_type(all(), L"LWPOLYLINE");
  ASSERT_EQ(p.size(), 1u) << narrow(t);
  EXPECT_EQ(p[0].layer(), L"ALG2");
  EXPECT_EQ(int(p[0].real(70)) & 1, 1);
  const double want[4][2] = {{800, 900}, {1200, 900}, {1200, 1100}, {800, 1100}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(p[0].point(10, i)[0], want[i][0], 1e-9) << i;
    EXPECT_NEAR(p[0].point(10, i)[1], want[i][1], 1e-9) << i;
  }
  std::vector<Drawn> diagonals = of_type(all(), L"LINE");
  ASSERT_EQ(diagonals.size(), 2u);
  EXPECT_EQ(diagonals[0].layer(), L"ALG1");

  // Two corners top right to bottom left as a block: negative scales; the
  // code clicked before stays for the next run, and so does the block.
  run(L"_.ERASE\nALL\n\n");
  t = run(L"qvasparing\n@set type_block 1\n@set 2_punten 1\n@ok\n500,300\n100,100\n"
          L"qvasparing\n@ok\n600,300\n700,400\n");
  std::vector<Drawn> ins = of_type(all(), L"INSERT");
  ASSERT_GE(ins.size(), 2u) << narrow(t);
  const Drawn& first = ins[ins.size() - 2];
  EXPECT_EQ(first.text(2), L"SPARING");
  EXPECT_NEAR(first.real(41), -400, 1e-9);
  EXPECT_NEAR(first.real(42), -200, 1e-9);
  EXPECT_NEAR(ins.back().real(41), 100, 1e-9);
  EXPECT_FALSE(has(t, L"Redefine")) << narrow(t);
}

TEST_F(Symbols, RecessDialogRefusals) {
  std::wstring t = run(L"qvasparing\n@set type_block 1\n@set blok_naam \n@ok\n@set blok_naam GEENBLOK\n@ok\n"
                       L"@set type_poly 1\n@set koordinaat 1\n@set breedte 0\n@ok\n@cancel\n");
  EXPECT_TRUE(has(t, L"Er is geen blok voor de sparing opgegeven.")) << narrow(t);
  EXPECT_TRUE(has(t, L"er is geen tekening van gevonden")) << narrow(t);
  EXPECT_TRUE(has(t, L"getallen groter dan 0")) << narrow(t);
  EXPECT_TRUE(of_type(all(), L"LWPOLYLINE").empty());
}

TEST_F(Symbols, AdditionalBarWithTextsAndFlag) {
  std::wstring t = run(L"qvabijwap\n@ok\n0,0\n0\n4500,-300\n");
  std::vector<Drawn> l = of_type(all(), L"LINE");
  ASSERT_EQ(l.size(), 1u) << narrow(t);
  EXPECT_EQ(l[0].layer(), L"WAP50");
  EXPECT_NEAR(l[0].point(11)[0], 9000, 1e-9);
  std::vector<Drawn> texts = of_type(all(), L"TEXT");
  ASSERT_EQ(texts.size(), 2u) << narrow(t);
  EXPECT_EQ(texts[0].text(1), L"10%%13112");
  EXPECT_NEAR(texts[0].point(10)[0], 4500, 1e-9);
  EXPECT_NEAR(texts[0].point(10)[1], 1, 1e-9);
  EXPECT_EQ(texts[1].text(1), L"lg=9000");
  EXPECT_NEAR(texts[1].point(10)[1], -4, 1e-9);
  EXPECT_EQ(texts[0].layer(), L"WAPTXT");
  // One tooth, beginning the upper text's width plus 2 beyond the foot.
  resbuf* box = acutBuildList(1, L"10%%13112", 40, texts[0].real(40), 0);
  ads_point lo, hi;
  ASSERT_EQ(acedTextBox(box, lo, hi), RTNORM);
  acutRelRb(box);
  std::vector<Drawn> teeth = of_type(all(), L"SOLID");
  ASSERT_EQ(teeth.size(), 1u);
  EXPECT_NEAR(teeth[0].point(10)[0], 4500 + (hi[0] - lo[0]) + 2, 1e-6);
  EXPECT_GT(teeth[0].point(11)[1], 0) << "a bottom bar's teeth lie left of its direction";
  EXPECT_EQ(teeth[0].layer(), L"ALG1");

  // A refused flag point takes the bar away again.
  run(L"_.ERASE\nALL\n\n");
  t = run(L"qvabijwap\n@ok\n0,0\n0\n^C\n");
  EXPECT_TRUE(of_type(all(), L"LINE").empty()) << narrow(t);
  t = run(L"qvabijwap\n@set diameter 12a\n@ok\n@set diameter 12\n@set laag_nr 0\n@ok\n@cancel\n");
  EXPECT_EQ(count(t, L"groter dan 0 zijn"), 2) << narrow(t);
}

TEST_F(Symbols, CouplerBars) {
  std::wstring t = run(L"qvakopwap\n@ok\n0,0\n0\n2500,-300\n1000,0\n1500,0\n2000,0\n500,0\n3000,0\n");
  std::vector<Drawn> l = of_type(all(), L"LINE");
  std::vector<Drawn> joining;
  int couplers = 0;
  for (const Drawn& d : l) {
    if (d.layer() == L"ALG1") joining.push_back(d);
    if (d.layer() == L"WAP50" && std::fabs(std::fabs(d.point(11)[0] - d.point(10)[0]) - 8) < 1e-6) ++couplers;
  }
  EXPECT_EQ(couplers, 4) << narrow(t);
  ASSERT_EQ(joining.size(), 1u) << narrow(t);
  EXPECT_NEAR(std::fmin(joining[0].point(10)[0], joining[0].point(11)[0]), 500, 1e-9);
  EXPECT_NEAR(std::fmax(joining[0].point(10)[0], joining[0].point(11)[0]), 3000, 1e-9);
  EXPECT_EQ(of_type(all(), L"LWPOLYLINE").size(), 5u) << "five dots";
  resbuf rb;
  acedGetVar(L"ORTHOMODE", &rb);
  EXPECT_EQ(rb.resval.rint, 0);

  // A refused later point erases everything the command drew.
  run(L"_.ERASE\nALL\n\n");
  t = run(L"qvakopwap\n@ok\n0,0\n0\n2500,-300\n1000,0\n1500,0\n^C\n");
  EXPECT_TRUE(of_type(all(), L"LINE").empty()) << narrow(t);
  EXPECT_TRUE(of_type(all(), L"TEXT").empty());
  EXPECT_TRUE(of_type(all(), L"LWPOLYLINE").empty());
  acedGetVar(L"ORTHOMODE", &rb);
  EXPECT_EQ(rb.resval.rint, 0);
  acedGetVar(L"SNAPANG", &rb);
  EXPECT_EQ(rb.resval.rreal, 0);
}

TEST_F(Symbols, BarDistributionStripAndBetweenPoints) {
  std::wstring t = run(L"qvawapstaaf\n@ok\n5000,0\n6000,0\n4000,-1000\n");
  std::vector<Drawn> l = of_type(all(), L"LINE");
  ASSERT_EQ(l.size(), 4u) << narrow(t);  // line, bar, two ticks
  EXPECT_EQ(l[0].layer(), L"ALG1");
  EXPECT_NEAR(l[0].point(10)[0], 2500, 1e-9);
  EXPECT_NEAR(l[0].point(11)[0], 7500, 1e-9);
  EXPECT_EQ(l[1].layer(), L"WAP50");
  EXPECT_NEAR(l[1].point(11)[1], 6500, 1e-9);
  EXPECT_NEAR(l[2].point(10)[0], 2500, 1e-9);  // a tick across the line
  EXPECT_NEAR(std::fabs(l[2].point(10)[1] - l[2].point(11)[1]), 5, 1e-9);
  std::vector<Drawn> ins = of_type(all(), L"INSERT");
  bool mark = false;
  for (const Drawn& d : ins) mark = mark || (d.text(2) == L"MTPUNT" && std::fabs(d.point(10)[0] - 4000) < 1e-9);
  EXPECT_TRUE(mark) << narrow(t);
  std::vector<std::wstring> texts;
  for (const Drawn& d : of_type(all(), L"TEXT")) texts.push_back(d.text(1));
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"5000", L"7%%13112", L"7500"}));
  EXPECT_EQ(of_type(all(), L"SOLID").size(), 2u + 2u) << "two arrowheads and two teeth";

  // Between two points picked right to left: the same line, and the width
  // is remembered for the dialog (its tile disabled).
  run(L"_.ERASE\nALL\n\n");
  t = run(L"qvawapstaaf\n@set 1_type 1\n@ok\n7000,0\n3000,0\n4000,-1000\nqvawapstaaf\n@show\n@cancel\n");
  l = of_type(all(), L"LINE");
  ASSERT_FALSE(l.empty()) << narrow(t);
  EXPECT_NEAR(l[0].point(10)[0], 3000, 1e-9);
  EXPECT_NEAR(l[0].point(11)[0], 7000, 1e-9);
  EXPECT_TRUE(has(t, L"strook_breedte = \"4000.0\" (disabled)")) << narrow(t);

  // A bar length of nearly 0: the bar is drawn as a point series and its
  // longest segment crosses the line.
  run(L"_.ERASE\nALL\n\n");
  t = run(L"qvawapstaaf\n@set 0_type 1\n@set staaf_lengte 0.0000001\n@ok\n5000,0\n6000,0\n"
          L"4000,-1000\n4000,1000\n4500,1000\n\n");
  std::vector<Drawn> bars = of_type(all(), L"LWPOLYLINE");
  ASSERT_EQ(bars.size(), 1u) << narrow(t);
  EXPECT_EQ(bars[0].layer(), L"WAP50");
  texts.clear();
  for (const Drawn& d : of_type(all(), L"TEXT")) texts.push_back(d.text(1));
  EXPECT_EQ(texts.back(), L"2000") << narrow(t);

  // A bar that misses the line takes the line away.
  run(L"_.ERASE\nALL\n\n");
  t = run(L"qvawapstaaf\n@set 0_type 1\n@set staaf_lengte 500\n@ok\n5000,0\n6000,0\n4000,-1000\n");
  EXPECT_TRUE(has(t, L"De staaf kruist de verdeellijn niet.")) << narrow(t);
  EXPECT_TRUE(has(t, L"De verdeellijn is weer verwijderd."));
  EXPECT_TRUE(of_type(all(), L"LINE").empty());
}

TEST_F(Symbols, SectionDotsBySpacingAndByCount) {
  struct Case {
    const wchar_t* answers;
    std::vector<double> xs;
  } cases[] = {
      {L"300\n\n", {50, 350, 650, 950}},
      {L"0\n1\n5\n\n", {0, 250, 500, 750, 1000}},
  };
  // The spacing of 300 is written to the user's settings when missing.
  const wchar_t* user = tek_cfg_user_ini();
  ASSERT_NE(zv_ini_use_default(user, L"Beton", L"StippenHOHAfstand", -1), 0);
  for (const Case& c : cases) {
    run(L"_.ERASE\nALL\n\n");
    std::wstring t = run(L"qvawapdrsn\n0,0\n1000,0\n\n" + std::wstring(c.answers));
    std::vector<double> xs;
    for (const Drawn& d : of_type(all(), L"LWPOLYLINE")) {
      xs.push_back(std::round((d.point(10, 0)[0] + d.point(10, 1)[0]) / 2 * 1000) / 1000);
      EXPECT_EQ(d.layer(), L"WAP50");
    }
    EXPECT_EQ(xs, c.xs) << narrow(t);
    EXPECT_EQ(zv_ini_use_default(user, L"Beton", L"StippenHOHAfstand", -1), 0);
  }
}

TEST_F(Symbols, CavityWall) {
  struct Case {
    const wchar_t* dialog;
    std::vector<double> faces;
    bool zigzag;
  } cases[] = {
      {L"@ok\n", {0, -100, -160, -200, -300}, true},
      {L"@set pos 1\n@set 2_arcering ANSI31\n@ok\n", {0, -100, -140, -200, -300}, false},
  };
  for (const Case& c : cases) {
    run(L"_.ERASE\nALL\n\n");
    std::wstring t = run(L"qvaspouw\n" + std::wstring(c.dialog) + L"0,0\n1000,0\n");
    std::vector<double> faces;
    int zigzags = 0;
    for (const Drawn& d : of_type(all(), L"LWPOLYLINE")) {
      if (d.count(10) == 2) faces.push_back(std::round(d.point(10)[1] * 1000) / 1000 + 0.0);
      else ++zigzags;
    }
    EXPECT_EQ(faces, c.faces) << narrow(t);
    EXPECT_EQ(zigzags, c.zigzag ? 1 : 0);
    std::vector<Drawn> hatches = of_type(all(), L"HATCH");
    ASSERT_EQ(hatches.size(), c.zigzag ? 2u : 3u) << narrow(t);
    // The leaves' loops: 1000 x 100 each (the first 10 is the elevation).
    for (size_t h = 0; h < 2; ++h) {
      const Drawn& d = hatches[h];
      double area = 0;
      const int n = d.count(10) - 1;
      for (int i = 0; i < n; ++i) {
        const double* a = d.point(10, 1 + i);
        const double* b = d.point(10, 1 + (i + 1) % n);
        area += a[0] * b[1] - b[0] * a[1];
      }
      EXPECT_NEAR(std::fabs(area) / 2, 100000, 1e-6) << h;
      EXPECT_EQ(d.layer(), L"METDSN");
    }
    EXPECT_EQ(of_type(all(), L"LINE").size(), 2u) << "end lines at both ends";
  }
}

TEST_F(Symbols, CavityWallClosesOnlyOnTheClosedFlag) {
  struct Case {
    int flags;
    int vertices;  // of each face
    size_t endLines;
  } cases[] = {{128, 3, 0}, {1, 4, 0}};
  for (const Case& c : cases) {
    run(L"_.ERASE\nALL\n\n");
    pline({{0, 0}, {1000, 0}, {1000, 1000}}, c.flags);
    std::wstring t = run(L"qvaspouw\n@ok\nPolylijn\n500,0\n");
    std::vector<Drawn> p = of_type(all(), L"LWPOLYLINE");
    ASSERT_GE(p.size(), 6u) << narrow(t);  // the reference and five faces
    EXPECT_EQ(p[1].count(10), c.vertices) << c.flags;
    EXPECT_EQ(of_type(all(), L"LINE").size(), c.endLines);
  }
}

TEST(JointDashes, EqualDashesAndHalfEnds) {
  // Around a corner: the second dash passes the vertex.
  auto pieces = tek_joint_dashes({{0, 0, 0}, {12, 0, 0}, {12, 28, 0}}, 10);
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[1].size(), 3u);
  EXPECT_NEAR(pieces[1][1].x, 12, 1e-9);
  EXPECT_NEAR(pieces[3].back().y, 28, 1e-9);

  // A whole number of dash pairs that comes out a hair short (points
  // carried into a turned UCS) keeps its pairs: dashes of 8 along 80.
  for (double len : {80.0, 80.0 - 1e-11}) {
    pieces = tek_joint_dashes({{0, 0, 0}, {len, 0, 0}}, 10);
    ASSERT_EQ(pieces.size(), 6u) << len;
    EXPECT_NEAR(pieces[1][0].x, 12, 1e-6) << len;
  }
}

}  // namespace
