// The mat engine's pieces that every mat passes through: error slots and
// state merging, position numbers, skew reduction, outline overlaps, the
// laying data of a mat and the list releases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "raveze_fixture.h"
#include "raveze/engine/wap_laying_strips.h"
#include "raveze/engine/wap_mat_positions.h"
#include "raveze/engine/wap_skew_reduction.h"
#include "raveze/wap_projdata.h"
#include "raveze/wap_raveze_params.h"
#include "zv_geom.h"
#include "zv_pline.h"
#include "zv_polygon.h"

namespace {

// A C-heap copy of the points, as the records own them.
Point3* heap_points(const std::vector<Point3>& pts) {
  auto* p = static_cast<Point3*>(std::malloc(sizeof(Point3) * pts.size()));
  std::memcpy(p, pts.data(), sizeof(Point3) * pts.size());
  return p;
}

std::vector<Point3> rect(double x0, double y0, double x1, double y1) {
  return {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
}

// ---------------------------------------------------------------------------
// Error slots and states.

TEST(ErrorSlots, CodesAreHeldOnceAndASixthIsDropped) {
  int32_t slots[MAT_ERROR_SLOTS] = {};
  EXPECT_EQ(wap_error_add(slots, 500), 1);
  EXPECT_EQ(wap_error_add(slots, 500), 1);  // held already
  EXPECT_EQ(slots[1], 0);
  EXPECT_EQ(wap_error_add(slots, 505), 2);
  EXPECT_EQ(wap_error_add(slots, 510), 3);
  EXPECT_EQ(wap_error_add(slots, 515), 4);
  EXPECT_EQ(wap_error_add(slots, 520), 5);
  EXPECT_EQ(wap_error_add(slots, 525), 5);  // a sixth distinct code
  const int32_t held[] = {500, 505, 510, 515, 520};
  for (int i = 0; i < MAT_ERROR_SLOTS; ++i) EXPECT_EQ(slots[i], held[i]);
  EXPECT_EQ(wap_error_add(slots, 505), 5);  // held, and no slot free
}

TEST(ErrorSlots, StateMergeNeverWeakensAnError) {
  const int32_t states[] = {0, 600, 650, 700};
  for (int32_t current : states)
    for (int32_t next : states) {
      int32_t expected = (current == 600 || current == 700) ? current : next;
      EXPECT_EQ(wap_state_merge(next, current), expected) << next << " into " << current;
    }
}

TEST(ErrorSlots, Comparators) {
  MatSortKey a{{10, 3000, 5, 0}}, b{{10.000005, 3000, 7, 1}}, c{{12, 1, 1, 2}};
  EXPECT_GT(wap_sortkey_compare_desc(&a, &b), 0);  // key 1 equal, key 3 decides
  EXPECT_LT(wap_sortkey_compare_desc(&c, &a), 0);  // larger first
  EXPECT_EQ(wap_sortkey_compare_desc(&a, &a), 0);
  int32_t p[2] = {3, 9}, q[2] = {3, 10}, r[2] = {2, 50};
  EXPECT_LT(wap_numpair_compare(p, q), 0);
  EXPECT_GT(wap_numpair_compare(p, r), 0);
  EXPECT_EQ(wap_numpair_compare(p, p), 0);
}

// ---------------------------------------------------------------------------
// Position numbers.

struct BarSpec {
  double y, x, length, diameter;
};

class PositionNumbers : public ::testing::Test {
 protected:
  void TearDown() override {
    wap_matbar_list_free(bars_);
    wap_matbar_list_free(bands_);
    g_wap_raveze.positionOrder = 0;
  }
  // Bars along x in the mat frame of a mat at (1000, 2000) turned by angle.
  void build(const std::vector<BarSpec>& specs, double angle = 0.0) {
    mat_ = RollMat{};
    mat_.insertionPoint = {1000, 2000, 0};
    mat_.rotation = angle;
    MatBar** tail = &bars_;
    for (const BarSpec& s : specs) {
      auto* b = static_cast<MatBar*>(std::calloc(1, sizeof(MatBar)));
      b->start = {s.x, s.y, 0};
      b->end = {s.x + s.length, s.y, 0};
      zv_rotate_points(&b->start, 1, Point3{0, 0, 0}, angle);
      zv_rotate_points(&b->end, 1, Point3{0, 0, 0}, angle);
      for (Point3* p : {&b->start, &b->end}) {
        p->x += 1000;
        p->y += 2000;
      }
      b->diameter = s.diameter;
      b->number = 99;
      *tail = b;
      tail = &b->next;
    }
    for (int i = 0; i < 2; ++i) {
      auto* band = static_cast<MatBar*>(std::calloc(1, sizeof(MatBar)));
      band->number = 7;
      band->next = bands_;
      bands_ = band;
    }
  }
  std::vector<int32_t> numbers() const {
    std::vector<int32_t> out;
    for (MatBar* b = bars_; b; b = b->next) out.push_back(b->number);
    return out;
  }
  RollMat mat_{};
  MatBar* bars_ = nullptr;
  MatBar* bands_ = nullptr;
};

TEST_F(PositionNumbers, OrdersOfPosnummer) {
  struct Case {
    int32_t order;
    double angle;
    std::vector<BarSpec> bars;
    std::vector<int32_t> expected;
  };
  const Case cases[] = {
      // Diameter first: the larger diameter gets 3, equal bars share it.
      {0, 0.0, {{0, 0, 3000, 12}, {150, 0, 3000, 10}, {300, 0, 3000, 12}}, {3, 4, 3}},
      // Length first: the longest bars get 3.
      {1, 0.0, {{0, 0, 2000, 12}, {150, 0, 3000, 10}, {300, 0, 3000, 10}}, {4, 3, 3}},
      // Equal lengths within 0.001 share a number.
      {1, 0.0, {{0, 0, 3000, 10}, {150, 0, 3000.0005, 10}}, {3, 3}},
      // By place: the highest row first; an even spacing shares a number,
      // a change of spacing starts a new one, and so does a change of bar.
      {2, 0.0,
       {{0, 0, 3000, 12}, {150, 0, 3000, 10}, {300, 0, 3000, 10}, {450, 0, 3000, 10},
        {700, 0, 3000, 10}, {950, 0, 3000, 10}},
       {5, 4, 4, 3, 3, 3}},
      // The same mat turned a quarter: places are read in the mat's frame.
      {2, 1.5707963267948966,
       {{0, 0, 3000, 12}, {150, 0, 3000, 10}, {300, 0, 3000, 10}, {450, 0, 3000, 10},
        {700, 0, 3000, 10}, {950, 0, 3000, 10}},
       {5, 4, 4, 3, 3, 3}},
      // One bar gets 3; an unknown order gives every bar 3.
      {2, 0.0, {{0, 0, 3000, 10}}, {3}},
      {7, 0.0, {{0, 0, 3000, 12}, {150, 0, 1000, 10}, {300, 0, 2000, 8}}, {3, 3, 3}},
  };
  for (const Case& c : cases) {
    build(c.bars, c.angle);
    g_wap_raveze.positionOrder = c.order;
    wap_mat_number_positions(&mat_, bars_, bands_);
    EXPECT_EQ(numbers(), c.expected) << "Posnummer " << c.order << " angle " << c.angle;
    for (MatBar* b = bands_; b; b = b->next) EXPECT_EQ(b->number, 0);
    wap_matbar_list_free(bars_);
    wap_matbar_list_free(bands_);
    bars_ = bands_ = nullptr;
  }
}

// A partner a join emptied (length 0, state 700) takes no number, so the
// mat's positions run on without a gap.
TEST_F(PositionNumbers, APartnerJoinedAwayTakesNoNumber) {
  build({{0, 0, 3000, 12}, {3000, 0, 0, 12}, {150, 0, 3000, 10}});
  bars_->next->state = MAT_STATE_NOT_TAKEN;
  wap_mat_number_positions(&mat_, bars_, bands_);
  EXPECT_EQ(numbers(), (std::vector<int32_t>{3, 0, 4}));
}

TEST_F(PositionNumbers, AMatWithoutBarsNumbersOnlyItsBands) {
  build({});
  wap_mat_number_positions(&mat_, nullptr, bands_);
  for (MatBar* b = bands_; b; b = b->next) EXPECT_EQ(b->number, 0);
  wap_mat_number_positions(&mat_, nullptr, nullptr);
}

// ---------------------------------------------------------------------------
// Outline overlaps and list releases (no host needed).

std::vector<Point3> overlap(std::vector<Point3> a, std::vector<Point3> b) {
  Point3* out = nullptr;
  int32_t n = -1;
  wap_outline_overlap(a.data(), int32_t(a.size()), b.data(), int32_t(b.size()), &out, &n);
  std::vector<Point3> r(out, out + n);
  std::free(out);
  return r;
}

double area_of(const std::vector<Point3>& pts) {
  return pts.size() < 3 ? 0.0 : zv_polygon_area(pts.data(), int32_t(pts.size()), 2, 0.0);
}

TEST(OutlineOverlap, ContainmentPartialAndNone) {
  struct Case {
    std::vector<Point3> a, b;
    size_t points;
    double area;
  };
  std::vector<Point3> closed = rect(0, 0, 4000, 1500);
  closed.push_back(closed.front());
  const Case cases[] = {
      {rect(0, 0, 4000, 1500), rect(1000, 500, 2000, 1000), 4, 500000},      // B inside A
      {rect(1000, 500, 2000, 1000), rect(0, 0, 4000, 1500), 4, 500000},      // A inside B
      {rect(0, 0, 4000, 1500), rect(3000, -500, 5000, 1000), 4, 1000000},    // partial
      {rect(0, 0, 4000, 1500), rect(5000, 0, 6000, 1500), 0, 0},             // none
      {closed, rect(-100, -100, 5000, 2000), 4, 6000000},                    // repeated start
      {rect(0, 0, 4000, 1500), {{0, 0, 0}, {10, 0, 0}}, 0, 0},               // too few points
  };
  for (const Case& c : cases) {
    std::vector<Point3> r = overlap(c.a, c.b);
    EXPECT_EQ(r.size(), c.points);
    EXPECT_NEAR(area_of(r), c.area, 1.0);
    for (const Point3& p : r) EXPECT_EQ(p.z, 0.0);
  }
}

TEST(OutlineOverlap, InputsAreTurnedCounterClockwiseInPlace) {
  std::vector<Point3> a = {{0, 0, 0}, {0, 1500, 0}, {4000, 1500, 0}, {4000, 0, 0}};  // clockwise
  std::vector<Point3> b = rect(3000, 0, 5000, 1500);
  Point3* out = nullptr;
  int32_t n = 0;
  wap_outline_overlap(a.data(), 4, b.data(), 4, &out, &n);
  EXPECT_EQ(zv_points_orientation(a.data(), 4), ZV_CCW);
  EXPECT_EQ(zv_points_orientation(b.data(), 4), ZV_CCW);
  EXPECT_EQ(n, 4);
  std::free(out);
}

TEST(ListReleases, EmptyAndFullLists) {
  wap_laying_area_list_free(nullptr);
  wap_mat_list_free(nullptr);
  wap_opening_list_free(nullptr);
  wap_laying_strip_list_free(nullptr);
  wap_reinf_area_list_free(nullptr);
  wap_matbar_list_free(nullptr);
  // Two records each with outlines: the leak checker sees anything left.
  auto* mats = static_cast<RollMat*>(std::calloc(1, sizeof(RollMat)));
  mats->outline = heap_points(rect(0, 0, 1, 1));
  mats->next = static_cast<RollMat*>(std::calloc(1, sizeof(RollMat)));
  wap_mat_list_free(mats);
  auto* strips = static_cast<LayingStrip*>(std::calloc(1, sizeof(LayingStrip)));
  strips->outline = heap_points(rect(0, 0, 1, 1));
  wap_laying_strip_list_free(strips);
  auto* areas = static_cast<MatReinforcementArea*>(std::calloc(1, sizeof(MatReinforcementArea)));
  areas->outline = heap_points(rect(0, 0, 1, 1));
  wap_reinf_area_list_free(areas);
  auto* laying = static_cast<MatLayingArea*>(std::calloc(1, sizeof(MatLayingArea)));
  laying->outline = heap_points(rect(0, 0, 1, 1));
  wap_laying_area_list_free(laying);
  auto* openings = static_cast<MatOpening*>(std::calloc(1, sizeof(MatOpening)));
  openings->outline = heap_points(rect(0, 0, 1, 1));
  wap_opening_list_free(openings);
}

// ---------------------------------------------------------------------------
// Skew reduction and laying data (settings and project data of a session).

class EngineSession : public bewextest::RavezeSession {
 protected:
  std::string sections() override {
    return "[RAVEZE]\r\nBetonKwaliteit=C20/25,C25/30\r\nLaslengteFactoren=40,50\r\n";
  }
  std::string parameters() override { return "Min_hoh=100\r\nMax_hoh=200\r\nScheefReductie=100\r\n"; }
  void setSkewSwitch(int32_t on) {
    CProjData r;
    wap_projdata_load(&r);
    wap_projdata_set_skew_reduction(&r, on);
    ASSERT_EQ(wap_projdata_save(&r), 0);
  }
  std::vector<Point3> reduce(const std::vector<Point3>& in, int32_t side) {
    Point3* pts = heap_points(in);
    int32_t n = int32_t(in.size());
    wap_mat_skew_reduction(&pts, &n, side);
    std::vector<Point3> out(pts, pts + n);
    std::free(pts);
    return out;
  }
};

// Four points with one oblique edge of run 1000 and rise 1000.
const std::vector<Point3> kQuad = {{0, 0, 0}, {2000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}};

bool axis_parallel_edges(const std::vector<Point3>& pts) {
  for (size_t i = 0; i < pts.size(); ++i) {
    const Point3 &a = pts[i], &b = pts[(i + 1) % pts.size()];
    if (std::fabs(a.x - b.x) > 1e-6 && std::fabs(a.y - b.y) > 1e-6) return false;
  }
  return true;
}

TEST_F(EngineSession, SkewReductionPutsStairsOnTheAskedSide) {
  setSkewSwitch(1);
  struct Case {
    int32_t side;
    int32_t bad;  // the answer no corner may give against the original
  };
  for (Case c : {Case{WAP_SKEW_INSIDE, ZV_OUTSIDE}, Case{WAP_SKEW_OUTSIDE, ZV_INSIDE}}) {
    std::vector<Point3> out = reduce(kQuad, c.side);
    // Nine stairs of 100 and the tenth ending at the corner: 18 corners,
    // three untouched corners and the closing corner of the last stair.
    EXPECT_EQ(out.size(), 22u) << c.side;
    EXPECT_TRUE(axis_parallel_edges(out)) << c.side;
    for (const Point3& p : out)
      EXPECT_NE(zv_point_in_pointlist(kQuad.data(), 4, p, 0, 0.05), c.bad)
          << c.side << ": " << p.x << "," << p.y;
    // Ten stairs of half a step's area each, taken off or added.
    double expected = 1500000 + (c.side == WAP_SKEW_INSIDE ? -1 : 1) * 10 * 5000;
    EXPECT_NEAR(area_of(out), expected, 1.0) << c.side;
  }
  // Axis-parallel outlines come back with the same corners.
  std::vector<Point3> r = reduce(rect(0, 0, 4000, 1500), WAP_SKEW_INSIDE);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_NEAR(area_of(r), 6000000, 1e-6);
}

TEST_F(EngineSession, SkewReductionOffLeavesTheOutline) {
  // The project's switch off.
  setSkewSwitch(0);
  std::vector<Point3> out = reduce(kQuad, WAP_SKEW_INSIDE);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[2].x, 1000);
  // The switch on but ScheefReductie below 0.001.
  setSkewSwitch(1);
  g_wap_raveze.skewReduction = 0.0009;
  out = reduce(kQuad, WAP_SKEW_INSIDE);
  EXPECT_EQ(out.size(), 4u);
}

TEST_F(EngineSession, SkewReductionKeepsEveryEdgeOfALongOutline) {
  setSkewSwitch(1);
  // A forty-sided outline of radius 5000: 40 oblique edges of about 785
  // with steps of 10 need thousands of points.
  std::vector<Point3> ring;
  for (int i = 0; i < 40; ++i) {
    double a = (i + 0.5) * 2 * 3.14159265358979 / 40;
    ring.push_back({5000 * std::cos(a), 5000 * std::sin(a), 0});
  }
  g_wap_raveze.skewReduction = 10;
  std::vector<Point3> out = reduce(ring, WAP_SKEW_INSIDE);
  EXPECT_GT(out.size(), 1000u);
  EXPECT_TRUE(axis_parallel_edges(out));
  // Every corner of the original stays on the reduced outline: no edge was
  // dropped and closed with a chord.
  for (const Point3& p : ring)
    EXPECT_EQ(zv_point_in_pointlist(out.data(), int32_t(out.size()), p, 0, 0.05), ZV_ON_BOUNDARY);
  EXPECT_NEAR(area_of(out), area_of(ring), area_of(ring) * 0.02);
  EXPECT_FALSE(has(fresh(), L"array max exceeded"));

  // Steps so small that the stairs would pass the bound: the outline stays.
  g_wap_raveze.skewReduction = 0.01;
  out = reduce(ring, WAP_SKEW_INSIDE);
  EXPECT_EQ(out.size(), 40u);
  EXPECT_TRUE(has(fresh(), L"DEBUG : array max exceeded for ScheefRedcutie!"));
}

// A mat of 4000 x 1500 with the laying data's inputs around it.
class LayingData : public EngineSession {
 protected:
  void TearDown() override {
    wap_laying_strip_list_free(strips_);
    wap_laying_area_list_free(laying_);
    wap_reinf_area_list_free(areas_);
    wap_opening_list_free(openings_);
    std::free(mat_.outline);
    EngineSession::TearDown();
  }
  void makeMat(int32_t side, int32_t kind) {
    std::free(mat_.outline);
    mat_ = RollMat{};
    mat_.outline = heap_points(rect(0, 0, 4000, 1500));
    mat_.outlineCount = 4;
    mat_.side = side;
    mat_.kind = kind;
    mat_.lapFactor = 33;
    wcscpy(mat_.steelGrade, L"OUD");
  }
  void addLaying(const std::vector<Point3>& outline, const wchar_t* grade) {
    auto* a = static_cast<MatLayingArea*>(std::calloc(1, sizeof(MatLayingArea)));
    a->outline = heap_points(outline);
    a->outlineCount = int32_t(outline.size());
    wcscpy(a->concreteGrade, grade);
    wcscpy(a->steelGrade, L"B500B");
    a->next = laying_;
    laying_ = a;
  }
  void addArea(const std::vector<Point3>& outline, const wchar_t* mainSection,
               const wchar_t* distributionSection) {
    auto* a = static_cast<MatReinforcementArea*>(std::calloc(1, sizeof(MatReinforcementArea)));
    a->outline = heap_points(outline);
    a->outlineCount = int32_t(outline.size());
    wcscpy(a->mainSection, mainSection);
    wcscpy(a->distributionSection, distributionSection);
    MatReinforcementArea** tail = &areas_;
    while (*tail) tail = &(*tail)->next;
    *tail = a;
  }
  void addOpening(const std::vector<Point3>& outline, int32_t flags) {
    auto* o = static_cast<MatOpening*>(std::calloc(1, sizeof(MatOpening)));
    o->outline = heap_points(outline);
    o->outlineCount = int32_t(outline.size());
    wap_opening_flags_from_value(o, flags);
    o->next = openings_;
    openings_ = o;
  }
  void run() {
    wap_laying_strip_list_free(strips_);
    strips_ = nullptr;
    wap_mat_laying_data(&mat_, areas_, laying_, openings_, &strips_);
  }
  std::vector<const LayingStrip*> strips() const {
    std::vector<const LayingStrip*> v;
    for (const LayingStrip* s = strips_; s; s = s->next) v.push_back(s);
    return v;
  }

  RollMat mat_{};
  LayingStrip* strips_ = nullptr;
  MatLayingArea* laying_ = nullptr;
  MatReinforcementArea* areas_ = nullptr;
  MatOpening* openings_ = nullptr;
};

TEST_F(LayingData, LapFactorAndSteelGradeFromTheLayingArea) {
  struct Case {
    std::vector<Point3> outline;
    const wchar_t* grade;
    double factor;
    const wchar_t* steel;
  };
  const Case cases[] = {
      {rect(-1000, -1000, 9000, 9000), L"C25/30", 50, L"B500B"},
      {rect(-1000, -1000, 9000, 9000), L"c25/30", 33, L"B500B"},  // case counts
      {rect(-1000, -1000, 9000, 9000), L"C30/37", 33, L"B500B"},  // not listed
      {rect(2000, -1000, 9000, 9000), L"C20/25", 40, L"B500B"},   // centre on its edge
      {rect(2100, -1000, 9000, 9000), L"C20/25", 33, L"OUD"},     // centre outside
  };
  for (const Case& c : cases) {
    wap_laying_area_list_free(laying_);
    laying_ = nullptr;
    addLaying(c.outline, c.grade);
    makeMat(MAT_SIDE_BOTTOM, MAT_KIND_MAIN);
    run();
    EXPECT_EQ(mat_.lapFactor, c.factor) << c.grade;
    EXPECT_STREQ(mat_.steelGrade, c.steel) << c.grade;
  }
}

TEST_F(LayingData, StripsInListOrderWithTheirSections) {
  addArea(rect(-500, -500, 5000, 2000), L"10-150", L"8-200");   // covers the whole mat
  addArea(rect(3000, 0, 5000, 1500), L"12-100", L"8-100");      // the right quarter
  addArea(rect(6000, 0, 7000, 1500), L"10-150", L"8-200");      // beside the mat
  addOpening(rect(1000, 500, 1500, 1000), 5);                    // interrupts bottom main
  makeMat(MAT_SIDE_BOTTOM, MAT_KIND_MAIN);
  run();
  std::vector<const LayingStrip*> s = strips();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_STREQ(s[0]->name, L"10-150");
  EXPECT_NEAR(s[0]->overlapArea, 6000000, 1);  // the mat outline itself
  EXPECT_EQ(s[0]->outlineCount, 4);
  EXPECT_EQ(s[0]->spacing, 150);
  EXPECT_EQ(s[0]->diameter1, 10);
  EXPECT_NEAR(s[0]->steelArea, 523.6, 0.05);
  EXPECT_STREQ(s[1]->name, L"12-100");
  EXPECT_NEAR(s[1]->overlapArea, 1500000, 1);
  EXPECT_STREQ(s[2]->name, L"SPAR");
  EXPECT_EQ(s[2]->interrupt, 1);
  EXPECT_EQ(s[2]->steelArea, 0);
  EXPECT_NEAR(s[2]->overlapArea, 250000, 1);
  // The outlines the overlaps turned stay counter-clockwise.
  EXPECT_EQ(zv_points_orientation(mat_.outline, 4), ZV_CCW);
}

TEST_F(LayingData, InterruptFlagForEachLayerAndDirection) {
  struct Case {
    int32_t flags, side, kind, interrupt;
  };
  const Case cases[] = {
      {6, MAT_SIDE_TOP, MAT_KIND_MAIN, 1},           {6, MAT_SIDE_BOTTOM, MAT_KIND_MAIN, 0},
      {10, MAT_SIDE_TOP, MAT_KIND_DISTRIBUTION, 1},  {10, MAT_SIDE_TOP, MAT_KIND_MAIN, 0},
      {5, MAT_SIDE_BOTTOM, MAT_KIND_MAIN, 1},        {5, MAT_SIDE_BOTTOM, MAT_KIND_DISTRIBUTION, 0},
      {9, MAT_SIDE_BOTTOM, MAT_KIND_DISTRIBUTION, 1}, {9, 0, MAT_KIND_DISTRIBUTION, 1},
  };
  for (const Case& c : cases) {
    wap_opening_list_free(openings_);
    openings_ = nullptr;
    // The mat lies wholly inside the opening: the strip is the mat outline.
    addOpening(rect(-100, -100, 5000, 2000), c.flags);
    makeMat(c.side, c.kind);
    run();
    std::vector<const LayingStrip*> s = strips();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_STREQ(s[0]->name, L"SPAR");
    EXPECT_NEAR(s[0]->overlapArea, 6000000, 1);
    EXPECT_EQ(s[0]->interrupt, c.interrupt) << c.flags << " " << c.side << " " << c.kind;
  }
}

TEST_F(LayingData, DistributionMatsTakeTheDistributionFields) {
  addArea(rect(-500, -500, 5000, 2000), L"10-150", L"8-200");
  makeMat(MAT_SIDE_TOP, MAT_KIND_DISTRIBUTION);
  run();
  std::vector<const LayingStrip*> s = strips();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_STREQ(s[0]->name, L"8-200");
  EXPECT_EQ(s[0]->spacing, 200);
  EXPECT_EQ(s[0]->diameter1, 8);
}

}  // namespace
