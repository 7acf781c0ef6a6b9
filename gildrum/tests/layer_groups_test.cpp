// Layer groups and layer switches: qvalaaggrp on a group holding the
// current layer, a group entry that is a wildcard pattern, the toggles that
// exclude each other, the group editor's item numbers and names, and
// qvalginstl.
#include <string>

#include "arx/dbads.h"
#include "core/tek_layer_groups.h"
#include "lisp_fixture.h"
#include "zv_ini.h"
#include "zv_types.h"
#include "zv_values.h"

using namespace gildrumtest;

namespace {

class Groups : public LispSession {
 protected:
  void prepare() override {
    install_.write("GILDRUM.INI",
                   "[Laag-groepen]\r\nGroep1=Wanden\r\nGroep7=Patroon\r\n"
                   "[Wanden]\r\nLaag1=W1\r\nLaag2=W2\r\nLaag3=W3\r\n"
                   "[Patroon]\r\nLaag1=B*\r\n");
  }
  // Off (negative colour) and frozen (flag 1) of a layer.
  static bool off(const wchar_t* layer) {
    resbuf* r = acdbTblSearch(L"LAYER", layer, 0);
    int32_t colour = 7;
    zv_rb_get(r, 62, ZV_T_SHORT, &colour, 1);
    acutRelRb(r);
    return colour < 0;
  }
  static bool frozen(const wchar_t* layer) {
    resbuf* r = acdbTblSearch(L"LAYER", layer, 0);
    int32_t flags = 0;
    zv_rb_get(r, 70, ZV_T_SHORT, &flags, 1);
    acutRelRb(r);
    return flags & 1;
  }
  std::wstring item(const wchar_t* section, const wchar_t* name) {
    wchar_t v[256] = L"";
    if (zv_get_ini(tek_cfg_general_ini(), section, name, ZV_T_STRING, v) != 0) return L"(none)";
    return v;
  }
};

TEST(LayerSwitchValues, OptionsInOrderWithTheCurrentLayer) {
  std::vector<std::wstring> v = tek_layer_switch_values(L"010100", {L"W1", L"W2"}, L"w1");
  std::vector<std::wstring> want = {L"_.LAYER", L"_OFF", L"W1", L"_Y", L"_OFF", L"W2", L"_FREEZE", L"W2", L""};
  EXPECT_EQ(v, want);
  // Names go as literal names.
  EXPECT_EQ(tek_layer_literal(L"B*"), L"B`*");
  EXPECT_EQ(tek_layer_literal(L"A,B~C#1"), L"A`,B`~C`#1");
  EXPECT_EQ(tek_layer_switch_values(L"000000", {L"W1"}, L"0"), std::vector<std::wstring>({L"_.LAYER", L""}));
}

TEST_F(Groups, OffAndFreezeOnAGroupHoldingTheCurrentLayer) {
  run(L"LAYER\n_M\nW3\n_M\nW2\n_M\nW1\n\n");
  std::wstring t = run(L"qvalaaggrp\n@show\n@check 1_toggle 1\n@check 3_toggle 1\n@pick groep_list 0\n@ok\n@yes\n");
  EXPECT_TRUE(has(t, L"(qva_layer_group)")) << narrow(t);
  EXPECT_TRUE(has(t, L"Laag W1 kan niet worden bevroren")) << narrow(t);
  EXPECT_TRUE(off(L"W1")) << narrow(t);  // off with "_Y"
  EXPECT_FALSE(frozen(L"W1"));
  EXPECT_TRUE(off(L"W2") && frozen(L"W2") && off(L"W3") && frozen(L"W3"));
  // No to the question: nothing is switched.
  run(L"LAYER\n_ON\nW2\n_T\nW2\n\n");
  run(L"qvalaaggrp\n@ok\n@no\n");
  EXPECT_FALSE(off(L"W2"));
  // Thaw switches freeze off in the dialog; switching it off again leaves
  // freeze as it is.
  t = run(L"qvalaaggrp\n@check 2_toggle 1\n@show\n@check 2_toggle 0\n@check 3_toggle 1\n@check 2_toggle 0\n@show\n@cancel\n");
  EXPECT_TRUE(has(t, L"3_toggle \"Bevriezen\" = \"0\"")) << narrow(t);
  EXPECT_EQ(t.rfind(L"3_toggle \"Bevriezen\" = \"1\""), t.rfind(L"3_toggle")) << narrow(t);
}

TEST_F(Groups, AWildcardEntrySwitchesNoOtherLayer) {
  run(L"LAYER\n_M\nB1\n_M\nB2\n_M\n0\n\n");
  std::wstring t = run(L"qvalaaggrp\n@check 1_toggle 1\n@check 3_toggle 0\n@pick groep_list 1\n@ok\n");
  EXPECT_FALSE(off(L"B1")) << narrow(t);
  EXPECT_FALSE(off(L"B2"));
}

TEST_F(Groups, GroupEditorNumbersAndNames) {
  std::wstring t = run(L"qvalaaggrp\n@press onderhoud\n@set groep_naam Kolommen\n@press add_groep\n"
                       L"@set laag_naam twee woorden\n@press add_layer\n@set laag_naam B?X\n@press add_layer\n@ok\n@ok\n"
                       L"@show\n@cancel\n");
  std::string n = narrow(t);
  EXPECT_EQ(item(L"Laag-groepen", L"Groep8"), L"Kolommen") << n;
  EXPECT_EQ(item(L"Kolommen", L"Laag1"), L"TWEE_WOORDEN") << n;
  EXPECT_TRUE(has(t, L"Laag B?X is geen geldige laagnaam.")) << n;
  EXPECT_TRUE(has(t, L"edit_box groep_naam = \"Kolommen\"")) << n;
  // The first group added to an empty list is Groep2.
  zv_del_ini_rubriek(tek_cfg_general_ini(), L"Laag-groepen");
  run(L"qvalaaggrp\n@set groep_naam Vloeren\n@press onderhoud\n@set groep_naam Vloeren\n@press add_groep\n@ok\n"
      L"@cancel\n");
  EXPECT_EQ(item(L"Laag-groepen", L"Groep2"), L"Vloeren");
}

TEST_F(Groups, SwitchesOfOneLayer) {
  zv_set_ini(tek_cfg_user_ini(), L"Voorkeur", L"UseDialogs", ZV_T_STRING, L"0");
  run(L"LAYER\n_M\nW2\n_M\n0\n\n");
  // Every switch off: LAYER without an option, no layer asked.
  std::wstring t = run(L"qvalginstl\n@ok\n");
  EXPECT_FALSE(has(t, L"Laag (Enter: object aanwijzen)")) << narrow(t);
  t = run(L"qvalginstl\n@check 1_toggle 1\n@check 5_toggle 1\n@ok\nW2\n");
  EXPECT_TRUE(off(L"W2")) << narrow(t);
  resbuf* r = acdbTblSearch(L"LAYER", L"W2", 0);
  int32_t flags = 0;
  zv_rb_get(r, 70, ZV_T_SHORT, &flags, 1);
  acutRelRb(r);
  EXPECT_TRUE(flags & 4);
  // Freeze of the current layer is refused with the host's line.
  t = run(L"qvalginstl\n@check 1_toggle 0\n@check 5_toggle 0\n@check 3_toggle 1\n@ok\n<CURRENT>\n");
  EXPECT_TRUE(has(t, L"Unable to freeze current layer")) << narrow(t);
  EXPECT_FALSE(frozen(L"0"));
}

}  // namespace
