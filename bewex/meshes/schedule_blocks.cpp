// Shared pieces of the drawn schedules (see schedule_blocks.h).
#include "meshes/schedule_blocks.h"

#include <cmath>

#include "arx/aced_select.h"
#include "zv_group.h"
#include "zv_select.h"
#include "zv_values.h"

// A negative DIMSCALE is returned as it stands; only a magnitude under 1e-6, such as a DIMSCALE of
// 0, is replaced by 10.
double wap_schedule_dimscale() {
  double scale = 1.0;
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &scale);
  return std::fabs(scale) < 1e-6 ? 10.0 : scale;
}

// Only x and y are scaled and z is always 0, so an offset of (2, 3) at scale 10 gives (20, 30, 0).
Point3 wap_schedule_offset(const OutputPoint& offset, double scale) {
  return Point3{offset.x * scale, offset.y * scale, 0.0};
}

Point3 wap_schedule_move(const Point3& p, const Point3& by) {
  return Point3{p.x + by.x, p.y + by.y, p.z + by.z};
}

void wap_schedule_group(const EntityName& before, const wchar_t* prefix) {
  EntityName ss;
  // When the entities made since before cannot be collected, no group is made; the collected set
  // is freed once zv_group_create has used it.
  if (zv_ss_since(before, &ss, nullptr) != 0) return;
  wchar_t name[ZV_NAME_LEN] = L"";
  zv_group_create(ss, prefix, name, nullptr);
  acedSSFree(ss.w);
}
