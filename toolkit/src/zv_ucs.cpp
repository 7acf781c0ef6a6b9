// Drawing in the current user coordinate system. See zv_ucs.h.
#include "zv_ucs.h"

#include <cmath>

#include "arx/acedads.h"
#include "arx/aced_command.h"
#include "arx/aced_select.h"
#include "zv_block.h"
#include "zv_select.h"
#include "zv_values.h"

double zv_ucs_angle() {
  Point3 a{0, 0, 0}, b{100, 0, 0};
  zv_trans_point(a, 0, 1);
  zv_trans_point(b, 0, 1);
  return std::atan2(b.y - a.y, b.x - a.x);
}

int32_t zv_block_insert_ucs(const wchar_t* name, const Point3& pt, double xs, double ys, double rot,
                            resbuf* xdata) {
  Point3 world = pt;
  zv_trans_point(world, 0, 1);
  return zv_block_insert(name, world, xs, ys, rot + zv_ucs_angle(), xdata);
}

ZvUcsFollowOff::ZvUcsFollowOff() {
  resbuf v{};
  if (acedGetVar(L"UCSFOLLOW", &v) != RTNORM || v.resval.rint == 0) return;
  resbuf off{};
  off.restype = RTSHORT;
  off.resval.rint = 0;
  restore_ = acedSetVar(L"UCSFOLLOW", &off) == RTNORM;
}

ZvUcsFollowOff::~ZvUcsFollowOff() {
  if (!restore_) return;
  resbuf on{};
  on.restype = RTSHORT;
  on.resval.rint = 1;
  acedSetVar(L"UCSFOLLOW", &on);
}

namespace {
// The UCS's turn and origin while a piece is drawn under the world system.
double g_piece_turn = 0.0;
Point3 g_piece_origin{0, 0, 0};
}  // namespace

double zv_ucs_piece_turn() { return g_piece_turn; }

Point3 zv_ucs_piece_point(const Point3& p) {
  const double c = std::cos(g_piece_turn), s = std::sin(g_piece_turn);
  return Point3{g_piece_origin.x + c * p.x - s * p.y, g_piece_origin.y + s * p.x + c * p.y, g_piece_origin.z + p.z};
}

int32_t zv_ucs_piece_begin(ZvUcsPiece* piece) {
  Point3 org{0, 0, 0};
  zv_trans_point(org, 0, 1);
  const double angle = zv_ucs_angle();
  piece->active = std::fabs(org.x) > 1e-9 || std::fabs(org.y) > 1e-9 || std::fabs(org.z) > 1e-9 ||
                  std::fabs(angle) > 1e-12;
  if (!piece->active) return 0;
  zv_entlast(&piece->marker);
  g_piece_turn = angle;
  g_piece_origin = org;
  ZvUcsFollowOff follow;
  return acedCommandS(RTSTR, L"_.UCS", RTSTR, L"_W", 0) == RTNORM ? 0 : 1;
}

int32_t zv_ucs_piece_end(ZvUcsPiece* piece) {
  if (!piece->active) return 0;
  piece->active = 0;
  g_piece_turn = 0.0;
  g_piece_origin = Point3{0, 0, 0};
  ZvUcsFollowOff follow;
  if (acedCommandS(RTSTR, L"_.UCS", RTSTR, L"_P", 0) != RTNORM) return 1;
  EntityName made;
  if (zv_ss_since(piece->marker, &made) != 0) return 0;
  // The world origin in the UCS, and a point at the UCS's turn from it.
  Point3 base{0, 0, 0}, origin{0, 0, 0};
  zv_trans_point(base, 1, 0);
  const double angle = zv_ucs_angle();
  const Point3 towards{base.x + 100 * std::cos(angle), base.y + 100 * std::sin(angle), base.z};
  const bool turned = acedCommandS(RTSTR, L"_.ROTATE", RTPICKS, made.w, RTSTR, L"", RT3DPOINT, base.ads(),
                                   RT3DPOINT, towards.ads(), 0) == RTNORM;
  const bool moved = zv_move(made, base, origin) == 0;
  acedSSFree(made.w);
  return turned && moved ? 0 : 1;
}
