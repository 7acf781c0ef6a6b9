// The INI store: settings files held in memory while they are in use, read
// and changed by section and item name, and written back on request.
//
// Every setting of both modules goes through here: the module settings
// files, the project file PROJDATA.INI of a drawing's folder, the mesh
// libraries, output definitions and layer configuration files. A caller
// opens a file once with zv_init_ini, which hands back the file's IniHandle
// (normally the file name without its folder, "PROJDATA.INI"), reads and
// changes items through that handle, and asks for the file to be written with
// zv_write_ini; nothing reaches the disk before that.
//
// Handles. A handle names exactly one open file. The common case is the
// bare file name. When a file with the same bare name but another path is
// already open (the PROJDATA.INI of a second drawing folder), the newcomer
// gets the bare name followed by "<n>" (n = 2, 3 ...; "<" and ">" never occur
// in a real file name, so such a handle cannot clash with one). Opening a path
// that is already open answers -1 with that file's handle, whatever it is.
// Callers therefore always address a file by the handle zv_init_ini wrote
// into their buffer, never by a name of their own making.
//
// Text format (Windows-1252 bytes; CR LF written, CR LF / LF / CR accepted
// when read; a Ctrl-Z ends the text as in the runtime's text mode):
//   lines before the first header   kept in the hidden section
//                                    "### Dummy Rubriek ###", written first
//                                    without a header
//   [Section] anything               a section header; text after "]" dropped
//   name=value                       an item; the first "=" splits, blanks kept
//   ;comment                         a comment, kept in its place
//   name                             an item without value, written "name="
// Leading spaces and blank lines are dropped; sections and items of the same
// name (compared case-blind) merge into the first, the last value winning.
// Lines of any length are kept whole.
//
// Writing never leaves a half-written file: the text goes to a temporary
// file beside the target, which then replaces the target in one step. A
// failed write leaves the old file as it was, reports the failure and writes
// nowhere else.
//
// Names and values that the format cannot carry are refused with a message
// rather than stored so that they would read back as something else: line
// ends and Ctrl-Z anywhere; in item names "=", a leading blank, "[" or ";";
// in section names "]".
//
// Typed access (zv_get_ini, zv_set_ini) converts between item texts and the
// caller's ZvTypedValue storage; the optional schema from the message
// catalogue gives items types, defaults and allowed values (zv_ini_schema.h
// builds it). The registry back end (zv_ini_reg.h) stands in for the text file
// when a store is opened in registry mode.
//
// Ownership: the store owns every record and text; lists and blocks handed out
// are C heap memory that the caller releases with free. Single-threaded, not
// re-entrant; each module links its own store.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cwchar>

#include "zv_file.h"
#include "zv_types.h"

// Sizes, in wide characters including the terminator.
enum {
  ZV_INI_HANDLE_LEN = 81,      // an IniHandle (80 characters)
  ZV_INI_PATH_LEN = 260,       // a path (259 characters)
  ZV_INI_SECTION_SLOT = 81,    // section names in listings
  ZV_INI_BLOCK_NAME_SLOT = 41, // item names in zv_get_ini_rubriek_block
  ZV_INI_BLOCK_VALUE_SLOT = 251, // values in zv_get_ini_rubriek_block
  ZV_INI_VALUE_LEN = 256,      // a formatted value (255 characters); also the
                               // buffer a text read assumes without a size
};

// The largest file the store opens, in bytes (8 MB: a settings file of tens
// of thousands of items is a few hundred kB).
enum { ZV_INI_MAX_BYTES = 8 * 1024 * 1024 };

// The hidden section of the lines before the first header.
#define ZV_INI_DUMMY_SECTION L"### Dummy Rubriek ###"
// Prefix of a deleted section (compared case-blind; never written or copied).
#define ZV_INI_DELETED_PREFIX L"**DELETED** "
// Prefix of a working copy of a section (compared case-blind): an editor
// keeps its unconfirmed changes in such sections and renames them on OK.
// They live in memory only; no write ever puts them in a file.
#define ZV_INI_WORKCOPY_PREFIX L"##TEMP## "

// One item of a section. A comment is an item whose name is the whole line.
struct IniItem {
  IniItem* previous;        // previous item, none for the first
  wchar_t* name;            // item name (heap)
  wchar_t* value;           // value text (heap, empty when created without)
  wchar_t* defval;          // schema default (heap) or none
  uint32_t type;            // ZvTypedValue code from the schema, 0 untyped
  uint32_t messageNumber;   // catalogue line of the item's schema entry
  wchar_t* range;           // range or list of allowed values (heap) or none
  uint32_t schemaFlag;      // 1: made by the schema
  uint32_t hasValue;        // 1: holds its own value (read or written)
  IniItem* next;            // next item, none for the last
};

// One section of a file, or a VarSectionPattern in the schema list.
struct IniSection {
  IniSection* previous;     // previous section, none for the first
  wchar_t* name;            // section name (heap); a pattern's name prefix
  uint32_t catalogSection;  // catalogue section of its schema items, 0 none
  uint32_t varInstance;     // 1: an instance of a VarSectionPattern
  IniItem* firstItem;       // first item, none for an empty section
  IniSection* next;         // next section, none for the last
};

// One open file (or, in the schema list, the patterns of one handle).
// How a file's bytes are text (IniFileRecord::encoding).
enum {
  ZV_INI_CP1252 = 0,    // Windows-1252, as the store writes new files
  ZV_INI_UTF8 = 1,      // UTF-8 without a byte-order mark
  ZV_INI_UTF8_BOM = 2,  // UTF-8 behind the byte-order mark EF BB BF
};

struct IniFileRecord {
  IniFileRecord* previous;            // previous record, none for the first
  wchar_t path[ZV_INI_PATH_LEN];      // file path; key path in registry mode
  wchar_t handle[ZV_INI_HANDLE_LEN];  // the IniHandle
  IniSection* firstSection;           // first section (or pattern)
  uint32_t mode;            // 0 text file; 1 registry HKLM; other HKCU
  uint32_t schemaSection;   // catalogue section of the schema, 0 none
  uint32_t linesPerItem;    // catalogue lines per schema item
  uint32_t messageBox;      // 1: a rejected value is shown in a message box
  uint32_t changed;         // 1: memory differs from the file
  uint32_t encoding;        // the file's text: ZV_INI_CP1252, ZV_INI_UTF8 or
                            // ZV_INI_UTF8_BOM; written back the same way
  IniFileRecord* next;      // next record, none for the last
};

// ---------------------------------------------------------------------------
// Opening, writing and closing.

// Opens path into the store. Mode 0 is a text file (".INI" is appended to a
// file name without an extension of 1 to 3 characters); 1 the registry under
// HKEY_LOCAL_MACHINE, any other value under HKEY_CURRENT_USER (the handle
// buffer is required then). schemaSection (0 none) and linesPerItem describe
// the schema in the message catalogue. The handle is written into handle
// (ZV_INI_HANDLE_LEN characters) when given. Returns 0 opened (a missing file
// gives an empty store, marked changed, created by the next write); -1 this
// file is open already (its handle is written, nothing else changes); 1 the
// file exists but cannot be read, is larger than ZV_INI_MAX_BYTES (the user
// is told, naming the file), is no text (it holds a NUL or another
// control byte than TAB, LF, CR and Ctrl-Z, or a UTF-8 byte-order mark before
// bytes that are no UTF-8; the user is told),
// or the path is longer than 259 characters (nothing is opened, so such a
// file can never be overwritten with garbage). A UTF-8 file is read as UTF-8
// and written back as UTF-8 (with its byte-order mark when it had one).
int zv_init_ini(const wchar_t* path, wchar_t* handle, int schemaSection, int linesPerItem,
                int mode);

// The bare handle that the store's current mode makes of path: in file mode
// the path (ZV_INI_PATH_LEN characters) is trimmed on the right and gets
// ".INI" when its name has no extension, in place, and the handle is its
// file name; in registry mode the last key name. When that file is open
// already, its own handle is answered (a second file of the same name opened
// as "PROJDATA.INI<2>" answers that, never the first file's name); otherwise
// whether the bare handle is taken is not looked at (zv_init_ini does
// that). Returns 0.
int zv_ini_handle_name(wchar_t* path, wchar_t* handle);

// Writes a changed file and clears its changed flag. Mode 0: write, then
// free the handle unless the write failed; 1 write and keep it open; 2 write
// and free it in any case; other values as 1. Returns 0 written or nothing
// to write, 1 not open, -1 the file could not be written (the old file on
// disk stays as it was; the failure is printed and logged). Registry mode:
// writes nothing, frees for modes 0 and 2, returns 0.
int zv_write_ini(const wchar_t* handle, int mode);

// Frees the handle's records without writing; an empty or unknown handle does
// nothing.
void zv_free_ini(const wchar_t* handle);

// Frees the handle and opens its path again with the same schema and mode;
// unsaved changes are lost. handle (ZV_INI_HANDLE_LEN characters) receives the
// handle of the new opening. Returns 0, the result of zv_init_ini, or 5 when
// not open.
int zv_reinit_ini(wchar_t* handle);

// Mode 1: writes every open file and keeps it open. Mode 0: writes every open
// file and frees it; a file that cannot be written is reported and stays
// open. Mode 2: as 0, but every file is freed. Mode 3: frees every file
// without writing. Other modes log "Onbekende mode %d\n". A file that cannot
// be written is never written anywhere else.
void zv_save_all_ini(int mode);

// 1 when a file of that handle is open, else 0.
int zv_ini_is_open(const wchar_t* handle);

// Copies the handle's path (key path in registry mode) into path
// (ZV_INI_PATH_LEN characters). 0, or 1 when not open.
int zv_get_full_ini_name(wchar_t* path, const wchar_t* handle);

// The handle of an open INI store, where a path could be taken for it (the
// two texts of zv_set_ini_path). Write ZvIniHandle(handle).
struct ZvIniHandle {
  const wchar_t* text;  // the handle as the store gave it
  explicit constexpr ZvIniHandle(const wchar_t* handle) : text(handle) {}
};

// Makes the handle write to newPath (".INI" appended unless the path ends in
// ".INI"); the new file is created (opened for appending) to prove that it
// can be written, and the file marked changed. Returns 0 writable; -1 not
// writable (logged; the path is changed all the same, as callers expect) or
// newPath too long (nothing changes); 1 not open. The handle comes first,
// as in every other call on an open store, and has a type of its own
// (ZvIniHandle(h)): two texts in either order do not compile, so a call with
// handle and path swapped cannot slip through and silently do nothing.
int zv_set_ini_path(ZvIniHandle handle, const wchar_t* newPath);

// Copies the open store src into a new store (copyPath, copyHandle) that is
// marked changed. filter 0 copies everything, 1 only schema items, 2 only
// items with a value (1 and 2 leave out sections left empty). Returns 0;
// 1 src not open; -1 copyHandle is open already.
int zv_copy_ini(const wchar_t* src, const wchar_t* copyPath, const wchar_t* copyHandle,
                int filter);

// ---------------------------------------------------------------------------
// Listings and lookups.

// Every section name (only those starting with prefix, case-blind, when one
// is given), each a heap text of ZV_INI_SECTION_SLOT characters, in store
// order; hidden and deleted sections included. 0 at least one; -1 none;
// 1 not open. *names/*count are none/0 unless the result is 0.
int zv_get_ini_rubrieken(const wchar_t* handle, wchar_t*** names, int* count,
                         const wchar_t* prefix);

// The same names in one heap block of consecutive ZV_INI_SECTION_SLOT slots.
int zv_get_ini_rubrieken_block(const wchar_t* handle, wchar_t** block, int* count,
                               const wchar_t* prefix);

// The names and value texts of the section's items (comments left out) as two
// heap arrays of heap texts. With withDefaults an empty value gives the item's
// default. 0 at least one item; 1 not open, section missing or only comments
// (arrays none, count 0).
int zv_get_ini_rubriek(const wchar_t* handle, const wchar_t* section, wchar_t*** names,
                       wchar_t*** values, int* count, int withDefaults);

// The same in two heap blocks of ZV_INI_BLOCK_NAME_SLOT and
// ZV_INI_BLOCK_VALUE_SLOT characters per item (longer texts are cut).
int zv_get_ini_rubriek_block(const wchar_t* handle, const wchar_t* section, wchar_t** names,
                             wchar_t** values, int* count, int withDefaults);

// Replaces section (in and out) by the stored spelling. 0 found; 1 section
// missing or handle not open.
int zv_get_ini_rubriek_name(const wchar_t* handle, wchar_t* section);

// Replaces item (in and out) by the stored spelling. 0, or 1 when the handle,
// section or item is missing.
int zv_get_ini_item_name(const wchar_t* handle, const wchar_t* section, wchar_t* item);

// The name of the first item of the section whose value equals value
// (case-blind), into item (size characters, cut to fit). 0, or 1 none.
int zv_get_ini_item_by_value(const wchar_t* handle, const wchar_t* section,
                             const wchar_t* value, wchar_t* item, size_t size);
template <size_t N>
inline int zv_get_ini_item_by_value(const wchar_t* handle, const wchar_t* section,
                                    const wchar_t* value, wchar_t (&item)[N]) {
  return zv_get_ini_item_by_value(handle, section, value, item, N);
}

// The mode field of the handle (0 text file); 0 when not open.
int zv_ini_is_registry(const wchar_t* handle);

// The handle's record, none when not open; without a handle the first record
// of the list of open files.
IniFileRecord* zv_find_ini_file(const wchar_t* handle);

// ---------------------------------------------------------------------------
// Changes to sections and items.

// Deletes an item: a schema item loses its value, any other is removed; a
// section left without items is removed. Marks the file changed when the item
// was found. 0 (also for a missing section or item); 1 not open.
int zv_del_ini(const wchar_t* handle, const wchar_t* section, const wchar_t* item);

// Deletes every item of the section and renames it "**DELETED** %s" so that
// it is never written. 0; 1 not open, section missing or only comments.
int zv_del_ini_rubriek(const wchar_t* handle, const wchar_t* section);

// Writes every item of from (raw texts, comments left out) into to as texts,
// with to's schema checks. 0; 1 not open, from missing or only comments.
int zv_copy_ini_rubriek(const wchar_t* handle, const wchar_t* from, const wchar_t* to);

// Renames a section. 0 renamed (file marked changed); -1 old name missing or
// empty; -2 new name missing or empty; 1 a section of the new name exists;
// 2 no section of the old name; 3 handle not open; 4 new name refused (a
// section name cannot hold "]" or a line end).
int zv_rename_ini_rubriek(const wchar_t* handle, const wchar_t* oldName,
                          const wchar_t* newName);

// 1 when the store can keep the text as a section name (no "]", line end or
// Ctrl-Z, every character in the file's code page), else 0: a name a user
// types is checked before it becomes a section.
int zv_ini_section_name_ok(const wchar_t* name);

// Sets the changed flag to 1 (flag non-zero) or 0. Always 0.
int zv_set_ini_changed(const wchar_t* handle, int flag);

// Stores value itself in the changed flag; unknown handles do nothing.
void zv_mark_ini_changed(const wchar_t* handle, uint32_t value);

// With a non-empty handle: frees that handle and appends chain to the list of
// open files. Without: an empty chain empties the list without freeing;
// otherwise every open file is freed and chain becomes the list. The store
// takes ownership of the chain (records made with calloc, texts with malloc).
void zv_set_ini_list(IniFileRecord* chain, const wchar_t* handle);

// Prints the handle's sections and items on the debug log.
void zv_toon_ini(const wchar_t* handle);

// ---------------------------------------------------------------------------
// Typed access. type is a ZvTypedValue code: 5001 double, 5002 double[2],
// 5003 int32_t (read and written whole, as _wtoi reads it, never cut to 16
// bits), 5005 wide text, 5009 double[3], 5010 int32_t.

// Reads the item as the type into storage. A text (5005) is cut to fit size
// characters (always terminated; size 0 reads no text). Returns 0 read; 1
// handle, section or item missing, or no text (storage untouched); -32000
// type not handled (storage untouched) or incomplete point (parts read are
// stored). Never writes back. No size is ever assumed: a bare text pointer
// passes its size, an array passes its own, and numbers and points need
// none.
int zv_get_ini(const wchar_t* handle, const wchar_t* section, const wchar_t* item, int type,
               void* storage, size_t size);
template <ZvValueStorage T>
inline int zv_get_ini(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                      int type, T* storage) {
  return zv_get_ini(handle, section, item, type, static_cast<void*>(storage), 0);
}
// A text read into a fixed array takes the array's size.
template <size_t N>
inline int zv_get_ini(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                      int type, wchar_t (&storage)[N]) {
  return zv_get_ini(handle, section, item, type, storage, N);
}

// Writes the value as text, creating section and item when missing, and
// marks the file changed. Returns 0 written; 1 not written: the handle is not
// open, the schema's range refused the value, or a name or text cannot be
// stored (see the file comment); -32000 type not handled.
int zv_set_ini(const wchar_t* handle, const wchar_t* section, const wchar_t* item, int type,
               const void* value);

// Reads the item's schema default as the type. 0 read (also 0, storage
// untouched, when handle, section or item is missing); 1 no default; 2 type
// not handled; 2D point -1 no ",", -2 nothing after it; 3D point -1 no first
// ",", -2 no second ",", -3 nothing after the second "," (x, y stored, z 0).
// As zv_get_ini, no size is assumed for a text.
int zv_get_ini_default(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                       int type, void* storage, size_t size);
template <ZvValueStorage T>
inline int zv_get_ini_default(const wchar_t* handle, const wchar_t* section,
                              const wchar_t* item, int type, T* storage) {
  return zv_get_ini_default(handle, section, item, type, static_cast<void*>(storage), 0);
}
template <size_t N>
inline int zv_get_ini_default(const wchar_t* handle, const wchar_t* section,
                              const wchar_t* item, int type, wchar_t (&storage)[N]) {
  return zv_get_ini_default(handle, section, item, type, storage, N);
}

// Checks value (of type valueType) against the item's range or list. With
// messageBox set a rejection is shown in a message box. 1 accepted, 0
// rejected.
int zv_ini_check_value(const IniItem* item, const void* value, int valueType, int messageBox);

// flag >= 1 sets the handle's message-box flag (result 1); 0 clears it
// (result 0); negative only answers the flag. -32000 when not open.
int zv_ini_set_message_mode(const wchar_t* handle, int flag);

// 1 the item uses its default, 0 it has its own value, -1 missing. flag -1
// only asks; 0 gives the item its own value back; other values make it use
// its default. Does not mark the file changed.
int zv_ini_use_default(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                       int flag);

// The item's description from its schema line (text after the first "=").
// 0; 1 item missing; 2 no catalogue section or message number; 3 catalogue
// line missing.
int zv_get_ini_description(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                           wchar_t* text, size_t size);
template <size_t N>
inline int zv_get_ini_description(const wchar_t* handle, const wchar_t* section,
                                  const wchar_t* item, wchar_t (&text)[N]) {
  return zv_get_ini_description(handle, section, item, text, N);
}

// The item's range text (size characters, cut to fit). 0; 1 item missing;
// -1 no range.
int zv_get_ini_range(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                     wchar_t* text, size_t size);
template <size_t N>
inline int zv_get_ini_range(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                            wchar_t (&text)[N]) {
  return zv_get_ini_range(handle, section, item, text, N);
}

// Clears *info, then fills default and range (heap copies the caller frees),
// type, message number, schema and has-value flags. 0; 1 missing; -1 an
// argument missing.
int zv_get_ini_item_info(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                         IniItem* info);

// Sets the item's default, range (copies), type, message number, schema and
// has-value flags from *info; marks the file changed. 0; 1 missing; -1 an
// argument missing.
int zv_set_ini_item_info(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                         const IniItem* info);

// Clears *info and fills its catalogue section and variable-instance flag.
// 0; 1 missing; -1 an argument missing.
int zv_get_ini_rubriek_info(const wchar_t* handle, const wchar_t* section, IniSection* info);

// Sets the section's catalogue section and variable-instance flag; marks the
// file changed. 0; 1 missing; -1 an argument missing.
int zv_set_ini_rubriek_info(const wchar_t* handle, const wchar_t* section,
                            const IniSection* info);

// Gives section (created when missing) the schema items of the file's
// VarSectionPattern that the name asName matches, as opening the file gives
// them to a section of that name: items the section has keep their values and
// take the schema's type, default and range; missing ones are added without a
// value (so they are not written). An editor calls it for a working copy of a
// section that does not exist yet. 0; 1 not open or no pattern matches asName.
int zv_ini_apply_schema(const wchar_t* handle, const wchar_t* section, const wchar_t* asName);

// Writing a file the way the store writes its files (zv_file_replace) and
// the test seam of that write (zv_ini_set_replace_hook) are in zv_file.h.
