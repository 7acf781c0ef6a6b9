// The INI store's schema and the internals its source files share.
//
// A schema describes a file's sections and items with types, defaults and
// allowed values. It lives in the module's message catalogue: the file's
// schema section S lists fixed sections ("Name=C") and VarSectionPatterns
// ("VAR_RUBRIEK=C,Prefix"), and each catalogue section C lists its items in
// entries of L lines ("Name=description", then "TYPE#default#range").
// zv_init_ini builds the schema before it reads the file and applies the
// patterns after; nothing outside the store calls these functions except
// the store's own tests and the settings editor, which walks the records.
//
// The store's state (the list of open files, the schema list and the current
// mode) is module-wide; the functions here are the lookups every operation
// uses and the record helpers, so that the text store, the typed access and
// the registry back end live in separate files over one set of records.
#pragma once
#include <string>

#include "zv_ini.h"

namespace zvini {

// The list of open files, the schema list (one record per open handle with
// its VarSectionPatterns) and the mode of the last zv_init_ini.
extern IniFileRecord* g_files;
extern IniFileRecord* g_schemas;
extern int g_currentMode;

// Case-blind comparison of two texts (null counts as empty): 0 when equal.
int icmp(const wchar_t* a, const wchar_t* b);
// Case-blind comparison of the first n characters.
int nicmp(const wchar_t* a, const wchar_t* b, size_t n);

// A heap copy of text (an empty text for null), released with free.
wchar_t* dup(const wchar_t* text);
// Replaces *slot by a heap copy of text (none when text is null).
void assign(wchar_t** slot, const wchar_t* text);
// Copies text into buf of size characters, cut to fit, always terminated when
// size > 0.
void copy_cut(wchar_t* buf, size_t size, const wchar_t* text);

// The indexes of the lookups by name (see zv_ini_core.cpp): code that links
// or unlinks items or sections, or renames a section, other than through the
// helpers below tells the store so. The section's item index, the record's
// section index, every index; each is made again on the next lookup.
void forget_index(const IniSection* sec);
void forget_section_index(const IniFileRecord* rec);
void forget_all_indexes();

// The record of handle in list (none when absent or handle is empty).
IniFileRecord* find_record(IniFileRecord* list, const wchar_t* handle);
// The section of a record by name, none when absent.
IniSection* find_section(IniFileRecord* rec, const wchar_t* name);
// The item of a section by name, none when absent.
IniItem* find_item(IniSection* sec, const wchar_t* name);
// Lookups by handle: the section, the item (none when anything is missing).
IniSection* lookup_section(const wchar_t* handle, const wchar_t* section);
IniItem* lookup_item(const wchar_t* handle, const wchar_t* section, const wchar_t* item);

// A new section appended after rec's last section.
IniSection* append_section(IniFileRecord* rec, const wchar_t* name);
// Links an item in after sec's last item.
void link_item(IniSection* sec, IniItem* it);
// A new empty item appended after sec's last item.
IniItem* append_item(IniSection* sec, const wchar_t* name, const wchar_t* value);
// A new item inserted by natural order of names (after equal names).
IniItem* insert_item_natural(IniSection* sec, IniItem* item);
// A heap copy of an item with every field; links cleared.
IniItem* clone_item(const IniItem* item);
// Unlinks and frees one item / one section with its items / every section.
void free_item(IniSection* sec, IniItem* item);
void free_section(IniFileRecord* rec, IniSection* sec);
void free_sections(IniSection* first);
// Unlinks rec from *list and frees it with everything under it.
void free_record(IniFileRecord** list, IniFileRecord* rec);
// A new record appended to *list (calloc'd, path and handle copied).
IniFileRecord* append_record(IniFileRecord** list, const wchar_t* path, const wchar_t* handle);

// True for a comment item (name beginning with ";").
bool is_comment(const IniItem* item);
// True for a deleted section ("**DELETED** " prefix, case-blind).
bool is_deleted(const IniSection* sec);
// True for a working copy ("##TEMP## " prefix, case-blind), never written.
bool is_working_copy(const IniSection* sec);
// True when writing the file writes the section: it is neither deleted nor
// a working copy, and at least one of its items has a value.
bool is_written(const IniSection* sec);

// Natural order of names: case-blind, embedded numbers by value.
int natural_compare(const wchar_t* a, const wchar_t* b);

// Prints one INI trace line: toolkit message number formatted with up to three
// texts, then a suffix by result (" -> Succes" for 0, " -> Failed" otherwise)
// unless withSuffix is false. Prints only at trace level 2.
void trace(int number, const wchar_t* a, const wchar_t* b, const wchar_t* c, bool withSuffix,
           int result);

// One line on the debug log (format is the code's own literal).
void log_line(const wchar_t* fmt, const wchar_t* arg);

// Tells the user why a name or value cannot be stored ("" when it can). Item
// names may not hold "=" or line ends nor begin with a blank, "[" or ";";
// section names may not hold "]" or line ends; values may not hold line ends.
// Ctrl-Z is refused everywhere. A character Windows-1252 lacks is refused
// for a Windows-1252 file (it would come back as '?') and for no record
// given; a UTF-8 file holds every character.
const wchar_t* refuse_item_name(const wchar_t* name, const IniFileRecord* rec = nullptr);
const wchar_t* refuse_section_name(const wchar_t* name, const IniFileRecord* rec = nullptr);
const wchar_t* refuse_value(const wchar_t* value, const IniFileRecord* rec = nullptr);
// Prints the refusal on the command line and the debug log.
void report_refusal(const wchar_t* what, const wchar_t* text, const wchar_t* why);

// Builds the schema of rec (catalogue section schemaSection, linesPerItem
// lines per entry): fixed sections into rec, patterns into patterns.
void schema_build(IniFileRecord* rec, IniFileRecord* patterns, int schemaSection,
                  int linesPerItem);
// Rebuilds every section of rec that matches a pattern of patterns.
void schema_apply_patterns(IniFileRecord* rec, IniFileRecord* patterns);

// Formats a typed value into its text form; false for a type not handled.
bool format_value(int type, const void* value, std::wstring& out);

}  // namespace zvini

// Whether writing an open file writes its section (zvini::is_written): 1
// yes, 0 no, also for a missing handle or section. A listing that must show
// what the file will hold, as the drafting module's DCL editor of INI files
// does, keeps only these.
int zv_ini_rubriek_written(const wchar_t* handle, const wchar_t* section);
