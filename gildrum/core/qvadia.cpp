// qvadia: whether the module's commands show their dialogs or ask on the
// command line ([Voorkeur] UseDialogs of the user settings). Runs without
// the command frame: it changes nothing in the drawing.
#include <cstdint>

#include "arx/lispapi.h"
#include "core/tek_config.h"
#include "core/tek_switch_prompt.h"
#include "zv_catalog.h"
#include "zv_ini.h"
#include "zv_types.h"

namespace {

void refuse() { zv_print_message(TEK_CFG_MSG, 4, ZV_T_NONE, nullptr); }

}  // namespace

// While the setting follows the host's CMDDIA there is nothing to choose:
// message 6/50 shows the value. Otherwise 0 or 1 is asked (6/3; 6/4 refuses
// other numbers); Esc leaves the setting as it was.
int tek_cmd_qvadia() {
  int32_t current = tek_cfg_use_dialogs();
  if (tek_cfg_dia_follows_cmddia() == 1) {
    zv_print_message(TEK_CFG_MSG, 50, ZV_T_SHORT, &current);
  } else {
    int32_t chosen = tek_ask_switch(3, current, refuse);
    if (chosen >= 0) zv_set_ini(tek_cfg_user_ini(), L"Voorkeur", L"UseDialogs", ZV_T_SHORT, &chosen);
  }
  acedRetVoid();
  return 0;
}
