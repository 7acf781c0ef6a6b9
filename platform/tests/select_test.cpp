// Selection sets: every acedSSGet mode and the filters on a small drawing,
// the "Select objects:" prompt answered from the script, the set calls,
// the previous and pick-first sets, wildcards, and single and nested picks.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "arx/sysvars.h"
#include "platform/hostapi.h"
#include "platform/session.h"
#include "session_test_util.h"

namespace {

int make(resbuf* list) {
  int rc = acdbEntMake(list);
  acutRelRb(list);
  return rc;
}

std::wstring handle_of(const ads_name e) {
  resbuf* l = acdbEntGet(e);
  std::wstring h;
  for (resbuf* rb = l; rb; rb = rb->rbnext)
    if (rb->restype == 5) h = rb->resval.rstring;
  acutRelRb(l);
  return h;
}

std::wstring type_of(const ads_name e) {
  resbuf* l = acdbEntGet(e);
  std::wstring t;
  for (resbuf* rb = l; rb; rb = rb->rbnext)
    if (rb->restype == 0) t = rb->resval.rstring;
  acutRelRb(l);
  return t;
}

// The drawing: in model space a line (layer A, red), a circle (layer B), a
// text (layer A), a closed polyline on a frozen layer, a line on a layer
// that is off, an insert of a block holding one line, a line with XData
// of ARV, a heavy polyline; in paper space a circle.
class Selection : public SessionTest {
 protected:
  ads_name line{}, circle{}, text{}, frozenPl{}, offLine{}, insert{}, xline{}, heavy{}, paperCircle{};

  void SetUp() override {
    SessionTest::SetUp();
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"LAYER", 2, L"IJS", 70, 1, 62, 7, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"LAYER", 2, L"UIT", 70, 0, 62, -7, 0)), RTNORM);
    ASSERT_EQ(acdbRegApp(L"ARV"), RTNORM);
    double o[3] = {0, 0, 0}, a[3] = {10, 0, 0};
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"LINE", 8, L"A", 62, 1, 10, o, 11, a, 0)), RTNORM);
    acdbEntLast(line);
    double c[3] = {20, 0, 0};
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"CIRCLE", 8, L"B", 10, c, 40, 2.0, 0)), RTNORM);
    acdbEntLast(circle);
    double t[3] = {0, 10, 0};
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"TEXT", 8, L"A", 10, t, 40, 2.5, 1, L"ABC", 0)), RTNORM);
    acdbEntLast(text);
    double p1[3] = {30, 0, 0}, p2[3] = {40, 0, 0}, p3[3] = {40, 10, 0};
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"LWPOLYLINE", 8, L"IJS", 90, 3, 70, 1, 10, p1, 10, p2, 10, p3, 0)), RTNORM);
    acdbEntLast(frozenPl);
    double q1[3] = {0, 20, 0}, q2[3] = {10, 20, 0};
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"LINE", 8, L"UIT", 10, q1, 11, q2, 0)), RTNORM);
    acdbEntLast(offLine);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"BLOCK", 2, L"BLK", 70, 0, 10, o, 0)), RTNORM);
    double b1[3] = {1, 1, 0};
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"LINE", 8, L"0", 10, o, 11, b1, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"ENDBLK", 0)), RTKWORD);
    double ip[3] = {50, 0, 0};
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"INSERT", 8, L"B", 2, L"BLK", 10, ip, 41, 2.0, 42, 2.0, 43, 1.0, 0)), RTNORM);
    acdbEntLast(insert);
    double x1[3] = {0, -10, 0}, x2[3] = {10, -10, 0};
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"LINE", 8, L"B", 10, x1, 11, x2, -3, 1001, L"ARV", 1000, L"x", 0)), RTNORM);
    acdbEntLast(xline);
    double v1[3] = {60, 0, 0}, v2[3] = {70, 0, 0}, v3[3] = {70, 10, 0};
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"POLYLINE", 8, L"A", 66, 1, 70, 0, 0)), RTNORM);
    for (double* v : {v1, v2, v3}) ASSERT_EQ(make(acutBuildList(RTDXF0, L"VERTEX", 8, L"A", 10, v, 0)), RTNORM);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"SEQEND", 0)), RTNORM);
    acdbEntLast(heavy);
    ASSERT_EQ(make(acutBuildList(RTDXF0, L"CIRCLE", 67, 1, 10, o, 40, 1.0, 0)), RTNORM);
    acdbEntLast(paperCircle);
  }
  // The members of a set as handles, freeing it.
  static std::vector<std::wstring> take(ads_name ss) { return take_set_handles(ss); }
  std::vector<std::wstring> handles(std::initializer_list<const int64_t*> es) {
    std::vector<std::wstring> out;
    for (auto e : es) out.push_back(handle_of(e));
    return out;
  }
};

TEST_F(Selection, FiltersOnTheWholeDrawing) {
  struct F { const char* what; resbuf* filter; std::vector<const int64_t*> expect; };
  std::vector<F> cases = {
      {"type", acutBuildList(RTDXF0, L"CIRCLE", 0), {circle, paperCircle}},
      {"alternatives", acutBuildList(RTDXF0, L"TEXT,LWPOLYLINE", 0), {text, frozenPl}},
      {"layer, case-blind wildcard", acutBuildList(8, L"[ai]*", 0), {line, text, frozenPl, heavy}},
      {"colour", acutBuildList(62, 1, 0), {line}},
      {"default colour BYLAYER", acutBuildList(RTDXF0, L"LINE", 62, 256, 0), {offLine, xline}},
      {"relational", acutBuildList(-4, L">", 40, 2.1, 0), {text}},
      {"bit test", acutBuildList(-4, L"&", 70, 1, 0), {frozenPl}},
      {"or", acutBuildList(-4, L"<OR", RTDXF0, L"TEXT", 62, 1, -4, L"OR>", 0), {line, text}},
      {"not", acutBuildList(-4, L"<NOT", 8, L"~B", -4, L"NOT>", RTDXF0, L"LINE", 0), {xline}},
      {"xor", acutBuildList(-4, L"<XOR", 8, L"A", RTDXF0, L"LINE", -4, L"XOR>", 0), {text, offLine, xline, heavy}},
      {"point per coordinate", acutBuildList(RTDXF0, L"LINE", -4, L"*,<,*", 10, (const double[3]){0, 0, 0}, 0), {xline}},
      {"xdata", acutBuildList(-3, 1001, L"ARV", 0), {xline}},
  };
  for (auto& c : cases) {
    ads_name ss;
    int rc = acedSSGet(L"X", nullptr, nullptr, c.filter, ss);
    acutRelRb(c.filter);
    std::vector<std::wstring> want;
    for (auto e : c.expect) want.push_back(handle_of(e));
    ASSERT_EQ(rc, RTNORM) << c.what;
    EXPECT_EQ(take(ss), want) << c.what;  // drawing order
  }
  resbuf* none = acutBuildList(RTDXF0, L"ARC", 0);
  ads_name ss;
  EXPECT_EQ(acedSSGet(L"_X", nullptr, nullptr, none, ss), RTERROR);
  acutRelRb(none);
  resbuf* bad = acutBuildList(-4, L"<AND", RTDXF0, L"LINE", 0);
  EXPECT_EQ(acedSSGet(L"X", nullptr, nullptr, bad, ss), RTERROR);
  acutRelRb(bad);
  resbuf* badXor = acutBuildList(-4, L"<XOR", 8, L"A", -4, L"XOR>", 0);
  EXPECT_EQ(acedSSGet(L"X", nullptr, nullptr, badXor, ss), RTERROR);
  acutRelRb(badXor);
  EXPECT_EQ(arv::selection_sets_open(), 0);
}

TEST_F(Selection, WindowsCrossingsPolygonsAndFences) {
  struct W { const char* what; const wchar_t* mode; double a[2], b[2]; std::vector<const int64_t*> expect; };
  std::vector<W> cases = {
      {"window holds the line", L"W", {-1, -1}, {11, 1}, {line}},
      {"window too small", L"W", {1, -1}, {11, 1}, {}},
      {"crossing the line", L"_C", {4, -1}, {6, 1}, {line}},
      {"crossing the text box", L"C", {1, 10.5}, {1.5, 11}, {text}},
      {"frozen and off layers are passed over", L"W", {-100, -100}, {100, 100}, {line, circle, text, insert, xline, heavy}},
      {"insert by its block contents", L"C", {51.5, 1.5}, {52.5, 2.5}, {insert}},
      {"circle within the window", L"W", {17, -3}, {23, 3}, {circle}},
  };
  for (auto& c : cases) {
    ads_point p1 = {c.a[0], c.a[1], 0}, p2 = {c.b[0], c.b[1], 0};
    ads_name ss;
    int rc = acedSSGet(c.mode, p1, p2, nullptr, ss);
    std::vector<std::wstring> want;
    for (auto e : c.expect) want.push_back(handle_of(e));
    if (want.empty()) {
      EXPECT_EQ(rc, RTERROR) << c.what;
      continue;
    }
    ASSERT_EQ(rc, RTNORM) << c.what;
    EXPECT_EQ(take(ss), want) << c.what;
  }
  double f1[3] = {5, -20, 0}, f2[3] = {5, 5, 0}, f3[3] = {-5, 5, 0};
  resbuf* fence = acutBuildList(RTPOINT, f1, RTPOINT, f2, 0);
  ads_name ss;
  ASSERT_EQ(acedSSGet(L"F", fence, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(take(ss), handles({line, xline}));
  acutRelRb(fence);
  resbuf* poly = acutBuildList(RTPOINT, f1, RTPOINT, f2, RTPOINT, f3, 0);
  ASSERT_EQ(acedSSGet(L"CP", poly, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(take(ss), handles({line, xline}));
  EXPECT_EQ(acedSSGet(L"WP", poly, nullptr, nullptr, ss), RTERROR);
  acutRelRb(poly);
  EXPECT_EQ(acedSSGet(L"Q", nullptr, nullptr, nullptr, ss), RTERROR);
}

TEST_F(Selection, PaperSpaceWhenItIsCurrent) {
  arv::SysVarValue v;
  v.type = RTSHORT;
  v.i = 0;
  ASSERT_EQ(arv::sysvar_set(L"TILEMODE", v), RTNORM);
  v.i = 1;
  arv::sysvar_set_internal(L"CVPORT", v);
  ads_point p1 = {-5, -5, 0}, p2 = {5, 5, 0};
  ads_name ss;
  ASSERT_EQ(acedSSGet(L"C", p1, p2, nullptr, ss), RTNORM);
  EXPECT_EQ(take(ss), handles({paperCircle}));
}

TEST_F(Selection, LockedLayersAreSelectableAndPicksFollowTheUcs) {
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"LAYER", 2, L"VAST", 70, 4, 62, 7, 0)), RTNORM);
  double a[3] = {0, 100, 0}, b[3] = {10, 100, 0};
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"LINE", 8, L"VAST", 10, a, 11, b, 0)), RTNORM);
  ads_name locked;
  acdbEntLast(locked);
  ads_point p1 = {-1, 99, 0}, p2 = {11, 101, 0};
  ads_name ss;
  ASSERT_EQ(acedSSGet(L"W", p1, p2, nullptr, ss), RTNORM);
  EXPECT_EQ(take(ss), handles({locked}));
  // With the UCS origin at (0,100), the line lies on the UCS X axis.
  arv::SysVarValue org;
  org.type = RT3DPOINT;
  org.pt[1] = 100;
  ASSERT_TRUE(arv::sysvar_set_internal(L"UCSORG", org));
  script(L"5,0\n");
  ads_name e;
  ads_point p;
  ASSERT_EQ(acedEntSel(nullptr, e, p), RTNORM);
  EXPECT_TRUE(ads_name_equal(e, locked));
  EXPECT_DOUBLE_EQ(p[1], 0);  // the pick point as given, in the UCS
  ads_point w1 = {-1, -1, 0}, w2 = {11, 1, 0};
  ASSERT_EQ(acedSSGet(L"W", w1, w2, nullptr, ss), RTNORM);
  EXPECT_EQ(take(ss), handles({locked}));
  // No mode and one point: the entity there, nothing asked; nothing there
  // is an error.
  ads_point on = {5, 0, 0}, off = {5, 50, 0};
  ASSERT_EQ(acedSSGet(nullptr, on, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(take(ss), handles({locked}));
  EXPECT_EQ(acedSSGet(nullptr, off, nullptr, nullptr, ss), RTERROR);
}

TEST_F(Selection, SelectObjectsPromptFromTheScript) {
  struct S { const char* what; std::wstring answers; int rc; std::vector<const int64_t*> expect; };
  std::wstring h = handle_of(circle);
  std::vector<S> cases = {
      {"a pick", L"5,0.2\n\n", RTNORM, {line}},
      {"a pick on nothing starts a window", L"-1,-1 11,1\n\n", RTNORM, {line}},
      {"right to left is a crossing", L"6,1 4,-1\n\n", RTNORM, {line}},
      {"window, then remove by pick", L"W -1,-15 25,5\nR 20,2\n\n", RTNORM, {line, xline}},
      {"by handle", L"#" + h + L"\n\n", RTNORM, {circle}},
      {"handle: form and a bare handle", L"handle:" + h + L" " + handle_of(line) + L"\n\n", RTNORM, {circle, line}},
      {"duplicates count once", L"5,0 5,0\n\n", RTNORM, {line}},
      {"last", L"L\n\n", RTNORM, {heavy}},
      {"all passes over frozen layers", L"_ALL\n\n", RTNORM, {line, circle, text, offLine, insert, xline, heavy}},
      {"undo a step", L"5,0 20,2 U\n\n", RTNORM, {line}},
      {"invalid answer, then a pick", L"zz 5,0\n\n", RTNORM, {line}},
      {"Enter with nothing", L"\n", RTERROR, {}},
      {"Esc", L"5,0\n^C\n", RTCAN, {}},
      {"script runs out", L"5,0\n", RTCAN, {}},
  };
  for (auto& c : cases) {
    script(c.answers);
    ads_name ss;
    int rc = acedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
    ASSERT_EQ(rc, c.rc) << c.what;
    std::vector<std::wstring> want;
    for (auto e : c.expect) want.push_back(handle_of(e));
    if (rc == RTNORM) { EXPECT_EQ(take(ss), want) << c.what; }
  }
  EXPECT_EQ(arv::selection_sets_open(), 0);
  const std::wstring& t = arv::transcript_text();
  EXPECT_NE(t.find(L"Select objects: 5,0\n1 found"), std::wstring::npos);
  EXPECT_NE(t.find(L"1 found (1 duplicate), 1 total"), std::wstring::npos);
  EXPECT_NE(t.find(L"*Invalid selection*"), std::wstring::npos);
}

TEST_F(Selection, PromptWithFilterSingleAndEveryModes) {
  resbuf* f = acutBuildList(RTDXF0, L"CIRCLE", 0);
  script(L"5,0 20,2\n\n");
  ads_name ss;
  ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, f, ss), RTNORM);
  EXPECT_EQ(take(ss), handles({circle}));
  EXPECT_NE(arv::transcript_text().find(L"1 was filtered out."), std::wstring::npos);
  acutRelRb(f);
  // Single: one step ends the prompt; the rest of the script stays.
  script(L"5,0\nNEXT\n");
  ASSERT_EQ(acedSSGet(L"_:S", nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(take(ss), handles({line}));
  EXPECT_EQ(arv::input_next_answer().text, L"NEXT");
  // Everything under the pick box: two lines meet at the pick.
  double a[3] = {10, 0, 0}, b[3] = {10, 5, 0};
  make(acutBuildList(RTDXF0, L"LINE", 10, a, 11, b, 0));
  ads_name other;
  acdbEntLast(other);
  script(L"10,0\n\n");
  ASSERT_EQ(acedSSGet(L":E", nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(take(ss), handles({line, other}));
  script(L"10,0\n\n");
  ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(take(ss), handles({other}));  // the one drawn last is on top
}

TEST_F(Selection, SetCallsPreviousAndPickFirst) {
  ads_name ss;
  ASSERT_EQ(acedSSAdd(nullptr, nullptr, ss), RTNORM);
  int32_t n = -1;
  ASSERT_EQ(acedSSLength(ss, &n), RTNORM);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(acedSSLength(line, &n), RTERROR);  // an entity is no set
  ads_name r;
  ASSERT_EQ(acedSSAdd(line, ss, r), RTNORM);
  ASSERT_EQ(acedSSAdd(circle, ss, r), RTNORM);
  ASSERT_EQ(acedSSAdd(line, ss, r), RTNORM);
  acedSSLength(ss, &n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(acedSSMemb(circle, ss), RTNORM);
  ASSERT_EQ(acedSSDel(line, ss), RTNORM);
  EXPECT_EQ(acedSSDel(line, ss), RTERROR);
  EXPECT_EQ(acedSSMemb(line, ss), RTERROR);
  ads_name e;
  ASSERT_EQ(acedSSName(ss, 0, e), RTNORM);
  EXPECT_TRUE(ads_name_equal(e, circle));
  EXPECT_EQ(acedSSName(ss, 1, e), RTERROR);
  ads_name bogus = {line[0], 12345};
  EXPECT_EQ(acedSSAdd(bogus, ss, r), RTERROR);
  // Pick-first.
  ASSERT_EQ(acedSSSetFirst(ss, nullptr), RTNORM);
  ASSERT_EQ(acedSSFree(ss), RTNORM);
  EXPECT_EQ(acedSSFree(ss), RTERROR);
  EXPECT_EQ(acedSSLength(ss, &n), RTERROR);  // a freed set is refused
  resbuf *g = nullptr, *p = nullptr;
  ASSERT_EQ(acedSSGetFirst(&g, &p), RTNORM);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->restype, RTPICKS);
  EXPECT_EQ(take(p->resval.rlname), handles({circle}));
  acutRelRb(p);
  ads_name s2;
  ASSERT_EQ(acedSSGet(L"I", nullptr, nullptr, nullptr, s2), RTNORM);
  EXPECT_EQ(take(s2), handles({circle}));
  // "P" is the last selection made; erased members drop out.
  ads_point p1 = {-1, -15, 0}, p2 = {11, 1, 0};
  ASSERT_EQ(acedSSGet(L"W", p1, p2, nullptr, s2), RTNORM);
  acedSSFree(s2);
  acdbEntDel(xline);
  ASSERT_EQ(acedSSGet(L"P", nullptr, nullptr, nullptr, s2), RTNORM);
  EXPECT_EQ(take(s2), handles({line}));
  // A set handed on as acedCommandS writes it is taken back at the prompt.
  ASSERT_EQ(acedSSAdd(text, nullptr, s2), RTNORM);
  wchar_t token[64];
  std::swprintf(token, 64, L"*SS:%llx,%llx\n\n", static_cast<unsigned long long>(s2[0]),
                static_cast<unsigned long long>(s2[1]));
  script(token);
  ads_name s3;
  ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, s3), RTNORM);
  EXPECT_EQ(take(s3), handles({text}));
  acedSSFree(s2);
  acedSSSetFirst(nullptr, nullptr);
  EXPECT_EQ(acedSSGet(L"I", nullptr, nullptr, nullptr, s2), RTERROR);
  EXPECT_EQ(arv::selection_sets_open(), 0);
}

// acutWcMatch matches case as it stands, as the host's does.
TEST(Wildcards, TheHostsPatternCharacters) {
  struct W { const wchar_t* s; const wchar_t* pattern; bool match; };
  const W cases[] = {
      {L"QVWSTFMK", L"QVW*", true},   {L"qvwstfmk", L"QVW*", false},   {L"A1", L"@#", true},
      {L"11", L"@#", false},          {L"A-B", L"A.B", true},         {L"AXB", L"A.B", false},
      {L"ABC", L"A?C", true},         {L"AC", L"A?C", false},         {L"LAAG", L"~LAAG", false},
      {L"MUUR", L"~LAAG", true},      {L"B", L"A,B,C", true},         {L"D", L"A,B,C", false},
      {L"K3", L"[A-K]#", true},       {L"L3", L"[A-K]#", false},      {L"L3", L"[~A-K]#", true},
      {L"A*B", L"A`*B", true},        {L"AXB", L"A`*B", false},       {L"", L"*", true},
      {L"ABAB", L"*AB", true},        {L"A,B", L"A`,B", true},        {L"XY", L"*X*Y*", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(acutWcMatch(c.s, c.pattern) == RTNORM, c.match) << std::wstring(c.s).size() << " " << c.match;
}

TEST_F(Selection, EntityPicksByPointAndHandle) {
  ads_name e;
  ads_point p;
  script(L"20,2.1\n");
  ASSERT_EQ(acedEntSel(nullptr, e, p), RTNORM);
  EXPECT_TRUE(ads_name_equal(e, circle));
  EXPECT_DOUBLE_EQ(p[1], 2.1);
  script(L"#" + handle_of(text) + L"\n");
  ASSERT_EQ(acedEntSel(L"Kies: ", e, p), RTNORM);
  EXPECT_TRUE(ads_name_equal(e, text));
  EXPECT_DOUBLE_EQ(p[1], 10);  // the text's insertion point
  struct M { const wchar_t* answer; int rc; int err; };
  const M misses[] = {{L"100,100", RTERROR, 7}, {L"", RTERROR, 52}, {L"^C", RTCAN, -1}, {L"#FFFFF", RTCAN, -1}};
  for (const auto& m : misses) {
    script(std::wstring(m.answer) + L"\n");
    EXPECT_EQ(acedEntSel(nullptr, e, p), m.rc) << m.err;
    if (m.err > 0) {
      arv::SysVarValue v;
      arv::sysvar_get(L"ERRNO", v);
      EXPECT_EQ(v.i, m.err);
    }
  }
  script(L"Terug\n");
  acedInitGet(0, L"Terug");
  EXPECT_EQ(acedEntSel(nullptr, e, p), RTKWORD);
  // An entity on a layer that is off cannot be picked.
  script(L"5,20\n");
  EXPECT_EQ(acedEntSel(nullptr, e, p), RTERROR);
}

TEST_F(Selection, NestedPicksInsideInsertsAndHeavyPolylines) {
  ads_name e;
  ads_point p = {51, 1, 0};
  ads_matrix m;
  resbuf* path = nullptr;
  ASSERT_EQ(acedNEntSelP(nullptr, e, p, 1, m, &path), RTNORM);
  EXPECT_EQ(type_of(e), L"LINE");
  EXPECT_FALSE(ads_name_equal(e, insert));  // the block's own line
  EXPECT_DOUBLE_EQ(m[0][0], 2);
  EXPECT_DOUBLE_EQ(m[0][3], 50);
  EXPECT_DOUBLE_EQ(m[3][3], 1);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->restype, RTENAME);
  EXPECT_TRUE(ads_name_equal(path->resval.rlname, insert));
  EXPECT_EQ(path->rbnext, nullptr);
  acutRelRb(path);
  // The vertex that starts the picked segment of a heavy polyline.
  script(L"70,5\n");
  ASSERT_EQ(acedNEntSelP(L"Kies: ", e, p, 0, m, &path), RTNORM);
  EXPECT_EQ(type_of(e), L"VERTEX");
  resbuf* l = acdbEntGet(e);
  for (resbuf* rb = l; rb; rb = rb->rbnext)
    if (rb->restype == 10) { EXPECT_DOUBLE_EQ(rb->resval.rpoint[0], 70); }
  acutRelRb(l);
  EXPECT_EQ(path, nullptr);
  EXPECT_DOUBLE_EQ(m[0][3], 0);
  // A plain entity: itself, no containers.
  ads_point q = {5, 0, 0};
  ASSERT_EQ(acedNEntSelP(nullptr, e, q, 1, m, &path), RTNORM);
  EXPECT_TRUE(ads_name_equal(e, line));
  ads_point miss = {200, 200, 0};
  EXPECT_EQ(acedNEntSelP(nullptr, e, miss, 1, m, &path), RTERROR);
}

}  // namespace

// Windows, crossings, "X" by type and picks answer for the drawing as it is
// after every kind of change made since the last selection: an entity
// moved, a vertex of a heavy polyline moved, an entity erased and brought
// back, one made and its making undone, the block of an insert redefined.
TEST_F(Selection, SelectionsFollowEveryChangeOfTheDrawing) {
  auto window = [&](const wchar_t* mode, double x0, double y0, double x1, double y1) {
    ads_point p1 = {x0, y0, 0}, p2 = {x1, y1, 0};
    ads_name ss;
    return acedSSGet(mode, p1, p2, nullptr, ss) == RTNORM ? take(ss) : std::vector<std::wstring>{};
  };
  auto lines = [&] {
    resbuf* f = acutBuildList(RTDXF0, L"line", 0);
    ads_name ss;
    const int rc = acedSSGet(L"X", nullptr, nullptr, f, ss);
    acutRelRb(f);
    return rc == RTNORM ? take(ss) : std::vector<std::wstring>{};
  };
  auto set_point = [](const ads_name e, int code, double x, double y) {
    resbuf* l = acdbEntGet(e);
    for (resbuf* rb = l; rb; rb = rb->rbnext)
      if (rb->restype == code) rb->resval.rpoint[0] = x, rb->resval.rpoint[1] = y;
    const int rc = acdbEntMod(l);
    acutRelRb(l);
    return rc;
  };
  auto undo = [](const wchar_t* option) {
    resbuf* l = acutBuildList(RTSTR, L"_.UNDO", RTSTR, option, 0);
    const int rc = acedCmdS(l);
    acutRelRb(l);
    return rc;
  };
  ASSERT_EQ(window(L"W", -1, -1, 11, 1), handles({line}));
  EXPECT_EQ(lines(), handles({line, offLine, xline}));
  resbuf* polylines = acutBuildList(-4, L"<OR", RTDXF0, L"POLYLINE", RTDXF0, L"LWPOLYLINE", -4, L"OR>", 0);
  ads_name ss;
  ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, polylines, ss), RTNORM);
  acutRelRb(polylines);
  EXPECT_EQ(take(ss), handles({frozenPl, heavy}));

  ASSERT_EQ(set_point(line, 10, 100, 100), RTNORM);
  ASSERT_EQ(set_point(line, 11, 110, 100), RTNORM);
  EXPECT_TRUE(window(L"W", -1, -1, 11, 1).empty());
  EXPECT_EQ(window(L"W", 99, 99, 111, 101), handles({line}));

  ads_name vertex;
  ASSERT_EQ(acdbEntNext(heavy, vertex), RTNORM);
  EXPECT_TRUE(window(L"C", 63, 19, 64, 21).empty());
  ASSERT_EQ(set_point(vertex, 10, 60, 30), RTNORM);  // the first segment now runs to (70,0) from (60,30)
  EXPECT_EQ(window(L"C", 63, 19, 64, 21), handles({heavy}));

  ASSERT_EQ(acdbEntDel(circle), RTNORM);
  EXPECT_TRUE(window(L"W", 17, -3, 23, 3).empty());
  ASSERT_EQ(acdbEntDel(circle), RTNORM);
  EXPECT_EQ(window(L"W", 17, -3, 23, 3), handles({circle}));

  ASSERT_EQ(undo(L"_M"), RTNORM);
  double n1[3] = {200, 0, 0}, n2[3] = {210, 0, 0};
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"LINE", 10, n1, 11, n2, 0)), RTNORM);
  ads_name made;
  acdbEntLast(made);
  EXPECT_EQ(window(L"C", 199, -1, 201, 1), handles({made}));
  EXPECT_EQ(lines(), handles({line, offLine, xline, made}));
  ads_point at = {205, 0, 0};
  ads_name picked;
  ASSERT_EQ(acedSSGet(nullptr, at, nullptr, nullptr, picked), RTNORM);
  EXPECT_EQ(take(picked), handles({made}));
  ASSERT_EQ(undo(L"_Back"), RTNORM);
  EXPECT_TRUE(window(L"C", 199, -1, 201, 1).empty());
  EXPECT_EQ(lines(), handles({line, offLine, xline}));
  EXPECT_NE(acedSSGet(nullptr, at, nullptr, nullptr, picked), RTNORM);

  // BLK again, now a line to (5,5): the insert (scale 2 at 50,0) reaches (60,10).
  EXPECT_TRUE(window(L"C", 57, 7, 58, 8).empty());
  double o[3] = {0, 0, 0}, b5[3] = {5, 5, 0};
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"BLOCK", 2, L"BLK", 70, 0, 10, o, 0)), RTNORM);
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"LINE", 8, L"0", 10, o, 11, b5, 0)), RTNORM);
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"ENDBLK", 0)), RTKWORD);
  EXPECT_EQ(window(L"C", 57, 7, 58, 8), handles({insert}));
}
