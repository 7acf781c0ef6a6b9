// The ADS calls of the stand-in host session: printing, alerts, system
// variables, the support-file search, the host window, and the Win32 calls
// of modules, help and keys that the session answers. LISP calls are in
// arx/lispapi.h (included here), the plug-in side in arx/rxapp.h.
#pragma once
#include "arx/adsdef.h"
#include "arx/lispapi.h"
#include "win32/windefs.h"

#include <cstddef>

// Prints to the command line (the transcript), Windows wide-printf rules.
// Returns RTNORM.
int acutPrintf(const ACHAR* format, ...);
// Prints a text to the command line as it stands (no formatting). RTNORM;
// RTERROR for null.
int acedPrompt(const ACHAR* text);
// Shows a message box with an OK button (MessageBoxW: the transcript
// records it, an "@ok" line waiting in the script answers it). RTNORM.
int acedAlert(const ACHAR* text);

// Reads a system variable into *result (a single item the caller's storage
// holds; a string value is on the C heap and belongs to the caller, release
// it with free() or acutRelRb of a heap item). RTERROR for an unknown name.
int acedGetVar(const ACHAR* name, resbuf* result);
// Sets a system variable. RTERROR for an unknown or read-only variable, a
// value of the wrong type or out of range, or a value the drawing refuses
// (CLAYER naming no layer ...). ERRNO is then 20 for a read-only variable,
// 21 for a zero the variable refuses and 22 for a value out of range; a value
// of the wrong type leaves ERRNO as it was.
int acedSetVar(const ACHAR* name, const resbuf* value);

// Finds a file: an absolute name as it stands, else in the current folder,
// the drawing's folder, the application folder and the configured support
// folders, in that order. The Windows-style full name goes into result
// (cut to len, always terminated). RTNORM, or RTERROR when not found.
int acedFindFile(const ACHAR* name, ACHAR* result, size_t len);
template <size_t N>
inline int acedFindFile(const ACHAR* name, ACHAR (&result)[N]) { return acedFindFile(name, result, N); }

// Runs host commands: a command name, then the answers to its prompts as
// typed values (RTSTR text, "" is Enter and PAUSE lets the user answer;
// RTSHORT, RTLONG, RTREAL, RTANG numbers; RTPOINT/RT3DPOINT a const double*;
// RTENAME an entity, given as its handle; RTPICKS a selection set), ended by
// 0. Answers left when a command ends start the next command. The last
// command's result: RTNORM, RTCAN, or RTERROR (unknown command or value).
class AcApDocument;
#ifndef PAUSE
#define PAUSE L"\\"
#endif
int acedCommandS(int rtype, ...);
int acedCmdS(const resbuf* rb, bool forFutureUse = false, AcApDocument* doc = nullptr);

// The host's main window; never null.
HWND adsw_acadMainWnd();

// Win32 calls the host session answers.
// WinHelpW records the request in the transcript as
// "[Help: FILE, command C, topic T]" and returns TRUE (FALSE for a null file
// unless the command is HELP_QUIT).
BOOL WinHelpW(HWND owner, LPCWSTR file, UINT command, ULONG_PTR data);
// Bit 0x80 set while the key is held down (VK_F1 while a scripted F1 message
// is delivered); 0 otherwise.
SHORT GetKeyState(int virtKey);
// A loaded module by file name ("BEWEX.ARX", a full path, or "BEWEX", which
// gets ".DLL" as on Windows, so that "BEWEX.ARX" must be named with its
// extension); null name: the program itself. Null when not loaded.
HMODULE GetModuleHandleW(LPCWSTR name);
// With GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, name is an address in a
// module's code or data and *module that module's handle (the program's for
// code linked into it); otherwise name is a file name as GetModuleHandleW
// takes it. References are not counted. FALSE (and *module null) when
// nothing loaded holds it.
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x00000002
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x00000004
BOOL GetModuleHandleExW(DWORD flags, LPCWSTR name, HMODULE* module);
// The Windows-style full name of a module (null: the program). The length
// copied without the terminator; when the buffer is too small the name is
// cut, terminated, and the size is returned. 0 for an unknown handle.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);
