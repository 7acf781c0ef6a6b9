// The editing tools: the entity information lines and the polyline's centre
// of gravity, qvaobjinfo's dialog, and the editing utilities as a user
// drives them (marking, repeated offsets with undo, lengthening an end,
// outlines, writing the drawing onto its file and quitting).
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "arx/dbads.h"
#include "arx/lispapi.h"
#include "gildrum_fixture.h"
#include "platform/hostapi.h"
#include "core/tek_config.h"
#include "tools/edit/tek_edit.h"
#include "tools/edit/tek_entity_info.h"
#include "zv_ini.h"
#include "zv_values.h"

// Declared with C linkage so that EditTools can return it from entry() and have the session start
// the application through it.
extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);

using namespace gildrumtest;

namespace {

// Each wide character is cast to one char, so the result is only readable for ASCII text; here it
// prints transcripts and scripts beside failed expectations.
std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// The information lines of a data list, joined by line feeds.
std::wstring info(resbuf* data) {
  // The buffer starts zeroed, and the function returns how many lines it filled, so only those n
  // lines are joined below.
  wchar_t lines[TEK_INFO_LINES][TEK_INFO_LINE_LEN] = {};
  const int n = tek_entity_info_lines(data, lines);
  // info releases the list itself, so callers pass acutBuildList results straight in without
  // keeping a pointer.
  acutRelRb(data);
  std::wstring out;
  for (int i = 0; i < n; ++i) out += std::wstring(lines[i]) + L"\n";
  return out;
}

// Scaled figures in the information lines are the raw value divided by DIMSCALE, e.g. a length of
// 5 at DIMSCALE 2 shows "geschaald 2.5000".
void dimscale(double v) { zv_set_var(L"DIMSCALE", ZV_T_REAL, &v); }

// The newest entity made by a script.
void last(ads_name e) { ASSERT_EQ(acdbEntLast(e), RTNORM); }

// EntityInfo keeps the session's default entry and calls the information functions directly rather
// than through commands.
class EntityInfo : public GildrumSession {};

TEST_F(EntityInfo, LinesOfEachType) {
  dimscale(2);
  const double a[3] = {0, 0, 0}, b[3] = {3, 4, 0}, c[3] = {10, 20, 0};
  // Line from (0,0) to (3,4): the difference is start minus end, (-3,-4,0); the length is 5; the
  // angle is atan2(4,3) = 53.1301 degrees = 0.9273 rad.
  std::wstring t = info(acutBuildList(RTDXF0, L"LINE", 8, L"MUUR", 10, a, 11, b, 0));
  EXPECT_TRUE(has(t, L"Objecttype  : LINE\nLaag        : MUUR\nDIMSCALE    : 2\n")) << narrow(t);
  EXPECT_TRUE(has(t, L"Verschil    : -3.0000, -4.0000, 0.0000")) << narrow(t);
  EXPECT_TRUE(has(t, L"Lengte      : 5.0000 (geschaald 2.5000)")) << narrow(t);
  EXPECT_TRUE(has(t, L"Hoek        : 53.1301 graden (0.9273 rad)")) << narrow(t);

  // Radius 10 gives a circumference of 2π·10 = 62.8319 and an area of π·100 = 314.1593; the area
  // is also divided once by DIMSCALE 2, not by its square.
  t = info(acutBuildList(RTDXF0, L"CIRCLE", 8, L"0", 10, c, 40, 10.0, 0));
  EXPECT_TRUE(has(t, L"Straal      : 10.0000 (geschaald 5.0000)")) << narrow(t);
  EXPECT_TRUE(has(t, L"Omtrek      : 62.8319 (geschaald 31.4159)")) << narrow(t);
  EXPECT_TRUE(has(t, L"Oppervlakte : 314.1593 (geschaald 157.0796)")) << narrow(t);

  // An arc from 350 to 10 degrees sweeps 20 degrees.
  t = info(acutBuildList(RTDXF0, L"ARC", 8, L"0", 10, c, 40, 10.0, 50, 350 * M_PI / 180, 51, 10 * M_PI / 180, 0));
  // The sweep wraps past zero: 10 − 350 + 360 = 20 degrees, and 20π/180 · 10 = 3.4907.
  EXPECT_TRUE(has(t, L"Booglengte  : 3.4907")) << narrow(t);
  EXPECT_TRUE(has(t, L"Beginhoek   : 350.0000 graden")) << narrow(t);

  // DIMSCALE 0 counts as 10; a long text is cut at 80 characters.
  dimscale(0);
  const std::wstring longText(120, L'x');
  t = info(acutBuildList(RTDXF0, L"TEXT", 8, L"0", 10, c, 40, 25.0, 1, longText.c_str(), 7, L"ZV", 50, 0.0, 0));
  EXPECT_TRUE(has(t, L"DIMSCALE    : 10\n")) << narrow(t);
  // With DIMSCALE 0 treated as 10, a height of 25 shows as 2.5.
  EXPECT_TRUE(has(t, L"Teksthoogte : 25.0000 (geschaald 2.5000)")) << narrow(t);
  // The label "Tekst       : " is 14 characters long, so 66 x's fill the 80-character line.
  EXPECT_TRUE(has(t, L"Tekst       : " + std::wstring(80 - 14, L'x') + L"\n")) << narrow(t);

  // MTEXT gives no lines, so n is 0 and the joined string stays empty.
  EXPECT_EQ(info(acutBuildList(RTDXF0, L"MTEXT", 8, L"0", 0)), L"");
}

TEST_F(EntityInfo, CentroidOfPolylines) {
  struct Case {
    std::wstring script;
    int32_t result;
    double x, y;
  } cases[] = {
      {L"_.PLINE\n0,0\n10,0\n10,10\n0,10\n_C\n", 0, 5, 5},
      {L"_.PLINE\n0,10\n10,10\n10,0\n0,0\n_C\n", 0, 5, 5},      // the other way round
      {L"_.PLINE\n0,0\n10,0\n20,0\n\n", 0, 0, 0},                // on one line: no area
      {L"_.PLINE\n0,0\n10,0\n_A\n10,10\n\n", 1000, 0, 0},       // an arc segment
  };
  // Each script draws one new polyline, which is then read back as the newest entity.
  for (const Case& c : cases) {
    run(c.script);
    ads_name e;
    last(e);
    EntityName ent;
    zv_ename_from_ads(ent, e);
    // The point starts at -1 so that a written centroid can be told apart; it is only checked when
    // the result is 0, and the collinear case is expected to leave it at 0,0.
    Point3 p{-1, -1, -1};
    EXPECT_EQ(tek_polyline_centroid(ent, &p), c.result) << narrow(c.script);
    if (c.result == 0) {
      EXPECT_NEAR(p.x, c.x, 1e-9) << narrow(c.script);
      EXPECT_NEAR(p.y, c.y, 1e-9);
    }
  }
}

// One entity as the break-out and lines-between tests read it back.
struct Piece {
  std::wstring type, layer;
  std::vector<std::vector<double>> points;  // groups 10 and 11 in order
  double a50 = 0, a51 = 0;
};

std::vector<Piece> pieces() {
  std::vector<Piece> out;
  ads_name e, prev;
  // A null first argument gives the first entity in the drawing; the loop ends when no further
  // entity is returned.
  for (int r = acdbEntNext(nullptr, e); r == RTNORM; r = acdbEntNext(prev, e)) {
    resbuf* l = acdbEntGet(e);
    Piece p;
    for (resbuf* rb = l; rb; rb = rb->rbnext) {
      if (rb->restype == 0) p.type = rb->resval.rstring;
      else if (rb->restype == 8) p.layer = rb->resval.rstring;
      else if (rb->restype == 10 || rb->restype == 11)
        p.points.push_back({rb->resval.rpoint[0], rb->resval.rpoint[1]});
      else if (rb->restype == 50) p.a50 = rb->resval.rreal;
      else if (rb->restype == 51) p.a51 = rb->resval.rreal;
    }
    acutRelRb(l);
    // Block references are left out, so the size checks count only the drawn pieces.
    if (p.type != L"INSERT") out.push_back(p);
    // ads_name is an array, so the previous name is copied element by element.
    prev[0] = e[0];
    prev[1] = e[1];
  }
  return out;
}

// Compares only x and y within 1e-6; p must hold at least two values.
bool at(const std::vector<double>& p, double x, double y) {
  return std::fabs(p[0] - x) < 1e-6 && std::fabs(p[1] - y) < 1e-6;
}

class EditTools : public GildrumSession {
 protected:
  EntryPoint entry() override { return acrxEntryPoint; }
};

TEST_F(EditTools, ObjectInformationDialog) {
  // Closed 10×10 square picked on its edge at 5,0: area 100, perimeter 40, centroid 5,5; @show
  // prints the dialog and @ok closes it.
  std::wstring t = run(L"_.PLINE\n0,0\n10,0\n10,10\n0,10\n_C\nqvaobjinfo\n5,0\n@show\n@ok\n");
  EXPECT_TRUE(has(t, L"Oppervlakte : 100.0000")) << narrow(t);
  EXPECT_TRUE(has(t, L"Omtrek      : 40.0000")) << narrow(t);
  EXPECT_TRUE(has(t, L"Zwaartepunt : 5.0000, 5.0000, 0.0000")) << narrow(t);
  // A polyline with an arc segment: the centroid line reports that it cannot be determined.
  t = run(L"_.PLINE\n100,0\n110,0\n_A\n110,10\n\nqvaobjinfo\n105,0\n@show\n@ok\n");
  EXPECT_TRUE(has(t, L"niet te bepalen (de polylijn heeft bogen)")) << narrow(t);
  // A type without information lines: a box, no dialog.
  const double at[3] = {0, 500, 0};
  resbuf* point = acutBuildList(RTDXF0, L"POINT", 10, at, 0);
  ASSERT_EQ(acdbEntMake(point), RTNORM);
  acutRelRb(point);
  t = run(L"qvaobjinfo\n0,500\n");
  EXPECT_TRUE(has(t, L"Van objecttype POINT kan geen informatie worden getoond.")) << narrow(t);
  // The dialog's name missing from the transcript shows that only the message box appeared.
  EXPECT_FALSE(has(t, L"qva_info_entitie")) << narrow(t);
}

TEST_F(EditTools, MarkingThreeTimes) {
  // Two lines and a circle; qvamarkeer runs three times, the third time answering with an empty
  // line, and each run reports the running count.
  std::wstring t = run(L"_.LINE\n0,0\n10,0\n\n_.LINE\n0,10\n10,10\n\n_.CIRCLE\n50,50\n5\n"
                       L"qvamarkeer\n5,0\nqvamarkeer\n5,10\nqvamarkeer\n\n_.REDRAW\n");
  EXPECT_TRUE(has(t, L"1 object(en) gemarkeerd")) << narrow(t);
  EXPECT_TRUE(has(t, L"2 object(en) gemarkeerd"));
  EXPECT_TRUE(has(t, L"3 object(en) gemarkeerd"));
  resbuf* mark = nullptr;
  // The marked entities are kept in the LISP symbol #MARK; only its RTENAME items are counted.
  ASSERT_EQ(acedGetSym(L"#MARK", &mark), RTNORM);
  int names = 0;
  for (resbuf* rb = mark; rb; rb = rb->rbnext) names += rb->restype == RTENAME;
  acutRelRb(mark);
  EXPECT_EQ(names, 3);
}

TEST_F(EditTools, RepeatedOffsetsWithUndo) {
  // Three offsets of 100, 50 and 25 to the y>0 side, then two undos: only the original at y=0 and
  // the offset at 100 remain.
  std::wstring t = run(L"_.LINE\n0,0\n1000,0\n\nqvamoffset\n500,0\n500,100\n100,50,25\nU\nU\n\n_.REDRAW\n");
  std::vector<double> ys;
  for (const Piece& p : pieces())
    if (p.type == L"LINE") ys.push_back(p.points[0][1]);
  EXPECT_EQ(ys, (std::vector<double>{0, 100})) << narrow(t);
  // A distance of 0 is refused.
  t = run(L"qvamoffset\n500,0\n500,-100\n0\n\n_.REDRAW\n");
  EXPECT_TRUE(has(t, L"De afstand moet groter dan 0 zijn.")) << narrow(t);
}

TEST_F(EditTools, MoveThenRotateAboutTheNewPoint) {
  // Moving (0,0)-(10,0) by the base 0,0 to 100,0 gives (100,0)-(110,0); rotating 90 degrees about
  // 100,0 gives (100,0)-(100,10).
  std::wstring t = run(L"_.LINE\n0,0\n10,0\n\nqvamoverot\n5,0\n\n0,0\n100,0\n90\n");
  const std::vector<std::vector<double>> ends = pieces().back().points;
  ASSERT_EQ(ends.size(), 2u) << narrow(t);
  EXPECT_NEAR(ends[0][0], 100, 1e-9) << narrow(t);
  EXPECT_NEAR(ends[0][1], 0, 1e-9);
  EXPECT_NEAR(ends[1][0], 100, 1e-9);
  EXPECT_NEAR(ends[1][1], 10, 1e-9);
}

TEST_F(EditTools, LengtheningEnds) {
  // A line lengthens at the end nearer the pick.
  std::wstring t = run(L"_.LINE\n0,0\n100,0\n\nqvaverleng\n10,0\n50\n");
  ads_name e;
  last(e);
  resbuf* l = acdbEntGet(e);
  for (resbuf* rb = l; rb; rb = rb->rbnext) {
    if (rb->restype == 10) {
      EXPECT_NEAR(rb->resval.rpoint[0], -50, 1e-9) << narrow(t);
    }
  }
  acutRelRb(l);
  // An open polyline with linetype generation is lengthened; a closed one refused.
  t = run(L"_.PLINE\n0,100\n100,100\n100,200\n\n_.PEDIT\n50,100\n_L\n_ON\n_X\nqvaverleng\n100,190\n20\n");
  last(e);
  l = acdbEntGet(e);
  int k = 0;
  for (resbuf* rb = l; rb; rb = rb->rbnext) {
    // k counts group 10 entries, so k == 2 selects the third, which is the last vertex.
    if (rb->restype == 10 && k++ == 2) {
      EXPECT_NEAR(rb->resval.rpoint[1], 220, 1e-9) << narrow(t);
    }
  }
  acutRelRb(l);
  t = run(L"_.PLINE\n0,300\n100,300\n100,400\n_C\nqvaverleng\n50,300\n");
  EXPECT_TRUE(has(t, L"Deze polylijn kan niet worden verlengd")) << narrow(t);
}

TEST_F(EditTools, OutlineAroundAPath) {
  // Width 10 around a four-point path; the result is expected to be a closed polyline with four
  // vertices, where bit 1 of group 70 marks it closed.
  std::wstring t = run(L"qvaomtrek\n10\n0,0\n100,0\n100,100\n0,100\n\n\n_.REDRAW\n");
  ads_name e;
  last(e);
  resbuf* l = acdbEntGet(e);
  int vertices = 0, flags = -1;
  for (resbuf* rb = l; rb; rb = rb->rbnext) {
    vertices += rb->restype == 10;
    if (rb->restype == 70) flags = rb->resval.rint;
  }
  acutRelRb(l);
  EXPECT_EQ(vertices, 4) << narrow(t);
  EXPECT_EQ(flags & 1, 1);
  // Esc during the path leaves nothing behind.
  ads_name before;
  last(before);
  // Cancelling mid-path must add nothing, so the newest entity stays the same as before the
  // command.
  t = run(L"qvaomtrek\n10\n0,500\n100,500\n^C\n");
  last(e);
  EXPECT_TRUE(e[0] == before[0] && e[1] == before[1]) << narrow(t);
}

class WriteBlock : public EditTools {
 protected:
  void TearDown() override {
    // The write tool leaves a quit request with the host, and it is cleared here before each test
    // ends.
    arv::host_quit_clear();
    EditTools::TearDown();
  }
};

TEST_F(WriteBlock, WritesTheDrawingAndQuitsOnlyAfterASuccessfulWrite) {
  std::wstring t = run(L"qvawblock\n");
  EXPECT_TRUE(has(t, L"De tekening heeft nog geen naam.")) << narrow(t);
  const std::filesystem::path dir = install_.dir() / "werk";
  std::filesystem::create_directories(dir);
  // Saving gives the drawing a name and folder; the file is then removed so that its reappearance
  // shows that qvawblock wrote it.
  ASSERT_TRUE(arv::host_save_drawing((dir / "wand.dxf").string()));
  std::filesystem::remove(dir / "wand.dxf");
  t = run(L"_.LINE\n0,0\n10,0\n\nqvawblock\n\n_.REDRAW\n");
  EXPECT_TRUE(std::filesystem::exists(dir / "wand.dxf")) << narrow(t);
  // Both the QVASTOP.SCR script beside the drawing and a pending quit are expected after a
  // successful write.
  EXPECT_TRUE(std::filesystem::exists(dir / "QVASTOP.SCR")) << narrow(t);
  EXPECT_TRUE(arv::host_quit_pending()) << narrow(t);
}

TEST_F(WriteBlock, AFailedWriteLeavesTheDrawingOpen) {
  const std::filesystem::path dir = install_.dir() / "weg";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(arv::host_save_drawing((dir / "wand.dxf").string()));
  // The drawing's folder is gone: WBLOCK cannot write there.
  std::filesystem::remove_all(dir);
  std::wstring t = run(L"qvawblock\n\n_.REDRAW\n");
  EXPECT_TRUE(has(t, L"mislukt; de tekening blijft open")) << narrow(t);
  EXPECT_FALSE(arv::host_quit_pending()) << narrow(t);
}

// The editing tools on the command line (no dialogs).
class EditCommandLine : public EditTools {
 protected:
  // The user file sets BreakExtra and Tussen to 0 in the [Gebruik Dialoogbox] section.
  void prepare() override { install_.write(kUserFile, "[Gebruik Dialoogbox]\r\nBreakExtra=0\r\nTussen=0\r\n"); }
};

TEST_F(EditCommandLine, BreakOutOfALine) {
  std::wstring t = run(L"_.LINE\n0,0\n1000,0\n\nqvabrkxtra\n500,0\n300,50\n700,-50\n\n_.REDRAW\n");
  std::vector<Piece> all = pieces();
  ASSERT_EQ(all.size(), 3u) << narrow(t);
  int found = 0;
  for (const Piece& p : all) {
    // The middle piece on STIP25 scores 1, each piece on layer 0 scores 10, and anything else
    // scores 100, so 21 means one middle piece plus two outer ones.
    if (at(p.points[0], 300, 0) && at(p.points[1], 700, 0)) found += p.layer == L"STIP25" ? 1 : 100;
    else found += p.layer == L"0" ? 10 : 100;
  }
  EXPECT_EQ(found, 21) << narrow(t);
}

TEST_F(EditCommandLine, BreakOutOfACircleAndAClosedPolyline) {
  // Picked on the short arc from 350 to 10 degrees: that arc goes.
  const double c = std::cos(10 * M_PI / 180) * 100, s = std::sin(10 * M_PI / 180) * 100;
  // The break points lie at ±10 degrees on a circle of radius 100 around 0,2000; the pick at
  // 100,2000 (angle 0) lies on the short arc, which is sent to layer verborgen.
  std::wstring t = run(L"_.CIRCLE\n0,2000\n100\nqvabrkxtra\n100,2000\n" + std::to_wstring(c) + L"," +
                       std::to_wstring(2000 - s) + L"\n" + std::to_wstring(c) + L"," + std::to_wstring(2000 + s) +
                       L"\nverborgen\n");
  std::vector<Piece> all = pieces();
  ASSERT_EQ(all.size(), 2u) << narrow(t);
  for (const Piece& p : all) {
    EXPECT_EQ(p.type, L"ARC");
    double sweep = p.a51 - p.a50;
    // When an arc crosses zero its end angle is below its start angle, e.g. 10 − 350 = −340, so
    // 360 degrees are added to give 20.
    if (sweep < 0) sweep += 2 * M_PI;
    if (p.layer == L"VERBORGEN") EXPECT_NEAR(sweep, 20 * M_PI / 180, 1e-4) << narrow(t);
    else EXPECT_NEAR(sweep, 340 * M_PI / 180, 1e-4) << narrow(t);
  }
  // A closed polyline is opened; the piece between the points goes.
  run(L"_.ERASE\nALL\n\n_.REDRAW\n");
  t = run(L"_.PLINE\n0,0\n100,0\n100,100\n0,100\n_C\nqvabrkxtra\n50,0\n30,0\n70,0\n\n_.REDRAW\n");
  all = pieces();
  ASSERT_EQ(all.size(), 2u) << narrow(t);
  int moved = 0;
  for (const Piece& p : all)
    if (p.layer == L"VERBORGEN") {
      ++moved;
      // The removed stretch from 30,0 to 70,0 is expected to have exactly two points.
      EXPECT_EQ(p.points.size(), 2u) << narrow(t);
    }
  EXPECT_EQ(moved, 1) << narrow(t);
}

TEST_F(EditCommandLine, LinesBetweenTwoWallPolylines) {
  std::wstring t = run(L"-LAYER\n_M\nALG2\n\n_.PLINE\n0,0\n1000,0\n\n_.PLINE\n0,500\n1000,500\n\n"
                       L"qvatussen\n100\n100\nN\nJ\n500,0\n500,500\n100,0\n100,500\n\n_.REDRAW\n");
  std::vector<Piece> all = pieces();
  int plines = 0, lines = 0;
  for (const Piece& p : all) {
    plines += p.type == L"LWPOLYLINE";
    lines += p.type == L"LINE";
    if (p.type == L"LWPOLYLINE") {
      std::wstring v;
      // v is built only so that the vertices are shown on failure.
      for (const auto& q : p.points) v += std::to_wstring(q[0]) + L"," + std::to_wstring(q[1]) + L" ";
      EXPECT_EQ(p.points.size(), 4u) << "a U shape: " << narrow(v);
    }
  }
  EXPECT_EQ(plines, 2) << narrow(t);
  EXPECT_EQ(lines, 0) << narrow(t);
  int32_t open = 0;
  double left = 0;
  // The answers given to qvatussen are stored in the user file's [Lijnen] section; 0 is expected
  // as the read's return code.
  EXPECT_EQ(zv_get_ini(tek_cfg_user_ini(), L"Lijnen", L"TussenWisLijnen", ZV_T_SHORT, &open), 0);
  EXPECT_EQ(zv_get_ini(tek_cfg_user_ini(), L"Lijnen", L"TussenMaatLinks", ZV_T_REAL, &left), 0);
  EXPECT_EQ(open, 1);
  EXPECT_EQ(left, 100);
}

TEST_F(EditCommandLine, LinesBetweenLineWallsAreBrokenNotJoined) {
  std::wstring t = run(L"_.LINE\n0,0\n1000,0\n\n_.LINE\n0,500\n1000,500\n\n"
                       L"qvatussen\n100\n100\nN\nJ\n500,0\n500,500\n100,0\n100,500\n\n_.REDRAW\n");
  std::vector<Piece> all = pieces();
  int lines = 0;
  for (const Piece& p : all) lines += p.type == L"LINE";
  EXPECT_EQ(lines, 6) << narrow(t);  // four wall pieces and the two new lines
  for (const Piece& p : all) {
    // Only the new lines are vertical (equal x at both ends); each must reach from one wall to the
    // other, 500 apart.
    if (p.type == L"LINE" && std::fabs(p.points[0][0] - p.points[1][0]) < 1e-6) {
      EXPECT_NEAR(std::fabs(p.points[1][1] - p.points[0][1]), 500, 1e-6) << "extended to both walls";
    }
  }
}

TEST_F(EditCommandLine, BreakPointsAroundACircleTakeTheShortWay) {
  run(L"_.CIRCLE\n0,0\n100\n");
  ads_name e;
  last(e);
  EntityName circle;
  zv_ename_from_ads(circle, e);
  // Either side of the zero direction: the shorter arc lies from a to b.
  const double k = std::cos(0.1) * 100, s = std::sin(0.1) * 100;
  Point3 a{k, s, 0}, b{k, -s, 0};
  // The two points are ordered in place, so a is expected to end up as the lower point.
  tek_break_points_order(circle, a, b);
  EXPECT_LT(a.y, 0) << "counter-clockwise from the lower point";
  Point3 c{k, -s, 0}, d{k, s, 0};
  // The same pair given in the opposite order gives the same ordering.
  tek_break_points_order(circle, c, d);
  EXPECT_LT(c.y, 0);
}

}  // namespace
