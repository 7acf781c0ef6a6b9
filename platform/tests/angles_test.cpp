// One angle convention: the drawing keeps groups 50/51 in radians, and
// crossing windows, picks, nested picks, object snaps and extents find
// arcs, rotated texts, attributes, multiline texts and inserts where they
// are drawn. The same drawing made by a typed script is audited by ezdxf,
// which reads the angles back in degrees from the file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "arx/aced_select.h"
#include "cmd_test_util.h"

namespace {

int make(resbuf* list) {
  int rc = acdbEntMake(list);
  acutRelRb(list);
  return rc;
}

std::wstring type_of(const ads_name e) {
  resbuf* l = acdbEntGet(e);
  std::wstring t;
  for (resbuf* rb = l; rb; rb = rb->rbnext)
    if (rb->restype == 0) t = rb->resval.rstring;
  acutRelRb(l);
  return t;
}

// One angle row: a small crossing window over a part of the entity that
// only the right angle puts there, a pick there (the innermost entity it
// finds), and an object snap near it (mode null: none).
struct Row {
  const char* what;
  double lo[2], hi[2];   // crossing window
  const wchar_t* main;   // the main entity the window and a pick take
  double pick[2];
  const wchar_t* inner;  // what a nested pick finds there
  const wchar_t* mode;
  double near[2], snap[2];
};

const double kR2 = 10 / std::sqrt(2.0);  // the arc's middle at 45 degrees

// The rows over the drawing both tests make: an ARC about the origin of
// radius 10 from 0 to 90 degrees, a TEXT "ABC" of height 2 at (100,0)
// turned 90 degrees, an INSERT at (200,0) turned 90 degrees of a block
// holding the line (0,0)-(4,0), with an attribute turned 90 degrees at
// (195,10), and an MTEXT at (300,0) turned 90 degrees (script: none).
const Row kRows[] = {
    {"arc: window over its middle", {6.5, 6.5}, {7.5, 7.5}, L"ARC", {kR2, kR2}, L"ARC", L"_MID", {7, 7.3}, {kR2, kR2}},
    {"arc: end snap", {-0.5, 9.5}, {0.5, 10.5}, L"ARC", {0.2, 9.99}, L"ARC", L"_END", {0.5, 9.8}, {0, 10}},
    {"arc: quadrant", {-0.5, 9.5}, {0.5, 10.5}, L"ARC", {0, 10}, L"ARC", L"_QUA", {0.8, 9.9}, {0, 10}},
    {"rotated text: near its top", {98.5, 4.5}, {99.5, 5}, L"TEXT", {99, 4.8}, L"TEXT", nullptr, {}, {}},
    {"insert: its turned line", {199.5, 3}, {200.5, 3.5}, L"INSERT", {200, 3}, L"LINE", L"_END", {200.3, 3.8},
     {200, 4}},
    {"insert: midpoint of its line", {199.5, 1.5}, {200.5, 2.5}, L"INSERT", {200, 2.2}, L"LINE", L"_MID", {200.4, 2.3},
     {200, 2}},
    {"attribute turned with its insert", {193.5, 11}, {194.5, 11.5}, L"INSERT", {194, 11.2}, L"ATTRIB", nullptr, {},
     {}},
};
const Row kMtextRow = {"rotated mtext", {300.5, 4.5}, {301.5, 5}, L"MTEXT", {301, 4.8}, L"MTEXT", nullptr, {}, {}};

// Checks one row on the working drawing.
void check(const Row& r) {
  SCOPED_TRACE(r.what);
  ads_point lo = {r.lo[0], r.lo[1], 0}, hi = {r.hi[0], r.hi[1], 0};
  ads_name ss;
  ASSERT_EQ(acedSSGet(L"_C", lo, hi, nullptr, ss), RTNORM);
  int32_t n = 0;
  acedSSLength(ss, &n);
  ASSERT_EQ(n, 1);
  ads_name e;
  acedSSName(ss, 0, e);
  EXPECT_EQ(type_of(e), r.main);
  acedSSFree(ss);

  ads_point p = {r.pick[0], r.pick[1], 0};
  ads_matrix m;
  resbuf* path = nullptr;
  ASSERT_EQ(acedNEntSelP(nullptr, e, p, 1, m, &path), RTNORM);
  EXPECT_EQ(type_of(e), r.inner);
  acutRelRb(path);

  if (!r.mode) return;
  ads_point at = {r.near[0], r.near[1], 0}, out;
  ASSERT_EQ(acedOsnap(at, r.mode, out), RTNORM);
  EXPECT_NEAR(out[0], r.snap[0], 1e-9);
  EXPECT_NEAR(out[1], r.snap[1], 1e-9);
}

}  // namespace

class Angles : public CmdTest {
 protected:
  void SetUp() override {
    CmdTest::SetUp();
    const double q = M_PI / 2;
    double o[3] = {0, 0, 0}, e[3] = {4, 0, 0}, t[3] = {100, 0, 0}, ip[3] = {200, 0, 0}, ap[3] = {195, 10, 0};
    double mp[3] = {300, 0, 0}, tag[3] = {0, -3, 0};
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"ARC", 10, o, 40, 10.0, 50, 0.0, 51, q, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"TEXT", 10, t, 40, 2.0, 50, q, 1, L"ABC", 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"BLOCK", 2, L"PIJL", 70, 2, 10, o, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"LINE", 10, o, 11, e, 0)), RTNORM);
    // An attribute definition below the line: not drawn in the inserts.
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"ATTDEF", 10, tag, 40, 1.0, 1, L"", 3, L"Nummer", 2, L"NR", 70, 0, 0)),
              RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"ENDBLK", 0)), RTKWORD);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"INSERT", 66, 1, 2, L"PIJL", 10, ip, 50, q, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"ATTRIB", 10, ap, 40, 2.0, 50, q, 1, L"7", 2, L"NR", 70, 0, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"SEQEND", 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"MTEXT", 10, mp, 40, 2.0, 71, 1, 50, q, 1, L"ABC", 0)), RTNORM);
  }
};

TEST_F(Angles, WindowsPicksAndSnapsFindTurnedGeometry) {
  for (const Row& r : kRows) check(r);
  check(kMtextRow);
}

TEST_F(Angles, ExtentsOfTurnedEntities) {
  // Each entity's extents, in drawing order.
  const double w3 = 3 * 2.0 * 6 / 7;  // "ABC" at height 2
  const double boxes[][4] = {
      {0, 0, 10, 10},                // the arc
      {98, 0, 100, w3},              // the text, up from its insertion point
      {195 - 2, 0, 200, 10 + 6.0 / 7 * 2},  // the insert: line up to 4, its attribute "7" left of x 195
      {300, 0, 302, w3},             // the mtext, top left at its point, turned
  };
  ads_name e;
  ASSERT_EQ(acdbEntNext(nullptr, e), RTNORM);
  for (const auto& b : boxes) {
    double lo[3], hi[3];
    ASSERT_TRUE(arv::entity_extents(e, lo, hi)) << type_of(e);
    EXPECT_NEAR(lo[0], b[0], 1e-9) << type_of(e);
    EXPECT_NEAR(lo[1], b[1], 1e-9) << type_of(e);
    EXPECT_NEAR(hi[0], b[2], 1e-9) << type_of(e);
    EXPECT_NEAR(hi[1], b[3], 1e-9) << type_of(e);
    // Next main entity (past the insert's attributes).
    do {
      if (acdbEntNext(e, e) != RTNORM) break;
    } while (type_of(e) == L"ATTRIB" || type_of(e) == L"SEQEND");
  }
}

TEST_F(Angles, AttributeDefinitionsAreNotPartOfInserts) {
  // The block's attribute definition would lie at x 202..203, y 0..1.71
  // in the insert; nothing is drawn there (its attribute is elsewhere).
  ads_point p = {202.5, 0.4, 0};
  ads_name e;
  ads_matrix m;
  resbuf* path = nullptr;
  EXPECT_EQ(acedNEntSelP(nullptr, e, p, 1, m, &path), RTERROR);
  ads_point lo = {202.2, 0.2, 0}, hi = {202.8, 0.6, 0};
  ads_name ss;
  EXPECT_EQ(acedSSGet(L"_C", lo, hi, nullptr, ss), RTERROR);
  // A constant definition has no attribute: the insert shows its value.
  double o[3] = {0, 0, 0}, at[3] = {400, 0, 0};
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"BLOCK", 2, L"VAST", 70, 2, 10, o, 0)), RTNORM);
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"ATTDEF", 10, o, 40, 1.0, 1, L"K", 3, L"", 2, L"SOORT", 70, 2, 0)), RTNORM);
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"ENDBLK", 0)), RTKWORD);
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"INSERT", 2, L"VAST", 10, at, 0)), RTNORM);
  ads_point onValue = {400.4, 0.5, 0};
  ASSERT_EQ(acedNEntSelP(nullptr, e, onValue, 1, m, &path), RTNORM);
  EXPECT_EQ(type_of(e), L"ATTDEF");
  acutRelRb(path);
}

// A typed script makes the same kind of drawing; ezdxf audits the saved
// file and reads the angles back in degrees, and picks, windows and snaps
// land on the geometry in the drawing.
TEST_F(CmdTest, TypedDrawingWithTurnedGeometryIsFoundAndAudited) {
  ASSERT_TRUE(arv::host_run_script(
      L"ARC C 0,0 10,0 0,10\n"
      L"TEXT 100,0 2 90 ABC\n"
      L"LINE 500,500 504,500\n\n"
      L"ATTDEF\n\nNR\nNummer\n7\n510,505\n2\n0\n"  // lands at (195,10) in the insert
      L"BLOCK PIJL 500,500 W 490,490 520,520\n\n"
      L"-INSERT PIJL 200,0 1 1 90 7\n"));
  EXPECT_FALSE(transcript_has(L"Invalid")) << arv::transcript_text();
  ASSERT_EQ(types(), L"ARC TEXT INSERT");
  for (const Row& r : kRows) check(r);

  char dir[] = "/tmp/arvanglesXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string file = std::string(dir) + "/turned.dxf", py = std::string(dir) + "/read.py",
              out_file = std::string(dir) + "/out.txt";
  ASSERT_TRUE(arv::host_save_drawing(file));
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0) {
    std::remove(file.c_str());
    rmdir(dir);
    GTEST_SKIP() << "ezdxf is not importable";
  }
  FILE* f = std::fopen(py.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(
      "import sys, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "auditor = doc.audit()\n"
      "for e in auditor.errors: print('ERROR', e.code, e.message)\n"
      "msp = doc.modelspace()\n"
      "a = msp.query('ARC')[0]\n"
      "print('ARC %.3f %.3f' % (a.dxf.start_angle, a.dxf.end_angle))\n"
      "print('TEXT %.3f' % msp.query('TEXT')[0].dxf.rotation)\n"
      "i = msp.query('INSERT')[0]\n"
      "print('INSERT %.3f' % i.dxf.rotation)\n"
      "print('ATTRIB %.3f %s' % (i.attribs[0].dxf.rotation, i.attribs[0].dxf.text))\n"
      "sys.exit(1 if auditor.has_errors else 0)\n",
      f);
  std::fclose(f);
  int rc = std::system(("/usr/bin/python3 " + py + " " + file + " > " + out_file + " 2>&1").c_str());
  std::string out;
  if (FILE* o = std::fopen(out_file.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, o)) > 0) out.append(buf, n);
    std::fclose(o);
  }
  EXPECT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("ARC 0.000 90.000"), std::string::npos) << out;
  EXPECT_NE(out.find("TEXT 90.000"), std::string::npos) << out;
  EXPECT_NE(out.find("INSERT 90.000"), std::string::npos) << out;
  EXPECT_NE(out.find("ATTRIB 90.000 7"), std::string::npos) << out;
  for (const std::string& p : {file, py, out_file}) std::remove(p.c_str());
  rmdir(dir);
}
