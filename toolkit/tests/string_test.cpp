// Text helpers: templates, fields, list items, splitting, number lists,
// natural comparison, sorting and trimming.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fixtures/guarded.h"
#include "zv_string.h"

namespace {

std::wstring Put(const wchar_t* text, const wchar_t* key, const wchar_t* value, int mode,
                 int32_t* result = nullptr) {
  wchar_t buf[ZV_TEMPLATE_LEN];
  wcscpy(buf, text);
  const int32_t r = zv_template_put(buf, key, value, mode, nullptr);
  if (result) *result = r;
  return buf;
}

TEST(Template, PlaceholdersWidthsAndModes) {
  struct Case {
    const wchar_t *text, *key, *value;
    int mode;
    const wchar_t* want;
    int32_t result;
  } cases[] = {
      {L"Nr <V:3>", L"<V", L"7", 0, L"Nr 007", 0},            // V key in mode 0 pads with zeros
      {L"<B:4>", L"<B", L"ABCDEF", 0, L"ABCD", 0},            // B key cuts
      {L"a<N>b<N>", L"<N", L"x", 0, L"axb<N>", 0},            // first occurrence only
      {L"<N:3>", L"<N", L"12345", 1, L"123", 0},              // mode 1 cuts any key
      {L"<N:4>", L"<N", L"12", 2, L"0012", 0},                // mode 2 pads any key
      {L"<N:4>", L"<N", L"12", 0, L"12", 0},                  // plain key, mode 0: as it is
      {L"x <PROJNUM> y", L"<PROJNUM>", L"P1", 0, L"x P1 y", 0},
      {L"Nr <VOLGNUM:4>", L"<VOLGNUM>", L"12", 0, L"Nr 0012", 0},  // a whole key with a width
      {L"no key here", L"<N", L"v", 0, L"no key here", 1},
  };
  for (const auto& c : cases) {
    int32_t r = -9;
    EXPECT_EQ(Put(c.text, c.key, c.value, c.mode, &r), c.want) << c.text;
    EXPECT_EQ(r, c.result) << c.text;
  }
}

TEST(Template, TypedValuesAndFormats) {
  wchar_t buf[64] = L"L=<L> D=<D> I=<I>";
  EXPECT_EQ(zv_template_put_int(buf, L"<I>", 42, nullptr), 0);
  zv_template_put_real(buf, L"<D>", 2.5, L"%.1lf");
  EXPECT_EQ(zv_template_put_long(buf, L"<L>", -7, 0, nullptr), 0);
  EXPECT_STREQ(buf, L"L=-7 D=2.5 I=42");
  // A format that asks more than it is given stays as it stands.
  wchar_t t[32] = L"<X>";
  EXPECT_EQ(zv_template_put(t, L"<X>", L"v", 0, L"%s %s %s"), 0);
  EXPECT_STREQ(t, L"%s %s %s");
}

TEST(Template, ResultIsCutToTheBuffer) {
  wchar_t buf[8] = L"ab<K>";
  EXPECT_EQ(zv_template_put(buf, L"<K>", L"0123456789", 0, nullptr), 0);
  EXPECT_STREQ(buf, L"ab01234");
  wchar_t big[64] = L"ab<K>cd";
  EXPECT_EQ(zv_template_put(big, 6, L"<K>", L"XYZ", 0, nullptr), 0);  // sized form
  EXPECT_STREQ(big, L"abXYZ");
}

TEST(Fields, PaddingAlignmentAndUnknownNames) {
  const wchar_t* names[] = {L"POS", L"diam"};
  const wchar_t* values[] = {L"12", L"8"};
  struct Case {
    const wchar_t *text, *want;
  } cases[] = {
      {L"[POS#5#R]|[DIAM#4]|[X]", L"   12|8   |[X]"},
      {L"[pos#6#c]!", L"  12  !"},
      {L"[POS#7#C]", L"  12   "},      // odd padding: the extra blank after
      {L"[POS#1]", L"12"},             // longer than the width: whole
      {L"[X#5#R]", L"[X#5]"},          // unknown: width written back, alignment not
      {L"[a[b]", L"[a[b]"},            // [b] is the field; b unknown
      {L"open [POS", L"open [POS"},    // never closed: plain text
  };
  for (const auto& c : cases) {
    wchar_t buf[128];
    wcscpy(buf, c.text);
    EXPECT_EQ(zv_fill_fields(buf, names, values, 2, nullptr), 0);
    EXPECT_STREQ(buf, c.want) << c.text;
  }
}

TEST(Fields, OwnDelimitersListFormAndCut) {
  const wchar_t* names[] = {L"A"};
  const wchar_t* values[] = {L"xyz"};
  wchar_t buf[32] = L"|A#4#R| <A>";
  EXPECT_EQ(zv_fill_fields_list(buf, names, values, 1, L"|"), 0);
  EXPECT_STREQ(buf, L" xyz <A>");
  wchar_t small[6] = L"[A#9]";
  zv_fill_fields(small, names, values, 1, nullptr);
  EXPECT_STREQ(small, L"xyz  ");  // cut to the buffer
  // A width of thousands pads at most 120 blanks.
  wchar_t wide[400] = L"[A#5000]";
  zv_fill_fields(wide, names, values, 1, nullptr);
  EXPECT_EQ(wcslen(wide), 123u);

  wchar_t** n = nullptr;
  wchar_t** v = nullptr;
  ASSERT_EQ(zv_fields_alloc(&n, &v, 2), 0);
  EXPECT_EQ(n[1][0], L'\0');
  wcscpy(n[0], L"A");
  wcscpy(v[0], L"1");
  wchar_t t[16] = L"[A#3#R]";
  zv_fill_fields(t, n, v, 2, L"[]");
  EXPECT_STREQ(t, L"  1");
  zv_fields_free(n, v, 2);
}

TEST(ListItem, TypedItemsAndEmptyItems) {
  double d = -1;
  EXPECT_EQ(zv_list_item_value(&d, L"10,,30", ZV_T_REAL, 2, nullptr), 0);
  EXPECT_EQ(d, 0.0);
  EXPECT_EQ(zv_list_item_value(&d, L"10,,30", ZV_T_REAL, 4, nullptr), 1);
  EXPECT_EQ(zv_list_item_value(&d, L"10,,30", ZV_T_REAL, 0, nullptr), 1);
  int32_t i = 0;
  EXPECT_EQ(zv_list_item_value(&i, L"a#-12\t3", ZV_T_SHORT, 2, nullptr), 0);
  EXPECT_EQ(i, -12);
  EXPECT_EQ(zv_list_item_value(&i, L"1 2 3", ZV_T_LONG, 3, L" "), 0);
  EXPECT_EQ(i, 3);
  wchar_t s[4];
  EXPECT_EQ(zv_list_item_value(s, L"x,abcdef", ZV_T_STRING, 2, nullptr, 4), 0);
  EXPECT_STREQ(s, L"abc");
  EXPECT_EQ(zv_list_item_value(&i, L"1", ZV_T_ENAME, 1, nullptr), 2);
  // No size is assumed: a text output given no room gets nothing.
  EXPECT_EQ(zv_list_item_value(static_cast<void*>(s), L"x,abcdef", ZV_T_STRING, 2, nullptr, 0), 2);
  EXPECT_STREQ(s, L"abc");
}

TEST(ListItem, NothingIsWrittenPastAGuardedField) {
  GuardedText g;
  EXPECT_EQ(zv_list_item_value(g.field, L"x,abcdefghij", ZV_T_STRING, 2, nullptr), 0);
  EXPECT_STREQ(g.field, L"abcd");
  EXPECT_TRUE(g.intact());
  GuardedText p;
  wchar_t* bare = p.field;
  EXPECT_EQ(zv_list_item_value(bare, L"x,abcdefghij", ZV_T_STRING, 2, nullptr, 5), 0);
  EXPECT_TRUE(p.intact());
}

TEST(Split, PiecesAndNullText) {
  wchar_t** parts = nullptr;
  int32_t n = -1;
  EXPECT_EQ(zv_split_list(&parts, &n, L"a;;b", L";"), 0);
  ASSERT_EQ(n, 3);
  EXPECT_STREQ(parts[1], L"");
  EXPECT_STREQ(parts[2], L"b");
  zv_strings_free(parts, n);
  EXPECT_EQ(zv_split_list(&parts, &n, nullptr, nullptr), 1);
  EXPECT_EQ(n, 0);
  wchar_t text[] = L"x, y,";
  EXPECT_EQ(zv_split_commas(&parts, &n, text), 0);
  ASSERT_EQ(n, 3);
  EXPECT_STREQ(parts[1], L" y");
  EXPECT_STREQ(text, L"x");  // commas became terminators
  zv_strings_free(parts, n);
  wchar_t empty[] = L"";
  EXPECT_EQ(zv_split_commas(&parts, &n, empty), 0);
  EXPECT_EQ(n, 1);
  zv_strings_free(parts, n);
}

TEST(NumberLists, IntegerExpansionAndErrors) {
  struct Case {
    const wchar_t* text;
    int32_t result;
    std::vector<int32_t> want;  // values, or {count} for an error
  } cases[] = {
      {L"3*250,1200/4", 0, {250, 250, 250, 300, 300, 300, 300}},
      {L"2x5;1X7;", 0, {5, 5, 7}},
      {L"0*9,10/0,-3", 0, {9, 10, -3}},   // counts below 1 count as 1
      {L"12 5", -1, {3}},
      {L"1a,b", -1, {4}},                  // the last bad character
      {L"", 1, {0}},
      {L"999999999*5", ZV_LIST_TOO_LONG, {0}},
      {L"5/2000000000", ZV_LIST_TOO_LONG, {0}},
  };
  for (const auto& c : cases) {
    int32_t n = -9;
    int32_t* v = nullptr;
    EXPECT_EQ(zv_parse_int_list(c.text, &n, &v), c.result) << c.text;
    if (c.result == 0) {
      EXPECT_EQ(std::vector<int32_t>(v, v + n), c.want) << c.text;
    } else {
      EXPECT_EQ(v, nullptr);
      EXPECT_EQ(n, c.want[0]) << c.text;
    }
    std::free(v);
  }
}

TEST(NumberLists, RealsWithBlanksAndErrors) {
  int32_t n = 0;
  double* v = nullptr;
  ASSERT_EQ(zv_parse_real_list(L"2x 1.5; 10", &n, &v), 0);
  EXPECT_EQ(std::vector<double>(v, v + n), (std::vector<double>{1.5, 1.5, 10}));
  std::free(v);
  ASSERT_EQ(zv_parse_real_list(L"1000/3", &n, &v), 0);
  ASSERT_EQ(n, 3);
  EXPECT_DOUBLE_EQ(v[2], 1000.0 / 3);
  std::free(v);
  EXPECT_EQ(zv_parse_real_list(L"1,2e5", &n, &v), -1);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(v, nullptr);
  EXPECT_EQ(zv_parse_real_list(L"", &n, &v), 1);
  EXPECT_EQ(zv_parse_real_list(L"100000*1,1", &n, &v), ZV_LIST_TOO_LONG);
  EXPECT_EQ(v, nullptr);
}

TEST(Compare, NaturalOrder) {
  struct Case {
    const wchar_t *a, *b;
    int sign;
  } cases[] = {
      {L"A2", L"A10", -1}, {L"Pos 3", L"pos 12", -1}, {L"A10", L"a10", 0},
      {L"B1", L"A2", 1},   {L"A12B3", L"A12B10", -1}, {L"", L"x", -1},
      {L"x5", L"y1", -1},  // different prefixes: plain order
  };
  for (const auto& c : cases) {
    const int r = zv_natural_compare(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " " << c.b;
  }
  EXPECT_EQ(zv_compare(L"a", L"B"), 1);
  EXPECT_EQ(zv_compare(L"ab", L"abc"), -1);
  EXPECT_EQ(zv_compare(L"q", L"q"), 0);
}

TEST(Sort, StringsWrittenBackIntoTheirBuffers) {
  wchar_t bufs[4][8] = {L"pear", L"apple", L"app", L"Zed"};
  wchar_t* arr[4] = {bufs[0], bufs[1], bufs[2], bufs[3]};
  EXPECT_EQ(zv_sort_strings(arr, 4, 8), 0);
  EXPECT_STREQ(bufs[0], L"Zed");
  EXPECT_STREQ(bufs[1], L"app");
  EXPECT_STREQ(bufs[2], L"apple");
  EXPECT_STREQ(bufs[3], L"pear");
  // A longer string moving into a smaller buffer is cut, never overflows.
  wchar_t small[3] = L"b";
  wchar_t large[16] = L"aaaaaaaaaa";
  wchar_t* two[2] = {small, large};
  EXPECT_EQ(zv_sort_strings(two, 2, 3), 0);
  EXPECT_STREQ(small, L"aa");
  std::wstring long_first(121, L'x');
  wchar_t* lf[1] = {long_first.data()};
  EXPECT_EQ(zv_sort_strings(lf, 1, 200), -1);
}

TEST(Trim, Forms) {
  struct Case {
    void (*fn)(wchar_t*);
    const wchar_t *in, *want;
  } cases[] = {
      {zv_trim, L"  ab \t\n", L"ab"},
      {zv_trim_right, L"  ab  ", L"  ab"},
      {zv_trim_left, L"  ab  ", L"ab  "},
      {zv_cut_at_blank, L"word rest", L"word"},
      {zv_cut_at_blank, L"word\n", L"word"},
      {zv_unquote, L"\"C:\\a b\\c\"", L"C:\\a b\\c"},
      {zv_unquote, L"\"only start", L"\"only start"},
      {zv_unquote, L"\"", L"\""},
  };
  for (const auto& c : cases) {
    wchar_t buf[64];
    wcscpy(buf, c.in);
    c.fn(buf);
    EXPECT_STREQ(buf, c.want) << c.in;
  }
  zv_trim(nullptr);  // allowed
}

}  // namespace

#include "platform/hostapi.h"
#include "zv_values.h"

namespace {

TEST(NumberFormat, FromTheDrawingsPrecision) {
  arv::host_start();
  arv::host_new_drawing();
  const int32_t two = 2, five = 5;
  ASSERT_EQ(zv_set_var(L"LUPREC", ZV_T_SHORT, &two), 0);
  ASSERT_EQ(zv_set_var(L"AUPREC", ZV_T_SHORT, &five), 0);
  wchar_t f[24];
  EXPECT_EQ(zv_number_format(f, 101, 0), 0);
  EXPECT_STREQ(f, L"%.2lf");
  EXPECT_EQ(zv_number_format(f, 101, 10), 0);
  EXPECT_STREQ(f, L"%10.2lf");
  EXPECT_EQ(zv_number_format(f, 102, 0), 0);
  EXPECT_STREQ(f, L"%.5lf");
  EXPECT_EQ(zv_number_format(f, 7, 0), ZV_ERROR);
  EXPECT_STREQ(f, L"%.4lf");
  arv::host_end();
}

}  // namespace
