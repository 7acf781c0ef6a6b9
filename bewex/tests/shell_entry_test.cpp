// The module's entry point, command table and F1 help filter, in an
// in-process host session.
#include <cwchar>
#include <set>
#include <string>

#include "arx/acedads.h"
#include "bewex_fixture.h"
#include "shell/wap_app.h"
#include "zv_drawvars.h"
#include "zv_values.h"

using bewextest::ModuleSession;

namespace {

class EntryTest : public ModuleSession {};

// Every row is registered under its own name: commands in the group BEWEX
// with their flags and function code, LISP rows as functions.
TEST_F(EntryTest, EveryRowAnswersUnderItsName) {
  AcEdCommandStack* stack = acedRegCmds();
  std::set<std::wstring> names;
  for (int i = 0; i < WAP_ROW_COUNT; ++i) {
    const CommandTableRow& row = g_wap_command_table[i];
    names.insert(row.name);
    EXPECT_STREQ(row.minorVersion, L"92");
    if (row.kind == ZV_ROW_LISP) {
      EXPECT_EQ(stack->lookupGlobalCmd(L"BEWEX", row.name), nullptr) << row.name;
      continue;
    }
    AcEdCommand* cmd = stack->lookupGlobalCmd(L"BEWEX", row.name);
    ASSERT_NE(cmd, nullptr) << row.name;
    EXPECT_EQ(cmd->functionCode(), i);
    EXPECT_EQ(uint32_t(cmd->commandFlags()), row.commandFlags);
  }
  EXPECT_EQ(names.size(), size_t(WAP_ROW_COUNT));
  // The two LISP rows run when called from LISP (qvwqvvcnvrt quietly).
  // (qvwselveld asks for nets; Esc gives nil.)
  std::wstring t = run(L"(qvwselveld)\n^C\n(qvwqvvcnvrt)\n");
  EXPECT_TRUE(has(t, L"Select objects: *Cancel*\nnil")) << t;
  EXPECT_FALSE(has(t, L"qvwqvvcnvrt is in deze versie nog niet beschikbaar")) << t;
}

// Rows by table, with the help file their selector names.
TEST_F(EntryTest, TableRowsAndHelpFiles) {
  struct Case { int row; const wchar_t* name; uint32_t title; const wchar_t* help; };
  const Case cases[] = {
      {0, L"qvwtest", 3, L"BEWEX.HLP"},          {6, L"qvwconfig", 10, L"BEWEX.HLP"},
      {9, L"qvwdia", 13, L"BEWEX.HLP"},           {12, L"qvwstaafaan", 18, L"BEWEX.HLP"},
      {27, L"qvwravezeinfo", 40, L"RIVURODE.DAZ"}, {28, L"qvwleggebied", 41, L"RIVURODE.DAZ"},
      {37, L"qvwshowschnitt", 50, L"RIVURODE.DAZ"}, {43, L"qvwvrind", 60, L"BEWEX.HLP"},
      {45, L"qvwqvvcnvrt", 14, L"BEWEX.HLP"},
  };
  for (const Case& c : cases) {
    const CommandTableRow& row = g_wap_command_table[c.row];
    EXPECT_STREQ(row.name, c.name);
    EXPECT_EQ(row.titleNumber, c.title) << c.name;
    EXPECT_STREQ(wap_help_file(row.moduleWord), c.help) << c.name;
  }
  EXPECT_EQ(g_wap_command_table[12].commandFlags, uint32_t(ZV_CMD_USEPICKSET));
  EXPECT_STREQ(wap_help_file(0), L"GILDRUM.HLP");
}

// Messages the module does not handle change nothing and answer kRetOK.
TEST_F(EntryTest, UnhandledMessagesAnswerOk) {
  CZvAppManager* app = g_wap_app;
  for (int msg : {0, 6, 8, 10, 13, 16}) {
    EXPECT_EQ(acrxEntryPoint(AcRx::AppMsgCode(msg), nullptr), AcRx::kRetOK) << msg;
  }
  EXPECT_EQ(g_wap_app, app);
  EXPECT_EQ(fresh(), L"");
}

// F1 at a prompt of qvwdia opens BEWEX.HLP at title 13 + 1000; each
// scripted key press brings two filtered messages, of which the first opens
// help and the second is swallowed.
TEST_F(EntryTest, F1DuringACommandOpensItsPage) {
  std::wstring t = run(L"qvwdia\n@key F1\n@key F1\n^C\n");
  EXPECT_EQ(count(t, L"[Help: BEWEX.HLP, HELP_CONTEXT, topic 1013]"), 2) << t;
  EXPECT_EQ(count(t, L"[Help:"), 2) << t;
}

// F1 with no command of this module running, or while another module's
// command runs, is left to the host.
TEST_F(EntryTest, F1OutsideThisModulesCommandsIsLeftAlone) {
  std::wstring t = run(L"@key F1\n");
  EXPECT_FALSE(has(t, L"[Help:")) << t;

  zv_var_set_short(zv_var_store(), L"BewexCurCmdID", 9, 1);
  const wchar_t* other = L"GILDRUM";
  zv_lisp_put_sym(L"ZV_CUR_APP", ZV_T_STRING, other);
  t = run(L"@key F1\n");
  EXPECT_FALSE(has(t, L"[Help:")) << t;

  // Row 0 never gets help from the filter.
  zv_lisp_put_sym(L"ZV_CUR_APP", ZV_T_STRING, WAP_APP_NAME);
  zv_var_set_short(zv_var_store(), L"BewexCurCmdID", 0, 1);
  t = run(L"@key F1\n");
  EXPECT_FALSE(has(t, L"[Help:")) << t;
}

// In a roll-mat command the page is in RIVURODE.DAZ: qvwleggebied (row 28,
// title 41) opens topic 1041; an unset ZV_CUR_APP counts as this module's.
TEST_F(EntryTest, F1InARollMatCommandOpensTheRollMatHelp) {
  zv_lisp_put_sym(L"ZV_CUR_APP", ZV_T_NIL, nullptr);
  zv_var_set_short(zv_var_store(), L"BewexCurCmdID", 28, 1);
  std::wstring t = run(L"@key F1\n");
  EXPECT_TRUE(has(t, L"[Help: RIVURODE.DAZ, HELP_CONTEXT, topic 1041]")) << t;
  // A row number the table does not have opens nothing.
  zv_var_set_short(zv_var_store(), L"BewexCurCmdID", 99, 1);
  t = run(L"@key F1\n");
  EXPECT_FALSE(has(t, L"[Help:")) << t;
}

// The dialogs' help: a given topic opens in BEWEX.HLP; topic 0 (the running
// command's page) opens nothing outside a command.
TEST_F(EntryTest, DialogHelpOpensTheTopicGiven) {
  EXPECT_EQ(wap_show_command_help(nullptr, 1059), 0);
  std::wstring t = fresh();
  EXPECT_TRUE(has(t, L"[Help: BEWEX.HLP, HELP_CONTEXT, topic 1059]")) << t;
  wap_show_command_help(nullptr, 0);
  EXPECT_FALSE(has(fresh(), L"[Help:"));
}

// wap_current_command_info names the running row; outside a row it finds
// nothing and leaves the outputs alone.
TEST_F(EntryTest, CurrentCommandInfoOutsideACommand) {
  wchar_t name[8] = L"keep";
  int kind = 7, title = 7;
  EXPECT_EQ(wap_current_command_info(name, 8, &kind, &title), 1);
  EXPECT_STREQ(name, L"keep");
  EXPECT_EQ(kind, 7);
}

// A module that cannot make its manager refuses to load instead of running
// every later message on an empty global.
TEST(EntryFailure, NoManagerRefusesToLoad) {
  bewextest::TempInstall install;
  arv::input_clear();
  arv::transcript_clear();
  arv::HostOptions options;
  options.appdir = install.dir().string();
  arv::host_start(options);
  arv::host_new_drawing();
  wap_set_manager_factory([]() -> CZvAppManager* { return nullptr; });
  HINSTANCE h = arv::host_register_builtin_module((install.dir() / "x64" / "BEWEX.ARX").string(),
                                                  acrxEntryPoint);
  wap_set_manager_factory(nullptr);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(g_wap_app, nullptr);
  EXPECT_NE(arv::transcript_text().find(L"de module kan niet worden gestart"), std::wstring::npos);
  // Whatever the host still sends is answered without a manager.
  EXPECT_EQ(acrxEntryPoint(AcRx::kLoadDwgMsg, nullptr), AcRx::kRetOK);
  EXPECT_EQ(acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
  arv::host_end();
}

}  // namespace
