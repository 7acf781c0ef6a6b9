// Message boxes of the toolkit: literal and catalogue lines, the alert title
// slots and the timed box. See zv_msgbox.h for the contracts.
#include "zv_msgbox.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "arx/aced_graphics.h"
#include "arx/acedads.h"
#include "win32/systime.h"
#include "win32/winuser.h"
#include "zv_catalog.h"

namespace {

const wchar_t kDefaultTitle[] = L"Arvelon Alert";

// The module-wide title slots, by the length of the longest line.
wchar_t g_titles[ZV_ALERT_SLOTS][ZV_ALERT_TITLE_LEN] = {
    L"Arvelon Alert", L"Arvelon Alert", L"Arvelon Alert", L"Arvelon Alert"};

// The slot for a line length: below 20, below 40, below 60, longer.
int slot_for_length(size_t len) {
  if (len < 20) return 0;
  if (len < 40) return 1;
  if (len < 60) return 2;
  return 3;
}

// Copies src into a title slot, cut to the slot's 80 characters.
void set_title(int slot, const wchar_t* src) {
  wcsncpy(g_titles[slot], src ? src : L"", ZV_ALERT_TITLE_LEN - 1);
  g_titles[slot][ZV_ALERT_TITLE_LEN - 1] = L'\0';
}

// MessageBoxW's button flags for a toolkit button code from 0 up.
UINT button_flags(int buttons) {
  switch (buttons) {
    case ZV_MB_OK: return MB_OK;
    case ZV_MB_OKCANCEL: return MB_OKCANCEL;
    case ZV_MB_YESNO: return MB_YESNO;
    case ZV_MB_YESNOCANCEL: return MB_YESNOCANCEL;
    default: return 0;
  }
}

}  // namespace

int zv_message_box(int buttons, wchar_t* line1, wchar_t* line2, wchar_t* line3, uint32_t flags) {
  // The cut is made in the callers' buffers: they show the same text as the
  // box when they print it afterwards.
  for (wchar_t* line : {line1, line2, line3}) {
    if (line && wcslen(line) >= ZV_MB_LINE_MAX) line[ZV_MB_LINE_MAX] = L'\0';
  }
  size_t longest = line1 ? wcslen(line1) : 0;
  if (line2) {
    longest = std::max(longest, wcslen(line2));
    if (line3) longest = std::max(longest, wcslen(line3));
  }
  const wchar_t* title = g_titles[slot_for_length(longest)];
  HWND owner = adsw_acadMainWnd();

  if (!line1) {
    MessageBoxW(owner, L"Geen message meegegeven!", title, MB_ICONEXCLAMATION);
    return RTCAN;
  }
  std::wstring text = line1;
  if (line2) {
    text += L'\n';
    text += line2;
    if (line3) {
      text += L'\n';
      text += line3;
    }
  }

  if (buttons >= 0) {
    int answer = MessageBoxW(owner, text.c_str(), title, button_flags(buttons) | flags);
    return (answer == IDOK || answer == IDYES) ? RTNORM : RTCAN;
  }

  // A timed box: the command goes on no earlier than the given number of
  // seconds after the box opened, so a message the user closed at once
  // still stays in view of the command's rhythm; a break ends the wait.
  const ULONGLONG opened = GetTickCount64();
  const ULONGLONG wait_ms = static_cast<ULONGLONG>(-static_cast<int64_t>(buttons)) * 1000u;
  MessageBoxW(owner, text.c_str(), title, MB_OK);
  while (GetTickCount64() - opened < wait_ms) {
    if (acedUsrBrk()) break;
    Sleep(100);
  }
  return RTCAN;
}

int zv_message_box(int buttons, const wchar_t* line1, const wchar_t* line2, const wchar_t* line3,
                   uint32_t flags) {
  // Copies of at most 77 characters: all the box shows of a line.
  wchar_t copies[3][ZV_MB_LINE_MAX + 1];
  const wchar_t* given[3] = {line1, line2, line3};
  wchar_t* lines[3] = {nullptr, nullptr, nullptr};
  for (int i = 0; i < 3; ++i) {
    if (!given[i]) continue;
    wcsncpy(copies[i], given[i], ZV_MB_LINE_MAX);
    copies[i][ZV_MB_LINE_MAX] = L'\0';
    lines[i] = copies[i];
  }
  return zv_message_box(buttons, lines[0], lines[1], lines[2], flags);
}

int zv_ads_message(int buttons, int section, int number1, int type1, const void* value1,
                   int number2, int type2, const void* value2, int number3, int type3,
                   const void* value3, uint32_t flags) {
  if (number1 < 1) {
    // A caller's error, shown to the user so that it is reported.
    const wchar_t* title = g_titles[1];
    MessageBoxW(adsw_acadMainWnd(),
                L"FOUT\nGaarne minimaal 1 regel meegeven aan\nde funktie zv_ads_message()!!", title,
                MB_ICONEXCLAMATION);
    return RTERROR;
  }
  // Each line in its own buffer; the catalogue cuts a longer text to fit.
  wchar_t line1[ZV_MB_MSG_LEN] = L"";
  wchar_t line2[ZV_MB_MSG_LEN] = L"";
  wchar_t line3[ZV_MB_MSG_LEN] = L"";
  zv_get_message(line1, section, number1, type1, value1);
  bool has2 = number2 > 0;
  bool has3 = has2 && number3 > 0;
  if (has2) zv_get_message(line2, section, number2, type2, value2);
  if (has3) zv_get_message(line3, section, number3, type3, value3);
  return zv_message_box(buttons, line1, has2 ? line2 : nullptr, has3 ? line3 : nullptr, flags);
}

int zv_set_alert_titles(int section, int first, const wchar_t* value) {
  for (int i = 0; i < ZV_ALERT_SLOTS; ++i) {
    wchar_t text[ZV_ALERT_TITLE_LEN] = L"";
    zv_get_message(text, section, first + i, ZV_T_STRING, value);
    set_title(i, text);
  }
  return 0;
}

const wchar_t* zv_alert_title(int slot) {
  if (slot < 0 || slot >= ZV_ALERT_SLOTS) return nullptr;
  return g_titles[slot];
}

void zv_reset_alert_titles(void) {
  for (int i = 0; i < ZV_ALERT_SLOTS; ++i) set_title(i, kDefaultTitle);
}
