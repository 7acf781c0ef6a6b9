// Geometry tables of the curve model's splitting, offsets, areas and
// loops: what BREAK, OFFSET, AREA and HATCH rest on.
#include <gtest/gtest.h>

#include <cmath>

#include "../arx/curve/curve.h"

using arv::curve::arc_piece;
using arv::curve::bulge_piece;
using arv::curve::Curve;
using arv::curve::line_piece;
using arv::curve::Piece;
using CPt = arv::curve::Pt;

namespace {

CPt xy(double x, double y) { return CPt{x, y, 0}; }

// A polyline through the points with the bulges (bulge i runs from point i).
Curve poly(std::vector<CPt> pts, std::vector<double> bulges = {}, bool closed = false) {
  Curve c;
  bulges.resize(pts.size(), 0);
  for (size_t i = 0; i + 1 < pts.size(); ++i) c.pieces.push_back(bulge_piece(pts[i], pts[i + 1], bulges[i]));
  if (closed) c.pieces.push_back(bulge_piece(pts.back(), pts.front(), bulges.back()));
  c.closed = closed;
  return c;
}

Curve circle(CPt c, double r) {
  Curve k;
  k.pieces.push_back(arc_piece(c, r, 0, 0, true));
  k.closed = true;
  return k;
}

void expect_pt(const CPt& got, const CPt& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-9) << what;
  EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

}  // namespace

TEST(CurveSplit, PartsLengthsAndEnds) {
  struct C {
    const char* what;
    Curve c;
    std::vector<double> at;
    std::vector<double> lengths;  // of the parts, in order
    CPt first_start;              // where the first part begins
  } cases[] = {
      {"open polyline, two cuts", poly({xy(0, 0), xy(10, 0), xy(10, 10)}), {15, 5}, {5, 10, 5}, xy(0, 0)},
      {"cuts at the ends count for nothing", poly({xy(0, 0), xy(10, 0)}), {0, 10}, {10}, xy(0, 0)},
      {"equal cuts count once", poly({xy(0, 0), xy(10, 0)}), {4, 4 + 1e-8}, {4, 6}, xy(0, 0)},
      {"one cut opens a closed square there", poly({xy(0, 0), xy(10, 0), xy(10, 10), xy(0, 10)}, {}, true),
       {15}, {40}, xy(10, 5)},
      {"two cuts on a circle", circle(xy(0, 0), 1), {M_PI / 2, 3 * M_PI / 2}, {M_PI, M_PI}, xy(0, 1)},
      {"cut inside a bulged piece", poly({xy(0, 0), xy(2, 0)}, {1}), {M_PI / 2}, {M_PI / 2, M_PI / 2}, xy(0, 0)},
  };
  for (const C& k : cases) {
    auto parts = arv::curve::split(k.c, k.at);
    ASSERT_EQ(parts.size(), k.lengths.size()) << k.what;
    for (size_t i = 0; i < parts.size(); ++i) {
      EXPECT_NEAR(parts[i].length(), k.lengths[i], 1e-9) << k.what << " part " << i;
      EXPECT_FALSE(parts[i].closed && parts.size() > 1) << k.what;
      if (i > 0) expect_pt(parts[i].pieces.front().a, parts[i - 1].pieces.back().b, k.what);
    }
    expect_pt(parts[0].pieces.front().a, k.first_start, k.what);
  }
  // The half of a bulge-1 semicircle below the chord ends at its lowest point.
  auto halves = arv::curve::split(poly({xy(0, 0), xy(2, 0)}, {1}), {M_PI / 2});
  expect_pt(halves[0].pieces.back().b, xy(1, -1), "bulge 1 turns counter-clockwise: below the chord");
}

TEST(CurveOffset, GapRuleArcsAndSides) {
  // A square offset outwards: corners extended until the sides meet.
  Curve sq = poly({xy(0, 0), xy(10, 0), xy(10, 10), xy(0, 10)}, {}, true);
  Curve out;
  ASSERT_TRUE(arv::curve::offset(sq, -1, out));  // right of counter-clockwise travel: outside
  EXPECT_NEAR(std::fabs(arv::curve::signed_area(out)), 144, 1e-9);
  EXPECT_EQ(out.pieces.size(), 4u);
  expect_pt(out.pieces[0].a, xy(-1, -1), "outer corner");
  ASSERT_TRUE(arv::curve::offset(sq, 2, out));  // inside
  EXPECT_NEAR(std::fabs(arv::curve::signed_area(out)), 36, 1e-9);
  // An open L: the inner corner is cut back.
  Curve l = poly({xy(0, 0), xy(10, 0), xy(10, 10)});
  ASSERT_TRUE(arv::curve::offset(l, 1, out));
  ASSERT_EQ(out.pieces.size(), 2u);
  expect_pt(out.pieces[0].b, xy(9, 1), "inner corner");
  expect_pt(out.pieces[1].b, xy(9, 10), "end");
  // Arcs stay concentric; a circle through its centre leaves nothing.
  ASSERT_TRUE(arv::curve::offset(circle(xy(5, 5), 3), -2, out));
  EXPECT_NEAR(out.pieces[0].r, 5, 1e-12);
  EXPECT_FALSE(arv::curve::offset(circle(xy(5, 5), 3), 3, out));
  // A slot (two lines, two half circles) keeps its tangent joints.
  Curve slot = poly({xy(0, 0), xy(10, 0), xy(10, 4), xy(0, 4)}, {0, 1, 0, 1}, true);
  ASSERT_TRUE(arv::curve::offset(slot, -1, out));
  EXPECT_EQ(out.pieces.size(), 4u);
  EXPECT_NEAR(out.length(), 20 + 2 * M_PI * 3, 1e-9);
  // Sides of a point.
  EXPECT_EQ(arv::curve::side_of(l, xy(5, 3)), 1);
  EXPECT_EQ(arv::curve::side_of(l, xy(5, -3)), -1);
  EXPECT_EQ(arv::curve::side_of(l, xy(12, 12)), -1);  // beyond the outer corner
  EXPECT_EQ(arv::curve::side_of(circle(xy(0, 0), 2), xy(0.5, 0)), 1);
}

TEST(CurveArea, BulgedAndOpen) {
  struct C {
    const char* what;
    Curve c;
    double area;  // signed
  } cases[] = {
      {"square counter-clockwise", poly({xy(0, 0), xy(4, 0), xy(4, 4), xy(0, 4)}, {}, true), 16},
      {"square clockwise", poly({xy(0, 0), xy(0, 4), xy(4, 4), xy(4, 0)}, {}, true), -16},
      {"open square counts closed", poly({xy(0, 0), xy(4, 0), xy(4, 4), xy(0, 4)}), 16},
      {"circle", circle(xy(3, 3), 2), 4 * M_PI},
      {"two semicircles by bulges", poly({xy(0, 0), xy(2, 0)}, {1, 1}, true), M_PI},
      {"square with a bulge out on one side", poly({xy(0, 0), xy(2, 0), xy(2, 2), xy(0, 2)}, {1, 0, 0, 0}, true),
       4 + M_PI / 2},
      {"square with a bulge in on one side", poly({xy(0, 0), xy(2, 0), xy(2, 2), xy(0, 2)}, {-1, 0, 0, 0}, true),
       4 - M_PI / 2},
      {"arc and chord", poly({xy(1, 0), xy(-1, 0)}, {1}), M_PI / 2},
  };
  for (const C& k : cases) EXPECT_NEAR(arv::curve::signed_area(k.c), k.area, 1e-9) << k.what;
}

TEST(CurveLoops, ChainsBandsRingsAndIslands) {
  auto seg = [](CPt a, CPt b) {
    Curve c;
    c.pieces.push_back(line_piece(a, b));
    return c;
  };
  struct C {
    const char* what;
    std::vector<Curve> parts;
    bool ok;
    size_t loops;
    std::vector<std::pair<CPt, bool>> probes;  // point, inside
  } cases[] = {
      {"square of four lines, some reversed",
       {seg(xy(0, 0), xy(4, 0)), seg(xy(4, 4), xy(4, 0)), seg(xy(4, 4), xy(0, 4)), seg(xy(0, 0), xy(0, 4))},
       true,
       1,
       {{xy(2, 2), true}, {xy(5, 2), false}}},
      {"band between two open polylines",
       {poly({xy(0, 0), xy(5, 1), xy(10, 0)}), poly({xy(0, 3), xy(5, 4), xy(10, 3)})},
       true,
       1,
       {{xy(5, 2.5), true}, {xy(5, 0.5), false}, {xy(5, 4.5), false}}},
      {"ring of two circles", {circle(xy(0, 0), 5), circle(xy(0, 0), 2)}, true, 2,
       {{xy(3.5, 0), true}, {xy(0, 0), false}, {xy(6, 0), false}}},
      {"arc and its chord", {poly({xy(1, 0), xy(-1, 0)}, {1})}, true, 1, {{xy(0, 0.5), true}, {xy(0, -0.5), false}}},
      {"island inside a square",
       {poly({xy(0, 0), xy(10, 0), xy(10, 10), xy(0, 10)}, {}, true),
        poly({xy(4, 4), xy(6, 4), xy(6, 6), xy(4, 6)}, {}, true)},
       true,
       2,
       {{xy(2, 2), true}, {xy(5, 5), false}}},
      {"three loose lines", {seg(xy(0, 0), xy(1, 0)), seg(xy(0, 2), xy(1, 2)), seg(xy(0, 4), xy(1, 4))}, false, 0,
       {}},
  };
  for (const C& k : cases) {
    std::vector<Curve> loops;
    EXPECT_EQ(arv::curve::make_loops(k.parts, loops), k.ok) << k.what;
    if (!k.ok) continue;
    EXPECT_EQ(loops.size(), k.loops) << k.what;
    for (const Curve& l : loops) {
      EXPECT_TRUE(l.closed) << k.what;
      for (size_t i = 0; i < l.pieces.size(); ++i)
        expect_pt(l.pieces[i].b, l.pieces[(i + 1) % l.pieces.size()].a, k.what);
    }
    for (const auto& [p, in] : k.probes) EXPECT_EQ(arv::curve::inside_even_odd(loops, p), in) << k.what;
  }
}

TEST(CurveLoops, ManyPiecesChainInLinearTime) {
  // A circle-like ring of 20,000 segments given in shuffled order and
  // directions still makes one loop.
  const int n = 20000;
  std::vector<Curve> parts;
  for (int i = 0; i < n; ++i) {
    int k = (i * 7919) % n;  // 7919 is prime: a permutation
    double t0 = 2 * M_PI * k / n, t1 = 2 * M_PI * (k + 1) / n;
    Curve c;
    CPt a = xy(100 * std::cos(t0), 100 * std::sin(t0)), b = xy(100 * std::cos(t1), 100 * std::sin(t1));
    c.pieces.push_back(k % 2 ? line_piece(a, b) : line_piece(b, a));
    parts.push_back(c);
  }
  std::vector<Curve> loops;
  ASSERT_TRUE(arv::curve::make_loops(parts, loops));
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0].pieces.size(), static_cast<size_t>(n));
  EXPECT_NEAR(std::fabs(arv::curve::signed_area(loops[0])), M_PI * 1e4, 1);
}
