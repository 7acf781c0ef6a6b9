// DXF files: a drawing with every entity type, XData, groups, dictionaries
// and Xrecords survives save and reopen unchanged and passes an independent
// reader's audit; malformed files are refused with their line number.
#include "db_test_util.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class DxfTest : public DbTest {
 protected:
  fs::path dir;
  void SetUp() override {
    DbTest::SetUp();
    dir = fs::temp_directory_path() / ("arv_dxf_" + std::to_string(getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    DbTest::TearDown();
  }

  // Fills the drawing with one of every entity type and the non-graphical data.
  void fill_every_kind() {
    double o[3] = {0, 0, 0}, a[3] = {10, 0, 0}, b[3] = {10, 10, 0}, c[3] = {0, 10, 0}, z[3] = {0, 0, 1};
    double ax[3] = {5, 0, 0};
    ASSERT_EQ(acdbRegApp(L"BEWEX"), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"LINE", 8, L"STAAF", 10, o, 11, a, -3, 1001, L"BEWEX", 1000,
                                 L"ø12 €", 1002, L"{", 1070, 3, 1002, L"}", 1010, b, 1040, 1.5, 1071, 123456, 0)),
              RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"POINT", 10, a, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"CIRCLE", 10, b, 40, 2.0, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"ARC", 10, b, 40, 3.0, 50, 0.0, 51, 1.5, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"ELLIPSE", 10, o, 11, ax, 210, z, 40, 0.5, 41, 0.0, 42, 6.283185307179586, 0)),
              RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"SOLID", 10, o, 11, a, 12, c, 13, b, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"TRACE", 10, o, 11, a, 12, c, 13, b, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"3DFACE", 10, o, 11, a, 12, b, 13, c, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"TEXT", 10, o, 40, 2.5, 1, L"Staaf 1\nnaast", 72, 1, 11, a, 73, 2, 0)),
              RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"MTEXT", 10, o, 40, 2.5, 41, 50.0, 71, 1, 1, L"Twee\\Pregels", 0)),
              RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"BLOCK", 2, L"MERK", 70, 0, 10, o, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"CIRCLE", 10, o, 40, 5.0, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"ATTDEF", 10, o, 40, 2.5, 1, L"", 3, L"Nummer", 2, L"NR", 70, 0, 0)),
              RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"ENDBLK", 0)), RTKWORD);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"INSERT", 2, L"MERK", 66, 1, 10, b, 41, 2.0, 42, 2.0, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"ATTRIB", 10, b, 40, 2.5, 1, L"7", 2, L"NR", 70, 0, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"SEQEND", 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"LWPOLYLINE", 90, 3, 70, 1, 38, 0.0, 10, o, 42, 0.5, 10, a, 40, 0.1,
                                 41, 0.2, 10, b, 0)),
              RTNORM);
    // 2D polyline, 3D polyline and a polyface mesh with a hidden edge.
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"POLYLINE", 66, 1, 10, o, 70, 0, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"VERTEX", 10, o, 42, 1.0, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"VERTEX", 10, a, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"SEQEND", 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"POLYLINE", 66, 1, 10, o, 70, 8, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"VERTEX", 10, o, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"VERTEX", 10, b, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"SEQEND", 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"POLYLINE", 66, 1, 10, o, 70, 64, 71, 4, 72, 1, 0)), RTNORM);
    for (const double* p : {o, a, b, c}) ASSERT_EQ(make(acutBuildList(RTDXF0, L"VERTEX", 10, p, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"VERTEX", 10, o, 71, 1, 72, 2, 73, -3, 74, 4, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"SEQEND", 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"HATCH", 10, o, 210, z, 2, L"ANSI31", 70, 0, 71, 0, 91, 1, 92, 1, 93, 4,
                                 72, 1, 10, o, 11, a, 72, 1, 10, a, 11, b, 72, 1, 10, b, 11, c, 72, 1, 10, c, 11, o,
                                 97, 0, 75, 0, 76, 1, 52, 0.0, 41, 1.0, 77, 0, 78, 1, 53, 0.785398, 43, 0.0, 44,
                                 0.0, 45, -2.245, 46, 2.245, 79, 0, 98, 0, 0)),
              RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"DIMENSION", 10, c, 11, b, 70, 0, 1, L"", 13, o, 14, a, 50, 0.0, 0)),
              RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"SHAPE", 10, o, 40, 1.0, 2, L"BOX", 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"REGION", 70, 1, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"VIEWPORT", 67, 1, 10, b, 40, 100.0, 41, 80.0, 68, 2, 69, 2, 0)), RTNORM);

    // A group of the first two entities, and an Xrecord with a large binary chunk.
    ads_name first, second, group, nod, dict, xrec;
    ASSERT_EQ(acdbEntNext(nullptr, first), RTNORM);
    ASSERT_EQ(acdbEntNext(first, second), RTNORM);
    resbuf* g = acutBuildList(RTDXF0, L"GROUP", 300, L"staaf 1", 70, 0, 71, 1, 340, first, 340, second, 0);
    ASSERT_EQ(acdbEntMakeX(g, group), RTNORM);
    acutRelRb(g);
    ASSERT_EQ(acdbNamedObjDict(nod), RTNORM);
    resbuf* gd = acdbDictSearch(nod, L"ACAD_GROUP", 0);
    ASSERT_NE(gd, nullptr);
    ASSERT_EQ(acdbDictAdd(rb_find(gd, -1)->resval.rlname, L"STAAF1", group), RTNORM);
    acutRelRb(gd);
    resbuf* d = acutBuildList(RTDXF0, L"DICTIONARY", 100, L"AcDbDictionary", 280, 0, 281, 1, 0);
    ASSERT_EQ(acdbEntMakeX(d, dict), RTNORM);
    acutRelRb(d);
    ASSERT_EQ(acdbDictAdd(nod, L"MORVANE", dict), RTNORM);
    std::string bytes(32767, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    resbuf* x = acutBuildList(RTDXF0, L"XRECORD", 1, L"project", 40, 2.5, 310, 32767, bytes.data(), 90, 7, 0);
    ASSERT_EQ(acdbEntMakeX(x, xrec), RTNORM);
    acutRelRb(x);
    ASSERT_EQ(acdbDictAdd(dict, L"P1", xrec), RTNORM);
  }
};

bool have_ezdxf() {
  return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0;
}

}  // namespace

TEST_F(DxfTest, SaveOpenSaveChangesNothing) {
  fill_every_kind();
  std::wstring err;
  ASSERT_TRUE(arv::db_write_dxf(db, (dir / "a.dxf").string(), err)) << std::string(err.begin(), err.end());
  AcDbDatabase* back = arv::db_read_dxf((dir / "a.dxf").string(), err);
  ASSERT_NE(back, nullptr) << std::string(err.begin(), err.end());
  ASSERT_TRUE(arv::db_write_dxf(back, (dir / "b.dxf").string(), err));
  EXPECT_EQ(slurp(dir / "a.dxf"), slurp(dir / "b.dxf"));

  // The reopened drawing answers as the original: XData, groups, Xrecords.
  acdbHostApplicationServices()->setWorkingDatabase(back);
  ads_name first, nod;
  ASSERT_EQ(acdbEntNext(nullptr, first), RTNORM);
  resbuf* apps = acutBuildList(RTSTR, L"BEWEX", 0);
  resbuf* l = acdbEntGetX(first, apps);
  EXPECT_EQ(rb_text(l, 1000), L"ø12 €");
  EXPECT_EQ(rb_find(l, 1071)->resval.rlong, 123456);
  // The group is among the owners, before model space.
  const resbuf* owner = rb_find(l, 330);
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(ent_type(owner->resval.rlname), L"GROUP");
  acutRelRb(l);
  acutRelRb(apps);
  ASSERT_EQ(acdbNamedObjDict(nod), RTNORM);
  resbuf* dict = acdbDictSearch(nod, L"morvane", 0);
  ASSERT_NE(dict, nullptr);
  resbuf* xr = acdbDictSearch(rb_find(dict, -1)->resval.rlname, L"P1", 0);
  ASSERT_NE(xr, nullptr);
  const resbuf* chunk = rb_find(xr, 310);
  ASSERT_NE(chunk, nullptr);
  ASSERT_EQ(chunk->resval.rbinary.clen, 32767);
  EXPECT_EQ(static_cast<unsigned char>(chunk->resval.rbinary.buf[32766]), static_cast<unsigned char>(32766 * 7));
  EXPECT_EQ(rb_find(chunk->rbnext, 310), nullptr) << "one chunk, not its lines";
  acutRelRb(xr);
  acutRelRb(dict);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  arv::db_destroy(back);
}

TEST_F(DxfTest, IndependentReaderAuditsEveryEntityType) {
  if (!have_ezdxf()) GTEST_SKIP() << "python3-ezdxf not installed";
  fill_every_kind();
  std::wstring err;
  fs::path f = dir / "alles.dxf";
  ASSERT_TRUE(arv::db_write_dxf(db, f.string(), err));
  fs::path script = dir / "audit.py";
  spit(script,
       "import sys, ezdxf\n"
       "doc = ezdxf.readfile(sys.argv[1])\n"
       "auditor = doc.audit()\n"
       "for e in auditor.errors: print('ERROR', e)\n"
       "types = sorted({e.dxftype() for e in doc.modelspace()} | {e.dxftype() for e in doc.layout('Layout1')})\n"
       "print(' '.join(types))\n"
       "print('GROUPS', len(doc.groups))\n"
       "print('ARCEND', ['%.4f' % e.dxf.end_angle for e in doc.modelspace().query('ARC')])\n"
       "sys.exit(1 if auditor.has_errors else 0)\n");
  std::string cmd = "/usr/bin/python3 " + script.string() + " " + f.string() + " > " + (dir / "out.txt").string() + " 2>&1";
  int rc = std::system(cmd.c_str());
  std::string out = slurp(dir / "out.txt");
  EXPECT_EQ(rc, 0) << out;
  std::istringstream lines(out);
  std::string line, types;
  while (std::getline(lines, line))
    if (line.find("LINE") != std::string::npos && line.rfind("ERROR", 0) != 0) types = " " + line + " ";
  for (const char* t : {"LINE", "POINT", "CIRCLE", "ARC", "ELLIPSE", "SOLID", "TRACE", "3DFACE", "TEXT", "MTEXT",
                        "INSERT", "LWPOLYLINE", "POLYLINE", "HATCH", "DIMENSION", "SHAPE", "REGION", "VIEWPORT"})
    EXPECT_NE(types.find(std::string(" ") + t + " "), std::string::npos) << t << " missing in: " << out;
  if (getenv("ARV_SHOW_AUDIT")) std::cout << out;
  EXPECT_NE(out.find("GROUPS 1"), std::string::npos) << out;
  // The arc's end angle of 1.5 radians stands in the file in degrees.
  EXPECT_NE(out.find("ARCEND ['85.9437']"), std::string::npos) << out;
}

TEST_F(DxfTest, MalformedFilesNameTheLineAndLeaveTheDrawing) {
  fill_every_kind();
  std::wstring err;
  ASSERT_TRUE(arv::db_write_dxf(db, (dir / "good.dxf").string(), err));
  std::string good = slurp(dir / "good.dxf");
  // Break the file at a known place: the line of the first "LINE" entity's
  // 10 group value.
  size_t at = good.find("\r\nLINE\r\n");
  ASSERT_NE(at, std::string::npos);
  size_t val = good.find(" 10\r\n", at);
  int line_of_value = 1 + static_cast<int>(std::count(good.begin(), good.begin() + static_cast<long>(val), '\n')) + 1;
  struct Case { const char* what; std::string text; const char* needle; };
  std::string bad_number = good;
  bad_number.replace(val + 5, good.find("\r\n", val + 5) - (val + 5), "tien");
  std::string bad_code = good;
  bad_code.replace(val, 3, "1x0");
  std::vector<Case> cases = {
      {"a coordinate that is no number", bad_number, nullptr},
      {"a group code that is no number", bad_code, nullptr},
      {"cut off in the middle", good.substr(0, good.size() / 2), "line"},
      {"empty", "", "line"},
      {"no EOF", good.substr(0, good.rfind("  0\r\nEOF")), "EOF"},
  };
  for (auto& c : cases) {
    spit(dir / "bad.dxf", c.text);
    err.clear();
    EXPECT_EQ(arv::db_read_dxf((dir / "bad.dxf").string(), err), nullptr) << c.what;
    std::string e(err.begin(), err.end());
    EXPECT_NE(e.find("line"), std::string::npos) << c.what << ": " << e;
    if (c.needle) {
      EXPECT_NE(e.find(c.needle), std::string::npos) << c.what << ": " << e;
    }
  }
  spit(dir / "bad.dxf", bad_number);
  arv::db_read_dxf((dir / "bad.dxf").string(), err);
  EXPECT_NE(std::string(err.begin(), err.end()).find("line " + std::to_string(line_of_value)), std::string::npos)
      << std::string(err.begin(), err.end());
  // The working drawing is as it was.
  ads_name first;
  ASSERT_EQ(acdbEntNext(nullptr, first), RTNORM);
  EXPECT_EQ(ent_type(first), L"LINE");
  // A failed save leaves the old file.
  EXPECT_FALSE(arv::db_write_dxf(db, (dir / "nomap" / "x.dxf").string(), err));
  EXPECT_EQ(slurp(dir / "good.dxf"), good);
}

// A drawing written by another program: a layer, XData, a closed
// LWPOLYLINE with a bulge, a text, a block with an attribute and its insert,
// a 3D polyline and a group.
TEST_F(DxfTest, ForeignDrawingOpensAndKeepsItsContents) {
  const char* src = std::getenv("ARV_SOURCE");
  if (!src) GTEST_SKIP() << "ARV_SOURCE not set (run through ctest)";
  fs::path fixture = fs::path(src) / "platform/tests/fixtures/foreign_r2000.dxf";
  std::wstring err;
  AcDbDatabase* foreign = arv::db_read_dxf(fixture.string(), err);
  ASSERT_NE(foreign, nullptr) << std::string(err.begin(), err.end());
  acdbHostApplicationServices()->setWorkingDatabase(foreign);
  std::vector<std::wstring> types;
  ads_name e, cur;
  for (int rc = acdbEntNext(nullptr, e); rc == RTNORM; rc = acdbEntNext(cur, e)) {
    types.push_back(ent_type(e));
    ads_name_set(e, cur);
  }
  EXPECT_EQ(types, (std::vector<std::wstring>{L"LINE", L"LWPOLYLINE", L"TEXT", L"INSERT", L"ATTRIB", L"SEQEND",
                                              L"POLYLINE", L"VERTEX", L"VERTEX", L"VERTEX", L"SEQEND"}));
  ads_name line;
  acdbEntNext(nullptr, line);
  resbuf* apps = acutBuildList(RTSTR, L"BEWEX", 0);
  resbuf* l = acdbEntGetX(line, apps);
  EXPECT_EQ(rb_text(l, 8), L"BETON");
  EXPECT_EQ(rb_text(l, 1000), L"staaf");
  acutRelRb(l);
  acutRelRb(apps);
  resbuf* text = nullptr;
  ads_name t;
  acdbEntNext(line, t);
  acdbEntNext(t, t);  // the result may overwrite the name it starts from
  text = acdbEntGet(t);
  EXPECT_EQ(rb_text(text, 1), L"Tekst é");
  acutRelRb(text);

  // Saved and opened again, it saves the same.
  ASSERT_TRUE(arv::db_write_dxf(foreign, (dir / "a.dxf").string(), err));
  AcDbDatabase* again = arv::db_read_dxf((dir / "a.dxf").string(), err);
  ASSERT_NE(again, nullptr) << std::string(err.begin(), err.end());
  ASSERT_TRUE(arv::db_write_dxf(again, (dir / "b.dxf").string(), err));
  EXPECT_EQ(slurp(dir / "a.dxf"), slurp(dir / "b.dxf"));
  acdbHostApplicationServices()->setWorkingDatabase(db);
  arv::db_destroy(again);
  arv::db_destroy(foreign);
}

// Binary chunks keep their boundaries through save and open, whatever
// their sizes (a chunk of whole 127-byte lines followed by another too);
// sub-entities name their INSERT or POLYLINE as owner in the file.
TEST_F(DxfTest, ChunksKeepTheirBoundariesAndSubEntitiesTheirOwners) {
  const int sizes[] = {127, 10, 254, 5, 1, 127, 127, 300};
  std::string bytes(300, '\x5A');
  resbuf* x = acutBuildList(RTDXF0, L"XRECORD", 0);
  resbuf* tail = x;
  for (int n : sizes) {
    tail->rbnext = acutBuildList(310, n, bytes.data(), 0);
    tail = tail->rbnext;
  }
  ads_name xrec, nod;
  ASSERT_EQ(acdbEntMakeX(x, xrec), RTNORM);
  acutRelRb(x);
  ASSERT_EQ(acdbNamedObjDict(nod), RTNORM);
  ASSERT_EQ(acdbDictAdd(nod, L"STUKKEN", xrec), RTNORM);
  double o[3] = {0, 0, 0}, a[3] = {5, 0, 0};
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"POLYLINE", 66, 1, 10, o, 70, 0, 0)), RTNORM);
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"VERTEX", 10, o, 0)), RTNORM);
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"VERTEX", 10, a, 0)), RTNORM);
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"SEQEND", 0)), RTNORM);

  std::wstring err;
  ASSERT_TRUE(arv::db_write_dxf(db, (dir / "c.dxf").string(), err));
  AcDbDatabase* back = arv::db_read_dxf((dir / "c.dxf").string(), err);
  ASSERT_NE(back, nullptr) << std::string(err.begin(), err.end());
  acdbHostApplicationServices()->setWorkingDatabase(back);
  ASSERT_EQ(acdbNamedObjDict(nod), RTNORM);
  resbuf* xr = acdbDictSearch(nod, L"STUKKEN", 0);
  ASSERT_NE(xr, nullptr);
  std::vector<int> got;
  for (const resbuf* r = xr; r; r = r->rbnext)
    if (r->restype == 310) got.push_back(r->resval.rbinary.clen);
  EXPECT_EQ(got, std::vector<int>(std::begin(sizes), std::end(sizes)));
  acutRelRb(xr);
  ads_name pl, sub;
  ASSERT_EQ(acdbEntNext(nullptr, pl), RTNORM);
  ads_name_set(pl, sub);
  int subs = 0;
  while (acdbEntNext(sub, sub) == RTNORM) {
    resbuf* l = acdbEntGet(sub);
    const resbuf* owner = rb_find(l, 330);
    ASSERT_NE(owner, nullptr);
    EXPECT_TRUE(ads_name_equal(owner->resval.rlname, pl)) << rb_text(l, 0);
    acutRelRb(l);
    ++subs;
  }
  EXPECT_EQ(subs, 3);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  arv::db_destroy(back);
}

namespace {

// An R12 file has no subclass markers: its entities take changes all the
// same (the start point read back is the new one, not the file's).
TEST_F(DxfTest, EntitiesOfAFileWithoutSubclassMarkersCanBeChanged) {
  std::ofstream(dir / "r12.dxf")
      << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n"
         "0\nENDTAB\n0\nENDSEC\n"
         "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\n*Model_Space\n70\n0\n10\n0.0\n20\n0.0\n30\n0.0\n"
         "3\n*Model_Space\n0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
         "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n11\n1.0\n21\n0.0\n31\n0.0\n0\nENDSEC\n0\nEOF\n";
  std::wstring err;
  AcDbDatabase* r12 = arv::db_read_dxf((dir / "r12.dxf").string(), err);
  ASSERT_NE(r12, nullptr) << std::string(err.begin(), err.end());
  acdbHostApplicationServices()->setWorkingDatabase(r12);
  ads_name line;
  EXPECT_EQ(acdbEntNext(nullptr, line), RTNORM);
  resbuf* l = acdbEntGet(line);
  for (resbuf* rb = l; rb; rb = rb->rbnext)
    if (rb->restype == 10) rb->resval.rpoint[1] = 5.0;
  EXPECT_EQ(acdbEntMod(l), RTNORM);
  acutRelRb(l);
  l = acdbEntGet(line);
  int starts = 0;
  for (const resbuf* rb = l; rb; rb = rb->rbnext)
    if (rb->restype == 10) {
      ++starts;
      EXPECT_EQ(rb->resval.rpoint[1], 5.0);
    }
  EXPECT_EQ(starts, 1);
  acutRelRb(l);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  arv::db_destroy(r12);
}

}  // namespace
