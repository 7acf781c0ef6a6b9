// The roll-mat example through the cadhost program: examples/raveze-mats.scr
// runs qvwgenrolmat twice on examples/drawings/raveze-mats.dxf with the
// installed module and settings, and the saved drawing, read back by an
// independent DXF reader, holds each mat once with its XData ties.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "scenario_util.h"

namespace {

namespace fs = std::filesystem;

using scenario::env;
using scenario::slurp;

TEST(MatsScenario, ExampleGeneratesBothMats) {
  char tmpl[] = "/tmp/bewex_mats_XXXXXX";
  fs::path dir = mkdtemp(tmpl);
  ASSERT_TRUE(fs::exists(fs::path(env("ARV_APPDIR")) / "x64" / "BEWEX.ARX"));
  ASSERT_EQ(scenario::run_example(dir, "raveze-mats.dxf", "raveze-mats.scr", "mats.dxf"), 0)
      << slurp(dir / "stdout.txt");
  std::string t = slurp(dir / "transcript.txt");
  EXPECT_NE(t.find("Mat M2 wordt gegenereerd"), std::string::npos) << t;
  EXPECT_EQ(t.find("(E5"), std::string::npos) << t;

  // Read back: per mat its bars and bands once (the second run replaced the
  // first), every bar tied to its mat block by the identification value.
  const char* reader = R"(
import sys, ezdxf
from collections import Counter
doc = ezdxf.readfile(sys.argv[1])
assert not doc.audit().errors
msp = doc.modelspace()
ids = {}
for m in msp.query('INSERT[name=="ZVMATGEB"]'):
    x = m.get_xdata("RAVEZE")
    ids[m.dxf.insert.x < 3800] = x[-2].value
ties = Counter()
for b in msp.query('LINE[layer=="RAV_STAAF_BOVEN_HW"]'):
    x = b.get_xdata("RAVEZE")
    assert x[-2].value == ids[b.dxf.start.x < 3799], "bar of another mat"
    ties[(b.dxf.start.x < 3799, x[1].value, x[2].value)] += 1
print(sorted(ties.items()), len(msp.query('LINE[layer=="RAV_BAND_BOVEN_HW"]')),
      len(msp.query('CIRCLE')), len(msp.query('TEXT')))
)";
  ASSERT_EQ(scenario::run_reader(dir, reader, dir / "mats.dxf"), 0) << slurp(dir / "read.txt");
  // Mat 1: 11 governing bars and the drawn 12 mm bar; mat 2: 11 bars.
  EXPECT_EQ(slurp(dir / "read.txt"),
            "[((False, 10.0, 3), 11), ((True, 10.0, 4), 11), ((True, 12.0, 3), 1)] 8 18 3\n");
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
