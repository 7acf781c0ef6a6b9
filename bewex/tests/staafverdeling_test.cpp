// The bar-distribution table and the placing of a layer's dots: built-in
// rows, [Staafverdeling] replacing and appending rows (and its rows that
// cannot be used), layer keys and captions, positions by a row and by the
// even spread with and without further bars, and the spread along a
// column face.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "beams/wap_staafverdeling.h"
#include "bewex_fixture.h"

namespace {

using bewextest::ModuleSession;

class Staafverdeling : public ModuleSession {
 protected:
  std::string iniText() override {
    return "[Algemeen]\r\nTaal=0\r\n[Staafverdeling]\r\n3-0=1000000000001000000000101\r\n6-0=1000000000001\r\n"
           "1-2=1000000000002\r\n2-1-1=1000009000001\r\n; 7-0=commentaar\r\n" +
           std::string(81, '9') + "=1\r\n8-0=" + std::string(81, '1') + "\r\n";
  }
  void SetUp() override {
    ModuleSession::SetUp();
    ASSERT_EQ(wap_pattern_table_build(&table_), 0);
  }
  void TearDown() override {
    wap_pattern_table_free(&table_);
    ModuleSession::TearDown();
  }
  WapPatternTable table_;
};

// A settings file without [Staafverdeling].
using Patterns = ModuleSession;

TEST_F(Patterns, BuiltInRows) {
  WapPatternTable table;
  // Without [Staafverdeling] the built-in rows stand alone.
  ASSERT_EQ(wap_pattern_table_build(&table), 0);
  EXPECT_EQ(table.count, WAP_PATTERN_BUILTIN);
  // Every row holds a ones, b twos and c threes, 12 (a - 1) + 1 long,
  // starting and ending with a bar of group 1.
  for (int32_t r = 0; r < table.count; ++r) {
    const BarDistributionPattern& row = table.rows[r];
    int counts[3] = {0, 0, 0};
    int n = swscanf(row.key, L"%d-%d-%d", &counts[0], &counts[1], &counts[2]);
    ASSERT_GE(n, 2) << r;
    const std::wstring digits = row.digits;
    EXPECT_EQ(digits.size(), size_t(12 * (counts[0] - 1) + 1)) << r;
    for (int g = 0; g < 3; ++g)
      EXPECT_EQ(std::count(digits.begin(), digits.end(), wchar_t(L'1' + g)), counts[g]) << r << " group " << g + 1;
    EXPECT_EQ(digits.front(), L'1');
    EXPECT_EQ(digits.back(), L'1');
  }
  // The row the built-in table leaves to us: ones at 0, 12, 24, 36.
  const std::wstring row48 = wap_pattern_lookup(table, L"4-1-3");
  for (size_t i : {0u, 12u, 24u, 36u}) EXPECT_EQ(row48[i], L'1');
  EXPECT_EQ(wap_pattern_lookup(table, L"6-0"), nullptr);
  wap_pattern_table_free(&table);
}

TEST_F(Staafverdeling, SettingsReplaceAndAppendRows) {
  // 3-0 replaced in place; 6-0, 1-2 and 2-1-1 appended; the comment and the
  // two items too long for a row left out.
  EXPECT_EQ(table_.count, WAP_PATTERN_BUILTIN + 3);
  EXPECT_EQ(std::wstring(table_.rows[14].key), L"3-0");
  EXPECT_EQ(std::wstring(table_.rows[14].digits), L"1000000000001000000000101");
  EXPECT_EQ(std::wstring(wap_pattern_lookup(table_, L"6-0")), L"1000000000001");
  EXPECT_EQ(wap_pattern_lookup(table_, L"7-0"), nullptr);
  EXPECT_EQ(wap_pattern_lookup(table_, L"8-0"), nullptr);
}

TEST_F(Patterns, KeysAndCaptions) {
  struct Case {
    std::vector<WapLayerEntry> entries;
    const wchar_t* key;
    const wchar_t* caption;
  } cases[] = {
      {{{3, 16}}, L"3-0", L"3%%13116"},
      {{{2, 16}, {3, 12}}, L"2-3", L"2%%13116 + 3%%13112"},
      {{{4, 16}, {2, 12}}, L"4-2", L"4%%13116 + 2%%13112"},
      // Further bars sorted by diameter, larger first, in groups.
      {{{2, 20}, {1, 12}, {2, 16}}, L"2-2-1", L"2%%13120 + 2%%13116 + 1%%13112"},
      // Group 1 stands apart from further bars of its diameter.
      {{{2, 16}, {1, 16}}, L"2-1", L"2%%13116 + 1%%13116"},
      // Diameters within 1e-6 form one group.
      {{{2, 16}, {1, 12.0}, {1, 12.0000001}}, L"2-2", L"2%%13116 + 2%%13112"},
  };
  for (const Case& c : cases) {
    WapLayer layer = wap_layer_describe(c.entries.data(), int32_t(c.entries.size()));
    EXPECT_EQ(layer.key, c.key);
    EXPECT_EQ(layer.caption, c.caption);
  }
}

// The x of each dot (y 0) and its diameter, as "x:d" joined by blanks.
std::wstring dots_of(const WapPatternTable& table, std::vector<WapLayerEntry> entries, double width) {
  WapLayer layer = wap_layer_describe(entries.data(), int32_t(entries.size()));
  std::vector<WapDot> dots;
  wap_layer_place(table, layer, Point3{0, 0, 0}, Point3{width, 0, 0}, &dots);
  std::wstring out;
  for (const WapDot& d : dots) {
    wchar_t part[64];
    swprintf(part, 64, L"%s%g:%g", out.empty() ? L"" : L" ", d.centre.x, d.diameter);
    out += part;
  }
  return out;
}

TEST_F(Staafverdeling, PlacingLayers) {
  struct Case {
    std::vector<WapLayerEntry> entries;
    double width;
    const wchar_t* dots;
  } cases[] = {
      // A row: positions 0, 3, 6, 9 and 12 of 13.
      {{{2, 16}, {3, 12}}, 144, L"0:16 36:12 72:12 108:12 144:16"},
      {{{2, 16}}, 240, L"0:16 240:16"},
      // The settings file's 3-0 (ones at 0, 12, 22 and 24 of 25 positions)
      // and its 6-0, a row for six bars over one bay.
      {{{3, 12}}, 240, L"0:12 120:12 220:12 240:12"},
      {{{6, 10}}, 120, L"0:10 24:10"},
      // No row: group 1 evenly, further bars from both sides inward.
      {{{5, 12}, {1, 10}}, 400, L"0:12 100:12 200:12 300:12 400:12 40:10"},
      {{{5, 12}, {2, 10}, {1, 8}}, 700, L"0:12 175:12 350:12 525:12 700:12 50:10 650:10 250:8"},
      // A single bar of group 1: at the left end; a row for it (only a
      // settings file can hold one) is not used.
      {{{1, 16}, {2, 12}}, 200, L"0:16 50:12 150:12"},
      // A digit naming a group the layer lacks gives no dot.
      {{{2, 16}, {1, 12}, {1, 10}}, 120, L"0:16 120:16"},
  };
  for (const Case& c : cases) EXPECT_EQ(dots_of(table_, c.entries, c.width), c.dots) << c.dots;
}

TEST_F(Staafverdeling, FaceSpread) {
  std::vector<Point3> pts;
  wap_pattern_face(table_, 2, Point3{5, 10, 0}, 300, &pts);
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_DOUBLE_EQ(pts[1].y, 310);
  EXPECT_DOUBLE_EQ(pts[1].x, 5);
  // Only the ones of the row count (the settings file's 3-0 has four).
  wap_pattern_face(table_, 3, Point3{0, 0, 0}, 240, &pts);
  EXPECT_EQ(pts.size(), 4u);
  wap_pattern_face(table_, 9, Point3{0, 0, 0}, 240, &pts);
  EXPECT_TRUE(pts.empty());
  wap_pattern_face(table_, 1, Point3{0, 0, 0}, 240, &pts);
  EXPECT_TRUE(pts.empty());
}

}  // namespace
