// Dimension commands: level marks as ordinate dimensions (qvamtord), the
// definition points of a dimension moved or swapped (qvawzdfpt), the
// dimension layer they draw on, and scaled details of the drawing
// (qvagendet).
//
// The dimension layer is the configured one ([Maatvoering]
// MaatvoeringsLaag, "MAAT") unless the sibling application QVST is loaded
// and the user works inside a layout viewport: then each viewport level
// (the number after "QVSTNIVO" in the UCS name) and text height has a layer
// of its own, "VP_DIM<height x 10>_<level>", frozen in every viewport but
// the current one.
//
//   if (tek_dim_layer_select() == 0) ... draw the dimensions
//
// Host command thread only.
#pragma once

// Command handlers. 0.
int tek_cmd_qvamtord();
int tek_cmd_qvawzdfpt();
int tek_cmd_qvagendet();
int tek_cmd_qvamtln();

// The detail dialog qva_genereer_detail on scales[0] (the drawing's scale)
// and scales[1] (the detail's): 0 OK, the pair and the settings
// [Tekenhulp] GenDetailVerwijderOrigineel and GenDetailVerwijderMaatvoering
// stored; 1 cancelled; -32000 no dialog (message box 2/1, 2/2).
int tek_detail_dialog(double scales[2]);

// The viewport level: the number after the first eight characters of
// UCSNAME when they are "QVSTNIVO" (else 0), while QVST is loaded, TILEMODE
// is 0 and CVPORT is not 1; -1 otherwise.
int tek_viewport_level();
// Makes a per-level layer current: an existing one thawed in the current
// viewport when the level's viewport has it frozen, a new one made frozen
// in all viewports but the current one, coloured by its text height (25: 1,
// 35: 2, 50: 3, else 4). 0, or -32000 after an error line.
int tek_viewport_layer_set(const wchar_t* layer);
// Makes the dimension layer current (the viewport level's layer, or the
// configured one, colour 1 when new). 0; -32000 when the level's layer
// could not be set (an error line was printed); 1 when the configured
// layer cannot be made current. qvamtln draws its chain all the same;
// qvamtord stops.
int tek_dim_layer_select();
