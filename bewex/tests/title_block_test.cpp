// The title-block data of a drawing from its .GEG file: the line of each
// field (line 6 unused), Windows-1252 text, CR LF line ends, long lines
// kept whole and cut to 80 characters, a missing file and one that is no
// text.
#include "meshes/title_block.h"

#include <gtest/gtest.h>

#include <string>

#include "bewex_fixture.h"
#include "platform/hostapi.h"

namespace {

class TitleBlock : public bewextest::ModuleSession {
 protected:
  // A drawing PLAN.DXF saved in the installation folder.
  void SetUp() override {
    ModuleSession::SetUp();
    const std::string path = (install_.dir() / "PLAN.DXF").string();
    ASSERT_TRUE(arv::host_save_drawing(path));
    ASSERT_TRUE(arv::host_open_drawing(path));
  }
  wchar_t fields_[WAP_TITLE_FIELDS][WAP_TITLE_FIELD_LEN];
};

TEST_F(TitleBlock, FieldsFromTheirLines) {
  const std::string longLine(130, 'x');
  install_.write("PLAN.GEG", "P-17\r\nKantoor \xe9\xe9n\t \r\n" + longLine +
                                 "\r\nNaam\r\nNaam 2\r\nzes\r\nT1\r\nT2\r\nBlad 3\r\ntien\r\n");
  ASSERT_EQ(wap_read_title_block_file(fields_), 0);
  EXPECT_STREQ(fields_[0], L"P-17");
  EXPECT_STREQ(fields_[1], L"Kantoor \u00e9\u00e9n");  // Windows-1252, trailing blank and tab off
  EXPECT_EQ(std::wstring(fields_[2]), std::wstring(80, L'x'));  // cut to 80, the line kept whole
  EXPECT_STREQ(fields_[3], L"Naam");
  EXPECT_STREQ(fields_[4], L"Naam 2");
  EXPECT_STREQ(fields_[5], L"Blad 3");  // ZVSYS_TKNAAM: line 9, line 6 unused
  EXPECT_STREQ(fields_[6], L"T1");
  EXPECT_STREQ(fields_[7], L"T2");
}

TEST_F(TitleBlock, ShortOrMissingFile) {
  install_.write("PLAN.GEG", "P-17\nKantoor");  // LF only, no final line end
  ASSERT_EQ(wap_read_title_block_file(fields_), 0);
  EXPECT_STREQ(fields_[1], L"Kantoor");
  EXPECT_STREQ(fields_[5], L"");  // no sibling application here
  std::filesystem::remove(install_.dir() / "PLAN.GEG");
  EXPECT_EQ(wap_read_title_block_file(fields_), 1);
  EXPECT_STREQ(fields_[0], L"");
}

// A file under the .GEG name that is no text (a drawing, an image) would
// put its bytes, control characters included, into the headers of the
// exports and the sheets: it is not used, and the command line names it. A
// Ctrl-Z may end a text file; anything after it makes it no text.
TEST_F(TitleBlock, FileThatIsNoTextIsNotUsed) {
  for (const std::string& bytes : {std::string("P-17\r\nKan\x01toor\r\n"), std::string("P-17\r\n\0\x1b[2J\r\n", 12),
                                   std::string("\x89PNG\r\n\x1a\n\0\0", 11)}) {
    install_.write("PLAN.GEG", bytes);
    fresh();
    EXPECT_EQ(wap_read_title_block_file(fields_), 1);
    EXPECT_STREQ(fields_[0], L"");
    const std::wstring t = fresh();
    EXPECT_TRUE(has(t, L"PLAN.GEG is geen tekstbestand en wordt niet gebruikt")) << t;
  }
  install_.write("PLAN.GEG", "P-17\r\nKantoor\r\n\x1a");
  EXPECT_EQ(wap_read_title_block_file(fields_), 0);
  EXPECT_STREQ(fields_[1], L"Kantoor");
  EXPECT_FALSE(has(fresh(), L"geen tekstbestand"));
}

}  // namespace
