// The object interface over the same drawing: block drawings read and
// inserted as blocks, block references with attributes, dictionaries and
// Xrecords, text styles, layouts, and ids against entity names.
#include "db_test_util.h"

#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "arx/dbobj.h"

namespace fs = std::filesystem;

namespace {

// Writes a block drawing NAME.dxf (a circle and an attribute definition at
// (1,2)) into dir, made through the object interface's own database.
void write_block_drawing(const fs::path& file) {
  // The working database is switched to this local drawing so that make() adds the circle and the
  // attribute definition to it, and switched back before the save is asserted, so a failing
  // assertion never leaves the working database pointing at the local once it is destroyed.
  AcDbDatabase src(true, false);
  AcDbHostApplicationServices* hs = acdbHostApplicationServices();
  AcDbDatabase* keep = hs->workingDatabase();
  hs->setWorkingDatabase(&src);
  double o[3] = {0, 0, 0}, p[3] = {1, 2, 0};
  make(acutBuildList(RTDXF0, L"CIRCLE", 8, L"SYMBOOL", 10, o, 40, 5.0, 0));
  make(acutBuildList(RTDXF0, L"ATTDEF", 10, p, 40, 2.0, 41, 0.9, 1, L"", 3, L"Nummer", 2, L"NR", 70, 0, 0));
  hs->setWorkingDatabase(keep);
  ASSERT_EQ(src.saveAs(file.wstring().c_str()), Acad::eOk);
}

}  // namespace

TEST_F(DbTest, BlockDrawingInsertedAndReferencedWithAttributes) {
  fs::path dir = fs::temp_directory_path() / ("arv_obj_" + std::to_string(getpid()));
  fs::create_directories(dir);
  write_block_drawing(dir / "MERK.dxf");

  // Read as the host would read MERK.dwg.
  AcDbDatabase* file = new AcDbDatabase(false, false);
  // Only MERK.dxf was written, so a missing name must give eFileNotFound, while asking for
  // MERK.dwg must still open the drawing written beside it.
  EXPECT_EQ(file->readDwgFile((dir / "GEEN.dwg").wstring().c_str()), Acad::eFileNotFound);
  ASSERT_EQ(file->readDwgFile((dir / "MERK.dwg").wstring().c_str(), kForReadAndReadShare), Acad::eOk);
  AcDbObjectId blockId;
  ASSERT_EQ(db->insert(blockId, L"MERK", file, true), Acad::eOk);
  // The source drawing and its folder are gone before the block is used, so everything below
  // relies on what insert copied into db.
  delete file;
  fs::remove_all(dir);

  AcDbBlockTable* bt = nullptr;
  ASSERT_EQ(db->getBlockTable(bt, AcDb::kForRead), Acad::eOk);
  AcDbObjectId found;
  // The lower-case name finds the block inserted as MERK, so block names match regardless of case.
  ASSERT_EQ(bt->getAt(L"merk", found), Acad::eOk);
  EXPECT_EQ(found, blockId);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(bt->getAt(L"*Model_Space", space, AcDb::kForWrite), Acad::eOk);
  bt->close();

  auto* ref = new AcDbBlockReference;
  ASSERT_EQ(ref->setBlockTableRecord(blockId), Acad::eOk);
  ref->setPosition(AcGePoint3d(10, 10, 0));
  ref->setRotation(M_PI / 2);
  // These values drive the checks below: a 90 degree turn and scales of 2 in x and 3 in y.
  ref->setScaleFactors(AcGeScale3d(2, 3, 1));
  ASSERT_EQ(space->appendAcDbEntity(ref), Acad::eOk);
  space->close();

  // Attributes as the toolkit makes them from the definitions.
  AcDbBlockTableRecord* def = nullptr;
  ASSERT_EQ(acdbOpenObject(def, blockId, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(def->hasAttributeDefinitions());
  AcDbBlockTableRecordIterator* it = nullptr;
  ASSERT_EQ(def->newIterator(it), Acad::eOk);
  int attdefs = 0;
  for (it->start(); !it->done(); it->step()) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(it->getEntity(e, AcDb::kForRead), Acad::eOk);
    if (auto* ad = AcDbAttributeDefinition::cast(e)) {
      ++attdefs;
      auto* att = new AcDbAttribute;
      att->setPropertiesFrom(ad);
      att->setTag(ad->tag());
      att->setTextString(L"7");
      // 2.0 times the y scale 3 gives the height 6.0 checked on the ATTRIB.
      att->setHeight(ad->height() * ref->scaleFactors().sy);
      ASSERT_EQ(ref->appendAttribute(att), Acad::eOk);
      // Applied right to left to a point at the origin: the move by the position gives (10,10),
      // the scaled definition offset (1*2, 2*3) gives (12,16), and the turn about (10,10) takes
      // the offset (2,6) to (-6,2), ending at (4,12).
      AcGeMatrix3d m = AcGeMatrix3d::rotation(ref->rotation(), ref->normal(), ref->position()) *
                       AcGeMatrix3d::translation(AcGeVector3d(ad->position().x * 2, ad->position().y * 3, 0)) *
                       AcGeMatrix3d::translation(ref->position().asVector());
      att->transformBy(m);
      // 0.9 times 2/3 gives the width factor 0.6 checked below.
      att->setWidthFactor(ad->widthFactor() * 2 / 3);
      att->close();
    }
    // Every entity the iterator opened is closed, not only the definitions.
    e->close();
  }
  delete it;
  def->close();
  // The reference is closed last because the loop reads its rotation, scale and position.
  ref->close();
  EXPECT_EQ(attdefs, 1);

  // The ADS view agrees: INSERT, then its ATTRIB, then SEQEND.
  ads_name ins, att, end;
  ASSERT_EQ(acdbEntLast(ins), RTNORM);
  resbuf* l = acdbEntGet(ins);
  EXPECT_EQ(rb_text(l, 2), L"MERK");
  // Group 66 set to 1 marks that attributes follow the INSERT.
  EXPECT_EQ(rb_find(l, 66)->resval.rint, 1);
  acutRelRb(l);
  ASSERT_EQ(acdbEntNext(ins, att), RTNORM);
  l = acdbEntGet(att);
  EXPECT_EQ(rb_text(l, 0), L"ATTRIB");
  // The definition was made without a layer group, so the attribute copied layer 0 from it.
  EXPECT_EQ(rb_text(l, 8), L"0");
  EXPECT_DOUBLE_EQ(rb_find(l, 40)->resval.rreal, 6.0);
  EXPECT_NEAR(rb_find(l, 41)->resval.rreal, 0.6, 1e-12);
  // (10,10) + rotated (2, 6) = (4, 12); rotation 90 degrees.
  EXPECT_NEAR(rb_find(l, 10)->resval.rpoint[0], 4, 1e-9);
  EXPECT_NEAR(rb_find(l, 10)->resval.rpoint[1], 12, 1e-9);
  EXPECT_NEAR(rb_find(l, 50)->resval.rreal, M_PI / 2, 1e-12);
  acutRelRb(l);
  ASSERT_EQ(acdbEntNext(att, end), RTNORM);
  EXPECT_EQ(ent_type(end), L"SEQEND");
  // The block brought its layer along.
  resbuf* layer = acdbTblSearch(L"LAYER", L"SYMBOOL", 0);
  EXPECT_NE(layer, nullptr);
  acutRelRb(layer);
}

TEST_F(DbTest, XrecordsInDictionariesMatchTheAdsView) {
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  auto* dict = new AcDbDictionary;
  AcDbObjectId dictId;
  ASSERT_EQ(nod->setAt(L"MORVANE", dict, dictId), Acad::eOk);
  nod->close();

  // Both records go under the same key P1; the second replaces the first.
  for (const wchar_t* text : {L"eerste", L"tweede"}) {
    auto* x = new AcDbXrecord;
    resbuf* chain = acutBuildList(1, text, 40, 2.5, 90, 7, 0);
    ASSERT_EQ(x->setFromRbChain(*chain), Acad::eOk);
    acutRelRb(chain);
    AcDbObjectId xid;
    ASSERT_EQ(dict->setAt(L"P1", x, xid), Acad::eOk);
    // Each new Xrecord reports isXlateReferences as true.
    EXPECT_TRUE(x->isXlateReferences());
    x->close();
  }
  EXPECT_EQ(dict->numEntries(), 1u) << "the same key twice keeps one record";
  AcDbXrecord* x = nullptr;
  AcDbObject* o = nullptr;
  // The key was set as P1, so dictionary lookups ignore case.
  ASSERT_EQ(dict->getAt(L"p1", o, AcDb::kForRead), Acad::eOk);
  x = AcDbXrecord::cast(o);
  ASSERT_NE(x, nullptr);
  resbuf* chain = nullptr;
  ASSERT_EQ(x->rbChain(&chain), Acad::eOk);
  // The chain comes back starting with the first group it was given.
  EXPECT_EQ(chain->restype, 1);
  EXPECT_EQ(rb_text(chain, 1), L"tweede");
  EXPECT_EQ(rb_find(chain, 90)->resval.rlong, 7);
  acutRelRb(chain);
  x->close();
  dict->close();
  AcDbObject* missing = nullptr;
  EXPECT_EQ(acdbOpenObject(missing, AcDbObjectId(), AcDb::kForRead), Acad::eNullObjectId);

  ads_name nodName;
  ASSERT_EQ(acdbNamedObjDict(nodName), RTNORM);
  // The entry's list carries the nested dictionary's entity name in group -1, which lets the ADS
  // calls below reach it.
  resbuf* d = acdbDictSearch(nodName, L"MORVANE", 0);
  ASSERT_NE(d, nullptr);
  ads_name dn;
  ads_name_set(rb_find(d, -1)->resval.rlname, dn);
  acutRelRb(d);
  resbuf* xl = acdbDictSearch(dn, L"P1", 0);
  EXPECT_EQ(rb_text(xl, 1), L"tweede");
  acutRelRb(xl);
  ASSERT_EQ(acdbDictRename(dn, L"P1", L"P2"), RTNORM);
  EXPECT_EQ(acdbDictSearch(dn, L"P1", 0), nullptr);
  ASSERT_EQ(acdbDictRemove(dn, L"P2"), RTNORM);
  // Removing the same key twice fails the second time, and the dictionary is then empty, so a
  // rewound walk yields nothing.
  EXPECT_EQ(acdbDictRemove(dn, L"P2"), RTERROR);
  EXPECT_EQ(acdbDictNext(dn, 1), nullptr);
}

TEST_F(DbTest, TextStylesAndLayouts) {
  AcDbTextStyleTable* st = nullptr;
  ASSERT_EQ(db->getTextStyleTable(st, AcDb::kForWrite), Acad::eOk);
  AcDbTextStyleTableRecord* standard = nullptr;
  ASSERT_EQ(st->getAt(L"STANDARD", standard, AcDb::kForRead), Acad::eOk);
  // A text size of 0.0 means each text gives its own height.
  EXPECT_EQ(standard->textSize(), 0.0) << "variable height";
  standard->close();
  auto* zv = new AcDbTextStyleTableRecord;
  zv->setName(L"ZVFONT");
  zv->setTextSize(2.5);
  ASSERT_EQ(st->add(zv), Acad::eOk);
  zv->close();
  auto* dup = new AcDbTextStyleTableRecord;
  dup->setName(L"zvfont");
  // A name differing only in case is refused; the record stays owned by the test, so it is deleted
  // here.
  EXPECT_EQ(st->add(dup), Acad::eDuplicateKey);
  delete dup;
  st->close();
  resbuf* s = acdbTblSearch(L"STYLE", L"ZVFONT", 0);
  ASSERT_NE(s, nullptr);
  EXPECT_DOUBLE_EQ(rb_find(s, 40)->resval.rreal, 2.5);
  acutRelRb(s);

  // The lower-case name finds the layout, and its stored name reads Layout1.
  AcDbObjectId lid = acdbLayoutManager()->findLayoutNamed(L"layout1", db);
  ASSERT_FALSE(lid.isNull());
  EXPECT_TRUE(acdbLayoutManager()->findLayoutNamed(L"Blad9", db).isNull());
  AcDbObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, lid, AcDbLayout::desc(), AcDb::kForWrite), Acad::eOk);
  const ACHAR* name = nullptr;
  AcDbLayout::cast(o)->getLayoutName(name);
  EXPECT_STREQ(name, L"Layout1");
  o->close();
  // Opening with a class description checks the object's type, so the layout refuses to open as an
  // Xrecord.
  EXPECT_EQ(acdbOpenObject(o, lid, AcDbXrecord::desc(), AcDb::kForRead), Acad::eWrongObjectType);
}

TEST_F(DbTest, IdsAndNamesConvertAndGoStale) {
  make_line(0, 0, 1, 1);
  ads_name e, back;
  acdbEntLast(e);
  AcDbObjectId id;
  ASSERT_EQ(acdbGetObjectId(id, e), Acad::eOk);
  ASSERT_EQ(acdbGetAdsName(back, id), Acad::eOk);
  EXPECT_TRUE(ads_name_equal(e, back));
  // The id and name round-trip while the drawing lives; once it is destroyed both go stale, and a
  // fresh drawing is made working so the fixture still has one to tear down.
  arv::db_destroy(db);
  db = arv::db_create_new();
  acdbHostApplicationServices()->setWorkingDatabase(db);
  AcDbObject* o = nullptr;
  EXPECT_NE(acdbOpenObject(o, id, AcDb::kForRead), Acad::eOk);
  EXPECT_NE(acdbGetAdsName(back, id), Acad::eOk);
  EXPECT_EQ(id.database(), nullptr);
}
