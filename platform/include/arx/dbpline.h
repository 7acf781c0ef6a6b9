// Old-style ("heavy") polylines of the object interface: AcDb2dPolyline
// and AcDb3dPolyline with their vertices (AcDb2dVertex,
// AcDb3dPolylineVertex), included by arx/dbobj.h.
//
// A resident polyline takes new vertices in place (appendVertex,
// insertVertexAt) and loses one when the vertex is erased, so it keeps its
// handle, its groups and what other records hold of it. Vertices are
// walked with vertexIterator() (erased ones passed over):
//   AcDb2dPolyline* pl; acdbOpenObject(pl, id, AcDb::kForWrite);
//   AcDbObjectIterator* it = pl->vertexIterator();
//   for (it->start(); !it->done(); it->step()) { AcDbObjectId v = it->objectId(); ... }
//   delete it;
//   AcDb2dVertex* v = new AcDb2dVertex(AcGePoint3d(5, 0, 0));
//   if (pl->appendVertex(v) == Acad::eOk) v->close(); else delete v;  // resident once taken in
//   pl->close();
// Changes are journalled, so UNDO takes them back.
#pragma once
#include <vector>

// A vertex of a 2D polyline: position (in the polyline's object
// coordinate system), bulge and the widths of the segment it starts.
class AcDb2dVertex : public AcDbEntity {
  ARV_DECLARE_CLASS(AcDb2dVertex)
 public:
  AcDb2dVertex();
  explicit AcDb2dVertex(const AcGePoint3d& position, double bulge = 0, double startWidth = 0,
                        double endWidth = 0);
  AcGePoint3d position() const { return arvPoint(10); }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p) { arvSetPoint(10, p); return Acad::eOk; }
  double bulge() const { return arvReal(42); }
  Acad::ErrorStatus setBulge(double b) { arvSetReal(42, b); return Acad::eOk; }
  double startWidth() const { return arvReal(40); }
  Acad::ErrorStatus setStartWidth(double w) { arvSetReal(40, w); return Acad::eOk; }
  double endWidth() const { return arvReal(41); }
  Acad::ErrorStatus setEndWidth(double w) { arvSetReal(41, w); return Acad::eOk; }
  const wchar_t* arvType() const override { return L"VERTEX"; }
};

// A vertex of a 3D polyline (world coordinates).
class AcDb3dPolylineVertex : public AcDbEntity {
  ARV_DECLARE_CLASS(AcDb3dPolylineVertex)
 public:
  AcDb3dPolylineVertex();
  explicit AcDb3dPolylineVertex(const AcGePoint3d& position);
  AcGePoint3d position() const { return arvPoint(10); }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p) { arvSetPoint(10, p); return Acad::eOk; }
  const wchar_t* arvType() const override { return L"VERTEX"; }
};

// Walks the ids of a polyline's vertices in order.
class AcDbObjectIterator {
 public:
  void start() { m_pos = 0; }
  bool done() const { return m_pos >= m_ids.size(); }
  void step() { ++m_pos; }
  AcDbObjectId objectId() const { return done() ? AcDbObjectId() : m_ids[m_pos]; }
  // Internal.
  std::vector<AcDbObjectId> m_ids;
  size_t m_pos = 0;
};

// What the two heavy polyline classes share: their vertex list.
class AcDbArvHeavyPolyline : public AcDbEntity {
  ARV_DECLARE_CLASS(AcDbArvHeavyPolyline)
 public:
  bool isClosed() const { return arvInt(70) & 1; }
  Acad::ErrorStatus makeClosed() { arvSetInt(70, arvInt(70) | 1); return Acad::eOk; }
  Acad::ErrorStatus makeOpen() { arvSetInt(70, arvInt(70) & ~int64_t(1)); return Acad::eOk; }
  // The vertices (erased ones passed over); the caller deletes the iterator.
  AcDbObjectIterator* vertexIterator() const;
  const wchar_t* arvType() const override { return L"POLYLINE"; }

 protected:
  // Takes the new vertex v into this resident polyline: after the vertex
  // `after` (a record of this polyline), at the start when after is null
  // and at_start, else at the end. eNotInDatabase for a new polyline,
  // eAlreadyInDb for a resident vertex, eInvalidInput for an index vertex
  // of another polyline.
  Acad::ErrorStatus arvAddVertex(AcDbEntity* v, const arv::db::Record* after, bool at_start);
  Acad::ErrorStatus arvInsertAfter(AcDbObjectId& newId, const AcDbObjectId& indexId, AcDbEntity* v);
  // Appends, giving the new vertex's id (null on failure).
  Acad::ErrorStatus arvAppend(AcDbObjectId& id, AcDbEntity* v);
  // Inserts behind the index vertex object (at the start for null).
  Acad::ErrorStatus arvInsertBehind(const AcDbEntity* indexVert, AcDbEntity* v);
};

class AcDb2dPolyline : public AcDbArvHeavyPolyline {
  ARV_DECLARE_CLASS(AcDb2dPolyline)
 public:
  // Appends the vertex; once taken in it is resident (the caller closes it;
  // on failure it stays new and the caller deletes it).
  Acad::ErrorStatus appendVertex(AcDb2dVertex* v) { return arvAddVertex(v, nullptr, false); }
  Acad::ErrorStatus appendVertex(AcDbObjectId& id, AcDb2dVertex* v) { return arvAppend(id, v); }
  // Inserts the vertex behind indexVert (at the start for a null one).
  Acad::ErrorStatus insertVertexAt(const AcDb2dVertex* indexVert, AcDb2dVertex* v) {
    return arvInsertBehind(indexVert, v);
  }
  Acad::ErrorStatus insertVertexAt(AcDbObjectId& newId, const AcDbObjectId& indexVertId, AcDb2dVertex* v) {
    return arvInsertAfter(newId, indexVertId, v);
  }
};

class AcDb3dPolyline : public AcDbArvHeavyPolyline {
  ARV_DECLARE_CLASS(AcDb3dPolyline)
 public:
  Acad::ErrorStatus appendVertex(AcDb3dPolylineVertex* v) { return arvAddVertex(v, nullptr, false); }
  Acad::ErrorStatus appendVertex(AcDbObjectId& id, AcDb3dPolylineVertex* v) { return arvAppend(id, v); }
  Acad::ErrorStatus insertVertexAt(const AcDb3dPolylineVertex* indexVert, AcDb3dPolylineVertex* v) {
    return arvInsertBehind(indexVert, v);
  }
  Acad::ErrorStatus insertVertexAt(AcDbObjectId& newId, const AcDbObjectId& indexVertId, AcDb3dPolylineVertex* v) {
    return arvInsertAfter(newId, indexVertId, v);
  }
};
