// The layer picker (qva_kies_layer), the hatch-pattern picker
// (qva_pick_hatch_pattern) and the selected-text functions of combo and
// list boxes. See tek_pickers.h.
//
// The pattern picker reads the names from the host's pattern file ACAD.PAT
// (every line "*NAME,description") and shows each pattern as the slide
// "ACAD.SLB(NAME)" of the host's slide library, twelve to a page.
#include "core/tek_pickers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "arx/adsdlg.h"
#include "core/tek_app.h"
#include "mfc/afxwin.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "zv_dcllist.h"
#include "zv_debug.h"
#include "zv_dlghelp.h"
#include "zv_getvalue.h"
#include "zv_hostenv.h"
#include "zv_msgbox.h"
#include "zv_path.h"
#include "zv_types.h"
#include "zv_values.h"

namespace {

typedef wchar_t LayerEntry[256];
typedef wchar_t PatternEntry[TEK_PATTERN_NAME_LEN];


void on_help(ads_callback_packet*) { tek_dialog_help(); }

// --- Layer picker -----------------------------------------------------------------

const wchar_t kLayerDialog[] = L"qva_kies_layer";

int g_layer_x = -1;  // where the layer picker was last closed with OK
int g_layer_y = -1;
LayerEntry* g_entries = nullptr;  // the list's entries while the dialog runs
int g_entry_count = 0;
wchar_t* g_layer_out = nullptr;   // the caller's buffer
size_t g_layer_size = 0;

int by_code(const void* a, const void* b) {
  return wcscmp(*static_cast<const LayerEntry*>(a), *static_cast<const LayerEntry*>(b));
}

// The entry selected in layer_list; null when none.
const wchar_t* selected_entry(ads_hdlg dlg) {
  int index = zv_tile_get_index(dlg, L"layer_list");
  return index >= 0 && index < g_entry_count ? g_entries[index] : nullptr;
}

void on_layer_accept(ads_callback_packet* p) {
  const wchar_t* entry = selected_entry(p->dialog);
  if (entry) {
    if (wcsncasecmp(entry, L"<CURRENT", 8) == 0) entry = L"<CURRENT>";
    tek_copy_cut(g_layer_out, g_layer_size, entry);
  }
  ads_done_positioned_dialog(p->dialog, DLGOK, &g_layer_x, &g_layer_y);
}

void on_layer_list(ads_callback_packet* p) {
  const wchar_t* entry = selected_entry(p->dialog);
  ads_set_tile(p->dialog, L"cur_layer", entry ? entry : L"");
}

void on_pick_layer(ads_callback_packet* p) {
  ads_done_positioned_dialog(p->dialog, TEK_PICK_ON_SCREEN, &g_layer_x, &g_layer_y);
}

// --- Hatch-pattern picker -----------------------------------------------------------

const wchar_t kPatternDialog[] = L"qva_pick_hatch_pattern";
const int kPage = 12;

int g_pattern_x = -1;  // where the pattern picker was last closed with OK
int g_pattern_y = -1;
PatternEntry* g_patterns = nullptr;  // the pattern names while the dialog runs
int g_pattern_count = 0;
int g_offset = 0;                    // the first pattern shown, a multiple of 12

// Appends one name (cut to 30 characters, upper-cased).
void add_pattern(const wchar_t* name) {
  void* grown = realloc(g_patterns, sizeof(PatternEntry) * size_t(g_pattern_count + 1));
  if (!grown) return;
  g_patterns = static_cast<PatternEntry*>(grown);
  wchar_t* slot = g_patterns[g_pattern_count++];
  tek_copy_cut(slot, TEK_PATTERN_NAME_LEN, name);
  for (wchar_t* c = slot; *c; ++c) *c = wchar_t(towupper(*c));
}

// Reads the pattern names of the pattern file: the text after the "*" of
// a line up to its first ",", of the line's first 99 characters.
void read_patterns(const wchar_t* path) {
  FILE* f = _wfopen(path, L"rb");
  if (!f) return;
  char line[100];
  size_t used = 0;
  bool longLine = false;  // the rest of a line beyond 99 characters is skipped
  int c;
  auto finish = [&]() {
    line[used] = '\0';
    if (used > 0 && line[0] == '*') {
      char* end = line + 1;
      while (*end && *end != ',' && *end != '\r' && *end != '\n') ++end;
      *end = '\0';
      wchar_t name[100] = L"";
      int n = MultiByteToWideChar(CP_ACP, 0, line + 1, -1, name, 100);
      if (n > 0) add_pattern(name);
    }
    used = 0;
    longLine = false;
  };
  while ((c = fgetc(f)) != EOF) {
    if (c == '\n') {
      finish();
    } else if (!longLine) {
      if (c != '\r') line[used++] = char(c);
      if (used == 99) {
        finish();
        longLine = true;
      }
    }
  }
  if (used > 0) finish();
  fclose(f);
}

void set_page_buttons(ads_hdlg dlg) {
  ads_mode_tile(dlg, L"vorige", g_offset - kPage >= 0 ? MODE_ENABLE : MODE_DISABLE);
  ads_mode_tile(dlg, L"volgende", g_offset + kPage < g_pattern_count ? MODE_ENABLE : MODE_DISABLE);
}

void show_page(ads_hdlg dlg) {
  wchar_t library[ZV_PATH_LEN] = L"";
  if (zv_find_block_file(L"ACAD.SLB", nullptr, library, 0) != 0) {
    zv_debug_print(L"Unable to locate slide-library!\n");
    return;
  }
  for (int i = 0; i < kPage; ++i) {
    wchar_t icon[16];
    wchar_t text[16];
    _snwprintf_s(icon, 16, _TRUNCATE, L"icon_%d", i);
    _snwprintf_s(text, 16, _TRUNCATE, L"text_%d", i);
    short w = 0;
    short h = 0;
    ads_dimensions_tile(dlg, icon, &w, &h);
    ads_start_image(dlg, icon);
    ads_fill_image(0, 0, w, h, 0);
    if (g_offset + i < g_pattern_count) {
      const wchar_t* name = g_patterns[g_offset + i];
      wchar_t slide[320];
      _snwprintf_s(slide, 320, _TRUNCATE, L"%s(%s)", library,
                   name);
      ads_slide_image(0, 0, w, h, slide);
      ads_end_image();
      ads_set_tile(dlg, text, name);
    } else {
      ads_end_image();
      ads_set_tile(dlg, text, L"");
    }
  }
}

void on_next(ads_callback_packet* p) {
  if (g_offset + kPage >= g_pattern_count) return;
  g_offset += kPage;
  show_page(p->dialog);
  set_page_buttons(p->dialog);
}

void on_previous(ads_callback_packet* p) {
  if (g_offset - kPage < 0) return;
  g_offset -= kPage;
  show_page(p->dialog);
  set_page_buttons(p->dialog);
}

// A click on an image: the pattern shown there, when there is one.
void on_choose(ads_callback_packet* p) {
  wchar_t key[32] = L"";
  ads_get_attr_string(p->tile, L"key", key, 32);
  const wchar_t* bar = wcschr(key, L'_');
  if (!bar) return;
  int index = g_offset + int(wcstol(bar + 1, nullptr, 10));
  if (index < 0 || index >= g_pattern_count) return;
  tek_copy_cut(static_cast<wchar_t*>(p->client_data), TEK_PATTERN_NAME_LEN, g_patterns[index]);
  ads_done_positioned_dialog(p->dialog, DLGOK, &g_pattern_x, &g_pattern_y);
}

// Text of item index of a list or combo box (its length asked first);
// empty when nothing is selected.
template <class Box, class LenFn, class TextFn>
void selected_text(const Box* box, CString& text, LenFn length, TextFn read) {
  text = L"";
  if (!box) return;
  int index = box->GetCurSel();
  if (index < 0) return;
  int n = (box->*length)(index);
  if (n < 0) return;
  wchar_t* buf = static_cast<wchar_t*>(calloc(size_t(n) + 1, sizeof(wchar_t)));
  if (!buf) return;
  if ((box->*read)(index, buf) >= 0) text = buf;
  free(buf);
}

}  // namespace

int tek_pick_layer_dialog(wchar_t* layer, size_t size, int withCurrent) {
  int inDialog = zv_dialog_active();
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kLayerDialog, tek_dcl_id, NULLCB, g_layer_x, g_layer_y, &dlg) !=
          RTNORM ||
      !dlg)
    return tek_dialog_failed(kLayerDialog);
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, 7, tek_host_release_name);
  g_layer_out = layer;
  g_layer_size = layer ? size : 0;

  LayerEntry* names = nullptr;
  int count = 0;
  if (zv_table_names(L"LAYER", &names, &count) != 0 || count == 0) {
    ads_mode_tile(dlg, L"layer_list", MODE_DISABLE);
  } else {
    qsort(names, size_t(count), sizeof(LayerEntry), by_code);
    int first = withCurrent ? 1 : 0;
    g_entries = static_cast<LayerEntry*>(calloc(size_t(count + first), sizeof(LayerEntry)));
    if (g_entries) {
      if (withCurrent) {
        wchar_t current[256] = L"";
        zv_get_var(L"CLAYER", ZV_T_STRING, current);
        _snwprintf_s(g_entries[0], 256, _TRUNCATE, L"<CURRENT - %s>", current);
      }
      for (int i = 0; i < count; ++i) tek_copy_cut(g_entries[first + i], 256, names[i]);
      g_entry_count = count + first;
      int select = 0;
      ads_start_list(dlg, L"layer_list", LIST_NEW, 0);
      for (int i = 0; i < g_entry_count; ++i) {
        ads_add_list(g_entries[i]);
        if (select == 0 && layer && wcscasecmp(g_entries[i], layer) == 0) select = i;
      }
      ads_end_list();
      wchar_t index[16];
      _snwprintf_s(index, 16, _TRUNCATE, L"%d", select);
      ads_set_tile(dlg, L"layer_list", index);
      ads_set_tile(dlg, L"cur_layer", g_entries[select]);
    }
  }
  free(names);
  // From inside another dialog no object can be picked on screen.
  if (inDialog) ads_mode_tile(dlg, L"pick_layer", MODE_DISABLE);
  ads_action_tile(dlg, L"accept", on_layer_accept);
  ads_action_tile(dlg, L"layer_list", on_layer_list);
  ads_action_tile(dlg, L"pick_layer", on_pick_layer);
  ads_action_tile(dlg, L"help", on_help);

  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  free(g_entries);
  g_entries = nullptr;
  g_entry_count = 0;
  g_layer_out = nullptr;
  g_layer_size = 0;
  if (status == DLGOK) return 0;
  return status == TEK_PICK_ON_SCREEN ? TEK_PICK_ON_SCREEN : 1;
}

int tek_hatch_pattern_pick_dialog(wchar_t* pattern) {
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kPatternDialog, tek_dcl_id, NULLCB, g_pattern_x, g_pattern_y,
                                &dlg) != RTNORM ||
      !dlg)
    return tek_dialog_failed(kPatternDialog);
  wchar_t path[ZV_PATH_LEN] = L"";
  if (zv_find_block_file(L"ACAD.PAT", nullptr, path, 0) == 0)
    read_patterns(path);
  else
    zv_ads_message(ZV_MB_OK, 36, 1, ZV_T_NONE, nullptr, 33, ZV_T_NONE, nullptr, 34, ZV_T_NONE,
                   nullptr, 0);
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, 55, tek_host_release_name);
  g_offset = 0;
  for (int i = 0; i < kPage; ++i) {
    wchar_t icon[16];
    _snwprintf_s(icon, 16, _TRUNCATE, L"icon_%d", i);
    ads_client_data_tile(dlg, icon, pattern);
    ads_action_tile(dlg, icon, on_choose);
  }
  ads_action_tile(dlg, L"help", on_help);
  ads_action_tile(dlg, L"vorige", on_previous);
  ads_action_tile(dlg, L"volgende", on_next);
  show_page(dlg);
  set_page_buttons(dlg);

  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  free(g_patterns);
  g_patterns = nullptr;
  g_pattern_count = 0;
  g_offset = 0;
  return status == DLGOK ? 0 : 1;
}

void tek_combo_selected_text(const CComboBox* combo, CString& text) {
  selected_text(combo, text, &CComboBox::GetLBTextLen,
                static_cast<int (CComboBox::*)(int, LPTSTR) const>(&CComboBox::GetLBText));
}

void tek_list_selected_text(const CListBox* list, CString& text) {
  selected_text(list, text, &CListBox::GetTextLen,
                static_cast<int (CListBox::*)(int, LPTSTR) const>(&CListBox::GetText));
}
