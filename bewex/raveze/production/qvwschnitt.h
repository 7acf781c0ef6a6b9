// qvwschnitt: finalises the drawn roll mats of one side of a slab: the
// mat numbers are registered, then every chosen mat is read back from the
// drawing, checked, numbered, written as its production file (.TEC) and its
// results written back into its bars and its block.
#pragma once

// Command row 32. Cancel at the side question, or no mat area, ends without
// a change.
int qvwschnitt();
