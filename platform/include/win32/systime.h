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

// --- Date texts ---

typedef DWORD LCID;
#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_INVARIANT 0x007F
#define LOCALE_NOUSEROVERRIDE 0x80000000
#define DATE_SHORTDATE 0x00000001
#define DATE_LONGDATE 0x00000002
#define DATE_YEARMONTH 0x00000008

// A date as text, by a picture or the locale's format. The stand-in has one
// locale for every LCID, with the documented formats short date
// "dd-MM-yyyy", long date "d MMMM yyyy" and year-month "MMMM yyyy", and
// English day and month names. Pictures: d, dd, ddd, dddd (day, two digits,
// short and full weekday name), M, MM, MMM, MMMM, y, yy, yyyy (year within
// the century, two digits, whole), text in single quotes ('' is a quote);
// any other character stands for itself. A null date is today (the
// platform's clock); the weekday is computed, never read.
// Returns the characters written with the terminator; with size 0 the size
// needed. 0 with ERROR_INSUFFICIENT_BUFFER when the text does not fit,
// ERROR_INVALID_FLAGS for a picture together with a format flag or two format
// flags, ERROR_INVALID_PARAMETER for an invalid date or buffer.
int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR picture, LPWSTR out, int size);
