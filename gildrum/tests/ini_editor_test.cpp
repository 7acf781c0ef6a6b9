// The DCL editor of INI files (t:edit_ini) driven as a user drives it, the
// line breaking of its descriptions, and qvaconfig: the settings dialog by
// user level, with a changed folder stored with its final "\" and published.
#include <string>
#include <vector>

#include "core/tek_lisp.h"
#include "lisp_fixture.h"
#include "zv_drawvars.h"
#include "zv_ini.h"
#include "zv_types.h"
#include "zv_values.h"

using namespace gildrumtest;

namespace {

std::vector<std::wstring> description_lines(const std::wstring& text) {
  std::vector<std::wstring> out;
  tek_description_lines(
      text.c_str(),
      [](const wchar_t* s, size_t n, void* c) { static_cast<std::vector<std::wstring>*>(c)->emplace_back(s, n); },
      &out);
  return out;
}

TEST(DescriptionLines, BreakAtBackslashBlankOrWidth) {
  const std::wstring a45(45, L'a'), b45(45, L'b'), c10(10, L'c');
  const struct {
    std::wstring text;
    std::vector<std::wstring> lines;
  } cases[] = {
      {a45 + b45 + c10, {a45, b45, c10}},
      {L"0123456789\\rest", {L"0123456789", L"rest"}},
      {std::wstring(29, L'x') + L" " + std::wstring(20, L'y'), {std::wstring(29, L'x'), std::wstring(20, L'y')}},
      {L"kort", {L"kort"}},
      {L"", {L""}},
      // A lone blank as the first character: broken after 45, nothing lost.
      {L" " + std::wstring(59, L'z'), {L" " + std::wstring(44, L'z'), std::wstring(15, L'z')}},
      // The last blank within the first 45 characters wins.
      {L"een twee drie vier vijf zes zeven acht negen tien elf",
       {L"een twee drie vier vijf zes zeven acht negen", L"tien elf"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(description_lines(c.text), c.lines);
  }
}

class Editor : public LispSession {
 protected:
  void prepare() override {
    install_.write("PROJ.INI", "[Maten]\r\nBreedte=2.5\r\nAantal=12\r\n[Lagen]\r\nWand=MUUR\r\n");
    install_.write("OMS.INI", "[Maten]\r\nBreedte=Breedte van de vloer\\in millimeters\r\n");
  }
  static std::wstring tile_line(const std::wstring& t, const std::wstring& key) {
    size_t p = t.rfind(L" " + key + L" = ");
    if (p == std::wstring::npos) return L"";
    size_t e = t.find(L'\n', p);
    return t.substr(p + 1, e - p - 1);
  }
};

TEST_F(Editor, BrowseEditAndSaveAFileItOpened) {
  std::wstring t = run(L"(t:edit_ini \"D:\\\\PROJ.INI\" \"D:\\\\OMS.INI\")\n"
                       L"@show\n"
                       L"@set cur_item AANTAL\n"
                       L"@set value 14\n"
                       L"@press save_item\n"
                       L"@set cur_item Lengte\n"
                       L"@set value 3000\n"
                       L"@press save_item\n"
                       L"@show\n"
                       L"@ok\n");
  std::string n = narrow(t);
  EXPECT_TRUE(has(t, L"list_box omschrijving = \"\" [\"Breedte van de vloer\", \"in millimeters\"]")) << n;
  EXPECT_TRUE(has(t, L"[\"Breedte\t= 2.5\", \"Aantal\t= 14\", \"Lengte\t= 3000\"]")) << n;
  // An item without a description shows 100/17.
  EXPECT_TRUE(has(t, L"[\"Geen omschrijving bekend!\"]")) << n;
  EXPECT_EQ(last_line(t), L"T");
  // Written and closed on OK: the stored spelling of Aantal kept.
  std::string file = install_.read("PROJ.INI");
  EXPECT_TRUE(has(file, "Aantal=14")) << file;
  EXPECT_TRUE(has(file, "Lengte=3000")) << file;
  EXPECT_EQ(zv_ini_is_open(L"PROJ.INI"), 0);
  EXPECT_EQ(zv_ini_is_open(L"OMS.INI"), 0);
  // OK kept the position in the drawing.
  int32_t x = -5;
  EXPECT_EQ(zv_var_get_short(zv_var_store(), L"ZvArxEdIniDlgPosX", &x), 0);
  EXPECT_NE(x, -5);
}

TEST_F(Editor, TypedNamesAndDeletedItems) {
  // Without a description file the description tile stays empty.
  std::wstring t = run(L"(t:edit_ini \"D:\\\\PROJ.INI\")\n"
                       L"@set cur_item aantal\n"
                       L"@key ENTER\n"
                       L"@show\n"
                       L"@pick rubriek_list 1\n"
                       L"@press del_item\n"
                       L"@yes\n"
                       L"@show\n"
                       L"@set cur_rubriek maten\n"
                       L"@key ENTER\n"
                       L"@show\n"
                       L"@cancel\n");
  std::string n = narrow(t);
  // Typed in another case: stored spelling, value, its line selected.
  EXPECT_TRUE(has(t, L"edit_box cur_item = \"Aantal\"")) << n;
  EXPECT_TRUE(has(t, L"edit_box value = \"12\"")) << n;
  EXPECT_TRUE(has(t, L"list_box inhoud_list = \"1\"")) << n;
  EXPECT_TRUE(has(t, L"list_box omschrijving = \"\" []")) << n;
  EXPECT_TRUE(has(t, L"Moet item Wand werkelijk")) << n;
  // The section whose last item went has left the list, as it leaves the file.
  EXPECT_TRUE(has(t, L"list_box rubriek_list = \"0\" [\"Maten\"]")) << n;
  EXPECT_TRUE(has(t, L"edit_box cur_rubriek = \"Maten\"")) << n;
  EXPECT_EQ(last_line(t), L"nil");
  // Cancel: the file is as it was, and closed.
  EXPECT_TRUE(has(install_.read("PROJ.INI"), "Wand=MUUR"));
  EXPECT_EQ(zv_ini_is_open(L"PROJ.INI"), 0);
}

// A section emptied by deletes is no longer listed, and OK writes a file
// without it: the editor shows what the file will hold. Its name stays
// typed, so an item saved next brings it back.
TEST_F(Editor, SectionEmptiedByDeletesLeavesListAndFile) {
  std::wstring t = run(L"(t:edit_ini \"D:\\\\PROJ.INI\")\n"
                       L"@pick rubriek_list 1\n"
                       L"@press del_item\n"
                       L"@yes\n"
                       L"@show\n"
                       L"@ok\n");
  std::string n = narrow(t);
  EXPECT_TRUE(has(t, L"list_box rubriek_list = \"\" [\"Maten\"]")) << n;
  EXPECT_TRUE(has(t, L"list_box inhoud_list = \"\" [] (disabled)")) << n;
  EXPECT_TRUE(has(t, L"edit_box cur_rubriek = \"Lagen\"")) << n;
  std::string file = install_.read("PROJ.INI");
  EXPECT_FALSE(has(file, "[Lagen]")) << file;
  EXPECT_TRUE(has(file, "[Maten]")) << file;
}

// A section already empty when the file opens is not listed, as the write
// after an edit leaves it out; one holding only a comment is written and
// listed: the editor and the file agree.
TEST_F(Editor, SectionsListedAreTheSectionsWritten) {
  install_.write("PROJ.INI", "[Leeg]\r\n[Maten]\r\nBreedte=2.5\r\n[Notities]\r\n;alleen commentaar\r\n");
  std::wstring t = run(L"(t:edit_ini \"D:\\\\PROJ.INI\")\n@show\n@set value 3\n@press save_item\n@ok\n");
  std::string n = narrow(t);
  EXPECT_TRUE(has(t, L"[\"Maten\", \"Notities\"]")) << n;
  EXPECT_FALSE(has(t, L"Leeg")) << n;
  std::string file = install_.read("PROJ.INI");
  EXPECT_FALSE(has(file, "[Leeg]")) << file;
  EXPECT_TRUE(has(file, "[Maten]")) << file;
  EXPECT_TRUE(has(file, "[Notities]")) << file;
}

TEST_F(Editor, EmptyNamesAreRefusedAndAnOpenFileStaysOpen) {
  run(L"(t:init_ini \"D:\\\\PROJ.INI\")\n");
  std::wstring t = run(L"(t:edit_ini \"D:\\\\PROJ.INI\")\n"
                       L"@set cur_item \n"
                       L"@press save_item\n"
                       L"@ok\n"
                       L"@set cur_rubriek \n"
                       L"@press del_item\n"
                       L"@ok\n"
                       L"@set cur_rubriek Maten\n"
                       L"@set cur_item Breedte\n"
                       L"@set value 3.5\n"
                       L"@press save_item\n"
                       L"@ok\n");
  std::string n = narrow(t);
  EXPECT_TRUE(has(t, L"Geen item opgegeven!")) << n;
  EXPECT_TRUE(has(t, L"Kan huidige item niet opslaan")) << n;
  EXPECT_TRUE(has(t, L"Er is geen rubriek opgegeven!")) << n;
  EXPECT_TRUE(has(t, L"Kan item niet verwijderen")) << n;
  EXPECT_EQ(last_line(t), L"T");
  // Opened before by the program: still open, changed in memory only.
  EXPECT_EQ(zv_ini_is_open(L"PROJ.INI"), 1);
  EXPECT_TRUE(has(install_.read("PROJ.INI"), "Breedte=2.5"));
  EXPECT_EQ(call(L"(t:get_ini \"PROJ.INI\" \"Maten\" \"Breedte\" 2)"), L"3.5");
  // A file that cannot be opened: nil, no dialog.
  install_.write("BIN.INI", std::string("a\0b", 3));
  t = run(L"(t:edit_ini \"D:\\\\BIN.INI\")\n");
  EXPECT_FALSE(has(t, L"zv_edit_ini")) << narrow(t);
  EXPECT_EQ(last_line(t), L"nil");
}

// --- qvaconfig -------------------------------------------------------------

class Config : public LispSession {
 protected:
  std::wstring folder(const wchar_t* item) {
    wchar_t v[ZV_PATH_LEN] = L"";
    zv_get_ini(tek_cfg_user_ini(), L"Algemeen", item, ZV_T_STRING, v);
    return v;
  }
};

TEST_F(Config, AChangedBlockFolderIsStoredWithItsBackslashAndPublished) {
  // The user file's [Algemeen] in the settings editor: BlokDir is row 1.
  std::wstring t = run(L"qvaconfig\n@press user\n@pick IDC_ZVINI_ITEMS 1\n"
                       L"@set IDC_ZVINI_WAARDE D:\\BLOKKEN\n@ok\n@ok\n");
  std::string n = narrow(t);
  EXPECT_TRUE(has(t, L"(qva_edit_cfg)")) << n;
  EXPECT_TRUE(has(t, L"Instellingen - Arvelon")) << n;
  EXPECT_TRUE(has(t, L"Mijn instellingen - Arvelon")) << n;
  EXPECT_EQ(folder(L"BlokDir"), L"D:\\BLOKKEN\\");
  wchar_t blk[ZV_PATH_LEN] = L"";
  zv_lisp_get_sym(L"#BLK", ZV_T_STRING, blk, ZV_PATH_LEN);
  EXPECT_EQ(std::wstring(blk), L"D:\\BLOKKEN\\");
  // Cancelled: the editor's own OK kept the value, nothing is published.
  run(L"qvaconfig\n@press user\n@pick IDC_ZVINI_ITEMS 1\n@set IDC_ZVINI_WAARDE E:\\B\n@ok\n@cancel\n");
  EXPECT_EQ(folder(L"BlokDir"), L"E:\\B");
  zv_lisp_get_sym(L"#BLK", ZV_T_STRING, blk, ZV_PATH_LEN);
  EXPECT_EQ(std::wstring(blk), L"D:\\BLOKKEN\\");
  // save writes both files.
  run(L"qvaconfig\n@press save\n@cancel\n");
  EXPECT_TRUE(has(install_.read(kUserFile), "BlokDir=E:\\B"));
}

class NetworkConfig : public Config {
 protected:
  void prepare() override {
    install_.write("GILDRUM.INI",
                   "[Algemeen]\r\nNetwerkInstallatie=1\r\n[Users]\r\nJAN=3\r\n[CommandoLevel]\r\nQVACONFIG=1\r\n");
  }
};

TEST_F(NetworkConfig, DialogAndButtonsByLevel) {
  std::wstring t = run(L"qvaconfig\n@show\n@cancel\n");
  EXPECT_TRUE(has(t, L"(qva_edit_cfg)")) << narrow(t);
  EXPECT_TRUE(has(t, L"button algemeen \"Algemene instellingen...\" (disabled)")) << narrow(t);
  zv_set_ini(tek_cfg_general_ini(), L"Users", L"JAN", ZV_T_STRING, L"4");
  t = run(L"qvaconfig\n@show\n@cancel\n");
  EXPECT_TRUE(has(t, L"(qva_edit_cfg_super)")) << narrow(t);
  EXPECT_FALSE(has(t, L"(disabled)")) << narrow(t);
}

}  // namespace
