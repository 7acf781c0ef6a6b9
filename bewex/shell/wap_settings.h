// The module settings file BEWEX.INI: opening it once per host run, the
// handle every command reads its settings through, and the typed helpers
// built on it (on/off switches, dialog use, the user folder, the mesh
// library files, bar colours by diameter).
//
// The file lives beside the module ("%sBEWEX.INI" of the application
// folder) and is opened in the toolkit's INI store with the schema of
// catalogue section 200, two lines per item, so every item has its type and
// default. A caller reads a setting with
//
//   int32_t v = 1;                                  // caller's own default
//   zv_get_ini(wap_settings_ini(), L"Algemeen", L"Taal", ZV_T_SHORT, &v);
//
// The file stays open from its first use until kEndMsg or the unload; it is
// freed then without writing, so a command that changes a setting writes the
// file itself (zv_write_ini with mode 1 keeps it open).
#pragma once
#include <cstdint>

#include "win32/windefs.h"

// Schema of BEWEX.INI and of the mesh library files in the catalogue.
enum {
  WAP_SETTINGS_SCHEMA = 200,
  WAP_NET_SCHEMA = 250,
  WAP_SCHEMA_LINES = 2,
  // Slot of one mesh library handle in wap_net_definition_files' array:
  // 24 characters and the terminator.
  WAP_NET_NAME_SLOT = 25,
};

// The IniHandle of BEWEX.INI, opening the file on first use. Never null;
// empty when the file could not be opened (reads then keep the callers'
// defaults).
const wchar_t* wap_settings_ini();

// Opens BEWEX.INI once per host run (later calls do nothing) and reads the
// user folder. Returns 0.
int wap_settings_ini_open();

// Frees BEWEX.INI from the store without writing it. The file is not opened
// again in this host run. Returns 0.
int wap_settings_ini_close();

// Forgets that the file was opened and the user folder read, as a module
// loaded afresh starts: called at the unload, after the file is closed.
void wap_settings_forget();

// An on/off item read as a short with def preset: 0 or 1 as read; a value
// below 0 becomes 0 and above 1 becomes 1, a missing item keeps def, and in
// both cases that value is stored back (in memory). Opens BEWEX.INI first
// when handle is the settings file's.
int wap_ini_get_switch(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                       int def);

// 1 when commands show their dialogs: [Algemeen] GebruikDialoogvensters on
// and no script running (CMDACTIVE bit 4); else 0.
int wap_use_dialogs();

// The user folder: the registry value UserDir of HKEY_LOCAL_MACHINE
// "SOFTWARE\Morvane\Arvelon\V34". While that value is missing the module's
// application folder stands in for it (and the registry is asked again at
// the next call); empty only when neither is known.
const wchar_t* wap_user_folder();

// The mesh library files listed in [Netten] Net_01, Net_02 ... (up to the
// first missing or empty item), each opened in the INI store with schema
// section 250 from the user folder. *names gets a heap block of
// WAP_NET_NAME_SLOT characters per opened file (the IniHandles; the caller
// frees the block and releases the files), *count their number. A file
// whose handle does not fit a slot is reported and left out. Returns 0 when
// at least one file is listed, 1 when none (*names null, *count 0).
int wap_net_definition_files(wchar_t** names, int32_t* count);

// The colour number of bars of a diameter: [Kleuren] StaafDiam_NN of the
// diameter's whole part (two digits), else [Kleuren] StandaardStaafKleur.
int wap_bar_colour(double diameter);
// The same colour as an RGB value (COLORREF) for dialog previews.
COLORREF wap_bar_rgb(double diameter);

// The RGB value of a colour number of the host's 256-colour palette; a
// number outside 1..255 (BYBLOCK, BYLAYER) gives white.
COLORREF wap_aci_to_rgb(int aci);
