// qvavolgcmddia: whether the module's dialog setting follows the host's
// CMDDIA ([Voorkeur] QVADIAVolgtCMDDIA of the user settings). Runs without
// the command frame: it changes nothing in the drawing.
#include <cstdint>

#include "arx/lispapi.h"
#include "core/tek_config.h"
#include "core/tek_switch_prompt.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_types.h"

namespace {

void refuse() {
  zv_ads_message(ZV_MB_OK, TEK_CFG_MSG, 1, ZV_T_NONE, nullptr, 44, ZV_T_NONE, nullptr, 5,
                 ZV_T_NONE, nullptr, 0);
}

}  // namespace

// Asks 0 or 1 (6/43; a message box of 6/1, 6/44 and 6/5 refuses other
// numbers); Enter writes the current value again, Esc changes nothing.
int tek_cmd_qvavolgcmddia() {
  int chosen = tek_ask_switch(43, tek_cfg_dia_follows_cmddia(), refuse);
  if (chosen >= 0) {
    int32_t value = chosen;
    zv_set_ini(tek_cfg_user_ini(), L"Voorkeur", L"QVADIAVolgtCMDDIA", ZV_T_SHORT, &value);
  }
  acedRetVoid();
  return 0;
}
