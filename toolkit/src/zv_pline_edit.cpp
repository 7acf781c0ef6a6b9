// Polyline edits that change a polyline where it stands: reverse (and the
// orientation built on it), cleaning of coincident and collinear vertices,
// and the start corner of a closed outline.
//
// Each edit reads the polyline's records (zv_pline_records), works on a
// sequence of vertices that each keep their own record, and writes the new
// sequence back into the same entity: an LWPOLYLINE by one acdbEntMod of
// its list, a classic POLYLINE by acdbEntMod of each VERTEX in turn; when
// the vertex count changes (cleaning), the object interface's vertex calls
// take new VERTEX records in and erase the ones no longer used. The entity
// keeps its handle, form, groups, XData and every link stored to it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "arx/dbads.h"
#include "arx/dbmain.h"
#include "arx/dbobj.h"
#include "zv_debug.h"
#include "zv_extents.h"
#include "zv_geom.h"
#include "zv_pline.h"
#include "zv_pline_util.h"
#include "zv_values.h"

using namespace zv_pl;

namespace {

// One vertex of the sequence being edited.
struct Vtx {
  const resbuf* rec;  // its record (owned by the records array)
  Point3 pt;          // group 10
  double w0;          // start width (40)
  double w1;          // end width (41)
  double bulge;       // bulge of the segment that starts here (42)
};

// The records of a polyline with its vertices laid out for editing.
struct Records {
  resbuf** recs = nullptr;
  int32_t n = 0;
  ~Records() { zv_pline_records_free(recs, n); }
  // Reads the polyline's records: 0, zv_pline_records' code, or -2 for a
  // polyline kind (flags above 9) that the edits leave alone.
  int32_t read(const EntityName& ent) {
    int32_t rc = zv_pline_records(ent, &recs, &n);
    if (rc != 0) return rc;
    return flags() > 9 ? -2 : 0;
  }
  int32_t flags() const { return integer(recs[0], 70); }
  std::vector<Vtx> vertices() const {
    std::vector<Vtx> v;
    for (int32_t i = 1; i + 1 < n; ++i)
      v.push_back(Vtx{recs[i], point(recs[i], 10), real(recs[i], 40), real(recs[i], 41),
                      real(recs[i], 42)});
    return v;
  }
};

bool same(const Point3& a, const Point3& b) { return zv_points_equal(a, b, 0.05) == 1; }
bool has_bulge(const Vtx& v) { return std::fabs(v.bulge) > 1e-6; }
bool widths_equal(const Vtx& a, const Vtx& b) {
  return std::fabs(a.w0 - a.w1) <= 1e-6 && std::fabs(b.w0 - b.w1) <= 1e-6 &&
         std::fabs(a.w0 - b.w0) <= 1e-6;
}

// Codes that describe a vertex's place and segment, as opposed to its
// entity properties (layer, colour, handle ...).
bool vertex_data_code(int c) {
  return c == 10 || c == 40 || c == 41 || c == 42 || c == 50 || (c >= 70 && c <= 74) || c == 91;
}

// The data items of a vertex: its record's, with point, widths and bulge
// as the edit left them.
void append_vertex_data(resbuf*& h, resbuf*& t, const Vtx& v) {
  append(h, t, new_point(10, v.pt));
  append(h, t, new_real(40, v.w0));
  append(h, t, new_real(41, v.w1));
  append(h, t, new_real(42, v.bulge));
  for (const resbuf* rb = v.rec; rb && rb->restype != -3; rb = rb->rbnext)
    if (vertex_data_code(rb->restype) && rb->restype != 10 && rb->restype != 40 &&
        rb->restype != 41 && rb->restype != 42)
      append(h, t, copy_item(rb));
}

// `list` (an entity's own list) with its vertex data items replaced by
// the vertex's; XData stays as the entity has it.
resbuf* vertex_list(const resbuf* list, const Vtx& v) {
  resbuf *h = nullptr, *t = nullptr;
  bool placed = false;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    if (vertex_data_code(rb->restype) || (!placed && rb->restype == -3)) {
      if (!placed) { append_vertex_data(h, t, v); placed = true; }
      if (vertex_data_code(rb->restype)) continue;
    }
    append(h, t, copy_item(rb));
  }
  if (!placed) append_vertex_data(h, t, v);
  return h;
}

// An LWPOLYLINE's list with the vertex sequence put in place of its own.
resbuf* lw_list(const resbuf* list, const std::vector<Vtx>& v) {
  bool widths = false, bulges = false;
  for (const Vtx& x : v) {
    widths = widths || std::fabs(x.w0) > 1e-6 || std::fabs(x.w1) > 1e-6;
    bulges = bulges || has_bulge(x);
  }
  auto put_vertices = [&](resbuf*& h, resbuf*& t) {
    for (const Vtx& x : v) {
      append(h, t, new_point(10, Point3{x.pt.x, x.pt.y, 0}));
      if (widths) { append(h, t, new_real(40, x.w0)); append(h, t, new_real(41, x.w1)); }
      if (bulges) append(h, t, new_real(42, x.bulge));
    }
  };
  resbuf *h = nullptr, *t = nullptr;
  bool placed = false;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    int c = rb->restype;
    if (c == 10 || c == 40 || c == 41 || c == 42 || c == 91 || (!placed && (c == 210 || c == -3))) {
      if (!placed && (c == 10 || c == 210 || c == -3)) { put_vertices(h, t); placed = true; }
      if (c != 210 && c != -3) continue;
    }
    if (c == 90) {
      resbuf* n = acutNewRb(90);
      if (n) n->resval.rlong = static_cast<int32_t>(v.size());
      append(h, t, n);
      continue;
    }
    append(h, t, copy_item(rb));
  }
  if (!placed) put_vertices(h, t);
  return h;
}

// The VERTEX entities of a classic polyline, in order.
std::vector<EntityName> vertex_names(const EntityName& ent) {
  std::vector<EntityName> out;
  ads_name cur = {ent.w[0], ent.w[1]}, next;
  while (acdbEntNext(cur, next) == RTNORM) {
    EntityName e{{next[0], next[1]}};
    wchar_t type[ZV_NAME_LEN];
    if (!entity_type(e, type) || std::wcscmp(type, L"VERTEX") != 0) break;
    out.push_back(e);
    ads_name_set(next, cur);
  }
  return out;
}

// Opens a vertex by its id and erases it.
void erase_vertex(const AcDbObjectId& id) {
  AcDbObject* v = nullptr;
  if (acdbOpenObject(v, id, AcDb::kForWrite) != Acad::eOk) return;
  v->erase();
  v->close();
}

// Takes a new vertex at x's point into the open polyline behind `after`
// (at the start for a null id): its id, null when refused.
AcDbObjectId insert_vertex(AcDbObject* pl, const AcDbObjectId& after, const Vtx& x) {
  AcDbObjectId id;
  AcGePoint3d at(x.pt.x, x.pt.y, x.pt.z);
  if (AcDb3dPolyline* p3 = AcDb3dPolyline::cast(pl)) {
    auto* v = new AcDb3dPolylineVertex(at);
    if (p3->insertVertexAt(id, after, v) == Acad::eOk) v->close();
    else delete v;
  } else if (AcDb2dPolyline* p2 = AcDb2dPolyline::cast(pl)) {
    auto* v = new AcDb2dVertex(at);
    if (p2->insertVertexAt(id, after, v) == Acad::eOk) v->close();
    else delete v;
  }
  return id;
}

// Gives the vertex entity `name` the data of x (point, widths, bulge and
// the other vertex items of x's record). False when the host refused.
bool put_vertex(const ads_name name, const Vtx& x) {
  resbuf* list = acdbEntGet(name);
  resbuf* mod = vertex_list(list, x);
  bool ok = list && acdbEntMod(mod) == RTNORM;
  acutRelRb(mod);
  acutRelRb(list);
  return ok;
}

// Writes a vertex sequence of another length into a classic polyline in
// place, through the object interface's vertex calls: a vertex that keeps
// its own record (in the original order) is changed where it stands, any
// other is taken in as a new VERTEX behind the one before it, and the
// records no longer used are erased. The polyline keeps its handle, groups,
// XData and the links other records hold to it. 0, or ZV_ERROR when the
// host refuses changes to it (a locked layer), with nothing changed.
int32_t rewrite_vertices(const EntityName& ent, const Records& r, const std::vector<Vtx>& v,
                         const std::vector<EntityName>& names) {
  // The host refuses a change to a locked entity: ask before the first one.
  resbuf* head = acdbEntGet(ent.w);
  bool allowed = head && acdbEntMod(head) == RTNORM;
  acutRelRb(head);
  if (!allowed) return ZV_ERROR;
  AcDbObjectId pl_id;
  AcDbObject* pl = nullptr;
  if (acdbGetObjectId(pl_id, ent.w) != Acad::eOk || acdbOpenObject(pl, pl_id, AcDb::kForWrite) != Acad::eOk)
    return ZV_ERROR;
  std::vector<bool> used(names.size(), false);
  size_t next_own = 0;  // originals are reused in their order only
  AcDbObjectId prev;
  int32_t rc = 0;
  for (const Vtx& x : v) {
    size_t k = names.size();
    for (size_t i = 0; i < names.size(); ++i)
      if (r.recs[i + 1] == x.rec) k = i;
    if (k < names.size() && k >= next_own && !used[k]) {
      used[k] = true;
      next_own = k + 1;
      if (!put_vertex(names[k].w, x)) rc = ZV_ERROR;
      acdbGetObjectId(prev, names[k].w);
      continue;
    }
    AcDbObjectId made = insert_vertex(pl, prev, x);
    ads_name made_name;
    if (made.isNull() || acdbGetAdsName(made_name, made) != Acad::eOk || !put_vertex(made_name, x)) rc = ZV_ERROR;
    if (!made.isNull()) prev = made;
  }
  pl->close();
  for (size_t i = 0; i < names.size(); ++i) {
    AcDbObjectId id;
    if (!used[i] && acdbGetObjectId(id, names[i].w) == Acad::eOk) erase_vertex(id);
  }
  return rc;
}

// Writes the vertex sequence into the polyline. 0, or ZV_ERROR when the
// host refused (the polyline is then as it was).
int32_t write_back(EntityName& ent, const Records& r, const std::vector<Vtx>& v) {
  wchar_t type[ZV_NAME_LEN];
  if (!entity_type(ent, type)) return ZV_ERROR;
  if (std::wcscmp(type, L"LWPOLYLINE") == 0) {
    resbuf* list = acdbEntGet(ent.w);
    resbuf* mod = lw_list(list, v);
    int rc = acdbEntMod(mod);
    acutRelRb(mod);
    acutRelRb(list);
    return rc == RTNORM ? 0 : ZV_ERROR;
  }
  std::vector<EntityName> names = vertex_names(ent);
  if (names.size() != v.size()) return rewrite_vertices(ent, r, v, names);
  std::vector<resbuf*> before;
  int32_t rc = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    resbuf* list = acdbEntGet(names[i].w);
    resbuf* mod = vertex_list(list, v[i]);
    before.push_back(list);
    bool ok = acdbEntMod(mod) == RTNORM;
    acutRelRb(mod);
    if (!ok) {
      // Put back what was already changed: no half-edited polyline.
      for (size_t k = 0; k < i; ++k) acdbEntMod(before[k]);
      rc = ZV_ERROR;
      break;
    }
  }
  for (resbuf* b : before) acutRelRb(b);
  return rc;
}

}  // namespace

int32_t zv_pline_reverse(EntityName& ent) {
  Records r;
  int32_t rc = r.read(ent);
  if (rc != 0) return rc;
  int32_t flags = r.flags();
  std::vector<Vtx> v = r.vertices();
  size_t n = v.size();
  if (n < 2) return 0;
  if (flags < 2) {
    // The segment that started at vertex k now starts at vertex k+1 and
    // runs the other way; the closing segment moves to vertex 0. Read
    // from a copy, so the last vertex's data is still there for vertex 0.
    std::vector<Vtx> old = v;
    for (size_t k = 1; k < n; ++k) {
      v[k].bulge = -old[k - 1].bulge;
      v[k].w0 = old[k - 1].w1;
      v[k].w1 = old[k - 1].w0;
    }
    v[0].bulge = -old[n - 1].bulge;
    v[0].w0 = old[n - 1].w1;
    v[0].w1 = old[n - 1].w0;
  }
  std::reverse(v.begin(), v.end());
  return write_back(ent, r, v);
}

int32_t zv_pline_clean(EntityName& ent, int32_t orientation, ZvCleanBulges bulges,
                       ZvCleanWidths widths) {
  const bool ignore_bulges = bulges == ZvCleanBulges::Ignore;
  const bool ignore_widths = widths == ZvCleanWidths::Ignore;
  if (orientation == ZV_CCW || orientation == ZV_CW) {
    int32_t found = zv_pline_orientation(ent);
    if ((found == ZV_CCW || found == ZV_CW) && found != orientation) {
      int32_t rc = zv_pline_reverse(ent);
      if (rc != 0) return rc;
    }
  }
  Records r;
  int32_t rc = r.read(ent);
  if (rc != 0) return rc;
  int32_t flags = r.flags();
  const bool flagged_closed = (flags & 1) != 0;
  bool closed = flagged_closed;
  std::vector<Vtx> v = r.vertices();
  // Too few vertices to clean; a lone vertex is kept, not deleted.
  if (v.size() < 3) return 0;
  bool changed = false;

  // A vertex may go when its segments run on in one line, unless one of
  // the two segments that meet at it is an arc, or the widths change
  // there, and the caller wants that kept. (At vertex 0 of a closed
  // outline the segment before it is the closing one, which is drawn.)
  auto removable = [&](const Vtx& p, const Vtx& c, const Vtx& nx) {
    if (!zv_lines_parallel(p.pt, c.pt, p.pt, nx.pt)) return false;
    if (!ignore_widths && !widths_equal(p, c)) return false;
    if (!ignore_bulges && (has_bulge(c) || has_bulge(p))) return false;
    return true;
  };

  size_t i = 0;
  while (v.size() > 2 && i + 1 < v.size()) {
    size_t n = v.size();
    Vtx& c = v[i];
    Vtx& p = i == 0 ? v[n - 1] : v[i - 1];
    const Vtx& nx = v[i + 1];
    if (i == 0) {
      if (same(p.pt, c.pt)) closed = true;
      else if (!closed) { ++i; continue; }
    }
    bool remove;
    if (same(c.pt, p.pt)) {
      // A duplicate: the segment from p to it had no length, so p carries
      // the duplicate's segment on.
      p.bulge = c.bulge;
      p.w0 = c.w0;
      p.w1 = c.w1;
      remove = true;
    } else {
      remove = removable(p, c, nx);
    }
    if (remove) {
      v.erase(v.begin() + static_cast<long>(i));
      changed = true;
    } else {
      ++i;
    }
  }

  if (closed && v.size() > 2) {
    size_t n = v.size();
    Vtx &p = v[n - 2], &c = v[n - 1];
    const Vtx& nx = v[0];
    double ac = zv_angle(p.pt, c.pt), an = zv_angle(p.pt, nx.pt);
    if (zv_lines_parallel(p.pt, c.pt, p.pt, nx.pt) && std::fabs(ac - an) < 1e-6) {
      // The last vertex lies on the way from the one before it to the
      // first. A flagged outline drops it when its two segments can merge;
      // an open one stretches its last segment onto the first vertex.
      if (flagged_closed) {
        if ((ignore_widths || widths_equal(p, c)) &&
            (ignore_bulges || (!has_bulge(p) && !has_bulge(c)))) {
          v.pop_back();
          changed = true;
        }
      } else if ((ignore_bulges || !has_bulge(p)) &&
                 (c.pt.x != nx.pt.x || c.pt.y != nx.pt.y || c.pt.z != nx.pt.z)) {
        c.pt = nx.pt;
        changed = true;
      }
    } else if (!flagged_closed && !same(c.pt, nx.pt)) {
      Vtx first = v[0];
      v.push_back(first);
      changed = true;
    }
  }

  if (v.size() > 5) {
    size_t n = v.size();
    const Vtx &p = v[n - 2], &c = v[n - 1], &nx = v[0], &q = v[1];
    double d1 = zv_distance(p.pt, c.pt), d2 = zv_distance(nx.pt, q.pt), d3 = zv_distance(p.pt, q.pt);
    double ac = zv_angle(p.pt, c.pt), an = zv_angle(p.pt, nx.pt);
    if (zv_lines_parallel(p.pt, c.pt, nx.pt, q.pt) && ac >= 0 && std::fabs(ac - an) < 1e-6 &&
        d1 + d2 > d3 + 1e-6 && d3 > d1 && d3 > d2) {
      // The end runs back over the start along one line.
      if (closed) {
        v.pop_back();
        v.erase(v.begin());
      } else {
        v[0].pt = v[n - 2].pt;
        v.pop_back();
      }
      changed = true;
    }
  }

  if (!changed) return 0;
  return write_back(ent, r, v);
}

int32_t zv_pline_start_corner(EntityName& ent, int32_t mode) {
  Records r;
  int32_t rc = r.read(ent);
  if (rc != 0) return rc;
  int32_t flags = r.flags();
  std::vector<Vtx> v = r.vertices();
  if (v.empty()) return 0;
  // An end vertex on the first one is set aside whether or not the
  // polyline is flagged closed: turned along with the others it would lie
  // inside the outline as a zero-length segment.
  const bool end_repeats = v.size() > 1 && same(v.front().pt, v.back().pt);
  if (!(flags & 1) && !end_repeats) return -3;
  Point3* pts = nullptr;
  int32_t n = ZV_VERTEX_Z;
  rc = zv_pline_vertices(ent, &pts, &n);
  if (rc != 0) { std::free(pts); return rc; }
  // Bottom, left, top and right are the user's: the corners and distances
  // are taken in the current UCS, so that an outline drawn in a turned UCS
  // starts where it would in the world.
  zv_trans_points(pts, pts, n, 1, 0);
  std::vector<Point3> seen(pts, pts + n);
  std::free(pts);
  zv_bounds_reset();
  for (const Point3& p : seen) zv_bounds_add(p);
  Point3 corner{0, 0, 0};
  switch (mode) {
    case PT_BOTTOM_RIGHT: corner = {zv_bounds_max(0), zv_bounds_min(1), 0}; break;
    case PT_TOP_RIGHT: corner = {zv_bounds_max(0), zv_bounds_max(1), 0}; break;
    case PT_TOP_LEFT: corner = {zv_bounds_min(0), zv_bounds_max(1), 0}; break;
    default:
      if (mode != PT_BOTTOM_LEFT)
        zv_debug_print(L"Onbekende sorteermode, gebruikt wordt PT_BOTTOM_LEFT\n");
      corner = {zv_bounds_min(0), zv_bounds_min(1), 0};
      break;
  }
  // The cycle of distinct vertices: an end vertex that only repeats the
  // first is set aside and put back behind the turned cycle.
  size_t cyc = end_repeats ? v.size() - 1 : v.size();
  if (cyc < 1) return 0;
  if (seen.size() < cyc) return 0;
  size_t best = 0;
  double best_d = zv_distance(seen[0], corner);
  for (size_t i = 1; i < cyc; ++i) {
    double d = zv_distance(seen[i], corner);
    if (d < best_d) { best = i; best_d = d; }
  }
  if (best == 0) return 0;
  std::rotate(v.begin(), v.begin() + static_cast<long>(best), v.begin() + static_cast<long>(cyc));
  if (end_repeats) v.back().pt = v.front().pt;
  return write_back(ent, r, v);
}
