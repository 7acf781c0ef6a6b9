// Geometry that asks the host: angle units (AUNITS), readable angles in
// the UCS, the UCS normal and object coordinate systems. See zv_geom.h.
#include <cmath>
#include <cstring>

#include "arx/dbads.h"
#include "zv_debug.h"
#include "zv_geom.h"
#include "zv_values.h"

namespace {

// Scales the angle by AUNITS: factor to apply for degrees and grads, 1 for
// radians; false for units that are not converted (logged when unknown).
bool aunits_factor(double& per_pi) {
  int32_t units = -1;
  if (zv_get_var(L"AUNITS", ZV_T_SHORT, &units) != ZV_OK) return false;
  switch (units) {
    case 0: per_pi = 180.0; return true;
    case 2: per_pi = 200.0; return true;
    case 3: per_pi = ZV_PI; return true;
    case 1:
    case 4: return false;
    default:
      zv_debug_print(L"\nERROR : Unknown angle type! No conversion...\n");
      return false;
  }
}

}  // namespace

int32_t zv_angle_to_aunits(double& angle) {
  double per_pi;
  if (!aunits_factor(per_pi)) return 1;
  angle = angle / ZV_PI * per_pi;
  return 0;
}

int32_t zv_angle_from_aunits(double& angle) {
  double per_pi;
  if (!aunits_factor(per_pi)) return 1;
  angle = angle / per_pi * ZV_PI;
  return 0;
}

double zv_angle_readable(double angle, double limit, int32_t flag) {
  if (flag == 0) {
    Point3 pts[2] = {{0, 0, 0}, {500.0 * std::cos(angle), 500.0 * std::sin(angle), 0}};
    if (zv_trans_points_inplace(pts, 2, 0, 1) == ZV_OK) {
      const double a = zv_angle(pts[0], pts[1], 0);
      if (a != ZV_NO_ANGLE) angle = a;
    }
  }
  while (angle >= ZV_PI) angle -= ZV_PI;
  while (angle < 0.0) angle += ZV_PI;
  if (angle > limit) angle -= ZV_PI;
  if (angle < 0.0) angle += 2 * ZV_PI;
  return angle;
}

int32_t zv_ucs_normal(Point3& out) {
  Point3 org, xdir, ydir;
  int32_t r;
  if ((r = zv_get_var(L"UCSORG", ZV_T_POINT3, &org)) != ZV_OK) return r;
  if ((r = zv_get_var(L"UCSXDIR", ZV_T_POINT3, &xdir)) != ZV_OK) return r;
  if ((r = zv_get_var(L"UCSYDIR", ZV_T_POINT3, &ydir)) != ZV_OK) return r;
  double frame[12];
  if ((r = zv_cs_from_points(frame, Point3{0, 0, 0}, xdir, ydir)) != 0) return r;
  zv_matrix_transpose(frame);
  out = Point3{frame[6], frame[7], frame[8]};
  return 0;
}

int32_t zv_trans_ocs(Point3& p, const Point3& normal, int32_t cs) {
  resbuf ocs, other;
  std::memset(&ocs, 0, sizeof ocs);
  std::memset(&other, 0, sizeof other);
  ocs.restype = RT3DPOINT;
  ocs.resval.rpoint[0] = normal.x;
  ocs.resval.rpoint[1] = normal.y;
  ocs.resval.rpoint[2] = normal.z;
  other.restype = RTSHORT;
  other.resval.rint = static_cast<short>(cs);
  ads_point out;
  const int r = cs != 0 ? acedTrans(p.ads(), &other, &ocs, 0, out) : acedTrans(p.ads(), &ocs, &other, 0, out);
  if (r != RTNORM) return 1;
  p = Point3{out[0], out[1], out[2]};
  return 0;
}
