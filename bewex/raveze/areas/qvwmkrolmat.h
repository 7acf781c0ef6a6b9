// qvwmkrolmat: the command that creates a roll-mat area or edits selected
// ones.
#pragma once

// Command row 30. Selected ZVMATGEB inserts are edited together in CMatDlg
// and redrawn (each keeping its own numbers and name when several are
// edited). Enter at the selection asks the outline of a new mat, shows the
// dialog with the proposed numbers and the name from its template, draws
// the outline, asks the laying edge (a point on an outline edge that runs
// in the laying direction, either sense, within 10 degrees), draws the
// first-bar line and the laying symbol, groups the four entities and warns
// when the estimated steel weight exceeds the project's maximum. A cancel
// or failure after the outline was drawn erases what the command drew.
int qvwmkrolmat();
