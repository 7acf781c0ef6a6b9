// The 0/1 question of qvadia and qvavolgcmddia (see tek_switch_prompt.h).
#include "core/tek_switch_prompt.h"

#include <cstdint>

#include "arx/aced_input.h"
#include "arx/acedads.h"
#include "core/tek_config.h"
#include "zv_catalog.h"
#include "zv_types.h"

int tek_ask_switch(int promptNumber, int current, void (*refuse)()) {
  wchar_t prompt[256];
  int32_t shown = current;
  zv_get_message(prompt, TEK_CFG_MSG, promptNumber, ZV_T_SHORT, &shown);
  for (;;) {
    acutPrintf(L"\n");
    int value = current;
    int rc = acedGetInt(prompt, &value);
    if (rc == RTNONE) value = current;
    else if (rc != RTNORM) return -1;
    if (value == 0 || value == 1) return value;
    if (refuse) refuse();
  }
}
