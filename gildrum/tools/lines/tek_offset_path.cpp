// The offset path input shared by qvadubbel, qvaisolatie and qvaomtrek
// (tek_offset_path.h).
#include "tools/lines/tek_offset_path.h"

#include <cmath>
#include <cstdlib>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "tools/lines/tek_line_tools.h"
#include "zv_catalog.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_input.h"
#include "core/tek_line_geometry.h"

namespace {

// The catalogue section of the path prompts, keywords and messages.
constexpr int kMsg = 36;

// On a failed realloc, *array keeps its old block and the call returns false.
bool grow(Point3** array, int32_t count) {
  void* p = realloc(*array, sizeof(Point3) * size_t(count));
  if (!p) return false;
  *array = static_cast<Point3*>(p);
  return true;
}

// New distances during the path (36/8, 36/9; Enter keeps each). false on
// a cancel.
bool ask_distances(double* left, double* right) {
  // Each prompt shows the current distance, and values below 0 are refused. A cancel at the left
  // distance skips the right one.
  if (zv_getdist_checked(nullptr, tek_text_real(kMsg, 8, *left).c_str(), left, nullptr, ZV_RULE_NOT_NEGATIVE, 1) !=
      RTNORM)
    return false;
  return zv_getdist_checked(nullptr, tek_text_real(kMsg, 9, *right).c_str(), right, nullptr, ZV_RULE_NOT_NEGATIVE,
                            1) == RTNORM;
}

}  // namespace

// Every array belongs to the record; free on a null pointer does nothing.
TekOffsetPath::~TekOffsetPath() {
  free(points);
  free(left);
  free(right);
}

void TekOffsetPath::add_segment(const Point3& to, double l, double r, TekPathKind kind) {
  const Point3 p = to;  // may lie in the array that grows
  // Each offset row needs two points per segment. If any grow fails, the point and its segment are
  // not added.
  if (!grow(&points, count + 1) || !grow(&left, 2 * segments + 2) || !grow(&right, 2 * segments + 2)) return;
  // Needs count ≥ 1; tek_offset_path_input sets the first point before any segment.
  const Point3 prev = points[count - 1];
  points[count++] = p;
  Point3* lo = left + 2 * segments;
  Point3* ro = right + 2 * segments;
  if (kind == TekPathKind::Outline) {
    // One offset, on the right of the direction of travel.
    const double a = zv_angle(p, prev) + M_PI / 2;
    zv_polar(prev, a, r, ro[0]);
    zv_polar(p, a, r, ro[1]);
    lo[0] = ro[0];
    lo[1] = ro[1];
  } else {
    // The left normal of travel. For prev (0,0) and p (10,0), a = 90°, so the left points are
    // (0,l) and (10,l), and the right points are (0,-r) and (10,-r).
    const double a = zv_angle(prev, p) + M_PI / 2;
    zv_polar(prev, a, l, lo[0]);
    zv_polar(p, a, l, lo[1]);
    zv_polar(prev, a, -r, ro[0]);
    zv_polar(p, a, -r, ro[1]);
  }
  ++segments;
}

// The first point always stays. The dropped offset points are overwritten by the next add_segment,
// because their place follows from segments.
void TekOffsetPath::drop_last() {
  if (count < 2) return;
  --count;
  --segments;
}

int tek_offset_path_input(TekOffsetPath& path, double* left, double* right, const wchar_t* layer,
                          TekPathKind kind) {
  Point3 first{0, 0, 0};
  if (zv_getpoint(nullptr, tek_text(kMsg, 3).c_str(), &first, 0, nullptr, nullptr) != RTNORM) return 1;
  path.points = static_cast<Point3*>(malloc(sizeof(Point3)));
  if (!path.points) return 1;
  path.points[0] = first;
  path.count = 1;
  // The number of temporary lines each segment draws, and so the number an undo erases.
  const int perSegment = kind == TekPathKind::Outline ? 1 : 2;
  // Its destructor erases the remaining temporary lines on every return below.
  TekTempEntities temp;
  const std::wstring keywords = tek_text(kMsg, 14);
  for (;;) {
    const Point3 prev = path.points[path.count - 1];
    Point3 p{0, 0, 0};
    wchar_t kw[ZV_KEYWORD_LEN] = L"";
    const int rc = zv_getpoint(&prev, tek_text(kMsg, 4).c_str(), &p, 0, keywords.c_str(), kw);
    if (rc == RTNORM) {
      // A point within 0.05 of the previous one is ignored, so no zero-length segment is made.
      if (zv_points_equal(p, prev, 0.05)) continue;
      path.add_segment(p, *left, *right, kind);
      const int32_t s = path.segments - 1;
      zv_entmake_line(path.right + 2 * s, layer, nullptr, ZV_SPACE_CURRENT_UCS);
      temp.add_last();
      if (perSegment == 2) {
        zv_entmake_line(path.left + 2 * s, layer, nullptr, ZV_SPACE_CURRENT_UCS);
        temp.add_last();
      }
    } else if (rc == RTKWORD) {
      // Any keyword counts as undo.
      if (path.count >= 2) {
        path.drop_last();
        temp.erase_last(perSegment);
      } else {
        zv_print_message(kMsg, 15, ZV_T_NONE, nullptr);
      }
    } else if (rc == RTNONE) {
      if (kind == TekPathKind::Insulation) return path.count >= 2 ? 0 : 1;
      if (kind == TekPathKind::Outline) {
        // Outline: Enter asks for a new distance. A number sets *right for the following segments
        // and continues; a second Enter finishes.
        double d = *right;
        const int r = acedGetReal(tek_text(kMsg, 5).c_str(), &d);
        if (r == RTNONE) return path.count >= 2 ? 0 : 1;
        if (r != RTNORM) return 1;
        *right = d;
        continue;
      }
      wchar_t answer[TEK_TEXT_LEN];
      // Double: the default answer (36/78) finishes; any other answer asks for new distances, used
      // for the segments that follow.
      if (tek_ask_keyword(kMsg, 76, 77, 78, answer) != RTNORM) return 1;
      if (tek_same_initial(answer, tek_text(kMsg, 78).c_str())) return path.count >= 2 ? 0 : 1;
      if (!ask_distances(left, right)) return 1;
    } else {
      return 1;
    }
  }
}

int tek_offset_vertices(const Point3* segments, int32_t n, bool closed, Point3** out, int32_t* count) {
  *out = static_cast<Point3*>(malloc(sizeof(Point3) * size_t(n > 0 ? n : 1)));
  *count = 0;
  if (!*out) return 1;
  for (int32_t i = 0; i < n; ++i) (*out)[i] = segments[i];
  int32_t m = n;
  tek_points_reduce(&m, out, closed ? 0 : 1);
  // For a closed path whose last vertex lies within 0.05 of the first, that last vertex is
  // dropped. This happens only with more than two vertices.
  if (closed && m > 2 && zv_points_equal((*out)[0], (*out)[m - 1], 0.05)) --m;
  for (int32_t i = 0; i < m; ++i) (*out)[i].z = 0;
  *count = m;
  return 0;
}
