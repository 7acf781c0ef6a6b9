// AcDbDatabase's own calls: reading a drawing file (DXF where the host reads
// DWG), saving, opening its tables and dictionary, and inserting a whole
// drawing as a block definition.
//
// Inserting copies the source's model space entities into a block of this
// drawing, with new handles, and brings along what they name and this
// drawing lacks: layers, linetypes, text styles, applications of their
// XData and the blocks their inserts use (recursively). The source drawing
// is never changed.
#include <cwctype>
#include <unordered_map>

#include "arx/dbmain.h"
#include "dbents.h"
#include "dbmodel.h"
#include "dxf.h"
#include "platform/paths.h"

namespace arv::db {
bool read_file(const std::string& path, std::string& bytes);
}  // namespace arv::db

using namespace arv::db;

namespace {

std::string native(const std::wstring& windows_path) { return arv::windows_to_native(windows_path, false); }

bool ends_with_ci(const std::wstring& s, const wchar_t* tail) {
  size_t n = std::wcslen(tail);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::towupper(s[s.size() - n + i]) != std::towupper(tail[i])) return false;
  return true;
}

// Copies the table record `name` of `table` from src into dst when dst lacks it.
void copy_symbol(Database& src, Database& dst, const std::wstring& table, const std::wstring& name) {
  if (name.empty() || table_lookup(dst, table, name)) return;
  Record* r = table_lookup(src, table, name);
  std::vector<Item> given = {Item::str(2, name)};
  if (r) {
    size_t start = 0;
    for (size_t i = 0; i < r->items.size(); ++i)
      if (r->items[i].code == 100) start = i + 1;
    for (size_t i = start; i < r->items.size(); ++i) {
      const Item& it = r->items[i];
      AcdbValueKind k = acdbValueKind(it.code);
      if (it.code != 2 && k != kArvName && k != kArvHandle) given.push_back(it);
    }
  }
  make_table_record(dst, table, given);
}

class Inserter {
 public:
  Inserter(Database& src, Database& dst) : src_(src), dst_(dst) {}

  // Fills `into` with copies of the main entities of `chain` that belong to
  // block `from` (null: every one).
  void copy_chain(const Chain& chain, const Block* from, Block* into) {
    for (Record* e = chain.first; e; e = e->next) {
      if (e->erased || !e->live() || (from && e->block != from)) continue;
      Record* c = copy(e, into);
      chain_append(into->own, c);
      for (Record* s : e->subs)
        if (s->live()) {
          Record* cs = copy(s, into);
          cs->set_text(330, handle_text(c->handle));  // owned by its main entity
          cs->parent = c;
          c->subs.push_back(cs);
        }
    }
  }

  // A new block of dst named `name` holding a copy of `from`'s definition.
  Block* copy_block(const Block& from, const std::wstring& name) {
    Block* b = make_block(name, from.begin ? from.begin->number(70) & ~int64_t(2) : 0, base_of(from));
    copy_chain(from.own, nullptr, b);
    finish(b);
    return b;
  }

  Block* make_block(const std::wstring& name, int64_t flags, const double base[3]) {
    return new_block(dst_, name, flags, base, false);
  }

  // Sets the has-attributes flag once the entities are in.
  void finish(Block* b) {
    bool attdefs = false;
    for (Record* e = b->own.first; e; e = e->next)
      attdefs = attdefs || (e->type == L"ATTDEF" && !(e->number(70) & 2));
    if (Item* f = b->begin->find(70)) f->n = attdefs ? (f->n | 2) : (f->n & ~int64_t(2));
  }

  static const double* base_of(const Block& b) {
    static double zero[3] = {0, 0, 0};
    const Item* it = b.begin ? b.begin->find(10) : nullptr;
    return it ? it->v : zero;
  }

 private:
  Database& src_;
  Database& dst_;

  Record* copy(Record* e, Block* into) {
    Record* c = add_record(dst_, Kind::Entity, e->type);
    c->block = into;
    bool owner_done = false;
    bool in_reactors = false;
    for (const Item& it : e->items) {
      if (it.code == 102) { in_reactors = it.text_at(0) == L'{'; continue; }
      if (in_reactors) continue;  // groups and other reactors stay behind
      Item n = it;
      if (it.code == 5) n.set_text(handle_text(c->handle));
      else if (it.code == 330 && !owner_done) { n.set_text(handle_text(into->record->handle)); owner_done = true; }
      else if (acdbValueKind(it.code) == kArvName) n.set_text(L"0");
      c->items.push_back(std::move(n));
    }
    c->xdata = e->xdata;
    for (const Item& x : c->xdata)
      if (x.code == 1001) copy_symbol(src_, dst_, L"APPID", x.text());
    // What the entity names must exist here too.
    std::wstring layer = c->text(8, L"0");
    copy_symbol(src_, dst_, L"LAYER", layer);
    copy_symbol(src_, dst_, L"LTYPE", c->text(6));
    if (c->type == L"TEXT" || c->type == L"MTEXT" || c->type == L"ATTDEF" || c->type == L"ATTRIB")
      copy_symbol(src_, dst_, L"STYLE", c->text(7));
    if (c->type == L"INSERT" || c->type == L"DIMENSION") {
      Item* bn = c->find(2);
      Block* sb = bn ? block_of(src_, bn->text()) : nullptr;
      if (sb && !sb->layout) {
        bool anonymous = bn->text_at(0) == L'*';
        if (anonymous) {
          std::wstring name;
          for (int n = 1;; ++n) {
            name = bn->text().substr(0, 2) + std::to_wstring(n);
            if (!block_of(dst_, name)) break;
          }
          bn->set_text(copy_block(*sb, name)->name);
        } else if (!block_of(dst_, bn->text())) {
          copy_block(*sb, bn->text());
        }
      }
    }
    return c;
  }
};

}  // namespace

Acad::ErrorStatus AcDbDatabase::readDwgFile(const ACHAR* fileName, int, bool, const wchar_t*) {
  if (!fileName || !*fileName) return Acad::eInvalidInput;
  std::wstring name = fileName;
  std::string bytes;
  bool found = read_file(native(name), bytes);
  if (!found && ends_with_ci(name, L".dwg")) {
    // Block drawings come as DXF in this installation.
    std::wstring dxf = name.substr(0, name.size() - 4) + L".dxf";
    found = read_file(native(dxf), bytes);
  }
  if (!found) return Acad::eFileNotFound;
  m_readError.clear();
  auto model = parse_dxf(bytes, m_readError);
  if (!model) return Acad::eFilerError;
  m_readError.clear();
  arvAdopt(model.release());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR* fileName) {
  if (!fileName || !*fileName) return Acad::eInvalidInput;
  std::wstring error;
  return save_dxf(*m_model, native(fileName), error) ? Acad::eOk : Acad::eFilerError;
}

Acad::ErrorStatus AcDbDatabase::insert(AcDbObjectId& blockId, const ACHAR* blockName, AcDbDatabase* source,
                                       bool) {
  blockId.setNull();
  if (!source || source == this || !blockName || !*blockName) return Acad::eInvalidInput;
  Database& src = *source->arvModel();
  Database& dst = *m_model;
  Block* ms = block_of(src, L"*Model_Space");
  if (!ms) return Acad::eInvalidInput;
  Block* existing = block_of(dst, blockName);
  if (existing && existing->layout) return Acad::eInvalidInput;
  double base[3] = {0, 0, 0};
  for (const auto& [name, items] : src.header)
    if (name == L"$INSBASE" && !items.empty())
      for (int i = 0; i < 3; ++i) base[i] = items[0].v[i];
  Inserter ins(src, dst);
  Block* b;
  if (existing) {
    // A redefinition: the old entities go, the record (and the inserts
    // that name it) stays.
    for (Record* e = existing->own.first; e; e = e->next) {
      journal_before_change(dst, e);
      e->erased = true;
    }
    existing->own = Chain();
    journal_before_change(dst, existing->begin);
    if (Item* p = existing->begin->find(10))
      for (int i = 0; i < 3; ++i) p->v[i] = base[i];
    b = existing;
  } else {
    b = ins.make_block(blockName, 0, base);
  }
  ins.copy_chain(src.layout_chain, ms, b);
  ins.finish(b);
  blockId = AcDbObjectId::arvMake(&dst, b->record->handle);
  return Acad::eOk;
}

namespace {
template <class T>
Acad::ErrorStatus open_table(Database& db, const wchar_t* name, T*& out) {
  out = nullptr;
  Table* t = table(db, name);
  if (!t) return Acad::eNotInDatabase;
  AcDbObject* o = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(o, AcDbObjectId::arvMake(&db, t->head->handle), AcDb::kForRead);
  if (es != Acad::eOk) return es;
  out = T::cast(o);
  if (!out) { o->close(); return Acad::eWrongObjectType; }
  return Acad::eOk;
}
}  // namespace

Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& t, AcDb::OpenMode) {
  return open_table(*m_model, L"BLOCK_RECORD", t);
}

Acad::ErrorStatus AcDbDatabase::getTextStyleTable(AcDbTextStyleTable*& t, AcDb::OpenMode) {
  return open_table(*m_model, L"STYLE", t);
}

Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode) {
  dict = nullptr;
  Record* nod = named_object_dict(*m_model);
  if (!nod) return Acad::eNotInDatabase;
  return acdbOpenObject(dict, AcDbObjectId::arvMake(m_model, nod->handle), mode);
}

AcDbObjectId AcDbDatabase::textstyle() const {
  std::wstring name = L"Standard";
  for (const auto& [n, items] : m_model->header)
    if (n == L"$TEXTSTYLE" && !items.empty()) name = items[0].text();
  Record* r = table_lookup(*m_model, L"STYLE", name);
  if (!r) r = table_lookup(*m_model, L"STYLE", L"Standard");
  return r ? AcDbObjectId::arvMake(m_model, r->handle) : AcDbObjectId();
}

AcDbObjectId AcDbDatabase::clayer() const {
  std::wstring name = L"0";
  for (const auto& [n, items] : m_model->header)
    if (n == L"$CLAYER" && !items.empty()) name = items[0].text();
  Record* r = table_lookup(*m_model, L"LAYER", name);
  if (!r) r = table_lookup(*m_model, L"LAYER", L"0");
  return r ? AcDbObjectId::arvMake(m_model, r->handle) : AcDbObjectId();
}
