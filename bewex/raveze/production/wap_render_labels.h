// Bar labels and the direction symbol of the printed production drawing.
//
// Every bar carries a label with its position number and diameter. Bars of
// one position at equal spacing are labelled once, as a run: a dimension
// line across them naming their count and spacing, placed so that runs do
// not collide with each other or with the bands. The renderer builds one
// label record per bar and calls wap_render_bar_labels after the dimension
// chains, then wap_render_direction_symbol; both draw on the mat page only.
//
// The steps are split so that the grouping and the placing can be checked
// on their own: wap_label_runs groups, wap_label_place places, and
// wap_render_bar_labels runs both and draws.
#pragma once
#include <cstdint>
#include <vector>

class PageMapper;

// One bar's label, or after grouping one run of bars.
struct BarLabel {
  int32_t position;             // position number
  double diameter;              // mm
  double spacing;               // spacing of the run
  double distance;              // distance of the bar below the mat's top
  double xStart, xEnd;          // span along the mat; of a run, the common span
  double length;                // bar length
  int32_t memberCount;          // bars in the run
  std::vector<double> members;  // distances of the members, ascending
  double labelX;                // x of the run's dimension line; -1 while not placed
  int32_t labelled;             // 1 once the bar belongs to a run
};

// A label record for a bar: the other fields empty, the label x -1.
BarLabel wap_bar_label(int32_t position, double diameter, double distance, double xStart, double xEnd,
                       double length);

// Sorts the records (length, position, distance, start x) and groups them
// into runs of equal spacing; every record ends labelled and in exactly one
// run. Steps between two bars of more than 1000 mm are never a spacing.
std::vector<BarLabel> wap_label_runs(std::vector<BarLabel>& labels);

// Places the dimension line of every run of two or more bars: gap is the
// smallest distance kept between two lines and from a band, in mat mm;
// bands are the band positions from the mat's left end, ascending, the
// last entry being the mat's right end (no band).
void wap_label_place(std::vector<BarLabel>& runs, const double* bands, int32_t bandCount, double gap);

// Groups, places and draws the labels (7 pt bold, pen width 3) relative to
// the mapper's origin; bands as for wap_label_place. The texts' offsets
// from their bars grow with the font by the mapper's text scale.
void wap_render_bar_labels(PageMapper& mapper, std::vector<BarLabel>& labels, const double* bands,
                           int32_t bandCount);

// Draws the direction symbol (axes, rolling direction and texts 10/152 and
// 10/154) at the mapper's origin, the mat's top-left corner.
void wap_render_direction_symbol(PageMapper& mapper);
