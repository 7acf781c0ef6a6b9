// The drafting module's own helpers that every later command calls: the
// module's manager and host release text, the file beside the module, the
// running command and its help topic, the help button of every DCL dialog,
// the quietened system variables, and the identifier of the module's DCL
// file.
//
// The entry point fills tek_app (kInitAppMsg) and tek_dcl_id (first drawing
// load); everything here reads them and works without them where it can (no
// manager: no running command, no help topic). A command that draws quietly
// brackets its work with
//
//   tek_sysvars_save_zero();     // CMDECHO, BLIPMODE, ATTDIA pushed and 0
//   ...
//   tek_sysvars_restore();       // popped in the same order
#pragma once
#include <cstddef>
#include <cstdint>

#include "arx/adsdlg.h"
#include "win32/windefs.h"
#include "zv_appman.h"
#include "zv_types.h"

// The module's application manager; null outside kInitAppMsg..kUnloadAppMsg.
extern CZvAppManager* tek_app;
// The host release text for alert titles and dialog captions ("--" on a host
// the toolkit does not know); filled by tek_host_release_fill.
extern wchar_t tek_host_release_name[16];
// Identifier of the module's DCL file from ads_load_dialog; -1 until loaded.
extern int32_t tek_dcl_id;
// The module's DCL dialog that is open, set by each dialog as it starts and
// read by its tile actions; null before the first.
extern ads_hdlg tek_dcl_hdlg;
// The module's instance handle (resource instance of its dialogs); null
// outside kInitAppMsg..kUnloadAppMsg.
extern HINSTANCE tek_app_module;

// A dialog of the module that runs while another may be open: made with the
// dialog it starts, it makes that the open dialog (tek_dcl_hdlg) and keeps
// the outer one; made without, it only keeps the outer one across a nested
// dialog. end() puts the outer dialog back at the point the caller chooses
// (its tile actions may still run after ads_start_dialog returns), the end
// of the scope does so when end() was not reached.
class TekDclScope {
 public:
  TekDclScope() : outer_(tek_dcl_hdlg) {}
  explicit TekDclScope(ads_hdlg dialog) : outer_(tek_dcl_hdlg) { tek_dcl_hdlg = dialog; }
  ~TekDclScope() { end(); }
  TekDclScope(const TekDclScope&) = delete;
  TekDclScope& operator=(const TekDclScope&) = delete;
  void end() {
    if (open_) tek_dcl_hdlg = outer_;
    open_ = false;
  }

 private:
  ads_hdlg outer_;     // the dialog open before this one (may be null)
  bool open_ = true;   // false once the outer dialog is back
};

// Fills tek_host_release_name from the toolkit's host-release query.
void tek_host_release_fill();

// A file beside the module with the given extension (without the dot): the
// module's path with everything after its last '.' replaced, '/' made '\',
// and a final platform folder ("\x32\", "\x64\") left out, so
// D:\APP\x64\GILDRUM.ARX with "DCL" gives D:\APP\GILDRUM.DCL. The result
// lives in one static buffer that the next call overwrites. Empty (with the
// extension only) when the module's path is not known.
const wchar_t* tek_app_file_path(const wchar_t* extension);

// The application folder: the module's folder without a final platform
// folder, ending in '\'; empty when the module is not loaded. Static buffer.
const wchar_t* tek_app_folder();

// The name of the running command of this module without a leading "C:",
// into name (size wide characters, at least 81); empty when none runs.
void tek_current_command_name(wchar_t* name, size_t size);
template <size_t N>
inline void tek_current_command_name(wchar_t (&name)[N]) {
  static_assert(N >= 81, "a command name needs 81 characters");
  tek_current_command_name(name, N);
}

// Writes the running command's title number + 1000 into *context; leaves it
// as it was when no command of the module runs. Returns 0.
int tek_current_help_id(int32_t* context);

// The action of every dialog's "help" tile: opens GILDRUM.HLP at the running
// command's topic (the help index when no command of the module runs).
// Returns 0.
int tek_dialog_help();

// Pushes CMDECHO, BLIPMODE and ATTDIA (in this order) and sets each to 0.
// Returns 0.
int tek_sysvars_save_zero();
// Pops CMDECHO, BLIPMODE and ATTDIA (in this order) and sets them back.
// Returns 0.
int tek_sysvars_restore();
// Index 0 is CMDECHO, 1 BLIPMODE: restores the variable from its newest
// saved record, saves it again and sets it to value. Any other index does
// nothing. Returns 0.
int tek_sysvar_save_set(int index, int value);

// Copies text (null: empty) into out of size characters, cut to fit and
// always terminated when size is above 0.
void tek_copy_cut(wchar_t* out, size_t size, const wchar_t* text);

// A DCL dialog of the module that cannot be opened: the alert of messages
// 2/1 and 2/2 (formatted with the dialog's name). Returns -32000, what the
// dialog's function answers then.
int tek_dialog_failed(const wchar_t* name);

// Writes items as app's XData of ent (replacing the application's items).
// When the host refuses the change the object's record would be stale or
// missing without a word: the line 2/3 (with app) is printed and false
// answered, so the caller can leave nothing half-written. True written.
bool tek_record_write(const EntityName& ent, const wchar_t* app, resbuf* items);

// Wipes the toolkit's spinner character from the command line (a backspace
// and a blank) at the end of a phase.
void tek_spinner_clear();

// The command frame of one handler: zv_command_begin on tek_app when made,
// zv_command_end when the handler leaves, however it leaves (an exception
// included). Without a manager it does nothing.
class TekCommandScope {
 public:
  TekCommandScope();
  ~TekCommandScope();
  TekCommandScope(const TekCommandScope&) = delete;
  TekCommandScope& operator=(const TekCommandScope&) = delete;
};
