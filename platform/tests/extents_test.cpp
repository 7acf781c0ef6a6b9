// Entity extents as selections see them: arcs through their quadrants,
// bulged polylines, texts from the fixed metrics with justification and
// rotation, inserts from their block's contents transformed, objects in
// their own coordinate system.
#include <gtest/gtest.h>

#include <cmath>

#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "db_test_util.h"

namespace {

class Extents : public DbTest {
 protected:
  // Makes the entity and gives its extents (x0, y0, x1, y1).
  static int mk(resbuf* list) {
    int rc = acdbEntMake(list);
    acutRelRb(list);
    return rc;
  }
  static bool box(resbuf* list, double out[4]) {
    int rc = acdbEntMake(list);
    acutRelRb(list);
    if (rc != RTNORM) return false;
    ads_name e;
    acdbEntLast(e);
    double lo[3], hi[3];
    if (!arv::entity_extents(e, lo, hi)) return false;
    out[0] = lo[0];
    out[1] = lo[1];
    out[2] = hi[0];
    out[3] = hi[1];
    return true;
  }
};

TEST_F(Extents, EveryKindOfEntity) {
  double o[3] = {0, 0, 0}, a[3] = {10, 0, 0}, b[3] = {10, 10, 0}, c5[3] = {5, 5, 0};
  double down[3] = {0, 0, -1};
  const double w3 = 3 * 2.0 * 6 / 7;  // "ABC" at height 2
  struct C { const char* what; resbuf* list; double x0, y0, x1, y1; };
  C cases[] = {
      {"line", acutBuildList(RTDXF0, L"LINE", 10, o, 11, b, 0), 0, 0, 10, 10},
      {"arc through its top quadrant", acutBuildList(RTDXF0, L"ARC", 10, o, 40, 2.0, 50, M_PI / 4, 51, 3 * M_PI / 4, 0),
       -std::sqrt(2.0), std::sqrt(2.0), std::sqrt(2.0), 2},
      {"circle", acutBuildList(RTDXF0, L"CIRCLE", 10, c5, 40, 1.0, 0), 4, 4, 6, 6},
      {"arc in a mirrored system", acutBuildList(RTDXF0, L"ARC", 10, o, 40, 1.0, 50, 0.0, 51, M_PI / 2, 210, down, 0),
       -1, 0, 0, 1},
      {"polyline bulge bows below", acutBuildList(RTDXF0, L"LWPOLYLINE", 90, 2, 70, 0, 10, o, 42, 1.0, 10, a, 0),
       0, -5, 10, 0},
      {"text from its insertion point", acutBuildList(RTDXF0, L"TEXT", 10, o, 40, 2.0, 1, L"ABC", 0), 0, 0, w3, 2},
      {"right-aligned text", acutBuildList(RTDXF0, L"TEXT", 10, o, 11, a, 72, 2, 40, 2.0, 1, L"ABC", 0),
       10 - w3, 0, 10, 2},
      {"middle text", acutBuildList(RTDXF0, L"TEXT", 10, o, 11, a, 72, 4, 40, 2.0, 1, L"ABC", 0),
       10 - w3 / 2, -1, 10 + w3 / 2, 1},
      {"text turned a quarter", acutBuildList(RTDXF0, L"TEXT", 10, o, 40, 2.0, 50, M_PI / 2, 1, L"ABC", 0), -2, 0, 0, w3},
      {"mtext of two lines, top left", acutBuildList(RTDXF0, L"MTEXT", 10, o, 40, 3.0, 41, 1.0, 71, 1, 1, L"AB\\PC", 0),
       0, -8, 2 * 3.0 * 6 / 7, 0},
  };
  for (auto& c : cases) {
    double bx[4];
    ASSERT_TRUE(box(c.list, bx)) << c.what;
    EXPECT_NEAR(bx[0], c.x0, 1e-9) << c.what;
    EXPECT_NEAR(bx[1], c.y0, 1e-9) << c.what;
    EXPECT_NEAR(bx[2], c.x1, 1e-9) << c.what;
    EXPECT_NEAR(bx[3], c.y1, 1e-9) << c.what;
  }
}

TEST_F(Extents, InsertsFromTheirBlockTransformed) {
  double base[3] = {1, 1, 0}, p[3] = {1, 1, 0}, q[3] = {3, 2, 0}, r[3] = {0, 0, 0}, s[3] = {1, 0, 0};
  ASSERT_EQ(mk(acutBuildList(RTDXF0, L"BLOCK", 2, L"IN", 70, 0, 10, r, 0)), RTNORM);
  mk(acutBuildList(RTDXF0, L"LINE", 10, r, 11, s, 0));
  mk(acutBuildList(RTDXF0, L"ENDBLK", 0));
  ASSERT_EQ(mk(acutBuildList(RTDXF0, L"BLOCK", 2, L"UIT", 70, 0, 10, base, 0)), RTNORM);
  mk(acutBuildList(RTDXF0, L"LINE", 10, p, 11, q, 0));
  mk(acutBuildList(RTDXF0, L"INSERT", 2, L"IN", 10, q, 0));  // nested
  mk(acutBuildList(RTDXF0, L"ENDBLK", 0));
  double at[3] = {10, 10, 0};
  double bx[4];
  // Scaled by 2 about the base point, turned a quarter: the block's (1..4, 1..2)
  // becomes x 10-2*1 .. 10, y 10 .. 10+2*3.
  ASSERT_TRUE(box(acutBuildList(RTDXF0, L"INSERT", 2, L"UIT", 10, at, 41, 2.0, 42, 2.0, 43, 2.0, 50, M_PI / 2, 0), bx));
  EXPECT_NEAR(bx[0], 8, 1e-9);
  EXPECT_NEAR(bx[1], 10, 1e-9);
  EXPECT_NEAR(bx[2], 10, 1e-9);
  EXPECT_NEAR(bx[3], 16, 1e-9);
  // An unknown name and an entity of no extent.
  ads_name bogus = {999999, 1};
  double lo[3], hi[3];
  EXPECT_FALSE(arv::entity_extents(bogus, lo, hi));
}

}  // namespace
