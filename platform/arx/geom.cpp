// The host's coordinate helpers: acedTrans between the world, user, display
// and paper-space display systems and an object's own system, acdbInters,
// acutAngle, acutDistance and acutPolar.
//
// The user system comes from the system variables UCSORG, UCSXDIR and
// UCSYDIR; an object system (OCS) from its normal by the arbitrary-axis
// rule. The stand-in host shows every drawing in plan view without twist,
// so the display systems coincide with the world system seen along VIEWDIR
// (plan: the world itself).
#include <cmath>

#include "arx/dbads.h"
#include "db/dbhost.h"
#include "db/dbmodel.h"

namespace {

struct Vec { double x, y, z; };
Vec sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec add(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec mul(Vec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double len(Vec a) { return std::sqrt(dot(a, a)); }
Vec unit(Vec a) { double l = len(a); return l > 0 ? mul(a, 1 / l) : a; }

// An orthonormal system: origin and axes in world coordinates.
struct System {
  Vec o{0, 0, 0}, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
};

// The arbitrary-axis rule: the OCS of a normal.
bool ocs_of(Vec n, System& s) {
  if (len(n) < 1e-12) return false;
  n = unit(n);
  const double limit = 1.0 / 64.0;
  Vec ax = (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ? cross({0, 1, 0}, n) : cross({0, 0, 1}, n);
  ax = unit(ax);
  s = System{{0, 0, 0}, ax, unit(cross(n, ax)), n};
  return true;
}

System ucs() {
  System s;
  double o[3], x[3], y[3];
  if (arv::db::host_point_var(L"UCSORG", o)) s.o = {o[0], o[1], o[2]};
  if (arv::db::host_point_var(L"UCSXDIR", x) && arv::db::host_point_var(L"UCSYDIR", y)) {
    Vec vx = unit({x[0], x[1], x[2]}), vy = {y[0], y[1], y[2]};
    Vec vz = unit(cross(vx, vy));
    if (len(vx) > 0 && len(vz) > 0) { s.x = vx; s.z = vz; s.y = cross(vz, vx); }
  }
  return s;
}

// The system a resbuf names: RTSHORT code, RT3DPOINT normal, RTENAME entity.
bool system_of(const resbuf* rb, System& s) {
  if (!rb) return false;
  switch (rb->restype) {
    case RTSHORT:
      switch (rb->resval.rint) {
        case ARV_WCS: s = System{}; return true;
        case ARV_UCS: s = ucs(); return true;
        case ARV_DCS: case ARV_PSDCS: {
          s = System{};
          double vd[3];
          if (arv::db::host_point_var(L"VIEWDIR", vd)) {
            // VIEWDIR is given in the user system.
            System u = ucs();
            Vec w = add(add(mul(u.x, vd[0]), mul(u.y, vd[1])), mul(u.z, vd[2]));
            if (len(w) > 0 && !ocs_of(w, s)) s = System{};
          }
          return true;
        }
        default: return false;
      }
    case RT3DPOINT: case RTPOINT:
      return ocs_of({rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]}, s);
    case RTENAME: {
      arv::db::Record* r = arv::db::record_of_name(rb->resval.rlname);
      if (!r || r->kind != arv::db::Kind::Entity) return false;
      const arv::db::Item* n = r->find(210);
      Vec normal = n ? Vec{n->v[0], n->v[1], n->v[2]} : Vec{0, 0, 1};
      return ocs_of(normal, s);
    }
    default: return false;
  }
}

}  // namespace

int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result) {
  System a, b;
  if (!pt || !result || !system_of(from, a) || !system_of(to, b)) {
    arv::db::host_set_errno(from && to ? 15 : 16);
    return RTERROR;
  }
  Vec p = add(add(mul(a.x, pt[0]), mul(a.y, pt[1])), mul(a.z, pt[2]));
  if (!disp) p = add(p, a.o);
  if (!disp) p = sub(p, b.o);
  result[0] = dot(p, b.x);
  result[1] = dot(p, b.y);
  result[2] = dot(p, b.z);
  return RTNORM;
}

int acdbInters(const ads_point from1, const ads_point to1, const ads_point from2, const ads_point to2,
               int teston, ads_point result) {
  if (!from1 || !to1 || !from2 || !to2 || !result) return RTERROR;
  Vec p1{from1[0], from1[1], from1[2]}, p2{from2[0], from2[1], from2[2]};
  Vec d1 = sub({to1[0], to1[1], to1[2]}, p1), d2 = sub({to2[0], to2[1], to2[2]}, p2);
  Vec n = cross(d1, d2);
  double nn = dot(n, n);
  double scale = std::max(len(d1), len(d2));
  if (scale == 0 || nn <= 1e-20 * scale * scale * scale * scale) return RTERROR;  // parallel or degenerate
  Vec r = sub(p2, p1);
  double t = dot(cross(r, d2), n) / nn;
  double u = dot(cross(r, d1), n) / nn;
  Vec a = add(p1, mul(d1, t)), b = add(p2, mul(d2, u));
  if (len(sub(a, b)) > 1e-10 * std::max(1.0, scale + len(p1))) return RTERROR;  // skew lines
  const double eps = 1e-10;
  if (teston && (t < -eps || t > 1 + eps || u < -eps || u > 1 + eps)) return RTERROR;
  result[0] = a.x;
  result[1] = a.y;
  result[2] = a.z;
  return RTNORM;
}

ads_real acutAngle(const ads_point pt1, const ads_point pt2) {
  double a = std::atan2(pt2[1] - pt1[1], pt2[0] - pt1[0]);
  return a < 0 ? a + 2 * M_PI : a;
}

ads_real acutDistance(const ads_point pt1, const ads_point pt2) {
  double dx = pt2[0] - pt1[0], dy = pt2[1] - pt1[1], dz = pt2[2] - pt1[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void acutPolar(const ads_point pt, ads_real angle, ads_real dist, ads_point ptres) {
  double x = pt[0] + dist * std::cos(angle), y = pt[1] + dist * std::sin(angle), z = pt[2];
  ptres[0] = x;
  ptres[1] = y;
  ptres[2] = z;
}
