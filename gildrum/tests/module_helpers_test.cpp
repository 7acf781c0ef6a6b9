// The module helpers every command calls: files beside the module, the
// running command and its help topic, the dialogs' help button and the
// quietened system variables.
#include "gildrum_fixture.h"
#include "zv_types.h"
#include "zv_values.h"

using namespace gildrumtest;

namespace {

int var(const wchar_t* name) {
  int32_t v = -1;
  zv_get_var(name, ZV_T_SHORT, &v);
  return v;
}

class Helpers : public GildrumSession {};

// D:\x64\GILDRUM.ARX: files beside it lie in D:\, the platform folder left out.
TEST_F(Helpers, FilesBesideTheModule) {
  EXPECT_EQ(std::wstring(tek_app_file_path(L"DCL")), L"D:\\GILDRUM.DCL");
  EXPECT_EQ(std::wstring(tek_app_file_path(L"JAN")), L"D:\\GILDRUM.JAN");
  EXPECT_EQ(std::wstring(tek_app_folder()), L"D:\\");
  std::wstring inside;
  inCommand([&] { inside = tek_app_file_path(L"INI"); });
  EXPECT_EQ(inside, L"D:\\GILDRUM.INI");
}

class ModuleInItsFolder : public GildrumSession {
 protected:
  std::string moduleFolder() override { return "x32"; }
};

TEST_F(ModuleInItsFolder, ThirtyTwoBitFolderIsLeftOutToo) {
  EXPECT_EQ(std::wstring(tek_app_file_path(L"DCL")), L"D:\\GILDRUM.DCL");
}

class ModuleOtherFolder : public GildrumSession {
 protected:
  std::string moduleFolder() override { return "bin"; }
};

TEST_F(ModuleOtherFolder, OtherFoldersStay) {
  EXPECT_EQ(std::wstring(tek_app_file_path(L"DCL")), L"D:\\bin\\GILDRUM.DCL");
  EXPECT_EQ(std::wstring(tek_app_folder()), L"D:\\bin\\");
}

TEST_F(Helpers, RunningCommandAndHelp) {
  wchar_t name[81] = L"x";
  int32_t topic = -7;
  std::wstring t = inCommand([&] {
    tek_current_command_name(name);
    tek_current_help_id(&topic);
    tek_dialog_help();
  });
  EXPECT_EQ(std::wstring(name), L"qvatest");
  EXPECT_EQ(topic, 1004);
  EXPECT_TRUE(has(t, L"[Help: GILDRUM.HLP, HELP_CONTEXT, topic 1004]")) << std::string(t.begin(), t.end());
  // Outside a command: no name, the topic left alone, the help index.
  tek_current_command_name(name);
  EXPECT_EQ(name[0], L'\0');
  topic = -7;
  tek_current_help_id(&topic);
  EXPECT_EQ(topic, -7);
  fresh();
  tek_dialog_help();
  t = fresh();
  EXPECT_TRUE(has(t, L"[Help: GILDRUM.HLP, HELP_INDEX, topic 0]")) << std::string(t.begin(), t.end());
}

TEST_F(Helpers, QuietenedVariablesComeBack) {
  run(L"CMDECHO\n1\nBLIPMODE\n1\nATTDIA\n1\n");
  inCommand([&] {
    tek_sysvars_save_zero();
    EXPECT_EQ(var(L"CMDECHO"), 0);
    EXPECT_EQ(var(L"BLIPMODE"), 0);
    EXPECT_EQ(var(L"ATTDIA"), 0);
    tek_sysvar_save_set(0, 1);
    tek_sysvar_save_set(1, 1);
    tek_sysvar_save_set(2, 1);  // no such index: ATTDIA stays 0
    EXPECT_EQ(var(L"CMDECHO"), 1);
    EXPECT_EQ(var(L"BLIPMODE"), 1);
    EXPECT_EQ(var(L"ATTDIA"), 0);
    tek_sysvars_restore();
  });
  EXPECT_EQ(var(L"CMDECHO"), 1);
  EXPECT_EQ(var(L"BLIPMODE"), 1);
  EXPECT_EQ(var(L"ATTDIA"), 1);
}

}  // namespace
