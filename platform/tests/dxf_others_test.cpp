// Drawings as other programs write them open, and are saved as the host saves
// every drawing: R12 with and without handles, binary DXF, a file without a
// header, without block records, with only entities; texts in the code page
// the drawing names; the ACIS bodies of R2013 kept. The drawings are in
// tests/data/others (made by make_others.py there).
#include "db_test_util.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <unistd.h>

#include "../arx/db/dbmodel.h"
#include "../arx/db/dxf.h"
#include "platform/codec.h"

namespace fs = std::filesystem;
using arv::db::Database;
using arv::db::Item;
using arv::db::Kind;
using arv::db::Record;

namespace {

std::string narrow(const std::wstring& w) { return arv::utf8_encode(w); }

bool have_ezdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

class DxfOthersTest : public DbTest {
 protected:
  fs::path dir;
  fs::path others;
  void SetUp() override {
    DbTest::SetUp();
    const char* src = std::getenv("ARV_SOURCE");
    if (!src) GTEST_SKIP() << "ARV_SOURCE not set (run through ctest)";
    others = fs::path(src) / "platform/tests/data/others";
    dir = fs::temp_directory_path() / ("arv_others_" + std::to_string(getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
    DbTest::TearDown();
  }
  AcDbDatabase* open(const fs::path& file, std::wstring& err) {
    err.clear();
    return arv::db_read_dxf(file.string(), err);
  }
  // Saves a drawing and answers the file's bytes.
  std::string save(AcDbDatabase* d, const char* name) {
    std::wstring err;
    EXPECT_TRUE(arv::db_write_dxf(d, (dir / name).string(), err)) << narrow(err);
    return slurp(dir / name);
  }
};

// The types of the main entities of model space, or of paper space.
std::vector<std::wstring> space_types(Database& m, bool paper) {
  std::vector<std::wstring> out;
  for (Record* e = m.layout_chain.first; e; e = e->next)
    if (!e->erased && e->block && (arv::db::upper(e->block->name) == L"*PAPER_SPACE") == paper)
      out.push_back(e->type);
  return out;
}

// What is wrong with the records of a drawing the host could save: a record
// without a handle of its own, one given twice, or (unless `markers_optional`)
// an entity or table record without subclass markers or owner.
std::string record_faults(Database& m) {
  std::set<uint64_t> seen;
  for (const auto& r : m.records) {
    if (!r->live()) continue;
    if (r->handle == 0 || !seen.insert(r->handle).second) return "handle of " + narrow(r->type) + " missing or twice";
    const Item* h = r->find(r->type == L"DIMSTYLE" ? 105 : 5);
    if (!h || h->handle() != r->handle) return narrow(r->type) + " does not hold its handle";
    if (r->kind == Kind::Entity || r->kind == Kind::TableRecord || r->kind == Kind::BlockBegin) {
      if (!r->find(100)) return narrow(r->type) + " " + narrow(arv::db::handle_text(r->handle)) + " without markers";
      if (!r->find(330)) return narrow(r->type) + " without owner";
    }
  }
  return "";
}

// Each form opens, every object has a handle and subclass markers, model
// and paper space hold what the file put there, and the drawing is saved in
// the host's version; saving what was saved changes nothing.
TEST_F(DxfOthersTest, EveryFormOpensAndSavesAsTheHostSavesADrawing) {
  using Types = std::vector<std::wstring>;
  const Types fill = {L"LINE", L"CIRCLE", L"TEXT", L"POLYLINE", L"INSERT"};
  struct Case {
    const char* file;
    Types model;
    size_t paper;
    const char* version;
  } cases[] = {
      {"r12.dxf", fill, 1, "AC1015"},
      {"r12_nohandles.dxf", fill, 1, "AC1015"},
      {"binary_r12.dxf", fill, 1, "AC1015"},
      {"binary_r2000.dxf", fill, 1, "AC1015"},
      {"no_header.dxf", fill, 1, "AC1015"},
      {"entities_only.dxf", {L"LINE", L"CIRCLE", L"TEXT", L"POLYLINE"}, 0, "AC1015"},
      {"no_block_record.dxf", {L"LINE", L"INSERT"}, 0, "AC1015"},
      {"cp1250.dxf", {L"TEXT"}, 0, "AC1015"},
      {"solids_r2013.dxf", {L"LINE", L"3DSOLID", L"REGION"}, 0, "AC1027"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::wstring err;
    AcDbDatabase* d = open(others / c.file, err);
    ASSERT_NE(d, nullptr) << narrow(err);
    Database& m = *d->arvModel();
    EXPECT_EQ(space_types(m, false), c.model);
    EXPECT_EQ(space_types(m, true).size(), c.paper);
    EXPECT_EQ(record_faults(m), "");
    EXPECT_NE(arv::db::named_object_dict(m), nullptr);
    std::string first = save(d, "a.dxf");
    EXPECT_NE(first.find("$ACADVER\r\n  1\r\n" + std::string(c.version) + "\r\n"), std::string::npos);
    arv::db_destroy(d);

    AcDbDatabase* again = open(dir / "a.dxf", err);
    ASSERT_NE(again, nullptr) << narrow(err);
    EXPECT_EQ(space_types(*again->arvModel(), false), c.model);
    EXPECT_EQ(save(again, "b.dxf"), first);
    arv::db_destroy(again);
  }
}

// R12's complex entities keep their parts; a paper-space entity stays in
// paper space; the vertices keep their bulge.
TEST_F(DxfOthersTest, R12EntitiesKeepTheirPartsAndPlaces) {
  for (const char* file : {"r12.dxf", "r12_nohandles.dxf", "entities_only.dxf"}) {
    SCOPED_TRACE(file);
    std::wstring err;
    AcDbDatabase* d = open(others / file, err);
    ASSERT_NE(d, nullptr) << narrow(err);
    Database& m = *d->arvModel();
    for (Record* e = m.layout_chain.first; e; e = e->next) {
      if (e->type == L"POLYLINE") {
        ASSERT_EQ(e->subs.size(), 4u);  // three vertices and SEQEND
        EXPECT_EQ(e->subs[0]->find(42) ? e->subs[0]->find(42)->v[0] : 0.0, 0.5);
        EXPECT_EQ(e->subs[3]->type, L"SEQEND");
        EXPECT_EQ(e->subs[1]->text(330), arv::db::handle_text(e->handle));
      }
      if (e->type == L"INSERT") {
        ASSERT_EQ(e->subs.size(), 2u);
        EXPECT_EQ(e->subs[0]->text(1), L"7");
      }
    }
    arv::db_destroy(d);
  }
}

// An export of entities only may insert blocks it does not define: each
// gets an empty definition, so the insert stays an insert that the host's
// editing accepts (it refuses an insert of a block that does not exist) and
// that a save and a second read keep.
TEST_F(DxfOthersTest, InsertsOfUndefinedBlocksGetAnEmptyDefinition) {
  const fs::path file = dir / "inserts.dxf";
  std::ofstream(file) << "  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  8\n0\n  2\nDEUR\n 10\n70.0\n 20\n80.0\n 30\n0.0\n"
                         "  0\nINSERT\n  8\n0\n  2\nDEUR\n 10\n5.0\n 20\n5.0\n 30\n0.0\n  0\nENDSEC\n  0\nEOF\n";
  std::wstring err;
  AcDbDatabase* d = open(file, err);
  ASSERT_NE(d, nullptr) << narrow(err);
  Database& m = *d->arvModel();
  arv::db::Block* deur = arv::db::block_of(m, L"DEUR");
  ASSERT_NE(deur, nullptr);
  EXPECT_EQ(deur->own.first, nullptr);
  save(d, "saved.dxf");
  arv::db_destroy(d);
  AcDbDatabase* again = open(dir / "saved.dxf", err);
  ASSERT_NE(again, nullptr) << narrow(err);
  EXPECT_EQ(space_types(*again->arvModel(), false), (std::vector<std::wstring>{L"INSERT", L"INSERT"}));
  EXPECT_NE(arv::db::block_of(*again->arvModel(), L"DEUR"), nullptr);
  arv::db_destroy(again);
}

// An MLINE of an export of entities only names its style by the handle it
// had in the drawing it was cut from: it comes to name the style of its
// style name (2), or Standard, which every drawing has, and a save keeps
// the reference.
TEST_F(DxfOthersTest, MultilinesCutFromTheirDrawingNameTheStyleOfTheirName) {
  const fs::path file = dir / "mlines.dxf";
  auto mline = [](const char* handle, const char* style, const char* ref) {
    return std::string("  0\nMLINE\n  5\n") + handle + "\n100\nAcDbEntity\n  8\n0\n100\nAcDbMline\n  2\n" + style +
           "\n340\n" + ref + "\n 40\n1.0\n 70\n0\n 71\n1\n 72\n2\n 73\n2\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
           " 11\n0.0\n 21\n0.0\n 31\n0.0\n 12\n1.0\n 22\n0.0\n 32\n0.0\n 13\n0.0\n 23\n1.0\n 33\n0.0\n"
           " 74\n0\n 75\n0\n 74\n0\n 75\n0\n 11\n10.0\n 21\n0.0\n 31\n0.0\n 12\n1.0\n 22\n0.0\n 32\n0.0\n"
           " 13\n0.0\n 23\n1.0\n 33\n0.0\n 74\n0\n 75\n0\n 74\n0\n 75\n0\n";
  };
  // The second names a handle the completed drawing gives to one of its own
  // records; the third a style of a name the drawing does not have.
  std::ofstream(file) << "  0\nSECTION\n  2\nENTITIES\n" << mline("2F", "Standard", "22") << mline("30", "STANDARD", "C")
                      << mline("31", "GEVEL", "4A") << "  0\nENDSEC\n  0\nEOF\n";
  std::wstring err;
  AcDbDatabase* d = open(file, err);
  ASSERT_NE(d, nullptr) << narrow(err);
  auto styles = [](Database& m) {
    std::vector<std::wstring> out;
    for (Record* e = m.layout_chain.first; e; e = e->next) {
      const Item* ref = e->find(340);
      Record* style = ref ? arv::db::record_of_handle(m, ref->handle()) : nullptr;
      out.push_back(style ? style->type.str() + L" " + style->text(2) : L"none");
    }
    return out;
  };
  const std::vector<std::wstring> want(3, L"MLINESTYLE Standard");
  EXPECT_EQ(styles(*d->arvModel()), want);
  save(d, "saved.dxf");
  arv::db_destroy(d);
  AcDbDatabase* again = open(dir / "saved.dxf", err);
  ASSERT_NE(again, nullptr) << narrow(err);
  EXPECT_EQ(styles(*again->arvModel()), want);
  arv::db_destroy(again);
}

// A binary file reads as the same drawing as its text form; one cut short
// is refused with the offset where it ends.
TEST_F(DxfOthersTest, BinaryFilesReadAsTheirTextForm) {
  auto entities = [&](const char* file) {
    std::wstring err;
    AcDbDatabase* d = open(others / file, err);
    EXPECT_NE(d, nullptr) << narrow(err);
    if (!d) return std::string();
    std::string text = save(d, "x.dxf");
    arv::db_destroy(d);
    size_t a = text.find("ENTITIES"), b = text.find("OBJECTS");
    return a == std::string::npos || b == std::string::npos ? std::string() : text.substr(a, b - a);
  };
  EXPECT_EQ(entities("binary_r12.dxf"), entities("r12.dxf"));
  EXPECT_EQ(entities("binary_r2000.dxf"), entities("no_header.dxf"));

  std::string bin = slurp(others / "binary_r2000.dxf");
  spit(dir / "cut.dxf", bin.substr(0, bin.size() / 2));
  std::wstring err;
  EXPECT_EQ(open(dir / "cut.dxf", err), nullptr);
  EXPECT_NE(narrow(err).find("binary DXF file, byte "), std::string::npos) << narrow(err);
}

// Texts read in the code page the drawing names, \U+ escapes in any page;
// saved and read again they are the same characters.
TEST_F(DxfOthersTest, TextsReadInTheDrawingsCodePage) {
  struct Case {
    const char* page;
    std::string bytes;
    std::wstring want;
  } cases[] = {
      {"ANSI_1250", "\xA3\xF3" "d\x9F_\x9C" "ciana", L"Łódź_ściana"},
      {"ansi_1250", "\xA3\xF3" "d\x9F", L"Łódź"},
      {"ANSI_1251", "\xD1\xF2\xE5\xED\xE0", L"Стена"},
      {"ANSI_1253", "\xD4\xEF\xDF\xF7\xEF\xF2", L"Τοίχος"},
      {"ANSI_1254", "Duvar \xFE\xF0\xFD", L"Duvar şğı"},
      {"ANSI_1257", "Sien\xE0 \xFE", L"Sieną ž"},
      {"ANSI_1252", "\xC9t\xE9", L"Été"},
      {"ANSI_1251", "\\U+0141\xE0", L"Łа"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    std::string text = std::string("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\n") + c.page +
                       "\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n5\n2\n330\n0\n100\nAcDbSymbolTable\n"
                       "0\nLAYER\n5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\n" +
                       c.bytes + "\n70\n0\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n5\n20\n2\n*Model_Space\n"
                       "0\nENDBLK\n5\n21\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                       "0\nTEXT\n5\n30\n100\nAcDbEntity\n8\n" + c.bytes +
                       "\n100\nAcDbText\n10\n0\n20\n0\n30\n0\n40\n2.5\n1\n" + c.bytes + "\n0\nENDSEC\n0\nEOF\n";
    spit(dir / "in.dxf", text);
    std::wstring err;
    AcDbDatabase* d = open(dir / "in.dxf", err);
    ASSERT_NE(d, nullptr) << narrow(err);
    for (int round = 0; round < 2; ++round) {
      Database& m = *d->arvModel();
      EXPECT_NE(arv::db::table_lookup(m, L"LAYER", c.want), nullptr) << "round " << round;
      ASSERT_NE(m.layout_chain.first, nullptr);
      EXPECT_EQ(m.layout_chain.first->text(1), c.want) << "round " << round;
      EXPECT_EQ(m.layout_chain.first->text(8), c.want) << "round " << round;
      save(d, "out.dxf");
      arv::db_destroy(d);
      d = open(dir / "out.dxf", err);
      ASSERT_NE(d, nullptr) << narrow(err);
    }
    arv::db_destroy(d);
  }

  // A drawing written on a Polish machine by another program.
  std::wstring err;
  AcDbDatabase* d = open(others / "cp1250.dxf", err);
  ASSERT_NE(d, nullptr) << narrow(err);
  Database& m = *d->arvModel();
  EXPECT_NE(arv::db::table_lookup(m, L"LAYER", L"Łódź_ściana"), nullptr);
  ASSERT_NE(m.layout_chain.first, nullptr);
  EXPECT_EQ(m.layout_chain.first->text(1), L"Zażółć gęślą jaźń");
  arv::db_destroy(d);
}

// The bodies of an R2013 drawing's solids and regions (its ACDSDATA) are
// saved with it, and an independent reader finds them whole.
TEST_F(DxfOthersTest, SolidBodiesOfR2013AreKept) {
  std::wstring err;
  AcDbDatabase* d = open(others / "solids_r2013.dxf", err);
  ASSERT_NE(d, nullptr) << narrow(err);
  std::string saved = save(d, "solids.dxf");
  arv::db_destroy(d);
  EXPECT_NE(saved.find("\r\nACDSDATA\r\n"), std::string::npos);
  // "ACIS BinaryFile" and the first bytes of the solid's body.
  EXPECT_NE(saved.find("414349532042696E61727946696C65000102030405"), std::string::npos);
  if (!have_ezdxf()) GTEST_SKIP() << "python3-ezdxf not installed";
  spit(dir / "bodies.py",
       "import sys, ezdxf\n"
       "doc = ezdxf.readfile(sys.argv[1])\n"
       "print(' '.join('%s:%d' % (e.dxftype(), len(e.sab)) for e in doc.modelspace() if e.dxftype() != 'LINE'))\n");
  std::string cmd = "/usr/bin/python3 " + (dir / "bodies.py").string() + " " + (dir / "solids.dxf").string() + " > " +
                    (dir / "out.txt").string() + " 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << slurp(dir / "out.txt");
  EXPECT_EQ(slurp(dir / "out.txt"), "3DSOLID:271 REGION:29\n");
}

// An independent reader sees the same entities in each file (or, for a form
// it cannot read, in the same drawing in another form) and in what the host
// saved of it, and its audit of the saved file finds no fault.
TEST_F(DxfOthersTest, IndependentReaderSeesTheSameDrawingAfterTheSave) {
  if (!have_ezdxf()) GTEST_SKIP() << "python3-ezdxf not installed";
  spit(dir / "look.py",
       "import sys, ezdxf\n"
       "from ezdxf import recover\n"
       "def show(doc):\n"
       "    out = []\n"
       "    for layout in (doc.modelspace(), doc.layout('Layout1')):\n"
       "        for e in layout:\n"
       "            d = e.dxf\n"
       "            pts = [tuple(round(c, 6) for c in p) for p in\n"
       "                   ([d.get(a) for a in ('start', 'end', 'center', 'insert') if d.hasattr(a)] +\n"
       "                    ([v.dxf.location for v in e.vertices] if e.dxftype() == 'POLYLINE' else []))]\n"
       "            out.append('%s %s %s %s' % (layout.name, e.dxftype(), d.layer, pts))\n"
       "    return out\n"
       "binary = open(sys.argv[1], 'rb').read(18) == b'AutoCAD Binary DXF'\n"
       "original = ezdxf.readfile(sys.argv[1]) if binary else recover.readfile(sys.argv[1])[0]\n"
       "saved = ezdxf.readfile(sys.argv[2])\n"
       "auditor = saved.audit()\n"
       "for e in auditor.errors: print('AUDIT', e.message)\n"
       "a, b = show(original), show(saved)\n"
       "if a != b: print('DIFFERS', a, b)\n"
       "print(len(b))\n");
  const std::pair<const char*, const char*> cases[] = {
      {"r12.dxf", "r12.dxf"},
      {"r12_nohandles.dxf", "r12_nohandles.dxf"},
      {"binary_r12.dxf", "binary_r12.dxf"},
      {"binary_r2000.dxf", "binary_r2000.dxf"},
      {"no_header.dxf", "binary_r2000.dxf"},
      {"entities_only.dxf", "entities_only.dxf"},
      {"no_block_record.dxf", "no_block_record.dxf"},
      {"cp1250.dxf", "cp1250.dxf"},
      {"solids_r2013.dxf", "solids_r2013.dxf"},
  };
  for (const auto& [file, reference] : cases) {
    SCOPED_TRACE(file);
    std::wstring err;
    AcDbDatabase* d = open(others / file, err);
    ASSERT_NE(d, nullptr) << narrow(err);
    save(d, "saved.dxf");
    arv::db_destroy(d);
    std::string cmd = "/usr/bin/python3 " + (dir / "look.py").string() + " " + (others / reference).string() + " " +
                      (dir / "saved.dxf").string() + " > " + (dir / "out.txt").string() + " 2>&1";
    int rc = std::system(cmd.c_str());
    std::string out = slurp(dir / "out.txt");
    EXPECT_EQ(rc, 0) << out;
    EXPECT_EQ(out.find("AUDIT"), std::string::npos) << out;
    EXPECT_EQ(out.find("DIFFERS"), std::string::npos) << out;
  }
}

}  // namespace
