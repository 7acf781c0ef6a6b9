// Tests of the DCL dialog helpers on a small dialog: the caption tile and
// tile texts from the catalogue (long texts cut, no value left raw), the
// stroke-font image text (strokes and advance of known glyphs, the
// question mark for unknown characters, turning) and the scrolling text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "arx/adsdlg.h"
#include "catalog_bytes.h"
#include "platform/session.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"

namespace fs = std::filesystem;

namespace {

const wchar_t kDcl[] =
    L"proef : dialog {\n"
    L"  label = \"Proef\";\n"
    L"  : text { key = \"dcl_label\"; width = 90; }\n"
    L"  : image { key = \"beeld\"; width = 40; height = 10; }\n"
    L"  ok_only;\n"
    L"}\n";

using Calls = std::vector<arv::DclImageCall>;

class DlgHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::dcl_reset();
    arv::input_clear();
    int id = -1;
    ASSERT_EQ(RTNORM, arv::dcl_load_text(kDcl, L"proef.dcl", &id)) << arv::dcl_last_error();
    ASSERT_EQ(RTNORM, ads_new_dialog(L"proef", id, NULLCB, &h_));
    dir_ = fs::temp_directory_path() / ("zv_dlghelp_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    std::string path = (dir_ / "TEST.TXT").string();
    std::ofstream(path, std::ios::binary)
        << catalog_bytes(3, {"Staafvormen - %s", std::string(120, 'y') + "%s"});
    ASSERT_EQ(0, zv_open_textfile(fs::path(path).wstring().c_str(), 1, 0));
  }
  void TearDown() override {
    zv_close_textfile();
    arv::dcl_reset();
    arv::input_clear();
    fs::remove_all(dir_);
  }
  std::wstring tile(const wchar_t* key) {
    wchar_t buf[256] = L"";
    ads_get_tile(h_, key, buf, 256);
    return buf;
  }
  Calls draw(const wchar_t* text, short x0, short y0, short scale, double angle = 0.0) {
    arv::dcl_clear_image_calls(h_, L"beeld");
    zv_image_text(h_, L"beeld", x0, y0, 3, scale, text, angle);
    return arv::dcl_image_calls(h_, L"beeld");
  }
  ads_hdlg h_ = nullptr;
  fs::path dir_;
};

TEST_F(DlgHelpTest, CaptionTileFromTheCatalogue) {
  EXPECT_EQ(0, zv_dcl_label(h_, 3, 1, L"R24"));
  EXPECT_EQ(L"Staafvormen - R24", tile(L"dcl_label"));
  // Without a value the text stands as it is.
  zv_dcl_label(h_, 3, 1, nullptr);
  EXPECT_EQ(L"Staafvormen - %s", tile(L"dcl_label"));
  // A text longer than the caption's 80 characters is cut, not overrun.
  zv_dcl_label(h_, 3, 2, L"R24");
  EXPECT_EQ(std::wstring(80, L'y'), tile(L"dcl_label"));
}

TEST_F(DlgHelpTest, MessageTextIntoTheCallersBuffer) {
  wchar_t small[10];
  EXPECT_EQ(0, zv_get_message_str(h_, 3, 1, L"R24", small));
  EXPECT_STREQ(L"Staafvorm", small);
  wchar_t buf[81];
  EXPECT_EQ(1, zv_get_message_str(nullptr, 3, 9, nullptr, buf));  // not in the section
}

TEST_F(DlgHelpTest, CapitalAAtScaleTwo) {
  // Two slanted strokes of 6 by 14 pixels, a bar of 8, and the next glyph
  // starts 16 pixels to the right (the L's upright from its top).
  Calls c = draw(L"AL", 10, 30, 2);
  ASSERT_EQ(5u, c.size());
  auto is = [](const arv::DclImageCall& v, int x1, int y1, int x2, int y2) {
    return v.kind == arv::DclImageCall::Vector && v.x1 == x1 && v.y1 == y1 && v.x2 == x2 &&
           v.y2 == y2 && v.color == 3;
  };
  EXPECT_TRUE(is(c[0], 10, 30, 16, 16));
  EXPECT_TRUE(is(c[1], 16, 16, 22, 30));
  EXPECT_TRUE(is(c[2], 12, 26, 20, 26));
  EXPECT_TRUE(is(c[3], 26, 16, 26, 30));
  EXPECT_TRUE(is(c[4], 26, 30, 34, 30));
}

TEST_F(DlgHelpTest, UnknownCharactersDrawTheQuestionMark) {
  Calls q = draw(L"?", 5, 20, 1);
  EXPECT_EQ(7u, q.size());  // a hook of six strokes and a dot
  Calls euro = draw(L"\u20AC", 5, 20, 1);
  ASSERT_EQ(q.size(), euro.size());
  for (size_t i = 0; i < q.size(); ++i) {
    EXPECT_EQ(q[i].x1, euro[i].x1);
    EXPECT_EQ(q[i].y2, euro[i].y2);
  }
  // Space advances without drawing; an empty text draws nothing.
  EXPECT_TRUE(draw(L" ", 5, 20, 1).empty());
  EXPECT_EQ(1, zv_image_text(h_, L"beeld", 0, 0, 3, 1, L"", 0.0));
  EXPECT_EQ(1, zv_image_text(h_, L"beeld", 0, 0, 3, 1, nullptr, 0.0));
}

TEST_F(DlgHelpTest, EveryPrintableCharacterStaysNearItsLine) {
  // A glyph table with a broken record would run off the glyph's cell.
  for (wchar_t ch = 33; ch < 127; ++ch) {
    wchar_t text[2] = {ch, 0};
    for (const auto& v : draw(text, 100, 100, 1)) {
      EXPECT_LE(std::abs(v.x1 - 100), 9) << char(ch);
      EXPECT_LE(std::abs(v.y1 - 100), 9) << char(ch);
      EXPECT_LE(std::abs(v.x2 - 100), 9) << char(ch);
      EXPECT_LE(std::abs(v.y2 - 100), 9) << char(ch);
    }
  }
}

TEST_F(DlgHelpTest, TurnedText) {
  // The minus sign (pen up 3, stroke right 5) turned by a quarter: the tile's
  // Y grows downwards, so the stroke runs up the tile.
  Calls c = draw(L"-", 50, 50, 2, ZV_PI / 2);
  ASSERT_EQ(1u, c.size());
  EXPECT_NEAR(44, c[0].x1, 1);
  EXPECT_NEAR(50, c[0].y1, 1);
  EXPECT_NEAR(44, c[0].x2, 1);
  EXPECT_NEAR(40, c[0].y2, 1);
}

TEST_F(DlgHelpTest, ScrollingTextIsLeftWiped) {
  arv::dcl_clear_image_calls(h_, L"beeld");
  EXPECT_EQ(0, zv_image_text_scroll(h_, L"beeld", 10, 30, L"LL", ZV_SCROLL_OUT_LEFT, 1, 3, 1));
  Calls c = arv::dcl_image_calls(h_, L"beeld");
  // Field " LL": frames from " LL", "LL" and "L", each drawn and wiped.
  ASSERT_EQ(2u * (4 + 4 + 2), c.size());
  EXPECT_EQ(3, c[0].color);
  EXPECT_EQ(15, c[0].x1);  // behind the leading blank (5 units)
  EXPECT_EQ(-15, c[4].color);
  EXPECT_EQ(-15, c.back().color);

  // Running in from the right: the last character's frame first, the
  // first character's never.
  arv::dcl_clear_image_calls(h_, L"beeld");
  zv_image_text_scroll(h_, L"beeld", 10, 30, L"AL", 0, 1, 3, 2);
  c = arv::dcl_image_calls(h_, L"beeld");
  // Field "  AL": frames "L", "AL", " AL".
  ASSERT_EQ(2u * (2 + 5 + 5), c.size());
  EXPECT_EQ(10, c[0].x1);
  EXPECT_EQ(23, c[0].y1);  // the L's upright
}

TEST_F(DlgHelpTest, BreakKeyEndsTheScroll) {
  arv::dcl_clear_image_calls(h_, L"beeld");
  arv::input_push_line(L"^Break");
  zv_image_text_scroll(h_, L"beeld", 10, 30, L"LLLL", ZV_SCROLL_OUT_LEFT, 1, 3, 0);
  EXPECT_EQ(2u * 8, arv::dcl_image_calls(h_, L"beeld").size());  // the first frame only
  EXPECT_TRUE(arv::input_exhausted());
}

}  // namespace
