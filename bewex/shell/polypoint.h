// Plane geometry of the reinforcement module: point lists, tolerant point
// tests, segment crossings and polygon clipping.
//
// A `CPolyPoint` is one node of a singly linked point list; the list is
// addressed by its head and owns its chain (destroying a node destroys every
// node behind it). The same list serves as an open point sequence and as a
// closed polygon (the last point connects back to the head, which is not
// repeated). The roll-mat commands build lists from their area outlines,
// hand them to `wap_clip_polygons` and read the overlap back.
//
// Tolerances: points are equal when x and y each differ by at most 0.1 and z
// by at most 0.01; segments are vertical or horizontal when their end x (y)
// lie within 0.1; a point is on an oblique line when the line's height at the
// point's x is within 0.5 of its y. Nothing here calls the host.
#pragma once

class CPolyPoint {
 public:
  CPolyPoint() = default;
  CPolyPoint(double x, double y) : m_x(x), m_y(y) {}
  // Copies the coordinates only; the chain of the other point is not copied.
  CPolyPoint(const CPolyPoint& other) : m_x(other.m_x), m_y(other.m_y), m_z(other.m_z) {}
  CPolyPoint& operator=(const CPolyPoint&) = delete;
  // Destroys the chain behind this node.
  ~CPolyPoint();

  double GetX() const { return m_x; }
  double GetY() const { return m_y; }
  double GetZ() const { return m_z; }
  CPolyPoint* SetX(double x) { m_x = x; return this; }
  CPolyPoint* SetY(double y) { m_y = y; return this; }
  CPolyPoint* SetZ(double z) { m_z = z; return this; }
  CPolyPoint* GetNext() const { return m_next; }
  // Clears the link without destroying anything (to destroy one node alone).
  void Detach() { m_next = nullptr; }
  // Takes x and y of the other point (z kept), clears the link.
  CPolyPoint AssignXY(const CPolyPoint& other);

  // --- list operations on a head (null is the empty list) ---

  // Links node (which may head a chain) behind the last node; returns the head.
  static CPolyPoint* Append(CPolyPoint* head, CPolyPoint* node);
  static CPolyPoint* AppendPoint(CPolyPoint* head, double x, double y);
  // node becomes the position-th node (from 1) for positions 2..count;
  // position 1 or lower and positions beyond the count append at the end.
  static CPolyPoint* InsertAt(CPolyPoint* head, CPolyPoint* node, int position);
  // Unlinks the node that is this very object and destroys it alone;
  // returns the new head.
  static CPolyPoint* RemoveNode(CPolyPoint* head, CPolyPoint* node);
  static int Count(const CPolyPoint* head);
  // Re-links the list cyclically so that it starts at node; returns node.
  static CPolyPoint* StartAt(CPolyPoint* head, CPolyPoint* node);
  static CPolyPoint* Scale(CPolyPoint* head, double factor);
  // (mean x, mean y, 0) of a non-empty list, as a new point.
  static CPolyPoint* Centroid(const CPolyPoint* head);
  // Smallest and largest x and y; an empty list gives min 1e10 and max 0.
  static void BoundingBox(const CPolyPoint* head, double* minX, double* maxX, double* minY,
                          double* maxY);
  // Removes repeated points, the last compared with the head too.
  static CPolyPoint* RemoveDuplicates(CPolyPoint* head);
  // A new list holding copies of the points of head.
  static CPolyPoint* CopyList(const CPolyPoint* head);

  // --- tests (this point under test) ---

  // 1 when equal within the tolerances; 0 for null.
  int IsEqual(const CPolyPoint* other) const;
  // 1 when x or y differ by more than 0.1.
  int DiffersXY(const CPolyPoint* other) const;
  // 1 when equal to some node of the list.
  int InList(const CPolyPoint* list) const;
  // 1 on the open segment a-b (the end points do not belong to it).
  int OnSegment(const CPolyPoint* a, const CPolyPoint* b) const;
  // 1 on the open segment of any edge of the polygon (closing edge included).
  int OnOutline(const CPolyPoint* polygon) const;
  // 0 outside, 1 on the outline, 2 inside.
  int InPolygon(const CPolyPoint* polygon) const;
  // Rotates this one point about the origin by degrees.
  void Rotate(double degrees);

 private:
  double m_x = 0.0;              // x coordinate
  double m_y = 0.0;              // y coordinate
  double m_z = 0.0;              // carried along; only the equality test reads it
  CPolyPoint* m_next = nullptr;  // the following node, owned
};

// One segment; the point-in-polygon test builds one as its ray.
class CClipEdge {
 public:
  CClipEdge() = default;
  CClipEdge(const CPolyPoint& a, const CPolyPoint& b);
  ~CClipEdge();
  CClipEdge(const CClipEdge&) = delete;
  CClipEdge& operator=(const CClipEdge&) = delete;

  void SetStart(double x, double y) { m_start.SetX(x)->SetY(y)->SetZ(0); }
  void SetEnd(double x, double y) { m_end.SetX(x)->SetY(y)->SetZ(0); }
  double GetStartX() const { return m_start.GetX(); }
  double GetStartY() const { return m_start.GetY(); }
  double GetEndX() const { return m_end.GetX(); }
  double GetEndY() const { return m_end.GetY(); }
  const CPolyPoint& Start() const { return m_start; }
  const CPolyPoint& End() const { return m_end; }
  CPolyPoint* NewStartPoint() const { return new CPolyPoint(m_start.GetX(), m_start.GetY()); }
  CPolyPoint* NewEndPoint() const { return new CPolyPoint(m_end.GetX(), m_end.GetY()); }
  double Length() const;

 private:
  CPolyPoint m_start;              // first end point; its link stays null
  CPolyPoint m_end;                // second end point; its link stays null
  CClipEdge* m_next = nullptr;     // the following segment, owned
};

// Crossing point of segment a1-a2 with segment b1-b2 as a new point, or null.
CPolyPoint* wap_segment_crossing(const CPolyPoint* a1, const CPolyPoint* a2, const CPolyPoint* b1,
                                 const CPolyPoint* b2);
// The crossings of the segment with every edge of the polygon, in the
// polygon's order, without repeats; null when there is none.
CPolyPoint* wap_segment_polygon_crossings(const CClipEdge* segment, const CPolyPoint* polygon);
CPolyPoint* wap_crossings_of_segment(const CPolyPoint* a, const CPolyPoint* b,
                                     const CPolyPoint* polygon);

// Free functions on points and segments (x and y only).
double wap_point_distance(const CPolyPoint* a, const CPolyPoint* b);
double wap_line_distance(const CPolyPoint* p, const CPolyPoint* a, const CPolyPoint* b);
CPolyPoint* wap_perpendicular_foot(const CPolyPoint* p, const CPolyPoint* a, const CPolyPoint* b);
// 1 left of the directed line a to b, 2 right, 0 on it.
int wap_point_side(const CPolyPoint* p, const CPolyPoint* a, const CPolyPoint* b);
// Direction from (x1,y1) to (x2,y2) in degrees, 0 up to 360.
double wap_direction_angle(double x1, double y1, double x2, double y2);
int wap_lines_parallel(const CPolyPoint* a, const CPolyPoint* b, const CPolyPoint* c,
                       const CPolyPoint* d);

// Result of wap_clip_polygons beyond its list.
enum WapClipStatus {
  kWapClipOverlap = 0,    // the common outline was returned
  kWapClipNone = 1,       // the outlines do not overlap (or only touch)
  kWapClipFailed = -1,    // the overlap could not be traced; nothing returned
};

// The common part of two closed outlines of the same orientation, as a new
// open list owned by the caller, or null. Both inputs are left unchanged.
// B when B lies inside or on A, A when A lies inside or on B. When the walk
// along both outlines does not close, the result is null and *status (when
// given) is kWapClipFailed, so that a caller never takes a wrong outline for
// the overlap.
CPolyPoint* wap_clip_polygons(const CPolyPoint* a, const CPolyPoint* b, int* status = nullptr);

// The first node m of the list on the open segment a-b such that no later
// node lies on the open segment a-m (the list's point on a-b nearest to a);
// a node of the list itself, or null.
CPolyPoint* wap_nearest_on_segment(CPolyPoint* list, const CPolyPoint& a, const CPolyPoint& b);
