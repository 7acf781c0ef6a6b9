// qvahernummer as a user runs it: the eight orders of rows and columns with
// and without the row tolerance, the start number, the warning about piles
// closer than the minimum distance, and the dialog's refusals.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/tek_entry.h"
#include "foundations/tek_piles.h"
#include "profile_draw_fixture.h"

using namespace gildrumtest;

namespace {

std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

using Numbers = std::map<std::pair<long, long>, std::wstring>;

class PileRenumber : public GildrumSession {
 protected:
  EntryPoint entry() override { return acrxEntryPoint; }
  void prepare() override {
    fs::copy_file(appdir() / "PAAL1.dxf", install_.dir() / "PAAL1.dxf");
  }
  void piles(const std::vector<std::pair<int, int>>& at) {
    run(L"ERASE\nALL\n\n");
    for (auto [x, y] : at)
      run(L"qvapaalin\n@set nummer 0\n@check enkel 1\n@ok\n" + std::to_wstring(x) + L"," +
          std::to_wstring(y) + L"\n");
  }
  // The number of each pile by its position.
  static Numbers numbers() {
    Numbers out;
    std::pair<long, long> at{};
    for (const Drawn& d : drawing_entities(TEK_PILE_APP)) {
      if (d.type() == L"INSERT") at = {std::lround(d.point(10)[0]), std::lround(d.point(10)[1])};
      else if (d.type() == L"ATTRIB" && d.text(2) == L"PAALNR") out[at] = d.text(1);
    }
    return out;
  }
};

TEST_F(PileRenumber, RowsOfPilesNumberTopRowFirstLeftToRight) {
  run(L"qvapaalin\n@set nummer 0\n@check array 1\n@set maat_hor 3*1000\n@set maat_ver 2000\n@ok\n"
      L"0,0\n\n");
  std::wstring t = run(L"qvahernummer\n@ok\nALL\n\n");
  EXPECT_FALSE(has(t, L"[message box")) << narrow(t);
  EXPECT_TRUE(has(t, L"Aantal palen: 8")) << narrow(t);
  Numbers want = {{{0, 2000}, L"1"}, {{1000, 2000}, L"2"}, {{2000, 2000}, L"3"}, {{3000, 2000}, L"4"},
                  {{0, 0}, L"5"},    {{1000, 0}, L"6"},    {{2000, 0}, L"7"},    {{3000, 0}, L"8"}};
  EXPECT_EQ(numbers(), want) << narrow(t);
}

TEST_F(PileRenumber, OrdersAndTolerance) {
  struct Case {
    const wchar_t* entries;  // dialog lines before OK
    Numbers want;
  } cases[] = {
      // (0,0) and (1000,50) form one row within the tolerance of 100.
      {L"", {{{500, 2000}, L"1"}, {{0, 0}, L"2"}, {{1000, 50}, L"3"}}},
      {L"@check use_fuzz 0\n", {{{500, 2000}, L"1"}, {{1000, 50}, L"2"}, {{0, 0}, L"3"}}},
      // Columns right to left, each top to bottom.
      {L"@check use_fuzz 1\n@press 6_sort\n", {{{1000, 50}, L"1"}, {{500, 2000}, L"2"}, {{0, 0}, L"3"}}},
      // Rows bottom to top, right to left; the start number 101.
      {L"@press 4_sort\n@set start_nummer 101\n",
       {{{1000, 50}, L"101"}, {{0, 0}, L"102"}, {{500, 2000}, L"103"}}},
  };
  piles({{0, 0}, {1000, 50}, {500, 2000}});
  for (const Case& c : cases) {
    std::wstring t = run(L"qvahernummer\n" + std::wstring(c.entries) + L"@ok\nALL\n\n");
    EXPECT_EQ(numbers(), c.want) << narrow(c.entries) << "\n" << narrow(t);
  }
  // A chain of piles each within the tolerance of the next (y 0, 80, 160):
  // the row starts at the top pile and takes what lies within 100 of it,
  // whatever the order they were placed in.
  for (const std::vector<std::pair<int, int>>& placed :
       {std::vector<std::pair<int, int>>{{100, 0}, {300, 80}, {200, 160}},
        std::vector<std::pair<int, int>>{{200, 160}, {100, 0}, {300, 80}}}) {
    piles(placed);
    std::wstring t = run(L"qvahernummer\n@press 1_sort\n@set start_nummer 1\n@check use_fuzz 1\n"
                         L"@set fuzz_faktor 100\n@check check_dubbel 0\n@ok\nALL\n\n");
    EXPECT_EQ(numbers(), (Numbers{{{200, 160}, L"1"}, {{300, 80}, L"2"}, {{100, 0}, L"3"}})) << narrow(t);
  }
  // Equal keys keep the selection order: two piles on one spot.
  piles({{0, 0}, {0, 0}});
  run(L"qvahernummer\n@press 1_sort\n@set start_nummer 1\n@check check_dubbel 0\n@ok\nALL\n\n");
  std::vector<std::wstring> got;
  for (const Drawn& d : drawing_entities(TEK_PILE_APP))
    if (d.type() == L"ATTRIB") got.push_back(d.text(1));
  EXPECT_EQ(got, (std::vector<std::wstring>{L"1", L"2"}));
}

TEST_F(PileRenumber, ClosePilesAreReportedOncePerPair) {
  piles({{0, 0}, {150, 0}, {5000, 0}});
  std::wstring t = run(L"qvahernummer\n@check check_dubbel 1\n@ok\nALL\n\n");
  EXPECT_EQ(count(t, L"[message box"), 1) << narrow(t);
  EXPECT_TRUE(has(t, L"paal 1 en paal 2")) << narrow(t);
  t = run(L"qvahernummer\n@check check_dubbel 0\n@ok\nALL\n\n");
  EXPECT_FALSE(has(t, L"[message box")) << narrow(t);
}

// Close pairs across the cells the check sorts piles into (side by side,
// corner to corner, below 0, one above the other): every pair closer than
// 200 is reported once, in the order of its two numbers, and no other.
TEST_F(PileRenumber, ClosePairsAcrossCellsInNumberOrder) {
  piles({{199, 0}, {201, 0}, {399, 199}, {401, 201}, {-1, -1}, {1, 1}, {1000, 1000}, {1000, 1199}, {3000, 3000}});
  std::wstring t = run(L"qvahernummer\n@check check_dubbel 1\n@ok\nALL\n\n");
  std::vector<std::pair<int, int>> want;
  const Numbers got = numbers();
  for (const auto& [a, na] : got)
    for (const auto& [b, nb] : got) {
      const int p = std::stoi(na), q = std::stoi(nb);
      if (p < q && std::hypot(double(a.first - b.first), double(a.second - b.second)) < 200) want.push_back({p, q});
    }
  std::sort(want.begin(), want.end());
  ASSERT_EQ(want.size(), 5u) << narrow(t);
  EXPECT_EQ(count(t, L"[message box"), 5) << narrow(t);
  size_t at = 0;
  for (auto [p, q] : want) {
    at = t.find(L"paal " + std::to_wstring(p) + L" en paal " + std::to_wstring(q), at);
    ASSERT_NE(at, std::wstring::npos) << p << " " << q << "\n" << narrow(t);
  }
}

TEST_F(PileRenumber, DialogRefusesABadStartOrTolerance) {
  piles({{0, 0}});
  std::wstring t = run(L"qvahernummer\n@set start_nummer 1a\n@ok\n@set start_nummer 5\n"
                       L"@set fuzz_faktor 0\n@ok\n@cancel\n");
  EXPECT_TRUE(has(t, L"Het startnummer is geen geheel getal.")) << narrow(t);
  EXPECT_TRUE(has(t, L"De tolerantie is geen getal groter dan 0.")) << narrow(t);
  EXPECT_EQ(numbers().begin()->second, L"0");
}

}  // namespace
