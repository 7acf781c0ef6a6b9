// The DXF reader against outside files: what it cannot keep it refuses with
// the line (values outside their group's type, unknown group codes,
// structural records out of place, handles that cannot go on, malformed
// UTF-8, "nan", negative radii, duplicate handles); characters beyond U+FFFF
// survive; and for generated drawings open, save and open again gives the
// same drawing and the same bytes.
#include "db_test_util.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

#include "../arx/db/dbmodel.h"
#include "../arx/db/dxf.h"
#include "platform/codec.h"

namespace fs = std::filesystem;
using arv::db::Database;
using arv::db::Item;
using arv::db::Record;

namespace {

std::string narrow(const std::wstring& w) { return arv::utf8_encode(w); }

// DXF text of a drawing: model space, `blocks` (further BLOCK...ENDBLK
// text), the `entities` and the `header` variables; UTF-8 (AC1021) or not.
std::string drawing(const std::string& entities, const std::string& header = "", const std::string& blocks = "",
                    bool utf8 = false) {
  return std::string("0\nSECTION\n2\nHEADER\n") + (utf8 ? "9\n$ACADVER\n1\nAC1021\n" : "") + header +
         "0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n5\n20\n2\n*Model_Space\n0\nENDBLK\n5\n21\n" + blocks +
         "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

const char kLine[] = "0\nLINE\n5\n30\n8\n0\n10\n0.0\n20\n0.0\n11\n1.0\n21\n1.0\n";

// Points with the handles 1000 to 3999: enough groups that the reader has
// long forgotten the ones before them.
std::string many_points() {
  std::string points;
  for (int i = 0; i < 3000; ++i) points += "0\nPOINT\n5\n" + std::to_string(1000 + i) + "\n10\n0\n20\n0\n";
  return points;
}

// The 1-based number of the nth line of `text` that reads `line`; -1 when
// there is none.
int line_of(const std::string& text, const std::string& line, int nth = 1) {
  std::istringstream in(text);
  std::string l;
  for (int n = 1; std::getline(in, l); ++n)
    if (l == line && --nth == 0) return n;
  return -1;
}

class DxfReaderTest : public DbTest {
 protected:
  fs::path dir;
  void SetUp() override {
    DbTest::SetUp();
    dir = fs::temp_directory_path() / ("arv_dxfr_" + std::to_string(getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    DbTest::TearDown();
  }

  // Opens DXF text; null with the message in `err`.
  AcDbDatabase* open(const std::string& text, std::wstring& err, const char* name = "in.dxf") {
    spit(dir / name, text);
    err.clear();
    return arv::db_read_dxf((dir / name).string(), err);
  }
  // Saves a drawing and answers the file's bytes.
  std::string save(AcDbDatabase* d, const char* name) {
    std::wstring err;
    EXPECT_TRUE(arv::db_write_dxf(d, (dir / name).string(), err)) << narrow(err);
    return slurp(dir / name);
  }
};

TEST_F(DxfReaderTest, RefusesWhatItCannotKeepAndNamesTheLine) {
  const std::string line(kLine);
  const std::string circle = "0\nCIRCLE\n5\n31\n8\n0\n10\n0.0\n20\n0.0\n40\n";
  struct Case {
    const char* what;
    std::string text;
    const char* at;  // the message names the nth line that reads so
    int nth;
    const char* message;
  };
  std::string bad_utf8 = drawing("0\nTEXT\n5\n31\n8\n0\n10\n0\n20\n0\n40\n1\n1\n\xED\xA0\x80\n", "", "", true);
  std::string beyond = drawing("0\nTEXT\n5\n31\n8\n0\n10\n0\n20\n0\n40\n1\n1\n\xF4\x90\x80\x80\n", "", "", true);
  std::string stray = drawing("0\nTEXT\n5\n31\n8\n0\n10\n0\n20\n0\n40\n1\n1\nab\x80\n", "", "", true);
  const std::string points = many_points();
  std::vector<Case> cases = {
      {"a group code past thousands of groups", drawing(points + line + "34013\n1\n"), "34013", 1,
       "group code 34013 is not a DXF group code"},
      {"a handle twice thousands of groups apart", drawing(points + "0\nPOINT\n5\n1000\n10\n0\n20\n0\n"), "1000",
       2, "handle 1000 given twice"},
      {"a line that is no group behind EOF", drawing(line) + "x\n", "x", 1, "group code expected"},
      {"a real in an integer group of the header", drawing(line, "9\n$LIMCHECK\n70\n1e20\n"), "1e20", 1,
       "invalid value for group code 70"},
      {"a real past the 64-bit range in an entity", drawing("0\nPOINT\n5\n31\n62\n-9.3e18\n10\n0\n20\n0\n"),
       "-9.3e18", 1, "invalid value for group code 62"},
      {"a 32-bit group past its range", drawing("0\nPOINT\n5\n31\n90\n4294967296\n10\n0\n20\n0\n"), "4294967296", 1,
       "invalid value for group code 90"},
      {"group code 34013", drawing(line + "34013\n1\n"), "34013", 1, "group code 34013 is not a DXF group code"},
      {"group code 65546", drawing("0\nPOINT\n5\n31\n65546\n1.0\n10\n0\n20\n0\n"), "65546", 1,
       "group code 65546 is not a DXF group code"},
      {"a negative group code", drawing("0\nPOINT\n5\n31\n-1\nx\n10\n0\n20\n0\n"), "-1", 1, "not a DXF group code"},
      {"ENDBLK in ENTITIES", drawing(line + "0\nENDBLK\n5\n50\n"), "ENDBLK", 2, "ENDBLK out of place"},
      {"BLOCK in ENTITIES", drawing(line + "0\nBLOCK\n5\n50\n2\nX\n"), "BLOCK", 2, "BLOCK out of place"},
      {"TABLE in ENTITIES", drawing(line + "0\nTABLE\n2\nLAYER\n"), "TABLE", 1, "TABLE out of place"},
      {"SECTION in a block", drawing(line, "", "0\nBLOCK\n5\n40\n2\nB\n0\nSECTION\n2\nX\n0\nENDBLK\n5\n41\n"),
       "SECTION", 3, "SECTION out of place"},
      {"a section twice", "0\nSECTION\n2\nENTITIES \n0\nENDSEC\n" + drawing(line), "ENTITIES", 1,
       "section ENTITIES given twice"},
      {"handle FFFFFFFFFFFFFFFF", drawing("0\nPOINT\n5\nFFFFFFFFFFFFFFFF\n10\n0\n20\n0\n" + line),
       "FFFFFFFFFFFFFFFF", 1, "leaves no handles for new objects"},
      {"handle seed FFFFFFFFFFFFFFFF", drawing(line, "9\n$HANDSEED\n5\nFFFFFFFFFFFFFFFF\n"), "FFFFFFFFFFFFFFFF", 1,
       "leaves no handles for new objects"},
      {"a handle given twice", drawing(line + "0\nPOINT\n5\n30\n10\n0\n20\n0\n"), "POINT", 1, "handle 30 given twice"},
      {"nan as a coordinate", drawing("0\nPOINT\n5\n31\n10\nnan\n20\n0\n"), "nan", 1, "invalid coordinate"},
      {"inf as a radius", drawing(circle + "inf\n"), "inf", 1, "invalid value for group code 40"},
      {"-inf as an angle", drawing("0\nARC\n5\n31\n10\n0\n20\n0\n40\n1\n50\n-inf\n"), "-inf", 1,
       "invalid value for group code 50"},
      {"a negative circle radius", drawing(circle + "-2.0\n"), "-2.0", 1, "negative radius"},
      {"a negative arc radius", drawing("0\nARC\n5\n31\n10\n0\n20\n0\n40\n-0.5\n50\n0\n51\n90\n"), "-0.5", 1,
       "negative radius"},
      {"a surrogate in UTF-8", bad_utf8, "\xED\xA0\x80", 1, "invalid UTF-8 text"},
      {"a point past U+10FFFF in UTF-8", beyond, "\xF4\x90\x80\x80", 1, "invalid UTF-8 text"},
      {"a stray byte in UTF-8", stray, "ab\x80", 1, "invalid UTF-8 text"},
  };
  for (auto& c : cases) {
    std::wstring err;
    AcDbDatabase* d = open(c.text, err);
    EXPECT_EQ(d, nullptr) << c.what;
    arv::db_destroy(d);
    std::string e = narrow(err);
    int at = line_of(c.text, c.at, c.nth);
    if (std::string(c.what) == "a handle given twice") at += 2;  // the POINT's handle value
    ASSERT_GT(at, 0) << c.what;
    EXPECT_NE(e.find("line " + std::to_string(at) + ":"), std::string::npos) << c.what << ": " << e;
    EXPECT_NE(e.find(c.message), std::string::npos) << c.what << ": " << e;
  }
}

// The last handle that leaves room still opens, and a new object takes the
// handle after it.
TEST_F(DxfReaderTest, HandlesGoOnAboveTheHighestOne) {
  std::wstring err;
  AcDbDatabase* d = open(drawing("0\nPOINT\n5\nFFFFFFFF00000000\n10\n0\n20\n0\n"), err);
  ASSERT_NE(d, nullptr) << narrow(err);
  acdbHostApplicationServices()->setWorkingDatabase(d);
  ASSERT_EQ(make_line(0, 0, 1, 1), RTNORM);
  ads_name e;
  ASSERT_EQ(acdbEntLast(e), RTNORM);
  resbuf* l = acdbEntGet(e);
  std::wstring h = rb_text(l, 5);
  EXPECT_TRUE(h.size() == 16 && h > L"FFFFFFFF00000000") << narrow(h);
  acutRelRb(l);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  arv::db_destroy(d);

  // A record without a handle, read before one that has the next free
  // handle, never takes that handle.
  d = open(drawing("0\nPOINT\n10\n0\n20\n0\n0\nPOINT\n5\n22\n10\n1\n20\n1\n"), err);
  ASSERT_NE(d, nullptr) << narrow(err);
  arv::db_destroy(d);
  // Nor one thousands of groups further on; it takes the handle above all.
  const std::string points = many_points();
  d = open(drawing("0\nPOINT\n10\n0\n20\n0\n" + points + "0\nPOINT\n5\n22\n10\n1\n20\n1\n"), err);
  ASSERT_NE(d, nullptr) << narrow(err);
  acdbHostApplicationServices()->setWorkingDatabase(d);
  ads_name first;
  ASSERT_EQ(acdbEntNext(nullptr, first), RTNORM);
  l = acdbEntGet(first);
  EXPECT_GT(std::stoull(rb_text(l, 5), nullptr, 16), 0x3999u);  // the points' handles end at 3999
  acutRelRb(l);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  arv::db_destroy(d);
}

TEST_F(DxfReaderTest, KeepsCharactersBeyondTheBasicPlane) {
  // In a drawing: written as the host's escapes of a surrogate pair.
  const std::wstring text = L"a\U0001F600b \\U+0041 \u20AC\u0081\u4E2D^\n";
  double o[3] = {0, 0, 0};
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"TEXT", 10, o, 40, 2.5, 1, text.c_str(), 0)), RTNORM);
  std::string first = save(db, "a.dxf");
  EXPECT_NE(first.find("a\\U+D83D\\U+DE00b \\U+005CU+0041 \x80\\U+0081\\U+4E2D^ ^J"), std::string::npos);
  std::wstring err;
  AcDbDatabase* back = open(first, err, "b.dxf");
  ASSERT_NE(back, nullptr) << narrow(err);
  acdbHostApplicationServices()->setWorkingDatabase(back);
  ads_name e;
  ASSERT_EQ(acdbEntLast(e), RTNORM);
  resbuf* l = acdbEntGet(e);
  EXPECT_EQ(rb_text(l, 1), text);
  acutRelRb(l);
  EXPECT_EQ(save(back, "c.dxf"), first);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  arv::db_destroy(back);

  // In a UTF-8 file: the character itself, or the escapes of its pair.
  AcDbDatabase* u = open(drawing("0\nTEXT\n5\n31\n10\n0\n20\n0\n40\n1\n1\n\xF0\x9F\x98\x80|\\U+D83D\\U+DE00|\\u+d800\n",
                                 "", "", true),
                         err);
  ASSERT_NE(u, nullptr) << narrow(err);
  acdbHostApplicationServices()->setWorkingDatabase(u);
  ASSERT_EQ(acdbEntLast(e), RTNORM);
  l = acdbEntGet(e);
  EXPECT_EQ(rb_text(l, 1), std::wstring(L"\U0001F600|\U0001F600|") + wchar_t(0xD800));
  acutRelRb(l);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  arv::db_destroy(u);
}

// --- open, save, open again: a generated drawing per seed ---

// Makes random DXF drawings: every entity kind the reader files, strings
// with any character (beyond U+FFFF, controls, carets, backslashes that look
// like escapes), reals from tiny to huge, integers at their limits, XData
// and binary chunks, blocks, paper space and records without handles.
class DrawingMaker {
 public:
  explicit DrawingMaker(unsigned seed) : rnd_(seed), utf8_(seed % 3 == 0) {}

  std::string make() {
    out_.clear();
    g(0, "SECTION"); g(2, "HEADER");
    if (utf8_) { g(9, "$ACADVER"); g(1, "AC1021"); }
    g(9, "$ANGBASE"); g(50, real());
    g(9, "$USERI1"); g(70, std::to_string(pick(-32768, 32767)));
    g(9, "$USERR1"); g(40, real());
    g(9, "$NOTAHOSTVAR"); g(1, text());
    g(0, "ENDSEC");
    g(0, "SECTION"); g(2, "TABLES");
    g(0, "TABLE"); g(2, "LAYER"); g(5, handle());
    for (int n = pick(0, 3); n > 0; --n) {
      g(0, "LAYER"); maybe_handle(); g(2, "L" + std::to_string(pick(0, 99999))); g(70, "0"); g(62, std::to_string(pick(1, 255)));
      g(6, "Continuous");
    }
    g(0, "ENDTAB");
    g(0, "ENDSEC");
    g(0, "SECTION"); g(2, "BLOCKS");
    block("*Model_Space", 0);
    block("*Paper_Space", pick(0, 2));
    for (int n = pick(0, 2); n > 0; --n) block("B" + std::to_string(n), pick(0, 4));
    g(0, "ENDSEC");
    g(0, "SECTION"); g(2, "ENTITIES");
    for (int n = pick(0, 25); n > 0; --n) entity();
    g(0, "ENDSEC");
    g(0, "SECTION"); g(2, "OBJECTS");
    g(0, "DICTIONARY"); g(5, handle()); g(330, "0"); g(100, "AcDbDictionary");
    for (int n = pick(0, 3); n > 0; --n) { g(3, text()); g(350, handle()); }
    g(0, "XRECORD"); maybe_handle(); g(100, "AcDbXrecord"); g(1, text()); g(40, real()); g(50, real()); g(310, hex(pick(0, 300)));
    g(0, "ENDSEC");
    g(0, "EOF");
    return out_;
  }

 private:
  std::mt19937 rnd_;
  bool utf8_;
  std::string out_;
  unsigned next_handle_ = 0x100;

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rnd_); }
  void g(int code, const std::string& value) { out_ += std::to_string(code) + "\n" + value + "\n"; }
  std::string handle() {
    std::ostringstream s;
    s << std::hex << std::uppercase << (next_handle_ += pick(1, 9));
    return s.str();
  }
  void maybe_handle() {
    if (pick(0, 4)) g(5, handle());
  }

  // A real as another program might write it.
  std::string real() {
    double v;
    switch (pick(0, 7)) {
      case 0: v = pick(-1000, 1000); break;
      case 1: v = std::uniform_real_distribution<double>(-1e6, 1e6)(rnd_); break;
      case 2: v = std::ldexp(std::uniform_real_distribution<double>(-1, 1)(rnd_), pick(-1074, 1023)); break;
      case 3: return pick(0, 1) ? "-0.0" : "1E+300";
      case 4: return "0.1000000000000000055511151231257827";
      case 5: return std::to_string(pick(0, 720)) + "." + std::to_string(pick(0, 99999));
      default: v = std::uniform_real_distribution<double>(0, 360)(rnd_); break;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, pick(0, 1) ? "%.17g" : "%.6f", v);
    return buf;
  }
  void coord(int code) {
    out_ += std::to_string(code) + "\n" + real() + "\n" + std::to_string(code + 10) + "\n" + real() + "\n";
    if (pick(0, 3)) out_ += std::to_string(code + 20) + "\n" + real() + "\n";
  }

  // A text value as the file holds it: UTF-8 or Windows-1252 with escapes.
  std::string text() {
    static const wchar_t pieces[] = {L'a', L'Z', L' ', L'^', L'\\', L'U', L'+', L'0', L'D', L'\u00E9', L'\u20AC',
                                     L'\u0081', L'\u4E2D', L'\t', L'\x7F', L'\U0001F600', L'\U0010FFFF', L'\uFFFD'};
    std::wstring w;
    for (int n = pick(0, 12); n > 0; --n) {
      switch (pick(0, 9)) {
        case 0: w += L"\\U+0041"; break;
        case 1: w += L"\\U+D83D\\U+DE00"; break;
        case 2: w += L"\\U+DC00"; break;
        case 3: w += L"^J"; break;
        default: w += pieces[pick(0, static_cast<int>(std::size(pieces)) - 1)]; break;
      }
    }
    if (utf8_) return arv::utf8_encode(w);
    std::string s;
    for (wchar_t c : w) {
      int b = arv::wide_to_cp1252(c);
      if (b >= 0 && !(b >= 0x80 && b < 0xA0 && c < 0x100)) {
        s += static_cast<char>(b);
      } else {
        char buf[32];
        uint32_t u = static_cast<uint32_t>(c);
        if (u > 0xFFFF)
          std::snprintf(buf, sizeof buf, "\\U+%04X\\U+%04X", 0xD800 + ((u - 0x10000) >> 10), 0xDC00 + ((u - 0x10000) & 0x3FF));
        else
          std::snprintf(buf, sizeof buf, "\\U+%04X", u);
        s += buf;
      }
    }
    return s;
  }
  std::string hex(int bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (int k = 0; k < bytes; ++k) {
      int b = pick(0, 255);
      s += digits[b >> 4];
      s += digits[b & 15];
    }
    return s;
  }

  void xdata() {
    if (pick(0, 2)) return;
    g(1001, "ACAD");
    g(1000, text());
    g(1002, "{");
    g(1070, std::to_string(pick(-32768, 32767)));
    g(1071, std::to_string(pick(-2147483647, 2147483647)));
    g(1002, "}");
    g(1040, real());
    coord(1010);
    g(1004, hex(pick(0, 200)));
  }

  void common(const char* type, bool paper) {
    g(0, type);
    maybe_handle();
    if (paper) g(67, "1");
    g(8, pick(0, 3) ? "0" : text());
    if (!pick(0, 4)) g(62, std::to_string(pick(0, 256)));
  }

  void entity(bool in_block = false) {
    bool paper = !in_block && !pick(0, 5);
    switch (pick(0, 7)) {
      case 0: common("LINE", paper); coord(10); coord(11); break;
      case 1: common("CIRCLE", paper); coord(10); g(40, std::to_string(pick(0, 50)) + ".5"); break;
      case 2: common("ARC", paper); coord(10); g(40, "3.0"); g(50, real()); g(51, real()); break;
      case 3: common("TEXT", paper); coord(10); g(40, "2.5"); g(1, text()); g(50, real()); g(72, std::to_string(pick(0, 5))); break;
      case 4: common("POINT", paper); coord(10); g(39, real()); break;
      case 5:
        common("LWPOLYLINE", paper);
        g(90, "2"); g(70, std::to_string(pick(0, 1)));
        g(10, real()); g(20, real()); g(42, real()); g(10, real()); g(20, real());
        break;
      case 6:
        common("POLYLINE", paper); g(66, "1"); coord(10); g(70, "8");
        for (int n = pick(0, 3); n > 0; --n) { common("VERTEX", paper); coord(10); g(70, "32"); }
        common("SEQEND", paper);
        break;
      default:
        common("INSERT", paper); g(2, "B1"); g(66, "1"); coord(10); g(50, real());
        for (int n = pick(0, 2); n > 0; --n) { common("ATTRIB", paper); coord(10); g(40, "2.5"); g(1, text()); g(2, "T"); g(70, "0"); }
        common("SEQEND", paper);
        break;
    }
    xdata();
  }

  void block(const std::string& name, int entities) {
    g(0, "BLOCK"); maybe_handle(); g(8, "0"); g(2, name); g(70, "0"); coord(10); g(3, name);
    for (int n = entities; n > 0; --n) entity(true);
    g(0, "ENDBLK"); maybe_handle(); g(8, "0");
  }
};

bool same_item(const Item& a, const Item& b) {
  return a.code == b.code && std::memcmp(a.v, b.v, sizeof a.v) == 0 && a.has_z == b.has_z && a.n == b.n &&
         a.text() == b.text() && a.bin() == b.bin();
}

// Compares two records with their sub-entities; the first difference, or "".
std::string diff_record(const Record* a, const Record* b) {
  if (!a || !b) return a == b ? "" : "one record missing";
  std::string where = narrow(a->type) + " " + narrow(arv::db::handle_text(a->handle));
  if (a->type != b->type || a->handle != b->handle) return where + ": type or handle differs";
  if (a->items.size() != b->items.size() || a->xdata.size() != b->xdata.size()) return where + ": group count differs";
  for (size_t k = 0; k < a->items.size(); ++k)
    if (!same_item(a->items[k], b->items[k])) return where + ": group " + std::to_string(a->items[k].code) + " differs";
  for (size_t k = 0; k < a->xdata.size(); ++k)
    if (!same_item(a->xdata[k], b->xdata[k])) return where + ": XData " + std::to_string(a->xdata[k].code) + " differs";
  if (a->subs.size() != b->subs.size()) return where + ": sub-entities differ";
  for (size_t k = 0; k < a->subs.size(); ++k)
    if (std::string d = diff_record(a->subs[k], b->subs[k]); !d.empty()) return d;
  return "";
}

// The main entities of a block, in order.
std::vector<const Record*> block_entities(const arv::db::Block& b) {
  std::vector<const Record*> out;
  for (const Record* e = b.chain->first; e; e = e->next)
    if (e->block == &b) out.push_back(e);
  return out;
}

// Compares two drawings: header, classes, tables, blocks with their
// entities, objects. The first difference, or "".
std::string diff_drawing(const Database& a, const Database& b) {
  // The version, code page and handle seed are the writer's own.
  auto header = [](const Database& d) {
    std::vector<std::pair<std::wstring, std::vector<Item>>> out;
    for (const auto& v : d.header)
      if (v.first != L"$ACADVER" && v.first != L"$DWGCODEPAGE" && v.first != L"$HANDSEED") out.push_back(v);
    return out;
  };
  auto ha = header(a), hb = header(b);
  if (ha.size() != hb.size()) return "header variable count differs";
  for (size_t k = 0; k < ha.size(); ++k) {
    const auto& [na, ia] = ha[k];
    const auto& [nb, ib] = hb[k];
    if (na != nb || ia.size() != ib.size()) return "header variable " + narrow(na) + " differs";
    for (size_t j = 0; j < ia.size(); ++j)
      if (!same_item(ia[j], ib[j])) return "header variable " + narrow(na) + " differs";
  }
  if (a.next_handle != b.next_handle) return "handle seed differs";
  if (a.classes.size() != b.classes.size()) return "classes differ";
  if (a.tables.size() != b.tables.size()) return "table count differs";
  for (size_t k = 0; k < a.tables.size(); ++k) {
    const auto& ta = *a.tables[k];
    const auto& tb = *b.tables[k];
    if (std::string d = diff_record(ta.head, tb.head); !d.empty()) return d;
    if (ta.records.size() != tb.records.size()) return "table " + narrow(ta.name) + " differs";
    for (size_t j = 0; j < ta.records.size(); ++j)
      if (std::string d = diff_record(ta.records[j], tb.records[j]); !d.empty()) return d;
  }
  if (a.blocks.size() != b.blocks.size()) return "block count differs";
  for (size_t k = 0; k < a.blocks.size(); ++k) {
    const auto& ba = *a.blocks[k];
    const auto& bb = *b.blocks[k];
    if (ba.name != bb.name) return "block names differ";
    if (std::string d = diff_record(ba.begin, bb.begin); !d.empty()) return d;
    if (std::string d = diff_record(ba.end, bb.end); !d.empty()) return d;
    auto ea = block_entities(ba), eb = block_entities(bb);
    if (ea.size() != eb.size()) return "entity count of block " + narrow(ba.name) + " differs";
    for (size_t j = 0; j < ea.size(); ++j)
      if (std::string d = diff_record(ea[j], eb[j]); !d.empty()) return d;
  }
  if (a.objects.size() != b.objects.size()) return "object count differs";
  for (size_t k = 0; k < a.objects.size(); ++k)
    if (std::string d = diff_record(a.objects[k], b.objects[k]); !d.empty()) return d;
  return "";
}

TEST_F(DxfReaderTest, OpenSaveOpenGivesTheSameDrawing) {
  for (unsigned seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::string text = DrawingMaker(seed).make();
    std::wstring err;
    AcDbDatabase* first = open(text, err);
    ASSERT_NE(first, nullptr) << narrow(err) << "\n" << text;
    std::string saved = save(first, "a.dxf");
    AcDbDatabase* again = open(saved, err, "a.dxf");
    ASSERT_NE(again, nullptr) << narrow(err);
    EXPECT_EQ(diff_drawing(*first->arvModel(), *again->arvModel()), "") << text;
    EXPECT_EQ(save(again, "b.dxf"), saved);
    arv::db_destroy(again);
    arv::db_destroy(first);
  }
}

// A drawing file is read in pieces of a megabyte: lines cut by the end of
// a piece, texts of every kind and the line a fault stands on come out as
// when the whole text is read at once; so does a file whose last line ends
// exactly at the end of a piece.
TEST_F(DxfReaderTest, ReadsALargeFileInPiecesAsTheWholeText) {
  std::string ents;
  for (int i = 0; i < 30000; ++i) {
    std::string h = std::to_string(100000 + i);
    ents += "0\nTEXT\n5\n" + h + "\n8\nLAAG_MET_EEN_LANGE_NAAM_" + std::to_string(i % 7) + "\n10\n" +
            std::to_string(i * 0.25) + "\n20\n1.5\n40\n2.5\n1\n" + (i % 3 ? "Ruimte " + h : "Ge\xEBxporteerde tekst ^J " + h) +
            "\n";
  }
  const std::string text = drawing(ents);
  ASSERT_GT(text.size(), 2u << 20);
  std::wstring err;
  std::unique_ptr<Database> whole = arv::db::parse_dxf(text, err);
  ASSERT_TRUE(whole) << narrow(err);
  AcDbDatabase* pieces = open(text, err);
  ASSERT_NE(pieces, nullptr) << narrow(err);
  EXPECT_EQ(diff_drawing(*whole, *pieces->arvModel()), "");
  EXPECT_TRUE(arv::db::write_dxf(*pieces->arvModel()) == arv::db::write_dxf(*whole));
  arv::db_destroy(pieces);

  // A fault in the last piece names its line.
  std::string bad = drawing(ents + "0\nPOINT\n5\n31\n10\nnan\n20\n0\n");
  EXPECT_EQ(open(bad, err), nullptr);
  EXPECT_NE(narrow(err).find("line " + std::to_string(line_of(bad, "nan")) + ":"), std::string::npos) << narrow(err);

  // The file's last line (a blank one) ends at the end of a piece.
  const size_t piece = 1u << 20;
  std::string head = "0\nSECTION\n2\nHEADER\n9\n$NOTAHOSTVAR\n1\n";
  std::string rest = "\n0\nENDSEC\n" + drawing(ents).substr(std::string("0\nSECTION\n2\nHEADER\n0\nENDSEC\n").size()) + "\n";
  size_t fill = piece - (head.size() + rest.size()) % piece;
  std::string exact = head + std::string(fill, 'x') + rest;
  ASSERT_EQ(exact.size() % piece, 0u);
  AcDbDatabase* d = open(exact, err);
  EXPECT_NE(d, nullptr) << narrow(err);
  arv::db_destroy(d);
  // A blank line there with more behind it is no group, as in the whole text.
  EXPECT_EQ(open(exact + "0\nEOF\n", err), nullptr);
  EXPECT_NE(narrow(err).find("group code expected"), std::string::npos) << narrow(err);
}

}  // namespace
