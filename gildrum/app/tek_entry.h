// The drafting module's entry point and what hangs on it: the 183-row
// command table, the start-up, the hooks the command frame runs around every
// command of the module, the F1 filter and the module-wide handles the
// dialogs share.
//
// The host calls acrxEntryPoint (tek_entry.cpp); everything else here is
// called from there, from the command frame or from the handlers of the
// table (tek_cmdtable.cpp). Host command thread only.
#pragma once
#include "arx/adsdlg.h"
#include "arx/adsdef.h"
#include "win32/windefs.h"
#include "zv_appman.h"
#include "zv_block.h"
#include "zv_types.h"

enum { TEK_ROW_COUNT = 183 };

// The command table: a row's index is its function code.
extern const CommandTableRow tek_command_table[TEK_ROW_COUNT];

// The once-per-run start-up (language, alert titles, file kinds of the
// profile library); later calls do nothing. 0.
int tek_session_start();
// Run by the command frame before and after every command of the module:
// the "block being edited" warning (1/125), the working scale from DIMSCALE
// and, once per drawing, the renaming of old scale dimension styles. The
// first answers 1 (the command runs).
int tek_before_command_hook();
int tek_after_command_hook();
// The host's window-message filter: F1 during a command of this module
// opens its help topic (title + 1000); true when the message is taken.
BOOL tek_help_key_filter(MSG* msg);
// The command frame's end, for a handler left by an exception.
void tek_command_unwind();

// Handlers of this file's rows.
int tek_cmd_qvahelp();
