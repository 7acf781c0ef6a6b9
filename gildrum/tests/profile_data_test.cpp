// The profile data file: name hash and index slots, compact numbers, the
// builder's layout, the search (order, key collisions, free slots), record
// and shape parsing, name lists, and files whose numbers cannot be right.
#include <cstring>

#include "profile_fixture.h"
#include "steel/tl_dat.h"
#include "steel/tl_profile.h"

using namespace gildrumtest;

namespace {

void set_name(const wchar_t* name) {
  wmemset(g_tl_current.name, L' ', TL_PROFILE_NAME);
  g_tl_current.name[TL_PROFILE_NAME] = L'\0';
  wmemcpy(g_tl_current.name, name, wcslen(name));
}

std::string record_of(const std::string& file, long r) { return file.substr(size_t(r) * 200, 200); }

// Hashes checked by hand (single precision step by step, signed bytes).
TEST(ProfileHash, HandCheckedNames) {
  struct Case {
    const char* name;
    int hash;
  };
  const Case cases[] = {{"HEA200", 55}, {"HEA2000", 240}, {"IPE200", 3}, {"IPE100", 137},
                        {"K120*80*6", 184}, {"hea200", 159}, {"\xC4"
                                                              "B",
                                                              -226}};
  for (const Case& c : cases) {
    EXPECT_EQ(tl_name_hash_bytes(c.name, strlen(c.name)), c.hash) << c.name;
  }
  // The slot key is the low eight bits: -226 gives 30.
  EXPECT_EQ(tl_name_hash_bytes("\xC4"
                               "B",
                               2) &
                0xFF,
            30);
  // Blanks to 16 change nothing; characters after the 16th are not read.
  EXPECT_EQ(tl_name_hash_bytes("HEA200          ", 16), 55);
  EXPECT_EQ(tl_name_hash_bytes("HEA200          XYZ", 19), 55);
}

TEST(ProfileNumbers, CompactFormBothWays) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{0.05, ".05"},   {0.005, "5E-3"},     {0.5, ".5"},   {1.5, "1.5"},
                        {10, "10"},      {120, "120"},        {100, "1E2"},  {1200, "12E2"},
                        {123456, "1235E2"}, {12.34, "12.34"}, {0, "0"},      {-2.5, "-2.5"},
                        {9.9996, "10"},  {-0.05, "-.05"},     {53.83, "53.83"}};
  for (const Case& c : cases) {
    char text[40];
    tl_format_number(c.value, 4, text);
    EXPECT_STREQ(text, c.text) << c.value;
  }
}

// The shape id ends the record as a whole number, however large; the
// values before it keep the compact form.
TEST(ProfileNumbers, ShapeIdWrittenExactly) {
  float values[TL_DAT_VALUES] = {};
  values[0] = 123456;
  for (int32_t id : {3, 9999, 12345, 1234567}) {
    char record[TL_DAT_RECORD];
    ASSERT_EQ(tl_dat_record_text("X", 1, values, id, record), 0) << id;
    const std::string text(record);
    EXPECT_EQ(text.substr(16, 7), "1235E2 ") << id;
    EXPECT_NE(text.find(" " + std::to_string(id) + " ##  "), std::string::npos) << text;
  }
}

class ProfileData : public ProfileSession {};

TEST_F(ProfileData, BuilderLayout) {
  std::string file = profile_file(kSmallProfiles);
  // Header: record length, B, N, count; B = N + F + 1 at least 11.
  EXPECT_EQ(file.substr(0, 24), std::string(" 200,  11,   1,   6,' '\0", 24));
  EXPECT_EQ(file.size(), size_t(200 * (11 + 1 + 6)));
  EXPECT_EQ(record_of(file, 11).substr(0, 19), "   3,   0,   1,   2");
  EXPECT_EQ(record_of(file, 10).substr(0, 20), std::string("I-PROFIEL 3 1 1 0 0\0", 20));  // shape F in B - 1
  EXPECT_EQ(record_of(file, 8).substr(0, 8), "ALGEMEEN");
  EXPECT_EQ(record_of(file, 12).substr(0, 40), "HEA200          19 20 0 .65 1 1.8 0 0 53");
  EXPECT_NE(record_of(file, 12).find(std::string("21 21 0 3 ##  \0", 16)), std::string::npos);
  EXPECT_EQ(uint8_t(file[200]), 55);  // block 1 slot 0: HEA200's key
  EXPECT_EQ(uint8_t(file[201]), 240);
  EXPECT_EQ(uint8_t(file[206]), 0);   // no seventh profile
}

TEST_F(ProfileData, SearchParsesRecordAndShape) {
  installSource(kSmallProfiles);
  tl_dat_read_header();
  EXPECT_EQ(g_tl_header.dataBase, 11);
  EXPECT_EQ(g_tl_header.indexBlocks, 1);
  EXPECT_EQ(g_tl_header.highestShape, 3);
  EXPECT_EQ(g_tl_header.stripShape, 1);
  EXPECT_EQ(g_tl_header.rectShape, 2);
  set_name(L"IPE200");
  EXPECT_EQ(tl_name_hash(), 3);
  ASSERT_EQ(tl_dat_find_profile(), 0);
  EXPECT_EQ(g_tl_current.recordNumber, 14);
  EXPECT_FLOAT_EQ(g_tl_current.values[TL_H], 20);
  EXPECT_FLOAT_EQ(g_tl_current.values[TL_AREA], 28.48f);
  EXPECT_FLOAT_EQ(g_tl_current.values[10], 1943);
  EXPECT_FLOAT_EQ(g_tl_current.values[14], 17.62f);  // I1 / S1, written with 4 digits
  EXPECT_EQ(g_tl_current.shapeId, 3);
  ASSERT_EQ(tl_dat_read_shape_record(), 0);
  EXPECT_EQ(std::wstring(g_tl_current.shapeName), L"I-PROFIEL");
  EXPECT_FLOAT_EQ(g_tl_current.shapeValues[0], 3);
  set_name(L"IPE220");
  EXPECT_EQ(tl_dat_find_profile(), 1);
  set_name(L"HE200A");  // the second try by the HE rule
  ASSERT_EQ(tl_dat_find_profile(), 0);
  EXPECT_EQ(std::wstring(g_tl_current.name, 6), L"HEA200");
}

// HEA2000 comes first in index order and its slot carries HEA200's key: the
// search of HEA200 passes it over (its name goes on after "HEA200").
TEST_F(ProfileData, ForgedKeyCollision) {
  std::string file = profile_file(R"(
INDEX 1
PROFILE HEA2000 h=199 b=30
PROFILE IPE200 h=20
PROFILE HEA200 h=19 b=20
)");
  file[200] = char(55);
  install(file);
  set_name(L"HEA200");
  ASSERT_EQ(tl_dat_find_profile(), 0);
  EXPECT_EQ(g_tl_current.recordNumber, 14);
  EXPECT_FLOAT_EQ(g_tl_current.values[TL_H], 19);
  // A slot with another name's key is passed over too; the first exact hit wins.
  file[201] = char(55);
  file[200 * 13] = 'X';  // IPE200's record now names XPE200
  install(file);
  ASSERT_EQ(tl_dat_find_profile(), 0);
  EXPECT_EQ(g_tl_current.recordNumber, 14);
  // Two records of the same name: the first in index order.
  std::memcpy(&file[200 * 12], &file[200 * 14], 200);
  std::memcpy(&file[200 * 12 + 16], "20", 2);
  install(file);
  ASSERT_EQ(tl_dat_find_profile(), 0);
  EXPECT_EQ(g_tl_current.recordNumber, 12);
  EXPECT_FLOAT_EQ(g_tl_current.values[TL_H], 20);
}

TEST_F(ProfileData, FreeSlotsAndEmptyIndex) {
  std::string file = profile_file("INDEX 1\nFREE\nPROFILE IPE200 h=20\n");
  // A free slot whose record holds the searched name is never taken.
  std::memcpy(&file[200 * 11], "HEA200 1 2 ", 11);
  install(file);
  set_name(L"HEA200");
  EXPECT_EQ(tl_dat_search(), 1);
  wchar_t* names = nullptr;
  EXPECT_EQ(tl_dat_list_names(&names), 1);
  EXPECT_EQ(std::wstring(names, 16), L"IPE200          ");
  tl_dat_names_free(names);

  installSource("INDEX 0\nBASE 10\n");
  set_name(L"IPE200");
  EXPECT_EQ(tl_dat_search(), 1);
  EXPECT_EQ(tl_dat_list_names(&names), 0);
  EXPECT_EQ(names, nullptr);
}

// B = 10: no second header, shape ids relative to F = 0 (shape 0 in record 9).
TEST_F(ProfileData, NoSecondHeader) {
  installSource("INDEX 1\nBASE 12\nSHAPE 1 EERSTE 7 8 9 0 0\nSHAPE 2 TWEEDE 1 1 1 1 1\nPROFILE X1 h=1 id=2\n");
  tl_dat_read_header();
  EXPECT_EQ(g_tl_header.highestShape, 2);
  std::string file = profile_file("INDEX 1\nBASE 10\nPROFILE X1 h=1 id=0\nPROFILE X2 h=1 id=-1\nPROFILE X3 h=1 id=1\n");
  std::memcpy(&file[200 * 9], "NEGEN 9 9 9 0 0", 15);
  std::memcpy(&file[200 * 8], "ACHT 8 8 8 0 0", 14);
  install(file);
  g_tl_header = ProfileDatHeader{};
  tl_dat_read_header();
  EXPECT_EQ(g_tl_header.dataBase, 10);
  EXPECT_EQ(g_tl_header.highestShape, 0);
  struct Case {
    const wchar_t* name;
    int result;
    const wchar_t* shape;
  };
  for (const Case& c : {Case{L"X1", 0, L"NEGEN"}, Case{L"X2", 0, L"ACHT"}, Case{L"X3", 2, L""}}) {
    set_name(c.name);
    ASSERT_EQ(tl_dat_find_profile(), 0);
    g_tl_current.shapeName[0] = L'\0';
    EXPECT_EQ(tl_dat_read_shape_record(), c.result) << c.name;
    EXPECT_EQ(std::wstring(g_tl_current.shapeName), c.shape);
  }
}

TEST_F(ProfileData, RecordsInAnyDecimalText) {
  std::string file = profile_file("INDEX 1\nPROFILE P1 h=1\n");
  std::string text = std::string("P1              .05 5E-3 1235E2 -1.5e1 +2 7. ") + std::string(28, ' ') + "x";
  std::memset(&file[200 * 12], 0, 200);
  std::memcpy(&file[200 * 12], text.data(), text.size());
  install(file);
  set_name(L"P1");
  ASSERT_EQ(tl_dat_find_profile(), 0);
  const float expect[] = {0.05f, 0.005f, 123500, -15, 2, 7};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(g_tl_current.values[i], expect[i]) << i;
  EXPECT_FLOAT_EQ(g_tl_current.values[6], 0);  // missing values are 0
  EXPECT_EQ(g_tl_current.shapeId, 0);
}

// Numbers that cannot be right are refused, never followed.
TEST_F(ProfileData, ImpossibleHeadersAreRefused) {
  const std::string good = profile_file("INDEX 1\nSHAPE 1 S 1 1 1 1 1\nPROFILE HEA200 h=19 id=1\n");
  const char* headers[] = {
      " 200, -11,   1,   1,' '",          // negative data base
      " 200,  11,-100,   1,' '",          // negative index count
      " 200,  11, 99999999,   1,' '",     // index blocks beyond the file
      "5000,  11,   1,   1,' '",          // records longer than 200 bytes
      "   0,  11,   1,   1,' '",          // no record length
      " 200,   1,   1,   1,' '",          // data base among the index blocks
      " 200, 2147483647,   1,   1,' '",   // data base far beyond the file
      " 200,",                            // too few numbers
  };
  for (const char* h : headers) {
    std::string file = good;
    std::memset(&file[0], 0, 200);
    std::memcpy(&file[0], h, strlen(h));
    install(file);
    set_name(L"HEA200");
    EXPECT_EQ(tl_dat_find_profile(), 1) << h;
    wchar_t* names = nullptr;
    int n = tl_dat_list_names(&names);
    EXPECT_TRUE(n == -1 || n == 0) << h;
    tl_dat_names_free(names);
  }
  // A shape id far before the shape records, or a second header naming a
  // huge highest shape: the shape cannot be read.
  for (const char* second : {"   1,   0,   1,   2", "2000000000,   0,   1,   2"}) {
    std::string file = good;
    std::memset(&file[200 * 11], 0, 200);
    std::memcpy(&file[200 * 11], second, strlen(second));
    install(file);
    set_name(L"HEA200");
    ASSERT_EQ(tl_dat_find_profile(), 0);
    g_tl_current.shapeId = -1000000;
    EXPECT_EQ(tl_dat_read_shape_record(), 2) << second;
  }
  // A file cut inside its data records: the cut record is not found.
  install(good.substr(0, 200 * 12 + 50));
  set_name(L"HEA200");
  EXPECT_EQ(tl_dat_find_profile(), 1);
}

TEST_F(ProfileData, MissingFile) {
  g_tl_header = ProfileDatHeader{200, 1, 11, 1, 0, 3, 1, 2};
  tl_dat_read_header();
  EXPECT_EQ(g_tl_header.dataBase, 11);  // unchanged
  ProfileDatHeader h{};
  EXPECT_EQ(tl_dat_read_header_into(&h), 1);
  set_name(L"HEA200");
  EXPECT_EQ(tl_dat_search(), 1);
  EXPECT_EQ(tl_dat_read_shape_record(), 2);
  wchar_t* names = nullptr;
  EXPECT_EQ(tl_dat_list_names(&names), -1);
}

// More names than the old 2000-name buffer held: every one is listed.
TEST_F(ProfileData, LongNameLists) {
  std::string source = "INDEX 13\n";
  for (int i = 0; i < 2500; ++i) source += "PROFILE P" + std::to_string(i) + " h=1\n";
  installSource(source);
  wchar_t* names = nullptr;
  ProfileDatHeader h{};
  ASSERT_EQ(tl_dat_list_names_with_header(&names, &h), 2500);
  EXPECT_EQ(h.indexBlocks, 13);
  EXPECT_EQ(std::wstring(names, 16), L"P0              ");
  EXPECT_EQ(std::wstring(names + 2499 * 16, 16), L"P2499           ");
  tl_dat_names_free(names);
}

// The installation's file: common sections with their table values.
TEST_F(ProfileData, InstalledFile) {
  install_.write("ZVALGPG.DAT", [] {
    std::ifstream in(appdir() / "ZVALGPG.DAT", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }());
  wchar_t* names = nullptr;
  int n = tl_dat_list_names(&names);
  EXPECT_GT(n, 60);
  std::wstring all(names, size_t(n) * 16);
  tl_dat_names_free(names);
  for (const wchar_t* name : {L"HEA200 ", L"HEB300 ", L"HEM200 ", L"IPE300 ", L"INP200 ", L"UNP200 ",
                              L"H50*50*5 ", L"T100*100*11 ", L"B60.3*4 ", L"K120*80*6 "})
    EXPECT_NE(all.find(name), std::wstring::npos) << name;
  set_name(L"HEA200");
  ASSERT_EQ(tl_dat_find_profile(), 0);
  EXPECT_FLOAT_EQ(g_tl_current.values[TL_AREA], 53.83f);
  EXPECT_FLOAT_EQ(g_tl_current.values[10], 3692);
  EXPECT_EQ(tl_dat_read_shape_record(), 0);
  EXPECT_EQ(std::wstring(g_tl_current.shapeName), L"I-PROFIEL");
}

}  // namespace
