// The production drawing of a mat: the page mapper's set-up and scales, the
// grouping and placing of bar labels, the stamp-field parser, the weight
// table, and whole mats printed to PDF and previewed from their production
// files, checked against the recorded drawing calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/codec.h"
#include "platform/hostapi.h"
#include "raveze/engine/wap_laying_strips.h"
#include "raveze/engine/wap_mat_geom.h"
#include "raveze/production/wap_mat_render.h"
#include "raveze/production/wap_page_mapper.h"
#include "raveze/production/wap_render_labels.h"
#include "raveze/production/wap_render_stamp.h"
#include "raveze/production/wap_tec.h"
#include "raveze/wap_rollmat.h"
#include "raveze_fixture.h"
#include "scenario_util.h"
#include "win32/gdi.h"
#include "win32/print.h"

namespace {

namespace fs = std::filesystem;
using arv::GdiCall;

// An A4 or A3 printer context as the viewer makes it (A3 landscape).
HDC printer(bool a3) {
  DEVMODEW dm{};
  dm.dmSize = sizeof dm;
  dm.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
  dm.dmPaperSize = a3 ? DMPAPER_A3 : DMPAPER_A4;
  dm.dmOrientation = a3 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  return CreateDCW(L"WINSPOOL", L"Arvelon PDF", nullptr, &dm);
}

// ---- Page mapper ------------------------------------------------------------

struct SetUpCase {
  const char* what;
  int32_t a3;
  double paperW, paperH;   // printable area given, mm
  double reduction;
  double paperWidth, paperHeight;  // after the set-up
  double offsetXmm, offsetYmm;
};

class MapperSetUp : public ::testing::TestWithParam<SetUpCase> {};

TEST_P(MapperSetUp, SheetReductionAndPageOrigin) {
  const SetUpCase& c = GetParam();
  HDC dc = printer(false);
  RECT r{0, 0, 4725, 6780};
  PageMapper m(dc, r, MAPPER_PRINT, c.a3, 1, c.paperW, c.paperH);
  EXPECT_DOUBLE_EQ(m.reduction, c.reduction);
  EXPECT_DOUBLE_EQ(m.paperWidth, c.paperWidth);
  EXPECT_DOUBLE_EQ(m.paperHeight, c.paperHeight);
  EXPECT_DOUBLE_EQ(m.pageOffsetXmm, c.offsetXmm);
  EXPECT_DOUBLE_EQ(m.pageOffsetYmm, c.offsetYmm);
  EXPECT_EQ(m.pageOffsetX, static_cast<int32_t>(c.offsetXmm / (c.paperWidth / 4725)));
  // The origin 27.5 mm right of and 15 mm below the page origin.
  EXPECT_EQ(m.originX, static_cast<int32_t>(27.5 / m.mmPerDeviceX) + m.pageOffsetX);
  EXPECT_EQ(m.originY, static_cast<int32_t>(15 / m.mmPerDeviceY) + m.pageOffsetY);
  // Pens and fonts are reduced with the sheet.
  m.SetPen(PS_SOLID, 10, -1);
  EXPECT_EQ(m.penWidth, static_cast<int32_t>(10 * c.reduction));
  m.SetFont(7, 0, 100);
  EXPECT_EQ(m.fontHeight, static_cast<int32_t>(7 / 72.0 * 254 * c.reduction * 2));
  DeleteDC(dc);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapperSetUp,
    ::testing::Values(SetUpCase{"A4 portrait", 0, 200, 287, 1.0, 200, 287, 10, 10},
                      SetUpCase{"A3 layout on A4 landscape", 1, 287, 200, MAPPER_A3_REDUCTION, 410, 287, 10, 10},
                      SetUpCase{"A3 layout on an A3 printer", 1, 410, 287, 1.0, 410, 287, 10, 10},
                      SetUpCase{"A4 on a small printable area", 0, 180, 277, 1.0, 180, 277, 0, 5}));

struct ScaleCase {
  int32_t fit;
  double sizeX, sizeY;
  double widthMm, heightMm;   // the mat on paper
};

class MapperScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(MapperScale, FitsOrPrintsAtOneToHundred) {
  const ScaleCase& c = GetParam();
  HDC dc = printer(false);
  PageMapper m(dc, RECT{0, 0, 4725, 6780}, MAPPER_PRINT, 0, c.fit, 200, 287);
  m.SetScale(c.sizeX, c.sizeY);
  EXPECT_NEAR(c.sizeX * m.scaleX * m.mmPerDeviceX, c.widthMm, 1e-9);
  EXPECT_NEAR(c.sizeY * m.scaleY * m.mmPerDeviceY, c.heightMm, 1e-9);
  DeleteDC(dc);
}

INSTANTIATE_TEST_SUITE_P(Cases, MapperScale,
                         ::testing::Values(ScaleCase{1, 6000, 2400, 150, 60},    // limited by its width
                                           ScaleCase{1, 3000, 6000, 75, 150},    // limited by its height
                                           ScaleCase{1, 6000, 24000, 37.5, 150},
                                           ScaleCase{0, 6000, 24000, 60, 240}));  // 1:100

TEST(MapperPreview, FitsTheMatIntoTheControlAndCentresIt) {
  HDC dc = CreateCompatibleDC(nullptr);
  PageMapper wide(dc, RECT{0, 0, 400, 300}, MAPPER_PREVIEW, 0, 1, 0, 0);
  EXPECT_EQ(wide.originX, 20);
  EXPECT_EQ(wide.originY, 15);
  wide.SetScale(6000, 2400);
  EXPECT_DOUBLE_EQ(wide.scaleX, 0.06);   // 360 of 400 units wide
  EXPECT_DOUBLE_EQ(wide.scaleY, 0.06);
  EXPECT_EQ(wide.originX, 20);
  EXPECT_EQ(wide.originY, 78);           // (300 - 144) / 2
  EXPECT_DOUBLE_EQ(wide.mmPerDeviceX, 1.0);
  PageMapper high(dc, RECT{0, 0, 400, 300}, MAPPER_PREVIEW, 0, 1, 0, 0);
  high.SetScale(1000, 5400);
  EXPECT_DOUBLE_EQ(high.scaleX, 0.05);   // 270 of 300 units high
  EXPECT_EQ(high.originX, 175);          // (400 - 50) / 2
  EXPECT_EQ(high.originY, 15);
  DeleteDC(dc);
}

TEST(MapperPens, EveryChangeReplacesThePenAndReleaseGivesTheDeviceItsOwnBack) {
  HDC dc = printer(false);
  HGDIOBJ own = SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, own);
  {
    PageMapper m(dc, RECT{0, 0, 4725, 6780}, MAPPER_PRINT, 0, 1, 200, 287);
    m.SetPen(PS_SOLID, 10, RGB(255, 0, 0));
    m.SetPenStyle(PS_DASH);
    m.LinePaper(0, 0, 10, 0, MAPPER_PAGE);
    const auto& calls = arv::gdi_recording_of_dc(dc).calls;
    EXPECT_EQ(calls.back().penStyle, PS_DASH);
    EXPECT_EQ(calls.back().penWidth, 10);
    EXPECT_EQ(calls.back().penColor, RGB(255, 0, 0));
    EXPECT_EQ(calls.back().pts[0].x, m.PaperX(10) + m.pageOffsetX);
  }
  // The device's own pen is selected again (selecting returns it).
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), own);
  DeleteDC(dc);
}

// ---- Bar labels ---------------------------------------------------------------

std::vector<BarLabel> bars_at(std::initializer_list<double> distances, double start = 0, double end = 4000) {
  std::vector<BarLabel> v;
  for (double d : distances) v.push_back(wap_bar_label(3, 10, d, start, end, end - start));
  return v;
}

struct RunCase {
  const char* what;
  std::vector<BarLabel> bars;
  std::vector<std::vector<double>> runs;   // members of each run, in order
  std::vector<double> spacings;            // spacing of the runs of two or more
};

class LabelRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(LabelRuns, GroupsBarsOfEqualSpacing) {
  RunCase c = GetParam();
  std::vector<BarLabel> runs = wap_label_runs(c.bars);
  ASSERT_EQ(runs.size(), c.runs.size()) << c.what;
  size_t s = 0;
  for (size_t k = 0; k < runs.size(); ++k) {
    EXPECT_EQ(runs[k].members, c.runs[k]) << c.what << " run " << k;
    EXPECT_EQ(runs[k].memberCount, static_cast<int32_t>(c.runs[k].size()));
    if (runs[k].memberCount > 1) {
      EXPECT_DOUBLE_EQ(runs[k].spacing, c.spacings[s++]) << c.what;
    }
  }
  for (const BarLabel& b : c.bars) EXPECT_EQ(b.labelled, 1) << c.what;
}

std::vector<BarLabel> apart_spans() {
  std::vector<BarLabel> v = bars_at({100, 250}, 0, 1000);
  std::vector<BarLabel> w = bars_at({400}, 2000, 3000);
  v.insert(v.end(), w.begin(), w.end());
  return v;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelRuns,
    ::testing::Values(RunCase{"eleven at 150", bars_at({0, 150, 300, 450, 600, 750, 900, 1050, 1200, 1350, 1500}),
                              {{0, 150, 300, 450, 600, 750, 900, 1050, 1200, 1350, 1500}}, {150}},
                      RunCase{"four at 150 and one apart", bars_at({900, 100, 550, 250, 400}),
                              {{100, 250, 400, 550}, {900}}, {150}},
                      RunCase{"steps over 1000 are no spacing", bars_at({0, 1200}), {{0}, {1200}}, {}},
                      RunCase{"spans that do not overlap", apart_spans(), {{100, 250}, {400}}, {150}}));

BarLabel run_of(std::vector<double> members, double start, double end) {
  BarLabel r = wap_bar_label(3, 10, members.front(), start, end, end - start);
  r.members = members;
  r.memberCount = static_cast<int32_t>(members.size());
  r.labelled = 1;
  return r;
}

TEST(LabelPlace, AwayFromBandsAndFromInterleavingRuns) {
  // The first placement (a fifth into the span) lands within the gap of
  // a band: the line moves to band + gap + 1.
  std::vector<BarLabel> runs = {run_of({0, 150, 300}, 0, 1000)};
  double bands[] = {199, 1000};
  wap_label_place(runs, bands, 2, 30);
  EXPECT_DOUBLE_EQ(runs[0].labelX, 230);
  // The mat's right end (the last entry) is no band.
  runs = {run_of({0, 150, 300}, 0, 1000)};
  double end[] = {210};
  wap_label_place(runs, end, 1, 30);
  EXPECT_DOUBLE_EQ(runs[0].labelX, 200);
  // Two narrow runs with interleaving distances: the one ending higher
  // keeps its place, the other cannot be placed inside its span and ends
  // 10 mat mm right of its start.
  runs = {run_of({0, 100, 200}, 0, 20), run_of({50, 150, 250}, 0, 20)};
  wap_label_place(runs, nullptr, 0, 30);
  EXPECT_DOUBLE_EQ(runs[0].labelX, 10);
  EXPECT_DOUBLE_EQ(runs[1].labelX, 16);
  // Single bars are never placed.
  runs = {run_of({0}, 0, 1000)};
  wap_label_place(runs, nullptr, 0, 30);
  EXPECT_DOUBLE_EQ(runs[0].labelX, -1);
}

// The grouping and placing as first written: every start bar and step of
// the candidates counted along the records for each run, and each line
// kept clear of every placed line. The fast searches must give what these
// give, run for run and line for line.
namespace plain {

bool same(double a, double b) { return std::fabs(a - b) <= 0.000001; }
bool overlaps(const BarLabel& l, double start, double end) { return l.xStart <= end && l.xEnd >= start; }

int32_t run_count(const std::vector<BarLabel>& l, size_t a, size_t end, double d, double from, double to) {
  int32_t count = 0;
  double last = l[a].distance;
  for (size_t k = a + 1; k < end; ++k) {
    if (l[k].labelled || !overlaps(l[k], from, to)) continue;
    if (same(l[k].distance, last + d)) {
      ++count;
      last = l[k].distance;
    }
  }
  return count;
}

std::vector<BarLabel> runs(std::vector<BarLabel>& l) {
  std::stable_sort(l.begin(), l.end(), [](const BarLabel& a, const BarLabel& b) {
    if (!same(a.length, b.length)) return a.length < b.length;
    if (a.position != b.position) return a.position < b.position;
    if (!same(a.distance, b.distance)) return a.distance < b.distance;
    return a.xStart < b.xStart;
  });
  std::vector<BarLabel> out;
  bool formed = true;
  while (formed) {
    formed = false;
    double bestSpacing = 10.0;
    size_t i = 0;
    while (i < l.size()) {
      if (l[i].labelled) {
        ++i;
        continue;
      }
      size_t end = i + 1;
      while (end < l.size() && l[end].position == l[i].position) ++end;
      double from = l[i].xStart, to = l[i].xEnd;
      size_t best = i;
      int32_t bestCount = 0;
      for (size_t a = i; a < end; ++a) {
        if (l[a].labelled) continue;
        for (size_t b = a + 1; b < end; ++b) {
          double d = l[b].distance - l[a].distance;
          if (d > 1000.0) break;
          int32_t count = run_count(l, a, end, d, from, to);
          if (count > bestCount) {
            bestCount = count;
            best = a;
            bestSpacing = d;
          }
        }
      }
      BarLabel run = l[best];
      l[best].labelled = 1;
      run.labelled = 1;
      run.spacing = bestSpacing;
      run.members.assign(1, l[best].distance);
      for (size_t k = best + 1; k < end; ++k) {
        if (l[k].labelled || !overlaps(l[k], from, to)) continue;
        if (!same(l[k].distance, run.members.back() + bestSpacing)) continue;
        run.members.push_back(l[k].distance);
        from = std::max(from, l[k].xStart);
        to = std::min(to, l[k].xEnd);
        l[k].labelled = 1;
      }
      run.xStart = from;
      run.xEnd = to;
      run.memberCount = static_cast<int32_t>(run.members.size());
      run.labelX = -1.0;
      out.push_back(run);
      formed = true;
      if (best == i) ++i;
    }
  }
  return out;
}

bool between(double v, double lo, double hi) { return v > lo && v < hi; }

bool interleave(const BarLabel& g, const BarLabel& h) {
  double g0 = g.members.front(), g1 = g.members.back(), h0 = h.members.front(), h1 = h.members.back();
  return between(g0, h0, h1) || between(g1, h0, h1) || between(h0, g0, g1) || between(h1, g0, g1);
}

void clear_of_runs(std::vector<BarLabel>& runs, size_t g, double gap) {
  bool again = true;
  while (again) {
    again = false;
    for (size_t h = 0; h < runs.size(); ++h) {
      if (h == g || runs[h].labelX < 0) continue;
      if (std::fabs(runs[g].labelX - runs[h].labelX) >= gap || !interleave(runs[g], runs[h])) continue;
      if (runs[g].members.back() > runs[h].members.back()) {
        runs[h].labelX += gap;
      } else {
        runs[g].labelX += gap;
        again = true;
        break;
      }
    }
  }
}

void place(std::vector<BarLabel>& runs, const double* bands, int32_t bandCount, double gap) {
  for (int pass = 0; pass < 3; ++pass) {
    for (size_t g = 0; g < runs.size(); ++g) {
      BarLabel& r = runs[g];
      if (r.memberCount < 2 || r.labelX >= 0) continue;
      double span = r.xEnd - r.xStart;
      if (pass == 0) r.labelX = g % 2 == 0 ? r.xStart + span / 5 : r.xEnd - span / 5;
      else if (pass == 1) r.labelX = r.xStart + gap / 2;
      else r.labelX = r.xStart + gap;
      bool moved = true;
      while (moved) {
        clear_of_runs(runs, g, gap);
        moved = false;
        for (int32_t k = 0; k + 1 < bandCount; ++k) {
          if (std::fabs(r.labelX - bands[k]) < gap) {
            r.labelX = bands[k] + gap + 1;
            moved = true;
            break;
          }
        }
      }
    }
    for (BarLabel& r : runs) {
      if (r.memberCount < 2 || (r.labelX >= r.xStart && r.labelX <= r.xEnd)) continue;
      r.labelX = pass < 2 ? -1.0 : r.xStart + 10.0;
    }
  }
}

}  // namespace plain

// Bars of up to three positions (one in every third set, so that the
// candidates of one position run on from one length to the next, their
// distances starting again) and two lengths (one of them within the
// tolerance of another), at steps of a few sizes that repeat, so that
// runs of two, three and more form among bars at irregular spacing, with
// bars at one distance, distances a hair apart (within the tolerance and
// just beyond it) and spans that do not all overlap.
std::vector<BarLabel> random_bars(uint32_t seed) {
  uint64_t x = seed * 0x9E3779B97F4A7C15ull + 1;
  auto next = [&x](uint32_t n) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    return uint32_t(x % n);
  };
  const double steps[] = {0, 2, 3, 5, 7.5, 150, 150.0000004, 150.000003, 400, 1000, 1000.5};
  const double lengths[] = {3000, 3000.0000002, 2000};
  std::vector<BarLabel> v;
  const uint32_t n = 1 + next(60);
  double at = next(100);
  for (uint32_t i = 0; i < n; ++i) {
    at += steps[next(11)];
    const double start = next(4) * 500.0, end = start + 500.0 + next(4) * 1000.0;
    const int32_t position = seed % 3 == 0 ? 1 : 1 + int32_t(next(3));
    BarLabel b = wap_bar_label(position, 8 + 2 * position, at, start, end, lengths[next(3)]);
    v.push_back(b);
    if (next(8) == 0) std::swap(v[next(uint32_t(v.size()))], v.back());  // not in order of distance
  }
  return v;
}

TEST(LabelRuns, SameRunsAndLinesAsThePlainSearch) {
  const double bands[] = {700, 1500, 2600, 4000};
  for (uint32_t seed = 1; seed <= 3000; ++seed) {
    std::vector<BarLabel> bars = random_bars(seed), copy = bars;
    std::vector<BarLabel> runs = wap_label_runs(bars), expected = plain::runs(copy);
    ASSERT_EQ(runs.size(), expected.size()) << "seed " << seed;
    for (size_t k = 0; k < runs.size(); ++k) {
      ASSERT_EQ(runs[k].members, expected[k].members) << "seed " << seed << " run " << k;
      ASSERT_EQ(runs[k].position, expected[k].position) << "seed " << seed << " run " << k;
      ASSERT_EQ(runs[k].spacing, expected[k].spacing) << "seed " << seed << " run " << k;
      ASSERT_EQ(runs[k].xStart, expected[k].xStart) << "seed " << seed << " run " << k;
      ASSERT_EQ(runs[k].xEnd, expected[k].xEnd) << "seed " << seed << " run " << k;
    }
    for (size_t k = 0; k < bars.size(); ++k) ASSERT_EQ(bars[k].distance, copy[k].distance) << "seed " << seed;
    const double gap = 5.0 + seed % 40;
    wap_label_place(runs, bands, 4, gap);
    plain::place(expected, bands, 4, gap);
    for (size_t k = 0; k < runs.size(); ++k)
      ASSERT_EQ(runs[k].labelX, expected[k].labelX) << "seed " << seed << " run " << k;
  }
}

// ---- Stamp fields -------------------------------------------------------------

struct FieldCase {
  const wchar_t* value;
  StampFieldResult result;
  double x = 0, y = 0, size = 0;
  uint32_t align = 0;
  int32_t weight = 0;
};

class StampFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(StampFields, Parse) {
  const FieldCase& c = GetParam();
  StampField f;
  ASSERT_EQ(wap_stamp_field_parse(c.value, &f), c.result) << arv::utf8_encode(c.value);
  if (c.result != STAMP_FIELD_DRAW) return;
  EXPECT_DOUBLE_EQ(f.x, c.x);
  EXPECT_DOUBLE_EQ(f.y, c.y);
  EXPECT_DOUBLE_EQ(f.size, c.size);
  EXPECT_EQ(f.align, c.align);
  EXPECT_EQ(f.weight, c.weight);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StampFields,
    ::testing::Values(FieldCase{L"120,15,8,RB,1", STAMP_FIELD_DRAW, 120, 15, 8, MAPPER_BOTTOM_RIGHT, 700},
                      FieldCase{L"120,15,", STAMP_FIELD_DRAW, 120, 15, 10, MAPPER_LEFT_TOP, 100},
                      FieldCase{L"10,5,9,R", STAMP_FIELD_DRAW, 10, 5, 9, MAPPER_LEFT_TOP, 100},
                      FieldCase{L"10,5,9,cb,0", STAMP_FIELD_DRAW, 10, 5, 9, MAPPER_BOTTOM_CENTRE, 100},
                      FieldCase{L"10,5,9,x,abc", STAMP_FIELD_DRAW, 10, 5, 9, MAPPER_LEFT_TOP, 100},
                      FieldCase{L"120,15", STAMP_FIELD_MALFORMED},
                      FieldCase{L"120", STAMP_FIELD_NONE},
                      FieldCase{L"", STAMP_FIELD_NONE},
                      FieldCase{L"-5,15,8,L,0", STAMP_FIELD_SKIP}));

// ---- Whole mats ---------------------------------------------------------------

class Render : public bewextest::RavezeProductionSession {
 protected:
  std::string sections() override {
    std::string s = "[Kleuren]\r\nStandaardBandKleur=3\r\nZwaartepuntsKleur=1\r\n"
                    "[RAVEZE Productietekening]\r\nMaxOverlappendeXMaten=" + maxOverlap_ + "\r\n" + stamp_;
    return s;
  }
  std::string parameters() override {
    return bewextest::RavezeProductionSession::parameters() + "Band_afm=20,1,0\r\nRing_afm=5,10,0.05\r\n";
  }
  void SetUp() override {
    bewextest::RavezeProductionSession::SetUp();
    fs::copy_file(bewextest::appdir() / "RAVSTEMPEL.BMP", install_.dir() / "RAVSTEMPEL.BMP");
  }
  // A production file of bars (x, depth below the top, length, diameter,
  // position) under a header of the given sizes and 8 bands from 50.
  void tec(const std::string& name, double sizeX, double sizeY, const std::vector<std::vector<double>>& bars,
           int32_t bands = 8) {
    std::string text = wap_tec_header_line(1, L"Parkeergarage", arv::utf8_decode(name).c_str(), sizeY, sizeX, 29,
                                           L"B500B", L"14.12.2026", 50, bands) + "\r\n";
    for (const auto& b : bars)
      text += wap_tec_bar_line(b[0], sizeY - b[1], sizeY, b[2], b[3], static_cast<int32_t>(b[4])) + "\r\n";
    text += "\r\n";
    fs::create_directories(install_.dir() / "RAVEZE");
    install_.write("RAVEZE/" + name + ".TEC", text);
  }
  // The bars of mat "1-M1": eleven 4000 mm bars of 10 mm, 150 apart.
  void m1() {
    std::vector<std::vector<double>> bars;
    for (int i = 0; i <= 10; ++i) bars.push_back({0, 150.0 * i, 4000, 10, 3});
    tec("1-M1", 4000, 1500, bars);
  }
  MatViewInfo info(int32_t a3 = 0, int32_t fit = 1, int32_t content = 3) {
    MatViewInfo v{};
    wcscpy(v.folder, wap_tec_folder().c_str());
    v.a3 = a3;
    v.fit = fit;
    v.content = content;
    return v;
  }
  // Prints one file into a job written to pdf_ and returns the result;
  // calls_ gets the job's recorded calls.
  int32_t print(const wchar_t* name, MatViewInfo& v, bool a3 = false) {
    HDC dc = printer(a3);
    v.paperWidth = GetDeviceCaps(dc, HORZSIZE);
    v.paperHeight = GetDeviceCaps(dc, VERTSIZE);
    RECT r{0, 0, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
    pdf_ = (install_.dir() / "print.pdf").string();
    std::wstring out = L"Z:" + arv::utf8_decode(pdf_);
    DOCINFOW doc{sizeof doc, L"Productietekening", out.c_str(), nullptr, 0};
    StartDocW(dc, &doc);
    int32_t result = wap_mat_render(dc, name, r, &v, MAPPER_PRINT);
    EndDoc(dc);
    calls_ = arv::gdi_recording_of_dc(dc).calls;
    DeleteDC(dc);
    return result;
  }
  // The texts of page n (from 1) of the last print.
  std::vector<std::wstring> texts(int page) const {
    std::vector<std::wstring> out;
    int at = 0;
    for (const GdiCall& c : calls_) {
      if (c.kind == GdiCall::StartPage) ++at;
      if (c.kind == GdiCall::Text && at == page) out.push_back(c.text);
    }
    return out;
  }
  const GdiCall* text(int page, const std::wstring& t) const {
    int at = 0;
    for (const GdiCall& c : calls_) {
      if (c.kind == GdiCall::StartPage) ++at;
      if (c.kind == GdiCall::Text && at == page && c.text == t) return &c;
    }
    return nullptr;
  }
  int pages() const {
    int n = 0;
    for (const GdiCall& c : calls_) n += c.kind == GdiCall::StartPage;
    return n;
  }
  static int count(const std::vector<std::wstring>& v, const std::wstring& t) {
    return static_cast<int>(std::count(v.begin(), v.end(), t));
  }
  static bool contains(const std::vector<std::wstring>& v, const std::wstring& part) {
    for (const auto& t : v)
      if (t.find(part) != std::wstring::npos) return true;
    return false;
  }
  std::string pdfText(int page) const { return scenario::pdf_tool(pdf_, "pdftotext", page); }

  std::string maxOverlap_ = "5";
  std::string stamp_ = "StempelType=0\r\nStempelBestand=RAVSTEMPEL\r\nStempelAfmX=120\r\nStempelAfmY=45\r\n"
                       "MatNaam=118,25,10,LB,1\r\nGewicht=78,16,8,LT,0\r\nSchaal=118,16,8,LT,0\r\n"
                       "ProjectNr=78,34,8,LT,0\r\nDatum=38,25\r\n";
  std::string pdf_;
  std::vector<GdiCall> calls_;
};

TEST_F(Render, MatAndTableOnTwoA4Pages) {
  m1();
  MatViewInfo v = info();
  ASSERT_EQ(print(L"1-M1", v), MAT_RENDER_DRAWN);
  ASSERT_EQ(pages(), 2);
  // The inner frame 180 x 267 mm through the page origin (10 mm into the
  // printable area), drawn with pen width 10.
  const double mmx = 200.0 / 4725, mmy = 287.0 / 6780;
  const int32_t ox = static_cast<int32_t>(10 / mmx), oy = static_cast<int32_t>(10 / mmy);
  size_t start = 0;
  while (calls_[start].kind != GdiCall::StartPage) ++start;
  ASSERT_EQ(calls_[start + 1].kind, GdiCall::MoveTo);
  EXPECT_EQ(calls_[start + 1].pts[0].x, ox);
  EXPECT_EQ(calls_[start + 1].pts[0].y, oy);
  EXPECT_EQ(calls_[start + 3].pts[0].x, ox + static_cast<int32_t>(180 / mmx));
  EXPECT_EQ(calls_[start + 3].pts[0].y, oy + static_cast<int32_t>(267 / mmy));
  EXPECT_EQ(calls_[start + 3].penWidth, 10);
  // The mat 150 mm wide: a bar line of 150 mm.
  bool barOf150 = false;
  for (size_t k = 1; k < calls_.size(); ++k)
    if (calls_[k].kind == GdiCall::LineTo && calls_[k].penWidth == 3 && calls_[k - 1].kind == GdiCall::MoveTo)
      barOf150 = barOf150 || calls_[k].pts[0].x - calls_[k - 1].pts[0].x == static_cast<int32_t>(4000 * (150 / mmx / 4000));
  EXPECT_TRUE(barOf150);

  std::vector<std::wstring> p1 = texts(1), p2 = texts(2);
  for (const wchar_t* t : {L"10x150", L"1500", L"4000", L"50", L"450", L"(3) 11\u00f810-150"})
    EXPECT_TRUE(count(p1, t) >= 1) << arv::utf8_encode(t);
  EXPECT_EQ(count(p1, L"500"), 7);
  EXPECT_TRUE(contains(p1, L"34.92"));
  EXPECT_TRUE(contains(p1, L"blad 1 van 2"));
  EXPECT_FALSE(contains(p1, L"27.13"));
  // Page 2: the stamp and the table: bands, rings and position 3.
  EXPECT_TRUE(contains(p2, L"blad 2 van 2"));
  for (const wchar_t* t : {L"1", L"8", L"20", L"Band", L"-X-  ", L"12.00", L"1.88", L"2", L"Ring", L"0.50", L"0.40",
                           L"3", L"11", L"10", L"B500B", L"4.00", L"44.00", L"27.13"})
    EXPECT_TRUE(count(p2, t) >= 1) << arv::utf8_encode(t);
  // The stamp: its bitmap in the inner frame's bottom-right corner and its
  // fields from the settings; a field without a comma after y is reported.
  bool bitmap = false;
  for (const GdiCall& c : calls_)
    if (c.kind == GdiCall::Bitmap) {
      bitmap = true;
      EXPECT_EQ(c.pts[1].x, 4725 - ox);
      EXPECT_EQ(c.pts[1].y, 6780 - oy);
      EXPECT_EQ(c.pts[1].x - c.pts[0].x, static_cast<int32_t>(120 / mmx));
    }
  EXPECT_TRUE(bitmap);
  const GdiCall* name = text(2, L"1-M1");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->pts[0].x, 4725 - ox - static_cast<int32_t>(118 / mmx));
  EXPECT_EQ(name->pts[0].y, 6780 - oy - static_cast<int32_t>(25 / mmy));
  EXPECT_EQ(name->textAlign, static_cast<UINT>(MAPPER_BOTTOM));
  EXPECT_EQ(name->fontWeight, 700);
  EXPECT_NE(text(2, L"--"), nullptr);     // Schaal, fitted
  std::wstring t = fresh();
  EXPECT_TRUE(has(t, L"Stempelveld Datum")) << arv::utf8_encode(t);
  // The viewer's texts.
  EXPECT_STREQ(v.fileName, L"1-M1");
  EXPECT_STREQ(v.sizeText, L"Afmetingen : 4000 x 1500");
  EXPECT_STREQ(v.offsetText, L"Offset : 50");
  EXPECT_STREQ(v.steelText, L"Staalkwaliteit : B500B");
  EXPECT_DOUBLE_EQ(v.area, 6.0);
  // The PDF holds the two pages for a person to look at.
  std::string one = pdfText(1), two = pdfText(2);
  EXPECT_NE(one.find("(3) 11\xc3\xb8" "10-150"), std::string::npos) << one;
  EXPECT_NE(two.find("27.13"), std::string::npos) << two;
  EXPECT_EQ(pdfText(3).find("27.13"), std::string::npos);
}

// The printer has 600 dpi: the labels' fonts are twice the height they
// have on a 300-dpi device, and so are their offsets from the bars, so that
// no bar runs through its own label.
TEST_F(Render, BarLabelsStandClearOfTheirBarsOnAFineDevice) {
  tec("1-M2", 4000, 1500, {{0, 300, 4000, 12, 3}, {0, 600, 2000, 8, 4}, {0, 750, 2000, 8, 4}});
  MatViewInfo v = info();
  ASSERT_EQ(print(L"1-M2", v), MAT_RENDER_DRAWN);
  // The bars' lines (pen width 3, horizontal) by their device y.
  std::vector<int> barYs;
  for (size_t k = 1; k < calls_.size(); ++k)
    if (calls_[k].kind == GdiCall::LineTo && calls_[k].penWidth == 3 && calls_[k - 1].kind == GdiCall::MoveTo &&
        calls_[k].pts[0].y == calls_[k - 1].pts[0].y && calls_[k].pts[0].x != calls_[k - 1].pts[0].x)
      barYs.push_back(calls_[k].pts[0].y);
  std::sort(barYs.begin(), barYs.end());
  // The single bar's label hangs from its top-left corner, above the bar:
  // the first bar line below the label's top is its bar.
  const GdiCall* single = text(1, L"(3) 1\u00f812");
  ASSERT_NE(single, nullptr);
  ASSERT_EQ(single->textAlign, static_cast<UINT>(MAPPER_LEFT_TOP));
  EXPECT_GT(single->fontHeight, 40);
  auto bar = std::lower_bound(barYs.begin(), barYs.end(), single->pts[0].y);
  ASSERT_NE(bar, barYs.end());
  EXPECT_LE(single->pts[0].y + single->fontHeight, *bar) << "the bar crosses its label";
  EXPECT_EQ(*bar - single->pts[0].y, 50);
  // The run's text stands 30 device units right of its dimension line.
  const GdiCall* run = text(1, L"(4) 2\u00f88-150");
  ASSERT_NE(run, nullptr);
  int lineX = -1;
  for (size_t k = 1; k < calls_.size(); ++k)
    if (calls_[k].kind == GdiCall::LineTo && calls_[k - 1].kind == GdiCall::MoveTo &&
        calls_[k].pts[0].x == calls_[k - 1].pts[0].x && calls_[k].pts[0].y == run->pts[0].y &&
        calls_[k - 1].pts[0].y < calls_[k].pts[0].y)
      lineX = calls_[k].pts[0].x;
  ASSERT_GE(lineX, 0);
  EXPECT_EQ(run->pts[0].x - lineX, 30);
}

TEST_F(Render, OneSheetOfA3AndSinglePagesOfA4) {
  m1();
  MatViewInfo v = info(1);
  ASSERT_EQ(print(L"1-M1", v, true), MAT_RENDER_DRAWN);
  EXPECT_EQ(pages(), 1);
  EXPECT_TRUE(contains(texts(1), L"blad 1 van 1"));
  EXPECT_TRUE(contains(texts(1), L"27.13"));
  v = info(0, 1, MATVIEW_MAT);
  print(L"1-M1", v);
  EXPECT_EQ(pages(), 1);
  EXPECT_FALSE(contains(texts(1), L"27.13"));
  v = info(0, 1, MATVIEW_TABLE);
  print(L"1-M1", v);
  EXPECT_EQ(pages(), 1);
  EXPECT_TRUE(contains(texts(1), L"27.13"));
  EXPECT_FALSE(contains(texts(1), L"10x150"));
}

TEST_F(Render, AMatTooHighForOneToHundredIsRefusedAndFitsWhenFitted) {
  tec("HOOG", 6000, 24000, {{0, 0, 6000, 10, 3}, {0, 24000, 6000, 10, 3}});
  MatViewInfo v = info(0, 0);
  EXPECT_EQ(print(L"HOOG", v), MAT_RENDER_REFUSED);
  EXPECT_EQ(pages(), 0);
  std::wstring t = fresh();
  EXPECT_TRUE(has(t, L"RAVEZE gebieden")) << arv::utf8_encode(t);
  EXPECT_TRUE(has(t, L"Mat HOOG is op schaal 1:100 te groot")) << arv::utf8_encode(t);
  EXPECT_TRUE(has(t, L"Passend verschalen")) << arv::utf8_encode(t);
  v = info(0, 1);
  ASSERT_EQ(print(L"HOOG", v), MAT_RENDER_DRAWN);
  // The overall height's line runs from 1 mm above to 1 mm below the mat:
  // 152 mm on paper.
  const double mmy = 287.0 / 6780;
  bool found = false;
  for (size_t k = 1; k < calls_.size(); ++k)
    if (calls_[k].kind == GdiCall::LineTo && calls_[k - 1].kind == GdiCall::MoveTo &&
        calls_[k].pts[0].x == calls_[k - 1].pts[0].x &&
        std::abs((calls_[k].pts[0].y - calls_[k - 1].pts[0].y) * mmy - 152) < 0.1)
      found = true;
  EXPECT_TRUE(found);
}

TEST_F(Render, AFileWithoutBarsPreviewsEmptyAndIsNotPrinted) {
  tec("LEEG", 4000, 1500, {});
  MatViewInfo v = info(0, 1, 1);
  EXPECT_EQ(print(L"LEEG", v), MAT_RENDER_REFUSED);
  EXPECT_EQ(pages(), 0);
  EXPECT_TRUE(has(fresh(), L"Het productiebestand LEEG bevat geen staven"));
  v = info(0, 1, 1);
  EXPECT_EQ(print(L"ONTBREEKT", v), MAT_RENDER_REFUSED);
  EXPECT_EQ(pages(), 0);
  HDC dc = CreateCompatibleDC(nullptr);
  v = info(0, 1, 1);
  EXPECT_EQ(wap_mat_render(dc, L"LEEG", RECT{0, 0, 400, 300}, &v, MAPPER_PREVIEW), MAT_RENDER_DRAWN);
  EXPECT_TRUE(arv::gdi_recording_of_dc(dc).calls.empty());
  EXPECT_EQ(v.content, 3);
  DeleteDC(dc);
}

// A file with a number out of its field: the viewer's text names it
// unreadable with its line, a print is refused with a message and draws
// nothing. Huge sizes within the fields still print inside the device's
// coordinates.
TEST_F(Render, AnUnreadableFileIsNamedWithItsLineAndNotPrinted) {
  m1();
  std::string text = install_.read("RAVEZE/1-M1.TEC");
  const size_t third = text.find('\n', text.find('\n', text.find('\n') + 1) + 1) + 1;
  text.replace(third + 1, 10, "      1e99");
  install_.write("RAVEZE/SLECHT.TEC", text);
  MatViewInfo v = info(0, 1, 3);
  EXPECT_EQ(print(L"SLECHT", v), MAT_RENDER_REFUSED);
  EXPECT_EQ(pages(), 0);
  std::wstring t = fresh();
  EXPECT_TRUE(has(t, L"Het productiebestand SLECHT.TEC is onleesbaar")) << arv::utf8_encode(t);
  EXPECT_TRUE(has(t, L"Regel 4 ")) << arv::utf8_encode(t);
  HDC dc = CreateCompatibleDC(nullptr);
  v = info(0, 1, 1);
  EXPECT_EQ(wap_mat_render(dc, L"SLECHT", RECT{0, 0, 400, 300}, &v, MAPPER_PREVIEW), MAT_RENDER_DRAWN);
  EXPECT_TRUE(arv::gdi_recording_of_dc(dc).calls.empty());
  EXPECT_EQ(std::wstring(v.fileText), L"Bestand SLECHT.TEC onleesbaar (regel 4)");
  DeleteDC(dc);

  std::vector<std::vector<double>> bars;
  for (int i = 0; i < 3; ++i) bars.push_back({0, 1e9 * i, 9e9, 10, 3});
  bars.push_back({0, 5, 9e9, 10, 3});
  tec("GROOT", 9e9, 2e9, bars);
  v = info(0, 1, 3);
  EXPECT_EQ(print(L"GROOT", v), MAT_RENDER_DRAWN);
}

TEST_F(Render, PreviewDrawsBarsBandsAndCentreLineButNoTextOrPage) {
  m1();
  HDC dc = CreateCompatibleDC(nullptr);
  MatViewInfo v = info(0, 1, 1);
  EXPECT_EQ(wap_mat_render(dc, L"1-M1", RECT{0, 0, 400, 300}, &v, MAPPER_PREVIEW), MAT_RENDER_DRAWN);
  EXPECT_EQ(v.content, 3);
  int lines = 0, dashed = 0;
  for (const GdiCall& c : arv::gdi_recording_of_dc(dc).calls) {
    EXPECT_NE(c.kind, GdiCall::Text);
    EXPECT_NE(c.kind, GdiCall::StartPage);
    if (c.kind != GdiCall::LineTo) continue;
    ++lines;
    if (c.penStyle == PS_DASH) {
      ++dashed;
      EXPECT_EQ(c.pts[0].y, 300);   // over the full height
    }
  }
  EXPECT_EQ(lines, 11 + 8 + 1);
  EXPECT_EQ(dashed, 1);
  EXPECT_STREQ(v.centreText, L"Zwaartepunt X : 2000");
  DeleteDC(dc);
}

struct ChainCase {
  const char* what;
  double sizeY;
  std::vector<double> depths;
  std::vector<std::pair<std::wstring, double>> texts;  // spacing texts and their x (mm from the origin)
};

class SpacingChain : public Render, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(SpacingChain, GroupsEqualSpacingsAndMovesCrowdedTexts) {
  const ChainCase& c = GetParam();
  std::vector<std::vector<double>> bars;
  for (double d : c.depths) bars.push_back({0, d, 4000, 10, 3});
  tec("KETTING", 4000, c.sizeY, bars);
  MatViewInfo v = info();
  ASSERT_EQ(print(L"KETTING", v), MAT_RENDER_DRAWN);
  const double mmx = 200.0 / 4725;
  const int32_t originX = static_cast<int32_t>(27.5 / mmx) + static_cast<int32_t>(10 / mmx);
  for (const auto& [t, x] : c.texts) {
    const GdiCall* call = text(1, t);
    ASSERT_NE(call, nullptr) << arv::utf8_encode(t);
    EXPECT_EQ(call->pts[0].x, originX + static_cast<int32_t>(x / mmx)) << arv::utf8_encode(t);
    EXPECT_EQ(call->fontEscapement, 900);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpacingChain,
    ::testing::Values(ChainCase{"three of 150 and one of 75", 525, {0, 150, 300, 450, 525},
                                {{L"3x150", -15.5}, {L"75", -15.5}}},
                      ChainCase{"crowded groups", 2000, {0, 10, 30, 60, 2000},
                                {{L"10", -15.5}, {L"20", -17}, {L"30", -15.5}, {L"1940", -15.5}}}));

// Bar ends 0, 10 and 4000: one pair closer than 2 mm on paper.
TEST_F(Render, BarEndValuesWithinTheLimitOfClosePairs) {
  tec("EINDEN", 4000, 1500, {{0, 0, 4000, 10, 3}, {10, 1500, 3990, 10, 3}});
  MatViewInfo v = info();
  print(L"EINDEN", v);
  const GdiCall* ten = text(1, L"10");
  ASSERT_NE(ten, nullptr);
  EXPECT_EQ(ten->textAlign, static_cast<UINT>(MAPPER_RIGHT));   // only a close left neighbour
  const GdiCall* zero = text(1, L"0");
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(zero->textAlign, static_cast<UINT>(MAPPER_BOTTOM_RIGHT));
}

class RenderNoOverlap : public Render {
 protected:
  RenderNoOverlap() { maxOverlap_ = "0"; }
};

TEST_F(RenderNoOverlap, OneClosePairSuppressesEveryBarEndValue) {
  tec("EINDEN", 4000, 1500, {{0, 0, 4000, 10, 3}, {10, 1500, 3990, 10, 3}});
  MatViewInfo v = info();
  print(L"EINDEN", v);
  EXPECT_EQ(text(1, L"10"), nullptr);
  EXPECT_EQ(text(1, L"0"), nullptr);
  EXPECT_EQ(count(texts(1), L"4000"), 1);   // the overall length only
}

TEST_F(Render, ElevenPositionsMakeTwoBlocksSideBySideWhateverThePageOffset) {
  MatBar* bars = nullptr;
  MatBar* bands = nullptr;
  for (int p = 3; p <= 11; ++p) {
    MatBar* b = wap_matbar_new({0, -150.0 * p, 0}, {1000.0 + 100 * p, -150.0 * p, 0}, 10);
    b->number = p;
    wap_matbar_append(&bars, b);
  }
  for (int k = 0; k < 12; ++k) wap_matbar_append(&bands, wap_matbar_new({500.0 * k, 0, 0}, {500.0 * k, -1500, 0}, 0));
  std::vector<WeightRow> rows = wap_weight_rows(bars, bands, L"B500B");
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[0].count, 12);
  EXPECT_NEAR(rows[0].weight, 7850e-9 * 18000 * 20 * 1, 1e-9);   // Band_afm: width x thickness
  EXPECT_EQ(rows[1].position, 2);
  EXPECT_NEAR(rows[1].weight, 0.6, 1e-9);                        // 12 rings of 0.05 kg
  EXPECT_EQ(rows[10].position, 11);
  EXPECT_DOUBLE_EQ(rows[10].total, 2100);

  // A printable area as wide as the sheet's inner frame: page offset 0.
  HDC dc = printer(false);
  {
    PageMapper m(dc, RECT{0, 0, 4725, 6780}, MAPPER_PRINT, 0, 1, 180, 287);
    ASSERT_DOUBLE_EQ(m.pageOffsetXmm, 0);
    m.SetOrigin(7.5, 10);
    wap_render_weight_table(m, bars, bands, L"B500B");
    std::vector<LONG> header;
    for (const GdiCall& c : arv::gdi_recording_of_dc(dc).calls)
      if (c.kind == GdiCall::Text && c.text == L"Pos.") header.push_back(c.pts[0].x);
    ASSERT_EQ(header.size(), 2u);
    EXPECT_NEAR(header[1] - header[0], 84 / m.mmPerDeviceX, 1.0);   // 79 mm wide, 5 mm apart
  }
  DeleteDC(dc);
  wap_matbar_list_free(bars);
  wap_matbar_list_free(bands);
}

}  // namespace
