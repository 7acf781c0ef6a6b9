// Group selection: under PICKSTYLE 1 a pick, window or handle that finds a
// member of a selectable group takes the whole group, at acedSSGet's
// prompt and at the host commands' "Select objects:"; PICKSTYLE 0 and
// unselectable groups take the member alone, as does acedEntSel.
#include "cmd_test_util.h"

#include <algorithm>

#include "arx/aced_select.h"
#include "arx/dbmain.h"
#include "arx/dbobj.h"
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

// The groups an entity brings along follow the drawing: a group made and
// its making undone, a group object erased and brought back, members added
// and removed. Groups are taken in the group dictionary's order, each once:
// a later group reached through an earlier one's member brings its own
// along, an earlier one does not.
TEST_F(GroupSelect, GroupsFollowUndoEraseAndTheirMembers) {
  pickstyle(1);
  auto pick = [&](double x, double y) {
    arv::input_clear();
    arv::input_push_text(std::to_wstring(x) + L"," + std::to_wstring(y) + L"\n\n");
    ads_name ss;
    if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return std::vector<std::wstring>{};
    return take_set_handles(ss);
  };
  ASSERT_EQ(pick(20, 22), std::vector<std::wstring>{circle});

  ASSERT_EQ(cmd(RTSTR, L"_.UNDO", RTSTR, L"_M"), RTNORM);
  pickstyle(0);  // l1 alone, without the rest of STAAF
  ASSERT_EQ(cmd(RTSTR, L"_.-GROUP", RTSTR, L"_C", RTSTR, L"RING", RTSTR, L"", RTSTR, circle.c_str(), RTSTR,
                l1.c_str(), RTSTR, L""),
            RTNORM);
  pickstyle(1);
  // RING comes after STAAF: the circle brings l1, whose STAAF is not gone
  // back to; l1 brings l2 through STAAF and then the circle through RING.
  EXPECT_EQ(pick(20, 22), (std::vector<std::wstring>{circle, l1}));
  EXPECT_EQ(pick(5, 0), (std::vector<std::wstring>{l1, l2, circle}));
  ASSERT_EQ(cmd(RTSTR, L"_.UNDO", RTSTR, L"_Back"), RTNORM);
  EXPECT_EQ(pick(20, 22), std::vector<std::wstring>{circle});
  EXPECT_EQ(pick(5, 0), (std::vector<std::wstring>{l1, l2}));

  ASSERT_EQ(cmd(RTSTR, L"_.-GROUP", RTSTR, L"_Add", RTSTR, L"STAAF", RTSTR, circle.c_str(), RTSTR, L""), RTNORM);
  EXPECT_EQ(pick(20, 22), (std::vector<std::wstring>{circle, l1, l2}));
  ASSERT_EQ(cmd(RTSTR, L"_.-GROUP", RTSTR, L"_Remove", RTSTR, L"STAAF", RTSTR, l2.c_str(), RTSTR, L""), RTNORM);
  EXPECT_EQ(pick(5, 5), std::vector<std::wstring>{l2});
  EXPECT_EQ(pick(20, 22), (std::vector<std::wstring>{circle, l1}));

  // The group object erased by a program, and brought back.
  ads_name nod, groups, staaf;
  ASSERT_EQ(acdbNamedObjDict(nod), RTNORM);
  resbuf* d = acdbDictSearch(nod, L"ACAD_GROUP", 0);
  ASSERT_NE(d, nullptr);
  ads_name_set(find(d, -1)->resval.rlname, groups);
  acutRelRb(d);
  resbuf* g = acdbDictSearch(groups, L"staaf", 0);  // any case
  ASSERT_NE(g, nullptr);
  ads_name_set(find(g, -1)->resval.rlname, staaf);
  acutRelRb(g);
  auto erase = [&](bool erasing) {
    AcDbObjectId id;
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbGetObjectId(id, staaf), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite, true), Acad::eOk);
    obj->erase(erasing);
    obj->close();
  };
  erase(true);
  EXPECT_EQ(pick(20, 22), std::vector<std::wstring>{circle});
  erase(false);
  EXPECT_EQ(pick(20, 22), (std::vector<std::wstring>{circle, l1}));
  // Exploded: the group is out of the dictionary.
  ASSERT_EQ(cmd(RTSTR, L"_.-GROUP", RTSTR, L"_Explode", RTSTR, L"STAAF"), RTNORM);
  EXPECT_EQ(pick(20, 22), std::vector<std::wstring>{circle});
}

// A drawing from another program: its groups' members name no group among
// their reactors (ezdxf writes none), and a pick still takes the group.
TEST_F(GroupSelect, GroupsOfADrawingWithoutGroupReactors) {
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0) GTEST_SKIP() << "no ezdxf";
  char dir[] = "/tmp/arvgroupsXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string py = std::string(dir) + "/make.py", dxf = std::string(dir) + "/in.dxf";
  FILE* f = std::fopen(py.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("import sys, ezdxf\n"
             "doc = ezdxf.new('R2000')\n"
             "msp = doc.modelspace()\n"
             "a = msp.add_line((0, 0), (10, 0))\n"
             "msp.add_circle((20, 20), 2)\n"
             "b = msp.add_line((0, 5), (10, 5))\n"
             "doc.groups.new('PAAR').extend([a, b])\n"
             "doc.saveas(sys.argv[1])\n",
             f);
  std::fclose(f);
  ASSERT_EQ(std::system(("/usr/bin/python3 " + py + " " + dxf).c_str()), 0);
  std::wstring err;
  ASSERT_NE(arv::host_open_drawing(dxf, &err), nullptr);
  std::remove(py.c_str());
  std::remove(dxf.c_str());
  rmdir(dir);
  pickstyle(1);
  auto pick = [&](const wchar_t* at) {
    arv::input_clear();
    arv::input_push_text(std::wstring(at) + L"\n\n");
    ads_name ss;
    if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return std::vector<std::wstring>{};
    return take_set_handles(ss);
  };
  EXPECT_EQ(pick(L"5,5").size(), 2u);
  // A second group made here of the circle and the first line.
  auto e = entities();
  ASSERT_EQ(e.size(), 3u);
  const std::wstring a = text(e[0], 5), c = text(e[1], 5), b = text(e[2], 5);
  release(e);
  pickstyle(0);
  ASSERT_EQ(cmd(RTSTR, L"_.-GROUP", RTSTR, L"_C", RTSTR, L"RING", RTSTR, L"", RTSTR, c.c_str(), RTSTR, a.c_str(),
                RTSTR, L""),
            RTNORM);
  pickstyle(1);
  EXPECT_EQ(pick(L"20,22"), (std::vector<std::wstring>{c, a}));
  EXPECT_EQ(pick(L"5,5"), (std::vector<std::wstring>{b, a, c}));
}
