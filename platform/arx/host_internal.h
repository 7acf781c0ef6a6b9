// What the host session's own files share: documents, the command state,
// modules in control and path helpers. Not for modules or the toolkit; they
// use the public headers (arx/*.h, platform/hostapi.h).
#pragma once
#include "arx/adsdef.h"
#include "arx/lispapi.h"
#include "arx/rxapp.h"
#include "arx/sysvars.h"
#include "win32/windefs.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class AcDbDatabase;
class AcApDocument;

namespace arv {
namespace host {

// True while a host command takes its answers from a program's values and
// CMDECHO is 0 (its prompts and messages are not shown).
bool program_echo_off();
// True when the running host command was started by a program's call
// (acedCommandS/acedCmdS) and has used every value of it: the host ends
// such a call's command there instead of asking the user.
bool program_values_used_up();
// Makes the running host command, when a program's call runs it, end
// (cancelled) where it would otherwise take the user's input because its
// caller ended or prompts itself without giving more values.
void end_with_caller();
// Ends every host command a module left waiting for more values (Esc).
void cancel_waiting_commands();
// Hands the running host command, when a program's call runs it and its
// values are used up, to the user (the script) for the rest of its prompts
// within that call: the call returns when the command ends, with RTCAN when
// the user cancels. ROTATE uses it for its angle (a program that gives no
// angle leaves the turn to the user, as the host's dragging does).
void answer_from_user();
// The host refuses the answer it is judging, with `message` (its reply,
// already shown, or "" when it says nothing): when that answer was typed
// (the script or the user) rather than given by a program, it is counted
// once among the input faults and named there (platform/runcheck.h).
// Prompts that ask again call it with their message; a host command that
// ends with its message calls it too.
void note_refused(const std::wstring& message);

// --- Text helpers ---
std::wstring upper(const std::wstring& s);
bool iequals(const std::wstring& a, const std::wstring& b);
std::wstring widen(const std::string& s);    // UTF-8 -> wide
std::string narrow(const std::wstring& s);   // wide -> UTF-8

// --- Paths ---
// A native path as the host shows it ("Z:\dir\file"); the Windows-style
// name of a native file.
std::wstring windows_path(const std::string& native);
// A Windows-style or native name as a native path (case-blind resolution
// of what exists).
std::string native_path(const std::wstring& name);
// The process's current folder, native.
std::string current_folder();
bool file_exists(const std::string& native);

// --- System variables ---
// Per-drawing variable values, one slot per table entry (only the per-drawing
// slots are used). Made with the defaults.
std::vector<SysVarValue> sysvar_drawing_defaults();
// Resets the session's variables to the defaults (start of a session).
void sysvar_reset_session();

// --- Documents ---
struct Document {
  uint64_t serial = 0;
  AcDbDatabase* db = nullptr;
  std::string native;       // file path (empty for a new drawing)
  std::wstring fileName;    // Windows-style full name
  std::wstring title;       // file name without folder
  bool titled = false;
  std::vector<SysVarValue> vars;  // per-drawing variables
  AcApDocument* face = nullptr;   // the AcApDocument handed out
};
Document* current_document();
// The per-drawing variables of the current document (or of the session when
// no document is open).
std::vector<SysVarValue>& current_drawing_vars();
// The per-drawing variables kept for `db`: its document's, or those kept
// for a drawing being read; null when nothing is kept for it.
std::vector<SysVarValue>* drawing_vars_of(AcDbDatabase* db, bool create);
// The variables of the open document holding `db`; null when none holds it.
std::vector<SysVarValue>* document_vars_by_db(AcDbDatabase* db);
// Takes what the DXF reader stored for `db` (false when nothing was).
bool take_reading_vars(AcDbDatabase* db, std::vector<SysVarValue>& out);
// The per-drawing values used while no document is open.
std::vector<SysVarValue>& no_document_vars();

// --- Running commands ---
// Names of the running commands, outermost first (CMDNAMES joins them with
// "'"), and the CMDACTIVE bits.
struct RunningCommand {
  std::wstring name;
  bool transparent = false;
};
std::vector<RunningCommand>& running_commands();
int cmdactive_bits();
void set_dialog_depth_delta(int delta);
void set_lisp_depth_delta(int delta);
// Forgets any script file left running (a new session starts at the keyboard).
void reset_script_depth();

// Runs commands from tokens as acedCommandS gives them (host_cmdline.cpp).
int run_command_tokens(const std::vector<std::wstring>& tokens);

// --- Modules ---
struct Module {
  std::string native;            // file (or the name given for a built-in module)
  std::wstring winPath;          // Windows-style full name
  std::wstring appName;          // upper-case file name without extension
  void* dl = nullptr;            // dlopen handle; null for built-in modules
  HINSTANCE handle = nullptr;    // base address of its code
  AcRx::AppRetCode (*entry)(AcRx::AppMsgCode, void*) = nullptr;
  int apiVersion = 0;
  bool unlocked = false;         // acrxUnlockApplication was called
  bool mdiAware = false;
  std::map<int, AcedLispFunction> regFuncs;  // acedRegFunc handlers by code
};
std::vector<Module*>& modules();
// The module in control (whose entry point, command or function runs); may
// be null (code called directly from a test or the host itself).
Module* module_in_control();
// Sets the module in control for the lifetime of the guard.
struct ControlScope {
  explicit ControlScope(Module* m);
  ~ControlScope();
  Module* previous;
};
// Sends a message to one module's entry point (nothing for null entries);
// its answer, kRetError when the entry point threw.
AcRx::AppRetCode send_message(Module* m, AcRx::AppMsgCode msg);
// Sends a message to every loaded module in load order.
void send_message_all(AcRx::AppMsgCode msg);
Module* module_by_handle(HINSTANCE h);
// The module whose code holds `fn`; null when none.
Module* module_of_address(const void* fn);
// Forgets every LISP function a module defined (its unload).
void lisp_forget_module(Module* m);
// The command stack drops the commands whose code lies in the module.
void cmdstack_forget_module(Module* m);
// The program's own handle and full name.
HINSTANCE program_handle();
std::string program_path();

// --- LISP ---
// One running function or command: its code (acedGetFunCode), its
// arguments (acedGetArgs) and the result set by acedRet*. Nested calls stack.
struct CallScope {
  CallScope(int code, const resbuf* args);
  ~CallScope();
  // The result set so far (a copy the caller releases); isVoid when
  // acedRetVoid was the last call or nothing was set (then null is nil).
  resbuf* result(bool* isVoid, bool* wasSet) const;
};
// Runs a LISP function by name with arguments (the list is not taken);
// *result receives the function's result (caller releases; null for
// void). RTNORM, RTERROR when the function is not defined, or a failure.
int lisp_call(const std::wstring& name, const resbuf* args, resbuf** result, bool* isVoid);
bool lisp_is_defined(const std::wstring& name);
// A result as the console prints it.
std::wstring lisp_format(const resbuf* value);
// Resets every symbol, definition and the call state (session start/end).
void lisp_reset();

// --- Pick-first selection ---
// A command-prompt line of entity answers ("#2A #2B"): the user picking
// them at the empty prompt. They join the pick-first set (with their
// groups as PICKSTYLE says). False when a word is no live entity (nothing
// is selected then).
bool pickfirst_select(const std::wstring& line);
// Around a module command: one registered with ACRX_CMD_USEPICKSET takes
// the pick-first set at its first prompting selection; the set is cleared
// when such a command ends.
void pickfirst_command_begin(bool usesPickSet);
void pickfirst_command_end(bool usesPickSet);

// --- Filters and keys ---
// Delivers one key press to the window-message filters (F1 ...), with the
// key held down while the filters run.
void deliver_key(int vk);
void filters_reset();
// Drops the filters whose code lies in a module being unloaded.
void filters_forget_module(Module* m);
// The handle (base address) of a library opened with dlopen.
HINSTANCE module_handle_of_dl(void* dl);
void keystate_set(int vk, bool down);

}  // namespace host
}  // namespace arv
