// Host values: typed system variables and LISP symbols, result-list items,
// deep copies with binary chunks, symbol names and transforms.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "platform/hostapi.h"
#include "platform/session.h"
#include "zv_values.h"

namespace {

class HostValues : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::host_start();
    arv::host_new_drawing();
  }
  void TearDown() override { arv::host_end(); }
};

// (0 . "LINE") (8 . "0") (1070 . -1) (8 . "B") (10 1 2 3) (1000 . "x")
resbuf* Sample() {
  const double pt[3] = {1, 2, 3};
  return acutBuildList(RTDXF0, L"LINE", 8, L"0", 1070, -1, 8, L"B", 10, pt, 1000, L"x", 0);
}

TEST(ResultLists, GetByOccurrenceAndType) {
  resbuf* list = Sample();
  wchar_t s[16] = L"";
  EXPECT_EQ(zv_rb_get(list, 8, ZV_T_STRING, s, 0), 0);  // n 0: the first
  EXPECT_STREQ(s, L"0");
  EXPECT_EQ(zv_rb_get(list, 8, ZV_T_STRING, s, 2), 0);
  EXPECT_STREQ(s, L"B");
  EXPECT_EQ(zv_rb_get(list, 8, ZV_T_STRING, s, 3), 1);
  EXPECT_EQ(zv_rb_get(nullptr, 8, ZV_T_STRING, s, 1), 1);
  int32_t i = 0;
  EXPECT_EQ(zv_rb_get(list, 1070, ZV_T_SHORT, &i, 1), 0);
  EXPECT_EQ(i, -1);  // sign-widened
  Point3 p{};
  EXPECT_EQ(zv_rb_get(list, 10, ZV_T_POINT3, &p, 1), 0);
  EXPECT_EQ(p.y, 2);
  // Unsupported type: present group -32000, absent group 1.
  EXPECT_EQ(zv_rb_get(list, 8, 5007, &i, 1), ZV_ERROR);
  EXPECT_EQ(zv_rb_get(list, 99, 5007, &i, 1), 1);
  // A text asked of a number is refused, not read from the wrong member.
  EXPECT_EQ(zv_rb_get(list, 1070, ZV_T_STRING, s, 1), ZV_ERROR);
  double d = 5;
  EXPECT_EQ(zv_rb_get(list, 8, ZV_T_REAL, &d, 1), ZV_ERROR);
  EXPECT_EQ(d, 5);
  // A text longer than the buffer is cut.
  wchar_t tiny[3];
  EXPECT_EQ(zv_rb_get(list, 0, ZV_T_STRING, tiny, 1), 0);
  EXPECT_STREQ(tiny, L"LI");
  EXPECT_EQ(zv_rb_last(list)->restype, 1000);
  zv_relrb(list);
}

TEST(ResultLists, SetKeepsTheChainIntact) {
  resbuf* xd = acutBuildList(1000, L"old", 1070, 3, 0);
  resbuf* first = xd;
  resbuf* second = xd->rbnext;
  EXPECT_EQ(zv_rb_set(xd, 1000, ZV_T_STRING, L"a much longer new text", 1), 0);
  EXPECT_EQ(xd, first);
  EXPECT_EQ(first->rbnext, second);
  EXPECT_STREQ(first->resval.rstring, L"a much longer new text");
  const int32_t big = 0x12345;
  EXPECT_EQ(zv_rb_set(xd, 1070, ZV_T_SHORT, &big, 1), 0);
  EXPECT_EQ(second->resval.rint, 0x2345);
  EXPECT_EQ(zv_rb_set(xd, 1070, ZV_T_STRING, L"x", 1), ZV_ERROR);  // no text into a number
  EXPECT_EQ(zv_rb_set(xd, 1070, ZV_T_SHORT, &big, 2), 1);
  EXPECT_EQ(zv_rb_set(xd, 1070, ZV_T_POINT2, &big, 1), ZV_ERROR);
  zv_relrb(xd);
}

TEST(ResultLists, CopyOwnsItsBinaryChunks) {
  resbuf* list = acutBuildList(1000, L"t", 0);
  resbuf* chunk = acutNewRb(310);
  chunk->resval.rbinary.clen = 5;
  chunk->resval.rbinary.buf = static_cast<char*>(std::malloc(5));
  std::memcpy(chunk->resval.rbinary.buf, "abcde", 5);
  list->rbnext = chunk;
  resbuf* copy = nullptr;
  ASSERT_EQ(zv_rb_copy(&copy, list), 0);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->rbnext, nullptr);
  EXPECT_NE(copy->resval.rstring, list->resval.rstring);
  EXPECT_NE(copy->rbnext->resval.rbinary.buf, chunk->resval.rbinary.buf);
  EXPECT_EQ(std::memcmp(copy->rbnext->resval.rbinary.buf, "abcde", 5), 0);
  zv_relrb(list);  // the copy lives on
  EXPECT_EQ(copy->rbnext->resval.rbinary.buf[4], 'e');
  zv_relrb_clear(&copy);
  EXPECT_EQ(copy, nullptr);
  resbuf* none = list;
  EXPECT_EQ(zv_rb_copy(&none, nullptr), 0);
  EXPECT_EQ(none, nullptr);
}

TEST(ResultLists, CheckedValue) {
  resbuf* list = acutBuildList(RTSTR, L"abc", RTSHORT, 4, 8, L"LAYER", 0);
  wchar_t s[8];
  int32_t i = 0;
  EXPECT_EQ(zv_rb_value_checked(list, ZV_T_STRING, s), 0);
  EXPECT_EQ(zv_rb_value_checked(list, ZV_T_SHORT, &i), 1);
  EXPECT_EQ(zv_rb_value_checked(list->rbnext, ZV_T_SHORT, &i), 0);
  EXPECT_EQ(i, 4);
  EXPECT_EQ(zv_rb_value_checked(list->rbnext->rbnext, ZV_T_STRING, s), 0);  // string group
  EXPECT_STREQ(s, L"LAYER");
  EXPECT_EQ(zv_rb_value_checked(nullptr, ZV_T_STRING, s), -1);
  zv_relrb(list);
}

TEST(Names, SymbolNameCheck) {
  EXPECT_EQ(zv_symbol_name_check(L"A_b-1$#"), 0);
  EXPECT_EQ(zv_symbol_name_check(L""), 1);
  EXPECT_EQ(zv_symbol_name_check(std::wstring(256, L'A').c_str()), 2);
  EXPECT_EQ(zv_symbol_name_check(std::wstring(255, L'A').c_str()), 0);
  EXPECT_EQ(zv_symbol_name_check(L"with blank"), 3);
}

TEST_F(HostValues, SystemVariablesTyped) {
  int32_t units = -1;
  EXPECT_EQ(zv_get_var(L"AUNITS", ZV_T_SHORT, &units), 0);
  const int32_t grads = 2;
  EXPECT_EQ(zv_set_var(L"AUNITS", ZV_T_SHORT, &grads), 0);
  EXPECT_EQ(zv_get_var(L"AUNITS", ZV_T_SHORT, &units), 0);
  EXPECT_EQ(units, 2);
  wchar_t layer[ZV_NAME_LEN] = L"";
  EXPECT_EQ(zv_get_var(L"CLAYER", ZV_T_STRING, layer), 0);
  EXPECT_STREQ(layer, L"0");
  EXPECT_EQ(zv_get_var(L"NOSUCHVAR", ZV_T_SHORT, &units), ZV_ERROR);
  EXPECT_EQ(units, 2);
  EXPECT_EQ(zv_get_var(L"AUNITS", 5007, &units), ZV_ERROR);
  EXPECT_EQ(zv_get_var(L"CLAYER", ZV_T_REAL, &units), ZV_ERROR);  // no number in a text
  EXPECT_EQ(zv_set_var(L"AUNITS", 5007, &grads), ZV_ERROR);
  EXPECT_EQ(zv_set_var(L"CMDNAMES", ZV_T_STRING, L"X"), ZV_ERROR);  // read-only: refused
}

TEST_F(HostValues, LispSymbols) {
  EXPECT_EQ(zv_lisp_put_sym(L"ZV_T1", ZV_T_STRING, L"BEWEX"), 0);
  wchar_t s[4];
  EXPECT_EQ(zv_lisp_get_sym(L"ZV_T1", ZV_T_STRING, s), 0);
  EXPECT_STREQ(s, L"BEW");  // cut to the buffer
  int32_t i = 0;
  EXPECT_EQ(zv_lisp_get_sym(L"ZV_T1", ZV_T_LONG, &i), -1);
  const int32_t n = 12;
  EXPECT_EQ(zv_lisp_put_sym(L"ZV_T1", ZV_T_SHORT, &n), 0);
  EXPECT_EQ(zv_lisp_get_sym(L"ZV_T1", ZV_T_LONG, &i), 0);  // an integer either way
  EXPECT_EQ(i, 12);
  EXPECT_EQ(zv_lisp_put_sym(L"ZV_T1", ZV_T_NIL, nullptr), 0);
  EXPECT_EQ(zv_lisp_get_sym(L"ZV_T1", ZV_T_SHORT, &i), 1);
  EXPECT_EQ(zv_lisp_put_sym(L"ZV_T1", ZV_T_PTR, &n), ZV_ERROR);
  EXPECT_NE(arv::transcript_text().find(L"Variable type 5014 not implemented yet!"), std::wstring::npos);
}

TEST_F(HostValues, RegappOnceAndTransforms) {
  EXPECT_EQ(zv_regapp(L"QVV"), 0);
  EXPECT_EQ(zv_regapp(L"qvv"), 0);  // present: nothing more
  resbuf* rec = acdbTblSearch(L"APPID", L"QVV", 0);
  EXPECT_NE(rec, nullptr);
  zv_relrb(rec);
  Point3 dst[1] = {{9, 9, 9}};
  const Point3 src[1] = {{1, 2, 3}};
  EXPECT_EQ(zv_trans_points(dst, src, 0, 0, 1), ZV_ERROR);
  EXPECT_EQ(dst[0].x, 9);  // untouched
  EXPECT_EQ(zv_trans_points(dst, src, 1, 0, 1), 0);  // world UCS: unchanged
  EXPECT_EQ(dst[0].y, 2);
  Point3 p{4, 5, 6};
  EXPECT_EQ(zv_trans_point(p, 1, 0), 0);
  EXPECT_EQ(p.z, 6);
}

}  // namespace
