// The reinforcement-area example through the cadhost program:
// examples/raveze-reinforcement.scr runs in a fresh folder, saves the
// drawing, and ezdxf reads it back: the areas' outlines and blocks on their
// layers with their attributes, the link records, and eight trimmer bars
// with their marks.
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

// Runs the example in a fresh folder with a copy of the installation and
// saves the drawing as out.dxf there; checks the saved drawing with the
// Python text (argument: the drawing) through ezdxf. The folder is removed.
void run_example(const char* name, const char* check) {
  char tmpl[] = "/tmp/bewex_areas_XXXXXX";
  fs::path dir = mkdtemp(tmpl);
  fs::path app = env("ARV_APPDIR");
  ASSERT_TRUE(fs::exists(app / "x64" / "BEWEX.ARX")) << app;
  fs::create_directories(dir / "Arvelon" / "x64");
  for (auto& f : fs::directory_iterator(app))
    if (f.is_regular_file()) fs::copy_file(f.path(), dir / "Arvelon" / f.path().filename());
  // Both modules: an example that draws bars sets its drawing up with the
  // drafting module's qvainstel.
  for (const char* m : {"BEWEX.ARX", "GILDRUM.ARX"}) fs::copy_file(app / "x64" / m, dir / "Arvelon" / "x64" / m);
  fs::path script = fs::path(env("ARV_SOURCE")) / "examples" / name;
  ASSERT_EQ(arvtest::run_cadhost(dir, "--module '" + (dir / "Arvelon" / "x64" / "BEWEX.ARX").string() + "' --module '" +
                                          (dir / "Arvelon" / "x64" / "GILDRUM.ARX").string() + "' --script '" +
                                          script.string() + "' --save '" + (dir / "out.dxf").string() +
                                          "' --transcript '" + (dir / "transcript.txt").string() + "'",
                                 (dir / "stdout.txt").string()),
            0)
      << slurp(dir / "stdout.txt");
  std::string t = slurp(dir / "transcript.txt");
  EXPECT_EQ(t.find("*Cancel*"), std::string::npos) << t;
  fs::path py = dir / "check.py";
  std::ofstream(py) << check;
  std::string run = "/usr/bin/python3 '" + py.string() + "' '" + (dir / "out.dxf").string() +
                    "' > '" + (dir / "check.txt").string() + "' 2>&1";
  EXPECT_EQ(std::system(run.c_str()), 0) << slurp(dir / "check.txt") << t;
  std::error_code ec;
  fs::remove_all(dir, ec);
}

TEST(RavezeAreasScenario, ExampleSavesAreasAndTrimmerBars) {
  const char* check = R"PY(
import sys, ezdxf
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
assert not auditor.has_errors, auditor.errors
msp = doc.modelspace()
def atts(name):
    return [{a.dxf.tag: a.dxf.text for a in e.attribs} | {'layer': e.dxf.layer}
            for e in msp.query('INSERT') if e.dxf.name == name]
wap, spar = atts('ZVWAPGEB'), atts('ZVSPARGEB')
assert len(wap) == 1 and wap[0]['layer'] == 'RAV_WAPGEBIED_BOVEN' and wap[0]['H_SECTIE'] == '400', wap
assert len(wap[0]) == 11, wap
assert len(spar) == 1 and spar[0]['ONDERBREKEN'] == '15' and spar[0]['RAVELEN'] == '7', spar
outlines = [e.dxf.layer for e in msp.query('LWPOLYLINE') if e.closed]
for layer in ('RAV_WAPGEBIED_BOVEN', 'RAV_SPARING_SPAR'):
    assert outlines.count(layer) == 1, outlines
bars = [e for e in msp.query('LWPOLYLINE') if e.has_xdata('QVV')]
assert len(bars) == 8, len(bars)
codes = [a['VORMCODE'] for a in atts('QVWSTFMK')]
assert codes == ['07_Recht#011'] * 4 + ['07_Recht#004'] * 4, codes
morvane = doc.rootdict['MORVANE']
for key in ('RAVEZE_Wapgebied', 'RAVEZE_Spargebied'):
    handles = [v for c, v in morvane[key].tags if c == 1]
    assert len(handles) == 2, handles
print('ok')
)PY";
  run_example("raveze-reinforcement.scr", check);
}

// The load example: three frames on the frame layer, shown again at the
// end, and the load-plan blocks with their numbers.
TEST(RavezeAreasScenario, LoadExampleSavesFramesAndNumbers) {
  const char* check = R"PY(
import sys
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
assert not auditor.has_errors, auditor.errors
msp = doc.modelspace()
frames = [e for e in msp.query('POLYLINE') if e.is_poly_face_mesh]
assert len(frames) == 3 and all(f.dxf.layer == 'QVW_VRACHT' for f in frames), frames
for f in frames:
    faces = [v for v in f.vertices if v.is_face_record]
    assert any(v.dxf.get(k, 0) > 0 for v in faces for k in ('vtx0', 'vtx1', 'vtx2', 'vtx3')), 'hidden'
numbers = [{a.dxf.tag: a.dxf.text for a in e.attribs} for e in msp.query('INSERT') if e.dxf.name == 'QVWVRPLAN']
assert [n['VRACHTNR'] for n in numbers] == ['V01-A', 'V02', 'V03'], numbers
assert all(set(n) == {'VRACHTNR', 'STAPELNR'} for n in numbers), numbers
print('ok')
)PY";
  run_example("raveze-loads.scr", check);
}

}  // namespace

// examples/raveze-areas.scr: a laying area in the slab outline and two
// mats in it, each a group of outline, first-bar line, laying line and
// ZVMATGEB; the laying area turned to 90 degrees turned their blocks.
TEST(RavezeAreasScenario, ExampleSavesLayingAreaAndMats) {
  const char* check = R"PY(
import sys, math, ezdxf
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
assert not auditor.has_errors, auditor.errors
msp = doc.modelspace()
leg = [e for e in msp.query('INSERT') if e.dxf.name == 'ZVLEGGEB']
assert len(leg) == 1 and leg[0].dxf.layer == 'RAV_LEGGEBIED_ONDER', leg
assert {a.dxf.tag: a.dxf.text for a in leg[0].attribs}['HOOFDWAPRICHTING'] == '90'
mats = [e for e in msp.query('INSERT') if e.dxf.name == 'ZVMATGEB']
names = sorted({a.dxf.tag: a.dxf.text for a in m.attribs}['NAAM'] for m in mats)
assert names == ['M1-O1', 'M2-O1'], names
for m in mats:
    assert m.dxf.layer == 'RAV_MATGEBIED_ONDER_HW' and abs(m.dxf.rotation - 90) < 1e-6, m.dxf
groups = [g for _, g in doc.groups]
assert len(groups) == 2 and all(len(list(g)) == 4 for g in groups), [len(list(g)) for g in groups]
pairs = [v for c, v in doc.rootdict['MORVANE']['RAVEZE_Matgebied'].tags if c == 1]
assert len(pairs) == 4, pairs
print('ok')
)PY";
  run_example("raveze-areas.scr", check);
}
