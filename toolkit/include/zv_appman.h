// The application manager: one per plug-in module, from the host's
// kInitAppMsg to its kUnloadAppMsg.
//
// The module builds a static command table (CommandTableRow) and creates its
// manager on the heap from it at kInitAppMsg. The manager keeps the module's
// identity (module handle, application name, versions, module folder, help
// file), opens the module's message catalogue, registers every row with the
// host (commands on the host's command stack in a group named after the
// application, LISP functions through acedDefun/acedRegFunc), registers
// them again at every kLoadDwgMsg, switches the catalogue language and opens
// context help. The command frame (zv_frame.h) reads its table, texts and
// hooks. Destroying the manager tears it all down once.
//
// A row's index in the table is its function code: the host reports it
// through acedGetFunCode() while the row runs.
#pragma once
#include <cstddef>
#include <cstdint>

#include "win32/windefs.h"
#include "zv_types.h"

// A handler of a command-table row, and the form of the manager's hooks.
typedef int (*ZvCommandHandler)();
typedef int (*ZvAppHook)();

// Command flags of a row, as the host takes them.
enum {
  ZV_CMD_MODAL = 0,        // an ordinary command
  ZV_CMD_TRANSPARENT = 1,  // may run inside another command; the frame saves nothing
  ZV_CMD_USEPICKSET = 2,   // takes the pick-first selection
};

// Kind of a row: a LISP function; any other value is a command.
enum { ZV_ROW_LISP = -1 };

// One row of a module's static command table.
struct CommandTableRow {
  uint32_t titleNumber;       // title message in the manager's title section; help topic + 1000
  wchar_t minorVersion[6];    // minor version text of the banner ("92")
  int32_t kind;               // ZV_ROW_LISP for a LISP function, else a command
  const wchar_t* name;        // command or LISP function name, registered as it stands
  ZvCommandHandler handler;   // what the host calls for the row
  uint32_t commandFlags;      // host command flags (ZV_CMD_*)
  uint32_t moduleWord;        // the module's own use (bewex: help-file selector)
};

// The application manager. A plain class: the module reads and sets its
// fields (the drafting module stores two hooks directly).
class CZvAppManager {
 public:
  HINSTANCE moduleHandle;            // "%s%s.ARX" of module folder and name; null when not loaded
  wchar_t appName[ZV_NAME_LEN];      // command group, APPID, ZV_CUR_APP value, file base name
  int32_t titleSection;              // catalogue section of titles and banner; -1 none
  wchar_t majorVersion[6];           // "34"
  wchar_t versionSuffix[6];          // appended to the version; empty in both modules
  const CommandTableRow* rows;       // the command table (static data of the module)
  const CommandTableRow* lispRows;   // the same table; LISP handlers are taken from here
  int32_t rowCount;                  // rows in the table
  wchar_t* moduleFolder;             // owned heap string ending in "\", or null
  int32_t languages;                 // languages interleaved in the catalogue
  int32_t tornDown;                  // 1 once the teardown ran
  ZvAppHook hookBeforeLoad;          // before the catalogue is opened; 0 skips loading
  ZvAppHook hookAfterLoad;           // after the catalogue is opened
  ZvAppHook hookTeardownStart;       // first step of the teardown
  ZvAppHook hookTeardownEnd;         // last step of the teardown
  ZvAppHook hookBeginStart;          // first step of command begin; 0 refuses the command
  ZvAppHook hookBeginEnd;            // last step of command begin; its result is begin's
  ZvAppHook hookEndStart;            // first step of command end (after the row is known)
  ZvAppHook hookEndEnd;              // last step of command end
  wchar_t helpFile[ZV_PATH_LEN];     // "%s.HLP" of the application name
  int32_t appidRegistered;           // 1 once a command registered the APPID in this document
  int32_t bannerMessage;             // catalogue number of the banner's first line; default 1

  // Only the defaults (zv_app_init).
  CZvAppManager();
  // Defaults, identity, help file and module folder; then, unless the
  // before-load hook refuses or no module of that name is loaded, the
  // module handle, the catalogue (language 0) and the after-load hook;
  // finally every row is registered. suffix may be null.
  CZvAppManager(const CommandTableRow* rows, int rowCount, const wchar_t* appName,
                const wchar_t* majorVersion, const wchar_t* suffix, int languages,
                int titleSection);
  // The teardown (once), then the module folder is freed.
  ~CZvAppManager();

  // The module handle (null when the module file was not found).
  HINSTANCE ModuleHandle() const { return moduleHandle; }

  CZvAppManager(const CZvAppManager&) = delete;
  CZvAppManager& operator=(const CZvAppManager&) = delete;
};

// Applies the defaults: title section -1, texts empty, no rows, count 0,
// hooks null, APPID flag 0, languages 1, not torn down, banner message 1.
// The module folder pointer is cleared without freeing (callers free first).
void zv_app_init(CZvAppManager* app);

// Fills identity, rows, languages, title section, help file and module
// folder as the constructor does, without the catalogue and without
// registering. A previous module folder is freed. Null texts count as empty.
void zv_app_setup(CZvAppManager* app, const CommandTableRow* rows, int rowCount,
                  const wchar_t* appName, const wchar_t* majorVersion, const wchar_t* suffix,
                  int languages, int titleSection);

// The resource part of the constructor: before-load hook, module handle,
// catalogue, after-load hook. Returns 0 when the before-load hook returns 0
// or the module folder is unknown, else the before-load hook's result (1
// without a hook).
int zv_app_load_resources(CZvAppManager* app);

// Registers every row for the current document (LISP rows with acedDefun
// and acedRegFunc, command rows on the host's command stack under the
// application's group) and clears the APPID flag. Called at kLoadDwgMsg.
void zv_app_register(CZvAppManager* app);

// The teardown without the once-only test and without freeing the folder:
// teardown-start hook, command group removed, catalogue closed, every
// drawing's variables freed, torn-down flag set, teardown-end hook.
void zv_app_teardown(CZvAppManager* app);

// Switches the catalogue language. Returns 1 when set, 0 for an index below
// 0 or not below the manager's language count (nothing changes).
int zv_app_set_language(CZvAppManager* app, int language);

// Which row of this module runs. A row matches when its name (without a
// leading "C:") equals, case-blind, one whole command name of CMDNAMES
// (names there are separated by "'"); the first such row in table order
// wins. With CMDNAMES empty, the row of acedGetFunCode(). For an index
// below 1 the LISP symbol "%sFUNCNR" of the application name, read as a
// short, gives the title number. Outputs may be null; name (nameSize wide
// characters) gets the row's name without a leading "C:". Returns 0 found
// (or a title number found), 1 nothing found (title set to 0).
int zv_current_command(CZvAppManager* app, wchar_t* name, size_t nameSize, int* kind,
                       int* title);
inline int zv_current_command(CZvAppManager* app, std::nullptr_t, int* kind, int* title) {
  return zv_current_command(app, nullptr, 0, kind, title);
}
template <size_t N>
inline int zv_current_command(CZvAppManager* app, wchar_t (&name)[N], int* kind, int* title) {
  return zv_current_command(app, name, N, kind, title);
}

// Opens WinHelp context help at topic in helpFile (null: the manager's
// help file). Topic 0 is the running command's title number + 1000; when
// that is not known, nothing opens and the result of zv_current_command
// is returned (1). Returns 0 when help was asked for.
int zv_app_help(CZvAppManager* app, int topic, const wchar_t* helpFile);

// True for the host release codes 145 to 149 (zv_acad_version), the hosts
// on which the frame quiets DYNPROMPT.
bool zv_acad_release_in(CZvAppManager* app, int releaseCode);
