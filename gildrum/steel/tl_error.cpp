// The profile library's error report (see tl_error.h).
#include "steel/tl_error.h"

#include <cwchar>

#include "arx/aced_graphics.h"
#include "arx/acedads.h"
#include "zv_debug.h"

const wchar_t kTlAlertText[] = L"Volgens mij moeten we hier niet komen.......";

namespace {
wchar_t g_kept[256];  // the text of the last report
}  // namespace

const wchar_t* tl_error_message(const wchar_t* text) {
  acedAlert(kTlAlertText);
  wcsncpy(g_kept, text ? text : L"", 255);
  g_kept[255] = L'\0';
  return g_kept;
}

void tl_print_lines_array(int /*flag*/, const wchar_t* const* lines) {
  if (!lines) return;
  acedTextScr();
  for (; *lines; ++lines) acutPrintf(L"%s\n", *lines);
}

int tl_error(const wchar_t* text) {
  zv_debug_print(L"%s", text ? text : L"");
  return -32000;
}
