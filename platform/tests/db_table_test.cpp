// Symbol tables through the ADS calls: walks with their rewind and
// positions, searches, record names, and table records made with entmake.
#include "db_test_util.h"

#include <vector>

namespace {
std::vector<std::wstring> walk(const wchar_t* table, bool rewind_first = true) {
  std::vector<std::wstring> names;
  for (resbuf* r = acdbTblNext(table, rewind_first ? 1 : 0); r; r = acdbTblNext(table, 0)) {
    names.push_back(rb_text(r, 2));
    acutRelRb(r);
  }
  return names;
}
}  // namespace

TEST_F(DbTest, TableWalksSearchesAndPositions) {
  for (const wchar_t* n : {L"BETON", L"STAAL", L"MAAT"}) make(acutBuildList(RTDXF0, L"LAYER", 2, n, 62, 3, 0));
  EXPECT_EQ(walk(L"layer"), (std::vector<std::wstring>{L"0", L"BETON", L"STAAL", L"MAAT"}));
  EXPECT_TRUE(walk(L"LAYER", false).empty()) << "the walk stays at its end until rewound";

  resbuf* s = acdbTblSearch(L"LAYER", L"staal", 1);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(rb_text(s, 0), L"LAYER");
  EXPECT_EQ(rb_find(s, 62)->resval.rint, 3);
  EXPECT_EQ(rb_find(s, 5), nullptr) << "no handle in table lists";
  acutRelRb(s);
  EXPECT_EQ(walk(L"LAYER", false), (std::vector<std::wstring>{L"MAAT"})) << "setnext continues behind it";

  // Each table keeps its own position.
  EXPECT_EQ(walk(L"LTYPE"), (std::vector<std::wstring>{L"ByBlock", L"ByLayer", L"Continuous"}));
  EXPECT_EQ(walk(L"APPID"), (std::vector<std::wstring>{L"ACAD"}));
  EXPECT_TRUE(walk(L"BLOCK").empty()) << "model and paper space are not in the BLOCK walk";
  EXPECT_EQ(acdbTblNext(L"GEEN", 1), nullptr);
  EXPECT_EQ(acdbTblSearch(L"LAYER", L"ONBEKEND", 0), nullptr);

  ads_name n;
  ASSERT_EQ(acdbTblObjName(L"LAYER", L"beton", n), RTNORM);
  resbuf* l = acdbEntGet(n);
  EXPECT_EQ(rb_text(l, 0), L"LAYER");
  EXPECT_EQ(rb_text(l, 2), L"BETON");
  acutRelRb(l);
  EXPECT_EQ(acdbTblObjName(L"LAYER", L"ONBEKEND", n), RTERROR);
  EXPECT_NE(make(acutBuildList(RTDXF0, L"LAYER", 2, L"BETON", 0)), RTNORM) << "a record name is unique";
}

TEST_F(DbTest, LayerRecordModifiedThroughEntModIsFoundUnderItsNewName) {
  ads_name n;
  make(acutBuildList(RTDXF0, L"LAYER", 2, L"OUD", 0));
  ASSERT_EQ(acdbTblObjName(L"LAYER", L"OUD", n), RTNORM);
  resbuf* l = acdbEntGet(n);
  resbuf* name = const_cast<resbuf*>(rb_find(l, 2));
  free(name->resval.rstring);
  name->resval.rstring = wcsdup(L"NIEUW");
  resbuf* flags = const_cast<resbuf*>(rb_find(l, 70));
  flags->resval.rint = 4;  // locked
  ASSERT_EQ(acdbEntMod(l), RTNORM);
  acutRelRb(l);
  EXPECT_EQ(acdbTblSearch(L"LAYER", L"OUD", 0), nullptr);
  resbuf* s = acdbTblSearch(L"LAYER", L"NIEUW", 0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(rb_find(s, 70)->resval.rint, 4);
  acutRelRb(s);
}
