// The debug log and the INI trace. The debug level is read from ZV_DEBUG
// once per run, so each case runs in a child process (a death test) that
// reports through its exit code. The parent never touches the debug level,
// so every child starts with it unread.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/paths.h"
#include "platform/session.h"
#include "zv_debug.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder made the current folder (in the child process only).
std::string EnterScratch() {
  const std::string dir =
      (fs::temp_directory_path() / ("zv_t1_debug_" + std::to_string(::getpid()))).string();
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::current_path(dir);
  return dir;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs body in a fresh process with ZV_DEBUG set as given (null: absent);
// the case passes when body returns 0 (it returns the number of the first
// failed check).
template <class F>
void InFreshRun(const char* level, F body) {
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        if (level) setenv("ZV_DEBUG", level, 1);
        else unsetenv("ZV_DEBUG");
        const std::string dir = EnterScratch();
        const int failed = body(dir);
        fs::current_path(fs::temp_directory_path());
        fs::remove_all(dir);
        std::_Exit(failed);  // the parent checks for leaks; the child only reports
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(DebugLog, AbsentVariableWritesNothingEver) {
  InFreshRun(nullptr, [](const std::string& dir) {
    arv::transcript_clear();
    zv_debug_print(L"line %d\n", 1);
    if (fs::exists(dir + "/debug.dat")) return 1;
    if (!arv::transcript_text().empty()) return 2;
    if (zv_debug_level(3) != -2) return 3;  // nothing changes
    zv_debug_print(L"line %d\n", 2);
    if (fs::exists(dir + "/debug.dat")) return 4;
    return 0;
  });
}

TEST(DebugLog, LevelTwoAppendsToTheFileOnly) {
  InFreshRun("2", [](const std::string& dir) {
    arv::transcript_clear();
    zv_debug_print(L"a %s %d\n", L"x", 5);
    zv_debug_print(L"b\n");
    // A plain message with a stray conversion is written as it stands.
    zv_debug_print(L"100%s done\n");
    const std::string log = Slurp(dir + "/debug.dat");
    if (log.find("a x 5") == std::string::npos) return 1;
    if (log.find("b") == std::string::npos) return 2;
    if (log.find("100%s done") == std::string::npos) return 3;
    if (!arv::transcript_text().empty()) return 4;
    return 0;
  });
}

TEST(DebugLog, OtherLevelsAndPrinting) {
  InFreshRun("7", [](const std::string& dir) {
    arv::transcript_clear();
    zv_debug_print(L"seven\n");
    if (fs::exists(dir + "/debug.dat") || !arv::transcript_text().empty()) return 1;
    return 0;
  });
  InFreshRun("1abc", [](const std::string& dir) {
    arv::transcript_clear();
    zv_debug_print(L"one %d\n", 1);
    if (fs::exists(dir + "/debug.dat")) return 1;
    if (arv::transcript_text().find(L"one 1") == std::wstring::npos) return 2;
    return 0;
  });
}

TEST(DebugLog, LevelSwapsBack) {
  InFreshRun("1", [](const std::string&) {
    if (zv_debug_level(3) != 1) return 1;
    if (zv_debug_level(-1) != 1) return 2;   // back to the earlier level
    if (zv_debug_level(-1) != -1) return 3;  // nothing remembered any more
    if (zv_debug_level(0) != 1) return 4;
    return 0;
  });
}

TEST(IniTrace, OnlyAtLevelTwoAndToItsFile) {
  const std::string dir =
      (fs::temp_directory_path() / ("zv_t1_trace_" + std::to_string(::getpid()))).string();
  fs::create_directories(dir);
  const std::wstring file = arv::native_to_windows(dir) + L"\\trace.txt";
  EXPECT_EQ(zv_set_trace_file(file.c_str()), 1);  // not there: reported, kept
  EXPECT_EQ(std::wstring(g_zv_trace_file), file);
  std::ofstream(dir + "/trace.txt").close();
  EXPECT_EQ(zv_set_trace_file(file.c_str()), 0);
  arv::transcript_clear();
  g_zv_trace_level = 1;
  zv_ini_trace(L"get %s\n", L"A");
  EXPECT_TRUE(arv::transcript_text().empty());
  g_zv_trace_level = 2;
  zv_ini_trace(L"get %s\n", L"B");
  EXPECT_NE(arv::transcript_text().find(L"get B"), std::wstring::npos);
  EXPECT_NE(Slurp(dir + "/trace.txt").find("get B"), std::string::npos);
  g_zv_trace_level = 0;
  zv_set_trace_file(L"");
  fs::remove_all(dir);
}

}  // namespace

#include "platform/hostapi.h"

namespace {

TEST(QvaDebug, AsksForANewLevelAndDeletesTheLog) {
  // Without ZV_DEBUG nothing is asked.
  InFreshRun(nullptr, [](const std::string&) {
    arv::host_start();
    arv::host_new_drawing();
    arv::input_push_line(L"2");
    zv_cmd_qvadebug();
    const bool asked = arv::transcript_text().find(L"DEBUG-nivo") != std::wstring::npos;
    const bool left = !arv::input_exhausted();
    arv::host_end();
    return asked ? 1 : (left ? 0 : 2);
  });
  // A value outside 0..3 keeps the level; the log file goes.
  InFreshRun("1", [](const std::string& dir) {
    arv::host_start();
    arv::host_new_drawing();
    std::ofstream(dir + "/debug.dat") << "old\n";
    arv::input_push_line(L"5");
    zv_cmd_qvadebug();
    const std::wstring t = arv::transcript_text();
    arv::host_end();
    if (t.find(L"Geef nieuw DEBUG-nivo (0/1/2/3) <1> : ") == std::wstring::npos) return 1;
    if (t.find(L"Waarde ZV_DEBUG ongewijzigd!") == std::wstring::npos) return 2;
    if (t.find(L"Temporary file \"DEBUG.DAT\" is being deleted!") == std::wstring::npos) return 3;
    if (fs::exists(dir + "/debug.dat")) return 4;
    if (zv_debug_level(0) != 1) return 5;
    return 0;
  });
  // Enter keeps the level, a value in range becomes it.
  InFreshRun("3", [](const std::string&) {
    arv::host_start();
    arv::host_new_drawing();
    arv::input_push_line(L"");
    zv_cmd_qvadebug();
    if (zv_debug_level(3) != 3) return 1;
    arv::input_push_line(L"0");
    zv_cmd_qvadebug();
    const int level = zv_debug_level(3);
    arv::host_end();
    return level == 0 ? 0 : 2;
  });
}

}  // namespace
