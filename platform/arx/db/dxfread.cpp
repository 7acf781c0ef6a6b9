// The DXF reader: ASCII DXF text into a new drawing model.
//
// The text is cut into (code, value, line) groups as the reader reads them
// section by section; only a short window of groups is kept, so a large
// drawing never holds the list of all its groups. Every record keeps its
// groups as they stand in the file, so that a drawing opened and saved again
// keeps its contents; only points are joined from their x, y and z groups.
// Any malformed group ends the read with a message that names the line, and
// the caller's drawing is never touched: the result is a new database or
// nothing.
//
// What the reader takes it can write back and read again to the same
// drawing: values must fit their group's type (finite reals, integers in
// their range, group codes of DXF), handles must be unique and leave room for
// new ones, text of a UTF-8 file must be valid UTF-8, and structural records
// (SECTION, TABLE, BLOCK ...) stand only where they belong.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "dbents.h"
#include "dxf.h"
#include "platform/codec.h"
#include "platform/codepages.h"

namespace arv::db {

namespace {

// One group: its code and where its value line stands in the text (which
// the reader keeps alive while it reads). Sixteen bytes: a large drawing
// has millions of groups.
struct Group {
  int32_t code;
  int32_t line;     // line number of the code line, 1-based
  uint32_t offset;  // the value line's first byte in the text
  uint32_t size;    // its length without the line end
};

// The value of an ASCII hex digit, or -1.
int hex_digit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  return -1;
}

// The character of the escape "\U+XXXX" at s[i], or -1 when none stands there.
long escape_at(std::wstring_view s, size_t i) {
  if (i + 7 > s.size() || s[i] != L'\\' || (s[i + 1] != L'U' && s[i + 1] != L'u') || s[i + 2] != L'+') return -1;
  long cp = 0;
  for (size_t k = i + 3; k < i + 7; ++k) {
    int d = hex_digit(s[k]);
    if (d < 0) return -1;
    cp = cp * 16 + d;
  }
  return cp;
}

// Undoes the writer's escapes: \U+XXXX (a surrogate pair of them is one
// character) and caret control characters.
std::wstring unescape(const std::wstring& s) {
  if (s.find(L'\\') == std::wstring::npos && s.find(L'^') == std::wstring::npos) return s;
  std::wstring out;
  for (size_t i = 0; i < s.size(); ++i) {
    long cp = escape_at(s, i);
    if (cp >= 0) {
      i += 6;
      long low = cp >= 0xD800 && cp <= 0xDBFF ? escape_at(s, i + 1) : -1;
      if (low >= 0xDC00 && low <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        i += 7;
      }
      out.push_back(static_cast<wchar_t>(cp));
      continue;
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

// A group code of DXF text: one with a value type. Negative codes (ADS
// only) and the unused ranges are not.
bool is_dxf_code(long c) { return c >= 0 && c <= 1071 && acdbValueKind(static_cast<int>(c)) != kArvNone; }

// Records that give a file its structure; none of them is an entity, a
// table record or an object.
bool is_structural(const std::wstring& type) {
  return type == L"SECTION" || type == L"ENDSEC" || type == L"TABLE" || type == L"ENDTAB" || type == L"BLOCK" ||
         type == L"ENDBLK" || type == L"EOF";
}

// Handles above this are refused: a drawing must leave room for the
// handles of the objects it will get (handles never wrap round).
constexpr uint64_t kLastHandle = 0xFFFFFFFF00000000ull;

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

// The groups of a DXF text, cut as the reader asks for them. The reader
// looks at most two groups ahead and one back, so the groups before a
// record it starts are forgotten; cut_all() keeps them all where the whole
// text must be known first.
//   Groups g; g.start(bytes);
//   for (size_t i = 0; g.has(i); ++i) { const Group& gr = g[i]; ... g.forget_before(i); }
// The text is a string in memory or a file read in pieces: of a file only
// the bytes of the groups not yet forgotten and the piece being cut stand
// in memory, so a large drawing is never held whole as text.
// Cutting stops at the first line that is no group code of DXF or at a code
// without its value: error() says what, error_line() where.
class Groups {
 public:
  // Starts cutting `bytes` (which must outlive the groups); true when the
  // text begins with a UTF-8 byte order mark.
  bool start(const std::string& bytes);
  // Starts cutting the text of an open file, read as the cutting goes.
  bool start(std::FILE* file);
  // True when group i stands in the text, cutting the text up to it. The
  // reference g[i] stays valid only until the next has() or forget_before(),
  // and so does a value() taken of it.
  bool has(size_t i) {
    while (i >= base_ + buf_.size())
      if (!cut()) return false;
    return true;
  }
  const Group& operator[](size_t i) const { return buf_[i - base_]; }
  // The bytes of a group's value line, without its line end.
  std::string_view value(const Group& g) const { return std::string_view(data_ + (g.offset - origin_), g.size); }
  // Groups before i are no longer asked for.
  void forget_before(size_t i) {
    if (i < base_ + kWindow) return;
    buf_.erase(buf_.begin(), buf_.begin() + static_cast<ptrdiff_t>(i - base_));
    base_ = i;
  }
  // Cuts the rest of the text, keeping its groups when `keep`.
  void cut_all(bool keep) {
    while (cut())
      if (!keep) forget_before(base_ + buf_.size() - 1);
  }
  // The last group cut, or null when none was.
  const Group* last() const { return any_ ? &last_ : nullptr; }
  // The highest handle (group 5 or 105, the handle seed left out) of the
  // groups cut so far.
  uint64_t max_handle() const { return max_handle_; }
  const std::wstring& error() const { return error_; }
  int error_line() const { return error_line_; }

 private:
  static constexpr size_t kWindow = 4096;  // groups kept before forgetting them
  static constexpr size_t kPiece = 1 << 20;  // bytes read from a file at a time
  const char* data_ = nullptr;  // the byte at offset origin_ of the text
  size_t origin_ = 0;           // offset of data_[0] in the text
  size_t end_ = 0;              // offset past the last byte at hand
  size_t pos_ = 0;              // offset of the next line
  std::FILE* file_ = nullptr;   // the file still being read, or null
  std::string piece_;           // a file's bytes from origin_ on
  int line_ = 0;
  bool done_ = false;
  std::vector<Group> buf_;  // groups base_ onwards
  size_t base_ = 0;
  Group last_{};
  bool any_ = false;
  uint64_t max_handle_ = 0;
  std::wstring error_;
  int error_line_ = 0;

  bool next_line(std::string_view& out);
  bool read_piece();
  bool cut();
  bool stop(int at, const std::wstring& what) {
    error_line_ = at;
    error_ = what;
    done_ = true;
    return false;
  }
};

bool Groups::start(const std::string& bytes) {
  data_ = bytes.data();
  end_ = bytes.size();
  bool bom = end_ >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
  if (bom) pos_ = 3;
  if (end_ > UINT32_MAX) stop(1, L"file too large");
  return bom;
}

bool Groups::start(std::FILE* file) {
  file_ = file;
  data_ = piece_.data();
  while (file_ && end_ < 3) read_piece();
  bool bom = end_ >= 3 && std::string_view(data_, 3) == "\xEF\xBB\xBF";
  if (bom) pos_ = 3;
  return bom;
}

// Reads the next piece of the file, first letting go of the bytes before
// the oldest group still kept. False at the end of the file.
bool Groups::read_piece() {
  if (!file_) return false;
  size_t keep = !buf_.empty() ? buf_.front().offset : any_ ? last_.offset : pos_;
  keep = std::min(keep, pos_);
  piece_.erase(0, keep - origin_);
  origin_ = keep;
  size_t had = piece_.size();
  piece_.resize(had + kPiece);
  size_t got = std::fread(piece_.data() + had, 1, kPiece, file_);
  piece_.resize(had + got);
  data_ = piece_.data();
  end_ = origin_ + piece_.size();
  if (got < kPiece) {
    if (std::ferror(file_)) stop(line_ + 1, L"the file could not be read");
    file_ = nullptr;
  }
  if (end_ > UINT32_MAX) {
    stop(line_ + 1, L"file too large");
    file_ = nullptr;
  }
  return got > 0;
}

bool Groups::next_line(std::string_view& out) {
  const void* nl = nullptr;
  for (;;) {
    if (pos_ < end_) nl = std::memchr(data_ + (pos_ - origin_), '\n', end_ - pos_);
    if (nl || !file_) break;
    read_piece();  // a line cut by the end of the piece: read on
  }
  if (pos_ >= end_) return false;
  size_t e = nl ? origin_ + static_cast<size_t>(static_cast<const char*>(nl) - data_) : end_;
  size_t end = e;
  if (end > pos_ && data_[end - 1 - origin_] == '\r') --end;
  out = std::string_view(data_ + (pos_ - origin_), end - pos_);
  pos_ = e + 1;
  ++line_;
  return true;
}

// Cuts the next group; false at the end of the text or at a line that stops
// the cutting.
bool Groups::cut() {
  if (done_) return false;
  std::string_view code, value;
  if (!next_line(code)) { done_ = true; return false; }
  int code_line = line_;
  std::string_view c = trim(code);
  if (c.empty() && pos_ >= end_ && file_) read_piece();
  if (c.empty() && pos_ >= end_) { done_ = true; return false; }  // trailing blank line
  long n = 0;
  auto r = std::from_chars(c.data(), c.data() + c.size(), n);
  if (c.empty() || r.ec != std::errc() || r.ptr != c.data() + c.size()) return stop(code_line, L"group code expected");
  if (!is_dxf_code(n)) return stop(code_line, L"group code " + std::to_wstring(n) + L" is not a DXF group code");
  if (!next_line(value)) return stop(code_line, L"value missing at the end of the file");
  if (n == 5 || n == 105) {
    bool seed = any_ && last_.code == 9 && trim(this->value(last_)) == "$HANDSEED";
    // New records get handles above every handle of the file, so that a
    // record read later never finds its handle taken.
    uint64_t h = seed ? 0 : parse_handle(trim(value));
    if (h <= kLastHandle && h > max_handle_) max_handle_ = h;
  }
  last_ = {static_cast<int32_t>(n), code_line, static_cast<uint32_t>(origin_ + static_cast<size_t>(value.data() - data_)),
           static_cast<uint32_t>(value.size())};
  any_ = true;
  buf_.push_back(last_);
  return true;
}

class Reader {
 public:
  // The reader reads `bytes` in place: they must outlive it.
  Reader(const std::string& bytes, std::wstring& error) : error_(error) { utf8_ = g_.start(bytes); }
  // The reader reads the file as it goes.
  Reader(std::FILE* file, std::wstring& error) : error_(error) { utf8_ = g_.start(file); }

  std::unique_ptr<Database> run();

 private:
  Groups g_;
  size_t i_ = 0;
  bool utf8_ = false;
  int codepage_ = 1252;  // $DWGCODEPAGE of a file before AC1021
  bool legacy_ = true;   // no $ACADVER, or one before AC1012: records without subclass markers
  std::wstring& error_;
  std::unique_ptr<Database> db_;
  uint64_t handseed_ = 0;
  std::unordered_map<uint64_t, Block*> block_by_owner_;  // BLOCK_RECORD handle -> block
  // read_record's working lists, kept from record to record so that a
  // record's own lists are allocated once, at their final size.
  std::vector<Item> items_, xdata_;
  std::vector<int> lines_;

  bool fail(int line, const std::wstring& what);
  bool at(int code, const char* value) {
    return g_.has(i_) && g_[i_].code == code && value_of(g_[i_]) == value;
  }
  // The text of a value (the group's, or `v` when given): decoded, escapes
  // undone. False, naming the value's line, for malformed UTF-8.
  std::string_view value_of(const Group& gr) const { return g_.value(gr); }
  bool text(const Group& gr, std::wstring& out) { return text(gr, value_of(gr), out); }
  bool text(const Group& gr, std::string_view v, std::wstring& out);
  // The same into an item; plain ASCII goes in without a wide copy.
  bool text(const Group& gr, std::string_view v, Item& out);
  bool read_item(Item& out);
  bool read_record(Record*& out, Kind kind);
  bool check_record(const Record& r, const std::vector<int>& lines);
  bool header();
  bool raw_section(std::vector<Item>& into);
  bool tables();
  bool blocks();
  bool entities(Block* into);
  bool objects();
  void make_spaces();
  bool place_entity(Record* r, Block* into, Record*& complex);
  int line_before() const { return g_[i_ > 0 ? i_ - 1 : 0].line; }
  // The line of the last group of the text (1 when it has none).
  int end_line() const { return g_.last() ? g_.last()->line : 1; }
  void room_for_new_handles();
};

bool Reader::fail(int line, const std::wstring& what) {
  error_ = L"Invalid DXF file, line " + std::to_wstring(line) + L": " + what;
  return false;
}

// Plain ASCII without escapes (handles, names, subclass markers: most
// texts) reads the same in every code page.
bool plain_ascii(std::string_view v) {
  for (char c : v)
    if (static_cast<unsigned char>(c) >= 0x80 || c == '\\' || c == '^') return false;
  return true;
}

bool Reader::text(const Group& gr, std::string_view v, std::wstring& out) {
  if (plain_ascii(v)) {
    out.assign(v.begin(), v.end());
    return true;
  }
  std::string bytes(v);
  if (utf8_ && !utf8_valid(bytes)) return fail(gr.line + 1, L"invalid UTF-8 text");
  out = unescape(utf8_ ? utf8_decode(bytes) : codepage_decode(codepage_, bytes.data(), bytes.size()));
  return true;
}

bool Reader::text(const Group& gr, std::string_view v, Item& out) {
  if (plain_ascii(v)) {
    out.set_text_bytes(v);
    return true;
  }
  std::wstring t;
  if (!text(gr, v, t)) return false;
  out.set_text(t);
  return true;
}

// Reads a number of the whole value `t`: false for anything else, including
// "nan", "inf" and values out of the range of a double.
bool parse_real(std::string_view t, double& out) {
  auto r = std::from_chars(t.data(), t.data() + t.size(), out);
  return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(out);
}

bool Reader::read_item(Item& out) {
  const Group gr = g_[i_];  // a copy: looking ahead may move the groups
  out = Item();
  out.code = static_cast<short>(gr.code);
  AcdbValueKind kind = acdbValueKind(gr.code);
  std::string_view v = kind == kArvString ? value_of(gr) : trim(value_of(gr));
  auto bad = [&]() { return fail(gr.line + 1, L"invalid value for group code " + std::to_wstring(gr.code)); };
  switch (kind) {
    case kArvPoint: {
      if (!is_x_code(gr.code))
        return fail(gr.line, L"group code " + std::to_wstring(gr.code) + L" without its x coordinate");
      size_t j = i_;
      for (int k = 0; k < 3; ++k, ++j) {
        if (k > 0 && (!g_.has(j) || g_[j].code != gr.code + 10 * k)) {
          if (k == 2) { out.has_z = false; break; }
          return fail(g_.has(j) ? g_[j].line : gr.line,
                      L"y coordinate of group code " + std::to_wstring(gr.code) + L" missing");
        }
        const Group& c = g_[j];
        if (!parse_real(trim(value_of(c)), out.v[k]))
          return fail(c.line + 1, L"invalid coordinate for group code " + std::to_wstring(c.code));
      }
      i_ = j - 1;  // the caller steps past the last group taken
      return true;
    }
    case kArvReal:
      if (!parse_real(v, out.v[0])) return bad();
      return true;
    case kArvShort: case kArvLong: case kArvInt64: {
      // A few writers put reals where integers belong ("1.0"): accept a whole
      // number in the group's range, refuse anything else.
      auto r = std::from_chars(v.data(), v.data() + v.size(), out.n);
      if (v.empty() || r.ec != std::errc()) return bad();
      if (r.ptr != v.data() + v.size()) {
        double d = 0;
        // 2^63 is the first double past the 64-bit range.
        if (!parse_real(v, d) || d != std::trunc(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
          return bad();
        out.n = static_cast<int64_t>(d);
      }
      // 16- and 32-bit groups may be written unsigned; they are kept signed.
      if (kind == kArvShort) {
        if (out.n < -32768 || out.n > 65535) return bad();
        if (out.n > 32767) out.n -= 65536;
      } else if (kind == kArvLong) {
        if (out.n < -2147483648LL || out.n > 4294967295LL) return bad();
        if (out.n > 2147483647LL) out.n -= 4294967296LL;
      }
      return true;
    }
    case kArvBinary: {
      if (v.size() % 2) return bad();
      out.bin_mut().reserve(v.size() / 2);
      for (size_t k = 0; k < v.size(); k += 2) {
        unsigned b = 0;
        auto r = std::from_chars(v.data() + k, v.data() + k + 2, b, 16);
        if (r.ec != std::errc() || r.ptr != v.data() + k + 2) return bad();
        out.bin_mut().push_back(static_cast<unsigned char>(b));
      }
      return true;
    }
    default:
      return text(gr, v, out);
  }
}

// Reads the record that starts at the current 0 group, up to the next 0.
bool Reader::read_record(Record*& out, Kind kind) {
  g_.forget_before(i_ > 0 ? i_ - 1 : 0);
  std::wstring type;
  if (!text(g_[i_], type)) return false;
  int type_line = g_[i_].line;
  if (kind != Kind::TableHead && kind != Kind::BlockBegin && kind != Kind::BlockEnd && is_structural(type))
    return fail(type_line + 1, type + L" out of place");
  ++i_;
  std::vector<Item>& items = items_;
  std::vector<Item>& xdata = xdata_;
  std::vector<int>& lines = lines_;  // the line of each item's value
  items.clear();
  xdata.clear();
  lines.clear();
  bool in_xdata = false;
  uint64_t handle = 0;
  int handle_line = 0;
  // A binary chunk longer than one line was written as full lines of 127
  // bytes and a shorter (maybe empty) last one: a line continues the chunk
  // before it only when that chunk's last line was full.
  bool continues = false;
  while (g_.has(i_) && g_[i_].code != 0) {
    Item it;
    if (!read_item(it)) return false;
    int line = g_[i_].line + 1;
    ++i_;
    bool binary = it.code == 1004 || (it.code >= 310 && it.code <= 319);
    bool join = continues && binary;
    continues = binary && it.bin().size() == 127;
    if (it.code == 1001) in_xdata = true;
    if (in_xdata) {
      if (join && !xdata.empty() && xdata.back().code == it.code && xdata.back().bin().size() + it.bin().size() <= 32767) {
        xdata.back().bin_mut().insert(xdata.back().bin().end(), it.bin().begin(), it.bin().end());
        continue;
      }
      xdata.push_back(std::move(it));
      continue;
    }
    if ((it.code == 5 || it.code == 105) && handle == 0) {
      handle = it.handle();
      handle_line = line;
    }
    if (join && !items.empty() && items.back().code == it.code && items.back().bin().size() + it.bin().size() <= 32767) {
      items.back().bin_mut().insert(items.back().bin().end(), it.bin().begin(), it.bin().end());
      continue;
    }
    items.push_back(std::move(it));
    lines.push_back(line);
  }
  if (!g_.has(i_)) return fail(end_line(), L"unexpected end of file");
  if (handle > kLastHandle)
    return fail(handle_line, L"handle " + handle_text(handle) + L" leaves no handles for new objects");
  if (handle != 0 && db_->by_handle.contains(handle))
    return fail(handle_line, L"handle " + handle_text(handle) + L" given twice");
  if (handle == 0) room_for_new_handles();
  Record* r = add_record(*db_, kind, type, handle);
  if (r->handle != handle) {
    // No handle: give the record its own.
    bool set = false;
    for (Item& it : items)
      if (it.code == 5 || it.code == 105) { it.set_text(handle_text(r->handle)); set = true; break; }
    if (!set) items.insert(items.begin(), Item::str(5, handle_text(r->handle)));
  }
  if (kind == Kind::Entity || kind == Kind::TableRecord) {
    // Angles stand in degrees in the file and in radians in the drawing.
    // The degrees stay beside the radians, so that an angle nobody changed
    // is written back as it was read.
    for (Item& it : items)
      if (is_angle_code(it.code)) {
        it.v[1] = it.v[0];
        it.v[0] = degrees_to_radians(it.v[0]);
      }
  }
  r->items.assign(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
  r->xdata.assign(std::make_move_iterator(xdata.begin()), std::make_move_iterator(xdata.end()));
  if (kind == Kind::Entity && !check_record(*r, lines)) return false;
  // Other programs often write the start of a justified text as 0,0.
  if (kind == Kind::Entity) align_text_start(*r);
  out = r;
  return true;
}

// Values an entity cannot have; `lines` are the lines of its items' values
// (one per item, or fewer when a handle was added in front).
bool Reader::check_record(const Record& r, const std::vector<int>& lines) {
  size_t shift = r.items.size() - lines.size();
  if (r.type == L"CIRCLE" || r.type == L"ARC") {
    for (size_t k = shift; k < r.items.size(); ++k)
      if (r.items[k].code == 40 && r.items[k].v[0] < 0) return fail(lines[k - shift], L"negative radius");
  }
  return true;
}

bool Reader::header() {
  while (g_.has(i_) && !(g_[i_].code == 0)) {
    g_.forget_before(i_ > 0 ? i_ - 1 : 0);
    if (g_[i_].code != 9) return fail(g_[i_].line, L"header variable name (group 9) expected");
    std::wstring name;
    if (!text(g_[i_], name)) return false;
    ++i_;
    std::vector<Item> items;
    while (g_.has(i_) && g_[i_].code != 9 && g_[i_].code != 0) {
      Item it;
      if (!read_item(it)) return false;
      int line = g_[i_].line + 1;
      ++i_;
      if (name == L"$HANDSEED" && items.empty()) {
        handseed_ = it.handle();
        if (handseed_ > kLastHandle)
          return fail(line, L"handle seed " + it.text() + L" leaves no handles for new objects");
      }
      items.push_back(std::move(it));
    }
    if (name == L"$ACADVER" && !items.empty()) {
      utf8_ = utf8_ || items[0].text() >= L"AC1021";
      legacy_ = items[0].text() < L"AC1012";
    }
    if (name == L"$DWGCODEPAGE" && items.size() == 1) codepage_ = codepage_number(items[0].text());
    db_->header.emplace_back(name, std::move(items));
  }
  return true;
}

// The groups of a section kept as they stand (CLASSES, and sections the
// reader does not take apart).
bool Reader::raw_section(std::vector<Item>& into) {
  bool continues = false;  // the last binary line was full: the chunk goes on
  while (g_.has(i_) && !at(0, "ENDSEC")) {
    g_.forget_before(i_ > 0 ? i_ - 1 : 0);
    Item it;
    if (g_[i_].code == 0) {
      it.code = 0;
      if (!text(g_[i_], value_of(g_[i_]), it)) return false;
    } else if (!read_item(it)) {
      return false;
    }
    ++i_;
    // Binary lines join into chunks as in records, so that the chunks are
    // written back in the same lines.
    bool binary = it.code == 1004 || (it.code >= 310 && it.code <= 319);
    bool join = continues && binary && !into.empty() && into.back().code == it.code &&
                into.back().bin().size() + it.bin().size() <= 32767;
    continues = binary && it.bin().size() == 127;
    if (join) {
      into.back().bin_mut().insert(into.back().bin().end(), it.bin().begin(), it.bin().end());
      continue;
    }
    into.push_back(std::move(it));
  }
  return true;
}

bool Reader::tables() {
  while (g_.has(i_) && !at(0, "ENDSEC")) {
    if (!at(0, "TABLE")) return fail(g_[i_].line, L"TABLE expected");
    Record* head;
    if (!read_record(head, Kind::TableHead)) return false;
    std::wstring name = upper(head->text(2));
    if (name.empty()) return fail(line_before(), L"table without a name");
    if (table(*db_, name)) return fail(g_[i_].line, L"table " + name + L" given twice");
    auto t = std::make_unique<Table>();
    t->name = name;
    t->head = head;
    db_->tables.push_back(std::move(t));
    Table* tb = db_->tables.back().get();
    while (g_.has(i_) && !at(0, "ENDTAB")) {
      if (g_[i_].code != 0) return fail(g_[i_].line, L"table record expected");
      if (at(0, "ENDSEC") || at(0, "EOF")) return fail(g_[i_].line, L"ENDTAB missing");
      Record* r;
      if (!read_record(r, Kind::TableRecord)) return false;
      table_add(*tb, r);
    }
    if (!g_.has(i_)) return fail(end_line(), L"unexpected end of file");
    ++i_;  // ENDTAB
  }
  return true;
}

// Puts a read entity where it belongs: a main entity into its block's chain,
// a sub-entity under the complex entity that is open.
//
// In the ENTITIES section (`into` null) the entity's owner names its block,
// else group 67 tells paper from model space; in BLOCKS it belongs to the
// block it stands in. Model and paper space are written back to ENTITIES,
// so an entity read into them from BLOCKS gets the owner and 67 group that
// lead there again.
bool Reader::place_entity(Record* r, Block* into, Record*& complex) {
  r->kind = Kind::Entity;
  if (complex && (r->type == L"VERTEX" || r->type == L"ATTRIB" || r->type == L"SEQEND")) {
    r->parent = complex;
    r->block = complex->block;
    complex->subs.push_back(r);
    if (r->type == L"SEQEND") complex = nullptr;
    return true;
  }
  if (r->type == L"VERTEX" || r->type == L"SEQEND") return fail(line_before(), r->type.str() + L" outside a complex entity");
  Block* b = into;
  if (!b) {
    uint64_t owner = r->owner();
    if (block_by_owner_.empty())
      for (auto& bl : db_->blocks)
        if (bl->record) block_by_owner_[bl->record->handle] = bl.get();
    auto found = block_by_owner_.find(owner);
    if (found != block_by_owner_.end()) b = found->second;
    if (!b) b = block_of(*db_, r->number(67) ? L"*Paper_Space" : L"*Model_Space");
    if (!b) {
      // A file without the spaces' blocks (R12, or only an ENTITIES section).
      make_spaces();
      b = block_of(*db_, r->number(67) ? L"*Paper_Space" : L"*Model_Space");
    }
  } else {
    std::wstring u = upper(b->name);
    if (u == L"*MODEL_SPACE" || u == L"*PAPER_SPACE") {
      bool paper = u == L"*PAPER_SPACE";
      bool owned = false, in_group = false;
      for (Item& it : r->items) {
        if (it.code == 102) { in_group = it.text_at(0) == L'{'; continue; }
        if (it.code == 100) break;
        if (it.code == 330 && !in_group) { it.set_text(handle_text(b->record->handle)); owned = true; break; }
      }
      if (!owned) {
        Item* space = nullptr;
        for (Item& it : r->items)
          if (it.code == 67) { space = &it; break; }
        if (space) space->n = paper ? 1 : 0;
        else if (paper) r->items.push_back(Item::num(67, 1));
      }
    }
  }
  r->block = b;
  chain_append(*b->chain, r);
  complex = nullptr;
  if (r->type == L"POLYLINE" || (r->type == L"INSERT" && r->number(66) != 0)) complex = r;
  return true;
}

bool Reader::blocks() {
  block_by_owner_.clear();  // blocks come: the owner lookup is made again
  while (g_.has(i_) && !at(0, "ENDSEC")) {
    if (!at(0, "BLOCK")) return fail(g_[i_].line, L"BLOCK expected");
    Record* begin;
    if (!read_record(begin, Kind::BlockBegin)) return false;
    std::wstring name = begin->text(2);
    if (name.empty()) return fail(g_[i_].line, L"block without a name");
    if (std::wstring space = space_block_name(name); space != name) {
      // R12 names model and paper space $MODEL_SPACE and $PAPER_SPACE.
      name = space;
      begin->set_text(2, name);
      if (begin->find(3)) begin->set_text(3, name);
    }
    if (block_of(*db_, name)) return fail(g_[i_].line, L"block " + name + L" defined twice");
    auto b = std::make_unique<Block>();
    b->name = name;
    b->begin = begin;
    b->record = table_lookup(*db_, L"BLOCK_RECORD", name);
    if (!b->record) {
      room_for_new_handles();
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
    while (g_.has(i_) && !at(0, "ENDBLK")) {
      if (g_[i_].code != 0) return fail(g_[i_].line, L"entity expected");
      if (at(0, "ENDSEC") || at(0, "EOF") || at(0, "BLOCK")) return fail(g_[i_].line, L"ENDBLK missing");
      Record* r;
      if (!read_record(r, Kind::Entity)) return false;
      if (!place_entity(r, bp, complex)) return false;
    }
    if (!g_.has(i_)) return fail(end_line(), L"unexpected end of file");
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
  while (g_.has(i_) && !at(0, "ENDSEC")) {
    if (g_[i_].code != 0) return fail(g_[i_].line, L"entity expected");
    if (at(0, "EOF")) return fail(g_[i_].line, L"ENDSEC missing");
    Record* r;
    if (!read_record(r, Kind::Entity)) return false;
    if (!place_entity(r, into, complex)) return false;
  }
  if (complex) return fail(g_.has(i_) ? g_[i_].line : 0, L"SEQEND missing");
  return true;
}

bool Reader::objects() {
  while (g_.has(i_) && !at(0, "ENDSEC")) {
    if (g_[i_].code != 0) return fail(g_[i_].line, L"object expected");
    if (at(0, "EOF")) return fail(g_[i_].line, L"ENDSEC missing");
    Record* r;
    if (!read_record(r, Kind::Object)) return false;
    db_->objects.push_back(r);
  }
  return true;
}

void Reader::make_spaces() {
  room_for_new_handles();
  make_space_blocks(*db_);
  block_by_owner_.clear();
}

// A record without a handle of its own gets the next free one, above every
// handle of the file (records read later keep theirs): the rest of the text
// is cut first, once, so that its handles are known.
void Reader::room_for_new_handles() {
  g_.cut_all(true);
  db_->next_handle = std::max(db_->next_handle, g_.max_handle() + 1);
}

std::unique_ptr<Database> Reader::run() {
  db_ = std::make_unique<Database>();
  bool seen_eof = false;
  std::vector<std::string> seen;  // sections read so far
  while (g_.has(i_)) {
    if (g_[i_].code == 999) { ++i_; continue; }
    if (at(0, "EOF")) { seen_eof = true; break; }
    if (!at(0, "SECTION")) { fail(g_[i_].line, L"SECTION expected"); return nullptr; }
    ++i_;
    if (!g_.has(i_) || g_[i_].code != 2) {
      if (!g_.has(i_) && !g_.error().empty()) break;
      fail(line_before(), L"section name expected");
      return nullptr;
    }
    std::string name(trim(value_of(g_[i_])));
    int name_line = g_[i_].line + 1;
    ++i_;
    bool known = name == "HEADER" || name == "CLASSES" || name == "TABLES" || name == "BLOCKS" ||
                 name == "ENTITIES" || name == "OBJECTS";
    if (known && std::find(seen.begin(), seen.end(), name) != seen.end()) {
      fail(name_line, L"section " + std::wstring(name.begin(), name.end()) + L" given twice");
      return nullptr;
    }
    seen.push_back(name);
    bool ok;
    if (name == "HEADER") ok = header();
    else if (name == "CLASSES") ok = raw_section(db_->classes);
    else if (name == "TABLES") ok = tables();
    else if (name == "BLOCKS") ok = blocks();
    else if (name == "ENTITIES") ok = entities(nullptr);
    else if (name == "OBJECTS") ok = objects();
    else {
      db_->sections.emplace_back(decode_ansi(name), std::vector<Item>());
      ok = raw_section(db_->sections.back().second);
    }
    if (!ok) {
      // A record cut by the line that stopped the cutting: that line is the fault.
      if (!g_.has(i_) && !g_.error().empty()) break;
      return nullptr;
    }
    if (!g_.has(i_)) {
      if (!g_.error().empty()) break;
      fail(end_line(), L"ENDSEC missing");
      return nullptr;
    }
    if (!at(0, "ENDSEC")) { fail(g_[i_].line, L"ENDSEC expected"); return nullptr; }
    ++i_;
  }
  g_.cut_all(false);  // what follows EOF must be groups too
  if (!g_.error().empty()) { fail(g_.error_line(), g_.error()); return nullptr; }
  if (!seen_eof) { fail(end_line() + (g_.last() ? 1 : 0), L"EOF missing"); return nullptr; }
  db_->next_handle = std::max(db_->next_handle, g_.max_handle() + 1);
  if (handseed_ > db_->next_handle) db_->next_handle = handseed_;
  complete_drawing(*db_, legacy_);
  return std::move(db_);
}

}  // namespace

std::wstring decode_ansi(const std::string& s) { return cp1252_decode(s); }

std::string encode_ansi(const std::wstring& s) {
  std::string out;
  out.reserve(s.size());
  encode_ansi_append(s, out);
  return out;
}

namespace {

// The text of a DXF line: control characters in caret form, a backslash
// that would read as an escape escaped itself, and each character that the
// file's encoding cannot hold as \\U+XXXX (above U+FFFF the two halves of
// its UTF-16 pair). In UTF-8 (`page` 0) only lone surrogates and what is no
// character are escaped; in a code page everything outside the page.
void encode_append(const std::wstring& s, std::string& out, int page) {
  const bool utf8 = page == 0;
  static const char digits[] = "0123456789ABCDEF";
  auto escape = [&](std::string& to, uint32_t u) {
    to += "\\U+";
    for (int shift = 12; shift >= 0; shift -= 4) to.push_back(digits[(u >> shift) & 15]);
  };
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t c = static_cast<uint32_t>(s[i]);
    if (c < 0x20 || c == L'^') {
      // Control characters cannot stand in a DXF line: caret form.
      out.push_back('^');
      out.push_back(c == L'^' ? ' ' : static_cast<char>(c + 0x40));
    } else if (c == L'\\' && escape_at(s, i) >= 0) {
      // A backslash that would read as the start of an escape is escaped itself.
      escape(out, c);
    } else if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (utf8 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF)) {
      wchar_t one = static_cast<wchar_t>(c);
      out += utf8_encode(&one, 1);
    } else if (int b = utf8 || (c >= 0x80 && c < 0xA0) ? -1 : codepage_byte(page, static_cast<wchar_t>(c)); b >= 0) {
      // A byte of the page; C1 control characters are escaped, as the
      // bytes of a page's holes read as those.
      out.push_back(static_cast<char>(b));
    } else if (c > 0x10FFFF) {
      escape(out, 0xFFFD);  // no character at all
    } else if (c > 0xFFFF) {
      // The host's text is UTF-16: a surrogate pair, each half escaped.
      escape(out, 0xD800 + ((c - 0x10000) >> 10));
      escape(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      escape(out, c);
    }
  }
}

}  // namespace

void encode_ansi_append(const std::wstring& s, std::string& out) { encode_append(s, out, 1252); }

void encode_codepage_append(const std::wstring& s, int page, std::string& out) { encode_append(s, out, page); }

void encode_utf8_append(const std::wstring& s, std::string& out) { encode_append(s, out, 0); }

namespace {

template <class Text>
std::unique_ptr<Database> parse(Text& text, std::wstring& error, DxfReadTimes* times) {
  using clock = std::chrono::steady_clock;
  auto t0 = clock::now();
  Reader r(text, error);
  auto t1 = clock::now();
  std::unique_ptr<Database> db = r.run();
  if (db) complete_standard_entries(*db);
  if (times) {
    times->parse = std::chrono::duration<double>(t1 - t0).count();
    times->build = std::chrono::duration<double>(clock::now() - t1).count();
  }
  return db;
}

}  // namespace

std::unique_ptr<Database> parse_dxf(const std::string& bytes, std::wstring& error, DxfReadTimes* times) {
  if (is_binary_dxf(bytes.data(), bytes.size())) {
    std::string text;
    if (!binary_dxf_to_text(bytes, text, error)) return nullptr;
    return parse(text, error, times);
  }
  return parse(bytes, error, times);
}

std::unique_ptr<Database> parse_dxf(std::FILE* file, std::wstring& error, DxfReadTimes* times) {
  // A binary file is read whole and turned into text; a text file is read
  // in pieces as the reading goes.
  char head[32];
  size_t got = std::fread(head, 1, sizeof head, file);
  if (is_binary_dxf(head, got)) {
    std::string bytes(head, got);
    char buf[1 << 16];
    while (size_t n = std::fread(buf, 1, sizeof buf, file)) bytes.append(buf, n);
    if (std::ferror(file)) {
      error = L"Invalid DXF file: the file could not be read";
      return nullptr;
    }
    return parse_dxf(bytes, error, times);
  }
  if (std::fseek(file, 0, SEEK_SET) != 0) {
    error = L"Invalid DXF file: the file could not be read";
    return nullptr;
  }
  return parse(file, error, times);
}

}  // namespace arv::db
