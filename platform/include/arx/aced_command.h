// Running the host's commands from a module: acedCommandS and acedCmdS
// (declared with the other session calls in arx/acedads.h) and the
// callback form acedCommandC.
//
// The host's built-in commands (LINE, PLINE, TEXT, INSERT, -LAYER, UNDO,
// -GROUP, MOVE, DIM ...) take the values of such a call as the answers to
// their prompts, in the order they ask them. A command that still asks when
// the values of a call made from a running command run out stays active
// (CMDACTIVE, CMDNAMES): the caller's next call continues it with its
// values; when the caller's command ends, or the caller prompts the user
// itself, the waiting command takes the user's input (the script). A call
// made with no command running leaves the rest to the user at once. The
// pause value PAUSE ("\\") hands one prompt to the user. A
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

// Runs a command from a value list as acedCommandS does. When the call
// leaves a command waiting and fn is given, fn(data) is called to go on
// with it and its result is returned; a list of nothing but pauses with no
// command waiting has nothing to answer and returns RTNORM.
int acedCommandC(AcEdCommandCallbackFn fn, void* data, int rtype, ...);
