// qvagendet as a user drives it: a detail at 1:10 of a drawing at 1:50,
// five times larger, trimmed at the enlarged boundary, with its scale
// frame; what lay at the detail's place is not trimmed; the temporary
// boundary goes; a cancelled move leaves nothing; the next run proposes
// the detail scale of the last.
#include "arx/acedads.h"
#include "grid_fixture.h"

using namespace gildrumtest;

namespace {

class Detail : public GridSession {
 protected:
  void user_settings() override { install_.write(kUserFile, "[Tekenhulp]\nGenDetSchaalKader=1\n"); }
  // A drawing at 1:50: a line through the area, a circle in it and a line
  // where the detail goes.
  void drawing() {
    run(L"(qvasettekdata 50.0 \"MM\")\nLINE\n0,0\n1000,0\n\nCIRCLE\n300,100\n50\nLINE\n10000,0\n12000,0\n\n");
  }
  static const wchar_t* kDetail;
};

const wchar_t* Detail::kDetail = L"qvagendet\n100,-100\n600,400\n@set new_scale 10\n@ok\n11000,0\n";

TEST_F(Detail, EnlargedTrimmedAndFramed) {
  drawing();
  std::wstring t = run(kDetail);
  auto all = grid_entities();
  auto lines = of_type(all, L"LINE");
  ASSERT_EQ(lines.size(), 3u) << narrow(t);
  // The existing line at the detail's place is whole; the copy is cut at
  // the enlarged boundary x 9750 .. 12250.
  EXPECT_TRUE(near(lines[1].p10, 10000, 0) && near(lines[1].p11, 12000, 0));
  EXPECT_TRUE(near(lines[2].p10, 9750, -750)) << narrow(t);
  EXPECT_TRUE(near(lines[2].p11, 12250, -750));
  auto circles = of_type(all, L"CIRCLE");
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_TRUE(near(circles[1].p10, 10750, -250));
  EXPECT_NEAR(circles[1].height, 250, 1e-9);
  // The frame: a polyface mesh on ALG4 with the detail's scale; the
  // temporary boundary polyline is gone.
  EXPECT_TRUE(of_type(all, L"LWPOLYLINE").empty());
  EXPECT_EQ(of_type(all, L"POLYLINE").size(), 1u);
  resbuf* apps = acutBuildList(RTSTR, L"QVA_SCHAAL_KADER", 0);
  ads_name e;
  int frames = 0;
  for (int r = acdbEntNext(nullptr, e); r == RTNORM; r = acdbEntNext(e, e)) {
    resbuf* l = acdbEntGetX(e, apps);
    double scale = 0;
    if (zv_rb_get(l, 1040, ZV_T_REAL, &scale, 1) == 0) {
      ++frames;
      EXPECT_DOUBLE_EQ(scale, 10);
      wchar_t layer[64] = L"";
      zv_rb_get(l, 8, ZV_T_STRING, layer, 1);
      EXPECT_EQ(std::wstring(layer), L"ALG4");
    }
    acutRelRb(l);
  }
  acutRelRb(apps);
  EXPECT_EQ(frames, 1);
}

TEST_F(Detail, CancelledMoveLeavesNothingAndTheScaleIsProposedAgain) {
  drawing();
  const size_t before = grid_entities().size();
  std::wstring t = run(L"qvagendet\n100,-100\n600,400\n@set new_scale 10\n@ok\n^C\n");
  EXPECT_EQ(grid_entities().size(), before) << narrow(t);
  t = run(L"qvagendet\n100,-100\n600,400\n@show\n@cancel\n");
  EXPECT_TRUE(has(t, L"new_scale = \"10\"")) << narrow(t);
  EXPECT_TRUE(has(t, L"old_scale = \"50\""));
  EXPECT_EQ(grid_entities().size(), before);
}

// What lies at the detail's place is hidden while the copies are trimmed:
// a circle there across the enlarged boundary is not cut with them.
TEST_F(Detail, WhatLiesAtThePlaceIsNotTrimmed) {
  drawing();
  run(L"CIRCLE\n12250,0\n100\n");
  std::wstring t = run(kDetail);
  auto all = grid_entities();
  EXPECT_TRUE(of_type(all, L"ARC").empty()) << narrow(t);
  bool whole = false;
  for (const auto& c : of_type(all, L"CIRCLE")) whole = whole || (near(c.p10, 12250, 0) && c.height == 100);
  EXPECT_TRUE(whole) << narrow(t);
}

// The objects to copy on a locked layer: the host refuses COPY (and so the
// scaling and trimming find nothing of theirs), and what was hidden at the
// detail's place comes back all the same; the settings are as they were.
// Together with the test above this pins the guard that hides and shows:
// without the hiding the circle above is cut, without the showing the line
// here stays erased. (No step between the two leaves the command early, so
// the guard's bringing back on leaving cannot be reached on its own: a
// refused COPY goes on, with nothing to scale or trim, to the showing.)
TEST_F(Detail, RefusedCopyBringsTheHiddenObjectsBack) {
  run(L"(qvasettekdata 50.0 \"MM\")\n-LAYER\nM\nVAST\n\nLINE\n0,0\n1000,0\n\nCIRCLE\n300,100\n50\n"
      L"-LAYER\nS\n0\nLO\nVAST\n\nLINE\n10000,0\n12000,0\n\n");
  const size_t before = grid_entities().size();
  std::wstring t = run(kDetail);
  auto lines = of_type(grid_entities(), L"LINE");
  bool place = false;
  for (const auto& l : lines) place = place || (near(l.p10, 10000, 0) && near(l.p11, 12000, 0));
  EXPECT_TRUE(place) << narrow(t);
  EXPECT_GE(grid_entities().size(), before);
  resbuf v{};
  acedGetVar(L"REGENMODE", &v);
  EXPECT_EQ(v.resval.rint, 1);
}

TEST_F(Detail, ScalesMustBeAboveZero) {
  drawing();
  std::wstring t = run(L"qvagendet\n100,-100\n600,400\n@set new_scale 0\n@ok\n@cancel\n");
  EXPECT_TRUE(has(t, L"Geef een schaal groter dan 0.")) << narrow(t);
  EXPECT_FALSE(has(t, L"closed: 1]"));
}

}  // namespace
