// The geometry of beam plans: cutting axes at crossings, numbering their
// shared ends, the outline segments of each axis and their chaining into
// outlines. See tek_beamplan.h.
#include <cmath>

#include "foundations/beams/tek_beamplan.h"
#include "zv_debug.h"
#include "zv_geom.h"

namespace {

// Tolerance for treating two points as one: it decides duplicate axes, shared nodes, corner
// matching and where segments join into chains.
constexpr double kTol = 0.05;
constexpr double kTwoPi = 2 * M_PI;

bool same(const Point3& a, const Point3& b) { return zv_points_equal(a, b, kTol) != 0; }

// The XY direction from a to b (0 for coinciding points).
double direction(const Point3& a, const Point3& b) {
  double d = std::atan2(b.y - a.y, b.x - a.x);
  // atan2 gives (-pi, pi], so negative results are shifted up a turn; for example, straight down
  // (-pi/2) becomes 3pi/2.
  return d < 0 ? d + kTwoPi : d;
}

// a brought into [0, 2*pi); a value within 1e-6 of a full turn is 0.
double turn(double a) {
  a = std::fmod(a, kTwoPi);
  if (a < 0) a += kTwoPi;
  // Rounding can leave a near-zero turn just under 2*pi, which would rank as the widest turn;
  // snapping it to 0 keeps straight-on and coincident directions comparable.
  if (kTwoPi - a < 1e-6) a = 0;
  return a;
}

// More than 0.05 apart in some coordinate.
bool apart(const Point3& a, const Point3& b) { return !same(a, b); }

// The side line of an axis: right (side 0) or left (side 1), each end moved
// square to it by its distance for that side.
void side_line(const BeamAxisRecord& ax, int side, Point3& a, Point3& b) {
  const double dir = direction(ax.start, ax.end);
  // Right is a quarter turn clockwise: an axis heading along +x (dir 0) is offset towards -y.
  const double off = side == 0 ? dir - M_PI / 2 : dir + M_PI / 2;
  const double d = side == 0 ? ax.right : ax.left;
  zv_polar(ax.start, off, d, a);
  zv_polar(ax.end, off, d, b);
}

}  // namespace

void tek_beamplan_split_lines(std::vector<BeamAxisRecord>& axes) {
  for (size_t i = 0; i < axes.size(); ++i) {
    for (size_t j = 0; j < axes.size(); ++j) {
      if (j == i) continue;
      // The references are taken afresh each pass, because erase and push_back below can move the
      // elements.
      BeamAxisRecord& a = axes[i];
      const BeamAxisRecord& b = axes[j];
      if (zv_lines_parallel(a.start, a.end, b.start, b.end)) {
        if (same(a.start, b.start) && same(a.end, b.end)) {
          // The later record j is removed and a stays, so i is moved down when the erased one lay
          // before it.
          axes.erase(axes.begin() + static_cast<std::ptrdiff_t>(j));
          if (j < i) --i;
          // Wraps around so that ++j restarts at 0.
          j = static_cast<size_t>(-1);  // compare again from the first
        }
        continue;
      }
      Point3 x;
      if (zv_inters_lines(a.start, a.end, b.start, b.end, 1, x) != 0) continue;
      // A crossing at a's own end leaves a whole, so a T-joint cuts only the through axis, where
      // the other one ends.
      if (same(x, a.start) || same(x, a.end)) continue;
      // The cut point's z is interpolated along a: from z 0 to 10 over length 4, a cut at distance
      // 1 gets z 2.5.
      x.z = a.start.z + (a.end.z - a.start.z) * (zv_distance(a.start, x) / zv_distance(a.start, a.end));
      // The new part keeps a's original end, widths and node numbers; a is shortened to end at the
      // cut.
      BeamAxisRecord rest = a;
      rest.start = x;
      a.end = x;
      axes.push_back(rest);
      j = static_cast<size_t>(-1);
    }
  }
}

void tek_beamplan_number_nodes(std::vector<BeamAxisRecord>& axes) {
  int32_t next = 0;
  for (size_t i = 0; i < axes.size(); ++i) {
    for (int e = 0; e < 2; ++e) {
      int32_t& node = e == 0 ? axes[i].startNode : axes[i].endNode;
      const Point3& p = e == 0 ? axes[i].start : axes[i].end;
      if (node < 0) node = next++;
      // Only later axes are matched, since earlier ends already carry numbers; a point shared by
      // three axes gets one number.
      for (size_t k = i + 1; k < axes.size(); ++k) {
        if (axes[k].startNode < 0 && same(axes[k].start, p)) axes[k].startNode = node;
        if (axes[k].endNode < 0 && same(axes[k].end, p)) axes[k].endNode = node;
      }
    }
  }
}

double tek_beamplan_turn_angle(const BeamAxisRecord& axis, const BeamAxisRecord& nb, int* nbEnd,
                               int direction_) {
  double nbDir;
  if (same(nb.start, axis.start)) {
    *nbEnd = 0;
    nbDir = direction(nb.start, nb.end);
  } else if (same(nb.end, axis.start)) {
    *nbEnd = 1;
    nbDir = direction(nb.end, nb.start);
  } else {
    zv_debug_print(L"Huh, punten blijken niet samen te vallen !?\n");
    *nbEnd = 0;
    return turn(1000.0);
  }
  const double a = direction(axis.start, axis.end);
  // With the axis at 0 and the neighbour at pi/2, anticlockwise gives pi/2 and clockwise gives
  // 3pi/2.
  return turn(direction_ == TEK_TURN_ANTICLOCKWISE ? nbDir - a : a - nbDir);
}

void tek_beamplan_outline_segments(const std::vector<BeamAxisRecord>& axes,
                                   std::vector<Point3>& segments) {
  auto add = [&](const Point3& a, const Point3& b) {
    // Zero-length pieces are dropped, including caps of zero width and steps between equal widths.
    if (!apart(a, b)) return;
    segments.push_back(a);
    segments.push_back(b);
  };
  for (size_t i = 0; i < axes.size(); ++i) {
    const BeamAxisRecord& ax = axes[i];
    std::vector<size_t> atStart, atEnd;
    for (size_t k = 0; k < axes.size(); ++k) {
      if (k == i) continue;
      // Neighbours are found by node number, so the axes must be numbered first.
      if (axes[k].startNode == ax.startNode || axes[k].endNode == ax.startNode) atStart.push_back(k);
      if (axes[k].startNode == ax.endNode || axes[k].endNode == ax.endNode) atEnd.push_back(k);
    }
    Point3 l1, l2, r1, r2;
    side_line(ax, 1, l1, l2);
    side_line(ax, 0, r1, r2);
    // The corners in the order L1, L2, R1, R2: at which end, turning which
    // way, which side line of the axis, and the neighbour's side line when it
    // leaves the node (it arrives: the other side).
    struct Corner {
      Point3* p;
      bool atEndNode;
      int turning;
      int leavingSide;  // 0 right, 1 left
    } corners[4] = {{&l1, false, TEK_TURN_ANTICLOCKWISE, 0},
                    {&l2, true, TEK_TURN_CLOCKWISE, 1},
                    {&r1, false, TEK_TURN_CLOCKWISE, 1},
                    {&r2, true, TEK_TURN_ANTICLOCKWISE, 0}};
    bool step[4] = {false, false, false, false};
    Point3 stepTo[4];
    // Untrimmed copies, so each corner is cut against the original side line and not one already
    // moved by an earlier corner.
    const Point3 lineL[2] = {l1, l2}, lineR[2] = {r1, r2};
    for (int c = 0; c < 4; ++c) {
      const std::vector<size_t>& nbs = corners[c].atEndNode ? atEnd : atStart;
      if (nbs.empty()) continue;
      // Turning angles are measured from axis.start, so the axis is reversed for the corners at
      // its end.
      BeamAxisRecord away = ax;  // the axis pointing away from the node
      if (corners[c].atEndNode) {
        away.start = ax.end;
        away.end = ax.start;
      }
      size_t best = 0;
      int bestEnd = 0;
      double bestAngle = 1e300;
      for (size_t k : nbs) {
        int e = 0;
        double t = tek_beamplan_turn_angle(away, axes[k], &e, corners[c].turning);
        // The smallest turn in the corner's direction picks the neighbour lying next to that side
        // line; on a tie, the first listed wins.
        if (t < bestAngle) {
          bestAngle = t;
          best = k;
          bestEnd = e;
        }
      }
      const BeamAxisRecord& nb = axes[best];
      // A neighbour arriving at the node has its right and left swapped as seen from the node, so
      // the other side is used.
      const int side = bestEnd == 0 ? corners[c].leavingSide : 1 - corners[c].leavingSide;
      Point3 n1, n2;
      side_line(nb, side, n1, n2);
      const Point3* own = c == 0 || c == 1 ? lineL : lineR;
      Point3 x;
      // When the side lines meet, the corner moves to their crossing (a mitre) but keeps its own
      // z.
      if (zv_inters_lines(own[0], own[1], n1, n2, 0, x) == 0) {
        x.z = corners[c].p->z;
        *corners[c].p = x;
      } else if (std::fabs(bestAngle - M_PI) <= 1e-4) {
        step[c] = true;
        stepTo[c] = bestEnd == 0 ? n1 : n2;
      }
    }
    add(l1, l2);
    add(r1, r2);
    // Caps close only the ends that have no neighbour.
    if (atStart.empty()) add(l1, r1);
    if (atEnd.empty()) add(l2, r2);
    for (int c = 0; c < 4; ++c)
      if (step[c]) add(*corners[c].p, stepTo[c]);
  }
}

void tek_beamplan_chain(const std::vector<Point3>& segments,
                        std::vector<std::vector<Point3>>& outlines) {
  const size_t n = segments.size() / 2;
  std::vector<bool> used(n, false);
  for (size_t first = 0; first < n; ++first) {
    if (used[first]) continue;
    used[first] = true;
    std::vector<Point3> chain = {segments[2 * first], segments[2 * first + 1]};
    for (bool found = true; found;) {
      found = false;
      // Every segment before first is already used, so the search starts after it.
      for (size_t k = first + 1; k < n && !found; ++k) {
        if (used[k]) continue;
        // Either end of a segment may join, and each join restarts the search from the new chain
        // end.
        if (same(segments[2 * k], chain.back())) {
          chain.push_back(segments[2 * k + 1]);
          found = true;
        } else if (same(segments[2 * k + 1], chain.back())) {
          chain.push_back(segments[2 * k]);
          found = true;
        }
        if (found) used[k] = true;
      }
    }
    // A lone segment gives two points and is dropped. A closed square of four segments chains to
    // five points, and the repeated first point is removed, leaving four.
    if (chain.size() > 2) {
      chain.pop_back();
      outlines.push_back(chain);
    }
  }
}
