// WinHelpW: there is no help viewer; the request is written into the
// transcript, so a script or test sees which page a user would get.
#include "arx/acedads.h"
#include "../arx/host_internal.h"
#include "platform/session.h"

#include <string>

static std::wstring commandName(UINT command) {
  switch (command) {
    case HELP_CONTEXT: return L"HELP_CONTEXT";
    case HELP_QUIT: return L"HELP_QUIT";
    case HELP_INDEX: return L"HELP_INDEX";
    case HELP_HELPONHELP: return L"HELP_HELPONHELP";
    case HELP_SETINDEX: return L"HELP_SETINDEX";
    case HELP_KEY: return L"HELP_KEY";
    case HELP_FINDER: return L"HELP_FINDER";
    default: return L"command " + std::to_wstring(command);
  }
}

BOOL WinHelpW(HWND, LPCWSTR file, UINT command, ULONG_PTR data) {
  if (!file && command != HELP_QUIT) return FALSE;
  std::wstring topic = command == HELP_KEY && data
                           ? std::wstring(reinterpret_cast<const wchar_t*>(data))
                           : std::to_wstring(static_cast<unsigned long long>(data));
  arv::transcript_write(L"\n[Help: " + std::wstring(file ? file : L"") + L", " + commandName(command) +
                        L", topic " + topic + L"]");
  return TRUE;
}
