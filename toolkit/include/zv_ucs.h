// Drawing in the current user coordinate system: the UCS's turn against the
// world, block inserts given in UCS terms, and pieces of drawing laid out in
// world terms that are carried into the UCS afterwards.
//
// The toolkit's creators take world points (space code 0) or UCS points
// (space code 1); a command that places blocks or lays out a whole schedule
// from a picked point uses these so that, under a moved and turned UCS, it
// draws what it draws in the world, moved and turned with the UCS. Host
// command thread only.
#pragma once
#include <cstdint>

#include "arx/adsdef.h"
#include "zv_types.h"

// The angle (radians, in the world's plane) of the current UCS's X axis:
// what an angle measured in the UCS gains in world terms. 0 in the world
// system.
double zv_ucs_angle();

// zv_block_insert with the point and the rotation as the user gives them,
// in the current UCS: the point is taken to the world and the UCS's turn is
// added to the rotation, so the block stands in the UCS as it would in the
// world. Results as zv_block_insert.
int32_t zv_block_insert_ucs(const wchar_t* name, const Point3& pt, double xs, double ys, double rot,
                            resbuf* xdata = nullptr);

// A piece of drawing laid out in world terms that belongs in the UCS, as a
// schedule drawn from its insertion point: zv_ucs_piece_begin notes the
// drawing's newest entity and makes the world system current, so that the
// caller draws at the UCS coordinates of its point as if they were world
// ones; zv_ucs_piece_end makes the UCS current again and carries everything
// drawn since into it (turned with the UCS about the world origin, then
// moved to the UCS origin), so the piece stands in the UCS as it would in
// the world. In the world system neither changes anything. Each returns 0,
// or 1 when a host command failed; end must follow every begin.
// Switching between them leaves the user's view alone whatever UCSFOLLOW
// holds (see ZvUcsFollowOff).
struct ZvUcsPiece {
  int32_t active = 0;   // another system than the world was current at begin
  EntityName marker{};  // the drawing's newest entity before the piece
};
int32_t zv_ucs_piece_begin(ZvUcsPiece* piece);
int32_t zv_ucs_piece_end(ZvUcsPiece* piece);

// The angle by which the piece being drawn will be turned at its end: what
// a direction laid out in the piece gains in the world, for a record that
// keeps a direction against world geometry. 0 outside a piece and in the
// world system.
double zv_ucs_piece_turn();

// Where a point laid out in the piece being drawn stands in the world once
// the piece is carried into the UCS: what a lookup among entities already
// in the drawing (which stand in the world) must take the point for. The
// point itself outside a piece and in the world system.
Point3 zv_ucs_piece_point(const Point3& p);

// Keeps UCSFOLLOW at 0 for as long as it lives, and gives the user's value
// back when it goes. Every switch of the UCS a command makes for its own
// work (to the world for a piece of drawing and back, to a frame of its
// own) stands under one: with UCSFOLLOW 1 the host shows the plan view of
// each new UCS, and the user would be left in it. Guards may nest.
class ZvUcsFollowOff {
 public:
  ZvUcsFollowOff();
  ~ZvUcsFollowOff();
  ZvUcsFollowOff(const ZvUcsFollowOff&) = delete;
  ZvUcsFollowOff& operator=(const ZvUcsFollowOff&) = delete;

 private:
  bool restore_ = false;  // UCSFOLLOW was 1 and was set to 0
};
