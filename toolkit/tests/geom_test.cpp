// Point arithmetic: angles and their tolerances, rounding of any size,
// intersections, parallel tests, sorting and rotation frames.
#include <gtest/gtest.h>

#include <cmath>

#include "zv_geom.h"

namespace {

constexpr double kPi = ZV_PI;

TEST(Angle, SamePointAndTolerances) {
  struct Case {
    Point3 a, b;
    double want;
  } cases[] = {
      {{0, 0, 0}, {0.04, 0.04, 5}, kPi / 4},           // z differs: an angle
      {{0, 0, 0}, {0.04, -0.05, 0}, ZV_NO_ANGLE},      // within 0.05 everywhere
      {{0, 0, 0}, {10, -0.0005, 0}, 0.0},               // just below a full turn is 0
      {{0, 0, 0}, {0, -10, 0}, 1.5 * kPi},
      {{5, 5, 0}, {0, 5, 0}, kPi},
  };
  for (const auto& c : cases) EXPECT_NEAR(zv_angle(c.a, c.b), c.want, 1e-12);
}

TEST(Angle, RoundingFlagRoundsToEightDecimals) {
  const Point3 a{0, 0, 0}, b{1, 2, 0};
  const double raw = std::atan2(2.0, 1.0);
  for (int flag : {1, 5, 8}) EXPECT_DOUBLE_EQ(zv_angle(a, b, flag), std::floor(raw * 1e8 + 0.5) / 1e8);
  EXPECT_DOUBLE_EQ(zv_angle(a, b, 9), raw);
  EXPECT_DOUBLE_EQ(zv_angle(a, b, 0), raw);
}

TEST(Round, HalfUpAndAnySize) {
  struct Case {
    double x;
    int n;
    double want;
  } cases[] = {
      {2.5, 0, 3.0},
      {-2.5, 0, -2.0},
      {1.23456, 2, 1.23},
      {1.235, 1, 1.2},
      {30000.123456, 5, 30000.12346},      // beyond 2^31 once scaled
      {-1234567.891234, 5, -1234567.89123},
      {1e300, 5, 1e300},                   // no digits left to round
  };
  for (const auto& c : cases) EXPECT_NEAR(zv_round(c.x, c.n), c.want, 1e-9 * std::fabs(c.want) + 1e-12) << c.x;
  Point3 p{25000.000004, -99999.123456, 3.5};
  zv_round_point(p, 5);
  EXPECT_NEAR(p.x, 25000.0, 1e-9);
  EXPECT_NEAR(p.y, -99999.12346, 1e-9);
  EXPECT_DOUBLE_EQ(p.z, 3.5);
}

TEST(Fmod, TruncatesTowardZeroForAnyQuotient) {
  EXPECT_DOUBLE_EQ(zv_fmod(-7, 3), -1.0);
  EXPECT_DOUBLE_EQ(zv_fmod(7, 3), 1.0);
  EXPECT_DOUBLE_EQ(zv_fmod(1e12 + 1, 2), 1.0);  // quotient far beyond 32 bits
  EXPECT_DOUBLE_EQ(zv_fmod(5, 0), 5.0);
}

TEST(Polar, MovesInPlaceOrIntoResult) {
  Point3 base{1, 1, 7};
  Point3 out{0, 0, 0};
  zv_polar(&base, kPi / 2, 3, &out);
  EXPECT_NEAR(out.x, 1, 1e-12);
  EXPECT_NEAR(out.y, 4, 1e-12);
  EXPECT_EQ(out.z, 7);
  EXPECT_EQ(base.y, 1);
  zv_polar(&base, 0, 2);
  EXPECT_NEAR(base.x, 3, 1e-12);
  Point3 p{0, 0, 0};
  zv_point_offset(p, 0, 10, 2);
  EXPECT_NEAR(p.x, 10, 1e-12);
  EXPECT_NEAR(p.y, 2, 1e-12);
}

TEST(RotatePoints, CentreMayBeOneOfThePoints) {
  Point3 pts[] = {{1, 1, 5}, {2, 1, 6}};
  EXPECT_EQ(zv_rotate_points(pts, 2, pts[0], kPi / 2), 0);
  EXPECT_NEAR(pts[0].x, 1, 1e-12);
  EXPECT_NEAR(pts[1].x, 1, 1e-12);
  EXPECT_NEAR(pts[1].y, 2, 1e-12);
  EXPECT_EQ(pts[1].z, 6);
}

TEST(Lines, IntersectionWithAndWithoutSegments) {
  Point3 out{-1, -1, -1};
  EXPECT_EQ(zv_inters_lines({0, 0, 0}, {10, 0, 0}, {5, 5, 2}, {5, 1, 2}, 0, out), 0);
  EXPECT_NEAR(out.x, 5, 1e-12);
  EXPECT_NEAR(out.y, 0, 1e-12);
  EXPECT_EQ(out.z, 2);  // the second line's z
  EXPECT_EQ(zv_inters_lines({0, 0, 0}, {10, 0, 0}, {5, 5, 0}, {5, 1, 0}, 1, out), 1);
  // Parallel: out untouched.
  Point3 keep{9, 9, 9};
  EXPECT_EQ(zv_inters_lines({0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {10, 1, 0}, 0, keep), 1);
  EXPECT_EQ(keep.x, 9);
  // A second line shorter than 0.05 still gives the right point.
  EXPECT_EQ(zv_inters_lines({0, 0, 0}, {100, 100, 0}, {5, 0, 0}, {5.04, 0, 0}, 0, out), 0);
  EXPECT_NEAR(out.x, 0, 1e-9);
  EXPECT_NEAR(out.y, 0, 1e-9);
}

TEST(Lines, ParallelByUnnormalisedCrossProduct) {
  EXPECT_EQ(zv_lines_parallel({0, 0, 0}, {0.02, 0, 0}, {0, 0, 0}, {0, 0.02, 0}), 1);
  const double a = 1e-7;
  EXPECT_EQ(zv_lines_parallel({0, 0, 0}, {1000, 0, 0}, {0, 0, 0},
                              {1000 * std::cos(a), 1000 * std::sin(a), 0}),
            0);
}

TEST(Lines, PointLineDistance) {
  double ang = 0;
  EXPECT_NEAR(zv_point_line_distance(&ang, {3, 4, 0}, {0, 0, 0}, {10, 0, 0}), 4.0, 1e-9);
  EXPECT_NEAR(ang, 1.5 * kPi, 1e-9);
  EXPECT_EQ(zv_point_line_distance(nullptr, {3, 4, 0}, {1, 1, 0}, {1, 1, 0}), -1.0);
}

TEST(AngleReadable, FoldsAboveLimit) {
  const double lim = kPi / 2;
  EXPECT_NEAR(zv_rad2deg(zv_angle_readable(zv_deg2rad(100), lim, 1)), 280, 1e-9);
  EXPECT_NEAR(zv_rad2deg(zv_angle_readable(zv_deg2rad(80), lim, 1)), 80, 1e-9);
  EXPECT_NEAR(zv_rad2deg(zv_angle_readable(zv_deg2rad(270), lim, 1)), 90, 1e-9);
}

TEST(Sort, PointsByPrimaryThenSecondaryAxis) {
  Point3 pts[] = {{2, 1, 0}, {1, 5, 0}, {1, 2, 0}, {0, 9, 0}};
  zv_sort_points(pts, 4, 0, 1);
  EXPECT_EQ(pts[0].x, 0);
  EXPECT_EQ(pts[1].y, 2);
  EXPECT_EQ(pts[2].y, 5);
  EXPECT_EQ(pts[3].x, 2);
  zv_sort_points(pts, 4, 1, -1);
  EXPECT_EQ(pts[0].y, 1);
  EXPECT_EQ(pts[3].y, 9);
  double d[] = {3, -1, 2};
  std::qsort(d, 3, sizeof(double), zv_cmp_double);
  EXPECT_EQ(d[0], -1);
  EXPECT_EQ(zv_points_equal_2d({0, 0, 0}, {0.05, -0.05, 99}), 1);
  EXPECT_EQ(zv_points_equal({0, 0, 0}, {0.05, 0, 0.2}, 0.1), 0);
}

TEST(Frames, RotationFromPoints) {
  double m[9];
  // Straight up: yaw taken as 0, X column (0, 0, 1).
  ASSERT_EQ(zv_rotation_from_points(m, {0, 0, 0}, {0, 0, 5}, {1, 0, 0}), 0);
  EXPECT_NEAR(m[0], 0, 1e-12);
  EXPECT_NEAR(m[3], 0, 1e-12);
  EXPECT_NEAR(m[6], 1, 1e-12);
  // A frame turned a quarter in the plane: X = (0,1,0), Y = (-1,0,0), Z = (0,0,1).
  double f[12];
  ASSERT_EQ(zv_cs_from_points(f, {1, 2, 3}, {1, 5, 3}, {-4, 2, 3}), 0);
  const double want[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(f[i], want[i], 1e-12) << i;
  EXPECT_EQ(f[11], 3);
  zv_matrix_transpose(f);
  EXPECT_NEAR(f[1], 1, 1e-12);
  // Degenerate frames.
  EXPECT_EQ(zv_rotation_from_points(m, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}), 1);
  EXPECT_EQ(zv_rotation_from_points(m, {0, 0, 0}, {1, 0, 0}, {5, 0, 0}), 1);
  double c1, s1, c2, s2;
  EXPECT_EQ(zv_direction_angles({0, 0, 0}, {0, 0, 1e-7}, &c1, &s1, &c2, &s2), 1);
}

}  // namespace

#include "platform/hostapi.h"
#include "zv_values.h"

namespace {

class GeomHost : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::host_start();
    arv::host_new_drawing();
  }
  void TearDown() override { arv::host_end(); }
};

TEST_F(GeomHost, AngleUnitsByAunits) {
  struct Case {
    int32_t aunits;
    double radians, shown;
    int32_t result;
  } cases[] = {
      {0, kPi / 2, 90.0, 0},          // degrees
      {2, kPi / 2, 100.0, 0},         // grads
      {3, 1.25, 1.25, 0},             // radians: unchanged
      {1, 1.25, 1.25, 1},             // degrees/minutes/seconds: not converted
      {4, 1.25, 1.25, 1},             // surveyor's units: not converted
  };
  for (const auto& c : cases) {
    ASSERT_EQ(zv_set_var(L"AUNITS", ZV_T_SHORT, &c.aunits), 0);
    double a = c.radians;
    EXPECT_EQ(zv_angle_to_aunits(a), c.result) << c.aunits;
    EXPECT_NEAR(a, c.shown, 1e-12) << c.aunits;
    EXPECT_EQ(zv_angle_from_aunits(a), c.result) << c.aunits;
    EXPECT_NEAR(a, c.radians, 1e-12) << c.aunits;
  }
}

TEST_F(GeomHost, WorldUcsNormalAndReadableAngle) {
  Point3 n{0, 0, 0};
  EXPECT_EQ(zv_ucs_normal(n), 0);
  EXPECT_NEAR(n.x, 0, 1e-12);
  EXPECT_NEAR(n.y, 0, 1e-12);
  EXPECT_NEAR(n.z, 1, 1e-12);
  // In the world UCS flag 0 gives what flag 1 gives.
  EXPECT_NEAR(zv_angle_readable(zv_deg2rad(100), kPi / 2, 0), zv_deg2rad(280), 1e-9);
  // A point in the OCS of the world Z axis is the world point.
  Point3 p{1, 2, 3};
  EXPECT_EQ(zv_trans_ocs(p, Point3{0, 0, 1}, 0), 0);
  EXPECT_NEAR(p.x, 1, 1e-12);
  EXPECT_NEAR(p.z, 3, 1e-12);
}

}  // namespace
