// The command machinery: keyword abbreviations, point answers in the UCS,
// wildcard lists, acedCommandC, CMDNAMES while a command runs.
#include "cmd_test_util.h"

#include "../arx/commands/cmd_internal.h"

using arv::cmd::match_keyword;

TEST(CmdKeywords, AbbreviationsAndGlobalForms) {
  const wchar_t* layer = L"? Make Set New ON OFF Color Ltype LWeight Plot Freeze Thaw LOck Unlock";
  const wchar_t* undo = L"Auto Control BEgin End Group Mark Back";
  struct Case {
    const wchar_t* list;
    const wchar_t* answer;
    const wchar_t* expect;
  } cases[] = {
      {layer, L"_M", L"Make"},  {layer, L"m", L"Make"},       {layer, L"_Lock", L"LOck"}, {layer, L"LO", L"LOck"},
      {layer, L"L", L"Ltype"},  {layer, L"LW", L"LWeight"},   {layer, L"_OFF", L"OFF"},   {layer, L"O", L""},
      {layer, L"OFFX", L""},    {layer, L"_", L""},           {layer, L"", L""},          {layer, L"?", L"?"},
      {undo, L"_G", L"Group"},  {undo, L"B", L"Back"},        {undo, L"BE", L"BEgin"},    {undo, L"_Back", L"Back"},
      {undo, L"begin", L"BEgin"}, {undo, L"BEGINX", L""},
      // Capitals (and digits) inside a word are its short form, and every
      // longer prefix of the word answers too, as at acedInitGet's prompts.
      {L"Color LType ltScale", L"_S", L"ltScale"}, {L"Color LType ltScale", L"LTSCALE", L"ltScale"},
      {L"Color LType ltScale", L"_LT", L"LType"},  {L"eXit", L"x", L"eXit"}, {L"eXit", L"ex", L"eXit"},
      {L"eXit", L"e", L""},       {L"3point Previous", L"3", L"3point"}, {L"3P 2P Ttr", L"P", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(match_keyword(c.answer, c.list), c.expect) << c.answer;
}

TEST(CmdWildcards, HostPatterns) {
  using arv::cmd::wc_match;
  EXPECT_TRUE(wc_match(L"WAP-12", L"wap*"));
  EXPECT_TRUE(wc_match(L"A1", L"B*,A#"));
  EXPECT_FALSE(wc_match(L"A1", L"~A*"));
  EXPECT_TRUE(wc_match(L"K", L"[A-M]"));
  EXPECT_FALSE(wc_match(L"N", L"[A-M]"));
  EXPECT_TRUE(wc_match(L"*U2", L"`*U#"));
}

TEST_F(CmdTest, PointAnswersInTheUcs) {
  ASSERT_EQ(cmd(RTSTR, L"_.UCS", RTSTR, L"_O", RTSTR, L"10,10"), RTNORM);
  struct Case {
    const wchar_t* answer;
    double x, y;
  } cases[] = {{L"1,2", 11, 12}, {L"@3,0", 14, 12}, {L"@5<90", 11, 17}, {L"2<0", 12, 10}, {L"@", 11, 12}};
  arv::cmd::P3 p;
  for (const auto& c : cases) {
    ASSERT_TRUE(arv::cmd::parse_point(c.answer, p)) << c.answer;
    EXPECT_NEAR(p.x, c.x, 1e-9) << c.answer;
    EXPECT_NEAR(p.y, c.y, 1e-9) << c.answer;
    if (std::wstring(c.answer) == L"1,2") arv::cmd::set_var_point(L"LASTPOINT", arv::cmd::wcs_to_ucs(p));
  }
  for (const wchar_t* bad : {L"", L"1", L"1,2,3,4", L"a,b", L"1<", L"@1,x"})
    EXPECT_FALSE(arv::cmd::parse_point(bad, p)) << bad;
}

TEST_F(CmdTest, CommandCRunsListsAndAnswersLonePauses) {
  EXPECT_EQ(acedCommandC(nullptr, nullptr, RTSTR, L"_.CIRCLE", RT3DPOINT, (const double*)Pt(1, 1), RTREAL, 2.0, RTNONE),
            RTNORM);
  EXPECT_EQ(types(), L"CIRCLE");
  // No command waits: a list of pauses has nothing to answer.
  EXPECT_EQ(acedCommandC(nullptr, nullptr, RTSTR, PAUSE, RTNONE), RTNORM);
  EXPECT_FALSE(transcript_has(L"Unknown command"));
}

namespace {
std::wstring g_seen;
int show_cmdnames(const std::wstring&) {
  resbuf v;
  acedGetVar(L"CMDNAMES", &v);
  g_seen = v.resval.rstring;
  free(v.resval.rstring);
  return RTNORM;
}
}  // namespace

TEST_F(CmdTest, CmdnamesWhileACommandRuns) {
  arv::host_register_command(L"ZZSHOW", show_cmdnames, true);
  arv::input_push_text(L"'ZZSHOW\n5\n");
  ASSERT_EQ(cmd(RTSTR, L"_.CIRCLE", RTSTR, L"0,0"), RTNORM);
  arv::host_register_command(L"ZZSHOW", nullptr);
  EXPECT_EQ(g_seen, L"CIRCLE'ZZSHOW");
}

// setvar refuses what the host refuses and leaves the value as it was.
TEST_F(CmdTest, SetvarRefusesOutOfRangeValues) {
  struct Row {
    const wchar_t* var;
    int type;
    double number;
    const wchar_t* text;
    bool taken;
  } rows[] = {
      {L"TEXTSIZE", RTREAL, -1, nullptr, false}, {L"TEXTSIZE", RTREAL, 0, nullptr, false},
      {L"TEXTSIZE", RTREAL, 3.5, nullptr, true}, {L"DIMSCALE", RTREAL, -2, nullptr, false},
      {L"DIMSCALE", RTREAL, 0, nullptr, true},   {L"DIMTXT", RTREAL, -1, nullptr, false},
      {L"CECOLOR", RTSTR, 0, L"300", false},     {L"CECOLOR", RTSTR, 0, L"0", false},
      {L"CECOLOR", RTSTR, 0, L"RGB:1,2", false}, {L"CECOLOR", RTSTR, 0, L"12", true},
      {L"CECOLOR", RTSTR, 0, L"red", true},      {L"CECOLOR", RTSTR, 0, L"BYBLOCK", true},
      {L"CECOLOR", RTSTR, 0, L"RGB:10,20,255", true},
  };
  for (const Row& r : rows) {
    resbuf before;
    ASSERT_EQ(acedGetVar(r.var, &before), RTNORM);
    resbuf v;
    v.restype = static_cast<short>(r.type);
    if (r.type == RTREAL) v.resval.rreal = r.number;
    else v.resval.rstring = const_cast<wchar_t*>(r.text);
    EXPECT_EQ(acedSetVar(r.var, &v), r.taken ? RTNORM : RTERROR) << r.var << " " << r.number;
    resbuf after;
    ASSERT_EQ(acedGetVar(r.var, &after), RTNORM);
    if (r.type == RTREAL) {
      EXPECT_EQ(after.resval.rreal, r.taken ? r.number : before.resval.rreal) << r.var;
    } else {
      EXPECT_EQ(std::wstring(after.resval.rstring), r.taken ? r.text : before.resval.rstring) << r.text;
      free(before.resval.rstring);
      free(after.resval.rstring);
    }
  }
}

// TILEMODE 0 makes paper space current: new entities go there.
TEST_F(CmdTest, TilemodeZeroMakesPaperSpaceCurrent) {
  arv::host_run_script(L"TILEMODE\n0\nLINE 0,0 1,1\n\n");
  resbuf v;
  ASSERT_EQ(acedGetVar(L"CVPORT", &v), RTNORM);
  EXPECT_EQ(v.resval.rint, 1);
  resbuf* l = last();
  EXPECT_EQ(num(l, 67), 1);
  acutRelRb(l);
  arv::host_run_script(L"TILEMODE\n1\n");
  ASSERT_EQ(acedGetVar(L"CVPORT", &v), RTNORM);
  EXPECT_EQ(v.resval.rint, 2);
}

// REDRAW is recorded, typed or transparent inside another command.
TEST_F(CmdTest, RedrawTypedAndTransparent) {
  arv::host_run_script(L"REDRAW\nLINE 0,0 'REDRAW 5,5\n\n");
  const std::wstring& t = arv::transcript_text();
  size_t first = t.find(L"[Redraw]");
  ASSERT_NE(first, std::wstring::npos) << t;
  EXPECT_NE(t.find(L"[Redraw]", first + 1), std::wstring::npos) << t;
  EXPECT_EQ(types(), L"LINE");
}
