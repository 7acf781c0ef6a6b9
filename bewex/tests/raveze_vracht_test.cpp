// Load division with qvwvrind: new rectangular loads with their frames and
// load-plan blocks, the proposal of the last number, hiding and showing
// every frame, editing a load picked inside its frame, a block position
// outside the frame refused, and a cancelled load leaving nothing behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "raveze_area_fixture.h"
#include "zv_select.h"

namespace {

using namespace areatest;

// One frame as read back: its layer and whether any face edge is visible.
struct Frame {
  std::wstring layer;
  bool visible = false;
  int corners = 0;
};

std::vector<Frame> frames() {
  std::vector<Frame> out;
  resbuf* filter = acutBuildList(RTDXF0, L"POLYLINE", 70, 64, 0);
  EntityName ss{};
  int32_t n = 0;
  if (zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n) == 0) {
    for (int32_t i = 0; i < n; ++i) {
      ads_name e;
      acedSSName(ss.w, i, e);
      Frame f;
      resbuf* head = acdbEntGet(e);
      for (resbuf* r = head; r; r = r->rbnext)
        if (r->restype == 8) f.layer = r->resval.rstring;
      acutRelRb(head);
      while (acdbEntNext(e, e) == RTNORM) {
        resbuf* v = acdbEntGet(e);
        bool vertex = false;
        int flags = 0;
        std::vector<int> edges;
        for (resbuf* r = v; r; r = r->rbnext) {
          if (r->restype == 0) vertex = std::wstring(r->resval.rstring) == L"VERTEX";
          if (r->restype == 70) flags = r->resval.rint;
          if (r->restype >= 71 && r->restype <= 74) edges.push_back(r->resval.rint);
        }
        acutRelRb(v);
        if (!vertex) break;
        if (flags & 64) ++f.corners;
        else
          for (int k : edges) f.visible = f.visible || k > 0;
      }
      out.push_back(f);
    }
    acedSSFree(ss.w);
  }
  acutRelRb(filter);
  return out;
}

// The load numbers of the load-plan blocks, in drawing order.
std::vector<std::wstring> numbers() {
  std::vector<std::wstring> out;
  for_each_selected(acutBuildList(RTDXF0, L"INSERT", 2, L"QVWVRPLAN", 0),
                    [&](EntityRecord& rec) { out.push_back(attribute(handle_of(rec), L"VRACHTNR")); });
  return out;
}

class Loads : public AreaSession {};

TEST_F(Loads, NewLoadsHideAndEdit) {
  run(L"qvwvrind\n0,0\n10000,5000\n5000,2500\n@set 1452 V01\n@ok\n");
  // From the upper right corner: the same frame extent.
  std::wstring t = run(L"qvwvrind\n20000,5000\n12000,0\n16000,2500\n@show\n@set 1452 V02\n@check 1457\n@ok\n");
  EXPECT_TRUE(has(t, L"1452 edit \"V01\"")) << t;
  EXPECT_TRUE(has(t, L"1453 edit \"--\"")) << t;
  std::vector<Frame> f = frames();
  ASSERT_EQ(f.size(), 2u);
  for (const Frame& frame : f) {
    EXPECT_EQ(frame.layer, L"QVW_VRACHT");
    EXPECT_EQ(frame.corners, 4);
    EXPECT_FALSE(frame.visible);
  }
  EXPECT_EQ(numbers(), (std::vector<std::wstring>{L"V01", L"V02"}));
  // The first load, picked inside its frame: a new number, frames shown.
  t = run(L"qvwvrind\nWijzigen\n100,100\n@show\n@set 1452 V11\n@ok\n");
  EXPECT_TRUE(has(t, L"1457 checkbox \"Kaders verbergen\" = 0")) << t;
  EXPECT_EQ(numbers(), (std::vector<std::wstring>{L"V11", L"V02"}));
  for (const Frame& frame : frames()) EXPECT_TRUE(frame.visible);
}

// A block position outside the frame is refused and asked again; one on
// the frame's edge is taken.
TEST_F(Loads, BlockOutsideTheFrameIsRefused) {
  std::wstring t = run(L"qvwvrind\n0,0\n1000,1000\n5000,5000\n1000,500\n@ok\n");
  EXPECT_TRUE(has(t, L"Het vrachtblok moet binnen het kader liggen.")) << t;
  ASSERT_EQ(numbers().size(), 1u);
  EntityRecord rec;
  ASSERT_EQ(rec.LoadLast(), 0);
  Point3 at{};
  rec.GetRefPoint(&at, 0);
  EXPECT_DOUBLE_EQ(at.x, 1000);
}

// A new load cancelled in its dialog, or at its block position, leaves the
// drawing as it was; editing without frames says so.
TEST_F(Loads, CancelledLoadLeavesNothing) {
  std::wstring t = run(L"qvwvrind\nWijzigen\n");
  EXPECT_TRUE(has(t, L"Er zijn geen vrachtkaders in de tekening.")) << t;
  std::wstring before = last_handle();
  run(L"qvwvrind\n0,0\n1000,1000\n500,500\n@cancel\n");
  EXPECT_EQ(last_handle(), before);
  EXPECT_TRUE(frames().empty());
  run(L"qvwvrind\nPolygoon\n0,0\n1000,0\n500,800\n\n^C\n");
  EXPECT_EQ(last_handle(), before);
  EXPECT_TRUE(frames().empty());
  // A polygonal load.
  run(L"qvwvrind\nP\n0,0\n1000,0\n500,800\n\n500,300\n@set 1452 V07\n@ok\n");
  ASSERT_EQ(frames().size(), 1u);
  EXPECT_EQ(frames()[0].corners, 3);
  EXPECT_EQ(numbers(), (std::vector<std::wstring>{L"V07"}));
}

}  // namespace
