// The DXF reader: ASCII DXF text into a new drawing model.
//
// The text is first cut into (code, value, line) groups, then read section
// by section. Every record keeps its groups as they stand in the file, so
// that a drawing opened and saved again keeps its contents; only points are
// joined from their x, y and z groups. Any malformed group ends the read with
// a message that names the line, and the caller's drawing is never touched:
// the result is a new database or nothing.
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <string_view>
#include <unordered_map>

#include "dxf.h"

namespace arv::db {

namespace {

struct Group {
  int code;
  std::string value;
  int line;  // line number of the code line, 1-based
};

// The Windows-1252 characters of bytes 0x80 to 0x9F.
const wchar_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::wstring decode_utf8(const std::string& s) {
  std::wstring out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) { out.push_back(static_cast<wchar_t>(c)); ++i; continue; }
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (d & 0x3F);
    }
    if (!ok) { out.push_back(static_cast<wchar_t>(c)); ++i; continue; }
    out.push_back(static_cast<wchar_t>(cp));
    i += len;
  }
  return out;
}

// Undoes the writer's escapes: \U+XXXX and caret control characters.
std::wstring unescape(const std::wstring& s) {
  if (s.find(L'\\') == std::wstring::npos && s.find(L'^') == std::wstring::npos) return s;
  std::wstring out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == L'\\' && i + 6 < s.size() + 0 && (s[i + 1] == L'U' || s[i + 1] == L'u') && s[i + 2] == L'+') {
      uint64_t cp = 0;
      size_t k = i + 3;
      size_t n = 0;
      while (k < s.size() && n < 4 && std::iswxdigit(s[k])) {
        cp = cp * 16 + parse_handle(std::wstring(1, s[k]));
        ++k; ++n;
      }
      if (n == 4) { out.push_back(static_cast<wchar_t>(cp)); i = k - 1; continue; }
    }
    if (s[i] == L'^' && i + 1 < s.size()) {
      wchar_t n = s[i + 1];
      if (n == L' ') { out.push_back(L'^'); ++i; continue; }
      if (n >= L'@' && n <= L'_') { out.push_back(static_cast<wchar_t>(n - L'@')); ++i; continue; }
    }
    out.push_back(s[i]);
  }
  return out;
}

bool is_x_code(int c) {
  return (c >= 10 && c <= 18) || (c >= 110 && c <= 112) || (c >= 210 && c <= 219) ||
         (c >= 1010 && c <= 1019);
}

std::string_view trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return s.substr(a, b - a);
}

class Reader {
 public:
  Reader(const std::string& bytes, std::wstring& error) : error_(error) { split(bytes); }

  std::unique_ptr<Database> run();

 private:
  std::vector<Group> g_;
  size_t i_ = 0;
  bool utf8_ = false;
  std::wstring& error_;
  std::unique_ptr<Database> db_;
  uint64_t handseed_ = 0;
  std::unordered_map<uint64_t, Block*> block_by_owner_;  // BLOCK_RECORD handle -> block

  void split(const std::string& bytes);
  bool fail(int line, const std::wstring& what);
  bool at(int code, const char* value) const {
    return i_ < g_.size() && g_[i_].code == code && g_[i_].value == value;
  }
  std::wstring text(std::string_view v) const {
    std::string bytes(v);
    return unescape(utf8_ ? decode_utf8(bytes) : decode_ansi(bytes));
  }
  bool read_item(Item& out);
  bool read_record(Record*& out, Kind kind);
  bool header();
  bool classes();
  bool tables();
  bool blocks();
  bool entities(Block* into);
  bool objects();
  bool skip_section();
  bool place_entity(Record* r, Block* into, Record*& complex);
};

void Reader::split(const std::string& bytes) {
  size_t pos = 0;
  int line = 0;
  auto next_line = [&](std::string& out) -> bool {
    if (pos >= bytes.size()) return false;
    size_t e = bytes.find('\n', pos);
    if (e == std::string::npos) e = bytes.size();
    size_t end = e;
    if (end > pos && bytes[end - 1] == '\r') --end;
    out.assign(bytes, pos, end - pos);
    pos = e + 1;
    ++line;
    return true;
  };
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) { pos = 3; utf8_ = true; }
  std::string code, value;
  g_.reserve(bytes.size() / 12);
  while (next_line(code)) {
    int code_line = line;
    std::string_view c = trim(code);
    if (c.empty() && pos >= bytes.size()) break;  // trailing blank line
    int n = 0;
    auto r = std::from_chars(c.data(), c.data() + c.size(), n);
    if (c.empty() || r.ec != std::errc() || r.ptr != c.data() + c.size()) {
      g_.push_back({-9999, std::string(c), code_line});
      return;
    }
    if (!next_line(value)) {
      g_.push_back({-9998, "", code_line});
      return;
    }
    g_.push_back({n, value, code_line});
  }
}

bool Reader::fail(int line, const std::wstring& what) {
  error_ = L"Invalid DXF file, line " + std::to_wstring(line) + L": " + what;
  return false;
}

bool Reader::read_item(Item& out) {
  const Group& gr = g_[i_];
  out = Item();
  out.code = static_cast<short>(gr.code);
  AcdbValueKind kind = acdbValueKind(gr.code);
  if (gr.code == 999) kind = kArvString;
  std::string_view v = (kind == kArvString || kind == kArvNone) ? std::string_view(gr.value) : trim(gr.value);
  auto bad = [&]() { return fail(gr.line + 1, L"invalid value for group code " + std::to_wstring(gr.code)); };
  switch (kind) {
    case kArvPoint: {
      if (!is_x_code(gr.code))
        return fail(gr.line, L"group code " + std::to_wstring(gr.code) + L" without its x coordinate");
      size_t j = i_;
      for (int k = 0; k < 3; ++k, ++j) {
        if (k > 0 && (j >= g_.size() || g_[j].code != gr.code + 10 * k)) {
          if (k == 2) { out.has_z = false; break; }
          return fail(j < g_.size() ? g_[j].line : gr.line,
                      L"y coordinate of group code " + std::to_wstring(gr.code) + L" missing");
        }
        const Group& c = g_[j];
        std::string_view t = trim(c.value);
        double d = 0;
        auto r = std::from_chars(t.data(), t.data() + t.size(), d);
        if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
          return fail(c.line + 1, L"invalid coordinate for group code " + std::to_wstring(c.code));
        out.v[k] = d;
      }
      i_ = j - 1;  // the caller steps past the last group taken
      return true;
    }
    case kArvReal: {
      auto r = std::from_chars(v.data(), v.data() + v.size(), out.v[0]);
      if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size()) return bad();
      return true;
    }
    case kArvShort: case kArvLong: case kArvInt64: {
      // A few writers put reals where integers belong ("1.0"): accept a whole
      // number, refuse anything else.
      auto r = std::from_chars(v.data(), v.data() + v.size(), out.n);
      if (v.empty() || r.ec != std::errc()) return bad();
      if (r.ptr != v.data() + v.size()) {
        double d = 0;
        auto rd = std::from_chars(v.data(), v.data() + v.size(), d);
        if (rd.ec != std::errc() || rd.ptr != v.data() + v.size() || d != static_cast<double>(static_cast<int64_t>(d)))
          return bad();
        out.n = static_cast<int64_t>(d);
      }
      if (kind == kArvShort && (out.n < -32768 || out.n > 65535)) return bad();
      if (kind == kArvShort && out.n > 32767) out.n -= 65536;  // unsigned 16-bit in the file
      return true;
    }
    case kArvBinary: {
      if (v.size() % 2) return bad();
      out.bin.reserve(v.size() / 2);
      for (size_t k = 0; k < v.size(); k += 2) {
        unsigned b = 0;
        auto r = std::from_chars(v.data() + k, v.data() + k + 2, b, 16);
        if (r.ec != std::errc() || r.ptr != v.data() + k + 2) return bad();
        out.bin.push_back(static_cast<unsigned char>(b));
      }
      return true;
    }
    case kArvHandle: case kArvName:
      out.s = text(v);
      return true;
    default:
      out.s = text(gr.value);
      return true;
  }
}

// Reads the record that starts at the current 0 group, up to the next 0.
bool Reader::read_record(Record*& out, Kind kind) {
  std::wstring type = text(g_[i_].value);
  ++i_;
  std::vector<Item> items, xdata;
  items.reserve(16);
  bool in_xdata = false;
  uint64_t handle = 0;
  // A binary chunk longer than one line was written as full lines of 127
  // bytes and a shorter (maybe empty) last one: a line continues the chunk
  // before it only when that chunk's last line was full.
  bool continues = false;
  while (i_ < g_.size() && g_[i_].code != 0) {
    if (g_[i_].code < -5000) return fail(g_[i_].line, L"group code expected");
    Item it;
    if (!read_item(it)) return false;
    ++i_;
    bool binary = it.code == 1004 || (it.code >= 310 && it.code <= 319);
    bool join = continues && binary;
    continues = binary && it.bin.size() == 127;
    if (it.code == 1001) in_xdata = true;
    if (in_xdata) {
      if (join && !xdata.empty() && xdata.back().code == it.code && xdata.back().bin.size() + it.bin.size() <= 32767) {
        xdata.back().bin.insert(xdata.back().bin.end(), it.bin.begin(), it.bin.end());
        continue;
      }
      xdata.push_back(std::move(it));
      continue;
    }
    if ((it.code == 5 || it.code == 105) && handle == 0) handle = parse_handle(it.s);
    if (join && !items.empty() && items.back().code == it.code && items.back().bin.size() + it.bin.size() <= 32767) {
      items.back().bin.insert(items.back().bin.end(), it.bin.begin(), it.bin.end());
      continue;
    }
    items.push_back(std::move(it));
  }
  if (i_ >= g_.size()) return fail(g_.empty() ? 1 : g_.back().line, L"unexpected end of file");
  Record* r = add_record(*db_, kind, type, handle);
  if (r->handle != handle) {
    // No handle, or one already taken: give the record its own.
    bool set = false;
    for (Item& it : items)
      if (it.code == 5 || it.code == 105) { it.s = handle_text(r->handle); set = true; break; }
    if (!set) items.insert(items.begin(), Item::str(5, handle_text(r->handle)));
  }
  if (kind == Kind::Entity || kind == Kind::TableRecord) {
    // Angles stand in degrees in the file and in radians in the drawing.
    for (Item& it : items)
      if (is_angle_code(it.code)) it.v[0] = it.v[0] * kPi / 180.0;
  }
  r->items = std::move(items);
  r->xdata = std::move(xdata);
  out = r;
  return true;
}

bool Reader::header() {
  while (i_ < g_.size() && !(g_[i_].code == 0)) {
    if (g_[i_].code != 9) return fail(g_[i_].line, L"header variable name (group 9) expected");
    std::wstring name = text(g_[i_].value);
    ++i_;
    std::vector<Item> items;
    while (i_ < g_.size() && g_[i_].code != 9 && g_[i_].code != 0) {
      if (g_[i_].code < -5000) return fail(g_[i_].line, L"group code expected");
      Item it;
      if (!read_item(it)) return false;
      ++i_;
      items.push_back(std::move(it));
    }
    if (name == L"$ACADVER" && !items.empty()) utf8_ = utf8_ || items[0].s >= L"AC1021";
    if (name == L"$HANDSEED" && !items.empty()) handseed_ = parse_handle(items[0].s);
    db_->header.emplace_back(name, std::move(items));
  }
  return true;
}

bool Reader::classes() {
  while (i_ < g_.size() && !at(0, "ENDSEC")) {
    if (g_[i_].code < -5000) return fail(g_[i_].line, L"group code expected");
    Item it;
    if (g_[i_].code == 0) { it.code = 0; it.s = text(g_[i_].value); }
    else if (!read_item(it)) return false;
    ++i_;
    db_->classes.push_back(std::move(it));
  }
  return true;
}

bool Reader::tables() {
  while (i_ < g_.size() && !at(0, "ENDSEC")) {
    if (!at(0, "TABLE")) return fail(g_[i_].line, L"TABLE expected");
    Record* head;
    if (!read_record(head, Kind::TableHead)) return false;
    std::wstring name = upper(head->text(2));
    if (name.empty()) return fail(g_[i_ - 1].line, L"table without a name");
    if (table(*db_, name)) return fail(g_[i_].line, L"table " + name + L" given twice");
    auto t = std::make_unique<Table>();
    t->name = name;
    t->head = head;
    db_->tables.push_back(std::move(t));
    Table* tb = db_->tables.back().get();
    while (i_ < g_.size() && !at(0, "ENDTAB")) {
      if (g_[i_].code != 0) return fail(g_[i_].line, L"table record expected");
      if (at(0, "ENDSEC") || at(0, "EOF")) return fail(g_[i_].line, L"ENDTAB missing");
      Record* r;
      if (!read_record(r, Kind::TableRecord)) return false;
      table_add(*tb, r);
    }
    if (i_ >= g_.size()) return fail(g_.back().line, L"unexpected end of file");
    ++i_;  // ENDTAB
  }
  return true;
}

// Puts a read entity where it belongs: a main entity into its block's chain,
// a sub-entity under the complex entity that is open.
bool Reader::place_entity(Record* r, Block* into, Record*& complex) {
  r->kind = Kind::Entity;
  if (complex && (r->type == L"VERTEX" || r->type == L"ATTRIB" || r->type == L"SEQEND")) {
    r->parent = complex;
    r->block = complex->block;
    complex->subs.push_back(r);
    if (r->type == L"SEQEND") complex = nullptr;
    return true;
  }
  if (r->type == L"VERTEX" || r->type == L"SEQEND")
    return fail(g_[i_ > 0 ? i_ - 1 : 0].line, r->type + L" outside a complex entity");
  Block* b = into;
  if (!b) {
    uint64_t owner = r->owner();
    if (block_by_owner_.empty())
      for (auto& bl : db_->blocks)
        if (bl->record) block_by_owner_[bl->record->handle] = bl.get();
    auto found = block_by_owner_.find(owner);
    if (found != block_by_owner_.end()) b = found->second;
    if (!b) b = block_of(*db_, r->number(67) ? L"*Paper_Space" : L"*Model_Space");
    if (!b) return fail(g_[i_ > 0 ? i_ - 1 : 0].line, L"entity outside model and paper space");
  }
  r->block = b;
  chain_append(*b->chain, r);
  complex = nullptr;
  if (r->type == L"POLYLINE" || (r->type == L"INSERT" && r->number(66) != 0)) complex = r;
  return true;
}

bool Reader::blocks() {
  while (i_ < g_.size() && !at(0, "ENDSEC")) {
    if (!at(0, "BLOCK")) return fail(g_[i_].line, L"BLOCK expected");
    Record* begin;
    if (!read_record(begin, Kind::BlockBegin)) return false;
    std::wstring name = begin->text(2);
    if (name.empty()) return fail(g_[i_].line, L"block without a name");
    if (block_of(*db_, name)) return fail(g_[i_].line, L"block " + name + L" defined twice");
    auto b = std::make_unique<Block>();
    b->name = name;
    b->begin = begin;
    b->record = table_lookup(*db_, L"BLOCK_RECORD", name);
    if (!b->record) {
      Table* t = table(*db_, L"BLOCK_RECORD", true);
      Record* br = add_record(*db_, Kind::TableRecord, L"BLOCK_RECORD");
      br->items = {Item::str(5, handle_text(br->handle)), Item::str(330, handle_text(t->head->handle)),
                   Item::str(100, L"AcDbSymbolTableRecord"), Item::str(100, L"AcDbBlockTableRecord"),
                   Item::str(2, name)};
      table_add(*t, br);
      b->record = br;
    }
    begin->block = b.get();
    register_block(*db_, b.get());
    Block* bp = b.get();
    db_->blocks.push_back(std::move(b));
    Record* complex = nullptr;
    while (i_ < g_.size() && !at(0, "ENDBLK")) {
      if (g_[i_].code != 0) return fail(g_[i_].line, L"entity expected");
      if (at(0, "ENDSEC") || at(0, "EOF") || at(0, "BLOCK")) return fail(g_[i_].line, L"ENDBLK missing");
      Record* r;
      if (!read_record(r, Kind::Entity)) return false;
      if (!place_entity(r, bp, complex)) return false;
    }
    if (i_ >= g_.size()) return fail(g_.back().line, L"unexpected end of file");
    if (complex) return fail(g_[i_].line, L"SEQEND missing");
    Record* end;
    if (!read_record(end, Kind::BlockEnd)) return false;
    end->block = bp;
    bp->end = end;
  }
  return true;
}

bool Reader::entities(Block* into) {
  Record* complex = nullptr;
  while (i_ < g_.size() && !at(0, "ENDSEC")) {
    if (g_[i_].code != 0) return fail(g_[i_].line, L"entity expected");
    if (at(0, "EOF")) return fail(g_[i_].line, L"ENDSEC missing");
    Record* r;
    if (!read_record(r, Kind::Entity)) return false;
    if (!place_entity(r, into, complex)) return false;
  }
  if (complex) return fail(i_ < g_.size() ? g_[i_].line : 0, L"SEQEND missing");
  return true;
}

bool Reader::objects() {
  while (i_ < g_.size() && !at(0, "ENDSEC")) {
    if (g_[i_].code != 0) return fail(g_[i_].line, L"object expected");
    if (at(0, "EOF")) return fail(g_[i_].line, L"ENDSEC missing");
    Record* r;
    if (!read_record(r, Kind::Object)) return false;
    db_->objects.push_back(r);
  }
  return true;
}

bool Reader::skip_section() {
  while (i_ < g_.size() && !at(0, "ENDSEC")) ++i_;
  return true;
}

std::unique_ptr<Database> Reader::run() {
  db_ = std::make_unique<Database>();
  bool seen_eof = false;
  while (i_ < g_.size()) {
    if (g_[i_].code == 999) { ++i_; continue; }
    if (g_[i_].code == -9999) { fail(g_[i_].line, L"group code expected"); return nullptr; }
    if (g_[i_].code == -9998) { fail(g_[i_].line, L"value missing at the end of the file"); return nullptr; }
    if (at(0, "EOF")) { seen_eof = true; break; }
    if (!at(0, "SECTION")) { fail(g_[i_].line, L"SECTION expected"); return nullptr; }
    ++i_;
    if (i_ >= g_.size() || g_[i_].code != 2) { fail(g_[i_ - 1].line, L"section name expected"); return nullptr; }
    std::string name(trim(g_[i_].value));
    ++i_;
    bool ok;
    if (name == "HEADER") ok = header();
    else if (name == "CLASSES") ok = classes();
    else if (name == "TABLES") ok = tables();
    else if (name == "BLOCKS") ok = blocks();
    else if (name == "ENTITIES") ok = entities(nullptr);
    else if (name == "OBJECTS") ok = objects();
    else ok = skip_section();
    if (!ok) return nullptr;
    for (size_t k = i_; k < g_.size() && g_[k].code < -5000; ++k) { fail(g_[k].line, L"group code expected"); return nullptr; }
    if (i_ >= g_.size()) { fail(g_.empty() ? 1 : g_.back().line, L"ENDSEC missing"); return nullptr; }
    ++i_;  // ENDSEC
  }
  if (!seen_eof) { fail(g_.empty() ? 1 : g_.back().line + 1, L"EOF missing"); return nullptr; }
  if (!block_of(*db_, L"*Model_Space")) { fail(1, L"the drawing has no model space"); return nullptr; }
  if (handseed_ > db_->next_handle) db_->next_handle = handseed_;
  return std::move(db_);
}

}  // namespace

std::wstring decode_ansi(const std::string& s) {
  std::wstring out;
  out.reserve(s.size());
  for (unsigned char c : s) out.push_back(c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : static_cast<wchar_t>(c));
  return out;
}

std::string encode_ansi(const std::wstring& s) {
  std::string out;
  out.reserve(s.size());
  for (wchar_t c : s) {
    if (c < 0x20 || c == L'^') {
      // Control characters cannot stand in a DXF line: caret form.
      out.push_back('^');
      out.push_back(c == L'^' ? ' ' : static_cast<char>(c + 0x40));
      continue;
    }
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) { out.push_back(static_cast<char>(c)); continue; }
    int hi = -1;
    for (int k = 0; k < 32; ++k)
      if (kCp1252High[k] == c && c > 0xFF) { hi = k; break; }
    if (hi >= 0) { out.push_back(static_cast<char>(0x80 + hi)); continue; }
    if (c > 0xFFFF) c = L'?';
    char buf[8];
    static const char digits[] = "0123456789ABCDEF";
    buf[0] = digits[(c >> 12) & 15]; buf[1] = digits[(c >> 8) & 15];
    buf[2] = digits[(c >> 4) & 15]; buf[3] = digits[c & 15];
    out += "\\U+";
    out.append(buf, 4);
  }
  return out;
}

std::unique_ptr<Database> parse_dxf(const std::string& bytes, std::wstring& error) {
  Reader r(bytes, error);
  return r.run();
}

}  // namespace arv::db
