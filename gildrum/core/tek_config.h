// The drafting module's settings: the shared settings file beside the module
// (all users of an installation) and the user settings file (one per user),
// both held in the toolkit's INI store, with typed getters that supply a
// default, repair an invalid value and write the result back.
//
// The store opens lazily: the first getter, handle or folder request opens
// both files, converts files of an older layout, writes the version and
// settles the three folders. A caller either reads one of its own items
//
//   int show = tek_cfg_get_flag(tek_cfg_user_ini(), L"Voorkeur", L"MijnSchakelaar", 1);
//
// or calls the getter of a known item (tek_cfg_autosave_minutes() ...). Every
// repair is announced with message 6/49 naming the item, and the command
// goes on with the repaired value. Nothing reaches the disk before
// tek_cfg_save (host end, module unload).
//
// User and command levels (who may change shared settings in a network
// installation) are here too, as are the conversions of older files.
// Single-threaded, module-wide state.
#pragma once
#include <cstddef>
#include <cstdint>

// Catalogue sections of the two schemas (two lines per item) and of the
// settings texts.
enum {
  TEK_CFG_SHARED_SCHEMA = 50,
  TEK_CFG_USER_SCHEMA = 70,
  TEK_CFG_SCHEMA_LINES = 2,
  TEK_CFG_MSG = 6,           // settings messages
  TEK_CFG_MSG_REPAIRED = 49, // "%s" repaired
  TEK_USER_NAME_LEN = 11,    // a level user name: 10 characters
};

// --- The store -------------------------------------------------------------

// Opens both files and settles them (see the file comment); called through
// the lazy opening only. Returns the store's open result of the user file
// (0 ok).
int tek_cfg_init();
// The handles of the shared and the user file (opening the store first).
const wchar_t* tek_cfg_general_ini();
const wchar_t* tek_cfg_user_ini();
// The block, support and user folders (opening the store first).
const wchar_t* tek_cfg_blok_dir();
const wchar_t* tek_cfg_sup_dir();
const wchar_t* tek_cfg_user_dir();
// Writes the user file (when changed) and frees it; the shared file likewise
// outside a network installation or for a level-5 user, else its changes are
// dropped. Later getters find no open file and answer their defaults.
void tek_cfg_save();
// Forgets everything (a module loaded afresh, tests): frees both files
// without writing and clears the opened flag.
void tek_cfg_forget();
// The INI trace level from the marker files (0..2), set at opening.
int tek_cfg_debug_level();
// Sets the debug level and the toolkit's INI trace level with it (qvadebugmode).
void tek_cfg_set_debug_level(int level);

// --- Shared settings ---------------------------------------------------------

// The 0/1 item of any section of either file: missing -> def written; any
// other value -> 1 when positive, 0 when negative, written, message 6/49.
int tek_cfg_get_flag(const wchar_t* handle, const wchar_t* section, const wchar_t* item, int def);
// [Algemeen] NetwerkInstallatie: 0/1 as read; missing or another value is
// replaced by the drive test and written (no message).
int tek_cfg_network_install();
// 1 when the application folder lies on drive F: or later, else 0.
int tek_cfg_on_network_drive();
// The folder value `name` of the maker's registry key (HKEY_CURRENT_USER,
// then HKEY_LOCAL_MACHINE) into buffer (81 wide characters), with a final
// '\' added. 0 found, else the last registry error; a failure in
// HKEY_LOCAL_MACHINE is shown in a message box.
int tek_cfg_registry_folder(const wchar_t* name, wchar_t* buffer);
// The items of [Eenheden], [Formaten] (names and values, heap texts in heap
// arrays the caller frees) and [Schalen] (values as a heap array of doubles).
// An unreadable section is filled from the catalogue and read again. 0, or
// the store's read failure.
int tek_cfg_units_list(wchar_t*** names, wchar_t*** values, int* count);
int tek_cfg_formats_list(wchar_t*** names, wchar_t*** values, int* count);
int tek_cfg_scales_list(double** scales, int* count);
// [Algemeen] TekstOmslagHoek in radians (default 90 degrees, normalised to
// [0, 180) degrees); does not open the store.
double tek_cfg_text_flip_angle();
// An angle (radians) turned by half turns into [0, pi), then once more when
// above the flip angle, so texts always read from below or the right.
double tek_text_readable_angle(double angle);
// "S=ARVM.%s" with [Voorkeur] DefLagenSchermmenu / DefMalmaatSchermmenu.
const wchar_t* tek_cfg_layer_screen_menu();
const wchar_t* tek_cfg_marker_screen_menu();

// --- User settings (getters open the store; setters never do) ---------------

int tek_cfg_screen_count();
double tek_cfg_text_height();
double tek_cfg_concrete_text_height();
double tek_cfg_steel_text_height();
int tek_cfg_auto_switch_dimstyle();
int tek_cfg_autosave_minutes();
int tek_cfg_double_click_interval();
int tek_cfg_dia_follows_cmddia();
int tek_cfg_use_dialogs();
double tek_cfg_ltscale_factor();
void tek_cfg_set_ltscale_factor(double value);
int tek_cfg_dim_block();
void tek_cfg_set_dim_block(int value);
const wchar_t* tek_cfg_next_grid_letter();
const wchar_t* tek_cfg_general_layer();
const wchar_t* tek_cfg_concrete_layer();
const wchar_t* tek_cfg_steel_layer();
int tek_cfg_convert_dimstyles();
const wchar_t* tek_cfg_active_dimstyle();
void tek_cfg_set_active_dimstyle(const wchar_t* value);
int tek_cfg_dimline_type();
void tek_cfg_set_dimline_type(int value);
const wchar_t* tek_cfg_dim_layer();
int tek_cfg_set_dim_layer(const wchar_t* value);
int tek_cfg_total_dim_distance();
void tek_cfg_set_total_dim_distance(int value);
int tek_cfg_defpoints_under_dimline();
void tek_cfg_set_defpoints_under_dimline(int value);
const wchar_t* tek_cfg_std_hea_profile();
const wchar_t* tek_cfg_std_heb_profile();
const wchar_t* tek_cfg_std_hem_profile();
const wchar_t* tek_cfg_std_inp_profile();
const wchar_t* tek_cfg_std_ipe_profile();
const wchar_t* tek_cfg_std_unp_profile();
const wchar_t* tek_cfg_std_t_profile();
const wchar_t* tek_cfg_std_angle_profile();
const wchar_t* tek_cfg_std_tube_profile();
const wchar_t* tek_cfg_std_box_profile();
int tek_cfg_hatch_profile_section();
void tek_cfg_set_hatch_profile_section(int value);
const wchar_t* tek_cfg_default_pile();
const wchar_t* tek_cfg_default_sounding();
int tek_cfg_show_empty_drawing_message();
// [Algemeen] ConversieBestand: an existing, writable file, else the
// application folder's ZV_CNVRT.CNV (written; message when one was given).
const wchar_t* tek_cfg_conversion_file();
void tek_cfg_set_conversion_file(const wchar_t* value);
// [Algemeen] DialoogAchtergrondKleur: 0 or more, -15 or -18; other negatives
// read as 0. Nothing written.
int tek_cfg_dialog_background();
// 1 when the command of dialog key shall show its dialog, 0 when it asks on
// the command line: never while UseDialogs is 0 or a script file runs.
int tek_cfg_use_dialog(const wchar_t* key);
// Sets the LISP variables #SCRN ... #MPNT from the user settings.
void tek_cfg_publish_lisp_vars();

// --- Levels -----------------------------------------------------------------

// The level user name: ZVS, else ZVUSER, else fallback (null: "QXQ"), cut to
// 10 characters, into name (TEK_USER_NAME_LEN).
void tek_cfg_level_user_name(wchar_t* name, const wchar_t* fallback);
// The user's level 0..5 (5 outside a network installation).
int tek_cfg_user_level();
// The running command's level 0..2 (0 outside a network installation or
// for users of level 4 and 5).
int tek_cfg_command_level();

// --- Older files --------------------------------------------------------------

// Converts the user file (1001: section START) or the shared file (1002:
// "name,value" list lines). 0 done; 1 any other mode; for 1002 the store's
// read result of the converted [Voorkeur].
int tek_cfg_migrate_old_ini(int mode);

// --- Commands ---------------------------------------------------------------

// qvauser: the user list of a network installation (dialog qva_user).
int tek_cmd_qvauser();
// qvadia: whether commands show their dialogs.
int tek_cmd_qvadia();
// qvavolgcmddia: whether that setting follows the host's CMDDIA.
int tek_cmd_qvavolgcmddia();
