// The drawing-generation dialog: the sheet formats and stamps listed from
// the settings file with each entry's own value, and the together boxes.
#include <gtest/gtest.h>

#include <string>

#include "bewex_fixture.h"
#include "mfc/afxwin.h"
#include "platform/session.h"
#include "raveze/tekgen_dlg.h"

namespace {

class TekGen : public bewextest::ModuleSession {
 protected:
  std::string iniText() override {
    return "[RAVEZE Formaten]\r\nFormat1=A1 liggend, ZVA1\r\nFormat2=Zonder komma\r\n"
           "Format3=A3 staand, ZVA3\r\nFormat4=Leeg,\r\n"
           "[RAVEZE Stempels]\r\nStempel1=Stempel A, ZVSTA\r\nStempel2=Stempel B,ZVSTB\r\n";
  }
  // Runs the dialog with the actions; its result.
  int show(CTekGenDlg& dlg, const std::wstring& actions) {
    CAcModuleResourceOverride resources;
    arv::input_push_text(actions);
    return int(dlg.DoModal());
  }
};

// Three titles listed; each choice hands its own entry's value.
TEST_F(TekGen, ChosenEntryHandsItsOwnValue) {
  struct Case {
    const wchar_t* actions;
    const wchar_t* format;
    const wchar_t* stamp;
  } cases[] = {
      {L"@ok\n", L"ZVA1", L"ZVSTA"},
      {L"@pick 1026 1\n@pick 1027 1\n@ok\n", L"ZVA3", L"ZVSTB"},
      {L"@pick 1026 2\n@ok\n", L"", L"ZVSTA"},
  };
  for (const Case& c : cases) {
    CTekGenDlg dlg;
    ASSERT_EQ(show(dlg, std::wstring(L"@show\n") + c.actions), IDOK);
    EXPECT_STREQ(dlg.m_format, c.format) << c.actions;
    EXPECT_STREQ(dlg.m_stamp, c.stamp) << c.actions;
  }
  std::wstring t = fresh();
  EXPECT_TRUE(has(t, L"A3 staand")) << t;
  EXPECT_FALSE(has(t, L"Zonder komma")) << t;
  EXPECT_TRUE(has(t, L"RAVEZE Tekeningen genereren (AutoCAD")) << t;
}

// A together box greys its distribution box and clears its member; the
// other drawings keep their defaults.
TEST_F(TekGen, TogetherClearsItsDistributionDrawing) {
  CTekGenDlg dlg;
  EXPECT_EQ(dlg.m_rolloutBottomDistribution, 1);
  ASSERT_EQ(show(dlg, L"@check 1089\n@show\n@check 1092\n@check 1092 0\n@check 1215 0\n@ok\n"), IDOK);
  std::wstring t = fresh();
  EXPECT_TRUE(has(t, L"1302 checkbox \"Onder verdeelwapening\" = 1 (disabled)")) << t;
  EXPECT_EQ(dlg.m_rolloutBottomTogether, 1);
  EXPECT_EQ(dlg.m_rolloutBottomDistribution, 0);
  EXPECT_EQ(dlg.m_controlTopTogether, 0);
  EXPECT_EQ(dlg.m_controlTopDistribution, 1);
  EXPECT_EQ(dlg.m_controlBottomMain, 0);
  EXPECT_EQ(dlg.m_rolloutTopMain, 1);
}

// The title and value of an item; an item without a comma is not listed.
TEST(TekGenSplit, TitleAndValue) {
  struct Case {
    const wchar_t* text;
    bool listed;
    const wchar_t* title;
    const wchar_t* value;
  } cases[] = {{L"A1 liggend, ZVA1", true, L"A1 liggend", L"ZVA1"},
               {L"Leeg,", true, L"Leeg", L""},
               {L"Kort,X", true, L"Kort", L"X"},
               {L"Zonder komma", false, L"", L""},
               {L"", false, L"", L""}};
  for (const Case& c : cases) {
    std::wstring title, value;
    EXPECT_EQ(wap_tekgen_split(c.text, &title, &value), c.listed) << c.text;
    if (!c.listed) continue;
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(value, c.value);
  }
}

}  // namespace
