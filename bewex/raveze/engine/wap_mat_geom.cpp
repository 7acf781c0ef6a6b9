// Shared geometry and list steps of the mat engine (wap_mat_geom.h).
#include "raveze/engine/wap_mat_geom.h"

#include <cstdlib>
#include <cwchar>
#include <utility>

#include "arx/acedads.h"
#include "arx/adsdef.h"
#include "raveze/wap_gebied_link.h"
#include "shell/wap_record_values.h"
#include "zv_block.h"
#include "zv_entrec.h"
#include "zv_geom.h"
#include "zv_pline.h"
#include "zv_polygon.h"
#include "zv_select.h"
#include "zv_values.h"

void wap_points_to_frame(Point3* points, int32_t count, const Point3& base, double angle) {
  // A null array or a count below 1 leaves everything as it is.
  if (!points || count < 1) return;
  Point3 b = base;  // base may be one of the points
  zv_rotate_points(points, count, b, -angle);
  // Subtracting the copy b shifts every point by the same amount. This holds even after the point
  // that base refers to has itself become the origin.
  for (int32_t i = 0; i < count; ++i) {
    points[i].x -= b.x;
    points[i].y -= b.y;
  }
}

// This undoes wap_points_to_frame in reverse order. With base (100,50) and angle π/2, the frame
// point (10,0) shifts to (110,50), then turns about base to (100,60).
void wap_points_from_frame(Point3* points, int32_t count, const Point3& base, double angle) {
  if (!points || count < 1) return;
  // This copy is kept for the same reason: base may be one of the points that the loop shifts.
  Point3 b = base;
  for (int32_t i = 0; i < count; ++i) {
    points[i].x += b.x;
    points[i].y += b.y;
  }
  zv_rotate_points(points, count, b, angle);
}

void wap_bars_to_frame(MatBar* bars, const Point3& base, double angle) {
  for (MatBar* b = bars; b; b = b->next) {
    // Each end is moved as a one-point array, so both ends get the same transform.
    wap_points_to_frame(&b->start, 1, base, angle);
    wap_points_to_frame(&b->end, 1, base, angle);
  }
}

void wap_bars_from_frame(MatBar* bars, const Point3& base, double angle) {
  for (MatBar* b = bars; b; b = b->next) {
    wap_points_from_frame(&b->start, 1, base, angle);
    wap_points_from_frame(&b->end, 1, base, angle);
  }
}

MatBar* wap_matbar_new(const Point3& start, const Point3& end, double diameter) {
  // calloc zeroes every field, so next, number, state and the error codes start at 0.
  auto* bar = static_cast<MatBar*>(std::calloc(1, sizeof(MatBar)));
  if (!bar) return nullptr;
  bar->start = start;
  bar->end = end;
  bar->diameter = diameter;
  // The line gets the explicit none name rather than the zero bytes from calloc.
  zv_ename_set_none(bar->line);
  return bar;
}

void wap_matbar_append(MatBar** head, MatBar* list) {
  if (!head || !list) return;
  while (*head) head = &(*head)->next;
  *head = list;
}

std::vector<std::pair<Point3, Point3>> wap_segment_stretches(const Point3& a, const Point3& b,
                                                             const Point3* outline, int32_t count,
                                                             WapStretchKeep keep, bool withEnds,
                                                             int32_t* crossings) {
  std::vector<std::pair<Point3, Point3>> kept;
  Point3* hits = nullptr;
  int32_t n = 0;
  // The crossings are taken as sorted from a. The hits array is allocated by the callee and freed
  // below once it has been copied.
  zv_points_inters_2p(outline, count, a, b, &hits, &n);
  if (crossings) *crossings = n;
  std::vector<Point3> points;
  if (withEnds) points.push_back(a);
  for (int32_t i = 0; i < n; ++i) points.push_back(hits[i]);
  if (withEnds) points.push_back(b);
  std::free(hits);
  // Each pair of consecutive points is a candidate stretch. For a bar crossing a rectangle twice
  // with withEnds set, a-h1, h1-h2 and h2-b are tested, and WAP_KEEP_OUTSIDE keeps the first and
  // last.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Point3 &p = points[i], &q = points[i + 1];
    // Pairs within 0.05 of each other, such as a double hit at a vertex, give no stretch.
    if (zv_points_equal(p, q, 0.05)) continue;
    Point3 mid{(p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2};
    // Only the midpoint is classified, with a 0.05 tolerance for lying on the outline.
    int32_t where = zv_point_in_pointlist(outline, count, mid, 0, 0.05);
    bool take = keep == WAP_KEEP_INSIDE        ? where == ZV_INSIDE
                : keep == WAP_KEEP_NOT_OUTSIDE ? (where == ZV_INSIDE || where == ZV_ON_BOUNDARY)
                                               : where == ZV_OUTSIDE;
    if (take) kept.emplace_back(p, q);
  }
  return kept;
}

MatBar* wap_bar_take_stretches(MatBar* bar, const std::vector<std::pair<Point3, Point3>>& stretches) {
  // A null bar or no stretches returns the bar untouched.
  if (!bar || stretches.empty()) return bar;
  bar->start = stretches[0].first;
  bar->end = stretches[0].second;
  MatBar* last = bar;
  for (size_t i = 1; i < stretches.size(); ++i) {
    auto* copy = static_cast<MatBar*>(std::malloc(sizeof(MatBar)));
    if (!copy) break;
    *copy = *bar;
    copy->start = stretches[i].first;
    copy->end = stretches[i].second;
    // Each copy is linked in just before the bar's old successor, so callers can continue from the
    // returned record's next.
    copy->next = last->next;
    last->next = copy;
    last = copy;
  }
  return last;
}

int32_t wap_select_polygon(const wchar_t* mode, const Point3* outline, int32_t count,
                           const resbuf* filter, EntityName* ss, int32_t* ssCount) {
  // A closing vertex within 0.05 of the first is dropped before the polygon is built.
  if (count > 1 && zv_points_equal(outline[count - 1], outline[0], 0.05)) --count;
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (int32_t i = 0; i < count; ++i) {
    Point3 p = outline[i];
    // Each point is converted from world to UCS coordinates, as the selection expects.
    zv_trans_point(p, 1, 0);
    resbuf* rb = acutNewRb(RT3DPOINT);
    rb->resval.rpoint[0] = p.x;
    rb->resval.rpoint[1] = p.y;
    rb->resval.rpoint[2] = p.z;
    *tail = rb;
    tail = &rb->rbnext;
  }
  int32_t rc = zv_ssget(mode, head, nullptr, filter, ss, ssCount);
  acutRelRb(head);
  return rc;
}

Point3* wap_area_linked_outline(EntityRecord& block, const wchar_t* key, const wchar_t* layer,
                                int32_t* count) {
  *count = 0;
  wchar_t handle[WAP_HANDLE_LEN] = L"";
  // The lookup starts from the block's handle (group 5). After a successful lookup, the same
  // buffer is loaded as the outline record.
  block.GetString(5, handle);
  resbuf* filter = acutBuildList(-4, L"<OR", RTDXF0, L"POLYLINE", RTDXF0, L"LWPOLYLINE", -4, L"OR>", 8,
                                 layer, 0);
  int rc = wap_gebied_outline_lookup(handle, key, WAP_LINK_BLOCK_TO_OUTLINE, filter, nullptr);
  acutRelRb(filter);
  if (rc != 0) return nullptr;
  EntityRecord outline;
  Point3* pts = nullptr;
  // On a read failure the partial array is freed and the count reset, so the caller receives only
  // null and 0.
  if (outline.LoadHandle(handle) != 0 || outline.GetVertices(&pts, count, ZvCoords::World) != 0) {
    std::free(pts);
    *count = 0;
    return nullptr;
  }
  // z is flattened so later plane tests ignore elevation.
  for (int32_t i = 0; i < *count; ++i) pts[i].z = 0.0;
  return pts;
}

void wap_mat_block_attributes(EntityRecord& rec, RollMat* mat) {
  WapAttReader read{rec};
  read.count(L"UNIEK_VOLGNR", WAP_SEQUENCE_MAX, &mat->uniqueSequence);
  read.count(L"VOLGNR", WAP_SEQUENCE_MAX, &mat->sequence);
  wap_attribute_text(rec, L"NAAM", mat->name, MAT_NAME_LEN);
  read.number(L"OFFSET", -WAP_SIZE_MAX, WAP_SIZE_MAX, &mat->firstBandOffset);
  rec.GetAttributeInt(L"OFFSET_LINKS", &mat->offsetFromLeft);
  rec.GetAttributeInt(L"RR_ONAFH", &mat->rollDirectionFree);
  // The report runs after all reads, so one message covers every unusable number.
  read.report(WAP_UNUSABLE_AREA);
}

void wap_attribute_text(EntityRecord& rec, const wchar_t* tag, wchar_t* out, size_t size) {
  wchar_t value[ZV_ATT_VALUE_LEN] = L"";
  // A size of 0 returns before anything is written, as does a missing tag.
  if (rec.GetAttribute(tag, value) != 0 || size == 0) return;
  std::wcsncpy(out, value, size - 1);
  // wcsncpy does not terminate a value that is too long, so the terminator is set here. With size
  // 4, "ABCDEF" becomes "ABC".
  out[size - 1] = L'\0';
}
