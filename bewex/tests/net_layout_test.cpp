// The bar layout of a net: spacing lists, both layers with reduction,
// turning over and rotation, bends and the longest straight part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "meshes/net_definition.h"
#include "meshes/net_layout.h"

namespace {

// A standard 6000 x 2000 net with spacings 150 and offsets 50 everywhere.
NetDefinition standard_net() {
  NetDefinition n;
  n.Lengte = 6000;
  n.Breedte = 2000;
  n.DiaLangsWap = 8;
  n.DiaDwarsWap = 6;
  n.HohLangsWap = n.HohDwarsWap = 150;
  n.OffsetLangsWap[0] = n.OffsetLangsWap[1] = 50;
  n.OffsetDwarsWap[0] = n.OffsetDwarsWap[1] = 50;
  return n;
}

// The layout as vectors; ok is the result.
struct Layout {
  int ok = 0;
  std::vector<NetBar> lw, dw;
};
Layout layout(const NetDefinition& n) {
  Layout out;
  NetBar* l = nullptr;
  NetBar* d = nullptr;
  int32_t nl = -1, nd = -1;
  out.ok = wap_net_layout_bars(&n, &l, &nl, &d, &nd);
  if (l) out.lw.assign(l, l + nl);
  if (d) out.dw.assign(d, d + nd);
  if (!out.ok) {
    EXPECT_EQ(nl, 0);
    EXPECT_EQ(nd, 0);
    EXPECT_EQ(l, nullptr);
    EXPECT_EQ(d, nullptr);
  }
  free(l);
  free(d);
  return out;
}

TEST(NetSpacingList, ItemsCountsAndDiameters) {
  struct Case {
    const wchar_t* list;
    std::vector<double> spacings, diameters;
  };
  const double d = 10;  // the default diameter
  const Case cases[] = {
      {L"50,4*150#12,3x100", {50, 150, 150, 150, 150, 100, 100, 100},
       {d, 12, 12, 12, 12, d, d, d}},
      {L"", {0}, {d}},
      {L"100,,100", {100, 0, 100}, {d, d, d}},
      {L"0*150,-2x100,2X75#16", {75, 75}, {16, 16}},
      {L" 200 #8", {200}, {8}},
  };
  for (const Case& c : cases) {
    for (int dir = 0; dir < 2; ++dir) {
      NetDefinition n;
      n.DiaLangsWap = n.DiaDwarsWap = d;
      wcscpy(dir == 0 ? n.ExtLangsWap : n.ExtDwarsWap, c.list);
      double* s = reinterpret_cast<double*>(1);
      double* di = nullptr;
      int32_t count = -1;
      ASSERT_EQ(wap_net_parse_spacing_list(&n, dir, &s, &di, &count), 1);
      EXPECT_EQ(std::vector<double>(s, s + count), c.spacings) << c.list;
      EXPECT_EQ(std::vector<double>(di, di + count), c.diameters) << c.list;
      free(s);
      free(di);
    }
  }
}

// A list asking for millions of bars is refused instead of filling memory.
TEST(NetSpacingList, HugeCountsRefused) {
  NetDefinition n;
  wcscpy(n.ExtLangsWap, L"2000000000*1");
  double* s = nullptr;
  int32_t count = -1;
  EXPECT_EQ(wap_net_parse_spacing_list(&n, 0, &s, nullptr, &count), 0);
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(count, 0);
}

TEST(NetLayout, StandardNetBarsAndPositions) {
  const Layout l = layout(standard_net());
  ASSERT_EQ(l.ok, 1);
  ASSERT_EQ(l.lw.size(), 13u);  // trunc(1900 / 150) = 12 gaps
  ASSERT_EQ(l.dw.size(), 40u);  // trunc(5900 / 150) = 39 gaps
  for (size_t i = 0; i < l.lw.size(); ++i) {
    EXPECT_DOUBLE_EQ(l.lw[i].sy, 50 + 150.0 * i);
    EXPECT_DOUBLE_EQ(l.lw[i].sx, 0);
    EXPECT_DOUBLE_EQ(l.lw[i].ex, 6000);
    EXPECT_DOUBLE_EQ(l.lw[i].sz, 8);
  }
  EXPECT_DOUBLE_EQ(l.lw.back().sy, 1850);
  EXPECT_DOUBLE_EQ(l.dw[0].sx, 50);
  EXPECT_DOUBLE_EQ(l.dw[0].ey, 2000);
  EXPECT_DOUBLE_EQ(l.dw[0].ez, 6);
}

// Spacings below 0.001 and offsets wider than the net give no layout.
TEST(NetLayout, RefusedStandardDefinitions) {
  struct Case {
    double hohL, hohD, offO, offB, offL, offR;
    int ok;
    size_t bars;  // longitudinal bars when made
  };
  const Case cases[] = {
      {0.001, 150, 0, 0, 50, 50, 1, 11},  // 0.0105 wide: 10 gaps
      {0.0009, 150, 0, 0, 50, 50, 0, 0},
      {150, 0.0009, 0, 0, 50, 50, 0, 0},
      {150, 150, 0.006, 0.006, 50, 50, 0, 0},   // offsets wider than the net
      {150, 150, 0, 0, 4000, 4000, 0, 0},
      {150, 150, 0.005, 0.005, 50, 50, 1, 1},   // little room left: one bar
  };
  for (const Case& c : cases) {
    NetDefinition n = standard_net();
    n.Breedte = 0.0105;
    n.HohLangsWap = c.hohL;
    n.HohDwarsWap = c.hohD;
    n.OffsetLangsWap[0] = c.offO;
    n.OffsetLangsWap[1] = c.offB;
    n.OffsetDwarsWap[0] = c.offL;
    n.OffsetDwarsWap[1] = c.offR;
    const Layout l = layout(n);
    EXPECT_EQ(l.ok, c.ok) << c.hohL << " " << c.offO << " " << c.offL;
    if (c.ok) {
      EXPECT_EQ(l.lw.size(), c.bars) << c.hohL;
    }
  }
}

TEST(NetLayout, Reductions) {
  struct Case {
    int type;
    double left;
    std::vector<std::pair<double, double>> ranges;  // x range of bars 0..4
  };
  const std::pair<double, double> full{0, 6000}, both{50, 5970}, end{0, 5970}, start{50, 6000};
  const Case cases[] = {
      {1, 50, {full, both, full, both, full}},
      {1, -50, {both, full, both, full, both}},
      {2, 50, {end, start, end, start, end}},
      {2, -50, {start, end, start, end, start}},
      {0, 50, {full, full, full, full, full}},
      {7, 50, {full, full, full, full, full}},
  };
  for (const Case& c : cases) {
    NetDefinition n = standard_net();
    n.Breedte = 600;
    n.OffsetLangsWap[0] = n.OffsetLangsWap[1] = 0;
    n.ReductieType = c.type;
    n.RedLangsWap[0] = c.left;
    n.RedLangsWap[1] = 30;
    const Layout l = layout(n);
    ASSERT_EQ(l.lw.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_DOUBLE_EQ(l.lw[i].sx, c.ranges[i].first) << c.type << " " << c.left << " bar " << i;
      EXPECT_DOUBLE_EQ(l.lw[i].ex, c.ranges[i].second) << c.type << " " << c.left << " bar " << i;
    }
  }
}

TEST(NetLayout, ExtendedListsAndTurnedOver) {
  NetDefinition n = standard_net();
  n.UitgebreideDefinitie = 1;
  wcscpy(n.ExtLangsWap, L"");
  wcscpy(n.ExtDwarsWap, L"100#12");
  Layout l = layout(n);
  ASSERT_EQ(l.ok, 1);
  ASSERT_EQ(l.dw.size(), 2u);
  EXPECT_DOUBLE_EQ(l.dw[0].sz, 6);
  EXPECT_DOUBLE_EQ(l.dw[1].sz, 12);
  EXPECT_DOUBLE_EQ(l.dw[1].sx, 150);

  n = standard_net();
  n.OffsetDwarsWap[0] = 100;
  n.turnedOver = 1;
  l = layout(n);
  EXPECT_DOUBLE_EQ(l.dw[0].sx, 5900);
  EXPECT_DOUBLE_EQ(l.dw[0].ex, 5900);
  EXPECT_DOUBLE_EQ(l.lw[0].sx, 6000);  // the x values exchanged
  EXPECT_DOUBLE_EQ(l.lw[0].ex, 0);
}

// Every rotation turns about the centre and moves the layout to x = 0, y = 0.
TEST(NetLayout, RotationsStartAtOrigin) {
  for (int code = 1; code <= 3; ++code) {
    NetDefinition n = standard_net();
    n.rotationCode = code;
    const Layout l = layout(n);
    double minX = 1e30, minY = 1e30, maxX = -1e30;
    for (const auto* layer : {&l.lw, &l.dw})
      for (const NetBar& b : *layer) {
        minX = std::min({minX, b.sx, b.ex});
        minY = std::min({minY, b.sy, b.ey});
        maxX = std::max({maxX, b.sx, b.ex});
      }
    EXPECT_NEAR(minX, 0, 1e-9) << code;
    EXPECT_NEAR(minY, 0, 1e-9) << code;
    EXPECT_NEAR(maxX, code == 2 ? 6000 : 2000, 1e-9) << code;
    const NetBar& b0 = l.lw[0];
    if (code == 2) {
      EXPECT_NEAR(b0.sy, 1950, 1e-9);  // the first bar now lies at the far edge
      EXPECT_NEAR(b0.sx, 6000, 1e-9);
    } else {
      EXPECT_NEAR(b0.sx, b0.ex, 1e-9) << code;  // runs in y
      EXPECT_NEAR(b0.sx, code == 1 ? 1950 : 50, 1e-9) << code;
    }
    EXPECT_DOUBLE_EQ(b0.sz, 8);
  }
}

TEST(NetBends, ParseAndLongestStraightPart) {
  struct Case {
    int extended;
    const wchar_t* list;
    int result;
    std::vector<double> lengths, angles;
    double longest;
  };
  const Case cases[] = {
      {1, L"600;400#45,0", 1, {600, 400}, {90, 45}, 1000},
      {1, L"1200", 1, {1200}, {90}, 1200},
      {0, L"600;400", 0, {}, {}, 2000},  // a standard net keeps no bends
      {1, L"", 0, {}, {}, 2000},
      {1, L"1,1,1,1,1,1,1,1,1,1,1,1", 1, std::vector<double>(10, 1), std::vector<double>(10, 90),
       1990},
  };
  for (const Case& c : cases) {
    NetDefinition n = standard_net();
    n.UitgebreideDefinitie = c.extended;
    wcscpy(n.OmbLangsWap, c.list);
    EXPECT_EQ(wap_net_parse_bends(&n), c.result) << c.list;
    ASSERT_EQ(n.bendCount, static_cast<int32_t>(c.lengths.size())) << c.list;
    for (size_t i = 0; i < c.lengths.size(); ++i) {
      EXPECT_DOUBLE_EQ(n.bendLengths[i], c.lengths[i]);
      EXPECT_DOUBLE_EQ(n.bendAngles[i], c.angles[i]);
    }
    if (!c.result) {
      EXPECT_STREQ(n.OmbLangsWap, L"");
    }
    wcscpy(n.OmbLangsWap, c.list);
    EXPECT_DOUBLE_EQ(wap_net_longest_straight_part(&n), c.longest) << c.list;
  }
}

TEST(NetDefinitionRecord, ClearKeepsExtents) {
  NetDefinition n(L"Q131", L"NETTEN.INI");
  EXPECT_STREQ(n.name, L"Q131");
  EXPECT_STREQ(n.library, L"NETTEN.INI");
  n.Lengte = 5;
  n.extentX = 123;
  n.extentY = 456;
  n.rotationCode = 2;
  wcscpy(n.markName, L"12");
  n.Clear();
  EXPECT_EQ(n.Lengte, 0);
  EXPECT_EQ(n.rotationCode, 0);
  EXPECT_STREQ(n.markName, L"");
  EXPECT_STREQ(n.name, L"");
  EXPECT_EQ(n.layerNumber, 1);
  for (int32_t s : n.subNetStyles) EXPECT_EQ(s, -1);
  for (int32_t a : n.annotationFlags) EXPECT_EQ(a, 1);
  EXPECT_EQ(n.extentX, 123);
  EXPECT_EQ(n.extentY, 456);
}

}  // namespace
