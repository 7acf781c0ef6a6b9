// Host commands left waiting between two acedCommandS calls of a running
// command: the next call continues them, the end of the calling command
// hands them to the user, and the callback form goes on with them.
#include "cmd_test_util.h"

#include "arx/aced_input.h"

#include <cstdlib>
#include <functional>

namespace arv::host {
// Ends every waiting command as cancelled (a drawing closing, the session
// ending); defined with the command line.
void cancel_waiting_commands();
}  // namespace arv::host

namespace {

std::wstring var_text(const wchar_t* name) {
  resbuf rb;
  if (acedGetVar(name, &rb) != RTNORM || rb.restype != RTSTR) return L"?";
  std::wstring s = rb.resval.rstring ? rb.resval.rstring : L"";
  std::free(rb.resval.rstring);
  return s;
}

int var_int(const wchar_t* name) {
  resbuf rb;
  if (acedGetVar(name, &rb) != RTNORM) return -1;
  return rb.restype == RTLONG ? rb.resval.rlong : rb.resval.rint;
}

}  // namespace

TEST_F(CmdTest, LegacyDimContinuedOverTwoCalls) {
  int first = 0, second = 0, active = 0;
  std::wstring names;
  as_program([&] {
    first = cmd(RTSTR, L"_.DIM", RTSTR, L"_ROTATE", RTREAL, 0.0, RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT,
                (const double*)Pt(100, 0), RT3DPOINT, (const double*)Pt(0, 20), RTSTR, L"");
    active = var_int(L"CMDACTIVE");
    names = var_text(L"CMDNAMES");
    second = cmd(RTSTR, L"_EXIT");
  });
  EXPECT_EQ(first, RTNORM);
  EXPECT_EQ(second, RTNORM);
  EXPECT_EQ(active & 1, 1);
  EXPECT_EQ(names, L"ZZPROG'DIM");
  EXPECT_EQ(types(), L"DIMENSION");
  EXPECT_EQ(var_int(L"CMDACTIVE"), 0);
  // EXIT ended DIM: it never reached the command prompt as a command.
  EXPECT_FALSE(transcript_has(L"Unknown command"));
}

TEST_F(CmdTest, LineLeftOpenIsFinishedByTheNextCall) {
  int rc1 = 0, rc2 = 0, between = -1;
  as_program([&] {
    rc1 = cmd(RTSTR, L"_.LINE", RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT, (const double*)Pt(10, 0));
    auto now = entities();
    between = static_cast<int>(now.size());
    release(now);
    // The call continuing the command starts with an answer, not a name;
    // the values left after LINE ends start the next command.
    rc2 = cmd(RT3DPOINT, (const double*)Pt(10, 10), RTSTR, L"", RTSTR, L"_.CIRCLE", RT3DPOINT,
              (const double*)Pt(0, 0), RTREAL, 2.0);
  });
  EXPECT_EQ(rc1, RTNORM);
  EXPECT_EQ(rc2, RTNORM);
  EXPECT_EQ(between, 1);  // the first segment is made as its end point is given
  EXPECT_EQ(types(), L"LINE LINE CIRCLE");
}

TEST_F(CmdTest, CommandLeftOpenTakesTheUserAtTheEndOfTheCallingCommand) {
  struct Case {
    const wchar_t* script;  // what the user types after the calling command
    const wchar_t* types;
  } cases[] = {
      {L"", L"LINE"},             // nothing typed: Esc ends the line
      {L"0,10\n\n", L"LINE LINE"},  // the user finishes the line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "script " << (c.script[0] ? "typed" : "empty"));
    TearDown();
    SetUp();
    arv::input_push_text(c.script);
    int rc = 0;
    bool prompted_after = false;
    as_program([&] {
      rc = cmd(RTSTR, L"_.LINE", RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT, (const double*)Pt(10, 0));
      prompted_after = !transcript_has(L"*Cancel*") && !transcript_has(L"0,10");
    });
    EXPECT_EQ(rc, RTNORM);
    EXPECT_TRUE(prompted_after);  // the user answered only after the command's end
    EXPECT_EQ(types(), c.types);
    EXPECT_EQ(var_int(L"CMDACTIVE"), 0);
    if (!c.script[0]) {
      EXPECT_TRUE(transcript_has(L"*Cancel*"));
    }
  }
}

TEST_F(CmdTest, OwnPromptOfTheCallerFinishesTheWaitingCommandFirst) {
  arv::input_push_text(L"0,10\n\n5\n");
  int got = 0, count = -1;
  as_program([&] {
    cmd(RTSTR, L"_.LINE", RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT, (const double*)Pt(10, 0));
    int v = 0;
    got = acedGetInt(L"\nGetal: ", &v) == RTNORM ? v : -1;
    auto now = entities();
    count = static_cast<int>(now.size());
    release(now);
  });
  EXPECT_EQ(got, 5);
  EXPECT_EQ(count, 2);
}

TEST_F(CmdTest, ValuesAtTheCommandLevelStillLeaveTheRestToTheUser) {
  // No command runs: nothing can wait, the user answers at once.
  arv::input_push_line(L"3");
  EXPECT_EQ(cmd(RTSTR, L"_.CIRCLE", RT3DPOINT, (const double*)Pt(0, 0)), RTNORM);
  EXPECT_EQ(types(), L"CIRCLE");
  EXPECT_EQ(cmd(RT3DPOINT, (const double*)Pt(1, 1)), RTERROR);  // no command named
}

namespace {
int g_calls = 0;
int finish_line(void*) {
  ++g_calls;
  return acedCommandC(finish_line, nullptr, RT3DPOINT, (const double*)Pt(10, 10), RTSTR, L"", RTNONE);
}
}  // namespace

TEST_F(CmdTest, CommandCCallbackGoesOnWithTheWaitingCommand) {
  int rc = 0;
  g_calls = 0;
  as_program([&] {
    rc = acedCommandC(finish_line, nullptr, RTSTR, L"_.LINE", RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT,
                      (const double*)Pt(10, 0), RTNONE);
  });
  EXPECT_EQ(rc, RTNORM);
  EXPECT_EQ(g_calls, 1);  // the second call ended the command: no further callback
  EXPECT_EQ(types(), L"LINE LINE");
}

TEST_F(CmdTest, WaitingCommandCancelledWhenTheDrawingGoes) {
  arv::input_push_text(L"0,10\n\n");  // must not reach the cancelled line
  std::wstring names;
  as_program([&] {
    cmd(RTSTR, L"_.LINE", RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT, (const double*)Pt(10, 0));
    arv::host::cancel_waiting_commands();
    names = var_text(L"CMDNAMES");
  });
  EXPECT_EQ(names, L"ZZPROG");
  EXPECT_EQ(types(), L"LINE");
  EXPECT_TRUE(transcript_has(L"*Cancel*"));
}

namespace {
// The toolkit's wait: while a command is active, hand it one user answer
// through a pause and be called back for the next.
int wait_for_user(void*) {
  ++g_calls;
  if (var_int(L"CMDACTIVE") == 0) return RTNORM;
  return acedCommandC(wait_for_user, nullptr, RTSTR, PAUSE, RTNONE);
}
}  // namespace

TEST_F(CmdTest, PausesThroughTheCallbackLetTheUserFinishTheCommand) {
  arv::input_push_text(L"0,10\n\n");
  g_calls = 0;
  int rc = 0;
  as_program([&] {
    cmd(RTSTR, L"_.LINE", RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT, (const double*)Pt(10, 0));
    rc = wait_for_user(nullptr);
  });
  EXPECT_EQ(rc, RTNORM);
  EXPECT_EQ(types(), L"LINE LINE");
  EXPECT_EQ(g_calls, 2);  // once to start, once after the first answer left LINE asking
}

// A command run from a program shows its prompts and messages only when
// CMDECHO is on; what the user answers is always shown.
TEST_F(CmdTest, ProgramCommandsEchoOnlyWithCmdecho) {
  for (int echo : {0, 1}) {
    resbuf v;
    v.restype = RTSHORT;
    v.resval.rint = static_cast<short>(echo);
    ASSERT_EQ(acedSetVar(L"CMDECHO", &v), RTNORM);
    arv::transcript_clear();
    as_program([] { cmd(RTSTR, L"_.LINE", RT3DPOINT, (const double*)Pt(0, 0), RT3DPOINT, (const double*)Pt(5, 0), RTSTR, L""); });
    bool shown = arv::transcript_text().find(L"Specify first point") != std::wstring::npos;
    EXPECT_EQ(shown, echo == 1) << arv::transcript_text();
  }
  EXPECT_EQ(types(), L"LINE LINE");
}
