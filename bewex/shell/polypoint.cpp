// Point lists, tolerant point tests and segment crossings of the plane
// geometry; see polypoint.h for the tolerances.
#include "polypoint.h"

#include <cmath>

namespace {

// Two points count as the same in x and y when each coordinate differs by at most this value, so
// (1.00, 2.00) and (1.08, 1.95) match.
const double kTolXY = 0.1;   // equal / coincident in x and y
const double kTolZ = 0.01;   // equal in z
// Looser than kTolXY and taken in y only: on the line (0,0)-(10,10), the point (5, 5.4) still lies
// on it.
const double kTolLine = 0.5; // on an oblique line, measured in y

// The bound is inclusive, so a difference of exactly tol still counts as within.
bool within(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

// Strictly between two values, in either order.
bool strictlyBetween(double v, double a, double b) {
  // A value equal to either bound fails, so the bounds themselves are excluded.
  return (v > a && v < b) || (v > b && v < a);
}

// Between two values, bounds included, in either order.
bool between(double v, double a, double b) {
  return (v >= a && v <= b) || (v >= b && v <= a);
}

// Compares x and y only; unlike IsEqual, z is ignored.
bool coincident(const CPolyPoint* p, const CPolyPoint* q) {
  return within(p->GetX(), q->GetX(), kTolXY) && within(p->GetY(), q->GetY(), kTolXY);
}

// The cyclic successor of node in the polygon.
const CPolyPoint* successor(const CPolyPoint* polygon, const CPolyPoint* node) {
  return node->GetNext() ? node->GetNext() : polygon;
}

}  // namespace

CPolyPoint::~CPolyPoint() {
  // Destroy the chain iteratively so that a long list cannot exhaust the stack.
  CPolyPoint* n = m_next;
  m_next = nullptr;
  while (n) {
    CPolyPoint* next = n->m_next;
    // The link is cleared before delete, so that node's own destructor finds no chain and each
    // node is destroyed once, without recursion.
    n->m_next = nullptr;
    delete n;
    n = next;
  }
}

CPolyPoint CPolyPoint::AssignXY(const CPolyPoint& other) {
  m_x = other.m_x;
  m_y = other.m_y;
  m_next = nullptr;  // the link is cleared, not destroyed, as its owner decides
  // The copy constructor takes coordinates only, so the returned value carries no link either.
  return CPolyPoint(*this);
}

// Walks to the tail on every call, so building a list of n points by appends costs O(n²); an empty
// head makes node the new head.
CPolyPoint* CPolyPoint::Append(CPolyPoint* head, CPolyPoint* node) {
  if (!head) return node;
  CPolyPoint* last = head;
  while (last->m_next) last = last->m_next;
  last->m_next = node;
  return head;
}

CPolyPoint* CPolyPoint::AppendPoint(CPolyPoint* head, double x, double y) {
  return Append(head, new CPolyPoint(x, y));
}

CPolyPoint* CPolyPoint::InsertAt(CPolyPoint* head, CPolyPoint* node, int position) {
  if (!head) return node;
  int count = Count(head);
  if (position <= 1 || position > count) return Append(head, node);
  CPolyPoint* before = head;
  // Position 3 in a list of five: the loop runs once, before is the second node, and node becomes
  // the third.
  for (int i = 2; i < position; ++i) before = before->m_next;
  CPolyPoint* last = node;
  while (last->m_next) last = last->m_next;
  // node may head a chain; the whole chain is spliced in, its tail linked to before's old
  // successor.
  last->m_next = before->m_next;
  before->m_next = node;
  return head;
}

CPolyPoint* CPolyPoint::RemoveNode(CPolyPoint* head, CPolyPoint* node) {
  if (!head || !node) return head;
  if (head == node) {
    CPolyPoint* second = head->m_next;
    // The link is cleared first so that deleting the head does not destroy the rest of the list.
    head->m_next = nullptr;
    delete head;
    return second;
  }
  // When node is not in the list, the loop ends without a match, head is returned unchanged and
  // node is not deleted.
  for (CPolyPoint* p = head; p->m_next; p = p->m_next) {
    if (p->m_next == node) {
      p->m_next = node->m_next;
      node->m_next = nullptr;
      delete node;
      break;
    }
  }
  return head;
}

int CPolyPoint::Count(const CPolyPoint* head) {
  int n = 0;
  for (; head; head = head->m_next) ++n;
  return n;
}

CPolyPoint* CPolyPoint::StartAt(CPolyPoint* head, CPolyPoint* node) {
  if (!head || !node || head == node) return head;
  CPolyPoint* before = head;
  while (before && before->m_next != node) before = before->m_next;
  if (!before) return head;  // node is not in the list
  CPolyPoint* last = node;
  while (last->m_next) last = last->m_next;
  // For a b c d and node c: d is linked to a and b's link is cut, giving c d a b.
  last->m_next = head;
  before->m_next = nullptr;
  return node;
}

CPolyPoint* CPolyPoint::Scale(CPolyPoint* head, double factor) {
  for (CPolyPoint* p = head; p; p = p->m_next) {
    p->m_x *= factor;
    p->m_y *= factor;
  }
  return head;
}

CPolyPoint* CPolyPoint::Centroid(const CPolyPoint* head) {
  double sx = 0, sy = 0;
  int n = 0;
  for (const CPolyPoint* p = head; p; p = p->m_next, ++n) {
    sx += p->m_x;
    sy += p->m_y;
  }
  // For an empty list the origin is returned; the caller owns the new point in both cases.
  if (n == 0) return new CPolyPoint();
  return new CPolyPoint(sx / n, sy / n);
}

void CPolyPoint::BoundingBox(const CPolyPoint* head, double* minX, double* maxX, double* minY,
                             double* maxY) {
  if (!head) {
    *minX = *minY = 1e10;
    *maxX = *maxY = 0;
    return;
  }
  *minX = *maxX = head->m_x;
  *minY = *maxY = head->m_y;
  for (const CPolyPoint* p = head->m_next; p; p = p->m_next) {
    if (p->m_x < *minX) *minX = p->m_x;
    if (p->m_x > *maxX) *maxX = p->m_x;
    if (p->m_y < *minY) *minY = p->m_y;
    if (p->m_y > *maxY) *maxY = p->m_y;
  }
}

CPolyPoint* CPolyPoint::RemoveDuplicates(CPolyPoint* head) {
  if (!head || !head->m_next) return head;
  CPolyPoint* c = head;
  while (c) {
    // The successor of the last node is the head, so the outline's closing
    // edge is checked too.
    CPolyPoint* s = c->m_next ? c->m_next : head;
    if (c->IsEqual(s)) {
      if (s == c) {
        // The last remaining node is compared with itself: every point coincided.
        delete c;
        return nullptr;
      }
      // When s is the head, the head itself is removed and the list then starts at its old second
      // node; c stays put so it is compared again.
      head = RemoveNode(head, s);
      continue;  // compare c with its new successor
    }
    c = c->m_next;
  }
  return head;
}

CPolyPoint* CPolyPoint::CopyList(const CPolyPoint* head) {
  CPolyPoint* out = nullptr;
  CPolyPoint* last = nullptr;
  for (const CPolyPoint* p = head; p; p = p->m_next) {
    // The copy carries x, y and z but no link; the order is kept by linking each copy behind the
    // last one.
    CPolyPoint* n = new CPolyPoint(*p);
    if (last) last->m_next = n; else out = n;
    last = n;
  }
  return out;
}

int CPolyPoint::IsEqual(const CPolyPoint* other) const {
  if (!other) return 0;
  // z uses the tighter 0.01 tolerance, so points that match in x and y but differ in height are
  // unequal.
  return within(m_x, other->m_x, kTolXY) && within(m_y, other->m_y, kTolXY) &&
         within(m_z, other->m_z, kTolZ);
}

int CPolyPoint::DiffersXY(const CPolyPoint* other) const {
  // A null point counts as differing; z is never compared.
  if (!other) return 1;
  return std::fabs(m_x - other->m_x) > kTolXY || std::fabs(m_y - other->m_y) > kTolXY;
}

int CPolyPoint::InList(const CPolyPoint* list) const {
  for (; list; list = list->m_next)
    if (IsEqual(list)) return 1;
  return 0;
}

int CPolyPoint::OnSegment(const CPolyPoint* a, const CPolyPoint* b) const {
  if (!a || !b) return 0;
  // A point within 0.1 of either end point is not on the segment, even when it lies on its line.
  if (coincident(this, a) || coincident(this, b)) return 0;
  if (within(b->m_x, a->m_x, kTolXY)) {
    if (!within(m_x, a->m_x, kTolXY)) return 0;
    return strictlyBetween(m_y, a->m_y, b->m_y) ? 1 : 0;
  }
  if (within(b->m_y, a->m_y, kTolXY)) {
    if (!within(m_y, a->m_y, kTolXY)) return 0;
    return strictlyBetween(m_x, a->m_x, b->m_x) ? 1 : 0;
  }
  // h is the line's height at this point's x. For a(0,0), b(10,5) and the point (4, 2.3), h is
  // 2.0, within 0.5, and 4 lies strictly between 0 and 10, so the result is 1.
  double h = (m_x - a->m_x) * (b->m_y - a->m_y) / (b->m_x - a->m_x) + a->m_y;
  return (within(h, m_y, kTolLine) && strictlyBetween(m_x, a->m_x, b->m_x)) ? 1 : 0;
}

int CPolyPoint::OnOutline(const CPolyPoint* polygon) const {
  for (const CPolyPoint* v = polygon; v; v = v->m_next)
    if (OnSegment(v, successor(polygon, v))) return 1;
  return 0;
}

int CPolyPoint::InPolygon(const CPolyPoint* polygon) const {
  int n = Count(polygon);
  if (n == 0) return 0;
  if (n == 1) return IsEqual(polygon) ? 1 : 0;
  // Polygons with one or two points never report inside; at most they report 1 for on.
  if (n == 2) return OnSegment(polygon, polygon->m_next) ? 1 : 0;
  for (const CPolyPoint* v = polygon; v; v = v->m_next)
    if (IsEqual(v) || OnSegment(v, successor(polygon, v))) return 1;

  // Ray test: rays that pass through a vertex are replaced by the next one.
  // The number of rays is bounded; should every one of them meet a vertex,
  // the side is decided by an exact crossing count with the half-open edge
  // rule, which needs no ray to avoid the vertices.
  const int kMaxRays = 64;
  double farX = 1e7, farY = 1e7;
  for (int ray = 0; ray < kMaxRays; ++ray) {
    // Each ray aims at a new far point 300000 further right, so a ray that grazed a vertex is
    // replaced by one in a slightly different direction.
    farX += 300000;
    CClipEdge seg(*this, CPolyPoint(farX, farY));
    CPolyPoint* crossings = wap_segment_polygon_crossings(&seg, polygon);
    bool hitsVertex = false;
    int count = 0;
    for (CPolyPoint* c = crossings; c; c = c->m_next, ++count)
      if (c->InList(polygon)) hitsVertex = true;
    delete crossings;
    // Repeated crossings were already dropped by the list builder; an odd count means inside.
    if (!hitsVertex) return (count % 2) ? 2 : 0;
  }
  bool inside = false;
  for (const CPolyPoint* v = polygon; v; v = v->m_next) {
    const CPolyPoint* w = successor(polygon, v);
    // An edge counts only when its ends lie strictly above and not above the point's height
    // respectively, so a vertex at that height is counted for exactly one of its edges, and
    // horizontal edges, which would divide by zero below, never count.
    if ((v->m_y > m_y) != (w->m_y > m_y)) {
      double x = v->m_x + (m_y - v->m_y) * (w->m_x - v->m_x) / (w->m_y - v->m_y);
      // Only crossings to the right of the point toggle the parity.
      if (m_x < x) inside = !inside;
    }
  }
  return inside ? 2 : 0;
}

void CPolyPoint::Rotate(double degrees) {
  if ((m_x == 0 && m_y == 0) || degrees == 0) return;
  const double pi = 3.14159265358979323846;
  double r = std::sqrt(m_x * m_x + m_y * m_y);
  double a;
  // The polar angle is built quadrant by quadrant in the range 0 to 2π; for (-1, 1) it is π/2 +
  // atan(1) = 3π/4.
  if (m_y == 0) a = m_x < 0 ? pi : 0;
  else if (m_x == 0) a = m_y > 0 ? pi / 2 : 3 * pi / 2;
  else if (m_x > 0 && m_y > 0) a = std::atan(m_y / m_x);
  else if (m_x < 0 && m_y > 0) a = pi / 2 + std::atan(-m_x / m_y);
  else if (m_x < 0 && m_y < 0) a = pi + std::atan(-m_y / -m_x);
  else a = 3 * pi / 2 + std::atan(m_x / -m_y);
  a += degrees / 180.0 * pi;
  while (a > 2 * pi) a -= 2 * pi;
  while (a < 0) a += 2 * pi;
  // The radius stays unchanged, so only the direction turns.
  m_x = r * std::cos(a);
  m_y = r * std::sin(a);
}

CClipEdge::CClipEdge(const CPolyPoint& a, const CPolyPoint& b) {
  // SetStart and SetEnd zero z, so a's and b's z values are dropped.
  SetStart(a.GetX(), a.GetY());
  SetEnd(b.GetX(), b.GetY());
}

CClipEdge::~CClipEdge() {
  // The chain is destroyed iteratively, as in CPolyPoint's destructor.
  CClipEdge* n = m_next;
  m_next = nullptr;
  while (n) {
    CClipEdge* next = n->m_next;
    n->m_next = nullptr;
    delete n;
    n = next;
  }
}

double CClipEdge::Length() const {
  return std::hypot(m_end.GetX() - m_start.GetX(), m_end.GetY() - m_start.GetY());
}

CPolyPoint* wap_segment_crossing(const CPolyPoint* a1, const CPolyPoint* a2, const CPolyPoint* b1,
                                 const CPolyPoint* b2) {
  if (!a1 || !a2 || !b1 || !b2) return nullptr;
  const double x1 = a1->GetX(), y1 = a1->GetY(), x2 = a2->GetX(), y2 = a2->GetY();
  const double x3 = b1->GetX(), y3 = b1->GetY(), x4 = b2->GetX(), y4 = b2->GetY();
  const bool aVertical = within(x1, x2, kTolXY);
  const bool bVertical = within(x3, x4, kTolXY);
  const bool aHorizontal = within(y1, y2, kTolXY);
  const bool bHorizontal = within(y3, y4, kTolXY);
  // Two near-vertical segments yield no crossing, even when they overlap.
  if (aVertical && bVertical) return nullptr;

  double m, ya3, ya4;
  if (aHorizontal) {
    // A's heights at x3 and x4 are both y1, and its slope is 0.
    m = 0;
    ya3 = ya4 = y1;
  } else if (aVertical) {
    if (!between(x1, x3, x4)) return nullptr;
    if (!bHorizontal) {
      // yb is B's height at A's x; it is accepted within A's y span widened by 0.1 on each side.
      double yb = (y4 - y3) / (x4 - x3) * (x1 - x3) + y3;
      double lo = std::fmin(y1, y2) - kTolXY, hi = std::fmax(y1, y2) + kTolXY;
      if (yb >= lo && yb <= hi) return new CPolyPoint(x1, yb);
      return nullptr;
    }
    if (between(y3, y1, y2)) return new CPolyPoint(x1, y4);
    return nullptr;
  } else {
    // ya3 and ya4 are the heights of A's line at B's two end x values.
    m = (y2 - y1) / (x2 - x1);
    ya3 = m * (x3 - x1) + y1;
    ya4 = m * (x4 - x1) + y1;
  }

  // True when x lies within A's x span widened by 0.1 on each side, whichever end is larger.
  auto inRangeOfA = [&](double x) {
    return (x >= x1 - kTolXY && x <= x2 + kTolXY) || (x >= x2 - kTolXY && x <= x1 + kTolXY);
  };
  // An end point of B that lies on A is returned as the crossing itself.
  if (within(ya3, y3, kTolXY) && inRangeOfA(x3)) return new CPolyPoint(x3, y3);
  if (within(ya4, y4, kTolXY) && inRangeOfA(x4)) return new CPolyPoint(x4, y4);
  // Otherwise B's ends must lie on opposite sides of A's line.
  if (!((ya3 > y3 && y4 > ya4) || (y3 > ya3 && ya4 > y4))) return nullptr;

  if (bVertical) {
    double yi = (x3 - x1) / (x2 - x1) * (y2 - y1) + y1;
    if (!strictlyBetween(yi, y3, y4) || !strictlyBetween(x3, x1, x2)) return nullptr;
    // A crossing within 0.1 of A's start is not reported.
    if (std::fabs(x3 - x1) < kTolXY && std::fabs(yi - y1) < kTolXY) return nullptr;
    return new CPolyPoint(x3, yi);
  }

  // The mirrored test: B's heights at A's two end x values, which A's ends must straddle.
  double yb1, yb2;
  if (bHorizontal) {
    yb1 = yb2 = y3;
  } else {
    double mb = (y4 - y3) / (x4 - x3);
    yb1 = mb * (x1 - x3) + y3;
    yb2 = mb * (x2 - x3) + y3;
  }
  // These two checks use exact equality, not the tolerance.
  if (yb1 == y1) return new CPolyPoint(x1, y1);
  if (yb2 == y2) return new CPolyPoint(x2, y2);
  if (!((yb1 > y1 && y2 > yb2) || (y1 > yb1 && yb2 > y2))) return nullptr;

  double d = ya3 - y3;
  // The gap between A and B falls linearly from d at x3 to ya4 - y4 at x4, and x is where it
  // reaches zero. For A (0,0)-(10,10) and B (0,10)-(10,0): d = -10, the divisor is -20, so x = 5
  // and y = 5.
  double x = x3 + d / (y4 - ya4 + d) * (x4 - x3);
  // y is taken from A's line, so the returned point lies on A.
  double y = (m != 0) ? m * (x - x1) + y1 : y1;
  return new CPolyPoint(x, y);
}

CPolyPoint* wap_segment_polygon_crossings(const CClipEdge* segment, const CPolyPoint* polygon) {
  if (!segment) return nullptr;
  CPolyPoint* out = nullptr;
  for (const CPolyPoint* v = polygon; v; v = v->GetNext()) {
    CPolyPoint* c = wap_segment_crossing(&segment->Start(), &segment->End(), v, successor(polygon, v));
    if (!c) continue;
    // Crossings equal within tolerance are kept once, for example a crossing through a shared
    // vertex reported by both of its edges.
    if (c->InList(out)) delete c;
    else out = CPolyPoint::Append(out, c);
  }
  return out;
}

CPolyPoint* wap_crossings_of_segment(const CPolyPoint* a, const CPolyPoint* b,
                                     const CPolyPoint* polygon) {
  if (!a || !b) return nullptr;
  // The temporary segment drops a's and b's z values.
  CClipEdge seg(*a, *b);
  return wap_segment_polygon_crossings(&seg, polygon);
}

double wap_point_distance(const CPolyPoint* a, const CPolyPoint* b) {
  // Planar distance; z is ignored.
  return std::hypot(b->GetX() - a->GetX(), b->GetY() - a->GetY());
}

double wap_line_distance(const CPolyPoint* p, const CPolyPoint* a, const CPolyPoint* b) {
  // This is the distance to the infinite line through a and b; axis-parallel lines are detected by
  // exact equality.
  if (a->GetX() == b->GetX()) return std::fabs(a->GetX() - p->GetX());
  if (a->GetY() == b->GetY()) return std::fabs(a->GetY() - p->GetY());
  double dx = b->GetX() - a->GetX(), dy = b->GetY() - a->GetY();
  // The absolute cross product divided by the length: for a(0,0), b(3,4) and p(4,-3), |16 + 9| / 5
  // = 5.
  return std::fabs(dy * (p->GetX() - a->GetX()) - dx * (p->GetY() - a->GetY())) / std::hypot(dx, dy);
}

CPolyPoint* wap_perpendicular_foot(const CPolyPoint* p, const CPolyPoint* a, const CPolyPoint* b) {
  if (a->GetX() == b->GetX()) return new CPolyPoint(a->GetX(), p->GetY());
  if (a->GetY() == b->GetY()) return new CPolyPoint(p->GetX(), a->GetY());
  double dx = b->GetX() - a->GetX(), dy = b->GetY() - a->GetY();
  // t is not clamped, so the foot can lie beyond a or b on the line's extension.
  double t = ((p->GetX() - a->GetX()) * dx + (p->GetY() - a->GetY()) * dy) / (dx * dx + dy * dy);
  return new CPolyPoint(a->GetX() + t * dx, a->GetY() + t * dy);
}

int wap_point_side(const CPolyPoint* p, const CPolyPoint* a, const CPolyPoint* b) {
  const double px = p->GetX(), py = p->GetY(), ax = a->GetX(), ay = a->GetY();
  const double bx = b->GetX(), by = b->GetY();
  if (within(ax, bx, kTolXY)) {
    // For a vertical line pointing up, left means smaller x; within 0.1 of the line the result is
    // 0.
    if (by > ay) return px < ax - kTolXY ? 1 : (px > ax + kTolXY ? 2 : 0);
    return px > ax + kTolXY ? 1 : (px < ax - kTolXY ? 2 : 0);
  }
  if (within(ay, by, kTolXY)) {
    if (bx > ax) return py > ay + kTolXY ? 1 : (py < ay - kTolXY ? 2 : 0);
    return py < ay - kTolXY ? 1 : (py > ay + kTolXY ? 2 : 0);
  }
  double h = (px - ax) * (by - ay) / (bx - ax) + ay;
  // For a line running toward larger x, a point above the line is on its left. For a(0,0),
  // b(10,10) and p(2,5): h = 2 and 5 > 2.1, so the result is 1.
  if (bx > ax) return py < h - kTolXY ? 2 : (py > h + kTolXY ? 1 : 0);
  return py < h - kTolXY ? 1 : (py > h + kTolXY ? 2 : 0);
}

double wap_direction_angle(double x1, double y1, double x2, double y2) {
  const double deg = 180.0 / 3.14159265358979323846;
  double dx = x2 - x1, dy = y2 - y1;
  // Directions within 0.1 of an axis snap to 90, 270, 180 or 0 degrees.
  if (within(x1, x2, kTolXY)) return y1 > y2 ? 270.0 : 90.0;
  if (within(y1, y2, kTolXY)) return x1 > x2 ? 180.0 : 0.0;
  if (dx > 0 && dy > 0) return std::atan(dy / dx) * deg;
  if (dx < 0 && dy > 0) return std::atan(-dx / dy) * deg + 90.0;
  if (dx < 0 && dy < 0) return std::atan(dy / dx) * deg + 180.0;
  if (dx > 0 && dy < 0) return 360.0 - std::atan(-dy / dx) * deg;
  return 10010123032.0;
}

int wap_lines_parallel(const CPolyPoint* a, const CPolyPoint* b, const CPolyPoint* c,
                       const CPolyPoint* d) {
  bool h1 = within(a->GetY(), b->GetY(), kTolXY), h2 = within(c->GetY(), d->GetY(), kTolXY);
  bool v1 = within(a->GetX(), b->GetX(), kTolXY), v2 = within(c->GetX(), d->GetX(), kTolXY);
  if ((h1 && h2) || (v1 && v2)) return 1;
  // Exactly one of the lines is near-vertical, so they are not parallel; this also keeps the slope
  // divisions below away from zero.
  if (v1 || v2) return 0;
  double m1 = (b->GetY() - a->GetY()) / (b->GetX() - a->GetX());
  double m2 = (d->GetY() - c->GetY()) / (d->GetX() - c->GetX());
  // Slopes are compared with an absolute tolerance of 0.1, so slopes of 1.0 and 1.08 count as
  // parallel.
  return std::fabs(m1 - m2) <= kTolXY ? 1 : 0;
}
