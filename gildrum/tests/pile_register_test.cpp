// qvaheirenv as a user runs it: rows of equal type, driving level and
// length with their count and the first pile's pmax, row frames from the
// eleventh row on, values from a pile frame, the dialog for a row without
// values, and the attribute form filled by tag. The shape text is checked
// on its own.
#include <map>
#include <string>
#include <vector>

#include "app/tek_entry.h"
#include "foundations/tek_piles.h"
#include "profile_draw_fixture.h"
#include "zv_entmake.h"
#include "zv_values.h"

using namespace gildrumtest;

namespace {

std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

class PileRegister : public GildrumSession {
 protected:
  EntryPoint entry() override { return acrxEntryPoint; }
  void prepare() override {
    for (const char* b : {"PAAL1", "PAAL2", "PAAL3", "HRENVOOI", "HRENVRGL", "HRNVKOP", "HRNVRGL"})
      fs::copy_file(appdir() / (std::string(b) + ".dxf"), install_.dir() / (std::string(b) + ".dxf"));
    if (!userSettings_.empty()) install_.write(kUserFile, userSettings_);
  }
  // A round pile of 400 with its data.
  void pile(const std::wstring& at, const std::wstring& length, const std::wstring& pmax) {
    run(L"qvapaalin\n@check 1_vorm 1\n@set x_maat 400\n@set inhei_nivo -12\n@set lengte " + length +
        L"\n@set pmax " + pmax + L"\n@check enkel 1\n@ok\n" + at + L"\n");
  }
  static std::vector<std::wstring> texts() {
    std::vector<std::wstring> out;
    for (const Drawn& d : drawing_entities())
      if (d.type() == L"TEXT") out.push_back(d.text(1));
    return out;
  }
  static int inserts_of(const wchar_t* block) {
    int n = 0;
    for (const Drawn& d : drawing_entities()) n += d.type() == L"INSERT" && d.text(2) == block;
    return n;
  }
  std::string userSettings_;
};

TEST(PileShapeText, ShapeCodeAndSizes) {
  PileXData p{};
  p.shape = TEK_PILE_SHAPE_ROUND;
  p.sizeX = p.sizeY = 400;
  wchar_t out[TEK_PILE_TEXT_LEN];
  tek_pile_shape_text(&p, out, TEK_PILE_TEXT_LEN);
  EXPECT_STREQ(out, L"%%129400");
  p.shape = TEK_PILE_SHAPE_RECT;
  p.sizeX = 300;
  p.sizeY = 600.4;
  tek_pile_shape_text(&p, out, TEK_PILE_TEXT_LEN);
  EXPECT_STREQ(out, L"%%132300x600");
  tek_pile_shape_text(nullptr, out, TEK_PILE_TEXT_LEN);
  EXPECT_STREQ(out, L"");
}

TEST_F(PileRegister, EqualPilesShareARowWithTheFirstPmax) {
  for (int i = 0; i < 12; ++i) pile(std::to_wstring(i * 1000) + L",0", L"18000", i < 6 ? L"900" : L"1000");
  pile(L"0,5000", L"20000", L"900");  // another length: a row of its own
  std::wstring t = run(L"qvaheirenv\nALL\n\n0,-10000\n");
  EXPECT_FALSE(has(t, L"(qva_heirenvooi)")) << narrow(t);
  EXPECT_EQ(inserts_of(L"HRENVOOI"), 1) << narrow(t);
  std::vector<std::wstring> got = texts();
  std::vector<std::wstring> want = {L"%%129400", L"12", L"-12", L"18000", L"900",
                                    L"%%129400", L"1",  L"-12", L"20000", L"900"};
  EXPECT_EQ(got, want) << narrow(t);
  EXPECT_EQ(inserts_of(L"HRENVRGL"), 0);
}

TEST_F(PileRegister, ElevenRowsGetRowFramesAndFramesGiveTheirValues) {
  for (int i = 0; i < 11; ++i) pile(std::to_wstring(i * 1000) + L",0", std::to_wstring(10000 + i), L"900");
  // A frame around the last pile lists PAAL1 with values of its own.
  zv_regapp(TEK_PILE_FRAME_APP);
  resbuf* xd = acutBuildList(-3, 1001, TEK_PILE_FRAME_APP, 1000, L"QVA_4.50", 1000, L"PAAL1", 1000,
                             L"-30", 1000, L"10010", 1000, L"2000", 0);
  const Point3 pts[4] = {{9500, -500, 0}, {10500, -500, 0}, {10500, 500, 0}, {9500, 500, 0}};
  ASSERT_EQ(zv_entmake_pface(pts, 4, L"PAALKAD", xd, 0), 0);
  acutRelRb(xd);
  std::wstring t = run(L"qvaheirenv\nALL\n\n0,-10000\n");
  EXPECT_EQ(inserts_of(L"HRENVRGL"), 1) << narrow(t);
  std::vector<std::wstring> got = texts();
  ASSERT_EQ(got.size(), 55u) << narrow(t);
  EXPECT_EQ(got[52], L"-30");
  EXPECT_EQ(got[54], L"2000");
}

TEST_F(PileRegister, RowWithoutValuesIsAskedInTheDialog) {
  run(L"-INSERT\nPAAL3\n0,0\n\n\n0\n9\n");  // an older pile without a record
  std::wstring t = run(L"qvaheirenv\nALL\n\n0,-10000\n@set inheinivo -8\n@set lengte 15000\n"
                       L"@set pmax 700\n@ok\n");
  EXPECT_TRUE(has(t, L"PAAL3      1 st.")) << narrow(t);
  // Its shape text stays empty, so no shape text is placed.
  std::vector<std::wstring> got = texts();
  EXPECT_EQ(got, (std::vector<std::wstring>{L"1", L"-8", L"15000", L"700"})) << narrow(t);
}

class PileRegisterAttributes : public PileRegister {
 protected:
  void prepare() override {
    userSettings_ = "[Palen]\r\nHeirenvooiMetAttributen=1\r\n";
    PileRegister::prepare();
  }
};

TEST_F(PileRegisterAttributes, RowAttributesAreFilledByTag) {
  pile(L"0,0", L"18000", L"900");
  pile(L"1000,0", L"18000", L"900");
  std::wstring t = run(L"qvaheirenv\nALL\n\n0,-10000\n");
  EXPECT_EQ(inserts_of(L"HRNVKOP"), 1) << narrow(t);
  std::map<std::wstring, std::wstring> atts;
  for (const Drawn& d : drawing_entities())
    if (d.type() == L"ATTRIB") atts[d.text(2)] = d.text(1);
  EXPECT_EQ(atts[L"VORM"], L"%%129400");
  EXPECT_EQ(atts[L"AANTAL"], L"2");
  EXPECT_EQ(atts[L"LENGTE"], L"18000");
  EXPECT_EQ(atts[L"PMAX"], L"900");
  // The pile symbol stands at the PAALTYPE attribute: three PAAL1 inserts.
  EXPECT_EQ(inserts_of(L"PAAL1"), 3) << narrow(t);
}

}  // namespace

namespace {

// A pile type from a drawing (a pile's block name, a frame's list) names
// its slide; a type with a folder part is looked for in the slide library
// only, never as a slide file elsewhere.
TEST_F(PileRegister, SlideOfATypeWithAPathIsNotReadFromThere) {
  fs::create_directories(install_.dir() / "ELDERS");
  install_.write("ELDERS/PAAL9.SLD", "AutoCAD Slide\r\n");
  install_.write("PAAL9.SLD", "AutoCAD Slide\r\n");
  const std::wstring elsewhere = (install_.dir() / "ELDERS" / "PAAL9").wstring();
  for (const std::wstring& type : {std::wstring(L"D:\\ELDERS\\PAAL9"), std::wstring(L"ELDERS/PAAL9"),
                                   std::wstring(L"..\\ELDERS\\PAAL9"), L"Z:" + elsewhere}) {
    wchar_t slide[600] = L"";
    tek_pile_slide_name(type.c_str(), slide, 600);
    EXPECT_EQ(std::wstring(slide), std::wstring(tek_app_file_path(L"SLB")) + L"(" + type + L")");
  }
  wchar_t slide[600] = L"";
  tek_pile_slide_name(L"PAAL9", slide, 600);
  const std::wstring plain = slide;  // a plain type: the slide file on the search path
  ASSERT_GE(plain.size(), 9u);
  EXPECT_EQ(plain.find(L"ELDERS"), std::wstring::npos) << narrow(plain);
  EXPECT_EQ(plain.substr(plain.size() - 9), L"PAAL9.SLD") << narrow(plain);
}

}  // namespace
