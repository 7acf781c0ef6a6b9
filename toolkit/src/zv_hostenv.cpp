// Host environment queries: release detection, the Windows folder, the
// running command, dates and times, printer ports, zoom to limits, loaded
// modules, layouts, symbol-table names and a temporary cross.
//
// The release code is read from ACADVER and PLATFORM and cached in the
// drawing's variable store; hosts the table does not know (code 100, the
// 2021 host among them) are detected again at every call, since nothing
// better can be cached for them.
#include "zv_hostenv.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "arx/rxapp.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "win32/systime.h"
#include "zv_drawvars.h"
#include "zv_values.h"

namespace {

const wchar_t kReleaseKey[] = L"ZvArxAcadVersion";

wchar_t g_releaseText[ZV_RELEASE_TEXT_LEN] = L"--";  // text of the last detection
wchar_t g_windowsFolder[ZV_PATH_LEN] = L"";         // filled once from WINDIR
wchar_t g_dateText[16];                              // zv_date_text
wchar_t g_timeText[16];                              // zv_time_text

std::wstring upper(std::wstring s) {
  for (auto& c : s) c = wchar_t(std::towupper(c));
  return s;
}

bool has(const std::wstring& s, const wchar_t* part) { return s.find(part) != std::wstring::npos; }

// The release code and text from ACADVER and the upper-cased PLATFORM.
int detect_release(const std::wstring& acadver, const std::wstring& platform,
                   const wchar_t** text) {
  std::wstring v = acadver;
  if (!v.empty() && !std::iswdigit(v[0])) v.erase(0, 1);
  wchar_t* end = nullptr;
  long major = std::wcstol(v.c_str(), &end, 10);
  if (end == v.c_str()) major = 0;
  size_t dot = v.find(L'.');
  bool hasMinor = dot != std::wstring::npos;
  long minor = hasMinor ? std::wcstol(v.c_str() + dot + 1, nullptr, 10) : 0;
  bool nt = has(platform, L"NT");
  bool s = has(acadver, L"s") || has(acadver, L"S");
  *text = L"--";
  switch (major) {
    case 11: *text = L"v11"; return 111;
    case 12:
      *text = L"v12";
      return has(platform, L"DOS") ? 121 : has(platform, L"WINDOWS") ? 122 : 100;
    case 13:
      *text = L"v13";
      return has(platform, L"DOS") ? 131 : has(platform, L"WINDOWS") ? 132 : 100;
    case 14: *text = L"v14"; return nt ? 134 : 133;
    case 15:
      if (!s) { *text = L"v2000"; return nt ? 136 : 135; }
      if (minor >= 6) { *text = L"v2002"; return nt ? 140 : 139; }
      *text = L"v2000i";
      return nt ? 138 : 137;
  }
  struct Row { long major, minor; int code; const wchar_t* text; };
  static const Row rows[] = {
      {16, 0, 141, L"v2004"}, {16, 1, 143, L"v2005"}, {16, 2, 145, L"v2006"},
      {17, 0, 146, L"v2007"}, {17, 1, 147, L"v2008"}, {17, 2, 148, L"v2009"},
      {18, 0, 149, L"v2010"}, {18, 1, 150, L"v2011"}, {18, 2, 151, L"v2012"},
      {19, 0, 152, L"v2013"}, {19, 1, 153, L"v2014"}, {19, 2, 154, L"v2015"},
      {20, 0, 154, L"v2015"}, {20, 1, 155, L"v2016"},
  };
  long m = hasMinor ? minor : 0;
  for (const auto& r : rows) {
    if (r.major != major || r.minor != m) continue;
    *text = r.text;
    if (r.code == 141 && nt) return 142;
    return r.code;
  }
  return 100;
}

// The names of CMDNAMES, outermost first ("QVWSTAAFINS'ZOOM").
std::vector<std::wstring> running_commands(bool* ok) {
  wchar_t cmdnames[512] = L"";
  *ok = zv_get_var(L"CMDNAMES", ZV_T_STRING, cmdnames) == 0;
  std::vector<std::wstring> names;
  std::wstring all = cmdnames;
  size_t from = 0;
  while (*ok && from <= all.size()) {
    size_t to = all.find(L'\'', from);
    if (to == std::wstring::npos) to = all.size();
    names.push_back(all.substr(from, to - from));
    from = to + 1;
  }
  return names;
}

std::wstring trim(const std::wstring& s) {
  size_t b = s.find_first_not_of(L" \t");
  if (b == std::wstring::npos) return L"";
  return s.substr(b, s.find_last_not_of(L" \t") - b + 1);
}

// Fills a date and a time text from broken-down values, blanks as zeros.
void format_date(wchar_t* out, size_t size, int day, int month, int year) {
  int century = year >= 2000 ? 20 : 19;
  swprintf_s(out, size, L"%2d-%2d-%2d%2d", day, month, century, year % 100);
  for (wchar_t* p = out; *p; ++p)
    if (*p == L' ') *p = L'0';
}
void format_time(wchar_t* out, size_t size, int h, int m, int s) {
  swprintf_s(out, size, L"%2d:%2d:%2d", h, m, s);
  for (wchar_t* p = out; *p; ++p)
    if (*p == L' ') *p = L'0';
}

}  // namespace

int zv_acad_version(wchar_t* text, size_t size) {
  auto* store = zv_var_store();
  int32_t cached = ZV_RELEASE_UNKNOWN;
  if (!(zv_var_get_short(store, kReleaseKey, &cached) == 0 && cached != ZV_RELEASE_UNKNOWN)) {
    wchar_t acadver[64] = L"", platform[256] = L"";
    zv_get_var(L"ACADVER", ZV_T_STRING, acadver);
    zv_get_var(L"PLATFORM", ZV_T_STRING, platform);
    const wchar_t* t = L"--";
    cached = detect_release(acadver, upper(platform), &t);
    swprintf_s(g_releaseText, ZV_RELEASE_TEXT_LEN, L"%s", t);
    zv_var_set_short(store, kReleaseKey, cached, 1);
  }
  if (text && size) swprintf_s(text, size, L"%s", g_releaseText);
  return cached;
}

const wchar_t* zv_windows_folder(void) {
  int code = zv_acad_version(nullptr);
  if ((code == 122 || code >= 132) && code != ZV_RELEASE_UNKNOWN && g_windowsFolder[0] == L'\0') {
    if (const wchar_t* windir = _wgetenv(L"WINDIR"))
      swprintf_s(g_windowsFolder, ZV_PATH_LEN, L"%s\\", windir);
  }
  return g_windowsFolder;
}

int zv_cmdnames_match(const wchar_t* names) {
  if (!names) return 0;
  bool ok = false;
  std::vector<std::wstring> running = running_commands(&ok);
  if (!ok || running.empty()) return 0;
  const std::wstring inner = upper(running.back());
  std::wstring list = names;
  size_t from = 0;
  while (from <= list.size()) {
    size_t to = list.find(L',', from);
    if (to == std::wstring::npos) to = list.size();
    std::wstring one = upper(trim(list.substr(from, to - from)));
    if (!one.empty() && one == inner) return 1;
    from = to + 1;
  }
  return 0;
}

const wchar_t* zv_date_text(void) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  format_date(g_dateText, 16, now.wDay, now.wMonth, now.wYear);
  return g_dateText;
}

const wchar_t* zv_time_text(void) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  format_time(g_timeText, 16, now.wHour, now.wMinute, now.wSecond);
  return g_timeText;
}

int zv_cdate_split(wchar_t* date, wchar_t* time, double cdate) {
  // CDATE is YYYYMMDD.HHMMSSmmm. A double holds its digits only to a few
  // thousandths of a second, so the time digits are taken to the nearest
  // 0.005 s; when that carries into a 60th second (12:59:59.998), the
  // digits as they stand are taken instead. Rounding the whole value to six
  // decimals would give "12:59:60".
  double day = std::floor(cdate);
  long long ymd = (long long)day;
  double digits = (cdate - day) * 1e6;
  long long hms = (long long)std::floor(digits + 0.005);
  if (hms % 100 >= 60 || hms / 100 % 100 >= 60) hms = (long long)std::floor(digits);
  if (hms > 235959) hms = 235959;
  int year = int(ymd / 10000), month = int(ymd / 100 % 100), dd = int(ymd % 100);
  int h = int(hms / 10000), m = int(hms / 100 % 100), s = int(hms % 100);
  if (date) swprintf_s(date, 11, L"%02d-%02d-%04d", dd, month, year);
  if (time) swprintf_s(time, 9, L"%02d:%02d:%02d", h, m, s);
  return 0;
}

int zv_is_printer_port(const wchar_t* name) {
  if (!name) return 0;
  size_t n = std::wcslen(name);
  if (n > 4) return 0;
  if (!(_wcsnicmp(name, L"LPT", 3) == 0 || _wcsicmp(name, L"PRN") == 0)) return 0;
  if (n == 3) return 1;
  return n == 4 && (name[3] == L'1' || name[3] == L'2' || name[3] == L'3');
}

int zv_arx_is_loaded(const wchar_t* name) {
  if (!name) return 0;
  resbuf* list = acedArxLoaded();
  int found = 0;
  for (resbuf* rb = list; rb && !found; rb = rb->rbnext) {
    if (rb->restype != RTSTR || !rb->resval.rstring) continue;
    std::wstring path = rb->resval.rstring;
    if (path.size() >= 4 && _wcsicmp(path.c_str() + path.size() - 4, L".ARX") == 0)
      path.resize(path.size() - 4);
    size_t slash = path.find_last_of(L"\\/:");
    std::wstring file = slash == std::wstring::npos ? path : path.substr(slash + 1);
    found = _wcsicmp(file.c_str(), name) == 0;
  }
  acutRelRb(list);
  return found;
}

int zv_table_names(const wchar_t* table, wchar_t (**names)[256], int* count) {
  *names = nullptr;
  *count = 0;
  for (resbuf* rec = acdbTblNext(table, 1); rec; rec = acdbTblNext(table, 0)) {
    auto* grown = static_cast<wchar_t(*)[256]>(std::realloc(*names, sizeof(**names) * (*count + 1)));
    if (!grown) {
      acutRelRb(rec);
      break;
    }
    *names = grown;
    (*names)[*count][0] = L'\0';
    zv_rb_get(rec, 2, ZV_T_STRING, (*names)[*count], 1);
    ++*count;
    acutRelRb(rec);
  }
  return *count ? 0 : 1;
}

void zv_points_swap(Point3* twoPoints) {
  if (!twoPoints) return;
  Point3 t = twoPoints[0];
  twoPoints[0] = twoPoints[1];
  twoPoints[1] = t;
}

