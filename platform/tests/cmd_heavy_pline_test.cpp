// Heavy (old-style 2D) polylines in BREAK, TRIM, OFFSET, EXTEND and PEDIT:
// the polyline keeps its POLYLINE record and handle, its vertices are
// rewritten in place (widths and bulges carried), new parts are heavy
// polylines too, and UNDO brings the old vertices back.
#include "cmd_test_util.h"

#include <array>
#include <cmath>

namespace {

// x, y, start width, end width, bulge of one vertex.
using V = std::array<double, 5>;

// The vertices of the heavy polyline with that handle, read through the
// data interface (the VERTEX entities behind it up to its SEQEND).
std::vector<V> heavy_verts(const std::wstring& handle) {
  std::vector<V> out;
  ads_name e;
  if (acdbHandEnt(handle.c_str(), e) != RTNORM) return out;
  while (acdbEntNext(e, e) == RTNORM) {
    resbuf* l = acdbEntGet(e);
    std::wstring t;
    V v{0, 0, 0, 0, 0};
    for (resbuf* r = l; r; r = r->rbnext) {
      if (r->restype == 0) t = r->resval.rstring;
      if (r->restype == 10) v[0] = r->resval.rpoint[0], v[1] = r->resval.rpoint[1];
      if (r->restype == 40) v[2] = r->resval.rreal;
      if (r->restype == 41) v[3] = r->resval.rreal;
      if (r->restype == 42) v[4] = r->resval.rreal;
    }
    acutRelRb(l);
    if (t != L"VERTEX") break;
    out.push_back(v);
  }
  return out;
}

void expect_verts(const std::vector<V>& got, const std::vector<V>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i)
    for (size_t k = 0; k < 5; ++k) EXPECT_NEAR(got[i][k], want[i][k], 1e-9) << "vertex " << i << " item " << k;
}

// Handles of the main entities in drawing order (the lists released).
std::vector<std::wstring> handles(std::vector<resbuf*> ents) {
  std::vector<std::wstring> h;
  for (resbuf* l : ents) {
    for (resbuf* r = l; r; r = r->rbnext)
      if (r->restype == 5) h.push_back(r->resval.rstring);
    acutRelRb(l);
  }
  return h;
}

}  // namespace

class HeavyPlineTest : public CmdTest {
 protected:
  std::vector<std::wstring> hs() { return handles(entities()); }
};

TEST_F(HeavyPlineTest, CommandsRewriteTheVerticesInPlace) {
  struct C {
    const char* name;
    const wchar_t* draw;               // drawn with PLINETYPE 0; the polyline is last
    std::vector<std::wstring> toks;    // "$" the polyline's handle, "%" the first entity's
    int rc;
    std::wstring types;
    std::vector<V> kept;               // the polyline's vertices afterwards
    std::vector<V> made;               // a new heavy polyline's vertices (newest), if any
    int closed;
  } cases[] = {
      {"break splits, widths interpolated", L"PLINE 0,0 W 0 2 10,0 W 2 2 10,10\n\n",
       {L"_.BREAK", L"#$@5,0", L"_F", L"5,0", L"@"}, RTNORM, L"POLYLINE POLYLINE",
       {{0, 0, 0, 1, 0}, {5, 0, 0, 0, 0}},
       {{5, 0, 1, 2, 0}, {10, 0, 2, 2, 0}, {10, 10, 0, 0, 0}}, 0},
      {"break opens a closed one", L"PLINE 0,0 10,0 10,10 0,10 C\n",
       {L"_.BREAK", L"#$@10,5", L"_F", L"10,5", L"@"}, RTNORM, L"POLYLINE",
       {{10, 5, 0, 0, 0}, {10, 10, 0, 0, 0}, {0, 10, 0, 0, 0}, {0, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, {10, 5, 0, 0, 0}},
       {}, 0},
      {"break splits an arc", L"PLINE 0,0 10,0 A 10,10\n\n",
       {L"_.BREAK", L"#$@15,5", L"_F", L"15,5", L"@"}, RTNORM, L"POLYLINE POLYLINE",
       {{0, 0, 0, 0, 0}, {10, 0, 0, 0, std::tan(M_PI / 8)}, {15, 5, 0, 0, 0}},
       {{15, 5, 0, 0, std::tan(M_PI / 8)}, {10, 10, 0, 0, 0}}, 0},
      {"trim at a line", L"LINE 5,-5 5,5\n\nPLINE 0,0 10,0 10,10\n\n",
       {L"_.TRIM", L"#%", L"", L"#$@2,0", L""}, RTNORM, L"LINE POLYLINE",
       {{5, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, {10, 10, 0, 0, 0}}, {}, 0},
      {"offset makes a heavy copy", L"PLINE 0,0 W 1 1 10,0 10,10 0,10 C\n",
       {L"_.OFFSET", L"1", L"#$", L"5,5", L""}, RTNORM, L"POLYLINE POLYLINE",
       {{0, 0, 1, 1, 0}, {10, 0, 1, 1, 0}, {10, 10, 1, 1, 0}, {0, 10, 1, 1, 0}},
       {{1, 1, 1, 1, 0}, {9, 1, 1, 1, 0}, {9, 9, 1, 1, 0}, {1, 9, 1, 1, 0}}, 1},
      {"extend the end picked", L"LINE 20,-5 20,5\n\nPLINE 0,5 0,0 10,0\n\n",
       {L"_.EXTEND", L"#%", L"", L"#$@9,0", L""}, RTNORM, L"LINE POLYLINE",
       {{0, 5, 0, 0, 0}, {0, 0, 0, 0, 0}, {20, 0, 0, 0, 0}}, {}, 0},
      {"pedit joins a line and closes", L"LINE 10,0 0,0\n\nPLINE 0,0 0,10 10,10 10,0\n\n",
       {L"_.PEDIT", L"#$", L"_JOIN", L"#%", L"", L"_X"}, RTNORM, L"POLYLINE",
       {{0, 0, 0, 0, 0}, {0, 10, 0, 0, 0}, {10, 10, 0, 0, 0}, {10, 0, 0, 0, 0}}, {}, 1},
      {"a wrong token changes nothing", L"PLINE 0,0 10,0 10,10\n\n",
       {L"_.BREAK", L"#$@5,0", L"_Q"}, RTERROR, L"POLYLINE",
       {{0, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, {10, 10, 0, 0, 0}}, {}, 0},
  };
  for (const C& k : cases) {
    SCOPED_TRACE(k.name);
    arv::host_new_drawing();
    arv::host_run_script(L"PLINETYPE\n0\n");
    arv::host_run_script(k.draw);
    auto before = hs();
    std::wstring h = before.back(), first = before.front();
    std::vector<std::wstring> toks;
    for (std::wstring t : k.toks) {
      if (size_t at = t.find(L'$'); at != std::wstring::npos) t.replace(at, 1, h);
      if (size_t at = t.find(L'%'); at != std::wstring::npos) t.replace(at, 1, first);
      toks.push_back(t);
    }
    EXPECT_EQ(run_tokens(toks), k.rc);
    EXPECT_EQ(types(), k.types);
    expect_verts(heavy_verts(h), k.kept);
    ads_name e;
    ASSERT_EQ(acdbHandEnt(h.c_str(), e), RTNORM);
    resbuf* l = acdbEntGet(e);
    EXPECT_EQ(num(l, 70) & 1, k.closed);
    acutRelRb(l);
    if (!k.made.empty()) {
      std::wstring nh = hs().back();
      EXPECT_NE(nh, h);
      expect_verts(heavy_verts(nh), k.made);
      ASSERT_EQ(acdbHandEnt(nh.c_str(), e), RTNORM);
      l = acdbEntGet(e);
      EXPECT_EQ(num(l, 70) & 1, k.closed);  // the copy is closed like the original
      acutRelRb(l);
    }
  }
}

TEST_F(HeavyPlineTest, UndoBringsTheOldVerticesBack) {
  arv::host_run_script(L"PLINETYPE\n0\nPLINE 0,0 10,0 10,10\n\n");
  std::wstring h = hs().back();
  ASSERT_EQ(run_tokens({L"_.BREAK", L"#" + h + L"@5,0", L"_F", L"5,0", L"10,5"}), RTNORM);
  expect_verts(heavy_verts(h), {{0, 0, 0, 0, 0}, {5, 0, 0, 0, 0}});
  ASSERT_EQ(run_tokens({L"_.UNDO", L"1"}), RTNORM);
  expect_verts(heavy_verts(h), {{0, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, {10, 10, 0, 0, 0}});
  EXPECT_EQ(types(), L"POLYLINE");
}

TEST_F(HeavyPlineTest, LockedLayerAndThreeDimensionalPolylinesAreRefused) {
  arv::host_run_script(L"PLINETYPE\n0\nPLINE 0,0 10,0 10,10\n\n-LAYER LO 0\n\n");
  std::wstring h = hs().back();
  EXPECT_EQ(run_tokens({L"_.BREAK", L"#" + h + L"@5,0", L"_F", L"5,0", L"@"}), RTERROR);
  expect_verts(heavy_verts(h), {{0, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, {10, 10, 0, 0, 0}});
  EXPECT_EQ(types(), L"POLYLINE");

  arv::host_new_drawing();
  resbuf* head = acutBuildList(RTDXF0, L"POLYLINE", 66, 1, 70, 8, 0);
  ASSERT_EQ(acdbEntMake(head), RTNORM);
  acutRelRb(head);
  for (double x : {0.0, 10.0}) {
    ads_point p = {x, 0, x};
    resbuf* v = acutBuildList(RTDXF0, L"VERTEX", 10, p, 70, 32, 0);
    ASSERT_EQ(acdbEntMake(v), RTNORM);
    acutRelRb(v);
  }
  resbuf* end = acutBuildList(RTDXF0, L"SEQEND", 0);
  ASSERT_EQ(acdbEntMake(end), RTNORM);
  acutRelRb(end);
  h = hs().back();
  EXPECT_EQ(run_tokens({L"_.BREAK", L"#" + h + L"@5,0", L"_F", L"5,0", L"@"}), RTERROR);
  EXPECT_EQ(run_tokens({L"_.OFFSET", L"1", L"#" + h, L"5,5", L""}), RTERROR);
}
