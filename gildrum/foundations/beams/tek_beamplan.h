// Beam plans: beam centre lines (LINE entities) turned into closed beam
// outlines by qvabalkplan, and the pure geometry behind it, which works on
// axis records only so that it can be tried without a drawing:
//
//   std::vector<BeamAxisRecord> axes = ...;           // selection order
//   tek_beamplan_split_lines(axes);                   // cut at crossings
//   tek_beamplan_number_nodes(axes);                  // shared ends numbered
//   std::vector<Point3> seg;
//   tek_beamplan_outline_segments(axes, seg);         // two points a segment
//   std::vector<std::vector<Point3>> rings;
//   tek_beamplan_chain(seg, rings);                   // closed outlines
//
// Every axis carries its own two half widths (right and left of its
// direction of travel), so beams of other widths meet with a mitre or, when
// one continues the other straight on, with a step. Points are equal within
// 0.05; the host command thread only for the command.
#pragma once
#include <cstdint>
#include <vector>

#include "zv_types.h"

// One selected beam axis.
struct BeamAxisRecord {
  Point3 start;       // the line's group 10
  Point3 end;         // its group 11
  int32_t startNode;  // node number of the start, -1 until numbered
  int32_t endNode;    // node number of the end, -1 until numbered
  double right;       // offset to the right walking from start to end
  double left;        // offset to the left
};

// The turning direction of tek_beamplan_turn_angle.
enum { TEK_TURN_ANTICLOCKWISE = 0, TEK_TURN_CLOCKWISE = 1 };

// Cuts axes where they cross another axis inside it (the cut-off part is
// appended as a new axis, processed in its turn) and removes an axis that
// repeats another parallel one with the same start and end. A reversed
// line is no repeat.
void tek_beamplan_split_lines(std::vector<BeamAxisRecord>& axes);

// Numbers the ends: each end without a number gets the next from 0, and
// every later end within 0.05 of it takes the same number.
void tek_beamplan_number_nodes(std::vector<BeamAxisRecord>& axes);

// The turning angle in [0, 2*pi) from the direction of axis (oriented
// away from the node, which is axis.start) to the direction of the
// neighbour pointing away from that node, anticlockwise or clockwise.
// *nbEnd receives 0 when the neighbour's start lies at the node, 1 when its
// end does; a neighbour with neither end there (a debug line) gives the
// angle of 1000 radians brought below a turn, and *nbEnd 0.
double tek_beamplan_turn_angle(const BeamAxisRecord& axis, const BeamAxisRecord& nb, int* nbEnd,
                               int direction);

// Appends the outline segments (two points each) of every numbered axis:
// both side lines trimmed against the neighbour nearest in turning at each
// corner, caps at free ends and steps where a neighbour of another width
// continues the axis straight on. Segments shorter than 0.05 are left out.
void tek_beamplan_outline_segments(const std::vector<BeamAxisRecord>& axes,
                                   std::vector<Point3>& segments);

// Chains the segments into outlines: each outline is the point list of a
// chain of more than two points, without its last point (which repeats the
// first when the outline closes). Shorter chains are dropped.
void tek_beamplan_chain(const std::vector<Point3>& segments,
                        std::vector<std::vector<Point3>>& outlines);

// The dialog qva_genereer_balkplan: 101 select lines (*right, *left the
// distances to give them), 102 generate (layer receives the plan layer,
// TEK_LAYER_LEN characters), 0 closed otherwise, -32000 it cannot be
// opened. selected enables "genereer".
int tek_beamplan_dialog(double* right, double* left, wchar_t* layer, bool selected);
// Asks on which side of an axis of unequal half widths its right distance
// lies (a point left of it reverses it). 1 when cancelled, else 0.
int tek_beamplan_ask_side(BeamAxisRecord& axis, double right, double left);
// Chains the segments (world) and draws each outline closed on the layer.
// The result of the last polyline made (0 when none).
int tek_beamplan_draw_outlines(const std::vector<Point3>& segments, const wchar_t* layer);

// The command (row 81).
int tek_cmd_qvabalkplan();
