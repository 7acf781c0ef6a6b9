// BREAK, OFFSET and AREA: the token forms programs pass, the entities they leave
// (read back by handle, the new part newest) and the wrong tokens that
// fail the call.
#include "cmd_test_util.h"

#include <cmath>

#include "arx/sysvars.h"

namespace {


// The vertices (x, y) and widths of a light polyline's list.
std::vector<std::array<double, 4>> lw_verts(const resbuf* l) {
  std::vector<std::array<double, 4>> v;
  for (; l; l = l->rbnext) {
    if (l->restype == 10) v.push_back({l->resval.rpoint[0], l->resval.rpoint[1], 0, 0});
    if (!v.empty() && l->restype == 40) v.back()[2] = l->resval.rreal;
    if (!v.empty() && l->restype == 41) v.back()[3] = l->resval.rreal;
  }
  return v;
}

// Gives the newest entity the extended data "ARV" "merk"; acdbEntMod's result.
int tag_last() {
  acdbRegApp(L"ARV");
  ads_name e;
  acdbEntLast(e);
  resbuf* xl = acdbEntGet(e);
  resbuf* tail = xl;
  while (tail->rbnext) tail = tail->rbnext;
  tail->rbnext = acutBuildList(-3, 1001, L"ARV", 1000, L"merk", 0);
  int rc = acdbEntMod(xl);
  acutRelRb(xl);
  return rc;
}

// The "ARV" text of the newest entity's extended data ("" when none).
std::wstring last_tag() {
  ads_name e;
  acdbEntLast(e);
  resbuf* app = acutBuildList(RTSTR, L"ARV", 0);
  resbuf* withx = acdbEntGetX(e, app);
  std::wstring t;
  for (resbuf* r = withx; r; r = r->rbnext)
    if (r->restype == 1000) t = r->resval.rstring;
  acutRelRb(withx);
  acutRelRb(app);
  return t;
}

double real_var(const wchar_t* name) {
  resbuf rb;
  acedGetVar(name, &rb);
  return rb.resval.rreal;
}

}  // namespace

TEST_F(CmdTest, BreakLinesArcsAndCircles) {
  struct C {
    const wchar_t* draw;
    std::vector<std::wstring> toks;  // "$" stands for the object's handle
    int rc;
    std::wstring types;  // afterwards
    // What the object keeps (LINE: x0 x1; ARC: start, end angle in degrees)
    // and, when two parts are left, the new one.
    std::vector<double> kept, made;
  } cases[] = {
      {L"LINE 0,0 10,0\n\n", {L"#$@2,0", L"8,0"}, RTNORM, L"LINE LINE", {0, 2}, {8, 10}},
      {L"LINE 0,0 10,0\n\n", {L"#$@5,1", L"_F", L"5,0", L"@"}, RTNORM, L"LINE LINE", {0, 5}, {5, 10}},
      {L"LINE 0,0 10,0\n\n", {L"#$@0,0", L"4,3"}, RTNORM, L"LINE", {4, 10}, {}},
      {L"LINE 0,0 10,0\n\n", {L"#$@0,0", L"_F", L"10,0", L"@"}, RTNORM, L"LINE", {0, 10}, {}},  // nothing at an end
      {L"LINE 0,0 10,0\n\n", {L"#$@2,0", L"_X"}, RTERROR, L"LINE", {0, 10}, {}},
      {L"ARC C 0,0 5,0 -5,0\n", {L"#$@0,5", L"_F", L"5,5", L"-5,5"}, RTNORM, L"ARC ARC", {0, 45}, {135, 180}},
      // A circle keeps what runs counter-clockwise from the second point to the first.
      {L"CIRCLE 0,0 5\n", {L"#$@5,0", L"_F", L"5,0", L"0,5"}, RTNORM, L"ARC", {}, {90, 0}},
      {L"CIRCLE 0,0 5\n", {L"#$@5,0", L"_F", L"5,0", L"@"}, RTERROR, L"CIRCLE", {}, {}},
      {L"TEXT 0,0 2.5 0 abc\n", {L"#$@0,0", L"1,1"}, RTERROR, L"TEXT", {}, {}},
  };
  for (const C& k : cases) {
    SCOPED_TRACE(testing::Message() << std::string(k.draw, k.draw + wcslen(k.draw)) << " " << k.rc);
    arv::host_new_drawing();
    arv::host_run_script(k.draw);
    std::wstring h = handle_of_last();
    std::vector<std::wstring> toks{L"_.BREAK"};
    for (std::wstring t : k.toks) {
      size_t at = t.find(L'$');
      if (at != std::wstring::npos) t.replace(at, 1, h);
      toks.push_back(t);
    }
    EXPECT_EQ(run_tokens(toks), k.rc);
    EXPECT_EQ(types(), k.types);
    auto ents = entities();
    auto check = [&](const resbuf* l, const std::vector<double>& want) {
      if (want.empty()) return;
      if (text(l, 0) == L"LINE") {
        EXPECT_NEAR(pt(l, 10)[0], want[0], 1e-9);
        EXPECT_NEAR(pt(l, 11)[0], want[1], 1e-9);
      } else {
        EXPECT_NEAR(std::fmod(real(l, 50) * 180 / M_PI + 360, 360), want[0], 1e-9);
        EXPECT_NEAR(std::fmod(real(l, 51) * 180 / M_PI + 360, 360), want[1], 1e-9);
      }
    };
    if (!ents.empty() && text(ents[0], 5) == h) check(ents[0], k.kept);
    if (!k.made.empty()) {
      EXPECT_NE(text(ents.back(), 5), h);
      check(ents.back(), k.made);
    }
    release(ents);
  }
}

TEST_F(CmdTest, BreakLightPolylines) {
  // A closed square opened at one point starts there and keeps its handle.
  arv::host_run_script(L"PLINE 0,0 10,0 10,10 0,10 C\n");
  std::wstring h = handle_of_last();
  ASSERT_EQ(run_tokens({L"_.BREAK", L"#" + h + L"@10,5", L"_F", L"10,5", L"@"}), RTNORM);
  resbuf* l = last();
  EXPECT_EQ(text(l, 5), h);
  EXPECT_EQ(num(l, 70) & 1, 0);
  auto v = lw_verts(l);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_NEAR(v[0][0], 10, 1e-9);
  EXPECT_NEAR(v[0][1], 5, 1e-9);
  EXPECT_NEAR(v[5][1], 5, 1e-9);
  acutRelRb(l);

  // A tapered segment split in its middle: widths interpolated, the XData kept.
  arv::host_new_drawing();
  arv::host_run_script(L"PLINE 0,0 W 0 2 10,0 A 10,10\n\n");
  h = handle_of_last();
  ASSERT_EQ(tag_last(), RTNORM);
  ASSERT_EQ(run_tokens({L"_.BREAK", L"#" + h + L"@5,0", L"_F", L"5,0", L"@"}), RTNORM);
  auto ents = entities();
  ASSERT_EQ(ents.size(), 2u);
  auto a = lw_verts(ents[0]), b = lw_verts(ents[1]);
  std::wstring kept = text(ents[0], 5);
  release(ents);
  EXPECT_EQ(kept, h);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_NEAR(a[1][0], 5, 1e-9);
  EXPECT_NEAR(a[0][3], 1, 1e-9);  // 0 -> 2 over the segment: 1 at its middle
  ASSERT_EQ(b.size(), 3u);
  EXPECT_NEAR(b[0][2], 1, 1e-9);
  EXPECT_NEAR(b[0][3], 2, 1e-9);
  resbuf* made = last();
  const resbuf* bulge = find(made, 42, 1);
  EXPECT_NEAR(bulge ? bulge->resval.rreal : 0, 1, 1e-9);  // the half circle after the straight piece
  acutRelRb(made);
  EXPECT_EQ(last_tag(), L"merk");
}

TEST_F(CmdTest, AreaOfPolylinesAndCircles) {
  struct C {
    const wchar_t* draw;
    std::wstring first;  // the answer to the first prompt
    int rc;
    double area, perimeter;
  } cases[] = {
      {L"PLINE 0,0 4,0 4,3 C\n", L"_O", RTNORM, 6, 12},
      {L"PLINE 0,0 4,0 4,3\n\n", L"_O", RTNORM, 6, 7},  // open: closed for the area only
      {L"PLINE 0,0 A 0,2 0,0\n\n", L"", RTNORM, M_PI, 2 * M_PI},  // two half circles, Enter takes Object
      {L"CIRCLE 1,1 2\n", L"_Object", RTNORM, 4 * M_PI, 4 * M_PI},
      {L"LINE 0,0 3,4\n\n", L"_O", RTERROR, 6, 7},  // refused: the last values stay
      {L"CIRCLE 1,1 2\n", L"_X", RTERROR, 6, 7},
  };
  for (const C& k : cases) {
    SCOPED_TRACE(testing::Message() << std::string(k.draw, k.draw + wcslen(k.draw)));
    if (k.rc == RTERROR) {  // known values first
      arv::host_run_script(L"PLINE 0,0 4,0 4,3\n\n");
      ASSERT_EQ(run_tokens({L"_.AREA", L"_O", L"#" + handle_of_last()}), RTNORM);
    }
    arv::host_run_script(k.draw);
    EXPECT_EQ(run_tokens({L"_.AREA", k.first, L"#" + handle_of_last()}), k.rc);
    EXPECT_NEAR(real_var(L"AREA"), k.area, 1e-9);
    EXPECT_NEAR(real_var(L"PERIMETER"), k.perimeter, 1e-9);
  }
  EXPECT_TRUE(transcript_has(L"Area = 12.5664, Circumference = 12.5664"));
}

TEST_F(CmdTest, OffsetCopiesToTheSideGiven) {
  struct C {
    const wchar_t* draw;
    std::vector<std::wstring> toks;  // "$" stands for the object's handle
    int rc;
    std::wstring types;
    double area;  // of the copy (polylines), radius (circles, arcs), y (lines)
  } cases[] = {
      {L"LINE 0,0 10,0\n\n", {L"2", L"#$", L"5,-1", L""}, RTNORM, L"LINE LINE", -2},
      {L"CIRCLE 0,0 5\n", {L"2", L"#$", L"1,0", L""}, RTNORM, L"CIRCLE CIRCLE", 3},
      {L"CIRCLE 0,0 5\n", {L"2", L"#$", L"9,0", L""}, RTNORM, L"CIRCLE CIRCLE", 7},
      {L"ARC C 0,0 5,0 -5,0\n", {L"1", L"#$", L"0,9", L""}, RTNORM, L"ARC ARC", 6},
      {L"PLINE 0,0 10,0 10,10 0,10 C\n", {L"1", L"#$", L"20,20", L""}, RTNORM, L"LWPOLYLINE LWPOLYLINE", 144},
      {L"PLINE 0,0 10,0 10,10 0,10 C\n", {L"1", L"#$", L"5,5", L""}, RTNORM, L"LWPOLYLINE LWPOLYLINE", 64},
      {L"LINE 0,0 10,0\n\n", {L"_T", L"#$", L"5,-1", L""}, RTERROR, L"LINE", 0},
      {L"LINE 0,0 10,0\n\n", {L"-2", L"#$", L"5,-1", L""}, RTERROR, L"LINE", 0},
      {L"TEXT 0,0 2.5 0 abc\n", {L"2", L"#$", L"5,-1", L""}, RTERROR, L"TEXT", 0},
  };
  for (const C& k : cases) {
    SCOPED_TRACE(testing::Message() << std::string(k.draw, k.draw + wcslen(k.draw)) << " " << k.area);
    arv::host_new_drawing();
    arv::host_run_script(k.draw);
    std::wstring h = handle_of_last();
    std::vector<std::wstring> toks{L"_.OFFSET"};
    for (std::wstring t : k.toks) {
      size_t at = t.find(L'$');
      if (at != std::wstring::npos) t.replace(at, 1, h);
      toks.push_back(t);
    }
    EXPECT_EQ(run_tokens(toks), k.rc);
    EXPECT_EQ(types(), k.types);
    if (k.rc != RTNORM) continue;
    resbuf* l = last();
    EXPECT_NE(text(l, 5), h);
    std::wstring t = text(l, 0);
    if (t == L"LINE") {
      EXPECT_NEAR(pt(l, 10)[1], k.area, 1e-9);
      EXPECT_NEAR(pt(l, 11)[1], k.area, 1e-9);
    } else if (t == L"LWPOLYLINE") {
      ASSERT_EQ(RTNORM, run_tokens({L"_.AREA", L"_O", L"#" + text(l, 5)}));
      EXPECT_NEAR(real_var(L"AREA"), k.area, 1e-9);
      EXPECT_EQ(num(l, 70) & 1, 1);
    } else {
      EXPECT_NEAR(real(l, 40), k.area, 1e-9);
    }
    acutRelRb(l);
  }
}

TEST_F(CmdTest, ExtendGrowsTheNearerEndToABoundary) {
  // Boundaries: a vertical line at x = 20 and a circle about (-10, 0);
  // the line 0,0 - 10,0 is extended at the end picked.
  struct C {
    const wchar_t* pick;
    double x0, x1;  // the line afterwards
    bool message;
  } cases[] = {
      {L"9,0", 0, 20, false},
      {L"1,0", -7, 10, false},  // the circle of radius 3 about (-10,0): its near side
  };
  for (const C& k : cases) {
    SCOPED_TRACE(testing::Message() << std::string(k.pick, k.pick + wcslen(k.pick)));
    arv::host_new_drawing();
    arv::transcript_clear();
    arv::host_run_script(L"LINE 20,-5 20,5\n\nCIRCLE -10,0 3\nLINE 0,0 10,0\n\n");
    auto ents = entities();
    std::wstring b1 = text(ents[0], 5), b2 = text(ents[1], 5), h = text(ents[2], 5);
    release(ents);
    EXPECT_EQ(run_tokens({L"_.EXTEND", L"#" + b1, L"#" + b2, L"", L"#" + h + L"@" + k.pick, L""}), RTNORM);
    resbuf* l = last();
    EXPECT_NEAR(pt(l, 10)[0], k.x0, 1e-9);
    EXPECT_NEAR(pt(l, 11)[0], k.x1, 1e-9);
    acutRelRb(l);
    EXPECT_EQ(transcript_has(L"Object does not intersect an edge."), k.message);
  }
  // A boundary that lies beside the line's way: nothing changes, the message shows.
  arv::host_new_drawing();
  arv::host_run_script(L"LINE 20,5 20,15\n\nLINE 0,0 10,0\n\n");
  auto ents = entities();
  std::wstring b = text(ents[0], 5), h = text(ents[1], 5);
  release(ents);
  EXPECT_EQ(run_tokens({L"_.EXTEND", L"#" + b, L"", L"#" + h + L"@9,0", L""}), RTNORM);
  resbuf* l = last();
  EXPECT_NEAR(pt(l, 11)[0], 10, 1e-9);
  acutRelRb(l);
  EXPECT_TRUE(transcript_has(L"Object does not intersect an edge."));
  EXPECT_EQ(run_tokens({L"_.EXTEND", L"#" + b, L"", L"#" + b}), RTERROR);  // not picked at a point
}

TEST_F(CmdTest, TrimLightPolylines) {
  struct C {
    const wchar_t* draw;  // the edge, then the polyline
    const wchar_t* pick;
    std::wstring types;
    std::vector<std::array<double, 2>> kept;  // the polyline's vertices afterwards
  } cases[] = {
      // An open polyline crossed by a line: the picked end goes.
      {L"LINE 5,-5 5,5\n\nPLINE 0,0 10,0 10,10\n\n", L"2,0", L"LINE LWPOLYLINE", {{5, 0}, {10, 0}, {10, 10}}},
      {L"LINE 5,-5 5,5\n\nPLINE 0,0 10,0 10,10\n\n", L"10,5", L"LINE LWPOLYLINE", {{0, 0}, {5, 0}}},
      // A closed square crossed twice: the part around the pick goes, the rest stays open.
      {L"LINE 5,-5 5,15\n\nPLINE 0,0 10,0 10,10 0,10 C\n", L"10,5", L"LINE LWPOLYLINE",
       {{5, 10}, {0, 10}, {0, 0}, {5, 0}}},
      {L"LINE 5,-5 5,15\n\nPLINE 0,0 10,0 10,10 0,10 C\n", L"0,5", L"LINE LWPOLYLINE",
       {{5, 0}, {10, 0}, {10, 10}, {5, 10}}},
  };
  for (const C& k : cases) {
    SCOPED_TRACE(testing::Message() << std::string(k.pick, k.pick + wcslen(k.pick)));
    arv::host_new_drawing();
    arv::host_run_script(k.draw);
    auto ents = entities();
    std::wstring edge = text(ents[0], 5), h = text(ents[1], 5);
    release(ents);
    EXPECT_EQ(run_tokens({L"_.TRIM", L"#" + edge, L"", L"#" + h + L"@" + k.pick, L""}), RTNORM);
    EXPECT_EQ(types(), k.types);
    resbuf* l = last();
    EXPECT_EQ(text(l, 5), h);
    auto v = lw_verts(l);
    ASSERT_EQ(v.size(), k.kept.size());
    for (size_t i = 0; i < v.size(); ++i) {
      EXPECT_NEAR(v[i][0], k.kept[i][0], 1e-9) << i;
      EXPECT_NEAR(v[i][1], k.kept[i][1], 1e-9) << i;
    }
    EXPECT_EQ(num(l, 70) & 1, 0);
    acutRelRb(l);
  }
}

TEST_F(CmdTest, PeditJoinChainsOntoThePolyline) {
  // A polyline 0,0 - 10,0 and pieces around a square, given out of order
  // and against the polyline's direction: the chain closes.
  arv::host_run_script(
      L"PLINE 0,0 10,0\n\nLINE 0,10 0,0\n\nLINE 10,10 10,0\n\nLINE 0,10 10,10\n\nLINE 50,50 60,60\n\n");
  auto ents = entities();
  std::vector<std::wstring> h;
  for (resbuf* l : ents) h.push_back(text(l, 5));
  release(ents);
  ASSERT_EQ(run_tokens({L"_.PEDIT", L"#" + h[0], L"_JOIN", L"#" + h[1], L"#" + h[2], L"#" + h[3], L"#" + h[4], L"",
                 L"_X"}),
            RTNORM);
  EXPECT_EQ(types(), L"LWPOLYLINE LINE");  // the far line stays
  ads_name e;
  acdbHandEnt(h[0].c_str(), e);
  resbuf* l = acdbEntGet(e);
  EXPECT_EQ(num(l, 70) & 1, 1);
  EXPECT_EQ(lw_verts(l).size(), 4u);
  acutRelRb(l);
  ASSERT_EQ(run_tokens({L"_.AREA", L"_O", L"#" + h[0]}), RTNORM);
  EXPECT_NEAR(real_var(L"AREA"), 100, 1e-9);
  EXPECT_TRUE(transcript_has(L"3 segments added to polyline"));

  // A line turned into a polyline after the host's question, then an arc joined.
  arv::host_new_drawing();
  arv::host_run_script(L"LINE 0,0 10,0\n\nARC C 10,5 10,0 10,10\n");
  ents = entities();
  std::wstring line = text(ents[0], 5), arc = text(ents[1], 5);
  release(ents);
  ASSERT_EQ(run_tokens({L"_.PEDIT", L"#" + line, L"_Y", L"_JOIN", L"#" + arc, L"", L"_X"}), RTNORM);
  EXPECT_EQ(types(), L"LWPOLYLINE");
  // Nothing of the line or the arc is left in the polyline's groups.
  resbuf* joined = last();
  EXPECT_EQ(find(joined, 11), nullptr);
  EXPECT_EQ(find(joined, 50), nullptr);
  EXPECT_EQ(find(joined, 51), nullptr);
  acutRelRb(joined);
  ASSERT_EQ(run_tokens({L"_.AREA", L"_O", L"#" + handle_of_last()}), RTNORM);
  EXPECT_NEAR(real_var(L"PERIMETER"), 10 + 5 * M_PI, 1e-9);
  // Wrong tokens fail: an answer no option takes, a text to edit.
  EXPECT_EQ(run_tokens({L"_.PEDIT", L"#" + handle_of_last(), L"_Q"}), RTERROR);
  arv::host_run_script(L"TEXT 0,0 2.5 0 abc\n");
  EXPECT_EQ(run_tokens({L"_.PEDIT", L"#" + handle_of_last(), L"_X"}), RTERROR);
  // With PEACCEPT 1 no question is asked.
  arv::host_run_script(L"LINE 0,20 10,20\n\n");
  resbuf one;
  one.restype = RTSHORT;
  one.resval.rint = 1;
  acedSetVar(L"PEACCEPT", &one);
  EXPECT_EQ(run_tokens({L"_.PEDIT", L"#" + handle_of_last(), L"_X"}), RTNORM);
  resbuf* made = last();
  EXPECT_EQ(text(made, 0), L"LWPOLYLINE");
  acutRelRb(made);
}

TEST_F(CmdTest, DivideInsertsBlocksAlongTheObject) {
  arv::host_run_script(L"CIRCLE 0,0 1\nBLOCK MERK 0,0 L\n\n");  // the circle becomes block MERK
  struct C {
    const wchar_t* draw;
    std::vector<std::wstring> toks;
    int rc;
    int inserts;
    double x, y, rot;  // the first insert: point and rotation in degrees
  } cases[] = {
      {L"LINE 0,0 0,10\n\n", {L"_B", L"MERK", L"_Y", L"4"}, RTNORM, 3, 0, 2.5, 90},
      {L"LINE 0,0 0,10\n\n", {L"_B", L"MERK", L"_N", L"2"}, RTNORM, 1, 0, 5, 0},
      {L"CIRCLE 0,0 5\n", {L"_B", L"MERK", L"_Y", L"4"}, RTNORM, 4, 5, 0, 90},  // closed: from angle 0
      {L"PLINE 0,0 10,0 10,10\n\n", {L"_B", L"MERK", L"_Y", L"2"}, RTNORM, 1, 10, 0, 0},
      {L"LINE 0,0 0,10\n\n", {L"_B", L"GEEN", L"_Y", L"4"}, RTERROR, 0, 0, 0, 0},
      {L"LINE 0,0 0,10\n\n", {L"_B", L"MERK", L"_Y", L"1"}, RTERROR, 0, 0, 0, 0},
      {L"LINE 0,0 0,10\n\n", {L"_Q"}, RTERROR, 0, 0, 0, 0},
      // In a turned UCS a circle starts along the UCS's X axis (kept last).
      {L"UCS Z 30\nCIRCLE 0,0 5\n", {L"_B", L"MERK", L"_Y", L"4"}, RTNORM, 4, 5 * std::sqrt(3.0) / 2, 2.5, 120},
  };
  for (const C& k : cases) {
    SCOPED_TRACE(testing::Message() << std::string(k.draw, k.draw + wcslen(k.draw)) << k.inserts);
    arv::host_run_script(L"ERASE ALL\n\n");
    arv::host_run_script(k.draw);
    std::vector<std::wstring> toks{L"_.DIVIDE", L"#" + handle_of_last() + L"@0,0"};
    toks.insert(toks.end(), k.toks.begin(), k.toks.end());
    EXPECT_EQ(run_tokens(toks), k.rc);
    auto ents = entities();
    int n = 0;
    const resbuf* first = nullptr;
    for (resbuf* l : ents)
      if (text(l, 0) == L"INSERT" && n++ == 0) first = l;
    EXPECT_EQ(n, k.inserts);
    if (first) {
      EXPECT_NEAR(pt(first, 10)[0], k.x, 1e-9);
      EXPECT_NEAR(pt(first, 10)[1], k.y, 1e-9);
      EXPECT_NEAR(real(first, 50) * 180 / M_PI, k.rot, 1e-9);
      EXPECT_EQ(text(first, 2), L"MERK");
    }
    release(ents);
  }
}

TEST_F(CmdTest, TrimmedPiecesKeepTheExtendedData) {
  struct C {
    const wchar_t* draw;  // two edges, then the object
    const wchar_t* pick;
    std::wstring types;
  } cases[] = {
      {L"LINE 3,-5 3,5\n\nLINE 7,-5 7,5\n\nLINE 0,0 10,0\n\n", L"5,0", L"LINE LINE LINE LINE"},
      {L"LINE -2,0 -2,9\n\nLINE 2,0 2,9\n\nARC C 0,0 5,0 -5,0\n", L"0,5", L"LINE LINE ARC ARC"},
  };
  for (const C& k : cases) {
    SCOPED_TRACE(testing::Message() << std::string(k.pick, k.pick + wcslen(k.pick)));
    arv::host_new_drawing();
    arv::host_run_script(k.draw);
    ASSERT_EQ(tag_last(), RTNORM);
    auto ents = entities();
    std::vector<std::wstring> h;
    for (resbuf* l : ents) h.push_back(text(l, 5));
    release(ents);
    EXPECT_EQ(run_tokens({L"_.TRIM", L"#" + h[0], L"#" + h[1], L"", L"#" + h[2] + L"@" + k.pick, L""}), RTNORM);
    EXPECT_EQ(types(), k.types);
    EXPECT_NE(handle_of_last(), h[2]);
    EXPECT_EQ(last_tag(), L"merk");
  }
}
