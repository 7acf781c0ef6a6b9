// The about boxes: qvwabout for the reinforcement module, qvwravezeinfo for
// its RAVEZE roll-mat part, both shown by the maker's about-box library from
// a record of ANSI texts; and the two text conversions those records need.
#include <cstring>
#include <cwchar>

#include "arx/acedads.h"
#include "mfc/afxwin.h"
#include "platform/wfmt.h"
#include "shell/wap_app.h"
#include "win32/aboutlib.h"
#include "win32/crt.h"
#include "win32/resources.h"
#include "zv_catalog.h"

namespace {

// The ANSI buffers of one record; they live until ShowDlgAbout returns.
struct AboutTexts {
  char version[32];   // "34.92" and the version suffix
  char helpFile[32];  // help file name
  char title[81];     // message 4/7
  char subtitle[81];  // message 4/10 or empty
  char notice[81];    // message 4/11
};

// Fills the texts common to both boxes and shows the record. subtitle is
// the catalogue number of the second text, 0 for none.
void show_about(const wchar_t* helpFile, int subtitle) {
  CAcModuleResourceOverride resources;
  HICON icon = LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(150));

  AboutTexts t;
  wchar_t text[256];
  swprintf_s(text, 256, L"%s%s", WAP_VERSION_TEXT, g_wap_app ? g_wap_app->versionSuffix : L"");
  wap_wide_to_ansi(text, t.version, sizeof t.version);
  wap_wide_to_ansi(helpFile, t.helpFile, sizeof t.helpFile);
  zv_get_message(text, 4, 7, ZV_T_NONE, nullptr);
  wap_wide_to_ansi(text, t.title, sizeof t.title);
  t.subtitle[0] = '\0';
  if (subtitle > 0) {
    zv_get_message(text, 4, subtitle, ZV_T_NONE, nullptr);
    wap_wide_to_ansi(text, t.subtitle, sizeof t.subtitle);
  }
  zv_get_message(text, 4, 11, ZV_T_NONE, nullptr);
  wap_wide_to_ansi(text, t.notice, sizeof t.notice);

  AboutInfo info;
  std::memset(&info, 0, sizeof info);
  const int32_t numbers[6] = {0, 2020, 5, -1, 2000, 0};
  std::memcpy(info.number, numbers, sizeof numbers);
  info.helpFile = t.helpFile;
  info.title = t.title;
  info.subtitle = t.subtitle;
  info.version = t.version;
  info.notice = t.notice;
  info.icon = icon;
  ShowDlgAbout(g_wap_module, g_wap_module, info);
}

}  // namespace

int wap_wide_to_ansi(const wchar_t* text, char* out, size_t size) {
  if (!out || size == 0) return 0;
  out[0] = '\0';
  if (!text) return 0;
  // Windows-1252 has one byte per character, so cutting the text to the
  // room left keeps the conversion inside the buffer.
  size_t n = wcslen(text);
  if (n > size - 1) n = size - 1;
  int written = n ? WideCharToMultiByte(CP_ACP, 0, text, int(n), out, int(size - 1), nullptr,
                                        nullptr)
                  : 0;
  out[written > 0 ? size_t(written) : 0] = '\0';
  return 0;
}

int wap_ansi_to_wide(const char* text, wchar_t* out, size_t size) {
  if (!out || size == 0) return 0;
  out[0] = L'\0';
  if (!text) return 0;
  size_t n = std::strlen(text);
  if (n > size - 1) n = size - 1;
  int written = n ? MultiByteToWideChar(CP_ACP, 0, text, int(n), out, int(size - 1)) : 0;
  out[written > 0 ? size_t(written) : 0] = L'\0';
  return 0;
}

// Row 7: the module's about box, inside the command frame.
int qvwabout() {
  CZvCommandScope scope;
  wchar_t help[64];
  swprintf_s(help, 64, L"%s.hlp", g_wap_app ? g_wap_app->appName : WAP_APP_NAME);
  show_about(help, 0);
  acedRetVoid();
  return 0;
}

// Row 27: the roll-mat part's about box; it runs without the frame.
int qvwravezeinfo() {
  show_about(WAP_HELP_FILE_RAVEZE, 10);
  acedRetVoid();
  return 0;
}
