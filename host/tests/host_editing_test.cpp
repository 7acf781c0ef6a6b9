// The editing example through the cadhost program: examples/host-editing.scr
// is typed into cadhost in a fresh folder (trim, extend, breaks, offset,
// join, band hatch, divide, area, attribute extraction, viewports, WBLOCK),
// once saved with --save and once ended with QUIT; the saved and the
// written drawing hold exactly the expected geometry (read back by ezdxf,
// whose audit finds nothing), and the extract file holds one fixed-width
// line per column mark.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "arv_test_support.h"

namespace {

namespace fs = std::filesystem;

using arvtest::env;
using arvtest::slurp;

// Model space and viewports of a drawing as ezdxf reads them, one line an
// object, after its audit's error count.
const char* kListing = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('audit', len(doc.audit().errors))
r = lambda v: round(v, 3) + 0.0
xy = lambda p: '%g,%g' % (r(p[0]), r(p[1]))
for e in doc.modelspace():
    t = e.dxftype()
    if t == 'LINE':
        print(t, xy(e.dxf.start), xy(e.dxf.end))
    elif t == 'LWPOLYLINE':
        print(t, ' '.join(xy(p) + '/%g' % r(p[2]) for p in e.get_points('xyb')), 'closed' if e.closed else 'open')
    elif t == 'POLYLINE':
        print(t, ' '.join(xy(v.dxf.location) for v in e.vertices), 'closed' if e.is_closed else 'open')
    elif t == 'INSERT':
        print(t, e.dxf.name, xy(e.dxf.insert), '%g' % r(e.dxf.rotation), ' '.join(a.dxf.text for a in e.attribs))
    elif t == 'HATCH':
        print(t, e.dxf.pattern_name, '%g' % r(e.dxf.pattern_scale),
              ' '.join(xy(v) for p in e.paths for v in p.vertices))
    else:
        print(t)
for e in doc.layouts.get('Layout1'):
    if e.dxftype() == 'VIEWPORT':
        print('VIEWPORT', e.dxf.id, xy(e.dxf.center), xy(e.dxf.view_center_point), '%g' % r(e.dxf.view_height))
)";

const char* kExpected =
    "audit 0\n"
    "LINE 0,0 3000,0\n"                 // trimmed at the grid line
    "LINE 3000,-1000 3000,1000\n"
    "LINE 0,2000 5000,2000\n"           // extended to the boundary
    "LINE 5000,1500 5000,2500\n"
    "LINE 0,4000 1500,4000\n"           // the opening
    "LINE 2500,4000 6000,4000\n"
    "POLYLINE 0,5000 3000,5000 open\n"  // split at a point: the start keeps the handle
    "POLYLINE 3000,5000 6000,5000 6000,6000 open\n"
    "LINE 0,250 3000,250\n"             // offset
    "LWPOLYLINE 0,9000/1 0,8000/0 2000,8000/0 2000,9000/0 closed\n"  // the arc joined at its start
    "LWPOLYLINE 0,10000/0 6000,10000/0 open\n"
    "LWPOLYLINE 0,10300/0 6000,10300/0 open\n"
    "HATCH ANSI31 100 0,10000 6000,10000 6000,10300 0,10300\n"
    "INSERT KOLOM 8000,0 0 K7\n"
    "LINE 8000,1000 8000,9000\n"
    "INSERT KOLOM 8000,3000 90 \n"
    "INSERT KOLOM 8000,5000 90 \n"
    "INSERT KOLOM 8000,7000 90 \n";

class HostEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/arv_host_editing_XXXXXX";
    dir_ = mkdtemp(tmpl);
    fs::create_directories(dir_ / "examples");
    fs::path src = fs::path(env("ARV_SOURCE")) / "examples";
    fs::copy_file(src / "host-editing.tpl", dir_ / "examples" / "host-editing.tpl");
    script_ = slurp(src / "host-editing.scr");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Runs cadhost in the folder on the script text with the extra options;
  // its exit status.
  int run(const std::string& text, const std::string& options) {
    std::ofstream(dir_ / "run.scr", std::ios::binary) << text;
    int status = arvtest::run_cadhost(dir_, options + " --script run.scr --transcript transcript.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The listing of a drawing, or "" when ezdxf is missing.
  std::string listing(const std::string& file) {
    if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0) return "";
    std::ofstream(dir_ / "list.py") << kListing;
    std::string cmd = "cd '" + dir_.string() + "' && /usr/bin/python3 list.py '" + file + "' > list.txt 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << slurp(dir_ / "list.txt");
    return slurp(dir_ / "list.txt");
  }
  fs::path dir_;
  std::string script_;
};

TEST_F(HostEditing, SavedAndWrittenDrawingsHoldTheExpectedGeometry) {
  ASSERT_EQ(run(script_, "--save saved.dxf"), 0) << slurp(dir_ / "stdout.txt");
  std::string t = slurp(dir_ / "transcript.txt");
  EXPECT_EQ(t.find("Unknown command"), std::string::npos) << t;
  EXPECT_EQ(t.find("*Cancel*"), std::string::npos) << t;
  EXPECT_NE(t.find("3 segments added to polyline"), std::string::npos) << t;
  EXPECT_NE(t.find("Area = 2392699.0817, Perimeter = 6570.7963"), std::string::npos) << t;
  EXPECT_EQ(slurp(dir_ / "kolommen.txt"),
            "KOLOM       8000.0       0.0K7    \r\n"
            "KOLOM       8000.0    3000.0      \r\n"
            "KOLOM       8000.0    5000.0      \r\n"
            "KOLOM       8000.0    7000.0      \r\n");
  std::string saved = listing("saved.dxf");
  if (saved.empty()) GTEST_SKIP() << "ezdxf is not installed for /usr/bin/python3";
  // Two viewports of the layout showing the whole model; the second one
  // zoomed onto the band, fitted by its width to the viewport's shape.
  EXPECT_EQ(saved, std::string(kExpected) +
                       "VIEWPORT 2 105,75 3850,4650 11300\n"
                       "VIEWPORT 3 310,75 3000,10150 3900\n");
  EXPECT_EQ(listing("geschreven.dxf"), saved);
}

TEST_F(HostEditing, QuitEndsTheRunAfterTheDrawingIsWritten) {
  ASSERT_EQ(run(script_ + "QUIT\n_Y\n", "--save saved.dxf"), 0) << slurp(dir_ / "stdout.txt");
  EXPECT_FALSE(fs::exists(dir_ / "saved.dxf"));  // quitting discards the changes
  std::string t = slurp(dir_ / "transcript.txt");
  EXPECT_NE(t.find("Really want to discard all changes to drawing?"), std::string::npos) << t;
  std::string written = listing("geschreven.dxf");
  if (written.empty()) GTEST_SKIP() << "ezdxf is not installed for /usr/bin/python3";
  EXPECT_EQ(written.substr(0, std::string(kExpected).size()), kExpected);
}

}  // namespace
