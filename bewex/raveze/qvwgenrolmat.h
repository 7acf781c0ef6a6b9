// qvwgenrolmat: the command that generates the roll mats of one side of a
// slab from its mat, laying, reinforcement and opening areas.
#pragma once

// Command row 31: asks for the side (Enter: top), lets the user select mat
// areas (Enter: every mat area of that side, after a zoom to the extents)
// and generates, checks and draws each mat. Cancel at the side question or
// no mat area found ends without a change.
int qvwgenrolmat();
