// The shell's commands in an in-process host session: qvwversie, qvwdia,
// qvwconfig, qvwabout and qvwravezeinfo, with the settings file on disk.
#include <cstring>
#include <string>
#include <vector>

#include "bewex_fixture.h"
#include "shell/wap_app.h"
#include "shell/wap_settings.h"
#include "win32/aboutlib.h"
#include "zv_ini.h"

using bewextest::ModuleSession;

namespace {

class CommandTest : public ModuleSession {
 protected:
  std::string iniText() override {
    return "[Algemeen]\r\nTaal=0\r\nGebruikDialoogvensters=1\r\n";
  }
  std::string disk() { return install_.read("BEWEX.INI"); }
};

TEST_F(CommandTest, VersieShowsTheVersionWithoutAFrame) {
  std::wstring t = run(L"qvwversie\n");
  EXPECT_TRUE(has(t, L"\nArvelon Bewex versie 34.92\n")) << t;
  EXPECT_FALSE(has(t, L"(versie 34.92)")) << t;  // no banner: it runs without the frame
}

// qvwdia: what the user answers and what lands in BEWEX.INI on disk.
TEST_F(CommandTest, DiaStoresTheChoiceOnDisk) {
  struct Case { const wchar_t* answers; const char* onDisk; int refusals; };
  const Case cases[] = {
      {L"0\n", "GebruikDialoogvensters=0", 0},
      {L"\n", "GebruikDialoogvensters=0", 0},       // Enter keeps (and writes) the current value
      {L"5\n-1\n1\n", "GebruikDialoogvensters=1", 2},  // anything but 0 or 1 is refused
  };
  for (const Case& c : cases) {
    std::wstring t = run(std::wstring(L"qvwdia\n") + c.answers);
    EXPECT_TRUE(has(t, L"Arvelon Bewex - Dialoogvensters aan/uit (versie 34.92)")) << t;
    EXPECT_EQ(count(t, L"Geef 0 of 1 op."), c.refusals) << t;
    EXPECT_NE(disk().find(c.onDisk), std::string::npos) << disk();
  }
  EXPECT_EQ(wap_ini_get_switch(wap_settings_ini(), L"Algemeen", L"GebruikDialoogvensters", 0), 1);
}

// Esc ends qvwdia at once and changes nothing, in memory or on disk.
TEST_F(CommandTest, DiaCancelledChangesNothing) {
  std::string before = disk();
  std::wstring t = run(L"qvwdia\n^C\nqvwversie\n");
  EXPECT_EQ(count(t, L"Dialoogvensters gebruiken"), 1) << t;  // not asked again
  EXPECT_TRUE(has(t, L"versie 34.92")) << t;                 // the next command ran
  EXPECT_EQ(disk(), before);
  EXPECT_EQ(wap_ini_get_switch(wap_settings_ini(), L"Algemeen", L"GebruikDialoogvensters", 0), 1);
}

// A stand-in for the settings editor that sets a language and confirms.
int g_editorLanguage = 0;
std::wstring g_editorCaption;
int editor_sets_language(const wchar_t* handle, int section, int lines, int mode,
                         const wchar_t* caption) {
  EXPECT_EQ(section, 200);
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(mode, 0);
  g_editorCaption = caption ? caption : L"";
  int32_t v = g_editorLanguage;
  zv_set_ini(handle, L"Algemeen", L"Taal", ZV_T_SHORT, &v);
  return 0;
}
int editor_cancels(const wchar_t*, int, int, int, const wchar_t*) { return -1; }

// OK in the editor writes BEWEX.INI and a new language holds at once.
TEST_F(CommandTest, ConfigConfirmedWritesAndSwitchesLanguage) {
  g_editorLanguage = 1;
  wap_set_settings_editor(editor_sets_language);
  std::wstring t = run(L"qvwconfig\nqvwversie\n");
  wap_set_settings_editor(nullptr);
  EXPECT_EQ(g_editorCaption, L"Bewex instellingen (AutoCAD --)");
  EXPECT_NE(disk().find("Taal=1"), std::string::npos) << disk();
  EXPECT_TRUE(has(t, L"Arvelon Bewex version 34.92")) << t;
  t = run(L"qvwdia\n^C\n");
  EXPECT_TRUE(has(t, L"(version 34.92)")) << t;
}

// A value the catalogue has no language for is not taken.
TEST_F(CommandTest, ConfigRefusesALanguageTheCatalogueLacks) {
  g_editorLanguage = 4;
  wap_set_settings_editor(editor_sets_language);
  std::wstring t = run(L"qvwconfig\nqvwversie\n");
  wap_set_settings_editor(nullptr);
  EXPECT_TRUE(has(t, L"Arvelon Bewex versie 34.92")) << t;
}

TEST_F(CommandTest, ConfigCancelledLeavesFileAndLanguage) {
  std::string before = disk();
  wap_set_settings_editor(editor_cancels);
  std::wstring t = run(L"qvwconfig\nqvwversie\n");
  wap_set_settings_editor(nullptr);
  EXPECT_TRUE(has(t, L"Arvelon Bewex - Instellingen wijzigen (versie 34.92)")) << t;
  EXPECT_TRUE(has(t, L"Arvelon Bewex versie 34.92")) << t;
  EXPECT_EQ(disk(), before);
}

// The real editor, driven from the script: OK on the dialog as it opens
// leaves every setting as it was and writes the file.
TEST_F(CommandTest, ConfigThroughTheEditor) {
  std::wstring t = run(L"qvwconfig\n@ok\n");
  EXPECT_TRUE(has(t, L"Bewex instellingen (AutoCAD --)")) << t;
  EXPECT_NE(disk().find("GebruikDialoogvensters=1"), std::string::npos) << disk();
}

// The records the about boxes hand to the library.
struct Seen {
  std::vector<unsigned char> bytes;
  std::string help, title, subtitle, version, notice;
  bool icon = false;
};
std::vector<Seen> g_seen;
void observe(const AboutInfo& info) {
  Seen s;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(&info);
  s.bytes.assign(p, p + sizeof info);
  s.help = info.helpFile;
  s.title = info.title;
  s.subtitle = info.subtitle;
  s.version = info.version;
  s.notice = info.notice;
  s.icon = info.icon != nullptr;
  g_seen.push_back(s);
}

TEST_F(CommandTest, AboutBoxesHandOverTheirRecords) {
  g_seen.clear();
  arv::about_set_observer(observe);
  std::wstring t = run(L"qvwabout\n@ok\nqvwravezeinfo\n@ok\n");
  arv::about_set_observer(nullptr);
  ASSERT_EQ(g_seen.size(), 2u) << t;
  const int32_t numbers[6] = {0, 2020, 5, -1, 2000, 0};
  for (const Seen& s : g_seen) {
    ASSERT_EQ(s.bytes.size(), 112u);
    EXPECT_EQ(std::memcmp(s.bytes.data(), numbers, sizeof numbers), 0);
    for (size_t i = 72; i < 112; ++i) EXPECT_EQ(s.bytes[i], 0) << i;
    EXPECT_EQ(s.version, "34.92");
    EXPECT_EQ(s.title, "Arvelon Bewex - wapening");
    EXPECT_EQ(s.notice, "Copyright Morvane. Alle rechten voorbehouden.");
    EXPECT_TRUE(s.icon);
  }
  EXPECT_EQ(g_seen[0].help, "BEWEX.hlp");
  EXPECT_EQ(g_seen[0].subtitle, "");
  EXPECT_EQ(g_seen[1].help, "RIVURODE.DAZ");
  EXPECT_EQ(g_seen[1].subtitle, "RAVEZE rolmatten");
  // qvwabout runs in the frame (banner), qvwravezeinfo without it.
  EXPECT_TRUE(has(t, L"Info over Bewex (versie 34.92)")) << t;
  EXPECT_FALSE(has(t, L"Info over RAVEZE (versie")) << t;
  EXPECT_TRUE(has(t, L"RAVEZE rolmatten")) << t;
}

// The ANSI conversions never write past their buffers and keep the
// system code page's characters.
TEST(AnsiConversion, CutsToTheBufferAndKeepsCodePage) {
  std::wstring longText(300, L'x');
  char small[81];
  std::memset(small, 'Q', sizeof small);
  wap_wide_to_ansi(longText.c_str(), small, sizeof small);
  EXPECT_EQ(std::strlen(small), 80u);
  char tiny[32];
  wap_wide_to_ansi(L"Netveld kopi\u00EBren", tiny, sizeof tiny);
  EXPECT_STREQ(tiny, "Netveld kopi\xEBren");
  wap_wide_to_ansi(L"abc", tiny, 1);
  EXPECT_STREQ(tiny, "");

  wchar_t wide[8];
  wap_ansi_to_wide("caf\xE9 en meer", wide, 8);
  EXPECT_STREQ(wide, L"caf\u00E9 en");
  wap_ansi_to_wide(nullptr, wide, 8);
  EXPECT_STREQ(wide, L"");
}

}  // namespace
