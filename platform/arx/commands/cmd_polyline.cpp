// The polylines that BREAK, TRIM, OFFSET, EXTEND and PEDIT rewrite, light
// and old-style ("heavy") alike: their vertices read into one form (Vtx)
// and a new vertex sequence written back, either into the polyline itself
// or as a new polyline of the same kind with the original's groups.
//
// A light polyline is rewritten by one acdbEntMod of its list. A heavy one
// keeps its POLYLINE record (handle, groups, extended data, the links other
// records hold to it): its old vertices are erased and the new ones taken
// in through the object interface's vertex calls, which the undo journal
// records like any other change.
#include "cmd_curve.h"

#include "../db/dbmodel.h"
#include "arx/dbads.h"
#include "arx/dbmain.h"
#include "arx/dbobj.h"

#include <cmath>
#include <memory>

namespace arv::cmd {

std::vector<Vtx> lw_vertices(const resbuf* l) {
  std::vector<Vtx> v;
  double elev = 0, constant = 0;
  for (const resbuf* r = l; r; r = r->rbnext) {
    if (r->restype == 38) elev = r->resval.rreal;
    if (r->restype == 43) constant = r->resval.rreal;  // comes before the vertices
    if (r->restype == 10) v.push_back({curve::Pt{r->resval.rpoint[0], r->resval.rpoint[1], 0}, 0, constant, constant});
    if (v.empty()) continue;
    if (r->restype == 40) v.back().w0 = r->resval.rreal;
    if (r->restype == 41) v.back().w1 = r->resval.rreal;
    if (r->restype == 42) v.back().bulge = r->resval.rreal;
  }
  for (Vtx& x : v) x.p.z = elev;
  return v;
}

resbuf* detach_xdata(List& m) {
  for (resbuf** p = &m.head; *p; p = &(*p)->rbnext)
    if ((*p)->restype == -3) {
      resbuf* xd = *p;
      *p = nullptr;
      m.tail = nullptr;
      for (resbuf* t = m.head; t; t = t->rbnext) m.tail = t;
      return xd;
    }
  return nullptr;
}

void write_lwpolyline(const resbuf* l, const std::vector<Vtx>& verts, bool closed, const Ent* self) {
  List m;
  if (self) {
    resbuf* name = acutNewRb(-1);
    name->resval.rlname[0] = self->n[0];
    name->resval.rlname[1] = self->n[1];
    m.link(name);
  }
  List body;
  // A line's end point and an arc's angles have no place in a polyline.
  clone_list(l, L"LWPOLYLINE", {10, 11, 40, 41, 42, 43, 50, 51, 70, 90}, body);
  resbuf* xd = detach_xdata(body);
  // The rest of the groups behind the name, then the vertices.
  m.link(body.head);
  body.head = body.tail = nullptr;
  m.add(90, static_cast<int>(verts.size())).add(70, closed ? 1 : 0);
  for (const Vtx& x : verts) m.add(10, P3{x.p.x, x.p.y, 0}).add(40, x.w0).add(41, x.w1).add(42, x.bulge);
  if (xd) m.link(xd);
  if (!self) {
    ent_make(m.head);
  } else if (acdbEntMod(m.head) != RTNORM) {
    fail(L"Cannot break this object.");
  }
}

namespace {

bool flat(const db::Record* r) {
  const db::Item* n = r->find(210);
  return !n || (std::fabs(n->v[0]) < 1e-12 && std::fabs(n->v[1]) < 1e-12 && n->v[2] > 0);
}

double real_of(const db::Record* r, int code, double dflt = 0) {
  const db::Item* i = r->find(code);
  return i ? i->v[0] : dflt;
}

// The vertices of a heavy 2D polyline: positions at its elevation, widths
// falling back on the polyline's default widths.
std::vector<Vtx> heavy_vertices(const db::Record* r) {
  std::vector<Vtx> v;
  const db::Item* at = r->find(10);
  double elev = at ? at->v[2] : 0, w0 = real_of(r, 40), w1 = real_of(r, 41);
  for (const db::Record* s : r->subs) {
    if (s->type != L"VERTEX" || s->erased || !s->live()) continue;
    const db::Item* p = s->find(10);
    v.push_back(Vtx{curve::Pt{p ? p->v[0] : 0, p ? p->v[1] : 0, elev}, real_of(s, 42), real_of(s, 40, w0),
                    real_of(s, 41, w1)});
  }
  return v;
}

// Rewrites the vertices of the heavy polyline e in place: the old ones are
// erased, the new ones appended; the polyline keeps its record.
void rewrite_heavy(const Ent& e, const std::vector<Vtx>& verts, bool closed) {
  const db::Record* r = rec(e);
  refuse_locked(r);
  double elev = verts.empty() ? 0 : verts.front().p.z;
  double dw0 = real_of(r, 40), dw1 = real_of(r, 41);
  AcDbObjectId id = AcDbObjectId::arvMake(&model(), r->handle);
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForWrite) != Acad::eOk) fail(L"Cannot edit this object.");
  std::unique_ptr<AcDbObject> open(obj);  // deleting the view is what close() does
  AcDb2dPolyline* pl = AcDb2dPolyline::cast(obj);
  if (!pl) fail(L"Cannot edit this object.");
  std::unique_ptr<AcDbObjectIterator> it(pl->vertexIterator());
  for (it->start(); !it->done(); it->step()) {
    AcDbObject* v = nullptr;
    if (acdbOpenObject(v, it->objectId(), AcDb::kForWrite) == Acad::eOk) {
      v->erase();
      v->close();
    }
  }
  for (const Vtx& x : verts) {
    auto* v = new AcDb2dVertex(AcGePoint3d(x.p.x, x.p.y, elev), x.bulge, x.w0, x.w1);
    // A width left out would fall back on the polyline's default.
    if (x.w0 == 0 && dw0 != 0) v->setStartWidth(0);
    if (x.w1 == 0 && dw1 != 0) v->setEndWidth(0);
    if (pl->appendVertex(v) == Acad::eOk) v->close();
    else delete v;
  }
  if (closed) pl->makeClosed();
  else pl->makeOpen();
}

// Makes a new heavy polyline with the groups of list l (extended data
// included) and the vertices given; it is newest in the drawing.
void make_heavy(const resbuf* l, const std::vector<Vtx>& verts, bool closed) {
  List h;
  clone_list(l, L"POLYLINE", {66, 70}, h);
  resbuf* xd = detach_xdata(h);
  const resbuf* f = rb_find(l, 70);
  int flags = f ? f->resval.rint : 0;
  h.add(66, 1).add(70, (flags & ~1) | (closed ? 1 : 0));
  if (xd) h.link(xd);
  ent_make(h.head);
  for (const Vtx& x : verts) {
    List v;
    v.add(0, L"VERTEX").add(10, P3{x.p.x, x.p.y, x.p.z}).add(40, x.w0).add(41, x.w1).add(42, x.bulge);
    ent_make(v.head);
  }
  List end;
  end.add(0, L"SEQEND");
  ent_make(end.head);
}

}  // namespace

void refuse_locked(const db::Record* r) {
  const db::Record* layer = db::table_lookup(model(), L"LAYER", r->text(8, L"0"));
  if (layer && (layer->number(70) & 4)) fail(L"Object is on a locked layer.");
}

bool editable_polyline(const db::Record* r) {
  if (!r || r->erased || !r->live() || !flat(r)) return false;
  if (r->type == L"LWPOLYLINE") return true;
  // Heavy 2D polylines without fitted curves; 3D polylines and meshes are
  // left alone.
  return r->type == L"POLYLINE" && (r->number(70) & (2 | 4 | 8 | 16 | 64)) == 0;
}

std::vector<Vtx> pl_vertices(const Ent& e, bool& closed) {
  const db::Record* r = rec(e);
  closed = r->number(70) & 1;
  if (r->type == L"POLYLINE") return heavy_vertices(r);
  Held held(ent_get(e));
  return lw_vertices(held.l);
}

void write_polyline(const Ent& like, const std::vector<Vtx>& verts, bool closed, bool self) {
  const db::Record* r = rec(like);
  if (r->type == L"POLYLINE") {
    if (self) {
      rewrite_heavy(like, verts, closed);
    } else {
      Held held(ent_get(like, true));
      make_heavy(held.l, verts, closed);
    }
    return;
  }
  Held held(ent_get(like, !self));
  write_lwpolyline(held.l, verts, closed, self ? &like : nullptr);
}

}  // namespace arv::cmd
