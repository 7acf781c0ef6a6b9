// The undo journal: marks, groups and single steps put the drawing back.
#include "db_test_util.h"

#include "arx/dbundo.h"

#include <utility>

namespace {
int count_entities() {
  int n = 0;
  ads_name e, cur;
  for (int rc = acdbEntNext(nullptr, e); rc == RTNORM; rc = acdbEntNext(cur, e)) {
    ++n;
    ads_name_set(e, cur);
  }
  return n;
}
}  // namespace

TEST_F(DbTest, UndoBackToMarkRestoresCreatedModifiedAndErased) {
  make_line(0, 0, 1, 0);
  ads_name first;
  acdbEntLast(first);
  arv::db_undo_mark(db);

  arv::db_undo_group_begin(db);
  make_line(0, 0, 2, 0, L"LAAG2");  // also makes the layer
  acdbEntDel(first);
  arv::db_undo_group_end(db);
  acdbEntDel(first);  // un-erase
  resbuf* l = acdbEntGet(first);
  resbuf* p = const_cast<resbuf*>(rb_find(l, 10));
  p->resval.rpoint[0] = 99;
  ASSERT_EQ(acdbEntMod(l), RTNORM);
  acutRelRb(l);

  EXPECT_EQ(arv::db_undo_back(db), 3);
  EXPECT_EQ(count_entities(), 1);
  l = acdbEntGet(first);
  EXPECT_DOUBLE_EQ(rb_find(l, 10)->resval.rpoint[0], 0);
  acutRelRb(l);
  resbuf* layer = acdbTblSearch(L"LAYER", L"LAAG2", 0);
  EXPECT_EQ(layer, nullptr) << "the layer made on the way is gone too";
  acutRelRb(layer);
  EXPECT_FALSE(arv::db_undo_has_mark(db));
}

TEST_F(DbTest, UndoStepsTakeAGroupAsOne) {
  arv::db_undo_group_begin(db);
  make_line(0, 0, 1, 0);
  make_line(0, 0, 2, 0);
  arv::db_undo_group_end(db);
  make_line(0, 0, 3, 0);
  EXPECT_EQ(arv::db_undo_steps(db, 1), 1);
  EXPECT_EQ(count_entities(), 2);
  EXPECT_EQ(arv::db_undo_steps(db, 5), 1);
  EXPECT_EQ(count_entities(), 0);
  ads_name n;
  EXPECT_EQ(acdbEntLast(n), RTERROR);
}

// An entry added to a dictionary is cut off again by undo, also behind a
// later change of the same dictionary; keys are matched in any case.
TEST_F(DbTest, UndoTakesDictionaryEntriesBackOut) {
  ads_name nod, a, b;
  ASSERT_EQ(acdbNamedObjDict(nod), RTNORM);
  auto xrecord = [](ads_name out) {
    resbuf* l = acutBuildList(RTDXF0, L"XRECORD", 1, L"x", 0);
    ASSERT_EQ(acdbEntMakeX(l, out), RTNORM);
    acutRelRb(l);
  };
  xrecord(a);
  ASSERT_EQ(acdbDictAdd(nod, L"ARV_A", a), RTNORM);
  arv::db_undo_mark(db);
  xrecord(b);
  ASSERT_EQ(acdbDictAdd(nod, L"ARV_B", b), RTNORM);
  EXPECT_EQ(acdbDictAdd(nod, L"arv_b", a), RTERROR);
  ASSERT_EQ(acdbDictRename(nod, L"ARV_A", L"ARV_C"), RTNORM);
  arv::db_undo_back(db);
  const std::pair<const wchar_t*, bool> keys[] = {{L"arv_a", true}, {L"ARV_B", false}, {L"ARV_C", false}};
  for (auto [key, there] : keys) {
    resbuf* l = acdbDictSearch(nod, key, 0);
    EXPECT_EQ(l != nullptr, there) << key;
    acutRelRb(l);
  }
}
