// Running the host's commands from a module: acedCommandS and acedCmdS
// (declared with the other session calls in arx/acedads.h) and the
// callback form acedCommandC.
//
// The host's built-in commands (LINE, PLINE, TEXT, INSERT, -LAYER, UNDO,
// -GROUP, MOVE, DIM ...) take the values of such a call as the answers to
// their prompts, in the order they ask them. A command that still asks when
// the values run out takes the rest of its answers from the user (the
// script); the pause value PAUSE ("\\") hands one prompt to the user. A
// value that does not fit the prompt it reaches fails the call (RTERROR)
// after the host's message; an unknown command fails with the host's
// "Unknown command" line.
//
// Value forms the commands accept besides texts, numbers and points:
// RTENAME (the entity), RTPICKS (every member of the set), and a pick of
// an entity at a point, written as the text "<handle>@x,y,z".
#pragma once
#include "arx/acedads.h"

// The callback of acedCommandC: called when the command that a call left
// running asks for its next input; it answers with further acedCommandC
// calls. Its result is returned to the host.
typedef int (*AcEdCommandCallbackFn)(void* data);

// Runs a command from a value list as acedCommandS does. The host runs its
// commands to their end within the call (their prompts take the values,
// then the user's answers), so no command is left waiting afterwards and
// the callback is not called; a list of nothing but pauses with no command
// waiting has nothing to answer and returns RTNORM.
int acedCommandC(AcEdCommandCallbackFn fn, void* data, int rtype, ...);
