// Strip and field placement of nets: rows with laps and closing pieces, a
// fractional last row, the grid field with shrink-fitted pieces, the exact
// field with pieces cut to the contour, the field group and the lap
// dimensions; the shrink fit and the exact cut as tables of geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "meshes/net_fit.h"
#include "meshes/net_marks.h"
#include "meshes/net_place.h"
#include "net_fixture.h"
#include "platform/hostapi.h"
#include "zv_geom.h"
#include "zv_polygon.h"
#include "zv_select.h"

namespace {

using namespace nettest;
const double kPi = 3.14159265358979323846;

class NetPlace : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    net_.position = 2;  // "Onder": the nets lie on the left of the line
    net_.countV = 1;
  }
  // The outlines, marks and field groups of the drawing.
  static std::vector<Ent> outlines() { return of_type(all_entities(), L"LWPOLYLINE"); }
  static std::vector<Ent> marks() {
    std::vector<Ent> out;
    for (const Ent& e : of_type(all_entities(), L"INSERT"))
      if (e.block == L"QVWNETDEF") out.push_back(e);
    return out;
  }
  // Extents of an outline: min x, min y, max x, max y.
  static std::vector<double> box(const Ent& e) {
    std::vector<double> b = {1e30, 1e30, -1e30, -1e30};
    for (const Point3& p : e.points) {
      b[0] = std::fmin(b[0], p.x), b[1] = std::fmin(b[1], p.y);
      b[2] = std::fmax(b[2], p.x), b[3] = std::fmax(b[3], p.y);
    }
    return b;
  }
  int32_t strip(double length, double lap = 500) {
    Point3 a = {0, 0, 0}, b = {length, 0, 0};
    double sizes[2] = {5000, 2150};
    const double laps[2] = {lap, 250};
    return wap_net_place_strip(proj_, &net_, &a, &b, 0.0, sizes, laps, 0.0);
  }
};

TEST_F(NetPlace, StripOfWholeNetsAndAClosingPiece) {
  ASSERT_EQ(strip(12000), 0);
  const std::vector<Ent> pl = outlines();
  ASSERT_EQ(pl.size(), 3u);
  const double starts[3] = {0, 4500, 9000}, widths[3] = {5000, 5000, 3000};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(box(pl[i])[0], starts[i], 1e-6);
    EXPECT_NEAR(box(pl[i])[2] - box(pl[i])[0], widths[i], 1e-6);
    EXPECT_NEAR(box(pl[i])[3], 2150, 1e-6);
  }
  const std::vector<Ent> m = marks();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].att(L"MERKNAAM"), L"PN1");
  EXPECT_EQ(m[1].att(L"MERKNAAM"), L"PN1");
  EXPECT_NE(m[2].att(L"MERKNAAM"), L"PN1");
  EXPECT_EQ(registryItems(), 2);
  // Each net its own group; the field joins the three marks, unselectable.
  const std::wstring field = group_of(m[0], WAP_NET_FIELD_STEM);
  ASSERT_FALSE(field.empty());
  for (const Ent& e : m) {
    EXPECT_EQ(group_of(e, WAP_NET_FIELD_STEM), field);
    EXPECT_FALSE(group_of(e, L"NET2").empty());
  }
  EXPECT_NE(group_of(m[0], L"NET2"), group_of(m[1], L"NET2"));
  ads_name nod, dict;
  ASSERT_EQ(acdbNamedObjDict(nod), RTNORM);
  resbuf* d = acdbDictSearch(nod, L"ACAD_GROUP", 0);
  ASSERT_NE(d, nullptr);
  for (resbuf* r = d; r; r = r->rbnext)
    if (r->restype == -1) ads_name_set(r->resval.rlname, dict);
  acutRelRb(d);
  resbuf* g = acdbDictSearch(dict, field.c_str(), 0);
  ASSERT_NE(g, nullptr);
  int32_t selectable = -1;
  for (resbuf* r = g; r; r = r->rbnext)
    if (r->restype == 71) selectable = r->resval.rint;
  EXPECT_EQ(selectable, 0);
  acutRelRb(g);
  // A pick with PICKSTYLE 1 takes one net's group, not the whole field.
  int32_t pickstyle = 0;
  zv_get_var(L"PICKSTYLE", ZV_T_SHORT, &pickstyle);
  EXPECT_EQ(pickstyle, 1);
  ads_name picked;
  acedCommandS(RTSTR, L"_.ZOOM", RTSTR, L"_E", RTNONE);
  arv::input_clear();
  arv::input_push_text(L"0,1000\n\n");  // on the first net's left edge
  ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, picked), RTNORM);
  int32_t n = 0;
  acedSSLength(picked, &n);
  // The first net's group: outline, diagonal, mark, leader lines, labels.
  EXPECT_EQ(n, 8);
  for (int32_t i = 0; i < n; ++i) {
    ads_name e;
    acedSSName(picked, i, e);
    EXPECT_EQ(group_of(read_ent(e), L"NET2"), group_of(m[0], L"NET2"));
  }
  acedSSFree(picked);
}

// The saved drawing of an annotated strip read by an independent reader:
// it passes the audit, and every mark carries its 20-item record and
// belongs to two groups (its net and the field).
TEST_F(NetPlace, SavedStripPassesAnIndependentAudit) {
  if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no ezdxf";
  for (int i = WAP_NET_ANN_BARS; i <= WAP_NET_ANN_LAPS; ++i) net_.annotationFlags[i] = 1;
  net_.LaslenLangsWap = 500;
  net_.RedLangsWap[0] = 300;
  ASSERT_EQ(strip(12000), 0);
  const std::string path = (install_.dir() / "strip.dxf").string();
  ASSERT_TRUE(arv::host_save_drawing(path));
  const std::string py =
      "/usr/bin/python3 -c \"import ezdxf; d = ezdxf.readfile('" + path + "'); a = d.audit(); "
      "m = [e for e in d.modelspace().query('INSERT') if e.dxf.name == 'QVWNETDEF']; "
      "g = {h for grp in d.groups.groups() for h in (e.dxf.handle for e in grp)}; "
      "print(len(a.errors), len(m), sorted({len(e.get_xdata('BEWEX')) for e in m}), "
      "all(e.dxf.handle in g for e in m), len(d.modelspace().query('DIMENSION')))\" > '" +
      (install_.dir() / "audit.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(py.c_str()), 0);
  EXPECT_EQ(install_.read("audit.txt"), "0 3 [20] True 2\n");  // a reduction, a lap
}

TEST_F(NetPlace, ClosingPieceOnlyBeyondLapPlusTen) {
  const struct {
    double length;
    size_t nets;
  } cases[] = {{9510, 2}, {9510.001, 3}};
  for (const auto& c : cases) {
    clearDrawing();
    ASSERT_EQ(strip(c.length), 0);
    EXPECT_EQ(outlines().size(), c.nets) << c.length;
  }
}

TEST_F(NetPlace, StripEndShiftsOntoANetInTheDrawing) {
  ASSERT_EQ(strip(5000), 0);  // a net from 0 to 5000
  Point3 a = {-8000, 0, 0}, b = {1000, 0, 0};
  double sizes[2] = {5000, 2150};
  const double laps[2] = {500, 250};
  ASSERT_EQ(wap_net_place_strip(proj_, &net_, &a, &b, 0.0, sizes, laps, 0.0), 0);
  // The end moved back so the new strip laps the old net by 500.
  EXPECT_TRUE(near(b, {500, 0, 0}, 1e-6));
  const std::vector<Ent> pl = outlines();
  ASSERT_EQ(pl.size(), 3u);
  EXPECT_NEAR(box(pl[2])[0], -3500, 1e-6);
  EXPECT_NEAR(box(pl[2])[2], 500, 1e-6);
}

TEST_F(NetPlace, FractionalCountGivesANarrowerLastRow) {
  net_.countV = 2.5;
  ASSERT_EQ(strip(5000), 0);
  const std::vector<Ent> pl = outlines();
  ASSERT_EQ(pl.size(), 3u);
  const double bottoms[3] = {0, 1900, 3800}, heights[3] = {2150, 2150, 1075};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(box(pl[i])[1], bottoms[i], 1e-6);
    EXPECT_NEAR(box(pl[i])[3] - box(pl[i])[1], heights[i], 1e-6);
  }
}

TEST_F(NetPlace, LapNotSmallerThanTheNetIsRefused) {
  EXPECT_EQ(strip(12000, 5000), 1);
  EXPECT_TRUE(has(fresh(), L"De laslengte 5000 is niet kleiner dan de netmaat"));
  const Point3 square[5] = {{0, 0, 0}, {9000, 0, 0}, {9000, 9000, 0}, {0, 9000, 0}, {0, 0, 0}};
  const double sizes[2] = {5000, 2150}, laps[2] = {250, 2150};
  EXPECT_EQ(wap_net_fill_field(proj_, &net_, {0, 0, 0}, square, 5, 0, sizes, laps), -1);
  Point3 start = {0, 0, 0};
  EXPECT_EQ(wap_net_fill_field_exact(proj_, &net_, &start, square, 5, 0, sizes, laps), -1);
  EXPECT_TRUE(all_entities().empty());
}

TEST_F(NetPlace, GridFieldWithShrinkFittedPiecesAndLapDimensions) {
  net_.annotationFlags[WAP_NET_ANN_LAPS] = 1;
  net_.LaslenLangsWap = 500;  // the laps the dimensions read
  const Point3 field[5] = {{0, 0, 0}, {12000, 0, 0}, {12000, 4050, 0}, {0, 4050, 0}, {0, 0, 0}};
  const double sizes[2] = {5000, 2150}, laps[2] = {500, 250};
  ASSERT_EQ(wap_net_fill_field(proj_, &net_, {0, 0, 0}, field, 5, 0, sizes, laps), 0);
  const std::vector<Ent> pl = outlines();
  ASSERT_EQ(pl.size(), 6u);
  int pieces = 0;
  for (const Ent& e : pl) {
    const std::vector<double> b = box(e);
    EXPECT_LE(b[2], 12000 + 1e-6);
    EXPECT_LE(b[3], 4050 + 1e-6);
    if (std::fabs(b[2] - b[0] - 3000) < 1e-6) {
      ++pieces;
      EXPECT_NEAR(b[0], 9000, 1e-6);
    } else {
      EXPECT_NEAR(b[2] - b[0], 5000, 1e-6);
    }
  }
  EXPECT_EQ(pieces, 2);
  // One lap dimension along, one across, at the first net.
  const std::vector<Ent> dims = of_type(all_entities(), L"DIMENSION");
  ASSERT_EQ(dims.size(), 2u);
  EXPECT_TRUE(near(dims[0].points[0], {4500, 2150 * 2.0 / 3, 0}, 1e-6));
  EXPECT_TRUE(near(dims[0].points[1], {5000, 2150 * 2.0 / 3, 0}, 1e-6));
  EXPECT_TRUE(near(dims[1].points[0], {5000 * 2.0 / 3, 1900, 0}, 1e-6));
  EXPECT_TRUE(near(dims[1].points[1], {5000 * 2.0 / 3, 2150, 0}, 1e-6));
  EXPECT_EQ(group_of(dims[0], L"NET2"), group_of(pl[0], L"NET2"));
  EXPECT_EQ(g_wap_net_outlines.count, 0);
}

TEST_F(NetPlace, ExactPiecesOfATriangle) {
  const Point3 tri[4] = {{0, 0, 0}, {10000, 0, 0}, {0, 5000, 0}, {0, 0, 0}};
  const double sizes[2] = {5000, 2150}, laps[2] = {500, 250};
  // One cell cut by the slanted edge: one piece with the crossings as
  // vertices, an exact key and a sub-net mark.
  wap_net_draw_exact(proj_, &net_, {6000, 0, 0}, tri, 4, 0.0, sizes, laps, 50, 0, field_);
  std::vector<Ent> pl = outlines();
  ASSERT_EQ(pl.size(), 1u);
  const Point3 want[5] = {{6000, 0, 0}, {8500, 0, 0}, {10000, 0, 0}, {6000, 2000, 0}, {6000, 0, 0}};
  ASSERT_EQ(pl[0].points.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(near(pl[0].points[i], want[i], 1e-6)) << i;
  std::vector<Ent> m = marks();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].att(L"MERKNAAM"), L"PN1");
  EXPECT_EQ(registryItems(), 2);
  wchar_t dwg[ZV_NAME_LEN] = L"";
  zv_get_var(L"DWGNAME", ZV_T_STRING, dwg);
  wchar_t section[200], key[WAP_NET_KEY_LEN] = L"";
  swprintf(section, 200, L"NetMerkNamen: %ls", dwg);
  zv_get_ini(proj_, section, m[0].att(L"MERKNAAM").c_str(), ZV_T_STRING, key);
  EXPECT_EQ(std::wstring(key).substr(0, 10), L"4000#2000#");
  EXPECT_NE(std::wstring(key).find(L"#NETTEN.INI#Q131"), std::wstring::npos);
  EXPECT_EQ(std::wstring(key).find(L"#720#"), std::wstring::npos);  // not a rectangular key
  // The diagonal runs between the piece's extreme corners.
  const std::vector<Ent> lines = of_type(all_entities(), L"LINE");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(near(lines[0].points[0], {6000, 0, 0}, 1e-6));
  EXPECT_TRUE(near(lines[1].points[0], {10000, 0, 0}, 1e-6));
  // A sliver narrower than the lap plus 10 is left out.
  wap_net_draw_exact(proj_, &net_, {9600, 0, 0}, tri, 4, 0.0, sizes, laps, 50, 0, field_);
  EXPECT_EQ(outlines().size(), 1u);
  // The whole field: every drawn piece lies inside, all in one field group.
  Point3 start = {0, 0, 0};
  ASSERT_EQ(wap_net_fill_field_exact(proj_, &net_, &start, tri, 4, 0.0, sizes, laps), 0);
  pl = outlines();
  EXPECT_GT(pl.size(), 5u);
  for (const Ent& e : pl)
    for (const Point3& p : e.points) EXPECT_NE(zv_point_in_pointlist(tri, 4, p, 0, 0.05), ZV_OUTSIDE);
  m = marks();
  const std::wstring field = group_of(m.back(), WAP_NET_FIELD_STEM);
  EXPECT_FALSE(field.empty());
  int inField = 0;
  for (const Ent& e : m) inField += group_of(e, WAP_NET_FIELD_STEM) == field;
  EXPECT_EQ(inField, static_cast<int>(m.size()) - 1);  // the first cell's piece was drawn alone
}

// An L-shaped field whose first cell (at the start, in the notch) yields
// no piece: without "In alle netten" the first net actually drawn carries
// the annotation, and only that one.
TEST_F(NetPlace, ExactFieldAnnotatesTheFirstNetDrawn) {
  net_.annotationFlags[WAP_NET_ANN_SIZES] = 1;  // "In alle netten" stays off
  const Point3 ell[7] = {{0, 0, 0},       {12000, 0, 0}, {12000, 3000, 0}, {6000, 3000, 0},
                         {6000, 8000, 0}, {0, 8000, 0},  {0, 0, 0}};
  const double sizes[2] = {5000, 2150}, laps[2] = {500, 250};
  Point3 start = {7000, 4000, 0};
  ASSERT_EQ(wap_net_fill_field_exact(proj_, &net_, &start, ell, 7, 0.0, sizes, laps), 0);
  const std::vector<Ent> m = marks();
  ASSERT_GT(m.size(), 1u);
  int annotated = 0;  // marks that show the net's sizes
  for (const Ent& e : m)
    for (const wchar_t* tag : {L"SIZEX1", L"SIZEX2"}) {
      const std::wstring v = e.att(tag);
      if (!v.empty() && v != L"<none>") ++annotated;
    }
  EXPECT_EQ(annotated, 1);
}

TEST_F(NetPlace, ExactCellInsideIsAnOrdinaryNetAndCutShapesShareMarks) {
  const Point3 big[5] = {{-1000, -1000, 0}, {20000, -1000, 0}, {20000, 9000, 0}, {-1000, 9000, 0}, {-1000, -1000, 0}};
  const double sizes[2] = {5000, 2150}, laps[2] = {250, 250};
  net_.annotationFlags[WAP_NET_ANN_OVERHANGS] = 1;
  net_.OffsetDwarsWap[0] = 400;
  net_.OffsetLangsWap[1] = 300;
  wap_net_draw_exact(proj_, &net_, {0, 0, 0}, big, 5, 0.0, sizes, laps, 50, 1, field_);
  std::vector<Ent> pl = outlines();
  ASSERT_EQ(pl.size(), 1u);
  EXPECT_EQ(pl[0].points.size(), 7u);
  EXPECT_EQ(marks()[0].att(L"MERKNAAM"), L"PN1");
  EXPECT_EQ(registryItems(), 0);
  // Both overhangs dimensioned in one run: x start 400 and y end 300.
  const std::vector<Ent> dims = of_type(all_entities(), L"DIMENSION");
  ASSERT_EQ(dims.size(), 2u);
  EXPECT_TRUE(near(dims[0].points[1], {400, 2150.0 / 3, 0}, 1e-6));
  EXPECT_TRUE(near(dims[1].points[0], {5000.0 / 3, 2150 - 300, 0}, 1e-6));
  // The same cut shape in two places gets one mark.
  const Point3 tri[4] = {{0, 0, 0}, {10000, 0, 0}, {0, 5000, 0}, {0, 0, 0}};
  const Point3 tri2[4] = {{0, 20000, 0}, {10000, 20000, 0}, {0, 25000, 0}, {0, 20000, 0}};
  wap_net_draw_exact(proj_, &net_, {6000, 0, 0}, tri, 4, 0.0, sizes, laps, 50, 0, field_);
  wap_net_draw_exact(proj_, &net_, {6000, 20000, 0}, tri2, 4, 0.0, sizes, laps, 50, 0, field_);
  const std::vector<Ent> m = marks();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_NE(m[1].att(L"MERKNAAM"), L"PN1");
  EXPECT_EQ(m[1].att(L"MERKNAAM"), m[2].att(L"MERKNAAM"));
  EXPECT_EQ(registryItems(), 2);
}

// ---------------------------------------------------------------------------
// Geometry tables.

class NetFit : public NetTest {};

TEST_F(NetFit, ShrinkFit) {
  const Point3 straight[5] = {{-1000, -1000, 0}, {3000, -1000, 0}, {3000, 4000, 0}, {-1000, 4000, 0}, {-1000, -1000, 0}};
  const Point3 slanted[5] = {{-1000, -1000, 0}, {4000, -1000, 0}, {3000, 4000, 0}, {-1000, 4000, 0}, {-1000, -1000, 0}};
  const Point3 big[5] = {{-1000, -1000, 0}, {9000, -1000, 0}, {9000, 4000, 0}, {-1000, 4000, 0}, {-1000, -1000, 0}};
  const Point3 far[5] = {{20000, 0, 0}, {30000, 0, 0}, {30000, 5000, 0}, {20000, 5000, 0}, {20000, 0, 0}};
  // Only the upper right corner is cut off; then the two opposite ones.
  const Point3 corner[6] = {{-1000, -1000, 0}, {9000, -1000, 0}, {9000, 500, 0}, {5000, 2600, 0}, {-1000, 4000, 0}, {-1000, -1000, 0}};
  const Point3 opposite[7] = {{-1000, 1500, 0}, {1500, -1000, 0}, {9000, -1000, 0}, {9000, 500, 0}, {5000, 2600, 0}, {-1000, 4000, 0}, {-1000, 1500, 0}};
  const Point3 corner2[5] = {{-1000, -1000, 0}, {4000, -1000, 0}, {4000, 2000, 0}, {-1000, 2000, 0}, {-1000, -1000, 0}};
  const Point3 low[5] = {{-1000, -5000, 0}, {9000, -5000, 0}, {9000, -1000, 0}, {-1000, -1000, 0}, {-1000, -5000, 0}};
  const Point3 strip90[5] = {{-1500, -1000, 0}, {1000, -1000, 0}, {1000, 9000, 0}, {-1500, 9000, 0}, {-1500, -1000, 0}};
  struct Case {
    const char* what;
    const Point3* contour;
    int32_t count;
    double direction;
    Point3 position;
    int32_t code;
    int32_t result;
    double X, Y;
    Point3 moved;
  };
  const Case cases[] = {
      {"right half beyond an edge", straight, 5, 0, {0, 0, 0}, 2, 0, 3000, 2500, {0, 0, 0}},
      {"slanted edge: smallest inset", slanted, 5, 0, {0, 0, 0}, 2, 0, 3800, 2500, {0, 0, 0}},
      {"right, then top in the same pass", corner2, 5, 0, {0, 0, 0}, 2, 0, 4000, 2000, {0, 0, 0}},
      {"wholly inside", big, 5, 0, {0, 0, 0}, 2, 0, 6000, 2500, {0, 0, 0}},
      {"wholly outside", far, 5, 0, {0, 0, 0}, 2, 1, 6000, 2500, {0, 0, 0}},
      {"single corner outside", corner, 6, 0, {0, 0, 0}, 2, 0, 6000, 2500, {0, 0, 0}},
      {"opposite corners outside", opposite, 7, 0, {0, 0, 0}, 2, 0, 6000, 2500, {0, 0, 0}},
      {"half turn: the position follows the right side", straight, 5, kPi, {6000, 0, 0}, 2, 0, 3000, 2500, {3000, 0, 0}},
      {"top moved under position Boven", low, 5, 0, {0, 0, 0}, 0, 0, 6000, 1500, {0, -1000, 0}},
      // Exactly at the turning angle (90) the direction is turned, as the
      // drawing turns it: the net lies at x -2500 .. 0, left of the line.
      {"at the turning angle: turned as drawn", strip90, 5, kPi / 2, {0, 0, 0}, 0, 0, 6000, 1500, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    net_.position = c.code;
    Point3 pos = c.position;
    double sizes[2] = {6000, 2500};
    ASSERT_EQ(wap_net_field_piece(&net_, &pos, sizes, &c.direction, c.contour, c.count), c.result);
    if (c.result != 0) continue;
    EXPECT_NEAR(sizes[0], c.X, 1e-6);
    EXPECT_NEAR(sizes[1], c.Y, 1e-6);
    EXPECT_TRUE(near(pos, c.moved, 1e-6));
  }
}

TEST_F(NetFit, ExactCut) {
  // Net outline of 5000 x 2150 at (x, y), counter-clockwise, closed.
  auto outline = [](double x, double y) {
    NetPolygon* l = static_cast<NetPolygon*>(calloc(1, sizeof(NetPolygon)));
    l->points = static_cast<Point3*>(malloc(7 * sizeof(Point3)));
    const double p[7][2] = {{0, 0}, {2500, 0}, {5000, 0}, {5000, 2150}, {2500, 2150}, {0, 2150}, {0, 0}};
    for (int i = 0; i < 7; ++i) l->points[i] = {x + p[i][0], y + p[i][1], 0};
    l->count = 7;
    return l;
  };
  const Point3 edge[5] = {{0, 0, 0}, {4000, 0, 0}, {4000, 9000, 0}, {0, 9000, 0}, {0, 0, 0}};
  const Point3 notch[9] = {{0, 0, 0}, {10000, 0, 0}, {10000, 5000, 0}, {6000, 5000, 0}, {6000, 300, 0}, {4000, 300, 0}, {4000, 5000, 0}, {0, 5000, 0}, {0, 0, 0}};
  const Point3 near[5] = {{0, 0, 0}, {7000.03, 0, 0}, {7000.03, 9000, 0}, {0, 9000, 0}, {0, 0, 0}};
  struct Case {
    const char* what;
    const Point3* contour;
    int32_t count;
    double x, y;
    std::vector<int32_t> pointCounts;  // of each piece
    std::vector<double> areas;
  };
  const Case cases[] = {
      {"one straight edge", edge, 5, 1000, 500, {7}, {3000 * 2150.0}},
      {"a notch gives two pieces", notch, 9, 2000, 500, {5, 5}, {2000 * 2150.0, 1000 * 2150.0}},
      {"crossings near a vertex add none", near, 5, 2000, 500, {7}, {5000 * 2150.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NetPolygon* list = outline(c.x, c.y);
    int32_t n = 1;
    ASSERT_EQ(wap_net_exact_segments(&list, &n, c.contour, c.count), 1);
    ASSERT_EQ(n, static_cast<int32_t>(c.pointCounts.size()));
    for (int32_t i = 0; i < n; ++i) {
      EXPECT_EQ(list[i].count, c.pointCounts[i]);
      EXPECT_NEAR(std::fabs(zv_polygon_area(list[i].points, list[i].count, 2, 0)), c.areas[i], 1e-3);
    }
    if (std::string(c.what) == "one straight edge") {
      EXPECT_TRUE(nettest::near(list[0].points[2], {4000, 500, 0}, 1e-6));
      EXPECT_TRUE(nettest::near(list[0].points[3], {4000, 2650, 0}, 1e-6));
      EXPECT_EQ(wap_net_piece_is_whole(&net_, &list[0], 0.0), 0);
    }
    if (std::string(c.what) == "crossings near a vertex add none") {
      EXPECT_EQ(wap_net_piece_is_whole(&net_, &list[0], 0.0), 1);
    }
    wap_net_polygons_free(list, n);
  }
  // A whole-sized piece with an extra vertex is no whole net.
  NetPolygon* list = outline(0, 0);
  Point3 extra[8];
  std::memcpy(extra, list->points, 3 * sizeof(Point3));
  extra[3] = {5000, 1000, 0};
  std::memcpy(extra + 4, list->points + 3, 4 * sizeof(Point3));
  const NetPolygon eight = {extra, 8};
  EXPECT_EQ(wap_net_piece_is_whole(&net_, &eight, 0.0), 0);
  wap_net_polygons_free(list, 1);
}

}  // namespace
