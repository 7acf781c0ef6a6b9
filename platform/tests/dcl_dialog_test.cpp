// Dialogs through the ads_* calls: tile values, lists, radio clusters,
// modes, images, positions, and the dialog that is shown without being run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "arx/adsdlg.h"
#include "dcl_fixture.h"
#include "platform/session.h"

namespace {

class DclDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::dcl_reset();
    arv::input_clear();
    arv::transcript_clear();
    ASSERT_EQ(ads_load_dialog(fixture(L"proef.dcl").c_str(), &id_), RTNORM) << arv::dcl_last_error();
    ASSERT_EQ(ads_new_dialog(L"proef_main", id_, NULLCB, &h_), RTNORM);
  }
  void TearDown() override { arv::dcl_reset(); }

  std::wstring get(const wchar_t* key, int maxlen = 256) {
    ACHAR buf[256];
    if (ads_get_tile(h_, key, buf, maxlen) != RTNORM) return L"<error>";
    return buf;
  }

  int id_ = -1;
  ads_hdlg h_ = nullptr;
};

TEST_F(DclDialog, InitialValuesComeFromTheFile) {
  EXPECT_EQ(get(L"namen"), L"1");
  EXPECT_EQ(get(L"niveau"), L"2");
  EXPECT_EQ(get(L"naam"), L"PIET");
  EXPECT_EQ(get(L"soort"), L"1_soort");
  EXPECT_EQ(get(L"0_soort"), L"0");
  EXPECT_EQ(get(L"1_soort"), L"1");
  EXPECT_EQ(get(L"vlag"), L"0");
  EXPECT_EQ(get(L"draai"), L"90");
  EXPECT_EQ(get(L"uitleg"), L"Hoogstens vier tekens");  // a text shows its label
  EXPECT_EQ(arv::dcl_list_items(h_, L"niveau"), (std::vector<std::wstring>{L"0", L"1", L"2"}));
  EXPECT_EQ(arv::dcl_focus(h_), L"naam");
  EXPECT_EQ(get(L"geen"), L"<error>");
  // The value is cut to the caller's length, terminator included.
  EXPECT_EQ(get(L"naam", 3), L"PI");
}

TEST_F(DclDialog, SetTileFollowsEachKindsRules) {
  struct Case {
    const wchar_t* key;
    const wchar_t* set;
    const wchar_t* expect;
  } cases[] = {
      {L"namen", L"0 2 5", L"0 2 5"},    // multiple_select keeps every index
      {L"namen", L"4 9 1", L"4 1"},      // indices beyond the list are dropped
      {L"niveau", L"1 2", L"1"},         // a popup list shows one
      {L"niveau", L"7", L""},
      {L"naam", L"LANGER DAN VIER", L"LANGER DAN VIER"},  // edit_limit binds the user only
      {L"vlag", L"1", L"1"},
      {L"soort", L"0_soort", L"0_soort"},
      {L"soort", L"nergens", L""},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(ads_set_tile(h_, c.key, c.set), RTNORM) << c.key;
    EXPECT_EQ(get(c.key), c.expect) << c.key << L" := " << c.set;
  }
  EXPECT_EQ(ads_set_tile(h_, L"geen", L"1"), RTERROR);
  EXPECT_EQ(ads_set_tile(h_, L"naam", nullptr), RTERROR);
}

TEST_F(DclDialog, RadioButtonsAndClusterStayInStep) {
  ASSERT_EQ(ads_set_tile(h_, L"0_soort", L"1"), RTNORM);
  EXPECT_EQ(get(L"soort"), L"0_soort");
  EXPECT_EQ(get(L"1_soort"), L"0");
  ASSERT_EQ(ads_set_tile(h_, L"soort", L"1_soort"), RTNORM);
  EXPECT_EQ(get(L"0_soort"), L"0");
  EXPECT_EQ(get(L"1_soort"), L"1");
  ASSERT_EQ(ads_set_tile(h_, L"1_soort", L"0"), RTNORM);
  EXPECT_EQ(get(L"soort"), L"");
}

TEST_F(DclDialog, ListOperationsNewAppendChange) {
  ASSERT_EQ(ads_start_list(h_, L"namen", LIST_NEW, 0), RTNORM);
  for (const wchar_t* s : {L"A10", L"A2", L"B"}) EXPECT_EQ(ads_add_list(s), RTNORM);
  ASSERT_EQ(ads_end_list(), RTNORM);
  EXPECT_EQ(get(L"namen"), L"");  // a new list starts without a selection
  ASSERT_EQ(ads_set_tile(h_, L"namen", L"2"), RTNORM);

  ASSERT_EQ(ads_start_list(h_, L"namen", LIST_APPEND, 0), RTNORM);
  ads_add_list(L"C");
  ads_end_list();
  ASSERT_EQ(ads_start_list(h_, L"namen", LIST_CHANGE, 1), RTNORM);
  ads_add_list(L"X");
  ads_end_list();
  EXPECT_EQ(arv::dcl_list_items(h_, L"namen"), (std::vector<std::wstring>{L"A10", L"X", L"B", L"C"}));
  EXPECT_EQ(get(L"namen"), L"2");  // appending and changing keep the selection

  // A shorter new list drops a selection that no longer exists.
  ads_start_list(h_, L"namen", LIST_NEW, 0);
  ads_end_list();
  EXPECT_EQ(arv::dcl_list_items(h_, L"namen").size(), 0u);

  EXPECT_EQ(ads_start_list(h_, L"naam", LIST_NEW, 0), RTERROR);  // not a list
  EXPECT_EQ(ads_add_list(L"x"), RTERROR);                        // so none is open
  EXPECT_EQ(ads_end_list(), RTERROR);
  EXPECT_EQ(ads_start_list(h_, L"namen", LIST_CHANGE, 5), RTERROR);
  EXPECT_EQ(ads_start_list(h_, L"namen", 9, 0), RTERROR);
}

TEST_F(DclDialog, ModesDisableClustersFocusAndFlipHighlight) {
  ASSERT_EQ(ads_mode_tile(h_, L"extra", MODE_DISABLE), RTNORM);
  EXPECT_FALSE(arv::dcl_tile_enabled(h_, L"vlag"));  // inside the disabled column
  EXPECT_FALSE(arv::dcl_tile_enabled(h_, L"draai"));
  EXPECT_TRUE(arv::dcl_tile_enabled(h_, L"naam"));
  ads_mode_tile(h_, L"extra", MODE_ENABLE);
  EXPECT_TRUE(arv::dcl_tile_enabled(h_, L"vlag"));

  ads_mode_tile(h_, L"niveau", MODE_SETFOCUS);
  EXPECT_EQ(arv::dcl_focus(h_), L"niveau");
  ads_mode_tile(h_, L"plaatje", MODE_FLIP);
  EXPECT_TRUE(arv::dcl_tile_highlighted(h_, L"plaatje"));
  ads_mode_tile(h_, L"plaatje", MODE_FLIP);
  EXPECT_FALSE(arv::dcl_tile_highlighted(h_, L"plaatje"));
  EXPECT_EQ(ads_mode_tile(h_, L"plaatje", 5), RTERROR);
  EXPECT_EQ(ads_mode_tile(h_, L"geen", MODE_ENABLE), RTERROR);
}

TEST_F(DclDialog, ImagesKeepTheirDrawingCallsInOrder) {
  short cx = 0, cy = 0;
  ASSERT_EQ(ads_dimensions_tile(h_, L"plaatje", &cx, &cy), RTNORM);
  EXPECT_EQ(cx, 120);  // 20 character cells of 6 pixels
  EXPECT_EQ(cy, 52);   // 4 cells of 13

  EXPECT_EQ(ads_vector_image(0, 0, 1, 1, 1), RTERROR);  // no image open
  ASSERT_EQ(ads_start_image(h_, L"plaatje"), RTNORM);
  ads_fill_image(0, 0, cx, cy, -15);
  ads_vector_image(0, 0, cx - 1, 0, 1);
  ads_slide_image(0, 0, cx, cy, L"GILDRUM.SLB(stype_1)");
  ASSERT_EQ(ads_end_image(), RTNORM);
  EXPECT_EQ(ads_end_image(), RTERROR);
  EXPECT_EQ(ads_fill_image(0, 0, 1, 1, 1), RTERROR);

  auto calls = arv::dcl_image_calls(h_, L"plaatje");
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, arv::DclImageCall::Fill);
  EXPECT_EQ(calls[0].x2, 120);
  EXPECT_EQ(calls[0].color, -15);
  EXPECT_EQ(calls[1].kind, arv::DclImageCall::Vector);
  EXPECT_EQ(calls[1].x2, 119);
  EXPECT_EQ(calls[2].kind, arv::DclImageCall::Slide);
  EXPECT_EQ(calls[2].slide, L"GILDRUM.SLB(stype_1)");

  EXPECT_EQ(ads_start_image(h_, L"naam"), RTERROR);  // not an image
}

TEST_F(DclDialog, ShownButNeverStartedDialogWorksUntilDone) {
  ads_hdlg bar = nullptr;
  ASSERT_EQ(ads_new_dialog(L"proef_balk", id_, NULLCB, &bar), RTNORM);
  short cx = 0, cy = 0;
  ads_dimensions_tile(bar, L"percentage_bar", &cx, &cy);
  EXPECT_EQ(cx, 200);
  EXPECT_EQ(cy, 17);
  ads_set_tile(bar, L"header", L"Bezig met tellen");
  ads_start_image(bar, L"percentage_bar");
  for (short x = 0; x < 40; ++x) ads_vector_image(x, 0, x, 16, 1);
  ads_end_image();
  EXPECT_FALSE(arv::dcl_dialog_active());  // shown, not running
  EXPECT_EQ(arv::dcl_image_calls(bar, L"percentage_bar").size(), 40u);

  ASSERT_EQ(ads_done_dialog(bar, 1), RTNORM);
  EXPECT_EQ(ads_set_tile(bar, L"header", L"x"), RTERROR);  // gone at once
  EXPECT_EQ(ads_start_dialog(bar, nullptr), RTERROR);
  const std::wstring& tr = arv::transcript_text();
  EXPECT_NE(tr.find(L"[Dialog \"Bezig\" (proef_balk), shown while the command worked]"), std::wstring::npos) << tr;
  EXPECT_NE(tr.find(L"text header = \"Bezig met tellen\""), std::wstring::npos) << tr;
  EXPECT_NE(tr.find(L"(200x17, 40 drawing calls)"), std::wstring::npos) << tr;

  // ads_term_dialog closes whatever is still open.
  ASSERT_EQ(ads_new_dialog(L"proef_balk", id_, NULLCB, &bar), RTNORM);
  EXPECT_EQ(arv::dcl_open_dialogs().size(), 2u);
  ads_term_dialog();
  EXPECT_TRUE(arv::dcl_open_dialogs().empty());
}

TEST_F(DclDialog, HandlesAreNeverReusedAndStaleOnesFail) {
  ads_hdlg first = h_;
  ads_done_dialog(first, 0);
  ads_hdlg second = nullptr;
  ASSERT_EQ(ads_new_dialog(L"proef_main", id_, NULLCB, &second), RTNORM);
  EXPECT_NE(first, second);
  EXPECT_EQ(ads_get_tile(first, L"naam", nullptr, 0), RTERROR);
  EXPECT_EQ(ads_action_tile(first, L"accept", NULLCB), RTERROR);
  EXPECT_EQ(ads_done_dialog(first, 1), RTERROR);
  ads_done_dialog(second, 0);
}

TEST_F(DclDialog, PositionsCentredFirstThenAsGiven) {
  int x = 0, y = 0;
  ASSERT_EQ(ads_done_positioned_dialog(h_, 1, &x, &y), RTNORM);
  EXPECT_GT(x, 0);
  EXPECT_GT(y, 0);
  ads_hdlg h = nullptr;
  ASSERT_EQ(ads_new_positioned_dialog(L"proef_main", id_, NULLCB, 33, 44, &h), RTNORM);
  int x2 = 0, y2 = 0;
  ads_done_positioned_dialog(h, 1, &x2, &y2);
  EXPECT_EQ(x2, 33);
  EXPECT_EQ(y2, 44);
  ASSERT_EQ(ads_new_positioned_dialog(L"proef_main", id_, NULLCB, -1, -1, &h), RTNORM);
  ads_done_positioned_dialog(h, 1, &x2, &y2);
  EXPECT_EQ(x2, x);  // -1 centres as the plain form does
  EXPECT_EQ(y2, y);
}

}  // namespace
