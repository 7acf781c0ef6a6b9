// The host session as a program drives it: cadhost and in-process tests.
//
// A session starts empty (no document, no module); the caller opens or makes
// a drawing, loads modules (each gets kInitAppMsg, then kLoadDwgMsg for the
// current document), runs script text through the command line, saves, and
// ends the session (kEndMsg, kUnloadDwgMsg per document, kUnloadAppMsg, in
// that order). The command line is the host's: a command name starts a
// command, its prompts take the next answers; a line starting with "("
// calls a LISP function; "!NAME" prints a symbol; a system variable's name
// asks for its new value; "@key F1" delivers the F1 key to the window
// filters. Built-in host commands (the ones modules run through
// acedCommandS) are added to one registry by name.
#pragma once
#include "arx/adsdef.h"
#include "arx/rxapp.h"

#include <string>
#include <vector>

class AcDbDatabase;
class AcApDocument;

namespace arv {

struct HostOptions {
  std::string appdir;        // installation tree (modules under x64/); empty: ARV_APPDIR, else beside the program
  std::vector<std::string> support;  // further support folders (native)
  bool echo = false;         // copy the transcript to standard output as it grows
  char appDrive = 0;         // a letter C..Y: the installation tree is that drive's root
                             // (F:\x64\NAME.ARX for 'F'); 0 keeps its own path
};

// Starts a fresh session: symbols, variables, commands and the transcript
// are cleared. A running session is ended first.
void host_start(const HostOptions& options = {});
// Ends the session: kEndMsg to every module, every document closed
// (kUnloadDwgMsg), kUnloadAppMsg in reverse load order, modules unloaded.
// Nothing happens when no session runs.
void host_end();
bool host_running();
// The installation tree of the session (native, no final separator).
std::string host_appdir();

// Loads a module: a path (native or Windows-style) to a shared library, or
// an application name looked up as <appdir>/x64/NAME.ARX. The handle, or
// null with a message (not found, no acrxEntryPoint, wrong API version,
// already loaded, or kInitAppMsg answered with kRetError: then it is unloaded
// again at once).
HINSTANCE host_load_module(const std::string& name_or_path, std::wstring* error = nullptr);
// A module linked into the program itself (tests): `entry` is its
// acrxEntryPoint and `path` the file it stands for (its GetModuleFileNameW;
// its folder is the module folder). Sent kInitAppMsg (and kLoadDwgMsg for the
// current document) like a loaded module. The program's handle; null when
// it answers kInitAppMsg with kRetError.
HINSTANCE host_register_builtin_module(const std::string& path,
                                       AcRx::AppRetCode (*entry)(AcRx::AppMsgCode, void*));
// Unloads one module (kUnloadAppMsg first); false when not loaded.
bool host_unload_module(HINSTANCE module);

// A new empty drawing ("Drawing1.dwg", "Drawing2.dwg" ... in the current
// folder), made current; modules get kLoadDwgMsg.
AcApDocument* host_new_drawing();
// A document for a drawing the caller made (null: none, for tests without a
// database); it takes over `db`. Made current; modules get kLoadDwgMsg.
AcApDocument* host_adopt_drawing(AcDbDatabase* db, const std::string& native_path = "");
// Opens a DXF drawing as a new current document; null with the reader's
// message when it cannot be read (the current document stays).
AcApDocument* host_open_drawing(const std::string& native_path, std::wstring* error = nullptr);
// Saves the current drawing as DXF (kSaveMsg first); the document takes the
// new name. False with a message (no document, write failed).
bool host_save_drawing(const std::string& native_path, std::wstring* error = nullptr);
// Closes a document (null: the current one): kUnloadDwgMsg while it is
// still current, then it is freed; the newest other document becomes current.
bool host_close_drawing(AcApDocument* doc = nullptr);

// Queues script text and runs the command line until the queue is empty.
// Returns false when the host itself failed (a command handler threw);
// commands that fail or are cancelled are part of a normal run.
bool host_run_script(const std::wstring& text);
// Reads a script file (decoded by decode_script) and runs it; false when it
// cannot be read (message in *error) or the run failed.
bool host_run_script_file(const std::string& native_path, std::wstring* error = nullptr);
// The text of a script's bytes: UTF-8 when they start with its byte order
// mark (skipped) or are valid UTF-8 throughout, else Windows-1252.
std::wstring decode_script(std::string bytes);
// Runs the command line on what is queued already (until QUIT ends the run).
bool host_run_queue();
// True once the QUIT command has ended the run: the command line stops and
// the drawing is not saved. host_start clears it.
bool host_quit_pending();
void host_quit_clear();
// A source of further lines (standard input when used by hand): when the
// queue runs dry the command line asks it for one more line before a prompt
// answers Esc; it returns false at its end. Null removes it.
typedef bool (*HostLineSource)(std::wstring& line);
void host_set_line_source(HostLineSource source);

// --- Built-in host commands ---
// A handler gets its answers through host_prompt_*; it returns RTNORM,
// RTCAN or RTERROR.
typedef int (*HostCommandFn)(const std::wstring& name);
// Adds or replaces a built-in command (name case-blind, without "_"/".").
void host_register_command(const std::wstring& name, HostCommandFn fn, bool transparent = false);
bool host_is_command(const std::wstring& name);
// Runs a command by name (module command, built-in command, or LISP "C:"
// function) with `answers` taken before anything queued (acedCommandS);
// RTNORM, RTCAN, or RTERROR for an unknown command. Unused answers are
// dropped when the command ends.
int host_run_command(const std::wstring& name, const std::vector<std::wstring>& answers = {});

// --- Prompts (for built-in commands and the acedGet* calls) ---
// Shows `prompt` and takes one answer (blanks_allowed: the rest of the line).
// RTNORM with the text (Enter: empty text), RTCAN for Esc or an empty queue
// ("*Cancel*" is written). The answer is echoed after the prompt. A
// transparent command typed as 'NAME runs, then the prompt is asked again;
// "@key F1" goes to the window filters and the prompt is asked again.
int host_prompt(const std::wstring& prompt, std::wstring& answer, bool blanks_allowed = false);

// --- Dialog bookkeeping (CMDACTIVE bit 8 while a dialog runs) ---
void host_dialog_begin();
void host_dialog_end();

// --- Script files (CMDACTIVE bit 4 while the SCRIPT command runs one) ---
// Lines that cadhost or a test queues stand for a user at the keyboard, so
// they leave bit 4 clear. The lines of a file the SCRIPT command runs set it
// while they are read; these two calls bracket a script file run any other
// way. They nest, and an end without a begin does nothing.
void host_script_begin();
void host_script_end();

// Adds a support folder for acedFindFile (native).
void host_add_support_folder(const std::string& native);
// The host's own support folder (ACAD.LIN ...), searched last by acedFindFile.
std::string host_support_folder();

}  // namespace arv
