// State and helpers shared by the net insertion commands qvwnetins and
// qvweditnet: the module-wide cover and the sizes and laps of a run.
#pragma once
#include <cstdint>

#include "meshes/net_definition.h"

// The cover of the insertion commands, kept while the module is loaded.
// A cover below 0.01 counts as unset and is read from BEWEX.INI
// [Algemeen] DekkingStandaard (and the side switch from DekkingStrook) at
// the next qvwnetins.
struct NetCover {
  double cover;      // the strip's ends and a field's contour move in by it
  int32_t sideCover; // 1: the cover applies across a strip too
};
extern NetCover g_wap_net_cover;

// The sizes (along, across the run) and laps of the record for its
// rotation code: (Lengte, longest straight part) and (LaslenLangsWap,
// LaslenDwarsWap) for codes 0 and 2, both exchanged for 1 and 3; the
// record's turned flag follows.
void wap_net_run_sizes(NetDefinition* net, double sizes[2], double laps[2]);

// Back to the state of a freshly loaded module: the insertion record
// cleared, the cover unset (the module's unload).
void wap_net_insert_forget();

int qvwnetins();
int qvweditnet();
