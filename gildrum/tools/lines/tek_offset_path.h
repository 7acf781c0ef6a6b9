// The offset path input of the band commands (double lines, insulation,
// outlines): the user picks a path point by point; each segment is shown
// at once by temporary lines at its offsets, the keyword of 36/14 takes
// the last point back, and the offset segments are kept two points per
// segment for the figure the command builds. The temporary lines are
// erased however the input ends.
//
//   TekOffsetPath path;
//   double left = 200, right = 200;
//   if (tek_offset_path_input(path, &left, &right, layer, TekPathKind::Double) == 0)
//     ... path.left / path.right hold 2 * path.segments points
//
// Points are in the current UCS, as picked. Host command thread only.
#pragma once
#include <cstdint>

#include "arx/adsdlg.h"
#include "zv_types.h"

// How the path ends and which offsets it keeps.
enum class TekPathKind {
  Double,      // both sides; Enter asks: finish, or new distances
  Insulation,  // both sides; Enter finishes
  Outline,     // the right side only (at *right; negative: the left);
               // Enter asks a new distance, Enter there finishes
};

// The path and its offset segments, freed with the record.
struct TekOffsetPath {
  Point3* points = nullptr;  // the picked points
  int32_t count = 0;
  Point3* left = nullptr;    // left offsets, two points per segment
  Point3* right = nullptr;   // right offsets, two points per segment
  int32_t segments = 0;

  TekOffsetPath() = default;
  ~TekOffsetPath();
  TekOffsetPath(const TekOffsetPath&) = delete;
  TekOffsetPath& operator=(const TekOffsetPath&) = delete;
  // Appends the segment from the last point to p at the distances.
  void add_segment(const Point3& p, double left, double right, TekPathKind kind);
  // Drops the last point and its segment.
  void drop_last();
};

// Asks the path: first point 36/3, then 36/4 with the keyword list 36/14
// (undo; 36/15 when there is nothing to undo), temporary lines on the
// layer. *left and *right are the distances, changed when the user
// changes them during the path. 0 the path has two points or more; 1
// cancelled, or finished with fewer.
int tek_offset_path_input(TekOffsetPath& path, double* left, double* right, const wchar_t* layer,
                          TekPathKind kind);

// The vertices of one polyline through offset segments (two points each,
// n points): neighbours meet at the crossings of their lines
// (tek_points_reduce), third values 0 (no bulges), and a closed ring does
// not repeat its first vertex at the end. *out is a heap array the caller
// frees. 0; 1 when no memory could be had (*out null, *count 0).
int tek_offset_vertices(const Point3* segments, int32_t n, bool closed, Point3** out, int32_t* count);

// The band along the path: the left and the right offset segments joined
// into two polylines on the layer (closed: both closed, with a closing
// segment back to the first point at the distances given unless the path
// ends there; open with closedEnds: joined at both ends by two lines and
// the host's PEDIT into one outline). *boundary (when given) gets a new
// selection set of the outline or of both polylines (the caller frees it). With leftRow
// given, the two vertex rows (before any joining) are handed out (heap
// arrays the caller frees) with the smaller of their counts. 0 made; 1
// the polylines could not be made (*boundary none).
int tek_band_figure(TekOffsetPath& path, double leftDistance, double rightDistance, const wchar_t* layer, bool closed,
                    bool closedEnds, EntityName* boundary, Point3** leftRow, Point3** rightRow, int32_t* rowCount);

// Reads the tiles "dist_l" and "dist_r" of a band dialog as numbers of at
// least 0 into *left and *right. false after the box 36/1, 36/29, 36/30
// with the focus on the refused tile (the outputs then partly unchanged).
bool tek_dialog_distances(ads_hdlg dialog, double* left, double* right);
