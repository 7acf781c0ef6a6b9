// Offset corner points and the insulation zigzag: tables of segment rows
// and their polyline vertices, and of hatch angles and their teeth.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/tek_line_geometry.h"
#include "gildrum_fixture.h"
#include "zv_pline.h"
#include "zv_select.h"

using namespace gildrumtest;

namespace {

std::vector<Point3> reduce(const std::vector<Point3>& in, int open) {
  int32_t n = static_cast<int32_t>(in.size());
  Point3* p = static_cast<Point3*>(std::malloc(in.size() * sizeof(Point3)));
  std::memcpy(p, in.data(), in.size() * sizeof(Point3));
  EXPECT_EQ(tek_points_reduce(&n, &p, open), 0);
  std::vector<Point3> out(p, p + n);
  std::free(p);
  return out;
}

void expect_points(const std::vector<Point3>& got, const std::vector<Point3>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < got.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(got[k].x, want[k].x, 1e-9);
    EXPECT_NEAR(got[k].y, want[k].y, 1e-9);
  }
}

TEST(PointsReduce, CornersRunsAndGaps) {
  const struct {
    const char* what;
    std::vector<Point3> segments;
    int open;
    std::vector<Point3> vertices;
  } cases[] = {
      {"right angle", {{0, 0, 0}, {10, 0, 0}, {12, 2, 0}, {12, 10, 0}}, 1, {{0, 0, 0}, {12, 0, 0}, {12, 10, 0}}},
      {"collinear run",
       {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 0, 0}, {20, 0, 0}, {30, 0, 0}},
       1,
       {{0, 0, 0}, {30, 0, 0}}},
      {"parallel gap", {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {20, 5, 0}}, 1, {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {20, 5, 0}}},
      {"one segment", {{0, 0, 0}, {10, 0, 0}}, 1, {{0, 0, 0}, {10, 0, 0}}},
      {"closed ring",
       {{1, 0, 0}, {9, 0, 0}, {10, 1, 0}, {10, 9, 0}, {9, 10, 0}, {1, 10, 0}, {0, 9, 0}, {0, 1, 0}},
       0,
       {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expect_points(reduce(c.segments, c.open), c.vertices);
  }
}

// The zigzag over a band of 10 between the rows y = 10 (first) and y = 0.
std::vector<Point3> zigzag(double alpha, double length) {
  const Point3 r1[] = {{0, 10, 0}, {length, 10, 0}};
  const Point3 r2[] = {{0, 0, 0}, {length, 0, 0}};
  Point3* z = nullptr;
  int32_t n = 0;
  EXPECT_EQ(tek_insulation_zigzag_vertices(r1, r2, 2, alpha, &z, &n), 0);
  std::vector<Point3> out(z, z + n);
  std::free(z);
  return out;
}

TEST(InsulationZigzag, TeethByAngle) {
  // 45 degrees: pitch 10, 95 / 10 rounds half up to 10 teeth of 9.5.
  std::vector<Point3> z = zigzag(45.0, 95.0);
  ASSERT_EQ(z.size(), 12u);
  EXPECT_NEAR(z[0].y, 5.0, 1e-9);
  EXPECT_NEAR(z[1].x, 4.75, 1e-9);
  for (size_t k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(std::fabs(z[k].y - 5.0), 5.0, 1e-9);  // on an edge of the band
    if (k > 1) {
      EXPECT_NEAR(z[k].x - z[k - 1].x, 9.5, 1e-9);
      EXPECT_NEAR(z[k].y + z[k - 1].y, 10.0, 1e-9);  // alternating edges
    }
  }
  EXPECT_NEAR(z.back().x, 95.0, 1e-9);
  EXPECT_NEAR(z.back().y, 5.0, 1e-9);

  const struct {
    double setting;   // [Lijnen] IsolatieArceringHoek
    size_t vertices;  // teeth + 2
  } cases[] = {
      {20.0, 5 + 2},    // used as 30: pitch 17.32, 5.48 teeth
      {-160.0, 5 + 2},  // used as 150: the pitch's size as at 30
      {120.0, 16 + 2},  // pitch 5.77 by size, 16.45 teeth
      {90.0, 544 + 2},  // pitch as at 89 degrees: bounded
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    double alpha = std::fabs(c.setting) < 30 ? 30 : (std::fabs(c.setting) > 150 ? 150 : c.setting);
    EXPECT_EQ(zigzag(alpha, 95.0).size(), c.vertices);
  }
  // Shorter than half a pitch: straight to the next centre point.
  EXPECT_EQ(zigzag(45.0, 4.0).size(), 2u);
}

class ZigzagDrawing : public GildrumSession {
 protected:
  void prepare() override { install_.write("GILDRUM.INI", "[Lijnen]\r\nIsolatieArceringHoek=20\r\n"); }
};

TEST_F(ZigzagDrawing, SettingIsBoundedAndRowsFollowTheMergedCentreLine) {
  EXPECT_EQ(tek_insulation_hatch_angle(), 30.0);
  // Three row segments on one line merge into one centre segment: the
  // teeth still read the band width of the rows.
  const Point3 r1[] = {{0, 10, 0}, {40, 10, 0}, {80, 10, 0}, {120, 10, 0}};
  const Point3 r2[] = {{0, 0, 0}, {40, 0, 0}, {80, 0, 0}, {120, 0, 0}};
  ASSERT_EQ(tek_insulation_zigzag_points(r1, r2, 4, L"ISOLATIE"), 0);
  EntityName last;
  ASSERT_EQ(zv_entlast(&last), 0);
  Point3* v = nullptr;
  int32_t n = 0;
  ASSERT_EQ(zv_pline_vertices(last, &v, &n), 0);
  EXPECT_EQ(n, 7 + 2);  // 120 / 17.32 = 6.93 teeth
  std::free(v);
}

}  // namespace
