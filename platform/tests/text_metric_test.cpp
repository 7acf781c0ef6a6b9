// One text metric: TEXT's justifications, acedTextBox, selection extents
// and command picks measure a text alike, width factor included.
#include "cmd_test_util.h"

#include "arx/aced_graphics.h"
#include "arx/aced_select.h"

namespace {

// The width acedTextBox gives for an entity list.
double box_width(const resbuf* l) {
  ads_point a, b;
  EXPECT_EQ(acedTextBox(l, a, b), RTNORM);
  return b[0] - a[0];
}

}  // namespace

TEST_F(CmdTest, JustificationTextBoxExtentsAndPicksAgree) {
  // A style twice as wide: "ABC" of height 2 is 3 * 2 * 6/7 * 2 wide.
  arv::host_run_script(L"-STYLE BREED romans 0 2 0 N N\nTEXT _R 50,0 2 0 ABC\n");
  const double w = 3 * 2 * 6.0 / 7 * 2;
  EXPECT_DOUBLE_EQ(arv::text_width(L"ABC", 2, 2), w);
  resbuf* l = last();
  ASSERT_NE(l, nullptr);
  EXPECT_NEAR(pt(l, 10)[0], 50 - w, 1e-9);  // the start lies the text's width left of the right point
  EXPECT_NEAR(box_width(l), w, 1e-9);
  ads_name e;
  acdbEntLast(e);
  double lo[3], hi[3];
  ASSERT_TRUE(arv::entity_extents(e, lo, hi));
  EXPECT_NEAR(lo[0], 50 - w, 1e-9);
  EXPECT_NEAR(hi[0], 50, 1e-9);
  acutRelRb(l);
  // A single-object pick near the right end finds the text (which EXPLODE
  // run by a program then refuses), and so does "Select objects:".
  int rc = RTNONE;
  as_program([&] { rc = cmd(RTSTR, L"_.EXPLODE", RTSTR, L"49.5,1"); });
  EXPECT_EQ(rc, RTNORM);
  EXPECT_TRUE(transcript_has(L"1 was not able to be exploded.")) << arv::transcript_text();
  arv::host_run_script(L"ERASE 49.5,1\n\n");
  EXPECT_EQ(types(), L"");
  // A fitted text spans its baseline: its width factor stretches it.
  arv::host_run_script(L"TEXT _F 0,0 10,0 2 ABCDE\n");
  l = last();
  EXPECT_NEAR(box_width(l), 10, 1e-9);
  acutRelRb(l);
}
