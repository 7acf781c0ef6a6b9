// qvamtln as a user drives it: on the command line a direction picked on a
// line, points from a fence across lines and a closed polyline, a chain
// with its total; removing more points than there are; block insertion
// points by name; the angle settings and layer given back. In the dialog
// form points gathered over several openings and the chain placed with
// and without its total; the settings dialog stores what it shows.
#include <set>

#include "grid_fixture.h"

using namespace gildrumtest;

namespace {

// Three LINEs and a closed LWPOLYLINE across y 500 at x 0, 1500, 4000,
// 6000 and 7000, and a horizontal line to pick the direction on.
const wchar_t kDrawing[] =
    L"LINE\n0,0\n0,1000\n\nLINE\n1500,0\n1500,1000\n\nLINE\n4000,0\n4000,1000\n\n"
    L"PLINE\n6000,0\n7000,0\n7000,1000\n6000,1000\nC\nLINE\n-1000,-500\n8000,-500\n\n";

// The fence across them, all layers.
const wchar_t kFence[] = L"-100,500\n7500,500\n\n";

class DimLine : public GridSession {
 protected:
  std::multiset<long> measured(double* totalY = nullptr) {
    std::multiset<long> out;
    for (const GridEntity& g : of_type(grid_entities(), L"DIMENSION")) {
      EXPECT_EQ(g.layer, L"MAAT");
      out.insert(std::lround(g.measured));
      if (totalY && std::lround(g.measured) == 7000) *totalY = g.p10.y;
    }
    return out;
  }
};

TEST_F(DimLine, CommandLineChainThroughFenceCrossings) {
  run(std::wstring(kDrawing) + L"ANGDIR\n1\nANGBASE\n0.5\n-LAYER\nM\nEIGEN\n\nqvadia\n0\n");
  std::wstring t =
      run(L"qvamtln\n3000,-500\n0,500\n1500,500\n\nV\n3\nL\n" + std::wstring(kFence) + L"\n0,4000\n\n");
  EXPECT_TRUE(has(t, L"Er zijn geen 3 punten om te verwijderen.")) << narrow(t);
  double totalY = 0;
  EXPECT_EQ(measured(&totalY), (std::multiset<long>{1500, 2500, 2000, 1000, 7000})) << narrow(t);
  EXPECT_NEAR(totalY, 4008, 1e-6);
  EXPECT_EQ(short_var(L"ANGDIR"), 1);
  double angbase = 0;
  zv_get_var(L"ANGBASE", ZV_T_REAL, &angbase);
  EXPECT_DOUBLE_EQ(angbase, 0.5);
  EXPECT_EQ(var_text(L"CLAYER"), L"EIGEN");
}

TEST_F(DimLine, BlockInsertionPointsByName) {
  ASSERT_TRUE(make_block(L"KOLOM", 50.0));
  run(std::wstring(kDrawing) + L"INSERT\nKOLOM\n2000,300\n\n\n\nINSERT\nKOLOM\n5000,300\n\n\n\nqvadia\n0\n");
  std::wstring t = run(L"qvamtln\n3000,-500\n\nB\nkolom\nALL\n\n\n0,4000\nN\n");
  EXPECT_EQ(measured(), (std::multiset<long>{3000})) << narrow(t);
}

TEST_F(DimLine, DialogGathersPointsAndPlacesTheChain) {
  run(kDrawing);
  std::wstring t = run(L"qvamtln\n3000,-500\n0,500\n\n@press lijn_maten\n" + std::wstring(kFence) +
                       L"@check plaats_totmaat 0\n@press plaats_mtln\n0,4000\n@ok\n");
  // The picked point at 0 and the fence's five crossings: 0 coincides.
  EXPECT_EQ(measured(), (std::multiset<long>{1500, 2500, 2000, 1000})) << narrow(t);
  // Removing more points than there are keeps the dialog open.
  t = run(L"qvamtln\n3000,-500\n0,500\n4000,500\n\n@set undo_aantal 3\n@press undo\n@set undo_aantal 1\n@press undo\n"
          L"@show\n@ok\n");
  EXPECT_TRUE(has(t, L"Er zijn maar 2 punten.")) << narrow(t);
  EXPECT_TRUE(has(t, L"closed: 115]"));
  EXPECT_TRUE(has(t, L"undo_aantal = \"1\"")) << narrow(t);
  // With the total: three points give two dimensions and the total.
  t = run(L"qvamtln\n3000,-500\n0,500\n4000,500\n7000,500\n\n@check plaats_totmaat 1\n@press plaats_mtln\n0,6000\n"
          L"@ok\n");
  EXPECT_EQ(measured(), (std::multiset<long>{1500, 2500, 2000, 1000, 4000, 3000, 7000})) << narrow(t);
}

TEST_F(DimLine, SettingsDialogStoresWhatItShows) {
  run(L"DIMSTYLE\n_S\nANDER\nDIMSTYLE\n_S\nZVDIM\n");
  std::wstring t = run(L"qvamtln\nP\n-1000,0\n1000,0\n\n@press edit_settings\n@press kettinglijn\n@check move_defpoints 1\n"
                       L"@set totmaat_dist 12\n@press kies_dimstyle\n@pick style_list 0\n@ok\n@ok\n@ok\n");
  EXPECT_EQ(tek_cfg_dimline_type(), 1) << narrow(t);
  EXPECT_EQ(tek_cfg_defpoints_under_dimline(), 1);
  EXPECT_EQ(tek_cfg_total_dim_distance(), 12);
  EXPECT_EQ(std::wstring(tek_cfg_active_dimstyle()), L"ANDER") << narrow(t);
}

}  // namespace

namespace {

// The sibling application QVST as tests stand it in: loaded, nothing more.
AcRx::AppRetCode qvst_entry(AcRx::AppMsgCode msg, void* packet) {
  if (msg == AcRx::kInitAppMsg) {
    acrxUnlockApplication(packet);
    acrxRegisterAppMDIAware(packet);
  }
  return AcRx::kRetOK;
}

// The 1003 layers frozen in a viewport of the drawing (by its handle order).
std::vector<std::set<std::wstring>> frozen_per_viewport() {
  std::vector<std::set<std::wstring>> out;
  resbuf* apps = acutBuildList(RTSTR, L"ACAD", 0);
  ads_name e;
  for (int r = acdbEntNext(nullptr, e); r == RTNORM; r = acdbEntNext(e, e)) {
    resbuf* l = acdbEntGetX(e, apps);
    wchar_t type[32] = L"";
    zv_rb_get(l, 0, ZV_T_STRING, type, 1);
    if (std::wstring(type) == L"VIEWPORT") {
      std::set<std::wstring> frozen;
      for (resbuf* i = l; i; i = i->rbnext)
        if (i->restype == 1003 && i->resval.rstring) frozen.insert(i->resval.rstring);
      out.push_back(frozen);
    }
    acutRelRb(l);
  }
  acutRelRb(apps);
  return out;
}

// Inside a layout viewport of level 2 with QVST loaded, the chain goes on
// the level's layer for its text height, seen in the current viewport only.
TEST_F(DimLine, ViewportLevelLayer) {
  ASSERT_NE(arv::host_register_builtin_module((install_.dir() / "x64" / "QVST.ARX").string(), qvst_entry), nullptr);
  run(std::wstring(kDrawing) + L"qvadia\n0\nDIMTXT\n2.5\nTILEMODE\n0\n_MVIEW\n10,10\n200,140\n_MVIEW\n210,10\n410,140\n"
                               L"_MSPACE\nUCS\n_S\nQVSTNIVO2\n");
  std::wstring t = run(L"qvamtln\n3000,-500\n0,500\n4000,500\n\n\n0,4000\n");
  auto dims = of_type(grid_entities(), L"DIMENSION");
  ASSERT_EQ(dims.size(), 1u) << narrow(t);
  EXPECT_EQ(dims[0].layer, L"VP_DIM25_2");
  resbuf* layer = acdbTblSearch(L"LAYER", L"VP_DIM25_2", 0);
  int32_t colour = 0;
  zv_rb_get(layer, 62, ZV_T_SHORT, &colour, 1);
  acutRelRb(layer);
  EXPECT_EQ(colour, 1);
  // Frozen in the second viewport, thawed in the current (first) one.
  auto frozen = frozen_per_viewport();
  ASSERT_EQ(frozen.size(), 2u);
  EXPECT_EQ(frozen[0].count(L"VP_DIM25_2"), 0u);
  EXPECT_EQ(frozen[1].count(L"VP_DIM25_2"), 1u);
}

}  // namespace
