// The LISP library of the drafting module: the functions that the LISP
// programs of an installation call (the frame of a LISP command, input tests,
// string and angle helpers, scale data, layers, automatic saving, the screen
// menu, the objects made since a mark), the LISP interface to the INI store
// and the DCL editor of INI files that it opens.
//
// Each function is a LISP-function row of the command table: the host calls
// it with the LISP arguments (acedGetArgs) and it returns its value to LISP.
// None runs inside the command frame or prints a banner. A function that
// checks its arguments answers wrong ones with a line feed, message 8/10
// (wrong type) or 8/11 (missing), its usage message of section 8, and nil;
// the INI functions print toolkit texts 100/44 to 100/46 and a syntax line
// instead. Texts and handles of any length are taken whole.
// Host command thread only.
#pragma once
#include <string>
#include <vector>

#include "arx/adsdef.h"

// --- Support functions (tek_lisp_support.cpp) --------------------------------
int tek_lisp_opnf2dr();   // (t:opnf2dr path1 path2)
int tek_lisp_lspnam();    // (t:lspnam name extension)
int tek_lisp_rad();       // (t:rad degrees)
int tek_lisp_graden();    // (t:graden radians)
int tek_lisp_maklen();    // (t:maklen text n)
int tek_lisp_beplen();    // (t:beplen text)
int tek_lisp_setlay();    // (t:setlay layer)
int tek_lisp_catch();     // (t:catch)
int tek_lisp_stest();     // (t:stest prompt default choice1 choice2)
int tek_lisp_gtest();     // (t:gtest prompt default minimum maximum)
int tek_lisp_ktest();     // (t:ktest prompt choices)
int tek_lisp_head();      // (t:head program release)
int tek_lisp_init();      // (t:init program release)
int tek_lisp_exit();      // (t:exit)
int tek_lisp_dnam();      // (t:dnam)
int tek_lisp_trans();     // (t:trans point system)
int tek_lisp_ltest();     // (t:ltest prompt choices)
int tek_lisp_savepos();   // (t:savepos)
int tek_lisp_restpos();   // (t:restpos)
int tek_lisp_menubox();   // (s:menubox box text)
int tek_lisp_svar();      // (s:svar name value)
int tek_lisp_datum();     // (datum)
int tek_lisp_autosave();  // (autosave)
int tek_lisp_getscale();  // (getscale)
int tek_lisp_laagsave();  // (laagsave)
int tek_lisp_laagrest();  // (laagrest)
int tek_lisp_pos();       // (pos text)
int tek_lisp_rsnap();     // (rsnap)
int tek_lisp_sellayer();  // (t:sellayer)
int tek_lisp_read_vars(); // (t:read_vars)

// Sets every system variable of the saved list back, oldest first, and
// empties the list (t:exit; also when the module unloads).
void tek_lisp_saved_vars_restore();
// Empties the saved list without setting anything (drawing unload).
void tek_lisp_saved_vars_forget();

// --- INI store (tek_lisp_ini.cpp) -----------------------------------------------
int tek_lisp_init_ini();
int tek_lisp_get_ini();
int tek_lisp_set_ini();
int tek_lisp_free_ini();
int tek_lisp_write_ini();
int tek_lisp_toon_ini();
int tek_lisp_del_ini();
int tek_lisp_get_ini_rubriek();
int tek_lisp_get_full_ini_name();
int tek_lisp_set_full_ini_name();
int tek_lisp_save_all_ini();
int tek_lisp_get_ini_rubrieken();
int tek_lisp_reinit_ini();
int tek_lisp_del_ini_rubriek();
int tek_lisp_get_ini_rubriek_name();
int tek_lisp_get_ini_item_name();
int tek_lisp_copy_ini_rubriek();
int tek_lisp_ini_is_open();
int tek_lisp_edit_ini();

// The section names of an open INI file in file order, without the hidden
// section of the lines before the first header, deleted sections and
// working copies; empty when the handle is not open.
std::vector<std::wstring> tek_ini_section_names(const wchar_t* handle);
// The items of a section (comments left out) in file order; empty when
// the handle or section is missing.
struct TekIniItem {
  std::wstring name;
  std::wstring value;
};
std::vector<TekIniItem> tek_ini_section_items(const wchar_t* handle, const wchar_t* section);
// An item's text, however long, into out (a schema default for an empty
// value); false when the handle, section or item is missing.
bool tek_ini_text(const wchar_t* handle, const wchar_t* section, const wchar_t* item, std::wstring& out);

// --- The DCL editor of INI files (tek_ini_editor.cpp) -------------------------

// Edits the INI file path in the dialog "zv_edit_ini", with descriptions
// from the INI file descPath (null or empty: none). 0 after OK, 1 after
// Cancel or when the file cannot be opened, -32000 when the dialog cannot
// be opened. A file this call opened is written and closed on OK and closed
// unwritten otherwise; a file that was open before keeps its changes in
// memory.
int tek_ini_edit(const wchar_t* path, const wchar_t* descPath);

// The lines a description is shown in: a backslash among the first 45
// characters ends a line (and is dropped); a longer rest breaks at its last
// blank among characters 2 to 45 (dropped), or after character 45. Calls
// line(text, length) for each line.
void tek_description_lines(const wchar_t* text, void (*line)(const wchar_t*, size_t, void*),
                           void* context);

// --- Settings dialog (qvaconfig.cpp) ---------------------------------------------
int tek_cmd_qvaconfig();
