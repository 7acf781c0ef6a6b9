// The compact storage of the drawing model: an item keeps short texts in
// its own bytes and long ones (and binary chunks) in the side store, and
// every copy, move and change keeps each item's value its own; records are
// found by handle whatever the handles look like; and what the ADS
// interface hands out of a drawing is the text that went in.
#include "db_test_util.h"

#include <string>
#include <vector>

#include "../arx/db/dbmodel.h"

using arv::db::HandleIndex;
using arv::db::Item;
using arv::db::Record;

namespace {

TEST(DbItem, TextsOfEveryLengthAndCharacterReadBack) {
  const std::wstring cases[] = {
      L"",
      L"0",
      L"AcDbEntity",
      std::wstring(24, L'x'),                     // the longest that stands in the item
      std::wstring(25, L'y'),                     // the shortest that does not
      L"Geëxporteerd \u00FF",                     // below U+0100: one byte a character
      L"\u03A9 ohm",                              // beyond it
      std::wstring(L"a\0b", 3),                   // a zero character inside
      std::wstring(300, L'z') + L"\U0001F600",  // long, beyond the basic plane
  };
  for (const std::wstring& t : cases) {
    SCOPED_TRACE(std::string(t.begin(), t.end()));
    Item it = Item::str(1, t);
    EXPECT_EQ(it.text(), t);
    EXPECT_TRUE(it.text_is(t));
    EXPECT_FALSE(it.text_is(t + L"!"));
    EXPECT_EQ(it.text_size(), t.size());
    EXPECT_EQ(it.text_empty(), t.empty());
    for (size_t i = 0; i < t.size(); ++i) ASSERT_EQ(it.text_at(i), t[i]) << i;
    EXPECT_EQ(it.text_at(t.size()), L'\0');
    std::wstring appended = L">";
    it.append_text(appended);
    EXPECT_EQ(appended, L">" + t);
  }
}

TEST(DbItem, CopiesMovesAndChangesKeepEachValueApart) {
  const std::wstring long_a(40, L'a'), long_b(60, L'b');
  Item a = Item::str(1, long_a);
  Item b = a;  // a long text copied: two texts
  b.set_text(long_b);
  EXPECT_EQ(a.text(), long_a);
  EXPECT_EQ(b.text(), long_b);

  Item c = Item::str(1, L"kort");
  c = a;  // short to long
  EXPECT_EQ(c.text(), long_a);
  c = Item::str(1, L"weer kort");  // long to short: the long one let go
  EXPECT_EQ(c.text(), L"weer kort");
  EXPECT_EQ(a.text(), long_a);

  Item m = std::move(a);
  EXPECT_EQ(m.text(), long_a);
  m = std::move(b);
  EXPECT_EQ(m.text(), long_b);
  Item& same = m;
  m = same;  // self-assignment keeps the value
  EXPECT_EQ(m.text(), long_b);

  // A number written over a long text's item leaves the text as it was.
  Item l = Item::str(1, long_a);
  l.n = 12345;
  EXPECT_EQ(l.text(), long_a);

  // Binary chunks copy with their bytes and grow at their end.
  Item bin;
  bin.code = 310;
  bin.bin_mut().assign({1, 2, 3});
  Item bin2 = bin;
  bin2.bin_mut().push_back(4);
  EXPECT_EQ(bin.bin(), (std::vector<unsigned char>{1, 2, 3}));
  EXPECT_EQ(bin2.bin(), (std::vector<unsigned char>{1, 2, 3, 4}));
  EXPECT_TRUE(Item().bin().empty());

  // Side-store entries let go are taken again, each by one item only.
  std::vector<Item> many;
  for (int i = 0; i < 200; ++i) many.push_back(Item::str(1, std::wstring(30, L'a' + i % 26) + std::to_wstring(i)));
  many.erase(many.begin(), many.begin() + 100);
  for (int i = 0; i < 100; ++i) many.push_back(Item::str(1, std::wstring(30, L'Q') + std::to_wstring(i)));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(many[i].text(), std::wstring(30, L'a' + (i + 100) % 26) + std::to_wstring(i + 100));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(many[100 + i].text(), std::wstring(30, L'Q') + std::to_wstring(i));
}

TEST(DbItem, HandlesReadAsNumbers) {
  struct Case {
    const wchar_t* text;
    uint64_t handle;
  } cases[] = {{L"1F", 0x1F}, {L"abc", 0xABC}, {L"FFFFFFFFFFFFFFFF", ~0ull}, {L"", 0}, {L"1G", 0},
               {L"10000000000000000", 0}};
  for (const Case& c : cases) EXPECT_EQ(Item::str(5, c.text).handle(), c.handle) << std::wstring(c.text).size();
}

// Dense, strided and scattered handles, far past the table's first size.
TEST(DbItem, HandleIndexFindsEveryRecord) {
  std::vector<Record> records(3000);
  HandleIndex index;
  auto handle_of = [](size_t i) -> uint64_t {
    if (i < 1000) return i + 1;                              // dense
    if (i < 2000) return (i << 16);                          // strided
    return (i * 0x9E3779B97F4A7C15ull) | 1;                  // scattered
  };
  for (size_t i = 0; i < records.size(); ++i) index.insert(handle_of(i), &records[i]);
  EXPECT_EQ(index.size(), records.size());
  for (size_t i = 0; i < records.size(); ++i) ASSERT_EQ(index.find(handle_of(i)), &records[i]) << i;
  EXPECT_EQ(index.find(0), nullptr);
  EXPECT_EQ(index.find(1001), nullptr);
  EXPECT_FALSE(index.contains(3ull << 40));
  index.insert(7, &records[0]);  // replaces
  EXPECT_EQ(index.find(7), &records[0]);
  EXPECT_EQ(index.size(), records.size());
}

class DbItemDrawingTest : public DbTest {};

// Texts of every kind go into a drawing and come out of acdbEntGet as they
// went in; the entity's type reads as its name.
TEST_F(DbItemDrawingTest, EntityTextsComeBackAsGiven) {
  const std::wstring texts[] = {L"kort", std::wstring(24, L'k'), std::wstring(100, L'l') + L" lang",
                                L"\u03A9 \u20AC 5,-", L"caf\u00E9"};
  for (const std::wstring& t : texts) {
    ads_point at = {1, 2, 0};
    resbuf* l = acutBuildList(RTDXF0, L"TEXT", 10, at, 40, 2.5, 1, t.c_str(), 0);
    ASSERT_EQ(acdbEntMake(l), RTNORM);
    acutRelRb(l);
    ads_name e;
    ASSERT_EQ(acdbEntLast(e), RTNORM);
    resbuf* got = acdbEntGet(e);
    EXPECT_EQ(rb_text(got, 1), t);
    EXPECT_EQ(rb_text(got, 0), L"TEXT");
    acutRelRb(got);
  }
}

}  // namespace
