// -GROUP: the options the toolkit sends (Create with a selection set,
// Add, Remove, Explode, Selectable, REName) and what the group dictionary
// holds afterwards.
#include "cmd_test_util.h"

#include <algorithm>

#include "arx/aced_select.h"

namespace {
// The members (handles) of a named group; "-" when the group is missing.
std::wstring members(const wchar_t* name) {
  ads_name nod, gd;
  acdbNamedObjDict(nod);
  resbuf* d = acdbDictSearch(nod, L"ACAD_GROUP", 0);
  if (!d) return L"-";
  for (resbuf* r = d; r; r = r->rbnext)
    if (r->restype == -1) ads_name_set(r->resval.rlname, gd);
  acutRelRb(d);
  resbuf* g = acdbDictSearch(gd, name, 0);
  if (!g) return L"-";
  std::wstring out;
  for (resbuf* r = g; r; r = r->rbnext)
    if (r->restype == 340) {
      resbuf* e = acdbEntGet(r->resval.rlname);
      for (resbuf* q = e; q; q = q->rbnext)
        if (q->restype == 5) out += (out.empty() ? L"" : L" ") + std::wstring(q->resval.rstring);
      acutRelRb(e);
    }
  acutRelRb(g);
  return out;
}
}  // namespace

TEST_F(CmdTest, GroupCreateAddRemoveExplode) {
  arv::host_run_script(L"LINE 0,0 10,0\n\nLINE 0,5 10,5\n\nCIRCLE 20,20 2\n");
  auto e = entities();
  ASSERT_EQ(e.size(), 3u);
  std::wstring h1 = text(e[0], 5), h2 = text(e[1], 5), h3 = text(e[2], 5);
  release(e);
  // Create from handles and a point pick, as a user might; the toolkit
  // passes a selection set instead.
  ASSERT_EQ(cmd(RTSTR, L"_.-GROUP", RTSTR, L"_Create", RTSTR, L"QVW20240101-12000000", RTSTR, L"Wapening staven",
                RTSTR, h1.c_str(), RTSTR, L"5,5", RTSTR, L""),
            RTNORM);
  EXPECT_EQ(members(L"QVW20240101-12000000"), h1 + L" " + h2);
  // The member knows its group among its reactors.
  ads_name n1;
  acdbHandEnt(h1.c_str(), n1);
  resbuf* l = acdbEntGet(n1);
  EXPECT_NE(find(l, 330), nullptr);
  acutRelRb(l);
  // A second group of the same name is refused.
  EXPECT_EQ(cmd(RTSTR, L"_.-GROUP", RTSTR, L"_C", RTSTR, L"QVW20240101-12000000", RTSTR, L"", RTSTR, h3.c_str(),
                RTSTR, L""),
            RTERROR);
  ASSERT_EQ(cmd(RTSTR, L"_.-GROUP", RTSTR, L"_Add", RTSTR, L"QVW20240101-12000000", RTSTR, h3.c_str(), RTSTR, L""),
            RTNORM);
  EXPECT_EQ(members(L"QVW20240101-12000000"), h1 + L" " + h2 + L" " + h3);
  ASSERT_EQ(cmd(RTSTR, L"_.-GROUP", RTSTR, L"_Remove", RTSTR, L"QVW20240101-12000000", RTSTR, h2.c_str(), RTSTR, L""),
            RTNORM);
  EXPECT_EQ(members(L"QVW20240101-12000000"), h1 + L" " + h3);
  ASSERT_EQ(cmd(RTSTR, L"_.-GROUP", RTSTR, L"_REName", RTSTR, L"QVW20240101-12000000", RTSTR, L"NET1"), RTNORM);
  EXPECT_EQ(members(L"QVW20240101-12000000"), L"-");
  ASSERT_EQ(cmd(RTSTR, L"_-GROUP", RTSTR, L"_EXPLODE", RTSTR, L"NET1"), RTNORM);
  EXPECT_EQ(members(L"NET1"), L"-");
  EXPECT_EQ(types(), L"LINE LINE CIRCLE");  // the members stay
  l = acdbEntGet(n1);
  EXPECT_EQ(find(l, 330) ? std::wstring() : L"no reactor", L"");  // the owner 330 stays
  acutRelRb(l);
  EXPECT_EQ(cmd(RTSTR, L"_.-GROUP", RTSTR, L"_Explode", RTSTR, L"NET1"), RTERROR);
}

TEST_F(CmdTest, GroupSelectableAndUnnamed) {
  arv::host_run_script(L"CIRCLE 0,0 1\n");
  std::wstring h = handle_of_last();
  ASSERT_EQ(cmd(RTSTR, L"_.-GROUP", RTSTR, L"_C", RTSTR, L"*", RTSTR, L"", RTSTR, h.c_str(), RTSTR, L""), RTNORM);
  EXPECT_EQ(members(L"*A1"), h);
  ASSERT_EQ(cmd(RTSTR, L"_-GROUP", RTSTR, L"_Selectable", RTSTR, L"*A1", RTSTR, L""), RTNORM);
  EXPECT_TRUE(transcript_has(L"This group is SELECTABLE"));
  ASSERT_EQ(cmd(RTSTR, L"_-GROUP", RTSTR, L"_Selectable", RTSTR, L"*A1", RTSTR, L"_N"), RTNORM);
  EXPECT_TRUE(transcript_has(L"This group is UNSELECTABLE"));
}

// An unnamed group takes the first free "*A<n>", also after a name was
// freed by Explode or by UNDO, and after others were made in between.
TEST_F(CmdTest, UnnamedGroupsTakeTheFirstFreeName) {
  arv::host_run_script(L"CIRCLE 0,0 1\n");
  const std::wstring h = handle_of_last();
  auto unnamed = [&]() {
    EXPECT_EQ(cmd(RTSTR, L"_.-GROUP", RTSTR, L"_C", RTSTR, L"*", RTSTR, L"", RTSTR, h.c_str(), RTSTR, L""), RTNORM);
  };
  auto named = [](const wchar_t* n) { return members(n) != L"-"; };
  for (int i = 0; i < 3; ++i) unnamed();
  EXPECT_TRUE(named(L"*A1") && named(L"*A2") && named(L"*A3"));
  ASSERT_EQ(cmd(RTSTR, L"_.-GROUP", RTSTR, L"_Explode", RTSTR, L"*A2"), RTNORM);
  unnamed();
  EXPECT_TRUE(named(L"*A2"));
  unnamed();
  EXPECT_TRUE(named(L"*A4"));
  ASSERT_EQ(cmd(RTSTR, L"_.UNDO", RTSTR, L"2"), RTNORM);
  EXPECT_FALSE(named(L"*A2") || named(L"*A4"));
  unnamed();
  EXPECT_TRUE(named(L"*A2"));
  EXPECT_FALSE(named(L"*A4"));
}

TEST_F(CmdTest, GroupFromASelectionSetAsTheToolkitPassesIt) {
  arv::host_run_script(L"CIRCLE 0,0 1\nCIRCLE 5,0 1\nLINE 0,0 9,9\n\n");
  resbuf* filter = acutBuildList(RTDXF0, L"CIRCLE", 0);
  ads_name ss;
  ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, filter, ss), RTNORM);
  acutRelRb(filter);
  ASSERT_EQ(cmd(RTSTR, L"_.-GROUP", RTSTR, L"_Create", RTSTR, L"QVWTEST", RTSTR, L"", RTPICKS, ss, RTSTR, L""), RTNORM);
  acedSSFree(ss);
  auto e = entities();
  EXPECT_EQ(members(L"QVWTEST"), text(e[0], 5) + L" " + text(e[1], 5));
  release(e);
}

// Esc at any prompt of a command that holds a list frees it (LeakSanitizer
// watches these runs): -GROUP, STYLE, the style save of DIM, UCS save.
TEST_F(CmdTest, EscFreesHeldLists) {
  arv::host_run_script(L"LINE 0,0 1,1\n\n-GROUP C G1 x L\n\nSTYLE S1 txt 0 1 0 N N\nDIM SAVE D1 EXIT\nUCS NA S U1\n");
  const wchar_t* scripts[] = {
      L"-GROUP S G1\n^C\n",           // toggle question
      L"STYLE S1\n^C\n",              // font of an existing style
      L"STYLE S1 txt 0 1\n^C\n",      // obliquing angle
      L"DIM\nSAVE\nD1\n^C\n",         // redefine question
      L"UCS NA S U1\n^C\n",           // replace question
  };
  for (const wchar_t* s : scripts) arv::host_run_script(s);
  EXPECT_EQ(types(), L"LINE");
}
