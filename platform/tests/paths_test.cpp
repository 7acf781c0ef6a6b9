// Tests of the path mapper: drive mapping, both separators, case-blind lookup,
// new names keeping their case, one name for each folder both ways, and the
// full-path and wildcard rules.
#include "platform/paths.h"
#include "platform/codec.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A drive root in a fresh temporary folder holding C:\Prog\BEWEX.INI.
class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/arv_paths_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    fs::create_directories(root_ + "/c/Prog");
    std::ofstream(root_ + "/c/Prog/BEWEX.INI") << "x";
    arv::set_drive_root(root_);
    oldCwd_ = fs::current_path();
  }
  void TearDown() override {
    fs::current_path(oldCwd_);
    arv::set_drive_root("");
    fs::remove_all(root_);
  }
  std::string root_;
  fs::path oldCwd_;
};

TEST_F(PathsTest, WindowsNamesFindExistingFilesCaseBlind) {
  struct Case {
    const wchar_t* win;
    std::string native;
  } cases[] = {
      {L"C:\\Prog\\BEWEX.INI", root_ + "/c/Prog/BEWEX.INI"},
      {L"c:\\prog\\bewex.ini", root_ + "/c/Prog/BEWEX.INI"},
      {L"C:/PROG\\\\Bewex.Ini", root_ + "/c/Prog/BEWEX.INI"},   // both separators, doubled
      {L"C:\\prog\\sub\\..\\.\\bewex.ini", root_ + "/c/Prog/BEWEX.INI"},
      {L"C:\\prog\\Nieuw.TXT", root_ + "/c/Prog/Nieuw.TXT"},      // a new name keeps its case
      {L"C:\\Map\\Prog\\A.txt", root_ + "/c/Map/Prog/A.txt"},     // nothing below a missing folder
      {L"C:\\prog\\", root_ + "/c/Prog/"},
      {L"Z:\\tmp", "/tmp"},
      {L"\\TMP", "/tmp"},                                          // native absolute, still case-blind
      {L"z:/", "/"},
  };
  for (const auto& c : cases) EXPECT_EQ(arv::windows_to_native(c.win), c.native) << c.win;
  EXPECT_EQ(arv::windows_to_native(L""), "");
}

TEST_F(PathsTest, ExactNameWinsOverOtherCases) {
  std::ofstream(root_ + "/c/Prog/bewex.ini") << "y";
  EXPECT_EQ(arv::windows_to_native(L"C:\\PROG\\bewex.ini"), root_ + "/c/Prog/bewex.ini");
  EXPECT_EQ(arv::windows_to_native(L"C:\\PROG\\BEWEX.INI"), root_ + "/c/Prog/BEWEX.INI");
  EXPECT_EQ(arv::windows_to_native(L"C:\\PROG\\Bewex.ini"), root_ + "/c/Prog/BEWEX.INI");  // first in byte order
}

TEST_F(PathsTest, LetteredDriveFolderIsMadeOnlyForWriting) {
  EXPECT_EQ(arv::windows_to_native(L"D:\\a.txt"), root_ + "/d/a.txt");
  EXPECT_FALSE(fs::exists(root_ + "/d"));
  EXPECT_EQ(arv::windows_to_native(L"d:\\a.txt", true), root_ + "/d/a.txt");
  EXPECT_TRUE(fs::is_directory(root_ + "/d"));
}

TEST_F(PathsTest, RelativeNamesFollowTheCurrentFolder) {
  fs::current_path(root_ + "/c/Prog");
  EXPECT_EQ(arv::windows_to_native(L"bewex.ini"), "BEWEX.INI");
  EXPECT_EQ(arv::windows_to_native(L"..\\PROG\\bewex.ini"), "../Prog/BEWEX.INI");
  EXPECT_EQ(arv::current_windows_folder(), L"C:\\Prog");
  EXPECT_EQ(arv::full_windows_path(L"sub\\f.txt"), L"C:\\Prog\\sub\\f.txt");
  EXPECT_EQ(arv::full_windows_path(L"c:f.txt"), L"C:\\Prog\\f.txt");
  EXPECT_EQ(arv::full_windows_path(L"\\etc"), L"C:\\etc");
}

TEST_F(PathsTest, NativeToWindows) {
  EXPECT_EQ(arv::native_to_windows(root_ + "/c/Prog/BEWEX.INI"), L"C:\\Prog\\BEWEX.INI");
  EXPECT_EQ(arv::native_to_windows(root_ + "/c"), L"C:\\");
  EXPECT_EQ(arv::native_to_windows(root_ + "/cc/x"), arv::native_to_windows(root_) + L"\\cc\\x");
  EXPECT_EQ(arv::native_to_windows("/usr/lib/"), L"Z:\\usr\\lib\\");
  // both ways for the native root
  EXPECT_EQ(arv::windows_to_native(arv::native_to_windows("/usr/lib")), "/usr/lib");
}

TEST(Paths, FullPathIsResolvedOnTheText) {
  struct Case {
    const wchar_t* in;
    const wchar_t* want;
  } cases[] = {
      {L"C:\\a\\..\\b\\.\\c\\\\d", L"C:\\b\\c\\d"},
      {L"c:/a/", L"C:\\a\\"},
      {L"C:\\..\\..\\x", L"C:\\x"},
      {L"C:\\MixedCase\\Name.Ext", L"C:\\MixedCase\\Name.Ext"},
  };
  for (const auto& c : cases) EXPECT_EQ(arv::full_windows_path(c.in), c.want) << c.in;
}

TEST(Paths, WildcardsMatchCaseBlind) {
  struct Case {
    const wchar_t* pattern;
    const wchar_t* name;
    bool match;
  } cases[] = {
      {L"*.dwg", L"QVWSTFMK.DWG", true}, {L"*.dwg", L"a.dwgx", false},
      {L"Q?W*", L"qvwstaaf", true},      {L"Q?W*", L"qw", false},
      {L"*.*", L"LEESMIJ", true},        {L"*", L".", true},
      {L"a*b*c", L"aXbYbZc", true},      {L"a*b*c", L"aXbYcZ", false},
      {L"??.txt", L"ab.TXT", true},      {L"??.txt", L"abc.txt", false},
  };
  for (const auto& c : cases) EXPECT_EQ(arv::wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

// A mapped drive is its folder both ways, wins over the root's letter
// folder, and goes back under the root when the mapping is removed.
TEST_F(PathsTest, MappedDriveStandsForItsFolder) {
  fs::create_directories(root_ + "/share/App/x64");
  std::ofstream(root_ + "/share/App/x64/GILDRUM.ARX") << "x";
  ASSERT_TRUE(arv::set_drive_folder(L'f', root_ + "/share/App"));
  EXPECT_EQ(arv::windows_to_native(L"F:\\X64\\gildrum.arx"), root_ + "/share/App/x64/GILDRUM.ARX");
  EXPECT_EQ(arv::native_to_windows(root_ + "/share/App/x64/GILDRUM.ARX"), L"F:\\x64\\GILDRUM.ARX");
  EXPECT_EQ(arv::native_to_windows(root_ + "/share/App"), L"F:\\");
  EXPECT_EQ(arv::native_to_windows(root_ + "/c/Prog"), L"C:\\Prog");
  EXPECT_FALSE(arv::set_drive_folder(L'Z', root_));
  ASSERT_TRUE(arv::set_drive_folder(L'F', ""));
  EXPECT_EQ(arv::windows_to_native(L"F:\\a"), root_ + "/f/a");
  EXPECT_EQ(arv::native_to_windows(root_ + "/share/App").substr(0, 2), L"Z:");
}

// With the installation on C: and the root's own c folder beside it, every
// native folder has one Windows name, and that name leads back to it: the
// root's c folder is no second C:.
TEST_F(PathsTest, EachFolderHasOneNameThatLeadsBackToIt) {
  fs::create_directories(root_ + "/inst/x64");
  fs::create_directories(root_ + "/c/PROJ");
  fs::create_directories(root_ + "/inst/PROJ");
  ASSERT_TRUE(arv::set_drive_folder(L'C', root_ + "/inst"));
  for (const std::string& native : {root_ + "/c/PROJ/plan.HVL", root_ + "/c/PROJ", root_ + "/inst/PROJ/plan.HVL",
                                    root_ + "/inst/x64", root_ + "/d/x", root_ + "/c"}) {
    std::wstring w = arv::native_to_windows(native);
    EXPECT_EQ(arv::windows_to_native(w), native) << arv::utf8_encode(w);
  }
  EXPECT_EQ(arv::native_to_windows(root_ + "/inst/PROJ/plan.HVL"), L"C:\\PROJ\\plan.HVL");
  EXPECT_EQ(arv::native_to_windows(root_ + "/c/PROJ").substr(0, 2), L"Z:");
  ASSERT_TRUE(arv::set_drive_folder(L'C', ""));
}

}  // namespace
