// What the annotation dialogs share: opening a DCL dialog of the module at
// its remembered position, and previews from the module's slide library
// GILDRUM.SLB beside the module, shown in image tiles.
//
//   if (tek_dialog_open(L"qva_stramien", g_x, g_y, &dlg) != 0) return tek_dialog_failed(...);
//   tek_slide_show(dlg, L"stramien_type", L"stype_2");
//
// The library path is the folder of the loaded module GILDRUM without its
// platform folder followed by "GILDRUM.SLB"; without that folder no slide
// is shown. Host command thread only.
#pragma once
#include "arx/adsdlg.h"

// Creates the dialog from the module's DCL file: centred while x is below
// 0 (never closed with a stored position yet), else at (x, y). 0 with the
// handle in *dlg; 1 when the host does not create it.
int tek_dialog_open(const wchar_t* name, int x, int y, ads_hdlg* dlg);

// Fills the image tile with the dialog background colour and shows the
// library's slide name in it ("<library>(<name>)"); only the fill when the
// module's folder is not found.
void tek_slide_show(ads_hdlg dialog, const wchar_t* key, const wchar_t* name);
