// Dimension lines (qvamtln): a chain of dimensions along one direction
// through points gathered by picking them, as the crossings of a fence with
// lines and polylines, and as the insertion points of blocks; on the
// command line or from the dialog qva_maatlijn, with the settings asked on
// the command line or in qva_maatlijn_instel.
//
// The points are kept as a DimPointList; every point is marked on screen
// with a temporary cross that goes when the point leaves the list:
//
//   DimPointList pts;
//   tek_dim_points_pick(&pts);             // Enter ends: 0
//   ... tek_dim_chain_draw(location, angle, pts.points.data(), n, type, 0);
//   tek_dim_points_clear(&pts);            // crosses gone, list empty
//
// Host command thread only.
#pragma once
#include <vector>

#include "zv_types.h"

// The gathered points of a chain (current UCS).
struct DimPointList {
  std::vector<Point3> points;  // in the order gathered
};

// Draws or removes (drawing it again) the cross of a point, half-size
// VIEWSIZE / divisor, in the inverted colour.
void tek_point_marker_toggle(const Point3& p, double divisor);
// Appends a point and marks it.
void tek_dim_points_add(DimPointList* list, const Point3& p);
// Removes the last n points (at most all) with their crosses.
void tek_dim_points_remove(DimPointList* list, size_t n);
// Removes every point with its cross.
void tek_dim_points_clear(DimPointList* list);

// Adds picked points: 0 ended with Enter, 1 cancelled.
int tek_dim_points_pick(DimPointList* list);
// Adds the crossings of a fence with lines and polylines on the chosen
// layers. 0.
int tek_dim_points_from_lines(DimPointList* list);
// Adds the insertion points of the chosen blocks: 0 some were added, 1
// nothing.
int tek_dim_points_from_blocks(DimPointList* list);

// The chain's direction in radians (made readable): 0 given, 1 cancelled.
int tek_dimline_direction_ask(double* angle);
// The settings on the command line: 0 done, 1 cancelled.
int tek_dimline_settings_ask();
// The settings dialog: 0 OK, -32000 cancelled or no dialog.
int tek_dimline_settings_dialog();
// The dialog form of qvamtln.
void tek_dimline_dialog_run();
// Draws the chain through the points at a location the user gives
// (nothing below two points); total as tek_dim_chain_draw's: 0 ask, 1
// with, 2 without. The flip flag turns the ordinates half a turn.
void tek_dimline_place(DimPointList* list, double angle, bool flip, int total);
// The letter text of a setting's current value: the line type (14/10,
// 14/11, or for 2 the given number) and the definition points (14/46 on,
// 14/47 off).
void tek_dimline_type_text(wchar_t* out, size_t size, int typeTwo);
void tek_dimline_defpoints_text(wchar_t* out, size_t size);
