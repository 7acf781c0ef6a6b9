// The beam commands of the command table: the beam outline editor
// qvablktek (row 72), the beam cross-section qvabalktek (row 74) and the
// beam plan qvabalkplan (row 81, see tek_beamplan.h for its geometry).
// Each opens its own command frame; host command thread only.
#pragma once

#include "foundations/beams/tek_beamplan.h"

int tek_cmd_qvablktek();
int tek_cmd_qvabalktek();
