// The drafting module through the cadhost program, from a temporary copy
// of the installation on drive D:: an empty new drawing (its messages, help,
// F1, the grid row from LISP) saved with its data record, and an existing
// drawing in centimetres read back at its own scale. The saved drawings are
// read back by an independent DXF reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "scenario_files.h"

namespace {

namespace fs = std::filesystem;

using gildrumscenario::env;
using gildrumscenario::slurp;

class StartScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/gildrum_scenario_XXXXXX";
    dir_ = mkdtemp(tmpl);
    fs::path app = env("ARV_APPDIR");
    ASSERT_TRUE(fs::exists(app / "x64" / "GILDRUM.ARX")) << app;
    fs::create_directories(dir_ / "Arvelon" / "x64");
    for (const char* f : {"GILDRUM.TXT", "GILDRUM.DCL", "zvtoolkit.dcl"})
      fs::copy_file(app / f, dir_ / "Arvelon" / f);
    fs::copy_file(app / "x64" / "GILDRUM.ARX", dir_ / "Arvelon" / "x64" / "GILDRUM.ARX");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Runs cadhost with the module on drive D: (a local installation); the
  // exit status (0 also means no leaks: it runs under the sanitizers).
  int runHost(const std::string& script, const std::string& open, const std::string& save) {
    std::ofstream(dir_ / "test.scr") << script;
    return arvtest::run_cadhost(dir_,
                                "--module GILDRUM --app-drive D --clock '2026-12-14 10:00'" +
                                    (open.empty() ? "" : " --open " + open) + " --script test.scr --save " + save +
                                    " --transcript transcript.txt",
                                "stdout.txt", "ZVS=JAN ARV_APPDIR='" + (dir_ / "Arvelon").string() + "'");
  }
  // What an independent reader finds in a saved drawing: the carrier's
  // record and every dimension style's DIMSCALE.
  std::string readBack(const std::string& file) {
    std::ofstream(dir_ / "read.py")
        << "import sys, ezdxf\n"
           "doc = ezdxf.readfile(sys.argv[1])\n"
           "for e in doc.modelspace().query('INSERT[name==\"QVARELAS\"]'):\n"
           "    print('record', [v for c, v in e.get_xdata('QVARELAS')])\n"
           "for s in doc.dimstyles:\n"
           "    print('style', s.dxf.name, s.dxf.dimscale)\n";
    std::string cmd = "cd '" + dir_.string() + "' && /usr/bin/python3 read.py " + file +
                      " > read.txt 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << slurp(dir_ / "read.txt");
    return slurp(dir_ / "read.txt");
  }
  std::string transcript() { return slurp(dir_ / "transcript.txt"); }
  static int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
  }
  static bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }

  fs::path dir_;
};

TEST_F(StartScenario, EmptyDrawingHelpAndItsRecordOnSave) {
  ASSERT_EQ(runHost("qvahelp\n(C:qvastram)\n@ok\n(qvastram)\n@ok\nqvadia\n@key F1\n1\n", "", "leeg.dxf"), 0)
      << slurp(dir_ / "stdout.txt");
  std::string t = transcript();
  EXPECT_EQ(count(t, "Dit is een lege tekening."), 1) << t;
  EXPECT_TRUE(has(t, "[Help: GILDRUM.HLP, HELP_INDEX, topic 0]"));
  EXPECT_EQ(count(t, "Arvelon Gildrum - Stramien (versie 34.92)"), 2);
  EXPECT_TRUE(has(t, "[Help: GILDRUM.HLP, HELP_CONTEXT, topic 1036]"));
  std::string read = readBack("leeg.dxf");
  EXPECT_TRUE(has(read, "record ['{', '34.92', 1.0, 1.0, 1.0, 1.0, 20261214.1")) << read;
  EXPECT_TRUE(has(read, "0, 'MM', '}']"));
  // The settings files of a local installation are beside the module.
  EXPECT_TRUE(fs::exists(dir_ / "Arvelon" / "GILDRUM.INI"));
  EXPECT_TRUE(fs::exists(dir_ / "Arvelon" / "GEBRUIKER.JAN"));
}

TEST_F(StartScenario, ExistingCentimetreDrawingKeepsScaleTwenty) {
  // Made in centimetres at scale 20; both styles then get DIMSCALE 2.5.
  ASSERT_EQ(runHost("LINE\n0,0\n500,0\n\n(qvasettekdata 20.0 \"CM\")\nEXPERT\n5\nDIMSCALE\n2.5\n"
                    "DIMSTYLE\nS\nStandard\nDIMSTYLE\nS\nTWEEDE\n",
                    "", "cm.dxf"),
            0)
      << slurp(dir_ / "stdout.txt");
  std::ofstream(dir_ / "Arvelon" / "GEBRUIKER.JAN", std::ios::app)
      << "[Algemeen]\r\nAlleDimstylenAanpassen=1\r\n";
  ASSERT_EQ(runHost("(c:Qva_Haal_Tekening_Gegevens)\n", "cm.dxf", "cm2.dxf"), 0)
      << slurp(dir_ / "stdout.txt");
  std::string t = transcript();
  EXPECT_TRUE(has(t, "Tekeninggegevens gelezen, release 34.92.")) << t;
  EXPECT_TRUE(has(t, "Werkschaal  : 1:20"));
  EXPECT_TRUE(has(t, "(\"34.92\" 20.0 20.0 0.1 2.0 "));
  std::string read = readBack("cm2.dxf");
  EXPECT_TRUE(has(read, "style Standard 2.0")) << read;
  EXPECT_TRUE(has(read, "style TWEEDE 2.0"));
  EXPECT_TRUE(has(read, "'CM', '}']"));
}

}  // namespace
