// The reinforcement library qvwwaplib: a drawn bar set stored under a name
// in the project file and inserted again at another point and angle (the
// mark turned past the flip angle is read from the other side); replacing
// an entry and then giving up the selection keeps the old one; removing;
// names with blanks and names the project file cannot keep; members that
// are not drawn again; stored block names that would make the block loader
// read another file.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>

#include "bars/wap_check.h"
#include "reinforcement/wap_lib.h"
#include "beams/wap_element.h"
#include "bars_fixture.h"
#include "zv_block.h"
#include "zv_entrec.h"
#include "zv_group.h"

namespace {

using namespace barstest;

class WapLibTest : public BarTest {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    project_ = install_.dir() / "project";
    fs::create_directories(project_);
    fs::current_path(project_);
    BarTest::SetUp();
  }
  void TearDown() override {
    BarTest::TearDown();
    fs::current_path(old_);
  }
  std::string projdata() const { return install_.read("project/PROJDATA.INI"); }
  // The value of the item in the section of the project file ("" when
  // missing).
  std::string item(const std::string& section, const std::string& name) const {
    const std::string t = projdata();
    const size_t s = t.find("[" + section + "]");
    if (s == std::string::npos) return "";
    const size_t e = t.find("\n[", s + 1);
    const std::string body = t.substr(s, e == std::string::npos ? std::string::npos : e - s);
    std::smatch m;
    if (!std::regex_search(body, m, std::regex("\n" + name + "=([^\r\n]*)"))) return "";
    return m[1];
  }
  // A U bar set in the zone (0,0)-(3000,2000); the number of entities it made.
  size_t draw_set() {
    BarDefinition d = shape(L"21_U");
    EXPECT_EQ(wap_staaf_draw(&d), 0);
    return all_entities().size();
  }
  // Stores the whole drawing under name with base point 0,0.
  std::wstring store(const std::wstring& name) {
    return run(L"qvwwaplib\n@set 1416 " + name + L"\n@press 1116\n-500,-500\n9000,9000\n\n0,0\n@cancel\n");
  }
  // The vertices of the drawing's main entity number i (a polyline of
  // either kind), in world coordinates.
  static std::vector<Point3> vertices_of(size_t i) {
    ads_name en;
    acdbEntNext(nullptr, en);
    for (size_t k = 0; k < i;) {
      acdbEntNext(en, en);
      const std::wstring t = read_ent(en).type;
      if (t != L"ATTRIB" && t != L"SEQEND" && t != L"VERTEX") ++k;
    }
    EntityName e;
    zv_ename_from_ads(e, en);
    EntityRecord rec(e, nullptr);
    Point3* pts = nullptr;
    int32_t n = 0;
    std::vector<Point3> out;
    if (rec.GetVertices(&pts, &n, ZvCoords::World) == 0) out.assign(pts, pts + n);
    std::free(pts);
    return out;
  }
  // The reinforcement check over every QVWSTFMK mark of the drawing.
  struct BarCheck {
    int32_t marks = 0, count = 0;
    double length = 0;
  };
  static BarCheck check_marks() {
    resbuf* filter = acutBuildList(RTDXF0, L"INSERT", 2, L"QVWSTFMK", 0);
    ads_name ss;
    BarCheck out;
    if (acedSSGet(L"_X", nullptr, nullptr, filter, ss) == RTNORM) {
      EntityName set;
      zv_ename_from_ads(set, ss);
      int32_t n = 0;
      acedSSLength(ss, &n);
      BarRecord* list = nullptr;
      int32_t listCount = 0;
      wap_check_bar_marks(set, &n, &list, &listCount, WAP_REPORT_SILENT);
      out.marks = n;
      if (listCount == 1) {
        out.count = list[0].AANTAL;
        out.length = list[0].totalLength;
      }
      wap_bar_records_free(list, listCount);
      acedSSFree(ss);
    }
    acutRelRb(filter);
    return out;
  }
  fs::path project_, old_;
};

const Ent* find_block(const std::vector<Ent>& ents, const wchar_t* block, int nth) {
  for (const Ent& e : ents)
    if (e.type == L"INSERT" && e.block == block && nth-- == 0) return &e;
  return nullptr;
}

TEST_F(WapLibTest, StoresAndInsertsABarSet) {
  const size_t n = draw_set();
  std::wstring t = store(L"  Vloer1  ");
  const std::string sec = "Wapening: Vloer1";
  EXPECT_EQ(item(sec, "GroupPrefix0"), "QVW") << projdata();
  EXPECT_EQ(item("Wapeningsbibliotheek", "Index"), "0");
  EXPECT_EQ(item(sec, "PolyIsStaaf:0-0") + item(sec, "PolyIsStaaf:0-3"), "10") << projdata();
  EXPECT_EQ(item(sec, "BlokNaam:0-1"), "QVWSTFMK") << projdata();
  EXPECT_EQ(item(sec, "BlokAttribuut:0-1-0"), "AANTAL.$.11");
  const BarCheck original = check_marks();

  const auto before = all_entities();
  const Ent* mark0 = find_block(before, L"QVWSTFMK", 0);
  ASSERT_NE(mark0, nullptr);
  // Angle Enter (0) at 10000,0: everything moves by 10000 along X, joined
  // in a new QVW group, the original untouched.
  t = run(L"qvwwaplib\n@ok\n10000,0\n\n");
  auto ents = all_entities();
  ASSERT_EQ(ents.size(), 2 * n) << t;
  for (size_t i = 0; i < n; ++i) {
    // The bar comes back as a polyline whose vertices carry their Z.
    if (before[i].type == L"LWPOLYLINE") {
      EXPECT_TRUE(ents[n + i].type == L"POLYLINE" || ents[n + i].type == L"LWPOLYLINE");
      const std::vector<Point3> v = vertices_of(n + i);
      ASSERT_EQ(v.size(), before[i].vertices.size());
      EXPECT_NEAR(v[0].x, before[i].vertices[0].x + 10000, 1e-3);
      EXPECT_NEAR(v[0].y, before[i].vertices[0].y, 1e-3);
    } else {
      EXPECT_EQ(ents[n + i].type, before[i].type);
    }
    EXPECT_EQ(ents[n + i].layer, before[i].layer);
    EXPECT_EQ(ents[n + i].xdata, before[i].xdata);
    EXPECT_EQ(ents[n + i].atts, before[i].atts);
  }
  // The check reads the new bar as the old one: both marks stand, one
  // bar of the same cut length twice over.
  const BarCheck both = check_marks();
  EXPECT_EQ(both.marks, 2);
  EXPECT_EQ(both.count, 2 * original.count);
  EXPECT_NEAR(both.length, original.length, 1e-6);
  const Ent* mark1 = find_block(ents, L"QVWSTFMK", 1);
  ASSERT_NE(mark1, nullptr);
  EXPECT_NEAR(mark1->at.x, mark0->at.x + 10000, 1e-3);
  EXPECT_NEAR(mark1->rot, mark0->rot, 1e-9);
  ads_name last;
  acdbEntLast(last);
  EntityName e;
  zv_ename_from_ads(e, last);
  EntityRecord rec(e, nullptr);
  wchar_t group[ZV_NAME_LEN] = L"";
  EXPECT_EQ(rec.GroupName(group, 1, nullptr), 0);
  EXPECT_EQ(std::wstring(group).substr(0, 3), L"QVW");

  // At 120 degrees the mark reads past the flip angle (90): it takes the
  // readable 300 degrees and moves across by DIMSCALE; a point (x, 0)
  // turns to (0, x).
  t = run(L"qvwwaplib\n@ok\n0,20000\n120\n");
  ents = all_entities();
  ASSERT_EQ(ents.size(), 3 * n) << t;
  const Ent* mark2 = find_block(ents, L"QVWSTFMK", 2);
  ASSERT_NE(mark2, nullptr);
  EXPECT_NEAR(mark2->rot, 300 * M_PI / 180, 1e-6);
  double dimscale = 1;
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &dimscale);
  const double a = 120 * M_PI / 180, r = 300 * M_PI / 180;
  const double x = mark0->at.x * std::cos(a) - mark0->at.y * std::sin(a) + dimscale * std::cos(r + M_PI / 2);
  const double y = 20000 + mark0->at.x * std::sin(a) + mark0->at.y * std::cos(a) +
                   dimscale * std::sin(r + M_PI / 2);
  EXPECT_NEAR(mark2->at.x, x, 1e-3);
  EXPECT_NEAR(mark2->at.y, y, 1e-3);
  const std::vector<Point3> bar = vertices_of(2 * n);
  ASSERT_FALSE(bar.empty());
  EXPECT_NEAR(bar[0].x, before[0].vertices[0].x * std::cos(a) - before[0].vertices[0].y * std::sin(a), 1e-3);
}

// Replacing with Yes and then giving up the selection keeps the old entry;
// replacing with a selection done takes the new one.
TEST_F(WapLibTest, ReplaceKeepsTheOldEntryUntilTheNewOneIsStored) {
  draw_set();
  store(L"Vloer1");
  const std::string old = projdata();
  std::wstring t = run(L"qvwwaplib\n@set 1416 Vloer1\n@press 1116\n@yes\n^C\n@cancel\n");
  EXPECT_TRUE(has(t, L"Vervangen?")) << t;
  EXPECT_EQ(item("Wapening: Vloer1", "GroupPrefix0"), "QVW") << projdata();
  EXPECT_EQ(item("Wapening: Vloer1", "ItemType0-0"), "LWPOLYLINE");
  // No on the question keeps it too, and the dialog stays.
  t = run(L"qvwwaplib\n@set 1416 Vloer1\n@press 1116\n@no\n@cancel\n");
  EXPECT_EQ(projdata(), old);
  // Yes with a base point 1000,0 replaces it.
  run(L"qvwwaplib\n@set 1416 Vloer1\n@press 1116\n@yes\n-500,-500\n9000,9000\n\n1000,0\n@cancel\n");
  EXPECT_NE(projdata(), old);
  const std::string now = projdata();
  EXPECT_EQ(now.find("[Wapening: Vloer1]"), now.rfind("[Wapening: Vloer1]"));
}

// Removing, names that are empty, unknown or unfit, a selection without
// bar groups, and the Index written back when the dialog only closes.
TEST_F(WapLibTest, DialogActionsAndRefusals) {
  draw_set();
  store(L"A");
  store(L"B");
  std::wstring t = run(L"qvwwaplib\n@set 1416   \n@ok\n@set 1416 C\n@ok\n@set 1416 X]Y\n@press 1116\n"
                       L"@pick 1213 1\n@cancel\n");
  EXPECT_TRUE(has(t, L"Geef eerst een naam")) << t;
  EXPECT_TRUE(has(t, L"Er is geen wapening met de naam 'C'.")) << t;
  EXPECT_TRUE(has(t, L"kan niet worden gebruikt")) << t;
  EXPECT_EQ(item("Wapeningsbibliotheek", "Index"), "1");
  EXPECT_EQ(projdata().find("X]Y"), std::string::npos);

  t = run(L"qvwwaplib\n@set 1416  a \n@press 3\n@yes\n@show\n@cancel\n");
  EXPECT_EQ(projdata().find("[Wapening: A]"), std::string::npos) << t;
  EXPECT_NE(projdata().find("[Wapening: B]"), std::string::npos);
  EXPECT_EQ(item("Wapeningsbibliotheek", "Index"), "0");

  // A line that belongs to no group: nothing to store.
  make_pline({{0, -5000}, {100, -5000}}, false);
  t = run(L"qvwwaplib\n@set 1416 D\n@press 1116\n-10,-5010\n110,-4990\n\n0,0\n@cancel\n");
  EXPECT_TRUE(has(t, L"De selectie bevat geen wapening")) << t;
  EXPECT_EQ(projdata().find("[Wapening: D]"), std::string::npos);
}

// Hand-made entries: a HATCH member is stored by its type alone and left
// out; a group 0 without items inserts nothing; a block name that names a
// file is refused.
TEST_F(WapLibTest, StoredItemsThatAreNotDrawn) {
  const std::string crlf = "\r\n";
  std::ofstream(project_ / "PROJDATA.INI", std::ios::binary)
      << "[Wapening: Leeg]" << crlf << "GroupPrefix0=QVW" << crlf
      << "[Wapening: Vreemd]" << crlf << "ItemType0-0=HATCH" << crlf << "ItemType0-1=INSERT" << crlf
      << "BlokNaam:0-1=X=C:\\elders\\geheim.dwg" << crlf << "ItemType0-2=LINE" << crlf
      << "LijnPunt:0-2-0=100.0,0.0,0.0" << crlf << "LijnPunt:0-2-1=200.0,0.0,0.0" << crlf
      << "LijnLaag:0-2=WAPTXT" << crlf << "GroupPrefix0=QVW" << crlf;
  std::wstring t = run(L"qvwwaplib\n@set 1416 Leeg\n@ok\n0,0\n\n");
  EXPECT_TRUE(all_entities().empty()) << t;
  t = run(L"qvwwaplib\n@set 1416 Vreemd\n@ok\n0,0\n90\n");
  EXPECT_TRUE(has(t, L"is overgeslagen")) << t;
  const auto ents = all_entities();
  ASSERT_EQ(ents.size(), 1u) << t;
  EXPECT_EQ(ents[0].type, L"LINE");
  EXPECT_EQ(ents[0].layer, L"WAPTXT");
  EXPECT_NEAR(ents[0].vertices[0].x, 0, 1e-9);
  EXPECT_NEAR(ents[0].vertices[0].y, 100, 1e-9);
}

// A stirrup of a beam keeps its element record (type, role, covers and
// shape) through the library.
TEST_F(WapLibTest, ElementRecordComesBack) {
  const EntityName bar = make_pline({{0, 0}, {0, 400}, {300, 400}}, true);
  ASSERT_EQ(wap_element_xdata_set(bar, wap_element_stirrup(25.5, 30, 2)), 0);
  group_of({bar});
  std::wstring t = store(L"Beugel");
  EXPECT_EQ(item("Wapening: Beugel", "XData0-0-0"), "1001#BEWEX") << projdata();
  t = run(L"qvwwaplib\n@ok\n1000,0\n\n");
  ads_name last;
  acdbEntLast(last);
  EntityName made;
  zv_ename_from_ads(made, last);
  ElementXData rec{};
  ASSERT_EQ(wap_element_xdata_get(made, &rec), 0) << t;
  EXPECT_EQ(rec.type, WAP_ELEMENT_STIRRUP);
  EXPECT_EQ(rec.role, WAP_ROLE_STIRRUP);
  EXPECT_DOUBLE_EQ(rec.cover1, 25.5);
  EXPECT_DOUBLE_EQ(rec.cover2, 30);
  EXPECT_EQ(rec.shape, 2);
}

TEST(WapLibName, Check) {
  struct Case {
    const wchar_t* in;
    int result;
    const wchar_t* out;
  } cases[] = {
      {L"  Vloer 1 \n", 0, L"Vloer 1"},
      {L"   ", 1, L""},
      {L"a]b", 2, L"a]b"},
      {L"\u4e00", 2, L"\u4e00"},
  };
  for (const Case& c : cases) {
    wchar_t name[WAP_LIB_NAME_LEN];
    wcscpy(name, c.in);
    EXPECT_EQ(wap_lib_check_name(name), c.result) << c.out;
    EXPECT_STREQ(name, c.out);
  }
  wchar_t longName[WAP_LIB_NAME_LEN];
  wmemset(longName, L'x', 71);
  longName[71] = 0;
  EXPECT_EQ(wap_lib_check_name(longName), 2);
  longName[70] = 0;
  EXPECT_EQ(wap_lib_check_name(longName), 0);
}

}  // namespace
