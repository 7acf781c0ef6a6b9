// Command layers: on which layer each kind of object a drafting command
// makes goes, by role key ("StramienLijn", "PaalBlock" ...) or, for texts,
// by text height; and the reload dialog of the settings files.
//
// The answers come from the drawing's layer configuration file (an INI file,
// default QVALAYER.LAY in the application folder): [CommandoLagen] maps role
// keys to layers, [TekstLaagInstellingen] gives the text-size classes. A key
// the file lacks gets its built-in default, written into the file's
// in-memory copy, so the file fills itself with every key in use; nothing
// reaches the disk but through tek_layer_file_save. A command asks
//
//   wchar_t layer[TEK_LAYER_LEN];
//   tek_layer_for_command(layer, L"PaalBlock");          // "PALOMT"
//   tek_text_layer_for_height(layer, 2.5 * dimscale);     // "TXT25" ...
//
// Drawings that name the same file share one open copy, counted by its
// users; each file keeps its own store handle (two folders' QVALAYER.LAY
// are two files). Every lookup works on the current drawing's own file,
// opening it first when needed; when it cannot be opened the lookup gives
// the built-in defaults and writes nothing. "<CURRENT>" is handed out as
// it stands: the caller draws on the current layer then.
//
// Host command thread only; the list of open files is module-wide.
#pragma once
#include <cstddef>
#include <cstdint>

#include "zv_ini.h"

enum {
  TEK_LAYER_LEN = 256,      // a layer name as the lookups hand it out
  TEK_ROLE_KEY_LEN = 21,    // role keys of the default table
  TEK_DEFAULT_LAYERS = 88,  // rows of the default table (an empty row follows)
};

// The sections of a layer configuration file.
#define TEK_LAYER_SECTION L"CommandoLagen"
#define TEK_TEXT_LAYER_SECTION L"TekstLaagInstellingen"
// The default file's name in the application folder.
#define TEK_LAYER_FILE_NAME L"QVALAYER.LAY"

// One row of the built-in table.
struct TekDefaultLayer {
  wchar_t key[TEK_ROLE_KEY_LEN];    // role key, compared case-blind
  wchar_t layer[TEK_ROLE_KEY_LEN];  // its layer
};
// The 88 rows and the closing empty row, in search order.
extern const TekDefaultLayer tek_default_layers[TEK_DEFAULT_LAYERS + 1];

// The role keys by command, as the command-layer editor lists them.
enum { TEK_LAYER_GROUPS = 40, TEK_GROUP_KEYS = 6 };
struct TekLayerGroup {
  wchar_t name[TEK_ROLE_KEY_LEN];           // display name
  const wchar_t* keys[TEK_GROUP_KEYS];      // its role keys; null after the last
};
extern const TekLayerGroup tek_layer_groups[TEK_LAYER_GROUPS];

// --- The drawing's file ------------------------------------------------------

// Sets the drawing's layer-file path to its default and returns the record's
// field: [Algemeen] DefLaagConfiguratieBestand of the shared settings when
// it names an existing file, else QVALAYER.LAY in the application folder.
// A setting too long for the drawing's record is refused with a message.
const wchar_t* tek_layer_file_default();
// True when path fits the drawing's record (whose XData strings hold 255
// characters); otherwise prints that the file is not used (6/120) and
// answers false, so a drawing never names a file it cannot store whole.
bool tek_layer_file_path_fits(const wchar_t* path);
// Opens the drawing's file (its default path first when the record has
// none) and answers its store handle; empty when it could not be opened.
// The text is the module's current-handle buffer.
const wchar_t* tek_layer_file_open();
// Opens the drawing's file unless this drawing holds it already (then 0):
// the store's open result (0 opened, -1 shared with another drawing, a
// positive code when the store refused; nothing is kept then).
int32_t tek_layer_file_init();
// One user less of the drawing's file; the last one frees it without
// writing. 0.
int32_t tek_layer_file_release();
// Writes the drawing's file when its copy changed and keeps it open: the
// store's write result (1 when no file is open for the drawing).
int32_t tek_layer_file_save();
// The handle the lookups work on for the current drawing (its file opened
// when needed); empty when the drawing has no usable file.
const wchar_t* tek_layer_file_handle();
// Forgets every open layer file (module unload, tests): frees them without
// writing.
void tek_layer_files_forget();

// --- Lookups -------------------------------------------------------------------

// The layer of a role key into layer (size characters, TEK_LAYER_LEN
// advised): the file's item with leading blanks removed and cut at its
// first blank; a missing item gets the built-in default, written back in
// memory. 0.
int32_t tek_layer_for_command(wchar_t* layer, size_t size, const wchar_t* key);
template <size_t N>
inline int32_t tek_layer_for_command(wchar_t (&layer)[N], const wchar_t* key) {
  return tek_layer_for_command(layer, N, key);
}
// The built-in default of a role key: the table's row; "TekstLaag<n>" the
// text layer of size class n; any other key the current layer (the result
// of reading CLAYER, 0 or -32000).
int32_t tek_layer_default(wchar_t* layer, size_t size, const wchar_t* key);
// Writes [CommandoLagen] key = layer into the drawing's file (in memory):
// the store's result (1 when no file is open).
int32_t tek_layer_set_for_command(const wchar_t* layer, const wchar_t* key);
// The entity's layer (group 8) into layer: 0, or 1 when the entity cannot
// be read (layer emptied).
int32_t tek_entity_layer(const EntityName& ent, wchar_t* layer, size_t size);

// The text layer for a text of that height: prefix [TekstLaagFormat] ("TXT")
// and the class's number [TekstHoogte<k>] (the height itself when
// missing), class k = trunc(h - 1) / interval + 1; an interval of 0 or
// less in the file counts as 10. 0.
int32_t tek_text_layer_for_height(wchar_t* layer, size_t size, double height);
template <size_t N>
inline int32_t tek_text_layer_for_height(wchar_t (&layer)[N], double height) {
  return tek_text_layer_for_height(layer, N, height);
}

// --- Dialogs and commands --------------------------------------------------------

// qva_text_cfg: the text-size classes of the drawing's file. 0 OK, 1
// cancelled, -32000 when the dialog cannot be opened.
int tek_text_layer_cfg_dialog();
// qva_reinit_cfg: re-reads the ticked files from disk. 0 OK, -1 cancelled,
// -32000 when the dialog cannot be opened.
int tek_reinit_cfg_dialog();
// qvareinitcfg: the reload dialog inside the command frame.
int tek_cmd_qvareinitcfg();
