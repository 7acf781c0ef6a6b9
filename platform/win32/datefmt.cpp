// GetDateFormatW of the stand-in platform (win32/systime.h): dates as text
// by a picture or the stand-in locale's documented formats.
#include <string>

#include "win32/crt.h"
#include "win32/systime.h"

namespace {

const wchar_t* const kDays[] = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday"};
const wchar_t* const kMonths[] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                  L"July",    L"August",   L"September", L"October", L"November", L"December"};

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool valid(const SYSTEMTIME& t) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (t.wYear < 1601 || t.wYear > 30827 || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1) return false;
  int last = days[t.wMonth - 1] + (t.wMonth == 2 && leap(t.wYear) ? 1 : 0);
  return t.wDay <= last;
}

// 0 Sunday - 6 Saturday (Zeller's rule on the Gregorian calendar).
int weekday(int y, int m, int d) {
  if (m < 3) { m += 12; --y; }
  int h = (d + 13 * (m + 1) / 5 + y + y / 4 - y / 100 + y / 400) % 7;  // 0 Saturday
  return (h + 6) % 7;
}

std::wstring two(int v) { return (v < 10 ? L"0" : L"") + std::to_wstring(v); }

// The text of a picture for a valid date.
std::wstring expand(const std::wstring& pic, const SYSTEMTIME& t) {
  std::wstring out;
  for (size_t i = 0; i < pic.size();) {
    wchar_t c = pic[i];
    if (c == L'\'') {
      // Quoted text; '' inside quotes or alone is one quote.
      if (i + 1 < pic.size() && pic[i + 1] == L'\'') { out += L'\''; i += 2; continue; }
      ++i;
      while (i < pic.size()) {
        if (pic[i] == L'\'') {
          if (i + 1 < pic.size() && pic[i + 1] == L'\'') { out += L'\''; i += 2; continue; }
          ++i;
          break;
        }
        out += pic[i++];
      }
      continue;
    }
    size_t n = 1;
    while (i + n < pic.size() && pic[i + n] == c) ++n;
    if (c == L'd') {
      if (n == 1) out += std::to_wstring(t.wDay);
      else if (n == 2) out += two(t.wDay);
      else {
        std::wstring name = kDays[weekday(t.wYear, t.wMonth, t.wDay)];
        out += n == 3 ? name.substr(0, 3) : name;
      }
    } else if (c == L'M') {
      if (n == 1) out += std::to_wstring(t.wMonth);
      else if (n == 2) out += two(t.wMonth);
      else {
        std::wstring name = kMonths[t.wMonth - 1];
        out += n == 3 ? name.substr(0, 3) : name;
      }
    } else if (c == L'y') {
      if (n == 1) out += std::to_wstring(t.wYear % 100);
      else if (n == 2) out += two(t.wYear % 100);
      else out += std::to_wstring(t.wYear);
    } else {
      out.append(n, c);
    }
    i += n;
  }
  return out;
}

}  // namespace

int GetDateFormatW(LCID, DWORD flags, const SYSTEMTIME* date, LPCWSTR picture, LPWSTR out, int size) {
  DWORD kinds = flags & (DATE_SHORTDATE | DATE_LONGDATE | DATE_YEARMONTH);
  if ((picture && kinds) || (kinds & (kinds - 1))) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  if (size < 0 || (!out && size != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  SYSTEMTIME t{};
  if (date) t = *date;
  else GetLocalTime(&t);
  if (!valid(t)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::wstring pic = picture ? picture : kinds == DATE_LONGDATE ? L"d MMMM yyyy"
                                       : kinds == DATE_YEARMONTH ? L"MMMM yyyy" : L"dd-MM-yyyy";
  std::wstring text = expand(pic, t);
  int need = static_cast<int>(text.size()) + 1;
  if (size == 0) return need;
  if (need > size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  text.copy(out, text.size());
  out[text.size()] = 0;
  return need;
}
