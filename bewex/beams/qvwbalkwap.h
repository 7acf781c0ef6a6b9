// qvwbalkwap, the beam reinforcement command (row 38), and the step that
// shows the beam sheet and stores its result.
#pragma once

// Row 38: asks where the beam lies, shows the sheet, stores the data.
int qvwbalkwap();

// Shows the beam sheet on a copy of g_wap_balk; on OK the copy is taken
// back (the upper corner follows a changed height) and the 47 items are
// written to the open project file proj, which is written to disk and kept
// open. 0 stored; 1 cancelled (nothing changed or written); 2 the sheet
// ended with OK but the file could not be written (the record holds the
// sheet's values).
int wap_balk_edit_and_store(const wchar_t* proj);
