// Counts, laps and extents of a net insertion: how many nets lie along and
// across ("Aantal H", "Aantal V"), how long the laps are, and the extent
// they cover are tied, and whichever the user changes in the insertion
// dialog, the others follow from it.
//
// All values live in the insertion NetDefinition (counts, laps, sizes,
// extents); the insertion's shape is a NetInsertShape the command fills.
// The dialog calls the updates from its handlers:
//
//   NetInsertShape shape = {1, 0, 11500.0};     // a strip by two points
//   wap_net_counts_from_extents(&net, shape);   // net opens, rotation changes
//   wap_net_laps_from_counts(&net, shape);      // a count is typed
//   wap_net_counts_on_ok(&net, shape);          // OK fixes length or laps
//
// For one direction, s is the net's size, l its lap, E the extent and n the
// count; a lap that is not smaller than its size is never used to divide
// (the functions leave the values they would compute as they were).
#pragma once
#include <cstdint>

#include "meshes/net_definition.h"

// What the command hands the dialog about the insertion.
struct NetInsertShape {
  int32_t strip;           // 1: a strip (two points or a direction)
  int32_t directionStrip;  // 1: a strip given by a start point and a direction
  double stripLength;      // length of a strip by two points; 0 otherwise
};

// The number of laps between n nets in a row: the integer part of n, plus
// 1 when its fractional part exceeds 1e-6, minus 1 (2.0000001 gives 1,
// 2.0001 gives 2).
int32_t wap_net_lap_count(double n);

// n = round1((E - s) / (s - l)) + 1 when E > s + 1e-6, else round1(E / s).
// Returns 1 with *n set; 0 (n untouched) when s is not above 0 or, for an
// extent longer than one net, the lap is not smaller than s.
int32_t wap_net_count_from_extent(double E, double s, double l, double* n);

// E = n * s - k(n) * l.
double wap_net_extent_from_count(double n, double s, double l);

// l = (n * s - E) / k(n) for n > 1.000001: 1 with *l set, else 0.
int32_t wap_net_lap_from_count(double n, double s, double E, double* l);

// Size and lap of the direction along the strip or net direction (count
// H, extent X) and across it (count V, extent Y) by the rotation code:
// Lengte and LaslenLangsWap along for codes 0 and 2, Breedte and
// LaslenDwarsWap for 1 and 3; the other pair across.
double wap_net_size_along(const NetDefinition* net);
double wap_net_size_across(const NetDefinition* net);
double* wap_net_lap_along(NetDefinition* net);
double* wap_net_lap_across(NetDefinition* net);

// Counts from the extents, then (not a strip) the laps from the counts:
// the update when the dialog opens, a net is chosen, the rotation changes
// or a lap is edited. A direction strip takes its extent X from count H.
void wap_net_counts_from_extents(NetDefinition* net, const NetInsertShape& shape);

// Laps from the counts: the update when a count is typed.
void wap_net_laps_from_counts(NetDefinition* net, const NetInsertShape& shape);

// The laps (LaslenLangsWap, LaslenDwarsWap) the dialog shows for count H
// n. A strip by two points (strip set, length above 1e-6) covers its
// length with the whole nets of n and a last piece of n's fractional part:
// the lap along is (m * s - (length - f * s)) / m', m the integer part of
// n and m' that of n - 0.001; both laps are 0 for n up to 1.0. Anything
// else, n not above 1e-6 and n up to 1.001 (no lap between whole nets),
// shows the record's laps.
void wap_net_strip_laps_shown(const NetDefinition* net, const NetInsertShape& shape, double n,
                              double laps[2]);

// On OK: a field or direction strip (strip length below 1e-6) takes extent
// X from count H; a strip by two points takes the lap along from count H,
// and a field by two points (never made) the lap across from count V.
void wap_net_counts_on_ok(NetDefinition* net, const NetInsertShape& shape);

// 0 when lap is smaller than the net's size in its direction (Lengte for
// the longitudinal lap, which = 0; Breedte for the transverse one, 1),
// else the catalogue number of the refusal (section 7).
int32_t wap_net_lap_refusal(const NetDefinition* net, int32_t which, double lap);
