// The whole road of the shell through the cadhost program: the installed
// module BEWEX.ARX is loaded from a temporary copy of the installation
// folder, runs its shell commands from a script, answers F1, saves the
// drawing and is unloaded; the transcript and the settings file on disk
// show the result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "scenario_util.h"

namespace {

namespace fs = std::filesystem;

using scenario::env;
using scenario::slurp;

class ShellScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/bewex_scenario_XXXXXX";
    dir_ = mkdtemp(tmpl);
    fs::path app = env("ARV_APPDIR");
    ASSERT_TRUE(fs::exists(app / "x64" / "BEWEX.ARX")) << app;
    fs::create_directories(dir_ / "Arvelon" / "x64");
    for (const char* f : {"BEWEX.TXT", "BEWEX.INI"})
      fs::copy_file(app / f, dir_ / "Arvelon" / f);
    fs::copy_file(app / "x64" / "BEWEX.ARX", dir_ / "Arvelon" / "x64" / "BEWEX.ARX");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Runs cadhost on the script; the exit status (0 also means no leaks:
  // the program runs under the sanitizers).
  int runHost(const std::string& script) { return scenario::run_host(dir_, script); }
  std::string transcript() { return slurp(dir_ / "transcript.txt"); }
  std::string ini() { return slurp(dir_ / "Arvelon" / "BEWEX.INI"); }
  static int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
  }

  fs::path dir_;
};

TEST_F(ShellScenario, ShellCommandsHelpAndSettings) {
  const std::string script =
      "qvwversie\n"
      "qvwabout\n@ok\n"
      "qvwravezeinfo\n@ok\n"
      "@key F1\n"                      // no command of the module runs: no help
      "qvwdia\n@key F1\n0\n"           // help of qvwdia, then dialogs off
      "qvwconfig\n@pick 9005 0\n@pick 9007 5\n@set 9008 30\n@ok\n"
      "qvwconfig\n@pick 9005 0\n@pick 9007 6\n@set 9008 0\n@cancel\n"
      "qvwnetdef\n";
  ASSERT_EQ(runHost(script), 0) << slurp(dir_ / "stdout.txt");
  std::string t = transcript();
  // The banners of the framed commands; qvwversie and qvwravezeinfo run
  // without the frame.
  for (const char* banner : {"Arvelon Bewex - Info over Bewex (versie 34.92)",
                             "Arvelon Bewex - Dialoogvensters aan/uit (versie 34.92)",
                             "Arvelon Bewex - Instellingen wijzigen (versie 34.92)",
                             "Arvelon Bewex - Netdefinitie (versie 34.92)"})
    EXPECT_NE(t.find(banner), std::string::npos) << banner << "\n" << t;
  EXPECT_EQ(t.find("Info over RAVEZE (versie"), std::string::npos);
  EXPECT_NE(t.find("Arvelon Bewex versie 34.92"), std::string::npos);
  EXPECT_NE(t.find("RAVEZE rolmatten"), std::string::npos);
  // One help page: qvwdia's, topic 13 + 1000 in BEWEX.HLP.
  EXPECT_EQ(count(t, "[Help:"), 1) << t;
  EXPECT_NE(t.find("[Help: BEWEX.HLP, HELP_CONTEXT, topic 1013]"), std::string::npos) << t;
  // What was set is on disk; what was cancelled is not.
  std::string s = ini();
  EXPECT_NE(s.find("GebruikDialoogvensters=0\r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("DekkingStandaard=30\r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("DekkingStrook=1\r\n"), std::string::npos) << s;
  EXPECT_TRUE(fs::exists(dir_ / "out.dxf"));
}

// The choice of qvwdia outlives the host run: the next run shows it.
TEST_F(ShellScenario, DialogChoiceHoldsInTheNextRun) {
  ASSERT_EQ(runHost("qvwdia\n0\n"), 0) << slurp(dir_ / "stdout.txt");
  ASSERT_EQ(runHost("qvwdia\n\n"), 0) << slurp(dir_ / "stdout.txt");
  EXPECT_NE(transcript().find("(0 = nee, 1 = ja) <0>"), std::string::npos) << transcript();
}

}  // namespace
