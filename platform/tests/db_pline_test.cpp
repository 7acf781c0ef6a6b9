// Vertices of an existing heavy polyline through the object interface:
// appended, inserted and erased in place, the polyline keeping its handle,
// its group membership and the vertices' own order, undone by the journal
// and written so without the erased ones.
#include "db_test_util.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "../arx/curve/curve.h"
#include "../arx/db/dbmodel.h"
#include "arx/dbobj.h"
#include "arx/dbundo.h"

namespace {

// Makes a heavy polyline (flags 70) through the points; its id.
AcDbObjectId make_heavy(std::vector<std::array<double, 3>> pts, int flags) {
  make(acutBuildList(RTDXF0, L"POLYLINE", 8, L"RAND", 66, 1, 70, flags, 0));
  for (auto& p : pts) make(acutBuildList(RTDXF0, L"VERTEX", 10, p.data(), 0));
  make(acutBuildList(RTDXF0, L"SEQEND", 0));
  ads_name e;
  acdbEntLast(e);
  AcDbObjectId id;
  acdbGetObjectId(id, e);
  return id;
}

// The vertex positions (x, y) in order, as acdbEntNext walks them.
std::vector<std::pair<double, double>> walked(AcDbObjectId id) {
  ads_name e, v;
  acdbGetAdsName(e, id);
  std::vector<std::pair<double, double>> out;
  for (int rc = acdbEntNext(e, v); rc == RTNORM; rc = acdbEntNext(v, v)) {
    resbuf* l = acdbEntGet(v);
    if (rb_text(l, 0) == L"VERTEX") out.push_back({rb_find(l, 10)->resval.rpoint[0], rb_find(l, 10)->resval.rpoint[1]});
    bool end = rb_text(l, 0) != L"VERTEX";
    acutRelRb(l);
    if (end) break;
  }
  return out;
}

using Pts = std::vector<std::pair<double, double>>;

}  // namespace

TEST_F(DbTest, HeavyPolylineVerticesAddedAndErasedInPlace) {
  AcDbObjectId id = make_heavy({{{0, 0, 0}}, {{10, 0, 0}}, {{10, 10, 0}}}, 0);
  ads_name e;
  acdbGetAdsName(e, id);
  resbuf* before = acdbEntGet(e);
  std::wstring handle = rb_text(before, 5);
  acutRelRb(before);

  AcDb2dPolyline* pl = nullptr;
  ASSERT_EQ(acdbOpenObject(pl, id, AcDb::kForWrite), Acad::eOk);
  AcDbObjectIterator* it = pl->vertexIterator();
  std::vector<AcDbObjectId> vids;
  for (it->start(); !it->done(); it->step()) vids.push_back(it->objectId());
  delete it;
  ASSERT_EQ(vids.size(), 3u);

  arv::db_undo_group_begin(db);
  AcDbObjectId nid;
  // Each vertex taken in becomes resident: the caller closes it.
  auto add = [&](Acad::ErrorStatus es, AcDb2dVertex* v) {
    EXPECT_EQ(es, Acad::eOk);
    v->close();
  };
  AcDb2dVertex* v = new AcDb2dVertex(AcGePoint3d(0, 10, 0), 0.5);
  add(pl->appendVertex(nid, v), v);
  EXPECT_FALSE(nid.isNull());
  v = new AcDb2dVertex(AcGePoint3d(5, 0, 0));
  add(pl->insertVertexAt(nid, vids[0], v), v);
  v = new AcDb2dVertex(AcGePoint3d(-5, 0, 0));
  add(pl->insertVertexAt(nid, AcDbObjectId(), v), v);
  // Refused: a vertex already in, an index vertex of no polyline of this one.
  AcDb2dVertex* resident = nullptr;
  ASSERT_EQ(acdbOpenObject(resident, vids[1], AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(pl->appendVertex(resident), Acad::eAlreadyInDb);
  auto* loose = new AcDb2dVertex(AcGePoint3d(1, 1, 0));
  EXPECT_EQ(pl->insertVertexAt(nid, id, loose), Acad::eInvalidInput);
  delete loose;
  // Erasing a vertex takes it out.
  EXPECT_EQ(resident->erase(), Acad::eOk);
  resident->close();
  pl->close();
  arv::db_undo_group_end(db);

  EXPECT_EQ(walked(id), (Pts{{-5, 0}, {0, 0}, {5, 0}, {10, 10}, {0, 10}}));
  resbuf* after = acdbEntGet(e);
  EXPECT_EQ(rb_text(after, 5), handle);
  acutRelRb(after);
  arv::curve::Curve c;
  ASSERT_TRUE(arv::curve::curve_of(arv::db::record_of_name(e), arv::curve::Xform{}, c));
  EXPECT_EQ(c.pieces.size(), 4u);
  EXPECT_FALSE(c.pieces[3].arc);  // the bulge of the last vertex of an open polyline runs nowhere
  EXPECT_NEAR(c.pieces[3].b.x, 0, 1e-12);

  // The new vertices belong to the polyline, on its layer; a saved drawing
  // leaves the erased one out.
  ads_name first;
  acdbEntNext(e, first);
  resbuf* vl = acdbEntGet(first);
  EXPECT_EQ(rb_text(vl, 8), L"RAND");
  const resbuf* owner = rb_find(vl, 330);
  ASSERT_NE(owner, nullptr);
  EXPECT_TRUE(owner->resval.rlname[0] == e[0] && owner->resval.rlname[1] == e[1]);
  acutRelRb(vl);
  auto file = std::filesystem::temp_directory_path() / ("arv_pline_" + std::to_string(getpid()) + ".dxf");
  ASSERT_EQ(db->saveAs(file.wstring().c_str()), Acad::eOk);
  std::ifstream in(file);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t count = 0;
  for (size_t at = all.find("\nVERTEX\r"); at != std::string::npos; at = all.find("\nVERTEX\r", at + 1)) ++count;
  EXPECT_EQ(count, 5u);
  std::filesystem::remove(file);

  // Undo brings the polyline back as it was.
  arv::db_undo_steps(db, 1);
  EXPECT_EQ(walked(id), (Pts{{0, 0}, {10, 0}, {10, 10}}));
}

TEST_F(DbTest, ThreeDPolylineVerticesKeepTheirKind) {
  AcDbObjectId id = make_heavy({{{0, 0, 1}}, {{10, 0, 2}}}, 8);
  AcDbObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(AcDb2dPolyline::cast(o), nullptr);
  AcDb3dPolyline* pl = AcDb3dPolyline::cast(o);
  ASSERT_NE(pl, nullptr);
  AcDbObjectId nid;
  auto* v3 = new AcDb3dPolylineVertex(AcGePoint3d(10, 10, 3));
  EXPECT_EQ(pl->appendVertex(nid, v3), Acad::eOk);
  v3->close();
  pl->makeClosed();
  pl->close();
  ads_name v;
  acdbGetAdsName(v, nid);
  resbuf* l = acdbEntGet(v);
  EXPECT_EQ(rb_find(l, 70)->resval.rint & 32, 32);
  acutRelRb(l);
  ads_name e;
  acdbGetAdsName(e, id);
  arv::curve::Curve c;
  ASSERT_TRUE(arv::curve::curve_of(arv::db::record_of_name(e), arv::curve::Xform{}, c));
  EXPECT_TRUE(c.closed);
  EXPECT_EQ(c.pieces.size(), 3u);
  EXPECT_NEAR(c.pieces[1].b.z, 3, 1e-12);
  // A new polyline takes no vertices.
  AcDb3dPolyline fresh;
  auto* nv = new AcDb3dPolylineVertex(AcGePoint3d(1, 2, 3));
  EXPECT_EQ(fresh.appendVertex(nv), Acad::eNotInDatabase);
  delete nv;
}
