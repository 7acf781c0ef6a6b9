// Tests of the platform clock: the calendar arithmetic, the fixed clock that
// makes runs repeat, and the Windows time calls read from it.
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cmath>

#include "win32/systime.h"

namespace {

class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override { arv::clock_use_real(); }
};

TEST_F(ClockTest, CalendarArithmetic) {
  struct Case {
    int y, mo, d, h, mi, s, ms;
    int wantDow, wantDoy;
  } cases[] = {
      {1970, 1, 1, 0, 0, 0, 0, 4, 1},   {2000, 2, 29, 23, 59, 59, 999, 2, 60},
      {2026, 12, 14, 5, 47, 0, 0, 1, 348}, {1969, 12, 31, 12, 0, 0, 0, 3, 365},
      {2100, 3, 1, 0, 0, 0, 0, 1, 60},  // 2100 is no leap year
  };
  for (const auto& c : cases) {
    arv::ClockTime t{c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms};
    arv::ClockTime back = arv::clock_time_from(arv::clock_ms_from(t));
    EXPECT_EQ(back.year, c.y);
    EXPECT_EQ(back.month, c.mo);
    EXPECT_EQ(back.day, c.d);
    EXPECT_EQ(back.hour, c.h);
    EXPECT_EQ(back.minute, c.mi);
    EXPECT_EQ(back.second, c.s);
    EXPECT_EQ(back.millisecond, c.ms);
    EXPECT_EQ(back.day_of_week, c.wantDow) << c.y << "-" << c.mo << "-" << c.d;
    EXPECT_EQ(back.day_of_year, c.wantDoy) << c.y << "-" << c.mo << "-" << c.d;
  }
  arv::ClockTime over{2025, 13, 32};  // month and day carry over
  arv::ClockTime t = arv::clock_time_from(arv::clock_ms_from(over));
  EXPECT_EQ(t.year, 2026);
  EXPECT_EQ(t.month, 2);
  EXPECT_EQ(t.day, 1);
}

TEST_F(ClockTest, FixedClockRepeatsAndMovesOnlyBySleepAndReads) {
  ASSERT_TRUE(arv::clock_use_fixed(std::wstring(L"2024-03-05 14:30:15.250")));
  EXPECT_TRUE(arv::clock_is_fixed());
  SYSTEMTIME st;
  GetLocalTime(&st);
  EXPECT_EQ(st.wYear, 2024);
  EXPECT_EQ(st.wMonth, 3);
  EXPECT_EQ(st.wDay, 5);
  EXPECT_EQ(st.wDayOfWeek, 2);  // a Tuesday
  EXPECT_EQ(st.wHour, 14);
  EXPECT_EQ(st.wMinute, 30);
  EXPECT_EQ(st.wSecond, 15);
  EXPECT_EQ(st.wMilliseconds, 250);

  DWORD t0 = GetTickCount();
  DWORD t1 = GetTickCount();
  EXPECT_EQ(t1, t0 + 1);  // every read moves one millisecond
  Sleep(60000);           // at once
  EXPECT_EQ(GetTickCount(), t1 + 60001);
  arv::clock_advance_ms(999);
  arv::ClockTime now = arv::clock_now();
  EXPECT_EQ(now.minute, 31);
  EXPECT_EQ(now.second, 16);
  EXPECT_EQ(now.millisecond, 253);

  GetSystemTime(&st);  // the fixed clock has no time zone
  EXPECT_EQ(st.wHour, 14);
}

TEST_F(ClockTest, FixedClockTextMustBeAValidTime) {
  const wchar_t* bad[] = {L"2024-02-30", L"2024-3-5", L"2024-03-05 25:00", L"2024-03-05x", L""};
  for (const wchar_t* b : bad) EXPECT_FALSE(arv::clock_use_fixed(std::wstring(b))) << b;
  EXPECT_FALSE(arv::clock_is_fixed());
  EXPECT_TRUE(arv::clock_use_fixed(std::wstring(L"2024-02-29")));
  EXPECT_TRUE(arv::clock_use_fixed(std::wstring(L"2024-02-29T08:00")));
}

TEST_F(ClockTest, HostDateValues) {
  arv::ClockTime t{2024, 3, 5, 14, 30, 15, 250};
  EXPECT_NEAR(arv::clock_cdate(t), 20240305.143015250, 1e-8);
  arv::ClockTime y2k{2000, 1, 1, 0, 0, 0, 0};
  EXPECT_DOUBLE_EQ(arv::clock_julian_date(y2k), 2451545.0);
  arv::ClockTime noon{2000, 1, 1, 12, 0, 0, 0};
  EXPECT_DOUBLE_EQ(arv::clock_julian_date(noon), 2451545.5);
}

TEST_F(ClockTest, RealClockRuns) {
  arv::clock_use_real();
  ULONGLONG a = GetTickCount64();
  Sleep(5);
  EXPECT_GE(GetTickCount64(), a + 5);
  EXPECT_GE(arv::clock_now().year, 2024);
}

}  // namespace
