// qvwsparing: the command that draws a new opening area or edits selected
// ones, with their trimmer bars.
#pragma once

// Command row 34. Selected ZVSPARGEB inserts get the dialog's values and
// trimmer bars (earlier bars stay); Enter at the selection draws a new
// opening from an outline, with its trimmer bars, and its values become
// the project's defaults. Cancel changes nothing.
int qvwsparing();
