// The Windows time calls of the stand-in platform, read from the platform's
// clock (platform/clock.h), so that a fixed clock fixes them all.
#pragma once
#include "win32/windefs.h"

// The local time now.
void GetLocalTime(LPSYSTEMTIME time);
// The time now in UTC: the machine's in real mode; in fixed mode the fixed
// clock itself (it has no time zone).
void GetSystemTime(LPSYSTEMTIME time);
// The UTC time now as 100-ns intervals since 1601.
void GetSystemTimeAsFileTime(LPFILETIME time);
// Milliseconds of the steady counter (32 bits wrap after 49.7 days).
DWORD GetTickCount();
ULONGLONG GetTickCount64();
// Lets ms milliseconds pass (at once on a fixed clock).
void Sleep(DWORD ms);
