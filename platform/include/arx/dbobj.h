// Database objects of the host's object interface (see arx/dbmain.h for
// the picture): objects, entities, the block and text style tables and
// their records, block references, attributes and their definitions,
// dictionaries, Xrecords, layouts (arx/dblayout.h) and old-style polylines
// (arx/dbpline.h).
//
// An object is either resident (it views a record of a drawing; close()
// ends the caller's use and frees the view) or new (it holds its own groups
// until a block table record or dictionary takes it in; the caller deletes a
// new object that was never added). Reading and writing go straight to the
// groups, so an open object and acdbEntGet always agree.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "arx/dbmain.h"

class AcDbObject;

// Run-time class of an object type: what acdbOpenObject(..., desc()) names.
class AcRxClass {
 public:
  explicit AcRxClass(const wchar_t* name, const AcRxClass* parent) : m_name(name), m_parent(parent) {}
  const wchar_t* name() const { return m_name; }
  bool isDerivedFrom(const AcRxClass* other) const {
    for (const AcRxClass* c = this; c; c = c->m_parent)
      if (c == other) return true;
    return false;
  }

 private:
  const wchar_t* m_name;
  const AcRxClass* m_parent;
};

#define ARV_DECLARE_CLASS(Cls)                                             \
 public:                                                                  \
  static AcRxClass* desc();                                               \
  AcRxClass* isA() const override { return desc(); }                      \
  static Cls* cast(AcDbObject* o) {                                       \
    return o && o->isKindOf(desc()) ? static_cast<Cls*>(o) : nullptr;     \
  }

class AcDbObject {
 public:
  virtual ~AcDbObject();
  static AcRxClass* desc();
  virtual AcRxClass* isA() const { return desc(); }
  bool isKindOf(const AcRxClass* c) const { return isA()->isDerivedFrom(c); }
  static AcDbObject* cast(AcDbObject* o) { return o; }

  // The id; null for a new object.
  AcDbObjectId objectId() const;
  AcDbObjectId ownerId() const;
  AcDbDatabase* database() const;
  // Ends the use of a resident object (the view is freed); eNotInDatabase
  // for a new object, which the caller deletes instead.
  Acad::ErrorStatus close();
  Acad::ErrorStatus upgradeOpen() { return Acad::eOk; }
  Acad::ErrorStatus downgradeOpen() { return Acad::eOk; }
  // Erases (true) or un-erases a resident object.
  Acad::ErrorStatus erase(bool erasing = true);
  bool isErased() const;
  bool isNewObject() const { return m_db == nullptr; }

  // Internal: the record viewed, and the move into a drawing.
  arv::db::Record* arvRecord() const { return m_rec; }
  void arvAttach(arv::db::Database* db, arv::db::Record* rec);
  // The type name of the records of this class ("INSERT" ...).
  virtual const wchar_t* arvType() const { return L""; }

 protected:
  AcDbObject();
  // Group access (first item of the code).
  double arvReal(int code, double dflt = 0.0) const;
  void arvSetReal(int code, double v);
  int64_t arvInt(int code, int64_t dflt = 0) const;
  void arvSetInt(int code, int64_t v);
  std::wstring arvText(int code, const std::wstring& dflt = L"") const;
  void arvSetText(int code, const std::wstring& v);
  AcGePoint3d arvPoint(int code, const AcGePoint3d& dflt = AcGePoint3d()) const;
  void arvSetPoint(int code, const AcGePoint3d& p);
  void arvChanging();

  arv::db::Database* m_db = nullptr;   // null for a new object
  arv::db::Record* m_rec = nullptr;    // the record viewed (m_own's for a new object)
  std::unique_ptr<arv::db::Record> m_own;
  bool m_journaled = false;            // the change is journalled once per opening
};

class AcDbEntity : public AcDbObject {
  ARV_DECLARE_CLASS(AcDbEntity)
 public:
  std::wstring layerName() const { return arvText(8, L"0"); }
  const ACHAR* layer() const;
  Acad::ErrorStatus setLayer(const ACHAR* name);
  int colorIndex() const { return static_cast<int>(arvInt(62, 256)); }
  Acad::ErrorStatus setColorIndex(int c) { arvSetInt(62, c); return Acad::eOk; }
  // Takes layer, colour, linetype, linetype scale, lineweight and visibility.
  Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* other);
  // Moves the entity's points (and turns its rotation) by the matrix.
  virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& m);
  AcDbObjectId blockId() const { return ownerId(); }

 private:
  mutable std::wstring m_layerCache;
};

// Text-like entities: the groups of TEXT, ATTDEF and ATTRIB.
class AcDbText : public AcDbEntity {
  ARV_DECLARE_CLASS(AcDbText)
 public:
  AcGePoint3d position() const { return arvPoint(10); }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p) { arvSetPoint(10, p); return Acad::eOk; }
  AcGePoint3d alignmentPoint() const { return arvPoint(11); }
  Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& p) { arvSetPoint(11, p); return Acad::eOk; }
  double height() const { return arvReal(40); }
  Acad::ErrorStatus setHeight(double h) { arvSetReal(40, h); return Acad::eOk; }
  double widthFactor() const { return arvReal(41, 1.0); }
  Acad::ErrorStatus setWidthFactor(double w) { arvSetReal(41, w); return Acad::eOk; }
  double oblique() const { return arvReal(51); }
  Acad::ErrorStatus setOblique(double a) { arvSetReal(51, a); return Acad::eOk; }
  double rotation() const { return arvReal(50); }
  Acad::ErrorStatus setRotation(double a) { arvSetReal(50, a); return Acad::eOk; }
  double thickness() const { return arvReal(39); }
  Acad::ErrorStatus setThickness(double t) { arvSetReal(39, t); return Acad::eOk; }
  // The text style's id (the style named by group 7, Standard by default).
  AcDbObjectId textStyle() const;
  Acad::ErrorStatus setTextStyle(AcDbObjectId id);
  bool isMirroredInX() const { return arvInt(71) & 2; }
  bool isMirroredInY() const { return arvInt(71) & 4; }
  Acad::ErrorStatus mirroredInX(bool on) { arvSetInt(71, on ? (arvInt(71) | 2) : (arvInt(71) & ~2)); return Acad::eOk; }
  Acad::ErrorStatus mirroredInY(bool on) { arvSetInt(71, on ? (arvInt(71) | 4) : (arvInt(71) & ~4)); return Acad::eOk; }
  int horizontalMode() const { return static_cast<int>(arvInt(72)); }
  Acad::ErrorStatus setHorizontalMode(int m) { arvSetInt(72, m); return Acad::eOk; }
  virtual int verticalMode() const { return static_cast<int>(arvInt(73)); }
  virtual Acad::ErrorStatus setVerticalMode(int m) { arvSetInt(73, m); return Acad::eOk; }
  std::wstring text() const { return arvText(1); }
  const ACHAR* textStringConst() const;
  Acad::ErrorStatus setTextString(const ACHAR* s) { arvSetText(1, s ? s : L""); return Acad::eOk; }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& m) override;
  const wchar_t* arvType() const override { return L"TEXT"; }

 private:
  mutable std::wstring m_textCache;
};

class AcDbAttributeDefinition : public AcDbText {
  ARV_DECLARE_CLASS(AcDbAttributeDefinition)
 public:
  AcDbAttributeDefinition();
  const ACHAR* tag() const;
  Acad::ErrorStatus setTag(const ACHAR* t) { arvSetText(2, t ? t : L""); return Acad::eOk; }
  const ACHAR* prompt() const;
  Acad::ErrorStatus setPrompt(const ACHAR* p) { arvSetText(3, p ? p : L""); return Acad::eOk; }
  bool isInvisible() const { return arvInt(70) & 1; }
  bool isConstant() const { return arvInt(70) & 2; }
  bool isVerifiable() const { return arvInt(70) & 4; }
  bool isPreset() const { return arvInt(70) & 8; }
  Acad::ErrorStatus setInvisible(bool on) { arvSetInt(70, on ? (arvInt(70) | 1) : (arvInt(70) & ~1)); return Acad::eOk; }
  Acad::ErrorStatus setConstant(bool on) { arvSetInt(70, on ? (arvInt(70) | 2) : (arvInt(70) & ~2)); return Acad::eOk; }
  int fieldLength() const { return static_cast<int>(arvInt(73)); }
  Acad::ErrorStatus setFieldLength(int n) { arvSetInt(73, n); return Acad::eOk; }
  int verticalMode() const override { return static_cast<int>(arvInt(74)); }
  Acad::ErrorStatus setVerticalMode(int m) override { arvSetInt(74, m); return Acad::eOk; }
  const wchar_t* arvType() const override { return L"ATTDEF"; }

 private:
  mutable std::wstring m_tagCache, m_promptCache;
};

class AcDbAttribute : public AcDbText {
  ARV_DECLARE_CLASS(AcDbAttribute)
 public:
  AcDbAttribute();
  const ACHAR* tag() const;
  Acad::ErrorStatus setTag(const ACHAR* t) { arvSetText(2, t ? t : L""); return Acad::eOk; }
  bool isInvisible() const { return arvInt(70) & 1; }
  Acad::ErrorStatus setInvisible(bool on) { arvSetInt(70, on ? (arvInt(70) | 1) : (arvInt(70) & ~1)); return Acad::eOk; }
  int fieldLength() const { return static_cast<int>(arvInt(73)); }
  Acad::ErrorStatus setFieldLength(int n) { arvSetInt(73, n); return Acad::eOk; }
  int verticalMode() const override { return static_cast<int>(arvInt(74)); }
  Acad::ErrorStatus setVerticalMode(int m) override { arvSetInt(74, m); return Acad::eOk; }
  const wchar_t* arvType() const override { return L"ATTRIB"; }

 private:
  mutable std::wstring m_tagCache;
};

class AcDbBlockReference : public AcDbEntity {
  ARV_DECLARE_CLASS(AcDbBlockReference)
 public:
  AcDbBlockReference();
  AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockId);
  AcDbObjectId blockTableRecord() const;
  // eNullObjectId / eWrongObjectType for an id that is no block record.
  Acad::ErrorStatus setBlockTableRecord(AcDbObjectId id);
  AcGePoint3d position() const { return arvPoint(10); }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p) { arvSetPoint(10, p); return Acad::eOk; }
  double rotation() const { return arvReal(50); }
  Acad::ErrorStatus setRotation(double a) { arvSetReal(50, a); return Acad::eOk; }
  AcGeScale3d scaleFactors() const { return {arvReal(41, 1), arvReal(42, 1), arvReal(43, 1)}; }
  Acad::ErrorStatus setScaleFactors(const AcGeScale3d& s);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  // Adds an attribute behind the reference's others; a resident reference
  // takes it into the drawing at once (the attribute becomes resident).
  Acad::ErrorStatus appendAttribute(AcDbAttribute* att);
  Acad::ErrorStatus appendAttribute(AcDbObjectId& id, AcDbAttribute* att);
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& m) override;
  const wchar_t* arvType() const override { return L"INSERT"; }
  // Internal: attributes added while the reference was new.
  std::vector<AcDbAttribute*> arvPendingAttributes;
  ~AcDbBlockReference() override;

 private:
  AcDbObjectId m_btr;  // the block record set while the reference is new
};

class AcDbBlockTableRecordIterator;

class AcDbBlockTableRecord : public AcDbObject {
  ARV_DECLARE_CLASS(AcDbBlockTableRecord)
 public:
  Acad::ErrorStatus getName(const ACHAR*& name) const;
  Acad::ErrorStatus getName(ACHAR*& name) const;  // a copy on the C heap
  bool hasAttributeDefinitions() const;
  bool isAnonymous() const;
  bool isLayout() const;
  AcGePoint3d origin() const;
  // Takes a new entity into this block (it becomes resident). eAlreadyInDb
  // for a resident entity; eInvalidInput for null.
  Acad::ErrorStatus appendAcDbEntity(AcDbEntity* ent);
  Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* ent);
  Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& it, bool atBeginning = true,
                                bool skipDeleted = true) const;
  const wchar_t* arvType() const override { return L"BLOCK_RECORD"; }

 private:
  mutable std::wstring m_nameCache;
};

// Walks the entities of a block record in drawing order.
class AcDbBlockTableRecordIterator {
 public:
  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const { return m_pos >= m_ids.size(); }
  Acad::ErrorStatus step(bool forward = true, bool skipDeleted = true);
  Acad::ErrorStatus getEntityId(AcDbObjectId& id) const;
  Acad::ErrorStatus getEntity(AcDbEntity*& ent, AcDb::OpenMode mode = AcDb::kForRead, bool openErased = false) const;
  // Internal.
  std::vector<AcDbObjectId> m_ids;
  size_t m_pos = 0;
};

class AcDbSymbolTableRecord;

// A symbol table (BLOCK_RECORD or STYLE) as the object interface shows it.
class AcDbSymbolTable : public AcDbObject {
 public:
  bool has(const ACHAR* name) const;
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& id, bool getErased = false) const;
  // The record opened; eKeyNotFound when absent.
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbObject*& rec, AcDb::OpenMode mode = AcDb::kForRead,
                          bool openErased = false) const;
  // Internal: the table's name ("BLOCK_RECORD", "STYLE").
  std::wstring arvTable;
};

class AcDbBlockTable : public AcDbSymbolTable {
  ARV_DECLARE_CLASS(AcDbBlockTable)
 public:
  using AcDbSymbolTable::getAt;
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbBlockTableRecord*& rec, AcDb::OpenMode mode = AcDb::kForRead,
                          bool openErased = false) const;
};

class AcDbTextStyleTableRecord : public AcDbObject {
  ARV_DECLARE_CLASS(AcDbTextStyleTableRecord)
 public:
  AcDbTextStyleTableRecord();
  Acad::ErrorStatus getName(const ACHAR*& name) const;
  Acad::ErrorStatus setName(const ACHAR* name) { arvSetText(2, name ? name : L""); return Acad::eOk; }
  // The fixed height; 0.0 means variable height.
  double textSize() const { return arvReal(40); }
  Acad::ErrorStatus setTextSize(double h) { arvSetReal(40, h); return Acad::eOk; }
  double xScale() const { return arvReal(41, 1); }
  Acad::ErrorStatus setXScale(double s) { arvSetReal(41, s); return Acad::eOk; }
  double obliquingAngle() const { return arvReal(50); }
  double priorSize() const { return arvReal(42, 2.5); }
  Acad::ErrorStatus fileName(const ACHAR*& name) const;
  Acad::ErrorStatus setFileName(const ACHAR* name) { arvSetText(3, name ? name : L""); return Acad::eOk; }
  const wchar_t* arvType() const override { return L"STYLE"; }

 private:
  mutable std::wstring m_cache, m_fileCache;
};

class AcDbTextStyleTable : public AcDbSymbolTable {
  ARV_DECLARE_CLASS(AcDbTextStyleTable)
 public:
  using AcDbSymbolTable::getAt;
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbTextStyleTableRecord*& rec,
                          AcDb::OpenMode mode = AcDb::kForRead, bool openErased = false) const;
  // Takes a new record in; eDuplicateKey when the name exists.
  Acad::ErrorStatus add(AcDbTextStyleTableRecord* rec);
  Acad::ErrorStatus add(AcDbObjectId& id, AcDbTextStyleTableRecord* rec);
};

class AcDbDictionary : public AcDbObject {
  ARV_DECLARE_CLASS(AcDbDictionary)
 public:
  AcDbDictionary();
  bool has(const ACHAR* key) const;
  uint32_t numEntries() const;
  Acad::ErrorStatus getAt(const ACHAR* key, AcDbObjectId& id) const;
  Acad::ErrorStatus getAt(const ACHAR* key, AcDbObject*& obj, AcDb::OpenMode mode) const;
  // Adds (or replaces) the entry; a new object becomes resident, owned by
  // this dictionary. eNotInDatabase when the dictionary itself is new.
  Acad::ErrorStatus setAt(const ACHAR* key, AcDbObject* obj, AcDbObjectId& id);
  // Removes the entry (the object stays); eKeyNotFound when absent.
  Acad::ErrorStatus remove(const ACHAR* key);
  Acad::ErrorStatus remove(const ACHAR* key, AcDbObjectId& id);
  const wchar_t* arvType() const override { return L"DICTIONARY"; }
};

class AcDbXrecord : public AcDbObject {
  ARV_DECLARE_CLASS(AcDbXrecord)
 public:
  AcDbXrecord();
  // The data as a new chain (the caller releases it with acutRelRb).
  Acad::ErrorStatus rbChain(resbuf** chain, AcDbDatabase* db = nullptr) const;
  // Replaces the data with a copy of the chain. eInvalidInput for an item of
  // no group code kind.
  Acad::ErrorStatus setFromRbChain(const resbuf& chain, AcDbDatabase* db = nullptr);
  bool isXlateReferences() const { return arvInt(280, 1) != 0; }
  void setXlateReferences(bool on) { arvSetInt(280, on ? 1 : 0); }
  const wchar_t* arvType() const override { return L"XRECORD"; }
};

// Layouts, their plot settings and the layout manager.
#include "arx/dblayout.h"
// Old-style polylines and their vertices.
#include "arx/dbpline.h"

// Opens the object with that id as the class asked (desc null: any).
// eNullObjectId, eWasErased (unless openErased), eWrongObjectType.
Acad::ErrorStatus acdbOpenObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                 bool openErased = false);
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);
template <class T>
inline Acad::ErrorStatus acdbOpenObject(T*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
  AcDbObject* o = nullptr;
  obj = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(o, id, mode, openErased);
  if (es != Acad::eOk) return es;
  obj = T::cast(o);
  if (!obj) { o->close(); return Acad::eWrongObjectType; }
  return Acad::eOk;
}
inline Acad::ErrorStatus acdbOpenObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased,
                                        const AcRxClass* cls) {
  Acad::ErrorStatus es = acdbOpenObject(obj, id, mode, openErased);
  if (es == Acad::eOk && cls && !obj->isKindOf(cls)) { obj->close(); obj = nullptr; return Acad::eWrongObjectType; }
  return es;
}
inline Acad::ErrorStatus acdbOpenObject(AcDbObject*& obj, AcDbObjectId id, const AcRxClass* cls,
                                        AcDb::OpenMode mode) {
  Acad::ErrorStatus es = acdbOpenObject(obj, id, mode, false);
  if (es == Acad::eOk && cls && !obj->isKindOf(cls)) { obj->close(); obj = nullptr; return Acad::eWrongObjectType; }
  return es;
}
