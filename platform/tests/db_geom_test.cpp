// The coordinate helpers: object systems by the arbitrary-axis rule,
// intersections bounded and unbounded, angles, distances and polar points.
#include <gtest/gtest.h>

#include <cmath>

#include "arx/dbads.h"

namespace {
resbuf code(int c) { resbuf r{}; r.restype = RTSHORT; r.resval.rint = static_cast<short>(c); return r; }
resbuf normal(double x, double y, double z) {
  resbuf r{};
  r.restype = RT3DPOINT;
  r.resval.rpoint[0] = x; r.resval.rpoint[1] = y; r.resval.rpoint[2] = z;
  return r;
}
}  // namespace

TEST(Geometry, TransBetweenWorldAndObjectSystems) {
  resbuf wcs = code(ARV_WCS);
  struct Case { double n[3]; double pt[3]; double expect[3]; };
  // Normal -Z: the OCS x axis is world -x (Wz x N), y stays world y.
  // Normal +X: |Nx| >= 1/64, so Ax = Wz x N = +Y, Ay = N x Ax = +Z.
  // Normal +Z: the world itself.
  Case cases[] = {
      {{0, 0, -1}, {1, 2, 3}, {-1, 2, -3}},
      {{1, 0, 0}, {1, 2, 3}, {2, 3, 1}},
      {{0, 0, 1}, {1, 2, 3}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    resbuf ocs = normal(c.n[0], c.n[1], c.n[2]);
    ads_point out, back;
    ASSERT_EQ(acedTrans(c.pt, &wcs, &ocs, 0, out), RTNORM);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[i], c.expect[i], 1e-12) << "normal " << c.n[0] << c.n[1] << c.n[2];
    ASSERT_EQ(acedTrans(out, &ocs, &wcs, 0, back), RTNORM);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], c.pt[i], 1e-12);
  }
  // Without a session the user system is the world's.
  resbuf ucs = code(ARV_UCS), bad = code(7);
  ads_point p = {4, 5, 6}, out;
  ASSERT_EQ(acedTrans(p, &ucs, &wcs, 1, out), RTNORM);
  EXPECT_EQ(out[0], 4);
  EXPECT_EQ(acedTrans(p, &bad, &wcs, 0, out), RTERROR);
  resbuf zero = normal(0, 0, 0);
  EXPECT_EQ(acedTrans(p, &zero, &wcs, 0, out), RTERROR);
}

TEST(Geometry, IntersectionsBoundedAndUnbounded) {
  ads_point a = {0, 0, 0}, b = {10, 0, 0}, c = {5, -5, 0}, d = {5, 5, 0}, far1 = {20, -5, 0}, far2 = {20, 5, 0};
  ads_point r;
  ASSERT_EQ(acdbInters(a, b, c, d, 1, r), RTNORM);
  EXPECT_NEAR(r[0], 5, 1e-12);
  EXPECT_NEAR(r[1], 0, 1e-12);
  EXPECT_EQ(acdbInters(a, b, far1, far2, 1, r), RTERROR) << "beyond the first segment";
  ASSERT_EQ(acdbInters(a, b, far1, far2, 0, r), RTNORM);
  EXPECT_NEAR(r[0], 20, 1e-12);
  ads_point e = {0, 1, 0}, f = {10, 1, 0};
  EXPECT_EQ(acdbInters(a, b, e, f, 0, r), RTERROR) << "parallel";
  ads_point g = {5, -5, 1}, h = {5, 5, 1};
  EXPECT_EQ(acdbInters(a, b, g, h, 0, r), RTERROR) << "skew in 3D";
  EXPECT_EQ(acdbInters(a, a, c, d, 0, r), RTERROR) << "a point is no line";
}

TEST(Geometry, AnglesDistancesAndPolarPoints) {
  ads_point o = {1, 1, 2}, p = {1, 0, 2};
  EXPECT_NEAR(acutAngle(o, p), 1.5 * M_PI, 1e-12) << "angles run 0 to 2 pi";
  EXPECT_NEAR(acutDistance(o, p), 1, 1e-12);
  ads_point q;
  acutPolar(o, M_PI / 2, 3, q);
  EXPECT_NEAR(q[0], 1, 1e-12);
  EXPECT_NEAR(q[1], 4, 1e-12);
  EXPECT_EQ(q[2], 2);
  acutPolar(q, 0, 1, q);  // result may be the input
  EXPECT_NEAR(q[0], 2, 1e-12);
}
