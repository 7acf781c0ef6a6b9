// An erased entity is gone for the module as it is on the host: a bar's
// distribution line erased by hand is missing when the reinforcement check
// runs right after, without saving and opening the drawing in between.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "scenario_util.h"

namespace {

namespace fs = std::filesystem;

using scenario::env;
using scenario::slurp;

class ErasedScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/bewex_erased_XXXXXX";
    dir_ = mkdtemp(tmpl);
    fs::path app = env("ARV_APPDIR");
    ASSERT_TRUE(fs::exists(app / "x64" / "BEWEX.ARX")) << app;
    fs::copy(app, dir_ / "Arvelon", fs::copy_options::recursive);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(ErasedScenario, CheckFindsTheDistributionLineErasedJustBefore) {
  ASSERT_EQ(scenario::run_host(dir_, "DIMSCALE 10\nqvwstaafins\n0,0\n3050,1050\n@ok\n\n\n\n"
                    "PICKSTYLE 0\nERASE 1525,100\n\nPICKSTYLE 1\nqvwcheckwap\n"),
            0)
      << slurp(dir_ / "stdout.txt");
  const std::string t = slurp(dir_ / "transcript.txt");
  EXPECT_NE(t.find("001 = het merk heeft een h.o.h.-afstand"), std::string::npos) << t;
  EXPECT_NE(t.find("De wapeningscontrole heeft fouten gevonden."), std::string::npos) << t;
  // The marker of the mark's error is in the saved drawing.
  const std::string saved = slurp(dir_ / "out.dxf");
  EXPECT_NE(saved.find("\nQVW_ERROR\r\n"), std::string::npos);
  EXPECT_NE(saved.find("\n  1\r\n001\r\n"), std::string::npos);
}

}  // namespace
