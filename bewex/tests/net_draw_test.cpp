// The placed net: outline, diagonal with its gap, the mark block with its
// record and mark, the "NET" group, the annotation, and the read-back of
// placed nets (schedule rows, field nets, field editing, the search along a
// line, the block scan).
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "meshes/net_draw.h"
#include "meshes/net_readback.h"
#include "meshes/net_symbol.h"
#include "net_fixture.h"
#include "platform/hostapi.h"
#include "platform/session.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_select.h"

namespace {

using namespace nettest;
const double kPi = 3.14159265358979323846;

class NetDraw : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    ASSERT_EQ(wap_net_placement_prepare(&radius_), 0);
  }
  // Draws the net at (x, y) along deg degrees with sizes X, Y.
  void draw(double x, double y, double deg, double X, double Y, int annotate = 0) {
    double sizes[2] = {X, Y};
    const double laps[2] = {net_.LaslenLangsWap, net_.LaslenDwarsWap};
    ASSERT_EQ(wap_net_draw(proj_, &net_, {x, y, 0}, deg * kPi / 180, &radius_, sizes, laps,
                           annotate, field_),
              0);
  }
  double radius_ = 0;
};

double angle_mod(double a) {
  a = std::fmod(a, 2 * kPi);
  return a < 0 ? a + 2 * kPi : a;
}

TEST_F(NetDraw, SymbolAtDirectionsAndPositions) {
  const double X = 5000, Y = 2150;
  const double c200 = 5000 * std::cos(200 * kPi / 180), s200 = 5000 * std::sin(200 * kPi / 180);
  struct Case {
    double deg;
    int position;
    Point3 origin;  // where the drawing frame starts (far end after a half turn)
    double drawDeg; // the readable drawing direction
  };
  const Case cases[] = {
      {0, 0, {0, 0, 0}, 0},          {0, 1, {0, 0, 0}, 0},          {0, 2, {0, 0, 0}, 0},
      {90, 0, {0, 5000, 0}, -90},    {90, 1, {0, 5000, 0}, -90},    {90, 2, {0, 5000, 0}, -90},
      {200, 0, {c200, s200, 0}, 20}, {200, 1, {c200, s200, 0}, 20}, {200, 2, {c200, s200, 0}, 20},
  };
  EXPECT_DOUBLE_EQ(radius_, 4.0);  // the mesh mark's bubble at DIMSCALE 1
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.deg << " degrees, position " << c.position);
    clearDrawing();
    net_.position = c.position;
    draw(0, 0, c.deg, X, Y);
    EXPECT_EQ(fieldCount(), 1);
    ASSERT_TRUE(reopen());
    const std::vector<Ent> all = all_entities();
    const double a = c.drawDeg * kPi / 180;
    const double shift = c.position == 0 ? Y : (c.position == 1 ? Y / 2 : 0);
    auto world = [&](double lx, double ly) {
      Point3 p;
      zv_polar_offset(c.origin, a, lx, ly - shift, p);
      return p;
    };
    const Point3 want[6] = {world(0, 0), world(X / 2, 0), world(X, 0),
                            world(X, Y), world(X / 2, Y), world(0, Y)};
    const std::vector<Ent> plines = of_type(all, L"LWPOLYLINE");
    ASSERT_EQ(plines.size(), 1u);
    ASSERT_EQ(plines[0].points.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(near(plines[0].points[i], want[i], 1e-6)) << i;
    EXPECT_EQ(plines[0].lw, 0);
    EXPECT_EQ(plines[0].layer, L"WAP35");
    // The diagonal from P0 to P3 with a gap of 2r around the mark point.
    Point3 q = {want[3].x + (want[0].x - want[3].x) / 3, want[3].y + (want[0].y - want[3].y) / 3, 0};
    const std::vector<Ent> lines = of_type(all, L"LINE");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(near(lines[0].points[0], want[0], 1e-6));
    EXPECT_NEAR(zv_distance(lines[0].points[1], q), radius_, 1e-6);
    EXPECT_NEAR(zv_distance(lines[1].points[0], q), radius_, 1e-6);
    EXPECT_TRUE(near(lines[1].points[1], want[3], 1e-6));
    EXPECT_LT(zv_distance(lines[0].points[1], want[0]), zv_distance(q, want[0]));
    // The mark block and its record.
    const std::vector<Ent> inserts = of_type(all, L"INSERT");
    ASSERT_EQ(inserts.size(), 1u);
    const Ent& ins = inserts[0];
    EXPECT_EQ(ins.block, L"QVWNETDEF");
    EXPECT_EQ(ins.layer, L"TXT25");
    EXPECT_TRUE(near(ins.at, q, 1e-6));
    EXPECT_NEAR(angle_mod(ins.rot), angle_mod(a), 1e-9);
    EXPECT_DOUBLE_EQ(ins.xs, 1.0);
    ASSERT_EQ(ins.record.size(), 20u);
    const std::vector<Item>& r = ins.record;
    EXPECT_EQ(r[0].text, L"{");
    EXPECT_EQ(r[1].text, L"NETTEN_WAPENING");
    EXPECT_DOUBLE_EQ(r[2].number, 1.02);
    EXPECT_EQ(r[3].number, 2);
    EXPECT_EQ(r[4].text, L"Q131");
    EXPECT_EQ(r[5].number, 250);
    EXPECT_EQ(r[6].number, 5000);
    EXPECT_EQ(r[7].number, 2150);
    EXPECT_EQ(r[8].number, 250);
    EXPECT_EQ(r[9].text, L"Vloer");
    EXPECT_EQ(r[10].text, L"NETTEN.INI");
    EXPECT_EQ(r[11].number, 1);
    EXPECT_EQ(r[14].number, c.position);
    EXPECT_EQ(r[16].text, L"Standaard");
    EXPECT_DOUBLE_EQ(r[18].number, c.deg * kPi / 180);  // as passed
    EXPECT_EQ(r[19].text, L"}");
    EXPECT_EQ(ins.att(L"MERKNAAM"), L"PN1");
    EXPECT_EQ(ins.att(L"UITVOEREN"), L"1");
    EXPECT_EQ(ins.att(L"SIZEX1"), L"");
    // One group for the net, the insert in the caller's set.
    const std::wstring g = group_of(ins, L"NET");
    ASSERT_FALSE(g.empty());
    for (const Ent& e : all) EXPECT_EQ(group_of(e, L"NET"), g) << e.type;
    EXPECT_EQ(all.size(), 4u);
    EXPECT_EQ(registryItems(), 0);
  }
}

TEST_F(NetDraw, PiecesGetRegisteredMarksWholeNetsDoNot) {
  draw(0, 0, 0, 3000, 2150);
  draw(0, 5000, 0, 3000, 2150);
  draw(0, 10000, 0, 2000, 2150);
  // Turned by 90 degrees a whole net is keyed with its sizes exchanged.
  net_.rotationCode = 1;
  net_.turned = 1;
  draw(0, 15000, 0, 2150, 5000);
  const std::vector<Ent> ins = of_type(all_entities(), L"INSERT");
  ASSERT_EQ(ins.size(), 4u);
  EXPECT_NE(ins[0].att(L"MERKNAAM"), L"PN1");
  EXPECT_EQ(ins[0].att(L"MERKNAAM"), ins[1].att(L"MERKNAAM"));  // same shape, same mark
  EXPECT_NE(ins[2].att(L"MERKNAAM"), ins[0].att(L"MERKNAAM"));
  EXPECT_EQ(ins[3].att(L"MERKNAAM"), L"PN1");
  EXPECT_EQ(registryItems(), 4);  // two shapes, each in both sections
  // The turned net's outline says so; its extra vertices lie on the long edges.
  const std::vector<Ent> pl = of_type(all_entities(), L"LWPOLYLINE");
  EXPECT_EQ(pl[3].lw, 1);
  EXPECT_TRUE(near(pl[3].points[2], {2150, 15000 - 5000 + 2500, 0}, 1e-6));
}

// Sizes measured from an outline (a cut net under a turned UCS measures
// 1289.99999999997) are stated to the nearest unit, not a unit short.
TEST_F(NetDraw, SizesAreStatedToTheNearestUnit) {
  net_.annotationFlags[WAP_NET_ANN_SIZES] = 1;
  draw(0, 0, 0, 4999.99999999997, 1289.99999999997, 1);
  draw(0, 5000, 0, 3000.4, 1119.5, 1);
  std::vector<Ent> marks;
  for (const Ent& e : of_type(all_entities(), L"INSERT"))
    if (e.block == L"QVWNETDEF") marks.push_back(e);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].att(L"SIZEX1"), L"5000");
  EXPECT_EQ(marks[0].att(L"SIZEY2"), L"1290");
  EXPECT_EQ(marks[1].att(L"SIZEX1"), L"3000");
  EXPECT_EQ(marks[1].att(L"SIZEY2"), L"1120");
}

TEST_F(NetDraw, AnnotationOfAFirstNet) {
  net_.annotationFlags[WAP_NET_ANN_BARS] = 1;
  net_.annotationFlags[WAP_NET_ANN_SIZES] = 1;
  net_.annotationFlags[WAP_NET_ANN_REDUCTION] = 1;
  net_.annotationFlags[WAP_NET_ANN_OVERHANGS] = 1;
  net_.RedLangsWap[0] = -300;  // dimensioned by its size
  net_.RedLangsWap[1] = 0;     // no dimension
  net_.OffsetDwarsWap[0] = 400;  // beyond MinStekLengteWeergave (100): line and dimension
  net_.OffsetDwarsWap[1] = 0;
  draw(0, 0, 0, 5000, 2150, 1);
  const std::vector<Ent> all = all_entities();
  const Ent ins = of_type(all, L"INSERT")[0];
  EXPECT_EQ(ins.att(L"SIZEX1"), L"5000");
  EXPECT_EQ(ins.att(L"SIZEY2"), L"2150");
  EXPECT_EQ(ins.att(L"WAPX1"), L"%%1315-150");
  EXPECT_EQ(ins.att(L"WAPY2"), L"%%1315-150");
  EXPECT_EQ(ins.att(L"SIZEX2"), L"");
  EXPECT_EQ(ins.att(L"SIZEY1"), L"");
  EXPECT_EQ(ins.record[15].number, 1 + 2 + 4 + 32);
  const Point3 q = ins.at;
  // Leader lines down and back from the mark's bubble (radius 4), 10 x
  // DIMSCALE long.
  std::vector<Ent> leaders;
  for (const Ent& e : of_type(all, L"LINE"))
    if (e.layer == L"WAP25") leaders.push_back(e);
  ASSERT_EQ(leaders.size(), 2u);
  EXPECT_TRUE(near(leaders[0].points[0], {q.x, q.y - 4, 0}, 1e-6));
  EXPECT_TRUE(near(leaders[0].points[1], {q.x, q.y - 14, 0}, 1e-6));
  EXPECT_TRUE(near(leaders[1].points[1], {q.x - 14, q.y, 0}, 1e-6));
  // Layer symbols 1 and 2; the y-flag turns the second one's scale.
  std::vector<Ent> labels;
  for (const Ent& e : of_type(all, L"INSERT"))
    if (e.block.rfind(L"QVWSTFV", 0) == 0) labels.push_back(e);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].block, L"QVWSTFV1");
  EXPECT_TRUE(near(labels[0].at, {q.x - 5, q.y, 0}, 1e-6));
  EXPECT_NEAR(angle_mod(labels[0].rot), kPi, 1e-9);
  EXPECT_DOUBLE_EQ(labels[0].ys, -1.0);
  EXPECT_EQ(labels[1].block, L"QVWSTFV2");
  EXPECT_TRUE(near(labels[1].at, {q.x, q.y - 5, 0}, 1e-6));
  EXPECT_NEAR(angle_mod(labels[1].rot), 3 * kPi / 2, 1e-9);
  EXPECT_DOUBLE_EQ(labels[1].ys, 1.0);
  // The overhang line and the two dimensions (reduction 300, overhang 400).
  std::vector<Ent> overhang;
  for (const Ent& e : of_type(all, L"LINE"))
    if (e.layer == L"WAPSTIP25") overhang.push_back(e);
  ASSERT_EQ(overhang.size(), 1u);
  EXPECT_TRUE(near(overhang[0].points[0], {400, -2150, 0}, 1e-6));
  EXPECT_TRUE(near(overhang[0].points[1], {400, 0, 0}, 1e-6));
  const std::vector<Ent> dims = of_type(all, L"DIMENSION");
  ASSERT_EQ(dims.size(), 2u);
  EXPECT_EQ(dims[0].dimText, L"<> red.");
  EXPECT_TRUE(near(dims[0].points[0], {0, -1075, 0}, 1e-6));
  EXPECT_TRUE(near(dims[0].points[1], {300, -1075, 0}, 1e-6));
  EXPECT_EQ(dims[1].dimText, L"<> stek");
  EXPECT_TRUE(near(dims[1].points[1], {400, -2150 + 2150.0 / 3, 0}, 1e-6));
  // Everything belongs to the net's one group.
  const std::wstring g = group_of(ins, L"NET");
  for (const Ent& e : all) EXPECT_EQ(group_of(e, L"NET"), g) << e.type << " " << e.layer;
}

TEST_F(NetDraw, SizeAndBarTagsFollowTheTurningAngle) {
  net_.annotationFlags[WAP_NET_ANN_BARS] = 1;
  net_.annotationFlags[WAP_NET_ANN_SIZES] = 1;
  struct Case {
    double deg;
    const wchar_t* sizeY;  // the y tag written; the x tag is always ...X1
    const wchar_t* barY;
  };
  const Case cases[] = {{0, L"SIZEY2", L"WAPY2"},
                        {45, L"SIZEY2", L"WAPY2"},
                        {90, L"SIZEY1", L"WAPY1"},   // drawn at -90 degrees
                        {135, L"SIZEY1", L"WAPY1"}}; // drawn at -45 degrees
  double y = 0;
  for (const Case& c : cases) {
    draw(0, y, c.deg, 5000, 2150, 1);
    y += 10000;
    const std::vector<Ent> ins = of_type(all_entities(), L"INSERT");
    const Ent* mark = nullptr;
    for (const Ent& e : ins)
      if (e.block == L"QVWNETDEF") mark = &e;
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->att(L"SIZEX1"), L"5000") << c.deg;
    EXPECT_EQ(mark->att(L"WAPX1"), L"%%1315-150") << c.deg;
    EXPECT_EQ(mark->att(c.sizeY), L"2150") << c.deg;
    EXPECT_EQ(mark->att(c.barY), L"%%1315-150") << c.deg;
  }
}

TEST_F(NetDraw, LayerOneTurnedOverDrawsLeadersWithoutLabels) {
  net_.turnedOver = 1;
  draw(0, 0, 0, 5000, 2150, 1);
  int leaders = 0, labels = 0;
  for (const Ent& e : all_entities()) {
    if (e.type == L"LINE" && e.layer == L"WAP25") ++leaders;
    if (e.type == L"INSERT" && e.block.rfind(L"QVWSTFV", 0) == 0) ++labels;
  }
  EXPECT_EQ(leaders, 2);
  EXPECT_EQ(labels, 0);
  // Nets smaller than NetMinMaat (500) get no annotation at all.
  draw(0, 5000, 0, 400, 2150, 1);
  leaders = 0;
  for (const Ent& e : all_entities())
    if (e.type == L"LINE" && e.layer == L"WAP25") ++leaders;
  EXPECT_EQ(leaders, 2);
}

TEST_F(NetDraw, ExtendedBarTexts) {
  net_.UitgebreideDefinitie = 1;
  wcscpy(net_.ExtLangsWap, L"50,10*150#7.5");
  wcscpy(net_.ExtDwarsWap, L"100,200");
  wchar_t first[WAP_NET_NAME_LEN], second[WAP_NET_NAME_LEN];
  wap_net_bar_texts(&net_, first, second);
  EXPECT_STREQ(first, L"%%131div.-div.");  // diameters 5 and 7.5, spacings differ
  wcscpy(net_.ExtLangsWap, L"4*150#7.5");
  wap_net_bar_texts(&net_, first, second);
  EXPECT_STREQ(first, L"%%1317.5-150");
  EXPECT_STREQ(second, L"%%1315-div.");
  net_.turned = 1;
  wap_net_bar_texts(&net_, first, second);
  EXPECT_STREQ(first, L"%%1315-div.");
}

TEST_F(NetDraw, ScheduleRowsReadBackSizes) {
  draw(0, 0, 200, 5000, 2150);
  net_.rotationCode = 1;
  net_.turned = 1;
  draw(0, 10000, 0, 2150, 3000);  // turned: size X along the longitudinal bars
  std::vector<Ent> ins = of_type(all_entities(), L"INSERT");
  ASSERT_EQ(ins.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EntityRecord rec(ins[i].name, WAP_NET_RECORD_APP);
    NetScheduleRow row = {};
    wcscpy(row.netName, L"Q131");
    wcscpy(row.library, L"NETTEN.INI");
    ASSERT_EQ(wap_net_schedule_row(rec, &row), 0);
    EXPECT_NEAR(row.sizeX, i == 0 ? 5000 : 3000, 1e-6);
    EXPECT_NEAR(row.sizeY, 2150, 1e-6);
    EXPECT_NEAR(row.area, row.sizeX * 2150 * 1e-6, 1e-9);
    EXPECT_NEAR(row.weight, row.area * 2.055, 1e-9);
    EXPECT_DOUBLE_EQ(row.libraryLength, 5000);
    EXPECT_DOUBLE_EQ(row.libraryWidth, 2150);
  }
  // A version 1.01 record stores no direction: it comes from the outline's
  // first pair of parallel edges, whatever item 19 holds.
  EntityRecord old(ins[0].name, WAP_NET_RECORD_APP);
  resbuf* chain = old.GetXData(WAP_NET_RECORD_APP, 0);
  int n1040 = 0;
  for (resbuf* r = chain; r; r = r->rbnext)
    if (r->restype == 1040 && ++n1040 == 1) r->resval.rreal = 1.01;
    else if (r->restype == 1040 && n1040 == 6) r->resval.rreal = 1.234;
  const int32_t written = old.SetXData(chain, WAP_NET_RECORD_APP, 0);
  acutRelRb(chain);
  ASSERT_EQ(written, 0);
  EntityRecord reread(ins[0].name, WAP_NET_RECORD_APP);
  NetScheduleRow row = {};
  wcscpy(row.netName, L"Q131");
  wcscpy(row.library, L"NETTEN.INI");
  ASSERT_EQ(wap_net_schedule_row(reread, &row), 0);
  EXPECT_NEAR(row.sizeX, 5000, 1e-6);
  EXPECT_NEAR(row.sizeY, 2150, 1e-6);
}

TEST_F(NetDraw, FieldNetsEditDataAndSearch) {
  for (int i = 0; i < 3; ++i) draw(i * 4750.0, 0, 0, 5000, 2150);
  wchar_t field[ZV_NAME_LEN] = L"";
  ASSERT_EQ(zv_group_create(field_, WAP_NET_FIELD_STEM, field, nullptr), 0);
  // One diagonal line of the field gives its three inserts.
  const std::vector<Ent> all = all_entities();
  ads_name one;
  acedSSAdd(nullptr, nullptr, one);
  ads_name line;
  zv_ename_to_ads(of_type(all, L"LINE")[2].name, line);
  acedSSAdd(line, one, one);
  EntityName set;
  zv_ename_from_ads(set, one);
  int32_t count = -1;
  ASSERT_EQ(wap_net_field_nets(&set, &count, 0), 0);
  EXPECT_EQ(count, 3);
  ads_name got;
  zv_ename_to_ads(set, got);
  for (int32_t i = 0; i < count; ++i) {
    ads_name e;
    acedSSName(got, i, e);
    EXPECT_EQ(read_ent(e).block, L"QVWNETDEF");
  }
  acedSSFree(got);
  // A line outside every field: answer 1, count 0.
  zv_entmake_line_2p({0, 5000, 0}, {100, 5000, 0}, nullptr, nullptr, 0);
  ads_name lone, last;
  acdbEntLast(last);
  acedSSAdd(last, nullptr, lone);
  zv_ename_from_ads(set, lone);
  EXPECT_EQ(wap_net_field_nets(&set, &count, 0), 1);
  EXPECT_EQ(count, 0);
  acedSSFree(lone);

  // The field read back for editing.
  NetDefinition back;
  double dir = -1, sizes[2] = {0, 0}, laps[2] = {0, 0};
  Point3 ref[2];
  EntityName members;
  ASSERT_EQ(wap_net_edit_data(&back, &dir, &members, ref, field, sizes, laps), 1);
  ads_name m;
  zv_ename_to_ads(members, m);
  acedSSFree(m);
  EXPECT_STREQ(back.name, L"Q131");
  EXPECT_STREQ(back.markName, L"PN1");
  EXPECT_STREQ(back.typeName, L"Standaard");
  EXPECT_EQ(back.annotationFlags[WAP_NET_ANN_BARS], 0);
  EXPECT_NEAR(dir, 0, 1e-9);
  EXPECT_TRUE(near(ref[0], {0, 0, 0}, 1e-6));
  EXPECT_TRUE(near(ref[1], {14500, 0, 0}, 1e-6));
  EXPECT_DOUBLE_EQ(sizes[0], 5000);
  EXPECT_DOUBLE_EQ(laps[1], 250);

  // The search along a line: the crossing nearest to the line's end.
  double dist = 0;
  ASSERT_EQ(wap_net_select({-1000, -1000, 0}, {2000, -1000, 0}, 250, 0, &dist), 0);
  EXPECT_NEAR(dist, 750, 1e-6);
  EXPECT_EQ(wap_net_select({-1000, -1000, 0}, {2000, -1000, 0}, 250, 1, &dist), 1);
}

TEST_F(NetDraw, SearchIgnoresUnnumberedNetGroups) {
  const Point3 sq[4] = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
  zv_entmake_pline(sq, 4, nullptr, nullptr, 1, 0);
  ads_name last, ss;
  acdbEntLast(last);
  acedSSAdd(last, nullptr, ss);
  EntityName set;
  zv_ename_from_ads(set, ss);
  wchar_t name[ZV_NAME_LEN] = L"NET";
  ASSERT_EQ(zv_group_create(set, nullptr, name, nullptr), 0);
  acedSSFree(ss);
  double dist = 0;
  EXPECT_EQ(wap_net_select({-50, 50, 0}, {50, 50, 0}, 0, 0, &dist), 1);
}

TEST_F(NetDraw, BlockScanReadsDimscaleZeroAsTen) {
  double r = 0;
  setReal(L"DIMSCALE", 0.0);
  EXPECT_EQ(wap_net_scan_block(L"QVWNETDEF", &r), 0);
  EXPECT_DOUBLE_EQ(r, 40.0);  // the bubble's radius 4 times 10
  EXPECT_EQ(wap_net_scan_block(L"QVWSTFV1", &r), 1);  // no circle
  EXPECT_DOUBLE_EQ(r, 0.0);
  EXPECT_EQ(wap_net_scan_block(L"GEENBLOK", &r), 1);
}

TEST_F(NetDraw, RecordSurvivesSaveAndOpen) {
  draw(0, 0, 4.0 * 180 / kPi, 5000, 2150);
  ASSERT_TRUE(reopen());
  const std::vector<Ent> ins = of_type(all_entities(), L"INSERT");
  ASSERT_EQ(ins.size(), 1u);
  ASSERT_EQ(ins[0].record.size(), 20u);
  EXPECT_NEAR(ins[0].record[18].number, 4.0, 1e-9);
  EXPECT_NEAR(angle_mod(ins[0].rot), 4.0 - kPi, 1e-9);
  EXPECT_EQ(ins[0].att(L"MERKNAAM"), L"PN1");
  EXPECT_FALSE(group_of(ins[0], L"NET").empty());
}

// Without the mark block's drawing a placement is refused before anything
// is drawn, and the drawing routine draws nothing.
class NetNoBlock : public NetTest {
 protected:
  bool withMarkBlock() override { return false; }
};

TEST_F(NetNoBlock, PlacementRefusedWithAMessage) {
  double radius = 7;
  EXPECT_EQ(wap_net_placement_prepare(&radius), 1);
  EXPECT_TRUE(has(fresh(), L"QVWNETDEF kan niet worden geladen"));
  double sizes[2] = {5000, 2150};
  EXPECT_EQ(wap_net_draw(proj_, &net_, {0, 0, 0}, 0, &radius, sizes, nullptr, 0, field_), 1);
  EXPECT_TRUE(all_entities().empty());
}

}  // namespace
