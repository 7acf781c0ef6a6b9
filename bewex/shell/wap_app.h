// The reinforcement module's shell: the module globals, the command-scope
// guard every handler opens first, the command table and context help.
//
// The host enters the module through acrxEntryPoint (bewex_entry.cpp): at
// kInitAppMsg the application manager is made from the 46-row command table
// (wap_cmdtable.cpp), which opens the catalogue BEWEX.TXT and registers
// every row; from then on the host calls the rows' handlers directly. A
// handler looks like this:
//
//   int qvwversie_like() {
//     CZvCommandScope scope;      // command frame: banner, saved settings
//     ... the command's work ...
//     acedRetVoid();
//     return 0;                   // the guard closes the frame on every way out
//   }
//
// Everything here runs on the host's command thread; the globals are not
// locked.
#pragma once
#include <cstddef>

#include "win32/windefs.h"
#include "zv_appman.h"

// Number of rows of the command table and the application name.
enum { WAP_ROW_COUNT = 46 };
#define WAP_APP_NAME L"BEWEX"
// Version texts of the banner and the about boxes: major "34", minor "92".
#define WAP_MAJOR_VERSION L"34"
#define WAP_MINOR_VERSION L"92"
#define WAP_VERSION_TEXT L"34.92"

// Help-file selector of a row (CommandTableRow::moduleWord).
enum { WAP_HELP_BEWEX = 1, WAP_HELP_RAVEZE = 2 };
#define WAP_HELP_FILE_BEWEX L"BEWEX.HLP"
#define WAP_HELP_FILE_RAVEZE L"RIVURODE.DAZ"
#define WAP_HELP_FILE_GILDRUM L"GILDRUM.HLP"

// The module's application manager, from kInitAppMsg to kUnloadAppMsg; null
// before, and null again after the unload (so nothing can use a freed
// manager).
extern CZvAppManager* g_wap_app;
// The module's instance handle: the loaded module at start-up, then the
// manager's module handle. The resource instance of the about boxes and of
// the toolkit's settings editor.
extern HINSTANCE g_wap_module;
// The host release text ("--" on hosts the toolkit does not know), filled at
// kInitAppMsg; put into dialog captions.
extern wchar_t g_wap_acad_release[16];

// The static command table (WAP_ROW_COUNT rows; the row index is the
// function code under which the host calls the row).
extern const CommandTableRow g_wap_command_table[WAP_ROW_COUNT];

// The command frame of one handler: opens zv_command_begin on g_wap_app and
// closes it with zv_command_end when the handler leaves, however it leaves.
// Without a manager (the module is not initialised) it does nothing.
class CZvCommandScope {
 public:
  CZvCommandScope();
  ~CZvCommandScope();
  CZvCommandScope(const CZvCommandScope&) = delete;
  CZvCommandScope& operator=(const CZvCommandScope&) = delete;
};

// The help file a row's selector names: WAP_HELP_BEWEX "BEWEX.HLP",
// WAP_HELP_RAVEZE "RIVURODE.DAZ", anything else "GILDRUM.HLP".
const wchar_t* wap_help_file(unsigned selector);

// The window-message filter for F1 that the entry point registers. Takes
// (TRUE) every second message while F1 is held during a command of this
// module and opens the running row's help page on the first of each pair;
// FALSE when F1 is up, another module's command runs (ZV_CUR_APP), or no
// command of this module runs (BewexCurCmdID missing or below 1). The
// message itself is not looked at.
BOOL wap_help_key_filter(MSG* msg);

// Context help of the dialogs: topic 0 opens the running command's page.
// The first argument is not used. Returns zv_app_help's result; 1 without a
// manager.
int wap_show_command_help(void* unused, int topic);

// The row named by acedGetFunCode(): its name without a leading "C:", its
// kind and its title number, into whichever outputs are given (name holds
// nameSize characters, cut to fit). 0 found; 1 no such row (outputs
// untouched).
int wap_current_command_info(wchar_t* name, size_t nameSize, int* kind, int* title);

// Message 3/number formatted with the host release text: the captions and
// labels of the module's dialogs. text holds size characters (cut to fit,
// always terminated). Returns 0.
int wap_dialog_text(int number, wchar_t* text, size_t size);
template <size_t N>
inline int wap_dialog_text(int number, wchar_t (&text)[N]) {
  return wap_dialog_text(number, text, N);
}
// The host release text (g_wap_acad_release).
const wchar_t* wap_host_version_text();

// Text conversions for records in the system's ANSI code page
// (Windows-1252). Both cut the text to fit the output of size units and
// always terminate it (nothing is written for size 0). Return 0.
int wap_wide_to_ansi(const wchar_t* text, char* out, size_t size);
int wap_ansi_to_wide(const char* text, wchar_t* out, size_t size);


// The command handlers of the shell (rows 6, 7, 8, 9 and 27).
int qvwconfig();
int qvwabout();
int qvwversie();
int qvwdia();
int qvwravezeinfo();
// The layer groups dialog and the plot settings (rows 14 and 15).
int qvwlagen();
int qvwplotten();

// Test seam: the settings editor qvwconfig calls (arguments as the
// toolkit's zv_edit_ini: path or handle, schema section, lines per item,
// mode, caption; 0 for OK). Null (the default) calls zv_edit_ini.
typedef int (*WapSettingsEditor)(const wchar_t* path, int schemaSection, int linesPerItem,
                                 int mode, const wchar_t* caption);
void wap_set_settings_editor(WapSettingsEditor editor);

// Test seam: how kInitAppMsg makes the manager. Null (the default) makes it
// with new; a test can answer null to see the module refuse to load.
typedef CZvAppManager* (*WapManagerFactory)();
void wap_set_manager_factory(WapManagerFactory factory);
