// ZOOM fits views to the screen that SCREENSIZE describes (the same screen
// that turns PICKBOX and APERTURE pixels into drawing units), and ZOOM
// Extents sees what the selections see, block contents included.
#include "cmd_test_util.h"

#include <array>

namespace {

double view_size() {
  resbuf rb;
  acedGetVar(L"VIEWSIZE", &rb);
  return rb.resval.rreal;
}

Pt view_centre() {
  resbuf rb;
  acedGetVar(L"VIEWCTR", &rb);
  return Pt(rb.resval.rpoint[0], rb.resval.rpoint[1]);
}

}  // namespace

TEST_F(CmdTest, ZoomWindowFitsTheScreenSize) {
  resbuf s;
  ASSERT_EQ(acedGetVar(L"SCREENSIZE", &s), RTNORM);
  ASSERT_DOUBLE_EQ(s.resval.rpoint[0], 1600);
  ASSERT_DOUBLE_EQ(s.resval.rpoint[1], 900);
  struct C {
    const wchar_t* script;
    double size;
  } cases[] = {
      {L"ZOOM 0,0 160,90\n", 90},   // the screen's own shape
      {L"ZOOM 0,0 320,90\n", 180},  // wide: fitted by its width
      {L"ZOOM 0,0 10,90\n", 90},    // tall: by its height
  };
  for (const auto& c : cases) {
    arv::host_run_script(c.script);
    EXPECT_DOUBLE_EQ(view_size(), c.size) << c.script;
  }
  // VSMIN and VSMAX are the corners of the view window, ZOOM Previous included.
  arv::host_run_script(L"ZOOM 0,0 160,90\nZOOM 0,0 320,90\nZOOM P\n");
  resbuf lo, hi;
  acedGetVar(L"VSMIN", &lo);
  acedGetVar(L"VSMAX", &hi);
  EXPECT_NEAR(lo.resval.rpoint[0], 0, 1e-9);
  EXPECT_NEAR(lo.resval.rpoint[1], 0, 1e-9);
  EXPECT_NEAR(hi.resval.rpoint[0], 160, 1e-9);
  EXPECT_NEAR(hi.resval.rpoint[1], 90, 1e-9);
  // With 90 units on 900 pixels a pick box of 3 pixels is 0.3 units.
  arv::host_run_script(L"ZOOM 0,0 160,90\nLINE 0,0 100,0\n\nERASE 50,0.5\n\n");
  EXPECT_EQ(types(), L"LINE");
  arv::host_run_script(L"ERASE 50,0.2\n\n");
  EXPECT_EQ(types(), L"");
}

TEST_F(CmdTest, ZoomExtentsSeesBlockContentsAndTurnedArcs) {
  // An insert whose block reaches 100 units right of its insertion point,
  // and an arc from 90 to 180 degrees about (0,50).
  arv::host_run_script(L"LINE 0,0 100,0\n\nBLOCK VER 0,0 L\n\n-INSERT VER 0,0 1 1 0\nARC C 0,50 0,60 -10,50\nZOOM E\n");
  ASSERT_EQ(types(), L"INSERT ARC");
  Pt c = view_centre();
  EXPECT_DOUBLE_EQ(c.v[0], 45);  // x -10 .. 100
  EXPECT_DOUBLE_EQ(c.v[1], 30);  // y 0 .. 60
  EXPECT_DOUBLE_EQ(view_size(), 110 * 900.0 / 1600);
}

// EXTMIN and EXTMAX follow every change of the model: the host's far
// values in an empty drawing, grown by a new object, shrunk by an erased
// one, and written into a saved drawing's header.
TEST_F(CmdTest, ExtentsFollowEveryChange) {
  auto ext = [](const wchar_t* name) {
    resbuf rb;
    acedGetVar(name, &rb);
    return std::array<double, 3>{rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]};
  };
  EXPECT_EQ(ext(L"EXTMIN"), (std::array<double, 3>{1e20, 1e20, 1e20}));
  EXPECT_EQ(ext(L"EXTMAX"), (std::array<double, 3>{-1e20, -1e20, -1e20}));
  arv::host_run_script(L"LINE 0,0 10,5\n\nCIRCLE 20,0 2\n");
  EXPECT_EQ(ext(L"EXTMIN"), (std::array<double, 3>{0, -2, 0}));
  EXPECT_EQ(ext(L"EXTMAX"), (std::array<double, 3>{22, 5, 0}));
  arv::host_run_script(L"ERASE L\n\n");
  EXPECT_EQ(ext(L"EXTMAX"), (std::array<double, 3>{10, 5, 0}));
  arv::host_run_script(L"UNDO 1\n");
  EXPECT_EQ(ext(L"EXTMAX"), (std::array<double, 3>{22, 5, 0}));
  std::string out;
  int rc = save_and_check(
      "mn, mx = doc.header['$EXTMIN'], doc.header['$EXTMAX']\n"
      "sys.exit(0 if tuple(mn) == (0, -2, 0) and tuple(mx) == (22, 5, 0) else print(mn, mx) or 1)\n",
      out);
  if (rc != kNoEzdxf) {
    EXPECT_EQ(rc, 0) << out;
  }
}
