// qvalaaggrp, its group dialog qva_layer_group and group editor
// qva_edit_layer_group, and qvalginstl with its switch dialog
// qva_layer_instel (tek_layer_groups.h).
//
// Group and layer names come from the shared settings file, which any user
// of a network installation may edit; the LAYER command reads its names as
// patterns ("*" all layers, "," a list), so every name is sent escaped and
// a group entry switches exactly the layer it names.
#include "core/tek_layer_groups.h"

#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_command.h"
#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/adsdlg.h"
#include "arx/lispapi.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_layer_tools.h"
#include "core/tek_layers.h"
#include "core/tek_lisp.h"
#include "core/tek_pickers.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_select.h"
#include "zv_types.h"
#include "zv_values.h"

namespace {

// Section of the shared settings whose item values are the group names; each group's layers are
// the item values of a section named after the group.
const wchar_t kGroups[] = L"Laag-groepen";
// Stands for the current layer when typed as the layer name in qvalginstl; it is compared
// case-blind.
const wchar_t kCurrent[] = L"<CURRENT>";

// Kept while the module is loaded.
std::wstring g_group;                    // the chosen group
// Switch strings stay six characters long because init_toggles indexes positions 0 to 5 and
// read_toggles always returns six; both start with every switch off.
std::wstring g_group_switches = L"000000";
std::wstring g_single_switches = L"000000";
// Last screen position per dialog, stored by ads_done_positioned_dialog; -1 means the dialog has
// not been closed with OK yet and opens at the host's default place.
int g_pos[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};  // group dialog, editor, switch dialog

using Item = TekIniItem;

std::vector<Item> section_items(const wchar_t* section) {
  return tek_ini_section_items(tek_cfg_general_ini(), section);
}

// Case-blind comparison, so "Txt25" and "TXT25" count as the same group or layer.
bool same(const std::wstring& a, const std::wstring& b) { return wcscasecmp(a.c_str(), b.c_str()) == 0; }

std::wstring tile(ads_hdlg dlg, const wchar_t* key) {
  // One extra character leaves room for the terminator of a tile value of full length.
  wchar_t buf[TILE_STR_LIMIT + 1] = L"";
  ads_get_tile(dlg, key, buf, TILE_STR_LIMIT + 1);
  return buf;
}

void alert(int a, int b, int c, const wchar_t* value = nullptr) {
  zv_ads_message(ZV_MB_OK, 18, a, ZV_T_NONE, nullptr, b, value ? ZV_T_STRING : ZV_T_NONE, value, c, ZV_T_NONE,
                 nullptr, 0);
}

bool ask_yes(int a, int b, int c, const wchar_t* value) {
  return zv_ads_message(ZV_MB_YESNO, 18, a, ZV_T_NONE, nullptr, b, ZV_T_STRING, value, c, ZV_T_NONE, nullptr, 0) ==
         RTNORM;
}

void fill_list(ads_hdlg dlg, const wchar_t* key, const std::vector<Item>& items) {
  ads_start_list(dlg, key, LIST_NEW, 0);
  for (const Item& it : items) ads_add_list(it.value.c_str());
  ads_end_list();
}

// Selects value in the list (case-blind; the first line when it is not
// there) and shows it in nameKey; "" when the list is empty.
std::wstring select_value(ads_hdlg dlg, const wchar_t* key, const wchar_t* nameKey,
                          const std::vector<Item>& items, const std::wstring& value) {
  if (items.empty()) {
    ads_set_tile(dlg, nameKey, L"");
    return L"";
  }
  // Falls back to index 0 when no item matches, so an empty or unknown value selects the first
  // line.
  size_t at = 0;
  for (size_t k = 0; k < items.size(); ++k)
    if (same(items[k].value, value)) {
      at = k;
      break;
    }
  ads_set_tile(dlg, key, std::to_wstring(at).c_str());
  ads_set_tile(dlg, nameKey, items[at].value.c_str());
  return items[at].value;
}

// The number after a prefix of the item names: 1 + the highest (at least
// floor).
int next_number(const std::vector<Item>& items, size_t prefix, int floor) {
  // Starting one below floor makes floor the result when no name has a number above it, including
  // an empty list.
  int high = floor - 1;
  for (const Item& it : items)
    if (it.name.size() > prefix) {
      // Parses the digits after the prefix; a name whose tail is not a number reads as 0.
      int n = static_cast<int>(wcstol(it.name.c_str() + prefix, nullptr, 10));
      if (n > high) high = n;
    }
  return high + 1;
}

// --- The six toggles ---------------------------------------------------------

void on_toggle(ads_callback_packet* p) {
  // Only switching a toggle on clears its partner; switching one off leaves the other alone.
  if (!p->value || wcstol(p->value, nullptr, 10) == 0) return;
  wchar_t key[16] = L"";
  ads_get_attr_string(p->tile, L"key", key, 16);
  // The tile key begins with its digit, e.g. "3_toggle" gives n = 3 and partner 2, and "4_toggle"
  // gives partner 5, so each pair excludes the other.
  int n = key[0] - L'0';
  int partner = n % 2 ? n - 1 : n + 1;
  wchar_t other[16];
  _snwprintf_s(other, 16, _TRUNCATE, L"%d_toggle", partner);
  ads_set_tile(p->dialog, other, L"0");
}

void init_toggles(ads_hdlg dlg, const std::wstring& switches) {
  for (int k = 0; k < 6; ++k) {
    wchar_t key[16];
    _snwprintf_s(key, 16, _TRUNCATE, L"%d_toggle", k);
    // Any character other than '0' turns the toggle on.
    ads_set_tile(dlg, key, switches[static_cast<size_t>(k)] == L'0' ? L"0" : L"1");
    ads_action_tile(dlg, key, on_toggle);
  }
}

std::wstring read_toggles(ads_hdlg dlg) {
  std::wstring s;
  for (int k = 0; k < 6; ++k) {
    wchar_t key[16];
    _snwprintf_s(key, 16, _TRUNCATE, L"%d_toggle", k);
    std::wstring v = tile(dlg, key);
    // An empty tile counts as off, keeping the result six characters long.
    s += v.empty() ? L'0' : v[0];
  }
  return s;
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

ads_hdlg open_dialog(const wchar_t* name, int which, int label) {
  ads_hdlg dlg = nullptr;
  int* pos = g_pos[which];
  // The first open uses the default place; after an OK close it reopens where the user left it.
  int rc = pos[0] < 0 ? ads_new_dialog(name, tek_dcl_id, NULLCB, &dlg)
                      : ads_new_positioned_dialog(name, tek_dcl_id, NULLCB, pos[0], pos[1], &dlg);
  if (rc != RTNORM || !dlg) {
    tek_dialog_failed(name);
    return nullptr;
  }
  // Shared handle used elsewhere; nested dialogs overwrite it, which is why on_maintenance sets it
  // back.
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, label, tek_host_release_name);
  return dlg;
}

// --- Group editor ---------------------------------------------------------------

struct EditorState {
  std::wstring group;  // selected in groep_list
} g_ed;

void editor_fill_layers(ads_hdlg dlg, const std::wstring& layer) {
  // With no group selected the layer list is emptied rather than reading a section named "".
  std::vector<Item> layers = g_ed.group.empty() ? std::vector<Item>() : section_items(g_ed.group.c_str());
  fill_list(dlg, L"laag_list", layers);
  bool readable = !g_ed.group.empty() && zv_get_ini_rubriek_name(tek_cfg_general_ini(), std::wstring(g_ed.group).data()) == 0;
  ads_mode_tile(dlg, L"laag_list", readable ? MODE_ENABLE : MODE_DISABLE);
  select_value(dlg, L"laag_list", L"laag_naam", layers, layer);
}

void editor_fill(ads_hdlg dlg, const std::wstring& group) {
  std::vector<Item> groups = section_items(kGroups);
  fill_list(dlg, L"groep_list", groups);
  ads_mode_tile(dlg, L"groep_list", groups.empty() ? MODE_DISABLE : MODE_ENABLE);
  // Holds the group actually selected, or "" when there are no groups, so editor_fill_layers lists
  // that group's layers.
  g_ed.group = select_value(dlg, L"groep_list", L"groep_naam", groups, group);
  editor_fill_layers(dlg, L"");
}

void on_ed_group_list(ads_callback_packet* p) {
  std::vector<Item> groups = section_items(kGroups);
  // A missing value or an index outside the freshly read list is ignored, because the settings may
  // have changed since the list was filled.
  long k = p->value ? wcstol(p->value, nullptr, 10) : -1;
  if (k < 0 || static_cast<size_t>(k) >= groups.size()) return;
  std::wstring chosen = groups[static_cast<size_t>(k)].value;
  ads_set_tile(p->dialog, L"groep_naam", chosen.c_str());
  // Refills only for a different group (case-sensitive comparison), keeping the layer selection
  // otherwise.
  if (chosen != g_ed.group) editor_fill(p->dialog, chosen);
}

void on_add_group(ads_callback_packet* p) {
  std::wstring name = tile(p->dialog, L"groep_naam");
  if (name.empty()) return;
  std::vector<Item> groups = section_items(kGroups);
  for (const Item& it : groups)
    if (same(it.value, name)) return editor_fill(p->dialog, it.value);
  wchar_t item[32];
  // Item name is "Groep" plus one above the highest number after the five-character prefix, at
  // least 2: items Groep2 and Groep7 give Groep8, and no items give Groep2.
  _snwprintf_s(item, 32, _TRUNCATE, L"Groep%d", next_number(groups, 5, 2));
  zv_set_ini(tek_cfg_general_ini(), kGroups, item, ZV_T_STRING, name.c_str());
  editor_fill(p->dialog, name);
}

void on_del_group(ads_callback_packet* p) {
  std::wstring name = tile(p->dialog, L"groep_naam");
  if (name.empty()) {
    alert(1, 76, 77);
    ads_mode_tile(p->dialog, L"groep_naam", MODE_SETFOCUS);
    return;
  }
  // Nothing is deleted unless the user answers yes.
  if (!ask_yes(80, 83, 84, name.c_str())) return;
  // Removes the group's own layer section first, then its entry in Laag-groepen (the first exact
  // match only).
  zv_del_ini_rubriek(tek_cfg_general_ini(), name.c_str());
  for (const Item& it : section_items(kGroups))
    if (it.value == name) {
      zv_del_ini(tek_cfg_general_ini(), kGroups, it.name.c_str());
      break;
    }
  editor_fill(p->dialog, L"");
}

void on_layer_list(ads_callback_packet* p) {
  std::vector<Item> layers = section_items(g_ed.group.c_str());
  long k = p->value ? wcstol(p->value, nullptr, 10) : -1;
  if (k >= 0 && static_cast<size_t>(k) < layers.size())
    ads_set_tile(p->dialog, L"laag_naam", layers[static_cast<size_t>(k)].value.c_str());
}

void on_add_layer(ads_callback_packet* p) {
  std::wstring name = tile(p->dialog, L"laag_naam");
  // Blanks become underscores and letters upper case before the checks: "wap 50" becomes "WAP_50".
  for (wchar_t& c : name) c = c == L' ' ? L'_' : static_cast<wchar_t>(towupper(c));
  if (name.empty()) return;
  // A nonzero result refuses the name with a message and returns focus to the field.
  if (zv_symbol_name_check(name.c_str()) != 0) {
    alert(1, 88, 89, name.c_str());
    ads_mode_tile(p->dialog, L"laag_naam", MODE_SETFOCUS);
    return;
  }
  std::wstring group = g_ed.group;
  std::vector<Item> layers = section_items(group.c_str());
  for (const Item& it : layers)
    if (same(it.value, name)) return editor_fill_layers(p->dialog, it.value);
  bool readable = zv_get_ini_rubriek_name(tek_cfg_general_ini(), std::wstring(group).data()) == 0;
  wchar_t item[32];
  // Item name is "Laag" plus one above the highest number after the four-character prefix;
  // numbering starts at 2 when zv_get_ini_rubriek_name returns 0 for the group, otherwise at 1.
  _snwprintf_s(item, 32, _TRUNCATE, L"Laag%d", next_number(layers, 4, readable ? 2 : 1));
  zv_set_ini(tek_cfg_general_ini(), group.c_str(), item, ZV_T_STRING, name.c_str());
  editor_fill_layers(p->dialog, name);
}

void on_del_layer(ads_callback_packet* p) {
  std::wstring layer = tile(p->dialog, L"laag_naam");
  if (layer.empty()) {
    alert(1, 78, 79);
    ads_mode_tile(p->dialog, L"laag_naam", MODE_SETFOCUS);
    return;
  }
  if (!ask_yes(80, 81, 82, layer.c_str())) return;
  std::wstring group = tile(p->dialog, L"groep_naam");
  if (group.empty()) {
    alert(1, 76, 77);
    ads_mode_tile(p->dialog, L"groep_naam", MODE_SETFOCUS);
    return;
  }
  for (const Item& it : section_items(group.c_str()))
    if (it.value == layer) {
      zv_del_ini(tek_cfg_general_ini(), group.c_str(), it.name.c_str());
      break;
    }
  g_ed.group = group;
  editor_fill_layers(p->dialog, L"");
}

void on_pick_layer(ads_callback_packet* p) {
  std::wstring name = tile(p->dialog, L"laag_naam");
  // Reduces the field to its first word: "  TXT25 extra" becomes "TXT25", which then seeds the
  // picker.
  size_t b = name.find_first_not_of(L' ');
  name = b == std::wstring::npos ? L"" : name.substr(b);
  name = name.substr(0, name.find(L' '));
  wchar_t buf[TEK_LAYER_LEN];
  tek_copy_cut(buf, TEK_LAYER_LEN, name.c_str());
  // Result 0 means a layer was chosen; any other result leaves the field unchanged.
  if (tek_pick_layer_dialog(buf, TEK_LAYER_LEN, 1) == 0) {
    ads_set_tile(p->dialog, L"laag_naam", buf);
    ads_mode_tile(p->dialog, L"laag_naam", MODE_SETFOCUS);
  }
}

// Points at group_editor's argument only while that dialog runs; reset to null afterwards so a
// late callback cannot write through it.
std::wstring* g_editor_result = nullptr;

void on_editor_accept(ads_callback_packet* p) {
  if (g_editor_result) *g_editor_result = g_ed.group;
  ads_done_positioned_dialog(p->dialog, DLGOK, &g_pos[1][0], &g_pos[1][1]);
}

// The group editor for group (in and out). 0 OK, 1 Cancel, -32000.
int group_editor(std::wstring& group) {
  // Slot 1 of g_pos remembers this dialog's position.
  ads_hdlg dlg = open_dialog(L"qva_edit_layer_group", 1, 63);
  if (!dlg) return -32000;
  g_editor_result = &group;
  editor_fill(dlg, group);
  ads_action_tile(dlg, L"groep_list", on_ed_group_list);
  ads_action_tile(dlg, L"groep_naam", on_add_group);
  ads_action_tile(dlg, L"add_groep", on_add_group);
  ads_action_tile(dlg, L"del_groep", on_del_group);
  ads_action_tile(dlg, L"laag_list", on_layer_list);
  ads_action_tile(dlg, L"laag_naam", on_add_layer);
  ads_action_tile(dlg, L"add_layer", on_add_layer);
  ads_action_tile(dlg, L"del_layer", on_del_layer);
  ads_action_tile(dlg, L"pick_layer", on_pick_layer);
  ads_action_tile(dlg, L"accept", on_editor_accept);
  ads_action_tile(dlg, L"help", on_help);
  // Closing by any means other than accept leaves DLGCANCEL, reported as 1.
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  g_editor_result = nullptr;
  return status == DLGOK ? 0 : 1;
}

// --- Group dialog ------------------------------------------------------------------

bool group_listed(const std::wstring& name) {
  // Exact, case-sensitive match, unlike the case-blind selection in select_value.
  for (const Item& it : section_items(kGroups))
    if (it.value == name) return true;
  return false;
}

void fill_groups(ads_hdlg dlg, const std::wstring& group) {
  std::vector<Item> groups = section_items(kGroups);
  fill_list(dlg, L"groep_list", groups);
  ads_mode_tile(dlg, L"groep_list", groups.empty() ? MODE_DISABLE : MODE_ENABLE);
  select_value(dlg, L"groep_list", L"groep_naam", groups, group);
}

void on_group_list(ads_callback_packet* p) {
  std::vector<Item> groups = section_items(kGroups);
  long k = p->value ? wcstol(p->value, nullptr, 10) : -1;
  if (k >= 0 && static_cast<size_t>(k) < groups.size())
    ads_set_tile(p->dialog, L"groep_naam", groups[static_cast<size_t>(k)].value.c_str());
}

void on_group_name(ads_callback_packet* p) {
  std::wstring name = p->value ? p->value : L"";
  // Warns only when the field is left with Enter (CBR_SELECT) and holds a name that is not in
  // Laag-groepen.
  if (p->reason == CBR_SELECT && !name.empty() && !group_listed(name)) {
    alert(1, 74, 75);
    ads_mode_tile(p->dialog, L"groep_naam", MODE_SETFOCUS);
  }
}

void on_maintenance(ads_callback_packet* p) {
  std::wstring name = tile(p->dialog, L"groep_naam");
  if (name.empty()) {
    alert(1, 76, 77);
    ads_mode_tile(p->dialog, L"groep_naam", MODE_SETFOCUS);
    return;
  }
  // The editor works on a copy of the name; on OK the group selected there becomes the one shown
  // and selected here.
  if (group_editor(name) == 0) {
    // The nested editor replaced tek_dcl_hdlg with its own dialog; this restores it to the group
    // dialog.
    tek_dcl_hdlg = p->dialog;
    fill_groups(p->dialog, name);
  }
}

void on_group_accept(ads_callback_packet* p) {
  std::wstring name = tile(p->dialog, L"groep_naam");
  // Accept needs a name listed exactly in Laag-groepen; an empty name and an unknown one get
  // different messages.
  if (name.empty() || !group_listed(name)) {
    if (name.empty()) alert(1, 76, 77);
    else alert(1, 74, 75);
    ads_mode_tile(p->dialog, L"groep_naam", MODE_SETFOCUS);
    return;
  }
  g_group = name;
  // The toggles are stored only on OK; Cancel keeps the previous switches and group.
  g_group_switches = read_toggles(p->dialog);
  ads_done_positioned_dialog(p->dialog, DLGOK, &g_pos[0][0], &g_pos[0][1]);
}

int group_dialog() {
  ads_hdlg dlg = open_dialog(L"qva_layer_group", 0, 62);
  if (!dlg) return -32000;
  // At command level 1 the maintenance button is disabled, so groups cannot be edited from here.
  if (tek_cfg_command_level() == 1) ads_mode_tile(dlg, L"onderhoud", MODE_DISABLE);
  init_toggles(dlg, g_group_switches);
  fill_groups(dlg, g_group);
  ads_action_tile(dlg, L"groep_list", on_group_list);
  ads_action_tile(dlg, L"groep_naam", on_group_name);
  ads_action_tile(dlg, L"onderhoud", on_maintenance);
  ads_action_tile(dlg, L"accept", on_group_accept);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  return status == DLGOK ? 0 : 1;
}

// Runs "_.LAYER" with the values of tek_layer_switch_values.
void run_layer(const std::vector<std::wstring>& values) {
  // Builds one RTSTR resbuf per value, chained in order; the final "" ends the LAYER command's
  // prompts, and the chain is released after acedCmdS returns.
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const std::wstring& v : values) {
    resbuf* rb = acutBuildList(RTSTR, v.c_str(), 0);
    if (tail) tail->rbnext = rb; else head = rb;
    tail = rb;
  }
  acedCmdS(head);
  acutRelRb(head);
}

// --- Switch dialog -------------------------------------------------------------------

void on_switch_accept(ads_callback_packet* p) {
  g_single_switches = read_toggles(p->dialog);
  ads_done_positioned_dialog(p->dialog, DLGOK, &g_pos[2][0], &g_pos[2][1]);
}

int switch_dialog() {
  // Slot 2 of g_pos belongs to this dialog.
  ads_hdlg dlg = open_dialog(L"qva_layer_instel", 2, 77);
  if (!dlg) return -32000;
  init_toggles(dlg, g_single_switches);
  ads_action_tile(dlg, L"accept", on_switch_accept);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  return status == DLGOK ? 0 : 1;
}


}  // namespace

std::wstring tek_layer_literal(const std::wstring& name) {
  std::wstring out;
  for (wchar_t c : name) {
    // Each of these characters gets a backquote before it so LAYER reads it literally: "A-B,C"
    // becomes "A`-B`,C".
    if (wcschr(L"#@.*?~[]-,`", c)) out += L'`';
    out += c;
  }
  return out;
}

std::vector<std::wstring> tek_layer_switch_values(const std::wstring& switches,
                                                  const std::vector<std::wstring>& layers,
                                                  const std::wstring& current) {
  static const wchar_t* const kOptions[6] = {L"_ON", L"_OFF", L"_THAW", L"_FREEZE", L"_UNLOCK", L"_LOCK"};
  std::vector<std::wstring> v{L"_.LAYER"};
  // Only as many switches as the string holds are read; a short string applies fewer of them.
  for (size_t k = 0; k < 6 && k < switches.size(); ++k) {
    if (switches[k] == L'0') continue;
    for (const std::wstring& layer : layers) {
      if (layer.empty()) continue;
      bool isCurrent = same(layer, current);
      // The freeze switch (index 3) skips the current layer.
      if (k == 3 && isCurrent) continue;
      v.push_back(kOptions[k]);
      v.push_back(tek_layer_literal(layer));
      // "_OFF" on the current layer asks for confirmation; "_Y" answers it.
      if (k == 1 && isCurrent) v.push_back(L"_Y");
    }
  }
  // Example: switches "100100", layers {"X", "CUR"}, current "CUR" give "_.LAYER", "_ON", "X",
  // "_ON", "CUR", "_FREEZE", "X", "".
  v.push_back(L"");
  return v;
}

// Row 151.
int tek_cmd_qvalaaggrp() {
  TekCommandScope scope;
  if (group_dialog() == 0) {
    // The group's layers are the item values of the section named after it; an empty or missing
    // section runs nothing.
    std::vector<Item> items = section_items(g_group.c_str());
    if (!items.empty()) {
      std::vector<std::wstring> layers;
      for (const Item& it : items) layers.push_back(it.value);
      std::wstring current = tek_current_layer();
      bool go = true;
      // When freeze is on and the group holds the current layer, the user is asked first; "no"
      // cancels the whole LAYER command, not only the freeze.
      if (g_group_switches[3] != L'0')
        for (const std::wstring& l : layers)
          if (same(l, current)) go = zv_ads_message(ZV_MB_YESNO, 18, 85, ZV_T_NONE, nullptr, 86, ZV_T_STRING,
                                                    current.c_str(), 87, ZV_T_NONE, nullptr, 0) == RTNORM;
      if (go) run_layer(tek_layer_switch_values(g_group_switches, layers, current));
    }
  }
  // Returns no value to the calling expression, whatever the outcome.
  acedRetVoid();
  return 0;
}

// Row 173.
int tek_cmd_qvalginstl() {
  TekCommandScope scope;
  if (switch_dialog() != 0) {
    acedRetVoid();
    return 0;
  }
  std::wstring current = tek_current_layer();
  std::wstring layer;
  // With all six switches off no layer is asked for, and LAYER runs with only its name and the
  // closing "".
  bool chosen = g_single_switches == L"000000";
  if (!chosen) {
    bool pick = false;
    // The setting "Laag instel" decides between the layer dialog and a typed answer on the command
    // line.
    if (tek_cfg_use_dialog(L"Laag instel")) {
      wchar_t buf[TEK_LAYER_LEN];
      tek_copy_cut(buf, TEK_LAYER_LEN, current.c_str());
      int rc = tek_pick_layer_dialog(buf, TEK_LAYER_LEN, 1);
      // Dialog result 0 gives a layer; 101 asks to pick an object and use its layer; anything else
      // ends without a layer.
      if (rc == 0) layer = buf, chosen = true;
      else pick = rc == 101;
    } else {
      // Shows the layer screen menu while asking; "S=" afterwards switches the screen menu back.
      acedMenuCmd(tek_cfg_layer_screen_menu());
      wchar_t prompt[256] = L"", answer[257] = L"";
      zv_read_textline(prompt, 18, 119);
      int rc = acedGetString(0, prompt, answer);
      acedMenuCmd(L"S=");
      // An empty answer given with RTNORM means picking an object instead; any other result ends
      // without a layer.
      if (rc == RTNORM && answer[0]) layer = answer, chosen = true;
      else pick = rc == RTNORM;
    }
    if (pick) chosen = tek_pick_object_layer(layer);
    // "<CURRENT>", typed or picked, stands for the current layer.
    if (chosen && same(layer, kCurrent)) layer = current;
  }
  if (chosen) {
    std::vector<std::wstring> values = tek_layer_switch_values(g_single_switches, {layer}, current);
    // Only a message: tek_layer_switch_values already drops the freeze of the current layer, and
    // the other switches still run.
    if (g_single_switches.size() > 3 && g_single_switches[3] != L'0' && same(layer, current))
      acutPrintf(L"\nUnable to freeze current layer");
    run_layer(values);
  }
  acedRetVoid();
  return 0;
}
