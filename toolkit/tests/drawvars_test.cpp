// Per-drawing variables: stacking, types, deletion, and stores that follow
// their document (never inherited by a later drawing).
#include <gtest/gtest.h>

#include "arx/docman.h"
#include "platform/hostapi.h"
#include "zv_drawvars.h"

namespace {

// Each test starts the host with one new drawing, so zv_var_store() resolves to that drawing's
// store from the first line of the test.
class DrawVars : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::host_start();
    arv::host_new_drawing();
  }
  void TearDown() override {
    // The store is freed with argument 1 before host_end; StoresFollowTheirDocument passes 0
    // instead, for one document's unload, and then sees another document keep its variables.
    zv_var_store_free(1);
    arv::host_end();
  }
};

TEST_F(DrawVars, PushedNamesStackNewestFirst) {
  DrawingVariableStore* s = zv_var_store();
  ASSERT_NE(s, nullptr);
  zv_var_push_short(s, L"X", 1);
  zv_var_push_short(s, L"X", 2);
  int32_t v = 0;
  // Lookup ignores case, so "x" finds the variable pushed as "X", and the newest push (2) shadows
  // the older one (1).
  EXPECT_EQ(zv_var_get_short(s, L"x", &v), 0);
  EXPECT_EQ(v, 2);
  // Type ZV_T_SHORT with last argument 1 removes only the newest X, which uncovers the value 1
  // pushed first.
  EXPECT_EQ(zv_var_delete(s, L"X", ZV_T_SHORT, 1), 0);
  EXPECT_EQ(zv_var_get_short(s, L"X", &v), 0);
  EXPECT_EQ(v, 1);
  // Type 0 deletes X whatever its type; this removes the last X, so the next get fails.
  EXPECT_EQ(zv_var_delete(s, L"X", 0, 1), 0);
  // 77 is a marker: a failed get must leave the output alone.
  v = 77;
  EXPECT_EQ(zv_var_get_short(s, L"X", &v), -1);
  EXPECT_EQ(v, 77);  // untouched
}

TEST_F(DrawVars, TypeTakesPartInLookup) {
  DrawingVariableStore* s = zv_var_store();
  // Last argument 0 only updates a variable that already exists and gives -1 when there is none; 1
  // creates it.
  EXPECT_EQ(zv_var_set_str(s, L"X", L"text", 0), -1);  // not created
  EXPECT_EQ(zv_var_set_str(s, L"X", L"text", 1), 0);
  int32_t n = 0;
  // X exists only as a string, so a short lookup of the same name fails: the type is part of the
  // key.
  EXPECT_EQ(zv_var_get_short(s, L"x", &n), -1);
  wchar_t buf[16];
  EXPECT_EQ(zv_var_get_str(s, L"x", buf), 0);
  EXPECT_STREQ(buf, L"text");
  EXPECT_EQ(zv_var_set_str(s, L"X", L"a longer text", 0), 0);  // replaces, frees the old
  wchar_t small[5];
  // Five characters of room hold four plus the terminator.
  EXPECT_EQ(zv_var_get_str(s, L"X", small), 0);
  EXPECT_STREQ(small, L"a lo");  // cut to the buffer
  // Shorts keep 16 bits, sign-widened; other widths keep their own.
  EXPECT_EQ(zv_var_set_short(s, L"S", 0x1FFFF, 1), 0);
  // Worked: 0x1FFFF loses bit 16, leaving 0xFFFF, and widening that with its sign gives -1.
  EXPECT_EQ(zv_var_get_short(s, L"S", &n), 0);
  EXPECT_EQ(n, -1);
  zv_var_push_long(s, L"L", 0x1FFFF);
  EXPECT_EQ(zv_var_get_long(s, L"L", &n), 0);
  EXPECT_EQ(n, 0x1FFFF);
  int dummy = 0;
  // The pointer is kept as given, so the same address comes back; an unknown name gives nullptr.
  EXPECT_EQ(zv_var_set_ptr(s, L"P", &dummy, 1), 0);
  EXPECT_EQ(zv_var_get_ptr(s, L"P"), &dummy);
  EXPECT_EQ(zv_var_get_ptr(s, L"Q"), nullptr);
  zv_var_push_point(s, L"PT", Point3{1, 2, 3});
  Point3 p{};
  EXPECT_EQ(zv_var_get_point(s, L"pt", &p), 0);
  EXPECT_EQ(p.z, 3);
  // e starts as {-1, 0}, so reading 8 in w[1] shows that the get wrote it.
  EntityName e{{-1, 0}};
  EXPECT_EQ(zv_var_set_ename(s, L"E", EntityName{{7, 8}}, 1), 0);
  EXPECT_EQ(zv_var_get_ename(s, L"E", &e), 0);
  EXPECT_EQ(e.w[1], 8);
}

TEST_F(DrawVars, DeleteResultsAndPrefixes) {
  DrawingVariableStore* s = zv_var_store();
  // An empty store gives -1, apart from 1, which means variables exist but none matches.
  EXPECT_EQ(zv_var_delete(s, L"A", 0, 1), -1);  // no variables at all
  zv_var_push_real(s, ZV_VAR_PERCENTAGE_TOT, 100.0);
  zv_var_push_short(s, ZV_VAR_PERCENTAGE_CUR, 5);
  EXPECT_EQ(zv_var_delete(s, L"Nothing", 0, 1), 1);
  // Last argument 1 demands the whole name; "ZvArxPerc" is only the start of both percentage
  // names, so nothing matches.
  EXPECT_EQ(zv_var_delete(s, L"ZvArxPerc", 0, 1), 1);  // exact: no such name
  // With 0 the name is a prefix matched without case, and zv_var_delete removes only the newest
  // match, CUR, which was pushed last; TOT stays.
  EXPECT_EQ(zv_var_delete(s, L"zvarxperc", 0, 0), 0);  // prefix: the newest goes
  int32_t cur = 0;
  EXPECT_EQ(zv_var_get_short(s, ZV_VAR_PERCENTAGE_CUR, &cur), -1);
  double tot = 0;
  EXPECT_EQ(zv_var_get_real(s, ZV_VAR_PERCENTAGE_TOT, &tot), 0);
  zv_var_push_str(s, L"BewexCurCmdID", L"a");
  zv_var_push_short(s, L"BewexCurCmdID", 3);
  zv_var_push_short(s, L"Other", 3);
  // zv_var_delete_all removes every name with this prefix, whatever its type: the string and the
  // short both go, and Other stays.
  EXPECT_EQ(zv_var_delete_all(s, L"Bewex", 0, 0), 0);
  EXPECT_EQ(zv_var_find(s, L"BewexCurCmdID", ZV_T_STRING), nullptr);
  EXPECT_NE(zv_var_find(s, L"Other", ZV_T_SHORT), nullptr);
  // A null prefix matches every name and leaves the store's list empty, so a later delete answers
  // as for an empty store.
  EXPECT_EQ(zv_var_delete_all(s, nullptr, 0, 0), 0);
  EXPECT_EQ(s->first, nullptr);
  EXPECT_EQ(zv_var_delete(s, L"Other", 0, 1), -1);
}

TEST_F(DrawVars, LongNamesAreCutConsistently) {
  DrawingVariableStore* s = zv_var_store();
  // 200 characters; push and get must cut the name alike for this lookup to hit.
  const std::wstring longname(200, L'n');
  zv_var_push_short(s, longname.c_str(), 9);
  int32_t v = 0;
  EXPECT_EQ(zv_var_get_short(s, longname.c_str(), &v), 0);
  EXPECT_EQ(v, 9);
}

TEST_F(DrawVars, StoresFollowTheirDocument) {
  AcApDocument* a = curDoc();
  zv_var_push_short(zv_var_store(), L"X", 1);
  int dummy = 0;
  zv_var_set_ptr(zv_var_store(), L"QVADefStruct", &dummy, 1);

  // The new drawing becomes current, so zv_var_store() now gives B's store.
  AcApDocument* b = arv::host_new_drawing();
  ASSERT_NE(a, b);
  int32_t v = 0;
  EXPECT_EQ(zv_var_get_short(zv_var_store(), L"X", &v), -1);  // B has its own
  zv_var_push_short(zv_var_store(), L"X", 2);

  ASSERT_TRUE(acDocManager->setCurDocument(a));
  EXPECT_EQ(zv_var_get_short(zv_var_store(), L"X", &v), 0);
  EXPECT_EQ(v, 1);  // A's survived opening B

  // A is current here, so only its store is freed.
  zv_var_store_free(0);  // A's unload: B keeps its variables
  ASSERT_TRUE(acDocManager->setCurDocument(b));
  EXPECT_EQ(zv_var_get_short(zv_var_store(), L"X", &v), 0);
  EXPECT_EQ(v, 2);
}

TEST_F(DrawVars, NewDrawingNeverInheritsAClosedOne) {
  // Both a short and a pointer are set, so neither kind may carry over to the next drawing.
  zv_var_push_short(zv_var_store(), L"X", 1);
  int dummy = 0;
  zv_var_set_ptr(zv_var_store(), L"QVADefStruct", &dummy, 1);
  // Closed without freeing its store (no unload handling), then a new
  // drawing, which may well get the same database address.
  arv::host_close_drawing();
  arv::host_new_drawing();
  int32_t v = 0;
  EXPECT_EQ(zv_var_get_short(zv_var_store(), L"X", &v), -1);
  EXPECT_EQ(zv_var_get_ptr(zv_var_store(), L"QVADefStruct"), nullptr);
}

}  // namespace
