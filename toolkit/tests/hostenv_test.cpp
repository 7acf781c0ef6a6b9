// Tests of the host environment queries: release detection, the innermost
// running command, dates and times, printer ports, loaded modules and the
// names of a symbol table.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "arx/sysvars.h"
#include "fixtures/testapp_session.h"
#include "platform/clock.h"
#include "zv_hostenv.h"

namespace {

using HostEnvTest = TestAppSession;

struct ReleaseCase {
  const wchar_t* acadver;
  const wchar_t* platform;
  int code;
  const wchar_t* text;
};

TEST_F(HostEnvTest, ReleaseFromAcadverAndPlatform) {
  const ReleaseCase cases[] = {
      {L"16.2s (LMS Tech)", L"Microsoft Windows NT Version 5.1", 145, L"v2006"},
      {L"17.0s (LMS Tech)", L"Windows", 146, L"v2007"},
      {L"15.06s (LMS Tech)", L"Microsoft Windows NT", 140, L"v2002"},
      {L"15.0", L"Windows NT", 136, L"v2000"},
      {L"14.01", L"Windows 95", 133, L"v14"},
      {L"12", L"DOS", 121, L"v12"},
      {L"16.3s (LMS Tech)", L"Windows NT", 100, L"--"},
      {L"24.0s (LMS Tech)", L"Microsoft Windows NT Version 10.0 (x64)", 100, L"--"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.acadver);
    arv::SysVarValue v;
    v.type = RTSTR;
    v.s = c.acadver;
    ASSERT_TRUE(arv::sysvar_set_internal(L"ACADVER", v));
    v.s = c.platform;
    ASSERT_TRUE(arv::sysvar_set_internal(L"PLATFORM", v));
    // A known release is cached per drawing; start each case afresh.
    zv_var_delete(zv_var_store(), L"ZvArxAcadVersion", 0, 1);
    wchar_t text[ZV_RELEASE_TEXT_LEN] = L"?";
    EXPECT_EQ(c.code, zv_acad_version(text));
    EXPECT_STREQ(c.text, text);
  }
}

TEST_F(HostEnvTest, WindowsFolderOnlyOnKnownHosts) {
  setenv("WINDIR", "C:\\WINDOWS", 1);
  wchar_t text[ZV_RELEASE_TEXT_LEN];
  EXPECT_EQ(ZV_RELEASE_UNKNOWN, zv_acad_version(text));  // this platform's host
  EXPECT_STREQ(L"--", text);
  EXPECT_STREQ(L"", zv_windows_folder());
  arv::SysVarValue v;
  v.type = RTSTR;
  v.s = L"16.2s (LMS Tech)";
  ASSERT_TRUE(arv::sysvar_set_internal(L"ACADVER", v));
  EXPECT_STREQ(L"C:\\WINDOWS\\", zv_windows_folder());
  unsetenv("WINDIR");
}

// While a transparent command runs inside another, CMDNAMES ends with it:
// only the innermost command matches, and only by its whole name.
TEST_F(HostEnvTest, InnermostCommandMatchesWholeNames) {
  testapp::g_matchLists = {L"TSTVRAAG", L"pan,tstzoom", L"OOM", L"ZOOM,STZOOM", L""};
  run(L"tstvraag\n'tstzoom\n^C\n");
  ASSERT_EQ(5u, testapp::g_matchResults.size());
  EXPECT_EQ((std::vector<int>{0, 1, 0, 0, 0}), testapp::g_matchResults);
  EXPECT_EQ(0, zv_cmdnames_match(L"TSTVRAAG"));  // nothing runs now
}

TEST_F(HostEnvTest, CdateSplit) {
  const struct {
    double cdate;
    const wchar_t* date;
    const wchar_t* time;
  } cases[] = {
      {20260101.000000, L"01-01-2026", L"00:00:00"},
      {20070305.143005, L"05-03-2007", L"14:30:05"},
      // 59.9 seconds stay in their second, never "12:59:60".
      {20261214.1259599, L"14-12-2026", L"12:59:59"},
      {20261231.235959999, L"31-12-2026", L"23:59:59"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    wchar_t date[11], time[9];
    EXPECT_EQ(0, zv_cdate_split(date, time, c.cdate));
    EXPECT_STREQ(c.date, date);
    EXPECT_STREQ(c.time, time);
  }
}

TEST_F(HostEnvTest, DateAndTimeOfTheClock) {
  arv::clock_use_fixed(L"2026-01-01 09:05:07");
  EXPECT_STREQ(L"01-01-2026", zv_date_text());
  EXPECT_STREQ(L"09:05:07", zv_time_text());
  arv::clock_use_fixed(L"2007-03-05");
  EXPECT_STREQ(L"05-03-2007", zv_date_text());
  arv::clock_use_fixed(L"1999-12-31");
  EXPECT_STREQ(L"31-12-1999", zv_date_text());
  arv::clock_use_real();
}

TEST_F(HostEnvTest, PrinterPorts) {
  const struct {
    const wchar_t* name;
    int port;
  } cases[] = {{L"LPT2", 1}, {L"lpt2", 1}, {L"PRN", 1}, {L"prn", 1}, {L"LPT", 1},
               {L"LPT4", 0}, {L"COM1", 0}, {L"LPT12", 0}, {L"PR", 0}, {L"", 0}};
  for (const auto& c : cases) EXPECT_EQ(c.port, zv_is_printer_port(c.name)) << c.name;
}

TEST_F(HostEnvTest, LoadedModulesAndTableNames) {
  EXPECT_EQ(1, zv_arx_is_loaded(L"TESTAPP"));
  EXPECT_EQ(1, zv_arx_is_loaded(L"testapp"));
  EXPECT_EQ(0, zv_arx_is_loaded(L"KELDA"));
  EXPECT_EQ(0, zv_arx_is_loaded(L"TEST"));
  make_layer(L"MUUR");
  wchar_t (*names)[256] = nullptr;
  int count = 0;
  ASSERT_EQ(0, zv_table_names(L"LAYER", &names, &count));
  std::vector<std::wstring> got(names, names + count);
  free(names);
  EXPECT_NE(got.end(), std::find(got.begin(), got.end(), L"0"));
  EXPECT_NE(got.end(), std::find(got.begin(), got.end(), L"MUUR"));
  Point3 two[2] = {{1, 2, 3}, {4, 5, 6}};
  zv_points_swap(two);
  EXPECT_EQ(4.0, two[0].x);
  EXPECT_EQ(3.0, two[1].z);
}

}  // namespace
