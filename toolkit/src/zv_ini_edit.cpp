// The INI store's listings, lookups and changes to whole sections and items:
// section and item listings (as heap arrays or blocks), stored spellings,
// lookups by value, deleting, copying and renaming sections, and the changed
// flag. Stores in registry mode hand over to the registry back end.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "zv_ini_reg.h"
#include "zv_ini_schema.h"

using namespace zvini;

namespace {

// Heap array of heap texts from a list of texts, each in a slot of slot
// characters (0: exactly as long as the text).
wchar_t** heap_array(const std::vector<const wchar_t*>& texts, size_t slot) {
  // The array gets at least one slot, so an empty list still yields a zeroed array rather than a
  // zero-byte request. Callers free each entry and then the array, as zv_del_ini_rubriek does.
  wchar_t** arr = static_cast<wchar_t**>(calloc(texts.size() ? texts.size() : 1,
                                                sizeof(wchar_t*)));
  for (size_t i = 0; i < texts.size(); ++i) {
    // A slot of 0 duplicates each text at its own length, which is how zv_get_ini_rubriek asks for
    // it. Any other slot gives each entry a zeroed buffer of slot characters, filled by copy_cut.
    if (slot == 0) {
      arr[i] = dup(texts[i]);
    } else {
      arr[i] = static_cast<wchar_t*>(calloc(slot, sizeof(wchar_t)));
      copy_cut(arr[i], slot, texts[i]);
    }
  }
  return arr;
}

// Heap block of consecutive slots of slot characters.
wchar_t* heap_block(const std::vector<const wchar_t*>& texts, size_t slot) {
  // Entry i starts at block + i * slot. With a slot of 40, the third text starts at character 80.
  // An empty list still gets one zeroed slot, and the caller frees the whole block with one free.
  wchar_t* block = static_cast<wchar_t*>(calloc((texts.size() ? texts.size() : 1) * slot,
                                                sizeof(wchar_t)));
  for (size_t i = 0; i < texts.size(); ++i) copy_cut(block + i * slot, slot, texts[i]);
  return block;
}

// Section names of rec, optionally by prefix (case-blind over its length).
std::vector<const wchar_t*> section_names(IniFileRecord* rec, const wchar_t* prefix) {
  std::vector<const wchar_t*> names;
  // A null or empty prefix gives plen 0, which lists every section. Otherwise nicmp compares only
  // the first plen characters, so "Lay" matches both "LAYERS" and "layout".
  size_t plen = prefix ? wcslen(prefix) : 0;
  for (IniSection* s = rec->firstSection; s; s = s->next)
    if (plen == 0 || nicmp(s->name, prefix, plen) == 0) names.push_back(s->name);
  return names;
}

}  // namespace

// Gives 1 only when the section is found and is_written holds for it; a missing section gives 0.
int zv_ini_rubriek_written(const wchar_t* handle, const wchar_t* section) {
  const IniSection* sec = lookup_section(handle, section);
  return sec && is_written(sec) ? 1 : 0;
}

namespace {

// Names and values of the section's items, comments left out.
bool item_lists(const wchar_t* handle, const wchar_t* section, int withDefaults,
                std::vector<const wchar_t*>& names, std::vector<const wchar_t*>& values) {
  IniSection* sec = lookup_section(handle, section);
  if (!sec) return false;
  for (IniItem* i = sec->firstItem; i; i = i->next) {
    // Comment items are skipped in both lists alike, so names[i] and values[i] always belong to
    // the same item.
    if (is_comment(i)) continue;
    names.push_back(i->name);
    const wchar_t* v = i->value;
    // With withDefaults, a null or empty value falls back to the item's defval when it has one. A
    // null that remains becomes "", so the makers never copy a null.
    if (withDefaults && (!v || !*v) && i->defval) v = i->defval;
    values.push_back(v ? v : L"");
  }
  // False also when the section exists but holds only comments; callers then answer 1, as for a
  // missing section.
  return !names.empty();
}

// The makers of the two list shapes callers ask for: array or block.
template <class Out>
using HeapMaker = Out (*)(const std::vector<const wchar_t*>& texts, size_t slot);

// A file's section names in the caller's shape (stores in registry mode
// hand over to fromRegistry): 1 for an unknown handle, -1 when no name
// matches the prefix.
template <class Out>
int section_list(const wchar_t* handle, Out* out, int* count, const wchar_t* prefix,
                 int (*fromRegistry)(const wchar_t*, Out*, int*), HeapMaker<Out> make) {
  // The outputs are reset before any early return, so a failing call leaves a null list and a
  // count of 0.
  trace(58, handle, nullptr, nullptr, false, 0);
  *out = nullptr;
  *count = 0;
  IniFileRecord* rec = find_record(g_files, handle);
  if (!rec) {
    trace(58, handle, nullptr, nullptr, true, 1);
    return 1;
  }
  // A store in registry mode is answered entirely by fromRegistry, with its own return code.
  if (rec->mode != 0) return fromRegistry(handle, out, count);
  std::vector<const wchar_t*> list = section_names(rec, prefix);
  // -1 tells "open, but no section matches" apart from 1, "no such handle".
  int result = list.empty() ? -1 : 0;
  if (result == 0) {
    *out = make(list, ZV_INI_SECTION_SLOT);
    *count = static_cast<int>(list.size());
  }
  trace(58, handle, nullptr, nullptr, true, result);
  return result;
}

// The items of a file's section in the caller's shape: 1 when the section
// is missing or holds none.
template <class Out>
int section_items(const wchar_t* handle, const wchar_t* section, int withDefaults, Out* names,
                  Out* values, int* count, HeapMaker<Out> make, size_t nameSlot, size_t valueSlot) {
  std::vector<const wchar_t*> n, v;
  // item_lists returns false both for a missing section and for one without items.
  if (!item_lists(handle, section, withDefaults, n, v)) {
    trace(55, section, handle, nullptr, true, 1);
    return 1;
  }
  *names = make(n, nameSlot);
  *values = make(v, valueSlot);
  *count = static_cast<int>(n.size());
  // Names and values come from the same maker, and count is taken from names because item_lists
  // fills both lists in step.
  trace(55, section, handle, nullptr, true, 0);
  return 0;
}

}  // namespace

// Array shape: each name is its own heap text in a heap array.
int zv_get_ini_rubrieken(const wchar_t* handle, wchar_t*** names, int* count,
                         const wchar_t* prefix) {
  return section_list(handle, names, count, prefix, zv_reg_get_ini_rubrieken, heap_array);
}

// Block shape: one allocation with the names at fixed slot spacing.
int zv_get_ini_rubrieken_block(const wchar_t* handle, wchar_t** block, int* count,
                               const wchar_t* prefix) {
  return section_list(handle, block, count, prefix, zv_reg_get_ini_rubrieken_block, heap_block);
}

int zv_get_ini_rubriek(const wchar_t* handle, const wchar_t* section, wchar_t*** names,
                       wchar_t*** values, int* count, int withDefaults) {
  trace(55, section, handle, nullptr, false, 0);
  *names = *values = nullptr;
  *count = 0;
  // The outputs are reset before this check, so the registry path also starts from null and 0; its
  // result is returned unchanged.
  if (zv_ini_is_registry(handle))
    return zv_reg_get_ini_rubriek(handle, section, names, values, count);
  return section_items(handle, section, withDefaults, names, values, count, heap_array, 0, 0);
}

int zv_get_ini_rubriek_block(const wchar_t* handle, const wchar_t* section, wchar_t** names,
                             wchar_t** values, int* count, int withDefaults) {
  trace(55, section, handle, nullptr, false, 0);
  *names = *values = nullptr;
  *count = 0;
  if (zv_ini_is_registry(handle)) {
    int r = zv_reg_get_ini_rubriek_block(handle, section, names, values, count, withDefaults);
    // Any nonzero registry result becomes 1, matching the codes of the file path.
    return r == 0 ? 0 : 1;
  }
  // Fixed slot widths are used for names and values; copy_cut fits longer texts into their slots.
  return section_items(handle, section, withDefaults, names, values, count, heap_block,
                       ZV_INI_BLOCK_NAME_SLOT, ZV_INI_BLOCK_VALUE_SLOT);
}

int zv_get_ini_rubriek_name(const wchar_t* handle, wchar_t* section) {
  if (zv_ini_is_registry(handle)) return zv_reg_get_ini_rubriek_name(handle, section);
  IniSection* sec = lookup_section(handle, section);
  if (!sec) return 1;
  // The stored name equals the caller's case-blind, so it fits its buffer.
  copy_cut(section, wcslen(section) + 1, sec->name);
  return 0;
}

// There is no registry check here: lookup_item answers for every store.
int zv_get_ini_item_name(const wchar_t* handle, const wchar_t* section, wchar_t* item) {
  IniItem* it = lookup_item(handle, section, item);
  if (!it) return 1;
  // As with section names, the buffer is taken to be as long as the caller's text plus its
  // terminator, and the stored spelling overwrites it.
  copy_cut(item, wcslen(item) + 1, it->name);
  return 0;
}

int zv_get_ini_item_by_value(const wchar_t* handle, const wchar_t* section,
                             const wchar_t* value, wchar_t* item, size_t size) {
  trace(60, value, section, handle, false, 0);
  if (zv_ini_is_registry(handle)) {
    wchar_t** names = nullptr;
    wchar_t** values = nullptr;
    int count = 0;
    int r = zv_reg_get_ini_rubriek(handle, section, &names, &values, &count);
    // item is emptied before the search, so a miss leaves it empty. The return value is the
    // registry listing's result, whether or not a value matched.
    copy_cut(item, size, L"");
    bool found = false;
    // The loop runs on after the first match so that every entry is freed.
    for (int i = 0; i < count; ++i) {
      if (!found && icmp(values[i], value) == 0) {
        copy_cut(item, size, names[i]);
        found = true;
      }
      free(names[i]);
      free(values[i]);
    }
    free(names);
    free(values);
    return r;
  }
  IniSection* sec = lookup_section(handle, section);
  // A missing section starts the loop at null, so the call answers 1. Only the first item whose
  // value matches case-blind is reported.
  for (IniItem* i = sec ? sec->firstItem : nullptr; i; i = i->next) {
    if (icmp(i->value, value) == 0) {
      copy_cut(item, size, i->name);
      trace(60, value, section, handle, true, 0);
      return 0;
    }
  }
  trace(60, value, section, handle, true, 1);
  return 1;
}

int zv_ini_is_registry(const wchar_t* handle) {
  IniFileRecord* rec = find_record(g_files, handle);
  // An unknown handle gives 0, the same answer as a store in file mode.
  return rec ? static_cast<int>(rec->mode) : 0;
}

IniFileRecord* zv_find_ini_file(const wchar_t* handle) {
  // A null handle gives the head of the chain of all open files.
  if (!handle) return g_files;
  return find_record(g_files, handle);
}

int zv_del_ini(const wchar_t* handle, const wchar_t* section, const wchar_t* item) {
  trace(54, item, section, handle, false, 0);
  IniFileRecord* rec = find_record(g_files, handle);
  if (!rec) {
    trace(54, item, section, handle, true, 1);
    return 1;
  }
  // A registry store loses the item in the registry as well, and the in-memory record is then
  // updated just the same.
  if (rec->mode != 0) zv_reg_del_ini(handle, section, item);
  IniSection* sec = find_section(rec, section);
  if (sec) {
    IniItem* it = find_item(sec, item);
    if (it) {
      // A schema item keeps its record and is only marked valueless, so serialize leaves it out.
      // Any other item is unlinked and freed.
      if (it->schemaFlag) it->hasValue = 0;
      else free_item(sec, it);
      rec->changed = 1;
    }
    // A section left without items is freed, even when the item itself was not found.
    if (!sec->firstItem) free_section(rec, sec);
  }
  // The call answers 0 even when the section or item is missing; only an unknown handle gives 1.
  trace(54, item, section, handle, true, 0);
  return 0;
}

int zv_del_ini_rubriek(const wchar_t* handle, const wchar_t* section) {
  trace(61, section, handle, nullptr, false, 0);
  IniFileRecord* rec = find_record(g_files, handle);
  if (!rec || !section) {
    trace(61, section, handle, nullptr, true, 1);
    return 1;
  }
  std::wstring name(section);  // the caller's text may live in the section
  wchar_t** names = nullptr;
  wchar_t** values = nullptr;
  int count = 0;
  int result = zv_get_ini_rubriek(handle, name.c_str(), &names, &values, &count, 0);
  for (int i = 0; i < count; ++i) {
    // Each zv_del_ini call may free the section once its last item goes. The section survives only
    // while schema items remain, kept but valueless.
    zv_del_ini(handle, name.c_str(), names[i]);
    free(names[i]);
    free(values[i]);
  }
  free(names);
  free(values);
  if (result == 0) rec->changed = 1;
  std::wstring deleted = std::wstring(ZV_INI_DELETED_PREFIX) + name;
  // A section that still exists, or any registry store, is renamed to ZV_INI_DELETED_PREFIX
  // followed by its name rather than removed.
  if (rec->mode != 0 || find_section(rec, name.c_str()))
    zv_rename_ini_rubriek(handle, name.c_str(), deleted.c_str());
  // Any nonzero listing result becomes 1.
  result = result == 0 ? 0 : 1;
  trace(61, name.c_str(), handle, nullptr, true, result);
  return result;
}

int zv_copy_ini_rubriek(const wchar_t* handle, const wchar_t* from, const wchar_t* to) {
  trace(62, from, to, handle, false, 0);
  wchar_t** names = nullptr;
  wchar_t** values = nullptr;
  int count = 0;
  int result = find_record(g_files, handle)
                   ? zv_get_ini_rubriek(handle, from, &names, &values, &count, 0)
                   : 1;
  // An empty source section counts as a failure, though nothing was changed.
  if (result == 0 && count == 0) result = 1;
  for (int i = 0; i < count; ++i) {
    // Every value is set as a string in the target section, whatever it held before.
    zv_set_ini(handle, to, names[i], ZV_T_STRING, values[i]);
    free(names[i]);
    free(values[i]);
  }
  free(names);
  free(values);
  trace(62, from, to, handle, true, result);
  return result;
}

int zv_ini_section_name_ok(const wchar_t* name) {
  // refuse_section_name gives empty text for an accepted name and a reason otherwise. A null name
  // is refused.
  return name && !*refuse_section_name(name) ? 1 : 0;
}

int zv_rename_ini_rubriek(const wchar_t* handle, const wchar_t* oldName,
                          const wchar_t* newName) {
  // Return codes: -1 empty old name, -2 empty new name, 3 unknown handle, 4 name refused, 1 new
  // name taken, 2 old section missing, 0 renamed.
  if (!oldName || !*oldName) return -1;
  if (!newName || !*newName) return -2;
  IniFileRecord* rec = find_record(g_files, handle);
  if (!rec) return 3;
  // The new name is checked before the registry handover, so both back ends refuse the same names.
  const wchar_t* why = refuse_section_name(newName, rec);
  if (*why) {
    report_refusal(L"Rubrieknaam", newName, why);
    return 4;
  }
  if (rec->mode != 0) return zv_reg_rename_ini_rubriek(handle, oldName, newName);
  // This check comes before the old section is looked up, so renaming "A" to "A" answers 1.
  if (find_section(rec, newName)) return 1;
  IniSection* sec = find_section(rec, oldName);
  if (!sec) return 2;
  assign(&sec->name, newName);
  // The section index is dropped because it was built on the old name.
  forget_section_index(rec);
  rec->changed = 1;
  return 0;
}

int zv_set_ini_changed(const wchar_t* handle, int flag) {
  IniFileRecord* rec = find_record(g_files, handle);
  // The flag is stored as 0 or 1. The call answers 0 even for an unknown handle.
  if (rec) rec->changed = flag ? 1 : 0;
  return 0;
}

void zv_mark_ini_changed(const wchar_t* handle, uint32_t value) {
  IniFileRecord* rec = find_record(g_files, handle);
  // Unlike zv_set_ini_changed, the value is stored exactly as given.
  if (rec) rec->changed = value;
}
