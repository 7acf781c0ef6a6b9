// Old-style polylines of the object interface (arx/dbpline.h): vertices
// added into and taken out of a resident POLYLINE in place. A new vertex
// becomes a VERTEX record among the polyline's sub-entities (before its
// SEQEND), owned by the polyline, on its layer; an erased vertex stays a
// record (so UNDO can bring it back) but drawing files, acdbEntNext and
// the curve model pass it over.
#include <algorithm>

#include "arx/dbmain.h"
#include "dbents.h"
#include "dbmodel.h"

using namespace arv::db;

AcDb2dVertex::AcDb2dVertex() {
  m_rec->type = L"VERTEX";
  m_rec->items = {Item::point(10, 0, 0, 0)};
}

AcDb2dVertex::AcDb2dVertex(const AcGePoint3d& p, double bulge, double startWidth, double endWidth) {
  m_rec->type = L"VERTEX";
  m_rec->items = {Item::point(10, p.x, p.y, p.z)};
  if (startWidth != 0) m_rec->items.push_back(Item::real(40, startWidth));
  if (endWidth != 0) m_rec->items.push_back(Item::real(41, endWidth));
  if (bulge != 0) m_rec->items.push_back(Item::real(42, bulge));
}

AcDb3dPolylineVertex::AcDb3dPolylineVertex() {
  m_rec->type = L"VERTEX";
  m_rec->items = {Item::point(10, 0, 0, 0), Item::num(70, 32)};
}

AcDb3dPolylineVertex::AcDb3dPolylineVertex(const AcGePoint3d& p) {
  m_rec->type = L"VERTEX";
  m_rec->items = {Item::point(10, p.x, p.y, p.z), Item::num(70, 32)};
}

AcDbObjectIterator* AcDbArvHeavyPolyline::vertexIterator() const {
  auto* it = new AcDbObjectIterator;
  if (!m_db || !database_alive(m_db)) return it;
  for (const Record* s : m_rec->subs)
    if (s->type == L"VERTEX" && s->live() && !s->erased) it->m_ids.push_back(AcDbObjectId::arvMake(m_db, s->handle));
  return it;
}

Acad::ErrorStatus AcDbArvHeavyPolyline::arvAddVertex(AcDbEntity* v, const Record* after, bool at_start) {
  if (!v) return Acad::eNullObjectPointer;
  if (!v->isNewObject()) return Acad::eAlreadyInDb;
  if (!m_db || !database_alive(m_db)) return Acad::eNotInDatabase;
  auto pos = m_rec->subs.end();
  if (after) {
    pos = std::find(m_rec->subs.begin(), m_rec->subs.end(), after);
    if (pos == m_rec->subs.end() || after->type != L"VERTEX") return Acad::eInvalidInput;
    ++pos;
  } else if (at_start) {
    pos = m_rec->subs.begin();
  } else if (!m_rec->subs.empty() && m_rec->subs.back()->type == L"SEQEND") {
    pos = m_rec->subs.end() - 1;
  }
  arvChanging();
  std::vector<Item> items = v->arvRecord()->items;
  bool has_layer = false;
  for (const Item& it : items) has_layer = has_layer || it.code == 8;
  if (!has_layer) items.push_back(Item::str(8, m_rec->text(8, L"0")));
  int64_t kind = (m_rec->number(70) & 8) ? 32 : 0;
  bool has_flags = false;
  for (Item& it : items)
    if (it.code == 70) {
      it.n = (it.n & ~int64_t(32)) | kind;
      has_flags = true;
    }
  if (!has_flags) items.push_back(Item::num(70, kind));
  Record* r = build_entity(*m_db, L"VERTEX", items, m_rec->block);
  r->set_text(330, handle_text(m_rec->handle));  // owned by its polyline
  r->parent = m_rec;
  r->xdata = v->arvRecord()->xdata;
  m_rec->subs.insert(pos, r);
  journal_created(*m_db, r);
  v->arvAttach(m_db, r);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArvHeavyPolyline::arvInsertAfter(AcDbObjectId& newId, const AcDbObjectId& indexId,
                                                       AcDbEntity* v) {
  newId.setNull();
  const Record* after = nullptr;
  if (!indexId.isNull()) {
    if (!m_db || indexId.arvModel() != m_db) return Acad::eInvalidInput;
    after = record_of_handle(*m_db, indexId.arvHandle());
    if (!after || after->parent != m_rec) return Acad::eInvalidInput;
  }
  Acad::ErrorStatus es = arvAddVertex(v, after, after == nullptr);
  if (es == Acad::eOk) newId = v->objectId();
  return es;
}

Acad::ErrorStatus AcDbArvHeavyPolyline::arvAppend(AcDbObjectId& id, AcDbEntity* v) {
  Acad::ErrorStatus es = arvAddVertex(v, nullptr, false);
  id = es == Acad::eOk ? v->objectId() : AcDbObjectId();
  return es;
}

Acad::ErrorStatus AcDbArvHeavyPolyline::arvInsertBehind(const AcDbEntity* indexVert, AcDbEntity* v) {
  if (indexVert && indexVert->arvRecord()->parent != m_rec) return Acad::eInvalidInput;
  return arvAddVertex(v, indexVert ? indexVert->arvRecord() : nullptr, indexVert == nullptr);
}
