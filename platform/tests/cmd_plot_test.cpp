// PLOT and -PLOT: the host's prompt sequences (page setup and detailed,
// model and layout), the recorded plot, and a program's plot left without
// answers, which is cancelled instead of reading the user's input.
#include "cmd_test_util.h"

namespace {

// Runs "_.PLOT" with the answers as a module's command does (acedCmdS).
int plot_from_program(std::vector<const wchar_t*> answers) {
  int rc = 0;
  as_program([&] {
    resbuf* l = acutBuildList(RTSTR, L"_.PLOT", 0);
    resbuf* tail = l;
    for (const wchar_t* a : answers) tail = tail->rbnext = acutBuildList(RTSTR, a, 0);
    rc = acedCmdS(l);
    acutRelRb(l);
  });
  return rc;
}

}  // namespace

TEST_F(CmdTest, PlotPromptSequences) {
  struct Row {
    std::vector<const wchar_t*> answers;
    const wchar_t* recorded;  // null: no plot
  } rows[] = {
      {{L"_N", L"Model", L"Setup", L"None", L"_N", L"_N", L"_Y"}, L"[Plot: _N | Model | Setup | None | _N | _N | _Y]"},
      {{L"_N", L"", L"", L"", L"", L"", L""}, L"[Plot: _N]"},  // Enter takes every default
      {{L"_Y", L"Model", L"DWG To PDF.pc3", L"ISO A3", L"_M", L"_L", L"_N", L"_W", L"0,0", L"420,297", L"1:1", L"_C",
        L"_Y", L".", L"_Y", L"_A", L"_N", L"_N", L"_Y"},
       L"| _W | 0,0 | 420,297 | 1:1 | _C |"},
      {{L"_Y", L"Layout1", L"None", L"ISO A4", L"_M", L"_P", L"_N", L"_L", L"_F", L"_C", L"_N", L"_Y", L"_N", L"_N",
        L"_N", L"_Y", L"plot.pdf", L"_N", L"_Y"},
       L"| _N | _Y | plot.pdf | _N | _Y]"},
      {{L"_N", L"Model", L"Setup", L"None", L"_N", L"_N", L"_N"}, nullptr},  // not proceeding
  };
  for (const Row& r : rows) {
    arv::transcript_clear();
    EXPECT_EQ(plot_from_program(r.answers), RTNORM) << r.answers[1];
    if (r.recorded) EXPECT_TRUE(transcript_has(r.recorded)) << arv::transcript_text();
    else EXPECT_FALSE(transcript_has(L"[Plot:"));
  }
}

// Answers that do not fit fail the call; a plot the program leaves
// waiting is cancelled when the program ends, and the script's next line
// stays a command.
TEST_F(CmdTest, PlotLeftWaitingIsCancelled) {
  EXPECT_EQ(plot_from_program({L"_N", L"NOSUCH"}), RTERROR);
  EXPECT_TRUE(transcript_has(L"Layout \"NOSUCH\" not found."));
  EXPECT_EQ(plot_from_program({L"_Y", L"Model", L"None", L"A4", L"_Q"}), RTERROR);
  arv::input_push_line(L"CIRCLE 0,0 5");
  plot_from_program({});
  plot_from_program({L"_N", L"Model"});
  EXPECT_FALSE(transcript_has(L"[Plot:"));
  arv::host_run_script(L"");  // the queued line runs as a command
  EXPECT_EQ(types(), L"CIRCLE");
  // Typed in a script, PLOT reads its answers from the script.
  arv::host_run_script(L"-PLOT\nN\n\nSetup\nNone\nN\nN\nY\n");
  EXPECT_TRUE(transcript_has(L"[Plot: N | Setup | None | N | N | Y]"));
}
