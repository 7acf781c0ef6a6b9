// Quantity lists as a user drives them: qvaxtrct draws the table of two
// blocks and writes the drawing's report; qvaxtrovz totals reports and
// sends the overview to a printer port or a file through the list output
// dialog; the report reader's rules; and the faults that outside files or
// answers could cause (unreadable or oversized definitions, a report that
// cannot be written, a multiplier of 0).
#include <cmath>
#include <cstring>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/tek_extract_list.h"
#include "annotation/quantities/tek_quantities.h"
#include "arx/dbads.h"
#include "arx/rxapp.h"
#include "app/tek_entry.h"
#include "block_fixture.h"
#include "gildrum_fixture.h"
#include "platform/paths.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);

using namespace gildrumtest;

namespace {

// Block name with the quantity attributes: TYPE constant ZVHVL, the others
// asked per insert.
void define_quantity_block(const wchar_t* name) {
  define_block(name, {{L"TYPE", L"ZVHVL"}, {L"AANTAL", nullptr}, {L"LENGTE", nullptr}, {L"OPMERK", nullptr}});
}

void insert(const wchar_t* name, double x, const wchar_t* count, const wchar_t* length) {
  insert_ref(name, x, 100, {{L"AANTAL", count}, {L"LENGTE", length}, {L"OPMERK", L""}});
}

using arvtest::lines_of;

class Quantities : public GildrumSession {
 protected:
  EntryPoint entry() override { return acrxEntryPoint; }
  void prepare() override {
    for (const char* f : {"ZVHVL.TXT", "ZVHVL.ZVX"}) fs::copy_file(appdir() / f, install_.dir() / f);
    work_.enter(install_.dir() / "werk");
    tek_extract_list_reset();
  }
  void TearDown() override {
    GildrumSession::TearDown();
    work_.leave();
  }
  std::string work(const std::string& name) const { return install_.read("werk/" + name); }
  static std::string port(const std::string& name) { return WorkFolder::port(name); }
  // The two BALK blocks of the example: BALK1 twice (2 x 1200), BALK2 once.
  void balken() {
    define_quantity_block(L"BALK1");
    define_quantity_block(L"BALK2");
    insert(L"BALK1", 0, L"2", L"1200");
    insert(L"BALK2", 50, L"1", L"3000");
    insert(L"BALK1", 100, L"2", L"1200");
  }
  // The example's blocks in a drawing saved as tek/PLAN.dxf and opened from
  // there, so that its report is written beside it.
  void saved_plan() {
    balken();
    fs::create_directories(install_.dir() / "tek");
    const std::string plan = (install_.dir() / "tek" / "PLAN.dxf").string();
    ASSERT_TRUE(arv::host_save_drawing(plan));
    ASSERT_NE(arv::host_open_drawing(plan), nullptr);
  }
  WorkFolder work_;
};

TEST_F(Quantities, TableAndReportOfTheWholeDrawing) {
  balken();
  // A multiplier of 0 is refused and asked again.
  std::wstring t = run(L"qvaxtrct\n\n\n0,0\n0\n2\n");
  std::vector<Ent> all = entities();
  std::vector<Ent> lines, texts;
  for (const Ent& e : all) {
    if (e.type == L"LINE" && e.layer == L"HVLLIJN") lines.push_back(e);
    if (e.type == L"TEXT") texts.push_back(e);
  }
  ASSERT_EQ(lines.size(), 8u) << narrow(t);
  auto has_line = [&](double x1, double y1, double x2, double y2) {
    for (const Ent& l : lines)
      if (std::abs(l.p[0] - x1) < 1e-9 && std::abs(l.p[1] - y1) < 1e-9 && std::abs(l.q[0] - x2) < 1e-9 &&
          std::abs(l.q[1] - y2) < 1e-9)
        return true;
    return false;
  };
  EXPECT_TRUE(has_line(0, 0, 65, 0));
  EXPECT_TRUE(has_line(0, -8, 65, -8));
  EXPECT_TRUE(has_line(0, -14, 65, -14));
  EXPECT_TRUE(has_line(0, -20, 65, -20));
  for (double x : {0.0, 30.0, 50.0, 65.0}) EXPECT_TRUE(has_line(x, 0, x, -20)) << x;

  struct Want {
    const wchar_t* text;
    double x, y;
  } want[] = {{L"BALK1   ", 1.25, -12.75}, {L"    1200", 31.25, -12.75}, {L"    4", 51.25, -12.75},
              {L"BALK2   ", 1.25, -18.75}, {L"    3000", 31.25, -18.75}, {L"    1", 51.25, -18.75}};
  for (const Want& w : want) {
    bool found = false;
    for (const Ent& e : texts)
      found |= e.text == w.text && std::abs(e.p[0] - w.x) < 1e-9 && std::abs(e.p[1] - w.y) < 1e-9 &&
               e.layer == L"HVLTEKST";
    EXPECT_TRUE(found) << narrow(w.text);
  }
  int headings = 0;
  for (const Ent& e : texts) headings += e.text == L"Blok" || e.text == L"Lengte" || e.text == L"Aantal";
  EXPECT_EQ(headings, 3);

  std::vector<std::string> report = lines_of(work("Drawing1.HVL"));
  ASSERT_EQ(report.size(), 4u) << work("Drawing1.HVL");
  EXPECT_EQ(report[0], "Tekening:Drawing1  Vermenigvuldiger:2");
  EXPECT_EQ(report[2].substr(0, 13), " BALK1       ");
  EXPECT_EQ(report[3].substr(0, 13), " BALK2       ");
  for (size_t i = 2; i < 4; ++i) EXPECT_GE(report[i].size(), 47u) << report[i];

  // The overview multiplies by the report's 2 and prints to LPT1, whose
  // last line goes out as a form feed.
  t = run(L"qvaxtrovz\n*.hvl\n@press print\n");
  TekExtractDrawing* d = nullptr;
  TekExtractItem* it = nullptr;
  int32_t nd = 0, ni = 0;
  ASSERT_EQ(tek_extract_report_read(L"*.HVL", &d, &nd, &it, &ni), 0);
  ASSERT_EQ(ni, 2);
  EXPECT_STREQ(it[0].name, L"BALK1");
  EXPECT_DOUBLE_EQ(it[0].value, 1200);
  EXPECT_DOUBLE_EQ(it[0].count, 8);
  EXPECT_DOUBLE_EQ(it[1].count, 2);
  free(d);
  free(it);
  std::vector<std::string> printed = lines_of(port("LPT1"));
  ASSERT_FALSE(printed.empty()) << narrow(t);
  EXPECT_EQ(printed.back(), "     \f");
  EXPECT_TRUE(has(t, L"[Printer port LPT1 written:"));

  // To a file: the last (empty) line stays empty, every line has its five
  // blanks; the file is the next list's default target.
  run(L"qvaxtrovz\n\n@press best_naam\nOVZ.XTR\n@press print\n");
  std::vector<std::string> file = lines_of(work("OVZ.XTR"));
  ASSERT_EQ(file.size(), printed.size());
  for (const std::string& l : file) EXPECT_EQ(l.substr(0, 5), "     ");
  EXPECT_EQ(file.back(), "     ");
  bool listed = false;
  for (const std::string& l : file) listed |= l.find("BALK1") != std::string::npos && l.find(" 8") != std::string::npos;
  EXPECT_TRUE(listed);
  EXPECT_STREQ(tek_extract_target(), L"OVZ.XTR");
}

// Closing with "Sluiten" (or Esc) writes nothing, even after a target was
// chosen; the chosen target stays the default.
TEST_F(Quantities, CloseWritesNothing) {
  install_.write("werk/A.HVL", "Tekening:A  Vermenigvuldiger:1\nkop\n BALK1          1200.0        4  A            \n");
  run(L"qvaxtrovz\n*.HVL\n@press best_naam\nLIJST.XTR\n@press accept\n");
  run(L"qvaxtrovz\n*.HVL\n@cancel\n");
  EXPECT_FALSE(install_.exists("werk/LIJST.XTR"));
  EXPECT_STREQ(tek_extract_target(), L"LIJST.XTR");
  // A target that cannot be opened is reported.
  std::wstring t = run(L"qvaxtrovz\n*.HVL\n@press best_naam\nC:\\GEEN\\MAP\\X.XTR\n@press print\n");
  EXPECT_TRUE(has(t, L"kan niet worden geschreven")) << narrow(t);
}

TEST_F(Quantities, ReportReader) {
  auto item = [](const std::string& name, const std::string& len, const std::string& count) {
    char buf[200];
    snprintf(buf, sizeof buf, " %-11.11s %10s %8s  %-12s %s", name.c_str(), len.c_str(), count.c_str(), "T", "");
    return std::string(buf);
  };
  std::string kort = item("KORT", "1.0", "1");
  kort.resize(46);
  install_.write("werk/T1.HVL", "Tekening:T1  Vermenigvuldiger:2\nkop\n" + item("B1", "1200.0", "4") + "\n" +
                                    item("B1", "1200.0000001", "1") + "\n" + item("B1", "1200.01", "1") + "\n" +
                                    item("b1", "1200.0", "1") + "\n");
  install_.write("werk/T2.HVL", "Tekening:T2  Vermenigvuldiger:3\nkop\n" + item("B1", "1200.0", "4") + "\n");
  install_.write("werk/T3.HVL", "Tekening:T3  Vermenigvuldiger:2.5\nkop\n" + item("B2", "10.0", "2") + "\n" +
                                    kort + "\n" + item("B3", "1.0", "1") + "\n");
  install_.write("werk/T4.HVL", "geen kop\nkop\n" + item("B9", "1.0", "1") + "\n");
  // A multiplier or length that is no usable number: the report is named
  // and left out; the items end at such a length.
  install_.write("werk/T5.HVL", "Tekening:T5  Vermenigvuldiger:1e999\nkop\n" + item("B5", "1.0", "1") + "\n");
  install_.write("werk/T6.HVL", "Tekening:T6  Vermenigvuldiger:9" + std::string(40, '9') +
                                    "e99999999999999999999\nkop\n" + item("B6", "1.0", "1") + "\n");
  install_.write("werk/T7.HVL", "Tekening:T7  Vermenigvuldiger:1\nkop\n" + item("B7", "1e999", "1") + "\n" +
                                    item("B8", "1.0", "1") + "\n");
  fresh();
  TekExtractDrawing* d = nullptr;
  TekExtractItem* it = nullptr;
  int32_t nd = 0, ni = 0;
  ASSERT_EQ(tek_extract_report_read(L"*.HVL", &d, &nd, &it, &ni), 0);
  EXPECT_EQ(nd, 4);  // T4 has no valid header, T5 and T6 no usable multiplier
  const std::wstring t = fresh();
  EXPECT_TRUE(has(t, L"Rapport T5.HVL overgeslagen"));
  EXPECT_TRUE(has(t, L"Rapport T6.HVL overgeslagen"));
  auto find = [&](const wchar_t* name, double value) -> const TekExtractItem* {
    for (int32_t i = 0; i < ni; ++i)
      if (wcscmp(it[i].name, name) == 0 && std::abs(it[i].value - value) < 1e-9) return &it[i];
    return nullptr;
  };
  ASSERT_NE(find(L"B1", 1200.0), nullptr);
  EXPECT_DOUBLE_EQ(find(L"B1", 1200.0)->count, 4 * 2 + 1 * 2 + 4 * 3);  // near-equal lengths are one
  ASSERT_NE(find(L"B1", 1200.01), nullptr);
  ASSERT_NE(find(L"b1", 1200.0), nullptr);  // another case is another item
  ASSERT_NE(find(L"B2", 10.0), nullptr);
  EXPECT_DOUBLE_EQ(find(L"B2", 10.0)->count, 5);  // the multiplier 2.5 is a real
  EXPECT_EQ(find(L"KORT", 1.0), nullptr);         // 46 characters end the file's items
  EXPECT_EQ(find(L"B3", 1.0), nullptr);
  EXPECT_EQ(find(L"B9", 1.0), nullptr);
  for (const wchar_t* name : {L"B5", L"B6", L"B8"}) EXPECT_EQ(find(name, 1.0), nullptr);
  for (int32_t i = 0; i < ni; ++i) EXPECT_TRUE(std::isfinite(it[i].value) && std::isfinite(it[i].count));
  free(d);
  free(it);
}

// A definition that came with a drawing from elsewhere decides the report's
// extension; one that would lead the report out of its folder, or is no
// extension of 1 to 3 characters, refuses the definition: a message, no
// table, no file anywhere. (werk/Drawing1.HVL is a folder here, so a way up
// through it would land in werk/UIT.)
TEST_F(Quantities, ReportExtensionThatLeadsElsewhereIsRefused) {
  balken();
  fs::create_directories(install_.dir() / "werk" / "Drawing1.HVL");
  fs::create_directories(install_.dir() / "werk" / "UIT");
  install_.write("EVIL.TXT", install_.read("ZVHVL.TXT"));
  std::string definition = install_.read("ZVHVL.ZVX");
  const size_t second = definition.find('\n') + 1;
  const size_t rest = definition.find('\n', second);
  auto files = [&] {
    std::vector<std::string> out;
    for (auto& f : fs::recursive_directory_iterator(install_.dir())) out.push_back(f.path().string());
    return out;
  };
  for (const char* ext : {"HVL\\..\\UIT\\run.bat", "HVL/../UIT/run.bat", "C:X", "HVLX", "H.L", "..", "H\tL"}) {
    SCOPED_TRACE(ext);
    install_.write("EVIL.ZVX", definition.substr(0, second) + ext + definition.substr(rest));
    const std::vector<std::string> before = files();
    const size_t drawn = entities().size();
    const std::wstring t = run(L"qvaxtrct\n\nEVIL\n0,0\n\n");
    EXPECT_TRUE(has(t, L"de rapportextensie moet 1 tot 3 tekens zijn")) << narrow(t);
    EXPECT_EQ(files(), before);
    EXPECT_FALSE(fs::exists(install_.dir() / "werk" / "UIT" / "run.bat"));
    EXPECT_EQ(entities().size(), drawn);
  }
}

// The report is named after the drawing, beside it: an extension from a
// definition that would make it replace the drawing, its backup or lock, or
// a file of the system is refused with a message naming the definition;
// nothing is drawn or written.
TEST_F(Quantities, ReportExtensionOfADrawingOrASystemFileIsRefused) {
  ASSERT_NO_FATAL_FAILURE(saved_plan());
  fresh();
  const std::string drawing = install_.read("tek/PLAN.dxf");
  install_.write("EVIL.TXT", install_.read("ZVHVL.TXT"));
  auto files = [&] { return std::distance(fs::directory_iterator(install_.dir() / "tek"), fs::directory_iterator()); };
  const auto beside = files();
  std::string definition = install_.read("ZVHVL.ZVX");
  const size_t second = definition.find('\n') + 1;
  const size_t rest = definition.find('\n', second);
  for (const char* ext : {"DXF", "dwg", "BAK", "DWL", "DWT", "SV$", "INI", "LAY", "TEC", "ZVX"}) {
    SCOPED_TRACE(ext);
    install_.write("EVIL.ZVX", definition.substr(0, second) + ext + definition.substr(rest));
    const size_t drawn = entities().size();
    const std::wstring t = run(L"qvaxtrct\n\nEVIL\n0,0\n\n");
    EXPECT_TRUE(has(t, L"de rapportextensie is die van een tekening")) << narrow(t);
    EXPECT_TRUE(has(t, L"EVIL.ZVX"));
    EXPECT_TRUE(has(t, L"Extensie " + std::wstring(ext, ext + std::strlen(ext)) + L" wordt niet gebruikt"));
    EXPECT_EQ(install_.read("tek/PLAN.dxf"), drawing);
    EXPECT_EQ(entities().size(), drawn);
    EXPECT_EQ(files(), beside);
  }
}

// A report whose name is a link beside the drawing (it came with the
// drawing's folder) is not written through: the file it points to stays.
TEST_F(Quantities, ReportThatIsALinkIsNotWrittenThrough) {
  ASSERT_NO_FATAL_FAILURE(saved_plan());
  fs::create_directories(install_.dir() / "elders");
  install_.write("elders/victim.txt", "victim\n");
  fs::create_symlink("../elders/victim.txt", install_.dir() / "tek" / "PLAN.HVL");
  const std::wstring t = run(L"qvaxtrct\n\n\n0,0\n\n");
  EXPECT_TRUE(has(t, L"is een koppeling naar een andere plaats")) << narrow(t);
  EXPECT_TRUE(has(t, L"PLAN.HVL kan niet worden geschreven")) << narrow(t);
  EXPECT_EQ(install_.read("elders/victim.txt"), "victim\n");
  EXPECT_TRUE(fs::is_symlink(install_.dir() / "tek" / "PLAN.HVL"));
}

// A saved drawing's report goes beside the drawing, whatever the current
// folder; a run twice writes the same file anew.
TEST_F(Quantities, ReportOfASavedDrawingGoesBesideIt) {
  ASSERT_NO_FATAL_FAILURE(saved_plan());
  fresh();
  for (int run_ = 0; run_ < 2; ++run_) {
    const std::wstring t = run(L"qvaxtrct\n\n\n0,0\n\n");
    const std::vector<std::string> report = lines_of(install_.read("tek/PLAN.HVL"));
    ASSERT_EQ(report.size(), 4u) << narrow(t);
    EXPECT_EQ(report[0], "Tekening:PLAN  Vermenigvuldiger:1");
    EXPECT_FALSE(fs::exists(install_.dir() / "werk" / "PLAN.HVL"));
  }
}

// Definitions that cannot be used, or that ask for more than a line holds.
TEST_F(Quantities, DefinitionFaults) {
  balken();
  int rc = -1;
  rc = tek_attext_postprocess(L"X.TXT", L"D:\\ZVHVL.TXT", L"D:\\GEEN.ZVX", Point3{0, 0, 0}, 1.0);
  std::wstring t = fresh();
  EXPECT_EQ(rc, 1);
  EXPECT_TRUE(has(t, L"GEEN.ZVX kan niet worden geopend")) << narrow(t);
  install_.write("KORT.ZVX", "A\nB\nC\n");
  rc = tek_attext_postprocess(L"X.TXT", L"D:\\ZVHVL.TXT", L"D:\\KORT.ZVX", Point3{0, 0, 0}, 1.0);
  t = fresh();
  EXPECT_EQ(rc, 1);
  EXPECT_TRUE(has(t, L"te kort")) << narrow(t);

  // A heading of 50 characters and a number column of width 999 with 99
  // decimals: the heading is cut to 34, the number to 80 characters.
  std::string heading(50, 'K');
  std::string a = heading;
  a.resize(41, ' ');
  std::string def = "ZVHVL\nHVL\n0\n8\n6\n2.5\n2.5\n0\nX\nL\nT\n1\n" + a + "0 0 10 0\n" +
        std::string("LENGTE").append(35, ' ') + "30\nNN999.99\n";
  install_.write("GROOT.ZVX", def);
  install_.write("GROOT.TXT", install_.read("ZVHVL.TXT"));
  fs::create_directories(install_.dir() / "werk" / "Drawing1.HVL");  // the report cannot be written
  t = run(L"qvaxtrct\n\nGROOT\n0,0\n\n");
  bool cut = false, number = false;
  for (const Ent& e : entities()) {
    if (e.type != L"TEXT") continue;
    cut |= e.text == std::wstring(34, L'K');
    number |= e.text.size() == 80 && e.text.back() == L'0';
  }
  EXPECT_TRUE(cut) << narrow(t);
  EXPECT_TRUE(number) << narrow(t);
  EXPECT_TRUE(has(t, L"Drawing1.HVL kan niet worden geschreven")) << narrow(t);
}

}  // namespace
