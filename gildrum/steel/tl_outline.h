// Profile outlines: the points of a profile's cross-section, as the section
// drawing, the connection details and the LISP outline function draw them.
//
// tl_profile_outline looks a name up, converts its values to millimetres and
// builds the outline of its family (rectangle, tube or bar, angle, I or half
// I section, INP, UNP, T, box) or reads a user's outline from ZVALGPG.PRF.
// Points are x, y and the bulge of the segment to the next point, around the
// centre of the bounding box; the outer boundary runs counter-clockwise from
// the bottom left and closes back to its first point. A point whose x is
// 1e36 or more separates two boundaries (the inside of a tube or box).
//
//   ProfileOutline o = {};
//   ProfileProperties p;
//   wchar_t name[81] = L"HEA200";
//   tl_profile_outline(name, nullptr, &o, TL_ARC_BULGE, &p);
//   for (int32_t i = 0; i < o.count; ++i) ... o.points[i] ...
//   tl_outline_free(&o);
//
// The points are kept in a heap array that grows as needed, so a user
// outline of any length arrives whole.
#pragma once
#include <cstdint>

#include "steel/tl_profile.h"

// How arcs of radii are written (the mode argument).
enum ProfileArcMode {
  TL_ARC_SHARP = 1,    // one point where the arc's tangents meet
  TL_ARC_POLYGON = 2,  // points every 30 degrees along the arc
  TL_ARC_BULGE = 3,    // arc end points with the bulge of the arc
  TL_ARC_BOX = 4,      // the bounding rectangle of every profile
};

// x or y of a separator point (1e38); any x of 1e36 or more separates.
constexpr float kTlSeparator = 1e38f;
constexpr float kTlSeparatorLimit = 1e36f;

struct ProfileOutlinePoint {
  float x;      // millimetres
  float y;      // millimetres
  float bulge;  // of the segment to the next point
};

// An outline: count points in a heap array of room points (null when room is
// 0). Start with {} and release with tl_outline_free.
struct ProfileOutline {
  ProfileOutlinePoint* points;
  int32_t count;
  int32_t room;
};

// Releases the points and empties o.
void tl_outline_free(ProfileOutline* o);

// Empties o (count 0), keeping its room.
void tl_outline_clear(ProfileOutline* o);

// Appends pt as it stands. Returns 0, or -32000 when no memory could be had
// (o unchanged).
int tl_outline_append(ProfileOutline* o, ProfileOutlinePoint pt);

// Appends (x, y, bulge); when it lies within 0.01 mm of the last point, only
// the last point's bulge becomes bulge. Returns 0, or -32000 when no memory
// could be had (o unchanged).
int tl_outline_add_point(ProfileOutline* o, float x, float y, float bulge);

// Appends a separator point (1e38, 1e38, 1e38). Returns as tl_outline_add_point.
int tl_outline_add_separator(ProfileOutline* o);

// Adds the points of the arc about (cx, cy) of radius r from angle a0 to a1
// (radians, counter-clockwise from x), stepping by step (its sign is the
// direction), in the given mode.
void tl_outline_add_arc(ProfileOutline* o, double cx, double cy, double r, double a0, double a1,
                        double step, int mode);

// Looks name up (upper-cased in place) and builds its outline into o (emptied
// first) with properties converted to millimetres (unit code 1). The context
// is not read. When the lookup status is not 0, o is left empty and
// properties untouched. A user outline that cannot be read gives the
// bounding rectangle.
void tl_profile_outline(wchar_t* name, const void* context, ProfileOutline* o, int mode,
                        ProfileProperties* properties);

// The shapes, from properties in millimetres (divisions is always 3).
void tl_outline_rectangle(ProfileOutline* o, ProfileProperties* p, int divisions, int mode);
void tl_outline_tube(ProfileOutline* o, ProfileProperties* p, int divisions, int mode);
void tl_outline_angle(ProfileOutline* o, ProfileProperties* p, int divisions, int mode);
void tl_outline_half_ibeam(ProfileOutline* o, ProfileProperties* p, int divisions, int mode);
void tl_outline_inp(ProfileOutline* o, ProfileProperties* p, int divisions, int mode);
void tl_outline_ibeam(ProfileOutline* o, ProfileProperties* p, int divisions, int mode);
void tl_outline_box(ProfileOutline* o, ProfileProperties* p, int divisions, int mode);
void tl_outline_tee(ProfileOutline* o, ProfileProperties* p, int divisions, int mode);
void tl_outline_channel(ProfileOutline* o, ProfileProperties* p, int divisions, int mode);

// Reads the user outline of name from ZVALGPG.PRF in the module folder into o
// (appended). Returns 0 found; -2 the file cannot be opened; -3 the file is
// empty or has no entry of that name; -32000 when its path cannot be built.
// On a result other than 0, o is unchanged.
int tl_read_user_outline(const wchar_t* name, ProfileOutline* o);

// Forgets the kept path of ZVALGPG.PRF (the module folder changed).
void tl_user_outline_reset();
