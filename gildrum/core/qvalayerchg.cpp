// qvalayerchg: moves the selected objects to a layer chosen in the layer
// picker, typed, or taken from a picked object. [Tekenhulp]
// DefaultVerplaatsLaag remembers the layer for the next run, unless it
// holds "<CURRENT>" (the proposal then follows the current layer) or is
// missing (the item is never created).
#include <cwchar>
#include <cwctype>
#include <string>

#include "arx/acedads.h"
#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "arx/lispapi.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_layer_commands.h"
#include "core/tek_layer_tools.h"
#include "core/tek_layers.h"
#include "core/tek_pickers.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"
#include "zv_ini.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_types.h"
#include "zv_values.h"

namespace {

const wchar_t kCurrent[] = L"<CURRENT>";

bool is_current_word(const std::wstring& s) { return wcscasecmp(s.c_str(), kCurrent) == 0; }

// The layer to move to; false when the user ends the choice.
bool choose(const std::wstring& proposal, std::wstring& layer) {
  bool pick = false;
  if (tek_cfg_use_dialog(L"VerplaatsLaag")) {
    wchar_t buf[TEK_LAYER_LEN];
    tek_copy_cut(buf, TEK_LAYER_LEN, proposal.c_str());
    int rc = tek_pick_layer_dialog(buf, TEK_LAYER_LEN, 1);
    if (rc == 0) layer = buf;
    else if (rc == 101) pick = true;
    else return false;
  } else {
    acedMenuCmd(tek_cfg_layer_screen_menu());
    wchar_t format[256] = L"", answer[257] = L"";
    zv_read_textline(format, 18, 117);
    const ArvFmtArg args[] = {ArvFmtArg::ofWStr(proposal.c_str())};
    acutPrintf(L"\n");
    int rc = acedGetString(0, arv_format_checked(format, args, 1).c_str(), answer);
    acedMenuCmd(L"S=");
    if (rc != RTNORM) return false;
    std::wstring typed = answer;
    for (wchar_t& c : typed) c = static_cast<wchar_t>(towupper(c));
    if (typed.empty()) layer = proposal;
    else if (typed == L"S") pick = true;
    else layer = typed;
  }
  return !pick || tek_pick_object_layer(layer);
}

}  // namespace

// Row 100.
int tek_cmd_qvalayerchg() {
  TekCommandScope scope;
  zv_print_message(18, 42, ZV_T_NONE, nullptr);
  EntityName ss;
  int32_t count = 0;
  if (zv_ssget(nullptr, nullptr, nullptr, nullptr, &ss, &count) != 0) {
    acedRetVoid();
    return 0;
  }
  wchar_t stored[TEK_LAYER_LEN] = L"";
  std::wstring remembered = kCurrent;
  if (zv_get_ini(tek_cfg_user_ini(), L"Tekenhulp", L"DefaultVerplaatsLaag", ZV_T_STRING, stored) == 0) {
    zv_trim(stored);
    remembered = stored;
  }
  std::wstring proposal = remembered.empty() || is_current_word(remembered) ? tek_current_layer() : remembered;
  std::wstring layer;
  if (choose(proposal, layer)) {
    std::wstring target = is_current_word(layer) ? tek_current_layer() : layer;
    // An object the host refuses to change (on a locked layer, or a name it
    // does not take) stays where it is, and the user is told so.
    int32_t refused = 0;
    for (int32_t k = 0; k < count; ++k) {
      ads_name e;
      if (acedSSName(ss.w, k, e) != RTNORM) continue;
      resbuf* data = acdbEntGet(e);
      if (!data) continue;
      if (zv_rb_set(data, 8, ZV_T_STRING, target.c_str(), 1) != 0 || acdbEntMod(data) != RTNORM) ++refused;
      acutRelRb(data);
    }
    zv_print_message(18, refused ? 218 : 118, ZV_T_STRING, layer.c_str());
    if (!is_current_word(remembered))
      zv_set_ini(tek_cfg_user_ini(), L"Tekenhulp", L"DefaultVerplaatsLaag", ZV_T_STRING, layer.c_str());
  }
  acedSSFree(ss.w);
  acedRetVoid();
  return 0;
}
