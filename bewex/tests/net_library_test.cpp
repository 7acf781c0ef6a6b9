// Net definitions in library files: reading, writing into working copies,
// removing a copy, and the commit and cancel of the definition dialog's
// working copies.
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <string>

#include "bewex_fixture.h"
#include "meshes/net_definition.h"
#include "zv_ini.h"

using bewextest::ModuleSession;

namespace {

// A small library: kind Vloer with N1, and N1's definition without its
// transverse lap length; the spacing list is longer than its field.
const std::string kLongList(200, '5');
std::string library_text() {
  return "[Soort: Vloer]\r\nNet_01=N1\r\n\r\n[Net: N1]\r\nLengte=6000.000000\r\n"
         "Breedte=2000.000000\r\nDiaLangsWap=8.000000\r\nHohLangsWap=150.000000\r\n"
         "OffsetLangsWap=50.000000,25.000000\r\nReductieType=2\r\nExtLangsWap=" +
         kLongList + "\r\nLaslenLangsWap=300.000000\r\n";
}

class NetLibraryTest : public ModuleSession {
 protected:
  std::string iniText() override {
    install_.write("NETTEN.INI", library_text());
    return "[Algemeen]\r\nTaal=0\r\n[Netten]\r\nNet_01=NETTEN.INI\r\nNet_02=LEEG.INI\r\n";
  }
  void TearDown() override {
    if (names_) wap_net_library_release(&names_, &count_);
    zv_save_all_ini(3);
    ModuleSession::TearDown();
  }
  void begin() { ASSERT_EQ(wap_net_library_begin_edit(&names_, &count_), 0); }
  // Writes a net of a kind with a length into the working copies.
  int save(const wchar_t* kind, const wchar_t* name, double length = 5000) {
    NetDefinition n(name, L"NETTEN.INI");
    wcscpy(n.kind, kind);
    n.Lengte = length;
    n.Breedte = 2000;
    return wap_net_write_definition(&n);
  }
  std::wstring item(const wchar_t* section, const wchar_t* key) {
    wchar_t v[256] = L"?";
    zv_get_ini(L"NETTEN.INI", section, key, ZV_T_STRING, v);
    return v;
  }
  bool has_section(const wchar_t* name) {
    wchar_t buf[256];
    wcscpy(buf, name);
    return zv_get_ini_rubriek_name(L"NETTEN.INI", buf) == 0;
  }

  wchar_t* names_ = nullptr;
  int32_t count_ = 0;
};

// Keys the section lacks keep the record's values; a long list is cut to
// its field; the library opened for the read is released again.
TEST_F(NetLibraryTest, ReadKeepsMissingKeysAndCutsLongLists) {
  NetDefinition n(L"N1", L"NETTEN.INI");
  n.LaslenDwarsWap = 500.0;
  n.DiaDwarsWap = 7.0;
  ASSERT_EQ(wap_net_read_definition(&n, 0, 1), 1);
  EXPECT_EQ(n.Lengte, 6000.0);
  EXPECT_EQ(n.OffsetLangsWap[1], 25.0);
  EXPECT_EQ(n.ReductieType, 2);
  EXPECT_EQ(n.LaslenLangsWap, 300.0);
  EXPECT_EQ(n.LaslenDwarsWap, 500.0);
  EXPECT_EQ(n.DiaDwarsWap, 7.0);
  EXPECT_EQ(wcslen(n.ExtLangsWap), size_t(WAP_NET_LIST_LEN - 1));
  EXPECT_EQ(zv_ini_is_open(L"NETTEN.INI"), 0);

  // Without laps the lap lengths are not read; a missing net reads nothing.
  NetDefinition noLaps(L"N1", L"NETTEN.INI");
  noLaps.LaslenLangsWap = 1.0;
  ASSERT_EQ(wap_net_read_definition(&noLaps, 0, 0), 1);
  EXPECT_EQ(noLaps.LaslenLangsWap, 1.0);
  NetDefinition missing(L"Q999", L"NETTEN.INI");
  missing.Lengte = 42.0;
  EXPECT_EQ(wap_net_read_definition(&missing, 0, 1), 1);
  EXPECT_EQ(missing.Lengte, 42.0);

  // A library that cannot be read answers 0 and leaves the record alone.
  install_.write("KAPOT.INI", std::string("\0\1\2", 3));
  NetDefinition broken(L"N1", L"KAPOT.INI");
  broken.Lengte = 42.0;
  EXPECT_EQ(wap_net_read_definition(&broken, 0, 1), 0);
  EXPECT_EQ(broken.Lengte, 42.0);
}

// The kind list: a listed name keeps its place (also in other case), a new
// one comes after the last, a new kind starts with Net_01.
TEST_F(NetLibraryTest, WritesGoIntoWorkingCopies) {
  begin();
  const wchar_t* kind = L"##TEMP## Soort: Vloer";
  EXPECT_EQ(item(kind, L"Net_01"), L"N1");
  EXPECT_EQ(save(L"Vloer", L"N2"), 1);
  EXPECT_EQ(item(kind, L"Net_02"), L"N2");
  EXPECT_EQ(save(L"Vloer", L"n1", 4000), 1);
  EXPECT_EQ(item(kind, L"Net_01"), L"n1");
  EXPECT_EQ(item(kind, L"Net_03"), L"?");
  EXPECT_EQ(save(L"Wand", L"N3"), 1);
  EXPECT_EQ(item(L"##TEMP## Soort: Wand", L"Net_01"), L"N3");
  EXPECT_EQ(item(L"##TEMP## Net: N2", L"Lengte"), L"5000.000000");
  EXPECT_EQ(item(L"##TEMP## Net: N2", L"OffsetLangsWap"), L"0.000000,0.000000");

  // The copy reads back what was written; the real section is untouched.
  NetDefinition copy(L"N1", L"NETTEN.INI");
  ASSERT_EQ(wap_net_read_definition(&copy, 1, 1), 1);
  EXPECT_EQ(copy.Lengte, 4000.0);
  NetDefinition real(L"N1", L"NETTEN.INI");
  ASSERT_EQ(wap_net_read_definition(&real, 0, 1), 1);
  EXPECT_EQ(real.Lengte, 6000.0);
  EXPECT_FALSE(has_section(L"Soort: Wand"));
}

// Names the file cannot carry, and empty ones, are refused before anything
// is written.
TEST_F(NetLibraryTest, UnstorableNamesAreRefused) {
  begin();
  struct Case { const wchar_t* kind; const wchar_t* name; };
  const Case cases[] = {{L"Vl]oer", L"N5"}, {L"Vloer", L"N=5"}, {L"Vloer", L"[N5"},
                        {L"Vloer", L"N;5"}, {L"Vl\noer", L"N5"},  {L"", L"N5"},
                        {L"Vloer", L""}};
  for (const Case& c : cases) {
    EXPECT_EQ(save(c.kind, c.name), 0) << c.kind << " " << c.name;
    EXPECT_EQ(item(L"##TEMP## Soort: Vloer", L"Net_02"), L"?");
  }
  EXPECT_FALSE(has_section(L"##TEMP## Net: N=5"));
  EXPECT_TRUE(has(fresh(), L"De naam \"N=5\" mag geen =, [, ], ; of regeleinde bevatten."));
  EXPECT_NE(wap_net_name_refusal(std::wstring(81, L'A').c_str()), 0);
  EXPECT_EQ(wap_net_name_refusal(L"Q131 gebogen (2)"), 0);
}

// Copies keep the schema of their sections: a value outside its range is
// refused by the store, the other keys are written.
TEST_F(NetLibraryTest, CopiesKeepTheSchemaRanges) {
  begin();
  NetDefinition n(L"N1", L"NETTEN.INI");
  wcscpy(n.kind, L"Vloer");
  n.Lengte = -5;
  n.Breedte = 1500;
  EXPECT_EQ(wap_net_write_definition(&n), 1);
  EXPECT_EQ(item(L"##TEMP## Net: N1", L"Lengte"), L"6000.000000");
  EXPECT_EQ(item(L"##TEMP## Net: N1", L"Breedte"), L"1500.000000");
  // So does a new net's first save.
  wcscpy(n.name, L"Nieuw");
  n.Breedte = 200000;
  EXPECT_EQ(wap_net_write_definition(&n), 1);
  EXPECT_EQ(item(L"##TEMP## Net: Nieuw", L"Breedte"), L"2000.0");  // the schema default
  EXPECT_EQ(item(L"##TEMP## Net: Nieuw", L"HohLangsWap"), L"0.000000");
}

TEST_F(NetLibraryTest, RemovingACopyClosesTheGap) {
  begin();
  save(L"Vloer", L"N2");
  save(L"Vloer", L"N3");
  NetDefinition n(L"n1", L"NETTEN.INI");
  wcscpy(n.kind, L"Vloer");
  EXPECT_EQ(wap_net_remove_temp_definition(&n), 1);
  const wchar_t* kind = L"##TEMP## Soort: Vloer";
  EXPECT_EQ(item(kind, L"Net_01"), L"N2");
  EXPECT_EQ(item(kind, L"Net_02"), L"N3");
  EXPECT_EQ(item(kind, L"Net_03"), L"");
  EXPECT_FALSE(has_section(L"##TEMP## Net: N1"));
  // A new net now fills the emptied entry.
  save(L"Vloer", L"N4");
  EXPECT_EQ(item(kind, L"Net_03"), L"N4");
}

// A library written while copies exist holds none of them.
TEST_F(NetLibraryTest, WorkingCopiesNeverReachTheDisk) {
  begin();
  save(L"Vloer", L"N2");
  zv_set_ini_changed(L"NETTEN.INI", 1);
  ASSERT_EQ(zv_write_ini(L"NETTEN.INI", 1), 0);
  const std::string text = install_.read("NETTEN.INI");
  EXPECT_EQ(text.find("##TEMP##"), std::string::npos);
  EXPECT_NE(text.find("[Net: N1]"), std::string::npos);
  EXPECT_EQ(text.find("N2"), std::string::npos);
}

TEST_F(NetLibraryTest, CommitWritesTheCopiesAsTheRealSections) {
  begin();
  save(L"Vloer", L"N2");
  save(L"Wand", L"N3");
  save(L"Vloer", L"n1", 4000);
  NetDefinition gone(L"N2", L"LEEG.INI");
  wcscpy(gone.kind, L"Vloer");
  gone.Lengte = 1000;
  EXPECT_EQ(wap_net_write_definition(&gone), 1);  // the listed file that did not exist
  EXPECT_FALSE(std::filesystem::exists(install_.dir() / "LEEG.INI"));
  ASSERT_EQ(wap_net_library_commit(&names_, &count_), 0);
  EXPECT_EQ(names_, nullptr);
  EXPECT_EQ(zv_ini_is_open(L"NETTEN.INI"), 0);

  const std::string text = install_.read("NETTEN.INI");
  EXPECT_EQ(text.find("##TEMP##"), std::string::npos);
  EXPECT_EQ(text.find("**DELETED**"), std::string::npos);
  for (const char* part : {"[Soort: Vloer]\r\nNet_01=n1\r\nNet_02=N2\r\n", "[Soort: Wand]\r\nNet_01=N3\r\n",
                           "[Net: N2]", "[Net: N3]", "[Net: N1]"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  NetDefinition n(L"N1", L"NETTEN.INI");
  ASSERT_EQ(wap_net_read_definition(&n, 0, 1), 1);
  EXPECT_EQ(n.Lengte, 4000.0);
  EXPECT_EQ(wcslen(n.ExtLangsWap), 0u);  // the cut list was replaced by the save

  const std::string leeg = install_.read("LEEG.INI");
  EXPECT_NE(leeg.find("[Soort: Vloer]\r\nNet_01=N2\r\n"), std::string::npos);
  EXPECT_NE(leeg.find("[Net: N2]\r\n"), std::string::npos);
}

TEST_F(NetLibraryTest, CancelLeavesTheFileByteForByte) {
  const std::string before = install_.read("NETTEN.INI");
  begin();
  save(L"Vloer", L"N2");
  save(L"Vloer", L"N3");
  save(L"Wand", L"N4");
  wap_net_library_release(&names_, &count_);
  EXPECT_EQ(zv_ini_is_open(L"NETTEN.INI"), 0);
  EXPECT_EQ(install_.read("NETTEN.INI"), before);
  EXPECT_FALSE(std::filesystem::exists(install_.dir() / "LEEG.INI"));
}

// The installed library: read through the installed settings, and an OK
// without any save writes it again unchanged.
class InstalledLibraryTest : public NetLibraryTest {
 protected:
  std::string iniText() override {
    std::filesystem::copy_file(bewextest::appdir() / "NETTEN.INI", install_.dir() / "NETTEN.INI");
    install_.installIni();
    return "";
  }
};

TEST_F(InstalledLibraryTest, ShippedLibraryReadsAndSurvivesOk) {
  const std::string before = install_.read("NETTEN.INI");
  begin();
  ASSERT_EQ(count_, 1);
  EXPECT_STREQ(names_, L"NETTEN.INI");
  EXPECT_EQ(item(L"##TEMP## Soort: Vloer", L"Net_01"), L"Q131");
  NetDefinition n(L"Q188", L"NETTEN.INI");
  ASSERT_EQ(wap_net_read_definition(&n, 1, 1), 1);
  EXPECT_EQ(n.DiaLangsWap, 6.0);
  EXPECT_EQ(n.HohDwarsWap, 150.0);
  EXPECT_GT(n.OppLangsWap, 180.0);
  ASSERT_EQ(wap_net_library_commit(&names_, &count_), 0);
  EXPECT_EQ(install_.read("NETTEN.INI"), before);
}

// A library in the writer's own key order, with a comment: an OK without
// any change leaves it byte for byte.
class WriterOrderLibraryTest : public NetLibraryTest {
 protected:
  std::string iniText() override {
    install_.write("NETTEN.INI",
                   "; Netten van het project\r\n[Soort: Vloer]\r\n; Vloernetten\r\nNet_01=N1\r\n\r\n"
                   "[Net: N1]\r\nLengte=6000.000000\r\nBreedte=2000.000000\r\nDiaLangsWap=8.000000\r\n"
                   "DiaDwarsWap=8.000000\r\nHohLangsWap=150.000000\r\nHohDwarsWap=150.000000\r\n"
                   "LaslenLangsWap=300.000000\r\nLaslenDwarsWap=300.000000\r\n");
    return "[Netten]\r\nNet_01=NETTEN.INI\r\n";
  }
};

TEST_F(WriterOrderLibraryTest, OkWithoutChangeKeepsOrderAndComments) {
  const std::string before = install_.read("NETTEN.INI");
  begin();
  ASSERT_EQ(wap_net_library_commit(&names_, &count_), 0);
  EXPECT_EQ(install_.read("NETTEN.INI"), before);
  // A change still reaches the file.
  begin();
  save(L"Vloer", L"N2");
  ASSERT_EQ(wap_net_library_commit(&names_, &count_), 0);
  EXPECT_NE(install_.read("NETTEN.INI").find("[Net: N2]"), std::string::npos);
}

// A library listed without extension is addressed and written as NAME.INI.
class BareNameLibraryTest : public NetLibraryTest {
 protected:
  std::string iniText() override {
    install_.write("NETTEN.INI", library_text());
    return "[Netten]\r\nNet_01=NETTEN\r\n";
  }
};

TEST_F(BareNameLibraryTest, HandleGetsTheExtension) {
  begin();
  EXPECT_STREQ(names_, L"NETTEN.INI");
  NetDefinition n(L"N1", L"NETTEN.INI");
  ASSERT_EQ(wap_net_read_definition(&n, 1, 1), 1);
  EXPECT_EQ(n.Lengte, 6000.0);
  // Read by its bare name while the dialog holds it open: found there, and
  // left open for the dialog.
  NetDefinition bare(L"N1", L"NETTEN");
  ASSERT_EQ(wap_net_read_definition(&bare, 1, 1), 1);
  EXPECT_EQ(bare.Lengte, 6000.0);
  EXPECT_EQ(zv_ini_is_open(L"NETTEN.INI"), 1);
}

}  // namespace
