// Tile helpers that the pattern dialog and the head plate dialog share, and
// the pattern preview with its click rule (tek_bolt_pattern_dialog.cpp).
// Only for the steel dialogs' own files.
#pragma once
#include "arx/adsdlg.h"
#include "steel/tek_bolt_pattern.h"
#include "zv_getvalue.h"

// The box of messages 16/1, 16/n1 (formatted with the typed value v1) and
// 16/n2 (0: none), then the focus on key.
void tek_pattern_refuse(ads_hdlg dlg, const wchar_t* key, int n1, int t1, const void* v1, int n2);
// Shows value in key with the drawing's length precision (LUPREC).
void tek_pattern_set_real(ads_hdlg dlg, const wchar_t* key, double value);
// Reads key as a real keeping rule into *out: 0; 1 after refusing it with
// messages n1 and n2 (*out unchanged).
int tek_pattern_read_real(ads_hdlg dlg, const wchar_t* key, ZvValueRule rule, double* out, int n1,
                          int n2);
// The rotation typed in "cur_rotatie": read into *rotation and shown on
// the slider `slider`: 0; 1 after refusing it with 16/21 and 16/22.
int tek_pattern_rotation_typed(ads_hdlg dlg, const wchar_t* slider, double* rotation);
// The slider `slider` moved: its value shown in "cur_rotatie" and taken
// into *rotation.
void tek_pattern_rotation_slid(ads_hdlg dlg, const wchar_t* slider, double* rotation);
// A plate size tile ("0_afm", "1_afm", "2_afm": the axis first) read into
// plate[axis]: 0; 1 for another tile or after refusing the value with 16/23
// and 16/24.
int tek_pattern_read_plate_size(ads_callback_packet* cb, double plate[3]);
// Reads a distance list tile (30 characters) into out: 0; 1 after refusing
// an unreadable list with 16/27 (the reader's position) and 16/28.
int tek_pattern_read_delta(ads_hdlg dlg, const wchar_t* key, wchar_t* out);
// Draws the record's preview into the tile "prf_image". 0.
int tek_bolt_pattern_preview(ads_hdlg dlg, const BoltPattern& p);
// The insertion code of a click at (x, y) on a preview of w x h pixels, or -1
// when the click chooses none (plate-only mode without symmetry, a click far
// from every reference point, or an unknown profile after 16/6 and 16/7).
int tek_bolt_pattern_click(const BoltPattern& p, int w, int h, int x, int y);
// Forgets where the head plate dialog was closed.
void tek_head_plate_forget();
