// The element record of beam, column and stirrup bars and the QVWSTFMK2
// mark: written on a polyline and read back, type strings in any case, and
// marks with their attribute formats, mark texts from the templates, and a
// block drawing that lacks a tag or is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "beams/wap_element.h"
#include "bewex_fixture.h"
#include "zv_entmake.h"
#include "zv_entrec.h"
#include "zv_entity.h"

namespace {

using bewextest::ModuleSession;
namespace fs = std::filesystem;

// The installed block drawing, or one written by the test.
std::string installed_block() {
  std::ifstream in(bewextest::appdir() / "QVWSTFMK2.DXF", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A block drawing with the attribute definitions of the tags given.
std::string block_with(std::initializer_list<const char*> tags) {
  std::string s =
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\n*Model_Space\n70\n0\n10\n0.0\n20\n0.0\n30\n0.0\n"
      "3\n*Model_Space\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n40\n2.0\n";
  double x = 0;
  for (const char* t : tags) {
    s += "0\nATTDEF\n8\n0\n10\n" + std::to_string(x) + "\n20\n0.0\n30\n0.0\n40\n1.0\n1\n0\n3\n" + t +
         "\n2\n" + t + "\n70\n0\n41\n1.0\n";
    x += 5;
  }
  return s + "0\nENDSEC\n0\nEOF\n";
}

class Element : public ModuleSession {
 protected:
  std::string iniText() override {
    return "[Algemeen]\r\nTaal=0\r\n"
           "WapTekstFormat=[AANTAL]%%c[DIAMETER]-[LENGTE]\r\n"
           "BeugelTekstFormat=[AANTAL]x h.o.h. [AFSTAND]\r\n"
           "BijlegWapTekstFormat=bijleg zonder velden\r\n";
  }
  void SetUp() override {
    ModuleSession::SetUp();
    install_.write("QVWSTFMK2.DXF", installed_block());
  }
  // A polyline of two segments (length 300 + 400) with the chain.
  EntityName pline(resbuf* xdata) {
    Point3 pts[3] = {{0, 0, 0}, {300, 0, 0}, {300, 400, 0}};
    EXPECT_EQ(zv_entmake_pline(pts, 3, L"0", xdata, 0, 0), 0);
    ads_name last;
    acdbEntLast(last);
    EntityName e{};
    zv_ename_from_ads(e, last);
    return e;
  }
  static std::wstring attribute(const EntityName& ins, const wchar_t* tag) {
    EntityRecord rec(ins, nullptr);
    wchar_t value[ZV_ATT_VALUE_LEN] = L"?";
    if (rec.GetAttribute(tag, value) != 0) return L"<none>";
    return value;
  }
};

TEST_F(Element, BarAndStirrupRecordsReadBack) {
  resbuf* xd = wap_element_xdata_chain(wap_element_bar(WAP_ELEMENT_BEAM, WAP_ROLE_MAIN));
  EntityName bar = pline(xd);
  acutRelRb(xd);
  ElementXData rec{};
  ASSERT_EQ(wap_element_xdata_get(bar, &rec), 0);
  EXPECT_EQ(rec.type, WAP_ELEMENT_BEAM);
  EXPECT_EQ(rec.role, WAP_ROLE_MAIN);
  // Exactly five items, in order.
  resbuf* items = zv_xdata_get(bar, WAP_ELEMENT_APP, 1);
  std::wstring codes;
  for (resbuf* r = items; r; r = r->rbnext) codes += std::to_wstring(r->restype) + L" ";
  acutRelRb(items);
  EXPECT_EQ(codes, L"-3 1001 1002 1000 1070 1002 ");

  // A stirrup written on an existing polyline: both covers and the shape.
  EntityName stirrup = pline(nullptr);
  ASSERT_EQ(wap_element_xdata_set(stirrup, wap_element_stirrup(25, 30, 2)), 0);
  ASSERT_EQ(wap_element_xdata_get(stirrup, &rec), 0);
  EXPECT_EQ(rec.type, WAP_ELEMENT_STIRRUP);
  EXPECT_EQ(rec.role, WAP_ROLE_STIRRUP);
  EXPECT_DOUBLE_EQ(rec.cover1, 25);
  EXPECT_DOUBLE_EQ(rec.cover2, 30);
  EXPECT_EQ(rec.shape, 2);

  // Written twice, the record is replaced, not doubled.
  ASSERT_EQ(wap_element_xdata_set(stirrup, wap_element_bar(WAP_ELEMENT_COLUMN, WAP_ROLE_ADDITIONAL)), 0);
  ASSERT_EQ(wap_element_xdata_get(stirrup, &rec), 0);
  EXPECT_EQ(rec.type, WAP_ELEMENT_COLUMN);
  EXPECT_EQ(rec.role, WAP_ROLE_ADDITIONAL);
}

TEST_F(Element, TypeStringsInAnyCaseAndForeignDataRead) {
  acdbRegApp(L"BEWEX");
  struct Case {
    const wchar_t* type;
    int expect;
  } cases[] = {{L"balk_wapening", WAP_ELEMENT_BEAM},
               {L"Kolom_Wapening", WAP_ELEMENT_COLUMN},
               {L"beugel_wapening", WAP_ELEMENT_STIRRUP},
               {L"NETTEN_WAPENING", WAP_ELEMENT_NONE}};
  for (const Case& c : cases) {
    // A stirrup written without its shape item reads shape 2.
    resbuf* xd = acutBuildList(-3, 1001, L"BEWEX", 1002, L"{", 1000, c.type, 1070, 2, 1040, 5.0, 1002, L"}", 0);
    EntityName e = pline(xd);
    acutRelRb(xd);
    ElementXData rec{};
    EXPECT_EQ(wap_element_xdata_get(e, &rec), c.expect == WAP_ELEMENT_NONE ? 1 : 0) << c.type;
    EXPECT_EQ(rec.type, c.expect) << c.type;
    if (c.expect == WAP_ELEMENT_STIRRUP) {
      EXPECT_EQ(rec.shape, 2);
      EXPECT_DOUBLE_EQ(rec.cover1, 5.0);
      EXPECT_DOUBLE_EQ(rec.cover2, 0.0);
    }
  }
  // No BEWEX data at all.
  ElementXData rec{};
  EXPECT_EQ(wap_element_xdata_get(pline(nullptr), &rec), 1);
  EXPECT_EQ(rec.type, WAP_ELEMENT_NONE);
}

TEST_F(Element, MarkTextsFromTheTemplates) {
  wchar_t text[WAP_MARK_TEXT_LEN];
  ASSERT_EQ(wap_mark_text(L"WapTekstFormat", 3, 12.0, 2400.4, -1, text), 0);
  EXPECT_STREQ(text, L"3%%c12-2400");
  ASSERT_EQ(wap_mark_text(L"BeugelTekstFormat", 14, 8.0, 0, 150.0, text), 0);
  EXPECT_STREQ(text, L"14x h.o.h. 150");
  // A template without fields is copied unchanged.
  ASSERT_EQ(wap_mark_text(L"BijlegWapTekstFormat", 3, 12.0, 100, -1, text), 0);
  EXPECT_STREQ(text, L"bijleg zonder velden");
  // A missing template leaves the text empty; a short buffer is never
  // written past.
  EXPECT_EQ(wap_mark_text(L"GeenFormat", 3, 12.0, 100, -1, text), 1);
  EXPECT_STREQ(text, L"");
  wchar_t small[6];
  wap_mark_text(L"WapTekstFormat", 3, 12.0, 2400, -1, small);
  EXPECT_STREQ(small, L"3%%c1");
}

TEST_F(Element, MarkOfABarAndOfAStirrupRun) {
  run(L"DIMSCALE\n20\n");
  WapMark bar{};
  wap_mark_text(L"WapTekstFormat", 3, 12.0, 700.0, -1, bar.text);
  bar.count = 3;
  bar.diameter = 12.0;
  bar.length = 700.0;
  EntityName ins{};
  ASSERT_EQ(wap_mark_insert(Point3{100, 50, 0}, 0.0, bar, &ins), 0);
  EXPECT_EQ(attribute(ins, L"TEKST"), L"3%%c12-700");
  EXPECT_EQ(attribute(ins, L"AANTAL"), L"3");
  EXPECT_EQ(attribute(ins, L"DIAMETER"), L"12.000000");
  EXPECT_EQ(attribute(ins, L"LENGTE"), L"700.000000");
  EXPECT_EQ(attribute(ins, L"UITVOER"), L"1");
  EntityRecord rec(ins, nullptr);
  double xs = 0;
  rec.GetReal(41, &xs);
  EXPECT_DOUBLE_EQ(xs, 20.0);

  WapMark run{};
  run.count = 15;
  run.diameter = 8;
  run.length = 1234.56;
  run.stirrup = 1;
  run.spacing = 150;
  run.diameterFormat = run.lengthFormat = L"%.0lf";
  ASSERT_EQ(wap_mark_insert(Point3{0, 0, 0}, 0.0, run, &ins), 0);
  EXPECT_EQ(attribute(ins, L"AFSTAND"), L"150");
  EXPECT_EQ(attribute(ins, L"DIAMETER"), L"8");
  EXPECT_EQ(attribute(ins, L"LENGTE"), L"1235");
  // No text given: TEKST stays as the block defines it (empty).
  EXPECT_EQ(attribute(ins, L"TEKST"), L"");
}

TEST_F(Element, TagTheBlockLacksIsSkipped) {
  install_.write("QVWSTFMK2.DXF", block_with({"TEKST", "AANTAL", "DIAMETER", "UITVOER", "MERK"}));
  WapMark m{};
  wcscpy(m.text, L"2%%c10");
  m.count = 2;
  m.diameter = 10;
  m.length = 500;
  EntityName ins{};
  ASSERT_EQ(wap_mark_insert(Point3{0, 0, 0}, 0.0, m, &ins), 0);
  EXPECT_EQ(attribute(ins, L"LENGTE"), L"<none>");
  EXPECT_EQ(attribute(ins, L"TEKST"), L"2%%c10");
  EXPECT_EQ(attribute(ins, L"AANTAL"), L"2");
  EXPECT_EQ(attribute(ins, L"UITVOER"), L"1");
}

TEST_F(Element, MissingBlockDrawingLeavesTheBarWithoutMark) {
  fs::remove(install_.dir() / "QVWSTFMK2.DXF");
  WapMark m{};
  m.count = 1;
  EntityName ins{};
  EXPECT_EQ(wap_mark_insert(Point3{0, 0, 0}, 0.0, m, &ins), 1);
  EXPECT_EQ(acdbTblSearch(L"BLOCK", L"QVWSTFMK2", 0), nullptr);
}

}  // namespace
