// qvwtekgeg: the command that edits the drawing's RAVEZE project data.
#pragma once

// Command row 33: loads the project data into CProjDataDlg, shows it and on
// OK writes the record into the drawing; Cancel changes nothing.
int qvwtekgeg();
