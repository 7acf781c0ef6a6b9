// Area links on small drawings: a block insert and closed outlines, looked
// up through the handle list and through geometry, stored, and kept over a
// save and reopen of the drawing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "arx/dbads.h"
#include "bewex_fixture.h"
#include "raveze/wap_gebied_link.h"
#include "zv_dict.h"
#include "zv_entrec.h"
#include "zv_entmake.h"

namespace {

const wchar_t kKey[] = WAP_LINK_LAYING;
const wchar_t kLayer[] = L"RAV_LEGGEBIED_ONDER";

std::wstring last_handle() {
  EntityRecord rec;
  wchar_t h[WAP_HANDLE_LEN] = L"";
  if (rec.LoadLast() == 0) rec.GetString(5, h);
  return h;
}

// A closed square outline on the area layer; its handle.
std::wstring square(double x0, double y0, double size) {
  Point3 pts[4] = {{x0, y0, 0}, {x0 + size, y0, 0}, {x0 + size, y0 + size, 0}, {x0, y0 + size, 0}};
  EXPECT_EQ(zv_entmake_pline(pts, 4, kLayer, nullptr, 1, 0), 0);
  return last_handle();
}

// Defines the (empty) laying-area block.
void define_block() {
  double base[3] = {0, 0, 0};
  resbuf* def = acutBuildList(RTDXF0, L"BLOCK", 2, L"ZVLEGGEB", 70, 0, 10, base, 0);
  acdbEntMake(def);
  acutRelRb(def);
  resbuf* end = acutBuildList(RTDXF0, L"ENDBLK", 0);
  acdbEntMake(end);
  acutRelRb(end);
}

// An insert of the laying-area block at (x, y); its handle.
std::wstring block_at(double x, double y) {
  double pt[3] = {x, y, 0};
  resbuf* ins = acutBuildList(RTDXF0, L"INSERT", 2, L"ZVLEGGEB", 8, kLayer, 10, pt, 0);
  EXPECT_EQ(acdbEntMake(ins), RTNORM);
  acutRelRb(ins);
  return last_handle();
}

// The stored list of the key, and the handle of its Xrecord (a new
// Xrecord means the list was written again).
std::vector<std::wstring> stored(std::wstring* record = nullptr) {
  std::vector<std::wstring> out;
  resbuf* chain = nullptr;
  if (CZvDrawingData::ReadChain(kKey, &chain) == 0)
    for (resbuf* r = chain; r; r = r->rbnext)
      if (r->restype == 1) out.emplace_back(r->resval.rstring);
  acutRelRb(chain);
  if (record) {
    ads_name nod, dict = {0, 0};
    acdbNamedObjDict(nod);
    resbuf* d = acdbDictSearch(nod, L"MORVANE", 0);
    for (resbuf* r = d; r; r = r->rbnext)
      if (r->restype == -1) {
        dict[0] = r->resval.rlname[0];
        dict[1] = r->resval.rlname[1];
      }
    acutRelRb(d);
    resbuf* x = acdbDictSearch(dict, kKey, 0);
    for (resbuf* r = x; r; r = r->rbnext)
      if (r->restype == 5) *record = r->resval.rstring;
    acutRelRb(x);
  }
  return out;
}

class AreaLinks : public bewextest::ModuleSession {
 protected:
  resbuf* outlines_ = nullptr;
  resbuf* inserts_ = nullptr;
  void SetUp() override {
    ModuleSession::SetUp();
    define_block();
    outlines_ = acutBuildList(RTDXF0, L"LWPOLYLINE,POLYLINE", 8, kLayer, 0);
    inserts_ = acutBuildList(RTDXF0, L"INSERT", 2, L"ZVLEGGEB", 8, kLayer, 0);
  }
  void TearDown() override {
    acutRelRb(outlines_);
    acutRelRb(inserts_);
    ModuleSession::TearDown();
  }
  int lookup(std::wstring& handle, int mode, const double* pt = nullptr) {
    wchar_t h[WAP_HANDLE_LEN];
    wcsncpy(h, handle.c_str(), WAP_HANDLE_LEN - 1);
    h[WAP_HANDLE_LEN - 1] = 0;
    const resbuf* filter = mode == WAP_LINK_BLOCK_TO_OUTLINE || mode == WAP_LINK_POINT_TO_OUTLINE
                               ? outlines_ : inserts_;
    int rc = wap_gebied_outline_lookup(h, kKey, mode, filter, pt);
    handle = h;
    return rc;
  }
  // The outline of the block as the geometry alone finds it (its pair
  // removed first); "none" when there is none.
  std::wstring geometric_outline(const std::wstring& block) {
    CZvDrawingData::RemoveEntry(kKey);
    std::wstring h = block;
    return lookup(h, WAP_LINK_BLOCK_TO_OUTLINE) == 0 ? h : std::wstring(L"none");
  }
};

// Of two nested outlines around a block the inner one is its outline; the
// pair found is recorded and the next lookup finds it in the list.
TEST_F(AreaLinks, NestedOutlinesTheInnerWins) {
  std::wstring outer = square(0, 0, 100);
  std::wstring inner = square(20, 20, 60);
  std::wstring block = block_at(50, 50);
  std::wstring h = block;
  ASSERT_EQ(lookup(h, WAP_LINK_BLOCK_TO_OUTLINE), 0);
  EXPECT_EQ(h, inner);
  EXPECT_EQ(stored(), (std::vector<std::wstring>{block, inner}));
  // From the outline back to the block through the list; the outer
  // outline holds the block too, by geometry.
  h = inner;
  ASSERT_EQ(lookup(h, WAP_LINK_OUTLINE_TO_BLOCK), 0);
  EXPECT_EQ(h, block);
  h = outer;
  ASSERT_EQ(lookup(h, WAP_LINK_OUTLINE_TO_BLOCK), 0);
  EXPECT_EQ(h, block);
  // The block's pair now names the outer outline (the mate was replaced).
  EXPECT_EQ(stored(), (std::vector<std::wstring>{block, outer}));
  // A point finds the smallest outline, then its block.
  double pt[3] = {30, 30, 0};
  h.clear();
  ASSERT_EQ(lookup(h, WAP_LINK_POINT_TO_OUTLINE, pt), 0);
  EXPECT_EQ(h, inner);
  h.clear();
  ASSERT_EQ(lookup(h, WAP_LINK_POINT_TO_BLOCK, pt), 0);
  EXPECT_EQ(h, block);
}

// A block on an outline's edge is not inside it for modes 101 and 102; a
// point on the edge is inside for mode 103.
TEST_F(AreaLinks, PointOnAnEdge) {
  std::wstring outline = square(0, 0, 100);
  std::wstring block = block_at(100, 50);
  std::wstring h = block;
  EXPECT_EQ(lookup(h, WAP_LINK_BLOCK_TO_OUTLINE), -1);
  EXPECT_EQ(h, block);
  h = outline;
  EXPECT_EQ(lookup(h, WAP_LINK_OUTLINE_TO_BLOCK), -1);
  double pt[3] = {100, 50, 0};
  h.clear();
  ASSERT_EQ(lookup(h, WAP_LINK_POINT_TO_OUTLINE, pt), 0);
  EXPECT_EQ(h, outline);
  // The outline holds no block inside: mode 104 finds nothing either.
  h.clear();
  EXPECT_EQ(lookup(h, WAP_LINK_POINT_TO_BLOCK, pt), -1);
  EXPECT_TRUE(stored().empty());
}

// An erased outline is skipped; the outline found in its place replaces it
// in the pair.
TEST_F(AreaLinks, ErasedMateIsReplaced) {
  std::wstring first = square(0, 0, 100);
  std::wstring block = block_at(50, 50);
  wap_gebied_link_store(block.c_str(), first.c_str(), kKey);
  ads_name e;
  ASSERT_EQ(acdbHandEnt(first.c_str(), e), RTNORM);
  ASSERT_EQ(acdbEntDel(e), RTNORM);
  std::wstring second = square(10, 10, 80);
  std::wstring h = block;
  ASSERT_EQ(lookup(h, WAP_LINK_BLOCK_TO_OUTLINE), 0);
  EXPECT_EQ(h, second);
  EXPECT_EQ(stored(), (std::vector<std::wstring>{block, second}));
}

// Storing: an identical pair writes nothing; handles compare without case;
// a new pair is appended.
TEST_F(AreaLinks, StoreWritesOnlyChanges) {
  std::wstring record1, record2, record3;
  wap_gebied_link_store(L"2A", L"2B", kKey);
  stored(&record1);
  wap_gebied_link_store(L"2a", L"2b", kKey);
  EXPECT_EQ(stored(&record2), (std::vector<std::wstring>{L"2A", L"2B"}));
  EXPECT_EQ(record1, record2);
  wap_gebied_link_store(L"3A", L"3B", kKey);
  EXPECT_EQ(stored(&record3), (std::vector<std::wstring>{L"2A", L"2B", L"3A", L"3B"}));
  EXPECT_NE(record3, record2);
  // The outline of the second pair gets a new block.
  wap_gebied_link_store(L"4A", L"3b", kKey);
  EXPECT_EQ(stored(), (std::vector<std::wstring>{L"2A", L"2B", L"4A", L"3B"}));
}

// Within a batch the pairs found are kept and the list is written once, as
// the lookups one by one write it: the same pairs in the same order, the
// later lookups finding the earlier pairs (a block moved off its outline
// still finds it), and one Xrecord made instead of one a pair.
TEST_F(AreaLinks, BatchWritesTheListOnceAsTheLookupsOneByOne) {
  std::vector<std::wstring> outlines, blocks;
  for (int i = 0; i < 3; ++i) {
    outlines.push_back(square(i * 200.0, 0, 100));
    blocks.push_back(block_at(i * 200.0 + 50, 50));
  }
  std::wstring before;
  stored(&before);
  {
    WapLinkBatch batch;
    for (const std::wstring& b : blocks) {
      std::wstring h = b;
      ASSERT_EQ(lookup(h, WAP_LINK_BLOCK_TO_OUTLINE), 0);
    }
    std::wstring during;
    EXPECT_TRUE(stored(&during).empty());  // nothing written yet
    EXPECT_EQ(during, before);
    // The list of the batch serves the next lookup: the first block,
    // moved away, still finds its outline.
    ads_name e;
    ASSERT_EQ(acdbHandEnt(blocks[0].c_str(), e), RTNORM);
    resbuf* list = acdbEntGet(e);
    for (resbuf* r = list; r; r = r->rbnext)
      if (r->restype == 10) r->resval.rpoint[0] = 5000;
    ASSERT_EQ(acdbEntMod(list), RTNORM);
    acutRelRb(list);
    std::wstring h = blocks[0];
    ASSERT_EQ(lookup(h, WAP_LINK_BLOCK_TO_OUTLINE), 0);
    EXPECT_EQ(h, outlines[0]);
  }
  std::wstring after;
  EXPECT_EQ(stored(&after), (std::vector<std::wstring>{blocks[0], outlines[0], blocks[1], outlines[1], blocks[2],
                                                        outlines[2]}));
  EXPECT_NE(after, before);
  // The Xrecord was made once: the next handle follows it.
  EXPECT_EQ(std::wcstoul(square(0, 500, 10).c_str(), nullptr, 16), std::wcstoul(after.c_str(), nullptr, 16) + 1);
}

// A damaged list of odd length: its last element has no mate. Lookups skip
// it; a store puts its pair in that element's place.
TEST_F(AreaLinks, OddLengthListLosesItsUnpairedElement) {
  std::wstring outline = square(0, 0, 100);
  std::wstring block = block_at(50, 50);
  CZvDrawingData data(kKey);
  data.AddString(L"2A", 1);
  data.AddString(L"2B", 1);
  data.AddString(block.c_str(), 1);
  ASSERT_EQ(data.Write(), 0);
  data.FreeData();
  std::wstring h = block;
  ASSERT_EQ(lookup(h, WAP_LINK_BLOCK_TO_OUTLINE), 0);
  EXPECT_EQ(h, outline);
  EXPECT_EQ(stored(), (std::vector<std::wstring>{L"2A", L"2B", block, outline}));
}

// The lists are saved with the drawing and serve lookups after reopening.
TEST_F(AreaLinks, ListsSurviveSaveAndReopen) {
  std::wstring outline = square(0, 0, 100);
  std::wstring block = block_at(50, 50);
  std::wstring h = block;
  ASSERT_EQ(lookup(h, WAP_LINK_BLOCK_TO_OUTLINE), 0);
  std::string path = (install_.dir() / "links.dxf").string();
  ASSERT_TRUE(arv::host_save_drawing(path));
  ASSERT_NE(arv::host_open_drawing(path), nullptr);
  EXPECT_EQ(stored(), (std::vector<std::wstring>{block, outline}));
  // Moved away from its outline, the block still finds it through the list.
  ads_name e;
  ASSERT_EQ(acdbHandEnt(block.c_str(), e), RTNORM);
  resbuf* list = acdbEntGet(e);
  for (resbuf* r = list; r; r = r->rbnext)
    if (r->restype == 10) r->resval.rpoint[0] = 500;
  ASSERT_EQ(acdbEntMod(list), RTNORM);
  acutRelRb(list);
  h = block;
  ASSERT_EQ(lookup(h, WAP_LINK_BLOCK_TO_OUTLINE), 0);
  EXPECT_EQ(h, outline);
}

// What the geometric search worked out of the outlines serves only the
// drawing as it was: an outline drawn, moved, erased and brought back by
// UNDO, and the UCS turned, each show in the next lookup. Each lookup
// starts without a pair, so the geometry decides.
TEST_F(AreaLinks, GeometricSearchFollowsTheDrawing) {
  std::wstring big = square(0, 0, 100);
  std::wstring block = block_at(50, 50);
  auto geometric = [&]() { return geometric_outline(block); };
  EXPECT_EQ(geometric(), big);
  std::wstring small = square(25, 25, 50);
  EXPECT_EQ(geometric(), small);
  run(L"MOVE\n#" + small + L"\n\n0,0\n1000,0\n");
  EXPECT_EQ(geometric(), big);
  run(L"UNDO\nM\nERASE\n#" + big + L"\n\n");
  EXPECT_EQ(geometric(), L"none");
  run(L"UNDO\nB\n");
  EXPECT_EQ(geometric(), big);
  // Turned and moved, the UCS gives the answer a search made afresh in it
  // gives (a line drawn and erased makes the search start afresh).
  run(L"UCS\nZ\n90\nUCS\nO\n30,10\n");
  const std::wstring turned = geometric();
  run(L"LINE\n0,0\n1,1\n\nERASE\nL\n\n");
  EXPECT_EQ(geometric(), turned);
}

}  // namespace


namespace {

// Sets group `code` of the entity to the text, or to the point (x, y).
void set_group(const std::wstring& handle, int code, const wchar_t* text, double x = 0, double y = 0) {
  ads_name e;
  ASSERT_EQ(acdbHandEnt(handle.c_str(), e), RTNORM);
  resbuf* l = acdbEntGet(e);
  for (resbuf* r = l; r; r = r->rbnext)
    if (r->restype == code) {
      if (text) {
        std::free(r->resval.rstring);
        r->resval.rstring = wcsdup(text);
      } else {
        r->resval.rpoint[0] = x;
        r->resval.rpoint[1] = y;
      }
      break;
    }
  EXPECT_EQ(acdbEntMod(l), RTNORM);
  acutRelRb(l);
}

}  // namespace

// The outlines worked out for the geometric search are kept over work on
// other entities, and every change that concerns them shows: a polyline
// brought onto the area layer, an old-style polyline's vertex moved by a
// program, an outline taken off the layer.
TEST_F(AreaLinks, GeometricSearchSeesOnlyWhatConcernsIt) {
  std::wstring big = square(0, 0, 100);
  std::wstring block = block_at(50, 50);
  auto geometric = [&]() { return geometric_outline(block); };
  EXPECT_EQ(geometric(), big);
  run(L"LINE\n40,40\n60,60\n\nCIRCLE\n50,50\n5\n");
  Point3 around[4] = {{30, 30, 0}, {70, 30, 0}, {70, 70, 0}, {30, 70, 0}};
  ASSERT_EQ(zv_entmake_pline(around, 4, L"ANDERE_LAAG", nullptr, 1, 0), 0);
  const std::wstring other = last_handle();
  EXPECT_EQ(geometric(), big) << "a polyline of another layer is no outline";
  set_group(other, 8, kLayer);
  EXPECT_EQ(geometric(), other);

  double v[4][3] = {{40, 40, 0}, {60, 40, 0}, {60, 60, 0}, {40, 60, 0}};
  resbuf* head = acutBuildList(RTDXF0, L"POLYLINE", 8, kLayer, 66, 1, 70, 1, 0);
  ASSERT_EQ(acdbEntMake(head), RTNORM);
  acutRelRb(head);
  std::vector<std::wstring> vertices;
  for (auto& p : v) {
    resbuf* vx = acutBuildList(RTDXF0, L"VERTEX", 8, kLayer, 10, p, 0);
    ASSERT_EQ(acdbEntMake(vx), RTNORM);
    acutRelRb(vx);
  }
  resbuf* end = acutBuildList(RTDXF0, L"SEQEND", 8, kLayer, 0);
  ASSERT_EQ(acdbEntMake(end), RTNORM);
  acutRelRb(end);
  const std::wstring heavy = last_handle();
  EXPECT_EQ(geometric(), heavy);
  ads_name e, vx;
  ASSERT_EQ(acdbHandEnt(heavy.c_str(), e), RTNORM);
  ASSERT_EQ(acdbEntNext(e, vx), RTNORM);
  resbuf* first = acdbEntGet(vx);
  wchar_t vh[WAP_HANDLE_LEN] = L"";
  for (resbuf* r = first; r; r = r->rbnext)
    if (r->restype == 5) wcsncpy(vh, r->resval.rstring, WAP_HANDLE_LEN - 1);
  acutRelRb(first);
  set_group(vh, 10, nullptr, 59, 59);  // the first corner beside the last: the block stands outside
  EXPECT_EQ(geometric(), other);
  set_group(other, 8, L"ANDERE_LAAG");
  EXPECT_EQ(geometric(), big);
}
