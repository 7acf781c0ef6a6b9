// Editing the named groups that tie drawn reinforcement together (a bar's
// "QVW" group, a net's "NET" group, a field's "QVWNETVELD" group): adding a
// selection to a picked entity's group, taking it out of its groups, or
// moving it from its groups into a picked one, asking per group when more
// than one is concerned. qvweditgroup offers the three as options:
//
//   wap_group_move(selection, count);   // add to the picked group, then
//                                       // ask per group to remove
//
// The selection stays the caller's. Every change goes through the host's
// group command (zv_group_edit).
#pragma once
#include <cstdint>

#include "zv_types.h"

// Adds the selection to the group(s) of an entity the user picks: one group
// at once (message 8/9), several each after a yes (8/10). A picked entity
// in no group is refused with a message box (8/1, 8/7, 8/8) and asked
// again. 0 done; 1 the pick or a question was ended by the user.
int32_t wap_group_add_picked(const EntityName& ss);

// Removes the selection from the groups its count entities belong to: one
// group at once (8/12); several each after a yes (8/13) with the group
// highlighted while asked. 0 done; 1 no group found or ended by the user.
int32_t wap_group_remove(const EntityName& ss, int32_t count);

// wap_group_add_picked, then on 0 wap_group_remove; the last one's result.
int32_t wap_group_move(const EntityName& ss, int32_t count);

// Highlights the named group's members (flag 1) or draws them normally;
// a group that cannot be found changes nothing.
void wap_group_highlight(const wchar_t* group, int32_t flag);
