// The beam example through the cadhost program: examples/bewex-beam.scr is
// run in a fresh folder with the installed module; the project file it
// leaves beside the drawing holds the beam's 47 items and the column's
// twelve as the script set them, and the saved drawing, audited by an
// independent reader, holds the beam and the column. The same for the
// section example: a beam, an additional bar and the beam's cross-section.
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

// Runs the example script in a fresh folder with a copy of the installed
// module; the folder holds the transcript, the saved drawing (out.dxf) and
// the reader's script dump.py. The caller removes the folder.
fs::path run_example(const char* name) {
  char tmpl[] = "/tmp/bewex_balk_XXXXXX";
  fs::path dir = mkdtemp(tmpl);
  fs::path app = env("ARV_APPDIR");
  EXPECT_TRUE(fs::exists(app / "x64" / "BEWEX.ARX")) << app;
  // The whole installation and both modules: the examples set their drawing
  // up with the drafting module's qvainstel.
  fs::copy(app, dir / "Arvelon", fs::copy_options::recursive);
  fs::copy_file(fs::path(env("ARV_SOURCE")) / "bewex" / "tests" / "fixtures" / "dump_elevation.py", dir / "dump.py");
  fs::path script = fs::path(env("ARV_SOURCE")) / "examples" / name;
  EXPECT_EQ(arvtest::run_cadhost(dir, "--module '" + (dir / "Arvelon" / "x64" / "BEWEX.ARX").string() + "' --module '" +
                                          (dir / "Arvelon" / "x64" / "GILDRUM.ARX").string() + "' --script '" +
                                          script.string() + "' --save '" + (dir / "out.dxf").string() +
                                          "' --transcript '" + (dir / "transcript.txt").string() + "'",
                                 (dir / "stdout.txt").string()),
            0)
      << slurp(dir / "stdout.txt");
  return dir;
}

// The saved drawing as the reader prints it ("" without ezdxf).
std::string run_dump(const fs::path& dir) {
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0) return "";
  std::string py = "cd '" + dir.string() + "' && /usr/bin/python3 dump.py out.dxf > dump.txt 2>&1";
  EXPECT_EQ(std::system(py.c_str()), 0) << slurp(dir / "dump.txt");
  return slurp(dir / "dump.txt");
}

int occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
  return n;
}

TEST(BalkScenario, ExampleStoresTheBeamInTheProjectFile) {
  fs::path dir = run_example("bewex-beam.scr");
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
  if (std::string dump = run_dump(dir); !dump.empty()) {
    EXPECT_NE(dump.find("AUDIT\t0\t"), std::string::npos) << dump;
    auto count = [&](const std::string& part) { return occurrences(dump, part); };
    EXPECT_EQ(count("1000=BALK_WAPENING;1070=0"), 3) << dump;
    EXPECT_EQ(count("1000=KOLOM_WAPENING;1070=0"), 3) << dump;
    EXPECT_EQ(count("E\tPOLYLINE\t"), 8) << dump;
    EXPECT_EQ(count("1000=BEUGEL_WAPENING;1070=2"), 6) << dump;
    EXPECT_EQ(count("1000=STAAF_WAPENING"), 12) << dump;
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

TEST(BalkScenario, SectionExample) {
  fs::path dir = run_example("bewex-section.scr");
  std::string t = slurp(dir / "transcript.txt");
  EXPECT_NE(t.find("Arvelon Bewex - Balkdoorsnede (versie 34.92)"), std::string::npos) << t;
  EXPECT_NE(slurp(dir / "PROJDATA.INI").find("[Bijlegwapening]\r\nWapeningsType=1\r\n"), std::string::npos);
  if (std::string dump = run_dump(dir); !dump.empty()) {
    EXPECT_NE(dump.find("AUDIT\t0\t"), std::string::npos) << dump;
    // The additional bar with its two end symbols; seven dots; the two
    // layer captions.
    EXPECT_EQ(occurrences(dump, "1000=BALK_WAPENING;1070=1"), 1) << dump;
    EXPECT_EQ(occurrences(dump, "QVWSTFAHL@"), 2) << dump;
    EXPECT_EQ(occurrences(dump, "\tQVW_DOORSNEDE\t"), 7) << dump;
    EXPECT_NE(dump.find("2%%13116 + 3%%13112@"), std::string::npos) << dump;
    EXPECT_NE(dump.find("2%%13112@"), std::string::npos) << dump;
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
