// Polygon tests and measures: side of a line, point in polygon on
// coordinates, point lists and polylines with their tolerances, perimeter,
// area, and the area, length and centroid of polyline entities.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "arx/dbads.h"
#include "platform/hostapi.h"
#include "zv_polygon.h"

namespace {

// Each test in this fixture gets a fresh host with one new drawing, and the host is shut down
// afterwards, so entities made by one test never reach the next; host_start must run before
// host_new_drawing.
class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::host_start();
    arv::host_new_drawing();
  }
  void TearDown() override { arv::host_end(); }
};

// A lightweight polyline through (x, y, bulge) triples.
EntityName MakeLw(const std::vector<Point3>& v, int flags) {
  // Group 90 carries the vertex count and group 70 the caller's flags, which the tests use as 1
  // for closed and 0 for open; the list ends at the 0 terminator.
  resbuf* head = acutBuildList(RTDXF0, L"LWPOLYLINE", 8, L"0", 90, static_cast<int>(v.size()), 70,
                               flags, 0);
  // acutBuildList returns a chain, so the tail is walked to its last node before vertex groups are
  // hung on it.
  resbuf* tail = head;
  while (tail->rbnext) tail = tail->rbnext;
  // Each vertex becomes a group 10 point with z forced to 0 and a group 42 bulge taken from the
  // Point3's z, so callers pass the bulge in z.
  for (const Point3& p : v) {
    const double pt[3] = {p.x, p.y, 0};
    tail->rbnext = acutBuildList(10, pt, 42, p.z, 0);
    while (tail->rbnext) tail = tail->rbnext;
  }
  // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
  EXPECT_EQ(acdbEntMake(head), RTNORM);
  // The built list is released after the make call whether or not it succeeded.
  acutRelRb(head);
  EntityName e;
  // The newest entity is the one just made only if the make call succeeded; after a failure this
  // names whatever was made before.
  acdbEntLast(e.w);
  return e;
}

// Counter-clockwise 100 by 100 square with zero bulges.
const std::vector<Point3> kSquare = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
const std::vector<Point3> kTriangle = {{0, 0, 0}, {100, 0, 0}, {50, 100, 0}};

// The segment runs from (0,0) to (10,0): a point above is left, below is right, and any collinear
// point is ON, even behind the start. The start point itself is expected to be RIGHT.
TEST(PointSide, OfALine) {
  Point3 line[2] = {{0, 0, 0}, {10, 0, 0}};
  EXPECT_EQ(zv_point_side(line, {5, 1, 0}), ZV_SIDE_LEFT);
  EXPECT_EQ(zv_point_side(line, {5, -1, 0}), ZV_SIDE_RIGHT);
  EXPECT_EQ(zv_point_side(line, {5, 0, 0}), ZV_SIDE_ON);
  EXPECT_EQ(zv_point_side(line, {-5, 0, 0}), ZV_SIDE_ON);  // on the line behind its start
  EXPECT_EQ(zv_point_side(line, {0, 0, 0}), ZV_SIDE_RIGHT);
  // The segment points down, so a point at positive x is left of it: the side follows the
  // segment's direction, not the axes.
  Point3 down[2] = {{0, 0, 0}, {0, -10, 0}};
  EXPECT_EQ(zv_point_side(down, {1, -5, 0}), ZV_SIDE_LEFT);
}

// Square 0..10 stored as x, y, 99 triples; if the 99 were read as a coordinate, the inside and
// outside answers would change.
TEST(PointInCoords, CrossingCount) {
  // Stride 3: x, y and a third value that must not be read as a coordinate.
  const double sq[] = {0, 0, 99, 10, 0, 99, 10, 10, 99, 0, 10, 99};
  struct Case {
    double x, y;
    int32_t want;
  } cases[] = {
      {5, 5, ZV_INSIDE},      {15, 5, ZV_OUTSIDE},     {-1, 5, ZV_OUTSIDE},
      {5, 0, ZV_ON_BOUNDARY}, {10, 5, ZV_ON_BOUNDARY}, {0, 0, ZV_ON_BOUNDARY},
      {5, 10.5, ZV_OUTSIDE},
  };
  // Arguments are coordinates, stride, vertex count, x, y and tolerance.
  for (const Case& c : cases)
    EXPECT_EQ(zv_point_in_coords(sq, 3, 4, c.x, c.y, 1e-6), c.want) << c.x << "," << c.y;
  const double flat[] = {0, 0, 10, 0, 10, 10, 0, 10};
  // Stride 0 is read like stride 2, as the flat x, y pairs show.
  EXPECT_EQ(zv_point_in_coords(flat, 0, 4, 5, 5, 1e-6), ZV_INSIDE);  // stride 2
  // A vertex count of 0 yields OUTSIDE rather than an error.
  EXPECT_EQ(zv_point_in_coords(flat, 2, 0, 5, 5, 1e-6), ZV_OUTSIDE);
}

// The tolerance is 0.01, yet a point 0.3 from the edge or 0.3 below the apex is ON_BOUNDARY, while
// 0.6 from the edge or 1 below the apex is INSIDE. The z of 7 is ignored.
TEST(PointInPointList, BandsAndTolerances) {
  struct Case {
    const char* name;
    const std::vector<Point3>* poly;
    Point3 p;
    int32_t want;
  } cases[] = {
      {"inside", &kSquare, {50, 50, 7}, ZV_INSIDE},
      {"edge band", &kSquare, {50, 0.3, 0}, ZV_ON_BOUNDARY},
      {"outside the box", &kSquare, {150, 50, 0}, ZV_OUTSIDE},
      {"at a vertex", &kSquare, {0, 0.005, 0}, ZV_ON_BOUNDARY},
      {"just inside the band", &kSquare, {50, 0.6, 0}, ZV_INSIDE},
      {"triangle apex", &kTriangle, {50, 100, 0}, ZV_ON_BOUNDARY},
      {"near the apex", &kTriangle, {50, 99.7, 0}, ZV_ON_BOUNDARY},
      {"below the apex", &kTriangle, {50, 99, 0}, ZV_INSIDE},
      {"beside the triangle", &kTriangle, {95, 90, 0}, ZV_OUTSIDE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(zv_point_in_pointlist(c.poly->data(), static_cast<int32_t>(c.poly->size()), c.p, 0, 0.01),
              c.want)
        << c.name;
  // A null vertex list or a zero count returns -1.
  EXPECT_EQ(zv_point_in_pointlist(nullptr, 4, {1, 1, 0}, 0, 0.01), -1);
  EXPECT_EQ(zv_point_in_pointlist(kSquare.data(), 0, {1, 1, 0}, 0, 0.01), -1);
}

TEST(PointInPointList, ConcaveAndDoubledVertices) {
  // A U shape: the notch is outside, the arms inside. A doubled vertex (an
  // edge without length) must not stop the ray from deciding.
  std::vector<Point3> u = {{0, 0, 0},   {30, 0, 0},  {30, 30, 0}, {20, 30, 0}, {20, 10, 0},
                           {10, 10, 0}, {10, 10, 0}, {10, 30, 0}, {0, 30, 0}};
  int32_t n = static_cast<int32_t>(u.size());
  // (15,20) lies in the notch between the arms, x 10..20 above y 10, so it is outside. The later
  // cases hit the two arms and the base below the notch.
  EXPECT_EQ(zv_point_in_pointlist(u.data(), n, {15, 20, 0}, 0, 0.01), ZV_OUTSIDE);
  EXPECT_EQ(zv_point_in_pointlist(u.data(), n, {5, 20, 0}, 0, 0.01), ZV_INSIDE);
  EXPECT_EQ(zv_point_in_pointlist(u.data(), n, {25, 20, 0}, 0, 0.01), ZV_INSIDE);
  EXPECT_EQ(zv_point_in_pointlist(u.data(), n, {15, 5, 0}, 0, 0.01), ZV_INSIDE);
}

TEST_F(Drawing, PointInPline) {
  // Flag 1 makes the square a closed polyline.
  EntityName e = MakeLw(kSquare, 1);
  EXPECT_EQ(zv_point_in_pline(e, {50, 50, 0}, 0, 0.01), ZV_INSIDE);
  EXPECT_EQ(zv_point_in_pline(e, {150, 50, 0}, 0, 0.01), ZV_OUTSIDE);
  // (100,40) lies on the right edge.
  EXPECT_EQ(zv_point_in_pline(e, {100, 40, 0}, 0, 0.01), ZV_ON_BOUNDARY);
  Point3 p{50, 50, 0};
  // The call must leave the caller's point unchanged; p.y is checked afterwards.
  zv_point_in_pline(e, p, 0, 0.01);
  EXPECT_DOUBLE_EQ(p.y, 50);
  EntityName one = MakeLw({{1, 1, 0}}, 0);
  // A polyline with one vertex has no area and returns -4.
  EXPECT_EQ(zv_point_in_pline(one, {1, 1, 0}, 0, 0.01), -4);
  const double a[3] = {0, 0, 0}, b[3] = {1, 1, 0};
  resbuf* line = acutBuildList(RTDXF0, L"LINE", 10, a, 11, b, 0);
  ASSERT_EQ(acdbEntMake(line), RTNORM);
  acutRelRb(line);
  EntityName ln;
  acdbEntLast(ln.w);
  // A LINE is not a polyline, so the call returns -1.
  EXPECT_EQ(zv_point_in_pline(ln, {0, 0, 0}, 0, 0.01), -1);
}

TEST_F(Drawing, UserCoordinates) {
  // The UCS origin moves to (100, 0): the world square (100,0)-(200,100)
  // lies at (0,0)-(100,100) in the UCS, where the points are given.
  ASSERT_EQ(arv::host_run_command(L"UCS", {L"100,0", L""}), RTNORM);
  std::vector<Point3> world = {{100, 0, 0}, {200, 0, 0}, {200, 100, 0}, {100, 100, 0}};
  // With flag 1, UCS (50,50) is world (150,50), inside the world square; UCS (150,50) is world
  // (250,50), outside it.
  EXPECT_EQ(zv_point_in_pointlist(world.data(), 4, {50, 50, 0}, 1, 0.01), ZV_INSIDE);
  EXPECT_EQ(zv_point_in_pointlist(world.data(), 4, {150, 50, 0}, 1, 0.01), ZV_OUTSIDE);
  // With flag 0 the same numbers are read as world, so (150,50) is inside.
  EXPECT_EQ(zv_point_in_pointlist(world.data(), 4, {150, 50, 0}, 0, 0.01), ZV_INSIDE);
  EntityName e = MakeLw(world, 1);
  EXPECT_EQ(zv_point_in_pline(e, {50, 50, 0}, 1, 0.01), ZV_INSIDE);
  EXPECT_EQ(zv_point_in_pline(e, {150, 50, 0}, 1, 0.01), ZV_OUTSIDE);
  // UCS x 0 is world x 100, the left edge.
  EXPECT_EQ(zv_point_in_pline(e, {0, 50, 0}, 1, 0.01), ZV_ON_BOUNDARY);
}

TEST(Measures, PerimeterAndArea) {
  std::vector<Point3> tri = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
  std::vector<Point3> tri_closed = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {0, 0, 0}};
  // The sides are 3, 4 and 5, so the perimeter is 12, with or without a repeated closing vertex.
  EXPECT_DOUBLE_EQ(zv_polygon_perimeter(tri.data(), 3), 12);
  EXPECT_DOUBLE_EQ(zv_polygon_perimeter(tri_closed.data(), 4), 12);
  EXPECT_DOUBLE_EQ(zv_polygon_perimeter(tri.data(), 0), 0);

  std::vector<Point3> unit = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  std::vector<Point3> unit_cw(unit.rbegin(), unit.rend());
  // Mode 2 gives the enclosed area. A clockwise order yields the same positive value, and fewer
  // than 3 points yield -1.
  EXPECT_DOUBLE_EQ(zv_polygon_area(unit.data(), 4, 2, 0), 1);
  EXPECT_DOUBLE_EQ(zv_polygon_area(unit_cw.data(), 4, 2, 0), 1);
  EXPECT_DOUBLE_EQ(zv_polygon_area(tri_closed.data(), 4, 2, 0), 6);
  EXPECT_DOUBLE_EQ(zv_polygon_area(unit.data(), 2, 2, 0), -1.0);

  // A square turned by 30 degrees: its box along the first edge is itself;
  // the axis-parallel box (mode 0, angle 0) is larger.
  double c = std::cos(ZV_PI / 6), s = std::sin(ZV_PI / 6);
  std::vector<Point3> turned = {{0, 0, 0}, {10 * c, 10 * s, 0}, {10 * c - 10 * s, 10 * s + 10 * c, 0},
                                {-10 * s, 10 * c, 0}};
  // Mode 1 measures the box along the first edge, which is the square itself (100). Mode 0 with
  // angle pi/6 is the same box.
  EXPECT_NEAR(zv_polygon_area(turned.data(), 4, 1, 0), 100, 1e-9);
  EXPECT_NEAR(zv_polygon_area(turned.data(), 4, 0, ZV_PI / 6), 100, 1e-9);
  // The axis-parallel box of the turned square has side 10cos30 + 10sin30 ≈ 13.66, so its area is
  // ≈ 186.6.
  EXPECT_NEAR(zv_polygon_area(turned.data(), 4, 0, 0), (10 * c + 10 * s) * (10 * c + 10 * s), 1e-9);
}

// L shape: a 10x1 strip at y 1..2 (centroid 5,1.5) plus a 5x1 strip at y 2..3 (centroid 2.5,2.5).
// Area 15, cx = (50 + 12.5)/15, cy = (15 + 12.5)/15, length 10+1+5+1+5+2 = 24.
TEST_F(Drawing, PlineMeasure) {
  struct Case {
    const char* name;
    std::vector<Point3> v;
    int flags;
    // The open triangle's length, 6 + sqrt(72), has no closing edge, yet its area 18 and centroid
    // (2,2) are those of the closed shape. Flags 129 are measured like 0, and bulges of 1 give the
    // straight-edged results.
    double area, length, cx, cy;
  } cases[] = {
      // The partial area sum passes zero half way round: the centroid must
      // still be the whole shape's.
      {"L shape", {{0, 1, 0}, {10, 1, 0}, {10, 2, 0}, {5, 2, 0}, {5, 3, 0}, {0, 3, 0}}, 1, 15, 24,
       62.5 / 15, 27.5 / 15},
      {"square, counter-clockwise", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, 1, 100, 40, 5, 5},
      {"square, clockwise, repeated end", {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {0, 0, 0}},
       0, 100, 40, 5, 5},
      {"open triangle", {{0, 0, 0}, {6, 0, 0}, {0, 6, 0}}, 0, 18, 6 + std::sqrt(72.0), 2, 2},
      {"flag 129 is not closed", {{0, 0, 0}, {6, 0, 0}, {0, 6, 0}}, 129, 18, 6 + std::sqrt(72.0), 2, 2},
      {"bulges count as chords", {{0, 0, 1}, {10, 0, 1}, {10, 10, 1}, {0, 10, 1}}, 1, 100, 40, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EntityName e = MakeLw(c.v, c.flags);
    // Sentinel values show whether the call wrote each output.
    double area = -1, length = -1;
    Point3 cen{-1, -1, -1};
    ASSERT_EQ(zv_pline_measure(e, &area, &length, &cen), 0);
    EXPECT_NEAR(area, c.area, 1e-9);
    EXPECT_NEAR(length, c.length, 1e-9);
    EXPECT_NEAR(cen.x, c.cx, 1e-9);
    EXPECT_NEAR(cen.y, c.cy, 1e-9);
    EXPECT_EQ(cen.z, 0);
  }
}

// The 7s must survive every failing call; a failure may not write partial results.
TEST_F(Drawing, PlineMeasureFailuresWriteNothing) {
  double area = 7, length = 7;
  Point3 cen{7, 7, 7};
  // An all-zero name and a LINE both return 1, while a one-vertex polyline returns -4.
  EntityName gone{{0, 0}};
  EXPECT_EQ(zv_pline_measure(gone, &area, &length, &cen), 1);
  const double a[3] = {0, 0, 0}, b[3] = {1, 1, 0};
  resbuf* line = acutBuildList(RTDXF0, L"LINE", 10, a, 11, b, 0);
  ASSERT_EQ(acdbEntMake(line), RTNORM);
  acutRelRb(line);
  EntityName ln;
  acdbEntLast(ln.w);
  EXPECT_EQ(zv_pline_measure(ln, &area, &length, &cen), 1);
  EntityName one = MakeLw({{1, 1, 0}}, 0);
  EXPECT_EQ(zv_pline_measure(one, &area, &length, &cen), -4);
  EXPECT_EQ(area, 7);
  EXPECT_EQ(length, 7);
  EXPECT_EQ(cen.x, 7);
}

}  // namespace
