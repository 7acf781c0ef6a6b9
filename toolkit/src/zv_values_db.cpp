// Host values that need the drawing: APPID registration and point
// transforms between the host's coordinate systems. See zv_values.h.
#include <cstring>

#include "arx/dbads.h"
#include "zv_values.h"

namespace {

// One stand-alone RTSHORT item naming a coordinate system.
resbuf system_item(int32_t code) {
  resbuf rb;
  std::memset(&rb, 0, sizeof rb);
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(code);
  return rb;
}

}  // namespace

int32_t zv_regapp(const wchar_t* name) {
  if (!name || !*name) return ZV_ERROR;
  if (resbuf* rec = acdbTblSearch(L"APPID", name, 0)) {
    zv_relrb(rec);
    return ZV_OK;
  }
  return acdbRegApp(name) == RTNORM ? ZV_OK : 1;
}

int32_t zv_trans_point(double* p, int32_t to, int32_t from) {
  if (!p) return ZV_ERROR;
  const resbuf rfrom = system_item(from), rto = system_item(to);
  ads_point out;
  if (acedTrans(p, &rfrom, &rto, 0, out) != RTNORM) return ZV_ERROR;
  p[0] = out[0];
  p[1] = out[1];
  p[2] = out[2];
  return ZV_OK;
}

int32_t zv_trans_point(Point3& p, int32_t to, int32_t from) { return zv_trans_point(p.ads(), to, from); }

int32_t zv_trans_points(Point3* dst, const Point3* src, int32_t count, int32_t to, int32_t from) {
  if (!dst || !src || count < 1) return ZV_ERROR;
  const resbuf rfrom = system_item(from), rto = system_item(to);
  int last = RTNORM;
  for (int32_t i = 0; i < count; ++i) {
    ads_point out;
    last = acedTrans(src[i].ads(), &rfrom, &rto, 0, out);
    if (last == RTNORM) dst[i] = Point3{out[0], out[1], out[2]};
  }
  // As the host's own loop: the last transform decides.
  return last == RTNORM ? ZV_OK : ZV_ERROR;
}

int32_t zv_trans_points_inplace(Point3* pts, int32_t count, int32_t to, int32_t from) {
  return zv_trans_points(pts, pts, count, to, from);
}
