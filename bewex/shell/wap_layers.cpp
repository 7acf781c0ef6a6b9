// The list of layers a command unlocked, the unlock/relock pair and its
// guard, literal layer names for the host's layer command, and the layer
// lists of reinforcement types and roll-mat layer groups.
#include "shell/wap_layers.h"

#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "shell/wap_helpers.h"
#include "shell/wap_settings.h"
#include "zv_ini.h"
#include "zv_types.h"

namespace {

// The layers unlocked and not yet locked again: count names in slots of
// WAP_LAYER_SLOT characters on the C heap.
wchar_t (*g_unlocked)[WAP_LAYER_SLOT] = nullptr;
int g_unlocked_count = 0;

// Appends one name to the list. 0; 1 out of memory (the layer is then not
// unlocked, so it cannot stay open by being forgotten).
int remember(const wchar_t* name) {
  void* grown = std::realloc(g_unlocked, sizeof(*g_unlocked) * size_t(g_unlocked_count + 1));
  if (!grown) return 1;
  g_unlocked = static_cast<wchar_t(*)[WAP_LAYER_SLOT]>(grown);
  wcsncpy(g_unlocked[g_unlocked_count], name, WAP_LAYER_SLOT - 1);
  g_unlocked[g_unlocked_count][WAP_LAYER_SLOT - 1] = L'\0';
  ++g_unlocked_count;
  return 0;
}

// The name (group 2) and flags (group 70) of a layer record.
void record_name_flags(const resbuf* rec, const wchar_t** name, int* flags) {
  *name = nullptr;
  *flags = 0;
  for (const resbuf* r = rec; r; r = r->rbnext) {
    if (r->restype == 2) *name = r->resval.rstring;
    if (r->restype == 70) *flags = r->resval.rint;
  }
}

bool is_wild(wchar_t c) {
  return c == L'#' || c == L'@' || c == L'.' || c == L'~' || c == L'[' || c == L']' ||
         c == L'-' || c == L'`';
}

}  // namespace

int wap_unlocked_layer_count() { return g_unlocked_count; }

int wap_layer_literal(const wchar_t* name, wchar_t* out, size_t size) {
  if (!out || size == 0) return 1;
  out[0] = L'\0';
  if (!name) return 0;
  while (*name && std::iswspace(*name)) ++name;
  size_t end = wcslen(name);
  while (end > 0 && std::iswspace(name[end - 1])) --end;
  size_t n = 0;
  for (size_t i = 0; i < end; ++i) {
    size_t need = is_wild(name[i]) ? 2 : 1;
    if (n + need >= size) {
      out[0] = L'\0';
      return 1;
    }
    if (need == 2) out[n++] = L'`';
    out[n++] = name[i];
  }
  out[n] = L'\0';
  return 0;
}

int wap_unlock_layers() {
  // The names are gathered first and unlocked afterwards: the host's layer
  // command walks the layer table itself, which would restart this walk.
  int first = g_unlocked_count;
  for (resbuf* rec = acdbTblNext(L"LAYER", 1); rec; rec = acdbTblNext(L"LAYER", 0)) {
    const wchar_t* name = nullptr;
    int flags = 0;
    record_name_flags(rec, &name, &flags);
    wchar_t literal[2 * WAP_LAYER_SLOT];
    // Only a name that is remembered is unlocked, so whatever fails here
    // leaves a layer locked rather than open for good.
    if ((flags & 4) && name && *name && wap_layer_literal(name, literal, 2 * WAP_LAYER_SLOT) == 0)
      remember(name);
    acutRelRb(rec);
  }
  for (int i = first; i < g_unlocked_count; ++i) {
    wchar_t literal[2 * WAP_LAYER_SLOT];
    wap_layer_literal(g_unlocked[i], literal, 2 * WAP_LAYER_SLOT);
    acedCommandS(RTSTR, L"_.LAYER", RTSTR, L"_Unlock", RTSTR, literal, RTSTR, L"", RTNONE);
  }
  return g_unlocked_count - first;
}

int wap_relock_layers_from(int mark) {
  if (mark < 0) mark = 0;
  WapCmdList cmd;
  wap_cmdlist_add(&cmd, L"_.LAYER");
  for (int i = mark; i < g_unlocked_count; ++i) {
    // The remembered name is matched literally: "A#1" locks that layer,
    // not "A21" beside it.
    wchar_t literal[2 * WAP_LAYER_SLOT];
    if (wap_layer_literal(g_unlocked[i], literal, 2 * WAP_LAYER_SLOT) != 0) continue;
    wap_cmdlist_add(&cmd, L"_Lock");
    wap_cmdlist_add(&cmd, literal);
  }
  wap_cmdlist_add(&cmd, L"");
  wap_cmdlist_run(&cmd);
  if (mark < g_unlocked_count) g_unlocked_count = mark;
  if (g_unlocked_count == 0) {
    std::free(g_unlocked);
    g_unlocked = nullptr;
  }
  return 0;
}

int wap_relock_layers() { return wap_relock_layers_from(0); }

WapUnlockedLayers::WapUnlockedLayers() : mark_(g_unlocked_count) { wap_unlock_layers(); }

WapUnlockedLayers::~WapUnlockedLayers() { wap_relock_layers_from(mark_); }

namespace {

// Appends the items of one settings value to list: each comma-separated
// item trimmed and escaped, empty items dropped. The value goes in whole or
// not at all. 0; 1 it did not fit.
int append_value(const wchar_t* value, wchar_t* list, size_t size) {
  size_t len = wcslen(list);
  size_t start = len;
  const wchar_t* p = value;
  while (*p) {
    const wchar_t* comma = wcschr(p, L',');
    size_t n = comma ? size_t(comma - p) : wcslen(p);
    wchar_t item[ZV_INI_VALUE_LEN];
    size_t k = n < ZV_INI_VALUE_LEN - 1 ? n : ZV_INI_VALUE_LEN - 1;
    wmemcpy(item, p, k);
    item[k] = L'\0';
    wchar_t literal[2 * ZV_INI_VALUE_LEN];
    wap_layer_literal(item, literal, 2 * ZV_INI_VALUE_LEN);
    size_t m = wcslen(literal);
    if (m > 0) {
      size_t sep = len > 0 ? 1 : 0;
      if (len + sep + m >= size) {
        list[start] = L'\0';
        return 1;
      }
      if (sep) list[len++] = L',';
      wmemcpy(list + len, literal, m);
      len += m;
      list[len] = L'\0';
    }
    p = comma ? comma + 1 : p + n;
  }
  return 0;
}

}  // namespace

int wap_layers_of_type(const wchar_t* section, int kind, wchar_t* list, size_t size) {
  if (!section || !list || size == 0 || kind < WAP_LAYERS_BARS || kind > WAP_LAYERS_GROUP) return 1;
  static const wchar_t* const kBarKeys[] = {L"Stflaag_staaf", L"Stflaag_tekst", L"Stflaag_hulp"};
  static const wchar_t* const kMeshKeys[] = {L"Netlaag_staaf", L"Netlaag_tekst", L"Netlaag_hulp"};
  const wchar_t* keys[7];
  int nkeys = 0;
  if (kind == WAP_LAYERS_BARS || kind == WAP_LAYERS_BOTH)
    for (const wchar_t* k : kBarKeys) keys[nkeys++] = k;
  if (kind == WAP_LAYERS_MESHES || kind == WAP_LAYERS_BOTH)
    for (const wchar_t* k : kMeshKeys) keys[nkeys++] = k;
  if (kind == WAP_LAYERS_GROUP) keys[nkeys++] = L"Lagen";

  int result = 0;
  const wchar_t* ini = wap_settings_ini();
  for (int i = 0; i < nkeys; ++i) {
    wchar_t value[ZV_INI_VALUE_LEN] = L"";
    if (zv_get_ini(ini, section, keys[i], ZV_T_STRING, value) != 0 || value[0] == L'\0') continue;
    if (append_value(value, list, size) != 0) result = 1;
  }
  return result;
}
