// PLINE widths as programs send them: PLINEWID as the width of a new
// polyline, and "_W" start and end widths per segment that carry on into
// the next segments (an arrowhead drawn inside a line).
#include "cmd_test_util.h"

class PlineWidth : public CmdTest {
 protected:
  // The start and end widths of each vertex of the newest polyline, or the
  // constant width for every vertex when it has no per-vertex widths.
  static std::vector<std::pair<double, double>> widths() {
    std::vector<std::pair<double, double>> out;
    resbuf* l = last();
    int n = 0;
    for (const resbuf* r = l; r; r = r->rbnext)
      if (r->restype == 10) ++n;
    for (int i = 0; i < n; ++i) {
      double s = real(l, 40, i), e = real(l, 41, i);
      if (s == -12345.0) s = e = real(l, 43);
      out.push_back({s, e});
    }
    acutRelRb(l);
    return out;
  }
  static void set_plinewid(double w) {
    resbuf v;
    v.restype = RTREAL;
    v.resval.rreal = w;
    ASSERT_EQ(acedSetVar(L"PLINEWID", &v), RTNORM);
  }
};


TEST_F(PlineWidth, PlinewidIsTheWidthOfANewPolyline) {
  set_plinewid(5.0);
  double a[3] = {0, 0, 0}, b[3] = {100, 0, 0};
  ASSERT_EQ(cmd(RTSTR, L"_PLINE", RT3DPOINT, a, RT3DPOINT, b, RTSTR, L""), RTNORM);
  auto w = widths();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_DOUBLE_EQ(w[0].first, 5.0);
  EXPECT_DOUBLE_EQ(w[0].second, 5.0);
  EXPECT_TRUE(transcript_has(L"Current line-width is 5"));
}

// One arrow: line, arrowhead (base 20 at p1, tip at p2), rest of the line;
// two arrows: a head pointing back, line, a head pointing on, the rest.
TEST_F(PlineWidth, SegmentWidthsCarryOn) {
  set_plinewid(0.0);
  double s[3] = {0, 0, 0}, p1[3] = {40, 0, 0}, p2[3] = {50, 0, 0}, p3[3] = {100, 0, 0},
         p4[3] = {60, 0, 0}, p5[3] = {70, 0, 0};
  ASSERT_EQ(cmd(RTSTR, L"_PLINE", RT3DPOINT, s, RTSTR, L"_W", RTREAL, 2.0, RTREAL, 2.0, RT3DPOINT,
                p1, RTSTR, L"_W", RTREAL, 20.0, RTREAL, 2.0, RT3DPOINT, p2, RT3DPOINT, p3, RTSTR,
                L""),
            RTNORM);
  auto w = widths();
  std::vector<std::pair<double, double>> one = {{2, 2}, {20, 2}, {2, 2}, {2, 2}};
  EXPECT_EQ(w, one);

  ASSERT_EQ(cmd(RTSTR, L"_PLINE", RT3DPOINT, s, RTSTR, L"_W", RTREAL, 2.0, RTREAL, 2.0, RT3DPOINT,
                p1, RTSTR, L"_W", RTREAL, 2.0, RTREAL, 20.0, RT3DPOINT, p2, RTSTR, L"_W", RTREAL,
                2.0, RTREAL, 2.0, RT3DPOINT, p4, RTSTR, L"_W", RTREAL, 20.0, RTREAL, 2.0,
                RT3DPOINT, p5, RT3DPOINT, p3, RTSTR, L""),
            RTNORM);
  w = widths();
  std::vector<std::pair<double, double>> two = {{2, 2}, {2, 20}, {2, 2}, {20, 2}, {2, 2}, {2, 2}};
  EXPECT_EQ(w, two);
  // PLINEWID is the program's to restore; the command leaves it alone.
  resbuf v;
  ASSERT_EQ(acedGetVar(L"PLINEWID", &v), RTNORM);
  EXPECT_DOUBLE_EQ(v.resval.rreal, 0.0);
}
