// The bar layout of a net: the spacing-list parser, the straight bars of
// both layers with reduction, turning over and rotation, the bend parser and
// the longest straight part of a bent net.
//
// Net coordinates are millimetres in the net's plane: x along the length
// (0..Lengte), y across the width (0..Breedte). Longitudinal bars run in x,
// transverse bars in y. The preview, the weight computation and the sheet
// call wap_net_layout_bars; the placing commands and the annotation use the
// parser and the longest straight part:
//
//   NetBar* lw; int32_t nl; NetBar* dw; int32_t nd;
//   if (wap_net_layout_bars(&net, &lw, &nl, &dw, &nd)) { ...; free(lw); free(dw); }
//
// Spacing lists: items split at ","; an item is "spacing", "count*spacing"
// (also "x" or "X"), each optionally followed by "#diameter" for the bar
// that closes the gap. "50,4*150#12,3x100" gives 50, 4 x 150 (diameter 12)
// and 3 x 100.
#pragma once
#include <cstdint>

#include "meshes/net_definition.h"

// One bar as two 3D points; both z values hold the bar's diameter.
struct NetBar {
  double sx, sy, sz;  // start point, z = diameter
  double ex, ey, ez;  // end point, z = diameter
};

// Expands ExtLangsWap (direction 0, default diameter DiaLangsWap) or
// ExtDwarsWap (1, DiaDwarsWap) into one spacing per gap, and with diameters
// non-null the diameter of the bar that closes each gap. The outputs are
// reset first; the arrays are malloc'd (freed by the caller) and null when
// the count is 0. Counts of 0 or below add nothing; an empty item gives a
// spacing 0. Returns 1; 0 only for an unknown direction. A list that would
// give more than WAP_NET_MAX_GAPS gaps is refused (0, nothing returned).
int wap_net_parse_spacing_list(const NetDefinition* record, int direction, double** spacings,
                               double** diameters, int32_t* count);

// Upper bound on the gaps of one layer; a list asking more is refused.
enum { WAP_NET_MAX_GAPS = 100000 };

// Lays out both layers. Returns 1 with two malloc'd arrays (the caller frees
// both; an array is null when its count is 0), or 0 with both counts 0 and
// no arrays when the layout is refused: in the standard definition a
// spacing below 0.001 or offsets that leave less than no room for the
// bars; in the extended one a refused spacing list.
int wap_net_layout_bars(const NetDefinition* record, NetBar** longitudinal,
                        int32_t* longitudinalCount, NetBar** transverse,
                        int32_t* transverseCount);

// Fills the bend fields from OmbLangsWap: 1 when the record has a bend list
// (extended definition, list not empty), else 0 with the list emptied and
// the fields zeroed. Items split at "," or ";"; "length#angle" (angle 90
// when missing); lengths not above 0.000001 are skipped; at most
// WAP_NET_MAX_BENDS are kept.
int wap_net_parse_bends(NetDefinition* record);

// The longest straight part across the width: Breedte without bends, else
// the largest bend length or the rest behind the last bend.
double wap_net_longest_straight_part(NetDefinition* record);
