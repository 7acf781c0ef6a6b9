// One Windows name for one folder under --root: with the installation on
// C: (the default) and a drawing opened from the root's own c folder, what a
// module writes beside the drawing lands beside it, not in the installation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "arv_test_support.h"

namespace fs = std::filesystem;

namespace {

// The quantity attributes of a beam block (the type ZVHVL that the
// installation's extraction keeps), one beam, and the quantity table with
// its report, which is written beside the drawing.
const char kQuantities[] =
    "LINE 0,0 100,0\n\n"
    "AFLAGS 3\nATTDEF\n\nTYPE\nZVHVL\n0,-5\n1\n0\n"
    "AFLAGS 1\nATTDEF\n\nAANTAL\nAantal\n1\n0,-7\n1\n0\n"
    "ATTDEF\n\nLENGTE\nLengte\n1000\n0,-9\n1\n0\n"
    "ATTDEF\n\nOPMERK\nOpmerking\n-\n0,-11\n1\n0\n"
    "BLOCK BALK1 0,0 ALL\n\n"
    "AFLAGS 0\n"
    "-INSERT BALK1 0,100 1 1 0\n2\n1200\nligger\n"
    "qvaxtrct\n\nZVHVL\n0,0\n1\n";

TEST(DriveMapping, AModulesReportLandsBesideADrawingOpenedFromTheRootsCFolder) {
  if (arvtest::appdir().empty()) GTEST_SKIP() << "ARV_APPDIR not set (run through ctest)";
  char tmpl[] = "/tmp/arv_drivemap_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const fs::path root = tmpl;
  // An installation of the test's own: the run may write its settings there.
  fs::copy(arvtest::appdir(), root / "Arvelon", fs::copy_options::recursive);
  fs::create_directories(root / "c" / "PROJ");
  fs::create_directories(root / "work");
  std::ofstream(root / "work" / "empty.scr") << "";
  std::ofstream(root / "work" / "quantities.scr") << kQuantities;
  const fs::path plan = root / "c" / "PROJ" / "plan.dxf";
  ASSERT_EQ(arvtest::run_cadhost(root / "work", "--quiet --script empty.scr --save '" + plan.string() + "'"), 0)
      << arvtest::slurp(root / "work" / "stdout.txt");

  int rc = arvtest::run_cadhost(root / "work", "--root '" + root.string() + "' --module '" +
                                                   (root / "Arvelon" / "x64" / "GILDRUM.ARX").string() + "' --open '" +
                                                   plan.string() + "' --script quantities.scr");
  std::string out = arvtest::slurp(root / "work" / "stdout.txt");
  EXPECT_EQ(rc, 0) << out;
  EXPECT_TRUE(fs::exists(root / "c" / "PROJ" / "plan.HVL")) << out;
  EXPECT_FALSE(fs::exists(root / "Arvelon" / "PROJ"));
  EXPECT_EQ(out.find("kan niet worden geschreven"), std::string::npos) << out;
  fs::remove_all(root);
}

}  // namespace
