// The undo journal: marks, groups and single steps put the drawing back.
#include "db_test_util.h"

#include "arx/dbundo.h"
#include "platform/dbrevision.h"

#include <utility>
#include <vector>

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

// What a module learns of the changes since a mark: each entity made,
// modified, erased or brought back once, a vertex as its polyline, nothing
// of objects; a mark of another drawing, or one the drawing's changes
// have run too far past, asks for a fresh start.
TEST_F(DbTest, ChangedEntitiesSinceAMark) {
  auto handle_of = [](const AcDbObjectId& id) {
    ads_name n;
    if (acdbGetAdsName(n, id) != Acad::eOk) return std::wstring(L"?");
    resbuf* l = acdbEntGet(n);
    std::wstring h = l ? rb_text(l, 5) : L"erased";
    acutRelRb(l);
    return h;
  };
  auto last = []() {
    ads_name n;
    acdbEntLast(n);
    resbuf* l = acdbEntGet(n);
    std::wstring h = rb_text(l, 5);
    acutRelRb(l);
    return h;
  };
  auto since = [&](arv::ChangeMark& mark) {
    std::vector<AcDbObjectId> ids;
    std::vector<std::wstring> out;
    if (!arv::changed_entities(db, mark, ids)) return std::vector<std::wstring>{L"unknown"};
    for (const AcDbObjectId& id : ids) out.push_back(handle_of(id));
    return out;
  };
  make_line(0, 0, 1, 0);
  const std::wstring kept = last();
  ads_name kept_name;
  acdbEntLast(kept_name);
  double a[3] = {0, 0, 0}, b[3] = {5, 5, 0};
  make(acutBuildList(RTDXF0, L"POLYLINE", 66, 1, 70, 0, 0));
  make(acutBuildList(RTDXF0, L"VERTEX", 10, a, 0));
  make(acutBuildList(RTDXF0, L"VERTEX", 10, b, 0));
  make(acutBuildList(RTDXF0, L"SEQEND", 0));
  ads_name pline, vertex;
  acdbEntLast(pline);
  const std::wstring polyline = last();
  acdbEntNext(pline, vertex);

  arv::ChangeMark mark = arv::change_mark(db);
  EXPECT_EQ(since(mark), std::vector<std::wstring>{});
  make_line(0, 0, 2, 0);
  const std::wstring made = last();
  resbuf* l = acdbEntGet(vertex);
  const_cast<resbuf*>(rb_find(l, 10))->resval.rpoint[0] = 7;
  ASSERT_EQ(acdbEntMod(l), RTNORM);
  acutRelRb(l);
  ads_name nod, x;
  ASSERT_EQ(acdbNamedObjDict(nod), RTNORM);
  resbuf* xr = acutBuildList(RTDXF0, L"XRECORD", 1, L"x", 0);
  ASSERT_EQ(acdbEntMakeX(xr, x), RTNORM);
  acutRelRb(xr);
  ASSERT_EQ(acdbDictAdd(nod, L"ARV_X", x), RTNORM);
  acdbEntDel(kept_name);
  make_line(0, 0, 3, 0);
  const std::wstring second = last();
  acdbEntDel(kept_name);  // back again
  EXPECT_EQ(since(mark), (std::vector<std::wstring>{made, polyline, kept, second}));
  EXPECT_EQ(since(mark), std::vector<std::wstring>{});

  arv::db_undo_steps(db, 1);  // the line brought back is erased again
  EXPECT_EQ(since(mark), std::vector<std::wstring>{L"erased"});

  arv::ChangeMark none = arv::change_mark(nullptr);
  EXPECT_EQ(since(none), std::vector<std::wstring>{L"unknown"});
  AcDbDatabase* other = arv::db_create_new();
  arv::ChangeMark foreign = arv::change_mark(other);
  arv::db_destroy(other);
  EXPECT_EQ(since(foreign), std::vector<std::wstring>{L"unknown"});

  // More changes than the drawing keeps track of.
  for (int i = 0; i < 70000; ++i) acdbEntDel(kept_name);
  EXPECT_EQ(since(mark), std::vector<std::wstring>{L"unknown"});
}
