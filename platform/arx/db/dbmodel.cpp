// The drawing database's records, handles, entity names, tables, blocks and
// dictionaries: the building blocks that the ADS calls, the object API and
// the DXF reader and writer share. See dbmodel.h for the picture.
#include "dbmodel.h"

#include "arx/sysvars.h"

#include <bit>
#include <cwctype>
#include <deque>
#include <type_traits>
#include <unordered_set>
#include <mutex>

#include "dbchange.h"
#include "dxf.h"

namespace arv::db {

// --- Items ---

namespace {

// The side store of long texts and binary chunks. Entries are reused once
// their item lets them go; a deque never moves them.
struct SideEntry {
  std::wstring text;
  std::vector<unsigned char> bin;
};
// An item's ref_ is its entry's index plus one, so a ref_ of 0 means the item has no side entry.
std::deque<SideEntry> g_side;
// Indexes, already plus one, of entries that release handed back; side_take uses them before it
// grows the deque.
std::vector<uint32_t> g_side_free;

// Returns a ref_ value: a freed index if any, else the new deque size. A first call on an empty
// store gives 1, which is g_side[0].
uint32_t side_take() {
  if (!g_side_free.empty()) {
    uint32_t r = g_side_free.back();
    g_side_free.pop_back();
    return r;
  }
  g_side.emplace_back();
  return static_cast<uint32_t>(g_side.size());
}

// Lets bin() return a reference when the item has no side entry.
const std::vector<unsigned char> kNoBytes;

}  // namespace

// Empties the text and the bytes by swapping with fresh objects, so their memory goes now and not
// when the entry is taken again. The index then goes to the free list. A long text becomes no
// text, while a short rep_ is left as it is.
void Item::release() {
  SideEntry& e = g_side[ref_ - 1];
  std::wstring().swap(e.text);
  std::vector<unsigned char>().swap(e.bin);
  g_side_free.push_back(ref_);
  ref_ = 0;
  if (rep_ == kLong) rep_ = kNoText;
}

// Each item owns its own side entry: a copy takes a fresh one and copies both text and bytes into
// it, so the two items never share an entry.
Item::Item(const Item& o) : code(o.code), has_z(o.has_z), rep_(o.rep_) {
  copy_value(o);
  if (o.ref_) {
    ref_ = side_take();
    g_side[ref_ - 1] = g_side[o.ref_ - 1];
  }
}

// Reuses this item's entry when it has one and takes one only if needed; if the source has none,
// this item's entry is released.
Item& Item::operator=(const Item& o) {
  if (this == &o) return *this;
  if (o.ref_) {
    if (!ref_) ref_ = side_take();
    g_side[ref_ - 1] = g_side[o.ref_ - 1];
  } else if (ref_) {
    release();
  }
  copy_value(o);
  code = o.code;
  has_z = o.has_z;
  rep_ = o.rep_;
  return *this;
}

// Takes over the source's entry without copying it. The source is left with ref_ 0 and no text, so
// its later release or assignment cannot free the entry it gave away.
Item& Item::operator=(Item&& o) noexcept {
  if (this == &o) return *this;
  if (ref_) release();
  copy_value(o);
  code = o.code;
  has_z = o.has_z;
  rep_ = o.rep_;
  ref_ = o.ref_;
  o.ref_ = 0;
  o.rep_ = kNoText;
  return *this;
}

// Takes an entry on first use but leaves rep_ alone; set_long is what marks the item as long text.
std::wstring& Item::long_text() {
  if (!ref_) ref_ = side_take();
  return g_side[ref_ - 1].text;
}

// An entry held only for binary bytes does not count as text: rep_ must also be kLong.
const std::wstring* Item::long_text_if() const { return rep_ == kLong && ref_ ? &g_side[ref_ - 1].text : nullptr; }

std::wstring Item::text() const {
  std::wstring out;
  append_text(out);
  return out;
}

void Item::append_text(std::wstring& out) const {
  if (const std::wstring* t = long_text_if()) {
    out += *t;
    return;
  }
  std::string_view b;
  short_text(b);
  for (char c : b) out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
}

// Compares without building a wide string; a short text matches only a wide string of the same
// length whose characters equal its bytes.
bool Item::text_is(std::wstring_view t) const {
  if (const std::wstring* l = long_text_if()) return *l == t;
  std::string_view b;
  short_text(b);
  if (b.size() != t.size()) return false;
  for (size_t i = 0; i < b.size(); ++i)
    if (static_cast<wchar_t>(static_cast<unsigned char>(b[i])) != t[i]) return false;
  return true;
}

size_t Item::text_size() const {
  if (const std::wstring* l = long_text_if()) return l->size();
  std::string_view b;
  short_text(b);
  return b.size();
}

// Past the end it returns 0 and does not throw, in both forms.
wchar_t Item::text_at(size_t i) const {
  if (const std::wstring* l = long_text_if()) return i < l->size() ? (*l)[i] : 0;
  std::string_view b;
  short_text(b);
  return i < b.size() ? static_cast<wchar_t>(static_cast<unsigned char>(b[i])) : 0;
}

// Any side entry is released first, so a short text also drops the item's binary bytes.
void Item::set_short(std::string_view t) {
  if (ref_) release();
  char* b = reinterpret_cast<char*>(v);
  std::memset(b, 0, kShortMax);
  if (!t.empty()) std::memcpy(b, t.data(), t.size());
  // The length lives in rep_ as an offset from kShort0: for "ABC", rep_ is kShort0 + 3.
  rep_ = static_cast<uint8_t>(kShort0 + t.size());
}

// Binary bytes are dropped and the inline buffer is cleared, so text, bytes and inline value never
// stand together.
std::wstring& Item::set_long() {
  std::wstring& l = long_text();
  if (!g_side[ref_ - 1].bin.empty()) std::vector<unsigned char>().swap(g_side[ref_ - 1].bin);
  std::memset(static_cast<void*>(v), 0, sizeof v);
  rep_ = kLong;
  return l;
}

void Item::set_text(std::wstring_view t) {
  char bytes[kShortMax];
  // When the text is too long, fits starts false and the loop copies nothing, so bytes is never
  // overrun.
  bool fits = t.size() <= kShortMax;
  for (size_t i = 0; fits && i < t.size(); ++i) {
    fits = static_cast<uint32_t>(t[i]) < 0x100;
    bytes[i] = static_cast<char>(static_cast<unsigned char>(t[i]));
  }
  if (fits) set_short(std::string_view(bytes, t.size()));
  else set_long().assign(t);
}

// Bytes longer than kShortMax are widened one per character, as append_text would read them back.
void Item::set_text_bytes(std::string_view t) {
  if (t.size() <= kShortMax) {
    set_short(t);
    return;
  }
  std::wstring& l = set_long();
  l.resize(t.size());
  for (size_t i = 0; i < t.size(); ++i) l[i] = static_cast<wchar_t>(static_cast<unsigned char>(t[i]));
}

uint64_t Item::handle() const {
  if (const std::wstring* l = long_text_if()) return parse_handle(*l);
  std::string_view b;
  short_text(b);
  return parse_handle(b);
}

// Items without an entry share the one empty vector.
const std::vector<unsigned char>& Item::bin() const { return ref_ ? g_side[ref_ - 1].bin : kNoBytes; }

// Like long_text, this takes an entry on first use and leaves rep_ unchanged.
std::vector<unsigned char>& Item::bin_mut() {
  if (!ref_) ref_ = side_take();
  return g_side[ref_ - 1].bin;
}

// --- type names and the handle index ---

const std::wstring& TypeName::intern(const std::wstring& s) {
  // Type names of every drawing of the process; a node set never moves them.
  static std::unordered_set<std::wstring> names;
  // Equal names give the same reference, and a node-based set keeps it valid as more names are
  // added.
  return *names.insert(s).first;
}

// An open-addressed table with linear probing. Handle 0 marks an empty slot, so 0 cannot be
// stored.
void HandleIndex::insert(uint64_t h, Record* r) {
  // Keeps the table at most half full. With 64 slots the 32nd handle still fits, since (31+1)*2 =
  // 64; the 33rd makes 66 > 64 and the table grows to 128.
  if ((used_ + 1) * 2 > slots_.size()) {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.resize(old.empty() ? 64 : old.size() * 2);
    // The slot count is always a power of two, so countr_zero is its log2: 64 slots give a shift_
    // of 58. The re-insertion below cannot grow again, because the new table is twice as large.
    shift_ = 64 - std::countr_zero(slots_.size());
    used_ = 0;
    for (const Slot& s : old)
      if (s.handle) insert(s.handle, s.record);
  }
  // Probes forward, wrapping by mask, until it finds an empty slot or the same handle. A handle
  // already present has its record replaced, and used_ stays the same.
  size_t i = place(h);
  while (slots_[i].handle != 0 && slots_[i].handle != h) i = (i + 1) & (slots_.size() - 1);
  if (slots_[i].handle == 0) ++used_;
  slots_[i] = {h, r};
}

// --- Record helpers ---

Item* Record::find(int code, size_t from) {
  // Returns the first group with the code at or after from; callers pass a later from to reach
  // repeated codes.
  for (size_t i = from; i < items.size(); ++i)
    if (items[i].code == code) return &items[i];
  return nullptr;
}

const Item* Record::find(int code, size_t from) const {
  for (size_t i = from; i < items.size(); ++i)
    if (items[i].code == code) return &items[i];
  return nullptr;
}

// Reads the first group with the code, and the default only when there is none.
std::wstring Record::text(int code, const std::wstring& dflt) const {
  const Item* it = find(code);
  return it ? it->text() : dflt;
}

int64_t Record::number(int code, int64_t dflt) const {
  const Item* it = find(code);
  return it ? it->n : dflt;
}

// Changes the first group with the code in place, or appends one at the end.
void Record::set_text(int code, const std::wstring& value) {
  if (Item* it = find(code)) it->set_text(value);
  else items.push_back(Item::str(static_cast<short>(code), value));
}

void Record::set_number(int code, int64_t value) {
  if (Item* it = find(code)) it->n = value;
  else items.push_back(Item::num(static_cast<short>(code), value));
}

// The owner is the first 330 outside a 102 {…} group such as {ACAD_REACTORS, found before the
// first 100 subclass marker. Returns 0 when there is none.
uint64_t Record::owner() const {
  bool in_group = false;
  for (const Item& it : items) {
    // An opening 102 starts with '{' and a closing one does not, so 330 groups between them are
    // skipped.
    if (it.code == 102) { in_group = it.text_at(0) == L'{'; continue; }
    if (it.code == 330 && !in_group) return it.handle();
    // Owner groups come before subclass data, so 330 groups after the first 100 mean something
    // else.
    if (it.code == 100) break;
  }
  return 0;
}

// --- the registry of live databases, for stale-name safety ---

namespace {
// Guards the registry and the tag counter; records themselves are not locked here.
std::mutex g_registry_lock;
std::unordered_map<int64_t, Database*>& registry() {
  static std::unordered_map<int64_t, Database*> r;
  return r;
}
// The first database gets 0x5A01, and tags only rise, so a name from a closed database never finds
// a later one.
int64_t g_next_tag = 0x5A00;  // recognisable in dumps, never 0
}  // namespace

// The tag is issued under the lock, so two databases made on different threads still get different
// tags.
Database::Database() {
  note_change(true);
  std::lock_guard<std::mutex> lock(g_registry_lock);
  tag = ++g_next_tag;
  registry()[tag] = this;
}

// Once the tag is gone from the registry, names that carry it resolve to null in record_of_name.
Database::~Database() {
  journal_forget(*this);
  std::lock_guard<std::mutex> lock(g_registry_lock);
  registry().erase(tag);
}

// Searches by pointer value, so it can be asked about a database already destroyed without
// touching it.
bool database_alive(const Database* db) {
  std::lock_guard<std::mutex> lock(g_registry_lock);
  for (const auto& [tag, d] : registry())
    if (d == db) return true;
  return false;
}

Database* database_of_tag(int64_t tag) {
  std::lock_guard<std::mutex> lock(g_registry_lock);
  auto it = registry().find(tag);
  return it == registry().end() ? nullptr : it->second;
}

// An entity name is two numbers: slot+1 in name[0] and the database tag in name[1]. A record in
// slot 4 of the database with tag 0x5A01 is {5, 0x5A01}.
Record* record_of_name(const ads_name name) {
  if (!name) return nullptr;
  Database* db = database_of_tag(name[1]);
  if (!db) return nullptr;
  // A name of {0, 0}, as name_of gives for null, lands at slot -1 and is refused here.
  int64_t slot = name[0] - 1;
  if (slot < 0 || slot >= static_cast<int64_t>(db->records.size())) return nullptr;
  Record* r = db->records[slot].get();
  return (r && r->live()) ? r : nullptr;
}

// Writes the inverse of record_of_name's decoding.
void name_of(const Database& db, const Record* r, ads_name out) {
  if (!r) { out[0] = out[1] = 0; return; }
  out[0] = r->slot + 1;
  out[1] = db.tag;
}

// Upper-case hex without leading zeros, the form the 5 and 330 groups use: 255 gives "FF" and 31
// gives "1F".
std::wstring handle_text(uint64_t h) {
  static const wchar_t digits[] = L"0123456789ABCDEF";
  if (h == 0) return L"0";
  std::wstring s;
  while (h) { s.insert(s.begin(), digits[h & 15]); h >>= 4; }
  return s;
}

namespace {

template <class Text>
uint64_t parse_hex_handle(const Text& s) {
  // More than 16 digits would overflow 64 bits. Because 0 is also the failure result, "0", an
  // empty string and "G1" all read as 0.
  if (s.empty() || s.size() > 16) return 0;
  uint64_t h = 0;
  for (auto ch : s) {
    // Widening through the unsigned type keeps bytes at 0x80 and above from turning negative, so
    // they fall through to the rejection branch.
    uint32_t c = static_cast<uint32_t>(static_cast<std::make_unsigned_t<decltype(ch)>>(ch));
    int d;
    if (c >= '0' && c <= '9') d = static_cast<int>(c - '0');
    else if (c >= 'a' && c <= 'f') d = static_cast<int>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') d = static_cast<int>(c - 'A' + 10);
    else return 0;
    // "1f" gives (1<<4)|15 = 31; upper and lower case digits are both accepted.
    h = (h << 4) | static_cast<uint64_t>(d);
  }
  return h;
}

}  // namespace

uint64_t parse_handle(const std::wstring& s) { return parse_hex_handle(s); }

uint64_t parse_handle(std::string_view s) { return parse_hex_handle(s); }

// Deleted records stay in the index, so liveness has to be checked here.
Record* record_of_handle(Database& db, uint64_t h) {
  Record* r = db.by_handle.find(h);
  if (!r || !r->live()) return nullptr;
  return r;
}

// Upper-cases one character at a time through towupper, so the result has the same length as the
// input.
std::wstring upper(const std::wstring& s) {
  std::wstring u(s);
  for (wchar_t& c : u) c = static_cast<wchar_t>(std::towupper(c));
  return u;
}

// --- building ---

Record* add_record(Database& db, Kind kind, const std::wstring& type, uint64_t handle) {
  // The database owns each record; r remains valid after the unique_ptr is moved into records.
  auto rec = std::make_unique<Record>();
  Record* r = rec.get();
  r->kind = kind;
  r->type = type;
  // A handle of 0, or one already in the index, is replaced by next_handle. With next_handle 0x40,
  // asking for a handle that is taken gives 0x40.
  if (handle == 0 || db.by_handle.contains(handle)) handle = db.next_handle;
  r->handle = handle;
  // Keeps next_handle above every handle in use: asking for 0x100 when it is 0x40 moves it to
  // 0x101.
  if (handle >= db.next_handle) db.next_handle = handle + 1;
  r->slot = static_cast<int64_t>(db.records.size());
  db.records.push_back(std::move(rec));
  db.by_handle.insert(handle, r);
  return r;
}

// Table names are matched and stored upper-cased, so "layer" finds LAYER.
Table* table(Database& db, const std::wstring& name, bool create) {
  std::wstring u = upper(name);
  for (auto& t : db.tables)
    if (t->name == u) return t.get();
  if (!create) return nullptr;
  auto t = std::make_unique<Table>();
  t->name = u;
  // The head gets a new handle and owner "0", the form the template's table heads have; it is not
  // put in the table's own records.
  Record* head = add_record(db, Kind::TableHead, L"TABLE");
  head->items.push_back(Item::str(2, u));
  head->items.push_back(Item::str(5, handle_text(head->handle)));
  head->items.push_back(Item::str(330, L"0"));
  head->items.push_back(Item::str(100, L"AcDbSymbolTable"));
  head->items.push_back(Item::num(70, 0));
  t->head = head;
  db.tables.push_back(std::move(t));
  return db.tables.back().get();
}

// Keys are upper-cased, and a record deleted since it was indexed is hidden.
Record* table_lookup(Database& db, const std::wstring& table_name, const std::wstring& name) {
  Table* t = table(db, table_name);
  if (!t) return nullptr;
  auto it = t->index.find(upper(name));
  if (it == t->index.end() || !it->second->live()) return nullptr;
  return it->second;
}

// Records are kept in insertion order. A second record with the same name takes over the index
// entry, but the first stays in records.
void table_add(Table& t, Record* r) {
  t.records.push_back(r);
  t.index[upper(r->text(2))] = r;
}

// A block whose block record was deleted is hidden, while a block with no record at all is still
// returned.
Block* block_of(Database& db, const std::wstring& name) {
  auto it = db.block_index.find(upper(name));
  if (it == db.block_index.end()) return nullptr;
  // Checks the record's liveness, not the block's own.
  if (it->second->record && !it->second->record->live()) return nullptr;
  return it->second;
}

// Model space and every paper space, such as "*Paper_Space0", share the database's layout chain,
// while any other block keeps its entities on its own chain.
void register_block(Database& db, Block* b) {
  std::wstring u = upper(b->name);
  b->layout = (u == L"*MODEL_SPACE" || u.rfind(L"*PAPER_SPACE", 0) == 0);
  b->chain = b->layout ? &db.layout_chain : &b->own;
  db.block_index[u] = b;
}

// Makes three records, the BLOCK_RECORD, BLOCK and ENDBLK, laid out like the template's. The
// BLOCK_RECORD table is made if missing, and the BLOCK and ENDBLK groups name the block record's
// handle as their owner.
Block* new_block(Database& db, const std::wstring& name, int64_t flags, const double base[3], bool paper) {
  auto nb = std::make_unique<Block>();
  nb->name = name;
  Table* bt = table(db, L"BLOCK_RECORD", true);
  Record* br = add_record(db, Kind::TableRecord, L"BLOCK_RECORD");
  br->items = {Item::str(5, handle_text(br->handle)), Item::str(330, handle_text(bt->head->handle)),
               Item::str(100, L"AcDbSymbolTableRecord"), Item::str(100, L"AcDbBlockTableRecord"), Item::str(2, name)};
  std::wstring bh = handle_text(br->handle);
  Record* begin = add_record(db, Kind::BlockBegin, L"BLOCK");
  begin->items = {Item::str(5, handle_text(begin->handle)), Item::str(330, bh), Item::str(100, L"AcDbEntity")};
  // Group 67 set to 1 marks the entity as belonging to paper space, as in the template's
  // *Paper_Space block.
  if (paper) begin->items.push_back(Item::num(67, 1));
  begin->items.insert(begin->items.end(), {Item::str(8, L"0"), Item::str(100, L"AcDbBlockBegin"), Item::str(2, name),
                                           Item::num(70, flags), Item::point(10, base[0], base[1], base[2]),
                                           Item::str(3, name), Item::str(1, L"")});
  Record* end = add_record(db, Kind::BlockEnd, L"ENDBLK");
  end->items = {Item::str(5, handle_text(end->handle)), Item::str(330, bh), Item::str(100, L"AcDbEntity")};
  if (paper) end->items.push_back(Item::num(67, 1));
  end->items.insert(end->items.end(), {Item::str(8, L"0"), Item::str(100, L"AcDbBlockEnd")});
  nb->record = br;
  nb->begin = begin;
  nb->end = end;
  begin->block = end->block = nb.get();
  table_add(*bt, br);
  register_block(db, nb.get());
  journal_created(db, br);
  journal_created(db, begin);
  Block* b = nb.get();
  db.blocks.push_back(std::move(nb));
  return b;
}

// Every index entry that points at the block is removed, whatever name it was filed under, before
// the block is filed again under group 2 of the record.
void sync_block_name(Database& db, Record* block_record) {
  for (auto& b : db.blocks) {
    if (b->record != block_record) continue;
    // Erasing returns the next iterator, so the loop never steps from an erased entry.
    for (auto it = db.block_index.begin(); it != db.block_index.end();)
      it = it->second == b.get() ? db.block_index.erase(it) : std::next(it);
    b->name = block_record->text(2);
    db.block_index[upper(b->name)] = b.get();
  }
}

// Appends at the tail and overwrites r's old links, so r must not already be in a chain.
void chain_append(Chain& c, Record* r) {
  r->prev = c.last;
  r->next = nullptr;
  if (c.last) c.last->next = r; else c.first = r;
  c.last = r;
}

// Fixes first and last only when r is actually at that end. A record with null links that is not
// c.first leaves the chain untouched. Clearing the links lets chain_append take r again.
void chain_unlink(Chain& c, Record* r) {
  if (r->prev) r->prev->next = r->next; else if (c.first == r) c.first = r->next;
  if (r->next) r->next->prev = r->prev; else if (c.last == r) c.last = r->prev;
  r->prev = r->next = nullptr;
}

// Returns the first live DICTIONARY among the objects, in their order; in a new drawing that is
// the one with handle C.
Record* named_object_dict(Database& db) {
  for (Record* r : db.objects)
    if (r->live() && r->type == L"DICTIONARY") return r;
  return nullptr;
}

// upper_key must already be upper-cased. Only key is converted, one character at a time, so no
// string is built.
bool same_key(const std::wstring& key, const std::wstring& upper_key) {
  if (key.size() != upper_key.size()) return false;
  for (size_t i = 0; i < key.size(); ++i)
    if (static_cast<wchar_t>(std::towupper(key[i])) != upper_key[i]) return false;
  return true;
}

namespace {

// Where the keys and handles of one dictionary stand among its entries
// (a 3 group and the 350 or 360 after it, as dict_entries pairs them).
struct DictKeys {
  size_t items = 0;                // the dictionary's groups read so far
  const Item* key = nullptr;       // a 3 read and not yet paired
  size_t key_at = 0;               // its index among the groups
  std::vector<uint64_t> handles;   // entry -> its handle
  std::unordered_map<std::wstring, std::vector<size_t>> by_key;  // upper-cased key -> entries
  std::unordered_map<uint64_t, std::vector<size_t>> by_handle;   // handle -> entries

  // Reads the groups added since (all of them the first time).
  void read_on(const Record& dict) {
    // Only the index is stable while items grows, so the unpaired key pointer is taken again from
    // key_at before more groups are read.
    if (key) key = &dict.items[key_at];  // the groups may have moved in memory
    for (; items < dict.items.size(); ++items) {
      const Item& it = dict.items[items];
      // A second 3 before any handle replaces the first key, which is then never paired, and a 350
      // or 360 with no 3 before it is ignored.
      if (it.code == 3) {
        key = &it;
        key_at = items;
      } else if ((it.code == 350 || it.code == 360) && key) {
        // Entry numbers count pairs, not groups: the second pair is entry 1, wherever its groups
        // stand. A repeated key collects several entries.
        const size_t entry = handles.size();
        handles.push_back(it.handle());
        by_key[upper(key->text())].push_back(entry);
        by_handle[handles.back()].push_back(entry);
        key = nullptr;
      }
    }
  }
};

// The key indexes of a drawing's dictionaries, made on the first lookup of
// each and kept while the dictionary only grows at its end (an entry
// added); any other change of it, or of so many records that the change log
// no longer tells which, drops them.
struct DictKeyStore : Store {
  // The point in the change log up to which the store has been brought.
  uint64_t seen = 0;
  std::unordered_map<const Record*, DictKeys> dicts;
};

// Brings the store up to date with the change log before answering. A change that is not an append
// drops that dictionary's keys; if the log cannot tell, every dictionary's keys are dropped.
DictKeys& keys_of(Database& db, const Record& dict) {
  if (!db.dict_keys) db.dict_keys = std::make_unique<DictKeyStore>();
  auto& store = static_cast<DictKeyStore&>(*db.dict_keys);
  if (!changes_since(db, store.seen, [&](const Change& c) {
        if (!c.append) store.dicts.erase(c.r);
      })) {
    store.dicts.clear();
    store.seen = db.changes.end();
  }
  // Makes an empty index on a first lookup, which read_on then fills from group 0.
  DictKeys& k = store.dicts[&dict];
  // A dictionary with fewer groups than were read has lost some without a logged change, so its
  // keys are built again.
  if (dict.items.size() < k.items) k = DictKeys{};  // shrunk without a word: read again
  k.read_on(dict);
  return k;
}

// The static empty list lets a missing key still be returned by reference.
const std::vector<size_t>& no_places() {
  static const std::vector<size_t> none;
  return none;
}

}  // namespace

// upper_key must already be upper-cased. With duplicate keys the first entry wins, and index is
// its entry number, not a group index.
bool dict_lookup(Database& db, const Record& dict, const std::wstring& upper_key, uint64_t& handle, size_t& index) {
  const DictKeys& k = keys_of(db, dict);
  auto it = k.by_key.find(upper_key);
  if (it == k.by_key.end()) return false;
  index = it->second.front();
  handle = k.handles[index];
  return true;
}

// The list lives in the cache, so a later lookup that drops or rebuilds it can leave this
// reference dangling.
const std::vector<size_t>& dict_places_of_key(Database& db, const Record& dict, const std::wstring& upper_key) {
  DictKeys& k = keys_of(db, dict);
  auto it = k.by_key.find(upper_key);
  return it == k.by_key.end() ? no_places() : it->second;
}

const std::vector<size_t>& dict_places_of_handle(Database& db, const Record& dict, uint64_t handle) {
  DictKeys& k = keys_of(db, dict);
  auto it = k.by_handle.find(handle);
  return it == k.by_handle.end() ? no_places() : it->second;
}

// A place past the last entry gives 0, the same value a bad handle would give.
uint64_t dict_handle_at(Database& db, const Record& dict, size_t place) {
  const DictKeys& k = keys_of(db, dict);
  return place < k.handles.size() ? k.handles[place] : 0;
}

// Reads the groups afresh without the cache and keeps keys in their stored case, pairing groups
// the way read_on does.
std::vector<std::pair<std::wstring, uint64_t>> dict_entries(const Record& dict) {
  std::vector<std::pair<std::wstring, uint64_t>> out;
  const Item* key = nullptr;
  for (const Item& it : dict.items) {
    if (it.code == 3) key = &it;
    else if ((it.code == 350 || it.code == 360) && key) {
      out.emplace_back(key->text(), it.handle());
      key = nullptr;
    }
  }
  return out;
}

// Only a 3 directly followed by a 350 or 360 counts. A match keeps its stored key case and its
// group code, so hard affects appended entries only.
void dict_set(Record& dict, const std::wstring& key, uint64_t handle, bool hard) {
  const std::wstring u = upper(key);
  for (size_t i = 0; i + 1 < dict.items.size(); ++i) {
    if (dict.items[i].code == 3 && same_key(dict.items[i].text(), u) &&
        (dict.items[i + 1].code == 350 || dict.items[i + 1].code == 360)) {
      dict.items[i + 1].set_text(handle_text(handle));
      return;
    }
  }
  dict_append(dict, key, handle, hard);
}

// Appends with no check for an existing key, so repeated keys are possible.
void dict_append(Record& dict, const std::wstring& key, uint64_t handle, bool hard) {
  dict.items.push_back(Item::str(3, key));
  dict.items.push_back(Item::str(hard ? 360 : 350, handle_text(handle)));
}

// Removes only the first matching pair, both the 3 and the handle group after it; later duplicates
// stay.
bool dict_remove(Record& dict, const std::wstring& key) {
  for (size_t i = 0; i + 1 < dict.items.size(); ++i) {
    if (dict.items[i].code == 3 && upper(dict.items[i].text()) == upper(key) &&
        (dict.items[i + 1].code == 350 || dict.items[i + 1].code == 360)) {
      // Shrinks the dictionary in place; keys_of then finds fewer groups than it read and builds
      // that dictionary's index again.
      dict.items.erase(dict.items.begin() + static_cast<long>(i), dict.items.begin() + static_cast<long>(i) + 2);
      return true;
    }
  }
  return false;
}

// The standard contents of a new drawing, as DXF: the tables with their
// default records, model and paper space with their layouts, the named
// object dictionary with the group and layout dictionaries and the
// multiline styles' dictionary with Standard.
static const char kNewDrawing[] =
    "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1252\n"
    "9\n$INSBASE\n10\n0.0\n20\n0.0\n30\n0.0\n9\n$HANDSEED\n5\n40\n0\nENDSEC\n"
    "0\nSECTION\n2\nCLASSES\n0\nENDSEC\n"
    "0\nSECTION\n2\nTABLES\n"
    "0\nTABLE\n2\nVPORT\n5\n8\n330\n0\n100\nAcDbSymbolTable\n70\n1\n"
    "0\nVPORT\n5\n29\n330\n8\n100\nAcDbSymbolTableRecord\n100\nAcDbViewportTableRecord\n2\n*Active\n70\n0\n"
    "10\n0.0\n20\n0.0\n11\n1.0\n21\n1.0\n12\n210.0\n22\n148.5\n13\n0.0\n23\n0.0\n14\n10.0\n24\n10.0\n"
    "15\n10.0\n25\n10.0\n16\n0.0\n26\n0.0\n36\n1.0\n17\n0.0\n27\n0.0\n37\n0.0\n40\n297.0\n41\n1.5\n"
    "42\n50.0\n43\n0.0\n44\n0.0\n50\n0.0\n51\n0.0\n71\n0\n72\n100\n73\n1\n74\n3\n75\n0\n76\n0\n77\n0\n78\n0\n"
    "0\nENDTAB\n"
    "0\nTABLE\n2\nLTYPE\n5\n5\n330\n0\n100\nAcDbSymbolTable\n70\n3\n"
    "0\nLTYPE\n5\n14\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n2\nByBlock\n70\n0\n3\n\n72\n65\n73\n0\n40\n0.0\n"
    "0\nLTYPE\n5\n15\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n2\nByLayer\n70\n0\n3\n\n72\n65\n73\n0\n40\n0.0\n"
    "0\nLTYPE\n5\n16\n330\n5\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n2\nContinuous\n70\n0\n3\nSolid line\n72\n65\n73\n0\n40\n0.0\n"
    "0\nENDTAB\n"
    "0\nTABLE\n2\nLAYER\n5\n2\n330\n0\n100\nAcDbSymbolTable\n70\n1\n"
    "0\nLAYER\n5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\n0\n70\n0\n62\n7\n6\nContinuous\n370\n-3\n"
    "0\nENDTAB\n"
    "0\nTABLE\n2\nSTYLE\n5\n3\n330\n0\n100\nAcDbSymbolTable\n70\n1\n"
    "0\nSTYLE\n5\n11\n330\n3\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n2\nStandard\n70\n0\n"
    "40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\ntxt\n4\n\n"
    "0\nENDTAB\n"
    "0\nTABLE\n2\nVIEW\n5\n6\n330\n0\n100\nAcDbSymbolTable\n70\n0\n0\nENDTAB\n"
    "0\nTABLE\n2\nUCS\n5\n7\n330\n0\n100\nAcDbSymbolTable\n70\n0\n0\nENDTAB\n"
    "0\nTABLE\n2\nAPPID\n5\n9\n330\n0\n100\nAcDbSymbolTable\n70\n1\n"
    "0\nAPPID\n5\n12\n330\n9\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n2\nACAD\n70\n0\n"
    "0\nENDTAB\n"
    "0\nTABLE\n2\nDIMSTYLE\n5\nA\n330\n0\n100\nAcDbSymbolTable\n70\n1\n100\nAcDbDimStyleTable\n71\n0\n"
    "0\nDIMSTYLE\n105\n27\n330\nA\n100\nAcDbSymbolTableRecord\n100\nAcDbDimStyleTableRecord\n2\nStandard\n70\n0\n"
    "0\nENDTAB\n"
    "0\nTABLE\n2\nBLOCK_RECORD\n5\n1\n330\n0\n100\nAcDbSymbolTable\n70\n2\n"
    "0\nBLOCK_RECORD\n5\n1F\n330\n1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n2\n*Model_Space\n340\n22\n"
    "0\nBLOCK_RECORD\n5\n1B\n330\n1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n2\n*Paper_Space\n340\n1E\n"
    "0\nENDTAB\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nBLOCKS\n"
    "0\nBLOCK\n5\n20\n330\n1F\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockBegin\n2\n*Model_Space\n70\n0\n10\n0.0\n20\n0.0\n30\n0.0\n3\n*Model_Space\n1\n\n"
    "0\nENDBLK\n5\n21\n330\n1F\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockEnd\n"
    "0\nBLOCK\n5\n1C\n330\n1B\n100\nAcDbEntity\n67\n1\n8\n0\n100\nAcDbBlockBegin\n2\n*Paper_Space\n70\n0\n10\n0.0\n20\n0.0\n30\n0.0\n3\n*Paper_Space\n1\n\n"
    "0\nENDBLK\n5\n1D\n330\n1B\n100\nAcDbEntity\n67\n1\n8\n0\n100\nAcDbBlockEnd\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n"
    "0\nSECTION\n2\nOBJECTS\n"
    "0\nDICTIONARY\n5\nC\n330\n0\n100\nAcDbDictionary\n281\n1\n3\nACAD_GROUP\n350\nD\n3\nACAD_LAYOUT\n350\n1A\n"
    "3\nACAD_MLINESTYLE\n350\n17\n"
    "0\nDICTIONARY\n5\nD\n102\n{ACAD_REACTORS\n330\nC\n102\n}\n330\nC\n100\nAcDbDictionary\n281\n1\n"
    "0\nDICTIONARY\n5\n17\n102\n{ACAD_REACTORS\n330\nC\n102\n}\n330\nC\n100\nAcDbDictionary\n281\n1\n"
    "3\nStandard\n350\n18\n"
    "0\nMLINESTYLE\n5\n18\n102\n{ACAD_REACTORS\n330\n17\n102\n}\n330\n17\n100\nAcDbMlineStyle\n2\nStandard\n"
    "70\n0\n3\n\n62\n256\n51\n90.0\n52\n90.0\n71\n2\n49\n0.5\n62\n256\n6\nBYLAYER\n49\n-0.5\n62\n256\n6\nBYLAYER\n"
    "0\nDICTIONARY\n5\n1A\n102\n{ACAD_REACTORS\n330\nC\n102\n}\n330\nC\n100\nAcDbDictionary\n281\n1\n3\nLayout1\n350\n1E\n3\nModel\n350\n22\n"
    "0\nLAYOUT\n5\n1E\n102\n{ACAD_REACTORS\n330\n1A\n102\n}\n330\n1A\n100\nAcDbPlotSettings\n1\n\n2\nnone_device\n4\n\n6\n\n"
    "40\n0.0\n41\n0.0\n42\n0.0\n43\n0.0\n44\n0.0\n45\n0.0\n46\n0.0\n47\n0.0\n48\n0.0\n49\n0.0\n140\n0.0\n141\n0.0\n"
    "142\n1.0\n143\n1.0\n70\n688\n72\n1\n73\n0\n74\n5\n7\n\n75\n16\n147\n1.0\n148\n0.0\n149\n0.0\n"
    "100\nAcDbLayout\n1\nLayout1\n70\n1\n71\n1\n10\n0.0\n20\n0.0\n11\n420.0\n21\n297.0\n12\n0.0\n22\n0.0\n32\n0.0\n"
    "14\n0.0\n24\n0.0\n34\n0.0\n15\n0.0\n25\n0.0\n35\n0.0\n146\n0.0\n13\n0.0\n23\n0.0\n33\n0.0\n"
    "16\n1.0\n26\n0.0\n36\n0.0\n17\n0.0\n27\n1.0\n37\n0.0\n76\n0\n330\n1B\n"
    "0\nLAYOUT\n5\n22\n102\n{ACAD_REACTORS\n330\n1A\n102\n}\n330\n1A\n100\nAcDbPlotSettings\n1\n\n2\nnone_device\n4\n\n6\n\n"
    "40\n0.0\n41\n0.0\n42\n0.0\n43\n0.0\n44\n0.0\n45\n0.0\n46\n0.0\n47\n0.0\n48\n0.0\n49\n0.0\n140\n0.0\n141\n0.0\n"
    "142\n1.0\n143\n1.0\n70\n1712\n72\n1\n73\n0\n74\n0\n7\n\n75\n0\n147\n1.0\n148\n0.0\n149\n0.0\n"
    "100\nAcDbLayout\n1\nModel\n70\n1\n71\n0\n10\n0.0\n20\n0.0\n11\n12.0\n21\n9.0\n12\n0.0\n22\n0.0\n32\n0.0\n"
    "14\n0.0\n24\n0.0\n34\n0.0\n15\n0.0\n25\n0.0\n35\n0.0\n146\n0.0\n13\n0.0\n23\n0.0\n33\n0.0\n"
    "16\n1.0\n26\n0.0\n36\n0.0\n17\n0.0\n27\n1.0\n37\n0.0\n76\n0\n330\n1F\n"
    "0\nENDSEC\n0\nEOF\n";

// Gives a dimension style record every dimension variable it lacks, at
// the variable's default; its text style is "Standard".
static void complete_dimstyle(Database& db, Record& style) {
  // Groups the style already has are kept, and variables with no known default are skipped.
  for (const DimStyleVar& v : dimstyle_values()) {
    SysVarValue d;
    // A default of RTSTR type is added as text and RTREAL as a real; any other type is added as an
    // integer.
    if (style.find(v.code) || !sysvar_default(v.name, d)) continue;
    if (d.type == RTSTR) style.items.push_back(Item::str(static_cast<short>(v.code), d.s));
    else if (d.type == RTREAL) style.items.push_back(Item::real(static_cast<short>(v.code), d.r));
    else style.items.push_back(Item::num(static_cast<short>(v.code), d.i));
  }
  // Added only when the style has no 340 and the drawing has a Standard text style.
  if (Record* text = table_lookup(db, L"STYLE", L"Standard"); text && !style.find(340))
    style.items.push_back(Item::str(340, handle_text(text->handle)));
}

// The new drawing goes through the same DXF reader as a file would, so its records, tables, blocks
// and dictionaries are built the same way.
std::unique_ptr<Database> create_new() {
  std::wstring error;
  auto db = parse_dxf(std::string(kNewDrawing), error);
  // The template is ours; a failure here is a fault of this file.
  if (!db) std::abort();
  // The template's Standard dimension style has only its names and flags; the defaults come from
  // the system variable table.
  if (Record* standard = table_lookup(*db, L"DIMSTYLE", L"Standard")) complete_dimstyle(*db, *standard);
  return db;
}

}  // namespace arv::db
