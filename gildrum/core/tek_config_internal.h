// What the source files of the settings store share: the two handles, the
// lazy opening and the small read-repair-write steps every getter takes.
// Only the store's own files include this.
#pragma once
#include <cstddef>

#include "zv_ini.h"

namespace tekcfg {

extern wchar_t g_general[ZV_INI_HANDLE_LEN];  // handle of the shared file
extern wchar_t g_user[ZV_INI_HANDLE_LEN];     // handle of the user file

// Opens the store when it has not been opened in this run.
void ensure_open();
// True when the item is not in the file (a schema item without its own
// value counts as missing).
bool missing(const wchar_t* handle, const wchar_t* section, const wchar_t* item);
// Message 6/49 with the item's name.
void announce(const wchar_t* item);
// The user name of the user file: ZVS, else USERNAME, else "CFG"; path
// separators and ':' become '_'.
void file_user_name(wchar_t* name, size_t size);

// A short item by the common rule: missing -> def written; present ->
// fix(value) gives the repaired value (equal when valid), which is written
// and announced (unless quiet) when it differs.
int get_short(const wchar_t* handle, const wchar_t* section, const wchar_t* item, int def,
              int (*fix)(int), bool quiet = false);
// The flag rule: 0 and 1 valid, positive -> 1, negative -> 0.
int fix_flag(int value);

}  // namespace tekcfg
