// The drafting module's command qvadebug: changes the debug level at run
// time and deletes the log file. Its row runs without the command frame.
#include "arx/aced_input.h"
#include "arx/acedads.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "zv_debug.h"

// Shared with zv_debug.cpp: the level as read once from ZV_DEBUG, and the
// level set without remembering the previous one.
int32_t zv_debug_level_read();
void zv_debug_level_force(int32_t level);

int zv_cmd_qvadebug() {
  int32_t level = zv_debug_level_read();
  // No ZV_DEBUG: the log is off for this run and nothing is asked.
  if (level == -2) {
    acedRetVoid();
    return 0;
  }
  const std::wstring prompt = arv_format(L"\nGeef nieuw DEBUG-nivo (0/1/2/3) <%d> : ", level);
  int answer = level;
  const int rc = acedGetInt(prompt.c_str(), &answer);
  if (rc == RTNORM || rc == RTNONE) {
    if (rc == RTNONE) answer = level;
    if (answer >= 0 && answer <= 3) level = answer;
    else acutPrintf(L"Waarde ZV_DEBUG ongewijzigd!\n");
    zv_debug_level_force(level);
  }
  if (_waccess(L"debug.dat", 0) == 0) {
    zv_debug_print(L"\nTemporary file \"DEBUG.DAT\" is being deleted!\n");
    _wremove(L"DEBUG.DAT");
  }
  acedRetVoid();
  return 0;
}
