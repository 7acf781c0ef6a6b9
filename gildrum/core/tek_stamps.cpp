// Stamp definitions: a stamp is a title block, a drawing with attributes
// that qvaplstmpl inserts and fills. The shared settings keep the list of
// stamp names ([Stempels] "Stempel%d") and per stamp ("Stempel %s") its
// drawing (StempelTekening) and the attributes to fill ("Attribuut%d",
// "Omschrijving%d", "GegTypeVariabel%d": 1 asked at every placement, 0
// filled automatically).
//
// qvadfstmpl chooses (or makes, or deletes) a stamp in qva_stempel_naam and
// lists its attributes in qva_def_stempel; qvaplstmpl uses the same choice
// dialog. While qva_def_stempel is open the attributes are a list of
// StampAttributeItem records, tags and descriptions cut to their fields.
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_stamps.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_dcllist.h"
#include "zv_dlghelp.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_types.h"
#include "zv_values.h"

namespace {

const wchar_t kChooseDialog[] = L"qva_stempel_naam";
const wchar_t kDefineDialog[] = L"qva_def_stempel";
const wchar_t kStamps[] = L"Stempels";

int g_choose_x = -1, g_choose_y = -1;  // where each dialog was last closed with OK
int g_define_x = -1, g_define_y = -1;

// One attribute of the stamp being defined.
struct StampAttributeItem {
  wchar_t description[TEK_STAMP_DESC_LEN];  // prompt text
  wchar_t tag[TEK_STAMP_TAG_LEN];           // attribute tag, upper case
  int32_t variable;                         // 1 asked at each placement
  StampAttributeItem* next;                 // next in the order read or added
};

StampAttributeItem* g_items = nullptr;     // the list while qva_def_stempel is open
StampAttributeItem* g_selected = nullptr;  // its selected item
wchar_t* g_choose_name = nullptr;          // the caller's name buffer (TEK_STAMP_NAME_LEN)
bool g_choose_define = false;

void box(int a, int b, int c, const wchar_t* text = nullptr) {
  zv_ads_message(ZV_MB_OK, 8, a, ZV_T_NONE, nullptr, b, text ? ZV_T_STRING : ZV_T_NONE, text, c,
                 ZV_T_NONE, nullptr, 0);
}

// The file name of the stamp's drawing, or message 8/63, into cur_block.
void show_drawing(ads_hdlg dlg, const wchar_t* name) {
  wchar_t path[ZV_PATH_LEN] = L"";
  wchar_t text[ZV_PATH_LEN] = L"";
  if (name[0] && tek_stamp_drawing(name, path, ZV_PATH_LEN)) {
    const wchar_t* file = path;
    for (const wchar_t* c = path; *c; ++c)
      if (*c == L'\\' || *c == L'/' || *c == L':') file = c + 1;
    tek_copy_cut(text, ZV_PATH_LEN, file);
  } else {
    zv_get_message(text, 8, 63, ZV_T_NONE, nullptr);
  }
  ads_set_tile(dlg, L"cur_block", text);
}

void tile_text(ads_hdlg dlg, const wchar_t* key, wchar_t* out, size_t size, size_t limit) {
  wchar_t text[TILE_STR_LIMIT + 1] = L"";
  ads_get_tile(dlg, key, text, TILE_STR_LIMIT + 1);
  if (wcslen(text) > limit) text[limit] = L'\0';
  tek_copy_cut(out, size, text);
}

// --- qva_stempel_naam ------------------------------------------------------------

void choose_list(ads_callback_packet* p) {
  wchar_t name[ZV_DCLLIST_TEXT_LEN] = L"";
  if (zv_list_get_selected(p->dialog, L"stempel_list", name) != 0) return;
  ads_set_tile(p->dialog, L"stemp_naam", name);
  show_drawing(p->dialog, name);
}

bool name_given(ads_hdlg dlg, wchar_t* name) {
  tile_text(dlg, L"stemp_naam", name, TEK_STAMP_NAME_LEN, 29);
  if (name[0]) return true;
  box(43, 64, 65);
  ads_mode_tile(dlg, L"stemp_naam", MODE_SETFOCUS);
  return false;
}

void choose_name(ads_callback_packet* p) {
  wchar_t name[TEK_STAMP_NAME_LEN];
  tile_text(p->dialog, L"stemp_naam", name, TEK_STAMP_NAME_LEN, 29);
  zv_list_select_value(p->dialog, L"stempel_list", name);
  show_drawing(p->dialog, name);
  if (p->reason == CBR_SELECT && name_given(p->dialog, name))
    ads_mode_tile(p->dialog, L"accept", MODE_SETFOCUS);
}

void choose_pick(ads_callback_packet* p) {
  wchar_t name[TEK_STAMP_NAME_LEN];
  if (!name_given(p->dialog, name)) return;
  wchar_t proposed[ZV_PATH_LEN] = L"";
  if (!tek_stamp_drawing(name, proposed, ZV_PATH_LEN))
    _snwprintf_s(proposed, ZV_PATH_LEN, _TRUNCATE, L"%sSTEMPEL.DWG", tek_cfg_user_dir());
  wchar_t title[ZV_INI_VALUE_LEN];
  zv_get_message(title, 8, 66, ZV_T_STRING, tek_host_release_name);
  resbuf result{};
  if (acedGetFileD(title, proposed, L"DWG", 2, &result) != RTNORM || result.restype != RTSTR) return;
  wchar_t section[ZV_INI_VALUE_LEN];
  _snwprintf_s(section, ZV_INI_VALUE_LEN, _TRUNCATE, L"Stempel %s", name);
  zv_set_ini(tek_cfg_general_ini(), section, L"StempelTekening", ZV_T_STRING, result.resval.rstring);
  free(result.resval.rstring);
  show_drawing(p->dialog, name);
}

void choose_accept(ads_callback_packet* p) {
  wchar_t name[TEK_STAMP_NAME_LEN];
  if (!name_given(p->dialog, name)) return;
  tek_copy_cut(g_choose_name, TEK_STAMP_NAME_LEN, name);
  wchar_t path[ZV_PATH_LEN];
  if (tek_stamp_drawing(name, path, ZV_PATH_LEN)) {
    ads_done_positioned_dialog(p->dialog, DLGOK, &g_choose_x, &g_choose_y);
    return;
  }
  box(43, 69, 73);
  ads_mode_tile(p->dialog, L"pick_block", MODE_SETFOCUS);
}

void choose_delete(ads_callback_packet* p) {
  wchar_t name[TEK_STAMP_NAME_LEN];
  tile_text(p->dialog, L"stemp_naam", name, TEK_STAMP_NAME_LEN, 79);
  if (!name[0]) {
    box(43, 64, 65);
    return;
  }
  if (zv_list_select_value(p->dialog, L"stempel_list", name) != 0) {
    box(43, 102, 103, name);
    return;
  }
  if (zv_ads_message(ZV_MB_YESNO, 8, 80, ZV_T_NONE, nullptr, 101, ZV_T_STRING, name, 98, ZV_T_NONE,
                     nullptr, 0) != RTNORM)
    return;
  const wchar_t* ini = tek_cfg_general_ini();
  wchar_t section[ZV_INI_VALUE_LEN];
  _snwprintf_s(section, ZV_INI_VALUE_LEN, _TRUNCATE, L"Stempel %s", name);
  zv_del_ini_rubriek(ini, section);
  zv_list_remove(p->dialog, L"stempel_list", -1);
  for (int i = 1; i <= 1000; ++i) {
    wchar_t item[32], value[ZV_INI_VALUE_LEN] = L"";
    _snwprintf_s(item, 32, _TRUNCATE, L"Stempel%d", i);
    if (zv_get_ini(ini, kStamps, item, ZV_T_STRING, value) == 0 && wcscmp(value, name) == 0) {
      zv_del_ini(ini, kStamps, item);
      break;
    }
  }
  wchar_t next[ZV_DCLLIST_TEXT_LEN] = L"";
  zv_list_get_selected(p->dialog, L"stempel_list", next);
  ads_set_tile(p->dialog, L"stemp_naam", next);
  show_drawing(p->dialog, next);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

// --- qva_def_stempel -----------------------------------------------------------------

void items_free() {
  while (g_items) {
    StampAttributeItem* next = g_items->next;
    delete g_items;
    g_items = next;
  }
  g_selected = nullptr;
}

StampAttributeItem* item_append(const wchar_t* tag, const wchar_t* description, int variable) {
  StampAttributeItem* item = new StampAttributeItem{};
  tek_copy_cut(item->tag, TEK_STAMP_TAG_LEN, tag);
  for (wchar_t* c = item->tag; *c; ++c) *c = wchar_t(towupper(*c));
  tek_copy_cut(item->description, TEK_STAMP_DESC_LEN, description);
  item->variable = variable ? 1 : 0;
  StampAttributeItem** at = &g_items;
  while (*at) at = &(*at)->next;
  *at = item;
  return item;
}

StampAttributeItem* item_find(const wchar_t* tag) {
  for (StampAttributeItem* i = g_items; i; i = i->next)
    if (wcscasecmp(i->tag, tag) == 0) return i;
  return nullptr;
}

// Shows the list (rebuilt when asked, sorted by tag) and the selected item.
void refresh(ads_hdlg dlg, bool rebuild) {
  if (rebuild) {
    zv_list_create(dlg, L"item_list", ZV_T_STRING, L"%s", 1);
    for (StampAttributeItem* i = g_items; i; i = i->next) zv_list_add(i->tag);
    zv_list_show();
  }
  if (g_selected) {
    zv_list_select_value(dlg, L"item_list", g_selected->tag);
    ads_set_tile(dlg, L"attribute", g_selected->tag);
    ads_set_tile(dlg, L"omschrijving", g_selected->description);
    ads_set_tile(dlg, g_selected->variable ? L"1_type" : L"0_type", L"1");
    ads_mode_tile(dlg, L"item_list", MODE_ENABLE);
    ads_mode_tile(dlg, L"delete", MODE_ENABLE);
  } else {
    ads_mode_tile(dlg, L"item_list", MODE_DISABLE);
    ads_mode_tile(dlg, L"delete", MODE_DISABLE);
    ads_set_tile(dlg, L"attribute", L"");
    ads_set_tile(dlg, L"omschrijving", L"");
    ads_set_tile(dlg, L"1_type", L"1");
  }
}

// The edited tag (upper case) and description; false with the box and the
// focus on the field when either is not valid.
bool edits_valid(ads_hdlg dlg, wchar_t* tag, wchar_t* description, bool quiet = false) {
  tile_text(dlg, L"attribute", tag, TEK_STAMP_TAG_LEN, 30);
  for (wchar_t* c = tag; *c; ++c) *c = wchar_t(towupper(*c));
  tile_text(dlg, L"omschrijving", description, TEK_STAMP_DESC_LEN, 79);
  int problem = !tag[0] ? 70 : zv_symbol_name_check(tag) != 0 ? 72 : !description[0] ? 68 : 0;
  if (problem && !quiet) {
    if (problem == 68) zv_ads_message(ZV_MB_OK, 8, 43, ZV_T_NONE, nullptr, 68, ZV_T_NONE, nullptr, 0,
                                      ZV_T_NONE, nullptr, 0);
    else box(43, problem, 71);
    ads_mode_tile(dlg, problem == 68 ? L"omschrijving" : L"attribute", MODE_SETFOCUS);
  }
  return problem == 0;
}

int edited_flag(ads_hdlg dlg) {
  wchar_t v[8] = L"";
  ads_get_tile(dlg, L"1_type", v, 8);
  return wcscmp(v, L"1") == 0 ? 1 : 0;
}

void define_accept(ads_callback_packet* p) {
  wchar_t tag[TEK_STAMP_TAG_LEN], description[TEK_STAMP_DESC_LEN];
  if (edits_valid(p->dialog, tag, description))
    ads_done_positioned_dialog(p->dialog, DLGOK, &g_define_x, &g_define_y);
}

void define_add(ads_callback_packet* p) {
  wchar_t tag[TEK_STAMP_TAG_LEN], description[TEK_STAMP_DESC_LEN];
  if (!edits_valid(p->dialog, tag, description)) return;
  StampAttributeItem* item = item_find(tag);
  if (item) {
    tek_copy_cut(item->description, TEK_STAMP_DESC_LEN, description);
    item->variable = edited_flag(p->dialog);
  } else {
    item = item_append(tag, description, edited_flag(p->dialog));
  }
  g_selected = item;
  refresh(p->dialog, true);
  ads_mode_tile(p->dialog, L"attribute", MODE_SETFOCUS);
}

void define_description(ads_callback_packet* p) {
  if (p->reason == CBR_SELECT) define_add(p);
}

void define_attribute(ads_callback_packet* p) {
  wchar_t tag[TEK_STAMP_TAG_LEN];
  tile_text(p->dialog, L"attribute", tag, TEK_STAMP_TAG_LEN, 30);
  for (wchar_t* c = tag; *c; ++c) *c = wchar_t(towupper(*c));
  if (!tag[0]) return;
  if (zv_symbol_name_check(tag) != 0) {
    box(43, 72, 71);
    ads_mode_tile(p->dialog, L"attribute", MODE_SETFOCUS);
    return;
  }
  ads_set_tile(p->dialog, L"attribute", tag);
  if (StampAttributeItem* item = item_find(tag)) {
    g_selected = item;
    refresh(p->dialog, false);
  } else {
    ads_set_tile(p->dialog, L"omschrijving", L"");
  }
}

void define_list(ads_callback_packet* p) {
  wchar_t tag[TEK_STAMP_TAG_LEN], description[TEK_STAMP_DESC_LEN];
  if (edits_valid(p->dialog, tag, description, true)) {
    if (StampAttributeItem* item = item_find(tag)) {
      tek_copy_cut(item->description, TEK_STAMP_DESC_LEN, description);
      item->variable = edited_flag(p->dialog);
    }
  }
  wchar_t chosen[ZV_DCLLIST_TEXT_LEN] = L"";
  if (zv_list_get_selected(p->dialog, L"item_list", chosen) != 0) return;
  if (StampAttributeItem* item = item_find(chosen)) g_selected = item;
  refresh(p->dialog, false);
}

void define_delete(ads_callback_packet* p) {
  wchar_t tag[ZV_DCLLIST_TEXT_LEN] = L"";
  if (zv_list_get_selected(p->dialog, L"item_list", tag) != 0) return;
  StampAttributeItem* item = item_find(tag);
  if (!item || zv_ads_message(ZV_MB_YESNO, 8, 80, ZV_T_NONE, nullptr, 81, ZV_T_STRING, tag, 82,
                              ZV_T_NONE, nullptr, 0) != RTNORM)
    return;
  StampAttributeItem* before = nullptr;
  for (StampAttributeItem* i = g_items; i && i != item; i = i->next) before = i;
  (before ? before->next : g_items) = item->next;
  g_selected = item->next ? item->next : before;
  delete item;
  refresh(p->dialog, true);
}

// Every attribute definition of the drawing not listed yet, with its prompt
// as description and asked at every placement.
void define_read_attdefs(ads_callback_packet* p) {
  EntityName ss;
  int32_t count = 0;
  resbuf* filter = acutBuildList(RTDXF0, L"ATTDEF", 0);
  bool found = zv_ssget(L"X", nullptr, nullptr, filter, &ss, &count) == 0;
  acutRelRb(filter);
  if (!found) return;
  for (int32_t i = 0; i < count; ++i) {
    EntityName e;
    if (acedSSName(ss.w, i, e.w) != RTNORM) continue;
    resbuf* l = acdbEntGet(e.w);
    wchar_t tag[ZV_INI_VALUE_LEN] = L"", prompt[ZV_INI_VALUE_LEN] = L"";
    zv_rb_get(l, 2, ZV_T_STRING, tag, 1);
    zv_rb_get(l, 3, ZV_T_STRING, prompt, 1);
    acutRelRb(l);
    wchar_t cut[TEK_STAMP_TAG_LEN];
    tek_copy_cut(cut, TEK_STAMP_TAG_LEN, tag);
    if (!cut[0] || item_find(cut)) continue;
    StampAttributeItem* added = item_append(cut, prompt, 1);
    if (!g_selected || wcscmp(added->tag, g_selected->tag) < 0) g_selected = added;
  }
  acedSSFree(ss.w);
  refresh(p->dialog, true);
}

}  // namespace

bool tek_stamp_drawing(const wchar_t* name, wchar_t* path, size_t size) {
  wchar_t section[ZV_INI_VALUE_LEN];
  _snwprintf_s(section, ZV_INI_VALUE_LEN, _TRUNCATE, L"Stempel %s", name);
  path[0] = L'\0';
  return zv_get_ini(tek_cfg_general_ini(), section, L"StempelTekening", ZV_T_STRING, path, size) == 0 &&
         path[0];
}

int tek_stamp_choose(wchar_t* name, int definitionMode) {
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kChooseDialog, tek_dcl_id, NULLCB, g_choose_x, g_choose_y, &dlg) !=
          RTNORM ||
      !dlg)
    return tek_dialog_failed(kChooseDialog);
  tek_dcl_hdlg = dlg;
  g_choose_name = name;
  g_choose_define = definitionMode != 0;
  zv_dcl_label(dlg, 3, 13, tek_host_release_name);
  const wchar_t* ini = tek_cfg_general_ini();
  if (zv_list_from_ini(dlg, L"stempel_list", ini, kStamps, ZvIniListMode::Values, nullptr) != 0) {
    ads_mode_tile(dlg, L"stempel_list", MODE_DISABLE);
  } else {
    wchar_t chosen[TEK_STAMP_NAME_LEN] = L"";
    if (zv_get_ini(tek_cfg_user_ini(), L"Algemeen", L"DefaultStempel", ZV_T_STRING, chosen) == 0 &&
        chosen[0]) {
      zv_list_select_value(dlg, L"stempel_list", chosen);
    } else {
      wchar_t first[ZV_DCLLIST_TEXT_LEN] = L"";
      zv_list_get_item(dlg, L"stempel_list", 0, first);
      tek_copy_cut(chosen, TEK_STAMP_NAME_LEN, first);
      ads_set_tile(dlg, L"stempel_list", L"0");
    }
    ads_set_tile(dlg, L"stemp_naam", chosen);
    show_drawing(dlg, chosen);
  }
  if (!g_choose_define || tek_cfg_command_level() == 1) ads_mode_tile(dlg, L"delete", MODE_DISABLE);
  ads_action_tile(dlg, L"stempel_list", choose_list);
  ads_action_tile(dlg, L"stemp_naam", choose_name);
  ads_action_tile(dlg, L"pick_block", choose_pick);
  ads_action_tile(dlg, L"delete", choose_delete);
  ads_action_tile(dlg, L"accept", choose_accept);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  zv_list_free_dialog(dlg);
  g_choose_name = nullptr;
  return status == DLGOK ? 0 : 1;
}

int tek_stamp_define(const wchar_t* name) {
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDefineDialog, tek_dcl_id, NULLCB, g_define_x, g_define_y, &dlg) !=
          RTNORM ||
      !dlg)
    return tek_dialog_failed(kDefineDialog);
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, 11, tek_host_release_name);
  wchar_t text[ZV_INI_VALUE_LEN];
  zv_get_message(text, 8, 67, ZV_T_STRING, name);
  ads_set_tile(dlg, L"cur_stemp", text);
  const wchar_t* ini = tek_cfg_general_ini();
  wchar_t section[ZV_INI_VALUE_LEN];
  _snwprintf_s(section, ZV_INI_VALUE_LEN, _TRUNCATE, L"Stempel %s", name);
  items_free();
  for (int i = 1;; ++i) {
    wchar_t item[32], tag[ZV_INI_VALUE_LEN] = L"", description[ZV_INI_VALUE_LEN] = L"";
    _snwprintf_s(item, 32, _TRUNCATE, L"Attribuut%d", i);
    if (zv_get_ini(ini, section, item, ZV_T_STRING, tag) != 0) break;
    _snwprintf_s(item, 32, _TRUNCATE, L"Omschrijving%d", i);
    zv_get_ini(ini, section, item, ZV_T_STRING, description);
    _snwprintf_s(item, 32, _TRUNCATE, L"GegTypeVariabel%d", i);
    item_append(tag, description, tek_cfg_get_flag(ini, section, item, 1));
  }
  g_selected = g_items;
  refresh(dlg, true);
  ads_action_tile(dlg, L"accept", define_accept);
  ads_action_tile(dlg, L"add", define_add);
  ads_action_tile(dlg, L"omschrijving", define_description);
  ads_action_tile(dlg, L"attribute", define_attribute);
  ads_action_tile(dlg, L"item_list", define_list);
  ads_action_tile(dlg, L"delete", define_delete);
  ads_action_tile(dlg, L"lees_attrib", define_read_attdefs);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  zv_list_free_dialog(dlg);
  if (status == DLGOK) {
    wchar_t drawing[ZV_PATH_LEN] = L"";
    zv_get_ini(ini, section, L"StempelTekening", ZV_T_STRING, drawing);
    zv_del_ini_rubriek(ini, section);
    zv_set_ini(ini, section, L"StempelTekening", ZV_T_STRING, drawing);
    int i = 1;
    for (StampAttributeItem* it = g_items; it; it = it->next, ++i) {
      wchar_t item[32];
      _snwprintf_s(item, 32, _TRUNCATE, L"Attribuut%d", i);
      zv_set_ini(ini, section, item, ZV_T_STRING, it->tag);
      _snwprintf_s(item, 32, _TRUNCATE, L"Omschrijving%d", i);
      zv_set_ini(ini, section, item, ZV_T_STRING, it->description);
      _snwprintf_s(item, 32, _TRUNCATE, L"GegTypeVariabel%d", i);
      zv_set_ini(ini, section, item, ZV_T_SHORT, &it->variable);
    }
  }
  items_free();
  return status == DLGOK ? 0 : 1;
}

// Row 60.
int tek_cmd_qvadfstmpl() {
  TekCommandScope scope;
  wchar_t name[TEK_STAMP_NAME_LEN] = L"";
  if (tek_stamp_choose(name, 1) != 0 || tek_stamp_define(name) != 0) {
    acedRetVoid();
    return 0;
  }
  const wchar_t* ini = tek_cfg_general_ini();
  wchar_t** values = nullptr;
  wchar_t** names = nullptr;
  int n = 0;
  if (zv_get_ini_rubriek(ini, kStamps, &names, &values, &n, 0) != 0) {
    zv_set_ini(ini, kStamps, L"Stempel1", ZV_T_STRING, name);
  } else {
    bool known = false;
    for (int i = 0; i < n; ++i) known = known || wcscmp(values[i], name) == 0;
    if (!known) {
      zv_del_ini_rubriek(ini, kStamps);
      for (int i = 0; i <= n; ++i) {
        wchar_t item[32];
        _snwprintf_s(item, 32, _TRUNCATE, L"Stempel%d", i + 1);
        zv_set_ini(ini, kStamps, item, ZV_T_STRING, i < n ? values[i] : name);
      }
    }
    zv_fields_free(names, values, n);
  }
  zv_write_ini(ini, 1);
  acedRetVoid();
  return 0;
}
