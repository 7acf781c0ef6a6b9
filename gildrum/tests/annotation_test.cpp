// The annotation commands as a user drives them in the module, read back
// from the drawing: section markers and arrows (qvadrsn2, qvadrsn, qvapijl,
// qvawzgpijl), the length arrow (qvatextdpijl), clothoids (qvacloth),
// copied and template texts (qvacpchgtxt, qvavarsjabl), the UCS and zoom
// commands and the calculator qvacalcu.
#include <cmath>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "app/tek_entry.h"
#include "profile_draw_fixture.h"
#include "tools/annotation/tek_annotation.h"

using namespace gildrumtest;

namespace {

std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// A point of the host (a 3D system variable).
std::vector<double> var_point(const wchar_t* name) {
  resbuf rb{};
  if (acedGetVar(name, &rb) != RTNORM) return {};
  return {rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]};
}

void expect_at(const double* p, double x, double y, const char* what, double tol = 1e-3) {
  EXPECT_NEAR(p[0], x, tol) << what;
  EXPECT_NEAR(p[1], y, tol) << what;
}

class Annotation : public GildrumSession {
 protected:
  EntryPoint entry() override { return acrxEntryPoint; }
  // The clothoid's values are kept for the module's run: each test starts
  // from the first run's.
  void prepare() override {
    tek_clothoid_settings() = ClothoideSettings{{0, 0, 0}, 0.0, 200.0, 1e38, 1e38, 10, 20.0, 0.0, 0.0};
  }
  std::vector<Drawn> all() { return drawing_entities(L"GILDRUM"); }
  std::vector<Drawn> of(const wchar_t* type) { return of_type(all(), type); }
};

// --- Section markers and arrows ---------------------------------------------

TEST_F(Annotation, SectionMarkerWithArrowsPointsTowardsTheSidePoint) {
  // Side point left of the cut line: the arrow lies right of it and points
  // left, its tip on the line 10 from the first point. Enter at the fill
  // question fills, whatever was offered.
  std::wstring t = run(L"DIMSCALE\n1\nqvadrsn2\n0,0\n100,0\n50,20\nA-A\n\n\n");
  EXPECT_TRUE(has(t, L"<25.0>")) << narrow(t);  // the general text height on the first run
  std::vector<Drawn> lines = of(L"LINE");
  ASSERT_EQ(lines.size(), 1u) << narrow(t);
  EXPECT_EQ(lines[0].layer(), L"DSN");
  std::vector<Drawn> arrow = of(L"LWPOLYLINE");
  ASSERT_EQ(arrow.size(), 1u);
  ASSERT_EQ(arrow[0].count(10), 6);
  const double want[6][2] = {{10, -5}, {7.5, -5}, {10, 0}, {12.5, -5}, {10, -5}, {10, -10}};
  for (int i = 0; i < 6; ++i) expect_at(arrow[0].point(10, i), want[i][0], want[i][1], "arrow");
  std::vector<Drawn> solids = of(L"SOLID");
  ASSERT_EQ(solids.size(), 1u);
  expect_at(solids[0].point(11), 10, 0, "tip");
  std::vector<Drawn> texts = of(L"TEXT");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text(1), L"A-A");
  EXPECT_EQ(texts[0].layer(), L"TXT25");
  EXPECT_NEAR(texts[0].real(40), 2.5, 1e-9);
  expect_at(texts[0].point(11), 10, -12.75, "text");

  // The height and "Nee" are kept; the side point right turns the arrow.
  run(L"_.ERASE\nALL\n\n");
  t = run(L"qvadrsn2\n0,0\n100,0\n50,-20\nB\n30\nNee\n");
  EXPECT_TRUE(of(L"SOLID").empty()) << narrow(t);
  t = run(L"qvadrsn2\n0,0\n100,0\n50,-20\nC\n\n\n");
  EXPECT_TRUE(has(t, L"<30.0>")) << narrow(t);
  EXPECT_TRUE(has(t, L"<Nee>")) << narrow(t);
  EXPECT_EQ(of(L"SOLID").size(), 1u);
  arrow = of(L"LWPOLYLINE");
  ASSERT_EQ(arrow.size(), 2u) << narrow(t);
  expect_at(arrow[0].point(10, 5), 10, 10, "tail");
}

class AnnotationSettings : public Annotation {
 protected:
  void prepare() override {
    Annotation::prepare();
    install_.write("GILDRUM.INI",
                   "[Lijnen]\nDrsn2DubbelePijl=1\nDrsn2Teksthoek0=1\nDrsn2TekstAfstand=2\nDrsn2TekstOpTekstlaag=0\n"
                   "TekstDPijlDecimalen=2\n");
    install_.write(kUserFile, "[Tekenhulp]\nRoteerUCSResetWCS=1\n");
  }
};

TEST_F(AnnotationSettings, RotatedUcsAtTheWorldOrigin) {
  std::wstring t = run(L"qvamoveucs\n10,20\nqvarotucs\n\n45\n");
  const std::vector<double> o = var_point(L"UCSORG"), x = var_point(L"UCSXDIR");
  ASSERT_EQ(o.size(), 3u) << narrow(t);
  EXPECT_NEAR(o[0], 0, 1e-9) << narrow(t);
  EXPECT_NEAR(o[1], 0, 1e-9);
  EXPECT_NEAR(x[0], std::cos(M_PI / 4), 1e-9);
}

TEST_F(AnnotationSettings, SectionMarkerTwiceLevelAndOnItsLayer) {
  std::wstring t = run(L"DIMSCALE\n1\nqvadrsn2\n0,0\n0,100\n-20,50\nA\n25\n\n");
  std::vector<Drawn> texts = of(L"TEXT");
  ASSERT_EQ(texts.size(), 2u) << narrow(t);
  for (const Drawn& d : texts) {
    EXPECT_EQ(d.layer(), L"TXT50");
    EXPECT_NEAR(d.real(50), 0, 1e-9);
  }
  // The line runs up; the side point lies left, so the arrows lie right:
  // tail end at x 10, the text 2.75 and 2 further.
  expect_at(texts[0].point(11), 14.75, 10, "first");
  expect_at(texts[1].point(11), 14.75, 90, "second");
  EXPECT_EQ(of(L"SOLID").size(), 2u);

  // The measure of a length arrow with two decimals.
  run(L"_.ERASE\nALL\n\n");
  t = run(L"qvatextdpijl\n0,0\n12.5,0\n\n\n");
  texts = of(L"TEXT");
  ASSERT_EQ(texts.size(), 1u) << narrow(t);
  EXPECT_EQ(texts[0].text(1), L"12.50");
}

TEST_F(Annotation, SectionMarkerWithCircle) {
  std::wstring t = run(L"DIMSCALE\n1\nqvadrsn\n0,0\n100,0\nB\n\n\nqvadrsn\n0,0\n100,0\nC\n\nGedraaid\n");
  std::vector<Drawn> circles = of(L"CIRCLE");
  ASSERT_EQ(circles.size(), 2u) << narrow(t);
  expect_at(circles[0].point(10), -2.75, 0, "centre");
  EXPECT_NEAR(circles[0].real(40), 2.875, 1e-9);
  std::vector<Drawn> texts = of(L"TEXT");
  ASSERT_EQ(texts.size(), 2u);
  expect_at(texts[0].point(11), -2.75, 0, "text");
  EXPECT_NEAR(texts[0].real(50), 0, 1e-9);
  EXPECT_NEAR(texts[1].real(50), M_PI / 2, 1e-9);  // square to the line, reading upwards
}

TEST_F(Annotation, ArrowWithLeaderAndItsCancel) {
  std::wstring t = run(L"DIMSCALE\n10\nqvapijl\n0,0\n100,0\n\n\n");
  std::vector<Drawn> lines = of(L"LINE");
  ASSERT_EQ(lines.size(), 2u) << narrow(t);
  EXPECT_EQ(lines[0].layer(), L"ALG1");
  expect_at(lines[1].point(10), 0, -5, "cross line");  // as long as the head (1 x 10)
  expect_at(lines[1].point(11), 0, 5, "cross line");
  std::vector<Drawn> head = of(L"SOLID");
  ASSERT_EQ(head.size(), 1u);
  expect_at(head[0].point(11), 10, 10 * std::tan(M_PI / 9), "head");

  // A negative length turns the head back along the leader; a cancel at
  // the head's questions takes the leader away.
  run(L"_.ERASE\nALL\n\n");
  run(L"qvapijl\n0,0\n100,0\n-10\n\n");
  head = of(L"SOLID");
  ASSERT_EQ(head.size(), 1u);
  EXPECT_NEAR(head[0].point(11)[0], -10, 1e-6);
  run(L"_.ERASE\nALL\n\n");
  for (const wchar_t* answers : {L"^C\n", L"\n^C\n"}) {
    t = run(L"qvapijl\n0,0\n100,0\n" + std::wstring(answers));
    EXPECT_TRUE(all().empty()) << narrow(t);
  }
}

TEST_F(Annotation, RevisionArrowAroundItsText) {
  std::wstring t = run(L"DIMSCALE\n1\nqvawzgpijl\n0,0\n100,0\n\n\n");
  std::vector<Drawn> outline = of(L"LWPOLYLINE");
  ASSERT_EQ(outline.size(), 1u) << narrow(t);
  EXPECT_EQ(outline[0].count(10), 7);
  EXPECT_EQ(int(outline[0].real(70)) & 1, 1);
  // The shaft is (9 + 2) x 2.5 long and 2 x 1.2 x 2.5 high.
  const double* q2 = outline[0].point(10, 2);
  const double* q3 = outline[0].point(10, 3);
  const double* q4 = outline[0].point(10, 4);
  EXPECT_NEAR(q3[0] - q2[0], 27.5, 1e-9);
  EXPECT_NEAR(q3[1] - q4[1], 6, 1e-9);
  std::vector<Drawn> texts = of(L"TEXT");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text(1), L"GEWIJZIGD");
  expect_at(texts[0].point(11), 12.5 * 2.5 / 2, 0, "text");
}

// --- Length arrow -------------------------------------------------------------

TEST_F(Annotation, LengthArrowBothWaysAndAcrossAWidePolyline) {
  for (const wchar_t* points : {L"0,0\n1000,0\n", L"1000,0\n0,0\n"}) {
    run(L"_.ERASE\nALL\n\n");
    std::wstring t = run(L"DIMSCALE\n20\nLUPREC\n0\nqvatextdpijl\n" + std::wstring(points) + L"\n\n");
    std::vector<Drawn> p = of(L"LWPOLYLINE");
    ASSERT_EQ(p.size(), 1u) << narrow(t);
    ASSERT_EQ(p[0].count(10), 4);
    const double xs[4] = {0, 60, 940, 1000}, w0[3] = {0, 0, 40}, w1[3] = {40, 0, 0};
    for (int i = 0; i < 4; ++i) expect_at(p[0].point(10, i), xs[i], 0, "vertex");
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(p[0].real(40, i), w0[i], 1e-9) << i;
      EXPECT_NEAR(p[0].real(41, i), w1[i], 1e-9) << i;
    }
    std::vector<Drawn> texts = of(L"TEXT");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text(1), L"1000");
    EXPECT_NEAR(texts[0].real(40), 50, 1e-9);
    expect_at(texts[0].point(11), 500, 20, "text");
  }

  // A wall 300 wide: the arrow spans it, square to the segment at the foot
  // of the point beside it, reading upwards.
  run(L"_.ERASE\nALL\n\n");
  std::wstring t = run(L"_.PLINE\n0,0\nW\n300\n300\n2000,0\n\nqvatextdpijl\nP\n1000,0\n500,700\n\n\n");
  std::vector<Drawn> p = of(L"LWPOLYLINE");
  ASSERT_EQ(p.size(), 2u) << narrow(t);
  expect_at(p[1].point(10, 0), 500, -150, "start");
  expect_at(p[1].point(10, 3), 500, 150, "end");
  EXPECT_EQ(of(L"TEXT")[0].text(1), L"300");
}

TEST_F(Annotation, LengthArrowRefusesSegmentsWithoutSides) {
  // A segment without width (it gave two equal points and a degenerate
  // arrow), an arc segment and a line.
  struct Case {
    const wchar_t* drawing;
    const wchar_t* pick;
    const wchar_t* message;
  } cases[] = {
      {L"_.PLINE\n0,0\n2000,0\n\n", L"1000,0", L"Het gekozen segment heeft geen breedte."},
      {L"_.PLINE\n0,0\nW\n100\n100\n0,1000\nA\n2000,1000\n\n", L"1000,2000", L"Het gekozen segment is een boog."},
      {L"_.LINE\n0,0\n2000,0\n\n", L"1000,0", L"Het gekozen object is geen polylijn."},
  };
  for (const Case& c : cases) {
    run(L"_.ERASE\nALL\n\n");
    run(c.drawing);
    const size_t before = all().size();
    std::wstring t = run(L"qvatextdpijl\nP\n" + std::wstring(c.pick) + L"\n@ok\n500,700\n\n\n");
    EXPECT_TRUE(has(t, c.message)) << narrow(t);
    EXPECT_EQ(all().size(), before) << narrow(t);
  }
}

// --- Clothoid -------------------------------------------------------------------

TEST(ClothoidSeries, TermsStopAtTheLimitOrWhenSmall) {
  struct Case {
    double t;
    int n;
    double x;
  } cases[] = {{0.5, 10, 195.0575}, {0.5, 1, 195.0}, {0.5, 0, 200.0}, {1e-7, 10, 0.0}};
  for (const Case& c : cases) EXPECT_NEAR(tek_clothoid_x(200, c.t, c.n), c.x, 5e-5) << c.t << " " << c.n;
  EXPECT_NEAR(tek_clothoid_x(200, 0.125, 10), 99.844, 5e-4);
  EXPECT_NEAR(tek_clothoid_y(200, 0.125, 10), 4.162, 5e-4);
}

TEST_F(Annotation, ClothoidFromAnInfiniteRadius) {
  std::wstring t = run(L"qvacloth\n@set cloth_ex_straal 400\n@ok\n");
  std::vector<Drawn> p = of(L"LWPOLYLINE");
  ASSERT_EQ(p.size(), 2u) << narrow(t);  // the curve and its frame
  const Drawn& curve = p[0];
  ASSERT_EQ(curve.count(10), 22);
  EXPECT_EQ(curve.layer(), L"ALG3");
  expect_at(curve.point(10, 0), 0, 0, "start");
  expect_at(curve.point(10, 20), 99.844, 4.162, "last computed point");
  expect_at(curve.point(10, 21), 99.844, 4.162, "E");
  // The record: nine items in order, the infinite radius as 1e38.
  EXPECT_EQ(curve.text(1000, 0), L"CLOTHOIDE");
  EXPECT_EQ(curve.text(1000, 1), L"Rb Re A n i Pb Hb");
  EXPECT_DOUBLE_EQ(curve.real(1040, 0), 1e38);
  EXPECT_DOUBLE_EQ(curve.real(1040, 1), 400);
  EXPECT_DOUBLE_EQ(curve.real(1040, 2), 200);
  EXPECT_EQ(curve.real(1071, 0), 10);
  EXPECT_EQ(curve.real(1071, 1), 20);
  EXPECT_EQ(curve.count(1010), 1);
  EXPECT_DOUBLE_EQ(curve.real(1040, 3), 0);
  std::vector<Drawn> lines = of(L"LINE");
  ASSERT_EQ(lines.size(), 1u);  // no start radius line
  expect_at(lines[0].point(10), 49.974, 401.041, "centre");
  expect_at(p[1].point(10, 1), 66.721, 0, "frame");
  std::vector<Drawn> texts = of(L"TEXT");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text(1), L"Start R : %%126");
  EXPECT_EQ(texts[1].text(1), L"Einde R : 400.00");
  EXPECT_EQ(texts[2].text(1), L"Parm. A : 200.00");
  EXPECT_NEAR(texts[0].real(40), 5.0, 1e-9);
  EXPECT_EQ(var_point(L"UCSORG"), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(var_point(L"UCSXDIR"), (std::vector<double>{1, 0, 0}));
}

// The curve's layer locked: the host refuses its record, so the command
// says so and leaves nothing of the clothoid; the coordinate system is back.
TEST_F(Annotation, ClothoidWhoseRecordIsRefusedLeavesNothing) {
  run(L"-LAYER\nM\nALG3\nLO\nALG3\nS\n0\n\n");
  std::wstring t = run(L"qvacloth\n@set cloth_ex_straal 400\n@ok\n");
  EXPECT_TRUE(has(t, L"De gegevens (GILDRUM) konden niet bij het object worden opgeslagen")) << narrow(t);
  EXPECT_TRUE(of(L"LWPOLYLINE").empty()) << narrow(t);
  EXPECT_TRUE(of(L"LINE").empty());
  EXPECT_TRUE(of(L"TEXT").empty());
  EXPECT_EQ(var_point(L"UCSORG"), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(var_point(L"UCSXDIR"), (std::vector<double>{1, 0, 0}));
}

TEST_F(Annotation, ClothoidTextsUnderAFixedHeightStyle) {
  // The host asks no height then; the texts keep their own lines.
  std::wstring t = run(L"-STYLE\nStandard\n\n3\n\n\n\n\nqvacloth\n@set cloth_ex_straal 400\n@ok\n");
  std::vector<Drawn> texts = of(L"TEXT");
  ASSERT_EQ(texts.size(), 3u) << narrow(t);
  EXPECT_EQ(texts[0].text(1), L"Start R : %%126");
  EXPECT_EQ(texts[2].text(1), L"Parm. A : 200.00");
  EXPECT_NEAR(texts[0].real(40), 3.0, 1e-9);
  EXPECT_NEAR(texts[0].real(50), 0.0, 1e-9);
}

TEST_F(Annotation, ClothoidDialogChecksRadiusAndPicks) {
  // "onEindig" is infinite; a tiny radius is refused; a picked end radius
  // and start point go back into the dialog, cancel draws nothing.
  std::wstring t = run(L"qvacloth\n@set cloth_bx_straal onEindig\n@set cloth_ex_straal 0.0000001\n"
                       L"@set cloth_a_punt 200\n@ok\n@set cloth_ex_straal 300\n@press cloth_e_straal\n250\n"
                       L"@press cloth_b_punt\n10,20\n@cancel\n");
  EXPECT_TRUE(has(t, L"Een straal moet groter dan 0 zijn.")) << narrow(t);
  EXPECT_TRUE(all().empty());
  const ClothoideSettings& s = tek_clothoid_settings();
  EXPECT_DOUBLE_EQ(s.rb, 1e38);
  EXPECT_DOUBLE_EQ(s.re, 250);
  EXPECT_NEAR(s.te, 200.0 * 200 / (2 * 250 * 250), 1e-12);
  EXPECT_DOUBLE_EQ(s.start.x, 10);
}

// --- Copied and template texts ----------------------------------------------------

TEST_F(Annotation, CopiedTextsGetTheNewHeightAndLayer) {
  run(L"DIMSCALE\n50\n_.TEXT\n0,0\n125\n0\nEEN\n_.TEXT\n0,500\n125\n0\nTWEE\n");
  std::wstring t = run(L"qvacpchgtxt\n0,0\n0,500\n\n0,0\n1000,0\n@set txt_hoogte 35\n@ok\n");
  std::vector<Drawn> texts = of(L"TEXT");
  ASSERT_EQ(texts.size(), 4u) << narrow(t);
  EXPECT_TRUE(has(t, L"25")) << narrow(t);
  for (int i = 2; i < 4; ++i) {
    EXPECT_NEAR(texts[i].real(40), 175, 1e-9);
    EXPECT_EQ(texts[i].layer(), L"TXT35");
  }
  // Each copy keeps its own text while the dialog's text is left alone.
  EXPECT_EQ(texts[2].text(1) + texts[3].text(1), L"EENTWEE");
  EXPECT_NEAR(texts[0].real(40), 125, 1e-9);

  // A new text goes into every copy; a cancel and equal points leave none.
  t = run(L"qvacpchgtxt\n0,0\n0,500\n\n0,0\n0,2000\n@set tekst DRIE\n@ok\n");
  texts = of(L"TEXT");
  ASSERT_EQ(texts.size(), 6u) << narrow(t);
  EXPECT_EQ(texts[4].text(1) + texts[5].text(1), L"DRIEDRIE");
  for (const wchar_t* end : {L"0,0\n3000,0\n@cancel\n", L"0,0\n0,0\n"}) {
    t = run(L"qvacpchgtxt\n0,0\n\n" + std::wstring(end));
    EXPECT_EQ(of(L"TEXT").size(), 6u) << narrow(t);
  }
}

TEST_F(Annotation, TemplateTextsPlacedFollowedAndAligned) {
  std::wstring t = run(L"DIMSCALE\n20\nqvavarsjabl\n25\n\n0,0\n\nEEN\n\nTWEE\n^C\n");
  std::vector<Drawn> texts = of(L"TEXT");
  ASSERT_EQ(texts.size(), 2u) << narrow(t);
  EXPECT_NEAR(texts[0].real(40), 50, 1e-9);
  EXPECT_EQ(texts[0].layer(), L"TXT25");
  EXPECT_LT(texts[1].point(10)[1], -50);  // continued below the first

  // Along a line a hair off level: exactly level, 1 x 20 above the point.
  run(L"_.ERASE\nALL\n\n_.LINE\n0,0\n1000,0.00001\n\n");
  t = run(L"qvavarsjabl\n25\nC\n500,-100\nU\n500,0\nDRIE\n^C\n");
  texts = of(L"TEXT");
  ASSERT_EQ(texts.size(), 1u) << narrow(t);
  EXPECT_EQ(texts[0].real(50), 0.0);
  expect_at(texts[0].point(11), 500, -80, "aligned");

  // With the LISP variable DTEXT the host's DTEXT takes the lines from the
  // user after the command has placed its start.
  run(L"_.ERASE\nALL\n\n");
  resbuf* one = acutBuildList(RTSHORT, 1, 0);
  ASSERT_EQ(acedPutSym(L"DTEXT", one), RTNORM);
  acutRelRb(one);
  t = run(L"qvavarsjabl\n25\n\n0,0\n\nVIER\nVIJF\n\n");
  texts = of(L"TEXT");
  ASSERT_EQ(texts.size(), 2u) << narrow(t);
  EXPECT_EQ(texts[1].text(1), L"VIJF");
  EXPECT_NEAR(texts[1].real(40), 50, 1e-9);

  // Height 0 only makes the style variable again.
  run(L"_.ERASE\nALL\n\n");
  run(L"qvavarsjabl\n0\n");
  EXPECT_TRUE(all().empty());
}

// --- View, UCS and calculator -------------------------------------------------------

TEST_F(Annotation, RotatedUcsKeepsItsOriginAndReadsUpright) {
  run(L"_.LINE\n0,0\n100,57.735027\n\n_.LINE\n0,0\n-100,57.735027\n\nqvamoveucs\n10,20\n");
  EXPECT_EQ(var_point(L"UCSORG"), (std::vector<double>{10, 20, 0}));
  std::wstring t = run(L"qvarotucs\n40,8.867513\n");  // the 30 degree line, in the moved UCS
  std::vector<double> x = var_point(L"UCSXDIR"), o = var_point(L"UCSORG");
  ASSERT_EQ(x.size(), 3u) << narrow(t);
  EXPECT_NEAR(x[0], std::cos(M_PI / 6), 1e-6);
  EXPECT_NEAR(x[1], std::sin(M_PI / 6), 1e-6);
  EXPECT_NEAR(o[0], 10, 1e-6);
  EXPECT_NEAR(o[1], 20, 1e-6);
  // The 150 degree line turns the axis to -30 degrees; Enter twice to 0.
  run(L"_.UCS\n\n");
  t = run(L"qvarotucs\n-50,28.867513\n");
  x = var_point(L"UCSXDIR");
  EXPECT_NEAR(x[0], std::cos(-M_PI / 6), 1e-6) << narrow(t);
  EXPECT_NEAR(x[1], std::sin(-M_PI / 6), 1e-6);
  run(L"qvarotucs\n\n\n");
  EXPECT_NEAR(var_point(L"UCSXDIR")[1], 0, 1e-9);
}

TEST_F(Annotation, ZoomMiniShowsAScreenFractionAroundThePoint) {
  run(L"_.ZOOM\n0,0\n1600,900\n");
  const std::vector<double> lo = var_point(L"VSMIN"), hi = var_point(L"VSMAX");
  std::wstring t = run(L"qvazoommini\n100,200\n");
  const std::vector<double> lo2 = var_point(L"VSMIN"), hi2 = var_point(L"VSMAX");
  const double f = 30000.0 / 1600;  // SCREENSIZE x of the stand-in's screen
  EXPECT_NEAR(hi2[0] - lo2[0], (hi[0] - lo[0]) / f, 1e-6) << narrow(t);
  EXPECT_NEAR(hi2[1] - lo2[1], (hi[1] - lo[1]) / f, 1e-6);
  EXPECT_NEAR((hi2[0] + lo2[0]) / 2, 100, 1e-6);
  EXPECT_NEAR((hi2[1] + lo2[1]) / 2, 200, 1e-6);
}

TEST_F(Annotation, CalculatorReturnsItsValuesToLisp) {
  std::wstring t = run(L"(qvacalcu)\n3+4,2*5\n");
  EXPECT_TRUE(has(t, L"\n(7.0 10.0)")) << narrow(t);
  t = run(L"(qvacalcu)\n\n");
  EXPECT_FALSE(has(t, L"nil")) << narrow(t);
  EXPECT_EQ(count(t, L"("), 1) << narrow(t);
}

}  // namespace
