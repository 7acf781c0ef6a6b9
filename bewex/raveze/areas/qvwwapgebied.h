// qvwwapgebied: the command that draws a new reinforcement area or edits
// selected ones.
#pragma once

// Command row 29. Selected ZVWAPGEB inserts are edited together in
// CWapGebiedDlg (each moved with its outline when its side changes);
// Enter at the selection draws a new area from an outline, and its values
// become the project's defaults. Cancel changes nothing.
int qvwwapgebied();
