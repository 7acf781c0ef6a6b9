// The ADS entity calls: acdbEntMake(X), acdbEntGet(X), acdbEntMod,
// acdbEntDel, acdbEntNext, acdbEntLast, acdbEntUpd, acdbHandEnt, and the
// conversions between result lists and the model's groups.
//
// acdbEntMake builds a record in DXF order (handle, owner, AcDbEntity
// groups, the type's subclasses) from the caller's list; complex entities
// (POLYLINE, INSERT with attributes) and block definitions (BLOCK ... ENDBLK)
// are collected until their end marker and only then become part of the
// drawing, as on the host.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <unordered_set>

#include "arx/aced_graphics.h"

#include "arx/dbads.h"
#include "arx/dbxdata.h"
#include "dbents.h"
#include "dbhost.h"

namespace arv::db {

namespace {

// Allocates `size()+1` characters with malloc and copies the terminating zero along with the text.
// Returns null when the allocation fails.
ACHAR* dup(const std::wstring& s) {
  ACHAR* d = static_cast<ACHAR*>(std::malloc((s.size() + 1) * sizeof(ACHAR)));
  if (d) std::memcpy(d, s.c_str(), (s.size() + 1) * sizeof(ACHAR));
  return d;
}

// The item's text in a new malloc'ed string, as a result buffer holds it.
ACHAR* dup(const Item& it) {
  // Text the item keeps as narrow bytes is widened one byte at a time, read as unsigned char, so
  // bytes 0 to 255 become the same code points. Any other text goes through the wide copy above.
  std::string_view b;
  if (!it.short_text(b)) return dup(it.text());
  ACHAR* d = static_cast<ACHAR*>(std::malloc((b.size() + 1) * sizeof(ACHAR)));
  if (!d) return d;
  for (size_t i = 0; i < b.size(); ++i) d[i] = static_cast<ACHAR>(static_cast<unsigned char>(b[i]));
  d[b.size()] = 0;
  return d;
}

// The name of the block finished by the latest ENDBLK. entmake returns RTKWORD for it, and
// entmake_keyword and db_entmake_block_name hand it out until the next ENDBLK replaces it.
std::wstring g_block_keyword;

}  // namespace

// --- list conversion ---

resbuf* rb_of_item(Database& db, const Item& it) {
  // Comments (999) and codes that have no value kind yield null rather than a buffer, and
  // ListBuilder::add skips a null, so such groups simply drop out of a list.
  AcdbValueKind kind = acdbValueKind(it.code);
  if (it.code == 999 || kind == kArvNone) return nullptr;
  resbuf* rb = acutNewRb(it.code);
  if (!rb) return nullptr;
  switch (kind) {
    // Strings and handles get their own malloc'ed copy of the text.
    case kArvString: case kArvHandle: rb->resval.rstring = dup(it); break;
    case kArvReal: rb->resval.rreal = it.v[0]; break;
    case kArvPoint: for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = it.v[i]; break;
    // A short group keeps only the low 16 bits of the item's number.
    case kArvShort: rb->resval.rint = static_cast<short>(it.n); break;
    case kArvLong: rb->resval.rlong = static_cast<int32_t>(it.n); break;
    case kArvInt64: rb->resval.mnInt64 = it.n; break;
    // A name group holds a handle in the model. It is resolved to its record and turned into an
    // entity name of this drawing.
    case kArvName: {
      Record* t = record_of_handle(db, it.handle());
      name_of(db, t, rb->resval.rlname);
      break;
    }
    // clen is a short, so the length is cut to 16 bits. The buffer is at least one byte, so an
    // empty chunk still gets a non-null pointer.
    case kArvBinary: {
      size_t n = it.bin().size();
      rb->resval.rbinary.clen = static_cast<short>(n);
      rb->resval.rbinary.buf = static_cast<char*>(std::malloc(n ? n : 1));
      if (n && rb->resval.rbinary.buf) std::memcpy(rb->resval.rbinary.buf, it.bin().data(), n);
      break;
    }
    default: break;
  }
  return rb;
}

bool item_of_rb(const resbuf* rb, Item& out) {
  // Starts from an empty item, so no value from an earlier call is left over. Returns false only
  // for a kind it cannot hold or for a malformed binary chunk.
  out = Item();
  out.code = rb->restype;
  switch (acdbValueKind(rb->restype)) {
    case kArvString: case kArvHandle:
      // A null string becomes empty text rather than a failure.
      out.set_text(rb->resval.rstring ? rb->resval.rstring : L"");
      return true;
    case kArvReal: out.v[0] = rb->resval.rreal; return true;
    case kArvPoint: for (int i = 0; i < 3; ++i) out.v[i] = rb->resval.rpoint[i]; return true;
    case kArvShort: out.n = rb->resval.rint; return true;
    case kArvLong: out.n = rb->resval.rlong; return true;
    case kArvInt64: out.n = rb->resval.mnInt64; return true;
    // An entity name becomes its record's handle text. A name that resolves to no record becomes
    // "0".
    case kArvName: {
      Record* t = record_of_name(rb->resval.rlname);
      out.set_text(t ? handle_text(t->handle) : L"0");
      return true;
    }
    case kArvBinary: {
      // A negative length, or a positive length without a buffer, is rejected. A zero length with
      // a null buffer gives an empty chunk.
      int n = rb->resval.rbinary.clen;
      if (n < 0) return false;
      if (n > 0 && !rb->resval.rbinary.buf) return false;
      out.bin_mut().assign(reinterpret_cast<unsigned char*>(rb->resval.rbinary.buf),
                     reinterpret_cast<unsigned char*>(rb->resval.rbinary.buf) + n);
      return true;
    }
    default: return false;
  }
}

// Appends a buffer, or a whole chain of buffers, and then walks `tail` to the chain's last buffer,
// so the next add links after all of it. A null is ignored, so callers can pass rb_of_item results
// unchecked.
void ListBuilder::add(resbuf* rb) {
  if (!rb) return;
  if (tail) tail->rbnext = rb; else head = rb;
  tail = rb;
  while (tail->rbnext) tail = tail->rbnext;
}

resbuf* first_entity_rb(Database& db, const Record* r) {
  // Only a BLOCK begin record that is tied to its block yields the -2 group. Every other record
  // gets none.
  if (r->kind != Kind::BlockBegin || !r->block) return nullptr;
  Record* f = r->block->own.first;
  while (f && (f->erased || !f->live())) f = f->next;
  // An empty block has no first entity: no -2 group (a null name would
  // walk the drawing from its first entity).
  if (!f) return nullptr;
  // The -2 group names the block's first entity that is neither erased nor dead.
  resbuf* first = acutNewRb(-2);
  name_of(db, f, first->resval.rlname);
  return first;
}

// True for a member of a group (its 340) that is erased: the group's list
// no longer names it, though the group keeps it for UNDO.
static bool erased_member(Database& db, const Record& group, const Item& it) {
  // Only the 340 groups of a GROUP record are considered. A handle that resolves to no record does
  // not count as an erased member.
  if (it.code != 340 || !(group.type == L"GROUP")) return false;
  const Record* m = record_of_handle(db, it.handle());
  return m && m->erased;
}

resbuf* list_of_record(Database& db, Record* r, const resbuf* apps) {
  // The list runs: -1 name, 0 type, the record's groups with the host's defaults merged in, the -2
  // group of a block, and then the requested XData behind a single -3.
  ListBuilder b;
  resbuf* n = acutNewRb(-1);
  name_of(db, r, n->resval.rlname);
  b.add(n);
  resbuf* t = acutNewRb(0);
  t->resval.rstring = dup(r->type);
  b.add(t);
  // Each default comes with the index of the item it must precede. An index equal to items.size()
  // means it goes after the last item.
  auto defaults = entity_defaults(*r);
  size_t d = 0;
  // The loop runs one step past the last item so that defaults placed at the end are still
  // emitted. For example, with 5 items, a default at index 5 comes out after the fifth item.
  for (size_t i = 0; i <= r->items.size(); ++i) {
    for (; d < defaults.size() && defaults[d].first == i; ++d) b.add(rb_of_item(db, *defaults[d].second));
    if (i < r->items.size() && !erased_member(db, *r, r->items[i])) b.add(rb_of_item(db, r->items[i]));
  }
  b.add(first_entity_rb(db, r));
  // XData is listed only when applications are asked for. "*" takes every application. Any other
  // name must equal an application's name, compared in upper case.
  if (apps && !r->xdata.empty()) {
    bool all = false;
    std::vector<std::wstring> want;
    for (const resbuf* a = apps; a; a = a->rbnext) {
      if (a->restype != RTSTR || !a->resval.rstring) continue;
      std::wstring s = a->resval.rstring;
      if (s == L"*") all = true;
      want.push_back(upper(s));
    }
    bool any = false;
    bool take = false;
    for (const Item& it : r->xdata) {
      // Each 1001 opens a new application and decides whether it and the items up to the next 1001
      // are taken. The -3 goes in once, before the first application taken.
      if (it.code == 1001) {
        std::wstring u = upper(it.text());
        take = all;
        for (const auto& w : want) take = take || w == u;
        if (take && !any) { b.add(acutNewRb(-3)); any = true; }
      }
      if (take) b.add(rb_of_item(db, it));
    }
  }
  return b.head;
}

// --- XData ---

namespace {

bool xdata_code_ok(int c) {
  // The codes an application's data may hold. 1001 is handled by parse_xdata before this check.
  return (c >= 1000 && c <= 1005) || (c >= 1010 && c <= 1013) || (c >= 1040 && c <= 1042) || c == 1070 ||
         c == 1071;
}

}  // namespace

// Reads the buffers that follow a -3. Each 1001 must name a registered APPID and opens a new
// application. Every other buffer must follow a 1001 and carry an allowed code. On the first
// fault, err is set and false returned, and `apps` may then hold the part read so far.
bool parse_xdata(Database& db, const resbuf* from, std::vector<std::pair<std::wstring, std::vector<Item>>>& apps,
                 int& err) {
  for (const resbuf* rb = from; rb; rb = rb->rbnext) {
    if (rb->restype == 1001) {
      std::wstring name = rb->resval.rstring ? rb->resval.rstring : L"";
      if (!table_lookup(db, L"APPID", name)) { err = kErrAppNotRegistered; return false; }
      apps.emplace_back(name, std::vector<Item>{});
      continue;
    }
    // A data group before any 1001 has no application to belong to and is rejected.
    if (apps.empty() || !xdata_code_ok(rb->restype)) { err = kErrBadXData; return false; }
    Item it;
    if (!item_of_rb(rb, it)) { err = kErrBadXData; return false; }
    // A binary chunk may hold at most 127 bytes, and a 1000 string at most kXDataStringMax
    // characters. A 1002 group may only be "{" or "}".
    if (it.code == 1004 && it.bin().size() > 127) { err = kErrBadXData; return false; }
    if (it.code == 1000 && it.text_size() > kXDataStringMax) { err = kErrBadXData; return false; }
    if (it.code == 1002 && !it.text_is(L"{") && !it.text_is(L"}")) { err = kErrBadXData; return false; }
    apps.back().second.push_back(std::move(it));
  }
  // Braces must pair up within each application.
  for (const auto& [name, items] : apps) {
    // Braces nest per application: the depth must never drop below zero and must end at zero. "{ }
    // }" fails at the third brace, and "{ {" fails at the end.
    int depth = 0;
    for (const Item& it : items) {
      if (it.code != 1002) continue;
      depth += it.text_is(L"{") ? 1 : -1;
      if (depth < 0) { err = kErrBadXData; return false; }
    }
    if (depth) { err = kErrBadXData; return false; }
  }
  return true;
}

// The bytes a group counts toward an entity's XData limit. For example, a 1000 string "abc" counts
// 5 and a 1010 point counts 24. Codes outside the XData set count 0.
size_t xdata_item_size(const Item& it) {
  switch (it.code) {
    case 1000: case 1001: return 2 + it.text_size();
    case 1002: return 1;
    case 1003: case 1005: return 8;
    case 1004: return 1 + it.bin().size();
    case 1010: case 1011: case 1012: case 1013: return 24;
    case 1040: case 1041: case 1042: return 8;
    case 1070: return 2;
    case 1071: return 4;
    default: return 0;
  }
}

// The size the record's XData would have once `apps` were applied. Applications the record holds
// and `apps` does not name keep their size. Each named application with items adds its 1001 and
// its items. One with no items only takes away, as apply_xdata removes its data.
size_t xdata_size_after(const Record& r, const std::vector<std::pair<std::wstring, std::vector<Item>>>& apps) {
  size_t total = 0;
  bool replaced = false;
  for (const Item& it : r.xdata) {
    if (it.code == 1001) {
      replaced = false;
      // Application names match regardless of case, as in apply_xdata.
      for (const auto& a : apps) replaced = replaced || upper(a.first) == upper(it.text());
    }
    if (!replaced) total += xdata_item_size(it);
  }
  for (const auto& [name, items] : apps) {
    if (items.empty()) continue;
    total += xdata_item_size(Item::str(1001, name));
    for (const Item& it : items) total += xdata_item_size(it);
  }
  return total;
}

// For each application, its old data is removed and any new data goes at the end. An application
// that is given new data therefore moves behind the others.
void apply_xdata(Record& r, const std::vector<std::pair<std::wstring, std::vector<Item>>>& apps) {
  for (const auto& [name, items] : apps) {
    std::wstring u = upper(name);
    // Drop the application's old data.
    std::vector<Item> kept;
    bool skip = false;
    for (Item& it : r.xdata) {
      // `skip` is decided again at each 1001, so it covers exactly the named application's groups
      // up to the next application.
      if (it.code == 1001) skip = upper(it.text()) == u;
      if (!skip) kept.push_back(std::move(it));
    }
    r.xdata = std::move(kept);
    if (items.empty()) continue;  // a bare 1001 removes the application's data
    r.xdata.push_back(Item::str(1001, name));
    r.xdata.insert(r.xdata.end(), items.begin(), items.end());
  }
}

// --- validation ---

// A layer that does not exist yet is no fault: making or changing the
// entity creates it, as on the host.
bool check_symbols(Database& db, const std::wstring& type, const std::vector<Item>& items, int& err) {
  // The first group that fails decides the error. Layer names only have to be non-empty and free
  // of the listed characters. Linetypes must exist in LTYPE. Styles are checked only for the text
  // types and SHAPE, and a 2 must name an existing block only for an INSERT.
  for (const Item& it : items) {
    if (it.code == 8) {
      const std::wstring layer = it.text();
      if (layer.empty() || layer.find_first_of(L"<>/\\\":;?*|,=`") != std::wstring::npos) { err = kErrBadLayer; return false; }
    } else if (it.code == 6) {
      if (!table_lookup(db, L"LTYPE", it.text())) { err = kErrBadLinetype; return false; }
    } else if (it.code == 7 && (type == L"TEXT" || type == L"MTEXT" || type == L"ATTDEF" || type == L"ATTRIB" ||
                                type == L"SHAPE")) {
      if (!table_lookup(db, L"STYLE", it.text())) { err = kErrBadStyle; return false; }
    } else if (it.code == 2 && type == L"INSERT") {
      if (!block_of(db, it.text())) { err = kErrBadBlockName; return false; }
    }
  }
  return true;
}

namespace {

// The groups an entity cannot be made without, per type.
struct Required {
  const wchar_t* type;
  std::vector<int> codes;
};
// Checked only when an entity is made, not when one is modified. For example, an ARC needs its
// centre, radius and both angles.
const Required kRequired[] = {
    {L"LINE", {10, 11}},   {L"CIRCLE", {10, 40}},   {L"ARC", {10, 40, 50, 51}}, {L"POINT", {10}},
    {L"TEXT", {10, 1}},    {L"INSERT", {2, 10}},    {L"ELLIPSE", {10, 11, 40}}, {L"SOLID", {10, 11, 12}},
    {L"TRACE", {10, 11, 12, 13}}, {L"ATTDEF", {10, 1, 2}}, {L"ATTRIB", {10, 1, 2}},
};

}  // namespace

// The host's checks of an entity's values: the groups a new one needs
// are there (when `make`), colours are 0 to 256, radii are positive. False
// with the ERRNO in err.
static bool check_values(const std::wstring& type, const std::vector<Item>& items, bool make, int& err) {
  // Presence alone counts: the group's value is not looked at.
  auto has = [&](int code) {
    for (const Item& it : items)
      if (it.code == code) return true;
    return false;
  };
  for (const Required& r : kRequired)
    if (make && type == r.type)
      for (int c : r.codes)
        if (!has(c)) {
          err = kErrMissingField;
          return false;
        }
  for (const Item& it : items) {
    // Colour numbers run from 0 (BYBLOCK) to 256 (BYLAYER).
    if (it.code == 62 && (it.n < 0 || it.n > 256)) {
      err = kErrBadColor;
      return false;
    }
    // Only for CIRCLE and ARC. `!(v > 0)` rejects zero and negative radii, and NaN as well.
    if (it.code == 40 && (type == L"CIRCLE" || type == L"ARC") && !(it.v[0] > 0)) {
      err = kErrRange;
      return false;
    }
  }
  return true;
}

// --- table records ---

namespace {

// A table's subclass marker and its default groups, in the order the record writes them.
struct TableDefaults {
  const wchar_t* table;
  const wchar_t* marker;
  std::vector<Item> items;
};

const std::vector<TableDefaults>& table_defaults() {
  static const std::vector<TableDefaults> d = {
      {L"LAYER", L"AcDbLayerTableRecord",
       {Item::num(70, 0), Item::num(62, 7), Item::str(6, L"Continuous"), Item::num(370, -3)}},
      {L"LTYPE", L"AcDbLinetypeTableRecord",
       {Item::num(70, 0), Item::str(3, L""), Item::num(72, 65), Item::num(73, 0), Item::real(40, 0)}},
      {L"STYLE", L"AcDbTextStyleTableRecord",
       {Item::num(70, 0), Item::real(40, 0), Item::real(41, 1), Item::real(50, 0), Item::num(71, 0),
        Item::real(42, 2.5), Item::str(3, L"txt"), Item::str(4, L"")}},
      {L"APPID", L"AcDbRegAppTableRecord", {Item::num(70, 0)}},
      {L"DIMSTYLE", L"AcDbDimStyleTableRecord", {Item::num(70, 0)}},
      {L"UCS", L"AcDbUCSTableRecord",
       {Item::num(70, 0), Item::point(10, 0, 0, 0), Item::point(11, 1, 0, 0), Item::point(12, 0, 1, 0)}},
      {L"VIEW", L"AcDbViewTableRecord",
       {Item::num(70, 0), Item::real(40, 1), Item::point(10, 0, 0, 0, false), Item::real(41, 1),
        Item::point(11, 0, 0, 1), Item::point(12, 0, 0, 0), Item::real(42, 50), Item::real(43, 0),
        Item::real(44, 0), Item::real(50, 0), Item::num(71, 0)}},
      {L"VPORT", L"AcDbViewportTableRecord", {Item::num(70, 0)}},
  };
  return d;
}

}  // namespace

// True only for the eight tables listed below. BLOCK_RECORD is not among them, so its records come
// from start_block.
bool is_table_type(const std::wstring& type) {
  for (const auto& t : table_defaults())
    if (type == t.table) return true;
  return false;
}

// Builds the record in DXF order: handle (105 for DIMSTYLE, 5 otherwise), owner = the table's
// head, the two markers, and the name. Then come the table's defaults, each replaced by the first
// unused given group with the same code, and last the remaining given groups in their order. For
// example, LAYER given {2 "A", 62 3} gives 70 0, 62 3, 6 Continuous, 370 -3. Returns null for an
// unknown table; it does not check for duplicate names.
Record* make_table_record(Database& db, const std::wstring& tname, const std::vector<Item>& given) {
  const TableDefaults* def = nullptr;
  for (const auto& t : table_defaults())
    if (tname == t.table) def = &t;
  if (!def) return nullptr;
  Table* t = table(db, tname, true);
  Record* r = add_record(db, Kind::TableRecord, tname);
  r->items.push_back(Item::str(tname == L"DIMSTYLE" ? 105 : 5, handle_text(r->handle)));
  r->items.push_back(Item::str(330, handle_text(t->head->handle)));
  r->items.push_back(Item::str(100, L"AcDbSymbolTableRecord"));
  r->items.push_back(Item::str(100, def->marker));
  // The last 2 group wins. Without one, the name is empty.
  std::wstring name;
  for (const Item& it : given)
    if (it.code == 2) name = it.text();
  r->items.push_back(Item::str(2, name));
  std::vector<bool> used(given.size(), false);
  for (const Item& d : def->items) {
    bool found = false;
    for (size_t i = 0; i < given.size(); ++i)
      if (!used[i] && given[i].code == d.code) { r->items.push_back(given[i]); used[i] = found = true; break; }
    if (!found) r->items.push_back(d);
  }
  for (size_t i = 0; i < given.size(); ++i)
    if (!used[i] && given[i].code != 2) r->items.push_back(given[i]);
  // The record goes into its table and the journal at once.
  table_add(*t, r);
  journal_created(db, r);
  return r;
}

Record* ensure_layer(Database& db, const std::wstring& name) {
  // An existing layer is returned as it is. Otherwise one is made with the LAYER defaults.
  if (Record* r = table_lookup(db, L"LAYER", name)) return r;
  return make_table_record(db, L"LAYER", {Item::str(2, name)});
}

// --- entmake ---

namespace {

// Splits a caller's list into its type, its groups and its XData.
struct Parsed {
  std::wstring type;
  std::vector<Item> items;                                        // without -1, 0, 5, 100, 102, 330
  std::vector<std::pair<std::wstring, std::vector<Item>>> apps;  // XData by application
  bool has_xdata = false;
  bool has_markers = false;                                       // the list had 100 groups
  const resbuf* name = nullptr;                                   // the -1 item
  std::vector<Item> raw;                                          // everything but -1, 0 and XData
};

// The list is read in order. A -3 ends the groups, and the rest is XData. A -1 is kept as the name
// and -2 is ignored. Any other group with a code of 1000 or more outside the XData is an error. A
// list with no 0 or RTDXF0 group fails with kErrBadEntityType.
bool parse_list(Database& db, const resbuf* list, Parsed& p, int& err) {
  bool in_reactors = false;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == -3) {
      p.has_xdata = true;
      if (!parse_xdata(db, rb->rbnext, p.apps, err)) return false;
      break;
    }
    if (rb->restype == -1) { p.name = rb; continue; }
    if (rb->restype == 0 || rb->restype == RTDXF0) {
      // The type is upper-cased, so later comparisons with L"LINE" and the like match any case the
      // caller used.
      p.type = rb->resval.rstring ? upper(rb->resval.rstring) : L"";
      continue;
    }
    if (rb->restype == -2) continue;
    Item it;
    if (!item_of_rb(rb, it)) { err = kErrMissingField; return false; }
    if (it.code == 1001 || it.code >= 1000) { err = kErrBadXData; return false; }
    p.raw.push_back(it);
    // A 102 group starting with "{" opens a reactor section, and any other 102 (the closing "}")
    // ends it. Neither the 102 groups nor what lies between them reaches `items`.
    if (it.code == 102) { in_reactors = it.text_at(0) == L'{'; continue; }
    if (in_reactors) continue;
    if (it.code == 5 || it.code == 105 || it.code == 330) continue;
    if (it.code == 100) { p.has_markers = true; continue; }
    p.items.push_back(std::move(it));
  }
  if (p.type.empty()) { err = kErrBadEntityType; return false; }
  return true;
}

void set_lwpolyline_2d(const std::wstring& type, std::vector<Item>& items) {
  // LWPOLYLINE vertices are 2D, so each 10 group is marked as having no z.
  if (type != L"LWPOLYLINE") return;
  for (Item& it : items)
    if (it.code == 10) it.has_z = false;
}

// The block an entity made now goes to.
Block* target_block(Database& db, const std::vector<Item>& items) {
  // While a BLOCK definition is open, every entity goes into it. Otherwise a 67 group equal to 1
  // sends it to paper space, and anything else to model space. The result can be null when that
  // block is missing.
  if (db.pending_block) return db.pending_block.get();
  for (const Item& it : items)
    if (it.code == 67 && it.n == 1) return block_of(db, L"*Paper_Space");
  return block_of(db, L"*Model_Space");
}

// An entity made without a colour takes CECOLOR, as on the host: BYLAYER
// leaves it without group 62, BYBLOCK is 0, a number or one of the seven
// colour names is that colour (a true colour "RGB:" is not kept).
void take_current_colour(std::vector<Item>& items) {
  // A colour the caller gives wins. Only an index from 0 to 255 is added, so anything else
  // colour_index_of returns adds no group.
  for (const Item& it : items)
    if (it.code == 62) return;
  const long n = colour_index_of(host_text_var(L"CECOLOR", L"BYLAYER"));
  if (n >= 0 && n <= 255) items.push_back(Item::num(62, n));
}

}  // namespace

void align_text_start(Record& r) {
  // Only TEXT is aligned. 72 is the horizontal and 73 the vertical justification.
  if (r.kind != Kind::Entity || !(r.type == L"TEXT")) return;
  const int64_t h = r.number(72), v = r.number(73);
  // Left on the baseline (0, 0), and justifications 3 and 5 of 72, keep the start the caller gave.
  if ((h == 0 && v == 0) || h == 3 || h == 5) return;
  Item* start = r.find(10);
  const Item* align = r.find(11);
  if (!start || !align) return;
  const Item* height = r.find(40);
  const Item* factor = r.find(41);
  const Item* rotation = r.find(50);
  const double ht = height ? height->v[0] : 0;
  const double w = arv::text_width(r.text(1).c_str(), ht, factor ? factor->v[0] : 1.0);
  // The start lies left of the alignment point by the share of the width
  // the justification takes, and below it by the share of the height, on
  // the text's own direction.
  const double dx = h == 1 || h == 4 ? -w / 2 : h == 2 ? -w : 0;
  const double dy = v == 3 ? -ht : v == 2 || h == 4 ? -ht / 2 : 0;
  const double a = rotation ? rotation->v[0] : 0;
  // The offset is rotated by the text's angle in radians before being added to the alignment
  // point.
  const double x = align->v[0] + dx * std::cos(a) - dy * std::sin(a);
  const double y = align->v[1] + dx * std::sin(a) + dy * std::cos(a);
  // A start that already agrees stays as it is, so that a drawing read and
  // saved again is written as it was.
  const double tol = 1e-9 * std::max(1.0, std::fabs(x) + std::fabs(y) + ht);
  if (std::fabs(start->v[0] - x) <= tol && std::fabs(start->v[1] - y) <= tol && start->v[2] == align->v[2]) return;
  start->v[0] = x;
  start->v[1] = y;
  // The start also takes the alignment point's z.
  start->v[2] = align->v[2];
}

// Builds a record but neither chains nor journals it: the caller does both. Groups are added in
// this order: a missing layer from CLAYER (default "0"), then 67 = 1 for a layout other than model
// space, then any layer not yet in the table is created.
Record* build_entity(Database& db, const std::wstring& type, std::vector<Item> items, Block* b) {
  set_lwpolyline_2d(type, items);
  bool has_layer = false;
  for (const Item& it : items) has_layer = has_layer || it.code == 8;
  if (!has_layer) items.push_back(Item::str(8, host_text_var(L"CLAYER", L"0")));
  if (b && b->layout && upper(b->name) != L"*MODEL_SPACE") {
    bool has67 = false;
    for (const Item& it : items) has67 = has67 || it.code == 67;
    // The paper-space flag goes in front; layout_entity places the groups afterwards.
    if (!has67) items.insert(items.begin(), Item::num(67, 1));
  }
  for (const Item& it : items)
    if (it.code == 8) ensure_layer(db, it.text());
  Record* r = add_record(db, Kind::Entity, type);
  r->items.push_back(Item::str(5, handle_text(r->handle)));
  // The owner is the block's record. Without a block or a record, it is "0".
  r->items.push_back(Item::str(330, b && b->record ? handle_text(b->record->handle) : L"0"));
  std::vector<Item> body = layout_entity(type, items);
  r->items.insert(r->items.end(), body.begin(), body.end());
  r->block = b;
  // Aligning comes after layout_entity, which turns the caller's groups into the record's body. A
  // TEXT's start point is therefore fixed from its final groups.
  align_text_start(*r);
  return r;
}

namespace {

// Marks the open complex entity and every sub-entity made so far as dead. None of them was chained
// or journaled, so nothing else needs undoing.
void drop_pending_complex(Database& db) {
  if (!db.pending_complex) return;
  for (Record* s : db.pending_complex->subs) s->dead = true;
  db.pending_complex->dead = true;
  db.pending_complex = nullptr;
}

// Abandons an open definition: its open complex entity, every entity in its chain with their
// sub-entities, its BLOCK begin and its block record are all marked dead, and the Block itself is
// released.
void drop_pending_block(Database& db) {
  drop_pending_complex(db);
  if (!db.pending_block) return;
  for (Record* e = db.pending_block->own.first; e; e = e->next) {
    e->dead = true;
    for (Record* s : e->subs) s->dead = true;
  }
  if (db.pending_block->begin) db.pending_block->begin->dead = true;
  if (db.pending_block->record) db.pending_block->record->dead = true;
  db.pending_block.reset();
}

// Finishes a block definition at ENDBLK; the block's name.
std::wstring finish_block(Database& db) {
  // The pending definition is taken out first. db.pending_block is empty from here on, whichever
  // way the block ends.
  std::unique_ptr<Block> nb = std::move(db.pending_block);
  Block* existing = block_of(db, nb->name);
  bool has_attdefs = false;
  for (Record* e = nb->own.first; e; e = e->next)
    if (e->type == L"ATTDEF" && !(e->number(70) & 2)) has_attdefs = true;
  Record* begin = nb->begin;
  // Bit 2 of the BLOCK's 70 is made to match. For example, 70 = 0 with such ATTDEFs becomes 2, and
  // 70 = 3 without them becomes 1.
  if (Item* f = begin->find(70)) f->n = has_attdefs ? (f->n | 2) : (f->n & ~int64_t(2));
  // Layout blocks never count as a redefinition here, because start_block rejects their names.
  if (existing && !existing->layout) {
    // A redefinition: the block keeps its record (inserts refer to it); its
    // old entities go, the new ones take their place.
    for (Record* e = existing->own.first; e; e = e->next) {
      journal_before_change(db, e);
      e->dead = true;
    }
    journal_before_change(db, existing->begin);
    // The old begin record takes the new begin's groups, with its owner set back to the kept block
    // record.
    existing->begin->items = begin->items;
    existing->begin->set_text(330, handle_text(existing->record->handle));
    // The new chain replaces the old one, and each entity and sub-entity is repointed at the kept
    // block with a matching owner group.
    existing->own = nb->own;
    for (Record* e = existing->own.first; e; e = e->next) {
      e->block = existing;
      e->set_text(330, handle_text(existing->record->handle));
      for (Record* s : e->subs) s->block = existing;
    }
    // The new begin and block record made by start_block are not needed and are marked dead. The
    // new Block goes away when `nb` leaves scope.
    begin->dead = true;
    nb->record->dead = true;
    return existing->name;
  }
  // A new block gets its ENDBLK now. Only then do its record and begin enter the BLOCK_RECORD
  // table, the block register and the journal, so an abandoned definition leaves no trace there.
  Record* end = add_record(db, Kind::BlockEnd, L"ENDBLK");
  end->items = {Item::str(5, handle_text(end->handle)), Item::str(330, handle_text(nb->record->handle)),
                Item::str(100, L"AcDbEntity"), Item::str(8, L"0"), Item::str(100, L"AcDbBlockEnd")};
  nb->end = end;
  end->block = nb.get();
  table_add(*table(db, L"BLOCK_RECORD", true), nb->record);
  register_block(db, nb.get());
  std::wstring name = nb->name;
  journal_created(db, nb->record);
  journal_created(db, begin);
  db.blocks.push_back(std::move(nb));
  return name;
}

int start_block(Database& db, const Parsed& p, int& err) {
  // Any definition still open is abandoned first, so a second BLOCK discards the first one.
  drop_pending_block(db);
  std::wstring name;
  int64_t flags = 0;
  double base[3] = {0, 0, 0};
  for (const Item& it : p.items) {
    // The last 2, 70 and 10 groups win. The base point defaults to the origin.
    if (it.code == 2) name = it.text();
    else if (it.code == 70) flags = it.n;
    else if (it.code == 10) for (int i = 0; i < 3; ++i) base[i] = it.v[i];
  }
  if (name.empty()) { err = kErrBadBlockName; return RTREJ; }
  // A name starting with "*" or bit 1 of 70 makes the block anonymous, and the given name is
  // replaced. For example, "*U" while *U1 and *U2 exist becomes *U3, and "*D..." picks the first
  // free *Dn.
  if (name[0] == L'*' || (flags & 1)) {
    // Anonymous: the host gives it the next free *U name (*D for dimensions).
    wchar_t kind = name.size() > 1 && (name[1] == L'D' || name[1] == L'd') ? L'D' : L'U';
    flags |= 1;
    for (int n = 1;; ++n) {
      std::wstring candidate = std::wstring(L"*") + kind + std::to_wstring(n);
      if (!block_of(db, candidate)) { name = candidate; break; }
    }
  } else if (Block* b = block_of(db, name); b && b->layout) {
    err = kErrBadBlockName;
    return RTREJ;
  }
  auto nb = std::make_unique<Block>();
  nb->name = name;
  nb->chain = &nb->own;
  // Neither the block record nor the begin is in a table or the journal yet. finish_block adds
  // them, or drop_pending_block marks them dead.
  Record* br = add_record(db, Kind::TableRecord, L"BLOCK_RECORD");
  Table* bt = table(db, L"BLOCK_RECORD", true);
  br->items = {Item::str(5, handle_text(br->handle)), Item::str(330, handle_text(bt->head->handle)),
               Item::str(100, L"AcDbSymbolTableRecord"), Item::str(100, L"AcDbBlockTableRecord"),
               Item::str(2, name)};
  nb->record = br;
  Record* begin = add_record(db, Kind::BlockBegin, L"BLOCK");
  std::wstring layer = L"0";
  // The BLOCK begin takes the caller's layer, by default "0".
  for (const Item& it : p.items)
    if (it.code == 8) layer = it.text();
  begin->items = {Item::str(5, handle_text(begin->handle)), Item::str(330, handle_text(br->handle)),
                  Item::str(100, L"AcDbEntity"), Item::str(8, layer), Item::str(100, L"AcDbBlockBegin"),
                  Item::str(2, name), Item::num(70, flags), Item::point(10, base[0], base[1], base[2]),
                  Item::str(3, name), Item::str(1, L"")};
  begin->block = nb.get();
  nb->begin = begin;
  db.pending_block = std::move(nb);
  return RTNORM;
}

// Makes the drawing's anonymous block of a dimension that names none: the
// dimension line between its definition points, so that readers show it.
std::wstring dimension_block(Database& db, const std::vector<Item>& items) {
  // The caller's open definition is moved aside. The start_block below, which drops any pending
  // block, therefore cannot abandon it, and it is put back before returning.
  auto pending = std::move(db.pending_block);
  Parsed bp;
  bp.items = {Item::str(2, L"*D"), Item::num(70, 1)};
  int err = 0;
  std::wstring name;
  if (start_block(db, bp, err) == RTNORM) {
    const Item* a = nullptr;
    const Item* b = nullptr;
    for (const Item& it : items) {
      if (it.code == 13) a = &it;
      if (it.code == 14) b = &it;
    }
    // The line is drawn only when both 13 and 14 are present. Otherwise the *D block is empty.
    if (a && b) {
      Record* line = build_entity(db, L"LINE", {Item::point(10, a->v[0], a->v[1], a->v[2]),
                                                 Item::point(11, b->v[0], b->v[1], b->v[2]),
                                                 Item::str(8, L"0")}, db.pending_block.get());
      chain_append(db.pending_block->own, line);
    }
    name = finish_block(db);
  }
  db.pending_block = std::move(pending);
  // Empty when the block could not be started.
  return name;
}

// Sets ERRNO and returns the result code, RTREJ unless another is given.
int fail(int err, int code = RTREJ) {
  host_set_errno(err);
  return code;
}

}  // namespace

// The steps run in a fixed order: parse, then BLOCK, ENDBLK and table records, then type and value
// checks, then the open-complex state, and last sub-entities or main entities. A failure at any
// step sets ERRNO and makes nothing.
int entmake(Database& db, const resbuf* list, Record** made) {
  if (made) *made = nullptr;
  Parsed p;
  int err = 0;
  if (!parse_list(db, list, p, err)) return fail(err);
  const std::wstring& type = p.type;

  if (type == L"BLOCK") {
    int rc = start_block(db, p, err);
    return rc == RTNORM ? RTNORM : fail(err);
  }
  if (type == L"ENDBLK") {
    // ENDBLK needs an open definition. An ENDBLK before the open complex entity's SEQEND abandons
    // the whole definition.
    if (!db.pending_block) return fail(kErrBadBlockName);
    if (db.pending_complex) { drop_pending_block(db); return fail(kErrBadEntityType); }
    g_block_keyword = finish_block(db);
    return RTKWORD;
  }
  if (is_table_type(type)) {
    std::wstring name;
    for (const Item& it : p.items)
      if (it.code == 2) name = it.text();
    // Both a missing name and a name the table already holds fail as kErrMissingField.
    if (name.empty() || table_lookup(db, type, name)) return fail(kErrMissingField);
    Record* r = make_table_record(db, type, p.items);
    if (made) *made = r;
    return RTNORM;
  }
  if (!is_entity_type(type)) return fail(kErrBadEntityType);
  if (!check_symbols(db, type, p.items, err)) return fail(err);
  if (!check_values(type, p.items, true, err)) {
    // A sub-entity that fails its checks also abandons its open main entity.
    if (type == L"VERTEX" || type == L"ATTRIB" || type == L"SEQEND") drop_pending_complex(db);
    return fail(err);
  }

  // New XData is measured as if on an empty record.
  if (xdata_size_after(Record(), p.apps) > kXDataMax) {
    if (type == L"VERTEX" || type == L"ATTRIB" || type == L"SEQEND") drop_pending_complex(db);
    return fail(kErrBadXData);
  }

  bool sub = type == L"VERTEX" || type == L"ATTRIB" || type == L"SEQEND";
  // A sub-entity is allowed only while a POLYLINE or INSERT is open. Any other entity is allowed
  // only when none is.
  if (sub != (db.pending_complex != nullptr)) {
    // A sub-entity without its main entity, or a main entity while one is
    // still open: the open one is abandoned, as on the host.
    drop_pending_complex(db);
    return fail(kErrBadEntityType);
  }
  if (sub) {
    Record* main = db.pending_complex;
    // A VERTEX belongs only under a POLYLINE, an ATTRIB only under an INSERT, and a SEQEND under
    // either.
    if ((type == L"VERTEX") != (main->type == L"POLYLINE") && type != L"SEQEND") {
      drop_pending_complex(db);
      return fail(kErrBadEntityType);
    }
    std::vector<Item> items = p.items;
    if (type == L"VERTEX") {
      // The vertex kind follows the polyline's.
      int64_t pf = main->number(70);
      // The vertex flag follows the polyline's 70: 8 gives 32, 16 gives 64, and 64 gives 128 with
      // a 71 group or 192 without. For example, a polyline with 70 = 8 and a vertex with 70 = 1
      // gives 33.
      int64_t add = (pf & 8) ? 32 : (pf & 16) ? 64 : 0;
      if (pf & 64) {
        bool face = false;
        for (const Item& it : items) face = face || it.code == 71;
        add = face ? 128 : 192;
      }
      bool found = false;
      for (Item& it : items)
        if (it.code == 70) { it.n |= add; found = true; }
      // A 70 is added only when there is a flag to add.
      if (!found && add) items.push_back(Item::num(70, add));
      bool has_layer = false;
      for (const Item& it : items) has_layer = has_layer || it.code == 8;
      // A sub-entity without a layer takes its main entity's layer, by default "0".
      if (!has_layer) items.push_back(Item::str(8, main->text(8, L"0")));
    } else {
      bool has_layer = false;
      for (const Item& it : items) has_layer = has_layer || it.code == 8;
      if (!has_layer) items.push_back(Item::str(8, main->text(8, L"0")));
    }
    Record* r = build_entity(db, type, items, main->block);
    // A sub-entity belongs to its INSERT or POLYLINE, not to the block.
    r->set_text(330, handle_text(main->handle));
    r->parent = main;
    apply_xdata(*r, p.apps);
    main->subs.push_back(r);
    // SEQEND closes the complex entity. Only now is the main entity chained into its block and
    // journaled; its sub-entities are reached through `subs`.
    if (type == L"SEQEND") {
      db.pending_complex = nullptr;
      chain_append(*main->block->chain, main);
      journal_created(db, main);
    }
    if (made) *made = r;
    return RTNORM;
  }

  Block* b = target_block(db, p.items);
  // No target block, because the space is missing, returns RTERROR rather than RTREJ.
  if (!b) return fail(kErrBadEntityType, RTERROR);
  std::vector<Item> items = p.items;
  if (type == L"DIMENSION") {
    bool has_block = false;
    // Only a 2 group that names an existing block counts.
    for (const Item& it : items) has_block = has_block || (it.code == 2 && block_of(db, it.text()));
    if (!has_block) {
      std::wstring bn = dimension_block(db, items);
      // Any 2 groups naming no block are removed. The new anonymous name goes in front, or none if
      // the block could not be made.
      items.erase(std::remove_if(items.begin(), items.end(), [](const Item& i) { return i.code == 2; }), items.end());
      if (!bn.empty()) items.insert(items.begin(), Item::str(2, bn));
    }
    bool has_style = false;
    for (const Item& it : items) has_style = has_style || it.code == 3;
    if (!has_style) items.push_back(Item::str(3, L"Standard"));
  }
  take_current_colour(items);
  Record* r = build_entity(db, type, items, b);
  apply_xdata(*r, p.apps);
  // A POLYLINE is always complex, and an INSERT only when its 66 is non-zero. It stays open,
  // unchained and unjournaled, until its SEQEND.
  bool complex = type == L"POLYLINE" || (type == L"INSERT" && r->number(66) != 0);
  if (complex) {
    db.pending_complex = r;
  } else {
    chain_append(*b->chain, r);
    // An entity inside an open block definition is not journaled on its own. It enters with its
    // block at ENDBLK.
    if (!db.pending_block) journal_created(db, r);
  }
  if (made) *made = r;
  return RTNORM;
}

// Checks run in this order: the name (-1) must be present and belong to this drawing, the record
// must not be erased, the type must be unchanged, and every 5 or 105 must keep the record's
// handle. For entities, the symbol and value checks follow, then the lock on both the old and any
// new layer, and last the XData room. Every failure returns RTERROR.
int entmod(Database& db, const resbuf* list) {
  Parsed p;
  int err = 0;
  if (!parse_list(db, list, p, err)) return fail(err, RTERROR);
  if (!p.name) return fail(kErrBadName, RTERROR);
  Record* r = record_of_name(p.name->resval.rlname);
  if (!r || database_of_tag(p.name->resval.rlname[1]) != &db) return fail(kErrBadName, RTERROR);
  if (r->erased) return fail(kErrDeletedEntity, RTERROR);
  if (upper(r->type) != p.type) return fail(kErrTypeChange, RTERROR);
  for (const Item& it : p.raw)
    if ((it.code == 5 || it.code == 105) && it.handle() != r->handle) return fail(kErrHandleChange, RTERROR);
  if (r->kind == Kind::Entity) {
    if (!check_symbols(db, r->type, p.items, err)) return fail(err, RTERROR);
    if (!check_values(r->type, p.items, false, err)) return fail(err, RTERROR);
    Record* layer = table_lookup(db, L"LAYER", r->text(8, L"0"));
    // Bit 4 of a layer's 70 is the lock tested here.
    if (layer && (layer->number(70) & 4)) return fail(kErrLockedLayer, RTERROR);
    for (const Item& it : p.items)
      if (it.code == 8) {
        Record* nl = table_lookup(db, L"LAYER", it.text());
        if (nl && (nl->number(70) & 4)) return fail(kErrLockedLayer, RTERROR);
      }
  }
  // The XData room is checked only when the list carried a -3.
  if (p.has_xdata && xdata_size_after(*r, p.apps) > kXDataMax) return fail(kErrBadXData, RTERROR);
  // New layers are created only after every check has passed, so a rejected list creates none.
  if (r->kind == Kind::Entity)
    for (const Item& it : p.items)
      if (it.code == 8) ensure_layer(db, it.text());
  journal_before_change(db, r);
  // A group's former members are kept so that sync_group_reactors can drop it from those that are
  // no longer listed.
  const std::vector<Item> former = r->type == L"GROUP" ? r->items : std::vector<Item>{};
  // These are the codes acdbEntGet added to this record before the change. They are taken now,
  // while the record still holds its old groups.
  const std::vector<short> defaulted = entity_default_codes(*r);
  // The record keeps its handle, reactors and owner; the rest is the list's.
  // A record read from a file without subclass markers (R12 DXF) has its
  // data right after them, so the head stops at the first other group.
  std::vector<Item> head;
  bool in_reactors = false;
  for (const Item& it : r->items) {
    if (it.code == 100) break;
    if (it.code == 102) in_reactors = it.text_at(0) == L'{';
    else if (!in_reactors && it.code != 5 && it.code != 105 && it.code != 330 && it.code != 360) break;
    head.push_back(it);
  }
  std::vector<Item> body;
  // An entity listed without markers is laid out anew from its groups. Otherwise the body is the
  // list from its first marker on, with reactors and handles skipped.
  if (r->kind == Kind::Entity && !p.has_markers) {
    std::vector<Item> items = p.items;
    set_lwpolyline_2d(r->type, items);
    body = layout_entity(r->type, items);
  } else {
    bool in_reactors = false;
    bool started = !p.has_markers;
    for (const Item& it : p.raw) {
      if (it.code == 102) { in_reactors = it.text_at(0) == L'{'; continue; }
      if (in_reactors || it.code == 5 || it.code == 105) continue;
      if (it.code == 100) started = true;
      if (!started) continue;
      // An owner group before the body would repeat the one the head keeps. A 330 inside the body
      // is kept.
      if (it.code == 330 && body.empty()) continue;
      body.push_back(it);
    }
    set_lwpolyline_2d(r->type, body);
  }
  // An erased member is put back only when the list does not already name it.
  if (r->type == L"GROUP") {
    // Erased members are left out of the group's list; handed back, the
    // group keeps them, so that UNDO of the erasure finds them members.
    for (const Item& it : r->items)
      if (erased_member(db, *r, it) &&
          std::none_of(body.begin(), body.end(), [&](const Item& b) { return b.code == 340 && b.handle() == it.handle(); }))
        body.push_back(it);
  }
  r->items = std::move(head);
  r->items.insert(r->items.end(), body.begin(), body.end());
  // A default handed back unchanged is removed again, so the record holds only what its file held.
  drop_unchanged_defaults(*r, defaulted);
  align_text_start(*r);
  // Without a -3 in the list, the record's XData stays as it was.
  if (p.has_xdata) apply_xdata(*r, p.apps);
  if (r->kind == Kind::TableRecord) {
    // A renamed record is found under its new name.
    for (auto& t : db.tables) {
      bool mine = false;
      for (Record* x : t->records) mine = mine || x == r;
      if (!mine) continue;
      // Every index entry pointing at this record is removed, and it is entered again under its
      // upper-cased new name. Only tables that hold the record are touched.
      for (auto it = t->index.begin(); it != t->index.end();)
        it = it->second == r ? t->index.erase(it) : std::next(it);
      t->index[upper(r->text(2))] = r;
    }
  }
  // Runs after the group's new list is in place, so that `group->items` gives the current members.
  if (r->type == L"GROUP") sync_group_reactors(db, r, former);
  return RTNORM;
}

// The walk goes from a main entity to its first live sub-entity, from a sub-entity to the next
// live one, and after the last one back past the main entity. Along the chain, erased and dead
// records are skipped. Null at the end.
Record* next_entity(Record* r) {
  if (!r) return nullptr;
  Record* cur = r;
  if (!r->parent && !r->subs.empty()) {
    for (Record* s : r->subs)
      if (s->live() && !s->erased) return s;
  }
  if (r->parent) {
    Record* main = r->parent;
    bool after = false;
    for (Record* s : main->subs) {
      if (after && s->live() && !s->erased) return s;  // an erased vertex is gone
      if (s == r) after = true;
    }
    cur = main;
  }
  for (Record* n = cur->next; n; n = n->next)
    if (!n->erased && n->live()) return n;
  return nullptr;
}

// For each current or former member that is a live entity, its ACAD_REACTORS section is made to
// list the group's handle only while it is a member. Each changed entity is journaled first.
void sync_group_reactors(Database& db, Record* group, const std::vector<Item>& former) {
  std::wstring gh = handle_text(group->handle);
  std::unordered_set<Record*> members;
  std::vector<Record*> seen;  // members and former members, each once
  std::unordered_set<Record*> listed;
  // `listed` keeps `seen` free of duplicates, so an entity both in the old and the new list is
  // visited once.
  auto note = [&](const std::vector<Item>& items, bool current) {
    for (const Item& it : items)
      if (it.code == 340)
        if (Record* m = record_of_handle(db, it.handle())) {
          if (current) members.insert(m);
          if (listed.insert(m).second) seen.push_back(m);
        }
  };
  note(group->items, true);
  note(former, false);
  // Drop the group from entities that are no longer members, add it to new ones.
  for (Record* e : seen) {
    if (e->kind != Kind::Entity || !e->live()) continue;
    bool member = members.count(e) != 0;
    size_t open = e->items.size(), close = e->items.size();
    bool has = false;
    // `open` is the "{ACAD_REACTORS" group and `close` the first "}" after it. `has` is true when
    // the group's handle lies between them. Both stay at items.size() when there is no section.
    for (size_t i = 0; i < e->items.size(); ++i) {
      const Item& it = e->items[i];
      if (it.code == 102 && it.text_is(L"{ACAD_REACTORS")) open = i;
      else if (it.code == 102 && it.text_is(L"}") && open < e->items.size() && close == e->items.size()) close = i;
      else if (open < e->items.size() && close == e->items.size() && it.code == 330 && it.text_is(gh)) has = true;
    }
    if (member == has) continue;
    journal_before_change(db, e);
    if (member) {
      if (open == e->items.size()) {
        // The new section goes at index 1, right behind the handle group at index 0.
        size_t at = 1;  // behind the handle
        e->items.insert(e->items.begin() + static_cast<long>(at),
                        {Item::str(102, L"{ACAD_REACTORS"), Item::str(330, gh), Item::str(102, L"}")});
      } else {
        e->items.insert(e->items.begin() + static_cast<long>(close), Item::str(330, gh));
      }
    } else {
      for (size_t i = open + 1; i < close; ++i)
        if (e->items[i].code == 330 && e->items[i].text_is(gh)) { e->items.erase(e->items.begin() + static_cast<long>(i)); --close; break; }
      // A section left empty is removed together with its braces.
      if (close == open + 1) e->items.erase(e->items.begin() + static_cast<long>(open), e->items.begin() + static_cast<long>(close) + 1);
    }
  }
}

const std::wstring& entmake_keyword() { return g_block_keyword; }

// Drops any open block definition, and with it any open complex entity.
void abandon_pending(Database& db) { drop_pending_block(db); }

}  // namespace arv::db

// --- the ADS surface ---

using namespace arv::db;

namespace {

// The record of a name in the working drawing, or null (ERRNO set).
Record* named(const ads_name n) {
  Database* db = working();
  Record* r = record_of_name(n);
  // A name of another drawing, or one that resolves to no record, sets kErrBadName.
  if (!db || !r || database_of_tag(n[1]) != db) { host_set_errno(kErrBadName); return nullptr; }
  return r;
}

}  // namespace

// An erased entity is gone for the entity lists until UNDO or a second
// acdbEntDel brings it back, as on the host; so are the parts of an erased
// polyline or block reference.
static Record* readable(const ads_name ent) {
  // A name that resolves but is erased, or whose main entity is erased, sets kErrDeletedEntity.
  Record* r = named(ent);
  if (r && (r->erased || (r->parent && r->parent->erased))) {
    host_set_errno(kErrDeletedEntity);
    return nullptr;
  }
  return r;
}

// Lists the record without XData.
resbuf* acdbEntGet(const ads_name ent) {
  Record* r = readable(ent);
  return r ? list_of_record(*working(), r, nullptr) : nullptr;
}

resbuf* acdbEntGetX(const ads_name ent, const resbuf* apps) {
  Record* r = readable(ent);
  return r ? list_of_record(*working(), r, apps) : nullptr;
}

int acdbEntMake(const resbuf* ent) {
  Database* db = working();
  if (!db || !ent) return RTERROR;
  return entmake(*db, ent, nullptr);
}

// The result is cleared first. It is filled only when a record was made, so BLOCK and ENDBLK leave
// it as 0 0.
int acdbEntMakeX(const resbuf* ent, ads_name result) {
  Database* db = working();
  if (result) result[0] = result[1] = 0;
  if (!db || !ent) return RTERROR;
  std::wstring type;
  // The last 0 group decides whether the list goes to objmake or to entmake.
  for (const resbuf* rb = ent; rb; rb = rb->rbnext)
    if ((rb->restype == 0 || rb->restype == RTDXF0) && rb->resval.rstring) type = upper(rb->resval.rstring);
  Record* made = nullptr;
  int rc;
  if (type == L"DICTIONARY" || type == L"XRECORD" || type == L"GROUP" || type == L"DICTIONARYVAR")
    rc = objmake(*db, ent, &made);
  else
    rc = entmake(*db, ent, &made);
  if (rc == RTNORM && made && result) name_of(*db, made, result);
  return rc;
}

int acdbEntMod(const resbuf* ent) {
  Database* db = working();
  if (!db || !ent) return RTERROR;
  return entmod(*db, ent);
}

int acdbEntDel(const ads_name ent) {
  Record* r = named(ent);
  if (!r) return RTERROR;
  // Only main entities can be erased; sub-entities and other records are rejected.
  if (r->kind != Kind::Entity || r->parent) { host_set_errno(kErrBadEntityType); return RTERROR; }
  journal_before_change(*working(), r);
  // A second call on the same entity brings it back. The journal keeps the former state for UNDO.
  r->erased = !r->erased;
  return RTNORM;
}

int acdbEntNext(const ads_name from, ads_name result) {
  Database* db = working();
  if (!result) return RTERROR;
  // The caller may pass the same name as input and output.
  ads_name ent_copy = {from ? from[0] : 0, from ? from[1] : 0};
  const int64_t* ent = from ? ent_copy : nullptr;
  result[0] = result[1] = 0;
  if (!db) return RTERROR;
  Record* n = nullptr;
  // A null or 0 0 name starts from the first live, unerased entity of the layouts.
  if (!ent || (ent[0] == 0 && ent[1] == 0)) {
    for (n = db->layout_chain.first; n && (n->erased || !n->live()); n = n->next) {}
  } else {
    Record* r = named(ent);
    if (!r) return RTERROR;
    // After a BLOCK begin come its block's entities. Any other kind of record has no next entity
    // and gets ERRNO 8.
    if (r->kind == Kind::Entity) n = next_entity(r);
    else if (r->kind == Kind::BlockBegin && r->block)
      for (n = r->block->own.first; n && (n->erased || !n->live()); n = n->next) {}
  }
  if (!n) { host_set_errno(8); return RTERROR; }
  name_of(*db, n, result);
  return RTNORM;
}

int acdbEntLast(ads_name result) {
  Database* db = working();
  if (!result) return RTERROR;
  result[0] = result[1] = 0;
  if (!db) return RTERROR;
  // Walks the layouts' chain backwards, so the result is a main entity, never a sub-entity.
  for (Record* r = db->layout_chain.last; r; r = r->prev)
    if (!r->erased && r->live()) { name_of(*db, r, result); return RTNORM; }
  host_set_errno(10);
  return RTERROR;
}

int acdbXdSize(const resbuf* rb, int32_t* result) {
  Database* db = working();
  if (!result || !db) return RTERROR;
  *result = 0;
  // A leading -3 is skipped, so the list may start either with it or with the first 1001.
  if (rb && rb->restype == -3) rb = rb->rbnext;
  std::vector<std::pair<std::wstring, std::vector<Item>>> apps;
  int err = 0;
  if (!rb || !parse_xdata(*db, rb, apps, err)) { host_set_errno(err ? err : kErrBadXData); return RTERROR; }
  *result = static_cast<int32_t>(xdata_size_after(Record(), apps));
  return RTNORM;
}

int acdbXdRoom(const ads_name ent, int32_t* result) {
  Record* r = readable(ent);
  if (!r || !result) return RTERROR;
  *result = static_cast<int32_t>(kXDataMax - xdata_size_after(*r, {}));
  return RTNORM;
}

// Only checks that the name resolves in the working drawing.
int acdbEntUpd(const ads_name ent) { return named(ent) ? RTNORM : RTERROR; }

int acdbHandEnt(const ACHAR* handle, ads_name entres) {
  Database* db = working();
  if (entres) entres[0] = entres[1] = 0;
  if (!db || !handle || !entres) return RTERROR;
  // The handle text is parsed and looked up in the working drawing. A handle that resolves to no
  // record sets kErrBadHandle.
  Record* r = record_of_handle(*db, parse_handle(handle));
  if (!r) { host_set_errno(kErrBadHandle); return RTERROR; }
  name_of(*db, r, entres);
  return RTNORM;
}

// The pointer stays valid only until the next ENDBLK replaces the name.
const ACHAR* arv::db_entmake_block_name() { return entmake_keyword().c_str(); }
