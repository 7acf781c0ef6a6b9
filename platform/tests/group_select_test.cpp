// Group selection: under PICKSTYLE 1 a pick, window or handle that finds a
// member of a selectable group takes the whole group, at acedSSGet's
// prompt and at the host commands' "Select objects:"; PICKSTYLE 0 and
// unselectable groups take the member alone, as does acedEntSel.
#include "cmd_test_util.h"

#include <algorithm>

#include "arx/aced_select.h"
#include "session_test_util.h"

namespace {

// Two lines grouped as STAAF (selectable), a circle, and a line alone in
// the unselectable group LOS.
class GroupSelect : public CmdTest {
 protected:
  std::wstring l1, l2, circle, lone;
  void SetUp() override {
    CmdTest::SetUp();
    arv::host_run_script(L"LINE 0,0 10,0\n\nLINE 0,5 10,5\n\nCIRCLE 20,20 2\nLINE 30,0 40,0\n\n");
    auto e = entities();
    ASSERT_EQ(e.size(), 4u);
    l1 = text(e[0], 5), l2 = text(e[1], 5), circle = text(e[2], 5), lone = text(e[3], 5);
    release(e);
    ASSERT_EQ(cmd(RTSTR, L"_.-GROUP", RTSTR, L"_C", RTSTR, L"STAAF", RTSTR, L"", RTSTR, l1.c_str(), RTSTR,
                  l2.c_str(), RTSTR, L""),
              RTNORM);
    ASSERT_EQ(cmd(RTSTR, L"_.-GROUP", RTSTR, L"_C", RTSTR, L"LOS", RTSTR, L"", RTSTR, lone.c_str(), RTSTR, L""),
              RTNORM);
    ASSERT_EQ(cmd(RTSTR, L"_.-GROUP", RTSTR, L"_S", RTSTR, L"LOS", RTSTR, L"_N"), RTNORM);
  }
  static void pickstyle(int v) {
    resbuf rb;
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(v);
    ASSERT_EQ(acedSetVar(L"PICKSTYLE", &rb), RTNORM);
  }
  // The handles of a selection set, sorted, and the set freed.
  static std::vector<std::wstring> handles(ads_name ss) {
    std::vector<std::wstring> out = take_set_handles(ss);
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<std::wstring> sorted(std::vector<std::wstring> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
};

}  // namespace

TEST_F(GroupSelect, PromptTakesWholeSelectableGroups) {
  struct C {
    const char* what;
    int style;
    const wchar_t* mode;
    std::wstring answers;
    std::vector<std::wstring> expect;
  } cases[] = {
      {"pick on a member", 1, nullptr, L"5,0\n\n", {l1, l2}},
      {"single pick", 1, L"_:S", L"5,0\n", {l1, l2}},
      {"crossing window over one member", 1, nullptr, L"C 4,-1 6,1\n\n", {l1, l2}},
      {"member named by handle", 1, nullptr, L"#" + l2 + L"\n\n", {l1, l2}},
      {"remove a member removes its group", 1, nullptr, L"ALL R 5,0\n\n", {circle, lone}},
      {"no group selection", 0, nullptr, L"5,0\n\n", {l1}},
      {"unselectable group", 1, nullptr, L"35,0\n\n", {lone}},
      {"a named group", 0, nullptr, L"G STAAF\n\n", {l1, l2}},
      {"previous selection", 1, nullptr, L"P\n\n", {l1, l2}},
  };
  for (const auto& c : cases) {
    pickstyle(c.style);
    arv::input_clear();
    arv::input_push_text(c.answers);
    ads_name ss;
    ASSERT_EQ(acedSSGet(c.mode, nullptr, nullptr, nullptr, ss), RTNORM) << c.what;
    EXPECT_EQ(handles(ss), sorted(c.expect)) << c.what;
  }
}

TEST_F(GroupSelect, CommandsAndSinglePicks) {
  // acedEntSel names the member picked, whatever PICKSTYLE says.
  arv::input_clear();
  arv::input_push_text(L"5,5\n");
  ads_name e;
  ads_point p;
  ASSERT_EQ(acedEntSel(nullptr, e, p), RTNORM);
  resbuf* l = acdbEntGet(e);
  EXPECT_EQ(text(l, 5), l2);
  acutRelRb(l);
  // A command's selection takes the group, from a pick or from a set a
  // program passes; under PICKSTYLE 0 the member goes alone.
  arv::host_run_script(L"ERASE 5,5\n\n");
  EXPECT_EQ(types(), L"CIRCLE LINE");
  arv::host_run_script(L"UNDO 1\n");
  ads_name one;
  ASSERT_EQ(acdbHandEnt(l1.c_str(), e), RTNORM);
  ASSERT_EQ(acedSSAdd(e, nullptr, one), RTNORM);
  ASSERT_EQ(cmd(RTSTR, L"_.ERASE", RTPICKS, one, RTSTR, L""), RTNORM);
  EXPECT_EQ(types(), L"CIRCLE LINE");
  arv::host_run_script(L"UNDO 1\nPICKSTYLE 0\n");
  ASSERT_EQ(cmd(RTSTR, L"_.ERASE", RTPICKS, one, RTSTR, L""), RTNORM);
  EXPECT_EQ(types(), L"LINE CIRCLE LINE");
  acedSSFree(one);
}
