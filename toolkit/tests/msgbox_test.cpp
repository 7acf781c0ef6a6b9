// Tests of the message boxes: the title slot chosen by the longest line,
// lines cut at 77 characters in the caller's buffer, the button codes and
// their answers from the script, the timed box, catalogue lines formatted
// with their typed values (long texts and stray conversions included) and
// the caller's-error boxes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalog_bytes.h"
#include "platform/clock.h"
#include "platform/hostapi.h"
#include "platform/session.h"
#include "win32/winuser.h"
#include "zv_catalog.h"
#include "zv_msgbox.h"

namespace fs = std::filesystem;

namespace {

const std::string kLong200(200, 'x');

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::host_start();
    arv::input_clear();
    dir_ = fs::temp_directory_path() / ("zv_msgbox_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    std::string path = (dir_ / "TEST.TXT").string();
    std::ofstream(path, std::ios::binary)
        << catalog_bytes(3, {"Kort %s", "Middel %s", "Lang %s", "Zeer lang %s",
                             "Staaf %d heeft geen vorm", "Lengte %.1lf mm", "Laag '%s' ontbreekt",
                             "Vreemd %s", kLong200});
    ASSERT_EQ(0, zv_open_textfile(fs::path(path).wstring().c_str(), 1, 0));
    zv_set_alert_titles(3, 1, L"R24");
  }
  void TearDown() override {
    zv_close_textfile();
    zv_reset_alert_titles();
    arv::clock_use_real();
    arv::input_clear();
    arv::host_end();
    fs::remove_all(dir_);
  }
  // The head line of the last box in the transcript ("[message box ...]").
  static std::wstring last_box() {
    const std::wstring& t = arv::transcript_text();
    size_t at = t.rfind(L"[message box ");
    if (at == std::wstring::npos) return L"";
    return t.substr(at, t.find(L'\n', at) - at);
  }
  // The text of the last box (its lines, each after two blanks).
  static std::wstring last_text() {
    const std::wstring& t = arv::transcript_text();
    size_t at = t.rfind(L"[message box ");
    if (at == std::wstring::npos) return L"";
    at = t.find(L'\n', at) + 3;
    size_t end = at;
    // Continued lines start with two blanks; the answer line does not.
    while ((end = t.find(L'\n', end)) != std::wstring::npos && t.compare(end + 1, 4, L"  ->") != 0 &&
           t.compare(end + 1, 2, L"  ") == 0)
      ++end;
    return t.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
  }
  fs::path dir_;
};

TEST_F(MessageBoxTest, TitlesComeFromTheCatalogueFormattedWithTheValue) {
  EXPECT_STREQ(L"Kort R24", zv_alert_title(0));
  EXPECT_STREQ(L"Zeer lang R24", zv_alert_title(3));
  EXPECT_EQ(nullptr, zv_alert_title(4));
  zv_reset_alert_titles();
  EXPECT_STREQ(L"Arvelon Alert", zv_alert_title(2));
}

TEST_F(MessageBoxTest, TitleSlotFollowsTheLongestLineShown) {
  struct Case {
    size_t len1;
    int len2;  // -1: no second line
    int len3;  // -1: no third line
    const wchar_t* title;
  } cases[] = {
      {19, -1, -1, L"Kort R24"},    {20, -1, -1, L"Middel R24"}, {59, -1, -1, L"Lang R24"},
      {60, -1, -1, L"Zeer lang R24"}, {5, 45, -1, L"Lang R24"},  {5, 5, 30, L"Middel R24"},
      {100, -1, -1, L"Zeer lang R24"},
  };
  for (const Case& c : cases) {
    std::wstring l1(c.len1, L'a'), l2(c.len2 > 0 ? c.len2 : 0, L'b'), l3(c.len3 > 0 ? c.len3 : 0, L'c');
    zv_message_box(ZV_MB_OK, l1.c_str(), c.len2 >= 0 ? l2.c_str() : nullptr,
                   c.len3 >= 0 ? l3.c_str() : nullptr, 0);
    EXPECT_NE(last_box().find(std::wstring(L"\"") + c.title + L"\""), std::wstring::npos)
        << c.len1 << "/" << c.len2 << "/" << c.len3 << ": " << last_box();
  }
  // A third line without a second neither shows nor decides the title.
  std::wstring l3(70, L'c');
  zv_message_box(ZV_MB_OK, L"kort", nullptr, l3.c_str(), 0);
  EXPECT_NE(last_box().find(L"\"Kort R24\""), std::wstring::npos);
  EXPECT_EQ(L"kort", last_text());
}

TEST_F(MessageBoxTest, LongLinesAreCutTo77InTheCallersBuffer) {
  wchar_t line1[120], line2[120];
  std::wstring hundred;
  for (int i = 0; i < 100; ++i) hundred += wchar_t(L'0' + i % 10);
  wcscpy(line1, hundred.c_str());
  wcscpy(line2, L"tweede");
  zv_message_box(ZV_MB_OK, line1, line2, nullptr, 0);
  EXPECT_EQ(77u, wcslen(line1));
  EXPECT_EQ(hundred.substr(0, 77) + L"\n  tweede", last_text());
  // A literal is cut in a copy.
  zv_message_box(ZV_MB_OK, hundred.c_str(), nullptr, nullptr, 0);
  EXPECT_EQ(hundred.substr(0, 77), last_text());
}

TEST_F(MessageBoxTest, ButtonsAndAnswers) {
  struct Case {
    int buttons;
    uint32_t flags;
    const wchar_t* answer;  // null: nothing queued (Esc)
    int result;
    const wchar_t* shown;   // buttons part of the head line
  } cases[] = {
      {ZV_MB_OK, 0, nullptr, RTNORM, L"buttons: OK]"},
      {ZV_MB_OKCANCEL, 0, L"@ok", RTNORM, L"buttons: OK Annuleren]"},
      {ZV_MB_OKCANCEL, 0, nullptr, RTCAN, L"buttons: OK Annuleren]"},
      {ZV_MB_YESNO, 0, L"@yes", RTNORM, L"buttons: Ja Nee]"},
      {ZV_MB_YESNO, 0, L"@no", RTCAN, L"buttons: Ja Nee]"},
      {ZV_MB_YESNOCANCEL, MB_ICONQUESTION, L"@cancel", RTCAN, L"(question) buttons: Ja Nee Annuleren]"},
      {ZV_MB_YESNOCANCEL, 0, L"@yes", RTNORM, L"buttons: Ja Nee Annuleren]"},
      // Any other code from 0 up: OK with the extra flags alone.
      {7, MB_ICONEXCLAMATION, L"@ok", RTNORM, L"(exclamation) buttons: OK]"},
  };
  for (const Case& c : cases) {
    arv::input_clear();
    if (c.answer) arv::input_push_line(c.answer);
    EXPECT_EQ(c.result, zv_message_box(c.buttons, L"Doorgaan?", nullptr, nullptr, c.flags))
        << c.buttons << " " << (c.answer ? "answered" : "Esc");
    EXPECT_NE(last_box().find(c.shown), std::wstring::npos) << last_box();
  }
}

TEST_F(MessageBoxTest, NoFirstLineIsReportedAndCancels) {
  arv::input_push_line(L"@ok");
  EXPECT_EQ(RTCAN, zv_message_box(ZV_MB_YESNO, static_cast<const wchar_t*>(nullptr), nullptr, nullptr, 0));
  EXPECT_NE(last_box().find(L"(exclamation) buttons: OK]"), std::wstring::npos) << last_box();
  EXPECT_EQ(L"Geen message meegegeven!", last_text());
}

TEST_F(MessageBoxTest, TimedBoxHoldsUntilItsSecondsHavePassed) {
  arv::clock_use_fixed(arv::clock_ms_from(arv::ClockTime{2026, 3, 1, 9, 0, 0}));
  uint64_t start = arv::clock_ticks_ms();
  arv::input_push_line(L"@ok");
  EXPECT_EQ(RTCAN, zv_message_box(-3, L"Even geduld", nullptr, nullptr, MB_YESNO | MB_ICONSTOP));
  EXPECT_GE(arv::clock_ticks_ms() - start, 3000u);
  EXPECT_NE(last_box().find(L"\" buttons: OK]"), std::wstring::npos) << last_box();  // no flags

  // The break key ends the wait early.
  start = arv::clock_ticks_ms();
  arv::input_push_text(L"@ok\n^Break");
  EXPECT_EQ(RTCAN, zv_message_box(-3, L"Even geduld", nullptr, nullptr, 0));
  EXPECT_LT(arv::clock_ticks_ms() - start, 3000u);
  EXPECT_TRUE(arv::input_exhausted());
}

TEST_F(MessageBoxTest, CatalogueLinesWithTheirOwnValues) {
  int bar = 12;
  double length = 1250.26;
  arv::input_push_line(L"@yes");
  EXPECT_EQ(RTNORM, zv_ads_message(ZV_MB_YESNO, 3, 5, ZV_T_SHORT, &bar, 6, ZV_T_REAL, &length, 7,
                                   ZV_T_STRING, L"WAPENING", 0));
  EXPECT_EQ(L"Staaf 12 heeft geen vorm\n  Lengte 1250.3 mm\n  Laag 'WAPENING' ontbreekt", last_text());

  // A second number of 0 ends the lines, whatever the third says.
  zv_ads_message(ZV_MB_OK, 3, 5, ZV_T_SHORT, &bar, 0, ZV_T_NONE, nullptr, 6, ZV_T_REAL, &length, 0);
  EXPECT_EQ(L"Staaf 12 heeft geen vorm", last_text());
}

TEST_F(MessageBoxTest, CatalogueTextsAreCheckedFormatsAndCut) {
  // A stray %s given an integer shows the text raw instead of reading a
  // string that is not there; a 200-character text is cut, not overrun.
  int n = 7;
  zv_ads_message(ZV_MB_OK, 3, 8, ZV_T_LONG, &n, 9, ZV_T_NONE, nullptr, 0, ZV_T_NONE, nullptr, 0);
  EXPECT_EQ(L"Vreemd %s\n  " + std::wstring(77, L'x'), last_text());
  EXPECT_NE(last_box().find(L"\"Zeer lang R24\""), std::wstring::npos);
}

TEST_F(MessageBoxTest, NoFirstMessageNumberIsTheCallersError) {
  EXPECT_EQ(RTERROR, zv_ads_message(ZV_MB_YESNO, 3, 0, ZV_T_NONE, nullptr, 5, ZV_T_NONE, nullptr, 0,
                                    ZV_T_NONE, nullptr, 0));
  EXPECT_NE(last_box().find(L"[message box \"Middel R24\" (exclamation) buttons: OK]"), std::wstring::npos)
      << last_box();
  EXPECT_EQ(L"FOUT\n  Gaarne minimaal 1 regel meegeven aan\n  de funktie zv_ads_message()!!", last_text());
}

}  // namespace
