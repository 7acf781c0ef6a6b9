// qvwschnitt on the two-mat fixture after qvwgenrolmat: the production
// files, what is written back into bars and mat blocks, a following
// generation, and the band numbering of read-back bands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "bewex_fixture.h"
#include "scenario_util.h"
#include "raveze/engine/wap_laying_strips.h"
#include "raveze/engine/wap_mat_draw.h"
#include "raveze/engine/wap_mat_geom.h"
#include "raveze/production/wap_mat_read.h"
#include "raveze/production/wap_tec.h"
#include "raveze/wap_mat_side.h"
#include "raveze/wap_projdata.h"
#include "raveze/wap_raveze_params.h"
#include "shell/wap_settings.h"
#include "zv_entity.h"
#include "zv_entmake.h"
#include "zv_entrec.h"
#include "zv_geom.h"
#include "zv_ini.h"
#include "zv_select.h"

namespace {

namespace fs = std::filesystem;

class Schnitt : public bewextest::ModuleSession {
 protected:
  std::string iniText() override { return ""; }
  void SetUp() override {
    install_.installIni();
    fs::copy_file(bewextest::appdir() / "ZVMATTABEL.dxf", install_.dir() / "ZVMATTABEL.dxf");
    ModuleSession::SetUp();
    double v = 500;
    ASSERT_EQ(zv_set_ini(wap_settings_ini(), L"RAVEZE Parameters", L"Band_hoh", ZV_T_REAL, &v), 0);
    fs::copy_file(bewextest::fixture_file("raveze_mats.dxf"), install_.dir() / "plan.dxf");
    ASSERT_NE(arv::host_open_drawing((install_.dir() / "plan.dxf").string()), nullptr);
    fresh();
  }
  // Per bar line on the layer: its RAVEZE 1070 items and 1040 items.
  struct Line {
    std::vector<int> shorts;
    std::vector<double> reals;
  };
  // Every entity of the type on the layer into ss (freed by the caller):
  // their count, 0 (and no set) when there is none.
  static int32_t select_all(const wchar_t* type, const wchar_t* layer, EntityName* ss) {
    resbuf* filter = acutBuildList(RTDXF0, type, 8, layer, 0);
    int32_t n = 0;
    const int32_t rc = zv_ssget(L"X", nullptr, nullptr, filter, ss, &n);
    acutRelRb(filter);
    return rc == 0 ? n : 0;
  }
  std::vector<Line> lines(const wchar_t* layer) {
    std::vector<Line> out;
    EntityName ss;
    const int32_t n = select_all(L"LINE", layer, &ss);
    if (n == 0) return out;
    for (int32_t i = 0; i < n; ++i) {
      EntityName e;
      acedSSName(ss.w, i, e.w);
      Line l;
      resbuf* xd = zv_xdata_get(e, WAP_RAVEZE_APP, 0);
      for (resbuf* r = xd; r; r = r->rbnext) {
        if (r->restype == 1040) l.reals.push_back(r->resval.rreal);
        if (r->restype == 1070) l.shorts.push_back(r->resval.rint);
      }
      acutRelRb(xd);
      out.push_back(l);
    }
    acedSSFree(ss.w);
    return out;
  }

  // The second 1040 of each mat block's RAVEZE XData, by insertion x.
  std::vector<double> identifications() {
    std::vector<std::pair<double, double>> found;
    resbuf* filter = acutBuildList(RTDXF0, L"INSERT", 2, L"ZVMATGEB", 0);
    EntityName ss;
    int32_t n = 0;
    zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n);
    acutRelRb(filter);
    for (int32_t i = 0; i < n; ++i) {
      EntityName e;
      acedSSName(ss.w, i, e.w);
      EntityRecord rec(e, nullptr);
      Point3 at{};
      rec.GetPoint(10, &at);
      found.push_back({at.x, wap_mat_identification_of(e)});
    }
    acedSSFree(ss.w);
    std::sort(found.begin(), found.end());
    std::vector<double> ids;
    for (auto& f : found) ids.push_back(f.second);
    return ids;
  }
};

TEST_F(Schnitt, FinalisesBothMatsIntoProductionFiles) {
  run(L"qvwgenrolmat\n\n\n");
  std::vector<double> before = identifications();
  ASSERT_EQ(before.size(), 2u);
  std::wstring t = run(L"qvwschnitt\n\n\n");
  EXPECT_FALSE(has(t, L"(E5")) << t;
  for (const char* name : {"RAVEZE/1-M1.TEC", "RAVEZE/1-M2.TEC"}) {
    std::string text = install_.read(name);
    ASSERT_FALSE(text.empty()) << name;
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find("\r\n", at);
      ASSERT_NE(end, std::string::npos) << name << ": a line without CR LF";
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    ASSERT_EQ(lines.size(), 13u) << text;
    const std::string& h = lines[0];
    ASSERT_EQ(h.size(), 126u) << h;
    EXPECT_EQ(h.substr(0, 11), "          1");
    EXPECT_EQ(h.substr(33, 2), std::string(name).substr(9, 2));
    EXPECT_EQ(h.substr(49, 33), "       1500       4000         29") << h;
    EXPECT_EQ(h.substr(83, 10), "B500B     ");
    EXPECT_EQ(h.substr(105), "        50          8");
    for (int i = 1; i <= 11; ++i) {
      char expect[64];
      std::snprintf(expect, sizeof expect, " %10d %10d %10d %10d %10d", 0, 1500 - 150 * (i - 1), 4000, 10, 3);
      EXPECT_EQ(lines[size_t(i)], expect) << name;
    }
    EXPECT_EQ(lines[12], "");
  }
  // The bars keep layer and colour and carry position 3; each block keeps
  // its identification value.
  std::vector<Line> bars = lines(L"RAV_STAAF_BOVEN_HW");
  ASSERT_EQ(bars.size(), 22u);
  for (const Line& b : bars) EXPECT_EQ(b.shorts[0], 3);
  EXPECT_EQ(identifications(), before);
  // A following generation takes only its own bars.
  run(L"qvwgenrolmat\n\n\n");
  EXPECT_EQ(lines(L"RAV_STAAF_BOVEN_HW").size(), 22u);

  // Read back: 11 bars and 8 bands numbered 1 to 8.
  wap_raveze_params_load();
  RollMat m{};
  wcscpy(m.name, L"1-M1");
  MatBar *readBars = nullptr, *readBands = nullptr;
  CProjData project;
  ASSERT_EQ(wap_tec_read(nullptr, &m, &readBars, &readBands, &project), 0);
  int n = 0;
  for (MatBar* b = readBars; b; b = b->next) ++n;
  EXPECT_EQ(n, 11);
  n = 0;
  for (MatBar* b = readBands; b; b = b->next) EXPECT_EQ(b->number, ++n);
  EXPECT_EQ(n, 8);
  wap_matbar_list_free(readBars);
  wap_matbar_list_free(readBands);
  wap_raveze_params_free();
}

// A drawn bar of the first mat split into two collinear lines 10 apart:
// the check joins them into one; the partner takes no position number and
// its line is left as it was, on the bar layer with its colour.
TEST_F(Schnitt, BarsJoinedByTheCheckKeepTheirNumbersAndLines) {
  run(L"qvwgenrolmat\n\n\n");
  EntityName ss;
  ASSERT_GT(select_all(L"LINE", L"RAV_STAAF_BOVEN_HW", &ss), 0);
  ads_name first;
  ASSERT_EQ(acedSSName(ss.w, 0, first), RTNORM);
  acedSSFree(ss.w);
  // The line runs from (x0, y) to (x0 + 4000, y): cut at 2000, the rest
  // from 2010 as a copy of it.
  resbuf* apps = acutBuildList(RTSTR, L"RAVEZE", 0);
  resbuf* l = acdbEntGetX(first, apps);
  acutRelRb(apps);
  resbuf *p10 = nullptr, *p11 = nullptr;
  for (resbuf* r = l; r; r = r->rbnext) {
    if (r->restype == 10) p10 = r;
    if (r->restype == 11) p11 = r;
  }
  ASSERT_TRUE(p10 && p11);
  const double x0 = p10->resval.rpoint[0], x1 = p11->resval.rpoint[0];
  const double sign = x1 > x0 ? 1 : -1;
  p11->resval.rpoint[0] = x0 + sign * 2000;
  ASSERT_EQ(acdbEntMod(l), RTNORM);
  p10->resval.rpoint[0] = x0 + sign * 2010;
  p11->resval.rpoint[0] = x1;
  resbuf head{};
  head.rbnext = l;
  for (resbuf* r = &head; r->rbnext;) {
    const int code = r->rbnext->restype;
    if (code == -1 || code == 5 || code == 330) {
      resbuf* gone = r->rbnext;
      r->rbnext = gone->rbnext;
      gone->rbnext = nullptr;
      acutRelRb(gone);
    } else {
      r = r->rbnext;
    }
  }
  ASSERT_EQ(acdbEntMake(head.rbnext), RTNORM);
  acutRelRb(head.rbnext);
  ASSERT_EQ(lines(L"RAV_STAAF_BOVEN_HW").size(), 23u);

  std::wstring t = run(L"qvwschnitt\n\n\n");
  // Every line stays on the bar layer, each with a position of its mat.
  std::vector<Line> bars = lines(L"RAV_STAAF_BOVEN_HW");
  ASSERT_EQ(bars.size(), 23u) << t;
  for (const Line& b : bars) EXPECT_EQ(b.shorts[0], 3);
}

// A short bar whose ends, rounded to 3 decimals in the mat's frame, lie a
// thousandth apart across it (as a bar drawn under a turned UCS may) still
// runs left to right: it points a hundred-thousandth of a radian below the
// frame's axis, which is no reverse direction. (It was reversed, and its
// production line started at its other end.)
TEST_F(Schnitt, ReadBackKeepsAShortBarThatRoundsBelowTheAxis) {
  wap_raveze_params_load();
  EntityName ss;
  ASSERT_GT(select_all(L"INSERT", L"RAV_MATGEBIED_BOVEN_HW", &ss), 0);
  EntityName block;
  acedSSName(ss.w, 0, block.w);
  acedSSFree(ss.w);
  wchar_t mainSuffix[ZV_INI_VALUE_LEN];
  wap_raveze_layer_key(L"LaagHoofdSuffix", mainSuffix);
  RollMat mat;
  ASSERT_EQ(wap_mat_from_block(block, MAT_SIDE_TOP, mainSuffix, &mat), 0);
  ASSERT_GE(mat.outlineCount, 3);
  wchar_t layer[ZV_NAME_LEN];
  wap_mat_layer_name(WAP_LAYER_BAR, mat.side, mat.kind, layer, ZV_NAME_LEN);
  // From frame x 100 to 200, 300.0006 down to 300.0004 across.
  Point3 ends[2] = {{100, 300.0006, 0}, {200, 300.0004, 0}};
  const double c = std::cos(mat.rotation), s = std::sin(mat.rotation);
  for (Point3& p : ends)
    p = {mat.p0.x + c * p.x - s * p.y, mat.p0.y + s * p.x + c * p.y, 0};
  ASSERT_EQ(zv_entmake_line_2p(ends[0], ends[1], layer, nullptr, 0), 0);
  MatBar *bars = nullptr, *bands = nullptr;
  wap_mat_read_drawing(&mat, &bars, &bands);
  int found = 0;
  for (MatBar* b = bars; b; b = b->next) {
    if (std::fabs(zv_distance(b->start, b->end) - 100) > 0.01) continue;
    ++found;
    EXPECT_NEAR(b->start.x, 100, 1e-9);
    EXPECT_NEAR(b->end.x, 200, 1e-9);
  }
  EXPECT_EQ(found, 1);
  wap_mat_release(&mat, bars, bands, nullptr);
  wap_raveze_params_free();
}

TEST_F(Schnitt, MatWithoutOutlineIsSkippedWithAMessage) {
  run(L"qvwgenrolmat\n\n\n");
  // The outline of the second mat (4000..8000) goes.
  EntityName ss;
  const int32_t n = select_all(L"LWPOLYLINE", L"RAV_MATGEBIED_BOVEN_HW", &ss);
  ASSERT_GT(n, 0);
  for (int32_t i = 0; i < n; ++i) {
    EntityRecord rec;
    rec.LoadFromSS(ss, i);
    Point3 p{};
    rec.GetPoint(10, &p);
    EntityName e;
    rec.GetName(e);
    if (p.x == 4000.0) acdbEntDel(e.w);
  }
  acedSSFree(ss.w);
  std::wstring t = run(L"qvwschnitt\n\n\n");
  EXPECT_TRUE(has(t, L"Mat M2 heeft geen omtrek en wordt overgeslagen.")) << t;
  EXPECT_FALSE(install_.read("RAVEZE/1-M1.TEC").empty());
  EXPECT_FALSE(fs::exists(install_.dir() / "RAVEZE" / "1-M2.TEC"));
}

// Two mats of one name (the second a copy whose name was kept): one run
// writes the first mat's file, refuses the second with both named, and
// leaves the first file as it was written.
TEST_F(Schnitt, SecondMatOfTheSameNameDoesNotOverwriteTheFirst) {
  std::string text = install_.read("plan.dxf");
  const size_t at = text.find("\nM2\n");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 4, "\nM1\n");
  install_.write("twee.dxf", text);
  ASSERT_NE(arv::host_open_drawing((install_.dir() / "twee.dxf").string()), nullptr);
  run(L"qvwgenrolmat\n\n\n");
  static int writes = 0;
  writes = 0;
  zv_ini_set_replace_hook([](const wchar_t*, const wchar_t* target) {
    writes += std::wstring(target).find(L"1-M1.TEC") != std::wstring::npos;
    return 0;
  });
  const std::wstring t = run(L"qvwschnitt\n\n\n");
  zv_ini_set_replace_hook(nullptr);
  EXPECT_TRUE(has(t, L"is in deze opdracht al voor mat M1 geschreven; het wordt niet overschreven")) << t;
  EXPECT_EQ(writes, 1);
  EXPECT_FALSE(install_.read("RAVEZE/1-M1.TEC").empty());
  EXPECT_FALSE(fs::exists(install_.dir() / "RAVEZE" / "1-M2.TEC"));
}

TEST(SchnittBands, NumberedByTheBandGrid) {
  struct Case {
    double offset;
    std::vector<int> numbers;
  } cases[] = {{200, {2, 3, 4}}, {300, {1, 2, 3}}};
  for (const Case& c : cases) {
    MatBar* bands = nullptr;
    for (double x : {250.0, 750.0, 1250.0}) wap_matbar_append(&bands, wap_matbar_new({x, 0, 0}, {x, -600, 0}, 0));
    wap_mat_number_bands(bands, 500, c.offset);
    std::vector<int> got;
    for (MatBar* b = bands; b; b = b->next) got.push_back(b->number);
    EXPECT_EQ(got, c.numbers) << c.offset;
    wap_matbar_list_free(bands);
  }
}

TEST(ProductionScenario, ExampleWritesBothFilesBesideTheDrawing) {
  char tmpl[] = "/tmp/bewex_prod_XXXXXX";
  fs::path dir = mkdtemp(tmpl);
  ASSERT_EQ(scenario::run_example_in_copy(dir, "raveze-mats.dxf", "raveze-production.scr"), 0)
      << scenario::slurp(dir / "stdout.txt");
  std::string t = scenario::slurp(dir / "transcript.txt");
  EXPECT_EQ(t.find("(E5"), std::string::npos) << t;
  for (const char* name : {"RAVEZE/1-M1.TEC", "RAVEZE/1-M2.TEC"}) {
    std::string text = scenario::slurp(dir / name);
    EXPECT_EQ(text.substr(33, 2), std::string(name).substr(9, 2)) << text;
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
  }
  EXPECT_NE(scenario::slurp(dir / "PROJDATA.INI").find("[RAVtekening: RAVEZE-MATS]"), std::string::npos);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
