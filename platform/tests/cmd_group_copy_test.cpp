// What the mesh-field commands rely on in the host: COPY of whole groups
// groups the copies again (unnamed), a program's ROTATE without an angle
// takes the user's angle within the call, "_Redraw" is recorded, and a LISP
// function can hand back a selection set.
#include "cmd_test_util.h"

#include <algorithm>

#include "arx/aced_select.h"
#include "arx/lispapi.h"

namespace {

std::wstring handle_of(const ads_name e) {
  resbuf* l = acdbEntGet(e);
  std::wstring h;
  for (resbuf* r = l; r; r = r->rbnext)
    if (r->restype == 5) h = r->resval.rstring;
  acutRelRb(l);
  return h;
}

// The groups of the drawing: name and member handles, in dictionary order.
std::vector<std::pair<std::wstring, std::vector<std::wstring>>> groups() {
  std::vector<std::pair<std::wstring, std::vector<std::wstring>>> out;
  ads_name nod, gd;
  acdbNamedObjDict(nod);
  resbuf* d = acdbDictSearch(nod, L"ACAD_GROUP", 0);
  if (!d) return out;
  for (resbuf* r = d; r; r = r->rbnext)
    if (r->restype == -1) ads_name_set(r->resval.rlname, gd);
  acutRelRb(d);
  resbuf* all = acdbEntGet(gd);
  for (resbuf* r = all; r; r = r->rbnext) {
    if (r->restype == 3) out.push_back({r->resval.rstring, {}});
    if ((r->restype == 350 || r->restype == 360) && !out.empty()) {
      resbuf* g = acdbEntGet(r->resval.rlname);
      for (resbuf* m = g; m; m = m->rbnext)
        if (m->restype == 340) out.back().second.push_back(handle_of(m->resval.rlname));
      acutRelRb(g);
    }
  }
  acutRelRb(all);
  return out;
}

ads_name g_set;
int retSet() {
  acedRetName(g_set, RTPICKS);
  return RSRSLT;
}

}  // namespace

// Two lines in a selectable group, a circle in an unselectable one: a
// program passes one line and the circle; the copy takes the first group
// whole and groups its copies as "*A1"; the circle's copy is not grouped.
// With group selection off the line goes alone and nothing is grouped.
TEST_F(CmdTest, CopyOfWholeGroupsMakesUnnamedGroups) {
  arv::host_run_script(L"LINE 0,0 10,0\n\nLINE 0,5 10,5\n\nCIRCLE 20,20 2\n");
  auto e = entities();
  std::wstring h1 = text(e[0], 5), h2 = text(e[1], 5), h3 = text(e[2], 5);
  release(e);
  ASSERT_EQ(cmd(RTSTR, L"_.-GROUP", RTSTR, L"_C", RTSTR, L"NET1", RTSTR, L"", RTSTR, h1.c_str(), RTSTR, h2.c_str(),
                RTSTR, L""),
            RTNORM);
  ASSERT_EQ(cmd(RTSTR, L"_.-GROUP", RTSTR, L"_C", RTSTR, L"VELD1", RTSTR, L"", RTSTR, h3.c_str(), RTSTR, L""),
            RTNORM);
  ASSERT_EQ(cmd(RTSTR, L"_.-GROUP", RTSTR, L"_S", RTSTR, L"VELD1", RTSTR, L""), RTNORM);
  ads_name a, c, set;
  acdbHandEnt(h1.c_str(), a);
  acdbHandEnt(h3.c_str(), c);
  acedSSAdd(a, nullptr, set);
  acedSSAdd(c, set, set);
  as_program([&] {
    ASSERT_EQ(cmd(RTSTR, L"_.COPY", RTPICKS, set, RTSTR, L"", RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT,
                  (const double*)Pt(100, 0)),
              RTNORM);
  });
  auto now = entities();
  ASSERT_EQ(now.size(), 6u);
  // The copies follow the selection: the line passed, the circle, then the
  // group's other line.
  std::vector<std::wstring> copies = {text(now[3], 5), text(now[4], 5), text(now[5], 5)};
  EXPECT_EQ(text(now[4], 0), L"CIRCLE");
  release(now);
  auto g = groups();
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0].first, L"NET1");
  EXPECT_EQ(g[0].second, (std::vector<std::wstring>{h1, h2}));
  EXPECT_EQ(g[2].first, L"*A1");
  EXPECT_EQ(g[2].second, (std::vector<std::wstring>{copies[0], copies[2]}));
  // A second copy makes "*A2"; under PICKSTYLE 0 the line goes alone.
  ASSERT_EQ(cmd(RTSTR, L"_.COPY", RTPICKS, set, RTSTR, L"", RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT,
                (const double*)Pt(0, 100), RTSTR, L""),
            RTNORM);
  EXPECT_EQ(groups().back().first, L"*A2");
  arv::host_run_script(L"PICKSTYLE 0\n");
  ASSERT_EQ(cmd(RTSTR, L"_.COPY", RTPICKS, set, RTSTR, L"", RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT,
                (const double*)Pt(0, 200), RTSTR, L""),
            RTNORM);
  EXPECT_EQ(groups().size(), 4u);
  auto all = entities();
  EXPECT_EQ(all.size(), 11u);
  release(all);
  acedSSFree(set);
}

// A program's ROTATE given the set and the base point but no angle asks the
// user (the script) for it within the call: an angle turns the set and the
// call answers RTNORM; Esc leaves the set as it was and answers RTCAN.
TEST_F(CmdTest, RotateWithoutAngleTakesTheUsersAngle) {
  struct Case {
    const wchar_t* user;
    int rc;
    double endX, endY;
  } cases[] = {
      {L"90\n", RTNORM, 0, 10},
      {L"^C\n", RTCAN, 10, 0},
  };
  for (const Case& k : cases) {
    arv::host_run_script(L"ERASE ALL\n\nLINE 0,0 10,0\n\n");
    ads_name e, set;
    ASSERT_EQ(acdbEntLast(e), RTNORM);
    acedSSAdd(e, nullptr, set);
    arv::input_clear();
    arv::input_push_text(k.user);
    int rc = 0;
    std::wstring names;
    as_program([&] {
      resbuf rb;
      rb.restype = RTSHORT;
      rb.resval.rint = 0;
      acedSetVar(L"CMDECHO", &rb);
      rc = cmd(RTSTR, L"_.ROTATE", RTPICKS, set, RTSTR, L"", RT3DPOINT, (const double*)Pt(0, 0));
      resbuf out;
      acedGetVar(L"CMDNAMES", &out);
      names = out.resval.rstring;
      std::free(out.resval.rstring);
    });
    EXPECT_EQ(rc, k.rc) << k.user;
    EXPECT_EQ(names, L"ZZPROG") << "the rotate ended within the call";
    // The user saw the angle prompt although the program echoes nothing.
    EXPECT_TRUE(transcript_has(L"Specify rotation angle")) << k.user;
    resbuf* l = last();
    EXPECT_NEAR(pt(l, 11)[0], k.endX, 1e-9) << k.user;
    EXPECT_NEAR(pt(l, 11)[1], k.endY, 1e-9) << k.user;
    acutRelRb(l);
    acedSSFree(set);
  }
}

// "_Redraw" from a program is recorded; a LISP function's selection set
// prints as the host's console shows one.
TEST_F(CmdTest, RedrawRecordedAndSelectionSetReturnedToLisp) {
  as_program([&] { EXPECT_EQ(cmd(RTSTR, L"_Redraw"), RTNORM); });
  EXPECT_TRUE(transcript_has(L"Redraw"));
  arv::host_run_script(L"LINE 0,0 10,0\n\n");
  ads_name e;
  acdbEntLast(e);
  ASSERT_EQ(acedSSAdd(e, nullptr, g_set), RTNORM);
  acedDefun(L"selset", 11);
  acedRegFunc(retSet, 11);
  arv::transcript_clear();
  arv::host_run_script(L"(selset)\n");
  EXPECT_TRUE(transcript_has(L"<Selection set: ")) << arv::transcript_text();
  // The set handed out is usable afterwards.
  int32_t n = 0;
  EXPECT_EQ(acedSSLength(g_set, &n), RTNORM);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(handle_of(e).empty(), false);
  acedSSFree(g_set);
}
