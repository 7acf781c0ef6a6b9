// Element contours and section geometry: reading the outlines of the
// element layers into the vertex list, the area, centroid and equivalent
// rectangle of one contour, and the point-in-contour test. See
// tek_element.h.
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "foundations/element/tek_element.h"
#include "zv_entrec.h"
#include "zv_select.h"
#include "zv_types.h"

namespace {

// Tolerance below which an edge's trapezoid area, the running area, a box height or a section area
// counts as zero.
constexpr double kTol = 1e-6;

// Index of the last vertex of the contour starting at first.
int32_t contour_end(const ElementVertex* list, int32_t first) {
  // Walks forward to the first vertex whose tag reaches TEK_ELEMENT_END_TAG;
  // tek_element_read_polylines gives each contour's last vertex TEK_ELEMENT_END_MARK, so the scan
  // stops within the contour.
  int32_t k = first;
  while (list[k].tag < TEK_ELEMENT_END_TAG) ++k;
  return k;
}

}  // namespace

int32_t tek_element_layer_level(const wchar_t* layer) {
  // Reads the level from the fifth character on: ZVEM200 gives 200; a name of exactly four
  // characters hands wcstol the terminator and gives 0; a null or shorter name gives 0 without
  // reading.
  if (!layer || wcslen(layer) < 4) return 0;
  return int32_t(wcstol(layer + 4, nullptr, 10));
}

int32_t tek_element_read_polylines(ElementVertex** list, int32_t* count, int32_t* loaded,
                                   const wchar_t* pattern) {
  resbuf* filter = acutBuildList(-4, L"<OR", RTDXF0, L"POLYLINE", RTDXF0, L"LWPOLYLINE", -4, L"OR>",
                                 8, pattern, 0);
  EntityName ss;
  int32_t n = 0;
  const int32_t got = zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n);
  acutRelRb(filter);
  if (got != 0) return 0;
  // The kind is the pattern's fourth character, kept as its character code: ZVEM* gives 'M'.
  const double kind = wcslen(pattern) > 3 ? double(pattern[3]) : 0;
  for (int32_t i = 0; i < n; ++i) {
    EntityRecord rec;
    if (rec.LoadFromSS(ss, i) != 0) continue;
    Point3* pts = nullptr;
    int32_t nv = 0;
    // The third coordinate is the height, which stays as the tag of every vertex except the first,
    // second and last.
    if (rec.GetVertices(&pts, &nv, ZvCoords::World, ZvVertexThird::Height) != 0 || nv < 3) {
      // Fewer than three vertices make no section: the level and the end
      // marker would share a vertex, and the sections would lose step with
      // the vertex list.
      free(pts);
      continue;
    }
    // The list grows by one contour at a time; a failed realloc leaves the old block in place and
    // only this outline is skipped, so it is not counted in *loaded.
    void* grown = realloc(*list, sizeof(ElementVertex) * size_t(*count + nv));
    if (!grown) {
      free(pts);
      continue;
    }
    *list = static_cast<ElementVertex*>(grown);
    ElementVertex* v = *list + *count;
    for (int32_t k = 0; k < nv; ++k) v[k] = {pts[k].x, pts[k].y, pts[k].z};
    free(pts);
    // These overwrite three heights; with at least three vertices they fall on three distinct
    // vertices.
    v[0].tag = kind;
    v[1].tag = tek_element_layer_level(rec.GetLayer());
    v[nv - 1].tag = TEK_ELEMENT_END_MARK;
    *count += nv;
    ++*loaded;
  }
  acedSSFree(ss.w);
  // Returns the found count, not the loaded one; tek_element_calculate compares the sum of these
  // counts with the loaded total to detect skipped outlines.
  return n;
}

int32_t tek_polygon_area_centroid(const ElementVertex* list, int32_t* index, ElementSection* s) {
  const int32_t first = *index, last = contour_end(list, first);
  double area = 0, cx = 0, cy = 0;
  double minX = 1e38, minY = 1e38, maxX = -1e38, maxY = -1e38;
  // Each edge, the closing one from last back to first included, adds a signed trapezoid whose
  // sign depends on orientation, dropped at the end. Unit square (0,0),(1,0),(1,1),(0,1): only
  // edge (1,1)->(0,1) has area, with rect -1 and tri 0, giving tx 0.5 and ty 0.5; the section gets
  // area 1 and centroid (0.5, 0.5).
  for (int32_t i = first; i <= last; ++i) {
    const ElementVertex& p1 = list[i];
    const ElementVertex& p2 = list[i == last ? first : i + 1];
    minX = std::fmin(minX, std::fmin(p1.x, p2.x));
    maxX = std::fmax(maxX, std::fmax(p1.x, p2.x));
    minY = std::fmin(minY, std::fmin(p1.y, p2.y));
    maxY = std::fmax(maxY, std::fmax(p1.y, p2.y));
    // The trapezoid between the edge and y = 0: a rectangle and a triangle.
    const double dx = p2.x - p1.x, dy = p2.y - p1.y;
    // rect is the strip between y = 0 and p1.y, tri the part between p1.y and the edge; tx and ty
    // are their centroids weighted by their signed areas.
    const double rect = dx * p1.y, tri = dx * dy / 2, a = rect + tri;
    if (std::fabs(a) <= kTol) continue;
    const double tx = (rect * (p1.x + dx / 2) + tri * (p1.x + 2 * dx / 3)) / a;
    const double ty = (rect * (p1.y / 2) + tri * (p1.y + dy / 3)) / a;
    // The new edge is merged into the running centroid by area weights; when the running area
    // cancels to within kTol no weighted centroid exists, so the sums restart from zero with the
    // following edges.
    const double total = area + a;
    if (std::fabs(total) > kTol) {
      cx = (area * cx + a * tx) / total;
      cy = (area * cy + a * ty) / total;
      area = total;
    } else {
      area = cx = cy = 0;
    }
  }
  area = std::fabs(area);
  const double boxHeight = maxY - minY;
  // The bounding box's aspect ratio; for the unit square it is 1, so width and height are both
  // sqrt(1 * 1) = 1.
  const double ratio = boxHeight > kTol ? (maxX - minX) / boxHeight : 0;
  s->x = cx;
  s->y = cy;
  s->area = area;
  // A contour without height in its box has no finite equivalent height;
  // it gets no equivalent rectangle, as a contour without area.
  s->width = area > kTol && ratio > 0 ? std::sqrt(area * ratio) : 0;
  s->height = area > kTol && ratio > 0 ? std::sqrt(area / ratio) : 0;
  *index = last + 1;
  return 0;
}

int32_t zv_point_in_polygon_close(const ZvPointNode* first, const ZvPointNode* last, double x,
                                  double y, double tol, int32_t state) {
  // Offsets within tol of zero become +tol, so a vertex on the horizontal line through the point
  // counts as above it and an edge touching that line is counted once.
  auto rel = [tol](double v) { return std::fabs(v) < tol ? tol : v; };
  const double dx1 = rel(last->x - x), dy1 = rel(last->y - y);
  const double dx2 = rel(first->x - x), dy2 = rel(first->y - y);
  // Only an edge whose ends lie on opposite sides of the horizontal line through (x, y) can cross
  // it; nearly horizontal edges are skipped.
  if ((dy1 < 0) == (dy2 < 0) || std::fabs(dy2 - dy1) <= tol) return state;
  // cross is the x offset from the point at which the edge meets that line: a crossing to the left
  // flips the state, one at the point itself means the boundary.
  const double cross = dx2 - (dx2 - dx1) * dy2 / (dy2 - dy1);
  if (std::fabs(cross) <= tol) return 0;
  return cross < 0 ? -state : state;
}

int32_t zv_point_in_polygon(const ZvPointNode* list, double x, double y, double tol) {
  // Starting from outside (-1), each pair of consecutive nodes is one edge; the final call closes
  // the contour from the last node back to the head.
  if (!list || !list->next) return -1;
  int32_t state = -1;
  const ZvPointNode* p = list;
  for (; p->next; p = p->next) {
    state = zv_point_in_polygon_close(p->next, p, x, y, tol, state);
    if (state == 0) return 0;
  }
  return zv_point_in_polygon_close(list, p, x, y, tol, state);
}

void zv_point_list_free(ZvPointNode* list) {
  while (list) {
    ZvPointNode* next = list->next;
    free(list);
    list = next;
  }
}

int32_t tek_section_contains_point(double x, double y, const ElementVertex* list, int32_t first) {
  const int32_t last = contour_end(list, first);
  ZvPointNode* head = nullptr;
  ZvPointNode** tail = &head;
  // Copies the contour, end-marker vertex included, into the node list the crossing test needs.
  for (int32_t i = first; i <= last; ++i) {
    ZvPointNode* node = static_cast<ZvPointNode*>(malloc(sizeof(ZvPointNode)));
    if (!node) break;
    *node = {list[i].x, list[i].y, nullptr};
    *tail = node;
    tail = &node->next;
  }
  const int32_t inside = zv_point_in_polygon(head, x, y, 1e-6);
  zv_point_list_free(head);
  // A point on the boundary (0) counts as outside.
  return inside == 1 ? 1 : 0;
}

int tek_section_level_up(const void* a, const void* b) {
  const double la = static_cast<const ElementSection*>(a)->level;
  const double lb = static_cast<const ElementSection*>(b)->level;
  // Compares instead of subtracting, so a fractional level difference does not truncate to 0 in
  // the int result.
  return la < lb ? -1 : la > lb ? 1 : 0;
}

int tek_section_level_down(const void* a, const void* b) { return tek_section_level_up(b, a); }
