// The codes of grid lines by kind, start, interval and user list, stepped
// from line to line as a draw steps them, with the letter that follows H
// from the user settings file; and the check of a user code list.
#include "annotation/grid/tek_grid.h"
#include "gildrum_fixture.h"

using namespace gildrumtest;

namespace {

class GridCodes : public GildrumSession {
 protected:
  void prepare() override { install_.write(kUserFile, "[Voorkeur]\nVervolgStramienLetter=Jan\n"); }
  // The codes of n lines of row 0 with that kind, start and interval.
  std::vector<std::wstring> codes(int kind, const wchar_t* start, int interval, int n) {
    std::vector<std::wstring> out;
    inCommand([&] {
      tek_grid_state_reset();
      GridDialogState& s = tek_grid_state;
      s.codeKind[0] = kind;
      s.interval[0] = interval;
      if (kind == TEK_CODE_NUMBERS) s.startNumber[0] = int(wcstol(start, nullptr, 10));
      if (kind == TEK_CODE_LETTERS) wcsncpy(s.startLetters[0], start, TEK_GRID_START_LEN - 1);
      if (kind == TEK_CODE_LIST) wcsncpy(s.codeList[0], start, TEK_GRID_CODES_LEN - 1);
      wchar_t code[TEK_GRID_CODE_LEN] = L"";
      for (int step = 0; step < n; ++step) {
        tek_grid_row_code(code, 0, step);
        out.push_back(code);
      }
    });
    return out;
  }
  using V = std::vector<std::wstring>;
};

TEST_F(GridCodes, KindsIntervalsAndLists) {
  EXPECT_EQ(codes(TEK_CODE_NUMBERS, L"1", 2, 3), (V{L"1", L"3", L"5"}));
  EXPECT_EQ(codes(TEK_CODE_NUMBERS, L"3", -1, 3), (V{L"3", L"2", L"1"}));
  // VervolgStramienLetter: only its first letter counts.
  EXPECT_EQ(codes(TEK_CODE_LETTERS, L"H", 1, 3), (V{L"H", L"J", L"K"}));
  EXPECT_EQ(codes(TEK_CODE_LETTERS, L"C", -1, 3), (V{L"C", L"B", L"A"}));
  EXPECT_EQ(codes(TEK_CODE_LIST, L"A,B,C", 1, 5), (V{L"A", L"B", L"C", L"C", L"C"}));
  EXPECT_EQ(codes(TEK_CODE_LIST, L"1>3", 1, 4), (V{L"1", L"2", L"3", L"3"}));
  EXPECT_EQ(codes(TEK_CODE_LIST, L"C<A", 1, 4), (V{L"C", L"B", L"A", L"A"}));
  EXPECT_EQ(codes(TEK_CODE_LIST, L"A;X>Z", 1, 5), (V{L"A", L"X", L"Y", L"Z", L"Z"}));
  EXPECT_EQ(codes(TEK_CODE_NONE, L"", 1, 2), (V{L"", L""}));
}

// A range whose walk never meets the code before it nor its end code (5,
// 6, ... 99, 00 ... never reach "A" or "3") still ends, passed over.
TEST_F(GridCodes, RangeThatNeverMeetsItsEndIsPassedOver) {
  EXPECT_EQ(codes(TEK_CODE_LIST, L"5>3,A", 1, 4), (V{L"5", L"A", L"A", L"A"}));
}

TEST_F(GridCodes, UserListCheck) {
  EXPECT_EQ(tek_grid_code_list_check(L"A,B;C"), 0);
  EXPECT_EQ(tek_grid_code_list_check(L"1>3,z<a"), 0);
  EXPECT_EQ(tek_grid_code_list_check(L"A-C"), 2);
  EXPECT_EQ(tek_grid_code_list_check(L""), -1);
}

}  // namespace
