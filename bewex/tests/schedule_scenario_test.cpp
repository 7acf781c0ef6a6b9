// examples/bewex-schedule.scr run in the cadhost program from a copy of
// the installation: the drawn bending and mesh schedules in the saved
// drawing (read back by ezdxf, whose audit is clean) and the two .cdf
// files read back by Python's CSV reader.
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

const char* const kReader = R"(import csv, os, sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print('audit', len(d.audit().errors))
for e in d.modelspace().query('INSERT'):
    if e.dxf.name in ('QVWBUIGREGEL', 'QVWBUIGDIAM', 'QVWNETSTREGEL', 'QVWNETSTEIND'):
        a = {x.dxf.tag: x.dxf.text for x in e.attribs}
        keys = ('MERK', 'AANTAL', 'DIAMETER', 'TOT_LEN', 'VERHOUDING_X', 'TOT_AANTAL')
        print(e.dxf.name, ' '.join(k + '=' + a[k] for k in keys if k in a))
for name in ('staven.cdf', 'netten.cdf'):
    path = os.path.join(os.path.dirname(sys.argv[1]), name)
    rows = list(csv.reader(open(path, newline='', encoding='cp1252')))
    print(name, len(rows), [len(r) for r in rows[8:]])
)";

TEST(ScheduleScenario, ExampleDrawsAndExports) {
  char tmpl[] = "/tmp/bewex_schedule_XXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  fs::copy(env("ARV_APPDIR"), dir / "Arvelon", fs::copy_options::recursive);
  const fs::path src = env("ARV_SOURCE");
  // Both modules: the example sets its drawing up with the drafting
  // module's qvainstel.
  ASSERT_EQ(arvtest::run_cadhost(dir, "--module '" + (dir / "Arvelon" / "x64" / "BEWEX.ARX").string() + "' --module '" +
                                          (dir / "Arvelon" / "x64" / "GILDRUM.ARX").string() + "' --script '" +
                                          (src / "examples" / "bewex-schedule.scr").string() + "' --save '" +
                                          (dir / "schedule.dxf").string() + "' --transcript '" +
                                          (dir / "transcript.txt").string() + "'",
                                 (dir / "stdout.txt").string()),
            0)
      << slurp(dir / "stdout.txt");
  const std::string t = slurp(dir / "transcript.txt");
  EXPECT_EQ(t.find("Unknown command"), std::string::npos) << t;
  EXPECT_EQ(t.find("script line ignored"), std::string::npos) << t;
  ASSERT_EQ(scenario::run_reader(dir, kReader, dir / "schedule.dxf"), 0) << slurp(dir / "read.txt");
  EXPECT_EQ(slurp(dir / "read.txt"),
            "audit 0\n"
            "QVWBUIGREGEL MERK=1 AANTAL=41 DIAMETER=12 TOT_AANTAL=\n"
            "QVWBUIGREGEL MERK=2 AANTAL=14 DIAMETER=12 TOT_AANTAL=\n"
            "QVWBUIGDIAM DIAMETER=12 TOT_LEN=83.900\n"
            "QVWNETSTREGEL MERK=N1 AANTAL=2 VERHOUDING_X=1\n"
            "QVWNETSTREGEL MERK=N2 AANTAL=1 VERHOUDING_X=2/5\n"
            "QVWNETSTEIND TOT_AANTAL=3\n"
            "staven.cdf 11 [23, 23, 23]\n"
            "netten.cdf 11 [16, 16, 16]\n");
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
