// The build's step that brings the installation tree back to what the build
// ships (cmake/Installation.cmake), run on a small tree: a settings file a
// run changed comes back as shipped, a missing one is put back, what a run
// left beside them goes, and the modules' folder is left alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(InstallationTree, EveryBuildBringsBackWhatItShips) {
  char tmpl[] = "/tmp/arv_installation_tree_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const fs::path root = tmpl;
  fs::create_directories(root / "shipped");
  fs::create_directories(root / "app" / "x64");
  fs::create_directories(root / "app" / "RAVEZE");
  std::ofstream(root / "shipped" / "BEWEX.INI") << "[Algemeen]\nDekkingStandaard=25.0\n";
  std::ofstream(root / "shipped" / "NETTEN.INI") << "[Netten]\n";
  std::ofstream(root / "list.txt") << (root / "shipped" / "BEWEX.INI").string() << "\n"
                                   << (root / "shipped" / "NETTEN.INI").string() << "\n";
  // What runs left: a changed setting, a user's settings file, a folder.
  std::ofstream(root / "app" / "BEWEX.INI") << "[Algemeen]\nDekkingStandaard=30.0\n";
  std::ofstream(root / "app" / "GILDRUM.gebruiker") << "[Voorkeur]\nUseDialogs=0\n";
  std::ofstream(root / "app" / "RAVEZE" / "1-M1.TEC") << "mat\n";
  std::ofstream(root / "app" / "x64" / "BEWEX.ARX") << "module\n";

  std::string cmd = "cmake -DARV_SHIP_LIST='" + (root / "list.txt").string() + "' -DARV_SHIP_APPDIR='" +
                    (root / "app").string() + "' -P '" + std::getenv("ARV_SOURCE") +
                    "/cmake/Installation.cmake' > '" + (root / "out.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << slurp(root / "out.txt");

  EXPECT_EQ(slurp(root / "app" / "BEWEX.INI"), "[Algemeen]\nDekkingStandaard=25.0\n");
  EXPECT_EQ(slurp(root / "app" / "NETTEN.INI"), "[Netten]\n");
  EXPECT_FALSE(fs::exists(root / "app" / "GILDRUM.gebruiker"));
  EXPECT_FALSE(fs::exists(root / "app" / "RAVEZE"));
  EXPECT_EQ(slurp(root / "app" / "x64" / "BEWEX.ARX"), "module\n");
  fs::remove_all(root);
}

}  // namespace
