// Tests of the typed lists behind DCL list tiles and of the table-selection
// dialog: the order the tile shows, the values read back for single and
// multiple selections, changes of single entries, and the fillers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures/guarded.h"
#include "fixtures/t7/dcl_fixture.h"
#include "zv_ini.h"

namespace {

using Lines = std::vector<std::wstring>;

// Fixture for the list tests: d is the dialog handle from tiles(), set before each test, and every
// list below is made on it.
class DclList : public DclTest {
 protected:
  ads_hdlg d = nullptr;
  void SetUp() override {
    DclTest::SetUp();
    d = tiles();
  }
  // A text list of the tile with the given entries, shown.
  void texts(const wchar_t* key, int sortMode, const Lines& entries) {
    // An ASSERT failing inside this void helper only leaves the helper, so the test goes on and
    // its later expectations report the damage.
    ASSERT_EQ(zv_list_create(d, key, ZV_T_STRING, nullptr, sortMode), 0);
    for (const std::wstring& e : entries) ASSERT_EQ(zv_list_add(e.c_str()), 0);
    ASSERT_EQ(zv_list_show(), 0);
  }
};

// Mode 0 keeps the order entries were added in. Mode 1 sorts without regard to case, so "a10"
// comes before "A2", and it is stable, so "x" stays ahead of "X". Mode 2 compares the digits as
// numbers, so "A2" (2) comes before "A10" (10).
TEST_F(DclList, SortModesOrderTheTile) {
  const struct {
    int sortMode;
    Lines added, shown;
  } cases[] = {
      {2, {L"A10", L"A2"}, {L"A2", L"A10"}},
      {1, {L"A10", L"A2"}, {L"A10", L"A2"}},
      {1, {L"A2", L"a10"}, {L"a10", L"A2"}},
      {0, {L"B", L"a", L"C"}, {L"B", L"a", L"C"}},
      {1, {L"B", L"a", L"C"}, {L"a", L"B", L"C"}},
      {1, {L"x", L"X", L"b"}, {L"b", L"x", L"X"}},  // equal entries keep their order
  };
  for (const auto& c : cases) {
    // Creating "lijst" again for each case replaces the entries the tile shows, so each case sees
    // only its own entries.
    texts(L"lijst", c.sortMode, c.added);
    EXPECT_EQ(lines(d, L"lijst"), c.shown) << "sort mode " << c.sortMode;
  }
}

TEST_F(DclList, NumbersUseTheirFormatAndOrder) {
  ASSERT_EQ(zv_list_create(d, L"lijst", ZV_T_REAL, nullptr, 1), 0);
  for (double v : {12.6, 3.0, 7.25}) zv_list_add(&v);
  zv_list_show();
  EXPECT_EQ(lines(d, L"lijst"), (Lines{L"3", L"7", L"13"}));
  ASSERT_EQ(zv_list_create(d, L"pop", ZV_T_LONG, L"Staaf %ld", 0), 0);
  for (int32_t v : {8, 12}) zv_list_add(&v);
  zv_list_show();
  EXPECT_EQ(lines(d, L"pop"), (Lines{L"Staaf 8", L"Staaf 12"}));
}

TEST_F(DclList, RefusedTypesAndMissingLists) {
  // A point type is refused at creation. With no list made yet, zv_list_use(nullptr, nullptr)
  // reports 1, and adding or showing reports -1.
  EXPECT_EQ(zv_list_create(d, L"lijst", ZV_T_POINT3, nullptr, 0), -1);
  EXPECT_EQ(zv_list_use(nullptr, nullptr), 1) << "nothing was created";
  int32_t v = 1;
  EXPECT_EQ(zv_list_add(&v), -1);
  EXPECT_EQ(zv_list_show(), -1);
  EXPECT_EQ(zv_list_use(d, L"lijst"), -1);
  wchar_t out[10];
  EXPECT_EQ(zv_list_get_selected(d, L"lijst", out), -1);
  texts(L"lijst", 0, {L"a"});
  // Looking a list up ignores case, but freeing needs the exact key, so freeing "LIJST" leaves
  // "lijst" in place. Once the current list is freed, no list is current.
  EXPECT_EQ(zv_list_use(d, L"LIJST"), 0) << "keys are case-blind";
  zv_list_free(d, L"LIJST");
  EXPECT_EQ(zv_list_use(d, L"lijst"), 0) << "freeing compares the key exactly";
  zv_list_free(d, L"lijst");
  EXPECT_EQ(zv_list_use(d, L"lijst"), -1);
  EXPECT_EQ(zv_list_use(nullptr, nullptr), 1) << "the freed list was current";
}

TEST_F(DclList, SelectionReadsBackTheValue) {
  texts(L"lijst", 0, {L"Rond", L"Vierkant", L"Rechthoek"});
  wchar_t out[32] = L"";
  // With nothing selected the call returns 1 but still gives the first entry, and the tile index
  // is -1.
  EXPECT_EQ(zv_list_get_selected(d, L"lijst", out), 1) << "nothing selected";
  EXPECT_STREQ(out, L"Rond");
  EXPECT_EQ(zv_tile_get_index(d, L"lijst"), -1);
  const wchar_t* wanted = L"rechthoek";
  // The value is matched without regard to case: "rechthoek" finds index 2. A value that is not in
  // the list returns 1 and sets the tile to "0".
  EXPECT_EQ(zv_list_select_value(d, L"lijst", wanted), 0);
  EXPECT_EQ(value(d, L"lijst"), L"2");
  EXPECT_EQ(zv_list_get_selected(d, L"lijst", out), 0);
  EXPECT_STREQ(out, L"Rechthoek");
  EXPECT_EQ(zv_list_select_value(d, L"lijst", L"Ovaal"), 1);
  EXPECT_EQ(value(d, L"lijst"), L"0");
  wchar_t small[5];
  // A buffer of 5 holds 4 characters and the terminator. Index 3 is past the 3 entries, so the
  // call returns 1.
  ASSERT_EQ(zv_list_get_item(d, L"lijst", 1, small, 5), 0);
  EXPECT_STREQ(small, L"Vier") << "cut to the caller's buffer";
  EXPECT_EQ(zv_list_get_item(d, L"lijst", 3, small, 5), 1);
  texts(L"pop", 0, {});
  EXPECT_EQ(zv_list_get_selected(d, L"pop", out), 2) << "an empty list, nothing selected";
}

TEST_F(DclList, MultipleSelectionIsReadWhole) {
  // 120 rows selected make a tile value far beyond 250 characters.
  ASSERT_EQ(zv_list_create(d, L"multi", ZV_T_LONG, nullptr, 0), 0);
  std::wstring all;
  for (int32_t i = 0; i < 120; ++i) {
    int32_t v = 1000 + i;
    zv_list_add(&v);
    // The tile value lists the indices in reverse, "119 118 … 0". Indices come back in tile order,
    // so the first index, 119, reads back as the value 1000 + 119 = 1119.
    all += (i ? L" " : L"") + std::to_wstring(119 - i);
  }
  zv_list_show();
  ASSERT_EQ(ads_set_tile(d, L"multi", all.c_str()), RTNORM);
  ASSERT_GT(value(d, L"multi").size(), 250u);
  int count = 0;
  int* indices = nullptr;
  ASSERT_EQ(zv_tile_get_indices(d, L"multi", &count, &indices), 0);
  ASSERT_EQ(count, 120);
  EXPECT_EQ(indices[0], 119);
  EXPECT_EQ(indices[119], 0);
  // Both arrays are allocated by the callee and must be released with free.
  free(indices);
  void* values = nullptr;
  ASSERT_EQ(zv_list_get_selected_all(d, L"multi", &count, &values), 0);
  ASSERT_EQ(count, 120);
  const int32_t* ints = static_cast<const int32_t*>(values);
  EXPECT_EQ(ints[0], 1119);
  EXPECT_EQ(ints[119], 1000);
  free(values);
  int32_t first = 0;
  EXPECT_EQ(zv_list_get_selected(d, L"multi", &first), 0);
  EXPECT_EQ(first, 1119) << "the first of a multiple selection";
}

TEST_F(DclList, MultipleSelectionOfTexts) {
  std::wstring longText(90, L'w');
  texts(L"multi", 0, {L"a", L"b", L"c", L"d", L"e", longText});
  // Entries 2 and 5 are "c" and the 90-character text. A single read gives only the first one.
  ads_set_tile(d, L"multi", L"2 5");
  wchar_t out[100] = L"";
  EXPECT_EQ(zv_list_get_selected(d, L"multi", out), 0);
  EXPECT_STREQ(out, L"c");
  int count = 0;
  void* values = nullptr;
  ASSERT_EQ(zv_list_get_selected_all(d, L"multi", &count, &values), 0);
  ASSERT_EQ(count, 2);
  const wchar_t* slots = static_cast<const wchar_t*>(values);
  EXPECT_STREQ(slots, L"c");
  // Text results lie in slots ZV_DCLLIST_SLOT_LEN wide characters apart. The second slot holds
  // only the first 69 characters of the long text.
  EXPECT_EQ(std::wstring(slots + ZV_DCLLIST_SLOT_LEN), longText.substr(0, 69));
  free(values);
  ads_set_tile(d, L"multi", L"");
  // An empty selection returns -1 and leaves values null, so there is nothing to free.
  EXPECT_EQ(zv_list_get_selected_all(d, L"multi", &count, &values), -1);
  EXPECT_EQ(values, nullptr);
}

TEST_F(DclList, SetAndRemoveEntries) {
  texts(L"lijst", 0, {L"a", L"b", L"c"});
  EXPECT_EQ(zv_list_set_item(d, L"lijst", 1, L"B"), 0);
  EXPECT_EQ(zv_list_set_item(d, L"lijst", 7, L"x"), 0);
  // Index -1 means the selected entry. With nothing selected the call returns 1; after the tile is
  // set to "0", the same call replaces "a".
  EXPECT_EQ(zv_list_set_item(d, L"lijst", -1, L"x"), 1) << "nothing selected";
  ads_set_tile(d, L"lijst", L"0");
  EXPECT_EQ(zv_list_set_item(d, L"lijst", -1, L"A"), 0);
  EXPECT_EQ(lines(d, L"lijst"), (Lines{L"A", L"B", L"c"}));
  // Removing the last entry selects the new last one.
  EXPECT_EQ(zv_list_remove(d, L"lijst", 2), 0);
  EXPECT_EQ(lines(d, L"lijst"), (Lines{L"A", L"B"}));
  EXPECT_EQ(value(d, L"lijst"), L"1");
  // Removing index -1 removes the selected entry, "B" at 1, and index 0 becomes selected. Removing
  // the one remaining entry returns -1.
  EXPECT_EQ(zv_list_remove(d, L"lijst", -1), 0);
  EXPECT_EQ(value(d, L"lijst"), L"0");
  EXPECT_EQ(zv_list_remove(d, L"lijst", 5), 1);
  EXPECT_EQ(zv_list_remove(d, L"lijst", 0), -1) << "the list became empty";
  EXPECT_TRUE(lines(d, L"lijst").empty());
}

TEST_F(DclList, FillFromIniText) {
  char tmpl[] = "/tmp/zvlist_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  std::filesystem::path dir = tmpl;
  std::ofstream(dir / "LAGEN.INI", std::ios::binary)
      << "[Lagen]\r\nWand10=Rood\r\nWand9=Blauw\r\nvloer=Geel\r\n";
  std::string path = (dir / "LAGEN.INI").string();
  wchar_t h[ZV_INI_HANDLE_LEN];
  ASSERT_EQ(zv_init_ini(std::wstring(path.begin(), path.end()).c_str(), h, 0, 1, 0), 0);
  // In NameValue mode each line is "name = value", sorted without regard to case and with digits
  // compared as numbers: "vloer", then "Wand9", then "Wand10". The file uses CRLF line ends.
  EXPECT_EQ(zv_list_from_ini(d, L"lijst", h, L"Lagen", ZvIniListMode::NameValue, nullptr), 0);
  EXPECT_EQ(lines(d, L"lijst"), (Lines{L"vloer = Geel", L"Wand9 = Blauw", L"Wand10 = Rood"}));
  EXPECT_EQ(zv_list_from_ini(d, L"lijst", h, L"Lagen", ZvIniListMode::Values, L"<%s>"), 0);
  EXPECT_EQ(lines(d, L"lijst"), (Lines{L"<Blauw>", L"<Geel>", L"<Rood>"}));
  // A section that is not in the file returns 1 and leaves the three lines of the previous fill.
  EXPECT_EQ(zv_list_from_ini(d, L"lijst", h, L"Geen", ZvIniListMode::Names, nullptr), 1);
  EXPECT_EQ(lines(d, L"lijst").size(), 3u) << "a failed fill changes nothing";
  zv_free_ini(h);
  std::filesystem::remove_all(dir);
  // The text is split at each ";" and sorted without regard to case: "Beton", "hout", "staal".
  EXPECT_EQ(zv_list_from_text(d, L"pop", L"staal;Beton;hout", L";"), 0);
  EXPECT_EQ(lines(d, L"pop"), (Lines{L"Beton", L"hout", L"staal"}));
}

// A block definition "name" holding one line.
void make_block(const wchar_t* name) {
  // Three acdbEntMake calls in this order, the BLOCK header, one LINE and ENDBLK, define the
  // block. Each result-buffer list is released right after its call.
  ads_point origin = {0, 0, 0}, end = {1, 1, 0};
  resbuf* head = acutBuildList(RTDXF0, L"BLOCK", 2, name, 70, 0, 10, origin, 0);
  acdbEntMake(head);
  acutRelRb(head);
  resbuf* line = acutBuildList(RTDXF0, L"LINE", 8, L"0", 10, origin, 11, end, 0);
  acdbEntMake(line);
  acutRelRb(line);
  resbuf* tail = acutBuildList(RTDXF0, L"ENDBLK", 0);
  acdbEntMake(tail);
  acutRelRb(tail);
}

TEST_F(DclList, FillFromTableLeavesOutAnonymousNames) {
  make_block(L"PAAL18");
  make_block(L"Kolom");
  EXPECT_EQ(zv_list_from_table(d, L"lijst", L"BLOCK"), 0);
  EXPECT_EQ(lines(d, L"lijst"), (Lines{L"Kolom", L"PAAL18"}));
}

class TableSelect : public DclList {
 protected:
  // The three blocks sort to Balk, Kolom, PAAL18, so the scripted picks 0, 1 and 2 refer to these
  // names.
  void SetUp() override {
    DclList::SetUp();
    make_block(L"PAAL18");
    make_block(L"Kolom");
    make_block(L"Balk");
  }
};

TEST_F(TableSelect, UserChoosesAName) {
  // The buffer's "kolom" preselects "Kolom" at index 1 without regard to case, as the transcript's
  // tile value "1" shows. The script then picks index 0 and presses OK.
  wchar_t name[40] = L"kolom";
  arv::input_push_text(L"@show\n@pick list_type 0\n@ok\n");
  EXPECT_EQ(zv_table_select_run(L"BLOCK", L"Kies een blok", name, 40), 0);
  EXPECT_STREQ(name, L"Balk");
  // The preselected entry was the one equal to the buffer's text.
  EXPECT_NE(arv::transcript_text().find(L"list_type = \"1\" [\"Balk\", \"Kolom\", \"PAAL18\"]"),
            std::wstring::npos)
      << arv::transcript_text();
  EXPECT_NE(arv::transcript_text().find(L"Kies een blok"), std::wstring::npos);
}

TEST_F(TableSelect, CancelLeavesTheSelection) {
  wchar_t name[40] = L"Kolom";
  arv::input_push_text(L"@pick list_type 2\n@cancel\n");
  // Cancel returns 1 and leaves the buffer as it was. When the input runs out, the dialog also
  // returns 1, as Esc does.
  EXPECT_EQ(zv_table_select_run(L"BLOCK", L"Kies", name, 40), 1);
  EXPECT_STREQ(name, L"Kolom");
  arv::input_clear();
  EXPECT_EQ(zv_table_select_run(L"BLOCK", L"Kies", name, 40), 1) << "no answer is Esc";
  EXPECT_STREQ(name, L"Kolom");
}

TEST_F(TableSelect, ChosenNameIsCutToTheBuffer) {
  wchar_t name[4] = L"";
  arv::input_push_text(L"@pick list_type 2\n@ok\n");
  // The buffer holds 4, so "PAAL18" arrives cut to "PAA" plus the terminator.
  EXPECT_EQ(zv_table_select_run(L"BLOCK", L"Kies", name, 4), 0);
  EXPECT_STREQ(name, L"PAA");
}

TEST_F(TableSelect, NothingIsWrittenPastAGuardedField) {
  GuardedText chosen;
  arv::input_push_text(L"@pick list_type 2\n@ok\n");
  // The fields hold no terminator until a call succeeds: each call is
  // asserted, so a failure reports instead of reading past the field.
  ASSERT_EQ(zv_table_select_run(L"BLOCK", L"Kies", chosen.field), 0);
  EXPECT_STREQ(chosen.field, L"PAAL");
  EXPECT_TRUE(chosen.intact());
  texts(L"lijst", 0, {L"Rechthoeken", L"Cirkels"});
  ads_set_tile(d, L"lijst", L"0");
  GuardedText selected, item;
  ASSERT_EQ(zv_list_get_selected(d, L"lijst", selected.field), 0);
  EXPECT_STREQ(selected.field, L"Rech");
  EXPECT_TRUE(selected.intact());
  wchar_t* bare = item.field;
  // A bare pointer carries no length, so the limit 5 is passed explicitly.
  ASSERT_EQ(zv_list_get_item(d, L"lijst", 1, bare, 5), 0);
  EXPECT_STREQ(item.field, L"Cirk");
  EXPECT_TRUE(item.intact());
}

TEST_F(TableSelect, WithoutDialogFileItCannotOpen) {
  // Setting the dialog id to -1 leaves no dialog file to load. The run then returns ZV_ERROR and
  // does not touch the buffer.
  zv_set_dcl_id(-1);
  wchar_t name[40] = L"Kolom";
  EXPECT_EQ(zv_table_select_run(L"BLOCK", L"Kies", name, 40), ZV_ERROR);
  EXPECT_STREQ(name, L"Kolom");
}

}  // namespace
