// qvazoommaxi: zooms out to the whole virtual screen (VSMIN to VSMAX).
#include "arx/acedads.h"
#include "core/tek_app.h"
#include "tools/annotation/tek_annotation.h"
#include "zv_values.h"

int tek_cmd_qvazoommaxi() {
  TekCommandScope frame;
  Point3 lo = {0, 0, 0}, hi = {0, 0, 0};
  if (zv_get_var(L"VSMIN", ZV_T_POINT3, &lo) == 0 && zv_get_var(L"VSMAX", ZV_T_POINT3, &hi) == 0)
    acedCommandS(RTSTR, L"_.ZOOM", RT3DPOINT, lo.ads(), RT3DPOINT, hi.ads(), RTNONE);
  acedRetVoid();
  return 0;
}
