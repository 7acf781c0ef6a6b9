// The ADS symbol table and dictionary calls: acdbTblNext, acdbTblSearch,
// acdbTblObjName, acdbRegApp, acdbNamedObjDict, acdbDictSearch,
// acdbDictNext, acdbDictAdd, acdbDictRemove, acdbDictRename, and the making
// of objects (dictionaries, Xrecords, groups) for acdbEntMakeX.
//
// A table record's list, as these calls hand it out, is its type and data
// groups only: no name, handle, owner or subclass markers. The BLOCK table
// of ADS is the set of block definitions (their BLOCK entities) without the
// model and paper spaces; its lists carry the -2 first entity.
#include "arx/dbads.h"
#include "dbents.h"
#include "dbhost.h"

namespace arv::db {

namespace {

// The list of a table record as acdbTblNext/acdbTblSearch give it.
resbuf* table_list(Database& db, Record* r, const std::wstring& type) {
  // The list starts with the type as group 0 and then copies the record's groups in order. It
  // leaves out reactor brackets, subclass markers, groups 5, 105 and 330, and any group whose
  // value kind is a name or a handle. The trailing group comes from first_entity_rb.
  ListBuilder b;
  // The type string is copied into its own malloc'd buffer, and the size + 1 takes the terminating
  // null with it.
  resbuf* t = acutNewRb(0);
  t->resval.rstring = static_cast<ACHAR*>(std::malloc((type.size() + 1) * sizeof(ACHAR)));
  std::wmemcpy(t->resval.rstring, type.c_str(), type.size() + 1);
  b.add(t);
  bool in_reactors = false;
  for (const Item& it : r->items) {
    // A 102 whose text starts with '{' opens a bracket and the next 102 (the "}") closes it. No
    // 102 group is ever copied.
    if (it.code == 102) { in_reactors = it.text_at(0) == L'{'; continue; }
    if (in_reactors || it.code == 100 || it.code == 5 || it.code == 105 || it.code == 330) continue;
    AcdbValueKind k = acdbValueKind(it.code);
    if (k == kArvName || k == kArvHandle) continue;
    b.add(rb_of_item(db, it));
  }
  b.add(first_entity_rb(db, r));
  return b.head;
}

// The ADS walk of a table: its records, or for BLOCK the definitions.
std::vector<Record*> walk_of(Database& db, const std::wstring& tname) {
  // BLOCK walks db.blocks in order and keeps only blocks that are not layouts and whose BLOCK
  // entity and block record are both live.
  std::vector<Record*> out;
  if (tname == L"BLOCK") {
    for (auto& b : db.blocks)
      if (!b->layout && b->begin && b->begin->live() && b->record && b->record->live()) out.push_back(b->begin);
    return out;
  }
  // Other tables give their live, unerased records in table order; an unknown table gives an empty
  // walk.
  if (Table* t = table(db, tname))
    for (Record* r : t->records)
      if (r->live() && !r->erased) out.push_back(r);
  return out;
}

// acdbTblNext positions by table; the BLOCK walk keeps its own.
size_t g_block_walk = 0;
// The BLOCK position is one for the whole process: it restarts at 0 whenever the database differs
// from the one it was last used on.
const Database* g_block_walk_db = nullptr;

size_t& walk_position(Database& db, const std::wstring& tname) {
  if (tname == L"BLOCK") {
    if (g_block_walk_db != &db) { g_block_walk_db = &db; g_block_walk = 0; }
    return g_block_walk;
  }
  // table() is taken as non-null here; both callers check known_table first.
  return table(db, tname)->walk;
}

bool known_table(Database& db, const std::wstring& tname) {
  // BLOCK is always known, while BLOCK_RECORD is refused even when the drawing has that table.
  return tname == L"BLOCK" || (tname != L"BLOCK_RECORD" && table(db, tname) != nullptr);
}

Record* dictionary_of(const ads_name n) {
  // Null unless there is a working drawing, the name resolves, the name's tag belongs to the
  // working drawing, and the record is a DICTIONARY.
  Database* db = working();
  Record* r = record_of_name(n);
  if (!db || !r || database_of_tag(n[1]) != db || r->type != L"DICTIONARY") return nullptr;
  return r;
}

// Makes `owner` the owner of `obj`, with the reactor the host writes.
void set_owner(Database& db, Record* obj, Record* owner) {
  // The leading 5/105 groups are kept. The old ACAD_REACTORS bracket and the old owner are
  // dropped, then a fresh bracket and owner are written. With owner 2F, {5 A, 102 {ACAD_REACTORS,
  // 330 1C, 102 }, 330 1C, 100 AcDbXrecord} becomes {5 A, 102 {ACAD_REACTORS, 330 2F, 102 }, 330
  // 2F, 100 AcDbXrecord}. A null owner writes just 330 "0" with no bracket.
  journal_before_change(db, obj);
  std::wstring oh = owner ? handle_text(owner->handle) : L"0";
  std::vector<Item> items;
  size_t i = 0;
  for (; i < obj->items.size() && (obj->items[i].code == 5 || obj->items[i].code == 105); ++i)
    items.push_back(obj->items[i]);
  // Drop the old reactor group and owner.
  bool in_reactors = false;
  for (; i < obj->items.size(); ++i) {
    const Item& it = obj->items[i];
    if (it.code == 102 && it.text_is(L"{ACAD_REACTORS")) { in_reactors = true; continue; }
    if (in_reactors) { if (it.code == 102) in_reactors = false; continue; }
    // The old owner group is skipped and copying resumes after it.
    if (it.code == 330) { ++i; break; }
    // With no owner before the first subclass marker, the marker and everything after it stay as
    // they are.
    if (it.code == 100) break;
    items.push_back(it);
  }
  if (owner) {
    items.push_back(Item::str(102, L"{ACAD_REACTORS"));
    items.push_back(Item::str(330, oh));
    items.push_back(Item::str(102, L"}"));
  }
  items.push_back(Item::str(330, oh));
  items.insert(items.end(), obj->items.begin() + static_cast<long>(i), obj->items.end());
  obj->items = std::move(items);
}

}  // namespace

// Group 0 or RTDXF0 gives the type in upper case. -1 is skipped, and -3 ends the reading, so XData
// is not taken. Reactor brackets and 5 are dropped. Unknown types get the DictionaryVariables
// marker.
int objmake(Database& db, const resbuf* list, Record** made) {
  if (made) *made = nullptr;
  std::wstring type;
  std::vector<Item> items;
  Record* owner = nullptr;
  bool has_markers = false;
  bool in_reactors = false;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == 0 || rb->restype == RTDXF0) { type = rb->resval.rstring ? upper(rb->resval.rstring) : L""; continue; }
    if (rb->restype == -1 || rb->restype == -3) { if (rb->restype == -3) break; continue; }
    Item it;
    // On a group that cannot be converted, nothing is made and *made stays null.
    if (!item_of_rb(rb, it)) { host_set_errno(kErrMissingField); return RTREJ; }
    if (it.code == 102) { in_reactors = it.text_at(0) == L'{'; continue; }
    if (in_reactors || it.code == 5) continue;
    // Only the first 330 before any subclass marker is the owner and is not copied. A handle that
    // names no record leaves the object without an owner.
    if (it.code == 330 && !owner && !has_markers) { owner = record_of_handle(db, it.handle()); continue; }
    if (it.code == 100) has_markers = true;
    items.push_back(std::move(it));
  }
  const wchar_t* marker = type == L"DICTIONARY" ? L"AcDbDictionary"
                          : type == L"XRECORD"  ? L"AcDbXrecord"
                          : type == L"GROUP"    ? L"AcDbGroup"
                                                : L"DictionaryVariables";
  Record* r = add_record(db, Kind::Object, type);
  r->items.push_back(Item::str(5, handle_text(r->handle)));
  // This placeholder owner is what set_owner replaces when an owner was given.
  r->items.push_back(Item::str(330, L"0"));
  if (!has_markers) r->items.push_back(Item::str(100, marker));
  if (type == L"GROUP" && !has_markers) {
    // The host's group layout: description, flags, members.
    std::vector<Item> head = {Item::str(300, L""), Item::num(70, 0), Item::num(71, 1)};
    for (Item& h : head)
      for (const Item& it : items)
        if (it.code == h.code) h = it;
    r->items.insert(r->items.end(), head.begin(), head.end());
    for (const Item& it : items)
      if (it.code == 340) r->items.push_back(it);
  } else if (type == L"XRECORD" && !has_markers) {
    bool flag = false;
    for (const Item& it : items) flag = flag || it.code == 280;
    // An Xrecord whose list has no 280 gets 280 = 1 ahead of its data.
    if (!flag) r->items.push_back(Item::num(280, 1));
    r->items.insert(r->items.end(), items.begin(), items.end());
  } else {
    r->items.insert(r->items.end(), items.begin(), items.end());
  }
  db.objects.push_back(r);
  journal_created(db, r);
  // set_owner journals its own change after the creation, so undo restores the owner first and
  // then kills the record.
  if (owner) set_owner(db, r, owner);
  if (type == L"GROUP") sync_group_reactors(db, r);
  if (made) *made = r;
  return RTNORM;
}

}  // namespace arv::db

using namespace arv::db;

resbuf* acdbTblNext(const ACHAR* tblname, int rewind) {
  Database* db = working();
  if (!db || !tblname) return nullptr;
  // The walk is rebuilt on every call, so the stored position indexes the current set of live
  // records.
  std::wstring t = upper(tblname);
  if (!known_table(*db, t)) { host_set_errno(kErrBadTable); return nullptr; }
  std::vector<Record*> recs = walk_of(*db, t);
  size_t& pos = walk_position(*db, t);
  if (rewind) pos = 0;
  // The end of the walk returns null without setting errno, and the position stays past the end
  // until a rewind.
  if (pos >= recs.size()) return nullptr;
  Record* r = recs[pos++];
  return table_list(*db, r, t);
}

resbuf* acdbTblSearch(const ACHAR* tblname, const ACHAR* sym, int setnext) {
  Database* db = working();
  if (!db || !tblname || !sym) return nullptr;
  std::wstring t = upper(tblname);
  if (!known_table(*db, t)) { host_set_errno(kErrBadTable); return nullptr; }
  Record* r = nullptr;
  if (t == L"BLOCK") {
    // The BLOCK search skips layout blocks and dead BLOCK entities, and other tables skip erased
    // records.
    Block* b = block_of(*db, sym);
    if (b && !b->layout && b->begin && b->begin->live()) r = b->begin;
  } else {
    r = table_lookup(*db, t, sym);
    if (r && r->erased) r = nullptr;
  }
  if (!r) return nullptr;
  // setnext puts the position just past the found record, so the next acdbTblNext gives the record
  // after it.
  if (setnext) {
    std::vector<Record*> recs = walk_of(*db, t);
    for (size_t i = 0; i < recs.size(); ++i)
      if (recs[i] == r) walk_position(*db, t) = i + 1;
  }
  return table_list(*db, r, t);
}

int acdbTblObjName(const ACHAR* tblname, const ACHAR* sym, ads_name result) {
  Database* db = working();
  // The result is zeroed first, so every failure leaves it zero.
  if (result) result[0] = result[1] = 0;
  if (!db || !tblname || !sym || !result) return RTERROR;
  std::wstring t = upper(tblname);
  Record* r = nullptr;
  // Unlike acdbTblSearch, this checks no table, and it also finds erased records and layout
  // blocks.
  if (t == L"BLOCK") {
    if (Block* b = block_of(*db, sym)) r = b->begin;
  } else {
    r = table_lookup(*db, t, sym);
  }
  if (!r) { host_set_errno(kErrBadTable); return RTERROR; }
  name_of(*db, r, result);
  return RTNORM;
}

int acdbRegApp(const ACHAR* appname) {
  Database* db = working();
  if (!db || !appname || !*appname) return RTERROR;
  std::wstring n = appname;
  // Names over 255 characters, with any of these characters or spaces, or already registered fail
  // with RTERROR and no errno.
  if (n.size() > 255 || n.find_first_of(L"<>/\\\":;?*|,=` ") != std::wstring::npos) return RTERROR;
  if (table_lookup(*db, L"APPID", n)) return RTERROR;
  make_table_record(*db, L"APPID", {Item::str(2, n)});
  return RTNORM;
}

int acdbNamedObjDict(ads_name result) {
  Database* db = working();
  if (result) result[0] = result[1] = 0;
  Record* r = db ? named_object_dict(*db) : nullptr;
  if (!r || !result) return RTERROR;
  name_of(*db, r, result);
  return RTNORM;
}

namespace {
// acdbDictNext positions, per dictionary.
std::unordered_map<const Record*, size_t> g_dict_walk;
}

resbuf* acdbDictSearch(const ads_name dict, const ACHAR* sym, int setnext) {
  Record* d = dictionary_of(dict);
  if (!d || !sym) return nullptr;
  // dictionary_of only succeeds with a working drawing, so this dereference has one.
  Database& db = *working();
  uint64_t h = 0;
  size_t i = 0;
  if (!dict_lookup(db, *d, upper(sym), h, i)) return nullptr;
  Record* r = record_of_handle(db, h);
  if (!r) return nullptr;
  // dict_lookup gives the entry's index, so the next acdbDictNext starts at the entry after it.
  if (setnext) g_dict_walk[d] = i + 1;
  return list_of_record(db, r, nullptr);
}

resbuf* acdbDictNext(const ads_name dict, int rewind) {
  Record* d = dictionary_of(dict);
  if (!d) return nullptr;
  Database& db = *working();
  auto entries = dict_entries(*d);
  // operator[] starts a dictionary never walked before at position 0.
  size_t& pos = g_dict_walk[d];
  if (rewind) pos = 0;
  while (pos < entries.size()) {
    // Entries whose record is missing or erased are passed over, and the position moves past them.
    Record* r = record_of_handle(db, entries[pos++].second);
    if (r && !r->erased) return list_of_record(db, r, nullptr);
  }
  return nullptr;
}

int acdbDictAdd(const ads_name dict, const ACHAR* sym, const ads_name newobj) {
  Record* d = dictionary_of(dict);
  if (!d || !sym || !*sym) return RTERROR;
  Database& db = *working();
  Record* obj = record_of_name(newobj);
  // The new entry must be an object of the same drawing, and a key already present (compared in
  // upper case) fails.
  if (!obj || database_of_tag(newobj[1]) != &db || obj->kind != Kind::Object) return RTERROR;
  uint64_t h = 0;
  size_t at = 0;
  if (dict_lookup(db, *d, upper(sym), h, at)) return RTERROR;
  // The append is journalled before dict_append so undo cuts the dictionary back to its old group
  // count.
  journal_before_append(db, d);
  dict_append(*d, sym, obj->handle, false);
  set_owner(db, obj, d);
  return RTNORM;
}

int acdbDictRemove(const ads_name dict, const ACHAR* sym) {
  Record* d = dictionary_of(dict);
  if (!d || !sym) return RTERROR;
  Database& db = *working();
  uint64_t h = 0;
  for (const auto& e : dict_entries(*d))
    if (upper(e.first) == upper(sym)) h = e.second;
  if (!h) return RTERROR;
  journal_before_change(db, d);
  dict_remove(*d, sym);
  // The removed object stays in the drawing with owner "0" and no reactor bracket.
  if (Record* obj = record_of_handle(db, h)) set_owner(db, obj, nullptr);
  return RTNORM;
}

int acdbDictRename(const ads_name dict, const ACHAR* oldsym, const ACHAR* newsym) {
  Record* d = dictionary_of(dict);
  if (!d || !oldsym || !newsym || !*newsym) return RTERROR;
  Database& db = *working();
  Item* key = nullptr;
  for (Item& it : d->items) {
    if (it.code != 3) continue;
    // A different key already spelled like newsym fails. Keys "A" and "B": renaming "a" to "b"
    // fails, while renaming "a" to "A" passes because that key is the one being renamed.
    if (upper(it.text()) == upper(newsym) && upper(it.text()) != upper(oldsym)) return RTERROR;
    if (upper(it.text()) == upper(oldsym)) key = &it;
  }
  if (!key) return RTERROR;
  size_t index = static_cast<size_t>(key - d->items.data());
  journal_before_change(db, d);
  d->items[index].set_text(newsym);
  return RTNORM;
}
