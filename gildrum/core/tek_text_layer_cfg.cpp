// qva_text_cfg: the text-size classes of the drawing's layer configuration
// file ([TekstLaagInstellingen]: interval, layer prefix, one TekstHoogte<k>
// per class). The dialog edits a working copy of the section ("TEMP
// TekstlaagRubriek") that OK copies back and every way out deletes; the
// file reaches the disk only through the command-layer dialog that opened
// this one.
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "arx/adsdlg.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_drawing_data.h"
#include "core/tek_layers.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"
#include "zv_dcllist.h"
#include "zv_dlghelp.h"
#include "zv_getvalue.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_string.h"
#include "zv_types.h"
#include "zv_values.h"

namespace {

const wchar_t kDialog[] = L"qva_text_cfg";
const wchar_t kWork[] = L"TEMP TekstlaagRubriek";

int g_pos_x = -1;  // where the dialog was last closed with OK
int g_pos_y = -1;
wchar_t g_handle[ZV_INI_HANDLE_LEN] = L"";  // the drawing's file while the dialog runs

// Alert of three lines of section 6.
void alert(int a, int b, int c) {
  zv_ads_message(ZV_MB_OK, TEK_CFG_MSG, a, ZV_T_NONE, nullptr, b, ZV_T_NONE, nullptr, c, ZV_T_NONE,
                 nullptr, 0);
}

void class_item(wchar_t* item, size_t size, int32_t cls) {
  _snwprintf_s(item, size, _TRUNCATE, L"TekstHoogte%d", cls);
}

// The working height item of a class; the class number itself when missing.
int32_t class_height(int32_t cls) {
  wchar_t item[40];
  class_item(item, 40, cls);
  int32_t height = cls;
  if (zv_get_ini(g_handle, kWork, item, ZV_T_LONG, &height) != 0) height = cls;
  return height;
}

void set_int_tile(ads_hdlg dlg, const wchar_t* key, int32_t value) {
  wchar_t text[16];
  _snwprintf_s(text, 16, _TRUNCATE, L"%d", value);
  ads_set_tile(dlg, key, text);
}

bool restricted() { return tek_cfg_command_level() != 0; }

// Shows class n: its number, the heights it holds and its layer number.
void show_class(ads_hdlg dlg, int32_t n) {
  set_int_tile(dlg, L"interval", n);
  int32_t interval = 10;
  if (zv_tile_get_checked(dlg, L"txt_interval", ZV_T_LONG, ZV_RULE_POSITIVE, &interval) != 0)
    interval = 10;
  wchar_t format[256] = L"";
  zv_read_textline(format, TEK_CFG_MSG, 66);
  ArvFmtArg args[2] = {ArvFmtArg::ofInt(n * interval - interval + 1),
                       ArvFmtArg::ofInt(n * interval)};
  ads_set_tile(dlg, L"verkl", arv_format_checked(format, args, 2).c_str());
  set_int_tile(dlg, L"hoogte", class_height(n));
}

// Rebuilds the class list from the working section, selecting preferred
// (when at least 1), else the class selected so far, else the first.
void fill_list(ads_hdlg dlg, int32_t preferred) {
  wchar_t** names = nullptr;
  wchar_t** values = nullptr;
  int count = 0;
  if (zv_get_ini_rubriek(g_handle, kWork, &names, &values, &count, 0) != 0) {
    ads_mode_tile(dlg, L"int_list", MODE_DISABLE);
    return;
  }
  int32_t previous = -1;
  if (zv_list_get_selected(dlg, L"int_list", &previous) != 0) previous = -1;
  wchar_t format[ZV_DCLLIST_FORMAT_LEN] = L"%d";
  zv_read_textline(format, TEK_CFG_MSG, 51);
  zv_list_create(dlg, L"int_list", ZV_T_LONG, format, 0);
  int added = 0;
  for (int i = 0; i < count; ++i) {
    if (wcsncasecmp(names[i], L"TekstHoogte", 11) != 0) continue;
    int32_t cls = int32_t(wcstol(names[i] + 11, nullptr, 10));
    zv_list_add(&cls);
    ++added;
  }
  zv_fields_free(names, values, count);
  zv_list_show();
  if (added == 0) {
    ads_mode_tile(dlg, L"int_list", MODE_DISABLE);
    ads_mode_tile(dlg, L"delete", MODE_DISABLE);
    return;
  }
  ads_mode_tile(dlg, L"int_list", MODE_ENABLE);
  if (!restricted()) ads_mode_tile(dlg, L"delete", MODE_ENABLE);
  int32_t select = preferred >= 1 ? preferred : previous;
  if (select >= 1) zv_list_select_value(dlg, L"int_list", &select);
  else ads_set_tile(dlg, L"int_list", L"0");
  int32_t shown = 0;
  if (zv_list_get_selected(dlg, L"int_list", &shown) == 0) show_class(dlg, shown);
}

// Checks the class number shown and, with height, stores its height in the
// working section; false (after an alert, focus on the tile) when a number
// is not a whole number of at least 1.
bool store_pair(ads_hdlg dlg, bool withHeight) {
  int32_t cls = 0;
  if (zv_tile_get_checked(dlg, L"interval", ZV_T_LONG, ZV_RULE_POSITIVE, &cls) != 0) {
    alert(1, 53, 54);
    ads_mode_tile(dlg, L"interval", MODE_SETFOCUS);
    return false;
  }
  if (!withHeight) return true;
  int32_t height = 0;
  if (zv_tile_get_checked(dlg, L"hoogte", ZV_T_LONG, ZV_RULE_POSITIVE, &height) != 0) {
    alert(1, 55, 54);
    ads_mode_tile(dlg, L"hoogte", MODE_SETFOCUS);
    return false;
  }
  wchar_t item[40];
  class_item(item, 40, cls);
  zv_set_ini(g_handle, kWork, item, ZV_T_LONG, &height);
  return true;
}

void on_accept(ads_callback_packet* p) {
  if (store_pair(p->dialog, true)) ads_done_positioned_dialog(p->dialog, DLGOK, &g_pos_x, &g_pos_y);
}

void on_format(ads_callback_packet* p) {
  wchar_t text[TILE_STR_LIMIT + 1] = L"";
  ads_get_tile(p->dialog, L"format", text, TILE_STR_LIMIT + 1);
  if (zv_symbol_name_check(text) == 0) {
    zv_set_ini(g_handle, kWork, L"TekstLaagFormat", ZV_T_STRING, text);
  } else {
    alert(1, 56, 57);
    ads_mode_tile(p->dialog, L"format", MODE_SETFOCUS);
  }
}

void on_txt_interval(ads_callback_packet* p) {
  int32_t interval = 0;
  if (zv_tile_get_checked(p->dialog, L"txt_interval", ZV_T_LONG, ZV_RULE_POSITIVE, &interval) == 0) {
    zv_set_ini(g_handle, kWork, L"TekstLaagInterval", ZV_T_LONG, &interval);
    fill_list(p->dialog, -1);
  } else {
    alert(1, 58, 53);
    ads_mode_tile(p->dialog, L"txt_interval", MODE_SETFOCUS);
  }
}

void on_list(ads_callback_packet* p) {
  // The pair shown belongs to the class selected before this pick.
  if (!store_pair(p->dialog, true)) return;
  int32_t cls = 0;
  if (zv_list_get_selected(p->dialog, L"int_list", &cls) != 0) return;
  set_int_tile(p->dialog, L"interval", cls);
  set_int_tile(p->dialog, L"hoogte", class_height(cls));
  fill_list(p->dialog, cls);
}

void on_interval(ads_callback_packet* p) {
  if (!store_pair(p->dialog, false)) return;
  int32_t cls = 0;
  zv_tile_get_checked(p->dialog, L"interval", ZV_T_LONG, ZV_RULE_POSITIVE, &cls);
  wchar_t item[40];
  class_item(item, 40, cls);
  if (zv_ini_use_default(g_handle, kWork, item, -1) < 0) {
    // A new class, with the height shown.
    int32_t height = cls;
    if (zv_tile_get_checked(p->dialog, L"hoogte", ZV_T_LONG, ZV_RULE_POSITIVE, &height) != 0)
      height = cls;
    zv_set_ini(g_handle, kWork, item, ZV_T_LONG, &height);
  }
  fill_list(p->dialog, cls);
}

void on_hoogte(ads_callback_packet* p) {
  if (!store_pair(p->dialog, true)) return;
  int32_t cls = 0;
  if (zv_list_get_selected(p->dialog, L"int_list", &cls) != 0 &&
      zv_tile_get_checked(p->dialog, L"interval", ZV_T_LONG, ZV_RULE_POSITIVE, &cls) != 0)
    return;
  // The role key of that class is worked out afresh by the next lookup.
  wchar_t key[40];
  _snwprintf_s(key, 40, _TRUNCATE, L"TekstLaag%d", cls);
  zv_del_ini(g_handle, TEK_LAYER_SECTION, key);
  fill_list(p->dialog, cls);
}

void on_delete(ads_callback_packet* p) {
  int32_t cls = 0;
  if (zv_list_get_selected(p->dialog, L"int_list", &cls) != 0) return;
  if (zv_ads_message(ZV_MB_YESNO, TEK_CFG_MSG, 59, ZV_T_LONG, &cls, 60, ZV_T_LONG, &cls, 61,
                     ZV_T_LONG, &cls, 0) != RTNORM)
    return;
  wchar_t item[40];
  class_item(item, 40, cls);
  zv_del_ini(g_handle, kWork, item);
  zv_list_remove(p->dialog, L"int_list", -1);
  fill_list(p->dialog, -1);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

}  // namespace

int tek_text_layer_cfg_dialog() {
  tek_copy_cut(g_handle, ZV_INI_HANDLE_LEN, tek_layer_file_open());
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_pos_x, g_pos_y, &dlg) != RTNORM ||
      !dlg) {
    zv_del_ini_rubriek(g_handle, kWork);
    return tek_dialog_failed(kDialog);
  }
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, 81, tek_host_release_name);
  zv_del_ini_rubriek(g_handle, kWork);
  zv_copy_ini_rubriek(g_handle, TEK_TEXT_LAYER_SECTION, kWork);
  QVADefStruct* rec = tek_drawing_data();
  ads_set_tile(dlg, L"cur_file", rec ? rec->layerFile : L"");
  wchar_t prefix[ZV_INI_VALUE_LEN] = L"TXT";
  if (zv_get_ini(g_handle, kWork, L"TekstLaagFormat", ZV_T_STRING, prefix) != 0) {
    wcscpy(prefix, L"TXT");
    zv_set_ini(g_handle, kWork, L"TekstLaagFormat", ZV_T_STRING, prefix);
  }
  ads_set_tile(dlg, L"format", prefix);
  int32_t interval = 10;
  if (zv_get_ini(g_handle, kWork, L"TekstLaagInterval", ZV_T_LONG, &interval) != 0) interval = 10;
  set_int_tile(dlg, L"txt_interval", interval);
  if (restricted())
    for (const wchar_t* key : {L"format", L"txt_interval", L"interval", L"hoogte"})
      ads_mode_tile(dlg, key, MODE_DISABLE);
  fill_list(dlg, -1);

  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"format", on_format);
  ads_action_tile(dlg, L"txt_interval", on_txt_interval);
  ads_action_tile(dlg, L"int_list", on_list);
  ads_action_tile(dlg, L"interval", on_interval);
  ads_action_tile(dlg, L"hoogte", on_hoogte);
  ads_action_tile(dlg, L"delete", on_delete);
  ads_action_tile(dlg, L"help", on_help);

  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  int result = 1;
  if (status == DLGOK) {
    zv_del_ini_rubriek(g_handle, TEK_TEXT_LAYER_SECTION);
    zv_copy_ini_rubriek(g_handle, kWork, TEK_TEXT_LAYER_SECTION);
    result = 0;
  }
  zv_list_free_dialog(dlg);
  zv_del_ini_rubriek(g_handle, kWork);
  return result;
}
