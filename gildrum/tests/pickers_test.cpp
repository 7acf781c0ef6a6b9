// The layer and hatch-pattern pickers driven as a user would, the text
// classes dialog, and the selected-text functions of combo and list boxes.
#include <string>

#include "arx/adsdlg.h"
#include "core/tek_pickers.h"
#include "gildrum_fixture.h"
#include "mfc/afxwin.h"
#include "zv_entity.h"
#include "zv_ini.h"
#include "zv_types.h"
#include "zv_values.h"

using namespace gildrumtest;

namespace {

// A pattern file of n patterns P01 ... (the first in lower case, one with
// a name over 30 characters) and a slide library beside the module.
std::string pattern_file(int n) {
  std::string text = ";; test patterns\r\n";
  for (int i = 1; i <= n; ++i) {
    char name[64];
    snprintf(name, sizeof name, i == 1 ? "p%02d" : "P%02d", i);
    std::string pattern = name;
    if (i == 2) pattern += "_MET_EEN_HEEL_LANGE_NAAM_VAN_VEEL_TEKENS";
    text += "*" + pattern + ", patroon " + std::to_string(i) + "\r\n45, 0,0, 0,3.175\r\n";
  }
  return text;
}

class Pickers : public GildrumSession {
 protected:
  std::wstring picked_layer;
  int result = -99;

  std::wstring pick_layer(const std::wstring& actions, const wchar_t* start, int withCurrent) {
    test_hook() = [&, start, withCurrent] {
      wchar_t layer[TEK_LAYER_LEN];
      wcscpy(layer, start);
      result = tek_pick_layer_dialog(layer, TEK_LAYER_LEN, withCurrent);
      picked_layer = layer;
    };
    return run(L"qvatest\n" + actions);
  }
  std::wstring pick_pattern(const std::wstring& actions, std::wstring* out) {
    test_hook() = [&, out] {
      wchar_t pattern[TEK_PATTERN_NAME_LEN] = L"";
      result = tek_hatch_pattern_pick_dialog(pattern);
      *out = pattern;
    };
    return run(L"qvatest\n" + actions);
  }
  static std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }
};

// Layer names are case-blind in the drawing, so "A" and "a" cannot both be
// there; "b" before "C" would show a case-blind order.
TEST_F(Pickers, LayersInCodeOrderWithTheCurrentFirst) {
  for (const wchar_t* l : {L"b", L"A", L"C"}) zv_layer_make(l);
  std::wstring t = pick_layer(L"@show\n@ok\n", L"c", 0);
  EXPECT_TRUE(has(t, L"layer_list = \"2\" [\"0\", \"A\", \"C\", \"b\"]")) << narrow(t);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(picked_layer, L"C");

  t = pick_layer(L"@show\n@pick layer_list 0\n@ok\n", L"A", 1);
  EXPECT_TRUE(has(t, L"[\"<CURRENT - 0>\", \"0\", \"A\", \"C\", \"b\"]")) << narrow(t);
  EXPECT_TRUE(has(t, L"Laag kiezen - Arvelon"));
  EXPECT_EQ(picked_layer, L"<CURRENT>");

  pick_layer(L"@pick layer_list 4\n@cancel\n", L"A", 1);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(picked_layer, L"A");
  pick_layer(L"@press pick_layer\n", L"A", 0);
  EXPECT_EQ(result, TEK_PICK_ON_SCREEN);
  EXPECT_EQ(picked_layer, L"A");
}

// qva_user stands in for "another dialog": from inside it no object can be
// picked on screen.
TEST_F(Pickers, NoPickOnScreenInsideAnotherDialog) {
  std::wstring listing;
  test_hook() = [&] {
    ads_hdlg outer = nullptr;
    ads_new_dialog(L"qva_reinit_cfg", tek_dcl_id, NULLCB, &outer);
    ads_action_tile(outer, L"accept", [](ads_callback_packet* p) {
      wchar_t layer[TEK_LAYER_LEN] = L"0";
      tek_pick_layer_dialog(layer, TEK_LAYER_LEN, 0);
      ads_done_dialog(p->dialog, DLGOK);
    });
    ads_start_dialog(outer, nullptr);
  };
  std::wstring t = run(L"qvatest\n@ok\n@show\n@cancel\n");
  size_t inner = t.find(L"qva_kies_layer");
  ASSERT_NE(inner, std::wstring::npos) << narrow(t);
  EXPECT_TRUE(has(t.substr(inner), L"button pick_layer \"Object aanwijzen <\" (disabled)")) << narrow(t);
}

TEST_F(Pickers, PatternsTwelveToAPage) {
  install_.write("ACAD.PAT", pattern_file(24));
  install_.write("ACAD.SLB", "AutoCAD Slide Library 1.0\r\n\x1a");
  std::wstring chosen;
  std::wstring t = pick_pattern(L"@show\n@press volgende\n@show\n@press icon_11\n", &chosen);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(chosen, L"P24");
  size_t second = t.find(L"(qva_pick_hatch_pattern), now]", t.find(L"@press volgende"));
  ASSERT_NE(second, std::wstring::npos) << narrow(t);
  std::wstring first = t.substr(0, second);
  // Page 1: P01 (upper-cased) to P12, the long name cut to 30 characters.
  EXPECT_TRUE(has(first, L"text text_0 = \"P01\"")) << narrow(first);
  EXPECT_TRUE(has(first, L"text text_1 = \"P02_MET_EEN_HEEL_LANGE_NAAM_VA\""));
  EXPECT_TRUE(has(first, L"image_button icon_11 = \"\" (72x65, 2 drawing calls)"));
  EXPECT_TRUE(has(first, L"button vorige \"< Vorige\" (disabled)"));
  EXPECT_FALSE(has(first, L"button volgende \"Volgende >\" (disabled)"));
  std::wstring page2 = t.substr(second);
  EXPECT_TRUE(has(page2, L"text text_0 = \"P13\""));
  EXPECT_TRUE(has(page2, L"text text_11 = \"P24\""));
  EXPECT_TRUE(has(page2, L"button volgende \"Volgende >\" (disabled)"));
  EXPECT_FALSE(has(page2, L"button vorige \"< Vorige\" (disabled)"));
}

TEST_F(Pickers, EmptyTilesChooseNothing) {
  install_.write("ACAD.PAT", pattern_file(5));
  install_.write("ACAD.SLB", "AutoCAD Slide Library 1.0\r\n\x1a");
  std::wstring chosen = L"x";
  std::wstring t = pick_pattern(L"@show\n@press icon_7\n@press icon_4\n", &chosen);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(chosen, L"P05");
  EXPECT_TRUE(has(t, L"button volgende \"Volgende >\" (disabled)")) << narrow(t);
  EXPECT_TRUE(has(t, L"text text_7 = \"\""));
  // Cancel chooses nothing.
  chosen = L"x";
  pick_pattern(L"@cancel\n", &chosen);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(chosen, L"");
}

// A pattern file without patterns: nothing to page through or choose;
// without a slide library the images and names stay empty.
TEST_F(Pickers, EmptyPatternFileNoSlides) {
  install_.write("ACAD.PAT", "");
  std::wstring chosen;
  std::wstring t = pick_pattern(L"@show\n@cancel\n", &chosen);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(has(t, L"button volgende \"Volgende >\" (disabled)")) << narrow(t);
  install_.write("ACAD.PAT", pattern_file(3));
  t = pick_pattern(L"@press icon_0\n", &chosen);
  EXPECT_EQ(chosen, L"P01");  // chosen all the same
  EXPECT_TRUE(has(t, L"image_button icon_0 = \"\" (72x65, 0 drawing calls)")) << narrow(t);
  EXPECT_TRUE(has(t, L"text text_0 = \"\""));
}

// The text classes dialog on the drawing's layer file.
class TextClasses : public GildrumSession {
 protected:
  std::wstring item(const wchar_t* name) {
    wchar_t v[ZV_INI_VALUE_LEN] = L"(ontbreekt)";
    zv_get_ini(tek_layer_file_handle(), TEK_TEXT_LAYER_SECTION, name, ZV_T_STRING, v);
    return v;
  }
  int dialog(const std::wstring& actions) {
    int rc = -99;
    test_hook() = [&] { rc = tek_text_layer_cfg_dialog(); };
    last_ = run(L"qvatest\n" + actions);
    return rc;
  }
  std::wstring last_;
};

TEST_F(TextClasses, NewClassThenOkWritesTheSection) {
  zv_set_ini(tek_layer_file_handle(), TEK_LAYER_SECTION, L"TekstLaag3", ZV_T_STRING, L"TXT25");
  EXPECT_EQ(dialog(L"@set interval 3\n@set hoogte 30\n@set hoogte 30\n@show\n@ok\n"), 0);
  EXPECT_TRUE(has(last_, L"Teksthoogte 21 tot en met 30")) << std::string(last_.begin(), last_.end());
  EXPECT_TRUE(has(last_, L"[\"Klasse 3\"]"));
  EXPECT_EQ(item(L"TekstHoogte3"), L"30");
  EXPECT_EQ(item(L"TekstLaagFormat"), L"TXT");
  // The height change dropped the stored role key of the class.
  wchar_t v[ZV_INI_VALUE_LEN] = L"(ontbreekt)";
  zv_get_ini(tek_layer_file_handle(), TEK_LAYER_SECTION, L"TekstLaag3", ZV_T_STRING, v);
  EXPECT_EQ(std::wstring(v), L"(ontbreekt)");
  wchar_t work[ZV_NAME_LEN] = L"TEMP TekstlaagRubriek";
  EXPECT_NE(zv_get_ini_rubriek_name(tek_layer_file_handle(), work), 0);
}

TEST_F(TextClasses, RefusedValuesAndCancel) {
  zv_set_ini(tek_layer_file_handle(), TEK_TEXT_LAYER_SECTION, L"TekstHoogte2", ZV_T_STRING, L"15");
  EXPECT_EQ(dialog(L"@set txt_interval 0\n@set format A B\n@ok\n@set hoogte 99\n@ok\n@cancel\n"), 1);
  EXPECT_EQ(count(last_, L"De klassebreedte moet een geheel getal zijn."), 1)
      << std::string(last_.begin(), last_.end());
  EXPECT_TRUE(has(last_, L"Het voorvoegsel is geen geldige laagnaam."));
  EXPECT_EQ(item(L"TekstHoogte2"), L"15");
  EXPECT_EQ(item(L"TekstLaagInterval"), L"(ontbreekt)");
}

TEST_F(TextClasses, DeleteAClass) {
  zv_set_ini(tek_layer_file_handle(), TEK_TEXT_LAYER_SECTION, L"TekstHoogte1", ZV_T_STRING, L"7");
  zv_set_ini(tek_layer_file_handle(), TEK_TEXT_LAYER_SECTION, L"TekstHoogte2", ZV_T_STRING, L"15");
  EXPECT_EQ(dialog(L"@pick int_list 1\n@press delete\n@yes\n@show\n@ok\n"), 0);
  EXPECT_TRUE(has(last_, L"Klasse 2 verwijderen?")) << std::string(last_.begin(), last_.end());
  EXPECT_EQ(item(L"TekstHoogte2"), L"(ontbreekt)");
  EXPECT_EQ(item(L"TekstHoogte1"), L"7");
}

// Combo and list boxes: the selected item's text, empty without a selection.
TEST(SelectedText, ComboAndList) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(L"COMBOBOX", L"", WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), nullptr, 1));
  CListBox list;
  ASSERT_TRUE(list.Create(L"LISTBOX", L"", WS_CHILD, CRect(0, 0, 100, 100), nullptr, 2));
  CString text = L"oud";
  tek_combo_selected_text(&combo, text);
  EXPECT_TRUE(text.IsEmpty());
  tek_list_selected_text(&list, text = L"oud");
  EXPECT_TRUE(text.IsEmpty());
  combo.AddString(L"HEA100");
  combo.AddString(L"IPE200");
  combo.SetCurSel(1);
  tek_combo_selected_text(&combo, text);
  EXPECT_EQ(std::wstring(text.GetString()), L"IPE200");
  list.AddString(L"ALG1");
  list.SetCurSel(0);
  tek_list_selected_text(&list, text);
  EXPECT_EQ(std::wstring(text.GetString()), L"ALG1");
}

}  // namespace
