// The production-error example through the cadhost program:
// examples/raveze-errors.scr runs qvwerrrolmat on
// examples/drawings/raveze-errors.dxf, and the saved drawing, read back by an
// independent DXF reader, holds the repaired and changed lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "scenario_util.h"

namespace {

namespace fs = std::filesystem;

using scenario::slurp;

TEST(ErrorsScenario, ExampleRepairsAndChangesTheErrorLines) {
  char tmpl[] = "/tmp/bewex_errors_XXXXXX";
  fs::path dir = mkdtemp(tmpl);
  ASSERT_TRUE(fs::exists(fs::path(scenario::env("ARV_APPDIR")) / "x64" / "BEWEX.ARX"));
  ASSERT_EQ(scenario::run_example(dir, "raveze-errors.dxf", "raveze-errors.scr", "errors.dxf"), 0)
      << slurp(dir / "stdout.txt");
  std::string t = slurp(dir / "transcript.txt");
  EXPECT_NE(t.find("\"Opgelost\"|\"0,0\""), std::string::npos) << t;
  EXPECT_EQ(t.find("Invalid"), std::string::npos) << t;

  const char* reader = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
assert not doc.audit().errors
for l in sorted(doc.modelspace().query('LINE'), key=lambda l: (l.dxf.start.y, l.dxf.start.x)):
    x = [v.value for v in l.get_xdata("RAVEZE") if v.code in (1040, 1070)]
    print(l.dxf.layer, round(l.dxf.start.x), round(l.dxf.start.y), x[0], x[2])
)";
  ASSERT_EQ(scenario::run_reader(dir, reader, dir / "errors.dxf"), 0) << slurp(dir / "read.txt");
  EXPECT_EQ(slurp(dir / "read.txt"),
            "RAV_STAAF_BOVEN_HW 100 100 10.0 0\n"
            "RAV_FOUT_ONDER_HW 5000 300 16.0 520\n"
            "RAV_STAAF_BOVEN_VW 200 400 8.0 0\n");
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
