// The net schedule: one row per net mark of the selected nets' fields,
// drawn as a heading block, row blocks and a closing block with totals,
// and the gathering of those rows and their sort order, which the net
// export shares.
//
//   std::vector<NetScheduleRow> rows;
//   if (wap_net_gather_rows(&set, count, &rows) == 0) {
//     wap_net_sort_rows(rows, def.SorteerVolgorde); ...
//   }
//
// The schedule itself is started by qvwnetstaat with the output definition
// it read, the selected QVWNETDEF inserts and the picked point.
#pragma once
#include <cstdint>
#include <vector>

#include "meshes/net_readback.h"
#include "meshes/output_definition.h"
#include "zv_types.h"

// Catalogue texts of the net schedule and export (section 7).
enum {
  WAP_NSCHED_MSG_TITLE = 1,
  WAP_NSCHED_MSG_NO_HEADING = 39,
  WAP_NSCHED_MSG_CHECK_DEF = 40,
  WAP_NSCHED_MSG_NO_ROW = 41,
  WAP_NSCHED_MSG_NO_END = 42,
  WAP_NSCHED_MSG_GATHERING = 50,
  WAP_NSCHED_MSG_NO_FIELD = 87,
  WAP_NSCHED_MSG_UNKNOWN = 90,
};

// Replaces *set (count members) by the net inserts of the fields its
// inserts belong to and makes one row per mark (exact comparison, case
// counts), adding up the executions (doubled for reinforcement position
// 2), with the status-bar progress meter running over both halves. 0 rows
// made; 1 no insert lies in a field (message box 7/1, 7/87 shown, *set
// untouched); 2 no row (no message). *set stays the caller's to free.
int32_t wap_net_gather_rows(EntityName* set, int32_t count, std::vector<NetScheduleRow>* rows);

// Row order: net names in natural order, then the larger size X, the
// larger size Y (differences above 1e-6), then the marks in natural order.
// Negative, 0 or positive.
int wap_net_compare_rows(const NetScheduleRow& a, const NetScheduleRow& b);

// Sorts the rows: sortOrder 1 by the natural order of the mark, any other
// value with wap_net_compare_rows.
void wap_net_sort_rows(std::vector<NetScheduleRow>& rows, int32_t sortOrder);

// Library nets that one piece of size fits into that many times along one
// direction of a library net of libSize: libSize / size plus 0.5 (half)
// or not (export), truncated, and at least 1. 0 when it has no value (a
// library size or a piece size of 0 or less).
int32_t wap_net_pieces_per_net(double libSize, double size, bool half);

// Library nets needed for count pieces with piecesX * piecesY pieces per
// library net (both at least 1): count / (piecesX * piecesY) + 0.99,
// truncated.
int32_t wap_net_optimal_count(int32_t count, int32_t piecesX, int32_t piecesY);

// Draws the net schedule of the net inserts of *set (count members) from
// the world point on (moved to the closing block's position). *set may be
// replaced by the nets of the fields (the caller frees what it holds
// afterwards). 0 drawn; non-zero when no row could be gathered or a block
// item failed (message shown, nothing drawn).
int32_t wap_net_schedule(const OutputDefinition& def, EntityName* set, int32_t count, Point3* point);
