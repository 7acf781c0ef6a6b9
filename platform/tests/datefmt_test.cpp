// Tests of GetDateFormatW: the stand-in locale's short date, pictures, and
// Windows' results for short buffers, bad flags and bad dates.
#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"
#include "win32/crt.h"
#include "win32/systime.h"

namespace {

SYSTEMTIME day(int y, int m, int d) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(y);
  t.wMonth = static_cast<WORD>(m);
  t.wDay = static_cast<WORD>(d);
  t.wDayOfWeek = 6;  // never read
  return t;
}

TEST(DateFormat, PicturesAndLocaleFormats) {
  struct Row {
    DWORD flags;
    const wchar_t* picture;
    SYSTEMTIME date;
    const wchar_t* text;
  } rows[] = {
      {DATE_SHORTDATE, nullptr, day(2007, 3, 5), L"05-03-2007"},
      {DATE_SHORTDATE, nullptr, day(2026, 12, 14), L"14-12-2026"},
      {0, nullptr, day(2026, 1, 1), L"01-01-2026"},  // no flag: the short date
      {DATE_LONGDATE, nullptr, day(2026, 1, 1), L"1 January 2026"},
      {DATE_YEARMONTH, nullptr, day(2024, 2, 29), L"February 2024"},
      {0, L"d/M/y", day(2007, 3, 5), L"5/3/7"},
      {0, L"ddd dddd MMM yy", day(2026, 12, 14), L"Mon Monday Dec 26"},
      {0, L"'Datum:' dd 'o''clock' ''", day(2000, 2, 29), L"Datum: 29 o'clock '"},
  };
  for (const Row& r : rows) {
    wchar_t buf[64];
    int n = GetDateFormatW(LOCALE_USER_DEFAULT, r.flags, &r.date, r.picture, buf, 64);
    EXPECT_EQ(std::wstring(buf), r.text);
    EXPECT_EQ(n, static_cast<int>(std::wcslen(r.text)) + 1);
  }
}

TEST(DateFormat, TodayFromTheClockAndWindowsFailures) {
  arv::clock_use_fixed(arv::clock_ms_from(arv::ClockTime{2026, 3, 5, 10, 0, 0}));
  wchar_t buf[11];
  EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, buf, 11), 11);
  EXPECT_STREQ(buf, L"05-03-2026");
  arv::clock_use_real();

  SYSTEMTIME t = day(2026, 3, 5);
  EXPECT_EQ(GetDateFormatW(0, DATE_SHORTDATE, &t, nullptr, nullptr, 0), 11);  // the size needed
  EXPECT_EQ(GetDateFormatW(0, DATE_SHORTDATE, &t, nullptr, buf, 10), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(GetDateFormatW(0, DATE_SHORTDATE, &t, L"yyyy", buf, 11), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
  EXPECT_EQ(GetDateFormatW(0, DATE_SHORTDATE | DATE_LONGDATE, &t, nullptr, buf, 11), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
  for (SYSTEMTIME bad : {day(2026, 2, 29), day(2026, 13, 1), day(2026, 4, 31), day(1500, 1, 1)}) {
    EXPECT_EQ(GetDateFormatW(0, DATE_SHORTDATE, &bad, nullptr, buf, 11), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  EXPECT_EQ(GetDateFormatW(0, DATE_SHORTDATE, &t, nullptr, nullptr, 11), 0);
}

}  // namespace
