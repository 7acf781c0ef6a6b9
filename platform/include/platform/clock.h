// The clock of the stand-in platform: real time, or a fixed clock that makes
// runs repeat exactly.
//
// Everything in the platform that tells the time reads this clock: the
// Windows time calls (win32/systime.h: GetLocalTime, GetTickCount, Sleep),
// the host's CDATE and DATE, dialog timers. In real mode it follows the
// machine's local time. In fixed mode it starts at a given local time and
// moves only when someone sleeps or advances it, and by one millisecond at
// every read, so two reads never give the same instant but a script run gives
// the same times on every machine. The fixed clock is local time itself: no
// time zone is applied to it.
#pragma once
#include <cstdint>
#include <string>

namespace arv {

// A local time, broken down.
struct ClockTime {
  int year = 1970;
  int month = 1;        // 1-12
  int day = 1;          // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int day_of_week = 4;  // 0 Sunday - 6 Saturday
  int day_of_year = 1;  // 1-366
};

// Milliseconds since 1970-01-01 00:00 of the local calendar for a broken-down
// time (the day of week and of year are not read). Fields out of range carry
// over (month 13 is January of the next year).
int64_t clock_ms_from(const ClockTime& t);
// The broken-down time of such a count.
ClockTime clock_time_from(int64_t local_ms);

// Fixes the clock at a local time (see above).
void clock_use_fixed(int64_t local_ms);
// Fixes the clock at a time written "YYYY-MM-DD", "YYYY-MM-DD HH:MM",
// "YYYY-MM-DD HH:MM:SS" or "...SS.mmm" ('T' may stand for the blank). False,
// and nothing changed, when the text is not such a valid time.
bool clock_use_fixed(const std::wstring& text);
// Returns to the real clock.
void clock_use_real();
bool clock_is_fixed();

// The local time now, in milliseconds as clock_ms_from counts them. In fixed
// mode each read advances the clock by 1 ms.
int64_t clock_now_ms();
// The local time now, broken down (one read).
ClockTime clock_now();
// Milliseconds of a steady counter (GetTickCount): in real mode since the
// clock was first read, in fixed mode since it was fixed; each read in fixed
// mode advances the clock by 1 ms.
uint64_t clock_ticks_ms();
// Lets time pass: the fixed clock moves by ms at once; the real clock waits.
void clock_sleep_ms(uint32_t ms);
// Moves the fixed clock by ms without waiting (dialog loops that let timers
// run); does nothing to the real clock.
void clock_advance_ms(uint32_t ms);

// The host's CDATE of a time: YYYYMMDD.HHMMSSmmm as a real.
double clock_cdate(const ClockTime& t);
// The host's DATE of a time: the Julian day number and the fraction of the
// day (noon-based days counted from midnight, as the host counts them).
double clock_julian_date(const ClockTime& t);

}  // namespace arv
