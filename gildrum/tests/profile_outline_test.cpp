// Profile outlines: the shapes of the families in their arc modes, and user
// outlines read from ZVALGPG.PRF.
#include <cmath>

#include "profile_fixture.h"
#include "steel/tl_files.h"
#include "steel/tl_outline.h"

using namespace gildrumtest;

namespace {

const std::string kOutlineProfiles = std::string(kSmallProfiles) + R"(
PROFILE INP200 h=20 b=9 D=1.4 t=.75 tf=1.13 r1=.75 r2=.45 A=33.4 id=3
PROFILE UNP200 h=20 b=7.5 D=.8 t=.85 tf=1.15 r1=1.15 r2=.6 A=32.2 id=3
PROFILE $PLAAT1 h=10 b=20 A=200 id=1
PROFILE $RING h=10 b=10 A=50 id=1
PROFILE $ZONDER h=30 b=40 A=1200 id=1
)";

const char* kUserOutlines =
    "$PLAAT1\n5\n -100.00   -50.00\n  100.00   -50.00\n  100.00    50.00\n -100.00    50.00\n"
    " -100.00   -50.00\n"
    "\n"
    "$ring\n9\n  -50.00   -50.00\n   50.00   -50.00\n   50.00    50.00\n  -50.00    50.00\n"
    "    1e38     1e38\n  -20.00   -20.00\n   20.00   -20.00\n   20.00    20.00\n  -20.00    20.00\n"
    "$PLAAT1\n1\n    9.00     9.00\n";

class Outlines : public ProfileSession {
 protected:
  void prepare() override {
    install_.write("ZVALGPG.DAT", profile_file(kOutlineProfiles));
    install_.write("ZVALGPG.PRF", kUserOutlines);
  }
  void SetUp() override {
    ProfileSession::SetUp();
    tl_init_file_kinds();
  }
  void TearDown() override {
    tl_outline_free(&o_);
    ProfileSession::TearDown();
  }
  // The outline of name in mode; its properties in props_.
  const ProfileOutline& outline(const wchar_t* name, int mode) {
    wchar_t n[81];
    wcsncpy(n, name, 80);
    n[80] = 0;
    props_ = ProfileProperties{};
    tl_profile_outline(n, nullptr, &o_, mode, &props_);
    return o_;
  }
  static int separators(const ProfileOutline& o) {
    int n = 0;
    for (int i = 0; i < o.count; ++i) n += o.points[i].x >= kTlSeparatorLimit;
    return n;
  }
  ProfileOutline o_ = {};
  ProfileProperties props_{};
};

void expect_point(const ProfileOutlinePoint& p, double x, double y, double bulge = 0) {
  EXPECT_NEAR(p.x, x, 1e-3);
  EXPECT_NEAR(p.y, y, 1e-3);
  EXPECT_NEAR(p.bulge, bulge, 1e-4);
}

TEST_F(Outlines, RectanglesInModeFour) {
  for (const wchar_t* name : {L"HEA200", L"IPE200", L"$RING", L"B60*5"}) {
    const ProfileOutline& o = outline(name, TL_ARC_BOX);
    ASSERT_EQ(o.count, 4) << name;
    const double h = props_.v[TL_H], b = props_.v[TL_B];
    expect_point(o.points[0], -b / 2, -h / 2);
    expect_point(o.points[1], b / 2, -h / 2);
    expect_point(o.points[2], b / 2, h / 2);
    expect_point(o.points[3], -b / 2, h / 2);
  }
  EXPECT_FLOAT_EQ(outline(L"HEA200", TL_ARC_BOX).points[2].y, 95);
  EXPECT_FLOAT_EQ(props_.v[TL_H], 190);  // millimetres
  EXPECT_FLOAT_EQ(outline(L"BALK300*200", TL_ARC_BULGE).points[2].x, 100);
  EXPECT_EQ(outline(L"NIETS", TL_ARC_BULGE).count, 0);
}

TEST_F(Outlines, ISections) {
  const ProfileOutline& sharp = outline(L"HEA200", TL_ARC_SHARP);
  ASSERT_EQ(sharp.count, 12);
  // The root arcs become the corners of web and flanges.
  expect_point(sharp.points[3], 3.25, -85);
  expect_point(sharp.points[4], 3.25, 85);
  expect_point(sharp.points[10], -3.25, -85);
  const ProfileOutline& arcs = outline(L"HEA200", TL_ARC_BULGE);
  ASSERT_EQ(arcs.count, 16);
  const double q = std::tan(M_PI / 8);
  expect_point(arcs.points[3], 3.25 + 18, -85, -q);
  expect_point(arcs.points[4], 3.25, -85 + 18);
  expect_point(arcs.points[5], 3.25, 85 - 18, -q);
  expect_point(arcs.points[6], 3.25 + 18, 85);
  EXPECT_EQ(outline(L"HEA200", TL_ARC_POLYGON).count, 24);
  // The half section: the lookup halved h.
  const ProfileOutline& half = outline(L"IPE200/2", TL_ARC_BULGE);
  ASSERT_EQ(half.count, 10);
  expect_point(half.points[0], -50, -50);
  expect_point(half.points[5], 2.8, 50);
}

TEST_F(Outlines, TubesAndBars) {
  const ProfileOutline& tube = outline(L"B60*5", TL_ARC_POLYGON);
  ASSERT_EQ(tube.count, 27);
  EXPECT_GE(tube.points[13].x, kTlSeparatorLimit);
  expect_point(tube.points[0], -30, 0);
  expect_point(tube.points[3], 0, -30);
  expect_point(tube.points[12], -30, 0);
  expect_point(tube.points[14], -25, 0);
  expect_point(tube.points[17], 0, 25);
  EXPECT_FLOAT_EQ(props_.v[TL_H], 60);
  EXPECT_FLOAT_EQ(props_.v[TL_B], 60);
  EXPECT_EQ(outline(L"B60*5", TL_ARC_SHARP).count, 27);  // a circle is never sharp
  const ProfileOutline& bulged = outline(L"B60*5", TL_ARC_BULGE);
  ASSERT_EQ(bulged.count, 11);
  EXPECT_NEAR(bulged.points[0].bulge, std::tan(M_PI / 8), 1e-5);
  EXPECT_NEAR(bulged.points[6].bulge, -std::tan(M_PI / 8), 1e-5);
  const ProfileOutline& noWall = outline(L"B60*0", TL_ARC_POLYGON);
  EXPECT_EQ(noWall.count, 13);
  EXPECT_EQ(separators(noWall), 0);
  const ProfileOutline& bar = outline(L"ROND20", TL_ARC_POLYGON);
  ASSERT_EQ(bar.count, 15);  // the inner circle falls on the centre
  expect_point(bar.points[14], 0, 0);
}

TEST_F(Outlines, TeeAngleAndBox) {
  // The file's T section has no toe and tip radii: half and a quarter of r1.
  const ProfileOutline& tee = outline(L"T80*80*9", TL_ARC_BULGE);
  EXPECT_FLOAT_EQ(props_.v[TL_R2], 4.5f);
  EXPECT_FLOAT_EQ(props_.v[TL_R3], 2.25f);
  EXPECT_EQ(tee.count, 14);
  expect_point(tee.points[0], -40, -40);
  const ProfileOutline& angle = outline(L"H50*50*5", TL_ARC_SHARP);
  ASSERT_EQ(angle.count, 6);
  expect_point(angle.points[2], 25, -20);   // toe corner of the lower leg
  expect_point(angle.points[3], -20, -20);  // root corner
  expect_point(angle.points[4], -20, 25);
  // The box takes 2.5 t and 1.5 t, whatever radii its name gives.
  const ProfileOutline& box = outline(L"K120*80*6*20*10", TL_ARC_BULGE);
  ASSERT_EQ(box.count, 18);
  EXPECT_EQ(separators(box), 1);
  EXPECT_GE(box.points[8].x, kTlSeparatorLimit);
  expect_point(box.points[0], -40, -45, std::tan(M_PI / 8));
  expect_point(box.points[1], -25, -60);
  expect_point(box.points[7], -40, 45);
  expect_point(box.points[9], -40 + 15 - 9, 45, -std::tan(M_PI / 8));  // inner corner arc
  expect_point(box.points[10], -25, 54);
  expect_point(box.points[17], -34, 45);
  const ProfileOutline& sharpBox = outline(L"K120*80*6", TL_ARC_SHARP);
  ASSERT_EQ(sharpBox.count, 9);
  expect_point(sharpBox.points[5], -34, 54);
  const ProfileOutline& polyBox = outline(L"K120*80*6", TL_ARC_POLYGON);
  ASSERT_EQ(polyBox.count, 35);  // the first outer and inner points closed again
  expect_point(polyBox.points[16], -40, -45);
  expect_point(polyBox.points[34], -34, 45);
}

// The flange faces of INP and UNP slope by the file's value: the sharp
// corners of toe and root lie on a line of that slope.
TEST_F(Outlines, SlopedFlanges) {
  struct Case {
    const wchar_t* name;
    double slope, b, h;
    int sharpCount, polygonCount;
  };
  for (const Case& c : {Case{L"INP200", 0.14, 90, 200, 12, 36}, Case{L"UNP200", 0.08, 75, 200, 8, 20}}) {
    const ProfileOutline& o = outline(c.name, TL_ARC_SHARP);
    ASSERT_EQ(o.count, c.sharpCount) << c.name;
    const ProfileOutlinePoint toe = o.points[2], root = o.points[3];
    EXPECT_NEAR(toe.x, c.b / 2, 1e-3) << c.name;
    EXPECT_NEAR((root.y - toe.y) / (toe.x - root.x), c.slope, 1e-4) << c.name;
    // Upper flange mirrors the lower.
    EXPECT_NEAR(o.points[4].y, -root.y, 1e-3);
    EXPECT_NEAR(o.points[5].y, -toe.y, 1e-3);
    EXPECT_EQ(outline(c.name, TL_ARC_POLYGON).count, c.polygonCount) << c.name;
  }
  // UNP's web lies on the left: its root corner at tw - b/2.
  EXPECT_NEAR(outline(L"UNP200", TL_ARC_SHARP).points[3].x, 8.5 - 37.5, 1e-3);
}

TEST_F(Outlines, UserOutlines) {
  const ProfileOutline& plate = outline(L"$plaat1", TL_ARC_BULGE);
  ASSERT_EQ(plate.count, 5);  // the first entry of the name
  expect_point(plate.points[1], 100, -50);
  expect_point(plate.points[4], -100, -50);
  const ProfileOutline& ring = outline(L"$RING", TL_ARC_SHARP);
  ASSERT_EQ(ring.count, 9);  // the name line in lower case matches
  EXPECT_FLOAT_EQ(ring.points[4].x, kTlSeparator);
  EXPECT_FLOAT_EQ(ring.points[4].y, kTlSeparator);
  EXPECT_FLOAT_EQ(ring.points[4].bulge, 0);
  expect_point(ring.points[8], -20, 20);
  // In the data file, not in the outlines file: its bounding rectangle.
  const ProfileOutline& none = outline(L"$ZONDER", TL_ARC_BULGE);
  ASSERT_EQ(none.count, 4);
  expect_point(none.points[2], 200, 150);
  install_.write("ZVALGPG.PRF", "");
  EXPECT_EQ(outline(L"$RING", TL_ARC_BULGE).count, 4);
}

TEST_F(Outlines, UserOutlineFile) {
  struct Case {
    const char* file;
    const wchar_t* name;
    int result, count;
  };
  const std::string longLine = "$LANG\n2\n" + std::string(200, '1') + "\n   5.00     6.00\n";
  const Case cases[] = {
      {"ANDER\n1\n    1.00     2.00\n", L"$RING", -3, 0},
      {"", L"$RING", -3, 0},
      {"$NUL\n0\n$NA\n1\n    1.00     2.00\n", L"$NUL", 0, 0},
      {"$NEG\n-4\n", L"$NEG", 0, 0},
      {"$KORT\n3\n    1.00     2.00\n", L"$KORT", 0, 1},            // the file ends early
      {"$VEEL\n2000000000\n    1.00     2.00\n", L"$VEEL", 0, 1},  // no room taken for the count
      {longLine.c_str(), L"$LANG", 0, 2},                          // an over-long line stays one line
      {"$A\n1\n    0.00     0.00\n$B\n1\n    1.00     2.00\n$B\n2\n    3.00     4.00\n", L"$B", 0, 1},
  };
  for (const Case& c : cases) {
    install_.write("ZVALGPG.PRF", c.file);
    ProfileOutline o = {};
    EXPECT_EQ(tl_read_user_outline(c.name, &o), c.result) << c.file;
    EXPECT_EQ(o.count, c.count) << c.file;
    tl_outline_free(&o);
  }
  install_.write("ZVALGPG.PRF", longLine);
  ProfileOutline o = {};
  ASSERT_EQ(tl_read_user_outline(L"$LANG", &o), 0);
  expect_point(o.points[1], 5, 6);
  tl_outline_free(&o);
  fs::remove(install_.dir() / "ZVALGPG.PRF");
  EXPECT_EQ(tl_read_user_outline(L"$RING", &o), -2);
}

TEST_F(Outlines, PointsAndArcs) {
  ProfileOutline o = {};
  tl_outline_add_point(&o, 1, 1, 0);
  tl_outline_add_point(&o, 1.005f, 1.005f, 0.5f);  // closer than 0.01: the bulge only
  ASSERT_EQ(o.count, 1);
  EXPECT_FLOAT_EQ(o.points[0].bulge, 0.5f);
  tl_outline_clear(&o);
  tl_outline_add_arc(&o, 0, 0, 10, 0, M_PI / 2, M_PI / 6, TL_ARC_POLYGON);
  ASSERT_EQ(o.count, 4);
  expect_point(o.points[1], 10 * std::cos(M_PI / 6), 5);
  expect_point(o.points[3], 0, 10);
  tl_outline_clear(&o);
  tl_outline_add_arc(&o, 0, 0, 10, 0, M_PI / 2, M_PI / 6, 7);
  EXPECT_EQ(o.count, 0);
  // Many points grow the array.
  for (int i = 0; i < 1000; ++i) tl_outline_add_point(&o, float(i), 0, 0);
  EXPECT_EQ(o.count, 1000);
  tl_outline_free(&o);
  EXPECT_EQ(o.points, nullptr);
}

}  // namespace
