// The three layer commands (tek_layer_tools.h): qvacurlaag, qvadellaag and
// qvaentbylyr, which share the choice of a layer: the layer picker or a
// question on the command line, as the command's dialog switch says, or an
// object picked on the layer.
#include <string>

#include "arx/acedads.h"
#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "arx/lispapi.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_layer_tools.h"
#include "core/tek_layers.h"
#include "core/tek_pickers.h"
#include "zv_catalog.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_types.h"
#include "zv_values.h"

namespace {

const wchar_t kCurrent[] = L"<CURRENT>";

std::wstring message(int number) {
  wchar_t text[512] = L"";
  zv_read_textline(text, 18, number);
  return text;
}

}  // namespace

std::wstring tek_current_layer() {
  wchar_t layer[TEK_LAYER_LEN] = L"";
  zv_get_var(L"CLAYER", ZV_T_STRING, layer, TEK_LAYER_LEN);
  return layer;
}

bool tek_pick_object_layer(std::wstring& layer) {
  EntityName ent;
  if (zv_entsel(message(44).c_str(), &ent, nullptr, nullptr) != 0) return false;
  wchar_t buf[TEK_LAYER_LEN] = L"";
  if (tek_entity_layer(ent, buf, TEK_LAYER_LEN) != 0) return false;
  layer = buf;
  return true;
}

namespace {

// The layer a command works on: the picker when its dialog switch is on,
// else the question of message prompt (Enter: pick an object). False when
// the user ends the choice.
bool choose_layer(const wchar_t* dialogKey, int prompt, std::wstring& layer) {
  std::wstring current = tek_current_layer();
  if (tek_cfg_use_dialog(dialogKey)) {
    wchar_t buf[TEK_LAYER_LEN];
    tek_copy_cut(buf, TEK_LAYER_LEN, current.c_str());
    int rc = tek_pick_layer_dialog(buf, TEK_LAYER_LEN, 1);
    if (rc == 0) {
      layer = buf;
      return true;
    }
    return rc == 101 && tek_pick_object_layer(layer);
  }
  acedMenuCmd(tek_cfg_layer_screen_menu());
  wchar_t answer[257] = L"";
  acutPrintf(L"\n");
  int rc = acedGetString(0, message(prompt).c_str(), answer);
  acedMenuCmd(L"S=");
  if (rc != RTNORM) return false;
  if (answer[0]) {
    layer = answer;
    return true;
  }
  return tek_pick_object_layer(layer);
}

// Every object on the layer in the whole drawing; the count (0: none).
int32_t select_layer(const std::wstring& layer, EntityName* ss) {
  resbuf* filter = acutBuildList(8, layer.c_str(), 0);
  int32_t count = 0;
  if (zv_ssget(L"X", nullptr, nullptr, filter, ss, &count) != 0) count = 0;
  acutRelRb(filter);
  return count;
}

// "<CURRENT>" stands for the current layer.
std::wstring resolved(const std::wstring& layer) {
  return wcscasecmp(layer.c_str(), kCurrent) == 0 ? tek_current_layer() : layer;
}

}  // namespace

// Row 96: the chosen layer is the one the command frame makes current at
// its end.
int tek_cmd_qvacurlaag() {
  TekCommandScope scope;
  std::wstring layer;
  if (choose_layer(L"Andere laag", 122, layer) && wcscasecmp(layer.c_str(), kCurrent) != 0)
    zv_saved_layer_set(layer.c_str());
  acedRetVoid();
  return 0;
}

// Row 97: erases every object on the layer; nothing on a locked layer.
int tek_cmd_qvadellaag() {
  TekCommandScope scope;
  std::wstring layer;
  if (choose_layer(L"Verwijder Laag", 43, layer)) {
    layer = resolved(layer);
    resbuf* rec = acdbTblSearch(L"LAYER", layer.c_str(), 0);
    int32_t flags = 0;
    bool locked = rec && zv_rb_get(rec, 70, ZV_T_SHORT, &flags, 1) == 0 && (flags & 4);
    acutRelRb(rec);
    EntityName ss;
    int32_t count = 0;
    if (locked) {
      zv_print_message(18, 137, ZV_T_STRING, layer.c_str());
    } else if ((count = select_layer(layer, &ss)) > 0) {
      zv_erase(ss);
      acedSSFree(ss.w);
      if (count == 1) zv_print_message(18, 45, ZV_T_NONE, nullptr);
      else zv_print_message(18, 46, ZV_T_LONG, &count);
    }
  }
  acedRetVoid();
  return 0;
}

// Row 98: colour and linetype BYLAYER for every object on the layer.
int tek_cmd_qvaentbylyr() {
  TekCommandScope scope;
  std::wstring layer;
  if (choose_layer(L"EntitieBylayer", 119, layer)) {
    layer = resolved(layer);
    EntityName ss;
    int32_t count = select_layer(layer, &ss);
    if (count == 0) {
      zv_print_message(18, 121, ZV_T_STRING, layer.c_str());
    } else {
      acedCommandS(RTSTR, L"_.CHPROP", RTPICKS, ss.w, RTSTR, L"", RTSTR, L"_C", RTSTR, L"BYLAYER", RTSTR,
                   L"_LT", RTSTR, L"BYLAYER", RTSTR, L"", RTNONE);
      zv_print_message(18, 120, ZV_T_LONG, &count);
      acedSSFree(ss.w);
    }
  }
  acedRetVoid();
  return 0;
}
