// Plane and space geometry on points: distances and angles, polar points,
// offsets and rotations of point arrays, rounding, angle units, line
// intersections, point comparison and sorting, the UCS normal, object
// coordinate systems and rotation frames built from three points.
//
// Angles are radians, counter-clockwise from the X axis. Two points are the
// same point within 0.05 in every compared coordinate; two lines are
// parallel when the cross product of their (unnormalised) XY directions is
// below 0.001. ZV_NO_ANGLE (-5000.0) stands for "no angle".
//
// Rotation matrices are nine doubles, row by row; their columns are the
// frame's X, Y and Z axes in world coordinates. A frame is the matrix
// followed by its origin (twelve doubles).
//
// The sort axes used by zv_cmp_point_axes are process-wide: point sorting
// is for the host's command thread only and not re-entrant.
#pragma once
#include "zv_types.h"

// 3D distance of two points.
double zv_distance(const Point3& a, const Point3& b);

// The XY direction from a to b in [0, 2*pi); ZV_NO_ANGLE when the points
// coincide within 0.05 in x, y and z. A value within 1e-4 below a full turn
// is 0. A rounding flag from 1 to 8 rounds the result to 8 decimals.
double zv_angle(const Point3& a, const Point3& b, int32_t round = 0);

// The base moved in XY by dist along angle, z kept. With a null out the
// base itself is moved; otherwise out gets the point and the base's z.
void zv_polar(Point3* base, double angle, double dist, Point3* out = nullptr);
void zv_polar(const Point3& base, double angle, double dist, Point3& out);
// As zv_polar, moved along the angle and across it (angle + pi/2).
void zv_polar_offset(Point3* base, double angle, double along, double across,
                     Point3* out = nullptr);
void zv_polar_offset(const Point3& base, double angle, double along, double across,
                     Point3& out);
// zv_polar_offset in place.
void zv_point_offset(Point3& p, double angle, double along, double across);
// zv_point_offset on every point; a count below 1 does nothing.
void zv_points_offset(Point3* pts, int32_t count, double angle, double along, double across);
// Rotates every point in XY about the centre (read before anything
// changes, so it may be one of the points); z stays. Always 0.
int32_t zv_rotate_points(Point3* pts, int32_t count, const Point3& centre, double angle);

// Radians to degrees and back (multiplied first, then divided).
double zv_rad2deg(double rad);
double zv_deg2rad(double deg);

// floor(x*10^n + 0.5) / 10^n, for values of any size: a value whose scaled
// form is beyond a double's integer precision (or not finite) comes back
// unchanged, as it has no fractional digits left to round.
double zv_round(double x, int32_t n);
// zv_round on x, y and z in place.
void zv_round_point(Point3& p, int32_t n);
// x - y * trunc(x / y), for quotients of any size; x itself when y is 0.
double zv_fmod(double x, double y);

// Converts an angle in place from radians to the drawing's AUNITS (and
// back): 0 converted (degrees, grads; radians unchanged), 1 not converted
// (degrees/minutes/seconds, surveyor's units, an unknown unit (logged) or
// AUNITS unreadable).
int32_t zv_angle_to_aunits(double& angle);
int32_t zv_angle_from_aunits(double& angle);

// Folds an angle into [0, pi), turns it by pi when above the limit, and
// answers it in [0, 2*pi). Flag 0: the angle is in the UCS and is taken to
// world coordinates first.
double zv_angle_readable(double angle, double limit, int32_t flag);

// Perpendicular distance of p from the line a-b (3D distance to the foot);
// -1.0 when the foot cannot be found (a and b coincide). The angle from p
// to the foot goes to *angle when given.
double zv_point_line_distance(double* angle, const Point3& p, const Point3& a, const Point3& b);

// 1 when the lines p1-p2 and p3-p4 are parallel in XY, else 0.
int32_t zv_lines_parallel(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& p4);

// Intersection of the lines p1-p2 and p3-p4 in XY, with p3's z: 1 when
// parallel (out untouched); else out is written and the result is 0, or,
// with the segments flag, 1 when the point lies outside either segment
// (1e-4 of tolerance on the line parameters).
int32_t zv_inters_lines(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& p4,
                        int32_t segments, Point3& out);

// 1 when every coordinate differs by at most tol, else 0.
int32_t zv_points_equal(const Point3& a, const Point3& b, double tol);
// 1 when x and y differ by at most 0.05, else 0.
int32_t zv_points_equal_2d(const Point3& a, const Point3& b);

// qsort comparators, ascending: doubles, 32-bit integers, and points by the
// sort axes (primary, then secondary unless it is negative).
int zv_cmp_double(const void* a, const void* b);
int zv_cmp_int(const void* a, const void* b);
int zv_cmp_point_axes(const void* a, const void* b);
// Sets the sort axes (0 x, 1 y, 2 z; secondary -1 none) and sorts the
// points. Axes outside 0..2 compare as equal.
void zv_sort_points(Point3* pts, int32_t count, int32_t primary, int32_t secondary);
// Sets the sort axes only.
void zv_sort_axes_set(int32_t primary, int32_t secondary);

// The current UCS's Z axis in world coordinates: 0, or the error of the
// variable read (ZV_ERROR) or 1 for a degenerate frame (out untouched).
int32_t zv_ucs_normal(Point3& out);
// Converts the point in place: cs not 0 from that system into the object
// system of the normal; cs 0 from that object system into world. 0, or 1
// when the host's transform fails (point untouched).
int32_t zv_trans_ocs(Point3& p, const Point3& normal, int32_t cs);

// Frames from points: X from p0 towards p1, Y towards the part of p2 - p0
// square to it, Z completing a right-handed frame. 0, or 1 when p1 is
// within 1e-6 of p0 or p2 lies on the X axis (nothing written then).
int32_t zv_cs_from_points(double frame[12], const Point3& p0, const Point3& p1, const Point3& p2);
int32_t zv_rotation_from_points(double m[9], const Point3& p0, const Point3& p1, const Point3& p2);
// As above with no roll (Y kept horizontal).
int32_t zv_rotation_from_direction(double m[9], const Point3& p0, const Point3& p1);
// Yaw and pitch cosines and sines of the direction from -> to; 1 when the
// points are less than 1e-6 apart.
int32_t zv_direction_angles(const Point3& from, const Point3& to, double* c1, double* s1,
                            double* c2, double* s2);
// Yaw, pitch and roll of the frame (from, to, third); 1 when degenerate.
int32_t zv_direction_twist(const Point3& from, const Point3& to, const Point3& third, double* c1,
                           double* s1, double* c2, double* s2, double* c3, double* s3);
// Rz(yaw) * Ry(pitch) * Rx(roll) from the cosines and sines.
void zv_rotation_matrix(double m[9], double c1, double s1, double c2, double s2, double c3,
                        double s3);
// Transposes the 3x3 matrix in place.
void zv_matrix_transpose(double m[9]);
// Rotates (x, y) about (cx, cy) by the angle of cosine c and sine s.
void zv_rotate_2d(double& x, double& y, double cx, double cy, double c, double s);
