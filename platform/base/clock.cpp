// The platform clock (real or fixed) and the Windows time calls read from it.
//
// Times are kept as milliseconds of the local calendar since 1970-01-01, with
// the proleptic Gregorian calendar worked out by plain arithmetic, so a fixed
// clock gives the same dates under any time zone setting.
#include "platform/clock.h"

#include <time.h>

#include <chrono>
#include <cwchar>
#include <mutex>
#include <thread>

#include "win32/systime.h"

namespace arv {
namespace {

constexpr int64_t kDayMs = 86400000;

struct ClockState {
  std::mutex lock;
  bool fixed = false;
  int64_t fixedMs = 0;      // fixed mode: the local time now
  int64_t fixedStart = 0;   // fixed mode: where it was fixed (the ticks count from here)
  bool realStarted = false;
  std::chrono::steady_clock::time_point realStart;  // real mode: the ticks count from here
};

ClockState& state() {
  static ClockState s;
  return s;
}

// Days since 1970-01-01 of a civil date (any month value carries into years).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
  y += (m - 1) >= 0 ? (m - 1) / 12 : -((12 - m) / 12);
  m = ((m - 1) % 12 + 12) % 12 + 1;
  y -= m <= 2;
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int64_t realLocalMs() {
  auto now = std::chrono::system_clock::now();
  int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  time_t secs = static_cast<time_t>(ms / 1000);
  struct tm local;
  localtime_r(&secs, &local);
  return ms + static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

int64_t realUtcMs() {
  auto now = std::chrono::system_clock::now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

// Reads the fixed clock (caller holds the lock), moving it by one millisecond.
int64_t readFixed(ClockState& s) { return s.fixedMs++; }

void toSystemTime(const ClockTime& t, SYSTEMTIME* st) {
  st->wYear = static_cast<WORD>(t.year);
  st->wMonth = static_cast<WORD>(t.month);
  st->wDayOfWeek = static_cast<WORD>(t.day_of_week);
  st->wDay = static_cast<WORD>(t.day);
  st->wHour = static_cast<WORD>(t.hour);
  st->wMinute = static_cast<WORD>(t.minute);
  st->wSecond = static_cast<WORD>(t.second);
  st->wMilliseconds = static_cast<WORD>(t.millisecond);
}

// Reads n digits; false when one is missing.
bool digits(const wchar_t*& p, int n, int& out) {
  out = 0;
  for (int i = 0; i < n; ++i, ++p) {
    if (*p < L'0' || *p > L'9') return false;
    out = out * 10 + (*p - L'0');
  }
  return true;
}

}  // namespace

int64_t clock_ms_from(const ClockTime& t) {
  int64_t days = daysFromCivil(t.year, t.month, t.day);
  return days * kDayMs + ((static_cast<int64_t>(t.hour) * 60 + t.minute) * 60 + t.second) * 1000 + t.millisecond;
}

ClockTime clock_time_from(int64_t ms) {
  int64_t days = ms >= 0 ? ms / kDayMs : -((-ms + kDayMs - 1) / kDayMs);
  int64_t rest = ms - days * kDayMs;
  ClockTime t;
  civilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600000);
  t.minute = static_cast<int>(rest / 60000 % 60);
  t.second = static_cast<int>(rest / 1000 % 60);
  t.millisecond = static_cast<int>(rest % 1000);
  t.day_of_week = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  t.day_of_year = static_cast<int>(days - daysFromCivil(t.year, 1, 1) + 1);
  return t;
}

void clock_use_fixed(int64_t local_ms) {
  ClockState& s = state();
  std::lock_guard<std::mutex> g(s.lock);
  s.fixed = true;
  s.fixedMs = local_ms;
  s.fixedStart = local_ms;
}

bool clock_use_fixed(const std::wstring& text) {
  const wchar_t* p = text.c_str();
  ClockTime t;
  if (!digits(p, 4, t.year) || *p++ != L'-' || !digits(p, 2, t.month) || *p++ != L'-' || !digits(p, 2, t.day))
    return false;
  if (*p == L' ' || *p == L'T') {
    ++p;
    if (!digits(p, 2, t.hour) || *p++ != L':' || !digits(p, 2, t.minute)) return false;
    if (*p == L':') {
      ++p;
      if (!digits(p, 2, t.second)) return false;
      if (*p == L'.') {
        ++p;
        if (!digits(p, 3, t.millisecond)) return false;
      }
    }
  }
  if (*p) return false;
  // Only a real date and time: no carrying over from a typing error.
  ClockTime back = clock_time_from(clock_ms_from(t));
  if (back.year != t.year || back.month != t.month || back.day != t.day || back.hour != t.hour ||
      back.minute != t.minute || back.second != t.second)
    return false;
  clock_use_fixed(clock_ms_from(t));
  return true;
}

void clock_use_real() {
  ClockState& s = state();
  std::lock_guard<std::mutex> g(s.lock);
  s.fixed = false;
}

bool clock_is_fixed() {
  ClockState& s = state();
  std::lock_guard<std::mutex> g(s.lock);
  return s.fixed;
}

int64_t clock_now_ms() {
  ClockState& s = state();
  std::lock_guard<std::mutex> g(s.lock);
  return s.fixed ? readFixed(s) : realLocalMs();
}

ClockTime clock_now() { return clock_time_from(clock_now_ms()); }

uint64_t clock_ticks_ms() {
  ClockState& s = state();
  std::lock_guard<std::mutex> g(s.lock);
  if (s.fixed) return static_cast<uint64_t>(readFixed(s) - s.fixedStart);
  auto now = std::chrono::steady_clock::now();
  if (!s.realStarted) {
    s.realStarted = true;
    s.realStart = now;
  }
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now - s.realStart).count());
}

void clock_sleep_ms(uint32_t ms) {
  {
    ClockState& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    if (s.fixed) {
      s.fixedMs += ms;
      return;
    }
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void clock_advance_ms(uint32_t ms) {
  ClockState& s = state();
  std::lock_guard<std::mutex> g(s.lock);
  if (s.fixed) s.fixedMs += ms;
}

double clock_cdate(const ClockTime& t) {
  double date = t.year * 10000.0 + t.month * 100.0 + t.day;
  double time = (t.hour * 10000.0 + t.minute * 100.0 + t.second) / 1e6 + t.millisecond / 1e9;
  return date + time;
}

double clock_julian_date(const ClockTime& t) {
  // 1970-01-01 is Julian day 2440588; the host's days start at midnight.
  ClockTime day = t;
  day.hour = day.minute = day.second = day.millisecond = 0;
  int64_t dayMs = clock_ms_from(day);
  double fraction = static_cast<double>(clock_ms_from(t) - dayMs) / kDayMs;
  return 2440588.0 + static_cast<double>(dayMs / kDayMs) + fraction;
}

}  // namespace arv

void GetLocalTime(LPSYSTEMTIME time) {
  if (time) arv::toSystemTime(arv::clock_now(), time);
}

void GetSystemTime(LPSYSTEMTIME time) {
  if (!time) return;
  if (arv::clock_is_fixed()) arv::toSystemTime(arv::clock_now(), time);
  else arv::toSystemTime(arv::clock_time_from(arv::realUtcMs()), time);
}

void GetSystemTimeAsFileTime(LPFILETIME time) {
  if (!time) return;
  int64_t ms = arv::clock_is_fixed() ? arv::clock_now_ms() : arv::realUtcMs();
  uint64_t t = static_cast<uint64_t>(ms + 11644473600000LL) * 10000ULL;
  time->dwLowDateTime = static_cast<DWORD>(t);
  time->dwHighDateTime = static_cast<DWORD>(t >> 32);
}

DWORD GetTickCount() { return static_cast<DWORD>(arv::clock_ticks_ms()); }
ULONGLONG GetTickCount64() { return arv::clock_ticks_ms(); }
void Sleep(DWORD ms) { arv::clock_sleep_ms(ms); }
