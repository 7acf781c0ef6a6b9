// Plane geometry: tolerant point tests, point in polygon, crossings, clipping.
#include "shell/polypoint.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

typedef std::vector<std::pair<double, double>> Pts;

CPolyPoint* makeList(const Pts& pts) {
  CPolyPoint* head = nullptr;
  for (const auto& p : pts) head = CPolyPoint::AppendPoint(head, p.first, p.second);
  return head;
}

Pts toPts(const CPolyPoint* head) {
  Pts out;
  for (; head; head = head->GetNext()) out.push_back({head->GetX(), head->GetY()});
  return out;
}

const Pts kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

}  // namespace

TEST(PlaneGeometry, EqualityTolerances) {
  CPolyPoint a(0, 0);
  CPolyPoint b(0.05, -0.05), c(0.2, 0), d(0, 0);
  d.SetZ(0.02);
  EXPECT_EQ(a.IsEqual(&b), 1);
  EXPECT_EQ(a.IsEqual(&c), 0);
  EXPECT_EQ(a.IsEqual(&d), 0);    // z counts for equality ...
  EXPECT_EQ(a.DiffersXY(&d), 0);  // ... but not for the plane test
  EXPECT_EQ(a.IsEqual(nullptr), 0);
}

TEST(PlaneGeometry, OnSegment) {
  CPolyPoint a(0, 0), b(10, 5);
  struct { double x, y; int on; } cases[] = {
      {0, 0, 0},     // an end point is not on the open segment
      {10, 5, 0},
      {4, 2.4, 1},   // 0.4 above an oblique segment
      {4, 2.6, 0},   // 0.6 above
      {12, 6, 0},    // beyond the end
  };
  for (const auto& c : cases) {
    CPolyPoint p(c.x, c.y);
    EXPECT_EQ(p.OnSegment(&a, &b), c.on) << c.x << "," << c.y;
  }
}

TEST(PlaneGeometry, InPolygon) {
  CPolyPoint* square = makeList(kSquare);
  CPolyPoint* concave = makeList({{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}});
  CPolyPoint* two = makeList({{0, 0}, {10, 0}});
  struct { CPolyPoint* poly; double x, y; int expect; } cases[] = {
      {square, 5, 5, 2},       // centre
      {square, 10, 10, 1},     // own vertex
      {square, 5, 0, 1},       // on an edge
      {square, 15, 5, 0},      // beyond the right side
      {square, 15, 10, 0},     // the first ray runs through a vertex
      {square, -5, 10, 0},     // level with the top edge, left of it
      {concave, 5, 8, 0},      // in the notch
      {concave, 2, 4, 2},
      {two, 5, 0, 1},          // strictly between the two points
      {two, 0, 0, 0},          // one of the two points
      {nullptr, 0, 0, 0},
  };
  for (const auto& c : cases) {
    CPolyPoint p(c.x, c.y);
    EXPECT_EQ(p.InPolygon(c.poly), c.expect) << c.x << "," << c.y;
  }
  delete square;
  delete concave;
  delete two;
}

TEST(PlaneGeometry, InPolygonEndsWhenEveryRayMeetsAVertex) {
  // A fan of vertices along the direction of every ray the test tries: each
  // ray end lies at y = 1e7, so vertices on the lines from the point to those
  // ends make every ray meet one. The test must still end with a sound answer.
  CPolyPoint p(0, 0);
  CPolyPoint* poly = nullptr;
  for (int i = 64; i >= 1; --i) {  // counter-clockwise along the fan
    double fx = 1e7 + 300000.0 * i;
    double t = 20.0 / fx;  // a vertex 20 units out along ray i
    poly = CPolyPoint::AppendPoint(poly, fx * t, 1e7 * t);
  }
  poly = CPolyPoint::AppendPoint(poly, -30, 30);
  poly = CPolyPoint::AppendPoint(poly, -30, -30);
  poly = CPolyPoint::AppendPoint(poly, 30, -30);
  EXPECT_EQ(p.InPolygon(poly), 2);
  delete poly;
}

TEST(PlaneGeometry, RemoveDuplicates) {
  CPolyPoint* l = CPolyPoint::RemoveDuplicates(makeList({{0, 0}, {0, 0.05}, {10, 0}, {0, 0.08}}));
  EXPECT_EQ(toPts(l), (Pts{{10, 0}, {0, 0.08}}));
  delete l;
  l = CPolyPoint::RemoveDuplicates(makeList({{1, 1}, {1, 1}, {1, 1}}));
  EXPECT_EQ(l, nullptr);
  l = CPolyPoint::RemoveDuplicates(makeList({{1, 1}}));
  EXPECT_EQ(CPolyPoint::Count(l), 1);
  delete l;
}

TEST(PlaneGeometry, ListOperations) {
  CPolyPoint* l = makeList({{1, 1}, {2, 2}, {3, 3}});
  l = CPolyPoint::InsertAt(l, new CPolyPoint(9, 9), 1);  // position 1 appends
  l = CPolyPoint::InsertAt(l, new CPolyPoint(5, 5), 2);
  EXPECT_EQ(toPts(l), (Pts{{1, 1}, {5, 5}, {2, 2}, {3, 3}, {9, 9}}));
  l = CPolyPoint::RemoveNode(l, l);
  EXPECT_EQ(CPolyPoint::Count(l), 4);
  double x0, x1, y0, y1;
  CPolyPoint* neg = makeList({{-5, -1}, {-2, -7}});
  CPolyPoint::BoundingBox(neg, &x0, &x1, &y0, &y1);
  EXPECT_DOUBLE_EQ(x1, -2);
  EXPECT_DOUBLE_EQ(y1, -1);
  delete neg;
  delete l;
}

TEST(PlaneGeometry, SegmentCrossings) {
  struct { Pts seg; const char* name; bool found; double x, y; } cases[] = {
      {{{0, 0}, {10, 10}, {0, 10}, {10, 0}}, "oblique X", true, 5, 5},
      {{{0, 0}, {10, 0}, {5, -5}, {5, 5}}, "horizontal with vertical", true, 5, 0},
      {{{0, 0}, {10, 0}, {5, 0}, {15, 0}}, "collinear overlap", true, 5, 0},
      {{{0, 0}, {10, 0}, {10, 0}, {10, 10}}, "touching at an end", true, 10, 0},
      {{{0, 0}, {0, 10}, {5, 0}, {5, 10}}, "parallel verticals", false, 0, 0},
      {{{0, 0}, {10, 0}, {0, 5}, {10, 5}}, "parallel horizontals", false, 0, 0},
  };
  for (const auto& c : cases) {
    CPolyPoint a1(c.seg[0].first, c.seg[0].second), a2(c.seg[1].first, c.seg[1].second);
    CPolyPoint b1(c.seg[2].first, c.seg[2].second), b2(c.seg[3].first, c.seg[3].second);
    CPolyPoint* p = wap_segment_crossing(&a1, &a2, &b1, &b2);
    EXPECT_EQ(p != nullptr, c.found) << c.name;
    if (p && c.found) {
      EXPECT_NEAR(p->GetX(), c.x, 1e-9) << c.name;
      EXPECT_NEAR(p->GetY(), c.y, 1e-9) << c.name;
    }
    delete p;
  }
}

TEST(PlaneGeometry, Clipping) {
  struct {
    const char* name;
    Pts a, b;
    int status;
    Pts expect;
  } cases[] = {
      {"corner overlap", kSquare, {{5, 5}, {15, 5}, {15, 15}, {5, 15}}, kWapClipOverlap,
       {{5, 5}, {10, 5}, {10, 10}, {5, 10}}},
      {"B inside A", kSquare, {{2, 2}, {4, 2}, {4, 4}, {2, 4}}, kWapClipOverlap,
       {{2, 2}, {4, 2}, {4, 4}, {2, 4}}},
      {"A inside B", {{2, 2}, {4, 2}, {4, 4}, {2, 4}}, kSquare, kWapClipOverlap,
       {{2, 2}, {4, 2}, {4, 4}, {2, 4}}},
      {"equal outlines", kSquare, kSquare, kWapClipOverlap, kSquare},
      {"shared edge, side by side", kSquare, {{10, 0}, {20, 0}, {20, 10}, {10, 10}}, kWapClipNone, {}},
      {"one shared corner", kSquare, {{10, 10}, {20, 10}, {20, 20}, {10, 20}}, kWapClipNone, {}},
      {"disjoint", kSquare, {{20, 20}, {30, 20}, {30, 30}, {20, 30}}, kWapClipNone, {}},
      {"diamond in square", kSquare, {{5, 0}, {10, 5}, {5, 10}, {0, 5}}, kWapClipOverlap,
       {{5, 0}, {10, 5}, {5, 10}, {0, 5}}},
      {"square around diamond", {{5, 0}, {10, 5}, {5, 10}, {0, 5}}, kSquare, kWapClipOverlap,
       {{5, 0}, {10, 5}, {5, 10}, {0, 5}}},
      {"too few points", {{0, 0}, {1, 1}}, kSquare, kWapClipNone, {}},
  };
  for (const auto& c : cases) {
    CPolyPoint* a = makeList(c.a);
    CPolyPoint* b = makeList(c.b);
    int status = 99;
    CPolyPoint* r = wap_clip_polygons(a, b, &status);
    EXPECT_EQ(status, c.status) << c.name;
    EXPECT_EQ(toPts(r), c.expect) << c.name;
    EXPECT_EQ(toPts(a), c.a) << c.name << ": input A changed";
    delete r;
    delete a;
    delete b;
  }
}

TEST(PlaneGeometry, ClippingThatCannotCloseFailsInsteadOfGivingB) {
  // A comb whose overlap with a bar needs far more than 100 points.
  Pts comb;
  for (int i = 0; i < 60; ++i) {
    comb.push_back({i * 10.0, 0});
    comb.push_back({i * 10.0 + 5, 0});
    comb.push_back({i * 10.0 + 5, 20});
    comb.push_back({i * 10.0 + 10, 20});
  }
  comb.push_back({600, 30});
  comb.push_back({0, 30});
  CPolyPoint* a = makeList(comb);
  CPolyPoint* b = makeList({{-5, 10}, {700, 10}, {700, 25}, {-5, 25}});
  int status = 99;
  CPolyPoint* r = wap_clip_polygons(a, b, &status);
  EXPECT_EQ(r, nullptr);
  EXPECT_EQ(status, kWapClipFailed);
  delete a;
  delete b;
}
