// User and command levels of a network installation, and qvauser, which
// edits the user list in its dialog: a user added there is the user the
// level lookup finds (10 characters throughout).
#include "gildrum_fixture.h"
#include "zv_ini.h"
#include "zv_types.h"

using namespace gildrumtest;

namespace {

int level_of(const wchar_t* section, const wchar_t* item) {
  int32_t v = -99;
  zv_get_ini(tek_cfg_general_ini(), section, item, ZV_T_SHORT, &v);
  return v;
}

void put(const wchar_t* section, const wchar_t* item, const wchar_t* value) {
  zv_del_ini(tek_cfg_general_ini(), section, item);
  if (value) zv_set_ini(tek_cfg_general_ini(), section, item, ZV_T_STRING, value);
}

class Levels : public GildrumSession {
 protected:
  void prepare() override { install_.write("GILDRUM.INI", "[Algemeen]\r\nNetwerkInstallatie=1\r\n"); }
};

TEST_F(Levels, UserLevelRules) {
  struct Case {
    const wchar_t* user;   // JAN's item, null missing
    const wchar_t* guest;  // GAST, null missing
    int level;
    int guestAfter;        // GAST afterwards, -99 missing
  } cases[] = {
      {nullptr, L"4", 4, 4},   {nullptr, L"-1", 3, 3}, {nullptr, nullptr, 3, -99},
      {L"9", nullptr, 5, -99}, {L"2", L"4", 2, 4},     {L"-2", L"1", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "user " << (c.user ? "set" : "missing"));
    put(L"Users", L"JAN", c.user);
    put(L"Users", L"GAST", c.guest);
    EXPECT_EQ(tek_cfg_user_level(), c.level);
    EXPECT_EQ(level_of(L"Users", L"JAN"), c.level);  // always written
    EXPECT_EQ(level_of(L"Users", L"GAST"), c.guestAfter);
  }
}

// A name from the environment longer than 10 characters is cut to 10.
TEST_F(Levels, LongEnvironmentNameIsCut) {
  setenv("ZVS", "JOHANNESBURGERMEESTER", 1);
  put(L"Users", L"JOHANNESBU", L"4");
  EXPECT_EQ(tek_cfg_user_level(), 4);
  wchar_t name[TEK_USER_NAME_LEN];
  tek_cfg_level_user_name(name, nullptr);
  EXPECT_EQ(std::wstring(name), L"JOHANNESBU");
  unsetenv("ZVS");
  tek_cfg_level_user_name(name, nullptr);
  EXPECT_EQ(std::wstring(name), L"QXQ");
}

TEST_F(Levels, CommandLevelRules) {
  struct Case {
    const wchar_t* stored;  // CommandoLevel QVATEST, null missing
    const wchar_t* user;    // JAN's level
    int level;
    int after;
    bool announced;
  } cases[] = {
      {nullptr, L"3", 0, 0, false}, {L"7", L"3", 2, 2, true}, {L"-1", L"3", 0, 0, true},
      {L"1", L"3", 1, 1, false},    {L"7", L"4", 0, 2, true}, {L"2", L"5", 0, 2, false},
  };
  for (const Case& c : cases) {
    put(L"CommandoLevel", L"QVATEST", c.stored);
    put(L"Users", L"JAN", c.user);
    int level = -1;
    std::wstring t = inCommand([&] { level = tek_cfg_command_level(); });
    EXPECT_EQ(level, c.level);
    EXPECT_EQ(level_of(L"CommandoLevel", L"QVATEST"), c.after);
    EXPECT_EQ(has(t, repaired(L"QVATEST")), c.announced);
  }
  // Outside a command of the module there is no command to restrict.
  EXPECT_EQ(tek_cfg_command_level(), 0);
}

// qvauser in its dialog: a typed name of up to 10 characters is the user
// the level lookup finds; a level chosen for it, a deleted user and OK or
// Cancel reach [Users] as the user expects.
TEST_F(Levels, QvauserAddsUsersTheLookupFinds) {
  put(L"Users", L"JAN", L"5");
  put(L"Users", L"PIET", L"2");
  setenv("ZVS", "JAN", 1);
  std::wstring t = run(
      L"qvauser\n"
      L"@set user_naam hendrikjansen\n"
      L"@pick user_level 4\n"
      L"@pick user_list 2\n"
      L"@press del_user\n"
      L"@yes\n"
      L"@ok\n");
  EXPECT_TRUE(has(t, L"Gebruikers en niveaus - Arvelon")) << std::string(t.begin(), t.end());
  EXPECT_EQ(level_of(L"Users", L"HENDRIKJAN"), 4);
  EXPECT_EQ(level_of(L"Users", L"PIET"), -99);
  EXPECT_EQ(level_of(L"Users", L"JAN"), 5);
  wchar_t section[ZV_NAME_LEN] = L"Temp User Rubriek";
  EXPECT_NE(zv_get_ini_rubriek_name(tek_cfg_general_ini(), section), 0);
  setenv("ZVS", "HENDRIKJANSEN", 1);
  EXPECT_EQ(tek_cfg_user_level(), 4);
  setenv("ZVS", "JAN", 1);

  // Help opens the command's topic; Cancel keeps [Users] as it was.
  t = run(L"qvauser\n@press help\n@set user_naam KEES\n@pick user_level 1\n@cancel\n");
  EXPECT_TRUE(has(t, L"[Help: GILDRUM.HLP, HELP_CONTEXT, topic 1052]")) << std::string(t.begin(), t.end());
  EXPECT_EQ(level_of(L"Users", L"KEES"), -99);
  EXPECT_EQ(level_of(L"Users", L"HENDRIKJAN"), 4);
}

// A user whose level does not lift the command level of qvauser sees the
// list but cannot change it.
TEST_F(Levels, QvauserReadOnlyForRestrictedCommand) {
  put(L"Users", L"JAN", L"3");
  put(L"CommandoLevel", L"QVAUSER", L"1");
  std::wstring t = run(L"qvauser\n@set user_naam KEES\n@ok\n");
  EXPECT_TRUE(has(t, L"disabled")) << std::string(t.begin(), t.end());
  EXPECT_EQ(level_of(L"Users", L"KEES"), -99);
  EXPECT_EQ(level_of(L"Users", L"JAN"), 3);
}

class NoNetwork : public GildrumSession {};

TEST_F(NoNetwork, EveryoneIsLevelFiveAndQvauserOnlyTellsSo) {
  EXPECT_EQ(tek_cfg_user_level(), 5);
  EXPECT_EQ(tek_cfg_command_level(), 0);
  std::wstring t = run(L"qvauser\n");
  EXPECT_TRUE(has(t, L"Dit is geen netwerkinstallatie:")) << std::string(t.begin(), t.end());
  EXPECT_FALSE(has(t, L"user_list"));
}

}  // namespace
