// qvamtord and qvawzdfpt as a user drives them: level marks from a base
// point with the zero-level text, the plus and the minus character and
// leaders to either side, in the paper style, with style, DIMPOST and UCS
// given back; definition points moved, switched and swapped; a picked line
// refused.
#include "grid_fixture.h"

using namespace gildrumtest;

namespace {

struct Mark {
  Point3 feature, leader;  // 13 and 14 (world)
  std::wstring text;       // 1
  std::wstring style;      // 3
  int32_t type = 0;        // 70
  std::wstring shown;      // the text of its picture
};

// The text of the TEXT in the block `name` ("" when none).
std::wstring text_in_block(const wchar_t* name) {
  resbuf* b = acdbTblSearch(L"BLOCK", name, 0);
  const resbuf* first = b;
  while (first && first->restype != -2) first = first->rbnext;
  ads_name e;
  bool more = first != nullptr;
  if (more) {
    e[0] = first->resval.rlname[0];
    e[1] = first->resval.rlname[1];
  }
  acutRelRb(b);
  std::wstring shown;
  for (; more && shown.empty(); more = acdbEntNext(e, e) == RTNORM) {
    resbuf* l = acdbEntGet(e);
    wchar_t text[256] = L"";
    zv_rb_get(l, 0, ZV_T_STRING, text, 1);
    if (std::wstring(text) == L"TEXT") {
      text[0] = L'\0';
      zv_rb_get(l, 1, ZV_T_STRING, text, 1);
      shown = text;
    }
    acutRelRb(l);
  }
  return shown;
}

std::vector<Mark> dimensions() {
  std::vector<Mark> out;
  ads_name e, prev;
  for (int r = acdbEntNext(nullptr, e); r == RTNORM; r = acdbEntNext(prev, e)) {
    resbuf* l = acdbEntGet(e);
    wchar_t text[256] = L"";
    zv_rb_get(l, 0, ZV_T_STRING, text, 1);
    if (std::wstring(text) == L"DIMENSION") {
      Mark m;
      zv_rb_get(l, 13, ZV_T_POINT3, &m.feature, 1);
      zv_rb_get(l, 14, ZV_T_POINT3, &m.leader, 1);
      zv_rb_get(l, 70, ZV_T_SHORT, &m.type, 1);
      text[0] = L'\0';
      zv_rb_get(l, 1, ZV_T_STRING, text, 1);
      m.text = text;
      text[0] = L'\0';
      zv_rb_get(l, 3, ZV_T_STRING, text, 1);
      m.style = text;
      text[0] = L'\0';
      zv_rb_get(l, 2, ZV_T_STRING, text, 1);
      m.shown = text_in_block(text);
      out.push_back(m);
    }
    acutRelRb(l);
    prev[0] = e[0];
    prev[1] = e[1];
  }
  return out;
}

class DimCommands : public GridSession {};

TEST_F(DimCommands, LevelMarksWithSignsInThePaperStyle) {
  run(L"DIMSCALE\n20\nDIMPOST\nmm\nDIMSTYLE\n_S\nZVDIM\n");
  std::wstring t = run(L"qvamtord\n1000,500\n\n\n0,0.05\n0,1250\n0,-300\n\n");
  auto marks = dimensions();
  ASSERT_EQ(marks.size(), 3u) << narrow(t);
  const wchar_t* texts[] = {L"P <>", L"<>+", L"<>-"};
  // The host shows the distance from the base level, so the mark's own
  // sign character is its only one.
  const wchar_t* shown[] = {L"P 0.05", L"1250+", L"300-"};
  const double ys[] = {500.05, 1750, 200};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(marks[i].text, texts[i]);
    EXPECT_EQ(marks[i].shown, shown[i]);
    EXPECT_EQ(marks[i].style, L"ZVDIM#P");
    EXPECT_EQ(marks[i].type & 7, 6);  // ordinate
    // On the base point's vertical, leader 10 x DIMSCALE to the right.
    EXPECT_NEAR(marks[i].feature.x, 1000, 1e-6);
    EXPECT_NEAR(marks[i].feature.y, ys[i], 1e-6);
    EXPECT_NEAR(marks[i].leader.x, 1200, 1e-6);
  }
  EXPECT_EQ(var_text(L"DIMSTYLE"), L"ZVDIM");
  EXPECT_EQ(var_text(L"DIMPOST"), L"mm");
  EXPECT_EQ(var_text(L"UCSNAME"), L"");
  Point3 org{1, 1, 1};
  zv_get_var(L"UCSORG", ZV_T_POINT3, &org);
  EXPECT_TRUE(near(org, 0, 0)) << narrow(t);
}

TEST_F(DimCommands, LevelMarksAlongAGivenDirectionToTheLeft) {
  std::wstring t = run(L"qvamtord\n0,0\n0,1000\nL\n0,300\n\n");
  auto marks = dimensions();
  ASSERT_EQ(marks.size(), 1u) << narrow(t);
  // X along the direction (up), Y to the left: 300 to the left is 300 above.
  EXPECT_EQ(marks[0].text, L"<>+");
  EXPECT_NEAR(marks[0].feature.x, -300, 1e-6);
  EXPECT_NEAR(marks[0].feature.y, 0, 1e-6);
  // A leader of 10 (DIMSCALE 1) to the left of the new X axis: down.
  EXPECT_NEAR(marks[0].leader.y, -10, 1e-6);
}

TEST_F(DimCommands, DefinitionPointsMovedSwitchedAndSwapped) {
  run(L"DIM\n_ROTATE\n0\n0,0\n1000,0\n500,300\n\n_EXIT\n");
  // Enter twice comes back to point 13, which the point then moves.
  std::wstring t = run(L"qvawzdfpt\n500,300\n\n\n-200,0\n");
  auto d = dimensions();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_TRUE(near(d[0].feature, -200, 0)) << narrow(t);
  EXPECT_TRUE(near(d[0].leader, 1000, 0));
  t = run(L"qvawzdfpt\n500,300\n\n-100,0\n");
  EXPECT_TRUE(near(dimensions()[0].leader, -100, 0)) << narrow(t);
  t = run(L"qvawzdfpt\n500,300\nW\n");
  EXPECT_TRUE(near(dimensions()[0].feature, -100, 0)) << narrow(t);
  EXPECT_TRUE(near(dimensions()[0].leader, -200, 0));
  run(L"LINE\n0,-500\n100,-500\n\n");
  t = run(L"qvawzdfpt\n50,-500\n");
  EXPECT_TRUE(has(t, L"Dit is geen maatlijn maar een LINE.")) << narrow(t);
}

}  // namespace
