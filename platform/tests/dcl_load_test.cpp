// Loading dialog files: the language (comments, prototypes, inheritance,
// includes, base tiles), finding the file, and errors that name file and line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

#include "arx/adsdlg.h"
#include "dcl_fixture.h"
#include "platform/session.h"

namespace {

class DclLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::dcl_reset();
    arv::input_clear();
    arv::transcript_clear();
  }
  void TearDown() override { arv::dcl_reset(); }

  std::wstring attr(ads_hdlg h, const wchar_t* key, const wchar_t* name) {
    ACHAR buf[64] = L"?";
    if (ads_get_attr(h, key, name, buf, 64) != RTNORM) return L"<none>";
    return buf;
  }
};

TEST_F(DclLoad, InheritanceMergesPrototypesAndOwnAttributesWin) {
  const wchar_t* text = LR"(
    // line comment
    /* block
       comment */
    grond : button { width = 8; label = "Grond"; fixed_width = true; }
    kleur : grond { label = "Kleur"; }           // own label overrides
    breed : button { width = 20; is_cancel = true; }
    dubbel : kleur : breed { key = "d"; }        // later prototype wins
    t : dialog {
      label = "T \"x\"\tend";
      : kleur { key = "k"; width = 9.5; }
      : dubbel { }
      ok_cancel;
      spacer_1;
      ;
    }
  )";
  int id = -1;
  ASSERT_EQ(arv::dcl_load_text(text, L"t.dcl", &id), RTNORM) << arv::dcl_last_error();
  ads_hdlg h = nullptr;
  ASSERT_EQ(ads_new_dialog(L"t", id, NULLCB, &h), RTNORM);
  ACHAR label[40];
  ASSERT_EQ(ads_get_attr(h, L"k", L"label", label, 40), RTNORM);
  EXPECT_STREQ(label, L"Kleur");
  EXPECT_EQ(attr(h, L"k", L"width"), L"9.5");
  EXPECT_EQ(attr(h, L"k", L"fixed_width"), L"true");
  EXPECT_EQ(attr(h, L"d", L"width"), L"20");
  EXPECT_EQ(attr(h, L"d", L"label"), L"Kleur");
  EXPECT_EQ(attr(h, L"d", L"is_cancel"), L"true");
  // The base tiles bring the host's accept and cancel buttons.
  EXPECT_EQ(attr(h, L"accept", L"is_default"), L"true");
  EXPECT_EQ(attr(h, L"cancel", L"is_cancel"), L"true");
  EXPECT_EQ(attr(h, L"k", L"missing"), L"<none>");
  // The attribute read is cut to the buffer and terminated.
  ACHAR small[3] = {L'x', L'x', L'x'};
  ASSERT_EQ(ads_get_attr(h, L"k", L"label", small, 3), RTNORM);
  EXPECT_STREQ(small, L"Kl");
  ads_term_dialog();
}

TEST_F(DclLoad, StringEscapesAndDialogLabel) {
  int id = -1;
  ASSERT_EQ(arv::dcl_load_text(L"t : dialog { label = \"a \\\"b\\\" \\\\ c\"; ok_only; }", L"t.dcl", &id),
            RTNORM);
  ads_hdlg h = nullptr;
  ASSERT_EQ(ads_new_dialog(L"t", id, NULLCB, &h), RTNORM);
  ads_done_dialog(h, 0);
  EXPECT_NE(arv::transcript_text().find(L"[Dialog \"a \"b\" \\ c\" (t)"), std::wstring::npos)
      << arv::transcript_text();
}

TEST_F(DclLoad, BadTextGivesFileLineAndWhatWasExpected) {
  struct Case {
    const wchar_t* text;
    const wchar_t* expect;  // part of the message, after "bad.dcl, line N: "
    int line;
  } cases[] = {
      {L"a : dialog {\n label = \"x\"\n}", L"expected ';' after the value of \"label\", found '}'", 3},
      {L"a : dialog {\n : button { key = \"k\"; }\n", L"expected '}' to close the tile opened on line 1, found the end of the file", 3},
      {L"a dialog { }", L"expected ':' after the tile name \"a\", found 'dialog'", 1},
      {L"a : dialog {\n\n width = ; }", L"expected a value for the attribute \"width\", found ';'", 3},
      {L"a : dialog { label = \"open\n; }", L"string not closed", 1},
      {L"/* never closed\n a : dialog {}", L"comment not closed", 1},
      {L"a : dialog {\n : nergens { }\n}", L"unknown tile \"nergens\"", 2},
      {L"@inclued \"x.dcl\"", L"unknown directive '@inclued'", 1},
      {L"@include x.dcl", L"expected a file name in quotes after @include", 1},
      {L"a : dialog {\n label : \"x\"; }", L"expected '=' after the attribute \"label\"", 2},
      {L"a : b { }\nb : a { }\n", L"tile \"a\" would contain itself", 2},
      {L"a : dialog {\n : row {\n  : a { } } }", L"tile \"a\" would contain itself", 3},
      {L"a : dialog {\n\n\n  # }", L"unexpected character '#'", 4},
      {L"a : dialog {\n width = 1.2.3; }", L"malformed number '1.2.3'", 2},
      {L"a : dialog {\n\n height = -.; }", L"malformed number '-.'", 3},
      {L"a : dialog { width = 2e; }", L"malformed number '2e'", 1},
  };
  for (const auto& c : cases) {
    int id = 7;
    EXPECT_EQ(arv::dcl_load_text(c.text, L"bad.dcl", &id), RTERROR) << c.text;
    EXPECT_EQ(id, -1);
    const std::wstring& e = arv::dcl_last_error();
    std::wstring where = L"bad.dcl, line " + std::to_wstring(c.line) + L": ";
    EXPECT_EQ(e.rfind(where, 0), 0u) << e;
    EXPECT_NE(e.find(c.expect), std::wstring::npos) << e;
    // The user sees it too.
    EXPECT_NE(arv::transcript_text().find(L"*** DCL error: " + e), std::wstring::npos);
  }
}

// Files from elsewhere may nest without end or make definitions that double
// at each level; they are refused quickly with the line, never built.
TEST_F(DclLoad, DeepNestingAndRunawayExpansionAreRefused) {
  auto nested = [](int levels) {
    std::wstring t = L"a : dialog {\n";
    for (int i = 0; i < levels; ++i) t += L": row {\n";
    t += L"label = \"x\";\n";
    for (int i = 0; i < levels; ++i) t += L"}\n";
    return t + L"}\n";
  };
  int id = -1;
  EXPECT_EQ(arv::dcl_load_text(nested(60), L"deep.dcl", &id), RTNORM);  // deep, yet within bounds
  EXPECT_EQ(arv::dcl_load_text(nested(8000), L"deep.dcl", &id), RTERROR);
  EXPECT_NE(arv::dcl_last_error().find(L"deep.dcl, line 66: tiles nest more than 64 levels deep"),
            std::wstring::npos)
      << arv::dcl_last_error();

  // Each definition uses the previous one twice: 2^30 tiles if built.
  std::wstring doubling = L"t0 : row { : button { key = \"b\"; } }\n";
  for (int i = 1; i <= 30; ++i)
    doubling += L"t" + std::to_wstring(i) + L" : row { : t" + std::to_wstring(i - 1) + L" { } : t" +
                std::to_wstring(i - 1) + L" { } }\n";
  EXPECT_EQ(arv::dcl_load_text(doubling, L"twice.dcl", &id), RTERROR);
  EXPECT_NE(arv::dcl_last_error().find(L"twice.dcl, line 14: tile \"t13\" expands to more than 20000 tiles"),
            std::wstring::npos)
      << arv::dcl_last_error();

  // A chain of prototypes deeper than the limit is nesting too.
  std::wstring chain = L"p0 : row { }\n";
  for (int i = 1; i <= 20000; ++i) chain += L"p" + std::to_wstring(i) + L" : p" + std::to_wstring(i - 1) + L" { }\n";
  EXPECT_EQ(arv::dcl_load_text(chain, L"chain.dcl", &id), RTERROR);
  EXPECT_NE(arv::dcl_last_error().find(L"levels deep here"), std::wstring::npos) << arv::dcl_last_error();
}

// A file included from many places is read once: files that each include
// the next one twice would otherwise be read 2^N times.
TEST_F(DclLoad, FilesIncludedTwiceAreReadOnce) {
  char dir[] = "/tmp/arv_dcl_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const int kFiles = 30;
  for (int i = 0; i < kFiles; ++i) {
    std::string path = std::string(dir) + "/n" + std::to_string(i) + ".dcl";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (i + 1 < kFiles)
      std::fprintf(f, "@include \"n%d.dcl\"\n@include \"n%d.dcl\"\nt%d : row { : t%d { } }\n", i + 1, i + 1, i, i + 1);
    else
      std::fprintf(f, "t%d : row { : button { key = \"last\"; } }\n", i);
    std::fclose(f);
  }
  std::fstream(std::string(dir) + "/n0.dcl", std::ios::app) << "top : dialog { : t0 { } ok_only; }\n";
  std::wstring first = std::wstring(dir, dir + std::strlen(dir)) + L"/n0.dcl";
  int id = -1;
  ASSERT_EQ(ads_load_dialog(first.c_str(), &id), RTNORM) << arv::dcl_last_error();
  ads_hdlg h = nullptr;
  ASSERT_EQ(ads_new_dialog(L"top", id, nullptr, &h), RTNORM);
  EXPECT_EQ(attr(h, L"last", L"key"), L"last");
  ads_term_dialog();
  ads_unload_dialog(id);
  for (int i = 0; i < kFiles; ++i) std::remove((std::string(dir) + "/n" + std::to_string(i) + ".dcl").c_str());
  rmdir(dir);
}

TEST_F(DclLoad, FileFoundCaseBlindWithExtensionAddedAndIncludesResolved) {
  int id = -1;
  // "PROEF" has no extension and differs in case from proef.dcl.
  ASSERT_EQ(ads_load_dialog((fixture_dir() + L"PROEF").c_str(), &id), RTNORM) << arv::dcl_last_error();
  EXPECT_TRUE(arv::dcl_last_error().empty());
  ads_hdlg h = nullptr;
  ASSERT_EQ(ads_new_dialog(L"proef_main", id, NULLCB, &h), RTNORM);
  // kop_tekst comes from the included file.
  EXPECT_EQ(attr(h, L"dcl_label", L"width"), L"40");
  EXPECT_EQ(attr(h, L"genest", L"fixed_width"), L"true");
  ads_done_dialog(h, 0);

  // Windows separators reach the same file.
  std::wstring win = fixture_dir();
  for (auto& c : win)
    if (c == L'/') c = L'\\';
  int id2 = -1;
  EXPECT_EQ(ads_load_dialog((win + L"proef.dcl").c_str(), &id2), RTNORM) << arv::dcl_last_error();
  EXPECT_NE(id2, id);
  EXPECT_EQ(ads_unload_dialog(id2), RTNORM);
  EXPECT_EQ(ads_unload_dialog(id2), RTERROR);
  EXPECT_EQ(ads_new_dialog(L"proef_main", id2, NULLCB, &h), RTERROR);
  EXPECT_EQ(h, nullptr);
}

TEST_F(DclLoad, FileBytesAreAnsiUnlessMarkedUtf8) {
  char tmpl[] = "/tmp/arv_dcl_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  std::string dir = tmpl;
  struct Case {
    const char* file;
    std::string bytes;
  } cases[] = {
      {"/ansi.dcl", "t : dialog { label = \"Caf\xE9 \x80\"; ok_only; }"},
      {"/utf8.dcl", "\xEF\xBB\xBFt : dialog { label = \"Caf\xC3\xA9 \xE2\x82\xAC\"; ok_only; }"},
  };
  for (const auto& c : cases) {
    std::string path = dir + c.file;
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
    std::fclose(f);
    int id = -1;
    ASSERT_EQ(ads_load_dialog(std::wstring(path.begin(), path.end()).c_str(), &id), RTNORM)
        << arv::dcl_last_error();
    ads_hdlg h = nullptr;
    ASSERT_EQ(ads_new_dialog(L"t", id, NULLCB, &h), RTNORM);
    ads_done_dialog(h, 0);
    EXPECT_NE(arv::transcript_text().find(L"[Dialog \"Caf\u00E9 \u20AC\" (t)"), std::wstring::npos)
        << c.file;
    arv::transcript_clear();
    std::remove(path.c_str());
  }
  rmdir(dir.c_str());
}

TEST_F(DclLoad, MissingFilesAndIncludeCyclesFail) {
  int id = 5;
  EXPECT_EQ(ads_load_dialog((fixture_dir() + L"bestaat_niet").c_str(), &id), RTERROR);
  EXPECT_EQ(id, -1);
  EXPECT_NE(arv::dcl_last_error().find(L"bestaat_niet.dcl"), std::wstring::npos);

  EXPECT_EQ(ads_load_dialog((fixture_dir() + L"kring_a.dcl").c_str(), &id), RTERROR);
  EXPECT_NE(arv::dcl_last_error().find(L"includes itself"), std::wstring::npos) << arv::dcl_last_error();

  EXPECT_EQ(arv::dcl_load_text(L"@include \"weg.dcl\"\n", L"m.dcl", &id), RTERROR);
  EXPECT_NE(arv::dcl_last_error().find(L"m.dcl, line 1: cannot find the dialog file \"weg.dcl\""),
            std::wstring::npos)
      << arv::dcl_last_error();
}

TEST_F(DclLoad, NewDialogRefusesUnknownNamesAndNonDialogs) {
  int id = -1;
  ASSERT_EQ(arv::dcl_load_text(L"knop : button { }\nd : dialog { ok_only; }", L"m.dcl", &id), RTNORM);
  ads_hdlg h = reinterpret_cast<ads_hdlg>(1);
  EXPECT_EQ(ads_new_dialog(L"geen", id, NULLCB, &h), RTERROR);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(ads_new_dialog(L"knop", id, NULLCB, &h), RTERROR);
  EXPECT_EQ(ads_new_dialog(L"d", id + 1, NULLCB, &h), RTERROR);
  EXPECT_EQ(ads_new_dialog(L"D", id, NULLCB, &h), RTERROR);  // names are case-sensitive
  EXPECT_EQ(ads_new_dialog(L"d", id, NULLCB, &h), RTNORM);
}

}  // namespace
