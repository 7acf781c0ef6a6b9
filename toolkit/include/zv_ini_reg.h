// The INI store's registry back end: a store opened in registry mode keeps
// its sections as subkeys "%s\%s" (store key, section) and its items as
// REG_SZ values, read and written at each call, nothing cached.
//
// Mode 1 is HKEY_LOCAL_MACHINE, any other non-zero mode HKEY_CURRENT_USER.
// The store's own operations (zv_ini.h) hand over to these functions when a
// handle is in registry mode; they can also be called directly. Key paths
// and values have no length limit of their own here: a value of any length
// reads whole (a text read is cut only to the caller's buffer).
//
// Value texts use the store's text forms ("%lf", "%lf,%lf", "%d", the text,
// "%lf,%lf,%lf", "%ld"). Listings hand out heap memory freed with free.
#pragma once
#include <cstddef>

#include "zv_ini.h"

// Reads the item as the type. 1 not open or the section key cannot be
// opened; 0 with storage untouched when the value is missing; 0 read;
// -32000 type not handled (and a 3D point of fewer than two parts, stored
// all the same). A text is cut to size characters.
int zv_reg_get_ini(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                   int type, void* storage, size_t size);
template <size_t N>
inline int zv_reg_get_ini(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                          int type, wchar_t (&storage)[N]) {
  return zv_reg_get_ini(handle, section, item, type, storage, N);
}
template <ZvValueStorage T>
inline int zv_reg_get_ini(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                          int type, T* storage) {
  return zv_reg_get_ini(handle, section, item, type, static_cast<void*>(storage), 0);
}

// Writes the value as REG_SZ, creating the section key. 0 written; 1 not
// open or the key cannot be created; 2 the value cannot be set; -32000 type
// not handled (nothing written).
int zv_reg_set_ini(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                   int type, const void* value);

// Deletes the value, and the section key when it then holds no value.
// 0 deleted; 1 not open; 2 key cannot be opened or value cannot be deleted.
int zv_reg_del_ini(const wchar_t* handle, const wchar_t* section, const wchar_t* item);

// Every value name and text of the section key, in enumeration order, as two
// heap arrays of heap texts. 0 listed (also with count 0 when not open, the
// key cannot be opened or holds nothing); 1 an enumeration step failed (the
// arrays hold what was read; the caller frees them).
int zv_reg_get_ini_rubriek(const wchar_t* handle, const wchar_t* section, wchar_t*** names,
                           wchar_t*** values, int* count);

// The same in two heap blocks of ZV_INI_BLOCK_NAME_SLOT and
// ZV_INI_BLOCK_VALUE_SLOT characters (cut to fit). flag is not used.
int zv_reg_get_ini_rubriek_block(const wchar_t* handle, const wchar_t* section,
                                 wchar_t** names, wchar_t** values, int* count, int flag);

// The text of the first value named item (case-blind), or empty, into text
// (size characters). Result of zv_reg_get_ini_rubriek.
int zv_reg_get_ini_string(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                          wchar_t* text, size_t size);
template <size_t N>
inline int zv_reg_get_ini_string(const wchar_t* handle, const wchar_t* section,
                                 const wchar_t* item, wchar_t (&text)[N]) {
  return zv_reg_get_ini_string(handle, section, item, text, N);
}

// Replaces item by the stored spelling of a matching value name. Result of
// zv_reg_get_ini_rubriek.
int zv_reg_get_ini_item_name(const wchar_t* handle, const wchar_t* section, wchar_t* item);

// The subkey names of the store key as heap texts of ZV_INI_SECTION_SLOT
// characters. 0 one or more; 1 none; 2 not open; 3 store key cannot be
// opened, or a step failed after a name; 4 the first step failed.
int zv_reg_get_ini_rubrieken(const wchar_t* handle, wchar_t*** names, int* count);

// The same in one heap block of ZV_INI_SECTION_SLOT slots.
int zv_reg_get_ini_rubrieken_block(const wchar_t* handle, wchar_t** block, int* count);

// Replaces section by the stored spelling of a matching subkey. Result of
// zv_reg_get_ini_rubrieken.
int zv_reg_get_ini_rubriek_name(const wchar_t* handle, wchar_t* section);

// Moves every value of oldSection to newSection (as text) and deletes the old
// key with its last value. 0 done, or not open; 1 the new section exists;
// 2 the old section's values cannot be listed.
int zv_reg_rename_ini_rubriek(const wchar_t* handle, const wchar_t* oldSection,
                              const wchar_t* newSection);
