// The drafting module through the cadhost program on what users bring:
// a drawing another program wrote (groups at their default left out) and
// piles whose z scale was never written, changed as the host hands out and
// keeps entity data; and dialogs answered from standard input. The saved
// drawings are read back by an independent DXF reader.
#include <gtest/gtest.h>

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

class HostDataScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/gildrum_hostdata_XXXXXX";
    dir_ = mkdtemp(tmpl);
    fs::path app = env("ARV_APPDIR");
    ASSERT_TRUE(fs::exists(app / "x64" / "GILDRUM.ARX")) << app;
    fs::create_directories(dir_ / "Arvelon" / "x64");
    for (const char* f : {"GILDRUM.TXT", "GILDRUM.DCL", "zvtoolkit.dcl", "ROMANS.SHX", "PAAL1.dxf", "PAAL2.dxf",
                          "PAAL3.dxf"})
      fs::copy_file(app / f, dir_ / "Arvelon" / f);
    fs::copy_file(app / "x64" / "GILDRUM.ARX", dir_ / "Arvelon" / "x64" / "GILDRUM.ARX");
    std::ofstream(dir_ / "Arvelon" / "GEBRUIKER.JAN") << "[Gebruik Dialoogbox]\r\nConverteerTekening=0\r\n";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Runs cadhost with the module on drive D:, the script from a file or
  // (stdin) from standard input; the exit status.
  int runHost(const std::string& script, const std::string& open, const std::string& save, bool from_stdin = false) {
    std::ofstream(dir_ / "test.scr") << script;
    return arvtest::run_cadhost(dir_,
                                "--module GILDRUM --app-drive D --clock '2026-12-14 10:00'" +
                                    (open.empty() ? "" : " --open " + open) +
                                    (from_stdin ? " < test.scr" : " --script test.scr") + " --save " + save +
                                    " --transcript transcript.txt",
                                "stdout.txt", "ZVS=JAN ARV_APPDIR='" + (dir_ / "Arvelon").string() + "'");
  }
  // What the independent reader prints of a saved drawing.
  std::string readBack(const std::string& file, const std::string& program) {
    std::ofstream(dir_ / "read.py") << "import sys, ezdxf\ndoc = ezdxf.readfile(sys.argv[1])\n" << program;
    std::string cmd = "cd '" + dir_.string() + "' && /usr/bin/python3 read.py " + file + " > read.txt 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << slurp(dir_ / "read.txt");
    return slurp(dir_ / "read.txt");
  }
  std::string transcript() { return slurp(dir_ / "transcript.txt"); }
  static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  fs::path dir_;
};

// A TEXT written without its style (group 7, at its default Standard) is
// mapped by the table's style section like any other.
TEST_F(HostDataScenario, ConversionMapsTheStyleOfATextWrittenWithoutOne) {
  std::ofstream(dir_ / "Arvelon" / "TEST.CNV")
      << "[Van-Lagen]\r\nOUD=NIEUW\r\n[Naar-Lagen]\r\nNIEUW=1\r\n"
         "[Van-Stylen]\r\nSTANDARD=ROMANS\r\n[Naar-Stylen]\r\nROMANS=romans.shx\r\n";
  std::ofstream(dir_ / "make.py") << "import ezdxf\n"
                                     "doc = ezdxf.new('R2000')\n"
                                     "doc.layers.add('OUD')\n"
                                     "doc.modelspace().add_text('Hallo', dxfattribs={'layer': 'OUD', 'height': 2.5})\n"
                                     "doc.saveas('in.dxf')\n";
  ASSERT_EQ(std::system(("cd '" + dir_.string() + "' && /usr/bin/python3 make.py").c_str()), 0);
  ASSERT_EQ(runHost("qvaconvert\nTEST\n", "in.dxf", "out.dxf"), 0) << slurp(dir_ / "stdout.txt");
  std::string read = readBack("out.dxf", "for t in doc.modelspace().query('TEXT'):\n"
                                         "    print(t.dxf.layer, t.dxf.style)\n");
  EXPECT_EQ(read, "NIEUW ROMANS\n") << transcript();
}

// Retyping a round pile of 500 (scales 1.25 in x and y, z never written)
// to a rectangle of 300 x 600 gives z the y scale.
TEST_F(HostDataScenario, RetypedPileTakesItsZScale) {
  ASSERT_EQ(runHost("qvapaalin\n@check 1_vorm 1\n@set x_maat 500\n@set nummer 7\n@ok\n0,0\n"
                    "qvapaalnaam\n@set paal_naam PAAL3\n@check 2_vorm 1\n@set x_maat 300\n@set y_maat 600\n@ok\n"
                    "ALL\n\n\n",
                    "", "out.dxf"),
            0)
      << slurp(dir_ / "stdout.txt");
  std::string read = readBack("out.dxf", "for i in doc.modelspace().query('INSERT[name==\"PAAL3\"]'):\n"
                                         "    print(i.dxf.xscale, i.dxf.yscale, i.dxf.zscale)\n");
  EXPECT_EQ(read, "0.75 1.5 1.5\n") << transcript();
}

// Without --script cadhost reads standard input, dialogs included.
TEST_F(HostDataScenario, DialogTakesItsActionsFromStandardInput) {
  ASSERT_EQ(runHost("qvapaalin\n@set nummer 12\n@ok\n100,200\n", "", "out.dxf", true), 0)
      << slurp(dir_ / "stdout.txt");
  std::string read = readBack("out.dxf", "for i in doc.modelspace().query('INSERT[name==\"PAAL1\"]'):\n"
                                         "    print(i.dxf.insert.x, i.dxf.insert.y)\n");
  EXPECT_EQ(read, "100.0 200.0\n") << transcript();
}

}  // namespace
