// The mat production file: band count and offset folding, the header and
// bar lines column by column, the file name kept inside "RAVEZE\", a mat
// written and read back, the reader's edge cases and a run of the reader
// over mangled files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "arx/dbads.h"
#include "platform/hostapi.h"
#include "raveze/engine/wap_laying_strips.h"
#include "raveze/engine/wap_mat_geom.h"
#include "raveze/production/wap_tec.h"
#include "raveze/wap_projdata.h"
#include "raveze_fixture.h"
#include "shell/wap_settings.h"
#include "zv_entrec.h"
#include "zv_ini.h"
#include "zv_select.h"

namespace {

namespace fs = std::filesystem;

struct BandCase {
  double sizeX, offset;
  int32_t fromLeft;
  double spacing, bandOffset;
  int32_t count;
  double folded;
};

class TecBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(TecBands, CountAndFoldedOffset) {
  const BandCase& c = GetParam();
  int32_t count = -1;
  double offset = -1;
  wap_tec_bands(c.sizeX, c.offset, c.fromLeft, c.spacing, c.bandOffset, &count, &offset);
  EXPECT_EQ(count, c.count);
  EXPECT_DOUBLE_EQ(offset, c.folded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TecBands,
    ::testing::Values(BandCase{4000, 50, 1, 500, 100, 8, 50},        // from the left, kept
                      BandCase{6000, 250, 0, 500, 300, 12, 250},     // folded from the right
                      BandCase{6000, 250, 0, 500, 200, 12, -250},    // then left of the mat
                      BandCase{5500, 0, 0, 500, 100, 12, 0},         // folding ends on 0
                      BandCase{4000, 150, 1, 500, 100, 8, -350},     // beyond Band_offset
                      BandCase{4000, 50, 0, 0, 100, 1, 50},          // no grid: no endless fold
                      BandCase{4000, 50, 0, -500, 100, 1, 50}));

TEST(TecLines, HeaderColumnsAndCutTexts) {
  std::string h = wap_tec_header_line(1, L"Parkeergarage De Schelde zuid", L"M1-VLOER-NOORDWEST", 1500, 4000,
                                      29.4, L"B500B", L"14.12.2026", 50, 8);
  ASSERT_EQ(h.size(), 126u) << h;
  EXPECT_EQ(h.substr(0, 11), "          1");
  EXPECT_EQ(h.substr(12, 20), "Parkeergarage De Sch");  // 29 characters cut to 20
  EXPECT_EQ(h.substr(33, 16), "M1-VLOER-NOORDWE");      // 18 characters cut to 16
  EXPECT_EQ(h.substr(49, 11), "       1500");
  EXPECT_EQ(h.substr(60, 11), "       4000");
  EXPECT_EQ(h.substr(71, 11), "         29");
  EXPECT_EQ(h.substr(83, 10), "B500B     ");
  EXPECT_EQ(h.substr(94, 10), "14.12.2026");
  EXPECT_EQ(h.substr(105, 10), "        50");
  EXPECT_EQ(h.substr(116, 10), "         8");
  // Texts are Windows-1252 bytes.
  std::string e = wap_tec_header_line(1, L"Brug \u00d8resund", L"M1", 1, 1, 1, L"", L"", 0, 2);
  EXPECT_EQ(e.substr(12, 12), "Brug \xd8resund");
}

struct BarCase {
  double x, y, sizeY, length, diameter;
  int32_t position;
  const char* line;
};

class TecBarLine : public ::testing::TestWithParam<BarCase> {};

TEST_P(TecBarLine, RoundsHalfUpAndWritesDepthBelowTop) {
  const BarCase& c = GetParam();
  EXPECT_EQ(wap_tec_bar_line(c.x, c.y, c.sizeY, c.length, c.diameter, c.position), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TecBarLine,
    ::testing::Values(BarCase{0, 1500, 1500, 4000, 10, 3, "          0          0       4000         10          3"},
                      BarCase{0, 0, 1500, 4000, 10, 3, "          0       1500       4000         10          3"},
                      BarCase{12.5, 1349.5, 1500, 3999.5, 12, 4,
                              "         13        150       4000         12          4"},
                      BarCase{-2.5, 1500, 1500, 100.4, 8, 5, "         -2          0        100          8          5"},
                      BarCase{-0.4, 1500.4, 1500, 10, 8, 5, "          0          0         10          8          5"}));

class Tec : public bewextest::RavezeSession {
 protected:
  std::string sections() override {
    return "[RAVEZE Detailtekening]\r\nMatBestandFormaat=" + format_ + "\r\n";
  }
  std::string parameters() override {
    return "Band_hoh=500\r\nBand_offset=100\r\nBestandVersie=" + version_ + "\r\nExpert=0\r\n";
  }
  void SetUp() override {
    bewextest::RavezeSession::SetUp();
    fs::path dwg = install_.dir() / "plan.dxf";
    fs::copy_file(bewextest::fixture_file("raveze_register.dxf"), dwg);
    ASSERT_NE(arv::host_open_drawing(dwg.string()), nullptr);
    fresh();
  }
  // Eleven bars of 4000 x 10 mm, 150 apart, in the frame of a 4000 x 1500 mat.
  MatBar* bars() {
    MatBar* head = nullptr;
    for (int i = 0; i <= 10; ++i) {
      MatBar* b = wap_matbar_new({0, 150.0 * i, 0}, {4000, 150.0 * i, 0}, 10);
      b->number = 3;
      wap_matbar_append(&head, b);
    }
    return head;
  }
  RollMat mat(const wchar_t* name) {
    RollMat m{};
    wcscpy(m.name, name);
    wcscpy(m.steelGrade, L"B500B");
    m.size[0] = 4000;
    m.size[1] = 1500;
    m.weight = 29.2;
    m.firstBandOffset = 50;
    m.offsetFromLeft = 1;
    return m;
  }
  std::string file(const std::string& name) { return install_.read("RAVEZE/" + name); }
  void writeFile(const std::string& name, const std::string& text) {
    fs::create_directories(install_.dir() / "RAVEZE");
    install_.write("RAVEZE/" + name, text);
  }
  int32_t read(const wchar_t* name, RollMat* m, MatBar** b, MatBar** bands, CProjData* project = nullptr) {
    *m = RollMat{};
    wcscpy(m->name, name);
    return wap_tec_read(nullptr, m, b, bands, project);
  }

  std::string format_ = "<PROJNUM>-<MATNAAM>";
  std::string version_ = "1";
};

TEST_F(Tec, WritesAndReadsBackAMat) {
  RollMat m = mat(L"M1");
  MatBar* b = bars();
  ASSERT_EQ(wap_tec_write(&m, b, nullptr), WAP_TEC_WRITTEN);
  wap_matbar_list_free(b);
  std::string text = file("1-M1.TEC");
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "a line without CR LF";
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 13u) << text;
  EXPECT_EQ(lines[0].size(), 126u);
  EXPECT_EQ(lines[0].substr(33, 16), "M1              ");
  EXPECT_EQ(lines[0].substr(49, 33), "       1500       4000         29");
  EXPECT_EQ(lines[0].substr(105), "        50          8");
  // The first bar lies along the bottom edge, 1500 below the top.
  EXPECT_EQ(lines[1], "          0       1500       4000         10          3");
  EXPECT_EQ(lines[11], "          0          0       4000         10          3");
  EXPECT_EQ(lines[12], "");
  EXPECT_EQ(text.find('\n', text.find("\r\n") + 2) - text.find("\r\n") - 2, 56u);

  RollMat back;
  MatBar* readBars = nullptr;
  MatBar* readBands = nullptr;
  CProjData project;
  ASSERT_EQ(read(L"1-m1", &back, &readBars, &readBands, &project), 0);
  int n = 0;
  for (MatBar* r = readBars; r; r = r->next, ++n) {
    EXPECT_DOUBLE_EQ(r->start.y, -1500.0 + 150.0 * n);
    EXPECT_DOUBLE_EQ(r->end.x, 4000.0);
    EXPECT_EQ(r->number, 3);
  }
  EXPECT_EQ(n, 11);
  n = 0;
  for (MatBar* r = readBands; r; r = r->next) {
    EXPECT_EQ(r->number, ++n);
    EXPECT_DOUBLE_EQ(r->start.x, 50.0 + 500.0 * (n - 1));
    EXPECT_DOUBLE_EQ(r->start.y, 0.0);
    EXPECT_DOUBLE_EQ(r->end.y, -1500.0);
  }
  EXPECT_EQ(n, 8);
  EXPECT_STREQ(back.name, L"M1");
  EXPECT_STREQ(back.steelGrade, L"B500B");
  EXPECT_STREQ(project.m_matName, L"1-M1");
  wap_matbar_list_free(readBars);
  wap_matbar_list_free(readBands);
}

TEST_F(Tec, ErrorBarsRefuseTheFileForNonExperts) {
  RollMat m = mat(L"M1");
  MatBar* b = bars();
  b->next->state = MAT_STATE_ERROR;
  EXPECT_EQ(wap_tec_write(&m, b, nullptr), WAP_TEC_REFUSED);
  EXPECT_TRUE(has(fresh(), L"Mat M1 heeft foutieve staven."));
  EXPECT_FALSE(fs::exists(install_.dir() / "RAVEZE" / "1-M1.TEC"));
  // A bar emptied by a join is not written and does not count.
  b->next->state = MAT_STATE_NOT_TAKEN;
  ASSERT_EQ(wap_tec_write(&m, b, nullptr), WAP_TEC_WRITTEN);
  std::string text = file("1-M1.TEC");
  EXPECT_EQ(count(std::wstring(text.begin(), text.end()), L"\r\n"), 12);
  wap_matbar_list_free(b);
}

// A bar or mat value the file's ten-character fields cannot hold (a
// diameter of NaN or 1e308 from a bar's record, a negative length, a
// position beyond the field) writes no file, which would read back as
// unreadable, and names the entity that holds it.
TEST_F(Tec, ValuesTheFieldsCannotHoldWriteNoFile) {
  const double p0[3] = {0, 0, 0}, p1[3] = {4000, 0, 0};
  resbuf* l = acutBuildList(RTDXF0, L"LINE", 10, p0, 11, p1, 0);
  ASSERT_EQ(acdbEntMake(l), RTNORM);
  acutRelRb(l);
  EntityName line;
  zv_entlast(&line);
  EntityRecord rec(line, nullptr);
  wchar_t handle[32] = L"";
  rec.GetString(5, handle);
  struct Case {
    const char* what;
    std::function<void(RollMat&, MatBar*)> spoil;
  } cases[] = {
      {"diameter NaN", [](RollMat&, MatBar* b) { b->diameter = NAN; }},
      {"diameter 1e308", [](RollMat&, MatBar* b) { b->diameter = 1e308; }},
      {"negative diameter", [](RollMat&, MatBar* b) { b->diameter = -10; }},
      {"position", [](RollMat&, MatBar* b) { b->number = INT32_MIN; }},
      {"start far away", [](RollMat&, MatBar* b) { b->start.x = -1e12; }},
      {"mat weight NaN", [](RollMat& m, MatBar*) { m.weight = NAN; }},
  };
  for (const Case& c : cases) {
    RollMat m = mat(L"M1");
    m.block = line;
    MatBar* b = bars();
    b->next->line = line;
    c.spoil(m, b->next);
    fresh();
    EXPECT_EQ(wap_tec_write(&m, b, nullptr), WAP_TEC_UNUSABLE) << c.what;
    EXPECT_TRUE(has(fresh(), L"Mat M1: object " + std::wstring(handle) + L" heeft een getal")) << c.what;
    EXPECT_FALSE(fs::exists(install_.dir() / "RAVEZE" / "1-M1.TEC")) << c.what;
    wap_matbar_list_free(b);
  }
}

TEST_F(Tec, NameFromDrawingTextsStaysInTheFolder) {
  CProjData project;
  wap_projdata_set_drawing_number(&project, L"..\\..\\TMP");
  struct {
    const wchar_t* format;
    const wchar_t* mat;
    const wchar_t* name;
  } cases[] = {{L"<PROJNUM>-<MATNAAM>", L"M1", L"1-M1"},
               {L"<DRAWNUM>-<MATNAAM>", L"M1", L"______TMP-M1"},
               {L"<MATNAAM>", L"C:/x", L"C__x"},
               {L"<MATNAAM>", L"..", L"__"},
               {L"<MATNAAM>", L"M1.", L"M1_"},
               {L"<MATNAAM>", L"lpt\u00B9", L"_lpt\u00B9"},
               {L"<MATNAAM>", L"con", L"_con"},
               {L"<MATNAAM>", L"COM3", L"_COM3"},
               {L"<MATNAAM>", L"COM", L"COM"}};
  for (const auto& c : cases) {
    ASSERT_EQ(zv_set_ini(wap_settings_ini(), L"RAVEZE Detailtekening", L"MatBestandFormaat", ZV_T_STRING,
                         c.format),
              0);
    EXPECT_EQ(wap_tec_file_name(project, c.mat), c.name) << c.format << L" " << c.mat;
  }
}

// Links that came with the drawing's folder: a production file of the
// mat's name that is a link, or a RAVEZE folder that is one, is never
// written through; the file it points to stays, and the mat is named.
TEST_F(Tec, LinksInTheDrawingsFolderAreNotWrittenThrough) {
  fs::create_directories(install_.dir() / "ELDERS");
  install_.write("ELDERS/victim.txt", "victim\n");
  fs::create_directories(install_.dir() / "RAVEZE");
  fs::create_symlink("../ELDERS/victim.txt", install_.dir() / "RAVEZE" / "1-M1.TEC");
  RollMat m = mat(L"M1");
  MatBar* b = bars();
  EXPECT_EQ(wap_tec_write(&m, b, nullptr), WAP_TEC_NO_FILE);
  EXPECT_TRUE(has(fresh(), L"Mat M1: het productiebestand")) << fresh();
  EXPECT_EQ(install_.read("ELDERS/victim.txt"), "victim\n");
  EXPECT_TRUE(fs::is_symlink(install_.dir() / "RAVEZE" / "1-M1.TEC"));
  wap_matbar_list_free(b);

  fs::remove_all(install_.dir() / "RAVEZE");
  fs::create_directory_symlink("ELDERS", install_.dir() / "RAVEZE");
  m = mat(L"M1");
  b = bars();
  EXPECT_EQ(wap_tec_write(&m, b, nullptr), WAP_TEC_NO_FOLDER);
  EXPECT_TRUE(has(fresh(), L"is een koppeling naar een andere plaats"));
  EXPECT_EQ(std::distance(fs::directory_iterator(install_.dir() / "ELDERS"), fs::directory_iterator()), 1);
  wap_matbar_list_free(b);
}

// One command never overwrites a production file it wrote for an earlier
// mat: two mats of one name (a copied mat), names that become one file
// name once their unsafe characters are replaced, or differ in case only.
TEST_F(Tec, AFileWrittenEarlierInTheCommandIsKept) {
  const struct {
    const wchar_t* first;
    const wchar_t* second;
    const char* file;
  } cases[] = {{L"M1", L"M1", "1-M1.TEC"}, {L"M/1", L"M:1", "1-M_1.TEC"}, {L"M1", L"m1", "1-M1.TEC"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    fs::remove_all(install_.dir() / "RAVEZE");
    WapTecWritten written;
    RollMat m = mat(c.first);
    MatBar* b = bars();
    ASSERT_EQ(wap_tec_write(&m, b, nullptr, &written), WAP_TEC_WRITTEN);
    wap_matbar_list_free(b);
    const std::string first = file(c.file);
    m = mat(c.second);
    m.weight = 99;
    b = bars();
    fresh();
    EXPECT_EQ(wap_tec_write(&m, b, nullptr, &written), WAP_TEC_TAKEN);
    const std::wstring t = fresh();
    EXPECT_TRUE(has(t, L"Mat " + std::wstring(c.second) + L": het productiebestand")) << t;
    EXPECT_TRUE(has(t, L"is in deze opdracht al voor mat " + std::wstring(c.first) + L" geschreven")) << t;
    EXPECT_EQ(file(c.file), first);
    wap_matbar_list_free(b);
  }
}

TEST_F(Tec, FolderOrFileThatCannotBeMadeIsReported) {
  // A file where the folder should be.
  install_.write("RAVEZE", "no folder");
  RollMat m = mat(L"M1");
  MatBar* b = bars();
  EXPECT_EQ(wap_tec_write(&m, b, nullptr), WAP_TEC_NO_FOLDER);
  EXPECT_TRUE(has(fresh(), L"Mat M1: de map")) << fresh();
  wap_matbar_list_free(b);
}

class TecVersion2 : public Tec {
 protected:
  void SetUp() override {
    version_ = "2";
    Tec::SetUp();
  }
};

TEST_F(TecVersion2, OtherVersionLeavesTheFileAndReadsNothing) {
  writeFile("1-M1.TEC", "old contents\r\n");
  RollMat m = mat(L"M1");
  MatBar* b = bars();
  EXPECT_EQ(wap_tec_write(&m, b, nullptr), WAP_TEC_VERSION);
  EXPECT_TRUE(has(fresh(), L"bestandsversie wordt niet ondersteund"));
  EXPECT_EQ(file("1-M1.TEC"), "old contents\r\n");
  wap_matbar_list_free(b);
  RollMat back;
  MatBar *bars = nullptr, *bands = nullptr;
  EXPECT_EQ(read(L"1-M1", &back, &bars, &bands), 1);
  EXPECT_EQ(bars, nullptr);
}

// A header for reading tests: size x 2000, size y 600, offset, band count.
std::string header(double offset, int bands) {
  return wap_tec_header_line(7, L"Proef", L"R1", 600, 2000, 12, L"B500B", L"01.02.2026", offset, bands) + "\r\n";
}

TEST_F(Tec, ReaderEdgeCases) {
  // Positions 1, 3, 4, 5: the 1 becomes 6; an empty line gives no bar; a
  // negative offset puts the first band at x0 + 250, numbered 2; bands are
  // clipped to the bars crossing them (one bar: a point), and a band no bar
  // crosses keeps its full height.
  writeFile("A.TEC", header(-250, 4) + wap_tec_bar_line(0, 600, 600, 1000, 10, 1) + "\r\n\r\n" +
                         wap_tec_bar_line(0, 300, 600, 1000, 10, 3) + "\r\n" +
                         wap_tec_bar_line(0, 0, 600, 1000, 10, 4) + "\r\n" +
                         wap_tec_bar_line(1500, 0, 600, 500, 10, 5) + "\r\n\r\n");
  RollMat m;
  MatBar *bars = nullptr, *bands = nullptr;
  ASSERT_EQ(read(L"A", &m, &bars, &bands), 0);
  std::vector<int> numbers;
  for (MatBar* b = bars; b; b = b->next) numbers.push_back(b->number);
  EXPECT_EQ(numbers, (std::vector<int>{6, 3, 4, 5}));
  std::vector<std::vector<double>> got;
  for (MatBar* b = bands; b; b = b->next) got.push_back({double(b->number), b->start.x, b->start.y, b->end.y});
  EXPECT_EQ(got, (std::vector<std::vector<double>>{
                     {2, 250, 0, -600}, {3, 750, 0, -600}, {4, 1250, 0, -600}, {5, 1750, -600, -600}}));
  wap_matbar_list_free(bars);
  wap_matbar_list_free(bands);
  bars = bands = nullptr;

  // Positions 2, 3, 4 without 1 keep their numbers; a line longer than 149
  // characters is read as two bars.
  std::string longLine = wap_tec_bar_line(0, 600, 600, 1000, 10, 2) + std::string(100, ' ') +
                         wap_tec_bar_line(0, 0, 600, 1000, 10, 4);
  writeFile("B.TEC", header(50, 2) + longLine + "\r\n" + wap_tec_bar_line(0, 300, 600, 1000, 10, 3) + "\r\n\r\n");
  ASSERT_EQ(read(L"B", &m, &bars, &bands), 0);
  numbers.clear();
  for (MatBar* b = bars; b; b = b->next) numbers.push_back(b->number);
  // The second part of the long line is a bar of its own, its columns
  // shifted; the rest keep their numbers.
  ASSERT_EQ(numbers.size(), 3u);
  EXPECT_EQ(numbers[0], 2);
  EXPECT_EQ(numbers[2], 3);
  wap_matbar_list_free(bars);
  wap_matbar_list_free(bands);
  bars = bands = nullptr;

  // A missing file reads nothing.
  EXPECT_EQ(read(L"GEEN", &m, &bars, &bands), 1);
}

TEST_F(Tec, ReaderSurvivesMangledFiles) {
  std::string good = header(-250, 9) + wap_tec_bar_line(0, 600, 600, 1000, 10, 1) + "\r\n" +
                     wap_tec_bar_line(0, 0, 600, 2000, 12, 3) + "\r\n\r\n";
  std::mt19937 random(2026);
  for (int run = 0; run < 1500; ++run) {
    std::string text = good;
    int edits = 1 + int(random() % 8);
    for (int e = 0; e < edits; ++e) {
      size_t at = text.empty() ? 0 : random() % text.size();
      switch (random() % 4) {
        case 0: if (!text.empty()) text[at] = char(random() % 256); break;
        case 1: text.insert(at, 1 + random() % 200, char(random() % 256)); break;
        case 2: text.erase(at, random() % 60); break;
        default: text.insert(at, "1e308 -1e308 nan inf 99999999999 "); break;
      }
    }
    writeFile("F.TEC", text);
    RollMat m;
    MatBar *bars = nullptr, *bands = nullptr;
    read(L"F", &m, &bars, &bands);
    int n = 0;
    for (MatBar* b = bands; b; b = b->next) ++n;
    EXPECT_LE(n, WAP_TEC_MAX_BANDS);
    wap_matbar_list_free(bars);
    wap_matbar_list_free(bands);
  }
}

// A number that is no finite decimal within its field refuses the whole
// file with the line that holds it; the mat and the lists stay empty. Each
// case puts its text over one field of a good file (header or second bar).
TEST_F(Tec, NumbersOutsideTheirFieldsRefuseTheFile) {
  const std::string bar = wap_tec_bar_line(0, 600, 600, 1000, 10, 3);
  struct Case {
    int line;         // 1 header, 3 the second bar
    size_t column;    // first column of the 10 the text replaces
    const char* text;
  } cases[] = {
      {3, 2, "       inf"}, {3, 13, "       nan"}, {3, 24, "     1e308"}, {3, 35, "      -1.5"},
      {3, 2, "0x7fffffff"}, {3, 24, "12345678901234567890"}, {3, 35, "    10abc "}, {1, 51, "     -1e30"},
      {1, 62, "      -inf"}, {1, 117, "1000000000000"}, {1, 106, "       NAN"}, {1, 73, "        -5"},
  };
  for (const Case& c : cases) {
    std::string head = header(50, 4), second = bar;
    std::string& line = c.line == 1 ? head : second;
    line.replace(c.column - 1, std::min(std::strlen(c.text), line.size() - (c.column - 1)), c.text);
    writeFile("S.TEC", head + bar + "\r\n" + second + "\r\n\r\n");
    RollMat m;
    MatBar *bars = nullptr, *bands = nullptr;
    int32_t badLine = 0;
    m = RollMat{};
    wcscpy(m.name, L"S");
    EXPECT_EQ(wap_tec_read(nullptr, &m, &bars, &bands, nullptr, &badLine), 2) << c.text;
    EXPECT_EQ(badLine, c.line) << c.text;
    EXPECT_EQ(bars, nullptr);
    EXPECT_EQ(bands, nullptr);
    EXPECT_EQ(m.size[0], 0);
    EXPECT_EQ(m.name, std::wstring(L"S"));
  }
  // Fields left empty (an older or shortened file) still read as 0, and
  // decimals are taken.
  writeFile("K.TEC", header(50, 4) + "          0       1500     1000.5\r\n\r\n");
  RollMat m;
  MatBar *bars = nullptr, *bands = nullptr;
  ASSERT_EQ(read(L"K", &m, &bars, &bands), 0);
  ASSERT_NE(bars, nullptr);
  EXPECT_EQ(bars->end.x, 1000.5);
  EXPECT_EQ(bars->diameter, 0);
  wap_matbar_list_free(bars);
  wap_matbar_list_free(bands);
}

}  // namespace
