// The mat register on a fixture drawing of three mat areas (marks 3, 3 and
// 5 with unique numbers 12, 7 and 9; the third mat is shorter): the error
// codes and lines of equal numbers, the project file's sections, the
// command-line report and the mat table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "bewex_fixture.h"
#include "raveze/engine/wap_mat_register.h"
#include "shell/wap_settings.h"
#include "zv_entrec.h"
#include "zv_ini.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

namespace fs = std::filesystem;


struct Row {
  Point3 at;
  std::wstring layer, mark, numbers, count;
};

struct Line {
  Point3 start, end;
};

class MatRegister : public bewextest::ModuleSession {
 protected:
  std::string iniText() override { return ""; }
  void SetUp() override {
    install_.installIni();
    fs::copy_file(bewextest::appdir() / "ZVMATTABEL.dxf", install_.dir() / "ZVMATTABEL.dxf");
    ModuleSession::SetUp();
    fs::copy_file(bewextest::fixture_file("raveze_register.dxf"), install_.dir() / "plan1.dxf");
    ASSERT_NE(arv::host_open_drawing((install_.dir() / "plan1.dxf").string()), nullptr);
    double one = 1.0;
    zv_set_var(L"DIMSCALE", ZV_T_REAL, &one);
    fresh();
  }
  // The mat block at index i of the selection order (0, 1, 2).
  EntityName mat(int i) {
    resbuf* filter = acutBuildList(RTDXF0, L"INSERT", 2, L"ZVMATGEB", 0);
    EntityName ss, ent;
    int32_t n = 0;
    zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n);
    acutRelRb(filter);
    acedSSName(ss.w, i, ent.w);
    acedSSFree(ss.w);
    return ent;
  }
  void setAttribute(int i, const wchar_t* tag, const wchar_t* value) {
    EntityRecord rec;
    ASSERT_EQ(rec.Load(mat(i)), 0);
    ASSERT_EQ(rec.SetAttribute(tag, value), 0);
  }
  // Every entity the filter selects (released here), loaded, in order.
  template <typename F>
  static void each(resbuf* filter, F f) {
    EntityName ss;
    int32_t n = 0;
    int32_t rc = zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n);
    acutRelRb(filter);
    if (rc != 0) return;
    for (int32_t i = 0; i < n; ++i) {
      EntityRecord rec;
      if (rec.LoadFromSS(ss, i) == 0) f(rec);
    }
    acedSSFree(ss.w);
  }
  // The table rows from the bottom up.
  std::vector<Row> table() {
    std::vector<Row> rows;
    each(acutBuildList(RTDXF0, L"INSERT", 2, L"ZVMATTABEL", 0), [&](EntityRecord& rec) {
      rec.LoadAttributes();
      Row r;
      rec.GetPoint(10, &r.at);
      r.layer = rec.GetLayer();
      wchar_t v[ZV_ATT_VALUE_LEN];
      rec.GetAttribute(L"MERKNR", v);
      r.mark = v;
      rec.GetAttribute(L"VOLGNR", v);
      r.numbers = v;
      rec.GetAttribute(L"MAT_NR", v);
      r.count = v;
      rows.push_back(r);
    });
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.at.y < b.at.y; });
    return rows;
  }
  std::vector<Line> errorLines() {
    std::vector<Line> lines;
    each(acutBuildList(RTDXF0, L"LINE", 8, WAP_REGISTER_ERROR_LAYER, 0), [&](EntityRecord& rec) {
      Point3 p[2];
      rec.GetLine(p, 0);
      lines.push_back({p[0], p[1]});
    });
    return lines;
  }
  std::string project() { return install_.read("PROJDATA.INI"); }
};

const std::string kOwnSection =
    "[RAVtekening: PLAN1]\r\nMAT0012#0003=A1#2000#750\r\nMAT0007#0003=A2#7000#750\r\n"
    "MAT0009#0005=B1#11500#750\r\n";

TEST_F(MatRegister, CleanDrawingGivesTableAndSectionAndSecondRunTheSame) {
  wap_mat_register();
  std::wstring out = fresh();
  EXPECT_FALSE(has(out, L"(E5")) << out;
  EXPECT_TRUE(errorLines().empty());
  EXPECT_NE(project().find(kOwnSection), std::string::npos) << project();

  for (int run = 0; run < 2; ++run) {
    std::vector<Row> rows = table();
    ASSERT_EQ(rows.size(), 2u) << "run " << run;
    EXPECT_EQ(rows[0].mark, L"3");
    EXPECT_EQ(rows[0].numbers, L"7 12");
    EXPECT_EQ(rows[0].count, L"2");
    EXPECT_EQ(rows[1].mark, L"5");
    EXPECT_EQ(rows[1].numbers, L"9");
    EXPECT_EQ(rows[1].count, L"1");
    EXPECT_DOUBLE_EQ(rows[0].at.x, 0.0);
    EXPECT_DOUBLE_EQ(rows[0].at.y, 0.0);
    EXPECT_DOUBLE_EQ(rows[1].at.y - rows[0].at.y, 5.0);
    EXPECT_EQ(rows[0].layer, L"RAV_TABEL");
    if (run == 0) wap_mat_register();
  }
}

TEST_F(MatRegister, DimscaleZeroScalesTheRowStepByTen) {
  double zero = 0.0;
  zv_set_var(L"DIMSCALE", ZV_T_REAL, &zero);
  wap_mat_register();
  std::vector<Row> rows = table();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_DOUBLE_EQ(rows[1].at.y - rows[0].at.y, 50.0);
}

TEST_F(MatRegister, EqualUniqueNumberAndEqualMarkWithOtherSizeAreErrors) {
  // The third mat takes the first mat's unique number and mark: 560 for the
  // number, 565 for its shorter length; the first mat stays clean.
  setAttribute(2, L"UNIEK_VOLGNR", L"12");
  setAttribute(2, L"VOLGNR", L"3");
  wap_mat_register();
  std::wstring out = fresh();
  EXPECT_EQ(count(out, L"Mat b1: (E560)"), 1) << out;
  EXPECT_EQ(count(out, L"Mat b1: (E565)"), 1) << out;
  EXPECT_FALSE(has(out, L"Mat A1:")) << out;
  EXPECT_FALSE(has(out, L"Mat A2:")) << out;
  std::vector<Line> lines = errorLines();
  ASSERT_EQ(lines.size(), 2u);
  for (const Line& l : lines) {
    EXPECT_DOUBLE_EQ(l.start.x, 11500.0);
    EXPECT_DOUBLE_EQ(l.start.y, 750.0);
    EXPECT_DOUBLE_EQ(l.end.x, 0.0);
    EXPECT_DOUBLE_EQ(l.end.y, 0.0);
  }
  // Both entries of the same numbers stay in the table row.
  std::vector<Row> rows = table();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].numbers, L"7 12 12");
  EXPECT_EQ(rows[0].count, L"3");
}

// The second mat's outline made longer by the given amount (its right
// edge moved), against the first mat of the same mark.
class MatRegisterSize : public MatRegister, public ::testing::WithParamInterface<std::pair<double, bool>> {};

TEST_P(MatRegisterSize, SameMarkIsAlikeUpToOneUnit) {
  bool moved = false;
  each(acutBuildList(RTDXF0, L"LWPOLYLINE", 0), [&](EntityRecord& rec) {
    Point3 p;
    if (rec.GetPoint(10, &p, 2) != 0 || p.x != 9000.0) return;
    for (int n : {2, 3}) {
      rec.GetPoint(10, &p, n);
      p.x += GetParam().first;
      rec.SetPoint(10, p, n, ZvCoords::World);
    }
    moved = rec.Modify() == 0;
  });
  ASSERT_TRUE(moved);
  wap_mat_register();
  std::wstring out = fresh();
  EXPECT_EQ(has(out, L"Mat A2: (E565)"), GetParam().second) << out;
  EXPECT_EQ(errorLines().size(), GetParam().second ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Differences, MatRegisterSize,
                         ::testing::Values(std::make_pair(1.0, false), std::make_pair(1.5, true)));

TEST_F(MatRegister, OtherDrawingsSectionGivesWarningAndOwnSectionIsReplaced) {
  // Another drawing holds 9 (and, far down a long section, 7); the own
  // section (other case) holds 12, which is no finding, and is replaced.
  std::string other = "[RAVtekening: KELDER]\r\n";
  for (int i = 100; i < 1400; ++i)
    other += "MAT" + std::to_string(i) + "#0001=K" + std::to_string(i) + "#0#0\r\n";
  other += "MAT0007#0001=K7#0#0\r\n";
  std::string text = "[Algemeen]\r\nProject=Arvelon\r\n[RAVTEKENING: plan1]\r\nMAT0012#0003=OUD#1#1\r\n"
                     "MAT0099#0009=WEG#1#1\r\n" + other + "[ravtekening: zolder]\r\nmat0009#0002=Z#5#5\r\n";
  ASSERT_GT(other.size(), 8000u);
  install_.write("PROJDATA.INI", text);
  wap_mat_register();
  std::wstring out = fresh();
  EXPECT_EQ(count(out, L"(E565)"), 2) << out;
  EXPECT_TRUE(has(out, L"Mat A2: (E565)")) << out;
  EXPECT_TRUE(has(out, L"Mat b1: (E565)")) << out;
  EXPECT_FALSE(has(out, L"Mat A1:")) << out;
  EXPECT_EQ(errorLines().size(), 2u);

  std::string after = project();
  EXPECT_NE(after.find("[Algemeen]\r\nProject=Arvelon\r\n"), std::string::npos);
  EXPECT_NE(after.find(other), std::string::npos);
  EXPECT_NE(after.find("[ravtekening: zolder]\r\nmat0009#0002=Z#5#5\r\n"), std::string::npos);
  EXPECT_EQ(after.find("OUD"), std::string::npos) << after;
  EXPECT_EQ(after.find("WEG"), std::string::npos) << after;
  EXPECT_NE(after.find("MAT0012#0003=A1#2000#750\r\nMAT0007#0003=A2#7000#750\r\n"
                       "MAT0009#0005=B1#11500#750\r\n"),
            std::string::npos)
      << after;
}

TEST_F(MatRegister, ProjectFileHeldByTheStoreKeepsBothWritersChanges) {
  // An area object holds the project file with a change not yet written;
  // the register works on the same copy, so neither change is lost when the
  // holder writes later.
  install_.write("PROJDATA.INI", "[RavEze Settings]\r\nKleur=1\r\n");
  std::wstring path = (install_.dir() / "PROJDATA.INI").wstring();
  wchar_t handle[ZV_INI_HANDLE_LEN] = L"";
  ASSERT_EQ(zv_init_ini(path.c_str(), handle, 0, 1, 0), 0);
  int32_t colour = 3;
  ASSERT_EQ(zv_set_ini(handle, L"RavEze Settings", L"Kleur", ZV_T_SHORT, &colour), 0);
  wap_mat_register();
  EXPECT_NE(project().find(kOwnSection), std::string::npos) << project();
  ASSERT_EQ(zv_write_ini(handle, 2), 0);
  std::string after = project();
  EXPECT_NE(after.find("Kleur=3"), std::string::npos) << after;
  EXPECT_NE(after.find(kOwnSection), std::string::npos) << after;
}

TEST_F(MatRegister, NoMatsEmptiesTheSectionAndErasesTheTable) {
  wap_mat_register();
  ASSERT_EQ(table().size(), 2u);
  for (int i = 2; i >= 0; --i) acdbEntDel(mat(i).w);
  wap_mat_register();
  EXPECT_TRUE(table().empty());
  EXPECT_EQ(project().find("MAT00"), std::string::npos) << project();
}

}  // namespace
