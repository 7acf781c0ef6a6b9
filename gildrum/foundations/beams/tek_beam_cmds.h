// The beam commands of the command table: the beam outline editor
// qvablktek (row 72), the beam cross-section qvabalktek (row 74) and the
// beam plan qvabalkplan (row 81, see tek_beamplan.h for its geometry).
// Each opens its own command frame; host command thread only.
#pragma once
#include <vector>

#include "foundations/beams/tek_beamplan.h"

// The stirrup (one line sequence) and the bar points of a beam section of
// width b and height h whose top middle is the origin, in a drawing of unit
// factor u (cover, bar size, hooks and thresholds are real millimetres).
// nose: 0 none or both, 1 left only, 2 right only, with its width and
// height.
void tek_beam_section_reinforcement(double b, double h, double u, int nose, double nw, double nh,
                                    std::vector<Point3>* stirrup, std::vector<Point3>* bars);

int tek_cmd_qvablktek();
int tek_cmd_qvabalktek();
