// Counts, laps and extents of a net insertion: the conversions between
// them, the updates the insertion dialog runs, and laps that cannot be
// divided by (as long as the net, or a count with no lap between nets).
#include "meshes/net_counts.h"

#include <gtest/gtest.h>

namespace {

NetDefinition net_of(double length, double width, double lapL, double lapD, int rotation = 0) {
  NetDefinition n;
  n.Lengte = length, n.Breedte = width;
  n.LaslenLangsWap = lapL, n.LaslenDwarsWap = lapD;
  n.rotationCode = rotation;
  return n;
}

TEST(NetCounts, LapsBetweenNets) {
  const struct { double n; int k; } cases[] = {{1.0, 0}, {2.0, 1}, {2.0000001, 1}, {2.0001, 2}, {2.5, 2}, {0.5, 0}};
  for (const auto& c : cases) EXPECT_EQ(wap_net_lap_count(c.n), c.k) << c.n;
}

TEST(NetCounts, ConversionsOfOneDirection) {
  double n = 0;
  ASSERT_EQ(wap_net_count_from_extent(9500, 5000, 500, &n), 1);
  EXPECT_DOUBLE_EQ(n, 2.0);
  double l = 0;
  ASSERT_EQ(wap_net_lap_from_count(2.0, 5000, 9500, &l), 1);
  EXPECT_DOUBLE_EQ(l, 500);
  ASSERT_EQ(wap_net_count_from_extent(2500, 5000, 500, &n), 1);  // shorter than one net
  EXPECT_DOUBLE_EQ(n, 0.5);
  EXPECT_DOUBLE_EQ(wap_net_extent_from_count(2.5, 5000, 500), 11500);
  l = -1;
  EXPECT_EQ(wap_net_lap_from_count(1.0, 5000, 4000, &l), 0);  // one net: no lap changes
  EXPECT_EQ(l, -1);
}

// A lap as long as (or longer than) the net gives no step to divide by:
// the count stays, and the dialog refuses such a lap.
TEST(NetCounts, LapNotSmallerThanTheNet) {
  for (double lap : {5000.0, 6000.0}) {
    double n = 7;
    EXPECT_EQ(wap_net_count_from_extent(12000, 5000, lap, &n), 0) << lap;
    EXPECT_EQ(n, 7);
  }
  NetDefinition net = net_of(5000, 2000, 5000, 300);
  net.countH = 2, net.countV = 1, net.extentX = 12000;
  wap_net_counts_from_extents(&net, {0, 0, 0});
  EXPECT_EQ(net.countH, 2);
  EXPECT_NE(wap_net_lap_refusal(&net, 0, 5000), 0);
  EXPECT_NE(wap_net_lap_refusal(&net, 1, 2500), 0);
  EXPECT_EQ(wap_net_lap_refusal(&net, 0, 4999), 0);
  EXPECT_EQ(wap_net_lap_refusal(&net, 1, 300), 0);
}

TEST(NetCounts, StripByTwoPoints) {
  // 11550 between the points with cover 25: 11500, nets of 6000 with 500.
  NetDefinition net = net_of(6000, 2000, 500, 200);
  net.countH = net.countV = 1.0, net.extentX = 11500;
  const NetInsertShape strip = {1, 0, 11500};
  wap_net_counts_from_extents(&net, strip);
  EXPECT_DOUBLE_EQ(net.countH, 2.0);
  EXPECT_DOUBLE_EQ(net.extentY, 2000);  // count V 1 covers one width
  double laps[2];
  wap_net_strip_laps_shown(&net, strip, net.countH, laps);
  EXPECT_DOUBLE_EQ(laps[0], 500);
  EXPECT_DOUBLE_EQ(laps[1], 200);
  // Count H 3 typed over 12000 with nets of 5000: the lap along becomes 1500.
  NetDefinition five = net_of(5000, 2000, 500, 200);
  five.countH = 3, five.extentX = 12000;
  const NetInsertShape twelve = {1, 0, 12000};
  wap_net_strip_laps_shown(&five, twelve, 3, laps);
  EXPECT_DOUBLE_EQ(laps[0], 1500);
  wap_net_counts_on_ok(&five, twelve);
  EXPECT_DOUBLE_EQ(five.LaslenLangsWap, 1500);
  EXPECT_DOUBLE_EQ(five.LaslenDwarsWap, 200);
}

TEST(NetCounts, StripLapsShownAtTheEdges) {
  NetDefinition net = net_of(5000, 2000, 500, 200);
  const NetInsertShape strip = {1, 0, 5000};
  const struct { double n, l0, l1; } cases[] = {
      {0.0, 500, 200},     // no count: the record's laps
      {1.0, 0, 0},         // one net: no laps
      {1.0005, 500, 200},  // no lap between whole nets: the record's
      {1.001, 500, 200},
  };
  for (const auto& c : cases) {
    double laps[2];
    wap_net_strip_laps_shown(&net, strip, c.n, laps);
    EXPECT_DOUBLE_EQ(laps[0], c.l0) << c.n;
    EXPECT_DOUBLE_EQ(laps[1], c.l1) << c.n;
  }
  // Turned nets spread the transverse lap along the strip.
  NetDefinition turned = net_of(5000, 2000, 500, 200, 1);
  double laps[2];
  wap_net_strip_laps_shown(&turned, {1, 0, 3700}, 2, laps);
  EXPECT_DOUBLE_EQ(laps[0], 500);
  EXPECT_DOUBLE_EQ(laps[1], 300);
}

TEST(NetCounts, DirectionStripTakesItsLengthFromTheCount) {
  NetDefinition net = net_of(5000, 2000, 500, 200);
  net.countH = 2.5, net.countV = 1;
  const NetInsertShape dir = {1, 1, 0};
  wap_net_counts_from_extents(&net, dir);
  EXPECT_DOUBLE_EQ(net.extentX, 11500);
  net.countH = 2.0, net.LaslenLangsWap = 0;
  wap_net_counts_on_ok(&net, dir);
  EXPECT_DOUBLE_EQ(net.extentX, 10000);
}

TEST(NetCounts, FieldCountsAndLaps) {
  // A rectangle of 9500 x 3800 with nets of 5000 x 2000 and laps 500/200.
  NetDefinition net = net_of(5000, 2000, 500, 200);
  net.countH = net.countV = 1.0, net.extentX = 9500, net.extentY = 3800;
  const NetInsertShape field = {0, 0, 0};
  wap_net_counts_from_extents(&net, field);
  EXPECT_DOUBLE_EQ(net.countH, 2.0);
  EXPECT_DOUBLE_EQ(net.countV, 2.0);
  EXPECT_DOUBLE_EQ(net.LaslenLangsWap, 500);
  EXPECT_DOUBLE_EQ(net.LaslenDwarsWap, 200);
  net.countV = 3.0;  // typed: the lap across follows
  wap_net_laps_from_counts(&net, field);
  EXPECT_DOUBLE_EQ(net.LaslenDwarsWap, (6000 - 3800) / 2.0);
  // Rotation 090: count H runs along the width.
  NetDefinition turned = net_of(5000, 2000, 500, 200, 1);
  turned.countH = turned.countV = 1.0, turned.extentX = 3800, turned.extentY = 9500;
  wap_net_counts_from_extents(&turned, field);
  EXPECT_DOUBLE_EQ(turned.countH, 2.0);
  EXPECT_DOUBLE_EQ(turned.countV, 2.0);
}

}  // namespace
