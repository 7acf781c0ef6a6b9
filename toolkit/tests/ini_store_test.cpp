// Tests of the INI store's files: the text format and its normal form, safe
// writing, handles of files with the same name, and the section and item
// operations.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "fixtures/ini/ini_fixture.h"
#include "platform/session.h"
#include "win32/files.h"
#include "zv_ini.h"

namespace {

// Reads the file, marks it changed and writes it back: the normal form.
std::string normal_form(IniTest& t, const std::string& input) {
  t.put("N.INI", input);
  wchar_t h[ZV_INI_HANDLE_LEN];
  EXPECT_EQ(t.open("N.INI", h), 0);
  zv_set_ini_changed(h, 1);
  EXPECT_EQ(zv_write_ini(h, 0), 0);
  return t.get("N.INI");
}

struct FormatCase {
  const char* rule;
  std::string input;
  std::string output;
};

class IniFormat : public IniTest {};

TEST_F(IniFormat, EachRuleOfTheNormalForm) {
  const FormatCase cases[] = {
      {"same-named sections merge into the first spelling", "[A]\nx=1\n[a]\ny=2\n",
       "[A]\r\nx=1\r\ny=2\r\n"},
      {"same-named items merge, first spelling, last value", "[S]\nx=1\nX=2\n", "[S]\r\nx=2\r\n"},
      {"blanks around = are kept", "[S]\nkey = value\n", "[S]\r\nkey = value\r\n"},
      {"lines before the first header come first without header", "top=1\n[S]\na=1\n",
       "top=1\r\n\r\n[S]\r\na=1\r\n"},
      {"text after ] is dropped; [ alone is an empty name", "[Name] rest\na=1\n[\nb=2\n",
       "[Name]\r\na=1\r\n\r\n[]\r\nb=2\r\n"},
      {"a comment stays in its place", "[S]\na=1\n;note\nb=2\n", "[S]\r\na=1\r\n;note\r\nb=2\r\n"},
      {"a repeated comment is kept once", "[S]\n;c\na=1\n;c\n", "[S]\r\n;c\r\na=1\r\n"},
      {"a line without = gets one", "[S]\nflag\n", "[S]\r\nflag=\r\n"},
      {"leading spaces and blank lines go, tabs stay", "  [S]\n\n   \n  a=1\n\tb=2\n",
       "[S]\r\na=1\r\n\tb=2\r\n"},
      {"any line end is read", "[S]\r\na=1\rb=2\nc=3\r\n", "[S]\r\na=1\r\nb=2\r\nc=3\r\n"},
      {"the last line needs no line end", "[S]\na=1", "[S]\r\na=1\r\n"},
      {"a Ctrl-Z ends the text", "[S]\na=1\n\x1a" "b=2\n", "[S]\r\na=1\r\n"},
      {"Windows-1252 bytes survive", "[S\xe9]\nprijs=\x80 5\nx=\x81\x8d\xff\n",
       "[S\xe9]\r\nprijs=\x80 5\r\nx=\x81\x8d\xff\r\n"},
      {"an empty file stays empty", "", ""},
      {"UTF-8 stays UTF-8", "[S\xc3\xa9]\nx=\xe2\x82\xac \xc5\x82\n", "[S\xc3\xa9]\r\nx=\xe2\x82\xac \xc5\x82\r\n"},
      {"with its byte-order mark", "\xef\xbb\xbf[S]\nx=\xc3\xa9\n", "\xef\xbb\xbf[S]\r\nx=\xc3\xa9\r\n"},
      {"bytes that are no UTF-8 are Windows-1252", "[S]\nx=\xc3\xa9\xe9\n", "[S]\r\nx=\xc3\xa9\xe9\r\n"},
      {"an empty section before the first written one leaves no blank line",
       "[Leeg]\n[S]\nx=1\n", "[S]\r\nx=1\r\n"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(normal_form(*this, c.input), c.output);
  }
}

// Whatever a file holds, its normal form written once is written again byte
// for byte.
TEST_F(IniFormat, SecondReadAndWriteGivesTheSameBytes) {
  const std::string inputs[] = {
      "[A]\n[B]\nx=1\n",
      "flag\n[S]\n",
      "\n[]\n=\n[\n;\n",
      "[a]b]\n x = 1 \n\tq\r\r[A]\ny\x1a\x01",
      "\xef\xbb\xbf[\xc3\xa9]\n\xc3\xa9=\xe2\x82\xac\n",
      "[### Dummy Rubriek ###]\nx=1\n[S]\n",
      // Windows-1252 text whose first item starts with the characters of a
      // UTF-8 byte-order mark: written, it must still open.
      "\r\n\xef\xbb\xbfKAD=1\r\nx=\xff\r\n",
  };
  for (const std::string& in : inputs) {
    SCOPED_TRACE(in);
    const std::string once = normal_form(*this, in);
    EXPECT_EQ(normal_form(*this, once), once);
  }
}

// A file that is no text is refused with a message and left as it was, so
// it can never be written back as garbage.
TEST_F(IniFormat, FilesThatAreNoTextAreRefused) {
  const std::string files[] = {
      std::string("[S]\nx=1\0\n", 9),                 // a NUL byte
      std::string("\xff\xfe[\0S\0]\0", 8),             // UTF-16
      "[S]\nx=\x01\x02\n",                              // control bytes
      "\xef\xbb\xbf[S]\nx=\xe9\n",                       // a byte-order mark before no UTF-8
  };
  for (const std::string& bytes : files) {
    put("BIN.INI", bytes);
    arv::transcript_clear();
    wchar_t h[ZV_INI_HANDLE_LEN];
    EXPECT_EQ(open("BIN.INI", h), 1);
    EXPECT_EQ(zv_ini_is_open(L"BIN.INI"), 0);
    EXPECT_NE(arv::transcript_text().find(L"is geen tekstbestand"), std::wstring::npos)
        << arv::transcript_text();
    zv_save_all_ini(0);
    EXPECT_EQ(get("BIN.INI"), bytes);
  }
}

TEST_F(IniFormat, LongLinesStayWhole) {
  std::string value(600, 'v');
  std::string name(300, 'n');
  EXPECT_EQ(normal_form(*this, "[S]\n" + name + "=" + value + "\n"),
            "[S]\r\n" + name + "=" + value + "\r\n");
  wchar_t h[ZV_INI_HANDLE_LEN];
  ASSERT_EQ(open("N.INI", h), 0);
  wchar_t** names;
  wchar_t** values;
  int count;
  ASSERT_EQ(zv_get_ini_rubriek(h, L"S", &names, &values, &count, 0), 0);
  ASSERT_EQ(count, 1);  // not split into a second, bogus item
  EXPECT_EQ(wcslen(values[0]), 600u);
  free(names[0]);
  free(values[0]);
  free(names);
  free(values);
}

// Reads a fixture of toolkit/tests/fixtures/ini.
std::string fixture(const std::string& name) {
  const char* src = getenv("ARV_SOURCE");
  std::filesystem::path base = src ? std::filesystem::path(src) / "toolkit/tests/fixtures/ini"
                                   : std::filesystem::path(__FILE__).parent_path() / "fixtures/ini";
  std::ifstream in(base / name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(IniFormat, RealLookingFilesRoundTrip) {
  // A settings file already in the normal form comes back byte for byte.
  const std::string settings = fixture("bewex_normal.ini");
  ASSERT_FALSE(settings.empty());
  EXPECT_EQ(normal_form(*this, settings), settings);
  // A hand-edited project file comes back in the normal form.
  EXPECT_EQ(normal_form(*this, fixture("projdata_messy.ini")),
            fixture("projdata_messy.expected.ini"));
}

TEST_F(IniFormat, KeyWithBlankIsNotFoundWithoutIt) {
  put("K.INI", "[S]\nkey = value\n");
  wchar_t h[ZV_INI_HANDLE_LEN];
  ASSERT_EQ(open("K.INI", h), 0);
  wchar_t v[40] = L"keep";
  EXPECT_EQ(zv_get_ini(h, L"S", L"key", ZV_T_STRING, v), 1);
  EXPECT_STREQ(v, L"keep");
  EXPECT_EQ(zv_get_ini(h, L"s", L"KEY ", ZV_T_STRING, v), 0);
  EXPECT_STREQ(v, L" value");
}

// ---------------------------------------------------------------------------

class IniFiles : public IniTest {};

TEST_F(IniFiles, HandleNames) {
  struct { const wchar_t* path; const wchar_t* file; const wchar_t* handle; } cases[] = {
      {L"C:\\x\\settings", L"C:\\x\\settings.INI", L"settings.INI"},
      {L"C:\\x\\data.txt", L"C:\\x\\data.txt", L"data.txt"},
      {L"C:\\x\\data.conf", L"C:\\x\\data.conf.INI", L"data.conf.INI"},
      {L"C:\\x.y\\data", L"C:\\x.y\\data.INI", L"data.INI"},
      {L"C:\\x\\name.", L"C:\\x\\name..INI", L"name..INI"},
      {L"C:\\x\\a.b \t\n", L"C:\\x\\a.b", L"a.b"},
  };
  zv_save_all_ini(3);
  wchar_t tmp[ZV_INI_HANDLE_LEN];
  zv_init_ini(wpath("m.ini").c_str(), tmp, 0, 1, 0);  // current mode: file
  for (auto& c : cases) {
    wchar_t path[ZV_INI_PATH_LEN];
    wchar_t handle[ZV_INI_HANDLE_LEN];
    wcscpy(path, c.path);
    zv_ini_handle_name(path, handle);
    EXPECT_STREQ(path, c.file);
    EXPECT_STREQ(handle, c.handle);
  }
}

TEST_F(IniFiles, MissingFileOpensChangedAndIsCreated) {
  wchar_t h[ZV_INI_HANDLE_LEN];
  ASSERT_EQ(open("NEW.INI", h), 0);
  EXPECT_EQ(zv_find_ini_file(h)->changed, 1u);
  EXPECT_EQ(zv_write_ini(h, 0), 0);
  EXPECT_TRUE(exists("NEW.INI"));
  EXPECT_EQ(get("NEW.INI"), "");
  EXPECT_EQ(zv_ini_is_open(h), 0);
}

TEST_F(IniFiles, EmptyFileOpensUnchangedAndIsNotRewritten) {
  put("E.INI", "");
  wchar_t h[ZV_INI_HANDLE_LEN];
  ASSERT_EQ(open("E.INI", h), 0);
  EXPECT_EQ(zv_find_ini_file(h)->changed, 0u);
  std::filesystem::remove(dir / "E.INI");
  EXPECT_EQ(zv_write_ini(h, 0), 0);
  EXPECT_FALSE(exists("E.INI"));
}

TEST_F(IniFiles, WriteClearsTheChangedFlag) {
  wchar_t h[ZV_INI_HANDLE_LEN];
  ASSERT_EQ(open("W.INI", h), 0);
  ASSERT_EQ(zv_set_ini(h, L"S", L"a", ZV_T_STRING, L"1"), 0);
  EXPECT_EQ(zv_write_ini(h, 1), 0);
  EXPECT_EQ(zv_find_ini_file(h)->changed, 0u);
  put("W.INI", "[S]\r\na=changed by someone else\r\n");
  EXPECT_EQ(zv_write_ini(h, 1), 0);  // nothing to write this time
  EXPECT_EQ(get("W.INI"), "[S]\r\na=changed by someone else\r\n");
}

TEST_F(IniFiles, OpeningTwiceGivesMinusOneAndTheSameHandle) {
  put("a/PROJDATA.INI", "[S]\nx=1\n");
  wchar_t h1[ZV_INI_HANDLE_LEN], h2[ZV_INI_HANDLE_LEN];
  ASSERT_EQ(open("a/PROJDATA.INI", h1), 0);
  EXPECT_EQ(open("A/projdata.ini", h2), -1);  // the same file, case-blind
  EXPECT_STREQ(h2, h1);
  EXPECT_EQ(open("a/../a/PROJDATA.INI", h2), -1);
  EXPECT_EQ(zv_ini_is_open(L"projdata.ini"), 1);
}

TEST_F(IniFiles, ProjectFilesOfTwoFoldersStayApart) {
  put("a/PROJDATA.INI", "[S]\nwho=a\n");
  put("b/PROJDATA.INI", "[S]\nwho=b\n");
  wchar_t ha[ZV_INI_HANDLE_LEN], hb[ZV_INI_HANDLE_LEN];
  ASSERT_EQ(open("a/PROJDATA.INI", ha), 0);
  ASSERT_EQ(open("b/PROJDATA.INI", hb), 0);
  EXPECT_STREQ(ha, L"PROJDATA.INI");
  EXPECT_STREQ(hb, L"PROJDATA.INI<2>");
  // The handle of a path is the open file's own: the second folder's path
  // answers "PROJDATA.INI<2>", never the first file's name.
  for (const char* folder : {"a", "b"}) {
    wchar_t path[ZV_INI_PATH_LEN], handle[ZV_INI_HANDLE_LEN];
    wcscpy(path, wpath((std::string(folder) + "/PROJDATA.INI").c_str()).c_str());
    ASSERT_EQ(zv_ini_handle_name(path, handle), 0);
    EXPECT_STREQ(handle, folder[0] == 'a' ? ha : hb) << folder;
  }
  wchar_t v[20];
  ASSERT_EQ(zv_get_ini(hb, L"S", L"who", ZV_T_STRING, v), 0);
  EXPECT_STREQ(v, L"b");
  ASSERT_EQ(zv_set_ini(ha, L"S", L"n", ZV_T_STRING, L"1"), 0);
  ASSERT_EQ(zv_set_ini(hb, L"S", L"n", ZV_T_STRING, L"2"), 0);
  EXPECT_EQ(zv_write_ini(hb, 2), 0);
  EXPECT_EQ(zv_write_ini(ha, 2), 0);
  EXPECT_EQ(get("a/PROJDATA.INI"), "[S]\r\nwho=a\r\nn=1\r\n");
  EXPECT_EQ(get("b/PROJDATA.INI"), "[S]\r\nwho=b\r\nn=2\r\n");
  // With the first one closed, a third folder takes the plain name again.
  wchar_t hc[ZV_INI_HANDLE_LEN];
  ASSERT_EQ(open("c/PROJDATA.INI", hc), 0);
  EXPECT_STREQ(hc, L"PROJDATA.INI");
}

TEST_F(IniFiles, CrashBeforeReplaceLeavesTheOldFile) {
  const std::string old = "[S]\r\na=old\r\n";
  put("C.INI", old);
  wchar_t h[ZV_INI_HANDLE_LEN];
  ASSERT_EQ(open("C.INI", h), 0);
  ASSERT_EQ(zv_set_ini(h, L"S", L"a", ZV_T_STRING, L"new"), 0);
  static std::string seen;
  zv_ini_set_replace_hook([](const wchar_t* tmp, const wchar_t*) {
    std::string p(tmp, tmp + wcslen(tmp));
    std::ifstream in(p, std::ios::binary);
    seen.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return 1;  // the process dies here
  });
  EXPECT_EQ(zv_write_ini(h, 1), -1);
  EXPECT_EQ(seen, "[S]\r\na=new\r\n");  // the new text was complete beside it
  EXPECT_EQ(get("C.INI"), old);
  EXPECT_EQ(zv_find_ini_file(h)->changed, 1u);  // still to be written
  zv_ini_set_replace_hook(nullptr);
  EXPECT_EQ(zv_write_ini(h, 0), 0);
  EXPECT_EQ(get("C.INI"), "[S]\r\na=new\r\n");
  EXPECT_FALSE(exists("C.INI.zvtmp"));
}

TEST_F(IniFiles, UnwritableFileIsReportedAndWrittenNowhereElse) {
  wchar_t h[ZV_INI_HANDLE_LEN];
  // A folder that does not exist cannot take the file (even for root).
  ASSERT_EQ(open("gone/X.INI", h), 0);
  ASSERT_EQ(zv_set_ini(h, L"S", L"a", ZV_T_STRING, L"1"), 0);
  std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  EXPECT_EQ(zv_write_ini(h, 0), -1);
  EXPECT_EQ(zv_ini_is_open(h), 1);  // mode 0 keeps a file that failed
  zv_save_all_ini(0);
  EXPECT_EQ(zv_ini_is_open(h), 1);  // still unsaved, still held
  zv_save_all_ini(2);
  EXPECT_EQ(zv_ini_is_open(h), 0);
  std::filesystem::current_path(cwd);
  EXPECT_FALSE(exists("X.INI"));
  EXPECT_FALSE(exists("gone"));
}

TEST_F(IniFiles, ReadOnlyFileIsNotReplaced) {
  put("RO.INI", "[S]\r\na=1\r\n");
  SetFileAttributesW(wpath("RO.INI").c_str(), FILE_ATTRIBUTE_READONLY);
  if (!(GetFileAttributesW(wpath("RO.INI").c_str()) & FILE_ATTRIBUTE_READONLY))
    GTEST_SKIP() << "the file system lets this user write anything";
  wchar_t h[ZV_INI_HANDLE_LEN];
  ASSERT_EQ(open("RO.INI", h), 0);
  zv_set_ini(h, L"S", L"a", ZV_T_STRING, L"2");
  EXPECT_EQ(zv_write_ini(h, 1), -1);
  EXPECT_EQ(get("RO.INI"), "[S]\r\na=1\r\n");
}

TEST_F(IniFiles, UnreadableFileIsNotOpenedEmpty) {
  std::filesystem::create_directories(dir / "D.INI");  // exists, cannot be read
  wchar_t h[ZV_INI_HANDLE_LEN];
  EXPECT_EQ(open("D.INI", h), 1);
  EXPECT_EQ(zv_ini_is_open(L"D.INI"), 0);
}

// Settings files (and every file the modules write into a user's folder,
// through the same write) may sit beside links that came with the folder:
// a target that is a link is refused and left as it is, and a link under
// the temporary file's name is replaced, never written through.
TEST_F(IniFiles, LinksBesideTheFileAreNeverWrittenThrough) {
  put("elders/victim.txt", "victim\n");
  std::filesystem::create_symlink("elders/victim.txt", dir / "L.INI");
  std::filesystem::create_symlink("elders/victim.txt", dir / "M.INI.zvtmp");
  wchar_t l[ZV_INI_HANDLE_LEN], m[ZV_INI_HANDLE_LEN];
  ASSERT_EQ(open("L.INI", l), 0);
  ASSERT_EQ(open("M.INI", m), 0);
  ASSERT_EQ(zv_set_ini(l, L"S", L"a", ZV_T_STRING, L"1"), 0);
  ASSERT_EQ(zv_set_ini(m, L"S", L"a", ZV_T_STRING, L"1"), 0);
  arv::transcript_clear();
  EXPECT_EQ(zv_write_ini(l, 1), -1);
  EXPECT_NE(arv::transcript_text().find(L"is een koppeling"), std::wstring::npos) << arv::transcript_text();
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "L.INI"));
  EXPECT_EQ(zv_write_ini(m, 1), 0);
  EXPECT_EQ(get("elders/victim.txt"), "victim\n");
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "M.INI"));
  EXPECT_EQ(get("M.INI"), "[S]\r\na=1\r\n");
  EXPECT_FALSE(exists("M.INI.zvtmp"));
}

// A file far beyond any settings file is not read at all (reading it would
// hold up the session): refused with a message naming it.
TEST_F(IniFiles, FileBeyondTheSizeLimitIsRefusedWithItsName) {
  std::string big = "[S]\r\n";
  while (big.size() <= size_t(ZV_INI_MAX_BYTES)) big += "item" + std::to_string(big.size()) + "=waarde\r\n";
  put("GROOT.INI", big);
  wchar_t h[ZV_INI_HANDLE_LEN];
  arv::transcript_clear();
  EXPECT_EQ(open("GROOT.INI", h), 1);
  EXPECT_EQ(zv_ini_is_open(L"GROOT.INI"), 0);
  EXPECT_NE(arv::transcript_text().find(wpath("GROOT.INI") + L"' is groter dan 8 MB"), std::wstring::npos)
      << arv::transcript_text();
}

// The lookups by name stay right while items and sections come and go: a
// deleted item is gone and can be set again, a renamed section answers to
// its new name only, and a section emptied and made again holds only its
// new items.
TEST_F(IniFiles, LookupsFollowEveryChange) {
  put("I.INI", "[S]\n;c\na=1\n;c\nb=2\n[T]\nx=1\n");
  wchar_t h[ZV_INI_HANDLE_LEN];
  ASSERT_EQ(open("I.INI", h), 0);
  for (int i = 0; i < 1000; ++i)
    ASSERT_EQ(zv_set_ini(h, L"S", (L"n" + std::to_wstring(i)).c_str(), ZV_T_STRING, L"v"), 0);
  wchar_t v[32];
  ASSERT_EQ(zv_del_ini(h, L"S", L"N500"), 0);
  EXPECT_EQ(zv_get_ini(h, L"S", L"n500", ZV_T_STRING, v), 1);
  EXPECT_EQ(zv_get_ini(h, L"S", L"n501", ZV_T_STRING, v), 0);
  ASSERT_EQ(zv_set_ini(h, L"S", L"n500", ZV_T_STRING, L"terug"), 0);
  EXPECT_EQ(zv_get_ini(h, L"S", L"N500", ZV_T_STRING, v), 0);
  EXPECT_STREQ(v, L"terug");
  ASSERT_EQ(zv_rename_ini_rubriek(h, L"T", L"U"), 0);
  EXPECT_EQ(zv_get_ini(h, L"T", L"x", ZV_T_STRING, v), 1);
  EXPECT_EQ(zv_get_ini(h, L"u", L"X", ZV_T_STRING, v), 0);
  ASSERT_EQ(zv_del_ini(h, L"U", L"x"), 0);  // the section goes with its last item
  ASSERT_EQ(zv_set_ini(h, L"U", L"y", ZV_T_STRING, L"2"), 0);
  EXPECT_EQ(zv_get_ini(h, L"U", L"x", ZV_T_STRING, v), 1);
  ASSERT_EQ(zv_write_ini(h, 1), 0);
  const std::string text = get("I.INI");
  EXPECT_EQ(text.find("n500=v"), std::string::npos);
  EXPECT_NE(text.find("n500=terug\r\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.find("[U]")), "[U]\r\ny=2\r\n");
  const std::string head = "[S]\r\n;c\r\na=1\r\nb=2\r\nn0=v\r\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
}

TEST_F(IniFiles, SaveAllWritesEveryFile) {
  wchar_t h1[ZV_INI_HANDLE_LEN], h2[ZV_INI_HANDLE_LEN];
  ASSERT_EQ(open("ONE.INI", h1), 0);
  ASSERT_EQ(open("TWO.INI", h2), 0);
  zv_set_ini(h1, L"S", L"a", ZV_T_STRING, L"1");
  zv_set_ini(h2, L"S", L"b", ZV_T_STRING, L"2");
  zv_save_all_ini(1);
  EXPECT_EQ(zv_ini_is_open(h1) + zv_ini_is_open(h2), 2);
  EXPECT_EQ(get("ONE.INI"), "[S]\r\na=1\r\n");
  zv_save_all_ini(3);
  EXPECT_EQ(zv_find_ini_file(nullptr), nullptr);
}

TEST_F(IniFiles, ReinitDropsUnsavedChanges) {
  put("R.INI", "[S]\na=1\n");
  wchar_t h[ZV_INI_HANDLE_LEN];
  ASSERT_EQ(open("R.INI", h), 0);
  zv_set_ini(h, L"S", L"a", ZV_T_STRING, L"2");
  EXPECT_EQ(zv_reinit_ini(h), 0);
  wchar_t v[10];
  ASSERT_EQ(zv_get_ini(h, L"S", L"a", ZV_T_STRING, v), 0);
  EXPECT_STREQ(v, L"1");
  wchar_t none[ZV_INI_HANDLE_LEN] = L"NONE.INI";
  EXPECT_EQ(zv_reinit_ini(none), 5);
}

TEST_F(IniFiles, SetFullNameWritesToTheNewPath) {
  wchar_t h[ZV_INI_HANDLE_LEN];
  ASSERT_EQ(open("T.CNV", h), 0);
  zv_set_ini(h, L"S", L"a", ZV_T_STRING, L"1");
  EXPECT_EQ(zv_set_ini_path(ZvIniHandle(h), wpath("copy.CNV").c_str()), 0);
  wchar_t p[ZV_INI_PATH_LEN];
  ASSERT_EQ(zv_get_full_ini_name(p, h), 0);
  EXPECT_EQ(std::wstring(p), wpath("copy.CNV.INI"));
  EXPECT_EQ(zv_write_ini(h, 2), 0);
  EXPECT_EQ(get("copy.CNV.INI"), "[S]\r\na=1\r\n");
  EXPECT_FALSE(exists("T.CNV"));
  EXPECT_EQ(zv_set_ini_path(ZvIniHandle(L"NOT.INI"), L"x"), 1);
}

// ---------------------------------------------------------------------------

class IniItems : public IniTest {
 protected:
  wchar_t h[ZV_INI_HANDLE_LEN];
  void open_fixture() {
    put("I.INI",
        "[Type: A]\nx=1\n;c\ny=2\n[type: B]\nz=3\n[Other]\nq=4\n");
    ASSERT_EQ(open("I.INI", h), 0);
  }
};

TEST_F(IniItems, NotOpenHandlesReportFailure) {
  wchar_t sec[ZV_NAME_LEN] = L"S";
  EXPECT_EQ(zv_set_ini(L"NOPE.INI", L"S", L"a", ZV_T_STRING, L"1"), 1);
  EXPECT_EQ(zv_rename_ini_rubriek(L"NOPE.INI", L"S", L"T"), 3);
  EXPECT_EQ(zv_get_ini_rubriek_name(L"NOPE.INI", sec), 1);
  EXPECT_EQ(zv_write_ini(L"NOPE.INI", 0), 1);
  EXPECT_EQ(zv_del_ini(L"NOPE.INI", L"S", L"a"), 1);
  EXPECT_EQ(zv_get_full_ini_name(sec, L"NOPE.INI"), 1);
}

TEST_F(IniItems, SectionListingsWithAndWithoutPrefix) {
  open_fixture();
  wchar_t** names;
  int count;
  ASSERT_EQ(zv_get_ini_rubrieken(h, &names, &count, L"TYPE: "), 0);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(names[0], L"Type: A");
  EXPECT_STREQ(names[1], L"type: B");
  for (int i = 0; i < count; ++i) free(names[i]);
  free(names);
  wchar_t* block;
  ASSERT_EQ(zv_get_ini_rubrieken_block(h, &block, &count, nullptr), 0);
  ASSERT_EQ(count, 3);
  EXPECT_STREQ(block + 2 * ZV_INI_SECTION_SLOT, L"Other");
  free(block);
  EXPECT_EQ(zv_get_ini_rubrieken(h, &names, &count, L"zz"), -1);
}

TEST_F(IniItems, SectionReadsLeaveCommentsOut) {
  open_fixture();
  wchar_t* names;
  wchar_t* values;
  int count;
  ASSERT_EQ(zv_get_ini_rubriek_block(h, L"type: a", &names, &values, &count, 0), 0);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(names + ZV_INI_BLOCK_NAME_SLOT, L"y");
  EXPECT_STREQ(values + ZV_INI_BLOCK_VALUE_SLOT, L"2");
  free(names);
  free(values);
  EXPECT_EQ(zv_get_ini_rubriek_block(h, L"missing", &names, &values, &count, 0), 1);
  EXPECT_EQ(count, 0);
}

TEST_F(IniItems, StoredSpellingsAndLookupByValue) {
  open_fixture();
  wchar_t sec[ZV_NAME_LEN] = L"TYPE: B";
  EXPECT_EQ(zv_get_ini_rubriek_name(h, sec), 0);
  EXPECT_STREQ(sec, L"type: B");
  wchar_t item[ZV_NAME_LEN] = L"Y";
  EXPECT_EQ(zv_get_ini_item_name(h, L"Type: A", item), 0);
  EXPECT_STREQ(item, L"y");
  EXPECT_EQ(zv_get_ini_item_by_value(h, L"Type: A", L"2", item), 0);
  EXPECT_STREQ(item, L"y");
  EXPECT_EQ(zv_get_ini_item_by_value(h, L"Type: A", L"9", item), 1);
}

TEST_F(IniItems, DeletingItemsAndSections) {
  open_fixture();
  EXPECT_EQ(zv_del_ini(h, L"Other", L"q"), 0);  // last item: section goes
  EXPECT_EQ(zv_get_ini_rubriek_name(h, std::wstring(L"Other").data()), 1);
  EXPECT_EQ(zv_del_ini_rubriek(h, L"Type: A"), 0);
  EXPECT_EQ(zv_del_ini_rubriek(h, L"Type: A"), 1);  // gone already
  ASSERT_EQ(zv_set_ini(h, L"Type: A", L"n", ZV_T_STRING, L"new"), 0);
  EXPECT_EQ(zv_write_ini(h, 1), 0);
  // The deleted section stays first in memory and is skipped, so the file
  // starts with the empty line before the next header.
  EXPECT_EQ(get("I.INI"), "[type: B]\r\nz=3\r\n\r\n[Type: A]\r\nn=new\r\n");
}

// Working copies live in memory only: a write leaves them out, and renamed
// to their real names they are written like any section.
TEST_F(IniItems, WorkingCopiesAreNeverWritten) {
  open_fixture();
  ASSERT_EQ(zv_set_ini(h, L"##TEMP## Other", L"q", ZV_T_STRING, L"5"), 0);
  ASSERT_EQ(zv_set_ini(h, L"##temp## Extra", L"e", ZV_T_STRING, L"6"), 0);
  EXPECT_EQ(zv_write_ini(h, 1), 0);
  EXPECT_EQ(get("I.INI").find("TEMP"), std::string::npos);
  EXPECT_EQ(get("I.INI").find("temp"), std::string::npos);
  EXPECT_EQ(zv_rename_ini_rubriek(h, L"##temp## Extra", L"Extra"), 0);
  EXPECT_EQ(zv_write_ini(h, 1), 0);
  EXPECT_NE(get("I.INI").find("[Extra]\r\ne=6\r\n"), std::string::npos);
}

TEST_F(IniItems, RenameAndCopySections) {
  open_fixture();
  EXPECT_EQ(zv_rename_ini_rubriek(h, L"Other", L"TYPE: b"), 1);
  EXPECT_EQ(zv_rename_ini_rubriek(h, L"Missing", L"New"), 2);
  EXPECT_EQ(zv_rename_ini_rubriek(h, L"", L"New"), -1);
  EXPECT_EQ(zv_rename_ini_rubriek(h, L"Other", L""), -2);
  EXPECT_EQ(zv_rename_ini_rubriek(h, L"Other", L"Bad]name"), 4);
  EXPECT_EQ(zv_rename_ini_rubriek(h, L"other", L"Renamed"), 0);
  EXPECT_EQ(zv_copy_ini_rubriek(h, L"Type: A", L"Copy"), 0);
  EXPECT_EQ(zv_copy_ini_rubriek(h, L"Missing", L"Copy2"), 1);
  EXPECT_EQ(zv_write_ini(h, 1), 0);
  EXPECT_EQ(get("I.INI"),
            "[Type: A]\r\nx=1\r\n;c\r\ny=2\r\n\r\n[type: B]\r\nz=3\r\n\r\n[Renamed]\r\nq=4\r\n"
            "\r\n[Copy]\r\nx=1\r\ny=2\r\n");
}

TEST_F(IniItems, NamesAndValuesThatWouldCorruptTheFileAreRefused) {
  open_fixture();
  struct { const wchar_t* section; const wchar_t* item; const wchar_t* value; } bad[] = {
      {L"S", L"a=b", L"1"},      {L"S", L"[x", L"1"},      {L"S", L";x", L"1"},
      {L"S", L" x", L"1"},       {L"S", L"x\ny", L"1"},    {L"S]x", L"a", L"1"},
      {L"S\r", L"a", L"1"},      {L"S", L"a", L"1\r\n[Boom]"}, {L"S", L"a", L"x\x1a"},
      {L"S", L"a", L"\x3a9"},  // a Greek capital omega has no Windows-1252 byte
  };
  for (auto& b : bad) {
    SCOPED_TRACE(testing::Message() << "item " << b.item);
    EXPECT_EQ(zv_set_ini(h, b.section, b.item, ZV_T_STRING, b.value), 1);
  }
  EXPECT_EQ(zv_get_ini_rubriek_name(h, std::wstring(L"S").data()), 1);  // nothing made
  // What the format carries reads back unchanged.
  ASSERT_EQ(zv_set_ini(h, L"S[1", L"a;b[c]", ZV_T_STRING, L"=x;[y]=z"), 0);
  ASSERT_EQ(zv_write_ini(h, 2), 0);
  ASSERT_EQ(open("I.INI", h), 0);
  wchar_t v[40];
  ASSERT_EQ(zv_get_ini(h, L"S[1", L"a;b[c]", ZV_T_STRING, v), 0);
  EXPECT_STREQ(v, L"=x;[y]=z");
}

TEST_F(IniItems, CopyOfAStoreByFilter) {
  open_fixture();
  wchar_t** names;
  int count;
  ASSERT_EQ(zv_copy_ini(h, wpath("K.INI").c_str(), L"K.INI", 2), 0);
  EXPECT_EQ(zv_copy_ini(h, wpath("K.INI").c_str(), L"K.INI", 0), -1);
  EXPECT_EQ(zv_copy_ini(L"NOPE", wpath("L.INI").c_str(), L"L.INI", 0), 1);
  ASSERT_EQ(zv_get_ini_rubrieken(L"K.INI", &names, &count, nullptr), 0);
  EXPECT_EQ(count, 3);
  for (int i = 0; i < count; ++i) free(names[i]);
  free(names);
  EXPECT_EQ(zv_find_ini_file(L"K.INI")->changed, 1u);
  ASSERT_EQ(zv_copy_ini(h, wpath("M.INI").c_str(), L"M.INI", 1), 0);  // no schema items
  EXPECT_EQ(zv_get_ini_rubrieken(L"M.INI", &names, &count, nullptr), -1);
}

TEST_F(IniItems, SetListSwapsAHandleForAChain) {
  open_fixture();
  IniFileRecord* chain = static_cast<IniFileRecord*>(calloc(1, sizeof(IniFileRecord)));
  wcscpy(chain->path, wpath("X.INI").c_str());
  wcscpy(chain->handle, L"X.INI");
  chain->changed = 1;
  zv_set_ini_list(chain, h);
  EXPECT_EQ(zv_ini_is_open(h), 0);
  ASSERT_EQ(zv_find_ini_file(nullptr), chain);
  ASSERT_EQ(zv_set_ini(L"x.ini", L"S", L"a", ZV_T_STRING, L"1"), 0);
  EXPECT_EQ(zv_write_ini(L"X.INI", 0), 0);
  EXPECT_EQ(get("X.INI"), "[S]\r\na=1\r\n");
}

}  // namespace
