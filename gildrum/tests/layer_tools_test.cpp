// The layer tools and small editing commands as a user runs them from a
// script: qva2lyn1 joining lines, qvacopyrot with its undo, qvadellaag on
// a locked layer and by count, qvaentbylyr, and qvacurlaag.
#include <cmath>
#include <string>

#include "arx/dbads.h"
#include "lisp_fixture.h"
#include "zv_ini.h"
#include "zv_select.h"
#include "zv_types.h"
#include "zv_values.h"

using namespace gildrumtest;

namespace {

class LayerTools : public LispSession {
 protected:
  // Commands ask on the command line, not in the layer picker.
  void no_dialogs() { zv_set_ini(tek_cfg_user_ini(), L"Voorkeur", L"UseDialogs", ZV_T_STRING, L"0"); }
  static int entities() {
    int n = 0;
    ads_name e, next;
    for (int rc = acdbEntNext(nullptr, e); rc == RTNORM; rc = acdbEntNext(e, next), e[0] = next[0], e[1] = next[1])
      ++n;
    return n;
  }
  static resbuf* last() {
    ads_name e;
    acdbEntLast(e);
    return acdbEntGet(e);
  }
  static Point3 point(const resbuf* l, int code) {
    Point3 p{};
    zv_rb_get(l, code, ZV_T_POINT3, &p, 1);
    return p;
  }
};

TEST_F(LayerTools, TwoLinesBecomeOne) {
  run(L"LINE\n0,0\n100,0\n\nLINE\n150,0\n300,0\n\n");
  std::wstring t = run(L"qva2lyn1\n50,0\n200,0\n");
  ASSERT_EQ(entities(), 1) << narrow(t);
  resbuf* l = last();
  EXPECT_EQ(point(l, 10).x, 0.0);
  EXPECT_EQ(point(l, 11).x, 300.0);
  acutRelRb(l);

  // Side by side: not on one line; crossing: not parallel; the same line
  // twice is refused and asked again.
  run(L"LINE\n0,10\n100,10\n\nLINE\n0,20\n100,20\n\nLINE\n50,30\n50,90\n\n");
  t = run(L"qva2lyn1\n50,10\n50,20\n");
  EXPECT_TRUE(has(t, L"De lijnen liggen niet in elkaars verlengde.")) << narrow(t);
  t = run(L"qva2lyn1\n20,10\n20,10\n50,60\n");
  EXPECT_TRUE(has(t, L"Deze lijn is al gekozen.")) << narrow(t);
  EXPECT_TRUE(has(t, L"De lijnen zijn niet evenwijdig.")) << narrow(t);
  EXPECT_EQ(entities(), 4);

  // Different layers: the question first; No keeps both lines.
  run(L"LAYER\n_M\nANDERS\n\nLINE\n120,10\n200,10\n\nCLAYER\n0\n");
  t = run(L"qva2lyn1\n50,10\n150,10\n@no\n");
  EXPECT_TRUE(has(t, L"Toch samenvoegen?")) << narrow(t);
  EXPECT_EQ(entities(), 5);
  t = run(L"qva2lyn1\n150,10\n50,10\n@yes\n");
  EXPECT_EQ(entities(), 4) << narrow(t);
  l = last();
  wchar_t layer[32] = L"";
  zv_rb_get(l, 8, ZV_T_STRING, layer, 1, 32);
  EXPECT_EQ(std::wstring(layer), L"ANDERS");  // the first line's properties
  // From the outer end farthest from the first line's end to that end.
  EXPECT_EQ(point(l, 10).x, 200.0);
  EXPECT_EQ(point(l, 11).x, 0.0);
  acutRelRb(l);
}

TEST_F(LayerTools, CopyAndTurnWithUndoLeavesTheDrawingAsItWas) {
  run(L"LINE\n0,0\n10,0\n\n");
  std::wstring t = run(L"qvacopyrot\n5,0\n\nM\n0,0\n100,0\n90\n200,0\n90\n300,0\n45\nU\nU\nU\nU\n\n");
  EXPECT_EQ(count(t, L"Kopie geplaatst."), 3) << narrow(t);
  EXPECT_EQ(count(t, L"Er is geen kopie meer om ongedaan te maken."), 1) << narrow(t);
  EXPECT_EQ(entities(), 1) << narrow(t);
  resbuf* l = last();
  EXPECT_EQ(point(l, 11).x, 10.0);
  acutRelRb(l);
  // Three copies kept: the last one turned by 45 degrees about its point.
  run(L"qvacopyrot\n5,0\n\nM\n0,0\n100,0\n90\n200,0\n90\n300,0\n45\n\n");
  EXPECT_EQ(entities(), 4);
  l = last();
  EXPECT_NEAR(point(l, 11).x, 300.0 + 10.0 / std::sqrt(2.0), 1e-9);
  acutRelRb(l);
  run(L"ERASE\nL\n\nERASE\nL\n\nERASE\nL\n\n");
  ASSERT_EQ(entities(), 1);

  // Single mode: one copy, turned; a cancelled turn leaves no copy.
  t = run(L"qvacopyrot\n5,0\n\n0,0\n0,50\n90\n");
  EXPECT_EQ(entities(), 2) << narrow(t);
  t = run(L"qvacopyrot\n5,0\n\n0,0\n0,80\n^C\n");
  EXPECT_EQ(entities(), 2) << narrow(t);
}

TEST_F(LayerTools, EraseAndBylayerByLayer) {
  no_dialogs();
  run(L"LAYER\n_M\nVAST\n\nLINE\n0,0\n10,0\n\nLINE\n0,5\n10,5\n\nLAYER\n_LO\nVAST\n\nCLAYER\n0\n");
  std::wstring t = run(L"qvadellaag\nVAST\n");
  EXPECT_TRUE(has(t, L"Laag VAST is vergrendeld: er wordt niets verwijderd.")) << narrow(t);
  EXPECT_EQ(entities(), 2);
  run(L"LAYER\n_U\nVAST\n\nLAYER\n_M\nEEN\n\nLINE\n0,9\n10,9\n\nCLAYER\n0\n");
  t = run(L"qvadellaag\nEEN\n");
  EXPECT_TRUE(has(t, L"1 object verwijderd.")) << narrow(t);
  // Enter picks an object on the layer.
  t = run(L"qvadellaag\n\n5,0\n");
  EXPECT_TRUE(has(t, L"2 objecten verwijderd.")) << narrow(t);
  EXPECT_EQ(entities(), 0);
  t = run(L"qvadellaag\nLEEG\n");
  EXPECT_FALSE(has(t, L"verwijderd.")) << narrow(t);

  run(L"LINE\n0,0\n10,0\n\nCHPROP\n5,0\n\n_C\n1\n\n");
  t = run(L"qvaentbylyr\n0\n");
  EXPECT_TRUE(has(t, L"1 objecten kregen kleur en lijntype BYLAYER.")) << narrow(t);
  resbuf* l = last();
  int32_t colour = 256;
  zv_rb_get(l, 62, ZV_T_SHORT, &colour, 1);
  EXPECT_EQ(colour, 256);
  acutRelRb(l);
  t = run(L"qvaentbylyr\nLEEG\n");
  EXPECT_TRUE(has(t, L"Geen objecten op laag LEEG.")) << narrow(t);
}

TEST_F(LayerTools, CurrentLayerByNameOrPicker) {
  no_dialogs();
  run(L"LAYER\n_M\nWANDEN\n\nCLAYER\n0\n");
  run(L"qvacurlaag\nWANDEN\n");
  wchar_t layer[64] = L"";
  zv_get_var(L"CLAYER", ZV_T_STRING, layer, 64);
  EXPECT_EQ(std::wstring(layer), L"WANDEN");
  // A name the host refuses leaves the current layer.
  run(L"qvacurlaag\nBESTAATNIET\n");
  zv_get_var(L"CLAYER", ZV_T_STRING, layer, 64);
  EXPECT_EQ(std::wstring(layer), L"WANDEN");
  // In the picker, cancelled: the current layer stays.
  zv_set_ini(tek_cfg_user_ini(), L"Voorkeur", L"UseDialogs", ZV_T_STRING, L"1");
  run(L"qvacurlaag\n@cancel\n");
  zv_get_var(L"CLAYER", ZV_T_STRING, layer, 64);
  EXPECT_EQ(std::wstring(layer), L"WANDEN");
}

}  // namespace
