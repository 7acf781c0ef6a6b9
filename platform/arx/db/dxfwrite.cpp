// The DXF writer: the drawing model as ASCII DXF (AC1015, in the code page
// the drawing was read in when the platform has it, else Windows-1252; a
// drawing read from R2013 or later with ACIS bodies in ACDSDATA in the
// version it was read in, UTF-8).
//
// Sections in the host's order: HEADER ($ACADVER, $DWGCODEPAGE, $HANDSEED
// and the drawing's other variables), CLASSES, TABLES, BLOCKS (block
// definitions and the paper spaces other than the active one), ENTITIES
// (model space and the active paper space), OBJECTS, then the sections kept
// as read (ACDSDATA, THUMBNAILIMAGE). Erased and undone
// records are left out. Reals are written with the fewest digits that read
// back to the same double, so a drawing survives any number of saves. A
// file is written in pieces as the text grows.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "dxf.h"
#include "platform/codepages.h"

namespace arv::db {

namespace {

// The code lines of the group codes 0 to 1071 ("  0\r\n" ...), made once.
const std::vector<std::string>& code_lines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> v(1072);
    for (int c = 0; c < 1072; ++c) {
      std::string n = std::to_string(c);
      v[c] = std::string(n.size() < 3 ? 3 - n.size() : 0, ' ') + n + "\r\n";
    }
    return v;
  }();
  return lines;
}

// The version a save writes: AC1015, the host's own; a drawing read from
// R2013 or later that keeps its ACIS bodies in an ACDSDATA section stays in
// the version it was read in, since AC1015 holds bodies in another form.
std::string save_version(const Database& db) {
  bool bodies = false;
  for (const auto& [name, items] : db.sections)
    if (name == L"ACDSDATA") bodies = true;
  if (!bodies) return "AC1015";
  for (const auto& [name, items] : db.header)
    if (name == L"$ACADVER" && items.size() == 1 && items[0].text() >= L"AC1027") {
      std::wstring v = items[0].text();
      bool plain = v.size() == 6;
      for (wchar_t c : v) plain = plain && c < 0x80 && c > 0x20;
      if (plain) return std::string(v.begin(), v.end());
    }
  return "AC1015";
}

// The code page a save writes texts in: the drawing's own when the
// platform has its table, so that other programs read its letters as
// letters; else Windows-1252 (characters outside the page are escaped).
int save_codepage(const Database& db) {
  int page = 1252;
  // The last one counts, as when the file was read.
  for (const auto& [name, items] : db.header)
    if (name == L"$DWGCODEPAGE" && items.size() == 1) page = codepage_number(items[0].text());
  return codepage_high_half(page) ? page : 1252;
}

// Writes the text into a string, or in pieces of about a megabyte into an
// open file (so a large drawing's text never stands in memory whole).
class Writer {
 public:
  explicit Writer(const Database& db, std::FILE* file = nullptr)
      : db_(db), file_(file), version_(save_version(db)), page_(version_ >= "AC1021" ? 0 : save_codepage(db)) {
    out_.reserve(kPiece + 4096);
  }
  // The whole text (no file), or what is left after the last piece; a
  // write error of the file is kept in ok_.
  std::string run();
  bool ok() const { return ok_; }

 private:
  static constexpr size_t kPiece = 1 << 20;
  const Database& db_;
  std::FILE* file_;
  std::string version_;  // $ACADVER written
  int page_;             // the code page of texts; 0: UTF-8 (AC1021 on)
  std::string out_;
  bool ok_ = true;

  // Hands a full piece to the file.
  void flush_piece() {
    if (!file_ || out_.size() < kPiece) return;
    if (std::fwrite(out_.data(), 1, out_.size(), file_) != out_.size()) ok_ = false;
    out_.clear();
  }
  void code(int c) {
    if (c >= 0 && c < 1072) {
      out_ += code_lines()[c];
      return;
    }
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, c);
    size_t n = static_cast<size_t>(r.ptr - buf);
    if (n < 3) out_.append(3 - n, ' ');
    out_.append(buf, n);
    out_ += "\r\n";
  }
  void str(int c, const std::wstring& s) {
    code(c);
    if (page_ == 0) encode_utf8_append(s, out_);
    else encode_codepage_append(s, page_, out_);
    out_ += "\r\n";
  }
  // An item's text: ASCII without carets and backslashes as it stands.
  void str(int c, const Item& it) {
    std::string_view b;
    if (it.short_text(b)) {
      bool plain = true;
      for (char ch : b)
        if (ch < 0x20 || ch >= 0x7F || ch == '^' || ch == '\\') {
          plain = false;
          break;
        }
      if (plain) {
        code(c);
        out_.append(b);
        out_ += "\r\n";
        return;
      }
    }
    str(c, it.text());
  }
  void raw(int c, const char* s) { code(c); out_ += s; out_ += "\r\n"; }
  void integer(int c, int64_t v) {
    code(c);
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, static_cast<size_t>(r.ptr - buf));
    out_ += "\r\n";
  }
  void real(int c, double v) {
    code(c);
    if (!std::isfinite(v)) v = 0.0;
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string_view t(buf, static_cast<size_t>(r.ptr - buf));
    out_.append(t);
    if (t.find_first_of(".eE") == std::string_view::npos) out_ += ".0";
    out_ += "\r\n";
  }
  void item(const Item& it);
  void record(const Record& r);
  void entity(const Record& r);
};

void Writer::item(const Item& it) {
  AcdbValueKind kind = it.code == 999 ? kArvString : acdbValueKind(it.code);
  switch (kind) {
    case kArvPoint:
      real(it.code, it.v[0]);
      real(it.code + 10, it.v[1]);
      if (it.has_z) real(it.code + 20, it.v[2]);
      break;
    case kArvReal: real(it.code, it.v[0]); break;
    case kArvShort: case kArvLong: case kArvInt64: integer(it.code, it.n); break;
    case kArvBinary: {
      // At most 127 bytes per line, as the host writes them. A full line
      // tells the reader that the chunk goes on, so a chunk of 127 * k
      // bytes ends with an empty line.
      static const char digits[] = "0123456789ABCDEF";
      const std::vector<unsigned char>& bytes = it.bin();
      size_t done = 0;
      do {
        size_t n = std::min<size_t>(127, bytes.size() - done);
        code(it.code);
        for (size_t k = 0; k < n; ++k) {
          out_.push_back(digits[bytes[done + k] >> 4]);
          out_.push_back(digits[bytes[done + k] & 15]);
        }
        out_ += "\r\n";
        done += n;
      } while (done < bytes.size());
      if (!bytes.empty() && bytes.size() % 127 == 0) {
        code(it.code);
        out_ += "\r\n";
      }
      break;
    }
    default: str(it.code, it); break;
  }
}

void Writer::record(const Record& r) {
  str(0, r.type);
  // Angles of entities and table records are radians in the drawing and
  // degrees in the file.
  bool degrees = r.kind == Kind::Entity || r.kind == Kind::TableRecord;
  for (const Item& it : r.items) {
    if (degrees && is_angle_code(it.code)) {
      // Degrees as read while the angle is unchanged; else converted and
      // rounded to 1e-10 degree, which reads back to the same text.
      if (degrees_to_radians(it.v[1]) == it.v[0]) {
        real(it.code, it.v[1]);
      } else {
        double d = it.v[0] * (180.0 / kPi);
        real(it.code, std::fabs(d) < 1e15 ? std::round(d * 1e10) / 1e10 : d);
      }
    } else {
      item(it);
    }
  }
  for (const Item& it : r.xdata) item(it);
}

void Writer::entity(const Record& r) {
  if (r.erased || !r.live()) return;
  record(r);
  for (const Record* s : r.subs)
    if (s->live() && !s->erased) record(*s);
  flush_piece();
}

std::string Writer::run() {
  raw(0, "SECTION");
  raw(2, "HEADER");
  raw(9, "$ACADVER");
  raw(1, version_.c_str());
  raw(9, "$DWGCODEPAGE");
  raw(3, ("ANSI_" + std::to_string(page_ == 0 ? 1252 : page_)).c_str());
  for (const auto& [name, items] : db_.header) {
    if (name == L"$ACADVER" || name == L"$DWGCODEPAGE" || name == L"$HANDSEED") continue;
    str(9, name);
    for (const Item& it : items) item(it);
  }
  raw(9, "$HANDSEED");
  str(5, handle_text(db_.next_handle));
  raw(0, "ENDSEC");

  raw(0, "SECTION");
  raw(2, "CLASSES");
  for (const Item& it : db_.classes) {
    if (it.code == 0) str(0, it); else item(it);
  }
  raw(0, "ENDSEC");

  raw(0, "SECTION");
  raw(2, "TABLES");
  for (const auto& t : db_.tables) {
    record(*t->head);
    for (const Record* r : t->records)
      if (r->live() && !r->erased) record(*r);
    raw(0, "ENDTAB");
    flush_piece();
  }
  raw(0, "ENDSEC");

  raw(0, "SECTION");
  raw(2, "BLOCKS");
  for (const auto& b : db_.blocks) {
    if (!b->begin || !b->begin->live()) continue;
    record(*b->begin);
    std::wstring u = upper(b->name);
    if (!b->layout) {
      for (const Record* e = b->own.first; e; e = e->next) entity(*e);
    } else if (u != L"*MODEL_SPACE" && u != L"*PAPER_SPACE") {
      for (const Record* e = db_.layout_chain.first; e; e = e->next)
        if (e->block == b.get()) entity(*e);
    }
    if (b->end) record(*b->end);
  }
  raw(0, "ENDSEC");

  raw(0, "SECTION");
  raw(2, "ENTITIES");
  const Block* model = nullptr;
  const Block* paper = nullptr;
  for (const auto& b : db_.blocks) {
    std::wstring u = upper(b->name);
    if (u == L"*MODEL_SPACE") model = b.get();
    if (u == L"*PAPER_SPACE") paper = b.get();
  }
  for (const Record* e = db_.layout_chain.first; e; e = e->next)
    if (!e->block || e->block == model || e->block == paper) entity(*e);
  raw(0, "ENDSEC");

  raw(0, "SECTION");
  raw(2, "OBJECTS");
  for (const Record* r : db_.objects)
    if (r->live() && !r->erased) {
      record(*r);
      flush_piece();
    }
  raw(0, "ENDSEC");

  for (const auto& [name, items] : db_.sections) {
    raw(0, "SECTION");
    str(2, name);
    for (const Item& it : items) {
      if (it.code == 0) str(0, it); else item(it);
    }
    raw(0, "ENDSEC");
    flush_piece();
  }
  raw(0, "EOF");
  return std::move(out_);
}

}  // namespace

std::string write_dxf(const Database& db) {
  Writer w(db);
  return w.run();
}

bool write_dxf(const Database& db, std::FILE* file) {
  Writer w(db, file);
  std::string rest = w.run();
  return w.ok() && std::fwrite(rest.data(), 1, rest.size(), file) == rest.size();
}

}  // namespace arv::db
