// Tests of the application manager with the TESTAPP module: registration of
// the command table per drawing, which row runs, language switch, context
// help and teardown.
#include <gtest/gtest.h>

#include "arx/lispapi.h"
#include "platform/paths.h"
#include "fixtures/testapp_session.h"
#include "zv_catalog.h"

namespace {

using AppManagerTest = TestAppSession;

TEST_F(AppManagerTest, RowsAreRegisteredWithTheHost) {
  CZvAppManager* app = testapp::g_app;
  EXPECT_EQ(std::wstring(L"TESTAPP.HLP"), app->helpFile);
  ASSERT_NE(nullptr, app->moduleFolder);
  EXPECT_EQ(arv::native_to_windows(dir_.string()) + L"\\", std::wstring(app->moduleFolder));
  EXPECT_NE(nullptr, app->moduleHandle);
  AcEdCommandStack* stack = acedRegCmds();
  for (int i = 0; i < testapp::kRowCount; ++i) {
    const CommandTableRow& row = testapp::kRows[i];
    AcEdCommand* cmd = stack->lookupGlobalCmd(L"TESTAPP", row.name);
    SCOPED_TRACE(row.name);
    if (row.kind == ZV_ROW_LISP) {
      EXPECT_EQ(nullptr, cmd);  // LISP functions never reach the command stack
    } else {
      ASSERT_NE(nullptr, cmd);
      EXPECT_EQ(i, cmd->functionCode());
      EXPECT_EQ(int32_t(row.commandFlags), cmd->commandFlags());
    }
  }
  // The LISP row is defined as it stands and called directly.
  resbuf* args = acutBuildList(RTSTR, L"C:tstlisp", 0);
  resbuf* result = nullptr;
  EXPECT_EQ(RTNORM, acedInvoke(args, &result));
  ASSERT_NE(nullptr, result);
  EXPECT_EQ(42, result->restype == RTSHORT ? result->resval.rint : result->resval.rlong);
  acutRelRb(args);
  acutRelRb(result);
}

TEST_F(AppManagerTest, EachDrawingRegistersTheRowsAgain) {
  CZvAppManager* app = testapp::g_app;
  run(L"tstins\n");
  EXPECT_EQ(1, app->appidRegistered);
  arv::host_new_drawing();
  EXPECT_EQ(0, app->appidRegistered);
  EXPECT_NE(nullptr, acedRegCmds()->lookupGlobalCmd(L"TESTAPP", L"tstins"));
  EXPECT_EQ(nullptr, acdbTblSearch(L"APPID", L"TESTAPP", 0));
  run(L"tstins\n");
  resbuf* appid = acdbTblSearch(L"APPID", L"TESTAPP", 0);
  EXPECT_NE(nullptr, appid);  // the first command in the new drawing registers it there
  acutRelRb(appid);
  EXPECT_EQ(2, testapp::g_runs);
}

struct RunningCase {
  const wchar_t* script;
  int result;
  const wchar_t* name;
  int title;
};

// Which row runs, asked from inside the handlers.
TEST_F(AppManagerTest, CurrentCommandMatchesWholeNames) {
  const RunningCase cases[] = {
      {L"tstins\n", 0, L"tstins", 3},
      // "tstins", earlier in the table, is part of this name but not this command.
      {L"tstinsmod\n", 0, L"tstinsmod", 4},
      // Inside another command: CMDNAMES is "TSTVRAAG'TSTZOOM".
      {L"tstvraag\n'tstzoom\n^C\n", 0, L"tstzoom", 5},
      // The innermost command, though the outer one comes first in the table.
      {L"tstvraag\n'tstvraagt\nx\n^C\n", 0, L"tstvraagt", 9},
      // A LISP function: by its function code, without "C:".
      {L"(c:tstlisp)\n", 0, L"tstlisp", 6},
      // Row 0 is never reported; FUNCNR is unset.
      {L"tsttest\n", 1, L"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    testapp::g_curResult = -7;
    run(c.script);
    EXPECT_EQ(c.result, testapp::g_curResult);
    EXPECT_STREQ(c.name, testapp::g_curName);
    EXPECT_EQ(c.title, testapp::g_curTitle);
  }
}

TEST_F(AppManagerTest, CurrentCommandOfALispEvaluationComesFromFuncnr) {
  int32_t funcnr = 15;
  ASSERT_EQ(0, zv_lisp_put_sym(L"TESTAPPFUNCNR", ZV_T_SHORT, &funcnr));
  int title = 0, kind = -7;
  EXPECT_EQ(0, zv_current_command(testapp::g_app, nullptr, &kind, &title));
  EXPECT_EQ(15, title);
  EXPECT_EQ(-7, kind);  // untouched on this path
}

TEST_F(AppManagerTest, LanguageSwitch) {
  CZvAppManager* app = testapp::g_app;
  wchar_t text[64];
  EXPECT_EQ(0, zv_app_set_language(app, 2));
  EXPECT_EQ(0, zv_app_set_language(app, -1));
  zv_get_message(text, 1, 3, ZV_T_NONE, nullptr);
  EXPECT_STREQ(L"Proef invoegen", text);
  EXPECT_EQ(1, zv_app_set_language(app, 1));
  zv_get_message(text, 1, 3, ZV_T_NONE, nullptr);
  EXPECT_STREQ(L"Test insert", text);
  EXPECT_NE(std::wstring::npos, run(L"tstins\n").find(L"Arvelon Test insert version 34.92"));
}

TEST_F(AppManagerTest, ContextHelp) {
  CZvAppManager* app = testapp::g_app;
  // Nothing of the module runs and FUNCNR is unset: no help.
  EXPECT_EQ(1, zv_app_help(app, 0, nullptr));
  EXPECT_EQ(std::wstring::npos, arv::transcript_text().find(L"[Help:"));
  EXPECT_EQ(0, zv_app_help(app, 1015, nullptr));
  EXPECT_NE(std::wstring::npos, arv::transcript_text().find(L"[Help: TESTAPP.HLP, HELP_CONTEXT, topic 1015]"));
  EXPECT_EQ(0, zv_app_help(app, 1041, L"RIVURODE.DAZ"));
  EXPECT_NE(std::wstring::npos, arv::transcript_text().find(L"[Help: RIVURODE.DAZ, HELP_CONTEXT, topic 1041]"));
  // F1 at a prompt of a command: the help page of that command's title.
  std::wstring out = run(L"tstvraag\n@key F1\n^C\n");
  EXPECT_NE(std::wstring::npos, out.find(L"[Help: TESTAPP.HLP, HELP_CONTEXT, topic 1008]")) << out;
}

int g_teardownStarts = 0;
int count_teardown() { return ++g_teardownStarts; }

TEST_F(AppManagerTest, TeardownRunsOnce) {
  CZvAppManager* app = testapp::g_app;
  app->hookTeardownStart = count_teardown;
  g_teardownStarts = 0;
  zv_app_teardown(app);
  EXPECT_EQ(1, g_teardownStarts);
  EXPECT_EQ(1, app->tornDown);
  EXPECT_EQ(nullptr, acedRegCmds()->lookupGlobalCmd(L"TESTAPP", L"tstins"));
  wchar_t text[64];
  EXPECT_EQ(-1, zv_read_textline(text, 1, 3));  // the catalogue is closed
  // Unloading destroys the manager: only its folder is freed now.
  arv::host_end();
  EXPECT_EQ(1, g_teardownStarts);
}

TEST_F(AppManagerTest, ManagerOfAModuleThatIsNotLoaded) {
  CZvAppManager other(testapp::kRows, testapp::kRowCount, L"NIETGELADEN", L"34", nullptr, 1, 1);
  EXPECT_EQ(nullptr, other.moduleFolder);
  EXPECT_EQ(nullptr, other.moduleHandle);
  EXPECT_EQ(std::wstring(L"NIETGELADEN.HLP"), other.helpFile);
  // Its rows are registered all the same.
  EXPECT_NE(nullptr, acedRegCmds()->lookupGlobalCmd(L"NIETGELADEN", L"tstins"));
}

}  // namespace
