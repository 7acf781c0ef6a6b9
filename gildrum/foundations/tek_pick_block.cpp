// The block picker (qva_pick_block, and qva_pick_block_6_6 for the extended
// pile form): numbered symbol blocks shown as slides, a page at a time,
// with the names under them. See tek_pick_block_dialog in tek_piles.h.
//
// The extended pile form shows 36 slides a page with a list of every name
// and adds the pile drawings of the user folder to the numbered names; it
// reopens on the page of the pile type last chosen in the drawing (the
// drawing variable QvaBlokSelCurPaal). A slide is the slide file of the
// name when there is one, else the slide of that name in the module's
// slide library.
#include <cstdlib>
#include <cwchar>

#include "arx/adsdlg.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "foundations/tek_piles.h"
#include "platform/wfmt.h"
#include "zv_dcllist.h"
#include "zv_dlghelp.h"
#include "zv_drawvars.h"
#include "zv_msgbox.h"
#include "zv_path.h"
#include "zv_types.h"

namespace {

typedef wchar_t BlockName[TEK_PILE_NAME_LEN];

const wchar_t kDialog[] = L"qva_pick_block";
const wchar_t kDialogExtended[] = L"qva_pick_block_6_6";
const wchar_t kList[] = L"paal_lst";
// The index of the last pile type chosen in the drawing (a short).
const wchar_t kCurPile[] = L"QvaBlokSelCurPaal";

// What one run of the picker works on.
struct Picker {
  BlockName* names = nullptr;  // the name list
  int count = 0;               // names in it
  int page = 9;                // slides to a page: 9, or 36 in the extended form
  int pos = 0;                 // index of the first slide, a multiple of page
  int chosen = -1;             // the chosen index
  bool extended = false;       // the extended pile form (with the list)
  wchar_t* result = nullptr;   // the caller's buffer
};
Picker g_picker;

void add_name(const wchar_t* name) {
  void* grown = realloc(g_picker.names, sizeof(BlockName) * size_t(g_picker.count + 1));
  if (!grown) return;
  g_picker.names = static_cast<BlockName*>(grown);
  tek_copy_cut(g_picker.names[g_picker.count++], TEK_PILE_NAME_LEN, name);
}

// The pile drawings of the user folder whose names are not yet listed.
void add_user_piles() {
  wchar_t pattern[ZV_PATH_LEN];
  // Block drawings are DXF files here, where the host keeps DWG files.
  _snwprintf_s(pattern, ZV_PATH_LEN, _TRUNCATE, L"%sPAAL*.DXF", tek_cfg_user_dir());
  wchar_t* files = nullptr;
  int32_t n = 0;
  if (zv_list_files(&files, &n, pattern) != 0) return;
  for (int32_t i = 0; i < n; ++i) {
    wchar_t name[ZV_LIST_NAME_LEN];
    tek_copy_cut(name, ZV_LIST_NAME_LEN, files + size_t(i) * ZV_LIST_NAME_LEN);
    zv_remove_extension(name, L"DXF");
    bool known = false;
    for (int k = 0; k < g_picker.count && !known; ++k) known = wcscasecmp(g_picker.names[k], name) == 0;
    if (!known) add_name(name);
  }
  free(files);
}

void set_page_buttons(ads_hdlg dlg) {
  ads_mode_tile(dlg, L"volgende", g_picker.pos + g_picker.page < g_picker.count ? MODE_ENABLE : MODE_DISABLE);
  ads_mode_tile(dlg, L"vorige", g_picker.pos > 0 ? MODE_ENABLE : MODE_DISABLE);
}

void set_list_index(ads_hdlg dlg, int index) {
  wchar_t text[16];
  _snwprintf_s(text, 16, _TRUNCATE, L"%d", index);
  ads_set_tile(dlg, kList, text);
}

// Draws the page at the current position: each slot's slide and name, or
// an empty slot past the last name.
void fill_page(ads_hdlg dlg) {
  const int background = tek_cfg_dialog_background();
  for (int k = 0; k < g_picker.page; ++k) {
    wchar_t icon[16], text[16];
    _snwprintf_s(icon, 16, _TRUNCATE, L"icon_%d", k);
    _snwprintf_s(text, 16, _TRUNCATE, L"text_%d", k);
    short w = 0, h = 0;
    ads_dimensions_tile(dlg, icon, &w, &h);
    ads_start_image(dlg, icon);
    ads_fill_image(0, 0, w, h, short(background));
    const int index = g_picker.pos + k;
    if (index < g_picker.count) {
      const wchar_t* name = g_picker.names[index];
      constexpr size_t kSlideLen = size_t(ZV_PATH_LEN) + size_t(TEK_PILE_NAME_LEN);
      wchar_t slide[kSlideLen] = L"";
      tek_pile_slide_name(name, slide, kSlideLen);
      ads_slide_image(0, 0, w, h, slide);
      ads_end_image();
      ads_set_tile(dlg, text, name);
    } else {
      ads_end_image();
      ads_set_tile(dlg, text, L"");
    }
  }
  set_page_buttons(dlg);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

void on_next(ads_callback_packet* p) {
  if (g_picker.pos + g_picker.page >= g_picker.count) return;
  g_picker.pos += g_picker.page;
  fill_page(p->dialog);
}

void on_previous(ads_callback_packet* p) {
  if (g_picker.pos <= 0) return;
  g_picker.pos -= g_picker.page;
  fill_page(p->dialog);
}

void on_list(ads_callback_packet* p) {
  const int index = zv_tile_get_index(p->dialog, kList);
  if (index < 0 || index >= g_picker.count) return;
  g_picker.pos = index / g_picker.page * g_picker.page;
  fill_page(p->dialog);
  set_list_index(p->dialog, index);
}

// A click on slide k: the name shown there, when its block drawing exists.
void on_icon(ads_callback_packet* p) {
  wchar_t key[32] = L"";
  ads_get_attr_string(p->tile, L"key", key, 32);
  const wchar_t* bar = wcschr(key, L'_');
  if (!bar) return;
  const int index = g_picker.pos + int(wcstol(bar + 1, nullptr, 10));
  if (index < 0 || index >= g_picker.count) return;
  // The name reaches the caller even when its drawing is missing.
  tek_copy_cut(g_picker.result, TEK_PILE_NAME_LEN, g_picker.names[index]);
  if (!tek_pile_block_file_exists(g_picker.names[index])) {
    zv_ads_message(ZV_MB_OK, TEK_PILE_MSG, 1, ZV_T_NONE, nullptr, 30, ZV_T_STRING,
                   g_picker.names[index], 0, ZV_T_NONE, nullptr, 0);
    return;
  }
  g_picker.chosen = index;
  ads_done_dialog(p->dialog, DLGOK);
}

// OK of the extended form: the highlighted name of the list.
void on_accept(ads_callback_packet* p) {
  if (!g_picker.extended) return;
  const int index = zv_tile_get_index(p->dialog, kList);
  if (index < 0 || index >= g_picker.count) return;
  wchar_t name[TEK_PILE_NAME_LEN] = L"";
  if (zv_list_get_item(p->dialog, kList, index, name) != 0) return;
  tek_copy_cut(g_picker.result, TEK_PILE_NAME_LEN, name);
  g_picker.chosen = index;
  ads_done_dialog(p->dialog, DLGOK);
}

}  // namespace

int tek_pick_block_dialog(const wchar_t* prefix, int count, wchar_t* result, int title) {
  g_picker = Picker{};
  g_picker.result = result;
  const bool pile = prefix && wcscasecmp(prefix, L"PAAL") == 0;
  g_picker.extended =
      pile && tek_cfg_get_flag(tek_cfg_user_ini(), L"Palen", L"UitgebreideNieuwePaalSelectie", 0) == 1;
  g_picker.page = g_picker.extended ? 36 : 9;
  for (int i = 1; i <= count; ++i) {
    wchar_t name[TEK_PILE_NAME_LEN];
    _snwprintf_s(name, TEK_PILE_NAME_LEN, _TRUNCATE, L"%s%d", prefix ? prefix : L"", i);
    add_name(name);
  }
  if (g_picker.extended) add_user_piles();

  DrawingVariableStore* vars = zv_var_store();
  int32_t last = -1;
  if (g_picker.extended && zv_var_get_short(vars, kCurPile, &last) == 0 && last >= 0 &&
      last < g_picker.count)
    g_picker.pos = last / g_picker.page * g_picker.page;
  else
    last = 0;

  const wchar_t* dialog = g_picker.extended ? kDialogExtended : kDialog;
  ads_hdlg dlg = nullptr;
  if (ads_new_dialog(dialog, tek_dcl_id, NULLCB, &dlg) != RTNORM || !dlg) {
    free(g_picker.names);
    g_picker = Picker{};
    return tek_dialog_failed(dialog);
  }
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, title, tek_host_release_name);
  if (g_picker.extended) {
    zv_list_create(dlg, kList, ZV_T_STRING, nullptr, 2);
    for (int i = 0; i < g_picker.count; ++i) zv_list_add(g_picker.names[i]);
    zv_list_show();
    set_list_index(dlg, last);
    ads_action_tile(dlg, kList, on_list);
  }
  for (int k = 0; k < g_picker.page; ++k) {
    wchar_t icon[16];
    _snwprintf_s(icon, 16, _TRUNCATE, L"icon_%d", k);
    ads_action_tile(dlg, icon, on_icon);
  }
  ads_action_tile(dlg, L"vorige", on_previous);
  ads_action_tile(dlg, L"volgende", on_next);
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"help", on_help);
  fill_page(dlg);

  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  if (g_picker.extended) zv_list_free(dlg, kList);
  const int chosen = g_picker.chosen;
  free(g_picker.names);
  g_picker = Picker{};
  if (status != DLGOK || chosen < 0) return 1;
  if (pile) zv_var_set_short(vars, kCurPile, chosen, 1);
  return 0;
}
