// The net definition sheet: a net drawn at full size for checking and
// printing, in a title-block frame that carries the project's title-block
// data and the net's figures, its bars as lines coloured by diameter,
// diameter labels where the diameters of a layer vary, a dimension chain
// along each layer ("12x150" over equal gaps) with an overall dimension,
// and the bend lines of a bent net; everything in one group
// "NETPREVIEW...". The layout comes from [NetPreview] of BEWEX.INI.
//
// The net definition dialog's "Afdruk" draws the sheet of the net it
// shows:
//
//   wap_net_draw_definition_sheet(&net);   // asks the point and the scale
#pragma once
#include <cstdint>

#include "arx/adsdef.h"
#include "meshes/net_definition.h"
#include "zv_types.h"

// Catalogue texts of the sheet (section 7).
enum { WAP_SHEET_MSG_POINT = 48, WAP_SHEET_MSG_SCALE = 49 };

// The label of one layer of the net (direction 0 longitudinal, 1
// transverse): "%%131" and diameter-spacing, "var" for what varies in an
// extended list. *spacing gets the layer's spacing (the first of its
// list; 0 when the list gives none), *diametersVary and *spacingsVary
// whether the list's values differ (both 0 for a standard layer).
void wap_net_sheet_label(const NetDefinition* net, int direction, wchar_t (&label)[ZV_NAME_LEN],
                         double* spacing, int* diametersVary, int* spacingsVary);

// Draws the sheet of net: asks the insertion point (7/48) and the scale
// (7/49, DIMSCALE proposed, 10 for a DIMSCALE of 0). 0 drawn; 1 the point
// or the scale was not given, or the frame block could not be inserted
// (nothing drawn). The drawing's snaps, angle units, CECOLOR and layer
// locks are as before in every case.
int32_t wap_net_draw_definition_sheet(const NetDefinition* net);

// Draws a chain of rotated linear dimensions at angle through the n points
// (3D, the dimension line through the first) and adds them to ss. With
// fewer than five points the second dimension reads "<k>x<spacing>" (k the
// gaps it spans); a spacing below 0.001 lets it show its measured value.
// With [NetPreview] TotaalmaatPlaatsen on, an overall dimension follows at
// TotaalmaatOffset times scale beside the chain.
void wap_net_sheet_dimensions(const Point3* pts, int32_t n, double angle, double spacing, double scale,
                              ads_name ss);
