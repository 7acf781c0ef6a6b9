// The developers' test commands of the module (rows 0 to 5 of the command
// table) and the helpers no command calls. qvwtest2 and qvwtest4 do
// nothing inside their command frame; qvwtest3 draws a stirrup pair;
// qvwtest5 explodes the empty named groups of the drawing. Host command thread only.
#pragma once
#include <vector>

#include "zv_types.h"

// Row 0: four lines and four rotated dimensions at fixed coordinates, the
// points passed as typed texts (no command frame).
int qvwtest();

// Row 1: defines the block QVWTEST1 from the test drawing installed with
// the module (a square with a diagonal), when the drawing lacks it.
int qvwtest1();

// Row 2 and row 4: the command frame and nothing else.
int qvwtest2();
int qvwtest4();

// Row 3: a stirrup pair with its spacing line, ticks and texts between two
// picked points, found on the bars a vertical line through each crosses,
// in one "BGL" group. Spacing and diameter must be above 0.
int qvwtest3();

// Row 5: every named group without members is exploded (CMDECHO 1 while
// it runs); anonymous groups and groups with members stay.
int qvwtest5();

// 1 when text matches pattern, in which "*" stands for any run of
// characters and "?" for one; letters compare exactly. A "*" matches
// lazily and the match falls back to the last "*" when the rest fails;
// trailing "*" match the empty end. Null arguments match nothing.
int wap_wildcard_match(const wchar_t* pattern, const wchar_t* text);

// A closed outline: its last point repeats the first.
using WapPolygon = std::vector<Point3>;

// Takes outline b away from every piece (closed, counter-clockwise): the
// crossings of the edges are inserted, and from every piece edge outside b
// a chain follows the sharpest left turn at each point until it closes;
// closed chains of some area are the new pieces (pieces is replaced).
// Coordinates are rounded to 3 decimals first. A chain that no edge
// continues is dropped.
void wap_test_subtract_polygons(std::vector<WapPolygon>& pieces, WapPolygon b);

// Takes the closed polylines on layer ALG2 away from the first one on ALG1
// and draws the pieces left on layer ALG4. Returns their number.
int wap_test_polygon_cut();
