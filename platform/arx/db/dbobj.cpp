// The object interface over the group-list model: object ids, opening and
// closing, the entity, text, attribute, block reference, block and text
// style table, dictionary and Xrecord classes (arx/dbobj.h); layouts are in
// dblayout.cpp.
//
// An opened object is a small view that points at its record; every getter
// reads the record's groups and every setter writes them (journalled once
// per opening). A new object keeps plain groups (no subclass markers) in a
// record of its own; adding it to a block record or dictionary builds the
// drawing's record from them, and the object becomes a view of that.
#include <cstdlib>
#include <cstring>

#include "arx/dbmain.h"
#include "dbents.h"
#include "dbchange.h"
#include "dbmodel.h"

using namespace arv::db;

// --- ids ---

const AcDbObjectId AcDbObjectId::kNull;

static Record* record_of_id(const AcDbObjectId& id) {
  Database* db = id.arvModel();
  if (!db || !database_alive(db)) return nullptr;
  return record_of_handle(*db, id.arvHandle());
}

AcDbDatabase* AcDbObjectId::database() const {
  return m_db && database_alive(m_db) ? m_db->api : nullptr;
}

bool AcDbObjectId::isErased() const {
  Record* r = record_of_id(*this);
  return !r || r->erased;
}

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name) {
  id.setNull();
  Record* r = record_of_name(name);
  if (!r) return Acad::eInvalidInput;
  id = AcDbObjectId::arvMake(database_of_tag(name[1]), r->handle);
  return Acad::eOk;
}

Acad::ErrorStatus acdbGetAdsName(ads_name name, AcDbObjectId id) {
  name[0] = name[1] = 0;
  Record* r = record_of_id(id);
  if (!r) return id.isNull() ? Acad::eNullObjectId : Acad::eInvalidInput;
  name_of(*id.arvModel(), r, name);
  return Acad::eOk;
}

// --- run-time classes ---

#define ARV_DEFINE_CLASS(Cls, Parent)               \
  AcRxClass* Cls::desc() {                          \
    static AcRxClass c(L## #Cls, Parent::desc());   \
    return &c;                                      \
  }

AcRxClass* AcDbObject::desc() {
  static AcRxClass c(L"AcDbObject", nullptr);
  return &c;
}
ARV_DEFINE_CLASS(AcDbEntity, AcDbObject)
ARV_DEFINE_CLASS(AcDbText, AcDbEntity)
ARV_DEFINE_CLASS(AcDbAttributeDefinition, AcDbText)
ARV_DEFINE_CLASS(AcDbAttribute, AcDbText)
ARV_DEFINE_CLASS(AcDbBlockReference, AcDbEntity)
ARV_DEFINE_CLASS(AcDbBlockTableRecord, AcDbObject)
ARV_DEFINE_CLASS(AcDbBlockTable, AcDbObject)
ARV_DEFINE_CLASS(AcDbTextStyleTableRecord, AcDbObject)
ARV_DEFINE_CLASS(AcDbTextStyleTable, AcDbObject)
ARV_DEFINE_CLASS(AcDbDictionary, AcDbObject)
ARV_DEFINE_CLASS(AcDbXrecord, AcDbObject)
ARV_DEFINE_CLASS(AcDbPlotSettings, AcDbObject)
ARV_DEFINE_CLASS(AcDbLayout, AcDbPlotSettings)
ARV_DEFINE_CLASS(AcDb2dVertex, AcDbEntity)
ARV_DEFINE_CLASS(AcDb3dPolylineVertex, AcDbEntity)
ARV_DEFINE_CLASS(AcDbArvHeavyPolyline, AcDbEntity)
ARV_DEFINE_CLASS(AcDb2dPolyline, AcDbArvHeavyPolyline)
ARV_DEFINE_CLASS(AcDb3dPolyline, AcDbArvHeavyPolyline)

// --- AcDbObject ---

namespace {
// A view of a record of no class of its own.
class GenericObject : public AcDbObject {};

// The view class of a record.
AcDbObject* make_view(Database& db, Record* r) {
  AcDbObject* o;
  const std::wstring& t = r->type;
  if (r->kind == Kind::TableHead) {
    std::wstring name = upper(r->text(2));
    if (name == L"BLOCK_RECORD") { auto* bt = new AcDbBlockTable; bt->arvTable = name; o = bt; }
    else if (name == L"STYLE") { auto* st = new AcDbTextStyleTable; st->arvTable = name; o = st; }
    else o = new GenericObject;
  } else if (t == L"INSERT") o = new AcDbBlockReference;
  else if (t == L"ATTRIB") o = new AcDbAttribute;
  else if (t == L"ATTDEF") o = new AcDbAttributeDefinition;
  else if (t == L"TEXT") o = new AcDbText;
  else if (t == L"POLYLINE" && (r->number(70) & (16 | 64)) == 0)
    o = (r->number(70) & 8) ? static_cast<AcDbObject*>(new AcDb3dPolyline) : new AcDb2dPolyline;
  else if (t == L"VERTEX" && (r->number(70) & (16 | 64 | 128)) == 0)
    o = (r->number(70) & 32) ? static_cast<AcDbObject*>(new AcDb3dPolylineVertex) : new AcDb2dVertex;
  else if (r->kind == Kind::Entity) o = new AcDbEntity;
  else if (t == L"BLOCK_RECORD") o = new AcDbBlockTableRecord;
  else if (t == L"STYLE") o = new AcDbTextStyleTableRecord;
  else if (t == L"DICTIONARY") o = new AcDbDictionary;
  else if (t == L"XRECORD") o = new AcDbXrecord;
  else if (t == L"LAYOUT") o = new AcDbLayout;
  else if (t == L"PLOTSETTINGS") o = new AcDbPlotSettings;
  else o = new GenericObject;
  o->arvAttach(&db, r);
  return o;
}

// The index behind the subclass marker `marker` (0 when absent).
size_t after_marker(const Record& r, const wchar_t* marker) {
  for (size_t i = 0; i < r.items.size(); ++i)
    if (r.items[i].code == 100 && r.items[i].text_is(marker)) return i + 1;
  return 0;
}

Block* block_of_record(Database& db, const Record* rec) {
  for (auto& b : db.blocks)
    if (b->record == rec) return b.get();
  return nullptr;
}
}  // namespace

AcDbObject::AcDbObject() : m_own(std::make_unique<Record>()) { m_rec = m_own.get(); }

AcDbObject::~AcDbObject() = default;

void AcDbObject::arvAttach(Database* db, Record* rec) {
  m_db = db;
  m_rec = rec;
  m_own.reset();
  m_journaled = false;
}

AcDbObjectId AcDbObject::objectId() const {
  return m_db && database_alive(m_db) ? AcDbObjectId::arvMake(m_db, m_rec->handle) : AcDbObjectId();
}

AcDbObjectId AcDbObject::ownerId() const {
  if (!m_db || !database_alive(m_db)) return AcDbObjectId();
  if (m_rec->parent) return AcDbObjectId::arvMake(m_db, m_rec->parent->handle);
  return AcDbObjectId::arvMake(m_db, m_rec->owner());
}

AcDbDatabase* AcDbObject::database() const { return m_db && database_alive(m_db) ? m_db->api : nullptr; }

Acad::ErrorStatus AcDbObject::close() {
  if (!m_db) return Acad::eNotInDatabase;
  // The changes made while open are done now (the journal counted only the first).
  if (m_journaled && database_alive(m_db)) {
    note_change(m_rec->kind != Kind::Object);
    log_change(*m_db, m_rec);
  }
  delete this;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::erase(bool erasing) {
  if (!m_db) return Acad::eNotInDatabase;
  arvChanging();
  m_rec->erased = erasing;
  return Acad::eOk;
}

bool AcDbObject::isErased() const { return m_rec->erased; }

void AcDbObject::arvChanging() {
  if (m_db && !m_journaled && database_alive(m_db)) {
    journal_before_change(*m_db, m_rec);
    m_journaled = true;
  } else if (m_journaled && database_alive(m_db)) {
    // Journalled once while open, but an index may have looked at the
    // record since: it hears of each change.
    log_change(*m_db, m_rec);
  }
}

double AcDbObject::arvReal(int code, double dflt) const {
  const Item* it = m_rec->find(code);
  return it ? it->v[0] : dflt;
}

void AcDbObject::arvSetReal(int code, double v) {
  arvChanging();
  if (Item* it = m_rec->find(code)) it->v[0] = v;
  else m_rec->items.push_back(Item::real(static_cast<short>(code), v));
}

int64_t AcDbObject::arvInt(int code, int64_t dflt) const { return m_rec->number(code, dflt); }

void AcDbObject::arvSetInt(int code, int64_t v) {
  arvChanging();
  m_rec->set_number(code, v);
}

std::wstring AcDbObject::arvText(int code, const std::wstring& dflt) const { return m_rec->text(code, dflt); }

void AcDbObject::arvSetText(int code, const std::wstring& v) {
  arvChanging();
  m_rec->set_text(code, v);
}

AcGePoint3d AcDbObject::arvPoint(int code, const AcGePoint3d& dflt) const {
  const Item* it = m_rec->find(code);
  return it ? AcGePoint3d(it->v[0], it->v[1], it->v[2]) : dflt;
}

void AcDbObject::arvSetPoint(int code, const AcGePoint3d& p) {
  arvChanging();
  if (Item* it = m_rec->find(code)) { it->v[0] = p.x; it->v[1] = p.y; it->v[2] = p.z; }
  else m_rec->items.push_back(Item::point(static_cast<short>(code), p.x, p.y, p.z));
}

Acad::ErrorStatus acdbOpenObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode, bool openErased) {
  obj = nullptr;
  if (id.isNull()) return Acad::eNullObjectId;
  Record* r = record_of_id(id);
  if (!r) return Acad::eInvalidInput;
  if (r->erased && !openErased) return Acad::eWasErased;
  obj = make_view(*id.arvModel(), r);
  return Acad::eOk;
}

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  return acdbOpenObject(obj, id, mode, openErased);
}

// --- AcDbEntity ---

const ACHAR* AcDbEntity::layer() const {
  m_layerCache = layerName();
  return m_layerCache.c_str();
}

Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* name) {
  if (!name || !*name) return Acad::eInvalidInput;
  if (m_db && !table_lookup(*m_db, L"LAYER", name)) return Acad::eKeyNotFound;
  arvSetText(8, name);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* other) {
  if (!other) return Acad::eInvalidInput;
  for (int code : {8, 62, 6, 48, 370, 60}) {
    const Item* it = other->m_rec->find(code);
    if (!it) continue;
    arvChanging();
    if (Item* mine = m_rec->find(code)) *mine = *it;
    else m_rec->items.push_back(*it);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d& m) {
  arvChanging();
  for (Item& it : m_rec->items) {
    if (it.code < 10 || it.code > 18) continue;
    AcGePoint3d p(it.v[0], it.v[1], it.v[2]);
    p.transformBy(m);
    it.v[0] = p.x; it.v[1] = p.y; it.v[2] = p.z;
  }
  return Acad::eOk;
}

// --- AcDbText and the attributes ---

const ACHAR* AcDbText::textStringConst() const {
  m_textCache = text();
  return m_textCache.c_str();
}

AcDbObjectId AcDbText::textStyle() const {
  Database* db = m_db ? m_db : working();
  if (!db) return AcDbObjectId();
  Record* r = table_lookup(*db, L"STYLE", arvText(7, L"Standard"));
  return r ? AcDbObjectId::arvMake(db, r->handle) : AcDbObjectId();
}

Acad::ErrorStatus AcDbText::setTextStyle(AcDbObjectId id) {
  Record* r = record_of_id(id);
  if (!r || r->type != L"STYLE") return Acad::eWrongObjectType;
  arvSetText(7, r->text(2));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::transformBy(const AcGeMatrix3d& m) {
  double r = rotation();
  AcGeVector3d dir(std::cos(r), std::sin(r), 0);
  dir.transformBy(m);
  AcDbEntity::transformBy(m);
  arvSetReal(50, std::atan2(dir.y, dir.x) < 0 ? std::atan2(dir.y, dir.x) + 2 * M_PI : std::atan2(dir.y, dir.x));
  return Acad::eOk;
}

AcDbAttributeDefinition::AcDbAttributeDefinition() {
  m_rec->type = L"ATTDEF";
  m_rec->items = {Item::point(10, 0, 0, 0), Item::real(40, 1), Item::str(1, L""), Item::str(3, L""),
                  Item::str(2, L""), Item::num(70, 0)};
}

const ACHAR* AcDbAttributeDefinition::tag() const {
  m_tagCache = arvText(2);
  return m_tagCache.c_str();
}

const ACHAR* AcDbAttributeDefinition::prompt() const {
  m_promptCache = arvText(3);
  return m_promptCache.c_str();
}

AcDbAttribute::AcDbAttribute() {
  m_rec->type = L"ATTRIB";
  m_rec->items = {Item::point(10, 0, 0, 0), Item::real(40, 1), Item::str(1, L""), Item::str(2, L""),
                  Item::num(70, 0)};
}

const ACHAR* AcDbAttribute::tag() const {
  m_tagCache = arvText(2);
  return m_tagCache.c_str();
}

// --- AcDbBlockReference ---

AcDbBlockReference::AcDbBlockReference() {
  m_rec->type = L"INSERT";
  m_rec->items = {Item::str(2, L""), Item::point(10, 0, 0, 0), Item::real(41, 1), Item::real(42, 1),
                  Item::real(43, 1), Item::real(50, 0)};
}

AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockId) : AcDbBlockReference() {
  setPosition(position);
  setBlockTableRecord(blockId);
}

AcDbBlockReference::~AcDbBlockReference() = default;

AcDbObjectId AcDbBlockReference::blockTableRecord() const {
  if (!m_db) return m_btr;
  Block* b = block_of(*m_db, arvText(2));
  return b && b->record ? AcDbObjectId::arvMake(m_db, b->record->handle) : AcDbObjectId();
}

Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId id) {
  if (id.isNull()) return Acad::eNullObjectId;
  Record* r = record_of_id(id);
  if (!r || r->type != L"BLOCK_RECORD") return Acad::eWrongObjectType;
  if (m_db && id.arvModel() != m_db) return Acad::eWrongObjectType;
  m_btr = id;
  arvSetText(2, r->text(2));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& s) {
  arvSetReal(41, s.sx);
  arvSetReal(42, s.sy);
  arvSetReal(43, s.sz);
  return Acad::eOk;
}

AcGeVector3d AcDbBlockReference::normal() const {
  const Item* it = m_rec->find(210);
  return it ? AcGeVector3d(it->v[0], it->v[1], it->v[2]) : AcGeVector3d(0, 0, 1);
}

Acad::ErrorStatus AcDbBlockReference::setNormal(const AcGeVector3d& n) {
  arvSetPoint(210, AcGePoint3d(n.x, n.y, n.z));
  return Acad::eOk;
}

namespace {
// Takes a new attribute into the resident reference `ref`.
void attach_attribute(Database& db, Record* ref, AcDbAttribute* att) {
  Record* a = build_entity(db, L"ATTRIB", att->arvRecord()->items, ref->block);
  a->set_text(330, handle_text(ref->handle));  // owned by its insert
  a->parent = ref;
  a->xdata = att->arvRecord()->xdata;
  Record* seqend = (!ref->subs.empty() && ref->subs.back()->type == L"SEQEND") ? ref->subs.back() : nullptr;
  if (!seqend) {
    seqend = build_entity(db, L"SEQEND", {Item::str(8, ref->text(8, L"0"))}, ref->block);
    seqend->set_text(330, handle_text(ref->handle));
    seqend->parent = ref;
    ref->subs.push_back(seqend);
  }
  ref->subs.insert(ref->subs.end() - 1, a);
  if (ref->number(66) == 0) {
    if (Item* f = ref->find(66)) f->n = 1;
    else {
      size_t at = after_marker(*ref, L"AcDbBlockReference");
      ref->items.insert(ref->items.begin() + static_cast<long>(at ? at : ref->items.size()), Item::num(66, 1));
    }
  }
  att->arvAttach(&db, a);
}
}  // namespace

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbAttribute* att) {
  if (!att) return Acad::eNullObjectPointer;
  if (!att->isNewObject()) return Acad::eAlreadyInDb;
  if (!m_db) { arvPendingAttributes.push_back(att); return Acad::eOk; }
  arvChanging();
  attach_attribute(*m_db, m_rec, att);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbObjectId& id, AcDbAttribute* att) {
  Acad::ErrorStatus es = appendAttribute(att);
  id = es == Acad::eOk ? att->objectId() : AcDbObjectId();
  return es;
}

Acad::ErrorStatus AcDbBlockReference::transformBy(const AcGeMatrix3d& m) {
  double r = rotation();
  AcGeVector3d dir(std::cos(r), std::sin(r), 0);
  dir.transformBy(m);
  AcGePoint3d p = position();
  p.transformBy(m);
  setPosition(p);
  double a = std::atan2(dir.y, dir.x);
  setRotation(a < 0 ? a + 2 * M_PI : a);
  return Acad::eOk;
}

// --- block table records ---

Acad::ErrorStatus AcDbBlockTableRecord::getName(const ACHAR*& name) const {
  m_nameCache = arvText(2);
  name = m_nameCache.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::getName(ACHAR*& name) const {
  std::wstring n = arvText(2);
  name = static_cast<ACHAR*>(std::malloc((n.size() + 1) * sizeof(ACHAR)));
  if (!name) return Acad::eInvalidInput;
  std::wmemcpy(name, n.c_str(), n.size() + 1);
  return Acad::eOk;
}

bool AcDbBlockTableRecord::hasAttributeDefinitions() const {
  if (!m_db) return false;
  Block* b = block_of_record(*m_db, m_rec);
  if (!b) return false;
  for (Record* e = b->own.first; e; e = e->next)
    if (e->type == L"ATTDEF" && !e->erased && e->live()) return true;
  return false;
}

bool AcDbBlockTableRecord::isAnonymous() const {
  std::wstring n = arvText(2);
  return !n.empty() && n[0] == L'*' && !isLayout();
}

bool AcDbBlockTableRecord::isLayout() const {
  if (!m_db) return false;
  Block* b = block_of_record(*m_db, m_rec);
  return b && b->layout;
}

AcGePoint3d AcDbBlockTableRecord::origin() const {
  if (!m_db) return AcGePoint3d();
  Block* b = block_of_record(*m_db, m_rec);
  const Item* it = b && b->begin ? b->begin->find(10) : nullptr;
  return it ? AcGePoint3d(it->v[0], it->v[1], it->v[2]) : AcGePoint3d();
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* ent) {
  AcDbObjectId id;
  return appendAcDbEntity(id, ent);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* ent) {
  id.setNull();
  if (!ent) return Acad::eNullObjectPointer;
  if (!ent->isNewObject()) return Acad::eAlreadyInDb;
  if (!m_db || !database_alive(m_db)) return Acad::eNotInDatabase;
  Block* b = block_of_record(*m_db, m_rec);
  if (!b) return Acad::eNotInDatabase;
  std::wstring type = ent->arvType();
  if (type.empty()) return Acad::eNotImplemented;
  Record* src = ent->arvRecord();
  if (type == L"INSERT" && !block_of(*m_db, src->text(2))) return Acad::eInvalidInput;
  for (const Item& it : src->items)
    if (it.code == 8) ensure_layer(*m_db, it.text());
  Record* r = build_entity(*m_db, type, src->items, b);
  r->xdata = src->xdata;
  chain_append(*b->chain, r);
  journal_created(*m_db, r);
  auto* ref = AcDbBlockReference::cast(ent);
  std::vector<AcDbAttribute*> pending;
  if (ref) pending.swap(ref->arvPendingAttributes);
  ent->arvAttach(m_db, r);
  for (AcDbAttribute* a : pending) attach_attribute(*m_db, r, a);
  id = ent->objectId();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& it, bool atBeginning,
                                                    bool skipDeleted) const {
  it = nullptr;
  if (!m_db) return Acad::eNotInDatabase;
  Block* b = block_of_record(*m_db, m_rec);
  if (!b) return Acad::eNotInDatabase;
  it = new AcDbBlockTableRecordIterator;
  for (Record* e = b->chain->first; e; e = e->next)
    if (e->block == b && e->live() && !(skipDeleted && e->erased))
      it->m_ids.push_back(AcDbObjectId::arvMake(m_db, e->handle));
  it->start(atBeginning, skipDeleted);
  return Acad::eOk;
}

void AcDbBlockTableRecordIterator::start(bool atBeginning, bool) {
  m_pos = atBeginning || m_ids.empty() ? 0 : m_ids.size() - 1;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::step(bool forward, bool) {
  if (forward) ++m_pos;
  else m_pos = m_pos == 0 ? m_ids.size() : m_pos - 1;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& id) const {
  if (done()) return Acad::eInvalidInput;
  id = m_ids[m_pos];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& ent, AcDb::OpenMode mode,
                                                          bool openErased) const {
  ent = nullptr;
  if (done()) return Acad::eInvalidInput;
  return acdbOpenObject(ent, m_ids[m_pos], mode, openErased);
}

// --- symbol tables ---

bool AcDbSymbolTable::has(const ACHAR* name) const {
  return name && m_db && table_lookup(*m_db, arvTable, name) != nullptr;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbObjectId& id, bool) const {
  id.setNull();
  if (!name || !m_db) return Acad::eInvalidInput;
  Record* r = table_lookup(*m_db, arvTable, name);
  if (!r) return Acad::eKeyNotFound;
  id = AcDbObjectId::arvMake(m_db, r->handle);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbObject*& rec, AcDb::OpenMode mode,
                                         bool openErased) const {
  rec = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getAt(name, id);
  return es == Acad::eOk ? acdbOpenObject(rec, id, mode, openErased) : es;
}

Acad::ErrorStatus AcDbBlockTable::getAt(const ACHAR* name, AcDbBlockTableRecord*& rec, AcDb::OpenMode mode,
                                        bool openErased) const {
  rec = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = AcDbSymbolTable::getAt(name, id);
  return es == Acad::eOk ? acdbOpenObject(rec, id, mode, openErased) : es;
}

AcDbTextStyleTableRecord::AcDbTextStyleTableRecord() {
  m_rec->type = L"STYLE";
  m_rec->items = {Item::str(2, L""), Item::real(40, 0), Item::real(41, 1), Item::str(3, L"txt")};
}

Acad::ErrorStatus AcDbTextStyleTableRecord::getName(const ACHAR*& name) const {
  m_cache = arvText(2);
  name = m_cache.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::fileName(const ACHAR*& name) const {
  m_fileCache = arvText(3);
  name = m_fileCache.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTable::getAt(const ACHAR* name, AcDbTextStyleTableRecord*& rec, AcDb::OpenMode mode,
                                            bool openErased) const {
  rec = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = AcDbSymbolTable::getAt(name, id);
  return es == Acad::eOk ? acdbOpenObject(rec, id, mode, openErased) : es;
}

Acad::ErrorStatus AcDbTextStyleTable::add(AcDbTextStyleTableRecord* rec) {
  AcDbObjectId id;
  return add(id, rec);
}

Acad::ErrorStatus AcDbTextStyleTable::add(AcDbObjectId& id, AcDbTextStyleTableRecord* rec) {
  id.setNull();
  if (!rec) return Acad::eNullObjectPointer;
  if (!rec->isNewObject()) return Acad::eAlreadyInDb;
  if (!m_db) return Acad::eNotInDatabase;
  std::wstring name = rec->arvRecord()->text(2);
  if (name.empty()) return Acad::eInvalidKey;
  if (table_lookup(*m_db, L"STYLE", name)) return Acad::eDuplicateKey;
  Record* r = make_table_record(*m_db, L"STYLE", rec->arvRecord()->items);
  rec->arvAttach(m_db, r);
  id = rec->objectId();
  return Acad::eOk;
}

// --- dictionaries and Xrecords ---

AcDbDictionary::AcDbDictionary() { m_rec->type = L"DICTIONARY"; }

bool AcDbDictionary::has(const ACHAR* key) const {
  AcDbObjectId id;
  return getAt(key, id) == Acad::eOk;
}

uint32_t AcDbDictionary::numEntries() const { return static_cast<uint32_t>(dict_entries(*m_rec).size()); }

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObjectId& id) const {
  id.setNull();
  if (!key) return Acad::eInvalidKey;
  if (!m_db || !database_alive(m_db)) return Acad::eKeyNotFound;
  uint64_t h = 0;
  size_t at = 0;
  if (!dict_lookup(*m_db, *m_rec, upper(key), h, at) || !record_of_handle(*m_db, h)) return Acad::eKeyNotFound;
  id = AcDbObjectId::arvMake(m_db, h);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObject*& obj, AcDb::OpenMode mode) const {
  obj = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getAt(key, id);
  return es == Acad::eOk ? acdbOpenObject(obj, id, mode, false) : es;
}

Acad::ErrorStatus AcDbDictionary::setAt(const ACHAR* key, AcDbObject* obj, AcDbObjectId& id) {
  id.setNull();
  if (!key || !*key) return Acad::eInvalidKey;
  if (!obj) return Acad::eNullObjectPointer;
  if (!m_db || !database_alive(m_db)) return Acad::eNotInDatabase;
  arvChanging();
  AcDbObjectId old;
  if (getAt(key, old) == Acad::eOk) {
    // The entry's former object goes, as on the host.
    Record* r = record_of_id(old);
    if (r && r != obj->arvRecord()) { journal_before_change(*m_db, r); r->erased = true; }
  }
  Record* target = obj->arvRecord();
  if (obj->isNewObject()) {
    std::wstring type = obj->arvType();
    if (type != L"DICTIONARY" && type != L"XRECORD") return Acad::eNotImplemented;
    Record* r = add_record(*m_db, Kind::Object, type);
    std::wstring dh = handle_text(m_rec->handle);
    r->items = {Item::str(5, handle_text(r->handle)), Item::str(102, L"{ACAD_REACTORS"), Item::str(330, dh),
                Item::str(102, L"}"), Item::str(330, dh)};
    if (type == L"DICTIONARY") {
      r->items.push_back(Item::str(100, L"AcDbDictionary"));
      r->items.push_back(Item::num(281, 1));
    } else {
      r->items.push_back(Item::str(100, L"AcDbXrecord"));
      if (target->items.empty() || target->items[0].code != 280) r->items.push_back(Item::num(280, 1));
    }
    r->items.insert(r->items.end(), target->items.begin(), target->items.end());
    m_db->objects.push_back(r);
    journal_created(*m_db, r);
    obj->arvAttach(m_db, r);
    target = r;
  }
  dict_set(*m_rec, key, target->handle, false);
  log_change(*m_db, m_rec);  // after the lookup above, which the key index answered
  id = obj->objectId();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key) {
  AcDbObjectId id;
  return remove(key, id);
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key, AcDbObjectId& id) {
  if (getAt(key, id) != Acad::eOk) return Acad::eKeyNotFound;
  arvChanging();
  dict_remove(*m_rec, key);
  log_change(*m_db, m_rec);
  return Acad::eOk;
}

AcDbXrecord::AcDbXrecord() {
  m_rec->type = L"XRECORD";
  m_rec->items = {Item::num(280, 1)};
}

namespace {
// Where an Xrecord's data starts: behind its marker and cloning flag.
size_t xrecord_data(const Record& r) {
  size_t i = after_marker(r, L"AcDbXrecord");
  if (i < r.items.size() && r.items[i].code == 280) ++i;
  return i;
}
}  // namespace

Acad::ErrorStatus AcDbXrecord::rbChain(resbuf** chain, AcDbDatabase*) const {
  if (!chain) return Acad::eInvalidInput;
  ListBuilder b;
  Database* db = m_db ? m_db : working();
  for (size_t i = xrecord_data(*m_rec); i < m_rec->items.size(); ++i)
    if (db) b.add(rb_of_item(*db, m_rec->items[i]));
  *chain = b.head;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf& chain, AcDbDatabase*) {
  std::vector<Item> data;
  for (const resbuf* rb = &chain; rb; rb = rb->rbnext) {
    Item it;
    if (rb->restype >= 1000 || rb->restype == 0 || rb->restype == 5 || rb->restype == 105 ||
        !item_of_rb(rb, it))
      return Acad::eInvalidDxfCode;
    data.push_back(std::move(it));
  }
  arvChanging();
  size_t at = xrecord_data(*m_rec);
  m_rec->items.erase(m_rec->items.begin() + static_cast<long>(at), m_rec->items.end());
  m_rec->items.insert(m_rec->items.end(), data.begin(), data.end());
  return Acad::eOk;
}
