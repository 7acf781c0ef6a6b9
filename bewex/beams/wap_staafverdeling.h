// Bar-distribution patterns: how the bars of one horizontal layer of a beam
// or column section are spread across the width between the stirrup legs.
//
// A layer is described by a key of bar counts ("2-3": two bars of group 1,
// three of group 2) and a caption ("2%%13116 + 3%%13112"). The working
// table holds the 59 built-in rows, completed and overridden by the items
// of [Staafverdeling] in the settings file; a row's digit string has one
// character per position across the layer ("0" empty, "g" a bar of group
// g). A layer whose key no row holds is spread evenly. The cross-section
// command builds the table once per run:
//
//   WapPatternTable table;
//   wap_pattern_table_build(&table);
//   WapLayer layer = wap_layer_describe(entries, n);
//   std::vector<WapDot> dots;
//   wap_layer_place(table, layer, EL, ER, &dots);
//   wap_dots_draw(dots);
//   wap_pattern_table_free(&table);
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "zv_types.h"

// Room of a row's key and digit string (80 characters and the terminator).
enum { WAP_PATTERN_LEN = 81 };

// Number of built-in rows.
enum { WAP_PATTERN_BUILTIN = 59 };

struct BarDistributionPattern {
  wchar_t key[WAP_PATTERN_LEN];     // bar counts joined by "-"
  wchar_t digits[WAP_PATTERN_LEN];  // one character per position
};

// The working table of one command run (a heap array).
struct WapPatternTable {
  BarDistributionPattern* rows = nullptr;
  int32_t count = 0;
};

// Copies the built-in rows into table and applies the items of
// [Staafverdeling] of the settings file in file order: an item named as a
// row's key (exact, case-sensitive) replaces its digit string, any other
// item appends a row. An item whose name or value is longer than 80
// characters does not fit a row and is skipped (with a debug line). 0; 1
// no memory (the table is empty).
int wap_pattern_table_build(WapPatternTable* table);
void wap_pattern_table_free(WapPatternTable* table);

// The digit string of the first row with the key (exact comparison), or
// null.
const wchar_t* wap_pattern_lookup(const WapPatternTable& table, const wchar_t* key);

// One entry of a layer: a number of bars of one diameter.
struct WapLayerEntry {
  int32_t count;
  double diameter;
};

// A layer described: the key, the caption, the diameters of its groups
// (group 1 first) and the further bars (all bars after the first entry,
// sorted by diameter, larger first).
struct WapLayer {
  std::wstring key;
  std::wstring caption;
  int32_t a = 0;                  // bars of group 1
  int32_t total = 0;              // bars of the layer
  std::vector<double> groups;     // diameter of group g at index g - 1
  std::vector<int32_t> counts;    // bars of group g at index g - 1
  std::vector<double> further;    // the further bars' diameters in sorted order
};

// Describes the layer of the entries (the first is group 1; the further
// bars form groups 2, 3, ... by runs of equal diameter within 1e-6).
WapLayer wap_layer_describe(const WapLayerEntry* entries, int32_t n);

// One dot of a section: its centre and diameter.
struct WapDot {
  Point3 centre;
  double diameter;
};

// The dots of the layer between its end points el and er (same y): by the
// row of the layer's key when the table holds one and group 1 has at least
// two bars (a digit naming a group the layer lacks gives no dot), else the
// even spread: group 1 from el to er, the further bars filling from both
// sides inward. out gets the dots in drawing order.
void wap_layer_place(const WapPatternTable& table, const WapLayer& layer, const Point3& el, const Point3& er,
                     std::vector<WapDot>* out);

// The points of a face of c bars from start upward over length: the "1"
// characters of the row "c-0" (none when the table has no such row or c
// is below 2).
void wap_pattern_face(const WapPatternTable& table, int32_t c, const Point3& start, double length,
                      std::vector<Point3>* out);

// Draws the dots as filled rings ("_DONUT", inside diameter 0) on the
// current layer, consecutive dots of one diameter in one command; dots of
// diameter 0 or less are left out. 0 drawn; 1 the host refused a command.
int wap_dots_draw(const std::vector<WapDot>& dots);
