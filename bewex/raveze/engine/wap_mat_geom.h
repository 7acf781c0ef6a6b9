// Small geometry and list steps the mat engine's layout, check and drawing
// share: moving points into and out of a mat's frame, cutting a bar into
// the stretches an outline leaves of it, selecting by a polygon through an
// outline, and making and chaining bar records.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "raveze/wap_rollmat.h"

class EntityRecord;

// Into a frame whose origin is base and whose x axis has the angle: turns
// the points by -angle about base, then moves them by -base.
void wap_points_to_frame(Point3* points, int32_t count, const Point3& base, double angle);
// Back out of that frame: moves by +base, then turns by +angle about base.
void wap_points_from_frame(Point3* points, int32_t count, const Point3& base, double angle);
void wap_bars_to_frame(MatBar* bars, const Point3& base, double angle);
void wap_bars_from_frame(MatBar* bars, const Point3& base, double angle);

// A new cleared bar record from start to end with the diameter.
MatBar* wap_matbar_new(const Point3& start, const Point3& end, double diameter);
// Appends a list (or one record) at the end of *head.
void wap_matbar_append(MatBar** head, MatBar* list);

// Which stretches of a bar an outline leaves.
enum WapStretchKeep {
  WAP_KEEP_INSIDE,       // midpoint strictly inside (bands)
  WAP_KEEP_NOT_OUTSIDE,  // midpoint inside or on the outline (bars)
  WAP_KEEP_OUTSIDE,      // midpoint outside (cuts at openings)
};

// The stretches of the segment a-b between its consecutive crossings with
// the closed outline (sorted from a) whose midpoint lies as keep asks. With
// withEnds the segment's own ends count as crossings. *crossings gets the
// number of crossings found (without the ends).
std::vector<std::pair<Point3, Point3>> wap_segment_stretches(const Point3& a, const Point3& b,
                                                             const Point3* outline, int32_t count,
                                                             WapStretchKeep keep, bool withEnds,
                                                             int32_t* crossings);

// Replaces the bar by the first stretch and inserts a copy of it per
// further stretch right behind it. An empty list of stretches changes
// nothing. Returns the last record of the bar's pieces.
MatBar* wap_bar_take_stretches(MatBar* bar, const std::vector<std::pair<Point3, Point3>>& stretches);

// acedSSGet with a polygon mode ("_WP", "_CP") through the outline (world
// points, taken to the UCS first; a last point repeating the first is
// dropped) and the filter. The result of zv_ssget.
int32_t wap_select_polygon(const wchar_t* mode, const Point3* outline, int32_t count,
                           const resbuf* filter, EntityName* ss, int32_t* ssCount);

// The vertices (z set to 0) of the outline that the area link of key ties
// to the area block (lookup mode 102 among polylines on layer, which may be
// a wildcard pattern), as a new C-heap array the caller frees; null and
// *count 0 when no outline is found or it cannot be read.
Point3* wap_area_linked_outline(EntityRecord& block, const wchar_t* key, const wchar_t* layer,
                                int32_t* count);

// The text of the insert's attribute (loaded attributes) into out (size
// characters, cut to fit); out is left as it is when the tag is missing.
void wap_attribute_text(EntityRecord& rec, const wchar_t* tag, wchar_t* out, size_t size);

// The attributes of a mat area block (loaded by the caller) into mat:
// sequence numbers, name, offset and the two flags. A number another
// program or a hand edit left unusable keeps the field's value and the
// block is named on the command line.
void wap_mat_block_attributes(EntityRecord& rec, RollMat* mat);
