// Typed lists behind DCL list tiles and the table-selection dialog (see
// zv_dcllist.h).
//
// All lists of the module hang in one singly linked list, new ones at its
// end; a dialog normally has a handful, so lookups walk it. A tile's value
// (its selection, "2" or "0 3 7") is read whole however long a multiple
// selection makes it, so no selected row is ever dropped.
#include "zv_dcllist.h"

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/wfmt.h"
#include "win32/crt.h"
#include "zv_debug.h"
#include "zv_dlghelp.h"
#include "zv_hostenv.h"
#include "zv_ini.h"
#include "zv_progress.h"
#include "zv_string.h"
#include "zv_types.h"

namespace {

// Every list of the module, oldest first.
DclList* g_lists = nullptr;
// The list zv_list_add and zv_list_show work on; null when none.
DclList* g_current = nullptr;

// The table-selection dialog's last position (-1: not closed yet, open it
// centred) and the open dialog.
int g_tableX = -1;
int g_tableY = -1;
ads_hdlg g_tableDialog = nullptr;

// True for the value types a list can hold.
bool type_handled(uint32_t type) {
  return type == ZV_T_REAL || type == ZV_T_SHORT || type == ZV_T_STRING || type == ZV_T_LONG;
}

// The item format of a type when the caller gives none.
const wchar_t* default_format(uint32_t type) {
  switch (type) {
    case ZV_T_REAL: return L"%.0lf";
    case ZV_T_SHORT: return L"%d";
    case ZV_T_STRING: return L"%s";
    default: return L"%ld";
  }
}

// Copies text into buf of size characters, cut to fit, always terminated.
void copy_cut(wchar_t* buf, size_t size, const wchar_t* text) {
  if (!buf || size == 0) return;
  size_t n = text ? wcslen(text) : 0;
  if (n >= size) n = size - 1;
  if (n) wmemcpy(buf, text, n);
  buf[n] = L'\0';
}

// A heap copy of text (empty for null); null only when memory runs out.
wchar_t* dup(const wchar_t* text) {
  size_t n = text ? wcslen(text) : 0;
  wchar_t* copy = static_cast<wchar_t*>(malloc((n + 1) * sizeof(wchar_t)));
  if (!copy) return nullptr;
  if (n) wmemcpy(copy, text, n);
  copy[n] = L'\0';
  return copy;
}

// Frees every item of the list (with its text); the list stays, empty.
void free_items(DclList* list) {
  for (DclListItem* it = list->items; it;) {
    DclListItem* next = it->next;
    if (list->type == ZV_T_STRING) free(it->value.s);
    free(it);
    it = next;
  }
  list->items = nullptr;
}

// The list of the dialog's tile: keys case-blind, or exactly.
DclList* find_list(ads_hdlg dialog, const wchar_t* key, bool exact = false) {
  if (!key) return nullptr;
  for (DclList* l = g_lists; l; l = l->next)
    if (l->dialog == dialog && (exact ? wcscmp(l->key, key) == 0 : _wcsicmp(l->key, key) == 0))
      return l;
  return nullptr;
}

// Stores a value of the list's type into an item.
void set_value(const DclList* list, DclListItem* item, const void* value) {
  switch (list->type) {
    case ZV_T_REAL: item->value.d = *static_cast<const double*>(value); break;
    case ZV_T_SHORT:
    case ZV_T_LONG: item->value.i = *static_cast<const int32_t*>(value); break;
    case ZV_T_STRING: item->value.s = dup(static_cast<const wchar_t*>(value)); break;
  }
}

// Copies an item's value out; a text is cut to size characters.
void get_value(const DclList* list, const DclListItem* item, void* out, size_t size) {
  switch (list->type) {
    case ZV_T_REAL: *static_cast<double*>(out) = item->value.d; break;
    case ZV_T_SHORT:
    case ZV_T_LONG: *static_cast<int32_t*>(out) = item->value.i; break;
    case ZV_T_STRING: copy_cut(static_cast<wchar_t*>(out), size, item->value.s); break;
  }
}

// Order of two items of the list: -1, 0 or 1.
int compare(const DclList* list, const DclListItem* a, const DclListItem* b) {
  switch (list->type) {
    case ZV_T_REAL: return a->value.d < b->value.d ? -1 : a->value.d > b->value.d ? 1 : 0;
    case ZV_T_SHORT:
    case ZV_T_LONG: return a->value.i < b->value.i ? -1 : a->value.i > b->value.i ? 1 : 0;
    case ZV_T_STRING: {
      int c = list->sortMode == 2 ? zv_natural_compare(a->value.s, b->value.s)
                                  : _wcsicmp(a->value.s ? a->value.s : L"", b->value.s ? b->value.s : L"");
      return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
  }
  return 0;
}

// An item's line in the tile: the list's format applied to the value. The
// format is the caller's; one that does not fit the value shows as it stands.
std::wstring line_of(const DclList* list, const DclListItem* item) {
  ArvFmtArg arg = ArvFmtArg::ofInt(0);
  switch (list->type) {
    case ZV_T_REAL: arg = ArvFmtArg::ofDouble(item->value.d); break;
    case ZV_T_SHORT:
    case ZV_T_LONG: arg = ArvFmtArg::ofInt(item->value.i); break;
    case ZV_T_STRING: arg = ArvFmtArg::ofWStr(item->value.s ? item->value.s : L""); break;
  }
  return arv_format_checked(list->format, &arg, 1);
}

// The item at index (from 0); null for a negative index or beyond the end.
DclListItem* item_at(DclList* list, int index) {
  if (index < 0) return nullptr;
  DclListItem* it = list->items;
  for (int i = 0; it && i < index; ++i) it = it->next;
  return it;
}

// The tile's whole value; empty when the tile is missing.
std::wstring tile_value(ads_hdlg dialog, const wchar_t* key) {
  std::vector<wchar_t> buf(256);
  for (;;) {
    buf[0] = L'\0';
    if (ads_get_tile(dialog, key, buf.data(), static_cast<int>(buf.size())) != RTNORM) return L"";
    size_t n = wcslen(buf.data());
    if (n + 1 < buf.size() || buf.size() >= (1u << 24)) return std::wstring(buf.data(), n);
    buf.resize(buf.size() * 2);
  }
}

// The indices of the tile's value, in its order.
std::vector<int> tile_indices(ads_hdlg dialog, const wchar_t* key) {
  std::wstring value = tile_value(dialog, key);
  std::vector<int> indices;
  size_t i = 0;
  while (i < value.size()) {
    while (i < value.size() && (value[i] == L' ' || value[i] == L'\t' || value[i] == L'\n' || value[i] == L'\r')) ++i;
    if (i >= value.size()) break;
    size_t end = i;
    while (end < value.size() && !(value[end] == L' ' || value[end] == L'\t' || value[end] == L'\n' || value[end] == L'\r')) ++end;
    indices.push_back(_wtoi(value.substr(i, end - i).c_str()));
    i = end;
  }
  return indices;
}

// Makes a fresh text list of the tile current (sort mode as given).
void new_text_list(ads_hdlg dialog, const wchar_t* key, int sortMode) {
  zv_list_create(dialog, key, ZV_T_STRING, L"%s", sortMode);
}

// The accept action of the table-selection dialog: the chosen name goes to
// the caller's buffer (client data), then the dialog closes where it is.
struct Selection {
  wchar_t* buffer;  // the caller's selection buffer
  size_t size;      // its size in characters
};

void table_accept(ads_callback_packet* packet) {
  Selection* sel = static_cast<Selection*>(packet->client_data);
  if (sel) {
    wchar_t chosen[ZV_DCLLIST_TEXT_LEN] = L"";
    int rc = zv_list_get_selected(packet->dialog, L"list_type", chosen, ZV_DCLLIST_TEXT_LEN);
    if (rc == 0 || (rc == 1 && chosen[0])) copy_cut(sel->buffer, sel->size, chosen);
  }
  ads_done_positioned_dialog(packet->dialog, 1, &g_tableX, &g_tableY);
}

// The list of a tile, made current, and an index of -1 read from the
// tile's selection: 0, -1 when the tile has no list, else the tile's code.
int current_list(ads_hdlg dialog, const wchar_t* key, int& index, DclList*& list) {
  list = find_list(dialog, key);
  if (!list) return -1;
  g_current = list;
  if (index == -1) return zv_tile_get_index(dialog, key, &index);
  return 0;
}

}  // namespace

int zv_list_create(ads_hdlg dialog, const wchar_t* key, uint32_t type, const wchar_t* format,
                   int sortMode) {
  if (!type_handled(type) || !key) return -1;
  DclList* list = find_list(dialog, key);
  if (list) {
    free_items(list);
  } else {
    list = static_cast<DclList*>(calloc(1, sizeof(DclList)));
    if (!list) return -1;
    DclList** tail = &g_lists;
    while (*tail) tail = &(*tail)->next;
    *tail = list;
  }
  list->dialog = dialog;
  copy_cut(list->key, ZV_DCLLIST_KEY_LEN, key);
  list->sortMode = sortMode;
  list->type = type;
  copy_cut(list->format, ZV_DCLLIST_FORMAT_LEN, format && format[0] ? format : default_format(type));
  list->items = nullptr;
  g_current = list;
  return 0;
}

int zv_list_add(const void* value) {
  if (!g_current) {
    zv_debug_print(L"Listbox nog niet ge\u2039nitialiseerd!\n");
    return -1;
  }
  if (!value) return -1;
  DclListItem* item = static_cast<DclListItem*>(calloc(1, sizeof(DclListItem)));
  if (!item) return -1;
  set_value(g_current, item, value);
  DclListItem** at = &g_current->items;
  if (g_current->sortMode == 0) {
    while (*at) at = &(*at)->next;
  } else {
    while (*at && compare(g_current, *at, item) <= 0) at = &(*at)->next;
  }
  item->next = *at;
  *at = item;
  return 0;
}

int zv_list_show() {
  if (!g_current) return -1;
  ads_start_list(g_current->dialog, g_current->key, LIST_NEW, 0);
  for (DclListItem* it = g_current->items; it; it = it->next) ads_add_list(line_of(g_current, it).c_str());
  ads_end_list();
  return 0;
}

int zv_list_use(ads_hdlg dialog, const wchar_t* key) {
  if (!dialog) return g_current ? 0 : 1;
  DclList* list = find_list(dialog, key);
  if (!list) return -1;
  g_current = list;
  return 0;
}

int zv_list_get_selected(ads_hdlg dialog, const wchar_t* key, void* value, size_t size) {
  DclList* list = find_list(dialog, key);
  if (!list) return -1;
  g_current = list;
  std::vector<int> indices = tile_indices(dialog, key);
  bool none = indices.empty();
  int index = none ? 0 : indices.front();
  DclListItem* item = item_at(list, index);
  if (!item || !value) return none ? 2 : 1;
  get_value(list, item, value, size);
  return none ? 1 : 0;
}

int zv_list_get_item(ads_hdlg dialog, const wchar_t* key, int index, void* value, size_t size) {
  DclList* list = find_list(dialog, key);
  if (!list) return -1;
  g_current = list;
  DclListItem* item = item_at(list, index);
  if (!item || !value) return 1;
  get_value(list, item, value, size);
  return 0;
}

int zv_list_get_selected_all(ads_hdlg dialog, const wchar_t* key, int* count, void** values) {
  if (count) *count = 0;
  if (values) *values = nullptr;
  DclList* list = find_list(dialog, key);
  if (!list) return -1;
  g_current = list;
  std::vector<int> indices = tile_indices(dialog, key);
  if (indices.empty()) return -1;
  std::vector<DclListItem*> items;
  int beyond = 0;
  for (int i : indices) {
    DclListItem* it = item_at(list, i);
    if (!it) ++beyond;
    items.push_back(it);
  }
  if (beyond) return beyond;
  size_t n = items.size();
  size_t slot = list->type == ZV_T_REAL     ? sizeof(double)
                : list->type == ZV_T_STRING ? ZV_DCLLIST_SLOT_LEN * sizeof(wchar_t)
                                            : sizeof(int32_t);
  char* block = static_cast<char*>(calloc(n, slot));
  if (!block) return -1;
  for (size_t k = 0; k < n; ++k) get_value(list, items[k], block + k * slot, ZV_DCLLIST_SLOT_LEN);
  if (count) *count = static_cast<int>(n);
  if (values) *values = block;
  else free(block);
  return 0;
}

int zv_tile_get_index(ads_hdlg dialog, const wchar_t* key, int* index) {
  std::vector<int> indices = tile_indices(dialog, key);
  if (index) *index = indices.empty() ? -1 : indices.front();
  return indices.empty() ? 1 : 0;
}

int zv_tile_get_index(ads_hdlg dialog, const wchar_t* key) {
  int index = -1;
  zv_tile_get_index(dialog, key, &index);
  return index;
}

int zv_tile_get_indices(ads_hdlg dialog, const wchar_t* key, int* count, int** indices) {
  if (count) *count = 0;
  if (indices) *indices = nullptr;
  std::vector<int> found = tile_indices(dialog, key);
  if (found.empty()) return -1;
  int* array = static_cast<int*>(malloc(found.size() * sizeof(int)));
  if (!array) return -1;
  for (size_t k = 0; k < found.size(); ++k) array[k] = found[k];
  if (count) *count = static_cast<int>(found.size());
  if (indices) *indices = array;
  else free(array);
  return 0;
}

int zv_list_select_value(ads_hdlg dialog, const wchar_t* key, const void* value) {
  DclList* list = find_list(dialog, key);
  if (!list) return -1;
  g_current = list;
  int index = 0;
  for (DclListItem* it = list->items; it && value; it = it->next, ++index) {
    bool equal = false;
    switch (list->type) {
      case ZV_T_REAL: {
        double v = *static_cast<const double*>(value);
        equal = !(it->value.d > v) && !(it->value.d < v);
        break;
      }
      case ZV_T_SHORT:
      case ZV_T_LONG: equal = it->value.i == *static_cast<const int32_t*>(value); break;
      case ZV_T_STRING: {
        const wchar_t* v = static_cast<const wchar_t*>(value);
        const wchar_t* s = it->value.s ? it->value.s : L"";
        equal = (list->sortMode == 2 ? zv_natural_compare(s, v) : _wcsicmp(s, v)) == 0;
        break;
      }
    }
    if (equal) {
      zv_tile_set_int(dialog, key, L"%d", index);
      return 0;
    }
  }
  ads_set_tile(dialog, key, L"0");
  return 1;
}

int zv_list_set_item(ads_hdlg dialog, const wchar_t* key, int index, const void* value) {
  DclList* list = nullptr;
  if (int rc = current_list(dialog, key, index, list)) return rc;
  DclListItem* item = item_at(list, index);
  if (!item || !value) return 0;
  if (list->type == ZV_T_STRING) {
    wchar_t* old = item->value.s;
    set_value(list, item, value);
    free(old);
  } else {
    set_value(list, item, value);
  }
  ads_start_list(dialog, list->key, LIST_CHANGE, static_cast<short>(index));
  ads_add_list(line_of(list, item).c_str());
  ads_end_list();
  return 0;
}

int zv_list_remove(ads_hdlg dialog, const wchar_t* key, int index) {
  DclList* list = nullptr;
  if (int rc = current_list(dialog, key, index, list)) return rc;
  if (index < 0) return 1;
  DclListItem** at = &list->items;
  for (int i = 0; *at && i < index; ++i) at = &(*at)->next;
  if (!*at) return 1;
  DclListItem* gone = *at;
  *at = gone->next;
  if (list->type == ZV_T_STRING) free(gone->value.s);
  free(gone);
  zv_list_show();
  if (!list->items) return -1;
  zv_tile_set_int(dialog, key, nullptr, item_at(list, index) ? index : index - 1);
  return 0;
}

void zv_list_free(ads_hdlg dialog, const wchar_t* key) {
  DclList* list = find_list(dialog, key, true);
  if (!list) return;
  for (DclList** at = &g_lists; *at; at = &(*at)->next) {
    if (*at == list) {
      *at = list->next;
      break;
    }
  }
  if (g_current == list) g_current = nullptr;
  free_items(list);
  free(list);
}

void zv_list_free_dialog(ads_hdlg dialog) {
  for (DclList** at = &g_lists; *at;) {
    DclList* list = *at;
    if (dialog && list->dialog != dialog) {
      at = &list->next;
      continue;
    }
    *at = list->next;
    if (g_current == list) g_current = nullptr;
    free_items(list);
    free(list);
  }
}

int zv_list_from_ini(ads_hdlg dialog, const wchar_t* key, const wchar_t* handle,
                     const wchar_t* section, ZvIniListMode listMode, const wchar_t* lineFormat) {
  const int mode = static_cast<int>(listMode);
  wchar_t** names = nullptr;
  wchar_t** values = nullptr;
  int count = 0;
  int rc = zv_get_ini_rubriek(handle, section, &names, &values, &count, 0);
  if (rc != 0) return rc;
  new_text_list(dialog, key, 2);
  const wchar_t* format = lineFormat && lineFormat[0] ? lineFormat : mode == 2 ? L"%s = %s" : L"%s";
  for (int i = 0; i < count; ++i) {
    ArvFmtArg args[2] = {ArvFmtArg::ofWStr(names[i]), ArvFmtArg::ofWStr(values[i])};
    std::wstring line;
    if (mode == 0) line = arv_format_checked(format, &args[0], 1);
    else if (mode == 1) line = arv_format_checked(format, &args[1], 1);
    else if (mode == 2) line = arv_format_checked(format, args, 2);
    if (mode >= 0 && mode <= 2) zv_list_add(line.c_str());
    free(names[i]);
    free(values[i]);
  }
  free(names);
  free(values);
  zv_list_show();
  return 0;
}

int zv_list_from_text(ads_hdlg dialog, const wchar_t* key, const wchar_t* text,
                      const wchar_t* separators) {
  wchar_t** parts = nullptr;
  int32_t count = 0;
  int32_t rc = zv_split_list(&parts, &count, text, separators);
  if (rc != 0) return rc;
  new_text_list(dialog, key, 1);
  for (int32_t i = 0; i < count; ++i) zv_list_add(parts[i]);
  zv_strings_free(parts, count);
  zv_list_show();
  return 0;
}

int zv_list_from_table(ads_hdlg dialog, const wchar_t* key, const wchar_t* table) {
  wchar_t (*names)[256] = nullptr;
  int count = 0;
  int rc = zv_table_names(table, &names, &count);
  if (rc != 0) return rc;
  new_text_list(dialog, key, 1);
  for (int i = 0; i < count; ++i)
    if (names[i][0] != L'*') zv_list_add(names[i]);
  free(names);
  zv_list_show();
  return 0;
}

void zv_list_dump(const DclList* list) {
  if (!list) {
    zv_debug_print(L"Lege lijst meegestuurd!\n");
    return;
  }
  if (!list->items) {
    zv_debug_print(L"\n");
    return;
  }
  const wchar_t* label = list->type == ZV_T_REAL    ? L"\nOpgeslagen double : "
                         : list->type == ZV_T_SHORT ? L"\nOpgeslagen integer : "
                         : list->type == ZV_T_STRING ? L"\nOpgeslagen string : "
                                                     : L"\nOpgeslagen long : ";
  std::wstring text;
  for (const DclListItem* it = list->items; it; it = it->next) text += label + line_of(list, it);
  text += L"\n";
  zv_debug_print(L"%s", text.c_str());
}

int zv_table_select_run(const wchar_t* table, const wchar_t* header, wchar_t* selection,
                        size_t size) {
  ads_hdlg dialog = nullptr;
  int rc = g_tableX < 0
               ? ads_new_dialog(L"zv_table_select", zv_get_dcl_id(), NULLCB, &dialog)
               : ads_new_positioned_dialog(L"zv_table_select", zv_get_dcl_id(), NULLCB, g_tableX,
                                           g_tableY, &dialog);
  if (rc != RTNORM || !dialog) return ZV_ERROR;
  g_tableDialog = dialog;
  ads_set_tile(dialog, L"kop_tekst", header ? header : L"");
  if (zv_list_from_table(dialog, L"list_type", table) != 0)
    ads_mode_tile(dialog, L"list_type", MODE_DISABLE);
  else
    zv_list_select_value(dialog, L"list_type", selection ? selection : L"");
  Selection sel{selection, selection ? size : 0};
  ads_client_data_tile(dialog, L"accept", &sel);
  ads_action_tile(dialog, L"accept", table_accept);
  int status = 0;
  ads_start_dialog(dialog, &status);
  zv_list_free(dialog, L"list_type");
  g_tableDialog = nullptr;
  return status == 1 ? 0 : 1;
}
