// qvadia and qvavolgcmddia as a user types them, and a first run without
// any settings file: both files are on disk at the host's end.
#include "gildrum_fixture.h"
#include "zv_ini.h"
#include "zv_types.h"

using namespace gildrumtest;

namespace {

int user_short(const wchar_t* item) {
  int32_t v = -99;
  zv_get_ini(tek_cfg_user_ini(), L"Voorkeur", item, ZV_T_SHORT, &v);
  return v;
}

class SwitchCommands : public GildrumSession {};

TEST_F(SwitchCommands, QvadiaRefusesOtherNumbersAndAsksAgain) {
  std::wstring t = run(L"qvadia\n2\n-1\n0\n");
  EXPECT_EQ(count(t, L"Dialoogvensters gebruiken (0 = nee, 1 = ja) <1>:"), 3)
      << std::string(t.begin(), t.end());
  EXPECT_EQ(count(t, L"Geef 0 of 1 op."), 2);
  EXPECT_EQ(user_short(L"UseDialogs"), 0);
  // Esc changes nothing; Enter keeps the current value.
  run(L"qvadia\n^C\n");
  EXPECT_EQ(user_short(L"UseDialogs"), 0);
  t = run(L"qvadia\n\n");
  EXPECT_TRUE(has(t, L"<0>:"));
  EXPECT_EQ(user_short(L"UseDialogs"), 0);
}

TEST_F(SwitchCommands, QvadiaOnlyShowsTheValueWhileFollowingCmddia) {
  zv_set_ini(tek_cfg_user_ini(), L"Voorkeur", L"QVADIAVolgtCMDDIA", ZV_T_STRING, L"1");
  run(L"CMDDIA\n0\n");
  std::wstring t = run(L"qvadia\n1\n");
  EXPECT_TRUE(has(t, L"Dialoogvensters volgen CMDDIA; gebruik dialoogvensters staat op 0."))
      << std::string(t.begin(), t.end());
  EXPECT_FALSE(has(t, L"(0 = nee, 1 = ja)"));
  EXPECT_EQ(user_short(L"UseDialogs"), 0);
}

TEST_F(SwitchCommands, QvavolgcmddiaBoxesOtherNumbers) {
  std::wstring t = run(L"qvavolgcmddia\n5\n@ok\n1\n");
  EXPECT_EQ(count(t, L"Dialoogvensters volgen CMDDIA (0 = nee, 1 = ja) <0>:"), 2)
      << std::string(t.begin(), t.end());
  EXPECT_TRUE(has(t, L"Alleen 0 (nee) of 1 (ja) is mogelijk."));
  EXPECT_EQ(user_short(L"QVADIAVolgtCMDDIA"), 1);
  // Enter writes the current value again.
  zv_del_ini(tek_cfg_user_ini(), L"Voorkeur", L"QVADIAVolgtCMDDIA");
  zv_set_ini(tek_cfg_user_ini(), L"Voorkeur", L"QVADIAVolgtCMDDIA", ZV_T_STRING, L"1");
  t = run(L"qvavolgcmddia\n\n");
  EXPECT_TRUE(has(t, L"<1>:"));
  EXPECT_EQ(user_short(L"QVADIAVolgtCMDDIA"), 1);
}

// No settings files at all: the first command's getters fill both files,
// which are on disk at the host's end with the version, the three folders
// and every default read.
class FirstRun : public GildrumSession {};

TEST_F(FirstRun, BothFilesWrittenWithDefaults) {
  ASSERT_FALSE(install_.exists(kUserFile));
  ASSERT_FALSE(install_.exists("GILDRUM.INI"));
  inCommand([] {
    tek_cfg_publish_lisp_vars();
    tek_cfg_use_dialog(L"qvauser");
    tek_cfg_text_flip_angle();
  });
  endHost();
  std::string user = install_.read(kUserFile);
  std::string shared = install_.read("GILDRUM.INI");
  for (const char* line : {"[Algemeen]\r\n", "VersieNr=1.0\r\n", "BlokDir=C:/ZV/BLOK/\r\n",
                           "SupDir=C:/ZV/QVSUP/\r\n", "UserDir=C:/ZV/QVUSER/\r\n",
                           "AutoSaveTijd=30\r\n", "LijntypeSchaalfactor=1.000000\r\n",
                           "StandaardKokerProfiel=K70/70/5\r\n", "DefStaalLaag=PROF25\r\n",
                           "[Gebruik Dialoogbox]\r\nqvauser=1\r\n"})
    EXPECT_TRUE(has(user, std::string(line))) << line << "\n" << user;
  for (const char* line : {"[Algemeen]\r\n", "VersieNr=1.0\r\n", "NetwerkInstallatie=0\r\n",
                           "TekstOmslagHoek=90.000000\r\n"})
    EXPECT_TRUE(has(shared, std::string(line))) << line << "\n" << shared;
}

// A user name with separators still names a file beside the module.
class OddUserName : public GildrumSession {
 protected:
  void prepare() override { setenv("ZVS", "..\\x/y:z", 1); }
};

TEST_F(OddUserName, UserFileStaysBesideTheModule) {
  wchar_t path[ZV_INI_PATH_LEN] = L"";
  ASSERT_EQ(zv_get_full_ini_name(path, tek_cfg_user_ini()), 0);
  EXPECT_EQ(std::wstring(path), L"D:\\GEBRUIKER..._x_y_z.INI");
}

// ZVD names the base folder of the folders of a first run.
class FirstRunWithZvd : public GildrumSession {
 protected:
  void prepare() override { setenv("ZVD", "D:/ARV", 1); }
  void TearDown() override {
    unsetenv("ZVD");
    GildrumSession::TearDown();
  }
};

TEST_F(FirstRunWithZvd, FoldersBelowZvd) {
  EXPECT_EQ(std::wstring(tek_cfg_blok_dir()), L"D:/ARV/ZV/BLOK/");
  EXPECT_EQ(std::wstring(tek_cfg_user_dir()), L"D:/ARV/ZV/QVUSER/");
}

}  // namespace
