// Bounding boxes: unset-bound counting, corners, rotated area, axis checks
// and the global accumulator.
#include <gtest/gtest.h>

#include "zv_extents.h"

namespace {

void ExpectPoint(const Point3& p, double x, double y, double z) {
  EXPECT_DOUBLE_EQ(p.x, x);
  EXPECT_DOUBLE_EQ(p.y, y);
  EXPECT_DOUBLE_EQ(p.z, z);
}

TEST(Extents, EmptyBoxReportsEveryUnsetBound) {
  Extents e;
  double w, d, h;
  EXPECT_EQ(e.Size(&w, &d, &h), 6);
  EXPECT_EQ(e.Size(&w, nullptr, nullptr), 2);
  Point3 c[4];
  EXPECT_EQ(e.Corners(&c[0], &c[1], &c[2], &c[3]), 4);
  Point3 v;
  EXPECT_EQ(e.SizeVector(&v), 6);
  EXPECT_DOUBLE_EQ(v.x, -2e36);
  EXPECT_EQ(e.RotatedArea(0.0), 0.0);
  EXPECT_DOUBLE_EQ(e.MinCoord(0), 1e36);
  EXPECT_DOUBLE_EQ(e.MaxCoord(2), -1e36);
}

TEST(Extents, SinglePointHasZeroSize) {
  Extents e;
  e.Add({2, 3, 4});
  double w = -1, d = -1, h = -1;
  EXPECT_EQ(e.Size(&w, &d, &h), 0);
  EXPECT_EQ(w, 0.0);
  EXPECT_EQ(d, 0.0);
  EXPECT_EQ(h, 0.0);
}

TEST(Extents, CornersOutlineEdgesAndArea) {
  const Point3 pts[] = {{0, 0, 0}, {10, 5, 0}};
  const int32_t n = 2;
  Extents e = Extents::ExtentsFromPoints(pts, &n);
  Point3 c[4];
  EXPECT_EQ(e.Corners(&c[0], &c[1], &c[2], &c[3]), 0);
  ExpectPoint(c[0], 0, 0, 0);
  ExpectPoint(c[1], 10, 0, 0);
  ExpectPoint(c[2], 10, 5, 0);
  ExpectPoint(c[3], 0, 5, 0);
  Point3 o[4];
  EXPECT_EQ(e.Outline(o), 0);
  ExpectPoint(o[2], 10, 5, 0);
  Point3 bottom[2], top[2];
  EXPECT_EQ(e.EdgeLines(bottom, top), 0);
  ExpectPoint(bottom[1], 10, 0, 0);
  ExpectPoint(top[0], 10, 5, 0);
  ExpectPoint(top[1], 0, 5, 0);
  EXPECT_DOUBLE_EQ(e.RotatedArea(0.0), 50.0);
}

TEST(Extents, FlatBoxHasCornersButNoHeight) {
  Extents e;
  const double x0 = 1, x1 = 4, y0 = 2;
  const int32_t ax = 0, ay = 1;
  e.AddCoord(&x0, &ax);
  e.AddCoord(&x1, &ax);
  e.AddCoord(&y0, &ay);
  Point3 c[4];
  EXPECT_EQ(e.Corners(&c[0], &c[1], &c[2], &c[3]), 0);
  Point3 v;
  EXPECT_EQ(e.SizeVector(&v), 2);
  EXPECT_DOUBLE_EQ(v.x, 3.0);
}

TEST(Extents, AxisOutsideRangeIsIgnoredOrAnswersZero) {
  Extents e;
  e.Add({1, 2, 3});
  const double v = 100;
  for (int32_t axis : {-1, 3, 1000}) {
    e.AddCoord(&v, &axis);
    EXPECT_EQ(e.MaxCoord(axis), 0.0) << axis;
    EXPECT_EQ(e.MinCoord(axis), 0.0) << axis;
  }
  double w, d, h;
  EXPECT_EQ(e.Size(&w, &d, &h), 0);
  EXPECT_EQ(w + d + h, 0.0);  // nothing grew
  EXPECT_EQ(e.MaxCoord(2), 3.0);
  EXPECT_EQ(e.MinCoord(1), 2.0);
}

TEST(Extents, ResetAndNegativeCount) {
  Extents e;
  e.Add({1, 1, 1});
  e.Reset();
  const Point3 p{5, 5, 5};
  const int32_t none = -3;
  e.AddPoints(&p, &none);
  EXPECT_EQ(e.Size(nullptr, nullptr, nullptr), 0);
  double w;
  EXPECT_EQ(e.Size(&w, nullptr, nullptr), 2);
}

TEST(Bounds, AccumulatorResetsWideAndChecksAxis) {
  EXPECT_EQ(zv_bounds_min(5), 0.0);
  EXPECT_EQ(zv_bounds_max(-1), 0.0);
  zv_bounds_reset();
  EXPECT_EQ(zv_bounds_min(0), 1e100);
  EXPECT_EQ(zv_bounds_max(0), -1e100);
  zv_bounds_add({3, -2, 7});
  zv_bounds_add({-1, 4, 7});
  zv_bounds_add_coord(2, 9);
  zv_bounds_add_coord(3, 1e9);  // ignored
  EXPECT_EQ(zv_bounds_min(0), -1.0);
  EXPECT_EQ(zv_bounds_max(1), 4.0);
  EXPECT_EQ(zv_bounds_min(2), 7.0);
  EXPECT_EQ(zv_bounds_max(2), 9.0);
}

}  // namespace
