// The curve model: lengths, points and directions along pieces and curves,
// nearest points, bounded intersections and extents, and the curves read
// from entities (bulges, object coordinate systems, heavy polylines), with
// EXPLODE of a bulged polyline standing on it.
#include <gtest/gtest.h>

#include <cmath>

#include "../arx/curve/curve.h"
#include "../arx/db/dbmodel.h"
#include "cmd_test_util.h"

using arv::curve::arc_piece;
using arv::curve::bulge_piece;
using arv::curve::Curve;
using arv::curve::line_piece;
using arv::curve::Piece;
using arv::curve::Xform;
using CPt = arv::curve::Pt;

namespace {

CPt xy(double x, double y, double z = 0) { return CPt{x, y, z}; }

// The entity made last as the curve model reads it.
Curve last_curve() {
  ads_name e;
  EXPECT_EQ(acdbEntLast(e), RTNORM);
  Curve c;
  EXPECT_TRUE(arv::curve::curve_of(arv::db::record_of_name(e), Xform{}, c));
  return c;
}

int make(resbuf* list) {
  int rc = acdbEntMake(list);
  acutRelRb(list);
  return rc;
}

}  // namespace

TEST(CurvePieces, LengthPointDirectionAndNearest) {
  const double q = M_PI / 2;
  struct C {
    const char* what;
    Piece p;
    double len;
    double s;           // a distance along the piece
    CPt at, dir;         // the point and direction there
    CPt probe, nearest;  // a point off the piece and its nearest point
  } cases[] = {
      {"segment", line_piece(xy(0, 0), xy(10, 0)), 10, 4, xy(4, 0), xy(1, 0), xy(3, 5), xy(3, 0)},
      {"segment, probe beyond its end", line_piece(xy(0, 0), xy(0, 10)), 10, 10, xy(0, 10), xy(0, 1), xy(1, 20),
       xy(0, 10)},
      {"quarter arc counter-clockwise", arc_piece(xy(0, 0), 10, 0, q), 10 * q, 10 * q / 2,
       xy(10 / std::sqrt(2.0), 10 / std::sqrt(2.0)), xy(-1 / std::sqrt(2.0), 1 / std::sqrt(2.0)), xy(0, 20),
       xy(0, 10)},
      {"arc through angle 0", arc_piece(xy(0, 0), 2, 3 * q, q), 2 * M_PI, 2 * q, xy(2, 0), xy(0, 1), xy(5, 0),
       xy(2, 0)},
      {"circle starts at angle 0", arc_piece(xy(5, 5), 1, 0, 0, true), 2 * M_PI, q, xy(5, 6), xy(-1, 0), xy(5, 2),
       xy(5, 4)},
      {"bulge -1: clockwise half circle below the chord", bulge_piece(xy(0, 0), xy(10, 0), -1), 5 * M_PI, 5 * q,
       xy(5, 5), xy(1, 0), xy(5, 9), xy(5, 5)},
      {"bulge 1: counter-clockwise half circle below", bulge_piece(xy(0, 0), xy(10, 0), 1), 5 * M_PI, 5 * q,
       xy(5, -5), xy(1, 0), xy(5, -9), xy(5, -5)},
      {"arc probe beyond its ends: the nearer end", arc_piece(xy(0, 0), 10, 0, q), 10 * q, 0, xy(10, 0), xy(0, 1),
       xy(1, -5), xy(10, 0)},
  };
  for (const C& c : cases) {
    EXPECT_NEAR(c.p.length(), c.len, 1e-9) << c.what;
    CPt a = c.p.at(c.s), d = c.p.tangent(c.s), n;
    EXPECT_NEAR(a.x, c.at.x, 1e-9) << c.what;
    EXPECT_NEAR(a.y, c.at.y, 1e-9) << c.what;
    EXPECT_NEAR(d.x, c.dir.x, 1e-9) << c.what;
    EXPECT_NEAR(d.y, c.dir.y, 1e-9) << c.what;
    c.p.nearest(c.probe, &n);
    EXPECT_NEAR(n.x, c.nearest.x, 1e-9) << c.what;
    EXPECT_NEAR(n.y, c.nearest.y, 1e-9) << c.what;
  }
}

TEST(CurvePieces, BoundedIntersections) {
  const double q = M_PI / 2;
  struct C {
    const char* what;
    Piece a, b;
    std::vector<CPt> expect;
  } cases[] = {
      {"crossing segments", line_piece(xy(0, 0), xy(10, 10)), line_piece(xy(0, 10), xy(10, 0)), {xy(5, 5)}},
      {"segments apart", line_piece(xy(0, 0), xy(4, 4)), line_piece(xy(0, 10), xy(10, 0)), {}},
      {"touching at an end", line_piece(xy(0, 0), xy(5, 5)), line_piece(xy(5, 5), xy(10, 0)), {xy(5, 5)}},
      {"collinear overlap: its ends", line_piece(xy(0, 0), xy(10, 0)), line_piece(xy(5, 0), xy(20, 0)),
       {xy(5, 0), xy(10, 0)}},
      {"segment through a circle", line_piece(xy(-20, 0), xy(20, 0)), arc_piece(xy(0, 0), 10, 0, 0, true),
       {xy(-10, 0), xy(10, 0)}},
      {"segment past the arc's span", line_piece(xy(-20, -5), xy(20, -5)), arc_piece(xy(0, 0), 10, 0, M_PI), {}},
      {"tangent segment", line_piece(xy(-20, 10), xy(20, 10)), arc_piece(xy(0, 0), 10, 0, M_PI), {xy(0, 10)}},
      {"two arcs", arc_piece(xy(0, 0), 10, 0, q), arc_piece(xy(10, 0), 10, q, M_PI), {xy(5, std::sqrt(75.0))}},
      {"concentric arcs", arc_piece(xy(0, 0), 10, 0, q), arc_piece(xy(0, 0), 10, 0, M_PI), {}},
      {"clockwise bulge arc", bulge_piece(xy(0, 0), xy(10, 0), -1), line_piece(xy(5, -10), xy(5, 10)), {xy(5, 5)}},
  };
  for (const C& c : cases) {
    std::vector<CPt> got;
    arv::curve::intersect(c.a, c.b, got);
    ASSERT_EQ(got.size(), c.expect.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      bool found = false;
      for (const CPt& e : c.expect) found = found || std::hypot(e.x - got[i].x, e.y - got[i].y) < 1e-9;
      EXPECT_TRUE(found) << c.what << " gave " << got[i].x << "," << got[i].y;
    }
  }
}

TEST(CurvePieces, ExtentsThroughQuadrants) {
  double lo[3], hi[3];
  bool any = false;
  arv::curve::grow_extents(arc_piece(xy(0, 0), 2, M_PI / 4, 3 * M_PI / 4), lo, hi, any);
  ASSERT_TRUE(any);
  EXPECT_NEAR(lo[0], -std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(hi[0], std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(lo[1], std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(hi[1], 2, 1e-9);
  Curve c;
  EXPECT_FALSE(c.extents(lo, hi));
  CPt p;
  EXPECT_FALSE(c.point_at(1, p));
  EXPECT_EQ(c.nearest(xy(0, 0)), -1);
}

TEST_F(CmdTest, CurvesOfEntities) {
  // A polyline: 10 straight, then a counter-clockwise half circle (bulge
  // 1) up to (10,10), closed back to the start.
  double a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, c[3] = {10, 10, 0};
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"LWPOLYLINE", 90, 3, 70, 1, 10, a, 10, b, 42, 1.0, 10, c, 0)), RTNORM);
  Curve pl = last_curve();
  ASSERT_EQ(pl.pieces.size(), 3u);
  EXPECT_TRUE(pl.closed);
  EXPECT_NEAR(pl.length(), 10 + 5 * M_PI + std::sqrt(200.0), 1e-9);
  CPt m;
  ASSERT_TRUE(pl.point_at(10 + 5 * M_PI / 2, m));  // the half circle's middle bows right, to x 15
  EXPECT_NEAR(m.x, 15, 1e-9);
  EXPECT_NEAR(m.y, 5, 1e-9);
  CPt n;
  EXPECT_NEAR(pl.nearest(xy(20, 5), &n), 10 + 5 * M_PI / 2, 1e-9);
  double lo[3], hi[3];
  ASSERT_TRUE(pl.extents(lo, hi));
  EXPECT_NEAR(hi[0], 15, 1e-9);

  // An arc in a system seen from below runs clockwise in the world: its
  // start (angle 0 of its own system) lies at world -X.
  double o[3] = {0, 0, 0}, down[3] = {0, 0, -1};
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"ARC", 10, o, 40, 1.0, 50, 0.0, 51, M_PI / 2, 210, down, 0)), RTNORM);
  Curve arc = last_curve();
  ASSERT_TRUE(arc.point_at(0, m));
  EXPECT_NEAR(m.x, -1, 1e-9);
  ASSERT_TRUE(arc.point_at(arc.length(), m));
  EXPECT_NEAR(m.y, 1, 1e-9);

  // Crossings of two curves in order along the first.
  double l0[3] = {-20, 5, 0}, l1[3] = {30, 5, 0};
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"LINE", 10, l0, 11, l1, 0)), RTNORM);
  Curve line = last_curve();
  std::vector<CPt> xs = arv::curve::intersections(line, pl);
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_NEAR(xs[0].x, 5, 1e-9);   // the closing diagonal
  EXPECT_NEAR(xs[1].x, 15, 1e-9);  // the half circle

  // A heavy polyline reads like a light one; other types are no curve.
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"POLYLINE", 66, 1, 70, 0, 0)), RTNORM);
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"VERTEX", 10, b, 42, -1.0, 0)), RTNORM);
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"VERTEX", 10, c, 0)), RTNORM);
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"SEQEND", 0)), RTNORM);
  EXPECT_NEAR(last_curve().length(), 5 * M_PI, 1e-9);
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"TEXT", 10, o, 40, 1.0, 1, L"A", 0)), RTNORM);
  ads_name t;
  acdbEntLast(t);
  Curve none;
  EXPECT_FALSE(arv::curve::curve_of(arv::db::record_of_name(t), Xform{}, none));
}

TEST_F(CmdTest, ExplodeOfABulgedPolylineKeepsItsArcs) {
  // The counter-clockwise half circle from (10,0) to (10,10) bows right:
  // an ARC about (10,5) from -90 to 90 degrees; the clockwise one back to
  // the start runs below the diagonal: an ARC about (5,5) from 225 to 45.
  double a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, c[3] = {10, 10, 0};
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"LWPOLYLINE", 90, 3, 70, 1, 10, a, 10, b, 42, 1.0, 10, c, 42, -1.0, 0)),
            RTNORM);
  arv::host_run_script(L"EXPLODE L\n\n");
  auto e = entities();
  ASSERT_EQ(types(), L"LINE ARC ARC");
  const double* m = pt(e[1], 10);
  EXPECT_NEAR(m[0], 10, 1e-9);
  EXPECT_NEAR(m[1], 5, 1e-9);
  EXPECT_NEAR(real(e[1], 40), 5, 1e-9);
  EXPECT_NEAR(real(e[1], 50), 3 * M_PI / 2, 1e-9);
  EXPECT_NEAR(real(e[1], 51), M_PI / 2, 1e-9);
  m = pt(e[2], 10);
  EXPECT_NEAR(m[0], 5, 1e-9);
  EXPECT_NEAR(m[1], 5, 1e-9);
  EXPECT_NEAR(real(e[2], 50), 5 * M_PI / 4, 1e-9);
  EXPECT_NEAR(real(e[2], 51), M_PI / 4, 1e-9);
  release(e);
}
