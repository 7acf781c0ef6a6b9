// The command frame: what runs around every command handler of a module.
//
// A handler opens the frame with zv_command_begin and closes it, on every
// way out, with zv_command_end (the reinforcement module through a guard
// object on the handler's stack; the drafting module runs the end also when
// an exception leaves a handler). For a command row that is not
// transparent, begin quiets CMDECHO, BLIPMODE and ATTDIA, opens an UNDO
// group, saves the current layer and the text styles' heights, publishes
// ZV_CUR_APP and stores the row under "%sCurCmdID"; end undoes exactly what
// its begin did, in reverse order. Every command row prints its banner
// (title and version) from the catalogue. The row comes from
// acedGetFunCode(), so both must run inside the handler of a row of the
// manager's table.
//
// What begin saved goes to the drawing's variable store and the
// saved-system-variable stack (zv_savevars.h); one marker per frame, also
// stacked in the drawing's store, tells end whether its begin saved
// anything, so frames nest and an end without its begin restores nothing.
#pragma once
#include "zv_appman.h"

// Opens the frame. Returns 0 when the begin-start hook refused (nothing is
// saved), else the begin-end hook's result when that hook is set, else the
// begin-start hook's result (1 without the hook).
int zv_command_begin(CZvAppManager* app);

// Closes the frame: end-start hook, then for a frame whose begin saved
// state: text style heights, current layer, UNDO end, CMDECHO, BLIPMODE and
// ATTDIA, "%sCurCmdID" (and DYNPROMPT on the hosts that quiet it); then the
// end-end hook.
void zv_command_end(CZvAppManager* app);
