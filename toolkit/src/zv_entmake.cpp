// Entity creation through acdbEntMake: lines, circles, solids, polylines,
// rectangles and polyface meshes, and the edge switch of a polyface mesh.
// See zv_entmake.h for the contracts.
//
// The caller's XData chain is linked behind our own list only for the
// acdbEntMake call and cut off again in front of its first -3 node, so the
// caller's chain is never released or changed here.
#include "zv_entmake.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <vector>

#include "arx/dbads.h"
#include "zv_catalog.h"
#include "zv_debug.h"
#include "zv_geom.h"
#include "zv_values.h"

namespace {

// Case-blind equality of two wide texts.
bool same_nocase(const wchar_t* a, const wchar_t* b) {
  for (; *a && *b; ++a, ++b)
    if (std::towupper(*a) != std::towupper(*b)) return false;
  return *a == *b;
}

// Links xdata behind the list's last node; returns that node so that
// unlink() can cut the chain off again.
resbuf* link_xdata(resbuf* list, resbuf* xdata) {
  resbuf* last = zv_rb_last(list);
  if (last && xdata) last->rbnext = xdata;
  return last;
}

// Cuts the list in front of its first -3 node (the caller's chain).
void unlink_xdata(resbuf* list) {
  for (resbuf* rb = list; rb && rb->rbnext; rb = rb->rbnext)
    if (rb->rbnext->restype == -3) {
      rb->rbnext = nullptr;
      return;
    }
}

// acdbEntMake of the list with the caller's chain behind it; the list is
// released afterwards, the chain is not. The host's result.
int make_with_xdata(resbuf* list, resbuf* xdata) {
  if (!list) return RTERROR;
  link_xdata(list, xdata);
  const int rc = acdbEntMake(list);
  unlink_xdata(list);
  zv_relrb(list);
  return rc;
}

// Abandons a complex entity whose header was made but which cannot be
// finished: the host drops an open POLYLINE when it is offered an entity
// that cannot belong to it (an attribute), and refuses that entity too.
// With nothing open, the lone attribute is refused as well, so the call
// never leaves anything behind.
void abandon_complex() {
  resbuf* stray = acutBuildList(RTDXF0, L"ATTRIB", 0);
  if (!stray) return;
  acdbEntMake(stray);
  zv_relrb(stray);
}

// The world-to-object transform of a point for the given normal.
bool world_to_ocs(Point3& p, const Point3& normal) {
  resbuf from, to;
  std::memset(&from, 0, sizeof from);
  std::memset(&to, 0, sizeof to);
  from.restype = RTSHORT;
  from.resval.rint = 0;
  to.restype = RT3DPOINT;
  to.resval.rpoint[0] = normal.x;
  to.resval.rpoint[1] = normal.y;
  to.resval.rpoint[2] = normal.z;
  ads_point out;
  if (acedTrans(p.ads(), &from, &to, 0, out) != RTNORM) return false;
  p = Point3{out[0], out[1], out[2]};
  return true;
}

// The XData sections of a polyline chain: a deep copy cut at its RTNIL
// nodes. Section 0 is the copy up to the first RTNIL; each later section
// is the run after its RTNIL, given its own -3 and 1001 head (the
// application of the chain's second node). Empty sections are null.
std::vector<resbuf*> split_sections(const resbuf* chain) {
  std::vector<resbuf*> sections;
  if (!chain) return sections;
  resbuf* copy = nullptr;
  if (zv_rb_copy(&copy, chain) != ZV_OK) return sections;
  const wchar_t* app = (chain->rbnext && chain->rbnext->restype == 1001 && chain->rbnext->resval.rstring)
                           ? chain->rbnext->resval.rstring
                           : L"";
  resbuf* start = copy;
  bool first = true;
  while (true) {
    resbuf* prev = nullptr;
    resbuf* rb = start;
    while (rb && rb->restype != RTNIL) {
      prev = rb;
      rb = rb->rbnext;
    }
    resbuf* body = start;
    if (prev) prev->rbnext = nullptr;
    else body = nullptr;  // the run is empty
    if (first) {
      sections.push_back(body);
    } else if (body) {
      resbuf* head = acutBuildList(-3, 1001, app, 0);
      if (head) {
        head->rbnext->rbnext = body;
        sections.push_back(head);
      } else {
        zv_relrb(body);
        sections.push_back(nullptr);
      }
    } else {
      sections.push_back(nullptr);
    }
    first = false;
    if (!rb) break;
    start = rb->rbnext;
    rb->rbnext = nullptr;
    zv_relrb(rb);  // the RTNIL node itself
  }
  return sections;
}

void free_sections(std::vector<resbuf*>& sections, size_t from) {
  for (size_t i = from; i < sections.size(); ++i) {
    zv_relrb(sections[i]);
    sections[i] = nullptr;
  }
}

// The section of index i, or null.
resbuf* section_at(const std::vector<resbuf*>& sections, size_t i) {
  return i < sections.size() ? sections[i] : nullptr;
}

}  // namespace

int32_t zv_layer_resolve(const wchar_t* layer, wchar_t* out) {
  if (!out) return 0;
  const wchar_t* current = zv_toolkit_text(1);
  if (!layer || same_nocase(layer, L"<CURRENT>") || (current && *current && same_nocase(layer, current))) {
    out[0] = 0;
    if (zv_get_var(L"CLAYER", ZV_T_STRING, out, ZV_LAYER_LEN) != ZV_OK) std::wcscpy(out, L"0");
    return 0;
  }
  std::wcsncpy(out, layer, ZV_LAYER_LEN - 1);
  out[ZV_LAYER_LEN - 1] = 0;
  return 0;
}

int32_t zv_space_resolve(int32_t space, int32_t* convert) {
  if (convert) *convert = space == 1 ? 1 : 0;
  switch (space) {
    case 0:
    case 1: {
      int32_t cvport = 2;
      zv_get_var(L"CVPORT", ZV_T_SHORT, &cvport);
      return cvport == 1 ? 1 : 0;
    }
    case 4:
    case 5:
      return 1;
    default:
      return 0;
  }
}

int32_t zv_entmake_line(const Point3* pts, const wchar_t* layer, resbuf* xdata, int32_t space) {
  if (!pts) return 1;
  wchar_t lay[ZV_LAYER_LEN];
  zv_layer_resolve(layer, lay);
  int32_t convert = 0;
  const int32_t ps = zv_space_resolve(space, &convert);
  Point3 p[2] = {pts[0], pts[1]};
  if (convert) zv_trans_points(p, p, 2, 0, 1);
  resbuf* list = acutBuildList(RTDXF0, L"LINE", 8, lay, 10, p[0].ads(), 11, p[1].ads(), 67, ps, 0);
  return make_with_xdata(list, xdata) == RTNORM ? 0 : 1;
}

int32_t zv_entmake_line_2p(const Point3& start, const Point3& end, const wchar_t* layer,
                           resbuf* xdata, int32_t space) {
  const Point3 pts[2] = {start, end};
  return zv_entmake_line(pts, layer, xdata, space);
}

int32_t zv_entmake_circle(const Point3& centre, double radius, const wchar_t* layer, resbuf* xdata,
                          int32_t space) {
  wchar_t lay[ZV_LAYER_LEN];
  zv_layer_resolve(layer, lay);
  int32_t convert = 0;
  const int32_t ps = zv_space_resolve(space, &convert);
  Point3 c = centre;
  if (convert) zv_trans_point(c, 0, 1);
  resbuf* list = acutBuildList(RTDXF0, L"CIRCLE", 8, lay, 10, c.ads(), 40, radius, 67, ps, 0);
  return make_with_xdata(list, xdata) == RTNORM ? 0 : 1;
}

int32_t zv_entmake_solid(const Point3* pts, int32_t count, const wchar_t* layer, resbuf* xdata,
                         int32_t space) {
  if (!pts || (count != 3 && count != 4)) return 1;
  wchar_t lay[ZV_LAYER_LEN];
  zv_layer_resolve(layer, lay);
  int32_t convert = 0;
  const int32_t ps = zv_space_resolve(space, &convert);
  Point3 p[4] = {pts[0], pts[1], pts[2], count == 4 ? pts[3] : pts[2]};
  if (convert) zv_trans_points(p, p, 4, 0, 1);
  resbuf* list = acutBuildList(RTDXF0, L"SOLID", 8, lay, 10, p[0].ads(), 11, p[1].ads(), 12,
                               p[2].ads(), 13, p[3].ads(), 67, ps, 0);
  return make_with_xdata(list, xdata) == RTNORM ? 0 : 1;
}

int32_t zv_entmake_pline(const Point3* pts, int32_t n, const wchar_t* layer, resbuf* xdata,
                         int32_t flags, int32_t space) {
  if (!pts || n < 1) {
    zv_debug_print(L"Je hebt geen punten meegestuurd!\n");
    return ZV_ERROR;
  }
  wchar_t lay[ZV_LAYER_LEN];
  zv_layer_resolve(layer, lay);
  int32_t convert = 0;
  const int32_t ps = zv_space_resolve(space, &convert);

  // A 2D polyline lies in the UCS plane: its normal is the UCS Z axis and
  // its elevation the UCS origin's height along that normal.
  const bool flat = flags == 0 || flags == 1;
  Point3 normal{0, 0, 1};
  double elevation = 0.0;
  int32_t vflags = 0;
  if (flat) {
    Point3 nz;
    if (zv_ucs_normal(nz) == 0) normal = nz;
    Point3 org{0, 0, 0};
    if (zv_trans_ocs(org, normal, 1) == 0) elevation = org.z;
  } else {
    vflags = 32;
  }

  // Positions and bulges.
  std::vector<Point3> pos(pts, pts + n);
  std::vector<double> bulge(n, 0.0);
  for (int32_t i = 0; i < n; ++i) {
    if (flat) {
      bulge[i] = pts[i].z;
      pos[i].z = 0.0;
    }
  }
  if (convert) zv_trans_points(pos.data(), pos.data(), n, 0, 1);
  if (flat) {
    // World points into the object system of the normal: x and y are the
    // vertex, z the plane's elevation.
    for (Point3& p : pos) {
      world_to_ocs(p, normal);  // a failed transform keeps the world x and y
      p.z = elevation;
    }
  }

  int32_t plinetype = 2;
  zv_get_var(L"PLINETYPE", ZV_T_SHORT, &plinetype);
  if (plinetype != 0 && flags < 8) {
    resbuf* list = acutBuildList(RTDXF0, L"LWPOLYLINE", 100, L"AcDbEntity", 67, ps, 8, lay, 100,
                                 L"AcDbPolyline", 90, n, 70, flags, 38, elevation, 210, normal.ads(), 0);
    if (!list) return ZV_ERROR;
    resbuf* last = zv_rb_last(list);
    for (int32_t i = 0; i < n && last; ++i) {
      const double xy[3] = {pos[i].x, pos[i].y, 0.0};
      resbuf* pair = acutBuildList(10, xy, 42, bulge[i], 0);
      if (!pair) {
        zv_relrb(list);
        return ZV_ERROR;
      }
      last->rbnext = pair;
      last = pair->rbnext;
    }
    return make_with_xdata(list, xdata) == RTNORM ? 0 : ZV_ERROR;
  }

  std::vector<resbuf*> sections = split_sections(xdata);
  const Point3 elev{0, 0, elevation};
  resbuf* head = acutBuildList(RTDXF0, L"POLYLINE", 8, lay, 10, elev.ads(), 66, 1, 67, ps, 70, flags,
                               210, normal.ads(), 0);
  if (!head || make_with_xdata(head, section_at(sections, 0)) != RTNORM) {
    free_sections(sections, 0);
    return ZV_ERROR;
  }
  int32_t result = 0;
  for (int32_t i = 0; i < n; ++i) {
    resbuf* v = acutBuildList(RTDXF0, L"VERTEX", 8, lay, 10, pos[i].ads(), 42, bulge[i], 67, ps, 70,
                              vflags, 0);
    if (!v || make_with_xdata(v, section_at(sections, size_t(i) + 1)) != RTNORM) {
      result = 1;
      break;
    }
  }
  if (result == 0) {
    resbuf* end = acutBuildList(RTDXF0, L"SEQEND", 8, lay, 0);
    if (!end || make_with_xdata(end, nullptr) != RTNORM) result = 1;
  }
  if (result != 0) abandon_complex();
  free_sections(sections, 0);
  return result;
}

int32_t zv_entmake_rectangle(const Point3& corner, double angle, double length, double width,
                             const wchar_t* layer, resbuf* xdata, int32_t space) {
  Point3 c[4];
  c[0] = corner;
  zv_polar(c[0], angle, length, c[1]);
  zv_polar(c[1], angle + ZV_PI / 2, width, c[2]);
  zv_polar(c[2], angle + ZV_PI, length, c[3]);
  for (Point3& p : c) p.z = corner.z;
  return zv_entmake_pline(c, 4, layer, xdata, 9, space);
}

namespace {

// The four vertex indices of face f (from 0) of the fan over n vertices;
// negative indices hide the edge that starts at that vertex.
void fan_face(int32_t n, int32_t f, int32_t idx[4]) {
  if (f == 0) {
    idx[0] = 1;
    idx[1] = 2;
    idx[2] = 3;
    idx[3] = n == 3 ? 0 : (n == 4 ? 4 : -4);
    return;
  }
  const int32_t k = f;  // face k + 1 in the one-based count
  idx[0] = -1;
  idx[1] = k + 3;
  idx[2] = (k == n - 4) ? k + 4 : -(k + 4);
  idx[3] = 0;
}

// The number of faces of the fan.
int32_t fan_faces(int32_t n) { return n >= 4 ? n - 3 : 1; }

}  // namespace

int32_t zv_entmake_pface(const Point3* pts, int32_t n, const wchar_t* layer, resbuf* xdata,
                         int32_t space) {
  if (!pts || n < 3) return -1;
  int32_t convert = 0;
  const int32_t ps = zv_space_resolve(space, &convert);
  std::vector<Point3> p(pts, pts + n);  // the caller's array stays as it is
  if (convert) zv_trans_points(p.data(), p.data(), n, 0, 1);
  wchar_t lay[ZV_LAYER_LEN];
  zv_layer_resolve(layer, lay);

  resbuf* head = acutBuildList(RTDXF0, L"POLYLINE", 8, lay, 66, 1, 67, ps, 70, 64, 71, n, 72, 1, 0);
  if (!head || make_with_xdata(head, xdata) != RTNORM) return ZV_ERROR;

  resbuf* v = acutBuildList(RTDXF0, L"VERTEX", 8, lay, 10, p[0].ads(), 67, ps, 70, 192, 71, 0, 72, 0,
                            73, 0, 74, 0, 0);
  int32_t result = v ? 0 : 1;
  for (int32_t i = 0; i < n && result == 0; ++i) {
    zv_rb_set(v, 10, ZV_T_POINT3, &p[i], 1);
    if (acdbEntMake(v) != RTNORM) result = 1;
  }
  if (result == 0) {
    const int32_t f128 = 128;
    zv_rb_set(v, 70, ZV_T_SHORT, &f128, 1);
    for (int32_t f = 0; f < fan_faces(n) && result == 0; ++f) {
      int32_t idx[4];
      fan_face(n, f, idx);
      for (int32_t g = 0; g < 4; ++g) zv_rb_set(v, 71 + g, ZV_T_SHORT, &idx[g], 1);
      if (acdbEntMake(v) != RTNORM) result = 1;
    }
  }
  zv_relrb(v);
  if (result == 0) {
    resbuf* end = acutBuildList(RTDXF0, L"SEQEND", 8, lay, 0);
    if (!end || make_with_xdata(end, nullptr) != RTNORM) result = 1;
  }
  if (result != 0) abandon_complex();
  return result;
}

int32_t zv_pface_edges(const EntityName& pface, int32_t mode) {
  resbuf* head = acdbEntGet(pface.w);
  if (!head) return 1;
  wchar_t type[32] = L"";
  int32_t flags = 0, n = 0;
  zv_rb_get(head, 0, ZV_T_STRING, type, 1);
  zv_rb_get(head, 70, ZV_T_SHORT, &flags, 1);
  zv_rb_get(head, 71, ZV_T_SHORT, &n, 1);
  zv_relrb(head);
  if (std::wcscmp(type, L"POLYLINE") != 0 || flags != 64) return -1;

  // Step over the n vertices to the first face record.
  ads_name cur = {pface.w[0], pface.w[1]};
  for (int32_t i = 0; i <= n; ++i) {
    ads_name next;
    if (acdbEntNext(cur, next) != RTNORM) return 0;
    cur[0] = next[0];
    cur[1] = next[1];
  }
  resbuf* face = acdbEntGet(cur);
  if (!face) return 0;
  int32_t first = 0;
  zv_rb_get(face, 71, ZV_T_SHORT, &first, 1);
  zv_relrb(face);
  const bool shown = first > 0;
  bool hide;
  if (mode == 0) {
    if (!shown) return 0;
    hide = true;
  } else if (mode == 1) {
    if (shown) return 0;
    hide = false;
  } else if (mode == 2) {
    hide = shown;
  } else {
    return 0;
  }

  const int32_t faces = fan_faces(n);
  int32_t result = 0;
  for (int32_t f = 0; f < faces; ++f) {
    resbuf* rec = acdbEntGet(cur);
    wchar_t t[32] = L"";
    if (rec) zv_rb_get(rec, 0, ZV_T_STRING, t, 1);
    if (!rec || std::wcscmp(t, L"VERTEX") != 0) {
      zv_relrb(rec);
      result = 1;
      break;
    }
    int32_t idx[4];
    if (hide) {
      for (int32_t g = 0; g < 4; ++g) {
        idx[g] = 0;
        zv_rb_get(rec, 71 + g, ZV_T_SHORT, &idx[g], 1);
        if (idx[g] > 0) idx[g] = -idx[g];
      }
    } else {
      fan_face(n, f, idx);
    }
    for (int32_t g = 0; g < 4; ++g) zv_rb_set(rec, 71 + g, ZV_T_SHORT, &idx[g], 1);
    acdbEntMod(rec);
    zv_relrb(rec);
    if (f + 1 < faces) {
      ads_name next;
      if (acdbEntNext(cur, next) != RTNORM) {
        result = 1;
        break;
      }
      cur[0] = next[0];
      cur[1] = next[1];
    }
  }
  acdbEntUpd(pface.w);
  return result;
}
