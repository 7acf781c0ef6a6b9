// Blocks and attributes over small DXF block drawings (fixtures/blocks):
// the name forms of the loader and its failures, references inserted with
// their attributes placed, turned and scaled, the space they go to, the
// attribute values read and written, empty blocks, attribute-definition
// counts and finding inserts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "arx/sysvars.h"
#include "platform/hostapi.h"
#include "platform/session.h"
#include "zv_block.h"
#include "zv_entity.h"
#include "zv_entmake.h"
#include "zv_values.h"

namespace fs = std::filesystem;

namespace {

std::string FixtureDir() {
  if (const char* src = std::getenv("ARV_SOURCE")) return std::string(src) + "/toolkit/tests/fixtures/blocks";
  return (fs::path(__FILE__).parent_path() / "fixtures" / "blocks").string();
}

class Blocks : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::host_start();
    arv::host_add_support_folder(FixtureDir());
    arv::host_new_drawing();
  }
  void TearDown() override { arv::host_end(); }

  static bool HasBlock(const wchar_t* name) {
    resbuf* r = acdbTblSearch(L"BLOCK", name, 0);
    acutRelRb(r);
    return r != nullptr;
  }
  // The types of a block definition's entities.
  static std::vector<std::wstring> BlockContents(const wchar_t* name) {
    std::vector<std::wstring> out;
    resbuf* r = acdbTblSearch(L"BLOCK", name, 0);
    ads_name e = {0, 0};
    bool have = false;
    for (resbuf* rb = r; rb; rb = rb->rbnext)
      if (rb->restype == -2) ads_name_set(rb->resval.rlname, e), have = !ads_name_nil(e);
    acutRelRb(r);
    while (have) {
      resbuf* l = acdbEntGet(e);
      wchar_t t[32] = L"";
      zv_rb_get(l, 0, ZV_T_STRING, t, 1);
      out.push_back(t);
      acutRelRb(l);
      ads_name n;
      have = acdbEntNext(e, n) == RTNORM;
      ads_name_set(n, e);
    }
    return out;
  }
  static void SetShort(const wchar_t* name, int v) {
    arv::SysVarValue s;
    s.type = RTSHORT;
    s.i = v;
    arv::sysvar_set_internal(name, s);
  }
};

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

TEST_F(Blocks, LoaderNameForms) {
  struct Case {
    std::wstring arg;
    const wchar_t* block;
  } cases[] = {{L"qvwmerk", L"QVWMERK"},
               {L"*QvwMerk", L"QVWMERK"},
               {L"\"qvwmerk\"", L"QVWMERK"},
               {Wide(FixtureDir()) + L"/QVWMERK.DWG", L"QVWMERK"},
               {L"MERK2=qvwmerk", L"MERK2"}};
  for (const Case& c : cases) {
    arv::host_new_drawing();
    wchar_t out[ZV_BLOCK_NAME_LEN] = L"?";
    EXPECT_EQ(zv_block_load(c.arg.c_str(), out), 0) << c.arg;
    EXPECT_STREQ(out, c.block) << c.arg;
    EXPECT_TRUE(HasBlock(c.block)) << c.arg;
  }
}

TEST_F(Blocks, LoaderFailuresAreReported) {
  arv::transcript_clear();
  EXPECT_EQ(zv_block_ensure(L"NIETBESTAAND"), 1);
  EXPECT_NE(arv::transcript_text().find(L"block file:NIETBESTAAND does not exist!"), std::wstring::npos);
  // Found but unreadable: a failure, not a success with no block.
  EXPECT_EQ(zv_block_ensure(L"kapot"), 2);
  EXPECT_FALSE(HasBlock(L"KAPOT"));
  Point3 at{0, 0, 0};
  arv::transcript_clear();
  EXPECT_NE(zv_block_insert(L"kapot", at, 1, 1, 0, nullptr), 0);
  EXPECT_NE(arv::transcript_text().find(L"blok:kapot kan niet in de tekening worden opgenomen."),
            std::wstring::npos);
  ads_name none;
  EXPECT_NE(acdbEntLast(none), RTNORM);  // no reference without a block
}

TEST_F(Blocks, ExistingBlockIsReloadedOnlyWithEquals) {
  ASSERT_EQ(zv_block_define_empty(L"KADER", nullptr), 0);
  EXPECT_EQ(zv_block_ensure(L"kader"), 0);
  EXPECT_TRUE(BlockContents(L"KADER").empty());
  EXPECT_EQ(zv_block_ensure(L"KADER=kader"), 0);
  EXPECT_EQ(BlockContents(L"KADER"), std::vector<std::wstring>{L"CIRCLE"});
}

// A drawing from elsewhere may hold a block whose name is a path or the
// "NAME=FILE" form; re-inserting such a block by its name uses the
// drawing's own block and reads no file.
TEST_F(Blocks, BlockNamedLikeAPathIsTheDrawingsOwn) {
  std::wstring path = Wide(FixtureDir()) + L"/QVWMERK";
  for (wchar_t& c : path) c = wchar_t(towupper(c));
  for (const std::wstring& name : {path, std::wstring(L"MERK2=QVWMERK")}) {
    arv::host_new_drawing();
    ASSERT_EQ(zv_block_define_empty(name.c_str(), nullptr), 0);
    wchar_t out[ZV_BLOCK_NAME_LEN] = L"?";
    EXPECT_EQ(zv_block_load(name.c_str(), out), 0);
    EXPECT_EQ(std::wstring(out), name);
    EXPECT_FALSE(HasBlock(L"QVWMERK"));
    EXPECT_FALSE(HasBlock(L"MERK2"));
    EXPECT_TRUE(BlockContents(name.c_str()).empty());
  }
}

// The attributes of a reference scaled (2, 3) and turned 90 degrees.
TEST_F(Blocks, InsertPlacesAttributes) {
  zv_regapp(L"QVV");
  resbuf* xd = acutBuildList(-3, 1001, L"QVV", 1000, L"merk", 0);
  ASSERT_EQ(zv_block_insert(L"qvwmerk", Point3{100, 50, 0}, 2, 3, ZV_PI / 2, xd), 0);
  EXPECT_EQ(xd->rbnext->rbnext->rbnext, nullptr);  // the chain is still the caller's
  acutRelRb(xd);
  EntityName ins;
  ASSERT_EQ(acdbEntLast(ins.w), RTNORM);
  resbuf* apps = acutBuildList(RTSTR, L"QVV", 0);
  resbuf* l = acdbEntGetX(ins.w, apps);
  acutRelRb(apps);
  wchar_t s[64] = L"";
  zv_rb_get(l, 2, ZV_T_STRING, s, 1);
  EXPECT_STREQ(s, L"QVWMERK");
  zv_rb_get(l, 1000, ZV_T_STRING, s, 1);
  EXPECT_STREQ(s, L"merk");
  acutRelRb(l);

  ZvAttTag* tags = nullptr;
  ZvAttValue* values = nullptr;
  Point3* pos = nullptr;
  int32_t n = 0;
  ASSERT_EQ(zv_insert_read_attributes(ins, &tags, &values, &n, &pos), 0);
  ASSERT_EQ(n, 2);  // the constant definition gives no attribute
  EXPECT_STREQ(tags[0], L"MERK");
  EXPECT_STREQ(values[0], L"A1");
  EXPECT_STREQ(tags[1], L"AANTAL");
  // MERK stands at (1, 2): scaled (2, 6), turned to (-6, 2), from (100, 50).
  EXPECT_NEAR(pos[0].x, 94, 1e-9);
  EXPECT_NEAR(pos[0].y, 52, 1e-9);
  std::free(tags);
  std::free(values);
  std::free(pos);

  ads_name att;
  ASSERT_EQ(acdbEntNext(ins.w, att), RTNORM);
  l = acdbEntGet(att);
  double h = 0, wf = 0, rot = 0;
  zv_rb_get(l, 40, ZV_T_REAL, &h, 1);
  zv_rb_get(l, 41, ZV_T_REAL, &wf, 1);
  zv_rb_get(l, 50, ZV_T_REAL, &rot, 1);
  EXPECT_NEAR(h, 7.5, 1e-9);
  EXPECT_NEAR(wf, 0.8 * 2 / 3, 1e-9);
  EXPECT_NEAR(rot, ZV_PI / 2, 1e-9);
  acutRelRb(l);
}

// Paper space only while a paper-space viewport is active (CVPORT 1), not
// whenever the model has several tiled viewports.
TEST_F(Blocks, InsertSpaceFollowsCvport) {
  struct Case {
    int tilemode, cvport, paper;
  } cases[] = {{1, 2, 0}, {1, 3, 0}, {0, 1, 1}};
  for (const Case& c : cases) {
    SetShort(L"TILEMODE", c.tilemode);
    SetShort(L"CVPORT", c.cvport);
    EXPECT_STREQ(zv_current_space_name(), c.paper ? L"*Paper_Space" : L"*Model_Space");
    ASSERT_EQ(zv_block_insert(L"kader", Point3{0, 0, 0}, 1, 1, 0, nullptr), 0);
    ads_name e;
    acdbEntLast(e);
    resbuf* l = acdbEntGet(e);
    int32_t ps = 0;
    zv_rb_get(l, 67, ZV_T_SHORT, &ps, 1);
    EXPECT_EQ(ps, c.paper) << c.cvport;
    acutRelRb(l);
  }
}

TEST_F(Blocks, WriteAttributesByExactTag) {
  zv_layer_make(L"MERKEN");
  zv_set_var(L"CLAYER", ZV_T_STRING, L"MERKEN");
  ASSERT_EQ(zv_block_insert(L"qvwmerk", Point3{0, 0, 0}, 1, 1, 0, nullptr), 0);
  EntityName ins;
  acdbEntLast(ins.w);
  resbuf* l = acdbEntGet(ins.w);
  wchar_t layer[32] = L"";
  zv_rb_get(l, 8, ZV_T_STRING, layer, 1);
  EXPECT_STREQ(layer, L"MERKEN");  // on the current layer
  acutRelRb(l);
  ZvAttTag tags[4] = {L"merk", L"AANTAL", L"ONBEKEND", L"AANTAL"};
  ZvAttValue values[4] = {L"kleine letters", L"12", L"x", L"14"};
  EXPECT_EQ(zv_insert_write_attributes(ins, 4, tags, values), 0);
  ZvAttTag* t = nullptr;
  ZvAttValue* v = nullptr;
  int32_t n = 0;
  ASSERT_EQ(zv_insert_read_attributes(ins, &t, &v, &n, nullptr), 0);
  ASSERT_EQ(n, 2);
  EXPECT_STREQ(v[0], L"A1");  // tags compare case-sensitively
  EXPECT_STREQ(v[1], L"14");  // a tag given twice: the later value stays
  std::free(t);
  std::free(v);

  // Read back from a saved drawing.
  const std::string path = (fs::temp_directory_path() / "zv_block_test.dxf").string();
  ASSERT_TRUE(arv::host_save_drawing(path));
  ASSERT_NE(arv::host_open_drawing(path), nullptr);
  fs::remove(path);
  ASSERT_EQ(zv_block_find_insert(L"qvwmerk", &ins), 0);
  ASSERT_EQ(zv_insert_read_attributes(ins, &t, &v, &n, nullptr), 0);
  ASSERT_EQ(n, 2);
  EXPECT_STREQ(t[1], L"AANTAL");
  EXPECT_STREQ(v[1], L"14");
  std::free(t);
  std::free(v);
}

TEST_F(Blocks, ReadAttributesOfOtherEntities) {
  zv_entmake_line_2p(Point3{0, 0, 0}, Point3{1, 0, 0}, L"0", nullptr, 0);
  EntityName line;
  acdbEntLast(line.w);
  ZvAttTag* t = nullptr;
  ZvAttValue* v = nullptr;
  int32_t n = 7;
  EXPECT_EQ(zv_insert_read_attributes(line, &t, &v, &n, nullptr), -1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(t, nullptr);
  EntityName plain;
  ASSERT_EQ(zv_block_define_empty(L"LEEG", &plain), 0);
  EXPECT_EQ(zv_insert_read_attributes(plain, &t, &v, &n, nullptr), 2);
  ZvAttTag tag[1] = {L"X"};
  ZvAttValue val[1] = {L"Y"};
  EXPECT_EQ(zv_insert_write_attributes(plain, 1, tag, val), 1);
}

TEST_F(Blocks, EmptyBlockAndItsInsert) {
  EntityName ins;
  ASSERT_EQ(zv_block_define_empty(L"QVVDATA", &ins), 0);
  resbuf* l = acdbEntGet(ins.w);
  wchar_t s[32] = L"";
  zv_rb_get(l, 8, ZV_T_STRING, s, 1);
  EXPECT_STREQ(s, L"0");
  Point3 p{1, 1, 1};
  zv_rb_get(l, 10, ZV_T_POINT3, &p, 1);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  acutRelRb(l);
  EXPECT_TRUE(BlockContents(L"QVVDATA").empty());
  EXPECT_EQ(zv_block_define_empty(L"", nullptr), 1);
}

TEST_F(Blocks, CountAttributeDefinitions) {
  uint32_t n = 99;
  EXPECT_EQ(zv_block_count_attdefs(L"qvwmerk", &n), 0);  // loaded on the way
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(zv_block_count_attdefs(L"kader", &n), 1);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(zv_block_count_attdefs(L"NIETBESTAAND", &n), 2);
  EXPECT_EQ(n, 0u);
}

TEST_F(Blocks, FindInsertIgnoresCase) {
  ASSERT_EQ(zv_block_define_empty(L"Kader", nullptr), 0);
  resbuf* ins = acutBuildList(RTDXF0, L"INSERT", 2, L"Kader", 10, std::vector<double>{5, 5, 0}.data(), 0);
  ASSERT_EQ(acdbEntMake(ins), RTNORM);
  acutRelRb(ins);
  EntityName found, last;
  acdbEntLast(last.w);
  EXPECT_EQ(zv_block_find_insert(L"kader", &found), 0);
  EXPECT_TRUE(zv_ename_equal(found, last));
  EXPECT_EQ(zv_block_find_insert(L"ANDER", &found), 1);
  EXPECT_EQ(arv::selection_sets_open(), 0);
}

// Past 200 entities the walk gives way to a selection of all inserts.
TEST_F(Blocks, FindInsertInALargeDrawingAndSingleInsert) {
  for (int i = 0; i < 210; ++i)
    zv_entmake_line_2p(Point3{double(i), 0, 0}, Point3{double(i), 1, 0}, L"0", nullptr, 0);
  ASSERT_EQ(zv_block_insert(L"kader", Point3{0, 0, 0}, 1, 1, 0, nullptr), 0);
  ASSERT_EQ(zv_block_insert(L"kader", Point3{9, 0, 0}, 1, 1, 0, nullptr), 0);
  EntityName found, last;
  acdbEntLast(last.w);
  ASSERT_EQ(zv_block_find_insert(L"KADER", &found), 0);
  EXPECT_TRUE(zv_ename_equal(found, last));
  EXPECT_EQ(zv_block_find_insert(L"ANDER", &found), 1);

  EntityName kept;
  EXPECT_EQ(zv_block_single_insert(L"KADER", &kept), 0);
  resbuf* f = acutBuildList(RTDXF0, L"INSERT", 0);
  ads_name ss;
  ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, f, ss), RTNORM);
  int32_t len = 0;
  acedSSLength(ss, &len);
  EXPECT_EQ(len, 1);
  acedSSFree(ss);
  acutRelRb(f);
  EXPECT_EQ(zv_block_single_insert(L"ANDER", &kept), -1);
  EXPECT_EQ(arv::selection_sets_open(), 0);
}

// Block names are matched literally: "A#1" is no pattern that finds "A21",
// neither in the walk's fallback selection nor when single inserts are kept.
TEST_F(Blocks, BlockNamesAreNoWildcardPatterns) {
  for (int i = 0; i < 210; ++i)
    zv_entmake_line_2p(Point3{double(i), 0, 0}, Point3{double(i), 1, 0}, L"0", nullptr, 0);
  ASSERT_EQ(zv_block_define_empty(L"A21", nullptr), 0);
  ASSERT_EQ(zv_block_insert(L"A21", Point3{5, 0, 0}, 1, 1, 0, nullptr), 0);
  EntityName found;
  EXPECT_EQ(zv_block_find_insert(L"A#1", &found), 1);
  EXPECT_EQ(zv_block_find_insert(L"A?1", &found), 1);
  EXPECT_EQ(zv_block_single_insert(L"A#1", &found), -1);
  EXPECT_EQ(zv_block_single_insert(L"A*", &found), -1);
  EXPECT_EQ(zv_block_find_insert(L"a21", &found), 0);
  EXPECT_EQ(zv_block_single_insert(L"A21", &found), 0);  // the one insert is kept
  EXPECT_EQ(arv::selection_sets_open(), 0);
}

// The XData chain of an insert: its application is registered first; a
// chain the host refuses takes the reference out again and answers 5.
TEST_F(Blocks, InsertXDataIsRegisteredOrReported) {
  resbuf* chain = acutBuildList(-3, 1001, L"QVWNIEUW", 1000, L"STAAF", 0);
  ASSERT_EQ(zv_block_insert(L"kader", Point3{0, 0, 0}, 1, 1, 0, chain), 0);
  EntityName ins;
  acdbEntLast(ins.w);
  resbuf* apps = acutBuildList(RTSTR, L"QVWNIEUW", 0);
  resbuf* list = acdbEntGetX(ins.w, apps);
  wchar_t text[16] = L"";
  EXPECT_EQ(zv_rb_get(list, 1000, ZV_T_STRING, text, 1), 0);
  EXPECT_STREQ(text, L"STAAF");
  acutRelRb(list);
  acutRelRb(apps);
  acutRelRb(chain);

  // A binary chunk longer than the host keeps is refused.
  char bytes[200] = {};
  resbuf* bad = acutBuildList(-3, 1001, L"QVWNIEUW", 0);
  resbuf* chunk = acutNewRb(1004);
  chunk->resval.rbinary.clen = sizeof bytes;
  chunk->resval.rbinary.buf = static_cast<char*>(std::malloc(sizeof bytes));
  std::memcpy(chunk->resval.rbinary.buf, bytes, sizeof bytes);
  bad->rbnext->rbnext = chunk;
  EXPECT_EQ(zv_block_insert(L"kader", Point3{9, 9, 0}, 1, 1, 0, bad), 5);
  acutRelRb(bad);
  EntityName last;
  acdbEntLast(last.w);
  EXPECT_TRUE(zv_ename_equal(last, ins)) << "the refused reference is gone";
}

}  // namespace
