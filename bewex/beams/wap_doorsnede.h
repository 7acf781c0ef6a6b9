// The cross-section of a beam or column drawn from its elevation
// (qvwbalkdrsn, row 39): the user draws a section line across the bars and
// picks the stirrup; each crossing of the line with a bar polyline becomes
// a section bar with the count and diameter of the bar's mark; the stirrup
// is folded back into the section plane and drawn with one filled dot per
// bar and a caption with leaders per layer (or one caption round a round
// column).
#pragma once
#include <cstdint>

#include "zv_types.h"

// One section bar entry.
struct SectionBar {
  int32_t role;      // role of the bar's element record (0 main, 1 additional)
  int32_t count;     // AANTAL of the bar's mark (0 without one)
  double diameter;   // DIAMETER of the bar's mark (0 without one)
  Point3 position;   // the crossing in the elevation, later the place in the section
};

// Role, count and diameter of the bar ent into bar: the role from its
// element record, count and diameter from the first QVWSTFMK2 insert among
// the members of its group. 0; 1 the bar is in no group (count and
// diameter 0).
int wap_balk_mark_values(const EntityName& ent, SectionBar* bar);

// Folds a stirrup's points into the section plane: moved so that the
// lowest x and y are 0; a depth along z is laid into x (points on one x)
// or y (points on one y); otherwise the points are turned once so that a
// flat segment lies along an axis, and then taken as they are. With a
// stirrup entity, *ds gets the DIAMETER of the mark in its group (0
// without one). 0.
int wap_balk_normalize_stirrup(Point3* pts, int32_t n, const EntityName* stirrup, double* ds);

// Orders of sorting: section bars by y descending, then role ascending,
// then count descending; section points (x, y, diameter) by diameter
// descending. qsort comparators.
int wap_balk_compare_bars(const void* a, const void* b);
int wap_balk_compare_values(const void* a, const void* b);

// Row 39.
int qvwbalkdrsn();
