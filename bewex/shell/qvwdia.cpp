// qvwdia: switches the use of dialogs on or off ([Algemeen]
// GebruikDialoogvensters of BEWEX.INI). With dialogs off the commands ask on
// the command line, which scripts and users of the keyboard prefer.
#include "arx/aced_input.h"
#include "arx/acedads.h"
#include "shell/wap_app.h"
#include "shell/wap_settings.h"
#include "zv_catalog.h"
#include "zv_ini.h"

// Row 9: asks 0 or 1 (Enter keeps the current value) until one of them is
// given; message 5/3 refuses anything else. The choice is written to
// BEWEX.INI at once, so it holds for the next host run too. Esc ends the
// command and leaves the setting as it was.
int qvwdia() {
  CZvCommandScope scope;
  const wchar_t* ini = wap_settings_ini();
  int32_t current = wap_ini_get_switch(ini, L"Algemeen", L"GebruikDialoogvensters", 1);
  wchar_t prompt[256];
  zv_get_message(prompt, 5, 2, ZV_T_SHORT, &current);
  for (;;) {
    acutPrintf(L"\n");
    int value = current;
    int rc = acedGetInt(prompt, &value);
    if (rc == RTNONE) {
      value = current;
    } else if (rc != RTNORM) {
      break;
    }
    if (value == 0 || value == 1) {
      int32_t stored = value;
      if (zv_set_ini(ini, L"Algemeen", L"GebruikDialoogvensters", ZV_T_SHORT, &stored) == 0)
        zv_write_ini(ini, 1);
      break;
    }
    zv_print_message(5, 3, ZV_T_NONE, nullptr);
  }
  acedRetVoid();
  return 0;
}
