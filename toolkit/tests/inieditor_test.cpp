// Tests of the settings editor: a user drives it through dialog lines and
// the settings file on disk must hold exactly what they did.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/t7/editor_fixture.h"
#include "zv_ini.h"
#include "zv_inieditor.h"

namespace {

// The settings file as the store writes it, so that every expected file
// below differs from it only by what the user did.
const char kFile[] =
    "[Algemeen]\r\nDekking=25\r\nKorting=7\r\n\r\n"
    "[Vorm: 01_Haak]\r\nDiameter=12\r\nLengte=100\r\n";

class Editor : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    put("BEWEX.INI", kFile);
  }
  int edit(int schema = 200) {
    return zv_edit_ini(wpath("BEWEX.INI").c_str(), schema, 2, 0, L"Instellingen");
  }
  static bool said(const std::wstring& text) {
    return transcript().find(text) != std::wstring::npos;
  }
};

TEST_F(Editor, ChangedValueIsAllThatChangesOnDisk) {
  user(L"@pick IDC_ZVINI_ITEMS 0\n@set IDC_ZVINI_WAARDE 30\n@ok\n");
  EXPECT_EQ(edit(), ZV_EDIT_INI_OK);
  EXPECT_EQ(get("BEWEX.INI"),
            "[Algemeen]\r\nDekking=30\r\nKorting=7\r\n\r\n"
            "[Vorm: 01_Haak]\r\nDiameter=12\r\nLengte=100\r\n");
  EXPECT_EQ(zv_ini_is_open(L"BEWEX.INI"), 0) << "a store the editor opened is closed again";
  EXPECT_EQ(zv_ini_is_open(L"WerkIni.INI"), 0);
}

TEST_F(Editor, CancelAfterEveryKindOfEditLeavesFileAndStore) {
  wchar_t h[ZV_INI_HANDLE_LEN];
  ASSERT_EQ(zv_init_ini(wpath("BEWEX.INI").c_str(), h, 200, 2, 0), 0);
  user(L"@pick IDC_ZVINI_ITEMS 0\n@set IDC_ZVINI_WAARDE 30\n"
       L"@pick IDC_ZVINI_ITEMS 1\n@press IDC_ZVINI_DEFAULT\n"
       L"@press IDC_ZVINI_NIEUW\n@set IDC_ZVINI_NAAM 07_Recht\n@ok\n"
       L"@pick IDC_ZVINI_RUBRIEKEN 1\n@press IDC_ZVINI_VERWIJDER\n@cancel\n");
  EXPECT_EQ(zv_edit_ini(h, 200, 2, 0, nullptr), ZV_EDIT_INI_CANCEL);
  double dekking = 0;
  int32_t korting = 0;
  EXPECT_EQ(zv_get_ini(h, L"Algemeen", L"Dekking", ZV_T_REAL, &dekking), 0);
  EXPECT_EQ(dekking, 25.0);
  EXPECT_EQ(zv_ini_use_default(h, L"Algemeen", L"Korting", -1), 0);
  EXPECT_EQ(zv_get_ini(h, L"Algemeen", L"Korting", ZV_T_SHORT, &korting), 0);
  EXPECT_EQ(korting, 7);
  wchar_t** names = nullptr;
  int count = 0;
  ASSERT_EQ(zv_get_ini_rubrieken(h, &names, &count, L"Vorm: "), 0);
  EXPECT_EQ(count, 1) << "neither the new section nor the deletion reached the store";
  for (int i = 0; i < count; ++i) free(names[i]);
  free(names);
  ASSERT_EQ(zv_write_ini(h, 2), 0);
  EXPECT_EQ(get("BEWEX.INI"), kFile);
}

TEST_F(Editor, DefaultDropsTheValueFromTheFile) {
  user(L"@pick IDC_ZVINI_ITEMS 1\n@press IDC_ZVINI_DEFAULT\n@ok\n");
  EXPECT_EQ(edit(), ZV_EDIT_INI_OK);
  EXPECT_EQ(get("BEWEX.INI"),
            "[Algemeen]\r\nDekking=25\r\n\r\n"
            "[Vorm: 01_Haak]\r\nDiameter=12\r\nLengte=100\r\n");
  wchar_t h[ZV_INI_HANDLE_LEN];
  ASSERT_EQ(zv_init_ini(wpath("BEWEX.INI").c_str(), h, 200, 2, 0), 0);
  int32_t korting = -1;
  EXPECT_EQ(zv_get_ini(h, L"Algemeen", L"Korting", ZV_T_SHORT, &korting), 0);
  EXPECT_EQ(korting, 5) << "the schema default";
}

TEST_F(Editor, RefusedValueKeepsTheFocusUntilCorrected) {
  // 500 is outside 0..100: the box comes when the field is left, the click
  // on another row does not happen, and the corrected value is what counts.
  user(L"@pick IDC_ZVINI_ITEMS 1\n@set IDC_ZVINI_WAARDE 500\n@pick IDC_ZVINI_ITEMS 0\n@ok\n"
       L"@pick IDC_ZVINI_RUBRIEKEN 1\n@set IDC_ZVINI_WAARDE 50\n@ok\n");
  EXPECT_EQ(edit(), ZV_EDIT_INI_OK);
  EXPECT_TRUE(said(L"Waarde moet liggen in bereik")) << transcript();
  EXPECT_TRUE(said(L"*** dialog: the focus did not reach")) << transcript();
  EXPECT_EQ(get("BEWEX.INI"),
            "[Algemeen]\r\nDekking=25\r\nKorting=50\r\n\r\n"
            "[Vorm: 01_Haak]\r\nDiameter=12\r\nLengte=100\r\n");
}

TEST_F(Editor, CancelWithARefusedValueInTheFieldAsksNothing) {
  user(L"@pick IDC_ZVINI_ITEMS 1\n@set IDC_ZVINI_WAARDE 500\n@cancel\n");
  EXPECT_EQ(edit(), ZV_EDIT_INI_CANCEL);
  EXPECT_FALSE(said(L"Waarde moet liggen in bereik")) << transcript();
  EXPECT_EQ(get("BEWEX.INI"), kFile);
}

TEST_F(Editor, EnterInTheFieldAppliesWithoutClosing) {
  user(L"@pick IDC_ZVINI_ITEMS 0\n@set IDC_ZVINI_WAARDE 40\n@key ENTER\n@show\n@cancel\n");
  EXPECT_EQ(edit(), ZV_EDIT_INI_CANCEL);
  EXPECT_EQ(get("BEWEX.INI"), kFile);
  EXPECT_TRUE(said(L"0:\"Dekking\"|\"40\"")) << "the row shows the applied value";
}

TEST_F(Editor, RestoreBringsBackTheStoredValue) {
  user(L"@pick IDC_ZVINI_ITEMS 0\n@set IDC_ZVINI_WAARDE 30\n@pick IDC_ZVINI_ITEMS 1\n"
       L"@pick IDC_ZVINI_ITEMS 0\n@press IDC_ZVINI_HERSTEL\n@ok\n");
  EXPECT_EQ(edit(), ZV_EDIT_INI_OK);
  EXPECT_EQ(get("BEWEX.INI"), kFile);
}

struct NewSectionCase {
  const wchar_t* typed;      // the name the user types
  int prototype;             // row of the prototype list (0: none)
  const char* section;       // what the file then holds
};

class NewSection : public Editor, public ::testing::WithParamInterface<NewSectionCase> {};

TEST_P(NewSection, IsAddedWithThePrefixOnce) {
  const NewSectionCase& c = GetParam();
  user(L"@press IDC_ZVINI_NIEUW\n@set IDC_ZVINI_NAAM " + std::wstring(c.typed) +
       L"\n@pick IDC_ZVINI_PROTOTYPE " + std::to_wstring(c.prototype) + L"\n@ok\n@ok\n");
  EXPECT_EQ(edit(), ZV_EDIT_INI_OK);
  EXPECT_EQ(get("BEWEX.INI"), std::string(kFile) + c.section);
}

INSTANTIATE_TEST_SUITE_P(
    Editor, NewSection,
    ::testing::Values(
        NewSectionCase{L"07_Recht", 0, "\r\n[Vorm: 07_Recht]\r\nIsVarRubriek=1\r\n"},
        NewSectionCase{L"vorm: 07_Recht", 0, "\r\n[vorm: 07_Recht]\r\nIsVarRubriek=1\r\n"},
        NewSectionCase{L"07_Recht", 1,
                       "\r\n[Vorm: 07_Recht]\r\nDiameter=12\r\nLengte=100\r\nIsVarRubriek=1\r\n"}));

TEST_F(Editor, NewSectionOfAnExistingNameIsRefused) {
  user(L"@press IDC_ZVINI_NIEUW\n@set IDC_ZVINI_NAAM 01_Haak\n@ok\n@ok\n@cancel\n@ok\n");
  EXPECT_EQ(edit(), ZV_EDIT_INI_OK);
  EXPECT_TRUE(said(L"Rubriek 'Vorm: 01_Haak' bestaat reeds!")) << transcript();
  EXPECT_EQ(get("BEWEX.INI"), kFile);
}

// A section deleted in this session no longer counts: the user may make it
// again, and the file then holds the new section in place of the old one.
TEST_F(Editor, SectionDeletedInTheSessionCanBeMadeAgain) {
  user(L"@pick IDC_ZVINI_RUBRIEKEN 1\n@press IDC_ZVINI_VERWIJDER\n"
       L"@press IDC_ZVINI_NIEUW\n@set IDC_ZVINI_NAAM 01_Haak\n@ok\n@ok\n");
  EXPECT_EQ(edit(), ZV_EDIT_INI_OK);
  EXPECT_FALSE(said(L"bestaat reeds")) << transcript();
  EXPECT_EQ(get("BEWEX.INI"),
            "[Algemeen]\r\nDekking=25\r\nKorting=7\r\n\r\n[Vorm: 01_Haak]\r\nIsVarRubriek=1\r\n");
}

TEST_F(Editor, OnlyVariableSectionsCanBeDeleted) {
  user(L"@press IDC_ZVINI_VERWIJDER\n"
       L"@pick IDC_ZVINI_RUBRIEKEN 1\n@press IDC_ZVINI_VERWIJDER\n@ok\n");
  EXPECT_EQ(edit(), ZV_EDIT_INI_OK);
  EXPECT_TRUE(said(L"control IDC_ZVINI_VERWIJDER is disabled")) << transcript();
  EXPECT_EQ(get("BEWEX.INI"), "[Algemeen]\r\nDekking=25\r\nKorting=7\r\n");
}

TEST_F(Editor, StoreWithoutVariableSectionsOffersNoNewSection) {
  user(L"@press IDC_ZVINI_NIEUW\n@cancel\n");
  EXPECT_EQ(edit(210), ZV_EDIT_INI_CANCEL);
  EXPECT_TRUE(said(L"control IDC_ZVINI_NIEUW is disabled")) << transcript();
}

TEST_F(Editor, FailedWriteIsReportedAndKeepsTheChanges) {
  zv_ini_set_replace_hook([](const wchar_t*, const wchar_t*) { return 1; });
  user(L"@pick IDC_ZVINI_ITEMS 0\n@set IDC_ZVINI_WAARDE 30\n@ok\n@ok\n");
  EXPECT_EQ(edit(), ZV_EDIT_INI_NOT_WRITTEN);
  zv_ini_set_replace_hook(nullptr);
  EXPECT_TRUE(said(L"konden niet worden opgeslagen")) << transcript();
  EXPECT_EQ(get("BEWEX.INI"), kFile);
  ASSERT_EQ(zv_ini_is_open(L"BEWEX.INI"), 1) << "the changes stay in memory";
  double dekking = 0;
  EXPECT_EQ(zv_get_ini(L"BEWEX.INI", L"Algemeen", L"Dekking", ZV_T_REAL, &dekking), 0);
  EXPECT_EQ(dekking, 30.0);
  // Once the file can be written, the changes reach it.
  EXPECT_EQ(zv_write_ini(L"BEWEX.INI", 2), 0);
  EXPECT_NE(get("BEWEX.INI").find("Dekking=30"), std::string::npos);
}

TEST_F(Editor, StoreOpenBeforeStaysOpenAndUnwritten) {
  wchar_t h[ZV_INI_HANDLE_LEN];
  ASSERT_EQ(zv_init_ini(wpath("BEWEX.INI").c_str(), h, 200, 2, 0), 0);
  user(L"@pick IDC_ZVINI_ITEMS 0\n@set IDC_ZVINI_WAARDE 30\n@ok\n");
  EXPECT_EQ(zv_edit_ini(wpath("BEWEX.INI").c_str(), 200, 2, 0, nullptr), ZV_EDIT_INI_OK);
  EXPECT_EQ(get("BEWEX.INI"), kFile) << "the caller writes it";
  double dekking = 0;
  EXPECT_EQ(zv_get_ini(h, L"Algemeen", L"Dekking", ZV_T_REAL, &dekking), 0);
  EXPECT_EQ(dekking, 30.0);
}

TEST_F(Editor, WithoutTemplatesNothingChanges) {
  // A module that did not embed the toolkit's templates.
  static int otherModule;
  HINSTANCE previous = zv_set_resource_instance(reinterpret_cast<HINSTANCE>(&otherModule));
  user(L"@ok\n");
  EXPECT_EQ(edit(), ZV_EDIT_INI_CANCEL);
  zv_set_resource_instance(previous);
  arv::input_clear();
  EXPECT_EQ(zv_ini_is_open(L"BEWEX.INI"), 0);
  EXPECT_EQ(get("BEWEX.INI"), kFile);
}

TEST_F(Editor, UnsetInstanceMeansTheModuleTheToolkitIsLinkedInto) {
  HINSTANCE previous = zv_set_resource_instance(nullptr);
  user(L"@cancel\n");
  EXPECT_EQ(edit(), ZV_EDIT_INI_CANCEL);
  EXPECT_TRUE(said(L"[dialog 9002")) << transcript();
  zv_set_resource_instance(previous);
}

TEST_F(Editor, UnreadableFileOpensNothing) {
  std::string longPath(300, 'x');
  EXPECT_EQ(zv_edit_ini(std::wstring(longPath.begin(), longPath.end()).c_str(), 200, 2, 0, nullptr),
            ZV_EDIT_INI_NOT_OPENED);
  EXPECT_EQ(zv_edit_ini(L"", 200, 2, 0, nullptr), ZV_EDIT_INI_NOT_OPENED);
}

}  // namespace
