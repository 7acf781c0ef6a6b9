// qvwshowschnitt: the viewer of the mat production files (.TEC) of a
// folder, which previews the chosen mat with its data and prints the chosen
// mats as production drawings (CFileViewDlg, file_view_dlg.h).
#pragma once

// Command row 37. Opens the viewer on the drawing's production folder;
// nothing in the drawing changes.
int qvwshowschnitt();
