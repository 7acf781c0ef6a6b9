// The viewport commands of a paper-space layout: MVIEW's viewports (number,
// size, view fitted to the model), MSPACE and PSPACE with CVPORT, and a
// saved drawing with two viewports read back by ezdxf.
#include "cmd_test_util.h"

#include <string>
#include <vector>

namespace {

// The model holds a 100 x 50 line; the first layout is current.
class ViewportTest : public CmdTest {
 protected:
  void SetUp() override {
    CmdTest::SetUp();
    ASSERT_TRUE(arv::host_run_script(L"LINE 0,0 100,50\n\nTILEMODE\n0\n"));
  }
  static int cvport() {
    resbuf rb;
    return acedGetVar(L"CVPORT", &rb) == RTNORM ? rb.resval.rint : -1;
  }
  static int count(const wchar_t* type) {
    int n = 0;
    ads_name e;
    if (acdbEntNext(nullptr, e) != RTNORM) return 0;
    do {
      resbuf* l = acdbEntGet(e);
      n += text(l, 0) == type;
      acutRelRb(l);
    } while (acdbEntNext(e, e) == RTNORM);
    return n;
  }
};

}  // namespace

// Each viewport is numbered on from 2, sized by its corners, and shows the
// whole model in its own shape; a wrong corner or the model tab refuses.
TEST_F(ViewportTest, MviewTokens) {
  struct Case {
    std::vector<std::wstring> toks;
    bool ok;
    int id;
    double cx, cy, w, h, view_h;
  } cases[] = {
      {{L"_MVIEW", L"10,10", L"210,110"}, true, 2, 110, 60, 200, 100, 50},
      {{L"_MVIEW", L"320,210", L"220,10"}, true, 3, 270, 110, 100, 200, 200},
      {{L"_MVIEW", L"10,10", L"abc"}, false, 0, 0, 0, 0, 0, 0},
      {{L"_MVIEW", L"10,10", L"10,90"}, false, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int before = count(L"VIEWPORT");
    EXPECT_EQ(run_tokens(c.toks) == RTNORM, c.ok) << c.toks[2];
    if (!c.ok) {
      EXPECT_EQ(count(L"VIEWPORT"), before) << c.toks[2];
      continue;
    }
    resbuf* l = last();
    EXPECT_EQ(text(l, 0), L"VIEWPORT");
    EXPECT_EQ(num(l, 67), 1);
    EXPECT_EQ(num(l, 69), c.id);
    EXPECT_NEAR(pt(l, 10)[0], c.cx, 1e-9);
    EXPECT_NEAR(pt(l, 10)[1], c.cy, 1e-9);
    EXPECT_NEAR(real(l, 40), c.w, 1e-9);
    EXPECT_NEAR(real(l, 41), c.h, 1e-9);
    EXPECT_NEAR(pt(l, 12)[0], 50, 1e-9);
    EXPECT_NEAR(pt(l, 12)[1], 25, 1e-9);
    EXPECT_NEAR(real(l, 45), c.view_h, 1e-9);
    acutRelRb(l);
  }
  ASSERT_TRUE(arv::host_run_script(L"TILEMODE\n1\n"));
  EXPECT_NE(run_tokens({L"_MVIEW", L"0,0", L"10,10"}), RTNORM);
}

// MSPACE enters a viewport, PSPACE leaves it; CVPORT set to a viewport's
// number enters that one, and a number no viewport has is refused.
TEST_F(ViewportTest, MspacePspaceAndCvport) {
  EXPECT_NE(run_tokens({L"_MSPACE"}), RTNORM);  // no viewport yet
  EXPECT_EQ(cvport(), 1);
  ASSERT_EQ(run_tokens({L"_MVIEW", L"10,10", L"210,110"}), RTNORM);
  ASSERT_EQ(run_tokens({L"_MVIEW", L"220,10", L"320,110"}), RTNORM);
  struct Step {
    std::vector<std::wstring> toks;
    bool ok;
    int cvport;
  } steps[] = {
      {{L"_MSPACE"}, true, 2},
      {{L"_PSPACE"}, true, 1},
      {{L"_SETVAR", L"CVPORT", L"3"}, true, 3},
      {{L"_SETVAR", L"CVPORT", L"7"}, false, 3},
      {{L"_PSPACE"}, true, 1},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(run_tokens(s.toks) == RTNORM, s.ok) << s.toks.back();
    EXPECT_EQ(cvport(), s.cvport) << s.toks.back();
  }
  // Drawn while a viewport is entered, a line goes to the model.
  ASSERT_EQ(run_tokens({L"_MSPACE"}), RTNORM);
  ASSERT_EQ(run_tokens({L"_LINE", L"0,0", L"5,5", L""}), RTNORM);
  resbuf* l = last();
  EXPECT_EQ(text(l, 0), L"LINE");
  EXPECT_NE(num(l, 67), 1);
  acutRelRb(l);
  ASSERT_TRUE(arv::host_run_script(L"TILEMODE\n1\n"));
  EXPECT_NE(run_tokens({L"_PSPACE"}), RTNORM);
  EXPECT_NE(run_tokens({L"_MSPACE"}), RTNORM);
}

// A drawing with two viewports, a layer frozen in one, passes ezdxf's
// audit and keeps both with the frozen layer.
TEST_F(ViewportTest, TwoViewportsAuditClean) {
  ASSERT_TRUE(arv::host_run_script(L"-LAYER N A1\n\n_MVIEW 10,10 210,110\n_MVIEW 220,10 320,110\n_MSPACE\n"
                                   L"_VPLAYER _F A1 _C\n\n_PSPACE\n"));
  std::string out;
  int rc = save_and_check(
      "auditor = doc.audit()\n"
      "for e in auditor.errors: print('ERROR', e.code, e.message)\n"
      "ids = sorted(v.dxf.id for v in doc.layouts.active_layout().query('VIEWPORT'))\n"
      "print('IDS', ' '.join(str(i) for i in ids))\n"
      "print('XDATA', [v.get_xdata('ACAD') for v in doc.layouts.active_layout().query('VIEWPORT') if v.has_xdata('ACAD')])\n"
      "sys.exit(1 if auditor.has_errors else 0)\n",
      out);
  if (rc == kNoEzdxf) GTEST_SKIP() << "ezdxf is not importable";
  EXPECT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("2 3"), std::string::npos) << out;
  EXPECT_NE(out.find("(1003, 'A1')"), std::string::npos) << out;
}

namespace {

// The layers frozen in the viewport numbered id: its "ACAD" 1003 items,
// comma separated.
std::wstring frozen_in(int id) {
  std::wstring out;
  ads_name e;
  if (acdbEntNext(nullptr, e) != RTNORM) return L"?";
  resbuf* apps = acutBuildList(RTSTR, L"ACAD", 0);
  do {
    resbuf* l = acdbEntGetX(e, apps);
    const resbuf *t = nullptr, *n = nullptr;
    for (const resbuf* r = l; r; r = r->rbnext)
      r->restype == 0 ? t = r : r->restype == 69 ? n = r : nullptr;
    if (t && std::wstring(t->resval.rstring) == L"VIEWPORT" && n && n->resval.rint == id)
      for (const resbuf* r = l; r; r = r->rbnext)
        if (r->restype == 1003) out += (out.empty() ? L"" : L",") + std::wstring(r->resval.rstring);
    acutRelRb(l);
  } while (acdbEntNext(e, e) == RTNORM);
  acutRelRb(apps);
  return out;
}

}  // namespace

// VPLAYER's Freeze, Thaw and Newfrz over name lists and wildcards, in the
// current viewport (Enter) or all of them; a wrong option or Current in
// paper space changes nothing.
TEST_F(ViewportTest, VplayerTokens) {
  ASSERT_TRUE(arv::host_run_script(L"-LAYER N A1,A2,B1\n\n_MVIEW 10,10 210,110\n_MVIEW 220,10 320,110\n"));
  ASSERT_EQ(run_tokens({L"_MSPACE"}), RTNORM);
  struct Step {
    std::vector<std::wstring> toks;
    bool ok;
    const wchar_t *vp2, *vp3;
  } steps[] = {
      {{L"_VPLAYER", L"_F", L"A*", L"_C", L""}, true, L"A1,A2", L""},
      {{L"_VPLAYER", L"_T", L"A2", L"", L""}, true, L"A1", L""},
      {{L"_VPLAYER", L"_F", L"a1,B1", L"_A", L""}, true, L"A1,B1", L"A1,B1"},
      {{L"_VPLAYER", L"_N", L"NEW1", L"_T", L"NEW1", L"", L""}, true, L"A1,B1", L"A1,B1,NEW1"},
      {{L"_VPLAYER", L"_T", L"B?", L"_A", L"_X"}, false, L"A1,B1", L"A1,B1,NEW1"},
      {{L"_PSPACE"}, true, L"A1,B1", L"A1,B1,NEW1"},
      {{L"_VPLAYER", L"_F", L"A2", L"", L""}, false, L"A1,B1", L"A1,B1,NEW1"},
      {{L"_VPLAYER", L"_T", L"*", L"_A", L""}, true, L"", L""},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(run_tokens(s.toks) == RTNORM, s.ok) << s.toks[1];
    EXPECT_EQ(frozen_in(2), s.vp2) << s.toks[1] << s.toks[2];
    EXPECT_EQ(frozen_in(3), s.vp3) << s.toks[1] << s.toks[2];
  }
  resbuf* layer = acdbTblSearch(L"LAYER", L"NEW1", 0);
  EXPECT_NE(layer, nullptr);
  acutRelRb(layer);
}

// ZOOM inside a viewport changes that viewport's view (centre 12, height
// 45, fitted to its shape) and no other; ZOOM Previous there goes back
// within the same viewport; in paper space ZOOM leaves the viewports be.
TEST_F(ViewportTest, ZoomInsideAViewportChangesItsView) {
  ASSERT_TRUE(arv::host_run_script(L"_MVIEW 10,10 210,110\n_MVIEW 220,10 320,110\n"));
  auto view = [](int id, double& cx, double& h) {
    ads_name e;
    if (acdbEntNext(nullptr, e) != RTNORM) return;
    do {
      resbuf* l = acdbEntGet(e);
      if (text(l, 0) == L"VIEWPORT" && num(l, 69) == id) cx = pt(l, 12)[0], h = real(l, 45);
      acutRelRb(l);
    } while (acdbEntNext(e, e) == RTNORM);
  };
  double cx2, h2, cx3, h3;
  view(3, cx3, h3);
  ASSERT_TRUE(arv::host_run_script(L"CVPORT\n2\nZOOM 0,0 40,10\n"));
  view(2, cx2, h2);
  EXPECT_NEAR(cx2, 20, 1e-9);
  EXPECT_NEAR(h2, 20, 1e-9);  // 40 wide in a viewport twice as wide as high
  double cx, h;
  view(3, cx, h);
  EXPECT_NEAR(cx, cx3, 1e-9);
  EXPECT_NEAR(h, h3, 1e-9);
  resbuf rb;
  ASSERT_EQ(acedGetVar(L"VIEWSIZE", &rb), RTNORM);
  EXPECT_NEAR(rb.resval.rreal, 20, 1e-9);
  ASSERT_TRUE(arv::host_run_script(L"ZOOM 2X\n"));
  view(2, cx, h);
  EXPECT_NEAR(h, 10, 1e-9);
  ASSERT_TRUE(arv::host_run_script(L"ZOOM P\nZOOM P\n"));
  view(2, cx, h);
  EXPECT_NEAR(h, 50, 1e-9);  // back to the view MVIEW fitted
  ASSERT_TRUE(arv::host_run_script(L"_PSPACE\nZOOM 0,0 40,10\n"));
  view(2, cx, h);
  EXPECT_NEAR(h, 50, 1e-9);
}

// Newfrz marks the new layer frozen in new viewports: MVIEW freezes it in
// the viewports it makes afterwards.
TEST_F(ViewportTest, NewfrzLayersStartFrozenInNewViewports) {
  ASSERT_TRUE(arv::host_run_script(L"_MVIEW 10,10 210,110\n"));
  ASSERT_EQ(run_tokens({L"_VPLAYER", L"_N", L"NIEUW", L""}), RTNORM);
  resbuf* layer = acdbTblSearch(L"LAYER", L"NIEUW", 0);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(num(layer, 70) & 2, 2);
  acutRelRb(layer);
  ASSERT_TRUE(arv::host_run_script(L"_MVIEW 220,10 320,110\n"));
  EXPECT_EQ(frozen_in(2), L"NIEUW");
  EXPECT_EQ(frozen_in(3), L"NIEUW");
}

// CTAB typed by hand switches the layout as the host does; TILEMODE
// names the layout it makes current; a layout that is not there is refused.
TEST_F(ViewportTest, CtabAndTilemodeSwitchTheLayout) {
  auto ctab = [] {
    resbuf rb;
    if (acedGetVar(L"CTAB", &rb) != RTNORM) return std::wstring();
    std::wstring s = rb.resval.rstring;
    free(rb.resval.rstring);
    return s;
  };
  EXPECT_EQ(ctab(), L"Layout1");  // TILEMODE 0 in the set-up
  ASSERT_TRUE(arv::host_run_script(L"CTAB model\n"));
  EXPECT_EQ(ctab(), L"Model");
  EXPECT_EQ(cvport(), 2);
  ASSERT_TRUE(arv::host_run_script(L"CTAB Nergens\n\n"));
  EXPECT_EQ(ctab(), L"Model");
  EXPECT_TRUE(transcript_has(L"Layout \"Nergens\" not found."));
  ASSERT_TRUE(arv::host_run_script(L"CTAB layout1\n"));
  EXPECT_EQ(ctab(), L"Layout1");
  EXPECT_EQ(cvport(), 1);
}
