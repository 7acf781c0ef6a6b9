// The subclass layout of entity types: where the groups of an entity list
// given to acdbEntMake go among the DXF subclass markers (100 groups).
//
// Lists built by the modules carry no subclass markers; DXF readers of
// AC1015 files need them to tell the groups of one subclass from another's
// (group 73 of TEXT belongs to its second AcDbText part). The common entity
// groups (layer, linetype, colour ...) go under AcDbEntity; the type's
// groups keep their order and are dealt to the type's subclasses by code.
#include <algorithm>
#include <initializer_list>

#include "dbmodel.h"

namespace arv::db {

namespace {

struct Part {
  const wchar_t* marker;
  std::vector<int> codes;  // codes of this part; empty: every code left over
};

bool has(const std::vector<int>& v, int c) { return std::find(v.begin(), v.end(), c) != v.end(); }

// The common AcDbEntity groups, in the host's order.
const std::vector<int> kCommon = {67, 410, 8, 6, 347, 62, 420, 430, 440, 370, 48, 60, 390, 284};

std::vector<Part> parts_of(const std::wstring& type, const std::vector<Item>& items) {
  auto flag = [&](int code) -> int64_t {
    for (const Item& i : items)
      if (i.code == code) return i.n;
    return 0;
  };
  if (type == L"LINE") return {{L"AcDbLine", {}}};
  if (type == L"POINT") return {{L"AcDbPoint", {}}};
  if (type == L"CIRCLE") return {{L"AcDbCircle", {}}};
  if (type == L"ARC") return {{L"AcDbCircle", {39, 10, 40, 210}}, {L"AcDbArc", {}}};
  if (type == L"ELLIPSE") return {{L"AcDbEllipse", {}}};
  if (type == L"SOLID" || type == L"TRACE") return {{L"AcDbTrace", {}}};
  if (type == L"3DFACE") return {{L"AcDbFace", {}}};
  if (type == L"TEXT") return {{L"AcDbText", {39, 10, 40, 1, 50, 41, 51, 7, 71, 72, 11, 210}}, {L"AcDbText", {}}};
  if (type == L"ATTDEF")
    return {{L"AcDbText", {39, 10, 40, 1, 50, 41, 51, 7, 71, 72, 11, 210}}, {L"AcDbAttributeDefinition", {}}};
  if (type == L"ATTRIB")
    return {{L"AcDbText", {39, 10, 40, 1, 50, 41, 51, 7, 71, 72, 11, 210}}, {L"AcDbAttribute", {}}};
  if (type == L"MTEXT") return {{L"AcDbMText", {}}};
  if (type == L"INSERT") return {{L"AcDbBlockReference", {}}};
  if (type == L"LWPOLYLINE") return {{L"AcDbPolyline", {}}};
  if (type == L"POLYLINE") {
    int64_t f = flag(70);
    if (f & 64) return {{L"AcDbPolyFaceMesh", {}}};
    if (f & 16) return {{L"AcDbPolygonMesh", {}}};
    if (f & 8) return {{L"AcDb3dPolyline", {}}};
    return {{L"AcDb2dPolyline", {}}};
  }
  if (type == L"VERTEX") {
    int64_t f = flag(70);
    if ((f & 128) && !(f & 64)) return {{L"AcDbFaceRecord", {}}};
    if (f & 64) return {{L"AcDbVertex", {-9}}, {L"AcDbPolyFaceMeshVertex", {}}};
    if (f & 32) return {{L"AcDbVertex", {-9}}, {L"AcDb3dPolylineVertex", {}}};
    if (f & 16) return {{L"AcDbVertex", {-9}}, {L"AcDbPolygonMeshVertex", {}}};
    return {{L"AcDbVertex", {-9}}, {L"AcDb2dVertex", {}}};
  }
  if (type == L"SEQEND") return {};
  if (type == L"HATCH") return {{L"AcDbHatch", {}}};
  if (type == L"DIMENSION") {
    const std::vector<int> dim = {2, 10, 11, 12, 70, 1, 71, 72, 41, 42, 52, 53, 51, 210, 3};
    switch (flag(70) & 7) {
      case 0: return {{L"AcDbDimension", dim}, {L"AcDbAlignedDimension", {13, 14, 50}}, {L"AcDbRotatedDimension", {}}};
      case 1: return {{L"AcDbDimension", dim}, {L"AcDbAlignedDimension", {}}};
      case 2: return {{L"AcDbDimension", dim}, {L"AcDb2LineAngularDimension", {}}};
      case 3: return {{L"AcDbDimension", dim}, {L"AcDbDiametricDimension", {}}};
      case 4: return {{L"AcDbDimension", dim}, {L"AcDbRadialDimension", {}}};
      case 5: return {{L"AcDbDimension", dim}, {L"AcDb3PointAngularDimension", {}}};
      default: return {{L"AcDbDimension", dim}, {L"AcDbOrdinateDimension", {}}};
    }
  }
  if (type == L"VIEWPORT") return {{L"AcDbViewport", {}}};
  if (type == L"SHAPE") return {{L"AcDbShape", {}}};
  if (type == L"REGION" || type == L"3DSOLID" || type == L"BODY") return {{L"AcDbModelerGeometry", {}}};
  if (type == L"XLINE") return {{L"AcDbXline", {}}};
  if (type == L"RAY") return {{L"AcDbRay", {}}};
  if (type == L"SPLINE") return {{L"AcDbSpline", {}}};
  if (type == L"LEADER") return {{L"AcDbLeader", {}}};
  return {};
}

const std::vector<std::wstring> kTypes = {
    L"LINE", L"POINT", L"CIRCLE", L"ARC", L"ELLIPSE", L"SOLID", L"TRACE", L"3DFACE", L"TEXT",
    L"MTEXT", L"ATTDEF", L"ATTRIB", L"INSERT", L"LWPOLYLINE", L"POLYLINE", L"VERTEX", L"SEQEND",
    L"HATCH", L"DIMENSION", L"VIEWPORT", L"SHAPE", L"REGION", L"3DSOLID", L"BODY", L"XLINE",
    L"RAY", L"SPLINE", L"LEADER"};

}  // namespace

bool is_entity_type(const std::wstring& type) {
  return std::find(kTypes.begin(), kTypes.end(), type) != kTypes.end();
}

std::vector<Item> layout_entity(const std::wstring& type, const std::vector<Item>& items) {
  std::vector<Item> out;
  out.push_back(Item::str(100, L"AcDbEntity"));
  for (int c : kCommon)
    for (const Item& it : items)
      if (it.code == c) out.push_back(it);
  std::vector<Part> parts = parts_of(type, items);
  std::vector<bool> used(items.size(), false);
  for (size_t i = 0; i < items.size(); ++i)
    if (has(kCommon, items[i].code)) used[i] = true;
  for (const Part& p : parts) {
    out.push_back(Item::str(100, p.marker));
    for (size_t i = 0; i < items.size(); ++i) {
      if (used[i]) continue;
      if (p.codes.empty() || has(p.codes, items[i].code)) {
        out.push_back(items[i]);
        used[i] = true;
      }
    }
  }
  for (size_t i = 0; i < items.size(); ++i)
    if (!used[i]) out.push_back(items[i]);
  return out;
}

}  // namespace arv::db
