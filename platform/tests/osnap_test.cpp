// Object snaps over lines, arcs, circles, polylines (with bulges), inserts
// and points, with the aperture deciding which entities take part.
#include <gtest/gtest.h>

#include <cmath>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "arx/sysvars.h"
#include "platform/hostapi.h"
#include "platform/session.h"

namespace {

int make(resbuf* list) {
  int rc = acdbEntMake(list);
  acutRelRb(list);
  return rc;
}

// Two crossing lines, an arc, a circle, a polyline with a half-circle
// bulge, a heavy polyline, an insert and a point, apart from each other.
class Osnap : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::input_clear();
    arv::host_start();
    arv::host_new_drawing();
    double a[3] = {0, 0, 0}, b[3] = {10, 10, 0}, c[3] = {0, 10, 0}, d[3] = {10, 0, 0};
    make(acutBuildList(RTDXF0, L"LINE", 10, a, 11, b, 0));
    make(acutBuildList(RTDXF0, L"LINE", 10, c, 11, d, 0));
    double ac[3] = {100, 0, 0};
    make(acutBuildList(RTDXF0, L"ARC", 10, ac, 40, 5.0, 50, 0.0, 51, M_PI / 2, 0));
    double cc[3] = {200, 0, 0};
    make(acutBuildList(RTDXF0, L"CIRCLE", 10, cc, 40, 4.0, 0));
    double p1[3] = {300, 0, 0}, p2[3] = {310, 0, 0}, p3[3] = {310, 20, 0};
    make(acutBuildList(RTDXF0, L"LWPOLYLINE", 90, 3, 70, 0, 10, p1, 42, 1.0, 10, p2, 10, p3, 0));
    double v1[3] = {400, 0, 0}, v2[3] = {410, 0, 0};
    make(acutBuildList(RTDXF0, L"POLYLINE", 66, 1, 70, 0, 0));
    make(acutBuildList(RTDXF0, L"VERTEX", 10, v1, 42, -1.0, 0));
    make(acutBuildList(RTDXF0, L"VERTEX", 10, v2, 0));
    make(acutBuildList(RTDXF0, L"SEQEND", 0));
    double o[3] = {0, 0, 0}, e[3] = {4, 0, 0};
    make(acutBuildList(RTDXF0, L"BLOCK", 2, L"STAAF", 70, 0, 10, o, 0));
    make(acutBuildList(RTDXF0, L"LINE", 10, o, 11, e, 0));
    make(acutBuildList(RTDXF0, L"ENDBLK", 0));
    double ip[3] = {500, 0, 0};
    make(acutBuildList(RTDXF0, L"INSERT", 2, L"STAAF", 10, ip, 50, M_PI / 2, 0));
    double np[3] = {600, 0, 0};
    make(acutBuildList(RTDXF0, L"POINT", 10, np, 0));
  }
  void TearDown() override { arv::host_end(); }
};

TEST_F(Osnap, ModesOnEachKindOfEntity) {
  struct C { const char* what; double x, y; const wchar_t* mode; double ex, ey; };
  const double r2 = 5 / std::sqrt(2.0);
  const C cases[] = {
      {"end of a line, nearer end", 8, 8.3, L"_END", 10, 10},
      {"mid of a line", 3, 3.2, L"_MIDpoint", 5, 5},
      {"intersection", 5.5, 5, L"_INT", 5, 5},
      {"nearest on a line", 2, 2.4, L"_NEArest", 2.2, 2.2},
      {"end of an arc", 104.5, 1, L"END", 105, 0},
      {"mid of an arc", 103, 3.5, L"mid", 100 + r2, r2},
      {"centre of an arc", 104, 2, L"_CEN", 100, 0},
      {"quadrant on the arc's span", 100.5, 4.6, L"_QUA", 100, 5},
      {"quadrant of a circle", 196.2, 0.5, L"_QUAD", 196, 0},
      {"centre of a circle", 203.9, 0.2, L"_CENter", 200, 0},
      {"bulge: arc mid below the chord", 305, -4.6, L"_MID", 305, -5},
      {"bulge: centre", 305, -4.9, L"_CEN", 305, 0},
      {"polyline vertex", 309.5, 0.5, L"_END", 310, 0},
      {"straight segment mid", 310.3, 9.5, L"_MID", 310, 10},
      {"heavy polyline bulge", 405, 4.8, L"_MID", 405, 5},
      {"insertion point", 500.2, 1, L"_INS", 500, 0},
      {"end inside the block", 500.2, 3.5, L"_END", 500, 4},
      {"node", 600.5, 0.5, L"_NOD", 600, 0},
      {"comma list: nearest of the modes", 9.5, 9.8, L"_MID,_END", 10, 10},
  };
  for (const auto& c : cases) {
    ads_point p = {c.x, c.y, 0}, out = {0, 0, 0};
    ASSERT_EQ(acedOsnap(p, c.mode, out), RTNORM) << c.what;
    EXPECT_NEAR(out[0], c.ex, 1e-9) << c.what;
    EXPECT_NEAR(out[1], c.ey, 1e-9) << c.what;
  }
}

TEST_F(Osnap, PerpendicularFromTheLastPointAndMisses) {
  arv::SysVarValue last;
  last.type = RT3DPOINT;
  last.pt[0] = 0;
  last.pt[1] = 10;
  arv::sysvar_set_internal(L"LASTPOINT", last);
  ads_point p = {5, 5.5, 0}, out;
  ASSERT_EQ(acedOsnap(p, L"_PER", out), RTNORM);
  EXPECT_NEAR(out[0], 5, 1e-9);
  EXPECT_NEAR(out[1], 5, 1e-9);
  ads_point far = {1000, 1000, 0};
  EXPECT_EQ(acedOsnap(far, L"_END", out), RTERROR);
  EXPECT_EQ(acedOsnap(p, L"_XYZ", out), RTERROR);
  EXPECT_EQ(acedOsnap(p, L"_NON", out), RTERROR);
  // The aperture decides: a small one misses the circle from 2 units away.
  ads_point nearCircle = {206, 0, 0};
  ASSERT_EQ(acedOsnap(nearCircle, L"_CEN", out), RTNORM);
  arv::SysVarValue ap;
  ap.type = RTSHORT;
  ap.i = 1;
  ASSERT_EQ(arv::sysvar_set(L"APERTURE", ap), RTNORM);
  EXPECT_EQ(acedOsnap(nearCircle, L"_CEN", out), RTERROR);
}

}  // namespace
