// The beam plan's geometry on axis records alone: cutting at crossings and
// dropping repeats, node numbers, turning angles, and the outlines of the
// usual meetings (a free beam, an L, a crossing, a T, a step between
// collinear beams of other widths).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundations/beams/tek_beamplan.h"

namespace {

// The node numbers start at -1, which leaves the axis unnumbered until tek_beamplan_number_nodes
// runs. The last two values are the beam's offsets to either side of the axis. With the default of
// 200 each, the free beam's outline lies at y 200 and y -200.
BeamAxisRecord axis(double x1, double y1, double x2, double y2, double r = 200, double l = 200) {
  return BeamAxisRecord{{x1, y1, 0}, {x2, y2, 0}, -1, -1, r, l};
}

// The outlines of the axes as the command makes them.
std::vector<std::vector<Point3>> outlines(std::vector<BeamAxisRecord> axes) {
  // The steps follow the command's order. Crossings are cut first so every piece runs node to
  // node. Then nodes are numbered, and the offset segments are built on those numbers and chained
  // into closed rings. The vector is taken by value, so the caller's axes stay unsplit.
  tek_beamplan_split_lines(axes);
  tek_beamplan_number_nodes(axes);
  std::vector<Point3> seg;
  tek_beamplan_outline_segments(axes, seg);
  std::vector<std::vector<Point3>> out;
  tek_beamplan_chain(seg, out);
  return out;
}

// This checks for a vertex by position only, within 1e-6, so a case can name corners without
// fixing where the ring starts or which way it runs.
bool holds(const std::vector<Point3>& ring, double x, double y) {
  for (const Point3& p : ring)
    if (std::fabs(p.x - x) < 1e-6 && std::fabs(p.y - y) < 1e-6) return true;
  return false;
}

// The expected ring starts at the start point's offset at y 200, runs along that side, and comes
// back along y -200. This checks the order of the vertices as well as their positions.
TEST(BeamPlanGeometry, FreeBeamIsClosedByItsEndCaps) {
  auto rings = outlines({axis(0, 0, 1000, 0)});
  ASSERT_EQ(rings.size(), 1u);
  const std::vector<Point3> want = {{0, 200, 0}, {1000, 200, 0}, {1000, -200, 0}, {0, -200, 0}};
  ASSERT_EQ(rings[0].size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(rings[0][i].x, want[i].x, 1e-9) << i;
    EXPECT_NEAR(rings[0][i].y, want[i].y, 1e-9) << i;
  }
}

// Each meeting must give exactly one ring. With clearMiddle set, no vertex may lie within 199 of
// the origin on both axes, that is, strictly inside the 400 x 400 square where the beams meet. The
// L gets an outer mitre at 1200,-200 and an inner corner at 800,200.
TEST(BeamPlanGeometry, Meetings) {
  struct Case {
    const char* name;
    std::vector<BeamAxisRecord> axes;
    size_t points;                         // of the one outline
    std::vector<std::pair<double, double>> corners;  // some of its vertices
    bool clearMiddle = false;              // no vertex inside the meeting
  } cases[] = {
      {"L", {axis(0, 0, 1000, 0), axis(1000, 0, 1000, 1000)}, 6, {{1200, -200}, {800, 200}, {800, 1000}}},
      {"L drawn towards the corner", {axis(0, 0, 1000, 0), axis(1000, 1000, 1000, 0)}, 6,
       {{1200, -200}, {800, 200}}},
      {"crossing", {axis(-1000, 0, 1000, 0), axis(0, -1000, 0, 1000)}, 12,
       {{200, 200}, {-200, 200}, {-200, -200}, {200, -200}}, true},
      {"T (the cut keeps a vertex in the far side)", {axis(-1000, 0, 1000, 0), axis(0, 0, 0, 1000)}, 9, {{200, 200}, {-200, 200}, {1000, -200}, {0, -200}}, true},
      {"step", {axis(0, 0, 1000, 0), axis(1000, 0, 2000, 0, 300, 300)}, 8,
       {{1000, 200}, {1000, 300}, {1000, -200}, {1000, -300}, {2000, 300}}},
      {"equal widths, no step", {axis(0, 0, 1000, 0), axis(1000, 0, 2000, 0)}, 6, {{2000, 200}, {0, -200}}},
  };
  for (const Case& c : cases) {
    auto rings = outlines(c.axes);
    ASSERT_EQ(rings.size(), 1u) << c.name;
    EXPECT_EQ(rings[0].size(), c.points) << c.name;
    for (auto [x, y] : c.corners) EXPECT_TRUE(holds(rings[0], x, y)) << c.name << " " << x << "," << y;
    // When clearMiddle is false, the condition is false for every vertex, so cases without it
    // check nothing here.
    for (const Point3& p : rings[0])
      EXPECT_FALSE(c.clearMiddle && std::fabs(p.x) < 199 && std::fabs(p.y) < 199)
          << c.name << " " << p.x << "," << p.y;
  }
}

// Counts after splitting only. The line with two crossings is cut at x 1000 and x 2000 into three
// pieces, and each crossing line is cut into two, giving 3 + 2 + 2 = 7. The reversed line is kept,
// so only repeats with the same direction drop out.
TEST(BeamPlanGeometry, SplittingAndRepeats) {
  struct Case {
    const char* name;
    std::vector<BeamAxisRecord> axes;
    size_t after;
  } cases[] = {
      {"crossing: four arms", {axis(-1000, 0, 1000, 0), axis(0, -1000, 0, 1000)}, 4},
      {"T: the through line is cut", {axis(-1000, 0, 1000, 0), axis(0, 0, 0, 1000)}, 3},
      {"meeting at ends: no cut", {axis(0, 0, 1000, 0), axis(1000, 0, 1000, 1000)}, 2},
      {"a line drawn twice counts once", {axis(0, 0, 1000, 0), axis(0, 0, 1000, 0)}, 1},
      {"a line and its reverse both count", {axis(0, 0, 1000, 0), axis(1000, 0, 0, 0)}, 2},
      {"two crossings on one line", {axis(0, 0, 3000, 0), axis(1000, -500, 1000, 500), axis(2000, -500, 2000, 500)}, 7},
  };
  for (const Case& c : cases) {
    std::vector<BeamAxisRecord> axes = c.axes;
    tek_beamplan_split_lines(axes);
    EXPECT_EQ(axes.size(), c.after) << c.name;
  }
}

// Nodes are numbered in the order their points first appear. 1000.04,0 falls within the merge
// tolerance of 1000,0 and reuses node 1. The third axis reuses node 0 at the origin, and the
// separate axis gets fresh numbers 4 and 5.
TEST(BeamPlanGeometry, NodeNumbers) {
  std::vector<BeamAxisRecord> axes = {axis(0, 0, 1000, 0), axis(1000.04, 0, 1000, 1000),
                                      axis(0, 0, 0, -500), axis(5000, 0, 6000, 0)};
  tek_beamplan_number_nodes(axes);
  const int want[4][2] = {{0, 1}, {1, 2}, {0, 3}, {4, 5}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(axes[size_t(i)].startNode, want[i][0]) << i;
    EXPECT_EQ(axes[size_t(i)].endNode, want[i][1]) << i;
  }
}

// The last argument is the direction in which the angle is measured. The end argument receives
// which end of the neighbour meets the node: 0 for its start, 1 for its end.
TEST(BeamPlanGeometry, TurningAngles) {
  const BeamAxisRecord a = axis(0, 0, 1000, 0);
  int end = -1;
  EXPECT_NEAR(tek_beamplan_turn_angle(a, axis(0, 0, 0, 1000), &end, TEK_TURN_ANTICLOCKWISE), M_PI / 2, 1e-9);
  EXPECT_EQ(end, 0);
  // The same quarter turn measured clockwise gives 2π - π/2 = 3π/2. This neighbour meets the node
  // with its end, so 1 is returned.
  EXPECT_NEAR(tek_beamplan_turn_angle(a, axis(0, 1000, 0, 0), &end, TEK_TURN_CLOCKWISE), 3 * M_PI / 2, 1e-9);
  EXPECT_EQ(end, 1);
  // The same direction is no turn, not a full one.
  EXPECT_NEAR(tek_beamplan_turn_angle(a, axis(0, 0, 500, 0), &end, TEK_TURN_CLOCKWISE), 0, 1e-9);
  // A neighbour that does not reach the node.
  EXPECT_NEAR(tek_beamplan_turn_angle(a, axis(5, 5, 9, 9), &end, TEK_TURN_CLOCKWISE),
              std::fmod(1000.0, 2 * M_PI), 1e-9);
}

}  // namespace
