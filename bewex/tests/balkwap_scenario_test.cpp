// The beam example through the cadhost program: examples/bewex-beam.scr is
// run in a fresh folder with the installed module; the project file it
// leaves beside the drawing holds the beam's 47 items and the column's
// twelve as the script set them, and the saved drawing, audited by an
// independent reader, holds the beam and the column.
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

TEST(BalkScenario, ExampleStoresTheBeamInTheProjectFile) {
  char tmpl[] = "/tmp/bewex_balk_XXXXXX";
  fs::path dir = mkdtemp(tmpl);
  fs::path app = env("ARV_APPDIR");
  ASSERT_TRUE(fs::exists(app / "x64" / "BEWEX.ARX")) << app;
  fs::create_directories(dir / "Arvelon" / "x64");
  for (const char* f : {"BEWEX.TXT", "BEWEX.INI", "QVWSTFMK2.DXF"}) fs::copy_file(app / f, dir / "Arvelon" / f);
  fs::copy_file(app / "x64" / "BEWEX.ARX", dir / "Arvelon" / "x64" / "BEWEX.ARX");
  fs::copy_file(fs::path(env("ARV_SOURCE")) / "bewex" / "tests" / "fixtures" / "dump_elevation.py", dir / "dump.py");
  fs::path script = fs::path(env("ARV_SOURCE")) / "examples" / "bewex-beam.scr";
  std::string cmd = "cd '" + dir.string() + "' && '" + env("ARV_BUILD") + "/bin/cadhost'" + " --module '" +
                    (dir / "Arvelon" / "x64" / "BEWEX.ARX").string() + "' --script '" + script.string() +
                    "' --save '" + (dir / "beam.dxf").string() + "' --transcript '" + (dir / "transcript.txt").string() + "' > '" +
                    (dir / "stdout.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << slurp(dir / "stdout.txt");
  std::string t = slurp(dir / "transcript.txt");
  EXPECT_NE(t.find("Arvelon Bewex - Balkwapening (versie 34.92)"), std::string::npos) << t;
  EXPECT_NE(t.find("Arvelon Bewex - Kolomwapening (versie 34.92)"), std::string::npos) << t;
  std::string ini = slurp(dir / "PROJDATA.INI");
  for (const char* line :
       {"[Balkwapening]\r\nBalkBreedte=300.000000\r\nBalkHoogte=500.000000\r\n", "DekkingOnder=35.000000\r\n",
        "PositieSponningen=25\r\n", "AantalOnderWap=4\r\n", "AantalSponningWap=2\r\n", "PosNeusLinks=2\r\n",
        "StekBovenRechts=1\r\n", "BeugelDiameter=10.000000\r\n", "HoofdBeugelHoh=150.000000\r\n",
        "BeugelHoh=4*100,30*150,4*100\r\n", "LengteSegm2OnderRechts=0.000000\r\n"})
    EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
  for (const char* line : {"[Kolomwapening]\r\nDoorsnedeVorm=2\r\nDrsnLengte=400.000000\r\n", "WapSymmetrieType=8\r\n",
                           "WapAantal=8\r\n", "HohAfstanden=4*100,10*200,4*100\r\n"})
    EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
  // The drawing: the beam's top, bottom and rebate bars and the column's
  // three bar lines carry both records; four stirrups each (a first per
  // run and the closing one); the audit finds nothing.
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") == 0) {
    std::string py = "cd '" + dir.string() + "' && /usr/bin/python3 dump.py beam.dxf > dump.txt 2>&1";
    ASSERT_EQ(std::system(py.c_str()), 0) << slurp(dir / "dump.txt");
    std::string dump = slurp(dir / "dump.txt");
    EXPECT_NE(dump.find("AUDIT\t0\t"), std::string::npos) << dump;
    auto count = [&](const std::string& part) {
      int n = 0;
      for (size_t p = dump.find(part); p != std::string::npos; p = dump.find(part, p + 1)) ++n;
      return n;
    };
    EXPECT_EQ(count("1000=BALK_WAPENING;1070=0"), 3) << dump;
    EXPECT_EQ(count("1000=KOLOM_WAPENING;1070=0"), 3) << dump;
    EXPECT_EQ(count("E\tPOLYLINE\t"), 8) << dump;
    EXPECT_EQ(count("1000=BEUGEL_WAPENING;1070=2"), 6) << dump;
    EXPECT_EQ(count("1000=STAAF_WAPENING"), 12) << dump;
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
