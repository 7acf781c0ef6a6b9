// The command line without a module: LISP symbols and literal arguments,
// results printed as the console prints them, built-in host commands with
// given answers, Esc and the end of the script, the host's messages.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "arx/aced_input.h"
#include "arx/acedads.h"
#include "arx/rxapp.h"
#include "host_fixture.h"
#include "platform/runcheck.h"

namespace {

using CommandLine = HostSession;

// (echo ...) gives back its arguments; defined outside any module.
int echoArgs() {
  resbuf* a = acedGetArgs();
  if (!a) acedRetVoid(); else acedRetList(a);
  acutRelRb(a);
  return RSRSLT;
}

TEST_F(CommandLine, LiteralArgumentsReachTheFunctionAndPrintBack) {
  acedDefun(L"echo", 7);
  acedRegFunc(echoArgs, 7);
  resbuf* v = acutBuildList(RTSTR, L"stored", 0);
  acedPutSym(L"MySym", v);
  acutRelRb(v);
  struct Case { const wchar_t* line; const wchar_t* printed; };
  const Case cases[] = {
      {L"(echo 1 -2 40000)", L"(1 -2 40000)"},
      {L"(echo 1.5 2.0e3 .5)", L"(1.5 2000.0 0.5)"},
      {L"(echo \"a \\\"q\\\" b\")", L"(\"a \\\"q\\\" b\")"},
      {L"(echo nil T)", L"(nil T)"},
      {L"(echo '(1.0 2.0 3.0))", L"((1.0 2.0 3.0))"},      // a point
      {L"(echo '(1 \"x\" (2 3)))", L"((1 \"x\" (2 3)))"},
      {L"(echo '(8 . \"0\"))", L"((8 . \"0\"))"},           // a dotted pair
      {L"(echo mysym)", L"(\"stored\")"},                   // a symbol's value
      {L"(ECHO (echo 1))", L"((1))"},                        // nested calls
      {L"(echo)", nullptr},                                  // a void result prints nothing
      {L"(echo 1", L"; error: malformed list on input"},
      {L"(1 2)", L"; error: bad function: 1"},
  };
  for (const auto& c : cases) {
    fresh();
    arv::host_run_script(std::wstring(c.line) + L"\n");
    std::wstring t = fresh();
    std::wstring expect = std::wstring(L"Command: ") + c.line + (c.printed ? L"\n" + std::wstring(c.printed) : L"") + L"\n";
    EXPECT_TRUE(has(t, expect)) << std::string(t.begin(), t.end());
  }
}

// Script files in UTF-8 (with or without a byte order mark) and in the
// Windows code page read the same; a file that is not valid UTF-8 is taken
// as Windows-1252 whole.
TEST_F(CommandLine, ScriptFilesAreUtf8WhenValidElseWindows1252) {
  acedDefun(L"echo", 7);
  acedRegFunc(echoArgs, 7);
  char dir[] = "/tmp/arv_scr_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  struct Case { const char* name; std::string bytes; };
  const Case cases[] = {
      {"utf8.scr", "(echo \"\xC3\x98 \xC3\xA9 \xE2\x82\xAC\")\n"},
      {"bom.scr", "\xEF\xBB\xBF(echo \"\xC3\x98 \xC3\xA9 \xE2\x82\xAC\")\n"},
      {"ansi.scr", "(echo \"\xD8 \xE9 \x80\")\n"},
  };
  for (const auto& c : cases) {
    std::string path = std::string(dir) + "/" + c.name;
    std::ofstream(path, std::ios::binary) << c.bytes;
    fresh();
    ASSERT_TRUE(arv::host_run_script_file(path)) << c.name;
    std::wstring t = fresh();
    EXPECT_TRUE(has(t, L"(\"\u00D8 \u00E9 \u20AC\")")) << c.name << ": " << std::string(t.begin(), t.end());
  }
  // One invalid sequence makes the whole file Windows-1252, valid parts too.
  EXPECT_EQ(arv::decode_script("\xC3\xA9 \xE9"), L"\u00C3\u00A9 \u00E9");
  EXPECT_EQ(arv::decode_script("\xEF\xBB\xBF\xC3\xA9"), L"\u00E9");
  std::filesystem::remove_all(dir);
}

TEST_F(CommandLine, SymbolsAreCaseBlindAndKeepLists) {
  resbuf* out = nullptr;
  ASSERT_EQ(acedGetSym(L"unset", &out), RTNORM);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->restype, RTNIL);
  acutRelRb(out);
  resbuf* list = acutBuildList(RTLB, RTSHORT, 1, RTSTR, L"twee", RTLE, 0);
  ASSERT_EQ(acedPutSym(L"#Lijst", list), RTNORM);
  acutRelRb(list);  // the symbol keeps its own copy
  ASSERT_EQ(acedGetSym(L"#LIJST", &out), RTNORM);
  EXPECT_EQ(out->restype, RTLB);
  acutRelRb(out);
  fresh();
  arv::host_run_script(L"!#lijst\n");
  EXPECT_TRUE(has(fresh(), L"!#lijst\n(1 \"twee\")"));
  resbuf* nil = acutNewRb(RTNIL);
  acedPutSym(L"#lijst", nil);
  acutRelRb(nil);
  acedGetSym(L"#Lijst", &out);
  EXPECT_EQ(out->restype, RTNIL);
  acutRelRb(out);
  EXPECT_EQ(acedPutSym(L"", nullptr), RTERROR);
}

std::vector<std::wstring> g_seen;

int recordAnswers(const std::wstring& name) {
  resbuf rb{};
  acedGetVar(L"CMDNAMES", &rb);
  g_seen.push_back(name + L" in " + rb.resval.rstring);
  free(rb.resval.rstring);
  std::wstring a;
  int rc;
  while ((rc = arv::host_prompt(L"\nNext: ", a)) == RTNORM && !a.empty()) g_seen.push_back(a);
  return rc;
}

TEST_F(CommandLine, BuiltinCommandsTakeGivenAnswersThenTheScript) {
  arv::host_register_command(L"_.ZOOMTEST", recordAnswers, true);
  EXPECT_TRUE(arv::host_is_command(L"zoomtest"));
  g_seen.clear();
  arv::input_push_text(L"from-script\n\n");
  // A backslash is a pause: that answer comes from the user (the script).
  EXPECT_EQ(arv::host_run_command(L"_.zoomtest", {L"a", L"\\", L"b"}), RTNORM);
  const std::vector<std::wstring> want = {L"ZOOMTEST in ZOOMTEST", L"a", L"from-script", L"b"};
  EXPECT_EQ(g_seen, want);
  EXPECT_EQ(arv::host_run_command(L"nosuch"), RTERROR);
  // A LISP function named "C:NAME" is a command too.
  acedDefun(L"C:Hallo", 9);
  acedRegFunc(echoArgs, 9);
  EXPECT_TRUE(arv::host_is_command(L"hallo"));
  EXPECT_EQ(arv::host_run_command(L"HALLO"), RTNORM);
  // Run from a script; the queue ends inside the command: Esc.
  g_seen.clear();
  fresh();
  arv::host_run_script(L"ZOOMTEST x\n");
  EXPECT_TRUE(has(fresh(), L"Command: ZOOMTEST\nNext: x\nNext: *Cancel*\n"));
}

TEST_F(CommandLine, ModulesRunCommandsWithTypedValues) {
  arv::host_register_command(L"ZOOMTEST", recordAnswers, true);
  g_seen.clear();
  const double p[3] = {1.5, -2, 0};
  const double q[3] = {1, 2, 3};
  EXPECT_EQ(acedCommandS(RTSTR, L"_.zoomtest", RTSHORT, 5, RTPOINT, p, RT3DPOINT, q, RTREAL, 0.1, RTSTR, L"",
                         RTSTR, L"ZOOMTEST", RTSTR, L"twee", RTSTR, L"", 0),
            RTNORM);
  const std::vector<std::wstring> want = {L"ZOOMTEST in ZOOMTEST", L"5", L"1.5,-2", L"1,2,3", L"0.10000000000000001",
                                          L"ZOOMTEST in ZOOMTEST", L"twee"};
  EXPECT_EQ(g_seen, want);
  EXPECT_EQ(acedCommandS(RTSTR, L"_.NOSUCH", RTSTR, L"", 0), RTERROR);
  EXPECT_EQ(acedCommandS(RTSHORT, 1, 0), RTERROR);  // a command needs a name
  resbuf* list = acutBuildList(RTSTR, L"CMDECHO", RTSHORT, 0, 0);
  EXPECT_EQ(acedCmdS(list), RTNORM);  // a variable's name asks for its value
  acutRelRb(list);
  resbuf rb{};
  acedGetVar(L"CMDECHO", &rb);
  EXPECT_EQ(rb.resval.rint, 0);
}

TEST_F(CommandLine, EscUnknownCommandsAndComments) {
  fresh();
  arv::host_run_script(L"; just a note\nxyz\n^C\n\n");
  std::wstring t = fresh();
  EXPECT_TRUE(has(t, L"Command: xyz\nUnknown command \"XYZ\".  Press F1 for help.\nCommand: *Cancel*\nCommand: \n"))
      << std::string(t.begin(), t.end());
  EXPECT_FALSE(has(t, L"just a note"));
}

// A command asking as a module's does: a side keyword, then a point or
// Undo.
int askSideAndPoint(const std::wstring&) {
  acedInitGet(0, L"Links Rechts");
  wchar_t kw[32];
  int rc = acedGetKword(L"\nKant [Links/Rechts]: ", kw, 32);
  double p[3];
  acedInitGet(0, L"Undo");
  if (rc == RTNORM) rc = acedGetPoint(nullptr, L"\nPunt of [Undo]: ", p);
  return rc;
}

// Typed answers the host refuses count, each once and named with its
// prompt and the host's reply, whether the prompt asks again (a module's
// prompt, the Dim: prompt) or the host command ends there; the same
// refusals of a program's values are the program's matter.
TEST_F(CommandLine, RefusedTypedAnswersAreCountedAndNamed) {
  arv::host_register_command(L"KIESTEST", askSideAndPoint);
  EXPECT_EQ(acedCommandS(RTSTR, L"_.-LAYER", RTSTR, L"_BOGUS", 0), RTERROR);
  EXPECT_EQ(acedCommandS(RTSTR, L"_.DIM", RTSTR, L"_N", RTSTR, L"_EXIT", 0), RTNORM);
  EXPECT_EQ(arv::host_input_faults().refusedAnswers, 0);

  arv::host_run_script(L"KIESTEST\nBoven\nL\nxyz\n5,5\nDIM\nBOVEN\n_EXIT\n-LAYER\n_BOGUS\nLINE 0,0 10,0\n\n");
  std::wstring t = fresh();
  const arv::HostInputFaults f = arv::host_input_faults();
  EXPECT_EQ(f.unknownCommands, 0) << std::string(t.begin(), t.end());
  ASSERT_EQ(f.refusedAnswers, 4) << std::string(t.begin(), t.end());
  ASSERT_EQ(f.refused.size(), 4u);
  const arv::RefusedAnswer want[] = {
      {L"Boven", L"Kant [Links/Rechts]: ", L"Invalid option keyword."},
      {L"xyz", L"Punt of [Undo]: ", L"Point or option keyword required."},
      {L"BOVEN", L"Dim: ", L"Unknown dimensioning command: BOVEN"},
      {L"_BOGUS", L"Enter an option [?/Make/Set/New/ON/OFF/Color/Ltype/LWeight/Plot/Freeze/Thaw/LOck/Unlock]: ",
       L"Invalid option keyword."},
  };
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(f.refused[i].answer, want[i].answer) << i;
    EXPECT_EQ(f.refused[i].prompt, want[i].prompt) << i;
    EXPECT_EQ(f.refused[i].message, want[i].message) << i;
  }
  // The script went on as the host took it: the line was drawn.
  EXPECT_TRUE(has(t, L"Command: LINE")) << std::string(t.begin(), t.end());
}

TEST_F(CommandLine, DialogBitAndCommandState) {
  resbuf rb{};
  acedGetVar(L"CMDACTIVE", &rb);
  EXPECT_EQ(rb.resval.rint, 0);
  arv::host_dialog_begin();
  acedGetVar(L"CMDACTIVE", &rb);
  EXPECT_EQ(rb.resval.rint, 8);
  arv::host_dialog_end();
  arv::host_dialog_end();  // unbalanced ends never go below zero
  acedGetVar(L"CMDACTIVE", &rb);
  EXPECT_EQ(rb.resval.rint, 0);
}

// Queued lines are a user typing: only a script file run by SCRIPT sets bit
// 4, and only while it runs; nested files keep it until the outermost ends.
TEST_F(CommandLine, ScriptFileBitOnlyWhileScriptRuns) {
  auto active = [] {
    resbuf rb{};
    acedGetVar(L"CMDACTIVE", &rb);
    return static_cast<int>(rb.resval.rint);
  };
  EXPECT_EQ(active() & 4, 0);
  arv::host_script_begin();
  EXPECT_EQ(active(), 4);
  arv::host_script_begin();
  arv::host_dialog_begin();
  EXPECT_EQ(active(), 12);
  arv::host_dialog_end();
  arv::host_script_end();
  EXPECT_EQ(active(), 4);
  arv::host_script_end();
  arv::host_script_end();  // an end without a begin never goes below zero
  EXPECT_EQ(active(), 0);
  // A script left running by a session does not reach the next one.
  arv::host_script_begin();
  arv::host_start();
  EXPECT_EQ(active(), 0);
}

TEST_F(CommandLine, CommandStackGroupsAndLookups) {
  AcEdCommandStack* cs = AcEdCommandStack::cast(acrxSysRegistry()->at(L"acad_registered_commands"));
  ASSERT_NE(cs, nullptr);
  auto fn = +[]() {};
  EXPECT_EQ(cs->addCommand(L"G1", L"Cmd", L"Lokaal", ACRX_CMD_MODAL, fn), Acad::eOk);
  EXPECT_EQ(cs->addCommand(L"G1", L"CMD", L"x", ACRX_CMD_MODAL, fn), Acad::eDuplicateKey);
  EXPECT_EQ(cs->addCommand(L"G2", L"cmd", L"", ACRX_CMD_TRANSPARENT, fn), Acad::eOk);
  EXPECT_EQ(cs->addCommand(L"", L"x", L"x", 0, fn), Acad::eInvalidInput);
  // The newest group shadows the older one; local names and prefixes find it too.
  EXPECT_STREQ(cs->lookupCmd(L"_CMD")->groupName(), L"G2");
  EXPECT_STREQ(cs->lookupCmd(L".lokaal")->groupName(), L"G1");
  EXPECT_EQ(cs->removeGroup(L"g2"), Acad::eOk);
  EXPECT_STREQ(cs->lookupCmd(L"cmd")->groupName(), L"G1");
  EXPECT_EQ(cs->removeGroup(L"G2"), Acad::eKeyNotFound);
  EXPECT_EQ(cs->removeGroup(L"G1"), Acad::eOk);
  EXPECT_EQ(cs->lookupCmd(L"cmd"), nullptr);
}

}  // namespace
