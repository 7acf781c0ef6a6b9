// The dimension chain: DIMENSION entities with their definition points and
// measurements for the edge cases of the chain (one position, coinciding
// positions, two positions, a total, the total alone), ordinates in a
// flipped system, a user's UCS, and the snaps, UCS and text height it must
// leave as they were. Also the dimension styles around it.
#include <cmath>
#include <vector>

#include "arx/dbads.h"
#include "core/tek_dimstyles.h"
#include "gildrum_fixture.h"
#include "zv_types.h"
#include "zv_values.h"

using namespace gildrumtest;

namespace {

struct Dimension {
  int type;          // group 70 without the flag 32
  Point3 p1, p2;     // 13 and 14 (world)
  Point3 line;       // 10
  double measured;   // 42
  double angle;      // 50
  std::wstring style;
};

// Every DIMENSION of the drawing, in drawing order.
std::vector<Dimension> dimensions() {
  std::vector<Dimension> out;
  ads_name e;
  if (acdbEntNext(nullptr, e) != RTNORM) return out;
  do {
    resbuf* l = acdbEntGet(e);
    wchar_t type[32] = L"";
    zv_rb_get(l, 0, ZV_T_STRING, type, 1);
    if (std::wstring(type) == L"DIMENSION") {
      Dimension d{};
      int32_t flags = 0;
      zv_rb_get(l, 70, ZV_T_SHORT, &flags, 1);
      d.type = flags & ~32;
      zv_rb_get(l, 13, ZV_T_POINT3, &d.p1, 1);
      zv_rb_get(l, 14, ZV_T_POINT3, &d.p2, 1);
      zv_rb_get(l, 10, ZV_T_POINT3, &d.line, 1);
      zv_rb_get(l, 42, ZV_T_REAL, &d.measured, 1);
      zv_rb_get(l, 50, ZV_T_REAL, &d.angle, 1);
      wchar_t style[TEK_DIMSTYLE_NAME_LEN] = L"";
      zv_rb_get(l, 3, ZV_T_STRING, style, 1);
      d.style = style;
      out.push_back(d);
    }
    acutRelRb(l);
  } while (acdbEntNext(e, e) == RTNORM);
  return out;
}

int var_short(const wchar_t* name) {
  int32_t v = -99;
  zv_get_var(name, ZV_T_SHORT, &v);
  return v;
}

double var_real(const wchar_t* name) {
  double v = -99;
  zv_get_var(name, ZV_T_REAL, &v);
  return v;
}

class DimChain : public GildrumSession {
 protected:
  int status = -99;
  // Draws the chain inside a command; the transcript.
  std::wstring draw(Point3 location, double angle, std::vector<Point3> pts, int ordinate, int total,
                    const std::wstring& answers = L"") {
    test_hook() = [=, this]() mutable {
      status = tek_dim_chain_draw(location, angle, pts.data(), int32_t(pts.size()), ordinate, total);
    };
    return run(L"qvatest\n" + answers);
  }
  void setting(const wchar_t* item, const wchar_t* value) {
    zv_set_ini(tek_cfg_user_ini(), L"Maatvoering", item, ZV_T_STRING, value);
  }
};

TEST_F(DimChain, TooFewOrCoincidingPositions) {
  run(L"OSMODE\n33\n");
  draw({0, -10, 0}, 0.0, {{0, 0, 0}}, 0, 1);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(dimensions().empty());
  EXPECT_EQ(var_short(L"OSMODE"), 33);
  // Every point within 0.01 of the first along the dimension.
  draw({0, -10, 0}, 0.0, {{0, 0, 0}, {0.005, 3, 0}, {0.009, 5, 0}}, 0, 1);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(dimensions().empty());
  EXPECT_EQ(var_short(L"OSMODE"), 33);
}

TEST_F(DimChain, TwoPositionsNeverATotal) {
  draw({0, -10, 0}, 0.0, {{100, 0, 0}, {0, 0, 0}}, 0, 1);
  EXPECT_EQ(status, 0);
  std::vector<Dimension> d = dimensions();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_NEAR(d[0].measured, 100.0, 1e-9);
  EXPECT_NEAR(d[0].p1.x, 0.0, 1e-9);  // sorted along the dimension
  EXPECT_NEAR(d[0].p2.x, 100.0, 1e-9);
  EXPECT_NEAR(d[0].line.y, -10.0, 1e-9);
}

TEST_F(DimChain, ChainSkipsNearPointsAndAddsTheTotal) {
  // 0.005 apart counts as one position: the later one is skipped.
  draw({0, -10, 0}, 0.0, {{0, 0, 0}, {40, 0, 0}, {40.005, 2, 0}, {100, 0, 0}}, 0, 1);
  std::vector<Dimension> d = dimensions();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_NEAR(d[0].measured, 40.0, 1e-9);
  EXPECT_NEAR(d[1].measured, 60.0, 1e-9);
  // The total runs from the first to the last point, moved away from the
  // points by TotaalmaatAfstand (8) x DIMSCALE (1): they lie above it.
  EXPECT_NEAR(d[2].measured, 100.0, 1e-9);
  EXPECT_NEAR(d[2].line.y, -18.0, 1e-9);
}

TEST_F(DimChain, TotalQuestionAndTotalOnly) {
  // Asked: Enter is yes, "Nee" no, Esc no with status 1 (chain drawn).
  std::vector<Point3> pts = {{0, 0, 0}, {30, 0, 0}, {100, 0, 0}};
  std::wstring t = draw({0, -10, 0}, 0.0, pts, 0, 0, L"\n");
  EXPECT_TRUE(has(t, L"Totaalmaat toevoegen? [Ja/Nee] <Ja>:")) << std::string(t.begin(), t.end());
  EXPECT_EQ(dimensions().size(), 3u);
  arv::host_new_drawing();
  draw({0, -10, 0}, 0.0, pts, 0, 0, L"Nee\n");
  EXPECT_EQ(dimensions().size(), 2u);
  arv::host_new_drawing();
  draw({0, -10, 0}, 0.0, pts, 0, 0, L"^C\n");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(dimensions().size(), 2u);
  // Total mode 3: only the total.
  arv::host_new_drawing();
  draw({0, -10, 0}, 0.0, pts, 0, 3);
  std::vector<Dimension> d = dimensions();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_NEAR(d[0].measured, 100.0, 1e-9);
}

TEST_F(DimChain, TurnedChainWithAndWithoutTurningTheUcs) {
  const double a = M_PI / 2;
  for (const wchar_t* turn : {L"1", L"0"}) {
    arv::host_new_drawing();
    setting(L"MaatlijnRoteerUCS", turn);
    draw({10, 0, 0}, a, {{0, 0, 0}, {0, 30, 0}, {0, 100, 0}}, 0, 2);
    std::vector<Dimension> d = dimensions();
    ASSERT_EQ(d.size(), 2u) << turn;
    EXPECT_NEAR(d[0].measured, 30.0, 1e-6) << turn;
    EXPECT_NEAR(d[1].measured, 70.0, 1e-6) << turn;
    EXPECT_NEAR(d[0].line.x, 10.0, 1e-6) << turn;  // the dimension line through the location
    EXPECT_NEAR(std::fmod(d[0].angle + 2 * M_PI, 2 * M_PI), a, 1e-6) << turn;
    // The UCS is the world again.
    Point3 x{1, 0, 0};
    zv_get_var(L"UCSXDIR", ZV_T_POINT3, &x);
    EXPECT_NEAR(x.x, 1.0, 1e-9) << turn;
  }
}

TEST_F(DimChain, InAUsersUcsTheUcsComesBack) {
  run(L"UCS\n_O\n0,100\n");
  draw({0, -10, 0}, 0.0, {{0, 0, 0}, {50, 0, 0}}, 0, 2);
  std::vector<Dimension> d = dimensions();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_NEAR(d[0].p1.y, 100.0, 1e-6);  // world points of the user's system
  EXPECT_NEAR(d[0].line.y, 90.0, 1e-6);
  Point3 org{0, 0, 0};
  zv_get_var(L"UCSORG", ZV_T_POINT3, &org);
  EXPECT_NEAR(org.y, 100.0, 1e-9);
}

TEST_F(DimChain, OrdinatesFlippedInAPaperStyle) {
  // Flip flag set: ordinates hang below the points, in the paper style.
  std::wstring t = draw({0, -10, 1.0}, 0.0, {{0, 0, 0}, {40, 0, 0}, {100, 0, 0}}, 1, 0, L"20,5\n");
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(has(t, L"Oorsprong van de ordinaatmaten:")) << std::string(t.begin(), t.end());
  std::vector<Dimension> d = dimensions();
  ASSERT_EQ(d.size(), 3u);
  for (const Dimension& o : d) {
    EXPECT_EQ(o.type & 7, 6);
    EXPECT_NEAR(o.p1.y, -10.0, 1e-6);    // on the dimension line
    EXPECT_NEAR(o.p2.y, 0.0, 1e-6);      // leader of 10 x DIMSCALE
    EXPECT_EQ(o.style, L"STANDARD#P");   // the paper style of the current one
  }
  // Measured from the picked origin x (20) along the turned X axis.
  EXPECT_NEAR(d[0].measured, 20.0, 1e-6);
  EXPECT_NEAR(d[2].measured, -80.0, 1e-6);
  wchar_t style[TEK_DIMSTYLE_NAME_LEN] = L"";
  zv_get_var(L"DIMSTYLE", ZV_T_STRING, style);
  EXPECT_EQ(wcscasecmp(style, L"STANDARD"), 0) << style;  // back in the kept style
  // Not flipped: the X axis as the world's.
  arv::host_new_drawing();
  draw({0, -10, 0}, 0.0, {{0, 0, 0}, {100, 0, 0}}, 1, 0, L"20,5\n");
  d = dimensions();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_NEAR(d[1].measured, 80.0, 1e-6);
}

TEST_F(DimChain, TextHeightAndSnapsAsBefore) {
  run(L"OSMODE\n7\nTEXTSIZE\n3.5\nUCSICON\n1\n");
  draw({0, -10, 0}, 0.0, {{0, 0, 0}, {50, 0, 0}, {80, 0, 0}}, 0, 1);
  EXPECT_EQ(var_short(L"OSMODE"), 7);
  EXPECT_NEAR(var_real(L"TEXTSIZE"), 3.5, 1e-9);
  EXPECT_EQ(var_short(L"UCSICON"), 1);
  EXPECT_EQ(var_short(L"AUNITS"), 0);
}

}  // namespace
