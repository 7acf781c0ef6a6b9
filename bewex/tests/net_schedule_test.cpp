// The net schedule and the net export on nets laid by the strip placement:
// rows per mark with their counts, both sort orders, ratios as decimals
// and fractions, rounding, optimal counts, a net whose library cannot be
// read, nets outside any field, missing blocks, and the export file read
// back as CSV.
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "meshes/net_place.h"
#include "meshes/net_schedule.h"
#include "meshes/schedule_export.h"
#include "net_fixture.h"
#include "zv_select.h"

namespace {

using namespace nettest;

// A library PROEF.INI with a net P6000 of 6000 x 2000 at 4 kg/m2.
const char* const kLibrary =
    "[Soort: Vloer]\r\nNet_01=P6000\r\n\r\n[Net: P6000]\r\nLengte=6000.000000\r\nBreedte=2000.000000\r\n"
    "DiaLangsWap=8.000000\r\nDiaDwarsWap=8.000000\r\nHohLangsWap=150.000000\r\nHohDwarsWap=150.000000\r\n"
    "GewichtM2=4.000000\r\nLaslenLangsWap=300.000000\r\nLaslenDwarsWap=300.000000\r\n"
    "OffsetLangsWap=50.000000,50.000000\r\nOffsetDwarsWap=75.000000,75.000000\r\n";

class NetSchedule : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    for (auto& f : fs::directory_iterator(bewextest::appdir())) {
      const std::string n = f.path().filename().string();
      if (n.rfind("QVWNETST", 0) == 0 || n.find(".XTR") != std::string::npos)
        fs::copy_file(f.path(), install_.dir() / n);
    }
    install_.write("PROEF.INI", kLibrary);
    wcscpy(net_.library, L"PROEF.INI");
    wcscpy(net_.name, L"P6000");
    net_.Lengte = 6000, net_.Breedte = 2000;
    net_.LaslenLangsWap = net_.LaslenDwarsWap = 300;
    net_.position = 2;
    net_.countV = 1;
  }
  // A strip of nets of the given sizes from (0, y) to (length, y), no
  // laps, so every net is a piece of that size; each mark insert then gets
  // the mark (the registry's own marks do not matter here). With doubled
  // the nets lie in reinforcement position 2.
  void strip(double y, double length, double sx, double sy, const wchar_t* mark, bool doubled = false) {
    net_.reinforcementPosition = doubled ? 2 : 1;
    EntityName before;
    zv_entlast(&before);
    Point3 a = {0, y, 0}, b = {length, y, 0};
    double sizes[2] = {sx, sy};
    const double laps[2] = {0, 0};
    ASSERT_EQ(wap_net_place_strip(proj_, &net_, &a, &b, 0.0, sizes, laps, 0.0), 0);
    EntityName made;
    int32_t n = 0;
    ASSERT_EQ(zv_ss_since(before, &made, &n), 0);
    for (int32_t i = 0; i < n; ++i) {
      EntityRecord rec;
      if (rec.LoadFromSS(made, i) == 0 && rec.IsType(L"INSERT") && rec.IsBlock(L"QVWNETDEF"))
        rec.SetAttribute(L"MERKNAAM", mark);
    }
    acedSSFree(made.w);
  }
  // An output definition written into the installation folder and read.
  OutputDefinition definition(const std::string& items, const char* name = "PROEF.XTR") {
    install_.write(name, "[Uitvoer]\r\n" + items);
    OutputDefinition def;
    const std::wstring path = (install_.dir() / name).wstring();
    EXPECT_EQ(wap_output_definition_read(path.c_str(), &def), 0);
    return def;
  }
  static std::string netItems(const std::string& extra) {
    return "VerzamelstaatType=NETTEN\r\nKoptekstBlok=QVWNETSTKOP\r\nRegelBlok=QVWNETSTREGEL\r\n"
           "EindBlok=QVWNETSTEIND\r\n" + extra;
  }
  // Every net mark insert of the drawing as a set.
  static EntityName netMarks(int32_t* n) {
    EntityName ss{};
    resbuf* filter = acutBuildList(RTDXF0, L"INSERT", 2, L"QVWNETDEF", 0);
    zv_ssget(L"X", nullptr, nullptr, filter, &ss, n);
    acutRelRb(filter);
    return ss;
  }
  int32_t schedule(const OutputDefinition& def) {
    int32_t n = 0;
    EntityName ss = netMarks(&n);
    Point3 at = {0, -10000, 0};
    const int32_t rc = wap_net_schedule(def, &ss, n, &at);
    acedSSFree(ss.w);
    return rc;
  }
  static std::vector<Ent> inserts(const wchar_t* block) {
    std::vector<Ent> out;
    for (const Ent& e : of_type(all_entities(), L"INSERT"))
      if (e.block == block) out.push_back(e);
    return out;
  }
  static std::vector<Ent> rows() { return inserts(L"QVWNETSTREGEL"); }
};

// Counts add up per mark (n1 and N1 apart); sort order 0 by net name, the
// larger size first; sort order 1 by mark. Whole ratios, optimal counts
// and the totals of the closing block; everything grouped.
TEST_F(NetSchedule, RowsCountsAndBothSortOrders) {
  strip(0, 12000, 6000, 2000, L"N1", true);  // two whole nets, counted twice
  strip(5000, 6000, 3000, 2000, L"n1", true);  // two halves, counted twice
  strip(10000, 6000, 6000, 2000, L"N1");       // one more whole net
  ASSERT_EQ(schedule(definition(netItems("SorteerVolgorde=0\r\n"))), 0);
  auto r = rows();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].att(L"MERK"), L"N1");  // 6000 before 3000
  EXPECT_EQ(r[0].att(L"AANTAL"), L"5");  // 2 x 2 + 1
  EXPECT_EQ(r[0].att(L"VERHOUDING_X"), L"1");
  EXPECT_EQ(r[0].att(L"OPT_AANTAL"), L"5");
  EXPECT_EQ(r[0].att(L"GEWICHT"), L"48.00");
  EXPECT_EQ(r[0].att(L"NETNAAM"), L"P6000");
  EXPECT_EQ(r[0].att(L"LIBNAAM"), L"PROEF.INI");
  EXPECT_EQ(r[1].att(L"MERK"), L"n1");
  EXPECT_EQ(r[1].att(L"AANTAL"), L"4");
  EXPECT_EQ(r[1].att(L"VERHOUDING_X"), L"0.500");
  EXPECT_EQ(r[1].att(L"OPT_AANTAL"), L"2");  // two pieces per library net
  const auto end = inserts(L"QVWNETSTEIND");
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(end[0].att(L"TOT_AANTAL"), L"9");
  EXPECT_EQ(end[0].att(L"TOT_OPT_AANTAL"), L"7");
  EXPECT_EQ(end[0].att(L"TOT_GEWICHT"), L"336.00");  // 5 x 48 + 4 x 24
  EXPECT_NEAR(end[0].at.y, -10000 - 11.5 - 5 - 5, 1e-6);
  const std::wstring group = group_of(end[0], L"NETTENSTAAT");
  EXPECT_FALSE(group.empty());
  for (const Ent& e : rows()) EXPECT_EQ(group_of(e, L"NETTENSTAAT"), group);

  clearDrawing();
  strip(0, 12000, 6000, 2000, L"B2");
  strip(5000, 6000, 3000, 2000, L"B10");
  strip(10000, 6000, 6000, 2000, L"A7");
  ASSERT_EQ(schedule(definition(netItems("SorteerVolgorde=1\r\n"))), 0);
  r = rows();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].att(L"MERK"), L"A7");
  EXPECT_EQ(r[1].att(L"MERK"), L"B2");
  EXPECT_EQ(r[2].att(L"MERK"), L"B10");
}

// A field turned by the host's ROTATE after it was drawn (as a copy made by
// qvwcopyveld is turned) keeps the direction its records were drawn with:
// the schedule states the sizes, areas and weights of the nets as drawn,
// whichever way the field was turned, also onto an axis and past a half
// turn. (The turned outline was measured along the old direction, and
// every size came out too large.)
TEST_F(NetSchedule, TurnedFieldStatesTheSizesAsDrawn) {
  strip(0, 6000, 6000, 2000, L"N1");     // a whole net
  strip(5000, 3000, 3000, 2000, L"N2");  // a half
  const OutputDefinition def = definition(netItems("SorteerVolgorde=0\r\n"));
  auto listed = [&] {
    std::vector<std::vector<std::pair<std::wstring, std::wstring>>> out;
    if (schedule(def) != 0) return out;
    for (const Ent& e : rows()) out.push_back(e.atts);
    for (const wchar_t* block : {L"QVWNETSTKOP", L"QVWNETSTREGEL", L"QVWNETSTEIND"})
      for (const Ent& e : inserts(block)) run(L"_.ERASE\n#" + handle_of(e.name) + L"\n\n");
    return out;
  };
  const auto drawn = listed();
  ASSERT_EQ(drawn.size(), 2u);
  // Turned by 15, then on to 90, 270 (past a half turn) and 255 degrees.
  for (const wchar_t* turn : {L"15", L"75", L"180", L"-15"}) {
    run(L"_.ROTATE\n_ALL\n\n0,0\n" + std::wstring(turn) + L"\n");
    EXPECT_EQ(listed(), drawn) << "turned by " << std::string(turn, turn + std::wcslen(turn)) << " more";
  }
}

// Nets whose execution count or stored direction another program or a hand
// edit left unusable are named by their handle and left out of the
// schedule; the others are still listed. (A doubled count of 10^9 once
// overflowed, and a NaN direction gave sizes and weights of NaN.)
TEST_F(NetSchedule, UnusableRecordsAreNamedAndLeftOut) {
  struct Case {
    const wchar_t* mark;
    const wchar_t* executions;  // UITVOEREN, or null
    double direction;           // the record's stored direction, or 0
  } cases[] = {{L"B1", L"-1", 0}, {L"B2", L"1000000000", 0}, {L"B3", nullptr, NAN}, {L"B4", nullptr, INFINITY}};
  double y = 0;
  std::vector<std::wstring> bad;
  for (const Case& c : cases) {
    strip(y, 6000, 6000, 2000, c.mark, true);
    y += 5000;
    EntityRecord rec(WAP_NET_RECORD_APP);
    int32_t n = 0;
    EntityName ss = netMarks(&n);
    for (int32_t i = 0; i < n; ++i) {
      if (rec.LoadFromSS(ss, i, WAP_NET_RECORD_APP) != 0) continue;
      wchar_t mark[ZV_ATT_VALUE_LEN] = L"";
      if (rec.GetAttribute(L"MERKNAAM", mark) != 0 || std::wcscmp(mark, c.mark) != 0) continue;
      if (c.executions) ASSERT_EQ(rec.SetAttribute(L"UITVOEREN", c.executions), 0);
      if (c.direction != 0) {
        ASSERT_EQ(rec.SetReal(1040, c.direction, 6), 0);
        ASSERT_EQ(rec.Modify(), 0);
      }
      wchar_t handle[32] = L"";
      rec.GetString(5, handle);
      bad.push_back(handle);
    }
    acedSSFree(ss.w);
  }
  strip(y, 6000, 6000, 2000, L"G1");
  fresh();
  ASSERT_EQ(schedule(definition(netItems("SorteerVolgorde=1\r\n"))), 0);
  const std::wstring out = fresh();
  ASSERT_EQ(bad.size(), 4u);
  for (const std::wstring& h : bad) EXPECT_TRUE(has(out, L"Net " + h + L" heeft een onbruikbaar netrecord")) << h << out;
  const auto r = rows();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].att(L"MERK"), L"G1");
  EXPECT_EQ(r[0].att(L"AANTAL"), L"1");
}

// A 3000 piece of the 6000 net rounded by 0.4 becomes 4800 ("4/5" with 5
// among the denominators, 0.800 without fractions); an item that gives no
// fraction is skipped instead of stepping for ever.
TEST_F(NetSchedule, RoundingAndFractions) {
  strip(0, 6000, 3000, 2000, L"H1");
  struct Case {
    const char* items;
    const wchar_t* ratio;
    const wchar_t* afmx;
  } cases[] = {
      {"AfmetingenAfronden=1\r\nAfrondLijst=0.4\r\nGebruikBreuken=1\r\nBreukenLijst=2,5\r\n", L"4/5", L"4800"},
      {"AfmetingenAfronden=1\r\nAfrondLijst=0,-2,x,0.4\r\n", L"0.800", L"4800"},
      {"GebruikBreuken=1\r\nBreukenLijst=2\r\n", L"1/2", L"3000"},
      {"GebruikBreuken=1\r\nBreukenLijst=2 3\r\n", L"0.500", L"3000"},  // cannot be parsed
  };
  for (const Case& c : cases) {
    ASSERT_EQ(schedule(definition(netItems(c.items))), 0) << c.items;
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].att(L"VERHOUDING_X"), c.ratio) << c.items;
    EXPECT_EQ(r[0].att(L"AFMX"), c.afmx) << c.items;
    EXPECT_EQ(r[0].att(L"ORG_AFMX"), L"3000");
    run(L"_.ERASE\n" + handle_of(r[0].name) + L"\n\n");
    for (const Ent& e : inserts(L"QVWNETSTKOP")) run(L"_.ERASE\n#" + handle_of(e.name) + L"\n\n");
    for (const Ent& e : inserts(L"QVWNETSTREGEL")) run(L"_.ERASE\n#" + handle_of(e.name) + L"\n\n");
    for (const Ent& e : inserts(L"QVWNETSTEIND")) run(L"_.ERASE\n#" + handle_of(e.name) + L"\n\n");
  }
}

// A piece measured across its library net is turned; a net whose library
// cannot be read shows the unknown text and adds no optimal count.
TEST_F(NetSchedule, ExchangedAndUnknownLibrary) {
  strip(0, 2000, 2000, 6000, L"D1");
  wcscpy(net_.library, L"WEG.INI");
  strip(20000, 6000, 6000, 2000, L"W1");
  ASSERT_EQ(schedule(definition(netItems(""))), 0);
  const auto r = rows();
  ASSERT_EQ(r.size(), 2u);
  std::map<std::wstring, Ent> by;
  for (const Ent& e : r) by[e.att(L"MERK")] = e;
  EXPECT_EQ(by[L"D1"].att(L"VERHOUDING_X"), L"1");
  EXPECT_EQ(by[L"D1"].att(L"VERHOUDING_Y"), L"1");
  EXPECT_EQ(by[L"D1"].att(L"ORG_AFMX"), L"6000");
  EXPECT_EQ(by[L"D1"].att(L"OPT_AANTAL"), L"1");
  for (const wchar_t* tag : {L"VERHOUDING_X", L"GEWICHT", L"OPT_AANTAL", L"OPT_TOTGEWICHT"})
    EXPECT_EQ(by[L"W1"].att(tag), L"n.b.") << tag;
  EXPECT_EQ(inserts(L"QVWNETSTEIND")[0].att(L"TOT_OPT_AANTAL"), L"1");
}

// A drawing from elsewhere whose nets name their library with a folder
// part or a way up: the library is not read (the schedule shows the unknown
// text, never the values of that file) and the command line says why.
TEST_F(NetSchedule, LibraryNamedWithAPathIsNotRead) {
  fs::create_directories(install_.dir() / "ELDERS");
  {
    // Nets P0 to P3 of the library above, so what such a library would
    // lend shows in the schedule.
    std::ofstream lib(install_.dir() / "ELDERS" / "LIB.INI", std::ios::binary);
    for (int i = 0; i < 4; ++i) {
      std::string text = kLibrary;
      for (size_t at; (at = text.find("P6000")) != std::string::npos;) text.replace(at, 5, "P" + std::to_string(i));
      lib << text;
    }
  }
  const std::wstring up = L"..\\" + install_.dir().filename().wstring() + L"\\ELDERS\\LIB.INI";
  const std::wstring names[] = {L"ELDERS\\LIB.INI", up, L"ELDERS/LIB.INI", L"NUL"};
  for (size_t i = 0; i < std::size(names); ++i) {
    const std::wstring& name = names[i];
    SCOPED_TRACE(testing::PrintToString(name));
    // A net of its own (name and mark) per library, so no earlier mark
    // lends it a library.
    const std::wstring net = L"P" + std::to_wstring(i), mark = L"H" + std::to_wstring(i);
    wcscpy(net_.name, net.c_str());
    wcscpy(net_.library, name.c_str());
    strip(10000.0 * double(i), 6000, 6000, 2000, mark.c_str());
    fresh();
    ASSERT_EQ(schedule(definition(netItems(""))), 0);
    const std::wstring t = fresh();
    EXPECT_TRUE(has(t, L"Netbibliotheek \"" + name + L"\" niet gelezen")) << t;
    bool shown = false;
    for (const Ent& e : rows()) {
      if (e.att(L"MERK") != mark) continue;
      shown = true;
      EXPECT_EQ(e.att(L"GEWICHT"), L"n.b.");
    }
    EXPECT_TRUE(shown);
  }
}

// An output definition from elsewhere whose block items hold a path, the
// loader's "NAME=FILE" form or a device: no block drawing is read from
// there, the command line names the item, and the schedule stops at the
// missing block.
TEST_F(NetSchedule, DefinitionBlockNamedWithAPathIsNotLoaded) {
  strip(0, 6000, 6000, 2000, L"N1");
  fs::create_directories(install_.dir() / "ELDERS");
  fs::copy_file(install_.dir() / "QVWNETSTKOP.dxf", install_.dir() / "ELDERS" / "KOP.dxf");
  for (const char* name : {"ELDERS\\KOP", "KOP=ELDERS\\KOP", "..\\ELDERS\\KOP", "D:KOP", "NUL"}) {
    SCOPED_TRACE(name);
    fresh();
    EXPECT_NE(schedule(definition("VerzamelstaatType=NETTEN\r\nKoptekstBlok=" + std::string(name) +
                                  "\r\nRegelBlok=QVWNETSTREGEL\r\nEindBlok=QVWNETSTEIND\r\n")),
              0);
    const std::wstring t = fresh();
    const std::string n = name;
    EXPECT_TRUE(has(t, L"KoptekstBlok niet gebruikt: \"" + std::wstring(n.begin(), n.end()) + L"\" is geen gewone")) << t;
    EXPECT_EQ(acdbTblSearch(L"BLOCK", L"KOP", 0), nullptr);
    EXPECT_TRUE(rows().empty());
  }
}

// Nets outside any field and a missing row block: a message box, nothing
// drawn.
TEST_F(NetSchedule, Refusals) {
  double radius = 0;
  ASSERT_EQ(wap_net_placement_prepare(&radius), 0);
  double sizes[2] = {6000, 2000};
  ASSERT_EQ(wap_net_draw(proj_, &net_, Point3{0, 0, 0}, 0.0, &radius, sizes, nullptr, 0, field_), 0);
  fresh();
  EXPECT_NE(schedule(definition(netItems(""))), 0);
  EXPECT_TRUE(has(fresh(), L"De geselecteerde netten liggen in geen netveld")) ;
  strip(5000, 6000, 6000, 2000, L"N1");
  EXPECT_NE(schedule(definition("VerzamelstaatType=NETTEN\r\nKoptekstBlok=QVWNETSTKOP\r\nEindBlok=QVWNETSTEIND\r\n")), 0);
  const std::wstring t = fresh();
  EXPECT_TRUE(has(t, L"Het regelblok (RegelBlok) ontbreekt")) << t;
  EXPECT_TRUE(inserts(L"QVWNETSTKOP").empty());
}

// The net export: title lines from the .GEG file (line 6 unused), the
// header as given, marks holding a comma or a quote quoted, 2600 pieces
// truncated to 2 per library net, a library that cannot be read.
TEST_F(NetSchedule, ExportReadsBackAsCsv) {
  ASSERT_TRUE(reopen("PLAN.DXF"));
  install_.write("PLAN.GEG", "P-17\r\nKantoor\r\n\r\nKlant, B.V.\r\n\r\nzes\r\nT1\r\nT2\r\nBlad 3\r\n");
  strip(0, 5200, 2600, 2000, L"K,1");
  wcscpy(net_.library, L"WEG.INI");
  strip(20000, 6000, 6000, 2000, L"W\"1");
  const OutputDefinition def = definition("VerzamelstaatType=NettenExportCDF\r\n");
  int32_t n = 0;
  EntityName ss = netMarks(&n);
  const std::wstring path = (install_.dir() / "netten.cdf").wstring();
  ASSERT_EQ(wap_export_nets_cdf(def, &ss, n, path.c_str()), 0);
  acedSSFree(ss.w);
  const std::string text = install_.read("netten.cdf");
  const std::string expected =
      "P-17\r\nKantoor\r\n\r\nKlant, B.V.\r\n\r\nBlad 3\r\nT1\r\nT2\r\n"
      "Merk,Aantal,Netnaam,AfmX,AfmY,OrgAfmX,OrgAfmY,Gewicht,TotaalGewicht,Oppervlak,TotaalOppervlak,"
      "VerhoudingX,VerhoudingY,OptAantal,OptTotaalGewicht,OptTotaalOppervlak\r\n"
      "\"W\"\"1\",1,P6000,6000,2000,0,0,0.00,0.00,12.00,12.00,n.b.,n.b.,n.b.,n.b.,n.b.\r\n"
      "\"K,1\",2,P6000,2600,2000,6000,2000,20.80,41.60,5.20,10.40,0.433,1.000,1,48.00,12.00\r\n";
  EXPECT_EQ(text, expected);
  // An independent CSV reader sees 16 columns in every row.
  std::ofstream(install_.dir() / "read.py") << "import csv,sys\n"
      "rows=list(csv.reader(open(sys.argv[1],newline='',encoding='cp1252')))\n"
      "print([len(r) for r in rows[8:]], rows[9][0], rows[10][0])\n";
  const std::string cmd = "/usr/bin/python3 '" + (install_.dir() / "read.py").string() + "' '" +
                          (install_.dir() / "netten.cdf").string() + "' > '" +
                          (install_.dir() / "out.txt").string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(install_.read("out.txt"), "[16, 16, 16] W\"1 K,1\n");
}

// The command as a user types it: a definition named without a folder is
// found in the module's folder, Enter at the selection takes every net,
// the export goes to the file chosen in the save dialog, and a cancelled
// dialog writes nothing.
TEST_F(NetSchedule, CommandDrawsAndExports) {
  strip(0, 12000, 6000, 2000, L"N1");
  std::wstring t = run(L"qvwnetstaat\nNETSTAAT.XTR\n\n0,-5000\n");
  EXPECT_TRUE(has(t, L"Selecteer de netten voor de nettenstaat")) << t;
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_EQ(rows()[0].att(L"AANTAL"), L"2");
  EXPECT_NEAR(inserts(L"QVWNETSTKOP").at(0).at.y, -5000, 1e-9);
  const fs::path out = install_.dir() / "uit.cdf";
  t = run(L"qvwnetstaat\nNETEXP.XTR\n\n@file Z:" + (install_.dir() / "uit").wstring() + L"\n");
  EXPECT_TRUE(has(t, L"Export bestanden (*.cdf)|*.cdf||")) << t;
  const std::string text = install_.read("uit.cdf");
  EXPECT_NE(text.find("\r\nN1,2,P6000,6000,2000,6000,2000,48.00,96.00,12.00,24.00,1.000,1.000,2,96.00,24.00\r\n"),
            std::string::npos)
      << text.c_str();
  fs::remove(out);
  run(L"qvwnetstaat\nNETEXP.XTR\n\n@cancel\n");
  EXPECT_FALSE(fs::exists(out));
}

// VerzamelstaatType missing or unknown: the box names it ("--" when
// missing) and nothing is selected; Enter at the file prompt ends quietly.
TEST_F(NetSchedule, CommandRefusesAnUnknownKind) {
  install_.write("LEEG.XTR", "[Uitvoer]\r\nRegelBlok=X\r\n");
  install_.write("ONZIN.XTR", "[Uitvoer]\r\nVerzamelstaatType=Balken\r\n");
  std::wstring t = run(L"qvwnetstaat\nLEEG.XTR\n");
  EXPECT_TRUE(has(t, L"Onbekend soort uitvoer in het uitvoerbestand: --")) << t;
  EXPECT_FALSE(has(t, L"Selecteer"));
  t = run(L"qvwnetstaat\nONZIN.XTR\n");
  EXPECT_TRUE(has(t, L"uitvoerbestand: Balken")) << t;
  t = run(L"qvwnetstaat\n\n");
  EXPECT_FALSE(has(t, L"Onbekend")) << t;
  EXPECT_FALSE(has(t, L"Selecteer")) << t;
}

TEST(CsvField, QuotesOnlyWhatNeedsIt) {
  const struct {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {
      {L"N1", L"N1"}, {L"", L""}, {L"a,b", L"\"a,b\""}, {L"zeg \"x\"", L"\"zeg \"\"x\"\"\""},
      {L"a\nb", L"\"a\nb\""}, {L"a\rb", L"\"a\rb\""}, {L"a;b", L"a;b"},
  };
  for (const auto& c : cases) EXPECT_EQ(wap_csv_field(c.in), c.out) << c.in;
}

TEST(NetPieces, PerLibraryNetAndOptimalCount) {
  EXPECT_EQ(wap_net_pieces_per_net(5000, 2600, true), 2);   // rounded in the schedule
  EXPECT_EQ(wap_net_pieces_per_net(5000, 2600, false), 1);  // truncated in the export
  EXPECT_EQ(wap_net_pieces_per_net(5000, 6000, false), 1);  // larger than its net: one each
  EXPECT_EQ(wap_net_pieces_per_net(0, 2600, true), 0);      // no library size: no value
  EXPECT_EQ(wap_net_pieces_per_net(5000, 0, true), 0);
  EXPECT_EQ(wap_net_optimal_count(3, 2, 1), 2);
  EXPECT_EQ(wap_net_optimal_count(4, 2, 1), 2);
  EXPECT_EQ(wap_net_optimal_count(0, 2, 1), 0);
}

}  // namespace
