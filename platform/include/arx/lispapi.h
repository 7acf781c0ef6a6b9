// LISP symbols and functions of the stand-in host.
//
// Symbols hold result-buffer lists and are looked up case-blind. A module
// defines a LISP function with acedDefun(name, code); when it also registers
// a handler with acedRegFunc(handler, code), the host calls that handler
// directly, otherwise it sends kInvkSubrMsg to the module's entry point with
// acedGetFunCode() answering the code. While the function runs, acedGetArgs
// gives its arguments and the acedRet* calls set its result (nil when none is
// set). acedInvoke calls a defined function from C++ code.
#pragma once
#include "arx/adsdef.h"

// Results a LISP handler may return.
#ifndef RSRSLT
#define RSRSLT 1   // a result was set
#define RSERR 3    // the function failed: its result is nil
#endif

// A copy of the symbol's value in *value (caller releases it with
// acutRelRb); an unset symbol gives one RTNIL item. RTERROR for a null name
// or null out-pointer.
int acedGetSym(const ACHAR* name, resbuf** value);
// Sets the symbol to a copy of `value` (a list is kept whole); a null value
// or a single RTNIL item unsets it. RTERROR for an empty name.
int acedPutSym(const ACHAR* name, resbuf* value);

// Defines a LISP function of the module in control under `code`; a second
// definition of the name replaces the first. RTERROR for an empty name.
int acedDefun(const ACHAR* name, short code);
// Removes the definition of `name` under `code` of the module in control;
// RTERROR when no such definition.
int acedUndef(const ACHAR* name, short code);
// Registers the handler of `code` for the module in control.
typedef int (*AcedLispFunction)();
int acedRegFunc(AcedLispFunction fn, int code);
// The code of the function or command that runs now; -1 when none (RTERROR
// outside any call, as on the host).
int acedGetFunCode();
// A copy of the running function's arguments (caller releases); null when
// it has none or nothing runs.
resbuf* acedGetArgs();

// The running function's result. Each call replaces the previous result.
int acedRetVoid();
int acedRetNil();
int acedRetT();
int acedRetInt(int value);
int acedRetReal(ads_real value);
int acedRetStr(const ACHAR* value);
int acedRetPoint(const ads_point value);
// The items of `list` become the elements of the list LISP receives (the
// host adds the brackets: one item gives a list of one); copied, the caller
// keeps and releases its list. A null list gives nil.
int acedRetList(const resbuf* list);
int acedRetName(const ads_name name, int type);   // type RTENAME or RTPICKS
int acedRetVal(const resbuf* value);

// Calls a defined LISP function: args is a list whose first item is the
// function's name (RTSTR) followed by its arguments; *result receives a copy
// of the function's result (caller releases; null for a void result).
// RTERROR when the function is not defined or args is not a name; RTERROR
// also when the function's handler returns RSERR or a host error code.
int acedInvoke(const resbuf* args, resbuf** result);
