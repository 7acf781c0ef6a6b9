// Stand-in for the maker's about-box library: shows an AboutInfo record's
// texts in a message box (win32/aboutlib.h).
#include "win32/aboutlib.h"

#include <string>

#include "arx/acedads.h"
#include "platform/codec.h"
#include "win32/winuser.h"

namespace {

arv::AboutObserver g_observer = nullptr;

// An ANSI text of the record as wide text; a null pointer reads as empty.
std::wstring wide(const char* ansi) {
  std::wstring out;
  if (!ansi) return out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(ansi); *p; ++p)
    out += arv::cp1252_to_wide(*p);
  return out;
}

}  // namespace

int ShowDlgAbout(HINSTANCE, HINSTANCE, AboutInfo info) {
  if (g_observer) g_observer(info);
  std::wstring text;
  for (const char* part : {info.title, info.subtitle, info.version, info.notice}) {
    std::wstring w = wide(part);
    if (w.empty()) continue;
    if (!text.empty()) text += L"\n";
    text += w;
  }
  std::wstring help = wide(info.helpFile);
  if (!help.empty()) text += L"\nHelp: " + help;
  return MessageBoxW(adsw_acadMainWnd(), text.c_str(), L"Info", MB_OK | MB_ICONINFORMATION);
}

namespace arv {
void about_set_observer(AboutObserver observer) { g_observer = observer; }
}  // namespace arv
