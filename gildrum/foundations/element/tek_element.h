// The element calculation: a concrete element described by horizontal
// sections drawn as outlines on element layers ("ZVE", a kind letter and the
// level, so ZVEM200 holds body sections at level 200), and its volume, mass,
// largest area and centre of gravity computed from them.
//
// The outlines of all kinds are read into one vertex list, one contour
// after another; each contour's first vertex carries the kind letter in its
// tag, its second the level and its last the end marker:
//
//   ElementVertex* list = nullptr;
//   int32_t count = 0, loaded = 0;
//   tek_element_read_polylines(&list, &count, &loaded, L"ZVEM*");
//   ElementSection s;
//   int32_t at = 0;
//   tek_polygon_area_centroid(list, &at, &s);   // the first contour
//
// tek_element_calculate turns the sections into slices (body sections add
// material, four kinds of void take it away) and sums them; it is pure
// computation on the vertex list. The command qvaelber runs it from its
// dialog and writes the result as the blocks ZWPT and QVAGEG.
//
// Host command thread only; the density settings are module-wide.
#pragma once
#include <cstdint>

// One vertex of the element vertex list.
struct ElementVertex {
  double x, y;  // as stored in the entity (no UCS conversion)
  double tag;   // first vertex: kind code; second: level; last: 1e38; else the elevation
};

// Tag values at and above which a vertex ends its contour, and the marker.
inline constexpr double TEK_ELEMENT_END_TAG = 1e37;
inline constexpr double TEK_ELEMENT_END_MARK = 1e38;

// One section: eight doubles in this order.
struct ElementSection {
  double x, y;     // centroid
  double level;    // level of the section's plane
  double area;     // absolute area
  double contour;  // position of the contour in the vertex list
  double kind;     // kind letter code: 'M', 'O', 'B', 'S' or 'I'
  double width;    // equivalent rectangle: the area with the bounding box's
  double height;   // aspect ratio (both 0 for a section without area)
};

// A linked list of points for the point-in-polygon test.
struct ZvPointNode {
  double x, y;
  ZvPointNode* next;
};

// Rows of the density table and their use.
enum { TEK_ELEMENT_MASS_ROWS = 10, TEK_ELEMENT_DIALOG_ROWS = 5, TEK_ELEMENT_MSG = 27 };

// The density layers stacked from level 0: row k holds the top level of
// layer k and its density (kg/m3); rows in use come first with a level
// above 0, the rest hold (0, 0).
struct ElementMassTable {
  double level[TEK_ELEMENT_MASS_ROWS];
  double density[TEK_ELEMENT_MASS_ROWS];
};

// What the calculation hands to the output step.
struct ElementResult {
  double largestArea;  // the greatest body section area (square drawing units)
  double volume;       // cubic drawing units
  double mass;         // density x volume
  double x, y;         // centre of gravity, in the outlines' coordinates
};

// --- Contours ----------------------------------------------------------------

// The level of an element layer name: an integer read from the fifth
// character on (blanks and a sign allowed before the digits); 0 when there
// are no digits or the name is shorter.
int32_t tek_element_layer_level(const wchar_t* layer);

// Appends the outlines on the layers matching pattern ("ZVEM*" ...) to the
// list (reallocated; *count vertices in it) and adds the number of
// outlines read to *loaded. An outline of fewer than three vertices (or
// whose vertices cannot be read) forms no section and is not counted as
// loaded. Returns the number of polylines the selection found (0 none).
int32_t tek_element_read_polylines(ElementVertex** list, int32_t* count, int32_t* loaded,
                                   const wchar_t* pattern);

// Fills centroid, area, width and height of the section for the contour
// starting at *index (treated as closed) and moves *index to the next
// contour. Orientation does not matter. Returns 0.
int32_t tek_polygon_area_centroid(const ElementVertex* list, int32_t* index, ElementSection* section);

// 1 when (x, y) lies inside the contour starting at vertex first, 0 outside
// or on its boundary (within 1e-6).
int32_t tek_section_contains_point(double x, double y, const ElementVertex* list, int32_t first);

// The crossing test of (x, y) against the closed point list: 1 inside, -1
// outside (also for a list of fewer than two points), 0 on the boundary
// within tol.
int32_t zv_point_in_polygon(const ZvPointNode* list, double x, double y, double tol);
// The closing edge's step of zv_point_in_polygon (from the last node back
// to the first): the new state (-1 or 1), or 0 on the boundary.
int32_t zv_point_in_polygon_close(const ZvPointNode* first, const ZvPointNode* last, double x,
                                  double y, double tol, int32_t state);
// Frees every node of the list.
void zv_point_list_free(ZvPointNode* list);

// qsort orders of sections by level, ascending and descending.
int tek_section_level_up(const void* a, const void* b);
int tek_section_level_down(const void* a, const void* b);

// --- Volume, mass and centre ---------------------------------------------------

// The calculation on a vertex list of loaded contours, read in blocks of the
// kinds M, O, B, S and I (blockSizes[5], the polylines each selection
// found). rows: the density table's rows in use (0: the single density).
// Results: 0 with *out filled; -1 no body section; -4 the block sizes do
// not add up to loaded (a polyline was selected but not read); -5 the final
// mass is 0 or less.
int32_t tek_element_calculate(const ElementVertex* list, const int32_t blockSizes[5], int32_t loaded,
                              const ElementMassTable& table, int32_t rows, double density,
                              ElementResult* out);

// The whole calculation from the drawing: the density dialog, the outlines
// of the five kinds, the calculation and the result blocks, with the
// messages of each failure. 0 after the output; -1 no body outline; -100 no
// density.
int32_t tek_element_compute();

// The density dialog qva_massa_element on the module's single density and
// table: 1 table mode (the table filled), 0 single density, -2 cancelled or
// not opened, -3 a single density below 1e-6 (after the alert).
int32_t tek_element_mass_dialog(double* density, ElementMassTable* table);

// The result blocks: ZWPT at the centre and, at a point the user gives,
// QVAGEG with the weight, volume and largest area in its attributes.
// Returns 0.
int32_t tek_element_write_result(const ElementResult& result);

// Forgets the module-wide values (module unload).
void tek_element_forget();

// Row 82.
int tek_cmd_qvaelber();
