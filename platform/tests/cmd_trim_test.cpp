// TRIM of lines, arcs and circles against lines, circles, arcs and
// polylines as cutting edges.
#include "cmd_test_util.h"

#include <cmath>

namespace {

// Handles of the main entities in drawing order.
std::vector<std::wstring> handles(CmdTest& t, std::vector<resbuf*> ents) {
  std::vector<std::wstring> out;
  for (resbuf* l : ents) {
    for (const resbuf* r = l; r; r = r->rbnext)
      if (r->restype == 5) out.push_back(r->resval.rstring);
    acutRelRb(l);
  }
  (void)t;
  return out;
}

double deg(double rad) { return rad * 180 / M_PI; }

}  // namespace

class TrimTest : public CmdTest {
 protected:
  // Draws the script, then trims the entity `victim` (index in drawing
  // order) picked at `at`, with every other entity as a cutting edge.
  int trim(const wchar_t* script, size_t victim, const wchar_t* at) {
    arv::host_run_script(script);
    auto h = handles(*this, entities());
    std::vector<std::wstring> toks;
    resbuf* l = acutBuildList(RTSTR, L"_.TRIM", 0);
    resbuf* tail = l;
    auto push = [&](const std::wstring& s) {
      tail->rbnext = acutBuildList(RTSTR, s.c_str(), 0);
      tail = tail->rbnext;
    };
    for (size_t k = 0; k < h.size(); ++k)
      if (k != victim) push(L"#" + h[k]);
    push(L"");
    push(L"#" + h[victim] + L"@" + at);
    push(L"");
    int rc = acedCmdS(l);
    acutRelRb(l);
    return rc;
  }
};

TEST_F(TrimTest, LineAgainstCurvedAndPolylineEdges) {
  struct Case {
    const wchar_t* script;  // the edge first, then the line 0,0 - 10,0
    double x0, x1;          // what remains of the line picked at 8,0
  } cases[] = {
      {L"CIRCLE 5,0 2\nLINE 0,0 10,0\n\n", 0, 7},
      {L"ARC C 5,0 5,2 5,-2\nLINE 0,0 10,0\n\n", 0, 3},  // the arc's left half only
      {L"PLINE 4,-1 4,1 6,1\n\nLINE 0,0 10,0\n\n", 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1);
    TearDown();
    SetUp();
    ASSERT_EQ(trim(c.script, 1, L"8,0,0"), RTNORM);
    resbuf* l = last();
    EXPECT_NEAR(pt(l, 10)[0], c.x0, 1e-9);
    EXPECT_NEAR(pt(l, 11)[0], c.x1, 1e-9);
    acutRelRb(l);
  }
}

TEST_F(TrimTest, CircleBecomesTheArcAwayFromThePick) {
  // Vertical line x=0 crosses the circle at 90 and 270 degrees.
  ASSERT_EQ(trim(L"CIRCLE 0,0 5\nLINE 0,-10 0,10\n\n", 0, L"5,0,0"), RTNORM);
  EXPECT_EQ(types(), L"LINE ARC");
  resbuf* l = last();
  EXPECT_NEAR(deg(real(l, 50)), 90, 1e-9);
  EXPECT_NEAR(deg(real(l, 51)), 270, 1e-9);
  EXPECT_DOUBLE_EQ(real(l, 40), 5);
  acutRelRb(l);
}

TEST_F(TrimTest, ArcShortenedAtAnEndOrSplitInTheMiddle) {
  // Arc from 0 to 180 degrees, radius 5 round the origin.
  const wchar_t* draw = L"ARC C 0,0 5,0 -5,0\n";
  // One edge at x=0 (90 degrees): picking the right part keeps 90..180.
  ASSERT_EQ(trim((std::wstring(draw) + L"LINE 0,0 0,10\n\n").c_str(), 0, L"4,3,0"), RTNORM);
  auto one = entities();
  ASSERT_EQ(one.size(), 2u);
  EXPECT_NEAR(deg(real(one[0], 50)), 90, 1e-9);
  EXPECT_NEAR(deg(real(one[0], 51)), 180, 1e-9);
  release(one);
  TearDown();
  SetUp();
  // Two edges (x=-3, x=3): the top between them goes, two arcs stay.
  ASSERT_EQ(trim((std::wstring(draw) + L"LINE -3,0 -3,10\n\nLINE 3,0 3,10\n\n").c_str(), 0, L"0,5,0"), RTNORM);
  auto e = entities();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_NEAR(deg(real(e[0], 50)), 0, 1e-9);
  EXPECT_NEAR(deg(real(e[0], 51)), deg(std::atan2(4, 3)), 1e-9);
  EXPECT_NEAR(deg(real(e[3], 50)), deg(std::atan2(4, -3)), 1e-9);
  EXPECT_NEAR(deg(real(e[3], 51)), 180, 1e-9);
  release(e);
}

// A pick that meets no edge is reported and the command goes on with the
// next pick; the call succeeds.
TEST_F(TrimTest, PickWithoutCrossingIsReportedAndSkipped) {
  EXPECT_EQ(trim(L"CIRCLE 0,0 5\nLINE 20,-10 20,10\n\n", 0, L"5,0,0"), RTNORM);
  EXPECT_TRUE(transcript_has(L"Object does not intersect an edge"));
  EXPECT_EQ(types(), L"CIRCLE LINE");
  // The miss first, then a pick that trims: both in one call.
  arv::host_close_drawing();
  arv::host_new_drawing();
  arv::host_run_script(L"LINE 5,-5 5,5\n\nLINE 0,0 10,0\n\nLINE 0,20 10,20\n\n");
  auto h = handles(*this, entities());
  resbuf* l = acutBuildList(RTSTR, L"_.TRIM", RTSTR, (L"#" + h[0]).c_str(), RTSTR, L"", RTSTR,
                            (L"#" + h[2] + L"@8,20,0").c_str(), RTSTR, (L"#" + h[1] + L"@8,0,0").c_str(), RTSTR, L"", 0);
  EXPECT_EQ(acedCmdS(l), RTNORM);
  acutRelRb(l);
  auto e = entities();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_DOUBLE_EQ(pt(e[1], 11)[0], 5);   // trimmed
  EXPECT_DOUBLE_EQ(pt(e[2], 11)[0], 10);  // missed, untouched
  release(e);
}

// The fence form the reinforcement module sends: every object the fence
// crosses is trimmed at the crossing; eRase erases. Keywords the prompt
// does not offer are refused.
TEST_F(TrimTest, FenceAndErase) {
  arv::host_run_script(L"LINE 5,-5 5,25\n\nLINE 0,0 10,0\n\nLINE 0,10 10,10\n\nCIRCLE 20,20 1\n");
  auto h = handles(*this, entities());
  resbuf* l = acutBuildList(RTSTR, L"_.TRIM", RTSTR, (L"#" + h[0]).c_str(), RTSTR, L"", RTSTR, L"_F", RTSTR, L"8,-2",
                            RTSTR, L"8,12", RTSTR, L"", RTSTR, L"_R", RTSTR, (L"#" + h[3]).c_str(), RTSTR, L"", RTSTR,
                            L"", 0);
  EXPECT_EQ(acedCmdS(l), RTNORM);
  acutRelRb(l);
  auto e = entities();
  ASSERT_EQ(e.size(), 3u);  // the circle is erased
  EXPECT_DOUBLE_EQ(pt(e[1], 11)[0], 5);
  EXPECT_DOUBLE_EQ(pt(e[2], 11)[0], 5);
  release(e);
  l = acutBuildList(RTSTR, L"_.TRIM", RTSTR, (L"#" + h[0]).c_str(), RTSTR, L"", RTSTR, L"_P", 0);
  EXPECT_EQ(acedCmdS(l), RTERROR);
  acutRelRb(l);
}

// A fence across a closed polyline: the first crossing opens it, the next
// may cut it in two, and a later one falls on the part split off (or on
// what is already gone): each crossing trims the piece it lies on.
TEST_F(TrimTest, FenceCrossingAClosedPolylineAgainTrimsThePieceItMeets) {
  struct Case {
    const wchar_t* edges;
    std::vector<const wchar_t*> fence;
    double length, min_x;  // of the polyline pieces that stay
  };
  const Case cases[] = {
      // One edge across the middle; the fence crosses the left half twice.
      {L"LINE 5,-5 5,15\n\n", {L"2,-2", L"2,12"}, 20, 5},
      // Three edges: the middle strip goes at its bottom and top, then the
      // left piece split off loses its top between the edges.
      {L"LINE 1,-5 1,15\n\nLINE 3,-5 3,15\n\nLINE 7,-5 7,15\n\n", {L"5,-2", L"5,12", L"2,12", L"2,8"}, 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fence.size());
    arv::host_run_script(L"ERASE ALL\n\n");
    arv::host_run_script(std::wstring(c.edges) + L"PLINE 0,0 10,0 10,10 0,10 C\n");
    auto h = handles(*this, entities());
    resbuf* l = acutBuildList(RTSTR, L"_.TRIM", 0);
    resbuf* tail = l;
    for (size_t k = 0; k + 1 < h.size(); ++k) tail = tail->rbnext = acutBuildList(RTSTR, (L"#" + h[k]).c_str(), 0);
    tail = tail->rbnext = acutBuildList(RTSTR, L"", RTSTR, L"_F", 0);
    tail = tail->rbnext;
    for (const wchar_t* p : c.fence) tail = tail->rbnext = acutBuildList(RTSTR, p, 0);
    tail->rbnext = acutBuildList(RTSTR, L"", RTSTR, L"", 0);
    EXPECT_EQ(acedCmdS(l), RTNORM);
    acutRelRb(l);
    double length = 0, min_x = 1e9;
    for (resbuf* e : entities()) {
      if (text(e, 0) == L"LWPOLYLINE") {
        std::vector<const double*> v;
        for (int i = 0; find(e, 10, i); ++i) v.push_back(pt(e, 10, i));
        for (size_t i = 0; i < v.size(); ++i) {
          min_x = std::min(min_x, v[i][0]);
          if (i + 1 < v.size()) length += std::hypot(v[i + 1][0] - v[i][0], v[i + 1][1] - v[i][1]);
        }
      }
      acutRelRb(e);
    }
    EXPECT_NEAR(length, c.length, 1e-9);
    EXPECT_NEAR(min_x, c.min_x, 1e-9);
  }
}
