// Reinforcement annotation shared by qvabijwap, qvakopwap (a schematic bar
// with its number, diameter and length, and a flag of filled teeth whose
// count is the reinforcement layer) and qvawapstaaf (the flag and the layer
// picker tiles of its dialog).
//
//   ReinforcementRecord r = ...;                   // the command's own copy
//   if (tek_reinforcement_dialog(&r, 59) == 0) {   // qva_wapening
//     Point3 bar[2];
//     tek_reinforcement_flag(r, bar);              // bar, texts and flag
//   }
//
// Host command thread only.
#pragma once
#include <cstdint>

#include "arx/adsdlg.h"
#include "core/tek_layers.h"
#include "zv_types.h"

enum {
  TEK_POS_BOTTOM = 103,
  TEK_POS_TOP = 104,
  TEK_ALIGN_LEFT = 105,
  TEK_ALIGN_MIDDLE = 106,
  TEK_ALIGN_RIGHT = 107,
};

// The values of the dialog qva_wapening.
struct ReinforcementRecord {
  int32_t number;     // bars ("aantal")
  int32_t diameter;   // "diameter"
  int32_t position;   // TEK_POS_TOP or TEK_POS_BOTTOM
  int32_t layerNr;    // flag teeth ("laag_nr")
  int32_t alignment;  // where the picked point lies on the bar (TEK_ALIGN_*)
  double length;      // bar length, drawing units ("lengte")
  wchar_t layer[3][TEK_LAYER_LEN];  // bar line, texts, flag (and coupler dots)
};

// qva_wapening on the record with caption 3/label: 0 OK (record updated),
// 1 cancelled, -32000 it cannot be opened.
int tek_reinforcement_dialog(ReinforcementRecord* record, int label);
// Asks the bar (start point, direction) and the flag point and draws the bar
// LINE, the texts and the flag; bar receives the bar's two end points (UCS).
// 0 drawn; 1 a prompt was refused (nothing of it stays).
int tek_reinforcement_flag(const ReinforcementRecord& record, Point3 bar[2]);
// count teeth (3-corner SOLIDs) from start along the direction (radians,
// UCS) on the layer, on the left of the direction for a bottom bar and on
// the right otherwise. Always 0.
int tek_reinforcement_flag_teeth(const Point3& start, double direction, int32_t count, int32_t position,
                                 const wchar_t* layer);
// The layers of the three slots from their role keys (WapStaafWap,
// WapStaafTekst, WapStaafLijn), once per module run: *done is set.
void tek_reinforcement_layers(wchar_t layers[3][TEK_LAYER_LEN], bool* done);
// The action of "0_pick_layer" .. "2_pick_layer": the layer picker on the
// matching "%d_cur_layer" tile.
void tek_pick_layer_tile(ads_callback_packet* cb);
// The three layer tiles "%d_cur_layer" of the dialogs: shown with their
// picker buttons bound (the group "lagen" disabled at command level 1),
// and read back.
void tek_layer_tiles_set(ads_hdlg dlg, const wchar_t layers[3][TEK_LAYER_LEN]);
void tek_layer_tiles_get(ads_hdlg dlg, wchar_t layers[3][TEK_LAYER_LEN]);
// A refused number of the dialogs: box 25/1, 25/17 and n3, focus on key.
void tek_reinforcement_refuse(ads_hdlg dlg, const wchar_t* key, int n3);
// The symbol settings of [Beton] in the shared settings file: a real item
// with its default (nothing written back).
double tek_concrete_setting(const wchar_t* item, double def);
