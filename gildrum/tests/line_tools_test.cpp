// The line commands as a user drives them through the module's own entry
// point: construction lines (clip box, transparent use, removal), open
// hatching with its settings dialog and command line, double lines and
// insulation along a picked path, and Esc during a path.
#include <cmath>
#include <string>
#include <vector>

#include "arx/dbads.h"
#include "gildrum_fixture.h"
#include "tools/lines/tek_lines.h"
#include "zv_values.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);

using namespace gildrumtest;

namespace {

// One entity as the tests read it back.
struct Ent {
  std::wstring type, layer;
  std::vector<std::pair<int, std::vector<double>>> groups;  // numbers and points
  bool record = false;                                      // QVA_HULPLIJN XData
  std::vector<double> get(int code, int nth = 0) const {
    for (const auto& g : groups)
      if (g.first == code && nth-- == 0) return g.second;
    return {};
  }
  int count(int code) const {
    int n = 0;
    for (const auto& g : groups) n += g.first == code;
    return n;
  }
};

std::vector<Ent> entities() {
  std::vector<Ent> out;
  resbuf* apps = acutBuildList(RTSTR, TEK_APP_CONSTRUCTION_LINE, 0);
  ads_name e, prev;
  for (int r = acdbEntNext(nullptr, e); r == RTNORM; r = acdbEntNext(prev, e)) {
    resbuf* list = acdbEntGetX(e, apps);
    Ent d;
    for (resbuf* rb = list; rb; rb = rb->rbnext) {
      const int c = rb->restype;
      if (c == 0) d.type = rb->resval.rstring;
      else if (c == 8) d.layer = rb->resval.rstring;
      else if (c == 1001) d.record = true;
      else if ((c >= 10 && c <= 18) || c == 210) d.groups.push_back({c, {rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]}});
      else if ((c >= 38 && c <= 59) || (c >= 140 && c <= 149)) d.groups.push_back({c, {rb->resval.rreal}});
      else if ((c >= 60 && c <= 99) || (c >= 170 && c <= 179)) d.groups.push_back({c, {double(rb->resval.rint)}});
    }
    acutRelRb(list);
    out.push_back(d);
    prev[0] = e[0];
    prev[1] = e[1];
  }
  acutRelRb(apps);
  return out;
}

std::vector<Ent> of(const std::vector<Ent>& all, const std::wstring& type) {
  std::vector<Ent> out;
  for (const Ent& e : all)
    if (e.type == type) out.push_back(e);
  return out;
}

// The area enclosed by the first boundary path of a HATCH (shoelace over
// its 10 groups after the seed point).
double hatch_loop_area(const Ent& h, int loop) {
  std::vector<std::vector<double>> pts;
  std::vector<double> bulges;
  int loops = -1;
  bool inLoop = false;
  for (const auto& g : h.groups) {
    if (g.first == 92) inLoop = ++loops == loop;
    else if (g.first == 97) inLoop = false;
    else if (g.first == 10 && inLoop) pts.push_back(g.second), bulges.push_back(0);
    else if (g.first == 42 && inLoop && !bulges.empty()) bulges.back() = g.second[0];
  }
  double a = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const auto& p = pts[i];
    const auto& q = pts[(i + 1) % pts.size()];
    a += (p[0] * q[1] - q[0] * p[1]) / 2;
    if (bulges[i] != 0) {
      // The circular segment the bulge adds (signed with the bulge).
      const double theta = 4 * std::atan(bulges[i]);
      const double c = std::hypot(q[0] - p[0], q[1] - p[1]);
      const double r = c / (2 * std::sin(std::fabs(theta) / 2));
      a += (theta > 0 ? 1 : -1) * r * r / 2 * (std::fabs(theta) - std::sin(std::fabs(theta)));
    }
  }
  return std::fabs(a);
}

bool near(const std::vector<double>& p, double x, double y) {
  return p.size() >= 2 && std::fabs(p[0] - x) < 1e-6 && std::fabs(p[1] - y) < 1e-6;
}

// A LINE from (x1,y1) to (x2,y2) in either direction.
bool spans(const Ent& e, double x1, double y1, double x2, double y2) {
  return (near(e.get(10), x1, y1) && near(e.get(11), x2, y2)) || (near(e.get(10), x2, y2) && near(e.get(11), x1, y1));
}

std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

class Lines : public GildrumSession {
 protected:
  EntryPoint entry() override { return acrxEntryPoint; }
};

// The same on the command line (no dialogs).
class LinesCommandLine : public Lines {
 protected:
  void prepare() override {
    install_.write(kUserFile, "[Gebruik Dialoogbox]\r\nOpenHatch=0\r\nDubbel=0\r\n");
  }
};

TEST(ConstructionLineClip, SlabClipAgainstTheBox) {
  const TekClipBox box{{-10, -10, 0}, {10, 10, 0}};
  struct Case {
    Point3 p, q;
    int result;
    Point3 a, b;
  } cases[] = {
      {{0, 0, 0}, {1, 1, 0}, 0, {-10, -10, 0}, {10, 10, 0}},   // diagonal: corner to corner
      {{3, 0, 0}, {3, 1, 0}, 0, {3, -10, 0}, {3, 10, 0}},      // vertical: x not limited
      {{0, 5, 0}, {1, 5, 0}, 0, {-10, 5, 0}, {10, 5, 0}},      // horizontal
      {{0, 0, 0}, {2, 1, 0}, 0, {-10, -5, 0}, {10, 5, 0}},     // leaves through the side walls
      {{30, 0, 0}, {30, 1, 0}, 1, {30, 0, 0}, {30, 1, 0}},     // beside the box: untouched
      {{0, 25, 0}, {25, 0, 0}, 1, {0, 25, 0}, {25, 0, 0}},     // misses the corner
  };
  for (const Case& c : cases) {
    Point3 p = c.p, q = c.q;
    EXPECT_EQ(tek_line_clip_to_box(p, q, box), c.result);
    EXPECT_NEAR(p.x, c.a.x, 1e-9);
    EXPECT_NEAR(p.y, c.a.y, 1e-9);
    EXPECT_NEAR(q.x, c.b.x, 1e-9);
    EXPECT_NEAR(q.y, c.b.y, 1e-9);
  }
}

TEST_F(Lines, ConstructionLinesAcrossDrawnAndViewedArea) {
  // Empty drawing: the view window (the host's -1000..1000) is the box.
  std::wstring t = run(L"qvahlpln\n0,0\n1,0\n");
  std::vector<Ent> lines = of(entities(), L"LINE");
  ASSERT_EQ(lines.size(), 1u) << narrow(t);
  EXPECT_TRUE(near(lines[0].get(10), -1000, 0) && near(lines[0].get(11), 1000, 0)) << narrow(t);
  EXPECT_EQ(lines[0].layer, L"QVA_HULP");
  EXPECT_TRUE(lines[0].record);

  // Drawn from -1000 to 1000, viewed larger: the drawing's extents limit.
  run(L"_.ERASE\nALL\n\n_.LINE\n-1000,-1000\n1000,1000\n\n_.ZOOM\n_W\n-5000,-5000\n5000,5000\n");
  t = run(L"qvahlpln\n0,0\n100,100\n");
  lines = of(entities(), L"LINE");
  ASSERT_EQ(lines.size(), 2u) << narrow(t);
  EXPECT_TRUE(near(lines[1].get(10), -1000, -1000) && near(lines[1].get(11), 1000, 1000)) << narrow(t);
  EXPECT_TRUE(lines[1].record);

  // Typed transparently inside LINE, which goes on afterwards.
  t = run(L"_.LINE\n0,500\n'qvahlpln\n0,0\n0,100\n300,500\n\n");
  lines = of(entities(), L"LINE");
  ASSERT_EQ(lines.size(), 4u) << narrow(t);
  EXPECT_TRUE(near(lines[2].get(10), 0, -1000) && near(lines[2].get(11), 0, 1000)) << narrow(t);
  EXPECT_TRUE(near(lines[3].get(10), 0, 500) && near(lines[3].get(11), 300, 500));
  EXPECT_FALSE(lines[3].record);
  EXPECT_FALSE(has(t, L"Arvelon Gildrum - Hulplijn")) << "a transparent command prints no banner";
}

TEST_F(Lines, ConstructionLinesAlongObjects) {
  run(L"_.LINE\n-1000,-1000\n1000,1000\n\n_.ZOOM\n_W\n-5000,-5000\n5000,5000\n"
      L"_.PLINE\n-500,0\n500,0\n_A\n500,400\n\n_.CIRCLE\n0,-600\n50\n");
  // Along the polyline's straight segment; the arc segment's tangents.
  std::wstring t = run(L"qvahlpln\nO\n-250,0\nqvahlpln\nO\n700,200\n\n");
  std::vector<Ent> lines = of(entities(), L"LINE");
  ASSERT_EQ(lines.size(), 4u) << narrow(t);
  EXPECT_TRUE(near(lines[1].get(10), -1000, 0) && near(lines[1].get(11), 1000, 0)) << narrow(t);
  // The half circle's tangents at (500,0) and (500,400) both run level.
  EXPECT_TRUE(spans(lines[2], -1000, 0, 1000, 0)) << narrow(t);
  EXPECT_TRUE(spans(lines[3], -1000, 400, 1000, 400));
  // A circle is refused with a box, nothing drawn.
  t = run(L"qvahlpln\nO\n50,-600\n");
  EXPECT_TRUE(has(t, L"Objecttype CIRCLE wordt niet ondersteund.")) << narrow(t);
  EXPECT_EQ(of(entities(), L"LINE").size(), 4u);
  // Parallel at 100 on the upper side of the diagonal.
  t = run(L"qvahlpln\nE\n300,300\n-100,100\n100\n");
  lines = of(entities(), L"LINE");
  ASSERT_EQ(lines.size(), 5u) << narrow(t);
  const std::vector<double> a = lines[4].get(10), b = lines[4].get(11);
  // The line y = x + 100*sqrt(2) cut by the extents box.
  EXPECT_NEAR(a[1] - a[0], 100 * std::sqrt(2.0), 1e-6) << narrow(t);
  EXPECT_NEAR(b[1] - b[0], 100 * std::sqrt(2.0), 1e-6);
}

TEST_F(Lines, RemovingConstructionLines) {
  run(L"qvahlpln\n0,0\n1,0\nqvahlpln\n0,0\n0,1\nqvahlpln\n0,5\n1,5\n");
  ASSERT_EQ(of(entities(), L"LINE").size(), 3u);
  // The third moved to another layer by hand; all of them removed: asked
  // about the one on ANDER, which is kept and made ordinary.
  std::wstring t = run(L"_.CHPROP\n0.5,5\n\n_LA\nANDER\n\nqvawishulpln\nA\nJ\n");
  EXPECT_TRUE(has(t, L"andere laag dan QVA_HULP")) << narrow(t);
  EXPECT_TRUE(has(t, L"2 hulplijn(en) verwijderd.")) << narrow(t);
  std::vector<Ent> lines = of(entities(), L"LINE");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].layer, L"ANDER");
  EXPECT_FALSE(lines[0].record);
  t = run(L"qvawishulpln\nA\n");
  EXPECT_TRUE(has(t, L"Er zijn geen hulplijnen in de tekening.")) << narrow(t);

  // The layer off, but never the current one.
  run(L"qvahlpln\n0,0\n1,0\n");
  t = run(L"qvawishulpln\nL\n");
  EXPECT_TRUE(has(t, L"Laag QVA_HULP is uitgezet.")) << narrow(t);
  t = run(L"CLAYER\nQVA_HULP\nqvawishulpln\nL\n");
  EXPECT_TRUE(has(t, L"Laag QVA_HULP is de huidige laag")) << narrow(t);
}

TEST_F(Lines, OpenHatchBoundaries) {
  const std::wstring settings = L"qvaohatch\n@check stored_hatch 1\n@set patroon solid\n@ok\n";
  // An open polyline closed by a line; an arc by its chord (half disc);
  // a line with two picked points; a series of points.
  std::wstring t = run(L"_.PLINE\n0,0\n100,0\n100,100\n\n" + settings + L"50,0\n\n"
                       L"_.ARC\n_C\n500,0\n600,0\n400,0\n" + settings + L"500,100\n\n"
                       L"_.LINE\n0,500\n100,500\n\n" + settings + L"50,500\n100,600\n0,600\n\n\n" +
                       settings + L"\n1000,0\n1100,0\n1100,100\n\n\n");
  std::vector<Ent> all = entities();
  std::vector<Ent> hatches = of(all, L"HATCH");
  ASSERT_EQ(hatches.size(), 4u) << narrow(t);
  EXPECT_NEAR(hatch_loop_area(hatches[0], 0), 5000, 1e-6);
  EXPECT_NEAR(hatch_loop_area(hatches[1], 0), M_PI * 100 * 100 / 2, 1.0);
  EXPECT_NEAR(hatch_loop_area(hatches[2], 0), 10000, 1e-6);
  EXPECT_NEAR(hatch_loop_area(hatches[3], 0), 5000, 1e-6);
  for (const Ent& h : hatches) EXPECT_EQ(h.layer, L"HATCH");
  // Only what the user drew is left besides the hatches: the temporary
  // lines and polylines are gone.
  EXPECT_EQ(of(all, L"LINE").size(), 1u);
  EXPECT_EQ(of(all, L"LWPOLYLINE").size(), 1u);
  EXPECT_EQ(of(all, L"ARC").size(), 1u);
  // An unsupported object and too few points.
  t = run(L"_.CIRCLE\n0,-500\n50\n" + settings + L"50,-500\n" + settings + L"\n0,0\n10,0\n\n");
  EXPECT_TRUE(has(t, L"objecttype CIRCLE wordt niet ondersteund.")) << narrow(t);
  EXPECT_TRUE(has(t, L"Er zijn minstens drie punten nodig")) << narrow(t);
}

TEST_F(Lines, HatchSettingsDialogShowsStoresAndTakesFromAHatch) {
  std::wstring t = run(L"qvaohatch\n@check user_hatch 1\n@set hoek 30\n@set faktor 25\n@set dubbel 1\n@ok\n^C\n");
  auto real = [](const wchar_t* name) {
    double v = 0;
    zv_get_var(name, ZV_T_REAL, &v);
    return v;
  };
  wchar_t name[64] = L"";
  zv_get_var(L"HPNAME", ZV_T_STRING, name);
  EXPECT_STREQ(name, L"U") << narrow(t);
  EXPECT_NEAR(real(L"HPSPACE"), 25, 1e-9);
  EXPECT_NEAR(real(L"HPANG"), M_PI / 6, 1e-9);
  int32_t crossed = 0;
  zv_get_var(L"HPDOUBLE", ZV_T_SHORT, &crossed);
  EXPECT_EQ(crossed, 1);
  // An unknown pattern keeps the dialog open; cancel leaves the settings.
  t = run(L"qvaohatch\n@check stored_hatch 1\n@set patroon GEENPATROON\n@set schaal 7\n@ok\n@ok\n@cancel\n");
  EXPECT_TRUE(has(t, L"Arceerpatroon GEENPATROON staat niet in ACAD.PAT.")) << narrow(t);
  zv_get_var(L"HPNAME", ZV_T_STRING, name);
  EXPECT_STREQ(name, L"U");
  // A stored-pattern hatch in the drawing gives its settings.
  run(L"_.PLINE\n0,0\n100,0\n100,100\n_C\n-HATCH\nANSI31\n3\n45\n50,0\n\nHPNAME\nU\n");
  t = run(L"qvaohatch\n@show\n@press sel_hatch\n100,50\n@show\n@cancel\n");
  zv_get_var(L"HPNAME", ZV_T_STRING, name);
  EXPECT_STREQ(name, L"ANSI31") << narrow(t);
  EXPECT_NEAR(real(L"HPSCALE"), 3, 1e-9);
  EXPECT_TRUE(has(t, L"edit_box patroon = \"ANSI31\"")) << narrow(t);
}

TEST_F(LinesCommandLine, OpenHatchOnTheCommandLine) {
  // SOLID is asked its scale and angle like every stored pattern; the two
  // Enters keep them, and HATCH gets only what SOLID takes.
  std::wstring t = run(L"_.PLINE\n0,0\n100,0\n100,100\n0,100\n_C\nqvaohatch\nSOLID\n\n\n50,0\n\n");
  std::vector<Ent> hatches = of(entities(), L"HATCH");
  ASSERT_EQ(hatches.size(), 1u) << narrow(t);
  EXPECT_EQ(hatches[0].get(70), std::vector<double>{1});  // solid fill
  EXPECT_NEAR(hatch_loop_area(hatches[0], 0), 10000, 1e-6);
  // "line" is the user-defined pattern: spacing, angle and crossing asked.
  t = run(L"_.PLINE\n0,1000\n100,1000\n100,1100\n\nqvaohatch\nline\n20\n0\nJ\n50,1000\n\n");
  hatches = of(entities(), L"HATCH");
  ASSERT_EQ(hatches.size(), 2u) << narrow(t);
  EXPECT_TRUE(has(t, L"Kruisarcering? [Ja/Nee]")) << narrow(t);
  EXPECT_NEAR(hatches[1].get(41)[0], 20, 1e-9);
  EXPECT_EQ(hatches[1].get(77)[0], 1);
}

TEST_F(Lines, DoubleLineOneSegmentJoinedAndSolidHatched) {
  run(L"HPNAME\nSOLID\n");
  std::wstring t = run(L"qvadubbel\n@set close_line 0\n@set vul_einden 1\n@ok\n0,0\n2000,0\n\n\n");
  std::vector<Ent> all = entities();
  std::vector<Ent> plines = of(all, L"LWPOLYLINE");
  ASSERT_EQ(plines.size(), 1u) << narrow(t);
  EXPECT_EQ(plines[0].get(70)[0], 1);
  EXPECT_EQ(plines[0].count(10), 4);
  for (auto [x, y] : {std::pair{0, 200}, {2000, 200}, {2000, -200}, {0, -200}}) {
    bool found = false;
    for (int i = 0; i < 4; ++i) found = found || near(plines[0].get(10, i), x, y);
    EXPECT_TRUE(found) << x << "," << y;
  }
  EXPECT_EQ(plines[0].layer, L"ALG2");
  EXPECT_TRUE(of(all, L"LINE").empty()) << "the temporary and end lines are gone";
  std::vector<Ent> hatches = of(all, L"HATCH");
  ASSERT_EQ(hatches.size(), 1u);
  EXPECT_NEAR(hatch_loop_area(hatches[0], 0), 800000, 1e-6);
  EXPECT_EQ(hatches[0].layer, L"HATCH");
}

TEST_F(Lines, HatchSettingsOpenOnTopOfTheDoubleLineDialog) {
  std::wstring t = run(L"qvadubbel\n@press pick_hatch\n@show\n@check user_hatch 1\n@set faktor 40\n@ok\n@cancel\n");
  EXPECT_TRUE(has(t, L"button sel_hatch \"Uit tekening <\" (disabled)")) << narrow(t);
  double space = 0;
  zv_get_var(L"HPSPACE", ZV_T_REAL, &space);
  EXPECT_NEAR(space, 40, 1e-9) << narrow(t);
}

TEST_F(Lines, DoubleLineClosedFigureAndChangedDistances) {
  run(L"HPNAME\nSOLID\n");
  // A closed square path: two closed polylines and a ring between them.
  std::wstring t = run(L"qvadubbel\n@ok\n0,0\n1000,0\n1000,1000\n0,1000\n\n\n");
  std::vector<Ent> all = entities();
  ASSERT_EQ(of(all, L"LWPOLYLINE").size(), 2u) << narrow(t);
  std::vector<Ent> hatches = of(all, L"HATCH");
  ASSERT_EQ(hatches.size(), 1u);
  EXPECT_EQ(hatches[0].count(92), 2);
  // Changed distances apply to the later segments only.
  run(L"_.ERASE\nALL\n\n");
  t = run(L"qvadubbel\n@set use_hatch 0\n@set close_line 0\n@set vul_einden 0\n@ok\n0,0\n1000,0\n\nA\n50\n50\n"
          L"1000,1000\n\n\n");
  std::vector<Ent> plines = of(entities(), L"LWPOLYLINE");
  ASSERT_EQ(plines.size(), 2u) << narrow(t);
  EXPECT_TRUE(near(plines[0].get(10, 0), 0, 200)) << narrow(t);
  EXPECT_TRUE(near(plines[0].get(10, 2), 950, 1000));
}

TEST_F(Lines, EscapeDuringThePathLeavesTheDrawingAsBefore) {
  run(L"_.LINE\n0,-500\n100,-500\n\n");
  const size_t before = entities().size();
  std::wstring t = run(L"qvadubbel\n@ok\n0,0\n1000,0\n1000,1000\n^C\n");
  EXPECT_EQ(entities().size(), before) << narrow(t);
  t = run(L"qvaisolatie\n@ok\n0,0\n1000,0\n^C\n");
  EXPECT_EQ(entities().size(), before) << narrow(t);
}

TEST_F(Lines, InsulationOutlineZigzagAndStoredLayers) {
  std::wstring t = run(L"qvaisolatie\n@set arcering ISO\n@set vul_einden 1\n@ok\n0,0\n2000,0\n\n");
  std::vector<Ent> all = entities();
  std::vector<Ent> plines = of(all, L"LWPOLYLINE");
  ASSERT_EQ(plines.size(), 2u) << narrow(t);
  EXPECT_EQ(plines[0].layer, L"ALG1");
  EXPECT_EQ(plines[0].get(70)[0], 1) << "the outline is joined into one";
  EXPECT_EQ(plines[1].layer, L"ISO");
  EXPECT_GT(plines[1].count(10), 4) << "the zigzag has teeth";
  for (int i = 0; i < plines[1].count(10); ++i) {
    const std::vector<double> p = plines[1].get(10, i);
    EXPECT_LE(std::fabs(p[1]), 200 + 1e-6);
  }
  wchar_t layer[TEK_LAYER_LEN] = L"";
  tek_layer_for_command(layer, L"IsolatieArcering");
  EXPECT_STREQ(layer, L"ISO");
  // An invalid layer name keeps the dialog open.
  t = run(L"qvaisolatie\n@set lijnen A*B\n@ok\n@ok\n@cancel\n");
  EXPECT_TRUE(has(t, L"Dit is geen geldige laagnaam.")) << narrow(t);
}

}  // namespace

namespace {

// The test module, whose qvatest row runs the test's own code.
class PatternFile : public GildrumSession {};

TEST_F(PatternFile, NamesOfMoreThanThirtyCharactersAreLeftOut) {
  install_.write("ACAD.PAT",
                 "*SOLID, Vol\n*ansi31, ANSI\n0, 0,0, 0,3.175\n"
                 "*EENHEELLANGEPATROONNAAMVAN31TKN, te lang\n*DERTIGTEKENSPATROONNAAMXXXXXXX,past\n");
  std::vector<std::wstring> names;
  inCommand([&] {
    TekPatternName* list = nullptr;
    int32_t count = 0;
    EXPECT_EQ(tek_hatch_pattern_names(&list, &count), 0);
    for (int32_t i = 0; i < count; ++i) names.push_back(list[i]);
    free(list);
  });
  EXPECT_EQ(names, (std::vector<std::wstring>{L"SOLID", L"ANSI31", L"DERTIGTEKENSPATROONNAAMXXXXXXX"}));
}

}  // namespace
