// The steel a schedule orders, counted by hand against the drawing: one
// drawing with every kind of mark (a bar drawn in a roll mat, two equal U
// bar sets of which one is executed twice, a Z bar set, a beam with its
// stirrup runs and an additional bar, a column with its stirrup runs, a
// strip of meshes), numbered and scheduled in cadhost; the bending
// schedule's rows, diameter totals and mass, the bar export and the mesh
// schedule are read back by ezdxf and Python's CSV reader and compared
// with the count below.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "scenario_util.h"

namespace {

namespace fs = std::filesystem;

using scenario::env;
using scenario::slurp;

const char* const kReader = R"(import csv, os, sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print('audit', len(d.audit().errors))
keys = {'QVWBUIGREGEL': ('MERK', 'AANTAL', 'DIAMETER', 'LENGTE', 'TOT_LENGTE', 'TOT_GEWICHT'),
        'QVWBUIGDIAM': ('DIAMETER', 'TOT_LEN', 'TOT_MASSA'),
        'QVWBUIGTOTAAL': ('MASSA_BUIGST',),
        'QVWNETSTREGEL': ('MERK', 'AANTAL', 'AFMX', 'AFMY', 'TOT_GEWICHT'),
        'QVWNETSTEIND': ('TOT_AANTAL', 'TOT_GEWICHT')}
rows = []
for e in d.modelspace().query('INSERT'):
    if e.dxf.name in keys:
        a = {x.dxf.tag: x.dxf.text for x in e.attribs}
        rows.append(e.dxf.name + ' ' + ' '.join(a.get(k, '') for k in keys[e.dxf.name]))
print('\n'.join(sorted(rows)))
rows = list(csv.reader(open(os.path.join(os.path.dirname(sys.argv[1]), 'staven.cdf'), newline='', encoding='cp1252')))
print('\n'.join(sorted('cdf ' + ' '.join(r[:5]) for r in rows[9:])))
)";

// Counted by hand from the drawing (density 7800 kg/m3 of the installed
// settings; a bar's weight is its cut length x pi d^2 / 4 x density):
//  1  the bar drawn in the first mat: 1 x 12 mm, 3000                   2.65 kg
//  2  the U bars, legs 250 and base 1000: 6000 / 150 + 1 = 41 in the
//     first set, 1950 / 150 + 1 = 14 in the second, executed twice:
//     41 + 2 x 14 = 69 x 12 mm, 1500                                   91.30 kg
//  3  the Z bars: 14 x 12 mm, 1600                                      19.76 kg
//  4  the beam's top bars: 2 x 12 mm, 6550                              11.56 kg
//  5  the beam's bottom bars: 3 x 16 mm, 6550                           30.82 kg
//  6  the beam's stirrups: runs of 4 at 100, 30 at 150 and 4 at 100 and
//     the closing stirrup: 39 x 10 mm, 1460                             34.88 kg
//  7  the additional bars: 3 x 12 mm, 2000                               5.29 kg
//  8  the column's bars: 3 + 2 + 3 = 8 x 20 mm, 2950                    57.83 kg
//  9  the column's stirrups: 4 at 100, 10 at 200, 4 at 100 and the
//     closing one: 19 x 8 mm, 1468                                      10.94 kg
// Per diameter: 8 mm 27.892 m 10.94 kg; 10 mm 56.940 m 34.88 kg; 12 mm
// 148.000 m 130.56 kg; 16 mm 19.650 m 30.82 kg; 20 mm 23.600 m 57.83 kg;
// all 265.02 kg. The meshes: two whole Q131 of 5000 x 2150 (N1) and a
// closing piece of 2000 x 2150 (N2).
const char* const kCounted =
    "audit 0\n"
    "QVWBUIGDIAM 10 56.940 34.88\n"
    "QVWBUIGDIAM 12 148.000 130.56\n"
    "QVWBUIGDIAM 16 19.650 30.82\n"
    "QVWBUIGDIAM 20 23.600 57.83\n"
    "QVWBUIGDIAM 8 27.892 10.94\n"
    "QVWBUIGREGEL 1 1 12 3000 3000 2.65\n"
    "QVWBUIGREGEL 2 69 12 1500 103500 91.30\n"
    "QVWBUIGREGEL 3 14 12 1600 22400 19.76\n"
    "QVWBUIGREGEL 4 2 12 6550 13100 11.56\n"
    "QVWBUIGREGEL 5 3 16 6550 19650 30.82\n"
    "QVWBUIGREGEL 6 39 10 1460 56940 34.88\n"
    "QVWBUIGREGEL 7 3 12 2000 6000 5.29\n"
    "QVWBUIGREGEL 8 8 20 2950 23600 57.83\n"
    "QVWBUIGREGEL 9 19 8 1468 27892 10.94\n"
    "QVWBUIGTOTAAL 265.02\n"
    "QVWNETSTEIND 3 53.02\n"
    "QVWNETSTREGEL N1 2 5000 2150 44.18\n"
    "QVWNETSTREGEL N2 1 2000 2150 8.84\n"
    "cdf 1 1 12 0 3000\n"
    "cdf 2 69 12 150 1500\n"
    "cdf 3 14 12 150 1600\n"
    "cdf 4 2 12 0 6550\n"
    "cdf 5 3 16 0 6550\n"
    "cdf 6 39 10 100 1460\n"
    "cdf 7 3 12 0 2000\n"
    "cdf 8 8 20 0 2950\n"
    "cdf 9 19 8 100 1468\n";

TEST(QuantitiesScenario, ScheduleOrdersWhatIsDrawn) {
  char tmpl[] = "/tmp/bewex_quantities_XXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  fs::copy(env("ARV_APPDIR"), dir / "Arvelon", fs::copy_options::recursive);
  const fs::path src = env("ARV_SOURCE");
  fs::copy_file(src / "examples" / "drawings" / "raveze-mats.dxf", dir / "plan.dxf");
  ASSERT_EQ(arvtest::run_cadhost(dir, "--module '" + (dir / "Arvelon" / "x64" / "BEWEX.ARX").string() + "' --open '" +
                                          (dir / "plan.dxf").string() + "' --script '" +
                                          (src / "bewex" / "tests" / "fixtures" / "quantities.scr").string() +
                                          "' --save '" + (dir / "scheduled.dxf").string() + "' --transcript '" +
                                          (dir / "transcript.txt").string() + "'",
                                 (dir / "stdout.txt").string()),
            0)
      << slurp(dir / "stdout.txt");
  const std::string t = slurp(dir / "transcript.txt");
  EXPECT_EQ(t.find("Unknown command"), std::string::npos) << t;
  EXPECT_EQ(t.find("script line ignored"), std::string::npos) << t;
  ASSERT_EQ(scenario::run_reader(dir, kReader, dir / "scheduled.dxf"), 0) << slurp(dir / "read.txt");
  EXPECT_EQ(slurp(dir / "read.txt"), kCounted);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
