// qvwversie: prints the module's version on the command line. It runs
// without the command frame, so it can be typed at any moment.
#include "arx/acedads.h"
#include "shell/wap_app.h"
#include "zv_catalog.h"

// Row 8: message 4/3 with the version text, then the version suffix,
// between two new lines.
int qvwversie() {
  wchar_t text[256];
  zv_get_message(text, 4, 3, ZV_T_STRING, WAP_VERSION_TEXT);
  acutPrintf(L"\n");
  acutPrintf(L"%s%s", text, g_wap_app ? g_wap_app->versionSuffix : L"");
  acutPrintf(L"\n");
  acedRetVoid();
  return 0;
}
