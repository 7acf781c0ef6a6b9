// The bending schedule: the checked bar marks of a selection drawn as
// sheets of row blocks (mark, diameter, lengths, counts, shape code,
// weights, segment lengths and a small drawing of the bar's shape), with
// totals per diameter and mass totals on every sheet, or one closing list
// of totals per diameter after all rows. The blocks are named by the
// output definition; the schedule fills their attributes and groups
// everything it drew under "QVWBUIGSTAAT...".
//
//   Point3 at = picked point in world coordinates;
//   wap_bending_schedule(def, marks, count, &at);
//
// The two record comparators serve the bar export as well.
#pragma once
#include <cstdint>

#include "bars/wap_check.h"
#include "meshes/output_definition.h"
#include "zv_types.h"

// Catalogue texts of the bending schedule and the bar export (section 6).
enum {
  WAP_BSCHED_MSG_SELECT = 8,
  WAP_BSCHED_MSG_POINT = 9,
  WAP_BSCHED_MSG_TITLE = 23,
  WAP_BSCHED_MSG_NO_SHEET = 24,
  WAP_BSCHED_MSG_CHECK_DEF = 25,
  WAP_BSCHED_MSG_SHEET_LOAD = 26,
  WAP_BSCHED_MSG_NO_ROW = 27,
  WAP_BSCHED_MSG_ROW_LOAD = 28,
  WAP_BSCHED_MSG_NO_LIST_ROW = 29,
  WAP_BSCHED_MSG_TOTAL_LOAD = 30,
  WAP_BSCHED_MSG_TOTALS_LOAD = 31,
};

// Draws the bending schedule of the mark inserts of ss (*count members;
// the check lowers the count and drops faulty marks from the set) from the
// world point on. 0 drawn; non-zero when nothing was drawn (no checked bar,
// or a block item failed with its message box).
int32_t wap_bending_schedule(const OutputDefinition& def, const EntityName& ss, int32_t count,
                             Point3* point);

// Draws the record's bar shape scaled into a box of size (width, height)
// centred on centre (user coordinates): a circle of half the scaled height
// for a round stirrup, else a polyline with the vertices' bulges. layer
// "CURRENT" (or empty) is the current layer. A record without vertices
// draws nothing.
void wap_schedule_bar_shape(const Point3& centre, const OutputPoint& size, const BarRecord& record,
                            const wchar_t* layer);

// Shape codes case-blind, then (equal codes) the smaller diameter first;
// diameters within 1e-6 are equal. Negative, 0 or positive.
int wap_staaf_compare_shape(const BarRecord& a, const BarRecord& b);
// The smaller diameter first; within 1e-6 equal.
int wap_staaf_compare_diameter(const BarRecord& a, const BarRecord& b);

// Sorts the records for a schedule or export: by the natural order of the
// mark when every record has one, otherwise by shape code when every
// record has one (byShapeOnly: always by shape code then), otherwise by
// diameter.
void wap_staaf_sort_records(BarRecord* list, int32_t count, bool byShapeOnly);
