// Host environment queries that run host commands or draw on screen:
// waiting for and pausing the running command, zoom to the limits, the
// temporary cross.
#include "zv_hostenv.h"

#include <cmath>
#include <cwchar>

#include "arx/acedads.h"
#include "zv_values.h"

// Waiting for a command needs the host's command runner with a callback,
// and the cross the host's screen graphics; until the platform offers them
// these functions are not built.
#include "arx/aced_command.h"

namespace {
// The callback of zv_command_wait: pauses while a command is active.
int command_wait_step(void*) {
  int32_t active = 0;
  if (zv_get_var(L"CMDACTIVE", ZV_T_SHORT, &active) != 0 || active == 0) return RTNORM;
  return acedCommandC(command_wait_step, nullptr, RTSTR, L"\\", 0);
}
}  // namespace

int zv_command_wait(void) { return command_wait_step(nullptr); }

void zv_command_pause(void) { acedCommandC(command_wait_step, nullptr, RTSTR, L"\\", 0); }

int zv_zoom_limits(void) {
  Point3 lo{}, hi{};
  zv_get_var(L"LIMMIN", ZV_T_POINT3, &lo);
  zv_get_var(L"LIMMAX", ZV_T_POINT3, &hi);
  return acedCommandS(RTSTR, L"_.ZOOM", RT3DPOINT, lo.ads(), RT3DPOINT, hi.ads(), 0);
}

#include "arx/aced_graphics.h"

int zv_grdraw_cross(const Point3& point, double divisor, int inUcs) {
  Point3 p = point;
  if (!inUcs && zv_trans_point(p, 1, 0) != 0) return ZV_ERROR;
  double viewsize = 0;
  zv_get_var(L"VIEWSIZE", ZV_T_REAL, &viewsize);
  if (divisor == 0) return ZV_ERROR;
  double h = viewsize / divisor;
  ads_point a{p.x - h, p.y + h, p.z}, b{p.x + h, p.y - h, p.z};
  ads_point c{p.x + h, p.y + h, p.z}, d{p.x - h, p.y - h, p.z};
  acedGrDraw(a, b, -1, 1);
  acedGrDraw(c, d, -1, 1);
  return 0;
}
