// Layer groups and layer switches: qvalaaggrp switches every layer of a
// named group (section Laag-groepen of the shared settings) on or off,
// thawed or frozen, unlocked or locked with one LAYER command; its group
// editor adds and removes groups and their layers; qvalginstl applies the
// same six switches to one layer. Host command thread only.
//
// A switch string holds six characters, "0" off and anything else on, in
// the order on, off, thaw, freeze, unlock, lock; the pairs (0, 1), (2, 3)
// and (4, 5) exclude each other in the dialogs.
#pragma once
#include <string>
#include <vector>

int tek_cmd_qvalaaggrp();
int tek_cmd_qvalginstl();

// The LAYER command's values for the switches on the layers: "_.LAYER",
// one option per switch that is on and layer, and "" to end. "_OFF" of the
// current layer is followed by "_Y"; the current layer is never frozen.
// Every name goes to the host as a literal name (its wildcard characters
// escaped), so a name from the settings switches that layer only.
std::vector<std::wstring> tek_layer_switch_values(const std::wstring& switches,
                                                  const std::vector<std::wstring>& layers,
                                                  const std::wstring& current);

// A layer name as the host reads it literally in LAYER's name lists.
std::wstring tek_layer_literal(const std::wstring& name);
