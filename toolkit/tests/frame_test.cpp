// Tests of the command frame with the TESTAPP module: the banner from the
// compiled catalogue, system variables, layer and text-style heights saved
// and given back on every way out of a command, transparent and LISP rows,
// and a begin that its start hook refused.
#include <gtest/gtest.h>

#include "arx/lispapi.h"
#include "arx/sysvars.h"
#include "fixtures/fake_commands.h"
#include "fixtures/testapp_session.h"
#include "zv_catalog.h"
#include "zv_text.h"

namespace {

using FrameTest = TestAppSession;

TEST_F(FrameTest, BannerComesFromTheCatalogue) {
  std::wstring out = run(L"tstins\n");
  EXPECT_NE(std::wstring::npos, out.find(L"\nArvelon Proef invoegen versie 34.92\n")) << out;
  EXPECT_EQ(1, testapp::g_runs);
  EXPECT_EQ(1, testapp::g_beginResult);
}

// Every way out of a command gives back what the frame changed.
TEST_F(FrameTest, StateComesBackOnEveryWayOut) {
  make_layer(L"MUUR");
  const struct {
    const wchar_t* what;
    const wchar_t* script;
    int32_t row;
  } cases[] = {
      {L"normal end", L"tstins\n", 1},
      {L"cancel at a prompt", L"tstvraag\n^C\n", 6},
      {L"exception in the handler", L"tstfout\n", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    set_short(L"CMDECHO", 1);
    set_short(L"BLIPMODE", 1);
    set_short(L"ATTDIA", 1);
    zv_set_var(L"CLAYER", ZV_T_STRING, L"0");
    testapp::g_layerInside = L"MUUR";
    testapp::g_cmdechoInside = -1;
    run(c.script);
    EXPECT_EQ(0, testapp::g_cmdechoInside);  // quiet while the command ran
    EXPECT_EQ(c.row, testapp::g_rowInside);  // the running row, for the F1 filters
    EXPECT_EQ(1, sysvar_short(L"CMDECHO"));
    EXPECT_EQ(1, sysvar_short(L"BLIPMODE"));
    EXPECT_EQ(1, sysvar_short(L"ATTDIA"));
    EXPECT_EQ(L"0", sysvar_text(L"CLAYER"));
    DrawingVariableStore* store = zv_var_store();
    int32_t row = -1;
    EXPECT_EQ(-1, zv_var_get_short(store, L"TESTAPPCurCmdID", &row));
    EXPECT_EQ(nullptr, zv_var_get_ptr(store, L"ZvArxSysVar"));  // nothing left on the stack
    wchar_t app[32] = L"";
    EXPECT_EQ(0, zv_lisp_get_sym(L"ZV_CUR_APP", ZV_T_STRING, app));
    EXPECT_STREQ(L"TESTAPP", app);
  }
  EXPECT_EQ(RTCAN, testapp::g_promptResult);
}

TEST_F(FrameTest, TransparentRowPrintsItsBannerAndSavesNothing) {
  set_short(L"CMDECHO", 1);
  std::wstring out = run(L"tstzoom\n");
  EXPECT_NE(std::wstring::npos, out.find(L"Arvelon Proef zoomen versie 34.92"));
  EXPECT_EQ(1, testapp::g_cmdechoInside);
  EXPECT_EQ(1, sysvar_short(L"CMDECHO"));
}

TEST_F(FrameTest, LispRowPrintsNoBannerButRegistersTheApplication) {
  set_short(L"CMDECHO", 1);
  std::wstring out = run(L"(c:tstlisp)\n");
  EXPECT_EQ(1, testapp::g_runs) << out;
  EXPECT_EQ(std::wstring::npos, out.find(L"Arvelon")) << out;
  resbuf* appid = acdbTblSearch(L"APPID", L"TESTAPP", 0);
  EXPECT_NE(nullptr, appid);
  acutRelRb(appid);
  EXPECT_EQ(1, testapp::g_app->appidRegistered);
}

// The command forms one UNDO group while the host keeps groups (UNDOCTL
// above 3); a transparent command opens none.
TEST_F(FrameTest, UndoGroupAroundTheCommand) {
  fakecmd::install();
  run(L"tstins\n");
  EXPECT_EQ((std::vector<std::wstring>{L"UNDO|_G", L"UNDO|_E"}), fakecmd::g_log);
  fakecmd::g_log.clear();
  run(L"tstzoom\n");
  EXPECT_TRUE(fakecmd::g_log.empty());
  arv::SysVarValue v;
  v.type = RTSHORT;
  v.i = 3;
  ASSERT_TRUE(arv::sysvar_set_internal(L"UNDOCTL", v));
  run(L"tstins\n");
  EXPECT_TRUE(fakecmd::g_log.empty());
}

// On the hosts that have it (releases 145 to 149) DYNPROMPT is quiet
// during a command; on the others it is left alone.
TEST_F(FrameTest, DynPromptOnTheHostsThatHaveIt) {
  set_short(L"DYNPROMPT", 1);
  run(L"tstins\n");
  EXPECT_EQ(1, testapp::g_dynPromptInside);
  int32_t kept = -1;
  EXPECT_EQ(-1, zv_var_get_short(zv_var_store(), L"ACAD_DYNPROMPT", &kept));
  arv::SysVarValue v;
  v.type = RTSTR;
  v.s = L"17.1s (LMS Tech)";
  ASSERT_TRUE(arv::sysvar_set_internal(L"ACADVER", v));
  run(L"tstins\n");
  EXPECT_EQ(0, testapp::g_dynPromptInside);
  EXPECT_EQ(0, zv_var_get_short(zv_var_store(), L"ACAD_DYNPROMPT", &kept));
  EXPECT_EQ(1, kept);
  EXPECT_EQ(1, sysvar_short(L"DYNPROMPT"));
}

// A begin that its start hook refused saved nothing, so its end must not
// restore: what an enclosing save put on the stacks stays there.
TEST_F(FrameTest, RefusedBeginLeavesOtherSavesAlone) {
  make_layer(L"MUUR");
  set_short(L"CMDECHO", 1);
  zv_save_sysvar(L"CMDECHO", 0);  // an enclosing save: 1 kept, 0 set
  zv_set_var(L"CLAYER", ZV_T_STRING, L"0");
  zv_saved_layer_save();
  zv_set_var(L"CLAYER", ZV_T_STRING, L"MUUR");
  testapp::g_refuse = true;
  testapp::g_layerInside.clear();
  run(L"tstins\n");
  EXPECT_EQ(0, testapp::g_beginResult);
  EXPECT_EQ(1, testapp::g_runs);  // the handler ran all the same
  EXPECT_EQ(0, sysvar_short(L"CMDECHO"));
  EXPECT_EQ(L"MUUR", sysvar_text(L"CLAYER"));
  // The enclosing records are still there to be restored.
  zv_restore_sysvar(L"CMDECHO");
  zv_saved_layer_restore();
  EXPECT_EQ(1, sysvar_short(L"CMDECHO"));
  EXPECT_EQ(L"0", sysvar_text(L"CLAYER"));
}

// A user's fixed text height survives a command; a height the command set
// lasts only for the command.
TEST_F(FrameTest, TextStyleHeightsComeBack) {
  resbuf* rec = acutBuildList(RTDXF0, L"STYLE", 2, L"VAST", 70, 0, 40, 2.5, 41, 1.0, 50, 0.0,
                              71, 0, 42, 2.5, 3, L"txt", 0);
  ASSERT_EQ(RTNORM, acdbEntMake(rec));
  acutRelRb(rec);
  zv_textstyle_create(L"LOS");
  ASSERT_DOUBLE_EQ(2.5, zv_textstyle_get_height(L"VAST"));
  ASSERT_DOUBLE_EQ(0.0, zv_textstyle_get_height(L"LOS"));
  // Begin and end around work that changes both heights, as a command would.
  zv_text_styles_save();
  ads_name ent;
  for (auto [name, h] : {std::pair{L"VAST", 7.0}, std::pair{L"LOS", 3.5}}) {
    ASSERT_EQ(RTNORM, acdbTblObjName(L"STYLE", name, ent));
    resbuf* list = acdbEntGet(ent);
    zv_rb_set(list, 40, ZV_T_REAL, &h, 1);
    ASSERT_EQ(RTNORM, acdbEntMod(list));
    acutRelRb(list);
  }
  zv_text_styles_restore();
  EXPECT_DOUBLE_EQ(2.5, zv_textstyle_get_height(L"VAST"));
  EXPECT_DOUBLE_EQ(0.0, zv_textstyle_get_height(L"LOS"));
}

}  // namespace
