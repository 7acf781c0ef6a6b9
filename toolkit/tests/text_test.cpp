// Tests of the text helpers: the answers zv_text gives the host's TEXT
// command (a height only when the current style asks for one), numbers
// formatted into texts, and text styles (fixed heights, activation, the
// default style).
#include <gtest/gtest.h>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "fixtures/fake_commands.h"
#include "platform/hostapi.h"
#include "platform/session.h"
#include "zv_text.h"
#include "zv_values.h"

namespace {

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::host_start();
    arv::host_new_drawing();
    fakecmd::install();
    double size = 2.5;
    zv_set_var(L"TEXTSIZE", ZV_T_REAL, &size);
  }
  void TearDown() override { arv::host_end(); }

  // A text style with a fixed height (0.0: variable).
  static void make_style(const wchar_t* name, double height) {
    resbuf* rec = acutBuildList(RTDXF0, L"STYLE", 2, name, 70, 0, 40, height, 41, 1.0, 50, 0.0,
                                71, 0, 42, 2.5, 3, L"txt", 0);
    ASSERT_EQ(RTNORM, acdbEntMake(rec));
    acutRelRb(rec);
  }
  static void make_current(const wchar_t* style) {
    ASSERT_EQ(0, zv_set_var(L"TEXTSTYLE", ZV_T_STRING, style));
  }
};

// The TEXT command asks a height only of a style without one; zv_text
// answers it then, so the text is placed whatever the style.
TEST_F(TextTest, TextAnswersTheHeightOnlyWhenAsked) {
  make_style(L"LOS", 0.0);
  make_style(L"VAST", 3.5);
  const Point3 p{10, 20, 0};
  make_current(L"LOS");
  EXPECT_EQ(0, zv_text(L"Wand A", p, ZvTextAngle::Units(0.0), 21));
  make_current(L"VAST");
  EXPECT_EQ(0, zv_text(L"Wand B", p, ZvTextAngle::Units(1.5), 0));
  ASSERT_EQ(2u, fakecmd::g_log.size());
  EXPECT_EQ(L"TEXT|_MC|10,20,0|2.5|0|Wand A", fakecmd::g_log[0]);
  EXPECT_EQ(L"TEXT|_L|10,20,0|1.5|Wand B", fakecmd::g_log[1]);
}

TEST_F(TextTest, UnsupportedJustificationPlacesNothing) {
  arv::transcript_clear();
  EXPECT_EQ(2, zv_text(L"x", Point3{0, 0, 0}, ZvTextAngle::Units(0.0), 3));
  EXPECT_EQ(0, zv_text_sized(Point3{0, 0, 0}, L"x", 5, ZvTextAngle::Units(0.0), 0.0));
  EXPECT_TRUE(fakecmd::g_log.empty());
  EXPECT_NE(std::wstring::npos, arv::transcript_text().find(L"DEBUG zv_text -> Type 3 not supported!"));
}

TEST_F(TextTest, NumbersAreFormattedIntoTexts) {
  make_style(L"LOS", 0.0);
  make_current(L"LOS");
  zv_text_real(Point3{0, 0, 0}, 12.6, 1, nullptr, ZvTextAngle::Units(0.0), 0.0);
  zv_text_int(Point3{0, 0, 0}, 7, 1, nullptr, ZvTextAngle::Units(0.0), 0.0);
  zv_text_real(Point3{0, 0, 0}, 2.25, 1, L"%.2lf m", ZvTextAngle::Units(0.0), 0.0);
  // A format that does not fit the value is used as it stands.
  zv_text_int(Point3{0, 0, 0}, 7, 1, L"%s stuks", ZvTextAngle::Units(0.0), 0.0);
  ASSERT_EQ(4u, fakecmd::g_log.size());
  EXPECT_EQ(L"TEXT|_C|0,0,0|2.5|0|13", fakecmd::g_log[0]);
  EXPECT_EQ(L"TEXT|_C|0,0,0|2.5|0|7", fakecmd::g_log[1]);
  EXPECT_EQ(L"TEXT|_C|0,0,0|2.5|0|2.25 m", fakecmd::g_log[2]);
  EXPECT_EQ(L"TEXT|_C|0,0,0|2.5|0|%s stuks", fakecmd::g_log[3]);
}

TEST_F(TextTest, SizedTextGivesTheStyleItsHeight) {
  make_style(L"LOS", 0.0);
  make_current(L"LOS");
  EXPECT_EQ(0, zv_text_sized(Point3{1, 2, 0}, L"As 1", 0, ZvTextAngle::Units(0.0), 5.0));
  EXPECT_DOUBLE_EQ(5.0, zv_textstyle_get_height(L"LOS"));
  ASSERT_EQ(2u, fakecmd::g_log.size());
  EXPECT_EQ(L"TEXTSTYLE|LOS", fakecmd::g_log[0]);
  EXPECT_EQ(L"TEXT|_L|1,2,0|0|As 1", fakecmd::g_log[1]);
}

TEST_F(TextTest, TextStyles) {
  EXPECT_EQ(1, zv_textstyle_activate(L"STANDARD", -1.0));
  EXPECT_TRUE(fakecmd::g_log.empty());
  EXPECT_DOUBLE_EQ(0.0, zv_textstyle_get_height(L"GEENSTIJL"));
  // Without ZVFONT the default is the current style.
  make_style(L"VAST", 3.5);
  make_current(L"VAST");
  wchar_t name[32];
  EXPECT_EQ(0, zv_textstyle_default_name(name));
  EXPECT_STREQ(L"VAST", name);
  EXPECT_DOUBLE_EQ(3.5, zv_textstyle_default_height());
  EXPECT_DOUBLE_EQ(3.5, zv_textstyle_get_height(nullptr));
  zv_textstyle_create(L"ZVFONT");
  zv_textstyle_create(L"ZVFONT");  // a second time changes nothing
  EXPECT_EQ(0, zv_textstyle_default_name(name));
  EXPECT_STREQ(L"ZVFONT", name);
  EXPECT_DOUBLE_EQ(0.0, zv_textstyle_default_height());
  zv_textstyle_activate_zvfont(1.8);
  EXPECT_DOUBLE_EQ(1.8, zv_textstyle_get_height(L"ZVFONT"));
  EXPECT_EQ((std::vector<std::wstring>{L"TEXTSTYLE|ZVFONT"}), fakecmd::g_log);
  wchar_t current[32] = L"";
  zv_get_var(L"TEXTSTYLE", ZV_T_STRING, current);
  EXPECT_STREQ(L"ZVFONT", current);
  EXPECT_EQ(0, zv_textstyle_reset());
  EXPECT_DOUBLE_EQ(0.0, zv_textstyle_get_height(L"ZVFONT"));
}

}  // namespace
