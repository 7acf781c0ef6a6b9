// Tests of the percentage bar, the activity indicator and the tile helpers:
// what the bar draws for each step, that it stays inside its 200 pixels for
// any total and value, and that it closes on every way out of a loop.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fixtures/t7/dcl_fixture.h"
#include "zv_drawvars.h"

namespace {

// DclTest supplies the dialog file and the value() and tiles() helpers; bar holds the dialog
// opened by the last open().
class Progress : public DclTest {
 protected:
  ads_hdlg bar = nullptr;

  // Asserts that the open succeeded and that the bar is now the top dialog; later helpers read
  // image calls from that handle.
  void open(double total) {
    ASSERT_EQ(zv_progress_open(total, L"Kop", L"Uitleg"), 0);
    bar = arv::dcl_top_dialog();
    ASSERT_NE(bar, nullptr);
  }
  // The pixel columns drawn since the last call, as [first, last] runs.
  std::vector<std::pair<int, int>> drawn() {
    // Each Vector call must be one vertical column from y 0 to 16 in colour 1.
    std::vector<std::pair<int, int>> runs;
    for (const arv::DclImageCall& c : arv::dcl_image_calls(bar, L"percentage_bar")) {
      if (c.kind != arv::DclImageCall::Vector) continue;
      EXPECT_EQ(c.x1, c.x2);
      EXPECT_EQ(c.y1, 0);
      EXPECT_EQ(c.y2, 16);
      EXPECT_EQ(c.color, 1);
      // Adjacent columns merge into one run, so columns 0, 1 and 2 give {0,2}. A repeated or
      // skipped column starts a new run, which would show up in the expected lists.
      if (!runs.empty() && runs.back().second + 1 == c.x1) runs.back().second = c.x1;
      else runs.push_back({c.x1, c.x1});
    }
    // Clearing the record makes the next call return only newer drawing.
    arv::dcl_clear_image_calls(bar, L"percentage_bar");
    return runs;
  }
  using Runs = std::vector<std::pair<int, int>>;
};

TEST_F(Progress, OpenShowsTextsAndAnEmptyBar) {
  // Opening draws one Fill in colour 5 across the whole 200-pixel tile as the empty bar.
  open(50);
  EXPECT_EQ(value(bar, L"header"), L"Kop");
  EXPECT_EQ(value(bar, L"info_txt"), L"Uitleg");
  auto calls = arv::dcl_image_calls(bar, L"percentage_bar");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, arv::DclImageCall::Fill);
  EXPECT_EQ(calls[0].color, 5);
  EXPECT_EQ(calls[0].x2, 200) << "the tile is 200 pixels wide";
}

TEST_F(Progress, StepsDrawOnlyTheNewColumns) {
  open(50);
  arv::dcl_clear_image_calls(bar, L"percentage_bar");
  // Steps give the current value, not an increment. With total 50, 10 gives 40 columns (0..39) and
  // 20 gives 80, so only 40..79 are added; 20 again adds nothing.
  zv_progress_step(10);
  EXPECT_EQ(drawn(), (Runs{{0, 39}}));
  zv_progress_step(20);
  EXPECT_EQ(drawn(), (Runs{{40, 79}}));
  zv_progress_step(20);
  EXPECT_EQ(drawn(), Runs{});
  // Closing ends the dialog and forgets the run.
  EXPECT_EQ(zv_progress_close(), 0);
  EXPECT_TRUE(arv::dcl_open_dialogs().empty());
  // Closing removes the stored total and current column count.
  EXPECT_EQ(zv_var_find(zv_var_store(), ZV_VAR_PERCENTAGE_TOT, ZV_T_REAL), nullptr);
  EXPECT_EQ(zv_var_find(zv_var_store(), ZV_VAR_PERCENTAGE_CUR, ZV_T_SHORT), nullptr);
}

// Columns are value/total*200, truncated and kept within 0..200. 49.9/100 gives 99.8, so 99; 1/3
// gives 66; a zero or negative total gives 0; a tiny total or a huge value gives 200.
TEST_F(Progress, LengthStaysInsideTheBarForAnyTotalAndValue) {
  const struct {
    double total, value;
    int length;  // columns drawn
  } cases[] = {{100, 49.9, 99}, {3, 1, 66},     {0, 5, 0},        {10, 1e9, 200},
               {10, -3, 0},     {1e-300, 1, 200}, {100, 150000, 200}, {-5, 2, 0}};
  for (const auto& c : cases) {
    open(c.total);
    arv::dcl_clear_image_calls(bar, L"percentage_bar");
    zv_progress_step(c.value);
    Runs got = drawn();
    Runs want = c.length ? Runs{{0, c.length - 1}} : Runs{};
    EXPECT_EQ(got, want) << c.total << " / " << c.value;
    int32_t cur = -1;
    // The stored current value equals the columns drawn.
    zv_var_get_short(zv_var_store(), ZV_VAR_PERCENTAGE_CUR, &cur);
    EXPECT_EQ(cur, c.length);
    zv_progress_close();
  }
}

TEST_F(Progress, LongLoopDrawsEachColumnOnceAndResetStartsAgain) {
  open(100000);
  arv::dcl_clear_image_calls(bar, L"percentage_bar");
  for (int i = 1; i <= 100000; ++i) zv_progress_step(i);
  // One run 0..199 over 100000 steps means each column was drawn exactly once, since drawn() would
  // split a repeat into a new run.
  EXPECT_EQ(drawn(), (Runs{{0, 199}}));
  // Reset redraws the empty Fill and keeps the total, so 50000 then gives 100 columns.
  zv_progress_reset();
  auto calls = arv::dcl_image_calls(bar, L"percentage_bar");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, arv::DclImageCall::Fill);
  arv::dcl_clear_image_calls(bar, L"percentage_bar");
  zv_progress_step(50000);
  EXPECT_EQ(drawn(), (Runs{{0, 99}})) << "the same total, from empty";
  // A reset with a new total of 10 makes a step of 10 fill all 200 columns.
  zv_progress_reset(nullptr, 10);
  arv::dcl_clear_image_calls(bar, L"percentage_bar");
  zv_progress_step(10);
  EXPECT_EQ(drawn(), (Runs{{0, 199}}));
}

TEST_F(Progress, EveryWayOutIsSafe) {
  // Without a dialog file the bar does not open; the loop runs without it.
  zv_set_dcl_id(-1);
  EXPECT_EQ(zv_progress_open(10, nullptr, nullptr), 1);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(zv_progress_step(i), 0);
  EXPECT_NE(zv_progress_close(), 0);
  zv_set_dcl_id(toolkitDcl);
  // Broken off half-way, closed twice; a second open replaces the first.
  open(10);
  zv_progress_step(5);
  // A second open leaves one dialog, and a second close returns non-zero.
  open(10);
  EXPECT_EQ(arv::dcl_open_dialogs().size(), 1u);
  EXPECT_EQ(zv_progress_close(), 0);
  EXPECT_NE(zv_progress_close(), 0);
  EXPECT_TRUE(arv::dcl_open_dialogs().empty());
}

TEST_F(Progress, SpinnerTurnsEveryIntervalthCount) {
  zv_spinner_init(5);
  for (int i = 1; i <= 20; ++i) zv_spinner_step(i);
  // An interval of 5 over 20 counts turns four times; each turn prints a backspace and the next of
  // | / - \.
  EXPECT_EQ(arv::transcript_text(), L"\b|\b/\b-\b\\");
}

TEST_F(Progress, SpinnerWithoutSoundIntervalPrintsNothing) {
  // Steps before any init, and inits of 0 or below, print nothing.
  for (int i = 1; i <= 4; ++i) zv_spinner_step(i);  // never started
  zv_spinner_init(0);
  for (int i = 0; i <= 4; ++i) zv_spinner_step(i);
  zv_spinner_init(-3);
  for (int i = 0; i <= 4; ++i) zv_spinner_step(i);
  EXPECT_EQ(arv::transcript_text(), L"");
}

TEST_F(Progress, SpinnerPositionPastTheShortRangeKeepsTurning) {
  zv_spinner_init(1);
  // The stored position starts at the 16-bit maximum, yet the next three steps still print the
  // following symbols of the cycle.
  zv_var_set_short(zv_var_store(), ZV_VAR_STATUS_SYMBOL, 32767, 0);
  zv_spinner_step(1);
  zv_spinner_step(2);
  zv_spinner_step(3);
  EXPECT_EQ(arv::transcript_text(), L"\b\\\b|\b/");
}

TEST_F(Progress, TileNumbers) {
  ads_hdlg d = tiles();
  int32_t i = -1;
  double r = -1;
  // "12abc" reads as 12 with result 0. An empty tile returns 1 and writes 0.
  ads_set_tile(d, L"maat", L"12abc");
  EXPECT_EQ(zv_tile_get_int(d, L"maat", &i), 0);
  EXPECT_EQ(i, 12);
  EXPECT_EQ(zv_tile_get_real(d, L"maat", &r), 0);
  EXPECT_EQ(r, 12.0);
  ads_set_tile(d, L"maat", L"");
  EXPECT_EQ(zv_tile_get_int(d, L"maat", &i), 1);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(zv_tile_get_real(d, L"maat", &r), 1);
  EXPECT_EQ(r, 0.0);
  // A null format shows six decimals. An empty format shows the plain integer, and a format that
  // does not fit the value, such as %s, is shown literally.
  zv_tile_set_real(d, L"maat", nullptr, 2.5);
  EXPECT_EQ(value(d, L"maat"), L"2.500000");
  zv_tile_set_real(d, L"maat", L"%.1lf mm", 2.0);
  EXPECT_EQ(value(d, L"maat"), L"2.0 mm");
  zv_tile_set_int(d, L"maat", L"", -7);
  EXPECT_EQ(value(d, L"maat"), L"-7");
  zv_tile_set_int(d, L"maat", L"%03d", 7);
  EXPECT_EQ(value(d, L"maat"), L"007");
  zv_tile_set_int(d, L"maat", L"%s", 7);  // a format that does not fit shows as it stands
  EXPECT_EQ(value(d, L"maat"), L"%s");
}

TEST_F(Progress, ImageTileFillFrameAndSlide) {
  ads_hdlg d = tiles();
  short w = 0, h = 0;
  ASSERT_EQ(ads_dimensions_tile(d, L"img", &w, &h), RTNORM);
  // The frame is four lines from the top-left corner clockwise, in colour 3, with r and b one
  // pixel inside the tile's width and height.
  EXPECT_EQ(zv_tile_frame(d, L"img", 3), RTNORM);
  auto calls = arv::dcl_image_calls(d, L"img");
  ASSERT_EQ(calls.size(), 4u);
  const short r = static_cast<short>(w - 1), b = static_cast<short>(h - 1);
  const short want[4][4] = {{0, 0, r, 0}, {r, 0, r, b}, {r, b, 0, b}, {0, b, 0, 0}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(calls[k].x1, want[k][0]);
    EXPECT_EQ(calls[k].y1, want[k][1]);
    EXPECT_EQ(calls[k].x2, want[k][2]);
    EXPECT_EQ(calls[k].y2, want[k][3]);
    EXPECT_EQ(calls[k].color, 3);
  }
  arv::dcl_clear_image_calls(d, L"img");
  // A slide fills the whole tile, from 0 to its width and height.
  zv_tile_slide(d, L"img", L"palen(p18)");
  calls = arv::dcl_image_calls(d, L"img");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].slide, L"palen(p18)");
  EXPECT_EQ(calls[0].x2, w);
  EXPECT_EQ(calls[0].y2, h);
  // Filling an unknown tile gives RTERROR.
  EXPECT_EQ(zv_tile_fill(d, L"geen", 1), RTERROR);
}

TEST_F(Progress, CountNonNumeric) {
  const struct {
    const wchar_t* text;
    int count;
  } cases[] = {{L"-12.5e3", -1}, {L"abc", -3}, {L"+1.5", 0}, {L"", 0}, {nullptr, 0}, {L"1 2", -1}};
  for (const auto& c : cases) EXPECT_EQ(zv_count_non_numeric(c.text), c.count) << (c.text ? c.text : L"null");
}

}  // namespace
