// The drawing database's internal model: every entity, table record and
// object kept as the DXF group list the host's ADS interface hands out.
//
// How the pieces fit:
//   - A Record is one database object (an entity, a table record, a TABLE
//     head, a dictionary, an Xrecord, a group, a layout, BLOCK/ENDBLK). Its
//     `items` are its DXF groups in file order after group 0 (handle 5 or 105
//     first, then the 102 reactor groups, the owner 330, the 100 subclass
//     markers and the data); its XData (1001 onwards) is kept apart in
//     `xdata`. References (330-369, 390-399, 480-481) are kept as hex handle
//     texts, so that a record reads and writes as DXF without translation and
//     `acdbEntGet` turns them into entity names on the way out.
//   - Records live in `Database::records` and never move: a record's slot is
//     the first word of its entity name (slot + 1), the second word is the
//     database's tag, unique within the process. A name whose tag belongs to
//     no live database, or whose slot is out of range, is refused, so a stale
//     name can never reach freed memory.
//   - Entities are chained in drawing order. Model space and every paper
//     space share the database's layout chain (what `acdbEntNext` from
//     nothing walks); each other block definition has its own chain, reached
//     from the BLOCK record. Sub-entities (VERTEX, ATTRIB and the closing
//     SEQEND) are not chained: they hang in their main entity's `subs`.
//   - Tables keep their records in creation order (the walk of acdbTblNext)
//     and an upper-cased name index.
//
// Walking entities in drawing order for a selection or extents:
//   Database* db = working();
//   for (Record* e = db->layout_chain.first; e; e = e->next)
//     if (!e->erased && e->live()) { ... e->items ...; for (Record* s : e->subs) ... }
// e->block says which space (or, for definitions, which block) holds it;
// a block's own entities are walked from block_of(db, name)->own.first.
// Values are read with Record::find / number / text and Item::v (a point's
// x, y, z; a real in v[0]), Item::n (integers), Item::text() (texts). The list
// acdbEntGet hands out is list_of_record (dbents.h); names and records map
// with name_of / record_of_name.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "arx/adsdef.h"

class AcDbDatabase;

namespace arv {
struct SysVarValue;
}

namespace arv::db {

// One DXF group, in 32 bytes: a large drawing has millions of them.
//
// Numbers and points are held by value: a real in v[0] (an angle also
// keeps the degrees it was read with in v[1]), a point in v[0..2], an
// integer in n (which shares its storage with v: an item holds one kind of
// value, the kind of its group code). Texts (strings, and handles and
// references as hex) of up to 24 characters below U+0100 - names, handles,
// subclass markers, most texts of a drawing - stand in the item itself, in
// the bytes of v; longer texts and binary chunks stand in a side store that
// the item owns. Writing v or n of a text item can spoil a short text but
// never the item's ownership of its long text.
//
// The side store is shared by every database of the process and is not
// guarded: the host runs on one thread.
class Item {
 public:
  union {
    double v[3] = {0, 0, 0};        // a real in v[0]; a point in v[0..2]
    int64_t n;                      // 16-, 32- and 64-bit integers
  };
  short code = 0;
  bool has_z = true;                // a point written with its z (LWPOLYLINE vertices are 2D)

  Item() = default;
  Item(const Item& o);
  Item(Item&& o) noexcept : code(o.code), has_z(o.has_z), rep_(o.rep_), ref_(o.ref_) {
    copy_value(o);
    o.ref_ = 0;
    o.rep_ = kNoText;
  }
  Item& operator=(const Item& o);
  Item& operator=(Item&& o) noexcept;
  ~Item() { if (ref_) release(); }

  // The text (empty for an item without one).
  std::wstring text() const;
  // Appends the text to out.
  void append_text(std::wstring& out) const;
  // True when the text is t.
  bool text_is(std::wstring_view t) const;
  bool text_empty() const { return text_size() == 0; }
  size_t text_size() const;
  // The character at i, or 0 past the end.
  wchar_t text_at(size_t i) const;
  // The text's bytes when it stands in the item (each byte one character
  // below U+0100); false when it stands in the side store.
  bool short_text(std::string_view& out) const {
    if (rep_ == kLong) return false;
    out = std::string_view(reinterpret_cast<const char*>(v), rep_ == kNoText ? 0 : rep_ - kShort0);
    return true;
  }
  void set_text(std::wstring_view t);
  // Sets a text of single-byte characters below U+0100 (ASCII, Latin-1).
  void set_text_bytes(std::string_view t);
  // The text read as a hex handle; 0 when it is none.
  uint64_t handle() const;

  // The bytes of a binary chunk (groups 310-319, 1004); empty when none.
  const std::vector<unsigned char>& bin() const;
  // The chunk to change.
  std::vector<unsigned char>& bin_mut();

  static Item str(short code, std::wstring_view text) { Item i; i.code = code; i.set_text(text); return i; }
  static Item num(short code, int64_t value) { Item i; i.code = code; i.n = value; return i; }
  static Item real(short code, double value) { Item i; i.code = code; i.v[0] = value; return i; }
  static Item point(short code, double x, double y, double z, bool with_z = true) {
    Item i; i.code = code; i.v[0] = x; i.v[1] = y; i.v[2] = z; i.has_z = with_z; return i;
  }

 private:
  static constexpr uint8_t kNoText = 0;
  static constexpr uint8_t kShort0 = 1;   // kShort0 + length: a text in the item's bytes
  static constexpr uint8_t kLong = 255;   // a text in the side store
  static constexpr size_t kShortMax = sizeof(double) * 3;
  uint8_t rep_ = kNoText;
  uint32_t ref_ = 0;                      // side-store entry + 1 (long text, binary), or 0

  void copy_value(const Item& o) { std::memcpy(static_cast<void*>(v), o.v, sizeof v); }
  void release();
  // Stores a text of single-byte characters in the item's bytes.
  void set_short(std::string_view t);
  // Makes the item's text a long one (in the side store) and answers it.
  std::wstring& set_long();
  std::wstring& long_text();
  const std::wstring* long_text_if() const;
};
static_assert(sizeof(Item) == 32, "an item is four words");

struct Block;
struct Record;

// A list that costs one pointer while it is empty: a record's XData and
// sub-entities, which most records have none of. Iterators are pointers.
template <class T>
class SlimVec {
 public:
  SlimVec() = default;
  SlimVec(std::initializer_list<T> l) { if (l.size()) p_ = std::make_unique<std::vector<T>>(l); }
  SlimVec(std::vector<T> v) { if (!v.empty()) p_ = std::make_unique<std::vector<T>>(std::move(v)); }
  SlimVec(const SlimVec& o) { if (!o.empty()) p_ = std::make_unique<std::vector<T>>(*o.p_); }
  SlimVec(SlimVec&&) noexcept = default;
  SlimVec& operator=(const SlimVec& o) {
    if (this != &o) p_ = o.empty() ? nullptr : std::make_unique<std::vector<T>>(*o.p_);
    return *this;
  }
  SlimVec& operator=(SlimVec&&) noexcept = default;
  operator std::vector<T>() const { return p_ ? *p_ : std::vector<T>(); }

  size_t size() const { return p_ ? p_->size() : 0; }
  bool empty() const { return size() == 0; }
  T* begin() { return p_ ? p_->data() : nullptr; }
  T* end() { return begin() + size(); }
  const T* begin() const { return p_ ? p_->data() : nullptr; }
  const T* end() const { return begin() + size(); }
  T& operator[](size_t i) { return (*p_)[i]; }
  const T& operator[](size_t i) const { return (*p_)[i]; }
  T& back() { return p_->back(); }
  const T& back() const { return p_->back(); }
  void clear() { p_.reset(); }
  void push_back(T v) { vec().push_back(std::move(v)); }
  T* insert(const T* pos, T v) {
    size_t at = static_cast<size_t>(pos - begin());
    auto& x = vec();
    x.insert(x.begin() + static_cast<ptrdiff_t>(at), std::move(v));
    return x.data() + at;
  }
  template <class It>
  void insert(const T* pos, It first, It last) {
    size_t at = static_cast<size_t>(pos - begin());
    auto& x = vec();
    x.insert(x.begin() + static_cast<ptrdiff_t>(at), first, last);
  }
  template <class It>
  void assign(It first, It last) {
    if (first == last) p_.reset();
    else vec().assign(first, last);
  }

 private:
  std::vector<T>& vec() {
    if (!p_) p_ = std::make_unique<std::vector<T>>();
    return *p_;
  }
  std::unique_ptr<std::vector<T>> p_;  // null while empty
};

// A record's type (group 0): one shared text per type name, so a record
// holds a pointer. Reads as the text it names.
class TypeName {
 public:
  TypeName() : s_(empty_name()) {}
  TypeName(const std::wstring& s) : s_(&intern(s)) {}
  TypeName(const wchar_t* s) : s_(&intern(std::wstring(s))) {}
  operator const std::wstring&() const { return *s_; }
  const std::wstring& str() const { return *s_; }
  const wchar_t* c_str() const { return s_->c_str(); }
  bool empty() const { return s_->empty(); }
  size_t size() const { return s_->size(); }
  friend bool operator==(const TypeName& a, const TypeName& b) { return a.s_ == b.s_; }
  friend bool operator==(const TypeName& a, const std::wstring& b) { return *a.s_ == b; }
  friend bool operator==(const TypeName& a, const wchar_t* b) { return *a.s_ == b; }

 private:
  static const std::wstring& intern(const std::wstring& s);
  // The empty name, interned once (every record starts with it).
  static const std::wstring* empty_name() {
    static const std::wstring* e = &intern(std::wstring());
    return e;
  }
  const std::wstring* s_;
};

// Records by handle: open addressing over a table of (handle, record)
// pairs, so that a record costs no allocation of its own. Handle 0 marks a
// free place (no record has it). Records are never taken out.
class HandleIndex {
 public:
  Record* find(uint64_t h) const {
    if (h == 0 || slots_.empty()) return nullptr;
    for (size_t i = place(h);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i].handle == h) return slots_[i].record;
      if (slots_[i].handle == 0) return nullptr;
    }
  }
  bool contains(uint64_t h) const { return find(h) != nullptr; }
  // Adds or replaces the record of handle h (not 0).
  void insert(uint64_t h, Record* r);
  size_t size() const { return used_; }

 private:
  struct Slot {
    uint64_t handle = 0;
    Record* record = nullptr;
  };
  std::vector<Slot> slots_;  // a power of two long, at most half full
  size_t used_ = 0;
  size_t place(uint64_t h) const { return static_cast<size_t>((h * 0x9E3779B97F4A7C15ull) >> shift_); }
  int shift_ = 64;
};


// What a record is to the database.
enum class Kind {
  Entity,       // graphical entity (main or sub-entity)
  TableHead,    // the TABLE record of a symbol table
  TableRecord,  // LAYER, LTYPE, BLOCK_RECORD ...
  BlockBegin,   // BLOCK
  BlockEnd,     // ENDBLK
  Object,       // DICTIONARY, XRECORD, GROUP, LAYOUT and other objects
};

// One database object.
struct Record {
  uint64_t handle = 0;           // its handle, never 0 once added
  int64_t slot = 0;              // index in Database::records
  Kind kind = Kind::Object;
  bool erased = false;           // erased (acdbEntDel); still reachable by name
  bool dead = false;             // undone creation: treated as nonexistent
  TypeName type;                 // group 0: "LINE", "LAYER", "DICTIONARY" ...
  std::vector<Item> items;       // the groups after 0 in DXF order, XData excluded
  SlimVec<Item> xdata;           // 1001 and the items behind each
  Block* block = nullptr;        // entities, BLOCK, ENDBLK: the block that owns them
  Record* prev = nullptr;        // main entities: neighbours in the owning chain
  Record* next = nullptr;
  Record* parent = nullptr;      // sub-entities: their main entity
  SlimVec<Record*> subs;         // main entities: VERTEX/ATTRIB ... SEQEND

  // The first item with the code (from index `from`), or null.
  Item* find(int code, size_t from = 0);
  const Item* find(int code, size_t from = 0) const;
  // The text of the first item with the code, or `dflt`.
  std::wstring text(int code, const std::wstring& dflt = L"") const;
  // The integer of the first item with the code, or `dflt`.
  int64_t number(int code, int64_t dflt = 0) const;
  // Sets or adds (at the end) the first item with the code.
  void set_text(int code, const std::wstring& value);
  void set_number(int code, int64_t value);
  // The owner handle: the 330 behind the reactor groups; 0 when none.
  uint64_t owner() const;
  bool live() const { return !dead; }
};

// A chain of main entities in drawing order.
struct Chain {
  Record* first = nullptr;
  Record* last = nullptr;
};

// A block: its BLOCK_RECORD, BLOCK and ENDBLK records and its entities.
struct Block {
  std::wstring name;             // as written, e.g. "*Model_Space"
  Record* record = nullptr;      // BLOCK_RECORD table record
  Record* begin = nullptr;       // BLOCK
  Record* end = nullptr;         // ENDBLK
  Chain own;                     // the chain of a block definition
  Chain* chain = nullptr;        // &own, or the database's layout chain
  bool layout = false;           // model space or a paper space
};

// A symbol table.
struct Table {
  std::wstring name;                               // "LAYER", "BLOCK_RECORD" ...
  Record* head = nullptr;                          // the TABLE record
  std::vector<Record*> records;                    // creation order
  std::unordered_map<std::wstring, Record*> index; // upper-cased name -> record
  size_t walk = 0;                                 // acdbTblNext position
};

// Something a part of the platform works out of one drawing and keeps
// with it (an index of its entities, of a dictionary's keys), dropped with
// the drawing.
struct Store {
  virtual ~Store() = default;
};

// One change of a record as the journal saw it: made, changed, erased or
// brought back, or (append) only groups added at its end.
struct Change {
  Record* r = nullptr;
  bool append = false;
};

// The changes of a drawing's records in the order they were made, so that
// an index is brought up to date by looking at the records changed since it
// last looked (changes_since) rather than at the whole drawing. Only the
// last changes are kept; an index that fell further behind is worked out
// again, which costs no more than the changes it missed.
struct ChangeLog {
  std::vector<Change> kept;  // the last changes, oldest first
  uint64_t base = 0;         // how many changes came before kept[0]
  uint64_t end() const { return base + kept.size(); }
};

// One open drawing.
struct Database {
  int64_t tag = 0;                                 // second word of entity names
  AcDbDatabase* api = nullptr;                     // the object-API face
  std::vector<std::unique_ptr<Record>> records;    // slot -> record
  HandleIndex by_handle;
  uint64_t next_handle = 1;                        // $HANDSEED
  std::vector<std::unique_ptr<Table>> tables;      // in DXF order
  std::vector<std::unique_ptr<Block>> blocks;      // BLOCK_RECORD order
  std::unordered_map<std::wstring, Block*> block_index;  // upper-cased name
  Chain layout_chain;                              // model and paper space entities
  std::vector<Record*> objects;                    // OBJECTS section order
  std::vector<std::pair<std::wstring, std::vector<Item>>> header;  // $VAR -> items
  std::vector<Item> classes;                       // CLASSES section, kept as read
  // Sections the reader does not take apart (the ACIS bodies of ACDSDATA,
  // THUMBNAILIMAGE), by name, kept as read and written back after OBJECTS.
  std::vector<std::pair<std::wstring, std::vector<Item>>> sections;
  // An entity definition under way with acdbEntMake: BLOCK given, ENDBLK not yet.
  std::unique_ptr<Block> pending_block;
  std::vector<std::vector<Item>> pending_entities;
  // A complex entity under way with acdbEntMake (POLYLINE or INSERT with 66).
  Record* pending_complex = nullptr;
  ChangeLog changes;                               // see changes_since
  std::unique_ptr<Store> dict_keys;                // the key indexes of dictionaries (dbmodel.cpp)
  std::unique_ptr<Store> selection_index;          // entities by place and type (select/)
  std::unique_ptr<Store> group_index;              // groups by member (select/)

  Database();
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
};

// --- names and lookups ---

// The working drawing's model, or null when no drawing is open.
Database* working();

// True while the database lives (a pointer of a destroyed one is never followed).
bool database_alive(const Database* db);
// The database whose tag is `tag`, or null when it was destroyed.
Database* database_of_tag(int64_t tag);
// The live record that an entity name denotes, or null (stale, foreign, dead).
Record* record_of_name(const ads_name name);
// The entity name of a record.
void name_of(const Database& db, const Record* r, ads_name out);
// Handles as DXF text (upper-case hex) and back; 0 for an unparsable text.
std::wstring handle_text(uint64_t h);
uint64_t parse_handle(const std::wstring& s);
// The same of single-byte text (a handle as it stands in a file or an item).
uint64_t parse_handle(std::string_view s);
// The live record with that handle, or null.
Record* record_of_handle(Database& db, uint64_t h);
// Upper-cases a symbol name for the indexes.
std::wstring upper(const std::wstring& s);

// --- building ---

// A new record with the next free handle (or `handle` when non-zero and free),
// registered in records and by_handle. Does not chain it anywhere.
Record* add_record(Database& db, Kind kind, const std::wstring& type, uint64_t handle = 0);
// The table of that name, created (with its TABLE head) when `create`.
Table* table(Database& db, const std::wstring& name, bool create = false);
// The record named `name` of the table, or null (erased records included).
Record* table_lookup(Database& db, const std::wstring& table_name, const std::wstring& name);
// Adds a record to its table's walk order and index.
void table_add(Table& t, Record* r);
// The block of that name, or null.
Block* block_of(Database& db, const std::wstring& name);
// Appends a main entity to the end of its block's chain.
void chain_append(Chain& c, Record* r);
// Unlinks a main entity from its chain.
void chain_unlink(Chain& c, Record* r);
// The named object dictionary (the first object), or null.
Record* named_object_dict(Database& db);
// The entries of a dictionary: (name, handle) pairs from its 3/350/360 groups.
std::vector<std::pair<std::wstring, uint64_t>> dict_entries(const Record& dict);
// Whether `key` is `upper_key` but for case, without copying it.
bool same_key(const std::wstring& key, const std::wstring& upper_key);
// The first entry of `upper_key` in `dict` (any case), as dict_entries would
// give it: its handle and its position among the entries; false when
// missing. Found through an index of the dictionary's keys kept in `db`, so
// that a dictionary of thousands of groups is not read for each lookup.
bool dict_lookup(Database& db, const Record& dict, const std::wstring& upper_key, uint64_t& handle, size_t& index);
// The positions among the entries of `dict` where `upper_key` stands, in
// their order (empty when none); likewise the positions of the handle.
const std::vector<size_t>& dict_places_of_key(Database& db, const Record& dict, const std::wstring& upper_key);
const std::vector<size_t>& dict_places_of_handle(Database& db, const Record& dict, uint64_t handle);
// The handle of the entry at `place` (a position dict_places_of_* gave).
uint64_t dict_handle_at(Database& db, const Record& dict, size_t place);
// Sets (adds or replaces) an entry of a dictionary; `hard` uses group 360.
void dict_set(Record& dict, const std::wstring& key, uint64_t handle, bool hard = false);
// Adds an entry at the end of a dictionary that has none of that key.
void dict_append(Record& dict, const std::wstring& key, uint64_t handle, bool hard = false);
// Removes an entry of a dictionary; false when absent.
bool dict_remove(Record& dict, const std::wstring& key);
// Makes a new, empty drawing.
std::unique_ptr<Database> create_new();
// Registers a block built by the reader or entmake: index, chain.
void register_block(Database& db, Block* b);
// A new, empty block definition (BLOCK_RECORD, BLOCK and ENDBLK records,
// registered and journalled as created) with the BLOCK's flags and base
// point; `paper` marks its records as paper space (group 67) for a layout's
// block. The name must be free.
Block* new_block(Database& db, const std::wstring& name, int64_t flags, const double base[3], bool paper);
// Gives a block the name its BLOCK_RECORD holds (after an undo restored the
// record): Block::name and the block index follow.
void sync_block_name(Database& db, Record* block_record);

// The subclass layout of an entity type: normalises a list given to
// acdbEntMake (no 100 markers) into DXF order with subclass markers,
// common entity groups first. `items` hold the caller's groups without -1, 0,
// 5, 330, 100 and XData; the result starts with the AcDbEntity marker.
std::vector<Item> layout_entity(const std::wstring& type, const std::vector<Item>& items);
// True for the entity types the database knows as entities.
bool is_entity_type(const std::wstring& type);

// --- changes (dbundo.cpp) ---

// Calls f(const Change&) for each change logged in `db` since `seen` (a
// position of an earlier call, 0 at first) and moves `seen` past them.
// False, calling nothing, when some of those changes are no longer kept:
// the caller works out its store from the whole drawing and sets `seen` to
// db.changes.end(). The records are as they are now, after the change.
template <class F>
bool changes_since(const Database& db, uint64_t& seen, F f) {
  if (seen < db.changes.base || seen > db.changes.end()) return false;
  for (size_t i = static_cast<size_t>(seen - db.changes.base); i < db.changes.kept.size(); ++i) f(db.changes.kept[i]);
  seen = db.changes.end();
  return true;
}
// Logs a change of a record (the journal does for every record it
// records and every step it undoes; an object opened for write once more
// when it is closed).
void log_change(Database& db, Record* r, bool append = false);

// --- undo journal (dbundo.cpp) ---

// Records the state of a record before a change (a copy of its groups,
// erased flag and chain position are restored on undo).
void journal_before_change(Database& db, Record* r);
// The same for a change that only appends groups to the record: undo cuts
// them off again, so a dictionary of thousands of entries is not copied on
// each one added.
void journal_before_append(Database& db, Record* r);
// Records a record's creation (undo marks it dead and unchains it).
void journal_created(Database& db, Record* r);
// Forgets the journal of a database (on destroy).
void journal_forget(Database& db);
// Makes the linetypes ByBlock, ByLayer and Continuous (and the text style
// Standard where a text needs it) when a drawing read from a file lacks
// them, and reads references to missing linetypes, text styles and
// dimension styles as the host does (ByLayer, Continuous on layers,
// Standard). Leaves nothing to undo.
void complete_standard_entries(Database& db);
// Records a per-drawing system variable's value before a change (CLAYER,
// TEXTSTYLE, DIMSTYLE, the UCS ...): undo sets it back, as the host does.
// Changes made while undoing are not journalled.
void journal_variable(Database& db, const std::wstring& name, const SysVarValue& before);

}  // namespace arv::db
