// The test module PLATTEST.ARX driven from host scripts: a layout with its
// plot settings saved, read by ezdxf and reopened; two printed pages checked
// in the PDF against the recorded calls; the folder browser, the image
// combo and the short date.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "arx/dbmain.h"
#include "platform/clock.h"
#include "platform/codec.h"
#include "platform/hostapi.h"
#include "platform/paths.h"
#include "platform/session.h"
#include "session_test_util.h"
#include "win32/gdi.h"

namespace fs = std::filesystem;

namespace {

// The build tree: ARV_BUILD, else the folder above the test's own.
std::string buildDir() {
  if (const char* b = std::getenv("ARV_BUILD"); b && *b) return b;
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string p(buf, n > 0 ? static_cast<size_t>(n) : 0);
  p = p.substr(0, p.find_last_of('/'));
  return p.substr(0, p.find_last_of('/'));
}

// Runs a shell command; its standard output, and the exit status in rc.
std::string run(const std::string& cmd, int& rc) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) { rc = -1; return out; }
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int st = pclose(p);
  rc = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return out;
}

class PlatTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    char tmpl[] = "/tmp/arv_plattest_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    arv::set_drive_root(dir_);
    std::wstring err;
    ASSERT_NE(arv::host_load_module(buildDir() + "/testmods/PLATTEST.ARX", &err), nullptr) << arv::utf8_encode(err);
  }
  void TearDown() override {
    SessionTest::TearDown();
    arv::gdi_set_print_folder("");
    arv::set_drive_root("");
    fs::remove_all(dir_);
  }
  // Runs script lines; the transcript they wrote.
  std::wstring runScript(const std::wstring& text) {
    size_t from = arv::transcript_text().size();
    arv::host_run_script(text);
    return arv::transcript_text().substr(from);
  }
  static bool has(const std::wstring& t, const std::wstring& part) { return t.find(part) != std::wstring::npos; }
  std::string dir_;
};

TEST_F(PlatTest, LayoutWithPlotSettingsSurvivesSaveEzdxfAndReopen) {
  std::wstring t = runScript(L"ptlayout\nRollout BH\nptlayout\nControle\nptlayout\nRollout BH\n");
  EXPECT_TRUE(has(t, L"[Layout tabs: Model | Layout1 | Rollout BH*]")) << arv::utf8_encode(t);
  EXPECT_TRUE(has(t, L"PTLAYOUT current Rollout BH of 4 layouts")) << arv::utf8_encode(t);
  std::string path = dir_ + "/layouts.dxf";
  std::wstring err;
  ASSERT_TRUE(arv::host_save_drawing(path, &err)) << arv::utf8_encode(err);

  // An independent reader: the layouts in tab order with their plot settings
  // and their own entities; the audit finds nothing.
  std::string py = dir_ + "/check.py";
  std::ofstream(py) << R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("errors", len(auditor.errors))
for name in doc.layouts.names_in_taborder():
    lay = doc.layouts.get(name)
    d = lay.dxf_layout.dxf
    kinds = sorted(e.dxftype() for e in lay)
    print(name, d.taborder, d.plot_rotation, d.plot_type, d.standard_scale_type, d.plot_paper_units,
          (d.plot_layout_flags >> 12) & 1, (d.plot_layout_flags >> 4) & 1, ",".join(kinds))
print("active", doc.layouts.active_layout().name)
)";
  int rc = 0;
  std::string out = run("/usr/bin/python3 " + py + " " + path + " 2>&1", rc);
  ASSERT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("errors 0"), std::string::npos) << out;
  EXPECT_NE(out.find("Rollout BH 2 1 1 0 1 1 1 CIRCLE,CIRCLE,LINE,LINE,TEXT,TEXT"), std::string::npos) << out;
  EXPECT_NE(out.find("Controle 3 1 1 0 1 1 1 CIRCLE,LINE,TEXT"), std::string::npos) << out;
  EXPECT_NE(out.find("Layout1 1 0 5 16 1 0 1 \n"), std::string::npos) << out;
  EXPECT_NE(out.find("active Rollout BH"), std::string::npos) << out;

  // Reopened, the layouts keep their plot settings and entities.
  ASSERT_NE(arv::host_open_drawing(path, &err), nullptr) << arv::utf8_encode(err);
  AcDbLayoutManager* lm = acdbHostApplicationServices()->layoutManager();
  EXPECT_EQ(lm->countLayouts(), 4);
  AcDbLayout* lay = nullptr;
  ASSERT_EQ(acdbOpenObject(lay, lm->findLayoutNamed(L"controle"), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(lay->plotRotation(), AcDbPlotSettings::k90degrees);
  EXPECT_EQ(lay->plotType(), AcDbPlotSettings::kExtents);
  EXPECT_EQ(lay->stdScaleType(), AcDbPlotSettings::kScaleToFit);
  EXPECT_EQ(lay->plotPaperUnits(), AcDbPlotSettings::kMillimeters);
  EXPECT_TRUE(lay->zoomToPaperOnUpdate());
  EXPECT_EQ(lay->getTabOrder(), 3);
  AcDbObjectId btr = lay->getBlockTableRecordId();
  lay->close();
  AcDbBlockTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, btr, AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* it = nullptr;
  rec->newIterator(it);
  int n = 0;
  for (; !it->done(); it->step()) ++n;
  delete it;
  rec->close();
  EXPECT_EQ(n, 3);
  // Switching layouts in the reopened drawing still draws into the right one.
  t = runScript(L"ptlayout\nControle\n");
  EXPECT_TRUE(has(t, L"PTLAYOUT current Controle of 4 layouts")) << arv::utf8_encode(t);
}

TEST_F(PlatTest, UndoTakesANewCurrentLayoutAway) {
  std::wstring t = runScript(L"undo\nmark\nptlayout\nNieuw\nundo\nback\n");
  EXPECT_TRUE(has(t, L"PTLAYOUT current Nieuw of 3 layouts")) << arv::utf8_encode(t);
  AcDbLayoutManager* lm = acdbHostApplicationServices()->layoutManager();
  EXPECT_FALSE(lm->layoutExists(L"Nieuw"));
  EXPECT_EQ(lm->countLayouts(), 2);
  EXPECT_STREQ(lm->findActiveLayout(false), L"Layout1");
  // Paper space is Layout1's again: a new paper-space entity lands there and
  // the saved drawing holds just the two layouts.
  ads_point a = {0, 0, 0}, b = {10, 10, 0};
  resbuf* line = acutBuildList(RTDXF0, L"LINE", 67, 1, 10, a, 11, b, 0);
  ASSERT_EQ(acdbEntMake(line), RTNORM);
  acutRelRb(line);
  std::string path = dir_ + "/undone.dxf";
  std::wstring err;
  ASSERT_TRUE(arv::host_save_drawing(path, &err)) << arv::utf8_encode(err);
  std::string py = dir_ + "/check.py";
  std::ofstream(py) << R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print("errors", len(doc.audit().errors))
print("layouts", ",".join(doc.layouts.names_in_taborder()))
print("Layout1", len(doc.layouts.get("Layout1")))
)";
  int rc = 0;
  std::string out = run("/usr/bin/python3 " + py + " " + path + " 2>&1", rc);
  ASSERT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("errors 0"), std::string::npos) << out;
  EXPECT_NE(out.find("layouts Model,Layout1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Layout1 1"), std::string::npos) << out;
}

TEST_F(PlatTest, LayoutManagerRefusesBadNamesAndUnknownLayouts) {
  AcDbLayoutManager* lm = acdbHostApplicationServices()->layoutManager();
  AcDbObjectId lid, btr;
  EXPECT_EQ(lm->createLayout(L"Layout1", lid, btr), Acad::eDuplicateKey);
  EXPECT_EQ(lm->createLayout(L"LAYOUT1", lid, btr), Acad::eDuplicateKey);
  EXPECT_EQ(lm->createLayout(L"a:b", lid, btr), Acad::eInvalidInput);
  EXPECT_EQ(lm->createLayout(L"", lid, btr), Acad::eInvalidInput);
  EXPECT_EQ(lm->setCurrentLayout(L"Nergens"), Acad::eKeyNotFound);
  // Model and back: TILEMODE and CTAB follow.
  ASSERT_EQ(lm->setCurrentLayout(L"Layout1"), Acad::eOk);
  resbuf rb;
  acedGetVar(L"TILEMODE", &rb);
  EXPECT_EQ(rb.resval.rint, 0);
  ASSERT_EQ(lm->setCurrentLayout(L"Model"), Acad::eOk);
  acedGetVar(L"TILEMODE", &rb);
  EXPECT_EQ(rb.resval.rint, 1);
  EXPECT_STREQ(lm->findActiveLayout(false), L"Layout1");
  EXPECT_STREQ(lm->findActiveLayout(true), L"Model");
  // The validator refuses values outside its lists.
  ASSERT_EQ(lm->createLayout(L"Blad", lid, btr), Acad::eOk);
  AcDbLayout* lay = nullptr;
  ASSERT_EQ(acdbOpenObject(lay, lid, AcDb::kForWrite), Acad::eOk);
  AcDbPlotSettingsValidator* v = acdbHostApplicationServices()->plotSettingsValidator();
  EXPECT_EQ(v->setPlotRotation(lay, static_cast<AcDbPlotSettings::PlotRotation>(4)), Acad::eInvalidInput);
  EXPECT_EQ(v->setStdScaleType(lay, static_cast<AcDbPlotSettings::StdScaleType>(40)), Acad::eInvalidInput);
  EXPECT_EQ(v->setPlotPaperUnits(lay, AcDbPlotSettings::kPixels), Acad::eInvalidInput);
  ASSERT_EQ(v->setStdScaleType(lay, AcDbPlotSettings::k1_100), Acad::eOk);
  EXPECT_TRUE(lay->useStandardScale());
  EXPECT_EQ(v->setCanonicalMediaName(lay, L"ISO_A4_(210.00_x_297.00_MM)"), Acad::eOk);
  double w = 0, h = 0;
  lay->getPlotPaperSize(w, h);
  EXPECT_EQ(w, 210);
  EXPECT_EQ(h, 297);
  lay->close();
  // A new layout with "create viewports" on gets a viewport over its paper;
  // with "show page setup" on, its page setup shows when it first becomes
  // current.
  auto* app = static_cast<AcApLayoutManager*>(lm);
  app->setCreateViewports(true);
  app->setShowPageSetup(true);
  ASSERT_EQ(lm->createLayout(L"Met viewport", lid, btr), Acad::eOk);
  size_t from = arv::transcript_text().size();
  lm->setCurrentLayout(L"Met viewport");
  lm->setCurrentLayout(L"Layout1");
  lm->setCurrentLayout(L"Met viewport");
  std::wstring t = arv::transcript_text().substr(from);
  EXPECT_EQ(t, L"[Page setup of Met viewport: none_device, ISO_A3_(420.00_x_297.00_MM)]\n");
  AcDbBlockTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, btr, AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* it = nullptr;
  rec->newIterator(it);
  ASSERT_FALSE(it->done());
  AcDbEntity* e = nullptr;
  ASSERT_EQ(it->getEntity(e), Acad::eOk);
  ads_name en;
  acdbGetAdsName(en, e->objectId());
  e->close();
  delete it;
  rec->close();
  resbuf* l = acdbEntGet(en);
  ASSERT_NE(l, nullptr);
  EXPECT_STREQ(l->rbnext->resval.rstring, L"VIEWPORT");
  acutRelRb(l);
}

// The pixel at (x, y) of a binary PPM as "r,g,b".
std::string pixel(const std::string& ppm, int x, int y) {
  std::string magic;
  int w = 0, h = 0, max = 0;
  size_t pos = 0;
  auto next = [&]() {
    while (pos < ppm.size() && std::isspace(static_cast<unsigned char>(ppm[pos]))) ++pos;
    size_t b = pos;
    while (pos < ppm.size() && !std::isspace(static_cast<unsigned char>(ppm[pos]))) ++pos;
    return ppm.substr(b, pos - b);
  };
  magic = next();
  w = std::stoi(next());
  h = std::stoi(next());
  max = std::stoi(next());
  ++pos;
  if (magic != "P6" || max != 255 || x < 0 || y < 0 || x >= w || y >= h) return "?";
  size_t at = pos + (static_cast<size_t>(y) * w + x) * 3;
  return std::to_string(static_cast<unsigned char>(ppm[at])) + "," + std::to_string(static_cast<unsigned char>(ppm[at + 1])) +
         "," + std::to_string(static_cast<unsigned char>(ppm[at + 2]));
}

TEST_F(PlatTest, TwoPrintedPagesAsPdfMatchTheRecordedCalls) {
  arv::gdi_set_print_folder(dir_);
  std::wstring t = runScript(L"ptprint\n@set paper A3\n@set orientation landscape\n@set copies 2\n@ok\n");
  EXPECT_TRUE(has(t, L"[Print dialog: printer \"Arvelon PDF\", paper A4, portrait, copies 1]")) << arv::utf8_encode(t);
  EXPECT_TRUE(has(t, L"PTPRINT Arvelon PDF 410x287 mm, 9685x6780 dots")) << arv::utf8_encode(t);
  EXPECT_TRUE(has(t, L"[Printed \"Testafdruk\": 2 pages, 2 copies asked to ")) << arv::utf8_encode(t);
  std::string pdf = dir_ + "/Testafdruk.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  int rc = 0;
  std::string info = run("pdfinfo " + pdf, rc);
  ASSERT_EQ(rc, 0) << info;
  size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  EXPECT_EQ(std::stoi(info.substr(pages + 6)), 2) << info;
  EXPECT_NE(info.find("1190.52 x 841.92 pts"), std::string::npos) << info;   // A3 landscape, 9921 x 7016 dots
  for (int page = 1; page <= 2; ++page) {
    std::string text = run("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " " + pdf + " -", rc);
    EXPECT_NE(text.find("Pagina " + std::to_string(page)), std::string::npos) << text;
  }
  // Rendered at 60 dots per inch a printer dot is 0.1 pixel, and the
  // printable area starts 118 dots (5 mm) inside the paper.
  auto px = [](int dots) { return static_cast<int>((dots + 118) * 0.1); };
  std::string base = dir_ + "/page";
  run("pdftoppm -r 60 " + pdf + " " + base, rc);
  ASSERT_EQ(rc, 0);
  std::ifstream f1(base + "-1.ppm", std::ios::binary), f2(base + "-2.ppm", std::ios::binary);
  std::string p1((std::istreambuf_iterator<char>(f1)), {}), p2((std::istreambuf_iterator<char>(f2)), {});
  EXPECT_EQ(pixel(p1, px(1500), px(1500)), "0,0,0");       // inside the filled ellipse
  EXPECT_EQ(pixel(p1, px(1500), px(2300)), "255,255,255"); // below it
  EXPECT_EQ(pixel(p1, px(3500), px(3000)), "0,0,0");       // on the thick line
  EXPECT_EQ(pixel(p1, px(2500), px(1000)), "0,0,0");       // the top of the angle arc
  EXPECT_EQ(pixel(p2, px(1500), px(1300)), "255,0,0");     // inside the red triangle
  EXPECT_EQ(pixel(p2, px(1100), px(1900)), "255,255,255"); // beside it
  // A second print never overwrites the first.
  runScript(L"ptprint\n@ok\n");
  EXPECT_TRUE(fs::exists(dir_ + "/Testafdruk (2).pdf"));
  // A cancelled print dialog prints nothing.
  t = runScript(L"ptprint\n@set paper A5\n@cancel\n");
  EXPECT_TRUE(has(t, L"*** dialog: the printer has no paper \"A5\" (A4, A3)"));
  EXPECT_TRUE(has(t, L"PTPRINT cancelled"));
  EXPECT_FALSE(fs::exists(dir_ + "/Testafdruk (3).pdf"));
}

TEST_F(PlatTest, CadhostPrintsIntoItsPrintFolder) {
  std::string prints = dir_ + "/prints";
  fs::create_directories(prints);
  std::ofstream(dir_ + "/print.scr") << "ptprint\n@ok\n";
  int rc = 0;
  std::string out = run(buildDir() + "/bin/cadhost --quiet --module " + buildDir() + "/testmods/PLATTEST.ARX --script " +
                            dir_ + "/print.scr --print-dir " + prints + " --transcript " + dir_ + "/t.txt 2>&1",
                        rc);
  EXPECT_EQ(rc, 0) << out;
  EXPECT_TRUE(fs::exists(prints + "/Testafdruk.pdf")) << out;
}

TEST_F(PlatTest, FolderBrowserFromTheScript) {
  fs::create_directories(dir_ + "/c/Proj/RAVEZE/LOCKED");
  fs::create_directories(dir_ + "/c/Other");
  std::wstring t = runScript(L"ptfolder\nC:\\Proj\nC:\\Proj\\raveze\n@select C:\\Proj\\RAVEZE\\LOCKED\n@ok\n"
                             L"@select C:\\Other\n@file C:\\Proj\\Raveze\n");
  std::string s = arv::utf8_encode(t);
  EXPECT_TRUE(has(t, L"PTFOLDER selected C:\\Proj\\RAVEZE")) << s;       // initial, by the callback
  EXPECT_TRUE(has(t, L"PTFOLDER selected C:\\Proj\\RAVEZE\\LOCKED")) << s;
  EXPECT_TRUE(has(t, L"*** dialog: button 1 is disabled")) << s;       // the callback disabled OK
  EXPECT_TRUE(has(t, L"*** dialog: no folder C:\\Other below C:\\Proj")) << s;
  EXPECT_TRUE(has(t, L"PTFOLDER chose C:\\Proj\\RAVEZE (RAVEZE, image 3)")) << s;
  EXPECT_TRUE(has(t, L"\"Productiebestanden\"")) << s;                  // the title the callback set

  t = runScript(L"ptfolder\n\n\n@select C:\\Nope\n");
  EXPECT_TRUE(has(t, L"*** dialog: no folder C:\\Nope")) << arv::utf8_encode(t);
  EXPECT_TRUE(has(t, L"PTFOLDER cancelled")) << arv::utf8_encode(t);
}

TEST_F(PlatTest, ImageComboAndShortDateFromTheScript) {
  std::wstring t = runScript(L"ptcombo\n@set 1013 HEB100\n@ok\nptcombo\n@pick 1013 3\n@ok\n");
  std::string s = arv::utf8_encode(t);
  EXPECT_TRUE(has(t, L"PTCOMBO 10 images, 4 items")) << s;
  EXPECT_TRUE(has(t, L"*\"HEA100\"<0> \"HEA120\"<0> \"HEB100\"<1> \"IPE80\"<3>")) << s;
  EXPECT_TRUE(has(t, L"PTCOMBO row 2")) << s;
  EXPECT_TRUE(has(t, L"PTCOMBO chose HEB100 image 1 indent 1")) << s;
  EXPECT_TRUE(has(t, L"PTCOMBO chose IPE80 image 3 indent 0")) << s;

  arv::clock_use_fixed(arv::clock_ms_from(arv::ClockTime{2007, 3, 5, 9, 30, 0}));
  t = runScript(L"ptdate\n");
  arv::clock_use_real();
  EXPECT_TRUE(has(t, L"PTDATE 05-03-2007")) << arv::utf8_encode(t);
}

}  // namespace
