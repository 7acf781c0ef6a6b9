// Tests of the message catalogue: the reader on catalogues built byte by
// byte (record layout, a damaged trailer), the typed formatting through the
// checked formatter, and the catalogue compiler msgc on the test module's
// source, whose output must hold the toolkit's built-in section 100.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalog_bytes.h"
#include "platform/hostapi.h"
#include "platform/session.h"
#include "zv_catalog.h"
#include "zv_input.h"
#include "zv_select.h"

namespace fs = std::filesystem;

namespace {

// The source tree (ARV_SOURCE, else found from this file's path) and the
// build tree (ARV_BUILD, else the one this test program was built in).
std::string source_dir() {
  if (const char* s = std::getenv("ARV_SOURCE")) return s;
  return fs::path(__FILE__).parent_path().parent_path().parent_path();
}
std::string build_dir() {
  if (const char* b = std::getenv("ARV_BUILD")) return b;
  // The test program lives in <build>/toolkit.
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

class CatalogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::host_start();
    dir_ = fs::temp_directory_path() / ("zv_catalog_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    zv_close_textfile();
    arv::host_end();
    fs::remove_all(dir_);
  }

  // Writes bytes to a file in the test folder; its path as a wide string.
  std::wstring write_file(const std::string& name, const std::string& bytes) {
    fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return p.wstring();
  }

  // Opens a catalogue of two languages whose section 6 holds the numbers
  // 1 to 5, each record naming its own number and language ("5/en").
  void open_two_language_catalog() {
    TestSection s{6, {}};
    for (int n = 1; n <= 5; ++n)
      for (const char* lang : {"nl", "en"}) s.records.push_back(std::to_string(n) + "/" + lang);
    ASSERT_EQ(0, zv_open_textfile(write_file("two.TXT", build_catalog({s}, 16)).c_str(), 2, 0));
  }

  // Runs the catalogue compiler; its exit status.
  int run_msgc(const std::string& args) {
    std::string exe = build_dir() + "/bin/msgc";
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + exe + " " + args + " 2>" +
                      (dir_ / "msgc.err").string();
    return std::system(cmd.c_str());
  }

  fs::path dir_;
};

TEST_F(CatalogTest, RecordIndexInterleavesLanguages) {
  open_two_language_catalog();
  wchar_t text[64];
  // Message n of language L is record (n - 1) * 2 + L of the section.
  EXPECT_EQ(0, zv_read_textline(text, 6, 4));
  EXPECT_STREQ(L"4/nl", text);
  ASSERT_EQ(0, zv_open_textfile(L"/ignored/while/open.TXT", 2, 1));  // language switch only
  EXPECT_EQ(0, zv_read_textline(text, 6, 4));
  EXPECT_STREQ(L"4/en", text);
  EXPECT_EQ(0, zv_read_textline(text, 6, 5));
  EXPECT_STREQ(L"5/en", text);
  // Message 6 in language 0 is record 11 of a section of 10 records.
  ASSERT_EQ(0, zv_open_textfile(nullptr, 2, 0));
  EXPECT_EQ(1, zv_read_textline(text, 6, 6));
  EXPECT_EQ(1, zv_read_textline(text, 6, 0));
  EXPECT_EQ(1, zv_read_textline(text, 6, -3));
  EXPECT_EQ(2, zv_read_textline(text, 7, 1));
  // A language the catalogue does not have finds nothing, never the record
  // of another number.
  for (int language : {-1, 2, 5}) {
    ASSERT_EQ(0, zv_open_textfile(nullptr, 2, language));
    EXPECT_EQ(1, zv_read_textline(text, 6, 1)) << language;
  }
}

TEST_F(CatalogTest, RecordThatFillsItsLengthEndsAtTheRecordEnd) {
  TestSection s{1, {"abcd", "ab"}};
  ASSERT_EQ(0, zv_open_textfile(write_file("full.TXT", build_catalog({s}, 4)).c_str(), 1, 0));
  wchar_t text[16];
  EXPECT_EQ(0, zv_read_textline(text, 1, 1));
  EXPECT_STREQ(L"abcd", text);
  EXPECT_EQ(0, zv_read_textline(text, 1, 2));
  EXPECT_STREQ(L"ab", text);
}

TEST_F(CatalogTest, TextsAreDecodedFromWindows1252) {
  TestSection s{1, {"\xC9\xE9n \x80 \xDF"}};
  ASSERT_EQ(0, zv_open_textfile(write_file("ansi.TXT", build_catalog({s}, 16)).c_str(), 1, 0));
  wchar_t text[16];
  EXPECT_EQ(0, zv_read_textline(text, 1, 1));
  EXPECT_STREQ(L"Één € ß", text);
}

// A trailer is read from the file, so every count and offset in it is
// checked: a damaged file is "not a catalogue", never a read outside it.
TEST_F(CatalogTest, DamagedTrailerIsNotACatalogue) {
  TestSection s{6, {"een", "twee"}};
  const std::string good = build_catalog({s}, 8);
  struct Case {
    const char* what;
    size_t offset;
    uint32_t value;
    const wchar_t* why;  // what the user is told after "Incompatible textfile! "
  } cases[] = {
      {"wrong magic", 0, 0x58585858, L"The file does not end in a catalogue's trailer."},
      {"section count above 500", 12, 501, L"Its section count is not 0 to 500."},
      {"negative section count", 12, 0xFFFFFFFF, L"Its section count is not 0 to 500."},
      {"record count beyond the file", 2016, 3, L"A section's records lie outside the file."},
      {"negative record count", 2016, 0x80000000, L"A section's records lie outside the file."},
      {"section start beyond the file", 4016, 9, L"A section's records lie outside the file."},
      {"record length 256", 6016, 256, L"Its record length is not 1 to 255 bytes."},
      {"record length 0", 6016, 0, L"Its record length is not 1 to 255 bytes."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = good;
    put32(bytes, bytes.size() - ZV_CATALOG_TRAILER_SIZE + c.offset, c.value);
    arv::transcript_clear();
    EXPECT_EQ(-1, zv_open_textfile(write_file("bad.TXT", bytes).c_str(), 1, 0));
    EXPECT_NE(std::wstring::npos, arv::transcript_text().find(std::wstring(L"Incompatible textfile! ") + c.why));
    wchar_t text[64];
    EXPECT_EQ(-1, zv_read_textline(text, 6, 1));  // nothing stays open
    EXPECT_STREQ(L"Incompatible textfile! ", text);
  }
}

TEST_F(CatalogTest, MissingOrShortFile) {
  EXPECT_EQ(1, zv_open_textfile((dir_ / "none.TXT").wstring().c_str(), 1, 0));
  // Shorter than a trailer: not a catalogue, closed again, and said why.
  arv::transcript_clear();
  EXPECT_EQ(2, zv_open_textfile(write_file("short.TXT", "DTFS").c_str(), 1, 0));
  EXPECT_NE(arv::transcript_text().find(L"shorter than a catalogue's trailer"), std::wstring::npos);
  wchar_t text[64];
  EXPECT_EQ(-1, zv_read_textline(text, 100, 1));
  EXPECT_STREQ(L"Incompatible textfile! ", text);
  EXPECT_STREQ(L"FOUT", zv_toolkit_message(18, L"FOUT"));
}

struct FormatCase {
  int number;
  int type;
  const void* value;
  const wchar_t* expected;
};

TEST_F(CatalogTest, MessagesAreFormattedWithOneTypedValue) {
  const double angle = 45.0;
  const int32_t count = 12;
  TestSection s{6,
                {"Hoek %.1lf graden", "Aantal %d", "Laag '%s'", "100% zeker",
                 "Losse %s conversie", "Twee %d en %d"}};
  ASSERT_EQ(0, zv_open_textfile(write_file("fmt.TXT", build_catalog({s}, 32)).c_str(), 1, 0));
  const FormatCase cases[] = {
      {1, 5001, &angle, L"Hoek 45.0 graden"},
      {1, 5000, &angle, L"Hoek %.1lf graden"},   // no value: the text as it stands
      {1, 5014, nullptr, L"Hoek %.1lf graden"},
      {2, 5003, &count, L"Aantal 12"},
      {2, 5010, &count, L"Aantal 12"},
      {3, 5005, L"0-STAAF", L"Laag '0-STAAF'"},
      {4, 5000, nullptr, L"100% zeker"},
      {2, 5006, &count, L"DEBUG(ERRORMODE)..Aantal %d"},
      // Texts come from a file: a conversion that does not fit the value, or
      // more conversions than the one value, leave the text raw.
      {5, 5003, &count, L"Losse %s conversie"},
      {6, 5010, &count, L"Twee %d en %d"},
      {3, 5005, nullptr, L"Laag '%s'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    wchar_t out[128];
    EXPECT_EQ(0, zv_get_message(out, 6, c.number, c.type, c.value));
    EXPECT_STREQ(c.expected, out);
  }
}

// A value taken from the toolkit texts points into their shared buffer;
// formatting it must not refill that buffer first.
TEST_F(CatalogTest, ValueFromTheToolkitTextsIsNotOverwritten) {
  TestSection mine{6, {"Laag '%s'"}};
  TestSection toolkit{ZV_CATALOG_TOOLKIT_SECTION, std::vector<std::string>(48, "")};
  toolkit.records[0] = "HUIDIG";
  toolkit.records[47] = "Nog leeg!";
  ASSERT_EQ(0, zv_open_textfile(write_file("tk.TXT", build_catalog({mine, toolkit}, 32)).c_str(), 1, 0));
  const wchar_t* word = zv_toolkit_text(1);
  ASSERT_STREQ(L"HUIDIG", word);
  wchar_t out[64];
  EXPECT_EQ(0, zv_get_message(out, 6, 1, 5005, word));
  EXPECT_STREQ(L"Laag 'HUIDIG'", out);
}

// Prompts taken from the toolkit texts are kept apart from their shared
// buffer, which the texts shown while the host waits refill: after a miss
// (text 28) the pick asks its own prompt (29) again, and after an answer
// that is no option (40) the point series asks its first prompt (41) again.
TEST_F(CatalogTest, PromptsFromTheToolkitTextsSurviveTheTextsShownMeanwhile) {
  TestSection toolkit{ZV_CATALOG_TOOLKIT_SECTION, std::vector<std::string>(48, "")};
  toolkit.records[27] = "Niets gevonden!";
  toolkit.records[28] = "Kies het object: ";
  toolkit.records[39] = "Geen punt of optie!";
  toolkit.records[40] = "Het eerste punt: ";
  ASSERT_EQ(0, zv_open_textfile(write_file("tk.TXT", build_catalog({toolkit}, 32)).c_str(), 1, 0));
  arv::host_new_drawing();
  auto count = [](const std::wstring& text, const std::wstring& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };

  arv::input_push_text(L"5000,5000\n^C\n");
  arv::transcript_clear();
  EXPECT_EQ(getxd(), 2);
  std::wstring t = arv::transcript_text();
  EXPECT_EQ(count(t, L"Niets gevonden!"), 1) << std::string(t.begin(), t.end());
  EXPECT_EQ(count(t, L"Kies het object: "), 2) << std::string(t.begin(), t.end());

  arv::input_push_text(L"XYZ\n^C\n");
  arv::transcript_clear();
  Point3* pts = nullptr;
  int32_t n = 0;
  zv_getpoints(&pts, &n, 128, nullptr, nullptr);
  std::free(pts);
  t = arv::transcript_text();
  EXPECT_EQ(count(t, L"Geen punt of optie!"), 1) << std::string(t.begin(), t.end());
  EXPECT_EQ(count(t, L"Het eerste punt: "), 2) << std::string(t.begin(), t.end());
}

TEST_F(CatalogTest, LongTextsAreCut) {
  std::string text250(250, 'a'), text = text250 + "bbbbb";
  TestSection s{6, {text, "Naam %s"}};
  ASSERT_EQ(0, zv_open_textfile(write_file("long.TXT", build_catalog({s}, 255)).c_str(), 1, 0));
  wchar_t out[300];
  EXPECT_EQ(0, zv_get_message(out, 6, 1, 5000, nullptr));
  EXPECT_EQ(250u, std::wcslen(out));
  // The caller's buffer is never overrun: the result is cut to fit.
  wchar_t small[8];
  EXPECT_EQ(0, zv_get_message(small, 6, 2, 5005, L"lange naam"));
  EXPECT_STREQ(L"Naam la", small);

  arv::transcript_clear();
  EXPECT_EQ(0, zv_print_message(6, 1, 5000, nullptr));
  EXPECT_NE(std::wstring::npos, arv::transcript_text().find(std::wstring(120, L'a')));
  EXPECT_EQ(std::wstring::npos, arv::transcript_text().find(std::wstring(121, L'a')));
}

TEST_F(CatalogTest, LookupFailures) {
  TestSection s{6, {"een", ""}};
  ASSERT_EQ(0, zv_open_textfile(write_file("f.TXT", build_catalog({s}, 8)).c_str(), 1, 0));
  wchar_t out[64];
  EXPECT_EQ(1, zv_get_message(out, 6, 3, 5000, nullptr));
  EXPECT_STREQ(L"Nog leeg!", out);
  EXPECT_EQ(1, zv_get_message(out, 9, 1, 5000, nullptr));
  EXPECT_STREQ(L"Nog leeg!", out);
  EXPECT_EQ(1, zv_print_message(9, 1, 5000, nullptr));
  EXPECT_EQ(2, zv_print_message(6, 2, 5000, nullptr));
  // Without section 100 the toolkit texts are their defaults.
  EXPECT_STREQ(L"CURRENT", zv_toolkit_text(1));
  EXPECT_STREQ(L"eigen", zv_toolkit_message(1, L"eigen"));
  zv_close_textfile();
  EXPECT_EQ(1, zv_get_message(out, 6, 1, 5000, nullptr));
  EXPECT_STREQ(L"Incompatible textfile! ", out);
}

TEST_F(CatalogTest, ToolkitDefaults) {
  EXPECT_STREQ(L"Nog leeg!", zv_toolkit_default(48));
  EXPECT_STREQ(L"( %d . <Entity name : %8lx>)", zv_toolkit_default(34));
  EXPECT_STREQ(L"\nOpnieuw inlezen gegevens van [%s]", zv_toolkit_default(59));
  EXPECT_STREQ(L"Referentie ", zv_toolkit_default(11));
  EXPECT_EQ(nullptr, zv_toolkit_default(17));
  EXPECT_EQ(nullptr, zv_toolkit_default(999));
}

// The compiler on the test module's source: both languages, escapes and
// Windows-1252 texts, and the toolkit's section 100 with its defaults.
TEST_F(CatalogTest, CompiledCatalogueOfTheTestModule) {
  const std::string src = source_dir();
  fs::path out = dir_ / "TESTAPP.TXT";
  std::string args = "--languages nl,en --output " + out.string() + " " + src +
                     "/tools/msgc/toolkit.msg " + src + "/toolkit/tests/fixtures/TESTAPP.src";
  ASSERT_EQ(0, run_msgc(args));
  ASSERT_EQ(0, zv_open_textfile(out.wstring().c_str(), 2, 0));
  wchar_t text[300];
  EXPECT_EQ(0, zv_read_textline(text, 1, 1));
  EXPECT_STREQ(L"Arvelon %s ", text);
  EXPECT_EQ(0, zv_read_textline(text, 6, 7));
  EXPECT_STREQ(L"Zeven\tmet tab", text);
  EXPECT_EQ(0, zv_read_textline(text, 6, 8));
  EXPECT_STREQ(L"Één tekst in élke taal: ß, €, ü", text);
  EXPECT_EQ(0, zv_read_textline(text, 6, 9));
  EXPECT_EQ(255u, std::wcslen(text));
  EXPECT_EQ(2, zv_print_message(6, 6, 5000, nullptr));  // an empty text

  for (int lang = 0; lang < 2; ++lang) {
    zv_open_textfile(nullptr, 2, lang);
    EXPECT_EQ(0, zv_read_textline(text, 6, 7));
    EXPECT_STREQ(lang ? L"Seven, English" : L"Zeven\tmet tab", text);
    EXPECT_EQ(0, zv_read_textline(text, 6, 6));  // untranslated: the first language's text
    EXPECT_STREQ(L"", text);
    for (int n = 1; n <= 98; ++n) {
      const wchar_t* d = zv_toolkit_default(n);
      if (!d) continue;
      SCOPED_TRACE(n);
      EXPECT_STREQ(d, zv_toolkit_message(n, L"(default not used)"));
    }
  }
}

TEST_F(CatalogTest, CompilerRefusesFaultySources) {
  const struct {
    const char* what;
    const char* source;
  } cases[] = {
      {"unknown escape", "[section 1]\n1 nl: C:\\pad\n"},
      {"character outside Windows-1252", "[section 1]\n1 nl: \xE2\x86\x92\n"},
      {"language not listed", "[section 1]\n1 de: Hallo\n"},
      {"second text", "[section 1]\n1 nl: a\n1 *: b\n"},
      {"text before a section", "1 nl: a\n"},
      {"text over 255 bytes", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string source = c.source ? c.source : "[section 1]\n1 nl: " + std::string(256, 'x') + "\n";
    write_file("bad.src", source);
    fs::path out = dir_ / "BAD.TXT";
    EXPECT_EQ(1, WEXITSTATUS(run_msgc("--languages nl,en --output " + out.string() + " " +
                                      (dir_ / "bad.src").string())));
    EXPECT_FALSE(fs::exists(out));
    std::ifstream err(dir_ / "msgc.err");
    std::string message((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, message.find("bad.src:")) << message;  // names the file and line
  }
}

}  // namespace
